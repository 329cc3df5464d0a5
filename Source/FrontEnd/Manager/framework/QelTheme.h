// The application's theme colours and the one colour handler that dialogs
// pass their WM_CTLCOLOR messages to.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Wnd.h"

namespace qel::theme {
constexpr COLORREF Background = RGB(24, 24, 24);
constexpr COLORREF Text = RGB(230, 230, 230);
constexpr COLORREF MarkBackground = RGB(0, 114, 198);
constexpr COLORREF MarkText = RGB(255, 255, 255);
} // namespace qel::theme

// Sets the theme's text and background colours on the DC and answers the
// theme's background brush, for every kind of control.
HBRUSH QelCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

// The dark skin's colour of a system colour index (COLOR_WINDOW ...); white
// for an index the skin does not colour.
COLORREF GetSkinColor(int index);
