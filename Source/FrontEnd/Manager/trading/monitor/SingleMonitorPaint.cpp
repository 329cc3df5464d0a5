// The view's own background erase, and the header's width changes and
// column drags saved into the tab's layout.
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"

// Works out the strips from numbers alone, without touching a window. For a client of 400 by 300,
// a header ending at 20 and items ending at 120 they are (0,20,2,300), (0,20,400,22) and
// (0,120,400,300). Clipping to the client leaves empty rectangles when the header covers
// everything, and OnEraseBkgnd skips those.
std::vector<CRect> CSingleMonitorView::OwnEraseRects(const CRect& client, int headerBottom, int itemsBottom)
{
    std::vector<CRect> rects;
    const int top = std::max(headerBottom, client.top);
    // A strip along the left edge below the header, a strip under the
    // header, and what lies below the last item.
    rects.emplace_back(client.left, top, client.left + 2, client.bottom);
    rects.emplace_back(client.left, top, client.right, top + 2);
    const int below = std::max(itemsBottom, top);
    if (below < client.bottom)
        rects.emplace_back(client.left, below, client.right, client.bottom);
    for (CRect& rect : rects)
        rect.IntersectRect(&rect, &client);
    return rects;
}

// A missing or hidden header gives an empty rectangle, so HeaderBottom is 0 and the erase starts
// at the top of the client.
CRect CSingleMonitorView::HeaderRectInClient() const
{
    CListCtrl& list = List();
    CHeaderCtrl* header = list.GetSafeHwnd() != nullptr ? list.GetHeaderCtrl() : nullptr;
    if (header == nullptr || header->GetSafeHwnd() == nullptr || !header->IsWindowVisible())
        return CRect();
    CRect rect;
    // The window rectangle is in screen coordinates and has to be turned into the list's own.
    header->GetWindowRect(&rect);
    list.ScreenToClient(&rect);
    return rect;
}

int CSingleMonitorView::HeaderBottom() const
{
    return HeaderRectInClient().bottom;
}

// Fills the background itself once, then leaves further erases to the base class until EraseDone
// is cleared by a resize or by an insert at the top.
BOOL CSingleMonitorView::OnEraseBkgnd(CDC* pDC)
{
    if (EraseDone || pDC == nullptr)
        return CQelListView::OnEraseBkgnd(pDC);
    CListCtrl& list = List();
    CRect client;
    list.GetClientRect(&client);
    const int headerBottom = HeaderBottom();
    // With no items, or no rectangle for the last one, everything below the header is filled.
    int itemsBottom = headerBottom;
    const int count = list.GetItemCount();
    CRect last;
    if (count > 0 && list.GetItemRect(count - 1, &last, LVIR_BOUNDS))
        itemsBottom = last.bottom;
    const COLORREF back = list.GetBkColor();
    for (const CRect& rect : OwnEraseRects(client, headerBottom, itemsBottom))
        if (!rect.IsRectEmpty())
            pDC->FillSolidRect(&rect, back);
    EraseDone = true;
    return TRUE;
}

void CSingleMonitorView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    EraseDone = false;
}

// The stretch is posted, not called, so that it runs after the base class has dealt with the new
// position.
void CSingleMonitorView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && GetSafeHwnd() != nullptr
        && List().GetItemCount() > 0)
        PostMessage(StretchMessage);
    CQelListView::OnWindowPosChanged(lpwndpos);
}

void CSingleMonitorView::OnInsertItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Only an insert at index 0 asks for the view's own erase again.
    if (reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem == 0)
        EraseDone = false;
}

// ----------------------------------------------------------------- header

void CSingleMonitorView::OnHeaderItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* change = reinterpret_cast<const NMHEADER*>(pNMHDR);
    // Header changes that carry no width, such as a new text, need no saving.
    if (change->pitem == nullptr || (change->pitem->mask & HDI_WIDTH) == 0)
        return;
    ColumnWidthChanged(change->iItem);
}

// Leaves early until the columns are ready, so that widths set while they are being built are not
// saved as the user's. The filler is left out too: its width is not saved and does not post
// another stretch.
void CSingleMonitorView::ColumnWidthChanged(int position)
{
    if (!ColumnsReady || GetSafeHwnd() == nullptr || position == FillerPosition || GetColumnId(position) <= 0)
        return;
    SaveColumnLayout();
    CListCtrl& list = List();
    CRect client, last;
    list.GetClientRect(&client);
    const int count = list.GetItemCount();
    bool have = count > 0 && list.GetItemRect(count - 1, &last, LVIR_BOUNDS);
    if (!have) {
        CHeaderCtrl* header = list.GetHeaderCtrl();
        const int items = header != nullptr ? header->GetItemCount() : 0;
        CRect first;
        // With no rows to measure, the header items stand in: the left edge of the first and the
        // right edge of the last give the width the columns cover.
        if (items > 0 && header->GetItemRect(items - 1, &last) && header->GetItemRect(0, &first)) {
            last.left = first.left;
            have = true;
        }
    }
    // Background shows to the right of the columns or below the last row, so it must be erased and
    // the filler fitted again. With columns ending at 380 in a client 400 wide this branch runs.
    // When rows cover the whole client, a repaint without erasing is enough and flickers less.
    if (have && (last.right < client.right || last.bottom < client.bottom)) {
        list.Invalidate(TRUE);
        PostMessage(StretchMessage);
    } else {
        list.Invalidate(FALSE);
    }
}

LRESULT CSingleMonitorView::OnHeaderDragEnd(WPARAM, LPARAM)
{
    SaveColumnLayout();
    return 0;
}
