/*
 * Drives a CDataSocket over a loopback connection while the test plays the peer, and checks what
 * the socket's owner gets and what reaches the other end. Bytes written by the peer are cut into
 * frames as the event loop runs; messages, errors and closes then arrive as posted window
 * messages, which MessageRecorder collects, or through callbacks where a test sets them. The
 * expected values come from Expected, a small second parser that reads the same frame bytes.
 * Sending is tested through the queue of fixed-size buffers, its limit and write failures.
 * Throughout, State 0 is a working socket and State 4 one that an error or a close has ended.
 */
#include "FrontEnd/Manager/net/DataSocket.h"

#include "FrontEnd/Manager/net/ListenSocket.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// What the owner got of one frame.
struct Got {
    int type;
    char encoding;
    int msgLen;
    int bodyLen;
    int bodyOffset;
    std::string raw;
    std::string object;
};

// Takes over the messages: each one is copied into a Got and then deleted, so a caller must not
// touch the pointers afterwards, and messages that are not passed through here have to be freed
// some other way.
std::vector<Got> Describe(const std::vector<CBaseMsg*>& msgs)
{
    std::vector<Got> out;
    for (CBaseMsg* m : msgs) {
        // The raw bytes are copied by length because a frame may hold zero bytes: kBinaryEmpty has
        // one as its length byte.
        out.push_back({m->MsgType, m->Encoding, m->MsgLen, m->MsgBodyLen, m->BodyOffset,
                       std::string(m->RawMsg.Data(), static_cast<std::size_t>(m->RawMsg.Length())),
                       m->Object.Std()});
        // A terminating zero has to follow the frame without being counted in its length.
        EXPECT_EQ(m->RawMsg.Data()[m->RawMsg.Length()], '\0');
        delete m;
    }
    return out;
}

// A binary frame has its type in the third byte, read unsigned so that types above 127 stay
// positive. A text header is 16 bytes, as in "1=000023~2=0013~", with the four type digits at
// offset 11, which gives 13 here.
int FrameType(const std::string& frame)
{
    if (frame[0] == '2')
        return static_cast<unsigned char>(frame[2]);
    return std::stoi(frame.substr(11, 4));
}

// What the socket must make of a frame.
Got Expected(const std::string& frame)
{
    Got g{FrameType(frame), frame[0], static_cast<int>(frame.size()), 0, 0, frame, ""};
    if (frame[0] == '2') {
        g.bodyLen = static_cast<unsigned char>(frame[1]);
        // Behind the base block, whose first byte is its length.
        g.bodyOffset = 3 + (g.bodyLen > 0 ? static_cast<unsigned char>(frame[3]) : 0);
        return g;
    }
    g.bodyLen = static_cast<int>(frame.size()) - 16;
    g.bodyOffset = 16;
    if (g.bodyLen > 0) {
        // The routing part ends with the field 12=1, and the body offset lies just behind it. In
        // kQuote the field starts at 16 + 11 = 27, so the offset is 32, while the body length
        // still counts all 23 bytes after the header.
        g.bodyOffset = static_cast<int>(frame.find("12=1~") + 5);
        // The search starts at the header's closing ~ at offset 15, so that field 3 is also found
        // as the very first field. A match behind the routing part is ordinary data and does not
        // count as the object.
        const std::size_t object = frame.find("~3=", 15);
        if (object != std::string::npos && object < static_cast<std::size_t>(g.bodyOffset))
            g.object = frame.substr(object + 3, frame.find('~', object + 3) - object - 3);
    }
    return g;
}

// A wrong count ends this helper but not the calling test, which goes on with its other checks.
void ExpectSame(const std::vector<Got>& got, const std::vector<std::string>& frames)
{
    ASSERT_EQ(got.size(), frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const Got want = Expected(frames[i]);
        EXPECT_EQ(got[i].type, want.type);
        EXPECT_EQ(got[i].encoding, want.encoding);
        EXPECT_EQ(got[i].msgLen, want.msgLen);
        EXPECT_EQ(got[i].bodyLen, want.bodyLen);
        EXPECT_EQ(got[i].bodyOffset, want.bodyOffset);
        EXPECT_EQ(got[i].object, want.object);
        // Compared as a bool so that a failure prints a short note and not a frame of up to a
        // million bytes.
        EXPECT_TRUE(got[i].raw == want.raw) << "raw frame differs";
    }
}

using Splitter = std::vector<std::string> (*)(const std::string&);

std::vector<std::string> Whole(const std::string& s) { return {s}; }

