// Quotes from the socket to a painted window. The peers' quote server in
// load mode streams level 1 quotes of 50 symbols and book updates of 5 as
// fast as the program reads them; the program logged in to the peers reads
// them on its quote connection (the socket worker, the inbound queue, the
// quote dispatcher, the data cache), with a Level I and a Level II window
// open and painting on their refresh ticks, and a local client of its hub
// registered for the same symbols and books. Its rate is the frames the
// local client gets per second. Baseline, in the same run: a bare loopback
// reader of the same server, subscribed to the same symbols and books,
// cutting and decoding the same binary frames.
//
// Rows: time per level 1 quote and per book update over the bare reader's
// (target 2 each); the time from the peer's send stamp (in the quote's
// cumulative volume) to the Level I window's paint of that quote, p50 and
// p99; the longest gap between two paints of the windows.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/session/HubAuth.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoFrame.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoView.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"
#include "peers/QelPeers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int SymbolCount = 50;
constexpr int BookCount = 5;
constexpr int Rounds = 3;
constexpr double ProgramRoundSeconds = 2.0;
constexpr double BareRoundSeconds = 1.0;
constexpr UINT LevelOneCommand = 32892;
constexpr UINT LevelTwoCommand = 32882;

const char* const Symbols[SymbolCount] = {"AAPL", "MSFT", "IBM", "SPY", "QQQ", "AMZN", "GOOG", "META", "NVDA",
    "TSLA", "JPM", "BAC", "WFC", "C", "GS", "MS", "XOM", "CVX", "KO", "PEP", "PG", "JNJ", "PFE", "MRK", "UNH", "HD",
    "LOW", "WMT", "TGT", "COST", "DIS", "NFLX", "INTC", "AMD", "CSCO", "ORCL", "CRM", "ADBE", "BA", "CAT", "GE", "MMM",
    "F", "GM", "T", "VZ", "NKE", "SBUX", "MCD", "IWM"};

const Clock::time_point Epoch = Clock::now();

int NowUs()
{
    return static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - Epoch).count());
}

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The peers' send stamp: the microseconds since the program started, in
// the quote's cumulative volume (which the cached record takes as it is).
void Stamp(CBaseMsg& msg)
{
    if (auto* quote = dynamic_cast<CQuoteMsg*>(&msg))
        quote->CumVolume = NowUs();
}

// Cuts the frames of a byte stream and, when asked, decodes each level 1
// quote and book update as a receiver does: the frame's copy in a message,
// its header and base block read, the class built on it and decoded.
class CFrameReader {
public:
    explicit CFrameReader(bool decode) : m_decode(decode) {}

    // False on bytes that are not a frame.
    bool Feed(const char* data, std::size_t count)
    {
        m_pending.insert(m_pending.end(), data, data + count);
        std::size_t at = 0;
        while (at < m_pending.size()) {
            const char* p = m_pending.data() + at;
            const int left = static_cast<int>(m_pending.size() - at);
            int length = 0;
            int type = 0;
            if (p[0] == '2') {
                if (left < 3)
                    break;
                length = static_cast<unsigned char>(p[1]) + 3;
                type = static_cast<unsigned char>(p[2]);
            } else {
                int body = 0;
                const int header = CBaseMsg::QelDecodeHeader(p, left, body, type);
                if (header < 0)
                    return false;
                if (header > 0)
                    break;
                length = CBaseMsg::HeaderLen + body;
            }
            if (left < length)
                break;
            Take(p, length, type);
            at += static_cast<std::size_t>(length);
        }
        m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(at));
        return true;
    }

    long long Quotes = 0;
    long long Books = 0;
    long long Others = 0;
    bool DecodeFailed = false;

private:
    void Take(const char* frame, int length, int type)
    {
        if (type != MsgTypes::QuoteMsg && type != MsgTypes::BookUpdateMsg) {
            ++Others;
            return;
        }
        (type == MsgTypes::QuoteMsg ? Quotes : Books) += 1;
        if (!m_decode)
            return;
        CBaseMsg received;
        received.RawMsg.Assign(frame, length);
        if (frame[0] == '2') {
            received.QelDecodeHeader2(reinterpret_cast<const BYTE*>(frame), length);
            received.QelDecodeBase2();
        } else {
            received.QelDecodeRoutingInfo();
        }
        bool ok = false;
        if (type == MsgTypes::QuoteMsg) {
            CQuoteMsg quote(&received);
            ok = quote.QelDecode();
            benchmark::DoNotOptimize(quote.BidPrice);
        } else {
            CBookUpdateMsg update(&received);
            ok = update.QelDecode();
            benchmark::DoNotOptimize(update.Price);
        }
        DecodeFailed = DecodeFailed || !ok;
    }

    bool m_decode;
    std::vector<char> m_pending;
};

