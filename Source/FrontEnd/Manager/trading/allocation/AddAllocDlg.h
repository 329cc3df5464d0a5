// CAddAllocDlg (166, "Add Allocation" / "Edit Allocation"): one new trade of
// the allocation dialog. In add mode each accepted entry is appended at once
// (`AddAllocation`) and the dialog stays open; in edit mode it closes with
// OK and the allocation dialog takes the values.
#pragma once

#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/framework/controls/PriceEdit.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/framework/controls/SymbolEdit.h"
#include "FrontEnd/Manager/framework/controls/TradingCombos.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class CNewAllocationDlg;

class CAddAllocDlg : public CDialog {
public:
    enum { IDD = 166 };
    static constexpr UINT SideList = 1606, SymbolList = 1008, AccountList = 1260, OpenCloseList = 2262,
                          QtyEdit = 1607, QtySpin = 1255, QtyCalc = 2229, PriceEdit = 1258, PriceSpin = 1697,
                          PriceCalc = 2230, DestinationList = 1262, BoAccountList = 2176, ScheduleList = 1753,
                          SolicitedCheck = 1004, AddButton = 1090, CloseButton = 1003;
    explicit CAddAllocDlg(CNewAllocationDlg* owner);

    CNewAllocationDlg* m_owner;
    bool m_edit = false;
    CString m_side, m_symbol, m_account, m_openClose, m_destination, m_boAccount, m_scheduleName, m_commType;
    int m_qty = 0;
    double m_price = 0, m_rate = 0;
    int m_solicited = 0;
    int m_commissionMode = 2091;

    // The first check that fails: its text and control; false when all pass.
    bool FindRefusal(CString& text, UINT& control) const;

    CBuySellCombo m_sideList;
    CSymbolCombo m_symbolList;
    CQelCombo m_accountList, m_openCloseList, m_destinationList;
    CAcctCombo m_boAccountList;
    CComboBox m_scheduleList, m_typeList;
    CSkinQtyEdit m_qtyEdit;
    CPriceEdit m_priceEdit, m_rateEdit;
    CQelSpinButtonCtrl m_qtySpin, m_priceSpin, m_rateSpin;

    afx_msg void OnAddOrChange();
    afx_msg void OnCalcQty();
    afx_msg void OnCalcPrice();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnClose();
    afx_msg void OnModeClicked(UINT id);
    afx_msg void OnSpin(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()
};
