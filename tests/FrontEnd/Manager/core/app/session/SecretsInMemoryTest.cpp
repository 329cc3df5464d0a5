// Where the session password lives after a login: a scan of this process's
// heap and anonymous memory for its bytes, against the peers run as a
// program of their own (so that only the client's memory is scanned).
#include "SessionTestSupport.h"

#include "peers/ChildProgram.h"

#include "FrontEnd/Manager/net/DataSocket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// In the program's data, not on the heap: the scan must not find the
// test's own copies.
char g_password[] = "Qz7pW4vK9m";
const wchar_t g_widePassword[] = L"Qz7pW4vK9m";

struct Hit {
    std::uintptr_t address;
    bool wide;
};

// Every place in the heap and the anonymous writable mappings of this
// process that holds the password, 8-bit or wide. Reads through
// /proc/self/mem, so a mapping another thread drops meanwhile is no fault.
std::vector<Hit> ScanForPassword()
{
    constexpr std::size_t Chunk = 1 << 20;
    constexpr std::size_t Overlap = 64;
    // Outside the heap, and left out of the scan.
    void* scratch = ::mmap(nullptr, Chunk + Overlap, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const auto scratchBegin = reinterpret_cast<std::uintptr_t>(scratch);
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> ranges;
    {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line)) {
            std::istringstream fields(line);
            std::string span, perms, offset, device, inode, path;
            fields >> span >> perms >> offset >> device >> inode >> path;
            if (perms.size() < 2 || perms[0] != 'r' || perms[1] != 'w')
                continue;
            if (!(path.empty() || path == "[heap]"))
                continue;
            const std::size_t dash = span.find('-');
            const std::uintptr_t begin = std::stoull(span.substr(0, dash), nullptr, 16);
            const std::uintptr_t end = std::stoull(span.substr(dash + 1), nullptr, 16);
            if (begin != scratchBegin)
                ranges.emplace_back(begin, end);
        }
    }
    std::vector<Hit> hits;
    const int mem = ::open("/proc/self/mem", O_RDONLY);
    char* const buffer = static_cast<char*>(scratch);
    const std::size_t narrowLength = std::strlen(g_password);
    const std::size_t wideLength = narrowLength * sizeof(wchar_t);
    for (const auto& [begin, end] : ranges) {
        for (std::uintptr_t at = begin; at < end; at += Chunk) {
            const std::size_t want = static_cast<std::size_t>(std::min<std::uintptr_t>(end - at, Chunk + Overlap));
            const ssize_t got = ::pread(mem, buffer, want, static_cast<off_t>(at));
            if (got <= 0)
                continue;
            const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>(got), Chunk);
            for (const auto& [needle, length, wide] :
                 {std::tuple{static_cast<const void*>(g_password), narrowLength, false},
                  std::tuple{static_cast<const void*>(g_widePassword), wideLength, true}}) {
                for (std::size_t from = 0; from < limit;) {
                    const void* found = ::memmem(buffer + from, static_cast<std::size_t>(got) - from, needle, length);
                    if (found == nullptr)
                        break;
                    const std::size_t offset = static_cast<std::size_t>(static_cast<const char*>(found) - buffer);
                    if (offset >= limit)
                        break;
                    hits.push_back({at + offset, wide});
                    from = offset + 1;
                }
            }
        }
    }
    ::close(mem);
    ::munmap(scratch, Chunk + Overlap);
    return hits;
}

} // namespace

TEST(SecretsInMemory, ThePasswordLivesOnlyInTheSessionCopyAndGoesWithTheSession)
{
    CSessionHarness h;
    // The peers as their own program, in the session's folder.
    qel::peers::CChildProgram peers(QEL_PEERS_PROGRAM, {{h.Folder, "--password", g_password}, {}, {}, false});
    std::map<std::string, std::string> ready;
    ASSERT_TRUE(peers.ReadUntil("READY", ready));
    const std::string caFile = ready["CA_FILE"];
    CDataSocket::SetCaFile(caFile.c_str());
    h.Global->CmdLine.m_strPid = _T("DEMO1");
    h.Global->CmdLine.Password = g_widePassword;

    ASSERT_TRUE(h.Frame->StartUp(CString(h.Folder.c_str())));
    ASSERT_TRUE(h.PumpUntil([&] {
        return !h.Global->DirectoryPhase && !h.Global->Settings.QuoteEntries.empty()
               && h.Global->AllQuoteServersConnected();
    }, 10000));
    // The timers tick only while the login still waits for them: the quote
    // servers' registrations may have moved it on already.
    if (h.Global->RestartLoginPending) {
        h.Global->OnLoginTimer();
        h.Global->OnQuoteServerTimer();
    }
    ASSERT_TRUE(h.PumpUntil([&] { return h.Global->LoggedIn; }, 10000)) << h.LogText();

    const auto session = reinterpret_cast<std::uintptr_t>(h.Global->SessionPassword.GetString());
    ASSERT_EQ(CString(g_widePassword), h.Global->SessionPassword);
    const std::vector<Hit> hits = ScanForPassword();
    int inSession = 0;
    for (const Hit& hit : hits) {
        if (hit.wide && hit.address == session) {
            ++inSession;
            continue;
        }
        ADD_FAILURE() << (hit.wide ? "wide" : "8-bit") << " copy at " << std::hex << hit.address;
    }
    EXPECT_EQ(1, inSession) << "the session keeps the one copy that reconnects need";

    h.Frame->SendMessage(WM_CLOSE, 0, 0);
    h.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(h.Global->SessionPassword.IsEmpty());
    for (const Hit& hit : ScanForPassword())
        ADD_FAILURE() << "after the end: " << (hit.wide ? "wide" : "8-bit") << " copy at " << std::hex << hit.address;
    CDataSocket::SetCaFile("");
}
