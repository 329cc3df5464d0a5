// The account sheet's "Risk II (Equity)" page (858): buying power and
// margin control, bound to CAlRisk2Values, whose tier lists the margin tier
// dialogs edit. Its defaults (commands 1696 and 1793, no buttons on its
// template) are keys Risk2Defaults, DefBuyMarginTiers and
// DefSellMarginTiers of section AcctMaint of the last-state ini file.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>

class CAlRisk2Page : public CPropertyPage {
    DECLARE_DYNAMIC(CAlRisk2Page)
public:
    static constexpr UINT IDD = IDD_AL_RISK2_PAGE;
    explicit CAlRisk2Page(const CAcctItem* account);

    const CAcctItem* Account;
    qel::acctsheet::CAlRisk2Values Values;
    std::array<CDoubleEdit, 12> Edits;
    // "Margin source:" and "Get buying power by".
    CQelCombo MarginSourceCombo, GetBpCombo;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnUpdateDayBp();
    afx_msg void OnUpdateNightBp();
    afx_msg void OnMarginTiers();
    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

protected:
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void UpdateBp(int multiplierId, int powerId);
    void ShowDecimals();
    afx_msg void OnBpControl();
    afx_msg void OnMarginControl();
    afx_msg void OnLeveragedEtf();
    afx_msg void OnPmMargin();
    afx_msg void OnUpdateBpControls(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFloating(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMarginControls(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNetPremiums(CCmdUI* pCmdUI);
    afx_msg void OnUpdateSuperManager(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRealizedNeg(CCmdUI* pCmdUI);
    afx_msg void OnUpdateUnrealizedNeg(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
