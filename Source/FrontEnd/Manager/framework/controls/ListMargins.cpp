/*
 * Fills the parts of a list's client area that its rows leave bare, working from the header's
 * height and the bottom of the last row.
 */
#include "FrontEnd/Manager/framework/controls/ListMargins.h"

#include "Platform/Gui/CommCtrl.h"

#include <algorithm>

namespace {

int LastRowBottom(CListCtrl& list, int none)
{
    if (const int count = list.GetItemCount(); count > 0) {
        CRect last;
        if (list.GetItemRect(count - 1, &last, LVIR_BOUNDS))
            return last.bottom;
    }
    return none;
}

} // namespace

int ListRowsBottom(CListCtrl& list, CWnd* header)
{
    CRect rect(0, 0, 0, 0);
    if (header != nullptr && header->GetSafeHwnd() != nullptr && header->IsWindowVisible())
        header->GetWindowRect(&rect);
    // Only the height is used, because GetWindowRect answers in screen coordinates.
    return LastRowBottom(list, rect.Height());
}

void EraseListMargins(CListCtrl& list, CDC& dc, int top, COLORREF back)
{
    CRect client;
    list.GetClientRect(&client);
    top = std::max(top, 0);
    dc.FillSolidRect(0, top, 2, client.bottom - top, back);
    dc.FillSolidRect(0, top, client.right, 2, back);
    // Without rows this equals `top`, so everything under the header is filled. With a last row
    // ending at 120 in a client area 200 high, the fill covers 120 to 200.
    const int below = std::max(top, LastRowBottom(list, top));
    if (below < client.bottom)
        dc.FillSolidRect(0, below, client.right, client.bottom - below, back);
}

bool EraseListMarginsOnce(CListCtrl& list, CWnd& header, CDC& dc, bool& erased)
{
    if (erased)
        return false;
    CRect rect(0, 0, 0, 0);
    if (header.GetSafeHwnd() != nullptr && header.IsWindowVisible())
        header.GetWindowRect(&rect);
    EraseListMargins(list, dc, rect.Height(), list.GetBkColor());
    erased = true;
    return true;
}
