// Indicators, overlays and the pickers on a GLDX chart after the demo login
// against the peers: the toolbar's indicator box and the "Add Indicator"
// picker, the properties dialog's Apply and Cancel, the series and overlay
// commands, panels and their close boxes, the overlay, volume, Darvas and
// symbol pickers; the grabs are kept as PNG beside the tests.
#include "ChartTestFixture.h"
#include "../trading/ModelessDialogRun.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartPickers.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/chartengine/ChartTypes.h"
#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/indicators/Overlay.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace chartwindow;

namespace {

// The grab kept as PNG; on a real display the screen shows what was grabbed.
void SavePng(HWND window, const char* name)
{
    qel::gui::GrabWindow(window, TRUE).SavePng(qel::Utf8ToWide(chart_test::PngPath(name).c_str()));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(window), 0) << name;
    }
}

class ChartIndicatorsEndToEnd : public chart_test::ChartWindowFixture {
protected:
    ChartIndicatorsEndToEnd() : ChartWindowFixture(_T("ChartIndicatorsEndToEnd")) {}
    void TearDown() override
    {
        H.Global->ModalDialogHook = nullptr;
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::ClearColorDialogAnswers();
        ChartWindowFixture::TearDown();
    }
    // A GLDX chart with its bars, opened as a linked window opens one.
    CChartView* OpenGldx()
    {
        if (!LogIn())
            return nullptr;
        H.Global->OpenChart(0, L"GLDX");
        auto* frame = H.Global->Frames.IsEmpty() ? nullptr : dynamic_cast<CChartFrame*>(H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        CChartView* view = frame->View;
        if (!H.PumpUntil([&] { return view->Symbol == L"GLDX" && view->Chart.GetRecordCount() > 50; }))
            return nullptr;
        frame->MoveWindow(0, 0, 760, 560);
        qel::gui::PumpPending();
        m_app.OnIdle(0); // the toolbar's states, as after any message
        return view;
    }
    // The mouse over the price panel: the current panel is the first.
    static void PointAtPricePanel(CChartView& view)
    {
        view.Chart.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(200, 40));
    }
    // Adds through the view and applies the properties dialog at once.
    static CIndicator* AddApplied(CChartView& view, int code, const CString& name)
    {
        view.AddIndicator(code, name);
        const CString added = view.PendingIndicatorName;
        CIndicator* indicator = view.Chart.FindIndicator(added);
        if (indicator == nullptr || indicator->Dialog == nullptr)
            return nullptr;
        indicator->Dialog->OnApply();
        qel::gui::PumpPending();
        return view.Chart.FindIndicator(added);
    }
    // Runs a view command whose series or overlay is `context`.
    static void RunOn(CChartView& view, const CString& context, UINT command)
    {
        view.ContextName = context;
        view.SendMessage(WM_COMMAND, command);
        qel::gui::PumpPending();
    }
    bool Enabled(CChartView& view, UINT command)
    {
        CCmdUI ui;
        ui.m_nID = command;
        bool enabled = false;
        struct Probe : CCmdUI {
            bool* out;
            explicit Probe(bool* o) : out(o) {}
            void Enable(BOOL on) override { *out = on != FALSE; }
            void SetCheck(int) override {}
        } probe(&enabled);
        probe.m_nID = command;
        view.OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return enabled;
    }
    bool Asked(int type, const char* symbol)
    {
        for (const CPeerFrame& f : QuoteFrames(type))
            if (f.Text.find(symbol) != std::string::npos || f.Field("Sym") == std::string(symbol) + "@*")
                return true;
        return false;
    }
    trading_test::ModelessDialogRun m_run;
};

int Count(const CChartView& view, const CString& prefix)
{
    int n = 0;
    for (int i = 0; i < view.Chart.GetSeriesCount(); ++i)
        n += view.Chart.GetSeriesName(i).Find(prefix) == 0 ? 1 : 0;
    return n;
}

