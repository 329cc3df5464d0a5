/*
 * Plays the market behind the test server: it checks order requests, fills them from simulated
 * quotes and queues the answers in the order the client is to get them. Handle takes the requests
 * and Step moves the quotes; both lead to Match, which picks quantity and price, and on to Fill,
 * which books order, position, cash and trade together. Record ids are 1-based places in the lists
 * of orders, trades and positions, so records are appended and must not be removed or reordered.
 * Balance works from the same positions and cash, so balances are pushed after both have changed.
 */
#include "peers/PeerMarket.h"

#include <algorithm>
#include <cstdio>
#include <cmath>

namespace {

// The price types Check and Match tell apart. A group's main order is stored without passing
// Check, so Match can meet a type that Check would refuse.
constexpr int PriceMarket = 1;
constexpr int PriceMarketOnClose = 2;
constexpr int PriceLimit = 5;
constexpr int PriceOnClose = 13;
constexpr int PriceMarketToLimit = 15;

// Each source file has its own copy in an unnamed namespace, so the two do not clash at link time.
std::string Str(const CStringA& s)
{
    return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength()));
}

// A side not listed here counts as a sell. The answer picks ask or bid, the sign of the quantity
// and the direction of the cash, so another buying side has to be added here.
bool IsBuy(char side)
{
    return side == 'B' || side == 'C' || side == 'M';
}

// The message types of the order and trade updates of each instrument.
int OrderUpdateType(char instrument)
{
    // An instrument without a case, 'E' among them, gets the general order update type.
    switch (instrument) {
    case 'F': return MsgTypes::FuturesOrderUpdateMsg;
    case 'O': return MsgTypes::OptionsOrderUpdateMsg;
    case 'X': return MsgTypes::ForexOrderUpdateMsg;
    case 'B': return 113; // BulletOrderUpdateMsg: the locates
    default: return MsgTypes::OrderUpdateMsg;
    }
}

int TradeUpdateType(char instrument)
{
    switch (instrument) {
    case 'F': return MsgTypes::FuturesTradeUpdateMsg;
    case 'O': return MsgTypes::OptionsTradeUpdateMsg;
    case 'X': return MsgTypes::ForexTradeUpdateMsg;
    default: return MsgTypes::TradeUpdateMsg;
    }
}

// Compares with the nearest whole number of ticks, since decimal prices seldom divide exactly in
// binary. 10.03 at a tick of 0.01 may come out a hair off 1003 and still passes; 10.035 gives
// 1003.5 and fails. The tick must not be 0.
bool OnTick(double price, double tick)
{
    const double ticks = price / tick;
    return std::fabs(ticks - std::round(ticks)) < 1e-6;
}

// Replaced counts as open because Replace leaves that status on a working order. PendingCancel is
// not listed: Cancel announces it but does not store it.
bool IsOpen(int status)
{
    return status == OrderStatus::New || status == OrderStatus::PartiallyFilled || status == OrderStatus::Replaced;
}

// Pages of records with a record id above `after`.
template <class T, class Keep> std::vector<const T*> Page(const std::vector<T>& all, int after, int count, Keep keep)
{
    // The pointers aim into the source vector, so a page has to be used before another record is
    // added there.
    std::vector<const T*> page;
    for (const T& r : all) {
        // A count of 0 or less means no limit. The caller goes on from the last id it got: over
        // ids 1, 2 and 3 a count of 2 after 0 gives 1 and 2, and after 2 it gives 3.
        if (count > 0 && static_cast<int>(page.size()) >= count)
            break;
        if (r.RecordId > after && keep(r))
            page.push_back(&r);
    }
    return page;
}

} // namespace

// Each listed account gets its cash entry here, because Balance reads m_cash with at(), which
// throws for a missing key. The clock may be empty; Now then reads the system time.
CPeerMarket::CPeerMarket(const CMarketData& data, std::uint64_t seed, std::function<std::time_t()> clock)
    : m_data(data), m_newsletters(data.Newsletters), m_walk(data, seed), m_clock(std::move(clock))
{
    for (const CMarketAccount& a : m_data.Accounts)
        m_cash[a.Acct] = a.Cash;
    for (const CMarketOpening& o : m_data.Openings) {
        // Precondition: an opening names a listed symbol, from which the position takes its
        // instrument.
        const CMarketSymbol* sym = m_data.FindSymbol(o.Sym);
        Position& p = PositionOf(o.Acct, o.Sym, sym->Instrument);
        p.item.OpeningPosition = o.Qty;
        // The quantity the day began with. SetOpeningPosition later changes OpeningPosition but
        // not this field.
        p.item.DayOpeningPos = o.Qty;
        p.avgCost = o.Cost;
        // The position's cost as the client reads it: what was paid, so
        // negative for a long position and positive for a short one. Like
        // every money field of a position it is per unit of the price (a
        // contract's price, not its value): the client multiplies futures
        // and options by their contract multiplier.
        p.item.PositionCost = -o.Qty * o.Cost;
    }
}

// Local time as 14 digits, year first and seconds last. Replace cuts off the first 8 to get the
// time of day, so the layout must keep the date in front at that width.
std::string CPeerMarket::Now() const
{
    const std::time_t t = m_clock ? m_clock() : std::time(nullptr);
    std::tm parts{};
    localtime_r(&t, &parts);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
    return text;
}

// Finds the position or creates it, so a mere lookup can add an empty record. Account and symbol
// are the key; the instrument is used for a new record and not compared.
CPeerMarket::Position& CPeerMarket::PositionOf(const std::string& acct, const std::string& sym, char instrument)
{
    for (Position& p : m_positions)
        if (Str(p.item.Acct) == acct && Str(p.item.Sym) == sym)
            return p;
    Position p;
    p.item.Acct = acct.c_str();
    p.item.Sym = sym.c_str();
    p.item.Instrument = instrument;
    p.item.RecordId = static_cast<int>(m_positions.size()) + 1;
    // The close price comes from the listing when there is one; a symbol the market does not list
    // leaves the field at its default.
    if (const CMarketSymbol* s = m_data.FindSymbol(sym))
        p.item.ClosePrice = s->Price;
    m_positions.push_back(p);
    return m_positions.back();
}

// Worked out afresh from cash, positions and last prices at each call, so it follows the latest
// fill and quote. A margin account with 10,000 in cash and 100 shares at 50 has a market value of
// 5,000, a requirement of 1,250 and an equity of 15,000. An unknown account gets a default
// balance.
CMarketBalance CPeerMarket::Balance(const std::string& acct) const
{
    CMarketBalance b;
    const CMarketAccount* a = m_data.FindAccount(acct);
    if (!a)
        return b;
    b.Cash = m_cash.at(acct);
    for (const Position& p : m_positions) {
        if (Str(p.item.Acct) != acct)
            continue;
        const CMarketSymbol* s = m_data.FindSymbol(Str(p.item.Sym));
        const CWalkQuote* q = m_walk.Find(Str(p.item.Sym));
        // Negative for a short position, which lowers the market value. The requirement uses the
        // absolute value, so a short adds to it: -100 at 50 is -5,000 in value and still 1,250 in
        // requirement on margin.
        const int qty = p.item.OpeningPosition + p.item.SharesBot - p.item.SharesSld;
        // A symbol without a quote adds nothing, and one without a listing counts with a point
        // value of 1.
        const double value = qty * (q ? q->Last : 0) * (s ? s->PointValue : 1);
        b.MktValue += value;
        b.MaintReq += std::fabs(value) * (a->Margin ? 0.25 : 1.0);
    }
    // Rounded to cents after the loop and not per position, so that small rounding errors do not
    // add up.
    b.MktValue = std::round(b.MktValue * 100) / 100;
    b.MaintReq = std::round(b.MaintReq * 100) / 100;
    b.Equity = std::round((b.Cash + b.MktValue) * 100) / 100;
    // Buying power moves with the cash the day's trades used or freed.
    b.BuyingPower = std::round((a->BuyingPower + (b.Cash - a->Cash)) * 100) / 100;
    return b;
}

