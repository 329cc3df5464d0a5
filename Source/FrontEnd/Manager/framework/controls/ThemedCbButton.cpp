/*
 * Paints a button as a combo box's drop-down part. WM_PAINT goes through PaintThroughCustomDraw,
 * which calls OnCustomDraw directly; the same handler also serves reflected NM_CUSTOMDRAW
 * notifications. It draws everything in whichever stage comes first and answers CDRF_SKIPDEFAULT,
 * which keeps the paint stage from drawing it again.
 */
#include "FrontEnd/Manager/framework/controls/ThemedCbButton.h"

#include "FrontEnd/Manager/framework/controls/ThemedButtonPaint.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/UxTheme.h"

IMPLEMENT_DYNAMIC(CThemedCbButton, CButton)

BEGIN_MESSAGE_MAP(CThemedCbButton, CButton)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CThemedCbButton::OnCustomDraw)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CThemedCbButton::OnPaint() { qel::skin::PaintThroughCustomDraw(*this, L"COMBOBOX"); }

void CThemedCbButton::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (!IsThemeActive() || (nm->dwDrawStage != CDDS_PREERASE && nm->dwDrawStage != CDDS_PREPAINT))
        return;
    if (nm->dwDrawStage == CDDS_PREERASE)
        DrawThemeParentBackground(m_hWnd, nm->hdc, &nm->rc);
    HTHEME theme = OpenThemeData(m_hWnd, L"COMBOBOX");
    if (theme == nullptr)
        return;
    // The first match wins: disabled, then pressed, then hot, then normal. A pressed button under
    // the cursor is drawn pressed.
    const int state = (GetStyle() & WS_DISABLED) ? 4 : (nm->uItemState & CDIS_SELECTED) ? 3
                                                     : (nm->uItemState & CDIS_HOT)      ? 2
                                                                                        : 1;
    // A copy, because the arrow part goes one pixel inside the border and the notification's own
    // rectangle must stay as it was.
    RECT rect = nm->rc;
    DrawThemeBackground(theme, nm->hdc, CP_BORDER, state, &rect, nullptr);
    ::InflateRect(&rect, -1, -1);
    DrawThemeBackground(theme, nm->hdc, CP_DROPDOWNBUTTON, state, &rect, nullptr);
    CloseThemeData(theme);
    *pResult = CDRF_SKIPDEFAULT;
}
