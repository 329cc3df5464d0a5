// The text of a trade monitor cell, computed from the row's record each
// time the list paints it: order cells on the order tabs, execution cells
// on the execution tabs, by column id.
#pragma once

#include "Platform/Core/String.h"

class CGlobal;
class CTmOrderRow;
class CTmTradeRow;

// What the texts read besides the row: the station's rights and flags
// words, the window's AbbrevSide, the user's AvgPricePrec and Decimals,
// and the program (contract multipliers, conversion rates, commissions).
struct TmCellContext {
    unsigned Rights = 0;   // StationCfg.Features
    unsigned Flags = 0;    // StationCfg.Features2
    bool AbbrevSide = false;
    int AvgPricePrec = 4;
    bool Decimals = true;
    CGlobal* Global = nullptr;
};

// Empty for a missing row or record and for an id of the other family.
CString OrderCellText(const CTmOrderRow* row, int id, const TmCellContext& context);
CString TradeCellText(const CTmTradeRow* row, int id, const TmCellContext& context);
