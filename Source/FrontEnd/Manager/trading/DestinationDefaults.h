// The defaults a new order takes before the pre-trade checks: the one-shot
// attributes its window set for it and its destination's local defaults.
#pragma once

class CGlobal;
class COrderMsg;
struct COrderCheckState;

// New orders only; changes the order in place.
void ApplyDestinationDefaults(CGlobal& global, COrderCheckState& state, COrderMsg& order);
