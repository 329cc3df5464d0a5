// The account sheet's "Contracts" page (1961, a CAlLimitListPage): one row
// per futures product limit of a futures account, with the product's margin
// from the cache's futures roots, edited through the contract control dialog
// (113), with defaults kept in .\$QelFutRisk.dat.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/admin/accounts/AlLimitListPage.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

class CAlContractPg;

// The Margin cell of a product: "..." for "*", the cached root's margin
// "%.2lf", "?" for a product the cache does not know.
CString ProductMarginText(const CString& product);

class CAddEditFutProdDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_AL_FUT_PROD;
    CAddEditFutProdDlg(CAlContractPg* page, bool addMode, bool positionLimit, bool orderSizeLimit);

    CAlContractPg* Page;
    bool AddMode, PositionLimit, OrderSizeLimit;
    CString Product;
    int MarginPct = 100, MaxPos = 0, MaxQty = 0;   // -1: none
    BOOL PosOn = FALSE, QtyOn = FALSE;
    CSymbolEdit ContractEdit;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateQty(CCmdUI* pCmdUI);
    afx_msg void OnUpdatePos(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMargin(CCmdUI* pCmdUI);
    afx_msg void OnUpdateMarginPct(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CAlContractPg : public CAlLimitListPage {
    DECLARE_DYNAMIC(CAlContractPg)
public:
    static constexpr UINT IDD = IDD_AL_CONTRACT_PAGE;
    explicit CAlContractPg(const CAcctItem* account);

    qel::acctsheet::CAlContractValues Values;

    bool IsProductInList(const CString& product) const { return IsInList(product); }
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void InsertColumns() override;
    std::vector<CString> Cells(const CRiskItem& item) const override;
    CRiskItem RowRecord(const CRiskItem& item) const override;
    CRiskItem DefaultsRecord(const CRiskItem& item) const override;
    bool RunEditor(CRiskItem& item, bool add) override;
    afx_msg void OnLimitBox();
    afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
