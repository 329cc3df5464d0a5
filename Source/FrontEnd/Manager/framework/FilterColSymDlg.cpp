#include "FrontEnd/Manager/framework/FilterColSymDlg.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"

#include <vector>

QEL_USE_RESOURCES(FilterColSymDlg);

BEGIN_MESSAGE_MAP(CFilterColSymDlg, CDialog)
    ON_COMMAND(IDC_FILTERSYM_TEXT, &CFilterColSymDlg::OnModeClicked)
    ON_COMMAND(IDC_FILTERSYM_BY_LIST, &CFilterColSymDlg::OnModeClicked)
    ON_COMMAND(IDC_FILTERSYM_ADD, &CFilterColSymDlg::OnAdd)
    ON_COMMAND(IDC_FILTERSYM_DELETE, &CFilterColSymDlg::OnDelete)
    ON_COMMAND(IDC_FILTERSYM_DELETE_ALL, &CFilterColSymDlg::OnDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CFilterColSymDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDC_FILTERSYM_ADD, &CFilterColSymDlg::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(IDC_FILTERSYM_DELETE, &CFilterColSymDlg::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(IDC_FILTERSYM_DELETE_ALL, &CFilterColSymDlg::OnUpdateDeleteAll)
END_MESSAGE_MAP()

CFilterColSymDlg::CFilterColSymDlg(CWnd* pParent) : CDialog(IDD, pParent) { m_item.Clear(); }

void CFilterColSymDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FILTERSYM_DELETE, m_delete);
    DDX_Control(pDX, IDC_FILTERSYM_DELETE_ALL, m_deleteAll);
    DDX_Control(pDX, IDC_FILTERSYM_ADD, m_add);
    DDX_Control(pDX, IDC_FILTERSYM_LIST, m_list);
    DDX_Control(pDX, IDC_FILTERSYM_GROUP, m_group);
    DDX_Control(pDX, IDC_FILTERSYM_EDIT, m_edit);
    DDX_Control(pDX, IDC_FILTERSYM_NOTE, m_note);
    DDX_Text(pDX, IDC_FILTERSYM_EDIT, m_text);
}

BOOL CFilterColSymDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadResStringOrEnglish(IDS_FILTERSYM_CAPTION) + m_title);
    InitControls();
    return TRUE;
}

void CFilterColSymDlg::InitControls()
{
    m_edit.SetSymbolMode(true);
    m_edit.SetWindowText(m_item.Text);
    const int checked = m_item.Kind == CFilterItem::KindNumber ? IDC_FILTERSYM_VALUE
        : m_item.Kind == CFilterItem::KindList                 ? IDC_FILTERSYM_BY_LIST
                                                               : IDC_FILTERSYM_TEXT;
    CheckRadioButton(IDC_FILTERSYM_VALUE, IDC_FILTERSYM_BY_LIST, checked);
    CWnd* text = GetDlgItem(IDC_FILTERSYM_TEXT);
    CWnd* list = GetDlgItem(IDC_FILTERSYM_BY_LIST);
    switch (m_mode) {
    case CFilterItem::KindNumber:
        text->EnableWindow(FALSE);
        list->EnableWindow(FALSE);
        break;
    case CFilterItem::KindText:
        text->EnableWindow(TRUE);
        list->EnableWindow(FALSE);
        break;
    case CFilterItem::KindList:
        text->EnableWindow(TRUE);
        list->EnableWindow(TRUE);
        FillList();
        break;
    default: break;
    }
    ApplyMode();
}

void CFilterColSymDlg::FillList()
{
    m_list.ResetContent();
    for (const CString& value : m_item.Values)
        if (!value.IsEmpty())
            m_list.AddString(value);
}

bool CFilterColSymDlg::IsListChecked() const
{
    return IsDlgButtonChecked(IDC_FILTERSYM_BY_LIST) == BST_CHECKED;
}

