// Changing and cancelling sent algo orders against the peers: an order sent
// from the stage rests (a limit far below the market), lists in the lower
// pane, is changed in place and sent as a replace, then cancelled.
#include "AoeFixture.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeSend.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/grid/GridDateTimeCell.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/QuoteWalk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr unsigned ChangeRight = 0x40000000; // Features4
enum : int { Tick = 0, Side = 2, Sym = 3, Qty = 6, Display = 15, Start = 16, End = 17, LvsQty = 24 };

class AoeChangeEndToEnd : public CAoeWindowTest {
protected:
    // The trader may change orders unless told otherwise.
    explicit AoeChangeEndToEnd(bool changeRight = true)
        : CAoeWindowTest({{3, changeRight ? ChangeRight : 0u}})
    {
    }
    // The login with the order send, the accounts and the equity list, then
    // the window; null when any did not come.
    CAoeFrame* OpenToSend()
    {
        if (!LogIn())
            return nullptr;
        InstallOrderSend(*H.Global);
        if (!H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr && H.Global->Cache.IsOrderListDone('E'); }))
            return nullptr;
        return Open();
    }
    // A ticked buy that rests at the peers: its limit is below the market.
    static CStagedOrder Resting(int qty)
    {
        CStagedOrder resting;
        resting.Side = L"BUY";
        resting.Symbol = L"BAC";
        resting.Qty = qty;
        resting.Dest = L"ALGOLH";
        resting.Strategy = L"VWAP";
        resting.Price = L"31.00";
        resting.Account = L"DEMO-A1";
        resting.Selected = true;
        return resting;
    }
    // The stage's ticked rows sent (their quote asked first, as "Create..."
    // does) until the sent orders view lists `rows` orders.
    bool SendTicked(CAoeFrame& frame, int rows)
    {
        CMapStringToString symbols;
        symbols.SetAt(L"BAC", L"BAC");
        frame.RequestSymbolQuotes(symbols);
        if (!H.PumpUntil([&] { return H.Global->Cache.FindQuoteInfo(L"BAC") != nullptr; }))
            return false;
        qel::gui::QueueMessageBoxAnswer(IDYES);
        frame.Staged()->OnSendSelected();
        return H.PumpUntil([&] { return frame.Orders()->RowCount() == rows; });
    }
};

std::vector<CPeerFrame> OrdersSince(const CQelPeers& peers, size_t from)
{
    std::vector<CPeerFrame> all = trading_test::ReceivedOrders(peers);
    return std::vector<CPeerFrame>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}

// A trader without the change right.
class AoeChangeWithoutTheRight : public AoeChangeEndToEnd {
protected:
    AoeChangeWithoutTheRight() : AoeChangeEndToEnd(false) {}
};

} // namespace

// Without the change right an edited open order does not go out again.
TEST_F(AoeChangeWithoutTheRight, AnEditedOpenOrderIsNotSent)
{
    CAoeFrame* frame = OpenToSend();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->Staged()->AddRowFromStagedOrder(Resting(1000));
    ASSERT_TRUE(SendTicked(*frame, 1)) << H.LogText();
    CAoeOrderView& sent = *frame->Orders();
    const int qty = sent.ColumnOfCode(Qty);
    sent.Grid().SetItemText(1, qty, L"800");
    sent.OnEndLabelEdit(1, qty);
    const size_t before = trading_test::ReceivedOrders(Peers).size();
    EXPECT_FALSE(sent.SendChange(1));
    EXPECT_EQ(trading_test::ReceivedOrders(Peers).size(), before);
}

