// Inside the window manager: what its files (WindowManager.cpp,
// WindowRelations.cpp, WindowGeometry.cpp, WindowFocus.cpp) share besides
// the records of WindowHost.h.
#pragma once

#include "Platform/Gui/detail/WindowHost.h"

#include <vector>

namespace qel::gui::detail {

// The desktop's record (GetDesktopWindow): never destroyed, moved or shown.
bool IsDesktop(const WindowRecord* rec);

// The primary screen's area outside the task bars.
RECT WorkArea();
// The window moved, keeping its size, as little as it takes to lie inside
// the area; a window larger than the area keeps its top left corner (its
// caption and menu) inside it.
RECT KeptInside(const RECT& window, const RECT& area);

// rec is ancestor or one of its descendants.
bool IsDescendant(const WindowRecord* rec, const WindowRecord* ancestor);
void RemoveFromList(std::vector<WindowRecord*>& list, WindowRecord* rec);
// Top-level z-order: topmost windows first.
void PlaceTopLevel(WindowRecord* rec, HWND insertAfter);
// A child's place among its siblings, as SetWindowPos's insertAfter says.
void PlaceChild(WindowRecord* rec, HWND insertAfter);

// The window that becomes active when leaving is hidden or destroyed.
WindowRecord* NextToActivate(WindowRecord* leaving);

} // namespace qel::gui::detail
