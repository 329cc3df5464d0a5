/*
 * Checks how numbers, prices, sizes, dates and lists are written as text, and that the matching
 * readers accept what was written. Number tests run under two separator conventions, point and
 * comma decimals; their expected texts are kept in one form and translated just before comparison.
 * The separators are set through a scoped object, so each check must happen while that object
 * lives. Later tests cover price expressions, date and time texts, list splitting and the test for
 * listed symbols.
 */
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"

#include "ControlsTestSupport.h"

#include <climits>
#include <cmath>
#include <functional>

namespace {

// The two conventions every shown number is checked under: the expected
// texts are written with "." and ","; under the second they swap.
struct Convention {
    const wchar_t* decimal;
    const wchar_t* thousands;
};
constexpr Convention kConventions[] = {{L".", L","}, {L",", L"."}};

// Translates in a single pass, one character at a time. Two whole-text replacements would collide
// when the signs swap: "1,234.5" would first become "1.234.5" and then "1,234,5" instead of
// "1.234,5".
std::wstring Localized(const std::wstring& us, const Convention& c)
{
    std::wstring out;
    for (wchar_t ch : us) {
        if (ch == L'.')
            out += c.decimal;
        else if (ch == L',')
            out += c.thousands;
        else
            out += ch;
    }
    return out;
}

struct FormatCase {
    const char* what;
    // Held as a function and not as a finished text, because the formatting has to run after the
    // test has set the separators.
    std::function<CString()> format;
    const wchar_t* want; // with "." decimal and "," thousands
};

// The table is built once and shared by both conventions; only the calls inside it are repeated.
const std::vector<FormatCase>& FormatCases()
{
    // DoubleToString keeps ten significant digits, so 1234567890.7 shows as 1,234,567,891. A round
    // lot is 100 shares: 250 shares are 2 lots, or 200 shares in lots, and the star marks a size
    // left in shares. INT_MIN is there because its magnitude, 2147483648, does not fit in an int,
    // so plain negation would overflow. 4294967295 would show as -1 if the volume were taken as
    // signed. The amount -0.4 rounds to zero but keeps its parentheses.
    static const std::vector<FormatCase> cases = {
        {"double, no grouping", [] { return DoubleToString(0.125, false); }, L"0.125"},
        {"double grouped", [] { return DoubleToString(1234567.891, true); }, L"1,234,567.891"},
        {"negative double grouped: sign kept", [] { return DoubleToString(-1234.5, true); }, L"-1,234.5"},
        {"three digits and a sign: no separator", [] { return DoubleToString(-123, true); }, L"-123"},
        {"exponent never grouped", [] { return DoubleToString(1.5e20, true); }, L"1.5e+20"},
        {"negative exponent", [] { return DoubleToString(-1.5e-5, true); }, L"-1.5e-05"},
        {"ten digits", [] { return DoubleToString(1234567890.7, true); }, L"1,234,567,891"},
        {"quote, trimmed to precision", [] { return QuoteToString(1.5, false, 2, 0, false, true); }, L"1.50"},
        {"quote, digits beyond precision kept", [] { return QuoteToString(1.23456, false, 2, 0, false, true); },
            L"1.23456"},
        {"quote, fixed precision", [] { return QuoteToString(1.5, false, 4, 0, false, false); }, L"1.5000"},
        {"quote, negative", [] { return QuoteToString(-0.126, false, 2, 0, false, false); }, L"-0.13"},
        {"size in shares marked with a star", [] { return ConvertSize(250, true, false); }, L"250*"},
        {"size rounded to lots", [] { return ConvertSize(250, true, true); }, L"2"},
        {"size as round-lot shares", [] { return ConvertSize(250, false, true); }, L"200"},
        {"size of whole lots", [] { return ConvertSize(300, true, false); }, L"3"},
        {"size as shares", [] { return ConvertSize(250, false, false); }, L"250"},
        {"size with s", [] { return ConvertSizeWithS(500); }, L"5s"},
        {"size with s, odd lot", [] { return ConvertSizeWithS(250); }, L"250"},
        {"integer negative", [] { return FormatInteger(-42); }, L"(42)"},
        {"integer lowest", [] { return FormatInteger(INT_MIN); }, L"(2147483648)"},
        {"qty in parentheses", [] { return FormatQty(-1234, true, true); }, L"(1,234)"},
        {"qty -123 grouped", [] { return FormatQty(-123, true, false); }, L"-123"},
        {"qty ungrouped", [] { return FormatQty(1000, false, false); }, L"1000"},
        {"qty lowest in parentheses", [] { return FormatQty(INT_MIN, true, true); }, L"(2,147,483,648)"},
        {"volume below threshold", [] { return FormatVolume(999999, true, 1000000); }, L"999,999"},
        {"volume in thousands", [] { return FormatVolume(1500000, true, 1000000); }, L"1,500k"},
        {"volume always grouped", [] { return FormatVolume(4294967295u, false, 0); }, L"4,294,967,295"},
        {"currency with cents", [] { return FormatCurrency(1234.5, false, true); }, L"1,234.50"},
        {"negative currency", [] { return FormatCurrency(-1234.5, true, true); }, L"($1,234.50)"},
        {"small negative rounds to ($0)", [] { return FormatCurrency(-0.4, true, false); }, L"($0)"},
        {"currency millions", [] { return FormatCurrency(1234567, true, false); }, L"$1,234,567"},
    };
    return cases;
}

} // namespace

