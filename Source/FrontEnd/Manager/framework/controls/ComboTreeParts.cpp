#include "FrontEnd/Manager/framework/controls/ComboTreeParts.h"

#include "FrontEnd/Manager/framework/controls/ComboTree.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Caret.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"

namespace {
constexpr UINT kWantKeys = DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

// ------------------------------------------------------------------ edit

IMPLEMENT_DYNAMIC(ComboTreeEdit, CEdit)

BEGIN_MESSAGE_MAP(ComboTreeEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CHAR()
    ON_WM_CONTEXTMENU()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_PASTE, &ComboTreeEdit::OnNoEdit)
    ON_MESSAGE(WM_CUT, &ComboTreeEdit::OnNoEdit)
    ON_MESSAGE(WM_CLEAR, &ComboTreeEdit::OnNoEdit)
    ON_WM_MOUSEACTIVATE()
    ON_CONTROL_REFLECT(EN_SETFOCUS, &ComboTreeEdit::OnSetFocusReflect)
    ON_CONTROL_REFLECT(EN_KILLFOCUS, &ComboTreeEdit::OnKillFocusReflect)
    ON_WM_ACTIVATE()
    ON_WM_GETDLGCODE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The face's colours: the selection's while the focus is on the combo, the
// window's otherwise.
void ComboTreeEdit::FaceColours(bool highlighted, COLORREF& back, COLORREF& text)
{
    back = highlighted ? qel::skin::Hot : qel::skin::Window;
    text = highlighted ? qel::skin::White : qel::skin::Text;
    if constexpr (qel::skin::kClassicControls) {
        back = ::GetSysColor(highlighted ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        text = ::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
}

// The face: the text on one line, centred in height, in the colours of the
// focus or of the window; a doubled "&" is drawn as one.
void ComboTreeEdit::OnPaint()
{
    CPaintDC dc(this);
    const bool highlighted = m_pCombo != nullptr && m_pCombo->IsEditHighlightOn();
    COLORREF back = 0, text = 0;
    FaceColours(highlighted, back, text);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, back);
    if (highlighted)
        dc.DrawFocusRect(&client);
    client.left += ::GetSystemMetrics(SM_CXEDGE);
    CString shown;
    GetWindowText(shown);
    CFont* old = dc.SelectObject(GetFont());
    dc.SetTextColor(text);
    dc.SetBkColor(back);
    dc.DrawText(shown, &client, DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr)
        dc.SelectObject(old);
}

// The edit draws itself; as it is read-only it asks for the colours of a
// static, answered here.
HBRUSH ComboTreeEdit::CtlColor(CDC* pDC, UINT)
{
    const bool highlighted = m_pCombo != nullptr && m_pCombo->IsEditHighlightOn();
    COLORREF back = 0, text = 0;
    FaceColours(highlighted, back, text);
    CBrush& brush = highlighted ? m_highlightBrush : m_windowBrush;
    if (brush.GetSafeHandle() == nullptr)
        brush.CreateSolidBrush(back);
    pDC->SetTextColor(text);
    pDC->SetBkColor(back);
    return reinterpret_cast<HBRUSH>(brush.GetSafeHandle());
}

void ComboTreeEdit::OnChar(UINT, UINT, UINT) {}
void ComboTreeEdit::OnContextMenu(CWnd*, CPoint) {}
void ComboTreeEdit::OnMouseMove(UINT, CPoint) {}
void ComboTreeEdit::OnLButtonDblClk(UINT, CPoint) {}
LRESULT ComboTreeEdit::OnNoEdit(WPARAM, LPARAM) { return 0; }
int ComboTreeEdit::OnMouseActivate(CWnd*, UINT, UINT) { return MA_ACTIVATE; }

void ComboTreeEdit::OnLButtonDown(UINT, CPoint)
{
    if (m_pCombo == nullptr)
        return;
    if (m_pCombo->GetDroppedState())
        m_pCombo->OnSelection();
    else
        m_pCombo->ShowTree();
}

// The field is read-only, so its caret never shows here; it is hidden and
// shown with the focus all the same, as for any caret of the program's own.
void ComboTreeEdit::OnSetFocusReflect()
{
    ::HideCaret(GetSafeHwnd());
    Invalidate();
}

void ComboTreeEdit::OnKillFocusReflect()
{
    ::ShowCaret(GetSafeHwnd());
    Invalidate();
}

void ComboTreeEdit::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CEdit::OnActivate(nState, pWndOther, bMinimized);
    Invalidate();
}

UINT ComboTreeEdit::OnGetDlgCode() { return CEdit::OnGetDlgCode() | kWantKeys; }

// ---------------------------------------------------------------- button

IMPLEMENT_DYNAMIC(ComboTreeButton, CButton)

BEGIN_MESSAGE_MAP(ComboTreeButton, CButton)
    ON_WM_GETDLGCODE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

// The face shows the focus on the arrow as its own.
void ComboTreeButton::OnSetFocus(CWnd* pOldWnd)
{
    CButton::OnSetFocus(pOldWnd);
    if (CWnd* combo = GetParent())
        if (CWnd* face = combo->GetDlgItem(ComboTree::kEditId))
            face->Invalidate();
}

void ComboTreeButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    const UINT state = lpDrawItemStruct->itemState;
    RECT rect = lpDrawItemStruct->rcItem;
    HTHEME theme = IsThemeActive() ? OpenThemeData(m_hWnd, L"SCROLLBAR") : nullptr;
    if (theme != nullptr) {
        DrawThemeParentBackground(m_hWnd, lpDrawItemStruct->hDC, &rect);
        const int part = (state & ODS_DISABLED) ? ABS_DOWNDISABLED : (state & ODS_SELECTED) ? ABS_DOWNPRESSED
                                                                   : (state & ODS_HOTLIGHT)  ? ABS_DOWNHOT
                                                                                             : ABS_DOWNNORMAL;
        DrawThemeBackground(theme, lpDrawItemStruct->hDC, SBP_ARROWBTN, part, &rect, nullptr);
        CloseThemeData(theme);
        return;
    }
    // The classic scroll bar's down arrow.
    UINT frame = DFCS_SCROLLDOWN;
    if (state & ODS_SELECTED)
        frame |= DFCS_PUSHED;
    if (state & ODS_DISABLED)
        frame |= DFCS_INACTIVE;
    ::DrawFrameControl(lpDrawItemStruct->hDC, &rect, DFC_SCROLL, frame);
}

UINT ComboTreeButton::OnGetDlgCode() { return CButton::OnGetDlgCode() | kWantKeys; }

// ------------------------------------------------------------ parent hook

void ComboTreeHook::HookParent()
{
    if (IsSet())
        HookWindow(m_hParentWnd);
}

void ComboTreeHook::UnhookParent()
{
    if (IsSet())
        HookWindow(static_cast<HWND>(nullptr));
}

LRESULT ComboTreeHook::WindowProc(UINT msg, WPARAM wp, LPARAM lp)
{
    const LRESULT result = CCtSubclassWnd::WindowProc(msg, wp, lp);
    bool cancels = false;
    switch (msg) {
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
    case WM_SYSKEYDOWN:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: cancels = true; break;
    case WM_COMMAND: cancels = lp == 0; break;
    default: break;
    }
    // Only an open tree is cancelled: a message that brings others with it (a
    // caption click starting a move) ends it once.
    if (cancels && m_pCombo != nullptr && m_pCombo->GetDroppedState()) {
        m_pCombo->SendParentComboMessage(CBN_KILLFOCUS);
        m_pCombo->OnCancel();
    }
    return result;
}