namespace {
constexpr int GroupOrderFlag = 0x400000; // OrderFlags2: an order of a group
constexpr int AlgoOrderFlag = 0x4000;    // OrderFlags: an order of the staged algo order window
constexpr int GroupLegFlag = 0x10;       // OrderFlags2: a leg order of a group
} // namespace

// Settings come from the account record and money figures from Balance at the time of the call, so
// the item is a snapshot that later fills do not change.
void CPeerMarket::FillAccount(const CMarketAccount& listed, CAcctItem& item) const
{
    // The account as account maintenance left it.
    const auto changed = m_accountChanges.find(listed.Acct);
    const CMarketAccount& acct = changed != m_accountChanges.end() ? changed->second : listed;
    const CMarketBalance b = Balance(acct.Acct);
    item.Acct = acct.Acct.c_str();
    item.Description = acct.Description.c_str();
    item.GroupId = acct.Group.c_str();
    item.BoGroupId = acct.BoGroup.c_str();
    item.BoAcct = acct.BoAcct.c_str();
    item.CommName = acct.CommName.c_str();
    item.BaseCurrency = acct.Currency.c_str();
    item.AcctType = acct.Margin ? 'M' : 'C';
    item.AcctStatus = acct.Status;
    item.Flags4 = acct.Flags4;
    item.MinSymPrice = acct.MinSymPrice;
    item.MaxSymPrice = acct.MaxSymPrice;
    item.MinAvgDailyVol = acct.MinAvgDailyVol;
    item.Flags = acct.Flags;
    item.Flags2 = acct.Flags2;
    item.Flags3 = acct.Flags3;
    item.ShortSaleEnforcement = acct.ShortSaleEnforcement;
    item.LongSaleEnforcement = acct.LongSaleEnforcement;
    item.MaxLoss = acct.MaxLoss;
    item.MaxLossPct = acct.MaxLossPct;
    item.MaxLossAction = acct.MaxLossAction;
    item.MinBal = acct.MinBal;
    item.MinBalAction = acct.MinBalAction;
    item.MaxOptionsQty = acct.MaxOptionsQty;
    item.MaxOptionsPos = acct.MaxOptionsPos;
    item.ClearId = acct.ClearId.c_str();
    item.Instrument = acct.Instrument;
    item.Rate = acct.Rate;
    item.Unit = acct.Unit;
    item.Addition = acct.Addition;
    item.CashAvailable = b.Cash;
    item.Equity = b.Equity;
    item.NetLiq = b.Equity;
    // What the equity leaves above the requirement; negative when the account is short of it.
    item.MaintExcess = b.Equity - b.MaintReq;
    item.DayMulti = acct.Multiplier;
    // A margin account gets half its day multiplier overnight, so 4 becomes 2. A cash account has
    // 1, and its buying power below is the same by day and night.
    item.NightMulti = acct.Margin ? acct.Multiplier / 2 : 1;
    item.DayBuyPower = b.BuyingPower;
    item.NightBuyPower = acct.Margin ? b.BuyingPower / 2 : b.BuyingPower;
    item.GetBuyPower = 1;
}

// Has to be called after position and cash are updated, since Balance reads both. An account the
// market does not list gets no message.
void CPeerMarket::PushBalance(const std::string& station, const std::string& acct, std::vector<CMarketOut>& out)
{
    const CMarketAccount* a = m_data.FindAccount(acct);
    if (!a)
        return;
    const CMarketBalance b = Balance(acct);
    CAcctBalanceUpdateMsg m;
    m.Acct = acct.c_str();
    m.GroupId = a->Group.c_str();
    m.CashAvailable = b.Cash;
    m.Equity = b.Equity;
    m.MktValue = b.MktValue;
    m.MaintReq = b.MaintReq;
    m.MaintExcess = b.Equity - b.MaintReq;
    m.CreditRemaining = b.BuyingPower;
    // On a cash account MaintReq is the full value of the positions, which is no margin, so 0 is
    // reported.
    m.Margin = a->Margin ? b.MaintReq : 0;
    out.push_back({station, std::move(m)});
}

// Record ids run across all instruments, so a page for one of them can have gaps. The next page
// starts after the last id received, not after a number of rows.
std::vector<const COrderUpdateItem*> CPeerMarket::Orders(char instrument, int after, int count) const
{
    return Page(m_orders, after, count, [instrument](const COrderUpdateItem& o) { return o.Instrument == instrument; });
}

// Gives the main order together with the records that name it as parent, which are the contract
// legs and the sub-accounts' orders. A leg carries the group bit as well, so the leg bit is tested
// to keep it from passing as a main order. The range test stands first because the later tests
// index with the id. An id that is not a main order's gives an empty list.
std::vector<const COrderUpdateItem*> CPeerMarket::GroupOrder(int recordId) const
{
    std::vector<const COrderUpdateItem*> records;
    if (recordId < 1 || recordId > static_cast<int>(m_orders.size())
        || (m_orders[static_cast<std::size_t>(recordId - 1)].OrderFlags2 & GroupOrderFlag) == 0
        || (m_orders[static_cast<std::size_t>(recordId - 1)].OrderFlags2 & GroupLegFlag) != 0)
        return records;
    for (const COrderUpdateItem& o : m_orders)
        if (o.RecordId == recordId || o.ParentRecordId == recordId)
            records.push_back(&o);
    return records;
}

std::vector<const CTradeUpdateItem*> CPeerMarket::Trades(char instrument, int after, int count) const
{
    return Page(m_trades, after, count, [instrument](const CTradeUpdateItem& t) { return t.Instrument == instrument; });
}

// An empty acct takes the positions of every account. Paging follows the rules of Page, written
// out here because the record is a member of Position.
std::vector<const CPositionItem*> CPeerMarket::Positions(const std::string& acct, int after, int count) const
{
    std::vector<const CPositionItem*> page;
    for (const Position& p : m_positions) {
        if (count > 0 && static_cast<int>(page.size()) >= count)
            break;
        if (p.item.RecordId > after && (acct.empty() || Str(p.item.Acct) == acct))
            page.push_back(&p.item);
    }
    return page;
}

