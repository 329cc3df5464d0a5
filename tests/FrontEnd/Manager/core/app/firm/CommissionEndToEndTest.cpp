// The commission schedules against the peers: the list, the form's
// request, the server's results (a refusal shows its text) and the rows
// they change.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/CommissionDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/CommissionMsgs.h"

// Manager links the fee dialog's strings beside these dialogs' own.
QEL_USE_RESOURCES(CommRatesDlg);

using firm_test::Narrow;

namespace {

// Opens the commission list and its add/edit form through the frame's menu command and checks
// rows, forms, requests and message boxes. A test registers a step with When and then sends
// WM_COMMAND; the fixture's modal hook creates the dialog and runs the step inside that send. A
// step for the form must be registered before OnAdd or OnEdit, which open it. Steps are kept by
// dialog type, so a new one for the same form replaces the last. Results reach the list from the
// peers while the test pumps, or are handed straight to its reply handlers.
class CommissionDialogs : public firm_test::FirmEndToEnd {
protected:
    // Reads the cells as displayed, in row order, so comparing with a whole vector checks the
    // count, the order and the number format at once.
    static std::vector<std::string> Column(CCommissionDlg& dialog, int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            cells.push_back(Narrow(dialog.m_list.GetItemText(row, column)));
        return cells;
    }
    // Finds the first row whose name matches exactly. The -1 for no match has two uses here: a
    // pump waits for it to go away, and a later check takes it as proof that no row was added.
    static int Row(CCommissionDlg& dialog, const char* name)
    {
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            if (Narrow(dialog.m_list.GetItemText(row, CCommissionDlg::NameColumn)) == name)
                return row;
        return -1;
    }
    // Clears every other row as it selects the wanted one, so that one row is selected when OnEdit
    // runs. The selection mark is separate from the item state in a list control and has to be set
    // as well.
    static void Select(CCommissionDlg& dialog, int row)
    {
        for (int i = 0; i < dialog.m_list.GetItemCount(); ++i)
            dialog.m_list.SetItemState(i, i == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
        dialog.m_list.SetSelectionMark(row);
    }
    // Builds a server result by hand, for tests that call the reply handler without a peer. The
    // rate of 1 with unit 'D' is what the list shows as "1 /ord"; this 'D' is a unit and has
    // nothing to do with the action 'D'.
    static CCommMaintRplyMsg Result(char action, const char* name)
    {
        CCommMaintRplyMsg reply;
        reply.Action = action;
        reply.CommName = name;
        reply.Rate = 1;
        reply.Unit = 'D';
        return reply;
    }
};

} // namespace

TEST_F(CommissionDialogs, TheServersResultsChangeTheRowsAndARefusalShowsItsText)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = AdminCommand(L"Commission Schedules...");
    // A fatal check: with a wrong command the dialog would not open, and the expectations inside
    // its step would never run.
    ASSERT_EQ(command, 32879u);
    ASSERT_EQ(H.Frame->MenuCommandState(command), 1);

