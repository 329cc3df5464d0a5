// The Risk (Futures) page: a new account's loading boxes and realized P/L
// boxes, the credit and balance checks, the credit sent as ExposureLmt and
// NetLiq, the loading options without the station's right; the page
// grabbed in a futures account's sheet.
#include "AlSheetFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/admin/accounts/AlFuturesRiskPage.h"

// Opens the futures risk page twice: once for a new account to see its defaults, and once for
// DEMO-A2 turned into a futures account, whose values are edited, checked and sent. Refusals are
// tried by calling the page's OnKillActive directly, so one open page can go through several bad
// values in turn. The values left in the fields at the end are the ones expected in the
// maintenance request.
TEST_F(AlAcctSheetEndToEnd, TheFuturesRiskPage)
{
    CGlobal& g = *H.Global;
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlFuturesRiskPg& page = *List.Slots.FuturesRisk;
        // Created directly, without moving the sheet to it, so the test also destroys it before
        // the sheet closes.
        page.Create(CAlFuturesRiskPg::IDD, &sheet);
        for (int id : {IDC_ALF2_LOAD_OPENING, IDC_ALF2_LOAD_CREDIT})
            EXPECT_EQ(page.IsDlgButtonChecked(id), BST_CHECKED) << id;
        for (int id : {IDC_ALF2_PL_REAL, IDC_ALF2_LMP_REAL, IDC_ALF2_BAL_REAL}) {
            EXPECT_EQ(page.IsDlgButtonChecked(id), BST_CHECKED) << id;
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        }
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ALF2_LOAD_MAX_LOSS), BST_UNCHECKED);
        page.DestroyWindow();
        return IDCANCEL;
    });

    // A futures account; a station without the loading right (Features 0x40).
    g.StationCfg.Features = (g.StationCfg.Features & ~0x40u) | 0x400000u;
    g.StationCfg.Features2 |= 0x2 | 0x4 | 0x8;
    CAcctItem futures(g.Cache.FindAccount(L"DEMO-A2"));
    futures.Instrument = 'F';
    futures.ExposureLmt = 75000;
    futures.Flags |= 0x400000;   // "Allow loading of maximum loss", stored
    Run(&futures, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlFuturesRiskPg& page = *List.Slots.FuturesRisk;
        LeaveGeneral(sheet, &page);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        CString text;
        page.GetDlgItemText(IDC_ALF2_CREDIT, text);
        EXPECT_EQ(text, CString(_T("75000.00")));
        sheet.SendMessage(WM_KICKIDLE);
        for (int id : {IDC_ALF2_CARRY_OVER, IDC_ALF2_LOAD_OPENING, IDC_ALF2_LOAD_CREDIT, IDC_ALF2_LOAD_MAX_LOSS})
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        // Disabled, but still showing the stored flag: the missing right blocks the change, not
        // the display.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_ALF2_LOAD_MAX_LOSS), BST_CHECKED);

        // Tries to leave the page and returns "left", or the text of the box that refused it. The
        // unused answer is dropped so that it cannot answer the next attempt's box.
        const auto leave = [&]() {
            qel::gui::QueueMessageBoxAnswer(IDOK);
            const BOOL left = page.OnKillActive();
            std::string shown = Boxes();
            qel::gui::ClearMessageBoxAnswers();
            return left ? std::string("left") : shown;
        };
        page.SetDlgItemText(IDC_ALF2_CREDIT, _T("-1.00"));
        EXPECT_EQ(leave(), "Error: Credit cannot be negative.|");
        // A valid credit again, so the next attempt depends on the minimum balance alone.
        page.SetDlgItemText(IDC_ALF2_CREDIT, _T("80000.00"));
        page.SetDlgItemText(IDC_ALF2_MIN_BAL, _T("-500.00"));
        EXPECT_EQ(leave(), "left") << "a negative minimum balance is allowed";
        page.CheckDlgButton(IDC_ALF2_LMP_CONTROL, BST_CHECKED);
        // The threshold and percentage go out whole.
        page.SetDlgItemText(IDC_ALF2_PERCENT, _T("40.5"));
        // 40.5 lies within 0 to 100, so it is the fraction that is refused here; 101 below is
        // whole and is refused for its range.
        EXPECT_EQ(leave(), "Error: Enter an integer.|");
        page.SetDlgItemText(IDC_ALF2_PERCENT, _T("101"));
        EXPECT_EQ(leave(), "Error: Loss From Max percentage must be between 0 and 100.|");
        page.SetDlgItemText(IDC_ALF2_PERCENT, _T("40"));
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-futures-risk.png").c_str())));
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const CPeerFrame sent = Maintenance()[0];
    EXPECT_EQ(sent.Field("ExposureLmt"), "80000");
    // The one credit field feeds both values: 80000.00 typed goes out as 80000 in each.
    EXPECT_EQ(sent.Field("NetLiq"), "80000");
    EXPECT_EQ(sent.Field("LmpPercent"), "40");
    const unsigned flags = static_cast<unsigned>(std::stoul(sent.Field("Flags")));
    // The mask takes 0x400000, set on the account above, and the bits 0x80 and 0x40, which must
    // equal those of the account as it was loaded.
    EXPECT_EQ(flags & 0x4000C0u, 0x400000u | (futures.Flags & 0xC0u)) << "the loading options go out as loaded";
}
