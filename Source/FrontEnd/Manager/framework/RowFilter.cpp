/*
 * Keeps a view's filter conditions by column key, edits them, mirrors them in the header titles
 * and loads or saves them as files. The view supplies the header, the clicked column, the editors
 * and the row rebuild, while the traits choose between the variants. Three members carry the
 * state: the conditions, the file path and the modified flag. Whatever would discard conditions
 * asks PromptSave first, and each change ends in a row rebuild so that the rows follow the
 * conditions.
 */
#include "FrontEnd/Manager/framework/RowFilter.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/WinCtrl.h"

namespace {

const wchar_t kDefaultName[] = L".\\Filters\\.ftr";
const wchar_t kDefaultExt[] = L".ftr";
const wchar_t kFileTypes[] = L"Filters Files (*.ftr)|*.ftr|All Files (*.*)|*.*||";

// The part of a path after its last folder separator.
CString FileNameOf(const CString& path)
{
    // ReverseFind gives -1 for a missing separator, so a bare name starts at 0 and comes back
    // whole.
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return path.Mid(slash + 1);
}

} // namespace

// ---------------------------------------------------------------- header
int CQelHeaderFilterMarks::GetItemCount() const { return m_header.GetItemCount(); }
CString CQelHeaderFilterMarks::GetItemText(int position) const { return m_header.GetItemText(position); }
void CQelHeaderFilterMarks::SetItemText(int position, const CString& text) { m_header.SetItemText(position, text); }
void CQelHeaderFilterMarks::SetFiltered(int position, bool on)
{
    m_header.SetFiltered(position, on);
    // There is nothing to repaint until the header has a window.
    if (m_header.GetSafeHwnd())
        m_header.Invalidate();
}

// The base version ignores the flag, which is true when loading and false when saving.
INT_PTR CRowFilterView::RunDialog(CDialog& dialog, bool) { return dialog.DoModal(); }

// ---------------------------------------------------------------- columns
int CRowFilter::KindOfColumn(int key) const { return InKeyRange(key) ? m_traits.Columns[key - m_traits.FirstKey].Kind : 0; }

// 0 for anything but a list column, and also for list columns with the symbol editor, which do not
// use a numbered list.
int CRowFilter::ValueListOfColumn(int key) const
{
    if (!InKeyRange(key))
        return 0;
    const FilterColumn& column = m_traits.Columns[key - m_traits.FirstKey];
    return column.Kind == CFilterItem::KindList && !column.SymbolEditor ? column.ValueList : 0;
}

FilterEditor CRowFilter::EditorOfColumn(int key) const
{
    return InKeyRange(key) && m_traits.Columns[key - m_traits.FirstKey].SymbolEditor ? FilterEditor::Symbol
                                                                                     : m_traits.Editor;
}

// The map keeps ownership; the pointer ends with the condition's removal or replacement.
const CFilterItem* CRowFilter::GetCondition(int key) const
{
    const auto it = m_conditions.find(key);
    return it == m_conditions.end() ? nullptr : it->second.get();
}

CString CRowFilter::TitleOf(const CString& headerText)
{
    // Everything from the first '(' on counts as condition text: "Price (>5)" gives "Price".
    const int paren = headerText.Find(L'(');
    CString title = paren < 0 ? headerText : headerText.Left(paren);
    title.TrimRight();
    return title;
}

CString CRowFilter::ColumnText(int key) const
{
    CFilterHeader* header = m_view ? m_view->GetFilterHeader() : nullptr;
    // Keys and list positions are different numbers; only the view can map one to the other.
    const int position = m_view ? m_view->GetColumnPos(key) : -1;
    if (!header || position < 0 || position >= header->GetItemCount())
        return CString();
    return header->GetItemText(position);
}

CString CRowFilter::ColumnTitle(int key) const { return TitleOf(ColumnText(key)); }

// Sets the header text of a key's column; `filtered` 1 sets its mark, 0
// clears it, -1 leaves it.
void CRowFilter::SetColumnText(int key, const CString& text, int filtered)
{
    CFilterHeader* header = m_view ? m_view->GetFilterHeader() : nullptr;
    const int position = m_view && key >= 0 ? m_view->GetColumnPos(key) : -1;
    if (!header || position < 0 || position >= header->GetItemCount())
        return;
    header->SetItemText(position, text);
    if (filtered >= 0)
        header->SetFiltered(position, filtered != 0);
}

void CRowFilter::MarkColumn(int key)
{
    const CFilterItem* condition = GetCondition(key);
    // Starts from the bare title, so marking a column again replaces the old condition text and
    // does not add to it.
    if (condition && key >= 0)
        SetColumnText(key, ColumnTitle(key) + L" " + condition->GetDisplayText(), 1);
}

