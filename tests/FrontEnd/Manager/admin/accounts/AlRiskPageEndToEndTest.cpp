// The Risk (Equity) page: a new account's state, the enable and click
// rules, the defaults record and its round trip through the last-state
// ini, a missing key, a failed write; the page grabbed in DEMO-A2's sheet.
#include "AlSheetFixture.h"

#include "FrontEnd/Manager/admin/accounts/AlRiskPage.h"

namespace {

// Every check box of the page.
constexpr int RiskBoxIds[] = {
    IDC_ALK_MPID,         IDC_ALK_ETB_ONLY,       IDC_ALK_OPEN_ORDERS,    IDC_ALK_MULTI_SELL_LONG, IDC_ALK_PARTIAL_REJECTS,
    IDC_ALK_CONVERTED_LOWER, IDC_ALK_STOPPED_SELLS, IDC_ALK_STOPPED_SHORTS, IDC_ALK_CONVERT_ETB,   IDC_ALK_CXL_SHORTS,
    IDC_ALK_CXL_LONGS,    IDC_ALK_WASH_EXCHANGE,  IDC_ALK_WASH_LOCAL,     IDC_ALK_WASH_STOPPED,    IDC_ALK_ENFORCE_LOTS,
    IDC_ALK_EX_ODD_OPEN,  IDC_ALK_EX_ODD_COVER,   IDC_ALK_ECN_ODD_OPEN,   IDC_ALK_ECN_ODD_COVER,   IDC_ALK_EX_MIXED_OPEN,
    IDC_ALK_EX_MIXED_COVER, IDC_ALK_ECN_MIXED_OPEN, IDC_ALK_ECN_MIXED_COVER, IDC_ALK_COVER_LOTS,   IDC_ALK_LOCATE,
    IDC_ALK_HTB,          IDC_ALK_LOCATE_MONITOR, IDC_ALK_CARRY_OVER,     IDC_ALK_LOAD_OPENING,    IDC_ALK_LOAD_FORWARD,
    IDC_ALK_LOAD_MAX_LOSS, IDC_ALK_ALLOCATED,     IDC_ALK_DESK_PARENT,    IDC_ALK_ODD_LOT_RULE,    IDC_ALK_SHORT_EXEMPT};

std::vector<int> CheckedBoxes(CWnd& page)
{
    std::vector<int> ids;
    for (int id : RiskBoxIds)
        if (page.IsDlgButtonChecked(id) == BST_CHECKED)
            ids.push_back(id);
    return ids;
}

CString ListText(CWnd& page, int id)
{
    CString text;
    page.GetDlgItemText(id, text);
    return text;
}

bool Enabled(CWnd& page, int id) { return page.GetDlgItem(id)->IsWindowEnabled() != FALSE; }

// A click on a box as the user makes it: the state flips, then the
// notification.
void Click(CWnd& page, int id)
{
    page.CheckDlgButton(id, page.IsDlgButtonChecked(id) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(page.GetDlgItem(id)->GetSafeHwnd()));
}

} // namespace

TEST(AlRiskDefaults, TheRecordsFormAndItsShortForms)
{
    qel::acctsheet::CAlRiskValues v;
    v.Load(nullptr);
    EXPECT_EQ(v.DefaultsText(), CString(_T("64,0,0,0,3,3,0")));
    *v.BoxOf(1, 0x2000000) = TRUE;   // 2255
    *v.BoxOf(2, 0x8000) = TRUE;      // 2345
    v.CarryOver = TRUE;
    v.ShortSale = 2;
    v.LongSale = 0;
    EXPECT_EQ(v.DefaultsText(), CString(_T("64,33554432,32768,1,2,0,0")));

    // A short record keeps the values it does not reach; none clears the boxes.
    v.ReadDefaults(_T("4,0,0,0"));
    EXPECT_TRUE(*v.BoxOf(0, 0x4));
    EXPECT_FALSE(*v.BoxOf(0, 0x40));
    EXPECT_FALSE(v.CarryOver);
    EXPECT_EQ(v.ShortSale, 2);
    EXPECT_EQ(v.LongSale, 0);
    v.ReadDefaults(_T("garbage"));
    EXPECT_FALSE(*v.BoxOf(0, 0x4));
    EXPECT_EQ(v.ShortSale, 2);
}

