// The trade summary's rows: the commission of a row's orders by their
// schedules, the SEC fee and net amount, and the rows the orders pane
// builds and keeps from positions and trades.
#include "TradeSummaryFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/Commissions.h"
#include "FrontEnd/Manager/core/cache/FeeSettings.h"

#include <cmath>
#include <set>

namespace {

using tradesummary_test::TradeSummaryWindow;

using TradeSummaryRows = TradeSummaryWindow;

// One case is one summary row: its fills all trade at 10.00 and fall under the schedule the case
// files. The letter in unit selects how rate is applied, for example per share for C and per order
// for D. A minimum or maximum of 0 sets no limit, as the cases with a maximum of 0 still charge
// their full sum.
struct CommissionCase {
    const char* name;
    char unit;
    double rate, minimum, maximum;
    std::vector<std::pair<int, int>> fills; // (order, qty) at 10.00
    double expected;
};

TEST_F(TradeSummaryRows, CommissionSumsEachOrderWithinItsTerms)
{
    // Limits apply to an order's sum, not to each fill: fills of 100 and 200 shares at 0.01 make
    // 3.00 for order 1, which is raised once to 5.00. Raising each fill would give 10.00. The
    // percent case takes 0.1 as a percentage, so 100 x 10.00 = 1000 costs 1.00 and not 100.00.
    const std::vector<CommissionCase> cases = {
        {"per share raised to the minimum", 'C', 0.01, 5, 0, {{1, 100}, {1, 200}}, 5.00},
        {"per order once for three fills", 'D', 4.95, 0, 0, {{1, 100}, {1, 100}, {1, 100}}, 4.95},
        {"per order for two orders", 'D', 4.95, 0, 0, {{1, 100}, {2, 100}}, 9.90},
        {"a sum equal to the maximum takes it", 'C', 0.01, 0, 3, {{1, 300}}, 3.00},
        {"a sum equal to the minimum takes it", 'C', 0.01, 3, 0, {{1, 300}}, 3.00},
        {"a sum above the maximum is cut", 'C', 0.01, 0, 2, {{1, 300}}, 2.00},
        {"per execution per fill", 'E', 1.25, 0, 0, {{1, 100}, {1, 100}}, 2.50},
        {"percent of notional", 'N', 0.1, 0, 0, {{1, 100}}, 1.00},
        {"per day charges nothing here", 'Y', 7, 0, 0, {{1, 100}}, 0.00},
    };
    // The id runs on over all cases, because the trades of earlier cases stay in the same cache.
    // Restarting it would file a new trade under an id that is already in use.
    int id = 1;
    for (const CommissionCase& c : cases) {
        AddSchedule("SCHED", c.unit, c.rate, c.minimum, c.maximum);
        CTsSummaryRow row;
        row.Side = L"B";
        for (const auto& [order, qty] : c.fills) {
            AddTrade(id, 'B', qty, 10.0, order, "IBM", "SCHED");
            // The row is given only the trade's id and its order; CalcCommission later fetches the
            // trade from the cache by that id. The id must therefore be the one just filed, and it
            // advances only after both calls have used it.
            row.AttachTrade(id++, order);
        }
        row.CalcCommission(H.Global->Cache);
        EXPECT_NEAR(row.Commission, c.expected, 1e-9) << c.name;
        // Expected orders are the distinct order numbers of the fills, so three fills of order 1
        // count once while fills of orders 1 and 2 count twice.
        std::set<int> orders;
        for (const auto& fill : c.fills)
            orders.insert(fill.first);
        EXPECT_EQ(row.OrderCount(), static_cast<int>(orders.size()))
            << c.name;
    }
}

// Each level charges per execution at its own rate, so the amount returned tells which level
// supplied the terms: 1.0 the trade's schedule, 0.5 the trade's own unit and rate, 2.0 the order,
// 3.0 the account.
TEST_F(TradeSummaryRows, TermsComeFromTheTradeThenItsOrderThenItsAccount)
{
    AddSchedule("TRADE", 'E', 1.0);
    AddSchedule("ORDER", 'E', 2.0);
    AddSchedule("ACCOUNT", 'E', 3.0);
    AddTestAccount(*H.Global, "A1").CommName = "ACCOUNT";
    COrderUpdateMsg order;
    order.RecordId = 7;
    order.Acct = "A1";
    order.Sym = "IBM";
    order.Side = 'B';
    order.Qty = order.LvsQty = 100;
    order.CommName = "ORDER";
    // Only order 7 is put in the cache. The case with order 8 finds no order there and so reaches
    // the account's schedule.
    H.Global->Cache.StoreOrderUpdate(order, 'E');

    struct Case {
        const char* name;
        const char* tradeName;
        char tradeUnit;
        int order;
        double expected;
    };
    // The last case has an order with a usable schedule, yet expects 0.0 and not 2.0: a name on
    // the trade settles the choice even when no schedule is filed under it, and the search does
    // not go on to the order.
    const Case cases[] = {
        {"the trade's own name", "TRADE", 0, 7, 1.0},
        {"the trade's own unit over its order", "", 'E', 7, 0.5},
        {"the order's name over the account", "", 0, 7, 2.0},
        {"the account's terms", "", 0, 8, 3.0},
        {"an unknown schedule adds nothing", "NOSUCH", 0, 7, 0.0},
    };
    int id = 100;
    for (const Case& c : cases) {
        CTradeUpdateItem* trade = AddTrade(id, 'B', 100, 10.0, c.order, "IBM", c.tradeName);
        trade->CommType = c.tradeUnit;
        // The rate is set in every case but counts only where the trade has a unit. With unit 0
        // the 0.5 is ignored, otherwise the order and account cases would not reach 2.0 and 3.0.
        trade->CommRate = 0.5;
        double minimum = 0, maximum = 0, addition = 0, perOrder = 0;
        EXPECT_DOUBLE_EQ(CalcTradeCommission(H.Global->Cache, trade, minimum, maximum, addition, perOrder), c.expected)
            << c.name;
        ++id;
    }
    // The outputs start at 1 so that the sum of 0 below proves the call writes them. With no trade
    // it returns 0 and still clears all four, so a caller never carries over the terms of an
    // earlier trade.
    double minimum = 1, maximum = 1, addition = 1, perOrder = 1;
    EXPECT_EQ(CalcTradeCommission(H.Global->Cache, nullptr, minimum, maximum, addition, perOrder), 0);
    EXPECT_EQ(minimum + maximum + addition + perOrder, 0);
}

TEST_F(TradeSummaryRows, SchedulesAndAccountsAreFoundWhateverTheirNamesBytes)
{
    // A name is looked up widened as the cache files it: ASCII on the
    // stack, a byte beyond ASCII or a name past the stack's room through
    // the text conversion.
    const std::string longName(80, 'L');
    struct Case {
        const char* name;
        std::string text;
    };
    // The hex escape ends at the T, since T is not a hex digit. A letter from A to F directly
    // after it would be taken into the escape and change the byte.
    const Case cases[] = {
        {"ASCII", "PLAIN"},
        {"a byte beyond ASCII", "\xC9TE"},
        {"longer than the stack's room", longName},
    };
    int id = 500;
    for (const Case& c : cases) {
        const CStringA name(c.text.c_str());
        AddSchedule(c.text.c_str(), 'E', 1.5);
        // The schedule and the account share one name but lead to different rates: 1.5 when the
        // name is found as a schedule, 2.5 when it is found as an account that points to
        // ACCTSCHED. A mix-up of the two lookups would show in the amount.
        AddTestAccount(*H.Global, c.text.c_str()).CommName = "ACCTSCHED";
        AddSchedule("ACCTSCHED", 'E', 2.5);
        double minimum = 0, maximum = 0, addition = 0, perOrder = 0;
        CTradeUpdateItem* named = AddTrade(id++, 'B', 100, 10.0, 1, "IBM", c.text.c_str());
        EXPECT_DOUBLE_EQ(CalcTradeCommission(H.Global->Cache, named, minimum, maximum, addition, perOrder), 1.5)
            << c.name << ": the trade's schedule";
        // This trade is given no schedule name, and its order 1 is not in the cache, so only the
        // account set on the next line can supply terms.
        CTradeUpdateItem* byAccount = AddTrade(id++, 'B', 100, 10.0, 1);
        byAccount->Acct = name;
        EXPECT_DOUBLE_EQ(CalcTradeCommission(H.Global->Cache, byAccount, minimum, maximum, addition, perOrder), 2.5)
            << c.name << ": the account's schedule";
    }
}

TEST_F(TradeSummaryRows, AnEvictedTradeAddsNothingAndTheNetAmountFollowsTheSide)
{
    AddSchedule("SCHED", 'C', 0.01);
    CTsSummaryRow row;
    row.Side = L"S";
    row.TtlCost = 1000;
    row.SecFee = 0.25;
    AddTrade(1, 'S', 100, 10.0, 1, "IBM", "SCHED");
    row.AttachTrade(1, 1);
    // The row records the id and its order without looking for the trade. CalcCommission then
    // finds nothing under 99 and charges nothing for it, but order 2 is still counted.
    row.AttachTrade(99, 2); // never cached
    row.CalcCommission(H.Global->Cache);
    EXPECT_DOUBLE_EQ(row.Commission, 1.0);
    EXPECT_EQ(row.OrderCount(), 2) << "the evicted trade's order keeps its entry at 0";
    // CalcCommission also brings the net amount up to date, as no other call has been made yet.
    // The charges are 1.00 commission (100 x 0.01) plus the 0.25 fee, so a sale nets 998.75.
    EXPECT_DOUBLE_EQ(row.NetAmt, 1000 - 1.25);
    row.Side = L"SS";
    row.CalcNetAmount();
    EXPECT_DOUBLE_EQ(row.NetAmt, 1000 - 1.25);
    row.Side = L"B";
    // The net amount is worked out from the stored cost, commission and fee, so a change of side
    // needs only this call. Both sale sides, S and SS, subtract the 1.25, while a buy adds it to
    // give 1001.25.
    row.CalcNetAmount();
    EXPECT_DOUBLE_EQ(row.NetAmt, 1000 + 1.25);
}

TEST_F(TradeSummaryRows, SecFeeIsTheSalesDollarsAtTheRateRoundedUpToTheCent)
{
    // The rate is per million dollars: 1000 x 25.00 = 25000, times 22.9 / 1,000,000 is 0.5725,
    // which goes up to 0.58. Rounding to the nearest cent would give 0.57.
    EXPECT_DOUBLE_EQ(CTradeSumView::SecFeeOf(1000, 25.00, 22.9), 0.58);
    EXPECT_DOUBLE_EQ(CTradeSumView::SecFeeOf(1000, 25.00, 0), 0);
    // One share at 25000.00 gives the same fee as 1000 at 25.00, since only the product of shares
    // and price counts.
    EXPECT_DOUBLE_EQ(CTradeSumView::SecFeeOf(1, 25000.00, 22.9), 0.58);

    // In the pane: the fee is taken while the fee settings charge it, on
    // the side's dollars, never on a buy.
    H.Global->Cache.FeeSettings = [] {
        // FeeSettings holds a function that returns the settings, not the settings themselves. It
        // is put in place before the pane opens, because the rows and their fees are built from
        // the cache at that point.
        CFeeSettings fees;
        fees.SecFee = true;
        fees.SecRate = 22.9;
        return fees;
    };
    // The numbers are shares and dollars bought, then shares and dollars sold; a later pair is for
    // short sales. Both sides have 25000 dollars here, so only the side can explain why one row
    // has a fee and the other has none.
    AddPosition("IBM", 1000, 25000, 1000, 25000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // A row's key is account, symbol, side and instrument joined by underscores, so one position
    // can have up to three rows: B, S and SS.
    const CTsSummaryRow* buy = frame->Orders->FindRow(L"A1_IBM_B_E");
    const CTsSummaryRow* sell = frame->Orders->FindRow(L"A1_IBM_S_E");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(buy->SecFee, 0);
    EXPECT_DOUBLE_EQ(sell->SecFee, 0.58);
    EXPECT_DOUBLE_EQ(sell->NetAmt, 25000 - 0.58);
}

TEST_F(TradeSummaryRows, ABuildMakesARowPerSideWithShares)
{
    AddPosition("IBM", 300, 30000, 200, 20400);
    // This account has a record but no position, the reverse of ZZ below. Neither leads to a row,
    // so the pane ends up with just the two IBM rows of A1.
    AddTestAccount(*H.Global, "A9");
    {
        // A position of an account the cache has no record of gets no row.
        CItemInfo& other = AddTestRiskItem(*H.Global, "ZZ");
        auto* position = new CPositionItemEx;
        position->Acct = "ZZ";
        position->Sym = "IBM";
        position->SharesBot = 100;
        position->DollarsBot = 1000;
        other.Positions.AddTail(position);
    }
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    EXPECT_EQ(view.Rows().size(), 2u);
    const CTsSummaryRow* buy = view.FindRow(L"A1_IBM_B_E");
    const CTsSummaryRow* sell = view.FindRow(L"A1_IBM_S_E");
    ASSERT_NE(buy, nullptr);
    ASSERT_NE(sell, nullptr);
    EXPECT_EQ(view.FindRow(L"A1_IBM_SS_E"), nullptr);
    EXPECT_EQ(buy->Shares, 300);
    // The average is dollars over shares for each side: 30000 / 300 = 100 for the buy and 20400 /
    // 200 = 102 for the sale.
    EXPECT_DOUBLE_EQ(buy->AvgPrice, 100);
    EXPECT_DOUBLE_EQ(sell->AvgPrice, 102);
    EXPECT_EQ(frame->Sums.SharesBuy, 300);
    EXPECT_EQ(frame->Sums.SharesSell, 200);
    EXPECT_EQ(frame->Sums.SharesAll, 500);
    EXPECT_DOUBLE_EQ(frame->Sums.CostBuy, 30000);

    // A second build changes no row.
    const CTsSummaryRow* before = buy;
    view.BuildFromCache();
    // Comparing addresses shows that the row object itself is kept, not replaced by an equal one,
    // so row pointers taken before a rebuild still hold.
    EXPECT_EQ(view.FindRow(L"A1_IBM_B_E"), before);
    EXPECT_EQ(view.Rows().size(), 2u);
}

TEST_F(TradeSummaryRows, TheCusipComesFromTheQuoteRecordOrTheFirstQuoteReply)
{
    auto* quote = new CQuoteInfo;
    qel::quote::Cusip(*quote) = "66412N102";
    // The record is filed under the key of symbol and instrument before the pane opens, so the
    // MSFT row can take its CUSIP while it is being built and never has to wait for a reply.
    H.Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(L"MSFT"), 'E'), quote);
    AddPosition("MSFT", 10, 3700);
    AddPosition("IBM", 300, 30000, 200, 20400);
    AddPosition("AAPL", 5, 925);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    CTsSummaryRow* msft = view.FindRow(L"A1_MSFT_B_E");
    CTsSummaryRow* ibmBuy = view.FindRow(L"A1_IBM_B_E");
    CTsSummaryRow* ibmSell = view.FindRow(L"A1_IBM_S_E");
    CTsSummaryRow* aapl = view.FindRow(L"A1_AAPL_B_E");
    ASSERT_TRUE(msft && ibmBuy && ibmSell && aapl);
    EXPECT_EQ(view.CellText(*msft, 6), CString(L"66412N102")) << "the cached record's CUSIP at once";
    EXPECT_TRUE(ibmBuy->Cusip.IsEmpty());
    EXPECT_EQ(view.PendingCusipLists(), 2u) << "IBM's two sides wait in one list, AAPL in another";

