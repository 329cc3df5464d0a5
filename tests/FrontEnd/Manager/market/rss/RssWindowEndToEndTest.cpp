// The RSS reader after the demo login, against the feed peer: "RSS Feeds"
// opens it (no stand-in) with the tree, the item list and the preview; the
// cache file's channels show with their unread counts; the start refreshes
// every feed and adds only new links; reading an item moves the counts; the
// window closes without an answer reaching it (rss-reader.png beside the
// tests). The feed dialogs from "Manage RSS Feeds...": the list's order and
// sorting, Add's refusals and its fetch, the rename and the delete
// (rss-manage.png, rss-add.png, rss-edit.png). The settings dialog: its
// defaults, the refused cache limit, the Title column kept, a hidden column
// shown again 70 wide, the italic unread form and Restore Defaults then
// Cancel (rss-settings.png).
#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "FrontEnd/Manager/market/rss/RssFeedDialogs.h"
#include "FrontEnd/Manager/market/rss/RssFeedFrame.h"
#include "FrontEnd/Manager/market/rss/RssSettingsDlg.h"
#include "FrontEnd/Manager/market/rss/RssViews.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/FeedPeer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The reader is opened by sending this command id to the main frame, so the tests go through the
// program's own command routing instead of building the window by hand.
constexpr UINT RssCommand = 33373;

// Copies the text into a std::wstring so that gtest can compare it with wide literals and print
// it, and so that find, rfind and substr can be used on it.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Fixture for the reader. SetUp only prepares the templates, so a test first calls Start, then
// writes the cache file and sets the peer's bodies, and last calls OpenFromMenu. That order
// matters: the cache file's addresses need the peer's port, and the window reads the cache file
// and sends its refreshes while it opens.
class RssWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use H.Global.
        CPeerLoginTest::SetUp();
        InstallRssWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    // Windows go first, then the templates and the class table, then the cached channels, the
    // files and the peer, and the base last. The message box answers and records are global
    // queues, so what a test leaves in them would otherwise be met by the next one.
    void TearDown() override
    {
        // The head is fetched anew on each turn because a destroyed frame leaves the list; the
        // loop ends by that alone. It also clears up windows that a failed ASSERT left open.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        // The channels belong to the global cache and outlive the window, so destroying the frames
        // does not empty them. They are cleared after the frames because the tree and the list
        // work with pointers to these channels and items.
        H.Global->Cache.ClearRssChannels();
        // Both the cache file and its kept copy are removed, or the next test would start with
        // stored channels. A file that is not there only makes std::remove return an error, which
        // is ignored here.
        std::remove(CRssFeedFrame::CacheFilePath().c_str());
        std::remove((CRssFeedFrame::CacheFilePath() + ".bak").c_str());
        Feeds.reset();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        CPeerLoginTest::TearDown();
    }
    // Logs in and then starts the feed peer; false means that one of the two failed, and the
    // callers print the log. Address may be used only after this, because Feeds is null until
    // here.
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
    // Gives the test program's folder with its closing slash, so "/build/tests/run" becomes
    // "/build/tests/"; the pictures are written there. Without a slash rfind returns npos, npos +
    // 1 wraps to 0 and the result is empty, which makes the file names relative.
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    // The application object that the window templates are registered with in SetUp and released
    // from in TearDown.
    CWinApp m_app{_T("Rss")};
    // Null until Start creates it. TearDown resets it before the base tear-down, since it was
    // built from Peers.Ca().
    std::unique_ptr<CFeedPeer> Feeds;
};

// The stored "timeAdded" day `daysAgo` days before today, local time: the
// reader drops items first seen more days ago than its cache limit (5), so
// the stored items are dated from today.
std::string DayAdded(int daysAgo = 0)
{
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // Noon keeps the calendar day right when a clock change lies between today and the day asked
    // for: an hour more or less cannot cross midnight.
    day.tm_hour = 12;
    // The day may become zero or negative; mktime turns it into a day of the month before. On 2
    // March of a common year, 4 days ago gives day -2, which becomes 26 February.
    day.tm_mday -= daysAgo;
    // A negative value lets mktime work out whether summer time holds on the new day instead of
    // taking over today's setting.
    day.tm_isdst = -1;
    std::mktime(&day);
    char text[40];
    // Month, day and year with leading zeros make ten characters. The delete test relies on that
    // length when it replaces one date by another in a finished item.
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", day.tm_mon + 1, day.tm_mday, day.tm_year + 1900);
    return text;
}

// Builds one stored item as the cache file holds it, first seen today. The description is escaped,
// so for link "m1" the reader gets "m1 text <b>more</b>", which lets tests check both the
// shortened list text and the rendered page. The link goes into the XML as it is, so it must not
// contain & or <.
std::string Item(const std::string& link, const std::string& date, bool read)
{
    return "<item timeAdded=\"" + DayAdded() + "\" read=\"" + std::string(read ? "true" : "false")
           + "\" deleted=\"false\"><title>" + link + " title</title><description>" + link
           + " text &lt;b&gt;more&lt;/b&gt;</description><link>" + link + "</link><pubDate>" + date
           + "</pubDate></item>";
}

