// The global position summary's subtotal rows (per account and over all
// accounts, by currency or by instrument), the values in the base currency
// and the totals row.
//
// A value that cannot be converted yet (its currency pair has no live
// quote) is NaN: its cell stays empty and it stays out of every sum until
// the rate comes. A local-currency sum over several currencies is NaN too.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pending = std::numeric_limits<double>::quiet_NaN();
constexpr LPCTSTR Mixed = _T("*");

CItemInfo* RiskItemOf(const CString& account)
{
    CItemInfo* info = nullptr;
    if (CGlobal* g = CGlobal::Instance(); g != nullptr && !account.IsEmpty())
        g->Cache.m_mapItemInfo.Lookup(account, info);
    return info;
}

void AddUnlessPending(double& to, double value)
{
    if (!std::isnan(value) && !std::isnan(to))
        to += value;
}

} // namespace

bool CGlobalPsView::IsGrouped() const { return m_sortColumn == InstPosition || m_sortColumn == CurrencyPosition; }

const CString& CGlobalPsView::PositionCurrency(const CPositionItemEx& position) const
{
    auto [at, added] = m_positionCurrency.try_emplace(&position);
    if (added)
        at->second = GetRowCurrency(CBaseCache::MakeSymbolKey(position.Sym, position.Instrument));
    return at->second;
}

std::vector<CGlobalPsView::CPositionCurrency>& CGlobalPsView::AccountCurrencies(const CPosRow& account, CItemInfo& info)
{
    std::vector<CPositionCurrency>& list = m_accountCurrencies[&account];
    std::size_t i = 0;
    for (POSITION p = info.Positions.GetHeadPosition(); p != nullptr; ++i) {
        const CPositionItemEx* position = info.Positions.GetNext(p);
        if (i < list.size() && list[i].position == position)
            continue;
        const CString currency = position != nullptr ? PositionCurrency(*position) : CString();
        if (i < list.size())
            list[i] = {position, currency};
        else
            list.push_back({position, currency});
    }
    list.resize(i);
    return list;
}

CString CGlobalPsView::GroupKey(const CPositionItemEx& position) const
{
    if (m_sortColumn == CurrencyPosition)
        return PositionCurrency(position);
    return CString(static_cast<TCHAR>(position.Instrument));
}

CString CGlobalPsView::SubtotalLabelFor(const CString& group) const
{
    if (m_sortColumn == CurrencyPosition)
        return _T("Total ") + group;
    return _T("Total ") + GetInstrumentText(group.IsEmpty() ? 0 : group[0], false, true);
}

void CGlobalPsView::ClearFigures(CPosRow& row)
{
    row.BaseCurValue = row.BaseCurDailyPnl = 0;
    if (row.Item != nullptr) {
        row.Item->Position = 0;
        row.Item->MarketValue = row.Item->ValueNc = row.Item->DailyPl = row.Item->DailyPlNc = 0;
    }
    if (const auto found = m_localCurrency.find(&row); found != m_localCurrency.end())
        found->second.Empty();
}

// A position's five figures into a subtotal row; its local figures only
// while every position added shares one currency.
void CGlobalPsView::AddFigures(CPosRow& to, const CPositionItemEx& position)
{
    AddFigures(to, position, PositionCurrency(position), m_localCurrency[&to]);
}

void CGlobalPsView::AddFigures(CPosRow& to, const CPositionItemEx& position, const CString& currency, CString& local)
{
    CPositionItemEx& p = *to.Item;
    p.Position += position.Position;
    p.MarketValue += std::fabs(position.MarketValue);
    p.DailyPl += position.DailyPl;
    if (local.IsEmpty())
        local = currency;
    else if (local != currency)
        local = Mixed;
    if (local == Mixed) {
        p.ValueNc = p.DailyPlNc = Pending;
    } else {
        p.ValueNc += std::fabs(position.ValueNc);
        p.DailyPlNc += position.DailyPlNc;
    }
}

