// Interest rates by month: the list `CInterestRateDlg` (499) edits the
// server's table (the main frame's "Interest Rates...", a super manager's;
// OK sends every row) or, in local mode, the settings' Quotes page's table
// ("Configure..."; OK writes it back), and the form `CAddEditIntRateDlg`
// (500) of one month.
#pragma once

#include "FrontEnd/Manager/framework/controls/DoubleEdit.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"

#include <map>

class CCmdUI;

namespace qel::firm {
// Month key "YYYYMM" to the rate as a fraction.
using RateTable = std::map<CString, double>;
// "JUN-19" of the key "201906": "???" for a month outside 1 to 12.
CString MonthKeyToText(const CString& key);
} // namespace qel::firm

class CInterestRateDlg : public CDialog {
public:
    enum { IDD = 499 };
    static constexpr UINT RateList = 1807, AddButton = 1090, EditButton = 1091, DeleteButton = 1092,
                          DeleteAllButton = 1105, ServerValuesButton = 1268;

    // `localTable` null: server mode (the cache's server table, OK sends);
    // else local mode on that table (OK writes it).
    CInterestRateDlg(CWnd* parent, qel::firm::RateTable* localTable);

    // The rows of a table, sorted by month.
    void LoadRows(const qel::firm::RateTable& table);
    // The rows as a table: each key from the row's own data, never from
    // its text.
    qel::firm::RateTable Rows() const;
    bool HasMonth(const CString& key) const;
    static qel::firm::RateTable ServerTable();

    CQelListCtrl m_list;

    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnServerValues() { LoadRows(ServerTable()); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    afx_msg void OnUpdateNeedsOne(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDeleteAll(CCmdUI* pCmdUI);
    afx_msg void OnListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnListRightClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void AddRow(int key, double percent);
    void Sort();
    int SelectedRow() const;
    qel::firm::RateTable* m_local;
};

class CAddEditIntRateDlg : public CDialog {
public:
    enum { IDD = 500 };
    static constexpr UINT MonthPicker = 2102, RateEdit = 2103;

    explicit CAddEditIntRateDlg(CInterestRateDlg* owner);

    // In: the edited row's key (empty when adding); out: the chosen key.
    CString m_key;
    double m_rate = 0; // percent
    CTime m_month;
    bool m_adding = true;

    CQelDateTimeCtrl m_picker;
    CDoubleEdit m_rateEdit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void Refuse(UINT id, const wchar_t* text, CWnd& focus);
    CInterestRateDlg* m_owner;
};
