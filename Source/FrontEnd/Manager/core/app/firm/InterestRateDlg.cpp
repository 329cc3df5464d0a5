#include "FrontEnd/Manager/core/app/firm/InterestRateDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/firm/FirmRequests.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>
#include <cstdlib>

using qel::firm::RateTable;
using qel::firm::Text;

namespace {

constexpr UINT IdsCaption = 28656;

CString KeyText(int key)
{
    CString text;
    text.Format(_T("%06d"), key);
    return text;
}

CString PercentText(double percent)
{
    const CGlobal* global = CGlobal::Instance();
    if (global != nullptr)
        return global->FormatFixed(percent, 2);
    CString text;
    text.Format(_T("%.2lf"), percent);
    return text;
}

} // namespace

CString qel::firm::MonthKeyToText(const CString& key)
{
    const int month = std::wcstol(key.Mid(4, 2).GetString(), nullptr, 10);
    CString text;
    text.Format(_T("%s-%s"), MonthToString(month).GetString(), key.Mid(2, 2).GetString());
    return text;
}

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CInterestRateDlg, CDialog)
    ON_COMMAND(CInterestRateDlg::AddButton, &CInterestRateDlg::OnAdd)
    ON_COMMAND(CInterestRateDlg::EditButton, &CInterestRateDlg::OnEdit)
    ON_COMMAND(CInterestRateDlg::DeleteButton, &CInterestRateDlg::OnDelete)
    ON_COMMAND(CInterestRateDlg::DeleteAllButton, &CInterestRateDlg::OnDeleteAll)
    ON_COMMAND(CInterestRateDlg::ServerValuesButton, &CInterestRateDlg::OnServerValues)
    ON_UPDATE_COMMAND_UI(CInterestRateDlg::EditButton, &CInterestRateDlg::OnUpdateNeedsOne)
    ON_UPDATE_COMMAND_UI(CInterestRateDlg::DeleteButton, &CInterestRateDlg::OnUpdateNeedsOne)
    ON_UPDATE_COMMAND_UI(CInterestRateDlg::DeleteAllButton, &CInterestRateDlg::OnUpdateDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CInterestRateDlg::OnKickIdle)
    ON_NOTIFY(NM_DBLCLK, CInterestRateDlg::RateList, &CInterestRateDlg::OnListDblClk)
    ON_NOTIFY(LVN_KEYDOWN, CInterestRateDlg::RateList, &CInterestRateDlg::OnListKeyDown)
    ON_NOTIFY(NM_RCLICK, CInterestRateDlg::RateList, &CInterestRateDlg::OnListRightClick)
END_MESSAGE_MAP()

CInterestRateDlg::CInterestRateDlg(CWnd* parent, RateTable* localTable) : CDialog(IDD, parent), m_local(localTable) {}

void CInterestRateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, RateList, m_list);
}

RateTable CInterestRateDlg::ServerTable()
{
    RateTable table;
    if (const CGlobal* global = CGlobal::Instance()) {
        for (POSITION pos = global->Cache.m_mapServerIntRates.GetStartPosition(); pos != nullptr;) {
            CString key;
            double rate = 0;
            global->Cache.m_mapServerIntRates.GetNextAssoc(pos, key, rate);
            table[key] = rate;
        }
    }
    return table;
}

BOOL CInterestRateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* values = GetDlgItem(ServerValuesButton))
        values->ShowWindow(m_local != nullptr ? SW_SHOW : SW_HIDE);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    // The list takes its parent window's font (the settings page's, in local
    // mode); a parent without a font of its own leaves the dialog's.
    if (CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : GetParent())
        if (CFont* font = parent->GetFont(); font != nullptr && font->GetSafeHandle() != nullptr)
            m_list.SetFont(font);
    CRect client;
    m_list.GetClientRect(&client);
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    m_list.InsertColumn(0, Text(3646, L"Month"), LVCFMT_LEFT, w / 2 + w % 2);
    m_list.InsertColumn(1, Text(3647, L"Rate (%)"), LVCFMT_LEFT, w / 2);
    LoadRows(m_local != nullptr ? *m_local : ServerTable());
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

void CInterestRateDlg::AddRow(int key, double percent)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), qel::firm::MonthKeyToText(KeyText(key)));
    m_list.SetItemText(row, 1, PercentText(percent));
    m_list.SetItemData(row, static_cast<DWORD_PTR>(key));
}

void CInterestRateDlg::Sort()
{
    m_list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return a < b ? -1 : (a > b ? 1 : 0); }, 0);
}

void CInterestRateDlg::LoadRows(const RateTable& table)
{
    m_list.DeleteAllItems();
    for (const auto& [key, rate] : table) {
        const int number = static_cast<int>(std::wcstol(key.GetString(), nullptr, 10));
        if (key.GetLength() == 6 && number > 0)
            AddRow(number, 100 * rate);
    }
    Sort();
}

RateTable CInterestRateDlg::Rows() const
{
    RateTable table;
    auto& list = const_cast<CQelListCtrl&>(m_list);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const double percent = ShownPrice(list.GetItemText(row, 1));
        table[KeyText(static_cast<int>(list.GetItemData(row)))] = std::round(percent * 100) / 10000;
    }
    return table;
}

