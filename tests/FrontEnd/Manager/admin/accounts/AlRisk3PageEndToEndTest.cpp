// The Risk III page in DEMO-A2's sheet: the leave checks in their order,
// the tier and re-enable rules, the actions without the auto-liquidate
// right (an 'L' account keeps 'L'), the 28-value defaults, the loss loaded
// from the percentage; the page grabbed.
#include "AlSheetFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/admin/accounts/AlFuturesRiskPage.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk3Page.h"
#include "FrontEnd/Manager/framework/QelCombo.h"

// Fills one values object, pins its whole text form, then reads that text into a second object,
// and last reads a cut record over the second one. The order matters: the closing expectations
// only mean something because the full record was read into the same object just before.
TEST(AlRisk3Defaults, TheTwentyEightValuesRoundTripAndAShortRecordKeepsTheRest)
{
    qel::acctsheet::CAlRisk3Values v;
    v.Load(nullptr);
    *v.BoxOf(0, 0x40000) = TRUE;   // P/L control
    *v.BoxOf(3, 0x4000) = TRUE;    // tier 2
    // This source and the loss unit have no place of their own in the record: they travel inside
    // the four leading flag words, so four zeros read back as 0 for both.
    v.Source1944 = 2;
    v.Source1954 = 1;
    v.LossUnit = 1;
    v.MaxOpenOrders = {TRUE, 25};
    v.MinSymPrice = {TRUE, 1.2345};
    // Switched off on purpose: the number of a limit that is off must still be written, so 300
    // appears in the text.
    v.MinAvgDailyVol = {FALSE, 300};
    v.LmpThreshold = {100, 200, 300};
    v.LmpPercent = {10, 20, 30};
    v.LmpAction = {1, 2, 3};
    v.MaxLossAction = 3;
    v.MinBalAction = 2;
    v.MaxLoss = 1500.5;
    v.MinBal = -250;
    v.MaxLossEnable = 750.25;
    const CString text = v.DefaultsText();
    // The first four numbers are the flag words: 0x40000 set above gives 262144, and 17408 is
    // 0x4400, which includes the tier 2 bit 0x4000. The first level's action, threshold and
    // percent sit together as 1,100,10, while those of levels two and three close the record as
    // 200,300,20,30,2,3. The symbol price is written with four decimals, the loss and balance
    // amounts with two.
    EXPECT_EQ(text, CString(_T("262144,1048576,1024,17408,1,0,1,0,0,25,0,300,1,100,10,3,2,1.2345,0.0000,1500.50,-250.00,")
                            _T("750.25,200,300,20,30,2,3")));
    qel::acctsheet::CAlRisk3Values back;
    back.ReadDefaults(text);
    // Comparing the texts checks the 28 fields at once, since a value lost in reading would print
    // differently here.
    EXPECT_EQ(back.DefaultsText(), text);

    // A record cut after the flags keeps every other value; none clears the
    // flag-carried boxes and lists.
    back.ReadDefaults(_T("0,0,0,0"));
    EXPECT_FALSE(*back.BoxOf(0, 0x40000));
    EXPECT_EQ(back.LossUnit, 0);
    EXPECT_EQ(back.Source1944, 0);
    // The switch of this limit is a value after the flag words, not a flag bit, so the four zeros
    // do not reach it.
    EXPECT_TRUE(back.MaxOpenOrders.On);
    EXPECT_DOUBLE_EQ(back.MaxLoss, 1500.5);
}

