// The grid's pixel geometry: sizes, cell positions, virtual size, scroll bar
// ranges and visibility, scrolling a cell into view, auto-sizing and
// stretching, and the window font and cursor messages.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Gui/Dc.h"

#include <algorithm>

int CGridCtrl::GetRowHeight(int nRow) const
{
    // -1 marks an index out of range; 0 is a valid height and means the row is hidden.
    return nRow >= 0 && nRow < RowHeights.Count() ? RowHeights[nRow] : -1;
}

int CGridCtrl::GetColumnWidth(int nCol) const
{
    return nCol >= 0 && nCol < ColumnWidths.Count() ? ColumnWidths[nCol] : -1;
}

BOOL CGridCtrl::SetRowHeight(int nRow, int nHeight, bool bResetScroll)
{
    if (nRow < 0 || nRow >= RowHeights.Count() || nHeight < 0)
        return FALSE;
    // The cached top-left cell depends on the sizes, so it goes stale with every change. Callers
    // that change many rows pass false for bResetScroll and reset the bars once at the end.
    RowHeights.Set(nRow, nHeight);
    MarkTopLeftStale();
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (nCol < 0 || nCol >= ColumnWidths.Count() || nWidth < 0)
        return FALSE;
    ColumnWidths.Set(nCol, nWidth);
    MarkTopLeftStale();
    ResetScrollBars();
    return TRUE;
}

int CGridCtrl::GetFixedRowHeight() const
{
    // The fixed count is capped at the number of sizes held, so the sum never runs past the end of
    // the list.
    return static_cast<int>(RowHeights.Sum(0, std::min(FixedRowCount, RowHeights.Count())));
}

int CGridCtrl::GetFixedColumnWidth() const
{
    return static_cast<int>(ColumnWidths.Sum(0, std::min(FixedColumnCount, ColumnWidths.Count())));
}

long CGridCtrl::GetVirtualWidth() const
{
    return static_cast<long>(ColumnWidths.Total());
}

long CGridCtrl::GetVirtualHeight() const
{
    return static_cast<long>(RowHeights.Total());
}

BOOL CGridCtrl::GetCellOrigin(int nRow, int nCol, LPPOINT p)
{
    // Gives the client position of a cell's top left corner. Cells scrolled off to the left or
    // above have none and fail, while cells past the right or bottom edge still get one, so
    // success does not mean the cell is visible.
    if (!IsValid(nRow, nCol))
        return FALSE;
    // Stays unset when both the row and the column are fixed; the tests below then never look at
    // it.
    CCellID top;
    if (nCol >= FixedColumnCount || nRow >= FixedRowCount)
        top = GetTopleftNonFixedCell();
    if ((nRow >= FixedRowCount && nRow < top.row) || (nCol >= FixedColumnCount && nCol < top.col))
        return FALSE;
    // Fixed columns are placed from 0, the others after the fixed band, counted from the first
    // scrolled-in column. With one fixed column of 50, then columns of 80, and top.col 2, column 3
    // starts at 50 + 80 = 130.
    p->x = nCol < FixedColumnCount ? static_cast<LONG>(ColumnWidths.Sum(0, nCol))
                                   : GetFixedColumnWidth() + static_cast<LONG>(ColumnWidths.Sum(top.col, nCol));
    p->y = nRow < FixedRowCount ? static_cast<LONG>(RowHeights.Sum(0, nRow))
                                : GetFixedRowHeight() + static_cast<LONG>(RowHeights.Sum(top.row, nRow));
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int nRow, int nCol, LPRECT pRect)
{
    CPoint origin;
    if (!GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    pRect->left = origin.x;
    pRect->top = origin.y;
    // Right and bottom are the last pixels inside the cell: a column of 80 starting at 130 ends at
    // 209. Code that needs an exclusive edge has to add one.
    pRect->right = origin.x + GetColumnWidth(nCol) - 1;
    pRect->bottom = origin.y + GetRowHeight(nRow) - 1;
    return TRUE;
}

BOOL CGridCtrl::GetTextRect(int nRow, int nCol, LPRECT pRect)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    if (cell == nullptr || !GetCellRect(nRow, nCol, pRect))
        return FALSE;
    return cell->GetTextRect(pRect);
}