TEST_F(ChartIndicatorsEndToEnd, RsiFromTheToolbarCancelDeleteAndAThmsOverlay)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CChartFrame& frame = *view.Frame;
    const int panels = view.Chart.GetUsedPanelCount();

    // The toolbar's box holds the indicator list, a heading first.
    CQelCombo& box = frame.IndicatorBox;
    ASSERT_GT(box.GetCount(), 90);
    EXPECT_EQ(box.GetCurSel(), 0);
    EXPECT_EQ(static_cast<INT_PTR>(box.GetItemData(0)), -1);
    const int rsiRow = box.FindStringExact(-1, L"Relative Strength Index");
    ASSERT_GE(rsiRow, 0);
    EXPECT_EQ(static_cast<int>(box.GetItemData(rsiRow)), 54);

    // A heading gives the warning and adds nothing.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame.SendMessage(WM_COMMAND, CmdToolbarAddIndicator);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Please select an indicator."));
    EXPECT_EQ(boxes[0].caption, CString(L"Add Indicator"));
    EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels);

    // "Add Indicator" with RSI: its properties dialog opens; Apply draws it
    // in a panel of its own.
    box.SetCurSel(rsiRow);
    frame.SendMessage(WM_COMMAND, CmdToolbarAddIndicator);
    CIndicator* rsi = view.Chart.FindIndicator(L"Relative Strength Index");
    ASSERT_NE(rsi, nullptr);
    ASSERT_NE(rsi->Dialog, nullptr);
    EXPECT_TRUE(rsi->Dialog->IsVisible());
    EXPECT_TRUE(view.AddingIndicator);
    EXPECT_TRUE(view.IndicatorDialogOpen);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels + 1);
    rsi->Dialog->OnApply();
    ASSERT_TRUE(H.PumpUntil([&] { return rsi->GetCount() > 0; }));
    EXPECT_FALSE(view.AddingIndicator);
    EXPECT_FALSE(view.IndicatorDialogOpen);
    EXPECT_TRUE(view.PendingIndicatorName.IsEmpty());
    // Its own panel, above the volume, which stays at the bottom.
    const int rsiPanel = view.Chart.PanelOfSeries(L"Relative Strength Index");
    EXPECT_EQ(view.Chart.m_Panels[rsiPanel]->seriesList.size(), 1u);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"GLDX.volume"), panels);
    view.Chart.Update();
    SavePng(frame.m_hWnd, "chart-indicators-rsi.png");

    // Cancel on another removes it and puts the visible range back.
    view.Chart.SetFirstVisibleRecord(10, true);
    view.Chart.SetLastVisibleRecord(60);
    view.AddIndicator(19, L"MACD");
    CIndicator* macd = view.Chart.FindIndicator(L"MACD");
    ASSERT_NE(macd, nullptr);
    ASSERT_NE(macd->Dialog, nullptr);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels + 2);
    view.Chart.SetLastVisibleRecord(40);
    macd->Dialog->OnCancelButton();
    ASSERT_TRUE(H.PumpUntil([&] {
        return view.Chart.FindSeriesByName(L"MACD") == nullptr && view.Chart.GetLastVisibleRecord() == 60;
    })) << view.Chart.GetLastVisibleRecord();
    EXPECT_EQ(Count(view, L"MACD"), 0);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels + 1);
    EXPECT_NE(view.Chart.FindIndicator(L"Relative Strength Index"), nullptr);

    // "SERIES" "Delete" on the RSI's title removes it with its panel.
    RunOn(view, L"Relative Strength Index", CmdDeleteSeries);
    EXPECT_EQ(view.Chart.FindSeriesByName(L"Relative Strength Index"), nullptr);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels);

    // "Add Overlay..." with THMS: its quotes and chart are asked for and the
    // overlay is drawn over the prices.
    view.Chart.ShowAllRecords();
    PointAtPricePanel(view);
    const int replies = frame.RepliesReceived;
    ASSERT_TRUE(m_run.Run<AddOverlayDlg>(*H.Global, view, CmdAddOverlay, AddOverlayDlg::TemplateId,
        [&](AddOverlayDlg& d) {
            EXPECT_EQ(d.ColourButton.GetFaceColor(), RGB(0, 255, 0));
            d.SymbolEdit.SetWindowText(L"THMS");
            SavePng(d.m_hWnd, "chart-picker-overlay.png");
            EXPECT_TRUE(m_run.PressOk(d));
        }));
    COverlay* thms = view.Chart.FindOverlay(L"THMS");
    ASSERT_NE(thms, nullptr);
    EXPECT_EQ(thms->panel->index, view.MainPanel);
    EXPECT_EQ(thms->lineColor, RGB(0, 255, 0));
    ASSERT_TRUE(H.PumpUntil([&] { return frame.RepliesReceived >= replies + 2 && thms->GetCount() > 0; }))
        << H.LogText();
    EXPECT_TRUE(Asked(MsgTypes::QuoteRqstMsg, "THMS"));
    EXPECT_TRUE(Asked(MsgTypes::ChartRqstMsg, "THMS"));
    EXPECT_TRUE(Enabled(view, CmdDeleteAllOverlays));
    view.Chart.Update();
    view.Chart.Redraw();
    qel::gui::PumpPending();
    SavePng(frame.m_hWnd, "chart-indicators-overlay.png");

    // A second THMS overlay in the same panel adds no series; the requests
    // still go (the application's series cache answers them).
    const int sent = frame.RequestsSent;
    m_run.Run<AddOverlayDlg>(*H.Global, view, CmdAddOverlay, AddOverlayDlg::TemplateId, [&](AddOverlayDlg& d) {
        d.SymbolEdit.SetWindowText(L"THMS");
        m_run.PressOk(d);
    });
    EXPECT_EQ(view.Chart.m_Panels[view.MainPanel]->overlays.size(), 1u);
    EXPECT_EQ(frame.RequestsSent, sent + 2);
    EXPECT_EQ(frame.LastRequestSymbol, CString(L"THMS"));

    // "OVERLAYS" "Delete" removes it.
    RunOn(view, L"THMS", CmdDeleteOverlay);
    EXPECT_EQ(view.Chart.FindOverlay(L"THMS"), nullptr);
    EXPECT_FALSE(Enabled(view, CmdDeleteAllOverlays));
}

