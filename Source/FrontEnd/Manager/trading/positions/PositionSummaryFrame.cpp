#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(PositionSummary);

namespace {

constexpr LPCTSTR Template = _T("PositionSummary-0");
constexpr UINT Indicators[] = {2, 0xE711, 0xE710, 0xE70E, 0xE70F, 0xE706};
constexpr UINT ShortIndicators[] = {2, 0xE706};
constexpr UINT StatusBarId = 0xE801;

CString Text(UINT id, LPCTSTR english)
{
    const CString loaded = LoadResString(id);
    return loaded.IsEmpty() ? CString(english) : loaded;
}

CString Caption() { return Text(3016, _T("Position Summary")); }

} // namespace

// ------------------------------------------------------------------ bars

BEGIN_MESSAGE_MAP(CPsTabBar, CDialogBar)
    ON_WM_SIZE()
    ON_NOTIFY(TCN_SELCHANGE, psum::TabControl, &CPsTabBar::OnSelChange)
END_MESSAGE_MAP()

BOOL CPsTabBar::Create(CWnd* parent, CPositionSummaryView* view)
{
    View = view;
    if (!CDialogBar::Create(parent, psum::TabBarDialog, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP,
                            psum::TabBarId))
        return FALSE;
    if (!Tabs.SubclassDlgItem(psum::TabControl, this))
        return FALSE;
    Tabs.InsertItem(0, _T("Positions"));
    Tabs.InsertItem(1, _T("Spreads"));
    return TRUE;
}

void CPsTabBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    if (Tabs.GetSafeHwnd() != nullptr)
        Tabs.MoveWindow(0, 0, cx, cy);
}

void CPsTabBar::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int selected = Tabs.GetCurSel();
    for (int i = 0; i < Tabs.GetItemCount(); ++i)
        Tabs.HighlightItem(i, i == selected);
    if (View != nullptr)
        View->LoadRows(selected);
}

BOOL CPsTotalsBar::Create(CWnd* parent) { return CPositionTotalsBar::Create(parent, CBRS_TOP | CBRS_BORDER_BOTTOM); }

void CPsTotalsBar::ResetTotalsRow()
{
    if (View != nullptr)
        CPositionTotalsBar::ResetTotalsRow(&View->m_totalsRow);
}

void CPsTotalsBar::ApplyFont()
{
    if (View != nullptr)
        CPositionTotalsBar::ApplyFont(View->m_font.get());
}

void CPsTotalsBar::DrawTotals(NMLVCUSTOMDRAW* draw)
{
    if (View != nullptr)
        View->DrawRow(List, draw);
}

// ----------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CPositionSummaryFrame, CBaseFrame)

BEGIN_MESSAGE_MAP(CPositionSummaryFrame, CBaseFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_ACTIVATE()
    ON_COMMAND(psum::MenuBarCommand, &CPositionSummaryFrame::OnMenuBar)
    ON_UPDATE_COMMAND_UI(psum::MenuBarCommand, &CPositionSummaryFrame::OnUpdateMenuBar)
    ON_COMMAND(psum::StatusBarCommand, &CPositionSummaryFrame::OnStatusBar)
    ON_UPDATE_COMMAND_UI(psum::StatusBarCommand, &CPositionSummaryFrame::OnUpdateStatusBar)
    ON_COMMAND_EX(psum::LevelOneCommand, &CPositionSummaryFrame::OnOrderWindowEx)
    ON_COMMAND_EX(psum::LevelTwoCommand, &CPositionSummaryFrame::OnOrderWindowEx)
    ON_COMMAND(psum::TimeAndSalesCommand, &CPositionSummaryFrame::OnTimeAndSales)
    ON_COMMAND(psum::ChartCommand, &CPositionSummaryFrame::OnChart)
    ON_COMMAND(psum::ClassicChartCommand, &CPositionSummaryFrame::OnClassicChart)
    ON_UPDATE_COMMAND_UI(psum::LevelOneCommand, &CPositionSummaryFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(psum::LevelTwoCommand, &CPositionSummaryFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(psum::TimeAndSalesCommand, &CPositionSummaryFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(psum::ChartCommand, &CPositionSummaryFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(psum::ClassicChartCommand, &CPositionSummaryFrame::OnUpdateRowCommand)
END_MESSAGE_MAP()

CPositionSummaryFrame::CPositionSummaryFrame() : CBaseFrame(psum::Kind)
{
    WindowKind = psum::Kind;
    LastPaneIndex = 5;
    TickMask = 0;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    FirstOfKind = global->CountWindowsOfKind(psum::Kind) == 0;
    const int* counter = global->KindCounter(psum::Kind);
    SectionName.Format(_T("PositionSummary-%d"), counter != nullptr ? *counter : 0);
    // Copies: the opener's lists live for the opening only.
    const auto copy = [](const CStringList* from, CStringList& to) {
        for (POSITION pos = from != nullptr ? from->GetHeadPosition() : nullptr; pos != nullptr;)
            to.AddTail(from->GetNext(pos));
    };
    copy(global->PendingPositionAccounts, InitialAccounts);
    copy(global->PendingPositionUnderlyings, InitialUnderlyings);
}

CPositionSummaryFrame::~CPositionSummaryFrame() { TickMask = 0; }

BOOL CPositionSummaryFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    // Without a saved place the window keeps the size it is created with.
    m_place = TakeSavedPlace(*this, cs, 0, 0, FirstOfKind, m_placeAt);
    ReadFrameBars(*this, ini);
    return CBaseFrame::PreCreateWindow(cs);
}

int CPositionSummaryFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplyRequestedPlace(*this, m_place, m_placeAt);
    if (!StatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, StatusBarId)
        || !StatusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators))))
        return -1;
    if (!TabBar.Create(this, View) || !TotalsBar.Create(this))
        return -1;
    if (!ShowMenu)
        OnMenuBar();
    SetStatusPanes(true);
    return 0;
}

