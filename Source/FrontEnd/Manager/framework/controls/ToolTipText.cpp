/*
 * Answers a tool tip's request for text by finding the control id behind it, asking the caller's
 * function for the tip and copying that into the notification's own buffer. FillToolTip takes
 * tools named by id itself and hands those named by window handle to FillControlToolTip.
 */
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"

#include <cwchar>
#include <iterator>

namespace {

// The tip into the notification's buffer, cut to fit with its zero.
BOOL PutTip(NMTTDISPINFO* info, const CString& tip)
{
    if (tip.IsEmpty())
        return FALSE;
    // wcsncpy writes no ending zero when the tip fills the count, so the last place is set by
    // hand. The buffer holds 80 characters, so 79 of a longer tip remain.
    std::wcsncpy(info->szText, tip.GetString(), std::size(info->szText) - 1);
    info->szText[std::size(info->szText) - 1] = 0;
    return TRUE;
}

} // namespace

BOOL FillControlToolTip(HWND parent, NMHDR* pNMHDR, LRESULT* pResult, const std::function<CString(int)>& textOf)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    *pResult = 0;
    if ((info->uFlags & TTF_IDISHWND) == 0)
        return FALSE;
    // With TTF_IDISHWND set, idFrom carries the tool's window handle, not an id.
    HWND tool = reinterpret_cast<HWND>(static_cast<UINT_PTR>(pNMHDR->idFrom));
    // A combo's edit part asks for its combo.
    if (parent != nullptr && ::GetParent(tool) != parent)
        tool = ::GetParent(tool);
    return PutTip(info, textOf(::GetDlgCtrlID(tool)));
}

BOOL FillToolTip(HWND parent, NMHDR* pNMHDR, LRESULT* pResult, const std::function<CString(int)>& textOf)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    if ((info->uFlags & TTF_IDISHWND) != 0)
        return FillControlToolTip(parent, pNMHDR, pResult, textOf);
    *pResult = 0;
    return PutTip(info, textOf(static_cast<int>(pNMHDR->idFrom)));
}
