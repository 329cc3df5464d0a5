// The cache's trades: one record per execution of the day in a map per
// instrument, the indexes of them by account and symbol and by symbol, the spread rows they
// feed and the links of risk items and positions to them.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/cache/ClearPattern.h"
#include "FrontEnd/Manager/core/cache/InstrumentIndex.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <algorithm>
#include <string>

namespace {

// The separator keeps the pairs apart: without it account "AB" with symbol "C" and account "A"
// with symbol "BC" would share one key.
std::string IndexKey(const CStringA& account, const CStringA& symbol)
{
    std::string key(account.GetString(), static_cast<std::size_t>(account.GetLength()));
    key += '\x1f';
    key.append(symbol.GetString(), static_cast<std::size_t>(symbol.GetLength()));
    return key;
}

std::string SymbolKey(const CStringA& symbol)
{
    return std::string(symbol.GetString(), static_cast<std::size_t>(symbol.GetLength()));
}

// Removes the id and, with the last id, the whole entry, so TradeIdsOf answers null for a pair
// without trades instead of an empty set. An unknown key or id changes nothing.
void DropId(std::unordered_map<std::string, std::set<int>>& index, const std::string& key, int id)
{
    const auto at = index.find(key);
    if (at == index.end())
        return;
    at->second.erase(id);
    if (at->second.empty())
        index.erase(at);
}

bool ById(const CTradeUpdateItem* a, int id) { return a->RecordId < id; }

} // namespace

// The trade in both indexes, under its present account and symbol; the
// symbol's records stay in the order of their ids (most come in that order).
void CBaseCache::IndexTrade(int i, CTradeUpdateItem& trade)
{
    // The keys are made from the trade's present fields, so Acct, Sym and RecordId must be final
    // before this call. A later change of account or symbol needs UnindexTrade with the old values
    // first.
    m_tradeIndex[i][IndexKey(trade.Acct, trade.Sym)].insert(trade.RecordId);
    std::vector<CTradeUpdateItem*>& trades = m_tradeSymbolIndex[i][SymbolKey(trade.Sym)];
    if (trades.empty() || trades.back()->RecordId < trade.RecordId) {
        trades.push_back(&trade);
        return;
    }
    // An id out of order is placed by binary search: 5 put into 3, 7 lands before the 7. If the id
    // is already listed its pointer is replaced, so indexing a trade again makes no duplicate.
    const auto at = std::lower_bound(trades.begin(), trades.end(), trade.RecordId, ById);
    if (at == trades.end() || (*at)->RecordId != trade.RecordId)
        trades.insert(at, &trade);
    else
        *at = &trade;
}

// Takes the account and symbol the trade was filed under, so it must run before these fields are
// overwritten; with the new values the old entries would not be found.
void CBaseCache::UnindexTrade(int i, const CStringA& account, const CStringA& symbol, int id)
{
    DropId(m_tradeIndex[i], IndexKey(account, symbol), id);
    const auto bySymbol = m_tradeSymbolIndex[i].find(SymbolKey(symbol));
    if (bySymbol == m_tradeSymbolIndex[i].end())
        return;
    std::vector<CTradeUpdateItem*>& trades = bySymbol->second;
    const auto at = std::lower_bound(trades.begin(), trades.end(), id, ById);
    if (at != trades.end() && (*at)->RecordId == id)
        trades.erase(at);
    // An emptied list goes as a whole, which lets TradesOfSymbol return null for a symbol without
    // trades.
    if (trades.empty())
        m_tradeSymbolIndex[i].erase(bySymbol);
}

// The list belongs to the cache and is in the order of the record ids. Null means an instrument
// without a trade map or a symbol without trades. Storing or clearing trades changes the list, so
// a caller should not hold iterators into it across those calls.
const std::vector<CTradeUpdateItem*>* CBaseCache::TradesOfSymbol(char instrument, const CStringA& symbol) const
{
    const int i = qel::cache::TradeMapIndex(instrument);
    if (i < 0)
        return nullptr;
    const auto it = m_tradeSymbolIndex[i].find(SymbolKey(symbol));
    return it == m_tradeSymbolIndex[i].end() ? nullptr : &it->second;
}