bool CInterestRateDlg::HasMonth(const CString& key) const
{
    const int number = static_cast<int>(std::wcstol(key.GetString(), nullptr, 10));
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (static_cast<int>(m_list.GetItemData(row)) == number)
            return true;
    return false;
}

int CInterestRateDlg::SelectedRow() const
{
    const int mark = m_list.GetSelectionMark();
    return m_list.GetSelectedCount() == 1 && mark >= 0 && mark < m_list.GetItemCount() ? mark : -1;
}

void CInterestRateDlg::OnAdd()
{
    CAddEditIntRateDlg form(this);
    form.m_adding = true;
    if (qel::firm::RunForm(form) != IDOK)
        return;
    AddRow(static_cast<int>(std::wcstol(form.m_key.GetString(), nullptr, 10)), form.m_rate);
    Sort();
}

void CInterestRateDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    CAddEditIntRateDlg form(this);
    form.m_adding = false;
    form.m_key = KeyText(static_cast<int>(m_list.GetItemData(row)));
    form.m_rate = ShownPrice(m_list.GetItemText(row, 1));
    if (qel::firm::RunForm(form) != IDOK)
        return;
    m_list.SetItemText(row, 1, PercentText(form.m_rate));
}

void CInterestRateDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row >= 0)
        m_list.DeleteItem(row);
}

void CInterestRateDlg::OnDeleteAll()
{
    if ((ShowAppMessageBox(this, Text(28657, L"Are you sure you want to delete all of the rates?"),
                           Text(28658, L"Delete All Rates Confirmation"), MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        == IDYES)
        m_list.DeleteAllItems();
}

LRESULT CInterestRateDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CInterestRateDlg::OnUpdateNeedsOne(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetSelectedCount() == 1); }

void CInterestRateDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSafeHwnd() != nullptr && m_list.GetItemCount() > 0); }

void CInterestRateDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    OnEdit();
    *pResult = 0;
}

void CInterestRateDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        OnDelete();
    *pResult = 0;
}

void CInterestRateDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    qel::firm::ShowListMenu(*this, m_list, AddButton, EditButton, DeleteButton, DeleteAllButton);
}

void CInterestRateDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const RateTable rows = Rows();
    if (m_local != nullptr) {
        *m_local = rows;
        EndDialog(IDOK);
        return;
    }
    CInterestRateMaintRqstMsg request;
    request.Compressed = true;
    request.MsgVersion = 502;
    for (const auto& [key, rate] : rows) {
        auto* item = new CInterestRateItem;
        item->Date = CStringA(key);
        item->Rate = rate;
        request.InterestRateItems.Add(item);
    }
    if (!qel::firm::Send(request)) {
        qel::firm::ShowNothingSent(this, Text(IdsCaption, L"Interest Rates"));
        return;
    }
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- one month

BEGIN_MESSAGE_MAP(CAddEditIntRateDlg, CDialog)
END_MESSAGE_MAP()

CAddEditIntRateDlg::CAddEditIntRateDlg(CInterestRateDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

void CAddEditIntRateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, MonthPicker, m_picker);
    DDX_Control(pDX, RateEdit, m_rateEdit);
    if (pDX->m_bSaveAndValidate) {
        m_rate = qel::firm::EditValue(m_rateEdit);
        CTime month;
        m_month = m_picker.GetTime(month) == GDT_VALID ? month : CTime();
    } else {
        m_rateEdit.SetValue(m_rate);
        m_picker.SetTime(m_month);
    }
}

BOOL CAddEditIntRateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_adding ? Text(28660, L"Add Interest Rate") : Text(28661, L"Edit Interest Rate"));
    m_rateEdit.SetPrecision(2);
    m_rateEdit.SetNegative(false);
    const CTime now = CTime::GetCurrentTime();
    m_picker.SetRange(&now, nullptr);
    m_picker.SetFormat(_T("MMM-yy"));
    m_picker.EnableWindow(m_adding);
    m_month = now;
    if (!m_adding) {
        // The month of the row's key; a key that names no month keeps the
        // picker on today (it is not used: an edit keeps its key).
        const int number = static_cast<int>(std::wcstol(m_key.GetString(), nullptr, 10));
        const int year = number / 100, month = number % 100;
        if (year >= 1970 && month >= 1 && month <= 12)
            m_month = CTime(year, month, 1, 0, 0, 0);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CAddEditIntRateDlg::Refuse(UINT id, const wchar_t* text, CWnd& focus)
{
    ShowAppMessageBox(this, Text(id, text), Text(28662, L"Add/Edit Interest Rate"), MB_ICONWARNING);
    GotoDlgCtrl(&focus);
}

void CAddEditIntRateDlg::OnOK()
{
    const CString edited = m_key;
    if (!UpdateData(TRUE))
        return;
    if (m_adding)
        m_key = m_month.GetTime() != 0 ? CString(TimeToDateString(m_month.GetTime())).Left(6) : CString();
    else
        m_key = edited;
    if (m_key.IsEmpty())
        return Refuse(28663, L"Please select a month.", m_picker);
    if (m_rate <= 0)
        return Refuse(28664, L"Please enter an interest rate.", m_rateEdit);
    if (m_adding && m_owner != nullptr && m_owner->HasMonth(m_key))
        return Refuse(28665, L"Month already exists.", m_picker);
    EndDialog(IDOK);
}
