// CTsFilter: the orders pane's row filter, at most one condition, on the
// account column (0), text or a list of accounts. A row passes when there
// is no condition or its account matches (case does not matter); the
// verdict is kept in the row's Shown flag. The condition shows after the
// column's title ("Acct (AB*)").
#pragma once

#include "FrontEnd/Manager/framework/FilterItem.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include <functional>
#include <memory>

class CTradeSumFrame;
class CTsSummaryRow;

// "Add/Edit Filter" on the account column: text or list (list by default),
// the list holding the account names.
class CTsFilterColumnDlg : public CTmFilterColumnDlg {
public:
    explicit CTsFilterColumnDlg(CWnd* parent = nullptr, const CFilterValueSource* source = nullptr);
    // Where the dialog's top-left corner goes (screen); none: where the
    // dialog template puts it.
    bool Placed = false;
    CPoint Origin;

protected:
    BOOL OnInitDialog() override;
};

class CTsFilter {
public:
    virtual ~CTsFilter() = default;

    bool MatchRow(CTsSummaryRow& row) const;
    void ShowInHeader();
    void OnAddEditFilter();
    void OnRemoveFilter();
    // The column-0 condition from a saved text and kind: a list (3) of
    // comma-separated accounts, else a text pattern.
    void RestoreColumnFilter(const CString& text, int type);
    // The condition as "FilterCol0" holds it: a list's accounts joined by
    // "," (sorted, so that the key reads the same each time), else its text.
    CString SavedText() const;
    const CFilterItem* Condition() const { return m_condition.get(); }
    bool HasCondition() const { return m_condition != nullptr; }
    // The account column's title without the condition shown after it.
    CString ColumnName() const;
    // Sets the condition (null removes it) and refills the pane.
    void SetCondition(std::unique_ptr<CFilterItem> condition);

    CTradeSumFrame* Frame = nullptr;
    // Tests answer the condition dialog here; null: the dialog runs.
    std::function<bool(CFilterItem& working)> Editor;

private:
    std::unique_ptr<CFilterItem> m_condition;
};
