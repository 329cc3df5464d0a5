// The prices of the simulated market: a seeded random walk per symbol of
// the market data, in whole ticks so that every price is on its tick. The
// same seed and the same number of steps give the same prices, sizes and
// prints on every machine (the generator is the peers' own, not the
// library's distributions).
#pragma once

#include "peers/MarketData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// A small deterministic generator (splitmix64).
class CPeerRandom {
public:
    explicit CPeerRandom(std::uint64_t seed = 0) : m_state(seed) {}
    std::uint64_t Next();
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); } // 0 .. n-1

private:
    std::uint64_t m_state;
};

struct CWalkPrint {
    double Price = 0;
    int Size = 0;
    int Step = 0;
};

struct CWalkLevel {
    double Price = 0;
    int Size = 0;
};

struct CWalkBar {
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Close = 0;
    int Volume = 0;
    long long Time = 0; // the bar's start, seconds since the epoch
};

struct CWalkQuote {
    const CMarketSymbol* Symbol = nullptr;
    double Bid = 0;
    double Ask = 0;
    // The inside before the last move (the first quote's own until then):
    // what a subscriber was sent last, so that the venues' updates of a
    // move can go out in an order that never crosses the book.
    double PrevBid = 0;
    double PrevAsk = 0;
    int BidSize = 0;
    int AskSize = 0;
    double Last = 0;
    int LastSize = 0;
    double Open = 0;
    double High = 0;
    double Low = 0;
    double Close = 0;
    int Volume = 0;
    int Trades = 0;
    std::vector<CWalkPrint> Prints; // the latest first, at most PrintsKept
};

class CQuoteWalk {
public:
    static constexpr std::size_t PrintsKept = 50;

    CQuoteWalk(const CMarketData& data, std::uint64_t seed);

    // Moves the market one step; returns the symbols that moved (those
    // whose every= divides the step number), in the data's order.
    std::vector<std::string> Step();
    int Steps() const { return m_step; }

    const CWalkQuote* Find(const std::string& sym) const;
    // Levels of one side ('B' bids, 'S' offers) beginning at the inside quote.
    std::vector<CWalkLevel> Book(const std::string& sym, char side, int depth) const;
    // `count` bars of `minutes` each (1440: daily) ending before `end`,
    // oldest first, drawn from the seed and ending at the previous close.
    std::vector<CWalkBar> Bars(const std::string& sym, int minutes, int count, long long end) const;
    double RoundPrice(const CMarketSymbol& s, double price) const;

private:
    struct State {
        CWalkQuote quote;
        long long bidTicks = 0;
        int spreadTicks = 1;
        CPeerRandom random;
    };
    void Move(State& s);
    double Price(const State& s, long long ticks) const;

    std::uint64_t m_seed;
    std::vector<std::string> m_order;
    std::map<std::string, State> m_states;
    int m_step = 0;
};
