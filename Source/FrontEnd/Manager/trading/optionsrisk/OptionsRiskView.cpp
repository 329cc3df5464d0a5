// The options risk view's start-up, destruction, window messages and the
// filter's view.
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

// Connects the view's window life to its frame, the totals bar and the filter. OnInitialUpdate
// links them, loads the settings, builds the columns of both lists and then sets the filter
// conditions; OnDestroy empties the list, frees the rows and cuts the links. The totals row sits
// in a separate list that has to match the view's widths, column order and scroll position. Sizing
// and wheel handlers therefore post WM_RELAYOUT, which OnSyncTotals answers, while OnHScroll moves
// both lists itself. Code using m_frame or TotalsList() must allow for null.
IMPLEMENT_DYNCREATE(COptionsRiskView, CPsListView)

BEGIN_MESSAGE_MAP(COptionsRiskView, CPsListView)
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &COptionsRiskView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &COptionsRiskView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &COptionsRiskView::OnDeleteItem)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &COptionsRiskView::OnHeaderItemChanged)
    ON_MESSAGE(WM_RELAYOUT, &COptionsRiskView::OnSyncTotals)
    ON_MESSAGE(WM_HEADER_DRAGEND, &COptionsRiskView::OnColumnsMoved)
    ON_COMMAND(ID_EDIT_COPY, &COptionsRiskView::OnEditCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &COptionsRiskView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &COptionsRiskView::OnUpdateEditCommand)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &COptionsRiskView::OnUpdateEditCommand)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &COptionsRiskView::OnFilePrintDirect)
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &COptionsRiskView::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_HSCROLL()
    ON_COMMAND_RANGE(33188, 33191, &COptionsRiskView::OnQuietCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33188, 33191, &COptionsRiskView::OnUpdateQuietCommand)
    ON_COMMAND_RANGE(33196, 33200, &COptionsRiskView::OnQuietCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33196, 33200, &COptionsRiskView::OnUpdateQuietCommand)
    ON_COMMAND_RANGE(33121, 33128, &COptionsRiskView::OnQuietCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33121, 33128, &COptionsRiskView::OnUpdateQuietCommand)
    ON_COMMAND_RANGE(33173, 33173, &COptionsRiskView::OnQuietCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33173, 33173, &COptionsRiskView::OnUpdateQuietCommand)
    ON_NOTIFY_REFLECT(NM_RCLICK, &COptionsRiskView::OnRowRightClick)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, 0, &COptionsRiskView::OnDividerDoubleClick)
    ON_COMMAND_RANGE(IdMoveUp, IdDeleteRow, &COptionsRiskView::OnRowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(IdMoveUp, IdDeleteRow, &COptionsRiskView::OnUpdateRowCommand)
    ON_COMMAND_RANGE(IdAddReplaceFilter, IdRestoreHidden, &COptionsRiskView::OnRowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(IdAddReplaceFilter, IdRestoreHidden, &COptionsRiskView::OnUpdateRowCommand)
    ON_COMMAND_RANGE(IdDetails, IdDetails, &COptionsRiskView::OnRowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(IdDetails, IdDetails, &COptionsRiskView::OnUpdateRowCommand)
    ON_COMMAND_RANGE(IdSetLinkSymbol, IdSetLinkSymbol, &COptionsRiskView::OnRowCommand)
    ON_UPDATE_COMMAND_UI_RANGE(IdSetLinkSymbol, IdSetLinkSymbol, &COptionsRiskView::OnUpdateRowCommand)
    ON_COMMAND_RANGE(IdSwitchToFocus, IdSwitchToFocus, &COptionsRiskView::OnRowCommand)
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &COptionsRiskView::OnFilterCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &COptionsRiskView::OnUpdateFilterCommand)
    ON_COMMAND_RANGE(ID_FILTER_TOGGLE, ID_FILTER_TOGGLE, &COptionsRiskView::OnFilterCommand)
    ON_COMMAND(IdSettings, &COptionsRiskView::ShowSettings)
END_MESSAGE_MAP()

COptionsRiskView::COptionsRiskView() : m_totalsItem(std::make_unique<CItemInfo>())
{
    // -1 marks a place without a value. WriteSettings leaves such entries out of the stored column
    // order.
    m_savedWidths.fill(-1);
    m_columnOrder.fill(-1);
    m_widths.fill(0);
    m_totalsRow.ItemInfo = m_totalsItem.get();
}

COptionsRiskView::~COptionsRiskView()
{
    // m_totalsItem owns the item and the row only borrows it, so the row gives up its pointer
    // before the members are destroyed.
    m_totalsRow.ItemInfo = nullptr;
    // OnDestroy normally does this already; the call here covers a view whose window was never
    // created.
    DeleteAllRows();
}

BOOL COptionsRiskView::PreCreateWindow(CREATESTRUCT& cs)
{
    SetPositionListStyle(cs, true);
    return CQelListView::PreCreateWindow(cs);
}

void COptionsRiskView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // The cast gives null under any other kind of frame. The view then runs without a totals list
    // and without saved settings.
    m_frame = dynamic_cast<COptionsRiskFrame*>(GetParentFrame());
    CGlobal* global = CGlobal::Instance();
    if (m_frame != nullptr) {
        // The frame and its totals bar hold plain pointers back to this view, which OnDestroy
        // resets.
        m_frame->View = this;
        m_frame->TotalsBar.View = this;
        m_frame->SetWindowTitle(GetBaseTitle());
        if (!m_frame->ShowStatus)
            HideFrameBar(*m_frame, m_frame->StatusBar);
    }
    Filter.SetView(this);
    CListCtrl& list = GetListCtrl();
    // A first surface; FitRowSurface grows it to the rows painted.
    SetUpPositionList(*this, list, m_header, m_memDC, m_memBitmap, m_oldBitmap, 1024, 32);
    // Settings come before BuildColumns, so that the saved widths and column order are in the
    // members when the columns are made. Colours follow once both lists have their columns.
    LoadSettings(true);
    BuildColumns(list);
    if (CListCtrl* totals = TotalsList())
        BuildColumns(*totals);
    ApplyColors();
    StartSortedBy(m_header, 1, m_sortColumn, m_sortAscending);
    // A preset account becomes a list condition on column 1 with that account as its only value
    // and also as its text, and the column is marked as filtered.
    if (m_frame != nullptr && !m_frame->PresetAccount.IsEmpty()) {
        auto condition = std::make_unique<CFilterItem>();
        condition->Kind = CFilterItem::KindList;
        condition->Text = m_frame->PresetAccount;
        condition->Values.insert(m_frame->PresetAccount);
        Filter.SetCondition(1, std::move(condition));
        Filter.MarkColumn(1);
    }
    if (global != nullptr && m_frame != nullptr)
        RestoreFilterFiles(Filter, m_frame->SectionName, global->LastStateIni, m_restoreFilter);
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
}

void COptionsRiskView::OnDestroy()
{
    // The last filter file goes to the first window of a layout and to the
    // defaults of new windows, whatever this window's own section.
    CGlobal* global = CGlobal::Instance();
    if (m_frame != nullptr && global != nullptr)
        StoreLastFilter(Filter, optrisk::FirstOfLayout, optrisk::Defaults, global->LastStateIni);
    // Must come before DeleteAllRows: removing the items sends LVN_DELETEITEM, and OnDeleteItem
    // writes to the row behind each item. With the rows freed first, it would write to released
    // memory.
    GetListCtrl().DeleteAllItems();
    DeleteAllRows();
    if (m_frame != nullptr) {
        // The frame can outlive the view, so neither it nor the totals bar may keep a pointer to
        // it.
        m_frame->View = nullptr;
        m_frame->TotalsBar.View = nullptr;
    }
    ReleaseListSurface(m_memDC, m_oldBitmap, m_header);
    CQelListView::OnDestroy();
}

CListCtrl* COptionsRiskView::TotalsList() const
{
    return m_frame != nullptr ? TotalsListOf(m_frame->TotalsBar) : nullptr;
}

void COptionsRiskView::ApplyTotalRowPos()
{
    if (m_frame == nullptr || m_frame->TotalsBar.GetSafeHwnd() == nullptr)
        return;
    COrTotalsBar& bar = m_frame->TotalsBar;
    // Place 0 docks the bar at the top with a line below it, 1 at the bottom with a line above it,
    // and any other value hides it. The old alignment and border bits are cleared first; otherwise
    // a bar moved from top to bottom would carry both.
    if (m_totalRowPos == 0 || m_totalRowPos == 1) {
        bar.SetBarStyle((bar.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY))
                        | (m_totalRowPos == 0 ? CBRS_TOP | CBRS_BORDER_BOTTOM : CBRS_BOTTOM | CBRS_BORDER_TOP));
        bar.ShowWindow(SW_SHOW);
    } else {
        bar.ShowWindow(SW_HIDE);
    }
    // Changing the style or visibility does not move the neighbouring windows; the frame has to
    // lay out its client area again.
    m_frame->RecalcLayout();
    bar.ShowTotalsRow();
    // The totals list follows the view's scrolling, so it shows no scroll bars of its own.
    bar.List.ShowScrollBar(SB_BOTH, FALSE);
}

