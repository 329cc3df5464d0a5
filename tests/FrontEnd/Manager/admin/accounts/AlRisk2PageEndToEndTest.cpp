// The Risk II page and the margin tier dialogs in DEMO-A2's sheet: buying
// power and margin control never both on after a visit, the super
// manager's boxes, Update BP, the tiers as a table (duplicates on Add only,
// order, texts, Cancel), a threshold that is not a number; the page and the
// set-up dialog grabbed.
#include "AlSheetFixture.h"

#include <algorithm>

#include "FrontEnd/Manager/admin/accounts/AlMarginTiers.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk2Page.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"

namespace {

// One tier dialog's entries and the boxes its OK showed.
struct TierEntry {
    // Inst, Type1 and Type2 are texts to pick from the dialog's lists; Price, Value1 and Value2
    // are typed into its fields. Without Plus the entries give "0" and an empty Type2.
    const TCHAR* Inst;
    const TCHAR* Price;
    const TCHAR* Value1;
    const TCHAR* Type1;
    bool Plus;
    const TCHAR* Value2;
    const TCHAR* Type2;
};

// The list as one string, with "|" between the three columns (instrument, price, margin) and ";"
// between rows, so order and texts are checked together.
std::string Rows(const CListCtrl& list)
{
    std::string out;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        out += row == 0 ? "" : ";";
        for (int column = 0; column < 3; ++column)
            out += (column == 0 ? "" : "|") + std::string(CStringA(list.GetItemText(row, column)).GetString());
    }
    return out;
}