// The status is a parameter of its own so that Cancel can announce PendingCancel without storing
// it. A call does more than queue a message: it settles the order's confirm state and adds a line
// to the day log. The update goes to the order's own station, which need not be the one whose
// request caused it.
void CPeerMarket::PushOrder(const COrderUpdateItem& order, int status, char subType, std::vector<CMarketOut>& out,
                            const std::string& log)
{
    COrderUpdateMsg m;
    // Copies the fields shared by record and message. It has to come before the assignments below,
    // which override some of them, such as the status.
    static_cast<COrderUpdateFields&>(m) = order;
    m.MsgType = OrderUpdateType(order.Instrument);
    m.Instrument = order.Instrument;
    // Pushed under its account, as the windows registered for it.
    m.Object = order.Acct;
    m.Status = status;
    m.Type = 'O';
    m.SubType = subType;
    m.LogMsg = log.c_str();
    // The insert succeeds just on an order's first push, so one entry of ConfirmAnswers is used
    // per order, in the order of first pushes. With 'X' and 'N' queued, the first order is sent as
    // 'X' and the second as 'N'. An order first pushed while the list is empty is settled too, and
    // an answer added later does not reach it.
    if (m_confirmDecided.insert(order.RecordId).second && !ConfirmAnswers.empty()) {
        if (ConfirmAnswers.front() != 'X')
            m_unconfirmed.insert(order.RecordId);
        ConfirmAnswers.pop_front();
    }
    // Read from the set at each push, so an order's updates stay at 'N' for as long as its id is
    // in m_unconfirmed.
    m.MsgConfirm = m_unconfirmed.count(order.RecordId) != 0 ? 'N' : 'X';
    // Every update leaves a line in the order's day log, its own text or
    // what happened.
    {
        static const std::map<char, const char*> words{{'N', "New"},      {'C', "Canceled"},   {'F', "Filled"},
                                                       {'P', "Pending cancel"}, {'R', "Replaced"}, {'M', "Changed"},
                                                       {'S', "Status"},   {'O', "OCO"},        {'J', "Rejected"}};
        // A subtype without an entry is logged as "Update". A new buy of 100 ABC without a text of
        // its own reads "New B 100 ABC".
        const auto word = words.find(subType);
        CStringA text;
        text.Format("%s %c %d %s", word != words.end() ? word->second : "Update", order.Side, order.Qty,
                    order.Sym.GetString());
        CLogItem line;
        line.Acct = order.Acct;
        line.Time = Now().c_str();
        line.LogMsg = log.empty() ? text : CStringA(log.c_str());
        line.OrderRecordId = order.RecordId;
        line.RecordId = static_cast<int>(m_dayLog.size()) + 1;
        line.Instrument = order.Instrument;
        line.Type = 'O';
        line.SubType = subType;
        line.Side = order.Side;
        line.Dest = order.Dest;
        line.BasketRecordId = order.BasketRecordId;
        m_dayLog.push_back(line);
    }
    out.push_back({Str(order.Station), std::move(m)});
}

// A line is taken if either id matches. An id of 0 or less switches its test off; otherwise a
// basket id of 0 would match the lines that belong to no basket. With both at 0 the result is
// empty. The lines are copies, so later logging does not affect them.
std::vector<CLogItem> CPeerMarket::DayLog(int orderRecordId, int basketRecordId) const
{
    std::vector<CLogItem> lines;
    for (const CLogItem& line : m_dayLog)
        if ((orderRecordId > 0 && line.OrderRecordId == orderRecordId)
            || (basketRecordId > 0 && line.BasketRecordId == basketRecordId))
            lines.push_back(line);
    return lines;
}

// Compares the ids instead of indexing, so an id out of range simply finds nothing and gives null.
const COrderUpdateItem* CPeerMarket::OrderOf(int recordId) const
{
    for (const COrderUpdateItem& order : m_orders)
        if (order.RecordId == recordId)
            return &order;
    return nullptr;
}

// Serves trades that are changed after they were booked; Fill builds its own message for a new
// one. The update goes to the station named in the trade, as it stands after the change.
void CPeerMarket::PushTrade(const CTradeUpdateItem& trade, char subType, std::vector<CMarketOut>& out)
{
    CTradeUpdateMsg m;
    static_cast<CTradeUpdateFields&>(m) = trade;
    m.MsgType = TradeUpdateType(trade.Instrument);
    m.Instrument = trade.Instrument;
    m.Object = trade.Acct;
    m.Type = 'T';
    m.SubType = subType;
    // The account's running totals of the symbol, as every trade update
    // carries them: the client sets the position from them.
    const CPositionItem& totals = PositionOf(Str(trade.Acct), Str(trade.Sym), trade.Instrument).item;
    m.SharesBot = totals.SharesBot;
    m.SharesSld = totals.SharesSld;
    out.push_back({Str(trade.Station), std::move(m)});
}

// Returns 0 or the first reason found, with text set. The order of the tests matters: the tick,
// the instrument and the margin of buying power are read from records that earlier tests have
// found. Nothing is changed here, so Replace can try a changed copy of an order on it.
int CPeerMarket::Check(const COrderUpdateItem& order, std::string& text) const
{
    const std::string acct = Str(order.Acct);
    const std::string sym = Str(order.Sym);
    const CMarketAccount* a = m_data.FindAccount(acct);
    if (!a) {
        text = "Unknown account " + acct;
        return MsgRejectReasons::InvalidAcct;
    }
    const CMarketSymbol* s = m_data.FindSymbol(sym);
    // The instrument has to agree with the listing, so a listed symbol sent under another
    // instrument is refused as unknown.
    if (!s || s->Instrument != order.Instrument) {
        text = "Unknown symbol " + sym;
        return MsgRejectReasons::InvalidSym;
    }
    if (order.Qty <= 0) {
        text = "Quantity must be above 0";
        return MsgRejectReasons::InvalidQty;
    }
    if (order.PriceType != PriceMarket && order.PriceType != PriceLimit && order.PriceType != PriceMarketToLimit
        && order.PriceType != PriceOnClose) {
        text = "Only market and limit orders are taken";
        return MsgRejectReasons::NotSupported;
    }
    // Written as not above 0 so that a NaN price is refused too. The limit price of other price
    // types is not looked at.
    if (order.PriceType == PriceLimit && (!(order.LmtPrice > 0) || !OnTick(order.LmtPrice, s->Tick))) {
        // to_string prints six decimals; 2 + Decimals() characters keep the "0." and the symbol's
        // own places, so 0.010000 with two decimals is shown as 0.01.
        text = "Limit price is not on the tick of " + std::to_string(s->Tick).substr(0, 2 + s->Decimals());
        return MsgRejectReasons::Error;
    }
    const std::string dest = Str(order.Dest);
    // The destination must be listed, take the instrument's letter and stand in the account's
    // route list. An account without a route entry can send nowhere, and that is tested before
    // route->second is read.
    const auto route = m_data.Routes.find(acct);
    const CMarketDest* d = m_data.FindDest(dest);
    if (!d || d->Instruments.find(order.Instrument) == std::string::npos || route == m_data.Routes.end() ||
        std::find(route->second.begin(), route->second.end(), dest) == route->second.end()) {
        text = "Destination " + dest + " is not routed for " + acct;
        return MsgRejectReasons::InvalidDest;
    }
    // The order quantity limit of the symbol setting that the program
    // applies too (a negative limit is none).
    if (const CMarketRisk* r = m_data.FindRisk(acct, sym, order.Instrument); r && r->QtyLmt >= 0 && order.Qty > r->QtyLmt) {
        text = "Quantity above the account's limit of " + std::to_string(r->QtyLmt);
        return MsgRejectReasons::ShareLimit;
    }
    // Just buys are held against the buying power. A limit order is valued at its limit, the
    // others at the ask: 200 at a limit of 50 with a point value of 1 needs 10,000, and exactly
    // that much left is enough.
    if (IsBuy(order.Side)) {
        const CWalkQuote* q = m_walk.Find(sym);
        const double price = order.PriceType == PriceLimit ? order.LmtPrice : q->Ask;
        if (order.Qty * price * s->PointValue > Balance(acct).BuyingPower) {
            text = "Not enough buying power";
            return MsgRejectReasons::BuyingPower;
        }
    }
    return 0;
}

