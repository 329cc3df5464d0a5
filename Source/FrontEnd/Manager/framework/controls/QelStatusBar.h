// CQelStatusBar: the status bar of every trading window. In the dark skin
// it paints all its panes itself: per-pane background and text colours,
// DrawText format, bold font, and an optional gradient bar (the histogram)
// behind a pane's text, with a dark separator right of each pane and a dark
// line along the top. The Classic build lets the bar paint itself and draws
// only owner-drawn panes. A double-click is sent on to the parent;
// GetPaneAtPoint names the pane under a point.
//
// Attributes are kept for panes 0 to 19: setters ignore other indexes and
// getters answer the defaults for them; panes from 20 on are drawn with the
// defaults.
#pragma once

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StatusBar.h"

#include <array>

class CQelStatusBar : public CStatusBar {
public:
    static constexpr int kMaxPanes = 20;

    CQelStatusBar();
    ~CQelStatusBar() override;

    void SetTextColor(int pane, COLORREF colour);
    COLORREF GetTextColor(int pane) const;
    void SetBkgrndColor(int pane, COLORREF colour);
    COLORREF GetBkgrndColor(int pane) const;
    void SetTextFormat(int pane, UINT format);
    UINT GetTextFormat(int pane) const;
    void SetBold(int pane, bool bold);
    bool GetBold(int pane) const;
    void SetHistogram(int pane, bool show, bool fromLeft, COLORREF start, COLORREF end);
    void SetHistogramValues(int pane, int value, int maximum);

    void DrawPane(int pane, CRect& rect, CDC* pDC);
    void DrawHistogram(CDC* pDC, CRect& paneRect, int pane, CRect& barRect);
    // The pane under the point (in the parent's client coordinates when the
    // parent is a dialog, else in the bar's), -1 for none.
    int GetPaneAtPoint(CPoint& point);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    // --- Pane icons (QelStatusBarIcons.cpp): a pane's icon (not owned) is
    // drawn centred under its text; null draws none.
    static constexpr int kIconSize = 13;
    void SetPaneIcon(int pane, HICON icon);
    HICON GetPaneIcon(int pane) const;

protected:
    afx_msg void OnPaint();
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    struct PaneLook {
        COLORREF background;
        COLORREF text;
        UINT format = DT_CENTER;
        bool bold = false;
        bool histogram = false;
        bool fromLeft = false;
        COLORREF start;
        COLORREF end;
        int value = 0;
        int maximum = 0;
    };
    static PaneLook DefaultLook();
    const PaneLook& Look(int pane) const;
    PaneLook* Writable(int pane);
    void DrawClassicPane(int pane, CRect rect, CDC& dc);
    void DrawPaneText(CDC& dc, int pane, CRect text, const PaneLook& look);

    std::array<PaneLook, kMaxPanes> m_panes;
    std::array<HICON, kMaxPanes> m_icons{};
    void DrawPaneIcon(CDC& dc, int pane, const CRect& rect) const;
    CFont m_font;
    CFont m_boldFont;
};
