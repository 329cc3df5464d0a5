// The account list window over a filled cache: rows, quick search and
// type-ahead, sorting, copying, tooltips, the header's filter menu, the
// legend, the maintenance failure box, the settings and their dialog.
#include "AcctListFixture.h"
#include "../../trading/ListMouse.h"
#include "../../trading/ModelessDialogRun.h"
#include "../../trading/PeerWindowSupport.h"

#include "FrontEnd/Manager/admin/accounts/AcctListSettingsDlg.h"
#include "FrontEnd/Manager/admin/accounts/AlAttribLegendDlg.h"
#include "FrontEnd/Manager/core/app/settings/GsGeneralPg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"
#include "FrontEnd/Manager/framework/AttribLegendDlg.h"
#include "FrontEnd/Manager/framework/GuiText.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

using acctlist_test::AcctListWindow;
using acctlist_test::Shown;
using Names = std::vector<std::string>;

// Opens the account list over six known accounts in the test cache and drives it by direct calls,
// window messages and typed keys. Each test calls Open after SetUp, and several add accounts or
// settings first so that the window finds them as it fills. The accounts' names and amounts are
// chosen for the checks: two contain AB, two start with BP, two are hard to borrow. Row numbers
// follow the current sort and filter, so the tests look rows up by name where the order may
// change.
class AcctList : public AcctListWindow {
protected:
    void SetUp() override
    {
        AcctListWindow::SetUp();
        // ABC1 and DEMO3 are the two accounts with HardToBorrow set, so sorting by the HTBX column
        // has to gather them at one end.
        AddTestAccount(*H.Global, "ABC1").HardToBorrow = true;
        AddTestAccount(*H.Global, "XAB2");
        AddTestAccount(*H.Global, "DEMO3").HardToBorrow = true;
        AddTestAccount(*H.Global, "ZED4");
        auto& bp1 = AddTestAccount(*H.Global, "BP5");
        bp1.Flags = 0x40000000;
        // The two day buying powers, 1000 and 250.5, add up to the 1,250.50 that the tooltip test
        // expects, and the half shows that fractions are kept.
        bp1.DayBuyPower = 1000;
        auto& bp2 = AddTestAccount(*H.Global, "BP6");
        bp2.Flags = 0x40000000;
        bp2.DayBuyPower = 250.5;
        // This status makes BP6 the account that the colour test uses as its disabled row.
        bp2.AcctStatus = 1;
    }
    // Makes the selection exactly the given rows. Row numbers are positions in the current order,
    // so they have to be taken after the last sort or filter change.
    void Select(CAcctListView& view, const std::vector<int>& rows)
    {
        CListCtrl& list = view.GetListCtrl();
        // Index -1 addresses every item, which clears whatever an earlier call selected before the
        // new rows are added.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        for (int row : rows)
            list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Finds an account's position among the rows now shown, or -1 when a search or filter hides
    // it. The result goes stale as soon as the rows are sorted, narrowed or rebuilt.
    int RowOf(const CAcctListView& view, const char* name)
    {
        const Names names = Shown(view);
        const auto at = std::find(names.begin(), names.end(), name);
        return at == names.end() ? -1 : static_cast<int>(at - names.begin());
    }
};

TEST_F(AcctList, OneWindowListsEveryAccountSorted)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The frame count is taken after the first window is open, so a second window would raise it.
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    OpenAccountList();
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames) << "a second choice brings it forward";
    CAcctListView& view = *frame->View;
    EXPECT_EQ(Shown(view), (Names{"ABC1", "BP5", "BP6", "DEMO3", "XAB2", "ZED4"}));
    EXPECT_EQ(view.GetListCtrl().GetItemCount(), 6);
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("6 Entries")));
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(acctlist::ColAggId), 0) << "Agg ID starts hidden";

    // HTBX ascending: the accounts without it first; again: reversed.
    view.SortByColumn(acctlist::ColHtbx);
    Names sorted = Shown(view);
    // The two hard-to-borrow accounts tie on this column, so the check accepts them in either
    // order in the last two of the six rows.
    EXPECT_TRUE(sorted[4] == "ABC1" || sorted[4] == "DEMO3");
    EXPECT_TRUE(sorted[5] == "ABC1" || sorted[5] == "DEMO3");
    // Sorting by the column that is already the sort column turns the direction round.
    view.SortByColumn(acctlist::ColHtbx);
    sorted = Shown(view);
    EXPECT_TRUE(sorted[0] == "ABC1" || sorted[0] == "DEMO3");
    EXPECT_FALSE(view.Ascending);

    // A click on "Attributes" sorts nothing.
    const Names before = Shown(view);
    // The header click is imitated as the notification the list control would send, carrying the
    // view's own handle and control id, so the frame passes it on as it would a real one.
    NMLISTVIEW click{};
    click.hdr.hwndFrom = view.GetSafeHwnd();
    click.hdr.idFrom = static_cast<UINT_PTR>(view.GetDlgCtrlID());
    click.hdr.code = LVN_COLUMNCLICK;
    // A column click concerns no item, so iItem is -1 and iSubItem alone names the column.
    click.iItem = -1;
    click.iSubItem = acctlist::ColAttributes;
    frame->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Shown(view), before);
    EXPECT_EQ(view.SortColumn, acctlist::ColHtbx);
    click.iSubItem = 0;
    frame->SendMessage(WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    // The list was sorted descending until here. ABC1 in front shows that a click on another
    // column starts ascending again; descending would put ZED4 first.
    EXPECT_EQ(view.SortColumn, 0);
    EXPECT_EQ(Shown(view).front(), "ABC1");
}

