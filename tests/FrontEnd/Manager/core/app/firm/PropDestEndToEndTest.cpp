// The execution destinations against the peers as a super manager: the
// list arrives, filters and sorts; the form's checks; OK sends every
// record and the next run lists what was added.
#include "FirmFixture.h"

#include "FrontEnd/Manager/core/app/firm/PropDestDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Messages/DestMsgs.h"

#include <algorithm>

using firm_test::Narrow;

namespace {

// Helpers that work the list as a user would, by filter, row and header click, and read back what
// it shows. The tests compare these cells with dialog.Records(), which holds the records whatever
// the filter.
class PropDestDialogs : public firm_test::FirmEndToEnd {
protected:
    // Takes the cells from the list control from top to bottom, so the result shows both the
    // filter and the current order.
    static std::vector<std::string> Column(CPropDestDlg& dialog, int column)
    {
        std::vector<std::string> cells;
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row)
            cells.push_back(Narrow(dialog.m_list.GetItemText(row, column)));
        return cells;
    }
    // A failed ASSERT in here leaves this helper but not its caller, so the test goes on with the
    // filter it had.
    static void Filter(CPropDestDlg& dialog, const wchar_t* text)
    {
        const int index = dialog.m_filterCombo.FindStringExact(-1, text);
        ASSERT_GE(index, 0) << Narrow(text);
        dialog.m_filterCombo.SetCurSel(index);
        // SetCurSel from code sends no CBN_SELCHANGE, so the dialog would not refilter without
        // this message.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(CPropDestDlg::FilterCombo, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_filterCombo.GetSafeHwnd()));
    }
    // Finds the row by destination and instrument together, the pair the form refuses to have
    // twice. A row number would not do, as sorting and filtering move the rows.
    static void Select(CPropDestDlg& dialog, const char* dest, const wchar_t* inst)
    {
        for (int row = 0; row < dialog.m_list.GetItemCount(); ++row) {
            const bool on = Narrow(dialog.m_list.GetItemText(row, CPropDestDlg::DestColumn)) == dest
                && dialog.m_list.GetItemText(row, CPropDestDlg::InstColumn) == inst;
            // Sets the state of all rows, so an earlier selection is cleared as well. If no row
            // matches, nothing is left selected and the selection mark stays where it was.
            dialog.m_list.SetItemState(row, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
            if (on)
                dialog.m_list.SetSelectionMark(row);
        }
    }
    // A click on a column's header, as the list tells its dialog.
    static void ClickHeader(CPropDestDlg& dialog, int column)
    {
        NMLISTVIEW click{};
        click.hdr.hwndFrom = dialog.m_list.GetSafeHwnd();
        click.hdr.idFrom = CPropDestDlg::DestList;
        click.hdr.code = LVN_COLUMNCLICK;
        // A column click belongs to no row, so the item is -1 and the column travels in iSubItem.
        click.iItem = -1;
        click.iSubItem = column;
        dialog.SendMessage(WM_NOTIFY, CPropDestDlg::DestList, reinterpret_cast<LPARAM>(&click));
    }
    // Fills the form's texts (the combos keep what the opener chose).
    static void Fill(CAddEditPropDestDlg& form, const wchar_t* description, const wchar_t* dest, const wchar_t* processAs)
    {
        // These go through the controls, not the form's members, so that OK has to read and check
        // them as typed text.
        form.SetDlgItemText(CAddEditPropDestDlg::DescriptionEdit, description);
        form.SetDlgItemText(CAddEditPropDestDlg::DestEdit, dest);
        form.SetDlgItemText(CAddEditPropDestDlg::ProcessAsEdit, processAs);
    }
};

} // namespace

