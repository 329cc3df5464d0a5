// CAlert: the text form (defaults, round trips, a comma-decimal locale,
// stored texts with "~" and over 1,024 characters), the description, and
// the trigger table against quotes, new-high/new-low records and last
// sales.
#include "FrontEnd/Manager/market/Alert.h"

#include "FrontEnd/Messages/QuoteItem.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

namespace {

// The copy compares by content with wide literals and offers find and rfind to the checks below.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// A text that does not parse fails the test but still returns the alert with the fields read so
// far.
CAlert Read(const wchar_t* text)
{
    CAlert alert;
    EXPECT_TRUE(alert.FromText(text)) << text;
    return alert;
}

// Derives the prices from the last one: Quote(12.01, 10) has a bid of 12, an ask of 12.02, and a
// high and low of 12.01. Volume and the 52-week range are fixed, and the volume cases count on the
// 1000.
CQuoteItem Quote(double last, double close)
{
    CQuoteItem q;
    q.LastPrice = last;
    q.BidPrice = last - 0.01;
    q.AskPrice = last + 0.01;
    q.ClosePrice = close;
    q.HighPrice = last;
    q.LowPrice = last;
    q.CumVolume = 1000;
    q.High52Week = 50;
    q.Low52Week = 5;
    return q;
}

TEST(Alert, DefaultsWriteTheFullTextAndDescribeOneCondition)
{
    const CAlert alert;
    // Each field is a key, "=", a value and a closing "~". Numbers and flags are written even when
    // 0, while empty texts are left out, hence the jumps from 2 to 6 and from 19 to 22. The -1
    // under 10 means that no second condition is joined.
    EXPECT_EQ(W(alert.ToText()), L"1=0~2=0~6=0~7=0~8=0~9=-1~10=-1~11=0~12=0~13=0~14=-1~15=0~16=0~17=1~18=0~19=0~22=0~");
    EXPECT_EQ(W(alert.GetDescription(false)), L"Last price >= 0");
    EXPECT_TRUE(alert.GetActionsText().IsEmpty());
}

TEST(Alert, DescribesTwoConditions)
{
    // Keys 6, 7 and 8 hold field, operator and value of the first condition, 11, 12 and 13 those
    // of the second, and 10 says how they are joined: 0 for AND, 1 for OR.
    CAlert alert = Read(L"6=0~7=0~8=12.5~10=1~11=1~12=1~13=12~");
    EXPECT_EQ(W(alert.GetDescription(false)), L"Last price >= 12.5 OR bid price <= 12");
    EXPECT_EQ(W(alert.GetDescription(true)), L"Last price >= 12.5 OR\nbid price <= 12");
    // Neither AND nor OR. The description still names both conditions, though the trigger table
    // below goes by the first alone.
    alert.Conjunction = 5;
    EXPECT_EQ(W(alert.GetDescription(false)), L"Last price >= 12.5 bid price <= 12") << "no joining word";
    // With operator 4 the value is no amount but names the record: 0 a new high, -1 a new low, -2
    // a 52-week high and -3 a 52-week low.
    alert = Read(L"6=0~7=2~8=0.5~9=0~10=0~11=3~12=4~13=-3~");
    EXPECT_EQ(W(alert.GetDescription(false)), L"Last price gains 0.5 point(s) AND Volume hits a new 52 week low");
    // A set of bits: 7 is 1 + 2 + 4, which gives all three names.
    alert.Actions = 7;
    EXPECT_EQ(W(alert.GetActionsText()), L"Message, Beep, Sound");
    EXPECT_TRUE(alert.HasAction(CAlert::BeepAction));
}

TEST(Alert, TextFormRoundTripsWhatItWrites)
{
    CAlert alert;
    alert.Number = 42;
    alert.Flag2 = alert.Flag19 = true;
    alert.Text3 = _T("IBM");
    alert.Text20 = _T("a~b=c");        // "~" would end the field early
    alert.Text21 = CString(_T('x'), 1500);  // over the field's 1,024
    alert.Text5 = _T("note");
    alert.Field1 = CAlert::BidPrice;
    alert.Operator1 = CAlert::AtOrBelow;
    alert.Value1 = 12.345678;
    alert.Conjunction = CAlert::Or;
    alert.Value2 = -0.25;
    alert.Actions = 5;
    alert.Number17 = 3;
    alert.Flag22 = true;
    // Held in memory only; the alert read back must have it empty.
    alert.Work1 = _T("not written");
    const CString text = alert.ToText();

    CAlert back;
    ASSERT_TRUE(back.FromText(text)) << W(text);
    EXPECT_EQ(back.Number, 42);
    EXPECT_TRUE(back.Flag2 && back.Flag19 && back.Flag22);
    EXPECT_EQ(W(back.Text3), L"IBM");
    // The "~" went out as a space, but a "=" inside the value is kept, so only the first one in a
    // field parts key from value.
    EXPECT_EQ(W(back.Text20), L"a b=c");
    EXPECT_EQ(back.Text21.GetLength(), CAlert::MaxValueLength);
    EXPECT_EQ(W(back.Text5), L"note");
    EXPECT_EQ(back.Field1, CAlert::BidPrice);
    EXPECT_NEAR(back.Value1, 12.345678, 1e-12);
    EXPECT_NEAR(back.Value2, -0.25, 1e-12);
    EXPECT_EQ(back.Actions, 5);
    EXPECT_EQ(back.Number17, 3);
    EXPECT_TRUE(back.Work1.IsEmpty());
    // What the first writing changed, the "~" and the cut to MaxValueLength, must not change again
    // on the second.
    EXPECT_EQ(W(back.ToText()), W(text)) << "what it reads it writes again";
}

TEST(Alert, TextFormIgnoresTheUsersDecimalComma)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied because a later setlocale call may overwrite the string the pointer refers to.
    const std::string saved = previous != nullptr ? previous : "C";
    bool comma = false;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "pt_BR.UTF-8", "de_DE"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) {
            comma = true;
            break;
        }
    if (!comma)
        GTEST_SKIP() << "no comma-decimal locale installed";
    CAlert alert;
    alert.Value1 = 12.5;
    const CString text = alert.ToText();
    // Number formatting that follows the locale would write "12,5" here.
    EXPECT_NE(W(text).find(L"8=12.5~"), std::wstring::npos) << W(text);
    CAlert back;
    EXPECT_TRUE(back.FromText(text));
    EXPECT_DOUBLE_EQ(back.Value1, 12.5);
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr) != nullptr ? "kept" : "", "kept");
    // Guards against a ToText or FromText that switches the whole process to "C" and leaves it
    // there.
    EXPECT_NE(std::strcmp(std::setlocale(LC_NUMERIC, nullptr), "C"), 0) << "the process's locale stays the user's";
    // The locale belongs to the process, so without this the tests that follow would run with a
    // decimal comma.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Alert, FlagTwentyTwoFollowsEighteenWhenAbsent)
{
    // Without a key 22 the flag is the opposite of 18: on for an empty text, off after "18=1". A
    // written 22 wins, even when 18 comes after it.
    EXPECT_TRUE(Read(L"").Flag22);
    EXPECT_FALSE(Read(L"18=1~").Flag22);
    EXPECT_FALSE(Read(L"22=0~18=0~").Flag22);
    CAlert bad;
    // The key "x" is no number, so reading stops there and returns false. The alert is then partly
    // changed, and a caller that needs the old one must keep a copy.
    EXPECT_FALSE(bad.FromText(L"6=1~x=2~"));
    EXPECT_EQ(bad.Field1, 1) << "the fields before the fault stay";
}

