// The common trade's path (UpdateChartWithQuote), inline into its caller
// (the frame's message handler, which decodes each quote as it arrives): a
// trade of the chart's own symbol in the active bar, with the time and date
// standing, is written with no call, so the caller keeps what it holds in
// registers and pays no call and return a quote. Included only at the end of
// ChartView.h, whose declarations it uses; the whole way
// (UpdateChartWithAnyQuote) and the rest of the quote path are in
// ChartLiveBars.cpp.
#pragma once

#include "Platform/Core/ShortText.h"
#include "Platform/Core/WallSecond.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>

namespace chartlive {
constexpr double Epsilon = 1e-10;

// Members every trade is read by sit side by side in a quote
// (CQuoteMsgFields): its feed, kind, source, validity and tick make its
// first word, its trade's and its bid's sizes another. Each word is read in
// one load, where member by member took a load a member.
struct QuoteHead {
    int exchangeId;
    char kind, source;
    BYTE valid;
    char tick;
};
struct QuoteSizes {
    int last, bid;
};
static_assert(sizeof(QuoteHead) == sizeof(std::uint64_t) && sizeof(QuoteSizes) == sizeof(std::uint64_t));
constexpr std::size_t HeadAt = offsetof(CQuoteMsgFields, ExchangeId), SizesAt = offsetof(CQuoteMsgFields, LastSize);
static_assert(offsetof(CQuoteMsgFields, QuoteKind) == HeadAt + offsetof(QuoteHead, kind)
              && offsetof(CQuoteMsgFields, QuoteSource) == HeadAt + offsetof(QuoteHead, source)
              && offsetof(CQuoteMsgFields, Valid1) == HeadAt + offsetof(QuoteHead, valid)
              && offsetof(CQuoteMsgFields, LastTick) == HeadAt + offsetof(QuoteHead, tick));
static_assert(offsetof(CQuoteMsgFields, BidSize) == SizesAt + offsetof(QuoteSizes, bid));

template <class Word>
[[gnu::always_inline]] inline Word ReadWord(const CQuoteMsgFields& quote, std::size_t at)
{
    Word word;
    std::memcpy(&word, reinterpret_cast<const char*>(&quote) + at, sizeof word);
    return word;
}

[[gnu::always_inline]] inline QuoteHead HeadOf(const CQuoteMsgFields& quote)
{
    return ReadWord<QuoteHead>(quote, HeadAt);
}

[[gnu::always_inline]] inline QuoteSizes SizesOf(const CQuoteMsgFields& quote)
{
    return ReadWord<QuoteSizes>(quote, SizesAt);
}

// A trade's price is present on either trade flag, whatever its sign (a
// spread's or a future's price may be below 0).
inline bool HasLast(BYTE valid) { return (valid & (CQuoteMsg::LastValid | CQuoteMsg::ExtTradeValid)) != 0; }

// The quote's own direction (`tick`), else up or down from the previous
// last, else the previous direction (chosen without a branch).
inline char TickOf(char tick, double last, double previous, char previousTick)
{
    const bool up = last > previous + Epsilon, down = last < previous - Epsilon;
    char moved = previousTick;
    moved = down ? 'D' : moved;
    moved = up ? 'U' : moved;
    return tick != '?' ? tick : moved;
}

// The modes of the common quote: the chart ready and its first quote taken,
// with no spread, overlay or time range; the line, percent and overlay side
// as they are. One load and one compare.
[[gnu::always_inline]] inline bool CommonModes(const ChartQuoteModes& modes)
{
    static_assert(sizeof(ChartQuoteModes) == sizeof(std::uint64_t));
    constexpr ChartQuoteModes checked{true, true, true, true, true, false, false, false};
    constexpr ChartQuoteModes common{true, false, false, false, false, false, false, false};
    std::uint64_t word;
    std::memcpy(&word, &modes, sizeof word);
    return (word & std::bit_cast<std::uint64_t>(checked)) == std::bit_cast<std::uint64_t>(common);
}
} // namespace chartlive

