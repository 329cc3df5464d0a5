/*
 * Holds each registration in two structures at once: m_map leads from a key through a chain of
 * entries, one per type, to their windows, and m_windows leads from a window token to the same
 * nodes. The map side owns the nodes and the window side only points to them, so a node that is
 * deleted must leave both. Dispatch goes from key to windows; UnregisterFrame and DropFrameQuotes
 * go from window to keys. AddDest and DeleteEntry also report keys that come and go to m_kinds,
 * which lets Find give up early.
 */
#include "FrontEnd/Manager/net/RegTable.h"

#include "FrontEnd/Manager/net/OldRegistration.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ScannerMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <memory>

bool NeverSubscribedUpstream(int type)
{
    return type == MsgTypes::OrderMsg || type == MsgTypes::BasketOrderMsg;
}

bool IsAlertType(int type)
{
    switch (type) {
    case MsgTypes::Alert2Msg:
    case MsgTypes::NasdaqAlertMsg:
    case MsgTypes::BovespaAlertMsg:
    case MsgTypes::TmxAlertMsg:
    case MsgTypes::ArcaAlertMsg: return true;
    default: return false;
    }
}

namespace {

// A book key is the symbol, "@", the book source, "-" and a number.
std::unique_ptr<CBookRqstMsg> BookRelease(const CString& key, CRegTableUpstream& upstream)
{
    // For "ABC@XYZ-5" the "@" is at 3, so Sym becomes "ABC" and Origin "XYZ". A key without "@",
    // or with nothing in front of it, gives no request.
    const CStringA text = qel::WideToAnsi(key);
    const int at = text.Find('@');
    if (at < 1)
        return nullptr;
    auto request = std::make_unique<CBookRqstMsg>();
    request->SnapQuote = false;
    request->Registering = 0;
    request->Sym = text.Left(at);
    CStringA origin = text.Mid(at + 1);
    const int dash = origin.Find('-');
    if (dash >= 0)
        origin = origin.Left(dash);
    request->Origin = origin;
    request->Object = upstream.BookObject(origin);
    return request;
}

void AddTypeOnce(CRegisterMsg& msg, int type)
{
    const auto t = static_cast<MsgTypes>(type);
    if (std::find(msg.MsgTypeList.begin(), msg.MsgTypeList.end(), t) == msg.MsgTypeList.end())
        msg.AddMsgType(t);
}

// The receiver reads a registration as every object with every type, so the
// released pairs go out one message per key, each with that key's types only:
// a shared message would also release pairs other windows still hold.
void ReleaseGeneral(std::vector<std::unique_ptr<CRegisterMsg>>& general, const CString& key, int type)
{
    const CStringA object = qel::WideToAnsi(key);
    // Each message here holds exactly one object, so its front object identifies it, and further
    // types of the same key join that message.
    auto it = std::find_if(general.begin(), general.end(),
                           [&](const auto& msg) { return msg->ObjectList.front() == object; });
    if (it == general.end()) {
        auto msg = std::make_unique<CRegisterMsg>();
        msg->Registering = false;
        msg->AddObject(object);
        general.push_back(std::move(msg));
        it = general.end() - 1;
    }
    AddTypeOnce(**it, type);
}

} // namespace

CRegTable::CRegTable()
{
    // Sets up at least 5003 buckets before the first key, so that the map does not have to rehash
    // while it fills.
    m_map.rehash(5003);
}

CRegTable::~CRegTable()
{
    // Walking the map frees everything: m_windows holds only pointers to these same destinations
    // and must not delete them again.
    for (auto& [key, head] : m_map) {
        for (CRegEntry* entry = head; entry;) {
            for (CRegDest* dest = entry->FirstDest; dest;) {
                CRegDest* next = dest->Next;
                delete dest;
                dest = next;
            }
            CRegEntry* next = entry->Next;
            delete entry;
            entry = next;
        }
    }
}

