/*
 * Paints the button into an offscreen bitmap and copies the result to the window in one step,
 * which avoids flicker. OnPaint renews the bitmap when needed, reads the style and state, and
 * passes them to the painter for that kind of button; check boxes and radio buttons share
 * PaintLabel for their text. The mouse handlers keep m_bMouseOver up to date through a shared
 * helper, and the painters read it to choose the hover colours. With QEL_CLASSIC defined, the
 * message map is empty and none of this runs.
 */
#include "FrontEnd/Manager/framework/controls/SkinButton.h"

#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Gdiplus.h"
#include "Platform/Gui/MessageMap.h"

namespace {
constexpr COLORREF kDisabledFrame = RGB(68, 68, 68);
constexpr COLORREF kPushedShade = RGB(0, 28, 49);
constexpr COLORREF kPushedFace = RGB(0, 103, 176);
constexpr COLORREF kCaption = RGB(88, 184, 254);
} // namespace

BEGIN_MESSAGE_MAP(CSkinButton, CButton)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CSkinButton::OnMouseLeave)
#endif
END_MESSAGE_MAP()

CSkinButton::CSkinButton() = default;

CSkinButton::~CSkinButton()
{
    // A bitmap can't be deleted while it is selected into a device context, and m_bitmap is
    // destroyed before m_memDC. So the original bitmap goes back first.
    if (m_oldBitmap != nullptr)
        m_memDC.SelectObject(m_oldBitmap);
}

void CSkinButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    qel::skin::TrackButtonHover(*this, m_bMouseOver, point);
}

LRESULT CSkinButton::OnMouseLeave(WPARAM, LPARAM)
{
    // A point outside the client area tells the helper that the pointer is gone.
    qel::skin::TrackButtonHover(*this, m_bMouseOver, CPoint(-1, -1));
    return 1;
}

void CSkinButton::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The flag forces the first build, even when the client size equals the initial 0 by 0.
    if (m_bRebuild || m_imageSize != client.Size()) {
        // The order matters here: take the bitmap out of the device context, delete the context,
        // then delete the bitmap.
        if (m_oldBitmap != nullptr)
            m_memDC.SelectObject(m_oldBitmap);
        m_memDC.DeleteDC();
        m_bitmap.DeleteObject();
        // The bitmap is made compatible with the window's context, because a fresh memory context
        // is monochrome and would give a monochrome bitmap. An empty client area still asks for at
        // least 1 by 1.
        m_bitmap.CreateCompatibleBitmap(&dc, std::max<int>(1, client.Width()), std::max<int>(1, client.Height()));
        m_memDC.CreateCompatibleDC(&dc);
        m_oldBitmap = m_memDC.SelectObject(&m_bitmap);
        m_imageSize = client.Size();
        m_bRebuild = false;
    }
    const UINT kind = GetStyle() & 0xFFFF;
    const bool enabled = IsWindowEnabled() != FALSE;
    const bool pushed = (GetState() & BST_PUSHED) != 0;
    const bool checked = GetCheck() == BST_CHECKED;
    CFont* font = CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
    // The font belongs to someone else, so it is selected only for this paint and taken out before
    // the copy.
    CFont* oldFont = font != nullptr && font->GetSafeHandle() != nullptr ? m_memDC.SelectObject(font) : nullptr;
    // BS_PUSHLIKE is tested before the check box and radio kinds, so such a button is painted as a
    // push button that stays down while it is checked.
    if (kind == 0 || kind == 1 || (kind & BS_PUSHLIKE))
        PaintPush(m_memDC, client, kind, enabled, pushed || checked);
    else if (kind == 2 || kind == 3)
        PaintCheck(m_memDC, client, enabled, pushed, checked);
    else if (kind == 4 || kind == 9)
        PaintRadio(m_memDC, client, enabled, checked);
    else if (kind == 7)
        PaintGroup(m_memDC, client, enabled);
    if (oldFont != nullptr)
        m_memDC.SelectObject(oldFont);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
}

