// A position row of a spread: the leg's symbol and the row's own position
// record, which the row owns. The position windows grow it.
#pragma once

#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"

class CTradeUpdateItem;

class CPosRow {
public:
    CPosRow() = default;
    CPosRow(const CPosRow&) = delete;
    CPosRow& operator=(const CPosRow&) = delete;
    virtual ~CPosRow() { delete Position; }

    // An aggregate row from its member rows; a spread row's figures are
    // its position's, which the trade path keeps.
    void SumMembers() {}

    int Kind = 0; // 1: an aggregate row that owns its position record
    CString Key;
    CString Currency;
    CString GroupId;
    CString BoGroupId;
    CString Description;
    CString Sym;
    CPositionItemEx* Position = nullptr; // owned
    CList<CTradeUpdateItem*, CTradeUpdateItem*> Trades; // the cache's trades
};
