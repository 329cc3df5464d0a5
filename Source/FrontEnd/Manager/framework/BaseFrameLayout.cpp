/*
 * Answers about the frame's window, giving empty text or false while no window exists.
 */
#include "FrontEnd/Manager/framework/BaseFrame.h"

CString CBaseFrame::GetWindowListText()
{
    CString text;
    if (GetSafeHwnd() != nullptr)
        GetWindowText(text);
    return text;
}

bool CBaseFrame::HasMaximizeBox() const
{
    return GetSafeHwnd() != nullptr && (GetStyle() & WS_MAXIMIZEBOX) != 0;
}
