// Downloading the trader's feeds against the feed peer: RSS over https and
// plain http, what is refused (Atom, 404, malformed, over 4 MiB, a document
// type, a file: address never fetched, a silent server), the asynchronous
// refresh handed to its callback and merged, and a callback gone before its
// answer.
#include "FrontEnd/Manager/market/rss/RssFetch.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "Platform/Gui/HttpRequest.h"
#include "Platform/Gui/WinApp.h"
#include "peers/FeedPeer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Each link doubles as its item's title. Nothing is escaped, which lets the "&e;" passed for
// /dtd.xml stay an entity reference.
std::string Rss(const std::vector<std::string>& links)
{
    std::string feed = "<rss version=\"2.0\"><channel><title>Markets</title><link>https://site.example/</link>";
    for (const std::string& link : links)
        feed += "<item><title>" + link + "</title><link>" + link + "</link></item>";
    return feed + "</channel></rss>";
}

// Runs one TLS peer and one plain peer for each test, both on ports known only once they have
// started.
class RssFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // The peers' certificates come from a CA made for the test, so https downloads need this
        // file before the first request. The setting is static and outlives the fixture, hence the
        // reset in TearDown.
        CDataSocket::SetCaFile(ca.CaFile().c_str());
        ASSERT_TRUE(secure.Start());
        ASSERT_TRUE(plain.StartPlain());
        secure.SetBody("/rss.xml", Rss({"a", "b"}));
        secure.SetBody("/atom.xml", "<feed xmlns=\"http://www.w3.org/2005/Atom\"><title>atom</title></feed>");
        secure.SetBody("/missing.xml", "gone", 404);
        secure.SetBody("/broken.xml", "<rss><channel><title>x</title>");
        // The feed itself is well formed and is only followed by 5 MiB of spaces, so its size is
        // the sole reason to refuse it.
        secure.SetBody("/huge.xml", Rss({"a"}) + std::string(5 * 1024 * 1024, ' '));
        secure.SetBody("/dtd.xml", "<!DOCTYPE rss [<!ENTITY e \"x\">]>" + Rss({"&e;"}));
        // Status 0 stands for a peer that takes the request and does not answer.
        secure.SetBody("/silent.xml", "", 0);
        plain.SetBody("/rss.xml", Rss({"p"}));
    }
    void TearDown() override { CDataSocket::SetCaFile(""); }
    // Usable only after SetUp has started the peer. %hs takes the narrow path inside the wide
    // format.
    CString Secure(const char* path) const
    {
        CString url;
        url.Format(L"https://127.0.0.1:%u%hs", secure.Port(), path);
        return url;
    }
    CString Plain(const char* path) const
    {
        CString url;
        url.Format(L"http://127.0.0.1:%u%hs", plain.Port(), path);
        return url;
    }
    // Declared before the peers because members are built in this order and both peers are
    // constructed from it.
    CPeerCa ca;
    CFeedPeer secure{ca}, plain{ca};
    const std::int64_t Now = 1'800'000'000;
};

TEST_F(RssFetch, ReadsRssOverHttpsAndPlainHttp)
{
    // The caller owns the returned channel; a null pointer means that the download or the document
    // was refused.
    std::unique_ptr<CRssChannel> channel(LoadChannelNow(Secure("/rss.xml"), 5, Now));
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->link, Secure("/rss.xml")) << "the address is the channel's key";
    EXPECT_EQ(channel->items.GetCount(), 2);
    EXPECT_EQ(channel->GetUnreadCount(), 2);
    std::unique_ptr<CRssChannel> own(LoadChannelNow(Plain("/rss.xml"), 5, Now));
    ASSERT_NE(own, nullptr) << "a user's feed may be plain http";
    EXPECT_EQ(own->items.GetCount(), 1);
}

TEST_F(RssFetch, RefusesWhatIsNoSafeRssDocument)
{
    for (const char* path : {"/atom.xml", "/missing.xml", "/broken.xml", "/huge.xml", "/dtd.xml"})
        EXPECT_EQ(std::unique_ptr<CRssChannel>(LoadChannelNow(Secure(path), 5, Now)), nullptr) << path;
    // Taken after the downloads above, which did reach the peer, so the comparison covers only the
    // addresses that follow. A null result alone would not show whether a request went out.
    const std::size_t asked = secure.Requests().size();
    for (const wchar_t* address : {L"file:///etc/passwd", L"ftp://127.0.0.1/rss.xml", L"/etc/passwd", L""})
        EXPECT_EQ(std::unique_ptr<CRssChannel>(LoadChannelNow(address, 5, Now)), nullptr) << CStringA(address).GetString();
    EXPECT_EQ(secure.Requests().size(), asked) << "never fetched";
}

