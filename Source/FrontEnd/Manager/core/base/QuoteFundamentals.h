// The fundamentals a quote item carries beyond its named members (shares
// outstanding, dividends, the 52-week range): the generic member the quote
// servers fill with the short interest. Beside QuoteFields.h, whose other
// roles it follows.
#pragma once

#include "FrontEnd/Messages/QuoteItem.h"

namespace qel::quote {

// The short interest (shares sold short), sent with the fundamentals
// (FundamentalsValid of the second byte).
inline double& ShortInterest(CQuoteItem& q) { return q.Price3; }
inline double ShortInterest(const CQuoteItem& q) { return q.Price3; }

} // namespace qel::quote