std::vector<std::string> Chunks(const std::string& s, std::size_t size)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size(); i += size)
        out.push_back(s.substr(i, size));
    return out;
}

// Single bytes are fed for inputs up to 3000 bytes. The case with the largest frame is cut into
// pieces of 4093 instead, which makes about 245 feeds out of a million bytes.
std::vector<std::string> ByteByByte(const std::string& s)
{
    return s.size() > 3000 ? Chunks(s, 4093) : Chunks(s, 1);
}

// The first piece is one byte short of a text header, the second completes it and the third brings
// the rest. The input needs at least 16 bytes, or substr throws.
std::vector<std::string> HeaderSplit(const std::string& s)
{
    return {s.substr(0, 15), s.substr(15, 1), s.substr(16)};
}

std::vector<std::string> RandomCuts(const std::string& s)
{
    // The fixed seed gives the same cuts on each run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        // At least one byte is taken, or the loop would not end. Short inputs are cut into 1 to 40
        // bytes, long ones into pieces of up to 70000.
        const std::size_t n = 1 + random() % (s.size() > 100000 ? 70000 : 40);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

const std::string kQuote = TextFrame(13, "3=IBM~7=99~12=1~22=1.5~");
const std::string kNews = TextFrame(76, "3=-NEWS-~12=1~80=Headline text~");
const std::string kAck = TextFrame(33, "");
const std::string kPing = TextFrame(1, "");
// The two leading bytes are a literal of their own: written as one with "book", the escape \x80
// would swallow the b as another hex digit.
const std::string kBinary = BinaryFrame(45, std::string("\x02\x80", 2) + "book");
const std::string kBinaryEmpty = BinaryFrame(7, "");

// Builds the largest body that six length digits can state. The prefix is 14 bytes, then come
// 999984 letters and the closing ~, together 999999; with the header the frame is 1000015 bytes.
std::string Big()
{
    std::string body = "3=BIG~12=1~99=";
    body += std::string(999999 - body.size() - 1, 'a') + "~";
    return TextFrame(13, body);
}

std::vector<std::string> WithoutPings(const std::vector<std::string>& frames)
{
    std::vector<std::string> out;
    for (const std::string& f : frames)
        if (FrameType(f) != 1)
            out.push_back(f);
    return out;
}

// The socket's one error report: `text` to the error callback when the test
// set one (`errors` holds what it got), else posted as WM_APP+3.
void ExpectOneError(MessageRecorder& recorder, const std::vector<std::string>& errors, bool callback,
                    const CDataSocket* socket, const char* text)
{
    const std::vector<WindowMsg> posted = recorder.Take();
    if (callback) {
        EXPECT_TRUE(posted.empty());
        EXPECT_EQ(errors, std::vector<std::string>{text});
        return;
    }
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_SOCKET_ERROR);
    EXPECT_EQ(posted[0].hwnd, TestWindow());
    // Both parameters are addresses: wParam names the socket, and lParam points at the text
    // itself, so the text has to be valid still when the window handles the message.
    EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(socket));
    EXPECT_STREQ(reinterpret_cast<const char*>(posted[0].lParam), text);
}

std::string Join(const std::vector<std::string>& frames)
{
    std::string s;
    for (const std::string& f : frames)
        s += f;
    return s;
}

} // namespace

TEST(DataSocketFraming, DeliversTheSameMessagesUnderEverySplit)
{
    struct Case { const char* what; std::vector<std::string> frames; };
    const Case cases[] = {
        {"one routed text frame", {kQuote}},
        {"many frames of both forms", {kQuote, kAck, kBinary, kNews, kBinaryEmpty, kQuote}},
        {"body length 0, text and binary", {kAck, kBinaryEmpty, kAck}},
        {"pings vanish by default", {kPing, kQuote, kPing, kPing, kNews}},
        {"body length 999999", {kNews, Big(), kQuote}},
    };
    const struct { const char* what; Splitter split; } splits[] = {
        {"one write", Whole},
        {"byte by byte", ByteByByte},
        {"header cut at 15 and 16", HeaderSplit},
        {"random cuts", RandomCuts},
    };
    for (const Case& c : cases) {
        for (const auto& s : splits) {
            SCOPED_TRACE(std::string(c.what) + ", " + s.what);
            MessageRecorder recorder;
            // A new pair for each case and split, so that no half-read frame or count carries over
            // into the next of the 20 runs.
            SocketPair pair;
            for (const std::string& chunk : s.split(Join(c.frames)))
                pair.Feed(chunk);
            ExpectSame(Describe(recorder.TakeMsgs()), WithoutPings(c.frames));
            EXPECT_EQ(recorder.Count(WM_SOCKET_ERROR), 0);
            EXPECT_EQ(pair.socket->State, 0);
            EXPECT_EQ(pair.socket->RecvLength(), 0);
            // Pings count as received frames even though they are not handed to the owner, so this
            // is compared with the full list.
            EXPECT_EQ(pair.socket->FramesReceived, static_cast<int>(c.frames.size()));
            // Everything was taken above, so a message found now came late or twice. Describe also
            // frees it.
            for (const Got& g : Describe(recorder.TakeMsgs()))
                ADD_FAILURE() << "late message of type " << g.type;
            EXPECT_TRUE(ReadAvailable(pair.peer).empty()) << "pings are not echoed by default";
        }
    }
}

