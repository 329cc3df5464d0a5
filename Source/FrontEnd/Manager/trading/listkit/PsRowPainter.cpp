/*
 * Paints a single list row in row coordinates, its top left corner at 0,0. The background fill has
 * to come first: it would cover the texts and lines, and it sets the transparent mode that the
 * texts rely on. Cell texts, grid lines and the frame edge each walk the columns in the header's
 * display order while adding up widths stored by list position, so they meet at the same x.
 */
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"

#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <vector>

namespace {

// Index is the display place, value the list position. It starts as 0, 1, 2 and so on, so a
// missing list or window still gives a usable order.
std::vector<int> DisplayOrder(CListCtrl* list, int columns)
{
    std::vector<int> order(static_cast<std::size_t>(columns));
    for (int i = 0; i < columns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    if (list != nullptr && list->GetSafeHwnd() != nullptr)
        list->GetColumnOrderArray(order.data(), columns);
    return order;
}

int WidthAt(const int* widths, int columns, int position)
{
    return position >= 0 && position < columns ? widths[position] : 0;
}

} // namespace

void PaintRowCells(CDC& dc, CListCtrl& list, const CPsRowCells& cells, int height)
{
    const std::vector<int> order = DisplayOrder(&list, cells.Columns);
    int x = 0;
    // Stops one short: the column at the last display place gets no text.
    for (int d = 0; d < cells.Columns - 1; ++d) {
        const int position = order[static_cast<std::size_t>(d)];
        if (position < 0 || position >= cells.Columns)
            continue;
        const int w = cells.Widths[position];
        if (w > 12) {
            const CString text = cells.Text(position);
            if (!text.IsEmpty()) {
                // Six pixels stay free on each side: a column 100 wide at x 40 gives a box from 46
                // to 134.
                CRect box(x + 6, 0, x + w - 6, height);
                int align = cells.Align(position);
                // Cut on the left, a number would lose its leading digits; left alignment keeps
                // them.
                if (align == DT_RIGHT && dc.GetTextExtent(text).cx > box.Width())
                    align = DT_LEFT;
                dc.SetTextColor(cells.White ? RGB(255, 255, 255) : cells.Colour(position));
                dc.DrawText(text, &box,
                            static_cast<UINT>(align) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX
                                | (cells.Ellipsis ? DT_END_ELLIPSIS : 0u));
            }
        }
        // Narrow columns still take their width, or the following texts would shift away from
        // their grid lines.
        x += std::max(w, 0);
    }
}

void PaintRowGridLines(CDC& dc, CListCtrl* list, int columns, const int* widths, int width, int height, CPen& pen)
{
    CPen* old = dc.SelectObject(&pen);
    const std::vector<int> order = DisplayOrder(list, columns);
    int x = 0;
    for (int d = 0; d < columns; ++d) {
        const int w = WidthAt(widths, columns, order[static_cast<std::size_t>(d)]);
        if (w > 0) {
            // LineTo leaves out its end point: in a row 20 high this line covers y up to 18, and
            // the bottom line fills 19.
            dc.MoveTo(x, -1);
            dc.LineTo(x, height - 1);
        }
        x += std::max(w, 0);
    }
    dc.MoveTo(0, -1);
    dc.LineTo(0, height - 1);
    dc.LineTo(width, height - 1);
    dc.SelectObject(old);
}

int RowFrameRight(CListCtrl& list, int columns, const int* widths, int filler)
{
    const std::vector<int> order = DisplayOrder(&list, columns);
    int right = 0;
    for (int d = 0; d < columns && order[static_cast<std::size_t>(d)] != filler; ++d)
        right += std::max(WidthAt(widths, columns, order[static_cast<std::size_t>(d)]), 0);
    return right;
}

void PaintExpandBox(CDC& dc, CRect box, bool expanded, bool gridLines)
{
    if (!gridLines) {
        box.left -= 1;
        box.bottom += 1;
    }
    box.DeflateRect(1, 1);
    int e = box.Height() - 3;
    // Keeps the side odd so that the lines cross in a middle pixel: an inner height of 14 gives
    // 11, one of 15 also gives 11.
    if (box.Height() % 2 != 0)
        e -= 1;
    if (e < 3)
        return;
    const CRect square(box.left - 2, box.top + 1, box.left - 2 + e, box.top + 1 + e);
    dc.FillSolidRect(&square, RGB(60, 60, 60));
    CBrush frame(RGB(92, 92, 92));
    dc.FrameRect(&square, &frame);
    CPen pen(PS_SOLID, 1, RGB(230, 230, 230));
    CPen* old = dc.SelectObject(&pen);
    const int y = box.top + 1 + e / 2;
    dc.MoveTo(box.left, y);
    dc.LineTo(box.left + e - 4, y);
    if (!expanded) {
        const int vx = box.left + e / 2 - 2;
        dc.MoveTo(vx, box.top + 3);
        dc.LineTo(vx, box.top + e - 1);
    }
    dc.SelectObject(old);
}

void FitRowSurface(CWnd& owner, CDC& memDC, CBitmap& surface, CBitmap* old, int width, int height)
{
    BITMAP info{};
    if (surface.GetSafeHandle() != nullptr && surface.GetBitmap(&info) && info.bmWidth >= width
        && info.bmHeight >= height)
        return;
    CClientDC screen(&owner);
    // A bitmap cannot be deleted while it is selected in a device context, so the first one goes
    // back in before the delete.
    memDC.SelectObject(old);
    surface.DeleteObject();
    // Made compatible with the screen, since the memory context may now hold a monochrome bitmap.
    // Each side keeps the larger value: 800 x 20 asked for 600 x 30 becomes 800 x 30. The old
    // content is lost.
    surface.CreateCompatibleBitmap(&screen, std::max(width, static_cast<int>(info.bmWidth)),
                                   std::max(height, static_cast<int>(info.bmHeight)));
    memDC.SelectObject(&surface);
}

void PaintRowBack(CDC& dc, int width, int height, COLORREF margin, COLORREF back)
{
    dc.FillSolidRect(0, 0, 2, height, margin);
    dc.FillSolidRect(2, 0, width - 2, height, back);
    dc.SetBkMode(TRANSPARENT);
}