// Touches only columns that have a condition; marks left from earlier conditions need
// RemoveHeaderMarks first.
void CRowFilter::ShowHeaderMarks()
{
    for (const auto& entry : m_conditions)
        MarkColumn(entry.first);
}

void CRowFilter::RemoveHeaderMarks()
{
    CFilterHeader* header = m_view ? m_view->GetFilterHeader() : nullptr;
    if (!header)
        return;
    // Goes by position and not by condition, so it also clears columns whose condition is already
    // gone.
    for (int position = 0; position < header->GetItemCount(); ++position) {
        header->SetItemText(position, TitleOf(header->GetItemText(position)));
        header->SetFiltered(position, false);
    }
}

void CRowFilter::SetCondition(int key, std::unique_ptr<CFilterItem> condition)
{
    // Takes ownership and replaces any earlier condition. It does not mark the header, rebuild
    // rows or set the modified flag. The pointer must not be null, since AddEditFilterFor
    // dereferences what it finds.
    m_conditions[key] = std::move(condition);
}

// ---------------------------------------------------------------- title and boxes
void CRowFilter::SetTitle(bool withFile)
{
    if (!m_traits.SetsTitle || !m_view)
        return;
    CString title = m_view->GetBaseTitle();
    // Gives a title such as "Base - [my.ftr] ", with the folder left out.
    if (withFile)
        title += L" - [" + FileNameOf(m_strFilePath) + L"] ";
    m_view->SetWindowTitle(title);
}

CString CRowFilter::Caption() const
{
    if (m_traits.AppTitleCaption && m_view)
        return m_view->GetAppTitle();
    return LoadResString(m_traits.CaptionText != 0 ? m_traits.CaptionText : IDS_FILTER_CAPTION);
}

int CRowFilter::Ask(const CString& text, bool allowCancel) const
{
    const UINT buttons = allowCancel ? MB_YESNOCANCEL : MB_YESNO;
    return ShowAppMessageBox(m_view ? m_view->GetDialogOwner() : nullptr, text, Caption(),
                             buttons | MB_ICONQUESTION | MB_SYSTEMMODAL);
}

void CRowFilter::ReportUnableToOpen(const CString& path) const
{
    CString text;
    text.Format(LoadResString(IDS_FILTER_UNABLE_TO_OPEN), path.GetString());
    ShowAppMessageBox(m_view ? m_view->GetDialogOwner() : nullptr, text, Caption(), MB_OK | MB_ICONWARNING);
}

// ---------------------------------------------------------------- commands
void TrackFilterHeaderMenu(int x, int y, CWnd* owner)
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, ID_FILTER_ADD_EDIT, LoadResString(6327));
    menu.AppendMenu(MF_STRING, ID_FILTER_REMOVE, LoadResString(6328));
    menu.AppendMenu(MF_STRING, ID_FILTER_REMOVE_ALL, LoadResString(6835));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, ID_FILTER_LOAD, LoadResString(6836));
    menu.AppendMenu(MF_STRING, ID_FILTER_SAVE, LoadResString(6837));
    menu.AppendMenu(MF_STRING, ID_FILTER_SAVE_AS, LoadResString(6838));
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, owner);
}

bool CRowFilter::RouteCmdMsg(UINT id, int code, void* extra, bool handlerInfo)
{
    // Relies on the menu's command ids lying between ID_FILTER_REMOVE_ALL and ID_FILTER_REMOVE;
    // the toggle id is tested apart.
    if ((id < ID_FILTER_REMOVE_ALL || id > ID_FILTER_REMOVE) && id != ID_FILTER_TOGGLE)
        return false;
    if (code == CN_UPDATE_COMMAND_UI) {
        if (extra == nullptr)
            return true;
        // The menu acts on the clicked column, so its state depends on that column's key; -1 means
        // none.
        const int key = m_view != nullptr ? m_view->GetClickedColumnKey() : -1;
        bool enabled = true;
        if (id == ID_FILTER_ADD_EDIT)
            enabled = InKeyRange(key);
        else if (id == ID_FILTER_REMOVE)
            enabled = InKeyRange(key) && GetCondition(key) != nullptr;
        else if (id == ID_FILTER_REMOVE_ALL)
            enabled = !Conditions().empty();
        static_cast<CCmdUI*>(extra)->Enable(enabled);
        return true;
    }
    if (code == CN_COMMAND) {
        // With handlerInfo set the caller only asks whether a handler exists, so the command must
        // not run.
        if (!handlerInfo)
            RouteCommand(id);
        return true;
    }
    return false;
}

