// The activity monitor's panes: their order lists (the newest orders on
// top, the unconfirmed ones below), their grids, the marking of rows, the
// context menus and the pane commands History, Copy and Select All.
#include "FrontEnd/Manager/trading/activity/AmView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/activity/AmFrame.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
// Bucket counts reserved for the record id map of each pane: the bottom one gets far fewer.
constexpr int TopBuckets = 100007, BotBuckets = 1201;
// Compared with the high word of wParam in CAmView::OnCommand, where the grid reports mouse
// presses.
constexpr UINT LeftPress = 513, RightPress = 516;
constexpr UINT IdsActions = 5695, IdsEdit = 5697, IdsView = 5698, IdsSystem = 5699, IdsExit = 5700, IdsExitAll = 2617;
constexpr UINT IdsPauseItem = 5507, IdsHistory = 5632, IdsDismiss = 5631, IdsMaintClose = 5630, IdsCopy = 5629;
constexpr UINT IdsSelectAll = 5628, IdsMinimize = 5637, IdsMaximize = 5638, IdsClose = 5694;
constexpr UINT ExitCommand = 32905;

// The temporary id as a key for byTempId; entries are stored and looked up through this one
// conversion.
std::string TempKey(const CStringA& tempId) { return std::string(tempId.GetString()); }
} // namespace

// Each entry owns its item from construction to destruction. Reusing an entry overwrites the
// fields and leaves the pointer alone.
CAmData::CAmData() : item(new COrderUpdateItem) {}

CAmData::~CAmData() { delete item; }

// ------------------------------------------------------------------ cells

IMPLEMENT_DYNCREATE(CAmTopCell, CGridCell)

BOOL CAmTopCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL)
{
    // A cell stores no order: it reaches one through its row object at every draw. FillRows can
    // therefore show another order by changing row->data, without touching the grid's cells. A row
    // without an entry draws nothing.
    if (row == nullptr || row->data == nullptr || row->data->item == nullptr || frame == nullptr)
        return 0;
    const COrderUpdateItem& order = *row->data->item;
    // Kept because the status, side and marking colours below are set on the cell itself and must
    // not outlast this draw.
    const COLORREF keptText = GetTextClr(), keptBack = GetBackClr();
    LOGFONT logFont{};
    if (frame->font != nullptr && frame->font->GetSafeHandle() != nullptr)
        frame->font->GetLogFont(&logFont);
    else if (const LOGFONT* own = GetFont())
        logFont = *own;
    SetText(frame->ColumnText(type, order));
    if (type == 0)
        SetTextClr(GetOrderStatusColor(&order, frame->statusColorScheme));
    else if (type == 2)
        SetTextClr(frame->GetSideColor(&order));
    // Comes after the status and side colours, so a marked row is white on blue in all its
    // columns.
    if (row->data->selected) {
        SetTextClr(RGB(255, 255, 255));
        SetBackClr(RGB(0, 114, 198));
    }
    bool ownFont = false;
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr && global->IsStationTypeS()) {
        // On this station type an order is italic until its MsgConfirm is 'X'. The font is set for
        // this draw and taken off again below.
        logFont.lfItalic = order.MsgConfirm != 'X' ? TRUE : FALSE;
        CGridCell::SetFont(&logFont);
        ownFont = true;
    }
    const BOOL drawn = CGridCellBase::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, ownFont ? TRUE : FALSE);
    SetTextClr(keptText);
    SetBackClr(keptBack);
    CGridCell::SetFont(nullptr);
    return drawn;
}

// ------------------------------------------------------------ the panes

IMPLEMENT_DYNAMIC(CAmView, CFormView)

BEGIN_MESSAGE_MAP(CAmView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_COMMAND(activity::HistoryCommand, &CAmView::OnHistory)
    ON_UPDATE_COMMAND_UI(activity::HistoryCommand, &CAmView::OnUpdateHistory)
    ON_COMMAND(ID_EDIT_COPY, &CAmView::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CAmView::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CAmView::OnSelectAll)
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CAmView::OnColumnMoved)
    // Each pane holds one of the two grids.
    ON_NOTIFY(NM_RCLICK, activity::TopGridId, &CAmView::OnGridNotifyRightClick)
    ON_NOTIFY(NM_DBLCLK, activity::TopGridId, &CAmView::OnGridNotifyDoubleClick)
    ON_NOTIFY(HDN_ENDTRACKW, activity::TopGridId, &CAmView::OnGridNotifyEndTrack)
    ON_NOTIFY(NM_RCLICK, activity::BotGridId, &CAmView::OnGridNotifyRightClick)
    ON_NOTIFY(NM_DBLCLK, activity::BotGridId, &CAmView::OnGridNotifyDoubleClick)
    ON_NOTIFY(HDN_ENDTRACKW, activity::BotGridId, &CAmView::OnGridNotifyEndTrack)
