// The easy-to-borrow dialogs against the peers: the list names, the
// checks in order, a query's answer (and one for another symbol), Set,
// and Reload's question and the server's text.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/EtbListDlgs.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/FirmListMsgs.h"

using firm_test::Narrow;

namespace {

// Runs the easy-to-borrow maintenance and reload dialogs from the View menu, each inside a step
// that the fixture's modal hook calls while the frame handles WM_COMMAND. The steps press buttons,
// pump until the peers' answers show, and feed some replies directly to the handler. Message box
// answers must be queued before the press or pump that brings up the box. After the dialog closes,
// the requests collected at the peers show which presses sent something and which stopped at a
// check.
class EtbDialogs : public firm_test::FirmEndToEnd {
protected:
    // Both dialogs sit under "&View" > "Easy-to-Borrow Lists", there
    // without the Admin switch too.
    UINT EtbCommand(const wchar_t* item)
    {
        // The menus are rebuilt from the switch, so it has to be cleared before the reload, and
        // the reload has to come before the lookup.
        H.Global->CmdLine.Admin = false;
        H.Frame->LoadMenusAndToolBars();
        EXPECT_EQ(AdminCommand(L"Easy-to-Borrow Maintenance..."), 0u);
        return MenuCommand({L"&View", L"Easy-to-Borrow Lists", item});
    }
    // Joins five fields with single blanks, so an empty field shows as a gap. "L   0 " is action L
    // with no list, no symbol, 0 shares and no broker.
    std::vector<std::string> Requests()
    {
        std::vector<std::string> seen;
        for (const CPeerFrame& f : FramesAtPeers(MsgTypes::HtbMaintRqstMsg))
            seen.push_back(f.Field("Action") + " " + f.Field("ListName") + " " + f.Field("Sym") + " " + f.Field("PosLmt")
                           + " " + f.Field("LocateBroker"));
        return seen;
    }
    static std::string Text(CWnd& dialog, int id) { return Narrow(firm_test::TextOf(dialog, id)); }
};

} // namespace

TEST_F(EtbDialogs, MaintenanceQueriesSetsAndChecksInOrder)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = EtbCommand(L"Maintenance...");
    ASSERT_EQ(command, 32868u);
    When<CHtbListMaintDlg>([&](CHtbListMaintDlg& dialog) -> INT_PTR {
        EXPECT_EQ(H.Frame->HtbListMaintDlg, static_cast<CAdminReplyDlg*>(&dialog));
        EXPECT_EQ(Text(dialog, CHtbListMaintDlg::BrokerLabel), "Locate broker:");
        // Before the names come, every command stops at the list.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, CHtbListMaintDlg::QueryButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Easy-to-Borrow List Maintenance|Please select a list."});
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_listCombo.GetCount() == 2; })) << H.LogText();
        // If the name were missing, FindStringExact would give -1 and SetCurSel(-1) would clear
        // the choice, so the next press would stop at the list check again.
        dialog.m_listCombo.SetCurSel(dialog.m_listCombo.FindStringExact(-1, L"ETB-MAIN"));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The shares have not been filled in either; the box names the symbol because that check
        // comes first.
        Press(dialog, CHtbListMaintDlg::SetButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Easy-to-Borrow List Maintenance|Please enter a symbol."});

        dialog.SetDlgItemText(CHtbListMaintDlg::SymbolEdit, L"AAPL");
        Press(dialog, CHtbListMaintDlg::QueryButton);
        // The status is empty until the first answer, so any text in it means that the query has
        // been answered.
        EXPECT_TRUE(H.PumpUntil([&] { return !Text(dialog, CHtbListMaintDlg::StatusEdit).empty(); })) << H.LogText();
        EXPECT_EQ(Text(dialog, CHtbListMaintDlg::SharesEdit), "50000");
        EXPECT_EQ(Text(dialog, CHtbListMaintDlg::BrokerEdit), "LOCX");
        EXPECT_EQ(Text(dialog, CHtbListMaintDlg::StatusEdit), "AAPL is on ETB-MAIN.");

        // An answer for a symbol left since changes nothing; a second
        // 'L' adds its names to those the combo holds.
        CHtbMaintRplyMsg other;
        // The dialog still shows AAPL, so taking this answer would turn the 50000 shares into 7.
        other.Action = 'I';
        other.Sym = "TSLA";
        other.PosLmt = 7;
        other.Text = "TSLA is on ETB-MAIN.";
        dialog.OnHtbMaintReply(other);
        EXPECT_EQ(Text(dialog, CHtbListMaintDlg::SharesEdit), "50000");
        CHtbMaintRplyMsg names;
        names.Action = 'L';
        names.ListNames = {"ETB-HARD"};
        dialog.OnHtbMaintReply(names);
        // Two names from the peer and one from this reply; replacing the names would have left
        // one.
        EXPECT_EQ(dialog.m_listCombo.GetCount(), 3);
        EXPECT_GE(dialog.m_listCombo.FindStringExact(-1, L"ETB-OPTIONS"), 0);
        EXPECT_GE(dialog.m_listCombo.FindStringExact(-1, L"ETB-HARD"), 0);
        CString chosen;
        dialog.m_listCombo.GetWindowText(chosen);
        EXPECT_EQ(chosen, L"ETB-MAIN") << "the chosen list stays chosen";

        // More shares than the request carries are refused, not sent as
        // another number.
        dialog.SetDlgItemText(CHtbListMaintDlg::SharesEdit, L"3000000000");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, CHtbListMaintDlg::SetButton);
        // 2147483647 is the largest signed 32-bit value, and 3000000000 is above it. The list of
        // requests at the end shows that this press sent nothing.
        EXPECT_EQ(Boxes(), std::vector<std::string>{
                               "Easy-to-Borrow List Maintenance|Please enter at most 2147483647 available shares."});
        dialog.SetDlgItemText(CHtbListMaintDlg::SharesEdit, L"1200");
        dialog.SetDlgItemText(CHtbListMaintDlg::BrokerEdit, L"BRK");
        Press(dialog, CHtbListMaintDlg::SetButton);
        // Waits for the exact text, because the status still holds the query's answer and a test
        // for any text would pass at once.
        EXPECT_TRUE(H.PumpUntil([&] { return Text(dialog, CHtbListMaintDlg::StatusEdit) == "AAPL set on ETB-MAIN."; }));
        Press(dialog, CHtbListMaintDlg::RemoveButton);
        EXPECT_TRUE(H.PumpUntil([&] { return Text(dialog, CHtbListMaintDlg::StatusEdit) == "AAPL removed from ETB-MAIN."; }));
        EXPECT_TRUE(Grab(dialog, "etb-maintenance.png"));
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(H.Frame->HtbListMaintDlg, nullptr);
    // Four requests for six presses and the opening: the presses stopped by a box left none. The
    // query and the removal carry 0 shares and no broker, and only Set sends 1200 and BRK.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"L   0 ", "I ETB-MAIN AAPL 0 ", "C ETB-MAIN AAPL 1200 BRK",
                                                    "D ETB-MAIN AAPL 0 "}));
}

