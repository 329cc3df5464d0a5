// The "Keyboard" and "Quick Keys" pages in an open settings sheet: the
// increment texts they show and the numbers they store, "Position", the
// negative quantity refused, Restore Defaults and the enabling of the
// dependent check boxes; keyboard-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/KeyboardPages.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace {

// Drives two settings pages inside a live property sheet. A test seeds the page object's values,
// adds the page, opens the sheet and changes controls by id. It then leaves the page, which
// validates the input and stores it back into that same object for the checks. Seeding has to come
// before OpenPage, and stored values are read after a leave that succeeded.
constexpr LPCTSTR G = _T("OES-General"), M = _T("OES-Misc");

class KeyboardPageTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        // The loader's defaults, but for a step that is not in the list.
        for (const auto& k : page.Keys)
            page.Value(k.Section, k.Key) = k.Form == EKeyForm::Double ? CKeyValue(0.0) : CKeyValue(0);
        page.Value(M, _T("TransmitKey")) = 1;
        page.Value(M, _T("QtyShortcuts")) = 1;
        // -1 is the stored form of "Position", not a quantity; combo 1356 shows the word.
        page.Value(G, _T("QtyInc")) = -1;
        page.Value(G, _T("OptQtyInc")) = 1;
        page.Value(G, _T("PriceInc")) = 0.02;
        page.Value(G, _T("PriceIncLR")) = 0.25;
        page.Value(G, _T("OptPriceInc")) = 0.05;
        AddPage(page);
    }
    std::wstring Text(UINT id) { return W(qel::settings::WindowTextOf(*page.GetDlgItem(static_cast<int>(id)))); }
    // The cast is unchecked, so the id must belong to a combo box on this page.
    CComboBox& Box(UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }
    // Returns an empty string when the page was left silently, "?" when it was refused without a
    // message, and otherwise "caption: text" of the first box. The "left with: " prefix marks a
    // message that did not stop the leaving.
    std::wstring Leave()
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        const bool left = LeavePage(boxes);
        if (boxes.empty())
            return left ? L"" : L"?";
        return (left ? L"left with: " : L"") + W(boxes[0].caption) + L": " + W(boxes[0].text);
    }

    COesKeyboardPg page;
};

class QuickKeysPageTest : public SheetPageFixture {
protected:
    COesQuickKeysPg quick;
};

} // namespace

TEST_F(KeyboardPageTest, ShowsAndStoresIncrementsAndPosition)
{
    OpenPage();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"keyboard-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "keyboard page: " << CStringA(GalleryPath(L"keyboard-page.png")).GetString() << '\n';
    EXPECT_EQ(Text(1356), L"Position");
    EXPECT_EQ(Text(1357), L"1");
    EXPECT_EQ(Text(1648), L"0.02") << "a step outside the list shows as its number";
    EXPECT_EQ(Text(1649), L"0.25 (1/4)");
    EXPECT_EQ(Text(1351), L"0.05");
    // The shown 0.02 did not become a twelfth entry.
    EXPECT_EQ(Box(1648).GetCount(), 11);
    EXPECT_EQ(Text(1652), L"0");

    // If the text were missing from the list, the selection would become -1 and the 0.0625 check
    // below would fail.
    Box(1651).SetCurSel(Box(1651).FindStringExact(-1, L"0.0625 (1/16)"));
    // An emptied price combo is valid input and is stored as 0.
    Box(1652).SetWindowText(L"");
    Box(1353).SetWindowText(L"0.003");
    // The values below are stored by leaving, so there is no point in going on after a refusal.
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(G, _T("QtyInc")), -1);
    EXPECT_DOUBLE_EQ(page.Double(G, _T("PriceInc")), 0.02);
    // "0.25 (1/4)" reads back as 0.25; the fraction is for display.
    EXPECT_DOUBLE_EQ(page.Double(G, _T("PriceIncLR")), 0.25);
    EXPECT_DOUBLE_EQ(page.Double(G, _T("PriceIncShift")), 0.0625);
    EXPECT_DOUBLE_EQ(page.Double(G, _T("PriceIncLRShift")), 0);
    EXPECT_DOUBLE_EQ(page.Double(G, _T("OptPriceIncLR")), 0.003);
}

TEST_F(KeyboardPageTest, TheQuantityCombosAreTheProgramsOwnAndKeepTheirPositionEntry)
{
    OpenPage();
    for (UINT id : {1356u, 1357u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(ControlIs<CQelCombo>(page, static_cast<int>(id)));
        // The single entry is "Position"; the 1 shown by 1357 stands in the edit part, not in the
        // list.
        EXPECT_EQ(Box(id).GetCount(), 1);
        EXPECT_EQ(Box(id).FindStringExact(-1, _T("Position")), 0);
    }
    EXPECT_EQ(Text(1356), L"Position");
    EXPECT_EQ(Text(1357), L"1");
}

TEST_F(KeyboardPageTest, ANegativeQuantityIncrementIsRefusedOnItsCombo)
{
    OpenPage();
    struct Case {
        UINT id;
        const wchar_t* typed;
    };
    // -1 is refused as well when typed, although it is what "Position" is stored as.
    for (const Case& c : {Case{1356, L"-5"}, Case{1357, L"-1"}}) {
        SCOPED_TRACE(c.id);
        page.SetDlgItemText(c.id, c.typed);
        EXPECT_EQ(Leave(), L"Order Entry Settings - Miscellaneous: Quantity increment cannot be negative.");
        const HWND focus = ::GetFocus(), box = page.GetDlgItem(static_cast<int>(c.id))->m_hWnd;
        // An editable combo passes the focus to its inner edit window, so either handle counts.
        EXPECT_TRUE(focus == box || ::IsChild(box, focus));
        // Makes this combo valid again, so the next round meets the refusal of its own combo and
        // the final leave succeeds.
        page.SetDlgItemText(c.id, L"25");
    }
    EXPECT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(G, _T("QtyInc")), 25);
    EXPECT_EQ(page.Int(G, _T("OptQtyInc")), 25);
}