// A trade of the chart's own symbol in the active minute's bar, with the
// time of the last quote and the date still standing, is the common case:
// it is taken here, every check read before anything is written, with no
// call on its way (the clock's second is one load, KeptWallSecond). The
// symbol and the time are of fewer than eight characters here, each
// compared in one word, with no library call for a longer text to keep
// registers for (a chart of a longer symbol is told at the second check);
// the symbol is the chart's own exactly (one with a feed after "@" goes the
// whole way), and the trade carries its size. The view's modes are one word
// (ChartQuoteModes), and so are the quote's feed, source and validity and
// its sizes (QuoteHead, QuoteSizes); the time is told against the read-out's
// and the last quote's in one test. Any other quote goes the whole way
// (UpdateChartWithAnyQuote), which takes it alike.
inline void CQELChartView::UpdateChartWithQuote(const CQuoteMsg& quote)
{
    using namespace chartlive;
    // The kept second is not 0 here once the date is taken (the date is
    // taken after WallSecond, the long way): no call to start the clock.
    const std::time_t second = qel::KeptWallSecond();
    const std::string& want = m_chartRqst.Sym.Std();
    const std::string& time = quote.UpdateTime.Std();
    const std::string& shown = m_main.time.Std();
    const std::string& clock = m_strQuoteClock.Std();
    const std::size_t length = time.size();
    const std::size_t timeLength = m_strQuoteTime.Std().size();
    const QuoteHead head = HeadOf(quote);
    const QuoteSizes sizes = SizesOf(quote);
    const double last = quote.LastPrice;
    const std::uint64_t timeWord = qel::BufferWord(time);
    if (second != m_tDateSecond || want.size() >= 8 || m_chart.m_hWnd == nullptr || !CommonModes(*this)
        || head.exchangeId != 127 || m_chartRqst.Granularity != 3
        || m_dlgChartProp.m_nRedrawChoice == 0 || m_strQuoteDate.IsEmpty() || m_tStartOfMinute != m_tActiveStart
        || m_nMainTicks < 1 || !HasLast(head.valid) || sizes.last < 0 || length >= 8 || length != shown.size()
        || length != clock.size() || m_activeBar.DateTime.Std().size() != timeLength
        || m_overlayBar.DateTime.Std().size() != timeLength || quote.Sym.Std().size() != want.size()
        || !qel::SameStringBytes(quote.Sym.Std(), want, want.size())
        || (m_chartRqst.Exch != '*' && m_chartRqst.Exch != 0 && head.source != m_chartRqst.Exch)
        || !qel::NoneDifferIn((timeWord ^ qel::BufferWord(shown)) | (timeWord ^ qel::BufferWord(clock)), length))
        [[unlikely]] {
        UpdateChartWithAnyQuote(quote);
        return;
    }
    const int size = sizes.last;
    TakeMainReadouts(quote, true, size);
    FoldIntoActiveBar(last, size, size, true);
    ++m_nMainTicks;
    m_bMainChanged = true;
}

// The chart's own quote into the read-outs (`hasLast` and `size` as
// HasLast and SizeOf of it).
inline void CQELChartView::TakeMainReadouts(const CQuoteMsg& quote, bool hasLast, int size)
{
    using namespace chartlive;
    // A size the quote does not carry keeps the last one: written only
    // when carried (the choice was a branch either way; this one skips
    // the read of the last size and its store). The words read here are
    // the ones the common case read before it (one load each).
    const QuoteHead head = HeadOf(quote);
    const BYTE valid = head.valid;
    const int bidSize = SizesOf(quote).bid, askSize = quote.AskSize;
    if (size > -1)
        m_main.lastSize = size;
    if (bidSize > -1)
        m_main.bidSize = bidSize;
    if (askSize > -1)
        m_main.askSize = askSize;
    if (hasLast) [[likely]] {
        // Read once: the stores below could be to the quote as far as the
        // compiler knows.
        const double last = quote.LastPrice;
        m_main.tick = TickOf(head.tick, last, m_main.last, m_main.tick);
        m_quote.LastPrice = last;
        m_main.last = last;
        m_dNetChange = last - m_dPrevClose;
    }
    // A trade mostly comes without a bid or an ask: one test for both.
    if ((valid & (CQuoteMsg::BidValid | CQuoteMsg::AskValid)) != 0) [[unlikely]] {
        if ((valid & CQuoteMsg::BidValid) != 0)
            m_main.bid = quote.BidPrice;
        if ((valid & CQuoteMsg::AskValid) != 0)
            m_main.ask = quote.AskPrice;
    }
}

// The chart's own trade at `last` into the active bar: a trade that carries
// its size (`size` above -1) adds `volume` to a bar of several units, or
// sets it. A tick chart's point is its one trade (its bar holds no prices
// between trades); a bar of several units opens when its period starts (its
// tick count), never from its prices, which may be below 0 (a spread).
inline void CQELChartView::FoldIntoActiveBar(double last, int size, int volume, bool bars)
{
    if (size > -1) {
        if (bars)
            m_activeBar.Volume += volume;
        else
            m_activeBar.Volume = volume;
    }
    if (!bars) [[unlikely]] {
        m_activeBar.HighPrice = m_activeBar.LowPrice = m_activeBar.OpenPrice = last;
    }
    m_activeBar.HighPrice = std::max(m_activeBar.HighPrice, last);
    m_activeBar.LowPrice = std::min(m_activeBar.LowPrice, last);
    m_activeBar.ClosePrice = last;
}

