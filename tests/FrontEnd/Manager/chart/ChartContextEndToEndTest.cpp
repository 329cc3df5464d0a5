// The chart window's menus, symbol tabs, drops, hot keys and order windows
// on a GLDX chart after the demo login: the object menus and the "Chart"
// menu, the tab bar and its "SymbolList", dropped records, the cross-hair
// while the button is held, the last-price box, hot key rows and the order
// windows the "Chart" menu opens.
#include "ChartTestFixture.h"

#include "../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/SymbolTabs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WinCtrl.h"

namespace {
using namespace chart_test;

// The tab texts, " " between them.
std::string Tabs(const CChartView& view)
{
    std::string texts;
    for (int i = 0; i < symboltabs::TabCount(view.TabBar); ++i)
        texts += (i > 0 ? " " : "") + std::string(CStringA(symboltabs::TabText(view.TabBar, i)).GetString());
    return texts;
}
std::string Narrow(const CString& text) { return CStringA(text).GetString(); }

// The ids of a shown pop-up's items, separators left out, and of those
// shown disabled.
struct ShownMenu {
    std::vector<UINT> ids, grayed;
    std::vector<CString> texts;
    HWND owner = nullptr;
};
std::vector<ShownMenu> TakeMenus()
{
    std::vector<ShownMenu> menus;
    for (const auto& record : qel::gui::TakePopupMenuRecords()) {
        ShownMenu m;
        m.owner = record.owner;
        for (const auto& item : record.items) {
            if ((item.state & MF_SEPARATOR) != 0 || item.id == 0)
                continue;
            m.ids.push_back(item.id);
            m.texts.push_back(item.text);
            if ((item.state & MF_GRAYED) != 0)
                m.grayed.push_back(item.id);
        }
        menus.push_back(m);
    }
    return menus;
}

bool Has(const std::vector<UINT>& ids, UINT id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

using ChartContextEndToEnd = ChartSessionEndToEnd;

TEST_F(ChartContextEndToEnd, RightClickCodesShowTheirPopupsAndAnEmptyAreaTheChartMenu)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    qel::gui::TakePopupMenuRecords();
    struct Case {
        int code;
        const wchar_t* name;
        UINT first;
    } cases[] = {{1000, L"GLDX.close", 33303}, {604, L"Horizontal", 40689}, {1002, L"", 40705}, {508, L"THMS", 40720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        qel::gui::QueuePopupMenuAnswer(0);
        view->OnChartRightClick(c.code, c.name);
        const auto menus = TakeMenus();
        ASSERT_EQ(menus.size(), 1u);
        ASSERT_FALSE(menus[0].ids.empty());
        EXPECT_EQ(menus[0].ids[0], c.first);
        EXPECT_EQ(menus[0].owner, m_frame->m_hWnd) << "the frame owns it, so its commands reach the view";
        EXPECT_EQ(Narrow(view->ContextName), Narrow(c.name));
    }
    // The OBJECT pop-up in full.
    qel::gui::QueuePopupMenuAnswer(0);
    view->OnChartRightClick(604, L"Trend Line");
    auto menus = TakeMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].ids, (std::vector<UINT>{40689, 40719, 40715, 40690, 40698, 40699}));
    // A marker's code shows nothing.
    view->OnChartRightClick(505, L"Buy 1");
    EXPECT_TRUE(TakeMenus().empty());

    // Nothing selected: the "Chart" pop-up, without the cross-hair while open.
    qel::gui::QueuePopupMenuAnswer(0);
    view->OnChartContextMenu();
    menus = TakeMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].ids[0], chartwindow::CmdEditSymbol);
    EXPECT_TRUE(Has(menus[0].ids, chartwindow::CmdLevelOneEntry));
    EXPECT_FALSE(view->Chart.m_MenuOpen);
    // With a selected object no menu comes.
    view->Chart.AddTrendLine(view->MainPanel, 30, 2, 31, 5, L"Trend Line");
    view->Chart.FindLineStudy(L"Trend Line")->selected = true;
    view->OnChartContextMenu();
    EXPECT_TRUE(TakeMenus().empty());
}

