// The group risk view's group selection: the group list files (".grp",
// UTF-16 with its mark, one name a line), the `SelectedGroups` value, the
// list commands of "&Actions" and the prompt to save a changed list.
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskDialogs.h"
#include "FrontEnd/Manager/trading/grouprisk/GroupRiskFrame.h"
#include "Platform/Core/File.h"
#include "Platform/Gui/CommonDialogs.h"

#include <algorithm>

namespace {

// The explicit length takes the name in whole, so a key made here compares equal to the keys of
// `m_rows`, which are built the same way.
std::wstring Key(const CString& name) { return std::wstring(name.GetString(), static_cast<std::size_t>(name.GetLength())); }

// Without the global object no name is known, so the readers of lists below then select nothing.
bool CacheKnows(const CString& name)
{
    CGlobal* global = CGlobal::Instance();
    CMasterGroup* group = nullptr;
    return global != nullptr && global->Cache.m_mapMasterGroups.Lookup(name, group) && group != nullptr;
}

// Without a backslash ReverseFind gives -1 and Mid(0) returns the whole text; for "C:\lists\a.grp"
// it finds index 8 and returns "a.grp".
CString FileNameOf(const CString& path) { return path.Mid(path.ReverseFind(_T('\\')) + 1); }

} // namespace

// Sets only the Hidden flags. The list control and the totals follow when ApplyGroupSelection
// runs, so callers call that next.
void CGroupRiskView::ExcludeUnselected()
{
    for (auto& [name, row] : m_rows)
        row->Hidden = !m_allGroups && m_selected.count(name) == 0;
}

// Replaces the whole selection. An empty vector means all groups, not none, and the names are
// taken without asking the cache.
void CGroupRiskView::SelectGroups(const std::vector<CString>& names)
{
    m_selected.clear();
    for (const CString& name : names)
        m_selected.insert(Key(name));
    m_allGroups = names.empty();
    ExcludeUnselected();
    ApplyGroupSelection();
}

// Sorted by code unit, so the saved file and the `SelectedGroups` text come out in the same order
// whatever order the set iterates in.
std::vector<CString> CGroupRiskView::SelectedNames() const
{
    std::vector<std::wstring> names(m_selected.begin(), m_selected.end());
    std::sort(names.begin(), names.end());
    std::vector<CString> out;
    for (const std::wstring& name : names)
        out.emplace_back(name.c_str());
    return out;
}

// Replaces the selection and the remembered file but leaves the rows alone: the caller must run
// ExcludeUnselected and ApplyGroupSelection after a true result, as LoadList does.
bool CGroupRiskView::ReadGroupList(const CString& path)
{
    if (path.IsEmpty())
        return false;
    std::vector<CString> lines;
    if (!ReadUnicodeTextLines(path, lines))
        return false;
    // Cleared only once the file has been read, so a failed read keeps the former selection, file
    // and modified flag.
    m_selected.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CString name = lines[i];
        // Blanks lead the lines after the first one read.
        if (i > 0)
            name.TrimLeft(_T(" \t"));
        // Names the cache does not hold are dropped without marking the list as modified.
        if (!name.IsEmpty() && CacheKnows(name))
            m_selected.insert(Key(name));
    }
    m_listFile = path;
    UpdateTitle();
    m_listModified = false;
    // A file without a known name therefore selects no group rather than all of them.
    m_allGroups = false;
    return true;
}

// Does not touch `m_listModified`; each caller clears it according to the result.
bool CGroupRiskView::WriteGroupList(const CString& path) const
{
    return !path.IsEmpty() && WriteUnicodeTextLines(path, SelectedNames()) != FALSE;
}

// Reads the form FormatSelectedGroups writes. Names are not trimmed, and empty text selects
// nothing because `m_allGroups` is turned off.
void CGroupRiskView::ParseSelectedGroups(const CString& text)
{
    m_selected.clear();
    int start = 0;
    // "A,B," has length 4: start 0 gives "A", start 2 gives "B", and start 4 ends the loop. In
    // "A,B" the last name has no comma, so the end of the text stands in for it.
    while (start < text.GetLength()) {
        int comma = text.Find(_T(','), start);
        if (comma < 0)
            comma = text.GetLength();
        const CString name = text.Mid(start, comma - start);
        if (!name.IsEmpty() && CacheKnows(name))
            m_selected.insert(Key(name));
        start = comma + 1;
    }
    m_listModified = false;
    m_allGroups = false;
}

CString CGroupRiskView::FormatSelectedGroups() const
{
    CString text;
    for (const CString& name : SelectedNames())
        text += name + _T(",");
    return text;
}