TEST_F(AoeChangeEndToEnd, AChangedRowGoesOutAsAReplaceAndATickedOneIsCancelled)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
        << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    CAoeOrderView& sent = *frame->Orders();

    CStagedOrder resting;
    resting.Side = L"BUY";
    resting.Symbol = L"BAC";
    resting.Qty = 1000;
    resting.Dest = L"ALGOLH";
    resting.Strategy = L"VWAP";
    resting.Price = L"31.00"; // below the market: it rests
    resting.Account = L"DEMO-A1";
    resting.DisplayQty = 600;
    resting.Selected = true;
    staged.AddRowFromStagedOrder(resting);
    // The price checks want the symbol's quote, as after "Create...".
    CMapStringToString symbols;
    symbols.SetAt(L"BAC", L"BAC");
    frame->RequestSymbolQuotes(symbols);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindQuoteInfo(L"BAC") != nullptr; })) << H.LogText();
    size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.OnSendSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() == 1; })) << H.LogText();
    EXPECT_EQ(sent.Grid().GetItemText(1, sent.ColumnOfCode(LvsQty)), L"1000");
    // VWAP at LHMS opens Display only before sending: the open order's
    // Display is read-only and greyed, its Start editable.
    EXPECT_FALSE(sent.Grid().IsCellEditable(1, sent.ColumnOfCode(Display)));
    EXPECT_EQ(sent.Grid().GetItemFgColour(1, sent.ColumnOfCode(Display)), RGB(96, 96, 96));
    EXPECT_TRUE(sent.Grid().IsCellEditable(1, sent.ColumnOfCode(Start)));
    const COrderUpdateItem* order = sent.OrderOfRow(1);
    ASSERT_NE(order, nullptr);
    const char tif = order->Tif;
    // An order id notice (63) refreshes the row's Status.
    // (The peers' own notice for the accepted order may come before or after
    // the pushed one: either refreshes the cell to what the order says.)
    const int status = sent.ColumnOfCode(1);
    sent.Grid().SetItemText(1, status, L"stale");
    // Whichever connect server the session took pushes the notice.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushOrderId(order->RecordId, {});
    ASSERT_TRUE(H.PumpUntil([&] { return sent.Grid().GetItemText(1, status) != L"stale"; })) << H.LogText();
    const CString statusText = sent.Grid().GetItemText(1, status);
    EXPECT_FALSE(statusText.IsEmpty());
    sent.ResetRows();
    EXPECT_EQ(sent.Grid().GetItemText(1, status), statusText) << "the refreshed cell is the order's own status";

    // 300 done, as the cache would hold after a partial fill.
    auto* cached = const_cast<COrderUpdateItem*>(order);
    cached->CumExecQty = 300;
    cached->LvsQty = 700;
    // Start at 09:30:00 on 17 December 2026, no end: the date-time cells hold
    // the order's own date and time (midnight without one).
    cached->StartTime = "20261217093000";
    cached->EndTime = "";
    sent.ResetRows();
    ASSERT_EQ(sent.RowCount(), 1);
    {
        auto* start = dynamic_cast<CGridCellDateTime*>(sent.Grid().GetCell(1, sent.ColumnOfCode(Start)));
        auto* end = dynamic_cast<CGridCellDateTime*>(sent.Grid().GetCell(1, sent.ColumnOfCode(End)));
        ASSERT_NE(start, nullptr);
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(start->GetTime()->GetTime(), DateTimeStringToTime("20261217093000"));
        EXPECT_EQ(CString(start->GetText()), L"09:30:00");
        EXPECT_EQ(end->GetTime()->GetTime(), TimeStringToTime("000000")) << "today's midnight";
    }

    // An edit marks its cell and ticks the row; edited back, the mark goes and the tick stays.
    CGridCtrl& grid = sent.Grid();
    const int qty = sent.ColumnOfCode(Qty);
    auto* tick = dynamic_cast<CGridCellCheck*>(grid.GetCell(1, sent.ColumnOfCode(Tick)));
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->GetCheck(), 0);
    grid.SetItemText(1, qty, L"800");
    sent.OnEndLabelEdit(1, qty);
    EXPECT_EQ(grid.GetItemBkColour(1, qty), RGB(64, 64, 0));
    EXPECT_EQ(tick->GetCheck(), 1);
    grid.SetItemText(1, qty, L"1000");
    sent.OnEndLabelEdit(1, qty);
    EXPECT_EQ(grid.GetItemBkColour(1, qty), RGB(24, 24, 24));
    EXPECT_EQ(tick->GetCheck(), 1);
    grid.SetItemText(1, qty, L"800");
    sent.OnEndLabelEdit(1, qty);

    // 1,000 with 300 done changed to 800: Qty 800, LvsQty 500, OldQty 1000, Display 600 lowered to 500.
    before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    sent.OnChangeSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersSince(Peers, before).size() >= 1; })) << H.LogText();
    const CPeerFrame change = OrdersSince(Peers, before).front();
    EXPECT_EQ(change.Field("Reasons"), "5") << change.Text;
    EXPECT_EQ(change.Field("Qty"), "800");
    EXPECT_EQ(change.Field("LvsQty"), "500");
    EXPECT_EQ(change.Field("OldQty"), "1000");
    EXPECT_EQ(change.Field("Display"), "500");
    EXPECT_EQ(change.Field("StartTime"), "20261217093000") << "the cell's own date";
    EXPECT_EQ(change.Field("EndTime"), "") << "midnight sends none";
    EXPECT_EQ(change.Field("Tif"), std::string(1, tif)) << "the order keeps its own time in force";
    EXPECT_NE(change.Field("Tracking").find("ClassicAOE"), std::string::npos) << change.Field("Tracking");
    EXPECT_EQ(sent.ErrorText, L"");
    // The peers take the change; the row is filled again from its update.
    ASSERT_TRUE(H.PumpUntil([&] { return grid.GetItemText(1, sent.ColumnOfCode(LvsQty)) == L"800"; })) << H.LogText();
    EXPECT_EQ(grid.GetItemText(1, qty), L"800");
    EXPECT_EQ(tick->GetCheck(), 0) << "unticked by its update";

    // 300 with 300 done is refused with its reason.
    cached = const_cast<COrderUpdateItem*>(sent.OrderOfRow(1));
    ASSERT_NE(cached, nullptr);
    cached->CumExecQty = 300;
    cached->LvsQty = cached->Qty - 300;
    // The order's own checks speak first: no quantity or no side is said so.
    const int side = sent.ColumnOfCode(Side);
    const CString sideText = grid.GetItemText(1, side);
    struct Refused {
        const wchar_t* qty;
        const wchar_t* side;
        const wchar_t* error;
    } refused[] = {{L"300", nullptr, L"- Quantity must be greater than the executed quantity.\n"},
                   {L"0", nullptr, L"- Quantity must be greater than zero.\n"},
                   {L"500", L"XYZ", L"- Side required.\n"}};
    for (const Refused& r : refused) {
        grid.SetItemText(1, side, r.side != nullptr ? CString(r.side) : sideText);
        grid.SetItemText(1, qty, r.qty);
        sent.OnEndLabelEdit(1, qty);
        before = trading_test::ReceivedOrders(Peers).size();
        qel::gui::QueueMessageBoxAnswer(IDYES);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        sent.OnChangeSelected();
        EXPECT_EQ(sent.ErrorText, r.error) << CStringA(r.qty).GetString() << ": " << CStringA(sent.ErrorText).GetString();
        EXPECT_EQ(trading_test::ReceivedOrders(Peers).size(), before);
    }
    grid.SetItemText(1, side, sideText);

    // A change meets both broker rules in turn: BOFA's TVOL with its volume
    // still needs the peg of a pegged order (a staged order does not).
    COrderMsg tvol;
    tvol.Side = 'B';
    tvol.Qty = 100;
    tvol.Sym = " IBM ";
    tvol.Acct = "DEMO-A1";
    tvol.Dest = "BOFA";
    tvol.Strategy = "TVOL";
    tvol.PriceType = 14;
    struct Case {
        int maxVolume;
        const wchar_t* error;
    } cases[] = {{0, L"- MaxPctVolume required for BOFA(TVOL) orders.\n"},
                 {10, L"- PegType required for BOFA(TVOL) orders.\n"}};
    for (const Case& c : cases) {
        tvol.MaxPctVolume = c.maxVolume;
        sent.ErrorText.Empty();
        EXPECT_FALSE(sent.ValidateChange(tvol)) << c.maxVolume;
        EXPECT_EQ(sent.ErrorText, c.error);
    }
    EXPECT_EQ(tvol.Sym, "IBM") << "trimmed first";
    CString staging;
    EXPECT_TRUE(aoe::ValidateOrder(tvol, staging) && aoe::CheckBrokerRules(tvol, staging)) << CStringA(staging).GetString();

    // Cancel: reason 4, the record id, the account and the window's mark
    // (a second after the change: one action a second per order).
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    sent.OnCancelSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersSince(Peers, before).size() >= 1; })) << H.LogText();
    const CPeerFrame cancel = OrdersSince(Peers, before).front();
    EXPECT_EQ(cancel.Field("Reasons"), "4") << cancel.Text;
    EXPECT_EQ(cancel.Field("RecordId"), std::to_string(order->RecordId));
    EXPECT_EQ(cancel.Field("Acct"), "DEMO-A1");
    EXPECT_EQ(cancel.Field("Sym"), "") << "only the cancel's fields";
    EXPECT_NE(cancel.Field("Tracking").find("ClassicAOE"), std::string::npos) << cancel.Field("Tracking");
    ASSERT_TRUE(H.PumpUntil([&] { return grid.GetItemText(1, sent.ColumnOfCode(LvsQty)) == L"0"; })) << H.LogText();
    EXPECT_FALSE(grid.IsCellEditable(1, sent.ColumnOfCode(Tick))) << "a closed order cannot be ticked";
    // A done order shows its parameters in the light text, none editable.
    for (int id : {Display, Start, End}) {
        EXPECT_FALSE(grid.IsCellEditable(1, sent.ColumnOfCode(id))) << id;
        EXPECT_EQ(grid.GetItemFgColour(1, sent.ColumnOfCode(id)), RGB(230, 230, 230)) << id;
    }

    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-changed.png").c_str())));
}

