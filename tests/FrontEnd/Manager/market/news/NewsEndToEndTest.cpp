// The news window after the demo login against the peers, with the feed
// peer serving the news service's headline feed: "&News" opens it, a typed
// symbol fetches its headlines (newest first) and asks for its quote, whose
// company name titles the window; a story shows with its header bold; a
// failed fetch turns the box yellow; the minute's refresh of an unchanged
// feed leaves the list alone; links, the settings dialog and its services
// dialog, the context menus, printing and a close while a fetch runs
// (news.png and news-settings.png beside the tests).
#include "../../core/app/session/PeerLogin.h"
#include "../../trading/PrintTestSupport.h"

#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/news/NewsArticleView.h"
#include "FrontEnd/Manager/market/news/NewsFilterBar.h"
#include "FrontEnd/Manager/market/news/NewsFrame.h"
#include "FrontEnd/Manager/market/news/NewsHeadlineView.h"
#include "FrontEnd/Manager/market/news/NewsServicesDlg.h"
#include "FrontEnd/Manager/market/news/NewsSettingsDlg.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/OpenLink.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/FeedPeer.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// OpenFromMenu sends this command to the main frame instead of clicking a menu entry, so the
// window is made by the program's own command handling and not by the test.
constexpr UINT NewsCommand = 32858;

// Comparisons go through std::wstring, which compares by content and which the test library can
// print when an expectation fails.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// An RSS feed of `count` items, item i published i minutes after 04:00 of
// 16 December 2026 (GMT), newest first as the service gives them.
std::string Feed(int count, const std::string& prefix = "Story", int lines = 1)
{
    std::string feed = "<rss version=\"2.0\"><channel><title>Headlines</title>";
    // Counting down puts the highest number, and so the latest time, first: Feed(3) yields "Story
    // 2", "Story 1", "Story 0". Tests rely on this when they expect row 0 to hold item count - 1.
    for (int i = count - 1; i >= 0; --i) {
        // The minute offset wraps at 600, which keeps the hour between 04 and 13, and the seconds
        // take over the wraps so that times stay distinct. Item 599 gets 13:59:00, and an item 600
        // would get 04:00:01. The order newest first therefore holds for feeds of up to 600 items.
        const int minutes = i % 600;
        char date[64];
        std::snprintf(date, sizeof date, "Wed, 16 Dec 2026 %02d:%02d:%02d GMT", 4 + minutes / 60, minutes % 60, i / 600);
        std::string body;
        for (int l = 0; l < lines; ++l)
            body += "line " + std::to_string(l) + (l + 1 < lines ? "\n" : "");
        feed += "<item><title>" + prefix + " " + std::to_string(i) + "</title><description>" + body
                + "</description><link>https://news.example/" + std::to_string(i) + "</link><pubDate>" + date
                + "</pubDate></item>";
    }
    return feed + "</channel></rss>";
}

