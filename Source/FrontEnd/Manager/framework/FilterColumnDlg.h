// CFilterColumnDlg: the general condition dialog of the list windows' row
// filters ("Add/Edit Filter"): the caller sets the column kind, the
// value-list number, the column title and the working condition, and reads
// the condition back after OK. For now it is the trade monitor's condition
// dialog under this name; the general dialog grows here.
#pragma once

#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

class CFilterColumnDlg : public CTmFilterColumnDlg {
public:
    using CTmFilterColumnDlg::CTmFilterColumnDlg;
};