TEST_F(AlAcctSheetEndToEnd, TheRiskPagesRulesAndDefaults)
{
    CGlobal& g = *H.Global;
    g.LastStateIni = CString((H.Folder + "/risk.ini").c_str());
    // A new account.
    Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRiskPage& risk = *List.Slots.Risk;
        risk.Create(CAlRiskPage::IDD, &sheet);
        EXPECT_EQ(ListText(risk, IDC_ALK_SHORT_SALE), CString(_T("Strict with splitting")));
        EXPECT_EQ(ListText(risk, IDC_ALK_LONG_SALE), CString(_T("Strict with splitting")));
        EXPECT_EQ(CheckedBoxes(risk), std::vector<int>{IDC_ALK_LOAD_OPENING});
        risk.DestroyWindow();
        return IDCANCEL;
    });

    CAcctItem equity(g.Cache.FindAccount(L"DEMO-A2"));
    Run(&equity, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlRiskPage& risk = *List.Slots.Risk;
        LeaveGeneral(sheet, &risk);
        EXPECT_EQ(sheet.GetActivePage(), &risk);
        const auto idle = [&] { sheet.SendMessage(WM_KICKIDLE); };

        // MPID: the sale rules and the cancel and convert options off, ETB only on.
        idle();
        EXPECT_FALSE(Enabled(risk, IDC_ALK_ETB_ONLY));
        risk.CheckDlgButton(IDC_ALK_MPID, BST_CHECKED);
        idle();
        for (int id : {IDC_ALK_OPEN_ORDERS, IDC_ALK_SHORT_SALE, IDC_ALK_LONG_SALE, IDC_ALK_CXL_SHORTS, IDC_ALK_CXL_LONGS,
                       IDC_ALK_CONVERT_ETB, IDC_ALK_MULTI_SELL_LONG, IDC_ALK_STOPPED_SELLS})
            EXPECT_FALSE(Enabled(risk, id)) << id;
        EXPECT_TRUE(Enabled(risk, IDC_ALK_ETB_ONLY));
        risk.CheckDlgButton(IDC_ALK_MPID, BST_UNCHECKED);

        // Short sale "Passive" disables and clears 2256 and 2324; "Strict"
        // enables them, still clear.
        risk.CheckDlgButton(IDC_ALK_OPEN_ORDERS, BST_CHECKED);
        risk.CheckDlgButton(IDC_ALK_STOPPED_SELLS, BST_CHECKED);
        risk.CheckDlgButton(IDC_ALK_STOPPED_SHORTS, BST_CHECKED);
        Pick(risk, IDC_ALK_SHORT_SALE, _T("Strict with splitting"));
        idle();
        EXPECT_TRUE(Enabled(risk, IDC_ALK_STOPPED_SELLS));
        EXPECT_EQ(risk.IsDlgButtonChecked(IDC_ALK_STOPPED_SELLS), BST_CHECKED);
        Pick(risk, IDC_ALK_SHORT_SALE, _T("Passive"));
        idle();
        for (int id : {IDC_ALK_STOPPED_SELLS, IDC_ALK_STOPPED_SHORTS}) {
            EXPECT_FALSE(Enabled(risk, id));
            EXPECT_EQ(risk.IsDlgButtonChecked(id), BST_UNCHECKED);
        }
        Pick(risk, IDC_ALK_SHORT_SALE, _T("Strict"));
        idle();
        for (int id : {IDC_ALK_STOPPED_SELLS, IDC_ALK_STOPPED_SHORTS}) {
            EXPECT_TRUE(Enabled(risk, id));
            EXPECT_EQ(risk.IsDlgButtonChecked(id), BST_UNCHECKED);
        }
        // The lot boxes follow 2231, 2279 the local wash trades.
        EXPECT_FALSE(Enabled(risk, IDC_ALK_EX_ODD_OPEN));
        risk.CheckDlgButton(IDC_ALK_ENFORCE_LOTS, BST_CHECKED);
        risk.CheckDlgButton(IDC_ALK_WASH_LOCAL, BST_CHECKED);
        idle();
        EXPECT_TRUE(Enabled(risk, IDC_ALK_ECN_MIXED_COVER));
        EXPECT_TRUE(Enabled(risk, IDC_ALK_COVER_LOTS));
        EXPECT_FALSE(Enabled(risk, IDC_ALK_WASH_STOPPED));

        // 2255 and 2258 exclude each other on a click; unchecking changes nothing.
        Click(risk, IDC_ALK_CONVERT_ETB);
        Click(risk, IDC_ALK_CXL_SHORTS);
        EXPECT_EQ(risk.IsDlgButtonChecked(IDC_ALK_CONVERT_ETB), BST_UNCHECKED);
        Click(risk, IDC_ALK_CONVERT_ETB);
        EXPECT_EQ(risk.IsDlgButtonChecked(IDC_ALK_CXL_SHORTS), BST_UNCHECKED);
        Click(risk, IDC_ALK_CONVERT_ETB);
        EXPECT_EQ(risk.IsDlgButtonChecked(IDC_ALK_CXL_SHORTS), BST_UNCHECKED);
        EXPECT_EQ(risk.IsDlgButtonChecked(IDC_ALK_CONVERT_ETB), BST_UNCHECKED);
        idle();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-risk.png").c_str())));

        // Save and Restore round trip every box and both lists.
        risk.CheckDlgButton(IDC_ALK_CARRY_OVER, BST_CHECKED);
        risk.CheckDlgButton(IDC_ALK_CXL_LONGS, BST_CHECKED);
        Pick(risk, IDC_ALK_LONG_SALE, _T("Passive with confirmation"));
        const std::vector<int> saved = CheckedBoxes(risk);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        risk.OnSaveDefaults();
        EXPECT_EQ(Boxes(), "Account List: Risk defaults saved.|");
        for (int id : RiskBoxIds)
            risk.CheckDlgButton(id, BST_UNCHECKED);
        Pick(risk, IDC_ALK_SHORT_SALE, _T("Passive"));
        Pick(risk, IDC_ALK_LONG_SALE, _T("Strict"));
        risk.OnRestoreDefaults();
        EXPECT_EQ(CheckedBoxes(risk), saved);
        EXPECT_EQ(ListText(risk, IDC_ALK_SHORT_SALE), CString(_T("Strict")));
        EXPECT_EQ(ListText(risk, IDC_ALK_LONG_SALE), CString(_T("Passive with confirmation")));
        EXPECT_EQ(Boxes(), "") << "restoring shows nothing";

        // No key: every flag box clear; the lists, carry over and
        // hard-to-borrow kept.
        WriteProfileValue(_T("AcctMaint"), _T("RiskDefaults"), nullptr, g.LastStateIni);
        risk.OnRestoreDefaults();
        EXPECT_EQ(CheckedBoxes(risk), std::vector<int>{IDC_ALK_CARRY_OVER});
        EXPECT_EQ(ListText(risk, IDC_ALK_SHORT_SALE), CString(_T("Strict")));

        // A write that fails says so.
        g.LastStateIni = CString((H.Folder + "/missing/folder/risk.ini").c_str());
        qel::gui::QueueMessageBoxAnswer(IDOK);
        risk.OnSaveDefaults();
        EXPECT_EQ(Boxes(), "Account List: Risk defaults could not be saved.|");
        return IDCANCEL;
    });
}