void COptionsRiskView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    DrawEveryItem(pNMHDR, pResult, [this](NMLVCUSTOMDRAW* draw) { DrawRow(GetListCtrl(), draw); });
}

// A list item leaves: its row is no longer listed; a blank row goes with it.
void COptionsRiskView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* row = reinterpret_cast<CPosRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    if (row == nullptr)
        return;
    // Regular rows outlive their list items, for instance when a filter hides them, so they are
    // only marked as not listed.
    row->Visible = false;
    row->ListIndex = -1;
    // A blank row has an item without an underlying, and FindRow does not return it for its text.
    // Nothing but the list item refers to it then, so it is freed here together with its item.
    if (row->ItemInfo != nullptr && row->ItemInfo->Underlying.IsEmpty() && FindRow(row->Text) != row) {
        delete row->ItemInfo;
        delete row;
    }
}

BOOL COptionsRiskView::OnEraseBkgnd(CDC* pDC)
{
    // The rows paint themselves: only the margins and the room below the
    // last row take the background, once after a sort or a resize.
    if (!EraseListMarginsOnce(GetListCtrl(), m_header, *pDC, m_erased))
        return CQelListView::OnEraseBkgnd(pDC);
    return TRUE;
}

void COptionsRiskView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // For LVN_COLUMNCLICK the column is in iSubItem.
    SortByColumn(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
}

