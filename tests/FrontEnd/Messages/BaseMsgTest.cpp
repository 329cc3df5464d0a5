/*
 * Checks how a message's routing fields and raw frame go out as tag=value text and come back.
 * Encoding takes two calls in a fixed order: QelEncode writes the fields, then QelFinalEncode
 * settles the 16-character header with body length and type. On the way in, a message holds its
 * raw bytes first; QelDecodeRoutingInfo turns them into fields and leaves BodyOffset where the
 * class's own part begins. The later tests follow the raw frame as it is transferred, taken,
 * copied, appended to and cleared, because its holder changes on the way.
 */
#include "FrontEnd/Messages/BaseMsg.h"

#include "MsgTestRegistry.h"

#include <gtest/gtest.h>

namespace {

CStringA EncodeBase(CBaseMsg& m)
{
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. After a
    // failure the caller still gets the frame, so its comparison shows what was written.
    CStringA frame;
    EXPECT_TRUE(m.QelEncode(frame));
    EXPECT_TRUE(m.QelFinalEncode(frame));
    return frame;
}

std::unique_ptr<CBaseMsg> Received(const char* frame)
{
    // Stores the bytes without reading them: a test that needs MsgType or MsgBodyLen sets them
    // itself. The length comes from strlen, so a frame given here cannot contain a zero byte.
    auto m = std::make_unique<CBaseMsg>();
    m->RawMsg.Assign(frame, static_cast<int>(std::strlen(frame)));
    return m;
}

} // namespace

TEST(BaseMsgEncode, RoutingPartInItsFixedOrder)
{
    CBaseMsg m(MsgTypes::OrderMsg);
    m.Object = "IBM";
    m.SourceHostName = "host";
    m.SourceIp = "10.0.0.5";
    m.SourcePort = 4021;
    // The length counts what stands behind the header: 6 + 7 + 11 + 7 for tags 3 to 6, then 6 for
    // 690 and 5 for 12, makes 42. With the 16 header characters the body starts at 58.
    EXPECT_EQ(EncodeBase(m), "1=000042~2=0006~3=IBM~4=host~5=10.0.0.5~6=4021~690=1~12=1~");
    EXPECT_EQ(m.MsgBodyLen, 42);
    EXPECT_EQ(m.BodyOffset, 58);

    CBaseMsg all(MsgTypes::OrderMsg);
    all.Compressed = true;
    // A zero original length is still written, as ten digits, because Compressed is set.
    all.OrigBodyLen = 0;
    all.Binary = true;
    all.Object = "O";
    all.SourceThreadId = 7;
    all.DestHostName = "d";
    all.DestIp = "1.2.3.4";
    all.DestPort = 9;
    all.DestThreadId = 11;
    all.Instrument = 'O';
    all.Encoding = '2';
    all.MsgVersion = 3;
    all.DbsNo = 5;
    all.AddReason(MsgReasons::Create);
    all.AddRejectReason(static_cast<MsgRejectReasons>(4));
    // Mid(16) drops the header. The source host, address and port were left unset and are missing
    // from the text. Tag 12 closes the routing part, so the reasons, 27 and 28, stand behind it.
    EXPECT_EQ(EncodeBase(all).Mid(16), "267=0000000000~266=1~273=1~3=O~7=7~8=d~9=1.2.3.4~10=9~11=11~308=O~487=2~"
                                       "492=3~690=1~239=5~12=1~27=3~28=4~");
}

TEST(BaseMsgEncode, NothingSetAndPing)
{
    CBaseMsg m(MsgTypes::LogoutMsg);
    EXPECT_EQ(EncodeBase(m), "1=000011~2=0004~690=1~12=1~");
    // 'E' and '1' are never written.
    m.Instrument = 'E';
    m.Encoding = '1';
    EXPECT_EQ(EncodeBase(m), "1=000011~2=0004~690=1~12=1~");

    CBaseMsg ping(MsgTypes::PingMsg);
    // A ping is a bare header: no 690 and no closing 12, hence length 0.
    EXPECT_EQ(EncodeBase(ping), "1=000000~2=0001~");
    EXPECT_EQ(ping.BaseFlags, 0);
}

