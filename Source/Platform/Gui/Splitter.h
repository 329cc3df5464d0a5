// CSplitterWnd: a static splitter of panes stacked in rows (one column is
// all the program needs), with a bar between rows that the mouse drags.
// Each pane is a view made from its run-time class as the frame makes its
// own view; pane (row, col) has child id AFX_IDW_PANE_FIRST + row * 16 + col.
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
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    int GetColumnCount() const { return m_cols; }
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // The ideal height of a row; the last row takes what the others leave.
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    virtual void RecalcLayout();

    // The top of the bar below `row` in client coordinates; -1 when none.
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
    std::vector<RowInfo> m_rows;
    int m_cols = 0;
    int m_dragRow = -1;
    int m_dragOffset = 0;
};
