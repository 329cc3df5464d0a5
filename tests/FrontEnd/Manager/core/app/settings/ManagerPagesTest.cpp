// The Manager and Highlighting pages: the theme table, the column list, the
// checks on leaving, the spin arithmetic, the enabling by the sheet's idle
// time and Restore Defaults; manager-page.png and highlighting-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/settings/MgrPages.h"
#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <iostream>
#include <string>

// SetUp calls this before a test creates the sheet, because the page dialogs are built from
// resources when their windows are made.
void UseManagerPagesResources() { QEL_USE_RESOURCES(ManagerPages); }
void UseCoreStringsForSettings();

namespace {

// The sheet is given plain pointers to the two pages, which are members beside it. Members die in
// reverse order, pages first, so TearDown destroys the sheet's window while all three objects
// still exist.
class ManagerPagesTest : public ::testing::Test {
protected:
    // Fills the fields of both pages but creates no window. Each test sets further fields or the
    // start page first and then calls sheet.Create(), which loads the controls from them.
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseManagerPagesResources();
        UseSettingsDialogStrings();
        UseCoreStringsForSettings();
        // Drops answers and records left by an earlier test, since Leave() counts the boxes it
        // finds.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        // Columns 0, 3, 6 and so on get width 0, which the page takes as hidden; the others get
        // 60. Column 0 is thus the hidden sample and column 1 the shown one in the checks on
        // m_columnStates.
        for (int i = 0; i < CMgrGeneralPg::ColumnCount; ++i) {
            CString name;
            name.Format(L"Column %d", i);
            manager.m_columnNames.push_back(name);
            manager.m_columnWidths.push_back(i % 3 == 0 ? 0 : 60);
        }
        std::wcscpy(manager.m_font.lfFaceName, L"Arial");
        manager.m_font.lfHeight = -16; // 12 points at 96 dots per inch
        manager.m_font.lfWeight = FW_BOLD;
        // The default font is copied first and then differs in face and weight but not in height,
        // so Restore Defaults has to turn "Arial 12 pt Bold" into "Tahoma 12 pt".
        manager.m_defaultFont = manager.m_font;
        std::wcscpy(manager.m_defaultFont.lfFaceName, L"Tahoma");
        manager.m_defaultFont.lfWeight = FW_NORMAL;
        manager.m_strProductTitle = hilite.m_strProductTitle = L"Qel Manager";
        // The order counts: the Manager page gets index 0 and the Highlighting page index 1, which
        // nStartPage and Leave() rely on.
        sheet.AddPage(&manager);
        sheet.AddPage(&hilite);
    }
    void TearDown() override
    {
        if (sheet.m_hWnd)
            sheet.DestroyWindow();
        qel::gui::PumpPending();
    }
    // Tries to switch to the other page, which makes the active page check and store its controls.
    // Returns an empty string when the page let go, the refusal's text when it showed one box, and
    // "?" for any other number of boxes. After a success the sheet returns to the page it came
    // from, so the next steps find it active.
    std::wstring Leave()
    {
        // The answer must be queued before the switch, because a refusal opens its message box
        // inside SetActivePage.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const int from = sheet.GetActiveIndex();
        const BOOL left = sheet.SetActivePage(from == 0 ? 1 : 0);
        // If no box came up the answer is still queued, and would otherwise be given to a later
        // box.
        qel::gui::ClearMessageBoxAnswers();
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (left) {
            sheet.SetActivePage(from);
            return L"";
        }
        // "?" matches none of the expected texts, so a refusal without a box, or with two, fails
        // in the caller's comparison.
        if (boxes.size() != 1u)
            return L"?";
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Qel Manager Settings");
        return boxes[0].text.GetString();
    }
    // The id must belong to a combo box on that page, as the pointer is cast and dereferenced
    // without a test.
    CComboBox& Combo(CWnd& page, int id) { return *static_cast<CComboBox*>(page.GetDlgItem(id)); }
    // BM_CLICK makes the button notify its page as a real click does, so the page's handler runs.
    // CheckDlgButton changes the mark without that notification.
    void Click(CWnd& page, int id)
    {
        ::SendMessage(::GetDlgItem(page.m_hWnd, id), BM_CLICK, 0, 0);
        qel::gui::PumpPending();
    }
    bool Enabled(CWnd& page, int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }

    COeSettingsSheet sheet{L"Qel Manager Settings"};
    CMgrGeneralPg manager;
    CMgrHilitePg hilite;
};

} // namespace

