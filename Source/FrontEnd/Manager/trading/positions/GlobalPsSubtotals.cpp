// The global position summary's subtotal rows (per account and over all
// accounts, by currency or by instrument), the values in the base currency
// and the totals row.
//
// A value that cannot be converted yet (its currency pair has no live
// quote) is NaN: its cell stays empty and it stays out of every sum until
// the rate comes. A local-currency sum over several currencies is NaN too.
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsCurrencies.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionRowOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// NaN spreads through plain addition and compares unequal even to itself, so sums that must
// survive a pending value go through AddUnlessPending and tests use std::isnan, never ==.
constexpr double Pending = std::numeric_limits<double>::quiet_NaN();

CItemInfo* RiskItemOf(const CString& account)
{
    // Starts as null because a failed Lookup leaves its output argument alone. An empty name, a
    // missing global object and an account without an entry therefore all end in the same null
    // result, which callers must test.
    CItemInfo* info = nullptr;
    if (CGlobal* g = CGlobal::Instance(); g != nullptr && !account.IsEmpty())
        g->Cache.m_mapItemInfo.Lookup(account, info);
    return info;
}

// The position records lie apart in memory: the sums ask for the fields
// they read a few positions ahead (a hint only: a position that went
// meanwhile is never read). The hints are always inlined: GCC takes a
// function of prefetches alone for one without effect and drops its calls.
constexpr std::size_t PositionsAhead = 16;

// The five fields are asked for one by one because they need not share a cache line. Only their
// addresses are computed here, so the record itself is not read.
[[gnu::always_inline]] inline void AskForPosition(const CPositionItemEx* position)
{
    if (position == nullptr)
        return;
    __builtin_prefetch(&position->Position);
    __builtin_prefetch(&position->ValueNc);
    __builtin_prefetch(&position->MarketValue);
    __builtin_prefetch(&position->DailyPl);
    __builtin_prefetch(&position->DailyPlNc);
}

// An entry's position and the list node the walk reads it from.
template <typename Entry> [[gnu::always_inline]] inline void AskForEntry(const Entry& entry)
{
    AskForPosition(entry.position);
    if (entry.node != nullptr)
        __builtin_prefetch(entry.node);
}

// A subtotal row's figures and base values, written as its sums are stored.
template <typename Held> [[gnu::always_inline]] inline void AskForSubtotal(const Held& held)
{
    // A group may have no subtotal row, and then all three pointers of its Held are null.
    if (held.row == nullptr)
        return;
    // The second argument 1 asks for the line ready for writing, since the base values and the
    // subtotal's currency code are about to be stored. The item comes from the Held itself, so
    // finding its address needs no read of the row.
    __builtin_prefetch(&held.row->BaseCurValue, 1);
    __builtin_prefetch(&held.row->Item);
    AskForPosition(held.item);
    __builtin_prefetch(held.subtotal, 1);
}

// A pending value is skipped and a sum that is already pending stays so. Adding 100, NaN and 50 to
// a sum that starts at 0 gives 150.
void AddUnlessPending(double& to, double value)
{
    if (!std::isnan(value) && !std::isnan(to))
        to += value;
}

// The local currency of a sum: CCurrencyState's None and Mixed.
constexpr int NoLocal = -1, MixedLocal = -2;

// The one currency of a sum so far and the next one added.
void MixCurrency(int& local, int currency)
{
    // Codes start at 0, so neither marker can equal a real currency. Codes 0, 0, 1 take local from
    // -1 to 0, leave it at 0, then turn it to -2, where a further 0 or 1 leaves it.
    if (local == NoLocal)
        local = currency;
    else if (local != currency)
        local = MixedLocal;
}

// A position's five figures into a subtotal row; its local figures only
// while every position added shares one currency.
void AddPosition(CPosRow& to, const CPositionItemEx& position, int currency, int& local)
{
    // The row needs an Item. Position and the daily results keep their signs while the values are
    // added as magnitudes: a long 100 worth 1000 and a short -100 worth -1000 give Position 0 and
    // MarketValue 2000.
    CPositionItemEx& p = *to.Item;
    p.Position += position.Position;
    p.MarketValue += std::fabs(position.MarketValue);
    p.DailyPl += position.DailyPl;
    MixCurrency(local, currency);
    if (local == MixedLocal) {
        // Local amounts in two currencies have no common unit, so both figures become NaN. They
        // stay so for later positions because the mixed code persists until the row is cleared.
        p.ValueNc = p.DailyPlNc = Pending;
    } else {
        p.ValueNc += std::fabs(position.ValueNc);
        p.DailyPlNc += position.DailyPlNc;
    }
}