// One sheet run walks the page through its refusals and enable rules with a percentage loss, and a
// second run opens the same account on a station with fewer rights. Both runs use the same local
// account item, so its 'L' action is still there for the second.
TEST_F(AlAcctSheetEndToEnd, TheRisk3PagesChecksRulesAndActions)
{
    CGlobal& g = *H.Global;
    g.StationCfg.Features2 |= 0x2 | 0x4 | 0x8 | 0x400000;
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    equity.Flags3 |= 0x400;   // the loss in percent
    // The amount and the percentage differ so that the text on the page shows which of the two was
    // loaded.
    equity.MaxLoss = 900;
    equity.MaxLossPct = 12;
    equity.MaxLossAction = 'L';
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRisk3Pg& page = *List.Slots.Risk3;
        LeaveGeneral(sheet, &page);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        CString text;
        page.GetDlgItemText(IDC_AL3_MAX_LOSS, text);
        EXPECT_EQ(text, CString(_T("12.00"))) << "from MaxLossPct";
        page.GetDlgItemText(IDC_AL3_LOSS_UNIT, text);
        EXPECT_EQ(text, CString(_T("%")));
        const auto idle = [&] { sheet.SendMessage(WM_KICKIDLE); };
        const auto leave = [&]() {
            // Queued before the call because the box opens inside OnKillActive, and nobody is
            // there to close it.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            const BOOL left = page.OnKillActive();
            std::string shown = Boxes();
            // A page that lets go shows no box and leaves the queued answer unused; clearing it
            // keeps it from answering a later box.
            qel::gui::ClearMessageBoxAnswers();
            return left ? std::string("left") : shown;
        };

        // The leave checks in their order.
        page.CheckDlgButton(IDC_AL3_LMP_CONTROL, BST_CHECKED);
        // Stays checked through the whole table, whose last steps work on the second threshold and
        // percentage.
        page.CheckDlgButton(IDC_AL3_TIER2, BST_CHECKED);
        const struct {
            std::function<void()> set;
            const char* shown;
        } steps[] = {
            // A count goes out whole: half an order is no count at all.
            {[&] {
                 page.CheckDlgButton(IDC_AL3_MAX_OPEN_ON, BST_CHECKED);
                 page.SetDlgItemText(IDC_AL3_MAX_OPEN, _T("0.5"));
             },
             "Error: Enter an integer.|"},
            {[&] { page.SetDlgItemText(IDC_AL3_MAX_OPEN, _T("0")); },
             "Error: Max Open Orders must be greater than zero.|"},
            {[&] {
                 page.SetDlgItemText(IDC_AL3_MAX_OPEN, _T("5"));
                 page.CheckDlgButton(IDC_AL3_PL_CONTROL, BST_CHECKED);
                 page.CheckDlgButton(IDC_AL3_REENABLE, BST_CHECKED);
                 // Equal to the loaded maximum of 12.00, so it is refused; the next step's 6.00
                 // passes.
                 page.SetDlgItemText(IDC_AL3_REENABLE_AMOUNT, _T("12.00"));
             },
             "Error: Re-enable loss must be less than maximum loss.|"},
            {[&] {
                 page.SetDlgItemText(IDC_AL3_REENABLE_AMOUNT, _T("6.00"));
                 page.SetDlgItemText(IDC_AL3_THRESHOLD1, _T("100"));
                 // Equal thresholds, 100 and 100, are refused too; 101 in the next step is enough
                 // to pass.
                 page.SetDlgItemText(IDC_AL3_THRESHOLD2, _T("100"));
             },
             "Error: Threshold 2 must be greater than threshold 1.|"},
            {[&] {
                 page.SetDlgItemText(IDC_AL3_THRESHOLD2, _T("101"));
                 page.SetDlgItemText(IDC_AL3_PERCENT2, _T("101"));
             },
             "Error: Loss From Max percentage must be between 0 and 100.|"},
            {[&] { page.SetDlgItemText(IDC_AL3_PERCENT2, _T("50")); }, "left"},
        };
        // The steps build on each other: each one repairs the field refused before it and breaks
        // the next, so they can't be reordered or run alone.
        for (const auto& step : steps) {
            step.set();
            EXPECT_EQ(leave(), step.shown);
        }

        // Tier 2 off clears tier 3; the P/L action off "Allow close and cxl
        // only" clears the re-enable box.
        page.CheckDlgButton(IDC_AL3_TIER3, BST_CHECKED);
        page.CheckDlgButton(IDC_AL3_TIER2, BST_UNCHECKED);
        // CheckDlgButton changes the state without notifying the parent, so the click message is
        // sent by hand to run the page's handler.
        page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_AL3_TIER2, BN_CLICKED),
                         reinterpret_cast<LPARAM>(page.GetDlgItem(IDC_AL3_TIER2)->GetSafeHwnd()));
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL3_TIER3), BST_UNCHECKED);
        Pick(page, IDC_AL3_PL_ACTION, _T("Allow close and cxl only"));
        page.CheckDlgButton(IDC_AL3_REENABLE, BST_CHECKED);
        // The first pass is the control case: with this action the box must stay checked, so the
        // later clearing can be put down to the change of action.
        idle();
        EXPECT_TRUE(page.GetDlgItem(IDC_AL3_REENABLE_AMOUNT)->IsWindowEnabled());
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL3_REENABLE), BST_CHECKED);
        Pick(page, IDC_AL3_PL_ACTION, _T("Auto-liquidate"));
        idle();
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL3_REENABLE), BST_UNCHECKED);
        EXPECT_FALSE(page.GetDlgItem(IDC_AL3_REENABLE_AMOUNT)->IsWindowEnabled());
        idle();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-risk3.png").c_str())));
        return IDCANCEL;
    });

    // Without the auto-liquidate right: four actions and no sessions, but
    // the 'L' account's own list keeps "Auto-liquidate" and the code.
    g.StationType = _T('M');
    g.StationCfg.Features |= 0x40;   // the Risk page's right keeps the sheet the same
    g.StationCfg.Features5 &= ~0x40000u;
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRisk3Pg& page = *List.Slots.Risk3;
        // Created directly on the sheet instead of being activated through it, which is why the
        // page's window is destroyed by hand below.
        page.Create(CAlRisk3Pg::IDD, &sheet);
        const auto count = [&](int id) { return static_cast<CComboBox*>(page.GetDlgItem(id))->GetCount(); };
        EXPECT_EQ(count(IDC_AL3_BAL_ACTION), 4);
        // One more than the balance list: the account's loss action is 'L', so only this list
        // gains the fifth entry.
        EXPECT_EQ(count(IDC_AL3_PL_ACTION), 5);
        CString text;
        page.GetDlgItemText(IDC_AL3_PL_ACTION, text);
        EXPECT_EQ(text, CString(_T("Auto-liquidate")));
        EXPECT_FALSE(page.GetDlgItem(IDC_AL3_SESSIONS)->IsWindowVisible());
        // Moves the list's selection into Values as an index, which is then turned back into the
        // account's action code.
        page.UpdateData(TRUE);
        EXPECT_EQ(qel::acctsheet::ActionIndexToCode(page.Values.MaxLossAction), 'L');
        page.DestroyWindow();
        return IDCANCEL;
    });
    g.StationType = _T('S');
}

