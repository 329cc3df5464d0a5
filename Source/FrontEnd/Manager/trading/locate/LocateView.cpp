/*
 * Keeps a list of locate orders in step with the order cache and lets the user sort, filter, copy
 * and print it. Each row object is owned by m_rows under a text key, points to an order record it
 * does not own, and is attached to its list item as item data. LoadRows fills both from the cache,
 * OnLocateUpdate then applies single changes, and InsertRow asks the filter before a row gets an
 * item. Items hold no text: cells are formatted from the record when the control asks. An item
 * must be deleted before its row is freed, because the delete notification writes to the row.
 */
#include "FrontEnd/Manager/trading/locate/LocateView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/FrameWnd.h"

#include <algorithm>
#include <cstring>

QEL_USE_RESOURCES(Locate);

namespace {

constexpr int ManagerBuckets = 20011;

// One column's heading, default width and alignment. The literal also serves when the title
// resource loads as an empty string.
struct ColumnDef {
    UINT title;          // 0: the literal
    LPCTSTR literal;
    int width;
    bool right;
};

// The index here is the column number used by CompareRows, CellText and the stored order and
// widths, so moving an entry means changing all of them. Index 3, for example, is the requested
// quantity in both switches.
constexpr ColumnDef ColumnDefs[CLocateView::Columns] = {
    {2679, _T("Time"), 64, false},      {2722, _T("Status"), 76, false},   {2619, _T("Sym"), 56, false},
    {5073, _T("Rqst Qty"), 64, true},   {0, _T("Offer Qty"), 80, true},     {0, _T("Offer Price"), 60, true},
    {0, _T("Total Qty"), 80, true},     {0, _T("Avg Price"), 60, true},     {2729, _T("Acct"), 60, false},
    {2728, _T("Dest"), 60, false},      {4776, _T("User"), 60, false},      {0, _T(""), 70, false},
};

// Column 4 has title 0 and shows its literal "Offer Qty"; column 0 tries resource 2679 first and
// falls back to "Time" if that comes back empty.
CString ColumnTitle(int column)
{
    const ColumnDef& def = ColumnDefs[column];
    const CString loaded = def.title != 0 ? LoadResString(def.title) : CString();
    return loaded.IsEmpty() ? CString(def.literal) : loaded;
}

// Converts into a member of the calling row and returns a reference to it, so no temporary is left
// dangling. The text stays valid while the row lives and is rewritten by the next call of the same
// accessor.
const CString& Wide(CString& cache, const CStringA& text)
{
    cache = CString(text);
    return cache;
}

// Compares by character code, so case matters: "Z" sorts before "a".
int CompareTexts(const CStringA& a, const CStringA& b) { return std::strcmp(a.GetString(), b.GetString()); }

int CompareWide(const CString& a, const CString& b) { return std::wcscmp(a.GetString(), b.GetString()); }

// Never equal: the first sorts after the second when the second's is smaller.
template <class T> int CompareNumbers(T a, T b) { return b < a ? 1 : -1; }

// Lives on the stack of SortByColumn, which is enough because SortItems finishes sorting before it
// returns.
struct SortArgs {
    int column;
    bool ascending;
};

// The two item parameters are the row pointers that InsertRow stored as item data, not item
// indexes.
int CALLBACK CompareItems(LPARAM first, LPARAM second, LPARAM args)
{
    const auto& sort = *reinterpret_cast<const SortArgs*>(args);
    return CLocateView::CompareRows(reinterpret_cast<const CLocateRow*>(first),
                                    reinterpret_cast<const CLocateRow*>(second), sort.column, sort.ascending);
}

} // namespace

// -------------------------------------------------------------------- rows

DWORD CLocateRow::OrderFlags2() const { return Record != nullptr ? static_cast<DWORD>(Record->OrderFlags2) : 0; }

const CString& CLocateRow::TimeText() const
{
    // Without a record the cached text is emptied before it is returned, so a detached row does
    // not repeat its last value. The other text accessors that return a reference do the same.
    return Record != nullptr ? Wide(m_time, Record->OrderTime) : (m_time.Empty(), m_time);
}

CString CLocateRow::StatusText() const { return Record != nullptr ? GetOrderStatusText(*Record) : CString(); }

const CString& CLocateRow::Symbol() const
{
    return Record != nullptr ? Wide(m_symbol, Record->Sym) : (m_symbol.Empty(), m_symbol);
}

TCHAR CLocateRow::InstrumentLetter() const { return Record != nullptr ? static_cast<TCHAR>(Record->Instrument) : 0; }

