// CDateTimeCtrl: the date-time picker ("SysDateTimePick32"): a date or a time
// shown in a format (DTS_SHORTDATEFORMAT "M/d/yyyy", DTS_LONGDATEFORMAT
// "dddd, MMMM d, yyyy", DTS_TIMEFORMAT "h:mm:ss tt", or SetFormat's own,
// such as "HH:mm:ss" or "MM/dd/yyyy"; text in single quotes is shown as it
// stands). One field at a time is selected: Left and Right choose it, Up and
// Down step it (within the field: the day wraps inside its month), digits
// type it, and A / P choose the half of the day. The window text is the
// formatted value.
//
// With DTS_UPDOWN the right end holds two arrows that step the selected
// field; otherwise a drop button (or F4, or Alt+Down) opens a month calendar
// below the picker: DTN_DROPDOWN is sent once it exists (DTM_GETMONTHCAL
// reaches it; DTM_CLOSEMONTHCAL closes it at once), DTN_CLOSEUP when it
// goes. DTS_SHOWNONE adds a check box: clear, the picker holds no value
// (GDT_NONE). Every change the user makes sends DTN_DATETIMECHANGE with
// GDT_VALID and the value, or GDT_NONE.
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MonthCalCtrl.h"
#include "Platform/Gui/Wnd.h"

class CDataExchange;

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
public:
    CDateTimeCtrl() = default;
    ~CDateTimeCtrl() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    COLORREF GetMonthCalColor(int iColor) const;
    COLORREF SetMonthCalColor(int iColor, COLORREF ref);
    // nullptr: back to the style's format.
    BOOL SetFormat(LPCTSTR pstrFormat);
    // The open calendar, nullptr while none is open.
    CMonthCalCtrl* GetMonthCalCtrl() const;
    CFont* GetMonthCalFont() const;
    void SetMonthCalFont(HFONT hFont, BOOL bRedraw = TRUE);
    void CloseMonthCal() const;

    // A null pointer leaves that end open.
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    // GDTR_MIN | GDTR_MAX for the ends that are set.
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;

    // A null or null-status value clears the check box (DTS_SHOWNONE).
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const CTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(LPSYSTEMTIME pTimeNew = nullptr);
    // GDT_VALID or GDT_NONE.
    DWORD GetTime(CTime& timeDest) const;
    DWORD GetTime(LPSYSTEMTIME pTimeDest) const;
    // FALSE with a null-status value when the picker holds none.
    BOOL GetTime(COleDateTime& timeDest) const;

private:
    // What GetMonthCalCtrl answers for a calendar no object of the
    // program's own has taken (it only names the window).
    mutable CMonthCalCtrl m_calendar;
};

// Dialog data of a picker and of a month calendar: the value in, or out.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CString& value);
void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDX_MonthCalCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
