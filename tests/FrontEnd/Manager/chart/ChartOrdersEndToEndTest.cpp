// Orders and executions on the chart window after the demo login against
// the peers (manager flag cleared): a working order of the chart's symbol
// is a dashed line that a drag moves, the replace reaching the peers; the
// confirmation refused, Esc, a plain click and a fill while the box is open
// send nothing; executions are markers on their bars and a position shows
// in the box. The grabs are kept as PNG beside the tests.
#include "ChartTestFixture.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartOrder.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartPanel.h"
#include "FrontEnd/Manager/chartengine/objects/SymbolObject.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/OrderSymbolIndex.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iterator>
#include <vector>

namespace {


using chart_test::PngPath;

class ChartOrdersEndToEnd : public chart_test::ChartWindowFixture {
protected:
    ChartOrdersEndToEnd() : ChartWindowFixture(_T("ChartOrdersEndToEnd")) {}
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        H.Global->ModalDialogHook = nullptr;
        ChartWindowFixture::TearDown();
    }
    // Logged in with the order and trade lists in, orders sent as the
    // order windows send them, the manager flag cleared.
    bool LogInToTrade()
    {
        if (!LogIn())
            return false;
        CGlobal& global = *H.Global;
        global.ManagerMode = false;
        global.StationCfg.Features4 |= OrderChangeRight;
        InstallOrderSend(global);
        // The order windows' dialogs (confirmations, reports) answer OK.
        global.ModalDialogHook = [](CDialog*) { return IDOK; };
        return H.PumpUntil([&] {
            return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E')
                   && global.Cache.IsTradeListDone('E');
        });
    }
    // A market buy of GLDX sent as the order windows send it, every
    // confirmation answered Yes.
    bool BuyAtMarket(CChartFrame& frame, int quantity)
    {
        COrderMsg order;
        FillTestOrder(order, "DEMO-A1", quantity);
        order.Sym = "GLDX";
        for (int box = 0; box < 3; ++box)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        const bool sent = !H.Global->Services.CheckOrderBeforeSend(&order, &frame, nullptr, true).IsEmpty();
        qel::gui::ClearMessageBoxAnswers();
        return sent;
    }
    CChartFrame* OpenChart(const wchar_t* symbol)
    {
        CChartFrame* frame = OpenChartWindow();
        if (frame == nullptr)
            return nullptr;
        MSG posted{};
        ::PeekMessage(&posted, frame->View->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE);
        CChartView& view = *frame->View;
        view.Settings.ShowOrders = view.Settings.EnableOrderChange = view.Settings.ConfirmOrderChange = true;
        view.Settings.ShowExes = true;
        view.ApplySettings();
        view.ChangeSymbol(symbol, true);
        if (!H.PumpUntil([&] {
                return view.Symbol == symbol && view.DataReceived && view.QuoteRecord != nullptr
                       && view.Chart.GetRecordCount() > 0;
            }))
            return nullptr;
        return frame;
    }
    std::vector<ChartOrder*> Lines(CChartView& view)
    {
        std::vector<ChartOrder*> lines;
        if (CChartPanel* panel = view.PricePanel())
            for (const auto& l : panel->orderLines)
                if (auto* line = dynamic_cast<ChartOrder*>(l.get()))
                    lines.push_back(line);
        return lines;
    }
    // The one line of the record, after the refresh ticks.
    ChartOrder* LineOf(CChartFrame& frame, int recordId)
    {
        frame.OnBlinkTimer();
        for (ChartOrder* line : Lines(*frame.View))
            if (line->recordId == recordId)
                return line;
        return nullptr;
    }
    int SendLimit(CChartFrame& frame, const char* symbol, char side, int qty, double price, int priceType)
    {
        COrderMsg order;
        FillTestOrder(order, "DEMO-A1", qty);
        order.Sym = symbol;
        order.Side = side;
        order.PriceType = priceType;
        if (priceType == PriceTypes::LmtStp)
            order.StpPrice = price;
        else
            order.LmtPrice = price;
        for (int box = 0; box < 3; ++box)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        const CString sent = H.Global->Services.CheckOrderBeforeSend(&order, &frame, nullptr, true);
        qel::gui::ClearMessageBoxAnswers();
        if (sent.IsEmpty())
            return 0;
        int id = 0;
        H.PumpUntil([&] {
            for (COrderUpdateItem* o : qel::cache::OrdersOfSymbol(H.Global->Cache, 'E', symbol))
                if (o->Side == side && o->Qty == qty && o->RecordId > 0
                    && (priceType == PriceTypes::LmtStp ? o->StpPrice : o->LmtPrice) == price)
                    id = o->RecordId;
            return id != 0;
        });
        return id;
    }
    // Logged in, a GLDX chart open and a limit buy of 100 at 17.90 sent: its
    // line, or null when a step failed.
    ChartOrder* LimitBuyLine(CChartFrame*& frame, int& id)
    {
        if (!LogInToTrade() || (frame = OpenChart(L"GLDX")) == nullptr)
            return nullptr;
        id = SendLimit(*frame, "GLDX", 'B', 100, 17.90, PriceTypes::Lmt);
        ChartOrder* line = nullptr;
        if (id != 0)
            H.PumpUntil([&] { return (line = LineOf(*frame, id)) != nullptr; });
        return line;
    }
    std::vector<CPeerFrame> ConnectFrames(int type)
    {
        std::vector<CPeerFrame> all;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(type))
                all.push_back(f);
        return all;
    }
    std::vector<CPeerFrame> Replaces()
    {
        std::vector<CPeerFrame> found;
        for (const CPeerFrame& f : ConnectFrames(MsgTypes::OrderMsg))
            if (f.Field("Reasons") == "5")
                found.push_back(f);
        return found;
    }
    // A press on the line, moves with the button held, the release at `to`.
    void Drag(CChartView& view, int fromY, int toY, bool move = true)
    {
        const int x = (view.Chart.m_Width > 0 ? view.Chart.m_Width : 400) / 2;
        view.Chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, fromY));
        view.Chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, fromY));
        if (move) {
            view.Chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (fromY + toY) / 2));
            view.Chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, toY));
        }
        view.Chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, toY));
    }
    // The row whose value makes the drop price `price`.
    static int RowFor(CChartView& view, double price, double tick = 0)
    {
        CChartPanel* panel = view.PricePanel();
        const int guess = static_cast<int>(panel->ValueToY(price));
        for (int d = 0; d < 40; ++d)
            for (const int y : {guess + d, guess - d})
                if (chartwindow::DropPrice(price, panel->YToValue(y), tick) == price)
                    return y;
        return guess;
    }
};