// The order must already be stored in m_orders: it keeps its record id and stays in the day's list
// as rejected. The reason is added to the update just queued, reached through out.back(), so
// PushOrder must leave its message last.
void CPeerMarket::Reject(COrderUpdateItem& order, int reason, const std::string& text, std::vector<CMarketOut>& out)
{
    order.Status = OrderStatus::Rejected;
    order.LvsQty = 0;
    PushOrder(order, OrderStatus::Rejected, 'J', out, "Rejected: " + text);
    std::get<COrderUpdateMsg>(out.back().Msg).AddRejectReason(static_cast<MsgRejectReasons>(reason));
}

// Answers with a log message instead of an order update, because there is no order to report on or
// the existing one stays as it was. It goes to the requesting station.
void CPeerMarket::RefuseRequest(const std::string& station, const COrderMsg& order, int reason,
                                const std::string& text, std::vector<CMarketOut>& out)
{
    CLogMsg log;
    log.Acct = order.Acct;
    log.Station = station.c_str();
    log.Time = Now().c_str();
    log.LogMsg = text.c_str();
    log.Type = 'O';
    log.SubType = 'J';
    log.Side = order.Side;
    log.Dest = order.Dest;
    log.Instrument = order.Instrument;
    log.AddRejectReason(static_cast<MsgRejectReasons>(reason));
    out.push_back({station, std::move(log)});
}

// Sends a request on by its reason. HandleLocateOrReturn is asked first and ends the matter when
// it returns true. Among the create requests the narrower case must be tested first: a group has
// legs too and would otherwise pass for a spread, and a spread for a single order.
std::vector<CMarketOut> CPeerMarket::Handle(const std::string& station, const COrderMsg& order)
{
    std::vector<CMarketOut> out;
    if (HandleLocateOrReturn(station, order, out))
        return out;
    // One leg marked VopChild is enough to make the request a group. Without legs any_of gives
    // false, so a plain order goes on to NewOrder.
    const bool group = std::any_of(order.LegList.begin(), order.LegList.end(),
                                   [](const auto& leg) { return leg->IsReason(MsgReasons::VopChild); });
    if (order.IsReason(MsgReasons::Create) && group)
        NewGroupOrder(station, order, out);
    else if (order.IsReason(MsgReasons::Create) && !order.LegList.IsEmpty())
        NewSpreadOrder(station, order, out);
    else if (order.IsReason(MsgReasons::Create))
        NewOrder(station, order, out);
    else if (order.IsReason(MsgReasons::Cancel))
        Cancel(station, order, out);
    else if (order.IsReason(MsgReasons::Status)) {
        // Looked up by the present account and sequence number, not the old ones. OpenOrderOf is
        // not used here, so a closed order can still report its status.
        if (COrderUpdateItem* o = FindOrder(order, false))
            PushOrder(*o, o->Status, 'S', out);
        else
            RefuseRequest(station, order, MsgRejectReasons::NotFound, "Status: no such order", out);
    } else if (order.IsReason(MsgReasons::Replace) || order.IsReason(MsgReasons::QtyReduction))
        Replace(station, order, out);
    else
        RefuseRequest(station, order, MsgRejectReasons::NotSupported, "Order request without a known reason", out);
    return out;
}

// Files each leg as a market order of its own through NewOrder, tied together by a common spread
// id. The listing of all legs is tested before the first is filed, so an unlisted leg leaves none
// of the others behind. The remaining tests of Check then apply to each leg separately.
void CPeerMarket::NewSpreadOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out)
{
    // A leg the market does not list refuses the whole spread, naming it.
    for (const auto& leg : order.LegList)
        if (m_data.FindSymbol(Str(leg->LegSym)) == nullptr) {
            RefuseRequest(station, order, MsgRejectReasons::NotFound, "Spread leg not listed: " + Str(leg->LegSym), out);
            return;
        }
    // Handle calls this just for a request with legs, so there is a first one to read.
    const COrderLegItem& first = **order.LegList.begin();
    const CMarketSymbol* firstSym = m_data.FindSymbol(Str(first.LegSym));
    // The first leg's underlying names the spread, or its own symbol if it has none. Root ABC,
    // account A1 and m_spreads at 2 give ABC_C_A1_3; the counter moves just when the request
    // brought no id.
    const std::string root = firstSym != nullptr && !firstSym->Underlying.empty() ? firstSym->Underlying : Str(first.LegSym);
    // The identifier the program built travels back on every update.
    const std::string id = !order.SpreadId.IsEmpty() ? Str(order.SpreadId)
                                                     : root + "_C_" + Str(order.Acct) + "_" + std::to_string(++m_spreads);
    for (const auto& leg : order.LegList) {
        COrderMsg one;
        one.SetReason(MsgReasons::Create);
        one.Acct = order.Acct;
        one.Instrument = leg->LegInstrument != 0 ? leg->LegInstrument : 'O';
        one.Sym = leg->LegSym;
        one.Side = leg->LegSide;
        // The order counts spreads and the ratio counts contracts per spread, so 5 spreads at a
        // ratio of 2 make 10. A ratio below 1 counts as 1.
        one.Qty = order.Qty * std::max(leg->LegRatioQty, 1);
        one.PriceType = PriceMarket;
        one.Tif = 'D';
        one.Dest = order.Dest;
        one.SeqNo = order.SeqNo;
        one.ClOrdId = order.ClOrdId;
        one.SourceThreadId = order.SourceThreadId;
        NewOrder(station, one, out, leg->LegRatioQty, id);
    }
}

