// The group risk view's start-up, destruction and window messages.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/ImageList.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

// Starts the view, answers its window and list messages, and takes it down again. Start-up links
// the view with its frame and totals bar, loads the settings, and builds the columns of both lists
// from them; destruction undoes the links after the list items and rows are gone. In between,
// size, wheel and frame changes post WM_RELAYOUT, whose handler fits the last column and brings
// the totals list in line with the rows. The list items carry row pointers, so deleting an item
// also updates its row, or frees it if it is blank.
IMPLEMENT_DYNCREATE(CGroupRiskView, CPsListView)

BEGIN_MESSAGE_MAP(CGroupRiskView, CPsListView)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEWHEEL()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_HSCROLL()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CGroupRiskView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CGroupRiskView::OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CLICK, &CGroupRiskView::OnClick)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CGroupRiskView::OnColumnClick)
    ON_MESSAGE(WM_RELAYOUT, &CGroupRiskView::OnRelayout)
    ON_MESSAGE(WM_HEADER_DRAGEND, &CGroupRiskView::OnHeaderDragEnd)
    ON_COMMAND(IdNewList, &CGroupRiskView::NewList)
    ON_COMMAND(IdLoadList, &CGroupRiskView::LoadList)
    ON_COMMAND(IdSaveList, &CGroupRiskView::SaveList)
    ON_COMMAND(IdSaveListAs, &CGroupRiskView::SaveListAs)
    ON_COMMAND(IdDetails, &CGroupRiskView::ShowDetails)
    ON_COMMAND(IdSwitchToFocus, &CGroupRiskView::SwitchToFocusWindow)
    ON_COMMAND(IdMoveRowUp, &CGroupRiskView::MoveRowUp)
    ON_COMMAND(IdMoveRowDown, &CGroupRiskView::MoveRowDown)
    ON_COMMAND(IdInsertBlankRow, &CGroupRiskView::InsertBlankRow)
    ON_COMMAND(IdDeleteBlankRow, &CGroupRiskView::DeleteBlankRow)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CGroupRiskView::SelectAll)
    ON_COMMAND(ID_EDIT_COPY, &CGroupRiskView::CopyToClipboard)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CGroupRiskView::OnFilePrintDirect)
    ON_UPDATE_COMMAND_UI(IdDetails, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(IdMoveRowUp, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(IdMoveRowDown, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(IdInsertBlankRow, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(IdDeleteBlankRow, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CGroupRiskView::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGroupRiskView::OnUpdateRowCommand)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT(NM_RCLICK, &CGroupRiskView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CGroupRiskView::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_COMMAND(IdSettings, &CGroupRiskView::OnSettings)
    ON_COMMAND(IdSelectGroups, &CGroupRiskView::SelectGroupsDialog)
    ON_COMMAND(IdAddReplaceFilter, &CGroupRiskView::AddReplaceFilter)
    ON_UPDATE_COMMAND_UI(IdAddReplaceFilter, &CGroupRiskView::OnUpdateRowCommand)
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGroupRiskView::OnFilterRange)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGroupRiskView::OnUpdateFilterCommand)
    ON_COMMAND_RANGE(ID_FILTER_TOGGLE, ID_FILTER_TOGGLE, &CGroupRiskView::OnFilterRange)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, 0, &CGroupRiskView::OnDividerDoubleClick)
    ON_COMMAND(33139, &CGroupRiskView::SelectAll)
    ON_COMMAND(33142, &CGroupRiskView::SelectAll)
    ON_COMMAND(33159, &CGroupRiskView::SelectAll)
    ON_COMMAND_RANGE(33121, 33128, &CGroupRiskView::OnNoEffect)
    ON_COMMAND_RANGE(33136, 33136, &CGroupRiskView::OnNoEffect)
    ON_COMMAND_RANGE(33173, 33173, &CGroupRiskView::OnNoEffect)
    ON_COMMAND_RANGE(33188, 33191, &CGroupRiskView::OnNoEffect)
    ON_COMMAND_RANGE(33196, 33202, &CGroupRiskView::OnNoEffect)
END_MESSAGE_MAP()

CGroupRiskView::CGroupRiskView()
{
    // A manager station (this program) watches many groups.
    m_rows.reserve(20011);
    // Both hash tables get their buckets up front, so filling them up to this many names causes no
    // rehash.
    m_selected.reserve(20011);
    // -1 marks an entry as not set in these arrays; LoadSettings fills them later.
    m_totalCols.fill(-1);
    m_order.fill(-1);
    m_widths.fill(-1);
    m_totalsGroup = std::make_unique<CMasterGroup>();
    // The totals row points at a group owned by the view, so GroupOf works on it as on other rows,
    // but the group must not be deleted through the row.
    m_totalsRow.Extra = m_totalsGroup.get();
}

CGroupRiskView::~CGroupRiskView()
{
    // OnDestroy frees the rows as well, so this second call normally finds none; it matters for a
    // view that goes without having received WM_DESTROY.
    FreeAllRows();
    // m_totalsGroup is declared after m_totalsRow and is therefore destroyed first; clearing the
    // pointer keeps the row from holding a dead group in the meantime.
    m_totalsRow.Extra = nullptr;
}

BOOL CGroupRiskView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Styles have to be in the structure before the base class passes it on to create the window.
    SetPositionListStyle(cs, false);
    return CQelListView::PreCreateWindow(cs);
}

void CGroupRiskView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // Null when the parent is another kind of frame, which is why m_frame is tested wherever it is
    // used.
    m_frame = dynamic_cast<CGroupRiskFrame*>(GetParentFrame());
    Filter.SetView(&FilterHost);
    if (m_frame != nullptr) {
        // Plain back pointers, not owning; OnDestroy clears them again.
        m_frame->View = this;
        m_frame->TotalsBar.View = this;
        if (!m_frame->ShowStatus)
            HideFrameBar(*m_frame, m_frame->StatusBar);
    }
    UpdateTitle();
    CListCtrl& list = GetListCtrl();
    // Comes before LoadSettings, which passes the header and the memory DC made ready here to the
    // font reader.
    SetUpPositionList(*this, list, m_header, m_memDC, m_memBitmap, m_oldBitmap, grouprisk::SurfaceWidth,
                      grouprisk::SurfaceHeight);
    LoadSettings();
    CreateColumns(list);
    if (CListCtrl* totals = TotalsList()) {
        // The totals list gets the same columns as the view, so that the two can be kept aligned
        // by column id.
        CreateColumns(*totals);
        if (m_frame != nullptr)
            m_frame->TotalsBar.Refresh();
    }
    ApplyColors();
    PositionTotalsBar();
    // Column 0 counts as already sorted upwards, so the first click on its heading sorts it
    // downwards.
    m_sortColumn = 0;
    m_ascending = true;
    // Comes last, when the filter has its host and the columns and settings are in place.
    RestoreFilterFiles();
}

