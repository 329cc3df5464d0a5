// The messenger after the demo login against the peers: the stored mail
// loads page by page (250 a page), mail pushed during the load shows once,
// a rejected list ends the load, the send checks and what a send carries,
// a sent mail coming back into the in-box, a send while logged out keeping
// its text (messenger.png beside the tests).
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/market/messenger/MailFrame.h"
#include "FrontEnd/Manager/market/messenger/MailRecipientBar.h"
#include "FrontEnd/Manager/market/messenger/MailSettingsDlg.h"
#include "FrontEnd/Manager/market/messenger/MailViews.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// Open sends this id to the main frame as WM_COMMAND, so the messenger is created by the program's
// own command handling and not by the test.
constexpr UINT MessengerCommand = 32775;

// The comparisons go through std::wstring, which gives them find, rfind and substr and lets gtest
// print the text on a mismatch.
std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

// Counts matches that do not overlap: the search goes on behind the last match, so "aa" is found
// once in "aaa". The piece must not be empty, since the search would then stay at the same place
// and never end.
int Count(const std::wstring& text, const std::wstring& piece)
{
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Fills the peer's mailbox with records numbered from 1. Even records come from MGR1 and odd ones
// from DEMO1, the station itself, so "note 2" is another's mail and "note 1" is own mail. A count
// of 0 leaves the mailbox empty.
CPeerOptions WithMail(int count, bool reject = false)
{
    CPeerOptions options;
    for (int i = 1; i <= count; ++i) {
        CPeerMail mail;
        mail.RecordId = i;
        mail.Time = "101500";
        mail.Sender = i % 2 == 0 ? "MGR1" : "DEMO1";
        mail.Station = "DEMO1";
        mail.Text = "note " + std::to_string(i);
        options.Mailbox.push_back(mail);
    }
    options.RejectMailList = reject;
    return options;
}

class MessengerWindow : public CPeerLoginTest {
protected:
    // The default of 600 mails makes two full pages of 250 and a short one of 100. Derived
    // fixtures pass other mailboxes to reach the other ways a load can end.
    explicit MessengerWindow(CPeerOptions options = WithMail(600)) : CPeerLoginTest(std::move(options)) {}
    void SetUp() override
    {
        // The base set-up comes first, ahead of the template registration that reads H.Global.
        CPeerLoginTest::SetUp();
        InstallMessengerWindow();
        RegisterStandInTemplates(m_app, *H.Global);
    }
    void TearDown() override
    {
        // Message box records and queued answers are kept outside the fixture, so whatever a test
        // leaves over is dropped here and cannot reach the next test.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        // Takes the head anew on each round, as destroying a frame is expected to remove it from
        // the list. A frame that stayed listed would keep this loop running.
        while (!H.Global->Frames.IsEmpty())
            H.Global->Frames.GetHead()->DestroyWindow();
        // Messages still queued after the windows are gone are handled while the templates and
        // H.Global still exist. The base tear-down therefore comes last.
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        H.Global->WindowTemplates.clear();
        WindowClassTable().clear();
        CPeerLoginTest::TearDown();
    }
    // Returns the first messenger frame in the global list, or null if there is none or if one of
    // its two panes was not created. SendMessage returns only after the command was handled, so
    // the list can be searched at once.
    CMailMsgFrame* Open()
    {
        H.Frame->SendMessage(WM_COMMAND, MessengerCommand);
        for (POSITION pos = H.Global->Frames.GetHeadPosition(); pos != nullptr;)
            if (auto* frame = dynamic_cast<CMailMsgFrame*>(H.Global->Frames.GetNext(pos)))
                return frame->InBox != nullptr && frame->OutBox != nullptr ? frame : nullptr;
        return nullptr;
    }
    // Gathers the list requests that reached the connect peers, skipping a slot without a server.
    // They are joined server by server, so the order between two servers says nothing about time.
    std::vector<CPeerFrame> ListRequests() const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < 4; ++i)
            if (CPeerServer* server = Peers.ConnectServer(i))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::MailListRqstMsg))
                seen.push_back(f);
        return seen;
    }
    // Works like ListRequests, but for mail sent by the messenger. It reads the peers anew on each
    // call, so it can be polled in PumpUntil, and its count grows over the whole test: the second
    // send is awaited as size 2.
    std::vector<CPeerFrame> NewMails() const
    {
        std::vector<CPeerFrame> seen;
        for (int i = 0; i < 4; ++i)
            if (CPeerServer* server = Peers.ConnectServer(i))
            for (const CPeerFrame& f : server->FramesOfType(MsgTypes::NewMailMsg))
                seen.push_back(f);
        return seen;
    }
    // A mail to DEMO1.
    static void Fill(CMailMsg& mail, const char* sender, const char* text, const char* time = "101600")
    {
        mail.OriginPid = sender;
        mail.Text = text;
        mail.Time = time;
        mail.Station = "DEMO1";
        // With type 'T' the line names the station, as in "(to DEMO1)"; the other types name a
        // group instead.
        mail.StationType = 'T';
    }
    // Hands the mail straight to the frame and leaves out the dispatcher, so neither the new-mail
    // signal nor the alert box takes part. Tests of those go through HandleMail instead.
    static void Push(CMailMsgFrame& frame, const char* sender, const char* text, const char* time = "101600")
    {
        CMailMsg mail;
        Fill(mail, sender, text, time);
        frame.OnUpdateMsg(&mail, 0);
    }
    // The directory of the running test module with its closing slash: "/a/b/tests" gives "/a/b/".
    // Without any slash, rfind returns npos, npos + 1 wraps to 0 and the result is empty, which
    // makes a file name relative to the current directory.
    static std::string Folder()
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1);
    }
    // The document templates are registered with this object in SetUp and released from it in
    // TearDown, so it has to live as long as the fixture.
    CWinApp m_app{_T("Messenger")};
};

