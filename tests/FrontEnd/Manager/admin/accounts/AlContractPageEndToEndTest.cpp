// The Contracts page of a futures account: its rows from the cache with the
// products' margins from the futures symbol list, the contract control
// dialog's checks and margin rules, the greyed limit columns, the request's
// items; the page grabbed.
#include "AlSheetFixture.h"

#include "FrontEnd/Manager/admin/accounts/AlContractPage.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

namespace {
// Drives the Contracts page and its contract dialog in a running account sheet, from the first row
// shown to the request that goes out. The product margins come from the cached futures symbol
// list, so that list has to arrive before the sheet opens. Modal dialogs are answered through
// ModalDialogHook: the hook creates the dialog itself, fills its controls, calls OnOK and returns
// the result the page then acts on. Message box answers are queued before the call that shows the
// box, and the texts are collected with Boxes().
std::string ContractCells(const CListCtrl& list, int row)
{
    std::string out;
    for (int column = 0; column < 5; ++column)
        out += (column == 0 ? "" : "|") + std::string(CStringA(list.GetItemText(row, column)).GetString());
    return out;
}

// Sends the page the notification the list would send while painting one cell of the first row,
// and returns the text colour the page wrote into it. SendMessage returns after the handler has
// run, so the structure can live on the stack.
COLORREF DrawnText(CAlContractPg& page, int column)
{
    // Zeroed, so the item is row 0 and a colour the page leaves alone comes back as 0, which
    // matches none of the expected greys.
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.hdr.idFrom = IDC_ALS_LIST;
    draw.nmcd.hdr.code = NM_CUSTOMDRAW;
    draw.nmcd.hdr.hwndFrom = page.List.GetSafeHwnd();
    draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
    draw.iSubItem = column;
    page.SendMessage(WM_NOTIFY, IDC_ALS_LIST, reinterpret_cast<LPARAM>(&draw));
    return draw.clrText;
}
} // namespace

