/*
 * Draws an analogue clock and moves its hands from a timer. SetRealTime starts the timer, each
 * tick takes the time through TakeTime and hands it to SetTime, and DrawHands erases the old hands
 * and draws the new ones directly on the client area. OnPaint instead draws face and hands in full
 * on a freshly erased background. Both paths share the stored hour, minute and second, which must
 * match the hands on the screen, because erasing redraws them from these values. A radius below 0
 * means that no layout has been made yet.
 */
#include "FrontEnd/Manager/framework/controls/ClockCtrl.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/MessageMap.h"

#include <algorithm>
#include <cmath>

BEGIN_MESSAGE_MAP(CClockCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CClockCtrl::CClockCtrl()
    : m_crHands(GetSkinColor(COLOR_HIGHLIGHT)), m_crMarks(GetSkinColor(COLOR_BTNFACE)),
      m_crBackground(GetSkinColor(COLOR_BTNFACE))
{
}

// Sixty positions make a full turn. Position 0 gives -pi/2, which points straight up because y
// grows downwards, and position 15 gives 0, to the right.
double CClockCtrl::MinuteToRadian(int nPosition) { return (nPosition - 15) * 3.14159 / 30; }

CPoint CClockCtrl::ComputePoint(int nPosition, double fraction) const
{
    const double angle = MinuteToRadian(nPosition);
    // With the centre at (100, 100) and both radii 100, position 15 at fraction 0.9 gives (190,
    // 100).
    return CPoint(m_ptCentre.x + static_cast<int>(std::cos(angle) * m_nRadiusX * fraction + 0.5),
        m_ptCentre.y + static_cast<int>(std::sin(angle) * m_nRadiusY * fraction + 0.5));
}

void CClockCtrl::RecalcLayout()
{
    CRect client;
    GetClientRect(&client);
    m_ptCentre = CPoint(client.Width() / 2, client.Height() / 2);
    m_nRadiusX = client.Width() / 2;
    m_nRadiusY = client.Height() / 2;
    // A twentieth of the smaller radius, but at least 2: radius 100 gives 5, radius 30 gives 2.
    m_nMarkSize = std::max(std::min(m_nRadiusX, m_nRadiusY) / 20, 2);
    Invalidate(TRUE);
}

int CClockCtrl::GetHandPoints(int nValue, Hand kind, std::array<CPoint, 4>& points) const
{
    if (kind == Hand::Second) {
        points[0] = m_ptCentre;
        points[1] = ComputePoint(nValue, 0.8);
        return 2;
    }
    const double length = kind == Hand::Hour ? 0.5 : 0.7;
    // A slim kite: a short tail opposite the tip (half a turn is 30), and a corner a quarter turn
    // to either side. Positions beyond 59 or below 0 need no wrapping, since the angle simply runs
    // on: 75 points the same way as 15.
    points[0] = ComputePoint(nValue + 30, 0.1);
    points[1] = ComputePoint(nValue + 15, 0.05);
    points[2] = ComputePoint(nValue, length);
    points[3] = ComputePoint(nValue - 15, 0.05);
    return 4;
}

// For the hour and minute hands, draw chooses between the hand's colours and the background
// colour. The second hand ignores it, because each call toggles the line; every drawing must
// therefore be matched by exactly one erasing with the same value, or a stray line remains.
void CClockCtrl::DrawHand(CDC& dc, int nValue, Hand kind, bool draw)
{
    std::array<CPoint, 4> points;
    const int count = GetHandPoints(nValue, kind, points);
    if (kind == Hand::Second) {
        // Drawn the same way twice, the XOR line is gone again.
        const int oldRop = dc.SetROP2(R2_NOTXORPEN);
        dc.MoveTo(points[0]);
        dc.LineTo(points[1]);
        dc.SetROP2(oldRop);
        return;
    }
    CBrush brush;
    brush.CreateSolidBrush(draw ? m_crHands : m_crBackground);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, draw ? RGB(0, 0, 0) : m_crBackground);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Polygon(points.data(), count);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CClockCtrl::DrawHands(CDC& dc, int nHour, int nMinute, int nSecond, bool full)
{
    // The hour hand advances one position every 12 minutes: 3:36 gives 15 + 3 = 18.
    const int hourPos = [](int h, int m) { return h * 5 + m / 12; }(nHour, nMinute);
    if (full) {
        if (m_bShowHours)
            DrawHand(dc, hourPos, Hand::Hour, true);
        if (m_bShowMinutes)
            DrawHand(dc, nMinute, Hand::Minute, true);
        if (m_bShowSeconds)
            DrawHand(dc, nSecond, Hand::Second, true);
    } else if (nHour != m_nHour || nMinute != m_nMinute) {
        // The second hand goes first, while the pixels under it are still those it was drawn over,
        // and comes back last, on top of the new hands. Both old hands are erased before either
        // new one is drawn, so that erasing cannot cut into a new hand.
        if (m_bShowSeconds)
            DrawHand(dc, m_nSecond, Hand::Second, false);
        if (m_bShowMinutes)
            DrawHand(dc, m_nMinute, Hand::Minute, false);
        if (m_bShowHours)
            DrawHand(dc, m_nHour * 5 + m_nMinute / 12, Hand::Hour, false);
        if (m_bShowHours)
            DrawHand(dc, hourPos, Hand::Hour, true);
        if (m_bShowMinutes)
            DrawHand(dc, nMinute, Hand::Minute, true);
        if (m_bShowSeconds)
            DrawHand(dc, nSecond, Hand::Second, true);
    } else if (m_bShowSeconds) {
        DrawHand(dc, m_nSecond, Hand::Second, false);
        DrawHand(dc, nSecond, Hand::Second, true);
    }
    // Stored only now, as the erasing above needs the old values.
    m_nHour = nHour;
    m_nMinute = nMinute;
    m_nSecond = nSecond;
}

void CClockCtrl::DrawFace(CDC& dc)
{
    if (!m_bShowPoints)
        return;
    const COLORREF light = GetSkinColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSkinColor(COLOR_BTNSHADOW);
    for (int pos = 0; pos < 60; ++pos) {
        const CPoint p = ComputePoint(pos, 0.9);
        if (pos % 5 == 0) {
            // Half the side of the square: mark size 5 gives 3. At radius 100 the mark at position
            // 15 then begins 87 from the centre, beyond the second hand's tip at 80, so a tick
            // leaves it untouched.
            const int grow = m_nMarkSize / 2 + 1;
            CRect mark(p.x - grow, p.y - grow, p.x + grow, p.y + grow);
            CBrush brush;
            brush.CreateSolidBrush(m_crMarks);
            CBrush* old = dc.SelectObject(&brush);
            dc.Rectangle(&mark);
            dc.SelectObject(old);
            if (m_b3dPoints)
                dc.Draw3dRect(&mark, light, shadow);
        } else if (m_bShowMinorPoints) {
            CRect dot(p.x - 1, p.y - 1, p.x + 1, p.y + 1);
            dc.Draw3dRect(&dot, light, shadow);
        }
    }
}

void CClockCtrl::SetTime(int nHour, int nMinute, int nSecond)
{
    if (m_hWnd == nullptr || m_nRadiusX < 0) {
        // Not painted yet: the first paint draws the hands at this time.
        m_nHour = nHour;
        m_nMinute = nMinute;
        m_nSecond = nSecond;
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        return;
    }
    CClientDC dc(this);
    DrawHands(dc, nHour, nMinute, nSecond, false);
}

void CClockCtrl::TakeTime(int& hour, int& minute, int& second) const
{
    __time64_t now = _time64(nullptr);
    // The offset is added before the conversion to local time.
    if (m_bServerTime)
        now += m_tsDelta.GetTimeSpan();
    struct tm local{};
    if (CTime(now).GetLocalTm(&local) == nullptr) {
        hour = minute = second = -1;
        return;
    }
    hour = local.tm_hour % 12;
    minute = local.tm_min;
    second = local.tm_sec;
}

void CClockCtrl::SetRealTime(BOOL bRealTime)
{
    m_bRealTime = bRealTime;
    if (!bRealTime) {
        // The id is cleared below even without a window, so a later start is not taken for one
        // already running.
        if (m_nTimerID != 0 && m_hWnd != nullptr)
            KillTimer(m_nTimerID);
        m_nTimerID = 0;
        return;
    }
    // A full repaint, the face under the hands too. Not painted at once:
    // from PreSubclassWindow the paint would still reach the static's own
    // procedure.
    if (m_hWnd != nullptr)
        Invalidate(TRUE);
    // A running timer is kept, so repeated calls do not start a second one.
    if (m_nTimerID != 0 || m_hWnd == nullptr)
        return;
    int h = 0, m = 0, s = 0;
    TakeTime(h, m, s);
    SetTime(h, m, s);
    // At 200 ms the second hand follows a new second within about a fifth of a second. If SetTimer
    // fails, the id stays 0, GetRealTime reports FALSE and a later call tries again.
    m_nTimerID = SetTimer(kTimer, 200, nullptr);
}

void CClockCtrl::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Real time is on by default, so the clock starts when attached; SetRealTime(FALSE) before
    // that only stores the flag and prevents it.
    if (m_bRealTime)
        SetRealTime(TRUE);
}