TEST_F(MessengerWindow, LoadsTheStoredMailPageByPage)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The load needs replies from the peer, and these are handled only while messages are pumped.
    // Right after Open it is therefore still running, which gives the pushes below their chance to
    // arrive in the middle.
    EXPECT_TRUE(frame->Loading);
    // Pushed during the load: shown once, after the list.
    Push(*frame, "MGR1", "in the middle");
    // Sender, time and text equal those of stored record 2, so this push repeats a mail that a
    // page brings. "in the middle" matches no stored mail, which makes 600 + 1 = 601 lines in the
    // end.
    Push(*frame, "MGR1", "note 2", "101500");
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    const std::vector<CPeerFrame> asked = ListRequests();
    // Each request names the last record already held: 0, then 250, then 500. The third page
    // brings only 100 mails, fewer than the 250 asked for, and so ends the load.
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].Field("RecordId"), "0");
    EXPECT_EQ(asked[1].Field("RecordId"), "250");
    EXPECT_EQ(asked[2].Field("RecordId"), "500");
    EXPECT_EQ(asked[0].Field("RecordCnt"), "250");
    EXPECT_EQ(asked[0].Field("Station"), "DEMO1");
    const std::wstring text = W(frame->InBox->Text());
    EXPECT_EQ(Count(text, L" says "), 601) << "600 stored, the pushed one once";
    EXPECT_EQ(Count(text, L"in the middle"), 1);
    // The line break belongs to the piece searched for; without it "note 20" and "note 200" would
    // be counted too.
    EXPECT_EQ(Count(text, L"note 2\r\n"), 1) << "a mail a page held is not appended again";
    // The last match must begin exactly one tail length before the end, so nothing may follow the
    // mail pushed during the load.
    EXPECT_EQ(text.rfind(L"in the middle"), text.size() - std::wstring(L"in the middle\r\n\r\n").size());
    EXPECT_NE(text.find(L">> 10:15:00 - MGR1 says (to DEMO1):  note 2\r\n\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"10:15:00 - DEMO1 says (to DEMO1):  note 1\r\n\r\n"), std::wstring::npos);
    EXPECT_EQ(text.find(L">> 10:15:00 - DEMO1"), std::wstring::npos) << "own mail without >>";

    // Pushed now: appended at once.
    Push(*frame, "MGR1", "later");
    EXPECT_NE(W(frame->InBox->Text()).find(L"later"), std::wstring::npos);
    frame->MoveWindow(20, 20, 420, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((Folder() + "messenger.png").c_str())));
}

// Pixels of a picture near `colour`.
int PixelsNear(const qel::gui::CWindowImage& image, COLORREF colour)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const COLORREF c = image.GetPixel(x, y);
            // All three channels must differ by less than 24, so the softened edges of letters can
            // still count. For a channel value of 200 that accepts 177 to 223.
            count += std::abs(GetRValue(c) - GetRValue(colour)) < 24 && std::abs(GetGValue(c) - GetGValue(colour)) < 24
                    && std::abs(GetBValue(c) - GetBValue(colour)) < 24
                ? 1
                : 0;
        }
    return count;
}