CRegEntry* CRegTable::Find(const wchar_t* key, int type) const
{
    const std::wstring_view name(key ? key : L"");
    // Skips the hash lookup when no held key is of this kind. This relies on every new key being
    // reported with Added; a key that was not reported could be hidden from Find although it is in
    // the map.
    if (!m_kinds.Any(CKeyKinds::KindOf(name)))
        return nullptr;
    const auto it = m_map.find(name);
    return it == m_map.end() ? nullptr : OfType(it->second, type);
}

CRegEntry* CRegTable::Find(const qel::net::CHashedKey& key, int type) const
{
    if (!m_kinds.Any(CKeyKinds::KindOf(key.Text)))
        return nullptr;
    const auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : OfType(it->second, type);
}

CRegEntry* CRegTable::OfType(CRegEntry* first, int type)
{
    for (CRegEntry* entry = first; entry; entry = entry->Next)
        if (entry->Type == type)
            return entry;
    return nullptr;
}

const CRegEntry* CRegTable::Lookup(const wchar_t* key, int type) const
{
    return Find(key, type);
}

std::vector<const CRegEntry*> CRegTable::KeyChains() const
{
    std::vector<const CRegEntry*> chains;
    chains.reserve(m_map.size());
    for (const auto& [key, first] : m_map)
        chains.push_back(first);
    return chains;
}

bool CRegTable::HasKey(const wchar_t* key) const
{
    return m_map.count(key ? key : L"") != 0;
}

bool CRegTable::AddDest(const wchar_t* key, int type, RegWindowId window)
{
    // A null key is stored as the empty key, which is also how Find and HasKey read null. The
    // result speaks of the pair, not of the window: the first window on a quote pair gets true, a
    // second one false, and the same window again false without a second node.
    const std::wstring name = key ? key : L"";
    bool created = false;
    CRegEntry* entry = nullptr;
    auto it = m_map.find(name);
    if (it == m_map.end()) {
        entry = new CRegEntry(type, name.c_str());
        m_map.emplace(name, entry);
        // Counted once per key, not per type: a second type joins the chain without another Added,
        // which matches the single Removed when the whole key leaves.
        m_kinds.Added(CKeyKinds::KindOf(std::wstring_view(name)));
        created = true;
    } else {
        // If no entry has the type, this ends as the tail of the chain. It cannot be null then,
        // since a key stays in the map only while it has an entry.
        CRegEntry* last = nullptr;
        for (CRegEntry* e = it->second; e && !entry; e = e->Next) {
            if (e->Type == type)
                entry = e;
            last = e;
        }
        if (!entry) {
            entry = new CRegEntry(type, name.c_str());
            entry->Prev = last;
            last->Next = entry;
            created = true;
        }
    }
    CRegDest* last = nullptr;
    bool present = false;
    for (CRegDest* d = entry->FirstDest; d && !present; d = d->Next) {
        present = d->Window == window;
        last = d;
    }
    if (!present) {
        auto* dest = new CRegDest(window, entry);
        dest->Prev = last;
        if (last)
            last->Next = dest;
        else
            entry->FirstDest = dest;
        // The window's own list gets the same node; without it UnregisterFrame would not find this
        // registration when the window closes.
        m_windows[window].push_back(dest);
    }
    return created && !NeverSubscribedUpstream(type);
}

bool CRegTable::UnlinkDest(CRegDest* dest)
{
    // Read first, since the node is freed below. The pointer in m_windows is not touched here:
    // each caller has to take it out of the window's list itself.
    CRegEntry* entry = dest->Entry;
    if (dest->Prev)
        dest->Prev->Next = dest->Next;
    else
        entry->FirstDest = dest->Next;
    if (dest->Next)
        dest->Next->Prev = dest->Prev;
    delete dest;
    return entry->FirstDest == nullptr;
}

void CRegTable::DeleteEntry(CRegEntry* entry)
{
    if (entry->Prev) {
        entry->Prev->Next = entry->Next;
    } else {
        // An entry without a predecessor is the one the map points to, so either the map moves on
        // to the next entry or the key leaves with its last one.
        const auto it = m_map.find(entry->Key.Std());
        if (entry->Next) {
            it->second = entry->Next;
        } else {
            // Has to come before the erase, which destroys the string that is read here.
            m_kinds.Removed(CKeyKinds::KindOf(std::wstring_view(it->first)));
            m_map.erase(it);
        }
    }
    if (entry->Next)
        entry->Next->Prev = entry->Prev;
    delete entry;
}

