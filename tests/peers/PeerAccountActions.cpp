// The connect peer's account actions and mail, as the firm's server carries
// them out: an account maintenance request changes the account (the flag
// bits its masks name, the fields its UpdateFields names) and is answered
// with the account update it causes; one without UpdateFields (the account
// sheet's) adds, replaces or deletes the whole record, is answered with an
// account maintenance reply to the window that asked and pushes the update; an automatic liquidation cancels the orders its cancel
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
    if (request.UpdateFields == 0) {
        // The account sheet's add, change or delete: answered to the window
        // that asked (a refusal with its reason), and the update pushed.
        CAcctMaintRqstMsg update;
        MsgRejectReasons reason = MsgRejectReasons::Unknown;
        const bool done = m_hub.Market().MaintainAccount(request, update, reason);
        CAcctMaintRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Action = request.Action;
        reply.Acct = request.Acct;
        reply.Text = request.Text;
        if (!done)
            reply.SetRejectReason(reason);
        Reply(link, reply);
        if (done)
            Reply(link, update);
        return;
    }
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

// ------------------------------------------------- the account sheet's requests
namespace {
// The record a request describes: its settings, names and flag words.
void RecordOf(const CAcctMaintRqstMsg& request, CAcctItem& record)
{
    static_cast<CAcctSettingFields&>(record) = request;
    record.Acct = request.Acct;
    record.Description = request.Description;
    record.GroupId = request.GroupId;
    record.ClearId = request.ClearId;
    record.Instrument = request.Instrument;
    record.SMA = request.SMA;
    record.CashAvailable = request.CashAvailable;
    const auto apply = [](int& word, int value, unsigned mask) {
        word = static_cast<int>((static_cast<unsigned>(word) & ~mask) | (static_cast<unsigned>(value) & mask));
    };
    apply(record.Flags, request.Flags, request.FlagsMask);
    apply(record.Flags2, request.Flags2, request.Flags2Mask);
    apply(record.Flags3, request.Flags3, request.Flags3Mask);
    apply(record.Flags4, request.Flags4, request.Flags4Mask);
}

template <class T> std::vector<T> CopyItems(const CItemList<T>& items)
{
    std::vector<T> out;
    for (const auto& item : items)
        out.push_back(*item);
    return out;
}
template <class T> void EchoItems(const std::vector<T>& items, CItemList<T>& into)
{
    for (const T& item : items)
        into.Add(new T(item));
}
} // namespace

bool CPeerMarket::MaintainAccount(const CAcctMaintRqstMsg& request, CAcctMaintRqstMsg& update, MsgRejectReasons& reason)
{
    const std::string acct(request.Acct.GetString());
    const auto held = [this](const std::string& name) {
        if (m_deletedAccounts.count(name) != 0)
            return false;
        return m_maintained.count(name) != 0 || m_data.FindAccount(name) != nullptr;
    };
    update.MsgType = MsgTypes::AcctUpdateMsg;
    update.Action = request.Action;
    update.Acct = request.Acct;
    update.Object = request.Acct;
    update.Text = request.Text;
    update.OriginPid = request.OriginPid;
    switch (request.Action) {
    case 'A':
    case 'C': {
        const std::string old = request.Action == 'C' && !request.OldAcct.IsEmpty() ? std::string(request.OldAcct.GetString()) : acct;
        if (acct.empty()) {
            reason = MsgRejectReasons::InvalidAcct;
            return false;
        }
        if (request.Action == 'A' && held(acct)) {
            reason = MsgRejectReasons::DupeAcct;
            return false;
        }
        if (request.Action == 'C' && !held(old)) {
            reason = MsgRejectReasons::InvalidAcct;
            return false;
        }
        CMaintainedAccount entry;
        // A change starts from the account as it stands, so that the bits
        // outside the request's masks and the kept lists stay.
        if (request.Action == 'C') {
            if (const auto it = m_maintained.find(old); it != m_maintained.end()) {
                entry = it->second;
            } else if (const CMarketAccount* listed = m_data.FindAccount(old)) {
                FillAccount(*listed, entry.Record);
                // The market's stored words (FillAccount gives them too).
            }
            if (old != acct) {
                m_maintained.erase(old);
                m_deletedAccounts.insert(old);
            }
        }
        RecordOf(request, entry.Record);
        if (request.NoRouting || request.RoutingItems.GetCount() > 0) {
            entry.RoutesSet = true;
            entry.Routes = CopyItems(request.RoutingItems);
        }
        if (request.NoRisk || request.RiskItems.GetCount() > 0) {
            entry.RiskSet = true;
            entry.RiskItems = CopyItems(request.RiskItems);
        }
        if (request.MarginTierItems.GetCount() > 0)
            entry.MarginTiers = CopyItems(request.MarginTierItems);
        m_deletedAccounts.erase(acct);
        // The update: the whole record and its lists.
        static_cast<CAcctSettingFields&>(update) = entry.Record;
        update.Description = entry.Record.Description;
        update.GroupId = entry.Record.GroupId;
        update.ClearId = entry.Record.ClearId;
        update.Instrument = entry.Record.Instrument;
        update.Flags = entry.Record.Flags;
        update.Flags2 = entry.Record.Flags2;
        update.Flags3 = entry.Record.Flags3;
        update.Flags4 = entry.Record.Flags4;
        update.OldAcct = request.Action == 'C' ? CStringA(old.c_str()) : CStringA();
        update.NoRouting = entry.RoutesSet && entry.Routes.empty();
        update.NoRisk = entry.RiskSet && entry.RiskItems.empty();
        EchoItems(entry.Routes, update.RoutingItems);
        EchoItems(entry.RiskItems, update.RiskItems);
        EchoItems(entry.MarginTiers, update.MarginTierItems);
        m_maintained[acct] = std::move(entry);
        return true;
    }
    case 'D':
        if (!held(acct)) {
            reason = MsgRejectReasons::InvalidAcct;
            return false;
        }
        m_maintained.erase(acct);
        m_deletedAccounts.insert(acct);
        return true;
    default:
        reason = MsgRejectReasons::NotSupported;
        return false;
    }
}

void CPeerMarket::FillRouting(const std::string& acct, CRoutingRplyMsg& reply) const
{
    reply.Acct = acct.c_str();
    if (const auto it = m_maintained.find(acct); it != m_maintained.end() && it->second.RoutesSet) {
        for (const CRoutingItem& route : it->second.Routes)
            reply.AddRouting(new CRoutingItem(route));
        return;
    }
    if (m_deletedAccounts.count(acct) != 0)
        return;
    const auto route = m_data.Routes.find(acct);
    if (route == m_data.Routes.end())
        return;
    const auto codes = m_data.RouteCodes.find(acct);
    const auto flags = m_data.RouteFlags.find(acct);
    for (const std::string& name : route->second) {
        const CMarketDest* dest = m_data.FindDest(name);
        if (dest == nullptr)
            continue;
        for (char instrument : dest->Instruments) {
            auto* item = new CRoutingItem(name.c_str(), nullptr, instrument);
            if (codes != m_data.RouteCodes.end())
                if (const auto code = codes->second.find(name); code != codes->second.end())
                    item->BulletDest = code->second.c_str();
            if (item->BulletDest.IsEmpty())
                item->BulletDest = name.c_str(); // routed under its own name
            if (flags != m_data.RouteFlags.end())
                if (const auto f = flags->second.find(name); f != flags->second.end())
                    item->RoutingFlags = f->second;
            reply.AddRouting(item);
        }
    }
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
