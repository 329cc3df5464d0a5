// The two date dialogs of the prior-date tabs and the date-range export:
// CTmPriorDateDlg ("Set Prior Date") picks one day before today, the prior
// business day or another; CTmDateRangeDlg ("Date Range") picks up to 31
// days ending today or earlier. Both only hand the dates back.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/MonthCalCtrl.h"

class CGlobal;

class CTmPriorDateDlg : public CDialog {
public:
    enum { IDD = IDD_TM_PRIOR_DATE };

    CTmPriorDateDlg(CGlobal* global, CWnd* parent);

    // In: the tab's date; after OK the chosen day.
    CTime Date;
    // The prior business date, "YYYYMMDD" (the day the server names).
    CString PriorBusinessDate;

    CQelDateTimeCtrl m_date;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CTime PriorDay() const;
    CGlobal* m_global = nullptr;
};

class CTmDateRangeDlg : public CDialog {
public:
    enum { IDD = IDD_TM_DATE_RANGE };
    static constexpr int MaxDays = 31;

    CTmDateRangeDlg(CGlobal* global, CWnd* parent);

    // After OK: the first and the last selected day.
    CTime First, Last;

    CMonthCalCtrl m_calendar;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CGlobal* m_global = nullptr;
};
