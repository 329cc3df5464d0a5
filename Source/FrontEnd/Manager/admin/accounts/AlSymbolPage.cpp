#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AlGeneralPage.h"
#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/Menu.h"

#include <algorithm>
#include <cstdio>

using namespace qel::acctsheet;

namespace {
const TCHAR* const SymCtrlCaption = _T("Add/Edit Symbol Control");
// The eighth popup of the shared list menus: "FUTPROD".
constexpr int LimitListPopup = 7;

INT_PTR RunDialog(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

void SetDecimalText(CWnd& dialog, int id, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    dialog.SetDlgItemText(id, CString(text));
}

// A limit of the dialog: its box, its edit, and the check's message.
struct SymLimit {
    int Box, Edit;
    const TCHAR* Negative;
};
// In the order of CAddEditSymCtrlDlg::Box.
const SymLimit Limits[8] = {
    {IDC_ALSD_POS_ON, IDC_ALSD_POS, _T("Max Pos cannot be negative.")},
    {IDC_ALSD_POS_COST_ON, IDC_ALSD_POS_COST, _T("Max Position Cost cannot be negative.")},
    {IDC_ALSD_QTY_ON, IDC_ALSD_QTY, _T("Max Order Qty cannot be negative.")},
    {IDC_ALSD_DOLLAR_ON, IDC_ALSD_DOLLAR, _T("Max Order Dollar cannot be negative.")},
    {IDC_ALSD_OPEN_ON, IDC_ALSD_OPEN, _T("Max Open Orders Per Side cannot be negative.")},
    {IDC_ALSD_DAY_ON, IDC_ALSD_DAY, _T("Day Multiplier cannot be negative.")},
    {IDC_ALSD_NIGHT_ON, IDC_ALSD_NIGHT, _T("Night Multiplier cannot be negative.")},
    {IDC_ALSD_MARGIN_ON, IDC_ALSD_MARGIN, nullptr}};
enum { LPos, LPosCost, LQty, LDollar, LOpen, LDay, LNight, LMargin };
} // namespace

// -------------------------------------------------- symbol control dialog
BEGIN_MESSAGE_MAP(CAddEditSymCtrlDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CAddEditSymCtrlDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_POS, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_POS_COST, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_QTY, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_DOLLAR, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_OPEN, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_DAY, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_NIGHT, &CAddEditSymCtrlDlg::OnUpdateLimit)
    ON_UPDATE_COMMAND_UI(IDC_ALSD_MARGIN, &CAddEditSymCtrlDlg::OnUpdateLimit)
END_MESSAGE_MAP()

CAddEditSymCtrlDlg::CAddEditSymCtrlDlg(CAlSymbolPg* page, bool addMode) : CDialog(IDD, page), AddMode(addMode), Page(page) {}

void CAddEditSymCtrlDlg::SetValues(const CRiskItem& item)
{
    Symbol = CString(item.Product);
    PosLmt = item.PosLmt;
    PositionCostLmt = item.PositionCostLmt;
    QtyLmt = item.QtyLmt;
    DollarLmt = item.DollarLmt;
    OpenOrderLmt = item.OpenOrderLmt;
    DayMulti = item.DayMulti;
    NightMulti = item.NightMulti;
    MarginAdj = item.MarginAdj;
}

void CAddEditSymCtrlDlg::GetValues(CRiskItem& item) const
{
    item.Product = CStringA(Symbol);
    item.PosLmt = PosLmt;
    item.PositionCostLmt = PositionCostLmt;
    item.QtyLmt = QtyLmt;
    item.DollarLmt = DollarLmt;
    item.OpenOrderLmt = OpenOrderLmt;
    item.DayMulti = DayMulti;
    item.NightMulti = NightMulti;
    item.MarginAdj = MarginAdj;
}

BOOL CAddEditSymCtrlDlg::OnInitDialog()
{
    if (AddMode) {
        Box.fill(FALSE);
        PosLmt = QtyLmt = OpenOrderLmt = MarginAdj = 0;
        PositionCostLmt = DollarLmt = DayMulti = NightMulti = 0;
    } else {
        const auto on = [](auto& value) {
            const BOOL set = value >= 0 ? TRUE : FALSE;
            if (value < 0)
                value = 0;
            return set;
        };
        Box = {on(PosLmt), on(PositionCostLmt), on(QtyLmt), on(DollarLmt), on(OpenOrderLmt), on(DayMulti),
               on(NightMulti), MarginAdj > 0 ? TRUE : FALSE};
        MarginAdj = std::max(MarginAdj, 0);
    }
    CDialog::OnInitDialog();
    SetWindowText(AddMode ? _T("Add Symbol Control") : _T("Edit Symbol Control"));
    if (!AddMode)
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(IDC_ALSD_SYMBOL))) {
            edit->SetReadOnly(TRUE);
            edit->ModifyStyle(WS_TABSTOP, 0);
        }
    const std::pair<int, double> decimals[4] = {{IDC_ALSD_POS_COST, PositionCostLmt},
                                                {IDC_ALSD_DOLLAR, DollarLmt},
                                                {IDC_ALSD_DAY, DayMulti},
                                                {IDC_ALSD_NIGHT, NightMulti}};
    for (const auto& [id, value] : decimals)
        SetDecimalText(*this, id, value);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CAddEditSymCtrlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALSD_SYMBOL, Symbol);
    for (int i = 0; i < 8; ++i)
        DDX_Check(pDX, Limits[i].Box, Box[i]);
    DDX_Text(pDX, IDC_ALSD_POS, PosLmt);
    DDX_Text(pDX, IDC_ALSD_POS_COST, PositionCostLmt);
    DDX_Text(pDX, IDC_ALSD_QTY, QtyLmt);
    DDX_Text(pDX, IDC_ALSD_DOLLAR, DollarLmt);
    DDX_Text(pDX, IDC_ALSD_OPEN, OpenOrderLmt);
    DDX_Text(pDX, IDC_ALSD_DAY, DayMulti);
    DDX_Text(pDX, IDC_ALSD_NIGHT, NightMulti);
    DDX_Text(pDX, IDC_ALSD_MARGIN, MarginAdj);
}

void CAddEditSymCtrlDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const auto refuse = [&](const TCHAR* text, int focus) {
        ShowAppMessageBox(this, text, SymCtrlCaption, MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
    };
    Symbol.Trim();
    SetDlgItemText(IDC_ALSD_SYMBOL, Symbol);
    if (Symbol.IsEmpty())
        return refuse(_T("Please enter symbol."), IDC_ALSD_SYMBOL);
    const double values[8] = {double(PosLmt), PositionCostLmt, double(QtyLmt), DollarLmt, double(OpenOrderLmt),
                              DayMulti,       NightMulti,      double(MarginAdj)};
    for (int i : {LPos, LQty, LOpen, LDollar, LDay, LNight, LPosCost}) {
        if (!Box[i])
            SetDlgItemText(Limits[i].Edit, _T("-1"));
        else if (values[i] < 0)
            return refuse(Limits[i].Negative, Limits[i].Edit);
    }
    if (!Box[LMargin])
        SetDlgItemText(IDC_ALSD_MARGIN, _T("-1"));
    else if (MarginAdj <= 0)
        return refuse(_T("Margin Percent must be greater than zero."), IDC_ALSD_MARGIN);
    if (AddMode && Page != nullptr && Page->IsSymbolInList(Symbol))
        return refuse(_T("Symbol is already in list."), IDC_ALSD_SYMBOL);
    CDialog::OnOK();
}

LRESULT CAddEditSymCtrlDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddEditSymCtrlDlg::OnUpdateLimit(CCmdUI* pCmdUI)
{
    for (const SymLimit& limit : Limits)
        if (static_cast<int>(pCmdUI->m_nID) == limit.Edit)
            pCmdUI->Enable(IsDlgButtonChecked(limit.Box) == BST_CHECKED);
}