// The view and the record a test's timer reaches while the box is open.
CChartView* g_view = nullptr;
COrderUpdateItem* g_record = nullptr;
bool g_filledWhileOpen = false;

void FillWhileTheBoxIsOpen(HWND, UINT, UINT_PTR id, DWORD)
{
    ::KillTimer(nullptr, id);
    // The order fills: the cache's record changes and the lines are rebuilt
    // under the line that asked.
    g_record->Status = OrderStatus::Filled;
    g_record->CumExecQty = g_record->Qty;
    g_record->LvsQty = 0;
    g_view->RefreshOrderLines();
    g_filledWhileOpen = true;
    ::SendMessage(::GetActiveWindow(), WM_COMMAND, IDYES, 0);
}

TEST_F(ChartOrdersEndToEnd, ALimitOrderIsALineThatADragMovesThroughAReplace)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    EXPECT_GE(frame->OrderListRequests, 1);
    bool listAsked = false;
    for (const CPeerFrame& f : ConnectFrames(MsgTypes::OrderListRqstMsg))
        listAsked = listAsked || (f.Field("RecordCnt") == "250" && f.Field("Instrument") == "E");
    EXPECT_TRUE(listAsked) << "the window asks for today's equity orders, 250 a page";

    const int id = SendLimit(*frame, "GLDX", 'B', 100, 17.90, PriceTypes::Lmt);
    ASSERT_NE(id, 0) << H.LogText();
    ChartOrder* line = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] { return (line = LineOf(*frame, id)) != nullptr; })) << H.LogText();
    EXPECT_EQ(line->LabelText(), L"DEMO-A1 - Lmt: 17.90 (100)");
    EXPECT_EQ(line->color, static_cast<COLORREF>(0xFF2323));
    EXPECT_TRUE(line->draggable);
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-order-line.png").c_str()));

    // A drop that reads 17.96 asks, Yes sends the replace.
    const int at = static_cast<int>(view.PricePanel()->ValueToY(17.90));
    const size_t before = Replaces().size();
    qel::gui::TakeMessageBoxRecords();
    for (int box = 0; box < 4; ++box)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    Drag(view, at, RowFor(view, 17.96));
    qel::gui::ClearMessageBoxAnswers();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front().caption, L"Confirm Order Change");
    EXPECT_EQ(boxes.front().text, L"Are you sure you want to change the order price from 17.90 to 17.96?");
    ASSERT_TRUE(H.PumpUntil([&] { return Replaces().size() > before; })) << H.LogText();
    const CPeerFrame replace = Replaces().back();
    EXPECT_EQ(replace.Field("OldQty"), "100") << replace.Text;
    EXPECT_NE(replace.Text.find("OldAcct=DEMO-A1"), std::string::npos) << replace.Text;
    EXPECT_EQ(replace.Field("ClOrdId"), "") << replace.Text;
    EXPECT_NE(replace.Field("Tracking").find("Chart"), std::string::npos) << replace.Text;
    EXPECT_EQ(std::stod(replace.Field("LmtPrice")), 17.96) << replace.Text;
    // The peers' update moves the line.
    ASSERT_TRUE(H.PumpUntil([&] {
        line = LineOf(*frame, id);
        return line != nullptr && line->price == 17.96;
    })) << H.LogText();
    EXPECT_EQ(line->LabelText(), L"DEMO-A1 - Lmt: 17.96 (100)");

    // No rebuilds the lines and sends nothing; so do Esc during a drag and
    // a plain click (which selects the line).
    const size_t sent = Replaces().size();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Drag(view, static_cast<int>(view.PricePanel()->ValueToY(17.96)), RowFor(view, 17.99));
    qel::gui::ClearMessageBoxAnswers();
    line = LineOf(*frame, id);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->price, 17.96);

    const int y = static_cast<int>(view.PricePanel()->ValueToY(17.96));
    const int x = view.Chart.m_Width / 2;
    view.Chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    view.Chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    view.Chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, RowFor(view, 18.02)));
    MSG esc{frame->m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    frame->PreTranslateMessage(&esc);
    view.Chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, RowFor(view, 18.02)));
    ASSERT_EQ(Lines(view).size(), 1u);
    EXPECT_NE(Lines(view).front()->y1, y) << "after Esc the line stays where it was let go";
    EXPECT_EQ(Lines(view).front()->price, 17.96);
    view.RefreshOrderLines();

    Drag(view, y, y, false);
    const auto shown = Lines(view);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown.front()->selected) << "a click selects the line";

    // A drag that starts off the line and ends on it is not the line's.
    {
        CChartPanel* panel = view.PricePanel();
        const int off = y + 40 < panel->bottom ? y + 40 : y - 40;
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view.Chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, off));
        view.Chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, off));
        view.Chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, (off + y) / 2));
        const int on = static_cast<int>(view.PricePanel()->ValueToY(17.96));
        view.Chart.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, on));
        view.Chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, on));
        qel::gui::ClearMessageBoxAnswers();
        ASSERT_EQ(Lines(view).size(), 1u);
        EXPECT_EQ(Lines(view).front()->price, 17.96);
    }
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Replaces().size(), sent) << "No, Esc and a click send nothing";
    const auto asked = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(asked.size(), 1u) << "only the refused confirmation was asked";
    EXPECT_EQ(asked.front().answer, IDNO);

    // The order fills while the confirmation is open: Yes sends nothing.
    g_view = &view;
    g_record = nullptr;
    for (COrderUpdateItem* o : qel::cache::OrdersOfSymbol(H.Global->Cache, 'E', "GLDX"))
        if (o->RecordId == id)
            g_record = o;
    ASSERT_NE(g_record, nullptr);
    g_filledWhileOpen = false;
    view.RefreshOrderLines();
    ::SetTimer(nullptr, 0, 50, &FillWhileTheBoxIsOpen);
    Drag(view, static_cast<int>(view.PricePanel()->ValueToY(17.96)), RowFor(view, 18.01));
    EXPECT_TRUE(g_filledWhileOpen);
    const auto filled = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled.front().caption, L"Confirm Order Change");
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Replaces().size(), sent) << "the filled order is not changed";
    EXPECT_EQ(LineOf(*frame, id), nullptr) << "a filled order has no line";

    // Without the confirmation the drop sends at once.
    view.Settings.ConfirmOrderChange = false;
    view.ApplySettings();
    const int second = SendLimit(*frame, "GLDX", 'B', 200, 17.95, PriceTypes::Lmt);
    ASSERT_NE(second, 0) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return LineOf(*frame, second) != nullptr; })) << H.LogText();
    qel::gui::TakeMessageBoxRecords();
    for (int box = 0; box < 3; ++box)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    Drag(view, static_cast<int>(view.PricePanel()->ValueToY(17.95)), RowFor(view, 17.98));
    qel::gui::ClearMessageBoxAnswers();
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        EXPECT_NE(box.caption, L"Confirm Order Change");
    ASSERT_TRUE(H.PumpUntil([&] { return Replaces().size() > sent; })) << H.LogText();
    EXPECT_EQ(std::stod(Replaces().back().Field("LmtPrice")), 17.98) << Replaces().back().Text;
}

