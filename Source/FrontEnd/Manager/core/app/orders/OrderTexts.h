// The short texts of an order that the pre-trade checks, their boxes and the
// order log line share.
#pragma once

#include "Platform/Core/String.h"

#include <initializer_list>

class CGlobal;
class COrderMsg;
class COrderUpdateItem;

// What an order message asks, by its reasons in this order: a new order,
// a replace, a cancel, else something other.
enum class OrderAction { New, Replace, Cancel, Other };
OrderAction OrderActionOf(const COrderMsg& order);

// "Order" for a new order, "Replace", "Cancel", else the message's reasons.
CString FormatOrderActionName(const COrderMsg& order);
// The one-line order text under every refusal box: side, quantity, symbol,
// price, destination and account; a cancel is described by the cached order
// it names, or by its record id alone.
CString FormatOrderAlertText(CGlobal& global, const COrderMsg& order);
// The cached order a cancel names; null for any other action or an order
// not in the cache.
const COrderUpdateItem* FindCancelledOrder(CGlobal& global, const COrderMsg& order);
// The order line of the order dialogs: side, quantity, symbol,
// `afterSymbol` (a blank, or a note as " (%s) "), the price text, then each
// of `tail` after a blank.
CString FormatOrderDialogLine(const COrderMsg& order, const CString& afterSymbol, std::initializer_list<CStringA> tail);