int ConnectLoopback(unsigned port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0)
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

bool SendFrame(int fd, CBaseMsg& msg)
{
    CStringA frame;
    return msg.QelEncode(frame) && ::send(fd, frame.GetString(), static_cast<std::size_t>(frame.GetLength()), 0) ==
                                       static_cast<ssize_t>(frame.GetLength());
}

// The subscriptions of the run: the 50 symbols' level 1 quotes and the
// books of the first five as the Level II window asked for its own.
struct BookSource {
    CStringA Object;
    CStringA Origin;
    int DisplayType = 0;
};
using BookRequest = std::vector<BookSource>;

// The level 1 quotes of every symbol, registered.
void FillQuoteRequest(CQuoteRqstMsg& quotes)
{
    for (const char* sym : Symbols)
        quotes.AddSym(sym, "*");
    quotes.Registering = true;
}

// One book of one symbol, registered.
void FillBookRequest(CBookRqstMsg& request, const BookSource& book, const char* sym)
{
    request.Object = book.Object;
    request.Sym = sym;
    request.Origin = book.Origin;
    request.DisplayType = book.DisplayType;
    request.Registering = 1;
}

bool Subscribe(int fd, const BookRequest& books)
{
    CQuoteRqstMsg quotes;
    FillQuoteRequest(quotes);
    if (!SendFrame(fd, quotes))
        return false;
    for (int i = 0; i < BookCount; ++i) {
        for (const BookSource& book : books) {
            CBookRqstMsg request;
            FillBookRequest(request, book, Symbols[i]);
            if (!SendFrame(fd, request))
                return false;
        }
    }
    return true;
}

// Reads `fd` on a thread of its own until told to stop.
class CReaderThread {
public:
    CReaderThread(int fd, bool decode) : m_fd(fd), m_reader(decode)
    {
        m_thread = std::thread([this] { Run(); });
    }
    ~CReaderThread() { Stop(); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    // The counts at this moment (read under no lock: the thread writes
    // them, the reader takes them between two of its rounds).
    long long Quotes() const { return m_quotes.load(); }
    long long Books() const { return m_books.load(); }
    bool Failed() const { return m_failed.load(); }

private:
    void Run()
    {
        std::vector<char> buffer(1 << 16);
        while (!m_stop) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const ssize_t r = ::recv(m_fd, buffer.data(), buffer.size(), 0);
            if (r <= 0) {
                m_failed = true;
                return;
            }
            if (!m_reader.Feed(buffer.data(), static_cast<std::size_t>(r)) || m_reader.DecodeFailed) {
                m_failed = true;
                return;
            }
            m_quotes.store(m_reader.Quotes);
            m_books.store(m_reader.Books);
        }
    }
    int m_fd;
    CFrameReader m_reader;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    std::atomic<long long> m_quotes{0};
    std::atomic<long long> m_books{0};
    std::thread m_thread;
};

// The paints of the windows: each window under a watched frame gets a
// window procedure that notes the time of its WM_PAINT before the
// window's own procedure paints.
struct PaintWatch {
    std::unordered_map<HWND, WNDPROC> Procedures;
    std::unordered_map<HWND, int> Owner; // 0 the Level I window, 1 the Level II window
    std::function<void(int)> OnPaint;
};
PaintWatch g_watchState;
PaintWatch* const g_watch = &g_watchState;

LRESULT WatchProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto found = g_watch->Procedures.find(hwnd);
    if (message == WM_PAINT && g_watch->OnPaint)
        g_watch->OnPaint(g_watch->Owner[hwnd]);
    return found != g_watch->Procedures.end() ? CallWindowProc(found->second, hwnd, message, wParam, lParam) : 0;
}

void Watch(HWND hwnd, int owner)
{
    if (hwnd == nullptr || g_watch->Procedures.count(hwnd) != 0)
        return;
    g_watch->Owner[hwnd] = owner;
    g_watch->Procedures[hwnd] = reinterpret_cast<WNDPROC>(
        SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchProcedure)));
}

