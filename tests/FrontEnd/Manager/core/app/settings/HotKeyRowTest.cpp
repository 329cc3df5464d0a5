// The hot key row's text form and the hot key file: each row read back as
// written, what the file cannot hold refused, and mutated files read without
// harm into rows that make the same round trip.
#include "../../../../CommaLocale.h"
#include "../../../../Mutator.h"
#include "FrontEnd/Manager/core/app/text/KeyNames.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "Platform/Core/Paths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

// The length is passed on, so a text with a NUL inside is compared whole and not only up to the
// NUL.
std::wstring W(const CString& s) { return std::wstring(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// googletest builds a new fixture for each test, so each starts with the folder present and takes
// it away at the end. The process id in the name keeps two test programs running at once out of
// each other's files; tests of one process run in turn and can reuse the name.
class HotKeyFile : public ::testing::Test {
protected:
    HotKeyFile()
        : m_folder(std::filesystem::temp_directory_path() / ("qel-hotkeys-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(m_folder);
    }
    ~HotKeyFile() override
    {
        // The overload with an error code reports a failed removal there instead of throwing, and
        // an exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_folder, ignored);
    }
    CString Path(const char* name) const { return CString((m_folder / name).string().c_str()); }
    std::string Bytes(const char* name) const
    {
        // A file that does not open gives an empty string. Two missing files would therefore
        // compare equal, which is why WritesBackTheSame checks both writes before it compares
        // bytes.
        std::ifstream in(m_folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // UTF-16LE with its mark, characters as they are.
    void WriteRaw(const char* name, const std::wstring& text) const
    {
        std::string bytes("\xFF\xFE", 2);
        // The low byte goes first: U+017D becomes 7D 01. Bits above the lower 16 are dropped, so
        // the text must stay within one UTF-16 unit a character. A "\n" is written alone, without
        // the CR that WriteHotKeyFile puts before it.
        for (wchar_t c : text) {
            bytes += static_cast<char>(c & 0xFF);
            bytes += static_cast<char>((c >> 8) & 0xFF);
        }
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    // Writes `rows`, reads them back, writes again: the two files' bytes
    // must agree.
    ::testing::AssertionResult WritesBackTheSame(const HotKeyRows& rows, HotKeyRows* back = nullptr)
    {
        // Both writes get the same mark line, so a difference in the bytes can come from the rows
        // alone. Bytes are compared rather than fields, so a value that changes its form on
        // reading fails here: a Repeat of 0 is written as 22=0, read as 1 and written again as
        // 22=1.
        if (!WriteHotKeyFile(Path("a.dat"), rows, {L"*Converted"}))
            return ::testing::AssertionFailure() << "the first write failed";
        HotKeyRows read;
        if (!ReadHotKeyFile(Path("a.dat"), read))
            return ::testing::AssertionFailure() << "the file does not read";
        if (!WriteHotKeyFile(Path("b.dat"), read, {L"*Converted"}))
            return ::testing::AssertionFailure() << "the second write failed";
        if (Bytes("a.dat") != Bytes("b.dat"))
            return ::testing::AssertionFailure() << "the files differ after a load";
        // The rows are moved out last, once the second write no longer needs them.
        if (back)
            *back = std::move(read);
        return ::testing::AssertionSuccess();
    }

private:
    std::filesystem::path m_folder;
};

// A row whose values differ from a fresh row's, so that a field lost on the way changes the text.
// The symbol starts with U+017D, which does not fit one byte, the quantity is the code for "Half
// Pos", and one offset is negative.
CHotKeyRow FullRow()
{
    CHotKeyRow row;
    row.Algo = true;
    row.Id = 11042;
    row.Key = 0x72;
    row.Modifiers = 3;
    row.Qty = -4;
    row.Kind = 4;
    row.Action = 2;
    row.Mode = 1;
    row.Reserved16 = 77;
    row.PriceType = 3;
    row.DisplayQty = 100;
    row.Repeat = 2;
    row.PriceOffset = 0.05;
    row.StopOffset = -0.1;
    row.PriceInc = 0.01;
    row.Symbol = L"\u017DABA";
    row.PriceBase = L"(Bid)";
    row.StopBase = L"(Last)";
    row.Dest = L"ARCA";
    row.Account = L"DEMO-A1";
    row.Tif = L"DAY";
    row.Currency = L"USD";
    row.Pref = L"VWAP=1";
    row.Name = L"Sell the bid";
    return row;
}

TEST(HotKeyRow, WritesEveryNumberAndTheTextsItHas)
{
    CHotKeyRow fresh;
    fresh.Id = 11000;
    // The whole line is compared, so the order of the tags counts too. Tag 24 comes first, offsets
    // have four decimals, and an empty text gets no tag at all.
    EXPECT_EQ(W(fresh.ToText()),
              L"24=1~25=0~1=11000~2=0~3=0~4=0~5=0~13=0~14=0~9=0~8=0.0000~19=0.0000~16=0~17=-2~20=0.0000~22=0~");

    CHotKeyRow row;
    row.PriceOffset = 0.00015; // a hair below the half
    row.Symbol = L"  IBM ";
    // The double nearest 0.00015 lies just under it, and formatting that value straight to four
    // places would give 0.0001. The row has to round as the decimal number reads, to 0.0002.
    EXPECT_NE(W(row.ToText()).find(L"8=0.0002~"), std::wstring::npos);
    EXPECT_EQ(W(row.Symbol), L"IBM") << "the row keeps the trimmed symbol";
    EXPECT_NE(W(row.ToText()).find(L"~6=IBM~"), std::wstring::npos);
}

using qeltest::CommaLocale;

TEST(HotKeyRow, NumbersKeepTheirPointUnderADecimalCommaLocale)
{
    // With a German locale the C library writes 0.5 as "0,5000" and stops reading "0.5000" at the
    // point, which leaves 0. Files must move between machines, so both directions are tried. Where
    // the locale is not installed the case would prove nothing and is skipped.
    CommaLocale locale;
    if (!locale.Ok())
        GTEST_SKIP() << "no de_DE.UTF-8 locale";
    CHotKeyRow row;
    row.PriceOffset = 0.5;
    row.PriceInc = 0.25;
    const std::wstring text = W(row.ToText());
    EXPECT_NE(text.find(L"~8=0.5000~"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"~20=0.2500~"), std::wstring::npos) << text;
    CHotKeyRow back;
    EXPECT_TRUE(back.FromText(L"24=1~8=0.5000~19=-1.2500~"));
    EXPECT_DOUBLE_EQ(back.PriceOffset, 0.5);
    EXPECT_DOUBLE_EQ(back.StopOffset, -1.25);
}

TEST(HotKeyRow, PriceTypesAndQuantityCodesHaveTheirTexts)
{
    const struct { int code; const wchar_t* text; } types[] = {
        {0, L""}, {1, L"STP"}, {2, L"S-STP"}, {3, L"STP LMT"}, {4, L"S-STP LMT"}, {5, L"T-STP"},
        {6, L"Primary"}, {7, L"Market"}, {8, L"Mid Market"}, {9, L"Best"}, {10, L"CLO"}, {11, L""}, {-1, L""},
    };
    // Codes 1 to 10 go to their text and back. Codes 11 and -1 have an empty text, and an empty
    // text reads as 0, so anything outside the range ends up as "no type".
    for (const auto& t : types) {
        SCOPED_TRACE(t.code);
        EXPECT_EQ(W(GetHotkeyPriceTypeText(t.code)), t.text);
        EXPECT_EQ(GetHotkeyPriceTypeCode(t.text), t.code < 1 || t.code > 10 ? 0 : t.code);
    }
    EXPECT_EQ(GetHotkeyPriceTypeCode(L"stp"), 0) << "exact comparison";

    const struct { int qty; const wchar_t* text; const wchar_t* display; } quantities[] = {
        {100, L"100", L"100"}, {0, L"", L"0"}, {-1, L"Open Pos", L"Order Qty"}, {-2, L"Default", L"Default"},
        {-3, L"Current", L"Current"}, {-4, L"Half Pos", L"0"}, {-10, L"3/4 Pos", L"0"}, {-11, L"", L"0"},
    };
    // The two texts agree for plain numbers but not for every code: -1 is "Open Pos" as a quantity
    // and "Order Qty" as a display quantity, and 0 is empty in one and "0" in the other.
    for (const auto& q : quantities) {
        SCOPED_TRACE(q.qty);
        EXPECT_EQ(W(GetHotkeyQtyText(q.qty)), q.text);
        EXPECT_EQ(W(GetHotkeyDisplayQtyText(q.qty)), q.display);
    }
}

TEST(HotKeyRow, ListsSortOrderRowsFirstThenKindsThenActionTextsOrKeys)
{
    const auto row = [](int kind, int action, int modifiers, int key) {
        CHotKeyRow r;
        r.Kind = kind;
        r.Action = action;
        r.Modifiers = static_cast<std::uint16_t>(modifiers);
        r.Key = static_cast<std::uint16_t>(key);
        return r;
    };
    // Kind 4 marks an order row and sorts ahead of kind 1 despite the larger number. Among order
    // rows the modifiers decide before the key, so key 200 without modifiers precedes key 1 with
    // modifiers 2. Their action plays no part: the last pair differs in it and still compares
    // equal.
    const struct { const char* what; CHotKeyRow a, b; int sign; } cases[] = {
        {"an order row before kind 1", row(4, 1, 0, 0), row(1, 1, 0, 0), -1},
        {"kind 3 before kind 5", row(3, 9, 0, 0), row(5, 1, 0, 0), -1},
        {"special rows by action text", row(3, 22, 0, 0), row(3, 9, 0, 0), -1}, // "Cxl All" < "Cxl Last"
        {"special rows ignore keys", row(3, 9, 4, 1), row(3, 9, 0, 9), 0},
        {"order rows by modifiers first", row(4, 1, 0, 200), row(4, 1, 2, 1), -1},
        {"then by key", row(4, 2, 2, 113), row(4, 1, 2, 112), 1},
        {"equal keys", row(4, 2, 2, 112), row(4, 1, 2, 112), 0},
    };
    const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sign(CompareHotkeyRows(&c.a, &c.b)), c.sign);
        // Swapping the arguments must flip the sign. A sort given a comparison that contradicts
        // itself can leave the list in any order.
        EXPECT_EQ(sign(CompareHotkeyRows(&c.b, &c.a)), -c.sign);
    }
    EXPECT_EQ(CompareHotkeyRows(nullptr, &cases[0].a), 0);
}

TEST(HotKeyRow, ReadsFieldsUpToTheFirstMalformedOne)
{
    struct Case { const char* what; const wchar_t* line; bool clean; const wchar_t* symbol; int repeat; int id; };
    // Fields read before a malformed one stay: id 11001 is kept while the 6=IBM after the bad tag
    // is not reached. A line without tag 24 counts as older and gets the symbol "Current". A
    // Repeat that is missing or below 1 becomes 1, and 76536 - 65536 = 11000 is the id left in 16
    // bits.
    const Case cases[] = {
        {"written here, no symbol",      L"24=1~1=11000~13=4~", true, L"", 1, 11000},
        {"an older row fires on Current", L"1=11000~13=4~", true, L"Current", 1, 11000},
        {"repeat 0 reads as 1",          L"24=1~22=0~", true, L"", 1, 0},
        {"repeat -5 reads as 1",         L"24=1~22=-5~", true, L"", 1, 0},
        {"repeat 3 stays",               L"24=1~22=3~", true, L"", 3, 0},
        {"a seven-digit tag ends it",    L"24=1~1=11001~1234567=x~6=IBM~", false, L"", 1, 11001},
        {"a value without its '~'",      L"24=1~1=11002~6=IBM", false, L"", 1, 11002},
        {"an unknown tag is skipped",    L"24=1~99=x~6= MSFT ~", true, L"MSFT", 1, 0},
        {"ids keep their 16 bits",       L"24=1~1=76536~", true, L"", 1, 11000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHotKeyRow row;
        EXPECT_EQ(row.FromText(c.line), c.clean);
        EXPECT_EQ(W(row.Symbol), c.symbol);
        EXPECT_EQ(row.Repeat, c.repeat);
        EXPECT_EQ(row.Id, c.id);
    }
}

TEST_F(HotKeyFile, EachSavableRowReadsBackAsWritten)
{
    struct Case { const char* what; CHotKeyRow row; };
    // The cases set Repeat to at least 1, because a 0 would come back as 1 and the second file
    // would differ from the first. The two texts of 400 characters fit in one line together; two
    // of 600 would not.
    const Case cases[] = {
        {"every field set",   FullRow()},
        {"a row as the editor makes it", [] { CHotKeyRow r; r.Repeat = 1; r.Kind = 4; r.Action = 1; return r; }()},
        {"a special row",     [] { CHotKeyRow r; r.Kind = 3; r.Action = 35; r.Id = 12999; r.Key = 0x7B; r.Repeat = 1; return r; }()},
        {"0.00015 as 0.0002", [] { CHotKeyRow r; r.PriceOffset = 0.00015; r.StopOffset = 1e9; r.Repeat = 3; return r; }()},
        {"long texts",        [] { CHotKeyRow r; r.Pref = CString(L'p', 400); r.Name = CString(L'n', 400); r.Repeat = 1; return r; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.row.CanBeSaved());
        HotKeyRows rows;
        rows.push_back(std::make_unique<CHotKeyRow>(c.row));
        // A second, known row follows, so a first row that ran on into the next line would change
        // the count or the bytes.
        rows.push_back(std::make_unique<CHotKeyRow>(FullRow()));
        HotKeyRows back;
        ASSERT_TRUE(WritesBackTheSame(rows, &back));
        ASSERT_EQ(back.size(), 2u);
        // ToText trims the symbol inside the row it is called on, so the constant case is copied
        // first.
        EXPECT_EQ(W(back[0]->ToText()), W(CHotKeyRow(c.row).ToText()));
    }
    const std::string bytes = Bytes("a.dat");
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    // The length is given because the pattern holds NULs and would otherwise end after the '~'.
    // The bytes are those of the last case, whose file is still there.
    EXPECT_NE(bytes.find(std::string("~\0\r\0\n\0", 6)), std::string::npos) << "lines end with CR LF";
}

// No text of a row may hold what ends a field or a line, and the whole row
// must fit a line: such a row would come back cut or as another row, so the
// writer leaves it out (and says so). The reader leaves out only a line
// longer than a line may be; every other row is used as read.
TEST_F(HotKeyFile, WhatALineCannotHoldIsRefusedNotCut)
{
    struct Case { const char* what; CHotKeyRow row; };
    // The CString with the NUL needs its length of 3, or it would hold only "A". An offset of
    // 1e308 takes 309 digits, a point and 4 decimals, 314 characters; three of them make 942, and
    // the name with the other fields pushes the line past 1,023.
    const Case cases[] = {
        {"a '~' in the name",     [] { CHotKeyRow r = FullRow(); r.Name = L"A~B"; return r; }()},
        {"a NUL in the symbol",   [] { CHotKeyRow r = FullRow(); r.Symbol = CString(L"A\0B", 3); return r; }()},
        {"a line end in the tif", [] { CHotKeyRow r = FullRow(); r.Tif = L"DAY\r\nX"; return r; }()},
        {"a text over 1,024",     [] { CHotKeyRow r; r.Pref = CString(L'p', 1025); return r; }()},
        {"a row over 1,023",      [] { CHotKeyRow r; r.Pref = CString(L'p', 600); r.Name = CString(L'n', 600); return r; }()},
        {"a huge offset",         [] { CHotKeyRow r; r.PriceOffset = r.StopOffset = r.PriceInc = 1e308; r.Name = CString(L'n', 60); return r; }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(c.row.CanBeSaved());
        HotKeyRows rows;
        rows.push_back(std::make_unique<CHotKeyRow>(c.row));
        rows.push_back(std::make_unique<CHotKeyRow>(FullRow()));
        std::vector<CString> told;
        // Leaving a row out is not a failed write: the call returns true, the other rows are
        // written, and the callback gets one line for the row left out.
        ASSERT_TRUE(WriteHotKeyFile(Path("a.dat"), rows, {}, [&](const CString& line) { told.push_back(line); }));
        EXPECT_EQ(told.size(), 1u);
        HotKeyRows read;
        ASSERT_TRUE(ReadHotKeyFile(Path("a.dat"), read));
        ASSERT_EQ(read.size(), 1u) << "only the row the file can hold";
        EXPECT_EQ(W(read[0]->Name), L"Sell the bid");
    }
    // A line too long is left out; three offsets that would be written wider
    // than a line are read, and refused when written.
    const std::wstring huge(308, L'9'); // written wider: ".0000" each
    // The line with the three offsets is 1,004 characters long and can be read. Written back, each
    // offset gains at least ".0000" and the remaining number fields are added, which takes it over
    // the limit. The blank line, the indented mark and the indentation before the last row are
    // passed over without a report, so only the line with 1,100 x's is told.
    WriteRaw("in.dat", L"\n  *Converted\n24=1~6=" + std::wstring(1100, L'x') + L"~\n24=1~8=" + huge + L"~19=" + huge +
                           L"~20=" + huge + L"~21=" + std::wstring(60, L'n') + L"~\n   24=1~1=11000~6=IBM~\n");
    std::vector<CString> told;
    HotKeyRows read;
    ASSERT_TRUE(ReadHotKeyFile(Path("in.dat"), read, [&](const CString& line) { told.push_back(line); }));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(W(read[1]->Symbol), L"IBM");
    EXPECT_EQ(told.size(), 1u);
    EXPECT_FALSE(read[0]->CanBeSaved());
    EXPECT_FALSE(ReadHotKeyFile(Path("missing.dat"), read));
}

TEST_F(HotKeyFile, MutatedFilesReadSafelyAndThenWriteBackTheSame)
{
    HotKeyRows seedRows;
    seedRows.push_back(std::make_unique<CHotKeyRow>(FullRow()));
    CHotKeyRow special;
    special.Kind = 3;
    special.Action = 9;
    special.Id = 11500;
    seedRows.push_back(std::make_unique<CHotKeyRow>(special));
    std::wstring seed = L"*Converted\n*CxlLast\n";
    for (const auto& row : seedRows)
        seed += W(row->ToText()) + L"\n";
    seed += L"1=11001~13=4~5=100~\n"; // an older row

    // The pieces put in are ones the reader treats specially: a field's end, an overlong tag, a
    // number of 301 digits, one that is no number, and a tiny negative offset that rounds to zero.
    auto mutate = qeltest::TextFileMutator(0x5EED4602u, {L"~", L"=", L"24=0~", L"1234567=", L"8=1e300~", L"6= ~", L"*",
                                                L"\n", L"22=-1~", L"2=99999~", L"8=nan~", L"19=-0.00001~"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int runs = 0;
    // At least 300 runs are made however slow the machine is; after that the loop stops at 3,000
    // runs or three seconds, whichever comes first.
    for (; runs < 3000 && (runs < 300 || std::chrono::steady_clock::now() < deadline); ++runs) {
        WriteRaw("in.dat", mutate.Mutate(seed));
        HotKeyRows read;
        ASSERT_TRUE(ReadHotKeyFile(Path("in.dat"), read));
        // A mutated row may be one that cannot be saved. It is then missing from the first file
        // already, so both files still hold the same rows.
        ASSERT_TRUE(WritesBackTheSame(read)) << "run " << runs;
    }
    EXPECT_GE(runs, 300);
}

} // namespace
