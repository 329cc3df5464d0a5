// The connect peer's account actions, as the firm's server carries them
// out: an account maintenance request is answered with the account update
// it causes, and an automatic liquidation cancels the orders its cancel legs
// name (Canceled updates) and sends each closing leg as a market order
// (fills at the walk's price).
#include "peers/PeerMarket.h"
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/AcctMaintMsgs.h"

std::vector<CMarketOut> CPeerMarket::Liquidate(const std::string& station, const COrderMsg& msg)
{
    std::vector<CMarketOut> out;
    for (const auto& leg : msg.LegList) {
        COrderMsg order;
        order.Acct = msg.Acct;
        order.Instrument = leg->LegInstrument != 0 ? leg->LegInstrument : 'E';
        if (leg->IsReason(MsgReasons::Cancel)) {
            order.SetReason(MsgReasons::Cancel);
            order.RecordId = leg->OrderRecordId;
            Cancel(station, order, out);
        } else if (leg->IsReason(MsgReasons::Create)) {
            order.SetReason(MsgReasons::Create);
            order.Sym = leg->LegSym;
            order.Side = leg->LegSide;
            order.Qty = leg->LegRatioQty;
            order.PriceType = 1; // market
            order.Tif = 'D';
            order.Dest = leg->Dest;
            NewOrder(station, order, out);
        }
    }
    return out;
}

void CConnectPeer::HandleAccountAction(CPeerLink& link, CBaseMsg& msg)
{
    if (msg.MsgType == MsgTypes::AutoLiquidationMsg) {
        m_hub.Publish(m_hub.Market().Liquidate(std::string(link.Pid.GetString()), static_cast<const COrderMsg&>(msg)));
        return;
    }
    const auto& request = static_cast<const CAcctMaintRqstMsg&>(msg);
    if (request.Action != 'C')
        return;
    // The change as every station of the account sees it.
    CAcctMaintRqstMsg update;
    update.MsgType = MsgTypes::AcctUpdateMsg;
    update.Object = request.Acct;
    update.Action = 'C';
    update.Acct = request.Acct;
    update.Instrument = request.Instrument;
    update.AcctStatus = request.AcctStatus;
    update.Flags3 = request.Flags3;
    update.Flags4 = request.Flags4;
    update.Text = request.Text;
    update.UpdateFields = request.UpdateFields;
    update.OriginPid = request.OriginPid;
    Reply(link, update);
}