BOOL CALLBACK WatchChild(HWND hwnd, LPARAM owner)
{
    Watch(hwnd, static_cast<int>(owner));
    return TRUE;
}

void WatchWindow(HWND frame, int owner)
{
    Watch(frame, owner);
    EnumChildWindows(frame, &WatchChild, owner);
}

void Unwatch()
{
    for (const auto& [hwnd, procedure] : g_watch->Procedures)
        if (IsWindow(hwnd))
            SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    g_watch->Procedures.clear();
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// What one run found; times in nanoseconds.
struct Results {
    std::string Error;
    double ProgramQuoteNs = 0, ProgramBookNs = 0;
    double BareQuoteNs = 0, BareBookNs = 0;
    double LatencyP50Ns = 0, LatencyP99Ns = 0;
    double LongestGapNs = 0;
    long long Paints = 0, Latencies = 0;
};

// Keeps the smaller of two positive times.
void KeepFastest(double& kept, double ns)
{
    if (ns > 0 && (kept <= 0 || ns < kept))
        kept = ns;
}

// The program's side: a session logged in to the peers as their demo
// station, its windows and its local client.
class CProgram {
public:
    explicit CProgram(CQelPeers& peers) : m_peers(peers)
    {
        qel::gui::EnsureToolkit();
        InitCommonControls();
        char pattern[] = "/tmp/qel-e2ebench-XXXXXX";
        // Without a folder of its own the session does not log in (LogIn
        // says so), and nothing is removed at the end.
        if (const char* made = ::mkdtemp(pattern))
            m_folder = made;
        if (!m_folder.empty())
            qel::SetWorkingFolder(CString(m_folder.c_str()));
        Global = std::make_unique<CGlobal>();
        Global->Settings.ExitConfirm = false;
        Frame = std::make_unique<CMainFrame>(*Global);
        Frame->CreateMainWindow(_T("Manager"));
        InstallLevelOneWindow();
        InstallLevelTwoWindow();
        RegisterStandInTemplates(m_app, *Global);
    }
    ~CProgram()
    {
        if (m_client)
            m_client->Stop();
        if (m_clientFd >= 0)
            ::close(m_clientFd);
        Unwatch();
        while (!Global->Frames.IsEmpty())
            Global->Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        if (Frame->GetSafeHwnd() != nullptr)
            Frame->DestroyWindow();
        qel::gui::PumpPending();
        Frame.reset();
        Global.reset();
        qel::gui::PumpPending();
        qel::gui::ReleaseDocTemplates(&m_app);
        CDataSocket::SetCaFile("");
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_folder, ignored);
        }
    }

    template <class Pred> bool PumpUntil(Pred done, DWORD timeoutMs = 10000)
    {
        return qel::gui::PumpUntil(done, timeoutMs) != FALSE;
    }

    // The demo login, as the session tests drive it.
    std::string LogIn()
    {
        if (m_folder.empty())
            return "no working folder could be made under /tmp";
        CDataSocket::SetCaFile(m_peers.CaFile().c_str());
        if (!m_peers.WriteDirectoryFile(m_folder))
            return "no directory file";
        const CPeerStation station = m_peers.Station();
        Global->CmdLine.m_strPid = CString(station.Pid.c_str());
        Global->CmdLine.Password = CString(station.Password.c_str());
        if (!Frame->StartUp(CString(m_folder.c_str())))
            return "the program did not start";
        if (!PumpUntil([&] {
                return !Global->DirectoryPhase && !Global->Settings.QuoteEntries.empty()
                       && Global->AllQuoteServersConnected();
            }))
            return "the quote servers did not connect";
        if (Global->RestartLoginPending) {
            Global->OnLoginTimer();
            Global->OnQuoteServerTimer();
        }
        if (!PumpUntil([&] { return Global->LoggedIn; }))
            return "no login";
        return {};
    }

    CFrameWnd* OpenWindow(UINT command)
    {
        const auto before = Global->Frames.GetCount();
        Frame->SendMessage(WM_COMMAND, command);
        return Global->Frames.GetCount() == before + 1 ? Global->Frames.GetTail() : nullptr;
    }

    // A Level I window on the first symbol and a Level II window on the
    // first symbol's book, each once its first quote came.
    std::string OpenWindows()
    {
        LevelOne = dynamic_cast<CLevelOneFrame*>(OpenWindow(LevelOneCommand));
        if (LevelOne == nullptr)
            return "no Level I window";
        LevelOne->Form()->SetSymbolText(CString(Symbols[0]), false);
        LevelOne->ChangeSymbol(CString(), false, false);
        if (!PumpUntil([&] { return LevelOne->Row().Quote != nullptr; }))
            return "the Level I window got no quote";
        LevelTwo = dynamic_cast<CLevelTwoFrame*>(OpenWindow(LevelTwoCommand));
        if (LevelTwo == nullptr)
            return "no Level II window";
        CLevelTwoView& view = *LevelTwo->View;
        view.ChangeSymbol(CString(Symbols[0]), false, false);
        if (!PumpUntil([&] { return !view.FirstQuotePending && view.QuoteRow->Quote != nullptr; }))
            return "the Level II window got no quote";
        return {};
    }

    // The book requests the Level II window sent, as the quote server got
    // them: their objects, sources and kinds.
    bool WindowBookRequest(BookRequest& books)
    {
        CPeerServer* server = m_peers.QuoteServer("NA");
        PumpUntil([&] { return !server->FramesOfType(MsgTypes::BookRqstMsg).empty(); });
        PumpUntil([] { return false; }, 200);
        for (const CPeerFrame& f : server->FramesOfType(MsgTypes::BookRqstMsg))
            if (f.Field("Sym") == Symbols[0] && f.Field("Registering") == "1")
                books.push_back({f.Field("Object").c_str(), f.Field("Origin").c_str(),
                                 std::atoi(f.Field("DisplayType").c_str())});
        return !books.empty();
    }

    // A local client of the hub on a thread of its own: greeted, proved,
    // then registered for the run's symbols and books; it counts what it
    // is sent.
    std::string JoinClient(const BookRequest& books)
    {
        m_clientFd = ConnectLoopback(Global->ClientPort);
        if (m_clientFd < 0)
            return "no connection to the hub";
        CStringA challenge;
        std::string bytes;
        const bool greeted = PumpUntil([&] {
            char buffer[4096];
            const ssize_t r = ::recv(m_clientFd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (r > 0)
                bytes.append(buffer, static_cast<std::size_t>(r));
            int body = 0, type = 0;
            if (CBaseMsg::QelDecodeHeader(bytes.data(), static_cast<int>(bytes.size()), body, type) != 0
                || bytes.size() < static_cast<std::size_t>(CBaseMsg::HeaderLen + body))
                return false;
            CBaseMsg frame(MsgTypes::Unknown);
            frame.RawMsg.Assign(bytes.data(), CBaseMsg::HeaderLen + body);
            frame.MsgLen = CBaseMsg::HeaderLen + body;
            frame.MsgBodyLen = body;
            frame.MsgType = type;
            frame.QelDecodeRoutingInfo();
            CIdentifyMsg identify(&frame);
            if (type == MsgTypes::IdentifyMsg && identify.QelDecode())
                challenge = identify.QuoteId;
            bytes.erase(0, static_cast<std::size_t>(CBaseMsg::HeaderLen + body));
            return !challenge.IsEmpty();
        });
        if (!greeted)
            return "no greeting from the hub";
        CIdentifyMsg identify;
        identify.Pid = "DEMO1";
        identify.ProcessType = 118;
        identify.ThreadId = 777;
        identify.QuoteId = HubProof(Global->HubSecret, challenge);
        CDataSocket* hubEnd = Global->ClientSockets.IsEmpty() ? nullptr : Global->ClientSockets.GetTail();
        if (hubEnd == nullptr || !SendFrame(m_clientFd, identify)
            || !PumpUntil([&] { return hubEnd->State == LinkStates::Ok; }))
            return "the hub did not take the client";
        m_client = std::make_unique<CReaderThread>(m_clientFd, false);
        // Its quotes by quote request, its books by registering their keys
        // ("symbol@source-kind"); the program asks the quote server for the
        // books the Level II window does not hold.
        CQuoteRqstMsg quotes;
        FillQuoteRequest(quotes);
        CRegisterMsg keys;
        keys.Registering = true;
        keys.AddMsgType(MsgTypes::BookUpdateMsg);
        for (int i = 0; i < BookCount; ++i) {
            for (const BookSource& source : books) {
                CStringA key;
                key.Format("%s@%s-%d", Symbols[i], source.Origin.GetString(), source.DisplayType);
                keys.AddObject(key);
                if (i == 0)
                    continue;
                CBookRqstMsg request;
                FillBookRequest(request, source, Symbols[i]);
                Global->Services.RegisterBook(&request);
            }
        }
        if (!SendFrame(m_clientFd, quotes) || !SendFrame(m_clientFd, keys))
            return "the client's requests did not go out";
        if (!PumpUntil([&] { return m_client->Quotes() > 1000 && m_client->Books() > 100; }))
            return "the client got no stream";
        return {};
    }

    // One round: the main thread runs the program's messages; the paints
    // of the windows are noted and the Level I window's quote stamp read at
    // each of its paints.
    std::string Round(double seconds, Results& results, std::vector<double>& latencies, double& longestGap)
    {
        Clock::time_point lastPaint{};
        int lastStamp = -1;
        g_watch->OnPaint = [&](int owner) {
            const Clock::time_point now = Clock::now();
            if (lastPaint != Clock::time_point{})
                longestGap = std::max(longestGap, std::chrono::duration<double, std::nano>(now - lastPaint).count());
            lastPaint = now;
            ++results.Paints;
            if (owner != 0 || LevelOne->Row().Quote == nullptr)
                return;
            const int stamp = LevelOne->Row().Quote->CumVolume;
            if (stamp <= 0 || stamp == lastStamp)
                return;
            lastStamp = stamp;
            latencies.push_back((NowUs() - stamp) * 1000.0);
        };
        const long long quotes = m_client->Quotes(), books = m_client->Books();
        const Clock::time_point start = Clock::now();
        qel::gui::PumpFor(static_cast<DWORD>(seconds * 1000));
        const double elapsed = SecondsSince(start);
        g_watch->OnPaint = nullptr;
        if (m_client->Failed())
            return "the local client's stream broke";
        const long long gotQuotes = m_client->Quotes() - quotes, gotBooks = m_client->Books() - books;
        if (gotQuotes <= 0 || gotBooks <= 0)
            return "no quotes or no book updates reached the local client";
        KeepFastest(results.ProgramQuoteNs, elapsed * 1e9 / static_cast<double>(gotQuotes));
        KeepFastest(results.ProgramBookNs, elapsed * 1e9 / static_cast<double>(gotBooks));
        return {};
    }

    std::unique_ptr<CGlobal> Global;
    std::unique_ptr<CMainFrame> Frame;
    CLevelOneFrame* LevelOne = nullptr;
    CLevelTwoFrame* LevelTwo = nullptr;

private:
    CQelPeers& m_peers;
    CWinApp m_app{_T("EndToEndQuoteBench")};
    std::string m_folder;
    int m_clientFd = -1;
    std::unique_ptr<CReaderThread> m_client;
};

