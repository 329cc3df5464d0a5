// The dispatcher's spare quote messages: a level 1 quote, a Quote2Msg and a
// book update taken from the spares read as a new message built from the
// same frame, member by member and in their bytes, and a quote dispatched
// during another gets its own.
#include "FrontEnd/Manager/core/app/dispatch/MsgSpares.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "../ReceivedFrames.h"
#include "../../../../Messages/QuoteFieldMembers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A binary frame as the quote sockets hand it over: header and base block
// read, the body raw.
std::unique_ptr<CBaseMsg> ReceiveBinary(const BYTE* bytes, int length)
{
    auto frame = std::make_unique<CBaseMsg>(MsgTypes::Unknown);
    // QelEncode2's result arrives here unchecked through Wire, so a length of zero or less is
    // turned away before the header decoder sees it. Any nonzero result from that decoder also
    // gives a null frame.
    if (length <= 0 || frame->QelDecodeHeader2(bytes, length) != 0)
        return nullptr;
    // This has to follow the header decode, because the body is cut at the frame's own MsgLen and
    // not at length. It has to precede QelDecodeBase2, which is passed no buffer and so depends on
    // what the frame already holds.
    frame->RawMsg.Assign(reinterpret_cast<const char*>(bytes), frame->MsgLen);
    if (!frame->QelDecodeBase2())
        return nullptr;
    return frame;
}

// Turns a filled message into a received frame, so that the tests build from decoded input and not
// from the object they filled. Text goes through Receive; binary is encoded into a local buffer
// and read back by ReceiveBinary.
template <class M> std::unique_ptr<CBaseMsg> Wire(M msg, bool binary)
{
    if (!binary)
        return Receive(msg);
    BYTE buf[CBinCode::MaxFrame];
    return ReceiveBinary(buf, msg.QelEncode2(buf));
}

// A quote that sets most of what a quote carries, long texts among them.
CQuoteMsg FullQuote()
{
    CQuoteMsg m;
    m.Object = "MSFT@N";
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.QuoteSource = 'N';
    m.QuoteKind = 'S';
    m.Level = 1;
    // ShortQuote sets BidValid alone, so last, ask and high values or flags surviving in a spare
    // built from this quote would show up as differences.
    m.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::HighValid;
    m.Valid2 = CQuoteMsg::TradeFlagsValid | CQuoteMsg::AltLastValid;
    m.LastMarket = 'Q';
    m.LastPrice = 415.37;
    m.LastSize = 100;
    m.LastTick = 'U';
    m.BidMarket = 'P';
    m.BidPrice = 415.36;
    m.BidSize = 300;
    m.AskMarket = 'Z';
    m.AskPrice = 415.38;
    m.AskSize = 500;
    m.HighPrice = 416.5;
    m.CumVolume = 18234567;
    m.UpdateTime = "093105";
    m.Text1 = "a text longer than the short string buffer";
    m.Text11 = "another long text beyond the short buffer";
    m.TradeFlags = 0x03;
    m.AltLastPrice = 415.4;
    return m;
}

// A quote that carries little: the rest must read as a new message's.
CQuoteMsg ShortQuote()
{
    CQuoteMsg m;
    m.Object = "IBM@*";
    m.Sym = "IBM";
    m.QuoteSource = '*';
    m.Level = 1;
    m.Valid1 = CQuoteMsg::BidValid;
    m.BidPrice = 190.1;
    return m;
}

// Goes first through the spare, so it fills members that ShortQuote2 leaves alone, such as the
// last price, the volumes, TradeCondition and Text1.
CQuote2Msg FullQuote2()
{
    CQuote2Msg m;
    m.Object = "MSFT@x";
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.StatusWord = 0x4321;
    m.StatusByte = 0x0C;
    m.LastMarket = "N";
    m.LastPrice = 415.37;
    m.LastSize = 100;
    m.BidMarket = "P";
    m.BidPrice = 415.36;
    m.BidSize = 300;
    m.VolumeA = 18234567;
    m.VolumeB = 123456;
    m.TradeCondition = "@FTI";
    m.Text1 = "a text longer than the short string buffer";
    m.AltLastPrice = 415.4;
    m.UpdateTime = "093105";
    return m;
}

CQuote2Msg ShortQuote2()
{
    CQuote2Msg m;
    m.Object = "IBM@b";
    m.Sym = "IBM";
    m.StatusWord = 0x0020;
    m.BidPrice = 190.1;
    return m;
}

// Side, Action, Size, Time, DisplayType and ExchangeId are set here and not in ShortBook, so each
// can betray a value carried over from the earlier update.
CBookUpdateMsg FullBook()
{
    CBookUpdateMsg m;
    m.ExchangeId = 3;
    m.Sym = "MSFT";
    m.Origin = "NSDQ";
    m.DisplayType = 1;
    m.Side = 'S';
    m.Action = 'D';
    m.Price = 415.5;
    m.Size = 900;
    m.Time = "093105";
    return m;
}

CBookUpdateMsg ShortBook()
{
    CBookUpdateMsg m;
    m.Sym = "IBM";
    m.Origin = "ARCA";
    m.Price = 190.1;
    return m;
}

