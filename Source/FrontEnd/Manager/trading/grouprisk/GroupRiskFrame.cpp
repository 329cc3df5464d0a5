/*
 * Builds the window around the view and turns the program's events into calls on it. OnCreate
 * makes the list window with its status bar and totals bar, and RegisterForUpdates then fills the
 * view. The event handlers test View first, because events can arrive while there is none. The
 * totals bar keeps no figures of its own: it shows and draws the view's m_totalsRow with the
 * view's font and drawing code. InstallGroupRiskWindow ties the frame and view classes to the
 * window kind.
 */
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(GroupRisk);

namespace {

constexpr UINT Indicators[] = {2, 821, 59142};
constexpr UINT StatusBarId = 59393;
// An index into Indicators, used for both the icon and the pane's width, so it must follow if the
// panes are reordered.
constexpr UINT MailPane = 2;

} // namespace

// ------------------------------------------------------------- totals bar

BOOL CGrTotalsBar::Create(CWnd* parent)
{
    if (!CPositionTotalsBar::Create(parent, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM, grouprisk::TotalsBarId))
        return FALSE;
    // Added to the styles already set, and only after the base class has created the list.
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    return TRUE;
}

void CGrTotalsBar::Refresh()
{
    // Passes the address of the view's own row, so that row must stay alive as long as the bar
    // shows it.
    if (View != nullptr)
        ResetTotalsRow(&View->m_totalsRow);
}

void CGrTotalsBar::SetFontFromView()
{
    if (View != nullptr)
        ApplyFont(View->m_font.get());
}

void CGrTotalsBar::DrawTotals(NMLVCUSTOMDRAW* draw)
{
    // Uses the view's DrawRow on the bar's list and device context, so the totals look the same as
    // the rows above them.
    if (View != nullptr && View->GetSafeHwnd() != nullptr)
        View->DrawRow(List, static_cast<int>(draw->nmcd.dwItemSpec), &View->m_totalsRow, draw->nmcd.hdc);
}

// ------------------------------------------------------------------ frame

IMPLEMENT_DYNCREATE(CGroupRiskFrame, CPsListFrame)

