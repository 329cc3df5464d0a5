// This window's rules for an algo order built from a stage row, tried in
// order (`ValidateOrder`, then `CheckBrokerRules`); the first that fails
// appends its line to `errors`.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"

#include <functional>

class CAoeFrame;
class COrderMsg;
class CQuoteInfo;

namespace aoe {

// Rules 1 to 17: the fields every algo order needs, and their bounds.
bool ValidateOrder(const COrderMsg& order, CString& errors);
// The broker's rules of a staged order: BOFA's TVOL needs a maximum volume;
// otherwise a pegged order needs its peg.
bool CheckBrokerRules(const COrderMsg& order, CString& errors);
// The two alone: BOFA's TVOL without a maximum volume fails the first, a
// pegged order without its peg the second (a change is put to both).
bool CheckVolumeRule(const COrderMsg& order, CString& errors);
bool CheckPegRule(const COrderMsg& order, CString& errors);

// A row of either pane by common column id: its cell texts, and whether a
// cell may be read (the grid editable, the cell there and not read-only).
struct RowReader {
    std::function<CString(int)> cell;
    std::function<bool(int)> readable;
    // The point in time of a date-time cell, its date kept; 0 (or unset):
    // the time is read from the cell's text on today's date.
    std::function<__time64_t(int)> time;
};
// The algo parameters of an order from the readable cells of a row: times
// (none at midnight), quantities, percentages, the broker's fields, the risk
// factor's code, the user and the peg (appended to the order's own
// instructions when `appendPeg`). `ownMinQty` is set when the row gave the
// minimum quantity.
void ReadRowParameters(COrderMsg& order, const RowReader& row, bool appendPeg, bool& ownMinQty);

// An algo order checked by this window's rules through the margin figures
// and the common order check with the window's mark "ClassicAOE" (and the
// pre-trade checks told when the order carries its own minimum quantity);
// false, with "- <side> <qty> <symbol> was not <verb>." in `errors`, when the
// check did not take it.
bool SubmitAlgoOrder(COrderMsg& order, CAoeFrame* frame, const CQuoteInfo* quote, bool ownMinQty, const CString& side,
                     LPCTSTR verb, CString& errors);

} // namespace aoe
