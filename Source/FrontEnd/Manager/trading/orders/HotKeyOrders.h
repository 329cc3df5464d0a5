// What the list windows' hot key orders share: the last checks of a built
// order (the first failing one's text) and the default quantity of a
// default-quantity hot key for a symbol and a position.
#pragma once

#include "Platform/Core/String.h"

class CGlobal;
class COrderMsg;

// The text of the first check the order fails ("Hotkey order contains an
// invalid quantity." ...); empty when it may be sent. Trims the order's
// symbol. An order to "SWIPE" needs no price; a stop limit needs both.
CString HotKeyOrderProblem(const CGlobal& global, COrderMsg& order);
// The default quantity: the symbol's lot size, its per-symbol quantity, the
// futures or options default, then by the position the open quantity, the
// close rule (50: half with the round-lot option; r above 0: r percent;
// else |r|) or the increment rule (r below 0: up to the next multiple of
// the open quantity; 0 when that is 0).
int GetDefaultHotKeyQuantity(const CGlobal& global, const CString& side, const CString& symbol, int position,
                             TCHAR instrument);
