/*
 * Reads the system time once a second and paints it as text. Start and OnTimer store the reading
 * in m_time, RedrawTime formats it and forces a paint, and OnPaint formats again, so changed
 * settings show at the next repaint. The server offset is added only while formatting. Start needs
 * an existing window, because the timer belongs to it.
 */
#include "FrontEnd/Manager/framework/controls/QelDigitalClock.h"

#include "FrontEnd/Manager/framework/controls/QelTheme.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"

#include <ctime>

BEGIN_MESSAGE_MAP(CQelDigitalClock, CStatic)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CQelDigitalClock::CQelDigitalClock()
    : m_crBkgnd(GetSkinColor(COLOR_BTNFACE)), m_crText(GetSkinColor(COLOR_HIGHLIGHT))
{
}

void CQelDigitalClock::SetFontIndirect(const LOGFONT* lf)
{
    // The old font must go before a new one can be attached; a null lf leaves no font, and OnPaint
    // then draws with the memory DC's default.
    m_font.DeleteObject();
    if (lf != nullptr)
        m_font.CreateFontIndirect(lf);
    if (m_hWnd != nullptr && m_font.GetSafeHandle() != nullptr)
        SetFont(&m_font, TRUE);
}

CString CQelDigitalClock::FormatClockText(__time64_t time, bool b24Hours, bool bShowSeconds)
{
    struct tm local{};
    const bool ok = CTime(time).GetLocalTm(&local) != nullptr;
    const int h = ok ? local.tm_hour : -1;
    const int m = ok ? local.tm_min : -1;
    const int s = ok ? local.tm_sec : -1;
    CString text;
    if (b24Hours) {
        if (bShowSeconds)
            text.Format(L"%02d:%02d:%02d", h, m, s);
        else
            text.Format(L"%02d:%02d", h, m);
    } else if (h < 12) {
        // Midnight's hour is 12 on a 12-hour clock.
        const int hour = h == 0 ? 12 : h;
        if (bShowSeconds)
            text.Format(L"%d:%02d:%02d am", hour, m, s);
        else
            text.Format(L"%d:%02d am", hour, m);
    } else {
        // Noon stays 12 and later hours lose 12: 13:05 gives " 1:05 pm", padded to two places
        // unlike the morning hours.
        const int hour = h == 12 ? 12 : h - 12;
        if (bShowSeconds)
            text.Format(L"%2d:%02d:%02d pm", hour, m, s);
        else
            text.Format(L"%2d:%02d pm", hour, m);
    }
    return text;
}

void CQelDigitalClock::FormatTime()
{
    const __time64_t shown = m_bServerTime ? m_time + m_tsDelta.GetTimeSpan() : m_time;
    m_strTime = FormatClockText(shown, m_b24Hours, m_bShowSeconds);
}

bool CQelDigitalClock::Start()
{
    m_time = _time64(nullptr);
    RedrawTime();
    return m_hWnd != nullptr && SetTimer(kTimer, 1000, nullptr) != 0;
}

void CQelDigitalClock::RedrawTime()
{
    FormatTime();
    if (m_hWnd == nullptr)
        return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CQelDigitalClock::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kTimer) {
        // The time is read anew rather than counted up, so late or merged timer messages cause no
        // drift.
        m_time = _time64(nullptr);
        RedrawTime();
    }
    CStatic::OnTimer(nIDEvent);
}

void CQelDigitalClock::OnPaint()
{
    CPaintDC dc(this);
    // The text of the time now taken, also when the paint comes between ticks.
    FormatTime();
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    // Made from the paint DC: a fresh memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would be monochrome too.
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    CFont* oldFont = m_font.GetSafeHandle() ? memory.SelectObject(&m_font) : nullptr;
    memory.SetTextColor(m_crText);
    memory.SetBkMode(TRANSPARENT);
    memory.FillSolidRect(&client, m_crBkgnd);
    memory.DrawText(m_strTime, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    if (oldFont != nullptr)
        memory.SelectObject(oldFont);
    // A bitmap cannot be deleted while a DC holds it, and bitmap is destroyed before memory.
    memory.SelectObject(oldBitmap);
}