const CString& CLocateRow::Underlying() const
{
    return Record != nullptr ? Wide(m_underlying, Record->Underlying) : (m_underlying.Empty(), m_underlying);
}

// A row without a record reports 0 here and in the four accessors below, so callers need no null
// test of their own.
double CLocateRow::RequestQty() const { return Record != nullptr ? Record->Qty : 0; }
double CLocateRow::OfferQty() const { return Record != nullptr ? Record->OfferQty : 0; }
double CLocateRow::OfferPrice() const { return Record != nullptr ? Record->OfferPrice : 0; }
double CLocateRow::TotalQty() const { return Record != nullptr ? Record->CumExecQty : 0; }
double CLocateRow::AvgPrice() const { return Record != nullptr ? Record->AvgExecPrice : 0; }

const CString& CLocateRow::Account() const
{
    return Record != nullptr ? Wide(m_account, Record->Acct) : (m_account.Empty(), m_account);
}

const CString& CLocateRow::Destination() const
{
    return Record != nullptr ? Wide(m_dest, Record->Dest) : (m_dest.Empty(), m_dest);
}

const CString& CLocateRow::User() const
{
    return Record != nullptr ? Wide(m_user, Record->User) : (m_user.Empty(), m_user);
}

// -------------------------------------------------------------------- view

IMPLEMENT_DYNCREATE(CLocateView, CFormView)

BEGIN_MESSAGE_MAP(CLocateView, CFormView)
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_CONTROL(BN_CLICKED, locate::IdSend, &CLocateView::OnSend)
    ON_NOTIFY(LVN_GETDISPINFO, locate::IdList, &CLocateView::OnGetDispInfo)
    ON_NOTIFY(LVN_DELETEITEM, locate::IdList, &CLocateView::OnDeleteItem)
    ON_NOTIFY(LVN_COLUMNCLICK, locate::IdList, &CLocateView::OnColumnClick)
    ON_NOTIFY(NM_DBLCLK, locate::IdList, &CLocateView::OnListDblClk)
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY(NM_RCLICK, locate::IdList, &CLocateView::OnListRClick)
    ON_NOTIFY(NM_CUSTOMDRAW, locate::IdList, &CLocateView::OnListCustomDraw)
    ON_NOTIFY(LVN_BEGINDRAG, locate::IdList, &CLocateView::OnListBeginDrag)
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(WM_RELAYOUT, &CLocateView::OnRelayout)
    ON_COMMAND(locate::AddReplaceFilterCommand, &CLocateView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(locate::AddReplaceFilterCommand, &CLocateView::OnUpdateAddReplaceFilter)
    ON_NOTIFY(UDN_DELTAPOS, locate::IdSpin, &CLocateView::OnSpinDelta)
    ON_COMMAND(locate::HistoryCommand, &CLocateView::OnHistory)
    ON_UPDATE_COMMAND_UI(locate::HistoryCommand, &CLocateView::OnUpdateHistory)
    ON_COMMAND(locate::CloseSelectedCommand, &CLocateView::OnCloseSelected)
    ON_UPDATE_COMMAND_UI(locate::CloseSelectedCommand, &CLocateView::OnUpdateCloseSelected)
    ON_COMMAND(locate::FocusWindowCommand, &CLocateView::OnFocusWindow)
    ON_COMMAND(ID_FILE_PRINT, &CLocateView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CLocateView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CLocateView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CLocateView::OnUpdatePrint)
    ON_COMMAND(ID_EDIT_COPY, &CLocateView::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CLocateView::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CLocateView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CLocateView::OnUpdateSelectAll)
    ON_COMMAND_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CLocateView::OnFilterCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FILTER_REMOVE_ALL, ID_FILTER_REMOVE, &CLocateView::OnUpdateFilterCommand)
END_MESSAGE_MAP()

CLocateView::CLocateView() : CFormView(locate::FormId)
{
    // -1 marks a position or width as not set; BuildColumns then uses the column's own index or
    // its default width.
    m_order.fill(-1);
    m_widths.fill(-1);
    // Makes room up front so that loading many orders does not rehash again and again. Growth
    // would not hurt the list in any case: the map holds unique_ptr values, so the row addresses
    // kept as item data do not change.
    m_rows.reserve(ManagerBuckets);
}

// Clears the frame's back pointer, which would otherwise refer to a destroyed view.
CLocateView::~CLocateView()
{
    if (m_frame != nullptr)
        m_frame->View = nullptr;
}

