// What the program makes of the quote records' generic members. The quote
// item and the level 1 quote carry many members the protocol layer does not
// interpret ("text 2", "value 5", "date 3" ...); the quote servers fill them
// in these roles, and the cache and the windows read them only through the
// names below, so that the mapping lives in one place.
#pragma once

#include "FrontEnd/Messages/QuoteItem.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

namespace qel::quote {

// Quote item (quote replies and the cached records).
inline CStringA& CompanyName(CQuoteItem& q) { return q.Text1; }
inline const CStringA& CompanyName(const CQuoteItem& q) { return q.Text1; }
// The symbol's CUSIP, sent with fundamental data.
inline CStringA& Cusip(CQuoteItem& q) { return q.Text8; }
inline const CStringA& Cusip(const CQuoteItem& q) { return q.Text8; }
inline CStringA& Underlying(CQuoteItem& q) { return q.Text2; }
inline const CStringA& Underlying(const CQuoteItem& q) { return q.Text2; }
inline CStringA& ExpireDate(CQuoteItem& q) { return q.Date2; }
inline const CStringA& ExpireDate(const CQuoteItem& q) { return q.Date2; }
inline double& StrikePrice(CQuoteItem& q) { return q.Value5; }
inline double StrikePrice(const CQuoteItem& q) { return q.Value5; }
inline char& PutCall(CQuoteItem& q) { return q.Char2; }
inline char PutCall(const CQuoteItem& q) { return q.Char2; }
inline int& SharesPerContract(CQuoteItem& q) { return q.Int6; }
inline int SharesPerContract(const CQuoteItem& q) { return q.Int6; }
inline int& Multiplier(CQuoteItem& q) { return q.Int5; }
inline int Multiplier(const CQuoteItem& q) { return q.Int5; }
inline int& LotSize2(CQuoteItem& q) { return q.Int9; }
inline int LotSize2(const CQuoteItem& q) { return q.Int9; }
// An option's open interest (contracts).
inline int& OpenInterest(CQuoteItem& q) { return q.Int7; }
inline int OpenInterest(const CQuoteItem& q) { return q.Int7; }
// An option's expiry type: 0 a standard (monthly) expiry, 1 quarterly, 2 weekly.
inline int& ExpiryType(CQuoteItem& q) { return q.Int12; }
inline int ExpiryType(const CQuoteItem& q) { return q.Int12; }
// An underlying's server volatility is its historical volatility.
inline double& ServerVolatility(CQuoteItem& q) { return q.Value10; }
inline double ServerVolatility(const CQuoteItem& q) { return q.Value10; }
inline int& MarketStatus(CQuoteItem& q) { return q.Small2; }
inline int MarketStatus(const CQuoteItem& q) { return q.Small2; }
// The extended-hours trade: its price is the item's ExtLastPrice.
inline int& ExtLastSize(CQuoteItem& q) { return q.Int8; }
inline int ExtLastSize(const CQuoteItem& q) { return q.Int8; }
inline char& ExtMarket(CQuoteItem& q) { return q.Char3; }
inline char ExtMarket(const CQuoteItem& q) { return q.Char3; }
inline char& ExtTick(CQuoteItem& q) { return q.Char4; }
inline char ExtTick(const CQuoteItem& q) { return q.Char4; }
// The post-market close: the last extended-hours trade.
inline double PostMarketClose(const CQuoteItem& q) { return q.ExtLastPrice; }

// The dividend schedule: four amounts and four dates "YYYYMMDD".
constexpr int DividendCount = 4;
inline double& DivAmount(CQuoteItem& q, int i) { return i == 0 ? q.Value6 : i == 1 ? q.Value7 : i == 2 ? q.Value8 : q.Value9; }
inline double DivAmount(const CQuoteItem& q, int i) { return i == 0 ? q.Value6 : i == 1 ? q.Value7 : i == 2 ? q.Value8 : q.Value9; }
inline CStringA& DivDate(CQuoteItem& q, int i) { return i == 0 ? q.Date3 : i == 1 ? q.Date4 : i == 2 ? q.Date5 : q.Date6; }
inline const CStringA& DivDate(const CQuoteItem& q, int i) { return i == 0 ? q.Date3 : i == 1 ? q.Date4 : i == 2 ? q.Date5 : q.Date6; }

// Presence bits of the second byte besides the item's own constants.
constexpr BYTE Range52Valid = 0x01;
constexpr BYTE FundamentalsValid = 0x02;
constexpr BYTE TradedValueValid = 0x04;
constexpr BYTE StrikeValid = 0x40;

// A book of brokers reply item (type 178): one broker's (or, by broker,
// one symbol's) day. The averages and quantities travel in the bid and ask
// places, the values and trade counts in the item's numeric fields; the
// item's flag text is its three validity bytes.
inline CStringA& BrokerCode(CQuoteItem& q) { return q.Text1; }
inline const CStringA& BrokerCode(const CQuoteItem& q) { return q.Text1; }
inline double BrokerBuyAverage(const CQuoteItem& q) { return q.BidPrice; }
inline int BrokerBuyQty(const CQuoteItem& q) { return q.BidSize; }
inline double BrokerSellAverage(const CQuoteItem& q) { return q.AskPrice; }
inline int BrokerSellQty(const CQuoteItem& q) { return q.AskSize; }
inline double& BrokerBuyValue(CQuoteItem& q) { return q.Value2; }
inline double BrokerBuyValue(const CQuoteItem& q) { return q.Value2; }
inline double& BrokerSellValue(CQuoteItem& q) { return q.Value3; }
inline double BrokerSellValue(const CQuoteItem& q) { return q.Value3; }
inline int& BrokerBuyTrades(CQuoteItem& q) { return q.Int5; }
inline int BrokerBuyTrades(const CQuoteItem& q) { return q.Int5; }
inline int& BrokerSellTrades(CQuoteItem& q) { return q.Int6; }
inline int BrokerSellTrades(const CQuoteItem& q) { return q.Int6; }
// The item's three validity bytes: its flag text.
inline CStringA BrokerFlags(const CQuoteItem& q)
{
    CStringA flags;
    for (BYTE b : {q.Valid1, q.Valid2, q.Valid3})
        flags += static_cast<char>(b);
    return flags;
}

// Level 1 quote (streaming updates).
// The change mark copied into the record.
inline int ChangeMark(const CQuoteMsg& m) { return m.TradeCondition; }
// The two further counts and the market status.
inline int Count1(const CQuoteMsg& m) { return m.Int4; }
inline int Count2(const CQuoteMsg& m) { return m.Int6; }
inline int MarketStatus(const CQuoteMsg& m) { return m.Int10; }
// The buying and the selling broker of a trade.
inline CStringA& BuyingBroker(CQuoteMsg& m) { return m.Text11; }
inline const CStringA& BuyingBroker(const CQuoteMsg& m) { return m.Text11; }
inline CStringA& SellingBroker(CQuoteMsg& m) { return m.Text13; }
inline const CStringA& SellingBroker(const CQuoteMsg& m) { return m.Text13; }

} // namespace qel::quote
