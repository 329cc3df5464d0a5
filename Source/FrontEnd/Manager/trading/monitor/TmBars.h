// The trade monitor's two dialog bars: the tab bar CTmOtBar (template 491,
// docked at the bottom) whose five tabs choose what the view lists, and the
// instrument bar CTmInstBar (template 687, docked at the top, hidden unless
// shown) whose four switches choose the instrument kinds listed.
#pragma once

#include "FrontEnd/Manager/framework/controls/QelTabCtrl.h"
#include "Platform/Gui/ControlBar.h"

class CSingleMonitorView;

class CTmOtBar : public CDialogBar {
public:
    CTmOtBar() = default;
    ~CTmOtBar() override = default;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    using CDialogBar::Create;
    // The tab texts: the three of today, then the prior business date's.
    void InsertTabs(const CString& priorDate);

    CQelTabCtrl Tabs;
    CSingleMonitorView* View = nullptr;

protected:
    afx_msg void OnSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class CTmInstBar : public CDialogBar {
public:
    CTmInstBar() = default;
    ~CTmInstBar() override = default;

    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) override;
    using CDialogBar::Create;
    // The boxes show the switches; `save` takes the switches from the boxes.
    void Exchange(bool save);
    // Whether the switch of an instrument kind ('E', 'O', 'F', 'X') is set;
    // another kind is never listed.
    bool IsShown(char instrument) const;

    CSingleMonitorView* View = nullptr;
    int Equity = 1, Options = 1, Futures = 1, Forex = 1;

protected:
    afx_msg void OnSwitch();
    DECLARE_MESSAGE_MAP()
};
