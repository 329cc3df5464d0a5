/*
 * Forces the owner-draw style on both ways into the class, Create and PreSubclassWindow, so that
 * painting arrives at DrawItem, which reads the colour SetFaceColor stored.
 */
#include "Platform/Gui/MfcButton.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CMFCButton, CButton)

void CMFCButton::SetFaceColor(COLORREF colour, BOOL redraw)
{
    m_face = colour;
    // The colour may be set before the window exists; there is then nothing to redraw.
    if (redraw && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

BOOL CMFCButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The button type is a number in the BS_TYPEMASK bits, not a flag, so the old type must be
    // cleared before the new one is put in.
    return CButton::Create(lpszCaption, (dwStyle & ~BS_TYPEMASK) | BS_OWNERDRAW, rect, pParentWnd, nID);
}

void CMFCButton::PreSubclassWindow()
{
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    CButton::PreSubclassWindow();
}

void CMFCButton::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    const UINT state = lpDrawItemStruct->itemState;
    const bool pressed = (state & ODS_SELECTED) != 0;
    CRect rect = lpDrawItemStruct->rcItem;
    dc->FillSolidRect(&rect, m_face == CLR_DEFAULT ? ::GetSysColor(COLOR_BTNFACE) : m_face);
    dc->DrawEdge(&rect, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) {
        CRect inner = rect;
        // Shifts the caption with the sunken edge.
        if (pressed)
            inner.OffsetRect(1, 1);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(::GetSysColor((state & ODS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        dc->DrawText(text, &inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if ((state & ODS_FOCUS) != 0) {
        CRect focus = rect;
        focus.DeflateRect(3, 3);
        dc->DrawFocusRect(&focus);
    }
}
