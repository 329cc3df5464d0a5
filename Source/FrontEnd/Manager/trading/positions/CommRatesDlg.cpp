/*
 * Edits per-destination fee rows together with the commission settings, using one main dialog and
 * a small editor for a single row. Records enter the list through AppendRow and SetRow and are
 * parsed back from the cells by RowAt; ColumnValues gives both directions the same column order.
 * The settings take a separate path, through m_values and the dialog exchange, with the SEC fee
 * flag mirrored in m_secFee. Loading and saving a file work on these same two stores. Each dialog
 * runs its own static FindRefusal in OnOK and closes with IDOK only when nothing is refused.
 */
#include "FrontEnd/Manager/trading/positions/CommRatesDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <utility>

QEL_USE_RESOURCES(CommRatesDlg);

namespace {

// The English literal is used when the string table yields an empty text for the id.
CString Loaded(UINT id, LPCTSTR english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

// The unit becomes part of the cell's text, so reading the cell back must take just the leading
// number, as RowAt does: "0.0025 /shr" gives 0.0025.
CString PerShare(double value) { return DoubleToString(value, false) + _T(" /shr"); }

constexpr UINT IdsCannotRead = 6388, IdsCannotWrite = 6389, IdsDeleteAll = 6390, IdsDeleteAllTitle = 6391,
               IdsNoDestination = 6392, IdsInvalidRate = 27114, IdsNoRates = 27115, IdsDestinationExists = 6395,
               IdsEditorTitle = 6396, IdsAddFees = 6397, IdsEditFees = 6398, IdsTildeInDestination = 27116,
               IdsFeesTitle = 6387, IdsKeywordDestination = 27100;
constexpr LPCTSTR FileExtension = _T(".txt");
// Pairs of label and pattern, separated by bars and closed by a double bar, the form CFileDialog
// expects.
constexpr LPCTSTR FileFilter = _T("Text Files (*.txt; *.dat)|*.txt; *.dat|All Files (*.*)|*.*||");
// Relative to the current directory; the load dialog proposes it, while the save dialog starts
// without a name.
constexpr LPCTSTR DefaultFile = _T(".\\$QelFees.dat");

// The seven values of a record, in the order of their columns 1 to 7.
double CPsFee::*const ColumnValues[] = {&CPsFee::Billable,  &CPsFee::NonBillable,     &CPsFee::AddLiq,
                                        &CPsFee::RemoveLiq, &CPsFee::RoutedOut,       &CPsFee::PctNotionalOver,
                                        &CPsFee::PctNotionalUnder};

// Copies the name and the seven listed rates and nothing else, so any other state of `to` stays as
// it was. A new rate has to join ColumnValues to be copied, shown and read back.
void CopyFee(CPsFee& to, const CPsFee& from)
{
    to.Name = from.Name;
    for (auto value : ColumnValues)
        to.*value = from.*value;
}

CString FeesTitle() { return Loaded(IdsFeesTitle, _T("Fees")); }

} // namespace

BEGIN_MESSAGE_MAP(CCommRatesDlg, CDialog)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::SecFeeCheck, &CCommRatesDlg::OnSecFeeClicked)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::AddButton, &CCommRatesDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::EditButton, &CCommRatesDlg::OnEdit)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::DeleteButton, &CCommRatesDlg::OnDelete)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::DeleteAllButton, &CCommRatesDlg::OnDeleteAll)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::LoadButton, &CCommRatesDlg::OnLoad)
    ON_CONTROL(BN_CLICKED, CCommRatesDlg::SaveButton, &CCommRatesDlg::OnSave)
    ON_NOTIFY(NM_DBLCLK, CCommRatesDlg::FeeList, &CCommRatesDlg::OnListDblClk)
    ON_NOTIFY(LVN_ITEMCHANGED, CCommRatesDlg::FeeList, &CCommRatesDlg::OnListItemChanged)
END_MESSAGE_MAP()

CCommRatesDlg::CCommRatesDlg() : CDialog(IDD, nullptr) { m_values.EquityCommUnit = -1; }

