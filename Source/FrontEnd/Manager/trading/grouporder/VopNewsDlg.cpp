/*
 * Runs the two newsletter dialogs: a list filled from the application's cache, and an editor whose
 * grid holds one sub-account per row. The list opens the editor on a new, existing or copied
 * newsletter, and the editor works on its own rows until OnOK builds a request from them. Requests
 * leave through SendRequest, and the list changes only when FillList reads the cache again. The
 * send and file hooks, when set, take the place of the main window and the file dialog.
 * InstallNewsletterDialogs has to run before the main window can open the list this way.
 */
#include "FrontEnd/Manager/trading/grouporder/VopNewsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/grid/GridComboCells.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/trading/allocation/AllocationLists.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <set>

QEL_USE_RESOURCES(VopNews);

using qel::news::CNewsRow;

namespace {

// The string resource comes first; the English text stands in when the resource yields nothing.
CString Text(UINT id, const wchar_t* english)
{
    const CString text = LoadResString(id);
    return text.IsEmpty() ? CString(english) : text;
}

CString EditorCaption() { return Text(27160, L"Add/Edit Newsletter"); }

// `track`: every other window waits for the dialog (the list, run from the
// main window's menu); the dialogs the list opens only disable the list.
INT_PTR RunModal(CDialog& dialog, bool track = false)
{
    CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->DoModalDialog(&dialog, track) : dialog.DoModal();
}

bool ChooseFile(CWnd* owner, bool open, CString& path)
{
    // A hook replaces the dialog entirely. Like the dialog, it has to deliver a non-empty path, or
    // the choice counts as cancelled.
    if (qel::news::FileHook())
        return qel::news::FileHook()(open, path) && !path.IsEmpty();
    const DWORD flags = open ? OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR
                             : OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    CFileDialog files(open ? TRUE : FALSE, _T(".txt"), path, flags,
                      _T("Text Files (*.txt)|*.txt|All Files (*.*)|*.*||"), owner);
    if (RunModal(files) != IDOK)
        return false;
    path = files.GetPathName();
    return !path.IsEmpty();
}

} // namespace

namespace qel::news {

// Returns the static by reference so that a caller can assign a sender; until then it is empty and
// tests false.
RequestSender& SenderHook()
{
    static RequestSender hook;
    return hook;
}

// A set hook decides alone, and the main window is not tried after it. Without one, a missing
// application object or main window gives false instead of a crash.
bool SendRequest(CVopNewsMaintRqstMsg& request)
{
    if (SenderHook())
        return SenderHook()(request);
    CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->MainFrame != nullptr && global->MainFrame->SendNewsletterRequest(request);
}

// Checks the conditions without sending anything, so the editor can refuse before it reads its
// fields. A hook counts as a connection.
bool CanSend()
{
    if (SenderHook())
        return true;
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->ServerSocket != nullptr && global->LoggedIn && global->MainFrame != nullptr;
}

std::function<bool(bool open, CString& path)>& FileHook()
{
    static std::function<bool(bool, CString&)> hook;
    return hook;
}

} // namespace qel::news

// ---------------------------------------------------------------- the list

BEGIN_MESSAGE_MAP(CVopNewsDlg, CDialog)
    ON_COMMAND(CVopNewsDlg::AddButton, &CVopNewsDlg::OnAdd)
    ON_COMMAND(CVopNewsDlg::EditButton, &CVopNewsDlg::OnEdit)
    ON_COMMAND(CVopNewsDlg::CopyButton, &CVopNewsDlg::OnCopy)
    ON_COMMAND(CVopNewsDlg::DeleteButton, &CVopNewsDlg::OnDelete)
    ON_COMMAND(CVopNewsDlg::DeleteAllCommand, &CVopNewsDlg::OnDeleteAll)
    ON_MESSAGE(WM_KICKIDLE, &CVopNewsDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(CVopNewsDlg::EditButton, &CVopNewsDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CVopNewsDlg::CopyButton, &CVopNewsDlg::OnUpdateNeedsSelection)
    ON_UPDATE_COMMAND_UI(CVopNewsDlg::DeleteButton, &CVopNewsDlg::OnUpdateNeedsSelection)
    ON_NOTIFY(NM_DBLCLK, CVopNewsDlg::NewsList, &CVopNewsDlg::OnListDblClk)
    ON_NOTIFY(LVN_KEYDOWN, CVopNewsDlg::NewsList, &CVopNewsDlg::OnListKeyDown)
    ON_NOTIFY(NM_RCLICK, CVopNewsDlg::NewsList, &CVopNewsDlg::OnListRightClick)
END_MESSAGE_MAP()

CVopNewsDlg::CVopNewsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CVopNewsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, NewsList, m_list);
}

