// Trade allocations, newsletter maintenance and locates at the connect
// server. An allocation moves executed quantity of the listed orders from
// their account to the items' accounts: the original executions shrink
// (or go, 'D'), new executions are filed for the items' accounts, and both
// accounts' positions follow. A newsletter change is kept for the list and
// for group orders. A locate set by hand changes the position's located
// quantity and broker.
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/BulletRoutingMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Of an execution's TradeFlags this is the one bit an allocation item decides; the others come
// from the execution that is copied.
constexpr int BuyToCoverFlag = 0x400;

std::string Str(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// Any side other than these three is counted as sold, so a new buying side has to be added here or
// its cash and shares move the wrong way.
bool Buys(char side) { return side == 'B' || side == 'C' || side == 'M'; }

} // namespace

void CPeerMarket::PushPosition(const std::string& station, const CPositionItem& p, std::vector<CMarketOut>& out)
{
    CPositionMsg pm;
    static_cast<CPositionFields&>(pm) = p;
    pm.Instrument = p.Instrument;
    pm.Object = p.Acct;
    out.push_back({station, std::move(pm)});
}

// Books an execution on an account's position and cash, then pushes both. A negative qty takes an
// execution back on its own side: a buy of 100 at 10 with point value 1 costs 1000 in cash, and
// the same call with -40 leaves SharesBot at 60 and returns 400.
void CPeerMarket::MovePosition(const std::string& station, const std::string& acct, const std::string& sym,
                               char instrument, char side, int qty, double price, std::vector<CMarketOut>& out)
{
    Position& pos = PositionOf(acct, sym, instrument);
    CPositionItem& p = pos.item;
    const CMarketSymbol* s = m_data.FindSymbol(sym);
    const double pointValue = s != nullptr ? s->PointValue : 1;
    // The net position, negative when short. It is read before the totals change, because the
    // average cost below depends on whether the account was flat.
    const int before = p.OpeningPosition + p.SharesBot - p.SharesSld;
    if (Buys(side)) {
        p.SharesBot += qty;
        p.DollarsBot += qty * price;
        m_cash[acct] -= qty * price * pointValue;
    } else {
        p.SharesSld += qty;
        p.DollarsSld += qty * price;
        m_cash[acct] += qty * price * pointValue;
    }
    // Rounded to cents after each move, so that binary fractions do not add up over many
    // executions.
    m_cash[acct] = std::round(m_cash[acct] * 100) / 100;
    const int after = p.OpeningPosition + p.SharesBot - p.SharesSld;
    // The price becomes the average cost only when a positive quantity opens a flat position;
    // taking an execution back leaves the cost as it stood.
    if (before == 0 && qty > 0)
        pos.avgCost = price;
    // The cost is kept without the point value, so it is rounded to the step that makes one cent
    // once multiplied by it. With point value 1, 3 shares at 10.3333 give -30.9999, stored as
    // -31.00; a long position has a negative cost.
    const double cents = 100 * pointValue;
    p.PositionCost = std::round(-after * pos.avgCost * cents) / cents;
    PushPosition(station, p, out);
    PushBalance(station, acct, out);
}

