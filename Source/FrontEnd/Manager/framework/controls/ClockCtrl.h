// CClockCtrl: a static control drawing an analogue clock face (elliptical in
// a non-square control) with hour, minute and second hands, local or server
// time. It runs from subclassing (timer 1, 200 ms); a tick erases and
// redraws only the hands on a client DC, the second hand by XOR, and the
// face is drawn only when the control paints.
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/StdCtrl.h"

#include <array>

class CClockCtrl : public CStatic {
public:
    static constexpr UINT_PTR kTimer = 1;
    enum class Hand { Hour, Minute, Second };

    CClockCtrl();
    ~CClockCtrl() override = default;

    void SetShowHours(BOOL b) { Change(m_bShowHours, b); }
    void SetShowMinutes(BOOL b) { Change(m_bShowMinutes, b); }
    void SetShowSeconds(BOOL b) { Change(m_bShowSeconds, b); }
    void SetShowPoints(BOOL b) { Change(m_bShowPoints, b); }
    void SetShowMinorPoints(BOOL b) { Change(m_bShowMinorPoints, b); }
    void Set3dPoints(BOOL b) { Change(m_b3dPoints, b); }
    void SetHourMinutesHandColor(COLORREF cr) { Change(m_crHands, cr); }
    void SetBackgroundColor(COLORREF cr) { Change(m_crBackground, cr); }
    void SetServerTime(BOOL b) { m_bServerTime = b; }
    void SetTimeDelta(CTimeSpan delta) { m_tsDelta = delta; }
    BOOL GetShowSeconds() const { return m_bShowSeconds; }
    COLORREF GetHourMinutesHandColor() const { return m_crHands; }
    COLORREF GetBackgroundColor() const { return m_crBackground; }
    BOOL GetRealTime() const { return m_nTimerID != 0; }
    int GetHour() const { return m_nHour; }
    int GetMinute() const { return m_nMinute; }
    int GetSecond() const { return m_nSecond; }

    // Moves the hands to the time (hour 0-11) on a client DC.
    void SetTime(int nHour, int nMinute, int nSecond);
    void SetRealTime(BOOL bRealTime);

    // The corners of a hand's shape (the second hand: centre and tip).
    int GetHandPoints(int nValue, Hand kind, std::array<CPoint, 4>& points) const;
    CPoint ComputePoint(int nPosition, double fraction) const;
    static double MinuteToRadian(int nPosition);

protected:
    template <typename T> void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        if (m_hWnd != nullptr) {
            Invalidate(TRUE);
            UpdateWindow();
        }
    }
    void RecalcLayout();
    void DrawFace(CDC& dc);
    void DrawHand(CDC& dc, int nValue, Hand kind, bool draw);
    void DrawHands(CDC& dc, int nHour, int nMinute, int nSecond, bool full);
    // The time now, with the offset in server-time mode.
    void TakeTime(int& hour, int& minute, int& second) const;

    void PreSubclassWindow() override;
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    COLORREF m_crHands;
    COLORREF m_crMarks;
    COLORREF m_crBackground;
    CPoint m_ptCentre{0, 0};
    int m_nRadiusX = -1;
    int m_nRadiusY = -1;
    int m_nMarkSize = -1;
    int m_nHour = 0;
    int m_nMinute = 0;
    int m_nSecond = 0;
    UINT_PTR m_nTimerID = 0;
    BOOL m_bRealTime = TRUE;
    BOOL m_bShowHours = TRUE;
    BOOL m_bShowMinutes = TRUE;
    BOOL m_bShowSeconds = TRUE;
    BOOL m_bShowPoints = TRUE;
    BOOL m_bShowMinorPoints = TRUE;
    BOOL m_b3dPoints = TRUE;
    BOOL m_bServerTime = FALSE;
    CTimeSpan m_tsDelta;
};