// A click on a box as the user makes it: the state flips, then the
// notification.
void Click(CWnd& page, int id)
{
    // CheckDlgButton changes the state without notifying the page, so the BN_CLICKED has to be
    // sent as well, and after the change, for the handler to find the new state.
    page.CheckDlgButton(id, page.IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

} // namespace

TEST(AlMarginTiers, TextsOrderAndTheDuplicateTest)
{
    using namespace qel::acctsheet;
    // Makes a buy tier. Leaving out the last two arguments gives a tier without a second part, as
    // Type2 is then 0.
    const auto tier = [](char inst, double price, double v1, char t1, double v2 = 0, char t2 = 0) {
        auto t = std::make_unique<CMarginTierItem>();
        t->Instrument = inst;
        t->Side = 'B';
        t->FloorPrice = price;
        t->Value1 = v1;
        t->Type1 = t1;
        t->Value2 = v2;
        t->Type2 = t2;
        return t;
    };
    // 'P' is a percentage of market value and 'D' dollars per share. The second part depends on
    // Type2: with 0 there, the 0.5 in the next case is not shown.
    EXPECT_EQ(TierMarginText(*tier('E', 5, 30, 'P', 0.5, 'D')), CString(_T("30% of MV plus 0.5 $/share")));
    EXPECT_EQ(TierMarginText(*tier('E', 5, 2.25, 'D', 0.5, 0)), CString(_T("2.25 $/share"))) << "no second type";
    // A type letter without a text of its own is written straight after the value.
    EXPECT_EQ(TierMarginText(*tier('E', 5, 7, 'X')), CString(_T("7X")));
    TierList tiers;
    // Added in the wrong order on purpose. Sorted, the equity tiers run from the higher floor
    // price to the lower, 50 then 5, and the option tier at 1 comes last.
    tiers.push_back(tier('O', 1, 50, 'P'));
    tiers.push_back(tier('E', 5, 30, 'P'));
    tiers.push_back(tier('E', 50, 25, 'P'));
    SortTiers(tiers);
    EXPECT_EQ(tiers[0]->FloorPrice, 50);
    EXPECT_EQ(tiers[1]->FloorPrice, 5);
    EXPECT_EQ(tiers[2]->Instrument, 'O');
    // Prices are compared with a small tolerance, so 5 + 1e-12 counts as 5.
    EXPECT_TRUE(HasTierAt(tiers, 'E', 5 + 1e-12, nullptr));
    // After the sort tiers[1] is the equity tier at 5, the one match; passing it as the tier to
    // leave out makes the answer false.
    EXPECT_FALSE(HasTierAt(tiers, 'E', 5, tiers[1].get())) << "the edited tier is left out";
    // The instrument has to match too: the tier at 5 is an equity one.
    EXPECT_FALSE(HasTierAt(tiers, 'O', 5, nullptr));
}

TEST_F(AlAcctSheetEndToEnd, TheRisk2PageAndItsMarginTiers)
{
    CGlobal& g = *H.Global;
    // The login's margin tier list (two tiers a side for every margin
    // account) comes in at its own pace: wait for it, then start from no
    // stored tiers, so the page never sees them arrive halfway.
    ASSERT_TRUE(H.PumpUntil([&] {
        CList<CMarginTierItem*, CMarginTierItem*>* buy = nullptr;
        // Lookup fails until the account has a list, and the list may still be filling, so the
        // count is part of the condition.
        return g.Cache.m_mapMarginTiersBuy.Lookup(_T("DEMO-A2"), buy) && buy != nullptr && buy->GetCount() == 2;
    }));
    g.Cache.ClearMarginTiers();
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    // Stored with buying power and margin control both on.
    equity.Flags |= 0x40000000 | 0x4000;
    // Gets one entry per tier dialog that took an entry, refused or not, so its length also shows
    // how many were opened.
    std::vector<std::string> tierBoxes;
    std::vector<TierEntry> entries;
    // Each tier dialog takes the next entry.
    const auto driveTier = [&](CMarginTierDlg& dialog, CWnd* owner) -> INT_PTR {
        dialog.Create(CMarginTierDlg::IDD, owner);
        // More dialogs than entries are cancelled, as front() on an empty vector is undefined.
        if (entries.empty()) {
            dialog.DestroyWindow();
            return IDCANCEL;
        }
        // A copy, because the erase on the next line destroys the element it came from.
        const TierEntry e = entries.front();
        entries.erase(entries.begin());
        Pick(dialog, IDC_ALM_INST, e.Inst);
        dialog.SetDlgItemText(IDC_ALM_PRICE, e.Price);
        dialog.SetDlgItemText(IDC_ALM_VALUE1, e.Value1);
        Pick(dialog, IDC_ALM_TYPE1, e.Type1);
        dialog.CheckDlgButton(IDC_ALM_PLUS, e.Plus ? BST_CHECKED : BST_UNCHECKED);
        dialog.SetDlgItemText(IDC_ALM_VALUE2, e.Value2);
        Pick(dialog, IDC_ALM_TYPE2, e.Type2);
        // Queued for a possible refusal and cleared again after OnOK, so an accepted tier leaves
        // no answer behind for the next box.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dialog.OnOK();
        const std::string shown = Boxes();
        qel::gui::ClearMessageBoxAnswers();
        tierBoxes.push_back(shown);
        dialog.DestroyWindow();
        // The set-up dialog sees IDOK just for an entry accepted without a box, as it would from a
        // user.
        return shown.empty() ? IDOK : IDCANCEL;
    };

    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRisk2Page& page = *List.Slots.Risk2;
        LeaveGeneral(sheet, &page);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // Stored with both, shown with buying power control only.
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL2_BP_CONTROL), BST_CHECKED);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL2_MARGIN_CONTROL), BST_UNCHECKED);
        // The enabled states are brought up to date on idle. With margin control off the tier
        // button has to be disabled.
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_FALSE(page.GetDlgItem(IDC_AL2_MARGIN_TIERS)->IsWindowEnabled());
        // Margin control clicked on takes buying power control off.
        Click(page, IDC_AL2_MARGIN_CONTROL);
        EXPECT_EQ(page.IsDlgButtonChecked(IDC_AL2_BP_CONTROL), BST_UNCHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(page.GetDlgItem(IDC_AL2_LEVERAGED_ETF)->IsWindowEnabled());
        // Another station type never changes the three super manager boxes.
        g.StationType = _T('M');
        sheet.SendMessage(WM_KICKIDLE);
        for (int id : {IDC_AL2_LEVERAGED_ETF, IDC_AL2_PM_MARGIN, IDC_AL2_CANADIAN})
            EXPECT_FALSE(page.GetDlgItem(id)->IsWindowEnabled()) << id;
        // Set for the rest of the run, since under 'M' the three boxes stay disabled.
        g.StationType = _T('S');

        // Update BP on "Maint Excess" multiplies the maint excess.
        page.SetDlgItemText(IDC_AL2_NET_LIQ, _T("5000.00"));
        page.SetDlgItemText(IDC_AL2_MAINT_EXCESS, _T("1000.00"));
        page.SetDlgItemText(IDC_AL2_DAY_MULTI, _T("4.00"));
        Pick(page, IDC_AL2_MARGIN_SOURCE, _T("Maint Excess"));
        // 1000.00 times 4.00 gives 4000.00. Had the net liquidity of 5000.00 been used, the result
        // would be 20000.00, so the two sources cannot be confused.
        page.OnUpdateDayBp();
        CString text;
        page.GetDlgItemText(IDC_AL2_DAY_BP, text);
        EXPECT_EQ(text, CString(_T("4000.00")));
        Pick(page, IDC_AL2_MARGIN_SOURCE, _T("Net Liquidity"));

        // The tiers: Add, a duplicate on the same side, the other side, the
        // order, an Edit onto another tier's price.
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            // One hook serves both dialogs. AddTier and EditTier open a tier dialog while the
            // set-up branch below is still running, so the hook is entered again from within
            // itself.
            if (auto* tier = dynamic_cast<CMarginTierDlg*>(d))
                return driveTier(*tier, tier->Owner);
            auto* setup = dynamic_cast<CMarginTierSetupDlg*>(d);
            if (setup == nullptr)
                return IDCANCEL;
            setup->Create(CMarginTierSetupDlg::IDD, &page);
            // The second entry repeats the equity price 10.00 with another margin and has to be
            // refused; the price decides, not the margin. The last one is entered after the lower
            // prices but belongs at the top of the list.
            entries = {{_T("Equity"), _T("10.00"), _T("30"), _T("% of market value"), true, _T("0.5"), _T("$ per share")},
                       {_T("Equity"), _T("10.00"), _T("25"), _T("% of market value"), false, _T("0"), _T("")},
                       {_T("Options"), _T("5.00"), _T("50"), _T("% of market value"), false, _T("0"), _T("")},
                       {_T("Equity"), _T("1250.00"), _T("2"), _T("$ per share"), false, _T("0"), _T("")}};
            for (int i = 0; i < 4; ++i)
                setup->AddTier(true);
            // The same instrument and price as on the buy side, now added to the sell side, where
            // it is no duplicate.
            entries = {{_T("Equity"), _T("10.00"), _T("40"), _T("% of market value"), false, _T("0"), _T("")}};
            setup->AddTier(false);
            // The refused 25% tier is missing, and the rows are in sorted order, not in the order
            // they were added.
            EXPECT_EQ(Rows(setup->BuyList),
                      "Equity|1,250.00|2 $/share;Equity|10.00|30% of MV plus 0.5 $/share;Options|5.00|50% of MV");
            EXPECT_EQ(Rows(setup->SellList), "Equity|10.00|40% of MV");
            // An Edit has no duplicate test: the 1,250 tier moved onto
            // 10.00 is taken, and then onto 20.00.
            setup->BuyList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            // The list's selection mark is set apart from the selected state, so both name row 0
            // before the edit.
            setup->BuyList.SetSelectionMark(0);
            entries = {{_T("Equity"), _T("10.00"), _T("2"), _T("$ per share"), false, _T("0"), _T("")}};
            setup->EditTier(true);
            // Two equity tiers now share the price 10.00, and the edited one is still the first
            // row, which is why the next edit selects row 0 again.
            EXPECT_EQ(Rows(setup->BuyList), "Equity|10.00|2 $/share;Equity|10.00|30% of MV plus 0.5 $/share;Options|5.00|50% of MV");
            entries = {{_T("Equity"), _T("20.00"), _T("2"), _T("$ per share"), false, _T("0"), _T("")}};
            setup->BuyList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            setup->BuyList.SetSelectionMark(0);
            setup->EditTier(true);
            EXPECT_EQ(Rows(setup->BuyList),
                      "Equity|20.00|2 $/share;Equity|10.00|30% of MV plus 0.5 $/share;Options|5.00|50% of MV");
            setup->CheckDlgButton(IDC_ALM_SWITCH, BST_CHECKED);
            // Text in the threshold field makes OnOK show a box and leave the dialog open, so the
            // same dialog can be corrected and confirmed below.
            setup->SetDlgItemText(IDC_ALM_THRESHOLD, _T("abc"));
            qel::gui::QueueMessageBoxAnswer(IDOK);
            setup->OnOK();
            const std::string notANumber = Boxes();
            EXPECT_NE(notANumber.find("Enter a number."), std::string::npos) << notANumber;   // the framework's number message
            // The dialog works on its own tiers. The page's values change with an accepted OK, not
            // while tiers are being added or edited.
            EXPECT_TRUE(page.Values.BuyTiers.empty()) << "nothing taken before OK";
            setup->SetDlgItemText(IDC_ALM_THRESHOLD, _T("25000.00"));
            setup->ShowWindow(SW_SHOW);
            // Lets the window just shown handle its pending messages, painting among them, before
            // it is grabbed.
            qel::gui::PumpPending();
            setup->SendMessage(WM_KICKIDLE);
            EXPECT_TRUE(qel::gui::GrabWindowToPng(
                setup->GetSafeHwnd(),
                qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-margin-tiers.png").c_str())));
            setup->OnOK();
            setup->DestroyWindow();
            return IDOK;
        };
        page.OnMarginTiers();
        // Seven dialogs were driven: four buy tiers, one sell tier and two edits. The second is
        // the one that was refused.
        EXPECT_EQ(tierBoxes, (std::vector<std::string>{"", "Add/Edit Margin Price Tier: Price tier already exists.|", "",
                                                       "", "", "", ""}));
        EXPECT_EQ(page.Values.BuyTiers.size(), 3u);
        EXPECT_EQ(page.Values.SellTiers.size(), 1u);
        // EXPECT does not stop the test, so the size is tested again before the element is used.
        if (page.Values.BuyTiers.size() == 3) {
            // Element 1 is the equity tier at 10.00, behind the one moved to 20.00. Its "plus 0.5
            // $/share" must have come through as a second type.
            EXPECT_EQ(page.Values.BuyTiers[1]->Type2, 'D');
        }
        EXPECT_DOUBLE_EQ(page.Values.MarginTierThreshold, 25000);

        // Cancel after a delete leaves the page's tiers.
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* setup = dynamic_cast<CMarginTierSetupDlg*>(d);
            if (setup == nullptr)
                return IDCANCEL;
            // A new dialog over the tiers just taken. Deleting row 0 leaves two rows here, and
            // closing without OnOK must leave the page with its three.
            setup->Create(CMarginTierSetupDlg::IDD, &page);
            setup->BuyList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            setup->BuyList.SetSelectionMark(0);
            setup->DeleteTier(true);
            EXPECT_EQ(setup->BuyList.GetItemCount(), 2);
            setup->DestroyWindow();
            return IDCANCEL;
        };
        page.OnMarginTiers();
        g.ModalDialogHook = nullptr;
        EXPECT_EQ(page.Values.BuyTiers.size(), 3u);

        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-risk2.png").c_str())));
        // Leaves the page while margin control is on and buying power control is off, the state
        // the flags in the request are checked for.
        EXPECT_TRUE(page.OnKillActive());
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    const unsigned flags = static_cast<unsigned>(std::stoul(Maintenance()[0].Field("Flags")));
    // 0x40000000 is buying power control and 0x4000 margin control. The account was stored with
    // both; the click has to leave the second alone.
    EXPECT_EQ(flags & (0x40000000u | 0x4000u), 0x4000u) << "margin control as clicked, buying power control off";
    // The pushed update brings the tiers to the cache.
    EXPECT_TRUE(H.PumpUntil([&] {
        // The cache was emptied before the sheet opened, and the login's list had two tiers, so a
        // count of three can come only from the tiers just saved.
        CList<CMarginTierItem*, CMarginTierItem*>* buy = nullptr;
        return g.Cache.m_mapMarginTiersBuy.Lookup(_T("DEMO-A2"), buy) && buy != nullptr && buy->GetCount() == 3;
    }));
}