TEST(Alert, TriggersOnQuotes)
{
    const COldAlertValues none;
    // A gain is last minus close: 10.5 over 10.0 is 0.5 and triggers, 10.49 does not, and 5e-11
    // short still counts as equal. Key 9 must be 0 for the value to mean points. A condition with
    // an unknown field or record code makes the whole alert false, even when OR joins it to a true
    // one.
    struct Case {
        const char* name;
        const wchar_t* rule;
        double last, close;
        bool expected;
    } cases[] = {
        {"gains 0.5 points, exactly", L"6=0~7=2~8=0.5~9=0~", 10.5, 10.0, true},
        {"gains within 1e-10", L"6=0~7=2~8=0.5~9=0~", 10.5 - 5e-11, 10.0, true},
        {"gains short", L"6=0~7=2~8=0.5~9=0~", 10.49, 10.0, false},
        {"gains without points never", L"6=0~7=2~8=0.5~9=-1~", 20, 10.0, false},
        {"loses", L"6=0~7=3~8=1~9=0~", 9, 10, true},
        {"at or above", L"6=0~7=0~8=12.5~", 12.5, 10, true},
        {"at or below the bid", L"6=1~7=1~8=12~", 12.01, 10, true},
        {"AND, one false", L"6=0~7=0~8=12.5~10=0~11=1~12=1~13=12~", 12.5, 10, false},
        {"OR, one true", L"6=0~7=0~8=12.5~10=1~11=1~12=1~13=12~", 12.5, 10, true},
        {"conjunction 5: the first alone", L"6=0~7=0~8=12.5~10=5~11=1~12=1~13=0~", 12.5, 10, true},
        {"a bad field is false whatever", L"6=9~7=0~8=0~10=1~11=0~12=0~13=0~", 12.5, 10, false},
        {"a bad second is false too", L"6=0~7=0~8=0~10=1~11=0~12=4~13=7~", 12.5, 10, false},
        {"volume >= 1000.9 for 1000", L"6=3~7=0~8=1000.9~", 1, 1, true},
        {"volume <= 999 for 1000", L"6=3~7=1~8=999~", 1, 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.rule).IsTriggeredByQuote(Quote(c.last, c.close), none), c.expected) << c.name;
}