namespace {

// The columns of the painted ink (any channel above 60 on the dark cells and lines)
// within a cell: its left and right gaps.
std::pair<int, int> InkGaps(const qel::gui::CWindowImage& image, const CRect& cell)
{
    int left = -1, right = -1;
    for (int x = cell.left + 1; x < cell.right - 1; ++x)
        for (int y = cell.top + 1; y < cell.bottom - 1; ++y) {
            const COLORREF c = image.GetPixel(x, y);
            if (c != CLR_INVALID && (GetRValue(c) > 60 || GetGValue(c) > 60 || GetBValue(c) > 60)) {
                if (left < 0)
                    left = x;
                right = x;
                break;
            }
        }
    if (left < 0)
        return {-1, -1};
    return {left - cell.left, cell.right - 1 - right};
}

// Whether the ink within a cell stands centred, clear of its left edge.
::testing::AssertionResult InkCentred(const qel::gui::CWindowImage& image, const CRect& cell)
{
    const auto [left, right] = InkGaps(image, cell);
    if (left < 0)
        return ::testing::AssertionFailure() << "nothing painted";
    if (left <= 8 || std::abs(left - right) > 4)
        return ::testing::AssertionFailure() << "gaps " << left << " and " << right;
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(AoeChangeEndToEnd, TheYesOrNoColumnsOfTheSentOrdersStandCentred)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
        << H.LogText();
    // The sent grid's saved columns: S, Side, Sym, MOO, MOC, Opp Trade, Take Liq, Qty.
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"StageCols", L"0 2 3 45 46 47 48 6", global.LastStateIni));
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"StageWidths", L"24 60 60 80 80 80 80 60", global.LastStateIni));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeOrderView& sent = *frame->Orders();
    ASSERT_EQ(sent.ColumnOfCode(45), 3);

    CStagedOrder resting;
    resting.Side = L"BUY";
    resting.Symbol = L"BAC";
    resting.Qty = 100;
    resting.Dest = L"ALGOLH";
    resting.Strategy = L"VWAP";
    resting.Price = L"31.00";
    resting.Account = L"DEMO-A1";
    resting.Selected = true;
    frame->Staged()->AddRowFromStagedOrder(resting);
    CMapStringToString symbols;
    symbols.SetAt(L"BAC", L"BAC");
    frame->RequestSymbolQuotes(symbols);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindQuoteInfo(L"BAC") != nullptr; })) << H.LogText();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->Staged()->OnSendSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() == 1; })) << H.LogText();

    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();
    CGridCtrl& grid = sent.Grid();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    for (int code : {45, 46, 47, 48}) {
        const int col = sent.ColumnOfCode(code);
        EXPECT_EQ(grid.GetItemText(1, col), L"N") << code;
        for (int row : {0, 1}) {
            CRect cell;
            ASSERT_TRUE(grid.GetCellRect(row, col, &cell)) << code;
            EXPECT_TRUE(InkCentred(image, cell)) << code << " row " << row;
        }
    }
    // The quantity stays on the right.
    CRect qty;
    ASSERT_TRUE(grid.GetCellRect(1, sent.ColumnOfCode(6), &qty));
    const auto [qtyLeft, qtyRight] = InkGaps(image, qty);
    EXPECT_LT(qtyRight, qtyLeft);
}

