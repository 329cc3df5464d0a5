#include "FrontEnd/Manager/core/app/firm/CommissionDlg.h"

#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

using qel::firm::Text;

namespace {

CString Number(double value) { return value == 0 ? CString() : DoubleToString(value, false); }
CString Mark(bool on) { return on ? CString(_T("Y")) : CString(); }

} // namespace

namespace qel::firm {

int CommUnitPosition(char unit)
{
    for (int i = 0; i < 5; ++i)
        if (CommUnits[i] == unit)
            return i;
    return 0;
}

CString CommUnitSuffix(char unit)
{
    switch (unit) {
    case 'C': return Text(6399, L" /shr");
    case 'D': return Text(6903, L" /ord");
    case 'E': return Text(6904, L" /exe");
    case 'Y': return Text(6905, L" /day");
    case 'N': return _T(" %not");
    default: return CString();
    }
}

} // namespace qel::firm

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CCommissionDlg, CDialog)
    ON_COMMAND(CCommissionDlg::AddButton, &CCommissionDlg::OnAdd)
    ON_COMMAND(CCommissionDlg::EditButton, &CCommissionDlg::OnEdit)
    ON_COMMAND(CCommissionDlg::DeleteButton, &CCommissionDlg::OnDelete)
    ON_UPDATE_COMMAND_UI(CCommissionDlg::EditButton, &CCommissionDlg::OnUpdateNeedsOne)
    ON_UPDATE_COMMAND_UI(CCommissionDlg::DeleteButton, &CCommissionDlg::OnUpdateNeedsOne)
    ON_MESSAGE(WM_KICKIDLE, &CCommissionDlg::OnKickIdle)
    ON_NOTIFY(NM_DBLCLK, CCommissionDlg::CommList, &CCommissionDlg::OnListDblClk)
    ON_NOTIFY(NM_RCLICK, CCommissionDlg::CommList, &CCommissionDlg::OnListRightClick)
END_MESSAGE_MAP()

CCommissionDlg::CCommissionDlg() : CDialog(IDD, nullptr) {}

void CCommissionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, CommList, m_list);
}

BOOL CCommissionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int u = w / 14, r = w % 14;
    const qel::firm::CListColumn columns[ColumnCount] = {
        {2792, L"Name", LVCFMT_LEFT, 2 * u},        {6895, L"Desc", LVCFMT_LEFT, 5 * u / 2},
        {2731, L"Group", LVCFMT_LEFT, 2 * u},       {6896, L"Rate", LVCFMT_RIGHT, (3 * u) / 2 + r},
        {6897, L"Min", LVCFMT_RIGHT, u},            {6898, L"Max", LVCFMT_RIGHT, u},
        {2648, L"Add", LVCFMT_RIGHT, u},            {6899, L"ECN", LVCFMT_CENTER, u},
        {6900, L"Bill", LVCFMT_CENTER, u},          {6901, L"Slip", LVCFMT_CENTER, u},
    };
    qel::firm::InsertColumns(m_list, columns, ColumnCount);
    CCommListRqstMsg request;
    request.Station = CStringA(qel::firm::LoggedInTrader());
    m_asked = qel::firm::Send(request);
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

template <class Schedule> void CCommissionDlg::WriteRow(int row, const Schedule& s)
{
    m_list.SetItemText(row, NameColumn, CString(s.CommName));
    m_list.SetItemText(row, DescColumn, CString(s.Description));
    m_list.SetItemText(row, GroupColumn, CString(s.CommGroupId));
    m_list.SetItemText(row, RateColumn, s.Rate == 0 ? CString() : Number(s.Rate) + qel::firm::CommUnitSuffix(s.Unit));
    m_list.SetItemText(row, MinColumn, Number(s.Min));
    m_list.SetItemText(row, MaxColumn, Number(s.Max));
    m_list.SetItemText(row, AddColumn, Number(s.Addition));
    m_list.SetItemText(row, EcnColumn, Mark(s.PassThru));
    m_list.SetItemText(row, BillColumn, Mark((s.Flags & 1) != 0));
    m_list.SetItemText(row, SlipColumn, Mark((s.Flags & 2) != 0));
    m_list.SetItemData(row, static_cast<DWORD_PTR>(static_cast<unsigned char>(s.Unit)));
}

void CCommissionDlg::TakeReply(CBaseMsg& reply)
{
    // Only what this dialog asked for: the list after its request, the
    // results after its own requests.
    if (!m_asked || m_list.GetSafeHwnd() == nullptr)
        return;
    if (reply.MsgType == MsgTypes::CommListRplyMsg)
        OnCommListReply(static_cast<const CCommListRplyMsg&>(reply));
    else if (reply.MsgType == MsgTypes::CommMaintRplyMsg)
        OnCommMaintReply(static_cast<const CCommMaintRplyMsg&>(reply));
}

