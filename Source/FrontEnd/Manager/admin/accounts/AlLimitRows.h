// The rows of the account sheet's limit lists (the Symbols and Contracts
// pages): the cell texts of a risk record, the defaults files' record
// CRiskRow, and the defaults files themselves. Nothing here touches a
// window.
//
// A row's values live in its record (the list's item data), never in its
// cells: a cell is only the text of its value, so "None" (-1) and a
// Margin % of 0 go back as they were loaded, and money is never read back
// through the user's separators.
#pragma once

#include "FrontEnd/Messages/RiskMsgs.h"
#include "Platform/Core/String.h"

#include <array>
#include <vector>

namespace qel::acctsheet {

// "None" (no limit) from the string table.
CString NoLimitText();
extern const TCHAR* const EquityRiskFile;   // .\$QelEquityRisk.dat
extern const TCHAR* const FuturesRiskFile;  // .\$QelFutRisk.dat
// The longest line a defaults file may hold; a longer one is skipped whole.
constexpr int MaxRiskLineLength = 1023;

// "%d", "None" below 0.
CString LimitCountText(int value);
// Two decimals with the user's thousands separator, "None" below 0.
CString LimitMoneyText(double value);
// "%.2lf", "None" below 0.
CString LimitMultiplierText(double value);
// The nine cells of a symbol row: Symbol, Max Pos, Max Pos $, Max Order
// Qty, Max Order $, Max OO/Side, Day Mult, Night Mult, Margin % ("None"
// when 0 or below).
std::array<CString, 9> SymbolCells(const CRiskItem& item);

// The defaults files' record: one risk record written as numbered fields
// "n=value~" (numbers of its own, not the wire tags) in the order Dest (1),
// Product (2), Type (3), Margin (4), DollarLmt (8), DayMulti (9),
// NightMulti (10), PositionCostLmt (11), MarginAdj (5), QtyLmt (6),
// PosLmt (7), OpenOrderLmt (12). Texts only when not empty, Type only when
// set; decimals "%.10lg" in the C form whatever the user's locale, 1e-15
// added to one that is not 0. Acct is never written.
class CRiskRow {
public:
    virtual ~CRiskRow() = default;
    CRiskItem Item;
    // Empty texts, every number 0 (Type and PositionCostLmt included).
    void Clear();
    CString Text() const;
    // Reads the fields of `text` into the record (the caller clears it
    // first): unknown numbers are skipped, and reading ends at the end of
    // the text or at the first field that does not parse, keeping the
    // fields before it.
    void Parse(const CString& text);
};

// Writes one line per record (a temporary file renamed over the old one);
// false when the file could not be written.
bool SaveRiskDefaults(const CString& path, const std::vector<const CRiskItem*>& items);
// The records of a defaults file in its order; none when the file is
// missing or unreadable. Empty lines and lines over MaxRiskLineLength are
// skipped.
std::vector<CRiskItem> LoadRiskDefaults(const CString& path);

} // namespace qel::acctsheet
