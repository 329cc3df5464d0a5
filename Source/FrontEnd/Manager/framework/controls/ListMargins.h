// The part of an owner-drawn list's client area that its rows do not
// cover: a 2-pixel strip down the left side and one under the header, and
// the area below the last row. A view that paints its rows itself fills
// these once after a sort or a resize instead of erasing the whole list.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ListCtrl.h"

// `top` is the header's bottom in the list's client coordinates.
void EraseListMargins(CListCtrl& list, CDC& dc, int top, COLORREF back);