    // A reply walks its items up to the first empty one; an item of another
    // instrument is not the symbol the rows wait for.
    const auto item = [](const char* sym, const char* cusip, char instrument = 'E') {
        auto* made = new CQuoteItem;
        made->Sym = sym;
        made->Instrument = instrument;
        qel::quote::Cusip(*made) = cusip;
        return made;
    };
    CQuoteRplyMsg reply;
    // The walk passes over the AAPL option, fills both IBM rows from one item, and stops at the
    // empty item. The AAPL equity after it is never reached, so AAPL's list is the one still
    // pending.
    reply.AddQuoteItem(item("AAPL", "68519Q103", 'O'));
    reply.AddQuoteItem(item("IBM", "09531L102"));
    reply.AddQuoteItem(item("", ""));
    reply.AddQuoteItem(item("AAPL", "68519Q103"));
    frame->OnReplyMsg(&reply);
    EXPECT_EQ(ibmBuy->Cusip, CString(L"09531L102"));
    EXPECT_EQ(ibmSell->Cusip, CString(L"09531L102"));
    EXPECT_TRUE(aapl->Cusip.IsEmpty());
    EXPECT_EQ(view.PendingCusipLists(), 1u);

    CQuoteRplyMsg later;
    later.AddQuoteItem(item("AAPL", "68519Q103"));
    // IBM's list was used up by the first reply, so no row is waiting for this value and the old
    // CUSIP stays. AAPL's list is still there and is filled and dropped by this reply.
    later.AddQuoteItem(item("IBM", "CHANGED01"));
    frame->OnReplyMsg(&later);
    EXPECT_EQ(view.CellText(*aapl, 6), CString(L"68519Q103"));
    EXPECT_EQ(ibmBuy->Cusip, CString(L"09531L102")) << "a list lives until the first reply for its symbol";
    EXPECT_EQ(view.PendingCusipLists(), 0u);
}

