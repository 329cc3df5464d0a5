/*
 * Runs a report-style list that shows orders or trades, one tab at a time. The items hold raw
 * pointers to rows kept in the stores, and cell texts are produced from those rows when the list
 * asks for them, so a row must outlive its item. Changing the tab empties the list and the stores,
 * saves the old tab's sort and column layout, then builds the new columns and loads the rows or
 * posts a command for the prior-date ones. Two tables translate between column ids and header
 * positions; saving, sorting and cell texts go through them.
 */
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/ListOrder.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>


// Lets the framework create the view from its runtime class, which needs a constructor without
// arguments. The reflected entries catch notifications that the list sends to its parent. The
// header is a child of the list, so its HDN notifications arrive as plain ON_NOTIFY entries with
// id 0.
IMPLEMENT_DYNCREATE(CSingleMonitorView, CQelListView)

BEGIN_MESSAGE_MAP(CSingleMonitorView, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CSingleMonitorView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_DELETEITEM, &CSingleMonitorView::OnDeleteItem)
    ON_NOTIFY_REFLECT(LVN_DELETEALLITEMS, &CSingleMonitorView::OnDeleteAllItems)
    ON_MESSAGE(CSingleMonitorView::StretchMessage, &CSingleMonitorView::OnStretch)
    ON_NOTIFY(HDN_ITEMCLICK, 0, &CSingleMonitorView::OnHeaderItemClick)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CSingleMonitorView::OnCustomDraw)
    ON_COMMAND(33283, &CSingleMonitorView::OnCreateGroup)
    ON_COMMAND(33284, &CSingleMonitorView::OnRemoveGroup)
    ON_UPDATE_COMMAND_UI(33283, &CSingleMonitorView::OnUpdateCreateGroup)
    ON_UPDATE_COMMAND_UI(33284, &CSingleMonitorView::OnUpdateRemoveGroup)
    ON_COMMAND(42009, &CSingleMonitorView::OnExpandAllSpreads)
    ON_COMMAND(32841, &CSingleMonitorView::OnRemoveAllFilters)
    ON_COMMAND(32842, &CSingleMonitorView::OnLoadFilters)
    ON_COMMAND(32843, &CSingleMonitorView::OnSaveFilters)
    ON_COMMAND(32844, &CSingleMonitorView::OnSaveFiltersAs)
    ON_COMMAND(32880, &CSingleMonitorView::OnToggleFilters)
    ON_UPDATE_COMMAND_UI(32841, &CSingleMonitorView::OnUpdateRemoveAllFilters)
    ON_COMMAND(42010, &CSingleMonitorView::OnCollapseAllSpreads)
    ON_COMMAND(33384, &CSingleMonitorView::OnCancelMarked)
    ON_COMMAND(33440, &CSingleMonitorView::OnCancelSelected)
    ON_COMMAND_RANGE(33383, 33383, &CSingleMonitorView::OnCancelVisible)
    ON_COMMAND_RANGE(33428, 33431, &CSingleMonitorView::OnCancelVisible)
    ON_COMMAND(33453, &CSingleMonitorView::OnCancelAccount)
    ON_COMMAND(33377, &CSingleMonitorView::OnCancelBoGroup)
    ON_UPDATE_COMMAND_UI(33384, &CSingleMonitorView::OnUpdateCancelMarked)
    ON_UPDATE_COMMAND_UI(33440, &CSingleMonitorView::OnUpdateOrderTabCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33383, 33383, &CSingleMonitorView::OnUpdateOrderTabCommand)
    ON_UPDATE_COMMAND_UI_RANGE(33428, 33431, &CSingleMonitorView::OnUpdateOrderTabCommand)
    ON_UPDATE_COMMAND_UI(33453, &CSingleMonitorView::OnUpdateCancelMarkedRowGroup)
    ON_UPDATE_COMMAND_UI(33377, &CSingleMonitorView::OnUpdateCancelMarkedRowGroup)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_REFLECT(NM_RCLICK, &CSingleMonitorView::OnRowRightClick)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CSingleMonitorView::OnHeaderItemChanged)
    ON_MESSAGE(WM_HEADER_DRAGEND, &CSingleMonitorView::OnHeaderDragEnd)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_NOTIFY_REFLECT(LVN_INSERTITEM, &CSingleMonitorView::OnInsertItem)
    ON_COMMAND(32845, &CSingleMonitorView::OnAddEditFilter)
    ON_COMMAND(32846, &CSingleMonitorView::OnRemoveFilter)
    ON_UPDATE_COMMAND_UI(32845, &CSingleMonitorView::OnUpdateAddEditFilter)
    ON_UPDATE_COMMAND_UI(32846, &CSingleMonitorView::OnUpdateRemoveFilter)
    ON_COMMAND(33380, &CSingleMonitorView::OnChangeOrder)
    ON_COMMAND(33244, &CSingleMonitorView::OnInPlaceCancelReplace)
    ON_COMMAND(33348, &CSingleMonitorView::OnQuickChange)
    ON_COMMAND(33441, &CSingleMonitorView::OnChangeSelected)
    ON_COMMAND(33382, &CSingleMonitorView::OnStatus)
    ON_COMMAND(33379, &CSingleMonitorView::OnHistory)
    ON_UPDATE_COMMAND_UI(33382, &CSingleMonitorView::OnUpdateStatus)
    ON_COMMAND(33242, &CSingleMonitorView::OnQuickFill)
    ON_COMMAND(33402, &CSingleMonitorView::OnMaintain)
    ON_COMMAND(33350, &CSingleMonitorView::OnMaintainSelected)
    ON_COMMAND(33301, &CSingleMonitorView::OnCloseSelected)
    ON_COMMAND(33454, &CSingleMonitorView::OnAllocate)
    ON_COMMAND(33243, &CSingleMonitorView::OnPriorDate)
    ON_UPDATE_COMMAND_UI(33243, &CSingleMonitorView::OnUpdatePriorDate)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CSingleMonitorView::OnToolTipText)
    ON_COMMAND(33378, &CSingleMonitorView::OnMonitorSettings)
    ON_COMMAND(42012, &CSingleMonitorView::OnExportDateRange)
    ON_UPDATE_COMMAND_UI(42012, &CSingleMonitorView::OnUpdateExportDateRange)
    ON_UPDATE_COMMAND_UI(33242, &CSingleMonitorView::OnUpdateQuickFill)
    ON_UPDATE_COMMAND_UI(33402, &CSingleMonitorView::OnUpdateMaintain)
    ON_UPDATE_COMMAND_UI(33350, &CSingleMonitorView::OnUpdateMaintainSelected)
    ON_UPDATE_COMMAND_UI(33301, &CSingleMonitorView::OnUpdateCloseSelected)
    ON_UPDATE_COMMAND_UI(33454, &CSingleMonitorView::OnUpdateAllocate)
    ON_COMMAND(57634, &CSingleMonitorView::OnCopyRows)
    ON_COMMAND(57642, &CSingleMonitorView::OnSelectAllRows)
    ON_COMMAND(32913, &CSingleMonitorView::OnSetLinkSymbol)
    ON_UPDATE_COMMAND_UI(57634, &CSingleMonitorView::OnUpdateCopyRows)
    ON_UPDATE_COMMAND_UI(57642, &CSingleMonitorView::OnUpdateSelectAllRows)
    ON_UPDATE_COMMAND_UI(32913, &CSingleMonitorView::OnUpdateSetLinkSymbol)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CSingleMonitorView::OnBeginDrag)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_UPDATE_COMMAND_UI(33379, &CSingleMonitorView::OnUpdateHistory)
    ON_UPDATE_COMMAND_UI(33380, &CSingleMonitorView::OnUpdateChange)
    ON_UPDATE_COMMAND_UI(33348, &CSingleMonitorView::OnUpdateQuickChange)
    ON_UPDATE_COMMAND_UI(33244, &CSingleMonitorView::OnUpdateInPlaceCancelReplace)
    ON_UPDATE_COMMAND_UI(33441, &CSingleMonitorView::OnUpdateChangeSelected)
    ON_COMMAND(32851, &CSingleMonitorView::OnSwitchToFocusWindow)
    ON_COMMAND(ID_FILE_PRINT, &CSingleMonitorView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CSingleMonitorView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CSingleMonitorView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CSingleMonitorView::OnUpdatePrint)
    ON_COMMAND(32924, &CSingleMonitorView::OnExportAll)
    ON_COMMAND(33270, &CSingleMonitorView::OnExportSelected)
    ON_COMMAND(33271, &CSingleMonitorView::OnBasketAll)
    ON_COMMAND(33272, &CSingleMonitorView::OnBasketSelected)
    ON_COMMAND(33168, &CSingleMonitorView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(32924, &CSingleMonitorView::OnUpdateExportAll)
    ON_UPDATE_COMMAND_UI(33270, &CSingleMonitorView::OnUpdateExportSelected)
    ON_UPDATE_COMMAND_UI(33168, &CSingleMonitorView::OnUpdateAddReplaceFilter)
END_MESSAGE_MAP()

CSingleMonitorView::CSingleMonitorView()
{
    m_global = CGlobal::Instance();
    if (m_global != nullptr)
        PriorTradeDate = PriorOrderDate = m_global->PriorTradingDate;
    // Gives each tab's column list its full number of slots, so that the loops up to ColumnSlots
    // can index it without a size check.
    for (auto& list : Columns)
        list.resize(ColumnSlots);
    // In both tables -1 means that there is no match: no id at this position, no position for this
    // id.
    PositionIds.fill(-1);
    IdPositions.fill(-1);
}

CSingleMonitorView::~CSingleMonitorView()
{
    // A window closed during an export leaves no file half written and no
    // window disabled.
    if (m_exportFile != nullptr) {
        CloseExportFile(false);
        if (m_global != nullptr)
            m_global->EnableAllWindows(true);
    }
    ClearRowStores();
}

LRESULT CSingleMonitorView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The view window is itself the list control, so the item messages pass through here,
    // including those that CListCtrl methods send.
    switch (message) {
    case WM_DESTROY:
        // The items go with the window (and the object may go after it).
        ++ItemChanges;
        return CQelListView::WindowProc(message, wParam, lParam);
    case LVM_INSERTITEMA:
    case LVM_INSERTITEMW:
    case LVM_DELETEITEM:
    case LVM_DELETEALLITEMS:
    case LVM_SETITEMA:
    case LVM_SETITEMW:
    case LVM_SETITEMCOUNT:
    case LVM_SORTITEMS:
    case LVM_SORTITEMSEX:
    case LVM_QEL_REORDERITEMS: {
        // The count moves both before and after the change, so a value noted earlier, or during
        // the call, no longer matches once it returns.
        ++ItemChanges;
        const LRESULT result = CQelListView::WindowProc(message, wParam, lParam);
        ++ItemChanges;
        return result;
    }
    default: return CQelListView::WindowProc(message, wParam, lParam);
    }
}

