// The global position summary's rows: the account rows built from the
// cache's risk items, the position rows listed under an expanded account,
// the list kept in step with pushed messages, the quotes of the listed
// symbols, and the sort.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsCurrencies.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/FrameWnd.h"

#include <algorithm>
#include <climits>

namespace {

// Gives the sort code its cell text without it knowing the view's type. The untyped pointer must
// be the CGlobalPsView that was put into the CGlobalPsSortParams beside this function, since the
// cast checks nothing.
CString CellTextOf(const void* view, const CPosRow& row, int position)
{
    return static_cast<const CGlobalPsView*>(view)->GetCellText(&row, position);
}

CItemInfo* RiskItemOf(const CString& account)
{
    // A failed Lookup leaves the pointer as it was, so this null is the answer for an unknown
    // account, as it is for an empty name or when there is no CGlobal instance.
    CItemInfo* info = nullptr;
    if (CGlobal* g = CGlobal::Instance(); g != nullptr && !account.IsEmpty())
        g->Cache.m_mapItemInfo.Lookup(account, info);
    return info;
}

} // namespace

// ---------------------------------------------------------------- helpers

CPosRow* CGlobalPsView::RowAt(int listIndex) const
{
    // Null stands for no window, a negative index or one past the end. Loops such as the one in
    // CollapseAccount rely on that to stop at the bottom of the list.
    if (GetSafeHwnd() == nullptr || listIndex < 0)
        return nullptr;
    const CListCtrl& list = const_cast<CGlobalPsView*>(this)->GetListCtrl();
    if (listIndex >= list.GetItemCount())
        return nullptr;
    // The item data is the row pointer that InsertRow passed as LPARAM, so a row must leave the
    // list before it is deleted.
    return reinterpret_cast<CPosRow*>(list.GetItemData(listIndex));
}

CPosRow* CGlobalPsView::FindAccountRow(const CString& account) const
{
    const auto found = m_acctRows.find(account.Std());
    return found != m_acctRows.end() ? found->second : nullptr;
}

CPosRow* CGlobalPsView::FindPositionRow(const CPosRowKey& key) const
{
    const auto found = m_rowMap.find(key);
    return found != m_rowMap.end() ? found->second : nullptr;
}

CPosRow* CGlobalPsView::FindAccountSubtotal(const CString& account, const CString& group) const
{
    const auto found = m_acctSubtotals.find({account.Std(), group.Std()});
    return found != m_acctSubtotals.end() ? found->second : nullptr;
}

CPosRow* CGlobalPsView::FindGrandSubtotal(const CString& group) const
{
    const auto found = m_grandSubtotals.find(group.Std());
    return found != m_grandSubtotals.end() ? found->second : nullptr;
}

bool CGlobalPsView::IsSymbolShown(const CString& symbolDashInstrument) const
{
    // m_symbolRows holds only listed position rows, so a symbol held solely in collapsed accounts
    // is not shown. The answer is current only after ReindexRows when rows were inserted in the
    // middle.
    return m_symbolRows.count(symbolDashInstrument.Std()) != 0;
}

// Subtotal rows own their items (the row itself does not know it); account
// rows own theirs through CPosRow; position rows own none.
void CGlobalPsView::DeleteRow(CPosRow* row) const
{
    if (row == nullptr)
        return;
    if (row->IsSubtotalA || row->IsSubtotalB) {
        delete row->Item;
        row->Item = nullptr;
    }
    delete row;
}

void CGlobalPsView::ProgressPaint(int& counter) { ProgressRepaint(*this, GetListCtrl(), counter); }

CPosRow* CGlobalPsView::MakePositionRow(CPositionItemEx* item) const
{
    // Without an account record there are no groups to copy, so no row is made and the callers
    // skip the position.
    CAcctItem* account = Global().Cache.FindAccount(CString(item->Acct));
    if (account == nullptr)
        return nullptr;
    auto* row = new CPosRow;
    row->Visible = true;
    row->FilterExempt = true;
    // The row borrows the position record. DetachPositionRows and DropCacheRecords clear this
    // pointer, so code walking m_rowMap has to expect null.
    row->Item = item;
    row->Currency = GetRowCurrency(CBaseCache::MakeSymbolKey(item->Sym, item->Instrument));
    row->AcctGroup = CString(account->GroupId);
    row->BoGroup = CString(account->BoGroupId);
    return row;
}