const std::set<int>* CBaseCache::TradeIdsOf(char instrument, const CStringA& account, const CStringA& symbol) const
{
    const int i = qel::cache::TradeMapIndex(instrument);
    if (i < 0)
        return nullptr;
    const auto it = m_tradeIndex[i].find(IndexKey(account, symbol));
    return it == m_tradeIndex[i].end() ? nullptr : &it->second;
}

namespace {

// The spread row of the trade's spread id and symbol, made when missing
// (`created` tells); the trade is appended to its list.
void FileInSpreadRows(CBaseCache& cache, CTradeUpdateItem* trade)
{
    // A trade without a spread id belongs to no spread row.
    if (trade->SpreadId.IsEmpty())
        return;
    const CString spreadId(trade->SpreadId);
    const CString sym(trade->Sym);
    // The rows lie in two levels, spread id and then symbol, so each symbol of a spread has one
    // row that gathers its trades over all accounts.
    CBaseCache::CStringMap<CPosRow>* rows = nullptr;
    if (!cache.m_mapPosRows.Lookup(spreadId, rows) || rows == nullptr) {
        rows = new CBaseCache::CStringMap<CPosRow>;
        cache.m_mapPosRows.SetAt(spreadId, rows);
    }
    CPosRow* row = nullptr;
    if (!rows->Lookup(sym, row) || row == nullptr) {
        row = new CPosRow;
        row->FilterExempt = true;
        row->SpreadKey = spreadId;
        row->Currency = cache.GetSymbolCurrency(trade->Sym);
        // The account texts come from the trade that made the row; later trades of the same spread
        // and symbol only join its list. Without a known account they stay as the new row has
        // them.
        if (const CAcctItem* account = cache.FindAccount(CString(trade->Acct))) {
            row->AcctGroup = CString(account->GroupId);
            row->BoGroup = CString(account->BoGroupId);
            row->AcctDesc = CString(account->Description);
        }
        // The member row's own record; the cache frees it with the row.
        row->Item = new CPositionItemEx;
        row->Item->Sym = trade->Sym;
        row->Item->Acct = trade->Acct;
        row->Item->Instrument = trade->Instrument;
        row->Item->Flags |= 1;
        rows->SetAt(sym, row);
        cache.m_mapTradeTexts.SetAt(spreadId, L"");
    }
    row->Trades.AddTail(trade);
}

} // namespace

// Returns the id of the last trade in the reply, in list order and not the highest one, or 0 for
// an empty list or an instrument without a trade map.
int CBaseCache::StoreTradeList(const CTradeListRplyMsg& reply)
{
    const int i = qel::cache::TradeMapIndex(reply.Instrument);
    if (i < 0)
        return 0;
    int last = 0;
    for (const auto& item : reply.TradeUpdateList) {
        CTradeUpdateItem* record = nullptr;
        // A trade listed twice is updated in place: windows point to it.
        if (m_mapTrades[i].Lookup(item->RecordId, record) && record != nullptr) {
            // Listed again under another account or symbol: filed anew.
            if (record->Acct != item->Acct || record->Sym != item->Sym)
                UnindexTrade(i, record->Acct, record->Sym, record->RecordId);
            *record = *item;
        } else {
            // The map keeps this allocation until ClearTrades frees it or a deletion moves it to
            // the deleted trades.
            record = new CTradeUpdateItem(*item);
            m_mapTrades[i].SetAt(item->RecordId, record);
        }
        // The instrument is taken from the reply and set before UnlinkTrade, which compares it to
        // find the position.
        record->Instrument = reply.Instrument;
        IndexTrade(i, *record);
        UnlinkTrade(*record);
        m_mapSymbolCurrency.SetAt(CString(record->Sym), CString(record->Currency));
        FileInSpreadRows(*this, record);
        last = record->RecordId;
    }
    return last;
}