BOOL CSingleMonitorView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The type bits are cleared before LVS_REPORT is set, because the view type is one value held
    // in these bits and not a set of flags. LVS_SHOWSELALWAYS keeps the selection visible while
    // the focus is elsewhere.
    cs.style = (cs.style & ~LVS_TYPEMASK) | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER;
    return CQelListView::PreCreateWindow(cs);
}

void CSingleMonitorView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // A parent of another frame class gives null here, which the methods that use Frame take as
    // having no frame and test for.
    Frame = dynamic_cast<CSingleMonitorFrame*>(GetParentFrame());
    if (Frame != nullptr) {
        Frame->SetWindowTitle(m_global != nullptr ? m_global->CmdLine.m_strPid : CString());
        Frame->TabBar.View = this;
        Frame->InstBar.View = this;
        bool hid = false;
        // The bars are hidden with delayed layout, the last argument, so that one RecalcLayout
        // afterwards serves both.
        if (!Frame->ShowStatus && Frame->StatusBar.GetSafeHwnd() != nullptr) {
            Frame->ShowControlBar(&Frame->StatusBar, FALSE, TRUE);
            hid = true;
        }
        if (!Frame->ShowInstBar && Frame->InstBar.GetSafeHwnd() != nullptr) {
            Frame->ShowControlBar(&Frame->InstBar, FALSE, TRUE);
            hid = true;
        }
        if (hid)
            Frame->RecalcLayout();
    }
    Filter.SetOwner(this);
    // A handler that was supplied earlier is kept. The lambda copies the global pointer and does
    // not capture this, so it does not depend on the view.
    if (!OpenAlgoOrder && m_global != nullptr)
        OpenAlgoOrder = [global = m_global](const COrderUpdateItem& order) { global->OpenAlgoOrderWindow(order); };
    InitListControl();
    LoadMonitorSettings();
}

