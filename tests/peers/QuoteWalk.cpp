/*
 * Turns a seed and the market data into quotes, books and bars, counting prices in whole ticks and
 * converting them to doubles last. Construction gives each symbol a state with its own generator;
 * Step then moves the symbols that are due and rewrites their quotes in place. Find and Book read
 * that current state, while Bars does not depend on the steps. Book and Bars draw from temporary
 * generators, so reading never changes the walk.
 */
#include "peers/QuoteWalk.h"

#include <algorithm>
#include <cmath>

namespace {

std::uint64_t Hash(const std::string& text, std::uint64_t salt)
{
    std::uint64_t h = 1469598103934665603ull ^ salt;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

int LotSize(const CMarketSymbol& s)
{
    switch (s.Instrument) {
    case 'E': return 100;
    case 'X': return 10000;
    default: return 1;
    }
}

} // namespace

std::uint64_t CPeerRandom::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The states keep pointers to the symbols in data, so data must outlive the walk and its symbols
// must stay in place.
CQuoteWalk::CQuoteWalk(const CMarketData& data, std::uint64_t seed) : m_seed(seed)
{
    for (const CMarketSymbol& sym : data.Symbols) {
        State s;
        s.quote.Symbol = &sym;
        // Seeding by name keeps a symbol's prices the same when other symbols are added or
        // reordered.
        s.random = CPeerRandom(Hash(sym.Sym, seed));
        s.spreadTicks = 1 + s.random.Below(2);
        // A price of 10.00 with a tick of 0.01 is 1000 ticks: a spread of 2 gives 999 by 1001, a
        // spread of 1 gives 1000 by 1001.
        s.bidTicks = std::max<long long>(1, std::llround(sym.Price / sym.Tick) - s.spreadTicks / 2);
        CWalkQuote& q = s.quote;
        q.Close = sym.Price;
        q.Bid = Price(s, s.bidTicks);
        q.Ask = Price(s, s.bidTicks + s.spreadTicks);
        q.PrevBid = q.Bid;
        q.PrevAsk = q.Ask;
        q.BidSize = LotSize(sym) * (1 + s.random.Below(9));
        q.AskSize = LotSize(sym) * (1 + s.random.Below(9));
        q.Last = q.Open = q.High = q.Low = sym.Price;
        m_order.push_back(sym.Sym);
        m_states.emplace(sym.Sym, std::move(s));
    }
}

// A multiple of the tick can carry binary error: 3 * 0.1 is 0.30000000000000004, which one decimal
// brings back to 0.3.
double CQuoteWalk::RoundPrice(const CMarketSymbol& s, double price) const
{
    const double scale = std::pow(10.0, s.Decimals());
    return std::round(price * scale) / scale;
}

double CQuoteWalk::Price(const State& s, long long ticks) const
{
    return RoundPrice(*s.quote.Symbol, static_cast<double>(ticks) * s.quote.Symbol->Tick);
}

// The draws come from the symbol's generator in a fixed order; adding, dropping or moving one
// changes the prices that follow for the same seed.
void CQuoteWalk::Move(State& s)
{
    const CMarketSymbol& sym = *s.quote.Symbol;
    CWalkQuote& q = s.quote;
    // Mostly small moves, now and then two ticks; never below one tick.
    static const int moves[] = {-2, -1, -1, 0, 0, 0, 1, 1, 2};
    s.bidTicks = std::max<long long>(1, s.bidTicks + moves[s.random.Below(9)]);
    s.spreadTicks = 1 + s.random.Below(sym.Instrument == 'O' ? 4 : 2);
    q.PrevBid = q.Bid;
    q.PrevAsk = q.Ask;
    q.Bid = Price(s, s.bidTicks);
    q.Ask = Price(s, s.bidTicks + s.spreadTicks);
    q.BidSize = LotSize(sym) * (1 + s.random.Below(9));
    q.AskSize = LotSize(sym) * (1 + s.random.Below(9));
    if (s.random.Below(3) != 0) { // a trade at the bid or the offer
        const bool atAsk = s.random.Below(2) == 1;
        q.Last = atAsk ? q.Ask : q.Bid;
        q.LastSize = LotSize(sym) * (1 + s.random.Below(5));
        q.Volume += q.LastSize;
        // Until the first trade the open, high and low hold the previous close; it is replaced
        // here, or it would linger in the day's range.
        if (q.Trades++ == 0)
            q.Open = q.High = q.Low = q.Last;
        q.High = std::max(q.High, q.Last);
        q.Low = std::min(q.Low, q.Last);
        q.Prints.insert(q.Prints.begin(), CWalkPrint{q.Last, q.LastSize, m_step});
        if (q.Prints.size() > PrintsKept)
            q.Prints.pop_back();
    }
}

std::vector<std::string> CQuoteWalk::Step()
{
    ++m_step;
    std::vector<std::string> moved;
    for (const std::string& sym : m_order) {
        State& s = m_states.at(sym);
        if (m_step % s.quote.Symbol->Every != 0)
            continue;
        Move(s);
        moved.push_back(sym);
    }
    return moved;
}

// The pointer stays valid while the walk lives, since map nodes do not move, but a later Step
// changes what it shows.
const CWalkQuote* CQuoteWalk::Find(const std::string& sym) const
{
    const auto it = m_states.find(sym);
    return it == m_states.end() ? nullptr : &it->second.quote;
}

std::vector<CWalkLevel> CQuoteWalk::Book(const std::string& sym, char side, int depth) const
{
    std::vector<CWalkLevel> levels;
    const auto it = m_states.find(sym);
    if (it == m_states.end())
        return levels;
    const State& s = it->second;
    // Seed, step and side fix the sizes, so asking twice within a step gives the same book; step 3
    // salts bids with seed + 6 and offers with seed + 7.
    CPeerRandom sizes(Hash(sym, m_seed + static_cast<std::uint64_t>(m_step) * 2 + (side == 'S')));
    for (int i = 0; i < depth; ++i) {
        const long long ticks = side == 'S' ? s.bidTicks + s.spreadTicks + i : s.bidTicks - i;
        if (ticks < 1)
            break;
        const int size = i == 0 ? (side == 'S' ? s.quote.AskSize : s.quote.BidSize)
                                : LotSize(*s.quote.Symbol) * (1 + sizes.Below(20));
        levels.push_back({Price(s, ticks), size});
    }
    return levels;
}

std::vector<CWalkBar> CQuoteWalk::Bars(const std::string& sym, int minutes, int count, long long end) const
{
    std::vector<CWalkBar> bars;
    const auto it = m_states.find(sym);
    if (it == m_states.end() || minutes <= 0 || count <= 0)
        return bars;
    const CMarketSymbol& s = *it->second.quote.Symbol;
    // The count is not part of the seed and bars are drawn newest first, so a larger count only
    // adds older bars in front of the same recent ones.
    CPeerRandom random(Hash(sym, m_seed ^ (static_cast<std::uint64_t>(minutes) << 32)));
    // Walk back from the previous close, then give the bars oldest first.
    long long closeTicks = std::llround(s.Price / s.Tick);
    // The largest move from open to close: at 20000 ticks it is 333 for daily bars and 50 for
    // shorter ones.
    const long long range = std::max<long long>(1, closeTicks / (minutes >= 1440 ? 60 : 400));
    const long long span = static_cast<long long>(minutes) * 60;
    // The newest bar must be over by end: with 5 minutes (300 seconds) and end 1000, 700 is cut to
    // 600 and the bar closes at 900. Daily bars start at midnight UTC.
    long long start = end - span;
    if (minutes >= 1440)
        start -= start % 86400;
    else
        start -= start % span;
    for (int i = 0; i < count; ++i) {
        const long long openTicks = std::max<long long>(1, closeTicks + random.Below(static_cast<int>(2 * range + 1)) - range);
        const long long highTicks = std::max(openTicks, closeTicks) + random.Below(static_cast<int>(range + 1));
        const long long lowTicks = std::max<long long>(1, std::min(openTicks, closeTicks) - random.Below(static_cast<int>(range + 1)));
        CWalkBar bar;
        bar.Open = RoundPrice(s, openTicks * s.Tick);
        bar.Close = RoundPrice(s, closeTicks * s.Tick);
        bar.High = RoundPrice(s, highTicks * s.Tick);
        bar.Low = RoundPrice(s, lowTicks * s.Tick);
        bar.Volume = LotSize(s) * (10 + random.Below(minutes >= 1440 ? 5000 : 200));
        bar.Time = start - static_cast<long long>(i) * span;
        bars.push_back(bar);
        closeTicks = openTicks;
    }
    std::reverse(bars.begin(), bars.end());
    return bars;
}