// A cancelled dialog's delayed restore of the visible range that comes
// while the next indicator's dialog is open waits until that one closes.
TEST_F(ChartIndicatorsEndToEnd, ADelayedRestoreWaitsWhileTheNextDialogIsOpen)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CPriceChartCtrl& chart = view.Chart;
    chart.SetFirstVisibleRecord(10, true);
    chart.SetLastVisibleRecord(60);
    view.AddIndicator(19, L"MACD");
    CIndicator* macd = chart.FindIndicator(L"MACD");
    ASSERT_NE(macd, nullptr);
    ASSERT_NE(macd->Dialog, nullptr);
    macd->Dialog->OnCancelButton(); // arms the control's timer 4

    view.AddIndicator(54, L"Relative Strength Index");
    CIndicator* rsi = chart.FindIndicator(L"Relative Strength Index");
    ASSERT_NE(rsi, nullptr);
    ASSERT_NE(rsi->Dialog, nullptr);
    ASSERT_TRUE(view.IndicatorDialogOpen);
    const int remembered = chart.GetLastVisibleRecord();
    ASSERT_GT(remembered, 30);
    chart.SetLastVisibleRecord(remembered - 20);
    // Timer 4 expires while the RSI's dialog shows: the range stays.
    chart.SendMessage(WM_TIMER, 4, 0);
    EXPECT_EQ(chart.GetLastVisibleRecord(), remembered - 20);
    // Its Apply closes it and the range goes back.
    rsi->Dialog->OnApply();
    EXPECT_TRUE(H.PumpUntil([&] { return rsi->GetCount() > 0; }));
    EXPECT_EQ(chart.GetLastVisibleRecord(), remembered);
    EXPECT_FALSE(view.IndicatorDialogOpen);
}

// Trades of an overlay's symbol move the overlay at the chart's live bar,
// whatever the trade's own time; quotes that are no trade leave it.
TEST_F(ChartIndicatorsEndToEnd, AnOverlaysTradesLandOnTheLiveBarsDate)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CChartFrame& frame = *view.Frame;
    PointAtPricePanel(view);
    const int replies = frame.RepliesReceived;
    ASSERT_TRUE(m_run.Run<AddOverlayDlg>(*H.Global, view, CmdAddOverlay, AddOverlayDlg::TemplateId,
        [&](AddOverlayDlg& d) {
            d.SymbolEdit.SetWindowText(L"THMS");
            EXPECT_TRUE(m_run.PressOk(d));
        }));
    COverlay* thms = view.Chart.FindOverlay(L"THMS");
    ASSERT_NE(thms, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return frame.RepliesReceived >= replies + 2 && thms->GetCount() > 0; }))
        << H.LogText();
    // Only the test's trades from here on.
    Peers.QuoteServer("NA")->SetSilent(true);
    qel::gui::PumpPending();
    thms = view.Chart.FindOverlay(L"THMS");
    ASSERT_NE(thms, nullptr);
    ASSERT_GT(view.LiveStart, 0.0);

    struct Case {
        const char* time;
        double price;
        unsigned char valid;
        unsigned char flags;
        double expected; // at the live bar's date afterwards
    };
    const Case cases[] = {
        // A trade of the regular hours, long before the live bar.
        {"093512", 77.25, CQuoteMsg::LastValid, 0x02, 77.25},
        // The trade qualifier is not asked of an overlay's trade.
        {"120001", 78.5, CQuoteMsg::LastValid, 0x00, 78.5},
        // A quote that is no trade changes nothing.
        {"120002", 1.0, 0, 0x02, 78.5},
        // Outside the regular hours nothing counts.
        {"170000", 2.0, CQuoteMsg::LastValid, 0x02, 78.5},
    };
    for (const Case& c : cases) {
        CQuoteMsg trade = chart_test::Trade(c.time, c.price, 10);
        trade.Sym = "THMS";
        trade.Valid1 = c.valid;
        trade.TradeFlags = c.flags;
        const int gldx = view.Chart.GetRecordCount();
        const double gldxClose = view.Chart.GetValueByDate(L"GLDX.close", view.LiveStart);
        frame.OnUpdateMsg(&trade, 0);
        thms = view.Chart.FindOverlay(L"THMS");
        ASSERT_NE(thms, nullptr) << c.time;
        EXPECT_DOUBLE_EQ(thms->GetValueByDate(view.LiveStart), c.expected) << c.time;
        EXPECT_DOUBLE_EQ(thms->GetJDateAt(thms->GetCount() - 1, false), view.LiveStart) << c.time;
        // The chart's own series do not take the overlay's trades.
        EXPECT_EQ(view.Chart.GetRecordCount(), gldx) << c.time;
        EXPECT_DOUBLE_EQ(view.Chart.GetValueByDate(L"GLDX.close", view.LiveStart), gldxClose) << c.time;
    }
}