// The stage's yes-or-no cells stand centred like the sent grid's.
TEST_F(AoeChangeEndToEnd, TheYesOrNoCellsOfAStagedRowStandCentred)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.IsOrderListDone('E'); })) << H.LogText();
    // The stage's saved columns: S, Side, Sym, MOO, MOC, Opp Trade, Take Liq, Qty.
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"SliceCols", L"0 1 2 41 42 43 44 5", global.LastStateIni));
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"SliceWidths", L"24 60 60 80 80 80 80 60", global.LastStateIni));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    ASSERT_EQ(staged.GetColumnIndex(41), 3);

    CStagedOrder order;
    order.Side = L"BUY";
    order.Symbol = L"BAC";
    order.Qty = 100;
    order.Dest = L"ALGOLH";
    order.Strategy = L"VWAP";
    order.Moo = L"Y";
    order.Moc = L"N";
    order.OppTrade = L"Y";
    order.TakeLiq = L"N";
    ASSERT_EQ(staged.AddRowFromStagedOrder(order), 1);

    frame->MoveWindow(50, 50, 900, 420);
    qel::gui::PumpPending();
    CGridCtrl& grid = staged.Grid();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    ASSERT_FALSE(image.IsNull());
    const struct {
        int id;
        const wchar_t* text;
    } cells[] = {{41, L"Y"}, {42, L"N"}, {43, L"Y"}, {44, L"N"}};
    for (const auto& c : cells) {
        const int col = staged.GetColumnIndex(c.id);
        EXPECT_EQ(grid.GetItemText(1, col), c.text) << c.id;
        CRect cell;
        ASSERT_TRUE(grid.GetCellRect(1, col, &cell)) << c.id;
        EXPECT_TRUE(InkCentred(image, cell)) << c.id;
    }
    // The quantity stays on the right.
    CRect qty;
    ASSERT_TRUE(grid.GetCellRect(1, staged.GetColumnIndex(5), &qty));
    const auto [qtyLeft, qtyRight] = InkGaps(image, qty);
    EXPECT_LT(qtyRight, qtyLeft);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("algo-staged-yes-no.png").c_str())));
}

