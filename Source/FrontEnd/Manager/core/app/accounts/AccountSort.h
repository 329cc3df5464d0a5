// The sort order of the main window's account list: one comparison of two
// rows under a sort parameter (low 16 bits the key, high 16 bits the
// direction: 1 ascending, anything else descending), which the list
// control's sort calls.
//
// Key k (0 to 57) compares the data of column k + 1: texts (the account's
// name, group, description, instrument, status and base currency) by their
// characters, case-sensitive, a shorter prefix first; the account record's
// own maintenance excess, margin equity, surplus and net liquidation value
// (27, 31, 41, 53); the cache's order count (52); the effective maximum
// loss only for accounts with flag 0x40000 (43, else 0); every other key
// the row's figure. A key outside 1 to 57 sorts by name.
//
// The order is total, so that the list's sort is stable from run to run:
// rows without a record, and values that are not numbers, come last in
// either direction; rows that compare equal are ordered by account name,
// ascending.
#pragma once

#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CAcctItem;
class CGlobal;

constexpr int AccountSortKeyCount = 58;

// One row of the account list.
struct CAccountRow {
    const CAcctItem* Account = nullptr; // the cached record; not owned
    // The figure of each column by data key. Key 33 holds the balance before
    // the commission adjustment the column may show, 43 the effective
    // maximum loss, 48 the value the bar column draws.
    double Values[AccountSortKeyCount] = {};
};

// What a comparison asks of the program.
class CAccountSortSource {
public:
    virtual ~CAccountSortSource() = default;
    virtual CString StatusText(const CAcctItem& account) const = 0;
    virtual CString InstrumentText(char instrument) const = 0;
    virtual int OrderCount(const CString& account) const = 0;
};

// -1, 0 or 1.
int CompareAccountRows(const CAccountRow* first, const CAccountRow* second, LPARAM sort,
                       const CAccountSortSource& source);
// The list control's form: the item data are CAccountRow pointers; the
// program's global object answers for the source.
int CompareAccountRowsCallback(LPARAM first, LPARAM second, LPARAM sort);

// The texts of an account's status: 0 "Enabled"; 1 "Disabled/delete" with
// Flags3 bit 0x8, else "Disabled"; 2 "Close/cxl only"; else "???".

// The source over the global object: its string table and data cache.
class CGlobalAccountSortSource : public CAccountSortSource {
public:
    explicit CGlobalAccountSortSource(const CGlobal& global) : m_global(global) {}
    CString StatusText(const CAcctItem& account) const override { return GetAccountStatusText(account); }
    CString InstrumentText(char instrument) const override;
    int OrderCount(const CString& account) const override;

private:
    const CGlobal& m_global;
};