TEST_F(AcctList, QuickSearchTakesTheKeysAndTypeAheadWorksWhileItIsHidden)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    ASSERT_TRUE(frame->SearchBox.IsWindowVisible());
    view.SetFocus();
    // A true result means the frame used the key up itself; false lets it travel on to the list.
    EXPECT_TRUE(frame->HandleKey('A'));
    EXPECT_TRUE(frame->HandleKey('B'));
    qel::gui::PumpPending();
    CString box;
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("AB")));
    // The search matches anywhere in the name: AB starts ABC1 but stands in the middle of XAB2.
    EXPECT_EQ(Shown(view), (Names{"ABC1", "XAB2"}));
    EXPECT_TRUE(frame->HandleKey(VK_DOWN)) << "arrows do nothing while the box shows";
    EXPECT_TRUE(frame->HandleKey(VK_DELETE));
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("AB")));
    // Backspace is one of the editing keys the box does take, unlike Delete above: AB becomes A.
    EXPECT_TRUE(frame->HandleKey(VK_BACK));
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("A")));
    EXPECT_EQ(view.FindAccountRow(_T("de"), 0), -1) << "no type-ahead while the box shows";
    // Escape empties the box and still returns false, so the key is handled and also passed on.
    EXPECT_FALSE(frame->HandleKey(VK_ESCAPE));
    EXPECT_EQ(Shown(view).size(), 6u);

    // Hidden: the keys reach the list, and type-ahead ignores case.
    view.ShowAccountQuickSearch = false;
    // The flag alone does not touch the window; this call makes the frame apply it to the search
    // box.
    frame->ShowSearchBox();
    EXPECT_FALSE(frame->HandleKey(VK_DOWN));
    EXPECT_EQ(view.FindAccountRow(_T("de"), 0), RowOf(view, "DEMO3"));
    // The search starts at row 5, the last of the six, while BP5 stands at row 1, so it is found
    // after going past the end and beginning again at the top.
    EXPECT_EQ(view.FindAccountRow(_T("bp"), 5), RowOf(view, "BP5")) << "the walk wraps";
    EXPECT_EQ(view.FindAccountRow(_T("nope"), 0), -1);
    // The lambda returns a pointer to its search structure, which is static so that it still
    // exists when FindItem reads it.
    EXPECT_EQ(view.GetListCtrl().FindItem([] {
        static LVFINDINFO find{};
        find.flags = LVFI_STRING;
        find.psz = _T("zed");
        return &find;
    }()), RowOf(view, "ZED4"));
    // A search text with the box hidden leaves every account shown.
    view.SearchText = _T("AB");
    // The search text is set by hand here, so narrowing must depend on the box being in use and
    // not just on the text being non-empty.
    view.ApplyQuickSearch();
    EXPECT_EQ(Shown(view).size(), 6u);
}

// Keys typed on the list as a trader types them: through the X server where
// the display has the test extension, else through the toolkit.
void PressKey(UINT vk, const char* name, LPCTSTR text = nullptr)
{
    // The display route takes the key by its name, the toolkit route by its key code and text, so
    // a caller gives both for the same key. A failed ASSERT leaves this helper alone; the calling
    // test goes on to its own checks.
    if (qel::gui::CanTypeOnDisplay())
        ASSERT_TRUE(qel::gui::PressKeysOnDisplay(name));
    else
        qel::gui::SimulateKeyStroke(vk, 0, text);
    // Pumping here lets the key's messages be worked off, so callers can check the result straight
    // after the call.
    qel::gui::PumpPending();
}

// The window shown, its list focused (clicked where the display allows) and
// its first row the focused one.
void ShowAndFocusList(CAcctListFrame& frame)
{
    // The window is moved and shown before anything else because a click through the display needs
    // real screen coordinates.
    CAcctListView& view = *frame.View;
    frame.MoveWindow(40, 40, 700, 360);
    frame.ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    if (qel::gui::CanTypeOnDisplay()) {
        CRect rect;
        view.GetWindowRect(&rect);
        // The point is centred across the list and 30 pixels above its bottom edge, which keeps it
        // off the header, where a click would mean sorting.
        ASSERT_TRUE(qel::gui::ClickThroughDisplay(CPoint(rect.CenterPoint().x, rect.bottom - 30)));
    } else {
        view.SetFocus();
    }
    // Focus may arrive some time after the click, so the helper waits for it with a limit. Keys
    // sent earlier could go to another window.
    ASSERT_TRUE(qel::gui::PumpUntil([&] { return ::GetFocus() == view.GetSafeHwnd(); }, 10000));
    // Row 0 is focused and selected explicitly because the click need not land on a row. The tests
    // then measure type-ahead and arrow moves from a known start.
    view.GetListCtrl().SetItemState(0, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
}

TEST_F(AcctList, TypedKeysGoToTheShownQuickSearchBoxOrTheListsTypeAhead)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    ShowAndFocusList(*frame);
    CListCtrl& list = view.GetListCtrl();
    // Letters are the upper-case characters of their key codes.
    PressKey('A', "a", _T("a"));
    // The second letter is typed after the first has already narrowed the list, so the box has to
    // keep collecting keys while the rows change.
    PressKey('B', "b", _T("b"));
    CString box;
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("AB")));
    EXPECT_EQ(Shown(view), (Names{"ABC1", "XAB2"}));
    // Arrows, Page Down and Delete do nothing, in the list and in the box.
    const int focused = list.GetNextItem(-1, LVNI_FOCUSED);
    PressKey(VK_DOWN, "Down");
    PressKey(VK_NEXT, "Next");
    PressKey(VK_DELETE, "Delete");
    // The focused row is compared with the one noted before the keys, since a swallowed arrow or
    // Page Down must not move it.
    EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), focused);
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("AB")));
    PressKey(VK_BACK, "BackSpace");
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString(_T("A")));
    // Escape empties the box: every account again.
    PressKey(VK_ESCAPE, "Escape");
    frame->SearchBox.GetWindowText(box);
    EXPECT_EQ(box, CString());
    EXPECT_EQ(Shown(view).size(), 6u);

    // The box hidden in the settings file: the keys reach the list, whose
    // type-ahead finds the account by its first letters.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    // The setting is written after the window has closed, because closing saves the list's
    // settings and a value written earlier could be lost, and before Open, which reads it.
    WritePrivateProfileString(_T("AcctMaint"), _T("ShowAccountQuickSearch"), _T("0"), H.Global->LastStateIni);
    frame = Open();
    ASSERT_NE(frame, nullptr);
    // The earlier view and list references belong to the closed window, so fresh ones are taken
    // from the new frame.
    CAcctListView& hidden = *frame->View;
    EXPECT_FALSE(frame->SearchBox.IsWindowVisible());
    ShowAndFocusList(*frame);
    CListCtrl& rows = hidden.GetListCtrl();
    PressKey('D', "d", _T("d"));
    // Focus starts on row 0, ABC1. The letter d moves it to DEMO3 at row 3, and the arrow below
    // then takes it on to row 4.
    EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), RowOf(hidden, "DEMO3"));
    PressKey(VK_DOWN, "Down");
    EXPECT_EQ(rows.GetNextItem(-1, LVNI_FOCUSED), RowOf(hidden, "DEMO3") + 1) << "the arrow moves in the list";
}

