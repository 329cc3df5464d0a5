// What the order windows do with hot key rows beside the table itself
// (`CHotKeyTable`, core/hotkeys, which the chart program links too): order
// type texts, pegs, position quantities, "(Current)" prices, the Level 1
// window a failed hot key order opens and the cancel family.
#pragma once

#include "FrontEnd/Manager/core/hotkeys/HotKeyTable.h"

class COrderMsg;

// The order type text of a hot key row's price type code (1 "STP", 2
// "S-STP", 3 "STP LMT", 4, 5, 10); empty for none and for the pegs.
CString GetHotKeyOrderTypeText(int code);
// A peg code (6 to 9) puts its letter at the end of the order's ExecInst,
// after a blank when ExecInst holds codes already; other codes add nothing.
void AppendHotKeyPeg(COrderMsg& order, int code);
// The quantity a hot key row takes from the position: the close actions
// (7 all, 8 half, 64 a quarter, 68 three quarters) and the quantity codes
// -1, -4, -5 and -10 of the same shares; -1 when the row's quantity is
// none of them.
int GetHotkeyPositionQty(int action, int qtyCode, int position, bool roundUp);
// The price a hot key row with "(Current)" in its price takes from the
// window's shown price text and the row's offset: a keyword form keeps its
// keyword and adds the offset to its own; a number adds the offset (and is
// then a number without an increment); a price word ("MKT") stays as it is.
void ResolveCurrentHotKeyPrice(const CString& shown, double rowOffset, CString& price, double& increment);


// The name of the program's table's row of the id (a hot button's label);
// empty without a table or such a row.
CString HotKeyRowName(int id);

class CGlobal;
// The repeat count of the program's table's row of the id as the station may
// send it: 1 without the row or without the station's repeat right.
int HotKeyRepeatCount(const CGlobal& global, int hotKeyId);
// With LevelOne (OES-HotKeys) a hot key order that fails its checks opens a
// Level 1 window filled from it (`HotKeyRepeatCount` orders) instead of a
// message; `centreToken` is the opening window's.
void OpenLevelOneForHotKeyOrder(CGlobal& global, const COrderMsg& order, int hotKeyId, int centreToken,
                                bool withoutCompanions = false);

class CWnd;
// The cancel family of the hot keys' special codes (22 to 26, 54 to 56, 63
// and 66): asked first under MultiCxlConfirm (No the default), then the
// cache cancels the symbol's group. False for a code of no cancel.
bool RunCancelHotKey(CGlobal& global, CWnd& owner, int code, const CString& symbol, char instrument);
