// The activity monitor's settings dialog driven inside its modal loop:
// the refusals of 0 orders and 0 seconds, a ticked hidden column at 50,
// and the frame taking "All" as no limit.
#include "ActivityFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "FrontEnd/Manager/trading/activity/AmSettingsDlg.h"
#include "Platform/Core/Profile.h"

namespace {

// Works the activity window's settings dialog by setting its controls and clicking them, then
// checks what OK leaves in the dialog or in the frame. Two tests construct the dialog themselves
// and fill in its start values; the other two send the frame its settings command and meet the
// dialog in ModalDialogHook, which also covers the frame's handing over and taking back of values.
// Either way the steps run in the callback of dlgtest::RunModal, which finishes with a click on OK
// or Cancel. Answers to message boxes are queued before the click that may raise one.
class ActivitySettingsDlg : public activity_test::ActivityWindow {};

// The list item of a column type.
int ItemOf(CAmSettingsDlg& dialog, int type)
{
    // The item data holds the column type, so the lookup does not depend on the list's order.
    for (int i = 0; i < dialog.columnsList.GetCount(); ++i)
        if (static_cast<int>(dialog.columnsList.GetItemData(i)) == type)
            return i;
    return -1;
}

TEST_F(ActivitySettingsDlg, RefusesZeroesAndGivesATickedHiddenColumn50)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAmSettingsDlg dialog(frame);
    dialog.seconds = 5;
    dialog.ordersText = _T("50");
    std::vector<std::string> boxes;
    const INT_PTR result = dlgtest::RunModal(dialog, [&] {
        // A failed ASSERT leaves only this callback, not the test, so the result is asserted again
        // after the loop.
        ASSERT_EQ(dialog.columnsList.GetCount(), 15);
        EXPECT_EQ(dialog.columnsList.GetCheck(ItemOf(dialog, 12)), 0) << "Tif starts hidden";
        dialog.columnsList.SetCheck(ItemOf(dialog, 12), 1);
        // Drops earlier box records, so the two counted below come from the refusals alone.
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.SetDlgItemText(activity::IdOrders, _T("0"));
        dlgtest::Click(dialog, IDOK);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // With 25 orders in place, the zero seconds are all that is left to refuse. The first
        // refusal left the dialog open, so the same controls are edited on.
        dialog.SetDlgItemText(activity::IdOrders, _T("25"));
        dialog.SetDlgItemText(activity::IdSeconds, _T("0"));
        dlgtest::Click(dialog, IDOK);
        for (const std::string& box : dlgtest::TakeBoxes())
            boxes.push_back(box);
        dialog.SetDlgItemText(activity::IdSeconds, _T("3"));
        dlgtest::Click(dialog, IDOK);
    });
    ASSERT_EQ(result, IDOK);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Activity Monitor Settings|Please enter the number of orders to display.");
    EXPECT_EQ(boxes[1], "Activity Monitor Settings|Please enter the number of seconds for unconfirmed orders.");
    EXPECT_EQ(dialog.ordersText, CString(_T("25")));
    EXPECT_EQ(dialog.seconds, 3);
    ASSERT_EQ(dialog.columns.size(), 15u);
    for (const auto& [type, width] : dialog.columns) {
        // Type 12 is tested first because it would otherwise fall through to 70. Types 13 and 14
        // were not ticked and keep width 0.
        const int expected = type == 12 ? 50 : (type == 9 || type == 10 ? 90 : (type > 12 ? 0 : 70));
        EXPECT_EQ(width, expected) << type;
    }
}

