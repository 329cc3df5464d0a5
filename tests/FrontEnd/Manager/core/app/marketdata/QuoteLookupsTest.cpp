/*
 * Checks the getters that read quote records, symbol codes and destination records from the cache
 * inside Global, and the free functions that price a position or a quote from its bid and ask. The
 * QuoteLookups tests put records straight into the cache maps and lists, then call the getters.
 * The PositionPrices tests need no cache: for each case they fill a quote on the stack and pass it
 * in.
 */
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/marketdata/QuoteLookups.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

class QuoteLookups : public ::testing::Test {
protected:
    // GoogleTest constructs the fixture first, so Global already exists when this runs.
    void SetUp() override { qel::gui::EnsureToolkit(); }
    // Files a blank record under the key exactly as given and returns it for the test to fill. A
    // second call with the same key would point the map at a new record, leaving the earlier
    // reference out of the lookups.
    CQuoteInfo& Record(const wchar_t* key)
    {
        auto* record = new CQuoteInfo;
        record->Sym = CStringA(key);
        Global.Cache.m_mapQuoteInfo.SetAt(key, record);
        return *record;
    }
    void AddDest(const char* name, char instrument, int displayQty)
    {
        auto* record = new CPropDestItemEx;
        record->Dest = name;
        record->Instrument = instrument;
        record->DisplayQty = displayQty;
        Global.Cache.m_listPropDest.AddTail(record);
    }
    // GoogleTest builds a new fixture for each test, so records filed by one test are not seen by
    // the next.
    CGlobal Global;
};

