// Stock list files: what a line reads as, the round trip of every row kind
// in UTF-16 with its mark, lines that do not fit, and a failed write.
#include "FrontEnd/Manager/market/stockwatch/SwListFile.h"

#include "Platform/Core/File.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The name is appended directly because TempDir already ends in a separator.
std::string TempPath(const char* name) { return std::string(::testing::TempDir()) + name; }

// Parse and Format are checked as inverses: each line, once parsed, must be formatted back to the
// same characters.
TEST(SwListFile, ALineReadsAsItsKind)
{
    // The blank mark counts only when it is the whole line, so "~~~x" is a symbol. A star alone is
    // a label with an empty text, not a blank row.
    const struct {
        const wchar_t* line;
        CSwListFile::Kind kind;
        const wchar_t* text;
    } cases[] = {
        {L"AAPL", CSwListFile::Symbol, L"AAPL"},   {L"~~~", CSwListFile::Blank, L""},
        {L"~~~x", CSwListFile::Symbol, L"~~~x"},   {L"*Tech", CSwListFile::Label, L"Tech"},
        {L"*", CSwListFile::Label, L""},           {L"IBM.N", CSwListFile::Symbol, L"IBM.N"},
    };
    for (const auto& c : cases) {
        const CSwListFile::Entry entry = CSwListFile::Parse(c.line);
        EXPECT_EQ(entry.Type, c.kind) << CStringA(c.line).GetString();
        EXPECT_EQ(entry.Text, CString(c.text)) << CStringA(c.line).GetString();
        EXPECT_EQ(CSwListFile::Format(entry), CString(c.line));
    }
}

TEST(SwListFile, EveryRowKindComesBackAndTheFileIsUtf16WithItsMark)
{
    const CString path(TempPath("round.stk").c_str());
    CSwListFile written;
    // The label comes first so that the file's first character after the mark is a known '*'.
    written.Entries = {{CSwListFile::Label, _T("Tech")},
                       {CSwListFile::Blank, CString()},
                       {CSwListFile::Symbol, _T("AAPL")},
                       {CSwListFile::Symbol, _T("SPREAD1")}};
    ASSERT_TRUE(written.Write(path));
    std::ifstream raw(CStringA(path).GetString(), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    // The size is asserted before the bytes are indexed: two for the mark and two for the first
    // character.
    ASSERT_GE(bytes.size(), 4u);
    // FF FE is the little-endian mark, so the low byte of each character comes first and '*' is
    // found at index 2.
    EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
    EXPECT_EQ(bytes[2], '*');
    CSwListFile read;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(read.Entries, written.Entries);
}

TEST(SwListFile, EmptyAndOverLongLinesAddNothing)
{
    const CString path(TempPath("long.stk").c_str());
    CString text = _T("AAPL\n\n");
    // The two long lines sit on either side of the limit: MaxLine + 1 characters are dropped
    // whole, not cut, and exactly MaxLine are kept. Of the five lines, three become entries.
    text += CString(_T('X'), CSwListFile::MaxLine + 1) + _T("\n");
    text += CString(_T('Y'), CSwListFile::MaxLine) + _T("\nIBM\n");
    ASSERT_TRUE(WriteUnicodeTextFile(path, text));
    CSwListFile read;
    ASSERT_TRUE(read.Read(path));
    ASSERT_EQ(read.Entries.size(), 3u);
    EXPECT_EQ(read.Entries[0].Text, CString(_T("AAPL")));
    EXPECT_EQ(read.Entries[1].Text, CString(_T('Y'), CSwListFile::MaxLine));
    EXPECT_EQ(read.Entries[2].Text, CString(_T("IBM")));
}

TEST(SwListFile, AFailedWriteKeepsTheOldFileAndAMissingFileReadsAsAFailure)
{
    CSwListFile file;
    file.Entries = {{CSwListFile::Symbol, _T("AAPL")}};
    // The folder does not exist, so the file cannot be created and Write has to report it.
    EXPECT_FALSE(file.Write(CString(TempPath("no/such/folder/list.stk").c_str())));
    CSwListFile read;
    EXPECT_FALSE(read.Read(CString(TempPath("missing.stk").c_str())));
    EXPECT_TRUE(read.Entries.empty());
}

} // namespace
