// What the list dialogs of the order windows share (a list of names the
// trader adds to, deletes from and empties): the trimmed text of an entry
// box, the Delete key of the list, deleting the selected line and the
// Delete All question.
#pragma once

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/ticket/HighlightListDlgIds.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinUser.h"

namespace qel::listdlg {

inline bool AskDeleteAllEntries(CWnd* owner)
{
    const int answer = ShowAppMessageBox(owner, LoadResString(IDS_SE_DELETE_ALL_ENTRIES),
                                         LoadResString(IDS_SE_DELETE_ALL_ENTRIES_CAPTION), MB_YESNO | MB_ICONQUESTION);
    return (answer & 0xFFFF) == IDYES;
}

inline CString TrimmedText(const CWnd& box)
{
    CString text;
    box.GetWindowText(text);
    return text.Trim();
}

inline bool IsDeleteKeyIn(const MSG* msg, const CWnd& list)
{
    return msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && list.GetSafeHwnd() != nullptr
           && msg->hwnd == list.GetSafeHwnd();
}

inline void DeleteSelectedLine(CListBox& list)
{
    const int selected = list.GetCurSel();
    if (selected != LB_ERR)
        list.DeleteString(static_cast<UINT>(selected));
}

} // namespace qel::listdlg
