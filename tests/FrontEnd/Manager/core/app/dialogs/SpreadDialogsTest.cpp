// The spread list, the spread editor and the name editor: the editor's
// checks and naming, the list's add, edit, delete and pick modes, and what
// reaches the spread file. Each dialog is grabbed to PNG.
#include "FrontEnd/Manager/core/app/dialogs/SpreadDialogs.h"

#include "DialogTestSupport.h"
#include "../../../framework/controls/ControlsTestSupport.h"

#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <sys/stat.h>

namespace {

using dlgtest::Click;
using dlgtest::Narrow;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;
using dlgtest::TextOf;

// Fixture whose helpers build rows, write them as the spread file, and bring the list into a known
// selection before a click.
class SpreadDialogs : public DialogFixture {
protected:
    // The symbols do not follow the name: Row(L"B:B") is still a spread of ABC and XYZ. With the
    // default constant its equation begins "(<ABC Last> x 2)", while the second leg's times 1 does
    // not show.
    static CSpreadRow Row(const wchar_t* name, double constant1 = 2)
    {
        CSpreadRow row;
        row.Name = name;
        row.Symbol1 = L"ABC";
        row.Symbol2 = L"XYZ";
        row.Operator1 = row.Operator2 = CSpreadRow::Times;
        row.Constant1 = constant1;
        row.Constant2 = 1;
        row.ResultOperation = CSpreadRow::Add;
        return row;
    }
    // A failed ASSERT leaves this helper only; the calling test is marked as failed but runs on.
    static void Put(const std::vector<CSpreadRow>& rows) { ASSERT_TRUE(CSpreadRow::WriteDefinitions(rows)); }
    // Goes over every row, so that exactly the given one ends up selected. With -1 no index
    // matches and the whole selection is cleared.
    static void Select(CSpreadListDlg& list, int item)
    {
        for (int i = 0; i < list.m_list.GetItemCount(); ++i)
            list.m_list.SetItemState(i, i == item ? LVIS_SELECTED | LVIS_FOCUSED : 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.m_list.SetSelectionMark(item);
        // Called directly so that the buttons match the new selection before the next click or
        // check.
        list.UpdateButtons();
    }
    static bool Enabled(CWnd& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Returns 0 when no window has the focus, which equals none of the control ids expected below.
    static int FocusId()
    {
        CWnd* focus = CWnd::GetFocus();
        return focus != nullptr ? focus->GetDlgCtrlID() : 0;
    }
};

TEST_F(SpreadDialogs, TheEditorChecksItsValuesInOrderAndFocusesTheFirstFault)
{
    // The changes are plain function pointers, so the lambdas in the table cannot capture
    // anything.
    struct Check {
        void (*breaks)(CSpreadRow&);
        const char* message;
        int focus;
    };
    // Each case breaks its own value and every later one, so the message
    // shows that the earlier checks passed and this one came first. Later
    // breaks go in first, so that a shared value keeps the earlier one's.
    const Check checks[] = {
        {[](CSpreadRow& r) { r.Name.Empty(); }, "Please enter a spread name.", IDC_SPREAD_CHANGE_NAME},
        {[](CSpreadRow& r) { r.Symbol1.Empty(); }, "Please enter Symbol 1.", IDC_SPREAD_SYMBOL1},
        {[](CSpreadRow& r) { r.Symbol2.Empty(); }, "Please enter Symbol 2.", IDC_SPREAD_SYMBOL2},
        {[](CSpreadRow& r) { r.Data1 = -1; }, "Please select a value for Data 1.", IDC_SPREAD_DATA1},
        {[](CSpreadRow& r) { r.Data2 = -1; }, "Please select a value for Data 2.", IDC_SPREAD_DATA2},
        {[](CSpreadRow& r) { r.Operator1 = -1; }, "Please select a value for Operator 1.", IDC_SPREAD_OPERATOR1},
        {[](CSpreadRow& r) { r.Operator2 = -1; }, "Please select a value for Operator 2.", IDC_SPREAD_OPERATOR2},
        {[](CSpreadRow& r) { r.Operator = -1; }, "Please select a value for Operator.", IDC_SPREAD_OPERATOR},
        {[](CSpreadRow& r) { r.ResultOperation = -1; }, "Please select a value for 'Take the reciprocal and:'.",
         IDC_SPREAD_RESULT},
        {[](CSpreadRow& r) {
             // Zero is a fault when dividing, and the next case shows it to be one with Times as
             // well. With Plus it is accepted, as the end of this test shows.
             r.Operator1 = CSpreadRow::DividedBy;
             r.Constant1 = 0;
         },
         "Invalid value for Constant 1.", IDC_SPREAD_CONSTANT1},
        {[](CSpreadRow& r) { r.Constant2 = 0; }, "Invalid value for Constant 2.", IDC_SPREAD_CONSTANT2},
        {[](CSpreadRow& r) {
             // The reciprocal is what makes a zero constant a fault here, so this case has to set
             // both values.
             r.ResultOperation = CSpreadRow::MultiplyReciprocalBy;
             r.Constant = 0;
         },
         "Invalid value for Constant.", IDC_SPREAD_CONSTANT},
        {[](CSpreadRow& r) { r.Name = CString(L'N', 30) + L":" + CString(L'X', 30); },
         "The spread name is too long (at most 51 characters).", IDC_SPREAD_CHANGE_NAME},
    };
    const int count = static_cast<int>(std::size(checks));
    // Runs from the last check to the first. At 12 only the overlong name is broken, 30 + 1 + 30 =
    // 61 characters against 51; at 0 all thirteen are, and emptying the name comes last and
    // replaces the long one.
    for (int first = count - 1; first >= 0; --first) {
        SCOPED_TRACE(checks[first].message);
        CSpreadDlg dialog;
        // Edit mode, which also gives the boxes the caption "Edit Spread" expected below.
        dialog.AddMode = false;
        dialog.Row = Row(L"ABC:XYZ");
        // An empty name starts the values of a new spread, symbols empty.
        for (int i = count - 1; i >= first; --i)
            checks[i].breaks(dialog.Row);
        std::vector<std::string> boxes;
        int focus = 0;
        const INT_PTR result = RunModal(dialog, [&] {
            qel::gui::QueueMessageBoxAnswer(IDOK);
            Click(dialog, IDOK);
            boxes = TakeBoxes();
            // Read while the dialog is still open, since closing it moves the focus away.
            focus = FocusId();
            dialog.EndDialog(IDABORT);
        });
        EXPECT_EQ(result, IDABORT);
        ASSERT_EQ(boxes.size(), 1u);
        // TakeBoxes joins caption and text with a bar.
        EXPECT_EQ(boxes[0], std::string("Edit Spread|") + checks[first].message);
        EXPECT_EQ(focus, checks[first].focus);
    }

    // Plus 0 and minus with 0 are no faults.
    CSpreadDlg dialog;
    dialog.AddMode = false;
    dialog.Row = Row(L"ABC:XYZ");
    dialog.Row.Operator1 = CSpreadRow::Plus;
    dialog.Row.Constant1 = 0;
    const INT_PTR result = RunModal(dialog, [&] { Click(dialog, IDOK); });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(dialog.Row.Operator1, CSpreadRow::Plus);
    EXPECT_EQ(dialog.Row.Constant1, 0);
}

TEST_F(SpreadDialogs, ANewSpreadIsNamedAfterItsSymbolsUntilTheNameIsChanged)
{
    CSpreadDlg dialog;
    std::vector<CString> names, previews;
    CString changedFrom;
    // Stands in for running the name editor: it notes the name handed over, puts in another and
    // reports OK, so no second window opens.
    dialog.RunChild = [&](CDialog& child) {
        auto& name = static_cast<CSpreadNameDlg&>(child);
        changedFrom = name.FullName;
        name.FullName = L"P:Q";
        return INT_PTR(IDOK);
    };
    const INT_PTR result = RunModal(dialog, [&] {
        EXPECT_FALSE(dialog.GetDlgItem(IDC_SPREAD_NAME)->GetExStyle() == 0);
        dialog.SetDlgItemText(IDC_SPREAD_SYMBOL1, L"ABC");
        dialog.SetDlgItemText(IDC_SPREAD_SYMBOL2, L"XYZ");
        // Carries the typed symbols over into the name and the equation before these are read.
        dialog.UpdateFromControls();
        names.push_back(TextOf(dialog, IDC_SPREAD_NAME));
        previews.push_back(TextOf(dialog, IDC_SPREAD_EQUATION));
        // Together with Minus this gives the first leg an adjustment that shows, "- 2.5"; the
        // first preview had none, as times 1 is left out.
        dialog.SetDlgItemText(IDC_SPREAD_CONSTANT1, L"2.5");
        static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SPREAD_OPERATOR1))->SetCurSel(CSpreadRow::Minus);
        dialog.UpdateFromControls();
        previews.push_back(TextOf(dialog, IDC_SPREAD_EQUATION));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), GalleryPath(L"spread-editor.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        Click(dialog, IDC_SPREAD_CHANGE_NAME);
        // Changed after the renaming: a name still built from the symbols would now read DEF:XYZ.
        dialog.SetDlgItemText(IDC_SPREAD_SYMBOL1, L"DEF");
        dialog.UpdateFromControls();
        names.push_back(TextOf(dialog, IDC_SPREAD_NAME));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(changedFrom, CString(L"ABC:XYZ"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(Narrow(names[0]), "ABC:XYZ");
    EXPECT_EQ(Narrow(names[1]), "P:Q") << "the symbols no longer name it";
    EXPECT_EQ(Narrow(previews[0]), "(<ABC Last>) - (<XYZ Last>)");
    EXPECT_EQ(Narrow(previews[1]), "(<ABC Last> - 2.5) - (<XYZ Last>)");
    EXPECT_EQ(dialog.Row.Name, CString(L"P:Q"));
    EXPECT_EQ(dialog.Row.Symbol1, CString(L"DEF"));
    EXPECT_DOUBLE_EQ(dialog.Row.Constant1, 2.5);
}

TEST_F(SpreadDialogs, TheNameEditorSplitsAtTheFirstColonAndWantsBothParts)
{
    struct Case {
        const wchar_t* given;
        const char* prefix;
        const char* suffix;
    };
    // "A:B:C" is cut at its first colon, so the second one stays in the suffix. A name without a
    // colon fills neither part, instead of becoming the prefix.
    for (const Case& c : {Case{L"A:B:C", "A", "B:C"}, Case{L"NOCOLON", "", ""}}) {
        CSpreadNameDlg dialog;
        dialog.FullName = c.given;
        std::string prefix, suffix;
        RunModal(dialog, [&] {
            prefix = Narrow(TextOf(dialog, IDC_SPREAD_PREFIX));
            suffix = Narrow(TextOf(dialog, IDC_SPREAD_SUFFIX));
            // Leaves without OK, which would refuse the empty parts of the second case.
            dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(suffix, c.suffix);
    }

    CSpreadNameDlg dialog;
    dialog.FullName = L"A:B";
    std::vector<std::string> boxes;
    std::vector<int> focus;
    const INT_PTR result = RunModal(dialog, [&] {
        // Blanks count as an empty prefix.
        dialog.SetDlgItemText(IDC_SPREAD_PREFIX, L"  ");
        // One answer for each of the two refusals below, queued ahead.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        focus.push_back(FocusId());
        // Now the prefix is good and the suffix is empty, so the second refusal has to name the
        // suffix and move the focus there.
        dialog.SetDlgItemText(IDC_SPREAD_PREFIX, L" NEW ");
        dialog.SetDlgItemText(IDC_SPREAD_SUFFIX, L"");
        Click(dialog, IDOK);
        focus.push_back(FocusId());
        // Taken once after both refusals, so the records also show their order.
        boxes = TakeBoxes();
        // The blanks around NEW and after ONE must be gone from the result, "NEW:ONE".
        dialog.SetDlgItemText(IDC_SPREAD_SUFFIX, L"ONE ");
        EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), GalleryPath(L"spread-name.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(boxes, (std::vector<std::string>{"Change Spread Name|Please enter a prefix.",
                                               "Change Spread Name|Please enter a suffix."}));
    EXPECT_EQ(focus, (std::vector<int>{IDC_SPREAD_PREFIX, IDC_SPREAD_SUFFIX}));
    EXPECT_EQ(dialog.FullName, CString(L"NEW:ONE"));
}

TEST_F(SpreadDialogs, SpreadTextsTakeNoCommaOrControlCharacterTypedOrPasted)
{
    CSpreadNameDlg dialog;
    dialog.FullName = L"AB:CD";
    std::vector<bool> swallowed;
    std::vector<std::string> texts;
    RunModal(dialog, [&] {
        // Comma, Escape and Delete (0x7f) must be swallowed. Backspace is a control character too,
        // but has to get through or the field could not be edited.
        for (WPARAM c : {WPARAM(','), WPARAM('\x1b'), WPARAM('\x7f'), WPARAM('X'), WPARAM('\b')}) {
            // The message is handed to PreTranslateMessage directly and never dispatched. TRUE
            // means that the control consumed it, so the character would not reach the text.
            MSG typed{dialog.m_prefix.m_hWnd, WM_CHAR, c, 0, 0, {0, 0}};
            swallowed.push_back(dialog.m_prefix.PreTranslateMessage(&typed) != FALSE);
        }
        for (const wchar_t* clip : {L"E,F", L"E\tF", L"EF"}) {
            // Every paste starts again from "CD" with the caret at its end. A clip with a bad
            // character is refused whole: "E,F" leaves "CD" and does not become "CDEF".
            dialog.m_suffix.SetWindowText(L"CD");
            dialog.m_suffix.SetSel(2, 2);
            ASSERT_TRUE(qel::gui::SetClipboardText(clip));
            dialog.m_suffix.SendMessage(WM_PASTE);
            texts.push_back(Narrow(TextOf(dialog, IDC_SPREAD_SUFFIX)));
        }
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(swallowed, (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(texts, (std::vector<std::string>{"CD", "CD", "CDEF"}));
}

TEST_F(SpreadDialogs, TheListAddsEditsAndDeletesAndWritesOnlyOnOk)
{
    // Written in reverse, while the list shows rows by name, so row 0 is A:A and row 1 is B:B.
    Put({Row(L"B:B"), Row(L"A:A")});
    const std::string before = ReadFile("$QelSpreads.dat");

    // Cancel after changes, and Delete All answered No, leave the file.
    {
        CSpreadListDlg list(&Global->Cache);
        int rowsAfterNo = 0;
        RunModal(list, [&] {
            // Meant for Delete All. Deleting the single row afterwards asks nothing, which is why
            // one box in total is expected.
            qel::gui::QueueMessageBoxAnswer(IDNO);
            Click(list, IDC_SPREAD_DELETE_ALL);
            rowsAfterNo = list.m_list.GetItemCount();
            Select(list, 0);
            Click(list, IDC_SPREAD_DELETE);
            Click(list, IDCANCEL);
        });
        EXPECT_EQ(rowsAfterNo, 2);
        EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{
                                   "Delete All Spreads Confirmation|Are you sure you want to delete all of the spreads?"}));
        // The whole file is compared, so rewriting it with other contents would be noticed even if
        // the rows looked alike.
        EXPECT_EQ(ReadFile("$QelSpreads.dat"), before);
    }

    // A duplicate asks; No keeps the editor open, Yes leaves one row.
    CSpreadListDlg list(&Global->Cache);
    std::vector<std::string> names, boxes;
    // Starts as true so that the check below fails unless the callback found the button disabled.
    bool editEnabledWithout = true;
    // Add and Edit both open a CSpreadDlg through this hook, and AddMode tells them apart. The
    // editor really runs here, and its result goes back to the list.
    list.RunChild = [&](CDialog& child) {
        auto& editor = static_cast<CSpreadDlg&>(child);
        return RunModal(editor, [&] {
            if (editor.AddMode) {
                // Two equal symbols name the new spread A:A, which the list already holds, so OK
                // has to ask.
                editor.SetDlgItemText(IDC_SPREAD_SYMBOL1, L"A");
                editor.SetDlgItemText(IDC_SPREAD_SYMBOL2, L"A");
                editor.SetDlgItemText(IDC_SPREAD_CONSTANT, L"7");
                editor.UpdateFromControls();
                // After No the editor must still be open, or the second click on OK would have
                // nothing to press.
                qel::gui::QueueMessageBoxAnswer(IDNO);
                Click(editor, IDOK);
                qel::gui::QueueMessageBoxAnswer(IDYES);
                Click(editor, IDOK);
            } else {
                // With symbols and name locked, an edited spread keeps the name it is stored
                // under.
                EXPECT_FALSE(Enabled(editor, IDC_SPREAD_SYMBOL1));
                EXPECT_FALSE(Enabled(editor, IDC_SPREAD_CHANGE_NAME));
                static_cast<CComboBox*>(editor.GetDlgItem(IDC_SPREAD_RESULT))->SetCurSel(CSpreadRow::MultiplyBy);
                editor.SetDlgItemText(IDC_SPREAD_CONSTANT, L"100");
                Click(editor, IDOK);
            }
        });
    };
    const INT_PTR result = RunModal(list, [&] {
        Select(list, -1);
        editEnabledWithout = Enabled(list, IDC_SPREAD_EDIT);
        Click(list, IDC_SPREAD_ADD);
        // Taken before Edit is clicked, so these are the questions raised by Add alone.
        boxes = TakeBoxes();
        // Row 1 is B:B provided that the override replaced A:A; a second A:A row would have moved
        // it down.
        Select(list, 1);
        Click(list, IDC_SPREAD_EDIT);
        for (int i = 0; i < list.m_list.GetItemCount(); ++i)
            names.push_back(Narrow(list.m_list.GetItemText(i, 0)) + " = " + Narrow(list.m_list.GetItemText(i, 1)));
        EXPECT_TRUE(qel::gui::GrabWindowToPng(list.GetSafeHwnd(), GalleryPath(L"spread-list.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(list.GetSafeHwnd()), 0) << "the display shows it as drawn";
        }
        Click(list, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(editEnabledWithout);
    const std::string question = "Add Spread|A:A already exists.\n\nAre you sure you want to override the existing version?";
    EXPECT_EQ(boxes, (std::vector<std::string>{question, question}));
    // A:A is now the new spread with its times 1 hidden and 7 added. B:B keeps its times 2 from
    // the file and gains the multiplication by 100.
    EXPECT_EQ(names, (std::vector<std::string>{"A:A = [(<A Last>) - (<A Last>)] + 7",
                                               "B:B = [(<ABC Last> x 2) - (<XYZ Last>)] x 100"}));
    CSpreadRow row;
    // Looks the spread up by name again, so what is compared is the stored row and not the list's
    // copy.
    ASSERT_TRUE(row.LoadByName(L"B:B"));
    EXPECT_EQ(row.ResultOperation, CSpreadRow::MultiplyBy);
    EXPECT_EQ(row.Constant, 100);
    ASSERT_TRUE(row.LoadByName(L"A:A"));
    EXPECT_EQ(row.Constant, 7);
    EXPECT_EQ(row.Symbol1, CString(L"A"));
}

// The rows keep the order of their names: the list's column titles are no
// buttons that a click could press to sort by.
TEST_F(SpreadDialogs, TheListsColumnTitlesAreNoSortButtons)
{
    Put({Row(L"B:B"), Row(L"A:A")});
    CSpreadListDlg list(&Global->Cache);
    // Starts with the bit set, so the check below also fails if the list has no header control.
    DWORD headerStyle = HDS_BUTTONS;
    std::vector<std::string> names;
    RunModal(list, [&] {
        if (CHeaderCtrl* header = list.m_list.GetHeaderCtrl())
            headerStyle = header->GetStyle();
        for (int i = 0; i < list.m_list.GetItemCount(); ++i)
            names.push_back(Narrow(list.m_list.GetItemText(i, 0)));
        Click(list, IDCANCEL);
    });
    EXPECT_EQ(headerStyle & HDS_BUTTONS, 0u);
    EXPECT_EQ(names, (std::vector<std::string>{"A:A", "B:B"}));
}

TEST_F(SpreadDialogs, PickModeOnlyChoosesOneRow)
{
    Put({Row(L"A:A"), Row(L"B:B")});
    CSpreadListDlg list;
    CWnd owner;
    // A non-null owner is what turns pick mode on. The window itself is never created.
    list.PickModeOwner = &owner;
    std::vector<bool> states;
    const INT_PTR result = RunModal(list, [&] {
        Select(list, -1);
        // The states are pushed in this order, five without a selection; the sixth is OK again
        // once a row is selected.
        for (int id : {IDC_SPREAD_ADD, IDC_SPREAD_EDIT, IDC_SPREAD_DELETE, IDC_SPREAD_DELETE_ALL, IDOK})
            states.push_back(Enabled(list, id));
        Click(list, IDOK); // nothing picked: stays open
        Click(list, IDC_SPREAD_DELETE_ALL);
        Select(list, 1);
        states.push_back(Enabled(list, IDOK));
        // Must do nothing, like Delete All above: B:B is still there to be picked by the OK that
        // follows.
        Click(list, IDC_SPREAD_DELETE);
        Click(list, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(states, (std::vector<bool>{false, false, false, false, false, true}));
    EXPECT_EQ(list.PickedName, CString(L"B:B"));
    // Delete All must not even have asked its question.
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Narrow(CString(ReadFile("$QelSpreads.dat").size() > 0 ? L"kept" : L"")), "kept");
}

TEST_F(SpreadDialogs, AFileThatCannotBeWrittenIsReportedAndTheListStillCloses)
{
    // A directory with the file's name cannot be opened for writing, whatever rights the test runs
    // with, which a read-only file would not ensure.
    ASSERT_EQ(mkdir((Folder + "/$QelSpreads.dat").c_str(), 0755), 0);
    CSpreadListDlg list(&Global->Cache);
    const INT_PTR result = RunModal(list, [&] {
        // The unreadable file gives an empty list. Opening raises no box either, as the one
        // recorded at the end comes from OK.
        EXPECT_EQ(list.m_list.GetItemCount(), 0);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(list, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TakeBoxes(), (std::vector<std::string>{"Spread List|Unable to open .\\$QelSpreads.dat."}));
}

} // namespace
