// CCtrlView: the view over a control's window.
#include "Platform/Gui/CtrlView.h"

#include "Platform/Gui/detail/CommonControlHost.h"
#include "Platform/Gui/MessageMap.h"

IMPLEMENT_DYNAMIC(CCtrlView, CView)

BEGIN_MESSAGE_MAP(CCtrlView, CView)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CCtrlView::CCtrlView(LPCTSTR lpszClass, DWORD dwStyle) : m_strClass(lpszClass), m_dwDefaultStyle(dwStyle) {}

BOOL CCtrlView::PreCreateWindow(CREATESTRUCT& cs)
{
    qel::gui::EnsureCommonControls();
    cs.lpszClass = m_strClass.GetString();
    cs.style |= m_dwDefaultStyle;
    return CView::PreCreateWindow(cs);
}

void CCtrlView::OnDraw(CDC*) {}

// The control paints itself, not through OnDraw.
void CCtrlView::OnPaint() { Default(); }