TEST_F(AlAcctSheetEndToEnd, TheContractsPageAndItsDialog)
{
    CGlobal& g = *H.Global;
    // The futures symbol list as a futures station asks for it at login.
    CFuturesSymListRqstMsg request;
    request.Object = "-CMEFQUOTE-";
    ASSERT_GT(g.SendToQuoteServers(&request, true), 0);
    // The answer comes in through the message pump. Without the ES root in the cache the 12650.00
    // margin expected below could not be shown.
    ASSERT_TRUE(H.PumpUntil([&] { return g.Cache.FuturesRoots.count(_T("ES")) != 0; })) << "the futures symbol list";
    CAcctItem futures(g.Cache.FindAccount(L"DEMO-A2"));
    futures.Instrument = 'F';
    // 0x200000 is the order size limit and 0x100000 the position limit. The test turns on the
    // first one in the page and looks for exactly that bit in the request.
    futures.Flags &= ~0x300000;   // both limits off
    // One entry for each OK pressed in the Add dialog; an empty entry means that OK was accepted
    // without a box.
    std::vector<std::string> boxes;
    Run(&futures, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlContractPg& page = *List.Slots.Contract;
        LeaveGeneral(sheet, &page);
        EXPECT_EQ(sheet.GetActivePage(), &page);
        EXPECT_EQ(page.List.GetItemCount(), 1);
        EXPECT_EQ(ContractCells(page.List, 0), "*|...|0|None|None");

        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAddEditFutProdDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            // Created without a modal loop, so no idle messages come by themselves: WM_KICKIDLE
            // has to be sent by hand before enabled states and the margin text are read.
            dialog->Create(CAddEditFutProdDlg::IDD, &page);
            const auto press = [&]() {
                // Queued first because OnOK shows its box inside the call.
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dialog->OnOK();
                boxes.push_back(Boxes());
                // An accepted OK leaves its answer unused; left in the queue, it would answer some
                // later box.
                qel::gui::ClearMessageBoxAnswers();
            };
            CString text;
            dialog->GetDlgItemText(IDC_ALFP_MARGIN_PCT, text);
            EXPECT_EQ(text, CString(_T("100")));
            EXPECT_FALSE(dialog->GetDlgItem(IDC_ALFP_POS_ON)->IsWindowEnabled()) << "the page's position limit is off";
            // The contract is still empty here, which gives the first expected message.
            press();
            // ZZ is not a known root: the margin reads "?" and the percentage cannot be entered.
            // For "*", which stands for no single product, the margin reads "...".
            dialog->SetDlgItemText(IDC_ALFP_CONTRACT, _T("ZZ"));
            dialog->SendMessage(WM_KICKIDLE);
            dialog->GetDlgItemText(IDC_ALFP_MARGIN, text);
            EXPECT_EQ(text, CString(_T("?")));
            EXPECT_FALSE(dialog->GetDlgItem(IDC_ALFP_MARGIN_PCT)->IsWindowEnabled());
            dialog->SetDlgItemText(IDC_ALFP_CONTRACT, _T("*"));
            dialog->SendMessage(WM_KICKIDLE);
            dialog->GetDlgItemText(IDC_ALFP_MARGIN, text);
            EXPECT_EQ(text, CString(_T("...")));
            // The contract is "*" at this point, already in the list, yet the box is about the
            // percentage: the value checks come before the duplicate check.
            dialog->SetDlgItemText(IDC_ALFP_MARGIN_PCT, _T("-5"));
            press();
            dialog->SetDlgItemText(IDC_ALFP_MARGIN_PCT, _T("80"));
            dialog->CheckDlgButton(IDC_ALFP_QTY_ON, BST_CHECKED);
            dialog->SetDlgItemText(IDC_ALFP_QTY, _T("-2"));
            press();
            // With 80 and 25 both valid, the duplicate "*" is the one thing left to refuse.
            dialog->SetDlgItemText(IDC_ALFP_QTY, _T("25"));
            press();
            // The blanks around ES must not matter: the margin is found, and the new row reads
            // "ES".
            dialog->SetDlgItemText(IDC_ALFP_CONTRACT, _T(" ES "));
            dialog->SendMessage(WM_KICKIDLE);
            dialog->GetDlgItemText(IDC_ALFP_MARGIN, text);
            EXPECT_EQ(text, CString(_T("12650.00")));
            press();
            dialog->DestroyWindow();
            // The page adds the row on IDOK, so this is returned just when the last OK showed no
            // box.
            return boxes.back().empty() ? IDOK : IDCANCEL;
        };
        // Has to be on before the dialog opens, as the dialog follows the page's limits: its
        // position limit box is disabled because the page's is off.
        page.CheckDlgButton(IDC_ALC2_ORDER_LIMIT, BST_CHECKED);
        page.OnAdd();
        // The hook refers to this block's locals, so it is taken out as soon as the dialog is
        // done.
        g.ModalDialogHook = nullptr;
        EXPECT_EQ(boxes, (std::vector<std::string>{"Add/Edit Contract Control: Please enter contract.|",
                                                   "Add/Edit Contract Control: Margin % cannot be negative.|",
                                                   "Add/Edit Contract Control: Max Qty cannot be negative.|",
                                                   "Add/Edit Contract Control: Contract is already in list.|", ""}));
        EXPECT_EQ(ContractCells(page.List, 1), "ES|12650.00|80|None|25");

        // Edit: the contract cannot change; a limit of "None" starts
        // unchecked with 0 shown and, left unchecked, stays "None"; a
        // limit that is set starts checked with its value.
        const auto editRow = [&](int row, const std::function<void(CAddEditFutProdDlg&)>& act) {
            // Leaves the wanted row as the single selected one, and the selection mark below
            // agrees with it.
            for (int r = 0; r < page.List.GetItemCount(); ++r)
                page.List.SetItemState(r, r == row ? LVIS_SELECTED : 0, LVIS_SELECTED);
            page.List.SetSelectionMark(row);
            g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
                auto* dialog = dynamic_cast<CAddEditFutProdDlg*>(d);
                if (dialog == nullptr)
                    return IDCANCEL;
                dialog->Create(CAddEditFutProdDlg::IDD, &page);
                dialog->SendMessage(WM_KICKIDLE);
                act(*dialog);
                qel::gui::QueueMessageBoxAnswer(IDOK);
                dialog->OnOK();
                const std::string shown = Boxes();
                qel::gui::ClearMessageBoxAnswers();
                dialog->DestroyWindow();
                return shown.empty() ? IDOK : IDCANCEL;
            };
            page.OnEdit();
            g.ModalDialogHook = nullptr;
        };
        editRow(0, [&](CAddEditFutProdDlg& dialog) {
            CString text;
            dialog.GetWindowText(text);
            EXPECT_EQ(text, CString(_T("Edit Contract Control")));
            EXPECT_NE(dialog.GetDlgItem(IDC_ALFP_CONTRACT)->GetStyle() & ES_READONLY, 0u);
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ALFP_QTY_ON), BST_UNCHECKED);
            dialog.GetDlgItemText(IDC_ALFP_QTY, text);
            EXPECT_EQ(text, CString(_T("0")));
            EXPECT_FALSE(dialog.GetDlgItem(IDC_ALFP_QTY)->IsWindowEnabled());
        });
        EXPECT_EQ(ContractCells(page.List, 0), "*|...|0|None|None");
        editRow(1, [&](CAddEditFutProdDlg& dialog) {
            EXPECT_EQ(dialog.IsDlgButtonChecked(IDC_ALFP_QTY_ON), BST_CHECKED);
            CString text;
            dialog.GetDlgItemText(IDC_ALFP_QTY, text);
            EXPECT_EQ(text, CString(_T("25")));
            EXPECT_FALSE(dialog.GetDlgItem(IDC_ALFP_POS_ON)->IsWindowEnabled()) << "the page's position limit is off";
        });
        EXPECT_EQ(ContractCells(page.List, 1), "ES|12650.00|80|None|25");
        EXPECT_EQ(Boxes(), "");

        // Margin always grey, Max Pos grey while its limit is off, Max Qty
        // not while its limit is on.
        EXPECT_EQ(DrawnText(page, 1), RGB(96, 96, 96));
        EXPECT_EQ(DrawnText(page, 3), RGB(96, 96, 96));
        EXPECT_EQ(DrawnText(page, 4), RGB(230, 230, 230));
        // The colour follows the box as it stands when the cell is drawn; no reload of the rows is
        // needed.
        page.CheckDlgButton(IDC_ALC2_ORDER_LIMIT, BST_UNCHECKED);
        EXPECT_EQ(DrawnText(page, 4), RGB(96, 96, 96));
        // Back on, since the request is checked for this limit.
        page.CheckDlgButton(IDC_ALC2_ORDER_LIMIT, BST_CHECKED);
        sheet.SendMessage(WM_KICKIDLE);
        EXPECT_TRUE(qel::gui::GrabWindowToPng(
            sheet.GetSafeHwnd(), qel::Utf8ToWide(trading_test::PngNextToTests("admin-accounts-contracts.png").c_str())));
        return sheet.CheckOk() ? IDOK : IDCANCEL;
    });
    ASSERT_TRUE(H.PumpUntil([&] { return Maintenance().size() == 1; })) << H.LogText();
    // Each item is account, contract, instrument, max quantity, max position and margin %, with
    // "None" sent as -1. The row ES|12650.00|80|None|25 so becomes DEMO-A2:ES:F:25:-1:80; the
    // margin itself is not sent.
    EXPECT_EQ(Maintenance()[0].Field("RiskItems"), "DEMO-A2:*:F:-1:-1:0;DEMO-A2:ES:F:25:-1:80");
    const unsigned flags = static_cast<unsigned>(std::stoul(Maintenance()[0].Field("Flags")));
    EXPECT_EQ(flags & 0x300000u, 0x200000u) << "the order size limit on, the position limit off";
}