void CSingleMonitorView::InitListControl()
{
    CListCtrl& list = List();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The guards let this method run again: an object that already has a window must not be
    // subclassed a second time, and the tooltip is created once.
    if (Header.GetSafeHwnd() == nullptr)
        if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && header->GetSafeHwnd() != nullptr)
            Header.SubclassWindow(header->GetSafeHwnd());
    if (ToolTip.GetSafeHwnd() == nullptr && Header.GetSafeHwnd() != nullptr && ToolTip.Create(this)) {
        // With LPSTR_TEXTCALLBACK the tooltip asks for its text when it needs it, and
        // OnToolTipText answers.
        ToolTip.AddTool(&Header, LPSTR_TEXTCALLBACK);
        ToolTip.Activate(TRUE);
    }
}

BOOL CSingleMonitorView::PreTranslateMessage(MSG* pMsg)
{
    // The tooltip is fed by relaying the mouse messages to it. The range takes in moves and button
    // messages; left and right double clicks are left out.
    if (ToolTip.GetSafeHwnd() != nullptr && pMsg->message >= WM_MOUSEMOVE && pMsg->message <= WM_MBUTTONDBLCLK
        && pMsg->message != WM_LBUTTONDBLCLK && pMsg->message != WM_RBUTTONDBLCLK)
        ToolTip.RelayEvent(pMsg);
    return CQelListView::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------------ tabs

void CSingleMonitorView::ShowTab(int tab)
{
    if (tab < 0 || tab >= TabCount)
        return;
    // The items go first: they point to the rows that the next call frees.
    List().DeleteAllItems();
    ClearRowStores();
    Filter.ClearHeaderMarks();
    // Both saves file their result under CurrentTab and read the present header through the
    // position table. They must run before CurrentTab changes and BuildColumns resets that table.
    SaveSortState();
    SaveColumnLayout();
    CurrentTab = tab;
    BuildColumns();
    if (Frame != nullptr) {
        Frame->PriorOrdersLoading = Frame->PriorTradesLoading = false;
        Frame->PriorOrdersLastStart = Frame->PriorTradesLastStart = 0;
        Frame->PriorOrdersNext = Frame->PriorTradesNext = 0;
        Frame->PriorOrdersAsked = Frame->PriorTradesAsked = {};
    }
    // Tabs 0 to 2 are filled at once. For the higher ones command 33243 is posted, which the
    // message map routes to OnPriorDate, so it runs after this method has returned.
    if (tab <= 2)
        LoadTodayRows();
    else
        PostMessage(WM_COMMAND, 33243);
    UpdateStatusCounts();
    PostMessage(StretchMessage);
}

void CSingleMonitorView::ReloadRows()
{
    List().DeleteAllItems();
    // OnDeleteAllItems answers TRUE, so the list sends no notice for the single items and their
    // Shown flags stay set. They are cleared by hand before the list is refilled from the same
    // rows.
    ClearShownFlags();
    Filter.ClearHeaderMarks();
    Filter.ShowHeaderMarks();
    RefillList();
    UpdateStatusCounts();
    if (GetSafeHwnd() != nullptr)
        PostMessage(StretchMessage);
}

// --------------------------------------------------------------- columns

int CSingleMonitorView::ColumnWidthOrDefault(const std::vector<CQelColumn>& columns, int index)
{
    if (index < 0 || index >= static_cast<int>(columns.size()))
        return 70;
    const int width = columns[static_cast<std::size_t>(index)].Width;
    // Widths outside 1 to 1999 are taken as unset: 1 and 1999 pass, while 0 and 2000 give 70.
    return width >= 1 && width <= 1999 ? width : 70;
}

void CSingleMonitorView::BuildColumns()
{
    CListCtrl& list = List();
    PositionIds.fill(-1);
    const int count = Header.GetSafeHwnd() != nullptr ? Header.GetItemCount() : 0;
    for (int i = 0; i < count; ++i) {
        Header.SetFiltered(i, false);
        // Column 0 is deleted count times, because the next column slides into its place after
        // each deletion.
        list.DeleteColumn(0);
    }
    // While this is false, SaveColumnLayout and OnStretch do nothing, so a half-built header is
    // neither stored nor stretched.
    ColumnsReady = false;
    FillerPosition = -1;
    IdPositions.fill(-1);
    std::vector<CQelColumn>& columns = Columns[static_cast<std::size_t>(CurrentTab)];
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, 0);
    // Gives column 0 its width on an order tab. On a trade tab the call returns at once and the
    // column stays 0 wide.
    FitSpreadColumn();
    const unsigned rights = m_global != nullptr ? m_global->StationCfg.Features : 0;
    const unsigned flags = m_global != nullptr ? m_global->StationCfg.Features2 : 0;
    // Entry 0 belongs to the expand column.
    for (int i = 1; i < ColumnSlots; ++i) {
        const int id = columns[static_cast<std::size_t>(i)].Id;
        // An id of the other family is skipped here but stays in the saved list, where
        // SaveColumnLayout keeps it.
        if (IsOrderTab() ? !IsOrderColumnId(id) : !IsTradeColumnId(id))
            continue;
        const TmColumnDef* column = FindTmColumn(id);
        if (column == nullptr || !IsTmColumnAllowed(*column, rights, flags))
            continue;
        // Once the old columns are gone, the list holds at most i columns when slot i is reached,
        // so the new one is appended. If slot 2 is skipped, slot 1 lands at position 1 and slot 3
        // at position 2.
        const int position = list.InsertColumn(i + 1 > list.GetHeaderCtrl()->GetItemCount()
                                                   ? list.GetHeaderCtrl()->GetItemCount()
                                                   : i + 1,
                                               TmColumnHeading(*column), TmColumnFormat(*column),
                                               ColumnWidthOrDefault(columns, i));
        if (position < 0 || position >= ColumnSlots)
            continue;
        IdPositions[static_cast<std::size_t>(id)] = position;
        PositionIds[static_cast<std::size_t>(position)] = id;
    }
    // The filler is not entered in the tables, so GetColumnId gives -1 for it and SaveColumnLayout
    // passes it over.
    FillerPosition = list.InsertColumn(list.GetHeaderCtrl()->GetItemCount(), _T(""), LVCFMT_LEFT, 70);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
    Filter.ShowHeaderMarks();
}

