// Short side texts ("B", "SS", "S+") for dense grids, and the long order
// and trade side texts behind one call.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

CString ShortSideText(TCHAR side);
CString OrderSideText(TCHAR side, bool brief);
CString GetTradeSideText(TCHAR side, bool brief);
// The side of a short text or a one-letter code; 0 for anything else
// (also for "SSX", which no trader types).
TCHAR ParseShortSideText(const CString& text);
