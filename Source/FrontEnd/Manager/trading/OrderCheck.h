// The client-side check of an order before it is sent: the fields without
// which no server could take it. The full pre-trade checks (buying power,
// limits, prompts) build on this and replace its body.
#pragma once

#include "Platform/Core/String.h"

class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;

// True when the order may go; otherwise false and, when `error` is given,
// the reason in words.
bool CheckOrder(const COrderMsg& order, CString* error);

// The check of an order placed by a local client (`clientSocket`) or by a
// window, sent when it passes in send mode. The order is stamped with its
// placer's id (the client's proved thread id, the window's token), so that
// the server's answers find the placer and no client can speak for another.
// The placer is answered by the check itself: its order comes back to the
// client, or to the frame (CBaseFrame::OnReplyMsg), with a `Text` that says
// whether it went, and why not. In send mode a refusal is also shown over
// the window (over the main window for a client), except for an order that
// just came in on the client's connection (`fromSocket`): the client alone
// is told.
// `result`: the temporary id of an order that passed ("OK" for OrderFlags2
// bit 0x10), empty when it was refused.
bool CheckOrder(CGlobal& global, CString& result, COrderMsg& order, CDataSocket* clientSocket, CWnd* window,
                bool sendMode, bool fromSocket);