TEST_F(ChartIndicatorsEndToEnd, PanelsNamesAndDeletionByTheIndicatorsLink)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    const int panels = view.Chart.GetUsedPanelCount();
    const int volumePanel = view.Chart.PanelOfSeries(L"GLDX.volume");
    ASSERT_GT(volumePanel, 0);

    // SMA twice: SMA and SMA 2; deleting SMA keeps SMA 2.
    ASSERT_NE(AddApplied(view, 0, L"SMA"), nullptr);
    ASSERT_NE(AddApplied(view, 0, L"SMA"), nullptr);
    EXPECT_NE(view.Chart.FindIndicator(L"SMA 2"), nullptr);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"SMA 2"), view.MainPanel);
    EXPECT_EQ(view.MakeUniqueSeriesName(L"SMA"), CString(L"SMA 3"));
    RunOn(view, L"SMA", CmdDeleteSeries);
    EXPECT_EQ(view.Chart.FindSeriesByName(L"SMA"), nullptr);
    EXPECT_NE(view.Chart.FindIndicator(L"SMA 2"), nullptr);

    // "Bollinger Bands Top" takes the bands with it.
    ASSERT_NE(AddApplied(view, 42, L"Bollinger Bands"), nullptr);
    EXPECT_NE(view.Chart.FindSeriesByName(L"Bollinger Bands Top"), nullptr);
    RunOn(view, L"Bollinger Bands Top", CmdDeleteSeries);
    EXPECT_EQ(Count(view, L"Bollinger Bands"), 0);

    // Where each kind goes.
    // Where each kind goes: a panel of its own, or the volume's.
    struct Row {
        int code;
        const wchar_t* name;
        bool ownPanel;
    } rows[] = {{88, L"Relative Volume", true}, {87, L"Volume SMA", false}, {5, L"VIDYA", true},
        {68, L"Keltner Channel", true}, {72, L"STARC", true}, {41, L"High Minus Low", true}};
    for (const Row& r : rows) {
        const int before = view.Chart.GetUsedPanelCount();
        ASSERT_NE(AddApplied(view, r.code, r.name), nullptr) << r.code;
        const int at = view.Chart.PanelOfSeries(r.name);
        if (r.ownPanel) {
            EXPECT_EQ(view.Chart.GetUsedPanelCount(), before + 1) << r.code;
            EXPECT_NE(at, view.MainPanel) << r.code;
            EXPECT_NE(at, view.Chart.PanelOfSeries(L"GLDX.volume")) << r.code;
        } else {
            EXPECT_EQ(at, view.Chart.PanelOfSeries(L"GLDX.volume")) << r.code;
        }
    }
    // "High Minus Low" is deleted by its link, the rest stays.
    RunOn(view, L"High Minus Low", CmdDeleteSeries);
    EXPECT_EQ(view.Chart.FindSeriesByName(L"High Minus Low"), nullptr);
    EXPECT_NE(view.Chart.FindIndicator(L"STARC"), nullptr);
    EXPECT_NE(view.Chart.FindIndicator(L"Keltner Channel"), nullptr);

    // "Volume" while the volume exists does nothing: no picker.
    bool picked = false;
    H.Global->ModalDialogHook = [&](CDialog*) -> INT_PTR { picked = true; return IDCANCEL; };
    const int count = view.Chart.GetSeriesCount();
    view.AddIndicator(503, L"Volume");
    EXPECT_FALSE(picked);
    EXPECT_EQ(view.Chart.GetSeriesCount(), count);
    H.Global->ModalDialogHook = nullptr;

    // The price series cannot be deleted; the volume neither while a VWAP
    // needs it; a panel's close box keeps that volume.
    view.ContextName = L"GLDX.close";
    EXPECT_FALSE(Enabled(view, CmdDeleteSeries));
    view.ContextName = L"GLDX.volume";
    EXPECT_TRUE(Enabled(view, CmdDeleteSeries));
    ASSERT_NE(AddApplied(view, 83, L"VWAP"), nullptr);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"VWAP"), view.MainPanel);
    EXPECT_FALSE(Enabled(view, CmdDeleteSeries));
    // The control reports the close box as object event 1001 with the
    // panel's number.
    CString closed;
    closed.Format(L"%d", view.Chart.PanelOfSeries(L"GLDX.volume"));
    view.Chart.NotifyObjectEvent(1001, closed, 0);
    EXPECT_NE(view.Chart.FindSeriesByName(L"GLDX.volume"), nullptr);
    EXPECT_EQ(view.Chart.FindSeriesByName(L"Volume SMA"), nullptr);
    EXPECT_TRUE(view.HasVolume);

    // In the "Linear" style "Delete All Indicators" keeps the price line.
    view.SendMessage(WM_COMMAND, CmdLinear);
    ASSERT_TRUE(H.PumpUntil([&] { return view.Chart.GetSeriesType(L"GLDX.close") == 502; }));
    EXPECT_TRUE(Enabled(view, CmdDeleteAllIndicators));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, CmdDeleteAllIndicators);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(L"Are you sure you want to delete all of the indicators?"));
    EXPECT_EQ(boxes[0].caption, CString(L"Delete All Indicators"));
    EXPECT_NE(view.Chart.FindSeriesByName(L"GLDX.close"), nullptr);
    EXPECT_EQ(view.Chart.FindIndicator(L"SMA 2"), nullptr);
    EXPECT_EQ(view.Chart.FindIndicator(L"STARC"), nullptr);
    EXPECT_EQ(Count(view, L"STARC"), 0);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels);
    EXPECT_FALSE(Enabled(view, CmdDeleteAllIndicators));
}

