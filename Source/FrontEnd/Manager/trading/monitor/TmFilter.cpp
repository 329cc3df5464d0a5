/*
 * Decides which order and execution rows the monitor shows, from conditions held by column id in
 * m_items. For a row, OrderFilterValue or TradeFilterValue makes the text or number of one column
 * and the condition's Matches compares it; the first refusal hides the row. AddFilter,
 * UpdateFilter and RemoveFilter keep a condition and its twin in step but touch neither header nor
 * rows, so the editing methods mark the header and reload the rows themselves. Changed records
 * edits that no file holds, and PromptSave reads it before the conditions are dropped or replaced
 * by a load.
 */
#include "FrontEnd/Manager/trading/monitor/TmFilter.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterFile.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmColumns.h"
#include "FrontEnd/Manager/trading/monitor/TmOco.h"
#include "FrontEnd/Manager/trading/monitor/TmRowOrder.h"
#include "FrontEnd/Manager/trading/listkit/TmRows.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// An id may stand in one pair only, on either side, because GetFilterTwinColumn stops at the first
// hit.
struct Twin {
    int order, trade;
};

// Order column 1 (Time) pairs with the execution's order time (82), not its
// trade time; 27 (Date) with 81 likewise.
constexpr Twin Twins[] = {
    {1, 82},    {2, 57},    {3, 58},    {4, 59},    {5, 52},    {6, 53},    {7, 60},    {8, 51},
    {9, 61},    {11, 62},   {12, 63},   {13, 64},   {14, 65},   {15, 55},   {16, 56},   {20, 71},
    {21, 72},   {22, 75},   {23, 69},   {24, 76},   {25, 77},   {26, 79},   {27, 81},   {31, 86},
    {32, 87},   {33, 90},   {42, 89},   {48, 91},   {203, 93},  {204, 94},  {205, 95},  {206, 96},
    {207, 97},  {208, 98},  {209, 99},  {211, 100}, {212, 101}, {213, 102}, {214, 104}, {215, 105},
    {216, 106}, {222, 107}, {225, 109}, {226, 110}, {227, 112}, {240, 115},
};

// Both ends belong to the range, and the ranges do not overlap, so their order in the table does
// not matter.
struct KindRange {
    int first, last, kind;
};

// Kinds by column id: 1 number, 2 text, 3 list, 4 date, 5 time, 6 yes/no,
// 7 date and time, 8 price; the ids not named take no filter.
constexpr KindRange Kinds[] = {
    {1, 1, 5},     {2, 2, 2},     {3, 3, 1},     {4, 4, 2},     {5, 5, 3},     {6, 7, 1},     {8, 8, 3},
    {9, 9, 8},     {10, 10, 1},   {11, 11, 3},   {12, 14, 6},   {15, 17, 3},   {18, 19, 1},   {20, 20, 7},
    {21, 21, 1},   {22, 25, 2},   {26, 26, 3},   {27, 27, 4},   {29, 30, 1},   {31, 31, 3},   {32, 33, 2},
    {34, 35, 5},   {36, 41, 1},   {42, 42, 2},   {43, 46, 1},   {47, 47, 2},   {48, 49, 1},   {50, 50, 5},
    {51, 52, 3},   {53, 54, 1},   {55, 56, 3},   {57, 57, 2},   {58, 58, 1},   {59, 59, 2},   {60, 60, 1},
    {61, 61, 8},   {62, 62, 3},   {63, 65, 6},   {66, 69, 2},   {70, 70, 6},   {71, 71, 7},   {72, 73, 1},
    {74, 74, 4},   {75, 77, 2},   {78, 78, 6},   {79, 79, 3},   {80, 80, 2},   {81, 81, 4},   {82, 82, 5},
    {83, 83, 6},   {85, 85, 1},   {86, 86, 3},   {87, 87, 2},   {88, 88, 3},   {89, 90, 2},   {91, 91, 1},
    {92, 94, 2},   {95, 95, 1},   {96, 102, 2},  {103, 103, 1}, {104, 105, 2}, {106, 106, 1}, {107, 108, 2},
    {109, 109, 3}, {110, 111, 2}, {112, 112, 3}, {113, 113, 2}, {114, 114, 1}, {115, 115, 6}, {200, 200, 1},
    {203, 204, 2}, {205, 205, 1}, {206, 206, 2}, {207, 207, 3}, {208, 209, 2}, {210, 210, 5}, {211, 215, 2},
    {216, 216, 1}, {217, 218, 2}, {219, 220, 1}, {221, 222, 2}, {223, 223, 1}, {224, 224, 2}, {225, 225, 3},
    {226, 226, 2}, {227, 227, 3}, {228, 228, 4}, {229, 229, 6}, {230, 234, 1}, {235, 237, 2}, {238, 238, 6},
    {239, 239, 2}, {240, 240, 6}, {241, 241, 1},
};

