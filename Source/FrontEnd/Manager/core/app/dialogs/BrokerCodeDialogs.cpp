/*
 * Runs three dialogs over the broker code file: an editable list, the entry form it opens to add
 * or change one row, and a lookup that picks a single code. In both lists each item's data points
 * to its own heap copy of a row, which the list's delete notification frees, so removing an item
 * is all it takes to release it. Changes in the editable list stay there until OK, which writes
 * the file, hands the names to the cache and then tells the other windows.
 */
#include "FrontEnd/Manager/core/app/dialogs/BrokerCodeDialogs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/BrokerCodeFile.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

QEL_USE_RESOURCES(BrokerCodeDialogs);

namespace {

// SortItems passes the items' data here, not their indexes. Items without a row go first and equal
// each other, which keeps the order consistent.
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM)
{
    const auto* first = reinterpret_cast<const CBrokerCodeRow*>(a);
    const auto* second = reinterpret_cast<const CBrokerCodeRow*>(b);
    if (first == nullptr || second == nullptr)
        return first == second ? 0 : first == nullptr ? -1 : 1;
    return CompareBrokerNames(*first, *second);
}

void SortByNames(CListCtrl& list)
{
    CWaitCursor wait;
    list.SortItems(&CompareRows, 0);
}

// The owner's font, as the lists take it (the dialog's own without one).
void TakeOwnerFont(CDialog& dialog, CListCtrl& list)
{
    // Used by both list dialogs before they measure and insert their columns.
    CWnd* owner = dialog.GetOwner();
    CFont* font = owner != nullptr ? owner->GetFont() : nullptr;
    list.SetFont(font != nullptr ? font : dialog.GetFont(), TRUE);
}

// The list's client width less a vertical scroll bar.
int ListWidth(CListCtrl& list)
{
    CRect client;
    list.GetClientRect(&client);
    // Room for the scroll bar is set aside even while the list is short, so the columns still fit
    // once it appears. A list narrower than the bar gives 0 rather than a negative width.
    return std::max(0, static_cast<int>(client.Width()) - GetSystemMetrics(SM_CXVSCROLL));
}

// Frees the row copy of an item that is being deleted. Both lists route LVN_DELETEITEM here, so
// code that deletes items must not free the row itself. An item without a row holds null, which
// delete ignores.
void FreeItemRow(NMHDR* pNMHDR, LRESULT* pResult)
{
    delete reinterpret_cast<CBrokerCodeRow*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    *pResult = 0;
}

// The one selected item whose record there is, or -1.
int SelectedRecordItem(const CListCtrl& list)
{
    if (list.GetSelectedCount() != 1)
        return -1;
    const int item = list.GetSelectionMark();
    // The range and zero-data tests let callers dereference the item's row without testing it
    // again.
    return item >= 0 && item < list.GetItemCount() && list.GetItemData(item) != 0 ? item : -1;
}

} // namespace

// ---------------------------------------------------------------------------
// CBrokerCodeListDlg

BEGIN_MESSAGE_MAP(CBrokerCodeListDlg, CDialog)
    ON_COMMAND(IDC_BROKER_ADD, &CBrokerCodeListDlg::OnAdd)
    ON_COMMAND(IDC_BROKER_EDIT, &CBrokerCodeListDlg::OnEdit)
    ON_COMMAND(IDC_BROKER_DELETE, &CBrokerCodeListDlg::OnDelete)
    ON_COMMAND(IDC_BROKER_DELETE_ALL, &CBrokerCodeListDlg::OnDeleteAll)
    ON_COMMAND(IDC_BROKER_LOAD, &CBrokerCodeListDlg::OnLoad)
    ON_COMMAND(IDC_BROKER_SAVE, &CBrokerCodeListDlg::OnSave)
    ON_MESSAGE(WM_KICKIDLE, &CBrokerCodeListDlg::OnKickIdle)
    ON_NOTIFY(LVN_GETDISPINFO, IDC_BROKER_LIST, &CBrokerCodeListDlg::OnGetDispInfo)
    ON_NOTIFY(LVN_DELETEITEM, IDC_BROKER_LIST, &CBrokerCodeListDlg::OnDeleteItem)
    ON_NOTIFY(NM_DBLCLK, IDC_BROKER_LIST, &CBrokerCodeListDlg::OnDblClk)