TEST_F(TradeSummaryRows, AnOptionsAveragePriceIsPerShareOnBothPaths)
{
    auto* quote = new CQuoteInfo;
    // Dollars of an option cover whole contracts, so the price per share is 1500 / (3 x 100) = 5.
    // Leaving out the multiplier would give 500.
    quote->Multiplier = 100;
    H.Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(L"XYZ"), 'O'), quote);
    CPositionItemEx& position = AddPosition("XYZ", 3, 1500, 0, 0, 0, 0, 'O');
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTsSummaryRow* row = frame->Orders->FindRow(L"A1_XYZ_B_O");
    ASSERT_NE(row, nullptr);
    EXPECT_DOUBLE_EQ(row->AvgPrice, 5);

    CPositionMsg msg;
    // The message and the cached position share the base CPositionFields, so this copies just that
    // common part. The cached position itself travels beside the message as a pointer in the
    // LPARAM.
    static_cast<CPositionFields&>(msg) = position;
    msg.Instrument = 'O';
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&position));
    EXPECT_DOUBLE_EQ(row->AvgPrice, 5) << "a position message divides by the multiplier too";
}

TEST_F(TradeSummaryRows, CachedTradesFindTheirRowsWhateverTheSymbolsBytes)
{
    // Each side's row, and a symbol with a byte beyond ASCII (its key goes
    // through the text conversion, as the position's does).
    AddTestAccount(*H.Global, "A1");
    AddPosition("IBM", 100, 1000, 50, 550, 30, 330);
    AddPosition("\xC9TF", 10, 100);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    // The trades are filed after the pane has opened, so none is attached until AttachCachedTrades
    // walks the cache. Side T belongs to the short sale row, whose position has 30 shares.
    AddTrade(21, 'B', 100, 10.0, 1);
    AddTrade(22, 'S', 50, 11.0, 2);
    AddTrade(23, 'T', 30, 11.0, 3);
    AddTrade(24, 'B', 10, 10.0, 4, "\xC9TF");
    view.AttachCachedTrades();
    for (int id : {21, 22, 23, 24})
        EXPECT_TRUE(view.IsAttached(id)) << id;
    // The key is built from narrow text, as the position's symbol is, so both go through the same
    // conversion. A wide literal would fix one result for the byte in advance.
    const CTsSummaryRow* other = view.FindRow(CTradeSumView::RowKey(CString(CStringA("A1")), CString(CStringA("\xC9TF")),
                                                                    CTradeSumView::GetSideText('B'), 'E'));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->TradeIds.GetCount(), 1);
}