END_MESSAGE_MAP()

CAmView::CAmView(UINT formId, bool top)
    : CFormView(formId), isTop(top), gridId(top ? activity::TopGridId : activity::BotGridId)
{
    byRecordId.reserve(top ? TopBuckets : BotBuckets);
}

CAmView::~CAmView() = default;

void CAmView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(gridId), grid);
}

void CAmView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    // Set before anything that needs the frame; InsertRow and RowObjectAt give up without it.
    frame = dynamic_cast<CAmFrame*>(GetParentFrame());
    SetupGrid();
    FitGrid();
}

void CAmView::SetupGrid()
{
    // The order lists work without a grid window, so the grid methods test for one first.
    if (grid.GetSafeHwnd() == nullptr)
        return;
    for (BOOL fixedRow : {FALSE, TRUE})
        for (BOOL fixedColumn : {FALSE, TRUE})
            if (CGridCellBase* cell = grid.GetDefaultCell(fixedRow, fixedColumn)) {
                cell->SetBackClr(CellBack);
                cell->SetTextClr(TextColour);
            }
    grid.SetGridBkColor(CellBack);
    grid.SetGridLineColor(LineColour);
    grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    grid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    grid.SetEditable(FALSE);
    // The grid's own selection is off because a row is marked by the selected flag of its entry,
    // which stays with the order when it moves to another row.
    grid.EnableSelection(FALSE);
    grid.SetFixedRowSelection(FALSE);
    // Sorting in the grid would break the tie between row objects and grid rows, which FillRows
    // matches by position.
    grid.SetHeaderSort(FALSE);
    grid.SetColumnDrag(TRUE);
}

void CAmView::FitGrid()
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    grid.MoveWindow(&client);
}

void CAmView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A new size asks for a full background fill again; after that one fill OnEraseBkgnd leaves
    // the work to the base class.
    backgroundErased = false;
    ShowScrollBar(SB_BOTH, FALSE);
    FitGrid();
}

BOOL CAmView::OnEraseBkgnd(CDC* pDC)
{
    if (backgroundErased)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&grid}, LineColour);
    backgroundErased = true;
    return TRUE;
}

// ------------------------------------------------------------- the lists

void CAmView::MapEntry(Entries::iterator entry)
{
    // An entry stands in one of the two maps, by record id once it has one and by temporary id
    // before. The maps hold list iterators, which stay valid when other entries are erased or the
    // entry itself is spliced.
    const COrderUpdateItem& item = *(*entry)->item;
    if (item.RecordId != 0)
        byRecordId[item.RecordId] = entry;
    else
        byTempId[TempKey(item.TempId)] = entry;
}

void CAmView::UnmapEntry(const CAmData& entry)
{
    // The key is read from the item, so this must run before the ids in it are overwritten. The
    // entry's address is compared too, so that a key now belonging to another entry is left in
    // place.
    const COrderUpdateItem& item = *entry.item;
    if (item.RecordId != 0) {
        const auto found = byRecordId.find(item.RecordId);
        if (found != byRecordId.end() && found->second->get() == &entry)
            byRecordId.erase(found);
    } else {
        const auto found = byTempId.find(TempKey(item.TempId));
        if (found != byTempId.end() && found->second->get() == &entry)
            byTempId.erase(found);
    }
}

CAmView::Entries::iterator CAmView::Find(int recordId, const CStringA& tempId)
{
    // A nonzero record id is looked up by that alone, with no second try by temporary id;
    // FindMoving adds that step.
    if (recordId != 0) {
        const auto found = byRecordId.find(recordId);
        return found != byRecordId.end() ? found->second : orders.end();
    }
    const auto found = byTempId.find(TempKey(tempId));
    return found != byTempId.end() ? found->second : orders.end();
}