TEST_F(QuoteLookups, CoverDestinationFallsBackToTheSymbolCodeTableUnderTheSwitch)
{
    Record(L"IBM").CoverDest = L"ARCA";
    // CoverDest stays empty here, so the switch alone decides: VOD.L gives "" with it off and LSE
    // with it on.
    Record(L"VOD.L");
    Global.Cache.m_mapSymCodes.SetAt(L"L", L"LSE");
    Global.Cache.m_mapSymCodes.SetAt(L"B", L"BLANK");
    struct Case {
        const char* what;
        const wchar_t* symbol;
        bool symCode;
        const wchar_t* want;
    };
    const Case cases[] = {
        {"the record's own text", L"IBM", true, L"ARCA"},
        {"an empty text without the switch", L"VOD.L", false, L""},
        {"the part after the last '.'", L"VOD.L", true, L"LSE"},
        {"the part after the last blank, no record needed", L"BRK B", true, L"BLANK"},
        {"a part the table lacks", L"XYZ.Q", true, L""},
        {"nothing after the dot", L"XYZ.", true, L""},
        {"no blank or dot", L"MSFT", true, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.CmdLine.SymCode = c.symCode;
        EXPECT_EQ(Global.GetQuoteInfoText(c.symbol), CString(c.want));
    }
}

TEST_F(QuoteLookups, RecordFieldsMultipliersAndDisplayQuantities)
{
    CQuoteInfo& ibm = Record(L"IBM");
    ibm.InfoText2 = L"ACCT-7";
    ibm.LotSize = 100;
    ibm.Multiplier = 50; // an equity's multiplier is never used
    // A future is filed under the key made for 'F', not under its plain symbol. ESZ5 then yields
    // 50, while NQZ5, which has no record, yields 1.
    Record(CBaseCache::MakeSymbolKey(CString(L"ESZ5"), 'F')).Multiplier = 50;
    EXPECT_EQ(Global.GetQuoteInfoText2(L"IBM"), CString(L"ACCT-7"));
    EXPECT_EQ(Global.GetQuoteInfoText2(L"NONE"), CString());
    EXPECT_EQ(Global.GetSymbolLotSize(L"IBM"), 100);
    // A missing record gives a lot size of 0, but a multiplier of 1.
    EXPECT_EQ(Global.GetSymbolLotSize(L"NONE"), 0);
    EXPECT_DOUBLE_EQ(Global.GetContractMultiplier(L"IBM", 'E'), 1.0);
    EXPECT_DOUBLE_EQ(Global.GetContractMultiplier(L"ESZ5", 'F'), 50.0);
    EXPECT_DOUBLE_EQ(Global.GetContractMultiplier(L"NQZ5", 'F'), 1.0);

    AddDest("ARCA", 'E', 500);
    // A negative quantity reads as -1, the same answer as for a destination with no record.
    AddDest("NSDQ", 'E', -7);
    COrderMsg order;
    struct Case {
        const char* dest;
        char instrument;
        int want;
    };
    for (const Case& c : {Case{"ARCA", 'E', 500}, Case{"ARCA", 'O', -1}, Case{"NSDQ", 'E', -1}, Case{"NONE", 'E', -1}}) {
        SCOPED_TRACE(c.dest);
        order.Dest = c.dest;
        order.Instrument = c.instrument;
        EXPECT_EQ(Global.GetDestDisplayQty(order), c.want);
    }
}

// A record's two sides and the mid it keeps of them.
void SetSides(CQuoteInfo& quote, double bid, double ask)
{
    quote.BidPrice = bid;
    quote.AskPrice = ask;
    // The mid is computed even when a side is missing: bid 0 and ask 10.2 store 5.1, which the
    // mark functions must not return.
    quote.Mid = (bid + ask) / 2;
}

TEST(PositionPrices, TheSideAPositionClosesOnAndItsMark)
{
    struct Case {
        const char* what;
        double bid, ask, close;
        int qty;
        double exit;
        bool fromClose;
        // The mid when both sides exist, otherwise the exit price unless that came from the close.
        // A long with no bid and a close of 12.5 exits at 12.5 but is marked 0.
        double mark;
    };
    const Case cases[] = {
        {"long: out at the bid, marked at the mid", 10.0, 10.2, 9.0, 100, 10.0, false, 10.1},
        {"short: out at the ask", 10.0, 10.2, 9.0, -100, 10.2, false, 10.1},
        {"flat counts as short", 10.0, 10.2, 9.0, 0, 10.2, false, 10.1},
        {"long without a bid: the close price", 0, 10.2, 12.5, 100, 12.5, true, 0},
        {"short without an ask: the close price", 10.0, -1, 12.5, -100, 12.5, true, 0},
        {"one side and no close: nothing", 0, 10.2, 0, 100, 0, false, 0},
        {"short marked at the ask alone", 0, 10.2, 0, -100, 10.2, false, 10.2},
        {"long marked at the bid alone", 10.0, 0, 0, 100, 10.0, false, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteInfo quote;
        SetSides(quote, c.bid, c.ask);
        CPositionItemEx position;
        position.Position = c.qty;
        position.ClosePrice = c.close;
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails the case.
        bool fromClose = !c.fromClose;
        EXPECT_DOUBLE_EQ(PositionExitPrice(quote, position, fromClose), c.exit);
        EXPECT_EQ(fromClose, c.fromClose);
        EXPECT_DOUBLE_EQ(PositionMarkPrice(quote, position), c.mark);
    }
}

// With no position to consider, either side alone is enough, whereas a long position with only an
// ask is marked 0.
TEST(PositionPrices, AQuoteIsMarkedAtTheMidOrItsOnlySide)
{
    struct Case {
        const char* what;
        double bid, ask, mark;
    };
    const Case cases[] = {
        {"both sides: the mid", 20.0, 20.5, 20.25},
        {"no bid: the ask", 0, 20.5, 20.5},
        {"no ask: the bid", 20.0, -1, 20.0},
        {"neither side (the wire's -1): nothing", -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CQuoteInfo quote;
        SetSides(quote, c.bid, c.ask);
        quote.LastPrice = 99; // the last never marks a quote
        EXPECT_DOUBLE_EQ(QuoteMarkPrice(quote), c.mark);
    }
}

} // namespace
