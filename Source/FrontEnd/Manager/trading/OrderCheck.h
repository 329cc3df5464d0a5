// The client-side check of an order before it is sent: the fields without
// which no server could take it. The full pre-trade checks (buying power,
// limits, prompts) build on this and replace its body.
#pragma once

#include "Platform/Core/String.h"

class COrderMsg;

// True when the order may go; otherwise false and, when `error` is given,
// the reason in words.
bool CheckOrder(const COrderMsg& order, CString* error);
