// The smart swipe destinations dialog: the instrument's destinations, Add's
// refusals and blanks, another instrument emptying the list, brackets
// stripped in multi mode, OK's checks in order; swipe-dest-dialog.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "HotkeyDialogTesting.h"
#include "SettingsTestHosts.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/SwipeDestDlg.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/DragListBox.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

using SwipeDest = CTested<CSwipeDestDlg>;

// Each test sets up a dialog on the stack, hands it a host and drives it from onShown while
// DoModal is running, so the controls exist by the time they are read. The callback must also end
// the dialog, by EndDialog or an accepted Ok, before the result and the dialog's fields can be
// checked.
class SwipeDestDlgTest : public SheetPageFixture {
protected:
    // What a command showed ("caption: text"; empty for nothing).
    static std::wstring Shown(const std::function<void()>& command)
    {
        // The answer is queued before the command runs, so a box the command raises finds its OK
        // waiting.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        command();
        // A command that showed nothing leaves its answer unused; dropping it keeps it from
        // answering a later box.
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        // Only the first box is reported, so a second one raised by the same command would go
        // unnoticed.
        return boxes.empty() ? L"" : W(boxes[0].caption) + L": " + W(boxes[0].text);
    }
    static std::vector<std::wstring> Listed(CSwipeDestDlg& d)
    {
        std::vector<std::wstring> items;
        for (int i = 0; i < d.List.GetCount(); ++i) {
            CString text;
            d.List.GetText(i, text);
            items.push_back(W(text));
        }
        return items;
    }
    // The cast is unchecked: id must name a combo box of the dialog, here 1262 for destinations or
    // 2072 for the instrument.
    static CComboBox& Box(CWnd& d, UINT id) { return *static_cast<CComboBox*>(d.GetDlgItem(static_cast<int>(id))); }

    // Each entry tests one filter. For equities NSDQ and ARCA remain: CITADEL drops out by its
    // type 'A', "*" by its name, and the second NSDQ as a repeat. CBOE, with instrument 'O',
    // appears only under Options.
    CDestHost host{{"NSDQ", 0, 'E'}, {"ARCA", 0, 'E'}, {"CITADEL", 'A', 'E'}, {"CBOE", 0, 'O'}, {"*", 0, 'E'},
                   {"NSDQ", 0, 'E'}};
};

} // namespace

