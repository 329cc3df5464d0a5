#include "FrontEnd/Manager/core/app/dialogs/SpreadDialogs.h"

#include "FrontEnd/Manager/core/app/dialogs/SpreadEquation.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(SpreadDialogs);

namespace {

constexpr int SymbolLimit = 30;
const wchar_t* const ChangeNameCaption = L"Change Spread Name";

void Warn(CWnd* owner, const CString& text, const CString& caption)
{
    ShowAppMessageBox(owner, text, caption, MB_OK | MB_ICONWARNING);
}

void Fill(CWnd& dialog, int id, std::initializer_list<UINT> strings)
{
    auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (UINT string : strings)
        combo->AddString(LoadResString(string));
}

const std::initializer_list<UINT> OperatorWords = {IDS_SPREAD_MINUS, IDS_SPREAD_PLUS, IDS_SPREAD_TIMES,
                                                   IDS_SPREAD_DIVIDED_BY};
const std::initializer_list<UINT> DataWords = {2834, 2836, 2837, 2838, 2839, 2842, 2612};
const std::initializer_list<UINT> ResultWords = {IDS_SPREAD_MULTIPLY_BY, IDS_SPREAD_RECIPROCAL, IDS_SPREAD_ADD,
                                                 IDS_SPREAD_SUBTRACT};

int Selection(const CWnd& dialog, int id)
{
    const auto* combo = static_cast<const CComboBox*>(dialog.GetDlgItem(id));
    return combo != nullptr ? combo->GetCurSel() : -1;
}

CString SelectedText(const CWnd& dialog, int id)
{
    const auto* combo = static_cast<const CComboBox*>(dialog.GetDlgItem(id));
    CString text;
    if (combo != nullptr && combo->GetCurSel() >= 0)
        combo->GetLBText(combo->GetCurSel(), text);
    return text;
}

// Editing keys that reach the field as control characters.
bool IsEditingCharacter(WPARAM c)
{
    return c == 1 || c == 3 || c == 8 || c == 22 || c == 24 || c == 26;
}

} // namespace

// ------------------------------------------------------------ CSpreadTextEdit
BOOL CSpreadTextEdit::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR) {
        const WPARAM c = pMsg->wParam;
        if (c == L',' || c == 0x7f || (c < L' ' && !IsEditingCharacter(c)))
            return TRUE;
    }
    return CSymbolEdit::PreTranslateMessage(pMsg);
}

bool CSpreadTextEdit::AcceptsPastedText(const CString& text) const
{
    return CSymbolEdit::AcceptsPastedText(text) && IsSpreadFieldText(text);
}

// ------------------------------------------------------------- CSpreadListDlg
BEGIN_MESSAGE_MAP(CSpreadListDlg, CDialog)
    ON_COMMAND(IDC_SPREAD_ADD, &CSpreadListDlg::OnAdd)
    ON_COMMAND(IDC_SPREAD_EDIT, &CSpreadListDlg::OnEdit)
    ON_COMMAND(IDC_SPREAD_DELETE, &CSpreadListDlg::OnDelete)
    ON_COMMAND(IDC_SPREAD_DELETE_ALL, &CSpreadListDlg::OnDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CSpreadListDlg::OnKickIdle)
    ON_NOTIFY(LVN_DELETEITEM, IDC_SPREAD_LIST, &CSpreadListDlg::OnDeleteItem)
    ON_NOTIFY(NM_DBLCLK, IDC_SPREAD_LIST, &CSpreadListDlg::OnDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_SPREAD_LIST, &CSpreadListDlg::OnRClick)
END_MESSAGE_MAP()

CSpreadListDlg::CSpreadListDlg(CBaseCache* cache, CWnd* parent) : CDialog(IDD, parent), m_cache(cache)
{
    InitCommonControls();
}

void CSpreadListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPREAD_LIST, m_list);
}

BOOL CSpreadListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    m_list.InsertColumn(0, LoadResString(IDS_SPREAD_COLUMN), LVCFMT_LEFT, width / 4);
    m_list.InsertColumn(1, LoadResString(IDS_SPREAD_EQUATION_COLUMN), LVCFMT_LEFT, 3 * (width / 4) + width % 4);
    LoadSpreads();
    UpdateButtons();
    return TRUE;
}