// A test calls Start, gives the feed peer its answers, opens a window and then types a symbol. The
// answers have to be set before the typing, because the fetch begins with Enter. The Open helpers
// return null instead of failing an assertion, so the test itself must check the frame before
// using it.
class NewsWindow : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        InstallNewsWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        // The hooks go first. Those set by tests hold references to the test body's local
        // variables, which are gone when TearDown runs, so a call during the clean-up below would
        // write to dead memory.
        H.Global->ModalDialogHook = nullptr;
        qel::gui::SetOpenLinkHook(nullptr);
        qel::gui::SetPreviewSink(nullptr);
        // The loop ends because a destroyed frame leaves the Frames list. It also clears up after
        // a test that stopped at a failed assertion with its window still open.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages left by the destruction are handled while the templates and the feed peer still
        // exist.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        // The class table is reached through a free function and not through the harness, so it is
        // emptied here to let the next test start from the entries its own SetUp makes.
        WindowClassTable().clear();
        // The feed peer was built from Peers.Ca(), so it goes before the base class takes down its
        // part. In a test that did not call Start the pointer is null and this does nothing.
        Feeds.reset();
        CPeerLoginTest::TearDown();
    }
    // Logs in and starts the feed peer as the headline host.
    bool Start()
    {
        // Every failure returns false without an assertion of its own; the caller wraps the call
        // in ASSERT_TRUE and prints the session's log.
        if (!LogIn())
            return false;
        Feeds = std::make_unique<CFeedPeer>(Peers.Ca());
        if (!Feeds->Start())
            return false;
        // The headline host as the settings file names it.
        CString host;
        // The port is asked for after the peer has started, and it goes into the host text behind
        // a colon.
        host.Format(L"127.0.0.1:%u", Feeds->Port());
        WritePrivateProfileString(_T("General"), _T("HeadlineHost"), host, _T(".\\$QelGlobal.ini"));
        // Writing the file alone would leave the loaded settings as they were, so they are read
        // again for the new headline host to take effect before a window fetches.
        H.Global->Settings.LoadGeneral(false);
        return true;
    }
    CNewsFrame* OpenFromMenu()
    {
        // The count before the command tells a window that was just opened from one already there.
        // SendMessage returns after the command was handled, so the new count can be compared
        // without pumping.
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, NewsCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CNewsFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->Headlines != nullptr && frame->Story != nullptr ? frame : nullptr;
    }
    // A window as a layout's restore opens it: a layout file with the keys
    // written so far lists one news window and is loaded. The login's own
    // start-up restore ends first (it renumbers the kinds' windows when it
    // ends, and would do so in the middle of the test).
    CNewsFrame* OpenFromLayout()
    {
        if (!H.PumpUntil([&] { return H.Global->RestoreFinished; }))
            return nullptr;
        const CString layout = _T("news.lyt");
        WritePrivateProfileString(_T("Dravon"), _T("OpenApps"), _T("120"), H.Global->LastStateIni);
        // The copy carries all keys written to LastStateIni up to now, so a test must write its
        // "News-1" or "News-0" keys before it calls OpenFromLayout. FALSE lets the copy replace a
        // layout file left by an earlier test.
        if (!CopyFile(H.Global->LastStateIni, layout, FALSE))
            return nullptr;
        H.Global->LoadLayout(layout);
        // RestoreFinished was true already after the wait above, so on its own it could end this
        // wait too early. Asking for a frame as well makes sure that the layout's window has come
        // up.
        if (!H.PumpUntil([&] { return H.Global->RestoreFinished && !H.Global->Frames.IsEmpty(); }))
            return nullptr;
        return dynamic_cast<CNewsFrame*>(H.Global->Frames.GetTail());
    }
    // The symbol typed and Enter pressed in the symbol box.
    static void Type(CNewsFrame& frame, const wchar_t* symbol)
    {
        // Messages still waiting are handled first, so that a late one does not disturb the text
        // set next.
        qel::gui::PumpPending();
        frame.Bar->SetText(symbol);
        MSG enter{};
        // The message names the edit control inside the combo box, where the keyboard focus would
        // be. The walk starts there and goes up through the parents to the frame, giving each a
        // chance to take the key. The key is not dispatched afterwards, so Enter has to be caught
        // on this way.
        enter.hwnd = frame.Bar->Box.m_edit.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        CWnd::WalkPreTranslateTree(frame.GetSafeHwnd(), &enter);
    }
    // Pumps until the feed peer saw `count` requests and their answers came.
    bool Answered(CNewsFrame& frame, std::size_t count, int loads)
    {
        // Both numbers are totals since the test began, not increases: after a first symbol with 1
        // and 1, the second waits for 2 and 2. The request count shows that the peer was asked,
        // the load count that the list took an answer. They drift apart when an answer is
        // unchanged, failed or dropped.
        if (H.PumpUntil([&] { return Feeds->Requests().size() >= count && frame.Headlines->Loads >= loads; }))
            return true;
        std::string seen;
        for (const std::string& r : Feeds->Requests())
            seen += r + " ";
        // ADD_FAILURE records the failure and lets the function go on to its return; the ASSERT
        // macros contain a plain return and do not compile in a function that returns bool.
        ADD_FAILURE() << "requests: " << seen << " fetches " << frame.Fetches << " loads " << frame.Headlines->Loads
                      << " symbol " << CStringA(frame.Symbol).GetString();
        return false;
    }
    // The window opened from the menu on IBM's headlines, the first one's
    // story shown; null (with the failure told) when that did not happen.
    CNewsFrame* OpenFirstStory()
    {
        CNewsFrame* frame = OpenFromMenu();
        if (frame == nullptr) {
            ADD_FAILURE() << H.LogText();
            return nullptr;
        }
        Type(*frame, L"IBM");
        if (!Answered(*frame, 1, 1))
            return nullptr;
        frame->Headlines->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // A user's click leaves a row both selected and marked, so both are set here before the
        // story is opened.
        frame->Headlines->GetListCtrl().SetSelectionMark(0);
        frame->Headlines->OpenStory();
        return frame;
    }
    // Whether the caption shows the title (between its prefixes and the
    // program's name).
    static bool Titled(CNewsFrame& frame, const std::wstring& title)
    {
        CString caption;
        frame.GetWindowText(caption);
        // The text is searched for and not compared whole, because prefixes may stand before it.
        // The " - " behind it pins the title's end: a caption with "Blue Ledger Machines [IBM] - "
        // does not match the title "Blue Ledger Machines" alone.
        return W(caption).find(title + L" - ") != std::wstring::npos;
    }
    bool NewsRegistered() const
    {
        // The regions are all searched, so the test does not depend on which quote server receives
        // the registration. A region without a server gives null and is skipped.
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(MsgTypes::RegisterMsg))
                    if (f.Field("Objects") == "-NEWS-" && f.Field("Types") == "76")
                        return true;
        return false;
    }
    template <class D> void OnNextDialog(UINT templateId, std::function<bool(D&)> act)
    {
        // The hook stands in for the modal loop: it creates the dialog without one, lets `act`
        // work on the controls, and its result is what the code that opened the dialog gets back.
        // `act` and the id are copied because the hook outlives this call, but variables that
        // `act` refers to must still live when the dialog opens. The hook stays in place for later
        // dialogs until it is replaced or TearDown clears it.
        H.Global->ModalDialogHook = [this, templateId, act](CDialog* dialog) -> INT_PTR {
            auto* up = dynamic_cast<D*>(dialog);
            // A dialog of another type, or one that cannot be created, is answered with Cancel, so
            // the test goes on and fails at its own expectations instead of waiting for input.
            if (up == nullptr || !up->Create(templateId, H.Frame.get()))
                return IDCANCEL;
            up->ShowWindow(SW_SHOW);
            const bool ok = act(*up);
            // OK goes through the dialog's own command handler, which is where its controls are
            // read. When `act` returns false no button is pressed and just the result says Cancel.
            if (ok)
                up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // The handle is tested because the OK handler may already have taken the window down.
            if (up->GetSafeHwnd() != nullptr)
                up->DestroyWindow();
            return ok ? IDOK : IDCANCEL;
        };
    }
    CString GetKey(LPCTSTR section, LPCTSTR key) const
    {
        // A missing key and an empty one both come back as empty text, so an empty result does not
        // tell which of the two it was.
        return GetPrivateProfileString(section, key, _T(""), H.Global->LastStateIni);
    }
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        // The slash is kept so that a file name can be added directly: "/build/tests/run" gives
        // "/build/tests/". Without a slash rfind gives npos, which plus one wraps to 0, and the
        // result is empty, meaning the current folder.
        return folder.substr(0, folder.rfind('/') + 1);
    }
    // Being a member, the application object exists before SetUp registers templates with it and
    // lasts until after TearDown has released them.
    CWinApp m_app{_T("News")};
    std::unique_ptr<CFeedPeer> Feeds;
};

TEST_F(NewsWindow, ShowsASymbolsHeadlinesAndStory)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetBody("/rss/headline?s=IBM", Feed(5));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the news window, not a stand-in: " << H.LogText();
    // The registration travels to a quote server through a socket, so it is waited for and not
    // read at once.
    EXPECT_TRUE(H.PumpUntil([&] { return NewsRegistered(); })) << "\"-NEWS-\" registered";

    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    EXPECT_EQ(Feeds->Requests().back(), "/rss/headline?s=IBM");
    CNewsHeadlineView& list = *frame->Headlines;
    // An assertion and not an expectation, because the RowAt calls below need the rows to be
    // there.
    ASSERT_EQ(list.GetListCtrl().GetItemCount(), 5);
    EXPECT_EQ(W(list.RowAt(0)->Headline), L"Story 4") << "newest first";
    EXPECT_EQ(W(list.RowAt(4)->Headline), L"Story 0");
    EXPECT_EQ(W(list.RowAt(0)->SymbolsText), L"IBM");
    EXPECT_EQ(frame->Bar->StateColour, newswnd::LoadedColour);
    // The name comes with the quote, which arrives separately from the headlines. The loaded list
    // does not show that it is there, so it has a wait of its own.
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->CompanyName.IsEmpty(); })) << H.LogText();
    EXPECT_TRUE(Titled(*frame, L"Blue Ledger Machines [IBM]"));
    // The setting is changed in memory and the frame is told directly, which must rebuild the
    // caption without another fetch or quote. Both settings are then put back for the steps that
    // follow.
    H.Global->Settings.SymOnLeft = true;
    frame->OnSettingsChanged(nullptr, 0);
    EXPECT_TRUE(Titled(*frame, L"[IBM] Blue Ledger Machines"));
    H.Global->Settings.SymOnLeft = false;
    frame->OnSettingsChanged(nullptr, 0);

    // The story of the first row, its header bold.
    list.GetListCtrl().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.GetListCtrl().SetSelectionMark(0);
    frame->SendMessage(WM_COMMAND, newswnd::OpenStoryCommand);
    CString story;
    frame->Story->GetEditCtrl().GetWindowText(story);
    // The expected text fixes the layout: the date line, the headline, a dashed line, the body and
    // the link, each parted by an empty line. The search begins at the end of the date line, so
    // the form of the date is left open.
    EXPECT_NE(W(story).find(L" YAHOO\r\n\r\nStory 4\r\n\r\n-------\r\n\r\nline 0\r\n\r\nhttps://news.example/4"),
              std::wstring::npos)
        << W(story);
    const int separator = story.Find(_T("-------"));
    EXPECT_TRUE(IsEditRunBold(frame->Story->GetSafeHwnd(), 0)) << "the date";
    // An offset of 6 is the last character of "Story 4", so the bold run must reach the headline's
    // end and not just its first letter.
    EXPECT_TRUE(IsEditRunBold(frame->Story->GetSafeHwnd(), story.Find(_T("Story 4")) + 6)) << "the headline";
    EXPECT_FALSE(IsEditRunBold(frame->Story->GetSafeHwnd(), separator + 12));

    // A click on the link opens it (through the hook: no browser here).
    std::vector<CString> opened;
    qel::gui::SetOpenLinkHook([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    // The index falls inside the link that closes the story; the whole link must come back, not
    // just the part from that index on.
    EXPECT_EQ(W(NewsLinkAt(story, story.GetLength() - 2)), L"https://news.example/4");
    EXPECT_FALSE(qel::gui::OpenLink(_T("file:///etc/passwd")));
    EXPECT_TRUE(opened.empty()) << "only http and https reach the system";

    // Enter on the loaded symbol does nothing.
    const int fetches = frame->Fetches;
    Type(*frame, L"IBM");
    EXPECT_EQ(frame->Fetches, fetches);

    frame->SetWindowPos(nullptr, 0, 0, 650, 400, SWP_NOMOVE | SWP_NOZORDER);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "news.png").c_str())));
    // Comparing with the screen makes sense just where a real display is in use; elsewhere the
    // saved picture is the whole check.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the screen shows the drawing";
    }
}

