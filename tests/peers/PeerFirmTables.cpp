// The firm's tables on the connect server, as a super manager maintains
// them: the execution destinations (93 keeps the list for the next 94),
// the commission schedules (134 answered by 135, the schedules kept for
// the next 132) and the account allocations (124 answered by 125 from the
// market's alloc lines, 126 'D' and 'A' kept for the next 124) and the
// easy-to-borrow lists (101 answered by 102: 'L' the two list names, 'I'
// an entry of the market's etb lines or one set since, 'C' and 'D' kept,
// 'R' a text) and the interest rates (150 kept for the next 148, and
// pushed at once as 149) and the trade points (85 answered by 86, two
// points to begin with; each 88 acknowledged by 89 and, when it changed
// the points, pushed as 87 with the point's id: 'A' takes the next id, 'C'
// and 'D' of an id not held fail).
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/AcctAllocMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/TradePointMsgs.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

// What maintenance requests have changed since the peer started. An optional without a value means
// that its table has not been maintained yet, which is not the same as an empty list: an empty
// list is a real answer with no items.
struct CFirmTables {
    std::optional<std::vector<CPropDestItem>> Dests;
    std::optional<std::vector<CCommItem>> Comms;
    std::optional<std::vector<CAcctAllocItem>> Allocs;
    // Easy-to-borrow entries set or removed: (list, symbol) -> entry, or
    // none for a removed one.
    std::map<std::pair<std::string, std::string>, std::optional<CMarketEtb>> Etb;
    std::optional<std::vector<CInterestRateItem>> Rates;
    std::vector<CSorlItem> Points = StartingPoints();
    // Follows the ids 1 and 2 of the starting points, so the two must be changed together.
    int NextPointId = 3;

    static std::vector<CSorlItem> StartingPoints()
    {
        CSorlItem aapl;
        aapl.Id = 1;
        aapl.Sym = "AAPL";
        aapl.Price = 185.25;
        aapl.Type = "S";
        aapl.Sector = "Technology";
        aapl.Subsector = "Hardware";
        aapl.Comment = "Support";
        CSorlItem ibm;
        ibm.Id = 2;
        ibm.Sym = "IBM";
        ibm.Price = 140.5;
        ibm.Type = "R";
        return {aapl, ibm};
    }
};

// The lists the peers' firm keeps.
const char* const EtbLists[] = {"ETB-MAIN", "ETB-OPTIONS"};