// An account subtotal row's figures and base values into its grand row;
// `local` the one currency of the grand row's local figures so far.
void AddToGrand(CPosRow& grand, const CPosRow& row, int currency, int& local)
{
    // The row's values are magnitudes already, so no fabs is taken here. The row's base values
    // must be set before this call, as they are added as they stand.
    CPositionItemEx& g = *grand.Item;
    g.Position += row.Item->Position;
    g.MarketValue += row.Item->MarketValue;
    g.DailyPl += row.Item->DailyPl;
    AddUnlessPending(grand.BaseCurValue, row.BaseCurValue);
    AddUnlessPending(grand.BaseCurDailyPnl, row.BaseCurDailyPnl);
    MixCurrency(local, currency);
    // These are added even once the currencies are mixed. SumGrandRow and RecalcSubtotals
    // overwrite both figures with Pending after the last row has been added.
    g.ValueNc += row.Item->ValueNc;
    g.DailyPlNc += row.Item->DailyPlNc;
}

// Resets the amounts but not the currency code of the row's subtotal record. Callers that start a
// new sum must reset that code too, or the old currency would count as part of the new sum.
void ZeroFigures(CPosRow& row)
{
    row.BaseCurValue = row.BaseCurDailyPnl = 0;
    if (row.Item != nullptr) {
        row.Item->Position = 0;
        row.Item->MarketValue = row.Item->ValueNc = row.Item->DailyPl = row.Item->DailyPlNc = 0;
    }
}

// The values in the base currency of an account or subtotal row from its
// account currency's rate (0: not known yet); unconverted without a base.
void SetBaseValues(CPosRow& row, double rate, bool convert)
{
    // With a rate of 1.25 a MarketValue of 800 becomes 1000. A rate of 0 must give NaN and not 0,
    // so that the cell stays empty instead of showing a false zero. The row must have an Item.
    const CPositionItemEx& p = *row.Item;
    if (!convert) {
        row.BaseCurValue = p.MarketValue;
        row.BaseCurDailyPnl = p.DailyPl;
    } else if (rate > 0) {
        row.BaseCurValue = rate * p.MarketValue;
        row.BaseCurDailyPnl = rate * p.DailyPl;
    } else {
        row.BaseCurValue = row.BaseCurDailyPnl = Pending;
    }
}

} // namespace

// ------------------------------------------------------ the kept state

int CGlobalPsView::CCurrencyState::Code(const CString& currency)
{
    // The codes written by the helpers above are stored in and compared with this class's own, so
    // both pairs of constants must stay equal.
    static_assert(None == NoLocal && Mixed == MixedLocal);
    // The code is the name's index in names: the first currency seen gets 0, the next 1. Codes can
    // therefore index rates as well, and a name must never be removed or moved while its code is
    // in use.
    const auto [at, added] = codes.try_emplace(currency.Std(), static_cast<int>(names.size()));
    if (added)
        names.push_back(currency);
    return at->second;
}

// The code of a position's currency, looked up once and then kept under the record's address. A
// kept entry is good only as long as that record lives and keeps its symbol, which is why
// ForgetPositions exists.
int CGlobalPsView::CCurrencyState::PositionCode(const CGlobalPsView& view, const CPositionItemEx& position)
{
    if (const auto kept = positionCurrency.find(&position); kept != positionCurrency.end())
        return kept->second;
    const CString symbol = CBaseCache::MakeSymbolKey(position.Sym, position.Instrument);
    CString currency;
    const bool known = view.FindRowCurrency(symbol, currency);
    const int code = Code(currency);
    // The default is asked again until the symbol's quote has come.
    if (known)
        positionCurrency.emplace(&position, code);
    else
        guessed[symbol.Std()] = code;
    return code;
}

// Looks up again the symbols whose currency was a default and drops those that are now known. The
// result is true if at least one turned out to differ from its guess. Account entries read earlier
// still carry the guessed code until they are read again.
bool CGlobalPsView::CCurrencyState::SettleGuesses(const CGlobalPsView& view)
{
    bool moved = false;
    for (auto at = guessed.begin(); at != guessed.end();) {
        CString currency;
        if (!view.FindRowCurrency(CString(at->first.c_str()), currency)) {
            ++at;
            continue;
        }
        moved = moved || Code(currency) != at->second;
        // A settled guess goes whether it was right or wrong; erase returns the next element, so
        // this branch must not advance the iterator itself.
        at = guessed.erase(at);
    }
    return moved;
}

