/*
 * Fills the cache of a CGlobal with hand-made records and checks the lookups that read it, along
 * with the symbol and number helpers. The fixture holds the CGlobal as a member and gtest builds a
 * new fixture per test, so a test adds the records it needs itself. Destination accounts and
 * listing-exchange defaults follow one pattern: a "*" in the record's field sends the lookup to
 * the "*" record of the same instrument. Splitting and joining symbols are checked against each
 * other.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/FuturesSymbols.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class Lookups : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    void AddDest(const char* name, char instrument, const wchar_t* account, const char* real = "", bool view = true)
    {
        auto* record = new CPropDestItemEx;
        record->Dest = name;
        record->Instrument = instrument;
        record->Account = account;
        record->RealDest = real;
        record->View = view;
        Global.Cache.m_listPropDest.AddTail(record);
    }
    CGlobal Global;
};

TEST_F(Lookups, SymbolsSplitAndJoinBackByTheirExchange)
{
    struct Case {
        const wchar_t* symbol;
        bool splits;
        const wchar_t* base;
        const wchar_t* exchange;
    };
    // A single letter after the last dot is the exchange. With a two-capital region suffix the
    // exchange stands before it, so VOD.L.LN gives base VOD.LN and exchange L. When nothing
    // splits, the base is the whole symbol and the exchange is "*".
    const Case cases[] = {
        {L"IBM.N", true, L"IBM", L"N"},
        {L"ES.H", true, L"ES", L"H"},
        {L"=ES.H", false, L"=ES.H", L"*"},    // a leading '=' keeps its dot
        {L"AB.CD", false, L"AB.CD", L"*"},    // two letters, too short for a region form
        {L"VOD.L.LN", true, L"VOD.LN", L"L"}, // the exchange before the region suffix
        {L"BHP.AX", false, L"BHP.AX", L"*"},
        {L"IBM", false, L"IBM", L"*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.symbol).GetString());
        // Stale texts show that both outputs are written even when the call returns false.
        CString base = L"stale";
        CString exchange = L"stale";
        EXPECT_EQ(c.splits, Global.SplitSymbolExchange(c.symbol, base, exchange));
        EXPECT_EQ(base, CString(c.base));
        EXPECT_EQ(exchange, CString(c.exchange));
        if (c.splits) {
            EXPECT_EQ(Global.JoinSymbolExchange(base, exchange[0]), CString(c.symbol));
        }
    }
    // "*" and 0 both mean no exchange, so the symbol is not extended.
    EXPECT_EQ(Global.JoinSymbolExchange(L"IBM", L'*'), CString(L"IBM"));
    EXPECT_EQ(Global.JoinSymbolExchange(L"IBM", 0), CString(L"IBM"));
}

TEST_F(Lookups, JoiningInPlaceGivesTheJoinedFormOverWhatTheTextHeld)
{
    struct Case {
        const wchar_t* base;
        wchar_t exchange;
        const wchar_t* joined;
    };
    // A region suffix needs two capitals after the dot and a base in front of it. BHP.AX therefore
    // takes N in the middle, while VOD.Ln takes it at the end.
    const Case cases[] = {
        {L"IBM", L'N', L"IBM.N"},
        {L"VOD.LN", L'L', L"VOD.L.LN"}, // the exchange before the region suffix
        {L"BHP.AX", L'N', L"BHP.N.AX"},
        {L"VOD.Ln", L'N', L"VOD.Ln.N"}, // not two capitals: no region suffix
        {L".LN", L'N', L".LN.N"},       // too short for one
        {L"IBM", L'*', L"IBM"},
        {L"IBM", 0, L"IBM"},
        {L"", L'N', L""},
    };
    // One text joined into again and again, as a quote's key is: a longer
    // text before leaves nothing behind.
    CString key = L"A.MUCH.LONGER.KEY.N";
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.base).GetString());
        key = c.base;
        JoinExchangeInPlace(key, c.exchange);
        EXPECT_EQ(key, CString(c.joined));
        // Both joining functions must agree, or a key built by one would not match a symbol built
        // by the other.
        EXPECT_EQ(Global.JoinSymbolExchange(c.base, c.exchange), CString(c.joined));
    }
}

TEST_F(Lookups, GroupedNumbersReadUnderBothSeparatorSets)
{
    // Static, so it works without the separators of a CGlobal; ParseGroupedAmount below uses the
    // object's ThousandsSeparator.
    EXPECT_EQ(CGlobal::ParseGroupedInteger(L"1,234,567"), 1234567);
    EXPECT_EQ(CGlobal::ParseGroupedInteger(L"abc"), 0);
    Global.ThousandsSeparator = L",";
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"$1,234.50"), 1234.5);
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"-2,000"), -2000);
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"abc"), 0);
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"12 34"), 12) << "a decimal number, not a fraction";
    // A slash without a denominator is ignored and the number before it counts.
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"3/"), 3);
    // A user who groups with '.' and writes decimals with ','.
    const CUserNumberFormat saved = SetUserNumberSeparators(L",", L".");
    // The decimal sign comes from the user number format and the grouping sign from this object,
    // so both have to be switched for "1.234,50".
    Global.ThousandsSeparator = L".";
    EXPECT_DOUBLE_EQ(Global.ParseGroupedAmount(L"$1.234,50"), 1234.5);
    // The number format is not part of the fixture, so it has to be put back for the tests that
    // follow.
    SetUserNumberFormat(saved);
}

TEST_F(Lookups, DestinationDefaultsFallBackToTheStarRecord)
{
    AddDest("ARCA", 'E', L"*", "ARCX");
    AddDest("*", 'E', L"DEMO-A1");
    AddDest("HIDE", 'E', L"DEMO-A2", "ARCX", false);
    AddDest("CBOE", 'O', L"*");
    AddDest("BLNK", 'E', L"   ");
    // ARCA's own account is "*", so the account comes from the "*" record for 'E'. CBOE has the
    // same "*" but instrument 'O', which has no such record, and stays empty.
    EXPECT_EQ(Global.GetDestInfoField3(L"ARCA", 'E'), CString(L"DEMO-A1"));
    EXPECT_EQ(Global.GetDestInfoField3(L"BLNK", 'E'), CString()) << "blanks name no account";
    // A record with View off still supplies its account.
    EXPECT_EQ(Global.GetDestInfoField3(L"HIDE", 'E'), CString(L"DEMO-A2"));
    EXPECT_EQ(Global.GetDestInfoField3(L"CBOE", 'O'), CString()) << "no star record for options";
    EXPECT_EQ(Global.GetRealDestination(L"ARCA", 'E'), CString(L"ARCX"));
    EXPECT_EQ(Global.GetRealDestination(L"ARCA", 'O'), CString());
    EXPECT_EQ(Global.GetPropDestForRealDest(L"ARCX", 'E'), CString(L"ARCA"));
    // A real destination that no record mentions is returned unchanged.
    EXPECT_EQ(Global.GetPropDestForRealDest(L"NSDQ", 'E'), CString(L"NSDQ"));
    // A trader with one account always gets it.
    Global.Cache.m_mapAccounts.SetAt(L"ONLY-1", nullptr);
    // Here the single account outranks even the "*" record that gave DEMO-A1 above.
    EXPECT_EQ(Global.GetDestInfoField3(L"ARCA", 'E'), CString(L"ONLY-1"));
    Global.Cache.m_mapAccounts.RemoveAll();
}

} // namespace

namespace {

TEST_F(Lookups, ListingExchangeDefaultsFallBackToTheStarRecord)
{
    auto put = [&](const wchar_t* exchange, wchar_t instrument, const wchar_t* dest, const wchar_t* cover) {
        auto* record = new CListExchInfo;
        record->ListExch = exchange;
        record->InstType = instrument;
        record->Dest = dest;
        record->CoverDest = cover;
        // The key is made by the record itself, so its fields have to be filled in before this
        // line.
        Global.Cache.m_mapListExchInfo.SetAt(record->Key(), record);
    };
    // The "*" in the cover field is resolved apart from the destination: N keeps NYSE and takes
    // EDGA from the "*" record.
    put(L"N", L'E', L"NYSE", L"*");
    put(L"NYSE ARCA", L'E', L"ARCA", L"ARCA");
    put(L"*", L'E', L"SMART", L"EDGA");

    struct Case {
        const char* what;
        const char* text;
        char listing, exchange;
        bool second;
        const wchar_t *recordExchange, *dest, *cover;
    };
    // A text other than "*" names the exchange; otherwise a code does. The flag makes
    // GetRecordExchange return the listing code: with Q and N it gives Q. The destination lookups
    // take no flag and go by the exchange code, so that row still finds N's NYSE.
    const Case cases[] = {
        {"the exchange code names the record", "", 'Q', 'N', false, L"N", L"NYSE", L"EDGA"},
        {"a text wins over the codes", "NYSE ARCA", 'Q', 'N', false, L"NYSE ARCA", L"ARCA", L"ARCA"},
        {"a text of \"*\" gives the codes", "*", 'Q', 'N', true, L"Q", L"NYSE", L"EDGA"},
        {"an exchange without a record", "", 0, 'T', false, L"T", L"SMART", L"EDGA"},
        {"no code at all", "", 0, 0, true, L"", L"SMART", L"EDGA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteItem quote;
        quote.ListingExchText = c.text;
        quote.ListingExch = c.listing;
        quote.Exchange = c.exchange;
        EXPECT_EQ(Global.GetRecordExchange(&quote, c.second), CString(c.recordExchange));
        EXPECT_EQ(Global.GetListExchField3(&quote, L'E'), CString(c.dest));
        EXPECT_EQ(Global.GetListExchField4(&quote, L'E'), CString(c.cover));
    }
    EXPECT_EQ(Global.GetRecordExchange(nullptr, false), CString());
    // Without a quote the lookup goes on to the "*" record, and that exists for 'E' alone.
    EXPECT_EQ(Global.GetListExchField3(nullptr, L'O'), CString()) << "no star record for options";
    EXPECT_EQ(Global.FindListExchInfo(L"N", L'O'), nullptr);

    // The listing-exchange text's own destination, without the "*" fall-back.
    put(L"AMEX", L'O', L"CBOE", L"");
    EXPECT_EQ(Global.GetListingExchangeText(L"AMEX", L'O'), CString(L"CBOE"));
    // The "*" record for 'E' would give SMART, so the empty result shows that it is not used here.
    EXPECT_EQ(Global.GetListingExchangeText(L"AMEX", L'E'), CString()) << "another instrument";
    EXPECT_EQ(Global.GetListingExchangeText(L"amex", L'O'), CString()) << "exchanges are case-sensitive";
    EXPECT_EQ(Global.GetListingExchangeText(L"NSDQ", L'E'), CString(L"NSDQ"));
    EXPECT_EQ(Global.GetListingExchangeText(L"T", L'E'), CString()) << "no entry, no default";
}

TEST_F(Lookups, AnOrdersOwnCurrencyWinsOverItsDestinations)
{
    auto* record = new CPropDestItemEx;
    record->Dest = "LSE";
    record->Instrument = 'E';
    record->Currency = "GBP";
    Global.Cache.m_listPropDest.AddTail(record);
    COrderUpdateFields order;
    EXPECT_EQ(Global.GetRecordCurrency(L"LSE", 'E', nullptr), CString(L"GBP"));
    // An order whose currency is not filled in does not hide the destination's GBP.
    EXPECT_EQ(Global.GetRecordCurrency(L"LSE", 'E', &order), CString(L"GBP"));
    order.Currency = "EUR";
    EXPECT_EQ(Global.GetRecordCurrency(L"LSE", 'E', &order), CString(L"EUR"));
    EXPECT_EQ(Global.GetRecordCurrency(L"NONE", 'E', nullptr), CString());
}

TEST_F(Lookups, MarketStatusRecordsAreKeptUnderTheExchangeThePriceKeywordsReadThem)
{
    CQuoteInfo quote;
    quote.Sym = "IBM";
    quote.Exchange = 'N';
    Global.Cache.UpdateMarketStatus(quote);
    // The key is the symbol, an underscore and the exchange code.
    EXPECT_NE(Global.Cache.FindMdxInfo(L"IBM_N"), nullptr);
    quote.ListingExchText = "NYSE ARCA";
    Global.Cache.UpdateMarketStatus(quote);
    // Exchange is still 'N', but the listing text now takes its place in the key. A reader has to
    // apply the same rule to find the record.
    EXPECT_NE(Global.Cache.FindMdxInfo(L"IBM_NYSE ARCA"), nullptr);
}

} // namespace
