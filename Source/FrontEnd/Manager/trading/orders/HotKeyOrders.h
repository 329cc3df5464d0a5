// What the list windows' hot key orders share: the order's fields from a
// hot key row, the last checks of a built order (the first failing one's
// text) and the default quantity of a default-quantity hot key.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CGlobal;
class CHotKeyRow;
class COrderMsg;
class CQuoteInfo;

// A hot key order refused while it is built: the text, and whether it goes
// with the order built so far (the "Current" values, which a ticket may
// complete) or alone.
struct CHotKeyRefusal {
    CString Text;
    bool WithOrder = false;
    bool Refused() const { return !Text.IsEmpty(); }
};

// The order's side, quantity, preference, currency, commission name, TIF,
// prices, display quantity, trailing default, buying power percentages,
// option fields and algo fields from a hot key row (its own copy: the
// currency may be reset), for the quote's symbol, the account's signed
// position and the resolved destination. With the hot-key-to-ticket
// option a "Current" value is left out instead of refused.
CHotKeyRefusal FillHotKeyOrder(CGlobal& global, CHotKeyRow& row, const CQuoteInfo* quote, int position,
                               const CString& dest, COrderMsg& order);

// A command of the hot key table's keys: its row's id (a load-and-go
// command's less the offset), the row (null when it is gone) and whether it
// is load-and-go. False for any other command id.
bool FindHotKeyCommand(int id, int& rowId, const CHotKeyRow*& row, bool& loadAndGo);
// The smart swipe list a hot key's destination names for an equity or
// option ('E', 'O') when the station has smart swipes: its first 4 entries
// (with the four-destination feature) or 999, empty ones kept; false when
// no list applies.
bool SmartSwipeEntries(const CGlobal& global, const CString& dest, char instrument, std::vector<CString>& entries);
// An incomplete equity hot key order into a Level I window for the trader
// to finish (the repeat count of hot key `lastHotKeyId`, 1 when it is gone).
void OpenHotKeyTicket(CGlobal& global, const COrderMsg& order, int lastHotKeyId, int centreToken);

// The text of the first check the order fails ("Hotkey order contains an
// invalid quantity." ...); empty when it may be sent. Trims the order's
// symbol. An order to "SWIPE" needs no price; a stop limit needs both.
CString HotKeyOrderProblem(const CGlobal& global, COrderMsg& order);
// The default quantity: the symbol's lot size, its per-symbol quantity, the
// futures or options default, then by the position the open quantity, the
// close rule (50: half with the round-lot option; r above 0: r percent;
// else |r|) or the increment rule (r below 0: up to the next multiple of
// the open quantity; 0 when that is 0).
int GetDefaultHotKeyQuantity(const CGlobal& global, const CString& side, const CString& symbol, int position,
                             TCHAR instrument);
