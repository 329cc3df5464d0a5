// The "Basket" page in an open settings sheet: the stored forms its
// normalisation gives, the price type and stop limit price that follow the
// price and destination, a keyword picked from the price list, and the
// station's lists; basket-page.png.
#include "../../../framework/controls/ControlsTestSupport.h"
#include "SheetPageFixture.h"

#include "FrontEnd/Manager/core/app/settings/BasketPage.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Cases set the fields of page before Open, since the controls take their contents from them. They
// then change the controls, call Idle to refresh what is enabled, and call Leave, which has the
// controls written back into the fields to be compared.
class BasketPageTest : public SheetPageFixture {
public: // the cases' functions use them too
    void SetUp() override
    {
        SheetPageFixture::SetUp();
        page.AccountNames = {_T("ACC2"), _T(""), _T("ACC1")};
        page.DestinationNames = {_T("NSDQ"), _T("SWIPE"), _T("ARCA"), _T("NSDQ"), _T("*")};
        page.Qty = _T("1");
        page.Mult = _T("1.00");
        page.Delta = _T("100");
        page.Round = _T("1");
    }
    void Open()
    {
        AddPage(page);
        OpenPage();
        Idle();
    }
    // Sends the update messages that MFC's idle loop would otherwise send. FALSE leaves controls
    // without an update handler as they are instead of disabling them.
    void Idle() { page.UpdateDialogControls(&page, FALSE); }
    CComboBox& Box(UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }
    // SetCurSel sends no selection notification, so the page reacts through Idle alone. A text
    // missing from the list makes FindStringExact return -1, and SetCurSel(-1) then clears the
    // selection without failing the case.
    void Pick(CComboBox& box, const wchar_t* text)
    {
        box.SetCurSel(box.FindStringExact(-1, text));
        Idle();
    }
    std::vector<std::wstring> Entries(CComboBox& box)
    {
        std::vector<std::wstring> entries;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            entries.push_back(W(text));
        }
        return entries;
    }
    bool TypeEnabled() { return page.GetDlgItem(1139)->IsWindowEnabled() != FALSE; }
    bool StopEnabled() { return page.StopBox.m_combo.m_edit.IsWindowEnabled() != FALSE; }
    void Leave()
    {
        std::vector<qel::gui::MessageBoxRecord> boxes;
        ASSERT_TRUE(LeavePage(boxes));
        EXPECT_TRUE(boxes.empty());
    }

    CBasketPg page;
};

} // namespace

