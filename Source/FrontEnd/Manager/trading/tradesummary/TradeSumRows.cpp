// The orders pane's rows: built from the cache's positions, kept current
// from position messages and trade updates, trades attached once for the
// commission, CUSIPs from quote replies, and the totals.
#include "FrontEnd/Manager/trading/tradesummary/TradeSumView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/MapValues.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/protocol/Price.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumFrame.h"
#include "FrontEnd/Manager/trading/tradesummary/TradeSumTotalView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace tradesummary;

// Describes one side of a position by its text id and its two fields. The member pointers are to
// CPositionFields, so the same entry reads a cached position and a position message.
struct SideOf {
    UINT text;
    int CPositionFields::*shares;
    double CPositionFields::*dollars;
};

// One position can give up to three rows, one for each side with shares. The text id also tells
// the sides apart: a row other than IdsBuy is charged the fee.
constexpr SideOf Sides[] = {
    {IdsBuy, &CPositionFields::SharesBot, &CPositionFields::DollarsBot},
    {IdsSell, &CPositionFields::SharesSldLong, &CPositionFields::DollarsSldLong},
    {IdsShort, &CPositionFields::SharesSldShort, &CPositionFields::DollarsSldShort},
};

double SecFeeRate(const CBaseCache& cache)
{
    // The settings come through a callback that may not be set. Without it, or with the fee
    // switched off, the rate is 0.
    if (!cache.FeeSettings)
        return 0;
    const CFeeSettings fees = cache.FeeSettings();
    return fees.SecFee ? fees.SecRate : 0;
}

// The account is not part of the key, so "XYZ_E" gathers the rows of all accounts that wait for
// the same CUSIP. AddRow and OnQuoteReply must build it alike, or a reply finds no one waiting.
CString PendingKey(const CString& symbol, wchar_t instrument)
{
    CString key;
    key.Format(_T("%s_%c"), symbol.GetString(), instrument);
    return key;
}

// The average price of a side: dollars / shares / multiplier / FX rate.
double AveragePrice(CGlobal& global, const CString& symbol, char instrument, const CString& account, double dollars,
                    int shares)
{
    // Also keeps the division below from a share count of zero.
    if (shares < 1)
        return 0;
    CQuoteInfo* quote = global.Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(symbol, instrument));
    // An unknown quote or a multiplier not above 0 counts as 1, and so does an FX rate not above
    // 0, so neither can make the price infinite or negative.
    const double multiplier = quote != nullptr && quote->Multiplier > 0 ? quote->Multiplier : 1.0;
    double fx = global.GetSymbolFxRate(symbol, instrument, account, quote, CString());
    if (fx <= 0)
        fx = 1.0;
    // For 5000 dollars, 10 shares, a multiplier of 100 and a rate of 1.25 this is 5000 / 10 = 500,
    // then 5, then 4.
    return dollars / shares / multiplier / fx;
}

} // namespace

UINT CTradeSumView::SideTextId(char side)
{
    // Folds the trades' side codes into the three sides the rows know: a trade with 'C' counts as
    // a buy, just as 'B' does. Any other code gives 0.
    switch (side) {
    case 'B': case 'C': case 'M': return IdsBuy;
    case 'P': case 'S': return IdsSell;
    case 'E': case 'T': return IdsShort;
    default: return 0;
    }
}

CString CTradeSumView::GetSideText(char side)
{
    const UINT id = SideTextId(side);
    // An unknown code gives an empty text, and the key made from it then has nothing between two
    // underscores, as in "A1_XYZ__E".
    return id != 0 ? LoadResString(id) : CString();
}