BOOL CVopNewsDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list to its control; the list calls
    // below depend on that.
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    // The scroll bar's width is set aside first, and the first column takes the remainder of the
    // division. With 403 pixels left, the columns get 303 and 100.
    m_list.InsertColumn(0, Text(27161, L"Newsletter"), LVCFMT_LEFT, 3 * (width / 4) + width % 4);
    m_list.InsertColumn(1, Text(27162, L"Accounts"), LVCFMT_RIGHT, width / 4);
    FillList();
    // Sets the buttons' first state at once, without waiting for the first idle message.
    UpdateDialogControls(this, FALSE);
    return TRUE;
}

// Rebuilds the whole list from the cache, so the selection is lost on each call. It returns early
// while the list control has no window.
void CVopNewsDlg::FillList()
{
    if (m_list.GetSafeHwnd() == nullptr)
        return;
    m_list.DeleteAllItems();
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the loop.
    for (POSITION pos = global->Cache.m_mapVopPartLists.GetStartPosition(); pos != nullptr;) {
        CString name;
        CList<CVopPartItem*, CVopPartItem*>* items = nullptr;
        global->Cache.m_mapVopPartLists.GetNextAssoc(pos, name, items);
        // A name without an item list is still shown, with a count of 0.
        const int count = items != nullptr ? static_cast<int>(items->GetCount()) : 0;
        const int row = m_list.InsertItem(m_list.GetItemCount(), name);
        m_list.SetItemText(row, 1, FormatQty(count, true, false));
    }
}

// The reply's content is not read: the list shows what the cache holds at this moment, so the
// cache has to be updated before this call.
void CVopNewsDlg::TakeReply(CBaseMsg&) { FillList(); }

// An empty result stands for no selection and for several selected rows alike; callers must treat
// it as nothing to act on.
CString CVopNewsDlg::SelectedName() const
{
    if (m_list.GetSafeHwnd() == nullptr || m_list.GetSelectedCount() != 1)
        return CString();
    CQelListCtrl& list = const_cast<CQelListCtrl&>(m_list);
    return list.GetItemText(list.GetNextItem(-1, LVNI_SELECTED), 0);
}

void CVopNewsDlg::OnAdd()
{
    // A null item list puts the editor into adding mode.
    CAddEditVopNewsDlg editor(nullptr, this);
    RunModal(editor);
}

void CVopNewsDlg::OpenEditor(bool copy)
{
    if (m_list.GetSelectedCount() != 1)
        return;
    const CString name = SelectedName();
    const CGlobal* global = CGlobal::Instance();
    CList<CVopPartItem*, CVopPartItem*>* items = nullptr;
    // The name is looked up afresh because the cache may have changed since the list was filled.
    if (global == nullptr || !global->Cache.m_mapVopPartLists.Lookup(name, items) || items == nullptr)
        return;
    // The constructor copies the items into rows, so the editor does not need the cache's list
    // while it is open.
    CAddEditVopNewsDlg editor(items, this);
    // Both fields must be set before RunModal, since OnInitDialog reads them. A copy is not given
    // the source's name, so the user has to enter one.
    editor.m_copy = copy;
    if (!copy)
        editor.m_name = name;
    RunModal(editor);
}

void CVopNewsDlg::OnEdit() { OpenEditor(false); }
void CVopNewsDlg::OnCopy() { OpenEditor(true); }

