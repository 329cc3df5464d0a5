// What the list windows' frames share beside the frame parts of every kind
// (core/app/windows/FrameParts.h): the frame keys of a window section, the
// hot key table's accelerators to the view and the window commands of the
// hot key table.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinUser.h"

#include <functional>

class CBaseFrame;
class CHotKeyRow;
class CWnd;
class CPoint;

// The frame keys of a window section ("LinkGroup", "Tabstop", "Topmost",
// re-applied at once, and "OeDlgPos"), read and written only for a
// section that is not a template ("-0").
void ReadFrameKeys(CBaseFrame& frame, const CString& section, const CString& ini, CPoint& oeDlgPos);
void WriteFrameKeys(const CBaseFrame& frame, const CString& section, const CString& ini, const CPoint& oeDlgPos);
// A key message through the hot key table's accelerators to the view (a
// key's auto-repeat is not translated); true when it became a command.
bool TranslateViewHotKey(CWnd* view, MSG* msg);
// A command of the hot key table's ranges (a secondary id is its row's id
// plus 2000) sent to a list window's view: a window-command row runs
// `setLink` for code 27, `focus` for code 30 and any other code (27 or 30
// too when its action is empty) through CGlobal::ExecuteFrameCommand. True
// when the id was a hot key's.
bool RunWindowHotKey(int id, LPARAM lParam, CBaseFrame* frame, const std::function<void()>& setLink,
                     const std::function<void()>& focus);
// The same lookup, a window-command row handed to `execute`.
bool RunWindowHotKey(int id, LPARAM lParam, const std::function<void(const CHotKeyRow&)>& execute);
// A window-command row: `setLink` for code 27, `focus` for code 30, any
// other code through CGlobal::ExecuteFrameCommand.
void ExecuteWindowHotKey(const CHotKeyRow& row, CBaseFrame* frame, const std::function<void()>& setLink,
                         const std::function<void()>& focus);