void CCommissionDlg::OnCommListReply(const CCommListRplyMsg& reply)
{
    // Each reply is the whole list: it replaces the rows.
    m_list.DeleteAllItems();
    for (const auto& item : reply.CommItems) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), CString());
        WriteRow(row, *item);
    }
}

void CCommissionDlg::OnCommMaintReply(const CCommMaintRplyMsg& reply)
{
    if (reply.Result < 0) {
        ShowAppMessageBox(this, CString(reply.Text), Text(6902, L"Commission Schedule Maintenance Rejected"),
                          MB_ICONWARNING);
        return;
    }
    const int found = FindRow(CString(reply.CommName));
    switch (reply.Action) {
    case 'A': WriteRow(m_list.InsertItem(m_list.GetItemCount(), CString()), reply); break;
    case 'C': WriteRow(found >= 0 ? found : m_list.InsertItem(m_list.GetItemCount(), CString()), reply); break;
    case 'D':
        if (found >= 0)
            m_list.DeleteItem(found);
        break;
    default: break;
    }
}

int CCommissionDlg::FindRow(const CString& name) const
{
    auto& list = const_cast<CQelListCtrl&>(m_list);
    for (int row = 0; row < list.GetItemCount(); ++row)
        if (list.GetItemText(row, NameColumn) == name)
            return row;
    return -1;
}

bool CCommissionDlg::IsScheduleInList(const CString& name) const { return FindRow(name) >= 0; }

std::vector<CString> CCommissionDlg::Groups() const
{
    std::vector<CString> groups;
    auto& list = const_cast<CQelListCtrl&>(m_list);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CString group = list.GetItemText(row, GroupColumn);
        if (!group.IsEmpty() && std::find(groups.begin(), groups.end(), group) == groups.end())
            groups.push_back(group);
    }
    return groups;
}

int CCommissionDlg::MarkedRow() const
{
    const int mark = m_list.GetSelectionMark();
    return m_list.GetSelectedCount() == 1 && mark >= 0 && mark < m_list.GetItemCount() ? mark : -1;
}

void CCommissionDlg::OnAdd()
{
    CAddEditCommDlg form(this);
    form.m_adding = true;
    qel::firm::RunForm(form);
}

void CCommissionDlg::OnEdit()
{
    const int row = MarkedRow();
    if (row < 0)
        return;
    CAddEditCommDlg form(this);
    form.m_adding = false;
    form.m_name = m_list.GetItemText(row, NameColumn);
    form.m_description = m_list.GetItemText(row, DescColumn);
    form.m_group = m_list.GetItemText(row, GroupColumn);
    form.m_rate = LeadingUserNumber(m_list.GetItemText(row, RateColumn));
    form.m_min = LeadingUserNumber(m_list.GetItemText(row, MinColumn));
    form.m_max = LeadingUserNumber(m_list.GetItemText(row, MaxColumn));
    form.m_additional = LeadingUserNumber(m_list.GetItemText(row, AddColumn));
    form.m_ecn = m_list.GetItemText(row, EcnColumn) == _T("Y") ? 1 : 0;
    form.m_bill = m_list.GetItemText(row, BillColumn) == _T("Y") ? 1 : 0;
    form.m_slip = m_list.GetItemText(row, SlipColumn) == _T("Y") ? 1 : 0;
    form.m_unit = qel::firm::CommUnitPosition(static_cast<char>(m_list.GetItemData(row)));
    qel::firm::RunForm(form);
}

void CCommissionDlg::OnDelete()
{
    const int row = MarkedRow();
    if (row < 0)
        return;
    CCommMaintRqstMsg request;
    request.Action = 'D';
    request.OriginPid = CStringA(qel::firm::LoggedInTrader());
    request.CommName = CStringA(m_list.GetItemText(row, NameColumn));
    if (!qel::firm::Send(request))
        qel::firm::ShowNothingSent(this, Text(6869, L"Add/Edit Commission Schedule"));
}

LRESULT CCommissionDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CCommissionDlg::OnUpdateNeedsOne(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && MarkedRow() >= 0); }

void CCommissionDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    OnEdit();
    *pResult = 0;
}

void CCommissionDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    qel::firm::ShowListMenu(*this, m_list, AddButton, EditButton, DeleteButton, 0);
}

// ---------------------------------------------------------------- one schedule

BEGIN_MESSAGE_MAP(CAddEditCommDlg, CDialog)
END_MESSAGE_MAP()

