// The position summary's two maintenance dialogs of its own:
// CPsExerciseDlg (template 553) asks how many contracts of a long option
// position to exercise; CPsAvgPriceDlg (template 915) shows the average
// buy, sell and net prices of the selected rows.
#pragma once

#include "FrontEnd/Manager/trading/positions/PositionMaintIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CPsExerciseDlg : public CDialog {
public:
    enum { IDD = IDD_PS_EXERCISE };
    explicit CPsExerciseDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    int m_max = 0;       // the position's contracts
    int m_contracts = 0; // proposed, then entered

    // The entered count's refusal text id (6479 none or 0, 6481 above the
    // position); 0 when it is accepted.
    static UINT Refusal(const CString& text, int max, int& contracts);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class CPsAvgPriceDlg : public CDialog {
public:
    enum { IDD = IDD_PS_AVERAGE_PRICES };
    explicit CPsAvgPriceDlg(CWnd* parent = nullptr) : CDialog(IDD, parent) {}

    CString m_buyText, m_sellText, m_netText;
    bool m_approximate = false; // the Spreads tab's figures

    static constexpr COLORREF BuyColour = RGB(88, 184, 254);
    static constexpr COLORREF SellColour = RGB(255, 72, 72);

protected:
    BOOL OnInitDialog() override;
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