// The pointer resting on an order line arms the hover event, but when it
// fires the order line shows no label (line studies do).
// Two working orders at one price: the drag moves the line it pressed, and
// only that order is asked about and replaced.
TEST_F(ChartOrdersEndToEnd, ADragOverTwoLinesAtOnePriceMovesOneOrder)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const int first = SendLimit(*frame, "GLDX", 'B', 100, 17.90, PriceTypes::Lmt);
    const int second = SendLimit(*frame, "GLDX", 'B', 200, 17.90, PriceTypes::Lmt);
    ASSERT_NE(first, 0) << H.LogText();
    ASSERT_NE(second, 0) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return LineOf(*frame, first) != nullptr && LineOf(*frame, second) != nullptr; }))
        << H.LogText();
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();

    const size_t before = Replaces().size();
    qel::gui::TakeMessageBoxRecords();
    for (int box = 0; box < 4; ++box)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    Drag(view, static_cast<int>(view.PricePanel()->ValueToY(17.90)), RowFor(view, 17.96));
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    // The replaced order's line moves once the peers confirm it.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const int id : {first, second})
            if (const ChartOrder* line = LineOf(*frame, id); line != nullptr && line->price == 17.96)
                return true;
        return false;
    })) << H.LogText();
    const std::vector<CPeerFrame> sent = Replaces();
    ASSERT_EQ(sent.size(), before + 1);
    EXPECT_EQ(std::stod(sent.back().Field("LmtPrice")), 17.96) << sent.back().Text;
    int still = 0;
    for (const int id : {first, second})
        if (const ChartOrder* line = LineOf(*frame, id); line != nullptr && line->price == 17.90)
            ++still;
    EXPECT_EQ(still, 1);
}

