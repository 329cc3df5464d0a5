// The group risk window's settings sheet: the General page (schemes and a
// picked colour, a stored scheme index, the columns, the totals row and its
// columns) and the Highlighting page (its checks in order, the spins), the
// values taken back on OK and nothing on Cancel; both pages and the totals
// columns dialog grabbed (group-risk-settings.png,
// group-risk-settings-highlighting.png, group-risk-totals-columns.png).
#include "GroupRiskFixture.h"
#include "../SheetTesting.h"

#include "FrontEnd/Manager/framework/controls/ColourButton.h"
#include "FrontEnd/Manager/framework/controls/ColourPopup.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

namespace {

using sheettest::Check;
using sheettest::ComboOf;
using sheettest::ComboText;
using sheettest::Press;
using grtest::GroupRiskTest;

// SetCurSel sends no notification to the parent, so CBN_SELCHANGE is sent by hand for the page to
// react as it would to a user's choice. A text that is not in the list gives -1, which clears the
// selection.
void Choose(CWnd& page, int id, const wchar_t* text)
{
    CComboBox& box = ComboOf(page, id);
    box.SetCurSel(box.FindStringExact(-1, text));
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
}

// A spin's arrow as the spin reports it.
void Spin(CWnd& page, int id, int delta)
{
    // iPos stays 0, so the page has to work out the new value from the edit's text and the delta.
    NMUPDOWN info{};
    info.hdr.hwndFrom = ::GetDlgItem(page.m_hWnd, id);
    info.hdr.idFrom = static_cast<UINT_PTR>(id);
    info.hdr.code = UDN_DELTAPOS;
    info.iDelta = delta;
    page.SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
}

// Pictures go beside the running module. Without a slash in its path, rfind gives npos, adding 1
// wraps to 0, and the bare name is returned.
std::string Picture(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// Drives the view's own settings command from end to end. OnSettings builds the sheet and takes
// its values back, while a hook replaces the modal loop, so a test can work on the open pages and
// then choose how the sheet ends.
class GroupRiskSheetTest : public GroupRiskTest {
protected:
    // Runs the settings command with the sheet open modeless: both pages
    // made, `edit` on the open sheet, then OK (when `ok`) or Cancel.
    void RunSheet(CGroupRiskView& view, const std::function<void(CPropertySheet&)>& edit, bool ok = true)
    {
        // The hook captures this function's locals by reference, so it must not outlive the call.
        // That is why it is cleared as soon as OnSettings returns.
        Global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            EXPECT_TRUE(sheet->Create(Main));
            sheet->ShowWindow(SW_SHOW);
            // A property page gets its window when it is first activated. Visiting page 1 and
            // going back gives both pages their controls before edit touches them.
            sheet->SetActivePage(1);
            sheet->SetActivePage(0);
            qel::gui::PumpPending();
            // Message boxes recorded while the sheet was opening are dropped, so edit starts with
            // an empty record.
            qel::gui::TakeMessageBoxRecords();
            if (edit)
                edit(*sheet);
            if (!ok)
                return IDCANCEL;
            // Pressing OK makes the sheet run its pages' checks and take their values. For Cancel
            // no button is pressed, and the returned id alone tells the command how the sheet
            // ended.
            sheet->PressButton(PSBTN_OK);
            return IDOK;
        };
        view.OnSettings();
        Global.ModalSheetHook = nullptr;
    }
    // The page order is fixed for these two helpers: 0 is General and 1 is Highlighting.
    static CGrSettingsDlg& General(CPropertySheet& sheet) { return *dynamic_cast<CGrSettingsDlg*>(sheet.GetPage(0)); }
    static CGrNotifPg& Highlighting(CPropertySheet& sheet) { return *dynamic_cast<CGrNotifPg*>(sheet.GetPage(1)); }
};

TEST_F(GroupRiskSheetTest, SchemesAPickedColourAndTheColumnsComeBackOnOkAndNothingOnCancel)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    view.Look.Theme = 12; // not a scheme of the list
    // A hidden column is one of width 0. The page derives its check marks from the widths, and OK
    // turns them back into widths.
    view.GetListCtrl().SetColumnWidth(3, 0);
    RunSheet(view, [&](CPropertySheet& sheet) {
        CGrSettingsDlg& general = General(sheet);
        EXPECT_EQ(std::wstring(ComboText(general, CGrSettingsDlg::SchemeId).GetString()), L"Dark");
        CCheckListBox& columns = *static_cast<CCheckListBox*>(general.GetDlgItem(CGrSettingsDlg::ColumnsId));
        ASSERT_EQ(columns.GetCount(), grouprisk::DataColumns);
        CString first;
        columns.GetText(0, first);
        EXPECT_EQ(std::wstring(first.GetString()), L"Master Group");
        EXPECT_EQ(columns.GetCheck(3), 0) << "a hidden column is unchecked";
        EXPECT_EQ(columns.GetCheck(2), 1);
        // One column is shown and another hidden in the same run, so both directions are covered
        // by a single OK.
        columns.SetCheck(3, 1);
        columns.SetCheck(5, 0);
    });
    EXPECT_EQ(view.Look.Theme, 100) << "an unknown index shows Dark and stores 100";
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(3), 70) << "a column shown again is 70 wide";
    EXPECT_EQ(view.GetListCtrl().GetColumnWidth(5), 0);

    RunSheet(view, [&](CPropertySheet& sheet) {
        CGrSettingsDlg& general = General(sheet);
        Choose(general, CGrSettingsDlg::SchemeId, L"Storm");
        // A scheme's colours are the buttons' colours and default colours.
        struct Case {
            UINT button;
            COLORREF storm;
        };
        // Each button is looked up by its control id. 1003 is the text colour, as the TextColor
        // check after this run confirms.
        const Case cases[] = {{1024, RGB(58, 110, 165)}, {1003, RGB(255, 255, 255)}, {1658, RGB(0, 0, 0)}};
        for (const Case& c : cases) {
            auto* button = static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(general.m_hWnd, c.button)));
            EXPECT_EQ(button->GetColor(), c.storm) << c.button;
            EXPECT_EQ(button->GetDefaultColor(), c.storm) << c.button;
        }
        Choose(general, CGrSettingsDlg::SchemeId, L"White");
        // The colour popup is never opened. Its closing message is sent to the page and the button
        // is given the colour by hand, after which the scheme must read Custom.
        general.SendMessage(WM_COLOUR_SELENDOK, RGB(1, 2, 3), 1003);
        auto* text = static_cast<CColourButton*>(CWnd::FromHandle(::GetDlgItem(general.m_hWnd, 1003)));
        text->SetColor(RGB(1, 2, 3));
        EXPECT_EQ(std::wstring(ComboText(general, CGrSettingsDlg::SchemeId).GetString()), L"Custom");
    });
    // Custom is stored as 10. Only the picked text colour differs from White, whose other colours
    // were filled in when that scheme was chosen.
    EXPECT_EQ(view.Look.Theme, 10);
    EXPECT_EQ(view.Look.FirstColor, RGB(255, 255, 255)) << "White's colours stay";
    EXPECT_EQ(view.Look.TotalColor, RGB(255, 255, 128));
    EXPECT_EQ(view.Look.TextColor, RGB(1, 2, 3));
    // The value is read from the file rather than the view, which shows that OK also saves the
    // settings.
    EXPECT_EQ(GetPrivateProfileString(frame->SectionName, _T("SkinTheme"), _T(""), Global.LastStateIni), _T("10"))
        << "saved after OK";

    RunSheet(view, [&](CPropertySheet& sheet) { Choose(General(sheet), CGrSettingsDlg::SchemeId, L"Lava"); }, false);
    EXPECT_EQ(view.Look.Theme, 10) << "Cancel changes nothing";
}

