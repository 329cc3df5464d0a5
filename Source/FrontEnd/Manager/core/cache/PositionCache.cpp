// The cache's positions: filed in their account's risk item and, for an
// account of a group, in the group's risk item as the same record; looked
// up by account, symbol and instrument; and the quotes they need asked for.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/SymbolPositions.h"
#include "FrontEnd/Manager/protocol/SymbolKeys.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cstdlib>
#include <vector>

namespace {

// The first match from the head of the list wins. An account item holds one account's positions,
// so callers leave the account out there. A group's item lists the positions of several accounts,
// where symbol and instrument alone could find another member's record.
CPositionItemEx* FindIn(CItemInfo& item, const CStringA& symbol, char instrument, const CStringA* account = nullptr)
{
    for (POSITION pos = item.Positions.GetHeadPosition(); pos != nullptr;) {
        CPositionItemEx* position = item.Positions.GetNext(pos);
        if (position != nullptr && position->Sym == symbol && position->Instrument == instrument
            && (account == nullptr || position->Acct == *account))
            return position;
    }
    return nullptr;
}

// A key stored with a null item counts as missing, so the caller gets a usable item each time. A
// new one is in the map before it is returned, and none of its fields are filled in here.
CItemInfo* FindOrMakeItem(CBaseCache::CStringMap<CItemInfo>& map, const CString& key)
{
    CItemInfo* item = nullptr;
    if (!map.Lookup(key, item) || item == nullptr) {
        item = new CItemInfo;
        map.SetAt(key, item);
    }
    return item;
}

// A key's symbol and its one-character exchange; "*" when it has none.
void SplitKey(const CString& key, CStringA& symbol, CStringA& exchange)
{
    CString base;
    CString code;
    qel::symbols::SplitSymbolExchange(key, base, code);
    symbol = CStringA(base);
    exchange = CStringA(code);
}

} // namespace

// Tests for the key alone: an account filed with a null record still counts as known.
bool CBaseCache::HasAccount(const CString& account) const
{
    CAcctItem* record = nullptr;
    return m_mapAccounts.Lookup(account, record) != FALSE;
}

// The output is written only when exactly one account is known; on false the caller's string keeps
// what it had.
bool CBaseCache::GetSoleAccount(CString& account) const
{
    if (m_mapAccounts.GetCount() != 1)
        return false;
    POSITION pos = m_mapAccounts.GetStartPosition();
    CAcctItem* record = nullptr;
    m_mapAccounts.GetNextAssoc(pos, account, record);
    return true;
}

// Gives the cache's own record, not a copy, so a change made through the pointer shows in each
// list that holds it. Null when the account has no item or the item lacks the symbol under that
// instrument.
CPositionItemEx* CBaseCache::FindPosition(const CString& account, const CStringA& symbol, char instrument)
{
    CItemInfo* item = nullptr;
    return m_mapItemInfo.Lookup(account, item) && item != nullptr ? FindIn(*item, symbol, instrument) : nullptr;
}

int CBaseCache::GetPositionQty(const CStringA& symbol, const CString& account, char instrument, bool byRoot) const
{
    CString root;
    // A future asked for by root counts all the account's contracts of that root. When no root can
    // be worked out, the exact symbol is looked up as for other instruments.
    if (instrument == 'F' && byRoot && FuturesRoot && FuturesRoot(CString(symbol), root))
        return SumRootPositionQty(root, account);
    const CPositionItemEx* position = FindPosition(account, symbol, instrument);
    return position != nullptr ? position->Position : 0;
}

// The quantities are signed, so contracts net out: long 3 in one month and short 1 in another of
// the same root give 2. The instrument is not compared; a position counts when FuturesRoot yields
// the same root for its symbol.
int CBaseCache::SumRootPositionQty(const CString& root, const CString& account) const
{
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(account, item) || item == nullptr || !FuturesRoot)
        return 0;
    int sum = 0;
    for (POSITION pos = item->Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item->Positions.GetNext(pos);
        CString positionRoot;
        if (position != nullptr && FuturesRoot(CString(position->Sym), positionRoot) && positionRoot == root)
            sum += position->Position;
    }
    return sum;
}

