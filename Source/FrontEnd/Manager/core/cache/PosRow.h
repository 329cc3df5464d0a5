// CPosRow: one row of a position list, the record a list item points to and
// every cell is formatted from. An ordinary row shows a record of the cache
// (`Item`, not owned); a spread row and an account row own the record they
// compute (`IsSpread`, `IsAccountRow`). The cache itself makes the spread
// member rows (`FilterExempt`, `Trades` the spread's trades of one symbol)
// and owns them; the position windows and the risk windows keep their own.
//
// `SumMembers` is the row's one piece of arithmetic: a spread row's record
// from its member rows, a member row's from its trades.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CBaseCache;
class CItemInfo;
class CQuoteInfo;
class CTradeUpdateItem;

class CPosRow {
public:
    CPosRow() = default;
    // Copies every field, the pointers as they are and the trade list with
    // the same trades; only a row that owns nothing is ever copied.
    CPosRow(const CPosRow& other);
    CPosRow& operator=(const CPosRow&) = delete;
    // Empties `Trades` (the trades stay the cache's) and deletes `Item` when
    // the row owns it.
    virtual ~CPosRow();

    // Back to the empty row; `Item`, `QuoteRecord`, `ItemInfo` and `Extra`
    // keep their values.
    void Clear();
    // Recomputes `Item` from the members: a spread row from the member rows
    // of its spread in `cache`, any other row from its trades. Nothing
    // without an `Item`.
    void SumMembers(const CBaseCache& cache);

    bool OwnsItem() const { return IsSpread || IsAccountRow; }

    int ListIndex = -1;          // the list item's index; -1 when not listed
    double BaseCurValue = 0;
    double BaseCurDailyPnl = 0;
    bool Visible = false;        // listed: passes the filter and is not hidden
    bool Hidden = false;         // hidden by the user
    bool IsSpread = false;       // owns `Item`, the sum of the spread's members
    bool IsAccountRow = false;   // owns `Item`, the account's sum
    bool FilterExempt = false;   // never taken off by the filter or PosOnly
    bool IsSubtotalB = false;
    bool IsSubtotalA = false;
    bool Expanded = false;
    bool DropMark = false;
    bool DropMarkBelow = false;
    CString SymbolKey;           // the cache key of the quote record
    CString AcctGroup;
    CString BoGroup;
    CString Text;
    CString Currency;
    CString AcctDesc;
    CString SpreadKey;           // spread row: its key; member row: the trades' SpreadId
    CString SubtotalLabel;
    CQuoteInfo* QuoteRecord = nullptr;   // the cache's; not owned
    CPositionItemEx* Item = nullptr;     // owned only when OwnsItem()
    CItemInfo* ItemInfo = nullptr;       // not owned
    void* Extra = nullptr;               // not owned
    CList<CTradeUpdateItem*, CTradeUpdateItem*> Trades; // the cache's trades
};