TEST_F(NewsWindow, ADroppedSymbolLoadsAndTheListPaintsItsMargins)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetBody("/rss/headline?s=IBM", Feed(3));
    Feeds->SetBody("/rss/headline?s=MSFT", Feed(2, "Soft"));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SetWindowPos(nullptr, 0, 0, 650, 400, SWP_NOMOVE | SWP_NOZORDER);
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    CNewsHeadlineView& view = *frame->Headlines;
    CListCtrl& list = view.GetListCtrl();
    // Sorting marks the margins as unpainted, and the flag is read before any message is pumped,
    // since a paint would set it again.
    view.SortRows();
    EXPECT_FALSE(view.BackgroundErased) << "a sort asks for the margins again";

    // After the sort the margins are painted once in the back colour.
    view.Invalidate(TRUE);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(view.GetSafeHwnd(), TRUE);
    EXPECT_TRUE(view.BackgroundErased);
    CRect last;
    ASSERT_TRUE(list.GetItemRect(list.GetItemCount() - 1, &last, LVIR_BOUNDS));
    // The point lies half-way between the last row and the window's bottom: with a last row ending
    // at 80 and a height of 200, it is at 140. The window was sized for two or three rows to leave
    // such room.
    EXPECT_EQ(image.GetPixel(image.Width() / 2, (last.bottom + image.Height()) / 2), view.Back) << "below the rows";
    // Two pixels above the last row's bottom and one from the left edge is a point beside a row,
    // so it tests the strip that the rows themselves leave free.
    EXPECT_EQ(image.GetPixel(1, last.bottom - 2), view.Back) << "the left strip";

    // A right click on the header opens the window menu, its Edit pop-up too.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    const WPARAM headerId = static_cast<WPARAM>(view.Header.GetDlgCtrlID());
    // The header reports to its parent through WM_COMMAND, its id in the low word and the kind of
    // event in the high word, with the pointer's place in the last argument. Press and release are
    // one pixel apart, which still counts as a click; TheHeaderDragsTheWindow moves by 12 and 8
    // and must get no menu.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightPress), MAKELPARAM(20, 5));
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightRelease), MAKELPARAM(21, 6));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<std::wstring> texts;
    // Separators have no text and are left out of the comparison.
    for (const auto& item : menus[0].items)
        if (!item.text.IsEmpty())
            texts.push_back(W(item.text));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"Edit", L"View", L"System", L"Exit", L"Exit All"}));

    // A drag-and-drop record's symbol goes into the box and loads.
    EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(50, 60), _T("1=MSFT~"), DROPEFFECT_COPY),
              static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    ASSERT_TRUE(Answered(*frame, 2, 2)) << H.LogText();
    EXPECT_EQ(W(frame->Symbol), L"MSFT");
    EXPECT_EQ(W(frame->SymbolBoxText()), L"MSFT");
    EXPECT_EQ(W(view.RowAt(0)->Headline), L"Soft 1");
    // Text that is no record, or no symbol, changes nothing.
    const int fetches = frame->Fetches;
    qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(50, 60), _T("not a record"), DROPEFFECT_COPY);
    // This one has the form of a record, but its value contains a blank and so is no symbol. It
    // reaches a later check than the text before it, which is not a record at all.
    qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(50, 60), _T("3=two words~"), DROPEFFECT_COPY);
    EXPECT_EQ(frame->Fetches, fetches);
    EXPECT_EQ(W(frame->SymbolBoxText()), L"MSFT");
}

TEST_F(NewsWindow, FailedFetchTurnsTheBoxYellowAndKeepsTheList)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetBody("/rss/headline?s=IBM", Feed(3));
    Feeds->SetBody("/rss/headline?s=BAD", "", 404);
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    frame->Bar->SetText(_T("MSFT"));
    // SetText does not press Enter, so no fetch starts. The colour is brought up to date by a
    // direct call, because the test does not wait for an idle pass.
    frame->Bar->UpdateStateColor();
    EXPECT_EQ(frame->Bar->StateColour, newswnd::PendingColour) << "typed, not yet loaded";
    Type(*frame, L"BAD");
    // The wait watches LoadFailed and not Answered, since a failed fetch adds no load. The return
    // to IBM waits in the same way, because its feed is unchanged and need not count as a new
    // load.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->LoadFailed; })) << H.LogText();
    EXPECT_EQ(frame->Bar->StateColour, newswnd::FailedColour);
    EXPECT_EQ(frame->Headlines->GetListCtrl().GetItemCount(), 3) << "the list keeps what it showed";
    Type(*frame, L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->LoadFailed; })) << H.LogText();
    EXPECT_EQ(frame->Bar->StateColour, newswnd::LoadedColour);
}

