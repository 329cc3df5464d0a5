// Tests that run over every registered message class.
#include "MsgTestRegistry.h"

#include "../Mutator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <set>
#include <string>

namespace {

std::unique_ptr<CBaseMsg> Filled(const CMsgCodecEntry& e, bool compressed)
{
    std::unique_ptr<CBaseMsg> m = e.make();
    e.fill(*m);
    m->Object = "OBJ-1";
    m->SourceHostName = "host";
    m->SourceIp = "10.0.0.5";
    m->SourcePort = 4021;
    m->DestThreadId = 77;
    m->MsgVersion = 2;
    m->Compressed = compressed;
    return m;
}

// The frame with its header's body length made to agree with its size, so
// that a mutation reaches past the socket's header check.
void FixHeader(std::string& f)
{
    if (f.size() < 16 || f[0] != '1')
        return;
    const std::size_t body = f.size() - 16;
    if (body > 999999)
        return;
    char digits[8];
    std::snprintf(digits, sizeof digits, "%06zu", body);
    f.replace(2, 6, digits);
}

// The frame mutations, most frames with their header made to agree again.
class CMutator {
public:
    explicit CMutator(std::uint32_t seed)
        : m_mutate(seed, {'~', '=', '0', '1', '2', '5', '9', '\0', '\x80', '\xff', 'x', '-'},
                   {"25=39~", "25=10~", "26=", "~", "=", "12=1~", "266=1~", "267=0000099999~", "267=2147483647~",
                    "25=", "999999=", "1234567=x~", "34=~", "27=3~"})
    {
    }

    std::string Mutate(const std::string& in)
    {
        std::string f = m_mutate.Mutate(in);
        if (m_mutate.Below(5) != 0)
            FixHeader(f);
        return f;
    }

private:
    qeltest::CMutator<std::string> m_mutate;
};

// Every decoder entry point, over one frame; none may crash, read outside
// the frame or hang, whatever the bytes.
void DecodeEverything(const CMsgCodecEntry& e, const std::string& f)
{
    int len = 0;
    int type = 0;
    CBaseMsg::QelDecodeHeader(f.data(), static_cast<int>(f.size()), len, type);
    CBaseMsg text;
    text.QelDecode(f.c_str());
    CStringA object;
    CBaseMsg::QelDecodeObject(f.c_str(), object, static_cast<int>(f.size() / 2));
    if (auto received = ReceiveFrame(f.data(), static_cast<int>(f.size()))) {
        std::unique_ptr<CBaseMsg> m = e.fromReceived(received.get());
        DecodeEntry(e, *m);
        CStringA again;
        if (e.encode)
            e.encode(*m, again); // whatever was read must encode or be refused cleanly
    }
    // The same bytes as a binary frame.
    std::string bin = f;
    if (!bin.empty()) {
        bin[0] = '2';
        CBaseMsg b;
        const BYTE* bytes = reinterpret_cast<const BYTE*>(bin.data());
        if (b.QelDecodeHeader2(bytes, static_cast<int>(bin.size())) == 0 && b.MsgLen <= static_cast<int>(bin.size())) {
            b.RawMsg.Assign(bin.data(), b.MsgLen);
            b.QelDecodeBase2();
            if (bin.size() > 3)
                CBaseMsg::QelDecodeObject2(bytes + 3, bytes + b.MsgLen, object);
        }
    }
}

} // namespace

