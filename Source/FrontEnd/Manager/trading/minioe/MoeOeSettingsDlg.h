// CMoeOeSettingsDlg (template 220, "Mini Order Entry Settings"): one mini
// order entry window's order defaults: the quantities by position state,
// the side when flat and the default buy and sell prices. The view fills
// the members, runs the dialog and takes them back on OK.
//
// Opening shows the quantities normalised: a QtyToOpen below 0 shows 1000,
// a QtyToInc below 0 "Balance", a QtyToClose of 0 or less its absolute value
// in "shares" (else a percentage). From then on m_nQtyToClose holds the
// shown value and m_nCloseUnit its unit; SignedQtyToClose() turns them back
// into the window's signed form.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;

class CMoeOeSettingsDlg : public CDialog {
public:
    enum { IDD = 220 };
    enum CloseUnits { UnitPercent = 0, UnitShares = 1 };
    // The label of the chosen quantity rule, and of the other one.
    static constexpr COLORREF ChosenLabel = 0xFF0000, OtherLabel = 0xE6E6E6;

    CMoeOeSettingsDlg(CGlobal* global, CWnd* parent);

    // The window's signed closing quantity: shares negated.
    int SignedQtyToClose() const { return m_nCloseUnit == UnitShares ? -m_nQtyToClose : m_nQtyToClose; }
    // The rule text is "Qty if closing pos".
    bool QtyIsClose() const;

    // --- The value members
    CString m_strFlatSide, m_strQtyRule, m_strQtyInc;
    int m_nQtyToOpen = 1000;
    int m_nQtyToClose = 0;
    int m_nCloseUnit = UnitPercent;
    int m_bPriceDef = TRUE;
    // -1: "Balance".
    int m_nQtyToInc = -1;
    double m_dBuyInc = 0, m_dSellInc = 0;
    CString m_strBuyPrice, m_strSellPrice;
    COLORREF m_clrIncLabel = OtherLabel, m_clrCloseLabel = OtherLabel;

    // The two price fields, made over their hidden placeholders.
    CPriceSpinCombo m_cbBuyPrice, m_cbSellPrice;

    // The idle pass: the rule labels' colours and the price fields' enabling.
    void UpdateControls();
    // "Restore to Global": the program-wide defaults shown.
    afx_msg void OnRestoreToGlobal();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Normalise();
    void ShowValues();
    bool ReadAndCheck();
    bool Refuse(UINT textId, UINT controlId);

    CGlobal* m_global;
    CQelEdit m_edQtyToOpen, m_edQtyToClose;
    CQelCombo m_cbFlatSide, m_cbCloseUnit, m_cbQtyRule;
    CQtyCombo m_cbQtyToInc;
};
