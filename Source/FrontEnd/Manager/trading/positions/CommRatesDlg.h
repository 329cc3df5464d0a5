// CCommRatesDlg: the fees dialog (283) that the position summary's
// "&Fees..." opens: the commission settings (SEC fee, equity commission
// and its unit, futures and options commissions, minimum per order) edited
// and checked on OK, beside the fee schedule's destination rows. So far the
// rows are shown only; adding, editing, deleting, loading and saving rows
// are still to come, and their buttons stay disabled.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

class CPsFee;

class CCommRatesDlg : public CDialog {
public:
    enum { IDD = 283 };
    static constexpr UINT FeeList = 1807, AddButton = 1090, EditButton = 1091, DeleteButton = 1092,
                          DeleteAllButton = 1105, LoadButton = 1101, SaveButton = 1967, EquityEdit = 1794,
                          UnitCombo = 1778, FutureEdit = 1799, OptionsEdit = 1800, MinimumEdit = 1064,
                          SecFeeCheck = 1787, SecRateEdit = 1801;
    CCommRatesDlg();

    // The commission settings, set by the opener and read back after OK.
    // A unit of -1: none chosen.
    struct CValues {
        bool SecFee = false;
        double SecRate = 0, EquityComm = 0;
        int EquityCommUnit = -1;
        double FutureComm = 0, OptionsComm = 0, MinPerOrder = 0;
    };
    CValues m_values;
    // The fee rows shown (the settings object's schedule).
    std::vector<const CPsFee*> m_fees;
    CWnd* m_owner = nullptr;

    // The first entry OK refuses, in the order checked: the message and
    // the control to focus; false when all pass.
    static bool FindRefusal(const CValues& values, CString& text, UINT& control);

    CQelListCtrl m_list;
    CComboBox m_unitCombo;
    CDoubleEdit m_equityEdit, m_futureEdit, m_optionsEdit, m_minimumEdit, m_secRateEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSecFeeClicked();
    DECLARE_MESSAGE_MAP()

private:
    int m_secFee = 0;
};
