/*
 * Records which sockets subscribe to which object key and message type, and sends messages on to
 * them. Each key in m_map has one entry per type; an entry lists its sockets and a socket lists
 * its entries in Registrations, so both sides have to change together. Forwarding looks up an
 * entry and ends in SendToEntry, with bytes that are given or with a message encoded on the way. A
 * socket is removed in two steps: DetachSocket takes it off its entries, then DeleteIfEmpty
 * deletes those left without subscribers. A scan over the quote keys keeps its place between
 * calls.
 */
#include "FrontEnd/Manager/net/Registration.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/BaseMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/WindowMessage.h"

#include <algorithm>
#include <cstring>

// Lets many message types share the subscribers of one group: OrderMsg and RoutingRqstMsg both
// become AcctServiceGroupMsg. A type that belongs to no group comes back unchanged, so callers
// need not test for it.
MsgTypes ToServiceGroupType(MsgTypes type)
{
    switch (type) {
    case MsgTypes::OrderMsg:
    case MsgTypes::RoutingRqstMsg:
    case MsgTypes::TradeRecordRqstMsg:
    case MsgTypes::OrderRecordRqstMsg:
    case MsgTypes::TradeMaintRqstMsg:
    case MsgTypes::OrderMaintRqstMsg:
    case MsgTypes::OpeningPositionMaintRqstMsg:
    case MsgTypes::ConversionMaintRqstMsg:
    case MsgTypes::BulletMaintRqstMsg:
    case MsgTypes::OrderQueryRqstMsg:
    case MsgTypes::TradeQueryRqstMsg:
    case MsgTypes::TradeAllocRqstMsg:
    case MsgTypes::OcoMaintRqstMsg:
    case MsgTypes::EtbInfoRqstMsg:
    case MsgTypes::AutoLiquidationMsg: return MsgTypes::AcctServiceGroupMsg;

    case MsgTypes::LoginMsg:
    case MsgTypes::AcctListRqstMsg:
    case MsgTypes::OrderListRqstMsg:
    case MsgTypes::TradeListRqstMsg:
    case MsgTypes::LogListRqstMsg:
    case MsgTypes::DestListRqstMsg:
    case MsgTypes::PositionRqstMsg:
    case MsgTypes::AcctRqstMsg:
    case MsgTypes::MailListRqstMsg:
    case MsgTypes::LoginStatusMsg:
    case MsgTypes::LoginStatusMaintMsg:
    case MsgTypes::HtbMaintRqstMsg:
    case MsgTypes::AcctAllocListRqstMsg:
    case MsgTypes::CommListRqstMsg:
    case MsgTypes::BasketOrderMsg:
    case MsgTypes::BasketListRqstMsg:
    case MsgTypes::BasketOrderListRqstMsg:
    case MsgTypes::MarginTierRqstMsg: return MsgTypes::StationServiceGroupMsg;

    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::LogMsg:
    case MsgTypes::PositionMsg:
    case MsgTypes::OrderIdMsg:
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::BulletTradeUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::GeneralEventMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg:
    case MsgTypes::RiskUpdateMsg:
    case MsgTypes::PdtCountMsg: return MsgTypes::AcctEventGroupMsg;

    default: return type;
    }
}

namespace {

bool IsQuoteKey(const std::string& key)
{
    // The "@" alone decides, whatever message types are registered under the key.
    return key.find('@') != std::string::npos;
}

void PostToMainWindow(CBaseMsg* msg)
{
    // The receiver owns what was posted; what was not posted is ours to free.
    if (!qel::PostWindowMessage(qel::MainWindow(), WM_SOCKET_UNREGISTER, reinterpret_cast<WPARAM>(msg), 0))
        delete msg;
}

template <class List, class T> void EraseAll(List& list, const T& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

CRegistration::CRegistration()
{
    m_map.rehash(6007);
    // Set after the rehash, because a rehash invalidates iterators.
    m_scan = m_map.end();
}

CRegistration::~CRegistration()
{
    // The table owns its entries but not the sockets they list.
    for (auto& [key, entries] : m_map)
        for (CMsgType* entry : entries)
            delete entry;
}

const CMsgType* CRegistration::Lookup(const char* object, MsgTypes type) const
{
    return object && *object ? FindEntry(std::string_view(object), type) : nullptr;
}

bool CRegistration::AddSubscriber(const char* object, MsgTypes type, CDataSocket* socket)
{
    // Null is taken as the empty key. The result is true when the key or its type is new, so a
    // second socket on the same pair gets false, and so does a repeated call, which adds nothing.
    const std::string name = object ? object : "";
    bool created = false;
    auto key = m_map.find(name);
    if (key == m_map.end()) {
        key = m_map.emplace(name, EntryList()).first;
        m_kinds.Added(CKeyKinds::KindOf(std::string_view(name)));
        key->second.reserve(10);
        // An insertion may rehash the map and so invalidate the scan's iterator; the new version
        // tells GetNextQuoteKey not to use it. A new type under an existing key leaves the map's
        // iterators valid and needs no new version.
        ++m_version;
        created = true;
    }
    EntryList& entries = key->second;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](CMsgType* e) { return e->Type == type; });
    CMsgType* entry = nullptr;
    if (found == entries.end()) {
        entry = new CMsgType(type);
        entry->Object = name.c_str();
        // Lets DetachSocket tell this table's entries from those of another table in the same
        // socket's list.
        entry->Table = this;
        entry->Subscribers.reserve(10);
        entries.push_back(entry);
        created = true;
    } else {
        entry = *found;
    }
    if (std::find(entry->Subscribers.begin(), entry->Subscribers.end(), socket) == entry->Subscribers.end()) {
        entry->Subscribers.push_back(socket);
        // The way back from socket to entry, which DetachSocket follows instead of searching the
        // whole map.
        if (socket)
            socket->Registrations.push_back(entry);
    }
    return created;
}