CSpreadRow* CSpreadListDlg::RowAt(int item) const { return reinterpret_cast<CSpreadRow*>(m_list.GetItemData(item)); }

bool CSpreadListDlg::HasSpread(const CString& name) const
{
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (const CSpreadRow* row = RowAt(i); row != nullptr && row->Name == name)
            return true;
    return false;
}

void CSpreadListDlg::AddRow(const CSpreadRow& row)
{
    auto* copy = new CSpreadRow(row);
    LVITEM item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = m_list.GetItemCount();
    item.pszText = const_cast<LPTSTR>(copy->Name.GetString());
    item.lParam = reinterpret_cast<LPARAM>(copy);
    const int index = m_list.InsertItem(&item);
    if (index < 0) {
        delete copy;
        return;
    }
    m_list.SetItemText(index, 1, FormatSpreadEquation(*copy));
}

void CSpreadListDlg::LoadSpreads()
{
    m_list.DeleteAllItems();
    CSpreadRow::ReadDefinitions([this](const CSpreadRow& row) {
        AddRow(row);
        return false;
    });
}

std::vector<CSpreadRow> CSpreadListDlg::Rows() const
{
    std::vector<CSpreadRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (const CSpreadRow* row = RowAt(i); row != nullptr)
            rows.push_back(*row);
    return rows;
}

bool CSpreadListDlg::SaveSpreads()
{
    if (!CSpreadRow::WriteDefinitions(Rows())) {
        CString text;
        text.Format(L"Unable to open %s.", CSpreadRow::FileName);
        Warn(this, text, LoadResString(IDS_SPREAD_LIST_CAPTION));
        return false;
    }
    if (m_cache != nullptr)
        m_cache->LoadSpreadSymbols();
    return true;
}

int CSpreadListDlg::SelectedRow() const
{
    if (m_list.GetSelectedCount() != 1)
        return -1;
    const int mark = m_list.GetSelectionMark();
    return mark >= 0 && mark < m_list.GetItemCount() ? mark : -1;
}

bool CSpreadListDlg::PickSelected()
{
    const int row = SelectedRow();
    if (row < 0 || RowAt(row) == nullptr)
        return false;
    PickedName = RowAt(row)->Name;
    return true;
}

void CSpreadListDlg::UpdateButtons()
{
    const bool edit = !IsPickMode();
    const bool one = SelectedRow() >= 0;
    const auto enable = [this](int id, bool on) {
        if (CWnd* button = GetDlgItem(id); button != nullptr && (button->IsWindowEnabled() != FALSE) != on)
            button->EnableWindow(on);
    };
    enable(IDC_SPREAD_ADD, edit);
    enable(IDC_SPREAD_EDIT, edit && one);
    enable(IDC_SPREAD_DELETE, edit && one);
    enable(IDC_SPREAD_DELETE_ALL, edit && m_list.GetItemCount() > 0);
    enable(IDOK, edit || one);
}

LRESULT CSpreadListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateButtons();
    return 0;
}

INT_PTR CSpreadListDlg::Run(CDialog& dialog) { return RunChild ? RunChild(dialog) : dialog.DoModal(); }

void CSpreadListDlg::OnAdd()
{
    if (IsPickMode())
        return;
    CSpreadDlg dialog(this);
    dialog.AddMode = true;
    dialog.OwnerList = this;
    if (Run(dialog) != IDOK)
        return;
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        if (const CSpreadRow* row = RowAt(i); row != nullptr && row->Name == dialog.Row.Name)
            m_list.DeleteItem(i);
    AddRow(dialog.Row);
}

void CSpreadListDlg::OnEdit()
{
    const int item = SelectedRow();
    if (IsPickMode() || item < 0 || RowAt(item) == nullptr)
        return;
    CSpreadDlg dialog(this);
    dialog.AddMode = false;
    dialog.OwnerList = this;
    dialog.Row = *RowAt(item);
    if (Run(dialog) != IDOK)
        return;
    // The dialog may have let the list change under it: find the row again.
    CSpreadRow* row = RowAt(item);
    if (row == nullptr || row->Name != dialog.Row.Name)
        return;
    const CSpreadRow& edited = dialog.Row;
    row->Operator = edited.Operator;
    row->Operator1 = edited.Operator1;
    row->Operator2 = edited.Operator2;
    row->Data1 = edited.Data1;
    row->Data2 = edited.Data2;
    row->ResultOperation = edited.ResultOperation;
    row->Constant = edited.Constant;
    row->Constant1 = edited.Constant1;
    row->Constant2 = edited.Constant2;
    m_list.SetItemText(item, 1, FormatSpreadEquation(*row));
}