TEST(GuiFormat, FormatsUnderBothSeparatorConventions)
{
    for (const Convention& convention : kConventions) {
        // Lives for one pass of the loop, so every case is formatted under this convention before
        // the next one is set.
        ScopedSeparators separators(convention.decimal, convention.thousands);
        for (const FormatCase& c : FormatCases()) {
            SCOPED_TRACE(testing::Message() << c.what << " with decimal " << W(convention.decimal));
            EXPECT_EQ(W(c.format()), Localized(c.want, convention));
        }
    }
}

TEST(GuiFormat, LongSeparatorsAndNoGrouping)
{
    {
        // The narrow no-break space is one wide character but three bytes in UTF-8, so code that
        // takes a separator to be a single byte would cut it. It must also appear twice in a
        // seven-digit number.
        ScopedSeparators separators(L".", L"\u202f");
        EXPECT_EQ(W(FormatQty(-1234567, true, false)), L"-1\u202f234\u202f567");
    }
    {
        // An empty thousands separator means no grouping, while the decimals, the dollar sign and
        // the parentheses stay.
        ScopedSeparators separators(L".", L"");
        EXPECT_EQ(W(FormatCurrency(-1234567.5, true, true)), L"($1234567.50)");
    }
}

// StringToDouble has two failure results: 0 when the text does not begin with a number, and -1
// when a fraction is malformed. Both are also ordinary values, so a caller cannot tell a failure
// from the result alone.
TEST(GuiFormat, ReadsTypedNumbersAndFractions)
{
    struct Case {
        const char* what;
        const wchar_t* text; // with "." decimal
        double want;
    };
    // A whole part and a fraction are added: "  2 3/4 " gives 2 + 0.75 = 2.75. A blank is allowed
    // only between the whole part and a fraction, so "12 5" and "1/2 3" are malformed.
    const Case cases[] = {
        {"empty", L"", 0},
        {"a letter first", L"abc", 0},
        {"decimal", L"12.5", 12.5},
        {"trailing characters ignored", L"1.5abc", 1.5},
        {"fraction", L"3/8", 0.375},
        {"whole and fraction, blanks around", L"  2 3/4 ", 2.75},
        {"slash first", L"/4", -1},
        {"slash last", L"3/", -1},
        {"blank without slash", L"12 5", -1},
        {"zero denominator", L"3/0", -1},
        {"zero denominator after a whole part", L"1 1/0", -1},
        {"blank after the slash", L"1/2 3", -1},
    };
    for (const Convention& convention : kConventions) {
        ScopedSeparators separators(convention.decimal, convention.thousands);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " with decimal " << W(convention.decimal));
            const double got = StringToDouble(Localized(c.text, convention).c_str());
            // Checked apart from the value so that a division by a zero denominator shows up as
            // what it is, an infinity or a NaN.
            EXPECT_TRUE(std::isfinite(got));
            EXPECT_DOUBLE_EQ(got, c.want);
        }
    }
    // With a comma decimal the reading stops at the point, and the rest is ignored like any other
    // trailing characters: "1.5" gives 1.
    ScopedSeparators comma(L",", L".");
    EXPECT_DOUBLE_EQ(StringToDouble(L"1.5"), 1) << "a point is no decimal separator here";
}

