// The account and symbol limits of the pre-trade checks: the order's value
// and the call point of the instrument's limit checks.
#pragma once

class CDataSocket;
class CGlobal;
class COrderMsg;
class CQuoteInfo;
class CWnd;
struct COrderCheckState;
class CAcctItem;

// Prices the order into ApproxPrice: the unit price (the limit of a limit
// order, the stop of a stop, else the quote's ask for a buy and bid for a
// sell, the last when that is 0) times `quantity` (below 1: LvsQty for a
// replace, else Qty); then times the quote's contract multiplier for
// futures and options and the symbol's currency rate. False when no unit
// price above 0 was found (ApproxPrice is then only scaled).
bool CalcOrderValue(CGlobal& global, COrderMsg& order, const CQuoteInfo* quote, int quantity);

// The instrument's limit checks of the account and symbol; true when the
// order may go on. None are enforced yet: every order passes.
bool CheckAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, bool closing, int openingQty);