TEST_F(KeyboardPageTest, RestoreDefaultsGivesTheLoadersDefaultsAndChecksEnableTheirFollowers)
{
    OpenPage();
    page.CheckDlgButton(1493, BST_UNCHECKED);
    // CheckDlgButton sends no click, so the update pass is run by hand. FALSE keeps controls
    // without an update handler from being disabled.
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_FALSE(page.GetDlgItem(1494)->IsWindowEnabled()) << "follows Num Enter";
    EXPECT_FALSE(page.GetDlgItem(1595)->IsWindowEnabled()) << "follows the number pad";
    page.CheckDlgButton(1585, BST_CHECKED);
    page.UpdateDialogControls(&page, FALSE);
    EXPECT_TRUE(page.GetDlgItem(1595)->IsWindowEnabled());

    page.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    EXPECT_EQ(Text(1356), L"100");
    EXPECT_EQ(Text(1648), L"0.01");
    // A default of 0 shows as empty text here, yet is stored as 0 (PriceIncLR below).
    EXPECT_EQ(Text(1649), L"");
    ASSERT_EQ(Leave(), L"");
    const struct {
        LPCTSTR section, key;
        double want;
    } keys[] = {
        {M, _T("TransmitKey"), 1}, {M, _T("TransmitKeySym"), 0}, {M, _T("NumPadQty"), 0}, {M, _T("QtyShortcuts"), 1},
        {G, _T("QtyInc"), 100},    {G, _T("PriceInc"), 0.01},    {G, _T("PriceIncLR"), 0}, {G, _T("OptQtyInc"), 1},
        {G, _T("OptPriceInc"), 0.05}, {G, _T("OptPriceIncLRShift"), 0},
    };
    for (const auto& k : keys) {
        const CKeyValue& value = page.Value(k.section, k.key);
        // A key holds an int or a double; both are widened to double so one table can cover them.
        // A text value would make std::get throw.
        const double got = std::holds_alternative<double>(value) ? std::get<double>(value) : std::get<int>(value);
        EXPECT_DOUBLE_EQ(got, k.want) << CStringA(k.key).GetString();
    }
}

TEST_F(QuickKeysPageTest, ShowTheirIncrementsAndRestoreDefaults)
{
    // Decimal comma, set before the page opens because its texts are built with it. The setting
    // outlives the test, so the last line puts the old format back.
    const CUserNumberFormat saved = SetUserNumberSeparators(_T(","), _T("."));
    quick.PriceIncs[0] = L"0,05";
    quick.PriceIncs[1] = L"0";
    quick.QtyIncs[0] = 100;
    AddPage(quick);
    OpenPage();
    EXPECT_EQ(W(qel::settings::WindowTextOf(*quick.GetDlgItem(1648))), L"0,05");
    EXPECT_EQ(W(qel::settings::WindowTextOf(*quick.GetDlgItem(1651))), L"") << "0 shows empty";
    auto& ctrl = *static_cast<CComboBox*>(quick.GetDlgItem(1650));
    EXPECT_EQ(ctrl.GetCount(), 11);
    ctrl.SetCurSel(5);
    // Fails validation, so the page stays open and the corrected 12 can be tried in the same
    // sheet.
    quick.SetDlgItemText(1345, L"12x");
    std::vector<qel::gui::MessageBoxRecord> boxes;
    EXPECT_FALSE(LeavePage(boxes)) << "a quantity that is no whole number";
    quick.SetDlgItemText(1345, L"12");
    EXPECT_TRUE(LeavePage(boxes));
    // This page keeps the price as the shown text, with comma and fraction, where the Keyboard
    // page stores a double. Combo 1650 feeds slot 2, and its entry 5 is the quarter.
    EXPECT_EQ(W(quick.PriceIncs[2]), L"0,25 (1/4)");
    EXPECT_EQ(quick.QtyIncs[2], 12);
    quick.SendMessage(WM_COMMAND, MAKEWPARAM(1041, BN_CLICKED), 0);
    EXPECT_EQ(W(quick.PriceIncs[0]), L"0,01");
    // Defaults fill the first slot and empty the third, wiping the 0,25 and 12 stored just before.
    EXPECT_EQ(W(quick.PriceIncs[2]), L"");
    EXPECT_EQ(quick.QtyIncs[0], 100);
    EXPECT_EQ(quick.QtyIncs[2], 0);
    SetUserNumberFormat(saved);
}
