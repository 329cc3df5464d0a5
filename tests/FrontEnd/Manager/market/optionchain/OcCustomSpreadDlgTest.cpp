// The custom spread dialog: its caption and greyed counts, and the checks of
// its name and option legs.
#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/market/optionchain/OcCustomSpreadDlg.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using dlgtest::Click;
using dlgtest::RunModal;
using dlgtest::TakeBoxes;

class CustomSpreadDialog : public DialogFixture {};

// The lambda runs while the modal dialog is up, so control states are copied out there and checked
// once RunModal has returned.
TEST_F(CustomSpreadDialog, ACustomSpreadTakesOneToFourOptionLegsAndAnEquityLeg)
{
    struct Case {
        const char* what;
        const wchar_t* legs;
        bool closes;
    };
    const Case cases[] = {
        {"no option leg", L"0", false},
        {"five option legs", L"5", false},
        {"four option legs", L"4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COcCustomSpreadDlg dialog;
        dialog.Name = _T("CUSTOM");
        // With this strategy the count stays editable and the caption reads "CUSTOM SPREAD"; the
        // named strategy 40902 in the next test greys it.
        dialog.Strategy = 40936;
        // Differs from every count typed below, so a final 4 can only have come from the edit
        // control.
        dialog.OptionLegs = 2;
        CString caption;
        bool legsEnabled = false;
        const INT_PTR result = RunModal(dialog, [&] {
            dialog.GetWindowText(caption);
            legsEnabled = dialog.GetDlgItem(IDC_OC_CUSTOM_LEGS)->IsWindowEnabled() != FALSE;
            dialog.SetDlgItemText(IDC_OC_CUSTOM_LEGS, c.legs);
            dialog.CheckDlgButton(IDC_OC_CUSTOM_EQUITY, BST_CHECKED);
            // The picture is taken before OK is clicked, because the window is gone once the
            // dialog closes.
            if (c.closes) {
                std::string folder = qel::ToNativePath(qel::GetModulePath());
                // Keeps the path up to and including the last slash, so the picture lands beside
                // the test program.
                folder = folder.substr(0, folder.rfind('/') + 1);
                EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                                      qel::Utf8ToWide((folder + "custom-spread.png").c_str())));
                if (qel::gui::OnRealDisplay()) {
                    EXPECT_EQ(qel::gui::WaitUntilScreenShows(dialog.GetSafeHwnd()), 0) << "the display shows it as drawn";
                }
            }
            // The answer has to be queued before the click, since the message box opens inside the
            // handling of OK.
            if (!c.closes)
                qel::gui::QueueMessageBoxAnswer(IDOK);
            Click(dialog, IDOK);
            // A refused count keeps the dialog up: the test closes it.
            if (!c.closes)
                dialog.EndDialog(IDCANCEL);
        });
        EXPECT_EQ(caption, _T("CUSTOM SPREAD"));
        EXPECT_TRUE(legsEnabled);
        const std::vector<std::string> boxes = TakeBoxes();
        if (c.closes) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.OptionLegs, 4);
            EXPECT_TRUE(dialog.EquityLeg);
            EXPECT_TRUE(boxes.empty());
        } else {
            // IDCANCEL is the value of the test's own EndDialog call, not of the refused OK.
            EXPECT_EQ(result, IDCANCEL) << "the dialog stayed open";
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0], "Options Chain|Options legs must be between 1 and 4.");
        }
    }
}

TEST_F(CustomSpreadDialog, ANamedStrategyKeepsItsCountsAndNeedsAName)
{
    COcCustomSpreadDlg dialog;
    dialog.Name = _T("CALENDAR");
    dialog.Strategy = 40902;
    dialog.OptionLegs = 2;
    // Both start as true so that the expected false proves the lambda ran and read the controls.
    bool legsEnabled = true, equityEnabled = true;
    CString shownName;
    const INT_PTR result = RunModal(dialog, [&] {
        legsEnabled = dialog.GetDlgItem(IDC_OC_CUSTOM_LEGS)->IsWindowEnabled() != FALSE;
        equityEnabled = dialog.GetDlgItem(IDC_OC_CUSTOM_EQUITY)->IsWindowEnabled() != FALSE;
        dialog.GetDlgItemText(IDC_OC_CUSTOM_NAME, shownName);
        // Three tries on one open dialog: an empty name and one of 51 characters are refused, then
        // a valid one closes it. Each refusal needs its own queued answer.
        dialog.SetDlgItemText(IDC_OC_CUSTOM_NAME, _T(""));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        EXPECT_NE(dialog.GetSafeHwnd(), nullptr) << "an empty name keeps the dialog open";
        // 51 characters: the transfer refuses more than 50.
        dialog.SetDlgItemText(IDC_OC_CUSTOM_NAME, CString(_T('N'), 51));
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Click(dialog, IDOK);
        EXPECT_NE(dialog.GetSafeHwnd(), nullptr);
        dialog.SetDlgItemText(IDC_OC_CUSTOM_NAME, _T("MY CALENDAR"));
        Click(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(legsEnabled);
    EXPECT_FALSE(equityEnabled);
    EXPECT_EQ(shownName, _T("CALENDAR"));
    EXPECT_EQ(dialog.Name, _T("MY CALENDAR"));
    // The greyed count goes through OK unchanged.
    EXPECT_EQ(dialog.OptionLegs, 2);
    const std::vector<std::string> boxes = TakeBoxes();
    // Only the first box's wording is pinned down; the one for the long name is left open.
    ASSERT_GE(boxes.size(), 1u);
    // Boxes are recorded as title, "|" and text, so nothing before the bar means this box has an
    // empty title.
    EXPECT_EQ(boxes[0], "|Please enter spread name.");
}

} // namespace