// One long walk through the window in which each step starts from the state the step before left.
// The unread count of Markets runs 2 (m1, m2), 3 after the refresh brings m4, 2 once m4 is read
// and 1 once m1 is read.
TEST_F(RssWindow, ShowsTheStoredChannelsAndMergesTheRefresh)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string markets = CStringA(Address("/markets.xml")).GetString();
    const CString marketsUrl = Address("/markets.xml");
    const std::string bonds = CStringA(Address("/bonds.xml")).GetString();
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the window opens and reads it. The indentation and the empty description are part of
    // the stored form being read.
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss>\n\t<channel><title>Markets</title><link>" << markets << "</link><description/>"
        << Item("m1", "Wed, 30 Dec 2026 14:05:00 GMT", false) << Item("m2", "Wed, 30 Dec 2026 13:05:00 GMT", false)
        << Item("m3", "Wed, 30 Dec 2026 12:05:00 GMT", true) << "</channel>\n\t<channel><title>bonds</title><link>"
        << bonds << "</link><description/>" << Item("b1", "Wed, 30 Dec 2026 11:05:00 GMT", true) << "</channel>\n</rss>";
    // m1 repeats a stored link and must not be added again, though its other fields differ from
    // the stored ones. m4 is new and an hour younger than m1, so it has to come up as the first
    // row.
    Feeds->SetBody("/markets.xml", "<rss><channel><title>Markets</title><item><title>m1 title</title><link>m1</link>"
                                   "</item><item><title>new</title><link>m4</link><pubDate>Wed, 30 Dec 2026 "
                                   "15:05:00 GMT</pubDate></item></channel></rss>");
    Feeds->SetBody("/bonds.xml", "<feed><title>now atom</title></feed>");
    // The refresh the start sends is answered once the stored items are checked.
    Feeds->HoldAnswers(true);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the reader, not a stand-in: " << H.LogText();
    EXPECT_EQ(W(frame->SectionName), L"RSS-0");
    // Three nodes are expected: the root and the two channels. m3 and b1 are stored as read, so
    // the root counts just m1 and m2.
    std::vector<CString> texts = frame->Tree->NodeTexts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(W(texts[0]), L"All Channels (2)");
    EXPECT_EQ(W(texts[1]), L"bonds") << "by title without regard to case, no count without unread items";
    EXPECT_EQ(W(texts[2]), L"Markets (2)");
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 4) << "All Channels lists every channel's items";
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m1") << "newest first";
    EXPECT_EQ(W(frame->List->GetListCtrl().GetItemText(0, 3)), L"m1 text ") << "the description up to its first <";
    // Channels and items with unread items are drawn in the unread fonts.
    frame->ShowWindow(SW_SHOWNORMAL);
    // The window has to be shown and painted before the checks below, because DrawnUnread records
    // what the drawing code did.
    qel::gui::PumpPending();
    // Grabbing the window makes it draw. The tree's picture is kept for the pixel checks; the list
    // is grabbed just for the drawing, so that its DrawnUnread is filled.
    const qel::gui::CWindowImage treeImage = qel::gui::GrabWindow(frame->Tree->GetSafeHwnd(), TRUE);
    (void)qel::gui::GrabWindow(frame->List->GetSafeHwnd(), TRUE);
    if constexpr (!qel::skin::kClassicControls) {
        // The expanded root's button: the skinned tree's filled triangle.
        CTreeCtrl& tree = frame->Tree->GetTreeCtrl();
        RECT button{};
        TVGETITEMPARTRECTINFO part{tree.GetRootItem(), &button, TVGIPR_BUTTON};
        ASSERT_TRUE(tree.SendMessage(TVM_GETITEMPARTRECT, 0, reinterpret_cast<LPARAM>(&part)));
        CRect row;
        tree.GetItemRect(tree.GetRootItem(), &row, FALSE);
        // The button's rectangle gives the column and the row's rectangle gives the line, so the
        // point is the middle of the button within its row.
        const CPoint c((button.left + button.right) / 2, (row.top + row.bottom) / 2);
        // The strip is 6 pixels wide and 1 high, so a count of 6 means that it is filled entirely:
        // the low edge of the triangle. The next check takes a point near the upper left, which
        // must still show the background, so a filled square would not pass.
        EXPECT_EQ(treeImage.CountPixels(CRect(c.x - 3, c.y + 3, c.x + 3, c.y + 4), RGB(230, 230, 230)), 6);
        EXPECT_EQ(treeImage.GetPixel(c.x - 3, c.y - 2), RGB(24, 24, 24)) << "above the triangle's slope";
    }
    // Only the two nodes with unread items are recorded, in drawing order from top to bottom;
    // bonds has none and is missing.
    ASSERT_EQ(frame->Tree->DrawnUnread.size(), 2u);
    EXPECT_EQ(W(frame->Tree->DrawnUnread[0]), L"All Channels (2)");
    EXPECT_EQ(W(frame->Tree->DrawnUnread[1]), L"Markets (2)");
    EXPECT_EQ(frame->List->DrawnUnread, (std::vector<int>{0, 1})) << "m1 and m2 unread";
    // A selection by the program fills the list once, one by the keyboard too.
    const int fills = frame->List->Fills;
    // The channel is looked up by its address, because the tree selects by the channel pointer of
    // the store and not by title.
    CRssChannel* marketsChannel = nullptr;
    H.Global->Cache.m_mapRssChannels.Lookup(marketsUrl, marketsChannel);
    ASSERT_NE(marketsChannel, nullptr);
    frame->Tree->SelectChannel(marketsChannel);
    EXPECT_EQ(frame->List->Fills, fills + 1);
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 3);
    frame->Tree->SetFocus();
    // bonds stands directly above Markets, so one Up key selects it. The fill count must rise by
    // exactly one: two would mean that a selection is handled twice.
    frame->Tree->SendMessage(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(frame->List->Fills, fills + 2);
    EXPECT_EQ(frame->Tree->GetSelectedChannel(), frame->List->ItemAt(0)->channel) << "bonds";
    // The root's item data is a channel pointer too, the one that stands for all channels, so the
    // root is selected in the same way as a feed.
    frame->Tree->SelectChannel(reinterpret_cast<CRssChannel*>(
        frame->Tree->GetTreeCtrl().GetItemData(frame->Tree->GetTreeCtrl().GetRootItem())));
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 4);
    // A channel no visible node carries empties the list, the selection kept.
    CRssChannel stray;
    // The stray channel is in no node, so there is nothing to select: the list goes empty while
    // the tree still names All Channels. Selecting the root again then has to fill the list,
    // although it was the selected node all along.
    frame->Tree->SelectChannel(&stray);
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 0);
    EXPECT_EQ(frame->Tree->GetSelectedChannel(), frame->Tree->GetFirstVisibleChannel()) << "All Channels";
    frame->Tree->SelectChannel(frame->Tree->GetFirstVisibleChannel());
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 4);
    // Nothing focused yet: the preview's empty page in the preview colour.
    const qel::gui::CWindowImage empty = qel::gui::GrabWindow(frame->Preview->GetSafeHwnd(), TRUE);
    EXPECT_EQ(empty.GetPixel(empty.Width() / 2, empty.Height() / 2), RGB(60, 60, 60));

    // The start refreshed both feeds: only m4 is new; the Atom feed changes nothing.
    EXPECT_EQ(frame->Refreshes, 2);
    // The peer held its answers until here, so everything above was checked on the stored items
    // alone. Without the hold, m4 could arrive early and change the counts and the first row.
    Feeds->HoldAnswers(false);
    // The wait is for both answers. A feed that cannot be used counts as completed as well, or
    // this would never reach 2.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Completions >= 2; })) << H.LogText();
    texts = frame->Tree->NodeTexts();
    EXPECT_EQ(W(texts[2]), L"Markets (3)");
    EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 5);
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m4");

    // The focus leaving an item reads it.
    CListCtrl& list = frame->List->GetListCtrl();
    // Taking the focus shows the page but does not read the item; m4 is read at the later step
    // that clears its focus.
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    // The preview page: the title bold, the link under "View full article...".
    const CString preview = frame->Preview->ShownText();
    EXPECT_EQ(W(preview).find(L"new"), 0u) << W(preview);
    EXPECT_NE(W(preview).find(L"View full article..."), std::wstring::npos) << W(preview);
    // The focused item's page is also the preview file's.
    CString written;
    // The page is also stored in a file. It is compared with the page built again from the same
    // item and the frame's preview colours, so a change of either must reach the file too.
    ASSERT_TRUE(ReadUnicodeTextFile(RssPreviewFile, written));
    EXPECT_EQ(W(written), W(RssPreviewPage(*frame->List->ItemAt(0), frame->PreviewText, frame->PreviewBack)));
    // A title is shown as text, the description rendered as the feed gave it.
    CRssFeedItem* first = frame->List->ItemAt(0);
    // The item in the store is changed directly, so its own title and description are kept aside
    // and put back below; the steps that follow and the saved cache file work with the same item.
    const CString title = first->title, description = first->description;
    first->title = _T("<script>alert(1)</script>");
    first->description = _T("<b>bold</b> words");
    // The focus does not move here, so nothing would redraw the page by itself; the preview is
    // asked for directly.
    frame->List->ShowItemPreview(0);
    const std::wstring page = W(frame->Preview->ShownText());
    // The title's tags must come out as readable text at the very start of the page, which shows
    // that they were escaped. The description's <b> must be gone while its words remain, which
    // shows that it was rendered.
    EXPECT_EQ(page.find(L"<script>alert(1)</script>"), 0u) << page;
    EXPECT_NE(page.find(L"bold words"), std::wstring::npos) << page;
    EXPECT_EQ(page.find(L"<b>"), std::wstring::npos) << page;
    first->title = title;
    first->description = description;
    frame->List->ShowItemPreview(0);
    // Clearing the focus of row 0 reads m4. Row 1, m1, then takes the focus, and the root drops
    // from 3 to 2.
    list.SetItemState(0, 0, LVIS_FOCUSED | LVIS_SELECTED);
    list.SetItemState(1, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
    EXPECT_EQ(W(frame->Tree->NodeTexts()[0]), L"All Channels (2)");
    // Marking the focused item unread takes the focus from it, so it stays unread.
    frame->SendMessage(WM_COMMAND, rsswnd::UnreadCommand);
    EXPECT_FALSE(frame->List->ItemAt(1)->read);
    EXPECT_EQ(list.GetItemState(1, LVIS_FOCUSED), 0u);
    // m1 has lost the focus but is still selected, and the command works on the selection: m1
    // becomes read and m2 is the one item left unread in Markets.
    frame->SendMessage(WM_COMMAND, rsswnd::ReadCommand);
    EXPECT_EQ(W(frame->Tree->NodeTexts()[2]), L"Markets (1)");

    // A click on Title moves nothing but turns the direction; the next fill sorts oldest first.
    auto clickHeading = [&](int column) {
        // Sends the parent the notification a list control sends for a click on a heading. iItem
        // is -1 because such a click belongs to no row; iSubItem carries the column.
        NMLISTVIEW click{};
        click.hdr.hwndFrom = list.GetSafeHwnd();
        click.hdr.idFrom = static_cast<UINT_PTR>(list.GetDlgCtrlID());
        click.hdr.code = LVN_COLUMNCLICK;
        click.iItem = -1;
        click.iSubItem = column;
        list.GetParent()->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    };
    // Column 2 is Title. The rows stay as they are until FillFromChannel below runs and puts b1,
    // the item from 11:05, on top.
    clickHeading(2);
    EXPECT_TRUE(frame->List->SortAscending);
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m4");
    frame->List->FillFromChannel(frame->Tree->GetSelectedChannel());
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"b1") << "oldest first";
    // A click on column 0 sorts at once, unlike the one on Title, so m4 is back on top without
    // another fill.
    clickHeading(0);
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"m4") << "newest first again";
    list.SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);

    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "rss-reader.png").c_str())));

    // Closing writes the cache file with what the refresh brought.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    std::ifstream in(CRssFeedFrame::CacheFilePath());
    // The extra parentheses around the first iterator keep the compiler from reading this line as
    // the declaration of a function.
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("<link>m4</link>"), std::string::npos);
    EXPECT_FALSE(H.Global->Cache.m_mapRssChannels.IsEmpty()) << "the channels outlive the window";
}

// A complete small feed with one item, whose link decides whether the reader takes it as new. The
// channel title is what an added feed is listed under.
std::string Feed(const std::string& title, const std::string& link)
{
    return "<rss><channel><title>" + title + "</title><item><title>" + link + " title</title><link>" + link
           + "</link><pubDate>Wed, 30 Dec 2026 10:05:00 GMT</pubDate></item></channel></rss>";
}

// Collects one column in the order shown, so a single comparison checks both the content and the
// sorting.
std::vector<std::wstring> Rows(CListCtrl& list, int column)
{
    std::vector<std::wstring> rows;
    for (int row = 0; row < list.GetItemCount(); ++row)
        rows.push_back(W(list.GetItemText(row, column)));
    return rows;
}

// Does for the feed list in the dialog what a click on a heading does: the dialog, as the list's
// parent, gets the notification under the list's control id.
void ClickColumn(CWnd& dialog, CListCtrl& list, int column)
{
    NMLISTVIEW click{};
    click.hdr.hwndFrom = list.GetSafeHwnd();
    click.hdr.idFrom = rss::FeedList;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = column;
    dialog.SendMessage(WM_NOTIFY, rss::FeedList, reinterpret_cast<LPARAM>(&click));
}

// A control that does not exist counts as disabled, so a true result also proves that the button
// is there.
bool Enabled(CWnd& dialog, UINT id)
{
    CWnd* button = dialog.GetDlgItem(static_cast<int>(id));
    return button != nullptr && button->IsWindowEnabled();
}