// Accounts are held through unique_ptr so that the pointers in accountOf and in the subtotal
// records stay good while the vector grows. The name is copied from the row's Item now and does
// not follow later changes to it.
CGlobalPsView::CCurrencyState::Account& CGlobalPsView::CCurrencyState::Add(CPosRow* row)
{
    Account& account = *accounts.emplace_back(std::make_unique<Account>());
    account.row = row;
    account.name = row->Item != nullptr ? CString(row->Item->Acct) : CString();
    accountOf[row] = &account;
    return account;
}

// Gives null for a null row as well as for a row that was never added as an account.
CGlobalPsView::CCurrencyState::Account* CGlobalPsView::CCurrencyState::Of(const CPosRow* row) const
{
    const auto found = row != nullptr ? accountOf.find(row) : accountOf.end();
    return found != accountOf.end() ? found->second : nullptr;
}

// Compares the text first and looks up a code only when it has changed. This must run before
// account.currency is handed to Rate, because a new account still has None, which is no index.
void CGlobalPsView::CCurrencyState::CheckCurrency(Account& account)
{
    if (account.currency == None || account.currencyText != account.row->Currency) {
        account.currencyText = account.row->Currency;
        account.currency = Code(account.currencyText);
    }
}

// Rebuilds what the fast sum relies on: one entry per list node, the groups those entries fall
// into, and the subtotal rows left without a position. With a null info the loop does not run, so
// each of the account's subtotal rows ends up in others.
void CGlobalPsView::CCurrencyState::Reread(const CGlobalPsView& view, Account& account, CItemInfo* info)
{
    account.entries.clear();
    account.groups.clear();
    account.others.clear();
    const bool grouped = view.IsGrouped();
    const bool byCurrency = view.m_sortColumn == CurrencyPosition;
    for (POSITION p = info != nullptr ? info->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
        // GetNext moves p on, so the node is saved first; the entry keeps it to have that node
        // fetched early in later walks.
        const POSITION node = p;
        const CPositionItemEx* position = info->Positions.GetNext(p);
        // Null positions and positions without a symbol get an entry too, with group -1.
        // SumPositions compares entries and list nodes index by index, so leaving one out would
        // make each later comparison fail.
        Account::Entry entry{position, position != nullptr ? PositionCode(view, *position) : None, -1, node};
        if (grouped && position != nullptr && !position->Sym.IsEmpty()) {
            // An integer key spares building the group's text for each position. Instrument keys
            // are moved up by 0x10000, so instrument 65 becomes 0x10041; one reading uses either
            // currency codes or instrument keys, not both.
            const int key = byCurrency ? entry.currency : 0x10000 + static_cast<int>(position->Instrument);
            auto at = std::find_if(account.groups.begin(), account.groups.end(),
                                   [key](const Account::Group& g) { return g.key == key; });
            if (at == account.groups.end()) {
                // The rows are looked up once per group here. A group without a subtotal row is
                // kept all the same, with null pointers, so that its positions have a slot to be
                // summed into.
                const CString group = view.GroupKey(*position);
                at = account.groups.insert(account.groups.end(),
                                           Account::Group{key, HeldOf(view.FindAccountSubtotal(account.name, group)),
                                                          HeldOf(view.FindGrandSubtotal(group))});
            }
            entry.group = static_cast<int>(at - account.groups.begin());
        }
        account.entries.push_back(entry);
    }
    // Subtotal rows whose group no longer has a position must still be written, or they would go
    // on showing their last figures. RecalcSubtotals stores an empty sum in them.
    for (const Held& held : account.subtotals)
        if (std::none_of(account.groups.begin(), account.groups.end(),
                         [&](const Account::Group& g) { return g.held.row == held.row; }))
            account.others.push_back({0, held, HeldOf(view.FindGrandSubtotal(held.row->Text))});
    account.generation = generation;
}

// Gathers the row, its Item and its subtotal record so that the sums need no look-up. The pointers
// are borrowed and hold only until the row is deleted; a null row gives three nulls.
CGlobalPsView::CCurrencyState::Held CGlobalPsView::CCurrencyState::HeldOf(CPosRow* row)
{
    if (row == nullptr)
        return {nullptr, nullptr, nullptr};
    return {row, row->Item, &SubtotalOf(*row)};
}

