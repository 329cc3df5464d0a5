/*
 * Runs the path and file calls on a real scratch folder: names go in with backslashes, and the
 * results are checked through returned values, GetLastError, file contents and native calls.
 * Relative names resolve against m_dir, where the fixture's Put and Get also work with native
 * names. Each last-error check directly follows the failing call, because another call in between
 * could replace the code. The user folder test changes environment variables of the whole process,
 * so it puts the old values back at its end.
 */
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class PathsTest : public TempFolderTest {
protected:
    // Counts only what lies directly in m_dir, without going into subfolders. A dangling link adds
    // nothing, since exists() follows links.
    int Entries()
    {
        int n = 0;
        for (const auto& e : std::filesystem::directory_iterator(m_dir)) n += e.exists();
        return n;
    }
};

TEST_F(PathsTest, ProgramPathsMapToTheWorkingFolder)
{
    struct Case { const char* what; const wchar_t* path; std::string want; };
    // Leading ".\" parts are dropped however often they occur, so ".\.\x.dat" becomes m_dir +
    // "/x.dat", while "..\" is kept as "/../". An empty path stays empty and does not turn into
    // the folder.
    const Case cases[] = {
        {"dot-backslash", L".\\$QelGlobal.ini", m_dir + "/$QelGlobal.ini"},
        {"relative folder", L"Layouts\\Desk.lyt", m_dir + "/Layouts/Desk.lyt"},
        {"bare file name", L"$QelDef.ini", m_dir + "/$QelDef.ini"},
        {"repeated dots", L".\\.\\x.dat", m_dir + "/x.dat"},
        {"the folder itself", L".\\", m_dir},
        {"parent", L"..\\up.ini", m_dir + "/../up.ini"},
        {"absolute with backslashes", L"\\etc\\x.ini", "/etc/x.ini"},
        {"absolute system path", L"/etc/x.ini", "/etc/x.ini"},
        {"non-ASCII in UTF-8", L"Caf\u00e9.ini", m_dir + "/Caf\xc3\xa9.ini"},
        {"empty", L"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::ToNativePath(c.path), c.want);
    }
    EXPECT_STREQ(qel::GetWorkingFolder(), qel::FromNativePath(m_dir));
    // Null drops the working folder, so this has to come after the cases above, which expect m_dir
    // in front.
    qel::SetWorkingFolder(nullptr);
    EXPECT_EQ(qel::ToNativePath(L".\\x.ini"), "./x.ini") << "the current directory";
}

TEST_F(PathsTest, ModuleFileNameIsTheProgramAndIsCutToTheBuffer)
{
    wchar_t buf[4096];
    const DWORD n = GetModuleFileName(nullptr, buf, 4096);
    ASSERT_GT(n, 0u);
    const std::string native = qel::ToNativePath(buf);
    // The /proc entry is a link; canonical() resolves it to the real file, which the returned name
    // must match once converted back.
    EXPECT_EQ(std::filesystem::canonical("/proc/self/exe").string(), native);
    EXPECT_EQ(CString(buf).Find(L'/'), -1) << "backslashes only";
    // Five characters hold four of the path and the terminator. The call then returns the buffer
    // size, 5, and only the last error tells that the name was cut.
    wchar_t small[5];
    EXPECT_EQ(GetModuleFileName(nullptr, small, 5), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(small), std::wstring(buf, 4));
}

TEST_F(PathsTest, UserFolders)
{
    // A later setenv may invalidate the pointers getenv returned, so the values are copied at
    // once. Afterwards the pointers serve only to tell whether a variable was set.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldTmp = std::getenv("TMPDIR");
    const std::string savedTmp = oldTmp ? oldTmp : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_STREQ(qel::GetLocalAppDataFolder(), L"\\data\\home");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/trader/", 1);
    // Without XDG_DATA_HOME the folder is built from HOME, and the slash at the end of HOME must
    // not be doubled.
    EXPECT_STREQ(qel::GetLocalAppDataFolder(), L"\\home\\trader\\.local\\share");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    const std::string savedConfig = oldConfig ? oldConfig : "";
    ::setenv("XDG_CONFIG_HOME", "relative/conf", 1);
    EXPECT_STREQ(qel::GetUserConfigFolder(), L"\\home\\trader\\.config") << "a relative folder is ignored";
    ::setenv("XDG_CONFIG_HOME", "/conf", 1);
    EXPECT_STREQ(qel::GetUserConfigFolder(), L"\\conf");
    if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1); else ::unsetenv("XDG_CONFIG_HOME");

    ::setenv("TMPDIR", "/var/tmp/", 1);
    wchar_t buf[64];
    // "\var\tmp\" has 9 characters. On success the terminator is not counted, so 9 comes back, and
    // a buffer of 9 is one character short.
    EXPECT_EQ(GetTempPath(64, buf), 9u);
    EXPECT_STREQ(buf, L"\\var\\tmp\\");
    EXPECT_EQ(GetTempPath(9, buf), 10u) << "too small: the size needed with the terminator";

    // This one needs no else: the variable was already unset above for the HOME check.
    if (oldXdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    if (oldTmp) ::setenv("TMPDIR", savedTmp.c_str(), 1); else ::unsetenv("TMPDIR");
    if (oldHome) ::setenv("HOME", savedHome.c_str(), 1); else ::unsetenv("HOME");
}

TEST_F(PathsTest, CreateFolders)
{
    // The last two cases of the table below need a plain file with this name.
    Put("file", "");
    EXPECT_TRUE(CreateDirectory(L".\\One", nullptr));
    EXPECT_FALSE(CreateDirectory(L".\\One", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // CreateDirectory makes one level only, so a missing parent is an error, unlike with
    // SHCreateDirectoryEx below.
    EXPECT_FALSE(CreateDirectory(L".\\Missing\\Two", nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    struct Case { const char* what; const wchar_t* path; int want; };
    // The order matters: "A\B" is already there only because the first case made the whole tree.
    // The expected values are compared with what the call returns, not with GetLastError.
    const Case cases[] = {
        {"a whole tree", L".\\A\\B\\C", ERROR_SUCCESS},
        {"with a trailing separator", L"D\\E\\", ERROR_SUCCESS},
        {"already there", L"A\\B", ERROR_ALREADY_EXISTS},
        {"a file has the name", L"file", ERROR_FILE_EXISTS},
        {"a file in the way", L"file\\sub", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SHCreateDirectoryEx(nullptr, c.path, nullptr), c.want);
    }
    EXPECT_EQ(GetFileAttributes(L"A\\B\\C"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_EQ(GetFileAttributes(L"D\\E"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(PathsTest, AttributesAndDeletion)
{
    Put("f.dat", "x");
    EXPECT_EQ(GetFileAttributes(L"f.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    ::chmod((m_dir + "/f.dat").c_str(), 0444);
    // Mode 0444 has no write bit, which adds READONLY to the ARCHIVE attribute the file had
    // before.
    EXPECT_EQ(GetFileAttributes(L"f.dat"), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(PathFileExists(L".\\f.dat"));
    EXPECT_EQ(GetFileAttributes(L"none.dat"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    // Linux reports ENOENT both for a missing file and for a missing folder on the way to it, yet
    // callers must get two different codes.
    EXPECT_EQ(GetFileAttributes(L"nodir\\none.dat"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    // The file still has mode 0444 here. Deleting it works nevertheless, because Linux asks for
    // write permission on the folder, not on the file.
    EXPECT_TRUE(DeleteFile(L"f.dat"));
    EXPECT_FALSE(PathFileExists(L"f.dat"));
    EXPECT_FALSE(DeleteFile(L"f.dat"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(PathsTest, MoveReplacesOnlyWhenAsked)
{
    Put("a.ini", "A");
    Put("b.ini", "B");
    // A plain rename() would silently replace b.ini, so the refusal and the untouched "B" show
    // that the target is respected.
    EXPECT_FALSE(MoveFile(L"a.ini", L"b.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Get("b.ini"), "B");
    EXPECT_TRUE(MoveFileEx(L"a.ini", L"b.ini", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(Get("b.ini"), "A");
    EXPECT_FALSE(PathFileExists(L"a.ini"));
    EXPECT_TRUE(MoveFile(L"b.ini", L".\\c.ini"));
    EXPECT_EQ(Get("c.ini"), "A");
    EXPECT_FALSE(MoveFile(L"none.ini", L"d.ini"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(PathsTest, CopyIsWholeAndKeepsTheTimeOfLastWrite)
{
    Put("$QelLast.ini", "[S]\r\nk=1\r\n");
    // UTIME_OMIT leaves the access time alone. The time of last write is set to a fixed moment in
    // the past, so a copy stamped with the current time would fail the check below.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (m_dir + "/$QelLast.ini").c_str(), times, 0), 0);
    ASSERT_TRUE(CreateDirectory(L"Layouts", nullptr));
    ASSERT_TRUE(CopyFile(L".\\$QelLast.ini", L".\\Layouts\\Desk.lyt", TRUE));
    EXPECT_EQ(Get("Layouts/Desk.lyt"), "[S]\r\nk=1\r\n");
    struct stat st;
    ASSERT_EQ(::stat((m_dir + "/Layouts/Desk.lyt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);

    Put("Layouts/Other.lyt", "other");
    // TRUE as the last argument means fail if the target exists, and the target must keep its
    // text; FALSE below replaces it.
    EXPECT_FALSE(CopyFile(L"$QelLast.ini", L"Layouts\\Other.lyt", TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(Get("Layouts/Other.lyt"), "other");
    EXPECT_TRUE(CopyFile(L"$QelLast.ini", L"Layouts\\Other.lyt", FALSE));
    EXPECT_EQ(Get("Layouts/Other.lyt"), "[S]\r\nk=1\r\n");
    EXPECT_FALSE(CopyFile(L"none.ini", L"x.ini", FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_FALSE(CopyFile(L"Layouts", L"x.ini", FALSE)) << "a folder is not copied";
    // The two entries are $QelLast.ini and Layouts, so this also shows that the two failed copies
    // left no x.ini behind.
    EXPECT_EQ(Entries(), 2) << "no temporary files left";
}

TEST_F(PathsTest, TempFileNamesAreNewFiles)
{
    const CString folder = qel::FromNativePath(m_dir);
    wchar_t first[MAX_PATH], second[MAX_PATH];
    // With number 0 the call picks a free number and creates the file to claim the name, so the
    // second call must arrive at another one.
    const UINT a = GetTempFileName(folder, L"Account", 0, first);
    const UINT b = GetTempFileName(folder, L"Account", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(PathFileExists(first));
    EXPECT_TRUE(PathFileExists(second));
    CString expected;
    // Only three letters of the prefix are used, "Acc" of "Account", followed by the returned
    // number in upper-case hexadecimal.
    expected.Format(L"%s\\Acc%X.TMP", folder.GetString(), a);
    EXPECT_STREQ(first, expected);
    EXPECT_EQ(GetTempFileName(folder, L"Des", 0x1234, first), 0x1234u);
    EXPECT_FALSE(PathFileExists(first)) << "a given number only forms the name";
}

} // namespace