TEST(BaseMsgEncode, RefusesFramesItCannotWriteTruly)
{
    // A routing value that would add a field of its own.
    CBaseMsg m(MsgTypes::OrderMsg);
    // The tilde would end field 3 early, and a reader would take 11=99 for the destination thread.
    // QelEncode refuses the value and also empties what the caller's string held.
    m.Object = "ACC1~11=99";
    CStringA frame("old");
    EXPECT_FALSE(m.QelEncode(frame));
    EXPECT_TRUE(frame.IsEmpty());

    // The header's six and four digits.
    CBaseMsg big(9999);
    big.Object = CStringA(std::string(999999 - 11 - 3, 'x')); // "3=...~" + "690=1~12=1~" = 999999
    ASSERT_TRUE(big.QelEncode(frame));
    EXPECT_TRUE(big.QelFinalEncode(frame));
    EXPECT_EQ(frame.Left(16), "1=999999~2=9999~");
    // One character more makes the body 1000000, seven digits. QelEncode has no objection; the
    // limit is met in QelFinalEncode, which must leave the frame as it was when it refuses.
    big.Object += "x";
    ASSERT_TRUE(big.QelEncode(frame));
    const CStringA before = frame;
    EXPECT_FALSE(big.QelFinalEncode(frame));
    EXPECT_EQ(frame, before);

    // 10000 needs a fifth digit and -1 a sign, and the four-digit type field has room for neither.
    CBaseMsg type(10000);
    ASSERT_TRUE(type.QelEncode(frame));
    EXPECT_FALSE(type.QelFinalEncode(frame));
    CBaseMsg negative(-1);
    ASSERT_TRUE(negative.QelEncode(frame));
    EXPECT_FALSE(negative.QelFinalEncode(frame));
}

TEST(BaseMsgDecode, RoutingPart)
{
    // The header states length 000000 although fields follow, and decoding still succeeds, so it
    // does not go by that number. Tag 308 gives its first character, O from Oxx, and the unknown
    // 9999 is skipped.
    auto m = Received("1=000000~2=0006~3=IBM~4=h~5=1.2.3.4~6=21~7=8~8=dh~9=5.6.7.8~10=22~11=9~266=1~267=55~"
                      "273=0~308=Oxx~9999=unknown~690=3~12=1~27=3~");
    ASSERT_TRUE(m->QelDecodeRoutingInfo());
    EXPECT_EQ(m->Object, "IBM");
    EXPECT_EQ(m->SourceHostName, "h");
    EXPECT_EQ(m->SourceIp, "1.2.3.4");
    EXPECT_EQ(m->SourcePort, 21);
    EXPECT_EQ(m->SourceThreadId, 8);
    EXPECT_EQ(m->DestHostName, "dh");
    EXPECT_EQ(m->DestIp, "5.6.7.8");
    EXPECT_EQ(m->DestPort, 22);
    EXPECT_EQ(m->DestThreadId, 9);
    EXPECT_TRUE(m->Compressed);
    EXPECT_EQ(m->OrigBodyLen, 55);
    EXPECT_TRUE(m->Binary); // whatever the value
    EXPECT_EQ(m->Instrument, 'O');
    EXPECT_EQ(m->BaseFlags, 3);
    EXPECT_TRUE(m->Reasons.empty()); // reasons stand behind 12 and belong to the class decoders
    // Reading from BodyOffset as a C string relies on the raw frame ending in a zero byte.
    EXPECT_EQ(std::string(m->RawMsg.Data() + m->BodyOffset), "27=3~");
}

