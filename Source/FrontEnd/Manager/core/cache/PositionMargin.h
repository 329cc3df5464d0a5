// The plain margin requirement of one order, one open order or one position
// by itself, and the closing-order test. The margin model charges with these
// whatever it does not pair into strategies; the pre-trade checks use the
// closing-order test to tell an order that reduces a position from one that
// opens one.
//
// The requirement, first rule that applies (V: the value, currency rate x
// price x quantity x the quote's multiplier):
//   a. the account's symbol setting with a margin percent of 1 or more;
//   b. an equity of an account with Flags3 0x10 in the firm's margin list by
//      BO group (when that list holds anything) or else the plain list: its
//      percent, else V x MarginMulti x 0.25 long or 0.3 short;
//   c. an equity of an account with Flags3 0x10000000 in the third list,
//      through its second pair (MarginPctPm, MarginMultiPm);
//   d. the account's margin tier;
//   e. V.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CBaseCache;
class CMarginTierItem;
class COrderMsg;
class COrderUpdateItem;
class CPositionItemEx;
class CQuoteInfo;
class CRiskItem;
class CSymItem;
struct COrderCheckState;

// The requirement of `quantity` of the order. An account of null is looked
// up by the order's Acct. A sell of an option marked opening, for an account
// without strategy margin, is charged as an uncovered short option.
double OrderMarginRequirement(CBaseCache& cache, COrderCheckState& state, const COrderMsg& order, int quantity,
                              const CAcctItem* account);
// The same for a cached open order; a null setting is looked up by the
// order's symbol, account and instrument.
double OrderItemMarginRequirement(CBaseCache& cache, COrderCheckState& state, const COrderUpdateItem& order,
                                  int quantity, const CAcctItem* account, const CRiskItem* setting);
// The requirement of `quantity` of the account's position (0: the whole
// position), valued at its average cost, without currency conversion; 0
// without the position or the account record, or for a flat position. With
// the state's AccumulatePositionMargin the result is also added to the
// position's AccumMarginReq.
double PositionMarginRequirement(CBaseCache& cache, COrderCheckState& state, const CStringA& symbol,
                                 const CString& account, int quantity, char instrument);
// The same for a position record and its account record that the caller
// has found, with the symbol's quote record (null: none; the caller has
// asked for it).
double PositionMarginRequirement(CBaseCache& cache, COrderCheckState& state, CPositionItemEx& position,
                                 const CAcctItem& account, const CQuoteInfo* quote, int quantity, char instrument);
// The tier's two parts: type 'D' charges its value per unit, 'P' its value
// as a percent of `price`, anything else (or a value not above 0) nothing.
// With a quote record the sum is scaled by its multiplier and the rate of
// its symbol into `currency` for the tier's account.
double MarginTierRequirement(CBaseCache& cache, const CMarginTierItem& tier, int quantity, double price,
                             const CQuoteInfo* quote, const CStringA& currency);

// The account's entry for the symbol in the firm's margin lists: with
// Flags3 0x10 the BO group list (while it holds anything) or else the plain
// list; with Flags3 0x10000000 the third list. Null when the account lacks
// the flag or the list the symbol.
const CSymItem* FindSymbolMarginEntry(CBaseCache& cache, const CAcctItem& account, const CString& symbol);
const CSymItem* FindThirdMarginEntry(CBaseCache& cache, const CAcctItem& account, const CString& symbol);

// Whether the order closes the position entirely. Marks the order as closing
// (COrderMsg::ClosingOrder, never cleared here) when it reduces `position`:
// a sell of a long position or a buy of a short one. With the position
// projected by the open orders (`projected`) on the order's reducing side,
// an order quantity (LvsQty for a replace, else Qty) within it closes
// entirely; a larger one stores the part beyond it in `openingQty` and
// gives false. Otherwise false, `openingQty` untouched.
bool IsClosingOrder(COrderMsg& order, int& openingQty, int position, int projected);
