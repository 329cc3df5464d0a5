// The margin an order adds, worked out before an order window sends it and
// left in the check state for the pre-trade checks and the confirmation box.
#pragma once

class CGlobal;
class COrderMsg;
struct COrderCheckState;

// Fills the state's margin results for the order: OrderMargin always (0 for
// an account that is not cached, has no risk item, is not a margin account
// (Flags 0x4000) or neither an equity nor an options account).
//
// A strategy-margined account runs the strategy engine on the order's
// underlying without and with the order: OrderMargin is the difference,
// TotalMargin the account's total plus a positive OrderMargin, and
// ShownOptionLevel and MarginText are set; the text goes to the activity
// log and, with the TestMode switch, into an information box. Any other
// margin account charges the order by itself, a spread order by its
// strategy's estimate or else by the sum of its legs.
//
// The strategy command and the put flag come from the windows that build
// option strategies; other windows pass 0 and false.
void ShowOrderMarginCalculation(CGlobal& global, COrderCheckState& state, COrderMsg& order, int strategyCommand,
                                bool put);

// The order's margin requirement priced into its `ApproxPrice` (the
// estimate price times the quantity, times the contract multiplier for an
// option) and held against what the account has left; true when the order
// is allowed. With `show` a refusal says so in a box. An account the cache
// does not know, or without a figure to hold against, allows it.
bool CheckOrderMargin(CGlobal& global, COrderMsg& order, bool show);