TEST_F(MessengerWindow, TheInBoxTextTakesItsColourAndTheBarMovesTheWindow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->MoveWindow(30, 30, 420, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    qel::gui::PumpPending();
    // The read-only in-box draws its text in its own colour on its own
    // background.
    const qel::gui::CWindowImage in = qel::gui::GrabWindow(frame->InBox->GetSafeHwnd(), TRUE);
    // A lower bound is enough here, as the exact number of text pixels depends on the font.
    EXPECT_GT(PixelsNear(in, mailwnd::InText), 50);
    EXPECT_EQ(in.GetPixel(in.Width() - 30, in.Height() - 3), mailwnd::InBack);

    // A right-button drag on the bar moves the window and opens no menu.
    CMailRecipientDlgBar& bar = *frame->Bar;
    CRect before;
    frame->GetWindowRect(&before);
    // Taking the records also empties them, so the check after the drag sees only menus opened by
    // the drag.
    qel::gui::TakePopupMenuRecords();
    bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(380, 4));
    bar.SendMessage(WM_MOUSEMOVE, MK_RBUTTON, MAKELPARAM(390, 14));
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(390, 14));
    CRect after;
    frame->GetWindowRect(&after);
    // The pointer went from (380, 4) to (390, 14) on the bar, and the window must follow by the
    // same 10 pixels each way without changing its size.
    EXPECT_EQ(after.TopLeft(), CPoint(before.left + 10, before.top + 10));
    EXPECT_EQ(after.Size(), before.Size());
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "a drag opens no menu";

    // A click within 3 pixels opens the window menu, owned by the frame.
    qel::gui::QueuePopupMenuAnswer(0);
    bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(380, 4));
    // The release lies 2 pixels right and 1 down from the press, which still counts as a click.
    bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(382, 5));
    const auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    std::vector<std::wstring> texts;
    for (const auto& item : menus[0].items)
        texts.push_back(W(item.text));
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Actions", L"", L"Edit", L"", L"View", L"", L"System", L"", L"Exit",
                                                L"Exit All"}));
    bool send = false, copy = false, settings = false, close = false;
    // These commands sit in the submenus, so they are looked up by id among the nested items.
    // Their place and order are not checked, unlike those of the top level above.
    for (const auto& item : menus[0].nested) {
        send = send || item.id == mailwnd::SendCommand;
        copy = copy || item.id == 57634;
        settings = settings || item.id == mailwnd::SettingsCommand;
        close = close || item.id == 61536;
    }
    EXPECT_TRUE(send && copy && settings && close);

    // The click box reaches 3 pixels left and up, 2 right and down.
    for (const auto& [dx, dy, menu] : {std::tuple{-3, -3, true}, std::tuple{2, 2, true}, std::tuple{3, 0, false},
                                       std::tuple{0, 3, false}}) {
        qel::gui::TakePopupMenuRecords();
        qel::gui::QueuePopupMenuAnswer(0);
        // Pressing at y = 7 lets the release range from y = 4 to y = 10. Around x = 380 the box
        // accepts 377 to 382, so a release at 383 counts as a drag.
        bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(380, 4 + 3));
        bar.SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(380 + dx, 4 + 3 + dy));
        EXPECT_EQ(qel::gui::TakePopupMenuRecords().size(), menu ? 1u : 0u) << dx << "," << dy;
    }
}

// A command state that remembers whether it was enabled.
class CEnableState : public CCmdUI {
public:
    bool On = false;
    // The base version is not called, so a state works without a menu or control behind it and
    // only notes the answer.
    void Enable(BOOL bOn = TRUE) override { On = bOn != FALSE; }
};

TEST_F(MessengerWindow, TheEditMenuWorksOnTheActivePane)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    // Asks the frame as a menu would before it opens. The frame passes the question on to its
    // active view, so the result depends on the SetActiveView call made before. Each question gets
    // a fresh state that starts out disabled.
    auto enabled = [&](UINT id) {
        CEnableState state;
        state.m_nID = id;
        state.DoUpdate(frame, TRUE);
        return state.On;
    };
    // The read-only in-box: copy only.
    frame->SetActiveView(frame->InBox);
    // If own mail "note 1" heads the pane, these 8 characters are its time, "10:15:00".
    frame->InBox->GetEditCtrl().SetSel(0, 8);
    EXPECT_TRUE(enabled(ID_EDIT_COPY));
    EXPECT_FALSE(enabled(ID_EDIT_CUT));
    EXPECT_FALSE(enabled(ID_EDIT_PASTE));
    const CString before = frame->InBox->Text();
    // The commands are sent even where the menu would show them disabled, so the pane itself must
    // refuse to cut and paste. The copy does work and fills the clipboard for the out-box below.
    frame->SendMessage(WM_COMMAND, ID_EDIT_COPY);
    frame->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(W(frame->InBox->Text()), W(before)) << "nothing is cut from or pasted into the in-box";
    // The out-box takes the copied text and cuts.
    frame->SetActiveView(frame->OutBox);
    EXPECT_TRUE(enabled(ID_EDIT_PASTE));
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(W(frame->OutBox->Text()), W(before.Left(8)));
    frame->OutBox->GetEditCtrl().SetSel(0, 3);
    EXPECT_TRUE(enabled(ID_EDIT_CUT));
    frame->SendMessage(WM_COMMAND, ID_EDIT_CUT);
    // Cutting the first 3 of the 8 pasted characters leaves 5: "10:15:00" becomes "15:00".
    EXPECT_EQ(W(frame->OutBox->Text()), W(before.Mid(3, 5)));
}