// The bare reader's rounds: a plain loopback connection to the same quote
// server, identified for binary frames, with the same subscriptions.
std::string BareRounds(CQelPeers& peers, const BookRequest& book, Results& results)
{
    const int fd = ConnectLoopback(peers.QuoteServer("NA")->PlainPort());
    if (fd < 0)
        return "no connection to the quote server";
    CIdentifyMsg identify;
    identify.Object = "DEMO1";
    identify.Pid = "DEMO1";
    identify.ProcessType = 7;
    identify.Encoding = '2';
    if (!SendFrame(fd, identify) || !Subscribe(fd, book)) {
        ::close(fd);
        return "the bare reader's requests did not go out";
    }
    std::string error;
    {
        CReaderThread reader(fd, true);
        for (int round = 0; round < Rounds + 1 && error.empty(); ++round) {
            const long long quotes = reader.Quotes(), books = reader.Books();
            const Clock::time_point start = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(BareRoundSeconds));
            const double elapsed = SecondsSince(start);
            if (reader.Failed())
                error = "the bare reader's stream broke";
            else if (round > 0) { // the first round lets the stream start
                const long long gotQuotes = reader.Quotes() - quotes, gotBooks = reader.Books() - books;
                if (gotQuotes <= 0 || gotBooks <= 0)
                    error = "the bare reader got no quotes or no book updates";
                KeepFastest(results.BareQuoteNs, elapsed * 1e9 / static_cast<double>(std::max(gotQuotes, 1LL)));
                KeepFastest(results.BareBookNs, elapsed * 1e9 / static_cast<double>(std::max(gotBooks, 1LL)));
            }
        }
    }
    ::close(fd);
    return error;
}

