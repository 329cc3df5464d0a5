// The parts of a spread order that depend only on its legs and texts: the
// spread identifier the server reads, and the price text a reference price
// resolves to. The option chain's spread pane and the group order window
// build their spreads with them.
#pragma once

#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Core/String.h"

class CGlobal;

// The identifier of a spread: the same for a spread and its mirror image.
// Legs without a quote row or record are left out. It starts with the first
// leg's underlying, "_", the strategy's letter, "_", the account and "_";
// with `symbol` given (the group order) with that symbol, "_" and the
// letter alone. An equity leg adds "E", the other legs their expiries,
// types and strikes, each only where it changes.
CString BuildSpreadIdText(const CGlobal& global, const CSpreadLegs& legs, int strategy, const CString& account,
                          const CString* symbol = nullptr);

// "(MidBA)" with its increment becomes the rounded mid plus the increment,
// a "Bid" or "Ask" base the implied bid or ask plus the increment, and,
// with a `lastWord`, a base holding it `last` plus the increment; any other
// text is used unchanged.
CString ResolveSpreadPriceText(const CString& price, double bid, double ask, double mid,
                               const CString& bidWord = _T("Bid"), const CString& askWord = _T("Ask"),
                               const CString& lastWord = CString(), double last = 0);