BOOL CGridCtrl::GetCellRangeRect(const CCellRange& cellRange, LPRECT lpRect)
{
    CPoint minOrigin, maxOrigin;
    // Both corner cells need an origin, so a range that begins above or left of the scrolled view
    // fails as a whole instead of being clipped.
    if (!GetCellOrigin(cellRange.GetMinRow(), cellRange.GetMinCol(), &minOrigin)
        || !GetCellOrigin(cellRange.GetMaxRow(), cellRange.GetMaxCol(), &maxOrigin))
        return FALSE;
    lpRect->left = minOrigin.x;
    lpRect->top = minOrigin.y;
    lpRect->right = maxOrigin.x + GetColumnWidth(cellRange.GetMaxCol()) - 1;
    lpRect->bottom = maxOrigin.y + GetRowHeight(cellRange.GetMaxRow()) - 1;
    return TRUE;
}

CPoint CGridCtrl::GetPointClicked(int nRow, int nCol, const CPoint& point)
{
    CPoint origin;
    // (0, 0) is also a real answer, for a click exactly on the cell's corner, so callers cannot
    // tell failure from it.
    if (!GetCellOrigin(nRow, nCol, &origin))
        return CPoint(0, 0);
    return CPoint(point.x - origin.x, point.y - origin.y);
}

CSize CGridCtrl::GetTextExtent(int nRow, int nCol, LPCTSTR str)
{
    CGridCellBase* cell = GetCell(nRow, nCol);
    return cell != nullptr ? cell->GetTextExtent(str, nullptr) : CSize(0, 0);
}

BOOL CGridCtrl::IsCellVisible(int nRow, int nCol)
{
    // A cell counts as visible as soon as its first pixel lies inside the client area, even if the
    // rest is cut off. EnsureVisible does the further work of bringing in the far edge.
    if (m_hWnd == nullptr)
        return FALSE;
    CCellID top;
    if (nCol >= FixedColumnCount || nRow >= FixedRowCount) {
        top = GetTopleftNonFixedCell();
        if ((nRow >= FixedRowCount && nRow < top.row) || (nCol >= FixedColumnCount && nCol < top.col))
            return FALSE;
    }
    CRect client;
    GetClientRect(&client);
    // Where the cell starts on one axis must lie before the client's end; a
    // negative index passes.
    auto starts = [](const CGridSizes& sizes, int fixedCount, int fixedSize, int first, int index) -> std::int64_t {
        if (index < 0)
            return -1;
        // Same layout rule as in GetCellOrigin, but kept in 64 bits, so a far-off cell in a very
        // large grid compares correctly with the client edge.
        return index < fixedCount ? sizes.Sum(0, index) : fixedSize + sizes.Sum(first, index);
    };
    if (starts(ColumnWidths, FixedColumnCount, GetFixedColumnWidth(), top.col, nCol) >= client.right)
        return FALSE;
    if (starts(RowHeights, FixedRowCount, GetFixedRowHeight(), top.row, nRow) >= client.bottom)
        return FALSE;
    return TRUE;
}

BOOL CGridCtrl::InvalidateCellRect(int nRow, int nCol)
{
    if (m_hWnd == nullptr || !DrawEnabled || !IsValid(nRow, nCol) || !IsCellVisible(nRow, nCol))
        return FALSE;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return FALSE;
    // GetCellRect gives inclusive edges and InvalidateRect leaves out the right and bottom ones,
    // so without this the cell's last pixel column and row would not be repainted.
    rect.right++;
    rect.bottom++;
    InvalidateRect(&rect, TRUE);
    return TRUE;
}

BOOL CGridCtrl::InvalidateCellRect(const CCellRange& cellRange)
{
    if (m_hWnd == nullptr || !DrawEnabled)
        return FALSE;
    // The range is cut to the visible non-fixed cells first; otherwise GetCellOrigin would refuse
    // a range whose first cell is scrolled off, and nothing would be repainted.
    const CCellRange visible = cellRange.Intersect(GetVisibleNonFixedCellRange());
    CPoint minOrigin, maxOrigin;
    if (!visible.IsValid() || !GetCellOrigin(visible.GetMinRow(), visible.GetMinCol(), &minOrigin)
        || !GetCellOrigin(visible.GetMaxRow(), visible.GetMaxCol(), &maxOrigin))
        return FALSE;
    // No pixel is subtracted here, so these edges are already exclusive as InvalidateRect wants
    // them.
    CRect rect(minOrigin.x, minOrigin.y, maxOrigin.x + GetColumnWidth(visible.GetMaxCol()),
        maxOrigin.y + GetRowHeight(visible.GetMaxRow()));
    InvalidateRect(&rect, TRUE);
    return TRUE;
}