CAmView::Entries::iterator CAmView::FindMoving(const COrderUpdateMsg& update)
{
    // Finds an order and, if needed, moves it from its temporary to its record id. An order first
    // seen with id 0 and "T1" is mapped under "T1"; an update with id 57 and "T1" misses on 57,
    // hits on "T1", and maps the same entry under 57. The order thus keeps its place and arrival
    // stamp and is not added twice.
    auto entry = Find(update.RecordId, update.TempId);
    if (entry != orders.end() || update.RecordId == 0 || update.TempId.IsEmpty())
        return entry;
    // The first updates of a new order come under its temporary id.
    const auto found = byTempId.find(TempKey(update.TempId));
    if (found == byTempId.end())
        return orders.end();
    // Copied out before the map element that holds it is erased.
    entry = found->second;
    byTempId.erase(found);
    byRecordId[update.RecordId] = entry;
    (*entry)->item->RecordId = update.RecordId;
    return entry;
}

CAmData* CAmView::FindRecord(int recordId) const
{
    // Id 0 finds nothing, because entries without a record id are never put into this map.
    const auto found = byRecordId.find(recordId);
    return found != byRecordId.end() ? found->second->get() : nullptr;
}

CAmData* CAmView::FindOrder(const COrderUpdateMsg& update) const
{
    // The lookup for readers: unlike FindMoving it changes neither the maps nor the item.
    if (update.RecordId != 0)
        return FindRecord(update.RecordId);
    const auto found = byTempId.find(TempKey(update.TempId));
    return found != byTempId.end() ? found->second->get() : nullptr;
}

void CAmView::CopyKeepingStamp(COrderUpdateItem& item, const COrderUpdateMsg& update) const
{
    // OrderTime holds the arrival stamp from which the bottom pane counts an order's age, and
    // TriggerPrice comes from general events. Both are put back after the copy; otherwise an
    // update could restart the age or lose the trigger price.
    const CStringA stamp = item.OrderTime;
    const double trigger = item.TriggerPrice;
    CopyOrderFields(&item, &update);
    item.OrderTime = stamp;
    item.TriggerPrice = trigger;
}

void CAmView::CopyStamped(COrderUpdateItem& item, const COrderUpdateMsg& update) const
{
    CopyOrderFields(&item, &update);
    // The item may have served another order before, so its trigger price is cleared. The stamp is
    // the time of arrival by the server clock and replaces whatever time the copy brought.
    item.TriggerPrice = 0;
    item.OrderTime = frame != nullptr ? CStringA(frame->ArrivalStamp()) : CStringA();
}

void CAmView::ApplyOrderIds(COrderUpdateItem& item, const COrderIdMsg& ids)
{
    item.ExchClOrdId = ids.ExchClOrdId;
    item.MsgConfirm = ids.MsgConfirm;
    item.SenderPid = ids.SenderPid;
}

void CAmView::OnGeneralEvent(const CGeneralEventMsg& event)
{
    // Both flags must be set, since the price is of no use without the order it belongs to, nor
    // the id without a price. Orders not in this pane are passed over.
    constexpr int both = CGeneralEventMsg::OrderRecordIdValid | CGeneralEventMsg::TriggerPriceValid;
    if ((event.ValidFields & both) != both)
        return;
    if (CAmData* entry = FindRecord(event.OrderRecordId)) {
        entry->item->TriggerPrice = event.TriggerPrice;
        contentChanged = true;
    }
}

bool CAmView::AnySelected() const
{
    return std::any_of(orders.begin(), orders.end(), [](const auto& entry) { return entry->selected; });
}

// --------------------------------------------------------- the top pane

IMPLEMENT_DYNCREATE(CAmTopView, CAmView)

BEGIN_MESSAGE_MAP(CAmTopView, CAmView)
END_MESSAGE_MAP()

CAmTopView::CAmTopView() : CAmView(activity::TopFormId, true) {}

CAmTopView::~CAmTopView()
{
    // Clears the frame's pointer only if it still names this pane, so a pane created since is not
    // disconnected.
    if (frame != nullptr && frame->top == this)
        frame->top = nullptr;
}

