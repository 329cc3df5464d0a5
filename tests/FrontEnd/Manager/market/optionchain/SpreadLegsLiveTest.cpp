// The spread pane's live legs and lists: the series filling a leg's lists,
// a picked option bound by its quote reply, the list files and the window's
// "SpreadList", and the grid's clicks, menu and drops.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/SpreadList.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"

#include <cstdio>
#include <utility>
#include <string>
#include <unistd.h>

using namespace optionchain_test;

namespace {

using Pane = COcSpreadView;

// Adds a spread row, writes its texts, then adds the row that holds its legs grid. A spread thus
// takes two rows: the returned one and the one below it, so the first two spreads stand at rows 1
// and 3 under the heading. With `equity` set the last leg is the stock leg. Name and side come
// from the strategy's command id.
int NewSpread(Pane& pane, int commandId, int legs, bool equity, const CString& under = _T("SYN"))
{
    const int row = pane.AddSpreadRow(commandId);
    CGridCtrl& grid = pane.SpreadGrid();
    grid.SetItemText(row, Pane::SpreadColumnIndex(Pane::UnderColumn), under);
    grid.SetItemText(row, Pane::SpreadColumnIndex(Pane::NameColumn), Pane::GetStrategyName(commandId));
    grid.SetItemText(row, Pane::SpreadColumnIndex(Pane::SideColumn), Pane::GetStrategySide(commandId));
    grid.SetItemText(row, Pane::SpreadColumnIndex(Pane::QtyColumn), _T("1"));
    pane.AddLegsRow(row, legs, equity, commandId);
    return row;
}

// Lists the choices of a combo cell. A cell that is no combo gives an empty list too, so an empty
// result does not tell the two apart.
std::vector<std::string> Options(CGridCtrl& legs, int row, int column)
{
    std::vector<std::string> texts;
    if (auto* combo = dynamic_cast<CGridCellCombo*>(legs.GetCell(row, column)))
        for (int i = 0; i < combo->GetOptions().GetSize(); ++i)
            texts.push_back(std::string(CStringA(combo->GetOptions()[i]).GetString()));
    return texts;
}

std::string Text(CGridCtrl& grid, int row, int column)
{
    return std::string(CStringA(grid.GetItemText(row, column)).GetString());
}

// A quote record of the cache for an option, so replies and legs find it.
class LiveLegs : public OptionChainWindow {
protected:
    // Finds or creates the cache's record for the option and overwrites its fields. A second call
    // with the same symbol returns the same object, so a leg already bound to it sees the new
    // prices through the pointer it holds.
    CQuoteInfo* Record(const char* sym, const char* expiry, double strike, char putCall, double bid, double ask)
    {
        const CString key = H.Global->JoinSymbolExchange(CString(sym), _T('O'));
        CQuoteInfo* record = nullptr;
        if (!H.Global->Cache.m_mapQuoteInfo.Lookup(key, record) || record == nullptr) {
            record = new CQuoteInfo;
            H.Global->Cache.m_mapQuoteInfo.SetAt(key, record);
        }
        record->Sym = sym;
        record->QuoteSource = 'O';
        record->Instrument = 'O';
        qel::quote::ExpireDate(*record) = expiry;
        qel::quote::StrikePrice(*record) = strike;
        qel::quote::PutCall(*record) = putCall;
        qel::quote::Underlying(*record) = "SYN";
        qel::quote::SharesPerContract(*record) = 100;
        record->BidPrice = bid;
        record->AskPrice = ask;
        return record;
    }
    // Binds leg `leg` of the spread to the record's option as its reply does.
    void Bind(Pane& pane, int spreadRow, int leg, const char* sym, const char* side)
    {
        CGridCtrl* legs = pane.LegGridOf(spreadRow);
        // The order of steps matters: FillLeg gives the leg its quote key, rebuilding the map
        // makes the leg findable by symbol, and then the reply can reach it. The reply's item
        // names just symbol and source, so the option's Record must be in the cache before Bind is
        // called.
        pane.FillLeg(CStringA(side) == "BUY", pane.SpreadNode(spreadRow), nullptr, 1, leg, spreadRow, false, false,
                     H.Global->JoinSymbolExchange(CString(sym), _T('O')));
        pane.RebuildLegSymbolMap();
        CQuoteRplyMsg reply;
        // Request id -4 marks the replies the spread pane takes for itself; the series test below
        // shows that a reply without it is left to the chain.
        reply.RqstId = -4;
        auto* item = new CQuoteItem;
        item->Sym = sym;
        item->QuoteSource = 'O';
        reply.AddQuoteItem(item);
        pane.OnQuoteReply(&reply);
        // FillLeg knows buy or not buy, so the exact side text is written afterwards.
        legs->SetItemText(leg, Pane::LegSide, CString(side));
    }
    // A vertical spread buying SYN V1 and selling SYN V2, both bound.
    int BoundVertical(Pane& pane)
    {
        const int row = NewSpread(pane, 40913, 2, false);
        // These prices give round results: the spread's bid is 2.00 - 1.10 = 0.90 and its ask 2.20
        // - 1.00 = 1.20, with 1.05 between them.
        Record("SYN V1", DayText(30), 50, 'C', 2.00, 2.20);
        Record("SYN V2", DayText(30), 55, 'C', 1.00, 1.10);
        Bind(pane, row, 1, "SYN V1", "BUY");
        Bind(pane, row, 2, "SYN V2", "SELL");
        return row;
    }
    std::string TempFile(const char* name)
    {
        // The process id keeps test programs running at the same time from sharing a file. The
        // path is noted for removal before the file exists, so a test that stops early is tidied
        // up as well.
        char path[256];
        std::snprintf(path, sizeof path, "/tmp/qel-spreads-%d-%s.txt", static_cast<int>(getpid()), name);
        m_files.push_back(path);
        return path;
    }
    void TearDown() override
    {
        // A noted file may not have been written, so the result of remove is ignored.
        for (const std::string& f : m_files)
            std::remove(f.c_str());
        OptionChainWindow::TearDown();
    }
    std::vector<std::string> m_files;
};

TEST_F(LiveLegs, TheSeriesFillTheListsAndAPickedOptionIsBoundByItsReplyThenPriced)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    Pane* pane = frame->SpreadView();
    // Two custom spreads share one underlying, so that the second finds the series already asked
    // for.
    const int first = NewSpread(*pane, 40936, 1, false, _T("SPY"));
    const int second = NewSpread(*pane, 40936, 1, false, _T("SPY"));
    // Counts the requests that hold SPY's series key at their start or after a space. A longer
    // symbol that merely ends in SPY does not match, and a request counts once however often it
    // holds the key.
    const auto seriesAsked = [&] {
        int n = 0;
        for (const std::string& r : QuoteRequests())
            n += r.rfind("SPY@$", 0) == 0 || r.find(" SPY@$") != std::string::npos ? 1 : 0;
        return n;
    };
    // The first call sends the request and marks SPY as pending; the second finds the mark and
    // sends nothing. Both spreads are filled when the one reply arrives.
    pane->FillSeriesCombos(first, -1);
    pane->FillSeriesCombos(second, -1);
    EXPECT_TRUE(pane->IsSeriesPending(_T("SPY")));
    ASSERT_TRUE(H.PumpUntil([&] { return pane->Series(_T("SPY")) != nullptr; })) << H.LogText();
    EXPECT_EQ(seriesAsked(), 1) << "two spreads on one underlying ask once: " << ::testing::PrintToString(QuoteRequests());

