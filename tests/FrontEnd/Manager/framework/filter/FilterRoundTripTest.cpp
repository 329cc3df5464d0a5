// Filter files read back what was written: each case is written, read,
// written again and compared byte for byte, and mutated files must read
// without harm into conditions that then make the same round trip.
#include <chrono>

#include <gtest/gtest.h>

#include "../../../Mutator.h"
#include "FilterTestSupport.h"
#include "FrontEnd/Manager/framework/FilterFile.h"
#include "FrontEnd/Manager/framework/FilterItem.h"

namespace {

using filtertest::Condition;
using filtertest::ListOf;
using K = CFilterItem;

// The UTF-16LE bytes of a text with its mark, characters as they are (no
// line end conversion), as another program may have written them.
std::string RawUtf16(const std::wstring& text)
{
    // The low byte goes first, in the mark as in each character. The loop runs over the string's
    // full length, so a NUL is written like any other character.
    std::string out("\xFF\xFE", 2);
    for (wchar_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>((c >> 8) & 0xFF);
    }
    return out;
}

// Writes `conditions`, reads the file, writes what was read and returns
// whether both files are the same bytes; `first` gets the first file.
::testing::AssertionResult WritesBackTheSame(const filtertest::ScratchFolder& folder,
                                             const FilterConditions& conditions, bool marker,
                                             std::string* first = nullptr)
{
    // The same `marker` goes to all three calls. Written without the marker but read by a reader
    // that expects it, the keys would move down by one and the second file would differ.
    if (!filterfile::WriteFilterFile(folder.Path("a.ftr"), conditions, marker))
        return ::testing::AssertionFailure() << "the first write failed";
    FilterConditions read;
    if (!filterfile::ReadFilterFile(folder.Path("a.ftr"), marker, read))
        return ::testing::AssertionFailure() << "the file does not read";
    if (!filterfile::WriteFilterFile(folder.Path("b.ftr"), read, marker))
        return ::testing::AssertionFailure() << "the second write failed";
    // Files are compared, not conditions, so rounding in the first write does no harm: 1/3 becomes
    // ten digits once and must then stay the same. The first file remains in the folder as a.ftr
    // for the caller.
    const std::string a = folder.Bytes("a.ftr");
    // Filled before the comparison, so the caller has the bytes even when the files differ.
    if (first)
        *first = a;
    if (a != folder.Bytes("b.ftr"))
        return ::testing::AssertionFailure() << "the files differ after a load";
    return ::testing::AssertionSuccess();
}

TEST(FilterRoundTrip, EachSavableConditionReadsBackAsWritten)
{
    const filtertest::ScratchFolder folder;
    struct Case { const char* what; CFilterItem item; bool marker; };
    const Case cases[] = {
        {"a text pattern",                      Condition(K::KindText, 1, 0, L"IBM*"), true},
        {"a pattern beyond ASCII",              Condition(K::KindText, 1, 0, L"\u017Eelezo\u4E2D"), true},
        {"a number with ten digits",            Condition(K::KindNumber, K::OpLess, 1.0 / 3), false},
        {"a negative number",                   Condition(K::KindNumber, K::OpGreaterEqual, -1e-7), true},
        {"date and time",                       Condition(K::KindDateTime, 6, 0, L"", L"20240105", L"093000"), true},
        {"commas in the text",                  Condition(K::KindText, 1, 0, L"A,B,C*"), true},
        {"yes/no",                              [] { auto c = Condition(K::KindYesNo); c.Flag = 1; return c; }(), false},
        {"a list with commas and a NUL",        ListOf({L"A,1", L"B", CString(L"C\0D", 3)}), true},
        {"the longest fields",                  Condition(K::KindText, 1, 0, CString(L'T', K::kMaxText), CString(L'1', K::kMaxDateTime)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item.CanBeSaved());
        FilterConditions conditions;
        // The tested condition shares the file with a plain number condition, so a value or field
        // that ended up with the wrong key would show.
        conditions[4] = std::make_unique<CFilterItem>(c.item);
        conditions[0] = std::make_unique<CFilterItem>(Condition(K::KindNumber, K::OpEqual, 7));
        EXPECT_TRUE(WritesBackTheSame(folder, conditions, c.marker));

        FilterConditions read;
        ASSERT_TRUE(filterfile::ReadFilterFile(folder.Path("a.ftr"), c.marker, read));
        ASSERT_EQ(read.size(), 2u);
        const CFilterItem& back = *read.at(4);
        // Built with explicit lengths, because a conversion that stops at a NUL could hide a text
        // that came back cut.
        EXPECT_EQ(std::wstring(back.Text.GetString(), back.Text.GetLength()), std::wstring(c.item.Text.GetString(), c.item.Text.GetLength()));
        EXPECT_EQ(back.Values, c.item.Values) << "every list value, a NUL inside one included";
    }
}

// A NUL in a text, date or time would end the field where the line is
// written, so the condition came back cut: the editors' check refuses it,
// and a file line that holds one gives no condition.
TEST(FilterRoundTrip, ANulInATextDateOrTimeIsRefused)
{
    // The length is given because the constructor would otherwise stop at the NUL and leave just
    // "A".
    const CString nul(L"A\0B", 3);
    struct Case { const char* what; CString CFilterItem::*field; int kind; };
    const Case cases[] = {
        {"in the pattern", &CFilterItem::Text, K::KindText},
        {"in the date",    &CFilterItem::Date, K::KindDate},
        {"in the time",    &CFilterItem::Time, K::KindTime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFilterItem item = Condition(c.kind);
        item.*c.field = nul;
        EXPECT_FALSE(item.CanBeSaved());
        // The same item passes once the NUL is gone, which shows that nothing else in it caused
        // the refusal.
        item.*c.field = L"AB";
        EXPECT_TRUE(item.CanBeSaved());
    }
    const filtertest::ScratchFolder folder;
    // The 42 counts all characters, the NUL included, and has to change with the text. Condition 1
    // is dropped along with its value line "V"; condition 2 after it must still be read.
    folder.Write("nul.ftr", RawUtf16(std::wstring(L"~1,2,1,0,0,A\0B, , \r\nV\r\n~2,2,1,0,0,OK, , \r\n", 42)));
    FilterConditions read;
    ASSERT_TRUE(filterfile::ReadFilterFile(folder.Path("nul.ftr"), false, read));
    EXPECT_EQ(read.count(1), 0u);
    ASSERT_EQ(read.count(2), 1u);
    EXPECT_TRUE(WritesBackTheSame(folder, read, false));
}

TEST(FilterRoundTrip, MutatedFilesReadSafelyAndThenWriteBackTheSame)
{
    const filtertest::ScratchFolder folder;
    std::vector<std::wstring> seeds;
    // One seed text with the marker line and one without, each with a list, a number, a date with
    // time and a pattern beyond ASCII.
    for (bool marker : {false, true}) {
        FilterConditions conditions;
        conditions[0] = std::make_unique<CFilterItem>(ListOf({L"IBM", L"MSFT", L"A,B"}));
        conditions[3] = std::make_unique<CFilterItem>(Condition(K::KindNumber, K::OpGreater, 25.5));
        conditions[7] = std::make_unique<CFilterItem>(Condition(K::KindDateTime, 5, 0, L"", L"20240105", L"093000"));
        conditions[9] = std::make_unique<CFilterItem>(Condition(K::KindText, 1, 0, L"\u017E*"));
        seeds.emplace_back(filterfile::FormatFilterText(conditions, marker).GetString());
    }
    // The fragments are pieces of the file format and awkward numbers, which bring a mutated text
    // to the field, key and list rules more often than random characters would.
    auto mutate = qeltest::TextFileMutator(0x5EED4601u, {L"~", L"***CONVERTED***\n", L",", L"~1,3,1,0,0, , , \n", L"nan",
                                                L"1e308", L"-2147483648", L"\n\n", L" ,"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    // Makes at least 300 runs however slow the machine is, then goes on until three seconds have
    // passed or 3000 runs are done.
    for (; runs < 3000 && (runs < 300 || std::chrono::steady_clock::now() < deadline); ++runs) {
        // Drawn apart from the seed, so marked texts also meet a reader that does not know the
        // marker, and unmarked ones a reader that shifts the keys.
        const bool marker = mutate.Below(2) == 1;
        const std::wstring text = mutate.Mutate(seeds[static_cast<std::size_t>(runs) % seeds.size()]);
        folder.Write("in.ftr", RawUtf16(text));
        FilterConditions read;
        // Damaged content is no read failure: bad lines are dropped and the call still succeeds,
        // possibly with no conditions.
        ASSERT_TRUE(filterfile::ReadFilterFile(folder.Path("in.ftr"), marker, read));
        std::string first;
        // What was lost from the mutated text does not count here. The conditions that did get
        // read must write, read and write again to the same bytes.
        ASSERT_TRUE(WritesBackTheSame(folder, read, marker, &first)) << "run " << runs;
    }
    EXPECT_GE(runs, 300);
}

} // namespace