TEST(MsgRegistry, EveryClassSurvivesEncodeAndDecode)
{
    ASSERT_FALSE(MsgCodecRegistry().empty());
    // Each class in its own scope, so that one failing class does not hide
    // the classes registered after it.
    auto check = [](const CMsgCodecEntry& e, bool compressed) {
            SCOPED_TRACE(std::string(e.name) + (compressed ? " compressed" : ""));
            std::unique_ptr<CBaseMsg> m = Filled(e, compressed);
            CStringA frame;
            ASSERT_TRUE(e.encode(*m, frame));
            std::unique_ptr<CBaseMsg> received = ReceiveFrame(frame);
            ASSERT_TRUE(received) << frame.GetString();
            EXPECT_EQ(received->MsgType, m->MsgType);
            std::unique_ptr<CBaseMsg> back = e.fromReceived(received.get());
            ASSERT_TRUE(DecodeEntry(e, *back)) << frame.GetString();
            std::string diff;
            EXPECT_TRUE(e.equal(*m, *back, &diff)) << diff << "\n" << frame.GetString();
            const char* object = e.fixedObject ? e.fixedObject : "OBJ-1";
            if (e.binary) {
                EXPECT_EQ(back->Object, object);
            } else if (m->MsgType != MsgTypes::PingMsg) {
                EXPECT_EQ(back->Object, object);
                EXPECT_EQ(back->SourcePort, 4021);
                EXPECT_EQ(back->DestThreadId, 77);
                EXPECT_EQ(back->Compressed, compressed);
            }
            // What was read encodes to the same frame again.
            CStringA again;
            ASSERT_TRUE(e.encode(*back, again));
            EXPECT_EQ(again, frame);
    };
    for (const CMsgCodecEntry& e : MsgCodecRegistry())
        for (bool compressed : {false, true})
            if (!compressed || e.compressible)
                check(e, compressed);
}

TEST(MsgRegistry, MutatedFramesAreRejectedOrReadSafely)
{
    // A fixed seed and a time budget shared out per class: the same cases
    // every run, a few seconds in all however many classes register, and
    // every class gets at least `minPerClass` mutated frames.
    const std::size_t classes = MsgCodecRegistry().size();
    const auto perClassTime = std::chrono::milliseconds(6000) / std::max<std::size_t>(classes, 1);
    const int perClass = static_cast<int>(std::max<std::size_t>(300, 60000 / std::max<std::size_t>(classes, 1)));
    constexpr int minPerClass = 100;
    CMutator mutate(0x5EED1234u);
    int runs = 0;
    for (const CMsgCodecEntry& e : MsgCodecRegistry()) {
        SCOPED_TRACE(e.name);
        std::vector<std::string> seeds;
        for (bool compressed : {false, true}) {
            if (compressed && !e.compressible)
                continue;
            CStringA frame;
            if (e.encode(*Filled(e, compressed), frame))
                seeds.push_back(frame.Std());
            std::unique_ptr<CBaseMsg> empty = e.make();
            if (e.encode(*empty, frame))
                seeds.push_back(frame.Std());
        }
        ASSERT_FALSE(seeds.empty());
        const auto deadline = std::chrono::steady_clock::now() + perClassTime;
        for (int i = 0; i < perClass && (i < minPerClass || std::chrono::steady_clock::now() < deadline); ++i) {
            const std::string f = mutate.Mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
            DecodeEverything(e, f);
            ++runs;
        }
    }
    EXPECT_GT(runs, 0);
}

TEST(MsgRegistry, ShortAndEmptyInputs)
{
    const char* inputs[] = {"", "1", "1=", "1=000000~2=0001~", "1=000001~2=0006~~", "1=000005~2=0006~12=1~",
                            "1=000006~2=0006~12=1~~", "2", "2\x01", "2\x00\x0d", "2\x02\x0d\x02\x80",
                            "2\x05\x0d\x05\xc0IB", "1=000009~2=0002~25=39~"};
    for (const CMsgCodecEntry& e : MsgCodecRegistry()) {
        SCOPED_TRACE(e.name);
        for (const char* in : inputs)
            DecodeEverything(e, in);
        // A decode without a raw frame fails, but for the account messages,
        // which have nothing to read and decode as empty, and the trade point
        // list request, which has no fields.
        static const std::set<std::string> readNothing = {"CAcctRqstMsg",          "CAcctRplyMsg",
                                                         "CAcctListRqstMsg",      "CAcctListRplyMsg",
                                                         "CAcctBalanceUpdateMsg", "CSorlListRqstMsg"};
        std::unique_ptr<CBaseMsg> m = e.make();
        if (m->MsgType != MsgTypes::PingMsg) {
            EXPECT_EQ(DecodeEntry(e, *m), readNothing.count(e.name) == 1);
        }
    }
}

