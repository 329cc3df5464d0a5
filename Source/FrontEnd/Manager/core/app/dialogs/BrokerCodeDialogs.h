// The broker code table's dialogs over the broker code file
// (core/cache/BrokerCodeFile.h):
// - CBrokerCodeListDlg, "Broker Codes": every entry of the file as a working
//   copy, Add, Edit, Delete, Delete All, Load and Save (import and export of
//   the same format); OK writes the file in list order, rebuilds the
//   cache's broker-name map from the list (a later row of a key wins) and
//   tells every open window that the broker codes changed.
// - CBrokerCodeDlg, "Add Broker" / "Edit Broker": one entry; in add mode it
//   asks before the entry replaces one of the same exchange code and broker
//   code. It refuses what the file could not carry back.
// - CBrokerCodeLookupDlg, "Broker Lookup": the brokers of the exchange code
//   "BR" read from the file, by name; Activate gives the chosen code.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/BrokerCodeDlgIds.h"
#include "FrontEnd/Manager/core/cache/BrokerCodeRow.h"
#include "FrontEnd/Manager/framework/controls/QelEdit.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/Dialog.h"

class CGlobal;

class CBrokerCodeListDlg : public CDialog {
public:
    enum { IDD = IDD_BROKER_CODES };

    // The global object whose cache and windows OK updates (none: the
    // program's one).
    explicit CBrokerCodeListDlg(CGlobal* global = nullptr);

    // Whether a row has both codes (exact, case-sensitive).
    bool HasBrokerCode(const CString& exchangeCode, const CString& brokerCode) const;
    // The row's record (null for an item without one).
    CBrokerCodeRow* RowAt(int item) const;

    CQelListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnAdd();
    afx_msg void OnEdit();
    afx_msg void OnDelete();
    afx_msg void OnDeleteAll();
    afx_msg void OnLoad();
    afx_msg void OnSave();
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void InitColumns();
    void LoadBrokerCodes();
    // Empties the list and appends the file's records; false (the list
    // kept) when it cannot be opened.
    bool ReadRows(LPCTSTR path);
    void AddRow(const CBrokerCodeRow& row);
    void SortByName();
    // The item of the one selected row with a record, or -1.
    int SelectedItem() const;
    void UpdateButtons();
    std::vector<const CBrokerCodeRow*> Records() const;
    bool SaveBrokerCodes();
    void RebuildBrokerNameMap();

    CGlobal& m_global;
};

class CBrokerCodeDlg : public CDialog {
public:
    enum { IDD = IDD_BROKER_CODE_EDIT };

    CBrokerCodeDlg();

    CString ExchangeCode, BrokerCode, BrokerName;
    bool AddMode = false;
    CBrokerCodeListDlg* Owner = nullptr;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString Caption() const;
    void Warn(UINT text, int focus);

    CQelEdit m_exchangeEdit, m_codeEdit, m_nameEdit;
};

class CBrokerCodeLookupDlg : public CDialog {
public:
    enum { IDD = IDD_BROKER_LOOKUP };

    explicit CBrokerCodeLookupDlg(CWnd* parent);

    CString SelectedBrokerCode;
    CQelListCtrl m_list;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    void InitColumns();
    void LoadBrokerCodes();
    bool TakeSelection();
};
