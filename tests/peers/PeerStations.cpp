// The connect server's station administration: the list of trader logins
// in pages after the last id asked (a Manager gets only the traders it
// manages; a Super Manager asking for a Manager's id gets that Manager's
// traders), one station's full record, and the maintenance requests 'A',
// 'C' and 'D', checked against the sender's rights (only a Super Manager
// changes quote entitlements or a Manager's traders). A change is pushed as
// a station update (42) to every administrator's link, a Manager's with its
// traders. Records, replies and pushes carry both passwords, as the server
// holds them; a change without a login password keeps the stored one, the
// vendor login's password is stored as sent.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// Copies by length, so that the table's keys and the id comparisons below work on std::string.
std::string Str(const CStringA& s) { return std::string(s.GetString(), static_cast<std::size_t>(s.GetLength())); }

// A list request needs only bit 1 of its Flags, while a full record request must equal 14 (8 + 4 +
// 2) exactly. Bit 1 is clear in 14, so no request is both: 3 asks for a list, 14 for a record, 2
// for neither.
constexpr int ListFlag = 1;
constexpr int FullRecordFlags = 14;
constexpr int FullRecordReply = 2;

// A record as it goes out: every field, the passwords too.
CStationItem* Copy(const CStationItem& from, int version)
{
    // The reply gets an item of its own. The assignment brings over the record fields; the routes
    // and login servers are cloned one by one, so that the stored record shares no items with a
    // reply.
    auto* item = new CStationItem;
    static_cast<CStationRecordFields&>(*item) = from;
    item->MsgVersion = version;
    for (const auto& route : from.RoutingItems)
        item->RoutingItems.Add(new CRoutingItem(*route));
    for (const auto& server : from.LoginServerItems)
        item->LoginServerItems.Add(new CLoginServerItem(*server));
    return item;
}

} // namespace

// Fills the station table on the first list or maintenance request; later calls return at once, so
// that changes made by maintenance stay. The order of the steps matters: Managers' trader lists
// are read before unassigned traders fall to the logged-in station, and entries without a record
// go last, since a trader's own row may come after the list that names it.
void CConnectPeer::LoadStations()
{
    if (m_stationsLoaded)
        return;
    m_stationsLoaded = true;
    const CPeerStation own = Station();
    // Puts a fresh record under the id but leaves the entry's Manager alone, so an assignment read
    // before the trader's own row survives. An id added twice keeps the later record.
    const auto add = [this](const std::string& id, char type) -> CStationItem& {
        StationEntry& entry = m_stations[id];
        entry.Record = std::make_shared<CStationItem>();
        entry.Record->Station = id.c_str();
        entry.Record->StationType = type;
        entry.Record->TraderType = 'B';
        return *entry.Record;
    };
    // The own station comes first, so a market row with the same id replaces this record.
    CStationItem& self = add(own.Pid, own.StationType);
    self.Description = "Demo administrator";
    self.Features = own.Features[0];
    self.Features2 = own.Features[1];
    self.Features3 = own.Features[2];
    self.Firm = self.Firm2 = "DEMO";
    for (const CMarketStation& s : m_hub.Market().Data().Stations) {
        CStationItem& r = add(s.Id, s.Type);
        r.Description = s.Description.c_str();
        r.Status = s.Status;
        r.Firm = s.Firm.c_str();
        r.Firm2 = s.Firm2.c_str();
        r.Features = s.Features[0];
        r.Features2 = s.Features[1];
        r.Features3 = s.Features[2];
        r.Features4 = s.Features[3];
        r.Features5 = s.Features[4];
        r.Firm3 = s.Firm3.c_str();
        r.Firm4 = s.Firm4.c_str();
        r.Firm5 = s.Firm5.c_str();
        r.TaxCode = s.TaxCode;
        r.Name = s.Name.c_str();
        r.Email = s.Email.c_str();
        r.City = s.City.c_str();
        r.State = s.State.c_str();
        r.Country = s.Country.c_str();
        r.MailState = s.MailState.c_str();
        r.MailCountry = s.MailCountry.c_str();
        r.EqpUserName = s.EqpUserName.c_str();
        r.EqpPassword = s.EqpPassword.c_str();
        r.Password = s.Password.c_str();
        for (const CMarketStation::Server& server : s.Servers) {
            auto* item = new CLoginServerItem;
            item->Station = s.Id.c_str();
            item->ServerType = server.Type.c_str();
            item->Region = server.Region.c_str();
            item->Ip = server.Ip.c_str();
            item->Port = server.Port;
            r.LoginServerItems.Add(item);
        }
        for (std::size_t i = 0; i < s.Routes.size(); ++i) {
            auto* route = new CRoutingItem(s.Routes[i].first.c_str(), nullptr, s.Routes[i].second);
            // Extras belong to routes by index and may be fewer: with three routes and one extra,
            // only the first route gets a BulletDest and RoutingFlags.
            if (i < s.RouteExtras.size()) {
                route->BulletDest = s.RouteExtras[i].first.c_str();
                route->RoutingFlags = s.RouteExtras[i].second;
            }
            r.RoutingItems.Add(route);
        }
        // The lookup makes an entry without a record when the trader is not loaded yet. If two
        // Managers list one trader, the later row wins.
        for (const std::string& trader : s.Traders)
            m_stations[trader].Manager = s.Id;
    }
    // The logged-in Manager manages the market's traders that no other
    // Manager has.
    for (auto& [id, entry] : m_stations)
        if (entry.Record != nullptr && entry.Record->StationType == 'T' && entry.Manager.empty())
            entry.Manager = own.Pid;
    // The ids run GT0001, GT0002 and so on; the zeros keep them in number order up to 9999. The
    // pass over unassigned traders is over by now, so the Manager is set here.
    for (int i = 1; i <= Options().GeneratedTraders; ++i) {
        char id[16];
        std::snprintf(id, sizeof id, "GT%04d", i);
        CStationItem& r = add(id, 'T');
        r.Description = "Generated trader";
        r.Firm = r.Firm2 = "DEMO";
        m_stations[id].Manager = own.Pid;
    }
    // An id the market already has gets a fresh record here and moves to the logged-in station.
    for (const std::string& id : Options().MoreTraders) {
        CStationItem& r = add(id, 'T');
        r.Description = "More trader";
        r.Firm = r.Firm2 = "DEMO";
        m_stations[id].Manager = own.Pid;
    }
    // Entries made only by a Manager's traders= list have no record.
    for (auto it = m_stations.begin(); it != m_stations.end();)
        it = it->second.Record == nullptr ? m_stations.erase(it) : std::next(it);
}

