#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"

#include "FrontEnd/Manager/framework/FrameBehaviour.h"

void CMainFrame::OnMove(int x, int y)
{
    CFrameWnd::OnMove(x, y);
    const CRect before = MovedWindowRect;
    GetWindowRect(&MovedWindowRect);
    // The window's own move: a client area that shifts inside an unmoved
    // window (a menu bar laid out) moves nothing.
    if (before.IsRectEmpty() || before.Size() != MovedWindowRect.Size())
        return;
    MoveWindowsWithMainWindow(MovedWindowRect.left - before.left, MovedWindowRect.top - before.top);
}
