/*
 * Edits an allocation template as rows of list text, where the list itself is the only store:
 * totals, edits and saves all parse the row texts back into entries. The entry dialog works on its
 * own copies; in add mode it appends rows through its editor pointer and stays open, in edit mode
 * it closes with IDOK and the editor rewrites the row. Loading maps file rows to list rows and
 * saving maps them back, with short commission type texts in the list and long ones in the entry
 * dialog's type combo. The load dialog at the end only collects a template path and a destination
 * for its caller.
 */
#include "FrontEnd/Manager/trading/allocation/AllocTemplateDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/TaggedText.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "FrontEnd/Manager/trading/allocation/AllocationRules.h"
#include "FrontEnd/Manager/trading/allocation/NewAllocationDlg.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>

using namespace qel::alloc;

namespace {

// List rows keep these texts and `EntryOfRow` parses them again, so the decimals passed here limit
// the precision that survives: 4 for quantities, 6 for rates.
CString Amount(double value, int decimals)
{
    const CGlobal* global = CGlobal::Instance();
    // Without the global object the formatting falls back to a plain fixed-decimal text.
    if (global != nullptr)
        return global->FormatAmount(value, 0, decimals, false);
    return qel::tagged::FixedDecimals(value, decimals);
}

// "Dollars Per Share" <-> "$/Share", "Dollars Per Order" <-> "$/Order";
// any other text unchanged.
CString ShortCommTypeText(const CString& text)
{
    if (text == L"Dollars Per Share")
        return L"$/Share";
    if (text == L"Dollars Per Order")
        return L"$/Order";
    return text;
}
// Inverse of `ShortCommTypeText`. The entry dialog's type combo is filled with the long texts and
// matched exactly, so a text taken from a row must pass through here before it is preset there.
CString LongCommTypeText(const CString& text)
{
    if (text == L"$/Share")
        return L"Dollars Per Share";
    if (text == L"$/Order")
        return L"Dollars Per Order";
    return text;
}

// Modal dialogs run through the global object when there is one, and through plain `DoModal`
// otherwise; the result is the dialog's end code in both cases.
INT_PTR RunModal(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

} // namespace

CString TemplateFileName(const CString& path)
{
    // `ReverseFind` gives -1 when a separator is absent, so the larger index is the last separator
    // of either kind. For `C:\a/b.txt` the indexes are 2 and 4, and the result starts at 5:
    // `b.txt`. A path that ends in a separator gives an empty text.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash >= 0 ? path.Mid(slash + 1) : path;
}

// ---------------------------------------------------------------- editor

BEGIN_MESSAGE_MAP(CAllocTemplateDlg, CDialog)
    ON_COMMAND(CAllocTemplateDlg::AddButton, &CAllocTemplateDlg::OnAdd)
    ON_COMMAND(CAllocTemplateDlg::EditButton, &CAllocTemplateDlg::OnEdit)
    ON_COMMAND(CAllocTemplateDlg::DeleteButton, &CAllocTemplateDlg::OnDelete)
    ON_COMMAND(CAllocTemplateDlg::DeleteAllButton, &CAllocTemplateDlg::OnDeleteAll)
    ON_COMMAND(CAllocTemplateDlg::LoadButton, &CAllocTemplateDlg::OnLoad)
    ON_CONTROL(CBN_SELENDOK, CAllocTemplateDlg::ModeList, &CAllocTemplateDlg::OnModeChanged)
    ON_MESSAGE(WM_KICKIDLE, &CAllocTemplateDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(IDOK, &CAllocTemplateDlg::OnUpdateNeedsRow)
    ON_UPDATE_COMMAND_UI(CAllocTemplateDlg::DeleteAllButton, &CAllocTemplateDlg::OnUpdateNeedsRow)
    ON_UPDATE_COMMAND_UI(CAllocTemplateDlg::EditButton, &CAllocTemplateDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CAllocTemplateDlg::DeleteButton, &CAllocTemplateDlg::OnUpdateNeedsSelection)
    ON_NOTIFY(NM_DBLCLK, CAllocTemplateDlg::EntryList, &CAllocTemplateDlg::OnListDblClk)
END_MESSAGE_MAP()

CAllocTemplateDlg::CAllocTemplateDlg(CNewAllocationDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

void CAllocTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, EntryList, m_list);
    DDX_Control(pDX, ModeList, m_modeList);
    DDX_Check(pDX, ApplyCheck, m_apply);
}

// The base call comes first because it runs `DoDataExchange`, which attaches `m_list` and
// `m_modeList`; the steps after it use both.
BOOL CAllocTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int u = width / 11;
    struct Column {
        LPCTSTR title;
        int format, width;
    };
    // Widths are multiples of `u`, an eleventh of the client width left beside a vertical scroll
    // bar. The quantity column also takes the division remainder: at 713 pixels `u` is 64 and the
    // remainder 9, so it gets 64 + 9 + 10 = 83. The column order is the index contract of
    // `WriteRow` and `EntryOfRow`.
    const Column columns[] = {{_T("Account"), LVCFMT_LEFT, 2 * u - 2},    {_T("Qty (%)"), LVCFMT_RIGHT, u + width % 11 + 10},
                              {_T("BO Account"), LVCFMT_LEFT, 2 * u - 2}, {_T("Commission"), LVCFMT_LEFT, 2 * u - 6},
                              {_T("Comm Rate"), LVCFMT_LEFT, 2 * u - 8},  {_T("Comm Type"), LVCFMT_LEFT, 2 * u - 8},
                              {_T("Sol"), LVCFMT_CENTER, u - 9}};
    for (int i = 0; i < 7; ++i)
        m_list.InsertColumn(i, columns[i].title, columns[i].format, columns[i].width);
    m_modeList.ResetContent();
    m_modeList.AddString(_T("%"));
    m_modeList.AddString(_T("shares"));
    // A mode has to be selected before `ApplyMode`, which derives the label and column title from
    // the selection.
    m_modeList.SelectString(-1, _T("%"));
    ApplyMode();
    UpdateTotal();
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// The combo text is the only record of the mode. Before the combo is attached the answer is
// percent; with nothing selected the text stays empty and the answer is shares.
bool CAllocTemplateDlg::PercentMode() const
{
    if (m_modeList.GetSafeHwnd() == nullptr)
        return true;
    CString text;
    const int selected = m_modeList.GetCurSel();
    if (selected >= 0)
        m_modeList.GetLBText(selected, text);
    return text == _T("%");
}

// Changes wording only: the quantities in the rows are not converted when the mode changes, so 25
// as a percentage becomes 25 shares.
void CAllocTemplateDlg::ApplyMode()
{
    const bool percent = PercentMode();
    SetDlgItemText(TotalLabel, percent ? Text(27130, L"Total quantity %:") : Text(27131, L"Total shares:"));
    LVCOLUMN column{};
    // Only the text is flagged as valid, so the column keeps its width and alignment.
    column.mask = LVCF_TEXT;
    CString title = percent ? _T("Qty (%)") : _T("Qty");
    // `pszText` is a writable pointer, hence the buffer of a local string, which must stay locked
    // until `SetColumn` has returned.
    column.pszText = title.GetBuffer();
    m_list.SetColumn(1, &column);
    title.ReleaseBuffer();
}

void CAllocTemplateDlg::OnModeChanged()
{
    UpdateData(TRUE);
    ApplyMode();
}

// Sums the quantities as displayed, not as originally entered: three rows showing 33.3333 total
// 99.9999. It also refreshes the total field and the button states, so each change to the rows is
// followed by a call.
double CAllocTemplateDlg::UpdateTotal()
{
    double total = 0;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        total += LeadingUserNumber(m_list.GetItemText(row, 1));
    SetDlgItemText(TotalValue, Amount(total, 4));
    UpdateDialogControls(this, FALSE);
    return total;
}

// Goes through `UpdateTotal`, so asking for the preset also redraws the total. With rows of 60 and
// 30 it gives 10.
double CAllocTemplateDlg::PresetValue() { return 100 - UpdateTotal(); }

// A non-empty type text marks a rate entry. Such a row leaves the schedule column blank, and a
// schedule row leaves rate and type blank, so one row never shows both kinds; a schedule name or
// rate belonging to the other kind is dropped here.
void CAllocTemplateDlg::WriteRow(int row, const CEntry& entry)
{
    m_list.SetItemText(row, 0, entry.account);
    m_list.SetItemText(row, 1, Amount(entry.value, 4));
    m_list.SetItemText(row, 2, entry.boAccount);
    const bool rate = !entry.typeText.IsEmpty();
    m_list.SetItemText(row, 3, rate ? CString() : entry.scheduleName);
    m_list.SetItemText(row, 4, rate ? Amount(entry.rate, 6) : CString());
    m_list.SetItemText(row, 5, rate ? ShortCommTypeText(entry.typeText) : CString());
    m_list.SetItemText(row, 6, entry.solicited ? _T("Y") : _T(""));
}

// The type text is kept only when `mode` is `RateRadio`. A leftover type choice in the entry
// dialog therefore cannot turn a schedule entry into a rate entry, because `WriteRow` decides by
// that text.
void CAllocTemplateDlg::AddEntryRow(const CString& account, double value, const CString& boAccount, int mode,
                                    const CString& scheduleName, double rate, const CString& typeText, bool solicited)
{
    CEntry entry{account, boAccount, scheduleName, mode == RateRadio ? typeText : CString(), value, rate, solicited};
    const int row = m_list.InsertItem(m_list.GetItemCount(), account);
    WriteRow(row, entry);
    UpdateTotal();
}

// Reverses `WriteRow`, with two differences to allow for: numbers come back as rounded for
// display, and the commission type comes back in its short form. Blank rate cells belong to
// schedule rows.
CAllocTemplateDlg::CEntry CAllocTemplateDlg::EntryOfRow(int row) const
{
    // The list's text getter is called on a non-const reference; the row itself is only read.
    CQelListCtrl& list = const_cast<CQelListCtrl&>(m_list);
    CEntry entry;
    entry.account = list.GetItemText(row, 0);
    entry.value = LeadingUserNumber(list.GetItemText(row, 1));
    entry.boAccount = list.GetItemText(row, 2);
    entry.scheduleName = list.GetItemText(row, 3);
    entry.rate = LeadingUserNumber(list.GetItemText(row, 4));
    entry.typeText = list.GetItemText(row, 5);
    entry.solicited = list.GetItemText(row, 6) == _T("Y");
    return entry;
}

// Gives a row only when exactly one is selected. No selection and a multiple selection both return
// -1, which disables Edit and Delete through the update handlers.
int CAllocTemplateDlg::SelectedRow() const
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() != 1)
        return -1;
    return const_cast<CQelListCtrl&>(m_list).GetNextItem(-1, LVNI_SELECTED);
}

