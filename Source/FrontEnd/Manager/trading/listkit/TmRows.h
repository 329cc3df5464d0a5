// The trade monitor's rows: one small value object per order (CTmOrderRow)
// and per execution (CTmTradeRow) that the monitor may show. A row points at
// its record and keeps the few texts it takes from the record's account;
// whether the row owns the record is its store's affair (today's rows
// borrow the cache's records, prior-date rows own theirs), so a row never
// deletes it.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>

class COrderUpdateItem;
class CTradeUpdateItem;

// Where the list showed a row when it was last found: the item, and the
// view's count of the list's item changes then (0: not counted). While the
// view's count still stands, the item holds the row; after a change the
// item is only a guess, checked before use.
struct CTmItemHint {
    int Item = -1;
    std::uint64_t Changes = 0;
};

class CTmOrderRow {
public:
    CTmOrderRow() = default;
    CTmOrderRow(const CTmOrderRow&) = default;
    CTmOrderRow& operator=(const CTmOrderRow&) = default;
    virtual ~CTmOrderRow() = default;

    // The attribute letters of the record's flags ("A D"); empty without a
    // record.
    CString GetAttributeText() const;
    // "%s Inc %s" of the trail amount and increment for a trailing stop
    // (OrderFlags bit 0x20000); else empty.
    CString GetTrailText() const;
    // The margin requirement the record keeps in hundredths; 0 without one.
    double GetMarginReq() const;

    bool Shown = false;
    bool Expanded = false;
    bool Statused = false;
    bool LastLeg = false;
    mutable CTmItemHint ItemHint;
    CString Group;
    CString BoGroup;
    CString BoAcct;
    CString CodeText;
    COrderUpdateItem* Record = nullptr;
};

class CTmTradeRow {
public:
    CTmTradeRow() = default;
    CTmTradeRow(const CTmTradeRow&) = default;
    CTmTradeRow& operator=(const CTmTradeRow&) = default;
    virtual ~CTmTradeRow() = default;

    CString GetAttributeText() const;

    bool Shown = false;
    mutable CTmItemHint ItemHint;
    double Value = 0.0;
    CString Group;
    CString BoGroup;
    CString BoAcct;
    CTradeUpdateItem* Record = nullptr;
};
