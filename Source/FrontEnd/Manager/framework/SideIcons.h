// The program's buy, sell and short icons (SideIcons.rc, 16 by 16), which
// the order windows show for a side: the list order entry's send button.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinUser.h"

enum class SideIcon : UINT { Buy = 353, Sell = 354, Short = 355 };

// The shared icon (not to be destroyed); null when the resource is missing.
HICON LoadSideIcon(SideIcon which);