void CRegTable::ForgetDest(RegWindowId window, CRegDest* dest)
{
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), dest), list.end());
    // A window's list goes with its last registration, so no empty lists pile up for windows that
    // have left.
    if (list.empty())
        m_windows.erase(it);
}

bool CRegTable::RemoveDest(const wchar_t* key, int type, RegWindowId window)
{
    // Find returns null both for an unknown key and for a known key without this type, but the
    // answers differ: true for the first, false for the second. So the key is tested on its own.
    if (!HasKey(key))
        return true;
    CRegEntry* entry = Find(key, type);
    if (!entry)
        return false;
    CRegDest* dest = entry->FirstDest;
    while (dest && dest->Window != window)
        dest = dest->Next;
    if (!dest)
        return false;
    // Done while the node still exists, because UnlinkDest deletes it and the window's list is
    // searched by its address.
    ForgetDest(window, dest);
    if (!UnlinkDest(dest))
        return false;
    DeleteEntry(entry);
    return true;
}

int CRegTable::Dispatch(CBaseMsg* msg, const wchar_t* key, LPARAM argument)
{
    if (!msg)
        return 0;
    const CRegEntry* entry = Find(key, msg->MsgType);
    return entry ? Deliver(*entry, msg, argument) : 0;
}

int CRegTable::Dispatch(CBaseMsg* msg, const qel::net::CHashedKey& key, LPARAM argument)
{
    if (!msg)
        return 0;
    const CRegEntry* entry = Find(key, msg->MsgType);
    return entry ? Deliver(*entry, msg, argument) : 0;
}

int CRegTable::Deliver(const CRegEntry& entry, CBaseMsg* msg, LPARAM argument)
{
    // A window's update may register or unregister: deliver to the windows
    // as they were when the message came (most keys have a few: on the stack;
    // one needs no copy).
    const CRegDest* first = entry.FirstDest;
    if (first && !first->Next) {
        // The token is copied out, and the entry is not read again after the callback, which may
        // have unregistered the window and so deleted node and entry.
        const RegWindowId window = first->Window;
        if (m_update)
            m_update(window, msg, argument);
        return 1;
    }
    constexpr std::size_t kOnStack = 16;
    RegWindowId few[kOnStack];
    std::vector<RegWindowId> many;
    std::size_t count = 0;
    for (const CRegDest* d = entry.FirstDest; d; d = d->Next) {
        if (count < kOnStack) {
            few[count] = d->Window;
        } else {
            // Runs once, at the 17th window: the sixteen tokens gathered on the stack move over,
            // so that the vector holds all of them in registration order.
            if (many.empty())
                many.assign(few, few + kOnStack);
            many.push_back(d->Window);
        }
        ++count;
    }
    const RegWindowId* windows = many.empty() ? few : many.data();
    // Without a handler nothing is delivered, but the windows are still counted in the result.
    if (m_update)
        for (std::size_t i = 0; i < count; ++i)
            m_update(windows[i], msg, argument);
    return static_cast<int>(count);
}

