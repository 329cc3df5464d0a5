// The two hot paths of a trading station, each against a hand-written codec
// of the same fields in the same run: a single-leg order of 20 fields and a
// level 1 quote. The baselines write and read "tag=value~" fields with
// std::to_chars and std::from_chars into and out of a flat buffer, with the
// tags known in advance and no table, object or string of their own: the
// speed a codec written by hand for one class reaches. The binary decode of
// the quote is set against the text decode of the same quote, and the quote
// connections' receive path per binary quote, decoded in place, against the
// frame message and the quote built from it.
//
// The program counts the allocations of every benchmark (AllocationCount.h)
// and ends with a table: library time, baseline time, their ratio,
// allocations per message.
#include "SideBySide.h"

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Manager/net/QuoteMsgPool.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "QuoteFill.h"

#include <benchmark/benchmark.h>

#include "AllocationCount.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// The messages

void FillOrder(COrderMsg& m)
{
    // These values repeat those of FlatOrder, and Object equals the account just as
    // EncodeFlatOrder passes acct as the object. Change both places together, or the library and
    // the baseline no longer carry the same order.
    m.Object = "ACC10042";
    m.AddReason(MsgReasons::Create);
    m.Acct = "ACC10042";
    m.SeqNo = 1207;
    m.ClOrdId = "ACC10042-1207";
    m.OrderDate = "20240112";
    m.Side = 'B';
    m.Qty = 500;
    m.LvsQty = 500;
    m.MinQty = 100;
    m.Sym = "IBM";
    m.ListingExch = 'N';
    m.LmtPrice = 151.25;
    m.PriceType = PriceTypes::Lmt;
    m.Tif = 'D';
    m.Dest = "ROUTE1";
    m.ExecBroker = "BRKR";
    m.Status = OrderStatus::PendingNew;
    m.Text = "scale in";
    m.RecordId = 88231;
    m.SenderPid = "trader01";
    m.Station = "ST01";
}


// ---------------------------------------------------------------------------
// The hand-written codecs: a flat record, fields written and read by tag.

struct CFlatOrder {
    // The text arrays include the closing zero, so acct takes at most 15 characters. Fixed arrays
    // keep the record free of allocations. FlatOrder fills the members by position, so their order
    // here must match its list.
    char acct[16];
    int seqNo;
    char clOrdId[32];
    char orderDate[12];
    char side;
    int qty;
    int lvsQty;
    int minQty;
    char sym[16];
    char listingExch;
    double lmtPrice;
    int priceType;
    char tif;
    char dest[16];
    char execBroker[16];
    int status;
    char text[32];
    int recordId;
    char senderPid[16];
    char station[16];
};

// Fields of the quote that have no tag of their own (its text form carries
// them in a binary tail) get numbers past the protocol's last tag.
enum QuoteOnlyTags : int { ExchangeIdTag = MsgTags::Last + 1, QuoteKindTag, Valid1Tag, LastMarketTag };

// The quote's counterpart of CFlatOrder, also filled by position in FlatQuote. updateTime has room
// for seven characters and the closing zero, enough for a time such as "093105".
struct CFlatQuote {
    int exchangeId;
    char sym[16];
    char quoteSource;
    char quoteKind;
    int level;
    unsigned valid1;
    char lastMarket;
    double lastPrice;
    int lastSize;
    char lastTick;
    char bidMarket;
    double bidPrice;
    int bidSize;
    char askMarket;
    double askPrice;
    int askSize;
    int cumVolume;
    char updateTime[8];
};

// Appends fields to a buffer owned by the caller, moving m_p forward with each write. The buffer
// must have room for the whole frame, including separators. No closing zero is written, so the
// length comes from Pos.
class CFlatWriter {
public:
    CFlatWriter(char* buf, std::size_t size) : m_p(buf), m_end(buf + size) {}
    void Tag(int tag)
    {
        // to_chars returns the position behind the last digit, which is where the "=" goes.
        m_p = std::to_chars(m_p, m_end, tag).ptr;
        *m_p++ = '=';
    }
    void Text(int tag, const char* s)
    {
        Tag(tag);
        // The text is copied as it is, without escaping. It must not contain "~", because
        // ForEachFlatField would take that as the end of the field.
        const std::size_t n = std::strlen(s);
        std::memcpy(m_p, s, n);
        m_p += n;
        *m_p++ = '~';
    }
    void Int(int tag, long long v)
    {
        Tag(tag);
        m_p = std::to_chars(m_p, m_end, v).ptr;
        *m_p++ = '~';
    }
    void Char(int tag, char c)
    {
        Tag(tag);
        *m_p++ = c;
        *m_p++ = '~';
    }
    void Double(int tag, double v)
    {
        Tag(tag);
        // The general format with a precision of 10 keeps up to ten significant digits and drops
        // trailing zeros, so 151.25 is written as "151.25" and not as "151.2500000".
        m_p = std::to_chars(m_p, m_end, v + 1e-15, std::chars_format::general, 10).ptr;
        *m_p++ = '~';
    }
    // Points one past the last byte written. FlatFrame subtracts the start of the buffer from it
    // to get the frame's length.
    char* Pos() const { return m_p; }

private:
    char* m_p;
    char* m_end;
};

