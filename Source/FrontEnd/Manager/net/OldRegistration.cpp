#include "FrontEnd/Manager/net/OldRegistration.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/BinCode.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace {

CStringA ToKey(const wchar_t* key)
{
    return key ? qel::WideToAnsi(key) : CStringA();
}

// The message as its class: a message of exactly that class (the quotes a
// Quote2Msg is split into) by a comparison of its type, others by a cast.
template <class T> T* As(CBaseMsg* msg)
{
    return typeid(*msg) == typeid(T) ? static_cast<T*>(msg) : dynamic_cast<T*>(msg);
}

} // namespace

bool COldRegistration::AddSubscriber(const wchar_t* key, unsigned type, CDataSocket* socket)
{
    const bool created = CRegistration::AddSubscriber(ToKey(key), static_cast<MsgTypes>(type), socket);
    return created && !NeverSubscribedUpstream(static_cast<int>(type));
}

bool COldRegistration::RemoveSubscriber(const wchar_t* key, int type, CDataSocket* socket)
{
    const CStringA object = ToKey(key);
    if (!HasObject(object))
        return true;
    return CRegistration::RemoveSubscriber(object, static_cast<MsgTypes>(type), socket);
}

bool COldRegistration::HasKey(const wchar_t* key) const
{
    return HasObject(ToKey(key));
}

COldRegistration::~COldRegistration()
{
    StopReleaseTimer();
}

void COldRegistration::RemoveSocket(CDataSocket* socket)
{
    if (socket == nullptr)
        return;
    CRelease release;
    release.ThreadId = static_cast<int>(socket->ThreadId);
    release.Entries.reserve(socket->Registrations.size());
    DetachSocket(socket, release.Entries);
    if (release.Entries.empty())
        return;
    // A client with few entries, when nothing else waits, is released at
    // once; a larger one has had its slice in the detaching.
    const bool atOnce = m_releases.empty() && release.Entries.size() <= ReleaseSliceKeys;
    m_releases.push_back(std::move(release));
    if (!atOnce || ReleaseSlice(ReleaseSliceKeys))
        ScheduleRelease();
}

void COldRegistration::FinishReleases()
{
    StopReleaseTimer();
    while (ReleaseSlice(static_cast<std::size_t>(-1))) {
    }
}

bool COldRegistration::ReleaseSlice(std::size_t budget)
{
    // The table's work first, the requests handed on after it: a handler
    // that comes back into the table finds it whole.
    std::vector<std::unique_ptr<CQuoteRqstMsg>> requests;
    while (budget > 0 && !m_releases.empty()) {
        CRelease& release = m_releases.front();
        std::unique_ptr<CQuoteRqstMsg> unsubscribe;
        for (; release.Next < release.Entries.size() && budget > 0; ++release.Next, --budget) {
            const CEmptied& gone = release.Entries[release.Next];
            // A key held again meanwhile stays; a key left under another
            // type is named when its last entry goes (so once).
            bool objectGone = false;
            if (!DeleteIfEmpty(gone.Object, gone.Type, &objectGone) || !objectGone || gone.Object.Find('@') < 0)
                continue;
            if (m_windows && m_windows->HasKey(qel::AnsiToWide(gone.Object)))
                continue;
            if (!unsubscribe) {
                unsubscribe = std::make_unique<CQuoteRqstMsg>();
                unsubscribe->Registering = false;
                unsubscribe->SnapQuote = false;
                unsubscribe->SourceThreadId = release.ThreadId;
            }
            unsubscribe->AddSym(gone.Object, nullptr);
        }
        if (unsubscribe)
            requests.push_back(std::move(unsubscribe));
        if (release.Next == release.Entries.size())
            m_releases.pop_front();
    }
    const bool more = !m_releases.empty();
    if (m_quoteRelease)
        for (const auto& request : requests)
            m_quoteRelease(request.get());
    return more;
}

void COldRegistration::ScheduleRelease()
{
    if (m_releaseTimer != 0)
        return;
    m_releaseTimer = qel::CurrentEventLoop().StartTimer(0, false, [this] {
        m_releaseTimer = 0;
        if (ReleaseSlice(ReleaseSliceKeys))
            ScheduleRelease();
    });
}

void COldRegistration::StopReleaseTimer()
{
    if (m_releaseTimer == 0)
        return;
    qel::CurrentEventLoop().StopTimer(m_releaseTimer);
    m_releaseTimer = 0;
}

int COldRegistration::Forward(CBaseMsg* msg, const wchar_t* key)
{
    if (!msg)
        return 0;
    CStringA named;
    if (key && *key)
        named = ToKey(key);
    const CStringA& object = key && *key ? named : msg->Object;
    // A key ends at its first zero character, as a C string does.
    const std::string& whole = object.Std();
    const std::size_t end = std::strlen(whole.c_str());
    if (end == 0)
        return 0;
    // Most derived quotes go to keys nobody subscribed: no encoding for them.
    CMsgType* entry = FindEntry(std::string_view(whole.data(), end), msg->MsgType);
    return entry != nullptr ? EncodeAndSend(msg, *entry) : 0;
}

int COldRegistration::Forward(CBaseMsg* msg, const qel::net::CHashedKey& key)
{
    if (!msg || key.Text.empty())
        return 0;
    CMsgType* entry = FindEntry(key, msg->MsgType);
    return entry != nullptr ? EncodeAndSend(msg, *entry) : 0;
}

int COldRegistration::EncodeAndSend(CBaseMsg* msg, CMsgType& entry)
{
    if (!msg->Binary)
        return EncodeToEntry(msg, entry, false);
    BYTE buffer[CBinCode::MaxFrame];
    int length = 0;
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg:
        if (auto* quote = As<CQuoteMsg>(msg))
            length = quote->QelEncode2(buffer, sizeof buffer);
        break;
    case MsgTypes::BookUpdateMsg:
        if (auto* book = As<CBookUpdateMsg>(msg))
            length = book->QelEncode2(buffer, sizeof buffer);
        break;
    case MsgTypes::Quote2Msg:
        if (auto* quote = As<CQuote2Msg>(msg))
            length = quote->QelEncode2(buffer, sizeof buffer);
        break;
    default: return 0;
    }
    if (length <= 0)
        return 0;
    return SendToEntry(entry, reinterpret_cast<const char*>(buffer), length, false);
}

int COldRegistration::ForwardRaw(const char* data, int len, const wchar_t* key, int type, bool oneOnly)
{
    return ForwardData(data, len, ToKey(key), static_cast<MsgTypes>(type), oneOnly);
}
