/*
 * Turns a walked quote into level 2 records for two views, the venue stream and the options
 * montage. Both come as items added to a quote reply and as separate messages sent when the walk
 * moves. The montage reply and the montage messages take their prices and sizes from
 * OptionMontage, so one quote and one move count give the same figures in both. The senders test
 * the link before a message, because a write can end it, and pick the binary or the text form by
 * the link's BinaryQuotes flag.
 */
#include "peers/PeerLevelTwo.h"

#include "peers/PeerServers.h"
#include "peers/QuoteFeeds.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <algorithm>

std::string qel::peers::LevelTwoKeyText(const char* venue)
{
    return std::string(venue) + "-Q";
}

void qel::peers::AddLevelTwoItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote,
                                  bool keyTexts)
{
    for (const char* venue : LevelTwoVenues) {
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = '2';
        item->Text1 = venue;
        // Without key texts Text6 stays as the item was constructed, and the venue is named by
        // Text1 alone.
        if (keyTexts)
            item->Text6 = LevelTwoKeyText(venue).c_str();
        item->BidPrice = quote.Bid;
        item->BidSize = quote.BidSize;
        item->AskPrice = quote.Ask;
        item->AskSize = quote.AskSize;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        reply.AddQuoteItem(item);
    }
}

// The result depends on nothing but the quote and the move count, so a caller gets the same
// montage again by passing the same two values.
std::vector<qel::peers::COptionMontageQuote> qel::peers::OptionMontage(const CWalkQuote& quote, unsigned move)
{
    std::vector<COptionMontageQuote> out;
    // A missing symbol or a tick of zero or less falls back to 0.05; a zero tick would put every
    // exchange on the inside market.
    const double tick = quote.Symbol != nullptr && quote.Symbol->Tick > 0 ? quote.Symbol->Tick : 0.05;
    unsigned n = 0;
    for (char exchange : OptionExchanges) {
        COptionMontageQuote q;
        q.Exchange = exchange;
        // A wider spread the further down the list, turning with the walk.
        const unsigned wider = n == 0 ? 0 : (n + move) % 3;
        // The first exchange has wider = 0, the others 0 to 2 ticks. With n = 2, move = 3 and a
        // tick of 0.05, wider is 5 % 3 = 2, so 1.00 / 1.10 becomes 0.90 / 1.20. A cheap option's
        // bid stops at zero.
        q.Bid = std::max(0.0, quote.Bid - wider * tick);
        q.Ask = quote.Ask + wider * tick;
        // Sizes run from 10 to 90 in tens. For n = 1 and move = 3 the bid size is 10 * (1 + 10 %
        // 9) = 20 and the ask size 10 * (1 + 8 % 9) = 90.
        q.BidSize = 10 * static_cast<int>(1 + (n * 7 + move) % 9);
        q.AskSize = 10 * static_cast<int>(1 + (n * 5 + move) % 9);
        out.push_back(q);
        ++n;
    }
    return out;
}

void qel::peers::AddOptionMontageItems(CQuoteRplyMsg& reply, const std::string& sym, const CWalkQuote& quote,
                                       const CStringA& time, unsigned move)
{
    for (const COptionMontageQuote& q : OptionMontage(quote, move)) {
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = OptionMontageSource;
        item->Instrument = 'O';
        item->ExchangeId = QuoteFeedOf(quote.Symbol);
        if (quote.Symbol != nullptr)
            qel::quote::Underlying(*item) = quote.Symbol->Underlying.c_str();
        item->BidMarket = q.Exchange;
        item->AskMarket = q.Exchange;
        item->BidPrice = q.Bid;
        item->BidSize = q.BidSize;
        item->AskPrice = q.Ask;
        item->AskSize = q.AskSize;
        item->BidTime = time;
        item->AskTime = time;
        item->CumVolume = quote.Volume;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        reply.AddQuoteItem(item);
    }
}

