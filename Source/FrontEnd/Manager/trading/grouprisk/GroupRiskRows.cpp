// The group risk view's rows: built from the cache's master groups, kept
// by its events, tested against the group selection, totalled, sorted and
// turned into cell texts.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Must give the same key as the selection's names, since rows are tested with
// `m_selected.count(Key(...))`.
std::wstring Key(const CString& name) { return std::wstring(name.GetString(), static_cast<std::size_t>(name.GetLength())); }

// The double a data column shows; nullptr for the name, the quantity and
// ids beyond the data columns.
const double* ValueOf(const CMasterGroup& g, int column)
{
    // The numbers are the column ids that also index the headings, widths and order. Renumbering
    // one means changing IsPercentage too. The pointer leads into `g` and lasts only as long as
    // that group.
    switch (column) {
    case 1: return &g.BuyingPower;
    case 2: return &g.BpUsed;
    case 3: return &g.MaxBpUsed;
    case 4: return &g.PctBpUsed;
    case 5: return &g.Real;
    case 7: return &g.UnrealRisk;
    case 8: return &g.RealRisk;
    case 9: return &g.TotalRisk;
    case 10: return &g.UnrealUsed;
    case 11: return &g.MaxUnrealUsed;
    case 12: return &g.PctUnrealUsed;
    case 13: return &g.RealUsed;
    case 14: return &g.MaxRealUsed;
    case 15: return &g.PctRealUsed;
    case 16: return &g.TotalUsed;
    case 17: return &g.MaxTotalUsed;
    case 18: return &g.PctTotalUsed;
    case 19: return &g.Balance;
    case 20: return &g.DailyPl;
    case 21: return &g.TotalExp;
    default: return nullptr;
    }
}

// The four columns for which ValueOf returns a Pct member. They are formatted as plain numbers
// with two decimals and get no total, as percentages of different limits do not add up.
bool IsPercentage(int column) { return column == 4 || column == 12 || column == 15 || column == 18; }

CString FormatColumn(const CMasterGroup& group, int column)
{
    // Name and quantity are handled first because ValueOf returns nullptr for both.
    if (column == grouprisk::NameColumn)
        return group.Name;
    if (column == grouprisk::QtyColumn)
        return FormatQty(group.TotalQty, true, false);
    const double* value = ValueOf(group, column);
    if (value == nullptr)
        return CString();
    if (IsPercentage(column)) {
        CString text;
        text.Format(_T("%.2lf"), *value);
        return text;
    }
    const CGlobal* global = CGlobal::Instance();
    // Without the global object decimals are shown.
    return FormatCurrency(*value, false, global == nullptr || global->Settings.Decimals);
}

// Carries the sort order through the single data argument of the list control's sort.
struct SortKey {
    int column;
    bool ascending;
};

// SortItems passes the items' data, not their indexes. This works because ShowRow stores the row
// pointer as that data.
int CALLBACK CompareItems(LPARAM a, LPARAM b, LPARAM data)
{
    const auto* key = reinterpret_cast<const SortKey*>(data);
    return CGroupRiskView::CompareRows(reinterpret_cast<const CPosRow*>(a), reinterpret_cast<const CPosRow*>(b),
                                       key->column, key->ascending);
}

} // namespace

// A row whose group was detached is not blank: blank means a group that exists and has an empty
// name.
bool CGroupRiskView::IsBlankRow(const CPosRow* row)
{
    const CMasterGroup* group = GroupOf(row);
    return group != nullptr && group->Name.IsEmpty();
}

// Null without a window or for an index outside the list, so callers can pass the result of a hit
// test directly.
CPosRow* CGroupRiskView::RowAt(int item) const
{
    if (GetSafeHwnd() == nullptr || item < 0 || item >= GetListCtrl().GetItemCount())
        return nullptr;
    return reinterpret_cast<CPosRow*>(GetListCtrl().GetItemData(item));
}

// Looks up through a view of the name's characters, without building a key string for each event.
CPosRow* CGroupRiskView::FindRow(const CString& name) const
{
    const auto found = m_rows.find(std::wstring_view(name.GetString(), static_cast<std::size_t>(name.GetLength())));
    return found != m_rows.end() ? found->second : nullptr;
}

// The row belongs to the view until FreeAllRows or a removal event deletes it. The group is only
// pointed to, except for a blank row's group, which FreeAllRows deletes.
CPosRow* CGroupRiskView::NewRow(CMasterGroup* group)
{
    auto* row = new CPosRow;
    row->Extra = group;
    return row;
}