namespace {

// The side texts of a walk over many trades, each loaded once.
class SideTexts {
public:
    // Room for every side text: a text handed out stays where it is.
    SideTexts() { m_texts.reserve(3); }
    // The reference stays good as long as this object lives. A plain search is enough, as there
    // are at most three entries.
    const CString& Of(char side)
    {
        const UINT id = CTradeSumView::SideTextId(side);
        if (id == 0)
            return m_none;
        for (const auto& [known, text] : m_texts) {
            if (known == id)
                return text;
        }
        m_texts.emplace_back(id, LoadResString(id));
        return m_texts.back().second;
    }

private:
    // SideTextId has three ids other than 0, which is the room reserved. A fourth side would need
    // more, or growth would move the texts already handed out.
    std::vector<std::pair<UINT, CString>> m_texts;
    // A member, so that a reference to the empty text can be returned like the others.
    const CString m_none;
};

// The lines of a trade record that its row key, its attachment and its
// charge read.
[[gnu::always_inline]] inline void AskForTradeLines(const CTradeUpdateItem& trade)
{
    // Prefetches are only hints: they change no result, and leaving one out costs time alone.
    __builtin_prefetch(&trade.Acct);
    __builtin_prefetch(&trade.Side);
    __builtin_prefetch(&trade.Sym);
    __builtin_prefetch(&trade.RecordId);
    __builtin_prefetch(&trade.CommName);
    __builtin_prefetch(&trade.Instrument);
}

} // namespace

// The key joins account, symbol, side text and instrument: "A1", "XYZ", "B" and 'E' give
// "A1_XYZ_B_E". The side is the loaded resource text, so whoever looks a row up must use the same
// text.
CString CTradeSumView::RowKey(const CString& account, const CString& symbol, const CString& side, wchar_t instrument)
{
    CString key;
    RowKeyInto(key, account, symbol, side, instrument);
    return key;
}

void CTradeSumView::RowKeyInto(CString& key, LPCWSTR account, LPCWSTR symbol, LPCWSTR side, wchar_t instrument)
{
    // "%s_%s_%s_%c", written into the room the key already has.
    std::wstring& out = key.Std();
    // The first part overwrites the old key, so none of the other arguments may point into it. The
    // string keeps its capacity, which saves an allocation per trade in a long walk.
    out.assign(account);
    out += L'_';
    out += symbol;
    out += L'_';
    out += side;
    out += L'_';
    out += instrument;
}

double CTradeSumView::SecFeeOf(int shares, double avgPrice, double rate) { return CalcSecFee(0, shares, avgPrice, rate); }

// The map owns the row; the pointer returned is only borrowed.
CTsSummaryRow* CTradeSumView::FindRow(const CString& key) const
{
    const auto found = m_rows.find(key);
    return found != m_rows.end() ? found->second.get() : nullptr;
}

// Takes a copy of the prepared row into the map and settles where its CUSIP comes from. The key
// must not be in the map yet: emplace would keep the old entry, and the pointer returned would
// lead to a row already gone. Both callers look first.
CTsSummaryRow* CTradeSumView::AddRow(const CString& key, const CTsSummaryRow& local, CPositionItemEx* position,
                                     bool& cusipPending)
{
    cusipPending = false;
    auto made = std::make_unique<CTsSummaryRow>(local);
    // The row sits in its own allocation, so this pointer stays valid while the map grows. The
    // list of waiting rows relies on that.
    CTsSummaryRow* row = made.get();
    row->Position = position;
    m_rows.emplace(key, std::move(made));
    CGlobal* global = Global();
    const CQuoteInfo* quote = global != nullptr
                                  ? global->Cache.FindQuoteInfo(CBaseCache::MakeSymbolKey(row->Sym, static_cast<char>(row->Instrument)))
                                  : nullptr;
    if (quote != nullptr) {
        row->Cusip = CString(qel::quote::Cusip(*quote));
    } else {
        auto& waiting = m_pendingCusip[PendingKey(row->Sym, row->Instrument)];
        // Tested before the row joins the list, so it is true only for the first row waiting on a
        // symbol. If two accounts hold XYZ, the first row reports pending and the second does not,
        // and one quote request serves both.
        cusipPending = waiting.empty();
        waiting.push_back(row);
    }
    AddRowIfVisible(row);
    return row;
}

