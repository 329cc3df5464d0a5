// The registration table of a serving process (a server or a hub): which
// client sockets want which messages, as object key, then message type, then
// the subscriber sockets. A message is forwarded to exactly the sockets
// subscribed to its object and type, to all of them or to one in turn.
//
// Each socket keeps the entries it is subscribed to (CDataSocket::
// Registrations), so that a closing socket leaves the whole table in one
// pass (RemoveSocket). The table owns its entries and never the sockets:
// every subscribed socket must be removed before it or the table goes.
//
// "Add" answers true when an (object, type) pair is new and "remove" when
// its last subscriber left: the caller then talks to its own server.
// Not thread-safe: the thread that owns the sockets uses the table.
#pragma once

#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/net/KeyKinds.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "Platform/Core/String.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CBaseMsg;
class CDataSocket;
class CRegistration;
class CRegistrationTable;

// One message type of one object, with its subscribers (not owned; a null
// one may stand in the list and is skipped when sending).
class CMsgType {
public:
    CMsgType() = default;
    explicit CMsgType(int type) : Type(type) {}
    CMsgType(const CMsgType&) = delete;
    CMsgType& operator=(const CMsgType&) = delete;
    virtual ~CMsgType() = default;

    int Type = MsgTypes::Unknown;
    CStringA Object;
    std::vector<CDataSocket*> Subscribers;
    const CRegistration* Table = nullptr; // the table that holds the entry
};

// Request and event types that a service for accounts or stations answers
// are registered under a group type (158, 159, 160); every other type is its
// own group.
MsgTypes ToServiceGroupType(MsgTypes type);

class CRegistration {
public:
    CRegistration();
    CRegistration(const CRegistration&) = delete;
    CRegistration& operator=(const CRegistration&) = delete;
    virtual ~CRegistration();

    // True when the (object, type) entry was created by this call.
    bool AddSubscriber(const char* object, MsgTypes type, CDataSocket* socket);
    // True when the entry went because its last subscriber left.
    bool RemoveSubscriber(const char* object, MsgTypes type, CDataSocket* socket);
    // Takes the socket out of every entry of this table. With `notify`,
    // every entry it leaves empty is unsubscribed upstream: a CRegisterMsg
    // for each object without "@", one CQuoteRqstMsg for all quote objects
    // ("%s@%c"), each posted to the main window as WM_APP+13 (wParam the
    // message, which the receiver owns). True when a message was produced.
    // `released`, when given, gets the object of every entry left empty, once
    // per entry.
    bool RemoveSocket(CDataSocket* socket, bool notify, std::vector<CStringA>* released = nullptr);

    // An entry that a detached socket left without subscribers.
    struct CEmptied {
        CStringA Object;
        int Type = MsgTypes::Unknown;
    };
    // Takes the socket out of every entry of this table at once, in time
    // linear in the socket's entries and without a lookup, and names no
    // socket afterwards. The entries it leaves empty stay in the table (their
    // objects are still held, and forwarding to them reaches nobody) and are
    // appended to `emptied`, for DeleteIfEmpty.
    void DetachSocket(CDataSocket* socket, std::vector<CEmptied>& emptied);
    // Deletes the entry of (object, type), found again by the object's text,
    // when it has no subscriber; true when it did. An entry gone meanwhile or
    // subscribed to again is left as it is. `objectGone`, when given, is set
    // to whether the object left the table with it (it held no other type).
    bool DeleteIfEmpty(const CStringA& object, int type, bool* objectGone = nullptr);

    // Encodes the message once and sends it to the subscribers of `object`
    // (null or empty: the message's Object) and its type; returns the number
    // of sockets it was sent to. With `oneOnly`, the first subscriber gets it
    // and moves to the end of the list.
    int ForwardMsg(CBaseMsg* msg, const char* object = nullptr, bool oneOnly = false);
    // The same for the subscribers of the type's group.
    int ForwardMsgToGroup(CBaseMsg* msg, const char* object = nullptr, bool oneOnly = false);
    // A frame already encoded; an absent or empty object gives 0.
    int ForwardData(const char* data, int length, const char* object, MsgTypes type, bool oneOnly = false);
    // The same for a key hashed already (an empty one gives 0).
    int ForwardData(const char* data, int length, const qel::net::CHashedKey& object, MsgTypes type,
                    bool oneOnly = false);
    int ForwardDataToGroup(const char* data, int length, const char* object, MsgTypes type, bool oneOnly = false);

    bool HasSubscription(const char* object, MsgTypes type) const;
    // Whether anyone is subscribed to the object, of any type.
    bool HasObject(const char* object) const { return object && m_map.count(std::string_view(object)) != 0; }
    // The keys that contain "@", one scan at a time in the table's order; an
    // empty text ends it. Keys added or removed during a scan may be missed
    // or ends it early; the scan itself stays safe.
    CStringA GetFirstQuoteKey();
    CStringA GetNextQuoteKey();

    // What a registration table message carries of this table: each object
    // with the types of its entries, in the table's order.
    void FillTable(CRegistrationTable& table) const;

    int GetObjectCount() const { return static_cast<int>(m_map.size()); }
    // The entry of (object, type), or null.
    const CMsgType* Lookup(const char* object, MsgTypes type) const;
    // Whether any object of the table ends in the character (its kind, see
    // CKeyKinds): false means no key ending in it has a subscriber.
    bool HoldsKind(char last) const { return m_kinds.Any(static_cast<unsigned char>(last)); }

protected:
    // The hub's path to a ready frame: the entry of (object, type), or null,
    // and the frame sent to that entry's subscribers (oneOnly: the first,
    // which moves to the end); returns the number of sockets it was sent to.
    CMsgType* FindEntry(std::string_view object, int type) const;
    CMsgType* FindEntry(const qel::net::CHashedKey& object, int type) const;
    int SendToEntry(CMsgType& entry, const char* data, int length, bool oneOnly);
    // The message encoded as text once and sent to that entry's subscribers.
    int EncodeToEntry(CBaseMsg* msg, CMsgType& entry, bool oneOnly);

private:
    using EntryList = std::vector<CMsgType*>; // owned
    // Looked up by the key's characters: a C string needs no string copy.
    using Map = std::unordered_map<std::string, EntryList, qel::net::KeyHash, qel::net::KeyEqual>;

    static CMsgType* OfType(const EntryList& entries, int type);

    int Forward(const char* data, int length, std::string_view object, int type, bool oneOnly);
    // Encodes once and forwards under `type`.
    int ForwardMsgAs(CBaseMsg* msg, const char* object, int type, bool oneOnly);
    // Takes `entry` out of its object's list and deletes it, and the object
    // with its last entry; true when the object went.
    bool DeleteEntry(Map::iterator key, CMsgType* entry);
    CStringA ScanFrom(Map::iterator it);

    Map m_map;
    Map::iterator m_scan;
    std::string m_scanKey;      // the key the scan returned last
    unsigned long m_version = 0; // changes with every key added or removed
    unsigned long m_scanVersion = 0;
    bool m_scanning = false;
    CKeyKinds m_kinds; // the objects of m_map by their last character
};