TEST_F(ChartOrdersEndToEnd, AnOrderLineShowsNoHoverLabel)
{
    CChartFrame* frame = nullptr;
    int id = 0;
    ChartOrder* line = LimitBuyLine(frame, id);
    ASSERT_NE(line, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    const int x = view.Chart.m_Width / 2;
    const int y = static_cast<int>(view.PricePanel()->ValueToY(17.90));
    std::shared_ptr<CCOL> held; // the line the pointer rests on, kept should the lines be rebuilt
    for (const auto& l : view.PricePanel()->orderLines)
        if (l.get() == line)
            held = l;
    ASSERT_NE(held, nullptr);
    view.Chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    auto& hoverDue = view.Chart.m_DelayedDue[1];
    ASSERT_NE(hoverDue, std::chrono::steady_clock::time_point()) << "the pointer on the line arms the hover event";
    ASSERT_TRUE(H.PumpUntil([&] { return hoverDue == std::chrono::steady_clock::time_point(); }))
        << "the hover event fires";
    EXPECT_TRUE(line->valueView.labelText.IsEmpty()) << qel::WideToUtf8(line->valueView.labelText.GetString());
    for (ChartOrder* now : Lines(view))
        EXPECT_TRUE(now->valueView.labelText.IsEmpty());
}

// The label box of an order line is sized by the chart's label font: a
// larger font from the window's settings widens it.
TEST_F(ChartOrdersEndToEnd, TheOrderLabelBoxFollowsTheLabelFontOfTheSettings)
{
    CChartFrame* frame = nullptr;
    int id = 0;
    ChartOrder* line = LimitBuyLine(frame, id);
    ASSERT_NE(line, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const int length = line->LabelText().GetLength();
    // The right edge of the box, on a row below the dashed line, and the
    // width the label font gives.
    auto measure = [&](int& expected) {
        view.Chart.Update();
        view.Chart.Redraw();
        qel::gui::PumpPending();
        const int y = static_cast<int>(view.PricePanel()->ValueToY(17.90));
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.Chart.m_hWnd, TRUE);
        int right = -1;
        for (int x = 0; x < view.Chart.m_Width; ++x)
            if (image.GetPixel(x, y + 12) == static_cast<COLORREF>(0xFF2323))
                right = x;
        CClientDC dc(&view.Chart);
        CFont* old = dc.SelectObject(view.Chart.GetScaleFont());
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(old);
        expected = length * static_cast<int>(tm.tmAveCharWidth * 0.8 + 1) + 25;
        return right + 1;
    };
    int expectedSmall = 0, expectedLarge = 0;
    const int small = measure(expectedSmall);
    EXPECT_EQ(small, expectedSmall);

    // A large label font written to the window's settings and loaded again.
    const CString ini = H.Global->LastStateIni;
    ASSERT_TRUE(WriteProfileValue(frame->SectionName, L"LabelFontName", L"DejaVu Sans", ini));
    ASSERT_TRUE(WriteProfileValue(frame->SectionName, L"LabelFontSize", L"-26", ini));
    view.LoadSettings();
    view.ApplySettings();
    ASSERT_EQ(view.Chart.m_LabelFontSize, -26);
    line = LineOf(*frame, id);
    ASSERT_NE(line, nullptr);
    const int large = measure(expectedLarge);
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-order-label-font.png").c_str()));
    EXPECT_GT(expectedLarge, expectedSmall);
    EXPECT_EQ(large, expectedLarge);
}

TEST_F(ChartOrdersEndToEnd, ExecutionsAreMarkedOnTheirBarsAndThePositionShowsInTheBox)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const int markersBefore = static_cast<int>(view.PricePanel()->objects.size());
    view.Settings.PnlGrad = true; // the position's profit gradient

    // A market order fills: its execution is a buy marker on the newest bar.
    ASSERT_TRUE(BuyAtMarket(*frame, 100)) << H.LogText();
    CSymbolObject* marker = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (CCO* o : view.PricePanel()->objects)
            if (auto* m = dynamic_cast<CSymbolObject*>(o); m != nullptr && m->name.Find(_T("Trade_")) == 0)
                marker = m;
        return marker != nullptr;
    })) << H.LogText();
    EXPECT_GT(static_cast<int>(view.PricePanel()->objects.size()), markersBefore);
    EXPECT_EQ(marker->text.Find(_T("100 @ ")), 0) << qel::WideToUtf8(marker->text.GetString());
    EXPECT_EQ(marker->typeCode, 1) << "a buy";
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-execution.png").c_str()));

    // With the profit gradient on, the long 100 glows green above its
    // average price and red below it, across the whole width (seen in the
    // right margin, where no bar stands).
    ASSERT_TRUE(H.PumpUntil([&] {
        if (H.Global->Cache.IsPositionListDone())
            H.Global->Cache.RecalcAll(false);
        return view.Chart.m_PositionInfo.quantity == 100;
    })) << H.LogText();
    EXPECT_EQ(view.Chart.m_PositionInfo.showLine, 1);
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    {
        const qel::gui::CWindowImage chart = qel::gui::GrabWindow(view.Chart.m_hWnd, TRUE);
        const CChartPanel& price = *view.PricePanel();
        const int yAvg = static_cast<int>(price.ValueToY(view.Chart.m_PositionInfo.avgPrice));
        ASSERT_GT(yAvg - 5, static_cast<int>(price.top));
        ASSERT_LT(yAvg + 5, static_cast<int>(price.bottom));
        const int x = view.Chart.m_Width - view.Chart.m_ScaleWidth - 10;
        const COLORREF above = chart.GetPixel(x, yAvg - 3), below = chart.GetPixel(x, yAvg + 3);
        EXPECT_GT(GetGValue(above), GetRValue(above) + 40) << std::hex << above;
        EXPECT_GT(GetRValue(below), GetGValue(below) + 40) << std::hex << below;
        chart.SavePng(qel::Utf8ToWide(PngPath("chart-position-glow.png").c_str()));
    }
    view.Settings.PnlGrad = false;

    // MAPL with the position box: the demo's 300 at 97.10.
    view.Settings.PosInfo = true;
    view.ChangeSymbol(L"MAPL", true);
    ASSERT_TRUE(H.PumpUntil([&] {
        // The cache's recalculation makes the symbol's position record and
        // tells the window, which has none yet.
        if (H.Global->Cache.IsPositionListDone())
            H.Global->Cache.RecalcAll(false);
        return view.Symbol == L"MAPL" && view.DataReceived && view.PositionRecord != nullptr
               && view.Chart.GetRecordCount() > 0;
    })) << H.LogText();
    EXPECT_EQ(view.Chart.m_PositionInfo.showBox, 1);
    EXPECT_EQ(view.Chart.m_PositionInfo.quantity, 300);
    EXPECT_NEAR(view.Chart.m_PositionInfo.avgPrice, 97.10, 1e-9);
    qel::gui::PumpPending();
    qel::gui::GrabWindow(frame->m_hWnd, TRUE).SavePng(qel::Utf8ToWide(PngPath("chart-position-box.png").c_str()));
}

// The pointer leaves the chart straight from an execution's marker while
// its text shows; "Trend Line" picked next keeps its tool over the price
// and volume panels, the press and drag place the line and the chart takes
// its recalculations again.
TEST_F(ChartOrdersEndToEnd, ALineToolPickedAfterThePointerLeftFromAMarkerStillPlacesItsLine)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;
    ASSERT_TRUE(BuyAtMarket(*frame, 100)) << H.LogText();
    CSymbolObject* marker = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        for (CCO* o : view.PricePanel()->objects)
            if (auto* m = dynamic_cast<CSymbolObject*>(o); m != nullptr && m->name.Find(_T("Trade_")) == 0)
                marker = m;
        return marker != nullptr;
    })) << H.LogText();
    chart.Redraw();
    qel::gui::PumpPending();
    ASSERT_GT(chart.GetUsedPanelCount(), 1) << "price and volume";
    const auto move = [&](int x, int y, WPARAM keys = 0) { chart.SendMessage(WM_MOUSEMOVE, keys, MAKELPARAM(x, y)); };

    const CRect r = marker->GetBounds();
    ASSERT_FALSE(r.IsRectEmpty());
    move(r.left + 5, r.top + 4);
    ASSERT_TRUE(marker->hovering);
    chart.SendMessage(WM_MOUSELEAVE, 0, 0);
    const size_t before = view.PricePanel()->lineStudies.size();
    frame->SendMessage(WM_COMMAND, chartwindow::CmdTools[2]);
    ASSERT_EQ(chart.m_Cursor, 4212);

    // Back over the price panel away from the marker, a press, a drag.
    const CChartPanel& price = *view.PricePanel();
    const int y1 = static_cast<int>(price.top + (price.bottom - price.top) * 0.7);
    const int y2 = static_cast<int>(price.top + (price.bottom - price.top) * 0.3);
    const int xa = chart.m_Width / 5, xb = chart.m_Width / 2;
    move(xa - 10, y1);
    move(xa, y1);
    EXPECT_EQ(chart.m_Cursor, 4212) << "the tool's cursor stays";
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(xa, y1));
    move((xa + xb) / 2, (y1 + y2) / 2, MK_LBUTTON);
    move(xb, y2, MK_LBUTTON);
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(xb, y2));
    ASSERT_EQ(price.lineStudies.size(), before + 1);
    EXPECT_EQ(price.lineStudies.back()->typeCode, 2);
    EXPECT_FALSE(price.lineStudies.back()->creating);
    EXPECT_FALSE(chart.IsBusy()) << "recalculations run again";
    EXPECT_EQ(chart.m_MouseMode, 1);
}