CPosRow* CGlobalPsView::NewSubtotalRow(const CPositionItemEx& first, const CString& group, bool grand) const
{
    auto* row = new CPosRow;
    row->Visible = true;
    row->FilterExempt = true;
    (grand ? row->IsSubtotalB : row->IsSubtotalA) = true;
    row->Item = new CPositionItemEx(first);
    row->Item->Sym.Empty();
    const bool byCurrency = m_sortColumn == CurrencyPosition;
    row->Currency = byCurrency ? group : CString();
    if (byCurrency)
        row->Item->Instrument = 0;
    row->SubtotalLabel = SubtotalLabelFor(group);
    row->Text = group;
    return row;
}

void CGlobalPsView::RemoveSubtotalRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && (row->IsSubtotalA || row->IsSubtotalB))
            list.DeleteItem(i);
    }
}

void CGlobalPsView::DeleteSubtotals()
{
    RemoveSubtotalRows();
    for (auto& [key, row] : m_acctSubtotals)
        DeleteRow(row);
    for (auto& [key, row] : m_grandSubtotals)
        DeleteRow(row);
    m_acctSubtotals.clear();
    m_grandSubtotals.clear();
    m_localCurrency.clear();
}

// The place of a new subtotal row within its block (the account's rows
// under the account row from `from`, or the grand rows from the top).
int CGlobalPsView::SortedPlace(const CPosRow& row, int from, bool grand) const
{
    const CGlobalPsSortParams params{m_sortColumn, m_sortAscending, nullptr, nullptr};
    int at = from;
    while (const CPosRow* other = RowAt(at)) {
        if (grand ? !other->IsSubtotalB : !other->IsSubtotalA)
            break;
        if (CompareGlobalPosRows(&row, other, &params) <= 0)
            break;
        ++at;
    }
    return at;
}

void CGlobalPsView::BuildSubtotals()
{
    DeleteSubtotals();
    if (!IsGrouped() || GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    std::unordered_map<std::wstring, CPosRow*> grandMap;
    std::vector<CPosRow*> grandList;
    int counter = 0;
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        CPosRow* account = RowAt(i);
        if (account == nullptr || !account->IsAccountRow || account->Item == nullptr)
            continue;
        const CString name(account->Item->Acct);
        CItemInfo* info = RiskItemOf(name);
        if (info == nullptr)
            continue;
        std::unordered_map<std::wstring, CPosRow*> accountMap;
        std::vector<CPosRow*> accountList;
        for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr;) {
            const CPositionItemEx* position = info->Positions.GetNext(p);
            if (position == nullptr || position->Sym.IsEmpty())
                continue;
            const CString group = GroupKey(*position);
            for (auto [map, working, grand] : {std::tuple{&accountMap, &accountList, false},
                                               std::tuple{&grandMap, &grandList, true}}) {
                auto found = map->find(group.Std());
                if (found == map->end()) {
                    CPosRow* row = NewSubtotalRow(*position, group, grand);
                    ClearFigures(*row);
                    found = map->emplace(group.Std(), row).first;
                    InsertSorted(*working, row);
                }
                AddFigures(*found->second, *position);
            }
        }
        for (auto at = accountList.rbegin(); at != accountList.rend(); ++at) {
            CPosRow* row = *at;
            UpdateAccountBaseValues(row, nullptr);
            m_acctSubtotals[{name.Std(), row->Text.Std()}] = row;
            InsertRow(row, i + 1, false);
            ProgressPaint(counter);
        }
    }
    for (auto& [group, row] : grandMap)
        m_grandSubtotals[group] = row;
    for (auto at = grandList.rbegin(); at != grandList.rend(); ++at) {
        SumGrandRow(**at);
        InsertRow(*at, 0, false);
    }
    list.SetRedraw(TRUE);
    list.Invalidate();
    ReindexRows();
}