// False comes only from Cancel and tells the caller to stop. True does not mean that the list was
// saved, as the answer No returns it too.
bool CGroupRiskView::PromptSaveList(bool withCancel, bool ask)
{
    if (!m_listModified)
        return true;
    const UINT buttons = withCancel ? MB_YESNOCANCEL : MB_YESNO;
    // Without a file there is no path to write to silently, so `ask` is not consulted here; the
    // question is skipped only when there is no window or no listed row.
    if (m_listFile.IsEmpty()) {
        if (GetSafeHwnd() == nullptr || GetListCtrl().GetItemCount() == 0)
            return true;
        const int answer = ShowAppMessageBox(this, LoadResString(7296), LoadResString(3045),
                                             buttons | MB_ICONQUESTION | MB_SYSTEMMODAL);
        if (answer == IDCANCEL)
            return false;
        // SaveListAs clears the modified flag itself once its write succeeds.
        if (answer == IDYES)
            SaveListAs();
        return true;
    }
    if (!ask) {
        if (WriteGroupList(m_listFile))
            m_listModified = false;
        return true;
    }
    CString text;
    text.Format(LoadResString(3767), FileNameOf(m_listFile).GetString());
    const int answer = ShowAppMessageBox(this, text, LoadResString(3045), buttons | MB_ICONQUESTION | MB_SYSTEMMODAL);
    if (answer == IDCANCEL)
        return false;
    // The flag is cleared only after a successful write, so a failed one is offered again at the
    // next prompt.
    if (answer == IDYES && WriteGroupList(m_listFile))
        m_listModified = false;
    return true;
}

void CGroupRiskView::NewList()
{
    // The filter's conditions go first (it may ask to save them).
    Filter.RemoveAllFilters();
    // The title also names the filter's file, so it is refreshed before the prompt, whose Cancel
    // leaves the method.
    UpdateTitle();
    if (!PromptSaveList(true, true))
        return;
    m_listFile.Empty();
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    m_selected.clear();
    // An empty selection with this flag off makes ExcludeUnselected hide every row, so the new
    // list starts empty.
    m_allGroups = false;
    ExcludeUnselected();
    ApplyGroupSelection();
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_RELAYOUT, 0, 0);
    UpdateTitle();
}

void CGroupRiskView::LoadList()
{
    if (!PromptSaveList(true, true))
        return;
    CFileDialog dialog(TRUE, LoadResString(7292), LoadResString(7293),
                       OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST, LoadResString(7294),
                       this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    // A failed read has changed nothing, so there is nothing to apply.
    if (result != IDOK || !ReadGroupList(dialog.GetPathName()))
        return;
    ExcludeUnselected();
    ApplyGroupSelection();
}

void CGroupRiskView::SaveList()
{
    if (m_listFile.IsEmpty()) {
        SaveListAs();
        return;
    }
    // A failed write leaves the list marked as modified.
    m_listModified = !WriteGroupList(m_listFile);
    UpdateTitle();
}

void CGroupRiskView::SaveListAs()
{
    CFileDialog dialog(FALSE, LoadResString(7292), m_listFile.IsEmpty() ? LoadResString(7293) : m_listFile,
                       OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR, LoadResString(7295), this);
    CGlobal* global = CGlobal::Instance();
    const INT_PTR result = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    // Path and flag change only after the write, so a failed save keeps the view on its former
    // file.
    if (result == IDOK && WriteGroupList(dialog.GetPathName())) {
        m_listFile = dialog.GetPathName();
        m_listModified = false;
    }
    UpdateTitle();
}

void CGroupRiskView::SelectGroupsDialog()
{
    CGrSelectGroupsDlg dialog(*this, this);
    CGlobal* global = CGlobal::Instance();
    if (global != nullptr)
        global->DoModalDialog(&dialog, true);
    else
        dialog.DoModal();
}

// Changes only the groups named in `checks`, unlike SelectGroups, which replaces the selection.
void CGroupRiskView::ApplyGroupChecks(const std::vector<std::pair<CString, bool>>& checks)
{
    m_listModified = true;
    for (const auto& [name, checked] : checks) {
        // A name may have no row; it still enters or leaves the selection.
        CPosRow* row = FindRow(name);
        if (checked) {
            m_selected.insert(Key(name));
            if (row != nullptr)
                row->Hidden = false;
        } else {
            m_selected.erase(Key(name));
            // One unchecked group ends the all-groups mode, while checking a group does not bring
            // it back.
            m_allGroups = false;
            if (row != nullptr)
                row->Hidden = true;
        }
    }
    ApplyGroupSelection();
    // Every row is tested against the filter again with its figures as they stand.
    RecheckAll();
}