// The list is walked once, each position added as it is met (the records
// read while the list is); a position that is not the entry's stops it.
bool CGlobalPsView::CCurrencyState::SumPositions(const Account& account, CItemInfo& info)
{
    // The sums vector is shared by all accounts and overwritten here, so a caller must use the
    // results before it sums the next account.
    sums.assign(account.groups.size(), Sum());
    std::size_t i = 0;
    const std::size_t count = account.entries.size();
    for (POSITION p = info.Positions.GetHeadPosition(); p != nullptr; ++i) {
        // The fields of the position a few entries ahead are asked for now.
        if (i + PositionsAhead < count)
            AskForEntry(account.entries[i + PositionsAhead]);
        const CPositionItemEx* position = info.Positions.GetNext(p);
        // The addresses are compared before the position is read. On a mismatch the sums are left
        // half done, and the caller has to reread the account and sum again.
        if (i >= count || account.entries[i].position != position)
            return false;
        const Account::Entry& entry = account.entries[i];
        if (entry.group < 0)
            continue;
        Sum& sum = sums[static_cast<std::size_t>(entry.group)];
        sum.position += position->Position;
        sum.value += std::fabs(position->MarketValue);
        sum.daily += position->DailyPl;
        // The currency code comes from the entry, which saves a look-up per position. The local
        // figures follow the same rule as in AddPosition.
        MixCurrency(sum.local, entry.currency);
        if (sum.local == MixedLocal) {
            sum.localValue = sum.localDaily = Pending;
        } else {
            sum.localValue += std::fabs(position->ValueNc);
            sum.localDaily += position->DailyPlNc;
        }
    }
    // Also catches a list that got shorter: with 5 entries and 4 positions the walk ends at i = 4
    // and reports a mismatch.
    return i == count;
}

// Files a new subtotal row under the grand rows, under its account, or under unowned when no
// account row was found. The new generation makes accounts look up their rows again before their
// next sums.
void CGlobalPsView::CCurrencyState::Made(CPosRow& row, Account* account, bool grand)
{
    Subtotal& subtotal = SubtotalOf(row);
    subtotal.account = account;
    const Held held{&row, row.Item, &subtotal};
    if (grand)
        grands.push_back(held);
    else if (account != nullptr)
        account->subtotals.push_back(held);
    else
        unowned.push_back(held);
    ++generation;
}

// For when position records may be replaced: both the codes and the entries are tied to record
// addresses. The subtotal rows stay, and the next RecalcSubtotals reads each account that has some
// afresh.
void CGlobalPsView::CCurrencyState::ForgetPositions()
{
    positionCurrency.clear();
    for (const auto& account : accounts) {
        account->entries.clear();
        account->generation = -1;
    }
}

// Must go together with deleting the subtotal rows, as these lists hold plain pointers to them.
// The accounts' groups still hold old pointers afterwards, but the raised generation has them
// rebuilt before sums are stored through them.
void CGlobalPsView::CCurrencyState::ForgetSubtotals()
{
    subtotals.clear();
    grands.clear();
    unowned.clear();
    for (const auto& account : accounts)
        account->subtotals.clear();
    ++generation;
}

// ForgetSubtotals walks the accounts, so it runs before they are destroyed. The codes and their
// names are kept, so a code handed out earlier still means the same currency.
void CGlobalPsView::CCurrencyState::Clear()
{
    ForgetSubtotals();
    positionCurrency.clear();
    guessed.clear();
    accounts.clear();
    accountOf.clear();
}

// The rate for a currency code, remembered per code while memo is set. The code must be a real
// one, from 0 up, since it is used as an index.
double CGlobalPsView::CCurrencyState::Rate(CGlobalPsView& view, int code, CQuoteRqstMsg* request)
{
    const auto at = static_cast<std::size_t>(code);
    if (memo && at < rates.size() && !std::isnan(rates[at]))
        return rates[at];
    const double rate = view.CurrencyToBaseRate(Name(code), request);
    // A pair without a quote is asked again (it goes into the request once).
    if (memo && rate > 0) {
        // Slots added by the growth are filled with NaN, the mark for not known: storing code 3 in
        // an empty vector leaves 0 to 2 pending, and these are still asked for.
        if (at >= rates.size())
            rates.resize(at + 1, Pending);
        rates[at] = rate;
    }
    return rate;
}

// The row goes into the look-up by name, the display order and the kept accounts together. The
// periodic sums walk the kept accounts, so a row missing there would get no subtotals from them.
CPosRow* CGlobalPsView::AddAccountRow(const CString& name, CPosRow* row)
{
    m_acctRows.emplace(name.Std(), row);
    m_acctOrder.push_back(row);
    m_currencies->Add(row);
    return row;
}