// Takes out each occurrence of the row; a row that is not waiting changes nothing.
void CGroupRiskView::RemoveHidden(const CPosRow* row)
{
    m_hidden.erase(std::remove(m_hidden.begin(), m_hidden.end(), row), m_hidden.end());
}

// Relies on Visible: a row marked as not visible is taken to have no item, so the flag must still
// be true when this is called.
void CGroupRiskView::DeleteListItemOf(const CPosRow* row)
{
    if (GetSafeHwnd() == nullptr || row == nullptr || !row->Visible)
        return;
    // Found by its data: a row's index may be stale.
    LVFINDINFO find{};
    find.flags = LVFI_PARAM;
    find.lParam = reinterpret_cast<LPARAM>(row);
    const int item = GetListCtrl().FindItem(&find);
    if (item >= 0)
        GetListCtrl().DeleteItem(item);
}

// List items carry raw row pointers, so the control must be emptied first, as RebuildRows does.
// The blank test reads each group's name, so the groups must still exist or have been let go by
// DetachGroups.
void CGroupRiskView::FreeAllRows()
{
    for (auto& [name, row] : m_rows) {
        // The blank row's group belongs to the view. It is deleted before the row, which holds the
        // pointer to it.
        if (IsBlankRow(row))
            delete GroupOf(row);
        delete row;
    }
    m_rows.clear();
    m_rowList.clear();
    m_summed.clear();
    m_summedStale = true;
    m_clickedRow = nullptr;
    m_hidden.clear();
}

// Keeps the rows but cuts their links to the cache's groups; GetCellText then returns empty texts
// for them. Blank rows keep their group, since FreeAllRows must still find and delete it.
void CGroupRiskView::DetachGroups()
{
    for (auto& [name, row] : m_rows) {
        const CMasterGroup* group = GroupOf(row);
        if (group != nullptr && !group->Name.IsEmpty())
            row->Extra = nullptr;
    }
    // `m_summed` still holds the detached groups; the mark makes RecalcTotals rebuild it before
    // reading any of them.
    m_summedStale = true;
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Makes one row for each named group of the cache, then leaves sorting, numbering and totals to
// ApplyGroupSelection.
void CGroupRiskView::RebuildRows()
{
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    FreeAllRows();
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    auto& groups = global->Cache.m_mapMasterGroups;
    for (POSITION at = groups.GetStartPosition(); at != nullptr;) {
        CString name;
        CMasterGroup* group = nullptr;
        groups.GetNextAssoc(at, name, group);
        // Rows are keyed by the group's own name, not the cache's key. A second group of the same
        // name is skipped, because emplace would refuse its row and nothing would own it.
        if (group == nullptr || m_rows.count(Key(group->Name)) != 0)
            continue;
        CPosRow* row = NewRow(group);
        m_rows.emplace(Key(group->Name), row);
        m_rowList.push_back(row);
        if (m_allGroups || m_selected.count(Key(group->Name)) != 0) {
            ShowRow(row);
        } else {
            row->Hidden = true;
            // Unselected rows wait here until ApplyGroupSelection finds their Hidden flag cleared.
            m_hidden.push_back(row);
        }
    }
    ApplyGroupSelection();
}

// Appends an item if the row has a group, passes the filter and is not hidden. It does not check
// for an existing item, so call it only for a row that is not listed. Sorting and renumbering are
// left to the caller.
bool CGroupRiskView::ShowRow(CPosRow* row)
{
    if (row == nullptr)
        return false;
    m_summedStale = true;
    row->Visible = GroupOf(row) != nullptr && PassesFilter(*row) && !row->Hidden;
    if (row->Visible && GetSafeHwnd() != nullptr) {
        CListCtrl& list = GetListCtrl();
        // Only the row pointer is stored; the texts are fetched through GetCellText when a row is
        // drawn.
        const int at = list.InsertItem(LVIF_PARAM, list.GetItemCount(), nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row));
        row->ListIndex = at;
        // A failed insertion returns -1, and the row then counts as not shown and stays out of the
        // totals.
        row->Visible = at >= 0;
    } else if (GetSafeHwnd() == nullptr) {
        row->Visible = false;
    }
    return row->Visible;
}

// Brings one row's listing in line with its filter result and Hidden flag. Returns 0 when nothing
// changed, 1 when the row was listed and 2 when it was taken off; OnGroupEvent chooses its repaint
// by this.
int CGroupRiskView::RecheckRow(CPosRow* row)
{
    if (row == nullptr)
        return 0;
    if (row->Visible) {
        if (GroupOf(row) != nullptr && !row->Hidden && PassesFilter(*row))
            return 0;
        row->Visible = true; // listed until its item goes
        DeleteListItemOf(row);
        row->Visible = false;
        m_summedStale = true;
        // The items after the deleted one have moved up, so their stored indexes are wrong until
        // this runs.
        Renumber();
        return 2;
    }
    if (ShowRow(row)) {
        Renumber();
        return 1;
    }
    return 0;
}