TEST(DataSocketFraming, WaitsForTheRestOfAFrame)
{
    MessageRecorder recorder;
    SocketPair pair;
    pair.Feed(kQuote.substr(0, 15));
    EXPECT_TRUE(recorder.TakeMsgs().empty());
    EXPECT_EQ(pair.socket->RecvLength(), 15);
    EXPECT_EQ(pair.socket->BytesMissing(), 0); // the header itself is not complete

    const std::string big = Big();
    // One feed ends the first frame and begins the next. Of the second frame's 1000015 bytes 5000
    // have come, so 995015 are missing; this is known as soon as its header is complete.
    pair.Feed(kQuote.substr(15) + big.substr(0, 5000));
    ExpectSame(Describe(recorder.TakeMsgs()), {kQuote});
    EXPECT_EQ(pair.socket->BytesMissing(), static_cast<int>(big.size()) - 5000);
    pair.Feed(big.substr(5000));
    ExpectSame(Describe(recorder.TakeMsgs()), {big});
    EXPECT_EQ(pair.socket->BytesMissing(), 0);
}

TEST(DataSocketFraming, BadFramesEndTheConnection)
{
    struct Case { const char* what; std::string bad; const char* text; bool callback; };
    // Each broken header is still 16 bytes long, so the socket has a whole header to judge and
    // does not just wait for more. The routing cases have a good header: one lacks the closing
    // field 12=1, the other lacks the = in its first field.
    const Case cases[] = {
        {"body length 1000000", "1=1000000~2=013~", CDataSocket::TextHeaderError, false},
        {"negative body length", "1=-00001~2=0013~", CDataSocket::TextHeaderError, false},
        {"letters in the length", "1=00a000~2=0013~", CDataSocket::TextHeaderError, false},
        {"first byte neither 1 nor 2", "X=000000~2=0013~", CDataSocket::TextHeaderError, false},
        {"routing part never ends", TextFrame(13, "3=IBM~7=1~"), CDataSocket::TextRoutingError, false},
        {"malformed routing field", TextFrame(13, "3IBM~12=1~"), CDataSocket::TextRoutingError, false},
        {"header error to the callback", "1=-00001~2=0013~", CDataSocket::TextHeaderError, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        SocketPair pair;
        std::vector<std::string> errors;
        if (c.callback)
            pair.socket->OnErrorCallback = [&](CDataSocket*, const char* text) { errors.push_back(text); };
        // The good frame in front has to be delivered although the error sits in the same feed,
        // and kNews behind the bad bytes has to be dropped, since there is no finding the next
        // frame's start again.
        pair.Feed(kQuote + c.bad + kNews);
        pair.Feed(kNews); // a dead socket reads nothing more
        ExpectSame(Describe(recorder.TakeMsgs()), {kQuote});
        EXPECT_EQ(pair.socket->State, 4);
        ExpectOneError(recorder, errors, c.callback, pair.socket, c.text);
    }
}

TEST(DataSocketFraming, PingsAreEchoedOrPassedOnAsAsked)
{
    struct Case { const char* what; bool echo; bool deliver; };
    const Case cases[] = {
        {"echo only", true, false},
        {"passed on only", false, true},
        {"echoed and passed on", true, true},
    };
    const std::string binaryPing = BinaryFrame(1, "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        // Echoing is chosen in the constructor and passing on through NotifyPing; the two are
        // independent, which is why the case with both is tested too.
        SocketPair pair(new CDataSocket(TestWindow(), false, c.echo));
        pair.socket->NotifyPing(c.deliver);
        std::vector<CBaseMsg*> got;
        std::vector<int> echoedBefore; // peer bytes waiting when each message arrived
        pair.socket->OnMsgCallback = [&](CDataSocket*, CBaseMsg* m) {
            got.push_back(m);
            // Taken inside the callback, since afterwards the order of echo and delivery could no
            // longer be told.
            echoedBefore.push_back(PendingBytes(pair.peer));
        };
        pair.Feed(kPing + kQuote + binaryPing + kNews);

        std::vector<std::string> want = {kQuote, kNews};
        if (c.deliver)
            want = {kPing, kQuote, binaryPing, kNews};
        ExpectSame(Describe(got), want);
        const std::string echoed = ReadAvailable(pair.peer);
        EXPECT_EQ(echoed, c.echo ? kPing + binaryPing : "");
        // A text ping is 16 bytes and a binary one 3, so the peer has 16 waiting when kQuote is
        // delivered and 16 + 3 = 19 when kNews is. When pings are passed on, each one's own
        // message also comes after its echo.
        if (c.echo) {
            // Each echo goes back before the next frame of that read is cut.
            const std::vector<int> wantPending = c.deliver ? std::vector<int>{16, 16, 19, 19} : std::vector<int>{16, 19};
            EXPECT_EQ(echoedBefore, wantPending);
        }
        EXPECT_TRUE(recorder.Take().empty());
    }
}

TEST(DataSocketFraming, OwnerThatDeletesTheSocketStopsTheLoop)
{
    MessageRecorder recorder;
    SocketPair pair;
    int delivered = 0;
    // All three frames come in one feed, so the socket is deleted while it still has two to cut.
    // Once the callback returns, its loop has to find that out without touching a member.
    pair.socket->OnMsgCallback = [&](CDataSocket* s, CBaseMsg* m) {
        ++delivered;
        delete m;
        delete s;
    };
    CDataSocket* const gone = pair.socket;
    pair.Feed(kQuote + kNews + kQuote);
    // The socket is already deleted, and the pair must not use or free it again.
    pair.socket = nullptr;
    EXPECT_EQ(delivered, 1);
    // The address belongs to a freed object, so IsLive has to answer from the address alone.
    EXPECT_FALSE(CDataSocket::IsLive(gone));
    // Another turn of the loop would show a watch or event left behind for the deleted socket.
    Loop().RunOnce(10);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST(DataSocketFraming, MessageNobodyCanReceiveIsFreed)
{
    MessageRecorder recorder;
    recorder.refusePosts = true; // the window is gone: the leak checker would see a lost message
    SocketPair pair;
    pair.Feed(kQuote + kNews);
    // Frames are counted as they are cut, whether or not anyone could take the message.
    EXPECT_EQ(pair.socket->FramesReceived, 2);
}

namespace {

// A loop that cannot tell a hang-up (as a toolkit's notifiers cannot): the
// socket then meets the end of data in its own read.
class NoHangupLoop : public qel::EventLoop {
public:
    void Watch(int fd, unsigned events, IoCallback callback) override
    {
        // Takes the hang-up bit out of what the real loop reports and passes the other bits on
        // unchanged.
        Loop().Watch(fd, events, [callback](unsigned ready) { callback(ready & ~qel::IoHangup); });
    }
    void SetEvents(int fd, unsigned events) override { Loop().SetEvents(fd, events); }
    void Unwatch(int fd) override { Loop().Unwatch(fd); }
    TimerId StartTimer(unsigned ms, bool repeat, TimerCallback callback) override
    {
        return Loop().StartTimer(ms, repeat, std::move(callback));
    }
    void StopTimer(TimerId id) override { Loop().StopTimer(id); }
};

} // namespace

TEST(DataSocketClose, PeerCloseIsReportedOnceAfterItsData)
{
    struct Case { const char* what; bool reset; bool hints; };
    const Case cases[] = {
        {"orderly close", false, true},
        {"reset", true, true},
        {"orderly close, loop without hang-up hints", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NoHangupLoop noHints;
        // Set before the pair is built, so that the new socket is watched through this loop from
        // the start.
        if (!c.hints)
            qel::SetCurrentEventLoop(&noHints);
        MessageRecorder recorder;
        SocketPair pair;
        WriteAll(pair.peer, kQuote);
        if (c.reset) {
            // A reset throws away data the other side has not read yet, so the test first waits
            // until the quote has been read and posted.
            Pump([&] { return PendingBytes(pair.socket->m_hSocket) == 0 && recorder.Count(WM_SOCKET_MSG) == 1; });
            // Lingering switched on with a time of 0 turns the close into a reset.
            const linger abort{1, 0};
            ::setsockopt(pair.peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        ::close(pair.peer);
        // The descriptor is closed already, and its number could be reused; -1 keeps the pair from
        // closing it again.
        pair.peer = -1;
        // Ends on an error report as well as on a close, so that the wrong kind of report is seen
        // below and not taken for a timeout.
        Pump([&] { return recorder.Count(WM_SOCKET_CLOSE) + recorder.Count(WM_SOCKET_ERROR) > 0; });
        // A few more turns give a second report the time to show up.
        for (int i = 0; i < 5; ++i)
            Loop().RunOnce(5);
        ExpectSame(Describe(recorder.TakeMsgs()), {kQuote});
        const std::vector<WindowMsg> posted = recorder.Take();
        EXPECT_EQ(pair.socket->State, 4);
        // Done before the next ASSERT, which may leave the test: noHints is a local object and
        // must not stay the current loop after it is gone.
        qel::SetCurrentEventLoop(nullptr);
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].message, WM_SOCKET_CLOSE);
        // No error text goes with a close, not even after a reset.
        EXPECT_EQ(posted[0].lParam, 0);
    }
}

TEST(DataSocketClose, CloseCallbackReplacesTheMessage)
{
    MessageRecorder recorder;
    SocketPair pair;
    int closes = 0;
    // Starts as something other than null, so that the null checked below must have come from the
    // callback.
    const char* text = "unset";
    pair.socket->OnCloseCallback = [&](CDataSocket*, const char* t) {
        ++closes;
        text = t;
    };
    ::close(pair.peer);
    pair.peer = -1;
    Pump([&] { return closes > 0; });
    Loop().RunOnce(5);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(text, nullptr);
    EXPECT_TRUE(recorder.Take().empty());
}

// --- Sending -----------------------------------------------------------------

namespace {

// A small kernel send buffer, so that the send queue fills soon. (A small
// receive buffer on the peer would stall loopback TCP in zero-window probes.)
void ShrinkBuffers(SocketPair& pair)
{
    const int small = 4096;
    pair.socket->SetSockOpt(SO_SNDBUF, &small, sizeof small);
}

// The same seed gives the same bytes. Bodies vary in length up to about 30000 bytes, and the
// filler letter changes from one frame to the next, so a swapped or lost piece changes the result.
std::string NumberedFrames(int count, int seed)
{
    std::mt19937 random(static_cast<unsigned>(seed));
    std::string all;
    for (int i = 0; i < count; ++i) {
        std::string body = "3=SYM" + std::to_string(i) + "~12=1~99=";
        body += std::string(random() % 30000, static_cast<char>('a' + i % 26)) + "~";
        all += TextFrame(13, body);
    }
    return all;
}

} // namespace

TEST(DataSocketSend, QueueKeepsByteOrderAcrossItsBuffers)
{
    MessageRecorder recorder;
    SocketPair pair;
    ShrinkBuffers(pair);
    const std::string first = NumberedFrames(60, 1);
    std::string sent;
    int maxQueued = 0;
    // Pieces of 7777 bytes match neither the frames nor the 64 KiB buffers, so a piece may be
    // split across two buffers.
    for (std::size_t i = 0; i < first.size(); i += 7777) {
        const std::string piece = first.substr(i, 7777);
        ASSERT_TRUE(pair.socket->Send(piece.data(), static_cast<int>(piece.size()), true));
        sent += piece;
        maxQueued = std::max(maxQueued, pair.socket->QueuedBuffers());
    }
    EXPECT_GT(maxQueued, 2) << "the bytes must have spread over several 64 KiB buffers";

    // With bytes waiting, a send queues even when the socket could take it.
    const std::string before = ReadAvailable(pair.peer);
    ASSERT_GT(pair.socket->QueuedBuffers(), 0);
    const std::string tail = TextFrame(33, "");
    ASSERT_TRUE(pair.socket->Send(tail.data(), static_cast<int>(tail.size()), true));
    sent += tail;
    const std::string more = ReadAvailable(pair.peer);
    EXPECT_EQ(more.find(tail), std::string::npos);

    std::string received = before + more;
    // The queue drains by write events, so the loop has to run while the peer keeps reading;
    // either one alone would stall.
    Pump([&] {
        received += ReadAvailable(pair.peer);
        return received.size() >= sent.size();
    }, 5000);
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent) << "bytes reordered or lost";
    EXPECT_EQ(pair.socket->QueuedBuffers(), 0);
    // Raw sends count as one each, whatever frames they hold. The division rounds up: 7778 bytes
    // would be 2 sends. The last 1 is the tail.
    EXPECT_EQ(pair.socket->FramesSent, static_cast<int>((first.size() + 7776) / 7777) + 1);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST(DataSocketSend, FullQueueRefusesAndKillsTheSocket)
{
    struct Case { const char* what; bool callback; bool report; };
    const Case cases[] = {
        {"posted, report on", false, true},
        {"posted even with report off", false, false},
        {"to the error callback", true, false},
    };
    const std::string block(CQelSendBuf::Capacity, 'q');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        SocketPair pair;
        std::vector<std::string> errors;
        if (c.callback)
            pair.socket->OnErrorCallback = [&](CDataSocket*, const char* text) { errors.push_back(text); };
        // The limit is exceeded, not reached, before a call is refused: with 320 buffers waiting
        // the 321st is still taken, and the next call finds 321 and fails.
        for (int i = 0; i < CDataSocket::DefaultQueueLimit + 1; ++i)
            ASSERT_TRUE(pair.socket->QueueMsg(block.data(), CQelSendBuf::Capacity));
        ASSERT_EQ(pair.socket->QueuedBuffers(), 321);
        // A full queue is reported even when the caller asks for no report, unlike a failed write.
        EXPECT_FALSE(pair.socket->Send(kQuote.data(), static_cast<int>(kQuote.size()), c.report));
        EXPECT_EQ(pair.socket->State, 4);
        EXPECT_EQ(pair.socket->QueuedBuffers(), 321) << "nothing of the refused send may wait";
        ExpectOneError(recorder, errors, c.callback, pair.socket, "Msg queue too long");
        // Dead: raw sends write nothing and say true, message sends say false.
        CLogoutMsg logout;
        EXPECT_TRUE(pair.socket->Send(kQuote.data(), static_cast<int>(kQuote.size()), true));
        EXPECT_FALSE(pair.socket->Send(&logout, true));
        EXPECT_FALSE(pair.socket->SendQueuedData());
        Loop().RunOnce(5);
        EXPECT_TRUE(ReadAvailable(pair.peer).empty());
        EXPECT_TRUE(recorder.Take().empty());
    }
}

TEST(DataSocketSend, AQueuePastItsLimitRefusesEvenWhereItsLastBufferHasRoom)
{
    MessageRecorder recorder;
    SocketPair pair;
    const std::string block(CQelSendBuf::Capacity, 'q');
    for (int i = 0; i < CDataSocket::DefaultQueueLimit; ++i)
        ASSERT_TRUE(pair.socket->QueueMsg(block.data(), CQelSendBuf::Capacity));
    // Ten bytes open buffer 321 and leave it nearly empty, yet the next send is refused: the limit
    // counts buffers, not bytes.
    ASSERT_TRUE(pair.socket->QueueMsg(block.data(), 10));
    ASSERT_EQ(pair.socket->QueuedBuffers(), CDataSocket::DefaultQueueLimit + 1);
    EXPECT_FALSE(pair.socket->Send(kQuote.data(), static_cast<int>(kQuote.size()), false));
    EXPECT_EQ(pair.socket->State, 4);
    ExpectOneError(recorder, {}, false, pair.socket, "Msg queue too long");
}

TEST(DataSocketSend, QueueLimitIsTestedOnEntryOnly)
{
    MessageRecorder recorder;
    SocketPair pair;
    pair.socket->QueueLimit = 2;
    const std::string bytes(3 * CQelSendBuf::Capacity + 10, 'z');
    EXPECT_TRUE(pair.socket->QueueMsg(bytes.data(), CQelSendBuf::Capacity));
    EXPECT_TRUE(pair.socket->QueueMsg(bytes.data(), 10)); // fills the last buffer first
    EXPECT_EQ(pair.socket->QueuedBuffers(), 2);
    // Two buffers do not exceed the limit of 2, so the call is taken whole. Waiting are one full
    // buffer and 10 bytes; 3 more capacities and 10 bytes make 4 capacities and 20 bytes, hence 5
    // buffers.
    EXPECT_TRUE(pair.socket->QueueMsg(bytes.data(), static_cast<int>(bytes.size())));
    EXPECT_EQ(pair.socket->QueuedBuffers(), 5);
    // With 5 buffers waiting even a single byte is refused.
    EXPECT_FALSE(pair.socket->QueueMsg(bytes.data(), 1));
}

TEST(DataSocketSend, WriteFailureIsASendErrorNotASignal)
{
    struct Case { const char* what; bool report; };
    const Case cases[] = {{"report on", true}, {"report off", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        SocketPair pair;
        const linger abort{1, 0};
        ::setsockopt(pair.peer, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        ::close(pair.peer);
        pair.peer = -1;
        ::usleep(20000);
        bool failed = false;
        // The first writes after a reset may still succeed, so the send is repeated. It stops at
        // the first failure, because a dead socket's raw sends answer true again. A SIGPIPE here
        // would end the whole test program.
        for (int i = 0; i < 50 && !failed; ++i)
            failed = !pair.socket->Send(kQuote.data(), static_cast<int>(kQuote.size()), c.report);
        EXPECT_TRUE(failed);
        EXPECT_EQ(pair.socket->State, 4);
        if (c.report)
            ExpectOneError(recorder, {}, false, pair.socket, "Send error");
        else
            EXPECT_TRUE(recorder.Take().empty());
    }
}

namespace {

// Records TCP_NODELAY at each write the socket makes.
class NoDelayProbe : public CDataSocket {
public:
    NoDelayProbe() : CDataSocket(TestWindow()) {}
    // The socket's writes end in this virtual call, so the option is read just before the bytes
    // leave, and the base class then does the real write.
    int Send(const void* data, int length, int flags) override
    {
        int value = -1;
        int size = sizeof value;
        GetSockOpt(TCP_NODELAY, &value, &size, IPPROTO_TCP);
        noDelayAtWrite.push_back(value != 0);
        return CAsyncSocket::Send(data, length, flags);
    }
    std::vector<bool> noDelayAtWrite;
};

} // namespace

TEST(DataSocketSend, LogoutLeavesWithNoDelayAndRestoresIt)
{
    MessageRecorder recorder;
    auto* probe = new NoDelayProbe;
    SocketPair pair(probe);
    // The probe's own Send hides the overloads that take a message, so those are called through
    // the base class.
    CDataSocket* socket = probe;
    CLogoutMsg logout;
    logout.Station = "ST1";
    CStringA wantLogout;
    ASSERT_TRUE(logout.QelEncode(wantLogout));
    CPingMsg ping;

    ASSERT_TRUE(socket->Send(&logout, false));
    ASSERT_TRUE(socket->Send(&ping, false));
    // The logout leaves with the option on and the ping after it with the option off, so it was
    // put back between the two.
    EXPECT_EQ(probe->noDelayAtWrite, (std::vector<bool>{true, false}));
    int value = -1;
    int size = sizeof value;
    socket->GetSockOpt(TCP_NODELAY, &value, &size, IPPROTO_TCP);
    EXPECT_EQ(value, 0);
    // Waits for both messages: the encoded logout and the 16 bytes of a ping without a body.
    Pump([&] { return PendingBytes(pair.peer) >= wantLogout.GetLength() + 16; });
    EXPECT_EQ(ReadAvailable(pair.peer), wantLogout.Std() + kPing);
}

TEST(DataSocketSend, MessageThatDoesNotEncodeIsNotSent)
{
    MessageRecorder recorder;
    SocketPair pair;
    CBaseMsg bad(MsgTypes::QuoteMsg);
    bad.Object = "IBM~54=X"; // would re-address the frame
    EXPECT_FALSE(pair.socket->Send(&bad, true));
    // Failing to encode is the message's fault and not the connection's, so the socket stays
    // usable.
    EXPECT_EQ(pair.socket->State, 0);
    EXPECT_EQ(pair.socket->FramesSent, 0);
    EXPECT_TRUE(ReadAvailable(pair.peer).empty());
}

// --- Connecting ----------------------------------------------------------------

TEST(DataSocketConnect, ReportsTheOutcomeToTheOwner)
{
    RawListener listener;
    struct Case { const char* what; const char* host; unsigned port; int want; };
    const Case cases[] = {
        {"listener by address", "127.0.0.1", listener.port, 0},
        {"listener by name", "localhost", listener.port, 0},
        {"nothing listens", "127.0.0.1", UnusedPort(), WSAECONNREFUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MessageRecorder recorder;
        CDataSocket socket(TestWindow());
        // Read events are left out here; the socket has to select them itself once it is
        // connected, which the quote sent below depends on.
        ASSERT_TRUE(socket.Create(0, SOCK_STREAM, FD_CONNECT | FD_CLOSE));
        // False with WSAEWOULDBLOCK means the attempt is under way. The outcome comes later in the
        // posted message, whose lParam is 0 or the error code.
        EXPECT_FALSE(socket.Connect(c.host, c.port));
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        ASSERT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_CONNECT) > 0; }));
        const std::vector<WindowMsg> posted = recorder.Take();
        ASSERT_EQ(posted.size(), 1u);
        EXPECT_EQ(posted[0].wParam, reinterpret_cast<WPARAM>(&socket));
        EXPECT_EQ(static_cast<int>(posted[0].lParam), c.want);
        if (c.want == 0) {
            const int peer = listener.Accept();
            EXPECT_EQ(socket.LocalAddress, "127.0.0.1");
            EXPECT_NE(socket.LocalPort, 0u);
            EXPECT_EQ(socket.PeerAddress, "127.0.0.1");
            EXPECT_EQ(socket.PeerPort, listener.port);
            EXPECT_FALSE(socket.LocalHostName.IsEmpty());
            linger l{};
            int size = sizeof l;
            socket.GetSockOpt(SO_LINGER, &l, &size);
            // Lingering on with a time of 0 is set by the socket itself, so closing it drops the
            // connection at once.
            EXPECT_TRUE(l.l_onoff == 1 && l.l_linger == 0);
            // Connected: read events are selected, so data arrives.
            WriteAll(peer, kQuote);
            ASSERT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_MSG) == 1; }));
            ::close(peer);
        }
    }
}