// With "PNL line only" in the chart settings (the section a new window
// starts from) the position price is one line in the PNL line colour across
// the chart, and no glow above or below it.
TEST_F(ChartOrdersEndToEnd, ThePnlLineOnlySettingDrawsTheAveragePriceAsOneLine)
{
    const CString ini = H.Global->LastStateIni;
    WriteProfileValue(L"PriceChart-0", L"PnlGrad", L"1", ini);
    WriteProfileValue(L"PriceChart-0", L"PNLLineOnly", L"1", ini);
    WriteProfileValue(L"PriceChart-0", L"PNLLineColor", L"250 20 240", ini);
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;

    ASSERT_TRUE(BuyAtMarket(*frame, 100)) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        if (H.Global->Cache.IsPositionListDone())
            H.Global->Cache.RecalcAll(false);
        return view.Chart.m_PositionInfo.quantity == 100;
    })) << H.LogText();
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage chart = qel::gui::GrabWindow(view.Chart.m_hWnd, TRUE);
    chart.SavePng(qel::Utf8ToWide(PngPath("chart-position-line.png").c_str()));
    const CChartPanel& price = *view.PricePanel();
    const int yAvg = static_cast<int>(price.ValueToY(view.Chart.m_PositionInfo.avgPrice));
    ASSERT_GT(yAvg - 5, static_cast<int>(price.top));
    ASSERT_LT(yAvg + 5, static_cast<int>(price.bottom));
    // In the right margin, where no bar stands.
    const int x = view.Chart.m_Width - view.Chart.m_ScaleWidth - 10;
    EXPECT_EQ(chart.GetPixel(x, yAvg), RGB(250, 20, 240));
    for (int dy : {-3, 3}) {
        const COLORREF beside = chart.GetPixel(x, yAvg + dy);
        EXPECT_LT(std::abs(int(GetGValue(beside)) - int(GetRValue(beside))), 20)
            << dy << ": no glow, " << std::hex << beside;
    }
}

// Updates pushed as the servers push them, straight into the cache and the
// window (the peers send none of these shapes).
class ChartOrdersFromTheCache : public ChartOrdersEndToEnd {
protected:
    COrderUpdateItem* PushOrder(CChartFrame& frame, int id, const char* symbol, int priceType, double price, int qty,
        int status = OrderStatus::New, int executed = 0, char instrument = 'E')
    {
        COrderUpdateMsg update;
        update.RecordId = id;
        update.Acct = "DEMO-A1";
        update.Sym = symbol;
        update.Side = 'S';
        update.Qty = qty;
        update.LvsQty = status == OrderStatus::New || status == OrderStatus::PartiallyFilled ? qty - executed : 0;
        update.CumExecQty = executed;
        update.PriceType = priceType;
        update.LmtPrice = priceType == PriceTypes::LmtStp ? 0 : price;
        update.StpPrice = priceType == PriceTypes::LmtStp ? price : 0;
        update.Status = status;
        update.Instrument = instrument;
        COrderUpdateItem* record = H.Global->Cache.StoreOrderUpdate(update, instrument);
        frame.OnUpdateMsg(&update, reinterpret_cast<LPARAM>(record));
        frame.OnBlinkTimer();
        return record;
    }
    CTradeUpdateItem* PushTrade(CChartFrame& frame, int id, const char* time, double price, char action = 'A',
        char instrument = 'E', char side = 'S')
    {
        CTradeUpdateMsg update;
        update.RecordId = id;
        update.Acct = "DEMO-A1";
        update.Sym = "GLDX";
        update.Side = side;
        update.Qty = 100;
        update.ExecPrice = price;
        update.TradeTime = time;
        update.Instrument = instrument;
        update.Action = action;
        CTradeUpdateItem* record = H.Global->Cache.StoreTradeUpdate(update);
        frame.OnUpdateMsg(&update, reinterpret_cast<LPARAM>(record));
        return record;
    }
    static std::vector<CSymbolObject*> Markers(CChartView& view)
    {
        std::vector<CSymbolObject*> markers;
        for (CCO* o : view.PricePanel()->objects)
            if (auto* m = dynamic_cast<CSymbolObject*>(o))
                markers.push_back(m);
        return markers;
    }
    static std::wstring Label(ChartOrder* line) { return line != nullptr ? line->LabelText().GetString() : L"none"; }
};