    // Both spreads' legs list SPY's two expiries in date order; no strike
    // is listed until an expiry is picked.
    CGridCtrl* legs = pane->LegGridOf(first);
    ASSERT_NE(legs, nullptr);
    const std::vector<std::string> expiries = Options(*legs, 1, Pane::LegExpiration);
    // Asserted because expiries[0] and expiries[1] are both used further down.
    ASSERT_EQ(expiries.size(), 2u) << ::testing::PrintToString(expiries);
    EXPECT_EQ(Options(*pane->LegGridOf(second), 1, Pane::LegExpiration), expiries);
    EXPECT_TRUE(Options(*legs, 1, Pane::LegStrike).empty());

    // Picking the expiry lists its strikes by value; the leg stays orange
    // until the strike is picked too.
    legs->SetItemText(1, Pane::LegExpiration, CString(expiries[0].c_str()));
    // Writing a cell's text does not start any work by itself. This call stands for the end of the
    // user's edit, and its column tells the pane what changed: here the expiry, so the strike list
    // is rebuilt.
    pane->HandleEndLabelEdit(1, Pane::LegExpiration, legs->GetSafeHwnd());
    EXPECT_EQ(Options(*legs, 1, Pane::LegStrike),
              (std::vector<std::string>{"460.00", "465.00", "470.00", "475.00", "480.00"}));
    EXPECT_EQ(legs->GetCell(1, Pane::LegStrike)->GetBackClr(), Pane::UnboundBack);
    legs->SetItemText(1, Pane::LegStrike, _T("470.00"));
    // Call or put, side and ratio are filled in before the strike's edit ends, because that edit
    // looks for the option with the leg's cells as they stand: expiry, strike and call or put
    // together name one option.
    legs->SetItemText(1, Pane::LegCallPut, _T("CALL"));
    legs->SetItemText(1, Pane::LegSide, _T("BUY"));
    legs->SetItemText(1, Pane::LegRatio, _T("1"));
    pane->HandleEndLabelEdit(1, Pane::LegStrike, legs->GetSafeHwnd());
    const CSwRow* leg = Pane::LegRowOf(*legs, 1);
    ASSERT_NE(leg, nullptr);
    // The symbol's start and end are checked, the underlying and the C470 for call and strike. The
    // expiry between them depends on the day the test runs.
    EXPECT_EQ(leg->Symbol.Left(3), _T("SPY"));
    EXPECT_EQ(leg->Symbol.Right(4), _T("C470"));