// Works in two passes: the first checks every item and refuses with a reason and text before any
// trade, position or cash is touched, the second moves the quantity. Keep new checks in the first
// pass, or a refusal would leave an allocation half done. Returns 0 when done.
int CPeerMarket::AllocateTrades(const std::string& station, const CTradeAllocRqstMsg& request,
                                std::vector<CMarketOut>& out, std::string& text)
{
    const char instrument = request.Instrument != 0 ? request.Instrument : 'E';
    // The executions of the listed orders, by symbol, oldest first.
    std::map<std::string, std::vector<std::size_t>> bySymbol;
    std::map<std::string, long long> executed;
    for (std::size_t i = 0; i < m_trades.size(); ++i) {
        const CTradeUpdateItem& t = m_trades[i];
        // An execution that was used up stays in m_trades with quantity 0, and is passed over
        // here.
        if (t.Instrument != instrument || t.Qty <= 0
            || std::find(request.OrderRecordIds.begin(), request.OrderRecordIds.end(), t.OrderRecordId)
                   == request.OrderRecordIds.end())
            continue;
        // The index is kept, not a pointer, as it stays right while new executions are appended
        // below.
        bySymbol[Str(t.Sym)].push_back(i);
        executed[Str(t.Sym)] += t.Qty;
    }
    std::map<std::string, long long> asked;
    for (const auto& item : request.Items) {
        const std::string acct = Str(item->Acct);
        if (m_data.FindAccount(acct) == nullptr) {
            text = "Allocation refused: unknown account " + acct;
            return MsgRejectReasons::InvalidAcct;
        }
        if (item->Qty <= 0) {
            text = "Allocation refused: no quantity for account " + acct;
            return MsgRejectReasons::InvalidQty;
        }
        // Summed over the items, since several may draw on one symbol: 60 and 50 are refused
        // against 100 executed, though each alone would fit.
        asked[Str(item->Sym)] += item->Qty;
    }
    // A symbol none of the listed orders executed reads as 0 in executed, so any quantity asked of
    // it is refused here too.
    for (const auto& [sym, qty] : asked)
        if (qty > executed[sym]) {
            text = "Allocation refused: " + std::to_string(qty) + " " + sym + " allocated, " +
                   std::to_string(executed[sym]) + " executed";
            return MsgRejectReasons::InvalidQty;
        }
    const std::string now = Now();
    for (const auto& item : request.Items) {
        const std::string sym = Str(item->Sym);
        // A second item of the same symbol goes on where the first one stopped, because the
        // executions already used up have quantity 0.
        std::vector<std::size_t>& sources = bySymbol[sym];
        int remaining = item->Qty;
        // Ends as the last execution drawn from, which the new one is copied from.
        std::size_t model = sources.empty() ? 0 : sources.front();
        for (std::size_t index : sources) {
            if (remaining == 0)
                break;
            CTradeUpdateItem& original = m_trades[index];
            if (original.Qty <= 0)
                continue;
            model = index;
            // An item of 150 against executions of 100 and 80 takes 100 from the first, which goes
            // as 'D', and 50 from the second, which stays with 30 as 'C'.
            const int taken = std::min(remaining, original.Qty);
            original.Qty -= taken;
            original.ClearFlag = request.OldClear;
            original.UpdateTime = now.c_str();
            remaining -= taken;
            // Reversed at the execution's own side and price, not the item's, so the old account
            // gets back exactly what these shares had booked.
            MovePosition(station, Str(original.Acct), sym, instrument, original.Side, -taken, original.ExecPrice, out);
            PushTrade(original, 'C', out);
            // Relies on the trade update being the last entry of out, so nothing may be pushed
            // between PushTrade and this line.
            if (original.Qty == 0)
                std::get<CTradeUpdateMsg>(out.back().Msg).Action = 'D';
        }
        // A copy, so that what the item does not name, such as the symbol, the instrument and the
        // order's record id, carries over from the execution.
        CTradeUpdateItem t = m_trades[model];
        // Ids follow from the number of executions held: with 12 in the list the new one is 13 and
        // QA13. Removing used up executions would make ids repeat.
        t.RecordId = static_cast<int>(m_trades.size()) + 1;
        t.ExchExecId = ("QA" + std::to_string(t.RecordId)).c_str();
        t.Acct = item->Acct;
        t.Side = item->Side;
        t.Qty = item->Qty;
        t.ExecPrice = item->ExecPrice;
        if (!item->Dest.IsEmpty())
            t.Dest = item->Dest;
        t.ClearFlag = request.NewClear;
        t.CommName = item->CommName;
        t.CommType = item->CommType;
        t.CommRate = item->CommRate;
        t.TradeFlags = (t.TradeFlags & ~BuyToCoverFlag) | (item->Flags & BuyToCoverFlag);
        if (item->OpenClose != 0)
            t.OpenClose = item->OpenClose;
        t.TradeTime = t.UpdateTime = now.c_str();
        m_trades.push_back(t);
        MovePosition(station, Str(t.Acct), sym, instrument, t.Side, t.Qty, t.ExecPrice, out);
        PushTrade(m_trades.back(), 'N', out);
    }
    return 0;
}

// The new entry is built and its accounts are checked before the list is touched, so a refused
// request changes nothing. The check runs for a delete as well.
bool CPeerMarket::MaintainNewsletter(const CVopNewsMaintRqstMsg& request, std::string& text)
{
    const std::string name = Str(request.NewsName);
    if (name.find_first_not_of(" \t") == std::string::npos) {
        text = "No newsletter name";
        return false;
    }
    // Names match exactly, including case and outer blanks; the test above refuses only a name
    // that is all blanks.
    const auto found = std::find_if(m_newsletters.begin(), m_newsletters.end(),
                                    [&](const CMarketNewsletter& n) { return n.Name == name; });
    CMarketNewsletter changed;
    changed.Name = name;
    for (const auto& part : request.Parts) {
        const std::string acct = Str(part->Acct);
        if (m_data.FindAccount(acct) == nullptr) {
            text = "Unknown account " + acct;
            return false;
        }
        changed.Subs.push_back({acct, part->Qty, part->Dollar, part->OptQty, part->OptDollar});
    }
    switch (request.Action) {
    case 'A':
        if (found != m_newsletters.end()) {
            text = "Newsletter " + name + " exists";
            return false;
        }
        m_newsletters.push_back(std::move(changed));
        return true;
    case 'C':
    case 'D':
        if (found == m_newsletters.end()) {
            text = "No newsletter " + name;
            return false;
        }
        // A change replaces the whole entry, so an account the request leaves out is no longer
        // part of the newsletter.
        if (request.Action == 'C')
            *found = std::move(changed);
        else
            m_newsletters.erase(found);
        return true;
    default: text = "Unknown newsletter action"; return false;
    }
}

bool CPeerMarket::SetLocate(const std::string& station, const CBulletMaintRqstMsg& request,
                            std::vector<CMarketOut>& out, std::string& text)
{
    const std::string acct = Str(request.Acct);
    const std::string sym = Str(request.Sym);
    if (m_data.FindAccount(acct) == nullptr) {
        text = "Account " + acct + " is not the station's";
        return false;
    }
    if (sym.empty()) {
        text = "No symbol";
        return false;
    }
    const CMarketSymbol* s = m_data.FindSymbol(sym);
    // A symbol the market does not list is not refused but taken as an equity.
    Position& pos = PositionOf(acct, sym, s != nullptr ? s->Instrument : 'E');
    // The quantity replaces the one located before; it is not added to it.
    pos.item.Locate = request.Locate;
    pos.item.LocateBroker = request.LocateBroker;
    PushPosition(station, pos.item, out);
    return true;
}