CAddEditCommDlg::CAddEditCommDlg(CCommissionDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

void CAddEditCommDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, NameEdit, m_nameEdit);
    DDX_Control(pDX, DescriptionEdit, m_descriptionEdit);
    DDX_Control(pDX, GroupCombo, m_groupCombo);
    DDX_Control(pDX, UnitCombo, m_unitCombo);
    DDX_Control(pDX, RateEdit, m_rateEdit);
    DDX_Control(pDX, MinEdit, m_minEdit);
    DDX_Control(pDX, MaxEdit, m_maxEdit);
    DDX_Control(pDX, AdditionalEdit, m_additionalEdit);
    DDX_Text(pDX, NameEdit, m_name);
    DDV_MaxChars(pDX, m_name, 50);
    DDX_Text(pDX, DescriptionEdit, m_description);
    DDV_MaxChars(pDX, m_description, 50);
    DDX_CBString(pDX, GroupCombo, m_group);
    DDX_CBIndex(pDX, UnitCombo, m_unit);
    CDoubleEdit* edits[] = {&m_rateEdit, &m_minEdit, &m_maxEdit, &m_additionalEdit};
    double* values[] = {&m_rate, &m_min, &m_max, &m_additional};
    for (int i = 0; i < 4; ++i) {
        if (pDX->m_bSaveAndValidate)
            *values[i] = qel::firm::EditValue(*edits[i]);
        else
            edits[i]->SetValue(*values[i]);
    }
    DDX_Check(pDX, EcnCheck, m_ecn);
    DDX_Check(pDX, BillCheck, m_bill);
    DDX_Check(pDX, SlipCheck, m_slip);
}

BOOL CAddEditCommDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_adding ? Text(6864, L"Add Commission Schedule") : Text(6865, L"Edit Commission Schedule"));
    m_nameEdit.SetNotifyParent(false);
    m_nameEdit.SetReadOnly(!m_adding);
    for (CDoubleEdit* edit : {&m_rateEdit, &m_minEdit, &m_maxEdit, &m_additionalEdit})
        edit->SetPrecision(6);
    const wchar_t* units[] = {L"per share", L"per order", L"per execution", L"per day", L"% of notional"};
    const UINT unitIds[] = {6393, 6394, 6866, 6867, 0};
    for (int i = 0; i < 5; ++i)
        m_unitCombo.AddString(unitIds[i] != 0 ? Text(unitIds[i], units[i]) : CString(units[i]));
    CRect box;
    m_unitCombo.GetWindowRect(&box);
    m_unitCombo.SetDroppedWidth(box.Width() * 3 / 2);
    if (m_owner != nullptr)
        for (const CString& group : m_owner->Groups())
            m_groupCombo.AddString(group);
    UpdateData(FALSE);
    if (m_adding)
        return TRUE;
    GotoDlgCtrl(&m_descriptionEdit);
    return FALSE;
}

void CAddEditCommDlg::Refuse(const CString& text, UINT focus)
{
    ShowAppMessageBox(this, text, Text(6869, L"Add/Edit Commission Schedule"), MB_ICONWARNING);
    if (CWnd* control = GetDlgItem(static_cast<int>(focus)))
        GotoDlgCtrl(control);
}

void CAddEditCommDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_name.Trim();
    if (m_name.IsEmpty()) {
        Refuse(Text(6868, L"Please enter the commission name."), NameEdit);
        return;
    }
    m_group.Trim();
    if (m_group.IsEmpty()) {
        Refuse(Text(6870, L"Please select a group ID."), GroupCombo);
        return;
    }
    if (m_adding && m_owner != nullptr && m_owner->IsScheduleInList(m_name)) {
        CString text;
        text.Format(Text(6871, L"Commission schedule '%s' already exists.").GetString(), m_name.GetString());
        Refuse(text, NameEdit);
        return;
    }
    CCommMaintRqstMsg request;
    request.Action = m_adding ? 'A' : 'C';
    request.OriginPid = CStringA(qel::firm::LoggedInTrader());
    request.CommName = CStringA(m_name);
    request.Description = CStringA(m_description);
    request.CommGroupId = CStringA(m_group);
    request.Rate = m_rate;
    request.Min = m_min;
    request.Max = m_max;
    request.Addition = m_additional;
    request.Unit = qel::firm::CommUnits[m_unit >= 0 && m_unit < 5 ? m_unit : 0];
    request.PassThru = m_ecn != 0;
    request.Flags = (m_bill != 0 ? 1 : 0) | (m_slip != 0 ? 2 : 0);
    if (!qel::firm::Send(request)) {
        qel::firm::ShowNothingSent(this, Text(6869, L"Add/Edit Commission Schedule"));
        return;
    }
    EndDialog(IDOK);
}
