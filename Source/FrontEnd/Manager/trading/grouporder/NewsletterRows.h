// The newsletter editor's rows without a window: a sub-account as the grid
// shows it (account, equity part and unit, option part and unit), from a
// newsletter's item and back, and as a line of a newsletter text file
// ("DEMO-A1,100,S,2,C").
#pragma once

#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/String.h"

#include <vector>

namespace qel::news {

// The longest line and account an import takes; longer ones are skipped
// as malformed.
constexpr int MaxLine = 511;
constexpr int MaxAccount = 100;

struct CNewsRow {
    CString Account, EqPart, EqUnit = L"Shares", OptPart, OptUnit = L"Contracts";
};

// An item as a row: a quantity of 1 or more with "Shares"/"Contracts",
// otherwise the dollars (whole) with "$".
CNewsRow RowOfItem(const CVopPartItem& item);
// The row's item: the integer parts, "$" sending them to dollars. False
// when both parts are 0 or less (the row stays out of a request).
bool ItemOfRow(const CNewsRow& row, CVopPartItem& item);
// One line of an import ("%[^,],%d,%[^,],%d,%[^\n]"), the account upper
// case; false for a malformed or over-long line.
bool ParseNewsLine(const CString& line, CVopPartItem& item);
// The export line of a row; false (nothing to write) when both parts are 0
// or less.
bool FormatNewsLine(const CNewsRow& row, CString& line);
// The first account met twice (exact), empty when none; rows with an empty
// account do not count.
CString DuplicateAccount(const std::vector<CNewsRow>& rows);
// Sorted by account, in character order.
void SortByAccount(std::vector<CNewsRow>& rows);

} // namespace qel::news
