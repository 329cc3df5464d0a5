// The monitor's reading of the program's hot key table: which special
// action a hot key command stands for, and the offer of a key to the table
// from a dialog of the monitor.
#pragma once

#include "Platform/Gui/WinUser.h"

class CWnd;

// The action of command `id` when it is a special row of the hot key table,
// through either range (the load-and-go ids are the row's Id + 2000); -1
// for any other command and while the program has no table.
int TmSpecialHotKeyAction(int id);

// Offers a key message that is not an auto-repeat to the hot key table's
// accelerators: a matching key reaches `target` as its command (WM_COMMAND,
// no control). False for other messages, repeats, or no match.
bool OfferKeyToHotKeys(CWnd& target, MSG& msg);