TEST_F(TradeSummaryRows, TradesAttachOnceAndWaitForTheirRow)
{
    AddSchedule("SCHED", 'C', 0.01, 1.0);
    AddTestAccount(*H.Global, "A1").CommName = "SCHED";
    AddPosition("IBM", 100, 1000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;

    // By update, then again by the list: one attachment.
    AddTrade(11, 'B', 100, 10.0, 5);
    CTradeUpdateMsg update;
    update.MsgType = 20;
    update.RecordId = 11;
    update.OrderRecordId = 5;
    update.Acct = "A1";
    update.Sym = "IBM";
    update.Side = 'B';
    update.Instrument = 'E';
    frame->OnUpdateMsg(&update, 0);
    // The list's walk meets trade 11 again after its update has attached it. A second attachment
    // would double the ids and charge the trade twice.
    view.AttachCachedTrades();
    const CTsSummaryRow* row = view.FindRow(L"A1_IBM_B_E");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TradeIds.GetCount(), 1);
    EXPECT_EQ(row->OrderCount(), 1);
    EXPECT_DOUBLE_EQ(row->Commission, 1.0) << "0.01 x 100 = 1.00 at the minimum 1.00";

    // A trade before its position waits; a deletion does not.
    AddTrade(12, 'S', 50, 11.0, 6, "MSFT");
    // The position for MSFT does not exist yet, so there is no row to attach to, and the id is put
    // in the waiting queue. The update with Action D names id 13, so the queue shows at once if a
    // deletion was queued too.
    CTradeUpdateMsg early = update;
    early.RecordId = 12;
    early.OrderRecordId = 6;
    early.Sym = "MSFT";
    early.Side = 'S';
    frame->OnUpdateMsg(&early, 0);
    CTradeUpdateMsg deleted = early;
    deleted.RecordId = 13;
    deleted.Action = 'D';
    frame->OnUpdateMsg(&deleted, 0);
    EXPECT_EQ(view.WaitingTrades(), std::deque<int>({12}));

    CPositionItemEx& msft = AddPosition("MSFT", 0, 0, 50, 550);
    CPositionMsg msg;
    static_cast<CPositionFields&>(msg) = msft;
    msg.Instrument = 'E';
    // The position message creates the sell row and then attaches the waiting trade to it, which
    // empties the queue. The totals now count order 5 of IBM and order 6 of MSFT.
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&msft));
    EXPECT_TRUE(view.WaitingTrades().empty());
    ASSERT_NE(view.FindRow(L"A1_MSFT_S_E"), nullptr);
    EXPECT_EQ(view.FindRow(L"A1_MSFT_S_E")->TradeIds.GetCount(), 1);
    EXPECT_EQ(frame->Sums.OrdersAll, 2);
}

