/*
 * Checks the small lookups that turn codes into names, slots and letters, the test for whether an
 * order is being replaced, and the currency rates and station checks of CGlobal. The code helpers
 * are pure functions with a fallback for unknown input. GetFxRate works from quote records in the
 * cache, which the fixture's Quote puts there under the symbol or pair; when a pair is missing it
 * returns 1, reports the failure and adds the pair to a quote request.
 */
#include "FrontEnd/Manager/core/app/text/SymbolHelpers.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(SymbolHelpers, ExchangeNamesByInstrument)
{
    // One exchange letter can name different exchanges by instrument, as 'N' does for 'E' and 'O',
    // so the two must be passed together. A code without a name, such as '1' here or 'Q' below,
    // comes back as its own text.
    EXPECT_EQ(GetExchangeName('N', 'E'), CString(L"NYSE"));
    EXPECT_EQ(GetExchangeName('N', 'O'), CString(L"PSEX"));
    EXPECT_EQ(GetExchangeName('1', 'E'), CString(L"1"));
    EXPECT_EQ(GetExchangeName('W', 'O'), CString(L"C2"));
    EXPECT_EQ(GetExchangeName('v', 'E'), CString(L"MEMX"));
    EXPECT_EQ(GetIntlExchangeName('T'), CString(L"TSX"));
    EXPECT_EQ(GetIntlExchangeName('Q'), CString(L"Q"));
}

TEST(SymbolHelpers, CodeAndLetterHelpers)
{
    EXPECT_TRUE(CheckInstrumentCode(70, 'O'));
    EXPECT_FALSE(CheckInstrumentCode(70, 'E'));
    EXPECT_FALSE(CheckInstrumentCode(78, 'F'));
    EXPECT_FALSE(CheckInstrumentCode(0, 'O'));
    // The slot cannot be worked out by subtraction: 11 gives 1 and 19 gives 9, but 10 gives 4 and
    // 9 gives 0.
    EXPECT_EQ(PriceTypeToSlot(9), 0);
    EXPECT_EQ(PriceTypeToSlot(11), 1);
    EXPECT_EQ(PriceTypeToSlot(19), 9);
    EXPECT_EQ(PriceTypeToSlot(10), 4);
    EXPECT_EQ(GetOpenCloseText(L'C'), CString(L"CLOSE"));
    EXPECT_EQ(GetOpenCloseText(L'O'), CString(L"OPEN"));
    EXPECT_TRUE(GetOpenCloseText(L'X').IsEmpty());
    EXPECT_EQ(SideToChar(57), 'C');
    // An unknown code gives the character 0, so callers have to test for it before adding the
    // result to a text.
    EXPECT_EQ(SideToChar(7), 0);
    EXPECT_EQ(PriceTypeToPegChar(9), 'T');
    EXPECT_EQ(PriceTypeToPegChar(5), 0);

    // The first argument stands for G and the third for E, yet the letters come out as E, F, G;
    // the order of the arguments is the reverse of the order in the text.
    EXPECT_EQ(FormatLetterFlags(true, false, false), CString(L"G"));
    EXPECT_EQ(FormatLetterFlags(true, true, true), CString(L"E F G"));
    EXPECT_EQ(FormatLetterFlags(true, false, true), CString(L"E G"));
    EXPECT_TRUE(FormatLetterFlags(false, false, false).IsEmpty());
    bool aon = false, dnr = false, dni = false;
    ParseLetterFlags(L"E G", aon, dnr, dni);
    EXPECT_TRUE(aon && !dnr && dni);
    CString letters = L"E G";
    // Setting a letter appends it instead of sorting it in, so the result is "E G F". Setting it
    // again adds no duplicate, and clearing a letter also removes its space.
    SetLetterFlag(letters, L'F', true);
    EXPECT_EQ(letters, CString(L"E G F"));
    SetLetterFlag(letters, L'F', true);
    EXPECT_EQ(letters, CString(L"E G F"));
    SetLetterFlag(letters, L'E', false);
    EXPECT_EQ(letters, CString(L"G F"));
}

TEST(SymbolHelpers, AReplaceLeavesTheOrderItReplaces)
{
    // Order and message are changed step by step, so each check depends on the ones before it.
    COrderUpdateItem order;
    order.ClOrdId = "C1";
    order.RecordId = 42;
    order.TempId = "T9";
    COrderMsg message;
    message.RecordId = 42;
    EXPECT_FALSE(IsOrderBeingReplaced(order, message)) << "not a replace";
    message.AddReason(MsgReasons::Replace);
    EXPECT_TRUE(IsOrderBeingReplaced(order, message)) << "by record id";
    message.ClOrdId = "C2";
    message.OldClOrdId = "C0";
    // The record ids still agree at 42, but with both client ids present they are not consulted;
    // "C0" against "C1" decides.
    EXPECT_FALSE(IsOrderBeingReplaced(order, message)) << "both ids given: by ClOrdId only";
    message.OldClOrdId = "C1";
    EXPECT_TRUE(IsOrderBeingReplaced(order, message));
    // Without a new ClOrdId the client ids no longer decide, and the order's record id of 0 cannot
    // match 42, which leaves the temporary id.
    message.ClOrdId.Empty();
    order.RecordId = 0;
    message.TempId = "T9";
    EXPECT_TRUE(IsOrderBeingReplaced(order, message)) << "no record id: by temporary id";
}

