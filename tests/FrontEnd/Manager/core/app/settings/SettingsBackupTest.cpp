// Backup and restore between temporary folders: what is copied, what a
// read-only file stops, and that the working folder stays where it was.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsBackup.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The parent folders are made first, so a test can write straight to Charts/deeper/b.chr in an
// empty folder. The binary mode keeps \r\n and zero bytes as given, and a file already there is
// replaced as a whole.
void Write(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A file that is missing or cannot be opened reads as an empty string, so a comparison with a
// non-empty text also proves that the file exists.
std::string Read(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each test gets its own pair of folders and a fresh CGlobal. Work is set as the program's working
// folder, Backup is passed to the calls, and message boxes are answered from a queue filled before
// the call that shows them.
class SettingsBackup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running at the same time out of each other's folders.
        m_root = fs::temp_directory_path() / ("qel-backup-" + std::to_string(::getpid()));
        Work = m_root / "work";
        Backup = m_root / "backup";
        fs::create_directories(Work);
        fs::create_directories(Backup);
        qel::SetWorkingFolder(CString(Work.c_str()));
        // Read back after setting, so the later check compares two values in the form
        // GetWorkingFolder returns.
        Folder = qel::GetWorkingFolder();
        Cwd = fs::current_path();
        // Drops boxes recorded by earlier tests, which Box would otherwise count.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        // The working folder is reset before the folder it points to is deleted.
        qel::SetWorkingFolder(nullptr);
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // The root gets its rights first, since the walk below has to read it. The walk then
        // reaches a folder before its contents, so one without rights is opened up before it is
        // entered.
        fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& entry : fs::recursive_directory_iterator(m_root))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_root);
    }
    CString Box()
    {
        // Taking the records also empties them, so a second call without a new box gives "(no
        // single box)". No box and several boxes give that same text, which matches no expected
        // message.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.size() == 1 ? boxes[0].text : CString(_T("(no single box)"));
    }

    // Neither the program's working folder nor the process's moves.
    void ExpectFoldersUnchanged()
    {
        // The two are checked apart because a copy could change either one, the folder the program
        // keeps or the current folder of the process.
        EXPECT_EQ(qel::GetWorkingFolder(), Folder);
        EXPECT_EQ(fs::current_path(), Cwd);
    }

    CGlobal Global;
    fs::path Work, Backup, Cwd;
    CString Folder;

private:
    fs::path m_root;
};

TEST_F(SettingsBackup, AnEmptyWorkingFolderGivesFourEmptyFolders)
{
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Box(), CString(_T("Backup created successfully!")));
    for (const char* name : {"Charts", "Filters", "Layouts", "Stocks"})
        EXPECT_TRUE(fs::is_directory(Backup / name)) << name;
    ExpectFoldersUnchanged();
}

// Backup already holds an old $QelLast.ini and a kept.ini with no counterpart in Work. The first
// must be replaced and the second must survive, so a backup is no mirror of the working folder.
TEST_F(SettingsBackup, ABackupOverwritesItsOwnNamesAndLeavesTheRest)
{
    Write(Work / "$QelLast.ini", "new");
    Write(Work / "$QelFees.DAT", "fees");
    Write(Work / "notes.doc", "not a settings file");
    Write(Work / "Charts" / "a.chr", "chart");
    Write(Work / "Charts" / "deeper" / "b.chr", "not copied");
    Write(Backup / "$QelLast.ini", "old");
    Write(Backup / "kept.ini", "kept");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Backup / "$QelLast.ini"), "new");
    EXPECT_EQ(Read(Backup / "$QelFees.DAT"), "fees") << "patterns match in any case";
    EXPECT_EQ(Read(Backup / "kept.ini"), "kept");
    EXPECT_FALSE(fs::exists(Backup / "notes.doc"));
    EXPECT_EQ(Read(Backup / "Charts" / "a.chr"), "chart");
    EXPECT_FALSE(fs::exists(Backup / "Charts" / "deeper")) << "only the files directly inside";
    EXPECT_EQ(Box(), CString(_T("Backup created successfully!")));
}