// Header placeholder, routing part, fields, then the header written over the placeholder.
template <class Body> std::size_t FlatFrame(char* buf, std::size_t size, int type, const char* object, Body body)
{
    // The fields start at byte 16 because the header holds the length of what follows, which is
    // known only once the body is written. The fixed header width makes it possible to fill it in
    // last without moving the fields.
    CFlatWriter w(buf + 16, size - 16);
    w.Text(MsgTags::Object, object);
    w.Int(MsgTags::EndOfRoutingInfo, 1);
    body(w);
    const std::size_t n = static_cast<std::size_t>(w.Pos() - buf);
    // The header has fixed widths: "1=" and six digits, "~2=" and four digits, 15 characters in
    // all. A frame of 200 bytes gets the length 184, written as "1=000184", since the header does
    // not count itself. The size of 17 leaves room for the closing zero.
    std::snprintf(buf, 17, "1=%06d~2=%04d", static_cast<int>(n - 16), type);
    // snprintf put its closing zero at index 15. Replacing it with "~" ends the type field and
    // joins the header to the first field at index 16, otherwise a zero byte would stay inside the
    // frame.
    buf[15] = '~';
    return n;
}

std::size_t EncodeFlatOrder(const CFlatOrder& o, char* buf, std::size_t size)
{
    // The lambda may hold the order by reference because FlatFrame calls it before returning. The
    // fields follow the order of FillOrder, with the reason written as a constant since the flat
    // record has no member for it.
    return FlatFrame(buf, size, MsgTypes::OrderMsg, o.acct, [&o](CFlatWriter& w) {
        w.Int(MsgTags::MsgReason, MsgReasons::Create);
        w.Text(MsgTags::Acct, o.acct);
        w.Int(MsgTags::SeqNo, o.seqNo);
        w.Text(MsgTags::ClOrdId, o.clOrdId);
        w.Text(MsgTags::OrderDate, o.orderDate);
        w.Char(MsgTags::Side, o.side);
        w.Int(MsgTags::Qty, o.qty);
        w.Int(MsgTags::LvsQty, o.lvsQty);
        w.Int(MsgTags::MinQty, o.minQty);
        w.Text(MsgTags::Sym, o.sym);
        w.Char(MsgTags::ListingExch, o.listingExch);
        w.Double(MsgTags::LmtPrice, o.lmtPrice);
        w.Int(MsgTags::PriceType, o.priceType);
        w.Char(MsgTags::Tif, o.tif);
        w.Text(MsgTags::Dest, o.dest);
        w.Text(MsgTags::ExecBroker, o.execBroker);
        w.Int(MsgTags::Status, o.status);
        w.Text(MsgTags::Text, o.text);
        w.Int(MsgTags::RecordId, o.recordId);
        w.Text(MsgTags::SenderPid, o.senderPid);
        w.Text(MsgTags::Station, o.station);
    });
}

std::size_t EncodeFlatQuote(const CFlatQuote& q, char* buf, std::size_t size)
{
    // The object is a fixed text that matches the symbol and source set in FlatQuote, so a change
    // of either there needs the same change here.
    return FlatFrame(buf, size, MsgTypes::QuoteMsg, "MSFT@N", [&q](CFlatWriter& w) {
        w.Int(ExchangeIdTag, q.exchangeId);
        w.Text(MsgTags::Sym, q.sym);
        w.Char(MsgTags::QuoteSource, q.quoteSource);
        w.Char(QuoteKindTag, q.quoteKind);
        w.Int(MsgTags::Level, q.level);
        w.Int(Valid1Tag, q.valid1);
        w.Char(LastMarketTag, q.lastMarket);
        w.Double(MsgTags::LastPrice, q.lastPrice);
        w.Int(MsgTags::LastSize, q.lastSize);
        w.Char(MsgTags::LastTick, q.lastTick);
        w.Char(MsgTags::BidMarket, q.bidMarket);
        w.Double(MsgTags::BidPrice, q.bidPrice);
        w.Int(MsgTags::BidSize, q.bidSize);
        w.Char(MsgTags::AskMarket, q.askMarket);
        w.Double(MsgTags::AskPrice, q.askPrice);
        w.Int(MsgTags::AskSize, q.askSize);
        w.Int(MsgTags::CumVolume, q.cumVolume);
        w.Text(MsgTags::UpdateTime, q.updateTime);
    });
}

