/*
 * Supplies the dark skin: a brush and text colours for control-colour handlers, and a replacement
 * for system colour lookups.
 */
#include "FrontEnd/Manager/framework/QelTheme.h"

HBRUSH QelCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // One brush for the program's life: the handler answers it for every
    // control of every dialog.
    static const HBRUSH background = CreateSolidBrush(qel::theme::Background);
    // The brush is returned even without a device context.
    if (pDC != nullptr) {
        pDC->SetTextColor(qel::theme::Text);
        pDC->SetBkColor(qel::theme::Background);
    }
    // Shared by every caller, so none may delete it.
    return background;
}

COLORREF GetSkinColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return RGB(24, 24, 24);
    case COLOR_MENUTEXT:
    case COLOR_WINDOWTEXT:
    case COLOR_BTNTEXT: return RGB(230, 230, 230);
    case COLOR_HIGHLIGHT: return RGB(0, 114, 198);
    case COLOR_BTNFACE: return RGB(45, 45, 45);
    case COLOR_BTNSHADOW: return RGB(30, 30, 30);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_BTNHIGHLIGHT:
    case COLOR_3DLIGHT: return RGB(60, 60, 60);
    // An index not listed above comes out white.
    default: return RGB(255, 255, 255);
    }
}