    When<CCommissionDlg>([&](CCommissionDlg& dialog) -> INT_PTR {
        EXPECT_EQ(H.Frame->CommissionDlg, static_cast<CAdminReplyDlg*>(&dialog));
        // The rows come with a peer's reply, so they can be read only after pumping.
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        EXPECT_EQ(Column(dialog, CCommissionDlg::NameColumn), (std::vector<std::string>{"STD", "ACTIVE"}));
        EXPECT_EQ(Column(dialog, CCommissionDlg::RateColumn), (std::vector<std::string>{"0.005 /shr", "4.95 /exe"}));

        // Add: 'A' with the reset masks; the row comes with the server's result.
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            form.SetDlgItemText(CAddEditCommDlg::NameEdit, L"FINE");
            form.SetDlgItemText(CAddEditCommDlg::GroupCombo, L"G1");
            // The unit is left as the form opens with it, which is why the new row reads "0.015
            // /shr".
            form.m_rateEdit.SetValue(0.015);
            // The returned IDOK counts only if the button really closed the form. While the form
            // is still visible the hook gives IDCANCEL instead, so a form that refuses its input
            // adds nothing.
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnAdd();
        EXPECT_TRUE(H.PumpUntil([&] { return Row(dialog, "FINE") >= 0; })) << H.LogText();
        const int fine = Row(dialog, "FINE");
        EXPECT_EQ(Narrow(dialog.m_list.GetItemText(fine, CCommissionDlg::RateColumn)), "0.015 /shr");
        const std::vector<CPeerFrame> adds = FramesAtPeers(MsgTypes::CommMaintRqstMsg);
        EXPECT_EQ(adds.size(), 1u);
        // EXPECT_EQ does not stop the test, so the guard keeps a missing request from indexing an
        // empty vector.
        if (!adds.empty()) {
            EXPECT_EQ(adds[0].Field("Action"), "A");
            EXPECT_EQ(adds[0].Field("FieldMask"), "1");
            EXPECT_EQ(adds[0].Field("FlagsMask"), "3");
            EXPECT_EQ(adds[0].Field("Object"), "-ALLCOMMS-");
            EXPECT_EQ(adds[0].Field("OriginPid"), "DEMO1");
        }

        // Edit reads the rate and its unit back.
        Select(dialog, fine);
        // Neither start value is an expected result, so the checks after OnEdit fail if the form
        // never opens.
        double rate = -1;
        int unit = -1;
        // Replaces the step used for Add, which would otherwise fill in the form again and press
        // OK.
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            rate = form.m_rate;
            unit = form.m_unit;
            EXPECT_EQ(form.GetDlgItem(CAddEditCommDlg::NameEdit)->GetStyle() & ES_READONLY, static_cast<DWORD>(ES_READONLY));
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnEdit();
        EXPECT_DOUBLE_EQ(rate, 0.015);
        EXPECT_EQ(unit, 0) << "per share";

        // A name the server holds but the list does not: the server refuses.
        dialog.m_list.DeleteItem(Row(dialog, "ACTIVE"));
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            form.SetDlgItemText(CAddEditCommDlg::NameEdit, L"ACTIVE");
            form.SetDlgItemText(CAddEditCommDlg::GroupCombo, L"G1");
            Press(form, IDOK);
            return IDOK;
        });
        // Queued before the request goes out, because the refusal's box opens while the test is
        // pumping.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.OnAdd();
        // Frames add up over the whole test: the first is FINE's, the second this one. The refused
        // add therefore did reach a peer.
        EXPECT_TRUE(H.PumpUntil([&] { return FramesAtPeers(MsgTypes::CommMaintRqstMsg).size() == 2; }));
        std::vector<std::string> boxes;
        // Boxes() empties the record each time it is called, so every poll has to keep what it
        // took or the refusal's text would be lost.
        EXPECT_TRUE(H.PumpUntil([&] {
            for (const std::string& box : Boxes())
                boxes.push_back(box);
            return !boxes.empty();
        }));
        EXPECT_EQ(boxes, std::vector<std::string>{
                             "Commission Schedule Maintenance Rejected|Commission schedule ACTIVE already exists."});
        EXPECT_EQ(Row(dialog, "ACTIVE"), -1) << "a refusal changes no row";

        // 'C' for a name not listed adds it; 'D' for one not listed does nothing.
        const int before = dialog.m_list.GetItemCount();
        // The handler is called directly, so the row count can be checked at once without pumping.
        dialog.OnCommMaintReply(Result('C', "NEWONE"));
        EXPECT_EQ(dialog.m_list.GetItemCount(), before + 1);
        EXPECT_EQ(Narrow(dialog.m_list.GetItemText(Row(dialog, "NEWONE"), CCommissionDlg::RateColumn)), "1 /ord");
        dialog.OnCommMaintReply(Result('D', "NOSUCH"));
        EXPECT_EQ(dialog.m_list.GetItemCount(), before + 1);

        // A second list reply replaces the rows: no duplicates.
        CCommListRplyMsg again;
        // Both names are already listed, so appending would show them twice. NEWONE is left out,
        // so merging by name would leave it behind; only a full replacement gives exactly these
        // two rows.
        for (const char* name : {"STD", "FINE"}) {
            auto* item = new CCommItem;
            item->CommName = name;
            again.CommItems.Add(item);
        }
        dialog.OnCommListReply(again);
        EXPECT_EQ(Column(dialog, CCommissionDlg::NameColumn), (std::vector<std::string>{"STD", "FINE"}));
        EXPECT_TRUE(Grab(dialog, "commission-schedules.png"));
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    // Returns after the step has run and the dialog is destroyed, so the locals the step captured
    // by reference outlive it and the frame's pointer can be checked for null next.
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_EQ(H.Frame->CommissionDlg, nullptr);
}