// ------------------------------------------------------------ loading rows

void CGlobalPsView::ClearRows()
{
    // The list drops its items before any row is freed, because its item data points at the rows.
    m_freeing = true;
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    m_freeing = false;
    for (auto& [key, row] : m_rowMap)
        DeleteRow(row);
    m_rowMap.clear();
    DeleteSubtotals();
    // Account rows are freed through m_acctOrder alone. m_acctRows leads to the same rows by name
    // and is just cleared, or they would be freed twice.
    for (CPosRow* row : m_acctOrder)
        DeleteRow(row);
    m_acctOrder.clear();
    m_acctRows.clear();
    m_symbolRows.clear();
    m_currencies->Clear();
    m_rightClickItem = m_rightClickSubItem = -1;
    m_rightClickAccount.Empty();
}

void CGlobalPsView::LoadRows()
{
    // The withdrawal goes out first: it is built from the symbol keys in m_rowMap, which ClearRows
    // empties.
    RequestQuotes(false, true);
    ClearRows();
    SizeMarkerColumn();
    LoadAccountRows();
    RequestQuotes(true, true);
}

void CGlobalPsView::LoadAccountRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    CBaseCache& cache = Global().Cache;
    // Redraw stays off for the whole loop and is turned on again by FinishListing, so nothing may
    // return between the two.
    list.SetRedraw(FALSE);
    int counter = 0;
    for (POSITION pos = cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString name;
        CItemInfo* info = nullptr;
        cache.m_mapItemInfo.GetNextAssoc(pos, name, info);
        // Accounts without positions get no row here. OnPositionMsg adds one when their first
        // position arrives.
        if (info == nullptr || info->Positions.IsEmpty() || name.IsEmpty())
            continue;
        CAcctItem* account = cache.FindAccount(name);
        if (account == nullptr)
            continue;
        CPosRow* row = FindAccountRow(name);
        if (row == nullptr) {
            row = new CPosRow;
            row->IsAccountRow = true;
            // An account row has a position item of its own, not a cache record, because
            // FillAccountRow writes the account's totals into it.
            row->Item = new CPositionItemEx;
            row->Item->Acct = CStringA(name);
            AddAccountRow(name, row);
        }
        // The account's currency as it is; an empty one reads as "USD"
        // without being written into the cached record.
        CString currency(account->BaseCurrency);
        currency.Trim();
        row->Currency = currency.IsEmpty() ? CString(_T("USD")) : currency;
        row->AcctGroup = CString(account->GroupId);
        row->BoGroup = CString(account->BoGroupId);
        row->ItemInfo = info;
        row->Item->Acct = CStringA(name);
        row->Item->Instrument = static_cast<decltype(row->Item->Instrument)>(account->Instrument);
        FillAccountRow(info, row);
        // A row that fails the filter is not listed but stays among the account rows, where
        // RefreshFilteredRows can list it later.
        InsertRow(row, -1, true);
        ProgressPaint(counter);
    }
    FinishListing();
}

// After a bulk listing: redraw on, the base values, the totals, the sort
// (with the expanded accounts' positions and the subtotals) and a repaint.
void CGlobalPsView::FinishListing()
{
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(TRUE);
    list.Invalidate();
    // The account base values come before the totals and the sort, so that both work with the new
    // figures.
    UpdateAllAccountBaseValues();
    ComputeTotals();
    ApplySort();
    // This has to follow ApplySort, which lists the expanded accounts again and may make position
    // rows on the way without computing their base values.
    UpdateAllPositionBaseValues();
    RedrawRows(true, true, true);
}