CRect CSingleMonitorView::RefreshColumnStrip(int id)
{
    CListCtrl& list = List();
    const int column = GetColumnIndex(id);
    CHeaderCtrl* header = list.GetSafeHwnd() != nullptr ? list.GetHeaderCtrl() : nullptr;
    CRect item;
    if (!IsOrderTab() || column < 0 || header == nullptr || !header->GetItemRect(column, &item))
        return CRect();
    const CRect headerRect = HeaderRectInClient();
    CRect client;
    list.GetClientRect(&client);
    // The item's rectangle counts from the header's left edge, so the header's own left is added.
    // With the header scrolled to -40, a column from 100 to 160 gives a strip from 60 to 120.
    CRect strip(headerRect.left + item.left, headerRect.bottom, headerRect.left + item.right, client.bottom);
    if (strip.IsRectEmpty())
        return CRect();
    list.InvalidateRect(&strip, FALSE);
    return strip;
}

int CSingleMonitorView::GetColumnIndex(int id) const
{
    // The result is -1 both for an id out of range and for one that is not shown.
    return id >= 0 && id < static_cast<int>(IdPositions.size()) ? IdPositions[static_cast<std::size_t>(id)] : -1;
}

int CSingleMonitorView::GetColumnId(int position) const
{
    return position >= 0 && position < ColumnSlots ? PositionIds[static_cast<std::size_t>(position)] : -1;
}