// The schedule's name is an account-style field and its group box an
// account box: a hyphen or a blank typed into either is refused, letters
// come out in capitals and the underscore passes.
TEST_F(CommissionDialogs, TheNameAndGroupTakeOnlyAccountCharacters)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Sends one keystroke per character and pumps after each, so the control handles them one by
    // one as it would real typing.
    const auto type = [](const wchar_t* text) {
        for (const wchar_t* c = text; *c != 0; ++c) {
            const wchar_t typed[2] = {*c, 0};
            // Letter keys have the code of the capital: 'b' is 98, and 98 - 32 gives 66, 'B'.
            // Digits use their own character code.
            const UINT vk = *c == L'-' ? VK_OEM_MINUS : *c == L' ' ? VK_SPACE : (*c >= L'a' && *c <= L'z' ? *c - 32 : *c);
            qel::gui::SimulateKeyStroke(vk, *c == L'_' ? qel::gui::kInputShift : 0, *c == L'_' ? L"_" : typed);
            qel::gui::PumpPending();
        }
    };
    // Declared outside the steps because the form and its controls are gone by the time the texts
    // are compared.
    std::string name, group;
    When<CCommissionDlg>([&](CCommissionDlg& dialog) -> INT_PTR {
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            // The hook shows dialogs without activating them, but keystrokes need an active window
            // with the focus in the right control.
            form.ShowWindow(SW_SHOW);
            qel::gui::PumpPending();
            form.GotoDlgCtrl(form.GetDlgItem(CAddEditCommDlg::NameEdit));
            qel::gui::PumpPending();
            // The hyphen and the blank drop out and the letters become capitals, leaving AB1C_D.
            type(L"ab-1 c_d");
            CComboBox* box = static_cast<CComboBox*>(form.GetDlgItem(CAddEditCommDlg::GroupCombo));
            form.GotoDlgCtrl(box);
            qel::gui::PumpPending();
            type(L"g-2 x");
            CString text;
            form.GetDlgItemText(CAddEditCommDlg::NameEdit, text);
            name = Narrow(text);
            form.GetDlgItemText(CAddEditCommDlg::GroupCombo, text);
            group = Narrow(text);
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnAdd();
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Commission Schedules..."));
    EXPECT_EQ(name, "AB1C_D");
    EXPECT_EQ(group, "G2X");
}

// With every string table of the program linked, the unit box and the rate
// column show the schedule's own unit texts.
TEST_F(CommissionDialogs, TheUnitTextsAreTheSchedulesOwn)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    std::vector<std::string> rates, units;
    When<CCommissionDlg>([&](CCommissionDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        rates = Column(dialog, CCommissionDlg::RateColumn);
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            // Reads the entries by index, so the comparison fixes their order too. Index 0 is "per
            // share", the unit index that Edit reads back for a "/shr" row.
            for (int i = 0; i < form.m_unitCombo.GetCount(); ++i) {
                CString text;
                form.m_unitCombo.GetLBText(i, text);
                units.push_back(Narrow(text));
            }
            Press(form, IDCANCEL);
            return IDCANCEL;
        });
        dialog.OnAdd();
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Commission Schedules..."));
    EXPECT_EQ(rates, (std::vector<std::string>{"0.005 /shr", "4.95 /exe"}));
    EXPECT_EQ(units, (std::vector<std::string>{"per share", "per order", "per execution", "per day", "% of notional"}));
}

// Where the user's decimal separator is ",", Edit reads the row's numbers as
// shown: OK with nothing changed sends the schedule's own rate.
TEST_F(CommissionDialogs, EditReadsTheRowsNumbersWithTheUsersSeparator)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Comes before the dialog opens, so the rows are written with the comma from the start.
    UseCommaSeparatorsAndParentheses();
    When<CCommissionDlg>([&](CCommissionDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.m_list.GetItemCount() == 2; })) << H.LogText();
        const int row = Row(dialog, "STD");
        EXPECT_EQ(Narrow(dialog.m_list.GetItemText(row, CCommissionDlg::RateColumn)), "0,005 /shr");
        Select(dialog, row);
        // Touches no field, so the rate sent is the one Edit read from the row. Dropping the comma
        // from "0,005" would give 5, and stopping at it would give 0.
        When<CAddEditCommDlg>([&](CAddEditCommDlg& form) -> INT_PTR {
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnEdit();
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, AdminCommand(L"Commission Schedules..."));
    // The request can reach the peers after both dialogs have closed, so the wait stands outside
    // the steps.
    EXPECT_TRUE(H.PumpUntil([&] { return !FramesAtPeers(MsgTypes::CommMaintRqstMsg).empty(); })) << Boxes().size();
    const std::vector<CPeerFrame> sent = FramesAtPeers(MsgTypes::CommMaintRqstMsg);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Field("Action"), "C");
    // The request has to carry a point whatever the user's separator: in the default C locale stod
    // stops at a comma and would return 0.
    EXPECT_EQ(std::stod(sent[0].Field("Rate")), 0.005);
}
