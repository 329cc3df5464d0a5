// This window's rules for an algo order built from a stage row, tried in
// order; the first that fails appends its line to `errors`.
#pragma once

#include "Platform/Core/String.h"

class COrderMsg;

namespace aoe {

bool CheckStagedOrder(const COrderMsg& order, CString& errors);

} // namespace aoe
