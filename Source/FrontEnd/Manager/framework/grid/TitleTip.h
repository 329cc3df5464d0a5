// CTitleTip: a borderless pop-up (window class "QelTitleTip") that shows a
// cell's whole text over the cell when the text does not fit. It never takes
// the activation; while shown it holds the mouse and passes moves, presses
// and keys on to the window below, hiding itself as it does.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Geometry.h"
#include "Platform/Gui/Wnd.h"

class CTitleTip : public CWnd {
public:
    // Registers the tip's window class when it is missing; a class the
    // system will not register throws CResourceException*.
    CTitleTip();
    ~CTitleTip() override;

    virtual BOOL Create(CWnd* pParentWnd);
    BOOL DestroyWindow() override;
    // Rectangles in the parent's client coordinates; colours may be CLR_DEFAULT.
    virtual void Show(CRect rectTitle, LPCTSTR lpszTitleText, LPRECT lpHoverRect = nullptr,
        const LOGFONT* lpLogFont = nullptr, COLORREF crTextClr = CLR_DEFAULT, COLORREF crBackClr = CLR_DEFAULT);
    virtual void Hide();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void SetParentWnd(CWnd* pParentWnd) { ParentWnd = pParentWnd; }
    CWnd* GetParentWnd() const { return ParentWnd; }

protected:
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    // The window under a screen point that is to get the tip's input: the
    // parent when it is the tip itself.
    CWnd* TargetAt(CPoint screen);
    // Hides the tip and hands a button press at a screen point to the window
    // under it.
    void PassPress(UINT message, UINT nFlags, CPoint screen);
    // Posts a mouse message to the window under a screen point: in its
    // client area the client message, elsewhere the non-client one.
    void Deliver(UINT message, UINT ncMessage, UINT nFlags, CPoint screen);

    CString Text;
    LOGFONT Font{};
    bool HasFont = false;
    COLORREF TextClr = CLR_DEFAULT;
    COLORREF BackClr = CLR_DEFAULT;

    CWnd* ParentWnd = nullptr;
    CRect HoverRect;
    DWORD LastLButtonDown = 0xFFFFFFFF;
    DWORD DblClickTime;
    BOOL Created = FALSE;
};