class FxRates : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }
    // Puts a usable quote into the cache under the key and returns it, so a test can also pass it
    // to GetFxRate directly. Pairs leave the currency empty; a second call for a key replaces its
    // entry.
    CQuoteInfo* Quote(const wchar_t* key, double price, const char* currency = "")
    {
        auto* record = new CQuoteInfo;
        record->Sym = CStringA(key);
        record->LastPrice = price;
        record->Currency = currency;
        record->QuoteUsable = true;
        Global.Cache.m_mapQuoteInfo.SetAt(key, record);
        return record;
    }
    CGlobal Global;
};

TEST_F(FxRates, PenceAndPairsConvertIntoTheAccountsCurrency)
{
    CAcctItem pounds;
    pounds.Acct = "UK1";
    pounds.BaseCurrency = "GBP";
    CQuoteInfo* vod = Quote(L"VOD.L", 80, "GBX");
    // The rate turns a price in pence into pounds: 80 times 0.01 is 0.80.
    EXPECT_DOUBLE_EQ(Global.GetFxRate(L"VOD.L", 'E', pounds, vod, nullptr, nullptr, L""), 0.01);

    CAcctItem pence;
    pence.Acct = "UK2";
    pence.BaseCurrency = "GBX";
    Quote(L"USD/GBP", 0.8);
    CQuoteInfo* ibm = Quote(L"IBM", 150, "USD");
    // Two steps are combined: 0.8 pounds to the dollar, times 100 pence to the pound, gives 80.
    EXPECT_DOUBLE_EQ(Global.GetFxRate(L"IBM", 'E', pence, ibm, nullptr, nullptr, L""), 80);

    // An empty account currency is USD, and stays so in the record.
    CAcctItem blank;
    blank.Acct = "US1";
    // Spaces alone count as an empty currency.
    blank.BaseCurrency = "  ";
    EXPECT_DOUBLE_EQ(Global.GetFxRate(L"IBM", 'E', blank, ibm, nullptr, nullptr, L""), 1.0);
    EXPECT_EQ(blank.BaseCurrency, "USD");
}

TEST_F(FxRates, AMissingOrZeroRateCountsAsOneAndAsksForThePair)
{
    std::vector<std::string> log;
    Global.ActivityLogHook = [&](const CString& line) { log.push_back(CStringA(line).GetString()); };
    CAcctItem euros;
    euros.Acct = "EU1";
    euros.BaseCurrency = "EUR";
    CQuoteInfo* ibm = Quote(L"IBM", 150, "USD");
    CQuoteRqstMsg request;
    // Starts true so that the false below can only have been written by the call.
    bool ok = true;
    EXPECT_DOUBLE_EQ(Global.GetFxRate(L"IBM", 'E', euros, ibm, &request, &ok, L""), 1.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(request.Syms, std::vector<CStringA>{"USD/EUR@*"});
    // The same request is passed again: the pair is not added twice and the log stays at one line.
    // The null pointer shows that the success flag is optional.
    Global.GetFxRate(L"IBM", 'E', euros, ibm, &request, nullptr, L"");
    EXPECT_EQ(request.GetSymCount(), 1) << "asked once";
    EXPECT_EQ(log, std::vector<std::string>{"Missing quote for Unreal (USD/EUR,EU1)"});

    // A pair quoted at 0 has data: it is not asked again, and counts as missing.
    Quote(L"USD/EUR", 0);
    CQuoteRqstMsg second;
    ok = true;
    EXPECT_DOUBLE_EQ(Global.GetFxRate(L"IBM", 'E', euros, ibm, &second, &ok, L""), 1.0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(second.GetSymCount(), 0);
    // The hook holds a reference to the local log, while Global lives on until the fixture is
    // destroyed, so the hook is removed before log goes away.
    Global.ActivityLogHook = nullptr;
}

TEST_F(FxRates, UnderlyingRootsAndTheCancelAllStationTest)
{
    EXPECT_EQ(Global.GetUnderlyingRoot(L"IBM 240119C00150000"), CString(L"IBM"));
    EXPECT_EQ(Global.GetUnderlyingRoot(L"PETR4.BR"), CString(L"PETR4"));
    EXPECT_EQ(Global.GetUnderlyingRoot(L"ABCDEF.X"), CString(L"ABC"));
    // No root can be taken from so short a text, so callers must be ready for an empty result.
    EXPECT_TRUE(Global.GetUnderlyingRoot(L"AB").IsEmpty());

    Global.CmdLine.m_strPid = L"DEMO1";
    // With the setting off any trader matches; once it is on, the id must equal the station's own,
    // including its case.
    EXPECT_TRUE(Global.MatchesCxlAllByTrader(L"OTHER"));
    Global.Settings.CxlAllByTrader = true;
    EXPECT_FALSE(Global.MatchesCxlAllByTrader(L"OTHER"));
    EXPECT_TRUE(Global.MatchesCxlAllByTrader(L"DEMO1"));
    EXPECT_FALSE(Global.MatchesCxlAllByTrader(L"demo1"));
}

} // namespace
