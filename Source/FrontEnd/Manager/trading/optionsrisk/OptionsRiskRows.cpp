// The options risk view's rows: built from the cache's risk items, kept
// through the filter and the user's hiding, re-filtered after the cache's
// recalculations; the sort and the totals.
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

// A row as the filter reads it.
class CRowValues : public COrFilterRow {
public:
    CRowValues(const COptionsRiskView& view, CPosRow& row) : m_view(view), m_row(row) {}
    bool HasItem() const override { return m_row.ItemInfo != nullptr; }
    void SetVisible(bool visible) override { m_row.Visible = visible; }
    const CString& Underlying() const override { return m_row.ItemInfo->Underlying; }
    const CString& Account() const override { return m_row.ItemInfo->Acct; }
    double Number(int column) override
    {
        if (column == 7 || column == 11 || column == 12)
            m_view.QuoteOf(m_row);
        return m_view.GetCellValue(&m_row, column);
    }

private:
    const COptionsRiskView& m_view;
    CPosRow& m_row;
};

// The order of the passes over every row: by the place of the row's item
// in memory (the cache makes its items one after the other), rows without
// an item first.
bool ByItemPlace(const CPosRow* a, const CPosRow* b) { return std::less<const CItemInfo*>()(a->ItemInfo, b->ItemInfo); }

// The passes over every row wait on memory more than they compute: a row,
// its item, the item's first position node and that position each lie apart
// and each is reached through the one before. Each link is asked for a few
// rows ahead of the pass, once the link that leads to it has had time to
// arrive, so that the rows' reads overlap instead of following one another.
void PrefetchAhead(const std::vector<CPosRow*>& rows, std::size_t at)
{
    constexpr std::size_t rowAhead = 32, itemAhead = 24, nodeAhead = 16, positionAhead = 8;
    const std::size_t count = rows.size();
    if (at + rowAhead < count) {
        const CPosRow* row = rows[at + rowAhead];
        __builtin_prefetch(&row->Visible);
        __builtin_prefetch(&row->QuoteRecord);
        __builtin_prefetch(&row->ItemInfo);
    }
    if (at + itemAhead < count)
        if (const CItemInfo* item = rows[at + itemAhead]->ItemInfo) {
            __builtin_prefetch(&item->Positions);
            __builtin_prefetch(&item->NetPosition);
            __builtin_prefetch(&item->RealPl);
            __builtin_prefetch(&item->DailyPl);
            __builtin_prefetch(&item->PosTheta);
        }
    if (at + nodeAhead < count)
        if (const CItemInfo* item = rows[at + nodeAhead]->ItemInfo)
            __builtin_prefetch(item->Positions.GetHeadPosition());
    if (at + positionAhead < count)
        if (const CItemInfo* item = rows[at + positionAhead]->ItemInfo) {
            POSITION head = item->Positions.GetHeadPosition();
            if (head != nullptr)
                if (const CPositionItemEx* position = item->Positions.GetNext(head))
                    __builtin_prefetch(&position->Calculated);
        }
}

bool IsBlank(const CPosRow& row) { return row.ItemInfo != nullptr && row.ItemInfo->Underlying.IsEmpty(); }

struct SortKey {
    int column;
    bool ascending;
};

int CALLBACK CompareListedRows(LPARAM a, LPARAM b, LPARAM data)
{
    const auto* key = reinterpret_cast<const SortKey*>(data);
    return COptionsRiskView::CompareRows(reinterpret_cast<const CPosRow*>(a), reinterpret_cast<const CPosRow*>(b),
                                         key->column, key->ascending);
}

// The value a row sorts by; false when it has none (no item, no quote
// record yet, NaN).
bool SortValue(const CPosRow& row, int column, double& value)
{
    const CItemInfo* item = row.ItemInfo;
    if (item == nullptr)
        return false;
    const CQuoteInfo* quote = row.QuoteRecord;
    switch (column) {
    case 2: value = item->PosDelta; break;
    case 3: value = item->RealPl; break;
    case 4: value = item->UnrealPl; break;
    case 5: value = item->TotalPl; break;
    case 6: value = item->DailyPl; break;
    case 8: value = item->AhFlag ? 1 : 0; break; // unmarked first
    case 9: value = item->PosGamma; break;
    case 10: value = item->PosTheta; break;
    case 7:
        if (quote == nullptr)
            return false;
        value = qel::quote::ServerVolatility(*quote);
        break;
    case 11:
        if (quote == nullptr)
            return false;
        value = quote->LastPrice;
        break;
    case 12:
        if (quote == nullptr)
            return false;
        value = quote->Change;
        break;
    default: return false;
    }
    return !std::isnan(value);
}

} // namespace

