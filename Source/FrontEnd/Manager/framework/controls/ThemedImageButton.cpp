/*
 * Paints a button in one of two ways, chosen by its style at each WM_PAINT. With an image style it
 * goes through PaintThroughCustomDraw to OnCustomDraw, which draws the parent's background, the
 * themed face and then the image inside the face's content rectangle. With neither style it draws
 * a classic push button and its text by itself. The image handle is fetched from the button for
 * each paint, so nothing is cached here.
 */
#include "FrontEnd/Manager/framework/controls/ThemedImageButton.h"

#include "FrontEnd/Manager/framework/controls/ThemedButtonPaint.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/UxTheme.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinGdi.h"
#include "Platform/Gui/WinUser.h"

IMPLEMENT_DYNAMIC(CThemedImageButton, CButton)

BEGIN_MESSAGE_MAP(CThemedImageButton, CButton)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CThemedImageButton::OnCustomDraw)
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {
// A button that shows an image (a bitmap or an icon) in place of its text.
bool ShowsImage(DWORD style) { return (style & (BS_BITMAP | BS_ICON)) != 0; }
} // namespace

void CThemedImageButton::OnPaint()
{
    // OnCustomDraw draws nothing for a button without an image style, so with visual styles on
    // such a button would stay blank if it took the path below.
    if (!ShowsImage(GetStyle())) {
        PaintTextButton();
        return;
    }
    qel::skin::PaintThroughCustomDraw(*this, L"BUTTON");
}

void CThemedImageButton::PaintTextButton()
{
    // The class paints its windows (it handles WM_PAINT), so a button
    // without an image draws its face and text itself, as the system's.
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    const DWORD style = GetStyle();
    const bool pushed = (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
    ::DrawFrameControl(dc.GetSafeHdc(), &rect, DFC_BUTTON,
                       DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (pushed ? DFCS_PUSHED : 0)
                           | ((style & WS_DISABLED) ? DFCS_INACTIVE : 0));
    // DFCS_ADJUSTRECT has already shrunk the rectangle to the inside of the frame, so the text is
    // centred there, one pixel right and down while pressed.
    if (pushed)
        rect.OffsetRect(1, 1);
    CString text;
    GetWindowText(text);
    // GetFont may give null when no font was set; the device context's own font then serves and
    // there is nothing to put back.
    CFont* font = GetFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor((style & WS_DISABLED) ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    dc.DrawText(text, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr)
        dc.SelectObject(old);
}

int CThemedImageButton::AlignImageX(DWORD style, const RECT& rect, int width)
{
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so both bits or neither end in the default case.
    // For a rectangle from 10 to 110 and a width of 16, left gives 10, right 94 and centre 10 + 84
    // / 2 = 52. An image wider than the rectangle starts before its left edge when centred.
    switch (style & BS_CENTER) {
    case BS_LEFT: return rect.left;
    case BS_RIGHT: return rect.right - width;
    default: return rect.left + (rect.right - rect.left - width) / 2;
    }
}

int CThemedImageButton::AlignImageY(DWORD style, const RECT& rect, int height)
{
    // Works as in AlignImageX: BS_VCENTER is BS_TOP and BS_BOTTOM together, and both or neither
    // centre the image.
    switch (style & BS_VCENTER) {
    case BS_TOP: return rect.top;
    case BS_BOTTOM: return rect.bottom - height;
    default: return rect.top + (rect.bottom - rect.top - height) / 2;
    }
}

// Any early return leaves CDRF_DODEFAULT, so the caller knows the button was not painted.
// CDRF_SKIPDEFAULT is set once the face is drawn, even if the image could not be.
void CThemedImageButton::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    const DWORD style = GetStyle();
    if (!ShowsImage(style) || !IsThemeActive())
        return;
    if (nm->dwDrawStage != CDDS_PREERASE && nm->dwDrawStage != CDDS_PREPAINT)
        return;
    // Parts of a themed face can be transparent, so the parent's background has to be there before
    // the face is drawn over it.
    if (nm->dwDrawStage == CDDS_PREERASE)
        DrawThemeParentBackground(m_hWnd, nm->hdc, &nm->rc);
    HTHEME theme = OpenThemeData(m_hWnd, L"BUTTON");
    if (theme == nullptr)
        return;
    // A check box or radio button that looks like a push button shows its checked state by staying
    // down.
    const bool checkedPushLike = (style & BS_PUSHLIKE) && SendMessage(BM_GETCHECK) == BST_CHECKED;
    // Disabled comes before pressed, and pressed before hot; the checked and default looks apply
    // only when none of these holds. A checked button under the cursor therefore gets the hot
    // face.
    int state = PBS_NORMAL;
    if (style & WS_DISABLED)
        state = PBS_DISABLED;
    else if (nm->uItemState & CDIS_SELECTED)
        state = PBS_PRESSED;
    else if (nm->uItemState & CDIS_HOT)
        state = PBS_HOT;
    else
        state = checkedPushLike ? PBS_PRESSED : (style & BS_DEFPUSHBUTTON) ? PBS_DEFAULTED : PBS_NORMAL;
    DrawThemeBackground(theme, nm->hdc, BP_PUSHBUTTON, state, &nm->rc, nullptr);
    // Starts as the whole button, so the image still has a place if the theme gives no content
    // rectangle.
    RECT content = nm->rc;
    GetThemeBackgroundContentRect(theme, nm->hdc, BP_PUSHBUTTON, state, &nm->rc, &content);
    CloseThemeData(theme);
    // The checked state is tested again because the face may be disabled or hot while the button
    // is checked; its image stays shifted all the same.
    if (state == PBS_PRESSED || checkedPushLike)
        ::OffsetRect(&content, 1, 1);
    // With both image styles set, the bitmap wins.
    if (style & BS_BITMAP)
        DrawBitmap(nm->hdc, content, state);
    else
        DrawIcon(nm->hdc, content, state);
    *pResult = CDRF_SKIPDEFAULT;
}

void CThemedImageButton::DrawBitmap(HDC hdc, const RECT& rect, int)
{
    // The handle still belongs to the button, so it is only read here and must not be deleted.
    // With no bitmap set, the face stays empty.
    const auto bitmap = reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0));
    BITMAP info{};
    if (bitmap == nullptr || ::GetObject(bitmap, sizeof(info), &info) == 0)
        return;
    // Greying follows the window style; the state argument is not used.
    const DWORD style = GetStyle();
    ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, AlignImageX(style, rect, info.bmWidth),
        AlignImageY(style, rect, info.bmHeight), info.bmWidth, info.bmHeight,
        DST_BITMAP | ((style & WS_DISABLED) ? DSS_DISABLED : 0));
}