// True means the id was handled here, not that the action succeeded; a cancelled dialog gives true
// as well.
bool CRowFilter::RouteCommand(UINT id)
{
    switch (id) {
    case ID_FILTER_REMOVE_ALL: RemoveAllFilters(); return true;
    case ID_FILTER_LOAD: LoadFilters(); return true;
    case ID_FILTER_SAVE: SaveFilters(); return true;
    case ID_FILTER_SAVE_AS: SaveFiltersAs(); return true;
    case ID_FILTER_ADD_EDIT: AddEditFilter(); return true;
    case ID_FILTER_REMOVE: RemoveFilter(); return true;
    case ID_FILTER_TOGGLE:
        if (!m_traits.Toggles)
            return false;
        ToggleFilters();
        return true;
    default: return false;
    }
}

void CRowFilter::AddEditFilter()
{
    if (m_view)
        AddEditFilterFor(m_view->GetClickedColumnKey());
}

void CRowFilter::AddEditFilterFor(int key)
{
    if (!m_view)
        return;
    const int kind = KindOfColumn(key);
    if (kind == 0)
        return; // no column, or one the filter does not know
    const auto existing = m_conditions.find(key);
    const bool exists = existing != m_conditions.end();

    FilterEditRequest request;
    request.Editor = EditorOfColumn(key);
    request.ColumnKind = kind;
    request.ValueList = ValueListOfColumn(key);
    request.Title = m_traits.EditorTitleAsShown ? ColumnText(key) : ColumnTitle(key);
    request.Exclusive = m_traits.EditorExclusive || (exists && m_traits.ExistingEditorExclusive);
    // The editor works on a copy, so cancelling leaves the stored condition as it was.
    CFilterItem working;
    working.Kind = kind;
    if (exists) {
        working.Clear();
        working = *existing->second;
    }
    if (!m_view->EditCondition(request, working))
        return;
    if (exists) {
        existing->second->Clear();
        *existing->second = working;
    } else {
        m_conditions[key] = std::make_unique<CFilterItem>(working);
    }
    // The header text comes from the stored condition, so this must follow the store above.
    MarkColumn(key);
    m_view->RebuildRows();
    m_bModified = true;
}

void CRowFilter::RemoveFilter()
{
    if (!m_view)
        return;
    const int key = m_view->GetClickedColumnKey();
    // The map may hold conditions with negative keys from a file, so a click outside the columns
    // must not be looked up.
    const auto it = key < 0 ? m_conditions.end() : m_conditions.find(key);
    if (it == m_conditions.end())
        return;
    m_conditions.erase(it);
    // The title without its condition text goes back, and the mark is cleared.
    SetColumnText(key, ColumnTitle(key), 0);
    RebuildAfterRemoval();
    m_bModified = true;
    if (m_conditions.empty()) {
        // With the last condition gone the filter no longer belongs to a file: the next save asks
        // for a name, and PromptSave finds nothing to ask about.
        m_strFilePath.Empty();
        if (!m_traits.Grid)
            SetTitle(false);
    }
}

void CRowFilter::RemoveAllFilters()
{
    // Comes first because saving needs the path and conditions that are cleared below.
    if (!PromptSave(true, true))
        return;
    m_strFilePath.Empty();
    if (!m_traits.Grid)
        SetTitle(false);
    RemoveHeaderMarks();
    DeleteAllConditions();
    RebuildAfterRemoval();
    // With path and conditions both empty, PromptSave still returns true without a question.
    m_bModified = true;
}

void CRowFilter::RebuildAfterRemoval()
{
    if (!m_view)
        return;
    // Set only while the view rebuilds after a removal, which tells this rebuild from one after an
    // edit or a load.
    m_removing = true;
    m_view->RebuildRows();
    m_removing = false;
}

void CRowFilter::LoadFilters()
{
    // Settles unsaved changes before a file is chosen; cancelling here leaves everything in place.
    if (!PromptSave(true, true))
        return;
    CFileDialog dialog(TRUE, kDefaultExt, kDefaultName,
                       OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, kFileTypes,
                       m_view ? m_view->GetDialogOwner() : nullptr);
    const INT_PTR result = m_view ? m_view->RunDialog(dialog, true) : dialog.DoModal();
    if (result == IDOK)
        LoadFromFile(dialog.GetPathName());
}

void CRowFilter::SaveFilters()
{
    if (m_strFilePath.IsEmpty())
        SaveFiltersAs();
    else
        SaveToFile(m_strFilePath);
}

