/*
 * Checks the conversions between the form of a symbol or time that the user sees and the form that
 * goes over the wire. CGlobal's methods take the country code from Settings and the shift from
 * TimeZoneOffset, so the tests set those first; the qel::forms functions take them as arguments.
 * PrepareOutgoingMsg applies the symbol rules to whole messages, choosing the field by message
 * type. The last test covers recognising symbol kinds, where cached quotes and known futures
 * symbols take precedence over the text.
 */
#include "FrontEnd/Manager/core/app/text/SymbolForms.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A new fixture, and with it a new Global, is made for each test, so country codes, offsets and
// cached records set in one test do not reach the next.
class SymbolForms : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    CGlobal Global;
};

TEST_F(SymbolForms, AddsAndStripsTheCountrySuffixBothWays)
{
    struct Case {
        const wchar_t* country;
        const wchar_t* shown;
        const wchar_t* wire;
    };
    // With country CA, "RY" gains ".CA" on the way out and "IBM.US" loses its ".US", so a wire
    // symbol without a suffix means a US one. A foreign suffix such as ".AX" passes through, and
    // an empty country turns the conversion off in both directions.
    const Case cases[] = {
        {L"CA", L"RY", L"RY.CA"},     {L"CA", L"IBM.US", L"IBM"},   {L"CA", L"BHP.AX", L"BHP.AX"},
        {L"CA", L"", L""},            {L"", L"RY", L"RY"},          {L"", L"IBM.US", L"IBM.US"},
        {L"", L"EUR/USD", L"EUR/USD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(CString(c.country) + L" " + c.shown).GetString());
        Global.Settings.CountryCode = c.country;
        EXPECT_EQ(Global.ApplyDefaultSuffix(c.shown), CString(c.wire));
        EXPECT_EQ(Global.StripDefaultSuffix(c.wire), CString(c.shown));
    }
}

// The received symbols and quote keys, narrow and rewritten where they are:
// the code's own suffix dropped, ".US" added where no two capitals follow a
// dot, a key's source kept.
TEST(StripSuffix, ReceivedSymbolsAndKeysInTheUsersForm)
{
    struct Case {
        const char* country;
        const char* symbol;
        const char* want;
    };
    // A suffix counts when it is exactly two capitals with a symbol before it. "ry.ca", ".CA" and
    // "RY.CAN" fail that test and gain ".US", the last even though the country given is "CAN". An
    // empty symbol or an empty country leaves the text alone.
    const Case cases[] = {
        {"CA", "RY.CA", "RY"},     {"CA", "A.CA", "A"},         {"CA", "IBM", "IBM.US"},
        {"CA", "BHP.AX", "BHP.AX"}, {"CA", ".CA", ".CA.US"},     {"CA", "ry.ca", "ry.ca.US"},
        {"CA", "", ""},            {"CAN", "RY.CAN", "RY.CAN.US"}, {"", "RY.CA", "RY.CA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.country) + " " + c.symbol);
        CStringA symbol = c.symbol;
        qel::forms::StripSuffixInPlace(symbol, c.country);
        EXPECT_EQ(symbol, CStringA(c.want));
        EXPECT_EQ(qel::forms::StripSuffix(CStringA(c.symbol), CStringA(c.country)), CStringA(c.want));
        // As a quote key's symbol part, its source after it.
        CStringA key = CStringA(c.symbol) + "@N";
        // True means that a source mark was found, not that the text changed: "BHP.AX@N" also
        // returns true and stays as it was.
        EXPECT_TRUE(qel::forms::StripKeySymbol(key, c.country));
        EXPECT_EQ(key, CStringA(c.want) + "@N");
    }
    CStringA bare = "RY.CA";
    EXPECT_FALSE(qel::forms::StripKeySymbol(bare, "CA")) << "no source: no key";
    EXPECT_EQ(bare, "RY.CA");
    CStringA twice = "RY.CA@N@T";
    EXPECT_TRUE(qel::forms::StripKeySymbol(twice, "CA"));
    EXPECT_EQ(twice, "RY@N@T") << "the symbol ends at the first source mark";
}

TEST_F(SymbolForms, ShiftsTimesByTheOffsetAndLeavesOtherTextsAlone)
{
    // One hour in seconds. It is taken off times going out and added to times received, so 09:30
    // on screen is 08:30 on the wire.
    Global.TimeZoneOffset = 3600;
    // Today's date is put before the full date-time row; moving between 09:30 and 08:30 stays
    // within the day, so the same date is expected on both sides.
    const CStringA day = TimeToDateString(_time64(nullptr));
    struct Case {
        CStringA out;
        CStringA wire;
    };
    // Texts that are not a time come back unchanged rather than failing: "93000" has five digits,
    // and month 13 makes the long one no date.
    const Case cases[] = {
        {day + "093000", day + "083000"},
        {"093000", "083000"},
        {"003000", "233000"}, // wraps round midnight, the date dropped
        {"000000", "000000"},
        {"93000", "93000"},
        {"", ""},
        {"20241399120000", "20241399120000"}, // no date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out.GetString());
        EXPECT_EQ(Global.ConvertMsgDateTime(c.out), c.wire);
        if (c.out != "003000") {
            EXPECT_EQ(Global.ConvertReceivedDateTime(c.wire), c.out);
        }
    }
}

TEST(ShiftDateTime, ShiftsOfAnySizeNeitherOverflowNorLeaveFourDigitYears)
{
    struct Case {
        const char* what;
        CStringA text;
        __int64 seconds;
        CStringA want;
    };
    const __int64 max = std::numeric_limits<__int64>::max();
    const __int64 min = std::numeric_limits<__int64>::min();
    // A result outside the years 0 to 9999 returns the text unshifted, so the fourteen-digit form
    // cannot grow. With a date, midnight is written "000000" and the day carries: 235959 plus
    // 86401 seconds passes one midnight and then a whole day, from 31 December to 2 January.
    // Without a date the time wraps, and midnight becomes "000001": 230000 plus 3600 is 86400
    // seconds, which wraps to 0 and is written one second later.
    const Case cases[] = {
        {"a day back over a year end", "20250101003000", -3600, "20241231233000"},
        {"the largest shift", "20250101003000", max, "20250101003000"},
        {"the smallest shift", "20250101003000", min, "20250101003000"},
        {"a time, the largest shift", "093000", max, "093000"},
        {"a time, the smallest shift", "093000", min, "093000"},
        {"past the year 9999", "99991231233000", 3600, "99991231233000"},
        {"before the year 0", "00000101003000", -3600, "00000101003000"},
        {"to the last second of 9999", "99991231225959", 3600, "99991231235959"},
        {"within the day", "20240229083000", 3600, "20240229093000"},
        {"to the day's last second", "20240229225959", 3600, "20240229235959"},
        {"back to midnight exactly", "20240301010000", -3600, "20240301000000"},
        {"over midnight into a leap day", "20240228233000", 3600, "20240229003000"},
        {"over midnight, no leap day", "20250228233000", 3600, "20250301003000"},
        {"back over midnight to a leap day", "20240301003000", -3600, "20240229233000"},
        {"a day and a second", "20241231235959", 86401, "20250102000000"},
        {"a letter in the date", "2024X228233000", 3600, "2024X228233000"},
        {"a time over midnight", "233000", 3600, "003000"},
        {"a time back over midnight", "003000", -3600, "233000"},
        // "000000" is no time: a time shifted to midnight stays a time.
        {"a time a second on to midnight", "235959", 1, "000001"},
        {"a time an hour on to midnight", "230000", 3600, "000001"},
        {"a time an hour back to midnight", "010000", -3600, "000001"},
        {"a time a day on", "120000", 86400, "120000"},
        {"the second after midnight back a second", "000001", -1, "000001"},
        {"a time from the second after midnight", "000001", 3599, "010000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(qel::forms::ShiftDateTime(c.text, c.seconds), c.want);
        // Written over the text itself, the same shift gives the same text.
        CStringA text = c.text;
        // The in-place form must also leave the text whole when the shift is refused, which the
        // rows with unchanged results check.
        qel::forms::ShiftDateTimeInPlace(text, c.seconds);
        EXPECT_EQ(text, c.want);
    }
}

TEST_F(SymbolForms, RewritesOutgoingSymbolListsChartsAndEtbRequests)
{
    Global.Settings.CountryCode = _T("CA");

    CQuoteRqstMsg quotes;
    // The rewrite works on the part before "@" and keeps the source behind it. An entry without a
    // source is rewritten too, unlike a chart's symbol further down, and a currency pair gets no
    // suffix.
    quotes.Syms = {"RY@T", "IBM.US@N", "EUR/USD@*", "BCE"};
    Global.PrepareOutgoingMsg(&quotes);
    EXPECT_EQ(quotes.Syms, (std::vector<CStringA>{"RY.CA@T", "IBM@N", "EUR/USD@*", "BCE.CA"}));

    CQuoteRqstMsg brokers;
    brokers.MsgType = MsgTypes::BookOfBrokersRqstMsg;
    brokers.Syms = {"RY@T"};
    Global.PrepareOutgoingMsg(&brokers);
    EXPECT_EQ(brokers.Syms, (std::vector<CStringA>{"RY@T"})); // only with SpecialInst 0x20
    // The same message object is sent again with the flag set, so the changed result comes from
    // SpecialInst alone.
    brokers.SpecialInst = 0x20;
    Global.PrepareOutgoingMsg(&brokers);
    EXPECT_EQ(brokers.Syms, (std::vector<CStringA>{"RY.CA@T"}));

    CChartRqstMsg chart;
    chart.Sym = "RY@D";
    Global.PrepareOutgoingMsg(&chart);
    EXPECT_EQ(chart.Sym, CStringA("RY.CA@D"));
    chart.Sym = "RY"; // nothing to rebuild without the "@"
    Global.PrepareOutgoingMsg(&chart);
    EXPECT_EQ(chart.Sym, CStringA("RY"));

    CGeneralMsg etb;
    etb.MsgType = MsgTypes::EtbInfoRqstMsg;
    // The value is an account, a comma and a symbol; the account must come through untouched while
    // the symbol gains its suffix.
    etb.Value = "ACCT1,RY";
    Global.PrepareOutgoingMsg(&etb);
    EXPECT_EQ(etb.Value, CStringA("ACCT1,RY.CA"));

    CSymLookupRqstMsg byName;
    // A search by name keeps its text, since a suffix would turn "ROYAL" into "ROYAL.CA" and spoil
    // the search; type 'S' holds a symbol and is converted.
    byName.Type = 'N';
    byName.Text = "ROYAL";
    Global.PrepareOutgoingMsg(&byName);
    EXPECT_EQ(byName.Text, CStringA("ROYAL"));
    CSymLookupRqstMsg bySymbol;
    bySymbol.Type = 'S';
    bySymbol.Text = "RY";
    Global.PrepareOutgoingMsg(&bySymbol);
    EXPECT_EQ(bySymbol.Text, CStringA("RY.CA"));
}

TEST_F(SymbolForms, TellsSymbolKindsFromTheText)
{
    // A spread is read as a root followed by two contract months, here Z24 and F25. Both years
    // need two digits, so "CLZ4F5" is refused, although a single contract such as "ESZ4" below may
    // have a one-digit year.
    EXPECT_TRUE(IsFuturesSpreadSymbol(L"CLZ24F25"));
    EXPECT_TRUE(IsFuturesSpreadSymbol(L"CLZ24F25.NY"));
    EXPECT_FALSE(IsFuturesSpreadSymbol(L"CLZ4F5"));
    EXPECT_TRUE(Global.ParseFuturesSymbol(L"ESZ4", false));
    EXPECT_TRUE(Global.ParseFuturesSymbol(L"ESZ24.CM", false));
    EXPECT_TRUE(Global.IsForexPairSymbol(L"EUR/USD", false));
    // The slash alone is not enough: both halves must be known currencies, and "XYZ" is not one.
    EXPECT_FALSE(Global.IsForexPairSymbol(L"EUR/XYZ", false));
    EXPECT_FALSE(Global.IsForexPairSymbol(L"EURUSD", false));
    // The suffix is compared with its case, so ".ca" does not count, while ".TO" is accepted as
    // Canadian besides the country code.
    EXPECT_FALSE(Global.IsCanadianSymbol(L"RY.ca"));
    EXPECT_TRUE(Global.IsCanadianSymbol(L"RY.TO"));
    // No quote is cached yet, so the text decides. Three letters pass, also with a class after the
    // dot; four letters, a digit, a slash or an empty text do not.
    for (const wchar_t* listed : {L"IBM", L"BRK.A"})
        EXPECT_TRUE(Global.IsExchangeListed(listed)) << CStringA(listed).GetString();
    for (const wchar_t* unlisted : {L"MSFT", L"AB1", L"", L"EUR/USD"})
        EXPECT_FALSE(Global.IsExchangeListed(unlisted)) << CStringA(unlisted).GetString();
    // A cached quote record's listing exchange decides over the text.
    auto* ibm = new CQuoteInfo;
    // The exchange codes in these two records reverse the answers the text gave above, so a pass
    // proves that the record was consulted.
    ibm->ListingExch = 'T';
    Global.Cache.m_mapQuoteInfo.SetAt(L"IBM", ibm);
    auto* msft = new CQuoteInfo;
    msft->ListingExch = 'Q';
    Global.Cache.m_mapQuoteInfo.SetAt(L"MSFT", msft);
    EXPECT_FALSE(Global.IsExchangeListed(L"IBM"));
    EXPECT_TRUE(Global.IsExchangeListed(L"MSFT"));
    // With known futures symbols only membership counts.
    Global.Cache.FuturesSymbols.insert(L"CLZ24.NY");
    // "ESZ4" was accepted above while the set was empty; now it is refused because it is not in
    // the set. The source after "@" is cut before the lookup, so "CLZ24.NY@X" still matches.
    EXPECT_FALSE(Global.ParseFuturesSymbol(L"ESZ4", false));
    EXPECT_TRUE(Global.ParseFuturesSymbol(L"CLZ24.NY@X", false));
}

} // namespace