TEST_F(AlAcctSheetEndToEnd, AnAccountWithBothControlsKeepsBuyingPowerControlOnceTheRisk2PageWasShown)
{
    CAcctItem equity(H.Global->Cache.FindAccount(L"DEMO-A2"));
    equity.Flags |= 0x40000000 | 0x4000;
    // Flags of the latest request, or 0 when none was sent, as back() on an empty list is
    // undefined.
    const auto sentFlags = [&]() -> unsigned {
        const auto sent = Maintenance();
        return sent.empty() ? 0u : static_cast<unsigned>(std::stoul(sent.back().Field("Flags")));
    };
    // Shown and left: buying power control only.
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRisk2Page& page = *List.Slots.Risk2;
        LeaveGeneral(sheet, &page);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        // Showing the page has already reduced the two controls to one, and leaving it must be
        // possible without any further input. The request then carries that reduced state.
        EXPECT_TRUE(page.OnKillActive());
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    EXPECT_EQ(sentFlags() & (0x40000000u | 0x4000u), 0x40000000u);
    // Never shown: both as loaded.
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        // Goes to another page instead, so the Risk II page does not get to change the controls.
        // The same account item is used again and must still have both bits.
        LeaveGeneral(sheet, List.Slots.Risk);
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    // The first run's request is still in the list, so the second one makes two.
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 2; })) << H.LogText();
    EXPECT_EQ(sentFlags() & (0x40000000u | 0x4000u), 0x40000000u | 0x4000u);
}

