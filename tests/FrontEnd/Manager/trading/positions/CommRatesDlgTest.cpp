// The fees dialog's rows: Add, Edit, Delete and Delete All through the
// editor, Load and Save of a fees file through the file dialog (the round
// trip, bad lines, a file that cannot be opened or written), the editor's
// checks, and "&Fees..." storing the rows the dialog ended with.
#include "PositionSummaryFixture.h"

#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/trading/positions/CommRatesDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using pstest::PositionSummaryTest;

using pstest::Grab;
using pstest::Press;

// Makes a fee record with the rates the tests use most; the others keep the defaults of CPsFee.
CPsFee Fee(LPCTSTR name, double billable, double removeLiq = 0, double over = 0)
{
    CPsFee fee;
    fee.Name = name;
    fee.Billable = billable;
    fee.RemoveLiq = removeLiq;
    fee.PctNotionalOver = over;
    return fee;
}

// Reads one column from top to bottom, so a comparison covers the sort order as well as the
// content.
std::vector<CString> Column(const CListCtrl& list, int column)
{
    std::vector<CString> out;
    for (int i = 0; i < list.GetItemCount(); ++i)
        out.push_back(list.GetItemText(i, column));
    return out;
}

// The lines Save writes after the fee rows for the values given in OpenDialog. Tag 1 holds the
// keyword and the rest are numbers with six decimals; EquityComm also uses tag 3 for its unit.
// Change these lines and the values in OpenDialog together.
const CString SettingsLines[] = {
    L"1=SecFee~2=1.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=SecRate~2=22.900000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=EquityComm~2=0.005000~3=1.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=FutureComm~2=1.500000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=OptionsComm~2=0.650000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
    L"1=MinPerOrder~2=1.000000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~",
};

