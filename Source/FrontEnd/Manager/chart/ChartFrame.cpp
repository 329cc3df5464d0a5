/*
 * Runs the frame window around a chart view: it restores and saves the window's settings, keeps
 * the subscriptions and steers messages and keys. Creation reads the saved keys and builds the
 * bars; RegisterForUpdates then subscribes, asks for orders and restores the chart. Updates and
 * replies are sorted by type and mostly handed to the view, which holds the symbol, period and
 * data. Rebuilding and repainting wait behind pending flags for OnBlinkTimer. The view can be
 * absent, so methods test View before they use it.
 */
#include "FrontEnd/Manager/chart/ChartFrame.h"

#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/ChartMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

QEL_USE_RESOURCES(Chart);

namespace {
// Without a context the file name is empty, so callers need no test of their own.
CString IniOf(const CFamilyContext* global) { return global != nullptr ? global->LastStateIni : CString(); }

void WriteIntKey(const CString& section, LPCTSTR key, int value, const CString& ini)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(section, key, text, ini);
}
} // namespace

// Turns a section's saved texts into size, place and visible bars, with defaults for what is
// absent. PreCreateWindow needs the result before the window exists.
CChartWindowKeys ReadChartWindowKeys(const CString& section, const CString& ini, bool anotherOpen)
{
    CChartWindowKeys keys;
    int pos[4] = {};
    // The place counts only when all four numbers are there. "100 50 900 650" gives a window 800
    // by 600 at 100, 50.
    if (ReadWindowPosNumbers(section, ini, pos) == 4) {
        const int l = pos[0], t = pos[1], r = pos[2], b = pos[3];
        keys.HasRect = true;
        keys.Width = r - l;
        keys.Height = b - t;
        // A section with "-0" in its name, like the default template "PriceChart-0", gives its
        // place only when no other chart is open. Otherwise further windows from the template
        // would cover the first one exactly.
        keys.TakePlace = !(section.Find(_T("-0")) >= 0 && anotherOpen);
        keys.Left = l;
        keys.Top = t;
    }
    // Catches both a missing place and one whose right edge is not beyond its left.
    if (keys.Width <= 0)
        keys.Width = 700;
    if (keys.Height <= 0)
        keys.Height = 500;
    int bars[4] = {};
    // The default shows the title bar and toolbar and hides the status bar. SaveWindowKeys writes
    // the numbers in this order.
    ReadControlBarNumbers(section, ini, bars, _T("1,1,0"));
    keys.ShowCaption = bars[0] != 0;
    keys.ShowToolbar = bars[1] != 0;
    keys.ShowStatus = bars[2] != 0;
    return keys;
}

// Maps a digit key to a period, or returns 0 for any other key. The digit is the index: 0 gives
// 60, 1 to 6 give themselves, and 7, 8 and 9 give 10, 15 and 30.
int DigitKeyToPeriod(UINT key)
{
    static constexpr int Periods[] = {60, 1, 2, 3, 4, 5, 6, 10, 15, 30};
    if (key >= '0' && key <= '9')
        return Periods[key - '0'];
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9)
        return Periods[key - VK_NUMPAD0];
    return 0;
}

IMPLEMENT_DYNCREATE(CChartFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CChartFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_WM_ACTIVATE()
    ON_KIND_FRAME_SYSTEM_COMMANDS(CChartFrame)
END_MESSAGE_MAP()

CChartFrame::CChartFrame() : CKindFrame(chartwindow::Kind, _T("PriceChart"))
{
    TickMask |= 0x1 | 0x4;
    m_global = CFamilyContext::Instance();
    // Remembered at construction, because PreCreateWindow uses it to tell whether another chart is
    // already open.
    FirstChart = m_global != nullptr && FirstOfKind;
}

CChartFrame::~CChartFrame()
{
    TickMask = 0;
    // The toolbar only borrows the image list; the frame made it and must free it.
    if (m_images != nullptr)
        ImageList_Destroy(m_images);
    // The view may outlive the frame, and its methods test Frame for null before they use it.
    if (View != nullptr)
        View->Frame = nullptr;
}

BOOL CChartFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.hMenu = nullptr;
    // The keys are kept after this, because SaveWindowKeys falls back on them when a bar or the
    // window does not exist.
    m_keys = ReadChartWindowKeys(SectionName, IniOf(m_global), !FirstChart);
    cs.cx = m_keys.Width;
    cs.cy = m_keys.Height;
    // Otherwise the position in cs is left as it came in, and just the size is set.
    if (m_keys.HasRect && m_keys.TakePlace) {
        cs.x = m_keys.Left;
        cs.y = m_keys.Top;
    }
    ShowTitle = m_keys.ShowCaption;
    ShowStatus = m_keys.ShowStatus;
    return CBaseFrame::PreCreateWindow(cs);
}

