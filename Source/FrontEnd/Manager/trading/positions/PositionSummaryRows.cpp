// The position summary's rows: built from the cache per tab, listed through
// the filter and the visibility options, kept current from the frame's
// pushed messages and the cache's recalculations, and the quotes of their
// symbols asked for and bound.
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <climits>
#include <functional>

// ------------------------------------------------------------ the row keys

CPosRowKey CPosRowKey::ForPositionA(const CStringA& sym, const CStringA& acct, char instrument)
{
    return {Position, sym.Std(), acct.Std(), static_cast<wchar_t>(instrument)};
}

// Narrowing the wide text gives the same key that ForPositionA makes from a record's own 8-bit
// text, so a row can be found from either side: 'O' and L'O' both give the instrument 79.
CPosRowKey CPosRowKey::ForPosition(const CString& sym, const CString& acct, wchar_t instrument)
{
    return {Position, CStringA(sym).Std(), CStringA(acct).Std(), instrument};
}

// The kind sets a spread apart from a position whose symbol happens to read the same. The second
// text stays empty and the instrument 0, so the spread key alone decides equality.
CPosRowKey CPosRowKey::ForSpread(const CString& key)
{
    return {Spread, qel::WideToUtf8(key.GetString(), static_cast<std::size_t>(key.GetLength())), std::string(), 0};
}

// Both texts take part, so the same member listed under two spreads has two keys and two places in
// the map.
CPosRowKey CPosRowKey::ForMember(const CString& spread, const CString& member)
{
    return {Member, qel::WideToUtf8(spread.GetString(), static_cast<std::size_t>(spread.GetLength())),
            qel::WideToUtf8(member.GetString(), static_cast<std::size_t>(member.GetLength())), 0};
}

// Each step stirs the running hash into the next, so swapping the two texts gives another value.
// Instrument and kind share one number, the kind in the low byte: instrument 'O' (79) with kind k
// gives 79 * 256 + k = 20224 + k.
std::size_t CPosRowKeyHash::operator()(const CPosRowKey& key) const
{
    const std::hash<std::string_view> text;
    std::size_t h = text(key.first);
    h ^= text(key.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= (static_cast<std::size_t>(key.instrument) << 8 | static_cast<std::size_t>(key.kind)) + 0x9e3779b97f4a7c15ULL
        + (h << 6) + (h >> 2);
    return h;
}

// Visits the records of one account that can be keyed. Null records and those without a symbol or
// an account are passed over, so the callback needs no such tests of its own.
void ForEachKeyedPosition(CItemInfo& info, const std::function<void(CPositionItemEx& position, const CPosRowKey& key)>& each)
{
    for (POSITION p = info.Positions.GetHeadPosition(); p != nullptr;) {
        CPositionItemEx* position = info.Positions.GetNext(p);
        if (position == nullptr || position->Sym.IsEmpty() || position->Acct.IsEmpty())
            continue;
        each(*position, CPosRowKey::ForPositionA(position->Sym, position->Acct, position->Instrument));
    }
}

std::size_t CPositionSummaryView::CTextHash::operator()(const std::string& text) const
{
    return std::hash<std::string_view>()(text);
}

// The account is the third part of the key, between the second underscore and the third or the
// end. In "A_B_ACC1_X" the underscores are at 1, 3 and 8, so Mid(4, 4) gives "ACC1". With fewer
// than two underscores the result is false and `account` is left as it was; an empty third part
// also gives false.
bool SpreadKeyAccount(const CString& key, CString& account)
{
    const int first = key.Find(_T('_'));
    if (first < 0)
        return false;
    const int second = key.Find(_T('_'), first + 1);
    if (second < 0)
        return false;
    const int third = key.Find(_T('_'), second + 1);
    account = third < 0 ? key.Mid(second + 1) : key.Mid(second + 1, third - second - 1);
    return !account.IsEmpty();
}

// ---------------------------------------------------------------- helpers

namespace {

// A record's 8-bit text as wide text in `to`, in the memory `to` has (the
// bytes of ASCII stand for themselves in the protocol's code page; any
// other takes the full conversion).
const CString& WidenInto(CString& to, const CStringA& from)
{
    std::wstring& out = to.Std();
    const std::size_t length = static_cast<std::size_t>(from.GetLength());
    out.resize(length);
    const char* text = from.GetString();
    for (std::size_t i = 0; i < length; ++i) {
        // A plain char may be signed: without this cast the byte 0xE9 would be negative, would
        // pass the test below as ASCII and would widen to a wrong character.
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x80) {
            to = CString(from);
            return to;
        }
        out[i] = static_cast<wchar_t>(byte);
    }
    return to;
}

} // namespace