// Uses plain TEST, as these are static functions that need neither the sheet nor a window.
TEST(ManagerThemeTest, ThemeCodesAndPositions)
{
    // Known codes survive the round trip, for example 7 to position 1 and back to 7. Codes outside
    // the table fall to the last position: 10 gives 11, and position 11 gives 100, so they come
    // back changed.
    const struct {
        int code, position, storedBack;
    } cases[] = {
        {11, 0, 11}, {7, 1, 7}, {9, 9, 9}, {0, 10, 0}, {100, 11, 100}, {10, 11, 100}, {-3, 11, 100},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CMgrGeneralPg::ThemePosition(c.code), c.position) << c.code;
        EXPECT_EQ(CMgrGeneralPg::ThemeCode(CMgrGeneralPg::ThemePosition(c.code)), c.storedBack) << c.code;
    }
    EXPECT_EQ(CMgrGeneralPg::ThemeSample(2, 0), RGB(150, 130, 92));
    EXPECT_EQ(CMgrGeneralPg::ThemeSample(11, 1), RGB(12, 12, 12));
    // The limits stop a step but don't pull a value into the range: 150 stays 150 on the way up
    // and -4 stays -4 on the way down.
    const struct {
        int value;
        bool up;
        int want;
    } spins[] = {{99, true, 100}, {100, true, 100}, {150, true, 150}, {1, false, 0}, {0, false, 0}, {-4, false, -4}};
    for (const auto& s : spins)
        EXPECT_EQ(CMgrHilitePg::Spin(s.value, s.up), s.want) << s.value << (s.up ? " up" : " down");
}

TEST_F(ManagerPagesTest, ManagerPageColumnsThemeAndChecks)
{
    // 10 is a code without a position of its own, so leaving the page untouched must still change
    // the stored value to 100.
    manager.m_nThemeCode = 10;
    manager.m_nSortInterval = 2;
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"manager-page.png")));
    std::cout << "manager page: " << CStringA(GalleryPath(L"manager-page.png")).GetString() << '\n';
    EXPECT_EQ(Combo(manager, 1214).GetCurSel(), 11) << "code 10 shows Dark";
    EXPECT_EQ(Combo(manager, 1779).GetCount(), 4) << "no Options Risk without the permission";
    CString font;
    manager.GetDlgItemText(1219, font);
    EXPECT_EQ(std::wstring(font.GetString()), L"Arial 12 pt Bold");
    // The interval list is off although an interval of 2 was given, because auto-sort is not on.
    EXPECT_FALSE(Enabled(manager, 1097));

    // The controls are written back to the page's fields on leaving, so each check of a field
    // follows a Leave().
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(manager.m_nThemeCode, 100) << "and is stored as 100";
    EXPECT_EQ(manager.m_columnStates[0], 0);
    EXPECT_EQ(manager.m_columnStates[1], 1);

    // Auto-sort on without an interval picks 60 seconds.
    Combo(manager, 1097).SetCurSel(-1);
    Click(manager, 1103);
    EXPECT_TRUE(Enabled(manager, 1097));
    EXPECT_EQ(Combo(manager, 1097).GetCurSel(), 4);
    // Each case empties one list while the others hold a choice, so just one check can refuse. The
    // auto-sort case needs the box that was switched on above.
    const struct {
        const char* what;
        int combo;
        const wchar_t* text;
    } checks[] = {
        {"auto-sort", 1097, L"Please select an auto-sort interval."},
        {"update", 1100, L"Please select an update interval."},
        {"double-click", 1779, L"Please select a double-click event."},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.what);
        // The choice is put back at the end of the case, otherwise the next case would meet two
        // missing choices.
        const int kept = Combo(manager, c.combo).GetCurSel();
        Combo(manager, c.combo).SetCurSel(-1);
        EXPECT_EQ(Leave(), c.text);
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.combo);
        Combo(manager, c.combo).SetCurSel(kept);
    }

    // Clear All hides every column; Restore Defaults shows them all again,
    // keeps the interval, and takes the default font.
    Click(manager, 1153);
    EXPECT_EQ(Leave(), L"");
    // Column 1 is looked at because it was shown before; column 0 was hidden already and would
    // prove nothing.
    EXPECT_EQ(manager.m_columnStates[1], 0);
    // Index 3 differs from the 4 picked above and is still found after Restore Defaults, even
    // though auto-sort itself goes off.
    Combo(manager, 1097).SetCurSel(3);
    Click(manager, 1041);
    EXPECT_EQ(Leave(), L"");
    // Column 0 started with width 0, so a 1 here must come from Restore Defaults.
    EXPECT_EQ(manager.m_columnStates[0], 1);
    EXPECT_EQ(manager.m_nThemeCode, 9) << "Night";
    EXPECT_EQ(manager.m_nUpdateInterval, 0);
    EXPECT_EQ(manager.m_nDoubleClick, 1);
    EXPECT_FALSE(manager.m_bAutoSort);
    EXPECT_EQ(manager.m_nSortInterval, 3) << "the interval stays";
    manager.GetDlgItemText(1219, font);
    EXPECT_EQ(std::wstring(font.GetString()), L"Tahoma 12 pt");
}

