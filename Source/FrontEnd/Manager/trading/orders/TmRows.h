// The trade monitor's rows: one small value object per order (CTmOrderRow)
// and per execution (CTmTradeRow) that the monitor may show. A row points at
// its record and keeps the few texts it takes from the record's account;
// whether the row owns the record is its store's affair (today's rows
// borrow the cache's records, prior-date rows own theirs), so a row never
// deletes it.
#pragma once

#include "Platform/Core/String.h"

class COrderUpdateItem;
class CTradeUpdateItem;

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
    // The list item the row was last found at: a guess, checked before use.
    mutable int ItemHint = -1;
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
    // The list item the row was last found at: a guess, checked before use.
    mutable int ItemHint = -1;
    double Value = 0.0;
    CString Group;
    CString BoGroup;
    CString BoAcct;
    CTradeUpdateItem* Record = nullptr;
};