// Returning -1 makes Windows give up creating the window, so a missing toolbar or status bar stops
// the chart from opening.
int CChartFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The caption is removed from the existing window; SWP_FRAMECHANGED makes Windows work out the
    // frame again.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!Toolbar.CreateEx(this, TBSTYLE_FLAT | TBSTYLE_CUSTOMERASE,
            WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM | CBRS_TOOLTIPS | CBRS_FLYBY
                | CBRS_SIZE_DYNAMIC,
            CRect(0, 0, 0, 0), chartwindow::ToolbarControlId)
        || !Toolbar.LoadToolBar(chartwindow::ToolbarId))
        return -1;
    // A bitmap that does not load is no failure: the toolbar is created without these images.
    if (HBITMAP bitmap = static_cast<HBITMAP>(::LoadImage(AfxGetResourceHandle(),
            MAKEINTRESOURCE(chartwindow::ToolbarBitmap), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS))) {
        m_images = ImageList_Create(16, 16, ILC_COLOR32, 21, 21);
        // The image list takes a copy of the bitmap, so the bitmap can be deleted right after.
        ImageList_Add(m_images, bitmap, nullptr);
        ::DeleteObject(bitmap);
        Toolbar.SetImageList(m_images);
    }
    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, chartwindow::StatusBarId))
        return -1;
    // A single pane with identifier 0, which MFC treats as a plain message pane.
    static const UINT indicators[] = {0};
    if (!StatusBar.SetIndicators(indicators, 1))
        return -1;
    Toolbar.CreateBoxes(*this);
    return 0;
}

// Keeps just the symbol. RestoreChart uses it when the view has no symbol yet.
void CChartFrame::SetOpenerValues(const CString&, const CString& symbol, const CString&) { OpenerSymbol = symbol; }

void CChartFrame::RegisterTradeUpdates()
{
    // In manager mode no order or trade updates are registered.
    if (m_global == nullptr || m_global->ManagerMode)
        return;
    CRegisterMsg msg;
    msg.Registering = true;
    // OnUpdateMsg has a case for each of these types; a type added here needs one there too, or
    // its messages are dropped.
    for (MsgTypes type : {MsgTypes::TradeUpdateMsg, MsgTypes::OptionsTradeUpdateMsg, MsgTypes::FuturesTradeUpdateMsg,
             MsgTypes::ForexTradeUpdateMsg, MsgTypes::OrderUpdateMsg, MsgTypes::OptionsOrderUpdateMsg,
             MsgTypes::FuturesOrderUpdateMsg, MsgTypes::ForexOrderUpdateMsg})
        msg.AddMsgType(type);
    AddAccountObjects(msg, m_global->Global());
    m_global->Services.SendRegistration(&msg, this, false);
}

// Registration comes before the order list is requested, so a change made between the two is not
// missed.
void CChartFrame::RegisterForUpdates()
{
    RegisterTradeUpdates();
    RequestOrderList();
    RestoreChart();
    UpdateTitle();
    // Runs MFC's idle work once by hand, so command states are refreshed without waiting for an
    // empty message queue.
    if (CWinApp* app = AfxGetApp())
        app->OnIdle(0);
}