// ------------------------------------------------------------ subtotals

bool CGlobalPsView::IsGrouped() const { return m_sortColumn == InstPosition || m_sortColumn == CurrencyPosition; }

const CString& CGlobalPsView::PositionCurrency(const CPositionItemEx& position) const
{
    return m_currencies->Name(m_currencies->PositionCode(*this, position));
}

// This text is the identity of a group: it keys the subtotal maps and is stored in each subtotal
// row's Text. UpdateSubtotals builds the same text from its own arguments, so the two must change
// together.
CString CGlobalPsView::GroupKey(const CPositionItemEx& position) const
{
    if (m_sortColumn == CurrencyPosition)
        return PositionCurrency(position);
    return CString(static_cast<TCHAR>(position.Instrument));
}

CString CGlobalPsView::SubtotalLabelFor(const CString& group) const
{
    // For the group EUR the label is "Total EUR". In the other case the group is a single
    // instrument character, which is turned into its display text.
    if (m_sortColumn == CurrencyPosition)
        return _T("Total ") + group;
    return _T("Total ") + GetInstrumentText(group.IsEmpty() ? 0 : group[0], false, true);
}

// Resets the currency code along with the figures, so the row is ready for a new sum. It uses find
// so that a row without a subtotal record does not gain one.
void CGlobalPsView::ClearFigures(CPosRow& row)
{
    ZeroFigures(row);
    if (const auto found = m_currencies->subtotals.find(&row); found != m_currencies->subtotals.end())
        found->second.local = CCurrencyState::None;
}

void CGlobalPsView::AddFigures(CPosRow& to, const CPositionItemEx& position)
{
    AddPosition(to, position, m_currencies->PositionCode(*this, position), m_currencies->SubtotalOf(to).local);
}

CPosRow* CGlobalPsView::NewSubtotalRow(const CPositionItemEx& first, const CString& group, bool grand) const
{
    auto* row = new CPosRow;
    row->Visible = true;
    row->FilterExempt = true;
    (grand ? row->IsSubtotalB : row->IsSubtotalA) = true;
    // The row gets its own copy of the first position, so writing sums does not touch the
    // position's record. The copy still carries that position's figures, which the caller has to
    // clear or overwrite. The empty symbol set next tells it from a real position.
    row->Item = new CPositionItemEx(first);
    row->Item->Sym.Empty();
    const bool byCurrency = m_sortColumn == CurrencyPosition;
    row->Currency = byCurrency ? group : CString();
    // A currency group can span several instruments, so the one copied from the first position
    // would mislead.
    if (byCurrency)
        row->Item->Instrument = 0;
    row->SubtotalLabel = SubtotalLabelFor(group);
    row->Text = group;
    // Comes last because Made stores the row's Item pointer, which must be set by then. An account
    // subtotal is tied to its account through the account row; if there is none it becomes
    // unowned.
    m_currencies->Made(*row, grand ? nullptr : m_currencies->Of(FindAccountRow(CString(first.Acct))), grand);
    return row;
}

void CGlobalPsView::RemoveSubtotalRows()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    // Goes from the bottom up, since deleting an item shifts the ones below it and a forward walk
    // would skip rows.
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const CPosRow* row = RowAt(i);
        if (row != nullptr && (row->IsSubtotalA || row->IsSubtotalB))
            list.DeleteItem(i);
    }
}

void CGlobalPsView::DeleteSubtotals()
{
    // The list refers to the row objects, so its items go before the rows are deleted, and the
    // maps and kept pointers are emptied right after.
    RemoveSubtotalRows();
    for (auto& [key, row] : m_acctSubtotals)
        DeleteRow(row);
    for (auto& [key, row] : m_grandSubtotals)
        DeleteRow(row);
    m_acctSubtotals.clear();
    m_grandSubtotals.clear();
    m_currencies->ForgetSubtotals();
}