TEST_F(BasketPageTest, LeavingStoresTheNormalisedForms)
{
    page.Allowed.Stops = true;
    page.Side = _T("buy");
    page.Dest = _T("arca");
    page.PriceType = _T("STP LMT");
    page.Price = _T("1.25");
    page.StopPrice = _T("1.20");
    Open();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(sheet.m_hWnd, GalleryPath(L"basket-page.png")));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(sheet.m_hWnd), 0) << "the display shows it as drawn";
    }
    std::cout << "basket page: " << CStringA(GalleryPath(L"basket-page.png")).GetString() << '\n';
    EXPECT_EQ(W(qel::settings::ComboText(page.SideBox)), L"BUY") << "chosen without regard to case";
    EXPECT_EQ(W(qel::settings::ComboText(Box(1262))), L"ARCA");
    // The five seeded names shrink to three: "*" goes, the two NSDQ become one, the rest is
    // sorted, and <None> is put in front.
    EXPECT_EQ(Entries(Box(1262)), (std::vector<std::wstring>{L"<None>", L"ARCA", L"NSDQ", L"SWIPE"}));
    EXPECT_EQ(Entries(Box(1260)), (std::vector<std::wstring>{L"<None>", L"ACC1", L"ACC2"}));
    EXPECT_EQ(Entries(Box(1259)), (std::vector<std::wstring>{L"1", L"10", L"100"}));
    EXPECT_TRUE(StopEnabled());
    Leave();
    EXPECT_EQ(W(page.StopPrice), L"1.20");
    EXPECT_EQ(W(page.PriceType), L"STP LMT");

    // One edit and the field it should alter. edit is a plain function pointer, which a lambda
    // without captures converts to, so the fixture arrives as an argument.
    struct Case {
        const char* what;
        void (*edit)(BasketPageTest&);
        CString CBasketPg::*field;
        const wchar_t* stored;
    };
    // An absent choice has several stored forms: <None> becomes an empty string for side,
    // destination, price and time in force, but stays "<None>" for the price type, where no
    // selection at all gives "<NONE>". Picking STP disables the stop price, so 1.20 is stored as
    // 0. The page is not reopened between rows, so edits of earlier rows can still be in place.
    const Case cases[] = {
        {"side <None>", [](BasketPageTest& t) { t.Pick(t.page.SideBox, L"<None>"); }, &CBasketPg::Side, L""},
        {"destination <None>", [](BasketPageTest& t) { t.Pick(t.Box(1262), L"<None>"); }, &CBasketPg::Dest, L""},
        {"price <None>", [](BasketPageTest& t) { t.page.PriceBox.m_combo.SetWindowText(L"<None>"); }, &CBasketPg::Price, L""},
        {"time in force <None>", [](BasketPageTest& t) { t.Pick(t.Box(1317), L"<None>"); }, &CBasketPg::Tif, L""},
        {"price type <None> chosen", [](BasketPageTest& t) { t.Pick(t.Box(1139), L"<None>"); }, &CBasketPg::PriceType, L"<None>"},
        {"price type left empty", [](BasketPageTest& t) { t.Box(1139).SetCurSel(-1); }, &CBasketPg::PriceType, L"<NONE>"},
        {"stop price of a disabled control", [](BasketPageTest& t) { t.Pick(t.Box(1139), L"STP"); }, &CBasketPg::StopPrice, L"0"},
        {"stop price empty", [](BasketPageTest& t) { t.Pick(t.Box(1139), L"STP LMT"); t.page.StopBox.m_combo.SetWindowText(L""); }, &CBasketPg::StopPrice, L"0"},
        {"multiplier empty", [](BasketPageTest& t) { t.page.SetDlgItemText(2125, L""); }, &CBasketPg::Mult, L"1.00"},
        {"delta empty", [](BasketPageTest& t) { t.page.SetDlgItemText(2135, L""); }, &CBasketPg::Delta, L"100"},
        {"rounding empty", [](BasketPageTest& t) { t.Box(1259).SetCurSel(-1); }, &CBasketPg::Round, L"1"},
        {"quantity empty", [](BasketPageTest& t) { t.page.SetDlgItemText(1747, L""); }, &CBasketPg::Qty, L"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.edit(*this);
        // Some edits write a control directly without refreshing the page. Leaving has to see the
        // current enabled states, as the stop price of a disabled control is stored as 0.
        Idle();
        Leave();
        EXPECT_EQ(W(page.*c.field), c.stored);
    }
}

