// The login status maintenance dialog against the peers as a super manager:
// the station list the connect server answers fills it, and a shutdown of
// the selected stations reaches the server; "Reconcile All" asks and sends
// the server its one request.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/login/LoginStatusMaintDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"

using firm_test::Narrow;
using firm_test::TextOf;

namespace {

// Adds no member of its own. Both tests work through what the base fixture gives, such as LogIn,
// When, MenuCommand and FramesAtPeers.
class LoginStatusDialog : public firm_test::FirmEndToEnd {};

// The handler given to When runs while the command's SendMessage is still on the stack. It copies
// what it reads into locals, and the checks that must stop the test come after the dialog has
// closed.
TEST_F(LoginStatusDialog, TheServersStationListFillsItAndAShutdownGoesBack)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = MenuCommand({L"Admin", L"Login Status", L"Maintenance..."});
    ASSERT_NE(command, 0u);
    std::vector<std::string> names;
    std::string stations, loggedIn, afterShutdown;
    When<CLoginStatusMaintDlg>([&](CLoginStatusMaintDlg& dialog) -> INT_PTR {
        // The cast gives the address of the CAdminReplyDlg part of the dialog, the type the
        // frame's pointer is compared with. This is checked before pumping, as the frame must know
        // the dialog when the reply arrives.
        EXPECT_EQ(H.Frame->TraderStatusDlg, static_cast<CAdminReplyDlg*>(&dialog));
        CQelListCtrl& list = dialog.StationList();
        // The rows come with the server's reply, so the list is read only after three of them are
        // there.
        EXPECT_TRUE(H.PumpUntil([&] { return list.GetItemCount() == 3; })) << H.LogText();
        for (int row = 0; row < list.GetItemCount(); ++row)
            names.push_back(Narrow(list.GetItemText(row, 0)));
        stations = Narrow(TextOf(dialog, IDC_STATUS_STATIONS));
        loggedIn = Narrow(TextOf(dialog, IDC_STATUS_LOGGEDIN));
        EXPECT_TRUE(Grab(dialog, "login-status-maintenance.png"));

        // One online and one offline trader.
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (names[static_cast<size_t>(row)].rfind("TRADER", 0) == 0)
                list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        // The confirmation opens inside the SendMessage that follows, so its answer has to be
        // queued first.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        dialog.SendMessage(WM_COMMAND, ID_LOGINSTATUS_SHUTDOWN);
        // Read straight after the command: the count goes from 2 to 1, since TRADER2 was selected
        // but not logged in.
        afterShutdown = Narrow(TextOf(dialog, IDC_STATUS_LOGGEDIN));
        dialog.EndDialog(IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(H.Frame->TraderStatusDlg, nullptr) << "the replies stop going to the closed dialog";

    // An ASSERT, because names[1] and names[2] are read next and a short list must end the test
    // here.
    ASSERT_EQ(names.size(), 3u) << "a super manager sees every station";
    EXPECT_EQ(names[1], "TRADER1");
    EXPECT_EQ(names[2], "TRADER2");
    EXPECT_EQ(stations, "3");
    EXPECT_EQ(loggedIn, "2");
    EXPECT_EQ(afterShutdown, "1") << "only the online trader was logged in";
    ASSERT_TRUE(H.PumpUntil([&] { return !FramesAtPeers(MsgTypes::LoginStatusMaintMsg).empty(); })) << H.LogText();
    // Both selected stations go out, the offline one included, although the logged-in count
    // dropped by one.
    EXPECT_EQ(FramesAtPeers(MsgTypes::LoginStatusMaintMsg).back().Field("Stations"), "TRADER1,TRADER2");
    const std::vector<CPeerFrame> requests = FramesAtPeers(MsgTypes::StationListRqstMsg);
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().Field("Flags"), "1");
    EXPECT_EQ(requests.back().Field("LastStation"), "");
}

TEST_F(LoginStatusDialog, ReconcileAllAsksThenSendsTheServerOneRequestAndReports)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = MenuCommand({L"Admin", L"Login Status", L"Reconcile All"});
    ASSERT_NE(command, 0u);
    // Drops the boxes recorded so far, so that the count of two below covers this command alone.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // The second answer closes the completion report. Answers are queued in the order the boxes
    // open: the question first, then the report.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    H.Frame->SendMessage(WM_COMMAND, command);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(Narrow(boxes[0].text), "Are you sure you want to reconcile the login status of all traders?");
    EXPECT_EQ(Narrow(boxes[1].text), "Login status reconciliation complete.");
    EXPECT_EQ(boxes[1].caption, H.Global->ProductTitle);
    ASSERT_TRUE(H.PumpUntil([&] { return !FramesAtPeers(MsgTypes::LoginStatusMaintMsg).empty(); })) << H.LogText();
    const std::vector<CPeerFrame> requests = FramesAtPeers(MsgTypes::LoginStatusMaintMsg);
    // Exactly one request for all traders, not one for each station.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Field("Reconcile"), "1");
    EXPECT_EQ(requests[0].Field("Stations"), "") << "no stations: all of them";
}

} // namespace
