// The settings sheets of both position windows: OK without changes, the
// leaving checks, schemes and picked colours, the column widths, both
// pages' Defaults, the totals columns, the base currency and the title;
// position-summary-settings.png and the global pages' pictures.
#include "GlobalPsFixture.h"
#include "../SheetTesting.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/trading/listkit/PsSettingsPages.h"
#include "FrontEnd/Manager/trading/listkit/PsTotalColsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

#include <fstream>
#include <sstream>

namespace {

using sheettest::Check;
using sheettest::ComboOf;
using sheettest::ComboText;
using sheettest::Press;
using pstest::GlobalPsTest;

// SetCurSel by itself sends no CBN_SELCHANGE, so the notification is sent by hand; without it the
// page's handler for the combo would not run. An index of -1, which FindStringExact gives for a
// text it does not find, clears the selection.
void Choose(CWnd& page, int id, int index)
{
    ComboOf(page, id).SetCurSel(index);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

// Reads the whole ini file from the working folder, so two states of it can be compared as text.
// The first two characters of the converted name are dropped, so the name has to carry a
// two-character prefix: "./State.ini" is read as "State.ini". A file that cannot be opened gives
// an empty string.
std::string FileText(const CString& iniName)
{
    std::ifstream in(qel::ToNativePath(qel::GetWorkingFolder()) + "/" + qel::ToNativePath(iniName).substr(2));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Places the pictures beside the test program: the module path is cut after its last slash, so
// "/out/bin/tests" and "a.png" give "/out/bin/a.png". Without a slash, rfind gives npos, npos + 1
// wraps to 0, and the bare name is left.
std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// Drives the settings sheets without a modal loop. A test hands RunSheet the view's own
// OnSettings; the hook in Global takes the sheet that command built, opens it, lets the test edit
// the controls and returns the result a modal run would give. What OnSettings does with that
// result is then checked on the view, its list and the stored section.
class PsSettingsSheetTest : public GlobalPsTest {
protected:
    // Runs a settings command with the sheet open modeless: both pages
    // created (only the second with `secondOnly`), `edit` on the open
    // sheet, then OK (when `ok`) or Cancel.
    void RunSheet(const std::function<void()>& command, const std::function<void(CPropertySheet&)>& edit, bool ok = true,
                  bool secondOnly = false)
    {
        // The lambda captures this call's arguments by reference, so it may only run while
        // command() below is running.
        Global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create(Main));
            sheet->ShowWindow(SW_SHOW);
            // A page's window and controls exist only after the page has been activated once, so
            // the second page is visited before a test reaches into it.
            sheet->SetActivePage(1);
            // Going back to page 0 runs the leaving check of page 1. If that check refuses, its
            // message box takes this queued answer instead of waiting for a user, and page 1 stays
            // active; the test with a stored action 10 and ListOe off gets there.
            qel::gui::QueueMessageBoxAnswer(IDOK); // a page that may not be left yet
            if (!secondOnly)
                sheet->SetActivePage(0);
            qel::gui::PumpPending();
            // Drops an answer that was not needed and the record of a message shown while opening,
            // so that edit sees only the messages it causes itself.
            qel::gui::ClearMessageBoxAnswers();
            qel::gui::TakeMessageBoxRecords();
            Sheet = sheet;
            if (edit)
                edit(*sheet);
            Sheet = nullptr;
            // Cancel is only the return value: no button is pressed, and the command has to leave
            // its settings alone on IDCANCEL.
            if (!ok)
                return IDCANCEL;
            // The button is pressed while the sheet still exists, so its pages go through their
            // own OK handling before the command sees IDOK.
            sheet->PressButton(PSBTN_OK);
            return IDOK;
        };
        command();
        // Cleared because the hook refers to arguments that end with this call; a later settings
        // command must not reach them.
        Global.ModalSheetHook = nullptr;
    }
    // The page at index has to be of class Page: a failed cast gives null, and the result is
    // dereferenced at once.
    template <class Page>
    Page& PageOf(CPropertySheet& sheet, int index)
    {
        return *dynamic_cast<Page*>(sheet.GetPage(index));
    }
    // Leaves the active page for the other; the message shown when it stays.
    CString Leave(CPropertySheet& sheet) { return LeaveActivePage(sheet, L"Position Summary Settings"); }
    CPropertySheet* Sheet = nullptr;
};

// OK has to be a round trip: loading the pages from the view and storing them back may change
// neither the ini text nor a column width. The test does this for the account window first and
// then for the global one.
TEST_F(PsSettingsSheetTest, OkWithoutChangesWritesTheSectionsUnchangedAndHidesNoColumn)
{
    Account("A1");
    Position("A1", "MSFT", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    // Both forms of the save run before the snapshot, so the file already holds what a save
    // writes, and a later difference can only come from the sheet's OK.
    view.SaveSettings(false);
    view.SaveSettings(true);
    const std::string before = FileText(Global.LastStateIni);
    std::vector<int> widths;
    // The loop ends before FillerPosition, so the filler column's width is not part of the
    // comparison.
    for (int position = 0; position < CPositionSummaryView::FillerPosition; ++position)
        widths.push_back(view.GetListCtrl().GetColumnWidth(position));

    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        EXPECT_EQ(std::wstring(PageOf<CPsGeneralPg>(sheet, 0).m_scheme.GetString()), L"Dark");
    });

