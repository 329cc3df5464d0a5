// CProgramFilterValues: the condition dialog's value lists read from the
// program's tables (the cached accounts and their groups, the listed
// destinations, the commission schedules, the station's back-office right),
// for the list windows whose filters open CTmFilterColumnDlg.
#pragma once

#include "FrontEnd/Manager/framework/RowFilter.h"
#include "FrontEnd/Manager/framework/TmFilterColumnDlg.h"

#include <functional>

class CDialog;
class CFamilyContext;
class CGlobal;
class CWnd;

class CProgramFilterValues : public CFilterValueSource {
public:
    explicit CProgramFilterValues(const CGlobal* global) : m_global(global) {}
    // The values of the context's global object (none without one).
    explicit CProgramFilterValues(const CFamilyContext* context);
    std::vector<CString> AccountNames() const override { return Accounts(0); }
    std::vector<CString> AccountGroups() const override { return Accounts(1); }
    std::vector<CString> AccountBoGroups() const override { return Accounts(2); }
    std::vector<CString> Destinations() const override;
    std::vector<CString> CommissionNames() const override;
    // Bit 24 of the station rights word.
    bool HasBackOfficeRight() const override;
    // The group risk window's groups (the cache's master groups).
    std::vector<CString> RiskGroupNames() const override;

private:
    std::vector<CString> Accounts(int field) const;
    const CGlobal* m_global;
};

// A header's Add/Edit Filter in a list window: a symbol column takes the
// value-list dialog; any other the hook where one is set (tests), else the
// condition dialog the filter names (the order list's or the general one)
// over the program's value lists. Each dialog is shown through `run`; true
// when a condition was made.
bool EditProgramCondition(CWnd* owner, const CGlobal* global, const FilterEditRequest& request, CFilterItem& working,
                          const std::function<bool(const FilterEditRequest&, CFilterItem&)>& hook,
                          const std::function<INT_PTR(CDialog&)>& run);