    // The peers' reply binds it: dark cells, and the next refresh shows its
    // bid, ask and the spread's implied prices.
    ASSERT_TRUE(H.PumpUntil([&] { return leg->Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(legs->GetCell(1, Pane::LegStrike)->GetBackClr(), Pane::BoundBack);
    EXPECT_TRUE(pane->IsSpreadComplete(first));
    // The refresh is called directly, so the test need not wait for the timer. Bound legs get
    // their prices drawn here and not when the reply arrives.
    frame->OnBlinkTimer();
    EXPECT_FALSE(legs->GetItemText(1, Pane::LegBid).IsEmpty());
    EXPECT_FALSE(legs->GetItemText(1, Pane::LegAsk).IsEmpty());
    CGridCtrl& grid = pane->SpreadGrid();
    EXPECT_NE(Text(grid, first, Pane::SpreadColumnIndex(Pane::ImpBidAskColumn)).find('/'), std::string::npos);
    EXPECT_FALSE(Text(grid, first, Pane::SpreadColumnIndex(Pane::MidColumn)).empty());

    // A strike the picked expiry does not list is emptied, and the leg is
    // unbound again.
    legs->SetItemText(1, Pane::LegExpiration, CString(expiries[1].c_str()));
    legs->SetItemText(1, Pane::LegStrike, _T("999.00"));
    pane->HandleEndLabelEdit(1, Pane::LegExpiration, legs->GetSafeHwnd());
    EXPECT_TRUE(legs->GetItemText(1, Pane::LegStrike).IsEmpty());
    EXPECT_EQ(leg->Quote, nullptr);
    EXPECT_TRUE(leg->Symbol.IsEmpty()) << "no listed option matches";

    // A reconnect forgets nothing already received.
    pane->ForgetPendingSeries();
    EXPECT_NE(pane->Series(_T("SPY")), nullptr);

    // The pane with its live leg, as the screen shows it.
    legs->SetItemText(1, Pane::LegExpiration, CString(expiries[0].c_str()));
    legs->SetItemText(1, Pane::LegStrike, _T("470.00"));
    pane->HandleEndLabelEdit(1, Pane::LegStrike, legs->GetSafeHwnd());
    ASSERT_TRUE(H.PumpUntil([&] { return leg->Quote != nullptr; }))
        << CStringA(leg->Symbol).GetString() << " " << ::testing::PrintToString(QuoteRequests());
    frame->OnBlinkTimer();
    frame->MoveWindow(10, 10, 980, 460);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    frame->ShowSpreadPane();
    // The pending messages include the painting, which must be done before the window is copied to
    // the picture.
    qel::gui::PumpPending();
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "spread-pane-live.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

TEST_F(LiveLegs, SeriesListsAreOrderedAndAnExpiredOptionIsNotBound)
{
    // Opening the window comes first because the lines after it work through m_frame.
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    const int row = NewSpread(*pane, 40936, 1, false);
    pane->FillSeriesCombos(row, -1);
    ASSERT_TRUE(pane->IsSeriesPending(_T("SYN")));
    // A series still awaited at a reconnect is asked for again on next use.
    m_frame->RefreshData();
    EXPECT_FALSE(pane->IsSeriesPending(_T("SYN")));
    pane->FillSeriesCombos(row, -1);
    ASSERT_TRUE(pane->IsSeriesPending(_T("SYN")));
    // Expiries out of order, strikes out of order, one of another root.
    const CStringA later = DayText(60), sooner = DayText(30);
    // Five options with two expiry days: four share the sooner day and one has the later. The XSY
    // option has another root but belongs to the same underlying's series, so it stays in the
    // list.
    auto reply = Chain({{"SYN B", later, 55, 'C'}, {"SYN A", sooner, 55, 'C'}, {"SYN C", sooner, 45, 'C'},
                        {"XSY D", sooner, 50, 'C'}, {"SYN E", sooner, 100, 'C'}});
    reply->RqstId = -4;
    pane->OnQuoteReply(reply.get());
    CGridCtrl* legs = pane->LegGridOf(row);
    const std::vector<std::string> expiries = Options(*legs, 1, Pane::LegExpiration);
    ASSERT_EQ(expiries.size(), 2u);
    EXPECT_EQ(CString(expiries[0].c_str()), Pane::ExpiryDisplayText(CString(sooner)));
    legs->SetItemText(1, Pane::LegExpiration, CString(expiries[0].c_str()));
    // The strikes depend on the expiry now in leg 1's cell, so they are filled after that cell has
    // been set.
    pane->FillSeriesCombos(row, 1);
    // The order is by number: sorted as text, "100.00" would stand before "45.00". A strike from
    // another root carries that root in brackets, which tells it from a SYN strike of the same
    // value.
    EXPECT_EQ(Options(*legs, 1, Pane::LegStrike),
              (std::vector<std::string>{"45.00", "50.00 (XSY)", "55.00", "100.00"}));
    // A second series reply for the same underlying changes nothing.
    auto again = Chain({{"SYN Z", sooner, 10, 'C'}});
    again->RqstId = -4;
    pane->OnQuoteReply(again.get());
    // Five means that the first reply stands: replacing the series would leave 1 option and adding
    // to it would make 6.
    EXPECT_EQ(pane->Series(_T("SYN"))->size(), 5u);
    // A reply of another request id is the chain's.
    auto chainsOwn = Chain({{"QQQ A", sooner, 10, 'C'}}, "QQQ");
    pane->OnQuoteReply(chainsOwn.get());
    EXPECT_EQ(pane->Series(_T("QQQ")), nullptr);

    // Today's option binds; yesterday's does not.
    const int today = NewSpread(*pane, 40936, 2, false);
    // The two records differ in the expiry alone, today against yesterday, so the check marks the
    // exact limit: an option is still bound on its expiry day.
    Record("SYN T", DayText(0), 50, 'C', 1, 1.2);
    Record("SYN Y", DayText(-1), 50, 'C', 1, 1.2);
    Bind(*pane, today, 1, "SYN T", "BUY");
    Bind(*pane, today, 2, "SYN Y", "SELL");
    EXPECT_NE(Pane::LegRowOf(*pane->LegGridOf(today), 1)->Quote, nullptr);
    EXPECT_EQ(Pane::LegRowOf(*pane->LegGridOf(today), 2)->Quote, nullptr);
}

TEST_F(LiveLegs, ImpliedPricesFollowThePushedQuotesAtTheRefresh)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    const int row = NewSpread(*pane, 40913, 2, false);
    // The pointer is kept so that the test can change the price in the cache itself; the pushed
    // message below then just names the symbol.
    CQuoteInfo* bought = Record("SYN V1", DayText(30), 50, 'C', 2.00, 2.20);
    Record("SYN V2", DayText(30), 55, 'C', 1.00, 1.10);
    Bind(*pane, row, 1, "SYN V1", "BUY");
    Bind(*pane, row, 2, "SYN V2", "SELL");
    m_frame->OnBlinkTimer();
    CGridCtrl& grid = pane->SpreadGrid();
    // Buying at one leg's price and selling at the other's: 2.00 - 1.10 = 0.90 for the bid, 2.20 -
    // 1.00 = 1.20 for the ask. The mid is their mean, 1.05.
    EXPECT_EQ(Text(grid, row, Pane::SpreadColumnIndex(Pane::ImpBidAskColumn)), "0.90/1.20");
    EXPECT_EQ(Text(grid, row, Pane::SpreadColumnIndex(Pane::MidColumn)), "1.05");
    // A pushed quote marks the spread; its prices change at the refresh.
    bought->BidPrice = 2.10;
    CQuoteMsg quote;
    quote.Sym = "SYN V1";
    m_frame->OnUpdateMsg(&quote, 0);
    EXPECT_EQ(pane->LastQuoteUpdate(), &quote);
    // The push alone leaves the cell as it was. Several quotes between two refreshes therefore
    // cost one recalculation of the spread.
    EXPECT_EQ(Text(grid, row, Pane::SpreadColumnIndex(Pane::ImpBidAskColumn)), "0.90/1.20");
    m_frame->OnBlinkTimer();
    // The bought leg's bid went from 2.00 to 2.10, so the spread's bid is 2.10 - 1.10 = 1.00. The
    // ask uses the leg's ask, which did not move.
    EXPECT_EQ(Text(grid, row, Pane::SpreadColumnIndex(Pane::ImpBidAskColumn)), "1.00/1.20");
    EXPECT_EQ(Text(*pane->LegGridOf(row), 1, Pane::LegBid), "2.10");
    // No contributing option leg: the cells are empty.
    const int empty = NewSpread(*pane, 40936, 1, false);
    // An unfilled leg gives no price, and the cell stays empty instead of showing a zero price.
    pane->UpdateImpliedPrices(pane->LegGridOf(empty), empty);
    EXPECT_EQ(Text(grid, empty, Pane::SpreadColumnIndex(Pane::ImpBidAskColumn)), "");
}

// A pushed leg quote of a feed the station may not see leaves the spread's
// prices as they are; a full quote (feed 127) or a permitted feed's
// reprices it at the refresh.
TEST_F(LiveLegs, OnlyPushedQuotesOfPermittedFeedsRepriceTheSpreads)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    // The first feed the demo station may see and the first it may not.
    int permitted = -1, refused = -1;
    // The loop runs until both kinds have been met, and a later hit overwrites an earlier one of
    // its kind. With feeds 0 to 2 permitted and 3 refused it ends with 2 and 3.
    for (int id = 0; id < 127 && (permitted < 0 || refused < 0); ++id)
        (H.Global->StationCfg.GetExchangeAccess(id) ? permitted : refused) = id;
    // Both kinds must exist at this station, otherwise the cases below would push a quote with
    // feed -1.
    ASSERT_GE(permitted, 0);
    ASSERT_GE(refused, 0);
    Pane* pane = m_frame->SpreadView();
    const int row = BoundVertical(*pane);
    // The values are the same as those already recorded; the call is made for the pointer to the
    // record the first leg is bound to.
    CQuoteInfo* bought = Record("SYN V1", DayText(30), 50, 'C', 2.00, 2.20);
    m_frame->OnBlinkTimer();
    CGridCtrl& grid = pane->SpreadGrid();
    const int implied = Pane::SpreadColumnIndex(Pane::ImpBidAskColumn);
    ASSERT_EQ(Text(grid, row, implied), "0.90/1.20");
    struct Case {
        int feed;
        double bid;
        const char* implied;
        const char* legBid;
    };
    // The order of the cases matters. The refused feed comes first, while the old prices still
    // stand, and the permitted one then brings the same bid of 2.10 into view. The last gives 2.05
    // - 1.10 = 0.95.
    const Case cases[] = {
        {refused, 2.10, "0.90/1.20", "2.00"},
        {permitted, 2.10, "1.00/1.20", "2.10"},
        {127, 2.05, "0.95/1.20", "2.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feed);
        // The record in the cache changes in each case, the refused one included. What differs is
        // whether the push marks the spread for repricing, so a refused feed leaves even the leg's
        // own bid at 2.00.
        bought->BidPrice = c.bid;
        CQuoteMsg quote;
        quote.Sym = "SYN V1";
        quote.ExchangeId = c.feed;
        m_frame->OnUpdateMsg(&quote, 0);
        EXPECT_EQ(pane->LastQuoteUpdate(), &quote) << "every pushed quote is remembered";
        m_frame->OnBlinkTimer();
        EXPECT_EQ(Text(grid, row, implied), c.implied);
        EXPECT_EQ(Text(*pane->LegGridOf(row), 1, Pane::LegBid), c.legBid);
    }
}

TEST_F(LiveLegs, AListGoesToAFileAndTheWindowsSettingAndComesBackWhole)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int vertical = BoundVertical(*pane);
    // The name and the price both hold a comma, the character that separates the fields, so the
    // list comes back right if the writer escapes it and the reader undoes that.
    grid.SetItemText(vertical, Pane::SpreadColumnIndex(Pane::NameColumn), _T("MY, VERTICAL"));
    grid.SetItemText(vertical, Pane::SpreadColumnIndex(Pane::PriceColumn), _T("1,25"));
    // A collar whose stock leg is left out.
    const int collar = NewSpread(*pane, 40906, 3, true);
    CGridCtrl* collarLegs = pane->LegGridOf(collar);
    pane->FillLeg(true, pane->SpreadNode(collar), nullptr, 100, 3, collar, true, false, _T("SYN"));
    pane->ToggleEquityLeg(collarLegs, 3, collar);
    ASSERT_FALSE(Pane::IsLegIncluded(*collarLegs, 3));

    const std::string path = TempFile("round");
    ASSERT_TRUE(pane->SaveSpreadListFile(CString(path.c_str())));
    // The setting's text is taken now, while the spreads still exist; they are deleted next and
    // the text is loaded near the end of the test.
    const CString setting = pane->BuildSpreadListValue();
    // The answer has to be queued first because the deletion asks for confirmation before it
    // returns. What is left afterwards is the heading row.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    pane->OnDeleteAllSpreads();
    ASSERT_EQ(grid.GetRowCount(), 1);

    // The same expectations are used for the file, the file with a bad line, and the setting. Five
    // rows are the heading and two spreads of two rows each; since this also holds after repeated
    // loads, a load replaces the list and does not add to it.
    const auto check = [&](const char* how) {
        SCOPED_TRACE(how);
        ASSERT_EQ(grid.GetRowCount(), 5);
        EXPECT_EQ(Text(grid, 1, Pane::SpreadColumnIndex(Pane::NameColumn)), "MY, VERTICAL");
        EXPECT_EQ(Text(grid, 1, Pane::SpreadColumnIndex(Pane::PriceColumn)), "1,25");
        EXPECT_EQ(Text(grid, 1, Pane::SpreadColumnIndex(Pane::SideColumn)), "BUY");
        // The strategy's id is kept as item data on the name cell, apart from the text. That is
        // how a spread can be renamed and still be known as its strategy.
        EXPECT_EQ(grid.GetItemData(3, Pane::SpreadColumnIndex(Pane::NameColumn)), 40906);
        CGridCtrl* legs = pane->LegGridOf(1);
        ASSERT_NE(legs, nullptr);
        // Three rows are the heading and the two legs.
        ASSERT_EQ(legs->GetRowCount(), 3);
        EXPECT_EQ(Text(*legs, 1, Pane::LegSide), "BUY");
        EXPECT_EQ(Text(*legs, 2, Pane::LegSide), "SELL");
        EXPECT_EQ(Pane::LegRowOf(*legs, 2)->QuoteKey, H.Global->JoinSymbolExchange(_T("SYN V2"), _T('O')));
        CGridCtrl* stock = pane->LegGridOf(3);
        ASSERT_NE(stock, nullptr);
        ASSERT_EQ(stock->GetRowCount(), 4) << "the unfilled option legs come back too";
        EXPECT_FALSE(Pane::IsEquityLeg(Pane::LegRowOf(*stock, 1)));
        EXPECT_TRUE(Pane::IsEquityLeg(Pane::LegRowOf(*stock, 3)));
        EXPECT_FALSE(Pane::IsLegIncluded(*stock, 3)) << "the stock leg comes back left out";
        EXPECT_TRUE(Pane::IsLegIncluded(*stock, 1));
        EXPECT_EQ(Text(*stock, 3, Pane::LegRatio), "100");
    };
    ASSERT_TRUE(pane->LoadSpreadListFile(CString(path.c_str())));
    check("from the file");
    EXPECT_TRUE(grid.IsCellSelected(1, 0)) << "a loaded file's spreads are selected";
    EXPECT_EQ(pane->LastSpreadListFile(), CString(path.c_str()));

    // A file that cannot be read keeps the list and says so.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The load fails before it touches the list, so the five rows are still there afterwards.
    EXPECT_FALSE(pane->LoadSpreadListFile(_T("/nonexistent/spreads.txt")));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Unable to open /nonexistent/spreads.txt for reading."));
    EXPECT_EQ(boxes[0].caption, _T("Options Chain"));
    EXPECT_EQ(grid.GetRowCount(), 5);

    // A line too long to read is skipped, and the load says so once.
    {
        // The file is opened for appending in binary mode and written in 16-bit units to match its
        // UTF-16 text. It is closed before the load so that the buffered characters have reached
        // the file.
        std::FILE* file = std::fopen(path.c_str(), "ab");
        ASSERT_NE(file, nullptr);
        const std::u16string junk = std::u16string(1500, u'x') + u"\n";
        std::fwrite(junk.data(), sizeof(char16_t), junk.size(), file);
        std::fclose(file);
    }
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The load counts as a success although one line was dropped; the message is the sign that
    // something was left out.
    ASSERT_TRUE(pane->LoadSpreadListFile(CString(path.c_str())));
    check("from a file with an overlong line");
    const auto skipped = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].text, CString(SpreadListSkippedText));