// The first run adds, edits and sends. The second opens the dialog again to see that the server
// kept the addition. The nested form handlers are set just before the OnAdd or OnEdit that opens
// the form.
TEST_F(PropDestDialogs, TheListArrivesTheFormChecksAndOkSendsEveryRecord)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = AdminCommand(L"Execution &Destinations...");
    ASSERT_EQ(command, 32865u);
    ASSERT_EQ(H.Frame->MenuCommandState(command), 1) << "a super manager's command";

    // The count of records the server sent first. Later checks use listed + 1, so the test does
    // not depend on how many the peers hold.
    std::size_t listed = 0;
    When<CPropDestDlg>([&](CPropDestDlg& dialog) -> INT_PTR {
        EXPECT_EQ(H.Frame->PropDestDlg, static_cast<CAdminReplyDlg*>(&dialog));
        EXPECT_FALSE(Enabled(dialog, IDOK)) << "OK waits for the list";
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.Records().size() > 0; })) << H.LogText();
        listed = dialog.Records().size();
        EXPECT_TRUE(Enabled(dialog, IDOK));
        EXPECT_EQ(Narrow(dialog.m_list.GetItemText(0, CPropDestDlg::TimeColumn)), "00:00");

        Filter(dialog, L"Futures");
        // One Futures row is expected, so the column read after filtering is a list of one.
        EXPECT_EQ(Column(dialog, CPropDestDlg::InstColumn), std::vector<std::string>{"Futures"});
        Filter(dialog, L"(All)");
        // Back to all rows before sorting, so the order is checked over the whole list and not a
        // filtered part.
        EXPECT_EQ(static_cast<std::size_t>(dialog.m_list.GetItemCount()), listed);

        // A header click sorts by the column's text, a second click turns
        // the order; the check columns put the rows without the mark first.
        ClickHeader(dialog, CPropDestDlg::DestColumn);
        std::vector<std::string> dests = Column(dialog, CPropDestDlg::DestColumn);
        // is_sorted accepts equal neighbours, so several rows with the same destination do not
        // fail the check.
        EXPECT_TRUE(std::is_sorted(dests.begin(), dests.end())) << testing::PrintToString(dests);
        ClickHeader(dialog, CPropDestDlg::DestColumn);
        dests = Column(dialog, CPropDestDlg::DestColumn);
        // Reading backwards must give a rising order, which means the rows themselves now fall.
        EXPECT_TRUE(std::is_sorted(dests.rbegin(), dests.rend())) << testing::PrintToString(dests);
        // The last column was left in falling order, yet the first click on another one must sort
        // it rising. An empty cell compares lower than a "Y" and so comes first.
        ClickHeader(dialog, CPropDestDlg::WashColumn);
        const std::vector<std::string> wash = Column(dialog, CPropDestDlg::WashColumn);
        EXPECT_TRUE(std::is_sorted(wash.begin(), wash.end())) << testing::PrintToString(wash);
        ClickHeader(dialog, CPropDestDlg::DescriptionColumn);
        const std::vector<std::string> descriptions = Column(dialog, CPropDestDlg::DescriptionColumn);
        EXPECT_TRUE(std::is_sorted(descriptions.begin(), descriptions.end())) << testing::PrintToString(descriptions);
        EXPECT_TRUE(Grab(dialog, "execution-destinations-sorted.png"));

        // "ARCA=" is the one id with '=' in it; "AR=X" is refused.
        When<CAddEditPropDestDlg>([&](CAddEditPropDestDlg& form) -> INT_PTR {
            Fill(form, L"Arca equals", L"AR=X", L"ARCA");
            // The refusal opens its box inside Press, so the answer is queued before it. Boxes()
            // then hands over what was shown and starts afresh, which is why each refusal is
            // compared with a list of one.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Destination|Destination ID cannot have '=' in it."});
            // A refused OK must leave the form open, since the next tries use the same window.
            EXPECT_TRUE(form.IsWindowVisible());
            Fill(form, L"Arca equals", L"NSDQ", L"ARCA");
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            // The instrument was not touched, so the form's first choice, Equity, counts here:
            // NSDQ with Equity is already in the list.
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Destination|Destination/Instrument combo already exists."});
            Fill(form, L"Arca equals", L"ARCA=", L"ARCA");
            Press(form, IDOK);
            // The same form now passes both tests. No answer was queued for this OK, as no box is
            // expected.
            EXPECT_TRUE(Boxes().empty());
            return IDOK;
        });
        dialog.OnAdd();
        EXPECT_EQ(dialog.Records().size(), listed + 1);
        // An ASSERT cannot be used in a lambda that returns a value, and EXPECT goes on after
        // failing. This test keeps back() from being read as the added record when nothing was
        // added.
        if (dialog.Records().size() != listed + 1)
            return IDCANCEL;
        const CPropDestItem& added = *dialog.Records().back();
        // The letter stands for the instrument the form opened with. Type takes the same letter
        // when Algorithmic is not checked.
        EXPECT_EQ(added.Instrument, 'E');
        EXPECT_EQ(added.Type, 'E');
        EXPECT_EQ(std::string(added.OrderTime.GetString()), "000000") << "an equity record carries its time";
        EXPECT_EQ(std::string(added.DestType.GetString()), "EXCH");

        // An edit runs the duplicate test too, leaving the edited record out.
        Select(dialog, "ARCA=", L"Equity");
        When<CAddEditPropDestDlg>([&](CAddEditPropDestDlg& form) -> INT_PTR {
            EXPECT_EQ(Narrow(form.m_dest), "ARCA=");
            // Nothing is changed here. If the duplicate test compared the record with itself, this
            // OK would be refused.
            Press(form, IDOK);
            EXPECT_TRUE(Boxes().empty()) << "its own Dest and Instrument pass";
            return IDOK;
        });
        dialog.OnEdit();
        // The row is chosen again before the second edit, as OnEdit works on the current
        // selection.
        Select(dialog, "ARCA=", L"Equity");
        When<CAddEditPropDestDlg>([&](CAddEditPropDestDlg& form) -> INT_PTR {
            // Changing the destination alone turns ARCA= with Equity into NSDQ with Equity, which
            // another record holds, so the edit is refused and then cancelled.
            form.SetDlgItemText(CAddEditPropDestDlg::DestEdit, L"NSDQ");
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Press(form, IDOK);
            EXPECT_EQ(Boxes(), std::vector<std::string>{"Add/Edit Destination|Destination/Instrument combo already exists."});
            return IDCANCEL;
        });
        dialog.OnEdit();

        // A later list reply would drop the addition: it is left alone.
        CPropDestListRplyMsg stale;
        // The reply is empty, so taking it would leave no records at all instead of listed + 1.
        dialog.OnPropDestListRply(stale);
        EXPECT_EQ(dialog.Records().size(), listed + 1);

        // The filter stays on Options when OK is pressed. The added Equity record is then out of
        // sight, so the count sent below shows that the request is built from the records and not
        // from the visible rows.
        Filter(dialog, L"Options");
        EXPECT_TRUE(Grab(dialog, "execution-destinations.png"));
        Press(dialog, IDOK);
        return IDOK;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    // The frame must let go of the dialog when it closes, or a later reply would go to a window
    // that is gone.
    EXPECT_EQ(H.Frame->PropDestDlg, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return !FramesAtPeers(MsgTypes::PropDestListMaintRqstMsg).empty(); })) << H.LogText();
    const CPeerFrame sent = FramesAtPeers(MsgTypes::PropDestListMaintRqstMsg).back();
    EXPECT_EQ(sent.Field("FlagsMask"), "63");
    EXPECT_EQ(sent.Field("MsgVersion"), "600");
    EXPECT_EQ(sent.Field("Items"), std::to_string(listed + 1)) << "every record, whatever the filter";
    EXPECT_NE(sent.Field("Dests").find("ARCA=/E"), std::string::npos) << sent.Field("Dests");

    // The next run lists the added record.
    std::vector<std::string> again;
    // This dialog starts from a new server list with no filter chosen, so its row count can be
    // compared with listed + 1. Cancel closes it without another request.
    When<CPropDestDlg>([&](CPropDestDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.Records().size() > 0; })) << H.LogText();
        again = Column(dialog, CPropDestDlg::DestColumn);
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_NE(std::find(again.begin(), again.end(), "ARCA="), again.end());
    EXPECT_EQ(again.size(), listed + 1);
}