TEST_F(NewsWindow, RefreshOfAnUnchangedFeedLeavesTheListAlone)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetBody("/rss/headline?s=IBM", Feed(600));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    CListCtrl& list = frame->Headlines->GetListCtrl();
    // Items 599 down to 100 make the 500 that are kept, which is why the last row, 499, holds
    // "Story 100".
    ASSERT_EQ(list.GetItemCount(), 500) << "600 items: the 500 newest";
    EXPECT_EQ(W(frame->Headlines->RowAt(0)->Headline), L"Story 599");
    EXPECT_EQ(W(frame->Headlines->RowAt(499)->Headline), L"Story 100");
    // The selection and the scroll position serve as marks: filling the list anew would lose them,
    // so they show an unwanted reload even if the rows looked the same.
    list.SetItemState(7, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(300, FALSE);
    const int top = list.GetTopIndex();

    // Sending the timer message runs the refresh at once and spares the test the minute.
    frame->SendMessage(WM_TIMER, newswnd::RefreshTimer);
    ASSERT_TRUE(H.PumpUntil([&] { return Feeds->Requests().size() >= 2; }));
    // The second request shows that the peer was asked, not that the window has dealt with the
    // answer. An unchanged answer leaves nothing to wait for, so a fixed time is pumped before the
    // checks.
    qel::gui::PumpFor(300);
    EXPECT_EQ(frame->Headlines->Loads, 1) << "unchanged: not loaded again";
    EXPECT_EQ(list.GetItemState(7, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
    EXPECT_EQ(list.GetTopIndex(), top);

    // A changed first item reloads the list.
    Feeds->SetBody("/rss/headline?s=IBM", Feed(600, "Changed"));
    frame->SendMessage(WM_TIMER, newswnd::RefreshTimer);
    // Three requests but two loads, as the refresh in between loaded nothing.
    ASSERT_TRUE(Answered(*frame, 3, 2)) << H.LogText();
    EXPECT_EQ(W(frame->Headlines->RowAt(0)->Headline), L"Changed 599");
}

TEST_F(NewsWindow, LinkedSymbolsLoadTheirBase)
{
    ASSERT_TRUE(Start()) << H.LogText();
    // SetFeed gives one answer to whatever symbol is asked for, which suits tests that go through
    // several symbols.
    Feeds->SetFeed(Feed(2));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->LinkGroup = 2;
    // The fourth value passed with the texts aside, the group number 2 here matches the frame's
    // LinkGroup; the last of the three calls passes 3 and must change nothing. No pumping happens
    // between the calls, so MSFT's answer is still on its way when AAPL takes its place.
    frame->LinkSymbol(_T("MSFT.X"), CString(), 2, 0, nullptr, 0);
    EXPECT_EQ(W(frame->Symbol), L"MSFT") << "the exchange suffix split off";
    frame->LinkSymbol(_T("IBM.O"), _T("AAPL"), 2, 0, nullptr, 0);
    EXPECT_EQ(W(frame->Symbol), L"AAPL") << "an option link takes the second text";
    frame->LinkSymbol(_T("ORCL"), CString(), 3, 0, nullptr, 0);
    EXPECT_EQ(W(frame->Symbol), L"AAPL") << "another group is ignored";
    // Two of the three links fetch, so two requests are expected, but one load is enough to go on,
    // because MSFT's answer must not fill the list.
    ASSERT_TRUE(H.PumpUntil([&] { return Feeds->Requests().size() >= 2 && frame->Headlines->Loads >= 1; }));
    const std::vector<std::string> asked = Feeds->Requests();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "/rss/headline?s=MSFT"), asked.end());
    // An answer for a symbol no longer shown is dropped: only AAPL's loads.
    qel::gui::PumpFor(300);
    EXPECT_EQ(frame->Headlines->Loads, 1);
}

TEST_F(NewsWindow, SettingsColumnsPanesAndSection)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(3));
    // A window opened from the menu of a fresh session reads the template.
    WritePrivateProfileString(_T("News-0"), _T("NewsColumns"), _T("2 0 1"), H.Global->LastStateIni);
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_EQ(W(frame->SectionName), L"News-0");
    EXPECT_EQ(W(frame->Bar->Text()), L"***") << "the template section loads nothing";
    EXPECT_EQ(frame->Fetches, 0);
    // The key names three of the six columns, 2, 0 and 1; the others follow in their own order,
    // giving 2 0 1 3 4 5.
    std::array<int, 6> order{};
    frame->Headlines->GetListCtrl().GetColumnOrderArray(order.data(), 6);
    EXPECT_EQ(order, (std::array<int, 6>{2, 0, 1, 3, 4, 5}));
    // A hidden column keeps its place in the list and just gets width 0, so column numbers stay
    // valid whichever columns show.
    EXPECT_EQ(frame->Headlines->GetListCtrl().GetColumnWidth(newswnd::SeqColumn), 0) << "\"Seq\" hidden";

    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    const int fetches = frame->Fetches;
    bool headlineLocked = false;
    OnNextDialog<CNewsSettingsDlg>(CNewsSettingsDlg::FormId, [&](CNewsSettingsDlg& dialog) {
        auto* columns = static_cast<CCheckListBox*>(dialog.GetDlgItem(CNewsSettingsDlg::ColumnListId));
        headlineLocked = columns != nullptr && !columns->IsEnabled(newswnd::HeadlineColumn);
        columns->SetCheck(newswnd::SeqColumn, 1);
        // The call unticks "Headline" although a user cannot, which tests the second guard: the
        // width check below shows that the column stays visible all the same.
        columns->SetCheck(newswnd::HeadlineColumn, 0);
        dialog.CheckDlgButton(CNewsSettingsDlg::BothPanesId, BST_UNCHECKED);
        return true;
    });
    frame->SendMessage(WM_COMMAND, newswnd::SettingsCommand);
    EXPECT_TRUE(headlineLocked) << "\"Headline\" cannot be unticked";
    CListCtrl& list = frame->Headlines->GetListCtrl();
    EXPECT_EQ(list.GetColumnWidth(newswnd::SeqColumn), 70);
    EXPECT_GT(list.GetColumnWidth(newswnd::HeadlineColumn), 0);
    EXPECT_FALSE(frame->ShowBothPanes);
    CRect story;
    frame->Story->GetClientRect(&story);
    // Up to 10 pixels of the story pane may remain; the check asks that the pane is squeezed out
    // of use, not that its height is exactly 0.
    EXPECT_LE(story.Height(), 10) << "the headlines fill the window";
    EXPECT_GT(frame->Fetches, fetches) << "OK reloads";
    EXPECT_EQ(W(GetKey(_T("News-0"), _T("ShowBothPanes"))), L"0") << "and writes the section";

    OnNextDialog<CNewsSettingsDlg>(CNewsSettingsDlg::FormId, [&](CNewsSettingsDlg& dialog) {
        dialog.CheckDlgButton(CNewsSettingsDlg::BothPanesId, BST_CHECKED);
        return true;
    });
    frame->SendMessage(WM_COMMAND, newswnd::SettingsCommand);
    CRect headlines;
    frame->Headlines->GetWindowRect(&headlines);
    EXPECT_EQ(headlines.Height(), 100) << "back on: the headlines get 100";
}

