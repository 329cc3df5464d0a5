// The part of an owner-drawn list's client area that its rows do not
// cover: a 2-pixel strip down the left side and one under the header, and
// the area below the last row. A view that paints its rows itself fills
// these once after a sort or a resize instead of erasing the whole list.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Wnd.h"

// The bottom of the list's last row in its client area; without rows the
// bottom of a shown `header` (0 without one).
int ListRowsBottom(CListCtrl& list, CWnd* header);

// `top` is the header's bottom in the list's client coordinates.
void EraseListMargins(CListCtrl& list, CDC& dc, int top, COLORREF back);

// The margins painted below a shown `header` unless `erased`; then `erased`
// is set. False when nothing was painted (the default erase is due).
bool EraseListMarginsOnce(CListCtrl& list, CWnd& header, CDC& dc, bool& erased);