// Adds, updates or deletes one trade and returns its record. A deleted record is returned too: it
// lives on in the list of deleted trades until ClearDeletedTrades. Null means an instrument
// without a trade map or the deletion of an id not held.
CTradeUpdateItem* CBaseCache::StoreTradeUpdate(const CTradeUpdateMsg& update)
{
    const int i = qel::cache::TradeMapIndex(update.Instrument);
    if (i < 0)
        return nullptr;
    CTradeUpdateItem* record = nullptr;
    const bool found = m_mapTrades[i].Lookup(update.RecordId, record) && record != nullptr;
    if (found && update.Action == 'D') {
        // The record changes owner here, from the map to the deleted list. It is not freed, so the
        // steps below can still read its account, symbol and spread id.
        m_listDeletedTrades.AddTail(record);
        m_mapTrades[i].RemoveKey(update.RecordId);
        RemoveTrade(*record);
        UnindexTrade(i, record->Acct, record->Sym, record->RecordId);
        CStringMap<CPosRow>* rows = nullptr;
        CPosRow* row = nullptr;
        if (!record->SpreadId.IsEmpty() && m_mapPosRows.Lookup(CString(record->SpreadId), rows) && rows != nullptr
            && rows->Lookup(CString(record->Sym), row) && row != nullptr) {
            // Only the pointer leaves the row's list; the row itself stays, even when that was its
            // last trade.
            if (const POSITION pos = row->Trades.Find(record)) {
                row->Trades.RemoveAt(pos);
                m_mapTradeTexts.SetAt(CString(update.SpreadId), L"");
            }
        }
    } else if (found) {
        // Compared before the assignment below, after which the old account and symbol are gone.
        // An unchanged trade skips the index work altogether.
        const bool moved = record->Acct != update.Acct || record->Sym != update.Sym;
        if (moved)
            UnindexTrade(i, record->Acct, record->Sym, record->RecordId);
        // Only the shared base part is copied, into the same object, so pointers to the record
        // stay valid and whatever the item holds beyond that part is kept.
        static_cast<CTradeUpdateFields&>(*record) = update;
        if (moved)
            IndexTrade(i, *record);
    } else {
        if (update.Action == 'D')
            return nullptr;
        record = new CTradeUpdateItem;
        static_cast<CTradeUpdateFields&>(*record) = update;
        record->Instrument = update.Instrument;
        m_mapTrades[i].SetAt(record->RecordId, record);
        IndexTrade(i, *record);
        UnlinkTrade(*record);
        FileInSpreadRows(*this, record);
    }
    m_mapSymbolCurrency.SetAt(CString(record->Sym), CString(record->Currency));
    return record;
}

// Searches the maps of all instruments in turn; if two of them hold the same id, the earlier map's
// record is returned.
CTradeUpdateItem* CBaseCache::FindTradeById(int recordId) const
{
    for (const auto& map : m_mapTrades) {
        CTradeUpdateItem* record = nullptr;
        if (map.Lookup(recordId, record) && record != nullptr)
            return record;
    }
    return nullptr;
}

void CBaseCache::ClearTrades(char instrument)
{
    const int i = qel::cache::TradeMapIndex(instrument);
    if (i < 0)
        return;
    // The symbol index holds plain pointers to the records freed here, so both indexes are emptied
    // along with the map.
    qel::cache::DeleteValues(m_mapTrades[i]);
    m_tradeIndex[i].clear();
    m_tradeSymbolIndex[i].clear();
    if (instrument == 'E')
        ClearTradeLinks();
}

