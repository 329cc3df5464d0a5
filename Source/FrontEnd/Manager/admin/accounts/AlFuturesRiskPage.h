// The account sheet's "Risk (Futures)" page (112): margin control, the
// P/L, loss from max profit and balance controls, the credit and the
// loading options of a futures account, bound to CAlFuturesRiskValues.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>

class CAlFuturesRiskPg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlFuturesRiskPg)
public:
    static constexpr UINT IDD = IDD_AL_FUTURES_RISK_PAGE;
    explicit CAlFuturesRiskPg(const CAcctItem* account);

    const CAcctItem* Account;
    qel::acctsheet::CAlFuturesRiskValues Values;
    // Credit, maximum loss, minimum balance.
    std::array<CDoubleEdit, 3> Edits;
    // The unit and the three action lists.
    std::array<CQelCombo, 4> Lists;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    afx_msg void OnUpdateMargin(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePl(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLmp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBalance(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLoading(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenOrders(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