TEST_F(MessengerWindow, APasteIntoTheOutBoxKeepsItsFirst250Characters)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetActiveView(frame->OutBox);
    CEdit& out = frame->OutBox->GetEditCtrl();
    // Two different letters show which part survives: the first 250 characters are 200 times 'a'
    // and 50 times 'b'. Keeping the tail instead would give 150 and 100.
    const CString text = CString(_T('a'), 200) + CString(_T('b'), 100);
    // Ctrl+V in the out-box, then the menu's paste over the same text.
    out.SetFocus();
    qel::gui::PumpPending();
    ASSERT_TRUE(qel::gui::SetClipboardText(text));
    qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16");
    // Releases the simulated Ctrl key, which would otherwise still count as held for what follows.
    qel::gui::SimulateKey(VK_CONTROL, false);
    qel::gui::PumpPending();
    EXPECT_EQ(W(frame->OutBox->Text()), W(text.Left(250)));
    // With all of it selected the old text is about to be replaced, so the limit must not count
    // it. Counting it would leave no room and the paste would bring nothing.
    out.SetSel(0, -1);
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(W(frame->OutBox->Text()), W(text.Left(250)));
    // A full out-box takes no more.
    out.SetSel(250, 250);
    frame->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(frame->OutBox->Text().GetLength(), 250);
}

