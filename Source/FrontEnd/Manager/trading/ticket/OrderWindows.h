// What the order windows share of their frames: the context menu of a
// window without caption or menu, and the change mask a settings broadcast
// carries.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

#include <utility>
#include <vector>

class CGlobal;
class CWnd;

// The context menu of an order window without caption or menu, at a screen
// point: the Actions and View pop-ups of the window's menu `menuId`, then
// System, Exit and Exit All; its commands go to `owner`. `leading` items
// (command, text; a command of 0 is a separator) come first, with a
// separator after them. With `separated`, separators also stand before
// System and before Exit.
void ShowOrderWindowContextMenu(CWnd& owner, UINT menuId, CPoint screen,
                                const std::vector<std::pair<UINT, CString>>& leading = {}, bool separated = false);

// The right-button drag of an order window: a press captures the mouse and
// records the window's offset from the press; each move keeps the cursor at
// that offset; a release ends it and tells whether it was a click (within
// 3 pixels of the press, the right and bottom edges excluded). Points are
// in screen coordinates.
struct CRightButtonDrag {
    static constexpr int ClickSlop = 3;
    bool Dragging = false;
    CRect ClickRect;
    CSize Offset;

    void Press(CWnd& window, CPoint screen);
    // False when no drag holds the capture (the move is the window's own).
    bool Move(CWnd& window, CPoint screen) const;
    // False when no drag holds the capture; `click` whether it was a click.
    bool Release(CWnd& window, CPoint screen, bool& click);
};

// The keypad's quantity keys of an order window while NumPadQty and
// QuickOeQty are on: under ExactQty, Ctrl empties the quantity and keypad d
// with Ctrl appends d; otherwise keypad d sets the step text for d (10 for
// keypad 0; in thousands with Shift under ShiftThousands). True when the key
// was taken; nothing while the quantity field is disabled.
bool ApplyQuickQtyKey(const CGlobal& global, WPARAM key, bool ctrl, bool shift, CWnd& qtyEdit);
// The same keys, and with NumPadQty on but QuickOeQty off, keypad d outside
// the enabled quantity field moves the focus there with the text d (caret at
// its end). True when the key was taken.
bool ApplyNumPadQtyKey(const CGlobal& global, WPARAM key, bool ctrl, bool shift, CWnd& qtyEdit);

// The change mask of a settings broadcast: the decimal digits of the text
// `argument` points to (none: 0; too large: every bit).
unsigned int ChangeMaskOf(LPARAM argument);
