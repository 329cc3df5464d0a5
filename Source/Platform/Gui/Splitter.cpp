/*
 * Lays out panes along one axis, as rows or as columns, with draggable bars between them.
 * CreateStatic comes first, since it fixes the axis and the number of tracks that the other
 * methods check against; CreateView then fills one cell at a time. Requested sizes are kept as
 * ideals, and RecalcLayout turns them into the current sizes that place the panes and the bars. A
 * drag writes a new ideal and runs the same layout again.
 */
#include "Platform/Gui/Splitter.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/View.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CSplitterWnd, CWnd)

BEGIN_MESSAGE_MAP(CSplitterWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CSplitterWnd::CSplitterWnd() = default;

CSplitterWnd::~CSplitterWnd()
{
    if (m_hWnd != nullptr)
        DestroyWindow();
}

BOOL CSplitterWnd::CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle, UINT nID)
{
    // Rows of one column, or columns of one row.
    if (pParentWnd == nullptr || nRows < 1 || nCols < 1 || (nRows > 1 && nCols > 1) || m_hWnd != nullptr)
        return FALSE;
    // A single cell counts as one row, so the column setters and getters ignore it.
    m_columns = nCols > 1;
    m_rows.assign(static_cast<std::size_t>(m_columns ? nCols : nRows), RowInfo{});
    const RECT empty{0, 0, 0, 0};
    return CWnd::Create(L"AfxWnd", nullptr, dwStyle | WS_CHILD | WS_CLIPCHILDREN, empty, pParentWnd, nID);
}

BOOL CSplitterWnd::CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext)
{
    // An occupied cell is refused, whether it holds a view or a nested splitter created with the
    // pane's id.
    if (m_hWnd == nullptr || row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()
        || pViewClass == nullptr || GetPane(row, col) != nullptr)
        return FALSE;
    CObject* object = pViewClass->CreateObject();
    auto* pane = dynamic_cast<CWnd*>(object);
    // Null both when no object was made and when it is not a window; deleting null does nothing.
    if (pane == nullptr) {
        delete object;
        return FALSE;
    }
    // Only the extent along the split counts: with columns, a sizeInit of 200 by 50 stores 200.
    m_rows[static_cast<std::size_t>(m_columns ? col : row)].ideal =
        std::max(0, static_cast<int>(m_columns ? sizeInit.cx : sizeInit.cy));
    CCreateContext context;
    if (pContext != nullptr)
        context = *pContext;
    // Set after the copy, so pViewClass replaces any class in the caller's context, which itself
    // stays unchanged.
    context.m_pNewViewClass = pViewClass;
    const RECT empty{0, 0, 0, 0};
    // A pane whose window failed has deleted itself (PostNcDestroy).
    if (!pane->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, empty, this, IdFromRowCol(row, col),
                      &context))
        return FALSE;
    RecalcLayout();
    return TRUE;
}

CWnd* CSplitterWnd::GetPane(int row, int col) const
{
    if (m_hWnd == nullptr)
        return nullptr;
    return GetDlgItem(IdFromRowCol(row, col));
}

void CSplitterWnd::SetRowInfo(int row, int cyIdeal, int cyMin)
{
    if (m_columns || row < 0 || row >= GetRowCount())
        return;
    RowInfo& info = m_rows[static_cast<std::size_t>(row)];
    // Only stored: nothing moves until the next RecalcLayout. The minimum limits dragging, not the
    // layout.
    info.ideal = std::max(0, cyIdeal);
    info.minimum = std::max(0, cyMin);
}

void CSplitterWnd::GetRowInfo(int row, int& cyCur, int& cyMin) const
{
    cyCur = cyMin = 0;
    if (m_columns || row < 0 || row >= GetRowCount())
        return;
    cyCur = m_rows[static_cast<std::size_t>(row)].current;
    cyMin = m_rows[static_cast<std::size_t>(row)].minimum;
}

void CSplitterWnd::SetColumnInfo(int col, int cxIdeal, int cxMin)
{
    if (!m_columns || col < 0 || col >= GetColumnCount())
        return;
    RowInfo& info = m_rows[static_cast<std::size_t>(col)];
    info.ideal = std::max(0, cxIdeal);
    info.minimum = std::max(0, cxMin);
}

