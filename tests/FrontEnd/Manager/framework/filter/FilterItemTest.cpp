/*
 * Checks how a filter condition matches a row, shows itself, copies and saves, and how filter
 * files are read and written. Tests build conditions with the shared helpers and mostly run them
 * through tables of cases, each traced by its description. The text format is tested in memory
 * first: Save writes the lines and Parse feeds them to the line reader. The last test goes through
 * real files in a scratch folder to cover encodings, line ends and failures. Keys matter
 * throughout, because a reader told to look for the marker moves the keys of an unmarked file down
 * by one.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/FilterFile.h"
#include "FrontEnd/Manager/framework/FilterItem.h"

namespace {

using filtertest::Condition;
using filtertest::ListOf;
using K = CFilterItem;

// Converts for comparison and readable failure output. It stops at the first NUL, so it does not
// suit texts that may hold one.
std::wstring W(const CString& s) { return s.GetString(); }

// The conditions of a filter file's text, lines split at LF.
FilterConditions Parse(const CString& text, bool knowsMarker)
{
    std::vector<CString> lines;
    // The bound is inclusive, so a text that ends in LF gives one more, empty line: "A\n" yields
    // "A" and then "". The reader therefore has to cope with empty lines, here as in the middle of
    // a text.
    for (int from = 0; from <= text.GetLength();) {
        const int end = text.Find(L'\n', from) < 0 ? text.GetLength() : text.Find(L'\n', from);
        lines.push_back(text.Mid(from, end - from));
        from = end + 1;
    }
    return filterfile::ParseFilterLines(lines, knowsMarker);
}

// A '*' ends the pattern: only what stands before it is compared, so "AB*CD" takes "ABX", while
// "AB*" still needs two matching characters and refuses "A". Without a '*' the whole text must be
// equal. The case switch affects text patterns; list values are compared exactly even when it is
// off.
TEST(FilterItem, MatchesByKindOperatorAndCase)
{
    // Stands for a row without a usable number. With NaN every comparison but "not equal" is
    // false, so "<> 5" takes such a row and ">= 5" does not. Yes/no conditions refuse it even when
    // their flag is 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Text, list, date and time conditions look at `text`; number and yes/no conditions look at
    // `number`. The other argument is a filler in each row.
    struct Case { const char* what; CFilterItem item; const wchar_t* text; double number; bool withCase; bool want; };
    // Some rows sit right at a border. Near 0.1 neighbouring doubles are 2^-56 apart, so 0.1 +
    // 2^-56 is the very next value and shows that "=" has no tolerance. Yes/no cuts 1.9 to 1,
    // which equals the flag, but 2 does not. Dates and times are compared as texts, which works
    // because year, month and day have fixed widths: "20240201" is above "20240105". Date and time
    // are joined first, so "20240105092959" is below "20240105093000", and a longer text with the
    // same start is greater.
    const Case cases[] = {
        {"'*' takes every row",                 Condition(K::KindText, 1, 0, L"*"), L"xyz", 0, true, true},
        {"'*' takes an empty text too",         Condition(K::KindText, 1, 0, L"*"), L"", 0, true, true},
        {"'AB*' without case takes 'ab1'",      Condition(K::KindText, 1, 0, L"AB*"), L"ab1", 0, false, true},
        {"'AB*' with case refuses 'ab1'",       Condition(K::KindText, 1, 0, L"AB*"), L"ab1", 0, true, false},
        {"'AB*' refuses a shorter text",        Condition(K::KindText, 1, 0, L"AB*"), L"A", 0, false, false},
        {"after the '*' nothing counts",        Condition(K::KindText, 1, 0, L"AB*CD"), L"ABX", 0, true, true},
        {"'AB' without case takes 'ab'",        Condition(K::KindText, 1, 0, L"AB"), L"ab", 0, false, true},
        {"'AB' with case refuses 'ab'",         Condition(K::KindText, 1, 0, L"AB"), L"ab", 0, true, false},
        {"'AB' refuses 'ABC'",                  Condition(K::KindText, 1, 0, L"AB"), L"ABC", 0, false, false},
        {"case folding beyond ASCII",           Condition(K::KindText, 1, 0, L"\u00C9T*"), L"\u00E9t\u00E9", 0, false, true},
        {"an empty pattern takes an empty text", Condition(K::KindText), L"", 0, false, true},
        {"an empty pattern refuses a text",     Condition(K::KindText), L"A", 0, false, false},
        {"'<> 5' holds for NaN",                Condition(K::KindNumber, K::OpNotEqual, 5), L"", nan, false, true},
        {"'>= 5' fails for NaN",                Condition(K::KindNumber, K::OpGreaterEqual, 5), L"", nan, false, false},
        {"'= 0.1' for the exact double",        Condition(K::KindNumber, K::OpEqual, 0.1), L"", 0.1, false, true},
        {"'= 0.1' fails for 0.1 + 2^-56",       Condition(K::KindNumber, K::OpEqual, 0.1), L"", 0.1 + std::ldexp(1.0, -56), false, false},
        {"'< 25.5'",                            Condition(K::KindNumber, K::OpLess, 25.5), L"", 25.4, false, true},
        {"'<= 25.5' at the value",              Condition(K::KindNumber, K::OpLessEqual, 25.5), L"", 25.5, false, true},
        {"'> 25.5' at the value",               Condition(K::KindNumber, K::OpGreater, 25.5), L"", 25.5, false, false},
        {"an unknown operator fails",           Condition(K::KindNumber, 7, 0), L"", 0, false, false},
        {"yes/no 1 takes 1.9 (truncated)",      [] { auto c = Condition(K::KindYesNo); c.Flag = 1; return c; }(), L"", 1.9, false, true},
        {"yes/no 1 takes 1",                    [] { auto c = Condition(K::KindYesNo); c.Flag = 1; return c; }(), L"", 1, false, true},
        {"yes/no 1 refuses 2",                  [] { auto c = Condition(K::KindYesNo); c.Flag = 1; return c; }(), L"", 2, false, false},
        {"yes/no 1 refuses 0",                  [] { auto c = Condition(K::KindYesNo); c.Flag = 1; return c; }(), L"", 0, false, false},
        {"yes/no refuses NaN",                  Condition(K::KindYesNo), L"", nan, false, false},
        {"list takes a value",                  ListOf({L"A", L"B"}), L"B", 0, false, true},
        {"list is exact with case",             ListOf({L"A", L"B"}), L"a", 0, false, false},
        {"an empty list takes nothing",         ListOf({}), L"", 0, false, false},
        {"date '>=' the same day",              Condition(K::KindDate, K::OpGreaterEqual, 0, L"", L"20240105"), L"20240105", 0, false, true},
        {"date '>=' a later month",             Condition(K::KindDate, K::OpGreaterEqual, 0, L"", L"20240105"), L"20240201", 0, false, true},
        {"date '>=' the year before",           Condition(K::KindDate, K::OpGreaterEqual, 0, L"", L"20240105"), L"20231231", 0, false, false},
        {"an empty date sorts first",           Condition(K::KindDate, K::OpLess, 0, L"", L"20240301"), L"", 0, false, true},
        {"time '<>'",                           Condition(K::KindTime, K::OpNotEqual, 0, L"", L"", L"093000"), L"093001", 0, false, true},
        {"date and time compare as one text",   Condition(K::KindDateTime, K::OpLess, 0, L"", L"20240105", L"093000"), L"20240105092959", 0, false, true},
        {"date and time equal",                 Condition(K::KindDateTime, K::OpEqual, 0, L"", L"20240105", L"093000"), L"20240105093000", 0, false, true},
        {"a row text longer than date and time", Condition(K::KindDateTime, K::OpGreater, 0, L"", L"20240105", L"093000"), L"202401050930001", 0, false, true},
        {"an unknown kind fails",               Condition(9), L"", 0, false, false},
    };
    // The trace names the row, and EXPECT lets the remaining rows run after a failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item.Matches(c.text, c.number, c.withCase), c.want);
    }
}

TEST(FilterItem, DisplayTextByKind)
{
    // The flag is set after the helper call; without that a yes/no condition shows "(No)".
    auto yes = Condition(K::KindYesNo);
    yes.Flag = 1;
    struct Case { const char* what; CFilterItem item; const wchar_t* want; };
    // Only a list of exactly one value shows it; none and several both give "(...)". Numbers keep
    // ten significant digits, so 1/3 ends after ten threes. An unknown operator leaves its place
    // empty but keeps the blank after it, giving "( 5)", while an unknown kind gives no text at
    // all, not even brackets.
    const Case cases[] = {
        {"text",              Condition(K::KindText, 1, 0, L"IBM*"), L"(IBM*)"},
        {"one list value",    ListOf({L"A"}), L"(A)"},
        {"two list values",   ListOf({L"A", L"B"}), L"(...)"},
        {"no list value",     ListOf({}), L"(...)"},
        {"yes",               yes, L"(Yes)"},
        {"no",                Condition(K::KindYesNo), L"(No)"},
        {"number",            Condition(K::KindNumber, K::OpGreater, 25.5), L"(> 25.5)"},
        {"ten digits",        Condition(K::KindNumber, K::OpLessEqual, 1.0 / 3), L"(<= 0.3333333333)"},
        {"date",              Condition(K::KindDate, K::OpGreaterEqual, 0, L"", L"20240105"), L"(>= 01/05/24)"},
        {"time",              Condition(K::KindTime, K::OpLess, 0, L"", L"", L"093000"), L"(< 09:30:00)"},
        {"date and time",     Condition(K::KindDateTime, K::OpEqual, 0, L"", L"20240105", L"093000"), L"(= 01/05/24 09:30:00)"},
        {"unknown operator",  Condition(K::KindNumber, 0, 5), L"( 5)"},
        {"unknown kind",      Condition(0), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(W(c.item.GetDisplayText()), c.want);
    }
}

// Assignment copies the single fields but merges the list values: {A} assigned from {B} becomes
// {A, B}. Code that wants a plain replacement must call Clear first, as FakeView's EditCondition
// does. Copy construction has no old values to keep, so the copy holds just the source's one.
TEST(FilterItem, AssignmentAddsValuesAndClearEmptiesThem)
{
    CFilterItem target = ListOf({L"A"});
    const CFilterItem source = ListOf({L"B"});
    target = source;
    EXPECT_TRUE(target.HasListValue(L"A")) << "assignment keeps the target's values";
    EXPECT_TRUE(target.HasListValue(L"B"));
    target.Clear();
    target = source;
    EXPECT_FALSE(target.HasListValue(L"A"));
    EXPECT_EQ(target.Kind, K::KindList);
    const CFilterItem copy(target);
    EXPECT_EQ(copy.Values.size(), 1u);

    // Clear also resets the other fields, leaving a text condition with the "equal" operator and
    // not merely an empty list.
    target.Clear();
    EXPECT_EQ(target.Kind, K::KindText);
    EXPECT_EQ(target.Operator, K::OpEqual);
    EXPECT_TRUE(target.Values.empty());
}

TEST(FilterItem, CanBeSavedRefusesWhatDoesNotReadBack)
{
    struct Case { const char* what; CFilterItem item; bool want; };
    // A line that starts with '~' is read as a condition, so such a list value would not come back
    // as a value.
    auto tilde = ListOf({L"~1"});
    // Each refusal matches something the file cannot carry. Commas separate the fields, so date
    // and time may not hold one; the pattern may, as may a list value, which has a line to itself.
    // A lone blank is what an empty field is written as and would read back empty. A line break
    // would split the record. The lengths are one above what is accepted: 256 for the pattern, 11
    // for a date, 55 for a list value. A blank or tab is refused at the start of a list value but
    // not inside it.
    const Case cases[] = {
        {"a plain condition",        Condition(K::KindText, 1, 0, L"IBM*"), true},
        {"a comma in the time",      Condition(K::KindTime, 1, 0, L"", L"", L"09,30"), false},
        {"a comma in the pattern is read", Condition(K::KindText, 1, 0, L"A,B"), true},
        {"a comma in the date",      Condition(K::KindDate, 1, 0, L"", L"2024,01"), false},
        {"a lone blank pattern",     Condition(K::KindText, 1, 0, L" "), false},
        {"a line break",             Condition(K::KindText, 1, 0, L"A\nB"), false},
        {"a pattern over 255",       Condition(K::KindText, 1, 0, CString(L'x', 256)), false},
        {"a date over 10",           Condition(K::KindDate, 1, 0, L"", L"20240105000"), false},
        {"a list value with '~'",    tilde, false},
        {"a list value led by a blank", ListOf({L" IBM"}), false},
        {"a list value led by a tab", ListOf({L"\tIBM"}), false},
        {"a blank inside a list value", ListOf({L"BRK B"}), true},
        {"a list value over 54",     ListOf({CString(L'v', 55)}), false},
        {"a list value with commas", ListOf({L"A,B"}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.item.CanBeSaved(), c.want);
    }
}

// The lines Save writes, and what reading them gives back.
TEST(FilterFile, SaveWritesPointsAndBlanksAndReadsBackUnderACommaLocale)
{
    // Stays in force to the end of the test, for writing and reading alike. A number formatted by
    // this locale would come out as "0,1", and its comma would split the field in two.
    const filtertest::CommaLocale comma;
    // Without such a locale the test would pass without testing anything, so it is skipped.
    if (!comma.Active())
        GTEST_SKIP() << "no decimal-comma locale on this system";
    struct Case { const char* what; CFilterItem item; const wchar_t* line; };
    // A line holds key, kind, operator, a fourth number, the number, text, date and time. In
    // "~3,1,3,0,0.1, , , " the key is 3, the kind 1 is a number and the operator 3 is "greater".
    // Empty texts are written as one blank. List values follow on lines of their own, sorted, so B
    // and "A,1" come out as "A,1", "B".
    const Case cases[] = {
        {"0.1 with a point",             Condition(K::KindNumber, K::OpGreater, 0.1), L"~3,1,3,0,0.1, , , \n"},
        {"one third with ten digits",    Condition(K::KindNumber, K::OpLess, 1.0 / 3), L"~3,1,2,0,0.3333333333, , , \n"},
        {"a text with empty date, time", Condition(K::KindText, 1, 0, L"IBM*"), L"~3,2,1,0,0,IBM*, , \n"},
        {"date and time",                Condition(K::KindDateTime, 6, 0, L"", L"20240105", L"093000"), L"~3,7,6,0,0, ,20240105,093000\n"},
        {"a list and its sorted values", ListOf({L"B", L"A,1", L""}), L"~3,3,1,0,0, , , \nA,1\nB\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString file;
        c.item.Save(file, 3);
        EXPECT_EQ(W(file), c.line);

        const FilterConditions back = Parse(file, false);
        // Stops here when the count is wrong, because at(3) below would throw for a missing key.
        ASSERT_EQ(back.size(), 1u);
        const CFilterItem& read = *back.at(3);
        EXPECT_EQ(read.Kind, c.item.Kind);
        EXPECT_EQ(read.Operator, c.item.Operator);
        EXPECT_EQ(W(read.Text), W(c.item.Text)) << "a blank reads back as empty";
        EXPECT_EQ(W(read.Date), W(c.item.Date));
        EXPECT_EQ(W(read.Time), W(c.item.Time));
        // The empty list value gets no line, so it is the one value that may be lost: three values
        // in the last case read back as two.
        EXPECT_EQ(read.Values.size(), c.item.Values.size() - c.item.Values.count(L""));
    }
    // The file keeps ten digits, so 1/3 comes back as 0.3333333333 and not as the double it was
    // saved from.
    CFilterItem third = Condition(K::KindNumber, K::OpLess, 1.0 / 3);
    CString file;
    third.Save(file, 0);
    EXPECT_EQ(Parse(file, false).at(0)->Number, 0.3333333333);
    EXPECT_TRUE(third.Text.IsEmpty()) << "the placeholder blank goes only to the file";
}

TEST(FilterFile, ReadingDropsBadLinesWithTheirValuesAndShiftsUnmarkedKeys)
{
    // Three conditions survive: keys 1, 6 and 0. Value lines belong to the condition line before
    // them, and when that line is dropped its values go too; they must not fall through to key 1,
    // which ends up with IBM and MSFT only. The empty line between those two is skipped and does
    // not end the list.
    const CString text =
        L"orphan before any condition\n"
        L"~1,3,1,0,0, , , \n"
        L"IBM\n"
        L"\n"
        L"MSFT\n"
        L"~2,1,3,0,abc, , , \n"        // a number that does not read
        L"dropped with its line\n"
        L"~4,1,3,0,5, , \n"             // seven fields
        L"dropped too\n"
        L"~5,2,1,0,0,,x,y\n"            // an empty text field
        L"~6,2,1,0,0,FIRST, , \n"
        L"~6,2,1,0,0,SECOND, , \n"      // replaces the first
        L"~0,2,1,0,0,NEG, , \n";        // shifted to -1, kept
    struct Case { const char* what; CString text; bool knowsMarker; int firstKey; };
    const Case cases[] = {
        {"a reader without the marker keeps the keys",   text, false, 1},
        {"a marked file keeps the keys",                 L"***CONVERTED***\n" + text, true, 1},
        {"an unmarked file moves every key to the left", text, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FilterConditions read = Parse(c.text, c.knowsMarker);
        // With firstKey 1 the shift is 0. With firstKey 0 it is -1, so keys 1, 6 and 0 are looked
        // up as 0, 5 and -1.
        const int shift = c.firstKey - 1;
        ASSERT_EQ(read.size(), 3u);
        const CFilterItem& list = *read.at(1 + shift);
        EXPECT_EQ(list.Values.size(), 2u);
        EXPECT_TRUE(list.HasListValue(L"IBM") && list.HasListValue(L"MSFT"));
        EXPECT_EQ(W(read.at(6 + shift)->Text), L"SECOND");
        EXPECT_EQ(W(read.at(0 + shift)->Text), L"NEG");
    }
}

TEST(FilterFile, LongFieldsAndLinesAreCutNeverOverrun)
{
    // Each part exceeds its limit: 400 characters of text, a date of 11, a time of 13 and a list
    // value of 600. They are cut and kept, so "20240105123" reads as "2024010512" and the
    // condition is not dropped.
    const CString longText(L'T', 400);
    const CString line = L"~1,2,1,0,0," + longText + L",20240105123,0930001234567\n" + CString(L'V', 600) + L"\n";
    const FilterConditions read = Parse(line, false);
    ASSERT_EQ(read.size(), 1u);
    const CFilterItem& item = *read.at(1);
    EXPECT_EQ(item.Text.GetLength(), CFilterItem::kMaxText);
    EXPECT_EQ(W(item.Date), L"2024010512");
    EXPECT_EQ(W(item.Time), L"0930001234");
    ASSERT_EQ(item.Values.size(), 1u);
    EXPECT_EQ(item.Values.begin()->GetLength(), CFilterItem::kMaxValue);

    // A condition line cut at the line length loses its end, not its place.
    const CString tooLong = L"~1,2,1,0,0,A, ," + CString(L'9', 700) + L"\nVALUE\n";
    // The part beyond the line limit must be thrown away and not taken for a further line: VALUE
    // still has to join condition 1, and no second condition may appear.
    const FilterConditions cut = Parse(tooLong, false);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut.at(1)->Time.GetLength(), CFilterItem::kMaxDateTime);
    EXPECT_TRUE(cut.at(1)->HasListValue(L"VALUE"));
}

TEST(FilterFile, WritesUtf16WithItsMarkAndReadsEachEncoding)
{
    filtertest::ScratchFolder folder;
    FilterConditions conditions;
    // The expected line starts "~2,1,6": key 2, a number, "greater or equal".
    conditions[2] = std::make_unique<CFilterItem>(Condition(K::KindNumber, K::OpGreaterEqual, 1000));
    ASSERT_TRUE(filterfile::WriteFilterFile(folder.Path("a.ftr"), conditions, true));
    // Compares the raw bytes, which include the byte order mark, the marker line and CR LF,
    // although Save itself ends its lines with a bare LF.
    EXPECT_EQ(folder.Bytes("a.ftr"), filtertest::Utf16("***CONVERTED***\r\n~2,1,6,0,1000, , , \r\n"));

    // Has no marker line, so it is read with the marker unknown and the key stays 2.
    const std::string body = "~2,2,1,0,0,IBM*, , \r\na value\r\n";
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"UTF-16LE with its mark",    filtertest::Utf16(body)},
        {"UTF-16LE without the mark", filtertest::Utf16(body, false)},
        {"UTF-8 with its mark",       "\xEF\xBB\xBF" + body},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Write("b.ftr", c.bytes);
        FilterConditions read;
        ASSERT_TRUE(filterfile::ReadFilterFile(folder.Path("b.ftr"), false, read));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(W(read.at(2)->Text), L"IBM*");
    }
    // A failed read must leave the caller's conditions as they were, so a missing file cannot
    // empty a filter in use.
    FilterConditions untouched;
    untouched[9] = std::make_unique<CFilterItem>();
    EXPECT_FALSE(filterfile::ReadFilterFile(folder.Path("missing.ftr"), false, untouched));
    EXPECT_EQ(untouched.count(9), 1u);
    // The folder does not exist; writing reports this by returning false and does not create it.
    EXPECT_FALSE(filterfile::WriteFilterFile(folder.Path("no/such/folder.ftr"), conditions, false));
}

} // namespace