TEST_F(ChartOrdersFromTheCache, LinesFollowTheOrdersAndMarkersTheirBars)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;

    PushOrder(*frame, 9001, "GLDX", PriceTypes::Lmt, 18.30, 500, OrderStatus::PartiallyFilled, 200);
    PushOrder(*frame, 9002, "GLDX", PriceTypes::LmtStp, 18.05, 300);
    PushOrder(*frame, 9003, "GLDX", PriceTypes::Mkt, 0, 100);
    PushOrder(*frame, 9004, "GLDX", PriceTypes::Lmt, 18.40, 0);
    PushOrder(*frame, 9005, "GLDX", CChartView::OrderLineUnnamedType, 18.40, 100);
    EXPECT_EQ(Label(LineOf(*frame, 9001)), L"DEMO-A1 - Lmt: 18.30 (200/500)");
    EXPECT_EQ(Label(LineOf(*frame, 9002)), L"DEMO-A1 - Stp: 18.05 (300)");
    EXPECT_EQ(LineOf(*frame, 9001)->color, static_cast<COLORREF>(0x2323FF)) << "a sell";
    ASSERT_NE(LineOf(*frame, 9003), nullptr);
    EXPECT_FALSE(LineOf(*frame, 9003)->draggable) << "a market order's line is neither drawn nor dragged";
    EXPECT_FALSE(LineOf(*frame, 9003)->IsShown());
    EXPECT_EQ(LineOf(*frame, 9004), nullptr) << "quantity 0";
    EXPECT_EQ(LineOf(*frame, 9005), nullptr) << "price type 29";

    // Another symbol's update rebuilds nothing; a done order loses its line.
    const int builds = view.OrderLineBuilds;
    PushOrder(*frame, 9006, "MAPL", PriceTypes::Lmt, 97.0, 100);
    EXPECT_EQ(view.OrderLineBuilds, builds);
    for (const int status : {OrderStatus::Filled, OrderStatus::Canceled, OrderStatus::Rejected, OrderStatus::Expired}) {
        PushOrder(*frame, 9010 + status, "GLDX", PriceTypes::Lmt, 18.25, 100);
        ASSERT_NE(LineOf(*frame, 9010 + status), nullptr);
        PushOrder(*frame, 9010 + status, "GLDX", PriceTypes::Lmt, 18.25, 100, status, status == OrderStatus::Filled ? 100 : 0);
        EXPECT_EQ(LineOf(*frame, 9010 + status), nullptr) << status;
    }
    // With the lines off an update changes nothing.
    view.Settings.ShowOrders = false;
    PushOrder(*frame, 9001, "GLDX", PriceTypes::Lmt, 18.35, 500, OrderStatus::PartiallyFilled, 200);
    EXPECT_EQ(LineOf(*frame, 9001)->price, 18.30);
    view.Settings.ShowOrders = true;

    // Two executions in one bar are two markers; the numbers count up.
    view.Chart.RemoveAllSymbolObjects();
    const int first = view.ExecutionCount + 1;
    PushTrade(*frame, 7001, "20250110105812", 18.15);
    PushTrade(*frame, 7002, "20250110105847", 18.17);
    auto markers = Markers(view);
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_EQ(std::wstring(markers[0]->name.GetString()), L"Trade_" + std::to_wstring(first));
    EXPECT_EQ(std::wstring(markers[1]->name.GetString()), L"Trade_" + std::to_wstring(first + 1));
    EXPECT_EQ(markers[0]->recIndex1, markers[1]->recIndex1) << "the same bar";
    EXPECT_EQ(markers[0]->text, L"100 @ 18.15");
    EXPECT_EQ(markers[0]->typeCode, 2) << "a sell";

    // One older than the data waits, and is placed when its bar comes.
    PushTrade(*frame, 7003, "20241202150012", 18.01);
    EXPECT_EQ(view.PendingExecutions.count(7003), 1u);
    EXPECT_EQ(Markers(view).size(), 2u);
    const double older = CChartView::TimeToJDate(DateTimeStringToTime("20241202150000"));
    for (const wchar_t* part : {L".open", L".high", L".low", L".close", L".volume"})
        view.Chart.AddSeriesValue(CString(L"GLDX") + part, older, 18.0, true, true);
    view.Settings.ShowExes = false;
    view.PlacePendingExecutions();
    EXPECT_EQ(Markers(view).size(), 2u) << "none while executions are off";
    EXPECT_EQ(view.PendingExecutions.count(7003), 1u);
    view.Settings.ShowExes = true;
    view.PlacePendingExecutions();
    EXPECT_TRUE(view.PendingExecutions.empty());
    EXPECT_EQ(Markers(view).size(), 3u);

    // A correction takes every marker away and puts the current ones back.
    PushTrade(*frame, 7002, "20250110105847", 18.19, 'C');
    markers = Markers(view);
    int ours = 0;
    for (CSymbolObject* m : markers)
        ours += m->text == L"100 @ 18.19" || m->text == L"100 @ 18.15" || m->text == L"100 @ 18.01" ? 1 : 0;
    EXPECT_EQ(ours, 3);
    for (CSymbolObject* m : markers)
        EXPECT_NE(m->text, L"100 @ 18.17") << "the corrected price only";

    // Percent change: 101.00 against a close of 100.00 is marked at 1.00.
    view.Chart.RemoveAllSymbolObjects();
    view.Settings.PctChange = true;
    const double close = view.QuoteRecord->ClosePrice;
    view.QuoteRecord->ClosePrice = 100.00;
    PushTrade(*frame, 7004, "20250110105900", 101.00);
    view.QuoteRecord->ClosePrice = close;
    view.Settings.PctChange = false;
    ASSERT_EQ(Markers(view).size(), 1u);
    EXPECT_EQ(Markers(view).front()->text, L"100 @ 1.00");
    EXPECT_DOUBLE_EQ(Markers(view).front()->value1, 1.0);

    // None on a daily chart.
    view.Chart.RemoveAllSymbolObjects();
    view.Period = chartwindow::Daily;
    view.ShowAllExecutions();
    EXPECT_TRUE(Markers(view).empty());
}

// A chart with no back buffer (not painted yet) keeps its executions'
// markers compact until they are read: they read as those of a painted
// chart, and clearing and placing them again leaves no stale one.
// An execution that came while the chart had no bars is marked on the first
// bar a trade opens.
TEST_F(ChartOrdersFromTheCache, AnExecutionWaitingOnAnEmptyChartIsMarkedOnTheFirstLiveBar)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
        if (CPeerServer* server = Peers.QuoteServer(region)) {
            server->SetWithholdCharts(true);
            server->SetSilent(true);
        }
    view.SendMessage(WM_COMMAND, 40613); // 15 Minute: the bars go, no history comes
    ASSERT_EQ(view.Chart.GetRecordCount(), 0);
    view.Chart.RemoveAllSymbolObjects();

    PushTrade(*frame, 7101, "20250110120630", 18.15);
    EXPECT_EQ(view.PendingExecutions.count(7101), 1u);
    EXPECT_TRUE(Markers(view).empty());
    CQuoteMsg trade = chart_test::Trade("120645", 18.2, 100);
    frame->OnUpdateMsg(&trade, 0);
    ASSERT_EQ(view.Chart.GetRecordCount(), 1);
    EXPECT_TRUE(view.PendingExecutions.empty());
    const auto markers = Markers(view);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->text, L"100 @ 18.15");
}