void CGlobalPsView::FillAccountRow(CItemInfo* riskItem, CPosRow* row)
{
    // A null risk item leaves the row's former figures standing instead of zeroing them.
    if (riskItem == nullptr || row == nullptr || row->Item == nullptr)
        return;
    const CItemInfo& r = *riskItem;
    CPositionItemEx& p = *row->Item;
    // With an opening total of 100, 300 shares bought and 200 sold, Position is 200, DayPosition
    // 100 and TotalQty 500.
    p.Position = r.TotalAbsOpening + r.SharesBot - r.SharesSld;
    p.DayPosition = r.SharesBot - r.SharesSld;
    p.Executions = r.TicketsBot + r.TicketsSld;
    p.TotalQty = r.SharesBot + r.SharesSld;
    p.SharesBot = r.SharesBot;
    p.SharesSld = r.SharesSld;
    p.SharesSldLong = r.SharesSldLong;
    p.SharesSldShort = r.SharesSldShort;
    p.TicketsBot = r.TicketsBot;
    p.TicketsSld = r.TicketsSld;
    p.TicketsSldLong = r.TicketsSldLong;
    p.TicketsSldShort = r.TicketsSldShort;
    p.DollarsBot = r.DollarsBot;
    p.DollarsSld = r.DollarsSld;
    p.DollarsSldLong = r.DollarsSldLong;
    p.DollarsSldShort = r.DollarsSldShort;
    // A count below one gives 0 instead of a division by zero. 1500 dollars over 300 shares give
    // 5.0.
    const auto average = [](double dollars, int shares) { return shares >= 1 ? dollars / shares : 0.0; };
    p.AvgPriceBot = average(r.DollarsBot, r.SharesBot);
    p.AvgPriceSld = average(r.DollarsSld, r.SharesSld);
    p.AvgPriceSldLong = average(r.DollarsSldLong, r.SharesSldLong);
    p.AvgPriceSldShort = average(r.DollarsSldShort, r.SharesSldShort);
    p.MarketValue = r.TotalExposure;
    p.ValueNc = r.AbsValueSumNc;
    p.DailyPl = r.DailyPl;
    p.DailyPlNc = r.DailyPlNc;
    p.Real = r.RealPl;
    p.Unreal = r.UnrealPl;
    p.TotalPl = r.TotalPl;
    p.RealNc = r.RealNc;
    p.UnrealNc = r.UnrealNc;
    p.TotalPlNc = r.TotalPlNc;
    p.BpUsedNc = r.BpUsedNc;
    p.BpUsed = r.BpUsed;
    p.PosDelta = r.PosDelta;
    p.PosGamma = r.PosGamma;
    p.PosTheta = r.PosTheta;
    p.PlPerShare = r.AvgUnitGain;
    p.PosAvgPrice = r.AvgPrice;
}

void CGlobalPsView::RefreshAccountRows()
{
    // The risk item is looked up again: the cache may have replaced it.
    for (const auto& account : m_currencies->accounts) {
        // The lookup may give null, for instance when the account has left the cache.
        // FillAccountRow then keeps the last figures.
        account->row->ItemInfo = RiskItemOf(account->name);
        FillAccountRow(account->row->ItemInfo, account->row);
    }
}

void CGlobalPsView::RebuildRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    // Only the list items go here. The account rows themselves are kept and listed again in
    // m_acctOrder's order, without reading the cache.
    m_freeing = true;
    list.DeleteAllItems();
    m_freeing = false;
    list.SetRedraw(FALSE);
    int counter = 0;
    for (CPosRow* row : m_acctOrder) {
        InsertRow(row, -1, true);
        ProgressPaint(counter);
    }
    FinishListing();
}

// ------------------------------------------------------------ listing rows

bool CGlobalPsView::InsertRow(CPosRow* row, int index, bool applyFilter)
{
    // True means that the row is now in the list. Callers move their insert position on only then.
    if (row == nullptr || GetSafeHwnd() == nullptr)
        return false;
    if (applyFilter ? !MatchFilter(row) : false)
        return false;
    row->Visible = true;
    CListCtrl& list = GetListCtrl();
    // A negative index appends, as INT_MAX lies past any item. The LPARAM is what RowAt reads
    // back.
    const int at = list.InsertItem(LVIF_PARAM, index < 0 ? INT_MAX : index, nullptr, 0, 0, 0,
                                   reinterpret_cast<LPARAM>(row));
    if (at < 0) {
        row->Visible = false;
        return false;
    }
    row->ListIndex = at;
    // An appended row moves no other, so its index can be recorded at once. An insert higher up
    // shifts the rows below it, so the caller must run ReindexRows afterwards.
    if (index < 0)
        AddSymbolIndex(*row, at);
    return true;
}

void CGlobalPsView::AddSymbolIndex(const CPosRow& row, int index)
{
    // Account and subtotal rows have no symbol of their own to look up, so only position rows are
    // indexed.
    if (row.IsAccountRow || row.IsSubtotalA || row.IsSubtotalB || row.Item == nullptr || row.Item->Sym.IsEmpty())
        return;
    m_symbolRows[PosSymbolKey(*row.Item).Std()].push_back(index);
}

