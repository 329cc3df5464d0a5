// CQelHeaderCtrl: the column header of every list. In the dark skin it
// paints itself (no system border): a dark face with a separator at each
// column's left, the sorted column's arrow and coloured faces on filtered
// and automatically sorted columns; the Classic build draws gradient faces
// and a bold title instead. It keeps the last column stretched to the
// parent's right edge, refuses resizing the last column and moving the last
// (and, with the tree flag, the first) column, and posts what happens to
// GetMsgParent, always before its own handling:
//
//   WM_COMMAND (id | 0x0200 << 16, x | y << 16)   mouse move
//   WM_COMMAND (id | 0x0204 << 16, x | y << 16)   right button pressed
//   WM_COMMAND (id | 0x8204 << 16, x | y << 16)   right button released
//   WM_RELAYOUT (0, 0)        a resize ended, or a divider double-click
//   WM_HEADER_DRAGEND (0, 0)  a column drag ended at an accepted place
//
// Columns are addressed by index; marks exist for indexes 0 to 99.
#pragma once

#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/HeaderCtrl.h"

#include <array>
#include <memory>

class CQelHeaderCtrl : public CHeaderCtrl {
public:
    static constexpr int kMaxMarks = 100;
    static constexpr COLORREF FilteredColour = RGB(0, 114, 198);
    static constexpr COLORREF AutoSortColour = RGB(0, 128, 64);

    CQelHeaderCtrl() = default;
    ~CQelHeaderCtrl() override = default;

    void SetNoSort(bool on) { m_bNoSort = on; }
    bool GetNoSort() const { return m_bNoSort; }
    void SetFiltered(int column, bool on);
    bool GetFiltered(int column) const;
    void ClearFiltered() { m_filtered.fill(false); }
    void SetAutoSort(int column, bool on);
    bool GetAutoSort(int column) const;
    void ClearAutoSorts() { m_autoSort.fill(false); }
    void SetSortCol(int column) { m_nSortCol = column; }
    int GetSortCol() const { return m_nSortCol; }
    void SetSortUp(bool up) { m_bSortUp = up; }
    bool GetSortUp() const { return m_bSortUp; }
    void SetAdjustHeight(bool on) { m_bAdjustHeight = on; }
    bool GetAdjustHeight() const { return m_bAdjustHeight; }
    void SetIsListCtrl(bool on) { m_bIsListCtrl = on; }
    bool GetIsListCtrl() const { return m_bIsListCtrl; }
    void SetTree(bool on) { m_bTree = on; }
    bool GetTree() const { return m_bTree; }

    // Stretches the last column to the parent's right edge; true when its
    // new width is above zero.
    bool ResizeLastColumn();
    // The column whose rectangle holds the screen point, -1 for none.
    int GetItemFromPt(CPoint screen) const;
    // DT_CENTER, DT_RIGHT or DT_LEFT by the column's format.
    int GetItemFormat(int column) const;
    CString GetItemText(int column) const;
    // Titles are cut to 255 characters.
    void SetItemText(int column, const CString& text);
    void SetOwnerDrawn(bool on);
    void ResetFont();
    void DeleteFont();
    CWnd* GetMsgParent() const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // Draws one column into the DC.
    void DrawColumn(CDC* pDC, int column, CRect rect);

protected:
    afx_msg void OnPaint();
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnLayout(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnBeginTrack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEndTrack(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEndDrag(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void PostMouse(WORD code, CPoint point);
    void DrawArrow(CDC& dc, const CRect& rect, COLORREF colour) const;
    void DrawTitle(CDC& dc, int column, CRect rect, bool selectFont);
    void DrawClassicFace(CDC& dc, int column, CRect& rect);

    std::array<bool, kMaxMarks> m_filtered{};
    std::array<bool, kMaxMarks> m_autoSort{};
    bool m_bNoSort = false;
    bool m_bAdjustHeight = false;
    bool m_bIsListCtrl = false;
    bool m_bTree = false;
    int m_nSortCol = -1;
    bool m_bSortUp = false;
    std::unique_ptr<CFont> m_pFont;
};

class CListCtrl;

// The width a list column starts with when it has none saved: `width`, the
// column's own default (0 keeps a hidden column hidden), widened so that the
// list's header shows `title` whole in its font: the text, the 6-pixel
// margins on each side, the separator and the room of the sort arrow.
int DefaultColumnWidth(CListCtrl& list, const CString& title, int width);