// Updates a known order in place, so it keeps its position; a new one goes to the front. The grid
// is not refilled here: contentChanged makes the next RefreshRows repaint.
void CAmTopView::OnOrderUpdate(const COrderUpdateMsg& update)
{
    contentChanged = true;
    auto entry = FindMoving(update);
    if (entry != orders.end() && update.Action == 'D') {
        CAmData* freed = entry->get();
        // Unmapping needs the item, and the row pointers must be cleared while the address is
        // known, so both come before the erase that frees the entry.
        UnmapEntry(*freed);
        // Rows point at the entry no longer.
        for (const auto& row : rows)
            if (row->data == freed)
                row->data = nullptr;
        orders.erase(entry);
        return;
    }
    if (entry != orders.end()) {
        CopyKeepingStamp(*(*entry)->item, update);
        return;
    }
    const int limit = frame != nullptr ? frame->TopLimit() : -1;
    // With a limit of 50, the first 50 orders get new entries and rows. The 51st takes over the
    // entry at the back, so neither the list nor the grid grows.
    if (limit < 0 || static_cast<int>(orders.size()) < limit) {
        orders.push_front(std::make_unique<CAmData>());
        AddRow();
    } else {
        // The oldest entry and its item serve the new order.
        orders.splice(orders.begin(), orders, std::prev(orders.end()));
        // The entry still carries the old order's mark and ids here. It has to be unmapped now,
        // because CopyStamped overwrites the ids its map key is read from.
        orders.front()->selected = false;
        UnmapEntry(*orders.front());
    }
    CopyStamped(*orders.front()->item, update);
    // Mapped after the copy, when the item holds the new order's ids.
    MapEntry(orders.begin());
}

void CAmTopView::OnOrderIdMsg(const COrderIdMsg& ids)
{
    // These messages are matched by record id alone, so an entry still under a temporary id is not
    // reached.
    if (CAmData* entry = FindRecord(ids.RecordId)) {
        ApplyOrderIds(*entry->item, ids);
        contentChanged = true;
    }
}

void CAmTopView::AddRow()
{
    // Row objects are allocated one by one because the grid cells keep plain pointers to them,
    // which must hold when the vector grows. FillRows binds the row to its entry.
    rows.push_back(std::make_unique<CAmTopRow>());
    InsertRow(rows.back().get());
}

void CAmTopView::TrimToLimit()
{
    const int limit = frame != nullptr ? frame->TopLimit() : -1;
    if (limit < 0)
        return;
    // The grid goes first: its cells point at row objects that the resize below may free. The
    // caller has to build the columns again afterwards, as OnSettings does with ApplyColumns.
    if (grid.GetSafeHwnd() != nullptr) {
        grid.SetRowCount(0);
        grid.SetColumnCount(0);
    }
    // Unbinds the rows before entries are freed, so none is left pointing at a removed order.
    for (auto& row : rows)
        row->data = nullptr;
    if (static_cast<int>(rows.size()) > limit)
        rows.resize(static_cast<std::size_t>(limit));
    while (static_cast<int>(orders.size()) > limit) {
        // The back holds the oldest orders, so going from 50 to 20 removes the 30 oldest.
        UnmapEntry(*orders.back());
        orders.pop_back();
    }
}

bool CAmTopView::FillRows()
{
    bool changed = false;
    // Row object i shows the i-th order of the list, newest first; rows beyond the end of the list
    // are set to null and draw blank.
    auto entry = orders.begin();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CAmTopRow* row = rows[i].get();
        CAmData* shown = entry != orders.end() ? entry->get() : nullptr;
        changed = changed || row->data != shown;
        row->data = shown;
        if (entry != orders.end())
            ++entry;
        // The call stands before the || so that it runs even when changed is already true; the
        // other way round, missing grid rows would not be added.
        changed = AppendMissingRow(i, row) || changed;
    }
    return changed;
}

void CAmTopView::RefreshRows()
{
    // Rows are matched to the list first, then the grid is repainted only if a row shows another
    // entry or a handler has set contentChanged.
    const bool changed = FillRows();
    if ((changed || contentChanged) && grid.GetSafeHwnd() != nullptr)
        grid.Invalidate();
    contentChanged = false;
}

std::vector<std::pair<int, int>> CAmTopView::GetColumns() const
{
    std::vector<std::pair<int, int>> columns;
    for (int position = 0; position < CAmFrame::ColumnTypes; ++position) {
        const int type = frame != nullptr ? frame->GetColumnType(position) : -1;
        // A position the grid does not have yet reports -1, which in a column list means keeping
        // the grid's own width.
        const int width = position < grid.GetColumnCount() ? grid.GetColumnWidth(position) : -1;
        columns.emplace_back(type, width);
    }
    return columns;
}

// ------------------------------------------------------ the bottom pane

IMPLEMENT_DYNCREATE(CAmBotView, CAmView)

BEGIN_MESSAGE_MAP(CAmBotView, CAmView)
END_MESSAGE_MAP()