TEST(BaseMsgDecode, RoutingPartCases)
{
    struct Case {
        const char* what;
        const char* frame;
        bool ok;
    };
    // Tag 12 is what ends the routing part, so a frame without it fails even when its other fields
    // are sound. An empty value, as in 3=~, counts as malformed, while an unknown tag does not.
    const Case cases[] = {
        {"ends with 12 and nothing behind", "1=000011~2=0004~690=1~12=1~", true},
        {"no 12", "1=000006~2=0004~3=IBM~", false},
        {"malformed field before 12", "1=000011~2=0004~3=~12=1~", false},
        {"shorter than a header", "1=0000", false},
        {"unknown tags", "1=000015~2=0004~777=x~12=1~", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto m = Received(c.frame);
        EXPECT_EQ(m->QelDecodeRoutingInfo(), c.ok);
        if (c.ok) {
            // With nothing behind 12=1~ the body is empty and its offset equals the frame's
            // length.
            EXPECT_EQ(m->BodyOffset, m->RawMsg.Length());
        }
    }
    // Defaults stay when the routing part does not carry them.
    auto m = Received("1=000011~2=0004~690=1~12=1~");
    ASSERT_TRUE(m->QelDecodeRoutingInfo());
    EXPECT_EQ(m->Instrument, 'E');
    EXPECT_EQ(m->Encoding, '1');
    // No raw frame: nothing to do.
    CBaseMsg empty;
    EXPECT_TRUE(empty.QelDecodeRoutingInfo());
}

TEST(BaseMsgDecode, HeaderTagsOfAText)
{
    CBaseMsg m;
    EXPECT_TRUE(m.QelDecode("1=000042~2=0006~3=IBM~12=1~"));
    EXPECT_EQ(m.MsgBodyLen, 42);
    // 16 + 42, worked out from the header; the text passed in is only 27 characters long.
    EXPECT_EQ(m.MsgLen, 58);
    EXPECT_EQ(m.MsgType, 6);
    EXPECT_TRUE(m.QelDecode("1=000000~2=0001~"));
    EXPECT_FALSE(m.QelDecode(""));
    EXPECT_FALSE(m.QelDecode(nullptr));
    EXPECT_FALSE(m.QelDecode("2=0006~"));
    // Seven digits exceed the largest length, 999999, and the next line's negative length is
    // refused as well.
    EXPECT_FALSE(m.QelDecode("1=1000000~2=0006~"));
    EXPECT_FALSE(m.QelDecode("1=-1~2=0006~"));
    EXPECT_FALSE(m.QelDecode("1=000042~2=0006~3=~"));
}

TEST(BaseMsgDecode, SocketHeader)
{
    struct Case {
        const char* what;
        const char* data;
        int result;
        int bodyLen;
        int type;
    };
    // Result 0 means the 16 header characters are there and well formed, not that the body has
    // arrived: the first case has 5 of its 42 body characters. Result 1 asks for more data, and -1
    // says no further data can help. The case starting with the byte 2 gets -1 after three bytes,
    // so a frame in the binary form is not waited for as text.
    const Case cases[] = {
        {"complete", "1=000042~2=0006~3=IBM", 0, 42, 6},
        {"largest", "1=999999~2=9999~", 0, 999999, 9999},
        {"incomplete", "1=00004", 1, 0, 0},
        {"not text", "2\x05\x0d", -1, 0, 0},
        {"letter in the length", "1=0000x2~2=0006~", -1, 0, 0},
        {"sign in the length", "1=-00042~2=0006~", -1, 0, 0},
        {"no tilde at 15", "1=000042~2=00006", -1, 0, 0},
        {"wrong second tag", "1=000042~3=0006~", -1, 0, 0},
        {"seven-digit length", "1=1000000~2=006~", -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int len = 0;
        int type = 0;
        EXPECT_EQ(CBaseMsg::QelDecodeHeader(c.data, static_cast<int>(std::strlen(c.data)), len, type), c.result);
        // The lengths and types in the failing rows are fillers; the outputs are compared on
        // success alone.
        if (c.result == 0) {
            EXPECT_EQ(len, c.bodyLen);
            EXPECT_EQ(type, c.type);
        }
    }
}

TEST(BaseMsgDecode, ObjectOfARawFrame)
{
    CStringA object;
    EXPECT_TRUE(CBaseMsg::QelDecodeObject("1=000011~2=0014~3=IBM~12=1~", object));
    EXPECT_EQ(object, "IBM");
    EXPECT_FALSE(CBaseMsg::QelDecodeObject("1=000011~2=0014~4=h~12=1~", object));
    // The IBM of the call before must not survive a failed search.
    EXPECT_TRUE(object.IsEmpty());
    // The last argument bounds the search. 16 ends right behind the header, so no field is seen;
    // 20 ends inside the value, after 3=IB, and the part up to the bound is returned.
    EXPECT_FALSE(CBaseMsg::QelDecodeObject("1=000011~2=0014~3=IBM~12=1~", object, 16));
    EXPECT_TRUE(CBaseMsg::QelDecodeObject("1=000011~2=0014~3=IBM~12=1~", object, 20));
    EXPECT_EQ(object, "IB");
    EXPECT_FALSE(CBaseMsg::QelDecodeObject(nullptr, object));
}

TEST(BaseMsg, DestinationFromSource)
{
    CBaseMsg m;
    m.SourceHostName = "h";
    m.SourceIp = "1.2.3.4";
    m.SourcePort = 5;
    m.SourceThreadId = 6;
    CBaseMsg reply;
    // With an argument the other message is read and keeps its source. Without one, as further
    // down, the message's own source moves to its destination and is reset.
    reply.GetDestFromSource(&m);
    EXPECT_EQ(reply.DestHostName, "h");
    EXPECT_EQ(reply.DestThreadId, 6);
    EXPECT_EQ(m.SourcePort, 5);

    m.GetDestFromSource();
    EXPECT_EQ(m.DestHostName, "h");
    EXPECT_EQ(m.DestIp, "1.2.3.4");
    EXPECT_EQ(m.DestPort, 5);
    EXPECT_EQ(m.DestThreadId, 6);
    EXPECT_TRUE(m.SourceHostName.IsEmpty());
    EXPECT_TRUE(m.SourceIp.IsEmpty());
    EXPECT_EQ(m.SourcePort, 0);
    EXPECT_EQ(m.SourceThreadId, 0);
}

TEST(BaseMsg, TransferCopyAndClear)
{
    auto received = Received("1=000027~2=0006~3=IBM~308=O~690=1~12=1~27=3~");
    received->MsgType = 6;
    received->MsgBodyLen = 27;
    ASSERT_TRUE(received->QelDecodeRoutingInfo());
    received->AddReason(MsgReasons::Cancel);

    CBaseMsg taker;
    taker.TransferData(received.get());
    EXPECT_FALSE(received->RawMsg);
    EXPECT_EQ(received->RawMsg.Length(), 0);
    ASSERT_TRUE(taker.RawMsg);
    EXPECT_EQ(taker.Object, "IBM");
    EXPECT_EQ(taker.Instrument, 'O');
    EXPECT_EQ(taker.MsgType, 6);
    // The taker keeps the decoded offset, 16 + 6 + 6 + 6 + 5 = 39, so its body can be read without
    // decoding the routing part again.
    EXPECT_EQ(taker.BodyOffset, received->BodyOffset);
    EXPECT_EQ(taker.Reasons.size(), 1u);

    // A copy owns a frame of its own; its BodyOffset starts over at 16.
    CBaseMsg copy(taker);
    EXPECT_NE(copy.RawMsg.Data(), taker.RawMsg.Data());
    EXPECT_STREQ(copy.RawMsg.Data(), taker.RawMsg.Data());
    EXPECT_EQ(copy.BodyOffset, 16);
    // A frame shorter than its header says is copied as long as it is.
    copy.MsgBodyLen = 500000;
    // The copy has to be limited by the length of the raw frame; going by MsgBodyLen would read
    // far past its end.
    CBaseMsg second;
    second = copy;
    EXPECT_EQ(second.RawMsg.Length(), copy.RawMsg.Length());
    const CBaseMsg& itself = second;
    // Source and target are one object here, so clearing the target before copying would lose
    // Object.
    second = itself; // onto itself
    EXPECT_EQ(second.Object, "IBM");

    // The flag decides about the raw frame: false resets the fields and keeps it, true drops it
    // too.
    second.Clear(false);
    EXPECT_EQ(second.MsgType, 0);
    EXPECT_TRUE(second.Object.IsEmpty());
    EXPECT_EQ(second.Instrument, 'E');
    EXPECT_TRUE(second.RawMsg);
    second.Clear(true);
    EXPECT_FALSE(second.RawMsg);
}

// Taking a frame that is dropped afterwards gives the taker what the copying
// transfer gives; the frame keeps its numbers (a decode error names its type)
// and is left with empty strings and lists.
TEST(BaseMsg, TakingAFrameGivesWhatTransferGives)
{
    const char* frame = "1=000000~2=0006~3=a long object beyond the short buffer~4=source.host.example~"
                        "5=10.1.2.3~6=21~7=8~8=dh~9=5.6.7.8~10=22~11=9~308=O~690=1~12=1~";
    auto copied = Received(frame);
    auto taken = Received(frame);
    // Both messages get the same state, so any later difference comes from the way the data
    // changed hands.
    for (auto* received : {copied.get(), taken.get()}) {
        ASSERT_TRUE(received->QelDecodeRoutingInfo());
        received->MsgType = 6;
        received->AddReason(MsgReasons::Cancel);
        received->AddRejectReason(MsgRejectReasons::AccessDenied);
    }
    CBaseMsg copier;
    copier.TransferData(copied.get());
    CBaseMsg taker;
    // Leftovers in each kind of member: strings, lists and raw frame. TakeData must replace them;
    // a reason merely appended would show up in the comparison below.
    taker.Object = "what the last message left, longer than the short buffer";
    taker.AddReason(MsgReasons::Create);
    taker.RawMsg.Assign("old", 3);
    taker.TakeData(taken.get());

    CStringA a, b;
    // Encoding both compares the routing fields in one step, including those that are not checked
    // by name.
    ASSERT_TRUE(copier.QelEncode(a));
    ASSERT_TRUE(taker.QelEncode(b));
    EXPECT_EQ(a, b);
    EXPECT_EQ(taker.Reasons, copier.Reasons);
    EXPECT_EQ(taker.RejectReasons, copier.RejectReasons);
    EXPECT_STREQ(taker.RawMsg.Data(), frame);
    for (auto* m : {&copier, &taker}) {
        EXPECT_EQ(m->MsgLen, copied->MsgLen);
        EXPECT_EQ(m->BodyOffset, copied->BodyOffset);
        EXPECT_EQ(m->Instrument, 'O');
    }

    EXPECT_EQ(taken->MsgType, 6);
    EXPECT_FALSE(taken->RawMsg);
    EXPECT_TRUE(taken->Object.IsEmpty());
    EXPECT_TRUE(taken->Reasons.empty());
    EXPECT_EQ(copied->Object, "a long object beyond the short buffer") << "the copying form leaves the frame's";
    // Taking from itself must not empty the message, although the source is normally left with
    // empty strings.
    taker.TakeData(&taker);
    EXPECT_EQ(taker.Object, "a long object beyond the short buffer");
}

TEST(BaseMsg, AppendToARawFrame)
{
    CBaseMsg none;
    // Appending needs a raw frame to extend and does not create one.
    EXPECT_FALSE(none.AppendTagValue(MsgTags::Text, "x"));
    EXPECT_FALSE(none.RawMsg);

    auto m = Received("1=000011~2=0004~690=1~12=1~");
    EXPECT_TRUE(m->AppendTagValue(MsgTags::Text, "hello"));
    EXPECT_TRUE(m->AppendTagValue(MsgTags::Qty, 100));
    EXPECT_TRUE(m->AppendTagValue(MsgTags::LmtPrice, 10.05));
    // The header is rewritten with each append: 11 + 9 + 7 + 9 = 36. Received did not set
    // MsgBodyLen, yet it ends up equal to the header's number.
    EXPECT_STREQ(m->RawMsg.Data(), "1=000036~2=0004~690=1~12=1~94=hello~60=100~62=10.05~");
    EXPECT_EQ(m->MsgBodyLen, 36);
    // The embedded tilde would smuggle in a field 54, so the value is refused and the length stays
    // at 36.
    EXPECT_FALSE(m->AppendTagValue(MsgTags::Text, "a~54=B"));
    EXPECT_EQ(m->MsgBodyLen, 36);
}

TEST(BaseMsg, ReasonLists)
{
    CBaseMsg m;
    EXPECT_EQ(m.GetReasonString(), "");
    m.AddReason(MsgReasons::Create);
    m.AddReason(MsgReasons::Cancel);
    m.AddReason(MsgReasons::Create);
    EXPECT_EQ(m.GetReasonString(), "*Create*Cancel*Create*");
    // Reasons form an ordered list that may hold duplicates. Removal takes out the first match, so
    // the second Create remains and IsReason still finds it.
    m.RemoveReason(MsgReasons::Create);
    EXPECT_EQ(m.GetReasonString(), "*Cancel*Create*");
    EXPECT_TRUE(m.IsReason(MsgReasons::Create));
    // Replaces the whole list, where AddReason would have extended it.
    m.SetReason(MsgReasons::Replace);
    EXPECT_EQ(m.Reasons.size(), 1u);
    m.ClearReason();
    EXPECT_FALSE(m.IsReason(MsgReasons::Replace));

    EXPECT_FALSE(m.IsReject());
    m.AddRejectReason(static_cast<MsgRejectReasons>(1));
    EXPECT_TRUE(m.IsReject());
    EXPECT_TRUE(m.IsRejectReason(static_cast<MsgRejectReasons>(1)));
    m.ClearRejectReason();
    EXPECT_FALSE(m.IsReject());

    CMsgReason set;
    // An empty CMsgReason prints its separator, while the message's own GetReasonString gives an
    // empty string for an empty list.
    EXPECT_EQ(set.ToString(), "*");
    set.AddReason(MsgReasons::Create);
    EXPECT_TRUE(set.IsSet(MsgReasons::Create));
    EXPECT_EQ(set.ToString(), "*Create*");
}

TEST(BaseMsg, CommonInfoTags)
{
    CBaseMsg m;
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::MsgReason, "3"));
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::MsgRejectReason, "2"));
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::DbsNo, "7"));
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::Encoding, "2x"));
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::MsgVersion, "4"));
    EXPECT_TRUE(m.QelDecodeCommonInfo(MsgTags::BaseFlags, "9"));
    // False tells the caller that the tag is not one of the common ones and is left for it to
    // handle.
    EXPECT_FALSE(m.QelDecodeCommonInfo(MsgTags::Sym, "IBM"));
    EXPECT_EQ(m.Reasons.at(0), MsgReasons::Create);
    EXPECT_EQ(m.RejectReasons.at(0), 2);
    EXPECT_EQ(m.DbsNo, 7);
    EXPECT_EQ(m.Encoding, '2');
    EXPECT_EQ(m.MsgVersion, 4);
    EXPECT_EQ(m.BaseFlags, 9);
}