// The program's hot key on a plain letter leaves that letter to the shown
// quick search box.
TEST_F(AcctList, APlainLetterHotKeyTypedWithTheSearchShownIsSearchedFor)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    CHotKeyTable table;
    // The entry binds the plain A key, without Ctrl, Alt or Shift, to command 32880, so it
    // competes directly with typing an A.
    table.SetBaseAccelerators({{static_cast<BYTE>(FVIRTKEY | FNOINVERT), static_cast<WORD>('A'), 32880}});
    CHotKeyTable::SetInstance(&table);
    ShowAndFocusList(*frame);
    PressKey('A', "a", _T("a"));
    PressKey('B', "b", _T("b"));
    // The table is a local object whose address was handed over, so the instance is reset before
    // the test ends and the table is destroyed.
    CHotKeyTable::SetInstance(nullptr);
    CString box;
    frame->SearchBox.GetWindowText(box);
    // Had the hot key taken its letter, the box would hold just the B.
    EXPECT_EQ(box, CString(_T("AB")));
    EXPECT_EQ(Shown(view), (Names{"ABC1", "XAB2"}));
}

// A row filter set while the quick search holds "AB" keeps every account
// it passes: emptying the box shows them all again, counted.
TEST_F(AcctList, AFilterChangeUnderATypedSearchKeepsTheOtherAccounts)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    ShowAndFocusList(*frame);
    PressKey('A', "a", _T("a"));
    PressKey('B', "b", _T("b"));
    ASSERT_EQ(Shown(view), (Names{"ABC1", "XAB2"}));

    // A filter on the account column that every account passes.
    const WORD id = static_cast<WORD>(view.Header.GetDlgCtrlID());
    // The header's report at x 10 makes the account column the clicked one, and the filter command
    // sent further down acts on that column. No matching release report follows here, so the mouse
    // capture is let go by hand.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x0204), MAKELPARAM(10, 5));
    ::ReleaseCapture();
    // This function stands in for the condition dialog: it fills in the working condition and
    // returns true to accept it. The pattern * passes all names, so any missing row must come from
    // the search.
    view.ConditionEditor = [](const FilterEditRequest&, CFilterItem& working) {
        working.Kind = CFilterItem::KindText;
        working.Text = _T("*");
        return true;
    };
    frame->SendMessage(WM_COMMAND, 32845);
    qel::gui::PumpPending();
    EXPECT_EQ(Shown(view), (Names{"ABC1", "XAB2"})) << "the box still narrows what is shown";
    // The status bar counts the rows left after both the filter and the search, not the six that
    // the filter passes.
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("2 Entries")));

    // The list gets the focus back before more keys are typed, and the test waits until it has it.
    view.SetFocus();
    qel::gui::PumpUntil([&] { return ::GetFocus() == view.GetSafeHwnd(); }, 10000);
    // Two presses are needed to empty a box that holds AB.
    PressKey(VK_BACK, "BackSpace");
    PressKey(VK_BACK, "BackSpace");
    CString box;
    frame->SearchBox.GetWindowText(box);
    ASSERT_EQ(box, CString());
    // If the filter had been run over just the two rows then shown, the other four accounts would
    // be missing here.
    EXPECT_EQ(Shown(view), (Names{"ABC1", "BP5", "BP6", "DEMO3", "XAB2", "ZED4"}));
    EXPECT_EQ(frame->StatusBar.GetPaneText(1), CString(_T("6 Entries")));
    PressKey('X', "x", _T("x"));
    EXPECT_EQ(Shown(view), (Names{"XAB2"})) << "a new search picks from the filtered accounts";
}

// The money cells and the totals take the "Decimals" option again when the
// settings dialog ends with OK, in a list already open.
TEST_F(AcctList, MoneyFollowsTheDecimalsOptionOfTheSettingsDialog)
{
    // The account is added before Open so that it is in the first fill. Its fraction of .25 gives
    // 1,234 without decimals whether the value is rounded or cut.
    AddTestAccount(*H.Global, "MNY7").MaintExcess = 1234.25;
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    frame->MoveWindow(40, 40, 700, 360);
    frame->ShowWindow(SW_SHOWNORMAL);
    // The row is looked up anew at each call, so the helper still reads the right account if the
    // list is rebuilt in between.
    const auto cell = [&] {
        TCHAR text[64] = {};
        view.GetCellText(RowOf(view, "MNY7"), acctlist::ColMaintExcess, text, 64);
        return CString(text);
    };
    EXPECT_EQ(std::string(CStringA(cell()).GetString()), "1,234.25");

    int sheets = 0;
    // The hook runs in place of the modal loop: it creates the sheet, works its controls, presses
    // OK, destroys the window and returns IDOK as the dialog's result. It captures local variables
    // by reference, so it must not outlive this test.
    H.Global->ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
        ++sheets;
        EXPECT_TRUE(sheet->Create());
        CGsGeneralPg* general = nullptr;
        // The pages are searched by type, not by position. Making the found page active creates
        // its window, without which it would have no check box to read or change.
        for (int i = 0; i < sheet->GetPageCount() && general == nullptr; ++i)
            if ((general = dynamic_cast<CGsGeneralPg*>(sheet->GetPage(i))) != nullptr)
                sheet->SetActivePage(i);
        EXPECT_NE(general, nullptr);
        if (general != nullptr) {
            qel::gui::PumpPending();
            // The box must start ticked; otherwise clearing it would change nothing and the later
            // checks would prove nothing.
            EXPECT_EQ(general->IsDlgButtonChecked(1068), static_cast<UINT>(BST_CHECKED));
            general->CheckDlgButton(1068, BST_UNCHECKED);
        }
        // OK comes before the window is destroyed, because it is what makes the sheet take over
        // the changed check box.
        sheet->PressButton(PSBTN_OK);
        sheet->DestroyWindow();
        return IDOK;
    };
    // A No is held ready for a message box raised on the way out of the settings, so the test
    // cannot stop at a question. Leftover answers are cleared afterwards so that a later box does
    // not receive them.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    H.Global->Settings.ShowSettingsDialog();
    qel::gui::ClearMessageBoxAnswers();
    // The hook is removed before the locals it refers to go out of scope.
    H.Global->ModalSheetHook = nullptr;
    ASSERT_EQ(sheets, 1);
    ASSERT_FALSE(H.Global->Settings.Decimals);
    // The profile is flushed first so that the value read back comes from what was written to the
    // settings file.
    qel::FlushProfile(H.Global->LastStateIni);
    TCHAR written[8] = {};
    GetPrivateProfileString(_T("Dravon"), _T("Decimals"), _T(""), written, 8, H.Global->LastStateIni);
    EXPECT_EQ(CString(written), CString(_T("0")));

    // The same open window is read again without any account update or reopening, so the new
    // format has to come from the settings change itself.
    EXPECT_EQ(std::string(CStringA(cell()).GetString()), "1,234");
    view.GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED);
    // Two rows are selected because the tooltip gives a total for several rows and nothing for a
    // single one.
    for (int row : {RowOf(view, "MNY7"), RowOf(view, "BP6")})
        view.GetListCtrl().SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(view.TooltipText(acctlist::ColMaintExcess).Find(_T('.')), -1);
}