// A selected row serves as a pattern for the new entry: all its fields are copied except the
// quantity. That is the remainder to 100 in percent mode, and the entry dialog's initial 100 in
// shares mode.
void CAllocTemplateDlg::OnAdd()
{
    CAllocTemplateEntryDlg entry(this);
    entry.m_percent = PercentMode();
    if (entry.m_percent)
        entry.m_value = PresetValue();
    const int row = SelectedRow();
    if (row >= 0) {
        UpdateData(TRUE);
        const CEntry shown = EntryOfRow(row);
        entry.m_account = shown.account;
        entry.m_boAccount = shown.boAccount;
        entry.m_scheduleName = shown.scheduleName;
        entry.m_rate = shown.rate;
        entry.m_commType = LongCommTypeText(shown.typeText);
        entry.m_solicited = shown.solicited ? 1 : 0;
    }
    // The result is not needed, since the entry dialog has already appended each accepted entry
    // through `AddEntryRow`.
    RunModal(entry);
}

// Unlike adding, this copies the quantity too, and the row changes only after the entry dialog
// ends with IDOK.
void CAllocTemplateDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    UpdateData(TRUE);
    const CEntry shown = EntryOfRow(row);
    CAllocTemplateEntryDlg entry(this);
    entry.m_edit = true;
    entry.m_percent = PercentMode();
    entry.m_account = shown.account;
    entry.m_value = shown.value;
    entry.m_boAccount = shown.boAccount;
    entry.m_scheduleName = shown.scheduleName;
    entry.m_rate = shown.rate;
    entry.m_commType = LongCommTypeText(shown.typeText);
    entry.m_solicited = shown.solicited ? 1 : 0;
    // The index was taken before the modal loop ran, so it is checked against the current row
    // count before being written to.
    if (RunModal(entry) != IDOK || row >= m_list.GetItemCount())
        return;
    // The type is passed on only in rate mode, the same rule as in `AddEntryRow`, so switching an
    // entry from rate to schedule clears its rate cells.
    WriteRow(row, {entry.m_account, entry.m_boAccount, entry.m_scheduleName,
                   entry.m_commissionMode == RateRadio ? entry.m_commType : CString(), entry.m_value, entry.m_rate,
                   entry.m_solicited != 0});
    UpdateTotal();
}

void CAllocTemplateDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row >= 0)
        m_list.DeleteItem(row);
    UpdateTotal();
}

void CAllocTemplateDlg::OnDeleteAll()
{
    const int answer = ShowAppMessageBox(this, Text(27132, L"Are you sure you want to delete all of the entries?"),
                                         Text(27133, L"Delete All Entries"), MB_YESNO | MB_ICONQUESTION);
    // Only the low 16 bits of the answer are compared with the button code.
    if ((answer & 0xFFFF) != IDYES)
        return;
    m_list.DeleteAllItems();
    UpdateTotal();
}

// The chooser works on a copy, so cancelling keeps both the current path and the rows.
void CAllocTemplateDlg::OnLoad()
{
    CString path = m_templatePath;
    if (!ChooseTemplateFile(this, true, path))
        return;
    m_templatePath = path;
    LoadTemplate();
}

// Replaces the rows instead of adding to them. The list is emptied before the read, so after a
// failed read it stays empty and the total shows zero.
void CAllocTemplateDlg::LoadTemplate()
{
    m_list.DeleteAllItems();
    UpdateTotal();
    CAllocTemplate entries;
    if (!ReadAllocTemplate(m_templatePath, entries)) {
        CString text;
        text.Format(Text(27107, L"Unable to open %s for reading.").GetString(), m_templatePath.GetString());
        ShowAppMessageBox(this, text, Text(27109, L"Allocation"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The mode is taken from the file. Selecting by code sends no `CBN_SELENDOK`, so
    // `OnModeChanged` does not run and `ApplyMode` is called explicitly below.
    m_modeList.SelectString(-1, entries.Percent ? _T("%") : _T("shares"));
    for (const CAllocRow& row : entries.Rows) {
        // A commission type in the file makes it a rate row. Empty account, B.O. account and
        // schedule fields get placeholder texts, though `WriteRow` still blanks the schedule
        // placeholder on a rate row.
        const bool rate = !row.CommType.IsEmpty();
        AddEntryRow(row.Account.IsEmpty() ? CString(SameText) : row.Account, row.Value,
                    row.BoAcct.IsEmpty() ? CString(DefaultText) : row.BoAcct, rate ? RateRadio : ScheduleRadio,
                    row.CommName.IsEmpty() ? CString(DefaultText) : row.CommName, row.CommRate, row.CommType,
                    row.Solicited != 0);
    }
    ApplyMode();
    // Skipped lines do not stop the load: the readable rows are already in the list when the
    // warning appears.
    if (!entries.Skipped.empty())
        ShowAppMessageBox(this, SkippedLinesText(m_templatePath, entries.Skipped), Text(27109, L"Allocation"),
                          MB_OK | MB_ICONWARNING);
}

// The dialog closes only after the file has been written. Cancelling the chooser or failing to
// write leaves it open with the rows intact, so the trader can try another path.
void CAllocTemplateDlg::OnOK()
{
    UpdateData(TRUE);
    CString path = m_templatePath;
    if (!ChooseTemplateFile(this, false, path))
        return;
    m_templatePath = path;
    std::vector<CAllocRow> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        // Values are saved as the list shows them, including placeholder texts and the short
        // commission type.
        const CEntry entry = EntryOfRow(i);
        CAllocRow row;
        row.Value = entry.value;
        row.Account = entry.account;
        row.BoAcct = entry.boAccount;
        row.CommName = entry.scheduleName;
        row.CommRate = entry.rate;
        row.CommType = entry.typeText;
        row.Solicited = entry.solicited ? 1 : 0;
        rows.push_back(row);
    }
    if (!WriteAllocTemplate(m_templatePath, PercentMode(), rows)) {
        CString text;
        text.Format(Text(27134, L"Unable to open %s for writing.").GetString(), m_templatePath.GetString());
        ShowAppMessageBox(this, text, Text(27135, L"Allocation Template"), MB_OK | MB_ICONWARNING);
        return;
    }
    EndDialog(IDOK);
}

// Selecting a row has no handler of its own here; this idle pass is what brings Edit and Delete in
// line with the new selection.
LRESULT CAllocTemplateDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAllocTemplateDlg::OnUpdateNeedsRow(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetItemCount() > 0); }
void CAllocTemplateDlg::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRow() >= 0); }