END_MESSAGE_MAP()

CBrokerCodeListDlg::CBrokerCodeListDlg(CGlobal* global)
    : CDialog(IDD, nullptr), m_global(global != nullptr ? *global : *CGlobal::Instance())
{
    // The list view's window class must be registered before the dialog template that uses it is
    // created.
    InitCommonControls();
}

void CBrokerCodeListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BROKER_LIST, m_list);
}

BOOL CBrokerCodeListDlg::OnInitDialog()
{
    // The base call attaches m_list, so it precedes all work on the list. The buttons come last
    // because their state depends on the rows loaded.
    CDialog::OnInitDialog();
    InitColumns();
    LoadBrokerCodes();
    UpdateButtons();
    return TRUE;
}

void CBrokerCodeListDlg::InitColumns()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    TakeOwnerFont(*this, m_list);
    // The widths split 1:2:5, and the name column takes the remainder: 803 pixels give a unit of
    // 100 and columns of 100, 200 and 503.
    const int width = ListWidth(m_list), unit = width / 8, rest = width % 8;
    m_list.InsertColumn(0, LoadResString(IDS_BROKER_COL_EXCH), LVCFMT_LEFT, unit);
    m_list.InsertColumn(1, LoadResString(IDS_BROKER_COL_CODE), LVCFMT_RIGHT, 2 * unit);
    m_list.InsertColumn(2, LoadResString(IDS_BROKER_COL_NAME), LVCFMT_LEFT, 5 * unit + rest);
}

void CBrokerCodeListDlg::LoadBrokerCodes()
{
    // Cleared before reading, so a file that cannot be read at the start leaves an empty list,
    // with no message.
    m_list.DeleteAllItems();
    ReadRows(CBaseCache::BrokerCodesFile);
    SortByName();
}

// Replaces the list's rows with those of a file. The file is read into a vector first and the list
// is cleared only on success; false means that the list was not touched. Rows are added in file
// order.
bool CBrokerCodeListDlg::ReadRows(LPCTSTR path)
{
    std::vector<CBrokerCodeRow> rows;
    if (!brokercodes::ReadFile(path, rows))
        return false;
    m_list.DeleteAllItems();
    for (const CBrokerCodeRow& row : rows)
        AddRow(row);
    return true;
}

void CBrokerCodeListDlg::AddRow(const CBrokerCodeRow& row)
{
    // The list owns this copy, and OnDeleteItem frees it. A failed insert creates no item and so
    // brings no delete notification, which is why the copy is freed here in that case. The text is
    // a callback, so OnGetDispInfo supplies each cell from the row.
    auto* copy = new CBrokerCodeRow(row);
    if (m_list.InsertItem(LVIF_TEXT | LVIF_PARAM, m_list.GetItemCount(), LPSTR_TEXTCALLBACK, 0, 0, 0,
                          reinterpret_cast<LPARAM>(copy)) < 0)
        delete copy;
}

void CBrokerCodeListDlg::SortByName() { SortByNames(m_list); }

// The row still belongs to the list, and the pointer is good only until its item is deleted. An
// index outside the list gives null.
CBrokerCodeRow* CBrokerCodeListDlg::RowAt(int item) const
{
    return item >= 0 && item < m_list.GetItemCount() ? reinterpret_cast<CBrokerCodeRow*>(m_list.GetItemData(item))
                                                     : nullptr;
}

// Tells whether an entry with exactly this pair is listed. The pair is the key: the same broker
// code under another exchange code is a different entry. The entry form calls this before it
// accepts an addition.
bool CBrokerCodeListDlg::HasBrokerCode(const CString& exchangeCode, const CString& brokerCode) const
{
    for (int item = 0; item < m_list.GetItemCount(); ++item)
        if (const CBrokerCodeRow* row = RowAt(item);
            row != nullptr && row->ExchangeCode == exchangeCode && row->BrokerCode == brokerCode)
            return true;
    return false;
}