TEST(GuiFormat, ShownNumbersReadBack)
{
    for (const Convention& convention : kConventions) {
        ScopedSeparators separators(convention.decimal, convention.thousands);
        // Each value has at most ten significant digits, the number DoubleToString keeps; a longer
        // one would not read back equal. 1e-05 takes the path through the exponent form.
        for (double value : {0.125, -7.75, 1234.5678, 1e-05, 98765.4321}) {
            SCOPED_TRACE(value);
            EXPECT_DOUBLE_EQ(StringToDouble(DoubleToString(value, false)), value);
            // With a fixed precision of 4 the value comes back rounded: 98765.4321 is unchanged,
            // while 1e-05 is written as zero and reads back as 0.
            EXPECT_DOUBLE_EQ(StringToDouble(QuoteToString(value, false, 4, 0, false, false)),
                std::round(value * 1e4) / 1e4);
        }
    }
}

TEST(GuiFormat, ChecksPricesAsTyped)
{
    struct Case {
        const wchar_t* text;
        // Lets a price of zero through; negative prices are refused either way.
        bool allowZero;
        bool valid;
    };
    // Stricter than StringToDouble: the whole text must be a number, so "1.5abc" is refused
    // although it reads as 1.5. "3/0" is refused even where zero is allowed, and 1e999 because it
    // exceeds the range of a double. An expression is a name in parentheses, optionally followed
    // by + or - and an unsigned number; the sign belongs to the operator, so "(Bid) + -2" is
    // refused.
    const Case cases[] = {
        {L" MKT ", false, true},
        {L"MKT CLO", false, true},
        {L"mkt", false, false},
        {L"10.25", false, true},
        {L"0", false, false},
        {L"0", true, true},
        {L"-1", true, false},
        {L"1 1/2", false, true},
        {L"3/0", true, false},
        {L"1.5abc", false, false},
        {L"abc", true, false},
        {L"1e999", false, false},
        {L"(Bid)", false, true},
        {L"(Bid) + .01", false, true},
        {L"(Ask) - 1.5", false, true},
        {L"(Bid) + 1e-05", false, true},
        {L"(", false, false},
        {L"()", false, false},
        {L"(Bid", false, false},
        {L"(Bid) +", false, false},
        {L"(Bid) * 2", false, false},
        {L"(Bid) + 1.5abc", false, false},
        {L"(Bid) + -2", false, false},
        {L"(Bid)x", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << W(c.text) << (c.allowZero ? " allowing zero" : ""));
        EXPECT_EQ(IsValidPrice(c.text, c.allowZero), c.valid);
    }
    // Validity follows the current decimal separator, in plain prices and in increments, where the
    // separator may also come first.
    ScopedSeparators comma(L",", L".");
    EXPECT_TRUE(IsValidPrice(L"10,25", false));
    EXPECT_FALSE(IsValidPrice(L"10.25", false)) << "not wholly a number with a comma decimal";
    EXPECT_TRUE(IsValidPrice(L"(Bid) + ,05", false));
}

TEST(GuiFormat, PriceExpressionsReadBackWhatIsWritten)
{
    // Both signs are covered, and sizes small enough to be written with an exponent, whose own
    // minus sign must not be taken for the operator.
    const double increments[] = {0.05, -0.05, 1.5, -2.5, 100, 1e-05, -1e-05, 0.0001, 12.375};
    for (const Convention& convention : kConventions) {
        ScopedSeparators separators(convention.decimal, convention.thousands);
        for (double increment : increments) {
            SCOPED_TRACE(testing::Message() << increment << " with decimal " << W(convention.decimal));
            const CString text = PriceAndIncToStr(L"(Bid)", increment);
            CString base;
            // Starts at a value that no case uses, so an increment that ParsePriceStr left unset
            // cannot pass.
            double read = 99;
            ParsePriceStr(text, base, read);
            EXPECT_EQ(W(base), L"(Bid)");
            EXPECT_DOUBLE_EQ(read, increment);
            EXPECT_TRUE(IsValidPrice(text, false)) << W(text);
        }
    }
    // The increment's sign becomes the operator and a leading zero is dropped, so 0.05 shows as
    // ".05". A zero increment adds nothing to the base.
    EXPECT_EQ(W(PriceAndIncToStr(L"(Bid)", 0.05)), L"(Bid) + .05");
    EXPECT_EQ(W(PriceAndIncToStr(L"(Bid)", -2.5)), L"(Bid) - 2.5");
    EXPECT_EQ(W(PriceAndIncToStr(L"(Bid)", 1e-05)), L"(Bid) + 1e-05");
    EXPECT_EQ(W(PriceAndIncToStr(L"(Bid)", 0)), L"(Bid)");
    CString base;
    // Starts at 1 to show that a text without an increment sets it to 0 and does not leave it
    // alone.
    double increment = 1;
    ParsePriceStr(L"10.25", base, increment);
    EXPECT_EQ(W(base), L"10.25");
    EXPECT_EQ(increment, 0);
}

