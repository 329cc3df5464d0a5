#include "peers/PeerLevelTwo.h"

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
