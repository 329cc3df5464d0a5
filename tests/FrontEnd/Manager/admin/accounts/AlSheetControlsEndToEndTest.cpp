// The account sheet's limit lists, symbol control dialog and equity risk
// pages are made of the program's own controls, and their texts come from
// the string table, so a language module's words show: the sheet opened by
// Add and Edit after the demo login, the dialog's keys typed through the
// platform.
#include "AlSheetFixture.h"

#include "FrontEnd/Manager/admin/accounts/AlContractPage.h"
#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"

#include <string>
#include <vector>

namespace {

std::string Narrow(const CString& text) { return CStringA(text).GetString(); }

std::vector<std::string> Entries(CWnd& page, int id)
{
    std::vector<std::string> out;
    auto* combo = static_cast<CComboBox*>(page.GetDlgItem(id));
    if (combo == nullptr)
        return out;
    for (int i = 0; i < combo->GetCount(); ++i) {
        CString text;
        combo->GetLBText(i, text);
        out.push_back(Narrow(text));
    }
    return out;
}

std::vector<std::string> Headings(CListCtrl& list)
{
    std::vector<std::string> out;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    for (int i = 0; header != nullptr && i < header->GetItemCount(); ++i) {
        TCHAR text[64] = {};
        LVCOLUMN column{};
        column.mask = LVCF_TEXT;
        column.pszText = text;
        column.cchTextMax = 64;
        list.GetColumn(i, &column);
        out.push_back(Narrow(CString(text)));
    }
    return out;
}

// Whether the list of a page and its header are the program's own.
void ExpectProgramList(CPropertyPage& page, const char* name)
{
    CWnd* list = page.GetDlgItem(IDC_ALS_LIST);
    ASSERT_NE(list, nullptr) << name;
    EXPECT_NE(dynamic_cast<CQelListCtrl*>(list), nullptr) << name;
    CHeaderCtrl* header = static_cast<CListCtrl*>(list)->GetHeaderCtrl();
    ASSERT_NE(header, nullptr) << name;
    EXPECT_NE(dynamic_cast<CQelHeaderCtrl*>(CWnd::FromHandlePermanent(header->GetSafeHwnd())), nullptr) << name;
}

// Types a text into the control with the focus, one key at a time.
void Type(const wchar_t* text)
{
    for (const wchar_t* c = text; *c != 0; ++c) {
        const wchar_t typed[2] = {*c, 0};
        UINT vk = static_cast<UINT>(*c);
        if (*c == L'-')
            vk = VK_OEM_MINUS;
        else if (*c == L'.')
            vk = VK_OEM_PERIOD;
        else if (*c >= L'a' && *c <= L'z')
            vk = static_cast<UINT>(*c - 32);
        qel::gui::SimulateKeyStroke(vk, 0, typed);
        qel::gui::PumpPending();
    }
}

// Runs `act` with the Portuguese language module as the resource handle.
template <class Act> void InPortuguese(const Act& act)
{
    const HINSTANCE english = AfxGetResourceHandle();
    const HINSTANCE portuguese = LoadLibrary(L"Verbis_POR");
    ASSERT_NE(portuguese, nullptr);
    AfxSetResourceHandle(portuguese);
    act();
    AfxSetResourceHandle(english);
}

} // namespace