// Walks the account items only. A position of a grouped account is also listed in its group's
// item, and walking both maps would return it twice. An instrument of 0 matches every instrument.
// The order follows the map, so callers cannot rely on it.
std::vector<CPositionItemEx*> FindPositionsForSymbol(const CBaseCache& cache, const CStringA& symbol, char instrument)
{
    std::vector<CPositionItemEx*> found;
    for (POSITION pos = cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        cache.m_mapItemInfo.GetNextAssoc(pos, key, item);
        for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
            CPositionItemEx* position = item->Positions.GetNext(p);
            if (position != nullptr && position->Sym == symbol
                && (instrument == 0 || position->Instrument == instrument))
                found.push_back(position);
        }
    }
    return found;
}

namespace {
CStringA BaseSymbol(const CString& symbol)
{
    CString base;
    CString exchange;
    qel::symbols::SplitSymbolExchange(symbol, base, exchange);
    return CStringA(base);
}
} // namespace

CString CBaseCache::FindTopPositionAccount(const CString& symbol) const
{
    // Without the setting's hook the value is -1, which picks the largest opening position; only
    // an explicit 0 picks the most executions.
    const int byOpening = AcctByPos ? AcctByPos() : -1;
    return byOpening != 0 ? CollectPositionSymbols2(symbol) : CollectPositionSymbols(symbol);
}

CString CBaseCache::CollectPositionSymbols(const CString& symbol) const
{
    return FindAccountMostExecutions(BaseSymbol(symbol));
}

CString CBaseCache::CollectPositionSymbols2(const CString& symbol) const
{
    return FindAccountLargestOpening(BaseSymbol(symbol));
}

namespace {

// The account whose first position in the symbol has the greatest measure;
// the first one met keeps a tie.
template <class Measure>
CString BestAccount(const CBaseCache::CStringMap<CItemInfo>& items, const CStringA& symbol, Measure measure)
{
    CString best;
    // Starting at 0 with a strict comparison means an account whose measure is 0 is never chosen.
    // When no account has a greater one, the result is an empty string.
    long long bestValue = 0;
    for (POSITION pos = items.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        items.GetNextAssoc(pos, key, item);
        for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(p);
            if (position == nullptr || position->Sym != symbol)
                continue;
            const long long value = measure(*position);
            if (value > bestValue) {
                bestValue = value;
                best = CString(position->Acct);
            }
            // One position per account is measured. The instrument is not compared, so if the
            // symbol is held under two instruments, the one listed first decides.
            break;
        }
    }
    return best;
}

} // namespace

CString CBaseCache::FindAccountMostExecutions(const CStringA& symbol) const
{
    return BestAccount(m_mapItemInfo, symbol, [](const CPositionItemEx& p) {
        // Widened before the addition, so the sum of two large counts cannot overflow an int.
        return static_cast<long long>(p.TicketsBot) + p.TicketsSld;
    });
}

CString CBaseCache::FindAccountLargestOpening(const CStringA& symbol) const
{
    // Size counts and direction does not: an opening short of 500 beats an opening long of 300.
    // Widening first also keeps the most negative int from overflowing when its sign is dropped.
    return BestAccount(m_mapItemInfo, symbol,
                       [](const CPositionItemEx& p) { return std::llabs(static_cast<long long>(p.OpeningPosition)); });
}

// The items are emptied but stay in the map, so pointers to them held elsewhere remain valid.
void CBaseCache::ResetSymbolItemInfo()
{
    for (POSITION pos = m_mapSymbolItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_mapSymbolItemInfo.GetNextAssoc(pos, key, item);
        if (item != nullptr) {
            item->Reset();
            item->Positions.RemoveAll(); // the pass lists them again
        }
    }
}

