// CCommRatesDlg: the fees dialog (283) that the position summary's
// "&Fees..." opens: the fee schedule's destination rows, added, edited and
// deleted through CAddEditCommRate (295), loaded from and saved to a fees
// file, beside the commission settings (SEC fee, equity commission and its
// unit, futures and options commissions, minimum per order), which OK
// checks. While the dialog is open the list's texts are the schedule: Edit,
// Save and OK read each row back from its cells.
#pragma once

#include "FrontEnd/Manager/core/cache/FeeSettings.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

#include <vector>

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
    using CValues = CFeeSettings;
    CValues m_values;
    // The fee rows shown at the opening (the settings object's schedule).
    std::vector<const CPsFee*> m_fees;
    // After OK: a record per list row, in list order (rows of one
    // destination may repeat after a load; the opener keeps the later).
    std::vector<CPsFee> m_schedule;
    CWnd* m_owner = nullptr;

    // The first entry OK refuses, in the order checked: the message and
    // the control to focus; false when all pass.
    static bool FindRefusal(const CValues& values, CString& text, UINT& control);

    // The row at `item` as its cells read (the leading number of each).
    CPsFee RowAt(int item) const;
    // Whether a row has exactly this destination (case-sensitive).
    bool HasDestination(const CString& destination) const;

    CQelListCtrl m_list;
    CComboBox m_unitCombo;
    CDoubleEdit m_equityEdit, m_futureEdit, m_optionsEdit, m_minimumEdit, m_secRateEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg void OnSecFeeClicked();
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int AppendRow(const CPsFee& fee);
    void SetRow(int item, const CPsFee& fee);
    // The row the row commands act on: exactly one selected, else -1.
    int SelectedRow() const;
    void UpdateButtons();
    // The rows in list order.
    std::vector<CPsFee> Rows() const;
    // Runs a modal dialog through the program's runner when there is one.
    INT_PTR RunModal(CDialog& dialog);

    int m_secFee = 0;
};

// CAddEditCommRate: the editor of one destination's fees (295). The fees
// dialog sets the add flag and, to edit, the record before the modal run,
// and reads the record after OK.
class CAddEditCommRate : public CDialog {
public:
    enum { IDD = 295 };
    static constexpr UINT DestinationEdit = 1008, BillableEdit = 1793, NonBillableEdit = 1796, AddLiqEdit = 1795,
                          RemoveLiqEdit = 1797, RoutedOutEdit = 1798, UnderEdit = 1799, OverEdit = 1800;
    explicit CAddEditCommRate(CCommRatesDlg* parent);

    bool m_add = true;
    CPsFee m_fee;

    // The first entry OK refuses, in the order checked (the destination
    // already trimmed): the message and the control to focus; false when
    // all pass. `owner` answers whether the destination has a row.
    static bool FindRefusal(const CPsFee& fee, bool add, const CCommRatesDlg* owner, CString& text, UINT& control);

    CEdit m_destinationEdit;
    CDoubleEdit m_billableEdit, m_nonBillableEdit, m_addLiqEdit, m_removeLiqEdit, m_routedOutEdit, m_underEdit,
        m_overEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    CCommRatesDlg* m_parent;
};