TEST_F(MessengerWindow, SendsWhatTheChecksLetThrough)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    H.PumpUntil([&] { return !frame->Loading; });
    CMailRecipientDlgBar& bar = *frame->Bar;
    auto* kinds = static_cast<CComboBox*>(bar.GetDlgItem(CMailRecipientDlgBar::KindId));
    ASSERT_NE(kinds, nullptr);
    // Returns the text of the latest message box, or an empty text if none came up. Taking the
    // records empties them, so each call covers only the boxes since the call before.
    auto box = [&] {
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.empty() ? std::wstring() : W(boxes.back().text);
    };
    // The demo station's kinds.
    const bool trader = H.Global->StationType == _T('T') || H.Global->StationType == 0;
    EXPECT_EQ(W(bar.KindText()), L"Specific");
    EXPECT_EQ(kinds->IsWindowEnabled() != FALSE, !trader);
    // The answer has to be queued before SendMail, as the message box comes up inside that call.
    // The recipient is checked before the message: both are missing here, and only the recipient
    // is asked for.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(frame->SendMail());
    EXPECT_EQ(box(), L"Please enter a recipient.");
    bar.Trader.SetWindowText(_T("MGR1"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(frame->SendMail());
    EXPECT_EQ(box(), L"Please enter a message.");
    // The tilde must not reach the server: the peer receives "lunch at noon", with a space in its
    // place.
    frame->OutBox->GetEditCtrl().SetWindowText(_T("lunch~at noon"));
    EXPECT_TRUE(frame->SendMail());
    // The peer gets the mail only while messages are pumped. The assertion also guards the [0]
    // below, which would be out of range if nothing arrived.
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 1; }));
    EXPECT_EQ(NewMails()[0].Field("Text"), "lunch at noon");
    EXPECT_EQ(NewMails()[0].Field("StationType"), "T");
    EXPECT_EQ(NewMails()[0].Field("Stations"), "MGR1");
    ASSERT_EQ(bar.Trader.GetCount(), 1) << "the trader sent to joins the history";
    CString first;
    bar.Trader.GetLBText(0, first);
    EXPECT_EQ(W(first), L"MGR1");
    EXPECT_TRUE(frame->OutBox->Text().IsEmpty()) << "ClearMsg missing means clear";
    // It comes back from the connect peer into the in-box.
    EXPECT_TRUE(H.PumpUntil([&] { return W(frame->InBox->Text()).find(L"lunch at noon") != std::wstring::npos; }));

    // 300 characters are sent as 250.
    frame->OutBox->GetEditCtrl().SetLimitText(0);
    frame->OutBox->GetEditCtrl().SetWindowText(CString(_T('x'), 300));
    EXPECT_TRUE(frame->SendMail());
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 2; }));
    EXPECT_EQ(NewMails()[1].Field("Text").size(), 250u);

    // Logged out: not sent, said so, the text kept.
    H.Global->LoggedIn = false;
    frame->OutBox->GetEditCtrl().SetWindowText(_T("keep me"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(frame->SendMail());
    EXPECT_EQ(box(), L"The message was not sent: not logged in to the server.");
    EXPECT_EQ(W(frame->OutBox->Text()), L"keep me");
    // Put back so that the tear-down finds the session as the login left it.
    H.Global->LoggedIn = true;
}

TEST_F(MessengerWindow, EnterKeysSettingsAndTheBlink)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    H.PumpUntil([&] { return !frame->Loading; });
    frame->Bar->Trader.SetWindowText(_T("MGR1"));
    // Builds the key message by hand and offers it first to the frame and then, if the frame
    // leaves it, to the pane. True means one of them took the key; false means it would go on to
    // the control as ordinary input.
    auto key = [&](CWnd& target, LPARAM data) {
        MSG enter{};
        enter.hwnd = target.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        enter.lParam = data;
        return frame->PreTranslateMessage(&enter) || target.PreTranslateMessage(&enter);
    };
    // EnterSends 0: Enter is a line break, keypad Enter and Ctrl+Enter send.
    frame->OutBox->GetEditCtrl().SetWindowText(_T("one"));
    EXPECT_FALSE(key(*frame->OutBox, 0));
    // Bit 24 of lParam marks an extended key, which is how Windows tells the keypad's Enter from
    // the main one.
    EXPECT_TRUE(key(*frame->OutBox, 0x01000000)) << "keypad Enter";
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 1; }));
    frame->OutBox->GetEditCtrl().SetWindowText(_T("two"));
    // The hook stands in for the real keyboard and reports Ctrl as held. It is removed right
    // after, since otherwise every later Enter would count as Ctrl+Enter.
    H.Global->KeyHeldHook = [](int k) { return k == VK_CONTROL; };
    EXPECT_TRUE(key(*frame->OutBox, 0));
    H.Global->KeyHeldHook = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 2; }));
    // EnterSends 1: Enter sends, held down once.
    frame->EnterSends = true;
    frame->OutBox->GetEditCtrl().SetWindowText(_T("three"));
    EXPECT_TRUE(frame->OutBox->PreTranslateMessage([&] {
        // Static because the lambda returns its address; a plain local would be gone before
        // PreTranslateMessage reads it.
        static MSG m{};
        m.message = WM_KEYDOWN;
        m.wParam = VK_RETURN;
        // Bit 30 of lParam says the key was already down, so this is a repeat. It must be
        // swallowed, hence the true result, but must not send "three".
        m.lParam = 0x40000000;
        return &m;
    }()));
    qel::gui::PumpPending();
    EXPECT_EQ(NewMails().size(), 2u) << "a repeat sends nothing";

    // Own and notification mail raise no blink; another's does, and the
    // messenger's activation stops it.
    // The notification shows in the alert box, which the trader confirms.
    H.Global->Services.StopMailBlink();
    std::vector<std::string> alerts;
    // Confirms every modal dialog in place of a user and notes caption and message of the alert
    // boxes.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (auto* box = dynamic_cast<CExeReportDlg*>(dialog))
            alerts.push_back(CStringA(box->Caption() + _T("|") + box->Message()).GetString());
        return IDOK;
    };
    // Flags 0 goes with own mail from DEMO1, flags 1 with a notification from MGR1. Only the
    // second opens an alert box, so exactly one entry is expected.
    for (int flags : {0, 1}) {
        CMailMsg mail;
        mail.OriginPid = flags == 0 ? "DEMO1" : "MGR1";
        mail.Text = "quiet";
        mail.Flags = flags;
        H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    }
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(alerts, (std::vector<std::string>{"Message From MGR1|quiet"}));
    EXPECT_FALSE(H.Global->NewMailShown);
    // Another window is the active one.
    H.Frame->ShowWindow(SW_SHOWNORMAL);
    H.Frame->SetActiveWindow();
    // Waits for the activation to take effect, because mail that arrives while the messenger is
    // active raises no signal and the test would then prove nothing.
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == H.Frame->GetSafeHwnd(); }));
    CMailMsg other;
    other.OriginPid = "MGR1";
    other.Text = "loud";
    H.Global->MsgHandler->HandleMail(&other, CMsgOrigin{});
    EXPECT_TRUE(H.Global->NewMailShown);
    // Sends the message alone without really activating the window, so what is tested is the
    // frame's own handling of it.
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_FALSE(H.Global->NewMailShown) << "the messenger's activation stops the blink";
    EXPECT_NE(W(frame->InBox->Text()).find(L"loud"), std::wstring::npos);

    // The settings dialog: Restore Defaults keeps Enter sends.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* up = dynamic_cast<CMailSettingsDlg*>(dialog);
        if (up == nullptr || !up->Create(CMailSettingsDlg::FormId, H.Frame.get()))
            return IDCANCEL;
        // Ticking this box first gives Restore Defaults something to undo; otherwise the unchecked
        // state below could simply be the one it opened with.
        up->CheckDlgButton(CMailSettingsDlg::NewLineId, BST_CHECKED);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(CMailSettingsDlg::DefaultsId, BN_CLICKED), 0);
        EXPECT_EQ(up->IsDlgButtonChecked(CMailSettingsDlg::EnterSendsId), BST_CHECKED);
        EXPECT_EQ(up->IsDlgButtonChecked(CMailSettingsDlg::NewLineId), BST_UNCHECKED);
        up->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        up->DestroyWindow();
        return IDOK;
    };
    frame->SendMessage(WM_COMMAND, mailwnd::SettingsCommand);
    H.Global->ModalDialogHook = nullptr;
    EXPECT_TRUE(frame->EnterSends);
    // Closing with OK must also write the state file, not only change the open frame. Switches are
    // stored as 0 or 1 and colours as three decimal numbers.
    EXPECT_EQ(W(GetPrivateProfileString(_T("Messenger-0"), _T("EnterSends"), _T(""), H.Global->LastStateIni)), L"1");
    EXPECT_EQ(W(GetPrivateProfileString(_T("Messenger-0"), _T("SkinInboxBackColor"), _T(""), H.Global->LastStateIni)),
              L"45 45 45");
}

