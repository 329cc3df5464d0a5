// CCtrlView: a view whose window is a control of the given class (the list
// and tree views); the control paints itself, so OnDraw draws nothing by
// default and WM_PAINT goes to the control.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/View.h"

class CCtrlView : public CView {
    DECLARE_DYNAMIC(CCtrlView)
public:
    CCtrlView(LPCTSTR lpszClass, DWORD dwStyle);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* pDC) override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    CString m_strClass;
    DWORD m_dwDefaultStyle;
};