CGlobal& CPositionSummaryView::Global() const { return *CGlobal::Instance(); }

CPosRow* CPositionSummaryView::FindRow(const CPosRowKey& key) const
{
    CPosRow* const* found = m_rowMap.Find(key);
    return found != nullptr ? *found : nullptr;
}

// Enters a row under its key and returns it. A new key appends the row to m_rows; a known key with
// another row puts the new one in the old one's place; the same row again changes nothing. The new
// row is not listed here, so the caller follows with InsertRow. The replaced row is not freed.
CPosRow* CPositionSummaryView::StoreRow(const CPosRowKey& key, CPosRow* row)
{
    auto [at, added] = m_rowMap.TryEmplace(CPosRowKey(key), row);
    if (!added && at->second != row) {
        CPosRow* old = at->second;
        std::replace(m_rows.begin(), m_rows.end(), old, row);
        at->second = row;
        // The list item still carries the old row's pointer, so it has to go with the swap. The
        // items below it move up by one, hence the renumbering.
        if (old->ListIndex >= 0 && old->Visible) {
            m_freeing = true;
            RemoveListItem(old->ListIndex);
            m_freeing = false;
            ReindexRows();
        }
        return row;
    }
    if (added)
        m_rows.push_back(row);
    return row;
}

// Rows come from blocks, and growing the vector of blocks moves just the block pointers, so a
// row's address holds until ClearRows. That matters because the map, m_rows and the list items all
// keep raw pointers. Were RowBlock 4, the fifth row (m_rowsMade 4) would start the second block at
// slot 0.
CPosRow* CPositionSummaryView::NewPoolRow()
{
    if (m_rowsMade % RowBlock == 0)
        m_rowBlocks.push_back(std::make_unique<CPosRow[]>(RowBlock));
    return &m_rowBlocks.back()[m_rowsMade++ % RowBlock];
}

// The item data is the row pointer that InsertRow stored. An index outside the list, such as the
// -1 of an unlisted row, gives null, so callers test the result.
CPosRow* CPositionSummaryView::RowAt(int listIndex) const
{
    if (GetSafeHwnd() == nullptr || listIndex < 0)
        return nullptr;
    const CListCtrl& list = const_cast<CPositionSummaryView*>(this)->GetListCtrl();
    if (listIndex >= list.GetItemCount())
        return nullptr;
    return reinterpret_cast<CPosRow*>(list.GetItemData(listIndex));
}

// The row borrows the record and copies the account's group and description texts, which
// OnAcctUpdateMsg later renews. An unknown account gives null before a pool slot is used. The row
// is in neither m_rows nor the map yet; that is the caller's step.
CPosRow* CPositionSummaryView::MakePositionRow(CPositionItemEx* item)
{
    CAcctItem* account = Global().Cache.FindAccount(WidenInto(m_wideAccount, item->Acct));
    if (account == nullptr)
        return nullptr;
    CPosRow* row = NewPoolRow();
    row->Item = item;
    row->AcctGroup = CString(account->GroupId);
    row->BoGroup = CString(account->BoGroupId);
    row->AcctDesc = CString(account->Description);
    return row;
}

void CPositionSummaryView::ProgressPaint(int& counter)
{
    if (ProgressRepaint(*this, GetListCtrl(), counter))
        ++m_progressPaints;
}

void CPositionSummaryView::RemoveListItem(int index)
{
    if (GetSafeHwnd() != nullptr && index >= 0 && index < GetListCtrl().GetItemCount())
        GetListCtrl().DeleteItem(index);
}

// The text has the form AddSymbolIndex builds, such as "ABC-O". The index covers listed rows, so a
// symbol whose rows are all filtered out counts as not shown.
bool CPositionSummaryView::IsSymbolShown(const CString& symbolDashInstrument) const
{
    return m_symbolRows.Contains(CStringA(symbolDashInstrument).Std());
}

// ---------------------------------------------------------------- set-up

void CPositionSummaryView::SetUpList()
{
    SetUpPositionList(*this, GetListCtrl(), m_header, m_memDC, m_memBitmap, m_oldBitmap, SurfaceWidth, SurfaceHeight);
    m_watermark.Load();
}

// ------------------------------------------------------------ loading rows

