// The controls' private window messages, beside the socket layer's.
#pragma once

#include "Platform/Gui/WinUser.h"

// Posted to the window that holds a list when a column's width changed.
#define WM_RELAYOUT (WM_APP + 518)
// Posted to it when a column was dragged to an accepted place.
#define WM_HEADER_DRAGEND (WM_APP + 521)
