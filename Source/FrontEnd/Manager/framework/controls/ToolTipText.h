// The text a tool tip asks for by window handle (TTN_NEEDTEXTW): the
// control's text as its window gives it, a combo's edit part answered for
// its combo, cut to the tool tip's buffer.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

#include <functional>

// `textOf` gives the tip of a control id of `parent`; an empty text (or a
// tool named by id, not by handle) fills nothing and answers FALSE.
BOOL FillControlToolTip(HWND parent, NMHDR* pNMHDR, LRESULT* pResult, const std::function<CString(int)>& textOf);

// As FillControlToolTip, and a tool named by id (a rectangle of `parent`)
// asks `textOf` for that id.
BOOL FillToolTip(HWND parent, NMHDR* pNMHDR, LRESULT* pResult, const std::function<CString(int)>& textOf);