// A click on an arrow of the seconds spin steps the edit by 1, never below
// 1, and an emptied edit steps from nothing without a box.
TEST_F(ActivitySettingsDlg, TheSecondsSpinStepsByOneFromOne)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAmSettingsDlg dialog(frame);
    dialog.seconds = 5;
    dialog.ordersText = _T("50");
    struct Case {
        const wchar_t* before;
        bool up;
        const wchar_t* after;
    };
    std::vector<std::string> boxes;
    dlgtest::RunModal(dialog, [&] {
        CWnd* spin = dialog.GetDlgItem(activity::IdSecondsSpin);
        ASSERT_NE(spin, nullptr);
        CRect rect;
        spin->GetClientRect(&rect);
        qel::gui::TakeMessageBoxRecords();
        for (const Case& c : {Case{L"5", true, L"6"}, Case{L"2", false, L"1"}, Case{L"1", false, L"1"},
                              Case{L"", true, L"1"}}) {
            dialog.SetDlgItemText(activity::IdSeconds, c.before);
            // The upper half of the spin steps up and the lower half down: at a height of 20 the
            // clicks land at y 5 and y 15.
            const LPARAM at = MAKELPARAM(rect.Width() / 2, c.up ? rect.Height() / 4 : rect.Height() * 3 / 4);
            // Queued in case a box appears; the box would still be recorded and fail the check at
            // the end. An unused answer is cleared after the click.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            spin->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            spin->SendMessage(WM_LBUTTONUP, 0, at);
            qel::gui::ClearMessageBoxAnswers();
            CString text;
            dialog.GetDlgItemText(activity::IdSeconds, text);
            EXPECT_EQ(std::wstring(text.GetString()), std::wstring(c.after))
                << "from \"" << CStringA(c.before).GetString() << (c.up ? "\" up" : "\" down");
        }
        for (const std::string& box : dlgtest::TakeBoxes())
            boxes.push_back(box);
        dlgtest::Click(dialog, IDCANCEL);
    });
    // The streamed front() is evaluated only on failure, when there is an entry to read.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(ActivitySettingsDlg, AllMeansNoLimitAndIsWrittenAsMinusOne)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    int shown = 0;
    H.Global->ModalDialogHook = [&](CDialog* shownDialog) {
        auto* dialog = dynamic_cast<CAmSettingsDlg*>(shownDialog);
        ++shown;
        // The casts give both returns the type INT_PTR, as the lambda's deduced return type
        // requires.
        if (dialog == nullptr)
            return static_cast<INT_PTR>(IDCANCEL);
        EXPECT_EQ(dialog->ordersText, CString(_T("50")));
        return dlgtest::RunModal(*dialog, [dialog] {
            dialog->SetDlgItemText(activity::IdOrders, _T("All"));
            dlgtest::Click(*dialog, IDOK);
        });
    };
    frame->SendMessage(WM_COMMAND, activity::SettingsCommand);
    // The hook refers to locals of this test, so it is removed before they go.
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(frame->TopNumOrders, -1);
    // 60 orders exceed the former limit of 50, which would have dropped ten.
    for (int id = 1; id <= 60; ++id)
        Push(*frame, activity_test::Update(id));
    EXPECT_EQ(frame->top->Orders().size(), 60u);
    frame->SaveSettings(0);
    // The fallback of 0 tells a missing key from a stored -1.
    EXPECT_EQ(GetPrivateProfileInt(CAmFrame::Section, _T("TopNumOrders"), 0, H.Global->LastStateIni), -1);
}

// "Clear All" and OK hide every column of both panes: a copy then has an
// empty header line and empty order lines.
TEST_F(ActivitySettingsDlg, ClearAllHidesEveryColumnOfBothPanes)
{
    CAmFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    H.Global->ModalDialogHook = [&](CDialog* shownDialog) {
        auto* dialog = dynamic_cast<CAmSettingsDlg*>(shownDialog);
        if (dialog == nullptr)
            return static_cast<INT_PTR>(IDCANCEL);
        return dlgtest::RunModal(*dialog, [dialog] {
            dlgtest::Click(*dialog, activity::IdClearAll);
            dlgtest::Click(*dialog, IDOK);
        });
    };
    frame->SendMessage(WM_COMMAND, activity::SettingsCommand);
    H.Global->ModalDialogHook = nullptr;
    for (CAmView* pane : {static_cast<CAmView*>(frame->top), static_cast<CAmView*>(frame->bottom)}) {
        ASSERT_EQ(pane->Grid().GetColumnCount(), 15);
        // Hidden columns stay in the grid at width 0, so the count is still 15.
        for (int position = 0; position < 15; ++position)
            EXPECT_EQ(pane->Grid().GetColumnWidth(position), 0) << position;
    }
    Push(*frame, activity_test::Update(7));
    frame->top->Orders().front()->selected = true;
    // One line end closes the header and one the selected order; hidden columns add neither text
    // nor tabs.
    EXPECT_EQ(frame->top->BuildCopyText(), CString(_T("\r\n\r\n")));
}

} // namespace