// The form's marks reach the record and its row: a Futures record carries
// no accept time (its Time cell reads "00:00"), Algorithmic makes its Type
// 'A' with "Y" under "Alg", and "None" clears both held bits.
TEST_F(PropDestDialogs, TheFormsMarksReachTheRecordAndItsRow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const UINT command = AdminCommand(L"Execution &Destinations...");
    // Set at the end of the handler. Without it, a handler that never ran or returned early would
    // still pass the last check, which expects no request.
    bool edited = false;
    When<CPropDestDlg>([&](CPropDestDlg& dialog) -> INT_PTR {
        EXPECT_TRUE(H.PumpUntil([&] { return dialog.Records().size() > 0; })) << H.LogText();
        // Picks a combo entry by its exact text. An unknown text gives -1, and SetCurSel(-1)
        // clears the choice, so a wrong name shows up in the record checks.
        const auto choose = [](CAddEditPropDestDlg& form, UINT combo, const wchar_t* text) {
            auto* box = static_cast<CComboBox*>(form.GetDlgItem(static_cast<int>(combo)));
            box->SetCurSel(box->FindStringExact(-1, text));
        };
        When<CAddEditPropDestDlg>([&](CAddEditPropDestDlg& form) -> INT_PTR {
            Fill(form, L"Algo futures", L"ALGF", L"CME");
            choose(form, CAddEditPropDestDlg::InstrumentCombo, L"Futures");
            choose(form, CAddEditPropDestDlg::HeldCombo, L"Not Held");
            for (UINT check : {CAddEditPropDestDlg::AlgorithmicCheck, CAddEditPropDestDlg::WashCheck,
                               CAddEditPropDestDlg::WebCheck})
                form.CheckDlgButton(static_cast<int>(check), BST_CHECKED);
            Press(form, IDOK);
            EXPECT_TRUE(Boxes().empty());
            return IDOK;
        });
        dialog.OnAdd();
        // This reference is kept across the edit below. The later checks read through it, so they
        // also show that an edit changes the record in place and does not replace it.
        const CPropDestItem& added = *dialog.Records().back();
        EXPECT_EQ(std::string(added.Dest.GetString()), "ALGF");
        EXPECT_EQ(added.Instrument, 'F');
        EXPECT_EQ(added.Type, 'A');
        EXPECT_TRUE(added.OrderTime.IsEmpty());
        // Not Held gives 0x20, and the wash and web marks give 0x01 and 0x04 between them: 0x25 in
        // all. After "None" below, 0x05 is left.
        EXPECT_EQ(added.Flags, 0x20 | 0x01 | 0x04);
        Select(dialog, "ALGF", L"Futures");
        // Select has just put the mark on the matching row. A value of -1 means no row was ever
        // marked, and reading cells with it would make no sense.
        const int row = dialog.m_list.GetSelectionMark();
        if (row < 0) {
            ADD_FAILURE() << "the added record has no row";
            return IDCANCEL;
        }
        const auto cell = [&](int column) { return Narrow(dialog.m_list.GetItemText(row, column)); };
        EXPECT_EQ(cell(CPropDestDlg::AlgColumn), "Y");
        EXPECT_EQ(cell(CPropDestDlg::TimeColumn), "00:00");
        EXPECT_EQ(cell(CPropDestDlg::HeldColumn), "Not Held");
        // Four cells joined in one text: Wash and Web give a "Y" each, NYSE and the comments give
        // nothing, so "YY" is left.
        EXPECT_EQ(cell(CPropDestDlg::WashColumn) + cell(CPropDestDlg::NyseColumn) + cell(CPropDestDlg::WebColumn)
                      + cell(CPropDestDlg::CommentsColumn),
                  "YY");

        // The edit shows the marks, and "None" with Algorithmic off changes
        // only what the form governs.
        When<CAddEditPropDestDlg>([&](CAddEditPropDestDlg& form) -> INT_PTR {
            // These are read before anything is changed, to show that the form opens with the
            // record's own marks.
            EXPECT_EQ(form.IsDlgButtonChecked(CAddEditPropDestDlg::AlgorithmicCheck), 1u);
            EXPECT_EQ(form.IsDlgButtonChecked(CAddEditPropDestDlg::WebCheck), 1u);
            EXPECT_EQ(Narrow(firm_test::TextOf(form, CAddEditPropDestDlg::HeldCombo)), "Not Held");
            choose(form, CAddEditPropDestDlg::HeldCombo, L"None");
            form.CheckDlgButton(CAddEditPropDestDlg::AlgorithmicCheck, BST_UNCHECKED);
            Press(form, IDOK);
            return IDOK;
        });
        dialog.OnEdit();
        // With Algorithmic off, Type falls back from 'A' to the instrument's letter, 'F' for
        // Futures.
        EXPECT_EQ(added.Type, 'F');
        EXPECT_EQ(added.Flags, 0x01 | 0x04);
        // Puts the selection mark on the row again, since the edit may have moved it, before the
        // Held cell is read through that mark.
        Select(dialog, "ALGF", L"Futures");
        EXPECT_EQ(Narrow(dialog.m_list.GetItemText(dialog.m_list.GetSelectionMark(), CPropDestDlg::HeldColumn)), "");
        edited = true;
        Press(dialog, IDCANCEL);
        return IDCANCEL;
    });
    H.Frame->SendMessage(WM_COMMAND, command);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(FramesAtPeers(MsgTypes::PropDestListMaintRqstMsg).empty()) << "Cancel sends nothing";
}