// The fees and risk pages' lists are the program's combos, filled from the
// string table, and so is the fees page's refusal: in English, and in the
// language module's words where it has them (the fixed texts of the margin
// source and "% of notional" stay English).
TEST_F(AlAcctSheetEndToEnd, TheRiskPagesListsAreTheProgramsCombosInTheLanguageOfTheModule)
{
    struct Case {
        bool Portuguese;
        std::vector<std::string> SaleRules, MarginSource, GetBp, EquityUnits, OptionsUnits;
        std::string FeesRefusal;
    };
    const Case cases[] = {
        {false,
         {"Passive", "Passive with confirmation", "Strict", "Strict with splitting"},
         {"Net Liquidity", "Maint Excess", "Margin Equity"},
         {"Manual input", "Loading", "Calculating"},
         {"dollars per share", "dollars per order", "dollars per execution", "dollars per day", "% of notional"},
         {"dollars per contract", "dollars per order", "dollars per execution", "dollars per day", "% of notional"},
         "Error: Please select an equity/futures commission schedule|"},
        {true,
         {"Passivo", "Passivo com confirmacao", "Estrito", "Estrito com divisao"},
         {"Liquidez liquida", "Maint Excess", "Margin Equity"},
         {"Entrada manual", "Carregando", "Calculando"},
         {"dolares por acao", "dolares por ordem", "dolares por execucao", "dolares por dia", "% of notional"},
         {"dolares por contrato", "dolares por ordem", "dolares por execucao", "dolares por dia", "% of notional"},
         "Erro: Selecione uma tabela de comissao de acoes/futuros|"},
    };
    for (const Case& c : cases) {
        Run(nullptr, [&](CAlAcctSheet& sheet) -> INT_PTR {
            SetText(*List.Slots.General, IDC_ALG_NAME, _T("NEW7"));
            CAlFeesPg& fees = *List.Slots.Fees;
            std::string refusal;
            const auto open = [&] {
                LeaveGeneral(sheet, &fees);
                // A schedule asked for and none chosen keeps the sheet on
                // the page with its message.
                fees.CheckRadioButton(IDC_ALF_USE_SCHED, IDC_ALF_USE_BELOW, IDC_ALF_USE_SCHED);
                qel::gui::QueueMessageBoxAnswer(IDOK);
                sheet.SetActivePage(List.Slots.Risk);
                refusal = Boxes();
                EXPECT_EQ(sheet.GetActivePage(), &fees);
                fees.CheckRadioButton(IDC_ALF_USE_SCHED, IDC_ALF_USE_BELOW, IDC_ALF_USE_BELOW);
                sheet.SetActivePage(List.Slots.Risk);
                sheet.SetActivePage(List.Slots.Risk2);
            };
            if (c.Portuguese)
                InPortuguese(open);
            else
                open();
            CAlRiskPage& risk = *List.Slots.Risk;
            CAlRisk2Page& risk2 = *List.Slots.Risk2;
            for (int id : {IDC_ALK_SHORT_SALE, IDC_ALK_LONG_SALE}) {
                EXPECT_NE(dynamic_cast<CQelCombo*>(risk.GetDlgItem(id)), nullptr) << id;
                EXPECT_EQ(Entries(risk, id), c.SaleRules) << id;
            }
            for (int id : {IDC_AL2_MARGIN_SOURCE, IDC_AL2_GET_BP})
                EXPECT_NE(dynamic_cast<CQelCombo*>(risk2.GetDlgItem(id)), nullptr) << id;
            EXPECT_EQ(Entries(risk2, IDC_AL2_MARGIN_SOURCE), c.MarginSource);
            EXPECT_EQ(Entries(risk2, IDC_AL2_GET_BP), c.GetBp);
            EXPECT_EQ(Entries(fees, IDC_ALF_UNIT), c.EquityUnits);
            EXPECT_EQ(Entries(fees, IDC_ALF_OPT_UNIT), c.OptionsUnits);
            EXPECT_EQ(refusal, c.FeesRefusal);
            // A new account: both sale rules on the last entry.
            CString shown;
            risk.GetDlgItemText(IDC_ALK_SHORT_SALE, shown);
            EXPECT_EQ(Narrow(shown), c.SaleRules.back());
            return IDCANCEL;
        });
    }
    EXPECT_TRUE(Maintenance().empty());
}

// The Symbols and Contracts lists are the program's list with its header,
// their headings and "None" cells from the string table.
TEST_F(AlAcctSheetEndToEnd, TheLimitListsAreTheProgramsListsWithTheirHeadings)
{
    EditOnSymbols([&](CAlAcctSheet&, CAlAcctPage&, CAlSymbolPg& symbols) -> INT_PTR {
        ExpectProgramList(symbols, "symbols");
        EXPECT_EQ(Headings(symbols.List),
                  (std::vector<std::string>{"Symbol", "Max Pos", "Max Pos $", "Max Order Qty", "Max Order $",
                                            "Max OO/Side", "Day Mult", "Night Mult", "Margin %"}));
        return IDCANCEL;
    });
    CAcctItem futures(H.Global->Cache.FindAccount(L"DEMO-A2"));
    futures.Instrument = 'F';
    Run(&futures, [&](CAlAcctSheet& sheet) -> INT_PTR {
        InPortuguese([&] { LeaveGeneral(sheet, List.Slots.Contract); });
        CAlContractPg& contracts = *List.Slots.Contract;
        ExpectProgramList(contracts, "contracts");
        EXPECT_EQ(Headings(contracts.List),
                  (std::vector<std::string>{"Contrato", "Margem", "Margem %", "Pos Max", "Qtd Max"}));
        // The cache's one row: no position or quantity limit.
        EXPECT_EQ(contracts.List.GetItemCount(), 1);
        EXPECT_EQ(Narrow(contracts.List.GetItemText(0, 3)), "Nenhum");
        EXPECT_EQ(Narrow(contracts.List.GetItemText(0, 4)), "Nenhum");
        return IDCANCEL;
    });
}

