// CFormView: a view made from a dialog template. The view's window is a
// child dialog with the template's controls; the dialog keys (Tab, Enter,
// mnemonics) work in it after the frames have had their chance (their
// accelerators win), and OnInitialUpdate fills the controls (UpdateData).
// At idle (WM_IDLEUPDATECMDUI) the form runs the update handlers of its
// controls (UpdateDialogControls); a form with its own idle handler
// replaces this one.
#pragma once

#include "Platform/Gui/View.h"

class CFormView : public CView {
    DECLARE_DYNAMIC(CFormView)
public:
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
        UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd) override;

    // The form's size as its template made it (client pixels).
    CSize GetTotalSize() const { return m_totalDev; }
    // Sizes the parent frame so that the view's client area is the form's
    // size; with bShrinkOnly a side smaller than the form is kept.
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);

    LPCTSTR m_lpszTemplateName;

protected:
    explicit CFormView(UINT nIDTemplate);
    explicit CFormView(LPCTSTR lpszTemplateName);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // The control that had the focus when the frame went inactive.
    HWND m_hWndFocus;
    // The frame's create context while the dialog is made (its WM_CREATE
    // cannot carry it).
    CCreateContext* m_pCreateContext;
    CSize m_totalDev{0, 0};
};