void CSplitterWnd::GetColumnInfo(int col, int& cxCur, int& cxMin) const
{
    cxCur = cxMin = 0;
    if (!m_columns || col < 0 || col >= GetColumnCount())
        return;
    cxCur = m_rows[static_cast<std::size_t>(col)].current;
    cxMin = m_rows[static_cast<std::size_t>(col)].minimum;
}

void CSplitterWnd::RecalcLayout()
{
    if (m_hWnd == nullptr || m_rows.empty())
        return;
    CRect client;
    GetClientRect(&client);
    const int rows = static_cast<int>(m_rows.size());
    const int length = m_columns ? client.Width() : client.Height();
    // Bars take their room first. Three rows in a height of 300 share 288; ideals of 100 and 250
    // give 100 and 188, and the last row gets 0.
    int left = std::max(0, length - (rows - 1) * BarHeight);
    // Every row (column) but the last gets its ideal size while there is room.
    for (int r = 0; r < rows - 1; ++r) {
        RowInfo& info = m_rows[static_cast<std::size_t>(r)];
        info.current = std::min(info.ideal, left);
        left -= info.current;
    }
    m_rows.back().current = left;
    int top = 0;
    for (int r = 0; r < rows; ++r) {
        const int size = m_rows[static_cast<std::size_t>(r)].current;
        // A cell without a pane still keeps its space, so the later panes stay aligned with
        // BarTop.
        if (CWnd* pane = Track(r)) {
            if (m_columns)
                pane->MoveWindow(top, 0, size, client.Height(), TRUE);
            else
                pane->MoveWindow(0, top, client.Width(), size, TRUE);
        }
        top += size + BarHeight;
    }
    Invalidate();
}

int CSplitterWnd::BarTop(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()) - 1)
        return -1;
    int top = 0;
    // Only the bars before this one add their thickness: current sizes of 100 and 188 put bar 1 at
    // 100 + 6 + 188 = 294.
    for (int r = 0; r <= row; ++r)
        top += m_rows[static_cast<std::size_t>(r)].current + (r < row ? BarHeight : 0);
    return top;
}

int CSplitterWnd::BarAt(CPoint point) const
{
    for (int r = 0; r + 1 < static_cast<int>(m_rows.size()); ++r) {
        const int top = BarTop(r);
        if (Along(point) >= top && Along(point) < top + BarHeight)
            return r;
    }
    return -1;
}

void CSplitterWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CSplitterWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    for (int r = 0; r + 1 < static_cast<int>(m_rows.size()); ++r) {
        if (m_columns)
            dc.FillSolidRect(BarTop(r), 0, BarHeight, client.Height(), ::GetSysColor(COLOR_BTNFACE));
        else
            dc.FillSolidRect(0, BarTop(r), client.Width(), BarHeight, ::GetSysColor(COLOR_BTNFACE));
    }
}

void CSplitterWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // Besides naming the bar, -1 means that no drag is running, which the move and release
    // handlers test.
    m_dragRow = BarAt(point);
    if (m_dragRow < 0) {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_dragOffset = Along(point) - BarTop(m_dragRow);
    // Without capture, moves over a pane or outside the window would not arrive here.
    SetCapture();
}

void CSplitterWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragRow < 0) {
        CWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The rows above the dragged bar keep their heights; the dragged row
    // takes the distance to the bar's new top.
    int above = 0;
    for (int r = 0; r < m_dragRow; ++r)
        above += m_rows[static_cast<std::size_t>(r)].current + BarHeight;
    RowInfo& info = m_rows[static_cast<std::size_t>(m_dragRow)];
    // The offset keeps the grabbed point under the mouse: bar 0 at 100, pressed at 103 and moved
    // to 153, gives 150. There is no upper limit here; RecalcLayout cuts the current size to the
    // room left, while the ideal keeps the larger value.
    info.ideal = std::max(info.minimum, Along(point) - m_dragOffset - above);
    RecalcLayout();
}

void CSplitterWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragRow < 0) {
        CWnd::OnLButtonUp(nFlags, point);
        return;
    }
    // The last ideal stays, so later resizes start from the dragged size.
    m_dragRow = -1;
    ::ReleaseCapture();
}

BOOL CSplitterWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // Panes pass this message up to their parent, so the window is checked as well as the
    // position.
    if (pWnd == this && BarAt(point) >= 0) {
        ::SetCursor(::LoadCursor(nullptr, m_columns ? IDC_SIZEWE : IDC_SIZENS));
        // TRUE ends the handling, so the default does not put the class cursor back.
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