void COptionsRiskView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // A false result means there is no column width to take over, so nothing needs repainting.
    if (!TakeColumnWidth(pNMHDR, GetListCtrl(), m_widths.data(), ListColumns))
        return;
    // The background is erased only when room shows below the rows.
    CRect client;
    GetClientRect(&client);
    const int bottom = ListRowsBottom(GetListCtrl(), &m_header);
    // With rows ending at 300 in a client area 400 high the argument is true; with rows reaching
    // 400 or beyond it is false, and the repaint skips the erase.
    Invalidate(bottom < client.bottom);
}

LRESULT COptionsRiskView::OnSyncTotals(WPARAM, LPARAM)
{
    // Sizing during window creation can post this message before the columns exist.
    if (!m_columnsBuilt || m_header.GetSafeHwnd() == nullptr)
        return 0;
    // The order matters: the last column is fitted first, the totals list then copies the widths,
    // and the filler's final width is recorded for m_widths.
    m_header.ResizeLastColumn();
    SyncTotalsList();
    m_widths[Filler] = GetListCtrl().GetColumnWidth(Filler);
    return 0;
}

void COptionsRiskView::SyncTotalsList()
{
    CListCtrl& list = GetListCtrl();
    CListCtrl* totals = TotalsList();
    ::SyncTotalsList(list, totals, ListColumns, Filler, false);
    // Until the totals list has all its columns there is no filler column to widen.
    if (totals == nullptr || totals->GetHeaderCtrl() == nullptr || totals->GetHeaderCtrl()->GetItemCount() < ListColumns)
        return;
    // A totals list wider than the view (the view's border and scroll bar)
    // has a wider filler, so that it scrolls as far as the view.
    CRect own, theirs;
    list.GetClientRect(&own);
    totals->GetClientRect(&theirs);
    // With a view 600 wide, a filler of 40 and a totals list 620 wide, the totals filler becomes
    // 40 + 620 - 600 = 60.
    if (theirs.Width() > own.Width())
        totals->SetColumnWidth(Filler, list.GetColumnWidth(Filler) + theirs.Width() - own.Width());
    totals->ShowScrollBar(SB_BOTH, FALSE);
}