// The two flags choose the work. Both true subscribes and requests chart data; subscribe false
// with request true just releases the quote; both false also clears the levels and the quote
// record. The symbol is passed by value because it is trimmed here.
void CChartFrame::RequestSymbolQuote(CString symbol, bool subscribe, bool request)
{
    symbol.Trim();
    if (symbol.IsEmpty() || m_global == nullptr)
        return;
    CString base, exchange;
    // A symbol that cannot be split is used whole, and the empty exchange is then sent as "*".
    if (!m_global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    CQuoteRqstMsg quote;
    quote.Level = 1;
    quote.Registering = subscribe;
    quote.SnapQuote = subscribe;
    quote.FundamentalData = 1;
    quote.SourceThreadId = GetFrameId();
    quote.AddSym(CStringA(base).GetString(), exchange.IsEmpty() ? "*" : CStringA(exchange).GetString());
    m_global->Services.RequestQuotes(&quote, this, true);
    if (View == nullptr)
        return;
    if (subscribe && request) {
        // Cleared before the request goes out. OnRequestTimeout sets it again if no reply comes.
        View->DataReceived = false;
        View->SendChartRequest(View->RequestCount, symbol);
    }
    if (!subscribe) {
        m_global->Services.TouchChartSeries(base);
        if (!request) {
            View->Chart.ClearPanelLevels(View->MainPanel);
            View->ForgetQuoteRecord();
        }
    }
}

// Also runs again for a station configuration message and for RefreshData, so it must cope with a
// chart that is already loaded.
void CChartFrame::RestoreChart()
{
    if (View == nullptr)
        return;
    // A view that has a symbol keeps it: the quote is released and the chart reloaded, without
    // reading the chart file.
    if (!View->Symbol.IsEmpty()) {
        RequestSymbolQuote(View->Symbol, false, true);
        View->ReloadChart(false, true);
        return;
    }
    // Reading the chart file may move the current directory: it is set back
    // once the chart is restored.
    std::error_code failed;
    // The error code form does not throw. On failure the path is empty, and the last step leaves
    // the directory alone.
    const std::filesystem::path directory = std::filesystem::current_path(failed);
    const CString file = ChartFileName(SectionName, LayoutName(m_global));
    const bool loaded = View->Chart.LoadFile(file) > 0;
    if (loaded) {
        // The saved chart is used as it is when the opener named no symbol or the same one.
        // Otherwise its layout is loaded first and the symbol changed afterwards.
        if (OpenerSymbol.IsEmpty() || OpenerSymbol == View->Chart.GetSymbol()) {
            View->ReloadChart(true, true);
        } else {
            View->ReloadChart(true, false);
            View->ChangeSymbol(OpenerSymbol, false);
        }
    } else if (OpenerSymbol.IsEmpty()) {
        // With neither a file nor a symbol the user is asked for one. The command is posted, so
        // the prompt opens after the current work has finished.
        View->PostMessage(WM_COMMAND, chartwindow::CmdEditSymbol);
    } else {
        View->ChangeSymbol(OpenerSymbol, false);
    }
    if (!directory.empty())
        std::filesystem::current_path(directory, failed);
}

void CChartFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || View == nullptr)
        return;
    // The message type decides the cast, so a case must name exactly the class it casts to.
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        View->OnQuoteUpdate(static_cast<CQuoteMsg*>(msg));
        break;
    case MsgTypes::StationConfigMsg:
        RestoreChart();
        break;
    // Orders and executions on the chart.
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg:
        OnOrderUpdate(msg);
        break;
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg:
        OnTradeUpdate(msg, record);
        break;
    default:
        break;
    }
}

void CChartFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || View == nullptr)
        return;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg:
        View->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
        break;
    case MsgTypes::ChartRplyMsg:
        View->OnChartReply(static_cast<CChartRplyMsg*>(reply));
        break;
    // Orders on the chart.
    case MsgTypes::OrderMsg:
    // A single order and the whole list have the same effect: the view builds its order lines
    // anew.
    case MsgTypes::OrderListRplyMsg:
        View->RefreshOrderLines();
        break;
    default:
        break;
    }
}

void CChartFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() != nullptr) {
        // Sent directly, so the panes are refreshed now and not at the next idle time;
        // UpdateWindow then paints them at once.
        StatusBar.SendMessage(WM_IDLEUPDATECMDUI);
        StatusBar.UpdateWindow();
    }
}

void CChartFrame::CloseFrame()
{
    // Must be cleared before the message is sent, because SendMessage handles the close before it
    // returns.
    SaveOnClose = false;
    SendMessage(WM_CLOSE);
}

void CChartFrame::SaveSettings(int number)
{
    // A window without its view keeps its section.
    if (View != nullptr)
        CKindFrame::SaveSettings(number);
}

void CChartFrame::WriteSettings(bool)
{
    // The argument is ignored and false is passed on; SaveCurrentAsDefault is the caller that
    // passes true.
    if (View != nullptr)
        View->SaveSettings(false);
}

void CChartFrame::SaveWindowPos()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    CString text;
    // Written as left, top, right, bottom, the order ReadChartWindowKeys expects. The adjustments
    // are added to the right and bottom edges, so they change the size that is read back, not the
    // place.
    text.Format(_T("%d %d %d %d"), rect.left, rect.top, rect.right + WidthAdjust, rect.bottom + HeightAdjust);
    WriteProfileValue(SectionName, _T("WindowPos"), text, IniOf(m_global));
}