TEST(MailLine, RecipientTexts)
{
    // Types 0 and 'T' name the station, the next three name a group, and an unknown type such as
    // 'X' shows a question mark.
    struct Case {
        char type;
        const wchar_t* to;
    } cases[] = {{0, L"(to DEMO1)"}, {'T', L"(to DEMO1)"}, {'*', L"(to All)"}, {'M', L"(to Managers)"},
                 {'S', L"(to Supers)"}, {'X', L"(to ?)"}};
    for (const Case& c : cases) {
        CMailLineValues mail;
        // The time may carry a date in front; only the last six digits are shown, so 101500
        // becomes 10:15:00.
        mail.Time = _T("20261231101500");
        mail.Sender = _T("MGR1");
        mail.Station = _T("DEMO1");
        mail.Text = _T("hi");
        mail.StationType = c.type;
        EXPECT_EQ(W(FormatMailLine(mail, _T("DEMO1"), false)),
                  std::wstring(L">> 10:15:00 - MGR1 says ") + c.to + L":  hi\r\n\r\n");
    }
    CMailLineValues own;
    own.Sender = _T("DEMO1");
    // Five digits are no valid time, so the line starts directly with " - ". The third argument is
    // true here and puts the text on a line of its own.
    own.Time = _T("12345");
    own.Text = _T("x");
    EXPECT_EQ(W(FormatMailLine(own, _T("DEMO1"), true)), L" - DEMO1 says (to ):  \r\nx\r\n\r\n") << "a bad time: none";
}

class RejectedMailList : public MessengerWindow {
protected:
    // The three stored mails never show, as the peer refuses the list that would bring them.
    RejectedMailList() : MessengerWindow(WithMail(3, true)) {}
};

TEST_F(RejectedMailList, EndsTheLoadSoPushedMailShows)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Queued before Open because the refusal is reported in a message box while messages are
    // pumped.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(W(boxes[0].text), L"Mail list request rejected.");
    // No pumping follows this push, so the mail must be appended at once. If the refusal left
    // Loading set, it would be held back for a list that never comes.
    Push(*frame, "MGR1", "still shown");
    EXPECT_NE(W(frame->InBox->Text()).find(L"still shown"), std::wstring::npos);
}

CPeerOptions AsStation(char type)
{
    CPeerOptions options = WithMail(0);
    options.Station.StationType = type;
    return options;
}

class ManagerStation : public MessengerWindow {
protected:
    // Despite the class name the station is of type 'S' and not 'M'. Unlike a trader's, its kind
    // list is enabled and offers four entries.
    ManagerStation() : MessengerWindow(AsStation('S')) {}
};

TEST_F(ManagerStation, SendsToTheManagersWithoutAStation)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* kinds = static_cast<CComboBox*>(frame->Bar->GetDlgItem(CMailRecipientDlgBar::KindId));
    ASSERT_EQ(kinds->GetCount(), 4);
    // FromHandlePermanent returns only an object really attached to the window, never a temporary
    // wrapper, so the cast tests the true class of the control.
    EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(kinds->GetSafeHwnd())), nullptr)
        << "the kind list is the house's skinned combo";
    CString first;
    kinds->GetLBText(0, first);
    EXPECT_EQ(W(first), L"All");
    EXPECT_TRUE(kinds->IsWindowEnabled());
    // Picks the entry by its text, searching from the top, so the test does not depend on the
    // order of the list.
    kinds->SetCurSel(kinds->FindStringExact(-1, _T("Managers")));
    frame->OutBox->GetEditCtrl().SetWindowText(_T("meeting"));
    // No trader is entered, yet the send goes through: the recipient check applies to "Specific",
    // while a group goes out as a type with an empty station list.
    EXPECT_TRUE(frame->SendMail());
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 1; }));
    EXPECT_EQ(NewMails()[0].Field("StationType"), "M");
    EXPECT_EQ(NewMails()[0].Field("Stations"), "");
    frame->SendMessage(WM_COMMAND, mailwnd::ClearCommand);
    // Clearing also puts the kind back to the first entry.
    EXPECT_EQ(W(frame->Bar->KindText()), L"All");
}