    EXPECT_EQ(FileText(Global.LastStateIni), before);
    for (int position = 0; position < CPositionSummaryView::FillerPosition; ++position)
        EXPECT_EQ(view.GetListCtrl().GetColumnWidth(position), widths[position]) << position;

    GlobalPsTest::Account("A2");
    CGlobalPsFrame* global = OpenGlobal();
    ASSERT_NE(global, nullptr);
    CGlobalPsView& gview = GViewOf(global);
    gview.SaveSettings(false);
    gview.SaveSettings(true);
    const std::string globalBefore = FileText(Global.LastStateIni);
    // A null edit still opens both pages and presses OK, which is all the global window needs
    // here.
    RunSheet([&] { gview.OnSettings(); }, nullptr);
    EXPECT_EQ(FileText(Global.LastStateIni), globalBefore);
    EXPECT_EQ(std::wstring(Read(global->SectionName, _T("TotalRowPos")).GetString()), L"1");
}

// Each case switches an option on, takes away the choice it depends on and tries to leave the
// page. The expected text is the message shown, or empty when the page lets go.
TEST_F(PsSettingsSheetTest, LeavingAMiscellaneousPageNamesTheFirstMissingChoice)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    struct Case {
        int check;    // checked first (0: none)
        int cleared;  // combo left without selection
        const wchar_t* text;
    };
    // The last row is the counterexample: auto-sort is checked while its interval keeps a
    // selection, so leaving succeeds and no message is expected.
    const Case cases[] = {
        {CPsMiscPg::AutoSortId, CPsMiscPg::IntervalId, L"Please select an auto-sort interval."},
        {CPsMiscPg::ColorRowId, CPsMiscPg::ColorRowById, L"Please select a color row option."},
        {CPsMiscPg::TotalRowId, CPsMiscPg::TotalPosId, L"Please select a position for the 'Totals' row."},
        {0, CPsMiscPg::DoubleClickId, L"Please select a double-click action."},
        {CPsMiscPg::AutoSortId, 0, L""},
    };
    for (const Case& c : cases) {
        // Each case ends in Cancel, so the next sheet opens from the same view settings and the
        // cases stay independent.
        RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
            // RunSheet normally ends its opening on page 0, so the page under test has to be made
            // active again before it can be left.
            sheet.SetActivePage(1);
            CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
            if (c.check != 0)
                Check(misc, c.check, true);
            if (c.cleared != 0)
                ComboOf(misc, c.cleared).SetCurSel(-1);
            EXPECT_EQ(std::wstring(Leave(sheet).GetString()), c.text);
        }, false);
    }

    // A stored "Open List OE" without the switch: no selection, and leaving
    // asks for an action.
    view.m_doubleClickAction = 10;
    // Without the switch the combo offers 10 actions, indexes 0 to 9. A stored 10 therefore has no
    // entry and shows as -1; with the switch there are 11 entries and 10 is the last one.
    Global.CmdLine.ListOe = false;
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
        EXPECT_EQ(ComboOf(misc, CPsMiscPg::DoubleClickId).GetCount(), 10);
        EXPECT_EQ(ComboOf(misc, CPsMiscPg::DoubleClickId).GetCurSel(), -1);
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please select a double-click action.");
    }, false);
    // The missing entry affects only the page: after Cancel the stored action is still 10, not -1.
    EXPECT_EQ(view.m_doubleClickAction, 10);

    // The global page runs the checks 1, 3 and 4 under the same caption.
    GlobalPsTest::Account("A2");
    CGlobalPsFrame* global = OpenGlobal();
    ASSERT_NE(global, nullptr);
    RunSheet([&] { GViewOf(global).OnSettings(); }, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CGlobalPsMiscPg& misc = PageOf<CGlobalPsMiscPg>(sheet, 1);
        EXPECT_EQ(ComboOf(misc, CGlobalPsMiscPg::DoubleClickId).GetCount(), 10);
        ComboOf(misc, CGlobalPsMiscPg::TotalPosId).SetCurSel(-1);
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please select a position for the 'Totals' row.");
        // The totals position is given back before the action is cleared, because only the first
        // failing check speaks; otherwise the totals message would come up again and hide the one
        // wanted next.
        ComboOf(misc, CGlobalPsMiscPg::TotalPosId).SetCurSel(0);
        ComboOf(misc, CGlobalPsMiscPg::DoubleClickId).SetCurSel(-1);
        EXPECT_EQ(std::wstring(Leave(sheet).GetString()), L"Please select a double-click action.");
    }, false);
}