int CGridCtrl::GetScrollPos32(int nBar, BOOL bGetTrackPos)
{
    if (m_hWnd == nullptr)
        return 0;
    // SCROLLINFO carries 32-bit positions, whereas the scroll messages themselves carry only 16
    // bits, too few for a tall grid measured in pixels.
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    const UINT mask = bGetTrackPos ? SIF_TRACKPOS : SIF_POS;
    si.fMask = mask;
    if (!GetScrollInfo(nBar, &si, mask))
        return 0;
    return bGetTrackPos ? si.nTrackPos : si.nPos;
}

BOOL CGridCtrl::SetScrollPos32(int nBar, int nPos, BOOL bRedraw)
{
    // The top-left cell follows from the scroll position, so it is marked stale before anything
    // else, even when there is no window.
    MarkTopLeftStale();
    if (m_hWnd == nullptr)
        return FALSE;
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_POS;
    si.nPos = nPos;
    return SetScrollInfo(nBar, &si, bRedraw);
}

void CGridCtrl::EnableScrollBars(int nBar, BOOL bEnable)
{
    // ScrollBarsShown keeps one bit per bar. When the bit already agrees with the request, the
    // window is left alone, which avoids needless layout changes.
    const int bit = nBar == SB_HORZ ? 0x1 : 0x2;
    if (((ScrollBarsShown & bit) != 0) == (bEnable != FALSE))
        return;
    if (bEnable)
        ScrollBarsShown |= bit;
    else
        ScrollBarsShown &= ~bit;
    ShowScrollBar(static_cast<UINT>(nBar), bEnable);
}