TEST_F(ChartContextEndToEnd, SymbolTabsSortRemoveAndRoundTripThroughSymbolList)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    // The quote reply put the chart's symbol on the tab bar.
    EXPECT_EQ(Tabs(*view), "GLDX");
    // Sorted by character codes: lower case after upper case.
    view->TabBar.DeleteAllItems();
    view->Settings.SortTabs = true;
    for (const wchar_t* s : {L"THMS", L"GLDX", L"abc", L"AAA", L"GLDX"})
        view->AddSymbolTab(s);
    EXPECT_EQ(Tabs(*view), "AAA GLDX THMS abc");
    EXPECT_EQ(view->TabBar.GetCurSel(), 1) << "an existing tab is selected again";
    // Unsorted they go to the end; sorting puts them in order.
    view->Settings.SortTabs = false;
    view->AddSymbolTab(L"BBB");
    EXPECT_EQ(Tabs(*view).substr(Tabs(*view).size() - 3), "BBB");
    view->Settings.SortTabs = true;
    view->SortSymbolTabs();
    EXPECT_EQ(Tabs(*view), "AAA BBB GLDX THMS abc");

    // The menu on the selected tab has no "Remove"; on another "Remove THMS".
    view->AddSymbolTab(L"GLDX");
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    view->ShowTabMenu(view->TabBar.GetCurSel(), CPoint(10, 10));
    auto menus = TakeMenus();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].ids, (std::vector<UINT>{symboltabs::RemoveAllCommand}));
    // "Remove" chosen on THMS removes it.
    qel::gui::QueuePopupMenuAnswer(symboltabs::RemoveCommand);
    view->ShowTabMenu(3, CPoint(10, 10));
    qel::gui::PumpPending();
    menus = TakeMenus();
    ASSERT_EQ(menus.size(), 1u);
    ASSERT_EQ(menus[0].texts.size(), 2u);
    EXPECT_EQ(Narrow(menus[0].texts[0]), "Remove THMS");
    EXPECT_EQ(Tabs(*view), "AAA BBB GLDX abc");
    EXPECT_EQ(view->CurrentTab, -1);
    // "Remove" never takes the chart's own tab; "Remove All" keeps it.
    view->CurrentTab = 2;
    m_frame->SendMessage(WM_COMMAND, symboltabs::RemoveCommand);
    EXPECT_EQ(Tabs(*view), "AAA BBB GLDX abc");
    m_frame->SendMessage(WM_COMMAND, symboltabs::RemoveAllCommand);
    EXPECT_EQ(Tabs(*view), "GLDX");

    // "SymbolList": the parts before a comma; the text after the last one
    // and everything after an empty part are not tabs.
    // (A new window keeps the template's section until it is saved.)
    m_frame->SectionName = L"PriceChart-1";
    const CString section = m_frame->SectionName, ini = H.Global->LastStateIni;
    for (const auto& [list, expected] : std::vector<std::pair<CString, std::string>>{
             {L"AAA,BBB,CCC", "AAA BBB GLDX"}, {L"AAA,,BBB,", "AAA GLDX"}, {L",AAA,", "GLDX"}}) {
        view->RemoveAllTabs();
        WriteProfileValue(section, L"SymbolList", list, ini);
        view->LoadSymbolTabs();
        EXPECT_EQ(Tabs(*view), expected) << CStringA(list).GetString();
    }
    // Saved in tab order, each text followed by a comma; read back the same.
    view->AddSymbolTab(L"AAA");
    view->SaveSymbolTabs();
    EXPECT_EQ(Narrow(symboltabs::ReadSymbolList(section, ini)), "AAA,GLDX,");
    view->RemoveAllTabs();
    view->LoadSymbolTabs();
    EXPECT_EQ(Tabs(*view), "AAA GLDX");
    // A long list is written cut at 4000 characters.
    view->Settings.SortTabs = false;
    for (int i = 0; i < 500; ++i) {
        CString s;
        s.Format(L"SYM%06d", i);
        view->AddSymbolTab(s);
    }
    view->SaveSymbolTabs();
    EXPECT_EQ(symboltabs::ReadSymbolList(section, ini).GetLength(), 4000);
    // The template section keeps no tabs.
    view->RemoveAllTabs();
    m_frame->SectionName = L"PriceChart-0";
    WriteProfileValue(L"PriceChart-0", L"SymbolList", L"AAA,BBB,", ini);
    view->LoadSymbolTabs();
    m_frame->SectionName = section;
    EXPECT_EQ(Tabs(*view), "GLDX");

    // Selecting a tab switches the chart to it.
    view->AddSymbolTab(L"THMS");
    view->TabBar.SetCurSel(0);
    NMHDR note{view->TabBar.m_hWnd, chartwindow::TabBarId, TCN_SELCHANGE};
    view->SendMessage(WM_NOTIFY, chartwindow::TabBarId, reinterpret_cast<LPARAM>(&note));
    EXPECT_EQ(view->Symbol, CString(symboltabs::TabText(view->TabBar, 0)));
}