// Works in both directions: UpdateData(FALSE) puts the values of Bar into the controls,
// UpdateData(TRUE) in SaveSettings reads them back. The control bindings come first because the
// value exchange below needs them.
void CLocateView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, locate::IdQty, QtyEdit);
    DDX_Control(pDX, locate::IdSpin, Spin);
    DDX_Control(pDX, locate::IdSymbol, SymbolBox);
    DDX_Control(pDX, locate::IdAccount, AccountBox);
    DDX_Control(pDX, locate::IdDest, DestBox);
    DDX_Control(pDX, locate::IdSend, SendButton);
    DDX_Control(pDX, locate::IdList, m_list);
    DDX_Text(pDX, locate::IdQty, Bar.Quantity);
    // Exact: a stored "IB" or an empty account must not pick the first item
    // that begins with it.
    DDX_CBStringExact(pDX, locate::IdSymbol, Bar.Symbol);
    DDX_CBStringExact(pDX, locate::IdAccount, Bar.Account);
    DDX_CBStringExact(pDX, locate::IdDest, Bar.Destination);
}

void CLocateView::OnInitialUpdate()
{
    // Set before LoadSettings, which stores the link group, tab stop and topmost flags in the
    // frame and skips them when this pointer is null.
    m_frame = dynamic_cast<CLocateFrame*>(GetParentFrame());
    if (m_frame != nullptr)
        m_frame->View = this;
    Filter.SetView(this);
    CFormView::OnInitialUpdate();
    if (m_frame != nullptr && !m_frame->ShowStatus && m_frame->StatusBar.GetSafeHwnd() != nullptr) {
        m_frame->StatusBar.ShowWindow(SW_HIDE);
        m_frame->RecalcLayout();
    }
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The boxes are filled before the stored values reach them: filling
    // empties a box's text.
    InitRequestBar();
    LoadSettings();
    UpdateData(FALSE);
    if (m_font != nullptr && m_font->GetSafeHandle() != nullptr)
        m_list.SetFont(m_font.get());
    // Comes after LoadSettings, since the columns are created from the loaded widths and order.
    BuildColumns();
    m_list.SetBkColor(RGB(24, 24, 24));
    m_list.SetTextBkColor(RGB(24, 24, 24));
    m_list.Invalidate();
    LayoutControls();
}

void CLocateView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    LayoutControls();
}

void CLocateView::LayoutControls()
{
    m_backgroundErased = false;
    ShowScrollBar(SB_BOTH, FALSE);
    // A size message can arrive while the window is still being created, before the list control
    // is attached.
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // The list keeps its left edge, starts 2 pixels below the quantity box
    // and ends 2 pixels short of the right and bottom edges.
    CRect client, list, qty;
    GetClientRect(&client);
    m_list.GetWindowRect(&list);
    ScreenToClient(&list);
    int top = list.top;
    if (QtyEdit.GetSafeHwnd() != nullptr) {
        QtyEdit.GetWindowRect(&qty);
        ScreenToClient(&qty);
        top = qty.bottom + 2;
    }
    // With the quantity box ending at 30 the list starts at 32, and a client height of 100 gives
    // it 100 - 2 - 32 = 66 pixels. At a client height of 20 the result would be -14, so it is
    // raised to 0.
    m_list.MoveWindow(list.left, top, std::max(0, client.right - 2 - list.left), std::max(0, client.bottom - 2 - top));
}

void CLocateView::OnDestroy()
{
    CancelPendingCloses();
    // Empties the list while m_rows still owns the rows, because each removed item makes
    // OnDeleteItem write to its row.
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.DeleteAllItems();
    CFormView::OnDestroy();
}

// Gives the key of an order in m_rows: the record id in decimal when it is positive, otherwise the
// temporary id. Record id 812 gives "812"; record id 0 with temporary id "T5" gives "T5". Both
// kinds share the one map, so OnLocateUpdate has to rename a row when its record id becomes known.
CString CLocateView::KeyOf(int recordId, const CStringA& tempId)
{
    CString key;
    if (recordId > 0)
        key.Format(_T("%d"), recordId);
    else
        key = CString(tempId);
    return key;
}

// The pointer is borrowed from m_rows and ends with the entry, for instance when OnLocateUpdate
// handles a 'D' action or LoadRows starts over.
CLocateRow* CLocateView::FindRow(const CString& key) const
{
    const auto found = m_rows.find(std::wstring(key.GetString()));
    return found != m_rows.end() ? found->second.get() : nullptr;
}

