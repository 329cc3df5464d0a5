// The account's symbol admission limits (the symbol's close within the
// account's min/max price, its average daily volume at least the account's
// minimum) and the desk order limits that keep a child order within its
// desk order's quantity and price.
#pragma once

class CAcctItem;
class CDataSocket;
class CGlobal;
class COrderMsg;
class CWnd;

// True to go on: neither MinSymPrice nor MaxSymPrice set (0 or less), or
// the symbol's cached close within them (1e-10 either side). Without a
// cached quote record, or outside the range, false after the alert over
// the source.
bool CheckSymbolPriceRange(CGlobal& global, const COrderMsg& order, const CAcctItem& account, CDataSocket* socket,
                           CWnd* window);

// True to go on: MinAvgDailyVol unset (below 1), a quote record without
// data (no close, no volume) or an average daily volume (in thousands, as
// the setting) at least the minimum. Without a quote record, or below it,
// false after the alert over the source.
bool CheckMinAvgDailyVolume(CGlobal& global, const COrderMsg& order, const CAcctItem& account, CDataSocket* socket,
                            CWnd* window);

// True when the child fits in its desk order (the cached order of the
// child's instrument under the text of its ParentRecordId): the desk
// order's Qty at least the child's quantity (LvsQty for a replace) plus
// the leaves of its other open children plus the executions of all its
// children. True when the desk order is not cached.
bool CheckDeskOrderQuantity(CGlobal& global, const COrderMsg& order);

// True when the child's limit is within its desk order's: a buy not above
// it, any other side not below it. Stops, unpriced orders and a desk order
// that is not cached, unpriced or a stop pass.
bool CheckDeskOrderPrice(CGlobal& global, const COrderMsg& order);