// The place of a new subtotal row within its block (the account's rows
// under the account row from `from`, or the grand rows from the top).
int CGlobalPsView::SortedPlace(const CPosRow& row, int from, bool grand) const
{
    // Walks the block from its start and stops at its end or at the first row the new one does not
    // sort after, so an equal row ends up below the new one. This needs the block to be contiguous
    // and already sorted.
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

// Drops all subtotal rows and builds them anew from the accounts' position lists. When the view is
// not grouped, dropping them is all it does.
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
    // Inserting below row i shifts only rows this upward walk has already passed, so the indices
    // still to come stay right.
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
            // One pass over the positions fills the account's rows and finds the grand groups. The
            // grand map lives outside the account loop, so a group met in several accounts gets
            // one grand row.
            for (auto [map, working, grand] : {std::tuple{&accountMap, &accountList, false},
                                               std::tuple{&grandMap, &grandList, true}}) {
                auto found = map->find(group.Std());
                if (found == map->end()) {
                    CPosRow* row = NewSubtotalRow(*position, group, grand);
                    // The new row is a copy of this position, so without clearing it the position
                    // would be counted twice, once from the copy and once by AddFigures.
                    ClearFigures(*row);
                    found = map->emplace(group.Std(), row).first;
                    InsertSorted(*working, row);
                }
                AddFigures(*found->second, *position);
            }
        }
        // Each row goes in at the same index and pushes the earlier ones down, so the sorted list
        // is taken backwards: inserting C, B, A leaves A, B, C below the account.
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
        // Replaces the figures added during the pass by sums over the account rows, which now have
        // their base values. It must follow the loop above, as that fills m_acctSubtotals.
        SumGrandRow(**at);
        InsertRow(*at, 0, false);
    }
    list.SetRedraw(TRUE);
    list.Invalidate();
    // The insertions have moved rows, so their stored list indices are renewed.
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
    // A reference into the grand row's record, so the currency AddToGrand works out is kept there
    // as well as tested below.
    int& local = m_currencies->SubtotalOf(grand).local;
    local = NoLocal;
    for (const auto& [key, row] : m_acctSubtotals)
        if (key.group == group && row->Item != nullptr)
            AddToGrand(grand, *row, m_currencies->SubtotalOf(*row).local, local);
    if (local == MixedLocal)
        g.ValueNc = g.DailyPlNc = Pending;
}

// Brings one group of one account up to date, with its grand row. Missing rows are created only if
// a position row is given to copy from; without one, just the existing rows are recalculated.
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
        // The group is summed again from the whole position list and not adjusted by a difference,
        // so repeated calls cannot drift or count a position twice.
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
        // The grand row adds up the account subtotal rows, so the account's row has to be finished
        // first.
        SumGrandRow(*grand);
        RepaintRow(grand->ListIndex);
    }
}

