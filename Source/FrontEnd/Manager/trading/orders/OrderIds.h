// The order identifiers of the send step (CGlobal::NewTempOrderId and
// CGlobal::CheckOneActionPerSecond live with the global object) and the
// letter of an option spread strategy.
#pragma once

#include "Platform/Core/String.h"

// The one-letter code of a strategy command of the "BUY Spread" and
// "SELL Spread" menus ("A" to "K", "X" for a custom spread); "?" for any
// other command.
CString SpreadStrategyLetter(int commandId);
// The same letter under the name the spread orders use.
CString GetStrategyLetter(int strategyId);
