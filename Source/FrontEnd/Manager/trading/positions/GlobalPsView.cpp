// The global position summary view's start-up, destruction and window
// messages.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsCurrencies.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PsCellTexts.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>

// Ties the position list's window life and messages to its rows, filter and frame. OnInitialUpdate
// links view and frame, prepares the drawing surface, loads the settings and then builds the
// columns, and OnDestroy stores the filter and undoes those links while the window still exists.
// Handlers that resize or scroll the list mostly post WM_RELAYOUT, whose handler refits the last
// column and brings the separate totals list back in step. The filter sees a row only through the
// adapter built in MatchFilter, which reads the same cell texts the list shows. The frame pointer
// may be null, so its uses here test it first.
IMPLEMENT_DYNCREATE(CGlobalPsView, CPsListView)

BEGIN_MESSAGE_MAP(CGlobalPsView, CPsListView)
    ON_WM_DESTROY()
    ON_WM_WINDOWPOSCHANGED()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CGlobalPsView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CGlobalPsView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CGlobalPsView::OnDeleteItem)
    ON_NOTIFY_REFLECT(NM_CLICK, &CGlobalPsView::OnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CGlobalPsView::OnRowRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CGlobalPsView::OnBeginDrag)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CGlobalPsView::OnHeaderItemChanged)
    ON_NOTIFY(HDN_DIVIDERDBLCLICK, 0, &CGlobalPsView::OnHeaderDividerDblClick)
    ON_MESSAGE(WM_RELAYOUT, &CGlobalPsView::OnRelayout)
    ON_MESSAGE(WM_HEADER_DRAGEND, &CGlobalPsView::OnHeaderDragEnd)
    ON_PS_CLOSE_OUTS()
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGlobalPsView::OnFilterCommand)
    ON_COMMAND(ID_FILTER_TOGGLE, &CGlobalPsView::OnFilterCommandToggle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CGlobalPsView::OnUpdateFilterCommand)
    ON_COMMAND(IdSetAlias, &CGlobalPsView::OnSetAliasCommand)
    ON_COMMAND(IdRemoveAlias, &CGlobalPsView::OnRemoveAliasCommand)
    ON_UPDATE_COMMAND_UI(IdSetAlias, &CGlobalPsView::OnUpdateAliasCommand)
    ON_UPDATE_COMMAND_UI(IdRemoveAlias, &CGlobalPsView::OnUpdateAliasCommand)
    ON_COMMAND(IdSettings, &CGlobalPsView::OnSettings)
    ON_COMMAND(ID_EDIT_COPY, &CGlobalPsView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGlobalPsView::OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CGlobalPsView::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CGlobalPsView::OnUpdateEditSelectAll)
    ON_COMMAND(IdAddReplaceFilter, &CGlobalPsView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(IdAddReplaceFilter, &CGlobalPsView::OnUpdateAddReplaceFilter)
    ON_COMMAND(IdDetails, &CGlobalPsView::OnDetails)
    ON_UPDATE_COMMAND_UI(IdDetails, &CGlobalPsView::OnUpdateDetails)
    ON_WM_LBUTTONDBLCLK()
    ON_PS_ORDER_COMMANDS()
    ON_COMMAND_EX(IdCancelAccountOrders, &CGlobalPsView::OnCancelVisible)
    ON_UPDATE_COMMAND_UI(IdCancelAccountOrders, &CGlobalPsView::OnUpdateCancelVisible)
    ON_COMMAND_EX(IdCancelBoGroupOrders, &CGlobalPsView::OnCancelVisible)
    ON_UPDATE_COMMAND_UI(IdCancelBoGroupOrders, &CGlobalPsView::OnUpdateCancelVisible)
    ON_COMMAND(IdSetLinkSymbol, &CGlobalPsView::LinkSelectedSymbol)
    ON_UPDATE_COMMAND_UI(IdSetLinkSymbol, &CGlobalPsView::OnUpdateSetLinkSymbol)
    ON_COMMAND(IdSwitchToFocusWindow, &CGlobalPsView::SwitchToFocusWindow)
END_MESSAGE_MAP()

std::size_t CSubtotalKeyHash::operator()(const CSubtotalKey& key) const
{
    // Equal keys give equal hashes, which the subtotal map needs; collisions are settled by the
    // key's own comparison. The group is mixed with a shifted copy of the account's hash because a
    // plain exclusive-or would give ("A", "B") and ("B", "A") the same value.
    const std::hash<std::wstring> text;
    std::size_t h = text(key.account);
    h ^= text(key.group) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

CString LimitCellText(const CString& text)
{
    // A text of exactly 255 characters passes unchanged; one of 256 loses its last character.
    return text.GetLength() > CGlobalPsView::MaxCellText ? text.Left(CGlobalPsView::MaxCellText) : text;
}

CGlobalPsView::CGlobalPsView()
{
    m_savedWidths.fill(-1);
    // The order starts as the identity, 0 to 19, so it is a valid arrangement even before a saved
    // layout is read.
    for (int i = 0; i < ListColumns; ++i)
        m_order[static_cast<std::size_t>(i)] = i;
    m_widths.fill(0);
    m_totalRowPos = 1;
    // The view owns this item, unlike the cache records behind position rows. It lives as long as
    // the view, so the totals row has an item to read even with an empty list.
    m_totalsRow.Item = new CPositionItemEx;
    // The header only declares CCurrencyState, so the constructor and destructor must stay in a
    // source file that includes its full definition.
    m_currencies = std::make_unique<CCurrencyState>();
}

CGlobalPsView::~CGlobalPsView()
{
    // OnDestroy has normally cleared the rows already, so ClearRows must cope with being called
    // twice; this call covers a view whose window was never created.
    ClearRows();
    // Members are destroyed after this body, so the totals row must not keep a pointer to the
    // freed item.
    delete m_totalsRow.Item;
    m_totalsRow.Item = nullptr;
}

// The instance is dereferenced without a test, so callers need the global object to exist.
// GetBaseTitle and RunViewDialog can do without it and ask for the instance themselves.
CGlobal& CGlobalPsView::Global() const { return *CGlobal::Instance(); }

BOOL CGlobalPsView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The style has to be in the structure before the window is created from it.
    SetPositionListStyle(cs, true);
    return CQelListView::PreCreateWindow(cs);
}

void CGlobalPsView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // The result is null when the parent is another kind of frame; the view then works without a
    // totals list and without a title of its own.
    m_frame = dynamic_cast<CGlobalPsFrame*>(GetParentFrame());
    if (m_frame != nullptr) {
        // These are plain back pointers that own nothing; OnDestroy must reset them.
        m_frame->View = this;
        m_frame->TotalsBar.View = this;
        // The status bar stays hidden in this window.
        HideFrameBar(*m_frame, m_frame->StatusBar);
    }
    Filter.SetView(this);
    m_font = std::make_unique<CFont>();
    CListCtrl& list = GetListCtrl();
    SetUpPositionList(*this, list, m_header, m_memDC, m_memBitmap, m_oldBitmap, 2000, 32);
    m_watermark.Load();
    // Saved widths and display order are among the settings, so they are read before the columns
    // are built.
    LoadSettings();
    BuildColumns(list);
    // The totals list gets the same columns as the main list, because one list position serves as
    // the index for both.
    if (CListCtrl* totals = TotalsList())
        BuildColumns(*totals);
    ApplyColors();
    StartSortedBy(m_header, 1, m_sortColumn, m_sortAscending);
    const CString& ini = Global().WindowStateFile();
    const CString section = m_frame != nullptr ? m_frame->SectionName : CString();
    RestoreFilterFiles(Filter, section, ini, m_restoreFilter);
    if (m_frame != nullptr)
        m_frame->ApplySortInterval();
}

