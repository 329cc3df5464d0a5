// The parts of a spread order that depend only on its legs and texts: the
// spread identifier the server reads, and the price text a reference price
// resolves to.
#pragma once

#include "FrontEnd/Manager/trading/orders/SpreadIds.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Core/String.h"

class CGlobal;

#include <functional>

class CBaseFrame;
class COrderMsg;

// A spread row's texts as the send reads them, and its legs (legs grid rows
// 1 and on).
struct CSpreadOrderRow {
    int Strategy = 0;
    CString Name, Under, Side, Qty, Price, PriceType, StopLimitPrice, ImpBidAsk, Mid, Dest, Acct, Tif, Display;
    bool FirstLegPut = false;
    // The chain's underlying quote's currency; empty: the destination's.
    CString UnderlyingCurrency;
    CSpreadLegs Legs;
};

class COrderMsg;

// Asks the trader (text, caption, message box style); the answer is the
// box's (IDYES ...). The pane shows the application message box.
using CSpreadAsk = std::function<int(const CString& text, const CString& caption, UINT style)>;

// The checks of a spread before it is sent, each with its message; the
// first failing one is shown through `ask` and stops the spread.
bool CheckSpreadFields(const CGlobal& global, const CSpreadOrderRow& row, const CSpreadAsk& ask);
bool CheckLegCounts(const CSpreadLegs& legs, const CSpreadAsk& ask);
bool CheckLeg(const CSpreadLeg& leg, const CSpreadAsk& ask);
// A limit price above the implied ask or below the implied bid beyond the
// trader's tolerances asks to go on (the options warning and the spread
// warning both on); false when the trader says No.
bool CheckSpreadPriceWarning(const CGlobal& global, const COrderMsg& order, const CSpreadAsk& ask);

// Sends one spread as one multi-leg order: the strategy shape (a mismatch
// may turn the row into CUSTOM), the fields, the leg counts, the station's
// permissions, each leg, the legs' pre-checks (never sent), the
// confirmation, then the submission. Returns the submission's text, empty
// when the spread stopped. `order` receives the order built, when given.
CString SendSpreadOrder(CGlobal& global, CBaseFrame* frame, unsigned stationFlags, CSpreadOrderRow& row,
                        const CSpreadAsk& ask, COrderMsg* order = nullptr);