// Follows one sheet through Snow, Custom and Desert and checks that OK stores the last choice, as
// a number, as colours and as ini text. The table at the end then checks the mapping between
// scheme numbers and names in both directions.
TEST_F(PsSettingsSheetTest, ASchemeSetsTheColoursAndAPickedColourSelectsCustom)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        CPsGeneralPg& general = PageOf<CPsGeneralPg>(sheet, 0);
        CComboBox& schemes = ComboOf(general, CPsGeneralPg::SchemeId);
        // FromHandlePermanent finds only a C++ object really attached to the window, never a
        // temporary wrapper, so the cast tells whether the combo is truly a CQelCombo.
        EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(schemes.GetSafeHwnd())), nullptr)
            << "the scheme box is the program's skinned combo";
        // 13 entries are the numbers 0 to 11 and 100. A failed ASSERT here leaves only this
        // lambda: RunSheet still presses OK, and the checks after it still run.
        ASSERT_EQ(schemes.GetCount(), 13);
        Choose(general, CPsGeneralPg::SchemeId, schemes.FindStringExact(-1, _T("Snow")));
        // The static_cast holds only for ids whose window is attached to a CColourButton object,
        // because FromHandle would otherwise return a plain temporary CWnd.
        const auto colour = [&](int id) {
            return static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(general.m_hWnd, id)))->GetColor();
        };
        EXPECT_EQ(colour(1025), RGB(224, 224, 224));
        EXPECT_EQ(colour(1658), RGB(255, 255, 128));
        EXPECT_EQ(colour(1438), RGB(255, 0, 0)); // short equals negative
        // A colour picked in a button turns the scheme to "Custom", which
        // keeps the colours.
        general.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), 1003);
        EXPECT_EQ(std::wstring(ComboText(general, CPsGeneralPg::SchemeId).GetString()), L"Custom");
        Choose(general, CPsGeneralPg::SchemeId, schemes.FindStringExact(-1, _T("Custom")));
        // Choosing "Custom" brings no colours of its own: 1025 still shows the 224 grey that Snow
        // put there.
        EXPECT_EQ(colour(1025), RGB(224, 224, 224));
        // The last scheme chosen is the one OK stores, so the checks below expect Desert: theme 4
        // and first colour 150, 130, 92.
        Choose(general, CPsGeneralPg::SchemeId, schemes.FindStringExact(-1, _T("Desert")));
    });
    EXPECT_EQ(view.m_skinTheme, 4);
    EXPECT_EQ(view.m_firstColor, RGB(150, 130, 92));
    EXPECT_EQ(view.m_totalColor, RGB(0, 96, 0));
    // A colour is stored as its red, green and blue parts in decimal, separated by blanks.
    EXPECT_EQ(std::wstring(Read(frame->SectionName, _T("SkinFirstColor")).GetString()), L"150 130 92");
    // When the window's own section is PositionSummary-1, the theme is expected in
    // PositionSummary-0 as well. Under another section name there is nothing more to compare.
    if (frame->SectionName == _T("PositionSummary-1")) {
        EXPECT_EQ(std::wstring(Read(_T("PositionSummary-0"), _T("SkinTheme")).GetString()), L"4");
    }

    // The scheme numbers and the names they show.
    const std::pair<int, const wchar_t*> names[] = {{0, L"None"},   {1, L"Storm"},  {2, L"Ice"},   {3, L"Grape"},
                                                    {4, L"Desert"}, {5, L"Money"},  {6, L"Forest"}, {7, L"Snow"},
                                                    {8, L"Lava"},   {9, L"Night"},  {10, L"Custom"}, {11, L"White"},
                                                    {100, L"Dark"}, {42, L"Dark"}};
    for (const auto& [number, name] : names) {
        EXPECT_EQ(std::wstring(qel::possettings::SchemeName(number).GetString()), name) << number;
        // 42 stands for an unknown number, which falls back to "Dark". The way back cannot return
        // it, since "Dark" maps to 100, so the reverse check leaves it out.
        if (number != 42) {
            EXPECT_EQ(qel::possettings::SchemeNumber(name), number) << number;
        }
    }
}