// ------------------------------------------------------------ symbols page
IMPLEMENT_DYNAMIC(CAlSymbolPg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlSymbolPg, CPropertyPage)
    ON_COMMAND(IDC_ALS_ADD, &CAlSymbolPg::OnAdd)
    ON_COMMAND(IDC_ALS_EDIT, &CAlSymbolPg::OnEdit)
    ON_COMMAND(IDC_ALS_DELETE, &CAlSymbolPg::OnDelete)
    ON_COMMAND(IDC_ALS_DELETE_ALL, &CAlSymbolPg::OnDeleteAll)
    ON_COMMAND(IDC_AL_SAVE_DEFAULTS, &CAlSymbolPg::OnSaveDefaults)
    ON_COMMAND(IDC_AL_RESTORE_DEFAULTS, &CAlSymbolPg::OnRestoreDefaults)
    ON_UPDATE_COMMAND_UI(IDC_ALS_EDIT, &CAlSymbolPg::OnUpdateOneRow)
    ON_UPDATE_COMMAND_UI(IDC_ALS_DELETE, &CAlSymbolPg::OnUpdateOneRow)
    ON_NOTIFY(NM_DBLCLK, IDC_ALS_LIST, &CAlSymbolPg::OnDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_ALS_LIST, &CAlSymbolPg::OnRClick)
END_MESSAGE_MAP()

CAlSymbolPg::CAlSymbolPg(const CAcctItem* account) : CPropertyPage(IDD), Account(account) { Values.Load(account); }

CAlSymbolPg::~CAlSymbolPg() = default;

void CAlSymbolPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALS_LIST, List);
}

BOOL CAlSymbolPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    List.GetClientRect(&client);
    const int w = client.Width();
    const int c = w / 7, r = w % 7;
    const struct {
        const TCHAR* Heading;
        int Width;
    } columns[9] = {{_T("Symbol"), c - 12},        {_T("Max Pos"), c - 12},     {_T("Max Pos $"), c + 26},
                    {_T("Max Order Qty"), c + 14 + r}, {_T("Max Order $"), c + 4}, {_T("Max OO/Side"), c + 10},
                    {_T("Day Mult"), c - 8},       {_T("Night Mult"), c - 8},   {_T("Margin %"), c - 8}};
    for (int i = 0; i < 9; ++i)
        List.InsertColumn(i, columns[i].Heading, i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, std::max(columns[i].Width, 10));

    // The rows: those the import left, else the account's from the cache,
    // else (a new account) the defaults.
    if (!Values.Items.empty()) {
        for (const auto& item : Values.Items)
            AddRow(*item);
    } else if (Account != nullptr) {
        if (const CGlobal* global = CGlobal::Instance())
            for (const auto& item : CachedRiskItems(*global, CString(Account->Acct), 'E'))
                AddRow(*item);
    } else {
        OnRestoreDefaults();
    }
    return TRUE;
}

const CRiskItem* CAlSymbolPg::RowItem(int row) const
{
    return row >= 0 && row < List.GetItemCount() ? reinterpret_cast<const CRiskItem*>(List.GetItemData(row)) : nullptr;
}

void CAlSymbolPg::ShowRow(int row)
{
    const CRiskItem* item = RowItem(row);
    if (item == nullptr)
        return;
    const std::array<CString, 9> cells = SymbolCells(*item);
    for (int column = 1; column < 9; ++column)
        List.SetItemText(row, column, cells[column]);
}

void CAlSymbolPg::AddRow(const CRiskItem& source)
{
    auto item = std::make_unique<CRiskItem>(source);
    item->Acct.Empty();
    item->Type = 'E';
    item->Dest.Empty();
    const int row = List.InsertItem(List.GetItemCount(), CString(item->Product));
    List.SetItemData(row, reinterpret_cast<DWORD_PTR>(item.get()));
    m_rows.push_back(std::move(item));
    ShowRow(row);
}

