/*
 * Checks that a frame cut with a pool at hand gives the same message as the usual two steps,
 * cutting the frame and then building and decoding a message from it. The helpers encode sample
 * quotes to wire bytes, run them through CutFrame with and without the pool, and compare the
 * results field by field. The tests then cover a message that is used a second time, frames for
 * which the pool yields no decoded message, and how IsDecoded tells the classes apart. A message
 * taken from the pool goes back through GiveBack, which also clears the caller's pointer.
 */
#include "FrontEnd/Manager/net/QuoteMsgPool.h"

#include "FrontEnd/Manager/net/FrameCutter.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

// An encoder result of zero or less becomes an empty string, so a failed encoding shows up later
// as a frame that cannot be cut.
template <class M> std::string Binary(M& m)
{
    BYTE buf[CBinCode::MaxFrame];
    const int n = m.QelEncode2(buf);
    return n > 0 ? std::string(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n)) : std::string();
}

std::string Text(CBaseMsg& m)
{
    CStringA wire;
    // A failed expectation here does not stop the helper; the caller still gets whatever is in the
    // buffer.
    EXPECT_TRUE(m.QelEncode(wire));
    return wire.Std();
}

// A trade, a bid and an ask, with a reason in the base block.
CQuoteMsg FullQuote()
{
    CQuoteMsg m;
    m.Object = "MSFT@N";
    m.AddReason(MsgReasons::Create);
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.QuoteSource = 'N';
    // The mask names the groups that are filled in below; a price set without its bit would not be
    // a consistent quote to compare.
    m.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::HighValid;
    m.LastMarket = 'Q';
    m.LastPrice = 415.37;
    m.LastSize = 100;
    m.HighPrice = 416.5;
    m.BidMarket = 'P';
    m.BidPrice = 415.36;
    m.BidSize = 300;
    m.AskMarket = 'Z';
    m.AskPrice = 415.38;
    m.AskSize = 500;
    m.CumVolume = 18234567;
    m.UpdateTime = "093105";
    // The length matters for the reuse test: a recycled message must drop a long text as well as a
    // short one.
    m.Text4 = "a text longer than a string's own buffer";
    return m;
}

// Only a bid, of another symbol on another source.
CQuoteMsg BidOnly()
{
    // Reasons, Text4 and the trade and ask fields stay unset on purpose: decoded into a message
    // that held FullQuote before, any leftover becomes visible.
    CQuoteMsg m;
    m.Object = "IBM@P";
    m.Sym = "IBM";
    m.QuoteSource = 'P';
    m.Valid1 = CQuoteMsg::BidValid;
    m.BidPrice = 151.25;
    m.BidSize = 200;
    return m;
}

CQuote2Msg Quote2()
{
    CQuote2Msg m;
    m.Object = "AAPL@x";
    m.Sym = "AAPL";
    m.LastPrice = 190.5;
    m.LastSize = 50;
    m.VolumeA = 1000;
    m.StatusWord = 0x0001;
    m.UpdateTime = "100000";
    return m;
}

// The message the factory builds from the frame message of `wire`, decoded;
// null when it does not decode.
template <class M> std::unique_ptr<M> AsBuilt(const std::string& wire)
{
    CFrameHeader header;
    std::unique_ptr<CBaseMsg> frame;
    // No pool is passed, so the cutter hands back a plain frame message, the reference path for
    // the comparison.
    if (CutFrame(wire.data(), static_cast<int>(wire.size()), header, frame) != FrameCut::Frame)
        return nullptr;
    auto m = std::make_unique<M>(frame.get());
    // The move is required because a unique_ptr cannot be copied out of the conditional. The frame
    // message dies on return, although ExpectSame goes on to read RawMsg of the result.
    return m->QelDecode() ? std::move(m) : nullptr;
}