void CPositionSummaryView::LoadRows(int tab)
{
    // The quotes are cancelled first, because the request is gathered from m_rows, which ClearRows
    // empties. After that the old keys would be lost and their subscriptions would stay.
    RequestQuotes(false, true);
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    m_hiddenRows.clear();
    ClearRows();
    m_tab = tab;
    // The list is empty at this point, so the marker column gets the fallback width of 14 on the
    // spread tab and 0 on the others.
    SizeMarkerColumn();
    if (tab == 0)
        LoadPositionRows();
    else if (tab == 1)
        LoadSpreadRows();
    RequestQuotes(true, true);
}

// Fills the list with drawing switched off, so that many inserts cost one repaint. Totals and
// sorting come after the fill because they need the complete set of rows. The counter starts at 0
// for each fill and is carried through ProgressPaint.
void CPositionSummaryView::BulkFill(const std::function<void(int& counter)>& fill)
{
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    int counter = 0;
    fill(counter);
    list.SetRedraw(TRUE);
    list.Invalidate();
    ComputeTotals();
    ApplySort();
    RedrawRows(true, true, true);
}

void CPositionSummaryView::LoadPositionRows() { BulkFill([this](int& counter) { FillPositionRows(counter); }); }

// Walks every account's positions, makes a row for each key not yet known and appends it to the
// list. A record whose account the cache does not know is skipped. The row is stored even if the
// filter then keeps it off the list, so RefilterRow can bring it in later.
void CPositionSummaryView::FillPositionRows(int& counter)
{
    CBaseCache& cache = Global().Cache;
    for (POSITION pos = cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString account;
        CItemInfo* info = nullptr;
        cache.m_mapItemInfo.GetNextAssoc(pos, account, info);
        if (info == nullptr)
            continue;
        ForEachKeyedPosition(*info, [&](CPositionItemEx& position, const CPosRowKey& key) {
            CPosRow* row = FindRow(key);
            if (row == nullptr) {
                row = MakePositionRow(&position);
                if (row == nullptr)
                    return;
                row->Currency = GetRowCurrency(CString(position.Sym));
                StoreRow(key, row);
            } else if (cache.FindAccount(CString(position.Acct)) == nullptr) {
                return;
            }
            InsertRow(row, -1);
            ProgressPaint(counter);
        });
    }
}

// Makes one row for each spread key in the cache. The members are not listed here;
// ListSpreadMembers adds them when a spread is expanded.
void CPositionSummaryView::LoadSpreadRows()
{
    BulkFill([this](int& counter) {
        CBaseCache& cache = Global().Cache;
        for (POSITION pos = cache.m_mapPosRows.GetStartPosition(); pos != nullptr;) {
            CString key;
            CBaseCache::CStringMap<CPosRow>* members = nullptr;
            cache.m_mapPosRows.GetNextAssoc(pos, key, members);
            AddSpreadRow(key);
            ProgressPaint(counter);
        }
    });
}

// A key without an account part, or with an account the cache does not know, makes no row. Both
// checks come before the pool row is taken.
void CPositionSummaryView::AddSpreadRow(const CString& key)
{
    CString accountName;
    if (!SpreadKeyAccount(key, accountName))
        return;
    CBaseCache& cache = Global().Cache;
    CAcctItem* account = cache.FindAccount(accountName);
    if (account == nullptr)
        return;
    CPosRow* row = NewPoolRow();
    row->IsSpread = true;
    row->SpreadKey = key;
    row->AcctGroup = CString(account->GroupId);
    row->BoGroup = CString(account->BoGroupId);
    row->AcctDesc = CString(account->Description);
    // A spread stands for several positions, so it has no single cache record to borrow and gets
    // an item of its own for its symbol and account.
    row->Item = new CPositionItemEx;
    row->Item->Instrument = 'O';
    CString symbol;
    // When the spread has no symbol text the item's symbol stays empty. AddSymbolIndex then leaves
    // the row out of the symbol index.
    if (cache.m_mapSpreadIdSymbols.Lookup(key, symbol))
        row->Item->Sym = CStringA(symbol);
    row->Item->Acct = CStringA(accountName);
    row->SumMembers(cache);
    CPosRow* stored = StoreRow(CPosRowKey::ForSpread(key), row);
    InsertRow(stored, -1);
}

// The order matters: deleting the list items makes OnDeleteItem write to the rows, so the list is
// emptied while the rows still exist, and the blocks that hold them go after every pointer to them
// has been dropped.
void CPositionSummaryView::ClearRows()
{
    m_freeing = true;
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    m_freeing = false;
    m_rows.clear();
    m_rowMap.Clear();
    m_symbolRows.Clear();
    m_hiddenRows.clear();
    // The member rows are the cache's; every other row is the blocks'.
    m_rowBlocks.clear();
    // The count must return to 0 together with the blocks: NewPoolRow allocates a block just when
    // the count is a multiple of RowBlock, and any other value would have it take back() of an
    // empty vector.
    m_rowsMade = 0;
}

