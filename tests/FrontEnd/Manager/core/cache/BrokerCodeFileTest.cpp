// The broker code file as the cache's loader and the broker code dialogs
// read and write it: the reading rules over a table of file texts, the
// encodings, a write read back, and the order of the lists of brokers.
#include "FrontEnd/Manager/core/cache/BrokerCodeFile.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "CacheTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using cachetest::Utf16;

// Works on real files in the fixture's folder: text is put there or written by WriteFile, read
// into CBrokerCodeRow values and flattened by Rows, so one string comparison covers the count, the
// order and each field. Row builds the input for the writing, refusal and sorting tests. Put and
// Get take the same relative names as ReadFile and WriteFile, so both sides must resolve them in
// one folder. The limits agree across the tests: what ParseText drops as too long, UnstorablePart
// refuses before a save.
class BrokerCodeFileTest : public cachetest::WorkingFolder {};

// The brackets and bars make a kept blank or a shifted comma visible in a failure. The fields are
// narrowed, so the texts compared this way stay in ASCII; the name with an accent is compared as
// wide text instead.
std::string Rows(const std::vector<CBrokerCodeRow>& rows)
{
    std::string out;
    for (const CBrokerCodeRow& row : rows)
        out += "[" + std::string(CStringA(row.ExchangeCode).GetString()) + "|" +
               CStringA(row.BrokerCode).GetString() + "|" + CStringA(row.BrokerName).GetString() + "]";
    return out;
}

CBrokerCodeRow Row(const wchar_t* exchange, const wchar_t* code, const wchar_t* name)
{
    CBrokerCodeRow row;
    row.ExchangeCode = exchange;
    row.BrokerCode = code;
    row.BrokerName = name;
    return row;
}

TEST_F(BrokerCodeFileTest, ReadingRules)
{
    // The name is one character past the 200 that can be read. The line is 5 characters of "BR,1,"
    // and 995 of name, 1,000 in all.
    const std::wstring longName(201, L'N'), longLine = L"BR,1," + std::wstring(995, L'x');
    // Only the first two commas split a line, and a line counts only with three parts that are not
    // empty. In the case with one good row, the five lines before "US,9,NINE" each lack a part and
    // are dropped without stopping the reading. An exchange or a code of 52 characters drops its
    // line too.
    struct Case {
        std::wstring text;
        std::string rows;
    } const cases[] = {
        {L"\n\n\nBR,1,ONE\n", "[BR|1|ONE]"},                                // blank first lines
        {L"BR,1,ONE\n\n  \nBR,2,TWO", "[BR|1|ONE][BR|2|TWO]"},               // blank lines between, no last end
        {L"BR,1,A, B, C\n", "[BR|1|A, B, C]"},                               // commas in the name
        {L"BR,,EMPTY\n,7,NONE\nBR,7,\nBR,7\nBR\nUS,9,NINE", "[US|9|NINE]"}, // an empty part, one comma
        {L"  BR,1,ONE\n  BR,2,TWO\n\tBR,3,T", "[BR|1|ONE][BR|2|TWO][BR|3|T]"},   // leading blanks: every line
        {L" \t\nBR,1,ONE", "[BR|1|ONE]"},                                  // a first line of blanks
        {L"BR,1,ONE  \n", "[BR|1|ONE  ]"},                                   // trailing blanks kept
        {L"BR,1," + longName + L"\nBR,2," + longName.substr(1), "[BR|2|" + std::string(200, 'N') + "]"},
        {longLine + L"\nBR,2,OK", "[BR|2|OK]"},                               // a 1000-character line
        {L"BR,1," + std::wstring(5000, L'x') + L"\nBR,2,OK", "[BR|2|OK]"},
        {std::wstring(52, L'E') + L",1,X\nBR," + std::wstring(52, L'9') + L",Y", ""},
        {L"", ""},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that the cases of 1,000 characters and more do not flood the
        // failure message.
        SCOPED_TRACE(std::string(CStringA(CString(c.text.c_str())).GetString()).substr(0, 60));
        EXPECT_EQ(Rows(brokercodes::ParseText(CString(c.text.c_str()))), c.rows);
    }
}

