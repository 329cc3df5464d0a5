// The totals columns dialog: the 44 offered columns in their order, the
// set rewritten from the checks on OK (ids it does not offer dropped), and
// Cancel leaving the set alone.
#include "GlobalPsFixture.h"

#include "FrontEnd/Manager/trading/positions/AccountAliasDlg.h"
#include "FrontEnd/Manager/trading/listkit/PsTotalColsDlg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

namespace {

using pstest::GlobalPsTest;

// Sends the command a click would cause instead of clicking the control. SendMessage returns only
// after the handler has run, so the result can be checked on the next line.
void Press(CWnd& dialog, int id) { dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Each case fills the set, opens the dialog, presses a button or none, ends it and compares the
// whole set: first the expected ids, then -1 up to the end.
TEST_F(GlobalPsTest, TheTotalsColumnsDialogKeepsTheListOrderAndDropsIdsItDoesNotOffer)
{
    struct Case {
        std::vector<int> before;
        int button;  // pressed before the end
        int end;     // IDOK or IDCANCEL
        std::vector<int> checkedFirst; // the set's first entries after
    };
    const auto& offered = CPsTotalColsDlg::OfferedColumns();
    const std::vector<int> all(offered.begin(), offered.end());
    // In the second case 88, 2, 90, 4 comes back as 2, 4, 88: OK collects the checked rows from
    // top to bottom, so the order given is lost, and 90 has no row to be checked in.
    const Case cases[] = {
        {{}, CPsTotalColsDlg::SelectAllId, IDOK, all},
        {{88, 2, 90, 4}, 0, IDOK, {2, 4, 88}}, // list order; 90 is not offered
        {{5, 6}, CPsTotalColsDlg::ClearAllId, IDCANCEL, {5, 6}},
        {{5, 6}, CPsTotalColsDlg::ClearAllId, IDOK, {}},
    };
    EXPECT_EQ(offered.size(), 44u);
    EXPECT_EQ(offered.front(), 2);
    // The first, one inner and the last entry pin the order of the offered ids without repeating
    // the whole list.
    EXPECT_EQ(offered[27], 34);
    EXPECT_EQ(offered.back(), 88);
    for (const Case& c : cases) {
        CPsTotalColsDlg dialog;
        // The set has to be filled before Create, because the rows take their checks from it as
        // the dialog opens. Entries beyond the given ones keep their initial -1, which the Cancel
        // case relies on.
        for (std::size_t i = 0; i < c.before.size(); ++i)
            dialog.m_set[i] = c.before[i];
        ASSERT_TRUE(dialog.Create(CPsTotalColsDlg::IDD, nullptr));
        ASSERT_EQ(dialog.m_list.GetCount(), 44);
        // Row 0 is column id 2, so it is checked exactly when the set contains 2.
        EXPECT_EQ(dialog.m_list.GetCheck(0), std::count(c.before.begin(), c.before.end(), 2) > 0 ? 1 : 0);
        if (c.button != 0)
            Press(dialog, c.button);
        Press(dialog, c.end);
        for (std::size_t i = 0; i < c.checkedFirst.size(); ++i)
            EXPECT_EQ(dialog.m_set[i], c.checkedFirst[i]) << i;
        // The set belongs to the dialog object, not to its window, so it can still be read after
        // the dialog has ended.
        for (std::size_t i = c.checkedFirst.size(); i < dialog.m_set.size(); ++i)
            ASSERT_EQ(dialog.m_set[i], -1) << i;
        if (dialog.GetSafeHwnd() != nullptr)
            dialog.DestroyWindow();
    }
}

std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

TEST_F(GlobalPsTest, TheTwoDialogsDrawTheirControls)
{
    CPsTotalColsDlg columns;
    columns.m_set[0] = 4;
    columns.m_set[1] = 11;
    ASSERT_TRUE(columns.Create(CPsTotalColsDlg::IDD, nullptr));
    columns.ShowWindow(SW_SHOW);
    qel::gui::PumpFor(100);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(columns.GetSafeHwnd(), qel::Utf8ToWide(Picture("totals-columns-dialog.png").c_str())));
    columns.DestroyWindow();

    CAccountAliasDlg alias;
    alias.m_account = _T("DEMO-A3");
    alias.m_alias = _T("Active");
    ASSERT_TRUE(alias.Create(CAccountAliasDlg::IDD, nullptr));
    // FALSE copies the members into the controls; TRUE would go the other way and overwrite the
    // account and alias set above.
    alias.UpdateData(FALSE);
    alias.ShowWindow(SW_SHOW);
    qel::gui::PumpFor(100);
    CString shown;
    alias.GetDlgItemText(CAccountAliasDlg::AliasEdit, shown);
    EXPECT_EQ(shown, _T("Active"));
    EXPECT_TRUE(qel::gui::GrabWindowToPng(alias.GetSafeHwnd(), qel::Utf8ToWide(Picture("account-alias-dialog.png").c_str())));
    alias.DestroyWindow();
}

} // namespace