// Lists the existing rows again without making new ones, so keys, quotes and currencies are kept.
// InsertRow tests the filter and the visibility options anew for each row.
void CPositionSummaryView::RebuildRows()
{
    GetListCtrl().DeleteAllItems();
    BulkFill([this](int& counter) {
        for (CPosRow* row : m_rows) {
            InsertRow(row, -1);
            ProgressPaint(counter);
        }
    });
}

// ------------------------------------------------------------ listing rows

bool CPositionSummaryView::InsertRow(CPosRow* row, int index)
{
    // The filter is tested first, and IsRowVisible also sets row->Visible as a side effect. The
    // result tells whether the row got into the list.
    if (row == nullptr || !MatchFilter(row) || !IsRowVisible(row) || GetSafeHwnd() == nullptr)
        return false;
    CListCtrl& list = GetListCtrl();
    // INT_MAX lies past the end, so the list appends and returns the index it really used. The row
    // pointer travels as the item's parameter, from which RowAt and OnDeleteItem read it back.
    const int at = list.InsertItem(LVIF_PARAM, index < 0 ? INT_MAX : index, nullptr, 0, 0, 0,
                                   reinterpret_cast<LPARAM>(row));
    // IsRowVisible has already marked the row visible; a failed insert takes that back, or
    // RefilterRow would treat the row as listed.
    if (at < 0) {
        row->Visible = false;
        return false;
    }
    // An appended row numbers only itself; one put in between renumbers
    // the list (its caller's ReindexRows).
    if (index < 0) {
        row->ListIndex = at;
        AddSymbolIndex(*row, at);
    }
    return true;
}

// With the positions-only option a row without an item or with a position of 0 is turned down,
// unless it is filter-exempt. The Hidden flag applies to exempt rows as well.
bool CPositionSummaryView::IsRowVisible(CPosRow* row)
{
    if (!row->FilterExempt && m_positionsOnly && (row->Item == nullptr || row->Item->Position == 0)) {
        row->Visible = false;
        return false;
    }
    row->Visible = !row->Hidden;
    return row->Visible;
}

// Brings one row's listing in line with the filter. Returns 0 when nothing changed, 1 when the row
// was added at the end and 2 when it was taken out.
int CPositionSummaryView::RefilterRow(CPosRow* row)
{
    if (row == nullptr || row->FilterExempt)
        return 0;
    if (row->Visible) {
        if (!MatchFilter(row) || !IsRowVisible(row)) {
            RemoveListItem(row->ListIndex);
            row->Visible = false;
            // Renumbering after each removal keeps the next one right: with rows at 3 and 5 both
            // to go, deleting 3 moves the other to 4, and its old ListIndex would remove a
            // different item.
            ReindexRows();
            return 2;
        }
        return 0;
    }
    if (InsertRow(row, -1))
        return 1;
    return 0;
}

// Notes a listed row under its symbol and instrument. The first index sits in the entry itself and
// later ones go to the vector, so a symbol with one row needs no vector memory: rows 2 and 7 of
// "ABC-O" give first 2 and more {7}.
void CPositionSummaryView::AddSymbolIndex(const CPosRow& row, int index)
{
    if (row.Item == nullptr || row.Item->Sym.IsEmpty() || row.Item->Acct.IsEmpty())
        return;
    const CPositionItemEx& item = *row.Item;
    std::string key;
    key.reserve(static_cast<std::size_t>(item.Sym.GetLength()) + 2);
    key.append(item.Sym.GetString(), static_cast<std::size_t>(item.Sym.GetLength()));
    key += '-';
    key += static_cast<char>(item.Instrument);
    CSymbolRows& rows = m_symbolRows.TryEmplace(std::move(key), CSymbolRows()).first->second;
    if (rows.first < 0)
        rows.first = index;
    else
        rows.more.push_back(index);
}

// An insert or a delete in mid-list shifts every index below it, so the symbol index is built
// afresh together with the rows' own numbers.
void CPositionSummaryView::ReindexRows()
{
    m_symbolRows.Clear();
    RenumberListRows(GetListCtrl(), [this](CPosRow& row, int at) { AddSymbolIndex(row, at); });
}

void CPositionSummaryView::RepaintRow(int listIndex) { RepaintListRow(GetListCtrl(), listIndex); }