void CBaseCache::ClearPosRows()
{
    // The callback runs while the rows still exist, so that its receiver can let go of pointers to
    // them. It is not called when there is nothing to free.
    if (PosRowsClearing && !m_mapPosRows.IsEmpty())
        PosRowsClearing();
    for (POSITION pos = m_mapPosRows.GetStartPosition(); pos != nullptr;) {
        CString key;
        CStringMap<CPosRow>* rows = nullptr;
        m_mapPosRows.GetNextAssoc(pos, key, rows);
        // Each row's own position record, made in FileInSpreadRows, is freed before the row. The
        // trades in the row's list are not freed, as they belong to the trade maps or the deleted
        // list.
        qel::cache::EachValue(*rows, [](CPosRow& row) { delete row.Item; row.Item = nullptr; });
        qel::cache::DeleteValues(*rows);
        delete rows;
    }
    m_mapPosRows.RemoveAll();
}

// Ends the life of the records StoreTradeUpdate returned for deletions, so pointers to them must
// be dropped before this call.
void CBaseCache::ClearDeletedTrades() { qel::cache::DeleteElements(m_listDeletedTrades); }

namespace {

// The trade's entry in its account's risk item and in the first position of
// that item in its symbol and instrument: cleared, or with `remove` gone.
void LinkOfTrade(CBaseCache& cache, const CTradeUpdateItem& trade, bool remove)
{
    CItemInfo* item = nullptr;
    if (!cache.m_mapItemInfo.Lookup(CString(trade.Acct), item) || item == nullptr)
        return;
    // TradeIds works as a set of ids here: the key says that the trade belongs to the item, and
    // the null value that no object is linked to it.
    if (remove)
        item->TradeIds.RemoveKey(trade.RecordId);
    else
        item->TradeIds.SetAt(trade.RecordId, nullptr);
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        CPositionItemEx* position = item->Positions.GetNext(pos);
        if (position != nullptr && position->Sym == trade.Sym && position->Instrument == trade.Instrument) {
            if (remove)
                position->TradeIds.RemoveKey(trade.RecordId);
            else
                position->TradeIds.SetAt(trade.RecordId, nullptr);
            return;
        }
    }
}

} // namespace

// Unlinking keeps the trade's id as a key with a null value, and adds the key when it is missing;
// RemoveTrade takes the key away.
void CBaseCache::UnlinkTrade(const CTradeUpdateItem& trade) { LinkOfTrade(*this, trade, false); }
void CBaseCache::RemoveTrade(const CTradeUpdateItem& trade) { LinkOfTrade(*this, trade, true); }

void CBaseCache::UnlinkAllTrades()
{
    for (auto& map : m_mapTrades)
        qel::cache::EachValue(map, [this](const CTradeUpdateItem& trade) { UnlinkTrade(trade); });
}

// Gets the ids from the index by account and symbol, without walking the trade map. Ids are added
// or set back to null; keys the index does not have are left in place.
void CBaseCache::ResetPositionTradeKeys(CPositionItemEx& position)
{
    if (const std::set<int>* ids = TradeIdsOf(position.Instrument, position.Acct, position.Sym)) {
        for (int id : *ids)
            position.TradeIds.SetAt(id, nullptr);
    }
}

// Unlike UnlinkAllTrades this drops the keys too, for the risk items and all their positions. The
// ids come back only through UnlinkTrade or ResetPositionTradeKeys.
void CBaseCache::ClearTradeLinks()
{
    qel::cache::EachValue(m_mapItemInfo, [](CItemInfo& item) {
        item.TradeIds.RemoveAll();
        for (POSITION p = item.Positions.GetHeadPosition(); p != nullptr;) {
            if (CPositionItemEx* position = item.Positions.GetNext(p))
                position->TradeIds.RemoveAll();
        }
    });
}

void CBaseCache::RecalcPositionRows()
{
    qel::cache::EachValue(m_mapPosRows, [this](CStringMap<CPosRow>& rows) {
        qel::cache::EachValue(rows, [this](CPosRow& row) {
            // The member's quote record, for its multiplier and Greeks.
            if (row.Item != nullptr)
                row.QuoteRecord = FindQuoteInfo(MakeSymbolKey(row.Item->Sym, row.Item->Instrument));
            // Runs after the quote lookup, so the sums work with the quote record found in this
            // pass. A row without an item keeps the quote record it had.
            row.SumMembers(*this);
        });
    });
}
