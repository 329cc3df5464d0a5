/*
 * Turns a button's live state and the cursor's position into custom-draw flags, and finds out
 * whether themed painting can work by opening the theme class once and closing it again.
 */
#include "FrontEnd/Manager/framework/controls/ThemedButtonPaint.h"

#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinCtrl.h"

UINT qel::skin::CustomDrawItemState(CButton& button)
{
    const UINT state = button.GetState();
    UINT item = 0;
    if (state & BST_PUSHED)
        item |= CDIS_SELECTED;
    if (state & BST_FOCUS)
        item |= CDIS_FOCUS;
    // Hot is worked out afresh at each call; cursor and window rectangle are both in screen
    // coordinates.
    CPoint cursor;
    ::GetCursorPos(&cursor);
    CRect window;
    button.GetWindowRect(&window);
    if (window.PtInRect(cursor))
        item |= CDIS_HOT;
    return item;
}

bool qel::skin::ThemeOpens(HWND hwnd, LPCWSTR themeClass)
{
    if (!IsThemeActive())
        return false;
    HTHEME theme = OpenThemeData(hwnd, themeClass);
    if (theme == nullptr)
        return false;
    CloseThemeData(theme);
    return true;
}
