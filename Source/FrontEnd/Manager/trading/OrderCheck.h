// The pre-trade check of an order before it is sent. The checks of the
// pre-trade subsystem grow here; for now an order is refused only when it
// lacks what any server would refuse it for.
#pragma once

#include "Platform/Core/String.h"

class COrderMsg;

// False, with the reason in `error` when given, for an order that may not go.
bool CheckOrder(const COrderMsg& order, CString* error);