void CChartFrame::SaveWindowKeys()
{
    const CString ini = IniOf(m_global);
    // The bars as the window shows them now: the title bar may have been
    // switched since the window opened, and the view hides the status bar.
    const bool exists = GetSafeHwnd() != nullptr;
    // WS_CAPTION consists of two style bits, and a window with just a border has one of them.
    // Comparing with the whole mask avoids taking that for a title bar.
    const bool caption = exists ? (GetStyle() & WS_CAPTION) == WS_CAPTION : m_keys.ShowCaption;
    // The bar's own style bit is read, since IsWindowVisible would also report false whenever the
    // frame is hidden.
    const bool toolbar =
        Toolbar.GetSafeHwnd() != nullptr ? (Toolbar.GetStyle() & WS_VISIBLE) != 0 : m_keys.ShowToolbar;
    const bool status =
        StatusBar.GetSafeHwnd() != nullptr ? (StatusBar.GetStyle() & WS_VISIBLE) != 0 : m_keys.ShowStatus;
    CString bars;
    bars.Format(_T("%d,%d,%d"), caption ? 1 : 0, toolbar ? 1 : 0, status ? 1 : 0);
    WriteProfileValue(SectionName, _T("ControlBars"), bars, ini);
    // The template section gets no tab, topmost or link keys, so new windows do not inherit them.
    if (!IsTemplateSection()) {
        WriteIntKey(SectionName, _T("Tabstop"), TabStop ? 1 : 0, ini);
        WriteIntKey(SectionName, _T("Topmost"), Topmost ? 1 : 0, ini);
        WriteIntKey(SectionName, _T("LinkTarget"), LinkTarget ? 1 : 0, ini);
        WriteIntKey(SectionName, _T("LinkGroup"), LinkGroup, ini);
    }
    // A minimised or maximised window's rectangle is not its normal place, so the stored one is
    // kept.
    if (GetSafeHwnd() != nullptr && !IsIconic() && !IsZoomed())
        SaveWindowPos();
}

// Takes over a symbol from a linked window. A negative group addresses the link target, as
// OnActivate does with -1; other values must equal this window's group.
void CChartFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    const bool asTarget = LinkTarget && group < 0;
    if (group != LinkGroup && !asTarget)
        return;
    // Symbols containing ".O" are replaced by the text that came with them.
    const CString shown = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base = shown, exchange;
    if (m_global != nullptr && !m_global->SplitSymbolExchange(shown, base, exchange))
        base = shown;
    if (View != nullptr)
        View->ChangeSymbol(base, false);
    // The target passes the symbol on to its own group. That call carries a group above 0, so
    // asTarget is false for its receivers and the symbol is not passed round endlessly.
    if (asTarget && LinkGroup > 0 && m_global != nullptr)
        m_global->Services.BroadcastLinkSymbol(symbol, CString(), LinkGroup, nullptr, this);
}

void CChartFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    // The setting that puts the symbol on the left may have changed, so the title is built again.
    UpdateTitle();
    if (m_global != nullptr)
        View->Chart.SetDecimals(m_global->Settings.Precision);
}

void CChartFrame::RefreshData() { RestoreChart(); }

void CChartFrame::OnBlinkTimer()
{
    // Orders on the chart: the updates of a tick make one rebuild.
    if (View != nullptr && View->OrderLinesPending)
        View->RefreshOrderLines();
    // However many updates asked for a repaint since the last tick, the chart is drawn once.
    if (!RepaintPending || View == nullptr)
        return;
    // Cleared before drawing, so a request raised meanwhile is kept for the next tick.
    RepaintPending = false;
    ++TickRepaints;
    View->Chart.Update();
    View->Chart.Redraw();
}

void CChartFrame::OnChartDataChanged(const CString& key)
{
    // The key text is "%s_%d_" (symbol, period).
    if (View == nullptr)
        return;
    CString own;
    own.Format(_T("%s_%d_"), View->Symbol.GetString(), View->Period);
    // The whole key must match: a change to "XYZ_15_" does not reload a chart showing "XYZ_5_".
    if (key == own)
        View->RequestAllCharts();
}

CString CChartFrame::GetSymbol() const { return View != nullptr ? View->Symbol : CString(); }

CString CChartFrame::GetWindowListText()
{
    const int period = View != nullptr ? View->Period : 1;
    return _T("Chart - ") + GetSymbol() + _T(" / ") + chartwindow::PeriodListText(period);
}