// The order matters: items first, then rows, then the links from the frame, then the drawing
// surface, and the base class at the end.
void CGroupRiskView::OnDestroy()
{
    // The last filter file goes to the template, for the next new window.
    if (const CGlobal* global = CGlobal::Instance(); global != nullptr && m_frame != nullptr)
        WritePrivateProfileString(_T("GroupRisk-0"), _T("LastFilter"), Filter.GetLastLoadedPath(), global->LastStateIni);
    // Deleting an item calls OnDeleteItem, which writes to the row and frees blank ones, so the
    // rows must still be alive here.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    FreeAllRows();
    if (m_frame != nullptr) {
        // The frame and its totals bar may outlive the view, so neither may keep a pointer to it.
        m_frame->View = nullptr;
        m_frame->TotalsBar.View = nullptr;
        if (m_frame->TotalsBar.List.GetSafeHwnd() != nullptr)
            m_frame->TotalsBar.List.DeleteAllItems();
    }
    ReleaseListSurface(m_memDC, m_oldBitmap, m_header);
    CQelListView::OnDestroy();
}

CListCtrl* CGroupRiskView::TotalsList() const
{
    // Null without a frame; callers must allow for that.
    return m_frame != nullptr ? TotalsListOf(m_frame->TotalsBar) : nullptr;
}