TEST_F(NewsWindow, ServicesComeBackOnlyWhenTheServicesDialogClosesWithOk)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(1));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The frame starts with values opposite to those the dialog will set, so an unchanged 1 and a
    // single entry prove the Cancel, and 0 with two entries prove the OK.
    frame->HideServices = 1;
    frame->Services = {_T("DJ")};
    // The settings dialog presses its hidden "Services..."; the services
    // dialog it runs adds "RTR", picks "Show" and closes with `servicesOk`.
    bool servicesOk = true, buttonHidden = false, buttonDisabled = false;
    std::vector<std::wstring> shown;
    // One hook serves both dialogs, and the calls nest: pressing the settings dialog's button runs
    // the services dialog, which enters the hook again before the first call has returned.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* services = dynamic_cast<CNewsServicesDlg*>(dialog)) {
            if (!services->Create(CNewsServicesDlg::FormId, H.Frame.get()))
                return IDCANCEL;
            auto* list = static_cast<CListBox*>(services->GetDlgItem(CNewsServicesDlg::ListId));
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetText(i, text);
                shown.push_back(W(text));
            }
            services->SetDlgItemText(CNewsServicesDlg::EditId, _T("RTR"));
            services->SendMessage(WM_COMMAND, MAKEWPARAM(CNewsServicesDlg::AddId, BN_CLICKED), 0);
            services->CheckRadioButton(CNewsServicesDlg::ShowId, CNewsServicesDlg::HideId, CNewsServicesDlg::ShowId);
            services->SendMessage(WM_COMMAND, MAKEWPARAM(servicesOk ? IDOK : IDCANCEL, BN_CLICKED), 0);
            services->DestroyWindow();
            return servicesOk ? IDOK : IDCANCEL;
        }
        auto* settings = dynamic_cast<CNewsSettingsDlg*>(dialog);
        if (settings == nullptr || !settings->Create(CNewsSettingsDlg::FormId, H.Frame.get()))
            return IDCANCEL;
        settings->ShowWindow(SW_SHOW);
        // The modal loop would send this idle message, on which the controls' update handlers run.
        // No such loop runs here, so it is sent by hand; without it the button's disabled state
        // would not be the update handler's work.
        settings->SendMessage(WM_KICKIDLE, 0, 0);
        CWnd* button = settings->GetDlgItem(CNewsSettingsDlg::ServicesButton);
        buttonHidden = button != nullptr && !button->IsWindowVisible();
        buttonDisabled = button != nullptr && !button->IsWindowEnabled();
        settings->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(settings->GetSafeHwnd(),
                                              qel::Utf8ToWide((Folder() + "news-settings.png").c_str())));
        // The click is sent straight to the dialog, since a hidden and disabled button could not
        // be pressed with the mouse. The call returns after the services dialog has closed, so the
        // OK below already carries its result.
        settings->SendMessage(WM_COMMAND, MAKEWPARAM(CNewsSettingsDlg::ServicesButton, BN_CLICKED),
                              reinterpret_cast<LPARAM>(button != nullptr ? button->GetSafeHwnd() : nullptr));
        // The settings dialog closes with OK in both rounds, so the different outcomes come from
        // the services dialog's own answer.
        settings->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        settings->DestroyWindow();
        return IDOK;
    };
    servicesOk = false;
    frame->SendMessage(WM_COMMAND, newswnd::SettingsCommand);
    EXPECT_TRUE(buttonHidden);
    EXPECT_TRUE(buttonDisabled) << "kept disabled by its update handler";
    // The list is read before "RTR" is added, so it shows what the frame passed in. The second
    // round appends to it and is not checked.
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"DJ"})) << "the frame's list reaches the services dialog";
    EXPECT_EQ(frame->HideServices, 1) << "Cancel in the services dialog";
    ASSERT_EQ(frame->Services.size(), 1u);

    servicesOk = true;
    frame->SendMessage(WM_COMMAND, newswnd::SettingsCommand);
    EXPECT_EQ(frame->HideServices, 0);
    ASSERT_EQ(frame->Services.size(), 2u);
    EXPECT_EQ(W(frame->Services[0]), L"DJ");
    EXPECT_EQ(W(frame->Services[1]), L"RTR");
    EXPECT_EQ(W(GetKey(frame->SectionName, _T("ServicesFilter"))), L"DJ,RTR") << "and the section keeps them";
    EXPECT_EQ(W(GetKey(frame->SectionName, _T("HideServices"))), L"0");
}

TEST_F(NewsWindow, ContextMenusComeFromTheListMenus)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(ListMenusId));
    // The ids are compared in order with 0 for a separator, which is what GetMenuItemID gives for
    // one. This test needs no login, as the menu comes from the resources.
    struct Popup {
        int position;
        LPCTSTR name;
        std::vector<UINT> ids;
    };
    const Popup popups[] = {
        {12, _T("NEWS_ARTICLE"), {32851, 0, 57634, 0, 57642, 0, 57607}},
        {13, _T("NEWS_HEADLINE"), {newswnd::OpenStoryCommand, 0, 32851}},
    };
    for (const Popup& p : popups) {
        SCOPED_TRACE(CStringA(p.name).GetString());
        CString name;
        // The name is read by position and the pop-up then looked up by name, so both the place in
        // the menu and the lookup are tested.
        menu.GetMenuString(static_cast<UINT>(p.position), name, MF_BYPOSITION);
        EXPECT_EQ(W(name), std::wstring(p.name));
        CMenu* popup = FindNamedPopup(menu, p.name);
        ASSERT_NE(popup, nullptr);
        std::vector<UINT> ids;
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i)
            ids.push_back(popup->GetMenuItemID(static_cast<int>(i)));
        EXPECT_EQ(ids, p.ids);
    }
}

TEST_F(NewsWindow, PrintsAStoryOnItsPages)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(1, "Long", 120));
    CNewsFrame* frame = OpenFirstStory();
    ASSERT_NE(frame, nullptr);
    int previews = 0;
    // The sink takes the pages in place of a preview window and counts the calls. The pages
    // examined below come from PreviewPages, so this count covers the menu command alone.
    qel::gui::SetPreviewSink([&](const std::vector<QImage>&) { ++previews; });
    frame->Story->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    // Half-inch margins: no ink in the page's first 0.45 inch (of 8.5 or
    // 8.27 across, 11 or 11.69 down).
    CPrintInfo info;
    const std::vector<qel::gui::CWindowImage> pages = trading_test::PreviewPages(*frame->Story, info);
    ASSERT_FALSE(pages.empty());
    const qel::gui::CWindowImage& page = pages.front();
    // Both start at the far edge and shrink to the first dark pixel, so a blank page keeps the
    // full height and fails the first check. Dark means that the three colour parts add up to less
    // than 384, an average below 128.
    int top = page.Height(), left = page.Width();
    for (int y = 0; y < page.Height(); ++y)
        for (int x = 0; x < page.Width(); ++x)
            if (const COLORREF c = page.GetPixel(x, y); GetRValue(c) + GetGValue(c) + GetBValue(c) < 384) {
                top = std::min(top, y);
                left = std::min(left, x);
            }
    EXPECT_LT(top, page.Height() / 4) << "the story prints";
    // Dividing by the longer of the two paper lengths gives the smaller limit, so the check holds
    // for both. A page 1169 pixels high needs its first ink below 45.
    EXPECT_GT(top, page.Height() * 0.45 / 11.69);
    EXPECT_GT(left, page.Width() * 0.45 / 8.27);
    ASSERT_GT(frame->Story->LastLinesPerPage, 0);
    // 120 lines of story and 8 of header and link.
    EXPECT_EQ(frame->Story->LastPrintPages, NewsPageCount(128, frame->Story->LastLinesPerPage));
    EXPECT_EQ(previews, 1);
    // At 50 lines a page, 128 lines fill two pages and put 28 on a third, so the count must round
    // up.
    EXPECT_EQ(frame->Story->PageCount(50), 3) << "a story of 128 lines at 50 lines a page";
}