// What a receiver sees of a message: its routing part, its two encodings and
// the members that travel in neither.
template <class M> std::string Seen(M& msg)
{
    // Reasons and RawMsg go in as counts only: a reason left over from an earlier use changes the
    // string, but a different reason in equal number does not.
    std::string seen = std::to_string(msg.MsgType) + "|" + msg.Object.GetString() + "|" + msg.Instrument + "|"
                       + std::to_string(msg.DestThreadId) + "|" + std::to_string(msg.Reasons.size()) + "|"
                       + std::to_string(msg.RawMsg.Length()) + "|";
    CStringA text;
    EXPECT_TRUE(msg.QelEncode(text));
    // The length is passed explicitly so that a zero byte inside the encoded text does not cut the
    // comparison short.
    seen.append(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    BYTE buf[CBinCode::MaxFrame];
    const int n = msg.QelEncode2(buf);
    seen += "|";
    // A negative result would become a huge size once cast, so anything not above zero adds no
    // bytes.
    seen.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n > 0 ? n : 0));
    return seen;
}

// The overloads let ExpectReusedAsNew call Unsent for whichever message type it is given. The
// single characters go in through a braced list, which keeps zero characters, so an unset one
// still takes its place in the string.
std::string Unsent(const CQuoteMsg& q)
{
    return std::string{q.LastTick, q.BidTick, q.AskTick, q.TradePosition, q.ConditionDigit, q.QuoteKind,
                       q.QuoteSource}
           + "|" + std::to_string(q.Level) + "|" + std::to_string(q.Valid1) + "|" + std::to_string(q.Valid2) + "|"
           + std::to_string(q.ExtLastSize) + "|" + std::to_string(q.TradeFlags) + "|" + q.Country.GetString();
}

std::string Unsent(const CQuote2Msg& q)
{
    return std::string{q.Instrument, q.TradePosition, q.ConditionDigit} + "|" + std::to_string(q.StatusWord) + "|"
           + std::to_string(q.StatusByte) + "|" + q.TradeCondition.GetString() + "|" + q.LastMarket.GetString();
}

std::string Unsent(const CBookUpdateMsg& b)
{
    return std::string{b.Side, b.Action} + "|" + b.Origin.GetString() + "|" + std::to_string(b.DisplayType) + "|"
           + std::to_string(b.Size) + "|" + b.Time.GetString();
}

class QuoteSparesTest : public ::testing::Test {
protected:
    void SetUp() override { qel::gui::EnsureToolkit(); }

    // Hands the returned message to the caller, who must delete it or give it to a spares object.
    // The frame stays in m_frames until the fixture ends, so it outlives the message built from
    // it. Passing null for spares asks for a new message.
    CBaseMsg* Build(std::unique_ptr<CBaseMsg> frame, CMsgSpares* spares)
    {
        EXPECT_NE(frame, nullptr);
        m_frames.push_back(std::move(frame));
        bool decoded = false;
        CBaseMsg* built = Global.CreateMsg(m_frames.back().get(), decoded, spares);
        EXPECT_TRUE(decoded);
        return built;
    }

    // The message for `second` taken from the spare `first` left, beside
    // one built new from the same frame.
    template <class M> void ExpectReusedAsNew(M first, M second, bool binary, const std::function<void(M&)>& dirty)
    {
        CMsgSpares spares;
        CBaseMsg* used = Build(Wire(first, binary), &spares);
        dirty(static_cast<M&>(*used));
        // From here the spares own the message; the pointer is kept only to compare addresses.
        spares.Give(used);

        CBaseMsg* reused = Build(Wire(second, binary), &spares);
        // Without this the comparisons below could pass on two newly built messages and prove
        // nothing about reuse.
        ASSERT_EQ(reused, used) << "the spare serves the next message of its type";
        std::unique_ptr<CBaseMsg> fresh(Build(Wire(second, binary), nullptr));
        // Both messages are alive at this point, so equal addresses could only mean that the same
        // object was returned twice.
        ASSERT_NE(fresh.get(), reused);
        auto& a = static_cast<M&>(*reused);
        auto& b = static_cast<M&>(*fresh);
        // The result is the position of the first member that differs, or -1 when all the listed
        // members agree.
        const int member = qel::test::FirstDifference(qel::test::Members(a), qel::test::Members(b));
        EXPECT_EQ(member, -1) << "member " << member << " differs";
        EXPECT_EQ(std::memcmp(a.Bitmap, b.Bitmap, sizeof a.Bitmap), 0);
        EXPECT_EQ(Unsent(a), Unsent(b));
        EXPECT_EQ(Seen(a), Seen(b));
        // Taking the message out of the spares made it the test's again, while the fresh one is
        // freed by its unique_ptr.
        delete reused;
    }

    CGlobal Global;
    std::vector<std::unique_ptr<CBaseMsg>> m_frames;
};