// The check list counts column ids from 0, while position 0 of the list control is the marker, so
// id n sits at position n + 1. A width of 0 means hidden. Id 2 is thus checked through position 3
// and "Sym", id 0, through position 1.
TEST_F(PsSettingsSheetTest, ColumnChecksSetTheWidthsInBothListsAndTheMarkerKeepsItsOwn)
{
    Account("A1");
    Position("A1", "MSFT", 100);
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    CListCtrl& list = view.GetListCtrl();
    // The widths are set before the sheet opens because the page takes its checks from them: width
    // 0 has to show up as an unchecked entry.
    list.SetColumnWidth(3, 0);   // column id 2 hidden
    list.SetColumnWidth(2, 55);  // column id 1 shown
    const int marker = list.GetColumnWidth(0);
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        CPsGeneralPg& general = PageOf<CPsGeneralPg>(sheet, 0);
        auto& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CPsGeneralPg::ColumnsId));
        ASSERT_EQ(columns.GetCount(), 90);
        EXPECT_EQ(columns.GetCheck(2), 0);
        // A hidden column has lost its old width, so checking it again gives 70, while the column
        // that stayed checked keeps its 55.
        columns.SetCheck(2, 1); // re-checked
        columns.SetCheck(0, 0); // "Sym" cleared
    });
    EXPECT_EQ(list.GetColumnWidth(3), 70);
    EXPECT_EQ(list.GetColumnWidth(2), 55);
    EXPECT_EQ(list.GetColumnWidth(1), 0);
    EXPECT_EQ(list.GetColumnWidth(0), marker);
    // The totals list must line up under the main list, so it has to take the same widths.
    CListCtrl& totals = frame->TotalsBar.List;
    EXPECT_EQ(totals.GetColumnWidth(3), 70);
    EXPECT_EQ(totals.GetColumnWidth(1), 0);

    // Cancel changes nothing.
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        auto& columns = *static_cast<CCheckListBox*>(PageOf<CPsGeneralPg>(sheet, 0).GetDlgItem(CPsGeneralPg::ColumnsId));
        for (int i = 0; i < columns.GetCount(); ++i)
            columns.SetCheck(i, 0);
    }, false);
    EXPECT_EQ(list.GetColumnWidth(3), 70);
}