// Makes a row for each side with shares in each cached position, asks once for all missing CUSIPs,
// then attaches the trades and adds up. Rows already present are kept, so a second call adds only
// what is new.
void CTradeSumView::BuildFromCache()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CBaseCache& cache = global->Cache;
    const double rate = SecFeeRate(cache);
    // The buy side's text for every row's net amount, loaded once.
    const CString buyText = CTsSummaryRow::BuySideText();
    // One request collects the symbols of the whole walk and is sent after it.
    CQuoteRqstMsg request;
    for (POSITION pos = cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString account;
        CItemInfo* item = nullptr;
        cache.m_mapItemInfo.GetNextAssoc(pos, account, item);
        if (item == nullptr)
            continue;
        for (POSITION at = item->Positions.GetHeadPosition(); at != nullptr;) {
            CPositionItemEx* position = item->Positions.GetNext(at);
            if (position == nullptr)
                continue;
            const CString acct(position->Acct), sym(position->Sym);
            // A position whose account is not in the cache gets no row here.
            const CAcctItem* record = cache.FindAccount(acct);
            if (record == nullptr)
                continue;
            for (const SideOf& side : Sides) {
                const int shares = position->*side.shares;
                if (shares < 1)
                    continue;
                CTsSummaryRow local;
                local.Acct = acct;
                local.AcctDesc = CString(record->Description);
                local.BoAcct = CString(record->BoAcct);
                local.Currency = cache.GetSymbolCurrency(sym, false);
                local.Sym = sym;
                local.Side = LoadResString(side.text);
                local.Shares = shares;
                const double dollars = position->*side.dollars;
                local.AvgPrice = AveragePrice(*global, sym, position->Instrument, acct, dollars, shares);
                local.TtlCost = dollars;
                // One share at a price equal to the side's whole dollars: the fee is taken on the
                // total, not on an average that was divided by multiplier and FX rate. Buys carry
                // no fee.
                if (side.text != IdsBuy)
                    local.SecFee = CalcSecFee(0, 1, dollars, rate);
                local.TradeDate = global->TradingDate.Left(8);
                local.SettleDate = global->SettlementDate;
                local.Instrument = static_cast<wchar_t>(position->Instrument);
                const CString key = RowKey(acct, sym, local.Side, local.Instrument);
                // The side is already shown, so the row is left exactly as it stands.
                if (m_rows.count(key) != 0)
                    continue;
                bool pending = false;
                CTsSummaryRow* row = AddRow(key, local, position, pending);
                row->CalcNetAmount(buyText);
                if (!pending)
                    continue;
                CString base, exchange;
                const CString symbolKey = CBaseCache::MakeSymbolKey(sym, position->Instrument);
                if (!global->SplitSymbolExchange(symbolKey, base, exchange))
                    base = symbolKey;
                request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
            }
        }
    }
    // When no row had to wait, nothing is sent.
    if (request.GetSymCount() > 0) {
        request.Level = 1;
        request.Registering = true;
        request.SnapQuote = true;
        request.FundamentalData = 1;
        request.SourceThreadId = Frame != nullptr ? Frame->GetFrameId() : 0;
        global->Services.RequestQuotes(&request, Frame, true);
    }
    // Comes before the totals, which count the orders of the trades attached to each row.
    AttachCachedTrades();
    ComputeTotals();
    Ascending = !Ascending;
    SetSort(SortColumn);
}