TEST_F(ChartOrdersFromTheCache, ExecutionsOfAChartNotYetPaintedReadAsThoseOfAPaintedOne)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CPriceChartCtrl& chart = view.Chart;
    PushTrade(*frame, 7101, "20250110105812", 18.15);
    PushTrade(*frame, 7102, "20250110105847", 18.17);
    PushTrade(*frame, 7103, "20250110104012", 18.05);
    struct Seen {
        std::wstring name, text;
        double record, value;
        int kind;
        CRect place, box;
        bool operator==(const Seen&) const = default;
    };
    const auto seen = [&] {
        std::vector<Seen> all;
        for (CSymbolObject* m : Markers(view))
            all.push_back({m->name.GetString(), m->text.GetString(), m->recIndex1, m->value1, m->typeCode,
                CRect(m->x1, m->y1, m->x2, m->y2), m->boxRect});
        return all;
    };
    const auto showAll = [&](bool backBuffer) {
        chart.RemoveAllSymbolObjects();
        if (!backBuffer && chart.GetMemDC() != nullptr) {
            if (chart.m_pOldBitmap != nullptr)
                chart.m_MemDC.SelectObject(chart.m_pOldBitmap);
            chart.m_pOldBitmap = nullptr;
            chart.m_MemDC.DeleteDC();
            chart.m_BackBufferStale = true;
        }
        view.ExecutionCount = 0;
        view.ShowAllExecutions();
    };
    showAll(true);
    EXPECT_EQ(view.PricePanel()->objects.CompactCount(), 0u) << "painted: each made and drawn at its placing";
    const std::vector<Seen> painted = seen();
    ASSERT_EQ(painted.size(), 3u);

    showAll(false);
    ASSERT_EQ(chart.GetMemDC(), nullptr);
    EXPECT_EQ(view.PricePanel()->objects.CompactCount(), 3u) << "none made while nothing read them";
    EXPECT_EQ(seen(), painted);

    // Cleared and placed again (new data) while still compact.
    showAll(false);
    view.ShowOrdersOnNewData(true);
    EXPECT_EQ(view.PricePanel()->objects.size(), 3u);
    const std::vector<Seen> again = seen();
    ASSERT_EQ(again.size(), 3u);
    for (size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].text, painted[i].text);
        EXPECT_EQ(again[i].name, L"Trade_" + std::to_wstring(4 + i)) << "the numbers count on";
    }
}

// A marker is a buy (type 1) for an execution of side B, C or M and a sell
// (type 2) for any other side code, the letters next to those and a byte
// above 127 among them: placed as it comes, and with all the symbol's
// executions at once.
TEST_F(ChartOrdersFromTheCache, AnExecutionsSideMakesItsMarkerABuyOrASell)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    const struct {
        char side;
        int kind;
    } cases[] = {{'B', 1}, {'C', 1}, {'M', 1}, {'S', 2}, {'A', 2}, {'D', 2}, {'L', 2}, {'N', 2}, {'T', 2},
        {'b', 2}, {'c', 2}, {'m', 2}, {'\xC2', 2}};
    int id = 7301;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.side)));
        view.Chart.RemoveAllSymbolObjects();
        PushTrade(*frame, id++, "20250110105812", 18.15, 'A', 'E', c.side);
        const std::vector<CSymbolObject*> markers = Markers(view);
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_EQ(markers[0]->typeCode, c.kind);
    }
    view.Chart.RemoveAllSymbolObjects();
    view.ShowAllExecutions();
    const std::vector<CSymbolObject*> markers = Markers(view);
    ASSERT_EQ(markers.size(), std::size(cases));
    for (size_t i = 0; i < markers.size(); ++i)
        EXPECT_EQ(markers[i]->typeCode, cases[i].kind) << static_cast<int>(static_cast<unsigned char>(cases[i].side));
}

// A future's order lines wait for the futures order list, whatever the
// equity list says; each page of the chart's own trade list and a login
// again draw the executions afresh, each once.
TEST_F(ChartOrdersFromTheCache, LinesWaitForTheirOwnListAndEachExecutionIsMarkedOnce)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CBaseCache& cache = H.Global->Cache;

    const char instrument = view.QuoteRecord->Instrument;
    bool* futures = cache.OrderListState('F');
    bool* equities = cache.OrderListState('E');
    ASSERT_NE(futures, nullptr);
    const bool futuresDone = futures[1], equitiesDone = equities[1];
    view.QuoteRecord->Instrument = 'F';
    futures[1] = false;
    equities[1] = true;
    PushOrder(*frame, 9301, "GLDX", PriceTypes::Lmt, 18.20, 100, OrderStatus::New, 0, 'F');
    const bool lineBeforeItsList = LineOf(*frame, 9301) != nullptr;
    futures[1] = true;
    equities[1] = false;
    view.RefreshOrderLines();
    const bool lineWithItsList = LineOf(*frame, 9301) != nullptr;
    view.QuoteRecord->Instrument = instrument;
    futures[1] = futuresDone;
    equities[1] = equitiesDone;
    EXPECT_FALSE(lineBeforeItsList) << "the futures order list is not in";
    EXPECT_TRUE(lineWithItsList) << "the futures list alone lets it show";

    view.Chart.RemoveAllSymbolObjects();
    PushTrade(*frame, 7401, "20250110105812", 18.15);
    PushTrade(*frame, 7402, "20250110105912", 18.25);
    const size_t marked = Markers(view).size();
    ASSERT_GE(marked, 2u);
    CTradeListRplyMsg page;
    page.Instrument = view.QuoteRecord->Instrument;
    frame->OnTradeListReply(&page);
    EXPECT_EQ(Markers(view).size(), marked) << "a page of the list";
    frame->OnTradeListReply(&page);
    EXPECT_EQ(Markers(view).size(), marked) << "the next page";
    frame->OnLoggedIn();
    EXPECT_EQ(Markers(view).size(), marked) << "a login again";
}