void CVopNewsDlg::OnDelete()
{
    const CString name = SelectedName();
    if (name.IsEmpty())
        return;
    CString question;
    question.Format(Text(27163, L"Delete %s?").GetString(), name.GetString());
    // Only the low 16 bits of the result are compared with the button's id.
    if ((ShowAppMessageBox(this, question, Text(27164, L"Delete Newsletter Confirmation"), MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        != IDYES)
        return;
    CVopNewsMaintRqstMsg request;
    request.Action = 'D';
    request.NewsName = CStringA(name);
    // The row is not removed here; it goes when the list is next filled from a cache without that
    // newsletter.
    qel::news::SendRequest(request);
}

// "Delete All" of the context menu does nothing: one newsletter at a time.
void CVopNewsDlg::OnDeleteAll() {}

// MFC's modal loop sends this message while idle; the call runs the update handlers, so the
// buttons follow the selection.
LRESULT CVopNewsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CVopNewsDlg::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetSelectedCount() == 1); }

void CVopNewsDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // A double click on empty space gets here too; OpenEditor then finds no selected row and
    // returns.
    OnEdit();
}

void CVopNewsDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // The key does not pass through the Delete button's enabled state, so OnDelete checks the
    // selection itself.
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        OnDelete();
}

void CVopNewsDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    // The menu items are grayed by hand, by the same one-row rule that OnUpdateNeedsSelection
    // applies to the buttons.
    const bool one = m_list.GetSelectedCount() == 1;
    const UINT grayed = MF_STRING | MF_GRAYED;
    menu.AppendMenu(MF_STRING, AddButton, Text(27165, L"Add..."));
    menu.AppendMenu(one ? MF_STRING : grayed, EditButton, Text(27166, L"Edit..."));
    menu.AppendMenu(one ? MF_STRING : grayed, CopyButton, Text(27167, L"Copy..."));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(one ? MF_STRING : grayed, DeleteButton, Text(27168, L"Delete"));
    menu.AppendMenu(m_list.GetItemCount() > 0 ? MF_STRING : grayed, DeleteAllCommand, Text(27169, L"Delete All"));
    CPoint point;
    // TrackPopupMenu expects screen coordinates, which is what GetCursorPos returns. The chosen
    // command arrives through the message map.
    GetCursorPos(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---------------------------------------------------------------- the editor

BEGIN_MESSAGE_MAP(CAddEditVopNewsDlg, CDialog)
    ON_COMMAND(CAddEditVopNewsDlg::AddButton, &CAddEditVopNewsDlg::OnAdd)
    ON_COMMAND(CAddEditVopNewsDlg::DeleteButton, &CAddEditVopNewsDlg::OnDeleteRow)
    ON_COMMAND(CAddEditVopNewsDlg::DeleteAllButton, &CAddEditVopNewsDlg::OnDeleteAll)
    ON_COMMAND(CAddEditVopNewsDlg::ImportButton, &CAddEditVopNewsDlg::OnImport)
    ON_COMMAND(CAddEditVopNewsDlg::ExportButton, &CAddEditVopNewsDlg::OnExport)
    ON_MESSAGE(WM_KICKIDLE, &CAddEditVopNewsDlg::OnKickIdle)
    ON_UPDATE_COMMAND_UI(CAddEditVopNewsDlg::DeleteButton, &CAddEditVopNewsDlg::OnUpdateDelete)
    ON_UPDATE_COMMAND_UI(CAddEditVopNewsDlg::DeleteAllButton, &CAddEditVopNewsDlg::OnUpdateNeedsRows)
    ON_UPDATE_COMMAND_UI(CAddEditVopNewsDlg::ExportButton, &CAddEditVopNewsDlg::OnUpdateNeedsRows)
    ON_NOTIFY(NM_RCLICK, CAddEditVopNewsDlg::Grid, &CAddEditVopNewsDlg::OnGridRightClick)
END_MESSAGE_MAP()

CAddEditVopNewsDlg::CAddEditVopNewsDlg(const CList<CVopPartItem*, CVopPartItem*>* items, CWnd* parent)
    : CDialog(IDD, parent), m_adding(items == nullptr)
{
    // A null list means adding, while an empty list still means editing. The rows wait in
    // m_initial because the grid has no window yet.
    if (items != nullptr)
        for (POSITION pos = items->GetHeadPosition(); pos != nullptr;)
            if (const CVopPartItem* item = items->GetNext(pos))
                m_initial.push_back(qel::news::RowOfItem(*item));
}

void CAddEditVopNewsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, Grid, m_grid);
    DDX_Control(pDX, NameEdit, m_nameEdit);
    // Carries the name both ways: into the edit field when the dialog opens, and back into m_name
    // when OnOK calls UpdateData(TRUE).
    DDX_Text(pDX, NameEdit, m_name);
}