TEST_F(ChartIndicatorsEndToEnd, ColoursOfSeriesAndOverlays)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    ASSERT_NE(AddApplied(view, 0, L"SMA"), nullptr);
    // "Color..." starts with the series' colour and sets the chosen one.
    const COLORREF before = view.Chart.GetSeriesColor(L"SMA");
    qel::gui::TakeColorDialogRecords();
    qel::gui::QueueColorDialogAnswer({true, RGB(200, 10, 30)});
    RunOn(view, L"SMA", CmdColorSeries);
    auto records = qel::gui::TakeColorDialogRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].initial, before);
    EXPECT_EQ(view.Chart.GetSeriesColor(L"SMA"), RGB(200, 10, 30));
    // Cancelled, the colour stays.
    qel::gui::QueueColorDialogAnswer({false, RGB(1, 2, 3)});
    RunOn(view, L"SMA", CmdColorSeries);
    EXPECT_EQ(view.Chart.GetSeriesColor(L"SMA"), RGB(200, 10, 30));
    // The candles are no colourable series.
    view.ContextName = L"GLDX.close";
    EXPECT_FALSE(Enabled(view, CmdColorSeries));

    // An overlay's "Color..." through its name.
    view.Chart.AddOverlay(L"THMS", view.MainPanel, RGB(0, 255, 0));
    qel::gui::QueueColorDialogAnswer({true, RGB(255, 128, 0)});
    RunOn(view, L"THMS", CmdColorOverlay);
    EXPECT_EQ(view.Chart.GetObjectColor(508, L"THMS"), RGB(255, 128, 0));
    // Nothing selected and no context: no dialog.
    qel::gui::TakeColorDialogRecords();
    RunOn(view, CString(), CmdColorOverlay);
    EXPECT_TRUE(qel::gui::TakeColorDialogRecords().empty());
    // "Delete All Overlays" asks first; No keeps them.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendMessage(WM_COMMAND, CmdDeleteAllOverlays);
    EXPECT_NE(view.Chart.FindOverlay(L"THMS"), nullptr);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, CmdDeleteAllOverlays);
    EXPECT_EQ(view.Chart.FindOverlay(L"THMS"), nullptr);
}

TEST_F(ChartIndicatorsEndToEnd, Pickers)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;

    // "Add Indicator" opens on its first row, a heading: "Add..." warns and
    // keeps the dialog; a chosen row is added.
    ASSERT_TRUE(m_run.Run<CAddStudyDlg>(*H.Global, view, CmdAddIndicator, CAddStudyDlg::TemplateId,
        [&](CAddStudyDlg& d) {
            EXPECT_EQ(d.List.GetCurSel(), 0);
            EXPECT_EQ(static_cast<INT_PTR>(d.List.GetItemData(0)), -1);
            SavePng(d.m_hWnd, "chart-picker-indicator.png");
            qel::gui::TakeMessageBoxRecords();
            EXPECT_FALSE(m_run.PressOk(d));
            auto boxes = qel::gui::TakeMessageBoxRecords();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(L"Please select an indicator."));
            d.List.SetCurSel(d.List.FindStringExact(-1, L"Williams %R"));
            EXPECT_TRUE(m_run.PressOk(d));
            EXPECT_EQ(d.Code, 8);
            EXPECT_EQ(d.Name, CString(L"Williams %R"));
        }));
    CIndicator* williams = view.Chart.FindIndicator(L"Williams %R");
    ASSERT_NE(williams, nullptr);
    williams->Dialog->OnCancelButton();
    EXPECT_TRUE(H.PumpUntil([&] { return view.Chart.FindSeriesByName(L"Williams %R") == nullptr; }));

    // "Add Overlay" with its colour dialog cancelled keeps pure green.
    qel::gui::QueueColorDialogAnswer({false, RGB(9, 9, 9)});
    m_run.Run<AddOverlayDlg>(*H.Global, view, CmdAddOverlay, AddOverlayDlg::TemplateId, [&](AddOverlayDlg& d) {
        d.SendMessage(WM_COMMAND, MAKEWPARAM(AddOverlayDlg::ColourButtonId, BN_CLICKED),
            reinterpret_cast<LPARAM>(d.ColourButton.m_hWnd));
        EXPECT_EQ(d.LineColour, RGB(0, 255, 0));
        EXPECT_EQ(d.ColourButton.GetFaceColor(), RGB(0, 255, 0));
    });

    // "Add Volume": without a volume series its picker comes; its swatch
    // shows the colour and the new panel takes the picked one.
    view.ContextName = L"GLDX.volume";
    view.SendMessage(WM_COMMAND, CmdDeleteSeries);
    ASSERT_EQ(view.Chart.FindSeriesByName(L"GLDX.volume"), nullptr);
    EXPECT_FALSE(view.HasVolume);
    // Volume SMA without a volume goes to the price panel.
    ASSERT_NE(AddApplied(view, 87, L"Volume SMA"), nullptr);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"Volume SMA"), view.MainPanel);
    const int panels = view.Chart.GetUsedPanelCount();
    bool shown = false;
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* d = dynamic_cast<CAddVolumeDialog*>(dialog);
        if (d == nullptr || !d->Create(CAddVolumeDialog::TemplateId, &view))
            return IDCANCEL;
        shown = true;
        d->ShowWindow(SW_SHOW);
        qel::gui::PumpPending();
        EXPECT_EQ(d->ColourButton.GetFaceColor(), RGB(40, 255, 40));
        SavePng(d->m_hWnd, "chart-picker-volume.png");
        const qel::gui::CWindowImage grab = qel::gui::GrabWindow(d->m_hWnd, TRUE);
        EXPECT_GT(grab.CountPixels(CRect(0, 0, 400, 200), RGB(40, 255, 40)), 100);
        qel::gui::QueueColorDialogAnswer({true, RGB(10, 20, 200)});
        d->SendMessage(WM_COMMAND, MAKEWPARAM(CAddVolumeDialog::ColourButtonId, BN_CLICKED),
            reinterpret_cast<LPARAM>(d->ColourButton.m_hWnd));
        EXPECT_EQ(d->ColourButton.GetFaceColor(), RGB(10, 20, 200));
        d->DestroyWindow();
        return IDOK;
    };
    view.AddIndicator(503, L"Volume");
    H.Global->ModalDialogHook = nullptr;
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view.HasVolume);
    EXPECT_EQ(view.Chart.GetUsedPanelCount(), panels + 1);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"GLDX.volume"), panels);
    EXPECT_EQ(view.Chart.GetSeriesColor(L"GLDX.volume"), RGB(10, 20, 200));

    // "Edit Symbol" from a typed M: the caret after it; an empty symbol is
    // refused.
    view.PendingChar = L'M';
    ASSERT_TRUE(m_run.Run<CEditChartDlg>(*H.Global, view, CmdEditSymbol, CEditChartDlg::TemplateId,
        [&](CEditChartDlg& d) {
            CString text;
            d.SymbolEdit.GetWindowText(text);
            EXPECT_EQ(text, CString(L"M"));
            int start = -1, end = -1;
            d.SymbolEdit.GetSel(start, end);
            EXPECT_EQ(start, 1);
            EXPECT_EQ(end, 1);
            SavePng(d.m_hWnd, "chart-picker-symbol.png");
            d.SymbolEdit.SetWindowText(L"");
            qel::gui::TakeMessageBoxRecords();
            EXPECT_FALSE(m_run.PressOk(d));
            auto boxes = qel::gui::TakeMessageBoxRecords();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString(L"Please enter a symbol.")) << qel::WideToUtf8(boxes[0].text.GetString());
            EXPECT_EQ(boxes[0].caption, CString(L"Edit Chart"));
        }));
    EXPECT_EQ(view.PendingChar, 0);
    EXPECT_EQ(view.Symbol, CString(L"GLDX"));
    // From the menu it shows the chart's symbol.
    m_run.Run<CEditChartDlg>(*H.Global, view, CmdEditSymbol, CEditChartDlg::TemplateId, [&](CEditChartDlg& d) {
        CString text;
        d.SymbolEdit.GetWindowText(text);
        EXPECT_EQ(text, CString(L"GLDX"));
    });
    // Darvas boxes: 0 passes as 0.0; a text that is no number keeps the
    // dialog; the command again hides the boxes without a dialog.
    // The setting is a percentage, the control's stop-loss a fraction.
    EXPECT_DOUBLE_EQ(view.Chart.GetDarvasPercent(), 0.01);
    view.Settings.DarvasPct = 2.5;
    ASSERT_TRUE(m_run.Run<CDarvasBoxDlg>(*H.Global, view, CmdDarvasBoxes, CDarvasBoxDlg::TemplateId,
        [&](CDarvasBoxDlg& d) {
            CString text;
            d.PercentEdit.GetWindowText(text);
            EXPECT_EQ(text, CString(L"2.5"));
            SavePng(d.m_hWnd, "chart-picker-darvas.png");
            d.PercentEdit.SetWindowText(L"abc");
            EXPECT_FALSE(m_run.PressOk(d));
            d.PercentEdit.SetWindowText(L"0");
            EXPECT_TRUE(m_run.PressOk(d));
        }));
    EXPECT_EQ(view.Settings.DarvasPct, 0.0);
    EXPECT_EQ(view.Chart.GetDarvasPercent(), 0.0);
    EXPECT_TRUE(view.Chart.GetDarvasBoxes());
    bool opened2 = false;
    H.Global->ModalDialogHook = [&](CDialog*) -> INT_PTR { opened2 = true; return IDCANCEL; };
    view.SendMessage(WM_COMMAND, CmdDarvasBoxes);
    EXPECT_FALSE(opened2);
    EXPECT_FALSE(view.Chart.GetDarvasBoxes());
    H.Global->ModalDialogHook = nullptr;

}

