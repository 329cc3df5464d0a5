// The movers windows' list choices: "Options Most Active List" (form 2401,
// CSelectOptionsMostActiveDlg: the list type) and "Risers and Fallers
// List" (form 2399, CSelectRisersAndFallersDlg: the list type and the
// interval). The caller puts its choice in, runs the dialog through
// CGlobal::DoModalDialog and, after OK, takes the numbers back: always
// the index of the text shown, never a position in the sorted interval
// list.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/Dialog.h"

class CSelectOptionsMostActiveDlg : public CDialog {
public:
    static constexpr UINT FormId = 2401, TypeId = 1159;
    // 0 "Most Active Options", 1 "Most Active Underliers".
    static constexpr int TypeCount = 2;
    static CString TypeText(int type);

    explicit CSelectOptionsMostActiveDlg(CWnd* parent = nullptr);
    // In and out; -1: none.
    int Type = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    CQelCombo m_type;
};

class CSelectRisersAndFallersDlg : public CDialog {
public:
    static constexpr UINT FormId = 2399, TypeId = 1159, IntervalId = 1063;
    // 0 "Most Active", 1 "$ Gainers", 2 "$ Losers", 3 "% Gainers",
    // 4 "% Losers"; intervals 0 "Intraday", 1 "15 min", 2 "60 min",
    // 3 "Extended".
    static constexpr int TypeCount = 5, IntervalCount = 4;
    static CString TypeText(int type);
    static CString IntervalText(int interval);

    explicit CSelectRisersAndFallersDlg(CWnd* parent = nullptr);
    // In and out; -1: none.
    int Type = -1, Interval = -1;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnTypeChanged();
    DECLARE_MESSAGE_MAP()

private:
    CQelCombo m_type, m_interval;
    // "Most Active" has no interval.
    void EnableInterval();
};
