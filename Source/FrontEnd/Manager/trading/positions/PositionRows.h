// CPositionRows: what the views of the two position summaries do for their
// frames (CPositionListFrame): the pushed messages, their quotes, the rows that show a symbol,
// the totals and repaints, the rows let go at an account list reply and the
// sort interval.
#pragma once

#include "Platform/Core/String.h"

class CAcctItem;
class CBaseMsg;
class CPositionItemEx;
class CQuoteInfo;

class CPositionRows {
public:
    virtual ~CPositionRows() = default;
    // The pushed messages the frame hands on.
    virtual void OnPositionMsg(CBaseMsg* msg, CPositionItemEx* item) = 0;
    virtual void OnAcctUpdateMsg(CBaseMsg* msg, CAcctItem* acct) = 0;
    virtual void OnQuoteMsg(CBaseMsg*, CQuoteInfo*) {}
    virtual void RequestQuotes(bool subscribe, bool answerFromCache) = 0;
    virtual void BindQuotes() = 0;
    virtual bool IsSymbolShown(const CString& symbolDashInstrument) const = 0;
    virtual void ComputeTotals() = 0;
    virtual void RedrawRows(bool resync, bool frameToo, bool now) = 0;
    virtual void DetachPositionRows() = 0;
    // The view's "SortInterval" (0 to 5; other values: no re-sort).
    virtual int SortInterval() const = 0;
};
