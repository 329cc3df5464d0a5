// The firm's tables on the connect server, as a super manager maintains
// them: the execution destinations (93 keeps the list for the next 94),
// the commission schedules (134 answered by 135, the schedules kept for
// the next 132) and the account allocations (124 answered by 125 from the
// market's alloc lines, 126 'D' and 'A' kept for the next 124).
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/AcctAllocMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"

#include <algorithm>
#include <optional>

struct CFirmTables {
    std::optional<std::vector<CPropDestItem>> Dests;
    std::optional<std::vector<CCommItem>> Comms;
    std::optional<std::vector<CAcctAllocItem>> Allocs;
};

namespace {

template <class R> void AnswerTo(R& reply, const CBaseMsg& request)
{
    reply.GetDestFromSource(&request);
    reply.Compressed = request.Compressed;
}

CCommItem CommOf(const CCommMaintRqstMsg& m)
{
    CCommItem item;
    item.CommName = m.CommName;
    item.CommGroupId = m.CommGroupId;
    item.Description = m.Description;
    item.Rate = m.Rate;
    item.Unit = m.Unit;
    item.Min = m.Min;
    item.Max = m.Max;
    item.Addition = m.Addition;
    item.PassThru = m.PassThru;
    item.Flags = m.Flags;
    return item;
}

} // namespace

CFirmTables& CConnectPeer::Firm()
{
    if (!m_firm)
        m_firm = std::make_shared<CFirmTables>();
    return *m_firm;
}

bool CConnectPeer::AnswerFirmDests(CPeerLink& link, const CBaseMsg& request)
{
    if (!Firm().Dests)
        return false;
    CPropDestListRplyMsg reply;
    AnswerTo(reply, request);
    reply.Station = static_cast<const CPropDestListRqstMsg&>(request).Station;
    for (const CPropDestItem& item : *Firm().Dests)
        reply.PropDestItems.Add(new CPropDestItem(item));
    Reply(link, reply);
    return true;
}

bool CConnectPeer::AnswerFirmComms(CPeerLink& link, const CBaseMsg& request)
{
    if (!Firm().Comms)
        return false;
    CCommListRplyMsg reply;
    AnswerTo(reply, request);
    reply.Station = static_cast<const CCommListRqstMsg&>(request).Station;
    for (const CCommItem& item : *Firm().Comms)
        reply.CommItems.Add(new CCommItem(item));
    Reply(link, reply);
    return true;
}

bool CConnectPeer::HandleFirmTable(CPeerLink& link, CBaseMsg& msg)
{
    CFirmTables& firm = Firm();
    const CMarketData& data = m_hub.Market().Data();
    switch (msg.MsgType) {
    case MsgTypes::PropDestListMaintRqstMsg: {
        // The whole list replaces the firm's; no reply.
        const auto& request = static_cast<const CPropDestListMaintRqstMsg&>(msg);
        std::vector<CPropDestItem> dests;
        for (const auto& item : request.PropDestItems)
            dests.push_back(*item);
        firm.Dests = std::move(dests);
        return true;
    }
    case MsgTypes::CommMaintRqstMsg: {
        const auto& request = static_cast<const CCommMaintRqstMsg&>(msg);
        if (!firm.Comms) {
            std::vector<CCommItem> comms;
            for (const CMarketComm& c : data.Comms) {
                CCommItem item;
                item.CommName = c.Name.c_str();
                item.Description = c.Description.c_str();
                item.Rate = c.Rate;
                item.Unit = c.Unit;
                item.Min = c.Min;
                item.Max = c.Max;
                comms.push_back(item);
            }
            firm.Comms = std::move(comms);
        }
        auto& comms = *firm.Comms;
        const auto found = std::find_if(comms.begin(), comms.end(),
                                        [&](const CCommItem& c) { return c.CommName == request.CommName; });
        CCommMaintRplyMsg reply;
        AnswerTo(reply, request);
        reply.Action = request.Action;
        reply.CommName = request.CommName;
        if (request.Action == 'A' && found != comms.end()) {
            reply.Result = -1;
            reply.Text.Format("Commission schedule %s already exists.", request.CommName.GetString());
        } else if (request.Action == 'A' || request.Action == 'C') {
            const CCommItem item = CommOf(request);
            if (found != comms.end())
                *found = item;
            else
                comms.push_back(item);
            reply.CommGroupId = item.CommGroupId;
            reply.Description = item.Description;
            reply.Rate = item.Rate;
            reply.Unit = item.Unit;
            reply.Min = item.Min;
            reply.Max = item.Max;
            reply.Addition = item.Addition;
            reply.PassThru = item.PassThru;
            reply.Flags = item.Flags;
        } else if (request.Action == 'D') {
            if (found != comms.end())
                comms.erase(found);
        } else {
            reply.Result = -1;
            reply.Text = "Unknown action.";
        }
        Reply(link, reply);
        return true;
    }
    case MsgTypes::AcctAllocListRqstMsg: {
        CAcctAllocListRplyMsg reply;
        AnswerTo(reply, msg);
        if (firm.Allocs) {
            for (const CAcctAllocItem& item : *firm.Allocs)
                reply.Items.Add(new CAcctAllocItem(item));
        } else {
            for (const CMarketAlloc& a : data.Allocs) {
                auto* item = new CAcctAllocItem;
                item->Parent = a.Parent.c_str();
                item->Child = a.Child.c_str();
                item->Rate = a.Rate;
                reply.Items.Add(item);
            }
        }
        Reply(link, reply);
        return true;
    }
    case MsgTypes::AcctAllocMaintRqstMsg: {
        // 'D' empties the station's allocations, each 'A' adds one
        // parent's children; the next 124 lists them.
        const auto& request = static_cast<const CAcctAllocMaintRqstMsg&>(msg);
        if (!firm.Allocs)
            firm.Allocs.emplace();
        if (request.Action == 'D') {
            firm.Allocs->clear();
        } else if (request.Action == 'A') {
            for (const auto& child : request.Items) {
                CAcctAllocItem item;
                item.Parent = request.Parent;
                item.Child = child->Child;
                item.Rate = child->Rate;
                firm.Allocs->push_back(item);
            }
        }
        return true;
    }
    default:
        return false;
    }
}