void CBrokerCodeListDlg::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    // Requests for anything but text, or without a buffer to fill, are left unanswered.
    if ((info->item.mask & LVIF_TEXT) == 0 || info->item.pszText == nullptr || info->item.cchTextMax <= 0)
        return;
    const auto* row = reinterpret_cast<const CBrokerCodeRow*>(info->item.lParam);
    // Falls back to the item's index when the notification carries no row.
    if (row == nullptr)
        row = RowAt(info->item.iItem);
    CString text;
    if (row != nullptr)
        text = info->item.iSubItem == 0 ? row->ExchangeCode : info->item.iSubItem == 1 ? row->BrokerCode : row->BrokerName;
    // One place is kept for the terminator: a buffer of 10 takes at most 9 characters, and a
    // longer text is cut.
    const int length = std::min(text.GetLength(), info->item.cchTextMax - 1);
    std::copy_n(text.GetString(), length, info->item.pszText);
    info->item.pszText[length] = 0;
}

void CBrokerCodeListDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) { FreeItemRow(pNMHDR, pResult); }

void CBrokerCodeListDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // OnEdit does nothing without a single selected row, so a double click that selects none is
    // harmless.
    OnEdit();
}

int CBrokerCodeListDlg::SelectedItem() const { return SelectedRecordItem(m_list); }