void CFilterColSymDlg::ApplyMode()
{
    const bool listLayout = IsListChecked();
    if (!listLayout)
        CheckRadioButton(IDC_FILTERSYM_VALUE, IDC_FILTERSYM_BY_LIST, IDC_FILTERSYM_TEXT);
    const int show = listLayout ? SW_SHOW : SW_HIDE;
    m_add.ShowWindow(show);
    m_delete.ShowWindow(show);
    m_deleteAll.ShowWindow(show);
    m_edit.ShowWindow(SW_SHOW);
    m_list.ShowWindow(show);
    m_group.SetWindowText(LoadResStringOrEnglish(listLayout ? IDS_FILTERSYM_ITEMS : IDS_FILTERSYM_TEXT_GROUP));
    if (listLayout) {
        m_note.ShowWindow(SW_HIDE);
    } else {
        m_note.SetWindowText(LoadResStringOrEnglish(IDS_FILTERSYM_NOTE));
        m_note.ShowWindow(SW_SHOW);
    }
}

void CFilterColSymDlg::OnModeClicked() { ApplyMode(); }

CString CFilterColSymDlg::TrimmedEditText() const
{
    CString text;
    m_edit.GetWindowText(text);
    text.Trim();
    return text;
}

void CFilterColSymDlg::Warn(UINT textId)
{
    ShowAppMessageBox(this, LoadResStringOrEnglish(textId), LoadResStringOrEnglish(IDS_FILTERSYM_BOX_CAPTION), MB_OK | MB_ICONWARNING);
}

void CFilterColSymDlg::OnAdd()
{
    if (!IsListChecked())
        return;
    const CString text = TrimmedEditText();
    if (text.IsEmpty()) {
        Warn(IDS_FILTERSYM_ENTER_SYMBOL);
        m_edit.SetFocus();
        return;
    }
    if (m_list.FindStringExact(-1, text) != LB_ERR) {
        Warn(IDS_FILTERSYM_IN_LIST);
        m_edit.SetSel(0, -1);
        m_edit.SetFocus();
        return;
    }
    m_list.AddString(text);
    m_edit.SetWindowText(L"");
}

void CFilterColSymDlg::OnDelete()
{
    const int selected = m_list.GetCurSel();
    if (selected != LB_ERR)
        m_list.DeleteString(static_cast<UINT>(selected));
}

void CFilterColSymDlg::OnDeleteAll()
{
    const int answer = ShowAppMessageBox(this, LoadResStringOrEnglish(IDS_FILTERSYM_DELETE_ALL),
                                         LoadResStringOrEnglish(IDS_FILTERSYM_DELETE_ALL_CAPTION),
                                         MB_YESNO | MB_ICONQUESTION);
    if ((answer & 0xFFFF) != IDYES)
        return;
    for (int i = m_list.GetCount() - 1; i >= 0; --i)
        m_list.DeleteString(static_cast<UINT>(i));
}

BOOL CFilterColSymDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && m_list.GetSafeHwnd() != nullptr
        && pMsg->hwnd == m_list.GetSafeHwnd())
        OnDelete();
    return CDialog::PreTranslateMessage(pMsg);
}

void CFilterColSymDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    m_item.Kind = IsListChecked() ? CFilterItem::KindList : CFilterItem::KindText;
    m_item.Text = m_text;
    m_item.Text.Trim();
    m_item.Values.clear();
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CString value;
        m_list.GetText(i, value);
        m_item.AddListValue(value);
    }
    if (m_item.Kind == CFilterItem::KindText && m_item.Text.IsEmpty()) {
        Warn(IDS_FILTERSYM_ENTER_TEXT);
        m_edit.SetFocus();
        return;
    }
    if (m_item.Kind == CFilterItem::KindList && m_item.Values.empty()) {
        Warn(IDS_FILTERSYM_ADD_ITEMS);
        m_edit.SetFocus();
        return;
    }
    EndDialog(IDOK);
}

LRESULT CFilterColSymDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CFilterColSymDlg::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(!TrimmedEditText().IsEmpty()); }
void CFilterColSymDlg::OnUpdateDelete(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCurSel() != LB_ERR); }
void CFilterColSymDlg::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCount() > 0); }
