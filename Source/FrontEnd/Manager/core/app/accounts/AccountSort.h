// The sort order of the main window's account list: one comparison of two
// rows under a sort parameter (low 16 bits the key, high 16 bits the
// direction: 1 ascending, anything else descending), which the account
// view hands the list control's sort.
//
// Key k (0 to 57) compares the data of column k + 1: texts (the account's
// name, group, description, instrument, status and base currency) by their
// characters, case-sensitive, a shorter prefix first; the account record's
// own maintenance excess, margin equity, surplus and net liquidation value
// (27, 31, 41, 53); the cache's order count (52); the maximum loss in whole
// units only for accounts with flag 0x40000 (43, else 0); every other key
// the row's figure. A key outside 1 to 57 sorts by name. Rows that compare
// equal give 0 in both directions, and so does a row without its record:
// the list's sort gives some order for such rows and never fails on them.
#pragma once

#include "FrontEnd/Manager/core/app/accounts/AccountActions.h"

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class CAcctItem;
class CGlobal;
class CItemInfo;

// What a comparison asks of the program.
class CAccountSortSource {
public:
    virtual ~CAccountSortSource() = default;
    // The figure the row shows in the column of `key` (33 the balance before
    // the commission adjustment, 48 the value the bar draws).
    virtual double Figure(const CItemInfo& row, int key) const = 0;
    virtual CString StatusText(const CAcctItem& account) const = 0;
    virtual CString InstrumentText(char instrument) const = 0;
    virtual int OrderCount(const CString& account) const = 0;
};

// -1, 0 or 1; a row is an account's risk item with its cached record.
int CompareAccountRows(const CItemInfo* first, const CItemInfo* second, LPARAM sort,
                       const CAccountSortSource& source);

// The texts of an account's status: 0 "Enabled"; 1 "Disabled/delete" with
// Flags3 bit 0x8, else "Disabled"; 2 "Close/cxl only"; else "???".

// The texts and counts over the global object: its string table and data
// cache; the figures are the account view's.
class CGlobalAccountSortSource : public CAccountSortSource {
public:
    explicit CGlobalAccountSortSource(const CGlobal& global) : m_global(global) {}
    CString StatusText(const CAcctItem& account) const override { return GetAccountStatusText(account); }
    CString InstrumentText(char instrument) const override;
    int OrderCount(const CString& account) const override;

private:
    const CGlobal& m_global;
};