void CRegTable::UnregisterFrame(RegWindowId window)
{
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return;
    // The list is taken out whole before the loop, so nodes can be freed there without searching
    // the window's list for each one.
    const std::vector<CRegDest*> dests = std::move(it->second);
    m_windows.erase(it);

    CQuoteRqstMsg quotes;
    quotes.Level = 1;
    quotes.Registering = false;
    quotes.SnapQuote = false;
    CRegisterMsg news, alerts;
    news.Registering = alerts.Registering = false;
    std::vector<std::unique_ptr<CRegisterMsg>> general; // one per released key
    std::vector<std::unique_ptr<CBookRqstMsg>> books, snapshots;
    bool scanner = false;

    for (CRegDest* dest : dests) {
        CRegEntry* entry = dest->Entry;
        // Other windows still hold the pair, so the entry stays and nothing is released.
        if (!UnlinkDest(dest))
            continue;
        const CString& key = entry->Key;
        const bool quoteKey = key.Find(L'@') >= 0;
        // Asked by the key without its type. A key the satellites hold still leaves this table
        // below; only its release upstream is left out.
        const bool heldBySatellite = m_satellites && m_satellites->HasKey(key);
        if (!heldBySatellite && m_upstream) {
            switch (entry->Type) {
            case MsgTypes::QuoteMsg: quotes.AddSym(qel::WideToAnsi(key), nullptr); break;
            case MsgTypes::BookUpdateMsg:
                if (auto request = BookRelease(key, *m_upstream))
                    books.push_back(std::move(request));
                break;
            case MsgTypes::BookSnapUpdateMsg:
                if (auto request = BookRelease(key, *m_upstream))
                    snapshots.push_back(std::move(request));
                break;
            case MsgTypes::ScannerMsg: scanner = true; break;
            case MsgTypes::NewsHeadlineMsg:
                // News goes out under one fixed object instead of the released key, so one message
                // is enough however many news keys the window held. Alerts work alike, but collect
                // each released type once.
                if (news.MsgTypeList.empty()) {
                    news.AddMsgType(MsgTypes::NewsHeadlineMsg);
                    news.AddObject("-NEWS-");
                }
                break;
            default:
                if (IsAlertType(entry->Type)) {
                    AddTypeOnce(alerts, entry->Type);
                    if (alerts.ObjectList.empty())
                        alerts.AddObject("-ALERT-");
                } else if (!quoteKey) {
                    // Reached only by keys without "@"; a key with "@" whose type has no case
                    // above leaves the table without a message.
                    ReleaseGeneral(general, key, entry->Type);
                }
                break;
            }
        }
        // Must stay last in the round: `key` refers to a string inside the entry.
        DeleteEntry(entry);
    }

    // The table is already up to date when the messages go out, so an upstream call that looks
    // into it no longer finds this window's registrations.
    if (!m_upstream)
        return;
    if (quotes.GetSymCount() > 0)
        m_upstream->RequestQuotes(&quotes, window);
    for (auto& request : books)
        m_upstream->RegisterBook(request.get());
    for (auto& request : snapshots)
        m_upstream->RegisterBookSnapshot(request.get());
    if (scanner) {
        CScannerRqstMsg request;
        request.Object = "-SCANNER-";
        request.Registering = 0;
        request.SourceThreadId = window;
        m_upstream->SendToQuoteServer(&request, "-SCANNER-");
    }
    if (!news.MsgTypeList.empty())
        m_upstream->SendToQuoteServer(&news, "-NEWS-");
    if (!alerts.MsgTypeList.empty())
        m_upstream->SendRegistrationToAlertServers(&alerts);
    if (!general.empty() && m_upstream->HasServerSocket())
        for (auto& release : general)
            m_upstream->SendToServer(release.get());
}

bool CRegTable::DropFrameQuotes(RegWindowId window)
{
    const auto it = m_windows.find(window);
    if (it == m_windows.end())
        return false;
    auto& list = it->second;
    std::vector<CRegDest*> keep;
    for (CRegDest* dest : list) {
        if (dest->Entry->Type != MsgTypes::QuoteMsg) {
            keep.push_back(dest);
            continue;
        }
        // Read before UnlinkDest frees the node. The window's list keeps the freed pointers until
        // it is replaced or erased after the loop, so nothing may go through it in between.
        CRegEntry* entry = dest->Entry;
        if (UnlinkDest(dest))
            DeleteEntry(entry);
    }
    if (keep.empty())
        m_windows.erase(it);
    else
        list = std::move(keep);
    return false;
}

std::vector<const CRegEntry*> CRegTable::RegistrationsOf(RegWindowId window) const
{
    // The entries are borrowed from the table: a pointer goes stale once the last window of its
    // pair leaves.
    std::vector<const CRegEntry*> entries;
    const auto it = m_windows.find(window);
    if (it != m_windows.end())
        for (const CRegDest* dest : it->second)
            entries.push_back(dest->Entry);
    return entries;
}
