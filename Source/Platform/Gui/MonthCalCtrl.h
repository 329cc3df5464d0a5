// CMonthCalCtrl: the month calendar ("SysMonthCal32"): one month of days
// under a title with arrows to the previous and next month, and today's date
// below (MCS_NOTODAY hides it). A click selects a day; with MCS_MULTISELECT
// a drag or a Shift+click selects a range of days from the first one, at
// most SetMaxSelCount days long (7 unless set). Moving to another month does
// not change the selection. The arrow keys move the selection by a day or a
// week, Page Up / Page Down by a month.
//
// The parent gets MCN_SELCHANGE (NMSELCHANGE) whenever the user changes the
// selection and MCN_SELECT when the user has chosen: at the release of the
// button or at a key (in a date-time picker's drop-down: at Enter).
#pragma once

#include "Platform/Core/Time.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Wnd.h"

class CMonthCalCtrl : public CWnd {
    DECLARE_DYNAMIC(CMonthCalCtrl)
public:
    CMonthCalCtrl() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // At pt, with the size the calendar needs.
    virtual BOOL Create(DWORD dwStyle, const POINT& pt, CWnd* pParentWnd, UINT nID);

    BOOL GetMinReqRect(RECT* pRect) const;
    int SetMonthDelta(int iDelta);
    int GetMonthDelta() const;
    // iDay 0 = Monday ... 6 = Sunday.
    BOOL SetFirstDayOfWeek(int iDay, int* lpnOld = nullptr);
    int GetFirstDayOfWeek(BOOL* pbLocal = nullptr) const;
    COLORREF GetColor(int nRegion) const;
    COLORREF SetColor(int nRegion, COLORREF ref);

    BOOL SetToday(const COleDateTime& refDateTime);
    BOOL SetToday(const CTime* pDateTime);
    BOOL SetToday(const LPSYSTEMTIME pDateTime);
    BOOL GetToday(COleDateTime& refDateTime) const;
    BOOL GetToday(CTime& refDateTime) const;
    BOOL GetToday(LPSYSTEMTIME pDateTime) const;

    // The selected day (single selection only).
    BOOL GetCurSel(COleDateTime& refDateTime) const;
    BOOL GetCurSel(CTime& refDateTime) const;
    BOOL GetCurSel(LPSYSTEMTIME pDateTime) const;
    BOOL SetCurSel(const COleDateTime& refDateTime);
    BOOL SetCurSel(const CTime& refDateTime);
    BOOL SetCurSel(const LPSYSTEMTIME pDateTime);

    // The selected range (MCS_MULTISELECT only); a range longer than the
    // maximum count, or reversed, is refused.
    BOOL SetMaxSelCount(int nMax);
    int GetMaxSelCount() const;
    BOOL GetSelRange(COleDateTime& refMinRange, COleDateTime& refMaxRange) const;
    BOOL GetSelRange(CTime& refMinRange, CTime& refMaxRange) const;
    BOOL GetSelRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;
    BOOL SetSelRange(const COleDateTime& pMinRange, const COleDateTime& pMaxRange);
    BOOL SetSelRange(const CTime& pMinRange, const CTime& pMaxRange);
    BOOL SetSelRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);

    // The days that can be chosen; a null pointer leaves that end open.
    BOOL SetRange(const COleDateTime* pMinRange, const COleDateTime* pMaxRange);
    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
    BOOL SetRange(const LPSYSTEMTIME pMinRange, const LPSYSTEMTIME pMaxRange);
    // GDTR_MIN | GDTR_MAX for the ends that are set.
    DWORD GetRange(COleDateTime* pMinRange, COleDateTime* pMaxRange) const;
    DWORD GetRange(CTime* pMinRange, CTime* pMaxRange) const;
    DWORD GetRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange) const;

    // GMR_VISIBLE: the first and last day of the shown month; GMR_DAYSTATE:
    // the first and last day drawn (the trailing days of the neighbours).
    // The number of months between them.
    int GetMonthRange(COleDateTime& refMinRange, COleDateTime& refMaxRange, DWORD dwFlags) const;
    int GetMonthRange(LPSYSTEMTIME pMinRange, LPSYSTEMTIME pMaxRange, DWORD dwFlags) const;
    // What lies at pMCHitTest->pt: an MCHT_* value, also left in uHit.
    DWORD HitTest(PMCHITTESTINFO pMCHitTest);
};

namespace qel::gui {
// Registers the month calendar's class (with the other common controls).
void EnsureMonthCalClass();
} // namespace qel::gui
