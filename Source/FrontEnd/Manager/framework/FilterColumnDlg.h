// CFilterColumnDlg: the general condition dialog of the list windows' row
// filters ("Add/Edit Filter", the editor of FilterEditor::FilterColumn):
// the caller sets the allowed kinds (ColumnKind: 1 value, 2 text, 3 text or
// list), the list source (ListKind, 0 to 9), the column title and the
// working condition, and reads the condition back after OK. It is the trade
// monitor's dialog with the general list sources:
//
//   0, 3  none
//   1     every cached account's name
//   2     every account's group id, with the station's back-office right
//   4     the group risk window's groups (each group, with accounts or not)
//   5     every account's back-office group id, under the same right
//   6     "Equity", "Futures", "Options", "Forex"
//   7     "Equity/Options", "Futures", "Forex"
//   8     "EQ", "EQ-OPT", "FUT", "FUT-OPT", "FI", "CRY", "CR-OPT"
//   9     the twelve currencies "USD" ... "CNY"
//
// Empty texts are left out and each text is listed once. Its text box is
// upper case, and the condition takes the text as typed (not trimmed).
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include <functional>

class CFilterColumnDlg : public CTmFilterColumnDlg {
public:
    using CTmFilterColumnDlg::CTmFilterColumnDlg;
    // The entries of a list source before the check list sorts them.
    static std::vector<CString> SourceList(int source, const CFilterValueSource* values);

protected:
    BOOL OnInitDialog() override;
    std::vector<CString> ListEntries() const override { return SourceList(ListKind, Source()); }
    CString ConditionText(const CString& typed) const override { return typed; }
};

// Runs a condition dialog (`run`) on a column's condition as a filter asks
// for it: the column kind, value list and title of `request`, `working`
// as the start; after OK the dialog's condition in `working`.
inline bool EditColumnCondition(CTmFilterColumnDlg& dialog, const FilterEditRequest& request, CFilterItem& working,
                                const std::function<INT_PTR(CDialog&)>& run)
{
    dialog.ColumnKind = request.ColumnKind;
    dialog.ListKind = request.ValueList;
    dialog.ColumnTitle = request.Title;
    dialog.StoredType = working.Kind;
    dialog.Condition = working;
    dialog.Condition.Kind = request.ColumnKind;
    if (run(dialog) != IDOK)
        return false;
    working.Clear();
    working = dialog.Condition;
    return true;
}