// The periodic sums, account by account: its positions summed by the
// groups it holds (their rows found once), into its subtotal rows,
// converted with the account's rate and added into the grand rows.
void CGlobalPsView::RecalcSubtotals()
{
    if (!IsGrouped())
        return;
    CCurrencyState& kept = *m_currencies;
    using Held = CCurrencyState::Held;
    using Group = CCurrencyState::Account::Group;
    // The accounts add their shares into these rows one after another, so they are emptied once,
    // before the first account.
    for (const Held& grand : kept.grands) {
        ZeroFigures(*grand.row);
        grand.subtotal->local = NoLocal;
    }
    // One request collects the missing currency pairs of all accounts and is sent once after the
    // loops.
    CQuoteRqstMsg request;
    const bool convert = !m_baseCurrency.IsEmpty();
    // A subtotal row's figures, its base values and its share of its
    // grand row.
    const auto store = [convert](const Group& group, const CCurrencyState::Sum& sum, double rate) {
        CPositionItemEx& p = *group.held.item;
        p.Position = sum.position;
        p.MarketValue = sum.value;
        p.DailyPl = sum.daily;
        p.ValueNc = sum.localValue;
        p.DailyPlNc = sum.localDaily;
        group.held.subtotal->local = sum.local;
        // The base values have to be set before AddToGrand reads them, or the grand row would take
        // in those of the previous round.
        SetBaseValues(*group.held.row, rate, convert);
        if (group.grand.row != nullptr)
            AddToGrand(*group.grand.row, *group.held.row, sum.local, group.grand.subtotal->local);
    };
    const CCurrencyState::Sum none;
    for (std::size_t a = 0; a < kept.accounts.size(); ++a) {
        CCurrencyState::Account& account = *kept.accounts[a];
        // The next account's first positions, as its sums start, and its
        // subtotal rows, which they go into.
        if (a + 1 < kept.accounts.size()) {
            const CCurrencyState::Account& next = *kept.accounts[a + 1];
            if (const CItemInfo* info = next.row->ItemInfo)
                __builtin_prefetch(&info->Positions);
            // The next account's kept entries may be out of date, but they serve here only as
            // addresses to prefetch. Whether they still match the list is checked when that
            // account is summed.
            for (std::size_t e = 0; e < next.entries.size() && e < PositionsAhead; ++e)
                AskForEntry(next.entries[e]);
            for (const Group& group : next.groups)
                AskForSubtotal(group.held);
        }
        if (account.subtotals.empty())
            continue;
        CItemInfo* info = account.row->ItemInfo != nullptr ? account.row->ItemInfo : RiskItemOf(account.name);
        if (info == nullptr) {
            // Without position data the account is reread as empty once, which moves its subtotal
            // rows to others to be stored as zero. Later rounds skip this while nothing has
            // changed.
            if (account.generation != kept.generation || !account.entries.empty())
                kept.Reread(*this, account, nullptr);
        } else {
            if (account.generation != kept.generation)
                kept.Reread(*this, account, info);
            // The list may have changed since the entries were read. The failed sum shows it, and
            // after rereading the same list the second sum fills the sums for the new groups.
            if (!kept.SumPositions(account, *info)) {
                kept.Reread(*this, account, info);
                kept.SumPositions(account, *info);
            }
        }
        kept.CheckCurrency(account);
        // A rate of 0 with convert off is not a missing rate: SetBaseValues then takes the figures
        // unconverted and ignores it.
        const double rate = convert ? kept.Rate(*this, account.currency, &request) : 0;
        for (std::size_t g = 0; g < account.groups.size(); ++g)
            if (account.groups[g].held.row != nullptr)
                store(account.groups[g], kept.sums[g], rate);
        for (const Group& other : account.others)
            store(other, none, rate);
    }
    for (const Held& held : kept.unowned) {
        ZeroFigures(*held.row);
        held.subtotal->local = NoLocal;
        UpdateAccountBaseValues(held.row, &request);
        const Held grand = kept.HeldOf(FindGrandSubtotal(held.row->Text));
        if (grand.row != nullptr)
            AddToGrand(*grand.row, *held.row, NoLocal, grand.subtotal->local);
    }
    SendConversionRequest(request);
    // Done last because the accounts go on adding to the local figures after the currencies became
    // mixed.
    for (const Held& grand : kept.grands)
        if (grand.subtotal->local == MixedLocal)
            grand.item->ValueNc = grand.item->DailyPlNc = Pending;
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
    // Without a base currency the figures are shown as they are, and no quote is asked for.
    if (m_baseCurrency.IsEmpty()) {
        row->BaseCurValue = p.MarketValue;
        row->BaseCurDailyPnl = p.DailyPl;
        return;
    }
    CQuoteRqstMsg own;
    // A caller updating many rows passes its own request and sends it once at the end. With none
    // given, the pair goes into a local request that is sent before returning.
    CQuoteRqstMsg* into = request != nullptr ? request : &own;
    // A copy: the rate's look-up writes the record it is given.
    CAcctItem target;
    target.Acct = p.Acct;
    target.BaseCurrency = CStringA(m_baseCurrency);
    bool ok = true;
    const double rate = Global().GetFxRate(CString(p.Sym), p.Instrument, target, row->QuoteRecord, into, &ok, CString());
    if (ok) {
        // The rate applies to the position's local-currency figures, unlike account and subtotal
        // rows, whose MarketValue and DailyPl are converted from the account's currency.
        row->BaseCurValue = rate * p.ValueNc;
        row->BaseCurDailyPnl = rate * p.DailyPlNc;
    } else {
        row->BaseCurValue = row->BaseCurDailyPnl = Pending;
    }
    if (request == nullptr)
        SendConversionRequest(own);
}

// For account and subtotal rows alike, since RowAccountCurrency finds the currency for both. As in
// UpdatePositionBaseValues, a given request is left for the caller to send.
void CGlobalPsView::UpdateAccountBaseValues(CPosRow* row, CQuoteRqstMsg* request)
{
    if (row == nullptr || row->Item == nullptr)
        return;
    const bool convert = !m_baseCurrency.IsEmpty();
    CQuoteRqstMsg own;
    SetBaseValues(*row, convert ? CurrencyToBaseRate(RowAccountCurrency(*row), request != nullptr ? request : &own) : 0,
                  convert);
    if (convert && request == nullptr)
        SendConversionRequest(own);
}

void CGlobalPsView::UpdateAllPositionBaseValues()
{
    CQuoteRqstMsg request;
    for (auto& [key, row] : m_rowMap)
        UpdatePositionBaseValues(row, &request);
    SendConversionRequest(request);
}

