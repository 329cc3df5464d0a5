// The account's options permission levels: whether an option order (or,
// for a strategy-margined account, the level its whole option book needs
// after the order) is within the levels the firm granted in Flags4.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;
struct COrderCheckState;

// Level 0 to 6 and their bits of Flags4: 1 0x1 (option orders at all,
// covered calls), 2 0x2 (long options), 3 0x4 (covered spreads), 4 0x8
// (selling puts), 5 0x10 (naked calls), 6 0x20 (everything, puts and naked
// calls on indices too). Level 0 has no bit.
unsigned OptionLevelBit(int level);
// The refusal text of a missing level; level 1 shares the level 0 text.
// Empty outside 0 to 6.
CString OptionLevelAlertText(int level);
// The level as the account pages offer it ("0 - None" ... "6 - Sell
// Puts/Naked Calls (Indices)"); empty outside 0 to 6.
CString OptionLevelName(int level);
// The level the account pages show: the highest level whose bit is set.
int HighestOptionLevel(int flags4);

// Whether the account's levels cover the single option order: 0x20 passes
// everything; without 0x1 nothing; a buy needs 0x2; a put sale needs 0x8
// (an index underlying, one beginning with "$", is refused); a call sale
// is covered when the account's shares of the underlying reach the shares
// per contract times its short contracts on the underlying (positions,
// open sells and `quantity`), else a covered spread by its long options
// needs 0x4, else a naked call needs 0x10 (never on an index). A refusal
// shows its box over the source (the level 3 one over `window` only) and
// leaves its text in `refusal` when given.
bool CheckOptionOrderLevel(CGlobal& global, const COrderMsg& order, const CAcctItem& account, bool buy,
                           int quantity, CDataSocket* socket, CWnd* window, CString* refusal = nullptr);

// Whether the account has the bit of the level the margin model left in
// `state.RequiredOptionLevel`; a level of 0 or above 6 passes. A refusal
// shows its box over the source and leaves its text in `refusal`.
bool CheckRequiredOptionLevel(CGlobal& global, const COrderCheckState& state, const COrderMsg& order,
                              const CAcctItem& account, CDataSocket* socket, CWnd* window,
                              CString* refusal = nullptr);
