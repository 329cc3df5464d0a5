// CQelHyperLink: a static text that behaves as a web link: coloured text
// (link, visited, hover), the hand cursor, a tooltip with the address, sized
// to its text, and on a click the address opened. Only an absolute https
// address is ever opened, as one argument of the desktop's opener, since the
// address may come from a server. With the notify flag a click also sends
// the registered message "WM_QELHYPERLINK_CLICKED" to the parent.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/ToolTip.h"

class CQelHyperLink : public CStatic {
public:
    CQelHyperLink() = default;
    ~CQelHyperLink() override = default;

    // The registered message sent to the parent on a click (wParam: the
    // control's id).
    static UINT ClickedMessage();
    // Whether a target may be opened: an absolute https address.
    static bool IsSafeUrl(const CString& url);
    // What opening an address answers, above 32 for success: 36 for an
    // empty address (nothing to open, counted as success).
    static int OpenURL(const CString& url, BOOL bAlwaysOpenNew);

    // Sets the target; when the window exists the control is sized to its
    // text and its tooltip shows the target.
    void SetURL(const CString& url);
    CString GetURL() const { return m_strURL; }
    // What the tooltip shows (the target once SetURL ran on the window).
    CString GetToolTipText() const;
    // Hover -1 means the skin's selection colour.
    void SetColours(COLORREF crLink, COLORREF crVisited, COLORREF crHover = static_cast<COLORREF>(-1));
    void SetBackgroundColour(COLORREF crBackground);
    void SetVisited(BOOL bVisited = TRUE);
    BOOL GetVisited() const { return m_bVisited; }
    BOOL IsHovering() const { return m_bHover; }
    void SetLinkCursor(HCURSOR hCursor);
    HCURSOR GetLinkCursor() const { return m_hLinkCursor; }
    void SetAutoSize(BOOL bAutoSize = TRUE);
    void SetNotifyParent(BOOL bNotify = TRUE) { m_bNotifyParent = bNotify; }
    void SetURLEnabled(BOOL bEnabled = TRUE) { m_bURLEnabled = bEnabled; }
    // Clears the old text first, so that it leaves no trace on a transparent
    // background, then sizes the control to the new one.
    void SetWindowText(LPCTSTR lpszString);
    // Fits the window to its text, keeping its left, right (SS_RIGHT) or
    // centre (SS_CENTER) edge, and its top or (SS_CENTERIMAGE) middle.
    void PositionWindow();
    // What a click does: opens the target (when opening is on), turns the
    // link visited or beeps, then tells the parent when asked to. True when
    // a target was handed to the opener.
    bool Follow();

    // Opens a safe target; tests replace it. The default hands the address to
    // the desktop's opener.
    static bool (*OpenUrl)(const CString& url);

    // The colours of a link not yet followed, of a followed one and under
    // the pointer.
    static constexpr COLORREF LinkColour = RGB(88, 184, 254);
    static constexpr COLORREF VisitedColour = RGB(255, 80, 255);
    static constexpr COLORREF HoverColour = RGB(0, 114, 198);
    static constexpr UINT_PTR kHoverTimer = 100;

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void PreSubclassWindow() override;
    void SetDefaultCursor();
    void NotifyParent();
    void Repaint();
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClicked();
    DECLARE_MESSAGE_MAP()

    COLORREF m_crLink = LinkColour;
    COLORREF m_crVisited = VisitedColour;
    COLORREF m_crHover = HoverColour;
    COLORREF m_crBackground = 0xFFFFFFFF;
    CBrush m_brBackground;
    BOOL m_bHover = FALSE;
    BOOL m_bVisited = FALSE;
    BOOL m_bAutoSize = TRUE;
    CString m_strURL;
    CFont m_fontUnderline;
    CToolTipCtrl m_toolTip;
    HCURSOR m_hLinkCursor = nullptr;
    UINT_PTR m_nTimerID = kHoverTimer;
    BOOL m_bURLEnabled = TRUE;
    BOOL m_bNotifyParent = FALSE;
    BOOL m_bToolTip = TRUE;
    BOOL m_bAlwaysOpenNew = FALSE;
};
