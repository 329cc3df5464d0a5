/*
 * Drives the listening and scanner sockets over real loopback TCP connections, with plain POSIX
 * descriptors as the other end. Socket events arrive only while the thread's loop runs, so each
 * test writes from the peer first and then pumps until a condition holds. The listener announces a
 * connection by a window message that is sent, not posted, and the recorder's onSend handler
 * accepts inside that call. Frames then read by an accepted socket show up as posted messages,
 * while the scanner's text is collected by a subclass.
 */
#include "FrontEnd/Manager/net/ListenSocket.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ScannerSocket.h"
#include "NetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace nettest;

namespace {

// The kernel completes the connection from the listen backlog, so this returns before the listener
// accepts. The caller closes the descriptor.
int ConnectRaw(unsigned port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    in.sin_port = htons(static_cast<uint16_t>(port));
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&in), sizeof in), 0);
    return fd;
}

// The tests create the listener on port 0, so the port the system chose has to be read back.
UINT ListenPort(CAsyncSocket& s)
{
    CStringA address;
    UINT port = 0;
    s.GetSockName(address, port);
    return port;
}

} // namespace

TEST(ListenSocket, EachConnectionIsHandledBeforeTheNextAndKeepsItsFirstBytes)
{
    // Declared before the sockets so that it is destroyed after them.
    MessageRecorder recorder;
    CListenSocket listener(TestWindow());
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen(30));

    std::vector<std::unique_ptr<CDataSocket>> accepted;
    std::vector<std::size_t> acceptedAtSend; // sockets accepted when each WM_APP+5 came
    recorder.onSend = [&](const WindowMsg& m) -> LRESULT {
        EXPECT_EQ(m.message, WM_SOCKET_ACCEPT);
        EXPECT_EQ(m.wParam, reinterpret_cast<WPARAM>(&listener));
        // Taken before the push below, so accepting one by one gives 0, 1; two notifications ahead
        // of the first accept would give 0, 0.
        acceptedAtSend.push_back(accepted.size());
        auto socket = std::make_unique<CDataSocket>(TestWindow());
        sockaddr_in peer{};
        int length = sizeof peer;
        EXPECT_TRUE(listener.Accept(*socket, reinterpret_cast<sockaddr*>(&peer), &length));
        EXPECT_EQ(length, static_cast<int>(sizeof peer));
        EXPECT_EQ(ntohl(peer.sin_addr.s_addr), INADDR_LOOPBACK);
        accepted.push_back(std::move(socket));
        return 0;
    };

    // Both clients write their first frame before anything was accepted.
    const std::string first = TextFrame(5, "3=CHART~12=1~13=TRADER1~");
    // The body has 22 characters, so the frame starts with "1=000022~2=0005~".
    const std::string second = TextFrame(5, "3=DDE~12=1~13=TRADER1~");
    const int a = ConnectRaw(ListenPort(listener));
    const int b = ConnectRaw(ListenPort(listener));
    WriteAll(a, first);
    WriteAll(b, second);

    ASSERT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_MSG) == 2; }));
    EXPECT_EQ(acceptedAtSend, (std::vector<std::size_t>{0, 1}));
    std::vector<std::string> got;
    // TakeMsgs hands over ownership, so the recorder no longer frees these objects.
    for (CBaseMsg* m : recorder.TakeMsgs()) {
        got.emplace_back(m->RawMsg.Data(), static_cast<std::size_t>(m->RawMsg.Length()));
        delete m;
    }
    // The two connections are independent, so the order of their messages is not part of the
    // check.
    std::sort(got.begin(), got.end());
    std::vector<std::string> want = {first, second};
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(recorder.Take().size(), 0u);
    ::close(a);
    ::close(b);
}

TEST(ListenSocket, AcceptWithoutSelectingLeavesTheSocketSilent)
{
    MessageRecorder recorder;
    CListenSocket listener(TestWindow());
    listener.SelectOnAccept = false;
    ASSERT_TRUE(listener.Create(0, SOCK_STREAM, FD_ACCEPT, "127.0.0.1"));
    ASSERT_TRUE(listener.Listen());
    CDataSocket socket(TestWindow());
    recorder.onSend = [&](const WindowMsg&) -> LRESULT {
        EXPECT_TRUE(listener.Accept(socket));
        return 0;
    };
    const int client = ConnectRaw(ListenPort(listener));
    WriteAll(client, TextFrame(33, ""));
    ASSERT_TRUE(Pump([&] { return socket.m_hSocket != INVALID_SOCKET; }));
    for (int i = 0; i < 10; ++i)
        Loop().RunOnce(2);
    EXPECT_EQ(recorder.Count(WM_SOCKET_MSG), 0) << "the accepted socket has only FD_ACCEPT of the listener";
    // The frame has been waiting since before this call; selecting FD_READ must still report it.
    socket.AsyncSelect(FD_READ | FD_WRITE | FD_CLOSE);
    EXPECT_TRUE(Pump([&] { return recorder.Count(WM_SOCKET_MSG) == 1; }));
    ::close(client);
}

namespace {

class ScannerProbe : public CScannerSocket {
public:
    void OnReceive(int errorCode) override
    {
        CScannerSocket::OnReceive(errorCode);
        // The base class may close the socket during the read; that call delivered no text to
        // record.
        if (m_hSocket != INVALID_SOCKET)
            reads.push_back(GetText());
    }
    std::vector<std::string> reads;
};

} // namespace

TEST(ScannerSocket, ReadsAtMost1023BytesAReadAndClosesAtTheEnd)
{
    RawListener server;
    ScannerProbe scanner;
    ASSERT_TRUE(scanner.Create());
    scanner.Connect("127.0.0.1", server.port);
    const int peer = server.Accept();
    ASSERT_GE(peer, 0);
    std::string text;
    for (int i = 0; i < 2500; ++i)
        text += static_cast<char>('A' + i % 26);
    WriteAll(peer, text);
    ASSERT_TRUE(Pump([&] {
        std::size_t total = 0;
        for (const std::string& r : scanner.reads)
            total += r.size();
        return total >= text.size();
    }));
    std::string joined;
    for (const std::string& r : scanner.reads) {
        EXPECT_LE(r.size(), 1023u);
        joined += r;
    }
    // 2500 bytes in reads of at most 1023 need at least three: 1023 + 1023 + 454.
    EXPECT_GE(scanner.reads.size(), 3u);
    EXPECT_EQ(joined, text);

    ::close(peer);
    EXPECT_TRUE(Pump([&] { return scanner.m_hSocket == INVALID_SOCKET; }));
}