void CGridCtrl::ResetScrollBars()
{
    MarkTopLeftStale();
    // Showing or hiding a bar resizes the client area and sends WM_SIZE before the call returns.
    // InResetScrollBars turns a nested call into a no-op, and every exit after it is set must
    // clear it again.
    if (!DrawEnabled || m_hWnd == nullptr || InResetScrollBars)
        return;
    CRect rect;
    GetClientRect(&rect);
    if (rect.left == rect.right || rect.top == rect.bottom)
        return;
    InResetScrollBars = true;
    // Start from the area without bars: a bar takes exactly its width.
    const DWORD style = GetStyle();
    // The window style tells which bars are now taking space from the client area, so only their
    // sizes are added back.
    if (style & WS_VSCROLL)
        rect.right += GetSystemMetrics(SM_CXVSCROLL);
    if (style & WS_HSCROLL)
        rect.bottom += GetSystemMetrics(SM_CYHSCROLL);

    const int fixedWidth = GetFixedColumnWidth();
    const int fixedHeight = GetFixedRowHeight();
    // The fixed cells fill the whole area, so there is nothing left to scroll.
    if (rect.left + fixedWidth >= rect.right || rect.top + fixedHeight >= rect.bottom) {
        // Both go, and the flags say so, so that they come back when there
        // is room again.
        EnableScrollBars(SB_HORZ, FALSE);
        EnableScrollBars(SB_VERT, FALSE);
        ShowScrollBar(SB_BOTH, FALSE);
        InResetScrollBars = false;
        return;
    }

    // From here on sizes mean the scrollable part only, without the fixed band.
    int visibleWidth = rect.right - fixedWidth;
    int visibleHeight = rect.bottom - fixedHeight;
    const long virtualWidth = GetVirtualWidth() - fixedWidth;
    const long virtualHeight = GetVirtualHeight() - fixedHeight;
    // Each bar takes room from the other axis, so one can force the other. With no fixed cells, an
    // area of 400 x 300, contents of 390 x 500 and bars 17 thick, the vertical bar is needed,
    // leaves a width of 383, and so makes the horizontal one needed too.
    if (visibleHeight < virtualHeight) {
        visibleWidth -= GetSystemMetrics(SM_CXVSCROLL);
        if (visibleWidth < virtualWidth)
            visibleHeight -= GetSystemMetrics(SM_CYHSCROLL);
    } else if (visibleWidth < virtualWidth) {
        // The horizontal bar's height may make the vertical one needed.
        visibleHeight -= GetSystemMetrics(SM_CYHSCROLL);
        if (visibleHeight < virtualHeight)
            visibleWidth -= GetSystemMetrics(SM_CXVSCROLL);
    }

    if (visibleHeight < virtualHeight) {
        EnableScrollBars(SB_VERT, TRUE);
        // The range is the last pixel's index, counted from 0. Zero stands for an axis that does
        // not scroll, which AxisWalk relies on as well.
        VScrollRange = static_cast<int>(virtualHeight - 1);
        if (ShowScrollBars)
            ShowScrollBar(SB_VERT, TRUE);
    } else {
        EnableScrollBars(SB_VERT, FALSE);
        VScrollRange = 0;
    }
    if (visibleWidth < virtualWidth) {
        EnableScrollBars(SB_HORZ, TRUE);
        HScrollRange = static_cast<int>(virtualWidth - 1);
        if (ShowScrollBars)
            ShowScrollBar(SB_HORZ, TRUE);
    } else {
        EnableScrollBars(SB_HORZ, FALSE);
        HScrollRange = 0;
    }

    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    // With a page set, Windows limits the position to nMax - (nPage - 1). Contents of 500 in a
    // view of 300 give nMax 499 and a last position of 499 - 299 = 200, which puts the final pixel
    // at the edge of the view.
    si.fMask = SIF_RANGE | SIF_PAGE;
    si.nMin = 0;
    si.nMax = HScrollRange;
    si.nPage = HScrollRange > 0 ? static_cast<UINT>(visibleWidth) : 0;
    SetScrollInfo(SB_HORZ, &si, TRUE);
    // Disabling instead of hiding matters only while the bar is needed; an
    // unneeded vertical bar stays hidden.
    si.fMask = SIF_RANGE | SIF_PAGE | (VScrollRange > 0 ? SIF_DISABLENOSCROLL : 0);
    si.nMax = VScrollRange;
    si.nPage = VScrollRange > 0 ? static_cast<UINT>(visibleHeight) : 0;
    SetScrollInfo(SB_VERT, &si, TRUE);
    // The calls above may have shown a bar. It is hidden again, but range and page stay set, so
    // the grid's scroll positions go on working without visible bars.
    if (!ShowScrollBars)
        ShowScrollBar(SB_BOTH, FALSE);
    InResetScrollBars = false;
    // Marked again because SetScrollInfo may have moved the position to fit the new range, and the
    // top-left cell may have been worked out in between.
    MarkTopLeftStale();
    // Posted rather than sent, so the owner handles it after this call and not in the middle of
    // it.
    if (CWnd* owner = Owner())
        owner->PostMessage(WM_GRID_SCROLLRESET, static_cast<WPARAM>(GetDlgCtrlID()), 0);
}

namespace {

// One axis of the grid while EnsureVisible works out where a run of line
// steps ends, without scrolling step by step: the same positions the
// grid's own SB_LINEDOWN and SB_LINEUP handling reaches.
struct AxisWalk {
    // Widths or heights of the whole axis, fixed ones included; held by reference, so the walk
    // must not outlive the grid's lists.
    const CGridSizes& sizes;
    int fixedCount;
    int count;
    // HScrollRange or VScrollRange; 0 keeps Forward from moving.
    int range;
    // The highest position the bar can reach, which is the range less the page.
    int maxPos;
    // Pixels scrolled, counted from the first non-fixed column or row.
    int pos;
    // Index of the first column or row shown after the fixed ones. It must move together with pos,
    // which is what the loops at the end of Forward and Back see to.
    int top;