void CClockCtrl::OnPaint()
{
    CPaintDC dc(this);
    // RecalcLayout invalidates again and so brings one more paint, which finds the radius set and
    // skips this.
    if (m_nRadiusX < 0)
        RecalcLayout();
    DrawFace(dc);
    DrawHands(dc, m_nHour, m_nMinute, m_nSecond, true);
}

BOOL CClockCtrl::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    // The same colour DrawHand erases with; a different one would leave traces of the old hands.
    pDC->FillSolidRect(&client, m_crBackground);
    return TRUE;
}

void CClockCtrl::OnSize(UINT nType, int cx, int cy)
{
    CStatic::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CClockCtrl::OnTimer(UINT_PTR nIDEvent)
{
    CStatic::OnTimer(nIDEvent);
    // A WM_TIMER already queued when the timer was killed can still arrive; the id is 0 by then.
    if (m_nTimerID == 0 || nIDEvent != m_nTimerID)
        return;
    int h = 0, m = 0, s = 0;
    TakeTime(h, m, s);
    SetTime(h, m, s);
}

void CClockCtrl::OnDestroy()
{
    // The window still exists here, so the timer can be killed. This also clears m_bRealTime, so
    // the object does not start by itself if attached to another window later.
    SetRealTime(FALSE);
    CStatic::OnDestroy();
}