// Returns null for an index outside the list, so FindItem and the drawing code may pass an index
// that is out of date.
CLocateRow* CLocateView::RowAt(int item) const
{
    if (m_list.GetSafeHwnd() == nullptr || item < 0 || item >= m_list.GetItemCount())
        return nullptr;
    return reinterpret_cast<CLocateRow*>(m_list.GetItemData(item));
}

void CLocateView::BuildColumns()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    // Deletes the first column until the call fails, which happens when no column is left.
    while (m_list.DeleteColumn(0)) {
    }
    for (int column = 0; column < FillerColumn; ++column) {
        const CString title = ColumnTitle(column);
        m_list.InsertColumn(column, title, ColumnDefs[column].right ? LVCFMT_RIGHT : LVCFMT_LEFT,
                            m_widths[column] >= 0 ? m_widths[column]
                                                  : DefaultColumnWidth(m_list, title, ColumnDefs[column].width));
    }
    // The order is set while just the 11 listed columns exist, so the array matches the header's
    // item count. The filler is inserted afterwards and so starts out rightmost. A position that
    // is -1 or out of range falls back to its own index; with nothing stored the order is 0 to 10.
    int order[FillerColumn];
    for (int i = 0; i < FillerColumn; ++i)
        order[i] = m_order[i] >= 0 && m_order[i] < FillerColumn ? m_order[i] : i;
    m_list.SetColumnOrderArray(FillerColumn, order);
    m_list.InsertColumn(FillerColumn, ColumnTitle(FillerColumn), LVCFMT_LEFT, ColumnDefs[FillerColumn].width);
    // From here on SaveSettings may store the column order and widths.
    m_columnsReady = true;
    m_list.Header().SetIsListCtrl(true);
    m_list.Header().SetSortCol(m_sortColumn);
    Filter.ShowHeaderMarks();
}

// Rebuilds the rows from the cache from scratch. If the order list is not complete yet, it leaves
// the list empty and does not set the frame's RowsLoaded.
void CLocateView::LoadRows()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    // The items go first: their delete notifications write to the rows that the next line frees.
    m_list.DeleteAllItems();
    m_rows.clear();
    if (!global->Cache.IsOrderListDone('B'))
        return;
    auto* orders = global->Cache.GetOrderMap('B');
    m_list.SetRedraw(FALSE);
    if (orders != nullptr)
        for (POSITION pos = orders->GetStartPosition(); pos != nullptr;) {
            CString mapKey;
            COrderUpdateItem* record = nullptr;
            orders->GetNextAssoc(pos, mapKey, record);
            // Orders of an account the cache does not know get no row; OnLocateUpdate applies the
            // same test before it creates one.
            if (record == nullptr || global->Cache.FindAccount(CString(record->Acct)) == nullptr)
                continue;
            const std::wstring key(KeyOf(record->RecordId, record->TempId).GetString());
            // When two records give the same key, the one met first keeps the row.
            if (m_rows.count(key) != 0)
                continue;
            auto row = std::make_unique<CLocateRow>();
            row->Record = record;
            CLocateRow* added = row.get();
            m_rows.emplace(key, std::move(row));
            // Appending avoids shifting the items already present; ReSort below puts them in order
            // if a sort column is set.
            InsertRow(added, true);
        }
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
    ReSort();
    UpdateStatusCounts();
    if (m_frame != nullptr)
        m_frame->RowsLoaded = true;
}