// Values unlike the defaults are set first, so each Defaults button has something to undo. The two
// windows differ: the account window goes back to 8 columns without grid lines, the global one to
// all 18 with them.
TEST_F(PsSettingsSheetTest, DefaultsOfEveryPage)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.m_skinTheme = 7;
    view.m_totalStatus = true;
    view.m_sortInterval = 2;
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        CPsGeneralPg& general = PageOf<CPsGeneralPg>(sheet, 0);
        Press(general, CPsGeneralPg::DefaultsId);
        auto& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CPsGeneralPg::ColumnsId));
        // Entries 0 to 7 are checked and sit at positions 1 to 8. That is why, after OK, position
        // 8 has a width and position 9 has none.
        for (int i = 0; i < columns.GetCount(); ++i)
            ASSERT_EQ(columns.GetCheck(i), i < 8 ? 1 : 0) << i;
        EXPECT_EQ(general.IsDlgButtonChecked(CPsGeneralPg::GridLinesId), BST_UNCHECKED);
        EXPECT_EQ(std::wstring(ComboText(general, CPsGeneralPg::SchemeId).GetString()), L"Dark");
        sheet.SetActivePage(1);
        CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
        Press(misc, CPsMiscPg::DefaultsId);
        EXPECT_EQ(misc.IsDlgButtonChecked(CPsMiscPg::StatusId), BST_UNCHECKED);
        EXPECT_EQ(ComboOf(misc, CPsMiscPg::DoubleClickId).GetCurSel(), 1);
        EXPECT_EQ(ComboOf(misc, CPsMiscPg::IntervalId).GetCurSel(), 2); // the index stays
    });
    EXPECT_EQ(view.m_skinTheme, 100);
    EXPECT_FALSE(view.m_totalStatus);
    EXPECT_FALSE(view.m_gridLines);
    // Defaults switches auto-sort off but leaves the combo at index 2. OK stores -1 because of the
    // check box, whatever the combo shows.
    EXPECT_EQ(view.m_sortInterval, -1);
    EXPECT_EQ(view.m_doubleClickAction, 1);
    EXPECT_GT(view.GetListCtrl().GetColumnWidth(8), 0);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(9), 0);

    GlobalPsTest::Account("A2");
    CGlobalPsFrame* global = OpenGlobal();
    ASSERT_NE(global, nullptr);
    CGlobalPsView& gview = GViewOf(global);
    gview.m_includeCommission = true;
    gview.m_gridLines = false;
    // Position 5 belongs to entry 4 of the check list, which therefore opens unchecked and gives
    // Defaults a column to bring back, at width 70.
    gview.GetListCtrl().SetColumnWidth(5, 0);
    RunSheet([&] { gview.OnSettings(); }, [&](CPropertySheet& sheet) {
        CGlobalPsGeneralPg& general = PageOf<CGlobalPsGeneralPg>(sheet, 0);
        // The global page uses the same control ids as CPsGeneralPg, so that class's constants
        // serve for both.
        auto& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CPsGeneralPg::ColumnsId));
        ASSERT_EQ(columns.GetCount(), 18);
        EXPECT_EQ(columns.GetCheck(4), 0);
        Press(general, CPsGeneralPg::DefaultsId);
        for (int i = 0; i < columns.GetCount(); ++i)
            ASSERT_EQ(columns.GetCheck(i), 1) << i;
        EXPECT_EQ(general.IsDlgButtonChecked(CPsGeneralPg::GridLinesId), BST_CHECKED);
        sheet.SetActivePage(1);
        CGlobalPsMiscPg& misc = PageOf<CGlobalPsMiscPg>(sheet, 1);
        Press(misc, CGlobalPsMiscPg::DefaultsId);
        EXPECT_EQ(misc.IsDlgButtonChecked(CGlobalPsMiscPg::TotalRowId), BST_CHECKED);
        EXPECT_EQ(ComboOf(misc, CGlobalPsMiscPg::TotalPosId).GetCurSel(), 1);
    });
    EXPECT_FALSE(gview.m_includeCommission);
    EXPECT_TRUE(gview.m_gridLines);
    EXPECT_EQ(gview.GetListCtrl().GetColumnWidth(5), 70);
    EXPECT_EQ(std::wstring(Read(global->SectionName, _T("IncludeCommissionInBalance")).GetString()), L"0");
    EXPECT_EQ(std::wstring(Read(global->SectionName, _T("SkinAcctColor")).GetString()), L"72 72 72");
}