std::unique_ptr<CBaseMsg> InPlace(CQuoteMsgPool& pool, const std::string& wire)
{
    CFrameHeader header;
    std::unique_ptr<CBaseMsg> msg;
    // This check does not abort, so the result may be null; IsDecoded answers false for null,
    // which lets a caller assert on it before using the message.
    EXPECT_EQ(CutFrame(wire.data(), static_cast<int>(wire.size()), header, msg, &pool), FrameCut::Frame);
    return msg;
}

// Everything a handler reads of the message: the base part, the frame it
// holds and, through both encodings, the quote's fields.
template <class M> void ExpectSame(M& built, CBaseMsg& decoded)
{
    // The cast is unchecked: the caller has to choose M to match the class the pool decoded.
    auto& in = static_cast<M&>(decoded);
    EXPECT_EQ(in.MsgType, built.MsgType);
    EXPECT_EQ(in.MsgLen, built.MsgLen);
    EXPECT_EQ(in.MsgBodyLen, built.MsgBodyLen);
    EXPECT_EQ(in.Object, built.Object);
    EXPECT_EQ(in.Instrument, built.Instrument);
    EXPECT_EQ(in.Encoding, built.Encoding);
    EXPECT_EQ(in.BodyOffset, built.BodyOffset);
    EXPECT_EQ(in.Binary, built.Binary);
    EXPECT_EQ(in.BaseBlockLen, built.BaseBlockLen);
    EXPECT_EQ(in.PresenceBits, built.PresenceBits);
    EXPECT_EQ(in.Reasons, built.Reasons);
    EXPECT_EQ(in.RejectReasons, built.RejectReasons);
    // Two empty frames would compare equal and prove nothing. A failure here leaves this helper
    // but not the test that called it.
    ASSERT_FALSE(in.RawMsg.IsEmpty());
    // Building the strings with explicit lengths compares binary frames past any zero byte.
    EXPECT_EQ(std::string(in.RawMsg.Data(), static_cast<std::size_t>(in.RawMsg.Length())),
              std::string(built.RawMsg.Data(), static_cast<std::size_t>(built.RawMsg.Length())));
    EXPECT_EQ(Binary(in), Binary(built));
    EXPECT_EQ(Text(in), Text(built));
}