// Calls `field(tag, value, end)` for each field behind the header; false on a malformed one.
template <class Field> bool ForEachFlatField(const char* p, const char* end, Field field)
{
    // Skips the fixed header of FlatFrame without reading it, so the frame must have at least
    // those 16 bytes. The routing fields behind it are still passed to the callback.
    p += 16;
    while (p < end) {
        int tag = 0;
        const auto t = std::from_chars(p, end, tag);
        // Rejects a field that has no number at its start, a number that reaches the end of the
        // frame, and a number followed by something other than "=". Fields handed over before the
        // bad one have already been stored by the callback.
        if (t.ec != std::errc() || t.ptr >= end || *t.ptr != '=')
            return false;
        const char* v = t.ptr + 1;
        // The search covers just the rest of the frame, as the data has no closing zero. For
        // "12=500~" the callback gets tag 12, v at the "5" and tilde at the "~", and the next
        // field starts one byte later. An empty value gives v equal to tilde.
        const char* tilde = static_cast<const char*>(std::memchr(v, '~', static_cast<std::size_t>(end - v)));
        if (!tilde)
            return false;
        field(tag, v, tilde);
        p = tilde + 1;
    }
    return true;
}

template <std::size_t N> void CopyText(char (&to)[N], const char* v, const char* end)
{
    std::size_t n = static_cast<std::size_t>(end - v);
    // Cuts the text to leave space for the closing zero: an array of 8 takes at most 7 characters
    // of a longer value.
    n = n < N - 1 ? n : N - 1;
    std::memcpy(to, v, n);
    to[n] = '\0';
}
template <class T> void ReadNumber(T& to, const char* v, const char* end)
{
    // Works for int, unsigned and double through the overloads of from_chars. A value that is not
    // a number leaves the target unchanged, which is zero for the cleared record that
    // BaselineDecodeLoop passes in.
    std::from_chars(v, end, to);
}

bool DecodeFlatOrder(const char* p, const char* end, CFlatOrder& o)
{
    return ForEachFlatField(p, end, [&o](int tag, const char* v, const char* e) {
        switch (tag) {
        case MsgTags::Acct: CopyText(o.acct, v, e); break;
        case MsgTags::SeqNo: ReadNumber(o.seqNo, v, e); break;
        case MsgTags::ClOrdId: CopyText(o.clOrdId, v, e); break;
        case MsgTags::OrderDate: CopyText(o.orderDate, v, e); break;
        // Single characters are read straight from the frame. With an empty value v points at the
        // closing "~", so the read still falls inside the frame.
        case MsgTags::Side: o.side = *v; break;
        case MsgTags::Qty: ReadNumber(o.qty, v, e); break;
        case MsgTags::LvsQty: ReadNumber(o.lvsQty, v, e); break;
        case MsgTags::MinQty: ReadNumber(o.minQty, v, e); break;
        case MsgTags::Sym: CopyText(o.sym, v, e); break;
        case MsgTags::ListingExch: o.listingExch = *v; break;
        case MsgTags::LmtPrice: ReadNumber(o.lmtPrice, v, e); break;
        case MsgTags::PriceType: ReadNumber(o.priceType, v, e); break;
        case MsgTags::Tif: o.tif = *v; break;
        case MsgTags::Dest: CopyText(o.dest, v, e); break;
        case MsgTags::ExecBroker: CopyText(o.execBroker, v, e); break;
        case MsgTags::Status: ReadNumber(o.status, v, e); break;
        case MsgTags::Text: CopyText(o.text, v, e); break;
        case MsgTags::RecordId: ReadNumber(o.recordId, v, e); break;
        case MsgTags::SenderPid: CopyText(o.senderPid, v, e); break;
        case MsgTags::Station: CopyText(o.station, v, e); break;
        // Tags without a case are skipped. The object, the end of the routing part and the message
        // reason, which EncodeFlatOrder writes, end up here.
        default: break;
        }
    });
}