TEST_F(AcctList, CopyDragAndTooltipTotals)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    Select(view, {0, 1, 2});
    const CString text = view.SelectedText();
    EXPECT_EQ(text.Find(_T("\r\n")) > 0, true);
    int breaks = 0;
    // The search goes on two characters past each match, the length of the line break. Three rows
    // have two breaks between them and none after the last.
    for (int at = text.Find(_T("\r\n")); at >= 0; at = text.Find(_T("\r\n"), at + 2))
        ++breaks;
    EXPECT_EQ(breaks, 2);
    EXPECT_NE(text.Right(2), CString(_T("\r\n")));
    EXPECT_EQ(text.Left(5), CString(_T("ABC1\t")));
    // A hidden column is left out.
    const int tabs = text.Left(text.Find(_T("\r\n"))).Replace(_T("\t"), _T("\t"));
    // Width 0 is how a column is hidden. One column fewer in the copied line means one tab fewer.
    view.GetListCtrl().SetColumnWidth(2, 0);
    const CString narrower = view.SelectedText();
    EXPECT_EQ(narrower.Left(narrower.Find(_T("\r\n"))).Replace(_T("\t"), _T("\t")), tabs - 1);

    Select(view, {RowOf(view, "BP5")});
    EXPECT_EQ(view.TooltipText(acctlist::ColDayBp), CString()) << "one row: no total";
    Select(view, {RowOf(view, "BP5"), RowOf(view, "BP6")});
    // 1000 and 250.5 are added and shown with a thousands separator and two decimals.
    EXPECT_EQ(view.TooltipText(acctlist::ColDayBp), CString(_T("Total $Day BP:  1,250.50")));
    // The account column holds names, so even with two rows selected it has no total.
    EXPECT_EQ(view.TooltipText(0), CString());
}

// Rows dragged out with the mouse: the selection as text, starting from
// the focused row's bounds.
TEST_F(AcctList, DraggedRowsStartFromTheFocusedRow)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(40, 40, 900, 300);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CListCtrl& list = frame->View->GetListCtrl();
    CRect row;
    // Row 2 is BP6 in the sorted list, which is why the dragged text must begin with that name.
    const pstest::DragSeen drag = pstest::DragRowOut(list, 2, row);
    EXPECT_TRUE(pstest::DraggedFromRow(list, 2, drag, row));
    EXPECT_EQ(drag.text.Left(4), CString(_T("BP6\t")));
}

TEST_F(AcctList, HeaderRightClickOpensTheFilterMenuAndAConditionRebuildsTheList)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    const WORD id = static_cast<WORD>(view.Header.GetDlgCtrlID());
    // Imitates the header control reporting a mouse event to the view: the event goes in the high
    // word of the first parameter, the position in the second.
    const auto report = [&](WORD event, int x, int y) {
        view.SendMessage(WM_COMMAND, MAKEWPARAM(id, event), MAKELPARAM(x, y));
    };
    // Records of earlier menus are thrown away so that the count below covers this test alone. The
    // queued answer 0 closes the menu without choosing a command.
    qel::gui::TakePopupMenuRecords();
    qel::gui::QueuePopupMenuAnswer(0);
    // The menu depends on how far the mouse moved between the two reports: from 10 to 13 is 3
    // pixels and opens it, from 10 to 14 is 4 and does not.
    report(0x0204, 10, 5);
    report(0x8204, 13, 5);
    auto menus = qel::gui::TakePopupMenuRecords();
    ASSERT_EQ(menus.size(), 1u) << "3 pixels: the menu";
    std::vector<UINT> ids;
    for (const auto& item : menus[0].items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<UINT>{32845, 32846, 32841, 0, 32842, 32843, 32844}));
    // The frame owns the menu, so a chosen command arrives at the frame, where this test also
    // sends its commands.
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
    report(0x0204, 10, 5);
    report(0x8204, 14, 5);
    EXPECT_TRUE(qel::gui::TakePopupMenuRecords().empty()) << "4 pixels: none";
    qel::gui::ClearPopupMenuAnswers();

    // Add/Edit Filter on the account column through the editor.
    report(0x0204, 10, 5);
    // The first report alone already records the column under the mouse, here key 0, the account
    // column. The filter command relies on that.
    ASSERT_EQ(view.GetClickedColumnKey(), 0);
    ::ReleaseCapture();
    view.ConditionEditor = [](const FilterEditRequest& request, CFilterItem& working) {
        working.Kind = CFilterItem::KindText;
        working.Text = _T("BP*");
        // The condition is accepted only if the request tells the editor what kind of column it is
        // for. Without a kind the filter would not be set and the next check would fail.
        return request.ColumnKind != 0;
    };
    frame->SendMessage(WM_COMMAND, 32845);
    EXPECT_EQ(Shown(view), (Names{"BP5", "BP6"}));
    // Removing the filter raises a question, and the queued No answers it. The filter is still
    // dropped from the open list, which shows six rows again.
    qel::gui::QueueMessageBoxAnswer(IDNO); // not saved
    frame->SendMessage(WM_COMMAND, 32841);
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::PumpPending();
    EXPECT_EQ(Shown(view).size(), 6u);
}

