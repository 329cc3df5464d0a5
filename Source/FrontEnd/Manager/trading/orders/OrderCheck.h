// The pre-trade order check: the one gate of every order, replace and cancel
// on its way to the connect server. It normalises the order, fills its
// defaults, checks the trader's rights, the quote, prices and quantities and
// the account's state, then hands it to the send step (SendOrder.h).
#pragma once

#include "Platform/Core/String.h"

class CDataSocket;
class CGlobal;
class COrderMsg;
class CQuoteInfo;
class CWnd;
struct COrderCheckState;

// The order's temporary id when it went (or waits for the next second's
// budget), "OK" for an order with OrderFlags2 0x10, empty when a check, the
// trader or the connection stopped it; a refusal has shown its box (owned
// by `window`, or by the main window for an order of `socket`, a local
// client). The order is changed in place. With `send` false the order never
// goes and nothing else changes: the check only lists its reasons, and with
// `state.CheckOnly` set no box is shown, every question counts as declined
// and each failed check appends its fragment to `state.Reasons` and goes on.
// `quote`: the symbol's quote record when the caller holds it, else the
// cache's is used.
CString CheckOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                   bool send, const CQuoteInfo* quote);

// How the last check ended, for the placer's answer.
struct COrderCheckOutcome {
    bool Refused = false;   // a check, the trader or the connection stopped it
    // Waits (for the next second's budget, or behind the cancels of the
    // account's open orders): its placer is answered when it goes.
    bool Queued = false;
    bool PartsSent = false; // it went as separate orders (a split), not as itself
    CString Refusal;        // the text of the refusal ("not connected" when it could not go)
};

// A check that failed after showing its own box (or asking): in the
// check-only mode its fragment joins `state.Reasons` and true (go on);
// otherwise the refusal goes into `outcome` and false (the order ends).
bool RecordFailedCheck(COrderCheckState& state, COrderCheckOutcome& outcome, LPCTSTR fragment,
                       const CString& refusal);

// The order's symbol and account trimmed, a symbol that starts in lower case
// upper-cased, and its instrument as the symbol shows it: the first step of
// the check, and of whatever prices the order before it.
void NormalizeOrderSymbol(CGlobal& global, COrderMsg& order);

// CheckOrder with its outcome.
CString CheckOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                   bool send, const CQuoteInfo* quote, COrderCheckOutcome& outcome);

// The check of an order placed by a local client (`clientSocket`) or by a
// window. The order is stamped with its placer's id (the client's proved
// thread id, the window's token), so that the server's answers find the
// placer and no client can speak for another. The placer is answered: its
// order comes back to the client, or to the frame (CBaseFrame::OnReplyMsg),
// with a `Text` that says whether it went, and why not; an order that waits
// for the next second is answered when it goes. A client's refusals show
// their boxes over the main window as well (Global's ShowAlertBox). True
// when the order passed (and, with `send`, went or waits).
bool CheckPlacedOrder(CGlobal& global, CString& result, COrderMsg& order, CDataSocket* clientSocket, CWnd* window,
                      bool send, const CQuoteInfo* quote = nullptr);