// Goes through the kept accounts so that accounts sharing a currency can share one remembered
// rate. CheckCurrency comes first because the row's currency text may have changed.
void CGlobalPsView::UpdateAllAccountBaseValues()
{
    CQuoteRqstMsg request;
    const bool convert = !m_baseCurrency.IsEmpty();
    for (const auto& held : m_currencies->accounts) {
        CPosRow& row = *held->row;
        if (row.Item == nullptr)
            continue;
        m_currencies->CheckCurrency(*held);
        SetBaseValues(row, convert ? m_currencies->Rate(*this, held->currency, &request) : 0, convert);
    }
    SendConversionRequest(request);
}

// An account the cache does not know gets 1.0, which leaves amounts unconverted; a known account
// with a blank currency counts as USD.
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

// A subtotal row's own Currency is its group or empty, not the account's, so the currency is taken
// from the account row found through Item->Acct.
CString CGlobalPsView::RowAccountCurrency(const CPosRow& row) const
{
    if (row.IsAccountRow)
        return row.Currency;
    const CPosRow* account = row.Item != nullptr ? FindAccountRow(CString(row.Item->Acct)) : nullptr;
    return account != nullptr ? account->Currency : CString(_T("USD"));
}

// Returns the factor from a currency to the base currency, or 0 while the pair has no usable
// price. Callers must treat 0 as pending, not multiply by it.
double CGlobalPsView::CurrencyToBaseRate(const CString& currency, CQuoteRqstMsg* request)
{
    CBaseCache& cache = Global().Cache;
    double rate = 1.0;
    if (CBaseCache::NormalizeCurrency(currency) != CBaseCache::NormalizeCurrency(m_baseCurrency)) {
        const CString pair = CBaseCache::MakeCurrencyPair(currency, m_baseCurrency);
        const CQuoteInfo* quote = cache.FindQuoteInfo(pair);
        double mid = 0;
        if (quote != nullptr && quote->QuoteUsable) {
            mid = quote->Mid;
            // Falls back to the middle of bid and ask when the quote carries no mid: 1.10 and 1.12
            // give 1.11. Both sides must be positive, or half a price would pass for a rate.
            if (mid < 1e-10 && quote->BidPrice > 0 && quote->AskPrice > 0)
                mid = (quote->BidPrice + quote->AskPrice) / 2;
        }
        if (mid < 1e-10) {
            const CStringA entry = CStringA(pair) + "@*";
            // Many rows can need the same pair, so the request is searched first and the pair is
            // added once. Nothing is added when quotes are off or no request was given.
            if (!cache.NoQuote && request != nullptr
                && std::find(request->Syms.begin(), request->Syms.end(), entry) == request->Syms.end())
                request->AddSym(CStringA(pair), "*");
            return 0;
        }
        rate = mid;
        cache.RegisterQuoteKeyForMain(pair);
    }
    // GBX is pence, a hundredth of a pound, so the rate is scaled after the quote. A mid of 0.8
    // becomes 80 for a GBX base, 1.25 becomes 0.0125 for GBX amounts, and GBX to GBX stays 1.
    if (m_baseCurrency == _T("GBX"))
        rate *= 100;
    if (currency == _T("GBX"))
        rate /= 100;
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
    int local = NoLocal;
    // Hidden accounts are left out, so the totals follow what the list shows. Base values still
    // waiting for a rate are skipped and join at a later call.
    for (const auto& held : m_currencies->accounts) {
        const CPosRow* row = held->row;
        if (!row->IsAccountRow || !row->Visible || row->Item == nullptr)
            continue;
        t.Position += row->Item->Position;
        t.ValueNc += row->Item->ValueNc;
        t.DailyPlNc += row->Item->DailyPlNc;
        AddUnlessPending(m_totalsRow.BaseCurValue, row->BaseCurValue);
        AddUnlessPending(m_totalsRow.BaseCurDailyPnl, row->BaseCurDailyPnl);
        if (local == MixedLocal)
            continue;
        // The currencies come from the positions themselves, as an account can hold several. The
        // search ends at the second currency found, since nothing after it can change the result.
        if (CItemInfo* info = RiskItemOf(held->name))
            for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr && local != MixedLocal;)
                if (const CPositionItemEx* position = info->Positions.GetNext(p);
                    position != nullptr && !position->Sym.IsEmpty())
                    MixCurrency(local, m_currencies->PositionCode(*this, *position));
    }
    // Overwrites the local sums after the loop, which went on adding to them whatever the
    // currencies were.
    if (local == MixedLocal)
        t.ValueNc = t.DailyPlNc = Pending;
    if (CListCtrl* totals = TotalsList())
        totals->Invalidate(FALSE);
}