// The dialogs are modal, so each WhenUp callback is set before the command or click that opens its
// dialog, and it runs inside that dialog's message loop. A callback has to end with a click that
// closes the dialog, or the SendMessage or Click outside would not return.
TEST_F(RssWindow, ManagesTheFeeds)
{
    using dlgtest::Click;
    using dlgtest::TakeBoxes;
    using dlgtest::WhenUp;
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string alpha = CStringA(Address("/alpha.xml")).GetString();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss><channel><title>Alpha</title><link>" << alpha << "</link></channel><channel><title>beta</title><link>"
        << CStringA(Address("/beta.xml")).GetString() << "</link></channel><channel><title>Gamma</title><link>"
        << CStringA(Address("/gamma.xml")).GetString() << "</link>" << Item("g1", "Wed, 30 Dec 2026 09:05:00 GMT", false)
        << "</channel></rss>";
    // Each of these bodies offers an item with the link "x". The final count of two rows, u1 and
    // n1, holds only as long as none of them reaches the reader.
    for (const char* path : {"/alpha.xml", "/beta.xml", "/gamma.xml"})
        Feeds->SetBody(path, Feed("same", "x"), 0);
    Feeds->SetBody("/Alpha.xml", Feed("Upper alpha", "u1"));
    Feeds->SetBody("/new.xml", Feed("Fresh", "n1"));
    Feeds->SetBody("/atom.xml", "<feed><title>atom</title></feed>");
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The requests of the start must all have reached the peer before the dialog opens. The dialog
    // part counts requests before and after an Add, and a late one from the start would upset that
    // count.
    ASSERT_TRUE(H.PumpUntil([&] { return Feeds->Requests().size() >= 3; })) << "the start's refreshes";
    // Empties the records, so that the comparisons below see only the boxes this test causes.
    TakeBoxes();

    // Set inside the callback and checked at the end. If the dialog never came up, none of its
    // checks would run and the test would pass without them.
    bool ran = false;
    WhenUp(L"Manage RSS Feeds", [&](CWnd& up) {
        ran = true;
        auto* manage = dynamic_cast<CRssFeedManageDlg*>(&up);
        ASSERT_NE(manage, nullptr);
        CListCtrl& list = manage->m_list;
        // Small letters come after capitals by code unit, so descending order is b (0x62), G
        // (0x47), A (0x41). Sorting without regard to case would give Gamma, beta, Alpha.
        EXPECT_EQ(Rows(list, 0), (std::vector<std::wstring>{L"beta", L"Gamma", L"Alpha"})) << "descending by code unit";
        // The buttons are enabled and disabled in idle handling. The message is sent by hand so
        // that the state is up to date at this point; with no row selected, both are off.
        up.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(Enabled(up, rss::EditButton));
        EXPECT_FALSE(Enabled(up, rss::DeleteButton));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(up.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "rss-manage.png").c_str())));
        ClickColumn(up, list, 0);
        EXPECT_EQ(Rows(list, 0), (std::vector<std::wstring>{L"Alpha", L"Gamma", L"beta"}));
        ClickColumn(up, list, 1);
        EXPECT_EQ(Rows(list, 0), (std::vector<std::wstring>{L"Alpha", L"Gamma", L"beta"})) << "the URL keeps the order";
        // The first click turned the direction to ascending, the second turns it back to
        // descending. Only the flag shows this, because a click on the URL column moves no row.
        EXPECT_FALSE(manage->SortAscending) << "but the direction turns";

        // Add: empty (the dialog stays), the stored address, Atom, file:, another case, a new feed.
        auto add = [&](const CString& location, bool first) {
            // The location and the flag are copied into the callback because it runs later, from
            // the Add dialog's own loop.
            WhenUp(L"Add RSS Feed", [&, location, first](CWnd& dialog) {
                if (first) {
                    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                                          qel::Utf8ToWide((Folder() + "rss-add.png").c_str())));
                    // The answer has to be queued before the click that brings the box up, since
                    // the click returns only after the box is answered.
                    qel::gui::QueueMessageBoxAnswer(IDOK);
                    Click(dialog, IDOK);
                    EXPECT_TRUE(dialog.IsWindowVisible()) << "an empty location keeps the dialog";
                }
                dialog.SetDlgItemText(rss::LocationEdit, location);
                // This answer is for a refusal. A successful Add shows no box and leaves it in the
                // queue, which is why the queue is cleared after such calls.
                qel::gui::QueueMessageBoxAnswer(IDOK);
                Click(dialog, IDOK);
            });
            Click(up, rss::AddButton);
        };
        // The first run shows both refusals in one dialog: the empty location, which keeps it
        // open, and then an address that is already stored.
        add(Address("/alpha.xml"), true);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Add RSS Feed|Please enter a location.",
                                                         "Error|This RSS feed already exists"}));
        // The number of requests so far. Of the next two addresses only the Atom one may reach the
        // peer, so the count must rise by exactly one.
        const std::size_t asked = Feeds->Requests().size();
        add(Address("/atom.xml"), false);
        add(_T("file:///etc/passwd"), false);
        const std::vector<std::string> boxes = TakeBoxes();
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], "Rss Feeds|The content from " + std::string(CStringA(Address("/atom.xml")).GetString())
                                + " cannot be processed.  The link may not point to a valid RSS source.");
        EXPECT_NE(boxes[1].find("file:///etc/passwd cannot be processed"), std::string::npos) << boxes[1];
        EXPECT_EQ(Feeds->Requests().size(), asked + 1) << "file: is never fetched";
        qel::gui::ClearMessageBoxAnswers();
        // This address differs from the stored /alpha.xml in one capital letter. It is accepted
        // because addresses are compared with regard to case, and the peer serves another body for
        // it.
        add(Address("/Alpha.xml"), false);
        add(Address("/new.xml"), false);
        EXPECT_TRUE(TakeBoxes().empty());
        // Both adds succeeded and left their IDOK answers unused. If they stayed, the first would
        // answer the delete question further down in place of the queued IDNO.
        qel::gui::ClearMessageBoxAnswers();
        // The three stored feeds and the two new ones. New rows go to the end although the list
        // was sorted before, so rows 0 and 1 are still Alpha and Gamma for the steps below.
        ASSERT_EQ(list.GetItemCount(), 5) << "another case is a feed of its own";
        EXPECT_EQ(W(list.GetItemText(3, 0)), L"Upper alpha");
        EXPECT_EQ(W(list.GetItemText(4, 0)), L"Fresh") << "appended, not sorted";
        CRssChannel* fresh = nullptr;
        EXPECT_TRUE(frame->Channels().Lookup(Address("/new.xml"), fresh));
        EXPECT_NE(fresh, nullptr);

        // Edit: the name goes back into the channel, an empty one too.
        list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        // A click with the mouse would set the selection, the focus and the selection mark
        // together. The test sets the states by hand, so it sets the mark as well.
        list.SetSelectionMark(0);
        // The selection has changed, so the buttons need another idle pass before they are
        // checked.
        up.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(Enabled(up, rss::EditButton));
        EXPECT_TRUE(Enabled(up, rss::DeleteButton));
        WhenUp(L"Edit RSS Feed", [&](CWnd& dialog) {
            EXPECT_EQ(W(dlgtest::TextOf(dialog, rss::NameEdit)), L"Alpha");
            EXPECT_EQ(W(dlgtest::TextOf(dialog, rss::ShownLocation)), W(Address("/alpha.xml")));
            EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "rss-edit.png").c_str())));
            dialog.SetDlgItemText(rss::NameEdit, L"");
            Click(dialog, IDOK);
        });
        Click(up, rss::EditButton);
        EXPECT_EQ(W(manage->RowChannel(0)->title), L"");

        // Delete: No keeps it; Yes takes Gamma out of the store and the reader.
        list.SetItemState(0, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetSelectionMark(1);
        ASSERT_EQ(W(manage->RowChannel(1)->title), L"Gamma");
        // The same deletion is asked for twice, with No and then Yes. The box record below must
        // hold the question two times, so it is not skipped on the second press.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Click(up, rss::DeleteButton);
        EXPECT_EQ(list.GetItemCount(), 5);
        qel::gui::QueueMessageBoxAnswer(IDYES);
        Click(up, rss::DeleteButton);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Delete RSS Feed|Are you sure you want to delete this RSS feed?",
                                                         "Delete RSS Feed|Are you sure you want to delete this RSS feed?"}));
        EXPECT_EQ(list.GetItemCount(), 4);
        CRssChannel* gone = nullptr;
        // The feed must be gone from the store as well and not just from the dialog's list.
        EXPECT_FALSE(frame->Channels().Lookup(Address("/gamma.xml"), gone));
        for (int row = 0; row < frame->List->GetListCtrl().GetItemCount(); ++row)
            EXPECT_NE(W(frame->List->ItemAt(row)->link), L"g1") << "the reader lists the remaining channels";
        // Alpha and beta have no items and Gamma's g1 went with its channel, so what is left comes
        // from the two feeds added here.
        EXPECT_EQ(frame->List->GetListCtrl().GetItemCount(), 2) << "u1 and n1";
        Click(up, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::ManageCommand);
    ASSERT_TRUE(ran);
    const std::vector<CString> texts = frame->Tree->NodeTexts();
    // The root and the four remaining feeds: the renamed Alpha, beta, Upper alpha and Fresh.
    ASSERT_EQ(texts.size(), 5u) << "the tree again after the dialog";
    EXPECT_EQ(W(texts[0]), L"All Channels (2)");
    EXPECT_EQ(frame->Tree->GetSelectedChannel()->title, rss::AllChannels);
}

// Runs `act` once `ready` holds, from a timer of the message loop that is
// running then (a nested one too).
void WhenReady(std::function<bool()> ready, std::function<void()> act)
{
    // The timer callback is a plain function without a context, so the condition and the action
    // have to be static. Only one wait can be pending: a second call before the first has fired
    // replaces both.
    static std::function<bool()> s_ready;
    static std::function<void()> s_act;
    s_ready = std::move(ready);
    s_act = std::move(act);
    // A timer without a window gets its id from the system. The callback receives that id and
    // needs it to stop the timer.
    SetTimer(nullptr, 0, 1, [](HWND, UINT, UINT_PTR id, DWORD) {
        if (!s_ready || !s_ready())
            return;
        // The timer is stopped and both functions are cleared before the action runs. The action
        // may open a modal dialog, whose loop would go on delivering ticks, and it may call
        // WhenReady again. Moving the action into a local keeps it alive while it runs, even if
        // the static is set anew.
        KillTimer(nullptr, id);
        s_ready = nullptr;
        std::function<void()> run = std::move(s_act);
        s_act = nullptr;
        if (run)
            run();
    });
}

