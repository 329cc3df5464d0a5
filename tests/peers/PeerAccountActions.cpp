// The connect peer's account actions and mail, as the firm's server carries
// them out: an account maintenance request changes the account (the flag
// bits its masks name, the fields its UpdateFields names) and is answered
// with the account update it causes, an automatic liquidation cancels the orders its cancel
// legs name (Canceled updates) and sends each closing leg as a market order
// (fills at the walk's price), and a new mail is delivered as a mail.
#include "peers/PeerMarket.h"
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"

bool CPeerMarket::ChangeAccount(const CAcctMaintRqstMsg& request, CAcctItem& after)
{
    const std::string id(request.Acct.GetString());
    const CMarketAccount* listed = m_data.FindAccount(id);
    if (listed == nullptr)
        return false;
    auto [entry, added] = m_accountChanges.emplace(id, *listed);
    CMarketAccount& acct = entry->second;
    const auto apply = [](int& word, int value, unsigned mask) {
        word = static_cast<int>((static_cast<unsigned>(word) & ~mask) | (static_cast<unsigned>(value) & mask));
    };
    apply(acct.Flags, request.Flags, request.FlagsMask);
    apply(acct.Flags2, request.Flags2, request.Flags2Mask);
    apply(acct.Flags3, request.Flags3, request.Flags3Mask);
    apply(acct.Flags4, request.Flags4, request.Flags4Mask);
    if ((request.UpdateFields & 0x02) != 0 && request.AcctStatus >= 0 && request.AcctStatus <= 2)
        acct.Status = request.AcctStatus;
    if ((request.UpdateFields & 0x04) != 0) {
        acct.MaxLoss = request.MaxLoss;
        acct.MaxLossPct = request.MaxLossPct;
    }
    FillAccount(*listed, after);
    return true;
}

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
    // The change as every station of the account sees it: the whole record
    // as changed, or, for an account the market does not list, the request.
    CAcctMaintRqstMsg update;
    CAcctItem after;
    if (m_hub.Market().ChangeAccount(request, after)) {
        static_cast<CAcctSettingFields&>(update) = after;
        // The words and names the message holds apart from the settings.
        update.Description = after.Description;
        update.GroupId = after.GroupId;
        update.Flags = after.Flags;
        update.Flags2 = after.Flags2;
        update.Flags3 = after.Flags3;
        update.Flags4 = after.Flags4;
    } else {
        update.AcctStatus = request.AcctStatus;
        update.Flags3 = request.Flags3;
        update.Flags4 = request.Flags4;
    }
    update.MsgType = MsgTypes::AcctUpdateMsg;
    update.Object = request.Acct;
    update.Action = 'C';
    update.Acct = request.Acct;
    update.Instrument = request.Instrument;
    update.Text = request.Text;
    update.UpdateFields = request.UpdateFields;
    update.OriginPid = request.OriginPid;
    Reply(link, update);
}

void CConnectPeer::HandleNewMail(CPeerLink& link, const CNewMailMsg& mail)
{
    // A trader writes to specific users only; the groups are the managers'.
    const char kind = mail.StationType;
    if (Station().StationType == 'T' && kind != 0 && kind != 'T') {
        Refuse(link, MsgTypes::NewMailMsg, MsgRejectReasons::AccessDenied, "A trader writes to specific users only");
        return;
    }
    // Delivered to the station (the only one the peers serve), from the
    // session's own user: the sender a request names is only its claim.
    CMailMsg delivered;
    delivered.Object = link.Pid;
    delivered.Text = mail.Text;
    delivered.Time = mail.Time;
    delivered.Station = link.Pid;
    delivered.StationType = mail.StationType;
    delivered.OriginPid = link.Pid;
    delivered.Flags = mail.Flags;
    delivered.Stations = mail.Stations;
    Reply(link, delivered);
}

void CConnectPeer::HandleMailListRqst(CPeerLink& link, const CMailListRqstMsg& request)
{
    if (Options().RejectMailList) {
        CMailListRqstMsg rejected;
        rejected.GetDestFromSource(&request);
        rejected.Station = request.Station;
        rejected.RecordCnt = request.RecordCnt;
        rejected.RecordId = request.RecordId;
        rejected.AddRejectReason(MsgRejectReasons::AccessDenied);
        Reply(link, rejected);
        return;
    }
    CMailListRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Station = request.Station;
    reply.RqstType = request.RqstType;
    reply.RqstRecordCnt = request.RecordCnt;
    int count = 0;
    for (const CPeerMail& mail : Options().Mailbox) {
        if (mail.RecordId <= request.RecordId || count >= request.RecordCnt)
            continue;
        auto* item = new CMailItem;
        item->RecordId = mail.RecordId;
        item->Time = mail.Time.c_str();
        item->OriginPid = mail.Sender.c_str();
        item->Station = mail.Station.c_str();
        item->StationType = mail.StationType;
        item->Text = mail.Text.c_str();
        reply.AddMailItem(item);
        ++count;
    }
    Reply(link, reply);
}