void CPositionSummaryFrame::SetStatusPanes(bool totals)
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    UINT id = 0, style = 0;
    int width = 0;
    StatusBar.GetPaneInfo(0, id, style, width);
    StatusBar.SetPaneInfo(0, id, SBPS_STRETCH | SBPS_NOBORDERS, width);
    if (totals) {
        for (int pane = 1; pane <= 4; ++pane) {
            StatusBar.GetPaneInfo(pane, id, style, width);
            StatusBar.SetPaneInfo(pane, id, SBPS_OWNERDRAW, width);
            StatusBar.SetTextFormat(pane, 0);
        }
    }
    StatusBar.GetPaneInfo(LastPaneIndex, id, style, width);
    StatusBar.SetPaneInfo(LastPaneIndex, id, style, 15);
}

void CPositionSummaryFrame::ApplyStatusLayout()
{
    if (StatusBar.GetSafeHwnd() == nullptr || View == nullptr)
        return;
    if (View->m_totalStatus) {
        LastPaneIndex = 5;
        StatusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators)));
    } else {
        LastPaneIndex = 1;
        StatusBar.SetIndicators(ShortIndicators, static_cast<int>(std::size(ShortIndicators)));
    }
    SetStatusPanes(View->m_totalStatus);
    RecalcLayout();
}

void CPositionSummaryFrame::ApplySortInterval()
{
    TickMask = 0;
    if (View == nullptr)
        return;
    const int mask = SortIntervalMask(View->m_sortInterval);
    if (mask == 0)
        return;
    Resort();
    TickMask = mask;
}

void CPositionSummaryFrame::Resort()
{
    if (View != nullptr && View->m_sortColumn >= 0)
        View->SortRows(View->m_sortColumn, View->m_sortAscending);
}

void CPositionSummaryFrame::SaveWindowPos() { SaveWindowPlace(*this, Template); }

// ----------------------------------------------------------- the protocol

// The base frame's caption puts the program's title label in front.
void CPositionSummaryFrame::SetWindowTitle(const CString& title) { CBaseFrame::SetWindowTitle(title); }

void CPositionSummaryFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg registration;
    registration.Registering = true;
    registration.AddMsgType(MsgTypes::PositionMsg);
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString account;
        CAcctItem* record = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, account, record);
        if (!account.IsEmpty())
            registration.AddObject(CStringA(account));
    }
    global->Services.SendRegistration(&registration, this, false);
    if (View != nullptr)
        View->LoadRows(0);
    if (TabBar.Tabs.GetSafeHwnd() != nullptr)
        TabBar.Tabs.SetCurSel(0);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CPositionSummaryFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    if (msg == nullptr || View == nullptr)
        return;
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::QuoteMsg): View->OnQuoteMsg(msg, reinterpret_cast<CQuoteInfo*>(record)); break;
    case static_cast<int>(MsgTypes::PositionMsg):
        View->OnPositionMsg(msg, reinterpret_cast<CPositionItemEx*>(record));
        break;
    case static_cast<int>(MsgTypes::StationConfigMsg):
        View->Invalidate();
        View->UpdateWindow();
        break;
    case static_cast<int>(MsgTypes::AcctUpdateMsg):
        View->OnAcctUpdateMsg(msg, reinterpret_cast<CAcctItem*>(record));
        break;
    default: break;
    }
}

void CPositionSummaryFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    const auto warn = [this](const CString& text) { ShowAppMessageBox(this, text, Caption(), MB_OK | MB_ICONWARNING); };
    const auto pane0 = [this](const CString& text) {
        if (StatusBar.GetSafeHwnd() != nullptr)
            StatusBar.SetPaneText(0, text);
    };
    switch (reply->MsgType) {
    case static_cast<int>(MsgTypes::QuoteRplyMsg):
        if (View != nullptr)
            View->BindQuotes();
        break;
    case static_cast<int>(MsgTypes::OpeningPositionMaintRqstMsg):
        warn(Text(6321, _T("Opening position adjustment request rejected.")));
        break;
    case static_cast<int>(MsgTypes::OpeningPositionMaintRplyMsg):
        if (!reply->RejectReasons.empty())
            warn(Text(6321, _T("Opening position adjustment request rejected.")));
        else
            pane0(_T("Opening position adjusted successfully"));
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRqstMsg):
        warn(Text(6322, _T("Conversion adjustment request rejected.")));
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRplyMsg): {
        const CString text(static_cast<CConversionMaintRplyMsg*>(reply)->Text);
        if (!text.IsEmpty())
            warn(text);
        else
            pane0(_T("Conversion adjusted successfully"));
        break;
    }
    case static_cast<int>(MsgTypes::BulletMaintRplyMsg): {
        const CString text(static_cast<CBulletMaintRplyMsg*>(reply)->Text);
        if (!text.IsEmpty())
            warn(text);
        else
            pane0(_T("Locate adjusted successfully"));
        break;
    }
    case static_cast<int>(MsgTypes::TradeAllocRqstMsg):
        ShowAppMessageBox(this, CString(static_cast<CTradeAllocRqstMsg*>(reply)->Text), Text(3954, _T("Allocate")),
                          MB_OK | MB_ICONERROR);
        break;
    default: break;
    }
}

void CPositionSummaryFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate();
    StatusBar.UpdateWindow();
}

void CPositionSummaryFrame::CloseFrame()
{
    SaveTemplateOnClose = false;
    SendMessage(WM_CLOSE);
}

void CPositionSummaryFrame::SaveSettings(int number) { SaveLayoutSection(number, false); }

// The layout's section: the filter's changes (asked for, or written to its
// file without asking), then the settings twice, the second as template.
void CPositionSummaryFrame::SaveLayoutSection(int number, bool askFilter)
{
    if (View == nullptr)
        return;
    SectionName.Format(_T("PositionSummary-%d"), number);
    View->Filter.PromptSave(false, askFilter);
    View->SaveSettings(false);
    View->SaveSettings(true);
}

void CPositionSummaryFrame::SaveAndClose(int number)
{
    Closing = true;
    SaveLayoutSection(number, true);
    Closing = false;
    SaveTemplateOnClose = false;
    SendMessage(WM_CLOSE);
}

void CPositionSummaryFrame::OnClose()
{
    if (Closing)
        return;
    if (SaveTemplateOnClose && View != nullptr) {
        const CString own = SectionName;
        SectionName = Template;
        View->Filter.PromptSave(false, true);
        View->SaveSettings(false);
        SectionName = own;
    }
    // The base frame's own save of the section is this window's.
    SaveOnClose = false;
    CBaseFrame::OnClose();
}

void CPositionSummaryFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    View->RequestQuotes(false, true);
    View->RequestQuotes(true, true);
}

void CPositionSummaryFrame::RefreshData()
{
    if (View != nullptr)
        View->RequestQuotes(true, false);
}

void CPositionSummaryFrame::OnCacheRecalculated()
{
    if (View == nullptr)
        return;
    View->UpdateSpreadRows();
    View->RefreshFilteredRows(false);
}

void CPositionSummaryFrame::OnOptionValuesRecalculated()
{
    if (View != nullptr)
        View->RefreshFilteredRows(true);
}

void CPositionSummaryFrame::OnQuoteRegistration(CQuoteInfo* record)
{
    if (View == nullptr || record == nullptr)
        return;
    const CString symbol(record->Sym);
    if (View->IsSymbolShown(symbol + _T("-E")))
        RequestSymbolQuote(symbol, _T('E'));
}

void CPositionSummaryFrame::OnFeesChanged()
{
    if (View == nullptr)
        return;
    View->ComputeTotals();
    View->RedrawRows(true, true, true);
}

