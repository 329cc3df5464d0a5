/*
 * Fetches feeds over HTTP and turns the answers into channels. An asynchronous request is a heap
 * object listed under its callback's token; on completion it deletes itself and calls back only if
 * that token is still registered. LoadChannelNow sends the same request but pumps messages until
 * it ends. ReadFeedAnswer parses the result, directly for LoadChannelNow and through
 * MergeFeedAnswer for a stored channel.
 */
#include "FrontEnd/Manager/market/rss/RssFetch.h"

#include "FrontEnd/Manager/core/app/marketdata/RssHeadlines.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Core/WindowToken.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/XmlDocument.h"

#include <map>
#include <memory>

namespace {

// The live callbacks by token, and the running sinks by their callback.
std::map<int, CXMLHTTPEventCallBack*>& Callbacks()
{
    static std::map<int, CXMLHTTPEventCallBack*> callbacks;
    return callbacks;
}

std::multimap<int, CXMLHTTPEvent*>& Sinks()
{
    static std::multimap<int, CXMLHTTPEvent*> sinks;
    return sinks;
}

CHttpGetOptions FeedOptions()
{
    CHttpGetOptions options;
    options.AllowPlainHttp = true;
    options.MaxBodyBytes = rss::MaxFeedAnswer;
    return options;
}

} // namespace

bool IsFeedAddress(const CString& address) { return qel::gui::IsWebAddress(address); }

CRssChannel* ReadFeedAnswer(const CHttpResult& answer, const CString& address, int cacheLimit, std::int64_t now)
{
    // The text is checked before the parser sees it.
    if (!answer.Ok || !IsSafeFeedText(answer.Body))
        return nullptr;
    CXmlDocument document;
    if (!document.Load(answer.Body))
        return nullptr;
    const CXmlNode root = document.Root();
    // Only a root named "rss" is accepted, so an Atom feed, whose root is "feed", gives null.
    if (root.IsNull() || root.Name() != _T("rss"))
        return nullptr;
    const CXmlNode channel = root.Child(_T("channel"));
    return channel.IsNull() ? nullptr : LoadChannelFromXml(channel, address, cacheLimit, now);
}

int MergeFeedAnswer(CRssChannelMap& channels, const CHttpResult& answer, const CString& address, int cacheLimit,
                    std::int64_t now, std::vector<CRssFeedItem*>* added)
{
    CRssChannel* stored = nullptr;
    // A feed can be deleted while its request runs; its late answer then ends here.
    if (!channels.Lookup(address, stored) || stored == nullptr)
        return -1;
    // The fetched channel is freed on return, yet the caller goes on using `added`, so those
    // pointers must belong to `stored`.
    const std::unique_ptr<CRssChannel> fetched(ReadFeedAnswer(answer, address, cacheLimit, now));
    return fetched == nullptr ? -1 : MergeRssChannel(*stored, *fetched, added);
}

// ------------------------------------------------------------- callback

CXMLHTTPEventCallBack::CXMLHTTPEventCallBack() : m_token(qel::NextWindowToken()) { Callbacks()[m_token] = this; }

CXMLHTTPEventCallBack::~CXMLHTTPEventCallBack()
{
    // The token goes first, so a completion during the abort would find no callback to call.
    Callbacks().erase(m_token);
    CXMLHTTPEvent::AbortRequestsOf(m_token);
}

int CXMLHTTPEventCallBack::PendingRequests() const { return static_cast<int>(Sinks().count(m_token)); }

// ------------------------------------------------------------- the sink

CXMLHTTPEvent::CXMLHTTPEvent(const CString& address, int token, int windowKind)
    : m_address(address), m_token(token), m_windowKind(windowKind)
{
}

CXMLHTTPEvent::~CXMLHTTPEvent()
{
    auto [first, last] = Sinks().equal_range(m_token);
    for (auto it = first; it != last; ++it)
        if (it->second == this) {
            Sinks().erase(it);
            break;
        }
}

void CXMLHTTPEvent::Start(const CString& address, CXMLHTTPEventCallBack& callback, int windowKind)
{
    // The sink owns itself until OnReadyStateChange or AbortRequestsOf deletes it.
    auto* sink = new CXMLHTTPEvent(address, callback.CallbackToken(), windowKind);
    Sinks().emplace(sink->m_token, sink);
    sink->m_request = HttpGetAsync(address, CString(CDataSocket::GetCaFile()), rss::FetchTimeoutMs, FeedOptions(),
                                   [sink](const CHttpResult& answer) { sink->OnReadyStateChange(answer); });
}

void CXMLHTTPEvent::OnReadyStateChange(const CHttpResult& answer)
{
    // Completed: handed on while the callback lives, then the sink goes.
    const auto found = Callbacks().find(m_token);
    CXMLHTTPEventCallBack* callback = found != Callbacks().end() ? found->second : nullptr;
    const CString address = m_address;
    // Deleted before the callback runs, so PendingRequests no longer counts it and a callback that
    // destroys its window cannot delete it twice. The address was copied because the member dies
    // here.
    delete this;
    if (callback != nullptr)
        callback->OnRequestComplete(answer, address);
}

void CXMLHTTPEvent::AbortRequestsOf(int token)
{
    // Each sink's destructor erases its own entry from the table, which would invalidate an
    // iterator still walking it, so the pointers are copied first.
    std::vector<CXMLHTTPEvent*> sinks;
    auto [first, last] = Sinks().equal_range(token);
    for (auto it = first; it != last; ++it)
        sinks.push_back(it->second);
    for (CXMLHTTPEvent* sink : sinks) {
        HttpAbort(sink->m_request);
        delete sink;
    }
}

// ------------------------------------------------------------- adding

CRssChannel* LoadChannelNow(const CString& address, int cacheLimit, std::int64_t now)
{
    if (!IsFeedAddress(address))
        return nullptr;
    CWaitCursor wait;
    // Shared with the lambda, so a completion after this function has given up still writes to
    // live memory.
    auto answer = std::make_shared<CHttpResult>();
    auto answered = std::make_shared<bool>(false);
    const int request = HttpGetAsync(address, CString(CDataSocket::GetCaFile()), rss::FetchTimeoutMs, FeedOptions(),
                                     [answer, answered](const CHttpResult& result) {
                                         *answer = result;
                                         *answered = true;
                                     });
    // The transfer's own time-out ends a silent server; the loop's bound
    // only guards against a request that never reports.
    qel::gui::PumpUntil([answered] { return *answered; }, rss::FetchTimeoutMs + 5000);
    if (!*answered) {
        HttpAbort(request);
        return nullptr;
    }
    return ReadFeedAnswer(*answer, address, cacheLimit, now);
}
