// The open/close enforcement of the pre-trade checks: an account whose
// Flags3 asks for it gets orders whose open/close mark agrees with the
// position. An order that reduces a position (a sell of a long one, a buy of
// a short one) must be marked closing ('C'), and an opening order ('O')
// must not reduce one.
//
// Flags3 0x800000 corrects the mark, or splits the order into a closing
// part of the position's size and an opening part of the rest; 0x400000
// refuses instead (it wins over 0x800000); 0x100000 counts the account's
// open orders on the order's side into the position. With neither 0x400000
// nor 0x800000 nothing changes.
//
// The results: 0 the order goes on (its mark perhaps changed, and then the
// state's ClosingByOpenClose set); -1 the order was split and its parts went
// here, each through the options account checks and the send step, the second
// only when the first passed its checks; -53 refused (with the notice when
// the order had a placer and the mode shows boxes). A new order is checked
// by its Qty, a replace by its LvsQty when it raises the quantity or moves
// the order to another account; any other order gives 0.
#pragma once

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;
struct COrderCheckOutcome;
struct COrderCheckState;
struct CLimitCheckValues;

constexpr int OpenCloseSplit = -1;
constexpr int OpenCloseRefused = -53;

// What each split part passes again: the account limit checks' own
// values (AccountLimits.h) and the outcome the parts report into.
struct COpenCloseLimitArgs {
    const CLimitCheckValues& Values;
    COrderCheckOutcome* Outcome = nullptr;
};

// For an order marked 'O'.
int EnforceOpenMark(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                    CDataSocket* socket, CWnd* window, int position, bool send, bool buy,
                    const COpenCloseLimitArgs& limits);
// For every other order.
int EnforceCloseMark(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                     CDataSocket* socket, CWnd* window, int position, bool send, bool buy,
                     const COpenCloseLimitArgs& limits);

// The refusal notice: the reject alert of the settings and, with RejectBox,
// the application message box over the window (the main window, brought
// forward, for a local client's order, which is sent the activate code
// after). Nothing without a placer or in the check-only mode.
void ShowOpenCloseViolation(CGlobal& global, const COrderMsg& order, CDataSocket* socket, CWnd* window);
