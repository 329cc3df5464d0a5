/*
 * Shows a futures account's product limits as list rows and edits one row at a time in a modal
 * dialog. The page supplies the columns, cell texts, record conversions and editor that its list
 * base class asks for. RunEditor copies a record into the dialog and takes the checked results
 * back only after OK. A limit of -1 means none throughout, and the dialog turns it into a cleared
 * check box and back. The page's two limit boxes are read directly from the controls, both to grey
 * out list columns and to decide which limits the dialog offers.
 */
#include "FrontEnd/Manager/admin/accounts/AlContractPage.h"

#include "FrontEnd/Manager/admin/accounts/AlLimitRows.h"
#include "FrontEnd/Manager/admin/accounts/AlPageParts.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"

#include <algorithm>

using namespace qel::acctsheet;

// The result is also a signal: OnUpdateMarginPct compares the shown text with "?" to recognise an
// unknown product, so that text must stay the same in both places. "*" is answered before the
// cache is consulted. A missing context or a null root also gives "?", and a margin of 1250 gives
// "1250.00".
CString ProductMarginText(const CString& product)
{
    if (product == _T("*"))
        return _T("...");
    const CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return _T("?");
    const auto found = global->Cache.FuturesRoots.find(product);
    if (found == global->Cache.FuturesRoots.end() || found->second == nullptr)
        return _T("?");
    CString text;
    text.Format(_T("%.2lf"), found->second->Margin);
    return text;
}

// ------------------------------------------------- contract control dialog
BEGIN_MESSAGE_MAP(CAddEditFutProdDlg, CDialog)
    ON_MESSAGE(WM_KICKIDLE, &CAddEditFutProdDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_ALFP_QTY, &CAddEditFutProdDlg::OnUpdateQty)
    ON_UPDATE_COMMAND_UI(IDC_ALFP_POS, &CAddEditFutProdDlg::OnUpdatePos)
    ON_UPDATE_COMMAND_UI(IDC_ALFP_MARGIN, &CAddEditFutProdDlg::OnUpdateMargin)
    ON_UPDATE_COMMAND_UI(IDC_ALFP_MARGIN_PCT, &CAddEditFutProdDlg::OnUpdateMarginPct)
END_MESSAGE_MAP()

CAddEditFutProdDlg::CAddEditFutProdDlg(CAlContractPg* page, bool addMode, bool positionLimit, bool orderSizeLimit)
    : CDialog(IDD, page), Page(page), AddMode(addMode), PositionLimit(positionLimit), OrderSizeLimit(orderSizeLimit)
{
}

BOOL CAddEditFutProdDlg::OnInitDialog()
{
    // Splits each stored limit into a switch and a number before the base class call puts them
    // into the controls: -1 becomes off with 0 shown, 50 becomes on with 50, and 0 stays a real
    // limit that is on.
    if (!AddMode) {
        QtyOn = MaxQty >= 0 ? TRUE : FALSE;
        PosOn = MaxPos >= 0 ? TRUE : FALSE;
        MaxQty = std::max(MaxQty, 0);
        MaxPos = std::max(MaxPos, 0);
    }
    // A limit that is off on the page starts unchecked here, even if the row has a number, so OK
    // then returns -1 for it.
    if (!OrderSizeLimit)
        QtyOn = FALSE;
    if (!PositionLimit)
        PosOn = FALSE;
    // Attached by hand, as DoDataExchange has no control binding for this edit.
    ContractEdit.SubclassDlgItem(IDC_ALFP_CONTRACT, this);
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(AddMode ? 7259 : 7119));
    // The product identifies the row, and OnOK looks for duplicates only in add mode, so it must
    // not change while editing. Without the tab stop, Tab skips the read-only edit.
    if (!AddMode) {
        ContractEdit.SetReadOnly(TRUE);
        ContractEdit.ModifyStyle(WS_TABSTOP, 0);
    }
    // Off for the whole run while the page's limit is off.
    if (!OrderSizeLimit)
        GetDlgItem(IDC_ALFP_QTY_ON)->EnableWindow(FALSE);
    if (!PositionLimit)
        GetDlgItem(IDC_ALFP_POS_ON)->EnableWindow(FALSE);
    // Sets the enabled states once before the dialog is first used; later passes come from
    // OnKickIdle.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CAddEditFutProdDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALFP_CONTRACT, Product);
    DDX_Text(pDX, IDC_ALFP_MARGIN_PCT, MarginPct);
    DDX_Check(pDX, IDC_ALFP_POS_ON, PosOn);
    DDX_Text(pDX, IDC_ALFP_POS, MaxPos);
    DDX_Check(pDX, IDC_ALFP_QTY_ON, QtyOn);
    DDX_Text(pDX, IDC_ALFP_QTY, MaxQty);
}