namespace {

// Addresses the reply to the window that asked and carries over the request's Compressed flag.
template <class R> void AnswerTo(R& reply, const CBaseMsg& request)
{
    reply.GetDestFromSource(&request);
    reply.Compressed = request.Compressed;
}

// Copies every field of the schedule, so a change replaces the whole entry: a field the request
// leaves at its default overwrites the value held before.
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

// The tables are made on the first call and kept in m_firm, so what one request changes is seen by
// later requests, on whichever link they arrive.
CFirmTables& CConnectPeer::Firm()
{
    if (!m_firm)
        m_firm = std::make_shared<CFirmTables>();
    return *m_firm;
}

// False means that no list has been kept yet and nothing was sent, so the caller can still give
// its own answer. The request is cast unchecked and must really be a CPropDestListRqstMsg.
bool CConnectPeer::AnswerFirmDests(CPeerLink& link, const CBaseMsg& request)
{
    if (!Firm().Dests)
        return false;
    CPropDestListRplyMsg reply;
    AnswerTo(reply, request);
    reply.Station = static_cast<const CPropDestListRqstMsg&>(request).Station;
    // The reply gets copies, so the kept list does not depend on what becomes of the reply's
    // items.
    for (const CPropDestItem& item : *Firm().Dests)
        reply.PropDestItems.Add(new CPropDestItem(item));
    Reply(link, reply);
    return true;
}

// Works like AnswerFirmDests; here the request must be a CCommListRqstMsg.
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

// Reads nothing from the request beyond its base part, which lets HandleFirmTable pass the
// maintenance message itself to push the new rates.
bool CConnectPeer::AnswerFirmRates(CPeerLink& link, const CBaseMsg& request)
{
    if (!Firm().Rates)
        return false;
    CInterestRateRplyMsg reply;
    AnswerTo(reply, request);
    for (const CInterestRateItem& item : *Firm().Rates)
        reply.InterestRateItems.Add(new CInterestRateItem(item));
    Reply(link, reply);
    return true;
}

// MsgType decides which cast is valid, so each case may only cast to the class of its own message.
// True means that the message was dealt with, even where no reply goes out; false leaves it to the
// caller.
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
        // An empty request still gives Dests a value, so the next list request is answered with no
        // destinations.
        firm.Dests = std::move(dests);
        return true;
    }
    case MsgTypes::CommMaintRqstMsg: {
        const auto& request = static_cast<const CCommMaintRqstMsg&>(msg);
        // The first maintenance request copies the market's schedules, so that changing one does
        // not lose the others. This happens before the action is looked at, so even a refused
        // request leaves the copy in place.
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
        // The name is the key. 'A' refuses a name already held, while 'C' overwrites it or, if it
        // is not held, adds it.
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
            // Deleting a name that is not held changes nothing and is not reported as an error.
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
        // Listing never fills firm.Allocs; the market's alloc lines are the answer until the first
        // maintenance request gives it a value.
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
        // Unlike the commission schedules, this list starts empty and not from the market's lines,
        // so after the first request of this type those lines are no longer listed.
        if (!firm.Allocs)
            firm.Allocs.emplace();
        if (request.Action == 'D') {
            firm.Allocs->clear();
        } else if (request.Action == 'A') {
            // Children are appended without a check for duplicates: sending the same parent twice
            // lists its children twice unless a 'D' comes between.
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
    case MsgTypes::EpListRqstMsg: {
        CSorlListRplyMsg reply;
        reply.GetDestFromSource(&msg);
        for (const CSorlItem& point : firm.Points)
            reply.AddItem(new CSorlItem(point));
        CStringA bytes;
        // Trade point messages are encoded here and sent as bytes. If encoding fails nothing is
        // sent, yet the message still counts as handled.
        if (reply.QelEncode(bytes))
            ReplyBytes(link, bytes);
        return true;
    }
    case MsgTypes::EpMaintRqstMsg: {
        const auto& request = static_cast<const CSorlMaintRqstMsg&>(msg);
        auto& points = firm.Points;
        const auto found = std::find_if(points.begin(), points.end(),
                                        [&](const CSorlItem& p) { return p.Id == request.Id; });
        CSorlUpdateMsg update;
        // Copies only the CSorlPoint part of the request into the update; the branches below then
        // correct what the request cannot know, such as a new point's id.
        static_cast<CSorlPoint&>(update) = request;
        bool changed = true;
        if (request.Action == 'A') {
            // The counter only goes up, so an id is not given out twice: the first added point
            // gets 3, and if it is deleted the next one gets 4.
            update.Id = firm.NextPointId++;
        } else if ((request.Action == 'C' || request.Action == 'D') && found != points.end()) {
            // The pushed update names the symbol held under this id, whatever the request says. It
            // has to be read before the erase below, which invalidates `found`.
            if (request.Action == 'D')
                update.Sym = found->Sym;
        } else {
            changed = false;
        }
        if (changed && request.Action == 'D') {
            points.erase(found);
        } else if (changed) {
            // Built from `update` and not from the request, because only `update` holds the id
            // assigned to a new point.
            CSorlItem point;
            point.Id = update.Id;
            point.Sym = update.Sym;
            point.Price = update.Price;
            point.Type = update.Type;
            point.Sector = update.Sector;
            point.Subsector = update.Subsector;
            point.Comment = update.Comment;
            // A change is written in place, so the point keeps its position in the list; a new one
            // goes to the end.
            if (request.Action == 'C')
                *found = point;
            else
                points.push_back(point);
        }
        CSorlMaintRplyMsg reply;
        reply.GetDestFromSource(&request);
        reply.Action = request.Action;
        reply.PriceDisplay = changed ? 0 : 1; // the result: 0 for success
        CStringA bytes;
        if (reply.QelEncode(bytes))
            ReplyBytes(link, bytes);
        // The buffer is used for both messages and emptied in between, so that no bytes of the
        // reply remain when the update is encoded. The acknowledgement goes out before the update.
        bytes.Empty();
        if (changed && update.QelEncode(bytes))
            ReplyBytes(link, bytes);
        return true;
    }
    case MsgTypes::InterestRateMaintRqstMsg: {
        const auto& request = static_cast<const CInterestRateMaintRqstMsg&>(msg);
        std::vector<CInterestRateItem> rates;
        for (const auto& item : request.InterestRateItems)
            rates.push_back(*item);
        firm.Rates = std::move(rates);
        // Rates was given a value just above, so this always takes the sending path and the result
        // can be ignored.
        AnswerFirmRates(link, request);
        return true;
    }
    case MsgTypes::HtbMaintRqstMsg: {
        const auto& request = static_cast<const CHtbMaintRqstMsg&>(msg);
        CHtbMaintRplyMsg reply;
        AnswerTo(reply, request);
        reply.Action = request.Action;
        reply.Sym = request.Sym;
        const std::string list = request.ListName.GetString(), sym = request.Sym.GetString();
        // Checked once for all actions; 'L' is the only known action that does not use it.
        const bool known = std::find(std::begin(EtbLists), std::end(EtbLists), list) != std::end(EtbLists);
        switch (request.Action) {
        case 'L':
            for (const char* name : EtbLists)
                reply.ListNames.push_back(name);
            break;
        case 'I': {
            std::optional<CMarketEtb> entry;
            // An entry set or removed here takes precedence over the market's etb line, and the
            // market's lines count for the first list only. A removal is found as a key holding no
            // value: after a 'D' of IBM on ETB-MAIN, `entry` stays empty and the answer is "IBM is
            // not on ETB-MAIN.", even if the market has a line for IBM.
            const auto set = firm.Etb.find({list, sym});
            if (set != firm.Etb.end())
                entry = set->second;
            else if (const auto listed = data.Etb.find(sym); listed != data.Etb.end() && list == EtbLists[0])
                entry = listed->second;
            // Only an unknown list is an error; a symbol that is not on a known list gets a plain
            // text answer.
            if (!known) {
                reply.Result = -1;
                reply.Text.Format("No list %s.", list.c_str());
            } else if (entry) {
                reply.PosLmt = entry->PosLmt;
                reply.LocateBroker = entry->LocateBroker.c_str();
                reply.Text.Format("%s is on %s.", sym.c_str(), list.c_str());
            } else {
                reply.Text.Format("%s is not on %s.", sym.c_str(), list.c_str());
            }
            break;
        }
        case 'C':
        case 'D':
            if (!known) {
                reply.Result = -1;
                reply.Text.Format("No list %s.", list.c_str());
                break;
            }
            if (request.Action == 'C') {
                CMarketEtb entry;
                entry.Etb = "Y";
                entry.PosLmt = request.PosLmt;
                entry.LocateBroker = request.LocateBroker.GetString();
                // Replaces any earlier entry for the pair, including a removal. The market's own
                // table, which HandleEtbInfo reads, is left as it is.
                firm.Etb[{list, sym}] = entry;
                reply.PosLmt = request.PosLmt;
                reply.LocateBroker = request.LocateBroker;
                reply.Text.Format("%s set on %s.", sym.c_str(), list.c_str());
            } else {
                // Stores an empty value instead of erasing the key; with the key gone, 'I' would
                // fall back to the market's line and the symbol would appear again.
                firm.Etb[{list, sym}] = std::nullopt;
                reply.Text.Format("%s removed from %s.", sym.c_str(), list.c_str());
            }
            break;
        case 'R':
            // Only the list name is checked and reported on; the entries set or removed so far
            // stay in force.
            reply.Result = known ? 0 : -1;
            reply.Text.Format(known ? "List %s reloaded." : "No list %s.", list.c_str());
            break;
        default:
            reply.Result = -1;
            reply.Text = "Unknown action.";
            break;
        }
        Reply(link, reply);
        return true;
    }
    default:
        return false;
    }
}
