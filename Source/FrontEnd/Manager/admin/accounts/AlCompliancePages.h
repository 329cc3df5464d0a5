// The account sheet's small pages: compliance ("Compliance", 1207),
// options risk ("Risk (Options)", 1962) and trainee ("Trainee", 1967).
// Each binds its controls to its value record.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"
#include "Platform/Gui/StdCtrl.h"

#include <initializer_list>

class CAlAcctSheet;

class CAlCompliancePg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlCompliancePg)
public:
    static constexpr UINT IDD = IDD_AL_COMPLIANCE_PAGE;
    explicit CAlCompliancePg(const CAcctItem* account);
    const CAcctItem* Account;
    qel::acctsheet::CAlComplianceValues Values;
    // "Threshold (from Last):": six decimals, never negative.
    CDoubleEdit AwayEdit;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAlOptionsRiskPg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlOptionsRiskPg)
public:
    static constexpr UINT IDD = IDD_AL_OPTIONS_RISK_PAGE;
    explicit CAlOptionsRiskPg(const CAcctItem* account);
    const CAcctItem* Account;
    qel::acctsheet::CAlOptionsRiskValues Values;
    // "Threshold (from Last):": six decimals, never negative.
    CDoubleEdit AwayEdit;
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CAlTraineePg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlTraineePg)
public:
    static constexpr UINT IDD = IDD_AL_TRAINEE_PAGE;
    explicit CAlTraineePg(const CAcctItem* account);
    const CAcctItem* Account;
    qel::acctsheet::CAlTraineeValues Values;
    // Day and night buying power (negatives allowed) and the maximum loss:
    // two decimals each.
    CDoubleEdit DayBuyPowerEdit, NightBuyPowerEdit, MaxLossEdit;
    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    afx_msg void OnUpdateTraineeControl(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMaxOpen(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

// A list emptied and filled with the texts in their order.
template <class Texts> void FillCombo(CComboBox* combo, const Texts& texts)
{
    if (combo == nullptr)
        return;
    combo->ResetContent();
    for (const TCHAR* text : texts)
        combo->AddString(text);
}
inline void FillCombo(CComboBox* combo, std::initializer_list<const TCHAR*> texts)
{
    FillCombo<std::initializer_list<const TCHAR*>>(combo, texts);
}

// The unit list of a threshold: the user's currency symbol, then "%".
void FillAwayUnits(CComboBox& combo);
// Sets an edit to a decimal amount: at most `decimals` places, trailing
// zeros dropped ("1.5" for 1.500000).
void SetAmountText(CWnd& page, int id, double value, int decimals);