// The contract is a symbol field, and the dialog's messages are the
// language module's.
TEST_F(AlAcctSheetEndToEnd, TheContractDialogHasASymbolFieldAndTheModulesTexts)
{
    CGlobal& g = *H.Global;
    CAcctItem futures(g.Cache.FindAccount(L"DEMO-A2"));
    futures.Instrument = 'F';
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    // Tells a hook that was never called from an OK that showed no box.
    std::string shown = "not run";
    bool symbolField = false;
    Run(&futures, [&](CAlAcctSheet& sheet) -> INT_PTR {
        CAlContractPg& page = *List.Slots.Contract;
        LeaveGeneral(sheet, &page);
        g.ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAddEditFutProdDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            dialog->Create(CAddEditFutProdDlg::IDD, &page);
            // FromHandlePermanent finds just the objects attached to a window. GetDlgItem alone
            // may hand back a temporary CWnd, on which the cast would fail even for a symbol
            // field.
            symbolField = dynamic_cast<CSymbolEdit*>(
                              CWnd::FromHandlePermanent(dialog->GetDlgItem(IDC_ALFP_CONTRACT)->GetSafeHwnd())) != nullptr;
            // Switched around OnOK alone: the dialog is already built from the English resources,
            // so the text checked is one loaded while OK runs.
            AfxSetResourceHandle(portuguese);
            qel::gui::QueueMessageBoxAnswer(IDOK);
            dialog->OnOK();
            AfxSetResourceHandle(english);
            shown = Boxes();
            qel::gui::ClearMessageBoxAnswers();
            dialog->DestroyWindow();
            return IDCANCEL;
        };
        page.OnAdd();
        g.ModalDialogHook = nullptr;
        return IDCANCEL;
    });
    // The resource handle outlives this test, so it is put back here even if the hook did not get
    // that far.
    AfxSetResourceHandle(english);
    EXPECT_TRUE(symbolField);
    EXPECT_EQ(shown, "Controle de Contrato: Informe o contrato.|");
}