// A grand row's figures: the sums of the account subtotal rows of its
// group, the base values as those rows converted them.
void CGlobalPsView::SumGrandRow(CPosRow& grand)
{
    if (grand.Item == nullptr)
        return;
    const std::wstring group = grand.Text.Std();
    CPositionItemEx& g = *grand.Item;
    grand.BaseCurValue = grand.BaseCurDailyPnl = 0;
    g.Position = 0;
    g.MarketValue = g.ValueNc = g.DailyPl = g.DailyPlNc = 0;
    CString local;
    for (const auto& [key, row] : m_acctSubtotals) {
        if (key.group != group || row->Item == nullptr)
            continue;
        g.Position += row->Item->Position;
        g.MarketValue += row->Item->MarketValue;
        g.DailyPl += row->Item->DailyPl;
        AddUnlessPending(grand.BaseCurValue, row->BaseCurValue);
        AddUnlessPending(grand.BaseCurDailyPnl, row->BaseCurDailyPnl);
        const CString& currency = m_localCurrency[row];
        if (local.IsEmpty())
            local = currency;
        else if (local != currency)
            local = Mixed;
        g.ValueNc += row->Item->ValueNc;
        g.DailyPlNc += row->Item->DailyPlNc;
    }
    if (local == Mixed)
        g.ValueNc = g.DailyPlNc = Pending;
    m_localCurrency[&grand] = local;
}

void CGlobalPsView::UpdateSubtotals(int accountRowIndex, const CString& account, const CString& currency,
                                    wchar_t instrument, CPosRow* positionRow)
{
    if (!IsGrouped())
        return;
    const CPosRow* accountRow = RowAt(accountRowIndex);
    if (accountRow == nullptr || !accountRow->IsAccountRow)
        return;
    const CString group = m_sortColumn == CurrencyPosition ? currency : CString(static_cast<TCHAR>(instrument));
    CPosRow* sub = FindAccountSubtotal(account, group);
    const bool canCreate = positionRow != nullptr && positionRow->Item != nullptr;
    if (sub == nullptr && canCreate) {
        sub = NewSubtotalRow(*positionRow->Item, group, false);
        ClearFigures(*sub);
        m_acctSubtotals[{account.Std(), group.Std()}] = sub;
        InsertRow(sub, SortedPlace(*sub, accountRowIndex + 1, false), false);
        ReindexRows();
    }
    if (sub != nullptr) {
        ClearFigures(*sub);
        if (CItemInfo* info = RiskItemOf(account))
            for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr;)
                if (const CPositionItemEx* position = info->Positions.GetNext(p);
                    position != nullptr && !position->Sym.IsEmpty() && GroupKey(*position) == group)
                    AddFigures(*sub, *position);
        UpdateAccountBaseValues(sub, nullptr);
        RepaintRow(sub->ListIndex);
    }
    CPosRow* grand = FindGrandSubtotal(group);
    if (grand == nullptr && canCreate) {
        grand = NewSubtotalRow(*positionRow->Item, group, true);
        m_grandSubtotals[group.Std()] = grand;
        InsertRow(grand, SortedPlace(*grand, 0, true), false);
        ReindexRows();
    }
    if (grand != nullptr) {
        SumGrandRow(*grand);
        RepaintRow(grand->ListIndex);
    }
}