TEST(MsgRegistry, OnlyTheListClassesCompressAndTheirPresets)
{
    // The classes whose bodies travel compressed when Compressed is set;
    // every other class writes its fields as text whatever the flag says.
    const std::set<std::string> compressing = {
        "CSymInfoRplyMsg", "CQuoteRqstMsg", "CQuoteRplyMsg", "CAcctListRplyMsg", "COrderListRplyMsg",
        "CTradeListRplyMsg", "CLogListRplyMsg", "CStationListRplyMsg", "CNewsHeadlineRplyMsg", "CSorlListRplyMsg",
        "CMdxListRply2Msg", "CPropDestListRplyMsg", "CBulletRoutingListRplyMsg", "COrderQueryRplyMsg",
        "CAcctAllocListRplyMsg", "CSymLookupRplyMsg", "CCommMaintRqstMsg", "CStationSymListRplyMsg",
        "CTradeAllocRqstMsg", "CInterestRateMaintRqstMsg", "CBasketOrderListRplyMsg", "CMarginTierRplyMsg",
        "CMostActiveRplyMsg", "CPositionRplyMsg", "CBookRplyMsg", "CAcctRplyMsg", "CStationConfigMsg",
        "CAcctMaintRqstMsg", "CChartRplyMsg", "CMailListRplyMsg", "CNewsStoryRplyMsg", "CEtfUtpListMsg",
        "CSorlUpdateMsg", "CPropDestListMaintRqstMsg", "CScannerRplyMsg", "CBulletRoutingMaintRqstMsg",
        "CTradeQueryRplyMsg", "CAcctAllocMaintRqstMsg", "CCommListRplyMsg", "CCommMaintRplyMsg",
        "CFuturesSymListRplyMsg", "CInterestRateRplyMsg", "CBasketListRplyMsg", "COcoMaintRqstMsg", "CRnfRplyMsg",
    };
    // The classes a new object of which is compressed unless the sender
    // clears the flag; the requests among them announce it over a plain body.
    const std::set<std::string> preset = {
        "CSymInfoRplyMsg", "CQuoteRplyMsg", "CBookRplyMsg", "CChartRplyMsg", "CNewsStoryRplyMsg",
        "CNewsHeadlineRplyMsg", "CEtfUtpListMsg", "CSorlListRplyMsg", "CMdxListRply2Msg", "CScannerRplyMsg",
        "CCommListRplyMsg", "CStationSymListRplyMsg", "CFuturesSymListRplyMsg", "CInterestRateRplyMsg",
        "CInterestRateMaintRqstMsg", "CSymLookupRplyMsg", "CBasketListRplyMsg", "CBasketOrderListRplyMsg",
        "CMarginTierRplyMsg", "CRnfRplyMsg", "CMostActiveRplyMsg", "CAcctMaintRqstMsg", "CAcctListRqstMsg",
        "CAcctRqstMsg", "CLogListRqstMsg", "CMailListRqstMsg", "COrderListRqstMsg", "COrderQueryRqstMsg",
        "CPositionRqstMsg", "CStationListRqstMsg", "CTradeListRqstMsg", "CTradeQueryRqstMsg",
    };
    std::set<std::string> seen;
    for (const CMsgCodecEntry& e : MsgCodecRegistry()) {
        // "CQuoteRplyMsg form 2" is CQuoteRplyMsg in another form.
        const std::string name = std::string(e.name).substr(0, std::string(e.name).find(' '));
        if (e.binary || name == "CPingMsg" || name.rfind("CTest", 0) == 0)
            continue;
        SCOPED_TRACE(e.name);
        seen.insert(name);
        const bool listed = compressing.count(name) > 0;
        EXPECT_EQ(e.compressible, listed);
        EXPECT_EQ(e.make()->Compressed, preset.count(name) > 0);

        CStringA frame;
        ASSERT_TRUE(e.encode(*Filled(e, true), frame));
        ASSERT_EQ(frame.Mid(16, 4), "267=") << frame.GetString();
        // A compressing class states the length of its field text; the others
        // leave the placeholder at 0 and carry their fields as text.
        EXPECT_EQ(frame.Mid(20, 10) != "0000000000", listed) << frame.GetString();
    }
    for (const std::string& name : compressing) {
        SCOPED_TRACE(name);
        EXPECT_EQ(seen.count(name), 1u);
    }
    for (const std::string& name : preset) {
        SCOPED_TRACE(name);
        EXPECT_EQ(seen.count(name), 1u);
    }
}