    pane->LoadSpreadListSetting(setting);
    check("from the setting");
    EXPECT_FALSE(grid.IsCellSelected(1, 0)) << "the setting's spreads are not selected";

    // The window's section keeps the list; "-0" never does.
    m_frame->SaveSettings(4);
    const std::vector<TCHAR> buffer(8192);
    TCHAR* text = const_cast<TCHAR*>(buffer.data());
    GetPrivateProfileString(_T("OptionsChain-4"), _T("SpreadList"), _T(""), text, 8192, H.Global->LastStateIni);
    EXPECT_EQ(CString(text), pane->BuildSpreadListValue());
    // The default "none" tells a missing key from an empty one: getting it back means that nothing
    // was written for this section.
    GetPrivateProfileString(_T("OptionsChain-0"), _T("SpreadList"), _T("none"), text, 8192, H.Global->LastStateIni);
    EXPECT_EQ(CString(text), _T("none"));
}

// Records short of fields or with fields to spare load as far as they go;
// the legs after a spread record that names no strategy are dropped rather
// than given to the spread before it.
TEST_F(LiveLegs, ShortAndLongRecordsLoadIntoTheirOwnSpreads)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const auto key = [&](const char* sym) { return H.Global->JoinSymbolExchange(CString(sym), _T('O')); };
    // Gives the quote keys of a spread's legs in order, starting at row 1 below the heading. A leg
    // without row data counts as "-", so a wrong number of legs or a leg out of place shows in the
    // comparison.
    const auto symbols = [&](int spreadRow) {
        std::vector<CString> keys;
        if (CGridCtrl* legs = pane->LegGridOf(spreadRow))
            for (int leg = 1; leg < legs->GetRowCount(); ++leg) {
                const CSwRow* row = Pane::LegRowOf(*legs, leg);
                keys.push_back(row != nullptr ? row->QuoteKey : CString(_T("-")));
            }
        return keys;
    };
    const int name = Pane::SpreadColumnIndex(Pane::NameColumn);

    // A file through "Load...": spread 2 begins with a line of four fields
    // and goes on with one of twenty.
    const std::string path = TempFile("short");
    CString lines;
    // The leading number ties lines together: the lines that begin with 2 form one spread, and the
    // first of them supplies its name, side and underlying.
    lines.Format(_T("1,ONE,B,SYN,A1,OPTX,DAY,1.00,,,B,O,1,%s,0,2,40913,,\n"), key("SYN V1").GetString());
    lines += _T("2,TWO,S,SYN\n");
    lines.AppendFormat(_T("2,TWO,S,SYN,A1,OPTX,DAY,1.00,,,S,,1,%s,0,1,40913,,extra,more,\n"), key("SYN V2").GetString());
    ASSERT_TRUE(WriteUnicodeTextFile(CString(path.c_str()), lines));
    qel::gui::TakeMessageBoxRecords();
    // The file dialog's answer is queued before the command is sent, since the dialog opens while
    // the command is being handled.
    qel::gui::QueueFileDialogAnswer({true, {CString(path.c_str())}});
    // No message is expected. The queued answer keeps the test from hanging if one appears after
    // all, and it is removed unused afterwards.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    pane->SendMessage(WM_COMMAND, IDC_OC_LOAD_SPREADS);
    qel::gui::ClearFileDialogAnswers();
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "nothing was skipped";
    ASSERT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(Text(grid, 1, name), "ONE");
    EXPECT_EQ(symbols(1), (std::vector<CString>{key("SYN V1")}));
    EXPECT_EQ(Text(grid, 3, name), "TWO");
    EXPECT_EQ(grid.GetItemData(3, name), 40937) << "the short first line's custom sell";
    EXPECT_EQ(Text(grid, 3, Pane::SpreadColumnIndex(Pane::SideColumn)), "SELL");
    // The first of the two legs comes from the line of four fields and the second from the long
    // one, whose extra fields are passed over.
    ASSERT_EQ(symbols(3).size(), 2u) << "the short line is a leg too";
    EXPECT_EQ(symbols(3)[1], key("SYN V2"));

    // The window's "SpreadList": a spread record of three fields, a leg
    // record with extra fields, and a spread record whose strategy reads 0.
    CString value;
    // Appends one leg record, closed by "~". It begins with 0 where a spread's record has its
    // strategy, and `tail` puts extra fields in front of the closing sign.
    const auto leg = [&](const char* side, const char* sym, const TCHAR* tail = _T("")) {
        value.AppendFormat(_T("0,,,0,,,,,,,%s,,1,%s,0,,%s~"), CString(side).GetString(), key(sym).GetString(), tail);
    };
    value += _T("40913,A,SYN,2,A1,OPTX,DAY,1.00,,,,,0,,0,,~");
    leg("B", "SYN V1");
    // This record ends after its underlying, so the remaining fields are missing, yet it still
    // names a strategy. That is enough for the spread to be made and for the two legs after it to
    // be its own.
    value += _T("40906,B,SYN~");
    leg("S", "SYN V2");
    leg("B", "SYN V3", _T("extra,"));
    // "x" reads as 0, so no spread is made. SYN V4 must then be dropped too: joined to the spread
    // before it, it would give B a third leg.
    value += _T("x,C,SYN,1,A1,OPTX,DAY,1.00,,,,,0,,0,,~");
    leg("B", "SYN V4");
    value += _T("40913,D,SYN,1,A1,OPTX,DAY,1.00,,,,,0,,0,,~");
    leg("S", "SYN V5");
    // As a window restored with the desk reads its own section.
    m_frame->SectionName = _T("OptionsChain-6");
    ASSERT_TRUE(WriteProfileValue(m_frame->SectionName, _T("SpreadList"), value, H.Global->LastStateIni));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    m_frame->ChainView()->LoadSettings(true);
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(SpreadListSkippedText));
    // Seven rows are the heading and two each for A, B and D; C is missing.
    ASSERT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(Text(grid, 1, name), "A");
    EXPECT_EQ(symbols(1), (std::vector<CString>{key("SYN V1")})) << "no leg of another spread";
    EXPECT_EQ(Text(grid, 3, name), "B");
    EXPECT_EQ(grid.GetItemData(3, name), 40906);
    EXPECT_EQ(symbols(3), (std::vector<CString>{key("SYN V2"), key("SYN V3")}));
    EXPECT_EQ(Text(grid, 5, name), "D");
    EXPECT_EQ(symbols(5), (std::vector<CString>{key("SYN V5")}));
}