TEST(QuoteMsgPool, DecodesWhatTheFactoryBuildsFromTheSameFrame)
{
    CQuoteMsg full = FullQuote();
    CQuoteMsg bid = BidOnly();
    CQuote2Msg q2 = Quote2();
    const std::string fullBinary = Binary(full);
    const std::string fullText = Text(full);
    const std::string bidBinary = Binary(bid);
    const std::string q2Binary = Binary(q2);

    // One pool serves every case, so later cases may run on a message that an earlier one gave
    // back.
    CQuoteMsgPool pool;
    struct Case { const char* what; const std::string& wire; bool quote2; };
    const Case cases[] = {
        {"binary quote", fullBinary, false},
        {"text quote: routing part and field block", fullText, false},
        {"binary quote of one side", bidBinary, false},
        {"binary Quote2Msg", q2Binary, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CBaseMsg> decoded = InPlace(pool, c.wire);
        ASSERT_TRUE(CQuoteMsgPool::IsDecoded(decoded.get()));
        if (c.quote2) {
            auto built = AsBuilt<CQuote2Msg>(c.wire);
            ASSERT_TRUE(built);
            ExpectSame(*built, *decoded);
        } else {
            auto built = AsBuilt<CQuoteMsg>(c.wire);
            ASSERT_TRUE(built);
            ExpectSame(*built, *decoded);
        }
        pool.GiveBack(decoded);
        EXPECT_EQ(decoded, nullptr);
    }
}

TEST(QuoteMsgPool, AMessageUsedAgainKeepsNothingOfTheQuoteBefore)
{
    CQuoteMsg full = FullQuote();
    CQuoteMsg bid = BidOnly();
    const std::string fullBinary = Binary(full);
    const std::string bidBinary = Binary(bid);
    CQuoteMsgPool pool;

    std::unique_ptr<CBaseMsg> first = InPlace(pool, fullBinary);
    // Kept for comparing addresses; it is not dereferenced once the message has gone back to the
    // pool.
    const CBaseMsg* address = first.get();
    pool.GiveBack(first);
    EXPECT_EQ(pool.Kept(), 1u);

    std::unique_ptr<CBaseMsg> second = InPlace(pool, bidBinary);
    // Proves that the second quote really landed in the recycled object; with a fresh one the
    // checks below would pass trivially. Kept counts the idle messages: 1 after GiveBack, 0 once
    // it is taken out again.
    EXPECT_EQ(second.get(), address);
    EXPECT_EQ(pool.Kept(), 0u);
    auto built = AsBuilt<CQuoteMsg>(bidBinary);
    ASSERT_TRUE(built);
    ExpectSame(*built, *second);
    EXPECT_TRUE(static_cast<CQuoteMsg&>(*second).Text4.IsEmpty());
    EXPECT_TRUE(static_cast<CQuoteMsg&>(*second).Reasons.empty());
}

TEST(QuoteMsgPool, OtherFramesAndFaultyQuotesAreLeftToTheFrameMessage)
{
    CQuoteMsg full = FullQuote();
    std::string truncated = Binary(full);
    // The body length still says the whole quote, the bytes end early: a
    // frame the cutter holds whole but whose last field runs out.
    const std::size_t body = truncated.size() - 3;
    // Three bytes precede the body, and the length byte drops by the same two bytes that are cut
    // off. With 120 bytes the body is 117; the byte becomes 115 and 118 bytes remain, which is 3 +
    // 115, so the cutter still sees a whole frame.
    truncated[1] = static_cast<char>(body - 2);
    truncated.resize(truncated.size() - 2);
    COrderUpdateMsg order;
    order.Object = "DEMO-A1";
    order.RecordId = 7;
    const std::string orderText = Text(order);
    // The first test decodes a binary Quote2Msg in place; the same message in text has to come
    // back as a plain frame message.
    CQuote2Msg q2 = Quote2();
    const std::string q2Text = Text(q2);

    CQuoteMsgPool pool;
    struct Case { const char* what; std::string wire; };
    const Case cases[] = {
        {"a binary quote whose field runs past the frame", truncated},
        {"an order update", orderText},
        {"a Quote2Msg in text", q2Text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CFrameHeader header;
        std::unique_ptr<CBaseMsg> msg;
        const FrameCut cut = CutFrame(c.wire.data(), static_cast<int>(c.wire.size()), header, msg, &pool);
        // Has to abort on failure, because the message is dereferenced below.
        ASSERT_EQ(cut, FrameCut::Frame);
        EXPECT_FALSE(CQuoteMsgPool::IsDecoded(msg.get()));
        const CBaseMsg& object = *msg;
        // On a reference to a polymorphic object typeid gives the dynamic type, so a class derived
        // from CBaseMsg would fail here.
        EXPECT_EQ(typeid(object), typeid(CBaseMsg));
        EXPECT_EQ(msg->MsgType, header.MsgType);
    }
}

// Only the pool's own classes are taken as decoded: a frame message, and a
// quote the factory built, are not.
TEST(QuoteMsgPool, OnlyThePoolsClassesCountAsDecoded)
{
    const CBaseMsg frame;
    const CQuoteMsg quote;
    const CQuote2Msg quote2;
    // Neither pooled object has ever seen a frame, yet both count as decoded: the answer follows
    // from the class, not from the contents.
    const CInPlaceQuoteMsg pooled;
    const CInPlaceQuote2Msg pooled2;
    struct Case { const char* what; const CBaseMsg* msg; bool decoded; };
    const Case cases[] = {
        {"no message", nullptr, false},
        {"a frame message", &frame, false},
        {"a level 1 quote", &quote, false},
        {"a Quote2Msg", &quote2, false},
        {"the pool's level 1 quote", &pooled, true},
        {"the pool's Quote2Msg", &pooled2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CQuoteMsgPool::IsDecoded(c.msg), c.decoded);
    }
}

} // namespace