CAmBotView::CAmBotView() : CAmView(activity::BotFormId, false) {}

CAmBotView::~CAmBotView()
{
    if (frame != nullptr && frame->bottom == this)
        frame->bottom = nullptr;
}

void CAmBotView::OnInitialUpdate()
{
    CAmView::OnInitialUpdate();
    // Loading builds the columns and sets the font, so it waits until the base call has found the
    // frame and set up this grid.
    if (frame != nullptr)
        frame->LoadSettings();
}

void CAmBotView::AddOrder(std::unique_ptr<CAmData> entry)
{
    const COrderUpdateItem& item = *entry->item;
    // An order already in the list is not entered twice; the entry handed over is kept in spare
    // for later use.
    if (Find(item.RecordId, item.TempId) != orders.end()) {
        spare.push_back(std::move(entry));
        return;
    }
    orders.push_front(std::move(entry));
    MapEntry(orders.begin());
}

void CAmBotView::RemoveOrder(int recordId, const CStringA& tempId)
{
    RemoveEntry(Find(recordId, tempId));
}

void CAmBotView::RemoveEntry(Entries::iterator entry)
{
    // Takes orders.end() as well, so callers can pass a lookup result untested.
    if (entry == orders.end())
        return;
    CAmData* freed = entry->get();
    UnmapEntry(*freed);
    for (const auto& row : rows)
        if (row->data == freed)
            row->data = nullptr;
    freed->selected = false;
    // The entry moves to spare and is not freed, so references to its item stay valid and a later
    // order can reuse it. The unmapping and the clearing of row pointers above have to come first.
    spare.splice(spare.end(), orders, entry);
}

void CAmBotView::OnOrderUpdate(const COrderUpdateMsg& update)
{
    contentChanged = true;
    // Looked up before the deletion test, so a deletion carrying a new record id still finds an
    // order listed under its temporary id.
    const auto entry = FindMoving(update);
    if (update.Action == 'D') {
        RemoveEntry(entry);
        return;
    }
    if (entry != orders.end()) {
        COrderUpdateItem& item = *(*entry)->item;
        CopyKeepingStamp(item, update);
        // Removal comes after the copy, so it goes by the updated fields. The references passed
        // stay valid because RemoveEntry only moves the entry.
        if (item.MsgConfirm == 'X')
            RemoveOrder(item.RecordId, item.TempId);
        return;
    }
    // An order first seen with 'X' needs no watching and is not listed.
    if (update.MsgConfirm == 'X')
        return;
    std::unique_ptr<CAmData> taken;
    // A spare entry is used before a new one is allocated. It is in neither map, and CopyStamped
    // replaces its order data and stamp before AddOrder maps it.
    if (!spare.empty()) {
        taken = std::move(spare.back());
        spare.pop_back();
    } else {
        taken = std::make_unique<CAmData>();
    }
    taken->selected = false;
    CopyStamped(*taken->item, update);
    AddOrder(std::move(taken));
}

void CAmBotView::OnOrderIdMsg(const COrderIdMsg& ids)
{
    CAmData* entry = FindRecord(ids.RecordId);
    if (entry == nullptr)
        return;
    ApplyOrderIds(*entry->item, ids);
    contentChanged = true;
    // The second way out of the pane: an id message can bring the 'X' without any order update.
    if (entry->item->MsgConfirm == 'X')
        RemoveOrder(ids.RecordId);
}

bool CAmBotView::IsUnconfirmed(const COrderUpdateItem* item) const
{
    // Decides whether a listed order is shown now. Excluded destinations and dismissed orders,
    // under either kind of id, are turned down before the age is looked at.
    if (item == nullptr || frame == nullptr)
        return false;
    const CString dest(item->Dest);
    for (POSITION pos = frame->excludedDests.GetHeadPosition(); pos != nullptr;)
        if (frame->excludedDests.GetNext(pos) == dest)
            return false;
    if (item->RecordId != 0 && frame->dismissed.count(item->RecordId) != 0)
        return false;
    if (!item->TempId.IsEmpty() && frame->dismissedTempIds.count(std::string(item->TempId.GetString())) != 0)
        return false;
    const __time64_t seen = DateTimeStringToTime(item->OrderTime.GetString());
    // The limit itself counts: with 5 seconds, an order stamped 10:00:00 is not shown at 10:00:04
    // but is at 10:00:05. Time alone can therefore bring an order into view, without any message.
    return frame->ServerNow() - seen >= frame->UnconfirmedSec;
}