TEST_F(QuoteSparesTest, AReusedQuoteMessageHoldsWhatANewOneBuiltFromTheFrameWould)
{
    // What the quote handlers do to the messages they are given.
    const std::function<void(CQuoteMsg&)> quoteDirt = [](CQuoteMsg& q) {
        q.Object = "CHANGED@N";
        q.UpdateTime = "235959";
        // Neither FullQuote nor ShortQuote sets the open price or its flag, so finding either in
        // the reused message would point to this handler's change.
        q.Valid1 |= CQuoteMsg::OpenValid;
        q.OpenPrice = q.LastPrice;
        q.LastTick = 'D';
        q.ExtLastSize = 7;
        q.Country = "JP";
        q.SetReason(MsgReasons::Cancel);
    };
    // Both encodings are run because each reaches the quote message through its own decoding path.
    for (const bool binary : {false, true}) {
        SCOPED_TRACE(binary ? "binary level 1 quotes" : "text level 1 quotes");
        ExpectReusedAsNew<CQuoteMsg>(FullQuote(), ShortQuote(), binary, quoteDirt);
    }
    {
        SCOPED_TRACE("Quote2Msg frames");
        ExpectReusedAsNew<CQuote2Msg>(FullQuote2(), ShortQuote2(), true, [](CQuote2Msg& q) {
            q.Object = "CHANGED@x";
            q.TradePosition = 'X';
            q.Instrument = 'O';
            q.Text13 = "left by a handler, longer than the short buffer";
        });
    }
    {
        SCOPED_TRACE("book updates");
        ExpectReusedAsNew<CBookUpdateMsg>(FullBook(), ShortBook(), true, [](CBookUpdateMsg& b) {
            b.Object = "CHANGED";
            // A size that survived reuse would read 1 here, not FullBook's 900, since this change
            // comes after the first build.
            b.Size = 1;
        });
    }
}

TEST_F(QuoteSparesTest, EachKindKeepsOneSpareOfItsOwn)
{
    CMsgSpares spares;
    CBaseMsg* quote = Build(Wire(ShortQuote(), true), nullptr);
    CBaseMsg* quote2 = Build(Wire(ShortQuote2(), true), nullptr);
    CBaseMsg* book = Build(Wire(ShortBook(), true), nullptr);
    spares.Give(quote);
    spares.Give(quote2);
    spares.Give(book);
    spares.Give(Build(Wire(ShortQuote(), true), nullptr)); // a second one is deleted
    // The spares are taken in a different order from the one they were given in, so the message
    // type must decide which one is returned.
    EXPECT_EQ(Build(Wire(ShortBook(), true), &spares), book);
    EXPECT_EQ(Build(Wire(FullQuote2(), true), &spares), quote2);
    // The spare was built from a binary frame and now serves a text one, so it is not tied to an
    // encoding.
    EXPECT_EQ(Build(Wire(FullQuote(), false), &spares), quote);
    CBaseMsg* own = Build(Wire(FullQuote(), true), &spares);
    EXPECT_NE(own, quote) << "the spare is in use";
    // All four are out of the spares by now and belong to the test, so each is deleted exactly
    // once.
    for (CBaseMsg* msg : {quote, quote2, book, own})
        delete msg;
}

// A quote dispatched while another is (a window's handler running a modal
// loop) gets a message of its own: the first reads on intact.
TEST_F(QuoteSparesTest, AQuoteDispatchedDuringAnotherLeavesTheOtherIntact)
{
    auto* worker = new CSocketThread(HWND{}, Global.InboundQueue);
    Global.SocketThreads.AddTail(worker);
    // These names match the Object of FullQuote and ShortQuote, so that both quotes have a
    // destination and reach the update handler.
    Global.RegTable->AddDest(L"MSFT@N", MsgTypes::QuoteMsg, 1);
    Global.RegTable->AddDest(L"IBM@*", MsgTypes::QuoteMsg, 1);
    // Built ahead of the handler, which captures it by reference and dispatches it from inside the
    // outer quote's update.
    auto inner = Wire(ShortQuote(), true);
    std::vector<std::string> seen;
    Global.RegTable->SetUpdateHandler([&](RegWindowId, CBaseMsg* msg, LPARAM) {
        auto* quote = static_cast<CQuoteMsg*>(msg);
        // Only the MSFT quote starts a nested dispatch; the IBM one falls through, which ends the
        // recursion after one level.
        if (quote->Sym == "MSFT")
            Global.MsgHandler->HandleQuoteMsg(inner.get(), worker);
        CStringA price;
        // The outer quote is read only after the nested dispatch has returned. Had both shared one
        // message, the outer entry would show IBM's values in place of 415.36.
        price.Format("%.2f", quote->BidPrice);
        seen.push_back(std::string(quote->Object.GetString()) + "/" + price.GetString());
    });
    CQuoteMsg outerQuote = FullQuote();
    outerQuote.ExchangeId = 127;
    auto outer = Wire(outerQuote, true);
    Global.MsgHandler->HandleQuoteMsg(outer.get(), worker);
    // The inner quote is recorded first, because the outer handler call adds its entry only once
    // the nested one is done.
    EXPECT_EQ(seen, (std::vector<std::string>{"IBM@*/190.10", "MSFT@N/415.36"}));
}

} // namespace
