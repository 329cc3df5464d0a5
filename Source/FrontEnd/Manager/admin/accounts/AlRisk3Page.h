// The account sheet's "Risk III (Equity)" page (1958): the P/L control,
// the loss from max profit tiers, the balance control, the min/max limits
// and the auto-liquidate sessions, bound to CAlRisk3Values; its defaults
// are key Risk3Defaults of section AcctMaint of the last-state ini file.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>

class CComboBox;

// The action lists of the loss and balance limits: "Do nothing" to
// "Disable account", and "Auto-liquidate" where the station may
// auto-liquidate. Without the right an action stored as 'L' keeps its
// entry in its own list (so it stays 'L' unless another is picked).
bool StationMayAutoLiquidate();
void FillActionList(CComboBox* list, bool autoLiquidate, int loaded);
// The loss unit list: "$" at 0, "%" at 1.
void FillLossUnits(CComboBox* list);
// The first loss-from-max-profit tier's leave checks (threshold not
// negative, percentage 0 to 100); FALSE after the refusal.
BOOL CheckFirstLmpTier(CWnd& page, double threshold, int thresholdId, double percent, int percentId);

class CAlRisk3Pg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlRisk3Pg)
public:
    static constexpr UINT IDD = IDD_AL_RISK3_PAGE;
    explicit CAlRisk3Pg(const CAcctItem* account);

    const CAcctItem* Account;
    qel::acctsheet::CAlRisk3Values Values;
    // Maximum loss, re-enable loss, minimum balance, min and max close price.
    std::array<CDoubleEdit, 5> Edits;
    // The unit, the two source and the five action lists.
    std::array<CQelCombo, 8> Lists;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

protected:
    bool Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    bool Feature(unsigned bit) const;
    void ShowDecimals();
    afx_msg void OnTier2();
    afx_msg void OnUpdateLmp(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTier2(CCmdUI* pCmdUI);
    afx_msg void OnUpdateTier3(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePl(CCmdUI* pCmdUI);
    afx_msg void OnUpdateReenable(CCmdUI* pCmdUI);
    afx_msg void OnUpdateReenableAmount(CCmdUI* pCmdUI);
    afx_msg void OnUpdateBalance(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLimitBox(CCmdUI* pCmdUI);
    afx_msg void OnUpdateLimitValue(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