bool CAmBotView::FillRows()
{
    bool changed = false;
    // k counts the orders shown. Orders that do not qualify stay in the list and are tested again
    // at the next refill.
    std::size_t k = 0;
    for (const auto& entry : orders) {
        if (!IsUnconfirmed(entry->item))
            continue;
        if (k == rows.size()) {
            rows.push_back(std::make_unique<CAmTopRow>());
            changed = true;
        }
        CAmTopRow* row = rows[k].get();
        changed = changed || row->data != entry.get();
        row->data = entry.get();
        changed = AppendMissingRow(k, row) || changed;
        ++k;
    }
    // Grid row 0 is the header, so k orders fill rows 1 to k. With k = 3 and six grid rows, rows 5
    // and 4 are deleted, from the bottom up so that the remaining indices hold.
    if (grid.GetSafeHwnd() != nullptr)
        for (int row = grid.GetRowCount() - 1; row >= static_cast<int>(k) + 1; --row) {
            grid.DeleteRow(row, false);
            changed = true;
        }
    changed = changed || rows.size() != k;
    // Done after the surplus grid rows are gone, because their cells point at the row objects
    // freed here.
    rows.resize(k);
    return changed;
}

void CAmBotView::RefreshRows()
{
    const bool changed = FillRows();
    if ((changed || contentChanged) && grid.GetSafeHwnd() != nullptr) {
        // The number of rows changes with the orders' age, so the scroll range is worked out again
        // before the repaint.
        grid.ResetScrollBars();
        grid.Invalidate();
    }
    contentChanged = false;
}

std::vector<CAmData*> CAmBotView::Shown() const
{
    std::vector<CAmData*> shown;
    // An element can be null: RemoveEntry clears a row's pointer, and the row stays until the next
    // refill.
    for (const auto& row : rows)
        shown.push_back(row->data);
    return shown;
}

// ------------------------------------------------------------- the grid