TEST(DataSocketConnect, SyncConnectRecordsEndpointsAndStaysAsynchronous)
{
    MessageRecorder recorder;
    SocketPair pair;
    CDataSocket& s = *pair.socket;
    EXPECT_EQ(s.PeerPort, pair.listener.port);
    EXPECT_EQ(s.LocalAddress, "127.0.0.1");
    char byte;
    // Nothing has been sent, so a socket left in blocking mode would hang here instead of
    // answering at once.
    EXPECT_EQ(s.Receive(&byte, 1), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);

    CBaseMsg msg(MsgTypes::QuoteMsg);
    s.SetSourceInfo(&msg);
    EXPECT_EQ(msg.SourceIp, "127.0.0.1");
    EXPECT_EQ(msg.SourcePort, static_cast<int>(s.LocalPort));
    EXPECT_EQ(msg.SourceHostName, s.LocalHostName);
    EXPECT_EQ(msg.SourceThreadId, static_cast<int>(CDataSocket::GetThreadId()));
    // A thread id that is already set has to survive the second call; above it was unset and was
    // filled in.
    msg.SourceThreadId = 77;
    s.SetSourceInfo(&msg);
    EXPECT_EQ(msg.SourceThreadId, 77);

    CDataSocket refused(TestWindow());
    ASSERT_TRUE(refused.Create());
    // Unlike Connect, this waits for the outcome and leaves the real error, with no posted message
    // needed.
    EXPECT_FALSE(refused.SyncConnect("127.0.0.1", UnusedPort()));
    EXPECT_EQ(WSAGetLastError(), WSAECONNREFUSED);
}

