#include "peers/Quote2Feed.h"

#include "peers/PeerServers.h"
#include "peers/QelPeers.h"
#include "peers/PeerMarket.h"
#include "peers/QuoteFeeds.h"

#include <algorithm>

namespace qel::peers {

const std::vector<CQuote2Row>& Quote2TradeRows()
{
    static const std::vector<CQuote2Row> rows = {
        {"composite and regional trade, the open", 'x', 0x01 | 0x02, 0x02 | 0x04, 0},
        {"composite and regional trade, the high", 'x', 0x01 | 0x04, 0x02 | 0x08, 0},
        {"composite and regional trade, the low", 'x', 0x01 | 0x08, 0x02 | 0x10, 0},
        {"composite trade only", 'x', 0x01, 0, 0},
        {"regional trade only", 'x', 0, 0x02, 0},
        // The price travels with a trade bit; the client sets the other.
        {"extended-hours trade", 'x', 0x01, 0, 0x04},
        {"trade for the alternative last price", 'x', 0, 0, 0x08},
    };
    return rows;
}

const std::vector<CQuote2Row>& Quote2QuoteRows()
{
    static const std::vector<CQuote2Row> rows = {
        {"bid and ask, composite and regional, with level 2 copy", 'b', 0x20 | 0x40, 0x40 | 0x80, 0},
        {"composite bid, regional bid, no level 2 copy", 'b', 0x20, 0x40, 0x10},
        {"composite ask, regional ask", 'e', 0x40, 0x80, 0},
        {"regional bid and ask only", 'b', 0, 0x40 | 0x80, 0x10},
        {"level 2 change", '2', 0x20 | 0x40, 0, 0},
    };
    return rows;
}

namespace {

CQuote2Msg Frame(const CWalkQuote& w, const CQuote2Row& row, const std::string& time)
{
    const CMarketSymbol& s = *w.Symbol;
    CQuote2Msg m;
    m.Sym = s.Sym.c_str();
    m.Object = m.Sym + "@" + row.Kind;
    m.Instrument = s.Instrument;
    m.ExchangeId = QuoteFeedOf(&s);
    m.StatusWord = static_cast<WORD>(row.First | (row.Second << 8));
    m.StatusByte = row.Third;
    const char market[2] = {s.ListingExch != 0 ? s.ListingExch : 'N', 0};
    m.LastMarket = market;
    m.BidMarket = market;
    m.AskMarket = market;
    m.UpdateTime = time.c_str();
    if (row.Kind == 'x') {
        m.LastPrice = w.Last;
        m.LastSize = w.LastSize;
        m.VolumeA = w.Volume;
        m.VolumeB = w.Volume / 2; // the listing exchange's share
        // A price for display, not a print: no size, so that the tape
        // lists no row for it.
        if ((row.Third & 0x08) != 0) {
            m.AltLastPrice = w.Last;
            m.LastSize = -1;
        }
    } else {
        m.BidPrice = w.Bid;
        m.BidSize = w.BidSize;
        m.AskPrice = w.Ask;
        m.AskSize = w.AskSize;
    }
    return m;
}

} // namespace

const CQuote2Row* OtherCompositeSide(const CQuote2Row& row)
{
    const auto& rows = Quote2QuoteRows();
    const bool bid = (row.First & CompositeBid) != 0, ask = (row.First & CompositeAsk) != 0;
    if (row.Kind == 'x' || bid == ask)
        return nullptr;
    for (const CQuote2Row& r : rows)
        if (r.Kind != '2' && (r.First & (CompositeBid | CompositeAsk)) == (bid ? CompositeAsk : CompositeBid))
            return &r;
    return nullptr;
}

std::vector<CQuote2Msg> Quote2Frames(const CWalkQuote& quote, int step, const std::string& time)
{
    std::vector<CQuote2Msg> frames;
    if (quote.Symbol == nullptr)
        return frames;
    const bool traded = !quote.Prints.empty() && quote.Prints.front().Step == step && quote.Trades > 0;
    if (traded) {
        const auto& rows = Quote2TradeRows();
        frames.push_back(Frame(quote, rows[static_cast<std::size_t>(quote.Trades - 1) % rows.size()], time));
    }
    const auto& rows = Quote2QuoteRows();
    const CQuote2Row& row = rows[static_cast<std::size_t>(std::max(step, 0)) % rows.size()];
    frames.push_back(Frame(quote, row, time));
    // The walk moves both sides each step: a frame of one composite side
    // is followed by the other side's (with the same level 2 copy or
    // none), so that the client's quote is never a bid of this step against
    // an ask of an earlier one (a crossed quote that no real market keeps).
    if (const CQuote2Row* other = OtherCompositeSide(row)) {
        CQuote2Row pair = *other;
        pair.Third = row.Third;
        frames.push_back(Frame(quote, pair, time));
    }
    return frames;
}

} // namespace qel::peers

bool CQuotePeer::SendsQuote2(const CPeerLink& link, const std::string& sym) const
{
    const std::vector<std::string>& symbols = Options().Quote2Symbols;
    return link.BinaryQuotes && std::find(symbols.begin(), symbols.end(), sym) != symbols.end();
}

void CQuotePeer::SendQuote2(CPeerLink& link, const CWalkQuote& w, const CStringA& time)
{
    const int step = m_hub.Market().Walk().Steps();
    for (CQuote2Msg& frame : qel::peers::Quote2Frames(w, step, time.GetString())) {
        BYTE buffer[CBinCode::MaxFrame + 16];
        const int length = frame.QelEncode2(buffer);
        if (length <= 0 || !link.Open())
            continue;
        CStringA text;
        text.Format("Quote2Msg %s %04X/%02X", frame.Object.GetString(), frame.StatusWord, frame.StatusByte);
        Send(link, MsgTypes::Quote2Msg, [&text] { return text; },
             CStringA(reinterpret_cast<const char*>(buffer), length), true);
    }
}
