// What the list windows' frames share: their saved place ("WindowPos"),
// the hot key table's accelerators to the view, the window-cycling keys
// and the menu bar toggle.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinUser.h"

class CBaseFrame;
class CFrameWnd;
class CWnd;
class CRect;

// "WindowPos" of a section ("left top right bottom"); false when it holds
// no rectangle.
bool ReadWindowPlace(const CString& section, const CString& ini, CRect& rect);
// The window's rectangle (with the frame's size adjustment) into its own
// section and the template.
void SaveWindowPlace(CBaseFrame& frame, LPCTSTR templateSection);
// A key message through the hot key table's accelerators to the view (a
// key's auto-repeat is not translated); true when it became a command.
bool TranslateViewHotKey(CWnd* view, MSG* msg);
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Left and Ctrl+Right: the next or the
// previous window gets the focus; true when the key was one of them.
bool CycleWindowsByKey(CBaseFrame& frame, MSG* msg);
// Shows the menu resource, or takes the shown menu away.
void ToggleFrameMenu(CFrameWnd& frame, UINT menuId);
