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
class CItemInfo;

// Prices the order into ApproxPrice: the unit price (the order's margin
// price over `quote`, MarginPrices.h: its limit, its stop, else the quote's
// ask or bid by side, its last, its close) times `quantity` (below 1:
// LvsQty for a replace, else Qty); then times the quote's contract
// multiplier for futures and options and the symbol's currency rate. False
// when no unit price above 0 was found (ApproxPrice is then only scaled).
bool CalcOrderValue(CGlobal& global, COrderMsg& order, const CQuoteInfo* quote, int quantity);

// The values the pre-trade check works out for the limit checks of one
// order (OrderCheck.cpp), and that the parts of a split order pass again.
struct CLimitCheckValues {
    CItemInfo* RiskItem = nullptr; // the account's risk item, or none
    double RealizedPl = 0;         // the risk item's, 0 without one
    double UnrealizedPl = 0;
    bool Buy = false;              // Side 'B', 'C' or 'M'
    int Position = 0;              // futures: over the symbol's root
    bool CountOpenOrders = false;  // Flags 0x8 (0x8000 for futures)
    int Projected = 0;             // the position and, counted, the open orders on the order's side
    bool Closing = false;          // the order only reduces the position
    int OpeningQty = 0;            // the quantity that opens
    bool Priced = false;           // CalcOrderValue found a price (or OrderFlags2 0x8)
    bool Send = false;             // the check's send flag
};

// The instrument's limit checks of the account and symbol; true when the
// order may go on.
//
// Equities: the per-side open orders, the order quantity, dollar, position
// and position value limits of the symbol setting; unless closing the
// symbol's price range and average daily volume, the loss controls
// (LossLimits.h) and the buying power or margin (BuyingPower.h); the
// options level a strategy-margined account's book needs; desk limits; the
// sale rules (SaleRules.h), which may convert the order or send it as
// parts. Futures: the contract's setting (none: restricted), its quantity
// and position limits, the loss controls and the exposure. Options: no
// buying power accounts; the desk limits, the open/close enforcement
// (OpenCloseRules.h: an order it split went as its parts, each through
// CheckOptionsAccountLimits, and ends here) and CheckOptionsAccountLimits. A refusal
// has shown its box and is written to `outcome`; in the check-only mode
// each failure appends its fragment to `state.Reasons` and the checks go
// on.
bool CheckAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, const CLimitCheckValues& values,
                        COrderCheckOutcome& outcome);

// The account part of the options limits: status, contract quantity and
// position, the order's options level and the loss controls, the level a
// strategy-margined book needs and the margin. True when the order may go
// on; a refusal has shown its box.
bool CheckOptionsAccountLimits(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                               CDataSocket* socket, CWnd* window, const CLimitCheckValues& values,
                               COrderCheckOutcome& outcome);