// Files a main order for the whole quantity, a record for each contract and an order for each
// sub-account. Refusals of the whole request come before the first record is filed, so they leave
// m_orders unchanged. A sub-account that fails Check later is rejected alone and the others go on.
// The main order's executed quantity is added up at the end from what the sub-accounts got.
void CPeerMarket::NewGroupOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out)
{
    std::vector<const COrderLegItem*> subs, contracts;
    // A VopChild leg is a sub-account's share, with its quantity in LegRatioQty; the other legs
    // are the contracts of a spread. The pointers aim into the request's own list, which must stay
    // in place during the call.
    for (const auto& leg : order.LegList)
        (leg->IsReason(MsgReasons::VopChild) ? subs : contracts).push_back(leg.get());
    const std::string newsletter = Str(order.User);
    const auto listed = std::find_if(m_newsletters.begin(), m_newsletters.end(),
                                     [&](const CMarketNewsletter& n) { return n.Name == newsletter; });
    if (listed == m_newsletters.end()) {
        RefuseRequest(station, order, MsgRejectReasons::NotFound, "Group order: no newsletter " + newsletter, out);
        return;
    }
    // Wider than the quantities it adds, so that several large shares do not overflow before the
    // comparison.
    long long total = 0;
    for (const COrderLegItem* sub : subs) {
        const std::string acct = Str(sub->LegAcct);
        const bool member = std::any_of(listed->Subs.begin(), listed->Subs.end(),
                                        [&](const CMarketParticipation& p) { return p.Acct == acct; });
        if (m_data.FindAccount(acct) == nullptr || !member || sub->LegRatioQty <= 0) {
            RefuseRequest(station, order, MsgRejectReasons::NotFound,
                          "Group order: sub-account " + acct + " is not one of " + newsletter, out);
            return;
        }
        total += sub->LegRatioQty;
    }
    // The shares have to match exactly: for an order of 500, shares of 300 and 200 pass, 300 and
    // 100 do not.
    if (total != order.Qty) {
        RefuseRequest(station, order, MsgRejectReasons::NotSupported,
                      "Group order: the sub-accounts' quantities do not make the order's", out);
        return;
    }
    for (const COrderLegItem* leg : contracts)
        if (m_data.FindSymbol(Str(leg->LegSym)) == nullptr) {
            RefuseRequest(station, order, MsgRejectReasons::NotFound, "Spread leg not listed: " + Str(leg->LegSym), out);
            return;
        }
    // With contracts present the legs were looked up above, and the order's own symbol is not
    // tested.
    const bool spread = !contracts.empty();
    if (!spread && m_data.FindSymbol(Str(order.Sym)) == nullptr) {
        RefuseRequest(station, order, MsgRejectReasons::NotFound, "Group order: symbol not listed: " + Str(order.Sym), out);
        return;
    }
    // Returns the id and not a reference, because each push_back can move the elements of
    // m_orders; callers index again after filing. The station, times, status and leaves set here
    // replace what the caller put in the item.
    const auto file = [&](COrderUpdateItem o) {
        o.Station = station.c_str();
        o.Tif = order.Tif ? order.Tif : 'D';
        o.Dest = order.Dest;
        o.OrderTime = o.UpdateTime = Now().c_str();
        o.RecordId = static_cast<int>(m_orders.size()) + 1;
        o.ExchOrderId = ("QP" + std::to_string(o.RecordId)).c_str();
        o.Status = OrderStatus::New;
        o.LvsQty = o.Qty;
        m_orders.push_back(o);
        return o.RecordId;
    };
    COrderUpdateItem main;
    main.Instrument = spread ? 'O' : (order.Instrument ? order.Instrument : 'E');
    main.Acct = order.Acct;
    main.SeqNo = order.SeqNo;
    main.ClOrdId = order.ClOrdId;
    main.TempId = order.TempId;
    main.Side = order.Side;
    main.Qty = order.Qty;
    main.Sym = order.Sym;
    main.LmtPrice = order.LmtPrice;
    main.StpPrice = order.StpPrice;
    main.PriceType = order.PriceType;
    main.OrderFlags = order.OrderFlags;
    // Set afresh and not merged with the request's OrderFlags2, so a leg bit sent by the client
    // cannot get in; GroupOrder would not accept the main order with it.
    main.OrderFlags2 = GroupOrderFlag | (spread ? 0x08 : 0);
    main.User = order.User;
    main.Underlying = order.Underlying;
    main.SpreadId = order.SpreadId;
    const int group = file(main);
    CAckMsg ack;
    ack.Acct = main.Acct;
    ack.Sym = main.Sym;
    ack.SeqNo = main.SeqNo;
    ack.ClOrdId = main.ClOrdId.IsEmpty() ? order.TempId : main.ClOrdId;
    ack.OrderId = ("QP" + std::to_string(group)).c_str();
    ack.OrderRecordId = group;
    ack.Instrument = main.Instrument;
    ack.DestThreadId = order.SourceThreadId;
    // The ack goes out before the first update: it ties the client's own id to the record id which
    // the following updates carry.
    out.push_back({station, std::move(ack)});
    PushOrder(m_orders[static_cast<std::size_t>(group - 1)], OrderStatus::New, 'N', out,
              "Accepted group " + std::string(1, order.Side) + " " + std::to_string(order.Qty) + " " + Str(order.Sym)
                  + " for " + newsletter);
    // The contracts are filed as open market orders and not matched here; Step does that when
    // their symbol next moves.
    for (const COrderLegItem* leg : contracts) {
        COrderUpdateItem o;
        o.Instrument = leg->LegInstrument ? leg->LegInstrument : 'O';
        o.Acct = order.Acct;
        o.Sym = leg->LegSym;
        o.Side = leg->LegSide;
        o.Qty = order.Qty * std::max(leg->LegRatioQty, 1);
        o.LegRatioQty = leg->LegRatioQty;
        o.PriceType = PriceMarket;
        o.OrderFlags2 = GroupOrderFlag | GroupLegFlag;
        o.ParentRecordId = group;
        o.Underlying = order.Underlying;
        o.SpreadId = order.SpreadId;
        const int id = file(o);
        PushOrder(m_orders[static_cast<std::size_t>(id - 1)], OrderStatus::New, 'N', out);
    }
    int executed = 0;
    for (const COrderLegItem* sub : subs) {
        COrderUpdateItem o;
        o.Instrument = main.Instrument;
        o.Acct = sub->LegAcct;
        o.Sym = order.Sym;
        o.Side = order.Side;
        o.Qty = sub->LegRatioQty;
        o.PriceType = PriceMarket;
        o.ParentRecordId = group;
        o.User = order.User;
        o.SpreadId = sub->SpreadId;
        o.Station = station.c_str();
        o.Dest = order.Dest;
        o.Tif = order.Tif ? order.Tif : 'D';
        if (!spread) {
            if (const CMarketSymbol* s = m_data.FindSymbol(Str(order.Sym)))
                o.ListingExch = s->ListingExch;
            std::string text;
            // Checked before filing, yet filed even when refused, because Reject needs a stored
            // record to mark and push.
            if (const int reason = Check(o, text)) {
                const int id = file(o);
                Reject(m_orders[static_cast<std::size_t>(id - 1)], reason, text, out);
                continue;
            }
            const int id = file(o);
            PushOrder(m_orders[static_cast<std::size_t>(id - 1)], OrderStatus::New, 'N', out);
            Match(m_orders[static_cast<std::size_t>(id - 1)], out);
            // Read back through the index after Match, which may have filled the share or, without
            // a quote, left it at 0.
            executed += m_orders[static_cast<std::size_t>(id - 1)].CumExecQty;
        } else {
            // A sub-account's part of a spread is filled at the spread's
            // limit as one record (the contracts' executions are the legs').
            const int id = file(o);
            // This path does not go through Fill, so no trade is stored and neither position nor
            // cash of the sub-account changes.
            COrderUpdateItem& filed = m_orders[static_cast<std::size_t>(id - 1)];
            filed.CumExecQty = filed.Qty;
            filed.AvgExecPrice = order.LmtPrice > 0 ? order.LmtPrice : 0;
            filed.LvsQty = 0;
            filed.Status = OrderStatus::Filled;
            PushOrder(filed, OrderStatus::Filled, 'F', out);
            executed += filed.CumExecQty;
        }
    }
    // Fetched again by its id, as the records filed since may have moved the vector.
    COrderUpdateItem& filedMain = m_orders[static_cast<std::size_t>(group - 1)];
    filedMain.CumExecQty = executed;
    // With shares of 300 and 200 and the second one rejected, 300 is executed, 200 is left and the
    // main order is PartiallyFilled.
    filedMain.LvsQty = filedMain.Qty - executed;
    filedMain.Status = filedMain.LvsQty <= 0 ? OrderStatus::Filled : executed > 0 ? OrderStatus::PartiallyFilled
                                                                                 : OrderStatus::New;
    if (executed > 0)
        PushOrder(filedMain, filedMain.Status, 'F', out);
}