void CSingleMonitorView::SaveColumnLayout()
{
    // The header's order and widths of the shown columns, in display order,
    // after the expand column; the ids no column shows (another family's,
    // one a right hides) keep their places after them.
    if (!ColumnsReady || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = List();
    const int count = list.GetHeaderCtrl()->GetItemCount();
    // Entry k receives the position of the column displayed in place k, so dragged columns are
    // saved in the order the user sees.
    std::vector<int> order(static_cast<std::size_t>(count));
    if (count == 0 || !list.GetColumnOrderArray(order.data(), count))
        return;
    std::vector<CQelColumn>& columns = Columns[static_cast<std::size_t>(CurrentTab)];
    std::vector<CQelColumn> shown, hidden;
    for (int position : order) {
        const int id = GetColumnId(position);
        if (id < 0)
            continue;
        CQelColumn column;
        column.Set(id, list.GetColumnWidth(position));
        shown.push_back(column);
    }
    for (int i = 1; i < ColumnSlots; ++i) {
        const CQelColumn& column = columns[static_cast<std::size_t>(i)];
        if (column.Id != -1 && GetColumnIndex(column.Id) < 0)
            hidden.push_back(column);
    }
    // With ids 12 and 7 shown and 30 hidden, slots 1, 2 and 3 take 12, 7 and 30, and the remaining
    // slots are reset.
    std::size_t slot = 1;
    for (const auto* part : {&shown, &hidden})
        for (const CQelColumn& column : *part)
            if (slot < columns.size())
                columns[slot++] = column;
    for (; slot < columns.size(); ++slot)
        columns[slot].Reset();
}

void CSingleMonitorView::SaveSortState()
{
    // The sort is stored by column id, since a position can mean another column after the columns
    // are rebuilt. Zero stands for no sort.
    SortStates[static_cast<std::size_t>(CurrentTab)] =
        SortColumn >= 0 ? TmStoredSortNumber(GetColumnId(SortColumn), SortAscending) : 0;
}

void CSingleMonitorView::RestoreSortState()
{
    int id = 0;
    bool ascending = true;
    SortColumn = -1;
    // GetColumnIndex gives -1 when the stored column is not shown now, which leaves the tab
    // unsorted. The columns must therefore be built before this runs.
    if (TmDecodeSortNumber(SortStates[static_cast<std::size_t>(CurrentTab)], IsOrderTab(), id, ascending))
        SortColumn = GetColumnIndex(id);
    SortAscending = ascending;
}

void CSingleMonitorView::ApplySavedSort()
{
    RestoreSortState();
    // A tab without a sort column takes the mark off the header too.
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetSortCol(SortColumn);
        Header.SetSortUp(SortAscending);
        Header.Invalidate(FALSE);
    }
    if (SortColumn >= 0) {
        SortRows(SortColumn, SortAscending);
        SaveSortState();
    }
    CListCtrl& list = List();
    // When no row is marked, the first one gets the mark, the selection and the focus, so that
    // commands working on the selection mark, such as ToggleSpread, have a row.
    if (list.GetItemCount() > 0 && list.GetSelectionMark() < 0) {
        list.SetSelectionMark(0);
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
}

void CSingleMonitorView::ApplyTheme()
{
    const TmTheme theme = TmThemeColours(Settings.SkinTheme);
    OddBack = theme.Odd;
    EvenBack = theme.Even;
    TextColour = theme.Text;
    GridColour = theme.Grid;
    BuyColour = theme.Buy;
    SellColour = theme.Sell;
    ShortColour = theme.Short;
    // On a second call GridPen still holds the earlier pen, which must be freed before CreatePen
    // attaches another.
    GridPen.DeleteObject();
    GridPen.CreatePen(PS_SOLID, 1, GridColour);
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = List();
        list.SetBkColor(EvenBack);
        list.SetTextBkColor(EvenBack);
        list.SetTextColor(TextColour);
        list.Invalidate(TRUE);
        list.UpdateWindow();
    }
}