void CGroupRiskView::RecheckRows()
{
    bool added = false;
    // The call stands left of the `||`, so each row is checked even after one was added; the other
    // way round, the rest would be skipped.
    for (auto& [name, row] : m_rows)
        added = RecheckRow(row) == 1 || added;
    // Only additions need a sort, as new items go to the end; taking items off keeps the order of
    // the others.
    if (added && m_sortColumn >= 0)
        Resort();
}

void CGroupRiskView::RecheckAll()
{
    RecheckRows();
    RecalcTotals(false);
    RepaintBelowRows(true);
}

// Code 65 refreshes a known group's row or creates a new one; any other code removes the row. Both
// ways end in new totals. The list is renumbered unless the event left each item in its place.
void CGroupRiskView::OnGroupEvent(const CString& name, CMasterGroup* group, int code)
{
    CPosRow* row = FindRow(name);
    bool moved = true;
    if (code == 65) {
        if (row != nullptr) {
            switch (RecheckRow(row)) {
            case 0:
                moved = false; // the indexes stand
                // Repainting by stored index works only because each change of the list is
                // followed by Renumber.
                if (row->Visible && GetSafeHwnd() != nullptr)
                    GetListCtrl().RedrawItems(row->ListIndex, row->ListIndex); // the row's rectangle
                break;
            case 1:
                // The row was appended at the end and has to move to its sorted place.
                if (m_sortColumn >= 0)
                    SortByColumn(m_sortColumn, m_ascending);
                break;
            default: RepaintBelowRows(false); break;
            }
        } else if (group != nullptr && !name.IsEmpty()) {
            row = NewRow(group);
            m_rows.emplace(Key(name), row);
            m_rowList.push_back(row);
            if (m_allGroups) {
                if (ShowRow(row) && m_sortColumn >= 0)
                    SortByColumn(m_sortColumn, m_ascending);
            } else {
                // Counted, but shown only once selected.
                row->Hidden = true;
                m_hidden.push_back(row);
            }
        }
    } else if (row != nullptr) {
        // The cache frees the group after this event: nothing keeps it.
        if (row->Hidden)
            RemoveHidden(row);
        m_rows.erase(Key(name));
        m_rowList.erase(std::remove(m_rowList.begin(), m_rowList.end(), row), m_rowList.end());
        // The summed vector may still hold the group about to be freed. The mark makes the
        // RecalcTotals call at the end of this method rebuild it first.
        m_summedStale = true;
        m_selected.erase(Key(name));
        // The item is found by the row's address, so it has to go before the row is deleted.
        DeleteListItemOf(row);
        if (m_clickedRow == row)
            m_clickedRow = nullptr;
        delete row;
    }
    if (moved)
        Renumber();
    RecalcTotals(true);
}

// Carries the Hidden flags over to the list: listed rows now hidden move to `m_hidden`, and
// waiting rows no longer hidden are listed. Numbering, totals, order and repaint follow, so
// callers only set the flags first.
void CGroupRiskView::ApplyGroupSelection()
{
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = GetListCtrl();
        // Runs backwards, so a deletion does not shift the items still to be visited.
        for (int i = list.GetItemCount() - 1; i >= 0; --i) {
            auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i));
            if (row != nullptr && row->Hidden) {
                m_hidden.push_back(row);
                list.DeleteItem(i);
            }
        }
    }
    // A copy, because RemoveHidden erases from `m_hidden` inside the loop.
    const std::vector<CPosRow*> waiting = m_hidden;
    for (CPosRow* row : waiting) {
        if (row->Hidden)
            continue;
        // The filter may still keep the row out. It leaves the waiting list all the same, and
        // RecheckRows, which walks all rows, lists it once it passes.
        ShowRow(row);
        RemoveHidden(row);
    }
    Renumber();
    RecalcTotals(false);
    Resort();
    RepaintBelowRows(true);
}