// Markers wait for their own instrument's trade list and a list of another
// instrument marks nothing twice; manager mode shows nothing; a change
// without a quote, or of an order the cache no longer holds, sends nothing;
// a new symbol takes the old one's lines away.
TEST_F(ChartOrdersFromTheCache, GatesAndChangesThatSendNothing)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CChartFrame* frame = OpenChart(L"GLDX");
    ASSERT_NE(frame, nullptr) << H.LogText();
    CChartView& view = *frame->View;
    CBaseCache& cache = H.Global->Cache;

    // The chart of a future (its quote record says so) with the equity
    // trade list in and the futures one not yet.
    view.Chart.RemoveAllSymbolObjects();
    bool* futures = cache.TradeListState('F');
    ASSERT_NE(futures, nullptr);
    const bool futuresDone = futures[1];
    const char instrument = view.QuoteRecord->Instrument;
    futures[1] = false;
    view.QuoteRecord->Instrument = 'F';
    PushTrade(*frame, 7101, "20250110105812", 18.15, 'A', 'F');
    const size_t waiting = Markers(view).size();
    futures[1] = true;
    CTradeListRplyMsg futuresEnd;
    futuresEnd.Instrument = 'F';
    frame->OnTradeListReply(&futuresEnd);
    const size_t placed = Markers(view).size();
    CTradeListRplyMsg equitiesPage;
    equitiesPage.Instrument = 'E';
    frame->OnTradeListReply(&equitiesPage);
    const size_t afterOther = Markers(view).size();
    view.QuoteRecord->Instrument = instrument;
    futures[1] = futuresDone;
    EXPECT_EQ(waiting, 0u) << "the futures trade list is not in";
    EXPECT_EQ(placed, 1u) << "its end places the execution";
    EXPECT_EQ(afterOther, 1u) << "the equity list brings none of a future's";

    // Manager mode: neither lines nor markers.
    view.Chart.RemoveAllSymbolObjects();
    view.DropOrderLines();
    H.Global->ManagerMode = true;
    PushOrder(*frame, 9201, "GLDX", PriceTypes::Lmt, 18.20, 100);
    PushTrade(*frame, 7102, "20250110105812", 18.15);
    const bool lineInManagerMode = LineOf(*frame, 9201) != nullptr;
    const size_t markersInManagerMode = Markers(view).size();
    H.Global->ManagerMode = false;
    EXPECT_FALSE(lineInManagerMode);
    EXPECT_EQ(markersInManagerMode, 0u);
    view.RefreshOrderLines();
    ASSERT_NE(LineOf(*frame, 9201), nullptr);

    // Order change off, or the chart in percent change: a drag neither takes
    // nor moves the line and asks nothing.
    const double close = view.QuoteRecord->ClosePrice;
    for (const bool percent : {false, true}) {
        view.Settings.EnableOrderChange = percent;
        view.Settings.PctChange = percent;
        view.ApplyOrderSettings();
        // A previous close that draws the percent value where the price was.
        view.QuoteRecord->ClosePrice = percent ? 18.20 / 1.182 : close;
        ChartOrder* line = LineOf(*frame, 9201);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->GetDisplayPrice(), 18.20, 1e-9) << percent;
        const int y = static_cast<int>(view.PricePanel()->ValueToY(line->GetDisplayPrice()));
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Drag(view, y, RowFor(view, 18.30));
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << percent;
        line = LineOf(*frame, 9201);
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->selected) << percent;
        EXPECT_EQ(line->price, 18.20);
    }
    view.QuoteRecord->ClosePrice = close;
    view.Settings.EnableOrderChange = true;
    view.Settings.PctChange = false;
    view.ApplyOrderSettings();

    // No quote for the order's symbol: a box names it, nothing is sent.
    COrderUpdateItem* unquoted = PushOrder(*frame, 9202, "NOQTX", PriceTypes::Lmt, 10.00, 100);
    ASSERT_NE(unquoted, nullptr);
    ASSERT_EQ(cache.FindQuoteInfo(L"NOQTX"), nullptr);
    const size_t sent = Replaces().size();
    qel::gui::TakeMessageBoxRecords();
    ChartOrder noQuote(view.PricePanel(), unquoted);
    noQuote.SetOwner(&view.Chart);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(noQuote.ChangePrice(10.05));
    qel::gui::ClearMessageBoxAnswers();
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_GE(boxes.front().text.Find(_T("NOQTX")), 0) << qel::WideToUtf8(boxes.front().text.GetString());

    // An order the cache does not hold (gone meanwhile): nothing asked or sent.
    COrderUpdateItem gone;
    gone.RecordId = 99991;
    gone.Acct = "DEMO-A1";
    gone.Sym = "GLDX";
    gone.Side = 'B';
    gone.Qty = gone.LvsQty = 100;
    gone.PriceType = PriceTypes::Lmt;
    gone.LmtPrice = 18.00;
    gone.Instrument = 'E';
    ChartOrder goneLine(view.PricePanel(), &gone);
    goneLine.SetOwner(&view.Chart);
    EXPECT_FALSE(goneLine.ChangePrice(18.05));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(Replaces().size(), sent);

    // Another symbol: the lines of GLDX leave the chart at once.
    ASSERT_FALSE(Lines(view).empty());
    view.ChangeSymbol(L"ZZQX", false);
    for (const CChartPanel* panel : view.Chart.m_Panels) {
        for (const auto& line : panel->orderLines) {
            const auto* order = dynamic_cast<const ChartOrder*>(line.get());
            ASSERT_NE(order, nullptr);
            EXPECT_EQ(order->symbol, view.Symbol) << order->recordId;
        }
    }
}

} // namespace
