#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using ChartWindow = ChartViewTest;

TEST_F(ChartWindow, TypingOnTheChartOpensTheSymbolEntry)
{
    std::vector<CString> opened;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        opened.push_back(dialog.m_strSymbol);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    View->SendMessage(WM_USER + 1, 'a', 0);
    View->SendMessage(WM_USER + 1, ' ', 0);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], L"A");
    EXPECT_EQ(opened[1], L"");
    EXPECT_TRUE(Hub.Charts.empty());
}

TEST_F(ChartWindow, AConfirmedSymbolEntryAsksForTheChart)
{
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"GLDX";
        dialog.m_nChartType = CQELChartView::ChartIntraday;
        dialog.m_nGranularity = 3;
        dialog.m_nInterval = 5;
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_USER + 1, 'g', 0);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "GLDX");
    EXPECT_EQ(Hub.Charts[0].Interval, 5);
}

// The symbol entry changes the symbol, not the chart's bar type or its
// percent scale, which the dialog does not show.
TEST_F(ChartWindow, AConfirmedSymbolEntryKeepsTheBarTypeAndThePercentScale)
{
    ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    View->m_nBarType = 2;
    View->m_bPercent = true;
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"IBM";
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_USER + 1, 'i', 0);
    ASSERT_FALSE(Hub.Charts.empty());
    EXPECT_EQ(Hub.Charts.back().Sym, "IBM");
    EXPECT_EQ(View->m_nBarType, 2);
    EXPECT_TRUE(View->m_bPercent);
}

TEST_F(ChartWindow, ARightPressInZoomModeOnlyEndsTheMode)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    View->m_bZoomMode = true;
    qel::gui::TakePopupMenuRecords();
    View->OnMouseDownTChart(2, 0, 100, 100);
    EXPECT_FALSE(View->m_bZoomMode);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty());
}

TEST_F(ChartWindow, InTheMainSeriesColumnDeletingTheSeriesIsGreyed)
{
    ShowReply("GLDX", 3, 1, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    // Two active series (price and volume): two columns.
    CMenu main, volume;
    ASSERT_TRUE(View->BuildViewContextMenu(main, 10));
    EXPECT_EQ(View->m_nMenuSeries, 0);
    EXPECT_NE(main.GetMenuState(ID_CHART_DELETE_SERIES, MF_BYCOMMAND) & MF_GRAYED, 0u);
    ASSERT_TRUE(View->BuildViewContextMenu(volume, 790));
    EXPECT_EQ(View->m_nMenuSeries, 1);
    EXPECT_EQ(volume.GetMenuState(ID_CHART_DELETE_SERIES, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST_F(ChartWindow, TheCursorFollowsTheMode)
{
    struct Case {
        void (*set)(CQELChartView&, CRecordingHub&);
        int cursor;
    } cases[] = {
        {[](CQELChartView&, CRecordingHub& h) { h.Busy = true; }, -1},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bOverValueAxis = true; }, CursorValueAxis},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bOverTimeAxis = true; }, CursorTimeAxis},
        {[](CQELChartView& v, CRecordingHub&) { v.m_nHoverSection = 1; }, CursorSection},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = v.m_bRectFirstCorner = true; }, CursorRectFirst},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = v.m_bInRect = true; }, CursorRectInside},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bRectMode = true; }, CursorRect},
        {[](CQELChartView& v, CRecordingHub&) { v.m_bZoomMode = true; }, CursorZoom},
        {[](CQELChartView&, CRecordingHub&) {}, 0},
    };
    for (const Case& c : cases) {
        CQELChartView view;
        CRecordingHub hub;
        view.SetHubLink(&hub);
        c.set(view, hub);
        EXPECT_EQ(view.CursorForModes(), c.cursor);
    }
}

} // namespace

namespace {

TEST_F(ChartViewTest, TheCaptionCarriesTheDemoMarkAndTheSymbol)
{
    View->m_strDescription = L"Intl Bus Mach";
    EXPECT_EQ(View->WindowTitle(), L"Chart - Intl Bus Mach");
    ShowReply("IBM", 3, 5, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5}});
    EXPECT_EQ(View->WindowTitle(), L"(IBM) Intl Bus Mach - 5 Minute Bars");
    ChartCommandLine().m_bDemo = true;
    EXPECT_EQ(View->WindowTitle(), L"DEMO (IBM) Intl Bus Mach - 5 Minute Bars");
    ChartCommandLine().m_bDemo = false;
}

} // namespace

namespace {

TEST_F(ChartViewTest, ALetterTypedOnTheChartOpensTheSymbolEntryWithIt)
{
    std::vector<CString> opened;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        opened.push_back(dialog.m_strSymbol);
        return static_cast<INT_PTR>(IDCANCEL);
    };
    View->Chart().SendMessage(WM_CHAR, 'i', 0);
    View->Chart().SendMessage(WM_CHAR, '\t', 0);
    qel::gui::PumpPending();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], L"I");
}

} // namespace

namespace {

// A symbol typed on the chart through the display goes whole into the
// symbol entry: the first letter opens it, the letters after it follow the
// first instead of replacing it.
TEST_F(ChartViewTest, ASymbolTypedOnTheChartReachesTheSymbolEntryWhole)
{
    if (!qel::gui::CanTypeOnDisplay())
        GTEST_SKIP() << "no X display with the test extension";
    static std::string typed;
    static HWND dialogWnd = nullptr;
    typed.clear();
    dialogWnd = nullptr;
    int opened = 0;
    View->RunDialog = [&](CQELDlgBaseData& dialog) {
        ++opened;
        // Once the entry is up, the rest of the symbol is typed into it and
        // Escape ends it; the box's text is read first.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, [](HWND, UINT, UINT_PTR, DWORD) {
            const HWND active = ::GetActiveWindow();
            if (dialogWnd != nullptr || active == nullptr || ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit) == nullptr)
                return;
            dialogWnd = active;
            const HWND edit = ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit);
            qel::gui::TypeOnDisplay(L"sft");
            qel::gui::PumpUntil([&] { return ::GetWindowTextLength(edit) >= 3; }, 5000);
            wchar_t text[32] = {};
            ::GetWindowText(edit, text, 32);
            typed = qel::WideToUtf8(CString(text));
            qel::gui::PressKeysOnDisplay("Escape");
        });
        const INT_PTR answer = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return answer;
    };
    Parent.ShowWindow(SW_SHOW);
    Parent.SetForegroundWindow();
    qel::gui::PumpFor(100);
    RECT r{};
    View->GetWindowRect(&r);
    ASSERT_TRUE(qel::gui::ClickThroughDisplay(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return ::IsChild(View->GetSafeHwnd(), ::GetFocus()) || ::GetFocus() == View->GetSafeHwnd(); }, 5000));
    ASSERT_TRUE(qel::gui::TypeOnDisplay(L"m"));
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return dialogWnd != nullptr && !::IsWindow(dialogWnd); }, 20000));
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(typed, "MSFT");
}

} // namespace