TEST_F(AcctList, LegendOncePerFrameAndGoneWithTheFrame)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, acctlist::LegendCommand);
    // The pointer is kept so that the second command can be shown to reuse the same window.
    CAttribLegendDlg* legend = frame->Legend;
    ASSERT_NE(legend, nullptr);
    frame->SendMessage(WM_COMMAND, acctlist::LegendCommand);
    EXPECT_EQ(frame->Legend, legend) << "asked twice, one window";
    EXPECT_NE(dynamic_cast<CAlAttribLegendDlg*>(legend), nullptr);
    CString caption;
    legend->GetWindowText(caption);
    EXPECT_EQ(caption, CString(_T("Account Attributes Legend")));
    EXPECT_EQ(legend->List.GetItemCount(), 65);
    EXPECT_EQ(legend->List.GetItemText(56, 0), CString(_T("BB")));
    LVCOLUMN column{};
    // The mask names the fields GetColumn is to fill. The title also needs a buffer and its size
    // set beforehand, or there is nowhere to write the text.
    column.mask = LVCF_FMT | LVCF_TEXT;
    TCHAR title[32] = {};
    column.pszText = title;
    column.cchTextMax = 32;
    ASSERT_TRUE(legend->List.GetColumn(0, &column));
    EXPECT_EQ(CString(title), CString(_T("Key")));
    EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_CENTER) << "the first column is centred";
    legend->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(legend->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("account-legend.png").c_str())));

    // The trader list's legend beside it: each owner keeps its own.
    CAttribLegendDlg* trader = nullptr;
    // The legend pointer is the caller's own variable: Open fills it in and CloseLegend sets it
    // back to null, so the two legends do not disturb each other.
    ASSERT_NE(CAttribLegendDlg::Open(frame, trader, CAttribLegendDlg::TraderTemplate, CString(), TraderAttributeLegend()),
              nullptr);
    EXPECT_EQ(trader->List.GetItemCount(), 71);
    EXPECT_NE(trader, frame->Legend);
    CAttribLegendDlg::CloseLegend(trader);
    EXPECT_EQ(trader, nullptr);

    // Closing the legend clears the pointer; closing the frame with one
    // open leaves none behind.
    legend->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame->Legend, nullptr);
    frame->SendMessage(WM_COMMAND, acctlist::LegendCommand);
    ASSERT_NE(frame->Legend, nullptr);
    // The window handle is noted before the frame closes, because afterwards the frame's pointers
    // may no longer be read. IsWindow can still be asked about the handle.
    const HWND left = frame->Legend->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_FALSE(::IsWindow(left));
}

// The legend fills its window: the key column takes a seventh of the
// list's width less the scroll bar, the description the rest; widened, the
// list and its header take the new width, the key keeps its width and the
// description, the last column, reaches the list's right edge.
TEST_F(AcctList, TheLegendListFollowsItsWindowAndTheKeyKeepsItsWidth)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, acctlist::LegendCommand);
    CAttribLegendDlg* legend = frame->Legend;
    ASSERT_NE(legend, nullptr);
    qel::gui::PumpPending();
    CListCtrl& list = legend->List;
    const int key = list.GetColumnWidth(0), description = list.GetColumnWidth(1);
    EXPECT_GT(key, 0);
    EXPECT_GE(description - 6 * key, 0) << "six sevenths and the remainder";
    // The key takes the whole-number seventh and the description everything left, so this
    // difference is the remainder of the division, 0 to 6. For 500 usable pixels the key gets 71
    // and the description 429, and 429 less 6 times 71 leaves 3.
    EXPECT_LT(description - 6 * key, 7);
    CRect list0;
    list.GetWindowRect(&list0);
    // Room for the vertical scroll bar is kept free, so showing it does not push the description
    // out of sight.
    EXPECT_LE(key + description + GetSystemMetrics(SM_CXVSCROLL), list0.Width());

    // The widths add up: each step widens the window as the previous one left it, first by 200 and
    // then by another 420, so the layout has to follow repeatedly.
    for (const int wider : {200, 420}) {
        CRect place;
        legend->GetWindowRect(&place);
        legend->MoveWindow(place.left, place.top, place.Width() + wider, place.Height() + 40);
        qel::gui::PumpPending();
        CRect client, shown, header;
        legend->GetClientRect(&client);
        list.GetWindowRect(&shown);
        // GetWindowRect gives screen coordinates, so the list's rectangle is converted before it
        // is compared with the legend's client area.
        legend->ScreenToClient(&shown);
        EXPECT_EQ(shown, client) << wider;
        ASSERT_NE(list.GetHeaderCtrl(), nullptr);
        list.GetHeaderCtrl()->GetWindowRect(&header);
        EXPECT_EQ(header.Width(), client.Width()) << "the header stretches with the window";
        CRect inside;
        list.GetClientRect(&inside);
        EXPECT_EQ(list.GetColumnWidth(0), key) << wider;
        // Together the columns fill the list's client area exactly. As the key keeps its width,
        // the description takes all of the gain.
        EXPECT_EQ(list.GetColumnWidth(0) + list.GetColumnWidth(1), inside.Width()) << wider;
    }
    EXPECT_NE(legend->SendMessage(WM_GETICON, ICON_SMALL), 0) << "the application's small icon";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(
        legend->GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("account-legend-widened.png").c_str())));
    legend->SendMessage(WM_CLOSE);
    EXPECT_EQ(frame->Legend, nullptr);
}

TEST_F(AcctList, RepliesFailureBoxAndScheduleNames)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Two reject reasons make this reply a failure. The box lists their names in the order added,
    // with a star before each and one after the last.
    CAcctMaintRplyMsg failed;
    failed.AddRejectReason(static_cast<MsgRejectReasons>(2));
    failed.AddRejectReason(static_cast<MsgRejectReasons>(3));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->OnReplyMsg(&failed);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(qel::WideToUtf8(boxes[0].text.GetString()), "Account maintenance failed.\n*InvalidPassword*AccessDenied*");
    EXPECT_EQ(qel::WideToUtf8(boxes[0].caption.GetString()), "Failed");
    // A reply without any reject reason counts as success and must raise no box.
    CAcctMaintRplyMsg fine;
    frame->OnReplyMsg(&fine);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    CCommListRplyMsg schedules;
    // The nameless entries are left out and the others keep the order of the message: four entries
    // give STD at 0 and ACTIVE at 1, not sorted by name.
    for (const char* name : {"", "STD", "", "ACTIVE"}) {
        auto* item = new CCommItem;
        item->CommName = name;
        schedules.CommItems.Add(item);
    }
    frame->OnReplyMsg(&schedules);
    ASSERT_EQ(frame->View->ScheduleNames.size(), 2u);
    EXPECT_EQ(frame->View->ScheduleNames[1], CString(_T("ACTIVE")));
}