Results Measure()
{
    Results results;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    CPeerOptions options;
    options.MarketStepMs = 0;
    options.PingIntervalMs = 0;
    options.LoadMode = true;
    options.RecordSent = false;
    options.MaxRecords = 2000;
    options.LoadStamp = &Stamp;
    CQelPeers peers(options);
    std::string error;
    if (!peers.Start(&error)) {
        results.Error = error.empty() ? "the peers did not start" : error;
        return results;
    }
    BookRequest book;
    {
        CProgram program(peers);
        std::vector<double> latencies;
        double longestGap = 0;
        error = program.LogIn();
        if (error.empty())
            error = program.OpenWindows();
        if (error.empty() && !program.WindowBookRequest(book))
            error = "the Level II window asked for no book";
        if (error.empty()) {
            WatchWindow(program.LevelOne->GetSafeHwnd(), 0);
            WatchWindow(program.LevelTwo->GetSafeHwnd(), 1);
            error = program.JoinClient(book);
        }
        for (int round = 0; round < Rounds && error.empty(); ++round)
            error = program.Round(ProgramRoundSeconds, results, latencies, longestGap);
        results.Latencies = static_cast<long long>(latencies.size());
        results.LatencyP50Ns = Percentile(latencies, 0.5);
        results.LatencyP99Ns = Percentile(latencies, 0.99);
        results.LongestGapNs = longestGap;
        if (error.empty() && latencies.empty())
            error = "the Level I window painted no quote";
    }
    if (error.empty())
        error = BareRounds(peers, book, results);
    peers.Stop();
    results.Error = error;
    return results;
}