// Updates the account's record in place or files a new one, then recalculates it and asks for the
// quotes its value depends on. Null means that nothing was filed; otherwise the result is the
// record the cache lists, which after a merge is not the one made here.
CPositionItemEx* CBaseCache::StorePosition(const CPositionMsg& msg)
{
    const CString account(msg.Acct);
    CItemInfo* item = nullptr;
    m_mapItemInfo.Lookup(account, item);
    CPositionItemEx* result = item != nullptr ? FindIn(*item, msg.Sym, msg.Instrument) : nullptr;
    if (result != nullptr) {
        // Only the fields shared with the message are overwritten; the trade ids and the other
        // figures stay. The native amounts must be loaded before CalcDerived, which takes its
        // average prices from them.
        static_cast<CPositionFields&>(*result) = msg;
        result->LoadNativeAmounts(msg);
        result->CalcDerived();
    } else {
        // A position of an account the cache does not know is not filed and
        // nothing is made for it.
        if (!HasAccount(account))
            return nullptr;
        auto* position = new CPositionItemEx;
        static_cast<CPositionFields&>(*position) = msg;
        // Set before filing, because AddPosition matches on the instrument and the constructor
        // left it at 'E'.
        position->Instrument = msg.Instrument;
        bool merged = false;
        // The pointer goes in by reference. After a merge it names the record already filed and
        // the one made here has been deleted. On null nothing took it over, so it is deleted
        // below.
        item = AddPosition(position, &msg, merged);
        if (item == nullptr) {
            delete position;
            return nullptr;
        }
        if (PositionFiled)
            PositionFiled(*item);
        result = position;
        // A merge has already loaded the message's amounts and derived the figures inside
        // AddPosition.
        if (!merged) {
            result->LoadNativeAmounts(msg);
            result->CalcDerived();
        }
    }
    // A station of type 'S' recalculates here only for its own account; other types do so for
    // every account.
    if (StationType != 'S' || account == OwnAccount) {
        if (item != nullptr)
            item->RecalcUnrealized(*this, true, false, false, false, false);
        RecalcPositionFromTrades(*result);
    }

    CString quotedValue;
    // With NoQuote set, only accounts listed in m_mapQuotedAccounts go on to ask for quotes. The
    // position is filed and recalculated either way.
    if (NoQuote && !m_mapQuotedAccounts.Lookup(account, quotedValue))
        return result;
    CQuoteRqstMsg request;
    const CString key = MakeSymbolKey(result->Sym, result->Instrument);
    CQuoteInfo* quote = nullptr;
    m_mapQuoteInfo.Lookup(key, quote);
    CStringA symbol, exchange;
    SplitKey(key, symbol, exchange);
    // A usable quote only needs its key registered. A future is put in the request even when its
    // quote is usable.
    if (quote != nullptr && quote->QuoteUsable && quote->Instrument != 'F') {
        RegisterQuoteKeyForMain(key);
    } else {
        request.AddSym(symbol, exchange);
    }
    // Trimming and defaulting change the cached account record itself, so later readers of
    // BaseCurrency see the cleaned value too.
    if (CAcctItem* record = FindAccount(account)) {
        record->BaseCurrency.Trim();
        if (record->BaseCurrency.IsEmpty())
            record->BaseCurrency = "USD";
        CStringA symbolCurrency(GetSymbolCurrency(result->Sym));
        // The symbol's own currency comes first, then the quote's, and USD when neither is known.
        if (symbolCurrency.IsEmpty())
            symbolCurrency = quote != nullptr && !quote->Currency.IsEmpty() ? quote->Currency : CStringA("USD");
        const CStringA from(NormalizeCurrency(CString(symbolCurrency)));
        const CStringA to(NormalizeCurrency(CString(record->BaseCurrency)));
        // A rate is needed only when the two currencies differ. A symbol in EUR held by an account
        // in USD needs the pair EUR/USD, symbol currency first.
        if (from != to) {
            const CString pair(from + "/" + to);
            CQuoteInfo* rate = nullptr;
            CString asked;
            if (m_mapQuoteInfo.Lookup(pair, rate) && rate != nullptr && rate->QuoteUsable) {
                RegisterQuoteKeyForMain(pair);
            } else if (!m_mapMissingQuoteRqst.Lookup(pair, asked)) {
                // (The recalculation above may have asked for it already.)
                request.AddSym(CStringA(pair), "*");
            }
        }
    }
    // One request carries at most two entries, the position's symbol and the currency pair. When
    // both quotes were usable it is empty and nothing is sent.
    if (request.GetSymCount() > 0) {
        request.Level = 1;
        request.Registering = true;
        request.SnapQuote = true;
        request.RqstFields = -1;
        request.FundamentalData = 1;
        if (RequestMainQuotes)
            RequestMainQuotes(request);
    }
    return result;
}