void CAmView::InsertRow(CAmTopRow* rowObject)
{
    // Appends one grid row and ties its cells to the row object. Without a grid or frame nothing
    // happens, and the row object waits for AppendMissingRow to try again.
    if (grid.GetSafeHwnd() == nullptr || frame == nullptr)
        return;
    const int row = grid.InsertRow(_T(""), -1, false, false);
    if (row < 0)
        return;
    for (int type = 0; type < CAmFrame::ColumnTypes; ++type) {
        // Columns can be moved by the user, so a type is placed through the frame's index and
        // never at its own number. Positions outside the grid are skipped.
        const int column = frame->GetColumnIndex(type);
        if (column < 0 || column >= grid.GetColumnCount())
            continue;
        // Read before the cell type is changed and written back after it, except in column type 0,
        // whose item data holds the row object for RowObjectAt.
        const LPARAM data = grid.GetItemData(row, column);
        grid.SetCellType(row, column, RUNTIME_CLASS(CAmTopCell));
        if (auto* cell = dynamic_cast<CAmTopCell*>(grid.GetCell(row, column))) {
            cell->type = type;
            cell->row = rowObject;
            cell->frame = frame;
        }
        grid.SetItemData(row, column, type == 0 ? reinterpret_cast<LPARAM>(rowObject) : data);
        if (!grid.GetVirtualMode() && (type == 3 || type == 5 || type == 9))
            grid.SetItemFormat(row, column, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    StripeRows(row);
}

bool CAmView::AppendMissingRow(std::size_t index, CAmTopRow* rowObject)
{
    // Row object 0 belongs to grid row 1. With only the header present the count is 1, and 0 >= 1
    // fails, so a row is added.
    if (grid.GetSafeHwnd() == nullptr || grid.GetRowCount() - 1 >= static_cast<int>(index) + 1)
        return false;
    InsertRow(rowObject);
    return true;
}

void CAmView::StripeRows(int firstRow)
{
    if (grid.GetSafeHwnd() == nullptr || grid.GetVirtualMode())
        return;
    // Starts at 1 at the earliest, which leaves the header alone. The colour goes by row number:
    // rows 1 and 3 get OddBack, row 2 CellBack.
    for (int row = std::max(firstRow, 1); row < grid.GetRowCount(); ++row)
        for (int column = 0; column < grid.GetColumnCount(); ++column)
            if (CGridCellBase* cell = grid.GetCell(row, column))
                cell->SetBackClr(row % 2 == 1 ? OddBack : CellBack);
}

CAmTopRow* CAmView::RowObjectAt(int row) const
{
    // Turns a grid row back into its row object, or null for the header and rows outside the grid.
    // The pointer belongs to the pane's rows.
    if (row < 1 || frame == nullptr || grid.GetSafeHwnd() == nullptr || row >= grid.GetRowCount())
        return nullptr;
    // The column of type 0 carries the pointer as item data, wherever the user has moved it. If
    // the grid lacks that column, the first order cell found in the row supplies it.
    const int column = frame->GetColumnIndex(0);
    if (column >= 0 && column < grid.GetColumnCount())
        return reinterpret_cast<CAmTopRow*>(grid.GetItemData(row, column));
    for (int c = 0; c < grid.GetColumnCount(); ++c)
        if (auto* cell = dynamic_cast<CAmTopCell*>(grid.GetCell(row, c)))
            return cell->row;
    return nullptr;
}

CAmData* CAmView::RowEntryAt(int row) const
{
    CAmTopRow* rowObject = RowObjectAt(row);
    return rowObject != nullptr ? rowObject->data : nullptr;
}

void CAmView::SelectAtCursor()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    grid.ScreenToClient(&cursor);
    const CCellID cell = grid.GetCellFromPt(cursor, TRUE);
    // A point on the header or outside the rows leaves the marks as they are.
    if (cell.row < 1)
        return;
    // Clears the marks over the whole list and not just the visible rows, so one order at most is
    // marked afterwards.
    for (auto& entry : orders)
        entry->selected = false;
    if (CAmData* entry = RowEntryAt(cell.row))
        entry->selected = true;
    contentChanged = true;
    grid.Invalidate();
}

BOOL CAmView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    // The grid sends its presses as commands with the mouse code in the high word. A left press
    // marks the row under the cursor alone. A right press does so only on an unmarked row, so a
    // group of marked rows survives for the context menu.
    if (LOWORD(wParam) == gridId && (code == LeftPress || code == RightPress)) {
        CPoint cursor;
        GetCursorPos(&cursor);
        grid.ScreenToClient(&cursor);
        const CCellID cell = grid.GetCellFromPt(cursor, TRUE);
        CAmData* entry = cell.row >= 1 ? RowEntryAt(cell.row) : nullptr;
        if (code == LeftPress) {
            // Remembered for OnGridDoubleClick, which opens the order that was pressed even if a
            // refill has since put another one in that row.
            if (entry != nullptr)
                clickedRecordId = entry->item->RecordId;
            SelectAtCursor();
        } else if (entry != nullptr && !entry->selected) {
            SelectAtCursor();
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CAmView::OnGridNotifyRightClick(NMHDR*, LRESULT* pResult)
{
    ShowContextMenu();
    *pResult = 0;
}

void CAmView::OnGridNotifyDoubleClick(NMHDR*, LRESULT* pResult)
{
    OnGridDoubleClick();
    *pResult = 0;
}

void CAmView::OnGridNotifyEndTrack(NMHDR*, LRESULT* pResult)
{
    OnGridEndTrack();
    *pResult = 0;
}

void CAmView::OnGridDoubleClick()
{
    CPoint cursor;
    GetCursorPos(&cursor);
    grid.ScreenToClient(&cursor);
    const CCellID cell = grid.GetCellFromPt(cursor, TRUE);
    // The cursor only has to be on an order row; the order itself comes from the remembered id. If
    // it has left the pane by now, or had no record id, nothing opens.
    CAmData* entry = cell.row >= 1 ? FindRecord(clickedRecordId) : nullptr;
    if (entry != nullptr)
        if (CGlobal* global = CGlobal::Instance())
            global->OpenOrderHistory(clickedRecordId, 0, static_cast<short>(entry->item->Instrument));
}

void CAmView::OnGridEndTrack()
{
    if (frame != nullptr)
        frame->SyncColumnWidths();
}

LRESULT CAmView::OnColumnMoved(WPARAM, LPARAM lParam)
{
    // The low word is the position moved from, the high word the one moved to. The frame does the
    // move, since the column order is shared by both panes.
    if (frame != nullptr)
        frame->MoveColumn(static_cast<int>(LOWORD(lParam)), static_cast<int>(HIWORD(lParam)));
    return 0;
}

void CAmView::ShowContextMenu()
{
    CPoint screen;
    GetCursorPos(&screen);
    CPoint client = screen;
    grid.ScreenToClient(&client);
    const CCellID cell = grid.GetCellFromPt(client, TRUE);
    // With the frame as owner, the chosen command runs through the frame's routing and its update
    // handlers; the pane stands in when there is no frame.
    CWnd* owner = frame != nullptr ? static_cast<CWnd*>(frame) : static_cast<CWnd*>(this);
    CMenu menu;
    menu.CreatePopupMenu();
    // Declared outside the branch because their popups hang in menu and have to exist until
    // TrackPopupMenu returns.
    CMenu source, system;
    // The header gets the window's own menu, made of the first three popups of the menu resource
    // and the system commands. Order rows and the empty area below them get the order commands.
    if (cell.row == 0) {
        if (!source.LoadMenu(activity::MenuId))
            return;
        const UINT captions[] = {IdsActions, IdsEdit, IdsView};
        for (int position = 0; position < 3; ++position)
            if (CMenu* popup = source.GetSubMenu(position))
                menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()),
                                LoadResString(captions[position]));
        BuildSystemMenu(system, IdsMinimize, IdsMaximize, IdsClose);
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(IdsSystem));
        menu.AppendMenu(MF_STRING, ExitCommand, LoadResString(IdsExit));
        menu.AppendMenu(MF_STRING, ID_APP_EXIT, LoadResString(IdsExitAll));
    } else {
        menu.AppendMenu(MF_STRING, activity::PauseCommand, LoadResString(IdsPauseItem));
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, activity::HistoryCommand, LoadResString(IdsHistory));
        // Dismiss and the maintenance close work on unconfirmed orders, so the top pane does not
        // offer them.
        if (!isTop) {
            menu.AppendMenu(MF_STRING, activity::DismissCommand, LoadResString(IdsDismiss));
            menu.AppendMenu(MF_STRING, activity::MaintCloseCommand, LoadResString(IdsMaintClose));
        }
        menu.AppendMenu(MF_SEPARATOR);
        menu.AppendMenu(MF_STRING, ID_EDIT_COPY, LoadResString(IdsCopy));
        menu.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, LoadResString(IdsSelectAll));
    }
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, owner);
}