void CGlobalPsView::OnDestroy()
{
    // The last filter file goes into the window's own section (the
    // template too), so that each window finds its own.
    if (m_frame != nullptr)
        StoreLastFilter(Filter, m_frame->SectionName, _T("GlobalPosSum-0"), Global().WindowStateFile());
    // The list control still exists during WM_DESTROY. Its items carry row pointers, and
    // OnDeleteItem writes to the row of an item being removed, so a row must not be freed before
    // its item is gone.
    ClearRows();
    if (m_frame != nullptr) {
        // The frame can outlive the view, so neither it nor its totals bar may keep the pointer.
        m_frame->View = nullptr;
        m_frame->TotalsBar.View = nullptr;
    }
    ReleaseListSurface(m_memDC, m_oldBitmap, m_header);
    CQelListView::OnDestroy();
}

CListCtrl* CGlobalPsView::TotalsList() const
{
    return m_frame != nullptr ? TotalsListOf(m_frame->TotalsBar) : nullptr;
}

void CGlobalPsView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // For this notification iSubItem is the column's index, not its place on screen, so dragging
    // columns around does not change what is sorted. Positions 0 to 18 go on; the filler at 19
    // holds nothing to sort by.
    const int position = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem;
    if (position < 0 || position >= FillerPosition)
        return;
    SortByColumn(position);
}