    bool Forward()
    {
        if (pos >= range || top < 0 || top >= count)
            return false;
        int i = top;
        // Hidden entries have size 0 and would give a step that goes nowhere, so the next shown
        // one supplies the distance.
        while (i < count - 1 && sizes[i] == 0)
            ++i;
        // Near the end the step is cut short. With one fixed column, then columns of 80, a step
        // from 0 goes to 80, but only to 60 when maxPos is 60.
        const int next = std::min(pos + sizes[i], maxPos);
        if (next == pos)
            return false;
        pos = next;
        // Top becomes the first entry that starts at or after pos. In the example both 80 and 60
        // give index 2, since column 2 starts at 80.
        while (top < count - 1 && sizes.Sum(fixedCount, top) < pos)
            ++top;
        return true;
    }
    bool Back()
    {
        // At the first non-fixed entry there is nothing further back to show.
        if (pos <= 0 || top <= fixedCount || top > count)
            return false;
        int i = top - 1;
        while (i > fixedCount && sizes[i] == 0)
            --i;
        // The reverse of Forward, held at 0: from 60 with a column of 80 before it, the result is
        // 0, not -20.
        const int next = std::max(0, pos - sizes[i]);
        if (next == pos)
            return false;
        pos = next;
        // Goes back while the entry before still starts at or after pos, which keeps the same rule
        // for top as in Forward.
        while (top > fixedCount && sizes.Sum(fixedCount, top - 1) >= pos)
            --top;
        return true;
    }
};

} // namespace

void CGridCtrl::EnsureVisible(int nRow, int nCol)
{
    if (!DrawEnabled || m_hWnd == nullptr)
        return;
    // Remembered so that it can be put back at the end if anything below moves it.
    const HWND focus = ::GetFocus();
    const CCellRange vr = GetVisibleNonFixedCellRange();
    const CCellID top = GetTopleftNonFixedCell();

    auto axis = [&](int bar, const CGridSizes& sizes, int fixedCount, int count, int range, int topIndex) {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        int maxPos = 0;
        // Works out the last position the way Windows does: nMax 499 with a page of 300 gives 200.
        // If the bar has no scroll data, maxPos stays 0.
        if (GetScrollInfo(bar, &si, SIF_RANGE | SIF_PAGE))
            maxPos = std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
        return AxisWalk{sizes, fixedCount, count, range, maxPos, GetScrollPos32(bar), topIndex};
    };
    AxisWalk h = axis(SB_HORZ, ColumnWidths, FixedColumnCount, ColumnCount, HScrollRange, top.col);
    AxisWalk v = axis(SB_VERT, RowHeights, FixedRowCount, RowCount, VScrollRange, top.row);
    const int startH = h.pos, startV = v.pos;

    // One step for every shown column or row between the view and the target.
    auto steps = [](AxisWalk& walk, int first, int last, int target) {
        // Only one of the two loops has work to do: the first when the target lies after the
        // visible range, the second when it lies before. A target inside the range moves nothing
        // here.
        for (int i = last + 1; i <= target && i < walk.count; ++i)
            if (walk.sizes[i] > 0)
                walk.Forward();
        for (int i = first - 1; i >= target && i >= 0; --i)
            if (walk.sizes[i] > 0)
                walk.Back();
    };
    steps(h, vr.GetMinCol(), vr.GetMaxCol(), nCol);
    steps(v, vr.GetMinRow(), vr.GetMaxRow(), nRow);

    // Then while the cell sticks out past the client's right or bottom edge.
    CRect client;
    GetClientRect(&client);
    // Does the work of GetCellOrigin for one axis, but from the walk's own top, because the real
    // scroll position has not changed yet.
    auto cellStart = [](const AxisWalk& walk, int fixedSize, int index, std::int64_t& start) {
        if (index < 0 || index >= walk.count)
            return false;
        if (index < walk.fixedCount) {
            start = walk.sizes.Sum(0, index);
            return true;
        }
        if (index < walk.top)
            return false;
        start = fixedSize + walk.sizes.Sum(walk.top, index);
        return true;
    };
    const int fcw = GetFixedColumnWidth(), frh = GetFixedRowHeight();
    std::int64_t left = 0, topEdge = 0;
    const bool rowValid = nRow >= 0 && nRow < RowCount;
    const bool colValid = nCol >= 0 && nCol < ColumnCount;
    if (rowValid && colValid) {
        // The step is taken inside the condition, so the body is empty. A column starting at 250
        // with width 80 ends at 329 and needs another step in a client of 300. Testing left
        // against the fixed width stops the walk once the column is first in view, so one wider
        // than the client keeps its start visible.
        while (cellStart(h, fcw, nCol, left) && cellStart(v, frh, nRow, topEdge)
            && left + ColumnWidths[nCol] - 1 > client.right && left > fcw && IsVisibleHScroll() && h.Forward()) {
        }
        while (cellStart(h, fcw, nCol, left) && cellStart(v, frh, nRow, topEdge)
            && topEdge + RowHeights[nRow] - 1 > client.bottom && topEdge > frh && IsVisibleVScroll() && v.Forward()) {
        }
    }

    // Apply what the steps reached, telling the owner once per axis.
    auto apply = [&](int bar, UINT message, const AxisWalk& walk, int start) {
        if (walk.pos == start)
            return;
        // This also marks the top-left cell stale, so later lookups use the new position.
        SetScrollPos32(bar, walk.pos);
        const int fixedSize = bar == SB_VERT ? frh : fcw;
        // The band that does not move on this axis is left out: the fixed rows for vertical
        // scrolling, the fixed columns for horizontal. The other band scrolls along and is
        // repainted.
        const CRect below = bar == SB_VERT ? CRect(0, fixedSize, client.right, client.bottom)
                                           : CRect(fixedSize, 0, client.right, client.bottom);
        InvalidateRect(&below, TRUE);
        PostScrollCopy(message, walk.pos > start ? SB_LINEDOWN : SB_LINEUP, 0);
    };
    // Done before the positions are applied, because the editor and the tip were placed for the
    // old position of their cells.
    if (h.pos != startH || v.pos != startV) {
        EndEditing();
        if (TitleTip.GetSafeHwnd() != nullptr)
            TitleTip.Hide();
    }
    apply(SB_HORZ, WM_HSCROLL, h, startH);
    apply(SB_VERT, WM_VSCROLL, v, startV);
    // The old focus window may have been destroyed meanwhile, so it is checked before it gets the
    // focus back.
    if (focus != nullptr && ::IsWindow(focus) && ::GetFocus() != focus)
        ::SetFocus(focus);
}

