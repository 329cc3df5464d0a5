// What the frames of every kind share, as operations on a frame: their
// saved place ("WindowPos"), their control bars ("ControlBars"), the place
// asked for before creation and applied after it, the menu bar toggle, the
// window commands' states, the window-cycling keys, the list windows'
// status bar, the messenger pane and the subscription for every account.
// CKindFrame (KindFrame.h) stands on them; frames of other bases call them
// directly.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Gui/WinUser.h"

#include <span>
#include <vector>

class CBaseFrame;
class CCmdUI;
class CFrameWnd;
class CPoint;
class CRect;

// The numbers a section's key holds: its text (`fallback` when the key is
// absent), cut to its first `length` characters (a negative `length`: the
// whole text), scanned with `format`
// (%d conversions only, at most five, into `values` in order; the values not
// scanned keep what they held). Returns -1 for an empty text, else the
// count scanned (0 for a text of blanks). With `trailing`, whether anything
// but blanks follows once the whole format is scanned.
int ReadSectionNumbers(const CString& section, LPCTSTR key, const CString& ini, std::span<int> values,
                       LPCTSTR format, LPCTSTR fallback = _T(""), int length = 79, bool* trailing = nullptr);
// "WindowPos" ("%d %d %d %d") and "ControlBars" ("%d,%d,%d,%d", `fallback`
// when absent) of a section through ReadSectionNumbers.
int ReadWindowPosNumbers(const CString& section, const CString& ini, int (&values)[4], int length = 79,
                         bool* trailing = nullptr);
int ReadControlBarNumbers(const CString& section, const CString& ini, std::span<int> values,
                          LPCTSTR fallback = _T(""), int length = 79);
// "WindowPos" of a section ("left top right bottom"); false when it holds
// no rectangle.
bool ReadWindowPlace(const CString& section, const CString& ini, CRect& rect);
// The window's rectangle (with the frame's size adjustment) into its own
// section and the template (null: its own section only).
void SaveWindowPlace(CBaseFrame& frame, LPCTSTR templateSection);
// Before creation: the frame's size from its section's "WindowPos" (else
// width x height, or, with 0 x 0, the size the frame is created with) and
// its place, unless the section is a template ("-0") and the frame is not
// the first of its kind (it keeps the cascaded place). True when the place
// is to be taken (`at`).
bool TakeSavedPlace(CBaseFrame& frame, CREATESTRUCT& cs, int width, int height, bool firstOfKind, CPoint& at);
// "ControlBars" ("title,menu,0,status") or, without it, "ShowTitle",
// "ShowMenu" (1 each) and "ShowStatus" (`status` when absent) into the
// frame's flags. With `missingIsZero` a number missing from "ControlBars"
// counts as 0, and "ShowMenu" defaults to `menu`.
void ReadFrameBars(CBaseFrame& frame, const CString& ini, bool status = true, bool missingIsZero = false,
                   bool menu = true);
// The frame's bars as "ControlBars" ("title,menu,0,status"; 0 each while
// the frame is not created) into a section.
void WriteFrameBars(CBaseFrame& frame, const CString& section, const CString& ini);
// Once the window exists: the size recorded before creation (with `place`
// also the position `at`), then the title bar taken away when it is hidden.
void ApplyRequestedPlace(CBaseFrame& frame, bool place, CPoint at);
// Subscribes the frame to one message type, or to the types in this order,
// for every account of the cache.
void SubscribeEveryAccount(CBaseFrame& frame, int msgType);
void SubscribeEveryAccount(CBaseFrame& frame, const std::vector<int>& msgTypes);
// Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Left and Ctrl+Right: the next or the
// previous window gets the focus; true when the key was one of them.
bool CycleWindowsByKey(CBaseFrame& frame, MSG* msg);
// A key-down of a letter (A-Z) or a digit (0-9) with neither Ctrl nor
// Shift held: what a list's quick search box takes before the program's
// hot keys see it.
bool IsPlainTypingKey(const MSG* msg);
// Shows the menu resource, or takes the shown menu away; true when a menu
// is shown afterwards (ShowFrameMenuBar in WindowHelpers.h).
bool ToggleFrameMenu(CFrameWnd& frame, UINT menuId);
// The market list windows' status bar (id `id`): a stretching first pane
// and the 15-pixel messenger pane; false when it cannot be made.
bool CreateListStatusBar(CBaseFrame& frame, UINT id);
// A double click on the messenger pane (`pane`, 1 unless the frame says)
// opens the messenger window.
void OpenMessengerFromPane(CBaseFrame& frame, CPoint point, int pane = 1);
// The window commands' states: "Restore" only from minimised or maximised,
// "Move" and "Size" only from neither, "Minimize" and "Maximize" unless
// already so; other commands route on.
void UpdateSystemCommand(CFrameWnd& frame, CCmdUI* pCmdUI);