TEST_F(EtbDialogs, ReloadAsksFirstAndShowsTheServersText)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = EtbCommand(L"Reload...");
    ASSERT_EQ(command, 33279u);
    When<CEtbReloadDlg>([&](CEtbReloadDlg& dialog) -> INT_PTR {
        EXPECT_EQ(H.Frame->EtbReloadDlg, static_cast<CAdminReplyDlg*>(&dialog));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, CEtbReloadDlg::ReloadButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Reload Easy-to-Borrow List|Please select a list."});
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_listCombo.GetCount() == 2; })) << H.LogText();
        dialog.m_listCombo.SetCurSel(dialog.m_listCombo.FindStringExact(-1, L"ETB-OPTIONS"));
        qel::gui::QueueMessageBoxAnswer(IDNO);
        Press(dialog, CEtbReloadDlg::ReloadButton);
        EXPECT_EQ(Boxes(), std::vector<std::string>{"Reload ETB List Confirmation|Are you sure you want to reload ETB-OPTIONS?"});
        // Answers are used in the order queued: Yes for the question, then OK for the box with the
        // server's text.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Press(dialog, CEtbReloadDlg::ReloadButton);
        // The question is already recorded when Press returns, while the server's box comes during
        // the pump. Since Boxes() empties the record, both parts are gathered in one vector.
        std::vector<std::string> boxes = Boxes();
        EXPECT_TRUE(H.PumpUntil([&] {
            for (const std::string& box : Boxes())
                boxes.push_back(box);
            return boxes.size() >= 2;
        }));
        EXPECT_EQ(boxes, (std::vector<std::string>{"Reload ETB List Confirmation|Are you sure you want to reload ETB-OPTIONS?",
                                                   "Reload Easy-to-Borrow List|List ETB-OPTIONS reloaded."}));
        // Checked before Cancel is pressed, since that press is what closes the dialog.
        EXPECT_TRUE(dialog.IsWindowVisible()) << "the dialog stays";
        EXPECT_TRUE(Grab(dialog, "etb-reload.png"));
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    // Reload is pressed three times but sends one R: the first press has no list and the second is
    // answered No. The two blanks before the 0 mark the empty symbol.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"L   0 ", "R ETB-OPTIONS  0 "})) << "No sends nothing";
}