// Applies one order message in two steps: first it settles the key, then it updates, removes or
// creates the row found under that key. A changed row keeps its place in the list until the next
// sort, even if the sorted value changed.
void CLocateView::OnLocateUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record)
{
    CGlobal* global = CGlobal::Instance();
    const CString key = KeyOf(msg.RecordId, msg.TempId);
    const std::wstring wideKey(key.GetString());
    // A row first known under its temporary id moves to its record id. When
    // the order already has a row under its record id, that row stays and
    // the temporary one goes with its list item.
    if (!msg.TempId.IsEmpty()) {
        // With temporary id "T5" and record id 812 the row stored under "T5" is moved to "812".
        // While the record id is still 0, both keys are "T5" and nothing moves.
        const std::wstring temp(CString(msg.TempId).GetString());
        if (temp != wideKey)
            if (auto found = m_rows.find(temp); found != m_rows.end()) {
                // Takes ownership out of the map before the entry is erased. The row object stays
                // at the same address, so its list item remains valid after the move, and a
                // surplus row lives until RefreshRow has deleted its item.
                std::unique_ptr<CLocateRow> row = std::move(found->second);
                m_rows.erase(found);
                if (m_rows.find(wideKey) == m_rows.end())
                    m_rows.emplace(wideKey, std::move(row));
                else
                    RefreshRow(row.get(), true);
            }
    }
    if (auto found = m_rows.find(wideKey); found != m_rows.end()) {
        CLocateRow* row = found->second.get();
        // A message without a record keeps the row's present pointer.
        if (record != nullptr)
            row->Record = record;
        if (msg.Action == 'D') {
            // The item is deleted before the row is erased, since the search and the delete
            // notification both use the row.
            RefreshRow(row, true);
            m_rows.erase(found);
        } else {
            RefreshRow(row, false);
            RecheckRow(row);
        }
        UpdateStatusCounts();
        return;
    }
    // A removal for an order without a row needs no work, and a new row needs both a record and a
    // known account.
    if (msg.Action == 'D' || record == nullptr || global == nullptr
        || global->Cache.FindAccount(CString(record->Acct)) == nullptr)
        return;
    auto row = std::make_unique<CLocateRow>();
    row->Record = record;
    CLocateRow* added = row.get();
    m_rows.emplace(wideKey, std::move(row));
    // A new order goes to the top of the list, whatever the current sort column.
    InsertRow(added, false);
    UpdateStatusCounts();
}

// Cuts the rows loose from their records but keeps the rows, keys and items. The cells then read
// as blank and comparisons return 0 until OnLocateUpdate supplies a record again or LoadRows
// rebuilds the list.
void CLocateView::DetachRows()
{
    for (auto& [key, row] : m_rows)
        row->Record = nullptr;
    if (m_list.GetSafeHwnd() != nullptr)
        m_list.Invalidate();
}

// Gives a row its list item if the filter accepts it. A rejected row stays in m_rows without an
// item, so RebuildList can bring it in when the conditions change.
void CLocateView::InsertRow(CLocateRow* row, bool append)
{
    if (row == nullptr || m_list.GetSafeHwnd() == nullptr || !Filter.MatchRow(*row))
        return;
    const int at = append ? m_list.GetItemCount() : 0;
    if (!append)
        m_backgroundErased = false;
    // The callback text makes the control ask OnGetDispInfo for each cell, so a changed record
    // needs a repaint and no text update. The stored index is a hint only: inserting at 0 moves
    // the items below it down by one.
    row->ItemHint.Item = m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, at, LPSTR_TEXTCALLBACK, 0, 0, 0,
                                           reinterpret_cast<LPARAM>(row));
}

// Tries the remembered index first and checks that the item there really belongs to the row. If a
// row remembered at 3 was pushed to 4 by an insertion at the top, the scan finds it at 4 and
// stores that. Without everyItem, -1 can also mean that the row is outside the visible part.
int CLocateView::FindItem(const CLocateRow* row, bool everyItem) const
{
    const int count = m_list.GetItemCount();
    if (row->ItemHint.Item >= 0 && row->ItemHint.Item < count && RowAt(row->ItemHint.Item) == row)
        return row->ItemHint.Item;
    int first = 0, last = count;
    if (!everyItem) {
        first = m_list.GetTopIndex();
        // One item more than a full page covers a partly visible last row: top index 100 with 20
        // per page scans 100 to 120.
        last = std::min(count, first + m_list.GetCountPerPage() + 1);
    }
    for (int item = first; item < last; ++item)
        if (RowAt(item) == row)
            return row->ItemHint.Item = item;
    return -1;
}