BEGIN_MESSAGE_MAP(CGroupRiskFrame, CPsListFrame)
    ON_PS_LIST_FRAME_MESSAGES(grouprisk::MenuBarCommand)
    ON_WM_LBUTTONDBLCLK()
    ON_UPDATE_COMMAND_UI_RANGE(SC_SIZE, SC_RESTORE, &CGroupRiskFrame::OnUpdateSystemCommand)
    ON_COMMAND(grouprisk::TimeAndSalesCommand, &CGroupRiskFrame::OnTimeAndSales)
    ON_COMMAND(grouprisk::ChartCommand, &CGroupRiskFrame::OnChart)
    ON_COMMAND(32869, &CGroupRiskFrame::OnNothing)
    ON_COMMAND(grouprisk::LevelOneCommand, &CGroupRiskFrame::OnNothing)
    ON_COMMAND(grouprisk::LevelTwoCommand, &CGroupRiskFrame::OnNothing)
    ON_UPDATE_COMMAND_UI(grouprisk::LevelOneCommand, &CGroupRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(grouprisk::LevelTwoCommand, &CGroupRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(grouprisk::TimeAndSalesCommand, &CGroupRiskFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(grouprisk::ChartCommand, &CGroupRiskFrame::OnUpdateRowCommand)
END_MESSAGE_MAP()

CGroupRiskFrame::CGroupRiskFrame() : CPsListFrame(grouprisk::Kind, _T("GroupRisk"))
{
    IndicatorPane = MailPane; // the program-wide mail icon
    TickMask = 0;
    MenuBarId = grouprisk::MenuId;
}

CGroupRiskFrame::~CGroupRiskFrame() { TickMask = 0; }

BOOL CGroupRiskFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // A second new window from the template keeps only the size.
    TakeSavedPlace(cs, grouprisk::DefaultWidth, grouprisk::DefaultHeight);
    ReadFrameBars(*this, LastStateIni());
    // By now cs holds the saved position and size; the window is created from it once this
    // returns.
    return CBaseFrame::PreCreateWindow(cs);
}

BOOL CGroupRiskFrame::PreTranslateMessage(MSG* pMsg)
{
    // Escape ends a row move or a band selection, and goes no further.
    if (TranslateListKeys(pMsg, true))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

int CGroupRiskFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The totals bar is created by the callback, within the common creation steps. Returning -1
    // from OnCreate makes the window's creation fail.
    if (CreateListWindow(lpCreateStruct, StatusBarId, Indicators, static_cast<int>(std::size(Indicators)),
                         [this] { return TotalsBar.Create(this) != FALSE; })
        == -1)
        return -1;
    // The panes can be set up only now that the status bar exists. Pane 0 stretches over the free
    // width, and the mail pane is fixed at 15 pixels.
    StatusBar.SetPaneInfo(0, Indicators[0], SBPS_STRETCH | SBPS_NOBORDERS, 0);
    // The owner-draw flag is joined to the pane's present style, so the other style bits are kept.
    StatusBar.SetPaneStyle(1, StatusBar.GetPaneStyle(1) | SBPS_OWNERDRAW);
    StatusBar.SetPaneInfo(MailPane, Indicators[MailPane], SBPS_NORMAL, 15);
    return 0;
}

CPsListView* CGroupRiskFrame::ListView() const { return View; }

// ----------------------------------------------------------- the protocol

void CGroupRiskFrame::RegisterForUpdates()
{
    if (View != nullptr) {
        View->RebuildRows();
        // Cleared after the rebuild, so filling the list does not leave it marked as modified.
        View->m_listModified = false;
    }
    // Brings the command states and status panes up to date at once instead of at the next idle
    // time. It runs without a view too.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CGroupRiskFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // The panes take their new texts first; the repaint that follows also covers panes whose text
    // did not change.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate(FALSE);
}

void CGroupRiskFrame::OnCacheRecalculated()
{
    if (View != nullptr)
        View->RecheckAll();
}

void CGroupRiskFrame::OnFeesChanged()
{
    if (View == nullptr)
        return;
    // New fees call for the totals to be computed again, not for the rows to be rebuilt.
    View->RecalcTotals(false);
    View->RepaintBelowRows(true);
}

void CGroupRiskFrame::OnRiskItemEvent(void* first, void* second, WORD value)
{
    // The first pointer is dereferenced below and must not be null; the second may be, and is
    // passed on as it is. Both come untyped, so the sender has to pass a CString and a
    // CMasterGroup.
    if (View == nullptr || first == nullptr)
        return;
    View->OnGroupEvent(*static_cast<CString*>(first), static_cast<CMasterGroup*>(second), value);
}

void CGroupRiskFrame::OnMasterGroupsLoaded()
{
    if (View != nullptr)
        View->RebuildRows();
}

void CGroupRiskFrame::OnAccountReply()
{
    if (View != nullptr)
        View->DetachGroups();
}

void CGroupRiskFrame::OnLoggedIn()
{
    if (View != nullptr) {
        // The list's items go before the rows are freed, so none is left standing for a freed row.
        if (View->GetSafeHwnd() != nullptr)
            View->GetListCtrl().DeleteAllItems();
        View->FreeAllRows();
    }
    // Fills the emptied view again from the master groups of the new login.
    RegisterForUpdates();
}

// ------------------------------------------------------------- commands

void CGroupRiskFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CBaseFrame::OnActivate(nState, pWndOther, bMinimized);
    // The state is not tested, so the view is repainted when the window loses activation as well
    // as when it gains it.
    if (View != nullptr && View->GetSafeHwnd() != nullptr)
        View->Invalidate(FALSE);
}

// The window commands of the header menu's "System" pop-up.
void CGroupRiskFrame::OnUpdateSystemCommand(CCmdUI* pCmdUI)
{
    // A maximized window, for example, can be restored or minimized, but not moved, sized or
    // maximized again.
    const bool iconic = IsIconic() != FALSE, zoomed = IsZoomed() != FALSE;
    switch (pCmdUI->m_nID) {
    case SC_RESTORE: pCmdUI->Enable(iconic || zoomed); break;
    case SC_MOVE:
    case SC_SIZE: pCmdUI->Enable(!iconic && !zoomed); break;
    case SC_MINIMIZE: pCmdUI->Enable(!iconic); break;
    case SC_MAXIMIZE: pCmdUI->Enable(!zoomed); break;
    // The mapped range from SC_SIZE to SC_RESTORE also covers commands without a rule here, such
    // as SC_CLOSE; they stay enabled.
    default: pCmdUI->Enable(TRUE); break;
    }
}

void CGroupRiskFrame::OnUpdateRowCommand(CCmdUI* pCmdUI)
{
    bool one = false;
    if (View != nullptr && View->GetSafeHwnd() != nullptr) {
        CListCtrl& list = View->GetListCtrl();
        // The count is tested first, so GetNextItem surely finds an item and RowAt gets a real
        // index. With no row or several selected, the command is disabled.
        one = list.GetSelectedCount() == 1
            && CGroupRiskView::GroupOf(View->RowAt(list.GetNextItem(-1, LVNI_SELECTED))) != nullptr;
    }
    pCmdUI->Enable(one);
}

// Group rows carry no symbol: the windows open on an empty one.
void CGroupRiskFrame::OnTimeAndSales()
{
    if (CGlobal* global = CGlobal::Instance())
        global->OpenTimeAndSales(LinkGroup, CString());
}

void CGroupRiskFrame::OnChart()
{
    if (CGlobal* global = CGlobal::Instance())
        global->LaunchChart(CString());
}

void InstallGroupRiskWindow()
{
    // Has to run before a window of this kind is created through the table.
    SetWindowKindClasses(grouprisk::Kind, RUNTIME_CLASS(CGroupRiskFrame), RUNTIME_CLASS(CGroupRiskView));
}