// Files the position in its account's item and, for a grouped account, in the group's. Ownership
// depends on the outcome: on null the caller still owns the record, on a merge it has been deleted
// and the reference points to the filed one, otherwise the cache's lists hold it. The message may
// be null.
CItemInfo* CBaseCache::AddPosition(CPositionItemEx*& position, const CPositionMsg* msg, bool& merged)
{
    merged = false;
    const CString account(position->Acct);
    if (position->Sym.IsEmpty() || account.IsEmpty() || !HasAccount(account))
        return nullptr;
    CItemInfo* item = nullptr;
    if (!m_mapItemInfo.Lookup(account, item) || item == nullptr) {
        item = new CItemInfo;
        item->Acct = account;
        item->Account = FindAccount(account);
        m_mapItemInfo.SetAt(account, item);
        item->SyncAccountFields();
    }
    CItemInfo* group = nullptr;
    CString groupId;
    // An account without a group leaves group null, and the steps for the group are skipped.
    if (m_mapAcctGroupIds.Lookup(account, groupId))
        group = FindOrMakeItem(m_mapGroupItemInfo, groupId);

    CPositionItemEx* inAccount = FindIn(*item, position->Sym, position->Instrument);
    // The account is part of the match here: two members holding the same symbol keep separate
    // records in the group's list.
    CPositionItemEx* inGroup = group != nullptr ? FindIn(*group, position->Sym, position->Instrument, &position->Acct)
                                                : nullptr;
    if (CPositionItemEx* existing = inAccount != nullptr ? inAccount : inGroup) {
        // One record for both items: the one already filed takes the new
        // fields, and the new one, which nothing lists, goes.
        existing->Assign(*position);
        // Assign has just copied the new record's native amounts, which StorePosition has not
        // loaded yet and are still zero. The message puts in the real ones. Without a message,
        // those the record brought along stand.
        if (msg != nullptr)
            existing->LoadNativeAmounts(*msg);
        existing->CalcDerived();
        // Whichever list lacked the record gets it now. Trade keys are reset only when the record
        // is new to the account's list, not on a plain update.
        if (inAccount == nullptr) {
            item->Positions.AddTail(existing);
            ResetPositionTradeKeys(*existing);
        }
        if (group != nullptr && inGroup == nullptr)
            group->Positions.AddTail(existing);
        delete position;
        position = existing;
        merged = true;
        return item;
    }
    item->Positions.AddTail(position);
    ResetPositionTradeKeys(*position);
    if (group != nullptr)
        group->Positions.AddTail(position);

    // Options are filed under their underlying, whose name comes from the quote. Until a quote is
    // cached the position waits in a list that FileWaitingOptionPositions goes through later.
    if (position->Instrument == 'E' || position->Instrument == 'O') {
        CQuoteInfo* quote = nullptr;
        if (m_mapQuoteInfo.Lookup(MakeSymbolKey(position->Sym, position->Instrument), quote) && quote != nullptr) {
            AddUnderlyingPosition(position, *quote);
        } else {
            // The key is the symbol, a dash and the instrument, as in ABC-O. Positions of several
            // accounts in the same symbol share one waiting list.
            CString waitKey(position->Sym);
            waitKey += L'-';
            waitKey += static_cast<wchar_t>(position->Instrument);
            CPtrList<CPositionItemEx>* waiting = nullptr;
            if (!m_mapPositionsAwaitingQuote.Lookup(waitKey, waiting) || waiting == nullptr) {
                waiting = new CPtrList<CPositionItemEx>;
                m_mapPositionsAwaitingQuote.SetAt(waitKey, waiting);
            }
            waiting->AddTail(position);
        }
    }
    return item;
}