void CGlobalPsView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    DrawEveryItem(pNMHDR, pResult, [this](NMLVCUSTOMDRAW* draw) { DrawRow(GetListCtrl(), draw); });
}

// A row that leaves the list is no longer listed; it stays in its map.
void CGlobalPsView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The item's lParam holds the row pointer itself, so the row must still be alive when its item
    // is deleted.
    auto* row = reinterpret_cast<CPosRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    if (row == nullptr)
        return;
    row->Visible = false;
    row->ListIndex = -1;
}

void CGlobalPsView::OnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // A click beside the rows reports item -1 and is ignored; only column 0, the expand box,
    // toggles.
    if (info->iItem >= 0 && info->iSubItem == 0)
        ToggleAccount(info->iItem);
}

void CGlobalPsView::OnRowRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* info = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    m_rightClickItem = info->iItem;
    m_rightClickSubItem = info->iSubItem;
    // Both fields are reset first, so a click off the rows, or on a row without an item, does not
    // leave the previous click's account for the menu commands.
    m_rightClickAccount.Empty();
    m_rightClickOnAccount = false;
    if (info->iItem >= 0)
        if (const CPosRow* row = RowAt(info->iItem); row != nullptr && row->Item != nullptr) {
            // The account is kept as a text of its own, so it stays valid if the rows are rebuilt
            // while the menu is open. It is filled for position rows too; m_rightClickOnAccount
            // tells the two apart.
            m_rightClickAccount = CString(row->Item->Acct);
            m_rightClickOnAccount = row->IsAccountRow;
        }
    // The notification gives client coordinates, while the popup menu needs screen coordinates.
    CPoint screen = info->ptAction;
    ClientToScreen(&screen);
    ShowRowMenu(screen);
}

void CGlobalPsView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(RowMenuId))
        return;
    CMenu* popup = menu.GetSubMenu(RowMenuPopup);
    if (popup == nullptr)
        return;
    // The frame owns the menu, so the framework's usual routing runs the update handlers before it
    // shows and brings the chosen command back to this view.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, GetParentFrame());
}

void CGlobalPsView::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    BeginBandOrTextDrag(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->ptAction);
}

void CGlobalPsView::OnMouseMove(UINT nFlags, CPoint point)
{
    ExtendBand(point);
    CQelListView::OnMouseMove(nFlags, point);
}

void CGlobalPsView::OnLButtonUp(UINT nFlags, CPoint point)
{
    EndBand();
    CQelListView::OnLButtonUp(nFlags, point);
}

void CGlobalPsView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CancelMouseDrag();
    CQelListView::OnRButtonDown(nFlags, point);
}

CWnd* CGlobalPsView::CommandHeader() const
{
    // The cast is needed because this const method hands out a header the caller may change.
    // Before the header has a window the result is null.
    return m_header.GetSafeHwnd() != nullptr ? const_cast<CQelHeaderCtrl*>(&m_header) : nullptr;
}

UINT CGlobalPsView::HeaderMenuId() const { return gpsum::MenuId; }

BOOL CGlobalPsView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The sense is inverted: false from RouteViewCommand ends the handling here, and true lets the
    // base class go on with the command.
    if (!RouteViewCommand(*this, wParam, lParam))
        return TRUE;
    return CQelListView::OnCommand(wParam, lParam);
}

BOOL CGlobalPsView::OnEraseBkgnd(CDC* pDC)
{
    BOOL erased = TRUE;
    // The base class erases only when the margin helper declines. OnSize clears
    // m_backgroundErased, which this helper works with, so the state starts afresh after a resize.
    if (!EraseRowMarginsOnce(GetListCtrl(), m_header, *pDC, m_backgroundErased))
        erased = CQelListView::OnEraseBkgnd(pDC);
    // The watermark is drawn after either way of erasing, since erasing later would wipe it out.
    m_watermark.Draw(*this, m_header, *pDC);
    return erased;
}

void CGlobalPsView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    // Posting lets the current size handling finish before the columns are refitted. The 1 reaches
    // SyncTotalsList as true in its last argument.
    PostMessage(WM_RELAYOUT, 1, 0);
}

// The totals row scrolls sideways with the rows.
void CGlobalPsView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The base class scrolls first, because the totals list is aligned to the position the rows
    // end up at.
    CQelListView::OnHScroll(nSBCode, nPos, pScrollBar);
    AlignTotalsScroll(GetListCtrl(), TotalsList());
}