struct ListKind {
    int id, list;
};

// Twins share a list number, except 5 and 52, which take 6 and 5. Columns 8, 51 and 207 are of
// kind 3 too but have no entry, as OnAddEditFilter sends them to the symbol editor.
constexpr ListKind ListKinds[] = {
    {15, 1}, {55, 1}, {26, 2},  {79, 2},  {16, 3},  {56, 3},   {11, 4},   {62, 4},   {52, 5},   {5, 6},
    {17, 7}, {31, 8}, {86, 8},  {88, 9},  {109, 10}, {225, 10}, {112, 12}, {227, 12},
};

// The time part of a YYYYMMDDHHMMSS field.
CString TimePart(const CStringA& text) { return CString(text).Mid(8, 6); }
// "20240315093000" gives "20240315" here and "093000" from TimePart; an empty field gives an empty
// text in both.
CString DatePart(const CStringA& text) { return CString(text).Left(8); }
// A zero code becomes an empty text, not a text holding a null character.
CString Code(char code) { return code != 0 ? CString(static_cast<TCHAR>(code)) : CString(); }

// "SYM@" on a symbol column: an equity by its symbol, the rest by their
// underlying, each followed by "@".
bool WantsUnderlying(const CFilterItem& item) { return item.Text.Find(_T('@')) >= 1; }

// The number a price text starts with; 0 for none.
double LeadingNumber(const CString& text)
{
    // The narrow copy needs a name: strtod leaves `end` pointing into its buffer, which must still
    // exist for the comparison below.
    const CStringA narrow(text);
    char* end = nullptr;
    const double value = std::strtod(narrow.GetString(), &end);
    // An unmoved `end` means that no number was read. "12.5 X" gives 12.5 and "X 12.5" gives 0.
    return end != narrow.GetString() ? value : 0;
}

// Lets a column without a case of its own be compared by the value it is sorted by. Just one of
// Number and Text is filled, and WithCase stays false.
TmFilterValue FromKey(const TmSortKey& key)
{
    TmFilterValue value;
    if (key.Type == TmSortKey::Kind::Number)
        value.Number = key.Number;
    else
        value.Text = key.Text;
    return value;
}

// The header text before its first "(", without trailing blanks.
CString NamePart(const CString& text)
{
    // "Sym (ABC)" gives "Sym". A column name with a "(" of its own is cut there as well.
    const int open = text.Find(_T('('));
    CString name = open >= 0 ? text.Left(open) : text;
    name.TrimRight();
    return name;
}

} // namespace

// Searches both sides of each pair, so 8 gives 51 and 51 gives 8. Ids in no pair, such as 10, give
// -1, which callers must test before using it as a key.
int GetFilterTwinColumn(int id)
{
    for (const Twin& twin : Twins) {
        if (twin.order == id)
            return twin.trade;
        if (twin.trade == id)
            return twin.order;
    }
    return -1;
}

// Id 16 falls into {15, 17, 3} and gives 3; id 28 lies in no range and gives 0, which makes
// OnAddEditFilter refuse the column.
int GetFilterColumnKind(int id)
{
    for (const KindRange& range : Kinds)
        if (id >= range.first && id <= range.last)
            return range.kind;
    return 0;
}

int GetFilterListKind(int id)
{
    for (const ListKind& entry : ListKinds)
        if (entry.id == id)
            return entry.list;
    return 0;
}