// --------------------------------------------------------- pane commands

void CAmView::OnHistory()
{
    // Opens one history at most, for the first marked order in list order, even when several are
    // marked.
    for (const auto& entry : orders)
        if (entry->selected) {
            if (CGlobal* global = CGlobal::Instance())
                global->OpenOrderHistory(entry->item->RecordId, 0, static_cast<short>(entry->item->Instrument));
            return;
        }
}

void CAmView::OnUpdateHistory(CCmdUI* pCmdUI) { pCmdUI->Enable(AnySelected()); }

CString CAmView::CellText(int position, const COrderUpdateItem& order) const
{
    // The text comes from the order and not from the grid, because a cell receives its text only
    // when it is drawn and may hold none or an older one.
    return frame != nullptr ? frame->ColumnText(frame->GetColumnType(position), order) : CString();
}

CString CAmView::BuildCopyText() const
{
    CString text;
    // Capped at the 15 known column types; columns of width 0 are left out of the header line and
    // the order lines alike.
    const int columns = std::min(grid.GetColumnCount(), static_cast<int>(CAmFrame::ColumnTypes));
    auto shown = [&](int position) { return position < grid.GetColumnCount() && grid.GetColumnWidth(position) > 0; };
    for (int position = 0; position < columns; ++position) {
        if (!shown(position))
            continue;
        if (position != 0)
            text += _T('\t');
        text += grid.GetItemText(0, position);
    }
    text += _T("\r\n");
    // Goes through the list, so marked orders are copied in list order, one line each, whether or
    // not they are scrolled into view.
    for (const auto& entry : orders) {
        if (!entry->selected)
            continue;
        for (int position = 0; position < columns; ++position) {
            if (!shown(position))
                continue;
            if (position != 0)
                text += _T('\t');
            text += CellText(position, *entry->item);
        }
        text += _T("\r\n");
    }
    return text;
}

void CAmView::OnCopy() { CopyTextToClipboard(BuildCopyText()); }

void CAmView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(AnySelected()); }

void CAmView::OnSelectAll()
{
    // The marks go on the entries of the list, so in the bottom pane they also reach orders that
    // have no row yet.
    for (auto& entry : orders)
        entry->selected = true;
    contentChanged = true;
    if (grid.GetSafeHwnd() != nullptr)
        grid.Invalidate();
}