// A wheel scroll repaints the rows and brings the totals list back in step
// (the filler's width and the sideways position).
BOOL CGlobalPsView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const BOOL handled = CQelListView::OnMouseWheel(nFlags, zDelta, pt);
    Invalidate(FALSE);
    PostMessage(WM_RELAYOUT, 1, 0);
    return handled;
}

void CGlobalPsView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // SendMessage runs the details command to its end before the base class sees the key.
    if (nChar == VK_RETURN)
        SendMessage(WM_COMMAND, IdDetails);
    CQelListView::OnKeyDown(nChar, nRepCnt, nFlags);
    // Keys can scroll the list as well, so the totals list is realigned as after a wheel turn.
    PostMessage(WM_RELAYOUT, 1, 0);
}

void CGlobalPsView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    TakeColumnWidth(pNMHDR, GetListCtrl(), m_widths.data(), ListColumns);
    Invalidate(FALSE);
}

void CGlobalPsView::OnHeaderDividerDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The rows have no item texts for the list to size by.
    *pResult = 1;
    // Unlike the size, wheel and key handlers, this one posts 0, so SyncTotalsList gets false as
    // its last argument.
    if (FitColumnAtDivider(pNMHDR, GetListCtrl(), m_widths.data(), ListColumns,
                           [this](int position) { return GetAutoColumnWidth(position); }))
        PostMessage(WM_RELAYOUT, 0, 0);
}

// The widest text of the column's rows, and of the totals row while it is
// shown, plus 12; the title does not count.
int CGlobalPsView::GetAutoColumnWidth(int listPosition)
{
    const int items = GetListCtrl().GetItemCount();
    // With 40 rows and the totals row shown the count is 41: indexes 0 to 39 are list items and 40
    // picks the totals row. A negative m_totalRowPos means the totals row is hidden and leaves the
    // count at 40.
    return WidestTextWidth(m_memDC, m_font.get(), items + (m_totalRowPos >= 0 ? 1 : 0),
                           [&](int i) { return GetCellText(i < items ? RowAt(i) : &m_totalsRow, listPosition); });
}

LRESULT CGlobalPsView::OnRelayout(WPARAM wParam, LPARAM)
{
    // The message is posted, so it can arrive while the columns are not ready or the header has no
    // window; it is then dropped.
    if (!m_columnsReady || m_header.GetSafeHwnd() == nullptr)
        return 0;
    // The order matters: the filler is refitted first, the totals list then follows the main list,
    // and the filler's final width is recorded last.
    m_header.ResizeLastColumn();
    SyncTotalsList(GetListCtrl(), TotalsList(), ListColumns, FillerPosition, wParam != 0);
    m_widths[FillerPosition] = GetListCtrl().GetColumnWidth(FillerPosition);
    return 0;
}

LRESULT CGlobalPsView::OnHeaderDragEnd(WPARAM, LPARAM)
{
    CopyColumnOrder(GetListCtrl(), TotalsList(), ListColumns);
    return 0;
}

// ----------------------------------------------------------------- filter