// A double click with one row selected edits it; otherwise, as on the empty area below the rows,
// it starts a new entry.
void CAllocTemplateDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (SelectedRow() >= 0)
        OnEdit();
    else
        OnAdd();
}

// ---------------------------------------------------------------- entry dialog

BEGIN_MESSAGE_MAP(CAllocTemplateEntryDlg, CDialog)
    ON_COMMAND(CAllocTemplateEntryDlg::AddButton, &CAllocTemplateEntryDlg::OnAddOrChange)
    ON_COMMAND(CAllocTemplateEntryDlg::CloseButton, &CAllocTemplateEntryDlg::OnClose)
    ON_COMMAND_RANGE(ScheduleRadio, RateRadio, &CAllocTemplateEntryDlg::OnModeClicked)
    ON_NOTIFY(UDN_DELTAPOS, RateSpin, &CAllocTemplateEntryDlg::OnSpin)
END_MESSAGE_MAP()

CAllocTemplateEntryDlg::CAllocTemplateEntryDlg(CAllocTemplateDlg* editor) : CDialog(IDD, editor), m_editor(editor) {}

// Runs in both directions. The quantity is exchanged by hand because it is shown through `Amount`
// and must be parsed by the matching user-format reader, while the rate uses the standard
// exchange.
void CAllocTemplateEntryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, AccountList, m_accountList);
    DDX_Control(pDX, BoAccountList, m_boAccountList);
    DDX_Control(pDX, ScheduleList, m_scheduleList);
    DDX_Control(pDX, TypeList, m_typeList);
    DDX_Control(pDX, QtyEdit, m_qtyEdit);
    DDX_Control(pDX, RateEdit, m_rateEdit);
    DDX_CBStringExact(pDX, AccountList, m_account);
    DDX_CBStringExact(pDX, BoAccountList, m_boAccount);
    DDX_CBStringExact(pDX, ScheduleList, m_scheduleName);
    DDX_CBStringExact(pDX, TypeList, m_commType);
    if (pDX->m_bSaveAndValidate) {
        CString text;
        GetDlgItemText(QtyEdit, text);
        m_value = LeadingUserNumber(text); // as shown: in the user's decimal form
    } else {
        SetDlgItemText(QtyEdit, Amount(m_value, 4));
    }
    DDX_Text(pDX, RateEdit, m_rate);
    DDX_Check(pDX, SolicitedCheck, m_solicited);
}

