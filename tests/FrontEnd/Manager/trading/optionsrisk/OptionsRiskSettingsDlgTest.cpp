// The options risk settings dialog and its totals columns dialog: the
// scheme shown for a stored number, a scheme's colours and "Custom" after a
// picked colour, the totals controls enabled with their check, the totals
// position prompt, the columns and the totals columns read back, and the
// window taking the settings after OK.
#include "OptionsRiskFixture.h"

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskSettingsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

namespace {

using ortest::OptionsRiskTest;

// SendMessage returns only after the dialog's handler has run, so callers can check the result on
// the next line. No button state changes here, so a check box needs CheckDlgButton first.
void Press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// The cast is unchecked and the result is dereferenced, so the id must belong to a combo box of a
// dialog whose window exists.
CComboBox& ComboOf(CWnd& dialog, UINT id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

// Gives the text of the chosen entry, or an empty string when the combo has no selection.
CString Selected(CWnd& dialog, UINT id)
{
    CComboBox& combo = ComboOf(dialog, id);
    CString text;
    // GetCurSel returns -1 with nothing selected, which is no valid index for GetLBText.
    if (combo.GetCurSel() >= 0)
        combo.GetLBText(combo.GetCurSel(), text);
    return text;
}

// Selecting from code sends no CBN_SELCHANGE to the parent, so the message is sent by hand;
// without it the dialog would not learn of the pick. SelectString matches by prefix from the top
// of the list, so a name must not be the beginning of an earlier entry.
void PickScheme(CWnd& dialog, LPCTSTR name)
{
    CComboBox& combo = ComboOf(dialog, COrSettingsDlg::SchemeId);
    combo.SelectString(-1, name);
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(COrSettingsDlg::SchemeId, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
}

using Colours = std::array<COLORREF, COrSettingsDlg::Colours>;
// The colours stand in the order of the dialog's m_colours, because the tests compare whole
// arrays. This scheme is stored as number 100.
const Colours Dark{RGB(24, 24, 24),   RGB(12, 12, 12),  RGB(45, 45, 45),  RGB(230, 230, 230), RGB(64, 255, 64),
                   RGB(255, 72, 72),  RGB(88, 184, 254), RGB(255, 72, 72), RGB(24, 24, 24)};
// Stored as number 1. Slot 0 is the one that picking Background 1 replaces.
const Colours Storm{RGB(58, 110, 165), RGB(35, 66, 101), RGB(0, 0, 0),     RGB(255, 255, 255), RGB(0, 255, 0),
                    RGB(255, 192, 192), RGB(0, 255, 255), RGB(255, 192, 192), RGB(0, 0, 0)};

TEST_F(OptionsRiskTest, TheSettingsDialogShowsTheSchemeAndTakesAPickedColourAsCustom)
{
    // 100 is Dark's own number and 55 is shown as Dark too. OK then stores 100 in both rounds, so
    // 55 does not survive.
    for (const int stored : {100, 55}) {
        COrSettingsDlg dialog(nullptr);
        dialog.m_skinTheme = stored;
        // RGB(1, 2, 3) occurs nowhere in Dark, so a slot the dialog failed to fill would show in
        // the comparison after OK.
        dialog.m_colours.fill(RGB(1, 2, 3));
        ASSERT_TRUE(dialog.Create(COrSettingsDlg::IDD, nullptr));
        EXPECT_EQ(Selected(dialog, COrSettingsDlg::SchemeId), _T("Dark")) << stored;
        // Dark is already selected, but PickScheme still sends the change notification, so the
        // dialog handles it as a pick.
        PickScheme(dialog, _T("Dark"));
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.m_colours, Dark) << stored;
        EXPECT_EQ(dialog.m_skinTheme, 100);
        // The dialog was made with Create and runs no modal loop, so the test itself destroys the
        // window if OK left it standing.
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
    COrSettingsDlg dialog(nullptr);
    dialog.m_skinTheme = 1;
    ASSERT_TRUE(dialog.Create(COrSettingsDlg::IDD, nullptr));
    EXPECT_EQ(Selected(dialog, COrSettingsDlg::SchemeId), _T("Storm"));
    PickScheme(dialog, _T("Storm"));
    // A colour picked for Background 1: "Custom", Storm's other colours kept.
    dialog.GetDlgItem(1024)->SendMessage(WM_COLOUR_SELENDOK, RGB(10, 20, 30), 0);
    EXPECT_EQ(Selected(dialog, COrSettingsDlg::SchemeId), _T("Custom"));
    Press(dialog, IDOK);
    // One picked colour changes one slot: slot 0 goes from RGB(58, 110, 165) to RGB(10, 20, 30),
    // and the others must equal Storm's.
    Colours expected = Storm;
    expected[0] = RGB(10, 20, 30);
    EXPECT_EQ(dialog.m_colours, expected);
    // 10 is the number stored for "Custom"; keeping Storm's 1 would lose the picked colour's
    // meaning.
    EXPECT_EQ(dialog.m_skinTheme, 10);
    if (dialog.GetSafeHwnd() != nullptr)
        dialog.DestroyWindow();
}

// Covers the check's three effects in turn: unchecking disables both controls, checking again
// fills in a missing place, and OK refuses to close while no place is chosen.
TEST_F(OptionsRiskTest, TheTotalsRowControlsFollowTheirCheckAndAPlaceIsRequired)
{
    COrSettingsDlg dialog(nullptr);
    dialog.m_totalsShown = TRUE;
    // Position 1 reads as "Bottom of page" in the combo, which is checked before the controls are
    // touched.
    dialog.m_totalsPos = 1;
    ASSERT_TRUE(dialog.Create(COrSettingsDlg::IDD, nullptr));
    CWnd& places = *dialog.GetDlgItem(COrSettingsDlg::TotalsPosId);
    CWnd& columns = *dialog.GetDlgItem(COrSettingsDlg::TotalsColsId);
    EXPECT_EQ(Selected(dialog, COrSettingsDlg::TotalsPosId), _T("Bottom of page"));
    EXPECT_TRUE(places.IsWindowEnabled());
    // CheckDlgButton changes the state without notifying the dialog, so the click follows. The
    // order matters: a handler that reads the check must find the new state.
    dialog.CheckDlgButton(COrSettingsDlg::TotalsShownId, BST_UNCHECKED);
    Press(dialog, COrSettingsDlg::TotalsShownId);
    EXPECT_FALSE(places.IsWindowEnabled());
    EXPECT_FALSE(columns.IsWindowEnabled());
    // Checked again with no place chosen: "Top of page".
    ComboOf(dialog, COrSettingsDlg::TotalsPosId).SetCurSel(-1);
    dialog.CheckDlgButton(COrSettingsDlg::TotalsShownId, BST_CHECKED);
    Press(dialog, COrSettingsDlg::TotalsShownId);
    EXPECT_TRUE(places.IsWindowEnabled());
    EXPECT_TRUE(columns.IsWindowEnabled());
    EXPECT_EQ(Selected(dialog, COrSettingsDlg::TotalsPosId), _T("Top of page"));
    // Shown without a place: the prompt, and the dialog stays.
    ComboOf(dialog, COrSettingsDlg::TotalsPosId).SetCurSel(-1);
    // Older records are taken out first, so the single box counted below comes from this OK.
    qel::gui::TakeMessageBoxRecords();
    // The answer has to be queued before OK, since Press does not return until the message box has
    // been answered.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Press(dialog, IDOK);
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Please select a position for the 'Totals' row."));
    EXPECT_EQ(boxes[0].caption, _T("Options Risk Settings"));
    ASSERT_NE(dialog.GetSafeHwnd(), nullptr);
    // The focus goes to the position combo, where the user has to make the missing choice.
    EXPECT_EQ(::GetFocus(), places.GetSafeHwnd());
    dialog.DestroyWindow();
}

TEST_F(OptionsRiskTest, TheTotalsColumnsDialogStoresTheCheckedIdsInListOrder)
{
    struct Case {
        // Usually shorter than the dialog's set. The entries after it keep what the constructor
        // gave them, which the comparison expects to be -1.
        std::vector<int> before;
        std::vector<LPCTSTR> check; // checked on top of the opening state
        int end;
        std::vector<int> after;
    };
    // In the first case "$Unreal" (4) is checked before "Pos Delta" (2), yet the stored set is 2,
    // 4: the order comes from the list, not from the clicks. In the last case Cancel drops the
    // added check and leaves 5, 6.
    const Case cases[] = {
        {{}, {_T("$Unreal"), _T("Pos Delta")}, IDOK, {2, 4}},
        {{3, -1, 9}, {}, IDOK, {3}}, // the scan stops at the first -1
        {{5, 6}, {_T("Pos Theta")}, IDCANCEL, {5, 6}},
    };
    for (const Case& c : cases) {
        COrTotalColsDlg dialog(nullptr);
        for (std::size_t i = 0; i < c.before.size(); ++i)
            dialog.m_set[i] = c.before[i];
        ASSERT_TRUE(dialog.Create(COrTotalColsDlg::IDD, nullptr));
        ASSERT_EQ(dialog.m_list.GetCount(), 7);
        CString first;
        dialog.m_list.GetText(0, first);
        EXPECT_EQ(first, _T("Pos Delta"));
        // The start index -1 makes FindStringExact search from the first entry.
        for (LPCTSTR title : c.check)
            dialog.m_list.SetCheck(dialog.m_list.FindStringExact(-1, title), 1);
        Press(dialog, c.end);
        // Padding with -1 to the full set size also proves that unused entries are cleared: after
        // {3, -1, 9} and OK the 9 must be gone.
        std::vector<int> expected = c.end == IDOK ? c.after : c.before;
        expected.resize(COrTotalColsDlg::SetSize, -1);
        EXPECT_EQ(dialog.m_set, expected);
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
}

// The settings command opens the dialog through the program's modal runner
// with its scheme box the program's skinned combo, holding every scheme
// and the window's own selected; picking one there still sets the colours.
TEST_F(OptionsRiskTest, TheSettingsCommandOpensTheDialogWithTheSkinnedSchemeCombo)
{
    // Number 9 is shown as "Night" in the scheme box below.
    Write(_T("OptionsRisk-0"), _T("SkinTheme"), _T("9"));
    Item("SPY", "A1", 2.5, 10);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    bool opened = false;
    // Replaces the modal loop: the hook creates the dialog, works its controls and returns the
    // result a modal run would give. It uses EXPECT because a fatal ASSERT needs a function
    // returning void.
    Global.ModalDialogHook = [&](CDialog* shown) -> INT_PTR {
        auto* dialog = dynamic_cast<COrSettingsDlg*>(shown);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr || !dialog->Create(COrSettingsDlg::IDD, nullptr))
            return IDCANCEL;
        opened = true;
        CWnd* schemes = dialog->GetDlgItem(COrSettingsDlg::SchemeId);
        // FromHandlePermanent returns only an object really attached to the window, not a
        // temporary wrapper, so the cast tests the class the program gave the combo.
        EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(schemes->GetSafeHwnd())), nullptr)
            << "the scheme box is the program's skinned combo";
        EXPECT_EQ(ComboOf(*dialog, COrSettingsDlg::SchemeId).GetCount(), 13);
        EXPECT_EQ(Selected(*dialog, COrSettingsDlg::SchemeId), _T("Night"));
        PickScheme(*dialog, _T("White"));
        Press(*dialog, IDOK);
        if (dialog->GetSafeHwnd() != nullptr)
            dialog->DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    frame->View->SendMessage(WM_COMMAND, COptionsRiskView::IdSettings, 0);
    // The hook captures the local `opened` by reference and must not outlive this test.
    Global.ModalDialogHook = nullptr;
    qel::gui::PumpPending();
    EXPECT_TRUE(opened);
    // White is number 11. The view has it only if the result IDOK made it take the dialog's
    // values.
    EXPECT_EQ(frame->View->m_skinTheme, 11);
    EXPECT_EQ(frame->View->m_firstColor, RGB(255, 255, 255));
}

TEST_F(OptionsRiskTest, AfterOkTheWindowTakesTheSettingsAndWritesThem)
{
    Item("SPY", "A1", 2.5, 10);
    Item("IBM", "A2", 1, 20);
    COptionsRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsRiskView& view = *frame->View;
    // The runner works the dialog inside the settings command, so the choices are complete when
    // SendMessage returns. It returns IDOK, the result on which the view takes them.
    view.SettingsRunner = [](COrSettingsDlg& dialog) {
        EXPECT_TRUE(dialog.Create(COrSettingsDlg::IDD, nullptr));
        // Column 2 ("Pos Delta") hidden, column 8 ("AH") shown.
        auto* columns = static_cast<CQelCheckListBox*>(dialog.GetDlgItem(COrSettingsDlg::ColumnsId));
        columns->SetCheck(2, 0);
        columns->SetCheck(8, 1);
        PickScheme(dialog, _T("White"));
        dialog.CheckDlgButton(COrSettingsDlg::TotalsShownId, BST_CHECKED);
        // No position is picked here: checking the box with none chosen selects "Top of page",
        // which appears below as m_totalRowPos 0.
        Press(dialog, COrSettingsDlg::TotalsShownId);
        // Must be set before the totals columns button is pressed, because that press opens the
        // inner dialog at once.
        dialog.TotalColsRunner = [](COrTotalColsDlg& columns) {
            EXPECT_TRUE(columns.Create(COrTotalColsDlg::IDD, nullptr));
            // Clearing first removes the checks the dialog opened with, so the stored set holds
            // column 3 alone.
            Press(columns, COrTotalColsDlg::ClearAllId);
            columns.m_list.SetCheck(columns.m_list.FindStringExact(-1, _T("$Real")), 1);
            Press(columns, IDOK);
            return static_cast<INT_PTR>(IDOK);
        };
        Press(dialog, COrSettingsDlg::TotalsColsId);
        Press(dialog, IDOK);
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
        return static_cast<INT_PTR>(IDOK);
    };
    view.SendMessage(WM_COMMAND, COptionsRiskView::IdSettings, 0);
    qel::gui::PumpPending();
    // A hidden column stays in the list with width 0, so the column indexes do not shift. Column
    // 8, now shown, gets 70 pixels.
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(2), 0);
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(8), 70);
    EXPECT_EQ(view.m_totalRowPos, 0);
    EXPECT_TRUE(frame->TotalsBar.IsWindowVisible());
    EXPECT_EQ(view.m_skinTheme, 11);
    EXPECT_EQ(view.m_firstColor, RGB(255, 255, 255));
    EXPECT_TRUE(view.IsTotalsColumn(3));
    EXPECT_FALSE(view.IsTotalsColumn(2));
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("SkinTheme")), _T("11"));
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("TotalRowPos")), _T("0"));
    // Only the used entry is written, without the -1 entries that fill the set in memory.
    EXPECT_EQ(Read(_T("OptionsRisk-0"), _T("TotalCols")), _T("3"));
}

} // namespace