// The chosen columns pass through three holders: the dialog's set, the page's m_totalsColumns and
// the view's. The dialog's OK moves them to the page and the sheet's OK to the view, so a Cancel
// in the dialog must not show on the page.
TEST_F(PsSettingsSheetTest, TheTotalsColumnsComeFromColsAndTheRowOptionsFromTheirChecks)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CPositionSummaryView& view = ViewOf(frame);
    view.m_totalRowPos = -1;
    // -1 marks an unused entry, so the set starts with column 4 alone.
    view.m_totalsColumns.fill(-1);
    view.m_totalsColumns[0] = 4;
    // Builds a replacement for the dialog's modal run: it creates the dialog, presses button
    // unless that is 0, presses end and returns end as the result. The inner lambda copies both
    // numbers because it is kept in DialogRunner after this call has returned.
    const auto answer = [&](int button, int end) {
        return [button, end](CDialog& dialog) -> INT_PTR {
            EXPECT_TRUE(dialog.Create(CPsTotalColsDlg::IDD, nullptr));
            if (button != 0)
                Press(dialog, button);
            Press(dialog, end);
            // Ending the dialog may already have destroyed its window, so the handle is tested
            // first.
            if (dialog.GetSafeHwnd() != nullptr)
                dialog.DestroyWindow();
            return end;
        };
    };
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
        EXPECT_FALSE(misc.GetDlgItem(CPsMiscPg::ColsId)->IsWindowEnabled());
        Check(misc, CPsMiscPg::TotalRowId, true);
        EXPECT_TRUE(misc.GetDlgItem(CPsMiscPg::ColsId)->IsWindowEnabled());
        EXPECT_EQ(ComboOf(misc, CPsMiscPg::TotalPosId).GetCurSel(), 0); // "Top of page"
        misc.DialogRunner = answer(CPsTotalColsDlg::ClearAllId, IDCANCEL);
        Press(misc, CPsMiscPg::ColsId);
        // Clear All followed by Cancel leaves column 4 in the page's set; the emptied checks are
        // dropped with the dialog.
        EXPECT_EQ(misc.m_totalsColumns[0], 4);
        misc.DialogRunner = answer(CPsTotalColsDlg::SelectAllId, IDOK);
        Press(misc, CPsMiscPg::ColsId);
    });
    const auto& offered = CPsTotalColsDlg::OfferedColumns();
    for (int i = 0; i < CPsTotalColsDlg::Offered; ++i)
        ASSERT_EQ(view.m_totalsColumns[i], offered[i]) << i;
    // The chosen ids fill the set from its start in the offered order, and the rest has to be -1
    // again.
    for (int i = CPsTotalColsDlg::Offered; i < CPsMiscPg::TotalsSetSize; ++i)
        ASSERT_EQ(view.m_totalsColumns[i], -1) << i;
    EXPECT_EQ(view.m_totalRowPos, 0);

    // Unchecked, the totals row is off whatever the combo shows.
    RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
        // The combo is moved to index 1 before the check is removed, so the -1 expected below can
        // only come from the check box.
        sheet.SetActivePage(1);
        CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
        Choose(misc, CPsMiscPg::TotalPosId, 1);
        Check(misc, CPsMiscPg::TotalRowId, false);
    });
    EXPECT_EQ(view.m_totalRowPos, -1);
}

// The switch is on here, so the combo has its 11th entry and action 10 can be selected.
TEST_F(PsSettingsSheetTest, TheColumnSideCheckFollowsTheDoubleClickActionWhileIdle)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    Global.CmdLine.ListOe = true;
    RunSheet([&] { ViewOf(frame).OnSettings(); }, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CPsMiscPg& misc = PageOf<CPsMiscPg>(sheet, 1);
        ASSERT_EQ(ComboOf(misc, CPsMiscPg::DoubleClickId).GetCount(), 11);
        const std::pair<int, bool> cases[] = {{4, true}, {10, true}, {1, false}, {5, false}};
        for (const auto& [action, enabled] : cases) {
            ComboOf(misc, CPsMiscPg::DoubleClickId).SetCurSel(action);
            // SetCurSel sends no notification, and the page updates its enabled states on
            // WM_KICKIDLE, which a modal loop sends when idle. No such loop runs here, so the
            // message is sent by hand after each change.
            sheet.SendMessage(WM_KICKIDLE);
            EXPECT_EQ(misc.GetDlgItem(CPsMiscPg::ColumnSideId)->IsWindowEnabled() != FALSE, enabled) << action;
        }
        Check(misc, CPsMiscPg::PositionsOnlyId, false);
        Check(misc, CPsMiscPg::ColorRowId, true);
        // One idle pass has to settle both pairs: positions only is off, so the hidden option is
        // disabled, and row colouring is on, so its combo is enabled.
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(misc.GetDlgItem(CPsMiscPg::IncludeHiddenId)->IsWindowEnabled());
        EXPECT_TRUE(misc.GetDlgItem(CPsMiscPg::ColorRowById)->IsWindowEnabled());
    }, false);
}

