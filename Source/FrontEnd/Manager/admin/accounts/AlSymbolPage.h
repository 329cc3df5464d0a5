// The account sheet's "Symbols" page (1960): one row per equity symbol
// limit of the account, edited through the symbol control dialog (412),
// with defaults kept in .\$QelEquityRisk.dat.
//
// Each row's values are the risk record in its item data (owned by the
// page); the cells are only their texts. Leaving the page copies the rows'
// records, in list order, into the value record the request builder reads.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/PropertySheet.h"

#include <array>
#include <memory>
#include <vector>

class CAlSymbolPg;

class CAddEditSymCtrlDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_AL_SYM_CTRL;
    CAddEditSymCtrlDlg(CAlSymbolPg* page, bool addMode);

    bool AddMode;
    CAlSymbolPg* Page;
    CString Symbol;
    // The eight limits (-1 for none) and their boxes, in the order of
    // Limits().
    int PosLmt = 0, QtyLmt = 0, OpenOrderLmt = 0, MarginAdj = 0;
    double PositionCostLmt = 0, DollarLmt = 0, DayMulti = 0, NightMulti = 0;
    std::array<BOOL, 8> Box{};

    // Fills the values from a record (edit mode) and back.
    void SetValues(const CRiskItem& item);
    void GetValues(CRiskItem& item) const;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

protected:
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateLimit(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()
};

class CAlSymbolPg : public CPropertyPage {
    DECLARE_DYNAMIC(CAlSymbolPg)
public:
    static constexpr UINT IDD = IDD_AL_SYMBOL_PAGE;
    explicit CAlSymbolPg(const CAcctItem* account);
    ~CAlSymbolPg() override;

    const CAcctItem* Account;
    qel::acctsheet::CAlSymbolValues Values;
    CListCtrl List;

    // True when some row's symbol is exactly `symbol`.
    bool IsSymbolInList(const CString& symbol) const;
    // The record of a row (its item data); null for none.
    const CRiskItem* RowItem(int row) const;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

protected:
    void AddRow(const CRiskItem& item);
    void ShowRow(int row);
    void DeleteRows();
    bool OneRowSelected() const;
    afx_msg void OnUpdateOneRow(CCmdUI* pCmdUI);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<CRiskItem>> m_rows;   // the rows' records
};