void CGlobalPsView::ReindexRows()
{
    // AddSymbolIndex only appends, so without this clearing each pass would add the rows' indexes
    // once more beside the outdated ones.
    m_symbolRows.clear();
    RenumberListRows(GetListCtrl(), [this](CPosRow& row, int at) { AddSymbolIndex(row, at); });
}

void CGlobalPsView::RepaintRow(int listIndex) { RepaintListRow(GetListCtrl(), listIndex); }

void CGlobalPsView::RedrawRows(bool resync, bool frameToo, bool now)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The message is posted, so the relayout runs from the message loop after this call has
    // returned, even when the repaint below is immediate.
    if (resync)
        PostMessage(WM_RELAYOUT, 0, 0);
    GetListCtrl().Invalidate(FALSE);
    // Invalidate alone waits for the next paint message, while UpdateWindow paints before
    // returning.
    if (now)
        GetListCtrl().UpdateWindow();
    if (frameToo)
        if (CListCtrl* totals = TotalsList()) {
            totals->Invalidate(FALSE);
            if (now)
                totals->UpdateWindow();
        }
}

// The account's position rows (made when missing), in the sort's order.
std::vector<CPosRow*> CGlobalPsView::AccountPositionRows(const CPosRow& accountRow, bool baseValuesForNew)
{
    std::vector<CPosRow*> working;
    if (accountRow.Item == nullptr)
        return working;
    // The risk item is looked up by name instead of taken from the row, whose pointer may be
    // outdated.
    CItemInfo* info = RiskItemOf(CString(accountRow.Item->Acct));
    if (info == nullptr)
        return working;
    ForEachKeyedPosition(*info, [&](CPositionItemEx& position, const CPosRowKey& key) {
        CPosRow* row = FindPositionRow(key);
        if (row == nullptr) {
            row = MakePositionRow(&position);
            // This leaves the lambda only: the position is skipped and the walk goes on with the
            // next one.
            if (row == nullptr)
                return;
            m_rowMap.emplace(key, row);
            if (baseValuesForNew)
                UpdatePositionBaseValues(row, nullptr);
        } else {
            // A known row is pointed at the current record, which also brings back rows whose Item
            // DetachPositionRows had cleared.
            row->Item = &position;
        }
        // Inserting each row at its place keeps the vector sorted, so the callers can list it from
        // top to bottom as it is.
        InsertSorted(working, row);
    });
    return working;
}

void CGlobalPsView::ListPositionRows(int accountRowIndex)
{
    CPosRow* account = RowAt(accountRowIndex);
    if (account == nullptr || !account->IsAccountRow || account->Item == nullptr)
        return;
    const std::vector<CPosRow*> working = AccountPositionRows(*account, true);
    // The rows go below the account's subtotal rows, and the position moves on only after a
    // successful insert, which leaves no gap between them.
    int at = FirstRowAfterSubtotals(accountRowIndex);
    CBaseCache& cache = Global().Cache;
    for (CPosRow* row : working) {
        if (!InsertRow(row, at, false))
            continue;
        ++at;
        // The key is kept on the row because RequestQuotes uses it to withdraw the subscription.
        row->SymbolKey = CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument);
        row->QuoteRecord = cache.FindQuoteInfo(row->SymbolKey);
        if (m_frame != nullptr)
            m_frame->RequestSymbolQuote(row->SymbolKey, static_cast<wchar_t>(row->Item->Instrument));
    }
    // The inserts were made at explicit indexes, so neither the new rows' symbols nor the shifted
    // rows' numbers are recorded yet.
    ReindexRows();
    GetListCtrl().Invalidate(FALSE);
}

// The rows after the account row up to the next account row go, but its
// subtotal rows directly under it stay.
void CGlobalPsView::CollapseAccount(int accountRowIndex)
{
    CListCtrl& list = GetListCtrl();
    int at = accountRowIndex + 1;
    while (const CPosRow* row = RowAt(at)) {
        if (row->IsAccountRow)
            break;
        if (row->IsSubtotalA) {
            ++at;
            continue;
        }
        // The index stays the same, as the next row moves up into the deleted one's place. Only a
        // kept subtotal row advances it.
        list.DeleteItem(at);
    }
    ReindexRows();
    list.Invalidate(FALSE);
}

