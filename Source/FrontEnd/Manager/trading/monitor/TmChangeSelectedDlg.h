// CTmChangeSelectedDlg: "Change Selected Orders", one price rule for every
// selected working order: the order's own price ("Current"), "(Last)",
// "(Bid)", "(Ask)" or "MKT", plus an increment. The list index is the price
// action code the view applies; the dialog only checks the choice.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CTmChangeSelectedDlg : public CDialog {
public:
    enum { IDD = IDD_TM_CHANGE_SELECTED };

    // `priceInc`: the increment's step (the setting PriceInc).
    explicit CTmChangeSelectedDlg(double priceInc = 0.01);
    ~CTmChangeSelectedDlg() override;

    // After OK: the price action code (-1 none) and the increment.
    int PriceChoice = 0;
    double Increment = 0;

    CQelCombo m_price;
    CDoubleEdit m_increment;
    CQelSpinButtonCtrl m_spin;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnSpin(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void UpdateEnabling();
    double m_priceInc;
};
