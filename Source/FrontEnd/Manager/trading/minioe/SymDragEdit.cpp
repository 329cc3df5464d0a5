#include "FrontEnd/Manager/trading/minioe/SymDragEdit.h"

#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

BEGIN_MESSAGE_MAP(CSymDragEdit, CSymbolEdit)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CSymDragEdit::OnLButtonDown(UINT nFlags, CPoint point)
{
    CSymbolEdit::OnLButtonDown(nFlags, point);
    CWnd* parent = GetParent();
    if (parent == nullptr || GetSafeHwnd() == nullptr)
        return;
    CPoint where = point;
    ClientToScreen(&where);
    parent->ScreenToClient(&where);
    parent->PostMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(where.x, where.y));
}