// The list's delete notification: the row is no longer listed; a blank
// row, which only the list holds, goes with its item.
void CPositionSummaryView::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    auto* row = reinterpret_cast<CPosRow*>(info->lParam);
    if (row == nullptr)
        return;
    // This runs for rows that live on after leaving the list, so both marks are reset: -1 makes a
    // later RowAt or RemoveListItem with this index do nothing.
    row->Visible = false;
    row->ListIndex = -1;
    const bool blank = row->Item != nullptr && row->Item->Sym.IsEmpty() && row->Item->Acct.IsEmpty()
        && !row->IsSpread && !row->FilterExempt && !row->IsAccountRow;
    // A row that is in m_rows belongs to the pool blocks or the cache, and deleting it here would
    // free it twice. The search runs for blank rows alone.
    if (blank && std::find(m_rows.begin(), m_rows.end(), row) == m_rows.end()) {
        delete row->Item;
        row->Item = nullptr;
        delete row;
    }
}

// ---------------------------------------------------------------- updates

void CPositionSummaryView::OnPositionMsg(CBaseMsg* msg, CPositionItemEx* item)
{
    if (m_tab != 0 || msg == nullptr || item == nullptr)
        return;
    const auto* position = static_cast<const CPositionMsg*>(msg);
    // A position that names no symbol or no account makes no row.
    if (position->Sym.IsEmpty() || position->Acct.IsEmpty())
        return;
    // Keyed as the cache's record is: an equity's message carries no
    // instrument of its own.
    CPosRowKey key = CPosRowKey::ForPositionA(item->Sym, item->Acct, item->Instrument);
    // A known key swaps the record.
    if (CPosRow** known = m_rowMap.Find(key)) {
        (*known)->Item = item;
        // Symbol and instrument are part of the key, so the row's symbol key, currency and quote
        // record still fit the new record.
        return;
    }
    CPosRow* row = MakePositionRow(item);
    if (row == nullptr)
        return;
    const CString& symbol = WidenInto(m_wideSymbol, item->Sym);
    CString symbolKey = CBaseCache::MakeSymbolKey(symbol, item->Instrument);
    CQuoteInfo* quote = Global().Cache.FindQuoteInfo(symbolKey);
    // The symbol's own record when the quote key is the symbol.
    row->Currency = symbolKey == symbol ? RowCurrency(quote, symbol) : GetRowCurrency(symbol);
    // The lookup above found no such key, so the row goes straight into the map and m_rows without
    // StoreRow's replacement step. The key is moved from and must not be used below.
    m_rowMap.TryEmplace(std::move(key), row);
    m_rows.push_back(row);
    InsertRow(row, -1);
    // symbolKey is moved into the row here, which is why the request below reads row->SymbolKey.
    // The quote is asked for even if the filter kept the row off the list.
    row->SymbolKey = std::move(symbolKey);
    row->QuoteRecord = quote;
    if (m_frame != nullptr)
        m_frame->RequestSymbolQuote(row->SymbolKey, static_cast<wchar_t>(item->Instrument));
}

// Rows hold copies of the account's texts, so each row of this account is given the new ones. One
// repaint follows, and just when some row matched.
void CPositionSummaryView::OnAcctUpdateMsg(CBaseMsg*, CAcctItem* acct)
{
    if (m_tab != 0 || acct == nullptr)
        return;
    bool matched = false;
    for (CPosRow* row : m_rows) {
        if (row->Item == nullptr || row->Item->Acct != acct->Acct)
            continue;
        row->AcctGroup = CString(acct->GroupId);
        row->BoGroup = CString(acct->BoGroupId);
        row->AcctDesc = CString(acct->Description);
        matched = true;
    }
    if (matched && GetSafeHwnd() != nullptr)
        GetListCtrl().Invalidate(FALSE);
}

// Lets go of the cache's records but keeps the rows. Their keys hold their own text, so the next
// message for the same position finds the row and sets its item again. Until then Item is null,
// which the other methods test for.
void CPositionSummaryView::DetachPositionRows()
{
    for (CPosRow* row : m_rows) {
        if (row->Item != nullptr && !row->Item->Sym.IsEmpty() && !row->OwnsItem() && !row->FilterExempt) {
            row->Item = nullptr;
            row->ItemInfo = nullptr;
        }
    }
}

