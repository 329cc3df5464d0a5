// Which trading windows want pushed messages of which object key and type:
// the reference count of upstream subscriptions across windows (the first
// window of a pair causes the request, the last one leaving the release)
// and the fan-out of a pushed message to its windows.
//
// Windows are named by their 32-bit window token, never by address: a
// window that is gone can leave no dangling pointer here, and the fan-out
// reaches windows through the update callback, which resolves the token in
// the global object's window list. Each window's own registrations are kept
// here under its token, so that a closing window leaves in one pass.
//
// What a closing window releases goes upstream through CRegTableUpstream,
// which the application core implements; the satellite-program table is
// asked first, since what a satellite still holds is not released.
// UI thread only.
#pragma once

#include "FrontEnd/Manager/net/KeyHash.h"
#include "FrontEnd/Manager/net/KeyKinds.h"
#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CBaseMsg;
class CBookRqstMsg;
class CQuoteRqstMsg;
class CRegisterMsg;
class COldRegistration;

using RegWindowId = std::int32_t;

// Orders (6) and basket orders (152) are only routed, never subscribed
// upstream: registering them never answers true.
bool NeverSubscribedUpstream(int type);
// The exchange alert types (90, 167, 181, 190, 193), registered under "-ALERT-".
bool IsAlertType(int type);

class CRegEntry;

// One window registered for one (key, type).
class CRegDest {
public:
    CRegDest(RegWindowId window, CRegEntry* entry) : Window(window), Entry(entry) {}
    CRegDest(const CRegDest&) = delete;
    CRegDest& operator=(const CRegDest&) = delete;
    virtual ~CRegDest() = default;

    RegWindowId Window;
    CRegDest* Prev = nullptr;
    CRegDest* Next = nullptr;
    CRegEntry* Entry;
};

// One (key, type) pair with its windows in registration order.
class CRegEntry {
public:
    CRegEntry(int type, const wchar_t* key) : Type(type), Key(key) {}
    CRegEntry(const CRegEntry&) = delete;
    CRegEntry& operator=(const CRegEntry&) = delete;
    virtual ~CRegEntry() = default;

    int Type;
    CRegDest* FirstDest = nullptr;
    CRegEntry* Prev = nullptr;
    CRegEntry* Next = nullptr;
    CString Key;
};

// Where the releases of a closing window go. Every message is borrowed:
// the table deletes it after the call.
class CRegTableUpstream {
public:
    virtual ~CRegTableUpstream() = default;
    // The quote request of one window, without cache use.
    virtual void RequestQuotes(CQuoteRqstMsg* request, RegWindowId window) = 0;
    virtual void RegisterBook(CBookRqstMsg* request) = 0;
    virtual void RegisterBookSnapshot(CBookRqstMsg* request) = 0;
    // The service object of a book source (the data cache's lookup).
    virtual CStringA BookObject(const CStringA& origin) = 0;
    virtual void SendToQuoteServer(CBaseMsg* msg, const char* service) = 0;
    virtual void SendRegistrationToAlertServers(CRegisterMsg* msg) = 0;
    virtual bool HasServerSocket() = 0;
    virtual void SendToServer(CBaseMsg* msg) = 0;
};

class CRegTable {
public:
    // Gives one pushed message to one window (CBaseFrame::OnUpdateMsg).
    using UpdateHandler = std::function<void(RegWindowId window, CBaseMsg* msg, LPARAM argument)>;

    CRegTable();
    CRegTable(const CRegTable&) = delete;
    CRegTable& operator=(const CRegTable&) = delete;
    virtual ~CRegTable();

    void SetSatelliteTable(const COldRegistration* satellites) { m_satellites = satellites; }
    void SetUpstream(CRegTableUpstream* upstream) { m_upstream = upstream; }
    void SetUpdateHandler(UpdateHandler handler) { m_update = std::move(handler); }

    // True when the (key, type) pair is new; always false for OrderMsg and
    // BasketOrderMsg. A window is registered once per pair.
    bool AddDest(const wchar_t* key, int type, RegWindowId window);
    // True when the key is unknown or the window was the pair's last; false
    // when the type or the window was not registered, or others remain.
    bool RemoveDest(const wchar_t* key, int type, RegWindowId window);
    // Gives the message to every window of (key, the message's type) in
    // registration order; returns how many.
    int Dispatch(CBaseMsg* msg, const wchar_t* key, LPARAM argument);
    // The same for an ASCII key given narrow with its hash (no widening).
    int Dispatch(CBaseMsg* msg, const qel::net::CHashedKey& key, LPARAM argument);
    // Drops every registration of a closing window and releases upstream
    // what no window and no satellite program holds any more.
    void UnregisterFrame(RegWindowId window);
    // Drops the window's quote (13) registrations without telling anyone.
    bool DropFrameQuotes(RegWindowId window);

    // Whether any window holds the key, of any type.
    bool HasKey(const wchar_t* key) const;
    // The entry of (key, type), or null.
    const CRegEntry* Lookup(const wchar_t* key, int type) const;
    // The window's registrations in registration order.
    std::vector<const CRegEntry*> RegistrationsOf(RegWindowId window) const;
    int GetKeyCount() const { return static_cast<int>(m_map.size()); }
    // Whether any key of the table ends in the character (its kind, see
    // CKeyKinds): false means no window holds a key ending in it.
    bool HoldsKind(wchar_t last) const { return m_kinds.Any(static_cast<unsigned>(last)); }
    // The first entry of each key's chain, in the map's own order (for
    // views of the table; the chain continues through Next).
    std::vector<const CRegEntry*> KeyChains() const;

private:
    // Looked up by the key's characters as they are: a message's key needs
    // no string of its own.
    using Map = std::unordered_map<std::wstring, CRegEntry*, qel::net::KeyHash, qel::net::KeyEqual>;

    CRegEntry* Find(const wchar_t* key, int type) const;
    CRegEntry* Find(const qel::net::CHashedKey& key, int type) const;
    static CRegEntry* OfType(CRegEntry* first, int type);
    int Deliver(const CRegEntry& entry, CBaseMsg* msg, LPARAM argument);
    // Unlinks the destination from its entry's chain and deletes it; true
    // when the entry has no windows left.
    static bool UnlinkDest(CRegDest* dest);
    // Unlinks an entry from its key's chain (the map follows or the key
    // leaves) and deletes it.
    void DeleteEntry(CRegEntry* entry);
    void ForgetDest(RegWindowId window, CRegDest* dest);

    Map m_map;
    std::unordered_map<RegWindowId, std::vector<CRegDest*>> m_windows;
    const COldRegistration* m_satellites = nullptr;
    CRegTableUpstream* m_upstream = nullptr;
    UpdateHandler m_update;
    CKeyKinds m_kinds; // the keys of m_map by their last character
};