void CLocateView::RefreshRow(CLocateRow* row, bool remove)
{
    if (row == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    // Deleting must find the item wherever it is. For a repaint the visible rows are enough, as a
    // row scrolled into view later is formatted from its record then.
    const int item = FindItem(row, remove);
    if (item < 0)
        return;
    if (remove) {
        m_backgroundErased = false;
        m_list.DeleteItem(item);
        m_list.Invalidate();
    } else {
        CRect rect;
        if (m_list.GetItemRect(item, &rect, LVIR_BOUNDS))
            m_list.InvalidateRect(&rect, FALSE);
    }
}

void CLocateView::RecheckRow(CLocateRow* row)
{
    // Rows whose flags contain 0x10 are not checked against the filter again and keep their
    // present state in the list.
    if (row == nullptr || (row->OrderFlags2() & 0x10) != 0)
        return;
    if (!row->Shown) {
        InsertRow(row, false);
        return;
    }
    if (Filter.MatchRow(*row))
        return;
    const int item = FindItem(row, true);
    if (item >= 0) {
        m_backgroundErased = false;
        m_list.DeleteItem(item);
        m_list.Invalidate();
    }
}

// Reverses the direction on each call, also when the column changes. ReSort relies on this and
// flips the flag beforehand to keep the direction.
void CLocateView::SortByColumn(int column)
{
    m_sortColumn = column;
    m_sortFlag = !m_sortFlag;
    m_list.Header().SetSortCol(column);
    m_list.Header().SetSortUp(m_sortFlag);
    CWaitCursor wait;
    SortArgs args{column, m_sortFlag};
    m_list.SortItems(&CompareItems, reinterpret_cast<DWORD_PTR>(&args));
    // Sorting moves the items, so the remembered indexes are written anew; otherwise FindItem
    // would have to scan for most rows.
    for (int item = 0; item < m_list.GetItemCount(); ++item)
        if (CLocateRow* row = RowAt(item))
            row->ItemHint.Item = item;
    m_backgroundErased = false;
    m_list.Invalidate();
}

void CLocateView::ReSort()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    if (m_sortColumn >= 0) {
        // Cancels the flip inside SortByColumn: true becomes false here and true again there, so
        // the direction is kept.
        m_sortFlag = !m_sortFlag;
        SortByColumn(m_sortColumn);
    }
    // If no item carries the selection mark yet, the first one is marked and selected.
    if (m_list.GetItemCount() > 0 && m_list.GetSelectionMark() < 0) {
        m_list.SetSelectionMark(0);
        m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    }
}

// Compares the raw record values rather than the formatted cells, except for the status, which
// sorts by its displayed text. A missing row or record and the filler column give 0. The sign is
// reversed at the end for descending order.
int CLocateView::CompareRows(const CLocateRow* a, const CLocateRow* b, int column, bool ascending)
{
    if (a == nullptr || b == nullptr || a->Record == nullptr || b->Record == nullptr)
        return 0;
    const COrderUpdateItem& x = *a->Record;
    const COrderUpdateItem& y = *b->Record;
    int result = 0;
    switch (column) {
    case 0:
        result = CompareTexts(x.OrderTime, y.OrderTime);
        // Orders with the same time are sorted by record id: 5 comes before 9 when ascending and
        // after it when descending.
        if (result == 0)
            result = CompareNumbers(x.RecordId, y.RecordId);
        break;
    case 1: result = CompareWide(a->StatusText(), b->StatusText()); break;
    case 2: result = CompareTexts(x.Sym, y.Sym); break;
    case 3: result = CompareNumbers(x.Qty, y.Qty); break;
    case 4: result = CompareNumbers(x.OfferQty, y.OfferQty); break;
    case 5: result = CompareNumbers(x.OfferPrice, y.OfferPrice); break;
    case 6: result = CompareNumbers(x.CumExecQty, y.CumExecQty); break;
    case 7: result = CompareNumbers(x.AvgExecPrice, y.AvgExecPrice); break;
    case 8: result = CompareTexts(x.Acct, y.Acct); break;
    case 9: result = CompareTexts(x.Dest, y.Dest); break;
    case 10: result = CompareTexts(x.User, y.User); break;
    default: return 0;
    }
    return ascending ? result : -result;
}

// Counts the items in the list, not the entries of m_rows, so the figures follow the filter. Two
// shown orders with executed quantities of 300 and 200 give 2 and 500. An item without a record
// counts as an order but adds no quantity.
void CLocateView::UpdateStatusCounts()
{
    if (m_frame == nullptr || m_frame->StatusBar.GetSafeHwnd() == nullptr || m_list.GetSafeHwnd() == nullptr)
        return;
    const int count = m_list.GetItemCount();
    long long accepted = 0;
    for (int item = 0; item < count; ++item)
        if (const CLocateRow* row = RowAt(item); row != nullptr && row->Record != nullptr)
            accepted += row->Record->CumExecQty;
    CString orders, shares;
    orders.Format(LoadResString(locate::IdsOrders).GetString(), FormatQty(count, true, false).GetString());
    shares.Format(LoadResString(locate::IdsAccepted).GetString(),
                  FormatQty(static_cast<int>(accepted), true, false).GetString());
    m_frame->StatusBar.SetPaneText(1, orders);
    m_frame->StatusBar.SetPaneText(2, shares);
    m_frame->Invalidate(FALSE);
}

