#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"

void qel::skin::DrawUpArrow(CDC& dc, int cx, int y0, COLORREF colour)
{
    for (int k = 0; k < 3; ++k)
        HLine(dc, cx - 2 + k, cx + 3 - k, y0 - k, colour);
}

void qel::skin::DrawDownArrow(CDC& dc, int cx, int y1, COLORREF colour)
{
    for (int k = 0; k < 3; ++k)
        HLine(dc, cx - 2 + k, cx + 3 - k, y1 + k, colour);
}

int SpinUpDelta(const NMHDR* header)
{
    if (header == nullptr)
        return 0;
    const int delta = reinterpret_cast<const NMUPDOWN*>(header)->iDelta;
    int lower = 0;
    int upper = 0;
    if (header->hwndFrom != nullptr && ::IsWindow(header->hwndFrom))
        ::SendMessage(header->hwndFrom, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    return upper < lower ? -delta : delta;
}

int SpinUpDirection(const NMHDR* header)
{
    const int delta = SpinUpDelta(header);
    return delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

namespace {
void VLine(CDC& dc, int x, int y0, int y1, COLORREF colour)
{
    if (y1 > y0)
        dc.FillSolidRect(x, y0, 1, y1 - y0, colour);
}
} // namespace

BEGIN_MESSAGE_MAP(CQelSpinButtonCtrl, CSpinButtonCtrl)
#if !defined(QEL_CLASSIC)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, &CQelSpinButtonCtrl::OnMouseLeave)
#endif
END_MESSAGE_MAP()

int CQelSpinButtonCtrl::HitPart(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return 0;
    if (GetStyle() & UDS_HORZ) {
        const int half = client.Width() / 2;
        return point.x < half ? 1 : point.x > half ? 2 : 0;
    }
    const int half = client.Height() / 2;
    return point.y < half ? 2 : point.y > half ? 1 : 0;
}

void CQelSpinButtonCtrl::OnMouseMove(UINT nFlags, CPoint point)
{
    CSpinButtonCtrl::OnMouseMove(nFlags, point);
    const int part = HitPart(point);
    qel::skin::SetHotPart(*this, m_nHotPart, part, part != 0);
}

LRESULT CQelSpinButtonCtrl::OnMouseLeave(WPARAM, LPARAM)
{
    qel::skin::SetHotPart(*this, m_nHotPart, HitPart(CPoint(-1, -1)), false);
    return 1;
}

void CQelSpinButtonCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    const HWND buddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    const bool disabled = !IsWindowEnabled() || (buddy != nullptr && !::IsWindowEnabled(buddy));
    if (buddy == nullptr)
        r = CRect(r.left - 1, r.top + 1, r.right - 1, r.bottom - 1);
    const bool horizontal = (GetStyle() & UDS_HORZ) != 0;
    if (horizontal)
        r.left += 1;
    qel::skin::FrameSolid(dc, r, qel::skin::Border);
    CRect inside = r;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, disabled ? qel::skin::Face : qel::skin::Window);
    const int w = r.Width(), h = r.Height();
    auto colourOf = [&](int part) {
        if (disabled)
            return qel::skin::GrayText;
        return m_nHotPart == part ? qel::skin::White : qel::skin::Text;
    };
    if (!horizontal) {
        const int cx = (r.left + r.right) / 2;
        if (!disabled && m_nHotPart == 2)
            dc.FillSolidRect(r.left, r.top, w, h / 2, qel::skin::Hot);
        const int y0 = (r.top + r.bottom) / 4 + (buddy != nullptr ? 1 : 2);
        qel::skin::DrawUpArrow(dc, cx, y0, colourOf(2));
        if (!disabled && m_nHotPart == 1)
            dc.FillSolidRect(r.left, r.top + 1 + h / 2, w, h / 2, qel::skin::Hot);
        const int y1 = static_cast<int>((r.top + r.bottom) * 0.75 - (buddy != nullptr ? 1 : 2));
        qel::skin::DrawDownArrow(dc, cx, y1, colourOf(1));
        return;
    }
    const int cy = (r.top + r.bottom) / 2;
    if (!disabled && m_nHotPart == 2)
        dc.FillSolidRect(r.left + 1 + w / 2, r.top, w / 2, h, qel::skin::Hot);
    const int x0 = static_cast<int>((r.left + r.right) * 0.75 + 1);
    for (int k = 0; k < 3; ++k)
        VLine(dc, x0 - 2 + k, cy - 2 + k, cy + 3 - k, colourOf(2));
    if (!disabled && m_nHotPart == 1)
        dc.FillSolidRect(r.left, r.top, w / 2, h, qel::skin::Hot);
    const int x1 = (r.left + r.right) / 4;
    for (int k = 0; k < 3; ++k)
        VLine(dc, x1 + 1 - k, cy - 2 + k, cy + 3 - k, colourOf(1));
}