TEST_F(LiveLegs, ClicksSelectSpreadsAndTheMenuActsOnTheClickedLeg)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    // Three kinds of spread: a custom one and a covered call, each with a stock leg, and a
    // vertical on another underlying. The menu, the stock toggle and the filter treat them
    // differently.
    const int a = NewSpread(*pane, 40936, 2, true);
    const int b = NewSpread(*pane, 40908, 2, true);
    const int c = NewSpread(*pane, 40913, 2, false, _T("QQQ"));
    for (int row : {a, b, c})
        pane->FillLeg(true, pane->SpreadNode(row), nullptr, 1, 1, row, false, false, _T("SYN X@O"));
    pane->FillLeg(true, pane->SpreadNode(a), nullptr, 100, 2, a, true, false, _T("SYN"));
    pane->FillLeg(true, pane->SpreadNode(b), nullptr, 100, 2, b, true, false, _T("SYN"));

    // A click on a legs row selects the spread above it; Shift selects the
    // range from the anchor and clears the rest.
    pane->HandleGridClick(a + 1, 1, grid.GetSafeHwnd());
    EXPECT_EQ(grid.GetFocusCell().row, a);
    EXPECT_TRUE(grid.IsCellSelected(a, 0));
    EXPECT_FALSE(grid.IsCellSelected(b, 0));
    // A click on the Side column flips the spread.
    pane->HandleGridClick(c, Pane::SpreadColumnIndex(Pane::SideColumn), grid.GetSafeHwnd());
    EXPECT_EQ(Text(grid, c, Pane::SpreadColumnIndex(Pane::SideColumn)), "SELL");
    EXPECT_EQ(grid.GetItemData(c, Pane::SpreadColumnIndex(Pane::NameColumn)), 40924);

    // The right-click context names the clicked leg; the commands follow it.
    struct Case {
        int spread, leg;
        bool toggle, deleteLeg;
    };
    const Case cases[] = {
        {a, 2, true, true},   // custom: its stock leg toggles and a leg may go
        {a, 1, false, true},  // an option leg does not toggle
        {b, 2, false, false}, // a covered call's stock leg never toggles; not custom
        {c, 1, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.spread << "/" << k.leg);
        // The window handle tells the pane whose legs grid was clicked, and the row is then the
        // leg. With false as the last argument the click sets the context without opening the
        // menu, so the enabled commands can be asked for directly.
        pane->HandleGridRightClick(k.leg, Pane::LegSide, pane->LegGridOf(k.spread)->GetSafeHwnd(), CPoint(0, 0), false);
        EXPECT_EQ(grid.GetFocusCell().row, k.spread);
        EXPECT_TRUE(pane->HasLegSelection());
        EXPECT_EQ(pane->CanToggleEquityLeg(), k.toggle);
        EXPECT_EQ(pane->CanDeleteLeg(), k.deleteLeg);
    }
    // A right click on the spread grid names no leg.
    pane->HandleGridRightClick(a, 1, grid.GetSafeHwnd(), CPoint(0, 0), false);
    EXPECT_FALSE(pane->HasLegSelection());
    EXPECT_FALSE(pane->CanDeleteLeg());

    // The menu shows its items; Delete Leg takes the clicked leg.
    qel::gui::TakePopupMenuRecords();
    // The choice is queued before the click because the menu opens inside the handler; the pump
    // after it lets the command finish before the legs are counted.
    qel::gui::QueuePopupMenuAnswer(ID_OC_DELETE_LEG);
    pane->HandleGridRightClick(1, Pane::LegSide, pane->LegGridOf(a)->GetSafeHwnd(), CPoint(10, 10));
    qel::gui::PumpPending();
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].items.size(), 14u) << "eleven commands and three separators";
    EXPECT_EQ(menus[0].chosen, static_cast<UINT>(ID_OC_DELETE_LEG));
    // Two rows are the heading and one leg. The option leg was deleted, so the stock leg has moved
    // up from row 2 to row 1.
    ASSERT_EQ(pane->LegGridOf(a)->GetRowCount(), 2) << "one leg left";
    EXPECT_TRUE(Pane::IsEquityLeg(Pane::LegRowOf(*pane->LegGridOf(a), 1)));
    EXPECT_EQ(grid.GetRowHeight(a + 1), 2 * Pane::DefaultRowHeight + LegsRowExtra()) << "the legs row fits the legs grid";
    // With one leg left nothing more can go.
    pane->HandleGridRightClick(1, Pane::LegSide, pane->LegGridOf(a)->GetSafeHwnd(), CPoint(0, 0), false);
    EXPECT_FALSE(pane->CanDeleteLeg());

    // Collapse All and Expand All; the filter hides other underlyings.
    pane->OnCollapseAll();
    // Collapsing sets the legs row's height to 0 and keeps the row, so row numbers stay valid.
    // Expanding restores a height for the heading and two legs.
    EXPECT_EQ(grid.GetRowHeight(b + 1), 0);
    pane->OnExpandAll();
    EXPECT_EQ(grid.GetRowHeight(b + 1), 3 * Pane::DefaultRowHeight + LegsRowExtra());
    // Setting the flag does not change the grid; the filter has to be applied afterwards, both
    // when switching it on and when switching it off. Spreads that do not match stay in the list
    // at height 0.
    pane->FilterByChainSymbol = true;
    pane->ApplyChainSymbolFilter();
    EXPECT_EQ(grid.GetRowHeight(c), 0) << "QQQ is not the chain's symbol";
    EXPECT_GT(grid.GetRowHeight(b), 0);
    pane->OnSelectAll();
    EXPECT_FALSE(grid.IsCellSelected(c, 0)) << "a hidden spread is not selected";
    EXPECT_TRUE(grid.IsCellSelected(b, 0));
    pane->FilterByChainSymbol = false;
    pane->ApplyChainSymbolFilter();
    EXPECT_GT(grid.GetRowHeight(c), 0);

    // The P/L graph column goes and comes back at 120.
    const int graph = Pane::SpreadColumnIndex(Pane::PnlGraphColumn);
    pane->OnPnlGraphColumn();
    EXPECT_EQ(grid.GetColumnWidth(graph), 0);
    pane->OnPnlGraphColumn();
    EXPECT_EQ(grid.GetColumnWidth(graph), 120);
}

