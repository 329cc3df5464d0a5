/*
 * Makes a view out of an "EDIT" window and routes the cut, copy and paste commands to it through a
 * CEdit that borrows the view's handle. The update handlers enable those commands from the
 * selection, the read-only style and the clipboard. Two free functions reach past the messages to
 * the edit's backend to format a run of text and to ask whether it is bold.
 */
#include "Platform/Gui/EditView.h"

#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/detail/EditBackend.h"

IMPLEMENT_DYNCREATE(CEditView, CCtrlView)

BEGIN_MESSAGE_MAP(CEditView, CCtrlView)
    ON_COMMAND(ID_EDIT_CUT, &CEditView::OnEditCut)
    ON_COMMAND(ID_EDIT_COPY, &CEditView::OnEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, &CEditView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CEditView::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CEditView::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CEditView::OnUpdateEditPaste)
END_MESSAGE_MAP()

CEditView::CEditView() : CCtrlView(L"EDIT", DefaultStyle) {}

// The view owns the window, so the borrowed handle is cleared before m_control's own destructor
// runs.
CEditView::~CEditView() { m_control.m_hWnd = nullptr; }

CEdit& CEditView::GetEditCtrl() const
{
    // The handle is copied on each call, so the CEdit follows the view's window; the reference is
    // valid only as long as the view.
    m_control.m_hWnd = m_hWnd;
    return m_control;
}

bool CEditView::HasSelection() const
{
    int start = 0, end = 0;
    GetEditCtrl().GetSel(start, end);
    return start != end;
}

bool CEditView::ReadOnly() const { return (GetStyle() & ES_READONLY) != 0; }

void CEditView::OnEditCut()
{
    // The command checks the style itself and does not rely on the menu item being disabled.
    if (!ReadOnly())
        GetEditCtrl().Cut();
}

void CEditView::OnEditCopy() { GetEditCtrl().Copy(); }

void CEditView::OnEditPaste()
{
    if (!ReadOnly())
        GetEditCtrl().Paste();
}

void CEditView::OnUpdateEditCut(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection() && !ReadOnly()); }

void CEditView::OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(HasSelection()); }

void CEditView::OnUpdateEditPaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(!ReadOnly() && IsClipboardFormatAvailable(CF_UNICODETEXT));
}

namespace {
// Gives null for a handle without a record or whose widget is no edit; callers must test it.
qel::gui::detail::EditBackend* BackendOf(HWND edit)
{
    qel::gui::detail::WindowRecord* rec = qel::gui::detail::Find(edit);
    return rec != nullptr ? qel::gui::detail::EditBackendOf(rec->client.data()) : nullptr;
}
} // namespace

bool SetEditRun(HWND edit, int start, int end, COLORREF colour, bool bold)
{
    qel::gui::detail::EditBackend* backend = BackendOf(edit);
    // False means either that there is no backend or that FormatRun declined. The colour is split
    // into channels because COLORREF keeps red in the low byte: 0x0000FF becomes QColor(255, 0,
    // 0).
    return backend != nullptr
        && backend->FormatRun(start, end, QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), bold);
}

bool IsEditRunBold(HWND edit, int pos)
{
    const qel::gui::detail::EditBackend* backend = BackendOf(edit);
    // A handle without an edit backend also answers false.
    return backend != nullptr && backend->RunIsBold(pos);
}
