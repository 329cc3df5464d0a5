// Scrolling by pixels (one step a row or a column, one page the client area
// less the fixed area), the copies of every scroll message for the owner,
// the visible ranges, and what lies under a point.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include <algorithm>

void CGridCtrl::OnHScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_HORZ, nSBCode);
}

void CGridCtrl::OnVScroll(UINT nSBCode, UINT, CScrollBar*)
{
    Scroll(SB_VERT, nSBCode);
}

// Handles both axes with one body: the flag picks sizes, counts and range for rows or columns.
// Position changes go through SetScrollPos32, the part that moves is invalidated, and the owner
// then gets a copy whatever the code was.
void CGridCtrl::Scroll(int nBar, UINT nSBCode)
{
    EndEditing();
    if (TitleTip.GetSafeHwnd() != nullptr)
        TitleTip.Hide();

    const bool vert = nBar == SB_VERT;
    const CGridSizes& sizes = vert ? RowHeights : ColumnWidths;
    const int fixedCount = vert ? FixedRowCount : FixedColumnCount;
    const int count = vert ? RowCount : ColumnCount;
    const int range = vert ? VScrollRange : HScrollRange;
    const int pos = GetScrollPos32(nBar);
    const CCellID top = GetTopleftNonFixedCell();
    const int topIndex = vert ? top.row : top.col;
    CRect client;
    GetClientRect(&client);
    const int fixedSize = vert ? GetFixedRowHeight() : GetFixedColumnWidth();
    const int clientEnd = vert ? client.bottom : client.right;
    // The area past the fixed cells on the scrolled axis. It spans the other axis fully, since row
    // or column headings move with their cells.
    const CRect below = vert ? CRect(0, fixedSize, client.right, client.bottom)
                             : CRect(fixedSize, 0, client.right, client.bottom);
    int trackPos = 0;

    switch (nSBCode) {
    case SB_LINEUP:
        if (pos > 0 && topIndex > fixedCount && topIndex <= count) {
            int i = topIndex - 1;
            // Hidden cells have size 0 and would give a step without movement. With row 3 hidden
            // and row 2 20 high, a step up from row 4 passes over 3 and moves back by 20.
            while (i > fixedCount && sizes[i] == 0)
                --i;
            SetScrollPos32(nBar, std::max(0, pos - sizes[i]));
            InvalidateRect(&below, TRUE);
        }
        break;
    case SB_LINEDOWN:
        if (pos < range && topIndex >= 0 && topIndex < count) {
            int i = topIndex;
            while (i < count - 1 && sizes[i] == 0)
                ++i;
            SetScrollPos32(nBar, pos + sizes[i]);
            if (GetScrollPos32(nBar) != pos)
                InvalidateRect(&below, TRUE);
        }
        break;
    case SB_PAGEUP:
        if (pos > 0) {
            // A page is the client area without the fixed cells: with 300 and 40 it is 260, so
            // from position 100 the step stops at 0.
            SetScrollPos32(nBar, std::max(0, pos - (clientEnd - fixedSize)));
            InvalidateRect(&below, TRUE);
        }
        break;
    case SB_PAGEDOWN:
        if (pos < range) {
            SetScrollPos32(nBar, std::min(range, pos + (clientEnd - fixedSize)));
            InvalidateRect(&below, TRUE);
        }
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The position inside a scroll message has 16 bits, so the handlers drop it and the track
        // position is read here instead.
        trackPos = GetScrollPos32(nBar, TRUE);
        SetScrollPos32(nBar, trackPos);
        // A drag that stays within one cell leaves the first visible cell as it was and needs no
        // repaint; top was read before the move for this comparison.
        if (GetTopleftNonFixedCell() != top)
            InvalidateRect(&below, TRUE);
        break;
    case SB_TOP:
        if (pos > 0) {
            SetScrollPos32(nBar, 0);
            Invalidate(TRUE);
        }
        break;
    case SB_BOTTOM:
        if (pos < range) {
            SetScrollPos32(nBar, range);
            Invalidate(TRUE);
        }
        break;
    default:
        break;
    }
    PostScrollCopy(vert ? WM_VSCROLL : WM_HSCROLL, nSBCode, trackPos);
}