void CGlobalPsView::RecalcSubtotals()
{
    if (!IsGrouped())
        return;
    for (auto& [key, row] : m_acctSubtotals)
        ClearFigures(*row);
    // Per account its few groups, each looked up once.
    struct Group {
        CString key;
        CPosRow* row;
        CString local;
    };
    std::vector<Group> groups;
    const bool byCurrency = m_sortColumn == CurrencyPosition;
    for (const CPosRow* account : m_acctOrder) {
        const CString name(account->Item->Acct);
        CItemInfo* info = account->ItemInfo != nullptr ? account->ItemInfo : RiskItemOf(name);
        if (info == nullptr)
            continue;
        groups.clear();
        for (const CPositionCurrency& entry : AccountCurrencies(*account, *info)) {
            const CPositionItemEx* position = entry.position;
            if (position == nullptr || position->Sym.IsEmpty())
                continue;
            const CString instrument = byCurrency ? CString() : CString(static_cast<TCHAR>(position->Instrument));
            const CString& key = byCurrency ? entry.currency : instrument;
            auto at = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.key == key; });
            if (at == groups.end())
                at = groups.insert(groups.end(), Group{key, FindAccountSubtotal(name, key), CString()});
            if (at->row != nullptr)
                AddFigures(*at->row, *position, entry.currency, at->local);
        }
        for (const Group& g : groups)
            if (g.row != nullptr)
                m_localCurrency[g.row] = g.local;
    }
    CQuoteRqstMsg request;
    for (auto& [key, row] : m_acctSubtotals)
        UpdateAccountBaseValues(row, &request);
    SendConversionRequest(request);
    for (auto& [key, row] : m_grandSubtotals)
        SumGrandRow(*row);
}

// ---------------------------------------------------------- base values

void CGlobalPsView::SendConversionRequest(CQuoteRqstMsg& request)
{
    CGlobal& g = Global();
    if (request.GetSymCount() == 0 || g.Cache.NoQuote)
        return;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    // On behalf of the main window: the cache keeps the pair for everyone.
    g.Services.RequestQuotes(&request, reinterpret_cast<CBaseFrame*>(g.MainFrame), true);
}

void CGlobalPsView::UpdatePositionBaseValues(CPosRow* row, CQuoteRqstMsg* request)
{
    if (row == nullptr || row->Item == nullptr)
        return;
    const CPositionItemEx& p = *row->Item;
    if (m_baseCurrency.IsEmpty()) {
        row->BaseCurValue = p.MarketValue;
        row->BaseCurDailyPnl = p.DailyPl;
        return;
    }
    CQuoteRqstMsg own;
    CQuoteRqstMsg* into = request != nullptr ? request : &own;
    // A copy: the rate's look-up writes the record it is given.
    CAcctItem target;
    target.Acct = p.Acct;
    target.BaseCurrency = CStringA(m_baseCurrency);
    bool ok = true;
    const double rate = Global().GetFxRate(CString(p.Sym), p.Instrument, target, row->QuoteRecord, into, &ok, CString());
    if (ok) {
        row->BaseCurValue = rate * p.ValueNc;
        row->BaseCurDailyPnl = rate * p.DailyPlNc;
    } else {
        row->BaseCurValue = row->BaseCurDailyPnl = Pending;
    }
    if (request == nullptr)
        SendConversionRequest(own);
}

void CGlobalPsView::UpdateAccountBaseValues(CPosRow* row, CQuoteRqstMsg* request)
{
    if (row == nullptr || row->Item == nullptr)
        return;
    const CPositionItemEx& p = *row->Item;
    if (m_baseCurrency.IsEmpty()) {
        row->BaseCurValue = p.MarketValue;
        row->BaseCurDailyPnl = p.DailyPl;
        return;
    }
    CQuoteRqstMsg own;
    const double rate = CurrencyToBaseRate(RowAccountCurrency(*row), request != nullptr ? request : &own);
    if (rate > 0) {
        row->BaseCurValue = rate * p.MarketValue;
        row->BaseCurDailyPnl = rate * p.DailyPl;
    } else {
        row->BaseCurValue = row->BaseCurDailyPnl = Pending;
    }
    if (request == nullptr)
        SendConversionRequest(own);
}

void CGlobalPsView::UpdateAllPositionBaseValues()
{
    CQuoteRqstMsg request;
    for (auto& [key, row] : m_rowMap)
        UpdatePositionBaseValues(row, &request);
    SendConversionRequest(request);
}

void CGlobalPsView::UpdateAllAccountBaseValues()
{
    CQuoteRqstMsg request;
    for (CPosRow* row : m_acctOrder)
        UpdateAccountBaseValues(row, &request);
    SendConversionRequest(request);
}

