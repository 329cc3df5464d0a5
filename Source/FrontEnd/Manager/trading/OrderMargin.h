// The margin an order adds, worked out before an order window sends it and
// left in the check state for the pre-trade checks and the confirmation box.
#pragma once

class COrderMsg;
struct COrderCheckState;

// Fills the state's margin results for the order. The strategy command and
// the put flag come from the windows that build option strategies; other
// windows pass 0 and false.
//
// Today no account is margined here: the order's margin and the total
// margin are set to 0 and nothing else is read or written.
void ShowOrderMarginCalculation(COrderCheckState& state, COrderMsg& order, int strategyCommand, bool put);
