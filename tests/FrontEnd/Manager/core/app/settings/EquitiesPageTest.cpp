// The "Equities" page in an open settings sheet: its checks on leaving, in
// order, with their messages and focus; the closing unit, "Balance", the
// pre-market prices that fall back to the regular ones, the stop types of
// plain prices and the trailing-stop right; equities-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/GenOesPage.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>

namespace {

// Drives one CGenOesPage in an open settings sheet: tests change its controls by id, try to leave
// it, then read the stored values back. SetUp prepares the values and rights, a test may alter
// them, and Open then loads them and shows the page. Leave turns a refused leave into its message
// text and an accepted one into an empty string, and most assertions build on it. The values under
// G and M are read back after a leave that was accepted.
constexpr LPCTSTR G = _T("OES-General"), M = _T("OES-Misc");

class EquitiesPageTest : public SheetPageFixture {
protected:
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        page.RestoreDefaults();
        // Set after RestoreDefaults so that the defaults cannot replace it. The sign carries the
        // unit: negative means shares and positive percent, so -1000 is 1000 shares, while the 25
        // used further down opens as 25%.
        page.Value(G, _T("QtyToClose")) = -1000; // the signed form the settings hold
        page.TrailingStops = true;
        page.ServerStops = true;
        AddPage(page);
    }
    // Kept apart from SetUp so that a test can first change stored values or rights. InitValues
    // must come after those changes, since it derives CloseUnit from the sign of the stored
    // quantity.
    void Open()
    {
        page.InitValues();
        OpenPage();
    }
    // Leaves the page; the box it showed, or empty (the page is shown again).
    std::wstring Leave()
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        if (LeavePage(boxes)) {
            EXPECT_TRUE(boxes.empty());
            return L"";
        }
        EXPECT_EQ(boxes.size(), 1u);
        // EXPECT_EQ does not stop the function, so this keeps boxes[0] from being read in an empty
        // vector. "?" equals no expected message, so the caller's comparison fails as well.
        if (boxes.empty())
            return L"?";
        EXPECT_EQ(std::wstring(boxes[0].caption.GetString()), L"Order Entry Settings - Defaults");
        EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
        return boxes[0].text.GetString();
    }
    // Usable after Open, with the id of a combo box on the page: the found pointer is cast and
    // dereferenced as it is.
    CComboBox& Combo(int id) { return *static_cast<CComboBox*>(page.GetDlgItem(id)); }
    void Text(int id, LPCTSTR text) { page.SetDlgItemText(id, text); }
    void Check(int id, bool on) { page.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED); }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    static int Focused() { return ::GetDlgCtrlID(::GetFocus()); }
    // Whether the focus is in the control `id` (an edit of a combo counts).
    bool FocusIn(int id)
    {
        // Climbs from the focused window towards the page and accepts a direct child of the page.
        // For a combo with an edit, the first step sees the inner edit and the next one the combo
        // that carries the id.
        for (HWND w = ::GetFocus(); w != nullptr && w != page.m_hWnd; w = ::GetParent(w))
            if (::GetDlgCtrlID(w) == id && ::GetParent(w) == page.m_hWnd)
                return true;
        return false;
    }
    CString PriceText(int id) { return qel::settings::WindowTextOf(Combo(id)); }

    CGenOesPage page;
};

} // namespace

TEST_F(EquitiesPageTest, ChecksOnLeavingInTheirOrder)
{
    Open();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"equities-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "equities page: " << CStringA(GalleryPath(L"equities-page.png")).GetString() << '\n';
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const wchar_t* message;
        int focus;
    };
    // Each case spoils what one check looks at. Quantity 1346 appears twice because its limits
    // depend on the unit: 0 fails as shares, while 101 fails once index 0 (percent) is selected.
    // Letters are refused like 0, and a single blank counts as no price.
    const Case cases[] = {
        {"quantity to open 0", [&] { Text(1343, L"0"); }, L"Default quantity to open position must be greater than zero.", 1343},
        {"no closing unit", [&] { Combo(1354).SetCurSel(-1); }, L"Please select a 'Qty if Closing' type.", 1354},
        {"0 shares to close", [&] { Text(1346, L"0"); }, L"Default quantity to close position must be greater than zero.", 1346},
        {"101 percent", [&] { Combo(1354).SetCurSel(0); Text(1346, L"101"); },
            L"Default percent quantity to close position must be between 1 and 100.", 1346},
        {"increase by 0", [&] { Combo(1345).SetWindowText(L"0"); }, L"Default quantity to increase position must be greater than zero.", 1345},
        {"increase by letters", [&] { Combo(1345).SetWindowText(L"abc"); }, L"Default quantity to increase position must be greater than zero.", 1345},
        {"no prefill choice", [&] { Combo(1347).SetCurSel(-1); }, L"Please select a default quantity if not flat.", 1347},
        {"no side to open into", [&] { Combo(1344).SetCurSel(-1); }, L"Please select a default position to open into.", 1344},
        {"no buy price", [&] { page.BuyCombo.m_combo.SetWindowText(L""); }, L"Please select a default Buy price.", 501},
        {"no sell price", [&] { page.SellCombo.m_combo.SetWindowText(L" "); }, L"Please select a default Sell price.", 502},
        {"account by position without a type", [&] { Check(1671, true); Combo(1672).SetCurSel(-1); },
            L"Please select a 'Prefill account based on' type.", 1672},
        {"trail amount 0", [&] { Text(1336, L"0"); }, L"Trail amount must be greater than zero.", 1336},
        {"trail increment below 0", [&] { Text(1360, L"-0.5"); }, L"Trail increment cannot be negative.", 1360},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case's damage on the open page. The assertion after it stops the
        // test if something is still wrong, since that leftover message could hide the one under
        // test.
        page.RestoreDefaults();
        ASSERT_EQ(Leave(), L"") << "the defaults leave";
        c.spoil();
        EXPECT_EQ(Leave(), c.message);
        EXPECT_TRUE(FocusIn(c.focus)) << Focused();
    }
}

