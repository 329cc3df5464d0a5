// "Equities" (template 123): the defaults every order entry window prefills
// quantity, side and price with, and the trailing-stop defaults. The page
// holds its values in its key table's slots (COeValuePage); the settings
// dialog fills them, calls InitValues, and writes them back after OK.
#pragma once

#include "FrontEnd/Manager/core/app/settings/OeValuePage.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "Platform/Gui/PropertySheet.h"

class CGenOesPage : public CPropertyPage, public COeValuePage {
    DECLARE_DYNAMIC(CGenOesPage)
public:
    static constexpr UINT IDD = 123;
    // Positions of the closing unit's list: the sign of QtyToClose.
    enum CloseUnits { UnitPercent = 0, UnitShares = 1 };
    CGenOesPage();
    ~CGenOesPage() override;

    // After the fill from the settings: a QtyToOpen below 0 becomes 1000, a
    // QtyToClose of 0 or less its magnitude in "shares", a positive one
    // stays in "%"; then the copy of the values as they opened is taken.
    void InitValues();
    // The idle rule of the price controls: a stop type only beside a
    // keyword price ("(Ask)"), every price control only while "Price" is on.
    void UpdatePriceControls();
    void RestoreDefaults();

    int CloseUnit = UnitShares, ShownCloseUnit = UnitShares;
    CString PrefillText, ShownPrefillText;
    BOOL AcctByPosChecked = FALSE;

    // What the station allows, set before the sheet opens.
    bool TrailingStops = false; // Features bit 16
    wchar_t RiskLevel = 0;      // 'L': no "STP"
    bool ServerStops = false;   // "S-STP"
    double PriceIncs[4] = {};   // the spin steps: plain, last digit, shift, shift last digit

    // The four price combos, made over the edits 1356, 1357, 1267, 1270.
    CPriceSpinCombo BuyCombo, SellCombo, PreBuyCombo, PreSellCombo;
    // The trailing amount (1336) and increment (1360): decimals only, at
    // most 6 of them.
    CDoubleEdit TrailAmtEdit, TrailIncEdit;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnRestoreDefaults() { RestoreDefaults(); }
    afx_msg void OnAcctByPos();
    afx_msg void OnUpdatePriceAsNum(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAcctByPosType(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTrailing(CCmdUI* pCmdUI);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    // The slot values into the controls the data exchange leaves alone.
    void ShowValues();
    // The controls back into the slots, check by check; FALSE after a
    // refusal (shown, the focus on its control).
    BOOL ReadAndCheck();
    // The members the data exchange moves.
    int m_qtyToOpen = 0, m_qtyToClose = 0, m_priceDef = 0, m_priceAsNum = 0, m_autoTstp = 0, m_qtyPerSym = 0,
        m_propagate = 0, m_takeJoin = 0;
    double m_trailAmt = 0, m_trailInc = 0;
    CString m_locateBroker;
};