void CChartFrame::UpdateTitle()
{
    // Without a document the frame is not fully set up, and the title waits.
    if (View == nullptr || GetActiveDocument() == nullptr)
        return;
    const CString period = View->GetPeriodText(true);
    CString description = View->QuoteRecord != nullptr ? View->QuoteRecord->Description : CString();
    // The description carries doubled ampersands, as menus and labels need them; a title shows
    // them literally, so "A && B" becomes "A & B".
    description.Replace(_T("&&"), _T("&"));
    CString title;
    // With the setting on, the title reads "[XYZ] Description - period"; otherwise the symbol
    // comes last.
    if (m_global != nullptr && m_global->Settings.SymOnLeft)
        title.Format(_T("[%s] %s - %s"), View->Symbol.GetString(), description.GetString(), period.GetString());
    else
        title.Format(_T("%s - %s [%s]"), description.GetString(), period.GetString(), View->Symbol.GetString());
    // The label, delayed-data and demo prefixes come with the caption.
    SetWindowTitle(title);
    View->UpdateDescription(); // the chart's description text
}

void CChartFrame::OnRequestTimeout()
{
    // A Windows timer repeats until it is killed, and one request should count as one timeout.
    KillTimer(chartwindow::RequestTimer);
    if (View == nullptr)
        return;
    ++Timeouts;
    if (m_global != nullptr)
        m_global->WriteActivityLog(CString(_T("Chart ")) + View->Symbol + _T(": no chart reply in 10 seconds"));
    // No second request: live quotes go on without history.
    View->DataReceived = true;
}

void CChartFrame::UpdateWindowListText()
{
    if (m_global != nullptr && m_global->MainFrame != nullptr)
        m_global->MainFrame->SetWindowMenuText(this, GetWindowListText());
}

void CChartFrame::OnTimer(UINT_PTR id)
{
    if (id == chartwindow::RequestTimer)
        OnRequestTimeout();
    else
        CBaseFrame::OnTimer(id);
}

// The user's close writes nothing: the window's section (for a window opened
// from the menu, the template "Save Current as Default" wrote) is written
// only by a layout save, the save at exit and "Save Current as Default". A
// close asked for while SaveAndClose writes is ignored.
void CChartFrame::OnClose()
{
    if (CloseBlocked)
        return;
    // Calls the MFC frame class directly, so close handling in the frame classes between is passed
    // over.
    CFrameWnd::OnClose();
}

void CChartFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    // Activating a chart sends its symbol to the link target. The tests leave out the target
    // itself and activations that happen while a layout opens or chart data is being delivered,
    // which are not the user's choice.
    if ((nState == WA_ACTIVE || nState == WA_CLICKACTIVE) && m_global != nullptr && m_global->LinkTarget != nullptr
        && m_global->LinkTarget != this && !m_global->LayoutOpening && !m_global->Services.ChartDeliveryActive
        && View != nullptr)
        m_global->LinkTarget->LinkSymbol(View->Symbol, CString(), -1, 0, nullptr, 0);
    if (View != nullptr) {
        // Runs on deactivation too. The background is not erased, which avoids flicker, and the
        // repaint happens at once.
        View->Invalidate(FALSE);
        View->UpdateWindow();
    }
}

BOOL CChartFrame::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CBaseFrame::OnNotify(wParam, lParam, pResult);
}