// Dates, times and codes are taken straight from the record, some columns from their cell text,
// and the rest from the sort key. The condition itself is needed only for the "@" rule of column
// 8.
TmFilterValue OrderFilterValue(const CTmOrderRow& row, int id, const CFilterItem& item, const TmCellContext& cells)
{
    TmFilterValue value;
    // A row without a record yields an empty text and 0.
    if (row.Record == nullptr)
        return value;
    const COrderUpdateItem& o = *row.Record;
    switch (id) {
    case 1: value.Text = TimePart(o.OrderTime); return value;
    case 210: value.Text = TimePart(o.OrderRcvdTime); return value;
    case 34: value.Text = TimePart(o.StartTime); return value;
    case 35: value.Text = TimePart(o.EndTime); return value;
    case 27: value.Text = DatePart(o.OrderTime); return value;
    case 20: value.Text = CString(o.UpdateTime); return value;
    case 8:
        value.WithCase = true;
        value.Text = CString(o.Sym);
        // With "ABC@" as the condition's text, an equity ABC and an option whose underlying is ABC
        // both yield "ABC@", so one condition catches both. Without "@", or with "@" as the first
        // character, the row's own symbol is compared.
        if (WantsUnderlying(item))
            value.Text = CString(o.Instrument == 'E' ? o.Sym : o.Underlying) + _T("@");
        return value;
    case 207:
        value.WithCase = true;
        value.Text = CString(o.Underlying);
        return value;
    case 9:
    case 5:
    case 17:
    case 23:
    case 227:
    case 204:
    case 226:
    case 218:
    case 228:
    case 235:
    case 236:
    case 237: {
        // The context is copied to switch off the abbreviated side, so that a condition gives the
        // same result however the view displays sides.
        TmCellContext full = cells;
        full.AbbrevSide = false;
        value.Text = OrderCellText(&row, id, full);
        // Column 9 is a price (kind 8), whose condition may be a number or a text, so both members
        // are filled.
        if (id == 9)
            value.Number = LeadingNumber(value.Text);
        return value;
    }
    case 206: value.Text = Code(o.PutCall); return value;
    case 208: value.Text = Code(o.OpenClose); return value;
    case 209: value.Text = Code(o.CoverUncover); return value;
    default: return FromKey(OrderSortKey(row, id, cells));
    }
}

// The counterpart of OrderFilterValue for executions. A twin column must yield its value in the
// same form in both methods, since copies of one condition are compared with both.
TmFilterValue TradeFilterValue(const CTmTradeRow& row, int id, const CFilterItem& item, const TmCellContext& cells)
{
    TmFilterValue value;
    if (row.Record == nullptr)
        return value;
    const CTradeUpdateItem& t = *row.Record;
    switch (id) {
    // Column 50 is the execution's own time and 82 its order's time; only 82 is the twin of order
    // column 1. Dates 74 and 81 differ in the same way.
    case 50: value.Text = TimePart(t.TradeTime); return value;
    case 82: value.Text = TimePart(t.OrderTime); return value;
    case 74: value.Text = DatePart(t.TradeTime); return value;
    case 81: value.Text = DatePart(t.OrderTime); return value;
    case 71: value.Text = CString(t.UpdateTime); return value;
    case 51:
        value.WithCase = true;
        value.Text = CString(t.Sym);
        // The same "@" rule as for order column 8, so that a linked symbol selects matching rows
        // on both tabs.
        if (WantsUnderlying(item))
            value.Text = CString(t.Instrument == 'E' ? t.Sym : t.Underlying) + _T("@");
        return value;
    case 97:
        value.WithCase = true;
        value.Text = CString(t.Underlying);
        return value;
    case 61:
    case 52:
    case 69:
    case 112:
    case 94:
    case 110:
    case 86: {
        TmCellContext full = cells;
        full.AbbrevSide = false;
        value.Text = TradeCellText(&row, id, full);
        // Column 61 is the twin of order column 9 and likewise needs both the text and the number.
        if (id == 61)
            value.Number = LeadingNumber(value.Text);
        return value;
    }
    case 96: value.Text = Code(t.PutCall); return value;
    case 98: value.Text = Code(t.OpenClose); return value;
    case 99: value.Text = Code(t.CoverUncover); return value;
    case 66: value.Text = Code(t.AcctType); return value;
    default: return FromKey(TradeSortKey(row, id, cells));
    }
}

