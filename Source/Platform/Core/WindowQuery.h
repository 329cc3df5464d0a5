// Window visibility for code below the window layer.
//
// The utilities that search windows (the first visible window of a thread)
// link no toolkit, so they ask through this hook. The window layer installs
// its query at start-up; until then, and in programs without windows, no
// window is visible. The names live in namespace qel so that they never meet
// the window layer's own IsWindowVisible.
#pragma once

#include "Platform/Core/WinTypes.h"

namespace qel {

using WindowVisibleFn = bool (*)(HWND);

// Null puts the default back.
void SetWindowVisibleQuery(WindowVisibleFn query);
bool IsWindowVisible(HWND hwnd);

} // namespace qel
