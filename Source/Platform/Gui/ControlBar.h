// Control bars: strips along the top or the bottom of a frame's client area
// (CBRS_TOP, CBRS_BOTTOM), stacked in creation order with the first one
// outermost, the view taking the rest. A bar's size comes from
// CalcDynamicLayout, which the frame's layout asks with LM_STRETCH (and
// LM_HORZ | LM_HORZDOCK for a horizontal bar); a bar that answers 0 by 0
// takes no room. Bars do not float.
//
// A bar's commands and notifications go to its owner, the frame, when the
// bar does not handle them itself, so the buttons of a dialog bar route like
// menu commands (view, document, frame, application); on idle the bar's
// controls take their states from the update handlers, and a button nobody
// handles is disabled.
#pragma once

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Wnd.h"

class CFrameWnd;

// WM_SIZEPARENT's parameters: the room still free and, while the layout is
// only measured, no window moves.
struct AFX_SIZEPARENTPARAMS {
    void* hDWP;      // non-null while windows are placed
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode);
    // The client rectangle less the bar's borders.
    virtual void CalcInsideRect(CRect& rect, BOOL bHorz) const;
    // Sets the states of the bar's items from the update handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    BOOL IsVisible() const;
    BOOL IsFloating() const { return FALSE; }
    CFrameWnd* GetDockingFrame() const;
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
    // Hidden or shown at the frame's next layout.
    void DelayShow(BOOL bShow);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_cxLeftBorder, m_cxRightBorder, m_cyTopBorder, m_cyBottomBorder;
    DWORD m_dwStyle;
    DWORD m_dwDockStyle;
    CFrameWnd* m_pDockSite;

protected:
    CControlBar();
    void PostNcDestroy() override;

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg void OnNcPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // The delayed visibility: 0 none, 1 show, 2 hide.
    int m_nDelayShow;
    BOOL m_bAutoDelete;
};

// A bar made from a dialog template: its controls, laid out as the template
// says, with the dialog keys inside it.
class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();
    ~CDialogBar() override;

    virtual BOOL Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID);
    virtual BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The template's size: what the bar asks for.
    CSize m_sizeDefault;

protected:
    using CWnd::Create;
    DECLARE_MESSAGE_MAP()
};