TEST_F(ManagerPagesTest, HighlightingLevelsAreCheckedOnlyWhenTheirBoxIsOn)
{
    // Opens the sheet on the Highlighting page, so Leave() goes from index 1 to 0 and back.
    sheet.m_psh.nStartPage = 1;
    ASSERT_TRUE(sheet.Create());
    sheet.ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    CString label;
    hilite.GetDlgItemText(1177, label);
    EXPECT_EQ(std::wstring(label.GetString()),
        L"Highlight individual accounts when their BP Used reaches certain percentages of their Buying Power/Margin");
    // The sheet's idle time enables what follows each box.
    sheet.SendMessage(WM_KICKIDLE);
    EXPECT_FALSE(Enabled(hilite, 1179));
    // CheckDlgButton sends no click notification, so the edits follow the box at the next
    // WM_KICKIDLE, sent by hand here.
    hilite.CheckDlgButton(1177, BST_CHECKED);
    sheet.SendMessage(WM_KICKIDLE);
    EXPECT_TRUE(Enabled(hilite, 1179));
    EXPECT_TRUE(Enabled(hilite, 1181));
    EXPECT_FALSE(Enabled(hilite, 2108));
    EXPECT_FALSE(Enabled(hilite, 1186));
    // No idle message is sent by hand this time; the click and the pumping in Click() must be
    // enough to enable the amount.
    Click(hilite, 1185);
    EXPECT_TRUE(Enabled(hilite, 1186));
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"highlighting-page.png")));
    hilite.CheckDlgButton(1185, BST_UNCHECKED);

    // A focus of 0 marks a case that is accepted, where no control has to receive the focus.
    struct Case {
        const char* what;
        int box, warnId, critId, warn, crit;
        const wchar_t* text;
        int focus;
    };
    // The order of the checks shows in cases that break two rules: 101 and 5 is out of range and
    // also not ascending, and the range message wins. Equal levels are refused, so warning must be
    // strictly below critical, while 0 passes despite the word "positive".
    const Case cases[] = {
        {"0 and 1", 1177, 1179, 1184, 0, 1, L"", 0},
        {"warning below 0", 1177, 1179, 1184, -1, 5, L"Exposure Warning Level must be a positive number.", 1179},
        {"critical below 0", 1177, 1179, 1184, 1, -5, L"Exposure Critical Level must be a positive number.", 1184},
        {"warning 101", 1177, 1179, 1184, 101, 5, L"Exposure Warning Level must not exceed 100.", 1179},
        {"critical 101", 1177, 1179, 1184, 5, 101, L"Exposure Critical Level must not exceed 100.", 1184},
        {"both 100", 1177, 1179, 1184, 100, 100, L"Exposure Warning Level must be less than Exposure Critical Level.", 1179},
        {"P/L both 100", 1178, 2108, 1205, 100, 100, L"P/L Warning Level must be less than P/L Critical Level.", 2108},
        {"P/L critical 101", 1178, 2108, 1205, 5, 101, L"P/L Critical Level must not exceed 100.", 1205},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One of the two boxes is on in each case, so the other pair of levels can't cause the
        // refusal.
        hilite.CheckDlgButton(1177, c.box == 1177 ? BST_CHECKED : BST_UNCHECKED);
        hilite.CheckDlgButton(1178, c.box == 1178 ? BST_CHECKED : BST_UNCHECKED);
        // The cast suits the UINT parameter, and TRUE makes the value signed, so -1 is written as
        // "-1" and not as a huge number.
        hilite.SetDlgItemInt(c.warnId, static_cast<UINT>(c.warn), TRUE);
        hilite.SetDlgItemInt(c.critId, static_cast<UINT>(c.crit), TRUE);
        EXPECT_EQ(Leave(), c.text);
        if (c.focus) {
            EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus);
        }
        // With the box clear the same levels pass.
        hilite.CheckDlgButton(c.box, BST_UNCHECKED);
        EXPECT_EQ(Leave(), L"");
        // 75 and 95 are an acceptable pair, so no bad level is carried into the next case.
        hilite.SetDlgItemInt(c.warnId, 75, TRUE);
        hilite.SetDlgItemInt(c.critId, 95, TRUE);
    }

    // The spin buttons do their own arithmetic on the edit's number.
    hilite.SetDlgItemInt(1179, 100, TRUE);
    // The notification is built by hand, so the page's handler is tested without the spin
    // control's own position. A negative delta is the up arrow: -1 leaves 100 at its limit, and +1
    // takes it to 99.
    NMUPDOWN up{};
    up.hdr.hwndFrom = ::GetDlgItem(hilite.m_hWnd, 1195);
    up.hdr.idFrom = 1195;
    up.hdr.code = UDN_DELTAPOS;
    up.iDelta = -1;
    hilite.SendMessage(WM_NOTIFY, 1195, reinterpret_cast<LPARAM>(&up));
    EXPECT_EQ(hilite.GetDlgItemInt(1179, nullptr, TRUE), 100u);
    up.iDelta = 1;
    hilite.SendMessage(WM_NOTIFY, 1195, reinterpret_cast<LPARAM>(&up));
    EXPECT_EQ(hilite.GetDlgItemInt(1179, nullptr, TRUE), 99u);

    // Restore Defaults: boxes off, levels 75 and 95, amount 0, default colours.
    hilite.CheckDlgButton(1943, BST_CHECKED);
    // 500 is entered so that the 0 expected below has to come from Restore Defaults.
    hilite.SetDlgItemInt(1186, 500, TRUE);
    Click(hilite, 1041);
    EXPECT_EQ(Leave(), L"");
    EXPECT_FALSE(hilite.m_bHiliteBal);
    EXPECT_EQ(hilite.m_nExpWarningLevel, 75);
    EXPECT_EQ(hilite.m_nPnlCriticalLevel, 95);
    EXPECT_EQ(hilite.m_nMaxTotalExp, 0);
    EXPECT_EQ(hilite.m_clrExpWarnBack, RGB(255, 255, 0));
}