// The base call attaches the controls while the combos are still unfilled, so the values are sent
// again by `UpdateData(FALSE)` at the end, when the lists contain texts to match.
BOOL CAllocTemplateEntryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The returned mode is kept because `FindRefusal` and `AddEntryRow` decide by it. Schedule
    // names come from the allocation dialog that owns the editor; without an editor or owner the
    // list is empty.
    m_commissionMode = SetUpEntryDialog(
        *this,
        {m_scheduleList, m_typeList, m_boAccountList, ScheduleList,
         m_editor != nullptr && m_editor->m_owner != nullptr ? m_editor->m_owner->m_scheduleNames
                                                             : std::vector<CString>(),
         {L"Dollars Per Order", L"Dollars Per Share"}, {RateSpin}, m_edit,
         Text(27137, L"Add Allocation Template Entry"), Text(27136, L"Edit Allocation Template Entry")},
        m_commType, m_scheduleName);
    std::vector<CString> accounts = AccountNames();
    // `LoadTemplate` shows this text for a row without an account, so it must be in the list for
    // such a row to be edited.
    accounts.push_back(SameText);
    FillCombo(m_accountList, accounts);
    m_rateEdit.SetPrecision(6);
    m_qtyEdit.SetPrecision(4);
    m_qtyEdit.SetNegative(false);
    SetDlgItemText(QtyLabel, m_percent ? Text(27138, L"Quantity (%):") : Text(27139, L"Quantity (shares):"));
    // Without the right the box is disabled but still exchanged, so editing an entry keeps its
    // existing solicited flag.
    if (CWnd* solicited = GetDlgItem(SolicitedCheck))
        solicited->EnableWindow(HasSolicitedRight());
    UpdateData(FALSE);
    return TRUE;
}