TEST_F(ChartContextEndToEnd, DropsTakeTheRecordsSecondListFirstAndPlainTextChangesNothing)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CDragAndDropInfo info;
    info.m_SymList.AddTail(L"GLDX");
    info.m_AcctList.AddTail(L"THMS");
    EXPECT_EQ(qel::gui::DropTextOnWindow(view->m_hWnd, CPoint(50, 50), info.IncodeFixString(), DROPEFFECT_COPY),
        static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Narrow(view->Symbol), "THMS");
    // Without a tag-2 entry the first symbol.
    CDragAndDropInfo plain;
    plain.m_SymList.AddTail(L"GLDX");
    qel::gui::DropTextOnWindow(view->m_hWnd, CPoint(50, 50), plain.IncodeFixString(), DROPEFFECT_COPY);
    EXPECT_EQ(Narrow(view->Symbol), "GLDX");
    // Plain text, and a record whose symbol no window would take, change nothing.
    EXPECT_FALSE(view->DropSymbolText(L"THMS"));
    CDragAndDropInfo odd;
    odd.m_SymList.AddTail(L"A B");
    EXPECT_FALSE(view->DropSymbolText(odd.IncodeFixString()));
    EXPECT_EQ(Narrow(view->Symbol), "GLDX");
}

TEST_F(ChartContextEndToEnd, TheCrossHairShowsWhileTheButtonIsHeldAndTheLastPriceBox)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    ASSERT_FALSE(view->Settings.CrossHairs);
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_EQ(chart.m_CrossHairs, 1);
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(chart.m_CrossHairs, 1) << "switched off by the posted message";
    qel::gui::PumpPending();
    EXPECT_EQ(chart.m_CrossHairs, 0);
    // With CrossHairs on it stays.
    view->Settings.CrossHairs = true;
    chart.SetCrossHairs(1);
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    qel::gui::PumpPending();
    EXPECT_EQ(chart.m_CrossHairs, 1);
    view->Settings.CrossHairs = false;
    chart.SetCrossHairs(0);

    // A press ends the hint: a shown one hides, a waiting one never shows
    // and neither timer fires afterwards.
    CPopupText& hint = view->PopupText;
    ASSERT_NE(hint.GetSafeHwnd(), nullptr);
    hint.SetWindowText(L"hint");
    hint.SetTimeout(0);
    hint.Show();
    ASSERT_TRUE(hint.IsWindowVisible());
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    EXPECT_FALSE(hint.IsWindowVisible());
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    hint.ShowDelayed(20);
    chart.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    chart.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    qel::gui::PumpFor(100);
    EXPECT_FALSE(hint.IsWindowVisible()) << "the show timer was stopped";
    chart.SetCrossHairs(0);

    // The last-price box: inside the trading range the quote's last price
    // in the colour of its tick, outside it the live bar's close in grey.
    CQuoteInfo& quote = *view->QuoteRecord;
    const double close = chart.GetValue(L"GLDX.close", chart.GetRecordCount());
    struct Case {
        const char* time;
        char tick;
        COLORREF colour;
    } cases[] = {{"110000", 'U', chart.GetUpColor()}, {"110000", 'D', chart.GetDownColor()},
        {"170000", 'U', RGB(128, 128, 128)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        quote.UpdateTime = c.time;
        quote.LastTick = c.tick;
        quote.LastPrice = close;
        view->LiveBar.Close = close;
        chart.Redraw();
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(chart.m_hWnd, TRUE);
        const int y = chart.GetYForValue(view->MainPanel, close);
        CRect scale(chart.m_Width - chart.m_ScaleWidth + 2, y - 4, chart.m_Width, y + 4);
        EXPECT_GT(image.CountPixels(scale, c.colour), 20);
    }
    // The open line follows the quote's open.
    view->Settings.OpenLine = true;
    quote.OpenPrice = close - 0.5;
    chart.Redraw();
    qel::gui::PumpPending();
    chart.Redraw();
    qel::gui::PumpPending();
    EXPECT_DOUBLE_EQ(view->OpenLineValue, close - 0.5);
    int openLines = 0;
    for (const ChartLevel& l : chart.m_Panels[view->MainPanel]->levels)
        openLines += l.kind == 1 ? 1 : 0;
    EXPECT_EQ(openLines, 1) << "one open line however often it paints";
}

TEST_F(ChartContextEndToEnd, TheTitleUpdateWritesTheDescriptionWhileTheWatermarkIsOn)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    EXPECT_TRUE(chart.GetObjectText(504, L"Watermark_1").IsEmpty());
    view->Settings.WatermarkOn = true;
    view->Settings.Watermark = RGB(90, 91, 92);
    m_frame->UpdateTitle();
    EXPECT_EQ(Narrow(chart.GetObjectText(504, L"Watermark_1")), "GLDX - 1 Minute ");
    EXPECT_EQ(chart.GetObjectColor(504, L"Watermark_1"), RGB(90, 91, 92));
    view->SendMessage(WM_COMMAND, 40609); // 5 Minute: one description, the new period's
    m_frame->UpdateTitle();
    EXPECT_EQ(Narrow(chart.GetObjectText(504, L"Watermark_1")), "GLDX - 5 Minute ");
    int watermarks = 0;
    for (const CTextArea* t : chart.m_Panels[view->MainPanel]->textAreas)
        watermarks += t->name == L"Watermark_1" ? 1 : 0;
    EXPECT_EQ(watermarks, 1);
    view->Settings.WatermarkOn = false;
    m_frame->UpdateTitle();
    EXPECT_TRUE(chart.GetObjectText(504, L"Watermark_1").IsEmpty());
}