void CGroupRiskView::RecalcTotals(bool repaintTotalsBar)
{
    // Summed in locals: the totals group could alias a row's group for the
    // compiler, which would keep every sum in memory.
    int qty = 0;
    double real = 0, balance = 0, dailyPl = 0, totalExp = 0, bpUsed = 0, unrealUsed = 0, realUsed = 0, totalUsed = 0;
    double buyingPower = 0, unrealRisk = 0, realRisk = 0, totalRisk = 0;
    double maxBpUsed = 0, maxUnrealUsed = 0, maxRealUsed = 0, maxTotalUsed = 0;
    // The listed rows are the shown rows of the map (blank rows add
    // nothing). Their groups are kept in one vector, made again only after
    // a row was listed, taken off or let go of its group, so that an event
    // sums the groups as they lie and never walks the rows.
    if (m_summedStale) {
        m_summed.clear();
        for (const CPosRow* row : m_rowList)
            if (CMasterGroup* g = GroupOf(row); g != nullptr && row->Visible)
                m_summed.push_back(g);
        m_summedStale = false;
    }
    for (const CMasterGroup* g : m_summed) {
        qty += g->TotalQty;
        real += g->Real;
        balance += g->Balance;
        dailyPl += g->DailyPl;
        totalExp += g->TotalExp;
        bpUsed += g->BpUsed;
        unrealUsed += g->UnrealUsed;
        realUsed += g->RealUsed;
        totalUsed += g->TotalUsed;
        buyingPower += g->BuyingPower;
        unrealRisk += g->UnrealRisk;
        realRisk += g->RealRisk;
        totalRisk += g->TotalRisk;
        // The sum of the groups' own peaks, not the peak of their sum: peaks of 100 and 50 reached
        // at different times give 150.
        maxBpUsed += g->MaxBpUsed;
        maxUnrealUsed += g->MaxUnrealUsed;
        maxRealUsed += g->MaxRealUsed;
        maxTotalUsed += g->MaxTotalUsed;
    }
    CMasterGroup& t = *m_totalsGroup;
    // The percentages are not written afterwards; GetTotalsCellText leaves their cells empty.
    t.Clear();
    t.TotalQty = qty;
    t.Real = real;
    t.Balance = balance;
    t.DailyPl = dailyPl;
    t.TotalExp = totalExp;
    t.BpUsed = bpUsed;
    t.UnrealUsed = unrealUsed;
    t.RealUsed = realUsed;
    t.TotalUsed = totalUsed;
    t.BuyingPower = buyingPower;
    t.UnrealRisk = unrealRisk;
    t.RealRisk = realRisk;
    t.TotalRisk = totalRisk;
    t.MaxBpUsed = maxBpUsed;
    t.MaxUnrealUsed = maxUnrealUsed;
    t.MaxRealUsed = maxRealUsed;
    t.MaxTotalUsed = maxTotalUsed;
    // The pane counts all rows, listed or not: with 12 groups of which 3 are shown it says 12. It
    // is written only when that count changes, not at each event.
    if (m_frame != nullptr && m_frame->StatusBar.GetSafeHwnd() != nullptr && m_shownEntries != m_rows.size()) {
        m_shownEntries = m_rows.size();
        CString text;
        text.Format(LoadResString(6348), FormatQty(static_cast<int>(m_rows.size()), true, false).GetString());
        m_frame->StatusBar.SetPaneText(1, text);
    }
    if (repaintTotalsBar)
        if (CListCtrl* totals = TotalsList())
            totals->Invalidate(FALSE);
}

// Rows without a group compare equal to any other, as does any pair in a column that has no value.
int CGroupRiskView::CompareRows(const CPosRow* a, const CPosRow* b, int column, bool ascending)
{
    const CMasterGroup* x = GroupOf(a);
    const CMasterGroup* y = GroupOf(b);
    if (x == nullptr || y == nullptr)
        return 0;
    int result = 0;
    if (column == grouprisk::NameColumn) {
        // Ordinal: code unit by code unit as unsigned 16-bit values.
        const int n = std::min(x->Name.GetLength(), y->Name.GetLength());
        // Stops at the first differing unit, so "B" (66) comes before "a" (97). If the shorter
        // name is a prefix of the longer, the lengths decide: "AB" before "ABC".
        for (int i = 0; i < n && result == 0; ++i) {
            const auto p = static_cast<unsigned short>(x->Name[i]), q = static_cast<unsigned short>(y->Name[i]);
            result = p < q ? -1 : p > q ? 1 : 0;
        }
        if (result == 0)
            result = x->Name.GetLength() < y->Name.GetLength() ? -1 : x->Name.GetLength() > y->Name.GetLength() ? 1 : 0;
    } else if (column == grouprisk::QtyColumn) {
        // Compared rather than subtracted, so large quantities of opposite sign cannot overflow.
        result = x->TotalQty < y->TotalQty ? -1 : x->TotalQty > y->TotalQty ? 1 : 0;
    } else if (const double* p = ValueOf(*x, column); p != nullptr) {
        // Whether ValueOf returns null depends on the column alone, so the test of the first row's
        // pointer covers this one.
        const double q = *ValueOf(*y, column);
        result = *p < q ? -1 : *p > q ? 1 : 0;
    }
    return ascending ? result : -result;
}