// `orderRow` must tell the true type of `row`, as the casts below rely on it. With no condition on
// a column of the row's kind, the loop refuses nothing and the row passes.
bool CTmFilter::MatchAll(bool orderRow, const void* row, const TmCellContext& cells) const
{
    for (const auto& [id, item] : m_items) {
        // Conditions of the other row kind are passed over. One set on column 8 still reaches
        // executions through its copy under 51.
        if (orderRow ? !IsOrderColumnId(id) : !IsTradeColumnId(id))
            continue;
        // A column the station may not see: its condition passes no row.
        const TmColumnDef* column = FindTmColumn(id);
        // An id without a column definition is not refused here; its condition is compared like
        // the others.
        if (column != nullptr && !IsTmColumnAllowed(*column, cells.Rights, cells.Flags))
            return false;
        const TmFilterValue value =
            orderRow ? OrderFilterValue(*static_cast<const CTmOrderRow*>(row), id, *item, cells)
                     : TradeFilterValue(*static_cast<const CTmTradeRow*>(row), id, *item, cells);
        if (!item->Matches(value.Text, value.Number, value.WithCase))
            return false;
    }
    return true;
}

// The result is also left in row.Shown, on every path, so the flag always agrees with the returned
// value.
bool CTmFilter::MatchOrderRow(CTmOrderRow& row) const
{
    if (row.Record == nullptr) {
        row.Shown = false;
        return false;
    }
    // Bit 0x10 marks a spread leg. It is tested before the conditions, so a leg stays shown even
    // when a condition stands on a column the station may not see.
    if ((row.Record->OrderFlags2 & 0x10) != 0 || m_items.empty()) {
        row.Shown = true;
        return true;
    }
    row.Shown = MatchAll(true, &row, m_view != nullptr ? m_view->CellContext() : TmCellContext());
    return row.Shown;
}

bool CTmFilter::MatchTradeRow(CTmTradeRow& row) const
{
    if (row.Record == nullptr) {
        row.Shown = false;
        return false;
    }
    // There is no spread leg exception for executions: once conditions exist, each execution goes
    // through MatchAll.
    row.Shown = m_items.empty() || MatchAll(false, &row, m_view != nullptr ? m_view->CellContext() : TmCellContext());
    return row.Shown;
}

// Builds a temporary record and row from the message so that TradeFilterValue can be used
// unchanged. Both live on the stack and row.Record points to the local record, so neither may be
// kept after the call.
bool CTmFilter::MatchTradeUpdate(const CTradeUpdateMsg& update, const COrderUpdateItem* order) const
{
    if (m_items.empty())
        return true;
    CTradeUpdateItem record;
    static_cast<CTradeUpdateFields&>(record) = update;
    // A message without an instrument counts as an equity, which makes the "@" rule use its symbol
    // and not its underlying.
    record.Instrument = update.Instrument == 0 ? 'E' : update.Instrument;
    // The order fills in a name only where the message has none.
    if (order != nullptr && record.CommName.IsEmpty())
        record.CommName = order->CommName;
    CTmTradeRow row;
    row.Record = &record;
    // A quantity of 200 at 12.5 gives a value of 2500.
    row.Value = record.Qty * record.ExecPrice;
    CGlobal* global = m_view != nullptr ? m_view->Global() : nullptr;
    // The groups come from the cached account. Without a view, a program object or a known account
    // they are not filled in, and conditions on them see the row's initial values.
    if (global != nullptr)
        if (const CAcctItem* account = global->Cache.FindAccount(CString(update.Acct)); account != nullptr) {
            row.Group = CString(account->GroupId);
            row.BoGroup = CString(account->BoGroupId);
        }
    const TmCellContext cells = m_view != nullptr ? m_view->CellContext() : TmCellContext();
    for (const auto& [id, item] : m_items) {
        // Column 108 is left out here but not in MatchAll, so an execution accepted here can still
        // be refused once it has a row.
        if (!IsTradeColumnId(id) || id == 108)
            continue;
        const TmColumnDef* column = FindTmColumn(id);
        if (column != nullptr && !IsTmColumnAllowed(*column, cells.Rights, cells.Flags))
            return false;
        const TmFilterValue value = TradeFilterValue(row, id, *item, cells);
        if (!item->Matches(value.Text, value.Number, value.WithCase))
            return false;
    }
    return true;
}