TEST_F(TradeSummaryRows, CachedTradesAreChargedAsTheCacheFindsTheirIds)
{
    AddSchedule("SCHED", 'C', 0.01, 1.0);
    AddSchedule("OPT", 'E', 2.0);
    CAcctItem& account = AddTestAccount(*H.Global, "A1");
    account.CommName = "SCHED";
    account.OptionsCommName = "OPT";
    AddPosition("IBM", 400, 4000, 400, 4400);
    AddPosition("IBM", 10, 100, 0, 0, 0, 0, 'O');
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    // Sends the pane an update for a trade the test has already filed, with the same id, order and
    // side, so the trade attaches by the message path and not by the walk.
    const auto pushUpdate = [&](int id, int order, char side) {
        CTradeUpdateMsg update;
        update.MsgType = 20;
        update.RecordId = id;
        update.OrderRecordId = order;
        update.Acct = "A1";
        update.Sym = "IBM";
        update.Side = side;
        update.Instrument = 'E';
        frame->OnUpdateMsg(&update, 0);
    };

    // Attached by their updates before the list ends: one changed since,
    // one gone from the cache.
    AddTrade(4, 'S', 100, 11.0, 12);
    pushUpdate(4, 12, 'S');
    // Filing id 4 again changes the trade from 100 to 400 shares after it was attached. The charge
    // must come from the cache's present trade: 400 x 0.01 = 4.00, not the 1.00 of the first 100.
    AddTrade(4, 'S', 400, 11.0, 12);
    AddTrade(6, 'B', 100, 10.0, 13);
    pushUpdate(6, 13, 'B');
    CTradeUpdateMsg gone;
    gone.RecordId = 6;
    gone.Instrument = 'E';
    gone.Action = 'D';
    // The row still holds id 6 after the cache has dropped it. Its order 13 then adds no
    // commission but remains in the count, which makes three orders with 10 and 11.
    H.Global->Cache.StoreTradeUpdate(gone);
    // Met by the list's walk: two orders of one row, and an id filed twice,
    // an equity (no row of its own) found by the id before the option that
    // the option row attaches.
    AddTrade(1, 'B', 300, 10.0, 10);
    AddTrade(2, 'B', 50, 10.0, 10);
    AddTrade(3, 'B', 50, 10.0, 11);
    AddTrade(5, 'B', 500, 10.0, 14, "MSFT");
    // The option row attaches id 5 under order 15, but a lookup by id alone meets the equity
    // first. The charge is therefore 500 x 0.01 = 5.00 under order 14, and not the 2.00 of the
    // account's option schedule.
    ASSERT_NE(AddTrade(5, 'B', 10, 10.0, 15, "IBM", "", 'O'), nullptr);
    view.AttachCachedTrades();

    struct Case {
        const wchar_t* key;
        double commission;
        int orders;
    };
    const Case cases[] = {
        // 3.50 and 0.50 raised to 1.00; the gone trade's order adds nothing.
        {L"A1_IBM_B_E", 4.5, 3},
        {L"A1_IBM_S_E", 4.0, 1},
        // The equity's 500 shares under its order 14; the option's order 15 at 0.
        {L"A1_IBM_B_O", 5.0, 2},
    };
    for (const Case& c : cases) {
        const CTsSummaryRow* row = view.FindRow(c.key);
        ASSERT_NE(row, nullptr) << CStringA(c.key).GetString();
        EXPECT_DOUBLE_EQ(row->Commission, c.commission) << CStringA(c.key).GetString();
        EXPECT_EQ(row->OrderCount(), c.orders) << CStringA(c.key).GetString();
        // The same to the last bit as a row that reads every trade again.
        CTsSummaryRow again(*row);
        again.CalcCommission(H.Global->Cache);
        // This compares exactly, without the small tolerance of EXPECT_DOUBLE_EQ. Floating-point
        // sums depend on the order of adding, so charging trades during the walk must add them in
        // the same order as CalcCommission does.
        EXPECT_EQ(again.Commission, row->Commission) << CStringA(c.key).GetString();
        EXPECT_EQ(again.NetAmt, row->NetAmt) << CStringA(c.key).GetString();
    }
}