TEST_F(ManagerPagesTest, EachSpinButtonStepsItsOwnLevelAndStopsAt100And0)
{
    sheet.m_psh.nStartPage = 1;
    ASSERT_TRUE(sheet.Create());
    const struct {
        int spin, edit;
    } pairs[] = {{1195, 1179}, {1188, 1184}, {1202, 2108}, {1206, 1205}};
    // Sends the arrow key to the spin control itself, so the control produces the notification,
    // unlike the handmade one in the test above.
    const auto press = [&](int spin, UINT key) {
        ::SendMessage(::GetDlgItem(hilite.m_hWnd, spin), WM_KEYDOWN, key, 0);
        qel::gui::PumpPending();
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.spin);
        // All four levels start at 50 and then the tested one moves to 99, so a spin button wired
        // to the wrong edit shows up as a level that is no longer 50.
        for (const auto& q : pairs)
            hilite.SetDlgItemInt(q.edit, 50, TRUE);
        hilite.SetDlgItemInt(p.edit, 99, TRUE);
        press(p.spin, VK_UP);
        EXPECT_EQ(hilite.GetDlgItemInt(p.edit, nullptr, TRUE), 100u);
        press(p.spin, VK_UP);
        EXPECT_EQ(hilite.GetDlgItemInt(p.edit, nullptr, TRUE), 100u) << "the up arrow stops at 100";
        // Starting at 1, the first press reaches 0 and the second must change nothing.
        hilite.SetDlgItemInt(p.edit, 1, TRUE);
        press(p.spin, VK_DOWN);
        EXPECT_EQ(hilite.GetDlgItemInt(p.edit, nullptr, TRUE), 0u);
        press(p.spin, VK_DOWN);
        EXPECT_EQ(hilite.GetDlgItemInt(p.edit, nullptr, TRUE), 0u) << "the down arrow stops at 0";
        for (const auto& q : pairs)
            if (q.edit != p.edit) {
                EXPECT_EQ(hilite.GetDlgItemInt(q.edit, nullptr, TRUE), 50u) << "another level moved: " << q.edit;
            }
    }
}