CPosRow* COptionsRiskView::NewRow(const CString& key, CItemInfo* item)
{
    auto row = std::make_unique<CPosRow>();
    row->ItemInfo = item;
    row->Text = key;
    if (item != nullptr)
        row->SymbolKey = item->Underlying;
    CPosRow* made = row.get();
    m_rows[std::wstring(key.GetString())] = std::move(row);
    // A later item mostly lies after the others.
    if (m_rowOrder.empty() || !ByItemPlace(made, m_rowOrder.back()))
        m_rowOrder.push_back(made);
    else
        m_rowOrder.insert(std::upper_bound(m_rowOrder.begin(), m_rowOrder.end(), made, ByItemPlace), made);
    return made;
}

void COptionsRiskView::RebuildRows()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    CBaseCache::CStringMap<CItemInfo>& items = global->Cache.m_mapUnderlyingItemInfo;
    // The new rows are made in the items' memory order, so that the passes
    // over every row walk rows and items forward.
    std::vector<std::pair<CItemInfo*, CString>> added;
    for (POSITION at = items.GetStartPosition(); at != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        items.GetNextAssoc(at, key, item);
        if (item != nullptr && FindRow(key) == nullptr)
            added.emplace_back(item, key);
    }
    std::sort(added.begin(), added.end(),
              [](const auto& a, const auto& b) { return std::less<const CItemInfo*>()(a.first, b.first); });
    for (const auto& [item, key] : added)
        NewRow(key, item);
    // The filter's changes come here too: every row through it again.
    ReapplyFilter();
}

void COptionsRiskView::AddItemRow(const CString& key, CItemInfo* item)
{
    if (item == nullptr || GetSafeHwnd() == nullptr)
        return;
    if (CPosRow* existing = FindRow(key)) {
        existing->ItemInfo = item;
        return;
    }
    if (InsertRowIfVisible(NewRow(key, item)))
        ReindexRows();
}

CPosRow* COptionsRiskView::FindRow(const CString& key) const
{
    const auto found = m_rows.find(std::wstring(key.GetString()));
    return found != m_rows.end() ? found->second.get() : nullptr;
}

CPosRow* COptionsRiskView::RowAt(int listIndex) const
{
    if (listIndex < 0 || GetSafeHwnd() == nullptr || listIndex >= GetListCtrl().GetItemCount())
        return nullptr;
    return reinterpret_cast<CPosRow*>(GetListCtrl().GetItemData(listIndex));
}

CQuoteInfo* COptionsRiskView::QuoteOf(CPosRow& row) const
{
    if (row.QuoteRecord == nullptr && row.ItemInfo != nullptr && !row.ItemInfo->Underlying.IsEmpty()) {
        if (CGlobal* global = CGlobal::Instance())
            row.QuoteRecord = global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(row.ItemInfo->Underlying, 'E'));
    }
    return row.QuoteRecord;
}

bool COptionsRiskView::InsertRowIfVisible(CPosRow* row)
{
    if (row == nullptr)
        return false;
    CRowValues values(*this, *row);
    Filter.MatchRow(values);
    if (row->Hidden)
        row->Visible = false;
    if (!row->Visible)
        return false;
    CListCtrl& list = GetListCtrl();
    const int at = list.InsertItem(LVIF_PARAM, list.GetItemCount(), nullptr, 0, 0, 0, reinterpret_cast<LPARAM>(row));
    row->ListIndex = at;
    row->Visible = at >= 0;
    return row->Visible;
}

int COptionsRiskView::RefilterRow(CPosRow* row)
{
    if (row == nullptr)
        return 0;
    if (row->ListIndex >= 0) {
        CRowValues values(*this, *row);
        if (Filter.MatchRow(values) && !row->Hidden)
            return 0;
        GetListCtrl().DeleteItem(row->ListIndex);
        ReindexRows();
        return 2;
    }
    if (!InsertRowIfVisible(row))
        return 0;
    ReindexRows();
    return 1;
}