BOOL CGridCtrl::AutoSizeColumn(int nCol, int nAutoSizeStyle, BOOL bResetScroll)
{
    // Hidden columns stay hidden: only a width above 0 is ever auto-sized.
    if (nCol < 0 || nCol >= ColumnCount || ColumnWidths[nCol] <= 0)
        return FALSE;
    // 0 asks for the grid's own default style.
    if (nAutoSizeStyle == 0)
        nAutoSizeStyle = AutoSizeStyle;
    CDC* dc = GetSafeHwnd() != nullptr ? GetDC() : nullptr;
    if (dc == nullptr)
        return FALSE;
    // Bit 1 takes in the fixed rows, bit 2 the others. With one fixed row out of ten, style 1
    // measures row 0, style 2 rows 1 to 9 and style 3 all of them.
    const int first = (nAutoSizeStyle & 1) ? 0 : FixedRowCount;
    const int last = (nAutoSizeStyle & 2) ? RowCount - 1 : FixedRowCount - 1;
    // In virtual mode the hint goes out before the first cell is read, and a range of -1 follows
    // once the reading is done.
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(first, nCol, last, nCol));
    int width = 0;
    for (int row = first; row <= last; ++row)
        if (CGridCellBase* cell = GetCell(row, nCol))
            width = std::max(width, static_cast<int>(cell->GetCellExtent(dc).cx));
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(-1, -1, -1, -1));
    // Set directly and not through SetColumnWidth, which would reset the scroll bars each time
    // even when the caller asked for no reset.
    ColumnWidths.Set(nCol, width);
    MarkTopLeftStale();
    ReleaseDC(dc);
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

BOOL CGridCtrl::AutoSizeRow(int nRow, BOOL bResetScroll)
{
    if (nRow < 0 || nRow >= RowCount || RowHeights[nRow] <= 0)
        return FALSE;
    CDC* dc = GetSafeHwnd() != nullptr ? GetDC() : nullptr;
    if (dc == nullptr)
        return FALSE;
    // A row is measured over all columns, fixed ones included, so unlike AutoSizeColumn there is
    // no style to choose.
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(nRow, 0, nRow, ColumnCount - 1));
    int height = 0;
    for (int col = 0; col < ColumnCount; ++col)
        if (CGridCellBase* cell = GetCell(nRow, col))
            height = std::max(height, static_cast<int>(cell->GetCellExtent(dc).cy));
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(-1, -1, -1, -1));
    RowHeights.Set(nRow, height);
    MarkTopLeftStale();
    ReleaseDC(dc);
    if (bResetScroll)
        ResetScrollBars();
    return TRUE;
}