// Both dialogs are made of the program's own controls, and under a language
// module the tier dialog's instruments are the module's words, which OK
// reads back as the instrument.
TEST_F(AlAcctSheetEndToEnd, TheMarginTierDialogsUseTheProgramsControlsAndTheModulesInstruments)
{
    CGlobal& g = *H.Global;
    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    // Margin control on, buying power control not set here: the tiers belong to margin control.
    equity.Flags |= 0x4000;
    // Returns the object attached to the control's window, or null if there is none. A temporary
    // CWnd from GetDlgItem would not show the control's real class.
    const auto control = [](CWnd& dialog, int id) { return CWnd::FromHandlePermanent(dialog.GetDlgItem(id)->GetSafeHwnd()); };
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    // The test expects an empty text at the end, so this start value keeps a tier dialog that
    // never opened from passing as one accepted without a box.
    std::string tierBoxes = "not run";
    CString instrumentsShown;
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRisk2Page& page = *List.Slots.Risk2;
        LeaveGeneral(sheet, &page);
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            if (auto* tier = dynamic_cast<CMarginTierDlg*>(d)) {
                tier->Create(CMarginTierDlg::IDD, tier->Owner);
                for (int id : {IDC_ALM_INST, IDC_ALM_TYPE1, IDC_ALM_TYPE2})
                    EXPECT_NE(dynamic_cast<CQelCombo*>(control(*tier, id)), nullptr) << id;
                for (int id : {IDC_ALM_PRICE, IDC_ALM_VALUE1, IDC_ALM_VALUE2})
                    EXPECT_NE(dynamic_cast<CDoubleEdit*>(control(*tier, id)), nullptr) << id;
                auto* instruments = static_cast<CComboBox*>(tier->GetDlgItem(IDC_ALM_INST));
                // Collects the instruments in list order while the module is active, to compare
                // them after the sheet is closed.
                for (int i = 0; i < instruments->GetCount(); ++i) {
                    CString text;
                    instruments->GetLBText(i, text);
                    instrumentsShown += (i == 0 ? _T("") : _T("|")) + text;
                }
                // Picked by the module's word. OK has to turn it back into the instrument letter
                // 'E', which is checked on the new row.
                Pick(*tier, IDC_ALM_INST, _T("Acoes"));
                tier->SetDlgItemText(IDC_ALM_PRICE, _T("12.34"));
                tier->SetDlgItemText(IDC_ALM_VALUE1, _T("30"));
                // Chosen by position, because the texts of this list may depend on the language
                // module as well.
                tier->SendDlgItemMessage(IDC_ALM_TYPE1, CB_SETCURSEL, 0, 0);
                qel::gui::QueueMessageBoxAnswer(IDOK);
                tier->OnOK();
                tierBoxes = Boxes();
                qel::gui::ClearMessageBoxAnswers();
                tier->DestroyWindow();
                return tierBoxes.empty() ? IDOK : IDCANCEL;
            }
            auto* setup = dynamic_cast<CMarginTierSetupDlg*>(d);
            if (setup == nullptr)
                return IDCANCEL;
            setup->Create(CMarginTierSetupDlg::IDD, &page);
            for (int id : {IDC_ALM_BUY_LIST, IDC_ALM_SELL_LIST})
                EXPECT_NE(dynamic_cast<CQelListCtrl*>(control(*setup, id)), nullptr) << id;
            EXPECT_NE(dynamic_cast<CDoubleEdit*>(control(*setup, IDC_ALM_THRESHOLD)), nullptr);
            // The account's own tiers may be there already (they come
            // with the login at their own pace): look for the new price.
            const size_t before = setup->Rows[0].size();
            // The tier dialog is created and confirmed inside AddTier, so the module has to be
            // active for the whole call. The set-up dialog itself was built before, in English.
            AfxSetResourceHandle(portuguese);
            setup->AddTier(true);
            AfxSetResourceHandle(english);
            EXPECT_EQ(setup->Rows[0].size(), before + 1);
            // An exact comparison is enough here: the price is typed with the same decimals as the
            // constant. Position is not checked, as tiers already there may sort before or after
            // it.
            EXPECT_TRUE(std::any_of(setup->Rows[0].begin(), setup->Rows[0].end(), [](const auto& tier) {
                return tier->FloorPrice == 12.34 && tier->Instrument == 'E';
            }));
            setup->DestroyWindow();
            // The dialog is closed without OK, so the new tier stays out of the page, and the
            // sheet is cancelled as well.
            return IDCANCEL;
        };
        page.OnMarginTiers();
        g.ModalDialogHook = nullptr;
        return IDCANCEL;
    });
    // Put back once more, outside the hook, so later tests do not load their texts from the module
    // if the hook ended early.
    AfxSetResourceHandle(english);
    EXPECT_EQ(instrumentsShown, CString(_T("Acoes|Opcoes")));
    EXPECT_EQ(tierBoxes, "");
}
