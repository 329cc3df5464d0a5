// The prices at which a position is valued and closed, from its symbol's
// cached quote record.
#pragma once

class CPositionItemEx;
class CQuoteInfo;

// The side the position would be closed on: the ask for a flat or short
// position, the bid for a long one; when that is not positive, the
// position's close price (fromClose set) when that is positive; else 0.
double PositionExitPrice(const CQuoteInfo& quote, const CPositionItemEx& position, bool& fromClose);
// The mid when both sides are positive; else the ask for a flat or short
// position and the bid for a long one (0 when that side has no price).
double PositionMarkPrice(const CQuoteInfo& quote, const CPositionItemEx& position);
// The ask without a positive bid (0 when neither has one), the bid without
// a positive ask, else the mid.
double QuoteMarkPrice(const CQuoteInfo& quote);
