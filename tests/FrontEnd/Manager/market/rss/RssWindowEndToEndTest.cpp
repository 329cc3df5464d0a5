// The RSS reader after the demo login, against the feed peer: "RSS Feeds"
// opens it (no stand-in) with the tree, the item list and the preview; the
// cache file's channels show with their unread counts; the start refreshes
// every feed and adds only new links; reading an item moves the counts; the
// window closes without an answer reaching it (rss-reader.png beside the
// tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/FeedPeer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr UINT RssCommand = 33373;

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

class RssWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallRssWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        H.Global->Cache.ClearRssChannels();
        std::remove(CRssFeedFrame::CacheFilePath().c_str());
        std::remove((CRssFeedFrame::CacheFilePath() + ".bak").c_str());
        Feeds.reset();
        CPeerLoginTest::TearDown();
    }
    bool Start()
    {
        if (!LogIn())
            return false;
        Feeds = std::make_unique<CFeedPeer>(Peers.Ca());
        return Feeds->Start();
    }
    CString Address(const char* path) const
    {
        CString url;
        url.Format(L"https://127.0.0.1:%u%hs", Feeds->Port(), path);
        return url;
    }
    CRssFeedFrame* OpenFromMenu()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, RssCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CRssFeedFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->Tree != nullptr && frame->List != nullptr ? frame : nullptr;
    }
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    CWinApp m_app{_T("Rss")};
    std::unique_ptr<CFeedPeer> Feeds;
};

std::string Item(const std::string& link, const std::string& date, bool read)
{
    return "<item timeAdded=\"12/30/2026\" read=\"" + std::string(read ? "true" : "false")
           + "\" deleted=\"false\"><title>" + link + " title</title><description>" + link
           + " text &lt;b&gt;more&lt;/b&gt;</description><link>" + link + "</link><pubDate>" + date
           + "</pubDate></item>";
}

TEST_F(RssWindow, ShowsTheStoredChannelsAndMergesTheRefresh)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string markets = CStringA(Address("/markets.xml")).GetString();
    const std::string bonds = CStringA(Address("/bonds.xml")).GetString();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss>\n\t<channel><title>Markets</title><link>" << markets << "</link><description/>"
        << Item("m1", "Wed, 30 Dec 2026 14:05:00 GMT", false) << Item("m2", "Wed, 30 Dec 2026 13:05:00 GMT", false)
        << Item("m3", "Wed, 30 Dec 2026 12:05:00 GMT", true) << "</channel>\n\t<channel><title>bonds</title><link>"
        << bonds << "</link><description/>" << Item("b1", "Wed, 30 Dec 2026 11:05:00 GMT", true) << "</channel>\n</rss>";
    Feeds->SetBody("/markets.xml", "<rss><channel><title>Markets</title><item><title>m1 title</title><link>m1</link>"
                                   "</item><item><title>new</title><link>m4</link><pubDate>Wed, 30 Dec 2026 "
                                   "15:05:00 GMT</pubDate></item></channel></rss>");
    Feeds->SetBody("/bonds.xml", "<feed><title>now atom</title></feed>");
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the reader, not a stand-in: " << H.LogText();
    EXPECT_EQ(W(frame->SectionName), L"RSS-0");
    std::vector<CString> texts = frame->Tree->NodeTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(W(texts[0]), L"All Channels (2)");
    EXPECT_EQ(W(texts[1]), L"bonds") << "by title without regard to case, no count without unread items";
    EXPECT_EQ(W(texts[2]), L"Markets (2)");
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 4) << "All Channels lists every channel's items";
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m1") << "newest first";
    EXPECT_EQ(W(frame->List->GetListCtrl().GetItemText(0, 3)), L"m1 text ") << "the description up to its first <";

    // The start refreshed both feeds: only m4 is new; the Atom feed changes nothing.
    EXPECT_EQ(frame->Refreshes, 2);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Completions >= 2; })) << H.LogText();
    texts = frame->Tree->NodeTexts();
    EXPECT_EQ(W(texts[2]), L"Markets (3)");
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 5);
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m4");

    // The focus leaving an item reads it.
    CListCtrl& list = frame->List->GetListCtrl();
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    CString preview;
    frame->Preview->GetEditCtrl().GetWindowText(preview);
    EXPECT_NE(W(preview).find(L"new\r\nm4"), std::wstring::npos) << W(preview);
    list.SetItemState(0, 0, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(W(frame->Tree->NodeTexts()[0]), L"All Channels (2)");
    frame->SendMessage(WM_COMMAND, rsswnd::UnreadCommand);
    frame->SendMessage(WM_COMMAND, rsswnd::ReadCommand);
    EXPECT_EQ(W(frame->Tree->NodeTexts()[2]), L"Markets (1)");

    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "rss-reader.png").c_str())));

    // Closing writes the cache file with what the refresh brought.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    std::ifstream in(CRssFeedFrame::CacheFilePath());
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<link>m4</link>"), std::string::npos);
    EXPECT_FALSE(H.Global->Cache.m_mapRssChannels.IsEmpty()) << "the channels outlive the window";
}

TEST_F(RssWindow, AClosedWindowGetsNoAnswer)
{
    ASSERT_TRUE(Start()) << H.LogText();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss><channel><title>Slow</title><link>" << CStringA(Address("/slow.xml")).GetString()
        << "</link></channel></rss>";
    Feeds->SetBody("/slow.xml", "", 0);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !Feeds->Requests().empty(); }));
    EXPECT_EQ(frame->PendingRequests(), 1);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    qel::gui::PumpFor(300);
    EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "closed without waiting for the silent server";
}

} // namespace