// The rows' labels, with the paint figures beside the ratio once measured.
char g_quoteLabel[200] = "level 1 quotes, 50 symbols";
char g_bookLabel[200] = "book updates, 5 symbols";

const Results& TheResults()
{
    static const Results results = [] {
        Results r = Measure();
        if (r.Error.empty()) {
            std::snprintf(g_quoteLabel, sizeof g_quoteLabel,
                          "level 1 quotes, 50 symbols (send to paint p50 %.2f ms, p99 %.2f ms; longest paint gap %.0f ms)",
                          r.LatencyP50Ns / 1e6, r.LatencyP99Ns / 1e6, r.LongestGapNs / 1e6);
            std::snprintf(g_bookLabel, sizeof g_bookLabel, "book updates, 5 symbols (%.0f a second; bare %.0f)",
                          1e9 / r.ProgramBookNs, 1e9 / r.BareBookNs);
        }
        return r;
    }();
    return results;
}

// A figure of the run as the benchmark's one iteration.
void Figure(benchmark::State& state, double Results::*figure)
{
    const Results& r = TheResults();
    for (auto _ : state)
        state.SetIterationTime(r.*figure * 1e-9);
    if (!r.Error.empty()) {
        state.SkipWithError(r.Error.c_str());
        return;
    }
    state.counters["paints"] = static_cast<double>(r.Paints);
    state.counters["painted_quotes"] = static_cast<double>(r.Latencies);
}

} // namespace

int main(int argc, char** argv)
{
    // One measurement serves every benchmark: each is one iteration of one
    // repetition, whatever repetitions the command line asks for.
    const std::string suffix = "/iterations:1/repeats:1/manual_time";
    struct Named {
        const char* name;
        double Results::*figure;
    };
    const Named figures[] = {{"ProgramQuote", &Results::ProgramQuoteNs}, {"BareQuote", &Results::BareQuoteNs},
        {"ProgramBook", &Results::ProgramBookNs}, {"BareBook", &Results::BareBookNs},
        {"SendToPaintP50", &Results::LatencyP50Ns}, {"SendToPaintP99", &Results::LatencyP99Ns},
        {"LongestPaintGap", &Results::LongestGapNs}};
    for (const Named& f : figures)
        benchmark::RegisterBenchmark(f.name, [figure = f.figure](benchmark::State& s) { Figure(s, figure); })
            ->Iterations(1)
            ->Repetitions(1)
            ->UseManualTime();
    static const std::string names[] = {"ProgramQuote" + suffix, "BareQuote" + suffix, "ProgramBook" + suffix,
                                        "BareBook" + suffix};
    const qel::bench::SideBySideTable table{"program ns", "bare ns",
        "(per frame: the program from its quote socket to its local client, a Level I and a Level II window "
        "painting; bare: a loopback reader decoding the same frames)",
        false,
        {{g_quoteLabel, names[0].c_str(), names[1].c_str(), 2}, {g_bookLabel, names[2].c_str(), names[3].c_str(), 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