TEST_F(SettingsBackup, AReadOnlyIniStopsTheLaterPatternsButNotTheFolders)
{
    Write(Work / "$QelGlobal.ini", "new");
    Write(Work / "$QelFees.dat", "fees");
    Write(Work / "Stocks" / "a.stk", "stock");
    Write(Backup / "$QelGlobal.ini", "old");
    ::chmod((Backup / "$QelGlobal.ini").c_str(), 0444);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Backup / "$QelGlobal.ini"), "old");
    EXPECT_FALSE(fs::exists(Backup / "$QelFees.dat"));
    EXPECT_EQ(Read(Backup / "Stocks" / "a.stk"), "stock");
    // Only the first 49 characters are compared, which end at "file"; the rest of the message is
    // left open.
    EXPECT_EQ(Box().Left(49), CString(_T("Backup was unable to copy some or all of the file")));
}

TEST_F(SettingsBackup, ARestoreMakesMissingFoldersAndClearsSaveOnExit)
{
    Write(Backup / "$QelLast.ini", "restored");
    Write(Backup / "Layouts" / "Desk.lyt", "desk");
    Write(Work / "$QelLast.ini", "current");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // Without this check a flag that was off from the start would pass the later test for false.
    ASSERT_TRUE(Global.SaveOnExit);
    EXPECT_TRUE(Global.RestoreBackup(CString(Backup.c_str())));
    EXPECT_EQ(Read(Work / "$QelLast.ini"), "restored");
    EXPECT_EQ(Read(Work / "Layouts" / "Desk.lyt"), "desk");
    // Neither side had a Stocks folder, so the restore makes it without anything to copy.
    EXPECT_TRUE(fs::is_directory(Work / "Stocks"));
    EXPECT_FALSE(Global.SaveOnExit) << "the exit would write the old window state over it";
    EXPECT_EQ(Box(), CString(_T("Backup restored successfully!\n\n"
                                "The restored settings take effect the next time the program starts.")));
    ExpectFoldersUnchanged();
}

// Every file under `root`, by its path below it, with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& root)
{
    std::map<std::string, std::string> files;
    // Folders are left out, so the empty ones a backup makes do not count as a difference. The key
    // is the relative path, which keeps Desk.lyt and Layouts/Desk.lyt apart.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = Read(entry.path());
    return files;
}

TEST_F(SettingsBackup, ABackupRestoredOverAChangedDeskGivesBackTheSameFilesByteForByte)
{
    using namespace std::string_literals;
    // A desk as the program leaves it: UTF-16 ini and data files with their
    // marks, a binary index, a layout, filters, charts and stock lists.
    Write(Work / "$QelLast.ini", "\xFF\xFE[\0G\0]\0\r\0\n\0k\0=\0\xE9\0\r\0\n\0"s);
    Write(Work / "$QelGlobal.ini", "[General]\r\nLanguage=1\r\n");
    // The literal is split because a hex escape takes every hex digit after it, so "\xFEA" would
    // be one character, and \0 before a 1 would be read as the octal \01. The s suffix keeps the
    // zero bytes, where a plain char pointer would end at the first.
    Write(Work / "$QelFees.dat", "\xFF\xFE" "A\0,\0" "1\0\r\0\n\0"s);
    Write(Work / "$QelSymCode.txt", "IBM 1\n");
    Write(Work / "Quotes.idx", "\0\x01\x02\xFF\0"s);
    Write(Work / "Basket.bsk", "IBM,100\r\n");
    Write(Work / "Desk.lyt", "[Dravon]\r\nOpenApps=104 101\r\n");
    Write(Work / "Charts" / "IBM.chr", "\x01\x02" "chart"s);
    Write(Work / "Filters" / "Big.ftr", "\xFF\xFEQ\0t\0y\0"s);
    Write(Work / "Layouts" / "Desk.lyt", "[Dravon]\r\nOpenApps=104\r\n");
    Write(Work / "Stocks" / "Tech.stk", "IBM\r\nMSFT\r\n");
    // A file without an extension shows that a subfolder's files are taken whatever their names.
    Write(Work / "Stocks" / "no-extension", "AAPL");
    const auto desk = Snapshot(Work);

    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(Global.CreateBackup(CString(Backup.c_str())));
    EXPECT_EQ(Snapshot(Backup), desk) << "the backup holds the desk as it is";

    // The desk changes after the backup: files rewritten, one lost.
    Write(Work / "$QelLast.ini", "[G]\r\nk=changed\r\n");
    Write(Work / "Charts" / "IBM.chr", "other");
    fs::remove(Work / "Stocks" / "Tech.stk");
    fs::remove(Work / "Quotes.idx");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(Global.RestoreBackup(CString(Backup.c_str())));
    // The maps must be equal in both directions: the two removed files are back, the two rewritten
    // ones have their old bytes, and no file has been added.
    EXPECT_EQ(Snapshot(Work), desk);
    ExpectFoldersUnchanged();
}