// Brings the three sides of one account and symbol up to date, adding a row when a side first has
// shares. The new rows may be what waiting trades lack, so those are tried again before the totals
// are computed.
void CTradeSumView::OnPositionMsg(const CPositionMsg& msg, CPositionItemEx* position)
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CBaseCache& cache = global->Cache;
    const double rate = SecFeeRate(cache);
    const CString acct(msg.Acct), sym(msg.Sym);
    // An instrument of 0 counts as 'E', here and where trades are matched; the keys would differ
    // otherwise.
    const wchar_t instrument = static_cast<wchar_t>(msg.Instrument != 0 ? msg.Instrument : 'E');
    const CString buyText = CTsSummaryRow::BuySideText();
    for (const SideOf& side : Sides) {
        const int shares = msg.*side.shares;
        // The cost comes from the cached position when there is one, else from the message. Shares
        // and average are taken from the message in either case.
        const double dollars = position != nullptr ? position->*side.dollars : msg.*side.dollars;
        const CString text = LoadResString(side.text);
        const CString key = RowKey(acct, sym, text, instrument);
        const double average = AveragePrice(*global, sym, static_cast<char>(instrument), acct, msg.*side.dollars, shares);
        // A row that exists is updated even when its shares fall to 0 and stays in the map;
        // AveragePrice then gives 0. Only a side without a row is passed over at 0 shares.
        if (CTsSummaryRow* row = FindRow(key)) {
            row->Shares = shares;
            row->AvgPrice = average;
            row->TtlCost = dollars;
            if (side.text != IdsBuy)
                row->SecFee = CalcSecFee(0, 1, dollars, rate);
            // A message without a record keeps the link the row has.
            if (position != nullptr)
                row->Position = position;
            ApplyFilterToRow(row);
            if (RefreshRowInView(row, key))
                row->CalcNetAmount(buyText);
            continue;
        }
        if (shares <= 0)
            continue;
        CTsSummaryRow local;
        local.Acct = acct;
        local.Sym = sym;
        local.Side = text;
        local.Shares = shares;
        local.AvgPrice = average;
        local.TtlCost = dollars;
        if (side.text != IdsBuy)
            local.SecFee = CalcSecFee(0, 1, dollars, rate);
        local.TradeDate = global->TradingDate.Left(8);
        local.SettleDate = global->SettlementDate;
        local.Instrument = instrument;
        local.Currency = cache.GetSymbolCurrency(sym, false);
        // Unlike the build from the cache, an unknown account still gets its row, with these two
        // texts left blank.
        if (const CAcctItem* record = cache.FindAccount(acct)) {
            local.BoAcct = CString(record->BoAcct);
            local.AcctDesc = CString(record->Description);
        }
        bool pending = false;
        CTsSummaryRow* row = AddRow(key, local, position, pending);
        if (pending && Frame != nullptr)
            Frame->RequestQuote(CBaseCache::MakeSymbolKey(sym, static_cast<char>(instrument)));
        row->CalcNetAmount(buyText);
    }
    AttachWaitingTrades();
    InvalidateRows();
    ComputeTotals();
}

// The index of record ids lets a trade join a row once only. A repeated id changes nothing and
// returns false, so no trade is charged or counted twice.
bool CTradeSumView::Attach(CTsSummaryRow& row, int recordId, int orderRecordId)
{
    if (!m_attached.insert(recordId).second)
        return false;
    row.AttachTrade(recordId, orderRecordId);
    return true;
}

void CTradeSumView::OnTradeUpdate(const CTradeUpdateMsg& trade)
{
    const wchar_t instrument = static_cast<wchar_t>(trade.Instrument != 0 ? trade.Instrument : 'E');
    const CString key = RowKey(CString(trade.Acct), CString(trade.Sym), GetSideText(trade.Side), instrument);
    CTsSummaryRow* row = FindRow(key);
    if (row == nullptr) {
        // A trade can arrive before the position message that makes its row. Its id waits for
        // AttachWaitingTrades, unless the action is 'D'.
        if (trade.Action != 'D')
            m_waiting.push_back(trade.RecordId);
        return;
    }
    Attach(*row, trade.RecordId, trade.OrderRecordId);
    // Runs even when the trade was attached before, so a repeated update renews the row's
    // commission.
    if (CGlobal* global = Global())
        row->CalcCommission(global->Cache);
    InvalidateRows();
}