// Enter in the toolbar's indicator box adds the row it shows; letters typed
// there stay in the box, typed over the chart they ask for a symbol.
TEST_F(ChartIndicatorsEndToEnd, EnterInTheIndicatorBoxAddsItsRow)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CChartFrame& frame = *view.Frame;
    CQelCombo& box = frame.IndicatorBox;
    EXPECT_TRUE(box.IsWindowEnabled());
    auto press = [&](UINT message, WPARAM key) {
        MSG msg{};
        msg.hwnd = CWnd::GetFocus() != nullptr ? CWnd::GetFocus()->m_hWnd : frame.m_hWnd;
        msg.message = message;
        msg.wParam = key;
        msg.lParam = 1;
        return frame.PreTranslateMessage(&msg) != FALSE;
    };
    BYTE keys[256] = {};
    SetKeyboardState(keys);

    box.SetCurSel(box.FindStringExact(-1, L"SMA"));
    box.SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &box);
    EXPECT_FALSE(press(WM_CHAR, 'm'));
    EXPECT_EQ(view.PendingChar, 0);
    EXPECT_TRUE(press(WM_KEYDOWN, VK_RETURN));
    CIndicator* sma = view.Chart.FindIndicator(L"SMA");
    ASSERT_NE(sma, nullptr);
    ASSERT_NE(sma->Dialog, nullptr);
    EXPECT_TRUE(view.AddingIndicator);
    EXPECT_EQ(view.Chart.PanelOfSeries(L"SMA"), view.MainPanel);
    sma->Dialog->OnApply();
    qel::gui::PumpPending();
    EXPECT_FALSE(view.AddingIndicator);

    // Enter with the chart focused adds nothing; a letter asks for a symbol.
    view.Chart.SetFocus();
    press(WM_KEYDOWN, VK_RETURN);
    EXPECT_EQ(view.Chart.FindIndicator(L"SMA 2"), nullptr);
    EXPECT_TRUE(press(WM_CHAR, 'm'));
    EXPECT_EQ(view.PendingChar, L'M');
    view.PendingChar = 0;
    MSG posted{};
    while (::PeekMessage(&posted, view.m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
}

// `item` picked in the toolbar's indicator box and Enter pressed, as a
// trader does it; whether the frame took the key.
bool PickFromTheIndicatorBox(CChartView& view, const CString& item)
{
    CChartFrame& frame = *view.Frame;
    CQelCombo& indicators = frame.IndicatorBox;
    indicators.SetCurSel(indicators.FindStringExact(-1, item));
    indicators.SetFocus();
    MSG enter{};
    enter.hwnd = indicators.m_hWnd;
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    enter.lParam = 1;
    return frame.PreTranslateMessage(&enter) != FALSE;
}
// A button of an indicator's dialog clicked.
void ClickInDialog(CDialog& dialog, int id)
{
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    qel::gui::PumpPending();
}
// "Overlay" unticked in an indicator's dialog, then Apply.
void UntickOverlayAndApply(CDialog& dialog)
{
    dialog.CheckDlgButton(IDC_IND_OVERLAY, BST_UNCHECKED);
    ClickInDialog(dialog, IDC_IND_OVERLAY);
    ClickInDialog(dialog, IDC_IND_APPLY);
}

// The properties dialog moves a new average out of the price panel while the
// pointer rests on another panel's close box (the indicator picked and the
// dialog answered from the keyboard): the move is no click on that box, so
// that panel keeps its indicator and the average leaves the price panel.
TEST_F(ChartIndicatorsEndToEnd, MovingAnIndicatorOutOfThePricePanelLeavesThePanelUnderThePointer)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CPriceChartCtrl& chart = view.Chart;
    ASSERT_NE(AddApplied(view, 41, L"High Minus Low"), nullptr);
    const int volumePanel = chart.PanelOfSeries(L"GLDX.volume");
    const int hmlPanel = chart.PanelOfSeries(L"High Minus Low");
    ASSERT_GT(hmlPanel, 0);
    ASSERT_NE(hmlPanel, volumePanel);
    chart.Redraw();
    qel::gui::PumpPending();
    const CRect box = chart.m_Panels[static_cast<size_t>(hmlPanel)]->closeRect;
    ASSERT_FALSE(box.IsRectEmpty());
    CPoint rest = box.CenterPoint();
    chart.ClientToScreen(&rest);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, rest);
    qel::gui::PumpPending();

    // "SMA" in the toolbar's indicator box, then Enter.
    ASSERT_TRUE(PickFromTheIndicatorBox(view, L"SMA"));
    CIndicator* sma = chart.FindIndicator(L"SMA");
    ASSERT_NE(sma, nullptr);
    ASSERT_NE(sma->Dialog, nullptr);
    ASSERT_EQ(chart.PanelOfSeries(L"SMA"), view.MainPanel);
    CDialog& dialog = *sma->Dialog;
    ASSERT_EQ(dialog.IsDlgButtonChecked(IDC_IND_OVERLAY), static_cast<UINT>(BST_CHECKED));
    UntickOverlayAndApply(dialog);

    ASSERT_NE(chart.FindIndicator(L"High Minus Low"), nullptr) << "the panel under the pointer was closed";
    EXPECT_EQ(chart.PanelOfSeries(L"High Minus Low"), hmlPanel);
    // The volume keeps the bottom, below the average's new panel.
    EXPECT_EQ(chart.PanelOfSeries(L"GLDX.volume"), volumePanel + 1);
    EXPECT_EQ(chart.GetUsedPanelCount(), volumePanel + 2);
    // Moved at once, not at the next click.
    EXPECT_TRUE(chart.m_DragSeriesNames.empty());
    const int smaPanel = chart.PanelOfSeries(L"SMA");
    EXPECT_NE(smaPanel, view.MainPanel);
    EXPECT_NE(smaPanel, hmlPanel);
    EXPECT_GT(smaPanel, 0);
    EXPECT_NE(smaPanel, chart.PanelOfSeries(L"GLDX.volume")) << "the average went onto the volume's scale";
}