BOOL CAddEditVopNewsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Only a real edit remembers the old name; OnOK compares against it to tell a change from a
    // rename.
    if (!m_adding && !m_copy)
        m_previousName = m_name;
    // Dark text on light cells and on a light grey header.
    m_grid.SetGridBkColor(RGB(255, 255, 255));
    m_grid.SetTextBkColor(RGB(255, 255, 255));
    m_grid.SetTextColor(RGB(24, 24, 24));
    m_grid.SetFixedTextColor(RGB(24, 24, 24));
    m_grid.SetFixedBkColor(RGB(230, 230, 230));
    // The application's shared font for the cells and the header.
    if (const CGlobal* global = CGlobal::Instance();
        global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        if (global->Font->GetLogFont(&font) != 0) {
            // The default cells are changed before rows are inserted, so that later cells can take
            // the font from them.
            m_grid.GetDefaultCell(FALSE, FALSE)->SetFont(&font);
            m_grid.GetDefaultCell(TRUE, FALSE)->SetFont(&font);
        }
    }
    m_grid.SetEditable(TRUE);
    m_grid.SetFixedRowSelection(FALSE);
    m_grid.SetFixedColumnSelection(FALSE);
    m_grid.SetHeaderSort(FALSE);
    // Empties the grid before building it, then makes row 0 the fixed header. Data rows therefore
    // start at 1 throughout this class.
    m_grid.SetRowCount(0);
    m_grid.SetColumnCount(0);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    m_grid.SetRowHeight(0, static_cast<int>(m_grid.GetDefCellHeight() * 1.44));
    m_grid.SetColumnCount(ColumnCount);
    CRect client;
    m_grid.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int w = width / 6;
    const LPCTSTR headings[] = {_T("Account"), _T("Eq Part"), _T("Eq Unit"), _T("Opt Part"), _T("Opt Unit")};
    // The widths add up to the full width: the first column takes the remainder, and the 6 pixels
    // taken from one unit column go to the other. For 400 pixels, w is 66 and the columns are 136,
    // 66, 60, 66 and 72.
    const int widths[] = {2 * w + width % 6, w, w - 6, w, w + 6};
    const bool right[] = {false, true, false, true, false};
    for (int c = 0; c < ColumnCount; ++c) {
        m_grid.SetItemText(0, c, headings[c]);
        m_grid.SetItemFormat(0, c, (right[c] ? DT_RIGHT : DT_LEFT) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        // In a very narrow window w - 6 falls below zero; that column then keeps its present
        // width.
        if (widths[c] >= 0)
            m_grid.SetColumnWidth(c, widths[c]);
    }
    // A new newsletter opens with one row ready to fill in; an edit or a copy shows the rows taken
    // in the constructor.
    if (m_adding)
        AddRow();
    else
        SetRows(m_initial);
    return TRUE;
}