// The message map sends the commission radio buttons here, so `id` is stored directly as the mode.
void CAllocTemplateEntryDlg::OnModeClicked(UINT id)
{
    m_commissionMode = static_cast<int>(id);
    ApplyCommissionMode(*this, m_commissionMode, ScheduleList);
}

// A nonzero result stops the spin control from moving its own position; the rate edit does the
// stepping, one increment up or down by the sign of the delta.
void CAllocTemplateEntryDlg::OnSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* step = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    *pResult = 1;
    m_rateEdit.IncrementPrice(SpinUpDelta(&step->hdr) > 0 ? 1 : -1, true, false, true);
}

// Checks run in a fixed order and stop at the first failure: with no account and a quantity of 0,
// only the account is asked for. Returns true when the entry is refused, and relies on members
// already filled by `UpdateData(TRUE)`.
bool CAllocTemplateEntryDlg::FindRefusal(CString& text, CString& caption, UINT& control) const
{
    const bool schedule = m_commissionMode != RateRadio;
    // Zero means no control to focus; it stays so for the account and quantity refusals.
    control = 0;
    if (m_account.IsEmpty() || m_value <= 0) {
        text = m_account.IsEmpty() ? Text(27122, L"Please select an account.") : Text(27124, L"Please enter a quantity.");
        caption = Text(27135, L"Allocation Template");
        return true;
    }
    caption = Text(27129, L"Add/Edit Allocation");
    if (m_boAccount.Find(L'~') >= 0) {
        // "~" ends a field of the template line.
        text = Text(27142, L"A B.O. account cannot contain \"~\".");
        control = BoAccountList;
    } else if (schedule && m_scheduleName.IsEmpty()) {
        text = Text(27126, L"Please choose a commission schedule.");
        control = ScheduleList;
    } else if (!schedule && m_commType.IsEmpty()) {
        text = Text(27127, L"Please select a commission type.");
        control = TypeList;
    } else if (!schedule && m_rate == 0) {
        text = Text(27128, L"Please enter a commission rate.");
        control = RateEdit;
    } else {
        return false;
    }
    return true;
}