TEST_F(LiveLegs, PriceTextsDecideWhichPriceCellsMayBeEdited)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int row = NewSpread(*pane, 40913, 2, false);
    const int price = Pane::SpreadColumnIndex(Pane::PriceColumn);
    const int type = Pane::SpreadColumnIndex(Pane::PriceTypeColumn);
    const int stop = Pane::SpreadColumnIndex(Pane::StopLimitColumn);
    struct Case {
        const wchar_t* price;
        const wchar_t* type;
        bool typeEditable, stopEditable;
    };
    // A market price closes both cells. A price in numbers or relative to the bid opens the type
    // cell, and the stop cell needs a type with a limit besides: "STP LMT" opens it, "STP" does
    // not.
    const Case cases[] = {
        {L"MKT", L"STP", false, false},
        {L"1.25", L"STP LMT", true, true},
        {L"(Bid) + 0.05", L"STP", true, false},
        {L"MKT CLO", L"STP LMT", false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(CStringA(k.price).GetString());
        grid.SetItemText(row, type, k.type);
        // Type and stop are written again for each case because the case before may have emptied
        // them. They must hold text when the price's edit ends, or the checks for emptied cells
        // would prove nothing.
        grid.SetItemText(row, stop, _T("1.50"));
        grid.SetItemText(row, price, k.price);
        pane->HandleEndLabelEdit(row, price, grid.GetSafeHwnd());
        EXPECT_EQ(!grid.GetCell(row, type)->IsReadOnly(), k.typeEditable);
        EXPECT_EQ(!grid.GetCell(row, stop)->IsReadOnly(), k.stopEditable);
        if (!k.typeEditable) {
            EXPECT_TRUE(grid.GetItemText(row, type).IsEmpty());
        }
        if (!k.stopEditable) {
            EXPECT_TRUE(grid.GetItemText(row, stop).IsEmpty());
        }
    }
}