void CGlobalPsView::ToggleAccount(int listIndex)
{
    CPosRow* row = RowAt(listIndex);
    if (row == nullptr || !row->IsAccountRow)
        return;
    // The flag is set even if no position can be listed. RelistExpandedRows goes by it after each
    // sort, not by what the list shows.
    row->Expanded = !row->Expanded;
    if (row->Expanded)
        ListPositionRows(listIndex);
    else
        CollapseAccount(listIndex);
    RepaintRow(listIndex);
}

void CGlobalPsView::RelistExpandedRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    CBaseCache& cache = Global().Cache;
    list.SetRedraw(FALSE);
    int counter = 0;
    // The walk goes from the bottom up, so rows inserted below an account do not move the accounts
    // still to be visited.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        CPosRow* account = RowAt(i);
        if (account == nullptr || !account->IsAccountRow || !account->Expanded)
            continue;
        // No subtotal rows are skipped here, unlike in ListPositionRows: SortRows and ApplySort
        // take them all off before calling this, and BuildSubtotals makes them anew at the end.
        int at = i + 1;
        for (CPosRow* row : AccountPositionRows(*account, false)) {
            if (!InsertRow(row, at, false))
                continue;
            ++at;
            row->SymbolKey = CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument);
            row->QuoteRecord = cache.FindQuoteInfo(row->SymbolKey);
            ProgressPaint(counter);
        }
    }
    list.SetRedraw(TRUE);
    ReindexRows();
    BuildSubtotals();
}

// The row goes before the first row it does not follow in the current
// sort (so before the rows it equals); the rows lacking the value and the
// flat positions of "Pos" go last in both directions.
void CGlobalPsView::InsertSorted(std::vector<CPosRow*>& list, CPosRow* row) const
{
    const CGlobalPsSortParams params{m_sortColumn, m_sortAscending, &CellTextOf, this};
    // Inserting 20 into 10, 20, 20 in ascending order passes the 10 and stops at the first 20, so
    // the new row gets index 1. With no such row, find_if gives the end and the row is appended.
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const CPosRow* other) { return CompareGlobalPosRows(row, other, &params) <= 0; });
    list.insert(at, row);
}

int CGlobalPsView::FirstRowAfterSubtotals(int index) const
{
    // For an account at index 4 with two subtotal rows at 5 and 6 the result is 7. Ungrouped it is
    // 5.
    int at = index + 1;
    if (!IsGrouped())
        return at;
    while (const CPosRow* row = RowAt(at)) {
        if (!row->IsSubtotalA)
            break;
        ++at;
    }
    return at;
}

// Takes the account row off the list when it fails the filter (its
// position and subtotal rows first), lists it again when it passes (its
// subtotal rows are built again by the caller).
int CGlobalPsView::RefilterRow(CPosRow* row)
{
    // The result is 0 when the list stays as it was, 1 when the account was listed again and 2
    // when it was taken off. RefreshFilteredRows only asks whether it is nonzero.
    if (row == nullptr || !row->IsAccountRow || GetSafeHwnd() == nullptr)
        return 0;
    CListCtrl& list = GetListCtrl();
    if (row->ListIndex >= 0 && row->Visible) {
        if (MatchFilter(row)) {
            row->Visible = true;
            return 0;
        }
        const int index = row->ListIndex;
        if (row->Expanded)
            CollapseAccount(index);
        // The row below is always at index + 1, because each deletion moves the next one up.
        while (const CPosRow* below = RowAt(index + 1)) {
            if (!below->IsSubtotalA)
                break;
            list.DeleteItem(index + 1);
        }
        list.DeleteItem(index);
        row->Visible = false;
        ReindexRows();
        return 2;
    }
    if (!InsertRow(row, -1, true))
        return 0;
    // InsertRow appended the account and set its ListIndex, so the positions can go straight below
    // it.
    if (row->Expanded)
        ListPositionRows(row->ListIndex);
    ReindexRows();
    return 1;
}

