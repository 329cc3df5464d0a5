// The loss controls of the pre-trade checks: an account's maximum loss,
// minimum balance and maximum loss from the day's peak profit, run once
// more for each order on the figures the check worked out, so that an
// order sent while a limit is breached is stopped or let through by the
// limit's action (CGlobal::ApplyOrderLossAction), the order named in the
// alert. Each passes (true) when its action is 'N', or while the data is
// not ready: quotes off on the command line, no risk item, the item's
// quotes incomplete, or the position records not yet received.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CDataSocket;
class CGlobal;
class CItemInfo;
class COrderMsg;
class CWnd;

// `value`: the account's P&L as the check sees it. A breach is below the
// negative maximum loss in force (a percent of the base value in percent
// mode), strictly; within the re-enable loss a close-only account is asked
// back to status 0.
bool CheckOrderMaxLoss(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                       CDataSocket* socket, CWnd* window, double value, CItemInfo* riskItem);
// `change`: what to add to the base value (equities, options) or to the
// exposure limit (futures); other instruments count 0. A breach is MinBal
// above that balance, strictly.
bool CheckOrderMinBalance(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                          CDataSocket* socket, CWnd* window, double change, CItemInfo* riskItem);
// The loss from the peak profit, as a percent of it, above the percent of
// the highest tier whose threshold the peak exceeds.
bool CheckOrderLossFromMaxProfit(CGlobal& global, const CString& symbol, COrderMsg& order, CAcctItem& account,
                                 CDataSocket* socket, CWnd* window, double realizedPl, double unrealizedPl,
                                 CItemInfo* riskItem);
