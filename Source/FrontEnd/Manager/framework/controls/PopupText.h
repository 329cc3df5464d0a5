// CPopupText: a tooltip-like pop-up with a thin border that shows one line
// of text at a screen position and sizes itself to the text (keeping its
// left edge, or its right edge when right-justified). It can appear after a
// delay (timer 1) and hide itself after a timeout (timer 2). The object
// outlives its window, so it can be created again.
#pragma once

#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/Wnd.h"

class CPopupText : public CWnd {
    DECLARE_DYNAMIC(CPopupText)
public:
    static constexpr UINT_PTR kShowTimer = 1;
    static constexpr UINT_PTR kHideTimer = 2;
    static constexpr UINT kRightJustify = 0x0001;

    CPopupText();
    ~CPopupText() override;

    BOOL Create(CPoint point, CWnd* pParentWnd, UINT nStyle = 0, UINT nID = 0);
    void ShowDelayed(UINT msec);
    // Shown at once without activation; hidden after the timeout when set.
    void Show() { ShowDelayed(0); }
    void Cancel();
    void SetTextFont(CFont& font);
    void SetTimeout(int msec) { m_nTimeout = msec; }

    CSize m_szMargins{4, 4};
    CFont m_font;
    UINT m_nStyle = 0;
    int m_nTimeout = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override {}
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};