void CTradeSumView::AttachWaitingTrades()
{
    CGlobal* global = Global();
    if (global == nullptr || m_waiting.empty())
        return;
    // Trades that still have no row are gathered apart: put back into m_waiting, they would keep
    // the loop below from ever ending. Their order is kept.
    std::deque<int> still;
    // No charges of a walk: each row's trades are looked up; the buy side's
    // text loaded once.
    const CCommissionPass pass;
    while (!m_waiting.empty()) {
        const int id = m_waiting.front();
        m_waiting.pop_front();
        const CTradeUpdateItem* trade = global->Cache.FindTradeById(id);
        // An id the cache no longer knows is dropped for good.
        if (trade == nullptr)
            continue;
        const wchar_t instrument = static_cast<wchar_t>(trade->Instrument != 0 ? trade->Instrument : 'E');
        CTsSummaryRow* row = FindRow(RowKey(CString(trade->Acct), CString(trade->Sym), GetSideText(trade->Side), instrument));
        if (row == nullptr) {
            still.push_back(id);
            continue;
        }
        Attach(*row, id, trade->OrderRecordId);
        row->CalcCommission(global->Cache, pass);
    }
    m_waiting = std::move(still);
}

// Attaches without collecting charges; commissions are then left to the caller.
void CTradeSumView::AttachTradesOfMap(int map) { AttachTradesOfMap(map, nullptr); }

void CTradeSumView::AttachTradesOfMap(int map, CTradeCharges* charges)
{
    CGlobal* global = Global();
    // The cache files its trades in four maps, numbered 0 to 3; any other number is ignored.
    if (global == nullptr || map < 0 || map >= 4)
        return;
    CBaseCache& cache = global->Cache;
    std::vector<CTradeUpdateItem*> trades;
    // The pointers are gathered into a vector first because the look-ahead below needs to reach a
    // trade by its index.
    GatherValues(cache.m_mapTrades[map], trades);
    SideTexts sides;
    CString key;
    // The records lie apart in memory: asking for their lines a few trades
    // ahead keeps the walk from waiting on each record.
    constexpr std::size_t ahead = 8;
    for (std::size_t t = 0; t < trades.size(); ++t) {
        // At trade 0 the record of trade 8 is asked for. The test keeps the last eight steps from
        // reaching past the end.
        if (t + ahead < trades.size())
            AskForTradeLines(*trades[t + ahead]);
        CTradeUpdateItem* trade = trades[t];
        // Filed in the index at once (one look-up), and taken out again when
        // the trade has no row.
        if (const auto [filed, added] = m_attached.insert(trade->RecordId); added) {
            const wchar_t instrument = static_cast<wchar_t>(trade->Instrument != 0 ? trade->Instrument : 'E');
            // The key written into the room of the last one.
            RowKeyInto(key, qel::cache::CWideKey(trade->Acct), qel::cache::CWideKey(trade->Sym),
                       sides.Of(trade->Side), instrument);
            CTsSummaryRow* row = FindRow(key);
            if (row == nullptr) {
                // The id must not stay filed without a row, or a later walk would take the trade
                // for attached and skip it.
                m_attached.erase(filed);
                continue;
            }
            // Calls the row directly: the id is already in the index, so Attach would refuse it.
            row->AttachTrade(trade->RecordId, trade->OrderRecordId);
        }
        // An attached trade's charge while its record is at hand, when it is
        // the record its rows will find by the id.
        if (charges != nullptr && cache.FindTradeById(trade->RecordId) == trade)
            charges->FindOrMake(trade->RecordId, [&] { return CTsSummaryRow::ChargeOf(cache, *trade); });
    }
}