void CGridCtrl::AutoSizeColumns(int nAutoSizeStyle)
{
    // Each column is sized without a reset, and the bars are worked out once after the last.
    for (int col = 0; col < ColumnCount; ++col)
        if (ColumnWidths[col] > 0)
            AutoSizeColumn(col, nAutoSizeStyle, FALSE);
    ResetScrollBars();
}

void CGridCtrl::AutoSizeRows()
{
    for (int row = 0; row < RowCount; ++row)
        if (RowHeights[row] > 0)
            AutoSizeRow(row, FALSE);
    ResetScrollBars();
}

void CGridCtrl::AutoSize(int nAutoSizeStyle)
{
    CDC* dc = GetSafeHwnd() != nullptr ? GetDC() : nullptr;
    if (dc == nullptr)
        return;
    if (nAutoSizeStyle == 0)
        nAutoSizeStyle = AutoSizeStyle;
    const int first = (nAutoSizeStyle & 1) ? 0 : FixedRowCount;
    const int last = (nAutoSizeStyle & 2) ? RowCount - 1 : FixedRowCount - 1;
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(first, 0, last, ColumnCount - 1));
    // Shown rows shrink to 1, not 0, because the loop below takes a height of 0 as hidden and
    // would never grow them again. Rows outside the measured range keep their height.
    for (int row = first; row <= last; ++row)
        if (RowHeights[row] > 0)
            RowHeights.Set(row, 1);
    for (int col = 0; col < ColumnCount; ++col) {
        if (ColumnWidths[col] <= 0)
            continue;
        // A column can start from 0, as its hidden test has already been passed.
        ColumnWidths.Set(col, 0);
        for (int row = first; row <= last; ++row) {
            CGridCellBase* cell = GetCell(row, col);
            if (cell == nullptr)
                continue;
            // One measurement serves both axes: each cell can widen its column and raise its row,
            // so the grid is read only once.
            const CSize extent = cell->GetCellExtent(dc);
            ColumnWidths.Set(col, std::max(ColumnWidths[col], static_cast<int>(extent.cx)));
            if (RowHeights[row] > 0)
                RowHeights.Set(row, std::max(RowHeights[row], static_cast<int>(extent.cy)));
        }
    }
    if (VirtualMode)
        SendCacheHintToParent(CCellRange(-1, -1, -1, -1));
    ReleaseDC(dc);
    MarkTopLeftStale();
    ResetScrollBars();
    Refresh();
}

void CGridCtrl::ExpandToFit(CGridSizes& sizes, int client, int bar)
{
    const int count = sizes.Count();
    if (count == 0)
        return;
    EnableScrollBars(bar, FALSE);
    // The work is done on signed copies, since a size may drop below zero before the deficit is
    // settled; the real list is written only at the end.
    std::vector<long> wanted(static_cast<std::size_t>(count));
    std::vector<bool> shown(static_cast<std::size_t>(count));
    int shownCount = 0;
    for (int i = 0; i < count; ++i) {
        wanted[static_cast<std::size_t>(i)] = sizes[i];
        shown[static_cast<std::size_t>(i)] = sizes[i] > 0;
        shownCount += sizes[i] > 0;
    }
    if (shownCount == 0)
        return;
    // Every shown one gets an equal share and the first shown ones a pixel
    // each of the remainder, so that together they fill the client exactly.
    const long difference = client - static_cast<long>(sizes.Total());
    // Division rounds toward zero, so shrinking works like growing. Sizes 50, 80 and 100 in a
    // client of 300 have 70 to share: 23 each and 1 left over, giving 74, 103 and 123. In a client
    // of 220 they become 46, 77 and 97.
    const long share = difference / shownCount;
    long rest = std::labs(difference) % shownCount;
    for (int i = 0; i < count; ++i) {
        if (!shown[static_cast<std::size_t>(i)])
            continue;
        wanted[static_cast<std::size_t>(i)] += share + (rest > 0 ? (difference > 0 ? 1 : -1) : 0);
        --rest;
    }
    // A shown one keeps at least one pixel; what that gives back comes off
    // the others, as evenly as they allow.
    long deficit = 0;
    // Sizes 5 and 100 in a client of 45 each lose 30 and become -25 and 70. The first is raised to
    // 1, which leaves a deficit of 26, and the second pays it and ends at 44.
    for (int i = 0; i < count; ++i) {
        long& size = wanted[static_cast<std::size_t>(i)];
        if (shown[static_cast<std::size_t>(i)] && size < 1) {
            deficit += 1 - size;
            size = 1;
        }
    }
    while (deficit > 0) {
        long larger = 0;
        for (long size : wanted)
            larger += size > 1;
        // Everything is down to one pixel, so the total stays larger than the client.
        if (larger == 0)
            break;
        // At least one pixel is taken each time, so every pass lowers the deficit and the loop
        // ends.
        const long take = std::max<long>(1, deficit / larger);
        for (long& size : wanted) {
            if (deficit == 0)
                break;
            if (size <= 1)
                continue;
            const long cut = std::min({take, size - 1, deficit});
            size -= cut;
            deficit -= cut;
        }
    }
    // Hidden entries were never changed and go back as 0.
    for (int i = 0; i < count; ++i)
        sizes.Set(i, static_cast<int>(wanted[static_cast<std::size_t>(i)]));
}