// The symbol control dialog: the symbol, whole-number and decimal fields are
// the program's edits; a typed minus or letter never reaches a decimal limit,
// which takes two decimals; its caption and messages come from the string
// table.
TEST_F(AlAcctSheetEndToEnd, TheSymbolControlDialogsFieldsTakeOnlyWhatTheirLimitsHold)
{
    struct Typing {
        int Id;
        const wchar_t* Keys;
        const char* Shown;
    };
    const Typing typings[] = {
        {IDC_ALSD_POS_COST, L"-12a.345", "12.34"},
        {IDC_ALSD_DOLLAR, L"x-7", "7"},
        {IDC_ALSD_DAY, L"1.5-", "1.5"},
        {IDC_ALSD_NIGHT, L"-.25", ".25"},
    };
    std::vector<std::string> shown;
    std::string caption, box;
    EditOnSymbols([&](CAlAcctSheet&, CAlAcctPage&, CAlSymbolPg& symbols) -> INT_PTR {
        H.Global->ModalDialogHook = [&](CDialog* d) -> INT_PTR {
            auto* dialog = dynamic_cast<CAddEditSymCtrlDlg*>(d);
            if (dialog == nullptr)
                return IDCANCEL;
            InPortuguese([&] { EXPECT_TRUE(dialog->Create(CAddEditSymCtrlDlg::IDD, &symbols)); });
            dialog->ShowWindow(SW_SHOW);
            qel::gui::PumpPending();
            CString text;
            dialog->GetWindowText(text);
            caption = Narrow(text);
            EXPECT_NE(dynamic_cast<CSymbolEdit*>(dialog->GetDlgItem(IDC_ALSD_SYMBOL)), nullptr);
            for (int id : {IDC_ALSD_POS, IDC_ALSD_QTY, IDC_ALSD_OPEN, IDC_ALSD_MARGIN}) {
                CWnd* edit = dialog->GetDlgItem(id);
                EXPECT_NE(dynamic_cast<CQelEdit*>(edit), nullptr) << id;
                EXPECT_TRUE(edit != nullptr && (edit->GetStyle() & ES_NUMBER) != 0) << id;
            }
            for (const Typing& t : typings) {
                EXPECT_NE(dynamic_cast<CDoubleEdit*>(dialog->GetDlgItem(t.Id)), nullptr) << t.Id;
                dialog->CheckDlgButton(t.Id == IDC_ALSD_POS_COST ? IDC_ALSD_POS_COST_ON
                                       : t.Id == IDC_ALSD_DOLLAR ? IDC_ALSD_DOLLAR_ON
                                       : t.Id == IDC_ALSD_DAY    ? IDC_ALSD_DAY_ON
                                                                 : IDC_ALSD_NIGHT_ON,
                                       BST_CHECKED);
                dialog->SendMessage(WM_KICKIDLE);
                CWnd* edit = dialog->GetDlgItem(t.Id);
                edit->SetFocus();
                edit->SetWindowText(_T(""));
                qel::gui::PumpPending();
                Type(t.Keys);
                edit->GetWindowText(text);
                shown.push_back(Narrow(text));
            }
            // An empty symbol: the message in the module's words.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            InPortuguese([&] { dialog->OnOK(); });
            box = Boxes();
            qel::gui::ClearMessageBoxAnswers();
            dialog->DestroyWindow();
            return IDCANCEL;
        };
        symbols.OnAdd();
        H.Global->ModalDialogHook = nullptr;
        return IDCANCEL;
    });
    std::vector<std::string> expected;
    for (const Typing& t : typings)
        expected.push_back(t.Shown);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(caption, "Adicionar controle de simbolo");
    EXPECT_EQ(box, "Adicionar/Editar controle de simbolo: Informe o simbolo.|");
}