// The copy does not have the layout of a real scroll message: wParam is the control ID, and lParam
// holds the code in its low word and the position in its high word. The position is 0 except for
// the thumb codes and keeps its low 16 bits, so 70000 arrives as 4464. Posting lets Scroll finish
// before the owner reacts.
void CGridCtrl::PostScrollCopy(UINT message, UINT nSBCode, int trackPos)
{
    if (CWnd* owner = Owner())
        owner->PostMessage(message, static_cast<WPARAM>(GetDlgCtrlID()),
            MAKELONG(static_cast<WORD>(nSBCode), static_cast<WORD>(trackPos)));
}

CCellID CGridCtrl::GetTopleftNonFixedCell(BOOL bForceRecalculation)
{
    // A negative index marks the cached cell as out of date; otherwise the scroll position is not
    // consulted unless the caller forces it.
    if (TopLeftCell.row < 0 || TopLeftCell.col < 0 || bForceRecalculation) {
        const int v = GetScrollPos32(SB_VERT);
        const int h = GetScrollPos32(SB_HORZ);
        // The index after the one at which the sizes from the first
        // non-fixed one reach the position: a partly scrolled-away row is
        // not the first visible one.
        TopLeftCell.col = h <= 0 ? FixedColumnCount : ColumnWidths.FirstReaching(FixedColumnCount, ColumnCount - 1, h);
        TopLeftCell.row = v <= 0 ? FixedRowCount : RowHeights.FirstReaching(FixedRowCount, RowCount - 1, v);
    }
    return TopLeftCell;
}

namespace {

// The last index whose cell starts before the end, walking from first with
// the sizes, and where the drawn cells end (never past end). last is count
// when the cells run out first.
struct Extent {
    int last;
    int end;
};

// With a start of 40, a client end of 90 and sizes of 30, the sums are 70 and 100, so the second
// cell is last and end is 100. That overshoot past the client edge is what
// GetUnobstructedNonFixedCellRange tests for.
Extent VisibleExtent(const CGridSizes& sizes, int first, int start, int clientEnd)
{
    int pos = start;
    int i = std::max(first, 0);
    for (; i < sizes.Count(); ++i) {
        pos += sizes[i];
        if (pos >= clientEnd)
            return {i, pos};
    }
    return {i, pos};
}

} // namespace

CCellRange CGridCtrl::GetVisibleNonFixedCellRange(LPRECT pRect)
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const CCellID top = GetTopleftNonFixedCell();
    const Extent rows = VisibleExtent(RowHeights, top.row, GetFixedRowHeight(), client.bottom);
    const Extent cols = VisibleExtent(ColumnWidths, top.col, GetFixedColumnWidth(), client.right);
    if (pRect != nullptr)
        *pRect = CRect(0, 0, std::min<LONG>(cols.end, client.right), std::min<LONG>(rows.end, client.bottom));
    return CCellRange(top.row, top.col, std::min(rows.last, RowCount - 1), std::min(cols.last, ColumnCount - 1));
}

CCellRange CGridCtrl::GetUnobstructedNonFixedCellRange(BOOL bForceRecalculation)
{
    CRect client(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&client);
    const CCellID top = GetTopleftNonFixedCell(bForceRecalculation);
    const Extent rows = VisibleExtent(RowHeights, top.row, GetFixedRowHeight(), client.bottom);
    const Extent cols = VisibleExtent(ColumnWidths, top.col, GetFixedColumnWidth(), client.right);
    int lastRow = std::min(rows.last, RowCount - 1);
    int lastCol = std::min(cols.last, ColumnCount - 1);
    // A last cell that is cut off is dropped. If the first visible row is itself cut, lastRow ends
    // up one before it, so callers have to expect a range without rows.
    if (lastRow > 0 && rows.end > client.bottom)
        --lastRow;
    if (lastCol > 0 && cols.end > client.right)
        --lastCol;
    return CCellRange(top.row, top.col, lastRow, lastCol);
}