void CPositionSummaryView::ForgetMemberRows()
{
    // What the rows point to in the cache goes too (a login reset frees the
    // positions); the next load binds them again.
    for (CPosRow* row : m_rows) {
        row->QuoteRecord = nullptr;
        if (!row->OwnsItem() && !row->FilterExempt) {
            row->Item = nullptr;
            row->ItemInfo = nullptr;
        }
    }
    if (GetSafeHwnd() != nullptr) {
        CListCtrl& list = GetListCtrl();
        m_freeing = true;
        // From the bottom up, so a deletion does not shift the items still to be looked at. The
        // items go before the rows leave the map and m_rows, which must both lose the same rows.
        for (int i = list.GetItemCount() - 1; i >= 0; --i) {
            auto* row = reinterpret_cast<CPosRow*>(list.GetItemData(i));
            if (row != nullptr && row->FilterExempt)
                list.DeleteItem(i);
        }
        m_freeing = false;
    }
    m_rowMap.RemoveIf([](const auto& entry) { return entry.second->FilterExempt; });
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [](const CPosRow* row) { return row->FilterExempt; }),
                 m_rows.end());
    // The members are no longer listed, so a spread still marked expanded would disagree with the
    // list.
    for (CPosRow* row : m_rows)
        if (row->IsSpread)
            row->Expanded = false;
    ReindexRows();
}

// ----------------------------------------------------------------- quotes

void CPositionSummaryView::AddToQuoteRequest(CQuoteRqstMsg& request, std::vector<CString>& added,
                                             const CString& key) const
{
    // An empty key and one already in this request are skipped, so ten rows of one symbol ask for
    // its quote once.
    if (key.IsEmpty() || std::find(added.begin(), added.end(), key) != added.end())
        return;
    CString base, exchange;
    Global().SplitSymbolExchange(key, base, exchange);
    if (base.IsEmpty())
        base = key;
    // The temporary CStringA lives until the end of the whole call, so its pointer holds while
    // AddSym runs. A key without an exchange passes null.
    request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : static_cast<const char*>(CStringA(exchange)));
    added.push_back(key);
}

void CPositionSummaryView::SendQuoteRequest(CQuoteRqstMsg& request, bool subscribe, bool answerFromCache)
{
    // No symbols, no message: a list without usable keys sends nothing.
    if (request.GetSymCount() == 0)
        return;
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.SourceThreadId = m_frame != nullptr ? reinterpret_cast<CBaseFrame*>(m_frame)->GetFrameId() : 0;
    Global().Services.RequestQuotes(&request, reinterpret_cast<CBaseFrame*>(m_frame), answerFromCache);
}

// Asks for or cancels the quotes of all rows in one request. With quotes switched off nothing is
// sent, and subscribing just binds what the cache already has.
void CPositionSummaryView::RequestQuotes(bool subscribe, bool answerFromCache)
{
    if (Global().Cache.NoQuote) {
        if (subscribe)
            BindQuotes();
        return;
    }
    CQuoteRqstMsg request;
    std::vector<CString> added;
    for (const CPosRow* row : m_rows) {
        if (row->Item == nullptr)
            continue;
        // Subscribing derives the key from the item as it is now; cancelling uses the key the row
        // has stored. A row that was not bound yet has an empty key, which AddToQuoteRequest
        // passes over.
        AddToQuoteRequest(request, added,
                          subscribe ? CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument) : row->SymbolKey);
    }
    SendQuoteRequest(request, subscribe, answerFromCache);
}

// A row whose item has been detached keeps its former symbol key, so it can still be bound to its
// quote.
void CPositionSummaryView::BindQuotes()
{
    CBaseCache& cache = Global().Cache;
    for (CPosRow* row : m_rows) {
        if (row->Item != nullptr)
            row->SymbolKey = CBaseCache::MakeSymbolKey(row->Item->Sym, row->Item->Instrument);
        row->QuoteRecord = row->SymbolKey.IsEmpty() ? nullptr : cache.FindQuoteInfo(row->SymbolKey);
        row->Currency = GetRowCurrency(row->SymbolKey);
    }
}

CString CPositionSummaryView::GetRowCurrency(const CString& key) const
{
    return RowCurrency(key.IsEmpty() ? nullptr : Global().Cache.FindQuoteInfo(key), key);
}

// The quote's own currency comes first; without a quote, or with an empty currency in it, the
// cache is asked by symbol.
CString CPositionSummaryView::RowCurrency(const CQuoteInfo* quote, const CString& key) const
{
    if (quote != nullptr && !quote->Currency.IsEmpty())
        return CString(quote->Currency);
    return Global().Cache.GetSymbolCurrency(key, false);
}

// ----------------------------------------------------------- upkeep