// A story of one long paragraph prints wrapped to the page: every word,
// nothing past the right margin, and as many pages as the wrapped lines
// fill.
TEST_F(NewsWindow, PrintsALongParagraphWrappedToThePage)
{
    ASSERT_TRUE(Start()) << H.LogText();
    std::string paragraph;
    // Each word carries its number, so a word lost, doubled or moved by the wrapping breaks the
    // match below.
    for (int i = 0; i < 1500; ++i)
        paragraph += (i > 0 ? " word" : "word") + std::to_string(i);
    Feeds->SetFeed("<rss version=\"2.0\"><channel><title>Headlines</title><item><title>Long read</title><description>"
                   + paragraph
                   + "</description><link>https://news.example/1</link><pubDate>Wed, 16 Dec 2026 04:00:00 GMT</pubDate>"
                     "</item></channel></rss>");
    CNewsFrame* frame = OpenFirstStory();
    ASSERT_NE(frame, nullptr);
    CPrintInfo info;
    const std::vector<qel::gui::CWindowImage> pages = trading_test::PreviewPages(*frame->Story, info);
    ASSERT_GE(pages.size(), 2u);

    // Every word, in order: the paragraph's lines joined at their breaks.
    std::wstring joined;
    // A single blank is put back at each break, because wrapping replaces the blank between two
    // words. The joined text is searched and not compared whole, since the header and the link are
    // among the lines too.
    for (const CNewsPrintLine& line : frame->Story->PrintLines())
        joined += (joined.empty() ? L"" : L" ") + std::wstring(line.Text.GetString());
    EXPECT_NE(joined.find(qel::Utf8ToWide(paragraph.c_str())), std::wstring::npos);
    // The wrapped lines fill the pages.
    const int lines = static_cast<int>(frame->Story->PrintLines().size());
    EXPECT_GT(lines, 20);
    EXPECT_EQ(frame->Story->LastPrintPages, NewsPageCount(lines, frame->Story->LastLinesPerPage));
    EXPECT_EQ(static_cast<int>(pages.size()), frame->Story->LastPrintPages);
    // No ink in the right half-inch margin of any page.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const qel::gui::CWindowImage& page = pages[p];
        // This mirrors the margin test above: the value grows from 0 to the rightmost dark pixel
        // of the page.
        int right = 0;
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x)
                if (const COLORREF c = page.GetPixel(x, y); GetRValue(c) + GetGValue(c) + GetBValue(c) < 384)
                    right = std::max(right, x);
        EXPECT_GT(right, page.Width() / 2) << "page " << p << " prints";
        // Using the narrower paper's width gives the stricter limit. On a page 1000 pixels wide
        // the last ink must lie left of about 945.
        EXPECT_LT(right, page.Width() * (1 - 0.45 / 8.27)) << "page " << p;
    }
}

TEST_F(NewsWindow, AClosedWindowGetsNoAnswer)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(3));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    Type(*frame, L"IBM");
    // The window goes before anything is pumped, so the fetch is certainly unfinished from its
    // point of view. `frame` must not be used from here on.
    frame->DestroyWindow();
    qel::gui::PumpPending();
    ASSERT_TRUE(H.PumpUntil([&] { return !Feeds->Requests().empty(); }));
    // The request has reached the peer; this time lets its answer arrive with no window left to
    // take it. Touching the destroyed frame would show here as a crash.
    qel::gui::PumpFor(500);
    EXPECT_TRUE(H.Global->Frames.IsEmpty());
}

// The quote is asked for its company name only: the reply's follow-up
// releases it, for each symbol shown in turn (symbols of no demo position,
// whose quotes the main window keeps).
TEST_F(NewsWindow, QuoteReplyReleasesTheSymbolsQuotes)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(2));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // Collects the requests that the server received for a symbol, in order, each as its
    // "Registering" and "SnapQuote" fields. Frames the server sent itself are left out.
    auto requests = [&](const char* symbol) {
        std::vector<std::string> seen;
        if (CPeerServer* server = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                if (!f.Sent && f.Field("Syms").find(symbol) != std::string::npos)
                    seen.push_back(f.Field("Registering") + " " + f.Field("SnapQuote"));
        return seen;
    };
    for (const char* symbol : {"IBM", "KO"}) {
        Type(*frame, CString(symbol));
        // The first request must be "1 1" and the latest "0 0", with at least two seen, so the
        // release has to come after the asking. The longer limit leaves time for the quote's
        // reply, which sets off the release.
        EXPECT_TRUE(H.PumpUntil([&] {
            const auto seen = requests(symbol);
            return seen.size() >= 2 && seen.front() == "1 1" && seen.back() == "0 0";
        }, 30000)) << symbol << ": " << ::testing::PrintToString(requests(symbol));
    }
    EXPECT_FALSE(frame->CompanyName.IsEmpty()) << "the release's answer keeps the title";
    // The answer to the release asks for nothing more.
    const std::size_t asked = requests("KO").size();
    qel::gui::PumpFor(1000);
    EXPECT_EQ(requests("KO").size(), asked) << ::testing::PrintToString(requests("KO"));
}


// Keys in the symbol box: Backspace empties it, and leaving the empty box
// loads every symbol's headlines under "All Symbols" without a quote
// request; Tab goes to the list, Shift+Tab to the story.
TEST_F(NewsWindow, TheSymbolBoxKeysAndTheEmptySymbol)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(2));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The focus checks below need a window that is shown.
    frame->ShowWindow(SW_SHOWNORMAL);
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    auto key = [&](UINT vk, bool shift) {
        // The hook answers for the keyboard state, since no key is really held down. It is removed
        // right after the walk, so later steps see the true state.
        H.Global->KeyHeldHook = [shift](int k) { return shift && k == VK_SHIFT; };
        MSG down{};
        down.hwnd = frame->Bar->Box.m_edit.GetSafeHwnd();
        down.message = WM_KEYDOWN;
        down.wParam = vk;
        const BOOL eaten = CWnd::WalkPreTranslateTree(frame->GetSafeHwnd(), &down);
        H.Global->KeyHeldHook = nullptr;
        return eaten != FALSE;
    };
    frame->Bar->FocusSymbolBox();
    EXPECT_TRUE(key(VK_TAB, false));
    EXPECT_EQ(::GetFocus(), frame->Headlines->GetSafeHwnd()) << "Tab: the headline list";
    frame->Bar->FocusSymbolBox();
    EXPECT_TRUE(key(VK_TAB, true));
    EXPECT_EQ(::GetFocus(), frame->Story->GetSafeHwnd()) << "Shift+Tab: the story";

    auto quoteRequests = [&] {
        std::size_t n = 0;
        if (CPeerServer* server = Peers.QuoteServer("NA"))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
                n += !f.Sent && f.Field("Syms") == "@*" ? 1 : 0;
        return n;
    };
    key(VK_BACK, false);
    EXPECT_TRUE(frame->Bar->Text().IsEmpty()) << "Backspace empties the box";
    // The application's idle pass.
    frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(frame->Bar->StateColour, newswnd::PendingColour) << "typed, not yet loaded";
    // The number is taken before the box is left, so the check further down measures the
    // difference and requests made earlier do not matter.
    const std::size_t quotes = quoteRequests();
    // Leaving the box.
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(newswnd::SymbolBoxId, CBN_KILLFOCUS),
                       reinterpret_cast<LPARAM>(frame->Bar->Box.GetSafeHwnd()));
    ASSERT_TRUE(Answered(*frame, 2, 2)) << H.LogText();
    EXPECT_EQ(Feeds->Requests().back(), "/rss/headline?s=");
    EXPECT_TRUE(frame->Symbol.IsEmpty());
    EXPECT_EQ(W(frame->GetActiveDocument()->GetTitle()), L"All Symbols");
    EXPECT_TRUE(Titled(*frame, L"All Symbols"));
    qel::gui::PumpFor(200);
    EXPECT_EQ(quoteRequests(), quotes) << "no quote for the empty symbol";
    EXPECT_EQ(frame->Bar->StateColour, newswnd::LoadedColour);
}

