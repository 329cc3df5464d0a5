// CTsSummaryRow: one row of a summary of trades grouped by symbol, account,
// side, instrument and open/close (its key): the quantity, the value
// bought or sold (quantity times price), their average price and the
// destination ("MULTPL" when the trades went to several). The allocation
// dialog's original positions are such rows; a trade summary can show them.
#pragma once

#include "Platform/Core/String.h"

class CTsSummaryRow {
public:
    CTsSummaryRow() = default;
    CTsSummaryRow(const CTsSummaryRow&) = default;
    CTsSummaryRow& operator=(const CTsSummaryRow&) = default;
    virtual ~CTsSummaryRow() = default;

    CString Key, Symbol, Account, SideText, Destination;
    char OpenClose = 0;
    int Qty = 0;
    double TotalValue = 0, AvgPrice = 0;
};