void CGlobalPsView::RefreshFilteredRows(bool)
{
    bool changed = false;
    // RefilterRow stands to the left of the "or" so that it runs for each account. The other way
    // round, the first change would short-circuit the rest.
    for (CPosRow* row : m_acctOrder)
        changed = RefilterRow(row) != 0 || changed;
    // An account listed again gets its subtotal rows back, and the grand
    // rows count only the accounts that are listed.
    if (changed && IsGrouped())
        BuildSubtotals();
    // The totals are computed even when no row came or went, since the figures behind the rows may
    // have changed.
    ComputeTotals();
    RedrawRows(false, true, false);
}

void CGlobalPsView::RefreshAfterRecalc()
{
    // A listing grouped under the default currency before its quote came
    // goes under the currency the quote names.
    if (m_currencies->SettleGuesses(*this)) {
        m_currencies->ForgetPositions();
        if (m_sortColumn == CurrencyPosition)
            BuildSubtotals();
    }
    // One rate per currency for the whole refresh (a missing pair stays in
    // the memo as 0 until the next refresh).
    m_currencies->rates.clear();
    m_currencies->memo = true;
    // The order matters: the risk figures are copied first, the base values are derived from them,
    // and the subtotals are computed last.
    RefreshAccountRows();
    UpdateAllAccountBaseValues();
    RecalcSubtotals();
    m_currencies->memo = false;
    UpdateAllPositionBaseValues();
    // The filter is applied after the figures are refreshed, so that it judges the accounts by
    // their new values.
    RefreshFilteredRows(false);
}

// ---------------------------------------------------------------- updates

void CGlobalPsView::OnPositionMsg(CBaseMsg* msg, CPositionItemEx* item)
{
    // Three cases follow: a position that has a row is updated in place, a new one in a known
    // account is added below it, and the first one of an unknown account brings the account row
    // with it.
    if (msg == nullptr || item == nullptr)
        return;
    // The cast is unchecked, so this handler may be called with position messages only.
    const auto* position = static_cast<const CPositionMsg*>(msg);
    if (position->Sym.IsEmpty() || position->Acct.IsEmpty())
        return;
    const CString name(position->Acct);
    // The record's currency and the account's positions are read again.
    m_currencies->positionCurrency.erase(item);
    if (CCurrencyState::Account* kept = m_currencies->Of(FindAccountRow(name))) {
        kept->entries.clear();
        kept->generation = -1;
    }
    const wchar_t instrument = static_cast<wchar_t>(position->Instrument);
    const CPosRowKey key = CPosRowKey::ForPositionA(position->Sym, position->Acct, position->Instrument);
    if (CPosRow* row = FindPositionRow(key)) {
        row->Item = item;
        UpdatePositionBaseValues(row, nullptr);
        return;
    }
    // The pointer frees the row on the paths that do not hand it to m_rowMap. For a collapsed
    // account it serves only the subtotal update below, and ListPositionRows makes another one
    // when the account is expanded.
    std::unique_ptr<CPosRow> made(MakePositionRow(item));
    if (!made)
        return;
    if (CPosRow* account = FindAccountRow(name)) {
        // The plain pointer is taken first, because release empties made while the row is still
        // needed for the subtotals.
        CPosRow* shown = made.get();
        if (account->Expanded) {
            UpdatePositionBaseValues(made.get(), nullptr);
            CPosRow* row = made.release();
            m_rowMap.emplace(key, row);
            // An expanded account may be filtered out of the list. The new row then only waits in
            // m_rowMap until RefilterRow lists the account again.
            if (account->ListIndex >= 0 && account->Visible && InsertRow(row, FirstRowAfterSubtotals(account->ListIndex), false)) {
                ReindexRows();
                row->SymbolKey = CBaseCache::MakeSymbolKey(item->Sym, item->Instrument);
                row->QuoteRecord = Global().Cache.FindQuoteInfo(row->SymbolKey);
                if (m_frame != nullptr)
                    m_frame->RequestSymbolQuote(row->SymbolKey, instrument);
            }
        }
        account->ItemInfo = RiskItemOf(name);
        FillAccountRow(account->ItemInfo, account);
        UpdateAccountBaseValues(account, nullptr);
        RepaintRow(account->ListIndex);
        if (account->ListIndex >= 0)
            UpdateSubtotals(account->ListIndex, name, shown->Currency, instrument, shown);
        return;
    }
    CItemInfo* info = RiskItemOf(name);
    CAcctItem* record = Global().Cache.FindAccount(name);
    // Without a risk item holding positions and an account record there is nothing to fill the row
    // from, so the message adds none.
    if (info == nullptr || info->Positions.IsEmpty() || record == nullptr)
        return;
    auto* account = new CPosRow;
    account->IsAccountRow = true;
    CString currency(record->BaseCurrency);
    currency.Trim();
    account->Currency = currency.IsEmpty() ? CString(_T("USD")) : currency;
    account->AcctGroup = CString(record->GroupId);
    account->BoGroup = CString(record->BoGroupId);
    account->Item = new CPositionItemEx;
    account->Item->Acct = CStringA(name);
    account->Item->Instrument = static_cast<decltype(account->Item->Instrument)>(record->Instrument);
    account->ItemInfo = info;
    AddAccountRow(name, account);
    FillAccountRow(info, account);
    UpdateAccountBaseValues(account, nullptr);
    if (InsertRow(account, -1, true)) {
        ReindexRows();
        UpdateSubtotals(account->ListIndex, name, made->Currency, instrument, made.get());
    }
}