void CSpreadListDlg::OnDelete()
{
    const int item = SelectedRow();
    if (!IsPickMode() && item >= 0)
        m_list.DeleteItem(item);
}

void CSpreadListDlg::OnDeleteAll()
{
    if (IsPickMode() || m_list.GetItemCount() == 0)
        return;
    if (ShowAppMessageBox(this, L"Are you sure you want to delete all of the spreads?",
                          L"Delete All Spreads Confirmation", MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        m_list.DeleteItem(i);
}

void CSpreadListDlg::OnOK()
{
    if (IsPickMode()) {
        if (!PickSelected())
            return;
    } else {
        SaveSpreads();
    }
    EndDialog(IDOK);
}

BOOL CSpreadListDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_DELETE && pMsg->hwnd == m_list.GetSafeHwnd()) {
        OnDelete();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CSpreadListDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    delete reinterpret_cast<CSpreadRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    *pResult = 0;
}

void CSpreadListDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!IsPickMode())
        OnEdit();
    else if (PickSelected())
        EndDialog(IDOK);
}

void CSpreadListDlg::OnRClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (IsPickMode())
        return;
    CPoint point = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->ptAction;
    m_list.ClientToScreen(&point);
    CMenu menu;
    if (!menu.LoadMenu(IDR_SPREAD_LIST_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(3);
    if (popup == nullptr)
        return;
    const UINT one = SelectedRow() >= 0 ? MF_ENABLED : MF_GRAYED;
    popup->EnableMenuItem(IDC_SPREAD_EDIT, MF_BYCOMMAND | one);
    popup->EnableMenuItem(IDC_SPREAD_DELETE, MF_BYCOMMAND | one);
    popup->EnableMenuItem(IDC_SPREAD_DELETE_ALL, MF_BYCOMMAND | (m_list.GetItemCount() > 0 ? MF_ENABLED : MF_GRAYED));
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, this);
}

// ----------------------------------------------------------------- CSpreadDlg
BEGIN_MESSAGE_MAP(CSpreadDlg, CDialog)
    ON_COMMAND(IDC_SPREAD_CHANGE_NAME, &CSpreadDlg::OnChangeName)
    ON_MESSAGE(WM_KICKIDLE, &CSpreadDlg::OnKickIdle)
END_MESSAGE_MAP()

CSpreadDlg::CSpreadDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CSpreadDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPREAD_SYMBOL1, m_symbol1);
    DDX_Control(pDX, IDC_SPREAD_SYMBOL2, m_symbol2);
    DDX_Control(pDX, IDC_SPREAD_CONSTANT1, m_constant1);
    DDX_Control(pDX, IDC_SPREAD_CONSTANT2, m_constant2);
    DDX_Control(pDX, IDC_SPREAD_CONSTANT, m_constant);
    DDX_Text(pDX, IDC_SPREAD_NAME, Row.Name);
    DDX_Text(pDX, IDC_SPREAD_SYMBOL1, Row.Symbol1);
    DDX_Text(pDX, IDC_SPREAD_SYMBOL2, Row.Symbol2);
    DDX_CBIndex(pDX, IDC_SPREAD_DATA1, Row.Data1);
    DDX_CBIndex(pDX, IDC_SPREAD_DATA2, Row.Data2);
    DDX_CBIndex(pDX, IDC_SPREAD_OPERATOR1, Row.Operator1);
    DDX_CBIndex(pDX, IDC_SPREAD_OPERATOR2, Row.Operator2);
    DDX_CBIndex(pDX, IDC_SPREAD_OPERATOR, Row.Operator);
    DDX_CBIndex(pDX, IDC_SPREAD_RESULT, Row.ResultOperation);
    DDX_Text(pDX, IDC_SPREAD_CONSTANT1, Row.Constant1);
    DDX_Text(pDX, IDC_SPREAD_CONSTANT2, Row.Constant2);
    DDX_Text(pDX, IDC_SPREAD_CONSTANT, Row.Constant);
}

