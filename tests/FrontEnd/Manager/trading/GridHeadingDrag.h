// The grid windows' tests' mouse on a grid's heading row: a heading pressed
// at its centre, dragged to a few pixels inside the left edge of another
// heading and released there, then the posted messages pumped.
#pragma once

#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/WinApp.h"

namespace gridtest {

// False when either heading has no place on the grid.
inline bool DragHeading(CGridCtrl& grid, int fromColumn, int toColumn, int inset = 2)
{
    CRect from, to;
    if (!grid.GetCellRect(0, fromColumn, &from) || !grid.GetCellRect(0, toColumn, &to))
        return false;
    const auto send = [&](UINT message, CPoint point, WPARAM flags) {
        grid.SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    };
    const CPoint start = from.CenterPoint(), drop(to.left + inset, to.CenterPoint().y);
    send(WM_MOUSEMOVE, start, 0);
    send(WM_LBUTTONDOWN, start, MK_LBUTTON);
    send(WM_MOUSEMOVE, drop, MK_LBUTTON);
    send(WM_LBUTTONUP, drop, 0);
    qel::gui::PumpPending();
    return true;
}

} // namespace gridtest
