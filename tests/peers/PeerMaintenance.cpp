// Position maintenance at the connect server: an opening position set by
// hand, and trades added by hand (an option exercise's two sides among
// them), each told to the stations as the market's own changes are.
#include "peers/PeerMarket.h"

#include "FrontEnd/Messages/OpeningPositionMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"

namespace {
std::string Str(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }
} // namespace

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
    Position& pos = PositionOf(acct, sym, request.Instrument ? request.Instrument : 'E');
    CPositionItem& p = pos.item;
    p.OpeningPosition = request.Position;
    p.ClosePrice = request.ClosePrice;
    if (p.SharesBot == 0 && p.SharesSld == 0)
        pos.avgCost = request.ClosePrice;
    CPositionMsg pm;
    static_cast<CPositionFields&>(pm) = p;
    pm.Instrument = p.Instrument;
    pm.Object = p.Acct;
    out.push_back({station, std::move(pm)});
    PushBalance(station, acct, out);
    return 0;
}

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
    o.RecordId = static_cast<int>(m_orders.size()) + 1;
    o.ExchOrderId = ("QM" + std::to_string(o.RecordId)).c_str();
    o.Status = OrderStatus::New;
    m_orders.push_back(o);
    Fill(m_orders.back(), request.Qty, request.ExecPrice, out);
    recordId = static_cast<int>(m_trades.size());
    return 0;
}
