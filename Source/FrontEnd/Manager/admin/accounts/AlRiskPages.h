// The account sheet's risk pages. The risk page is AlRiskPage.h, risk II
// AlRisk2Page.h, risk III AlRisk3Page.h, futures risk AlFuturesRiskPage.h,
// the symbol page AlSymbolPage.h; the contract page is still in its least
// form here: each holds its value record (loaded from the account,
// read by the request builder, written by the import) on its own template
// with its caption; their controls are still to come.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/admin/accounts/AlFuturesRiskPage.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk2Page.h"
#include "FrontEnd/Manager/admin/accounts/AlRisk3Page.h"
#include "FrontEnd/Manager/admin/accounts/AlRiskPage.h"
#include "FrontEnd/Manager/admin/accounts/AlSymbolPage.h"
#include "Platform/Gui/PropertySheet.h"

template <class V, UINT Template> class CAlRecordPage : public CPropertyPage {
public:
    static constexpr UINT IDD = Template;
    explicit CAlRecordPage(const CAcctItem* account) : CPropertyPage(Template), Account(account) { Values.Load(account); }
    const CAcctItem* Account;
    V Values;
};

class CAlContractPg : public CAlRecordPage<qel::acctsheet::CAlContractValues, IDD_AL_CONTRACT_PAGE> {
public:
    using CAlRecordPage::CAlRecordPage;
    void DoDataExchange(CDataExchange* pDX) override
    {
        CPropertyPage::DoDataExchange(pDX);
        DDX_Check(pDX, 1936, Values.PositionLimit);
        DDX_Check(pDX, 1937, Values.OrderSizeLimit);
    }
};
