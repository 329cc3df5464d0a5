/*
 * Gives the two edit panes their colours, line wrapping and Enter handling. Each view looks up its
 * frame in OnInitialUpdate, and the out-box then has the frame load its settings and lay itself
 * out again. SetColours only stores the colours and the brush; they reach the screen when the
 * control asks CtlColor for them as it paints.
 */
#include "FrontEnd/Manager/market/messenger/MailViews.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CMailPane, CEditView)
IMPLEMENT_DYNCREATE(CMailInView, CMailPane)
IMPLEMENT_DYNCREATE(CMailOutView, CMailPane)

BEGIN_MESSAGE_MAP(CMailPane, CEditView)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

void CMailPane::SetColours(COLORREF back, COLORREF fore)
{
    Back = back;
    Fore = fore;
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(back);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// A read-only edit asks through the static control's message and a writable one through the
// edit's; the type is ignored, so both panes are served alike. The brush stays owned by the pane
// and is made here if SetColours has not run.
HBRUSH CMailPane::CtlColor(CDC* pDC, UINT)
{
    if (m_brush.GetSafeHandle() == nullptr)
        m_brush.CreateSolidBrush(Back);
    pDC->SetTextColor(Fore);
    pDC->SetBkColor(Back);
    return reinterpret_cast<HBRUSH>(m_brush.GetSafeHandle());
}

CString CMailPane::Text() const
{
    CString text;
    GetEditCtrl().GetWindowText(text);
    return text;
}

namespace {
// Lines wrap: no horizontal scrolling.
void WrapLines(CREATESTRUCT& cs) { cs.style &= ~static_cast<DWORD>(WS_HSCROLL | ES_AUTOHSCROLL); }
} // namespace

BOOL CMailInView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base class sets its edit styles first; clearing the scroll bits before it would let them
    // come back.
    const BOOL ok = CMailPane::PreCreateWindow(cs);
    WrapLines(cs);
    return ok;
}

void CMailInView::OnInitialUpdate()
{
    CMailPane::OnInitialUpdate();
    Frame = dynamic_cast<CMailMsgFrame*>(GetParentFrame());
    GetEditCtrl().SetReadOnly(TRUE);
}

void CMailInView::AppendLine(const CString& line)
{
    CEdit& edit = GetEditCtrl();
    const int end = edit.GetWindowTextLength();
    // An empty selection at the end makes ReplaceSel insert instead of overwrite. The read-only
    // state blocks typing, not this call.
    edit.SetSel(end, end);
    edit.ReplaceSel(line);
}


BOOL CMailOutView::PreCreateWindow(CREATESTRUCT& cs)
{
    const BOOL ok = CMailPane::PreCreateWindow(cs);
    WrapLines(cs);
    return ok;
}

void CMailOutView::OnInitialUpdate()
{
    CMailPane::OnInitialUpdate();
    Frame = dynamic_cast<CMailMsgFrame*>(GetParentFrame());
    GetEditCtrl().SetLimitText(mailwnd::MaxText);
    if (Frame == nullptr)
        return;
    Frame->LoadSettings();
    Frame->HideStatusBarWhenOff();
    Frame->RecalcLayout();
}

BOOL CMailOutView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && Frame != nullptr && Frame->EnterSends) {
        // Held down, it sends once.
        if ((pMsg->lParam & 0x40000000) == 0)
            Frame->SendMail();
        // Repeats (bit 30 of lParam set) are swallowed too; otherwise a held Enter would put line
        // breaks into the out-box.
        return TRUE;
    }
    return CMailPane::PreTranslateMessage(pMsg);
}