TEST_F(AcctList, SettingsAreReadSafelyAndWritten)
{
    const CString& ini = H.Global->LastStateIni;
    // The settings are written before Open because the window reads them as it is created. The
    // damaged values must fall back to something usable instead of stopping the window.
    WritePrivateProfileString(_T("AcctMaint"), _T("WindowPos"), _T("10 20 300"), ini);
    WritePrivateProfileString(_T("AcctMaint"), _T("ColumnOrder"), _T("junk 3"), ini);
    WritePrivateProfileString(_T("AcctMaint"), _T("AcctEnabledColorBg"), _T("a b c"), ini);
    WritePrivateProfileString(_T("AcctMaint"), _T("AcctDisabledColorBg"), _T("300 20 999"), ini);
    WritePrivateProfileString(_T("AcctMaint"), _T("ColumnWidth"), _T("40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 40 77"), ini);
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    CRect place;
    frame->GetWindowRect(&place);
    EXPECT_FALSE(place.left == 10 && place.top == 20) << "three numbers leave the default place";
    // Text that is not a number reads as 0, so three such parts give black.
    EXPECT_EQ(view.Colours.EnabledBg, RGB(0, 0, 0));
    // Each colour part keeps its low byte: 300 less 256 is 44, 20 stays as it is, and 999 less 3
    // times 256 is 231.
    EXPECT_EQ(view.Colours.DisabledBg, RGB(44, 20, 231));
    EXPECT_EQ(view.Order[3], 3) << "a junk order is the columns' own";
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(acctlist::ColAggId), 0) << "a saved width does not show Agg ID";
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(0), 40);

    view.SortByColumn(acctlist::ColDayBp);
    // Closing the window is what saves its settings, so the file is read back after this and the
    // pump that follows.
    frame->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(GetPrivateProfileInt(_T("AcctMaint"), _T("SortColumn"), -1, ini), static_cast<UINT>(acctlist::ColDayBp));
    // The colour is saved as it was understood, 44 20 231, so the out-of-range numbers are gone
    // from the file after one round.
    EXPECT_EQ(GetPrivateProfileString(_T("AcctMaint"), _T("AcctDisabledColorBg"), _T(""), ini), CString(_T("44 20 231")));
    EXPECT_EQ(GetPrivateProfileString(_T("AcctMaint"), _T("ColumnOrder"), _T(""), ini).Left(8), CString(_T("0 1 2 3 ")));
}

TEST_F(AcctList, APushedDeletionLetsGoOfTheRow)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctMaintRqstMsg update;
    update.MsgType = 64;
    update.Action = 'D';
    update.Acct = "ZED4";
    // The account leaves the cache before the frame hears of it, and no record is passed along.
    // The view therefore has to find the row by the name in the message.
    H.Global->Cache.RetireAccount(_T("ZED4"));
    frame->OnUpdateMsg(&update, 0);
    qel::gui::PumpPending();
    EXPECT_EQ(Shown(*frame->View), (Names{"ABC1", "BP5", "BP6", "DEMO3", "XAB2"}));
    // The full set of rows must lose the account as well as the shown one; otherwise the next
    // search or sort would bring back a row for a retired record.
    EXPECT_EQ(frame->View->AccountRows().size(), 5u);
    // A change only repaints; a new account list lets go of every row.
    update.Action = 'C';
    update.Acct = "ABC1";
    frame->OnUpdateMsg(&update, 0);
    EXPECT_EQ(Shown(*frame->View).size(), 5u);
    frame->OnAccountReply();
    // Both the view's own rows and the list control's count must drop to zero, so the list cannot
    // ask for the text of a row that has gone.
    EXPECT_TRUE(frame->View->ShownRows().empty());
    EXPECT_EQ(frame->View->GetListCtrl().GetItemCount(), 0);
}

TEST_F(AcctList, PushedUpdatesAddRenameRefreshAndWaitForTheTick)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    // Builds an account update as the frame receives it: the message names the account, its old
    // name and the changed fields, while the record itself travels separately and may be null.
    const auto push = [&](char action, const char* acct, const char* old, int fields, CAcctItem* record) {
        CAcctMaintRqstMsg update;
        update.MsgType = 64;
        update.Action = action;
        update.Acct = acct;
        update.OldAcct = old;
        update.UpdateFields = fields;
        frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(record));
    };
    // A burst of additions only marks the rows; they show, sorted, once the
    // posted rebuild ran.
    push('A', "AAA7", "", 0, &AddTestAccount(*H.Global, "AAA7"));
    push('A', "YY8", "", 0, &AddTestAccount(*H.Global, "YY8"));
    EXPECT_TRUE(view.RowsStale());
    EXPECT_EQ(Shown(view).size(), 6u);
    qel::gui::PumpPending();
    EXPECT_FALSE(view.RowsStale());
    EXPECT_EQ(Shown(view), (Names{"AAA7", "ABC1", "BP5", "BP6", "DEMO3", "XAB2", "YY8", "ZED4"}));

    // A change rewrites the shown row's texts at once (no invalidation).
    CAcctItem* demo = H.Global->Cache.FindAccount(L"DEMO3");
    ASSERT_NE(demo, nullptr);
    const int row = RowOf(view, "DEMO3");
    // The cell is read once before the change, so a text the view had kept from this reading would
    // show up as outdated below.
    view.CellText(row, acctlist::ColExpLmt);
    demo->ExposureLmt = 12345;
    push('C', "DEMO3", "DEMO3", 0, demo);
    EXPECT_FALSE(view.RowsStale());
    // The expected text comes from the same formatting function and context instead of a fixed
    // string, so the test does not depend on the number format.
    EXPECT_EQ(view.CellText(row, acctlist::ColExpLmt), acctlist::AcctCellText(*demo, acctlist::ColExpLmt,
                                                                              acctlist::TextContext::Of(H.Global->Family)));
    EXPECT_NE(view.CellText(row, acctlist::ColExpLmt), CString());

    // A rename is found by OldAcct and sorts by the new name.
    CAcctItem* zed = H.Global->Cache.FindAccount(L"ZED4");
    // The cached record is renamed in place before the message is pushed, so the new name is no
    // help in finding the old row; OldAcct carries ZED4 for that.
    zed->Acct = "AAA0";
    push('C', "AAA0", "ZED4", 0, zed);
    qel::gui::PumpPending();
    EXPECT_EQ(Shown(view).front(), "AAA0");
    // Six accounts from the setup and the two additions make eight, and a rename has to leave that
    // number alone.
    EXPECT_EQ(view.AccountRows().size(), 8u) << "no second row";

    // UpdateFields 0x200: the repaint waits for the 5-second tick.
    push('C', "BP5", "BP5", 0x200, H.Global->Cache.FindAccount(L"BP5"));
    EXPECT_TRUE(frame->DeferredRedraw);
    frame->OnTick5s();
    EXPECT_FALSE(frame->DeferredRedraw);
    // The same change with no field bits is drawn without waiting, so the flag stays clear.
    push('C', "BP5", "BP5", 0, H.Global->Cache.FindAccount(L"BP5"));
    EXPECT_FALSE(frame->DeferredRedraw);

    // Under a row filter ("BP*" on the account column) an addition it
    // rejects adds no row.
    const WORD id = static_cast<WORD>(view.Header.GetDlgCtrlID());
    // As in the other filter tests, this report makes the account column the one the next filter
    // command works on.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0x0204), MAKELPARAM(10, 5));
    ::ReleaseCapture();
    view.ConditionEditor = [](const FilterEditRequest&, CFilterItem& working) {
        working.Kind = CFilterItem::KindText;
        working.Text = _T("BP*");
        return true;
    };
    frame->SendMessage(WM_COMMAND, 32845);
    ASSERT_EQ(Shown(view), (Names{"BP5", "BP6"}));
    push('A', "QQ9", "", 0, &AddTestAccount(*H.Global, "QQ9"));
    push('A', "BP10", "", 0, &AddTestAccount(*H.Global, "BP10"));
    qel::gui::PumpPending();
    // QQ9 fails the filter and BP10 passes. Names sort as text, so BP10 comes before BP5 because 1
    // is less than 5.
    EXPECT_EQ(Shown(view), (Names{"BP10", "BP5", "BP6"}));
}