void CGroupRiskView::SortByColumn(int column, bool ascending)
{
    // Stored before the window test, so an order chosen without a window is used by the next
    // Resort.
    m_sortColumn = column;
    m_ascending = ascending;
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    // Blank rows are dropped from the list before sorting, since their empty name would place them
    // among the groups.
    for (int i = list.GetItemCount() - 1; i >= 0; --i)
        if (IsBlankRow(reinterpret_cast<CPosRow*>(list.GetItemData(i))))
            list.DeleteItem(i);
    SortKey key{column, ascending};
    // The sort finishes before the call returns, so a key on the stack is enough.
    list.SortItems(&CompareItems, reinterpret_cast<DWORD_PTR>(&key));
    Renumber();
    m_eraseDone = false;
    if (m_header.GetSafeHwnd() != nullptr) {
        m_header.SetSortCol(column);
        m_header.SetSortUp(ascending);
        m_header.Invalidate();
    }
}

// A negative sort column means no order was chosen; the items then stay where they are and only
// their indexes are refreshed.
void CGroupRiskView::Resort()
{
    if (m_sortColumn >= 0)
        SortByColumn(m_sortColumn, m_ascending);
    else
        Renumber();
}

// Makes each ListIndex match the item's position again. Needed after any insertion, deletion or
// sort.
void CGroupRiskView::Renumber()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i)
        if (auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i)))
            row->ListIndex = i;
}

// The totals row is recognised by address and goes its own way. Blank rows, detached rows and the
// filler column give an empty text.
CString CGroupRiskView::GetCellText(const CPosRow* row, int column) const
{
    if (row == &m_totalsRow)
        return GetTotalsCellText(column);
    const CMasterGroup* group = GroupOf(row);
    if (group == nullptr || group->Name.IsEmpty() || column < 0 || column >= grouprisk::DataColumns)
        return CString();
    return FormatColumn(*group, column);
}

CString CGroupRiskView::GetTotalsCellText(int column) const
{
    if (column == grouprisk::NameColumn || IsPercentage(column) || column < 0 || column >= grouprisk::DataColumns)
        return CString();
    // The chosen columns end at the first negative id: with 1, 5, -1, 7 the totals of columns 1
    // and 5 are shown and 7 is not reached.
    for (int id : m_totalCols) {
        if (id < 0)
            break;
        if (id == column)
            return FormatColumn(*m_totalsGroup, column);
    }
    return CString();
}

// The number behind a cell, unformatted. The name, a missing group and unknown columns give 0.
double CGroupRiskView::GetCellValue(const CPosRow* row, int column) const
{
    const CMasterGroup* group = GroupOf(row);
    if (group == nullptr || column == grouprisk::NameColumn)
        return 0;
    if (column == grouprisk::QtyColumn)
        return group->TotalQty;
    const double* value = ValueOf(*group, column);
    return value != nullptr ? *value : 0;
}

// Appends the group list's file and then the filter's, each without its folder, as in " -
// [a.grp]"; an empty path adds nothing.
void CGroupRiskView::UpdateTitle()
{
    if (m_frame == nullptr)
        return;
    const CGlobal* global = CGlobal::Instance();
    CString title = global != nullptr ? global->CmdLine.m_strPid : CString();
    // The cast gives both pointers the same type, without which the braced list would not compile.
    for (const CString* file : {static_cast<const CString*>(&m_listFile), &Filter.GetFilePath()})
        if (!file->IsEmpty())
            title += _T(" - [") + file->Mid(file->ReverseFind(_T('\\')) + 1) + _T("]");
    m_frame->SetWindowTitle(title);
}

// Repaints without erasing the background first and posts the relayout, so several calls in a row
// do not lay out in between.
void CGroupRiskView::RepaintBelowRows(bool withBars)
{
    if (GetSafeHwnd() == nullptr)
        return;
    Invalidate(FALSE);
    PostMessage(WM_RELAYOUT, 0, 0);
    if (!withBars)
        return;
    if (CListCtrl* totals = TotalsList())
        totals->Invalidate(FALSE);
    if (m_frame != nullptr && m_frame->StatusBar.GetSafeHwnd() != nullptr)
        m_frame->StatusBar.Invalidate(FALSE);
}