TEST_F(GroupRiskSheetTest, TheTotalsRowNeedsAPositionAndItsColumnsDialogClearsToMinusOne)
{
    Group(L"A", 100'000);
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    view.m_totalRowPos = -1;
    view.m_totalCols.fill(-1);
    // One column is set at the start, so that Clear all has something to remove.
    view.m_totalCols[0] = 1;
    const auto answer = [&](int button, int end) {
        return [button, end](CDialog& dialog) -> INT_PTR {
            EXPECT_TRUE(dialog.Create(CGrTotalColsDlg::IDD, nullptr));
            auto& list = *static_cast<CCheckListBox*>(dialog.GetDlgItem(CGrTotalColsDlg::ListId));
            EXPECT_EQ(list.GetCount(), 17) << "the name and percentage columns are never offered";
            CString first, last;
            list.GetText(0, first);
            list.GetText(16, last);
            EXPECT_EQ(std::wstring(first.GetString()), L"$Buying Power");
            EXPECT_EQ(std::wstring(last.GetString()), L"$Total Exp");
            if (button != 0)
                Press(dialog, button);
            // Just one of the three runs matches this test, so the picture is taken once, with
            // every row checked and before the ending button can close the window.
            if (button == CGrTotalColsDlg::SelectAllId && end == IDOK) {
                EXPECT_TRUE(qel::gui::GrabWindowToPng(dialog.GetSafeHwnd(),
                                                      qel::Utf8ToWide(Picture("group-risk-totals-columns.png").c_str())));
            }
            Press(dialog, end);
            // The ending button may already have destroyed the window, so the handle is checked
            // before destroying it here.
            if (dialog.GetSafeHwnd() != nullptr)
                dialog.DestroyWindow();
            return end;
        };
    };
    RunSheet(view, [&](CPropertySheet& sheet) {
        CGrSettingsDlg& general = General(sheet);
        EXPECT_FALSE(general.GetDlgItem(CGrSettingsDlg::ColsId)->IsWindowEnabled());
        Check(general, CGrSettingsDlg::TotalRowId, true);
        EXPECT_TRUE(general.GetDlgItem(CGrSettingsDlg::ColsId)->IsWindowEnabled());
        EXPECT_EQ(ComboOf(general, CGrSettingsDlg::TotalPosId).GetCurSel(), 0) << "Top of page at once";
        // Checking the totals row selects the top position by itself, so the selection has to be
        // cleared by hand to reach the refusal.
        ComboOf(general, CGrSettingsDlg::TotalPosId).SetCurSel(-1);
        EXPECT_EQ(std::wstring(LeaveActivePage(sheet, L"Group Risk Settings").GetString()),
                  L"Please select a position for the 'Totals' row.");
        Choose(general, CGrSettingsDlg::TotalPosId, L"Bottom of page");
        general.DialogRunner = answer(CGrTotalColsDlg::ClearAllId, IDOK);
        Press(general, CGrSettingsDlg::ColsId);
        for (int id : general.m_totalCols)
            ASSERT_EQ(id, -1);
        // The set is all -1 after the first run. If the cancelled Select all leaked through, the
        // first element would be 1.
        general.DialogRunner = answer(CGrTotalColsDlg::SelectAllId, IDCANCEL);
        Press(general, CGrSettingsDlg::ColsId);
        EXPECT_EQ(general.m_totalCols[0], -1) << "Cancel keeps the set";
        general.DialogRunner = answer(CGrTotalColsDlg::SelectAllId, IDOK);
        Press(general, CGrSettingsDlg::ColsId);
    });
    EXPECT_EQ(view.m_totalRowPos, 1);
    // List rows are not column ids. The ids 0, 4, 12, 15 and 18 are left out, so row 3 of the
    // dialog is column 5. The chosen ids are packed at the front, with -1 in the rest.
    const std::array<int, 17> summed = {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 16, 17, 19, 20, 21};
    for (std::size_t i = 0; i < summed.size(); ++i)
        EXPECT_EQ(view.m_totalCols[i], summed[i]) << i;
    for (std::size_t i = summed.size(); i < view.m_totalCols.size(); ++i)
        EXPECT_EQ(view.m_totalCols[i], -1) << i;
    EXPECT_FALSE(view.GetTotalsCellText(1).IsEmpty());
    EXPECT_TRUE(view.GetTotalsCellText(4).IsEmpty()) << "a percentage is never summed";
}

TEST_F(GroupRiskSheetTest, TheHighlightingChecksRunInOrder)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CGroupRiskView& view = *frame->View;
    // The rows pin down which refusal wins when several rules are broken. With -1, 200, 300 the
    // sign of the initial level is named although 300 is over 100, and with 10, 200, -3 the
    // negative critical level is named before the wrong order. Equal levels are refused, as 60 and
    // 60 show. The balance levels run the other way, critical below warning, and 0 is allowed
    // there.
    struct Case {
        bool percent;
        const wchar_t *initial, *warning, *critical;
        bool balance;
        const wchar_t *balWarning, *balCritical;
        const wchar_t* refusal; // empty: the page may be left
    } cases[] = {
        {true, L"0", L"50", L"100", false, L"0", L"0", L""},
        {true, L"0", L"0", L"100", false, L"0", L"0", L"Initial Level must be less than Warning Level."},
        {true, L"10", L"20", L"101", false, L"0", L"0", L"Critical Level must not exceed 100."},
        {true, L"50", L"40", L"90", false, L"0", L"0", L"Initial Level must be less than Warning Level."},
        {true, L"10", L"60", L"60", false, L"0", L"0", L"Warning Level must be less than Critical Level."},
        {true, L"-1", L"200", L"300", false, L"0", L"0", L"Initial Level must be a positive number."},
        {true, L"10", L"200", L"-3", false, L"0", L"0", L"Critical Level must be a positive number."},
        {false, L"90", L"50", L"200", false, L"0", L"0", L""},
        {false, L"90", L"50", L"200", true, L"5,000", L"5,000", L"Critical Level must be less than Warning Level."},
        {false, L"90", L"50", L"200", true, L"5,000", L"0", L""},
    };
    RunSheet(view, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CGrNotifPg& page = Highlighting(sheet);
        // The cases share one open page, so each sets both switches and all five levels. Anything
        // left out would keep the value of the case before.
        for (const Case& c : cases) {
            Check(page, CGrNotifPg::HiliteBpId, c.percent);
            Check(page, CGrNotifPg::HiliteBalanceId, c.balance);
            page.SetDlgItemText(CGrNotifPg::InitialId, c.initial);
            page.SetDlgItemText(CGrNotifPg::WarningId, c.warning);
            page.SetDlgItemText(CGrNotifPg::CriticalId, c.critical);
            page.SetDlgItemText(CGrNotifPg::BalWarningId, c.balWarning);
            page.SetDlgItemText(CGrNotifPg::BalCriticalId, c.balCritical);
            EXPECT_EQ(std::wstring(LeaveActivePage(sheet, L"Group Risk Settings").GetString()), c.refusal)
                << CStringA(c.initial).GetString() << " " << CStringA(c.warning).GetString() << " "
                << CStringA(c.critical).GetString() << " " << CStringA(c.balWarning).GetString();
        }
        // The controls follow their switches once the sheet is idle.
        Check(page, CGrNotifPg::HiliteBpId, false);
        Check(page, CGrNotifPg::HiliteBalanceId, false);
        // A modal loop sends WM_KICKIDLE when it runs out of messages, and the pages enable their
        // controls on it. The sheet is modeless here, so the message is sent by hand after each
        // change of a switch.
        sheet.SendMessage(WM_KICKIDLE, 0, 0);
        EXPECT_FALSE(page.GetDlgItem(CGrNotifPg::InitialId)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(CGrNotifPg::BalWarningId)->IsWindowEnabled());
        EXPECT_TRUE(page.GetDlgItem(CGrNotifPg::HiliteBpId)->IsWindowEnabled());
        // This also leaves the page in a state that OK accepts: 90 over 50 does not matter with
        // the percentage check off, and the balance levels 5,000 and 0 are in order.
        Check(page, CGrNotifPg::HiliteBalanceId, true);
        sheet.SendMessage(WM_KICKIDLE, 0, 0);
        EXPECT_TRUE(page.GetDlgItem(CGrNotifPg::BalWarningId)->IsWindowEnabled());
        EXPECT_FALSE(page.GetDlgItem(CGrNotifPg::WarningId)->IsWindowEnabled());
    });
    EXPECT_FALSE(view.Look.HiliteBp);
    EXPECT_TRUE(view.Look.HiliteBalance);
    EXPECT_EQ(view.Look.BpInitialLevel, 90) << "levels of switched-off checks are kept as typed";
    // The level was typed as "5,000", so the thousands separator must be skipped when the text is
    // read.
    EXPECT_NEAR(view.Look.BalWarningLevel, 5000, 1e-9);
    EXPECT_NEAR(view.Look.BalCriticalLevel, 0, 1e-9);
}