bool CCommRatesDlg::FindRefusal(const CValues& values, CString& text, UINT& control)
{
    // One row per check, in the order of refusal. An id of 0 marks a message used as it stands,
    // without a string table lookup.
    struct Check {
        bool fails;
        UINT id;
        LPCTSTR english;
        UINT control;
    };
    // Zero is accepted for every amount; only values below it fail. The unit is a combo index, so
    // -1 (nothing chosen) fails too. The SEC rate counts only while the fee is on: a rate of -1
    // with SecFee off passes.
    const Check checks[] = {
        {values.EquityComm < 0, 6382, _T("Invalid equities commission."), EquityEdit},
        {values.EquityCommUnit < 0, 6383, _T("Please select an equities commission unit."), UnitCombo},
        {values.FutureComm < 0, 6384, _T("Invalid futures commission."), FutureEdit},
        {values.OptionsComm < 0, 6385, _T("Invalid options commission."), OptionsEdit},
        // The minimum's text is not translated.
        {values.MinPerOrder < 0, 0, _T("Invalid minimun per order."), MinimumEdit},
        {values.SecFee && values.SecRate < 0, 6386, _T("Invalid Sec Fee rate."), SecRateEdit},
    };
    for (const Check& c : checks)
        if (c.fails) {
            text = c.id != 0 ? Loaded(c.id, c.english) : CString(c.english);
            control = c.control;
            return true;
        }
    return false;
}

void CCommRatesDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, FeeList, m_list);
    DDX_Control(pDX, UnitCombo, m_unitCombo);
    DDX_Control(pDX, EquityEdit, m_equityEdit);
    DDX_Control(pDX, FutureEdit, m_futureEdit);
    DDX_Control(pDX, OptionsEdit, m_optionsEdit);
    DDX_Control(pDX, MinimumEdit, m_minimumEdit);
    DDX_Control(pDX, SecRateEdit, m_secRateEdit);
    // The check box exchanges with an int, so m_secFee stands in for m_values.SecFee. The callers
    // carry the value across: OnInitDialog and OnLoad before filling the controls, OnOK and OnSave
    // after reading them.
    DDX_Check(pDX, SecFeeCheck, m_secFee);
    DDX_Text(pDX, EquityEdit, m_values.EquityComm);
    DDX_CBIndex(pDX, UnitCombo, m_values.EquityCommUnit);
    DDX_Text(pDX, FutureEdit, m_values.FutureComm);
    DDX_Text(pDX, OptionsEdit, m_values.OptionsComm);
    DDX_Text(pDX, MinimumEdit, m_values.MinPerOrder);
    DDX_Text(pDX, SecRateEdit, m_values.SecRate);
}

BOOL CCommRatesDlg::OnInitDialog()
{
    // Must come before the base call, whose exchange sets the check box from m_secFee.
    m_secFee = m_values.SecFee ? 1 : 0;
    CDialog::OnInitDialog();
    m_unitCombo.ResetContent();
    // The position of each string is the stored unit: 0 is per share, 1 is per order. Reordering
    // them would change the meaning of settings already kept.
    m_unitCombo.AddString(_T("per share"));
    m_unitCombo.AddString(_T("per order"));
    // Selected again here because the exchange in the base call ran before these strings were in
    // the combo.
    m_unitCombo.SetCurSel(m_values.EquityCommUnit);
    for (CDoubleEdit* edit : {&m_equityEdit, &m_futureEdit, &m_optionsEdit, &m_minimumEdit, &m_secRateEdit})
        edit->SetPrecision(6);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    m_list.GetClientRect(&client);
    // Room for a vertical scroll bar is kept free, so its appearance does not force a horizontal
    // one. With a client width of 660 and a bar of 17, 643 remain: eight columns of 80, and the
    // first takes the remainder of 3 to become 83.
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int column = width / 8;
    const LPCTSTR titles[] = {_T("Destination"), _T("Billable"),   _T("Non-billable"), _T("Add Liq"),
                              _T("Remove Liq"),  _T("Routed Out"), _T("%Not(Over)"),   _T("%Not(Under)")};
    for (int i = 0; i < 8; ++i)
        m_list.InsertColumn(i, titles[i], i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, i == 0 ? column + width % 8 : column);
    // Sorts a copy of the pointers, so m_fees keeps its order. The records belong to someone else
    // and must live until their values have been written to the cells.
    std::vector<const CPsFee*> rows = m_fees;
    std::sort(rows.begin(), rows.end(), [](const CPsFee* a, const CPsFee* b) { return a->Name < b->Name; });
    for (const CPsFee* fee : rows)
        if (fee != nullptr)
            AppendRow(*fee);
    UpdateButtons();
    // Setting the check box from code sends no click, so the handler is called directly to enable
    // or disable the rate box.
    OnSecFeeClicked();
    return TRUE;
}