// Takes ownership of the condition. The returned pointer belongs to m_items and ends when the
// twin's entry is replaced or removed. A null item changes nothing and also returns null.
CFilterItem* CTmFilter::AddFilter(int id, std::unique_ptr<CFilterItem> item)
{
    if (!item)
        return nullptr;
    const int twin = GetFilterTwinColumn(id);
    std::unique_ptr<CFilterItem> copy;
    // The copy has to be made before the move below, which leaves `item` empty.
    if (twin >= 0)
        copy = std::make_unique<CFilterItem>(*item);
    // Assigning to the entry destroys an older condition under this id.
    m_items[id] = std::move(item);
    if (!copy)
        return nullptr;
    CFilterItem* twinItem = copy.get();
    m_items[twin] = std::move(copy);
    return twinItem;
}

// Either id of a pair removes both entries, because the twin lookup works in both directions. Ids
// without a condition are ignored.
void CTmFilter::RemoveFilter(int id)
{
    m_items.erase(id);
    const int twin = GetFilterTwinColumn(id);
    if (twin >= 0)
        m_items.erase(twin);
}

void CTmFilter::UpdateFilter(int id, const CFilterItem& item)
{
    // Without a twin the second key is -1 and is skipped. An id that has no stored condition is
    // skipped too, not added.
    for (const int key : {id, GetFilterTwinColumn(id)}) {
        const auto found = m_items.find(key);
        // A caller may pass the stored condition itself. It must be left alone, since Clear would
        // empty the source before it is copied.
        if (key < 0 || found == m_items.end() || found->second.get() == &item)
            continue;
        // The stored object is overwritten, not replaced, so pointers obtained from Find stay
        // valid.
        found->second->Clear();
        *found->second = item;
    }
}

const CFilterItem* CTmFilter::Find(int id) const
{
    const auto found = m_items.find(id);
    return found != m_items.end() ? found->second.get() : nullptr;
}

void CTmFilter::ClearHeaderMarks()
{
    // The header may have no window yet; all header methods do nothing until it has one.
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    CQelHeaderCtrl& header = m_view->Header;
    for (int i = 0; i < header.GetItemCount(); ++i) {
        header.SetItemText(i, NamePart(header.GetItemText(i)));
        header.SetFiltered(i, false);
    }
}

void CTmFilter::ShowHeaderMarks()
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    for (const auto& [id, item] : m_items) {
        // A condition whose column is not in the view has no position and is skipped, as happens
        // with a twin that belongs to the other tab.
        const int position = m_view->GetColumnIndex(id);
        if (position >= 0)
            MarkHeader(position, *item);
    }
}

void CTmFilter::MarkHeader(int position, const CFilterItem& item)
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    CQelHeaderCtrl& header = m_view->Header;
    // The old text is cut back to the name first; otherwise marking a column again would append a
    // second condition text to the first.
    header.SetItemText(position, NamePart(header.GetItemText(position)) + _T(" ") + item.GetDisplayText());
    header.SetFiltered(position, true);
}

// "ABC" becomes the condition "ABC@", taking the place of any symbol condition on this column and
// its twin.
void CTmFilter::SetLinkSymbolFilter(const CString& symbol)
{
    if (m_view == nullptr)
        return;
    const int id = m_view->IsTradeTab() ? 51 : 8;
    RemoveFilter(id);
    auto item = std::make_unique<CFilterItem>();
    item->Kind = CFilterItem::KindText;
    item->Text = symbol + _T("@");
    AddFilter(id, std::move(item));
    Changed = true;
    m_view->ReloadRows();
}