void CSkinButton::PaintPush(CDC& dc, const CRect& client, UINT kind, bool enabled, bool down)
{
    // Disabled wins over down, and down wins over hover, for both frame and face. The text colour
    // differs: there hover counts even while the button is down.
    if (!enabled)
        qel::skin::FrameSolid(dc, client, kDisabledFrame);
    else if (down)
        dc.Draw3dRect(&client, kPushedShade, qel::skin::Hot);
    else
        qel::skin::FrameSolid(dc, client, m_bMouseOver ? qel::skin::HoverRim
                                          : kind == 1   ? qel::skin::Hot
                                                        : qel::skin::Outline);
    CRect face = client;
    // The face is one pixel smaller on each side, so filling it leaves the frame visible.
    face.DeflateRect(1, 1);
    dc.FillSolidRect(&face, !enabled ? qel::skin::Face : down ? kPushedFace : m_bMouseOver ? qel::skin::Hot : m_crBkgrnd);
    CString text;
    GetWindowText(text);
    dc.SetTextColor(!enabled ? qel::skin::GrayText : m_bMouseOver ? qel::skin::White : m_crText);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &face, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CSkinButton::PaintLabel(CDC& dc, CRect text, bool enabled)
{
    CString label;
    GetWindowText(label);
    dc.SetTextColor(enabled ? m_crText : qel::skin::GrayText);
    dc.SetBkColor(qel::skin::Face);
    // The opaque mode lays the face colour behind the letters, since the offscreen image still
    // holds the previous paint.
    dc.SetBkMode(OPAQUE);
    const UINT format = (GetStyle() & BS_MULTILINE) ? DT_WORDBREAK | DT_VCENTER | DT_NOCLIP | DT_EDITCONTROL
                                                    : DT_SINGLELINE | DT_VCENTER;
    dc.DrawText(label, &text, format);
}

void CSkinButton::PaintCheck(CDC& dc, const CRect& client, bool enabled, bool pushed, bool checked)
{
    // The box is 13 pixels square with a one pixel frame. The mark is 7 pixels square at offset 3,
    // which leaves 3 pixels on each side (3 + 7 + 3).
    const CRect box(client.left, client.top, client.left + 13, client.top + 13);
    qel::skin::FrameSolid(dc, box, !enabled ? qel::skin::Light : pushed ? qel::skin::HoverRim
                                             : m_bMouseOver           ? qel::skin::Hot
                                                                      : qel::skin::Border);
    CRect inside = box;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, !enabled ? qel::skin::Face : pushed ? qel::skin::Hot : qel::skin::Light);
    if (checked)
        dc.FillSolidRect(box.left + 3, box.top + 3, 7, 7, enabled ? qel::skin::Mark : qel::skin::Light);
    PaintLabel(dc, CRect(box.right + 2, client.top, client.right, client.bottom), enabled);
}

void CSkinButton::PaintRadio(CDC& dc, const CRect& client, bool enabled, bool checked)
{
    // The background is cleared first because anti-aliased edges blend with what lies below; over
    // the last image they would grow heavier with each paint.
    dc.FillSolidRect(&client, qel::skin::Face);
    const bool leftText = (GetStyle() & BS_LEFTTEXT) != 0;
    // In a client area 100 wide, text on the left puts the circle at x 88 and ends the text at 84.
    // Otherwise the circle starts at x 1 and the text at 16.
    const int left = leftText ? client.right - 12 : client.left + 1;
    const int top = client.top + 2;
    GpGraphics* graphics = nullptr;
    // If GDI+ gives no graphics object, the circle is left out but the label is still drawn.
    if (GdipCreateFromHDC(dc.m_hDC, &graphics) == Ok) {
        GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
        GpSolidFill* fill = nullptr;
        GdipCreateSolidFill(qel::skin::Argb(enabled ? qel::skin::Light : qel::skin::Face), &fill);
        GdipFillEllipseI(graphics, fill, left, top, 11, 11);
        GpPen* pen = nullptr;
        const COLORREF outline = !enabled ? qel::skin::Light : m_bMouseOver ? qel::skin::Hot : qel::skin::Border;
        GdipCreatePen1(qel::skin::Argb(outline), 1.0f, UnitPixel, &pen);
        GdipDrawEllipseI(graphics, pen, left, top, 11, 11);
        if (checked) {
            // The same brush is recoloured for the dot, which sits centred in the circle (3 + 5 +
            // 3 = 11).
            GdipSetSolidFillColor(fill, qel::skin::Argb(enabled ? qel::skin::Mark : qel::skin::Light));
            GdipFillEllipseI(graphics, fill, left + 3, top + 3, 5, 5);
        }
        // These are plain GDI+ handles without destructors, so each one has to be released by
        // hand.
        GdipDeletePen(pen);
        GdipDeleteBrush(fill);
        GdipDeleteGraphics(graphics);
    }
    const CRect text = leftText ? CRect(client.left, client.top, left - 4, client.bottom)
                                : CRect(left + 15, client.top, client.right, client.bottom);
    PaintLabel(dc, text, enabled);
}

void CSkinButton::PaintGroup(CDC& dc, const CRect& client, bool enabled)
{
    CString caption;
    GetWindowText(caption);
    const CSize extent = dc.GetTextExtent(caption);
    // The top edge of the frame runs through the middle of the caption: for text 16 pixels high it
    // lies 8 pixels down.
    const int middle = client.top + extent.cy / 2;
    qel::skin::FrameSolid(dc, CRect(client.left, middle, client.right, client.bottom), qel::skin::Border);
    CRect box(client.left + 7, client.top, client.left + 7 + extent.cx + 10, client.top + extent.cy);
    // This fill cuts the gap for the caption into the frame line, so it must follow the frame and
    // come before the text.
    dc.FillSolidRect(&box, qel::skin::Face);
    box.DeflateRect(2, 0);
    dc.SetTextColor(enabled ? kCaption : qel::skin::GrayText);
    dc.SetBkColor(qel::skin::Face);
    dc.DrawText(caption, &box, DT_SINGLELINE | DT_VCENTER);
}