// GetIconInfo makes new bitmaps for the caller, so both are deleted below whichever of them gave
// the size. Leaving them would use up GDI objects with every paint. A mask of 16 by 32 without a
// colour bitmap gives 16 by 16.
CSize CThemedImageButton::IconSize(HICON icon)
{
    ICONINFO info{};
    if (icon == nullptr || !::GetIconInfo(icon, &info))
        return CSize(0, 0);
    BITMAP bits{};
    CSize size(0, 0);
    if (info.hbmColor != nullptr && ::GetObject(info.hbmColor, sizeof(bits), &bits) != 0)
        size = CSize(bits.bmWidth, bits.bmHeight);
    else if (info.hbmMask != nullptr && ::GetObject(info.hbmMask, sizeof(bits), &bits) != 0)
        size = CSize(bits.bmWidth, bits.bmHeight / 2); // a monochrome icon: its mask over its image
    if (info.hbmColor != nullptr)
        ::DeleteObject(info.hbmColor);
    if (info.hbmMask != nullptr)
        ::DeleteObject(info.hbmMask);
    return size;
}

void CThemedImageButton::DrawIcon(HDC hdc, const RECT& rect, int)
{
    const auto icon = reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
    const CSize size = IconSize(icon);
    // Stops here for a button without an icon as well as for one whose bitmaps could not be read.
    if (size.cx <= 0 || size.cy <= 0)
        return;
    const DWORD style = GetStyle();
    ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, AlignImageX(style, rect, size.cx),
        AlignImageY(style, rect, size.cy), size.cx, size.cy, DST_ICON | ((style & WS_DISABLED) ? DSS_DISABLED : 0));
}
