// The quote server's book of brokers for the Brazilian equities (".BR"):
// every kept print of the walk has a buying and a selling broker, chosen
// from the print's step, the same for the reply (type 178) and the trades
// of the time and sales stream, so that the two agree.
#include "peers/PeerServers.h"

#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"
#include "peers/QuoteFeeds.h"
#include "peers/QuoteWalk.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <map>

namespace {

// The brokers of the Brazilian market, by code.
constexpr const char* BrokerCodes[] = {"3", "8", "9", "10", "27", "45", "72", "114"};
// Taken from the table, so a code can be added there alone; that changes the brokers drawn for the
// prints, since the count is the modulus.
constexpr int BrokerCount = static_cast<int>(sizeof BrokerCodes / sizeof BrokerCodes[0]);
// Bits of the request's SpecialInst; when both are set and the symbol is Brazilian, the symbol's
// book is given.
constexpr int BySymbol = 32, ByBroker = 64;

// The 32-bit FNV-1a hash. It is written out because std::hash may give other values with another
// library, and the brokers drawn would change with it.
unsigned SymbolHash(const std::string& sym)
{
    unsigned hash = 2166136261u;
    for (const char c : sym)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// One broker's side of a day.
struct CSide {
    int trades = 0;
    long long qty = 0;
    double value = 0;
};
struct CDay {
    CSide buy, sell;
};

// Each broker's day of a symbol over the kept prints.
std::map<std::string, CDay> BrokerDays(const std::string& sym, const CWalkQuote& w)
{
    // Ordered by code as text, so "10" and "114" come before "3", and the rows of a symbol's book
    // follow that order.
    std::map<std::string, CDay> days;
    for (const CWalkPrint& print : w.Prints) {
        if (print.Size <= 0)
            continue;
        const auto [buyer, seller] = CQuotePeer::PrintBrokers(sym, print.Step);
        for (int side = 0; side < 2; ++side) {
            // A broker's own cross counts once on each side of the same day. A broker that only
            // bought keeps a sell side of zeros.
            CSide& s = side == 0 ? days[buyer].buy : days[seller].sell;
            ++s.trades;
            s.qty += print.Size;
            s.value += print.Size * print.Price;
        }
    }
    return days;
}

CQuoteItem* BookItem(const std::string& sym, const std::string& code, const CDay& day, int feed)
{
    auto* item = new CQuoteItem;
    item->Sym = sym.c_str();
    item->ExchangeId = feed;
    qel::quote::BrokerCode(*item) = code.c_str();
    // The average is weighted by size: 100 at 10 and 300 at 12 make 4600 over 400, or 11.5. A side
    // without quantity leaves its price, size and valid bit unset, which also avoids dividing by
    // zero.
    const auto side = [&](const CSide& s, double& average, int& qty, BYTE bit) {
        if (s.qty <= 0)
            return;
        average = s.value / static_cast<double>(s.qty);
        qty = static_cast<int>(s.qty);
        item->Valid1 |= bit;
    };
    side(day.buy, item->BidPrice, item->BidSize, CQuoteItem::BidValid);
    side(day.sell, item->AskPrice, item->AskSize, CQuoteItem::AskValid);
    qel::quote::BrokerBuyValue(*item) = day.buy.value;
    qel::quote::BrokerSellValue(*item) = day.sell.value;
    // Set for both sides even when one did not trade, unlike the bid and ask bits.
    item->Valid2 |= CQuoteItem::Value2Valid | CQuoteItem::Value3Valid;
    qel::quote::BrokerBuyTrades(*item) = day.buy.trades;
    qel::quote::BrokerSellTrades(*item) = day.sell.trades;
    return item;
}

} // namespace

// Something must stand before the suffix, so ".BR" alone does not pass; the case has to match.
bool CQuotePeer::IsBrazilianSymbol(const std::string& sym)
{
    return sym.size() > 3 && sym.compare(sym.size() - 3, 3, ".BR") == 0;
}

std::pair<std::string, std::string> CQuotePeer::PrintBrokers(const std::string& sym, int step)
{
    // Unsigned arithmetic wraps around by definition, so a large step is no overflow.
    const unsigned hash = SymbolHash(sym) + static_cast<unsigned>(step) * 2654435761u;
    // Buyer, cross and seller are read from different bits of the hash. A hash of 0x3105 gives
    // index 5, broker "45", as the buyer; 0x31 % 8 is 1, so it is no cross, and 3 % 8 picks "10"
    // as the seller.
    const int buyer = static_cast<int>(hash % BrokerCount);
    // One print in eight is a broker's own cross.
    const int seller = (hash >> 8) % 8 == 0 ? buyer : static_cast<int>((hash >> 12) % BrokerCount);
    return {BrokerCodes[buyer], BrokerCodes[seller]};
}

// Gives one row for each broker of a symbol, or one row for each symbol of a broker. A request
// that matches nothing still gets its reply, with no rows.
void CQuotePeer::HandleBookOfBrokersRqst(CPeerLink& link, const CQuoteRqstMsg& request)
{
    const CQuoteWalk& walk = m_hub.Market().Walk();
    CQuoteRplyMsg reply;
    reply.MsgType = MsgTypes::BookOfBrokersRplyMsg;
    reply.GetDestFromSource(&request);
    reply.Object = request.Object;
    reply.RqstId = request.RqstId;
    reply.SpecialInst = request.SpecialInst;
    const std::string wanted = request.Syms.empty() ? std::string() : std::string(request.Syms.front().GetString());
    // Cuts the text from the '@' on, so "ABC.BR@9" becomes "ABC.BR"; without one the whole text is
    // kept. For a request by broker the key is the broker's code.
    const std::string key = wanted.substr(0, wanted.find('@'));
    if ((request.SpecialInst & BySymbol) != 0 && IsBrazilianSymbol(key)) {
        if (const CWalkQuote* w = walk.Find(key)) {
            const int feed = qel::peers::QuoteFeedOf(w->Symbol);
            for (const auto& [code, day] : BrokerDays(key, *w))
                reply.AddQuoteItem(BookItem(key, code, day, feed));
        }
    } else if ((request.SpecialInst & ByBroker) != 0 && !key.empty()) {
        for (const CMarketSymbol& s : m_hub.Market().Data().Symbols) {
            // Symbols the walk does not hold are passed over along with other instruments and
            // markets.
            const CWalkQuote* w = s.Instrument == 'E' && IsBrazilianSymbol(s.Sym) ? walk.Find(s.Sym) : nullptr;
            if (w == nullptr)
                continue;
            const auto days = BrokerDays(s.Sym, *w);
            // Looked up with find, so a symbol the broker did not trade gets no empty row.
            if (const auto found = days.find(key); found != days.end())
                reply.AddQuoteItem(BookItem(s.Sym, key, found->second, qel::peers::QuoteFeedOf(w->Symbol)));
        }
    }
    reply.RecordCnt = reply.GetQuoteItemCount();
    Reply(link, reply);
}