// Reads the controls once, checks them in order and stops at the first refusal with the focus on
// the control concerned. A MaxQty already set to -1 when a later check refuses does not persist,
// because the next OK reads the edits again.
void CAddEditFutProdDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const auto refuse = [&](UINT text, int focus) {
        ShowAppMessageBox(this, LoadResString(text), LoadResString(7121), MB_OK | MB_ICONWARNING);
        if (CWnd* control = GetDlgItem(focus))
            control->SetFocus();
    };
    Product.Trim();
    if (Product.IsEmpty())
        return refuse(7120, IDC_ALFP_CONTRACT);
    if (MarginPct < 0)
        return refuse(7122, IDC_ALFP_MARGIN_PCT);
    // The number in a switched-off edit is ignored and -1 is stored. When the limit is on, 0 is
    // accepted and only a negative number is refused.
    if (!QtyOn)
        MaxQty = -1;
    else if (MaxQty < 0)
        return refuse(7123, IDC_ALFP_QTY);
    if (!PosOn)
        MaxPos = -1;
    else if (MaxPos < 0)
        return refuse(7124, IDC_ALFP_POS);
    // In edit mode the row's own product is in the list already, so the test would refuse every
    // edit.
    if (AddMode && Page != nullptr && Page->IsProductInList(Product))
        return refuse(7125, IDC_ALFP_CONTRACT);
    // The results as checked: no second exchange, which would read the
    // switched-off limits' edits again.
    EndDialog(IDOK);
}

// The modal loop sends this when it runs out of messages, which is what drives the update handlers
// below. Returning 0 ends the idle passes until another message arrives.
LRESULT CAddEditFutProdDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddEditFutProdDlg::OnUpdateQty(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALFP_QTY_ON) == BST_CHECKED); }
void CAddEditFutProdDlg::OnUpdatePos(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALFP_POS_ON) == BST_CHECKED); }

// Used as a poll rather than to enable anything: on each idle pass the margin is looked up for the
// product as typed so far. The text is written only when it differs, so the control is not
// repainted on every pass.
void CAddEditFutProdDlg::OnUpdateMargin(CCmdUI*)
{
    CString product;
    GetDlgItemText(IDC_ALFP_CONTRACT, product);
    product.Trim();
    const CString margin = ProductMarginText(product);
    CString shown;
    GetDlgItemText(IDC_ALFP_MARGIN, shown);
    if (shown != margin)
        SetDlgItemText(IDC_ALFP_MARGIN, margin);
}

// Works from the margin text on screen, not from the cache. An unknown product is held at 100
// percent with the edit disabled; "*" shows "..." and therefore stays editable.
void CAddEditFutProdDlg::OnUpdateMarginPct(CCmdUI* pCmdUI)
{
    CString margin;
    GetDlgItemText(IDC_ALFP_MARGIN, margin);
    const bool unknown = margin == _T("?");
    if (unknown) {
        CString shown;
        GetDlgItemText(IDC_ALFP_MARGIN_PCT, shown);
        if (shown != _T("100"))
            SetDlgItemText(IDC_ALFP_MARGIN_PCT, _T("100"));
    }
    pCmdUI->Enable(!unknown);
}

// ------------------------------------------------------------ contracts page
IMPLEMENT_DYNAMIC(CAlContractPg, CAlLimitListPage)

BEGIN_MESSAGE_MAP(CAlContractPg, CAlLimitListPage)
    ON_CONTROL(BN_CLICKED, IDC_ALC2_POSITION_LIMIT, &CAlContractPg::OnLimitBox)
    ON_CONTROL(BN_CLICKED, IDC_ALC2_ORDER_LIMIT, &CAlContractPg::OnLimitBox)
    ON_NOTIFY(NM_CUSTOMDRAW, IDC_ALS_LIST, &CAlContractPg::OnCustomDraw)
END_MESSAGE_MAP()

CAlContractPg::CAlContractPg(const CAcctItem* account)
    : CAlLimitListPage(IDD, account, Values, 'F',
                       {FuturesRiskFile, 7221, 7222, 7225})
{
    // The base constructor is handed Values before this member has been constructed, so loading
    // has to wait for the constructor body.
    Values.Load(account);
}

void CAlContractPg::DoDataExchange(CDataExchange* pDX)
{
    CAlLimitListPage::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_ALC2_POSITION_LIMIT, Values.PositionLimit);
    DDX_Check(pDX, IDC_ALC2_ORDER_LIMIT, Values.OrderSizeLimit);
}

