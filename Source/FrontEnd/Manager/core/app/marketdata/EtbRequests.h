// The easy-to-borrow question of an order window: "account,symbol" to the
// connect server, answered as reply 176 to the asking window.
#pragma once

#include "Platform/Core/String.h"

class CGlobal;

// Sends the request with the window's id; false without a connect-server
// socket (nothing sent).
bool SendEtbInfoRequest(CGlobal& global, const CString& account, const CString& symbol, int windowId);

// The answer "account,symbol,etb,tpp" for the window's account and symbol:
// easy to borrow only for the same account and symbol and "Y" exactly;
// tick pilot for the same symbol.
struct CEtbAnswer {
    bool EasyToBorrow = false;
    bool TickPilot = false;
};
CEtbAnswer ParseEtbReply(const CString& text, const CString& account, const CString& symbol);