// "Avg Exe Prc" shows exactly the program's price decimals, also when the
// prices drop their trailing zeros elsewhere.
TEST_F(AoeChangeEndToEnd, TheAverageFillPriceShowsThePriceDecimals)
{
    CGlobal& global = *H.Global;
    WritePrivateProfileString(L"General", L"Precision", L"0", global.LastStateIni);
    WritePrivateProfileString(L"General", L"MinPrecision", L"1", global.LastStateIni);
    global.Settings.LoadGeneral(false);
    ASSERT_TRUE(LogIn()) << H.LogText();
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
        << H.LogText();
    // The sent grid's saved columns: S, Side, Sym, Qty, Exe Qty, Avg Exe Prc.
    ASSERT_TRUE(WritePrivateProfileString(CAoeFrame::Section, L"StageCols", L"0 2 3 6 25 26", global.LastStateIni));
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeOrderView& sent = *frame->Orders();

    CStagedOrder buy;
    buy.Side = L"BUY";
    buy.Symbol = L"BAC";
    buy.Qty = 100;
    buy.Dest = L"ALGOLH";
    buy.Strategy = L"VWAP";
    buy.Price = L"34.50"; // above the offer: it fills
    buy.Account = L"DEMO-A1";
    buy.Selected = true;
    frame->Staged()->AddRowFromStagedOrder(buy);
    // The market held with its offer off the whole dollar (the buy fills
    // there), so that the average has decimals to drop.
    Peers.HoldMarket(true);
    const auto whole = [](double price) { return std::fabs(price - std::round(price)) < 1e-6; };
    CWalkQuote walk;
    for (int step = 0; step < 100 && Peers.WalkQuote("BAC", walk) && whole(walk.Ask); ++step)
        Peers.StepMarket(1);
    ASSERT_FALSE(whole(walk.Ask)) << walk.Ask;
    ASSERT_LT(walk.Ask, 34.50);
    CMapStringToString symbols;
    symbols.SetAt(L"BAC", L"BAC");
    frame->RequestSymbolQuotes(symbols);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindQuoteInfo(L"BAC") != nullptr; })) << H.LogText();
    // Yes to the send and to the warning about a price above the market.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->Staged()->OnSendSelected();
    const int exeQty = sent.ColumnOfCode(25), avg = sent.ColumnOfCode(26);
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() == 1 && sent.Grid().GetItemText(1, exeQty) == L"100"; }))
        << H.LogText();
    const COrderUpdateItem* order = sent.OrderOfRow(1);
    ASSERT_NE(order, nullptr);
    ASSERT_GT(order->AvgExecPrice, 30.0);
    ASSERT_NE(order->AvgExecPrice, std::floor(order->AvgExecPrice)) << "a fill at a whole price shows nothing";
    CString expected;
    expected.Format(L"%.0lf", order->AvgExecPrice);
    EXPECT_EQ(sent.Grid().GetItemText(1, avg), expected);
}