// Add pressed again while the first Add's fetch still waits for the feed:
// the same address is stored once, with one row that is the stored channel.
TEST_F(RssWindow, AnAddressAddedAgainWhileItsFirstFetchWaitsIsStoredOnce)
{
    using dlgtest::Click;
    using dlgtest::TakeBoxes;
    using dlgtest::WhenUp;
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetBody("/twice.xml", Feed("Twice", "t1"));
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    TakeBoxes();
    const CString address = Address("/twice.xml");
    auto asked = [&] {
        // Counts the requests for this path alone, so other requests to the peer do not matter.
        const std::vector<std::string> requests = Feeds->Requests();
        return std::count(requests.begin(), requests.end(), std::string("/twice.xml"));
    };

    // pressedAgain shows that the second press really happened; without it the test would also
    // pass for a single Add.
    bool ran = false, pressedAgain = false;
    WhenUp(L"Manage RSS Feeds", [&](CWnd& up) {
        ran = true;
        auto* manage = dynamic_cast<CRssFeedManageDlg*>(&up);
        ASSERT_NE(manage, nullptr);
        // From here on the peer keeps its answers back, so the first Add stays in its fetch until
        // the second press releases it.
        Feeds->HoldAnswers(true);
        WhenUp(L"Add RSS Feed", [&](CWnd& dialog) {
            dialog.SetDlgItemText(rss::LocationEdit, address);
            Click(dialog, IDOK);
        });
        // The second press comes while the first fetch waits unanswered.
        WhenReady([&] { return asked() == 1 && CWnd::FindWindow(nullptr, L"Add RSS Feed") == nullptr; },
                  [&] {
                      // This runs inside the loop in which the first Click on Add is still
                      // waiting. The condition above also asks for the first Add dialog to be
                      // gone; otherwise the next WhenUp, which goes by the title, could catch that
                      // one instead of the new dialog.
                      pressedAgain = true;
                      WhenUp(L"Add RSS Feed", [&](CWnd& dialog) {
                          dialog.SetDlgItemText(rss::LocationEdit, address);
                          // The answers are released before OK is pressed, because that click does
                          // not return before its own fetch is done, and nothing after it could
                          // release them.
                          Feeds->HoldAnswers(false);
                          Click(dialog, IDOK);
                      });
                      Click(up, rss::AddButton);
                  });
        // One of the two adds ends in a refusal, and its box needs an answer whichever of them it
        // is.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(up, rss::AddButton);
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_TRUE(pressedAgain);
        CListCtrl& list = manage->m_list;
        // Both fetches succeed, so the address has to be checked again once the answer is in; a
        // check before the fetch alone would leave two rows here.
        ASSERT_EQ(list.GetItemCount(), 1);
        CRssChannel* stored = nullptr;
        ASSERT_TRUE(frame->Channels().Lookup(address, stored));
        // The row must point to the object in the store. A row with a channel of its own would
        // rename or delete something the reader does not use.
        EXPECT_EQ(manage->RowChannel(0), stored) << "the row is the stored channel";
        EXPECT_EQ(W(stored->title), L"Twice");
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Error|This RSS feed already exists"}));
        Click(up, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::ManageCommand);
    ASSERT_TRUE(ran);
    // The store's map holds the All Channels entry beside the feeds, so one feed makes two.
    EXPECT_EQ(frame->Channels().GetCount(), 2) << "the feed and All Channels";
}

// Three visits to the settings dialog, each starting from what the one before accepted: a refused
// and then a changed set of values, the hidden column shown again, and defaults that are
// cancelled.
TEST_F(RssWindow, SettingsGoToThePanes)
{
    using dlgtest::Click;
    using dlgtest::TakeBoxes;
    using dlgtest::WhenUp;
    ASSERT_TRUE(Start()) << H.LogText();
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_EQ(frame->RefreshChoice, 2);
    EXPECT_EQ(frame->UnreadStyle, 0);
    EXPECT_EQ(frame->CacheLimit, 5);
    CListCtrl& list = frame->List->GetListCtrl();
    TakeBoxes();
    auto columns = [](CWnd& dialog) {
        // The dialog is built anew at each opening, so the list box is looked up again in each
        // instead of keeping a pointer to it.
        return dynamic_cast<CCheckListBox*>(dialog.GetDlgItem(CRssSettingsDlg::ColumnListId));
    };

    bool ran = false;
    WhenUp(L"RSS Settings", [&](CWnd& up) {
        ran = true;
        CCheckListBox* boxes = columns(up);
        ASSERT_NE(boxes, nullptr);
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(boxes->GetCheck(column), 1) << column;
        auto* refresh = static_cast<CComboBox*>(up.GetDlgItem(CRssSettingsDlg::RefreshList));
        EXPECT_NE(dynamic_cast<CQelCombo*>(refresh), nullptr) << "the refresh list is the skinned combo";
        EXPECT_NE(dynamic_cast<CQelEdit*>(up.GetDlgItem(CRssSettingsDlg::CacheEdit)), nullptr)
            << "the cache days edit is the skinned edit";
        EXPECT_EQ(W(dlgtest::TextOf(up, CRssSettingsDlg::RefreshList)), L"10 minutes");
        EXPECT_EQ(refresh->GetCurSel(), 2);
        EXPECT_EQ(up.IsDlgButtonChecked(CRssSettingsDlg::BoldRadio), BST_CHECKED);
        EXPECT_EQ(W(dlgtest::TextOf(up, CRssSettingsDlg::CacheEdit)), L"5");
        EXPECT_TRUE(qel::gui::GrabWindowToPng(up.GetSafeHwnd(), qel::Utf8ToWide((Folder() + "rss-settings.png").c_str())));

        // 15 is one above the highest accepted limit of 14. The refusal must leave the dialog
        // open, so that the same callback can go on with valid values.
        up.SetDlgItemText(CRssSettingsDlg::CacheEdit, L"15");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(up, IDOK);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"RSS Feeds|Please enter a value between 0 and 14 for cache limit."}));
        EXPECT_TRUE(up.IsWindowVisible()) << "15 days keep the dialog";
        // Description and Title are both cleared. The column widths checked after OK tell them
        // apart: the first goes to 0, while the second keeps a width because Title cannot be
        // hidden.
        boxes->SetCheck(3, 0);
        boxes->SetCheck(2, 0);
        up.CheckRadioButton(CRssSettingsDlg::BoldRadio, CRssSettingsDlg::ItalicRadio, CRssSettingsDlg::ItalicRadio);
        refresh->SetCurSel(0);
        // 0 is the lower end of the accepted range and has to be taken as a real value and not as
        // an empty field.
        up.SetDlgItemText(CRssSettingsDlg::CacheEdit, L"0");
        Click(up, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::SettingsCommand);
    ASSERT_TRUE(ran);
    EXPECT_EQ(list.GetColumnWidth(3), 0) << "Description hidden";
    EXPECT_GT(list.GetColumnWidth(2), 0) << "Title stays shown";
    EXPECT_EQ(frame->CacheLimit, 0) << "0 is accepted";
    EXPECT_EQ(frame->RefreshChoice, 0);
    EXPECT_EQ(frame->UnreadStyle, 1);
    LOGFONT item{}, unread{};
    ASSERT_NE(frame->ItemFont.GetLogFont(&item), 0);
    ASSERT_NE(frame->ItemUnreadFont.GetLogFont(&unread), 0);
    EXPECT_TRUE(unread.lfItalic);
    EXPECT_EQ(unread.lfWeight, item.lfWeight) << "italic keeps the weight";
    // Style 0 is the bold form and style 1 the italic one. Bold is applied to the font that is
    // already italic, to show that a style changes just its own attribute.
    const LOGFONT bold = CRssSettingsDlg::UnreadForm(unread, 0);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    EXPECT_TRUE(bold.lfItalic) << "bold keeps the slant";
    // The default of -1 cannot be a stored limit, so getting it back means that the key does not
    // exist yet.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(_T("RSS-0"), _T("CacheLimit"), -1, H.Global->LastStateIni)), -1)
        << "RSS-0 is written when the window closes, not on OK";

    // Shown again: 70 wide. Restore Defaults then Cancel changes nothing.
    WhenUp(L"RSS Settings", [&](CWnd& up) {
        columns(up)->SetCheck(3, 1);
        Click(up, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::SettingsCommand);
    // A hidden column has width 0 and its earlier width is not brought back; it gets a fixed 70.
    EXPECT_EQ(list.GetColumnWidth(3), 70);
    WhenUp(L"RSS Settings", [&](CWnd& up) {
        // The dialog opens with the frame's present values, so the 0 accepted before is shown.
        // Restore Defaults then changes the controls only, and Cancel drops that, as the frame's
        // three values show.
        EXPECT_EQ(W(dlgtest::TextOf(up, CRssSettingsDlg::CacheEdit)), L"0");
        Click(up, CRssSettingsDlg::RestoreButton);
        EXPECT_EQ(W(dlgtest::TextOf(up, CRssSettingsDlg::CacheEdit)), L"5");
        EXPECT_EQ(up.IsDlgButtonChecked(CRssSettingsDlg::BoldRadio), BST_CHECKED);
        Click(up, IDCANCEL);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::SettingsCommand);
    EXPECT_EQ(frame->CacheLimit, 0);
    EXPECT_EQ(frame->UnreadStyle, 1);
    EXPECT_EQ(frame->RefreshChoice, 0);

    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(_T("RSS-0"), _T("CacheLimit"), -1, H.Global->LastStateIni)), 0);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileInt(_T("RSS-0"), _T("UnreadFont"), -1, H.Global->LastStateIni)), 1);
    const std::wstring widths = W(GetPrivateProfileString(_T("RSS-0"), _T("RssColWidths"), _T(""), H.Global->LastStateIni));
    // The widths are stored in one line with blanks between them, so the part after the last blank
    // is that of Description. The order key names four columns: the filler column is in neither.
    EXPECT_EQ(widths.substr(widths.rfind(L' ') + 1), L"70") << widths;
    EXPECT_EQ(W(GetPrivateProfileString(_T("RSS-0"), _T("RssColumns"), _T(""), H.Global->LastStateIni)), L"0 1 2 3");
}