TEST_F(LiveLegs, AChainOptionDroppedOnALegTakesItsPlace)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    // The window is sized and shown first because the drop is aimed at a point, which requires the
    // grid's cells to be laid out.
    m_frame->MoveWindow(10, 10, 900, 500);
    m_frame->ShowWindow(SW_SHOWNOACTIVATE);
    m_frame->ShowSpreadPane();
    qel::gui::PumpPending();
    const int row = NewSpread(*pane, 40936, 1, false);
    pane->FillLeg(true, pane->SpreadNode(row), nullptr, 1, 1, row, false, false, _T("SYN OLD@O"));
    pane->FillSeriesCombos(row, -1);
    // The dropped text carries a symbol and its underlying. The strike and the put shown in the
    // leg's cells afterwards match this series entry, so the series is loaded before the drop.
    auto series = Chain({{"SYN NEW", DayText(30), 60, 'P'}});
    series->RqstId = -4;
    pane->OnQuoteReply(series.get());
    CGridCtrl* legs = pane->LegGridOf(row);
    // The selected bit is added to the state the cell already has, so its other bits stay as they
    // are. The drop is expected to clear the selection again.
    legs->SetItemState(1, 0, legs->GetItemState(1, 0) | CellSelected);
    CRect cell;
    // Row + 1 is the row of the legs grid, so the centre of this cell lies over the spread's legs.
    ASSERT_TRUE(pane->SpreadGrid().GetCellRect(row + 1, 1, &cell));
    CDragAndDropInfo info;
    info.m_SymList.AddTail(_T("SYN NEW.O"));
    // In this kind of drag the account list carries the underlying. The drop below with QQQ here
    // is refused for that reason, as the spread's underlying is SYN.
    info.m_AcctList.AddTail(_T("SYN"));
    EXPECT_TRUE(pane->DropLegText(info.IncodeFixString(), cell.CenterPoint()));
    const CSwRow* leg = Pane::LegRowOf(*legs, 1);
    EXPECT_EQ(leg->Symbol, _T("SYN NEW")) << "cut before the first dot";
    EXPECT_EQ(legs->GetItemText(1, Pane::LegCallPut), _T("PUT"));
    EXPECT_EQ(legs->GetItemText(1, Pane::LegStrike), _T("60.00"));
    EXPECT_FALSE(legs->IsCellSelected(1, 0));
    EXPECT_EQ(pane->SpreadGrid().GetFocusCell().row, row);
    // Another underlying's option changes nothing.
    legs->SetItemState(1, 0, legs->GetItemState(1, 0) | CellSelected);
    CDragAndDropInfo other;
    other.m_SymList.AddTail(_T("QQQ A"));
    other.m_AcctList.AddTail(_T("QQQ"));
    pane->DropLegText(other.IncodeFixString(), cell.CenterPoint());
    EXPECT_EQ(leg->Symbol, _T("SYN NEW"));
}

} // namespace

namespace {

TEST_F(LiveLegs, TheChainsMenuOffersTheSpreadsOfTheFocusedOption)
{
    COptionsChainView* view = OpenWithUnderlying(50);
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.Expanded = 1;
    const CStringA expiry = DayText(30);
    std::vector<Option> options;
    // Three strikes with a call and a put each make six options. The middle strike is the focused
    // one, so a neighbour exists on either side for a spread's second leg.
    for (int strike : {45, 50, 55})
        for (char side : {'C', 'P'})
            options.push_back({Name(expiry, side, std::to_string(strike)), expiry, double(strike), side});
    auto chain = Chain(options);
    m_frame->OnReplyMsg(chain.get());
    const std::string call50 = Name(expiry, 'C', "50");
    ASSERT_GT(FocusCall(*view, call50), 0);

    // Without the complex options right the spreads cannot be chosen.
    H.Global->StationCfg.Features3 = 0;
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(40924);
    view->ShowChainMenu(CPoint(5, 5));
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, 0u);
    std::vector<std::string> popups;
    for (const auto& item : menus[0].items)
        if ((item.state & MF_POPUP) != 0)
            popups.push_back(std::string(CStringA(item.text).GetString()));
    EXPECT_EQ(popups, (std::vector<std::string>{"BUY Spread", "SELL Spread"}));

    // 0x8000 is the bit behind the right: the same menu and the same queued choice now go through.
    H.Global->StationCfg.Features3 = 0x8000;
    H.Global->Settings.OoePriceDef = 0;
    // The press of OK is arranged before the menu is shown, since the choice made there opens the
    // dialog.
    PressOkWhenShown(_T("VERTICAL SPREAD"));
    qel::gui::QueuePopupMenuAnswer(40924);
    view->ShowChainMenu(CPoint(5, 5));
    menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].chosen, 40924u);
    // The spread comes once its dialog is answered, which a loaded machine
    // may bring after the menu.
    CGridCtrl& grid = m_frame->SpreadView()->SpreadGrid();
    // Three rows are the heading, the new spread and its legs row.
    ASSERT_TRUE(H.PumpUntil([&] { return grid.GetRowCount() == 3; })) << "a SELL Vertical was added";
    EXPECT_EQ(Text(grid, 1, Pane::SpreadColumnIndex(Pane::SideColumn)), "SELL");
    EXPECT_EQ(Text(*m_frame->SpreadView()->LegGridOf(1), 1, Pane::LegSide), "SELL");
}

} // namespace

