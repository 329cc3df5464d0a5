// The short and long sale position rules of the pre-trade checks: a sell
// may not sell more than the account holds long, a short sale may not be
// entered while it is long. Each account's enforcement mode (0 none, 1
// confirm, 2 block, 3 convert; any other value acts as 1) lets the order
// through, asks, refuses, converts it (a sell into a short sale, a short
// sale into a sell) or splits it into a sell and a short sale sent as two
// orders, each noted in its Tracking with the side and quantity entered.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;
struct COrderCheckOutcome;
struct COrderCheckState;

// The results: go on with the order (perhaps changed); dealt with here (its
// parts were sent, or a notice was shown); refused by the long or the short
// sale rules; held until the cancels of the account's open orders are done.
constexpr int SaleRulesPass = 0;
constexpr int SaleRulesDealt = -1;
constexpr int LongSaleRefused = -12;
constexpr int ShortSaleRefused = -13;
constexpr int SaleRulesHeld = -500;

// The quantity the position rules weigh: Qty of a new order, LvsQty of a
// replace that raises the quantity or moves the order to another account;
// 0 (the order passes) for any other order.
int CheckedOrderQuantity(const COrderMsg& order);

// With OpenSellsBox, an open sell of the account in the symbol asks the
// trader (COpenSellConfirmDlg); false unless OK.
bool ConfirmOpenSellLongOrders(CGlobal& global, COrderMsg& order, CDataSocket* socket, CWnd* window);

// A sell ('S', 'P') against the position: 0, -1, -13 or -500.
int ApplyShortSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                        CDataSocket* socket, CWnd* window, int position, bool send, COrderCheckOutcome& outcome);
// A short sale ('T', 'E') against the position: 0, -1 or -12.
int ApplyLongSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                       CDataSocket* socket, CWnd* window, int position, bool send, COrderCheckOutcome& outcome);
// The same against the account's BO group position (Flags3 0x8000).
int ApplyGroupShortSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                             CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome);
int ApplyGroupLongSaleRules(CGlobal& global, COrderCheckState& state, COrderMsg& order, CAcctItem& account,
                            CDataSocket* socket, CWnd* window, bool send, COrderCheckOutcome& outcome);

// The position rules notice with the side word ("Short", "Long"): strict,
// the reject alert and CPosRulesStrictDlg (with RejectBox; 0 without);
// else CPosRulesConfirmDlg and its result (1 for OK). 0 in the check-only
// mode.
int ShowPositionRulesViolation(CGlobal& global, const COrderMsg& order, CDataSocket* socket, const CString& sideWord,
                               bool strict, CWnd* window);

// True when the position is 0 or less, or no open sell of the account in
// the symbol is priced above the order.
bool IsPricedAtOrAboveOpenSells(CGlobal& global, const COrderMsg& order, int position);