TEST_F(RssWindow, StoredWidthsAndOrderComeBack)
{
    ASSERT_TRUE(Start()) << H.LogText();
    // The keys have to be in the file before the window opens, because it reads them while it is
    // built.
    WritePrivateProfileString(_T("RSS-0"), _T("RssColWidths"), _T("0 90 120 140"), H.Global->LastStateIni);
    WritePrivateProfileString(_T("RSS-0"), _T("RssColumns"), _T("1 0"), H.Global->LastStateIni);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CListCtrl& list = frame->List->GetListCtrl();
    EXPECT_EQ(list.GetColumnWidth(0), 0) << "a stored 0 stays hidden";
    EXPECT_EQ(list.GetColumnWidth(1), 90);
    // The list has five columns, the four named ones and the filler, and GetColumnOrderArray wants
    // the full count. Only the first four are compared: the stored "1 0" comes first and the
    // missing 2 and 3 follow in their own order.
    int order[5] = {};
    ASSERT_TRUE(list.GetColumnOrderArray(order, 5));
    EXPECT_EQ(std::vector<int>(order, order + 4), (std::vector<int>{1, 0, 2, 3})) << "1 0 completed";
}

// The caption and the menu come from `ControlBars` (default "1,1,0,1")
// alone; the older keys are not read.
TEST_F(RssWindow, TheBarsComeFromControlBarsAlone)
{
    ASSERT_TRUE(Start()) << H.LogText();
    // The first number of the key decides on the caption and the second on the menu. The cases
    // cover no key, each of the two turned off alone, and a list that is shorter than four
    // numbers.
    const struct {
        LPCTSTR controlBars; // null: none stored
        bool caption, menu;
    } cases[] = {{nullptr, true, true}, {_T("0,1,0,1"), false, true}, {_T("1,0"), true, false}};
    for (const auto& c : cases) {
        // Without a key name the whole section is deleted, so nothing from the case before, or
        // from the default, remains.
        WritePrivateProfileString(_T("RSS-0"), nullptr, nullptr, H.Global->LastStateIni);
        // The older keys say "hidden" for both bars in every case. If they were read, the first
        // case would show neither caption nor menu.
        WritePrivateProfileString(_T("RSS-0"), _T("ShowTitle"), _T("0"), H.Global->LastStateIni);
        WritePrivateProfileString(_T("RSS-0"), _T("ShowMenu"), _T("0"), H.Global->LastStateIni);
        if (c.controlBars != nullptr)
            WritePrivateProfileString(_T("RSS-0"), _T("ControlBars"), c.controlBars, H.Global->LastStateIni);
        CRssFeedFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr) << H.LogText();
        const std::wstring bars = c.controlBars != nullptr ? c.controlBars : L"(none)";
        // WS_CAPTION is made of two style bits, so the masked value is compared with the whole
        // constant; a test for non-zero would also accept a window that has only a border.
        EXPECT_EQ((frame->GetStyle() & WS_CAPTION) == WS_CAPTION, c.caption) << bars;
        EXPECT_EQ(frame->GetMenu() != nullptr, c.menu) << bars;
        frame->DestroyWindow();
        qel::gui::PumpPending();
    }
}

// The bar keys that `ControlBars` replaced go when the window writes its keys.
TEST_F(RssWindow, ClosingDropsTheObsoleteBarKeys)
{
    ASSERT_TRUE(Start()) << H.LogText();
    // All four older keys are stored first. After the window has closed, reading each gives the
    // default "gone", which shows that it was removed and not merely left empty.
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        WritePrivateProfileString(_T("RSS-0"), key, _T("1"), H.Global->LastStateIni);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    for (LPCTSTR key : {_T("ShowTitle"), _T("ShowMenu"), _T("ShowTool"), _T("ShowStatus")})
        EXPECT_EQ(W(GetPrivateProfileString(_T("RSS-0"), key, _T("gone"), H.Global->LastStateIni)), L"gone") << key;
    EXPECT_EQ(W(GetPrivateProfileString(_T("RSS-0"), _T("ControlBars"), _T(""), H.Global->LastStateIni)), L"1,1,0,0");
}

// Dragging dividers of the item list's header narrows the columns, and the
// empty filler column behind the four takes up the rest of the list (it
// starts empty: the default widths are wider than the list).
TEST_F(RssWindow, DraggedDividersLeaveNoGapBehindTheColumns)
{
    ASSERT_TRUE(Start()) << H.LogText();
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = frame->List->GetListCtrl();
    CHeaderCtrl* header = list.GetHeaderCtrl();
    ASSERT_NE(header, nullptr);
    auto filled = [&] {
        // The filler is found by its place in the order, the last. Its right edge must be the
        // list's right edge, or its own left edge when the columns already reach beyond the list:
        // in a list 480 wide, a filler starting at 400 ends at 480, and one starting at 500 ends
        // at 500, so it is empty.
        CRect last, client;
        header->GetItemRect(header->OrderToIndex(4), &last);
        list.GetClientRect(&client);
        return testing::AssertionResult(last.right == std::max(client.right, last.left))
               << "filler " << last.left << ".." << last.right << ", list " << client.right;
    };
    ASSERT_TRUE(filled()) << "as built";
    // Drags the divider at the right end of a column to the left by the given number of pixels.
    // The rectangle is read at each drag, because narrowing one column moves those behind it.
    auto drag = [&](int column, int by) {
        CRect item;
        ASSERT_TRUE(header->GetItemRect(column, &item));
        const int y = item.CenterPoint().y;
        // The press is one pixel inside the column's right edge, where the header takes hold of
        // the divider. The release keeps the same distance, so the column narrows by exactly the
        // distance dragged.
        header->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right - 1, y));
        header->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.right - 1 - by, y));
        header->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(item.right - 1 - by, y));
        qel::gui::PumpPending();
    };
    const int title = list.GetColumnWidth(2);
    // 160 pixels are freed in all. The default width of column 0 is 100, so 40 remain, and the
    // filler must have become wider than 0.
    drag(0, 60);
    drag(2, 100);
    EXPECT_EQ(list.GetColumnWidth(0), 40);
    EXPECT_EQ(list.GetColumnWidth(2), title - 100);
    EXPECT_GT(list.GetColumnWidth(4), 0);
    EXPECT_TRUE(filled()) << "the filler stretched after the drags";
}

// A cache file that is XML of another root is not read: the start warns,
// the tree holds only "All Channels", and the next save keeps the file.
TEST_F(RssWindow, ACacheFileOfAnotherRootWarnsAndIsKept)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string original = "<feed><title>atom</title></feed>";
    std::ofstream(CRssFeedFrame::CacheFilePath()) << original;
    dlgtest::TakeBoxes();
    // The warning comes up while the window is being opened, so its answer is queued before the
    // command is sent.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_EQ(dlgtest::TakeBoxes(), (std::vector<std::string>{"|Error loading rss feeds from XML file"}));
    EXPECT_EQ(frame->Tree->NodeTexts().size(), 1u);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // The file the window could not use is found under the name with ".bak" and must be unchanged.
    std::ifstream kept(CRssFeedFrame::CacheFilePath() + ".bak");
    const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, original);
}

// A cache file that is cut short or holds a document type starts the window
// quietly with "All Channels" alone, and the save on closing keeps the old
// file instead of losing the subscriptions to an empty list.
TEST_F(RssWindow, AnUnreadableCacheFileIsKeptByTheNextSave)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string channel = "<channel><title>Markets</title><link>https://feeds.example/m</link>"
                                "<description>kept</description></channel>";
    const std::string cases[] = {
        "<rss>\n\t" + channel + "\n\t<channel><title>Cut", // cut short by a crash or a full disk
        "<!DOCTYPE rss><rss>\n\t" + channel + "\n</rss>",    // refused unread
    };
    for (const std::string& original : cases) {
        SCOPED_TRACE(original);
        // The loop opens a window twice in one test, and both the channels and the copy from the
        // first round would survive. Without this the second round could pass on what the first
        // one left.
        H.Global->Cache.ClearRssChannels();
        std::remove((CRssFeedFrame::CacheFilePath() + ".bak").c_str());
        // Written and read in binary mode, so that the comparison with the kept file is byte for
        // byte.
        std::ofstream(CRssFeedFrame::CacheFilePath(), std::ios::binary) << original;
        dlgtest::TakeBoxes();
        CRssFeedFrame* frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr) << H.LogText();
        EXPECT_TRUE(dlgtest::TakeBoxes().empty()) << "no message for a file that does not read";
        EXPECT_EQ(frame->Tree->NodeTexts().size(), 1u);
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
        // OpenFromMenu and the files of the next round need the first window to be gone, so the
        // test stops here if it is still open.
        ASSERT_TRUE(H.Global->Frames.IsEmpty());
        std::ifstream kept(CRssFeedFrame::CacheFilePath() + ".bak", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, original);
        std::ifstream saved(CRssFeedFrame::CacheFilePath(), std::ios::binary);
        EXPECT_TRUE(saved.good()) << "the empty list is saved beside the kept file";
    }
}

