/*
 * Checks the file classes and whole-file helpers of Platform/Core against real files in a
 * temporary folder. The code under test gets relative wide names, while Put, Get and m_dir reach
 * the same files from outside, so both must resolve to one folder. Most tests run a table of
 * cases, put known bytes on disk, act through CFile, CStdioFile or CFileFind, and compare the raw
 * bytes afterwards. A writer has to be closed, destroyed or flushed before Get looks at its file,
 * since text may still be held in the object.
 */
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileTest : public TempFolderTest {};

TEST_F(FileTest, OpenFailuresAreDescribed)
{
    Put("exists.bin", "x");
    std::filesystem::create_directory(m_dir + "/folder");
    struct Case { const char* what; const wchar_t* name; UINT flags; int cause; DWORD os; };
    // Cause and system code are checked as a pair: a missing last name is fileNotFound, while a
    // missing folder before it is badPath. That holds for modeCreate too, which makes the file but
    // not the folders leading to it.
    const Case cases[] = {
        {"missing file", L"missing.bin", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
        {"missing folder", L".\\nowhere\\x.bin", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"missing folder, create", L".\\nowhere\\x.bin", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
        {"a folder is no file", L"folder", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFile f;
        CFileException e;
        EXPECT_FALSE(f.Open(c.name, c.flags, &e));
        EXPECT_EQ(e.m_cause, c.cause);
        EXPECT_EQ(e.m_lOsError, static_cast<LONG>(c.os));
        EXPECT_STREQ(e.m_strFileName, c.name);
        EXPECT_FALSE(e.GetErrorText().IsEmpty());
        EXPECT_FALSE(f.IsOpen());
        // No cause is -1, so a constructor that fails to throw shows up as a mismatch below.
        int thrown = -1;
        try {
            CFile g(c.name, c.flags);
        } catch (CFileException* ex) {
            thrown = ex->m_cause;
            // The exception arrives as a pointer, and the catcher has to release it with Delete.
            ex->Delete();
        }
        EXPECT_EQ(thrown, c.cause);
    }
    wchar_t text[256];
    CFileException e(CFileException::fileNotFound, ERROR_FILE_NOT_FOUND, L"a.dat");
    ASSERT_TRUE(e.GetErrorMessage(text, 256));
    EXPECT_NE(CString(text).Find(L"a.dat"), -1);
    // The size counts the terminating zero, so 5 leaves room for four characters. A cut message
    // still counts as success.
    ASSERT_TRUE(e.GetErrorMessage(text, 5));
    EXPECT_EQ(CString(text).GetLength(), 4) << "cut to the buffer";
}

TEST_F(FileTest, CreateTruncatesUnlessToldNot)
{
    Put("t.bin", "old content");
    { CFile f(L"t.bin", CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite); }
    // The writer went out of scope on the line above, so the file is closed when Get reads it.
    // modeNoTruncate turned modeCreate into "open, or make if missing".
    EXPECT_EQ(Get("t.bin"), "old content");
    { CFile f(L"t.bin", CFile::modeCreate | CFile::modeRead); EXPECT_EQ(f.GetLength(), 0u); }
    // modeCreate alone empties the file, even though the open asked only to read.
    EXPECT_EQ(Get("t.bin"), "");
}

TEST_F(FileTest, ReadWriteSeekAndLength)
{
    CFile f(L".\\data.bin", CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_EQ(f.GetLength(), 10u);
    // Four back from the end of ten bytes is 6, and one further is 7. That leaves bytes 7, 8 and
    // 9, so asking for eight returns three.
    EXPECT_EQ(f.Seek(-4, CFile::end), 6u);
    EXPECT_EQ(f.Seek(1, CFile::current), 7u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 3u) << "short read at the end";
    EXPECT_EQ(std::string(buf, 3), "789");
    // At the end of the file Read returns 0 and does not throw.
    EXPECT_EQ(f.Read(buf, 8), 0u);
    f.SeekToBegin();
    EXPECT_EQ(f.Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "01");
    // Cutting to 4 keeps "0123"; growing to 6 afterwards adds two zero bytes and does not bring
    // back the old "45".
    f.SetLength(4);
    EXPECT_EQ(f.SeekToEnd(), 4u);
    f.SetLength(6);
    EXPECT_EQ(f.GetLength(), 6u);
    int cause = -1;
    try {
        // A position before the start is an error, not a seek to 0.
        f.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);
    f.Flush();
    f.Close();
    // The explicit length is needed because a string built from the literal alone would end at the
    // first zero.
    EXPECT_EQ(Get("data.bin"), std::string("0123\0\0", 6));
    // The names outlive Close. The path comes back as it was passed in, with its ".\" prefix,
    // while name and title are cut from it.
    EXPECT_STREQ(f.GetFileName(), L"data.bin");
    EXPECT_STREQ(f.GetFileTitle(), L"data");
    EXPECT_STREQ(f.GetFilePath(), L".\\data.bin");

    CFile r(L"data.bin", CFile::modeRead);
    cause = -1;
    try {
        r.Write("x", 1);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::accessDenied);
}

TEST_F(FileTest, ShareModesRefuseConflictingOpens)
{
    Put("s.bin", "x");
    CFile holder;
    // This open stays in force during the whole table and the truncating attempt, so each later
    // result is measured against an exclusive holder.
    ASSERT_TRUE(holder.Open(L"s.bin", CFile::modeReadWrite | CFile::shareExclusive));
    struct Case { const char* what; UINT share; bool opens; };
    const Case cases[] = {
        {"exclusive against exclusive", CFile::shareExclusive, false},
        {"deny-write against exclusive", CFile::shareDenyWrite, false},
        {"deny-none takes no lock", CFile::shareDenyNone, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFile other;
        CFileException e;
        // Comparing with FALSE turns the BOOL into a bool that can be matched with the table's.
        EXPECT_EQ(other.Open(L"s.bin", CFile::modeRead | c.share, &e) != FALSE, c.opens);
        if (!c.opens) {
            EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
        }
    }
    // A refused create-and-truncate destroys nothing.
    CFile truncating;
    // The conflict has to be found before the file is emptied. Truncating as part of the open
    // would lose the "x" even though the call then fails.
    EXPECT_FALSE(truncating.Open(L"s.bin", CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    EXPECT_EQ(Get("s.bin"), "x");
    holder.Close();
    CFile after;
    // Closing the holder gives up its lock, and the refused opens above must not have left one
    // behind.
    EXPECT_TRUE(after.Open(L"s.bin", CFile::modeRead | CFile::shareExclusive));
}

TEST_F(FileTest, ReadsLinesInEveryEncoding)
{
    // A line of 100,000 characters must come back whole, not in pieces the size of some internal
    // buffer.
    const std::wstring longLine(100000, L'x');
    const std::wstring text = L"first\r\n\r\nna\u00efve \u20ac\r\n" + longLine + L"\r\nlast";
    std::string ansi;
    // The euro sign is byte 0x80 in the Windows Western code page. Every other character of this
    // text lies below 0x100 and has its own value as its byte, such as 0xEF for the i with two
    // dots.
    for (wchar_t c : text) ansi += c == L'\u20ac' ? '\x80' : static_cast<char>(c);
    std::string lf;
    for (char c : ansi)
        if (c != '\r') lf += c;
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"8-bit, CR LF", ansi},
        {"8-bit, LF", lf},
        {"UTF-16 with its mark", Utf16Bytes(text)},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + qel::WideToUtf8(text.c_str(), text.size())},
    };
    // The empty line between two line ends is kept as a line, and the last one is returned
    // although nothing ends it.
    const std::vector<std::wstring> want = {L"first", L"", L"na\u00efve \u20ac", longLine, L"last"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("lines.txt", c.bytes);
        CStdioFile f(L"lines.txt", CFile::modeRead);
        std::vector<std::wstring> got;
        CString line;
        while (f.ReadString(line)) got.push_back(line.Std());
        EXPECT_EQ(got, want);
        // A read past the end returns false and also clears the string, so the previous line does
        // not linger in it.
        EXPECT_FALSE(f.ReadString(line));
        EXPECT_TRUE(line.IsEmpty());
        // The position counts bytes in the file, including any mark, not characters. With
        // everything read it equals the file's size in all four encodings.
        EXPECT_EQ(f.GetPosition(), c.bytes.size());
    }
}

TEST_F(FileTest, BinaryModeKeepsCarriageReturns)
{
    Put("b.txt", "one\r\ntwo\rthree\n");
    CStdioFile f(L"b.txt", CFile::modeRead | CFile::typeBinary);
    CString line;
    // In binary mode only LF ends a line and is removed, so the CR before it stays in the text.
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, L"one\r");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, L"two\rthree") << "a lone CR ends no line";
}

TEST_F(FileTest, ReadStringIntoABufferSplitsLongLines)
{
    Put("p.txt", "abcdefgh\r\nxy\r\n");
    CStdioFile f(L"p.txt", CFile::modeRead);
    wchar_t buf[5];
    std::vector<std::wstring> parts;
    while (f.ReadString(buf, 5)) parts.push_back(buf);
    // Five elements hold four characters and the zero, so eight letters take two calls and the
    // line end arrives alone in a third. Unlike the CString overload, this one keeps the line end,
    // as a single LF.
    const std::vector<std::wstring> want = {L"abcd", L"efgh", L"\n", L"xy\n"};
    EXPECT_EQ(parts, want);
}

TEST_F(FileTest, WritesTextInTheFilesEncoding)
{
    struct Case { const char* what; std::string before; UINT flags; std::string after; };
    const std::wstring added = L"caf\u00e9 \u20ac\nend\n";
    // What the file already holds decides the encoding: a UTF-16 file is continued in UTF-16
    // without typeUnicode, and an 8-bit file stays 8-bit with it. The flag counts only where there
    // is no content yet.
    const Case cases[] = {
        {"new file, Unicode: mark, UTF-16, CR LF", "", CFile::modeCreate | CFile::modeWrite | CFile::typeUnicode,
         Utf16Bytes(L"caf\u00e9 \u20ac\r\nend\r\n")},
        {"new file, 8-bit: ANSI code page, CR LF", "", CFile::modeCreate | CFile::modeWrite,
         "caf\xe9 \x80\r\nend\r\n"},
        {"binary mode leaves LF alone", "", CFile::modeCreate | CFile::modeWrite | CFile::typeBinary,
         "caf\xe9 \x80\nend\n"},
        {"appending to UTF-16 adds no second mark", Utf16Bytes(L"old\r\n"),
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite,
         Utf16Bytes(L"old\r\ncaf\u00e9 \u20ac\r\nend\r\n")},
        {"an 8-bit file stays 8-bit when opened as Unicode", "old\r\n",
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite | CFile::typeUnicode,
         "old\r\ncaf\xe9 \x80\r\nend\r\n"},
        {"an empty file opened as Unicode becomes UTF-16", "",
         CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeUnicode,
         Utf16Bytes(L"caf\u00e9 \u20ac\r\nend\r\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(m_dir + "/w.txt");
        // An empty `before` leaves no file at all, so the open has to create it.
        if (!c.before.empty()) Put("w.txt", c.before);
        CStdioFile f(L"w.txt", c.flags);
        // An open that keeps the content starts at position 0; without this seek the new text
        // would overwrite "old".
        f.SeekToEnd();
        f.WriteString(added.c_str());
        f.Close();
        EXPECT_EQ(Get("w.txt"), c.after);
    }
}

TEST_F(FileTest, TextPositionsFollowReadsAndWrites)
{
    CStdioFile f(L"rw.txt", CFile::modeCreate | CFile::modeReadWrite | CFile::typeUnicode);
    f.WriteString(L"alpha\nbeta\n");
    // The units are alpha (5), CR LF (2), beta (4) and CR LF (2). Text still held in the object
    // counts towards both position and length.
    EXPECT_EQ(f.GetPosition(), 2u + 2 * 13) << "the mark and thirteen units, not yet written";
    EXPECT_EQ(f.GetLength(), 28u);
    f.SeekToBegin();
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, L"alpha");
    // The position is just behind the line handed out, 2 + 2 * (5 + 2) = 16, however far the
    // object has read ahead.
    EXPECT_EQ(f.GetPosition(), 2u + 2 * 7);
    const ULONGLONG mark = f.GetPosition();
    // The write must land at 16, where reading stopped for the caller. "BETA" is as long as
    // "beta", so nothing is left over behind it and the last ReadString finds the end.
    f.WriteString(L"BETA\n"); // overwrites the second line in place
    f.Seek(static_cast<LONGLONG>(mark), CFile::begin);
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_STREQ(line, L"BETA");
    EXPECT_FALSE(f.ReadString(line));
}

TEST_F(FileTest, UnflushedTextIsWrittenWhenTheObjectGoes)
{
    {
        // Neither Flush nor Close is called, so the text can reach the disk only through the
        // destructor at the closing brace.
        CStdioFile f(L"gone.txt", CFile::modeCreate | CFile::modeWrite);
        f.WriteString(L"kept\n");
    }
    EXPECT_EQ(Get("gone.txt"), "kept\r\n");
}

TEST_F(FileTest, FindFileListsMatchesSortedWithoutRegardToCase)
{
    std::filesystem::create_directory(m_dir + "/Layouts");
    std::filesystem::create_directory(m_dir + "/Layouts/Sub.lyt");
    Put("Layouts/desk.lyt", "12345");
    Put("Layouts/Alpha.LYT", "1");
    Put("Layouts/notes.txt", "");
    Put("Layouts/README", "");
    Put("Layouts/a.lyt.bak", "");
    struct Case { const char* what; const wchar_t* pattern; std::vector<std::wstring> names; };
    const Case cases[] = {
        {"extension, any case", L".\\Layouts\\*.lyt", {L"Alpha.LYT", L"desk.lyt", L"Sub.lyt"}},
        {"*.* is everything, dots included", L"Layouts\\*.*",
         {L".", L"..", L"a.lyt.bak", L"Alpha.LYT", L"desk.lyt", L"notes.txt", L"README", L"Sub.lyt"}},
        {"? is one character", L"Layouts/????.lyt", {L"desk.lyt"}},
        {"a plain name", L"Layouts\\readme", {L"README"}},
        {"nothing matches", L"Layouts\\*.chr", {}},
        {"missing folder", L"NoFolder\\*.*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFileFind finder;
        BOOL more = finder.FindFile(c.pattern);
        // No match and a missing folder look the same to the caller: FindFile returns FALSE.
        EXPECT_EQ(more != FALSE, !c.names.empty());
        std::vector<std::wstring> got;
        while (more) {
            // FindNextFile loads the next match and tells whether another follows it. The name
            // must therefore be taken even when it returns FALSE, or the last match would be lost.
            more = finder.FindNextFile();
            got.push_back(finder.GetFileName().Std());
        }
        EXPECT_EQ(got, c.names);
    }

    // The first entry leaves the access time alone; the second sets the modification time to a
    // known second.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {1700000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (m_dir + "/Layouts/desk.lyt").c_str(), times, 0), 0);
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(L".\\Layouts\\*.lyt"));
    std::vector<std::wstring> paths;
    bool sawDesk = false, sawSub = false;
    for (BOOL more = TRUE; more;) {
        more = finder.FindNextFile();
        paths.push_back(finder.GetFilePath().Std());
        if (finder.GetFileName() == L"desk.lyt") {
            sawDesk = true;
            EXPECT_STREQ(finder.GetFileTitle(), L"desk");
            EXPECT_EQ(finder.GetLength(), 5u);
            EXPECT_FALSE(finder.IsDirectory());
            CTime t;
            ASSERT_TRUE(finder.GetLastWriteTime(t));
            EXPECT_EQ(t.GetTime(), 1700000000);
            FILETIME ft;
            ASSERT_TRUE(finder.GetLastWriteTime(&ft));
            const ULONGLONG ticks = (static_cast<ULONGLONG>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
            // A FILETIME counts steps of 100 nanoseconds from 1601. 11644473600 is the number of
            // seconds from there to 1970, and ten million steps make a second.
            EXPECT_EQ(ticks, (1700000000ULL + 11644473600ULL) * 10000000ULL);
        }
        if (finder.GetFileName() == L"Sub.lyt") {
            sawSub = true;
            EXPECT_TRUE(finder.IsDirectory());
            EXPECT_FALSE(finder.IsDots());
        }
    }
    // Without this, the checks inside the two branches would be skipped unnoticed if a name never
    // came up.
    EXPECT_TRUE(sawDesk && sawSub);
    EXPECT_EQ(paths.front(), L".\\Layouts\\Alpha.LYT") << "the folder as the pattern gave it";
    EXPECT_FALSE(finder.FindNextFile()) << "past the end";
}

TEST_F(FileTest, WholeUnicodeTextFiles)
{
    ASSERT_TRUE(WriteUnicodeTextFile(L"u.txt", L"caf\u00e9\nend\n"));
    EXPECT_EQ(Get("u.txt"), Utf16Bytes(L"caf\u00e9\r\nend\r\n")) << "mark, UTF-16, CR LF";

    struct Case { const char* what; std::string bytes; };
    // Utf16Bytes puts the mark in front, so cutting two bytes gives the unmarked form. All three
    // must decode to the same text, with CR LF turned into LF.
    const Case cases[] = {
        {"UTF-16 with its mark", Utf16Bytes(L"a\r\nb\u20ac\r\n")},
        {"UTF-16 without a mark", Utf16Bytes(L"a\r\nb\u20ac\r\n").substr(2)},
        {"UTF-8 with its mark", "\xef\xbb\xbf" "a\r\nb\xe2\x82\xac\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("r.txt", c.bytes);
        CString text;
        ASSERT_TRUE(ReadUnicodeTextFile(L"r.txt", text));
        EXPECT_STREQ(text, L"a\nb\u20ac\n");
    }
    // The old content shows that a failed read empties the string.
    CString text = L"old";
    EXPECT_FALSE(ReadUnicodeTextFile(L"missing.txt", text));
    EXPECT_TRUE(text.IsEmpty());
    // A folder of that name stops the write even for root, whom permission bits would not hold
    // back.
    std::filesystem::create_directory(m_dir + "/dir.txt");
    EXPECT_FALSE(WriteUnicodeTextFile(L"dir.txt", L"x")) << "a failed write is reported";
}

TEST_F(FileTest, WholeFilesOfBytes)
{
    // Six bytes that text handling would damage: a zero, a CR LF pair and 0xFF. The length is
    // given because the zero would otherwise end the string.
    const std::string bytes("a\0b\r\n\xff", 6);
    ASSERT_TRUE(WriteWholeFile(L"b.bin", bytes.data(), bytes.size()));
    EXPECT_EQ(Get("b.bin"), bytes) << "the bytes as they are";
    std::string read = "old";
    // The bound is inclusive: six bytes pass with 6 and are refused with 5, which also empties the
    // result.
    ASSERT_TRUE(ReadWholeFile(L"b.bin", read, 6));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(ReadWholeFile(L"b.bin", read, 5)) << "larger than the bound";
    EXPECT_TRUE(read.empty());
    EXPECT_FALSE(ReadWholeFile(L"missing.bin", read, 100));
    std::filesystem::create_directory(m_dir + "/dir.bin");
    EXPECT_FALSE(ReadWholeFile(L"dir.bin", read, 100)) << "a folder is no file";
    EXPECT_FALSE(WriteWholeFile(L"dir.bin", "x", 1)) << "a failed write is reported";
    // The missing folder is not created on the way.
    EXPECT_FALSE(WriteWholeFile(L"no-folder/b.bin", "x", 1));
    EXPECT_EQ(Get("b.bin"), bytes);
}

} // namespace

namespace {

// Gives the low byte first and adds no mark, so each caller decides about the mark. It writes one
// 16-bit unit per character, which suits only characters up to U+FFFF.
std::string Utf16(const std::wstring& text)
{
    std::string bytes;
    for (wchar_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>((c >> 8) & 0xFF);
    }
    return bytes;
}

} // namespace

TEST_F(FileTest, UnicodeTextLinesFollowTheMarkAndSkipEmptyAndOverlongLines)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const std::string body = Utf16(L"one\r\n\r\ntwo\r\nthree-is-too-long\r\nlast");
    const Case cases[] = {
        {"UTF-16 with its mark", "\xFF\xFE" + body},
        {"no mark is UTF-16 little-endian", body},
        {"UTF-8 with its mark", "\xEF\xBB\xBFone\r\n\r\ntwo\r\nthree-is-too-long\r\nlast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Put("d.dat", c.bytes);
        std::vector<CString> lines;
        // With a limit of 10, the 17 characters of "three-is-too-long" drop that line whole rather
        // than cut it, and reading goes on with "last".
        ASSERT_TRUE(ReadUnicodeTextLines(L"d.dat", lines, 10));
        EXPECT_EQ(lines, (std::vector<CString>{L"one", L"two", L"last"}));
    }
    // A failed read must clear what the caller's list held before.
    std::vector<CString> lines{L"stale"};
    EXPECT_FALSE(ReadUnicodeTextLines(L"missing.dat", lines));
    EXPECT_TRUE(lines.empty());
}

TEST_F(FileTest, UnicodeTextLinesAreWrittenWholeOrNotAtAll)
{
    ASSERT_TRUE(WriteUnicodeTextLines(L"d.dat", {L"a=1~", L"b"}));
    // Each line gets its CR LF, the last one included.
    EXPECT_EQ(Get("d.dat"), "\xFF\xFE" + Utf16(L"a=1~\r\nb\r\n"));
    // A folder in the way: the write fails and reports it.
    std::filesystem::create_directory(m_dir + "/dir.dat");
    EXPECT_FALSE(WriteUnicodeTextLines(L"dir.dat", {L"x"}));
    // The failed write must not have removed or replaced what stood under the name.
    EXPECT_TRUE(std::filesystem::is_directory(m_dir + "/dir.dat"));
}