// An estimate from the first data row's height, rounded down: a client of 300, fixed rows of 40
// and a height of 20 give 13. A hidden first row returns 0, which avoids a division by zero.
int CGridCtrl::GetRowCountPerPage()
{
    CRect client;
    GetClientRect(&client);
    const int height = FixedRowCount < RowCount ? RowHeights[FixedRowCount] : DefaultFixedRowCell.GetHeight();
    if (height <= 0)
        return 0;
    return (client.Height() - GetFixedRowHeight()) / height;
}

// Each axis is searched by itself, so one index can be valid while the other is -1. The strict
// comparison gives a point on a boundary to the next cell and passes over hidden ones: with a
// fixed size of 40, first index 5 and sizes of 20, coordinate 60 is index 6.
CCellID CGridCtrl::GetCellFromPt(CPoint point, BOOL bAllowFixedCellCheck)
{
    const CCellID top = GetTopleftNonFixedCell();
    if (!bAllowFixedCellCheck && !IsValid(top))
        return CCellID(-1, -1);

    // One axis: the index whose span holds the coordinate, or -1.
    auto find = [&](const CGridSizes& sizes, int fixedCount, int fixedSize, int first, int at) {
        if (at < 0)
            return -1;
        if (at < fixedSize) {
            if (!bAllowFixedCellCheck)
                return -1;
            int pos = 0;
            for (int i = 0; i < fixedCount; ++i) {
                pos += sizes[i];
                if (pos > at)
                    return i;
            }
            return -1;
        }
        int pos = fixedSize;
        for (int i = std::max(first, 0); i < sizes.Count(); ++i) {
            pos += sizes[i];
            if (pos > at)
                return i;
        }
        return -1;
    };
    const int col = find(ColumnWidths, FixedColumnCount, GetFixedColumnWidth(), top.col, point.x);
    const int row = find(RowHeights, FixedRowCount, GetFixedRowHeight(), top.row, point.y);
    return CCellID(row, col);
}

// Within the grab width of a divider of the cell under the point: the one
// before it (not for index 0) or the one after it. Row dividers are grabbed
// in the fixed columns, column dividers in the fixed rows.
BOOL CGridCtrl::MouseOverResizeArea(CPoint& point, bool rows)
{
    if (rows ? point.x >= GetFixedColumnWidth() : point.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID cell = GetCellFromPt(point);
    CPoint origin;
    if (!GetCellOrigin(cell, &origin))
        return FALSE;
    const int at = rows ? point.y : point.x;
    const int start = rows ? origin.y : origin.x;
    const int index = rows ? cell.row : cell.col;
    const int end = start + (rows ? GetRowHeight(cell.row) : GetColumnWidth(cell.col));
    // With a grab width of 3 and a cell from 100 to 180, 101 grabs the divider before it, 178 the
    // one after it, and 140 neither.
    return (at - start < DividerGrabWidth && index != 0) || end - at < DividerGrabWidth;
}

BOOL CGridCtrl::MouseOverRowResizeArea(CPoint& point)
{
    return MouseOverResizeArea(point, true);
}

BOOL CGridCtrl::MouseOverColumnResizeArea(CPoint& point)
{
    return MouseOverResizeArea(point, false);
}

BOOL CGridCtrl::MouseOverColumnDragArea(CPoint& point)
{
    if (point.y >= GetFixedRowHeight())
        return FALSE;
    const CCellID cell = GetCellFromPt(point);
    CPoint origin;
    if (!GetCellOrigin(cell, &origin))
        return FALSE;
    const int left = cell.col == 0 && origin.x == 0 ? 0 : DividerGrabWidth;
    // The strip at the column's right end is left to resizing.
    return point.x >= left && point.x <= origin.x + GetColumnWidth(cell.col) - DividerGrabWidth;
}