TEST_F(ChartContextEndToEnd, HotKeyRowsZoomOrRunFrameCommandsAndManagerFindsNone)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    CPriceChartCtrl& chart = view->Chart;
    chart.SetFirstVisibleRecord(20, true);
    const int span = chart.GetVisibleRecordCount();
    // No table (Manager's own run): nothing.
    view->SendMessage(WM_COMMAND, 11040);
    EXPECT_EQ(chart.GetVisibleRecordCount(), span);

    hotkeytest::CTestHotKeys keys;
    keys.Install();
    for (auto [id, action] : {std::pair{11040, 40}, std::pair{11041, 41}, std::pair{11037, 37}}) {
        CHotKeyRow& row = keys.AddRow(id);
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = action;
    }
    keys.AddRow(11050).Action = 40; // an order row: not a window command
    view->SendMessage(WM_COMMAND, 11050);
    EXPECT_EQ(chart.GetVisibleRecordCount(), span);
    view->SendMessage(WM_COMMAND, 11040);
    EXPECT_LT(chart.GetVisibleRecordCount(), span) << "'(' zooms in";
    EXPECT_EQ(span - chart.GetVisibleRecordCount(), 10) << "one zoom step per command";
    const int zoomed = chart.GetVisibleRecordCount();
    view->SendMessage(WM_COMMAND, 13041); // the load-and-go id of row 11041
    EXPECT_GT(chart.GetVisibleRecordCount(), zoomed) << "')' zooms out";
    // Any other code is the frame command's: 37 minimises the windows.
    view->SendMessage(WM_COMMAND, 11037);
    EXPECT_TRUE(m_frame->IsIconic());
    keys.Uninstall();
}

// A window that records the symbols handed to the focus windows.
class CPickRecorder : public CBaseFrame {
public:
    void OnSymbolPicked(CDataSocket*, CBaseFrame*, const CString& symbol) override { Picked = symbol; }
    CString Picked;
};

TEST_F(ChartContextEndToEnd, OrderWindowsForTheChartsInstrumentAndTheFocusWindows)
{
    CChartView* view = OpenGldx();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->StationCfg.Features |= 0x100000 | 0x1000; // the options and futures windows' rights
    using trading_test::UpdateOf;
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdLevelOneEntry).enabled, 1);
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdLevelTwoEntry).enabled, 1);
    auto opens = [&](UINT command) {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        m_frame->SendMessage(WM_COMMAND, command);
        qel::gui::PumpPending();
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return 0;
        CBaseFrame* opened = H.Global->Frames.GetTail();
        const int kind = opened->WindowKind;
        opened->DestroyWindow();
        qel::gui::PumpPending();
        return kind;
    };
    EXPECT_EQ(opens(chartwindow::CmdLevelOneEntry), KindLevelOneOe);
    EXPECT_EQ(opens(chartwindow::CmdLevelTwoEntry), KindLevelTwoOe);
    CQuoteInfo& quote = *view->QuoteRecord;
    quote.Instrument = 'F';
    EXPECT_EQ(opens(chartwindow::CmdLevelOneEntry), KindFuturesOe);
    EXPECT_EQ(opens(chartwindow::CmdLevelTwoEntry), KindFuturesOe);
    quote.Instrument = 'O';
    EXPECT_EQ(opens(chartwindow::CmdLevelOneEntry), KindOptionsOe);
    quote.Instrument = 'E';
    // A quote record of another symbol, or none: both disabled.
    view->Symbol = L"THMS";
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdLevelOneEntry).enabled, 0);
    view->Symbol = L"GLDX";
    view->ForgetQuoteRecord();
    EXPECT_EQ(UpdateOf(*m_frame, chartwindow::CmdLevelTwoEntry).enabled, 0);
    EXPECT_EQ(opens(chartwindow::CmdLevelOneEntry), 0);

    // "Switch to Focus Window" hands GLDX to the other windows.
    auto* recorder = new CPickRecorder;
    ASSERT_TRUE(recorder->Create(nullptr, L"Recorder"));
    H.Global->Frames.AddTail(recorder);
    m_frame->SendMessage(WM_COMMAND, chartwindow::CmdFocusWindows);
    EXPECT_EQ(Narrow(recorder->Picked), "GLDX");
}

} // namespace