// The steps on their own: what each copies and where a failure stops it.
TEST_F(SettingsBackup, EachStepCopiesItsOwnFilesAndReportsItsFailures)
{
    Write(Work / "a.ini", "ini");
    Write(Work / "b.dat", "dat");
    Write(Work / "Charts" / "c.chr", "chart");
    Write(Backup / "d.ini", "restored");
    Write(Backup / "e.txt", "text");
    Write(Backup / "Stocks" / "f.stk", "stock");
    const CString working = qel::GetWorkingFolder();
    const CString backup(Backup.c_str());

    EXPECT_TRUE(CopyMatchingFilesTo(_T("*.dat"), backup));
    EXPECT_EQ(Read(Backup / "b.dat"), "dat");
    EXPECT_FALSE(fs::exists(Backup / "a.ini")) << "only its pattern";
    EXPECT_TRUE(CopyMatchingFilesTo(_T("*.bsk"), backup)) << "a pattern without files succeeds";
    EXPECT_FALSE(CopyMatchingFilesTo(_T("*.ini"), backup + _T("\\missing"))) << "a folder that is not there";

    // The target is not passed: the files go to the current working folder, as the next check on
    // Work shows.
    EXPECT_TRUE(CopyMatchingFilesFrom(backup, _T("*.txt")));
    EXPECT_EQ(Read(Work / "e.txt"), "text");
    EXPECT_FALSE(fs::exists(Work / "d.ini"));
    EXPECT_TRUE(CopySettingsFilesFrom(backup));
    EXPECT_EQ(Read(Work / "d.ini"), "restored");

    // Backup and restore take the working folder first and the backup folder second; the direction
    // of the copy lies in the function called, not in the order of arguments.
    EXPECT_TRUE(BackupSubfolder(working, backup, _T("\\Charts")));
    EXPECT_EQ(Read(Backup / "Charts" / "c.chr"), "chart");
    EXPECT_TRUE(BackupSubfolder(working, backup, _T("\\Filters"))) << "a missing subfolder copies nothing";
    EXPECT_TRUE(fs::is_directory(Backup / "Filters"));
    EXPECT_TRUE(RestoreSubfolder(working, backup, _T("\\Stocks")));
    EXPECT_EQ(Read(Work / "Stocks" / "f.stk"), "stock");

    // A subfolder that cannot be made fails and copies nothing of it.
    EXPECT_FALSE(BackupSubfolder(working, backup + _T("\\missing"), _T("\\Charts")));
    // The missing parent is not made on the way, so a wrong backup path leaves no trace.
    EXPECT_FALSE(fs::exists(Backup / "missing"));
    ExpectFoldersUnchanged();
}

} // namespace
