// CThemedImageButton: a push button with a bitmap (BS_BITMAP) or an icon
// (BS_ICON) that, while visual styles are on, paints itself as a themed
// push button with its image at the image's own size, greyed when disabled,
// moved by a pixel when pressed. Without visual styles the button paints as usual;
// without either style it draws a push button's face and its text.
#pragma once

#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/StdCtrl.h"

class CThemedImageButton : public CButton {
    DECLARE_DYNAMIC(CThemedImageButton)
public:
    CThemedImageButton() = default;
    ~CThemedImageButton() override = default;

    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    // Where an image of the size goes in the rectangle, by the style's
    // alignment bits (centred when none).
    static int AlignImageX(DWORD style, const RECT& rect, int width);
    static int AlignImageY(DWORD style, const RECT& rect, int height);

protected:
    void DrawBitmap(HDC hdc, const RECT& rect, int state);
    void DrawIcon(HDC hdc, const RECT& rect, int state);
    // An icon's size from its colour bitmap (a monochrome icon: its mask's
    // width and half its height); zero for no icon.
    static CSize IconSize(HICON icon);
    // Without a bitmap: the push button's face and its text.
    void PaintTextButton();
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
