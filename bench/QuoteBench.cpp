// The quote path: text encode and decode of a level 1 quote and of a quote
// reply of 50 items, binary encode and decode of a quote, and compression
// and inflation of the list body of a 100-item reply. Messages (or bodies)
// per second, and bytes per second of the frame.
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "QuoteFill.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>

namespace {


// Prices rise by one cent per index around a spread of two cents: item 2 gets last 41.39, bid
// 41.38 and ask 41.40. Symbol and volume vary with the index too, so the items of a reply differ
// from one another while the rest of their fields repeat.
void FillItem(CQuoteItem& q, int i)
{
    q.ExchangeId = 3;
    q.Sym = ("SYM" + std::to_string(i)).c_str();
    q.QuoteKind = 'S';
    q.QuoteSource = 'N';
    q.Valid1 = 0x7F;
    q.LastMarket = 'Q';
    q.LastPrice = 41.37 + i * 0.01;
    q.LastSize = 100;
    q.LastTime = "093105";
    q.BidMarket = 'P';
    q.BidPrice = 41.36 + i * 0.01;
    q.BidSize = 300;
    q.BidTime = "093104";
    q.AskMarket = 'Z';
    q.AskPrice = 41.38 + i * 0.01;
    q.AskSize = 500;
    q.AskTime = "093104";
    q.Text1 = "SOME COMPANY INC";
    q.HighPrice = 42.1;
    q.LowPrice = 40.95;
    q.OpenPrice = 41.02;
    q.ClosePrice = 41.0;
    q.CumVolume = 1234567 + i;
    q.High52Week = 55.5;
    q.Low52Week = 30.25;
    q.SharesOutstanding = 250000;
    q.AvgVolume = 2000;
    q.ListingExch = 'T';
}

// Each item is allocated here and handed to the reply by pointer; this function keeps no pointer
// to it afterwards.
void FillReply(CQuoteRplyMsg& m, int items)
{
    m.Object = "-QUOTES-";
    m.SourceHostName = "qs-east-1";
    m.SourcePort = 19050;
    m.SnapQuote = true;
    for (int i = 0; i < items; ++i) {
        auto* q = new CQuoteItem;
        FillItem(*q, i);
        m.AddQuoteItem(q);
    }
}

// Call it after the timing loop, when the iteration count is final. `bytes` is the size of one
// message or body: 1000 iterations of 200 bytes count as 200,000 bytes. The count is widened
// before the multiplication, so a long run does not overflow an int.
void Rate(benchmark::State& state, int bytes)
{
    state.counters["msgs"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void QuoteTextEncode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    CStringA frame;
    for (auto _ : state) {
        m.QelEncode(frame);
        benchmark::DoNotOptimize(frame.GetString());
    }
    // The same message is encoded every time, so the length of the last frame stands for all of
    // them.
    Rate(state, frame.GetLength());
}

void QuoteTextDecode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    CStringA frame;
    if (!m.QelEncode(frame)) {
        state.SkipWithError("encode failed");
        return;
    }
    // One receiving message serves all iterations, while the decoded quote is built anew in each,
    // so its construction and destruction are part of the measured time.
    CBaseMsg received;
    for (auto _ : state) {
        // What the socket and the receiver do per frame.
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        // The routing part is decoded from RawMsg, so the frame must be assigned first, and the
        // quote is built from the result.
        received.QelDecodeRoutingInfo();
        CQuoteMsg decoded(&received);
        if (!decoded.QelDecode()) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(decoded.LastPrice);
    }
    Rate(state, frame.GetLength());
}

void QuoteBinaryEncode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    BYTE buf[CBinCode::MaxFrame];
    int n = 0;
    for (auto _ : state) {
        n = m.QelEncode2(buf);
        benchmark::DoNotOptimize(buf);
    }
    Rate(state, n);
}

void QuoteBinaryDecode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    BYTE buf[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buf);
    // A length of zero or less means there is no frame; it must not reach Assign as a size.
    if (n <= 0) {
        state.SkipWithError("encode failed");
        return;
    }
    CBaseMsg received;
    for (auto _ : state) {
        received.RawMsg.Assign(reinterpret_cast<const char*>(buf), n);
        // Header, then base block, then the quote's own fields: the binary counterpart of the
        // routing step in the text decode.
        received.QelDecodeHeader2(buf, n);
        received.QelDecodeBase2();
        CQuoteMsg decoded(&received);
        if (!decoded.QelDecode()) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(decoded.LastPrice);
    }
    Rate(state, n);
}