// A row the recalculation re-filters: with `all` every row holding
// positions, else those whose quote record is not known yet or carries its
// mark, or one of whose positions does.
static bool NeedsRefilter(const CPosRow& row, bool all)
{
    const CItemInfo* item = row.ItemInfo;
    if (item == nullptr || item->Positions.IsEmpty())
        return false;
    if (all || row.QuoteRecord == nullptr || row.QuoteRecord->Updated)
        return true;
    for (POSITION at = item->Positions.GetHeadPosition(); at != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(at);
        if (position != nullptr && position->Calculated)
            return true;
    }
    return false;
}

void COptionsRiskView::RefilterRows(bool all)
{
    for (CPosRow* row : m_rowOrder)
        if (NeedsRefilter(*row, all))
            RefilterRow(row);
}

void COptionsRiskView::OnRecalc(bool all)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // One pass: each row re-filtered, then counted in the totals.
    SumRows(false, all ? 2 : 1);
    Repaint(false, true);
}

void COptionsRiskView::OnAcctUpdateMsg(CBaseMsg*, CAcctItem* account)
{
    if (account == nullptr)
        return;
    const CString acct(account->Acct);
    for (const auto& [key, row] : m_rows)
        if (row->ItemInfo != nullptr && row->ItemInfo->Acct == acct) {
            Invalidate();
            return;
        }
}

void COptionsRiskView::ReapplyFilter()
{
    GetListCtrl().DeleteAllItems();
    for (CPosRow* row : m_rowOrder)
        InsertRowIfVisible(row);
    RecalcTotals(false);
    Resort();
    Repaint(true, true);
}

void COptionsRiskView::DetachRows()
{
    for (auto& [key, row] : m_rows)
        if (row->ItemInfo != nullptr && !row->ItemInfo->Underlying.IsEmpty()) {
            row->ItemInfo = nullptr;
            row->Item = nullptr;
            row->QuoteRecord = nullptr;
        }
    m_totalsItem->Reset();
    Repaint(true, true);
}

void COptionsRiskView::DeleteAllRows()
{
    m_hiddenRows.clear();
    m_rowOrder.clear();
    m_rows.clear();
}

void COptionsRiskView::ReindexRows()
{
    CListCtrl& list = GetListCtrl();
    const int count = list.GetItemCount();
    for (int i = 0; i < count; ++i)
        if (auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i)))
            row->ListIndex = i;
}

// ------------------------------------------------------------------ sort

int COptionsRiskView::CompareRows(const CPosRow* a, const CPosRow* b, int column, bool ascending)
{
    if (a == b)
        return 0;
    // Rows without a row or item go last, then by key.
    const bool hasA = a != nullptr && a->ItemInfo != nullptr, hasB = b != nullptr && b->ItemInfo != nullptr;
    if (hasA != hasB)
        return hasA ? -1 : 1;
    int order = 0;
    if (!hasA) {
        if (a == nullptr || b == nullptr)
            return a == nullptr ? 1 : -1;
    } else if (column == 0 || column == 1) {
        const CString& x = column == 0 ? a->ItemInfo->Underlying : a->ItemInfo->Acct;
        const CString& y = column == 0 ? b->ItemInfo->Underlying : b->ItemInfo->Acct;
        order = x.Compare(y);
        order = order < 0 ? -1 : order > 0 ? 1 : 0;
        if (!ascending)
            order = -order;
    } else {
        double x = 0, y = 0;
        const bool valueA = SortValue(*a, column, x), valueB = SortValue(*b, column, y);
        if (valueA != valueB)
            return valueA ? -1 : 1; // missing values after every value
        if (valueA && x != y)
            order = (x < y) == ascending ? -1 : 1;
    }
    if (order != 0)
        return order;
    const int keys = a->Text.Compare(b->Text);
    return keys < 0 ? -1 : keys > 0 ? 1 : 0;
}

void COptionsRiskView::SortRows(int column, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    m_erased = false;
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i));
        if (row != nullptr && IsBlank(*row))
            list.DeleteItem(i);
    }
    // The list's own sort: the items move with their selection, focus and
    // mark, so a selected row stays selected wherever it goes.
    SortKey key{column, ascending};
    list.SortItems(&CompareListedRows, reinterpret_cast<DWORD_PTR>(&key));
    ReindexRows();
    list.Invalidate(FALSE);
}