TEST_F(BasketPageTest, ThePriceTypeAndStopPriceFollowThePriceAndDestination)
{
    page.Allowed.Stops = true;
    page.PriceType = _T("STP LMT");
    page.Price = _T("(Bid)");
    page.StopPrice = _T("(Last)");
    Open();
    // A number or a bracketed base leaves the price type available: 1.25 enables it with no
    // destination, while the same 1.25 under SWIPE does not. MKT disables it even with no
    // destination.
    const struct {
        const wchar_t *price, *dest;
        bool type;
    } prices[] = {
        {L"MKT", L"<None>", false}, {L"(Bid%)", L"<None>", true}, {L"1.25", L"<None>", true}, {L"1.25", L"SWIPE", false},
        {L"PEG", L"NSDQ", false},
    };
    for (const auto& p : prices) {
        SCOPED_TRACE(CStringA(p.price).GetString());
        // SetWindowText does not refresh the page, so the price goes in first and the Idle inside
        // Pick judges the new price and destination together.
        page.PriceBox.m_combo.SetWindowText(p.price);
        Pick(Box(1262), p.dest);
        EXPECT_EQ(TypeEnabled(), p.type);
    }
    Pick(Box(1262), L"SWIPE");
    page.PriceBox.m_combo.SetWindowText(L"1.25");
    Idle();
    EXPECT_FALSE(StopEnabled()) << "a swipe order has no stop limit price";
    // No price type is picked again here: the STP LMT from the page's field is still selected, and
    // changing the destination is enough to bring the stop price back.
    Pick(Box(1262), L"NSDQ");
    EXPECT_TRUE(StopEnabled());
    Pick(Box(1139), L"STP");
    EXPECT_FALSE(StopEnabled());
    Pick(Box(1139), L"STP LMT");

    // Picking a keyword from the list resets the price type and the stop price.
    CComboBox& price = page.PriceBox.m_combo;
    price.SetCurSel(price.FindStringExact(-1, L"MKT"));
    // SetCurSel sends nothing to the parent, so the notification is sent by hand: combo id in the
    // low word, CBN_SELENDOK in the high word, the combo's handle in lParam.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CPriceSpinCombo::IdCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(price.m_hWnd));
    EXPECT_EQ(W(qel::settings::ComboText(Box(1139))), L"<None>");
    EXPECT_EQ(W(qel::settings::WindowTextOf(page.StopBox.m_combo)), L"");
    price.SetCurSel(price.FindStringExact(-1, L"(Ask)"));
    // STP is picked before the message goes out, so keeping it can be told from a reset to <None>.
    Pick(Box(1139), L"STP");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CPriceSpinCombo::IdCombo, CBN_SELENDOK), reinterpret_cast<LPARAM>(price.m_hWnd));
    EXPECT_EQ(W(qel::settings::ComboText(Box(1139))), L"STP") << "a bracketed base keeps it";
}

TEST_F(BasketPageTest, TheListsFollowTheStation)
{
    // An empty prices list means that the price entries are not compared, as for risk level L.
    struct Case {
        const char* what;
        COeStationChoices allowed;
        std::vector<std::wstring> tifs, types, prices;
    };
    COeStationChoices full;
    full.Closing = full.Region = full.Stops = full.ServerStops = full.TrailingStops = full.Opening = full.GoodTill = true;
    // Copies all the flags of full, so the shorter lists show risk level L overruling them: just
    // DAY, without <None>, and S-STP as the one price type besides <None>.
    COeStationChoices lite = full;
    lite.RiskLevel = L'L';
    COeStationChoices norcastle;
    norcastle.Norcastle = true;
    const Case cases[] = {
        {"full station", full, {L"<None>", L"DAY", L"EXT", L"FOK", L"GTC", L"GTX", L"IOC", L"NOW", L"OPG"},
            {L"<None>", L"STP", L"STP LMT", L"CLO", L"S-STP", L"S-STP LMT"},
            {L"<None>", L"(Last)", L"(Bid)", L"(Ask)", L"MKT", L"MKT CLO", L"PEG", L"(OpB)", L"(OpA)", L"(YClo)",
                L"(YClo%)", L"(Last%)", L"(Bid%)", L"(Ask%)", L"MTL", L"CLO"}},
        {"risk level L", lite, {L"DAY"}, {L"<None>", L"S-STP"}, {}},
        {"Norcastle", norcastle, {L"<None>", L"DAY", L"FOK", L"IOC", L"NOW"}, {L"<None>"},
            {L"<None>", L"(Last)", L"(Bid)", L"(Ask)", L"MKT", L"PEG", L"(OpB)", L"(OpA)", L"(YClo)", L"(YClo%)",
                L"(Last%)", L"(Bid%)", L"(Ask%)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the sheet, which is given its address, so that the sheet is destroyed
        // first. A new page per case keeps one station's lists from reaching the next.
        CBasketPg basket;
        basket.Allowed = c.allowed;
        COeSettingsSheet own{L"Qel Manager Settings"};
        own.AddPage(&basket);
        // The queued OK answers a message box that creation might raise; clearing what is left
        // keeps it from answering a later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        ASSERT_TRUE(own.Create());
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(Entries(*static_cast<CComboBox*>(basket.GetDlgItem(1317))), c.tifs);
        EXPECT_EQ(Entries(*static_cast<CComboBox*>(basket.GetDlgItem(1139))), c.types);
        if (!c.prices.empty()) {
            EXPECT_EQ(Entries(basket.PriceBox.m_combo), c.prices);
        }
        own.DestroyWindow();
        qel::gui::PumpPending();
    }
}
