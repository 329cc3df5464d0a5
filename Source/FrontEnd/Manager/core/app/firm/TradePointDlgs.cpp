#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/app/firm/SectorDialogs.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

using qel::firm::Text;

// ---------------------------------------------------------------- trade point

BEGIN_MESSAGE_MAP(CAddEditTpDlg, CDialog)
    ON_CONTROL(EN_KILLFOCUS, CAddEditTpDlg::SymbolEdit, &CAddEditTpDlg::OnSymbolKillFocus)
END_MESSAGE_MAP()

CAddEditTpDlg::CAddEditTpDlg() : CDialog(IDD, nullptr) {}

void CAddEditTpDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, PriceEdit, m_priceEdit);
    DDX_Control(pDX, TypeEdit, m_typeEdit);
    DDX_Control(pDX, SectorEdit, m_sectorEdit);
    DDX_Control(pDX, SubsectorEdit, m_subsectorEdit);
    DDX_Control(pDX, CommentEdit, m_commentEdit);
    DDX_Text(pDX, SymbolEdit, m_symbol);
    DDV_MaxChars(pDX, m_symbol, 50);
    DDX_Text(pDX, TypeEdit, m_type);
    DDV_MaxChars(pDX, m_type, 50);
    DDX_Text(pDX, SectorEdit, m_sector);
    DDV_MaxChars(pDX, m_sector, 255);
    DDX_Text(pDX, SubsectorEdit, m_subsector);
    DDV_MaxChars(pDX, m_subsector, 255);
    DDX_Text(pDX, CommentEdit, m_comment);
    DDV_MaxChars(pDX, m_comment, 255);
    if (pDX->m_bSaveAndValidate)
        m_price = qel::firm::EditValue(m_priceEdit);
    else
        m_priceEdit.SetValue(m_price);
}

BOOL CAddEditTpDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_adding) {
        SetWindowText(Text(6889, L"Add Trade Point"));
        SetDlgItemText(IDOK, Text(2648, L"Add"));
        SetDlgItemText(IDCANCEL, Text(2612, L"Close"));
    } else {
        SetWindowText(Text(6890, L"Edit Trade Point"));
        SetDlgItemText(IDOK, Text(2650, L"OK"));
        SetDlgItemText(IDCANCEL, Text(2651, L"Cancel"));
        m_symbolEdit.EnableWindow(FALSE);
    }
    m_priceEdit.SetPrecision(6);
    UpdateData(FALSE);
    return TRUE;
}

void CAddEditTpDlg::OnSymbolKillFocus()
{
    CString symbol;
    m_symbolEdit.GetWindowText(symbol);
    if (symbol.IsEmpty())
        return;
    for (const qel::firm::CSector& entry : qel::firm::ReadSectors()) {
        if (entry.Symbol != symbol)
            continue;
        m_sectorEdit.SetWindowText(entry.Sector);
        m_subsectorEdit.SetWindowText(entry.Subsector);
    }
}

void CAddEditTpDlg::Refuse(UINT id, const wchar_t* text, CWnd& focus)
{
    ShowAppMessageBox(this, Text(id, text), Text(6891, L"Add/Edit Trade Point"), MB_ICONWARNING);
    GotoDlgCtrl(&focus);
}

void CAddEditTpDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_symbol.Trim();
    if (m_symbol.IsEmpty())
        return Refuse(2664, L"Please enter a symbol.", m_symbolEdit);
    m_type.Trim();
    if (m_type.IsEmpty())
        return Refuse(6892, L"Please enter a type.", m_typeEdit);
    CSorlMaintRqstMsg request;
    request.Action = m_adding ? 'A' : 'C';
    request.Sym = CStringA(m_symbol);
    request.Price = m_price;
    request.Type = CStringA(m_type);
    request.Sector = CStringA(m_sector);
    request.Subsector = CStringA(m_subsector);
    request.Comment = CStringA(m_comment);
    request.Id = m_adding ? 0 : m_id;
    if (!qel::firm::Send(request)) {
        qel::firm::ShowNothingSent(this, Text(6891, L"Add/Edit Trade Point"));
        return;
    }
    if (!m_adding) {
        EndDialog(IDOK);
        return;
    }
    m_price = 0;
    m_symbol.Empty();
    m_type.Empty();
    m_sector.Empty();
    m_subsector.Empty();
    m_comment.Empty();
    UpdateData(FALSE);
    GotoDlgCtrl(&m_symbolEdit);
}

void CGlobal::OpenTradePointEditor(bool adding, int id)
{
    CAddEditTpDlg dialog;
    dialog.m_adding = adding;
    dialog.m_id = id;
    qel::firm::RunForm(dialog);
}

// ---------------------------------------------------------------- adjustment

BEGIN_MESSAGE_MAP(CAdjNetLiq, CDialog)
END_MESSAGE_MAP()

CAdjNetLiq::CAdjNetLiq() : CDialog(IDD, nullptr) {}

void CAdjNetLiq::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, AccountEdit, m_accountEdit);
    DDX_Control(pDX, ValueEdit, m_valueEdit);
    DDX_Control(pDX, UnitCombo, m_unitCombo);
    DDX_Text(pDX, AccountEdit, m_account);
    DDX_CBIndex(pDX, UnitCombo, m_unit);
    if (pDX->m_bSaveAndValidate)
        m_value = qel::firm::EditValue(m_valueEdit);
    else
        m_valueEdit.SetValue(m_value);
}

BOOL CAdjNetLiq::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_valueEdit.SetPrecision(2);
    // A max loss is never below 0; a maintenance excess may be.
    m_valueEdit.SetNegative(!m_maxLossMode);
    m_unitCombo.AddString(Text(6668, L"$"));
    m_unitCombo.AddString(_T("%"));
    if (m_maxLossMode) {
        SetWindowText(Text(6893, L"Adjust Max Loss"));
        SetDlgItemText(ValueLabel, Text(6894, L"Max loss:"));
    } else {
        m_unit = 0;
        m_unitCombo.EnableWindow(FALSE);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CAdjNetLiq::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (m_maxLossMode && m_value < 0) {
        ShowAppMessageBox(this, Text(28670, L"The max loss cannot be negative."), Text(6893, L"Adjust Max Loss"),
                          MB_ICONWARNING);
        GotoDlgCtrl(&m_valueEdit);
        return;
    }
    EndDialog(IDOK);
}
