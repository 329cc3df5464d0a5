// The quote server's time and sales: the history of a "-CHARTS-" request
// and the live stream of its subscriptions.
#include "peers/PeerServers.h"
#include "peers/PeerTimeSales.h"
#include "peers/QuoteFeeds.h"

#include "FrontEnd/Messages/QuoteMsgs.h"

#include <ctime>

namespace {
// A print `age` walk steps old, one step a second.
CStringA PrintTime(std::time_t now, int age)
{
    return TimeText(now - (age > 0 ? age : 0), "%H%M%S");
}
} // namespace

void CQuotePeer::AddTimeSalesItems(CQuoteRplyMsg& reply, const std::string& sym, char stream, const CWalkQuote& w,
                                   int count)
{
    const int step = m_hub.Market().Walk().Steps();
    const std::time_t now = static_cast<std::time_t>(m_hub.Now());
    const int feed = qel::peers::QuoteFeedOf(w.Symbol);
    int n = 0;
    auto add = [&](const qel::peers::CTapeRecord& record, int age) {
        auto* item = new CQuoteItem;
        item->Sym = sym.c_str();
        item->QuoteSource = stream;
        item->ExchangeId = feed;
        qel::peers::FillTapeRecord(*item, record);
        (record.trade ? item->LastTime : item->BidTime) = PrintTime(now, age);
        reply.AddQuoteItem(item);
        ++n;
    };
    for (const CWalkPrint& print : w.Prints) {
        if (count > 0 && n >= count)
            break;
        add(qel::peers::PrintRecord(w, print), step - print.Step);
        // The prints and quotes stream has a quote after each print.
        if (stream == '&' && (count <= 0 || n < count))
            add(qel::peers::QuoteRecord(w, print.Step), step - print.Step);
    }
}

void CQuotePeer::SendTimeSales(CPeerLink& link, const std::string& sym, char stream, const CWalkQuote& w)
{
    const int step = m_hub.Market().Walk().Steps();
    const int feed = qel::peers::QuoteFeedOf(w.Symbol);
    const std::string object = sym + "@" + stream;
    const CStringA time = TimeText(static_cast<std::time_t>(m_hub.Now()), "%H%M%S");
    auto send = [&](const qel::peers::CTapeRecord& record) {
        if (!link.Open())
            return;
        CQuoteMsg quote;
        quote.Sym = sym.c_str();
        quote.Object = object.c_str();
        quote.QuoteSource = stream;
        quote.Level = 1;
        quote.ExchangeId = feed;
        quote.UpdateTime = time;
        qel::peers::FillTapeRecord(quote, record);
        // A Brazilian print names its buying and selling brokers as the
        // book of brokers counts them.
        if (record.trade && IsBrazilianSymbol(sym)) {
            const auto [buyer, seller] = PrintBrokers(sym, step);
            quote.Text11 = buyer.c_str();
            quote.Text13 = seller.c_str();
        }
        if (link.BinaryQuotes)
            ReplyBinary(link, quote);
        else
            Reply(link, quote);
    };
    // A print of this step.
    if (!w.Prints.empty() && w.Prints.front().Step == step && w.Trades > 0)
        send(qel::peers::PrintRecord(w, w.Prints.front()));
    if (stream == '&')
        send(qel::peers::QuoteRecord(w, step));
}