TEST_F(EquitiesPageTest, ClosingUnitBalanceAndPreMarketPrices)
{
    page.Value(G, _T("QtyToClose")) = 25;
    page.Value(G, _T("BuyPricePre")) = CString(L"(Last)"); // not a pre-market entry: shown empty
    Open();
    EXPECT_EQ(page.CloseUnit, CGenOesPage::UnitPercent);
    EXPECT_EQ(Combo(1354).GetCurSel(), 0);
    EXPECT_EQ(std::wstring(qel::settings::ComboText(Combo(1354)).GetString()), L"%");
    EXPECT_EQ(PriceText(503), L"");
    // Changes the unit and leaves the number alone, so 25% becomes 25 shares. The page keeps 25
    // and UnitShares apart; no sign is added here.
    Combo(1354).SetCurSel(1);
    Combo(1345).SetWindowText(L"Balance");
    // One text holds two values: leaving splits it into the price (Bid) and the increment 0.05.
    // The empty pre-market buy price then takes over both, along with stop type 1, while the
    // pre-market sell price keeps its own (OpA).
    page.BuyCombo.m_combo.SetWindowText(L"(Bid) + .05");
    qel::settings::SelectStopType(Combo(1358), 1);
    page.PreSellCombo.m_combo.SetWindowText(L"(OpA)");
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.CloseUnit, CGenOesPage::UnitShares) << "stored as -25 by the settings dialog";
    EXPECT_EQ(page.Int(G, _T("QtyToClose")), 25);
    // The word "Balance" is stored as -1, which is why this field accepts it although other
    // letters are refused.
    EXPECT_EQ(page.Int(G, _T("QtyToInc")), -1);
    EXPECT_EQ(std::wstring(page.Text(G, _T("BuyPricePre")).GetString()), L"(Bid)") << "the regular buy price";
    EXPECT_DOUBLE_EQ(page.Double(G, _T("BuyIncPre")), 0.05);
    EXPECT_EQ(page.Int(G, _T("BuyStpPre")), 1);
    EXPECT_EQ(qel::settings::SelectedStopType(Combo(1268)), 1);
    EXPECT_EQ(std::wstring(page.Text(G, _T("SellPricePre")).GetString()), L"(OpA)");

    // 0 to close opens as 0 shares, and the page cannot be left so.
    CGenOesPage fresh;
    fresh.RestoreDefaults();
    // Zero has no sign to tell the unit, so this pins the choice of shares. InitValues settles it
    // without a window, so this page is never added to the sheet.
    fresh.Value(G, _T("QtyToClose")) = 0;
    fresh.InitValues();
    EXPECT_EQ(fresh.CloseUnit, CGenOesPage::UnitShares);
    EXPECT_EQ(fresh.Int(G, _T("QtyToClose")), 0);
}

TEST_F(EquitiesPageTest, PlainPricesCarryNoStopTypeAndTrailingFollowsTheRight)
{
    page.TrailingStops = false;
    page.Value(M, _T("TrailAmt")) = 0.0; // invalid, but not the trader's to set
    Open();
    for (int id : {1336, 1360, 1613})
        EXPECT_FALSE(Enabled(id)) << id;
    page.BuyCombo.m_combo.SetWindowText(L"25.10");
    qel::settings::SelectStopType(Combo(1358), 1);
    // Brings the controls in line with the new text. 25.10 names no market price, so the stop type
    // 1 selected just before is dropped: the combo goes to -1 and is disabled, and leaving stores
    // -1.
    page.UpdatePriceControls();
    EXPECT_FALSE(Enabled(1358));
    EXPECT_EQ(Combo(1358).GetCurSel(), -1);
    EXPECT_TRUE(Enabled(1359)) << "the sell price is (Bid)";
    ASSERT_EQ(Leave(), L"");
    EXPECT_EQ(page.Int(G, _T("BuyStp")), -1);
    EXPECT_EQ(std::wstring(page.Text(G, _T("BuyPrice")).GetString()), L"25.10");

    // "Price" off: every price control off.
    Check(1355, false);
    page.UpdatePriceControls();
    // 1359 was enabled a moment ago, so its change comes from the check box. 1358 is not listed
    // because the plain price had already disabled it.
    for (int id : {501, 502, 503, 504, 1359})
        EXPECT_FALSE(Enabled(id)) << id;
}
