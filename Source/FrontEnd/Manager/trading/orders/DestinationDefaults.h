// The defaults a new order takes before the pre-trade checks: the one-shot
// attributes its window set for it and its destination's local defaults.
#pragma once

class CGlobal;
class COrderMsg;
struct COrderCheckState;

// New orders only (a replace or a cancel is left alone); changes the order
// in place: the attributes' locate and received time, the locate flag, then
// the destination record's minimum quantity, discretion, peg, the extra
// execution instructions and the display quantity.
void ApplyDestinationDefaults(CGlobal& global, COrderCheckState& state, COrderMsg& order);

// The steps, each with its value from the destination record.
// `minQty`: -1 all or none, 0 none, else the minimum quantity.
void ApplyMinQtyDefault(COrderCheckState& state, COrderMsg& order, int minQty);
// `display`: negative means the order quantity.
void ApplyDisplayDefault(COrderCheckState& state, COrderMsg& order, int display);
void ApplyDiscretionDefault(COrderCheckState& state, COrderMsg& order, double amount, bool apply);
void ApplyPegDefaults(COrderCheckState& state, COrderMsg& order, wchar_t pegCode, double pegOffset, double pegLimit);
// The automatic trailing stop of the settings (`AutoTstp`, `TrailAmt`,
// `TrailInc`) on an order that is no trailing stop, where the station has
// the trailing stop right; with `fromAttributes` the pending order
// attributes' overrides take the settings' place.
void ApplyAutoTrailingStop(const CGlobal& global, COrderMsg& order, bool fromAttributes);
// Append " 2" or " 6" to the execution instructions when `append` is set.
void AppendExecInst2(COrderMsg& order, bool append);
void AppendExecInst6(COrderMsg& order, bool append);