// A window of a layout reads its section: the saved symbol loads at once,
// the symbol list takes each symbol before a comma, one pane fills the
// window; a close by the user leaves its keys to the next new window.
TEST_F(NewsWindow, ALayoutWindowReadsItsSectionAndItsCloseFeedsTheNext)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(2));
    const CString ini = H.Global->LastStateIni;
    // The section has to be complete before OpenFromLayout, which copies the file and loads the
    // copy.
    WritePrivateProfileString(_T("News-1"), _T("Symbol"), _T("KO"), ini);
    WritePrivateProfileString(_T("News-1"), _T("SymbolList"), _T("IBM,MSFT"), ini);
    WritePrivateProfileString(_T("News-1"), _T("ShowBothPanes"), _T("0"), ini);
    WritePrivateProfileString(_T("News-1"), _T("SkinNewsBack"), _T("10 20 30"), ini);
    CNewsFrame* frame = OpenFromLayout();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_EQ(W(frame->SectionName), L"News-1");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    EXPECT_EQ(Feeds->Requests().front(), "/rss/headline?s=KO") << "the saved symbol loads at once";
    // FindStringExact gives the entry's index, or a negative value when there is none.
    EXPECT_GE(frame->Bar->Box.FindStringExact(-1, _T("IBM")), 0);
    EXPECT_LT(frame->Bar->Box.FindStringExact(-1, _T("MSFT")), 0) << "text after the last comma is not taken";
    frame->SetWindowPos(nullptr, 0, 0, 650, 400, SWP_NOMOVE | SWP_NOZORDER);
    qel::gui::PumpPending();
    CRect story;
    frame->Story->GetClientRect(&story);
    EXPECT_LE(story.Height(), 10) << "the headlines fill the window";
    EXPECT_EQ(frame->Headlines->GetListCtrl().GetBkColor(), RGB(10, 20, 30));

    frame->SaveSettings(1);
    // The saved form closes each symbol with a comma, so "IBM," reads back as one whole symbol,
    // while the "MSFT" without a comma was dropped on reading.
    EXPECT_EQ(W(GetKey(_T("News-1"), _T("SymbolList"))), L"IBM,");
    EXPECT_EQ(W(GetKey(_T("News-1"), _T("Symbol"))), L"KO");

    // The user's close: the keys go to the template, not to "News-1".
    WritePrivateProfileString(_T("News-1"), _T("SkinNewsBack"), _T("1 2 3"), ini);
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // An assertion, because the next window is told from the old one by the frame count, and
    // `frame` is gone by now.
    ASSERT_TRUE(H.Global->Frames.IsEmpty());
    EXPECT_EQ(W(GetKey(_T("News-0"), _T("ShowBothPanes"))), L"0");
    EXPECT_EQ(W(GetKey(_T("News-0"), _T("SkinNewsBack"))), L"10 20 30");
    EXPECT_TRUE(GetKey(_T("News-0"), _T("Symbol")).IsEmpty()) << "the template keeps no symbol";
    EXPECT_EQ(W(GetKey(_T("News-1"), _T("SkinNewsBack"))), L"1 2 3") << "the window's own section is left";
    CNewsFrame* next = OpenFromMenu();
    ASSERT_NE(next, nullptr) << H.LogText();
    EXPECT_FALSE(next->ShowBothPanes);
    EXPECT_EQ(next->Headlines->Back, RGB(10, 20, 30));
}


// A satellite's "News" for a symbol (code 33) opens the window on that
// symbol: it loads its headlines at once, where a window from the menu
// shows "***" and loads nothing; the window keeps what is typed later.
TEST_F(NewsWindow, ASatellitesNewsForASymbolOpensTheWindowOnIt)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(3));
    Satellite satellite;
    ASSERT_TRUE(JoinHub(H, satellite, SatelliteThreadId(3333))) << H.LogText();
    CGeneralMsg news;
    news.Action = 33;
    news.Value = "MSFT";
    // The message names the same thread id that the satellite joined with, so the main window can
    // match the two.
    news.SourceThreadId = SatelliteThreadId(3333);
    satellite.Socket.Send(&news, false);
    // The window comes through a socket message and not a menu command, so the test waits for it
    // instead of using OpenFromMenu.
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->Frames.IsEmpty(); })) << H.LogText();
    auto* frame = dynamic_cast<CNewsFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    EXPECT_EQ(Feeds->Requests().front(), "/rss/headline?s=MSFT");
    EXPECT_EQ(W(frame->Symbol), L"MSFT");
    EXPECT_EQ(W(frame->Bar->Text()), L"MSFT");
    EXPECT_EQ(frame->Headlines->GetListCtrl().GetItemCount(), 3);

    // A later re-subscription keeps the symbol the user typed since.
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 2, 2)) << H.LogText();
    // The symbol that came with the satellite's message must be used up by the first subscription.
    // If it were applied again, the box would go back to MSFT here.
    frame->RegisterForUpdates();
    EXPECT_EQ(W(frame->Bar->Text()), L"IBM");
    EXPECT_EQ(W(frame->Symbol), L"IBM");
}

// "News-1" without keys of its own starts as a copy of the template.
TEST_F(NewsWindow, TheFirstNumberedWindowCopiesTheTemplate)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(1));
    const CString ini = H.Global->LastStateIni;
    // A null key deletes the whole section, so the window finds no keys of its own. The template's
    // keys are written after that and before the layout is opened.
    WritePrivateProfileString(_T("News-1"), nullptr, nullptr, ini);
    WritePrivateProfileString(_T("News-0"), _T("SkinNewsBack"), _T("40 50 60"), ini);
    WritePrivateProfileString(_T("News-0"), _T("ShowBothPanes"), _T("0"), ini);
    CNewsFrame* frame = OpenFromLayout();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_EQ(W(frame->SectionName), L"News-1");
    // The copy must reach the file and not just the open window, as this reads the key back from
    // the window's own section.
    EXPECT_EQ(W(GetKey(_T("News-1"), _T("SkinNewsBack"))), L"40 50 60");
    EXPECT_EQ(frame->Headlines->GetListCtrl().GetBkColor(), RGB(40, 50, 60));
    EXPECT_FALSE(frame->ShowBothPanes);
}


