// FormatQty for sums past the 32-bit range (GuiFormat.h; defined in
// GuiFormat.cpp beside it, with the same grouping).
#pragma once

#include "Platform/Core/String.h"

CString FormatQty64(long long qty, bool commas, bool negativeInParentheses);