// Appends one row, and its steps depend on their order: the cells get their types first, because
// the combo options can only be set on a cell that is already a combo, and the texts go in last.
void CAddEditVopNewsDlg::AddRow(const CNewsRow& row)
{
    const int r = m_grid.InsertRow(nullptr);
    if (r < 0)
        return;
    m_grid.SetCellType(r, AccountColumn, RUNTIME_CLASS(CGridCellCombo));
    m_grid.SetCellType(r, EqPartColumn, RUNTIME_CLASS(CGridCellNumeric));
    m_grid.SetCellType(r, EqUnitColumn, RUNTIME_CLASS(CGridCellCombo));
    m_grid.SetCellType(r, OptPartColumn, RUNTIME_CLASS(CGridCellNumeric));
    m_grid.SetCellType(r, OptUnitColumn, RUNTIME_CLASS(CGridCellCombo));
    const auto options = [&](int column, const std::vector<CString>& texts, DWORD style) {
        // The cast gives null for a cell of another type, and the options are then skipped.
        if (auto* cell = dynamic_cast<CGridCellCombo*>(m_grid.GetCell(r, column))) {
            CStringArray array;
            for (const CString& text : texts)
                array.Add(text);
            cell->SetOptions(array);
            cell->SetStyle(style);
        }
    };
    // The drop-down list style offers a choice without free typing, so accounts picked in the grid
    // come from this list.
    options(AccountColumn, qel::alloc::AccountNames(), CBS_DROPDOWNLIST | CBS_SORT);
    options(EqUnitColumn, {L"$", L"Shares"}, CBS_DROPDOWNLIST);
    options(OptUnitColumn, {L"$", L"Contracts"}, CBS_DROPDOWNLIST);
    for (int c = 0; c < ColumnCount; ++c)
        m_grid.SetItemFormat(r, c, (c == EqPartColumn || c == OptPartColumn ? DT_RIGHT : DT_LEFT) | DT_VCENTER
                                       | DT_SINGLELINE | DT_NOPREFIX);
    m_grid.SetItemText(r, AccountColumn, row.Account);
    m_grid.SetItemText(r, EqPartColumn, row.EqPart);
    m_grid.SetItemText(r, EqUnitColumn, row.EqUnit);
    m_grid.SetItemText(r, OptPartColumn, row.OptPart);
    m_grid.SetItemText(r, OptUnitColumn, row.OptUnit);
    m_grid.Invalidate();
}

std::vector<CNewsRow> CAddEditVopNewsDlg::Rows() const
{
    std::vector<CNewsRow> rows;
    CGridCtrl& grid = const_cast<CGridCtrl&>(m_grid);
    // Starts after the header row. Rows with an empty account are included; the callers decide
    // what to do with them.
    for (int r = 1; r < grid.GetRowCount(); ++r)
        rows.push_back({grid.GetItemText(r, AccountColumn), grid.GetItemText(r, EqPartColumn),
                        grid.GetItemText(r, EqUnitColumn), grid.GetItemText(r, OptPartColumn),
                        grid.GetItemText(r, OptUnitColumn)});
    return rows;
}

void CAddEditVopNewsDlg::SetRows(const std::vector<CNewsRow>& rows)
{
    // An open cell editor is closed before its row is deleted, so it cannot outlive the cell it
    // belongs to.
    m_grid.EndEditing();
    m_grid.DeleteNonFixedRows();
    // Sorts a copy, so the caller's rows keep their order.
    std::vector<CNewsRow> sorted = rows;
    qel::news::SortByAccount(sorted);
    for (const CNewsRow& row : sorted)
        AddRow(row);
    m_grid.Invalidate();
}

void CAddEditVopNewsDlg::OnAdd() { AddRow(); }

void CAddEditVopNewsDlg::OnDeleteRow()
{
    const CCellID focus = m_grid.GetFocusCell();
    // The focus may be on the header or on no cell at all, and neither may be deleted.
    if (focus.row >= 1 && focus.row < m_grid.GetRowCount()) {
        m_grid.DeleteRow(focus.row);
        m_grid.Invalidate();
    }
}

void CAddEditVopNewsDlg::OnDeleteAll()
{
    if ((ShowAppMessageBox(this, Text(27170, L"Are you sure you want to delete all of the entries?"), EditorCaption(),
                           MB_YESNO | MB_ICONQUESTION)
         & 0xFFFF)
        != IDYES)
        return;
    // Clears the grid only. The stored newsletter stays as it is unless the user then confirms the
    // dialog with OK.
    m_grid.EndEditing();
    m_grid.DeleteNonFixedRows();
    m_grid.Invalidate();
}

