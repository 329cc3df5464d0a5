// CToolTipCtrl: the tool tip control ("tooltips_class32"), a pop-up that
// shows a short text while the pointer rests over a tool: a window
// (TTF_IDISHWND, uId the window) or a rectangle of a window (uId a number of
// the caller's choosing).
//
// The control learns where the pointer is from the messages relayed to it:
// RelayEvent (TTM_RELAYEVENT) from the owner's PreTranslateMessage, or by
// itself for tools added with TTF_SUBCLASS (as AddTool does). Resting over
// a tool for the initial delay shows the tip, the auto-pop delay hides it,
// and a click, a key or leaving the tool hides it at once.
//
// Callback text (LPSTR_TEXTCALLBACK) is asked for each time the tip shows:
// TTN_NEEDTEXT (TTN_GETDISPINFO) goes to the tool's window as WM_NOTIFY with
// NMTTDISPINFO, idFrom the tool's uId; the answer is szText, lpszText or a
// string resource (hinst with MAKEINTRESOURCE in lpszText). TTF_DI_SETITEM
// in the answer keeps the text. TTN_SHOW and TTN_POP follow.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

// A TOOLINFO with a text buffer of its own, for GetToolInfo.
class CToolInfo : public TOOLINFO {
public:
    TCHAR szText[256];
};

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    CToolTipCtrl() = default;

    // pParentWnd owns the tip (its WM_NOTIFY messages go to the tools' windows).
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);

    void Activate(BOOL bActivate);
    // A tool for the window pWnd (nIDTool 0: pWnd itself, TTF_IDISHWND) or
    // for the rectangle lpRectTool of pWnd (nIDTool non-zero); the text is a
    // string, a string resource id, or LPSTR_TEXTCALLBACK.
    BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText = LPSTR_TEXTCALLBACK, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(CToolInfo& ToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    BOOL GetToolInfo(LPTOOLINFO lpToolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
    void SetToolInfo(LPTOOLINFO lpToolInfo);
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const;
    BOOL HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const;
    void RelayEvent(LPMSG lpMsg);
    // The initial delay (TTDT_AUTOMATIC sets all three from it), in ms.
    void SetDelayTime(UINT nDelay);
    void SetDelayTime(DWORD dwDuration, int iTime);
    int GetDelayTime(DWORD dwDuration) const;
    void UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Update();
    void Pop();
    void Popup();
    // Texts wider than this wrap (-1: never).
    int SetMaxTipWidth(int iWidth);
    int GetMaxTipWidth() const;
    void SetTipBkColor(COLORREF clr);
    COLORREF GetTipBkColor() const;
    void SetTipTextColor(COLORREF clr);
    COLORREF GetTipTextColor() const;
    void SetMargin(LPRECT lprc);
    void GetMargin(LPRECT lprc) const;
    // The tool whose tip is showing; FALSE when none is.
    BOOL GetCurrentTool(LPTOOLINFO lpToolInfo) const;

protected:
    void FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