// After a heading click has sorted the sent orders, an order's update from
// the server still lands on that order's own row, and the totals follow.
TEST_F(AoeChangeEndToEnd, AnUpdateAfterAHeadingSortFindsItsOwnRow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
        << H.LogText();
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    CAoeOrderView& sent = *frame->Orders();
    for (const auto& [qty, price] : {std::pair{1000, L"31.00"}, std::pair{200, L"30.00"}}) {
        CStagedOrder resting;
        resting.Side = L"BUY";
        resting.Symbol = L"BAC";
        resting.Qty = qty;
        resting.Dest = L"ALGOLH";
        resting.Strategy = L"VWAP";
        resting.Price = price; // below the market: it rests
        resting.Account = L"DEMO-A1";
        resting.Selected = true;
        staged.AddRowFromStagedOrder(resting);
    }
    ASSERT_TRUE(SendTicked(*frame, 2)) << H.LogText();
    CGridCtrl& grid = sent.Grid();
    const int qty = sent.ColumnOfCode(Qty);
    const int lvs = sent.ColumnOfCode(LvsQty);
    ASSERT_TRUE(H.PumpUntil([&] { return sent.BuyTotal() == 1200; })) << H.LogText();

    // A click on the Qty heading: the smaller order first, then the larger.
    for (int clicks = 0; clicks < 2 && grid.GetItemText(1, qty) != L"200"; ++clicks) {
        CRect heading;
        ASSERT_TRUE(grid.GetCellRect(0, qty, &heading));
        const LPARAM at = MAKELPARAM(heading.CenterPoint().x, heading.CenterPoint().y);
        grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        grid.SendMessage(WM_LBUTTONUP, 0, at);
        qel::gui::PumpPending();
    }
    ASSERT_EQ(grid.GetItemText(1, qty), L"200");
    ASSERT_EQ(grid.GetItemText(2, qty), L"1000");
    const COrderUpdateItem* small = sent.OrderOfRow(1);
    ASSERT_NE(small, nullptr);
    const int smallId = small->RecordId;

    // The smaller order changed to 300: the server's update fills its row.
    grid.SetItemText(1, qty, L"300");
    sent.OnEndLabelEdit(1, qty);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    sent.OnChangeSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return grid.GetItemText(1, lvs) == L"300" || grid.GetItemText(2, lvs) == L"300"; }))
        << H.LogText();
    EXPECT_EQ(grid.GetItemText(1, lvs), L"300");
    EXPECT_EQ(grid.GetItemText(2, lvs), L"1000") << "the other order's row is untouched";
    ASSERT_NE(sent.OrderOfRow(1), nullptr);
    EXPECT_EQ(sent.OrderOfRow(1)->RecordId, smallId);
    EXPECT_EQ(sent.RowOfOrder(smallId), 1);
    EXPECT_EQ(sent.BuyTotal(), 1300);
}

