// The account and symbol limits of the pre-trade checks: the order's value
// and the call point of the instrument's limit checks.
#pragma once

class CDataSocket;
class CGlobal;
class COrderMsg;
class CQuoteInfo;
class CWnd;
struct COrderCheckOutcome;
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
// order may go on. `closing` and `openingQty` are the check's own: whether
// the order only reduces the position, and the quantity that opens.
//
// Equities, unless closing: the symbol's price range and minimum average
// daily volume; for a strategy-margined account (unless OrderFlags2 0x10)
// the options level its book needs; a desk child (OrderFlags 0x1000000)
// its desk order's quantity and price as the OES-Desk settings enforce.
// Options, unless OrderFlags2 0x8: the desk limits, then (unless closing)
// the order's own options level for an account without strategy margin;
// unless OrderFlags2 0x10, the level a strategy-margined account's book
// needs. A refusal has shown its box and is written to `outcome`; in the
// check-only mode each failure appends its fragment to `state.Reasons`
// and the checks go on.
bool CheckAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, bool closing, int openingQty,
                        COrderCheckOutcome& outcome);