// Deleting, renaming and refreshing act on the same stored channels, so the steps build on each
// other; the checks compare the list, the tree's counts and the store after each.
TEST_F(RssWindow, TheTreeRenamesAndDeletesTheListDeletesItems)
{
    using dlgtest::Click;
    using dlgtest::TakeBoxes;
    using dlgtest::WhenUp;
    ASSERT_TRUE(Start()) << H.LogText();
    const std::string markets = CStringA(Address("/markets.xml")).GetString();
    std::string old = Item("m1", "Wed, 30 Dec 2026 14:05:00 GMT", false);
    // Moves the first sighting of m1 back by 4 days by replacing the ten characters of the date.
    // That is still within the limit of 5 days, so the item is loaded.
    old.replace(old.find(DayAdded()), 10, DayAdded(4));
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss><channel><title>Markets</title><link>" << markets << "</link>" << old
        << Item("m2", "Wed, 30 Dec 2026 13:05:00 GMT", false) << "</channel><channel><title>bonds</title><link>"
        << CStringA(Address("/bonds.xml")).GetString() << "</link>" << Item("b1", "Wed, 30 Dec 2026 11:05:00 GMT", false)
        << "</channel></rss>";
    // The feed keeps offering m1 and m2 after they are deleted. This is what tells a freed item
    // from one kept as a marker at the later refresh.
    Feeds->SetBody("/markets.xml", "<rss><channel><title>Markets</title><item><title>again</title><link>m1</link>"
                                   "</item><item><title>m2 again</title><link>m2</link></item></channel></rss>");
    Feeds->SetBody("/bonds.xml", "", 0);
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The start's refresh has to be merged before anything is deleted. An answer arriving
    // afterwards would bring m1 back too early.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Completions >= 1; })) << H.LogText();
    TakeBoxes();

    // On the root nothing is asked.
    frame->SendMessage(WM_COMMAND, rsswnd::DeleteChannelCommand);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_FALSE(frame->Tree->HasChannelSelected());

    // The list deletes m1 (first seen 4 days ago) and m2 (today), both
    // unread, with the Delete key: m1 is freed, m2 stays as a marker.
    CListCtrl& list = frame->List->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 3);
    ASSERT_EQ(W(frame->List->ItemAt(0)->link), L"m1");
    ASSERT_EQ(W(frame->List->ItemAt(1)->link), L"m2");
    CRssChannel* marketsChannel = nullptr;
    ASSERT_TRUE(frame->Channels().Lookup(Address("/markets.xml"), marketsChannel));
    list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->List->SetFocus();
    // The key goes through the platform to the focused window, so the frame is shown and the list
    // given the focus first. This tests the way from the key to the command and not just the
    // command.
    qel::gui::SimulateKeyStroke(VK_DELETE);
    qel::gui::PumpPending();
    ASSERT_EQ(list.GetItemCount(), 1);
    EXPECT_EQ(W(frame->List->ItemAt(0)->link), L"b1");
    EXPECT_EQ(list.GetItemState(0, LVIS_SELECTED | LVIS_FOCUSED), static_cast<UINT>(LVIS_SELECTED | LVIS_FOCUSED))
        << "the row moving into the focused row's place";
    CRssFeedItem* kept = nullptr;
    EXPECT_FALSE(marketsChannel->items.Lookup(_T("m1"), kept)) << "freed";
    // The marker keeps its link as the key, which is all a refresh needs to leave the item out. It
    // counts as read, so it does not show in the unread count, and its title is emptied.
    ASSERT_TRUE(marketsChannel->items.Lookup(_T("m2"), kept));
    EXPECT_TRUE(kept->deleted);
    EXPECT_TRUE(kept->read);
    EXPECT_TRUE(kept->title.IsEmpty());
    EXPECT_EQ(marketsChannel->GetUnreadCount(), 0);
    EXPECT_EQ(W(frame->Tree->NodeTexts()[0]), L"All Channels (1)");
    EXPECT_EQ(W(frame->Tree->NodeTexts()[2]), L"Markets");
    // The refresh brings m1 back as a new unread item and leaves m2 out.
    const int before = frame->Completions;
    // The count from before is compared, not a fixed number, because the start's refresh has
    // already been counted.
    frame->SendMessage(WM_COMMAND, rsswnd::RefreshCommand);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Completions > before; })) << H.LogText();
    ASSERT_EQ(list.GetItemCount(), 2) << "m1 back, m2 still deleted";
    CRssFeedItem* back = nullptr;
    ASSERT_TRUE(marketsChannel->items.Lookup(_T("m1"), back));
    EXPECT_FALSE(back->read);
    EXPECT_FALSE(back->deleted);
    EXPECT_EQ(W(back->title), L"again");
    // The feed gives m1 no date, so the test does not fix its place beside b1 and accepts either
    // row.
    EXPECT_TRUE(W(frame->List->ItemAt(0)->link) == L"m1" || W(frame->List->ItemAt(1)->link) == L"m1");
    EXPECT_EQ(W(frame->Tree->NodeTexts()[2]), L"Markets (1)");

    // Rename Markets to nothing (accepted), then delete bonds: No keeps it, Yes takes it.
    CRssChannel* channel = nullptr;
    ASSERT_TRUE(frame->Channels().Lookup(Address("/markets.xml"), channel));
    frame->Tree->SelectChannel(channel);
    EXPECT_TRUE(frame->Tree->HasChannelSelected());
    WhenUp(L"Edit RSS Feed", [&](CWnd& dialog) {
        dialog.SetDlgItemText(rss::NameEdit, L"");
        Click(dialog, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::RenameChannelCommand);
    EXPECT_EQ(W(channel->title), L"");
    ASSERT_TRUE(frame->Channels().Lookup(Address("/bonds.xml"), channel));
    frame->Tree->SelectChannel(channel);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    frame->SendMessage(WM_COMMAND, rsswnd::DeleteChannelCommand);
    EXPECT_TRUE(frame->Channels().Lookup(Address("/bonds.xml"), channel));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->SendMessage(WM_COMMAND, rsswnd::DeleteChannelCommand);
    EXPECT_EQ(TakeBoxes().size(), 2u);
    // Lookup must fail now, so the pointer from the earlier lookups is not used again after this.
    EXPECT_FALSE(frame->Channels().Lookup(Address("/bonds.xml"), channel));
    // The root and the renamed Markets remain.
    EXPECT_EQ(frame->Tree->NodeTexts().size(), 2u);
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_NE(W(frame->List->ItemAt(row)->link), L"b1");

    // The list's pop-up, and the header's right click opens the window menu.
    auto menuTexts = [] {
        // Returns the texts of the first recorded pop-up, and an empty list when none was opened,
        // so a missing menu shows up as a difference in the comparison. Taking the records also
        // empties them.
        std::vector<std::wstring> texts;
        const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
        if (!menus.empty())
            for (const auto& item : menus[0].items)
                texts.push_back(W(item.text));
        return texts;
    };
    qel::gui::TakePopupMenuRecords();
    // The answer 0 closes the menu without a choice, so only its content is checked and no command
    // runs.
    qel::gui::QueuePopupMenuAnswer(0);
    // The list's parent gets the same notification as for a right click on a row.
    NMHDR click{list.GetSafeHwnd(), static_cast<UINT_PTR>(list.GetDlgCtrlID()), static_cast<UINT>(NM_RCLICK)};
    list.GetParent()->SendMessage(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
    // The pop-up is the resource's "RSS_ITEM" (so that a language module
    // translates it), with the frame's command ids.
    const std::vector<qel::gui::PopupMenuRecord> itemMenus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(itemMenus.size(), 1u);
    // Both menus are brought into pairs of id and text, so one comparison covers the order, the
    // commands and the wording. Separators appear as id 0 with an empty text.
    std::vector<std::pair<UINT, std::wstring>> shown, stored;
    for (const auto& item : itemMenus[0].items)
        shown.emplace_back(item.id, W(item.text));
    CMenu resource;
    ASSERT_TRUE(resource.LoadMenu(rsswnd::ContextMenuId));
    CMenu* popup = FindNamedPopup(resource, _T("RSS_ITEM"));
    ASSERT_NE(popup, nullptr);
    for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
        CString text;
        popup->GetMenuString(i, text, MF_BYPOSITION);
        stored.emplace_back(popup->GetMenuItemID(static_cast<int>(i)), W(text));
    }
    // The first comparison ties the menu to the resource, the second fixes what the resource has
    // to contain; either alone would miss a change of the other.
    EXPECT_EQ(shown, stored);
    EXPECT_EQ(shown, (std::vector<std::pair<UINT, std::wstring>>{{rsswnd::OpenCommand, L"Open in browser"},
                                                                 {0, L""},
                                                                 {rsswnd::UnreadCommand, L"Mark as unread"},
                                                                 {rsswnd::ReadCommand, L"Mark as read"},
                                                                 {0, L""},
                                                                 {rsswnd::DeleteItemsCommand, L"Delete"}}));
    qel::gui::QueuePopupMenuAnswer(0);
    const int header = frame->List->Header.GetDlgCtrlID();
    // The header reports press and release as two messages with their points. Both are sent, one
    // pixel apart, and together they must open the window's menu.
    frame->List->SendMessage(WM_COMMAND, MAKEWPARAM(header, HeaderRightPress), MAKELPARAM(20, 5));
    frame->List->SendMessage(WM_COMMAND, MAKEWPARAM(header, HeaderRightRelease), MAKELPARAM(21, 5));
    EXPECT_EQ(menuTexts(),
              (std::vector<std::wstring>{L"Actions", L"View", L"", L"System", L"", L"Exit", L"Exit All"}));
    qel::gui::ClearPopupMenuAnswers();
}

// An empty section: 650 x 400 with the default panes. A layout save as
// window 1 writes "RSS-1" and, for the next new window, "RSS-0"; the pane
// sizes come back when the window opens again; a maximised window writes
// neither its place nor its panes.
TEST_F(RssWindow, ALayoutSaveWritesBothSectionsAndThePanesComeBack)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    // "none" comes back for a missing key, so it can be told apart from a key with any stored
    // value.
    auto key = [&](LPCTSTR section, LPCTSTR name) { return W(GetPrivateProfileString(section, name, _T("none"), ini)); };
    auto paneSizes = [](CRssFeedFrame& frame) {
        // Six numbers come out: width and height of the tree, the list and the preview in turn.
        // Index 0 is therefore the tree's width and index 3 the list's height.
        std::vector<int> sizes;
        for (CWnd* pane : {static_cast<CWnd*>(frame.Tree), static_cast<CWnd*>(frame.List), static_cast<CWnd*>(frame.Preview)}) {
            CRect rect;
            pane->GetWindowRect(&rect);
            sizes.push_back(rect.Width());
            sizes.push_back(rect.Height());
        }
        return sizes;
    };
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CRect outer;
    frame->GetWindowRect(&outer);
    EXPECT_EQ(outer.Width(), 650);
    EXPECT_EQ(outer.Height(), 400);
    const std::vector<int> first = paneSizes(*frame);
    EXPECT_EQ(first[0], 150) << "tree width";
    EXPECT_EQ(first[3], 220) << "item list height";

    // Narrower tree, taller list: the dividers the trader drags.
    frame->Outer.SetColumnInfo(0, 180, 10);
    // SetColumnInfo and SetRowInfo only note the wanted size and the least size of 10; the panes
    // move when the layout is calculated again.
    frame->Outer.RecalcLayout();
    frame->Inner.SetRowInfo(0, 160, 10);
    frame->Inner.RecalcLayout();
    qel::gui::PumpPending();
    const std::vector<int> dragged = paneSizes(*frame);
    ASSERT_EQ(dragged[0], 180);
    std::wstring stored;
    for (int size : dragged)
        stored += (stored.empty() ? L"" : L" ") + std::to_wstring(size);

    const CString layout = qel::Utf8ToWide((Folder() + "rss-layout.lyt").c_str());
    // The section is deleted first, so whatever is found in RSS-0 afterwards was written by the
    // layout save.
    WritePrivateProfileString(_T("RSS-0"), nullptr, nullptr, ini);
    H.Global->SaveLayout(layout, false);
    ::DeleteFile(layout);
    for (LPCTSTR section : {_T("RSS-1"), _T("RSS-0")}) {
        EXPECT_EQ(key(section, _T("PaneSizes")), stored) << section;
        EXPECT_EQ(key(section, _T("CacheLimit")), L"5") << section;
        EXPECT_EQ(key(section, _T("Refresh")), L"2") << section;
        EXPECT_EQ(key(section, _T("SkinPrevBg")), L"60 60 60") << section;
        EXPECT_EQ(key(section, _T("ControlBars")), L"1,1,0,0") << section;
        EXPECT_NE(key(section, _T("WindowPos")), L"none") << section;
    }

    // Maximised: the layout save leaves the place and the panes alone.
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    qel::gui::PumpPending();
    ASSERT_TRUE(frame->IsZoomed());
    // The save before has already written these two keys. They are removed so that "none" proves
    // the save of the maximised window did not write them.
    for (LPCTSTR name : {_T("PaneSizes"), _T("WindowPos")})
        WritePrivateProfileString(_T("RSS-1"), name, nullptr, ini);
    H.Global->SaveLayout(layout, false);
    ::DeleteFile(layout);
    EXPECT_EQ(key(_T("RSS-1"), _T("PaneSizes")), L"none");
    EXPECT_EQ(key(_T("RSS-1"), _T("WindowPos")), L"none");
    EXPECT_EQ(key(_T("RSS-1"), _T("CacheLimit")), L"5") << "the other keys are written";

    // The next window starts from the template's panes.
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // Stored after the window has closed, because closing writes RSS-0 itself and could replace
    // the value.
    WritePrivateProfileString(_T("RSS-0"), _T("PaneSizes"), stored.c_str(), ini);
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    const std::vector<int> again = paneSizes(*frame);
    EXPECT_EQ(again[0], 180) << "tree width";
    EXPECT_EQ(again[3], dragged[3]) << "item list height";
}