BOOL CChartFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nID == chartwindow::CmdActions || nID == chartwindow::CmdChart) {
        if (nCode == CN_UPDATE_COMMAND_UI) {
            // MFC greys a command that has no handler, and these two only open toolbar menus, so
            // they are enabled by hand.
            static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
            return TRUE;
        }
        if (nCode == CN_COMMAND) {
            Toolbar.DropDown(nID);
            return TRUE;
        }
    }
    // The view gets commands before the frame classes, so its handler wins when both know a
    // command.
    if (View != nullptr && View->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CBaseFrame::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CChartFrame::PreTranslateMessage(MSG* pMsg)
{
    // Nothing of this while a chart dialog is open over the view.
    if (View != nullptr && View->Chart.GetSafeHwnd() != nullptr && !View->Chart.m_IndicatorDialogOpen) {
        // Bit 30 is set when the key was already down, which marks a message produced by holding
        // it.
        const bool repeat = (pMsg->lParam & (1 << 30)) != 0;
        // While the indicator box has the focus, digits and letters belong to it and must not
        // change the period or symbol.
        const bool boxFocus = IndicatorBox.GetSafeHwnd() != nullptr && CWnd::GetFocus() == &IndicatorBox;
        if (pMsg->message == WM_KEYDOWN) {
            const UINT key = static_cast<UINT>(pMsg->wParam);
            auto focusChart = [&] {
                if (CWnd::GetFocus() != &View->Chart)
                    View->Chart.SetFocus();
            };
            const bool modifiers = (GetKeyState(VK_SHIFT) & 0x8000) != 0 || (GetKeyState(VK_CONTROL) & 0x8000) != 0
                                   || (GetKeyState(VK_MENU) & 0x8000) != 0;
            switch (key) {
            // Orders on the chart.
            case VK_ESCAPE:
                // The key is not swallowed: after the drags are cancelled it goes on to the hot
                // keys and the base class.
                CancelOrderDrags();
                break;
            case VK_SPACE:
                View->PostMessage(WM_COMMAND, chartwindow::CmdEditSymbol);
                break;
            case VK_LEFT:
            case VK_RIGHT:
                focusChart();
                // Each press moves one page. Repeats are swallowed, so holding the key does not
                // race through the chart.
                if (!repeat)
                    View->SendMessage(WM_COMMAND, key == VK_LEFT ? chartwindow::CmdPageLeft : chartwindow::CmdPageRight);
                return TRUE;
            case VK_ADD:
                focusChart();
                // Unlike the minus key below, this one keeps zooming while it is held.
                View->SendMessage(WM_COMMAND, chartwindow::CmdZoomIn);
                break;
            case VK_SUBTRACT:
                focusChart();
                if (repeat)
                    return TRUE;
                View->SendMessage(WM_COMMAND, chartwindow::CmdZoomOut);
                break;
            default:
                // Digits with Shift, Ctrl or Alt are left for the hot keys. A plain 7 switches to
                // period 10 and loads the charts again.
                if (DigitKeyToPeriod(key) != 0 && View->Chart.IsWindowVisible() && !repeat && !modifiers && !boxFocus) {
                    View->Period = DigitKeyToPeriod(key);
                    // The period was set directly on the view, so the toolbar's box has to be
                    // brought in line.
                    View->SyncPeriodBox();
                    View->RequestAllCharts();
                    return TRUE;
                }
                break;
            }
        }
        // Comes after the chart's own keys, so those that returned above are not tried as hot
        // keys.
        if (TranslateKeys(pMsg, repeat, boxFocus))
            return TRUE;
        if (pMsg->message == WM_CHAR && !repeat && !boxFocus) {
            const TCHAR c = static_cast<TCHAR>(pMsg->wParam);
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '$') {
                // The typed letter is stored in upper case before the command is posted, so "b"
                // waits as "B" when the symbol prompt opens.
                View->PendingChar = static_cast<TCHAR>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
                View->PostMessage(WM_COMMAND, chartwindow::CmdEditSymbol);
                return TRUE;
            }
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CChartFrame::TranslateKeys(MSG* pMsg, bool repeat, bool boxFocus)
{
    // The hot keys, tried on the view.
    if (pMsg->message >= WM_KEYDOWN && pMsg->message <= WM_KEYLAST && !repeat && View != nullptr)
        if (const CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(View->m_hWnd, table->Accelerators(), pMsg))
                return true;
    // The hot keys above also cover system keys and characters; the rest looks at plain key
    // presses.
    if (pMsg->message != WM_KEYDOWN)
        return false;
    const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (pMsg->wParam == VK_TAB && ctrl) {
        // The key is consumed even when there is no context to switch windows with.
        if (m_global != nullptr) {
            if ((GetKeyState(VK_SHIFT) & 0x8000) != 0)
                m_global->Services.FocusPrevWindow(nullptr, this);
            else
                m_global->Services.FocusNextWindow(nullptr, this, 0, false);
        }
        return true;
    }
    // Enter in the indicator box adds the indicator it shows.
    if (pMsg->wParam == VK_RETURN && !ctrl && boxFocus && View != nullptr) {
        View->SendMessage(WM_COMMAND, chartwindow::CmdToolbarAddIndicator);
        IndicatorBox.ShowDropDown(FALSE);
        return true;
    }
    return false;
}

// Ties the chart kind to its frame and view classes. It must run before a window of this kind is
// opened through that table.
void InstallChartWindow()
{
    SetWindowKindClasses(chartwindow::Kind, RUNTIME_CLASS(CChartFrame), RUNTIME_CLASS(CChartView));
}