// Applies the current filter conditions to the rows already held, without reading the cache.
// Deleting the items leaves the rows in m_rows, and ReSort follows because the map yields them in
// no useful order.
void CLocateView::RebuildList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    Filter.RemoveHeaderMarks();
    Filter.ShowHeaderMarks();
    m_list.DeleteAllItems();
    m_list.SetRedraw(FALSE);
    for (auto& [key, row] : m_rows)
        InsertRow(row.get(), true);
    m_list.SetRedraw(TRUE);
    ReSort();
    UpdateStatusCounts();
}

CPoint CLocateView::ChildToViewPoint(CPoint point) const
{
    CHeaderCtrl* header = const_cast<CFixedListCtrl&>(m_list).GetHeaderCtrl();
    if (header == nullptr)
        return point;
    CRect headerRect, listRect, viewRect;
    header->GetWindowRect(&headerRect);
    m_list.GetWindowRect(&listRect);
    GetWindowRect(&viewRect);
    point.x += headerRect.left - listRect.left;
    point.y += headerRect.top - viewRect.top;
    return point;
}

// Produces the text of a cell for display, copying and printing, so all three agree. The column
// number is that of ColumnDefs; the filler and a row without a record give an empty text.
CString CLocateView::CellText(const CLocateRow& row, int column)
{
    if (row.Record == nullptr)
        return CString();
    const COrderUpdateItem& order = *row.Record;
    CString text;
    switch (column) {
    case 0: return ToTimeDisplayGui(CString(order.OrderTime));
    case 1: return GetOrderStatusText(order);
    case 2: return CString(order.Sym);
    case 3: text.Format(_T("%d"), order.Qty); return text;
    case 4: text.Format(_T("%d"), order.OfferQty); return text;
    case 5: {
        const CGlobal* global = CGlobal::Instance();
        return global != nullptr ? global->FormatAmount(order.OfferPrice, 2, 6, true) : CString();
    }
    case 6: text.Format(_T("%d"), order.CumExecQty); return text;
    case 7: {
        const CGlobal* global = CGlobal::Instance();
        // The precision comes from the settings, or is 4 when the global object does not exist.
        return QuoteToString(order.AvgExecPrice, false, global != nullptr ? global->Settings.AvgPricePrec : 4, 0,
                             false, false);
    }
    case 8: return CString(order.Acct);
    case 9: return CString(order.Dest);
    case 10: return CString(order.User);
    default: return CString();
    }
}

void CLocateView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const CLocateRow* row = RowAt(info->item.iItem);
    const CString text = row != nullptr ? CellText(*row, info->item.iSubItem) : CString();
    // Leaves room for the terminating zero: a buffer of 260 characters takes at most 259 of text,
    // and longer text is cut. An unknown row writes an empty string, so the buffer is always
    // terminated.
    const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, info->item.pszText);
    info->item.pszText[length] = 0;
}

void CLocateView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The item data is the row pointer itself, so the row must still exist when its item is
    // deleted.
    if (auto* row = reinterpret_cast<CLocateRow*>(info->lParam))
        row->Shown = false;
    *pResult = 0;
}

void CLocateView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    // The notification carries the column's index, not its place on screen, so dragging columns
    // does not change what is sorted.
    if (info->iSubItem >= 0)
        SortByColumn(info->iSubItem);
    *pResult = 0;
}

void CLocateView::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    ShowHistory();
    *pResult = 0;
}

// A double-click on the form around the bar and the list: the selected
// row's history too.
void CLocateView::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CFormView::OnLButtonDblClk(nFlags, point);
    ShowHistory();
}

// ------------------------------------------------------------------ filter

CFilterHeader* CLocateView::GetFilterHeader()
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.Header().GetSafeHwnd() == nullptr)
        return nullptr;
    // Created on first use, because the header control does not exist when the view is
    // constructed. The view keeps ownership of the returned object.
    if (m_marks == nullptr)
        m_marks = std::make_unique<CQelHeaderFilterMarks>(m_list.Header());
    return m_marks.get();
}

int CLocateView::GetClickedColumnKey()
{
    // A negative x means there is no header click to go by. The point is kept in header client
    // coordinates and converted to screen coordinates for the lookup; a hit on the filler gives -1
    // like a miss.
    if (m_list.Header().GetSafeHwnd() == nullptr || m_headerClick.x < 0)
        return -1;
    CPoint screen = m_headerClick;
    m_list.Header().ClientToScreen(&screen);
    const int position = m_list.Header().GetItemFromPt(screen);
    return position >= 0 && position < FillerColumn ? position : -1;
}