// The settings broadcast builds the sent orders' option lists again: a row
// set up after it offers the new price words.
TEST_F(AoeChangeEndToEnd, TheSettingsBroadcastRebuildsTheSentRowsOptionLists)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E'); }))
        << H.LogText();
    CStringList& prices = global.Settings.PriceList;
    prices.RemoveAll();
    prices.AddTail(L"MKT");
    CAoeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAoeStagedView& staged = *frame->Staged();
    CAoeOrderView& sent = *frame->Orders();
    CStagedOrder resting;
    resting.Side = L"BUY";
    resting.Symbol = L"BAC";
    resting.Qty = 100;
    resting.Dest = L"ALGOLH";
    resting.Strategy = L"VWAP";
    resting.Price = L"31.00"; // below the market: it rests
    resting.Account = L"DEMO-A1";
    resting.Selected = true;
    staged.AddRowFromStagedOrder(resting);
    CMapStringToString symbols;
    symbols.SetAt(L"BAC", L"BAC");
    frame->RequestSymbolQuotes(symbols);
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindQuoteInfo(L"BAC") != nullptr; })) << H.LogText();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    staged.OnSendSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() == 1; })) << H.LogText();
    constexpr int Price = 13;
    const auto options = [&] {
        std::vector<CString> texts;
        if (auto* combo = dynamic_cast<CGridCellCombo*>(sent.Grid().GetCell(1, sent.ColumnOfCode(Price))))
            for (INT_PTR i = 0; i < combo->GetOptions().GetSize(); ++i)
                texts.push_back(combo->GetOptions()[i]);
        return texts;
    };
    EXPECT_EQ(options(), (std::vector<CString>{L"MKT"}));

    prices.AddTail(L"MKT CLO");
    global.Services.BroadcastSettingsChanged(0);
    ASSERT_TRUE(H.PumpUntil([&] { return sent.RowCount() == 1; })) << H.LogText();
    EXPECT_EQ(options(), (std::vector<CString>{L"MKT", L"MKT CLO"}));
}