double CGlobalPsView::AccountToBaseRate(const CString& account, CQuoteRqstMsg* request)
{
    const CAcctItem* record = Global().Cache.FindAccount(account);
    if (record == nullptr)
        return 1.0;
    // The cached record is read, never written.
    CString currency(record->BaseCurrency);
    currency.Trim();
    return CurrencyToBaseRate(currency.IsEmpty() ? CString(_T("USD")) : currency, request);
}

CString CGlobalPsView::RowAccountCurrency(const CPosRow& row) const
{
    if (row.IsAccountRow)
        return row.Currency;
    const CPosRow* account = row.Item != nullptr ? FindAccountRow(CString(row.Item->Acct)) : nullptr;
    return account != nullptr ? account->Currency : CString(_T("USD"));
}

double CGlobalPsView::CurrencyToBaseRate(const CString& currency, CQuoteRqstMsg* request)
{
    if (m_memoRates)
        if (const auto found = m_rateMemo.find(currency.Std()); found != m_rateMemo.end())
            return found->second;
    CBaseCache& cache = Global().Cache;
    double rate = 1.0;
    if (CBaseCache::NormalizeCurrency(currency) != CBaseCache::NormalizeCurrency(m_baseCurrency)) {
        const CString pair = CBaseCache::MakeCurrencyPair(currency, m_baseCurrency);
        const CQuoteInfo* quote = cache.FindQuoteInfo(pair);
        double mid = 0;
        if (quote != nullptr && quote->QuoteUsable) {
            mid = quote->Mid;
            if (mid < 1e-10 && quote->BidPrice > 0 && quote->AskPrice > 0)
                mid = (quote->BidPrice + quote->AskPrice) / 2;
        }
        if (mid < 1e-10) {
            const CStringA entry = CStringA(pair) + "@*";
            if (!cache.NoQuote && request != nullptr
                && std::find(request->Syms.begin(), request->Syms.end(), entry) == request->Syms.end())
                request->AddSym(CStringA(pair), "*");
            return 0;
        }
        rate = mid;
        cache.RegisterQuoteKeyForMain(pair);
    }
    if (m_baseCurrency == _T("GBX"))
        rate *= 100;
    if (currency == _T("GBX"))
        rate /= 100;
    if (m_memoRates)
        m_rateMemo.emplace(currency.Std(), rate);
    return rate;
}

// The visible account rows' sums; the local sums only over one currency.
void CGlobalPsView::ComputeTotals()
{
    if (m_totalRowPos < 0 || m_totalsRow.Item == nullptr)
        return;
    CPositionItemEx& t = *m_totalsRow.Item;
    t.Position = 0;
    t.ValueNc = t.DailyPlNc = 0;
    m_totalsRow.BaseCurValue = m_totalsRow.BaseCurDailyPnl = 0;
    CString local;
    for (const CPosRow* row : m_acctOrder) {
        if (!row->IsAccountRow || !row->Visible || row->Item == nullptr)
            continue;
        t.Position += row->Item->Position;
        t.ValueNc += row->Item->ValueNc;
        t.DailyPlNc += row->Item->DailyPlNc;
        AddUnlessPending(m_totalsRow.BaseCurValue, row->BaseCurValue);
        AddUnlessPending(m_totalsRow.BaseCurDailyPnl, row->BaseCurDailyPnl);
        if (local == Mixed)
            continue;
        if (CItemInfo* info = RiskItemOf(CString(row->Item->Acct)))
            for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr && local != Mixed;)
                if (const CPositionItemEx* position = info->Positions.GetNext(p);
                    position != nullptr && !position->Sym.IsEmpty()) {
                    const CString& currency = PositionCurrency(*position);
                    if (local.IsEmpty())
                        local = currency;
                    else if (local != currency)
                        local = Mixed;
                }
    }
    if (local == Mixed)
        t.ValueNc = t.DailyPlNc = Pending;
    if (CListCtrl* totals = TotalsList())
        totals->Invalidate(FALSE);
}
