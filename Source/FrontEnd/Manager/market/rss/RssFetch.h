// Downloading the trader's feeds. Only http and https addresses are fetched
// (file:, ftp: and the rest are refused unfetched); an answer is read only
// when the server answered OK, within 4 MiB and without a document type,
// and only an RSS document (root "rss", its first "channel") gives a
// channel.
//
// A refresh runs asynchronously: each request has its completion sink
// (`CXMLHTTPEvent`), which hands the answer on the user-interface thread to
// the window's side (`CXMLHTTPEventCallBack`), found by the window's token.
// A callback that goes away aborts its requests, so no answer reaches a
// closed window, nor a window opened again since. Adding a feed waits for
// its answer in a local loop (the window stays drawn), never longer than the
// time-out.
#pragma once

#include "FrontEnd/Manager/market/rss/RssStore.h"
#include "Platform/Core/String.h"

#include <cstdint>

struct CHttpResult;

namespace rss {
constexpr int FetchTimeoutMs = 15000;
constexpr int MaxFeedAnswer = 4 * 1024 * 1024;
// "This RSS feed already exists"
constexpr UINT ExistsText = 6671;
// "The content from %s cannot be processed.  The link may not point to a
// valid RSS source."
constexpr UINT CannotProcessText = 6672;
} // namespace rss

// Whether an address may be fetched: http or https with a host.
bool IsFeedAddress(const CString& address);

// The temporary channel of an answer (its link the address), or null when
// the answer is no readable RSS document.
CRssChannel* ReadFeedAnswer(const CHttpResult& answer, const CString& address, int cacheLimit, std::int64_t now);

// A refresh's answer merged into the stored channel of its address (only
// links it does not hold yet). -1 when the channel is gone (deleted while
// the request ran) or the answer is no RSS; else the items added.
int MergeFeedAnswer(CRssChannelMap& channels, const CHttpResult& answer, const CString& address, int cacheLimit,
                    std::int64_t now, std::vector<CRssFeedItem*>* added);

// The window's side of the asynchronous fetches.
class CXMLHTTPEventCallBack {
public:
    CXMLHTTPEventCallBack();
    virtual ~CXMLHTTPEventCallBack();
    CXMLHTTPEventCallBack(const CXMLHTTPEventCallBack&) = delete;
    CXMLHTTPEventCallBack& operator=(const CXMLHTTPEventCallBack&) = delete;

    // A finished request of `address`.
    virtual void OnRequestComplete(const CHttpResult& answer, CString address) {}
    int CallbackToken() const { return m_token; }
    // The requests of this callback still running.
    int PendingRequests() const;

private:
    const int m_token;
};

// The completion sink of one request: it lives until its answer is handed
// on (or its callback goes away) and frees itself.
class CXMLHTTPEvent {
public:
    // Starts the GET of `address` for `callback` (a window of `windowKind`).
    static void Start(const CString& address, CXMLHTTPEventCallBack& callback, int windowKind);
    // Aborts every request of the callback with this token.
    static void AbortRequestsOf(int token);

    CXMLHTTPEvent(const CXMLHTTPEvent&) = delete;
    CXMLHTTPEvent& operator=(const CXMLHTTPEvent&) = delete;

private:
    CXMLHTTPEvent(const CString& address, int token, int windowKind);
    ~CXMLHTTPEvent();
    void OnReadyStateChange(const CHttpResult& answer);

    CString m_address;
    int m_token = 0;
    int m_windowKind = 0;
    int m_request = 0;
};

// Adding a feed: the GET, waited for in a local loop; the channel (its link
// the address) or null (also for an address that is not fetched).
CRssChannel* LoadChannelNow(const CString& address, int cacheLimit, std::int64_t now);