// The pane fonts of the section reach the panes, and the settings dialog
// describes them; Cancel changes nothing.
TEST_F(NewsWindow, TheSettingsDialogDescribesThePaneFonts)
{
    ASSERT_TRUE(Start()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("News-0"), _T("NewsSkinFont"), _T("Arial,10,1,1,0,0,0,0,0,0,0,0,0,0"), ini);
    WritePrivateProfileString(_T("News-0"), _T("PrevSkinFont"), _T("Courier New,12,0,0,0,0,0,0,0,0,0,0,0,0"), ini);
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    LOGFONT shown{};
    ASSERT_NE(frame->Headlines->GetFont(), nullptr);
    frame->Headlines->GetFont()->GetLogFont(&shown);
    EXPECT_EQ(std::wstring(shown.lfFaceName), L"Arial");
    EXPECT_EQ(shown.lfWeight, FW_BOLD);
    ASSERT_NE(frame->Story->GetFont(), nullptr);
    frame->Story->GetFont()->GetLogFont(&shown);
    EXPECT_EQ(std::wstring(shown.lfFaceName), L"Courier New");
    CString headline, story;
    OnNextDialog<CNewsSettingsDlg>(CNewsSettingsDlg::FormId, [&](CNewsSettingsDlg& dialog) {
        dialog.GetDlgItemText(CNewsSettingsDlg::HeadlineFontId, headline);
        dialog.GetDlgItemText(CNewsSettingsDlg::StoryFontId, story);
        // Returning false makes the hook answer Cancel without pressing OK, after the texts have
        // been copied out while the dialog still exists.
        return false;
    });
    const int fetches = frame->Fetches;
    frame->SendMessage(WM_COMMAND, newswnd::SettingsCommand);
    EXPECT_EQ(W(headline), L"Arial 10 pt Bold Italic");
    EXPECT_EQ(W(story), L"Courier New 12 pt");
    EXPECT_EQ(frame->Fetches, fetches) << "Cancel reloads nothing";
}


// A command state that remembers what the window made of it.
class CNewsCommandState : public CCmdUI {
public:
    bool On = false;
    // -1 stands for a command whose handler did not set a check at all, which 0 for unchecked
    // would hide.
    int Check = -1;
    void Enable(BOOL bOn = TRUE) override { On = bOn != FALSE; }
    void SetCheck(int nCheck = 1) override { Check = nCheck; }
};

// "S&ymbol Bar" hides and shows the bar, checked while it shows, and the
// section keeps it; "Symbol List..." stays disabled; "&Open Story" wants
// exactly one headline.
TEST_F(NewsWindow, TheMenuCommandsStates)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(3));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    // Each call asks the frame afresh through its update handlers, as an opening menu does, so the
    // state must be asked again after every change.
    auto state = [&](UINT id) {
        CNewsCommandState cmd;
        cmd.m_nID = id;
        cmd.DoUpdate(frame, TRUE);
        return cmd;
    };
    EXPECT_FALSE(state(newswnd::SymbolListCommand).On);
    EXPECT_EQ(state(newswnd::SymbolBarCommand).Check, 1);
    EXPECT_FALSE(state(newswnd::OpenStoryCommand).On) << "nothing selected";
    frame->Headlines->GetListCtrl().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(state(newswnd::OpenStoryCommand).On);

    CRect before;
    frame->Headlines->GetWindowRect(&before);
    frame->SendMessage(WM_COMMAND, newswnd::SymbolBarCommand);
    EXPECT_FALSE(frame->Bar->IsWindowVisible());
    EXPECT_EQ(state(newswnd::SymbolBarCommand).Check, 0);
    CRect after;
    frame->Headlines->GetWindowRect(&after);
    // Screen coordinates grow downwards, so a smaller top means that the panes moved up into the
    // bar's place.
    EXPECT_LT(after.top, before.top) << "the panes take the bar's room";
    frame->SaveSettings(0);
    EXPECT_EQ(W(GetKey(_T("News-0"), _T("ShowSymbol"))), L"0");
    frame->SendMessage(WM_COMMAND, newswnd::SymbolBarCommand);
    EXPECT_TRUE(frame->Bar->IsWindowVisible());
    EXPECT_EQ(state(newswnd::SymbolBarCommand).Check, 1);
}


// A right-button drag on the headline header moves the window, its size
// kept, and opens no menu.
TEST_F(NewsWindow, TheHeaderDragsTheWindow)
{
    ASSERT_TRUE(Start()) << H.LogText();
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The window starts away from the screen's corner and at a known size, so that both the move
    // and the unchanged size can be read exactly.
    frame->SetWindowPos(nullptr, 40, 40, 650, 400, SWP_NOZORDER);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CNewsHeadlineView& view = *frame->Headlines;
    CRect before;
    frame->GetWindowRect(&before);
    qel::gui::TakePopupMenuRecords();
    const WPARAM headerId = static_cast<WPARAM>(view.Header.GetDlgCtrlID());
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightPress), MAKELPARAM(20, 5));
    // The pointer goes from 20,5 to 32,13, which is 12 across and 8 down, and the window's corner
    // must move by the same amounts.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderPointerMove), MAKELPARAM(32, 13));
    view.SendMessage(WM_COMMAND, MAKEWPARAM(headerId, HeaderRightRelease), MAKELPARAM(32, 13));
    qel::gui::PumpPending();
    CRect after;
    frame->GetWindowRect(&after);
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 12, before.top + 8));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag opens no menu";
}


// A click on the link at the end of a long story (more characters than a
// 16-bit index holds) opens that link.
TEST_F(NewsWindow, AClickOpensTheLinkAtTheEndOfALongStory)
{
    ASSERT_TRUE(Start()) << H.LogText();
    Feeds->SetFeed(Feed(1, "Long", 9000));
    CNewsFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SetWindowPos(nullptr, 0, 0, 650, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame->ShowWindow(SW_SHOWNORMAL);
    Type(*frame, L"IBM");
    ASSERT_TRUE(Answered(*frame, 1, 1)) << H.LogText();
    frame->Headlines->GetListCtrl().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    frame->Headlines->GetListCtrl().SetSelectionMark(0);
    frame->Headlines->OpenStory();
    CEdit& edit = frame->Story->GetEditCtrl();
    CString story;
    edit.GetWindowText(story);
    // The length must be past 65535, the most a 16-bit index can hold; otherwise the test would
    // pass without reaching the case it is for.
    ASSERT_GT(story.GetLength(), 70000);
    // Putting the caret at the end scrolls the link into view. Without it the position asked for
    // next would lie outside the visible part and could not be clicked.
    edit.SetSel(story.GetLength(), story.GetLength());
    qel::gui::PumpPending();
    const CPoint at = edit.PosFromChar(static_cast<UINT>(story.GetLength() - 3));
    CRect client;
    edit.GetClientRect(&client);
    ASSERT_TRUE(client.PtInRect(at)) << at.x << "," << at.y;
    std::vector<CString> opened;
    qel::gui::SetOpenLinkHook([&](const CString& url) {
        opened.push_back(url);
        return true;
    });
    // PosFromChar gives the upper left corner of the character, so a few pixels are added to land
    // inside it.
    const LPARAM point = MAKELPARAM(at.x + 2, at.y + 3);
    frame->Story->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, point);
    frame->Story->SendMessage(WM_LBUTTONUP, 0, point);
    // Press and release together must open the link once, not once for each message.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(W(opened[0]), L"https://news.example/0");
}

} // namespace
