// The skin: the dark look of the Release build.
//
// ApplySkin sets the system colours to the skin's table (so that everything
// drawn with GetSysColor, GetSysColorBrush and WM_CTLCOLOR* defaults turns
// dark), gives the toolkit's own widgets the Fusion style with a palette
// made from the same table, and paints the caption, the borders and the menu
// bar of top-level windows in the skin's colours: a flat caption with the
// small icon, the title and drawn minimise, maximise and close glyphs, and
// dark border rings. The non-client messages keep working as they do
// without the skin (WM_NCHITTEST, the caption and border drags, the buttons,
// WM_NCACTIVATE); handlers that paint over the frame after the default
// (WM_NCPAINT, WM_PRINT) paint over the skin's frame.
//
// Without the skin (the Classic build, and tests by default) windows keep
// the classic system colours and frame.
#pragma once

#include "Platform/Core/WinTypes.h"

namespace qel::gui {

// The skin's colour of a system colour index (COLOR_*).
COLORREF SkinColor(int nIndex);

void ApplySkin();
// Puts the classic colours and style back (tests that apply the skin).
void RemoveSkin();
bool IsSkinApplied();

} // namespace qel::gui
