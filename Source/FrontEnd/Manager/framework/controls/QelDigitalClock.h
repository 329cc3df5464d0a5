// CQelDigitalClock: a static control showing the time as text, 12- or
// 24-hour, with or without seconds, local or server time (the local time
// plus an offset the owner supplies). Once started it takes the time every
// second (timer 2) and repaints through a memory bitmap without erasing.
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"

class CQelDigitalClock : public CStatic {
public:
    static constexpr UINT_PTR kTimer = 2;

    CQelDigitalClock();
    ~CQelDigitalClock() override = default;

    void SetShowSeconds(bool bShow) { m_bShowSeconds = bShow; }
    bool GetShowSeconds() const { return m_bShowSeconds; }
    void Set24Hours(bool b24) { m_b24Hours = b24; }
    bool Get24Hours() const { return m_b24Hours; }
    void SetServerTime(bool bServer) { m_bServerTime = bServer; }
    bool GetServerTime() const { return m_bServerTime; }
    void SetTimeDelta(CTimeSpan delta) { m_tsDelta = delta; }
    void SetBkgndColor(COLORREF cr) { m_crBkgnd = cr; }
    void SetTextColor(COLORREF cr) { m_crText = cr; }
    void SetFontIndirect(const LOGFONT* lf);

    // Takes the time, shows it and starts the 1 s timer; whether it started.
    bool Start();
    void RedrawTime();
    const CString& GetTimeText() const { return m_strTime; }

    // The text of a local time: the fields of `time` (after the offset).
    static CString FormatClockText(__time64_t time, bool b24Hours, bool bShowSeconds);

protected:
    void FormatTime();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    bool m_bShowSeconds = true;
    bool m_b24Hours = false;
    bool m_bServerTime = false;
    CFont m_font;
    CString m_strTime;
    COLORREF m_crBkgnd;
    COLORREF m_crText;
    CTimeSpan m_tsDelta;
    // The clock's time as taken, without the offset: a repaint between two
    // ticks must not add the offset again.
    __time64_t m_time = 0;
};