BOOL CSpreadDlg::OnInitDialog()
{
    if (Row.Name.IsEmpty()) {
        Row = CSpreadRow();
        Row.Data1 = Row.Data2 = CSpreadRow::Last;
        Row.Operator1 = Row.Operator2 = CSpreadRow::Times;
        Row.Constant1 = Row.Constant2 = 1;
        Row.Operator = CSpreadRow::Minus;
        Row.ResultOperation = CSpreadRow::Add;
        Row.Constant = 0;
    }
    Fill(*this, IDC_SPREAD_RESULT, ResultWords);
    for (int id : {IDC_SPREAD_OPERATOR1, IDC_SPREAD_OPERATOR2, IDC_SPREAD_OPERATOR})
        Fill(*this, id, OperatorWords);
    for (int id : {IDC_SPREAD_DATA1, IDC_SPREAD_DATA2})
        Fill(*this, id, DataWords);
    CDialog::OnInitDialog();
    SetWindowText(LoadResString(AddMode ? IDS_SPREAD_ADD_CAPTION : IDS_SPREAD_EDIT_CAPTION));
    for (int id : {IDC_SPREAD_NAME, IDC_SPREAD_EQUATION})
        if (CWnd* text = GetDlgItem(id); text != nullptr)
            text->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    for (int id : {IDC_SPREAD_SYMBOL1, IDC_SPREAD_SYMBOL2, IDC_SPREAD_CHANGE_NAME})
        if (CWnd* control = GetDlgItem(id); control != nullptr)
            control->EnableWindow(AddMode);
    m_symbol1.SetLimitText(SymbolLimit);
    m_symbol2.SetLimitText(SymbolLimit);
    for (CDoubleEdit* edit : {&m_constant1, &m_constant2, &m_constant}) {
        edit->SetPrecision(6);
        edit->SetNegative(true);
    }
    UpdateFromControls();
    return TRUE;
}

CString CSpreadDlg::Preview() const
{
    CSpreadRow shown;
    m_symbol1.GetWindowText(shown.Symbol1);
    m_symbol2.GetWindowText(shown.Symbol2);
    shown.Operator1 = Selection(*this, IDC_SPREAD_OPERATOR1);
    shown.Operator2 = Selection(*this, IDC_SPREAD_OPERATOR2);
    shown.Operator = Selection(*this, IDC_SPREAD_OPERATOR);
    shown.ResultOperation = Selection(*this, IDC_SPREAD_RESULT);
    const auto number = [](const CDoubleEdit& edit) {
        CString text;
        edit.GetWindowText(text);
        return edit.QtyToNum(text.Trim());
    };
    shown.Constant1 = number(m_constant1);
    shown.Constant2 = number(m_constant2);
    shown.Constant = number(m_constant);
    return FormatSpreadEquation(shown, SelectedText(*this, IDC_SPREAD_DATA1), SelectedText(*this, IDC_SPREAD_DATA2));
}

void CSpreadDlg::UpdateFromControls()
{
    const CString preview = Preview();
    CString shown;
    GetDlgItemText(IDC_SPREAD_EQUATION, shown);
    if (shown != preview)
        SetDlgItemText(IDC_SPREAD_EQUATION, preview);
    if (!AddMode || NameChangedByHand)
        return;
    CString symbol1, symbol2, name;
    m_symbol1.GetWindowText(symbol1);
    m_symbol2.GetWindowText(symbol2);
    GetDlgItemText(IDC_SPREAD_NAME, name);
    if (name != symbol1 + L":" + symbol2)
        SetDlgItemText(IDC_SPREAD_NAME, symbol1 + L":" + symbol2);
}

LRESULT CSpreadDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateFromControls();
    return 0;
}

void CSpreadDlg::OnChangeName()
{
    CSpreadNameDlg dialog(this);
    GetDlgItemText(IDC_SPREAD_NAME, dialog.FullName);
    if ((RunChild ? RunChild(dialog) : dialog.DoModal()) != IDOK)
        return;
    SetDlgItemText(IDC_SPREAD_NAME, dialog.FullName);
    NameChangedByHand = true;
}