// True means the position is listed under its underlying, whether added now or earlier, and tells
// the waiting pass that it can drop it. False means it is no option or the quote names no
// underlying.
bool CBaseCache::AddUnderlyingPosition(CPositionItemEx* position, const CQuoteInfo& quote)
{
    const CString underlying(qel::quote::Underlying(quote));
    if (position->Instrument != 'O' || underlying.IsEmpty())
        return false;
    // One item per underlying and account: options on ABC held in account A1 gather under ABC-A1,
    // whatever their own symbols.
    CString key = underlying;
    key += L'-';
    key += CString(position->Acct);
    CItemInfo* item = nullptr;
    if (m_mapUnderlyingItemInfo.Lookup(key, item) && item != nullptr) {
        // The same record can be offered again, so it is looked for first; a second entry would
        // make walks of the list count it twice.
        if (!item->Positions.Find(position))
            item->Positions.AddTail(position);
        return true;
    }
    item = new CItemInfo;
    item->Positions.AddTail(position);
    item->Underlying = underlying;
    item->Acct = CString(position->Acct);
    item->Account = FindAccount(item->Acct);
    m_mapUnderlyingItemInfo.SetAt(key, item);
    // Announced only once the item is complete and in the map, so a handler can look it up by its
    // key. Adding to an existing item announces nothing.
    if (AnnounceNewItem)
        AnnounceNewItem(key, *item);
    return true;
}

// Retries the positions that were filed before their quote arrived. One whose quote is still
// absent, or names no underlying, stays in its list for the next call.
void CBaseCache::FileWaitingOptionPositions()
{
    std::vector<CString> emptied;
    for (POSITION at = m_mapPositionsAwaitingQuote.GetStartPosition(); at != nullptr;) {
        CString waitKey;
        CPtrList<CPositionItemEx>* waiting = nullptr;
        m_mapPositionsAwaitingQuote.GetNextAssoc(at, waitKey, waiting);
        if (waiting == nullptr)
            continue;
        for (POSITION pos = waiting->GetHeadPosition(); pos != nullptr;) {
            // Kept because GetNext moves pos on. Removing the node just passed leaves pos valid,
            // while removing the one pos stands on would break the walk.
            const POSITION here = pos;
            CPositionItemEx* position = waiting->GetNext(pos);
            CQuoteInfo* quote = nullptr;
            if (position != nullptr
                && m_mapQuoteInfo.Lookup(MakeSymbolKey(position->Sym, position->Instrument), quote) && quote != nullptr
                && AddUnderlyingPosition(position, *quote))
                waiting->RemoveAt(here);
        }
        // Only the key is noted here; removal from the map waits until the walk has ended.
        if (waiting->IsEmpty())
            emptied.push_back(waitKey);
    }
    // The map is not changed while it is walked.
    for (const CString& waitKey : emptied) {
        CPtrList<CPositionItemEx>* waiting = nullptr;
        if (m_mapPositionsAwaitingQuote.Lookup(waitKey, waiting))
            m_mapPositionsAwaitingQuote.RemoveKey(waitKey);
        delete waiting;
    }
}
