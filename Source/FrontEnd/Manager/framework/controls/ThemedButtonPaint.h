// What the two themed buttons share: their painting runs through their
// custom-draw handler (erase stage, then paint stage) with the button's
// state, as the system's custom draw would call it. Without visual styles,
// or without the theme class, the button paints as usual.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/StdCtrl.h"

namespace qel::skin {

// The item state of custom draw from the button's state.
UINT CustomDrawItemState(CButton& button);

// Whether visual styles are on and the theme class opens for the window.
bool ThemeOpens(HWND hwnd, LPCWSTR themeClass);

template <typename Button>
void PaintThroughCustomDraw(Button& button, LPCWSTR themeClass)
{
    if (!ThemeOpens(button.m_hWnd, themeClass)) {
        button.Default();
        return;
    }
    CPaintDC dc(&button);
    NMCUSTOMDRAW nm{};
    nm.hdr.hwndFrom = button.m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(button.GetDlgCtrlID());
    nm.hdr.code = NM_CUSTOMDRAW;
    nm.hdc = dc.GetSafeHdc();
    button.GetClientRect(&nm.rc);
    nm.uItemState = CustomDrawItemState(button);
    LRESULT result = CDRF_DODEFAULT;
    nm.dwDrawStage = CDDS_PREERASE;
    button.OnCustomDraw(&nm.hdr, &result);
    // The erase stage painted the whole button already.
    if (result == CDRF_SKIPDEFAULT)
        return;
    nm.dwDrawStage = CDDS_PREPAINT;
    button.OnCustomDraw(&nm.hdr, &result);
}

} // namespace qel::skin
