#include "FrontEnd/Manager/core/app/firm/TradePointDlgs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/app/firm/SectorDialogs.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/TradePointMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

using qel::firm::Text;

// ---------------------------------------------------------------- the list

namespace {

DWORD_PTR IdData(int id) { return static_cast<DWORD_PTR>(static_cast<unsigned>(id)); }
int DataId(DWORD_PTR data) { return static_cast<int>(static_cast<unsigned>(data)); }

} // namespace

BEGIN_MESSAGE_MAP(CTradePointListDlg, CDialog)
    ON_COMMAND(CTradePointListDlg::AddButton, &CTradePointListDlg::OnAdd)
    ON_COMMAND(CTradePointListDlg::EditButton, &CTradePointListDlg::OnEdit)
    ON_COMMAND(CTradePointListDlg::DeleteButton, &CTradePointListDlg::OnDelete)
    ON_UPDATE_COMMAND_UI(CTradePointListDlg::EditButton, &CTradePointListDlg::OnUpdateNeedsOne)
    ON_UPDATE_COMMAND_UI(CTradePointListDlg::DeleteButton, &CTradePointListDlg::OnUpdateNeedsOne)
    ON_MESSAGE(WM_KICKIDLE, &CTradePointListDlg::OnKickIdle)
END_MESSAGE_MAP()

CTradePointListDlg::CTradePointListDlg() : CDialog(IDD, nullptr) {}

void CTradePointListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, PointList, m_list);
}

BOOL CTradePointListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int u = w / 12, r = w % 12;
    const qel::firm::CListColumn columns[ColumnCount] = {
        {3519, L"Symbol", LVCFMT_LEFT, 2 * u},    {28677, L"Price", LVCFMT_RIGHT, 2 * u},
        {28678, L"Type", LVCFMT_LEFT, u},         {6954, L"Sector", LVCFMT_LEFT, 2 * u},
        {6956, L"Subsector", LVCFMT_LEFT, 2 * u}, {28679, L"Comment", LVCFMT_LEFT, 3 * u + r},
    };
    qel::firm::InsertColumns(m_list, columns, ColumnCount);
    CSorlListRqstMsg request;
    m_asked = qel::firm::Send(request);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

template <class Point> void CTradePointListDlg::WriteRow(int row, const Point& point)
{
    m_list.SetItemText(row, SymColumn, CString(point.Sym));
    m_list.SetItemText(row, PriceColumn, DoubleToString(point.Price, false));
    m_list.SetItemText(row, TypeColumn, CString(point.Type));
    m_list.SetItemText(row, SectorColumn, CString(point.Sector));
    m_list.SetItemText(row, SubsectorColumn, CString(point.Subsector));
    m_list.SetItemText(row, CommentColumn, CString(point.Comment));
    m_list.SetItemData(row, IdData(point.Id));
}

void CTradePointListDlg::TakeReply(CBaseMsg& reply)
{
    // Only after this dialog asked for the list.
    if (!m_asked || m_list.GetSafeHwnd() == nullptr)
        return;
    if (reply.MsgType == MsgTypes::EpListRplyMsg)
        OnListReply(static_cast<const CSorlListRplyMsg&>(reply));
    else if (reply.MsgType == MsgTypes::EpUpdateMsg)
        OnUpdate(static_cast<const CSorlUpdateMsg&>(reply));
}

void CTradePointListDlg::OnListReply(const CSorlListRplyMsg& reply)
{
    m_list.DeleteAllItems();
    for (const auto& item : reply.SorlItems)
        WriteRow(m_list.InsertItem(m_list.GetItemCount(), CString()), *item);
}

void CTradePointListDlg::OnUpdate(const CSorlUpdateMsg& update)
{
    if (update.Action == 'X') {
        m_list.DeleteAllItems();
        return;
    }
    const int found = FindRow(update.Id);
    switch (update.Action) {
    case 'A':
    case 'C':
        // A point the list does not show yet joins it; one it shows is
        // rewritten, never doubled.
        WriteRow(found >= 0 ? found : m_list.InsertItem(m_list.GetItemCount(), CString()), update);
        break;
    case 'D':
        if (found >= 0)
            m_list.DeleteItem(found);
        break;
    default: break;
    }
}

int CTradePointListDlg::FindRow(int id) const
{
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (DataId(m_list.GetItemData(row)) == id)
            return row;
    return -1;
}

int CTradePointListDlg::SelectedRow() const
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() != 1)
        return -1;
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CTradePointListDlg::OnAdd()
{
    if (CGlobal* global = CGlobal::Instance())
        global->OpenTradePointEditor(true, {});
}

void CTradePointListDlg::OnEdit()
{
    const int row = SelectedRow();
    CGlobal* global = CGlobal::Instance();
    if (row < 0 || global == nullptr)
        return;
    CGlobal::TradePointFields point;
    point.Id = DataId(m_list.GetItemData(row));
    point.Sym = m_list.GetItemText(row, SymColumn);
    point.Price = LeadingUserNumber(m_list.GetItemText(row, PriceColumn));
    point.Type = m_list.GetItemText(row, TypeColumn);
    point.Sector = m_list.GetItemText(row, SectorColumn);
    point.Subsector = m_list.GetItemText(row, SubsectorColumn);
    point.Comment = m_list.GetItemText(row, CommentColumn);
    global->OpenTradePointEditor(false, point);
}

void CTradePointListDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CSorlMaintRqstMsg request;
    request.Action = 'D';
    request.Id = DataId(m_list.GetItemData(row));
    request.Sym = CStringA(m_list.GetItemText(row, SymColumn));
    if (!qel::firm::Send(request))
        qel::firm::ShowNothingSent(this, Text(28676, L"Trade Points"));
}

LRESULT CTradePointListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CTradePointListDlg::OnUpdateNeedsOne(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRow() >= 0); }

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

void CGlobal::OpenTradePointEditor(bool adding, const TradePointFields& point)
{
    CAddEditTpDlg dialog;
    dialog.m_adding = adding;
    if (!adding) {
        dialog.m_id = point.Id;
        dialog.m_symbol = point.Sym;
        dialog.m_price = point.Price;
        dialog.m_type = point.Type;
        dialog.m_sector = point.Sector;
        dialog.m_subsector = point.Subsector;
        dialog.m_comment = point.Comment;
    }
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