// Each case puts a stored currency into the view, opens the sheet and presses OK. The result must
// agree in three places: the view, the section and the window title.
TEST_F(PsSettingsSheetTest, TheBaseCurrencyChoiceSetsTheTitleAndTheSection)
{
    GlobalPsTest::Account("A2");
    CGlobalPsFrame* frame = OpenGlobal();
    ASSERT_NE(frame, nullptr);
    CGlobalPsView& view = GViewOf(frame);
    const auto title = [&] {
        CString text;
        frame->GetWindowText(text);
        return std::wstring(text.GetString());
    };
    struct Case {
        const wchar_t* stored;
        const wchar_t* chosen; // null: the page as it opened
        const wchar_t* shown;  // the combo's text as it opened
        const wchar_t* base;
    };
    const Case cases[] = {
        {L"", L"EUR", L"Use account's base currency", L"EUR"},
        {L"EUR", L"Use account's base currency", L"EUR", L""},
        {L"XYZ", nullptr, L"", L""}, // not in the list: no selection, stored empty
    };
    for (const Case& c : cases) {
        // Set directly on the view, so a case does not depend on what the one before it stored.
        view.m_baseCurrency = c.stored;
        RunSheet([&] { view.OnSettings(); }, [&](CPropertySheet& sheet) {
            sheet.SetActivePage(1);
            CGlobalPsMiscPg& misc = PageOf<CGlobalPsMiscPg>(sheet, 1);
            EXPECT_EQ(std::wstring(ComboText(misc, CGlobalPsMiscPg::CurrencyId).GetString()), c.shown);
            // SelectString searches from the start of the list and sends no notification, so the
            // choice has to be taken from the combo itself.
            if (c.chosen != nullptr)
                ComboOf(misc, CGlobalPsMiscPg::CurrencyId).SelectString(-1, c.chosen);
        }, true, true);
        EXPECT_EQ(std::wstring(view.m_baseCurrency.GetString()), c.base);
        EXPECT_EQ(std::wstring(Read(frame->SectionName, _T("BaseCurrency")).GetString()), c.base);
        // The currency is added to the title only when there is one: "EUR" gives "TR7 - [EUR]", an
        // empty base gives plain "TR7".
        EXPECT_EQ(title(), std::wstring(L"TR7") + (*c.base ? std::wstring(L" - [") + c.base + L"]" : L"")) << c.stored;
    }
}

TEST_F(PsSettingsSheetTest, PicturesOfThePages)
{
    CPositionSummaryFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    RunSheet([&] { ViewOf(frame).OnSettings(); }, [&](CPropertySheet& sheet) {
        // Brought up and active, as the modal run shows it.
        sheet.BringWindowToTop();
        sheet.SetActiveWindow();
        // Painting is done through messages, so they are pumped for a while before the window is
        // grabbed.
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("position-summary-settings.png").c_str())));
        // Comparing the window with the screen makes sense only where there is a real display;
        // elsewhere only the picture is written.
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.GetSafeHwnd()), 0);
        }
        sheet.SetActivePage(1);
        // The idle message brings the enabled states of the controls up to date, so the picture
        // shows them as a user would see them.
        sheet.SendMessage(WM_KICKIDLE);
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("position-summary-settings-misc.png").c_str())));
    }, false);
    GlobalPsTest::Account("A2");
    CGlobalPsFrame* global = OpenGlobal();
    ASSERT_NE(global, nullptr);
    RunSheet([&] { GViewOf(global).OnSettings(); }, [&](CPropertySheet& sheet) {
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(),
                                              qel::Utf8ToWide(Picture("global-position-summary-settings.png").c_str())));
        sheet.SetActivePage(1);
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(Picture("global-position-summary-settings-misc.png").c_str())));
    }, false);
}

} // namespace
