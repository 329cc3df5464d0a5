// The buying power, margin and futures exposure checks of the pre-trade
// checks: what the account would use after the order against what it may
// use. Each builds a table per symbol (per futures root) of the account's
// positions, optionally its open orders, and the order; nets each order
// against the position it closes, so that only the part that opens or adds
// uses the limit; and sums a figure per symbol. A breach shows the limit
// dialog and refuses the order.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CRiskItem;
class CWnd;
struct COrderCheckState;

// One symbol's entry, built for one check.
struct BPINFO {
    char16_t Instrument = 0;
    CString Acct;
    int RemainingPos = 0; // left to net against; starts at the day-opening position
    int CurrentPos = 0;
    int OpenBuyQty = 0;
    int OpenSellQty = 0;
    double ClosePrice = 0;
    double PositionFigure = 0; // the position's requirement, negated for a position of 0 or less
    double BuyAmount = 0;
    double SellAmount = 0;
};

// One futures root's entry of the exposure check.
struct FUTEXPINFO {
    int Position = 0;
    int BuyQty = 0;
    int SellQty = 0;
};

// Nets an order of `qty` against the entry's remaining position: a long
// remainder counts a buy in full and a sell only beyond it (and shrinks),
// a short one the other way round; none counts everything. `signedQty` is
// the order's signed quantity in, the part that counts out.
void NetOrderAgainstPosition(BPINFO& entry, int& signedQty, int qty, bool buy);

// Against the account limit (and, in the regular run, the symbol limit):
// true to go on. The regular run records its totals as the last buying
// power figures, the floating run as the floating figure.
bool CheckBuyingPower(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                      double accountLimit, double symbolLimit, double multiplier, double adjustment,
                      bool countOpenOrders, bool includeOrder, bool regularRun);
// The account's margin with the order against `available`; the total goes
// to the state's TotalMargin. OrderFlags2 0x10 passes.
bool CheckMargin(CGlobal& global, COrderCheckState& state, COrderMsg& order, CDataSocket* socket, CWnd* window,
                 double available, bool countOpenOrders, CAcctItem& account, const CRiskItem* setting);
// The account's futures exposure with the order against ExposureLmt plus
// `adjustment`; sets the order's closing mark when it reduces the position.
bool CheckFuturesExposure(CGlobal& global, const CString& root, COrderMsg& order, CAcctItem& account,
                          CDataSocket* socket, CWnd* window, bool countOpenOrders, double adjustment, int projected);

// The limit dialog (CExposureLmtDlg) over the source; nothing in the
// check-only mode or without a source. Always false (the order stops).
bool ShowLimitExceeded(CGlobal& global, CDataSocket* socket, CWnd* window, const COrderMsg& order, bool symbolScope,
                       double used, double limit, bool margin, bool floating, bool includingOrder);