void CGlobalPsView::OnAcctUpdateMsg(CBaseMsg*, CAcctItem* acct)
{
    if (acct == nullptr)
        return;
    // The account row follows its record's currency and instrument.
    if (CPosRow* account = FindAccountRow(CString(acct->Acct)); account != nullptr && account->Item != nullptr) {
        CString currency(acct->BaseCurrency);
        currency.Trim();
        account->Currency = currency.IsEmpty() ? CString(_T("USD")) : currency;
        account->Item->Instrument = static_cast<decltype(account->Item->Instrument)>(acct->Instrument);
    }
    bool matched = false;
    // The map is keyed by position, so the account's rows are found by walking all of it. Rows
    // without a record are passed over.
    for (auto& [key, row] : m_rowMap) {
        if (row->Item == nullptr || row->Item->Acct != acct->Acct)
            continue;
        row->AcctGroup = CString(acct->GroupId);
        row->BoGroup = CString(acct->BoGroupId);
        matched = true;
    }
    if (matched && GetSafeHwnd() != nullptr)
        GetListCtrl().Invalidate(FALSE);
}

void CGlobalPsView::DetachPositionRows()
{
    m_currencies->ForgetPositions();
    // The rows stay in the map without a record until AccountPositionRows or a position message
    // points them at one again.
    for (auto& [key, row] : m_rowMap)
        if (row->Item != nullptr && !row->Item->Sym.IsEmpty())
            row->Item = nullptr;
}

// The cache frees its records: nothing may point to them any longer.
void CGlobalPsView::DropCacheRecords()
{
    m_currencies->ForgetPositions();
    for (auto& [key, row] : m_rowMap) {
        row->Item = nullptr;
        row->ItemInfo = nullptr;
        row->QuoteRecord = nullptr;
    }
    // The account rows keep their Item, which is their own and not a cache record.
    for (CPosRow* row : m_acctOrder) {
        row->ItemInfo = nullptr;
        row->QuoteRecord = nullptr;
    }
}

// ----------------------------------------------------------------- quotes

void CGlobalPsView::RequestQuotes(bool subscribe, bool answerFromCache)
{
    CGlobal& g = Global();
    // With quotes switched off no request is sent. Subscribing then comes down to binding the rows
    // to what the cache already holds.
    if (g.Cache.NoQuote) {
        if (subscribe)
            BindQuotes();
        return;
    }
    CQuoteRqstMsg request;
    std::vector<CString> added;
    for (const auto& [key, row] : m_rowMap) {
        if (row->Item == nullptr)
            continue;
        // A subscription names the symbol of the current record, while a withdrawal names the key
        // kept on the row.
        const CString symbol =
            subscribe ? CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument) : row->SymbolKey;
        // Each symbol is asked for once, however many accounts hold it.
        if (symbol.IsEmpty() || std::find(added.begin(), added.end(), symbol) != added.end())
            continue;
        CString base, exchange;
        g.SplitSymbolExchange(symbol, base, exchange);
        if (base.IsEmpty())
            base = symbol;
        // The converted text needs a name of its own, so that the pointer passed to AddSym stays
        // valid during the call.
        const CStringA source(exchange);
        request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : source.GetString());
        added.push_back(symbol);
    }
    if (request.GetSymCount() == 0 || m_frame == nullptr)
        return;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.SourceThreadId = m_frame->GetFrameId();
    g.Services.RequestQuotes(&request, m_frame, answerFromCache);
}