TEST(GuiText, ShowsAndReadsDates)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* want;
    };
    // A date needs 8 or 14 digits and must exist in the calendar: February 29 passes in 2024 but
    // not in 2023. The rows from 1900 and from the last day of 1969 give an empty text, as
    // malformed ones do.
    const Case cases[] = {
        {L"20240315", L"03/15/24"},
        {L"20240315093000", L"03/15/24"},
        {L"20240229", L"02/29/24"},
        {L"00000000", L""},
        {L"19000101", L""},
        {L"19691231", L""},
        {L"2024031", L""},
        {L"202403150930", L""},
        {L"20240231", L""},
        {L"20230229", L""},
        {L"20241301", L""},
        {L"20240100", L""},
        {L"2024a315", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(W(c.text));
        EXPECT_EQ(W(ToDateDisplayGui(c.text)), c.want);
    }
    // The shown text holds no time, so reading it back gives midnight: the round trip keeps the
    // day only.
    EXPECT_EQ(W(FromDateDisplayGui(L"03/15/24")), L"20240315000000");
    // The two-digit year 99 is read as 2099 and not as 1999.
    EXPECT_EQ(W(FromDateDisplayGui(ToDateDisplayGui(L"20991231"))), L"20991231000000");
    EXPECT_EQ(W(FromDateDisplayGui(L"3/15/24")), L"") << "seven characters";
    EXPECT_EQ(W(FromDateDisplayGui(L"03-15-24")), L"") << "no three numbers";
    EXPECT_EQ(W(FromDateDisplayGui(L"13/15/24")), L"");
    EXPECT_EQ(W(ToTimeDisplayGui(L"20240315093000")), L"09:30:00");
    EXPECT_EQ(W(ToTimeDisplayGui(L"0930")), L"");
}

TEST(GuiFormat, JoinsAndSplitsLists)
{
    CStringList list;
    // Left in the list to show that StringToList empties it before filling it.
    list.AddTail(L"stale");
    // Empty parts and repeats are dropped and the first occurrence keeps its place, so "A,,B,A,"
    // becomes A and B.
    StringToList(L"A,,B,A,", list);
    EXPECT_EQ(W(ListToString(list)), L"A,B");
    CStringArray array;
    StringToArray(L",x,y,,x,z", array);
    ASSERT_EQ(array.GetSize(), 3);
    EXPECT_TRUE(StringInArray(L"z", array));
    EXPECT_FALSE(StringInArray(L"Z", array));
    // StringToArray would never store an empty entry, so one is added by hand to show that
    // ArrayToString skips it.
    array.Add(L"");
    EXPECT_EQ(W(ArrayToString(array)), L"x,y,z");
    // A carriage return with its line feed becomes one blank and so does a tab, but a line feed on
    // its own is kept.
    CString text = L"a\r\nb\tc\nd";
    ReplaceNonPrintables(text);
    EXPECT_EQ(W(text), L"a b c\nd");
}

TEST(GuiFormat, TellsListedSymbols)
{
    // One to three capitals count as listed, with or without a point and class letter or a
    // lower-case suffix: "ABCw" passes although it has four characters, and "MSFT" with four
    // capitals does not.
    for (const wchar_t* listed : {L"IBM", L"BRK.A", L"TPp", L"F", L"ABCw"})
        EXPECT_TRUE(IsSymListedGui(listed)) << W(listed);
    for (const wchar_t* unlisted : {L"MSFT", L"ab", L"", L"EUR/USD", L"AB-C", L"1AB"})
        EXPECT_FALSE(IsSymListedGui(unlisted)) << W(unlisted);
}