// A change sends the order's own start, end and received times wherever
// their cells are not read: the received time is never open on a sent row,
// and a strategy without times closes the start and end.
TEST_F(AoeChangeEndToEnd, AChangeKeepsTheOrdersTimesWhoseCellsAreClosed)
{
    CAoeFrame* frame = OpenToSend();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeOrderView& sent = *frame->Orders();
    CStagedOrder resting = Resting(1000);
    resting.StartTime = TimeStringToTime("093000");
    resting.EndTime = TimeStringToTime("153000");
    resting.RcvdTime = TimeStringToTime("091500");
    frame->Staged()->AddRowFromStagedOrder(resting);
    ASSERT_TRUE(SendTicked(*frame, 1)) << H.LogText();
    const COrderUpdateItem* order = sent.OrderOfRow(1);
    ASSERT_NE(order, nullptr);
    // The order as the peers hold it.
    const std::string start = order->StartTime.GetString(), end = order->EndTime.GetString();
    ASSERT_EQ(start.size(), 14u) << start;
    EXPECT_EQ(start.substr(8), "093000");
    EXPECT_EQ(end.substr(8), "153000");
    ASSERT_EQ(std::string(order->OrderRcvdTime.GetString()), "091500");

    CGridCtrl& grid = sent.Grid();
    constexpr int Strategy = 5, RcvdTime = 52; // column codes
    EXPECT_FALSE(grid.IsCellEditable(1, sent.ColumnOfCode(RcvdTime)));
    // SMART at this broker takes no times: the start and end close.
    const int strategy = sent.ColumnOfCode(Strategy);
    grid.SetItemText(1, strategy, L"SMART");
    sent.OnEndLabelEdit(1, strategy);
    for (int code : {int(Start), int(End), RcvdTime})
        EXPECT_FALSE(grid.IsCellEditable(1, sent.ColumnOfCode(code))) << code;
    const int qty = sent.ColumnOfCode(Qty);
    grid.SetItemText(1, qty, L"800");
    sent.OnEndLabelEdit(1, qty);

    const size_t before = trading_test::ReceivedOrders(Peers).size();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    sent.OnChangeSelected();
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersSince(Peers, before).size() >= 1; })) << H.LogText();
    const CPeerFrame change = OrdersSince(Peers, before).front();
    EXPECT_EQ(change.Field("Reasons"), "5") << change.Text;
    EXPECT_EQ(change.Field("Qty"), "800");
    EXPECT_EQ(change.Field("Strategy"), "SMART");
    EXPECT_EQ(change.Field("StartTime"), start) << change.Text;
    EXPECT_EQ(change.Field("EndTime"), end);
    EXPECT_EQ(change.Field("OrderRcvdTime"), "091500") << change.Text;
}

// The right click's menus: the stage's row menu only over a data row, the
// sent orders' menu over a data row, below the rows and in an empty grid.
TEST_F(AoeChangeEndToEnd, TheSentOrdersMenuOpensAlsoOverNoCell)
{
    CAoeFrame* frame = OpenToSend();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAoeStagedView& staged = *frame->Staged();
    CAoeOrderView& sent = *frame->Orders();
    constexpr UINT ChangeSelected = 1002;
    // The menus shown by a click on a grid's last data row (or below it,
    // or in the middle of an empty grid).
    const auto click = [&](CGridCtrl& grid, bool onRow) {
        CPoint at;
        CRect client, cell;
        grid.GetClientRect(&client);
        if (grid.GetRowCount() < 2)
            at = client.CenterPoint();
        else {
            EXPECT_TRUE(grid.GetCellRect(grid.GetRowCount() - 1, 1, &cell));
            at = onRow ? cell.CenterPoint() : CPoint(cell.CenterPoint().x, cell.bottom + 10);
        }
        EXPECT_LT(at.y, client.bottom);
        return RightClick(grid, at);
    };
    const auto hasChange = [](const std::vector<qel::gui::PopupMenuRecord>& menus) {
        if (menus.size() != 1)
            return false;
        for (const auto& item : menus[0].items)
            if (item.id == ChangeSelected)
                return true;
        return false;
    };

    ASSERT_EQ(sent.RowCount(), 0);
    EXPECT_TRUE(hasChange(click(sent.Grid(), false))) << "an empty grid";

    staged.AddRowFromStagedOrder(Resting(100));
    staged.AddRowFromStagedOrder(Resting(100));
    EXPECT_EQ(click(staged.Grid(), true).size(), 1u) << "the stage, a data row";
    EXPECT_TRUE(click(staged.Grid(), false).empty()) << "the stage, below its rows";

    ASSERT_TRUE(SendTicked(*frame, 2)) << H.LogText();
    EXPECT_TRUE(click(staged.Grid(), false).empty()) << "the emptied stage";
    EXPECT_TRUE(hasChange(click(sent.Grid(), true))) << "a sent order";
    EXPECT_TRUE(hasChange(click(sent.Grid(), false))) << "below the sent orders";
}