void COptionsRiskView::SortByColumn(int column)
{
    if (column < 0 || column >= DataColumns)
        return;
    ChooseSortColumn(m_header, column, m_sortInterval, m_sortColumn, m_sortAscending);
    SortRows(m_sortColumn, m_sortAscending);
}

void COptionsRiskView::Resort()
{
    // The sort column's mark shows only while the rows re-sort on their own.
    if (m_header.GetSafeHwnd() != nullptr) {
        if (m_sortColumn >= 0)
            m_header.SetAutoSort(m_sortColumn, m_sortInterval >= 0);
        m_header.SetSortCol(m_sortColumn);
        m_header.SetSortUp(m_sortAscending);
    }
    if (m_sortColumn >= 0)
        SortRows(m_sortColumn, m_sortAscending);
    else
        ReindexRows();
}

// ---------------------------------------------------------------- totals

bool COptionsRiskView::IsTotalsColumn(int column) const
{
    for (std::size_t i = 0; i < m_totalCols.size() && i < DataColumns; ++i) {
        if (m_totalCols[i] < 0)
            return false;
        if (m_totalCols[i] == column)
            return true;
    }
    return false;
}

namespace {

// The totals' sums, kept apart from the items while they add up.
struct CTotals {
    int net = 0;
    double delta = 0, gamma = 0, theta = 0, real = 0, unreal = 0, total = 0, daily = 0;
    void Add(const CItemInfo& item)
    {
        net += item.NetPosition;
        delta += item.PosDelta;
        gamma += item.PosGamma;
        theta += item.PosTheta;
        real += item.RealPl;
        unreal += item.UnrealPl;
        total += item.TotalPl;
        daily += item.DailyPl;
    }
    void Into(CItemInfo& sum) const
    {
        sum.NetPosition = net;
        sum.PosDelta = delta;
        sum.PosGamma = gamma;
        sum.PosTheta = theta;
        sum.RealPl = real;
        sum.UnrealPl = unreal;
        sum.TotalPl = total;
        sum.DailyPl = daily;
    }
};

} // namespace

void COptionsRiskView::RecalcTotals(bool repaintTotals) { SumRows(repaintTotals, 0); }

void COptionsRiskView::SumRows(bool repaintTotals, int refilter)
{
    CStatusBar* status = m_frame != nullptr && m_frame->StatusBar.GetSafeHwnd() != nullptr ? &m_frame->StatusBar : nullptr;
    if (!m_totalStatus && m_totalRowPos < 0) {
        if (refilter != 0)
            RefilterRows(refilter == 2);
        if (status != nullptr) {
            status->Invalidate();
            status->UpdateWindow();
        }
        return;
    }
    m_totalsItem->Reset();
    m_totalsRow.ItemInfo = m_totalsItem.get();
    // A row of the map is listed exactly while its visible flag is set;
    // blank rows, listed but not in the map, hold zeros.
    const bool hidden = m_totalRowPos >= 0 && m_includeHidden;
    CTotals sums;
    for (std::size_t at = 0; at < m_rowOrder.size(); ++at) {
        PrefetchAhead(m_rowOrder, at);
        CPosRow* row = m_rowOrder[at];
        if (refilter != 0 && NeedsRefilter(*row, refilter == 2))
            RefilterRow(row);
        if (row->ItemInfo == nullptr)
            continue;
        if (row->Visible) {
            sums.Add(*row->ItemInfo);
        } else if (hidden && row->ItemInfo->NetPosition == 0) {
            CRowValues values(*this, *row);
            if (Filter.MatchRow(values))
                sums.Add(*row->ItemInfo);
            row->Visible = false;
        }
    }
    sums.Into(*m_totalsItem);
    if (m_totalStatus && status != nullptr) {
        CString text;
        text.Format(LoadResString(6348).IsEmpty() ? CString(_T("%s Entries")) : LoadResString(6348),
                    FormatQty(static_cast<int>(m_rows.size()), true, false).GetString());
        status->SetPaneText(1, text);
    }
    if (repaintTotals)
        if (CListCtrl* totals = TotalsList()) {
            totals->Invalidate();
            totals->UpdateWindow();
        }
}