// ------------------------------------------------------------ cell texts

TmCellContext CSingleMonitorView::CellContext() const
{
    // The context is built anew for each cell text, so a changed setting or right shows with the
    // next repaint.
    TmCellContext context;
    context.AbbrevSide = Settings.AbbrevSide;
    context.Global = m_global;
    if (m_global != nullptr) {
        context.Rights = m_global->StationCfg.Features;
        context.Flags = m_global->StationCfg.Features2;
        context.AvgPricePrec = m_global->Settings.AvgPricePrec;
        context.Decimals = m_global->Settings.Decimals;
    }
    return context;
}

CString CSingleMonitorView::GetOrderCellText(const CTmOrderRow* row, int position) const
{
    return OrderCellText(row, GetColumnId(position), CellContext());
}

CString CSingleMonitorView::GetTradeCellText(const CTmTradeRow* row, int position) const
{
    return TradeCellText(row, GetColumnId(position), CellContext());
}

void CSingleMonitorView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    LVITEM& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    // The buffer is ended first, so that the return for an item without a row leaves an empty
    // text.
    item.pszText[0] = 0;
    const DWORD_PTR data = List().GetItemData(item.iItem);
    if (data == 0)
        return;
    CString text;
    // The item data carries no type of its own; the tab decides between order row and trade row.
    // Items of one kind must therefore not stay listed when CurrentTab changes to the other.
    if (IsOrderTab())
        text = GetOrderCellText(reinterpret_cast<const CTmOrderRow*>(data), item.iSubItem);
    else if (IsTradeTab())
        text = GetTradeCellText(reinterpret_cast<const CTmTradeRow*>(data), item.iSubItem);
    // One place is kept for the terminator: with a buffer of 260 and a text of 300 characters, 259
    // are copied and the zero goes to index 259.
    const int length = std::min(text.GetLength(), item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, item.pszText);
    item.pszText[length] = 0;
}