// A quote request was handled: with NoQuote the rows bind to what the cache
// holds; a release may also have retired quote records the rows point to,
// so the rows bind again in either case.
void CPositionSummaryFrame::OnQuoteRequestEvent()
{
    if (View != nullptr)
        View->BindQuotes();
}

void CPositionSummaryFrame::OnCacheRecordsFreeing()
{
    if (View != nullptr)
        View->ForgetMemberRows();
}

void CPositionSummaryFrame::OnAccountReply()
{
    if (View != nullptr)
        View->DetachPositionRows();
}

CString CPositionSummaryFrame::GetSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    auto& list = View->GetListCtrl();
    const CPosRow* row = View->RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr ? CString(row->Item->Sym) : CString();
}

void CPositionSummaryFrame::RequestSymbolQuote(const CString& symbol, wchar_t instrument)
{
    RequestFrameSymbolQuote(*this, symbol, instrument);
}

// ------------------------------------------------------- keys and commands

BOOL CPositionSummaryFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    if (TranslateViewHotKey(View, pMsg))
        return TRUE;
    // Escape ends a row move or a band selection, and goes no further.
    if (message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && View != nullptr && View->CancelMouseDrag())
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CPositionSummaryFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    const UINT command = nID & 0xFFF0;
    if ((command == SC_MINIMIZE || command == SC_MAXIMIZE) && !IsIconic() && !IsZoomed())
        SaveWindowPos();
    CBaseFrame::OnSysCommand(nID, lParam);
}

void CPositionSummaryFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CPoint at = point;
    if (StatusBar.GetSafeHwnd() != nullptr && StatusBar.GetPaneAtPoint(at) == LastPaneIndex)
        if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->MainFrame != nullptr)
            global->MainFrame->SendMessage(WM_COMMAND, psum::MessengerCommand);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}

void CPositionSummaryFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    if (View != nullptr && View->GetSafeHwnd() != nullptr) {
        View->Invalidate();
        View->UpdateWindow();
    }
}

void CPositionSummaryFrame::OnMenuBar() { ToggleFrameMenu(*this, psum::MenuId); }

void CPositionSummaryFrame::OnUpdateMenuBar(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetMenu() != nullptr); }

void CPositionSummaryFrame::OnStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    ShowStatus = !StatusBar.IsWindowVisible();
    StatusBar.ShowWindow(ShowStatus ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

void CPositionSummaryFrame::OnUpdateStatusBar(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(StatusBar.GetSafeHwnd() != nullptr);
    pCmdUI->SetCheck(StatusBar.GetSafeHwnd() != nullptr && StatusBar.IsWindowVisible());
}

const CPosRow* CPositionSummaryFrame::SelectedPositionRow() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return nullptr;
    auto& list = View->GetListCtrl();
    if (list.GetSelectedCount() != 1)
        return nullptr;
    const CPosRow* row = View->RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr ? row : nullptr;
}

void CPositionSummaryFrame::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedPositionRow() != nullptr); }

BOOL CPositionSummaryFrame::OnOrderWindowEx(UINT id)
{
    const CPosRow* row = SelectedPositionRow();
    CGlobal* global = CGlobal::Instance();
    if (row == nullptr || global == nullptr)
        return TRUE;
    const CString symbol(row->Item->Sym), account(row->Item->Acct);
    switch (row->Item->Instrument) {
    case 'O': global->OpenOptionsOrderEntry(false, symbol, account); break;
    case 'F': global->OpenDome(symbol, CString(), account); break;
    default:
        if (id == psum::LevelOneCommand)
            global->OpenLevelOne(false, symbol, account, nullptr, this);
        else
            global->OpenLevelTwo(false, symbol, account);
        break;
    }
    return TRUE;
}

void CPositionSummaryFrame::OnTimeAndSales()
{
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && View != nullptr)
        global->OpenTimeAndSales(LinkGroup, View->GetSelectedSymbolKey());
}

CString CPositionSummaryFrame::ChartSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    auto& list = View->GetListCtrl();
    if (list.GetSelectedCount() != 1)
        return CString();
    return CPositionSummaryView::ChartSymbolOf(View->RowAt(list.GetNextItem(-1, LVNI_SELECTED)));
}

void CPositionSummaryFrame::OnChart()
{
    const CString symbol = ChartSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->OpenChart(LinkGroup, symbol);
}

void CPositionSummaryFrame::OnClassicChart()
{
    const CString symbol = ChartSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->LaunchChart(symbol);
}

void InstallPositionSummaryWindow()
{
    SetWindowKindClasses(psum::Kind, RUNTIME_CLASS(CPositionSummaryFrame), RUNTIME_CLASS(CPositionSummaryView));
}
