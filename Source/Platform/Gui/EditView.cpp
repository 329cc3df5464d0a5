#include "Platform/Gui/EditView.h"

IMPLEMENT_DYNCREATE(CEditView, CCtrlView)

CEditView::CEditView() : CCtrlView(L"EDIT", DefaultStyle) {}

CEditView::~CEditView() { m_control.m_hWnd = nullptr; }

CEdit& CEditView::GetEditCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}