bool CSpreadDlg::FailedCheck(CString& message, int& control) const
{
    const bool scales1 = Row.Operator1 == CSpreadRow::Times || Row.Operator1 == CSpreadRow::DividedBy;
    const bool scales2 = Row.Operator2 == CSpreadRow::Times || Row.Operator2 == CSpreadRow::DividedBy;
    const bool scales = Row.ResultOperation == CSpreadRow::MultiplyBy
        || Row.ResultOperation == CSpreadRow::MultiplyReciprocalBy;
    const struct {
        bool fails;
        const wchar_t* message;
        int control;
    } checks[] = {
        {Row.Name.IsEmpty(), L"Please enter a spread name.", IDC_SPREAD_CHANGE_NAME},
        {Row.Symbol1.IsEmpty(), L"Please enter Symbol 1.", IDC_SPREAD_SYMBOL1},
        {Row.Symbol2.IsEmpty(), L"Please enter Symbol 2.", IDC_SPREAD_SYMBOL2},
        {Row.Data1 < 0, L"Please select a value for Data 1.", IDC_SPREAD_DATA1},
        {Row.Data2 < 0, L"Please select a value for Data 2.", IDC_SPREAD_DATA2},
        {Row.Operator1 < 0, L"Please select a value for Operator 1.", IDC_SPREAD_OPERATOR1},
        {Row.Operator2 < 0, L"Please select a value for Operator 2.", IDC_SPREAD_OPERATOR2},
        {Row.Operator < 0, L"Please select a value for Operator.", IDC_SPREAD_OPERATOR},
        {Row.ResultOperation < 0, L"Please select a value for 'Take the reciprocal and:'.", IDC_SPREAD_RESULT},
        {Row.Constant1 == 0 && scales1, L"Invalid value for Constant 1.", IDC_SPREAD_CONSTANT1},
        {Row.Constant2 == 0 && scales2, L"Invalid value for Constant 2.", IDC_SPREAD_CONSTANT2},
        {Row.Constant == 0 && scales, L"Invalid value for Constant.", IDC_SPREAD_CONSTANT},
        // A longer name would be written and then skipped by the next read.
        {Row.Name.GetLength() > CSpreadRow::MaxTextLength, L"The spread name is too long (at most 51 characters).",
         IDC_SPREAD_CHANGE_NAME},
    };
    for (const auto& check : checks)
        if (check.fails) {
            message = check.message;
            control = check.control;
            return true;
        }
    return false;
}

void CSpreadDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const CString caption = LoadResString(AddMode ? IDS_SPREAD_ADD_CAPTION : IDS_SPREAD_EDIT_CAPTION);
    CString message;
    int control = 0;
    if (FailedCheck(message, control)) {
        Warn(this, message, caption);
        if (CWnd* focus = GetDlgItem(control); focus != nullptr)
            GotoDlgCtrl(focus);
        return;
    }
    if (AddMode && OwnerList != nullptr && OwnerList->HasSpread(Row.Name)) {
        const int colon = Row.Name.Find(L':');
        const CString prefix = colon >= 0 ? Row.Name.Left(colon) : Row.Name;
        const CString suffix = colon >= 0 ? Row.Name.Mid(colon + 1) : CString();
        CString question;
        question.Format(L"%s:%s already exists.\n\nAre you sure you want to override the existing version?",
                        prefix.GetString(), suffix.GetString());
        if (ShowAppMessageBox(this, question, caption, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------- CSpreadNameDlg
CSpreadNameDlg::CSpreadNameDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CSpreadNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPREAD_PREFIX, m_prefix);
    DDX_Control(pDX, IDC_SPREAD_SUFFIX, m_suffix);
    DDX_Text(pDX, IDC_SPREAD_PREFIX, Prefix);
    DDX_Text(pDX, IDC_SPREAD_SUFFIX, Suffix);
}

BOOL CSpreadNameDlg::OnInitDialog()
{
    const int colon = FullName.Find(L':');
    Prefix = colon >= 0 ? FullName.Left(colon) : CString();
    Suffix = colon >= 0 ? FullName.Mid(colon + 1) : CString();
    return CDialog::OnInitDialog();
}

void CSpreadNameDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Prefix.Trim();
    Suffix.Trim();
    CWnd* empty = Prefix.IsEmpty() ? &m_prefix : Suffix.IsEmpty() ? &m_suffix : nullptr;
    if (empty != nullptr) {
        Warn(this, Prefix.IsEmpty() ? L"Please enter a prefix." : L"Please enter a suffix.", ChangeNameCaption);
        GotoDlgCtrl(empty);
        return;
    }
    FullName = Prefix + L":" + Suffix;
    EndDialog(IDOK);
}