// "SMA" from the toolbar's box with Enter, "Overlay" unticked and Apply, as a
// trader does it; the average's panel afterwards (-1 when it got none).
int AddSmaOffThePricePanel(CChartView& view)
{
    CPriceChartCtrl& chart = view.Chart;
    EXPECT_TRUE(PickFromTheIndicatorBox(view, L"SMA"));
    CIndicator* sma = chart.FindIndicator(L"SMA");
    if (sma == nullptr || sma->Dialog == nullptr) {
        ADD_FAILURE() << "no SMA with its dialog";
        return -1;
    }
    EXPECT_EQ(chart.PanelOfSeries(L"SMA"), view.MainPanel);
    UntickOverlayAndApply(*sma->Dialog);
    chart.Update();
    qel::gui::PumpPending();
    return chart.PanelOfSeries(L"SMA");
}

// The average leaves the price panel for a panel of its own; the volume,
// which sat right under the price panel, keeps a panel of its own at the
// bottom.
TEST_F(ChartIndicatorsEndToEnd, AnAverageUntickedFromOverlayGetsAPanelOfItsOwnAboveTheVolume)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CPriceChartCtrl& chart = view.Chart;
    const int panels = chart.GetUsedPanelCount();
    const int volumePanel = chart.PanelOfSeries(L"GLDX.volume");
    ASSERT_EQ(volumePanel, panels - 1);
    ASSERT_GT(volumePanel, view.MainPanel);

    const int smaPanel = AddSmaOffThePricePanel(view);
    const int volumeNow = chart.PanelOfSeries(L"GLDX.volume");
    ASSERT_GT(smaPanel, view.MainPanel);
    EXPECT_NE(smaPanel, volumeNow) << "the average went onto the volume's scale";
    EXPECT_EQ(chart.GetUsedPanelCount(), panels + 1);
    EXPECT_EQ(smaPanel, volumePanel);
    EXPECT_EQ(volumeNow, panels);
    EXPECT_EQ(chart.m_Panels[static_cast<size_t>(smaPanel)]->seriesList.size(), 1u);
    EXPECT_EQ(chart.m_Panels[static_cast<size_t>(volumeNow)]->seriesList.size(), 1u);
    EXPECT_EQ(chart.GetPanelOfSeries(L"GLDX.close"), chart.m_Panels[static_cast<size_t>(view.MainPanel)]);
}

