#include "Platform/Gui/EditView.h"

#include "Platform/Gui/detail/EditBackend.h"

IMPLEMENT_DYNCREATE(CEditView, CCtrlView)

CEditView::CEditView() : CCtrlView(L"EDIT", DefaultStyle) {}

CEditView::~CEditView() { m_control.m_hWnd = nullptr; }

CEdit& CEditView::GetEditCtrl() const
{
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

namespace {
qel::gui::detail::EditBackend* BackendOf(HWND edit)
{
    qel::gui::detail::WindowRecord* rec = qel::gui::detail::Find(edit);
    return rec != nullptr ? qel::gui::detail::EditBackendOf(rec->client.data()) : nullptr;
}
} // namespace

bool SetEditRun(HWND edit, int start, int end, COLORREF colour, bool bold)
{
    qel::gui::detail::EditBackend* backend = BackendOf(edit);
    return backend != nullptr
        && backend->FormatRun(start, end, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), bold);
}

bool IsEditRunBold(HWND edit, int pos)
{
    const qel::gui::detail::EditBackend* backend = BackendOf(edit);
    return backend != nullptr && backend->RunIsBold(pos);
}