bool DecodeFlatQuote(const char* p, const char* end, CFlatQuote& q)
{
    return ForEachFlatField(p, end, [&q](int tag, const char* v, const char* e) {
        switch (tag) {
        case ExchangeIdTag: ReadNumber(q.exchangeId, v, e); break;
        case MsgTags::Sym: CopyText(q.sym, v, e); break;
        case MsgTags::QuoteSource: q.quoteSource = *v; break;
        case QuoteKindTag: q.quoteKind = *v; break;
        case MsgTags::Level: ReadNumber(q.level, v, e); break;
        case Valid1Tag: ReadNumber(q.valid1, v, e); break;
        case LastMarketTag: q.lastMarket = *v; break;
        case MsgTags::LastPrice: ReadNumber(q.lastPrice, v, e); break;
        case MsgTags::LastSize: ReadNumber(q.lastSize, v, e); break;
        case MsgTags::LastTick: q.lastTick = *v; break;
        case MsgTags::BidMarket: q.bidMarket = *v; break;
        case MsgTags::BidPrice: ReadNumber(q.bidPrice, v, e); break;
        case MsgTags::BidSize: ReadNumber(q.bidSize, v, e); break;
        case MsgTags::AskMarket: q.askMarket = *v; break;
        case MsgTags::AskPrice: ReadNumber(q.askPrice, v, e); break;
        case MsgTags::AskSize: ReadNumber(q.askSize, v, e); break;
        case MsgTags::CumVolume: ReadNumber(q.cumVolume, v, e); break;
        case MsgTags::UpdateTime: CopyText(q.updateTime, v, e); break;
        default: break;
        }
    });
}

CFlatOrder FlatOrder()
{
    // The values stand in the order of CFlatOrder's members. Swapping two int members there would
    // still compile and silently exchange their values.
    return {"ACC10042", 1207,    "ACC10042-1207", "20240112", 'B',   500,     500,      100,  "IBM", 'N',
            151.25,     PriceTypes::Lmt, 'D',     "ROUTE1",   "BRKR", OrderStatus::PendingNew, "scale in", 88231,
            "trader01", "ST01"};
}

CFlatQuote FlatQuote()
{
    // The valid mask combines the last, bid and ask bits, for the three groups of price, size and
    // market filled in here.
    return {3,   "MSFT", 'N', 'S', 1,      CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid,
            'Q', 415.37, 100, 'U', 'P',    415.36,
            300, 'Z',    415.38, 500, 18234567, "093105"};
}

// Reports the frame size as a plain counter, not divided by time. The callers pass the size of one
// frame, so rows with different encodings can be compared by length too.
void Rate(benchmark::State& state, std::size_t bytes)
{
    state.counters["bytes"] = static_cast<double>(bytes);
}

// ---------------------------------------------------------------------------
// Order



template <class M> void EncodeLoop(benchmark::State& state, void (*fill)(M&))
{
    // The message is filled once and the same string receives every encoded frame, so the loop
    // times the encoding and not the setup.
    M m;
    fill(m);
    CStringA frame;
    {
        // The inner block limits the counter's life to the loop, which leaves the setup before it
        // and the call of Rate after it outside.
        CAllocationCount count(state);
        for (auto _ : state) {
            m.QelEncode(frame);
            benchmark::DoNotOptimize(frame.GetString());
        }
    }
    Rate(state, static_cast<std::size_t>(frame.GetLength()));
}

template <class Flat> void BaselineEncodeLoop(benchmark::State& state, Flat (*make)(),
                                              std::size_t (*encode)(const Flat&, char*, std::size_t))
{
    // The record is built before the timing. The encoder then writes over the same stack buffer in
    // each iteration, so the baseline needs no memory of its own.
    const Flat flat = make();
    char buf[1024];
    std::size_t n = 0;
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            n = encode(flat, buf, sizeof buf);
            benchmark::DoNotOptimize(buf);
        }
    }
    Rate(state, n);
}

template <class Flat> void BaselineDecodeLoop(benchmark::State& state, Flat (*make)(),
                                              std::size_t (*encode)(const Flat&, char*, std::size_t),
                                              bool (*decode)(const char*, const char*, Flat&))
{
    char buf[1024];
    const std::size_t n = encode(make(), buf, sizeof buf);
    // Sized before the counter starts, so the copy in the loop goes into memory that is already
    // there and adds no allocation.
    std::vector<char> received(n);
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            std::memcpy(received.data(), buf, n); // the socket's copy, as the library's decode makes one
            // A cleared record per iteration keeps values of the previous decode from standing in
            // for fields that were not read.
            Flat flat{};
            decode(received.data(), received.data() + n, flat);
            benchmark::DoNotOptimize(flat);
        }
    }
    Rate(state, n);
}