void CPositionSummaryView::UpdateSpreadRows()
{
    if (m_tab != 1)
        return;
    CBaseCache& cache = Global().Cache;
    // The sums of the existing spreads are renewed before the loop below, which can add rows to
    // m_rows; AddSpreadRow sums a new spread itself.
    for (CPosRow* row : m_rows)
        if (row->IsSpread)
            row->SumMembers(cache);
    for (POSITION pos = cache.m_mapTradeTexts.GetStartPosition(); pos != nullptr;) {
        CString key, text;
        cache.m_mapTradeTexts.GetNextAssoc(pos, key, text);
        CPosRow* row = FindRow(CPosRowKey::ForSpread(key));
        if (row == nullptr) {
            AddSpreadRow(key);
        } else if (row->Expanded && row->ListIndex >= 0) {
            // Collapsing and expanding again lists the current members, including ones added
            // since. The spread keeps its index, as just the items below it change, but later
            // spreads move, so the list is renumbered before the next key is handled.
            CollapseSpread(row->ListIndex);
            ExpandSpread(row->ListIndex);
            ReindexRows();
        }
    }
}

// Totals are computed after the refiltering, which decides the rows that are listed. The repaint
// is left to the normal paint cycle, with no new layout.
void CPositionSummaryView::RefreshFilteredRows(bool all)
{
    RefilterChangedRows(all);
    ComputeTotals();
    RedrawRows(false, true, false);
}

void CPositionSummaryView::RefilterChangedRows(bool all)
{
    // Listing or unlisting a row leaves the row list as it is.
    for (CPosRow* row : m_rows) {
        // Without `all`, a row is tested again just when its quote or its position is marked as
        // changed, which spares the filter for the rest.
        if (!all) {
            const bool quoteChanged = row->QuoteRecord != nullptr && row->QuoteRecord->Updated;
            const bool positionChanged = row->Item != nullptr && row->Item->Calculated;
            if (!quoteChanged && !positionChanged)
                continue;
        }
        RefilterRow(row);
    }
}

// ------------------------------------------------------ spread expansion

void CPositionSummaryView::ToggleSpread()
{
    if (m_tab != 1)
        return;
    CListCtrl& list = GetListCtrl();
    const int mark = list.GetSelectionMark();
    CPosRow* row = RowAt(mark);
    if (row == nullptr || !row->IsSpread)
        return;
    // The flag is switched first because ListSpreadMembers ignores a spread that is not marked
    // expanded.
    row->Expanded = !row->Expanded;
    if (row->Expanded)
        ExpandSpread(mark);
    else
        CollapseSpread(mark);
    ReindexRows();
    list.Invalidate();
    list.UpdateWindow();
}

// Lists the members and asks for their quotes. The inserts leave the ListIndex values below out of
// date, so the caller must run ReindexRows.
void CPositionSummaryView::ExpandSpread(int index)
{
    CQuoteRqstMsg request;
    std::vector<CString> added;
    ListSpreadMembers(index, request, added);
    if (!Global().Cache.NoQuote)
        SendQuoteRequest(request, true, true);
}

void CPositionSummaryView::ExpandAllSpreads()
{
    // One quote request for the members of every expanded spread.
    CQuoteRqstMsg request;
    std::vector<CString> added;
    CListCtrl& list = GetListCtrl();
    // Going upwards, inserted members land below the spreads still to come. With spreads at 0 and
    // 1 and two members each, spread 1 fills 2 and 3, then spread 0 fills 1 and 2; going down, the
    // second spread would have moved before its turn.
    for (int i = list.GetItemCount() - 1; i >= 0; --i)
        ListSpreadMembers(i, request, added);
    if (!Global().Cache.NoQuote)
        SendQuoteRequest(request, true, true);
}

// Lists a spread's cached member rows under it and gathers their quote keys into the caller's
// request. An index that is no expanded spread is ignored, so ExpandAllSpreads can pass every
// index.
void CPositionSummaryView::ListSpreadMembers(int index, CQuoteRqstMsg& request, std::vector<CString>& added)
{
    CPosRow* spread = RowAt(index);
    if (spread == nullptr || !spread->Expanded || !spread->IsSpread)
        return;
    CBaseCache& cache = Global().Cache;
    CBaseCache::CStringMap<CPosRow>* members = nullptr;
    if (!cache.m_mapPosRows.Lookup(spread->SpreadKey, members) || members == nullptr)
        return;
    for (POSITION pos = members->GetStartPosition(); pos != nullptr;) {
        CString memberKey;
        CPosRow* member = nullptr;
        members->GetNextAssoc(pos, memberKey, member);
        if (member == nullptr)
            continue;
        // The member rows belong to the cache and are entered here by pointer. Expanding a second
        // time finds the same row under the key, so m_rows gets no duplicate.
        StoreRow(CPosRowKey::ForMember(member->SpreadKey, memberKey), member);
        member->Visible = false;
        // Each member goes in right below the spread and pushes the earlier ones down: members a,
        // b, c under index 4 end up as c, b, a at 5, 6, 7.
        InsertRow(member, index + 1);
        if (member->Item != nullptr) {
            member->SymbolKey = CBaseCache::MakeSymbolKey(member->Item->Sym, member->Item->Instrument);
            member->QuoteRecord = cache.FindQuoteInfo(member->SymbolKey);
            AddToQuoteRequest(request, added, member->SymbolKey);
        }
    }
}