// Files one order and queues its answers in a fixed sequence: the ack, the New update, the ids of
// an algo order, then the fills. An order that fails Check is stored as well, so that its
// rejection has a record id. legRatio and spreadId tie a spread's leg to its spread.
void CPeerMarket::NewOrder(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out,
                           int legRatio, const std::string& spreadId)
{
    COrderUpdateItem o;
    o.LegRatioQty = legRatio;
    o.SpreadId = spreadId.c_str();
    // A spread's leg order says so in its updates (OrderFlags2 0x08).
    if (!spreadId.empty())
        o.OrderFlags2 |= 0x08;
    o.Instrument = order.Instrument ? order.Instrument : 'E';
    o.Station = station.c_str();
    o.Acct = order.Acct;
    o.SeqNo = order.SeqNo;
    o.ClOrdId = order.ClOrdId;
    o.Side = order.Side;
    o.Qty = order.Qty;
    o.Sym = order.Sym;
    o.LmtPrice = order.LmtPrice;
    o.StpPrice = order.StpPrice;
    o.PriceType = order.PriceType;
    o.Tif = order.Tif ? order.Tif : 'D';
    o.Dest = order.Dest;
    o.ExecInst = order.ExecInst;
    // The program's own bookkeeping travels back on every update.
    o.TempId = order.TempId;
    o.BatchId = order.BatchId;
    o.OrderFlags = order.OrderFlags;
    // A desk order's child names its parent (OrderFlags 0x1000000).
    o.ParentRecordId = order.ParentRecordId;
    // A broker algorithm's strategy, its parameters and their FIX text, as
    // the broker's server keeps them.
    static_cast<COrderAlgoFields&>(o) = order;
    static_cast<COrderSpeedFields&>(o) = order;
    // Merged and not assigned, since the spread bit may already be set above and would be lost.
    o.OrderFlags2 |= order.OrderFlags2;
    o.User = order.User;
    // The time the trader took the order, as the order gave it.
    o.OrderRcvdTime = order.OrderRcvdTime;
    o.ExecBroker = order.ExecBroker;
    o.SettlementDate = order.SettlementDate;
    o.Discretion = order.Discretion;
    o.PegDiff = order.PegDiff;
    o.MinQty = order.MinQty;
    if (order.Display > 0)
        o.Display = order.Display;
    o.Fix1 = order.Fix1;
    o.Fix2 = order.Fix2;
    // An order without a destination takes the first one on the account's route list that handles
    // its instrument. If there is none, Dest stays empty and Check decides.
    if (o.Dest.IsEmpty()) {
        const auto route = m_data.Routes.find(Str(order.Acct));
        if (route != m_data.Routes.end())
            for (const std::string& d : route->second)
                if (const CMarketDest* dest = m_data.FindDest(d); dest && dest->Instruments.find(o.Instrument) != std::string::npos) {
                    o.Dest = d.c_str();
                    break;
                }
    }
    // The contract's terms come from the listing and not from the request. An unlisted symbol
    // leaves them at their defaults and is refused by Check below.
    if (const CMarketSymbol* s = m_data.FindSymbol(Str(order.Sym))) {
        o.ListingExch = s->ListingExch;
        o.Underlying = s->Underlying.c_str();
        o.Maturity = s->Maturity.c_str();
        o.StrikePrice = s->Strike;
        o.PutCall = s->PutCall;
    }
    o.OrderTime = o.UpdateTime = Now().c_str();
    o.RecordId = static_cast<int>(m_orders.size()) + 1;
    o.ExchOrderId = ("QP" + std::to_string(o.RecordId)).c_str();
    std::string text;
    const int reason = Check(o, text);
    if (reason) {
        m_orders.push_back(o);
        Reject(m_orders.back(), reason, text, out);
        // The sending window gets the whole order back in addition to the Rejected update that
        // Reject has queued.
        if ((order.OrderFlags & AlgoOrderFlag) != 0)
            ReturnRefusedAlgoOrder(station, order, reason, out);
        return;
    }
    o.Status = OrderStatus::New;
    o.LvsQty = o.Qty;
    m_orders.push_back(o);
    // Looked at after Check has passed, so a refused order does not use up an entry. Another
    // reason at the front stays there and the order is acknowledged as usual.
    if (!ReturnReasons.empty() && ReturnReasons.front() == MsgRejectReasons::TenSecRule) {
        // The ten-second rule: the server holds the order (it has its
        // record and may be cancelled) and says so in place of the ack.
        ReturnReasons.pop_front();
        auto held = std::make_shared<COrderMsg>();
        held->Reasons = order.Reasons;
        held->Instrument = o.Instrument;
        held->RecordId = o.RecordId;
        held->Acct = o.Acct;
        held->Sym = o.Sym;
        held->Side = o.Side;
        held->Qty = o.Qty;
        held->Dest = o.Dest;
        held->TempId = order.TempId;
        held->ClOrdId = order.ClOrdId;
        held->DestThreadId = order.SourceThreadId;
        held->AddRejectReason(MsgRejectReasons::TenSecRule);
        out.push_back({station, held});
        // The order is held open but not matched here; it stands in m_orders as New, so a later
        // Step can still fill it.
        PushOrder(m_orders.back(), OrderStatus::New, 'N', out);
        return;
    }
    CAckMsg ack;
    ack.Acct = o.Acct;
    ack.Sym = o.Sym;
    ack.SeqNo = o.SeqNo;
    // The client's own id of the order comes back: its ClOrdId, or the
    // temporary id a new order goes out with.
    ack.ClOrdId = o.ClOrdId.IsEmpty() ? order.TempId : o.ClOrdId;
    ack.OrderId = o.ExchOrderId;
    ack.OrderRecordId = o.RecordId;
    ack.Instrument = o.Instrument;
    // The ack goes back to the client or window that placed the order.
    ack.DestThreadId = order.SourceThreadId;
    out.push_back({station, std::move(ack)});
    // The server's log line of an accepted order: "Accepted <side> <qty> <sym>".
    PushOrder(m_orders.back(), OrderStatus::New, 'N', out,
              "Accepted " + std::string(1, o.Side) + " " + std::to_string(o.Qty) + " " + Str(o.Sym));
    if ((o.OrderFlags & AlgoOrderFlag) != 0) {
        // The broker's algorithm has the order: its ids follow (type 63).
        COrderIdMsg named;
        named.Instrument = o.Instrument;
        named.RecordId = o.RecordId;
        named.Acct = o.Acct;
        named.ClOrdId = o.ClOrdId;
        named.ExchOrderId = o.ExchOrderId;
        out.push_back({station, std::move(named)});
    }
    // Comes last so that the ack and the New update stand before any fill in out.
    if (o.Tif == 'I')
        FinishImmediateOrder(m_orders.back(), out);
    else
        Match(m_orders.back(), out);
}

// Copies from the request and not from the stored record, so the window gets back what it sent: an
// unset Tif returns unset, where the record has 'D'. The request's source thread becomes the
// destination.
void CPeerMarket::ReturnRefusedAlgoOrder(const std::string& station, const COrderMsg& order, int reason,
                                         std::vector<CMarketOut>& out)
{
    // The whole order with its reasons, to the window that sent it.
    auto refused = std::make_shared<COrderMsg>();
    refused->Reasons = order.Reasons;
    refused->Instrument = order.Instrument;
    refused->DestThreadId = order.SourceThreadId;
    refused->Acct = order.Acct;
    refused->Sym = order.Sym;
    refused->Side = order.Side;
    refused->Qty = order.Qty;
    refused->Dest = order.Dest;
    refused->PriceType = order.PriceType;
    refused->LmtPrice = order.LmtPrice;
    refused->StpPrice = order.StpPrice;
    refused->Tif = order.Tif;
    refused->Display = order.Display;
    refused->MinQty = order.MinQty;
    refused->ExecInst = order.ExecInst;
    refused->Discretion = order.Discretion;
    refused->PegDiff = order.PegDiff;
    refused->User = order.User;
    refused->BatchId = order.BatchId;
    refused->ParentRecordId = order.ParentRecordId;
    refused->OrderFlags = order.OrderFlags;
    refused->OrderRcvdTime = order.OrderRcvdTime;
    refused->LocateBroker = order.LocateBroker;
    refused->LocateQty = order.LocateQty;
    refused->LocateTime = order.LocateTime;
    refused->Tracking = order.Tracking;
    refused->TempId = order.TempId;
    refused->ClOrdId = order.ClOrdId;
    static_cast<COrderAlgoFields&>(*refused) = order;
    static_cast<COrderSpeedFields&>(*refused) = order;
    refused->AddRejectReason(static_cast<MsgRejectReasons>(reason));
    out.push_back({station, refused});
}