TEST_F(TradeSummaryRows, ARowAtNoSharesGoesWithItsTrades)
{
    CPositionItemEx& position = AddPosition("IBM", 0, 0, 0, 0, 100, 1000);
    // The trade is filed before the pane opens, and it is attached without a call to
    // AttachCachedTrades, so opening the pane also walks the cached trades.
    AddTrade(21, 'T', 100, 10.0, 9);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    ASSERT_NE(view.FindRow(L"A1_IBM_SS_E"), nullptr);
    EXPECT_TRUE(view.IsAttached(21));

    position.SharesSldShort = 0;
    position.DollarsSldShort = 0;
    CPositionMsg msg;
    static_cast<CPositionFields&>(msg) = position;
    msg.Instrument = 'E';
    // In view: the row goes.
    frame->Orders->List().SetItemState(0, 0, LVIS_SELECTED);
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(&position));
    EXPECT_EQ(view.FindRow(L"A1_IBM_SS_E"), nullptr);
    EXPECT_FALSE(view.IsAttached(21));
    EXPECT_EQ(view.List().GetItemCount(), 0);
    EXPECT_EQ(frame->Sums.SharesAll, 0);
}

TEST_F(TradeSummaryRows, ARowAtNoSharesOutOfViewStaysUntilItIsSeen)
{
    // More rows than the pane shows; the last listed one is below the
    // visible ones.
    std::vector<CPositionItemEx*> positions;
    for (int i = 0; i < 80; ++i) {
        // The symbols run from S100 to S179, so each position gets a row of its own and can be
        // found again by its symbol.
        const std::string symbol = "S" + std::to_string(100 + i);
        positions.push_back(&AddPosition(symbol.c_str(), 100, 1000));
    }
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CTradeSumView& view = *frame->Orders;
    CListCtrl& list = view.List();
    ASSERT_EQ(list.GetItemCount(), 80);
    // GetCountPerPage counts only rows that fit completely; the 1 allows for a row that is partly
    // visible at the bottom.
    ASSERT_LT(list.GetCountPerPage() + 1, 80) << "the pane must not show every row";
    const int last = list.GetItemCount() - 1;
    const CTsSummaryRow* row = view.RowAt(last);
    ASSERT_NE(row, nullptr);
    // The key is a copy made while the row exists. The row pointer must not be used once the row
    // has been removed, so the later lookups go by key.
    const CString key = CTradeSumView::RowKey(row->Acct, row->Sym, row->Side, row->Instrument);
    CPositionItemEx* position = nullptr;
    // The list's order need not be the order in which the positions were added, so the position
    // behind the last row is looked up by symbol.
    for (CPositionItemEx* p : positions)
        if (CString(p->Sym) == row->Sym)
            position = p;
    ASSERT_NE(position, nullptr);
    position->SharesBot = 0;
    position->DollarsBot = 0;
    CPositionMsg msg;
    static_cast<CPositionFields&>(msg) = *position;
    msg.Instrument = 'E';
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(position));
    ASSERT_NE(view.FindRow(key), nullptr) << "out of view the row stays";
    EXPECT_EQ(view.FindRow(key)->Shares, 0);
    EXPECT_EQ(list.GetItemCount(), 80);
    // Scrolled into view, the next position message takes it out.
    list.EnsureVisible(last, FALSE);
    frame->OnUpdateMsg(&msg, reinterpret_cast<LPARAM>(position));
    EXPECT_EQ(view.FindRow(key), nullptr);
    EXPECT_EQ(list.GetItemCount(), 79);
}

TEST_F(TradeSummaryRows, ALostPositionLinkIsFoundAgainBeforeTheTotals)
{
    AddPosition("IBM", 100, 1000);
    CTradeSumFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // An account reply clears the rows' position pointers but keeps the rows. The recalculation
    // must find the positions again before it adds up, so that the buy cost is still 1000.
    frame->OnAccountReply();
    EXPECT_EQ(frame->Orders->FindRow(L"A1_IBM_B_E")->Position, nullptr);
    frame->OnCacheRecalculated();
    EXPECT_NE(frame->Orders->FindRow(L"A1_IBM_B_E")->Position, nullptr);
    EXPECT_DOUBLE_EQ(frame->Sums.CostBuy, 1000);
}

} // namespace