void CAddEditVopNewsDlg::Warn(const CString& text, const CString& caption)
{
    ShowAppMessageBox(this, text, caption, MB_OK | MB_ICONWARNING);
}

void CAddEditVopNewsDlg::Import(const CString& path)
{
    // The name takes the file title first, whatever the file holds.
    CString title = path.Mid(std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/')) + 1);
    if (const int dot = title.ReverseFind(L'.'); dot > 0)
        title = title.Left(dot);
    // Changes the edit field only; m_name follows when OnOK reads the controls.
    SetDlgItemText(NameEdit, title);
    std::vector<CString> lines;
    // When the file cannot be read the grid keeps its rows, though the name has already changed.
    if (!ReadUnicodeTextLines(path, lines)) {
        CString text;
        text.Format(Text(27171, L"Unable to open %s.").GetString(), path.GetString());
        Warn(text, EditorCaption());
        return;
    }
    std::vector<CNewsRow> rows;
    for (const CString& line : lines) {
        CVopPartItem item;
        // Malformed lines are skipped without a message, and the good ones around them are still
        // taken.
        if (qel::news::ParseNewsLine(line, item))
            rows.push_back(qel::news::RowOfItem(item));
    }
    // Replaces the grid's rows instead of adding to them; a file without a usable line leaves the
    // grid empty.
    SetRows(rows);
}

void CAddEditVopNewsDlg::Export(const CString& path)
{
    std::vector<CString> lines;
    std::set<CString> seen;
    bool duplicate = false;
    for (const CNewsRow& row : Rows()) {
        if (row.Account.IsEmpty())
            continue;
        // An account is noted before its amounts are looked at, so a second row counts as a
        // duplicate even if the first one produced no line.
        if (!seen.insert(row.Account).second) {
            CString text;
            text.Format(Text(27172, L"Account %s is entered more than once.").GetString(), row.Account.GetString());
            Warn(text, Text(27173, L"Duplicate Account"));
            duplicate = true;
            break;
        }
        CString line;
        if (qel::news::FormatNewsLine(row, line))
            lines.push_back(line);
    }
    // The lines written so far stay, also after a duplicate.
    if (!WriteUnicodeTextLines(path, lines)) {
        CString text;
        text.Format(Text(27171, L"Unable to open %s.").GetString(), path.GetString());
        Warn(text, EditorCaption());
    }
    (void)duplicate;
}

void CAddEditVopNewsDlg::OnImport()
{
    CString path;
    if (ChooseFile(this, true, path))
        Import(path);
}

void CAddEditVopNewsDlg::OnExport()
{
    CString path;
    if (ChooseFile(this, false, path))
        Export(path);
}

// Each early return leaves the dialog open with the entries intact; only a request that was sent
// closes it. The checks run from the connection to the name to duplicate accounts.
void CAddEditVopNewsDlg::OnOK()
{
    if (!qel::news::CanSend()) {
        Warn(Text(27174, L"There is no connection to the connect server: the newsletter cannot be sent."),
             EditorCaption());
        return;
    }
    // Closes an open cell editor so that its text is in the grid before Rows() reads it.
    m_grid.EndEditing();
    UpdateData(TRUE);
    // The trimmed copy serves only the test for a blank name; the request carries m_name as it was
    // typed.
    CString trimmed = m_name;
    if (trimmed.Trim().IsEmpty()) {
        Warn(Text(27175, L"Please enter a newsletter name."), EditorCaption());
        if (CWnd* edit = GetDlgItem(NameEdit))
            edit->SetFocus();
        return;
    }
    const std::vector<CNewsRow> rows = Rows();
    const CString duplicate = qel::news::DuplicateAccount(rows);
    if (!duplicate.IsEmpty()) {
        CString text;
        text.Format(Text(27172, L"Account %s is entered more than once.").GetString(), duplicate.GetString());
        Warn(text, Text(27173, L"Duplicate Account"));
        return;
    }
    CVopNewsMaintRqstMsg request;
    request.NewsName = CStringA(m_name);
    for (const CNewsRow& row : rows) {
        if (row.Account.IsEmpty())
            continue;
        // The unique_ptr frees the item when ItemOfRow refuses the row. An accepted item is
        // released into the request, which holds the raw pointer from then on.
        auto item = std::make_unique<CVopPartItem>();
        if (qel::news::ItemOfRow(row, *item))
            request.AddVopPartItem(item.release());
    }
    const bool edit = !m_adding && !m_copy;
    // 'C' goes out only when an existing newsletter keeps its name; new ones, copies and renames
    // go out as 'A'. Renaming "Alpha" to "Beta" sends 'A' for "Beta" and records "Alpha" under the
    // key "Beta" below.
    request.Action = edit && m_name == m_previousName ? 'C' : 'A';
    if (!qel::news::SendRequest(request))
        return;
    // A rename deletes the old name once the server has added the new one.
    if (edit && m_name != m_previousName)
        if (CGlobal* global = CGlobal::Instance(); global != nullptr && global->MainFrame != nullptr)
            global->MainFrame->PendingNewsDeletes[CStringA(m_name)] = CStringA(m_previousName);
    // The dialog closes once the request is sent and does not wait for the server's answer.
    EndDialog(IDOK);
}

BOOL CAddEditVopNewsDlg::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The grid's own commands first (its in-place editors).
    if (m_grid.GetSafeHwnd() != nullptr && m_grid.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CDialog::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CAddEditVopNewsDlg::PreTranslateMessage(MSG* pMsg)
{
    const bool key = pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP;
    // Enter and Escape would otherwise reach the dialog as OK and Cancel and close it in the
    // middle of a cell edit. While the focus is in the grid or one of its children, the key goes
    // straight to that window, and TRUE ends its handling here.
    if (key && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE) && m_grid.GetSafeHwnd() != nullptr) {
        const HWND focus = ::GetFocus();
        if (focus == m_grid.GetSafeHwnd() || ::IsChild(m_grid.GetSafeHwnd(), focus)) {
            ::SendMessage(focus, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CAddEditVopNewsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CAddEditVopNewsDlg::OnUpdateDelete(CCmdUI* pCmdUI)
{
    const CCellID focus = m_grid.GetFocusCell();
    // The same range test as in OnDeleteRow, so the button is enabled just when a click would
    // delete a row.
    pCmdUI->Enable(focus.row >= 1 && focus.row < m_grid.GetRowCount());
}

// The count includes the header, so more than 1 means at least one data row.
void CAddEditVopNewsDlg::OnUpdateNeedsRows(CCmdUI* pCmdUI) { pCmdUI->Enable(m_grid.GetRowCount() > 1); }

void CAddEditVopNewsDlg::OnGridRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* notify = reinterpret_cast<const GV_CELLNOTIFY*>(pNMHDR);
    *pResult = 0;
    if (notify->row < 1 || notify->row >= m_grid.GetRowCount())
        return;
    // Moves the focus to the clicked cell first, because OnDeleteRow deletes the row that has the
    // focus and not the one under the mouse.
    m_grid.SetFocusCell(notify->row, notify->column);
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, AddButton, Text(27165, L"Add..."));
    menu.AppendMenu(MF_STRING, DeleteButton, Text(27168, L"Delete"));
    menu.AppendMenu(MF_STRING, DeleteAllButton, Text(27169, L"Delete All"));
    CPoint point;
    GetCursorPos(&point);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---------------------------------------------------------------- installing

void InstallNewsletterDialogs()
{
    // Hands the main window a function that runs the list, so the frame needs no knowledge of how
    // the dialog is built.
    CMainFrame::NewslettersRunner() = [](CMainFrame& frame) {
        CVopNewsDlg dialog;
        // The dialog lives on the stack, so the frame's pointer is valid only while RunModal runs.
        // It is cleared right after, or the frame would be left pointing at a destroyed dialog.
        frame.VopNewsDlg = &dialog;
        RunModal(dialog, true);
        frame.VopNewsDlg = nullptr;
    };
}
