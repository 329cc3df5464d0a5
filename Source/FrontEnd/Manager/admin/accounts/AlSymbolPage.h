// The account sheet's "Symbols" page (1960, a CAlLimitListPage): one row
// per equity symbol limit of the account, edited through the symbol
// control dialog (412), with defaults kept in .\$QelEquityRisk.dat.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/admin/accounts/AlLimitListPage.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "Platform/Gui/Dialog.h"

#include <array>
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

    // The symbol, the whole-number limits (Max position, Max order
    // quantity, Max open orders per side, Margin %) and the decimal ones
    // (Max position value, Max order dollars, the day and night
    // multipliers: two decimals, no minus).
    CSymbolEdit SymbolEdit;
    std::array<CQelEdit, 4> WholeEdits;
    std::array<CDoubleEdit, 4> DecimalEdits;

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

class CAlSymbolPg : public CAlLimitListPage {
    DECLARE_DYNAMIC(CAlSymbolPg)
public:
    static constexpr UINT IDD = IDD_AL_SYMBOL_PAGE;
    explicit CAlSymbolPg(const CAcctItem* account);

    qel::acctsheet::CAlSymbolValues Values;

    // True when some row's symbol is exactly `symbol`.
    bool IsSymbolInList(const CString& symbol) const { return IsInList(symbol); }

protected:
    void InsertColumns() override;
    std::vector<CString> Cells(const CRiskItem& item) const override;
    CRiskItem RowRecord(const CRiskItem& item) const override;
    CRiskItem DefaultsRecord(const CRiskItem& item) const override;
    bool RunEditor(CRiskItem& item, bool add) override;
};