TEST_F(RssFetch, ASilentServerEndsWithTheTimeOut)
{
    EXPECT_EQ(std::unique_ptr<CRssChannel>(LoadChannelNow(Secure("/silent.xml"), 5, Now)), nullptr);
}

// Keeps what was delivered; the two vectors grow together, so an index pairs an answer with its
// address.
struct Window : CXMLHTTPEventCallBack {
    void OnRequestComplete(const CHttpResult& answer, CString address) override
    {
        Answers.push_back(answer);
        Addresses.push_back(address);
    }
    std::vector<CHttpResult> Answers;
    std::vector<CString> Addresses;
};

TEST_F(RssFetch, ARefreshReachesItsWindowAndMergesNewLinks)
{
    CRssChannelMap channels;
    auto* stored = new CRssChannel(_T("Markets"), CString(), Secure("/rss.xml"), CString(), CString());
    // Marked read as well as deleted, so the unread count starts at 0 and the 1 expected later can
    // come only from "b".
    auto* known = new CRssFeedItem(_T("a"), CString(), _T("a"), CString(), CString(), 0, CString(), Now, true, true);
    known->channel = stored;
    stored->items.SetAt(_T("a"), known); // deleted by the user
    // The key is the address that is requested, which is how the merge finds the channel for an
    // answer.
    channels.SetAt(stored->link, stored);

    Window window;
    CXMLHTTPEvent::Start(Secure("/rss.xml"), window, 152);
    EXPECT_EQ(window.PendingRequests(), 1);
    // The answer is delivered from the message loop, so the test must pump it. The wait ends with
    // the first answer or after 15 seconds.
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return !window.Answers.empty(); }, 15000));
    EXPECT_EQ(window.PendingRequests(), 0);
    EXPECT_EQ(window.Addresses[0], Secure("/rss.xml"));
    std::vector<CRssFeedItem*> added;
    // The feed brings "a" and "b"; "a" is known, so one item is added.
    EXPECT_EQ(MergeFeedAnswer(channels, window.Answers[0], window.Addresses[0], 5, Now, &added), 1);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0]->link, CString(_T("b")));
    EXPECT_TRUE(known->deleted) << "a deleted item stays deleted";
    EXPECT_EQ(stored->GetUnreadCount(), 1);
    // 0 means the channel was found but had nothing new, unlike the -1 below for a channel that is
    // gone.
    EXPECT_EQ(MergeFeedAnswer(channels, window.Answers[0], window.Addresses[0], 5, Now, nullptr), 0);

    // The channel deleted while the request ran: nothing changes.
    channels.RemoveKey(stored->link);
    // The map holds plain pointers, so RemoveKey frees nothing. It had to run first, as it reads
    // the key from the channel.
    delete stored;
    EXPECT_EQ(MergeFeedAnswer(channels, window.Answers[0], window.Addresses[0], 5, Now, nullptr), -1);
}

TEST_F(RssFetch, AClosedWindowGetsNoCall)
{
    // Lives outside the windows so that it can still be read, and still be counted on, after the
    // first one is destroyed.
    int calls = 0;
    struct Counting : CXMLHTTPEventCallBack {
        explicit Counting(int& calls) : calls(calls) {}
        void OnRequestComplete(const CHttpResult&, CString) override { ++calls; }
        int& calls;
    };
    {
        // Nothing pumps messages before the closing brace, so both requests are still pending when
        // the window is destroyed.
        Counting closing(calls);
        CXMLHTTPEvent::Start(Secure("/rss.xml"), closing, 152);
        CXMLHTTPEvent::Start(Secure("/silent.xml"), closing, 152);
    } // closed: its requests are aborted
    // Shares the counter, so an answer that went to the new window instead of the closed one would
    // show up too.
    Counting reopened(calls);
    // The result is ignored: an aborted request may never reach the peer, and then this just waits
    // its 5 seconds.
    qel::gui::PumpUntil([&] { return secure.Requests().size() >= 2; }, 5000);
    // The condition is never true, so this pumps for the full 500 ms and gives a late answer time
    // to arrive.
    qel::gui::PumpUntil([] { return false; }, 500);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(reopened.PendingRequests(), 0);
}

} // namespace