bool CGlobalPsView::MatchFilter(CPosRow* row)
{
    class Adapter : public CGlobalPsFilterRow {
    public:
        // Account and symbol are converted once here because the interface returns them by
        // reference and needs strings that live as long as the adapter.
        Adapter(const CGlobalPsView& view, CPosRow& row) : m_view(view), m_row(row)
        {
            if (row.Item != nullptr) {
                m_account = CString(row.Item->Acct);
                m_symbol = CString(row.Item->Sym);
            }
        }
        // Quantity, LocalValue and LocalDailyPnl read the item without a test, so they may be
        // called only when this returns true. HasDetails guards Description in the same way.
        bool HasPosition() const override { return m_row.Item != nullptr; }
        bool IsExempt() const override { return m_row.FilterExempt; }
        void SetVisible(bool visible) override { m_row.Visible = visible; }
        const CString& Account() const override { return m_account; }
        // The numbers passed to GetCellText and GetCellNumber in this class are list positions, so
        // they must change together with the column layout.
        CString Alias() const override { return m_view.GetCellText(&m_row, 2); }
        CString InstrumentText() const override { return m_view.GetCellText(&m_row, 3); }
        const CString& Symbol() const override { return m_symbol; }
        double Quantity() const override { return m_row.Item->Position; }
        const CString& Currency() const override { return m_row.Currency; }
        double BaseValue() const override { return m_row.BaseCurValue; }
        double LocalValue() const override { return m_row.Item->ValueNc; }
        double DailyPnlBase() const override { return m_row.BaseCurDailyPnl; }
        double LocalDailyPnl() const override { return m_row.Item->DailyPlNc; }
        bool HasDetails() const override { return m_row.QuoteRecord != nullptr; }
        const CString& Description() const override { return m_row.QuoteRecord->Description; }
        double Last() const override { return m_view.GetCellNumber(&m_row, 9); }
        double Strike() const override { return m_view.GetCellNumber(&m_row, 14); }
        CString Expiration() const override { return PsExpirationDate(m_row.QuoteRecord); }
        double DaysToMaturity() const override
        {
            // A row without a quote record reports 0 days, which a condition cannot tell from a
            // real 0.
            return m_row.QuoteRecord != nullptr ? m_row.QuoteRecord->DaysToExpire : 0;
        }
        TCHAR PutCall() const override
        {
            // Only the first character of the cell counts, and an empty cell gives 0.
            const CString text = m_view.GetCellText(&m_row, 17);
            return text.IsEmpty() ? 0 : text[0];
        }
        const CString& Underlying() const override
        {
            // The reference points at a member that each call overwrites, so it holds only until
            // the next call.
            m_underlying = m_view.GetCellText(&m_row, 18);
            return m_underlying;
        }

    private:
        const CGlobalPsView& m_view;
        CPosRow& m_row;
        CString m_account, m_symbol;
        mutable CString m_underlying;
    };
    if (row == nullptr)
        return false;
    // Without conditions no adapter is built: a row shows exactly when it has an item, and
    // FilterExempt plays no part.
    if (Filter.Conditions().empty()) {
        row->Visible = row->Item != nullptr;
        return row->Visible;
    }
    Adapter adapter(*this, *row);
    // The adapter refers to the row itself, so SetVisible changes the row's own Visible flag.
    return Filter.MatchRow(adapter);
}

CFilterHeader* CGlobalPsView::GetFilterHeader() { return HeaderFilterMarks(m_header, m_marks); }

int CGlobalPsView::GetClickedColumnKey()
{
    const int position = HeaderItemAt(m_header, HeaderClick);
    // Keys run from 1 to 18; the marker column, the filler and a click outside the columns all
    // give -1.
    return position >= 1 && position < FillerPosition ? position : -1;
}

CWnd* CGlobalPsView::GetDialogOwner() { return this; }

CString CGlobalPsView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CGlobalPsView::SetWindowTitle(const CString& title)
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SetWindowTitle(title);
}

bool CGlobalPsView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // "Sym" and "Underlying" take a text or a list of symbols.
    return EditProgramCondition(this, CGlobal::Instance(), request, working, ConditionEditor,
                                [this](CDialog& shown) { return RunViewDialog(shown); });
}

bool CGlobalPsView::IsFilterEditable(int position)
{
    // Acct, Alias, Inst, Description, Pos, Currency and the four currency
    // values; Inst Code, Sym, Underlying and the rest take conditions only
    // from a file or a cell.
    switch (position) {
    // The -1 that GetClickedColumnKey gives for no column falls to the default, so callers need
    // not test for it.
    case 1: case 2: case 3: case 5: case 7: case 8: case 10: case 11: case 12: case 13: return true;
    default: return false;
    }
}

INT_PTR CGlobalPsView::RunViewDialog(CDialog& dialog)
{
    // A runner that has been set takes precedence. Otherwise the global object shows the dialog,
    // and without one the dialog runs on its own.
    if (DialogRunner)
        return DialogRunner(dialog);
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

INT_PTR CGlobalPsView::RunDialog(CDialog& dialog, bool exclusive)
{
    // A dialog that is not exclusive bypasses DialogRunner and the global object altogether.
    return exclusive ? RunViewDialog(dialog) : dialog.DoModal();
}

void CGlobalPsView::OnFilterCommand(UINT id)
{
    // The disabled menu entry covers only the menu, so the column is tested again for a command
    // that arrives another way.
    if (id == ID_FILTER_ADD_EDIT && !IsFilterEditable(GetClickedColumnKey()))
        return;
    Filter.RouteCommand(id);
}

void CGlobalPsView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    const int key = GetClickedColumnKey();
    if (pCmdUI->m_nID == ID_FILTER_ADD_EDIT)
        pCmdUI->Enable(IsFilterEditable(key));
    else
        UpdateFilterCommand(pCmdUI, Filter, key);
}

void CGlobalPsView::OnUpdateAliasCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsAliasCommandEnabled()); }