// A left click (a double click when `twice`) on a row through the platform,
// with `keys` held.
void ClickRow(CListCtrl& list, int row, UINT keys = 0, bool twice = false)
{
    // The point is 20 pixels from the row's left edge and halfway down. The platform's mouse input
    // takes screen coordinates, so it is converted before use.
    CRect rect;
    list.GetItemRect(row, &rect, LVIR_BOUNDS);
    CPoint at(rect.left + 20, rect.CenterPoint().y);
    list.ClientToScreen(&at);
    // The button is part of the key state at the press but no longer at the release, as in real
    // mouse messages.
    qel::gui::SimulateMouse(WM_LBUTTONDOWN, at, MK_LBUTTON | keys);
    qel::gui::SimulateMouse(WM_LBUTTONUP, at, keys);
    if (twice) {
        // Windows reports a double click as press, release, double-click message and release, so
        // the first click has been handled in full before this line.
        qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, at, MK_LBUTTON | keys);
        qel::gui::SimulateMouse(WM_LBUTTONUP, at, keys);
    }
    qel::gui::PumpPending();
}

// The preview page is written when a row takes the focus: a Ctrl+click that
// only turns the focused row's selection leaves the page as it was.
TEST_F(RssWindow, ThePreviewFollowsTheFocusNotTheSelection)
{
    ASSERT_TRUE(Start()) << H.LogText();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss>\n\t<channel><title>Markets</title><link>" << CStringA(Address("/quiet.xml")).GetString()
        << "</link><description/>" << Item("m1", "Wed, 30 Dec 2026 14:05:00 GMT", false)
        << Item("m2", "Wed, 30 Dec 2026 13:05:00 GMT", false) << "</channel>\n</rss>";
    // This feed has no items, so its refresh changes nothing whenever its answer arrives.
    Feeds->SetBody("/quiet.xml", "<rss><channel><title>Markets</title></channel></rss>");
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = frame->List->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 2);
    const std::string page = qel::ToNativePath(RssPreviewFile);
    auto click = [&](int row, UINT keys) {
        // The page file is deleted before each click, so its existence afterwards tells whether
        // this very click wrote it.
        std::remove(page.c_str());
        ClickRow(list, row, keys);
    };
    auto written = [&] { return std::ifstream(page).good(); };
    click(0, 0);
    ASSERT_EQ(list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED));
    EXPECT_TRUE(written()) << "a row taking the focus shows its page";
    // Ctrl+click on another row moves the focus there and selects it while row 0 stays selected.
    // m1 is read because it lost the focus.
    click(1, MK_CONTROL);
    EXPECT_EQ(list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED | LVIS_SELECTED));
    EXPECT_TRUE(written()) << "a Ctrl+click moving the focus shows the new row's page";
    EXPECT_TRUE(frame->List->ItemAt(0)->read) << "the focus left m1";
    // The second Ctrl+click on the same row takes the selection away and leaves the focus, so no
    // page may be written.
    click(1, MK_CONTROL);
    EXPECT_EQ(list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED));
    EXPECT_FALSE(written()) << "only the selection of the focused row turned";
    click(1, MK_CONTROL);
    EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_FALSE(written());
    EXPECT_FALSE(frame->List->ItemAt(1)->read) << "m2 keeps the focus, so it is not read yet";
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    std::remove(page.c_str());
}

// "Open in browser" opens the item at the selection mark (where a Shift+click
// range starts), not the focused one, and a double click opens the item it
// lands on; neither reads the item: it stays unread while it has the focus.
TEST_F(RssWindow, OpeningALinkTakesTheMarkedRowAndReadsNothing)
{
    ASSERT_TRUE(Start()) << H.LogText();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss>\n\t<channel><title>Markets</title><link>" << CStringA(Address("/quiet.xml")).GetString()
        << "</link><description/>" << Item("https://feeds.example/a", "Wed, 30 Dec 2026 14:05:00 GMT", false)
        << Item("https://feeds.example/b", "Wed, 30 Dec 2026 13:05:00 GMT", false)
        << Item("https://feeds.example/c", "Wed, 30 Dec 2026 12:05:00 GMT", false) << "</channel>\n</rss>";
    Feeds->SetBody("/quiet.xml", "<rss><channel><title>Markets</title></channel></rss>");
    std::vector<std::wstring> opened;
    // Records the address instead of starting a browser, and reports success to the caller.
    qel::gui::SetOpenLinkHook([&](const CString& url) {
        opened.push_back(W(url));
        return true;
    });
    // Takes the hook away on every way out, also when an ASSERT returns early. The hook refers to
    // the local vector, so this object is declared after it and destroyed before it.
    struct HookReset {
        ~HookReset() { qel::gui::SetOpenLinkHook(nullptr); }
    } reset;
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The start's refresh is finished first, so that it cannot refill the list between the clicks.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Completions >= 1; })) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CListCtrl& list = frame->List->GetListCtrl();
    ASSERT_EQ(list.GetItemCount(), 3);
    auto press = [&](int row, UINT keys, bool twice) { ClickRow(list, row, keys, twice); };
    auto markets = [&] { return W(frame->Tree->NodeTexts()[1]); };
    // a clicked, then Shift+click on c: all three selected, c focused, the mark on a.
    press(0, 0, false);
    // The range runs from the mark to the clicked row. The mark stays on a while the focus goes to
    // c, which separates the two rows the open command could take.
    press(2, MK_SHIFT, false);
    ASSERT_EQ(list.GetSelectedCount(), 3u);
    ASSERT_EQ(list.GetItemState(2, LVIS_FOCUSED), static_cast<UINT>(LVIS_FOCUSED));
    EXPECT_EQ(markets(), L"Markets (2)") << "the focus left a";
    frame->SendMessage(WM_COMMAND, rsswnd::OpenCommand);
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://feeds.example/a"}));
    EXPECT_FALSE(frame->List->ItemAt(2)->read) << "c has the focus still";
    EXPECT_EQ(markets(), L"Markets (2)");
    // A double click on b opens b; c is read as the focus leaves it, b is not.
    press(1, 0, true);
    EXPECT_EQ(opened, (std::vector<std::wstring>{L"https://feeds.example/a", L"https://feeds.example/b"}));
    EXPECT_FALSE(frame->List->ItemAt(1)->read);
    EXPECT_TRUE(frame->List->ItemAt(2)->read);
    EXPECT_EQ(markets(), L"Markets (1)");
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
}