LRESULT COptionsRiskView::OnColumnsMoved(WPARAM, LPARAM)
{
    // The totals list shows its columns in the same order.
    CopyColumnOrder(GetListCtrl(), TotalsList(), ListColumns);
    if (m_frame != nullptr)
        m_frame->Invalidate();
    return 0;
}

void COptionsRiskView::OnEditCopy()
{
    if (GetSafeHwnd() != nullptr && GetListCtrl().GetSelectedCount() > 0)
        CopyTextToClipboard(BuildCopyText());
}

// One handler for two commands: Copy needs a selected row, while Select All needs only a row in
// the list.
void COptionsRiskView::OnUpdateEditCommand(CCmdUI* pCmdUI)
{
    const CListCtrl& list = GetListCtrl();
    pCmdUI->Enable(GetSafeHwnd() != nullptr
                   && (pCmdUI->m_nID == ID_EDIT_COPY ? list.GetSelectedCount() > 0 : list.GetItemCount() > 0));
}

void COptionsRiskView::OnEditSelectAll() { SelectAllListRows(GetListCtrl()); }

// ------------------------------------------------------ the filter's view

CFilterHeader* COptionsRiskView::GetFilterHeader() { return HeaderFilterMarks(m_header, m_marks); }

CWnd* COptionsRiskView::GetDialogOwner() { return m_frame; }

CString COptionsRiskView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void COptionsRiskView::SetWindowTitle(const CString& title)
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SetWindowTitle(title);
}

// Turns the point in m_headerClick into a column. Columns from DataColumns on, and a point outside
// the columns, give -1, so the filter commands find no column to act on.
int COptionsRiskView::GetClickedColumnKey()
{
    const int column = HeaderItemAt(m_header, m_headerClick);
    return column >= 0 && column < DataColumns ? column : -1;
}

bool COptionsRiskView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // An editor set from outside takes the place of both dialogs, so conditions can be edited
    // without showing one.
    if (ConditionEditor)
        return ConditionEditor(request, working);
    if (request.Editor == FilterEditor::Symbol) {
        CFilterColSymDlg dialog(GetDialogOwner());
        return EditSymbolCondition(dialog, request, working,
                                   [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
    }
    // The dialog keeps using this object through its pointer. Declared first, it is destroyed
    // after the dialog.
    CProgramFilterValues values(CGlobal::Instance());
    CFilterColumnDlg dialog(GetDialogOwner(), &values);
    return EditColumnCondition(dialog, request, working,
                               [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
}

// Without the global object a plain modal loop runs, and `exclusive` has no effect.
INT_PTR COptionsRiskView::RunDialog(CDialog& dialog, bool exclusive)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, exclusive) : dialog.DoModal();
}

void COptionsRiskView::OnFilterCommand(UINT id)
{
    Filter.RouteCommand(id);
}

void COptionsRiskView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    UpdateFilterCommand(pCmdUI, Filter, GetClickedColumnKey());
}

BOOL COptionsRiskView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    WORD event = 0;
    // Header mouse events arrive as WM_COMMAND messages. They are recognised and finished here, so
    // they never reach the hot keys or the normal command routing.
    if (CPoint point; HeaderMouseCommand(m_header, wParam, lParam, event, point)) {
        OnHeaderMouse(event, point);
        return TRUE;
    }
    // Hot keys first; their commands then go on to the normal routing.
    const CWindowWatch watch(this);
    // Menu and accelerator commands carry no control handle in lParam; notifications from child
    // controls do and must not be taken for hot keys.
    if (lParam == 0)
        OnHotKeyCommand(static_cast<int>(LOWORD(wParam)));
    if (!watch.Alive())
        return TRUE; // the window closed while a hot key's question was up
    return CQelListView::OnCommand(wParam, lParam);
}

