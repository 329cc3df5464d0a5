// QelPeers: runs the protocol peers on 127.0.0.1 until SIGTERM or SIGINT.
//
//     QelPeers <folder> [--pid ID] [--password PASSWORD] [--market FILE] [--seed N]
//              [--login-delay MS] [--log]
//
// --market reads the market (accounts, symbols, routes) from FILE instead of
// the market.txt compiled in; --seed fixes the walk of the quotes;
// --login-delay makes the connect servers answer each login MS milliseconds
// after it came (a slow server; the login progress stays on the screen that
// long; the default is at once).
// Writes "$QelScsd.dat" and the demo desk's order defaults ("$QelDestInfo.dat",
// "$QelListExchInfo.dat", CQelPeers::WriteDeskDefaults) into the folder and prints one machine-readable
// line per value (CA_FILE=..., CSD1=127.0.0.1:port, CS1=..., QCS_NA=...),
// then "READY". The password may also come from QEL_PEERS_PASSWORD, which
// keeps it out of the process list; only the built-in demo password is
// ever printed. With --log every frame received is written to the error
// output as readable text, passwords masked.
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const Usage = "usage: QelPeers <folder> [--pid ID] [--password PASSWORD] [--market FILE] [--seed N]"
                          " [--login-delay MS] [--log]\n";

// A whole number of 0 to `limit` in `text`; false for anything else.
bool ReadWhole(const char* text, unsigned long long limit, unsigned long long& value)
{
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(text, &end, 10);
    return end != text && *end == 0 && errno == 0 && text[0] != '-' && value <= limit;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder;
    CPeerOptions options;
    // The demo position AAPL and one of its calls stream as Quote2Msg frames.
    options.Quote2Symbols = {"AAPL", CMarketData::SeriesSymbol("AAPL+1C185")};
    bool passwordGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pid" && i + 1 < argc) {
            options.Station.Pid = argv[++i];
        } else if (arg == "--password" && i + 1 < argc) {
            options.Station.Password = argv[++i];
            passwordGiven = true;
        } else if (arg == "--market" && i + 1 < argc) {
            options.MarketFile = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            options.Seed = std::strtoull(argv[++i], &end, 10);
            if (!end || *end) {
                std::fprintf(stderr, "QelPeers: --seed wants a whole number\n");
                return 2;
            }
        } else if (arg == "--login-delay" && i + 1 < argc) {
            unsigned long long ms = 0;
            if (!ReadWhole(argv[++i], 600000, ms)) {
                std::fprintf(stderr, "QelPeers: --login-delay wants milliseconds from 0 to 600000\n");
                return 2;
            }
            options.LoginReplyDelayMs = static_cast<int>(ms);
        } else if (arg == "--log") {
            options.OnFrame = [](const CPeerFrame& f) {
                std::fprintf(stderr, "%s#%d %s%s %s\n", f.Server.c_str(), f.Link, f.Sent ? "sent " : "",
                             f.TypeName.c_str(), f.Text.c_str());
            };
            options.OnEvent = [](const CPeerEvent& e) {
                std::fprintf(stderr, "%s#%d %s\n", e.Server.c_str(), e.Link, e.What.c_str());
            };
        } else if (arg == "--help" || arg == "-h") {
            std::printf("%s", Usage);
            return 0;
        } else if (folder.empty() && !arg.empty() && arg[0] != '-') {
            folder = arg;
        } else {
            std::fprintf(stderr, "QelPeers: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (folder.empty()) {
        std::fprintf(stderr, "%s", Usage);
        return 2;
    }
    if (const char* fromEnv = std::getenv("QEL_PEERS_PASSWORD"); fromEnv && *fromEnv && !passwordGiven) {
        options.Station.Password = fromEnv;
        passwordGiven = true;
    }
    if (options.Station.Pid.empty() || options.Station.Password.empty()) {
        std::fprintf(stderr, "QelPeers: the trader id and the password must not be empty\n");
        return 2;
    }

    // The peers' thread inherits the mask: the signals wait for sigwait here.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    // The demo trader has the options right, so the option chain and the
    // options order windows are open to him as at a firm that trades them.
    options.Station.Features[0] |= 0x100000;
    // The demo station's clerks key in carded trades (Features5 bit 25).
    options.Station.Features[4] |= 0x2000000;
    // The demo trader re-books executions (Features bit 14, the trade
    // monitor's "Allocate...") and marks them solicited (bit 30).
    options.Station.Features[0] |= 0x40004000;
    // Every window of the Windows menu opens for the demo: futures order
    // entry (Features bit 12), trade maintenance (Features bit 3), the
    // trader list (Features2 bit 10), the locate monitor (Features2 bit 19)
    // and the book of brokers (region flag 0x8).
    options.Station.Features[0] |= 0x1008;
    options.Station.Features[1] |= 0x80400;
    // The demo administrator sees the back-office columns and lists
    // (Features bit 24) and keys in opening positions (Features2 value 4).
    options.Station.Features[0] |= 0x1000000;
    options.Station.Features[1] |= 0x4;
    options.Station.RegionFlags |= 0x8;
    CQelPeers peers(options);
    std::string error;
    if (!peers.Start(&error)) {
        std::fprintf(stderr, "QelPeers: %s\n", error.c_str());
        return 1;
    }
    // The demo's day, on the market's own thread.
    const std::string pid = options.Station.Pid;
    peers.Post([&peers, pid] { peers.Market().AddDemoDay(pid); });
    if (!peers.WriteDirectoryFile(folder, true, &error) || !peers.WriteDeskDefaults(folder, &error)) {
        std::fprintf(stderr, "QelPeers: %s\n", error.c_str());
        return 1;
    }
    for (const std::string& line : peers.DescribeLines())
        std::printf("%s\n", line.c_str());
    std::printf("SCSD_FILE=%s/$QelScsd.dat\n", folder.c_str());
    std::printf("PID=%s\n", options.Station.Pid.c_str());
    std::string accounts;
    for (const std::string& acct : peers.Accounts())
        accounts += (accounts.empty() ? "" : ",") + acct;
    std::printf("ACCOUNTS=%s\n", accounts.c_str());
    if (!passwordGiven)
        std::printf("PASSWORD=%s\n", options.Station.Password.c_str());
    std::printf("READY\n");
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop, &signal);
    peers.Stop();
    return 0;
}
