// Helpers that windows of many kinds share: list box scrolling width, a
// tolerant date parser, a colour darkener for ladders, order flag tests,
// string list sorting and a coloured cell frame.
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"
#include "Platform/Gui/Geometry.h"

#include <initializer_list>

class CBaseFrame;
class CGridCtrl;
class CWnd;
class CRegisterMsg;
class CComboBox;
class CFrameWnd;
class CGlobal;
struct MSG;
class CDC;
class CListBox;
class COrderUpdateItem;

// The widest item in the box's own font plus one average character; 0 when
// the box is empty.
void UpdateListBoxHorzExtent(CListBox& box);
// "YYYYMMDD" at local midnight; a year before 1970 becomes this year,
// a month or day out of range becomes 1. Seven characters or fewer: 0.
CTime ParseYyyymmdd(const CString& text);
// `amount` units less in all, shared evenly by the channels still above 0.
COLORREF DarkenColor(COLORREF colour, int amount = 60);
// The same, as the ladder asks for it (the amount always given).
inline COLORREF DarkenColour(COLORREF colour, int amount) { return DarkenColor(colour, amount); }
// Order flag tests on OrderFlags2 (and the instrument); false for null.
bool HasOrderFlags2Bit4(const COrderUpdateItem* order);
bool IsOptionWithOrderFlags2Bit3(const COrderUpdateItem* order);
bool HasOrderFlags2Bit23(const COrderUpdateItem* order);
bool HasOrderFlags2Bit22(const COrderUpdateItem* order);
// Ascending by the case-sensitive comparison, in place.
void SortStringList(CStringList& list);
// Fills the rectangle and draws a one-pixel 3-D frame whose colours follow
// the fill; r, g, b colour the lower edge of an unlisted fill.
void DrawStateFrame(CDC& dc, const RECT& rect, COLORREF fill, BYTE r, BYTE g, BYTE b);
// The frame's menu bar shown (menu resource `menuId` loaded and attached
// when it has none; without the resource it stays without) or removed and
// destroyed; true when a menu is shown afterwards.
bool ShowFrameMenuBar(CFrameWnd& frame, UINT menuId, bool show);
// A Brazilian contract's book (display type 4) of `object` and `origin`
// subscribed or released for the frame, under the frame's token.
void RegisterBrazilBook(CGlobal& global, CBaseFrame& frame, const char* object, const char* origin,
                        const CString& symbol, bool subscribe);
// A view's background in `colour` once per size: the visible `grids` are
// left out of the clip so that they are never overpainted.
void FillViewBackground(CWnd& view, CDC& dc, std::initializer_list<const CWnd*> grids, COLORREF colour);
// Two grids that scroll together: a vertical scroll that the grid
// `leaderId` reported to its view (WM_VSCROLL with the sender's id, then
// the code and position) moves `follower` too.
void FollowGridScroll(CGridCtrl& follower, UINT leaderId, WPARAM wParam, LPARAM lParam);
// Every account the station knows (each non-empty key of the cache's
// account map) as an object of the registration.
void AddAccountObjects(CRegisterMsg& msg, const CGlobal& global);
// Ctrl+Tab and Ctrl+Right to the next window, Ctrl+Shift+Tab and Ctrl+Left
// to the previous one; true when the key was one of them (it is consumed).
bool SwitchWindowByKey(CGlobal& global, CBaseFrame* frame, const MSG& msg);
// The frame's rectangle, its width and height corrections added, as
// "WindowPos" ("%d %d %d %d") of its own section and of the kind's template
// section (null: its own section only) in the file; nothing without a window.
void SaveFrameWindowPos(CBaseFrame& frame, const CString& file, LPCTSTR templateSection);
// The frame sized so that its client shows the whole form: the lowest and
// rightmost of the form's controls, two pixels more; nothing while iconic.
void FitFrameToForm(CFrameWnd& frame, CWnd& form);
// The text at the top of the combo's list, selected, without a second
// copy; nothing for an empty text.
void PushComboHistory(CComboBox& combo, const CString& text);
inline void MoveTextToComboTop(CComboBox& combo, const CString& text) { PushComboHistory(combo, text); }