TEST_F(SwipeDestDlgTest, AddRefusesEmptyAndListedDestinationsAndAnotherInstrumentEmptiesTheList)
{
    SwipeDest dialog;
    dialog.Host = &host;
    dialog.onShown = [&](SwipeDest& d) {
        d.ShowWindow(SW_SHOW);
        d.UpdateWindow();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.m_hWnd, GalleryPath(L"swipe-dest-dialog.png")));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.m_hWnd), 0) << "the display shows it as drawn";
        }
        std::cout << "swipe destinations: " << CStringA(GalleryPath(L"swipe-dest-dialog.png")).GetString() << '\n';
        EXPECT_EQ(W(qel::settings::WindowTextOf(d)), L"Add Smart Swipe List");
        EXPECT_EQ(Entries(Box(d, 1262)), (std::vector<std::wstring>{L"NSDQ", L"ARCA"})) << "no algorithmic, no \"*\", once";
        const std::wstring caption = L"Add/Edit Smart Swipe List: ";
        // The blanks are trimmed before the name is stored, which is why the plain "NSDQ" below
        // counts as already listed.
        Box(d, 1262).SetWindowText(L"  NSDQ ");
        EXPECT_EQ(Shown([&] { d.AddDestination(); }), L"");
        Box(d, 1262).SetWindowText(L"NSDQ");
        EXPECT_EQ(Shown([&] { d.AddDestination(); }), caption + L"Destination is already in list.");
        Box(d, 1262).SetWindowText(L"  ");
        EXPECT_EQ(Shown([&] { d.AddDestination(); }), caption + L"Please select a destination.");
        // The host has no EDGX, yet it is accepted: a destination need not be among those offered.
        Box(d, 1262).SetWindowText(L"EDGX");
        d.AddDestination();
        EXPECT_EQ(Listed(d), (std::vector<std::wstring>{L"NSDQ", L"EDGX"}));
        // Another instrument empties the list and offers its own destinations.
        Box(d, 2072).SetCurSel(Box(d, 2072).FindStringExact(-1, L"Options"));
        // Setting a combo's selection from code sends no selection-change notification, so the
        // handler is called directly.
        d.InstrumentChosen();
        EXPECT_TRUE(Listed(d).empty());
        EXPECT_EQ(Entries(Box(d, 1262)), std::vector<std::wstring>{L"CBOE"});
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(SwipeDestDlgTest, OkChecksInOrderAndStripsBracketsInMultiMode)
{
    SwipeDest dialog;
    dialog.Host = &host;
    dialog.MultiMode = true;
    std::vector<std::pair<std::wstring, std::wstring>> asked;
    // Stands in for the lookup of saved lists: only "TAKEN" exists, and every query is recorded
    // for the check after the dialog closes.
    dialog.ListExists = [&](const CString& name, const CString& instrument) {
        asked.emplace_back(W(name), W(instrument));
        return name == _T("TAKEN");
    };
    dialog.onShown = [&](SwipeDest& d) {
        EXPECT_EQ(W(qel::settings::WindowTextOf(d)), L"Add Multi List");
        const std::wstring caption = L"Add/Edit Multi List: ";
        // A refused Ok leaves the dialog open, so the steps below cure one complaint at a time and
        // meet the next. The destination list stays empty until the end, which shows that the name
        // checks come before the destination check.
        const auto ok = [&] { d.Ok(); };
        EXPECT_EQ(Shown(ok), caption + L"Please enter a name.") << "the name comes first";
        d.SetDlgItemText(1142, L"TAKEN");
        EXPECT_EQ(Shown(ok), caption + L"List name already exists for that instrument.");
        d.SetDlgItemText(1142, L"A=B");
        EXPECT_EQ(Shown(ok),
            caption + L"A list name cannot hold '[', ']' or '=', begin with ';' or a blank, end with a blank or hold a line break.");
        d.SetDlgItemText(1142, L"FAST\r\nX");
        EXPECT_NE(Shown(ok), L"") << "a line break";
        // The brackets the previous message forbids pass here because multi mode strips them, so
        // the next complaint is about destinations.
        d.SetDlgItemText(1142, L"[FAST]");
        EXPECT_EQ(Shown(ok), caption + L"Please select at least one destination.");
        Box(d, 1262).SetWindowText(L"ARCA");
        d.AddDestination();
        // With nothing left to refuse, Ok closes the dialog itself; no EndDialog is needed.
        EXPECT_EQ(Shown(ok), L"");
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(W(dialog.Name), L"FAST") << "brackets stripped";
    EXPECT_EQ(W(dialog.Instrument), L"Equity");
    ASSERT_EQ(dialog.Destinations.size(), 1u);
    EXPECT_EQ(W(dialog.Destinations[0]), L"ARCA");
    ASSERT_FALSE(asked.empty());
    // The first query is for "TAKEN", so the empty name was refused without a lookup. The
    // instrument is passed as its displayed word, not as the host's 'E'.
    EXPECT_EQ(asked.front(), (std::pair<std::wstring, std::wstring>{L"TAKEN", L"Equity"}));
}

// Destinations differing only in case are distinct: both are offered and
// "arca" goes in beside "ARCA". The controls are the program's own: a plain
// drag list (no check boxes), the skinned name edit and combos.
TEST_F(SwipeDestDlgTest, DestinationsCompareWithCaseAndTheControlsAreTheProgramsOwn)
{
    CDestHost mixed{{"ARCA", 0, 'E'}, {"arca", 0, 'E'}, {"ARCA", 0, 'E'}};
    SwipeDest dialog;
    dialog.Host = &mixed;
    // Destinations set before DoModal fill the list at the start, as when an existing list is
    // edited.
    dialog.Destinations = {_T("ARCA")};
    dialog.onShown = [&](SwipeDest& d) {
        // The permanent map holds only windows attached to a C++ object, so the casts below see
        // the class the dialog really bound to the control, not a temporary wrapper.
        const auto of = [&](UINT id) { return CWnd::FromHandlePermanent(d.GetDlgItem(static_cast<int>(id))->m_hWnd); };
        EXPECT_NE(dynamic_cast<CQelEdit*>(of(1142)), nullptr) << "name edit";
        EXPECT_NE(dynamic_cast<CDestCombo*>(of(1262)), nullptr) << "destination combo";
        EXPECT_NE(dynamic_cast<CQelCombo*>(of(2072)), nullptr) << "instrument combo";
        EXPECT_NE(dynamic_cast<CDragListBox*>(of(1369)), nullptr) << "destination list";
        EXPECT_EQ(dynamic_cast<CCheckListBox*>(of(1369)), nullptr) << "no check boxes";
        EXPECT_EQ(Entries(Box(d, 1262)), (std::vector<std::wstring>{L"ARCA", L"arca"}));
        Box(d, 1262).SetWindowText(L"arca");
        EXPECT_EQ(Shown([&] { d.AddDestination(); }), L"");
        EXPECT_EQ(Listed(d), (std::vector<std::wstring>{L"ARCA", L"arca"}));
        Box(d, 1262).SetWindowText(L"arca");
        EXPECT_EQ(Shown([&] { d.AddDestination(); }), L"Add/Edit Smart Swipe List: Destination is already in list.");
        // A destination typed into the combo's edit, not in its list.
        Box(d, 1262).SetWindowText(L"");
        // The edit field of an editable combo is its child window; characters sent there arrive as
        // typing does.
        HWND edit = ::GetWindow(Box(d, 1262).m_hWnd, GW_CHILD);
        ASSERT_NE(edit, nullptr);
        for (wchar_t c : std::wstring(L"EDGX"))
            ::SendMessage(edit, WM_CHAR, c, 0);
        EXPECT_EQ(W(qel::settings::WindowTextOf(Box(d, 1262))), L"EDGX");
        // Goes through the dialog's command routing as a click on button 1090, so the button's
        // link to adding is tested too, unlike the direct calls above.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(1090, BN_CLICKED), 0);
        EXPECT_EQ(Listed(d), (std::vector<std::wstring>{L"ARCA", L"arca", L"EDGX"}));
        d.EndDialog(IDCANCEL);
    };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