void QuoteRplyTextEncode(benchmark::State& state)
{
    CQuoteRplyMsg m;
    FillReply(m, 50);
    CStringA frame;
    for (auto _ : state) {
        // Set before every encode, so each iteration starts from the same flag whatever the
        // previous encode left in it.
        m.Compressed = false;
        m.QelEncode(frame);
        benchmark::DoNotOptimize(frame.GetString());
    }
    Rate(state, frame.GetLength());
}

void QuoteRplyTextDecode(benchmark::State& state)
{
    CQuoteRplyMsg m;
    FillReply(m, 50);
    m.Compressed = false;
    CStringA frame;
    if (!m.QelEncode(frame)) {
        state.SkipWithError("encode failed");
        return;
    }
    CBaseMsg received;
    for (auto _ : state) {
        received.RawMsg.Assign(frame.GetString(), frame.GetLength());
        received.QelDecodeRoutingInfo();
        CQuoteRplyMsg decoded(&received);
        // The item count is checked as well, so a decode that stops short of the 50 items cannot
        // pass as a fast one.
        if (!decoded.QelDecode() || decoded.GetQuoteItemCount() != 50) {
            state.SkipWithError("decode failed");
            return;
        }
    }
    Rate(state, frame.GetLength());
}

// The class field text of a 100-item reply, as the encoder compresses it.
std::string ListBody()
{
    CQuoteRplyMsg m;
    FillReply(m, 100);
    m.Compressed = false;
    CStringA frame;
    m.QelEncode(frame);
    // BodyOffset is read only after the encode of this same frame; everything before it is
    // dropped.
    return frame.Std().substr(static_cast<std::size_t>(m.BodyOffset));
}

void ListBodyCompress(benchmark::State& state)
{
    const std::string body = ListBody();
    // compressBound gives the worst-case packed size, so the output fits even if the text does not
    // shrink.
    std::string packed(compressBound(static_cast<uLong>(body.size())), '\0');
    uLongf n = 0;
    for (auto _ : state) {
        // compress2 takes the buffer's capacity in `n` and overwrites it with the packed size, so
        // the capacity is restored each time.
        n = static_cast<uLongf>(packed.size());
        compress2(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(body.data()),
                  static_cast<uLong>(body.size()), 9);
        benchmark::DoNotOptimize(packed.data());
    }
    Rate(state, static_cast<int>(body.size()));
}

void ListBodyUncompress(benchmark::State& state)
{
    const std::string body = ListBody();
    std::string packed(compressBound(static_cast<uLong>(body.size())), '\0');
    // After the call below `n` holds the packed length, which is what the loop inflates; `packed`
    // itself keeps its larger size.
    uLongf n = static_cast<uLongf>(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &n, reinterpret_cast<const Bytef*>(body.data()),
              static_cast<uLong>(body.size()), 9);
    std::string inflated(body.size() + 1, '\0');
    for (auto _ : state) {
        // Also capacity in, length out. A body that inflates to more than expected fails in
        // uncompress, and a shorter one fails the size comparison.
        uLongf got = static_cast<uLongf>(body.size());
        if (uncompress(reinterpret_cast<Bytef*>(inflated.data()), &got, reinterpret_cast<const Bytef*>(packed.data()),
                       n) != Z_OK ||
            got != body.size()) {
            state.SkipWithError("inflate failed");
            return;
        }
        benchmark::DoNotOptimize(inflated.data());
    }
    // Counted in inflated bytes, as in ListBodyCompress, so the two rates can be compared
    // directly.
    Rate(state, static_cast<int>(body.size()));
}

} // namespace

BENCHMARK(QuoteTextEncode);
BENCHMARK(QuoteTextDecode);
BENCHMARK(QuoteBinaryEncode);
BENCHMARK(QuoteBinaryDecode);
BENCHMARK(QuoteRplyTextEncode);
BENCHMARK(QuoteRplyTextDecode);
BENCHMARK(ListBodyCompress);
BENCHMARK(ListBodyUncompress);
