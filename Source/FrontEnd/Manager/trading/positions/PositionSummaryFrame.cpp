/*
 * Connects the position summary window's bars, status panes, commands and server messages to its
 * CPositionSummaryView, which holds the rows. At login RegisterForUpdates subscribes to the cached
 * accounts and loads the first tab, and a later tab change goes from the tab bar straight to the
 * view's LoadRows. Server replies end in OnReplyMsg, which warns in a box or writes to status pane
 * 0, while cache recalculations end in view refreshes. The status bar has a long and a short
 * layout, and LastPaneIndex must change together with the pane list. View and the bars' window
 * handles are tested before use, because handlers can run while the window is only partly built.
 */
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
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

// Pane positions matter more than the ids: pane 0 takes messages, panes 1 to 4 are owner-drawn and
// the last is found through LastPaneIndex. Six entries make the last index 5. Adding a pane means
// changing that index and the loop bounds in SetStatusPanes.
constexpr UINT Indicators[] = {2, 0xE711, 0xE710, 0xE70E, 0xE70F, 0xE706};
// The layout without totals keeps the first and last ids of the long list, so the last pane moves
// from index 5 to index 1.
constexpr UINT ShortIndicators[] = {2, 0xE706};
constexpr UINT StatusBarId = 0xE801;

// An id without a loaded string falls back to the English text, so a caller does not show an empty
// message.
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
    // Stored before the window exists, so a notification handler that runs later finds it. The
    // pointer is not owned, and a null view makes tab changes load nothing.
    View = view;
    if (!CDialogBar::Create(parent, psum::TabBarDialog, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP,
                            psum::TabBarId))
        return FALSE;
    if (!Tabs.SubclassDlgItem(psum::TabControl, this))
        return FALSE;
    // The insertion order is a contract: OnSelChange passes the tab's index to LoadRows as it is,
    // and the average price code treats tab 1 differently.
    Tabs.InsertItem(0, _T("Positions"));
    Tabs.InsertItem(1, _T("Spreads"));
    return TRUE;
}

void CPsTabBar::OnSize(UINT nType, int cx, int cy)
{
    CDialogBar::OnSize(nType, cx, cy);
    // WM_SIZE already arrives while the dialog bar is being created, before Create has subclassed
    // the tab control.
    if (Tabs.GetSafeHwnd() != nullptr)
        Tabs.MoveWindow(0, 0, cx, cy);
}

void CPsTabBar::OnSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    const int selected = Tabs.GetCurSel();
    // Sets the highlight on the selected tab and clears it on the others, so the previous tab does
    // not stay highlighted.
    for (int i = 0; i < Tabs.GetItemCount(); ++i)
        Tabs.HighlightItem(i, i == selected);
    if (View != nullptr)
        View->LoadRows(selected);
}

BOOL CPsTotalsBar::Create(CWnd* parent) { return CPositionTotalsBar::Create(parent, CBRS_TOP | CBRS_BORDER_BOTTOM); }

// ----------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CPositionSummaryFrame, CPositionListFrame)

BEGIN_MESSAGE_MAP(CPositionSummaryFrame, CPositionListFrame)
    ON_PS_LIST_FRAME_MESSAGES(psum::MenuBarCommand)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CPositionSummaryFrame)
    ON_WM_LBUTTONDBLCLK()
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

CPositionSummaryFrame::CPositionSummaryFrame() : CPositionListFrame(psum::Kind, _T("PositionSummary"))
{
    // Must match the six-pane Indicators list that OnCreate installs; ApplyStatusLayout changes
    // both together later.
    LastPaneIndex = 5;
    TickMask = 0;
    MenuBarId = psum::MenuId;
    KeepsOwnSection = true;
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // Copies: the opener's lists live for the opening only.
    const auto copy = [](const CStringList* from, CStringList& to) {
        // A null source list counts as empty. GetNext advances pos, so the loop ends after the
        // tail has been copied.
        for (POSITION pos = from != nullptr ? from->GetHeadPosition() : nullptr; pos != nullptr;)
            to.AddTail(from->GetNext(pos));
    };
    copy(global->PendingPositionAccounts, InitialAccounts);
    copy(global->PendingPositionUnderlyings, InitialUnderlyings);
}

CPositionSummaryFrame::~CPositionSummaryFrame() { TickMask = 0; }

BOOL CPositionSummaryFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without a saved place the window keeps the size it is created with.
    TakeSavedPlace(cs, 0, 0);
    ReadFrameBars(*this, LastStateIni());
    return CBaseFrame::PreCreateWindow(cs);
}

int CPositionSummaryFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The callback creates the tab bar first and the totals bar only if that succeeded; a failure
    // of either should make the window's creation fail with -1. It captures the frame, not the
    // view, so View is read when the callback runs.
    if (CreateListWindow(lpCreateStruct, StatusBarId, Indicators, static_cast<int>(std::size(Indicators)),
                         [this] { return TabBar.Create(this, View) && TotalsBar.Create(this); })
        == -1)
        return -1;
    // The bar was created with the long list, so panes 1 to 4 exist here and can be set up for the
    // totals.
    SetStatusPanes(true);
    return 0;
}

void CPositionSummaryFrame::SetStatusPanes(bool totals)
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // SetPaneInfo replaces id, style and width together, so each pane is read first and the parts
    // that stay are passed back.
    UINT id = 0, style = 0;
    int width = 0;
    StatusBar.GetPaneInfo(0, id, style, width);
    StatusBar.SetPaneInfo(0, id, SBPS_STRETCH | SBPS_NOBORDERS, width);
    // The short layout has only panes 0 and 1, so this loop must not run for it.
    if (totals) {
        for (int pane = 1; pane <= 4; ++pane) {
            StatusBar.GetPaneInfo(pane, id, style, width);
            StatusBar.SetPaneInfo(pane, id, SBPS_OWNERDRAW, width);
            StatusBar.SetTextFormat(pane, 0);
        }
    }
    // The last pane keeps its id and style and gets a fixed width of 15, while pane 0 stretches
    // over the space left.
    StatusBar.GetPaneInfo(LastPaneIndex, id, style, width);
    StatusBar.SetPaneInfo(LastPaneIndex, id, style, 15);
}

void CPositionSummaryFrame::ApplyStatusLayout()
{
    if (StatusBar.GetSafeHwnd() == nullptr || View == nullptr)
        return;
    // Index and pane list are switched in the same branch, because the double click handler and
    // SetStatusPanes both find the last pane through LastPaneIndex.
    if (View->m_totalStatus) {
        LastPaneIndex = 5;
        StatusBar.SetIndicators(Indicators, static_cast<int>(std::size(Indicators)));
    } else {
        LastPaneIndex = 1;
        StatusBar.SetIndicators(ShortIndicators, static_cast<int>(std::size(ShortIndicators)));
    }
    // SetIndicators rebuilds the panes with default styles, so stretching, owner drawing and the
    // last width have to be applied again after it.
    SetStatusPanes(View->m_totalStatus);
    RecalcLayout();
}

CPsListView* CPositionSummaryFrame::ListView() const { return View; }

CPositionRows* CPositionSummaryFrame::PositionRows() const { return View; }

void CPositionSummaryFrame::Resort()
{
    if (View != nullptr)
        View->Resort();
}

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
    // One registration carries every non-empty account name in the cache. GetNextAssoc moves pos
    // forward, so the map must not be changed inside this loop.
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString account;
        CAcctItem* record = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, account, record);
        if (!account.IsEmpty())
            registration.AddObject(CStringA(account));
    }
    global->Services.SendRegistration(&registration, this, false);
    // The rows are loaded directly because SetCurSel below sends no TCN_SELCHANGE, so OnSelChange
    // would not run. Each login therefore brings the window back to the first tab.
    if (View != nullptr)
        View->LoadRows(0);
    if (TabBar.Tabs.GetSafeHwnd() != nullptr)
        TabBar.Tabs.SetCurSel(0);
    // Makes child windows run their command update handlers now instead of at the next idle time.
    // The first TRUE disables commands that have no handler.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CPositionSummaryFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    // Failures open a box that the user must dismiss, while success goes quietly into pane 0.
    const auto warn = [this](const CString& text) { ShowAppMessageBox(this, text, Caption(), MB_OK | MB_ICONWARNING); };
    const auto pane0 = [this](const CString& text) {
        if (StatusBar.GetSafeHwnd() != nullptr)
            StatusBar.SetPaneText(0, text);
    };
    // MsgType alone decides the static_casts below, so a message must carry the type that belongs
    // to its class. Types not listed are ignored.
    switch (reply->MsgType) {
    case static_cast<int>(MsgTypes::QuoteRplyMsg):
        if (View != nullptr)
            View->BindQuotes();
        break;
    // A request type coming back as a reply means that the request was refused; the matching reply
    // type below can report either outcome.
    case static_cast<int>(MsgTypes::OpeningPositionMaintRqstMsg):
        warn(Text(6321, _T("Opening position adjustment request rejected.")));
        break;
    case static_cast<int>(MsgTypes::OpeningPositionMaintRplyMsg):
        // For this reply the list of reject reasons decides the outcome: an empty list means
        // success.
        if (!reply->RejectReasons.empty())
            warn(Text(6321, _T("Opening position adjustment request rejected.")));
        else
            pane0(Text(6323, _T("Opening position adjusted successfully")));
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRqstMsg):
        warn(Text(6322, _T("Conversion adjustment request rejected.")));
        break;
    case static_cast<int>(MsgTypes::ConversionMaintRplyMsg): {
        // Here the text is the outcome: empty means success, anything else is the server's reason
        // and is shown unchanged. The locate reply below follows the same rule.
        const CString text(static_cast<CConversionMaintRplyMsg*>(reply)->Text);
        if (!text.IsEmpty())
            warn(text);
        else
            pane0(Text(6324, _T("Conversion adjusted successfully")));
        break;
    }
    case static_cast<int>(MsgTypes::BulletMaintRplyMsg): {
        const CString text(static_cast<CBulletMaintRplyMsg*>(reply)->Text);
        if (!text.IsEmpty())
            warn(text);
        else
            pane0(Text(6009, _T("Locate adjusted successfully")));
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
    // Runs the pane update handlers at once, then UpdateWindow forces the repaint, so new values
    // do not wait for idle time.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate();
    StatusBar.UpdateWindow();
}