TEST_F(GroupRiskSheetTest, SpinsStopAtOneHundredAndAtZero)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        CGrNotifPg& page = Highlighting(sheet);
        Check(page, CGrNotifPg::HiliteBpId, true);
        Check(page, CGrNotifPg::HiliteBalanceId, true);
        const auto text = [&](int id) {
            CString value;
            page.GetDlgItemText(id, value);
            return std::wstring(value.GetString());
        };
        // The two kinds of spin treat the delta differently. For a percentage it is subtracted: 99
        // with -1 gives 100, 100 stays at the limit, and "abc" counts as 0 and becomes 1. For a
        // balance it is added in steps of 100: 1,950 with 1 gives 2,050, while 50 with -1 would
        // give -50 and stops at 0.
        struct Case {
            int edit, spin;
            const wchar_t* before;
            int delta;
            const wchar_t* after;
        } cases[] = {
            {CGrNotifPg::CriticalId, CGrNotifPg::CriticalSpinId, L"100", -1, L"100"},
            {CGrNotifPg::CriticalId, CGrNotifPg::CriticalSpinId, L"99", -1, L"100"},
            {CGrNotifPg::InitialId, CGrNotifPg::InitialSpinId, L"0", 1, L"0"},
            {CGrNotifPg::WarningId, CGrNotifPg::WarningSpinId, L"abc", -1, L"1"},
            {CGrNotifPg::BalWarningId, CGrNotifPg::BalWarningSpinId, L"50", -1, L"0"},
            {CGrNotifPg::BalCriticalId, CGrNotifPg::BalCriticalSpinId, L"1,950", 1, L"2,050"},
        };
        for (const Case& c : cases) {
            page.SetDlgItemText(c.edit, c.before);
            Spin(page, c.spin, c.delta);
            qel::gui::PumpPending(); // the balance edits format their text
            EXPECT_EQ(text(c.edit), c.after) << CStringA(c.before).GetString() << " " << c.delta;
        }
    }, false);
}

TEST_F(GroupRiskSheetTest, PicturesOfThePages)
{
    Group(L"A");
    CGroupRiskFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    RunSheet(*frame->View, [&](CPropertySheet& sheet) {
        // The sheet is raised and messages are pumped for a while, so that it is painted before
        // the grab.
        sheet.BringWindowToTop();
        sheet.SetActiveWindow();
        qel::gui::PumpFor(100);
        EXPECT_TRUE(
            qel::gui::GrabWindowToPng(sheet.GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-settings.png").c_str())));
        sheet.SetActivePage(1);
        // With this check on and the balance check left at its default of off, the picture shows
        // one group of controls enabled and the other disabled.
        Check(Highlighting(sheet), CGrNotifPg::HiliteBpId, true);
        sheet.SendMessage(WM_KICKIDLE, 0, 0); // the balance controls off with their switch
        qel::gui::PumpFor(100);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(Picture("group-risk-settings-highlighting.png").c_str())));
    }, false);
}

} // namespace
