// Position, trade and order maintenance at the connect server: an opening
// position set by hand; a trade 'A' entered by hand, either against an open
// order (a supervisor's execution) or, without an order, as a trade with an
// order of its own (an option exercise's two sides among them); an
// execution changed ('C'); and an order closed by maintenance (order 'C'
// with status Adjusted). The server pushes the changed records as updates; a
// request it cannot take is refused with a reason and changes nothing.
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <variant>

namespace {

// The status of an order closed by maintenance: MaintainOrder compares the request's Status with
// it and stores the same number in the order.
constexpr int StatusAdjusted = 16;

// Copies by the stored length, so characters after an embedded null are kept.
std::string Str(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

} // namespace

// The account and symbol are tested before PositionOf is called, because PositionOf adds a record
// when it finds none and a refused request must not leave an empty position behind. Returns 0, or
// a reject reason with text filled in.
int CPeerMarket::SetOpeningPosition(const std::string& station, const COpeningPositionMaintRqstMsg& request,
                                    std::vector<CMarketOut>& out, std::string& text)
{
    const std::string acct = Str(request.Acct);
    const std::string sym = Str(request.Sym);
    if (!m_data.FindAccount(acct)) {
        text = "Account " + acct + " is not the station's";
        return MsgRejectReasons::InvalidAcct;
    }
    if (sym.empty()) {
        text = "No symbol";
        return MsgRejectReasons::InvalidSym;
    }
    // The instrument matters just when PositionOf creates the record; an existing one is found by
    // account and symbol and keeps its own.
    Position& pos = PositionOf(acct, sym, request.Instrument ? request.Instrument : 'E');
    CPositionItem& p = pos.item;
    // The quantity replaces the old one and is not added to it. The net position is
    // OpeningPosition + SharesBot - SharesSld, so the day's trades still count on top: an opening
    // of 300 with 50 bought is 350.
    p.OpeningPosition = request.Position;
    p.ClosePrice = request.ClosePrice;
    // Without trades today the close price becomes the cost basis. After a trade avgCost can
    // already hold a price mixed from fills, which Fill needs to work out the realized profit, so
    // it is left alone.
    if (p.SharesBot == 0 && p.SharesSld == 0)
        pos.avgCost = request.ClosePrice;
    PushPosition(station, p, out);
    PushBalance(station, acct, out);
    return 0;
}

// Makes an order of the trade's own and fills it at once through Fill, so position, cash, trade
// record and updates come about as for a matched order. The tests come before the order is stored,
// so a refusal leaves m_orders unchanged and recordId 0. Fill dereferences the symbol it looks up,
// so an unlisted one has to be refused here.
int CPeerMarket::AddManualTrade(const std::string& station, const CTradeMaintRqstMsg& request,
                                std::vector<CMarketOut>& out, int& recordId, std::string& text)
{
    recordId = 0;
    const std::string acct = Str(request.Acct);
    const std::string sym = Str(request.Sym);
    if (!m_data.FindAccount(acct)) {
        text = "Account " + acct + " is not the station's";
        return MsgRejectReasons::InvalidAcct;
    }
    if (!m_data.FindSymbol(sym)) {
        text = "Unknown symbol " + sym;
        return MsgRejectReasons::InvalidSym;
    }
    if (request.Qty <= 0) {
        text = "No quantity";
        return MsgRejectReasons::InvalidQty;
    }
    COrderUpdateItem o;
    o.Instrument = request.Instrument ? request.Instrument : 'E';
    o.Station = station.c_str();
    o.Acct = request.Acct;
    o.Side = request.Side;
    o.Qty = request.Qty;
    // The leaves must start at the full quantity: Fill takes the same number off, which brings
    // them to 0 and makes the status Filled.
    o.LvsQty = request.Qty;
    o.Sym = request.Sym;
    o.LmtPrice = request.LmtPrice;
    o.PriceType = request.PriceType;
    o.Tif = request.Tif ? request.Tif : 'D';
    o.Dest = request.Dest;
    o.Underlying = request.Underlying;
    o.Maturity = request.Maturity;
    o.StrikePrice = request.StrikePrice;
    o.PutCall = request.PutCall;
    o.OpenClose = request.OpenClose;
    o.OrderTime = o.UpdateTime = Now().c_str();
    // A record id is the order's 1-based place in m_orders, and the lookups turn it back into an
    // index by subtracting 1. With 7 orders stored the new one gets id 8 at index 7. Orders may be
    // appended, but not removed or reordered.
    o.RecordId = static_cast<int>(m_orders.size()) + 1;
    o.ExchOrderId = ("QM" + std::to_string(o.RecordId)).c_str();
    o.Status = OrderStatus::New;
    m_orders.push_back(o);
    // Marks where the messages of this fill begin, so that entries already in out are not stamped.
    const std::size_t first = out.size();
    Fill(m_orders.back(), request.Qty, request.ExecPrice, out);
    recordId = StampEnteredTrade(request, first, out);
    return 0;
}

// Works on m_trades.back(), so it must run directly after Fill, before another trade is stored.
// The message in out was copied from the record before these fields were set, so both the record
// and the copy are written.
int CPeerMarket::StampEnteredTrade(const CTradeMaintRqstMsg& request, std::size_t first, std::vector<CMarketOut>& out)
{
    // The execution is the one who entered it: his time, contra (a carded
    // trade's four parts among them), acronym, source and flags.
    CTradeUpdateItem& trade = m_trades.back();
    if (!request.TradeTime.IsEmpty())
        trade.TradeTime = request.TradeTime;
    trade.Contra = request.Contra;
    trade.Acronym = request.Acronym;
    trade.Source = request.Source;
    trade.TradeFlags = request.Flags;
    trade.ClearFlag = request.ClearFlag;
    // The same stretch of out also holds order and balance updates; get_if gives null for those
    // and they stay as they are.
    for (std::size_t i = first; i < out.size(); ++i)
        if (auto* update = std::get_if<CTradeUpdateMsg>(&out[i].Msg)) {
            update->TradeTime = trade.TradeTime;
            update->Contra = trade.Contra;
            update->Acronym = trade.Acronym;
            update->Source = trade.Source;
            update->TradeFlags = trade.TradeFlags;
            update->ClearFlag = trade.ClearFlag;
        }
    return trade.RecordId;
}

int CPeerMarket::MaintainTrade(const std::string& station, const CTradeMaintRqstMsg& request,
                               std::vector<CMarketOut>& out, int& recordId, std::string& text)
{
    recordId = request.RecordId;
    if (request.Action == 'A' && request.OrderRecordId == 0)
        return AddManualTrade(station, request, out, recordId, text);
    if (request.Action == 'A') {
        const int id = request.OrderRecordId;
        if (id <= 0 || id > static_cast<int>(m_orders.size())) {
            text = "Unknown order " + std::to_string(id);
            return MsgRejectReasons::NotFound;
        }
        COrderUpdateItem& order = m_orders[static_cast<std::size_t>(id - 1)];
        // The status is tested besides the leaves, because a correction by MaintainOrder can put
        // leaves back on an order without changing its status.
        if (order.LvsQty <= 0 || order.Status == OrderStatus::Canceled || order.Status == OrderStatus::Rejected) {
            text = "Order " + std::to_string(id) + " is closed";
            return MsgRejectReasons::OrderClosed;
        }
        // A partial execution is allowed: with 300 left, 100 leaves 200 open, 300 fills the order,
        // and 301 is refused because Fill would take the leaves below 0.
        if (request.Qty <= 0 || request.Qty > order.LvsQty) {
            text = "Fill quantity " + std::to_string(request.Qty) + " not within the leaves";
            return MsgRejectReasons::InvalidQty;
        }
        if (request.ExecPrice <= 0) {
            text = "Fill price not above 0";
            return MsgRejectReasons::Error;
        }
        const std::size_t first = out.size();
        Fill(order, request.Qty, request.ExecPrice, out);
        recordId = StampEnteredTrade(request, first, out);
        return 0;
    }
    if (request.Action == 'C') {
        const int id = request.RecordId;
        if (id <= 0 || id > static_cast<int>(m_trades.size())) {
            text = "Unknown execution " + std::to_string(id);
            return MsgRejectReasons::NotFound;
        }
        CTradeUpdateItem& trade = m_trades[static_cast<std::size_t>(id - 1)];
        const std::string account(request.Acct.GetString());
        if (m_data.FindAccount(account) == nullptr) {
            text = "Unknown account " + account;
            return MsgRejectReasons::InvalidAcct;
        }
        trade.Acct = request.Acct;
        // Here an empty text or a zero means "not given" and keeps the stored value. The fields
        // from SeqNo to SettCurrAmt are copied as they come, so the request must carry their
        // present values too.
        if (!request.Station.IsEmpty())
            trade.Station = request.Station;
        if (request.Qty > 0)
            trade.Qty = request.Qty;
        if (request.ExecPrice > 0)
            trade.ExecPrice = request.ExecPrice;
        if (request.Side != 0)
            trade.Side = request.Side;
        if (!request.Dest.IsEmpty())
            trade.Dest = request.Dest;
        if (!request.OrderTime.IsEmpty())
            trade.OrderTime = request.OrderTime;
        if (!request.TradeTime.IsEmpty())
            trade.TradeTime = request.TradeTime;
        trade.SeqNo = request.SeqNo;
        trade.CoverQty = request.CoverQty;
        trade.ClearFlag = request.ClearFlag;
        trade.BillNoBill = request.BillNoBill;
        trade.CommName = request.CommName;
        trade.Contra = request.Contra;
        trade.Liquidity = request.Liquidity;
        trade.NativeLiq = request.NativeLiq;
        trade.Acronym = request.Acronym;
        trade.LocateBroker = request.LocateBroker;
        trade.Currency = request.Currency;
        trade.SettCurrency = request.SettCurrency;
        trade.SettCurrAmt = request.SettCurrAmt;
        if (trade.Instrument == 'O') {
            trade.OpenClose = request.OpenClose;
            trade.CoverUncover = request.CoverUncover;
        }
        // The flag bits the request's mask names.
        trade.TradeFlags = (trade.TradeFlags & ~request.FlagsMask) | (request.Flags & request.FlagsMask);
        trade.UpdateTime = Now().c_str();
        PushTrade(trade, 'C', out);
        return 0;
    }
    if (request.Action == 'D') {
        const int id = request.RecordId;
        if (id <= 0 || id > static_cast<int>(m_trades.size())) {
            text = "Unknown execution " + std::to_string(id);
            return MsgRejectReasons::NotFound;
        }
        CTradeUpdateItem& trade = m_trades[static_cast<std::size_t>(id - 1)];
        trade.UpdateTime = Now().c_str();
        PushTrade(trade, 'D', out);
        // PushTrade does not set Action, so the message it has just queued is changed in place.
        // Nothing may be pushed in between, or std::get would meet another message.
        std::get<CTradeUpdateMsg>(out.back().Msg).Action = 'D';
        return 0;
    }
    text = "Unknown trade maintenance action";
    return MsgRejectReasons::NotSupported;
}

// Either closes the order as adjusted or corrects its fields, and sends one update of subtype 'M'
// for both. No matching happens here: an open order meets the market with its new price when Step
// next moves its symbol.
int CPeerMarket::MaintainOrder(const COrderMaintRqstMsg& request, std::vector<CMarketOut>& out, std::string& text)
{
    const int id = request.RecordId;
    if (request.Action != 'C' || id <= 0 || id > static_cast<int>(m_orders.size())) {
        text = "Order maintenance: no such order " + std::to_string(id);
        return MsgRejectReasons::NotFound;
    }
    COrderUpdateItem& order = m_orders[static_cast<std::size_t>(id - 1)];
    // Adjusted with Open set and leaves other than 0 does not close the order; it falls through to
    // the correction below, which keeps the old status.
    if (request.Status == StatusAdjusted && (!request.Open || request.LvsQty == 0)) {
        order.Status = StatusAdjusted;
        order.LvsQty = 0;
        order.UpdateTime = Now().c_str();
        PushOrder(order, order.Status, 'M', out);
        return 0;
    }
    // A correction: the fields the request carries.
    if (request.Qty > 0)
        order.Qty = request.Qty;
    // Tested against the quantity just set, so Qty has to be written first: raising 100 to 300
    // with leaves of 250 works, while leaves of 301 are ignored. Zero is a real value here.
    if (request.LvsQty >= 0 && request.LvsQty <= order.Qty)
        order.LvsQty = request.LvsQty;
    order.Display = request.Display;
    if (request.PriceType != 0)
        order.PriceType = request.PriceType;
    order.LmtPrice = request.LmtPrice;
    order.StpPrice = request.StpPrice;
    if (request.Tif != 0)
        order.Tif = request.Tif;
    order.ExecInst = request.ExecInst;
    if (!request.Dest.IsEmpty())
        order.Dest = request.Dest;
    if (!request.Sym.IsEmpty())
        order.Sym = request.Sym;
    if (request.Side != 0)
        order.Side = request.Side;
    // The mask names the bits the request speaks for. Flags 0x05 with mask 0x06 and new flags 0x02
    // give 0x03: 0x04 is cleared, 0x02 set and 0x01 untouched.
    order.OrderFlags = (order.OrderFlags & ~request.FlagsMask) | (request.Flags & request.FlagsMask);
    order.OrderFlags2 = (order.OrderFlags2 & ~request.Flags2Mask) | (request.Flags2 & request.Flags2Mask);
    order.UpdateTime = Now().c_str();
    PushOrder(order, order.Status, 'M', out);
    return 0;
}

// Gives null for an id outside 1 to the number of trades. The pointer aims into m_trades and may
// go stale when the next trade is stored.
const CTradeUpdateItem* CPeerMarket::FindTrade(int recordId) const
{
    if (recordId <= 0 || recordId > static_cast<int>(m_trades.size()))
        return nullptr;
    return &m_trades[static_cast<std::size_t>(recordId - 1)];
}

// Looks up by record id alone; the overload that takes a request can also search by account and
// sequence number. The pointer may go stale when the next order is stored.
const COrderUpdateItem* CPeerMarket::FindOrder(int recordId) const
{
    if (recordId <= 0 || recordId > static_cast<int>(m_orders.size()))
        return nullptr;
    return &m_orders[static_cast<std::size_t>(recordId - 1)];
}