void COptionsRiskView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen;
    // A true result asks for the header menu at the `screen` point; other header events end inside
    // m_headerDrag.
    if (m_headerDrag.OnHeaderEvent(event, m_header, GetParentFrame(), point, m_headerClick, screen))
        ShowHeaderMenu(screen);
}

void COptionsRiskView::ShowHeaderMenu(CPoint screen)
{
    ::ShowHeaderMenu(optrisk::MenuId, ID_FILTER_ADD_EDIT, ID_FILTER_REMOVE, screen,
                     m_frame != nullptr ? static_cast<CWnd*>(m_frame) : this);
}

BOOL COptionsRiskView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const BOOL handled = CQelListView::OnMouseWheel(nFlags, zDelta, pt);
    // The base class has scrolled by now. The rows paint their own background, so they are redrawn
    // without an erase.
    Invalidate(FALSE);
    PostMessage(WM_RELAYOUT, 0, 0);
    return handled;
}

void COptionsRiskView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    // Lets OnEraseBkgnd paint the margins and the room below the rows once more at the new size.
    m_erased = false;
    if (m_frame != nullptr && m_frame->StatusBar.GetSafeHwnd() != nullptr) {
        m_frame->StatusBar.Invalidate();
        m_frame->StatusBar.UpdateWindow();
    }
    // Posted, so that the totals list is measured after the current sizing is over, not halfway
    // through it.
    PostMessage(WM_RELAYOUT, 0, 0);
}

void COptionsRiskView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // A frame change with rows listed: the totals list follows again.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetListCtrl().GetItemCount() > 0)
        PostMessage(WM_RELAYOUT, 0, 0);
}

void COptionsRiskView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The totals list takes the same step before the view scrolls.
    if (CListCtrl* totals = TotalsList()) {
        SCROLLINFO own{}, theirs{};
        own.cbSize = theirs.cbSize = sizeof(SCROLLINFO);
        own.fMask = theirs.fMask = SIF_ALL;
        // Both positions are read before the base class scrolls, so `own` is still the view's
        // position before this step.
        GetListCtrl().GetScrollInfo(SB_HORZ, &own);
        totals->GetScrollInfo(SB_HORZ, &theirs);
        totals->SetScrollInfo(SB_HORZ, &own, TRUE);
        // First removes any difference left from before: with the view at 100 and the totals list
        // at 90, the totals list scrolls by 10.
        if (own.nPos != theirs.nPos)
            totals->Scroll(CSize(own.nPos - theirs.nPos, 0));
        // While the thumb is dragged, nPos is the target position: from 100 to 150 the totals list
        // scrolls by 50. Other codes, such as a line or a page, are forwarded for the list to work
        // out.
        if (nSBCode == SB_THUMBTRACK)
            totals->Scroll(CSize(static_cast<int>(nPos) - own.nPos, 0));
        else
            totals->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
        totals->ShowScrollBar(SB_BOTH, FALSE);
    }
    CQelListView::OnHScroll(nSBCode, nPos, pScrollBar);
    // A list pages by its own width, which is not the view's: the totals
    // list ends where the view's columns now start.
    if (CListCtrl* totals = TotalsList()) {
        CRect mine, theirs;
        // The left edge of the view rectangle goes negative as a list scrolls. With the view at
        // -120 and the totals list at -100, the totals list scrolls by 20 more and both end at
        // -120.
        if (GetListCtrl().GetViewRect(&mine) && totals->GetViewRect(&theirs) && mine.left != theirs.left) {
            totals->Scroll(CSize(theirs.left - mine.left, 0));
            totals->ShowScrollBar(SB_BOTH, FALSE);
        }
    }
}

// Serves every range mapped to OnQuietCommand. Without an update handler the framework would
// enable these commands simply because a command handler exists.
void COptionsRiskView::OnUpdateQuietCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsQuietCommandEnabled(pCmdUI->m_nID)); }