// With the volume deleted ("SERIES" "Delete" on its title) the panel added
// for the average is a fresh one at the bottom, and the average moves there.
TEST_F(ChartIndicatorsEndToEnd, AnAverageUntickedFromOverlayWithoutVolumeGetsANewBottomPanel)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CPriceChartCtrl& chart = view.Chart;
    RunOn(view, L"GLDX.volume", CmdDeleteSeries);
    ASSERT_EQ(chart.FindSeriesByName(L"GLDX.volume"), nullptr);
    const int panels = chart.GetUsedPanelCount();

    const int smaPanel = AddSmaOffThePricePanel(view);
    EXPECT_EQ(smaPanel, panels) << "the average stayed on the price panel";
    EXPECT_EQ(chart.GetUsedPanelCount(), panels + 1);
    EXPECT_EQ(chart.GetPanelOfSeries(L"GLDX.close"), chart.m_Panels[static_cast<size_t>(view.MainPanel)]);
}


// Every panel in use (indicators of their own panel added from the toolbar's
// box until no panel is left) and the pointer resting on a panel's close box:
// a new average unticked from "Overlay" and applied has no panel to go to, so
// it stays on the price panel and the panel under the pointer keeps its
// indicator.
TEST_F(ChartIndicatorsEndToEnd, AnAverageUntickedFromOverlayStaysOnThePricePanelWhenNoPanelIsLeft)
{
    CChartView* opened = OpenGldx();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CChartView& view = *opened;
    CPriceChartCtrl& chart = view.Chart;
    const auto pickFromTheBox = [&](const CString& item) {
        EXPECT_TRUE(PickFromTheIndicatorBox(view, item));
        return chart.FindIndicator(view.PendingIndicatorName);
    };
    for (int added = 0; chart.GetUsedPanelCount() < kPanelCount; ++added) {
        ASSERT_LT(added, kPanelCount) << "the panels never filled up";
        CIndicator* hml = pickFromTheBox(L"High Minus Low");
        ASSERT_NE(hml, nullptr) << "refused with " << chart.GetUsedPanelCount() << " panels in use";
        ASSERT_NE(hml->Dialog, nullptr);
        ClickInDialog(*hml->Dialog, IDC_IND_APPLY);
    }
    chart.Redraw();
    qel::gui::PumpPending();
    const std::vector<CSeries*>& underPointer = chart.m_Panels[1]->seriesList;
    ASSERT_FALSE(underPointer.empty());
    const CString victim = underPointer.front()->name;
    const CRect box = chart.m_Panels[1]->closeRect;
    ASSERT_FALSE(box.IsRectEmpty());
    CPoint rest = box.CenterPoint();
    chart.ClientToScreen(&rest);
    qel::gui::SimulateMouse(WM_MOUSEMOVE, rest);
    qel::gui::PumpPending();
    // An average, and bands whose extra lines a move would take off.
    const struct {
        const wchar_t* item;
        std::vector<const wchar_t*> extras;
    } cases[] = {
        {L"SMA", {}},
        {L"Bollinger Bands", {L" Top", L" Bottom"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qel::WideToUtf8(c.item));
        CIndicator* added = pickFromTheBox(c.item);
        ASSERT_NE(added, nullptr);
        ASSERT_NE(added->Dialog, nullptr);
        const CString name = added->name;
        CDialog& dialog = *added->Dialog;
        ASSERT_EQ(dialog.IsDlgButtonChecked(IDC_IND_OVERLAY), static_cast<UINT>(BST_CHECKED));
        UntickOverlayAndApply(dialog);
        chart.Update();
        qel::gui::PumpPending();

        EXPECT_NE(chart.FindIndicator(victim), nullptr) << "the panel under the pointer was closed";
        EXPECT_EQ(chart.PanelOfSeries(victim), 1);
        EXPECT_EQ(chart.GetUsedPanelCount(), kPanelCount);
        EXPECT_EQ(chart.PanelOfSeries(name), view.MainPanel);
        for (const wchar_t* suffix : c.extras)
            EXPECT_EQ(chart.PanelOfSeries(name + suffix), view.MainPanel) << qel::WideToUtf8(suffix);
        EXPECT_TRUE(chart.m_DragSeriesNames.empty()) << "the move waits for the next click";
    }
}

} // namespace