BOOL CGroupRiskView::OnEraseBkgnd(CDC* pDC)
{
    if (!EraseRowMarginsOnce(GetListCtrl(), m_header, *pDC, m_eraseDone))
        return CQelListView::OnEraseBkgnd(pDC);
    return TRUE;
}

void CGroupRiskView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    // Lets the margins be erased once more, as the new size can uncover parts not yet painted.
    m_eraseDone = false;
    if (m_frame != nullptr)
        m_frame->Invalidate(FALSE);
    // Posted, so that the layout runs after the current size message is finished.
    PostMessage(WM_RELAYOUT, 0, 0);
}

BOOL CGroupRiskView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    // Though posted before the base call, it is handled later, when the list has already scrolled.
    PostMessage(WM_RELAYOUT, 0, 0);
    return CQelListView::OnMouseWheel(nFlags, zDelta, pt);
}

void CGroupRiskView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // Limited to changes of the window frame with rows in the list; plain moves and an empty list
    // need no new layout here.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_RELAYOUT, 0, 0);
}

void CGroupRiskView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQelListView::OnHScroll(nSBCode, nPos, pScrollBar);
    // After the base call, so that the totals list follows the new scroll position and not the old
    // one.
    SyncTotalsList(GetListCtrl(), TotalsList(), grouprisk::ListColumns, grouprisk::FillerColumn, false);
}

void CGroupRiskView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
    // Asks for a notification per item; without this answer the item stage below would not arrive.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; break;
    case CDDS_ITEMPREPAINT: {
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        // The row is drawn here in full, and CDRF_SKIPDEFAULT keeps the control from painting its
        // own text over it.
        DrawRow(GetListCtrl(), item, RowAt(item), draw->nmcd.hdc);
        *pResult = CDRF_SKIPDEFAULT;
        break;
    }
    default: *pResult = CDRF_DODEFAULT; break;
    }
}

// A row that leaves the list is no longer shown; a blank row goes with
// its item, and its own empty group with it.
void CGroupRiskView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* row = reinterpret_cast<CPosRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    // The totals row is a member of the view and must not be freed. While m_movingRow is set, an
    // item is being taken out to go in elsewhere, so its row has to stay as it is.
    if (row == nullptr || row == &m_totalsRow || m_movingRow)
        return;
    row->Visible = false;
    row->ListIndex = -1;
    // The cached list of groups that the totals sum may still hold this row's group, so it is
    // marked for rebuilding.
    m_summedStale = true;
    if (IsBlankRow(row)) {
        // The last right-clicked row is remembered by pointer; it is cleared before the row is
        // freed.
        if (m_clickedRow == row)
            m_clickedRow = nullptr;
        // The group goes first, since it is reached through the row.
        delete GroupOf(row);
        delete row;
    }
}

void CGroupRiskView::OnClick(NMHDR*, LRESULT* pResult) { *pResult = 0; }

void CGroupRiskView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const int column = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    // Shuts out the filler: its id, 22, equals DataColumns, so a click on its heading does not
    // sort.
    if (column < 0 || column >= grouprisk::DataColumns)
        return;
    // A second click on the same heading turns the direction round; another heading starts
    // upwards.
    if (column == m_sortColumn)
        SortByColumn(column, !m_ascending);
    else
        SortByColumn(column, true);
}

LRESULT CGroupRiskView::OnRelayout(WPARAM, LPARAM)
{
    // A posted message can arrive before the columns exist or when the header is gone; there is
    // nothing to lay out then.
    if (!m_columnsReady || m_header.GetSafeHwnd() == nullptr)
        return 0;
    // Fitted before the totals list is synchronized, so that the latter sees the final widths.
    m_header.ResizeLastColumn();
    SyncTotalsList(GetListCtrl(), TotalsList(), grouprisk::ListColumns, grouprisk::FillerColumn, false);
    return 0;
}

LRESULT CGroupRiskView::OnHeaderDragEnd(WPARAM, LPARAM)
{
    // The totals list takes over the new order, otherwise its sums would stand under the wrong
    // headings.
    CopyColumnOrder(GetListCtrl(), TotalsList(), grouprisk::ListColumns);
    if (m_frame != nullptr)
        m_frame->Invalidate(FALSE);
    return 0;
}