// A record id in range decides alone. Otherwise account and sequence number are compared, and with
// old set the request's OldAcct and OldSeqNo come first, because a cancel or change can carry a
// new number and name its order by the old one. Each falls back to the present field when it is
// empty or 0.
COrderUpdateItem* CPeerMarket::FindOrder(const COrderMsg& order, bool old)
{
    if (order.RecordId > 0 && order.RecordId <= static_cast<int>(m_orders.size()))
        return &m_orders[static_cast<std::size_t>(order.RecordId - 1)];
    const CStringA& acct = old && !order.OldAcct.IsEmpty() ? order.OldAcct : order.Acct;
    const int seq = old && order.OldSeqNo ? order.OldSeqNo : order.SeqNo;
    // Searches from the newest, so if a number was used twice the later order is found. A sequence
    // number of 0 matches nothing, since it means that no number was given.
    for (auto it = m_orders.rbegin(); it != m_orders.rend(); ++it)
        if (it->Acct == acct && it->SeqNo == seq && seq != 0)
            return &*it;
    return nullptr;
}

// The common entrance of Cancel and Replace. A null return means the refusal is already queued, so
// the caller just returns. Another station's order is answered as not found. The word in what
// begins the refusal's text.
COrderUpdateItem* CPeerMarket::OpenOrderOf(const std::string& station, const COrderMsg& order, const char* what,
                                           std::vector<CMarketOut>& out)
{
    COrderUpdateItem* o = FindOrder(order, true);
    if (!o || Str(o->Station) != station) {
        RefuseRequest(station, order, MsgRejectReasons::NotFound, std::string(what) + " rejected: no such order", out);
        return nullptr;
    }
    if (!IsOpen(o->Status)) {
        RefuseRequest(station, order, MsgRejectReasons::OrderClosed,
                      std::string(what) + " rejected: the order is closed", out);
        return nullptr;
    }
    return o;
}

// Sends PendingCancel and then Canceled. The first goes out while the order still has its leaves;
// the stored status goes straight to Canceled. The executed part stays: an order of 500 with 200
// done ends with leaves of 0 and 200 executed.
void CPeerMarket::Cancel(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out)
{
    COrderUpdateItem* o = OpenOrderOf(station, order, "Cancel", out);
    if (!o)
        return;
    o->UpdateTime = Now().c_str();
    PushOrder(*o, OrderStatus::PendingCancel, 'P', out);
    o->Status = OrderStatus::Canceled;
    o->LvsQty = 0;
    PushOrder(*o, OrderStatus::Canceled, 'C', out);
}

// Works on a copy and writes it back after the tests have passed, so a refused change leaves the
// order as it was. The order keeps its record id and executed quantity. Match runs at the end
// because the new price may trade at once.
void CPeerMarket::Replace(const std::string& station, const COrderMsg& order, std::vector<CMarketOut>& out)
{
    COrderUpdateItem* o = OpenOrderOf(station, order, "Change", out);
    if (!o)
        return;
    COrderUpdateItem changed = *o;
    changed.Qty = order.Qty;
    changed.LmtPrice = order.LmtPrice;
    changed.StpPrice = order.StpPrice;
    changed.PriceType = order.PriceType ? order.PriceType : o->PriceType;
    // A broker algorithm takes its new time in force, display and parameters.
    if ((o->OrderFlags & AlgoOrderFlag) != 0) {
        changed.Tif = order.Tif ? order.Tif : o->Tif;
        changed.Display = order.Display;
        changed.ExecInst = order.ExecInst;
        changed.MinQty = order.MinQty;
        static_cast<COrderAlgoFields&>(changed) = order;
        changed.RiskFactor = order.RiskFactor;
    }
    std::string text;
    int reason = Check(changed, text);
    // The new quantity is the order's total, executed part included. With 200 of 500 done, a
    // change to 200 is refused and one to 201 leaves 1 open.
    if (!reason && changed.Qty <= o->CumExecQty) {
        reason = MsgRejectReasons::InvalidQty;
        text = "Quantity not above the executed " + std::to_string(o->CumExecQty);
    }
    if (reason) {
        RefuseRequest(station, order, reason, "Change rejected: " + text, out);
        return;
    }
    changed.LvsQty = changed.Qty - changed.CumExecQty;
    changed.Status = OrderStatus::Replaced;
    // From here on the order answers to the new number, when one was given; FindOrder compares
    // with the stored SeqNo.
    changed.SeqNo = order.SeqNo ? order.SeqNo : o->SeqNo;
    changed.ClOrdId = order.ClOrdId.IsEmpty() ? o->ClOrdId : order.ClOrdId;
    changed.UpdateTime = Now().c_str();
    // Has to be read before the copy overwrites the order, or the price comparison below would
    // find no change.
    const double oldPrice = o->LmtPrice;
    *o = changed;
    PushOrder(*o, OrderStatus::Replaced, 'R', out);
    // A new limit price is logged to the order's account, as the server's
    // price-change notice.
    if (o->LmtPrice != oldPrice) {
        CLogMsg log;
        log.Object = o->Acct;
        log.Acct = o->Acct;
        log.Station = station.c_str();
        log.Time = Now().substr(8).c_str();
        log.LogMsg.Format("ORDER PRICE CHANGED %s %s from %g to %g", o->Sym.GetString(), o->Acct.GetString(), oldPrice,
                          o->LmtPrice);
        log.OrderRecordId = o->RecordId;
        log.Type = 'O';
        log.SubType = 'R';
        log.Side = o->Side;
        log.Dest = o->Dest;
        log.Instrument = o->Instrument;
        out.push_back({station, std::move(log)});
    }
    Match(*o, out);
}

// Decides how much trades now and at what price: a buy takes the ask and a sell the bid. A closed
// order, one without leaves and one without a quote are passed over, so callers need not test for
// these.
void CPeerMarket::Match(COrderUpdateItem& order, std::vector<CMarketOut>& out)
{
    if (!IsOpen(order.Status) || order.LvsQty <= 0)
        return;
    const CWalkQuote* q = m_walk.Find(Str(order.Sym));
    if (!q)
        return;
    const bool buy = IsBuy(order.Side);
    const double price = buy ? q->Ask : q->Bid;
    // Fills the whole of the leaves, whatever size the quote shows; the size limits the other
    // price types below.
    if (order.PriceType == PriceMarket) {
        Fill(order, order.LvsQty, price, out);
        return;
    }
    // Market to limit: what the touch holds fills at its price, the rest
    // works as a limit at that price.
    if (order.PriceType == PriceMarketToLimit) {
        // Turned into a limit order before the fill, so the trade shows the limit and the rest
        // takes the limit path on later steps. Buying 500 with 300 offered at 10.02 fills 300 and
        // leaves 200 working at 10.02.
        order.PriceType = PriceLimit;
        order.LmtPrice = price;
        Fill(order, std::min(order.LvsQty, buy ? q->AskSize : q->BidSize), price, out);
        return;
    }
    // An order on the close waits for the close, which the simulated day
    // never reaches: it stays open.
    if (order.PriceType == PriceMarketOnClose || order.PriceType == PriceOnClose)
        return;
    // The small tolerance lets prices that differ just in their last binary digits count as equal.
    // A fill is at the quote and not at the limit: a buy at 10.05 against an ask of 10.03 pays
    // 10.03.
    const bool crosses = buy ? price <= order.LmtPrice + 1e-9 : price >= order.LmtPrice - 1e-9;
    if (crosses)
        Fill(order, std::min(order.LvsQty, buy ? q->AskSize : q->BidSize), price, out);
}