bool CRegistration::DeleteEntry(Map::iterator key, CMsgType* entry)
{
    // The entry must have no subscribers left: sockets that still list it would keep a pointer to
    // freed memory, since their lists are not changed here.
    EraseAll(key->second, entry);
    delete entry;
    if (!key->second.empty())
        return false;
    // Comes before the erase, which destroys the key being read.
    m_kinds.Removed(CKeyKinds::KindOf(std::string_view(key->first)));
    m_map.erase(key);
    ++m_version;
    return true;
}

bool CRegistration::RemoveSubscriber(const char* object, MsgTypes type, CDataSocket* socket)
{
    if (m_map.empty() || !object)
        return false;
    const auto key = m_map.find(std::string_view(object));
    if (key == m_map.end())
        return false;
    EntryList& entries = key->second;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](CMsgType* e) { return e->Type == type; });
    if (found == entries.end())
        return false;
    CMsgType* entry = *found;
    auto& subscribers = entry->Subscribers;
    if (std::find(subscribers.begin(), subscribers.end(), socket) == subscribers.end())
        return false;
    EraseAll(subscribers, socket);
    if (socket)
        EraseAll(socket->Registrations, entry);
    // False here does not mean that nothing was removed: the socket is off the entry, but others
    // remain. True is returned only when the last subscriber left and the entry was deleted.
    if (!subscribers.empty())
        return false;
    DeleteEntry(key, entry);
    return true;
}

void CRegistration::DetachSocket(CDataSocket* socket, std::vector<CEmptied>& emptied)
{
    if (!socket)
        return;
    // The socket's list may also hold entries of another table: only this
    // table's entries are taken off it.
    std::vector<CMsgType*> keep;
    const std::vector<CMsgType*> entries = std::move(socket->Registrations);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    socket->Registrations.clear();
    for (CMsgType* entry : entries) {
        if (entry->Table != this) {
            keep.push_back(entry);
            continue;
        }
        EraseAll(entry->Subscribers, socket);
        // Object and type are copied, not the entry's address, because the entry stays in the
        // table for now and DeleteIfEmpty looks it up again by these two.
        if (entry->Subscribers.empty())
            emptied.push_back({entry->Object, entry->Type});
    }
    socket->Registrations = std::move(keep);
}

bool CRegistration::DeleteIfEmpty(const CStringA& object, int type, bool* objectGone)
{
    if (objectGone != nullptr)
        *objectGone = false;
    const auto key = m_map.find(object.Std());
    if (key == m_map.end())
        return false;
    CMsgType* entry = OfType(key->second, type);
    // Checked anew, since the entry may have gained a subscriber between the detaching and this
    // call; it is then kept.
    if (entry == nullptr || !entry->Subscribers.empty())
        return false;
    const bool gone = DeleteEntry(key, entry);
    // True only if this was the key's last type; the return value speaks of the entry alone.
    if (objectGone != nullptr)
        *objectGone = gone;
    return true;
}

