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
    if (pushed)
        rect.OffsetRect(1, 1);
    CString text;
    GetWindowText(text);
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
    switch (style & BS_CENTER) {
    case BS_LEFT: return rect.left;
    case BS_RIGHT: return rect.right - width;
    default: return rect.left + (rect.right - rect.left - width) / 2;
    }
}

int CThemedImageButton::AlignImageY(DWORD style, const RECT& rect, int height)
{
    switch (style & BS_VCENTER) {
    case BS_TOP: return rect.top;
    case BS_BOTTOM: return rect.bottom - height;
    default: return rect.top + (rect.bottom - rect.top - height) / 2;
    }
}

void CThemedImageButton::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* nm = reinterpret_cast<NMCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    const DWORD style = GetStyle();
    if (!ShowsImage(style) || !IsThemeActive())
        return;
    if (nm->dwDrawStage != CDDS_PREERASE && nm->dwDrawStage != CDDS_PREPAINT)
        return;
    if (nm->dwDrawStage == CDDS_PREERASE)
        DrawThemeParentBackground(m_hWnd, nm->hdc, &nm->rc);
    HTHEME theme = OpenThemeData(m_hWnd, L"BUTTON");
    if (theme == nullptr)
        return;
    const bool checkedPushLike = (style & BS_PUSHLIKE) && SendMessage(BM_GETCHECK) == BST_CHECKED;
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
    RECT content = nm->rc;
    GetThemeBackgroundContentRect(theme, nm->hdc, BP_PUSHBUTTON, state, &nm->rc, &content);
    CloseThemeData(theme);
    if (state == PBS_PRESSED || checkedPushLike)
        ::OffsetRect(&content, 1, 1);
    DrawBitmap(nm->hdc, content, state);
    *pResult = CDRF_SKIPDEFAULT;
}

void CThemedImageButton::DrawBitmap(HDC hdc, const RECT& rect, int)
{
    auto bitmap = reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0));
    if (bitmap == nullptr) {
        // An icon button: a small icon.
        const auto icon = reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON, 0));
        if (icon == nullptr)
            return;
        const int size = ::GetSystemMetrics(SM_CXSMICON);
        const DWORD style = GetStyle();
        ::DrawIconEx(hdc, AlignImageX(style, rect, size), AlignImageY(style, rect, size), icon, size, size, 0, nullptr,
                     DI_NORMAL);
        return;
    }
    BITMAP info{};
    if (::GetObject(bitmap, sizeof(info), &info) == 0)
        return;
    const DWORD style = GetStyle();
    const int x = AlignImageX(style, rect, info.bmWidth);
    const int y = AlignImageY(style, rect, info.bmHeight);
    ::DrawState(hdc, nullptr, nullptr, reinterpret_cast<LPARAM>(bitmap), 0, x, y, info.bmWidth, info.bmHeight,
        DST_BITMAP | ((style & WS_DISABLED) ? DSS_DISABLED : 0));
}