void OrderEncode(benchmark::State& state) { EncodeLoop<COrderMsg>(state, FillOrder); }
void OrderEncodeBaseline(benchmark::State& state) { BaselineEncodeLoop(state, FlatOrder, EncodeFlatOrder); }
void OrderDecodeBaseline(benchmark::State& state)
{
    BaselineDecodeLoop(state, FlatOrder, EncodeFlatOrder, DecodeFlatOrder);
}
void QuoteTextEncode(benchmark::State& state) { EncodeLoop<CQuoteMsg>(state, FillQuote); }
void QuoteEncodeBaseline(benchmark::State& state) { BaselineEncodeLoop(state, FlatQuote, EncodeFlatQuote); }
void QuoteDecodeBaseline(benchmark::State& state)
{
    BaselineDecodeLoop(state, FlatQuote, EncodeFlatQuote, DecodeFlatQuote);
}

// What the socket and the receiver do per frame: the received message takes
// a copy of the frame and reads its routing part, the order class takes it
// over and decodes its fields.
template <class M> bool Receive(CBaseMsg& received, const CStringA& frame, M*& out, unsigned char* room)
{
    received.RawMsg.Assign(frame.GetString(), frame.GetLength());
    // The first byte chooses the reading: "2" takes the binary header and then the base fields,
    // anything else takes the text routing part. An empty frame shows a zero byte here and goes to
    // the text branch.
    if (frame.GetString()[0] == '2') {
        const BYTE* b = reinterpret_cast<const BYTE*>(frame.GetString());
        received.QelDecodeHeader2(b, frame.GetLength());
        received.QelDecodeBase2();
    } else {
        received.QelDecodeRoutingInfo();
    }
    // The message is built in memory supplied by the caller, so its own storage costs no heap
    // allocation. The caller must give room of M's size and alignment and must end the message
    // with its destructor, not with delete. This holds after a failed decode too, since out is set
    // before decoding.
    out = new (room) M(&received);
    return out->QelDecode();
}

template <class M> void DecodeLoop(benchmark::State& state, const CStringA& frame)
{
    CBaseMsg received;
    // One aligned block on the stack serves all iterations. That works because the message of one
    // iteration is destroyed before the next one is built in the same place.
    alignas(M) unsigned char room[sizeof(M)];
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            M* m = nullptr;
            const bool ok = Receive(received, frame, m, room);
            benchmark::DoNotOptimize(m);
            // The destructor runs before the result is checked, so the message is also released on
            // the path that leaves the loop with an error.
            m->~M();
            if (!ok) {
                state.SkipWithError("decode failed");
                break;
            }
        }
    }
    Rate(state, static_cast<std::size_t>(frame.GetLength()));
}

void OrderDecode(benchmark::State& state)
{
    COrderMsg m;
    FillOrder(m);
    CStringA frame;
    // The frame is produced by the library's own encoder, once and outside the timing, so the loop
    // measures decoding alone.
    m.QelEncode(frame);
    DecodeLoop<COrderMsg>(state, frame);
}


// ---------------------------------------------------------------------------
// Quote



void QuoteTextDecode(benchmark::State& state)
{
    CQuoteMsg m;
    FillQuote(m);
    CStringA frame;
    m.QelEncode(frame);
    DecodeLoop<CQuoteMsg>(state, frame);
}


CStringA BinaryQuote()
{
    CQuoteMsg m;
    FillQuote(m);
    BYTE buf[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buf);
    // The length is passed explicitly because a binary frame may contain zero bytes, at which a
    // plain character pointer would end the string. A result of zero or less from the encoder
    // gives an empty frame.
    return CStringA(std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n > 0 ? n : 0)));
}

void QuoteBinaryDecode(benchmark::State& state)
{
    DecodeLoop<CQuoteMsg>(state, BinaryQuote());
}