void CCommRatesDlg::OnSecFeeClicked()
{
    const bool checked = IsDlgButtonChecked(SecFeeCheck) != 0;
    if (m_secRateEdit.GetSafeHwnd() != nullptr)
        m_secRateEdit.EnableWindow(checked ? TRUE : FALSE);
}

void CCommRatesDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Has to precede FindRefusal, which looks at the SEC rate only when this flag is set.
    m_values.SecFee = m_secFee != 0;
    CString text;
    UINT control = 0;
    if (FindRefusal(m_values, text, control)) {
        ShowAppMessageBox(this, text, FeesTitle(), MB_OK | MB_ICONWARNING);
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    // Filled only after the checks pass, so a refused OK leaves m_schedule as it was.
    m_schedule = Rows();
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- rows
int CCommRatesDlg::AppendRow(const CPsFee& fee)
{
    // The list sorts by destination as rows come in.
    const int item = m_list.InsertItem(m_list.GetItemCount(), fee.Name);
    // InsertItem returns where the row landed, which sorting can make different from the end; the
    // cells must be filled at that index. A negative index means no row was added.
    if (item >= 0)
        SetRow(item, fee);
    return item;
}

void CCommRatesDlg::SetRow(int item, const CPsFee& fee)
{
    m_list.SetItemText(item, 0, fee.Name);
    // Column 0 is the destination, hence the shift by one into ColumnValues. Columns 1 to 5 are
    // amounts per share and carry the unit; 6 and 7 are the notional percentages and show a bare
    // number.
    for (int column = 1; column <= 7; ++column) {
        const double value = fee.*ColumnValues[column - 1];
        m_list.SetItemText(item, column, column <= 5 ? PerShare(value) : DoubleToString(value, false));
    }
}

// The rates are parsed from the texts SetRow wrote, so a value has no more digits than its cell
// shows.
CPsFee CCommRatesDlg::RowAt(int item) const
{
    CPsFee fee;
    fee.Name = m_list.GetItemText(item, 0);
    for (int column = 1; column <= 7; ++column)
        fee.*ColumnValues[column - 1] = LeadingUserNumber(m_list.GetItemText(item, column));
    return fee;
}

std::vector<CPsFee> CCommRatesDlg::Rows() const
{
    std::vector<CPsFee> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        rows.push_back(RowAt(i));
    return rows;
}

bool CCommRatesDlg::HasDestination(const CString& destination) const
{
    // The handle is tested in the loop condition, so a dialog without a window answers false.
    for (int i = 0; m_list.GetSafeHwnd() != nullptr && i < m_list.GetItemCount(); ++i)
        if (m_list.GetItemText(i, 0) == destination)
            return true;
    return false;
}

int CCommRatesDlg::SelectedRow() const
{
    // By the selection itself: a click changes the selection before it
    // moves the selection mark.
    if (m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() != 1)
        return -1;
    // A search from -1 begins at the first row; since exactly one row is selected, the row found
    // is that one.
    return m_list.GetNextItem(-1, LVNI_SELECTED);
}

void CCommRatesDlg::UpdateButtons()
{
    // Edit and Delete need exactly one selected row, so selecting two disables both. Delete All
    // depends only on the list having rows.
    const bool one = SelectedRow() >= 0;
    const bool any = m_list.GetSafeHwnd() != nullptr && m_list.GetItemCount() > 0;
    for (UINT id : {EditButton, DeleteButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(one ? TRUE : FALSE);
    if (CWnd* button = GetDlgItem(DeleteAllButton))
        button->EnableWindow(any ? TRUE : FALSE);
}

void CCommRatesDlg::OnListItemChanged(NMHDR*, LRESULT* pResult)
{
    // Covers selection changes. The commands that add or remove rows call UpdateButtons themselves
    // as well, because Delete All follows the row count.
    UpdateButtons();
    *pResult = 0;
}

void CCommRatesDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    // A double click on empty space is harmless: OnEdit returns when SelectedRow finds no single
    // selected row.
    OnEdit();
    *pResult = 0;
}

// The row editor and both file dialogs start through here, so a change of runner reaches them all.
INT_PTR CCommRatesDlg::RunModal(CDialog& dialog)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
}

// ---------------------------------------------------------------- commands
void CCommRatesDlg::OnAdd()
{
    CAddEditCommRate editor(this);
    editor.m_add = true;
    // On IDOK the record has already passed the editor's FindRefusal, including the search for an
    // existing destination through `this`, so it is appended without another check.
    if (RunModal(editor) == IDOK)
        AppendRow(editor.m_fee);
    UpdateButtons();
}

void CCommRatesDlg::OnEdit()
{
    const int item = SelectedRow();
    if (item < 0)
        return;
    CAddEditCommRate editor(this);
    editor.m_add = false;
    // The editor works on its own record, built from the row's cells; cancelling leaves the row
    // unchanged.
    CopyFee(editor.m_fee, RowAt(item));
    if (RunModal(editor) != IDOK)
        return;
    // The editor keeps the destination, so the row keeps its place.
    SetRow(item, editor.m_fee);
}

void CCommRatesDlg::OnDelete()
{
    const int item = SelectedRow();
    if (item >= 0)
        m_list.DeleteItem(item);
    UpdateButtons();
}

void CCommRatesDlg::OnDeleteAll()
{
    if (m_list.GetItemCount() == 0)
        return;
    const CString question =
        Loaded(IdsDeleteAll, _T("Are you sure you want to delete all of the proprietary destinations?"));
    const CString title = Loaded(IdsDeleteAllTitle, _T("Delete All Proprietary Destinations Confirmation"));
    if (ShowAppMessageBox(this, question, title, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_list.DeleteAllItems();
    UpdateButtons();
}

void CCommRatesDlg::OnLoad()
{
    CFileDialog files(TRUE, FileExtension, DefaultFile,
                      OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, FileFilter, this);
    if (RunModal(files) != IDOK)
        return;
    const CString path = files.GetPathName();
    std::vector<CString> lines;
    // Reading comes before anything is replaced, so a file that cannot be read leaves both the
    // rows and the settings alone.
    if (!ReadUnicodeTextLines(path, lines, qel::fees::MaxLine)) {
        CString text;
        text.Format(Loaded(IdsCannotRead, _T("Unable to open %s for reading.")).GetString(), path.GetString());
        ShowAppMessageBox(this, text, FeesTitle(), MB_OK | MB_ICONWARNING);
        return;
    }
    std::vector<CPsFee> rows;
    CGlobal* global = CGlobal::Instance();
    // Besides collecting rows, the call receives m_values for the settings the file carries. A
    // line it cannot use is logged, cut to 80 characters, and does not stop the load.
    qel::fees::ReadLines(lines, rows, m_values, [&](const CString& line) {
        if (global != nullptr)
            global->WriteActivityLog(path + _T(": a line that is no fee record is skipped: ") + line.Left(80));
    });
    // A load replaces the rows instead of merging them. AppendRow does not look for an equal
    // destination, so repeated names in the file give repeated rows.
    m_list.DeleteAllItems();
    // The list holds destinations only.
    for (const CPsFee& row : rows)
        if (!row.Name.IsEmpty())
            AppendRow(row);
    m_secFee = m_values.SecFee ? 1 : 0;
    // Shows the loaded settings; m_secFee has to be set first, since the check box is filled from
    // it.
    UpdateData(FALSE);
    OnSecFeeClicked();
    UpdateButtons();
}

void CCommRatesDlg::OnSave()
{
    // OFN_OVERWRITEPROMPT makes the file dialog itself ask about an existing file, so nothing
    // below asks again.
    CFileDialog files(FALSE, FileExtension, nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                      FileFilter, this);
    if (RunModal(files) != IDOK)
        return;
    const CString path = files.GetPathName();
    // The values as the controls show them; one that does not parse has
    // its message and keeps its last value, and the save goes on.
    UpdateData(TRUE);
    m_values.SecFee = m_secFee != 0;
    // `pointers` refers into this vector, so it must stay alive and must not grow until FileText
    // has returned; growth could move the records.
    const std::vector<CPsFee> rows = Rows();
    std::vector<const CPsFee*> pointers;
    for (const CPsFee& row : rows)
        pointers.push_back(&row);
    CGlobal* global = CGlobal::Instance();
    // A record the file format cannot hold is logged and left out, while the others are still
    // written.
    const CString text = qel::fees::FileText(pointers, m_values, [&](const CString& line) {
        if (global != nullptr)
            global->WriteActivityLog(path + _T(": a record the file cannot carry is skipped: ") + line.Left(80));
    });
    // Saving does not accept the dialog: it stays open whether or not the write succeeds, and
    // m_schedule is filled only by OK.
    if (!WriteUnicodeTextFile(path, text)) {
        CString message;
        message.Format(Loaded(IdsCannotWrite, _T("Could not open %s for writing")).GetString(), path.GetString());
        ShowAppMessageBox(this, message, FeesTitle(), MB_OK | MB_ICONERROR);
    }
}

// ---------------------------------------------------------------- editor
CAddEditCommRate::CAddEditCommRate(CCommRatesDlg* parent) : CDialog(IDD, parent), m_parent(parent) {}

bool CAddEditCommRate::FindRefusal(const CPsFee& fee, bool add, const CCommRatesDlg* owner, CString& text,
                                   UINT& control)
{
    text.Empty();
    // Zero means no refusal so far; the destination checks below report through this value, so it
    // has to be cleared first.
    control = 0;
    if (fee.Name.IsEmpty()) {
        text = Loaded(IdsNoDestination, _T("Please enter a destination."));
        control = DestinationEdit;
    } else if (fee.Name.Find(L'~') >= 0) {
        // A "~" ends a field of the fees file's records.
        text = Loaded(IdsTildeInDestination, _T("A destination cannot contain a tilde (~)."));
        control = DestinationEdit;
    } else if (qel::fees::IsKeyword(fee.Name)) {
        // The fees file keeps its settings in rows of these names: such a
        // row would come back as a setting.
        text = Loaded(IdsKeywordDestination, _T("A destination cannot be named like a fee setting (%s)."));
        // Replace, unlike Format, inserts the name literally and leaves a message without %s as it
        // is.
        text.Replace(_T("%s"), fee.Name);
        control = DestinationEdit;
    }
    if (control != 0)
        return true;
    // Pairs each rate with its edit, in the order of the list's columns, so the first negative
    // rate from the left gets the focus.
    const std::pair<double, UINT> rates[] = {
        {fee.Billable, BillableEdit},   {fee.NonBillable, NonBillableEdit},     {fee.AddLiq, AddLiqEdit},
        {fee.RemoveLiq, RemoveLiqEdit}, {fee.RoutedOut, RoutedOutEdit},         {fee.PctNotionalOver, OverEdit},
        {fee.PctNotionalUnder, UnderEdit}};
    for (const auto& [value, id] : rates)
        if (value < 0) {
            text = Loaded(IdsInvalidRate, _T("Invalid rate."));
            control = id;
            return true;
        }
    // Negative rates are already ruled out here, so this refuses a record that charges nothing. A
    // single rate of 0.001 beside six zeros passes.
    if (std::all_of(std::begin(rates), std::end(rates), [](const auto& rate) { return rate.first == 0; })) {
        text = Loaded(IdsNoRates, _T("Please enter one or more rates."));
        control = BillableEdit;
        return true;
    }
    // Only adding looks for a duplicate: when editing, the row being edited holds this destination
    // itself and would match. Without an owner the check is skipped.
    if (add && owner != nullptr && owner->HasDestination(fee.Name)) {
        text = Loaded(IdsDestinationExists, _T("Destination already has fees set up for it."));
        control = DestinationEdit;
        return true;
    }
    return false;
}

void CAddEditCommRate::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, DestinationEdit, m_destinationEdit);
    DDX_Control(pDX, BillableEdit, m_billableEdit);
    DDX_Control(pDX, NonBillableEdit, m_nonBillableEdit);
    DDX_Control(pDX, AddLiqEdit, m_addLiqEdit);
    DDX_Control(pDX, RemoveLiqEdit, m_removeLiqEdit);
    DDX_Control(pDX, RoutedOutEdit, m_routedOutEdit);
    DDX_Control(pDX, UnderEdit, m_underEdit);
    DDX_Control(pDX, OverEdit, m_overEdit);
    DDX_Text(pDX, DestinationEdit, m_fee.Name);
    DDX_Text(pDX, BillableEdit, m_fee.Billable);
    DDX_Text(pDX, NonBillableEdit, m_fee.NonBillable);
    DDX_Text(pDX, AddLiqEdit, m_fee.AddLiq);
    DDX_Text(pDX, RemoveLiqEdit, m_fee.RemoveLiq);
    DDX_Text(pDX, RoutedOutEdit, m_fee.RoutedOut);
    DDX_Text(pDX, UnderEdit, m_fee.PctNotionalUnder);
    DDX_Text(pDX, OverEdit, m_fee.PctNotionalOver);
}

BOOL CAddEditCommRate::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Limits what the user can type or paste, not text set from code, so a longer name from a
    // loaded file still shows in full.
    m_destinationEdit.LimitText(50);
    for (CDoubleEdit* edit : {&m_billableEdit, &m_nonBillableEdit, &m_addLiqEdit, &m_removeLiqEdit, &m_routedOutEdit,
                              &m_underEdit, &m_overEdit})
        edit->SetPrecision(6);
    if (m_add) {
        SetWindowText(Loaded(IdsAddFees, _T("Add Fees")));
        return TRUE;
    }
    SetWindowText(Loaded(IdsEditFees, _T("Edit Fees")));
    // The fixed name is what lets FindRefusal skip the duplicate check for edits and lets OnEdit
    // write the result back at the same index.
    m_destinationEdit.SetReadOnly(TRUE);
    m_billableEdit.SetFocus();
    m_billableEdit.SetSel(0, -1);
    // FALSE keeps the focus on the billable rate, whose text is selected so that typing replaces
    // it.
    return FALSE;
}

void CAddEditCommRate::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // FindRefusal expects a trimmed name: one made of blanks is then refused as empty, and " ABC "
    // is recognised as the existing "ABC".
    m_fee.Name.Trim();
    CString text;
    UINT control = 0;
    if (FindRefusal(m_fee, m_add, m_parent, text, control)) {
        ShowAppMessageBox(this, text, Loaded(IdsEditorTitle, _T("Add/Edit Fees")), MB_OK | MB_ICONWARNING);
        if (CWnd* focus = GetDlgItem(control))
            focus->SetFocus();
        return;
    }
    // Ends the dialog directly, because CDialog::OnOK would exchange again and bring back the
    // untrimmed name.
    EndDialog(IDOK);
}