bool CRegistration::RemoveSocket(CDataSocket* socket, bool notify, std::vector<CStringA>* released)
{
    if (!socket)
        return false;
    // If the socket was the last subscriber of "A", "B@X" and "C@X", with one type each, `notify`
    // posts two messages: one unregister message for "A" and one quote request with both quote
    // symbols. Without `notify` the entries are deleted just the same, but nothing is posted and
    // the result is false.
    std::vector<CEmptied> emptied;
    emptied.reserve(socket->Registrations.size());
    DetachSocket(socket, emptied);
    bool produced = false;
    CQuoteRqstMsg* quotes = nullptr;
    for (CEmptied& gone : emptied) {
        if (!DeleteIfEmpty(gone.Object, gone.Type))
            continue;
        if (notify) {
            if (!IsQuoteKey(gone.Object.Std())) {
                auto* unregister = new CRegisterMsg;
                unregister->Registering = false;
                unregister->AddMsgType(static_cast<MsgTypes>(gone.Type));
                unregister->AddObject(gone.Object);
                PostToMainWindow(unregister);
                produced = true;
            } else {
                if (!quotes) {
                    quotes = new CQuoteRqstMsg;
                    quotes->Registering = false;
                }
                quotes->AddSym(gone.Object, nullptr);
            }
        }
        // Last in the round, because the move empties the name that the messages above still read.
        // A key emptied under two types is listed twice.
        if (released)
            released->push_back(std::move(gone.Object));
    }
    if (quotes) {
        PostToMainWindow(quotes);
        produced = true;
    }
    return produced;
}

CMsgType* CRegistration::OfType(const EntryList& entries, int type)
{
    for (CMsgType* entry : entries)
        if (entry->Type == type)
            return entry;
    return nullptr;
}

CMsgType* CRegistration::FindEntry(std::string_view object, int type) const
{
    // Spares the hash lookup for keys of a kind the table does not hold, which works only as long
    // as every key added or erased is reported to m_kinds.
    if (!m_kinds.Any(CKeyKinds::KindOf(object)))
        return nullptr;
    const auto key = m_map.find(object);
    return key == m_map.end() ? nullptr : OfType(key->second, type);
}

CMsgType* CRegistration::FindEntry(const qel::net::CHashedKey& object, int type) const
{
    if (!m_kinds.Any(CKeyKinds::KindOf(object.Text)))
        return nullptr;
    const auto key = m_map.find(object);
    return key == m_map.end() ? nullptr : OfType(key->second, type);
}

int CRegistration::Forward(const char* data, int length, std::string_view object, int type, bool oneOnly)
{
    CMsgType* entry = FindEntry(object, type);
    return entry != nullptr ? SendToEntry(*entry, data, length, oneOnly) : 0;
}

int CRegistration::SendToEntry(CMsgType& entry, const char* data, int length, bool oneOnly)
{
    std::vector<CDataSocket*>& subscribers = entry.Subscribers;
    if (subscribers.empty())
        return 0;
    if (oneOnly) {
        // Takes turns: with subscribers A, B, C this message goes to A and the list becomes B, C,
        // A, so the next one goes to B. A null subscriber at the front is taken off the list, and
        // this call sends nothing.
        CDataSocket* first = subscribers.front();
        subscribers.erase(subscribers.begin());
        if (!first)
            return 0;
        // The list is put in order before the send, and the entry is not used afterwards, because
        // the send may lead to changes in the table.
        subscribers.push_back(first);
        first->Send(data, length, true);
        return 1;
    }
    // A send may end in a socket's error callback, which may change the
    // table: work on a copy of the subscribers, on the stack for the few
    // that most entries have (one needs no copy).
    if (subscribers.size() == 1) {
        CDataSocket* only = subscribers.front();
        if (!only)
            return 0;
        only->Send(data, length, true);
        return 1;
    }
    constexpr std::size_t few = 8;
    CDataSocket* onStack[few];
    std::vector<CDataSocket*> many;
    CDataSocket** targets = onStack;
    const std::size_t count = subscribers.size();
    // Eight subscribers still fit on the stack; with nine the whole list is copied into the
    // vector.
    if (count <= few) {
        std::copy(subscribers.begin(), subscribers.end(), onStack);
    } else {
        many = subscribers;
        targets = many.data();
    }
    int sent = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (!targets[i])
            continue;
        targets[i]->Send(data, length, true);
        // Counts the sockets the data was handed to; what Send reports is not looked at.
        ++sent;
    }
    return sent;
}

int CRegistration::EncodeToEntry(CBaseMsg* msg, CMsgType& entry, bool oneOnly)
{
    CStringA text;
    text.Preallocate(1024);
    if (!msg->QelEncode(text))
        return 0;
    return SendToEntry(entry, text.GetString(), text.GetLength(), oneOnly);
}