CString CLocateView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CLocateView::SetWindowTitle(const CString& title)
{
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr)
        m_frame->SetWindowTitle(title);
}

bool CLocateView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    // The symbol column takes a text or a list of symbols, the others the
    // order list's condition dialog.
    CGlobal* global = CGlobal::Instance();
    return EditProgramCondition(this, global, request, working, ConditionEditor, [&](CDialog& shown) {
        return global != nullptr ? global->DoModalDialog(&shown, request.Exclusive) : shown.DoModal();
    });
}

// Only an exclusive dialog goes through the global object; without that object it runs as an
// ordinary modal dialog.
INT_PTR CLocateView::RunDialog(CDialog& dialog, bool exclusive)
{
    CGlobal* global = CGlobal::Instance();
    return exclusive && global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

void CLocateView::OnFilterCommand(UINT id) { Filter.RouteCommand(id); }

void CLocateView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID) {
    case ID_FILTER_ADD_EDIT: pCmdUI->Enable(GetClickedColumnKey() >= 0); break;
    case ID_FILTER_REMOVE: {
        const int key = GetClickedColumnKey();
        // Removing needs both a clicked column and a condition on it, so the command stays
        // disabled over a column without a filter.
        pCmdUI->Enable(key >= 0 && Filter.GetCondition(key) != nullptr);
        break;
    }
    case ID_FILTER_REMOVE_ALL: pCmdUI->Enable(!Filter.Conditions().empty()); break;
    default: pCmdUI->Enable(TRUE); break;
    }
}

// -------------------------------------------------------------------- copy

CString CLocateView::SelectionText() const
{
    // Builds one line per selected row, with tabs between cells and line breaks between rows but
    // none after the last. Cells follow the column numbers, not the order on screen. The empty
    // filler is included, so each line has 11 tabs and ends with one.
    CString text;
    bool first = true;
    for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_list.GetNextItem(item, LVNI_SELECTED)) {
        const CLocateRow* row = RowAt(item);
        if (row == nullptr)
            continue;
        if (!first)
            text += _T("\r\n");
        // Cleared only after the null check, so an item without a row leaves no blank line at the
        // start.
        first = false;
        for (int column = 0; column < Columns; ++column) {
            if (column > 0)
                text += _T('\t');
            text += CellText(*row, column);
        }
    }
    return text;
}

void CLocateView::OnCopy()
{
    const CString text = SelectionText();
    // With nothing selected the clipboard keeps its contents.
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

void CLocateView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSelectedCount() > 0); }

void CLocateView::OnSelectAll()
{
    SelectAllListRows(m_list);
    m_list.Invalidate();
}

void CLocateView::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetItemCount() > 0); }

// ---------------------------------------------------------------- printing

CPsPrintLayout CLocateView::PrintLayout()
{
    // Built anew for the start of printing and for each page, so it reflects the header as it is
    // at that moment.
    CPsPrintLayout layout;
    layout.List = &m_list;
    layout.Columns = m_list.GetHeaderCtrl() != nullptr ? m_list.GetHeaderCtrl()->GetItemCount() : 0;
    layout.PrintedPositions = std::max(layout.Columns - 1, 0); // the filler has no heading
    layout.RowPositions = layout.Columns;
    layout.IdOrder = true;
    layout.Window = LoadResString(locate::MenuId);
    layout.Rows = _T("orders");
    layout.SelectedReport = locate::IdsSelectedReport;
    layout.AllReport = locate::IdsAllReport;
    // Captures the view, so the layout must not outlive it. The position is passed on as a column
    // number, and an item index without a row prints as an empty cell.
    layout.CellText = [this](int item, int position) {
        const CLocateRow* row = RowAt(item);
        return row != nullptr ? CellText(*row, position) : CString();
    };
    // Everything prints left-aligned, including the quantity and price columns that are
    // right-aligned on screen.
    layout.Align = [](int) { return DT_LEFT; };
    return layout;
}

BOOL CLocateView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Must come first, since DoPreparePrinting uses pInfo to set up the print job. A FALSE result
    // from that call cancels printing.
    Printer.Prepare(pInfo, m_list);
    return DoPreparePrinting(pInfo);
}

void CLocateView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { Printer.Begin(pDC, pInfo, PrintLayout()); }

void CLocateView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { Printer.PrintPage(pDC, pInfo, PrintLayout()); }

void CLocateView::OnUpdatePrint(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetItemCount() > 0); }
