// CSplitterWnd: a static splitter of panes stacked in rows, or set side by
// side in columns (one row of them), with a bar between them that the mouse
// drags. Each pane is a view made from its run-time class as the frame makes
// its own view, or another splitter created in the pane's place (its parent
// this splitter, its id the pane's); pane (row, col) has child id
// AFX_IDW_PANE_FIRST + row * 16 + col.
#pragma once

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Wnd.h"

#include <vector>

struct CCreateContext;
struct CRuntimeClass;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    static constexpr int BarHeight = 6;

    CSplitterWnd();
    ~CSplitterWnd() override;

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);
    CWnd* GetPane(int row, int col) const;
    int GetRowCount() const { return m_columns ? 1 : static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_columns ? static_cast<int>(m_rows.size()) : 1; }
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // The ideal height of a row; the last row takes what the others leave.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    // The ideal width of a column; the last column takes what the others leave.
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    virtual void RecalcLayout();

    // The top of the bar below `row` (or the left of the bar right of a
    // column) in client coordinates; -1 when none.
    int BarTop(int row) const;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

private:
    struct RowInfo {
        int ideal = 0;
        int minimum = 0;
        int current = 0;
    };
    int BarAt(CPoint point) const;
    int Along(CPoint point) const { return m_columns ? point.x : point.y; }
    CWnd* Track(int index) const { return m_columns ? GetPane(0, index) : GetPane(index, 0); }
    // Rows, or the columns of a one-row splitter (`m_columns`).
    std::vector<RowInfo> m_rows;
    bool m_columns = false;
    int m_dragRow = -1;
    int m_dragOffset = 0;
};