int CRegistration::ForwardMsgAs(CBaseMsg* msg, const char* object, int type, bool oneOnly)
{
    if (object && *object) {
        // Looked up before encoding, so a message nobody subscribes to costs no encoding.
        CMsgType* entry = FindEntry(std::string_view(object), type);
        return entry != nullptr ? EncodeToEntry(msg, *entry, oneOnly) : 0;
    }
    // The encoder fills an empty Object with the service's default key, so
    // the key is known only once the message is encoded.
    CStringA text;
    text.Preallocate(1024);
    if (!msg->QelEncode(text))
        return 0;
    // Object is read only now, after QelEncode has run. This path therefore encodes even if there
    // turns out to be no subscriber.
    CMsgType* entry = FindEntry(std::string_view(msg->Object.Std()), type);
    return entry != nullptr ? SendToEntry(*entry, text.GetString(), text.GetLength(), oneOnly) : 0;
}

int CRegistration::ForwardMsg(CBaseMsg* msg, const char* object, bool oneOnly)
{
    return msg ? ForwardMsgAs(msg, object, msg->MsgType, oneOnly) : 0;
}

int CRegistration::ForwardMsgToGroup(CBaseMsg* msg, const char* object, bool oneOnly)
{
    // Only the type used for the lookup is changed; the message keeps its own, so an OrderMsg
    // reaches the subscribers of AcctServiceGroupMsg still as an OrderMsg.
    return msg ? ForwardMsgAs(msg, object, ToServiceGroupType(static_cast<MsgTypes>(msg->MsgType)), oneOnly) : 0;
}

int CRegistration::ForwardData(const char* data, int length, const char* object, MsgTypes type, bool oneOnly)
{
    // Finished bytes have no encoder to supply a default key, so without an object there is
    // nowhere to send them.
    if (!object || !*object)
        return 0;
    return Forward(data, length, object, type, oneOnly);
}

int CRegistration::ForwardData(const char* data, int length, const qel::net::CHashedKey& object, MsgTypes type,
                               bool oneOnly)
{
    if (object.Text.empty())
        return 0;
    CMsgType* entry = FindEntry(object, type);
    return entry != nullptr ? SendToEntry(*entry, data, length, oneOnly) : 0;
}

int CRegistration::ForwardDataToGroup(const char* data, int length, const char* object, MsgTypes type,
                                      bool oneOnly)
{
    if (!object || !*object)
        return 0;
    return Forward(data, length, object, ToServiceGroupType(type), oneOnly);
}

bool CRegistration::HasSubscription(const char* object, MsgTypes type) const
{
    // Asks whether the entry exists, not whether it has subscribers: one emptied by DetachSocket
    // still counts until DeleteIfEmpty removes it.
    return Lookup(object, type) != nullptr;
}

CStringA CRegistration::ScanFrom(Map::iterator it)
{
    for (; it != m_map.end(); ++it) {
        if (IsQuoteKey(it->first)) {
            m_scan = it;
            // Kept as a copy beside the iterator, so the place can be found again after the map
            // has changed.
            m_scanKey = it->first;
            m_scanVersion = m_version;
            m_scanning = true;
            return CStringA(it->first.c_str());
        }
    }
    m_scan = m_map.end();
    m_scanning = false;
    // An empty string marks the end of the scan; it cannot be mistaken for a key, since a quote
    // key contains at least the "@".
    return CStringA();
}

CStringA CRegistration::GetFirstQuoteKey()
{
    return ScanFrom(m_map.begin());
}

CStringA CRegistration::GetNextQuoteKey()
{
    if (!m_scanning)
        return CStringA();
    Map::iterator it = m_scan;
    // With an unchanged version no key was added or erased since the last step, so the stored
    // iterator is still valid.
    if (m_scanVersion != m_version) {
        // Keys came or went: the iterator may be stale; go on from the key.
        it = m_map.find(m_scanKey);
        // The key returned last has itself been removed, so there is no place to go on from and
        // the scan ends.
        if (it == m_map.end()) {
            m_scanning = false;
            m_scan = m_map.end();
            return CStringA();
        }
    }
    // Starts one past the key returned last; starting at it would return the same key again.
    return ScanFrom(std::next(it));
}

void CRegistration::FillTable(CRegistrationTable& table) const
{
    // Copies keys and types only, so the filled table holds no pointers to entries or sockets.
    for (const auto& [key, entries] : m_map) {
        std::vector<MsgTypes> types;
        types.reserve(entries.size());
        for (const CMsgType* entry : entries)
            types.push_back(static_cast<MsgTypes>(entry->Type));
        table.SetAt(CStringA(key.c_str()), std::move(types));
    }
}
