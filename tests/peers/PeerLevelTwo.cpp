#include "peers/PeerLevelTwo.h"

#include "peers/PeerServers.h"
#include "peers/QuoteFeeds.h"

#include "FrontEnd/Messages/QuoteMsgs.h"

void qel::peers::AddLevelTwoItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote)
{
    for (const char* venue : LevelTwoVenues) {
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = '2';
        item->Text1 = venue;
        item->BidPrice = quote.Bid;
        item->BidSize = quote.BidSize;
        item->AskPrice = quote.Ask;
        item->AskSize = quote.AskSize;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        reply.AddQuoteItem(item);
    }
}

// Each venue's quote is the inside quote, as the reply gives it.
void CQuotePeer::SendLevelTwoQuotes(CPeerLink& link, const std::string& sym, const CWalkQuote& w,
                                    const CStringA& time)
{
    for (const char* venue : qel::peers::LevelTwoVenues) {
        if (!link.Open())
            return;
        CQuoteMsg quote;
        quote.Sym = sym.c_str();
        quote.QuoteSource = '2';
        quote.Level = 2;
        quote.ExchangeId = qel::peers::QuoteFeedOf(w.Symbol);
        quote.Text1 = venue;
        quote.BidPrice = w.Bid;
        quote.BidSize = w.BidSize;
        quote.AskPrice = w.Ask;
        quote.AskSize = w.AskSize;
        quote.UpdateTime = time;
        quote.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        if (link.BinaryQuotes)
            ReplyBinary(link, quote);
        else
            Reply(link, quote);
    }
}