// As the walk moves: each exchange's quote again as a level 2 quote of
// kind 2; every seventh move the last exchange withdraws (condition 13).
void CQuotePeer::SendOptionMontage(CPeerLink& link, const std::string& sym, const CWalkQuote& w, const CStringA& time)
{
    // Counted per link and symbol, so two clients watching the same option turn through the
    // montage independently.
    const unsigned move = ++m_montageMoves[{link.Id, sym}];
    const auto quotes = qel::peers::OptionMontage(w, move);
    for (std::size_t i = 0; i < quotes.size() && link.Open(); ++i) {
        const qel::peers::COptionMontageQuote& q = quotes[i];
        CQuoteMsg quote;
        quote.Sym = sym.c_str();
        quote.QuoteSource = qel::peers::OptionMontageSource;
        quote.Level = 2;
        quote.ExchangeId = qel::peers::QuoteFeedOf(w.Symbol);
        quote.BidMarket = q.Exchange;
        quote.AskMarket = q.Exchange;
        quote.BidPrice = q.Bid;
        quote.BidSize = q.BidSize;
        quote.AskPrice = q.Ask;
        quote.AskSize = q.AskSize;
        quote.CumVolume = w.Volume;
        quote.UpdateTime = time;
        quote.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        // Must follow the assignments above, since it takes back the valid bits and sizes they
        // set. On moves 7, 14 and so on the last record goes out with its prices still filled in
        // but neither side marked valid.
        if (i + 1 == quotes.size() && move % 7 == 0) {
            quote.TradeCondition = 13;
            quote.Valid1 = 0;
            quote.BidSize = quote.AskSize = 0;
        }
        if (link.BinaryQuotes)
            ReplyBinary(link, quote);
        else
            Reply(link, quote);
    }
}

// Each venue's quote is the inside quote, as the reply gives it. A venue
// updated before the others must not cross their quotes of the move before:
// when the new bid reaches the old offer or the new offer the old bid, each
// venue first quotes the wider of the two markets, then the new one, as a
// real market's venues leave a price before others take it.
void CQuotePeer::SendLevelTwoQuotes(CPeerLink& link, const std::string& sym, const CWalkQuote& w,
                                    const CStringA& time)
{
    // Prices are parameters because the bridging pass below quotes a market that is neither the
    // old nor the new one; the sizes come from the new quote in both passes.
    auto send = [&](const char* venue, double bid, double ask) {
        CQuoteMsg quote;
        quote.Sym = sym.c_str();
        quote.QuoteSource = '2';
        quote.Level = 2;
        quote.ExchangeId = qel::peers::QuoteFeedOf(w.Symbol);
        quote.Text1 = venue;
        if (Options().LevelTwoKeyTexts)
            quote.Text6 = qel::peers::LevelTwoKeyText(venue).c_str();
        quote.BidPrice = bid;
        quote.BidSize = w.BidSize;
        quote.AskPrice = ask;
        quote.AskSize = w.AskSize;
        quote.UpdateTime = time;
        quote.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        if (link.BinaryQuotes)
            ReplyBinary(link, quote);
        else
            Reply(link, quote);
    };
    // From 10.00 / 10.02 to 10.03 / 10.05 the new bid passes the old offer, so the venues first
    // show 10.00 / 10.05 and then 10.03 / 10.05. A bid equal to the opposite offer counts too. A
    // PrevAsk of zero skips the bridging pass.
    const bool crossesOld = w.PrevAsk > 0 && (w.Bid >= w.PrevAsk || w.PrevBid >= w.Ask);
    if (crossesOld)
        for (const char* venue : qel::peers::LevelTwoVenues) {
            if (!link.Open())
                return;
            send(venue, std::min(w.Bid, w.PrevBid), std::max(w.Ask, w.PrevAsk));
        }
    // The pass that leaves the venues on the new market; when nothing crosses it is the sole one.
    for (const char* venue : qel::peers::LevelTwoVenues) {
        if (!link.Open())
            return;
        send(venue, w.Bid, w.Ask);
    }
}