void CGlobalPsView::BindQuotes()
{
    // Currencies remembered for the positions are dropped first, as the rows' currencies are read
    // again below.
    m_currencies->ForgetPositions();
    CBaseCache& cache = Global().Cache;
    for (auto& [key, row] : m_rowMap) {
        if (row->Item != nullptr)
            row->SymbolKey = CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument);
        // A row without a record is still bound by the key it had before.
        row->QuoteRecord = row->SymbolKey.IsEmpty() ? nullptr : cache.FindQuoteInfo(row->SymbolKey);
        if (!row->SymbolKey.IsEmpty())
            row->Currency = GetRowCurrency(row->SymbolKey);
    }
    RedrawRows(false, false, false);
}

CString CGlobalPsView::GetRowCurrency(const CString& symbol) const
{
    CString currency;
    FindRowCurrency(symbol, currency);
    return currency;
}

bool CGlobalPsView::FindRowCurrency(const CString& symbol, CString& currency) const
{
    // The quote's own currency wins, then the symbol's currency from the cache, then "USD".
    CBaseCache& cache = Global().Cache;
    const CQuoteInfo* quote = symbol.IsEmpty() ? nullptr : cache.FindQuoteInfo(symbol);
    if (quote != nullptr && !quote->Currency.IsEmpty()) {
        currency = CString(quote->Currency);
        return true;
    }
    currency = cache.GetSymbolCurrency(symbol, false);
    // This is decided before the default is filled in. No quote and no symbol currency give "USD"
    // with false, a guess that may be settled later, while a quote that names no currency gives
    // "USD" with true.
    const bool known = quote != nullptr || !currency.IsEmpty();
    if (currency.IsEmpty())
        currency = _T("USD");
    return known;
}

// ---------------------------------------------------------------- sorting

int CGlobalPsView::CompareRowsAscending(const CPosRow* a, const CPosRow* b) const
{
    // The direction is fixed, whatever m_sortAscending says.
    const CGlobalPsSortParams params{m_sortColumn, true, &CellTextOf, this};
    return CompareGlobalPosRows(a, b, &params);
}

void CGlobalPsView::SortByColumn(int position)
{
    ChooseSortColumn(m_header, position, m_sortInterval, m_sortColumn, m_sortAscending);
    SortRows(position, m_sortAscending);
}

void CGlobalPsView::RemoveNonAccountRows()
{
    CListCtrl& list = GetListCtrl();
    // Going backwards keeps the indexes still to be visited valid. Only the list items are removed
    // here, and the row objects live on.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && !row->IsAccountRow)
            list.DeleteItem(i);
    }
}

void CGlobalPsView::SortRows(int position, bool ascending)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWaitCursor wait;
    m_backgroundErased = false;
    // Only account rows may be in the list during SortItems, as position and subtotal rows would
    // be sorted away from their accounts. DeleteSubtotals comes second, when the list no longer
    // points at those rows.
    RemoveNonAccountRows();
    DeleteSubtotals();
    // The parameters can live on the stack, because SortItems calls the comparison only until it
    // returns.
    const CGlobalPsSortParams params{position, ascending, &CellTextOf, this};
    GetListCtrl().SortItems(&CompareGlobalPosRowItems, reinterpret_cast<DWORD_PTR>(&params));
    // SortItems moves the items without touching the rows' ListIndex, so the rows are numbered
    // before anything is inserted.
    ReindexRows();
    RelistExpandedRows();
    // BuildSubtotals ran at the end of the relisting, so the rows are numbered once more.
    ReindexRows();
    RedrawRows(false, false, false);
}

void CGlobalPsView::ApplySort()
{
    if (m_sortColumn >= 0) {
        m_header.SetAutoSort(m_sortColumn, m_sortInterval >= 0);
        SortRows(m_sortColumn, m_sortAscending);
        return;
    }
    // Without a sort column the accounts keep their order, but the expanded positions and the
    // subtotals are still listed anew.
    RemoveNonAccountRows();
    DeleteSubtotals();
    RelistExpandedRows();
    ReindexRows();
}

void CGlobalPsView::Resort()
{
    // A negative column means that no sort is chosen, and the list is left alone.
    if (m_sortColumn >= 0)
        SortRows(m_sortColumn, m_sortAscending);
}