TEST(DataSocketConnect, SendReadyGoesToTheOwnerWhenAsked)
{
    MessageRecorder recorder;
    // The second constructor argument asks for the send-ready message; other tests here leave it
    // off and expect none.
    SocketPair pair(new CDataSocket(TestWindow(), true));
    Pump([&] { return recorder.Count(WM_SOCKET_SEND_READY) > 0; });
    const std::vector<WindowMsg> posted = recorder.Take();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].message, WM_SOCKET_SEND_READY);
    EXPECT_EQ(posted[0].lParam, 0);
}

namespace {

// Stands in for the class library's window object: only its handle counts.
struct FakeWnd {
    HWND GetSafeHwnd() const { return TestWindow(); }
};

} // namespace

TEST(DataSocketConnect, OwnerWindowObjectGivesItsHandle)
{
    FakeWnd wnd;
    CDataSocket socket(&wnd);
    EXPECT_EQ(socket.OwnerWnd, TestWindow());
    // The cast makes this a null window object and not a null handle, and the socket then has no
    // owner window.
    CDataSocket none(static_cast<FakeWnd*>(nullptr));
    EXPECT_EQ(none.OwnerWnd, nullptr);
    CListenSocket listener(&wnd);
    EXPECT_EQ(listener.OwnerWnd, TestWindow());
}