// Handles the one accept button for both modes: validate, then either close with IDOK for `OnEdit`
// to read the members, or append a row and stay open.
void CAllocTemplateEntryDlg::OnAddOrChange()
{
    // An empty number field becomes 0 before the exchange. The rate's numeric exchange would
    // otherwise reject the blank text, even for a schedule entry that needs no rate; where a
    // number is required, `FindRefusal` gives the specific message.
    for (UINT id : {RateEdit, QtyEdit}) {
        CString text;
        GetDlgItemText(id, text);
        if (text.Trim().IsEmpty())
            SetDlgItemText(id, _T("0"));
    }
    if (!UpdateData(TRUE))
        return;
    CString text, caption;
    UINT control = 0;
    if (FindRefusal(text, caption, control)) {
        ShowAppMessageBox(this, text, caption, MB_OK);
        if (CWnd* focus = control != 0 ? GetDlgItem(control) : nullptr)
            focus->SetFocus();
        return;
    }
    if (m_edit) {
        EndDialog(IDOK);
        return;
    }
    if (m_editor != nullptr) {
        m_editor->AddEntryRow(m_account, m_value, m_boAccount, m_commissionMode, m_scheduleName, m_rate, m_commType,
                              m_solicited != 0);
        // The next quantity is what remains to 100 after the new row: 60 plus a new 30 presets 10,
        // while 80 plus 30 gives -10 and is raised to 0. In shares mode the last quantity stays
        // for the next entry.
        if (m_percent)
            SetDlgItemText(QtyEdit, Amount(std::max(0.0, m_editor->PresetValue()), 4));
    }
    // Puts the focus back at the start of the form, ready for the next entry.
    m_accountList.SetFocus();
}

// Entries already added stay in the editor; IDCANCEL only ends the dialog, and in edit mode leaves
// the row as it was.
void CAllocTemplateEntryDlg::OnClose() { EndDialog(IDCANCEL); }

// ---------------------------------------------------------------- load template

BEGIN_MESSAGE_MAP(CLoadAllocTemplateDlg, CDialog)
    ON_COMMAND(CLoadAllocTemplateDlg::BrowseButton, &CLoadAllocTemplateDlg::OnBrowse)
END_MESSAGE_MAP()

CLoadAllocTemplateDlg::CLoadAllocTemplateDlg(CWnd* parent) : CDialog(IDD, parent) {}

// The destination is only read from the combo here. Writing it is left to `OnInitDialog`, because
// the base call exchanges data before the list has been filled.
void CLoadAllocTemplateDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, DestinationList, m_destinationList);
    if (pDX->m_bSaveAndValidate)
        DDX_CBString(pDX, DestinationList, m_destination);
}

BOOL CLoadAllocTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(FileName, TemplateFileName(m_templatePath));
    FillCombo(m_destinationList, UsableDestinations());
    // Only the destination itself: a "MULTPL" or empty one selects nothing.
    if (const int listed = m_destination.IsEmpty() ? CB_ERR : m_destinationList.FindStringExact(-1, m_destination);
        listed != CB_ERR)
        m_destinationList.SetCurSel(listed);
    return TRUE;
}

// The member path and the shown name change together, and only after a file was chosen. The name
// alone is displayed; the full path stays in `m_templatePath`.
void CLoadAllocTemplateDlg::OnBrowse()
{
    CString path = m_templatePath;
    if (!ChooseTemplateFile(this, true, path))
        return;
    m_templatePath = path;
    SetDlgItemText(FileName, TemplateFileName(path));
}

// Ends with IDOK only when both a path and a destination are present, so a caller can rely on the
// two members being non-empty. Each refusal moves the focus to the control that supplies the
// missing value.
void CLoadAllocTemplateDlg::OnOK()
{
    UpdateData(TRUE);
    const CString caption = Text(27140, L"Load Template");
    if (m_templatePath.IsEmpty()) {
        ShowAppMessageBox(this, Text(27141, L"Please select a template."), caption, MB_OK | MB_ICONWARNING);
        if (CWnd* browse = GetDlgItem(BrowseButton))
            browse->SetFocus();
        return;
    }
    if (m_destination.IsEmpty()) {
        ShowAppMessageBox(this, Text(27123, L"Please select a destination."), caption, MB_OK | MB_ICONWARNING);
        m_destinationList.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