void CTmFilter::RemoveLinkSymbolFilter()
{
    if (m_view == nullptr)
        return;
    const int id = m_view->IsTradeTab() ? 51 : 8;
    const CFilterItem* item = Find(id);
    // The link's condition is recognised only by an "@" after at least one character. A plain
    // "ABC" therefore stays, while an "ABC@" typed by the user is removed as well.
    if (item == nullptr || item->Text.Find(_T('@')) < 1)
        return;
    RemoveFilter(id);
    Changed = true;
    m_view->ReloadRows();
    ForgetFileWhenEmpty();
}

// With AppliedFilter empty, the next save asks for a name and ToggleFilters reads LastFilter
// again, which is kept for that.
void CTmFilter::ForgetFileWhenEmpty()
{
    if (!m_items.empty())
        return;
    AppliedFilter.Empty();
    SetFileTitle(false);
}

// ------------------------------------------------------------------ files

namespace {

constexpr LPCTSTR DefaultExt = _T("ftr");
constexpr LPCTSTR DefaultName = _T(".\\Filters\\.ftr");
// Pairs of description and pattern separated by "|", with "||" as the end, as CFileDialog expects.
constexpr LPCTSTR FileTypes = _T("Filters Files (*.ftr)|*.ftr|All Files (*.*)|*.*||");

CString FileNameOf(const CString& path)
{
    // The later of the two separators counts. ReverseFind gives -1 for a missing one, so a bare
    // file name is returned whole.
    const int slash = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

} // namespace

CWnd* CTmFilter::Owner() const { return m_view; }

// The window's own title: the shared filter texts name another window.
CString CTmFilter::Caption() const { return LoadResString(IDS_TM_TITLE); }

void CTmFilter::SetFileTitle(bool withFile)
{
    if (m_view == nullptr || m_view->Frame == nullptr)
        return;
    CGlobal* global = m_view->Global();
    CString title = global != nullptr ? global->CmdLine.m_strPid : CString();
    if (withFile)
        title += _T(" - [") + FileNameOf(AppliedFilter) + _T("] ");
    m_view->Frame->SetWindowTitle(title);
}

bool CTmFilter::ReadFilterFile(const CString& path)
{
    // An empty path fails without a message box, unlike a file that cannot be read.
    if (path.IsEmpty())
        return false;
    std::vector<CString> lines;
    // The lines are read in full before anything is changed, so after a failure the conditions,
    // header and title are still those of before.
    if (!ReadUnicodeTextLines(path, lines, filterfile::kMaxLine)) {
        CString text;
        text.Format(LoadResString(IDS_FILTER_UNABLE_TO_OPEN), path.GetString());
        ShowAppMessageBox(Owner(), text, Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    AppliedFilter = path;
    LastFilter = path;
    SetFileTitle(true);
    ClearHeaderMarks();
    m_items.clear();
    CFilterItem* last = nullptr;
    CFilterItem* lastTwin = nullptr;
    for (const CString& line : lines) {
        if (line.IsEmpty())
            continue;
        // A line starting with "~" opens a condition; the lines after it, up to the next "~", are
        // its list values.
        if (line[0] == _T('~')) {
            // Both pointers are reset before the line is parsed. If it is skipped, its value lines
            // then find no target and are not added to the previous condition.
            last = lastTwin = nullptr;
            auto item = std::make_unique<CFilterItem>();
            int id = 0;
            // A line that does not read, or the twin line of a condition
            // read before: skipped with its values.
            if (!filterfile::ParseConditionLine(line, id, *item) || m_items.count(id) != 0)
                continue;
            // The pointer is taken before the move and stays valid, since the map then owns the
            // same object. No later line can replace it, because ids already present are skipped.
            last = item.get();
            lastTwin = AddFilter(id, std::move(item));
            continue;
        }
        if (last != nullptr) {
            // The twin was copied before any value was read, so each value, cut to kMaxValue
            // characters, has to be added to both.
            const CString value = line.Left(CFilterItem::kMaxValue);
            last->AddListValue(value);
            if (lastTwin != nullptr)
                lastTwin->AddListValue(value);
        }
    }
    Changed = false;
    if (m_view != nullptr)
        m_view->ReloadRows();
    return true;
}

// A condition on column 8 is written twice, under 8 and under 51. The map yields ids in ascending
// order, so on reading the line of 8 is used and that of 51 skipped.
bool CTmFilter::WriteFilterFile(const CString& path)
{
    CString text;
    for (const auto& [id, item] : m_items)
        item->Save(text, id);
    // An empty path is reported with the same box as a failed write. AppliedFilter and Changed are
    // set only after success.
    if (path.IsEmpty() || !WriteUnicodeTextFile(path, text)) {
        CString message;
        message.Format(LoadResString(IDS_FILTER_UNABLE_TO_OPEN), path.GetString());
        ShowAppMessageBox(Owner(), message, Caption(), MB_OK | MB_ICONWARNING);
        return false;
    }
    AppliedFilter = path;
    SetFileTitle(true);
    Changed = false;
    return true;
}

// The result tells whether the caller may go on, not whether a file was written; "No" also gives
// true.
bool CTmFilter::PromptSave(bool withCancel, bool askFirst)
{
    if (!Changed)
        return true;
    const UINT style = (withCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION | MB_SYSTEMMODAL;
    if (!AppliedFilter.IsEmpty()) {
        if (!askFirst) {
            WriteFilterFile(AppliedFilter);
            return true;
        }
        CString text;
        text.Format(LoadResString(IDS_FILTER_SAVE_CHANGES), FileNameOf(AppliedFilter).GetString());
        const int answer = ShowAppMessageBox(Owner(), text, Caption(), style);
        if (answer == IDYES)
            WriteFilterFile(AppliedFilter);
        return answer != IDCANCEL;
    }
    // Changes that left neither a file nor a condition, as after RemoveAllFilters, have nothing to
    // save and raise no question.
    if (m_items.empty())
        return true;
    const int answer = ShowAppMessageBox(Owner(), LoadResString(IDS_FILTER_SAVE_CURRENT),
                                         Caption(), style);
    if (answer == IDYES)
        SaveFiltersAs();
    return answer != IDCANCEL;
}

void CTmFilter::RemoveAllFilters()
{
    // The question must come before the clearing, since saving writes what m_items holds. Cancel
    // leaves everything as it was.
    if (!PromptSave(true, true))
        return;
    AppliedFilter.Empty();
    SetFileTitle(false);
    ClearHeaderMarks();
    m_items.clear();
    if (m_view != nullptr)
        m_view->ReloadRows();
    Changed = true;
}

// Switches between the file in force and no filter: RemoveAllFilters empties AppliedFilter but
// keeps LastFilter, from which the next call reads. With both empty nothing happens.
void CTmFilter::ToggleFilters()
{
    if (!AppliedFilter.IsEmpty())
        RemoveAllFilters();
    else if (!LastFilter.IsEmpty())
        ReadFilterFile(LastFilter);
}

void CTmFilter::OnLoadFilters()
{
    // Nothing is cleared at this point, so closing the file dialog without a choice keeps the
    // current conditions.
    if (!PromptSave(true, true))
        return;
    CFileDialog dialog(TRUE, DefaultExt, DefaultName,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, FileTypes, Owner());
    CGlobal* global = m_view != nullptr ? m_view->Global() : nullptr;
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (result == IDOK)
        ReadFilterFile(dialog.GetPathName());
}

void CTmFilter::OnSaveFilters()
{
    if (AppliedFilter.IsEmpty())
        SaveFiltersAs();
    else
        WriteFilterFile(AppliedFilter);
}

void CTmFilter::SaveFiltersAs()
{
    // Starts at the file in force, or at the default name when there is none. The chosen path
    // becomes the file in force once WriteFilterFile succeeds.
    const CString path = AppliedFilter.IsEmpty() ? CString(DefaultName) : AppliedFilter;
    CFileDialog dialog(FALSE, DefaultExt, path, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, FileTypes,
                       Owner());
    if (dialog.DoModal() == IDOK)
        WriteFilterFile(dialog.GetPathName());
}

// ---------------------------------------------------------- the editors

namespace {

// These are the two twin pairs 8 and 51, 207 and 97, so either side opens the same editor.
bool IsSymbolColumn(int id) { return id == 8 || id == 51 || id == 207 || id == 97; }

} // namespace

void CTmFilter::OnAddEditFilter(int position)
{
    if (m_view == nullptr || m_view->Header.GetSafeHwnd() == nullptr)
        return;
    const int id = m_view->GetColumnId(position);
    const int kind = GetFilterColumnKind(id);
    if (id <= 0 || kind == 0)
        return;
    const CString title = m_view->Header.GetItemText(position);
    const auto stored = m_items.find(id);
    const bool editing = stored != m_items.end();
    // The editors work on this copy, so a cancelled dialog leaves the stored condition untouched.
    CFilterItem condition;
    int storedType = 0;
    if (editing) {
        condition = *stored->second;
        storedType = condition.Kind;
    }
    condition.Kind = kind;
    bool ok = false;
    if (IsSymbolColumn(id)) {
        // The stored type is put back because it may differ from the column's kind: column 8 is of
        // kind 3, but SetLinkSymbolFilter stores a text condition there.
        if (editing)
            condition.Kind = storedType;
        ok = EditSymbolFilter(kind, title, condition);
    } else {
        CProgramFilterValues source(m_view->Global());
        CTmFilterColumnDlg dialog(m_view, &source);
        dialog.ColumnKind = kind;
        dialog.ListKind = GetFilterListKind(id);
        dialog.ColumnTitle = title;
        dialog.StoredType = storedType;
        dialog.Condition = condition;
        dialog.Condition.Kind = dialog.ColumnKind;
        ok = RunConditionEditor(dialog, editing) == IDOK;
        if (ok)
            condition = dialog.Condition;
    }
    if (!ok)
        return;
    // An existing condition is changed in place together with its twin; a new one goes through
    // AddFilter, which creates the twin. Either way m_items[id] exists when MarkHeader reads it.
    if (editing) {
        UpdateFilter(id, condition);
        MarkHeader(position, *m_items[id]);
    } else {
        AddFilter(id, std::make_unique<CFilterItem>(condition));
        MarkHeader(position, *m_items[id]);
    }
    m_view->ReloadRows();
    Changed = true;
}

bool CTmFilter::EditSymbolFilter(int columnKind, const CString& title, CFilterItem& condition)
{
    CFilterColSymDlg dialog(m_view);
    dialog.m_mode = columnKind;
    dialog.m_title = title;
    dialog.m_item.Clear();
    dialog.m_item = condition;
    if (RunConditionEditor(dialog, false) != IDOK)
        return false;
    // Reached only after OK; until then the caller's condition is unchanged.
    condition.Clear();
    condition = dialog.m_item;
    return true;
}

// RunEditor, when set, answers instead of any dialog. Otherwise the application's runner is used
// only for an exclusive editor with a program object at hand, and a plain DoModal in the other
// cases.
INT_PTR CTmFilter::RunConditionEditor(CDialog& dialog, bool exclusive)
{
    if (RunEditor)
        return RunEditor(dialog, exclusive);
    CGlobal* global = m_view != nullptr ? m_view->Global() : nullptr;
    return exclusive && global != nullptr ? global->DoModalDialog(&dialog, true) : dialog.DoModal();
}

void CTmFilter::OnRemoveFilter(int position)
{
    if (m_view == nullptr)
        return;
    const int id = m_view->GetColumnId(position);
    if (id <= 0 || m_items.count(id) == 0)
        return;
    // Removes the twin too, so the condition no longer applies to the other tab's rows.
    RemoveFilter(id);
    if (m_view->Header.GetSafeHwnd() != nullptr) {
        m_view->Header.SetItemText(position, NamePart(m_view->Header.GetItemText(position)));
        m_view->Header.SetFiltered(position, false);
    }
    m_view->ReloadRows();
    Changed = true;
    // Has to follow RemoveFilter, as it looks at whether any condition is left.
    ForgetFileWhenEmpty();
}
