// The account sheet's "Risk (Equity)" page (104): the short and long sale
// position rules, odd-lot and mixed-lot rules, locating, wash trades and
// the loading and position options, bound to CAlRiskValues; its defaults
// are key RiskDefaults of section AcctMaint of the last-state ini file.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "Platform/Gui/PropertySheet.h"

class CAlRiskPage : public CPropertyPage {
    DECLARE_DYNAMIC(CAlRiskPage)
public:
    static constexpr UINT IDD = IDD_AL_RISK_PAGE;
    explicit CAlRiskPage(const CAcctItem* account);

    const CAcctItem* Account;
    qel::acctsheet::CAlRiskValues Values;
    // "Short sale:" and "Long sale:".
    CQelCombo ShortSaleCombo, LongSaleCombo;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

protected:
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    afx_msg void OnCancelShorts();
    afx_msg void OnConvertEtb();
    afx_msg void OnUpdateNotMpid(CCmdUI* pCmdUI);
    afx_msg void OnUpdateEtbOnly(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenOrderRules(CCmdUI* pCmdUI);
    afx_msg void OnUpdateStoppedSells(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLots(CCmdUI* pCmdUI);
    afx_msg void OnUpdateWashStopped(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