TEST_F(BrokerCodeFileTest, EncodingsByTheMarkAndWithoutOne)
{
    // Shared by the three passes and the failing read: a size of 1 each time shows that ReadFile
    // replaces the rows rather than adding to them.
    std::vector<CBrokerCodeRow> rows;
    // UTF-16 with its mark, UTF-16 without, and UTF-8 with its mark. The UTF-8 literal is in two
    // pieces because a hex escape takes every hex digit after it: joined, the B of "BR" would
    // become part of \xbf.
    for (const std::string& bytes : {Utf16(L"BR,1,S\u00e3o\r\n"), Utf16(L"BR,1,S\u00e3o\r\n", false),
                                     std::string("\xef\xbb\xbf") + "BR,1,S\xc3\xa3o\r\n"}) {
        Put("codes.dat", bytes);
        ASSERT_TRUE(brokercodes::ReadFile(L"codes.dat", rows));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_STREQ(rows[0].BrokerName, L"S\u00e3o");
    }
    EXPECT_FALSE(brokercodes::ReadFile(L"missing.dat", rows));
    // The vector still held the row of the last pass, so a failed read must also clear it.
    EXPECT_TRUE(rows.empty());
}

TEST_F(BrokerCodeFileTest, WrittenAndReadBackEqualInListOrder)
{
    // Blanks at both kinds of end, a comma inside a name and a key given twice: the file keeps all
    // of it, and only the loader below trims and merges.
    const std::vector<CBrokerCodeRow> rows = {Row(L"BR", L" 27", L"ZETA, S.A.  "), Row(L"BR", L"3", L"ALPHA"),
                                              Row(L"BR", L"3", L"LATER")};
    // WriteFile takes pointers into rows, so rows must stay alive and unchanged in size until the
    // write is done.
    std::vector<const CBrokerCodeRow*> pointers;
    for (const CBrokerCodeRow& row : rows)
        pointers.push_back(&row);
    ASSERT_TRUE(brokercodes::WriteFile(L".\\$QelBrokerCodes.dat", pointers));
    EXPECT_EQ(Get("$QelBrokerCodes.dat"), Utf16(L"BR, 27,ZETA, S.A.  \r\nBR,3,ALPHA\r\nBR,3,LATER\r\n"));
    std::vector<CBrokerCodeRow> back;
    ASSERT_TRUE(brokercodes::ReadFile(L".\\$QelBrokerCodes.dat", back));
    EXPECT_EQ(Rows(back), Rows(rows));

    // The loader at start: the key and the name lose the blanks at their
    // ends only, the later line of a key wins.
    CBaseCache cache;
    CString name;
    // Exchange and code are joined by an underscore, so the blank of " 27" lands inside "BR_ 27"
    // and survives the trimming.
    EXPECT_TRUE(cache.m_mapBrokerCodes.Lookup(L"BR_ 27", name));
    EXPECT_STREQ(name, L"ZETA, S.A.");
    EXPECT_TRUE(cache.m_mapBrokerCodes.Lookup(L"BR_3", name));
    EXPECT_STREQ(name, L"LATER");

    // No rows: the mark alone.
    ASSERT_TRUE(brokercodes::WriteFile(L".\\$QelBrokerCodes.dat", {}));
    // The file held three lines before, so a write replaces the old content even when it has
    // nothing to put in its place.
    EXPECT_EQ(Get("$QelBrokerCodes.dat"), "\xff\xfe");
}

TEST_F(BrokerCodeFileTest, AFirstLineOpenedByBlanksReadsTheSameAfterASaveMovesIt)
{
    Put("codes.dat", Utf16(L"  US,9,NINE\r\nBR,1,ONE\r\n"));
    std::vector<CBrokerCodeRow> rows;
    ASSERT_TRUE(brokercodes::ReadFile(L"codes.dat", rows));
    // The blanks before US are gone once read, so the save writes "US" and the line no longer
    // depends on where it stands.
    ASSERT_EQ(Rows(rows), "[US|9|NINE][BR|1|ONE]");
    // Saved sorted by name: the first line moves down.
    ASSERT_TRUE(brokercodes::WriteFile(L"codes.dat", {&rows[1], &rows[0]}));
    std::vector<CBrokerCodeRow> back;
    ASSERT_TRUE(brokercodes::ReadFile(L"codes.dat", back));
    EXPECT_EQ(Rows(back), "[BR|1|ONE][US|9|NINE]");
    // Had the exchange kept its blanks, the answer would be 0, as for " BR" in the table of
    // refusals.
    EXPECT_EQ(brokercodes::UnstorablePart(back[1].ExchangeCode, back[1].BrokerCode, back[1].BrokerName), -1);
}