void CPositionSummaryFrame::OnCacheRecalculated() { OnPositionsRecalculated(); }

void CPositionSummaryFrame::OnOptionValuesRecalculated() { OnOptionsRecalculated(); }

void CPositionSummaryFrame::OnPositionsRecalculated()
{
    if (View == nullptr)
        return;
    // Spread rows are brought up to date first, because the filtered refresh that follows should
    // already show their new values.
    View->UpdateSpreadRows();
    View->RefreshFilteredRows(false);
}

void CPositionSummaryFrame::OnOptionsRecalculated()
{
    if (View != nullptr)
        View->RefreshFilteredRows(true);
}

void CPositionSummaryFrame::OnCacheRecordsFreeing()
{
    if (View != nullptr)
        View->ForgetMemberRows();
}

CString CPositionSummaryFrame::GetSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    auto& list = View->GetListCtrl();
    // Takes the first selected row even when several are selected, unlike SelectedPositionRow.
    // With no selection GetNextItem gives -1, and a null row or a row without a position gives an
    // empty symbol.
    const CPosRow* row = View->RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr ? CString(row->Item->Sym) : CString();
}

// ------------------------------------------------------- keys and commands

BOOL CPositionSummaryFrame::PreTranslateMessage(MSG* pMsg)
{
    // Escape ends a row move or a band selection before a hot key on
    // Escape can fire, and goes no further.
    if (TranslateListKeys(pMsg, true))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CPositionSummaryFrame::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // The messenger from the last pane, wherever the status layout puts it.
    OpenMessengerFromPane(*this, point, LastPaneIndex);
    CBaseFrame::OnLButtonDblClk(nFlags, point);
}

void CPositionSummaryFrame::OnStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // The new state is remembered in ShowStatus as well as applied. RecalcLayout then lets the
    // view take or give up the bar's space.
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
    // With several rows selected there is no single target, so the row commands are disabled
    // rather than applied to the first row.
    if (list.GetSelectedCount() != 1)
        return nullptr;
    const CPosRow* row = View->RowAt(list.GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr && row->Item != nullptr ? row : nullptr;
}

void CPositionSummaryFrame::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedPositionRow() != nullptr); }

// Serves both order window commands, and the id tells which one was chosen. TRUE is returned even
// without a usable row, which stops the command from being routed further.
BOOL CPositionSummaryFrame::OnOrderWindowEx(UINT id)
{
    if (const CPosRow* row = SelectedPositionRow(); row != nullptr)
        OpenOrderWindowFor(*row, id == psum::LevelOneCommand, this);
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
    // The row is passed on without testing its Item, so ChartSymbolOf decides what a row without a
    // position, or no row, yields.
    return CPositionSummaryView::ChartSymbolOf(View->RowAt(list.GetNextItem(-1, LVNI_SELECTED)));
}

void CPositionSummaryFrame::OnChart() { OpenChartOf(ChartSymbol(), false); }

void CPositionSummaryFrame::OnClassicChart() { OpenChartOf(ChartSymbol(), true); }

// Ties the window kind to its frame and view classes, so it has to run before a window of this
// kind is opened through that table.
void InstallPositionSummaryWindow()
{
    SetWindowKindClasses(psum::Kind, RUNTIME_CLASS(CPositionSummaryFrame), RUNTIME_CLASS(CPositionSummaryView));
}