void CAlSymbolPg::DeleteRows()
{
    List.DeleteAllItems();
    m_rows.clear();
}

bool CAlSymbolPg::IsSymbolInList(const CString& symbol) const
{
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (List.GetItemText(row, 0) == symbol)
            return true;
    return false;
}

bool CAlSymbolPg::OneRowSelected() const { return List.GetSelectedCount() == 1 && List.GetSelectionMark() >= 0; }

void CAlSymbolPg::OnUpdateOneRow(CCmdUI* pCmdUI) { pCmdUI->Enable(OneRowSelected()); }

void CAlSymbolPg::OnAdd()
{
    CAddEditSymCtrlDlg dialog(this, true);
    if (RunDialog(dialog) != IDOK)
        return;
    CRiskItem item;
    dialog.GetValues(item);
    CString symbol = dialog.Symbol;
    symbol.TrimRight();
    item.Product = CStringA(symbol);
    item.Margin = 0;
    AddRow(item);
}

void CAlSymbolPg::OnEdit()
{
    if (!OneRowSelected())
        return;
    const int row = List.GetSelectionMark();
    auto* item = const_cast<CRiskItem*>(RowItem(row));
    if (item == nullptr)
        return;
    CAddEditSymCtrlDlg dialog(this, false);
    dialog.SetValues(*item);
    if (RunDialog(dialog) != IDOK)
        return;
    // The row keeps its symbol.
    const CStringA product = item->Product;
    dialog.GetValues(*item);
    item->Product = product;
    ShowRow(row);
}

void CAlSymbolPg::OnDelete()
{
    if (!OneRowSelected())
        return;
    const int row = List.GetSelectionMark();
    const CRiskItem* item = RowItem(row);
    List.DeleteItem(row);
    std::erase_if(m_rows, [item](const std::unique_ptr<CRiskItem>& owned) { return owned.get() == item; });
}

void CAlSymbolPg::OnDeleteAll()
{
    if (ShowAppMessageBox(this, _T("Are you sure you want to delete all of the symbols?"),
                          _T("Delete All Symbols Confirmation"), MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        DeleteRows();
}

void CAlSymbolPg::OnSaveDefaults()
{
    std::vector<const CRiskItem*> items;
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (const CRiskItem* item = RowItem(row))
            items.push_back(item);
    if (!SaveRiskDefaults(EquityRiskFile, items)) {
        CString text;
        text.Format(_T("Unable to open %s."), EquityRiskFile);
        ShowAppMessageBox(this, text, _T("Error"), MB_OK | MB_ICONWARNING);
        return;
    }
    ShowAppMessageBox(this, _T("Defaults saved."), _T("Account List - Symbol Controls"), MB_OK | MB_ICONINFORMATION);
}

void CAlSymbolPg::OnRestoreDefaults()
{
    DeleteRows();
    for (const CRiskItem& item : LoadRiskDefaults(EquityRiskFile))
        AddRow(item);
}

void CAlSymbolPg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    if (List.GetSelectedCount() >= 1)
        OnEdit();
    else
        OnAdd();
    *pResult = 0;
}

void CAlSymbolPg::OnRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(acctlist::ListMenus))
        return;
    CMenu* popup = menu.GetSubMenu(LimitListPopup);
    if (popup == nullptr)
        return;
    const UINT grey = MF_BYCOMMAND | (List.GetSelectedCount() == 1 ? MF_ENABLED : MF_GRAYED);
    popup->EnableMenuItem(IDC_ALS_EDIT, grey);
    popup->EnableMenuItem(IDC_ALS_DELETE, grey);
    CPoint point = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->ptAction;
    List.ClientToScreen(&point);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

BOOL CAlSymbolPg::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    Values.Items.clear();
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (const CRiskItem* item = RowItem(row))
            Values.Items.push_back(std::make_unique<CRiskItem>(*item));
    if (Values.Items.empty())
        Values.NoRisk = TRUE;
    return CPropertyPage::OnKillActive();
}