void CTradeSumView::AttachCachedTrades()
{
    CGlobal* global = Global();
    // Nothing is attached while the 'E' list is still loading; the frame calls again when the list
    // ends.
    if (global == nullptr || !global->Cache.IsTradeListDone('E'))
        return;
    CBaseCache& cache = global->Cache;
    // The walk over the cached trades takes each attached trade's charge,
    // so that the rows' commissions do not read those records again (a
    // trade it did not charge is looked up as before).
    CCommissionPass pass;
    std::size_t cached = 0;
    for (const auto& trades : cache.m_mapTrades)
        cached += static_cast<std::size_t>(trades.GetCount());
    // Each cached trade has at most one charge, so this count is enough for the whole walk.
    pass.Charges.Reserve(cached);
    // All four maps are walked before any commission is computed, so that each row has its full
    // set of trades and their charges are at hand.
    for (int map = 0; map < 4; ++map)
        AttachTradesOfMap(map, &pass.Charges);
    for (auto& [key, row] : m_rows)
        row->CalcCommission(cache, pass);
    InvalidateRows();
}

// Gives the CUSIP to all rows waiting for a symbol. The walk stops at the first item without a
// symbol, and symbols no row waits for are passed over.
void CTradeSumView::OnQuoteReply(const CQuoteRplyMsg& reply)
{
    for (const CQuoteItem* item = reply.GetFirstQuoteItem(); item != nullptr && !item->Sym.IsEmpty();
         item = reply.GetNextQuoteItem()) {
        const auto found = m_pendingCusip.find(PendingKey(CString(item->Sym), static_cast<wchar_t>(item->Instrument)));
        if (found == m_pendingCusip.end())
            continue;
        const CString cusip(qel::quote::Cusip(*item));
        for (CTsSummaryRow* row : found->second)
            row->Cusip = cusip;
        // The entry goes once it is served. Should a later row of that symbol find no quote, the
        // list starts empty again and a new request is made.
        m_pendingCusip.erase(found);
    }
    InvalidateRows();
}

// Only the links go; rows, shares and attached trades stay.
void CTradeSumView::ClearPositionLinks()
{
    for (auto& [key, row] : m_rows)
        row->Position = nullptr;
}

// Adds up the rows that pass the filter and hands the result to the totals pane. On the way it
// renews each such row's cost from its position, so callers run it before the rows are repainted
// or after any change to them.
void CTradeSumView::ComputeTotals()
{
    if (Frame == nullptr)
        return;
    CGlobal* global = Global();
    CTsTotals sums;
    const CString buy = LoadResString(IdsBuy), sell = LoadResString(IdsSell);
    for (auto& [key, row] : m_rows) {
        // Rows filtered out are left untouched: they add nothing, and their cost and link are not
        // renewed.
        if (!Filter.MatchRow(*row))
            continue;
        // A link dropped by an account reply is found again by the row's key.
        if (row->Position == nullptr && global != nullptr)
            row->Position = global->Cache.FindPosition(row->Acct, CStringA(row->Sym), static_cast<char>(row->Instrument));
        const CPositionItemEx* p = row->Position;
        const int orders = row->OrderCount();
        // Sides are compared by the loaded text, the same text the rows were made with; whatever
        // is neither buy nor sell counts as short.
        if (row->Side == buy) {
            // A position that is not found gives a cost of 0 while the row's shares still count.
            row->TtlCost = p != nullptr ? p->DollarsBot : 0;
            sums.CostBuy += row->TtlCost;
            sums.SharesBuy += row->Shares;
            sums.OrdersBuy += orders;
        } else if (row->Side == sell) {
            row->TtlCost = p != nullptr ? p->DollarsSldLong : 0;
            sums.CostSell += row->TtlCost;
            sums.SharesSell += row->Shares;
            sums.OrdersSell += orders;
        } else {
            row->TtlCost = p != nullptr ? p->DollarsSldShort : 0;
            sums.CostShort += row->TtlCost;
            sums.SharesShort += row->Shares;
            sums.OrdersShort += orders;
        }
        // Shares are added without a sign: 300 bought, 100 sold and 50 sold short make 450.
        sums.SharesAll += row->Shares;
        sums.OrdersAll += orders;
    }
    // The sums are stored in one step before the pane is told, so it does not see a half-finished
    // count.
    Frame->Sums = sums;
    if (Frame->Totals != nullptr)
        Frame->Totals->UpdateTotals();
}
