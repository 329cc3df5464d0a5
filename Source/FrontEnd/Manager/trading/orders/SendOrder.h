// The send step that ends every pre-trade check: cancels and replaces
// prepared, the locate of a short sale, the market status and the quote on
// the order, the smart swipe hand-over, the one-action-per-second rule, the
// per-second budget and the send to the connect server.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;
struct COrderCheckOutcome;
struct COrderCheckState;

// The result of the check (OrderCheck.h): the temporary id, "OK" or empty.
// Without `account` the cache's record of the order's account is used.
CString LocateAndSendOrder(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem* account,
                           CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome);

// Copies the cached quote's last, bid and ask into the order; nothing
// without a quote record.
void StampQuoteOnOrder(CGlobal& global, COrderMsg& order);

// At most this many order actions leave in one second; later ones wait for
// the next second, in order, sent by a timer of the event loop.
constexpr int OrderActionsPerSecond = 25;
// The timer's work: in a new second the waiting actions go, up to the
// budget (one that finds the connection gone is written to the activity
// log as not sent); the status text is cleared once none waits.
void SendQueuedOrderActions(CGlobal& global);
// How many order actions wait for the next second.
int QueuedOrderActionCount(const CGlobal& global);

// Points the application core's and the data cache's order hooks at the
// check and the send step.
void InstallOrderSend(CGlobal& global);
