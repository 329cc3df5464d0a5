// The order and position margin requirement: so far the closing-order test
// that the pre-trade checks and the margin model share.
#pragma once

class COrderMsg;

// Whether the order closes the position entirely. Marks the order as closing
// (COrderMsg::ClosingOrder, never cleared here) when it reduces `position`:
// a sell of a long position or a buy of a short one. With the position
// projected by the open orders (`projected`) on the order's reducing side,
// an order quantity (LvsQty for a replace, else Qty) within it closes
// entirely; a larger one stores the part beyond it in `openingQty` and
// gives false. Otherwise false, `openingQty` untouched.
bool IsClosingOrder(COrderMsg& order, int& openingQty, int position, int projected);
