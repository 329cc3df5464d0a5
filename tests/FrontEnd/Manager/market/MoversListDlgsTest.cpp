// The movers windows' list choices: the texts shown for the numbers put
// in, the interval combo off for "Most Active", OK giving the index of the
// text shown (not the sorted position), and OK without a type refused
// (movers-lists.png beside the tests).
#include "FrontEnd/Manager/market/MoversListDlgs.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::wstring W(const CString& text) { return std::wstring(text.GetString()); }

CComboBox& Combo(CDialog& dialog, UINT id) { return *static_cast<CComboBox*>(dialog.GetDlgItem(static_cast<int>(id))); }

// No selection gives an empty string, so a test can tell it from a shown text without asking the
// combo for item -1.
std::wstring Shown(CDialog& dialog, UINT id)
{
    CComboBox& combo = Combo(dialog, id);
    return combo.GetCurSel() < 0 ? std::wstring() : W(qel::settings::ComboText(combo));
}

void Choose(CDialog& dialog, UINT id, const wchar_t* text)
{
    qel::settings::SelectExact(Combo(dialog, id), text);
    // As on Windows, a selection made by code sends no notice to the dialog. It is sent by hand
    // here, since the dialog switches the interval combo on or off in answer to it.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Combo(dialog, id).GetSafeHwnd()));
}

class MoversListDialogs : public ::testing::Test {
protected:
    // The records outlive a single test, so taking them here keeps a box shown in one test from
    // being counted in the next.
    void TearDown() override { qel::gui::TakeMessageBoxRecords(); }
    // A fixture member, so it outlives the dialogs, which are locals of the test bodies.
    CWinApp m_app{_T("MoversLists")};
};

TEST_F(MoversListDialogs, RisersAndFallersShowsAndReturnsTheNumbersOfTheTexts)
{
    CSelectRisersAndFallersDlg dialog;
    // Type and Interval go in before Create, as the combos must already show their texts when it
    // returns.
    dialog.Type = 1;
    dialog.Interval = 2;
    ASSERT_TRUE(dialog.Create(CSelectRisersAndFallersDlg::FormId, nullptr));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_EQ(Shown(dialog, CSelectRisersAndFallersDlg::TypeId), L"$ Gainers");
    EXPECT_EQ(Shown(dialog, CSelectRisersAndFallersDlg::IntervalId), L"60 min");
    EXPECT_TRUE(Combo(dialog, CSelectRisersAndFallersDlg::IntervalId).IsWindowEnabled());
    CString first;
    Combo(dialog, CSelectRisersAndFallersDlg::IntervalId).GetLBText(0, first);
    EXPECT_EQ(W(first), L"15 min") << "the interval combo sorts its texts";
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Cuts the program's path after its last slash. With no slash, npos + 1 wraps to 0 and the
    // folder is empty, which means the current directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(), qel::Utf8ToWide((folder + "movers-lists.png").c_str())));

    Choose(dialog, CSelectRisersAndFallersDlg::TypeId, L"Most Active");
    EXPECT_FALSE(Combo(dialog, CSelectRisersAndFallersDlg::IntervalId).IsWindowEnabled()) << "at once";
    // SendMessage returns after the dialog has handled OK, so the results can be read on the next
    // line.
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_EQ(dialog.Type, 0);
    EXPECT_EQ(dialog.Interval, 2) << "the interval still shown";

    // "Intraday" sorts last but is interval 0.
    CSelectRisersAndFallersDlg again;
    again.Type = 4;
    again.Interval = 0;
    ASSERT_TRUE(again.Create(CSelectRisersAndFallersDlg::FormId, nullptr));
    EXPECT_EQ(Shown(again, CSelectRisersAndFallersDlg::IntervalId), L"Intraday");
    Choose(again, CSelectRisersAndFallersDlg::IntervalId, L"Extended");
    again.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // Type was not touched, so OK must give back the 4 put in.
    EXPECT_EQ(again.Type, 4);
    EXPECT_EQ(again.Interval, 3);
}

TEST_F(MoversListDialogs, MostActiveStartsWithTheIntervalOff)
{
    CSelectRisersAndFallersDlg dialog;
    dialog.Type = 0;
    dialog.Interval = 1;
    ASSERT_TRUE(dialog.Create(CSelectRisersAndFallersDlg::FormId, nullptr));
    // No selection notice has been sent here, so creating the dialog must itself switch the combo
    // off to suit the starting type.
    EXPECT_FALSE(Combo(dialog, CSelectRisersAndFallersDlg::IntervalId).IsWindowEnabled());
    dialog.DestroyWindow();
}

TEST_F(MoversListDialogs, OkWithoutATypeIsRefused)
{
    qel::gui::TakeMessageBoxRecords();
    for (int which = 0; which < 2; ++which) {
        CSelectOptionsMostActiveDlg options;
        CSelectRisersAndFallersDlg risers;
        // Both objects exist in each round, but only the chosen one gets a window.
        CDialog& dialog = which == 0 ? static_cast<CDialog&>(options) : static_cast<CDialog&>(risers);
        options.Type = -1;
        risers.Type = -1;
        ASSERT_TRUE(dialog.Create(which == 0 ? CSelectOptionsMostActiveDlg::FormId : CSelectRisersAndFallersDlg::FormId,
                                  nullptr));
        // The type combo has the same id in both dialogs, so one number serves either round.
        EXPECT_TRUE(Shown(dialog, 1159).empty());
        // Queued before OK is sent, because the message box opens and is answered inside that
        // call.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_NE(dialog.GetSafeHwnd(), nullptr) << "the dialog stays";
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(W(boxes[0].text), L"Please select the search type.");
        EXPECT_EQ(W(boxes[0].caption), which == 0 ? L"Options Most Active" : L"Risers & Fallers");
        // The low four bits hold the set of buttons; an icon or other flag above them is not
        // checked.
        EXPECT_EQ(boxes[0].type & 0xF, static_cast<UINT>(MB_OK));
        // The refused OK left the window open, so it is closed by hand before the dialog object
        // goes out of scope.
        dialog.DestroyWindow();
    }
}

TEST_F(MoversListDialogs, OptionsMostActiveReturnsTheTypeShown)
{
    CSelectOptionsMostActiveDlg dialog;
    dialog.Type = 1;
    ASSERT_TRUE(dialog.Create(CSelectOptionsMostActiveDlg::FormId, nullptr));
    EXPECT_EQ(Shown(dialog, CSelectOptionsMostActiveDlg::TypeId), L"Most Active Underliers");
    Choose(dialog, CSelectOptionsMostActiveDlg::TypeId, L"Most Active Options");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    // The index of the text chosen last, not the 1 put in before Create.
    EXPECT_EQ(dialog.Type, 0);
}

} // namespace