void CGridCtrl::ExpandColumnsToFit()
{
    CRect client;
    GetClientRect(&client);
    ExpandToFit(ColumnWidths, client.Width(), SB_HORZ);
    // ExpandToFit writes the sizes directly, so the cached top-left cell has to be dropped here.
    // The reset comes last and brings back a bar that is still needed.
    MarkTopLeftStale();
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandRowsToFit()
{
    CRect client;
    GetClientRect(&client);
    ExpandToFit(RowHeights, client.Height(), SB_VERT);
    MarkTopLeftStale();
    Refresh();
    ResetScrollBars();
}

void CGridCtrl::ExpandToFit()
{
    ExpandColumnsToFit();
    ExpandRowsToFit();
    // Fitting the rows can remove the vertical bar and so widen the client, hence the second pass
    // over the columns.
    ExpandColumnsToFit();
    Refresh();
}

void CGridCtrl::ExpandLastColumn()
{
    if (ColumnCount <= 0)
        return;
    int last = ColumnCount - 1;
    // Hidden columns at the end are passed over, so the space goes to one that can be seen.
    while (last >= 0 && ColumnWidths[last] <= 0)
        --last;
    if (last <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    const long difference = client.Width() - GetVirtualWidth();
    // Only spare room is handed out: a client of 500 with columns totalling 420 widens the last
    // shown one by 80, while a grid already too wide is left as it is.
    if (difference > 0) {
        ColumnWidths.Set(last, ColumnWidths[last] + static_cast<int>(difference));
        MarkTopLeftStale();
        Refresh();
    }
}

LRESULT CGridCtrl::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = Default();
    LOGFONT lf{};
    // GetObject returns 0 for a null or invalid font handle, and the default cells then keep the
    // font they have.
    if (::GetObject(reinterpret_cast<HFONT>(wParam), sizeof(LOGFONT), &lf) == 0)
        return result;
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedColCell, &DefaultFixedRowCell, &DefaultCornerCell})
        cell->SetFont(&lf);
    if (DrawEnabled)
        Refresh();
    return result;
}

LRESULT CGridCtrl::OnGetFont(WPARAM, LPARAM)
{
    // Answers with the default cell's font, one of the four that OnSetFont sets; 0 tells the
    // sender that no font is set.
    CFont* font = DefaultCell.GetFontObject();
    return font != nullptr ? reinterpret_cast<LRESULT>(static_cast<HFONT>(*font)) : 0;
}

BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Borders and scroll bars keep their standard cursors.
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    switch (MouseMode) {
    case MouseOverRowDivider:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
        return TRUE;
    case MouseOverColumnDivider:
        ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
        return TRUE;
    case MouseDragging:
        // The cursor is left as it stands during a drag, and TRUE stops any further handling from
        // replacing it.
        return TRUE;
    default:
        break;
    }
    if (!VirtualMode) {
        const DWORD pos = ::GetMessagePos();
        // The casts keep the sign: on a monitor left of or above the main one a coordinate is
        // negative, and 0xFFF6 must be read as -10, not 65526.
        CPoint point(static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos)));
        ScreenToClient(&point);
        const CCellID cell = GetCellFromPt(point);
        if (IsValid(cell)) {
            // Over a valid cell the cell picks the cursor; anywhere else, and always in virtual
            // mode, the arrow below is used.
            if (CGridCellBase* gridCell = GetCell(cell.row, cell.col))
                return gridCell->OnSetCursor();
        }
    }
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}