TEST(Alert, HitsANewIsStrictAndSeededFromAFirstQuote)
{
    CQuoteItem first = Quote(10, 10);
    COldAlertValues old;
    // From here the previous high and low are both 10 and the 52-week range is 5 to 50, the values
    // the next quote has to beat.
    old.Seed(first);
    CQuoteItem next = first;
    const CAlert high = Read(L"7=4~8=0~"), low = Read(L"7=4~8=-1~"), high52 = Read(L"7=4~8=-2~");
    EXPECT_FALSE(high.IsTriggeredByQuote(next, old));
    EXPECT_FALSE(low.IsTriggeredByQuote(next, old));
    EXPECT_FALSE(high52.IsTriggeredByQuote(next, old)) << "equal is no new 52-week high";
    // Half a point beyond the seeded 10 on either side, so both the new high and the new low are
    // strict.
    next.HighPrice = 10.5;
    next.LowPrice = 9.5;
    EXPECT_TRUE(high.IsTriggeredByQuote(next, old));
    EXPECT_TRUE(low.IsTriggeredByQuote(next, old)) << "seeded: the previous low is a real one";
    // A low of 9.5 is not below 0, so without seeding no positive price could count as a new low.
    EXPECT_FALSE(low.IsTriggeredByQuote(next, COldAlertValues())) << "unseeded: a previous low of 0";
}

TEST(Alert, TriggersOnHighLowAndTradeRecords)
{
    // Stands for a new 52-week low with the price down 1 on the day.
    CAlertHighLow record;
    record.High = false;
    record.Week52 = true;
    record.NetChange = -1;
    EXPECT_TRUE(Read(L"7=4~8=-3~").IsTriggeredByHighLow(record));
    EXPECT_FALSE(Read(L"7=4~8=-2~").IsTriggeredByHighLow(record));
    // Loses 1 point is judged by the record's NetChange of -1, and just reaching the amount is
    // enough.
    EXPECT_TRUE(Read(L"7=3~8=1~9=0~").IsTriggeredByHighLow(record));
    EXPECT_FALSE(Read(L"6=1~7=4~8=-1~").IsTriggeredByHighLow(record)) << "only the last price";
    EXPECT_FALSE(Read(L"7=0~8=1~").IsTriggeredByHighLow(record)) << "no price levels";

    // A sale at 12.5, up 0.5: it meets the price level and the gain exactly, but not the loss of
    // the same size.
    CAlertTrade trade{12.5, 0.5};
    EXPECT_TRUE(Read(L"7=0~8=12.5~").IsTriggeredByTrade(&trade));
    EXPECT_TRUE(Read(L"7=2~8=0.5~9=0~").IsTriggeredByTrade(&trade));
    EXPECT_FALSE(Read(L"7=3~8=0.5~9=0~").IsTriggeredByTrade(&trade));
    EXPECT_FALSE(Read(L"7=0~8=1~").IsTriggeredByTrade(nullptr));
    EXPECT_FALSE(Read(L"7=0~8=1~10=0~11=2~").IsTriggeredByTrade(&trade)) << "a second condition on another field";
}

TEST(Alert, ValuesTexts)
{
    CAlert volume = Read(L"6=3~7=0~8=1~10=1~11=3~");
    volume.SetQuoteValuesText(Quote(10.5, 10));
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(W(volume.ValuesText).rfind(L"V ", 0), 0u) << W(volume.ValuesText);
    EXPECT_EQ(W(volume.ValuesText).find(L",V"), std::wstring::npos) << "the same field twice: no second part";
    // The change is last minus close, 10.5 - 10.
    EXPECT_NE(W(volume.ValuesText).find(L", C 0.5"), std::wstring::npos) << W(volume.ValuesText);
    CAlert trade;
    CAlertTrade record{12.5, 0.5};
    trade.SetTradeValuesText(&record);
    EXPECT_EQ(W(trade.ValuesText).rfind(L"L ", 0), 0u);
    // A null record clears the text the earlier sale left.
    trade.SetTradeValuesText(nullptr);
    EXPECT_TRUE(trade.ValuesText.IsEmpty());
}

} // namespace
