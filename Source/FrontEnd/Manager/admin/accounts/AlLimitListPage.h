// The one design of the account sheet's two limit lists, the Symbols page
// (CAlSymbolPg) and the Contracts page (CAlContractPg): a list (1915) of one
// row per limit record, Add, Edit, Delete, Del All (1090-1092, 1105, also on
// the row menu), Save as Default and Restore Defaults (1696, 1793) with a
// defaults file of its own, and the records handed to the request builder
// when the page is left.
//
// Each row's values are the risk record in its item data (owned by the
// page); the cells are only their texts, so nothing is read back from a
// cell. A page gives its columns, its cells, its records' form and its
// add/edit dialog.
#pragma once

#include "FrontEnd/Manager/admin/accounts/AlAcctRecords.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheetIds.h"
#include "FrontEnd/Manager/framework/controls/QelListCtrl.h"
#include "Platform/Gui/PropertySheet.h"

#include <memory>
#include <vector>

class CAlLimitListPage : public CPropertyPage {
    DECLARE_DYNAMIC(CAlLimitListPage)
public:
    // The file of a page and the string ids of its texts.
    struct Texts {
        const TCHAR* File;
        UINT DeleteAll;
        UINT DeleteAllCaption;
        UINT SavedCaption;
    };
    CAlLimitListPage(UINT templateId, const CAcctItem* account, qel::acctsheet::CAlRiskItemsValues& values, char type,
                     const Texts& texts);
    ~CAlLimitListPage() override;

    const CAcctItem* Account;
    CQelListCtrl List;

    // True when some row's first cell is exactly `text`.
    bool IsInList(const CString& text) const;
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
    // The page's columns, the cells of a record, the record a row keeps of
    // a given one (the page's type and fields), the defaults file's record
    // of a row, and the dialog: it fills `item` and answers whether it
    // ended with OK (`add` for Add; on Edit `item` holds the row's values).
    virtual void InsertColumns() = 0;
    virtual std::vector<CString> Cells(const CRiskItem& item) const = 0;
    virtual CRiskItem RowRecord(const CRiskItem& item) const = 0;
    virtual CRiskItem DefaultsRecord(const CRiskItem& item) const = 0;
    virtual bool RunEditor(CRiskItem& item, bool add) = 0;

    void AddRow(const CRiskItem& item);
    void ShowRow(int row);
    void ShowAllRows();
    void DeleteRows();
    bool OneRowSelected() const;
    afx_msg void OnUpdateOneRow(CCmdUI* pCmdUI);
    afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnRClick(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    qel::acctsheet::CAlRiskItemsValues& m_values;
    char m_type;
    Texts m_texts;
    std::vector<std::unique_ptr<CRiskItem>> m_rows;   // the rows' records
    bool m_filled = false;                            // the list was shown once
};
