// CPositionRows: what the views of the two position summaries do for their
// frames (CPositionListFrame): their quotes, the rows that show a symbol,
// the totals and repaints, the rows let go at an account list reply and the
// sort interval.
#pragma once

#include "Platform/Core/String.h"

class CPositionRows {
public:
    virtual ~CPositionRows() = default;
    virtual void RequestQuotes(bool subscribe, bool answerFromCache) = 0;
    virtual void BindQuotes() = 0;
    virtual bool IsSymbolShown(const CString& symbolDashInstrument) const = 0;
    virtual void ComputeTotals() = 0;
    virtual void RedrawRows(bool resync, bool frameToo, bool now) = 0;
    virtual void DetachPositionRows() = 0;
    // The view's "SortInterval" (0 to 5; other values: no re-sort).
    virtual int SortInterval() const = 0;
};