// The members are the items up to the next spread row or the end. With the spread at 2 and the
// next at 6, items 5, 4 and 3 are deleted in that order, so no index shifts before its use.
// Expanded is left alone, which lets UpdateSpreadRows expand again at once.
void CPositionSummaryView::CollapseSpread(int index)
{
    CListCtrl& list = GetListCtrl();
    int next = index + 1;
    while (next < list.GetItemCount()) {
        const CPosRow* row = RowAt(next);
        if (row != nullptr && row->IsSpread)
            break;
        ++next;
    }
    for (int i = next - 1; i > index; --i)
        list.DeleteItem(i);
}

// Leaves just the spread rows listed. Their Expanded flags stay, so ExpandAllSpreads can list the
// same members again; renumbering is the caller's step.
void CPositionSummaryView::RemoveMemberRows()
{
    CListCtrl& list = GetListCtrl();
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        const CPosRow* row = RowAt(i);
        if (row == nullptr || !row->IsSpread)
            list.DeleteItem(i);
    }
}

// ------------------------------------------------------------ redrawing

void CPositionSummaryView::RedrawRows(bool resync, bool frameToo, bool now)
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect header(0, 0, 0, 0);
    if (m_header.GetSafeHwnd() != nullptr)
        m_header.GetWindowRect(&header);
    // The header's rectangle is in screen coordinates and must be converted before it is compared
    // with the client area. A header ending at 20 in a client 300 high leaves 20 to 300 to
    // repaint; a bottom above the client is raised to 0.
    ScreenToClient(&header);
    if (header.bottom < client.bottom) {
        CRect below(client.left, std::max<LONG>(header.bottom, 0), client.right, client.bottom);
        GetListCtrl().InvalidateRect(&below, FALSE);
        if (now)
            GetListCtrl().UpdateWindow();
        // Posted, not sent, so the layout runs after the current message is done.
        if (resync)
            PostMessage(WM_RELAYOUT, 1, 0);
    }
    if (!frameToo)
        return;
    if (CListCtrl* totals = TotalsList()) {
        totals->Invalidate(FALSE);
        if (now)
            totals->UpdateWindow();
    }
    if (m_totalStatus) {
        if (CQelStatusBar* bar = FrameStatusBar()) {
            bar->Invalidate(FALSE);
            if (now)
                bar->UpdateWindow();
        }
    }
}

void CPositionSummaryView::SizeMarkerColumn()
{
    if (GetSafeHwnd() == nullptr || m_header.GetSafeHwnd() == nullptr || m_header.GetItemCount() < ListColumns)
        return;
    CListCtrl& list = GetListCtrl();
    int width = 0;
    if (m_tab == 1) {
        CRect item;
        // The marker cell is made as wide as a row is high, a square; 14 stands in while there is
        // no row to measure.
        width = list.GetItemCount() > 0 && list.GetItemRect(0, &item, LVIR_BOUNDS) ? item.Height() : 14;
    }
    list.SetColumnWidth(0, width);
    m_widths[0] = width;
}

// The ids are packed at the front and the first negative entry ends them, so a short list is not
// scanned to its end.
bool CPositionSummaryView::IsTotalsColumn(int columnId) const
{
    for (int i = 0; i < 91; ++i) {
        if (m_totalsColumns[static_cast<std::size_t>(i)] < 0)
            return false;
        if (m_totalsColumns[static_cast<std::size_t>(i)] == columnId)
            return true;
    }
    return false;
}

void CPositionSummaryView::StoreColumnLayout()
{
    ReadColumnLayout(*this, GetListCtrl(), m_header, ListColumns, [this](int position, int order, int width) {
        // List column 0 is the marker column, so ids are one less than list columns: column 1 has
        // id 0, and the marker itself gets -1.
        m_columnIds[static_cast<std::size_t>(position)] = order - 1;
        m_widths[static_cast<std::size_t>(position)] = width;
    });
}

bool CPositionSummaryView::IsSpreadContext(const CPosRow* row) const { return m_tab == 1 || IsFlaggedPosition(row); }