// The row an account update rewrote keeps its texts until the rows are next
// sorted or searched: no back-office group unless the station has that
// feature, no aggregate id, "Updated" as date and time (the drawn rows show
// it as stored).
TEST_F(AcctList, AnUpdatedRowShowsItsUpdateTexts)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    CAcctItem* demo = H.Global->Cache.FindAccount(L"DEMO3");
    ASSERT_NE(demo, nullptr);
    // These fields are changed directly in the record with no message, so the view learns of them
    // from the sort that follows.
    demo->BoGroupId = "WEST";
    demo->AggregateId = "AGG1";
    demo->UpdateTime = "20270103093015";
    // The drawn rows take the record's new texts at the next sort.
    view.SortRows(view.SortColumn, view.Ascending);
    const int row = RowOf(view, "DEMO3");
    // The helper reads a fixed row number, which holds as long as DEMO3 keeps its place; the last
    // part of the test checks this again after sorting.
    const auto cell = [&](int column) { return std::string(qel::WideToUtf8(view.CellText(row, column).GetString())); };
    EXPECT_EQ(cell(acctlist::ColBoGroup), "WEST");
    EXPECT_EQ(cell(acctlist::ColAggId), "AGG1");
    EXPECT_EQ(cell(acctlist::ColUpdated), "20270103093015");
    const auto push = [&] {
        CAcctMaintRqstMsg update;
        update.MsgType = 64;
        update.Action = 'C';
        update.Acct = "DEMO3";
        update.OldAcct = "DEMO3";
        frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(demo));
    };
    struct Case {
        unsigned features;
        const char* boGroup;
    };
    // The same update is pushed under both settings: without the feature bit the group cell is
    // blank, with 0x1000000 it shows WEST. The aggregate id is blank in both cases.
    for (const Case& c : {Case{0, ""}, Case{0x1000000, "WEST"}}) {
        SCOPED_TRACE(c.features);
        H.Global->StationCfg.Features = static_cast<int>(c.features);
        push();
        EXPECT_EQ(cell(acctlist::ColBoGroup), c.boGroup);
        EXPECT_EQ(cell(acctlist::ColAggId), "");
        const std::string updated = cell(acctlist::ColUpdated);
        // The date part is built with the program's own conversion, so the check follows its date
        // format. The time comes from the last six digits, 093015.
        const std::string date = qel::WideToUtf8(ToDateDisplayGui(_T("20270103")).GetString());
        // An empty date would weaken the comparison below to the time alone, so the test stops
        // here in that case.
        ASSERT_FALSE(date.empty());
        EXPECT_EQ(updated, date + " 09:30:15");
    }
    // Sorted again, the row is drawn from the record's own rules.
    H.Global->StationCfg.Features = 0;
    // This push first puts the update texts back with the feature off, which blanks the group.
    // WEST and AGG1 can then return just through the sort on the next line.
    push();
    view.SortRows(view.SortColumn, view.Ascending);
    ASSERT_EQ(RowOf(view, "DEMO3"), row);
    EXPECT_EQ(cell(acctlist::ColBoGroup), "WEST");
    EXPECT_EQ(cell(acctlist::ColAggId), "AGG1");
    EXPECT_EQ(cell(acctlist::ColUpdated), "20270103093015");
}

TEST_F(AcctList, TheRowMenuIsTheSharedListMenusAcctListPopup)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    qel::gui::TakePopupMenuRecords();
    // The queued 0 lets the menu end at once with nothing chosen, so no command runs while its
    // items are recorded.
    qel::gui::QueuePopupMenuAnswer(0);
    frame->View->ShowContextMenu(CPoint(100, 100));
    const auto menus = qel::gui::TakePopupMenuRecords();
    qel::gui::ClearPopupMenuAnswers();
    ASSERT_EQ(menus.size(), 1u);
    std::vector<UINT> ids;
    for (const auto& item : menus[0].items)
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<UINT>{33955, 33956, 33957, 0, 57634, 57642}));
    EXPECT_EQ(menus[0].owner, frame->GetSafeHwnd());
}