bool CRowFilter::SaveFiltersAs()
{
    CFileDialog dialog(FALSE, kDefaultExt, m_strFilePath.IsEmpty() ? kDefaultName : m_strFilePath.GetString(),
                       OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_HIDEREADONLY, kFileTypes,
                       m_view ? m_view->GetDialogOwner() : nullptr);
    const INT_PTR result = m_view ? m_view->RunDialog(dialog, false) : dialog.DoModal();
    // False for a cancelled dialog and for a failed write alike; PromptSave treats both as not
    // saved.
    return result == IDOK && SaveToFile(dialog.GetPathName());
}

void CRowFilter::ToggleFilters()
{
    if (!m_traits.Toggles)
        return;
    // A path means a filter file is in use, so it is switched off. m_strLastLoaded survives the
    // removal, so the next toggle loads that file again; if none was loaded, the empty path makes
    // LoadFromFile return false.
    if (!m_strFilePath.IsEmpty())
        RemoveAllFilters();
    else
        LoadFromFile(m_strLastLoaded);
}

bool CRowFilter::PromptSave(bool allowCancel, bool ask)
{
    using Prompt = RowFilterTraits::Prompt;
    // Form A forces both the question and the Cancel button, form B only the question; with any
    // other form the caller's arguments stand.
    if (m_traits.PromptForm == Prompt::A)
        allowCancel = ask = true;
    else if (m_traits.PromptForm == Prompt::B)
        ask = true;
    // True tells the caller to go on, false to leave the filters alone.
    if (!m_bModified)
        return true;
    if (!m_strFilePath.IsEmpty()) {
        // Without ask the file is written silently, and only a failed write leads to the question.
        if (!ask && SaveToFile(m_strFilePath))
            return true;
        CString text;
        const CString named = m_traits.PromptFileName ? FileNameOf(m_strFilePath) : m_strFilePath;
        text.Format(LoadResString(IDS_FILTER_SAVE_CHANGES), named.GetString());
        // After Yes and a failed write, a box with Cancel ends the caller's action. Without Cancel
        // the question returns until the write succeeds or the user answers No, which gives up the
        // changes.
        for (;;) {
            const int answer = Ask(text, allowCancel) & 0xFFFF;
            if (answer == IDNO)
                return true;
            if (answer != IDYES)
                return false;
            if (SaveToFile(m_strFilePath))
                return true;
            if (allowCancel)
                return false;
        }
    }
    // Changes that left no conditions and no file leave nothing to save.
    if (m_conditions.empty())
        return true;
    for (;;) {
        const int answer = Ask(LoadResString(IDS_FILTER_SAVE_CURRENT), allowCancel) & 0xFFFF;
        if (answer == IDNO)
            return true;
        if (answer != IDYES)
            return false;
        // There is no file yet, so Yes opens the Save As dialog; cancelling that counts as a
        // failed save.
        if (SaveFiltersAs())
            return true;
        if (allowCancel)
            return false;
    }
}

bool CRowFilter::LoadFromFile(const CString& path)
{
    if (path.IsEmpty())
        return false;
    // Read into a local first, so an unreadable file leaves the current conditions, path and
    // titles untouched.
    FilterConditions read;
    if (!filterfile::ReadFilterFile(path, m_traits.Marker, read, m_traits.TrimsTexts)) {
        ReportUnableToOpen(path);
        return false;
    }
    // A condition whose key falls before the first column (an unmarked file
    // read one column to the left) belongs to no column: the five list
    // windows' filters leave it out; the risk windows' keep it, unshown.
    if (m_traits.DropsOffColumnKeys)
        std::erase_if(read, [](const auto& condition) { return condition.first < 0; });
    m_strFilePath = path;
    m_strLastLoaded = path;
    SetTitle(true);
    // Old marks go before the new ones are shown; otherwise a column filtered only by the old file
    // would stay marked.
    RemoveHeaderMarks();
    m_conditions = std::move(read);
    ShowHeaderMarks();
    m_bModified = false;
    // Rebuilt last, when the new conditions are in place.
    if (m_view)
        m_view->RebuildRows();
    return true;
}

bool CRowFilter::SaveToFile(const CString& path)
{
    // A failed write keeps the old path and the modified flag, so the changes still count as
    // unsaved.
    if (!filterfile::WriteFilterFile(path, m_conditions, m_traits.Marker)) {
        ReportUnableToOpen(path);
        return false;
    }
    // After Save As the new file becomes the one that later saves write to.
    m_strFilePath = path;
    SetTitle(true);
    m_bModified = false;
    return true;
}
