/*
 * Replaces the painting and mouse handling of a date and time picker. HitPart turns a point into a
 * part number for both the click and the hover handlers; the hover handlers keep it in m_nHotPart,
 * and OnPaint lights that part. In up-down mode a click on the strip becomes a posted arrow key,
 * and when the control reports a changed value the field is repainted at once. The reflected
 * notification handlers return FALSE so that the parent receives the notifications too.
 */
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

BEGIN_MESSAGE_MAP(CQelDateTimeCtrl, CDateTimeCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
    ON_WM_CHAR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQelDateTimeCtrl::OnMouseLeave)
    ON_NOTIFY_REFLECT_EX(DTN_DATETIMECHANGE, &CQelDateTimeCtrl::OnDateTimeChange)
#endif
    ON_NOTIFY_REFLECT_EX(DTN_DROPDOWN, &CQelDateTimeCtrl::OnDropDown)
END_MESSAGE_MAP()

int CQelDateTimeCtrl::HitPart(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    const int strip = client.right - GetSystemMetrics(SM_CXVSCROLL) + 1;
    if (!client.PtInRect(point) || point.x < strip)
        return 0;
    // The middle row belongs to neither half: with a height of 21, half is 10, so rows 0 to 9
    // answer 2, row 10 answers 0 and rows 11 to 20 answer 1.
    const int half = client.Height() / 2;
    return point.y < half ? 2 : point.y > half ? 1 : 0;
}

BOOL CQelDateTimeCtrl::OnDropDown(NMHDR*, LRESULT* pResult)
{
    // The notification offers no way to veto the calendar, so it is closed by message instead.
    if (!m_bDropDown)
        SendMessage(DTM_CLOSEMONTHCAL);
    *pResult = 0;
    return FALSE;
}

BOOL CQelDateTimeCtrl::OnDateTimeChange(NMHDR*, LRESULT* pResult)
{
    Invalidate(FALSE);
    UpdateWindow();
    *pResult = 0;
    return FALSE;
}

void CQelDateTimeCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!m_bDropDown) {
        SetFocus();
        const int part = HitPart(point);
        if (part != 0) {
            PostMessage(WM_KEYDOWN, part == 2 ? VK_UP : VK_DOWN, 0);
            return;
        }
    }
    CDateTimeCtrl::OnLButtonDown(nFlags, point);
}

void CQelDateTimeCtrl::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CDateTimeCtrl::OnChar(nChar, nRepCnt, nFlags);
    if (const HWND next = ::GetNextDlgTabItem(m_hWnd, m_hWnd, FALSE))
        ::SetFocus(next);
    SetFocus();
}

void CQelDateTimeCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CDateTimeCtrl::OnMouseMove(nFlags, point);
    const int part = HitPart(point);
    qel::skin::SetHotPart(*this, m_nHotPart, part, part != 0);
}

LRESULT CQelDateTimeCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    qel::skin::SetHotPart(*this, m_nHotPart, 0, false);
    return 1;
}

void CQelDateTimeCtrl::OnPaint()
{
    using namespace qel::skin;
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const bool enabled = IsWindowEnabled() != FALSE;
    const bool focused = ::GetFocus() == m_hWnd;
    const bool showNone = (GetStyle() & DTS_SHOWNONE) != 0;
    FrameSolid(dc, client, Border);
    CRect r = client;
    r.DeflateRect(1, 1);
    dc.FillSolidRect(&r, enabled ? Window : Face);
    CRect text = r;
    bool value = true;
    if (showNone) {
        text.left = r.left + r.Height() - 1;
        // The check box is a square at the left: in a client area 22 high, r is 20 high, the box
        // 14, its inside 12 and the mark 8.
        CRect box = r;
        box.DeflateRect(3, 3);
        box.right = box.left + box.Height();
        FrameSolid(dc, box, Border);
        CRect inside = box;
        inside.DeflateRect(1, 1);
        dc.FillSolidRect(&inside, enabled ? Light : Face);
        SYSTEMTIME time{};
        // GDT_NONE means the check box is cleared; the field then holds no date, and its text
        // turns gray.
        value = SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)) != GDT_NONE;
        if (value) {
            inside.DeflateRect(2, 2);
            dc.FillSolidRect(&inside, enabled ? Mark : GrayText);
        }
    }
    const int x0 = r.right - GetSystemMetrics(SM_CXVSCROLL) + 1;
    const int cx = (r.right + x0) / 2;
    const bool live = enabled && value;
    // In up-down mode the hot arrow is white because it stands on a half filled with Hot; the
    // drop-down arrow gets no such fill, so it takes Hot itself.
    auto colourOf = [&](bool hot) { return !live ? GrayText : hot ? (m_bDropDown ? Hot : White) : Text; };
    if (!m_bDropDown) {
        if (!showNone) {
            const int h = r.Height();
            if (live && m_nHotPart == 2)
                dc.FillSolidRect(x0, r.top, r.right - x0, h / 2, Hot);
            DrawUpArrow(dc, cx, (r.top + r.bottom) / 4 + 1, colourOf(m_nHotPart == 2));
            // The lower fill starts one row after the upper one ends. That unlit row is the one
            // for which HitPart answers 0: row 10 in a client area 21 high.
            if (live && m_nHotPart == 1)
                dc.FillSolidRect(x0, r.top + 1 + h / 2, r.right - x0, h / 2, Hot);
            DrawDownArrow(dc, cx, static_cast<int>((r.top + r.bottom) * 0.75 - 1), colourOf(m_nHotPart == 1));
        }
    } else {
        const int c = (r.top + r.bottom) / 2;
        const COLORREF colour = colourOf(m_nHotPart != 0);
        for (int k = 0; k < 4; ++k)
            HLine(dc, cx - 3 + k, cx + 4 - k, c - 1 + k, colour);
    }
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    CFont* oldFont = font != nullptr && font->GetSafeHandle() != nullptr ? dc.SelectObject(font) : nullptr;
    CString label;
    GetWindowText(label);
    COLORREF back = Window, fore = Text;
    // The order decides: disabled beats an empty field, which beats focus, so the highlight
    // appears only on an enabled field with a value. The back colour shows because the text is
    // drawn opaque.
    if (!enabled) {
        back = Face;
        fore = GrayText;
    } else if (!value) {
        fore = GrayText;
    } else if (focused) {
        back = Hot;
        fore = White;
        CRect band = text;
        band.DeflateRect(2, 2);
        dc.FillSolidRect(&band, Hot);
    }
    const COLORREF oldBack = dc.SetBkColor(back);
    const COLORREF oldFore = dc.SetTextColor(fore);
    text.left += 3;
    text.top -= 1;
    dc.SetBkMode(OPAQUE);
    dc.DrawText(label, &text, DT_SINGLELINE | DT_VCENTER);
    dc.SetBkColor(oldBack);
    dc.SetTextColor(oldFore);
    if (oldFont != nullptr)
        dc.SelectObject(oldFont);
}