namespace {

TEST_F(LiveLegs, ALegsOpenCloseFollowsTheAccountsPositionInItsSymbol)
{
    ASSERT_NE(OpenWithUnderlying(), nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    // The account arrives from the peers after the login, and its position and rights are read
    // from the cache, so the test waits until it is there.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.HasAccount(_T("DEMO-A2")); })) << H.LogText();
    const int row = NewSpread(*pane, 40936, 2, true);
    grid.SetItemText(row, Pane::SpreadColumnIndex(Pane::AcctColumn), _T("DEMO-A2"));
    Record("SYN OC", DayText(30), 50, 'C', 1, 1.1);
    Bind(*pane, row, 1, "SYN OC", "BUY");
    auto* stock = new CQuoteInfo;
    stock->Sym = "SYN";
    H.Global->Cache.m_mapQuoteInfo.SetAt(H.Global->JoinSymbolExchange(_T("SYN"), _T('*')), stock);
    // The stock leg is filled from a row that already carries its quote, in place of the quote key
    // used for the option leg. 100 is the leg's ratio.
    CSwRow underlying;
    underlying.Symbol = _T("SYN");
    underlying.Quote = stock;
    pane->FillLeg(true, pane->SpreadNode(row), &underlying, 100, 2, row, true);
    CGridCtrl* legs = pane->LegGridOf(row);
    // Stores a position, then reads it back by account, symbol and instrument, so a wrong result
    // further down cannot come from a position that was not kept. The quantity is signed: -5 is
    // short, 5 is long.
    const auto position = [&](const char* sym, char instrument, int qty) {
        CPositionMsg msg;
        msg.Acct = "DEMO-A2";
        msg.Sym = sym;
        msg.Instrument = instrument;
        msg.OpeningPosition = qty;
        ASSERT_NE(H.Global->Cache.StorePosition(msg), nullptr);
        const CPositionItemEx* found = std::as_const(H.Global->Cache).FindPosition(_T("DEMO-A2"), msg.Sym, instrument);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->OpeningPosition, qty);
    };
    struct Case {
        int leg;
        const wchar_t* side;
        int qty;
        const wchar_t* text;
    };
    // A trade against the position closes it: BUY on a short of 5 or SELL on a long of 5. With no
    // position, or one in the same direction, the option leg opens. A short sale of the stock
    // opens from zero, but with a short of 5 it gets no text.
    const Case cases[] = {
        {1, L"BUY", -5, L"CLOSE"}, {1, L"BUY", 0, L"OPEN"},   {1, L"BUY", 5, L"OPEN"},
        {1, L"SELL", 5, L"CLOSE"}, {1, L"SELL", 0, L"OPEN"},  {1, L"SELL", -5, L"OPEN"},
        {2, L"SSHRT", 0, L"OPEN"}, {2, L"SSHRT", -5, L""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << CStringA(k.side).GetString() << " " << k.qty);
        // Leg 1 is the option and leg 2 the stock, so the position is stored under the matching
        // symbol and instrument.
        if (k.leg == 1)
            position("SYN OC", 'O', k.qty);
        else
            position("SYN", 'E', k.qty);
        legs->SetItemText(k.leg, Pane::LegSide, k.side);
        EXPECT_STREQ(pane->GetLegOpenCloseText(row, *legs, k.leg).GetString(), k.text)
            << CStringA(Pane::LegRowOf(*legs, k.leg)->Symbol).GetString();
    }
    // Without the account's typed open/close right the cell is read-only
    // and empty after a refresh.
    pane->OnAccountChanged(_T("DEMO-A2"));
    EXPECT_TRUE(legs->GetCell(1, Pane::LegOpenClose)->IsReadOnly());
    EXPECT_TRUE(legs->GetItemText(1, Pane::LegOpenClose).IsEmpty());

    // The account gets the right: its update, pushed to the window, gives
    // the option leg its mark (SELL against a short of 5: OPEN) to edit; an
    // update of another account leaves the leg as it is.
    CAcctItem* account = H.Global->Cache.FindAccount(_T("DEMO-A2"));
    ASSERT_NE(account, nullptr);
    // The pushed message carries just its type and the account's name. The rights are read from
    // the cached account, so the flag has to be changed before the push.
    const auto push = [&](const char* acct) {
        CAcctMaintRqstMsg update;
        update.MsgType = static_cast<int>(MsgTypes::AcctUpdateMsg);
        update.Acct = acct;
        m_frame->OnUpdateMsg(&update, 0);
    };
    account->Flags2 |= 0x200;
    push("DEMO-A1");
    EXPECT_TRUE(legs->GetItemText(1, Pane::LegOpenClose).IsEmpty()) << "another account's update";
    push("DEMO-A2");
    EXPECT_FALSE(legs->GetCell(1, Pane::LegOpenClose)->IsReadOnly());
    EXPECT_STREQ(legs->GetItemText(1, Pane::LegOpenClose).GetString(), L"OPEN");
    // Clears this one right and keeps the account's other flags.
    account->Flags2 &= ~0x200;
    push("DEMO-A2");
    EXPECT_TRUE(legs->GetItemText(1, Pane::LegOpenClose).IsEmpty()) << "the right taken back";

    // The order still takes each leg's open/close from the position: a SELL
    // of a long option closes it.
    position("SYN OC", 'O', 5);
    legs->SetItemText(1, Pane::LegSide, L"SELL");
    const CSpreadOrderRow order = pane->ReadSpreadOrderRow(row);
    ASSERT_EQ(order.Legs.size(), 2u);
    // Index 0 of the order's legs is row 1 of the legs grid, as the order has no heading row.
    EXPECT_TRUE(order.Legs[0].OpenClose.IsEmpty());
    EXPECT_STREQ(order.Legs[0].OpenCloseByPosition.GetString(), L"CLOSE");
}

} // namespace

namespace {

// The program-wide "Delimiter" of the settings file, read again when a
// layout loads, separates the fields of the window's "SpreadList" and of a
// list file; a name holding it is escaped and comes back whole.
TEST_F(LiveLegs, ListsAndFilesTakeTheSeparatorOfTheSettingsFile)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The separator is written before the window opens and before the layout is loaded, because
    // loading the layout is what makes the program read it again.
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("Delimiter"), _T(";"), _T(".\\$QelGlobal.ini")));
    const CString layout = _T(".\\Semicolons.lay");
    // One harmless entry gives the layout file some content, so there is a file to load.
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("ShowLastTick"), _T("1"), layout));
    H.Global->LoadLayout(layout);
    m_frame = OpenFromMenu();
    ASSERT_NE(m_frame, nullptr) << H.LogText();
    Pane* pane = m_frame->SpreadView();
    CGridCtrl& grid = pane->SpreadGrid();
    const int vertical = BoundVertical(*pane);
    grid.SetItemText(vertical, Pane::SpreadColumnIndex(Pane::NameColumn), _T("MY; VERTICAL"));

    const std::wstring setting = pane->BuildSpreadListValue().GetString();
    // No comma at all may be left: one separator written the old way would be read as part of a
    // field.
    EXPECT_EQ(setting.find(L","), std::wstring::npos) << qel::WideToUtf8(setting.c_str());
    // The name's own semicolon gets a backslash in front, so "MY; VERTICAL" is stored as "MY\;
    // VERTICAL" and does not end the field early. The following ";SYN;" shows that the next field
    // is still in its place.
    EXPECT_NE(setting.find(L";MY\\; VERTICAL;SYN;"), std::wstring::npos) << qel::WideToUtf8(setting.c_str());

    const std::string path = TempFile("semicolons");
    ASSERT_TRUE(pane->SaveSpreadListFile(CString(path.c_str())));
    std::string file;
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        // At most 4096 bytes are read, which bounds what the two checks below can see.
        file.assign(buffer, std::fread(buffer, 1, sizeof buffer, f));
        std::fclose(f);
    }
    std::erase(file, '\0'); // the file's text is UTF-16: its characters are ASCII here
    EXPECT_NE(file.find(";MY\\; VERTICAL;"), std::string::npos) << file;
    EXPECT_EQ(file.find(','), std::string::npos) << file;

    qel::gui::QueueMessageBoxAnswer(IDYES);
    pane->OnDeleteAllSpreads();
    ASSERT_EQ(grid.GetRowCount(), 1);
    ASSERT_TRUE(pane->LoadSpreadListFile(CString(path.c_str())));
    ASSERT_GE(grid.GetRowCount(), 2);
    EXPECT_EQ(Text(grid, 1, Pane::SpreadColumnIndex(Pane::NameColumn)), "MY; VERTICAL");
    // Three rows are the heading and both legs. Had the name been split at its semicolon, the
    // fields after it would have moved by one.
    EXPECT_EQ(pane->LegGridOf(1)->GetRowCount(), 3);
}

} // namespace