// Edit and Delete need exactly one selected row, Delete All at least one row in the list.
void CBrokerCodeListDlg::UpdateButtons()
{
    const bool one = SelectedItem() >= 0;
    for (const int id : {IDC_BROKER_EDIT, IDC_BROKER_DELETE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(one);
    if (CWnd* button = GetDlgItem(IDC_BROKER_DELETE_ALL))
        button->EnableWindow(m_list.GetItemCount() > 0);
}

LRESULT CBrokerCodeListDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop sends this message when its queue runs empty, so the buttons follow selection
    // changes without a handler for them. Returning 0 ends the idle calls until further messages
    // arrive.
    UpdateButtons();
    return 0;
}

// Adds the entry from the form, replacing one with the same key. The form has already asked about
// replacing, so by the time it returns IDOK the old entry can go without another question.
void CBrokerCodeListDlg::OnAdd()
{
    CBrokerCodeDlg dialog;
    dialog.AddMode = true;
    dialog.Owner = this;
    if (dialog.DoModal() != IDOK)
        return;
    // Runs from the end because a deletion shifts the items after it; those still to be visited
    // keep their indexes.
    for (int item = m_list.GetItemCount() - 1; item >= 0; --item)
        if (const CBrokerCodeRow* row = RowAt(item);
            row != nullptr && row->BrokerCode == dialog.BrokerCode && row->ExchangeCode == dialog.ExchangeCode)
            m_list.DeleteItem(item);
    CBrokerCodeRow row;
    row.ExchangeCode = dialog.ExchangeCode;
    row.BrokerCode = dialog.BrokerCode;
    row.BrokerName = dialog.BrokerName;
    AddRow(row);
    SortByName();
    UpdateButtons();
}

// Changes the selected row in place. The form works on copies of the three texts, so cancelling it
// leaves the row as it was.
void CBrokerCodeListDlg::OnEdit()
{
    const int item = SelectedItem();
    if (item < 0)
        return;
    CBrokerCodeRow* row = RowAt(item);
    CBrokerCodeDlg dialog;
    dialog.Owner = this;
    dialog.ExchangeCode = row->ExchangeCode;
    dialog.BrokerCode = row->BrokerCode;
    dialog.BrokerName = row->BrokerName;
    if (dialog.DoModal() == IDOK) {
        row->ExchangeCode = dialog.ExchangeCode;
        row->BrokerCode = dialog.BrokerCode;
        row->BrokerName = dialog.BrokerName;
        // The cells are read from the row through OnGetDispInfo, so a redraw is enough to show the
        // new texts.
        m_list.RedrawItems(item, item);
    }
    // Sorting can move the row to another index, so it follows the last use of item.
    SortByName();
}

void CBrokerCodeListDlg::OnDelete()
{
    const int item = SelectedItem();
    if (item < 0)
        return;
    // OnDeleteItem frees the row during this call. The file keeps the entry until OK saves the
    // list.
    m_list.DeleteItem(item);
    UpdateButtons();
}

void CBrokerCodeListDlg::OnDeleteAll()
{
    // Any answer but Yes keeps the rows.
    if (ShowAppMessageBox(this, LoadResString(IDS_BROKER_DELETE_ALL), LoadResString(IDS_BROKER_DELETE_ALL_CAPTION),
                          MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_list.DeleteAllItems();
    UpdateButtons();
}

void CBrokerCodeListDlg::OnLoad()
{
    // OFN_NOCHANGEDIR keeps browsing from changing the process's current directory, on which
    // relative paths depend.
    CFileDialog dialog(TRUE, LoadResString(IDS_BROKER_DEFAULT_EXT), nullptr,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       L"All Files (*.*)|*.*||", this, 0, FALSE);
    if (m_global.DoModalDialog(&dialog, false) != IDOK)
        return;
    // The list stays as it was when the file cannot be read.
    const CString path = dialog.GetPathName();
    if (!ReadRows(path)) {
        CString text;
        text.Format(LoadResString(IDS_BROKER_UNABLE_TO_OPEN), path.GetString());
        ShowAppMessageBox(this, text, LoadResString(IDS_BROKER_LIST_CAPTION), MB_ICONWARNING);
    }
    UpdateButtons();
}

// Writes the rows to a file the user picks. Unlike OnOK it leaves the cache's names alone, sends
// no broadcast and keeps the dialog open.
void CBrokerCodeListDlg::OnSave()
{
    CFileDialog dialog(FALSE, LoadResString(IDS_BROKER_DEFAULT_EXT), LoadResString(IDS_BROKER_SAVE_NAME),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LoadResString(IDS_BROKER_SAVE_FILTER), this, 0, FALSE);
    if (m_global.DoModalDialog(&dialog, false) != IDOK)
        return;
    const CString path = dialog.GetPathName();
    if (!brokercodes::WriteFile(path, Records())) {
        CString text;
        text.Format(LoadResString(IDS_BROKER_UNABLE_TO_OPEN), path.GetString());
        ShowAppMessageBox(this, text, LoadResString(IDS_BROKER_LIST_CAPTION), MB_ICONWARNING);
    }
}

// Collects the rows in list order, skipping items without one. The pointers are borrowed from the
// list, so they must be used before any item is deleted.
std::vector<const CBrokerCodeRow*> CBrokerCodeListDlg::Records() const
{
    std::vector<const CBrokerCodeRow*> rows;
    for (int item = 0; item < m_list.GetItemCount(); ++item)
        if (const CBrokerCodeRow* row = RowAt(item))
            rows.push_back(row);
    return rows;
}

// Writes the rows to the file that LoadBrokerCodes reads. On failure it shows the warning itself,
// so a caller need not add one.
bool CBrokerCodeListDlg::SaveBrokerCodes()
{
    if (brokercodes::WriteFile(CBaseCache::BrokerCodesFile, Records()))
        return true;
    CString text;
    text.Format(LoadResString(IDS_BROKER_UNABLE_TO_OPEN), CBaseCache::BrokerCodesFile);
    ShowAppMessageBox(this, text, LoadResString(IDS_BROKER_LIST_CAPTION), MB_ICONWARNING);
    return false;
}

void CBrokerCodeListDlg::RebuildBrokerNameMap() { m_global.Cache.SetBrokerNames(Records()); }

void CBrokerCodeListDlg::OnOK()
{
    // A file that cannot be written still leaves the new names in use.
    SaveBrokerCodes();
    // The cache gets the names before the broadcast, so that windows reacting to it find the new
    // ones. Both this and the save read the rows from the list, so they run before the dialog
    // closes.
    RebuildBrokerNameMap();
    m_global.Services.BroadcastBrokerCodesChanged();
    CDialog::OnOK();
}

// ---------------------------------------------------------------------------
// CBrokerCodeDlg

CBrokerCodeDlg::CBrokerCodeDlg() : CDialog(IDD, nullptr) {}

void CBrokerCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The controls are attached before the texts are exchanged. The same calls fill the edits at
    // the start and read them back when OnOK calls UpdateData(TRUE).
    DDX_Control(pDX, IDC_BROKER_EXCHANGE_CODE, m_exchangeEdit);
    DDX_Control(pDX, IDC_BROKER_CODE, m_codeEdit);
    DDX_Control(pDX, IDC_BROKER_NAME, m_nameEdit);
    DDX_Text(pDX, IDC_BROKER_EXCHANGE_CODE, ExchangeCode);
    DDX_Text(pDX, IDC_BROKER_CODE, BrokerCode);
    DDX_Text(pDX, IDC_BROKER_NAME, BrokerName);
}

// Also the title of the form's warnings, so they match the window they belong to.
CString CBrokerCodeDlg::Caption() const
{
    return LoadResString(AddMode ? IDS_BROKER_ADD_CAPTION : IDS_BROKER_EDIT_CAPTION);
}

BOOL CBrokerCodeDlg::OnInitDialog()
{
    SetWindowText(Caption());
    // An entry without a name starts as a blank form, whatever codes the caller set. This has to
    // precede the base call, which copies the members into the edits.
    if (BrokerName.IsEmpty()) {
        ExchangeCode.Empty();
        BrokerCode.Empty();
    }
    CDialog::OnInitDialog(); // UpdateData(FALSE)
    return TRUE;
}

// Shows a warning, then puts the focus on the field to correct. The focus moves after the message
// box has closed, and the form stays open.
void CBrokerCodeDlg::Warn(UINT text, int focus)
{
    ShowAppMessageBox(this, LoadResString(text), Caption(), MB_ICONWARNING);
    if (CWnd* edit = GetDlgItem(focus))
        edit->SetFocus();
}

void CBrokerCodeDlg::OnOK()
{
    // Copies the edits into the members that the checks below, and later the caller, read.
    if (!UpdateData(TRUE))
        return;
    if (BrokerName.IsEmpty())
        return Warn(IDS_BROKER_ENTER_NAME, IDC_BROKER_NAME);
    if (ExchangeCode.IsEmpty())
        return Warn(IDS_BROKER_ENTER_EXCHANGE, IDC_BROKER_EXCHANGE_CODE);
    if (BrokerCode.IsEmpty())
        return Warn(IDS_BROKER_ENTER_CODE, IDC_BROKER_CODE);
    // What the file could not carry back would come back as another entry
    // or none at the next start.
    switch (brokercodes::UnstorablePart(ExchangeCode, BrokerCode, BrokerName)) {
    // The result numbers the offending field: 0 exchange code, 1 broker code, 2 name. Any other
    // value passes.
    case 0: return Warn(IDS_BROKER_BAD_EXCHANGE, IDC_BROKER_EXCHANGE_CODE);
    case 1: return Warn(IDS_BROKER_BAD_CODE, IDC_BROKER_CODE);
    case 2: return Warn(IDS_BROKER_BAD_NAME, IDC_BROKER_NAME);
    default: break;
    }
    // Asked only when adding. Yes closes the form and lets OnAdd remove the old entry; any other
    // answer returns to the form with its texts intact.
    if (AddMode && Owner != nullptr && Owner->HasBrokerCode(ExchangeCode, BrokerCode)) {
        CString question;
        question.Format(LoadResString(IDS_BROKER_OVERRIDE), ExchangeCode.GetString(), BrokerCode.GetString());
        if (ShowAppMessageBox(this, question, LoadResString(IDS_BROKER_ADD_CAPTION), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // The members already hold the edits' texts, so the form can close directly.
    EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// CBrokerCodeLookupDlg

BEGIN_MESSAGE_MAP(CBrokerCodeLookupDlg, CDialog)
    ON_NOTIFY(LVN_DELETEITEM, IDC_BROKER_LIST, &CBrokerCodeLookupDlg::OnDeleteItem)
    ON_NOTIFY(NM_DBLCLK, IDC_BROKER_LIST, &CBrokerCodeLookupDlg::OnDblClk)
END_MESSAGE_MAP()

CBrokerCodeLookupDlg::CBrokerCodeLookupDlg(CWnd* parent) : CDialog(IDD, parent) { InitCommonControls(); }

void CBrokerCodeLookupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BROKER_LIST, m_list);
}

BOOL CBrokerCodeLookupDlg::OnInitDialog()
{
    // The base call attaches m_list before the columns and rows go in.
    CDialog::OnInitDialog();
    InitColumns();
    LoadBrokerCodes();
    return TRUE;
}

void CBrokerCodeLookupDlg::InitColumns()
{
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    TakeOwnerFont(*this, m_list);
    // The code column takes a quarter and the name the rest: 403 pixels give 100 and 303.
    const int width = ListWidth(m_list), unit = width / 4, rest = width % 4;
    // A first column cannot be right-aligned: a throw-away one goes first.
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, LoadResString(IDS_BROKER_COL_CODE), LVCFMT_RIGHT, unit);
    m_list.InsertColumn(2, LoadResString(IDS_BROKER_COL_NAME), LVCFMT_LEFT, 3 * unit + rest);
    // The remaining columns move down by one, so the code becomes column 0 and the name column 1,
    // as LoadBrokerCodes fills them.
    m_list.DeleteColumn(0);
}

// Shows the saved entries whose exchange code is "BR". They come from the file, so changes not yet
// saved in the editable list don't appear here.
void CBrokerCodeLookupDlg::LoadBrokerCodes()
{
    m_list.DeleteAllItems();
    std::vector<CBrokerCodeRow> rows;
    brokercodes::ReadFile(CBaseCache::BrokerCodesFile, rows);
    for (const CBrokerCodeRow& row : rows) {
        if (row.ExchangeCode != L"BR")
            continue;
        // These items store their own text, so this dialog needs no display handler as the
        // editable list does.
        const int item = m_list.InsertItem(m_list.GetItemCount(), row.BrokerCode);
        if (item < 0)
            continue;
        m_list.SetItemText(item, 1, row.BrokerName);
        // The row copy serves sorting and TakeSelection, and OnDeleteItem frees it with its item.
        m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(new CBrokerCodeRow(row)));
    }
    SortByNames(m_list);
}

// Copies the selected row's broker code into SelectedBrokerCode, where it outlives the list and
// its rows. Without a single selected row it returns false and leaves the member unchanged.
bool CBrokerCodeLookupDlg::TakeSelection()
{
    const int item = SelectedRecordItem(m_list);
    if (item < 0)
        return false;
    SelectedBrokerCode = reinterpret_cast<const CBrokerCodeRow*>(m_list.GetItemData(item))->BrokerCode;
    return true;
}

void CBrokerCodeLookupDlg::OnOK()
{
    if (TakeSelection()) {
        EndDialog(IDOK);
        return;
    }
    // Without a selection the dialog stays open after the warning, so IDOK means that a code was
    // taken.
    ShowAppMessageBox(this, LoadResString(IDS_BROKER_SELECT_CODE), LoadResString(IDS_BROKER_LOOKUP_CAPTION),
                      MB_ICONWARNING);
}

void CBrokerCodeLookupDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult) { FreeItemRow(pNMHDR, pResult); }

void CBrokerCodeLookupDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A double click that yields no selection is ignored without the warning that OnOK gives.
    if (TakeSelection())
        EndDialog(IDOK);
}
