// The account sheet's "Fees/Commission" page (1717): a commission schedule
// of the server or the account's own rate, unit, minimum, maximum and
// addition, for equity/futures and for options, and three fee switches.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <vector>

class CAlFeesPg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlFeesPg)
public:
    static constexpr UINT IDD = IDD_AL_FEES_PAGE;
    // `schedules`: the commission schedule names the Account List keeps.
    CAlFeesPg(const CAcctItem* account, std::vector<CString> schedules);
    const CAcctItem* Account;
    std::vector<CString> Schedules;
    qel::acctsheet::CAlFeesValues Values;
    // The rate, minimum, maximum and addition of each group (equity/futures
    // first): six decimals each.
    std::array<CDoubleEdit, 8> AmountEdits;

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void ShowAmounts();
    afx_msg void OnUpdateSchedule(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOwn(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptionsSchedule(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOptionsOwn(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};