class ExactPage : public MessengerWindow {
protected:
    // Exactly one full page. A page of 250 does not show that it is the last, so a second request
    // has to follow, and its empty answer ends the load.
    ExactPage() : MessengerWindow(WithMail(250)) {}
};

TEST_F(ExactPage, AsksOnceMore)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; }));
    EXPECT_EQ(ListRequests().size(), 2u);
}


// A notification is not mail: the dispatcher keeps it out of the messenger.
// A reconnect's data refresh does not load the list again: the text stays
// and later mail is appended.
TEST_F(MessengerWindow, NotificationsStayOutAndAReconnectKeepsTheText)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    // The notification opens an alert box, which has to be confirmed here or HandleMail would not
    // return.
    H.Global->ModalDialogHook = [](CDialog*) -> INT_PTR { return IDOK; };
    CMailMsg notice;
    notice.OriginPid = "MGR1";
    notice.Text = "notice only";
    notice.Flags = 1;
    H.Global->MsgHandler->HandleMail(&notice, CMsgOrigin{});
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(W(frame->InBox->Text()).find(L"notice only"), std::wstring::npos);

    const CString before = frame->InBox->Text();
    const std::size_t asked = ListRequests().size();
    H.Global->Services.BroadcastRefreshData();
    // That no request is sent cannot be awaited as an event, so the test pumps for a fixed time in
    // which a wrong one would show up.
    qel::gui::PumpFor(300);
    EXPECT_EQ(ListRequests().size(), asked) << "no new list request";
    EXPECT_FALSE(frame->Loading);
    EXPECT_EQ(W(frame->InBox->Text()), W(before));
    CMailMsg later;
    Fill(later, "MGR1", "after the reconnect", "101700");
    H.Global->MsgHandler->HandleMail(&later, CMsgOrigin{});
    const std::wstring text = W(frame->InBox->Text());
    // The old text must be an unchanged prefix, which proves that the new mail was appended and
    // nothing was rebuilt.
    EXPECT_EQ(text.substr(0, before.GetLength()), W(before));
    EXPECT_NE(text.find(L">> 10:17:00 - MGR1 says (to DEMO1):  after the reconnect"), std::wstring::npos);
}

// The recipient bar of a manager: the trader field is enabled only for
// "Specific"; Tab in it goes to the out-box.
TEST_F(ManagerStation, TheTraderFieldFollowsTheKindAndTabGoesToTheOutBox)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    CMailRecipientDlgBar& bar = *frame->Bar;
    auto* kinds = static_cast<CComboBox*>(bar.GetDlgItem(CMailRecipientDlgBar::KindId));
    ASSERT_NE(kinds, nullptr);
    // Sends by hand the update that the message loop sends when idle. SetCurSel in code raises no
    // selection notice, so the trader field follows the new kind only through this update.
    auto idle = [&] { frame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE); };
    struct Case {
        const wchar_t* kind;
        bool traderOn;
    } cases[] = {{L"All", false}, {L"Specific", true}, {L"Managers", false}, {L"Super Managers", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.kind).GetString());
        kinds->SetCurSel(kinds->FindStringExact(-1, c.kind));
        idle();
        EXPECT_EQ(bar.Trader.IsWindowEnabled() != FALSE, c.traderOn);
        EXPECT_EQ(bar.GetDlgItem(CMailRecipientDlgBar::TraderLabelId)->IsWindowEnabled() != FALSE, c.traderOn);
        EXPECT_TRUE(bar.GetDlgItem(CMailRecipientDlgBar::SendId)->IsWindowEnabled());
    }
    MSG tab{};
    // A combo box with an inner edit receives its keys there, so the message is addressed to the
    // edit if there is one.
    tab.hwnd = bar.Trader.m_edit.GetSafeHwnd() != nullptr ? bar.Trader.m_edit.GetSafeHwnd() : bar.Trader.GetSafeHwnd();
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    bar.Trader.SetFocus();
    // Offers the key to the focused window and then to its parents up to the frame, as the message
    // loop would, so it does not matter which of them handles Tab.
    EXPECT_TRUE(CWnd::WalkPreTranslateTree(frame->GetSafeHwnd(), &tab));
    EXPECT_EQ(::GetFocus(), frame->OutBox->GetSafeHwnd());

    // The bar's "Send" button sends to everyone; "Clear" empties the out-box.
    kinds->SetCurSel(kinds->FindStringExact(-1, _T("All")));
    frame->OutBox->GetEditCtrl().SetWindowText(_T("to all"));
    frame->ClearAfterSend = false;
    bar.GetDlgItem(CMailRecipientDlgBar::SendId)->SendMessage(BM_CLICK);
    ASSERT_TRUE(H.PumpUntil([&] { return NewMails().size() == 1; }));
    EXPECT_EQ(NewMails()[0].Field("StationType"), "*");
    EXPECT_EQ(NewMails()[0].Field("Text"), "to all");
    EXPECT_EQ(W(frame->OutBox->Text()), L"to all") << "ClearMsg 0 keeps the text";
    bar.GetDlgItem(CMailRecipientDlgBar::ClearId)->SendMessage(BM_CLICK);
    EXPECT_TRUE(frame->OutBox->Text().IsEmpty());
}