void CSingleMonitorView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    EraseDone = false;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // This is the row pointer of the item, and the code below writes to it, so a row must lose its
    // item before it is erased from its store.
    const DWORD_PTR data = info->lParam;
    if (data == 0)
        return;
    if (IsOrderTab())
        reinterpret_cast<CTmOrderRow*>(data)->Shown = false;
    else if (IsTradeTab())
        reinterpret_cast<CTmTradeRow*>(data)->Shown = false;
}

void CSingleMonitorView::OnDeleteAllItems(NMHDR*, LRESULT* pResult)
{
    EraseDone = false;
    // With the items gone, a kept hover index would point at nothing or, after a refill, at
    // another row.
    HoverItem = -1;
    *pResult = TRUE;
}

void CSingleMonitorView::ClearShownFlags()
{
    for (auto* store : {&TodayOrders, &PriorOrders})
        for (auto& [key, row] : *store)
            row->Shown = false;
    for (auto* store : {&TodayTrades, &PriorTrades})
        for (auto& [key, row] : *store)
            row->Shown = false;
}

void CSingleMonitorView::OnUpdateRemoveAllFilters(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!Filter.IsEmpty());
}

LRESULT CSingleMonitorView::OnStretch(WPARAM, LPARAM)
{
    // The message is posted, so the header may have changed since; both conditions are tested when
    // it arrives.
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}