// Books one execution on order, position, cash and trades, then queues trade, order, position and
// balance updates, which carry the new totals. The caller passes a quantity above 0 and not above
// the leaves, and the order's symbol must be listed because the lookup is dereferenced.
void CPeerMarket::Fill(COrderUpdateItem& order, int qty, double price, std::vector<CMarketOut>& out)
{
    const CMarketSymbol& sym = *m_data.FindSymbol(Str(order.Sym));
    const std::string acct = Str(order.Acct);
    const std::string station = Str(order.Station);
    const bool buy = IsBuy(order.Side);
    const std::string now = Now();

    // The old average and executed quantity are needed here, before both are overwritten. 100 at
    // 10 followed by 300 at 12 make 4,600 for 400, an average of 11.50.
    const double cost = order.AvgExecPrice * order.CumExecQty + price * qty;
    order.CumExecQty += qty;
    order.AvgExecPrice = cost / order.CumExecQty;
    order.LvsQty -= qty;
    order.UpdateTime = now.c_str();
    order.Status = order.LvsQty == 0 ? OrderStatus::Filled : OrderStatus::PartiallyFilled;

    Position& pos = PositionOf(acct, Str(order.Sym), order.Instrument);
    CPositionItem& p = pos.item;
    // The net position before this trade; it must be taken before SharesBot or SharesSld grows.
    const int before = p.OpeningPosition + p.SharesBot - p.SharesSld;
    // The cash moves by the contracts' value; the position's money fields
    // stay per unit of the price, as a real server sends them.
    const double units = qty * price;
    const double amount = units * sym.PointValue;
    const int signedQty = buy ? qty : -qty;
    // Average cost: a trade that adds to the position moves it; one that
    // reduces the position realizes the difference.
    if (before == 0 || (before > 0) == (signedQty > 0)) {
        // Weighted by quantity: 100 at 10 and another 100 at 12 give 11. From a flat position the
        // old cost has weight 0 and the trade's price is taken.
        pos.avgCost = (pos.avgCost * std::abs(before) + price * qty) / (std::abs(before) + qty);
    } else {
        // Just the part that closes is realized. Long 100 at 10, selling 150 at 12 realizes 2 *
        // 100 = 200 and leaves 50 short with a cost of 12. If the trade does not go past 0, the
        // average cost stays.
        const int closed = std::min(qty, std::abs(before));
        p.Real += (before > 0 ? price - pos.avgCost : pos.avgCost - price) * closed;
        if (qty > std::abs(before))
            pos.avgCost = price;
    }
    if (buy) {
        p.SharesBot += qty;
        p.DollarsBot += units;
        ++p.TicketsBot;
        m_cash[acct] -= amount;
    } else {
        p.SharesSld += qty;
        p.DollarsSld += units;
        ++p.TicketsSld;
        m_cash[acct] += amount;
    }
    m_cash[acct] = std::round(m_cash[acct] * 100) / 100;
    const int after = before + signedQty;
    // Rounded so that the money they stand for is whole cents.
    const double cents = 100 * sym.PointValue;
    p.PositionCost = std::round(-after * pos.avgCost * cents) / cents;
    p.Real = std::round(p.Real * cents) / cents;

    CTradeUpdateItem t;
    t.Instrument = order.Instrument;
    t.Station = order.Station;
    t.Acct = order.Acct;
    t.SeqNo = order.SeqNo;
    t.ClOrdId = order.ClOrdId;
    t.ExchOrderId = order.ExchOrderId;
    // The trade's 1-based place in m_trades; MaintainTrade and FindTrade index with it, so the
    // record must be appended before another one is numbered.
    t.RecordId = static_cast<int>(m_trades.size()) + 1;
    t.ExchExecId = ("QX" + std::to_string(t.RecordId)).c_str();
    t.Side = order.Side;
    t.Qty = qty;
    t.LvsQty = order.LvsQty;
    t.Sym = order.Sym;
    t.ExecPrice = price;
    t.LmtPrice = order.LmtPrice;
    t.PriceType = order.PriceType;
    t.Tif = order.Tif;
    t.Dest = order.Dest;
    // Billing and liquidity are the destination's; one that is not listed leaves the trade's
    // defaults.
    if (const CMarketDest* d = m_data.FindDest(Str(order.Dest))) {
        t.BillNoBill = d->Billable;
        t.Liquidity = d->Liquidity;
    }
    t.OrderTime = order.OrderTime;
    t.TradeTime = t.UpdateTime = now.c_str();
    t.OrderRecordId = order.RecordId;
    t.SpreadId = order.SpreadId;
    t.Underlying = order.Underlying;
    t.Maturity = order.Maturity;
    t.StrikePrice = order.StrikePrice;
    t.PutCall = order.PutCall;
    m_trades.push_back(t);

    // Built here and not through PushTrade, since it also carries the fill's log text. The share
    // totals already include this execution.
    CTradeUpdateMsg tm;
    static_cast<CTradeUpdateFields&>(tm) = t;
    tm.MsgType = TradeUpdateType(order.Instrument);
    tm.Instrument = order.Instrument;
    tm.Object = order.Acct;
    tm.Type = 'T';
    tm.SubType = 'N';
    tm.SharesBot = p.SharesBot;
    tm.SharesSld = p.SharesSld;
    // The server's log line of a fill: "Filled <side> <qty> <sym> @ <price>".
    char priceText[32];
    std::snprintf(priceText, sizeof priceText, "%.4f", price);
    std::string shown = priceText;
    // Cuts trailing zeros but keeps one digit after the point: 12.5000 becomes 12.5 and 12.0000
    // becomes 12.0.
    while (shown.size() > 1 && shown.back() == '0' && shown[shown.size() - 2] != '.')
        shown.pop_back();
    const std::string fillLog =
        "Filled " + std::string(1, order.Side) + " " + std::to_string(qty) + " " + Str(order.Sym) + " @ " + shown;
    tm.LogMsg = fillLog.c_str();
    out.push_back({station, std::move(tm)});

    // Passes the same text on, so the order's day log holds the fill with its price and not just
    // the general line.
    PushOrder(order, order.Status, 'F', out, fillLog);

    PushPosition(station, p, out);
    PushBalance(station, acct, out);
}

// Moves the quotes by one step and matches the open orders of the symbols that moved. The caller
// may pass null if it does not need their names.
std::vector<CMarketOut> CPeerMarket::Step(std::vector<std::string>* moved)
{
    std::vector<std::string> symbols = m_walk.Step();
    std::vector<CMarketOut> out;
    // The loop refers into m_orders while Match runs, so nothing reached from there may append an
    // order. Instrument 'B', the locates, is left out because those are not filled from quotes
    // here.
    for (COrderUpdateItem& o : m_orders)
        if (IsOpen(o.Status) && o.Instrument != 'B' &&
            std::find(symbols.begin(), symbols.end(), Str(o.Sym)) != symbols.end())
            Match(o, out);
    // Handed over after the loop, which still searches the list; moving it earlier would leave
    // nothing to match.
    if (moved)
        *moved = std::move(symbols);
    return out;
}
