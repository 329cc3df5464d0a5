// The parts of a spread order that depend only on its legs and texts: the
// spread identifier the server reads, and the price text a reference price
// resolves to.
#pragma once

#include "FrontEnd/Manager/market/optionchain/SpreadShapes.h"
#include "Platform/Core/String.h"

class CGlobal;

// The identifier of a spread: the same for a spread and its mirror image.
// Legs without a quote row or record are left out.
CString BuildSpreadIdText(const CGlobal& global, const CSpreadLegs& legs, int strategy, const CString& account);

// "(MidBA)" with its increment becomes the rounded mid plus the increment,
// a "Bid" or "Ask" base the implied bid or ask plus the increment; any other
// text is used unchanged.
CString ResolveSpreadPriceText(const CString& price, double bid, double ask, double mid,
                               const CString& bidWord = _T("Bid"), const CString& askWord = _T("Ask"));