// New mail shows at the bottom of the in-box, scrolled into view.
TEST_F(MessengerWindow, NewMailScrollsIntoView)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->MoveWindow(20, 20, 420, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    for (int i = 0; i < 5; ++i) {
        CMailMsg mail;
        // The text is long enough to wrap several times, so it matters that the start of the mail
        // is in view and not just its last line.
        Fill(mail, "MGR1", "a longer line of text that wraps around the narrow in-box more than once or twice");
        H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    }
    qel::gui::PumpPending();
    CEdit& edit = frame->InBox->GetEditCtrl();
    CRect client;
    edit.GetClientRect(&client);
    EXPECT_GT(edit.GetFirstVisibleLine(), 0);
    // The start of the last mail's text lies inside the pane.
    const CString text = frame->InBox->Text();
    // The last '>' is the second one of the ">> " that opens the last mail, as the text itself
    // holds none. Two further on lies the first digit of the time.
    const CPoint last = edit.PosFromChar(static_cast<UINT>(text.ReverseFind(_T('>')) + 2));
    EXPECT_TRUE(client.PtInRect(last)) << last.x << "," << last.y << " of " << client.Height();
}


// Mail that arrives while the messenger is the active window raises no
// new-mail signal: the trader is reading it.
TEST_F(MessengerWindow, MailToTheActiveMessengerRaisesNoSignal)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->SetActiveWindow();
    // The activation must be in effect before the mail is handled, because that is when the signal
    // is decided.
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == frame->GetSafeHwnd(); }));
    const int restarts = H.Global->MailTimerRestarts;
    CMailMsg mail;
    Fill(mail, "MGR1", "while reading");
    H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    EXPECT_NE(W(frame->InBox->Text()).find(L"while reading"), std::wstring::npos);
    EXPECT_FALSE(H.Global->NewMailShown);
    EXPECT_FALSE(H.Global->MailBlink);
    // Gives the mail timer time to run, since a blink that does not happen cannot be waited for.
    qel::gui::PumpFor(1200);
    EXPECT_FALSE(H.Global->MailBlink) << "no blink ticks";
    EXPECT_GE(H.Global->MailTimerRestarts, restarts);
}

// The messenger's activation takes the blinking "M" off the main frame's
// mail pane at once, without waiting for an idle pass.
TEST_F(MessengerWindow, ActivationClearsTheMainFramesMailPaneAtOnce)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CMailMsgFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->Loading; })) << H.LogText();
    frame->ShowWindow(SW_SHOWNORMAL);
    H.Frame->ShowWindow(SW_SHOWNORMAL);
    // Takes the activation away from the messenger, as otherwise the mail below would raise no
    // signal.
    H.Frame->SetActiveWindow();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == H.Frame->GetSafeHwnd(); }));
    CQelStatusBar& status = H.Frame->StatusBar;
    const int pane = H.Frame->IndicatorPane;
    ASSERT_GE(pane, 0);
    CMailMsg mail;
    Fill(mail, "MGR1", "unread");
    H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    ASSERT_TRUE(H.Global->NewMailShown);
    // The mail timer blinks the pane.
    ASSERT_TRUE(H.PumpUntil([&] { return status.GetPaneText(pane) == _T("M"); }));

    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    // Nothing is pumped between the message and these checks, so text, icon and background must
    // all be reset inside the handler itself.
    EXPECT_FALSE(H.Global->MailBlink);
    EXPECT_EQ(W(status.GetPaneText(pane)), L"");
    EXPECT_EQ(status.GetPaneIcon(pane), H.Global->Icons[CGlobal::MailNormalIcon]);
    EXPECT_EQ(status.GetBkgrndColor(pane), static_cast<COLORREF>(0x2D2D2D));
}

} // namespace