void CAlContractPg::InsertColumns()
{
    CRect client;
    List.GetClientRect(&client);
    const int w = client.Width();
    // The margin column takes the remainder, so the five columns fill the width exactly: 502
    // pixels give 100, 102, 100, 100 and 100.
    const int c = w / 5, r = w % 5;
    List.InsertColumn(0, LoadResString(7217), LVCFMT_LEFT, c);
    List.InsertColumn(1, LoadResString(3599), LVCFMT_RIGHT, c + r);
    List.InsertColumn(2, LoadResString(7218), LVCFMT_RIGHT, c);
    List.InsertColumn(3, LoadResString(7219), LVCFMT_RIGHT, c);
    List.InsertColumn(4, LoadResString(7220), LVCFMT_RIGHT, c);
}

// The order must match InsertColumns, and OnCustomDraw relies on the margin being cell 1, the
// position limit 3 and the order size limit 4.
std::vector<CString> CAlContractPg::Cells(const CRiskItem& item) const
{
    CString margin;
    margin.Format(_T("%d"), item.MarginAdj);
    return {CString(item.Product), ProductMarginText(CString(item.Product)), margin, LimitCountText(item.PosLmt),
            LimitCountText(item.QtyLmt)};
}

// Carries over only the product, the margin adjustment and the two limits. Type and destination
// are set to fixed values whatever the source holds, and the other fields keep those of a new
// record.
CRiskItem CAlContractPg::RowRecord(const CRiskItem& source) const
{
    CRiskItem item;
    item.Product = source.Product;
    item.Type = 'F';
    item.Dest = "CME";
    item.MarginAdj = source.MarginAdj;
    item.PosLmt = source.PosLmt;
    item.QtyLmt = source.QtyLmt;
    return item;
}

CRiskItem CAlContractPg::DefaultsRecord(const CRiskItem& item) const
{
    CRiskRow row;
    row.Clear();
    const CRiskItem kept = RowRecord(item);
    // Copied field by field, because assigning the whole record would overwrite what Clear set in
    // the other fields.
    row.Item.Product = kept.Product;
    row.Item.Type = kept.Type;
    row.Item.Dest = kept.Dest;
    row.Item.MarginAdj = kept.MarginAdj;
    row.Item.PosLmt = kept.PosLmt;
    row.Item.QtyLmt = kept.QtyLmt;
    return row.Item;
}

// The item is written only after OK, so a cancelled dialog leaves it as it was. When adding,
// nothing is copied in and the dialog starts from its own defaults: 100 percent and both limits
// off.
bool CAlContractPg::RunEditor(CRiskItem& item, bool add)
{
    CAddEditFutProdDlg dialog(this, add, IsDlgButtonChecked(IDC_ALC2_POSITION_LIMIT) == BST_CHECKED,
                              IsDlgButtonChecked(IDC_ALC2_ORDER_LIMIT) == BST_CHECKED);
    if (!add) {
        dialog.Product = CString(item.Product);
        dialog.MarginPct = item.MarginAdj;
        dialog.MaxPos = item.PosLmt;
        dialog.MaxQty = item.QtyLmt;
    }
    if (RunSheetDialog(dialog) != IDOK)
        return false;
    item.Product = CStringA(dialog.Product);
    item.MarginAdj = dialog.MarginPct;
    item.PosLmt = dialog.MaxPos;
    item.QtyLmt = dialog.MaxQty;
    return true;
}

void CAlContractPg::OnLimitBox()
{
    // The greying of the limit columns depends on these boxes, so the list has to be repainted
    // after a click.
    if (List.GetSafeHwnd() != nullptr)
        List.Invalidate();
}

void CAlContractPg::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    // The list asks in stages. The answer at the first stage requests a call for each row, and the
    // same value returned for a row requests a call for each of its cells.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        // The margin is always grey, as it comes from the cache and is not edited here. A limit
        // column is grey while its box is unchecked, though its numbers stay visible.
        const bool grey = draw->iSubItem == 1
                          || (draw->iSubItem == 3 && IsDlgButtonChecked(IDC_ALC2_POSITION_LIMIT) != BST_CHECKED)
                          || (draw->iSubItem == 4 && IsDlgButtonChecked(IDC_ALC2_ORDER_LIMIT) != BST_CHECKED);
        // Both colours are set for each cell, so that none takes over the colour of the cell drawn
        // before it.
        draw->clrText = grey ? RGB(96, 96, 96) : RGB(230, 230, 230);
        draw->clrTextBk = RGB(24, 24, 24);
        *pResult = CDRF_NEWFONT;
        return;
    }
    default:
        *pResult = CDRF_DODEFAULT;
        return;
    }
}