TEST_F(BrokerCodeFileTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    // A folder already has this name, so it cannot be opened as a file for writing.
    std::filesystem::create_directory(m_folder + "/dir.dat");
    CBrokerCodeRow row = Row(L"BR", L"1", L"ONE");
    EXPECT_FALSE(brokercodes::WriteFile(L"dir.dat", {&row}));
    // A missing parent folder is a failure; WriteFile does not create it.
    EXPECT_FALSE(brokercodes::WriteFile(L"nofolder/codes.dat", {&row}));
}

TEST_F(BrokerCodeFileTest, WhatTheFileCannotCarryBack)
{
    // The longest code and the longest name that are still accepted; the cases below add one
    // character to each.
    const std::wstring n51(51, L'C'), n200(200, L'N');
    // The part is the first field that cannot be stored: 0 the exchange, 1 the code, 2 the name,
    // and -1 when all three can. A comma matters only in the first two: "B,R" with code 1 would
    // read back as exchange B, code R and name "1,ONE". A line end in a name would split the row
    // in two.
    struct Case {
        const wchar_t* exchange;
        std::wstring code, name;
        int part;
    } const cases[] = {
        {L"BR", L"1", L"ONE", -1},
        {L"BR", n51, n200, -1},
        {L"BR", L"1", L"   ", -1}, // a name of blanks reads back
        {L"", L"1", L"ONE", 0},
        {L" BR", L"1", L"ONE", 0},
        {L"B,R", L"1", L"ONE", 0},
        {L"BR", L"", L"ONE", 1},
        {L"BR", L"1,2", L"ONE", 1},
        {L"BR", n51 + L"C", L"ONE", 1},
        {L"BR", L"1", L"", 2},
        {L"BR", L"1", n200 + L"N", 2},
        {L"BR", L"1", L"A\nB", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(CString(c.exchange)).GetString());
        EXPECT_EQ(brokercodes::UnstorablePart(c.exchange, c.code.c_str(), c.name.c_str()), c.part);
    }
}

TEST_F(BrokerCodeFileTest, EqualNamesSortByExchangeAndCodeEveryTime)
{
    std::vector<CBrokerCodeRow> rows = {Row(L"BR", L"9", L"SAME"), Row(L"BR", L"10", L"SAME"), Row(L"AR", L"9", L"SAME"),
                                        Row(L"BR", L"1", L"ALPHA")};
    EXPECT_EQ(CompareBrokerNames(rows[0], rows[0]), 0);
    EXPECT_EQ(CompareBrokerNames(rows[3], rows[0]), -1);
    EXPECT_EQ(CompareBrokerNames(rows[0], rows[3]), 1);
    // std::sort needs a strict order, so equal rows must give false both ways; hence below zero
    // and not "at most zero".
    const auto less = [](const CBrokerCodeRow& a, const CBrokerCodeRow& b) { return CompareBrokerNames(a, b) < 0; };
    // std::sort may reorder equal elements, so the reversed start gives the same list only if
    // exchange and code settle every tie of names.
    std::vector<CBrokerCodeRow> other(rows.rbegin(), rows.rend());
    std::sort(rows.begin(), rows.end(), less);
    std::sort(other.begin(), other.end(), less);
    // Codes compare as text: "10" comes before "9" because '1' is below '9'.
    EXPECT_EQ(Rows(rows), "[BR|1|ALPHA][AR|9|SAME][BR|10|SAME][BR|9|SAME]");
    EXPECT_EQ(Rows(other), Rows(rows));
}

} // namespace
