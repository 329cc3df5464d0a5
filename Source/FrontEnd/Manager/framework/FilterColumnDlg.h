// CFilterColumnDlg: the general condition dialog of the list windows' row
// filters ("Add/Edit Filter"): the caller sets the column kind, the
// value-list number, the column title and the working condition, and reads
// the condition back after OK. For now it is the trade monitor's condition
// dialog under this name; the general dialog grows here.
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include <functional>

class CFilterColumnDlg : public CTmFilterColumnDlg {
public:
    using CTmFilterColumnDlg::CTmFilterColumnDlg;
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