TEST_F(AcctList, DefaultOrderPutsStatusFourth)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The array has one place more than the named columns, because the list also carries a filler
    // column that must stay last in the order.
    int order[acctlist::ColumnCount + 1] = {};
    ASSERT_TRUE(frame->View->GetListCtrl().GetColumnOrderArray(order, acctlist::ColumnCount + 1));
    EXPECT_EQ(order[3], acctlist::ColStatus);
    EXPECT_EQ(order[52], acctlist::ColFdid);
    EXPECT_EQ(order[53], acctlist::FillerColumn);
}

TEST_F(AcctList, ThemesAndStatusColours)
{
    // Themes 10 and 100 look the same here, which fits the settings dialog opening 10 as Dark and
    // saving it as 100.
    EXPECT_EQ(AcctListThemeOf(10).Background, AcctListThemeOf(100).Background);
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    const int disabled = RowOf(view, "BP6");
    COLORREF text = 0, back = 0;
    // The theme and highlight fields take effect on the colours through ApplySkinTheme, so they
    // are set before it is called.
    view.SkinTheme = 7;
    view.HiliteByAcctStatus = false;
    view.ApplySkinTheme();
    view.CellColours(disabled, acctlist::ColStatus, text, back);
    // With the highlight off, a disabled account is marked by red text in the status column alone;
    // its other cells stay black.
    EXPECT_EQ(text, RGB(255, 0, 0));
    view.CellColours(disabled, 0, text, back);
    EXPECT_EQ(text, RGB(0, 0, 0));
    // The rows are striped by position: odd ones grey, even ones white. BP6 stands at row 2 and so
    // is white.
    EXPECT_EQ(back, disabled % 2 != 0 ? RGB(224, 224, 224) : RGB(255, 255, 255));
    auto& deletion = AddTestAccount(*H.Global, "BP6");
    // With the highlight on, this flag on a disabled account selects the separate pair of colours
    // for deletion in place of the ordinary disabled pair.
    deletion.Flags3 = 0x8;
    view.HiliteByAcctStatus = true;
    view.CellColours(disabled, 0, text, back);
    EXPECT_EQ(back, view.Colours.DisabledDelBg);
    EXPECT_EQ(text, view.Colours.DisabledDelTxt);
}

TEST_F(AcctList, SettingsDialog)
{
    CAcctListFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAcctListView& view = *frame->View;
    view.SkinTheme = 10;
    trading_test::ModelessDialogRun run;
    // The function given here works on the dialog while it is open. The result tells whether the
    // dialog ran at all, without which the checks inside would have been skipped unnoticed.
    bool ran = run.Run<CAlSettingsDlg>(*H.Global, view, acctlist::SettingsCommand, CAlSettingsDlg::IDD,
                                       [&](CAlSettingsDlg& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(1792)) << "10 opens on Dark";
        EXPECT_FALSE(dialog.ColumnList.IsEnabled(acctlist::ColAggId)) << "hidden Agg ID cannot be ticked";
        EXPECT_EQ(dialog.ColumnList.GetCheck(acctlist::ColAggId), 0);
        dialog.ColumnList.SetCheck(2, 0);
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            dialog.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("account-list-settings.png").c_str())));
        EXPECT_TRUE(run.PressOk(dialog));
    });
    ASSERT_TRUE(ran);
    // The theme went in as 10 and comes out as 100: both stand for the Dark button, and OK stores
    // the value that belongs to the button.
    EXPECT_EQ(view.SkinTheme, 100);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(2), 0) << "unticked: hidden";
    EXPECT_EQ(GetPrivateProfileInt(_T("AcctMaint"), _T("SkinTheme"), 0, H.Global->LastStateIni), 100u);

    // Restore Defaults, then OK: grid and highlight off, Dark, every column.
    view.SkinTheme = 7;
    // These values are set against the defaults, so each one that Restore Defaults resets can be
    // seen to change. The quick search flag is turned off to show that it is left alone.
    view.SkinGridLines = true;
    view.HiliteByAcctStatus = true;
    view.ShowAccountQuickSearch = false;
    ran = run.Run<CAlSettingsDlg>(*H.Global, view, acctlist::SettingsCommand, CAlSettingsDlg::IDD,
                                  [&](CAlSettingsDlg& dialog) {
        dialog.RestoreDefaults();
        // The colour restored to the first button, 0 255 0, differs from the button's own default
        // colour, 0 128 0, so the two are checked separately.
        EXPECT_EQ(dialog.ColourButtons[0].GetColor(), RGB(0, 255, 0));
        EXPECT_EQ(dialog.ColourButtons[0].GetDefaultColor(), RGB(0, 128, 0));
        EXPECT_FALSE(dialog.ColourButtons[0].IsWindowEnabled());
        EXPECT_TRUE(run.PressOk(dialog));
    });
    ASSERT_TRUE(ran);
    EXPECT_EQ(view.SkinTheme, 100);
    EXPECT_FALSE(view.SkinGridLines);
    EXPECT_FALSE(view.HiliteByAcctStatus);
    EXPECT_FALSE(view.ShowAccountQuickSearch) << "the quick search box keeps its state";
    EXPECT_GT(view.GetListCtrl().GetColumnWidth(2), 0) << "shown again with its header's width";
    // Agg ID could not be ticked in the first run while it was hidden; restoring the defaults does
    // bring it back.
    EXPECT_GT(view.GetListCtrl().GetColumnWidth(acctlist::ColAggId), 0);
}

TEST(AlSettingsDlg, FontLabelAndThemes)
{
    // Weight 700 is named Bold while 600 in the next line is not, and a plain font gets no style
    // words after its size.
    EXPECT_EQ(CAlSettingsDlg::FontText(_T("Arial"), 10, 700, true), CString(_T("Arial 10 pt Bold Italic")));
    EXPECT_EQ(CAlSettingsDlg::FontText(_T("Arial"), 9, 600, false), CString(_T("Arial 9 pt")));
    EXPECT_EQ(CAlSettingsDlg::ThemeOfRadio(1783), 7);
    EXPECT_EQ(CAlSettingsDlg::ThemeOfRadio(1792), 100);
    // The two mappings are not exact inverses: theme 10 leads to button 1792, but that button
    // gives back 100. Theme 0 has no dark or light pair in these checks and leads to 1793.
    EXPECT_EQ(CAlSettingsDlg::RadioOfTheme(10), 1792u);
    EXPECT_EQ(CAlSettingsDlg::RadioOfTheme(0), 1793u);
}

} // namespace

