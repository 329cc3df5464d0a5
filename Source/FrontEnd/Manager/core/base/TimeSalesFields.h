// The time and sales roles of the quote records' generic members (as
// QuoteFields.h gives the others): the best bid/offer marker ('B', 'A',
// 'X') travels as the trade position of the tick word, the trade's place
// against the bid and ask ('0' none, '1' below the bid to '5' above the
// ask) as the condition digit, the broker codes of the bid and the ask in
// texts 11 and 12 (a row's record keeps their names in texts 13 and 14),
// and the further flag and price of a futures print as the trade flags'
// bit 0 and the alternative last price.
#pragma once

#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

namespace qel::quote {
inline char BboMarker(const CQuoteMsg& m) { return m.TradePosition; }
inline char& BboMarker(CQuoteItem& q) { return q.TradePosition; }
inline char BboMarker(const CQuoteItem& q) { return q.TradePosition; }
inline char TradePlace(const CQuoteMsg& m) { return m.ConditionDigit; }
inline char& TradePlace(CQuoteItem& q) { return q.ConditionDigit; }
inline char TradePlace(const CQuoteItem& q) { return q.ConditionDigit; }
inline const CStringA& BidBrokerCode(const CQuoteMsg& m) { return m.Text11; }
inline const CStringA& AskBrokerCode(const CQuoteMsg& m) { return m.Text12; }
inline CStringA& BidBrokerCode(CQuoteItem& q) { return q.Text11; }
inline const CStringA& BidBrokerCode(const CQuoteItem& q) { return q.Text11; }
inline CStringA& AskBrokerCode(CQuoteItem& q) { return q.Text12; }
inline const CStringA& AskBrokerCode(const CQuoteItem& q) { return q.Text12; }
inline CStringA& BidBrokerName(CQuoteItem& q) { return q.Text13; }
inline const CStringA& BidBrokerName(const CQuoteItem& q) { return q.Text13; }
inline CStringA& AskBrokerName(CQuoteItem& q) { return q.Text14; }
inline const CStringA& AskBrokerName(const CQuoteItem& q) { return q.Text14; }
} // namespace qel::quote