// The lists of both risk pages are the program's own combos, and their
// actions are the language module's words.
TEST_F(AlAcctSheetEndToEnd, TheRiskPagesListsAreTheProgramsCombosWithTheModulesActions)
{
    CGlobal& g = *H.Global;
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    struct Case {
        char Instrument;
        std::vector<int> Lists;
        int Action;
    };
    const Case cases[] = {
        {'E',
         {IDC_AL3_LOSS_UNIT, IDC_AL3_PL_SOURCE, IDC_AL3_LMP_SOURCE, IDC_AL3_PL_ACTION, IDC_AL3_BAL_ACTION, IDC_AL3_ACTION1,
          IDC_AL3_ACTION2, IDC_AL3_ACTION3},
         IDC_AL3_PL_ACTION},
        {'F', {IDC_ALF2_LOSS_UNIT, IDC_ALF2_PL_ACTION, IDC_ALF2_LMP_ACTION, IDC_ALF2_BAL_ACTION}, IDC_ALF2_PL_ACTION},
    };
    for (const Case& c : cases) {
        CAcctItem account(g.Cache.FindAccount(L"DEMO-A2"));
        account.Instrument = c.Instrument;
        CString action;
        Run(&account, [&](CAlAcctSheet& sheet) -> INT_PTR {
            // The casts give both branches the common base type, which the conditional operator
            // needs.
            CPropertyPage* page = c.Instrument == 'E' ? static_cast<CPropertyPage*>(List.Slots.Risk3)
                                                      : static_cast<CPropertyPage*>(List.Slots.FuturesRisk);
            // A property page gets its window when it is first activated, so the module has to be
            // in place around that step alone.
            AfxSetResourceHandle(portuguese);
            LeaveGeneral(sheet, page);
            AfxSetResourceHandle(english);
            EXPECT_EQ(sheet.GetActivePage(), page) << c.Instrument << Boxes();
            // Without a window the controls can't be looked up; the action text then stays empty
            // and the comparison after the run fails as well.
            if (page->GetSafeHwnd() == nullptr)
                return IDCANCEL;
            // FromHandlePermanent returns only objects attached to the window, never a temporary
            // wrapper, so the cast proves the combo's real class.
            for (int id : c.Lists)
                EXPECT_NE(dynamic_cast<CQelCombo*>(CWnd::FromHandlePermanent(page->GetDlgItem(id)->GetSafeHwnd())), nullptr)
                    << c.Instrument << " " << id;
            // Read after the English handle is back, so a Portuguese word here must have been put
            // in the list while the page was being opened.
            static_cast<CComboBox*>(page->GetDlgItem(c.Action))->GetLBText(1, action);
            return IDCANCEL;
        });
        EXPECT_EQ(action, CString(_T("Somente mensagem"))) << c.Instrument;
    }
    AfxSetResourceHandle(english);
}