// Drives the dialog without a user. A button press that would open a modal dialog reaches
// ModalDialogHook instead, which answers file dialogs from FilePath and the rate editor through
// Editor. A test sets those two before it presses the button.
class FeesDialogTest : public PositionSummaryTest {
protected:
    void SetUp() override
    {
        PositionSummaryTest::SetUp();
        // A dialog of another kind is cancelled, and so is the editor when no Editor is set, so a
        // dialog that a test did not expect can't make it hang.
        Global.ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            if (auto* files = dynamic_cast<CFileDialog*>(dialog))
                return AnswerFile(*files);
            if (auto* editor = dynamic_cast<CAddEditCommRate*>(dialog))
                return Editor ? Editor(*editor) : IDCANCEL;
            return IDCANCEL;
        };
    }
    void TearDown() override
    {
        // The hook refers to this fixture, so it is removed before the fixture goes away.
        Global.ModalDialogHook = nullptr;
        // A test may already have closed the window, hence the check of the handle. It must be
        // gone before the base fixture takes down what it stands on.
        if (Dialog.GetSafeHwnd() != nullptr)
            Dialog.DestroyWindow();
        PositionSummaryTest::TearDown();
    }
    // Plays the user in a file dialog: it notes what the dialog proposed, then fills in FilePath
    // and accepts, or cancels when FilePath is empty.
    INT_PTR AnswerFile(CFileDialog& files)
    {
        // Recorded before the path is written, because the same buffer holds the proposed name and
        // later the answer. The texts are copied as the pointers belong to the dialog.
        FileDialogs.push_back({files.m_ofn.lpstrDefExt != nullptr ? CString(files.m_ofn.lpstrDefExt) : CString(),
                               files.m_ofn.lpstrFile != nullptr ? CString(files.m_ofn.lpstrFile) : CString(),
                               files.m_ofn.Flags});
        // The buffer must hold the path and its terminator, so a path of 10 characters needs room
        // for at least 11.
        if (FilePath.IsEmpty() || files.m_ofn.lpstrFile == nullptr ||
            files.m_ofn.nMaxFile <= static_cast<DWORD>(FilePath.GetLength()))
            return IDCANCEL;
        // The extra 1 copies the terminating zero too.
        std::copy(FilePath.GetString(), FilePath.GetString() + FilePath.GetLength() + 1, files.m_ofn.lpstrFile);
        return IDOK;
    }
    // The dialog on `fees` with the commission settings of SettingsLines.
    void OpenDialog(const std::vector<const CPsFee*>& fees)
    {
        // Values and fees must be in place before Create, which fills the controls from them. The
        // list has pointers, so the fee records of a test must outlive the dialog's use of them.
        Dialog.m_values = {true, 22.9, 0.005, 1, 1.5, 0.65, 1};
        Dialog.m_fees = fees;
        // In a helper a failed ASSERT returns from the helper only; the calling test goes on.
        ASSERT_TRUE(Dialog.Create(CCommRatesDlg::IDD, nullptr));
    }
    // Clears the selection first, so exactly one row ends up selected; a negative item leaves
    // none.
    void Select(int item)
    {
        for (int i = 0; i < Dialog.m_list.GetItemCount(); ++i)
            Dialog.m_list.SetItemState(i, 0, LVIS_SELECTED);
        if (item >= 0) {
            Dialog.m_list.SetItemState(item, LVIS_SELECTED, LVIS_SELECTED);
            // Sets the mark along with the selected state, because a list control keeps the two
            // apart.
            Dialog.m_list.SetSelectionMark(item);
        }
    }
    bool Enabled(UINT id) { return Dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    // Returns each box as caption and text and empties the record, so a second call reports only
    // newer boxes. Some tests call it just to clear the record.
    std::vector<CString> Boxes()
    {
        std::vector<CString> out;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            out.push_back(record.caption + L": " + record.text);
        return out;
    }
    static std::vector<CString> Lines(const CString& path)
    {
        std::vector<CString> lines;
        ReadUnicodeTextLines(path, lines);
        return lines;
    }
    // Reads in binary mode so that the byte order mark and line ends arrive unchanged; Lines
    // returns decoded text and can't show them.
    std::string Bytes(const char* name) const
    {
        std::ifstream in((m_folder / name).string(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    struct FileDialogSeen {
        CString extension, name;
        DWORD flags;
    };
    CCommRatesDlg Dialog;
    // Stands in for the user of the editor: it may read and change the record and returns IDOK or
    // IDCANCEL.
    std::function<INT_PTR(CAddEditCommRate&)> Editor;
    CString FilePath;
    std::vector<FileDialogSeen> FileDialogs;
};

// Takes one dialog through all row commands in turn; each step builds on the rows the one before
// it left.
TEST_F(FeesDialogTest, AddEditDeleteAndDeleteAllWorkOnTheRowsThroughTheEditor)
{
    const CPsFee star = Fee(_T("*"), 0.002, 0.003), arca = Fee(_T("ARCA"), 0.001, 0, 0.5);
    OpenDialog({&star, &arca});
    EXPECT_EQ(Column(Dialog.m_list, 0), (std::vector<CString>{_T("*"), _T("ARCA")}));
    // Nothing selected: only Add, Delete All, Load and Save.
    EXPECT_FALSE(Enabled(CCommRatesDlg::EditButton));
    EXPECT_FALSE(Enabled(CCommRatesDlg::DeleteButton));
    EXPECT_TRUE(Enabled(CCommRatesDlg::DeleteAllButton));
    EXPECT_TRUE(Enabled(CCommRatesDlg::AddButton));
    EXPECT_TRUE(Enabled(CCommRatesDlg::LoadButton));
    EXPECT_TRUE(Enabled(CCommRatesDlg::SaveButton));

    // Add: the editor in add mode; its record becomes a row in its sorted place.
    std::vector<bool> modes;
    Editor = [&](CAddEditCommRate& editor) -> INT_PTR {
        // Noted so the test can tell at the end that Add opened the editor in add mode and Edit
        // did not.
        modes.push_back(editor.m_add);
        editor.m_fee.Name = _T("BATS");
        editor.m_fee.AddLiq = 0.0025;
        editor.m_fee.PctNotionalUnder = 0.3;
        return IDOK;
    };
    Press(Dialog, CCommRatesDlg::AddButton);
    // The new row is last by sorting, not because it was added last: * comes before the letters
    // and ARCA before BATS.
    EXPECT_EQ(Column(Dialog.m_list, 0), (std::vector<CString>{_T("*"), _T("ARCA"), _T("BATS")}));
    // RowAt turns the row back into a record, so the rates must survive the way into the list and
    // back.
    const CPsFee bats = Dialog.RowAt(2);
    EXPECT_EQ(bats.AddLiq, 0.0025);
    EXPECT_EQ(bats.PctNotionalUnder, 0.3);
    EXPECT_EQ(Dialog.m_list.GetItemText(2, 3), _T("0.0025 /shr"));
    // Rates per share show a unit, while the percentages of the notional are shown as bare
    // numbers.
    EXPECT_EQ(Dialog.m_list.GetItemText(2, 7), _T("0.3"));
    // Cancel adds nothing.
    Editor = [](CAddEditCommRate&) -> INT_PTR { return IDCANCEL; };
    Press(Dialog, CCommRatesDlg::AddButton);
    EXPECT_EQ(Dialog.m_list.GetItemCount(), 3);

    // Edit needs one selected row and hands the editor the row as shown.
    Press(Dialog, CCommRatesDlg::EditButton);
    // Edit and Delete become available as soon as a row is selected.
    Select(1);
    EXPECT_TRUE(Enabled(CCommRatesDlg::EditButton));
    EXPECT_TRUE(Enabled(CCommRatesDlg::DeleteButton));
    CString shownName;
    double shownBillable = 0, shownOver = 0;
    // Replaces the cancelling editor. It copies what it was handed before changing it, so the test
    // can check both the input and the result.
    Editor = [&](CAddEditCommRate& editor) -> INT_PTR {
        modes.push_back(editor.m_add);
        shownName = editor.m_fee.Name;
        shownBillable = editor.m_fee.Billable;
        shownOver = editor.m_fee.PctNotionalOver;
        editor.m_fee.Billable = 0.004;
        editor.m_fee.RoutedOut = 0.001;
        return IDOK;
    };
    Press(Dialog, CCommRatesDlg::EditButton);
    // Exactly two recorded openings, first adding and then editing.
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
    EXPECT_EQ(shownName, _T("ARCA"));
    EXPECT_EQ(shownBillable, 0.001);
    EXPECT_EQ(shownOver, 0.5);
    EXPECT_EQ(Dialog.m_list.GetItemText(1, 0), _T("ARCA"));
    EXPECT_EQ(Dialog.m_list.GetItemText(1, 1), _T("0.004 /shr"));
    EXPECT_EQ(Dialog.m_list.GetItemText(1, 5), _T("0.001 /shr"));
    // The percentage was not touched by the editor and must come through the edit unchanged.
    EXPECT_EQ(Dialog.m_list.GetItemText(1, 6), _T("0.5"));
    // A double-click edits the selected row too.
    Dialog.m_list.SetItemText(1, 1, _T("0.009 /shr"));
    // The list's notification is built by hand; it has to name the list's window and id, since
    // those lead it to the dialog's handler.
    NMITEMACTIVATE click{};
    click.hdr.hwndFrom = Dialog.m_list.GetSafeHwnd();
    click.hdr.idFrom = CCommRatesDlg::FeeList;
    click.hdr.code = NM_DBLCLK;
    click.iItem = 1;
    Dialog.SendMessage(WM_NOTIFY, CCommRatesDlg::FeeList, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(modes.size(), 3u);
    // The row text was changed to 0.009 directly in the list, so the editor gets what the row
    // shows and not the 0.004 of the last edit.
    EXPECT_EQ(shownBillable, 0.009);

    // Delete removes the selected row at once.
    Press(Dialog, CCommRatesDlg::DeleteButton);
    EXPECT_EQ(Column(Dialog.m_list, 0), (std::vector<CString>{_T("*"), _T("BATS")}));
    // Unlike Delete All, deleting one row asks nothing.
    EXPECT_TRUE(Boxes().empty());

    // Delete All asks; No keeps the rows, Yes removes them.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    Press(Dialog, CCommRatesDlg::DeleteAllButton);
    EXPECT_EQ(Dialog.m_list.GetItemCount(), 2);
    const auto asked = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, _T("Are you sure you want to delete all of the proprietary destinations?"));
    EXPECT_EQ(asked[0].caption, _T("Delete All Proprietary Destinations Confirmation"));
    // Masks out all but the icon and the button set, so other flags of the box don't affect the
    // comparison.
    EXPECT_EQ(asked[0].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
    qel::gui::QueueMessageBoxAnswer(IDYES);
    Press(Dialog, CCommRatesDlg::DeleteAllButton);
    EXPECT_EQ(Dialog.m_list.GetItemCount(), 0);
    // With the last row gone the buttons that need rows go dim again.
    EXPECT_FALSE(Enabled(CCommRatesDlg::DeleteAllButton));
    EXPECT_FALSE(Enabled(CCommRatesDlg::EditButton));
    // Drops the record of the box answered with Yes.
    Boxes();
}

// The list, not the original fee records, is the source of what OK returns.
TEST_F(FeesDialogTest, OkHandsBackARecordPerRowInListOrder)
{
    const CPsFee star = Fee(_T("*"), 0.002, 0.003);
    OpenDialog({&star});
    // What OK stores is what the list shows: ten significant digits.
    Dialog.m_list.SetItemText(0, 1, _T("0.1234567891 /shr"));
    Press(Dialog, IDOK);
    ASSERT_EQ(Dialog.m_schedule.size(), 1u);
    EXPECT_EQ(Dialog.m_schedule[0].Name, _T("*"));
    // The record given to the dialog had 0.002, so this value must have been parsed from the row's
    // text, with its unit removed.
    EXPECT_EQ(Dialog.m_schedule[0].Billable, 0.1234567891);
    EXPECT_EQ(Dialog.m_schedule[0].RemoveLiq, 0.003);
}

// Writes a file with one dialog and reads it with another, so nothing can pass through memory
// instead of the file.
TEST_F(FeesDialogTest, SaveWritesTheRowsAndTheShownSettingsAndLoadReadsThemBack)
{
    // The comma in the name shows that only the tilde divides fields.
    const CPsFee star = Fee(_T("*"), 0.002, 0.003), comma = Fee(_T("A,B"), 0.001, 0, 0.25);
    const CPsFee replaced = Fee(_T("OLD"), 0.002);
    OpenDialog({&star, &comma});
    Dialog.m_list.SetItemText(0, 3, _T("0.002 /shr")); // the add-liquidity rebate of the example line
    // The settings as the controls show them, not as the dialog was given.
    Dialog.m_minimumEdit.SetWindowText(_T("1"));
    FilePath = (m_folder / "saved.txt").c_str();
    Press(Dialog, CCommRatesDlg::SaveButton);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(FileDialogs.size(), 1u);
    // Save proposes no name, whereas Load below proposes the stored fees file.
    EXPECT_EQ(FileDialogs[0].name, CString());
    EXPECT_TRUE(FileDialogs[0].flags & OFN_OVERWRITEPROMPT);
    // The fees file has a relative path, so a dialog that changed the working directory would make
    // later reads look in another folder.
    EXPECT_TRUE(FileDialogs[0].flags & OFN_NOCHANGEDIR);

    // Fee rows come first and the settings follow. Tag 8 holds the percentage passed as the last
    // argument of Fee, 0.25.
    std::vector<CString> expected = {
        L"1=*~2=0.002000~3=0.000000~4=0.002000~5=0.003000~6=0.000000~7=0.000000~8=0.000000~",
        L"1=A,B~2=0.001000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.250000~"};
    expected.insert(expected.end(), std::begin(SettingsLines), std::end(SettingsLines));
    EXPECT_EQ(Lines(FilePath), expected);
    // UTF-16 little-endian with its mark, lines ending in CR LF.
    const std::string bytes = Bytes("saved.txt");
    ASSERT_GE(bytes.size(), 6u);
    // The mark FF FE is followed by the digit 1 as two bytes. The literal is split because \xFE1
    // would be read as a single escape, and the length is given because the text contains a zero
    // byte.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xFF\xFE" "1\0", 4));
    // Each character takes two bytes, so the tilde and the line end are six bytes together, zeros
    // included.
    EXPECT_NE(bytes.find(std::string("~\0\r\0\n\0", 6)), std::string::npos);
    Dialog.DestroyWindow();

    // A fresh dialog loads the file: the rows replaced, the settings shown.
    CCommRatesDlg loaded;
    // Starts with a row that is not in the file, to show that loading replaces the rows instead of
    // adding to them.
    loaded.m_fees = {&replaced};
    ASSERT_TRUE(loaded.Create(CCommRatesDlg::IDD, nullptr));
    Press(loaded, CCommRatesDlg::LoadButton);
    ASSERT_EQ(FileDialogs.size(), 2u);
    EXPECT_EQ(FileDialogs[1].name, _T(".\\$QelFees.dat"));
    // Accepts the extension with or without its leading dot.
    EXPECT_EQ(FileDialogs[1].extension.TrimLeft(L'.'), _T("txt"));
    EXPECT_TRUE(FileDialogs[1].flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(FileDialogs[1].flags & OFN_NOCHANGEDIR);
    EXPECT_EQ(Column(loaded.m_list, 0), (std::vector<CString>{_T("*"), _T("A,B")}));
    EXPECT_EQ(loaded.m_list.GetItemText(0, 3), _T("0.002 /shr"));
    // The percentage of tag 8 is in column 6, so columns and tags don't run in parallel to the
    // end.
    EXPECT_EQ(loaded.m_list.GetItemText(1, 6), _T("0.25"));
    // The index is the unit from tag 3 of the EquityComm line.
    EXPECT_EQ(loaded.m_unitCombo.GetCurSel(), 1);
    EXPECT_TRUE(loaded.IsDlgButtonChecked(CCommRatesDlg::SecFeeCheck));
    EXPECT_TRUE(loaded.m_secRateEdit.IsWindowEnabled());
    CString text;
    loaded.m_futureEdit.GetWindowText(text);
    EXPECT_EQ(text, _T("1.5"));
    Press(loaded, IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(loaded.m_values.OptionsComm, 0.65);
    EXPECT_EQ(loaded.m_values.SecRate, 22.9);
    // OK may have closed the window already, so it is destroyed only if it still exists.
    if (loaded.GetSafeHwnd() != nullptr)
        loaded.DestroyWindow();
}

// One file with a kind of trouble on nearly each line. A bad line must cost at most itself, and
// the lines after it must still load.
TEST_F(FeesDialogTest, LoadSkipsBadLinesTakesKeywordsAndKeepsRepeatedDestinations)
{
    const CPsFee kept = Fee(_T("KEPT"), 0.5);
    OpenDialog({&kept});
    // Written with six decimals this takes 301 digits before the point, so four of them make a
    // line of over 1200 characters.
    const CString huge = L"1e300";
    FilePath = (m_folder / "mixed.dat").c_str();
    ASSERT_TRUE(WriteUnicodeTextLines(FilePath, {
        L"1=ARCA~2=0.001000~",                // missing tags stay 0
        L"garbage",                           // no field at all
        L"1=EDGX~2=0.5",                      // a field without its end: the destination is kept
        L"2=0.300000~3=0.100000~",            // no destination
        L"1=BIG~2=" + huge + L"~3=" + huge + L"~4=" + huge + L"~5=" + huge + L"~", // numbers too long to write back
        L"1=SecRate~2=7.500000~",             // a keyword takes the setting, not a row
        L"1=ARCA~2=0.002000~9=x~",            // a repeated destination; tag 9 ignored
        L"1=EquityComm~2=0.010000~3=0.000000~",
    }));
    Press(Dialog, CCommRatesDlg::LoadButton);
    EXPECT_TRUE(Boxes().empty());
    // KEPT is replaced, the lines without a destination and the overlong one are dropped, and both
    // ARCA rows stay, in the order of the file.
    EXPECT_EQ(Column(Dialog.m_list, 0), (std::vector<CString>{_T("ARCA"), _T("ARCA"), _T("EDGX")}));
    // EDGX shows 0 because its rate had no closing tilde and was ignored.
    EXPECT_EQ(Column(Dialog.m_list, 1), (std::vector<CString>{_T("0.001 /shr"), _T("0.002 /shr"), _T("0 /shr")}));
    // The dialog opened with unit 1, so 0 can only come from the file's EquityComm line.
    EXPECT_EQ(Dialog.m_unitCombo.GetCurSel(), 0);
    CString text;
    Dialog.m_secRateEdit.GetWindowText(text);
    EXPECT_EQ(text, _T("7.5"));
    // Keywords the file leaves out keep their values.
    Dialog.m_optionsEdit.GetWindowText(text);
    EXPECT_EQ(text, _T("0.65"));
    Press(Dialog, IDOK);
    // The dialog returns both ARCA records; a repeated destination is settled when the schedule is
    // stored.
    ASSERT_EQ(Dialog.m_schedule.size(), 3u);
    EXPECT_EQ(Dialog.m_schedule[1].Billable, 0.002);
    EXPECT_EQ(Dialog.m_schedule[2].Name, _T("EDGX"));
    EXPECT_EQ(Dialog.m_values.EquityComm, 0.01);
}

// A file without fee rows is valid and means an empty schedule, not one to be left as it was.
TEST_F(FeesDialogTest, AFileOfKeywordLinesOnlyClearsTheRowsAndSetsTheSettings)
{
    const CPsFee kept = Fee(_T("KEPT"), 0.5);
    OpenDialog({&kept});
    FilePath = (m_folder / "settings-only.dat").c_str();
    ASSERT_TRUE(WriteUnicodeTextLines(FilePath, {L"1=SecFee~2=0.000000~", L"1=MinPerOrder~2=2.500000~"}));
    Press(Dialog, CCommRatesDlg::LoadButton);
    EXPECT_EQ(Dialog.m_list.GetItemCount(), 0);
    EXPECT_FALSE(Dialog.IsDlgButtonChecked(CCommRatesDlg::SecFeeCheck));
    // The rate has no use without the fee, so its field follows the check box after a load too.
    EXPECT_FALSE(Dialog.m_secRateEdit.IsWindowEnabled());
    EXPECT_FALSE(Enabled(CCommRatesDlg::DeleteAllButton));
    CString text;
    Dialog.m_minimumEdit.GetWindowText(text);
    EXPECT_EQ(text, _T("2.5"));
}

// Tests the command in the position summary, with the hook playing the whole fees dialog, from the
// rows handed in to the map and the file.
TEST_F(FeesDialogTest, FeesOkReplacesTheScheduleWithTheRowsTheLaterOfOneDestinationKept)
{
    // Allocated because the map holds pointers; the record is given up to the settings, which
    // replace it below.
    Global.Settings.FeeMap.SetAt(_T("OLD"), new CPsFee(Fee(_T("OLD"), 0.1)));
    Account("A1");
    Position("A1", "IBM", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    std::vector<CString> shown;
    // Replaces the fixture's hook, so the dialog is never shown. It refers to local variables, and
    // TearDown removes it before another test can call it.
    Global.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
        auto* rates = dynamic_cast<CCommRatesDlg*>(d);
        if (rates == nullptr)
            return IDCANCEL;
        for (const CPsFee* fee : rates->m_fees)
            shown.push_back(fee->Name);
        // ARCA comes twice on purpose: three rows must become two entries, with the later rate of
        // 0.003.
        for (const CPsFee& row : {Fee(_T("ARCA"), 0.001), Fee(_T("*"), 0.002), Fee(_T("ARCA"), 0.003)})
            rates->m_schedule.push_back(row);
        rates->m_values.EquityCommUnit = 0;
        return IDOK;
    };
    // SendMessage returns only after the command is handled, so the results can be read at once.
    view.SendMessage(WM_COMMAND, CPositionSummaryView::IdFees);
    EXPECT_EQ(shown, std::vector<CString>{_T("OLD")});
    EXPECT_EQ(Global.Settings.FeeMap.GetCount(), 2);
    const CPsFee* arca = Global.Settings.FindFee(_T("ARCA"));
    ASSERT_NE(arca, nullptr);
    EXPECT_EQ(arca->Billable, 0.003);
    // OLD is gone, and looking up a destination without a row falls back to the * row.
    EXPECT_EQ(Global.Settings.FindFee(_T("OLD"))->Name, _T("*"));
    const std::vector<CString> lines = Lines(_T(".\\$QelFees.dat"));
    // Two fees and six settings. The rows are sorted in the file, with * first, although ARCA was
    // first in the schedule.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], L"1=*~2=0.002000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~");
    EXPECT_EQ(lines[1], L"1=ARCA~2=0.003000~3=0.000000~4=0.000000~5=0.000000~6=0.000000~7=0.000000~8=0.000000~");
}

// A failure must name the path and leave the rows alone, for reading and writing alike.
TEST_F(FeesDialogTest, AFileThatCannotBeOpenedOrWrittenIsNamedAndChangesNothing)
{
    const CPsFee kept = Fee(_T("KEPT"), 0.5);
    OpenDialog({&kept});
    // The folder exists but the file does not; for Save below the folder itself is missing, so the
    // file can't be created.
    FilePath = (m_folder / "missing.dat").c_str();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(Dialog, CCommRatesDlg::LoadButton);
    const auto loadBoxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(loadBoxes.size(), 1u);
    EXPECT_EQ(loadBoxes[0].text, _T("Unable to open ") + FilePath + _T(" for reading."));
    EXPECT_EQ(loadBoxes[0].caption, _T("Fees"));
    EXPECT_EQ(loadBoxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(Column(Dialog.m_list, 0), std::vector<CString>{_T("KEPT")});

    FilePath = (m_folder / "no-such-folder" / "fees.txt").c_str();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(Dialog, CCommRatesDlg::SaveButton);
    const auto saveBoxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(saveBoxes.size(), 1u);
    EXPECT_EQ(saveBoxes[0].text, _T("Could not open ") + FilePath + _T(" for writing"));
    EXPECT_EQ(saveBoxes[0].caption, _T("Fees"));
    // A failed save shows the error icon, while a failed load shows only a warning.
    EXPECT_EQ(saveBoxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

    // A cancelled file dialog does nothing.
    FilePath.Empty();
    Press(Dialog, CCommRatesDlg::LoadButton);
    Press(Dialog, CCommRatesDlg::SaveButton);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Dialog.m_list.GetItemCount(), 1);
}

// Calls FindRefusal without an editor window. It returns true when it refuses and then gives the
// text and the control that should get the focus.
TEST(CommRateEditorChecks, RefuseTheFirstBadEntryInTheirOrder)
{
    struct Case {
        const char* what;
        LPCTSTR name;
        // Under stands before over here, but over is checked first, as the two rows for these fees
        // show.
        double values[7]; // billable, non-billable, add liq, remove liq, routed out, under, over
        bool add;
        LPCTSTR text; // nullptr: accepted
        UINT control;
    };
    using E = CAddEditCommRate;
    // Rows with several bad values show which check comes first: all at -1 with a name stops at
    // billable, and with the first four at 0 it stops at routed out. Names are compared by case,
    // so SECRATE is an ordinary destination while SecRate is refused, and arca is not a duplicate
    // of ARCA.
    const Case cases[] = {
        {"no destination first", _T(""), {-1, -1, -1, -1, -1, -1, -1}, true, _T("Please enter a destination."),
         E::DestinationEdit},
        {"a tilde cannot be written", _T("A~B"), {1, 0, 0, 0, 0, 0, 0}, true,
         _T("A destination cannot contain a tilde (~)."), E::DestinationEdit},
        {"a setting's row name would load as the setting", _T("SecRate"), {1, 0, 0, 0, 0, 0, 0}, true,
         _T("A destination cannot be named like a fee setting (SecRate)."), E::DestinationEdit},
        {"in another case it is a destination", _T("SECRATE"), {1, 0, 0, 0, 0, 0, 0}, true, nullptr, 0},
        {"billable first of the rates", _T("X"), {-1, -1, -1, -1, -1, -1, -1}, true, _T("Invalid rate."),
         E::BillableEdit},
        {"routed out", _T("X"), {0, 0, 0, 0, -1, -1, -1}, true, _T("Invalid rate."), E::RoutedOutEdit},
        {"the fee at $1 or more before the one under $1", _T("X"), {0, 0, 0, 0, 0, -1, -1}, true, _T("Invalid rate."),
         E::OverEdit},
        {"under $1 last", _T("X"), {0, 0, 0, 0, 0, -1, 0}, true, _T("Invalid rate."), E::UnderEdit},
        {"all zero", _T("X"), {0, 0, 0, 0, 0, 0, 0}, true, _T("Please enter one or more rates."), E::BillableEdit},
        {"a destination with a row, added", _T("ARCA"), {0, 0, 0, 0, 0, 0.1, 0}, true,
         _T("Destination already has fees set up for it."), E::DestinationEdit},
        {"the same destination, edited", _T("ARCA"), {0, 0, 0, 0, 0, 0.1, 0}, false, nullptr, 0},
        {"another case is another destination", _T("arca"), {0.1, 0, 0, 0, 0, 0, 0}, true, nullptr, 0},
        {"the default row", _T("*"), {0, 0, 0.002, 0, 0, 0, 0}, true, nullptr, 0},
    };
    // This test has no fixture to prepare the toolkit, and the owner dialog below needs it.
    qel::gui::EnsureToolkit();
    CCommRatesDlg owner;
    const CPsFee arca = Fee(_T("ARCA"), 0.001);
    // The owner supplies the rows for the duplicate check. Adding ARCA collides with this one,
    // while editing it does not.
    owner.m_fees = {&arca};
    ASSERT_TRUE(owner.Create(CCommRatesDlg::IDD, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPsFee fee;
        fee.Name = c.name;
        fee.Billable = c.values[0];
        fee.NonBillable = c.values[1];
        fee.AddLiq = c.values[2];
        fee.RemoveLiq = c.values[3];
        fee.RoutedOut = c.values[4];
        fee.PctNotionalUnder = c.values[5];
        fee.PctNotionalOver = c.values[6];
        CString text;
        UINT control = 0;
        EXPECT_EQ(CAddEditCommRate::FindRefusal(fee, c.add, &owner, text, control), c.text != nullptr);
        // Text and control have a meaning only after a refusal.
        if (c.text != nullptr) {
            EXPECT_EQ(text, CString(c.text));
            EXPECT_EQ(control, c.control);
        }
    }
    owner.DestroyWindow();
}

// Runs the real editor window in both modes, here made with Create so the test can fill its fields
// and press OK itself.
TEST_F(FeesDialogTest, TheEditorTitlesItsModeTrimsTheDestinationAndChecksOnOk)
{
    const CPsFee arca = Fee(_T("ARCA"), 0.001);
    OpenDialog({&arca});

    CAddEditCommRate adding(&Dialog);
    // The mode must be set before Create, as it decides the caption and whether the destination
    // can be typed.
    adding.m_add = true;
    ASSERT_TRUE(adding.Create(CAddEditCommRate::IDD, &Dialog));
    CString caption;
    adding.GetWindowText(caption);
    EXPECT_EQ(caption, _T("Add Fees"));
    EXPECT_TRUE(adding.m_destinationEdit.GetStyle() & ES_UPPERCASE);
    EXPECT_EQ(adding.m_destinationEdit.GetLimitText(), 50u);
    // With its spaces trimmed this equals the existing ARCA, so the refusal also shows that
    // trimming comes before the duplicate check.
    adding.m_destinationEdit.SetWindowText(_T("  ARCA "));
    adding.m_billableEdit.SetWindowText(_T("0.002"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(adding, IDOK);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Destination already has fees set up for it."));
    EXPECT_EQ(boxes[0].caption, _T("Add/Edit Fees"));
    EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    // A refused OK leaves the editor usable, so the entry can be corrected and OK pressed again.
    // The record gets the trimmed name.
    adding.m_destinationEdit.SetWindowText(_T(" EDGX "));
    Press(adding, IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(adding.m_fee.Name, _T("EDGX"));
    EXPECT_EQ(adding.m_fee.Billable, 0.002);
    if (adding.GetSafeHwnd() != nullptr)
        adding.DestroyWindow();

    CAddEditCommRate editing(&Dialog);
    editing.m_add = false;
    editing.m_fee.Name = _T("ARCA");
    editing.m_fee.Billable = 0.001;
    editing.m_fee.PctNotionalOver = 0.5;
    ASSERT_TRUE(editing.Create(CAddEditCommRate::IDD, &Dialog));
    editing.GetWindowText(caption);
    EXPECT_EQ(caption, _T("Edit Fees"));
    // When editing, the destination is fixed, so an edit can't turn one row into another.
    EXPECT_TRUE(editing.m_destinationEdit.GetStyle() & ES_READONLY);
    CString text;
    editing.m_overEdit.GetWindowText(text);
    EXPECT_EQ(text, _T("0.5"));
    EXPECT_TRUE(Grab(editing, "fees-editor.png"));
    // Its own row is no duplicate; all rates at 0 are refused.
    for (CDoubleEdit* edit : {&editing.m_billableEdit, &editing.m_overEdit})
        edit->SetWindowText(_T("0"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(editing, IDOK);
    // This message comes after the duplicate check in the table above, so reaching it shows that
    // the row did not collide with itself.
    EXPECT_EQ(Boxes(), std::vector<CString>{_T("Add/Edit Fees: Please enter one or more rates.")});
    // One rate above 0 is enough to be accepted, whichever it is.
    editing.m_removeLiqEdit.SetWindowText(_T("0.003"));
    Press(editing, IDOK);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(editing.m_fee.RemoveLiq, 0.003);
    if (editing.GetSafeHwnd() != nullptr)
        editing.DestroyWindow();
}

// Draws the dialog with three rows, one of them selected, and checks only that the picture could
// be taken.
TEST_F(FeesDialogTest, TheDialogWithRowsIsGrabbed)
{
    const CPsFee star = Fee(_T("*"), 0.002, 0.003), arca = Fee(_T("ARCA"), 0.001, 0.0030, 0.5),
                 edgx = Fee(_T("EDGX"), 0.0005, 0.0029);
    OpenDialog({&star, &arca, &edgx});
    Select(1);
    EXPECT_TRUE(Grab(Dialog, "fees-dialog-rows.png"));
}

} // namespace
