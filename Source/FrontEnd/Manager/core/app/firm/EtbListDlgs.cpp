#include "FrontEnd/Manager/core/app/firm/EtbListDlgs.h"

#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <climits>
#include <cstdlib>

using qel::firm::Text;

namespace {

constexpr UINT IdsPickList = 6913, IdsMaintCaption = 6918, IdsReloadCaption = 6912;

// 'L' asks for the list names; false when nothing was sent.
bool AskListNames()
{
    CHtbMaintRqstMsg request;
    request.Action = 'L';
    request.Station = CStringA(qel::firm::LoggedInTrader());
    return qel::firm::Send(request);
}

// The names of an 'L' reply join those the combo holds already.
void AddListNames(CComboBox& combo, const CHtbMaintRplyMsg& reply)
{
    for (const CStringA& name : reply.ListNames)
        combo.AddString(CString(name));
}

} // namespace

// ---------------------------------------------------------------- maintenance

BEGIN_MESSAGE_MAP(CHtbListMaintDlg, CDialog)
    ON_COMMAND(CHtbListMaintDlg::QueryButton, &CHtbListMaintDlg::OnQuery)
    ON_COMMAND(CHtbListMaintDlg::SetButton, &CHtbListMaintDlg::OnSet)
    ON_COMMAND(CHtbListMaintDlg::RemoveButton, &CHtbListMaintDlg::OnRemove)
END_MESSAGE_MAP()

CHtbListMaintDlg::CHtbListMaintDlg() : CDialog(IDD, nullptr) {}

void CHtbListMaintDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListCombo, m_listCombo);
    DDX_Control(pDX, SymbolEdit, m_symbolEdit);
    DDX_Control(pDX, StatusEdit, m_statusEdit);
    DDX_Control(pDX, SharesEdit, m_sharesEdit);
    DDX_Control(pDX, BrokerEdit, m_brokerEdit);
    DDX_CBString(pDX, ListCombo, m_listName);
    DDX_Text(pDX, SymbolEdit, m_symbol);
    DDX_Text(pDX, StatusEdit, m_status);
    DDX_Text(pDX, SharesEdit, m_shares);
    DDX_Text(pDX, BrokerEdit, m_broker);
}

BOOL CHtbListMaintDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(BrokerLabel, Text(6100, L"Locate broker:"));
    m_asked = AskListNames();
    return TRUE;
}

void CHtbListMaintDlg::SendEntry(char action)
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = Text(IdsMaintCaption, L"Easy-to-Borrow List Maintenance");
    if (m_listName.IsEmpty()) {
        ShowAppMessageBox(this, Text(IdsPickList, L"Please select a list."), caption, MB_ICONWARNING);
        GotoDlgCtrl(&m_listCombo);
        return;
    }
    if (m_symbol.IsEmpty()) {
        ShowAppMessageBox(this, Text(2664, L"Please enter a symbol."), caption, MB_ICONWARNING);
        GotoDlgCtrl(&m_symbolEdit);
        return;
    }
    CHtbMaintRqstMsg request;
    request.Action = action;
    request.Station = CStringA(qel::firm::LoggedInTrader());
    request.ListName = CStringA(m_listName);
    request.Sym = CStringA(m_symbol);
    if (action == 'C') {
        // The field takes digits only; more shares than the request's
        // number carries would go out as another number.
        const long long shares = std::wcstoll(m_shares.GetString(), nullptr, 10);
        if (shares > INT_MAX) {
            CString text;
            text.Format(_T("Please enter at most %d available shares."), INT_MAX);
            ShowAppMessageBox(this, text, caption, MB_ICONWARNING);
            GotoDlgCtrl(&m_sharesEdit);
            return;
        }
        request.PosLmt = static_cast<int>(shares);
        request.LocateBroker = CStringA(m_broker);
    }
    if (qel::firm::Send(request))
        m_asked = true;
    else
        qel::firm::ShowNothingSent(this, caption);
}

void CHtbListMaintDlg::TakeReply(CBaseMsg& reply)
{
    if (m_asked && reply.MsgType == MsgTypes::HtbMaintRplyMsg)
        OnHtbMaintReply(static_cast<const CHtbMaintRplyMsg&>(reply));
}

void CHtbListMaintDlg::OnHtbMaintReply(const CHtbMaintRplyMsg& reply)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (reply.Action == 'L') {
        AddListNames(m_listCombo, reply);
        return;
    }
    CString typed;
    m_symbolEdit.GetWindowText(typed);
    if (CString(reply.Sym) != typed)
        return; // an answer for a symbol the user has since left
    UpdateData(TRUE);
    m_shares.Format(_T("%d"), reply.PosLmt);
    m_broker = CString(reply.LocateBroker);
    m_status = CString(reply.Text);
    UpdateData(FALSE);
    GotoDlgCtrl(&m_symbolEdit);
    m_symbolEdit.SetSel(0, -1);
}

// ---------------------------------------------------------------- reload

BEGIN_MESSAGE_MAP(CEtbReloadDlg, CDialog)
    ON_COMMAND(CEtbReloadDlg::ReloadButton, &CEtbReloadDlg::OnReload)
END_MESSAGE_MAP()

CEtbReloadDlg::CEtbReloadDlg() : CDialog(IDD, nullptr) {}

void CEtbReloadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, ListCombo, m_listCombo);
    DDX_CBString(pDX, ListCombo, m_listName);
}

BOOL CEtbReloadDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_asked = AskListNames();
    return TRUE;
}

void CEtbReloadDlg::OnReload()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = Text(IdsReloadCaption, L"Reload Easy-to-Borrow List");
    if (m_listName.IsEmpty()) {
        ShowAppMessageBox(this, Text(IdsPickList, L"Please select a list."), caption, MB_ICONWARNING);
        GotoDlgCtrl(&m_listCombo);
        return;
    }
    CString question;
    question.Format(Text(6914, L"Are you sure you want to reload %s?").GetString(), m_listName.GetString());
    if ((ShowAppMessageBox(this, question, Text(6915, L"Reload ETB List Confirmation"), MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        != IDYES)
        return;
    CHtbMaintRqstMsg request;
    request.Action = 'R';
    request.Station = CStringA(qel::firm::LoggedInTrader());
    request.ListName = CStringA(m_listName);
    if (qel::firm::Send(request))
        m_asked = true;
    else
        qel::firm::ShowNothingSent(this, caption);
}

void CEtbReloadDlg::TakeReply(CBaseMsg& reply)
{
    if (m_asked && reply.MsgType == MsgTypes::HtbMaintRplyMsg)
        OnHtbMaintReply(static_cast<const CHtbMaintRplyMsg&>(reply));
}

void CEtbReloadDlg::OnHtbMaintReply(const CHtbMaintRplyMsg& reply)
{
    if (GetSafeHwnd() == nullptr)
        return;
    if (reply.Action == 'L') {
        AddListNames(m_listCombo, reply);
        return;
    }
    ShowAppMessageBox(this, CString(reply.Text), Text(IdsReloadCaption, L"Reload Easy-to-Borrow List"),
                      MB_ICONINFORMATION);
}