std::vector<CStringA> CConnectPeer::AssignedTo(const std::string& manager) const
{
    std::vector<CStringA> traders;
    for (const auto& [id, entry] : m_stations)
        if (entry.Manager == manager && entry.Record != nullptr && entry.Record->StationType == 'T')
            traders.emplace_back(id.c_str());
    return traders;
}

// Answers with one full record, with another Manager's traders, or with a page of the stations the
// sender may see. True means a reply went out, even an empty one: a request beyond the sender's
// rights gets no items and no reject reason.
bool CConnectPeer::HandleStationList(CPeerLink& link, const CStationListRqstMsg& request)
{
    const bool full = request.Flags == FullRecordFlags;
    if ((request.Flags & ListFlag) == 0 && !full)
        return false;
    // The login status dialog asks without a window's token: it keeps the
    // session rows it has always had.
    if (!full && request.SourceThreadId == 0)
        return false;
    LoadStations();
    const std::string sender = Str(link.Pid);
    const auto self = m_stations.find(sender);
    // A sender without a record has a trader's rights.
    const char type = self != m_stations.end() ? self->second.Record->StationType : 'T';
    CStationListRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Compressed = request.Compressed;
    reply.MsgVersion = request.MsgVersion;
    reply.Station = request.Station;
    // RecordCnt carries the page size, not the number of items, and bounds both paging loops
    // below.
    reply.RecordCnt = Options().StationPageSize;
    // Reads the record without a null check: LoadStations erases entries that have none, and
    // maintenance gives a new entry its record at once.
    const auto visible = [&](const std::string& id, const StationEntry& entry) {
        if (type == 'S' || id == sender)
            return true;
        return type == 'M' && entry.Record->StationType == 'T' && entry.Manager == sender;
    };
    if (full) {
        reply.Flags = FullRecordReply;
        // An unknown id and one the sender may not see get the same empty reply.
        const auto found = m_stations.find(Str(request.Station));
        if (found != m_stations.end() && visible(found->first, found->second))
            reply.AddStationItem(Copy(*found->second.Record, request.MsgVersion));
        Reply(link, reply);
        return true;
    }
    // A trader gets no page at all, not even its own row; its record is there only through the
    // full request.
    if (type != 'S' && type != 'M') {
        Reply(link, reply);
        return true;
    }
    const std::string after = Str(request.LastStation);
    // Another station's list: for a Super Manager the traders a Manager
    // manages, page by page after the last id (none for any other
    // station); nothing for anyone else.
    const std::string whose = Str(request.Station);
    // An empty id or the sender's own falls through to the general list below.
    if (!whose.empty() && whose != sender) {
        if (type != 'S') {
            Reply(link, reply);
            return true;
        }
        // The search starts past the last id, which need not exist any more: after T2, with only
        // T1 and T3 left, the page starts at T3.
        for (auto it = after.empty() ? m_stations.begin() : m_stations.upper_bound(after);
             it != m_stations.end() && reply.GetStationItemCount() < reply.RecordCnt; ++it) {
            if (it->second.Manager != whose || it->second.Record->StationType != 'T')
                continue;
            reply.AddStationItem(Copy(*it->second.Record, request.MsgVersion));
            // The last id sent is where the next request goes on. With pages of two, T1 to T3 come
            // as T1, T2 (last T2), then T3.
            reply.LastStation = it->first.c_str();
        }
        Reply(link, reply);
        return true;
    }
    // The ids in the server's order, from the first one after `after`.
    using Entry = std::map<std::string, StationEntry>::const_iterator;
    std::vector<Entry> ordered;
    for (auto it = m_stations.cbegin(); it != m_stations.cend(); ++it)
        ordered.push_back(it);
    const auto lower = [](std::string text) {
        // The cast matters: tolower is undefined for a negative char other than EOF.
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    // Plain order puts "B" before "a", caseless order "a" before "B". Ids that differ only in case
    // fall back to the plain comparison, so "ABC" and "abc" still have distinct places and paging
    // after one does not skip the other.
    const auto before = [&](const std::string& a, const std::string& b) {
        if (!Options().CaselessStationPages)
            return a < b;
        const std::string la = lower(a), lb = lower(b);
        return la != lb ? la < lb : a < b;
    };
    std::stable_sort(ordered.begin(), ordered.end(), [&](Entry a, Entry b) { return before(a->first, b->first); });
    // Skips with the comparison that sorted the list; another order here would repeat or lose
    // stations between pages.
    auto from = ordered.begin();
    if (!after.empty())
        while (from != ordered.end() && !before(after, (*from)->first))
            ++from;
    // Hidden stations do not count, so a page falls short only when the list ends.
    for (auto at = from; at != ordered.end() && reply.GetStationItemCount() < reply.RecordCnt; ++at) {
        const Entry it = *at;
        if (!visible(it->first, it->second))
            continue;
        reply.AddStationItem(Copy(*it->second.Record, request.MsgVersion));
        reply.LastStation = it->first.c_str();
    }
    Reply(link, reply);
    return true;
}

// Checks the request first and touches the table only after every check has passed, so a refusal
// leaves it as it was. Then it stores the change, replies to the sender and pushes the result to
// the administrators.
void CConnectPeer::HandleStationMaint(CPeerLink& link, const CStationMaintRqstMsg& request)
{
    LoadStations();
    const std::string sender = Str(link.Pid);
    const std::string id = Str(request.Station);
    // The option, when set, picks requests to send back to the sender instead of carrying them
    // out: the table stays unchanged, nothing is pushed, and both passwords are blanked.
    if (Options().ReturnStationMaint && Options().ReturnStationMaint(request.Action, id)) {
        CStationMaintRqstMsg returned;
        static_cast<CStationRecordFields&>(returned) = request;
        returned.Password.Empty();
        returned.EqpPassword.Empty();
        returned.Action = request.Action;
        returned.GetDestFromSource(&request);
        Reply(link, returned);
        return;
    }
    CStationMaintRplyMsg reply;
    reply.GetDestFromSource(&request);
    reply.Action = request.Action;
    reply.Station = request.Station;
    const auto self = m_stations.find(sender);
    const char type = self != m_stations.end() ? self->second.Record->StationType : 'T';
    const auto found = m_stations.find(id);
    // Returns void, so each check below can reject and leave the method in one statement.
    const auto refuse = [&](MsgRejectReasons reason, const char* text) {
        reply.SetRejectReason(reason);
        reply.Text = text;
        Reply(link, reply);
    };
    // The id must exist before its Manager is read, so a change cannot create a station, even for
    // a Super Manager. A trader passes for its own record.
    const bool manages = found != m_stations.end()
                         && (type == 'S' || (type == 'M' && found->second.Manager == sender) || id == sender);
    switch (request.Action) {
    case 'A':
        if (type != 'S')
            return refuse(MsgRejectReasons::AccessDenied, "Only a Super Manager adds traders");
        if (id.empty())
            return refuse(MsgRejectReasons::AccessDenied, "No trader id");
        if (found != m_stations.end())
            return refuse(MsgRejectReasons::DupeStation, "");
        // A change may come without a password because the stored one is kept; a new record has
        // none to fall back on.
        if (request.Password.IsEmpty())
            return refuse(MsgRejectReasons::AccessDenied, "A new trader needs a password");
        break;
    case 'C':
        if (!manages)
            return refuse(MsgRejectReasons::AccessDenied, "Not a trader of this administrator");
        // Entitlements and assignments are the Super Manager's to change.
        if (type != 'S') {
            // The request carries the whole record, so unchanged entitlements pass and only a
            // difference is refused. The check on `manages` has already made sure that the record
            // exists.
            const CStationItem& held = *found->second.Record;
            if (request.QuoteEntitlement0 != held.QuoteEntitlement0 || request.QuoteEntitlement1 != held.QuoteEntitlement1
                || request.QuoteEntitlement2 != held.QuoteEntitlement2
                || request.QuoteEntitlement3 != held.QuoteEntitlement3)
                return refuse(MsgRejectReasons::AccessDenied, "Only a Super Manager changes quote entitlements");
            // An empty list without NoStation says nothing about traders and is let through.
            // Otherwise the list must equal the present one, in AssignedTo's id order.
            if ((request.NoStation || !request.EntitledStations.empty()) && AssignedTo(id) != request.EntitledStations)
                return refuse(MsgRejectReasons::AccessDenied, "Only a Super Manager assigns traders");
        }
        break;
    case 'D':
        // The entry is erased by its iterator below, so an unknown id has to stop here. DEFAULT
        // stays even for a Super Manager.
        if (type != 'S' || found == m_stations.end() || id == "DEFAULT")
            return refuse(MsgRejectReasons::AccessDenied, "The trader cannot be deleted");
        break;
    default: return refuse(MsgRejectReasons::AccessDenied, "Unknown action");
    }
    CStationMaintRqstMsg update;
    update.MsgType = MsgTypes::StationUpdateMsg;
    update.Action = request.Action;
    update.Station = request.Station;
    update.OriginPid = request.OriginPid;
    update.MsgVersion = request.MsgVersion;
    // A deletion is pushed with the id and action but no record fields.
    if (request.Action == 'D') {
        m_stations.erase(found);
    } else {
        StationEntry& entry = m_stations[id];
        // Taken before the assignment below overwrites the stored password.
        const CStringA kept = entry.Record != nullptr ? entry.Record->Password : CStringA();
        if (entry.Record == nullptr) {
            entry.Record = std::make_shared<CStationItem>();
            entry.Manager = type == 'M' ? sender : Station().Pid;
        }
        // Replaces the fields as a block: one left blank in the request becomes blank in the
        // record, apart from the password restored below. The entry's Manager is not among them.
        static_cast<CStationRecordFields&>(*entry.Record) = request;
        if (request.Password.IsEmpty())
            entry.Record->Password = kept;
        // Routes sent replace the stored ones; none with NoDest clear
        // (a destinations page left before its list came) keeps them.
        if (request.RoutingItems.GetCount() > 0 || request.NoDest || request.Action == 'A') {
            std::vector<CRoutingItem> routes;
            for (const auto& route : request.RoutingItems)
                routes.push_back(*route);
            entry.Record->RoutingItems.RemoveAll();
            for (const CRoutingItem& route : routes)
                entry.Record->RoutingItems.Add(new CRoutingItem(route));
        }
        // A Manager's traders: the list sent, none with NoStation.
        if (request.StationType == 'M' && (request.NoStation || !request.EntitledStations.empty())) {
            for (auto& [trader, other] : m_stations)
                if (other.Manager == id)
                    other.Manager = Station().Pid;
            for (const CStringA& trader : request.EntitledStations)
                if (auto t = m_stations.find(Str(trader)); t != m_stations.end() && t->second.Record != nullptr
                                                             && t->second.Record->StationType == 'T')
                    t->second.Manager = id;
        }
        static_cast<CStationRecordFields&>(update) = *entry.Record;
        if (entry.Record->StationType == 'M') {
            update.EntitledStations = AssignedTo(id);
            // NoStation tells an empty list from one that was not sent, as in a request.
            update.NoStation = update.EntitledStations.empty();
        }
        // Set again after the record was copied in, so that the request's values stand.
        update.OriginPid = request.OriginPid;
        update.Action = request.Action;
        for (const auto& route : entry.Record->RoutingItems)
            update.RoutingItems.Add(new CRoutingItem(*route));
    }
    Reply(link, reply);
    for (CPeerLink* admin : OpenLinks()) {
        // Rights come from the table after the change, so a link whose station was just deleted
        // gets no push.
        const auto who = m_stations.find(Str(admin->Pid));
        if (!admin->LoggedIn || who == m_stations.end() || who->second.Record->StationType == 'T')
            continue;
        Reply(*admin, update);
    }
}
