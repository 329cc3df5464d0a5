// CClockView: the clock's form (the empty child dialog 240) over its two
// controls, the digital read-out CQelDigitalClock and the analogue dial
// CClockCtrl, one of them shown. It reads and writes the clock's keys of
// "Clock-0", applies them to the controls, moves the window by a right drag
// (a right click opens the window menu) and runs "Settin&gs..." (32895).
#pragma once

#include "FrontEnd/Manager/framework/controls/ClockCtrl.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/QelDigitalClock.h"
#include "Platform/Gui/FormView.h"
#include "Platform/Gui/GdiObject.h"

#include <functional>
#include <memory>

class CClockFrame;

class CClockView : public CFormView {
    DECLARE_DYNCREATE(CClockView)
public:
    static constexpr COLORREF DefaultBack = RGB(24, 24, 24), DefaultText = RGB(88, 184, 254);
    static constexpr int DefaultFontSize = 24;
    static constexpr LPCTSTR DefaultFontName = _T("Microsoft Sans Serif");

    CClockView();
    ~CClockView() override;

    void OnInitialUpdate() override;

    // The keys of the section (defaults where missing).
    void LoadSettings();
    // The flags, colours, font and offset to both controls; one shown.
    void ApplySettings();
    // The offset (server time delta plus time-zone offset) to both
    // controls.
    void ApplyTimeOffset();
    // Every key but the window keys; the obsolete bar keys go.
    void WriteSettings();
    // "Settin&gs...": the dialog, then applied and written on OK.
    void EditSettings();

    // Seconds: the application's server time delta plus its time-zone
    // offset.
    static __int64 TimeOffset();
    // The user's locale time format ("HH:mm:ss"); tests replace it.
    static std::function<CString()>& TimeFormatSource();
    // `24Hour`'s default: the locale's time format has "H".
    static bool LocaleUses24Hour();

    bool Digital = true, ShowSeconds = true, Hour24 = true, ServerTime = false;
    COLORREF BackColour = DefaultBack, TextColour = DefaultText;
    std::unique_ptr<CFont> Font;
    CQelDigitalClock DigitalClock;
    CClockCtrl AnalogueClock;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSettingsCommand();
    DECLARE_MESSAGE_MAP()

private:
    CClockFrame* Frame() const;
    CHeaderFrameDrag m_drag{CHeaderFrameDrag::ClickBox::OpenRightBottom};
    __int64 m_offset = 0;
};
