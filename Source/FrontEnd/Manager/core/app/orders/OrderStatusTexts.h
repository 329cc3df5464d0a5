// The fixed vocabulary in which order monitors, order dialogs and log lines
// show orders: status texts and row colours, price descriptions, the order's
// source, peg kinds and reject reasons. Every word the user reads comes from
// the string table, so that a language module translates it.
#pragma once

#include "Platform/Core/String.h"
#include "Platform/Core/WinTypes.h"

class COrderMsg;
class COrderUpdateItem;
class CTradeUpdateItem;

CString GetOrderStatusText(const COrderUpdateItem& order);
// The string id of that text: orders of one id show one text.
UINT OrderStatusTextId(const COrderUpdateItem& order);
// A row colour (0x00BBGGRR) by status; modes 7 and 11 are the dark
// columns, mode 100 the alternative colours.
COLORREF GetOrderStatusColor(const COrderUpdateItem* order, int mode);
// The price description ("10.5", "10.5 STP 10.25", "MKT CLO").
CString FormatOrderMsgText(const COrderMsg& order);
CString FormatOrderText(const COrderUpdateItem& order);
// The price text of an order record (its price fields, OrderFlags and
// trailing stop): FormatOrderText under the name the windows use.
inline CString FormatOrderPriceText(const COrderUpdateItem& order) { return FormatOrderText(order); }
// The price text of an execution record's order. TradeFlags is no order
// flags word (its bits 0x4 and 0x20000 mean something else), so 0 goes in
// its place, and an execution has no trailing stop.
CString FormatTradePriceText(const CTradeUpdateItem& trade);
// The order's own text, else the first known reject reason in code order
// ("Unknown Reason" when none is known); empty without reject reasons.
CString GetOrderRejectText(const COrderMsg& order);
CString OrderSourceCodeToString(TCHAR code);
// The peg kind of a staged algo order from its peg flag letters.
CString PegTextFromFlags(const CString& flags);
// Whether an order-type text names a type whose limit price matters.
bool IsPricedOrderTypeText(const CString& text);