// Three unread items of one quiet feed, the reader open and shown.
class RssThreeItems : public RssWindow {
protected:
    // Opens the reader with m1, m2 and m3 in rows 0 to 2, newest first, and waits for the start's
    // refresh, so later fills come from the test alone. Any failed step gives null, so a test
    // needs a single assertion.
    CRssFeedFrame* OpenWithThreeItems()
    {
        if (!Start())
            return nullptr;
        std::ofstream(CRssFeedFrame::CacheFilePath())
            << "<rss>\n\t<channel><title>Markets</title><link>" << CStringA(Address("/quiet.xml")).GetString()
            << "</link><description/>" << Item("m1", "Wed, 30 Dec 2026 14:05:00 GMT", false)
            << Item("m2", "Wed, 30 Dec 2026 13:05:00 GMT", false) << Item("m3", "Wed, 30 Dec 2026 12:05:00 GMT", false)
            << "</channel>\n</rss>";
        Feeds->SetBody("/quiet.xml", "<rss><channel><title>Markets</title></channel></rss>");
        CRssFeedFrame* frame = OpenFromMenu();
        if (frame == nullptr || !H.PumpUntil([&] { return frame->Completions >= 1; }))
            return nullptr;
        frame->ShowWindow(SW_SHOWNORMAL);
        qel::gui::PumpPending();
        return frame->List->GetListCtrl().GetItemCount() == 3 ? frame : nullptr;
    }
};

// The settings dialog's OK shows the page of the row at the selection mark,
// even when "Mark as unread" took the focus from it.
TEST_F(RssThreeItems, SettingsShowTheMarkedRowsPageWithoutTheFocus)
{
    CRssFeedFrame* frame = OpenWithThreeItems();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CListCtrl& list = frame->List->GetListCtrl();
    ClickRow(list, 1);
    frame->SendMessage(WM_COMMAND, rsswnd::UnreadCommand);
    ASSERT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), -1) << "Mark as unread takes the focus";
    ASSERT_EQ(list.GetSelectionMark(), 1);
    // Empties the preview, so the title found below can only come from the OK of the settings
    // dialog and not from the click on the row.
    frame->Preview->ShowHtml(_T(""));
    dlgtest::WhenUp(L"RSS Settings", [&](CWnd& up) { dlgtest::Click(up, IDOK); });
    frame->SendMessage(WM_COMMAND, rsswnd::SettingsCommand);
    EXPECT_NE(W(frame->Preview->ShownText()).find(L"m2 title"), std::wstring::npos) << W(frame->Preview->ShownText());
    EXPECT_FALSE(frame->List->ItemAt(1)->read);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
}

// Deleting rows of which none has the focus selects the row at index 0 and
// leaves the focused row alone: its item stays unread. Deleting the focused
// row hands selection and focus to the row moving into its place.
TEST_F(RssThreeItems, DeletingLeavesAFocusedRowThatStaysAlone)
{
    CRssFeedFrame* frame = OpenWithThreeItems();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CListCtrl& list = frame->List->GetListCtrl();
    // m1 selected; m3 focused but not selected.
    ClickRow(list, 0);
    // The first Ctrl+click brings focus and selection to m3, the second takes only the selection
    // away. m1 stays the one selected row and is read because the focus left it.
    ClickRow(list, 2, MK_CONTROL);
    ClickRow(list, 2, MK_CONTROL);
    ASSERT_EQ(list.GetSelectedCount(), 1u);
    ASSERT_EQ(list.GetItemState(2, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED));
    // The item itself is kept, not its row number, because deleting m1 moves m3 from row 2 to row
    // 1.
    CRssFeedItem* m3 = frame->List->ItemAt(2);
    ASSERT_FALSE(m3->read);
    frame->List->SetFocus();
    qel::gui::SimulateKeyStroke(VK_DELETE);
    qel::gui::PumpPending();
    ASSERT_EQ(list.GetItemCount(), 2);
    // Selection and focus end on different rows. If the focus moved to row 0 with the selection,
    // m3 would lose it and become read.
    EXPECT_EQ(list.GetItemState(0, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED)) << "m2";
    EXPECT_EQ(list.GetItemState(1, LVIS_FOCUSED | LVIS_SELECTED), static_cast<UINT>(LVIS_FOCUSED)) << "m3";
    EXPECT_FALSE(m3->read) << "the focus never left m3";
    EXPECT_EQ(W(frame->Tree->NodeTexts()[1]), L"Markets (2)") << "m2 and m3";
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
}

// A font chosen in the settings dialog reaches the column headings at once:
// the titles are drawn taller in the 24-point font.
TEST_F(RssThreeItems, TheItemFontReachesTheHeadingsAtOnce)
{
    CRssFeedFrame* frame = OpenWithThreeItems();
    ASSERT_NE(frame, nullptr) << H.LogText();
    if constexpr (qel::skin::kClassicControls)
        GTEST_SKIP() << "classic headings draw in the control's own font";
    CQelHeaderCtrl& header = frame->List->Header;
    // The rows of the first heading holding text pixels (light on the dark
    // face, smoothed).
    auto titleRows = [&] {
        // Asks for a fresh drawing, so that the picture shows the font in use now.
        header.Invalidate();
        qel::gui::PumpPending();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(header.GetSafeHwnd(), TRUE);
        CRect title;
        header.GetItemRect(0, &title);
        int rows = 0;
        for (int y = title.top; y < title.bottom; ++y) {
            bool ink = false;
            // Two pixels at each side are left out to keep the heading's edges from counting as
            // text. The scan of a row stops at the first light pixel, since the result is a number
            // of rows and not of pixels.
            for (int x = title.left + 2; x < title.right - 2 && !ink; ++x)
                ink = GetRValue(image.GetPixel(x, y)) > 140;
            rows += ink ? 1 : 0;
        }
        return rows;
    };
    const int before = titleRows();
    // At least one row must have been found with the old font, or the comparison at the end would
    // also hold if the first picture had no text at all.
    ASSERT_GT(before, 0);
    // The size is given in tenths of a point, so 240 is the 24-point font. The answer is queued
    // before the button that opens the font dialog is pressed.
    qel::gui::QueueFontDialogAnswer({true, _T("DejaVu Sans"), 240});
    dlgtest::WhenUp(L"RSS Settings", [&](CWnd& up) {
        dlgtest::Click(up, CRssSettingsDlg::ItemFontButton);
        dlgtest::Click(up, IDOK);
    });
    frame->SendMessage(WM_COMMAND, rsswnd::SettingsCommand);
    qel::gui::ClearFontDialogAnswers();
    EXPECT_GE(titleRows(), before + 5) << "drawn in the new font, not the one it started with (" << before << " rows)";
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
}

// A right click on the header of a list scrolled sideways opens the window
// menu left of the release point by as much as the rows are scrolled.
TEST_F(RssThreeItems, TheHeaderMenuFollowsTheSidewaysScroll)
{
    // Four columns of 300 make 1200 pixels, far more than the window's width, so the list can be
    // scrolled sideways.
    WritePrivateProfileString(_T("RSS-0"), _T("RssColWidths"), _T("300 300 300 300"), H.Global->LastStateIni);
    CRssFeedFrame* frame = OpenWithThreeItems();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CListCtrl& list = frame->List->GetListCtrl();
    const int header = frame->List->Header.GetDlgCtrlID();
    auto rightClick = [&] {
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        frame->List->SendMessage(WM_COMMAND, MAKEWPARAM(header, HeaderRightPress), MAKELPARAM(40, 5));
        frame->List->SendMessage(WM_COMMAND, MAKEWPARAM(header, HeaderRightRelease), MAKELPARAM(41, 5));
        const std::vector<qel::gui::PopupMenuRecord> menus = qel::gui::TakePopupMenuRecords();
        // If no menu was opened, a point far outside any screen is returned, which then fails the
        // comparison.
        return menus.empty() ? CPoint(-99999, -99999) : CPoint(menus[0].pt);
    };
    CPoint release(41, 5);
    frame->List->Header.ClientToScreen(&release);
    EXPECT_EQ(rightClick(), release) << "not scrolled: at the release point";
    list.SendMessage(WM_HSCROLL, SB_PAGERIGHT);
    qel::gui::PumpPending();
    CPoint first;
    ASSERT_TRUE(list.GetItemPosition(0, &first));
    ASSERT_LT(first.x, 0) << "scrolled sideways";
    // The conversion to screen coordinates changes the point in place, so it is set to the
    // header's coordinates again and converted after the scroll.
    release = CPoint(41, 5);
    frame->List->Header.ClientToScreen(&release);
    // The first row's position is negative by the distance scrolled: at -100, the menu is expected
    // 100 pixels left of the release point and at the same height.
    EXPECT_EQ(rightClick(), CPoint(release.x + first.x, release.y));
    qel::gui::ClearPopupMenuAnswers();
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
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
    // Waits until the request has arrived at the peer, so the window is closed during a running
    // request and not before it was sent.
    ASSERT_TRUE(H.PumpUntil([&] { return !Feeds->Requests().empty(); }));
    EXPECT_EQ(frame->PendingRequests(), 1);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // Keeps the message loop running for a while after the window is gone, so that anything still
    // addressed to it would be delivered during the test.
    qel::gui::PumpFor(300);
    EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "closed without waiting for the silent server";
}

// A stored channel whose link is no web address is refused later, from the
// loop; closing the window before then cancels the refusal with the rest.
TEST_F(RssWindow, ClosingBeforeARefusalArrivesCancelsIt)
{
    ASSERT_TRUE(Start()) << H.LogText();
    std::ofstream(CRssFeedFrame::CacheFilePath())
        << "<rss><channel><title>Files</title><link>ftp://feeds.example/m</link></channel>"
           "<channel><title>No link</title><link></link></channel></rss>";
    CRssFeedFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Both channels count as pending although neither link can be fetched, because the refusal is
    // delivered later through the same path as an answer.
    EXPECT_EQ(frame->PendingRequests(), 2);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_TRUE(H.Global->Frames.IsEmpty());
    // The window opens again and its own refusals still arrive.
    frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The channels are still stored, so the second window makes the same two requests. They must
    // run down to 0, which shows that cancelling those of the first window did not affect the new
    // ones.
    EXPECT_TRUE(H.PumpUntil([&] { return frame->PendingRequests() == 0; }));
}

} // namespace