// The quote connection's receive path per binary quote, from the bytes in the
// receive buffer to the message the handlers get, freed or given back after:
// as the frame cutter and the factory did it (a frame message with its copy
// of the bytes, then the quote built from it and decoded), and decoded in
// place into a message of the worker's pool.
void QuoteBinaryReceive(benchmark::State& state)
{
    const CStringA frame = BinaryQuote();
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            CFrameHeader header;
            // Declared inside the loop so that the frame message and the quote are freed in each
            // iteration, and their release is part of the measured time. The quote is declared
            // later and therefore goes first.
            std::unique_ptr<CBaseMsg> received;
            if (CutFrame(frame.GetString(), frame.GetLength(), header, received) != FrameCut::Frame) {
                state.SkipWithError("cut failed");
                break;
            }
            auto quote = std::make_unique<CQuoteMsg>(received.get());
            const bool ok = quote->QelDecode();
            benchmark::DoNotOptimize(quote.get());
            if (!ok) {
                state.SkipWithError("decode failed");
                break;
            }
        }
    }
    Rate(state, static_cast<std::size_t>(frame.GetLength()));
}

void QuoteBinaryReceiveInPlace(benchmark::State& state)
{
    const CStringA frame = BinaryQuote();
    // The pool outlives the iterations, so a message given back at the end of one can serve the
    // next. Creating the pool itself is not timed.
    CQuoteMsgPool pool;
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            CFrameHeader header;
            std::unique_ptr<CBaseMsg> received;
            // Passing the pool is what separates this from QuoteBinaryReceive. The IsDecoded test
            // makes sure the quote really took the in-place path, otherwise the row would compare
            // the wrong work.
            if (CutFrame(frame.GetString(), frame.GetLength(), header, received, &pool) != FrameCut::Frame
                || !CQuoteMsgPool::IsDecoded(received.get())) {
                state.SkipWithError("not decoded in place");
                break;
            }
            benchmark::DoNotOptimize(received.get());
            // The message goes back to the pool instead of being freed. Left out, received would
            // destroy it at the end of the iteration and the loop would no longer measure reuse.
            pool.GiveBack(received);
        }
    }
    Rate(state, static_cast<std::size_t>(frame.GetLength()));
}

// The binary frame read where the socket received it, into one message that
// takes every quote of the stream: no copy of the frame, no message built.
void QuoteBinaryDecodeInPlace(benchmark::State& state)
{
    const CStringA frame = BinaryQuote();
    // The pointer refers to the bytes held by frame, so frame must stay alive and unchanged while
    // the loop reads through it.
    const BYTE* bytes = reinterpret_cast<const BYTE*>(frame.GetString());
    CQuoteMsg m;
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            const bool ok = m.QelDecode2(bytes, frame.GetLength());
            benchmark::DoNotOptimize(m);
            if (!ok) {
                state.SkipWithError("decode failed");
                break;
            }
        }
    }
    Rate(state, static_cast<std::size_t>(frame.GetLength()));
}


} // namespace

BENCHMARK(OrderEncode);
BENCHMARK(OrderEncodeBaseline);
BENCHMARK(OrderDecode);
BENCHMARK(OrderDecodeBaseline);
BENCHMARK(QuoteTextEncode);
BENCHMARK(QuoteEncodeBaseline);
BENCHMARK(QuoteTextDecode);
BENCHMARK(QuoteDecodeBaseline);
BENCHMARK(QuoteBinaryDecode);
BENCHMARK(QuoteBinaryDecodeInPlace);
BENCHMARK(QuoteBinaryReceive);
BENCHMARK(QuoteBinaryReceiveInPlace);

int main(int argc, char** argv)
{
    // The ratio divides the first named benchmark by the second, so both must be registered above
    // under these names. QuoteTextDecode appears as the measured side of one row and as the
    // divisor of the two binary decode rows, where a ratio below 1 means binary is faster: 170 ns
    // over 200 ns gives 0.85.
    const qel::bench::SideBySideTable table{"library ns", "baseline ns",
        "(ratio: library time over baseline time; the binary rows: binary time over text time;\n"
        " the receive row: decoded in place over a frame message and the quote built from it)",
        true,
        {{"order text encode", "OrderEncode", "OrderEncodeBaseline", 1.5},
         {"order text decode", "OrderDecode", "OrderDecodeBaseline", 1.5},
         {"quote text encode", "QuoteTextEncode", "QuoteEncodeBaseline", 3},
         {"quote text decode", "QuoteTextDecode", "QuoteDecodeBaseline", 3},
         {"quote binary decode in place vs text", "QuoteBinaryDecodeInPlace", "QuoteTextDecode", 0.85},
         {"quote binary decode as received vs text", "QuoteBinaryDecode", "QuoteTextDecode"},
         {"quote binary receive, in place", "QuoteBinaryReceiveInPlace", "QuoteBinaryReceive"}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
