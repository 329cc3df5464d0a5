// The program QelPeers as the run script uses it: its machine-readable
// lines, the directory servers file, a login against what it printed, and
// a clean end on SIGTERM that leaves no CA folder behind.
#include "peers/ChildProgram.h"
#include "peers/QelPeers.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Appends what the program writes within `ms` to `text`; stops early once
// `until` is in it.
void ReadFor(int fd, int ms, std::string& text, const std::string& until)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end && text.find(until) == std::string::npos) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        char buffer[4096];
        const ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(r));
    }
}

// QelPeers started in a new folder with `args`, its output (and with
// `withErrors` its error output) on a pipe; ended and cleaned up with the object.
class Program {
public:
    Program(std::vector<std::string> args, bool withErrors)
    {
        if (!::mkdtemp(m_folder))
            return;
        args.insert(args.begin(), m_folder);
        m_child = std::make_unique<qel::peers::CChildProgram>(QEL_PEERS_PROGRAM,
            qel::peers::CChildProgram::Options{std::move(args), {}, {}, withErrors});
    }
    ~Program()
    {
        m_child.reset();
        std::remove(ScsdFile().c_str());
        ::rmdir(m_folder);
    }

    bool Started() const { return m_child && m_child->Started(); }
    int Output() const { return m_child->Output(); }
    // The program's "NAME=value" lines until "READY".
    std::map<std::string, std::string> ReadUntilReady(bool& ready)
    {
        std::map<std::string, std::string> values;
        ready = m_child->ReadUntil("READY", values);
        return values;
    }
    std::string ScsdFile() const { return std::string(m_folder) + "/$QelScsd.dat"; }
    // Sends the signal and answers whether the program then ended with 0.
    bool EndsCleanlyOn(int signal) { return m_child->Stop(signal) == 0; }
    // The exit status of a program that ends by itself (-1: still running).
    int WaitExit() { return m_child->WaitExit(std::chrono::seconds(10)); }

private:
    char m_folder[32] = "/tmp/qel-peers-program-XXXXXX";
    std::unique_ptr<qel::peers::CChildProgram> m_child;
};

bool Exists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

// A directory login to "127.0.0.1:port" over TLS; the reply or null.
std::unique_ptr<CLoginMsg> LogInTo(const std::string& endpoint, const std::string& caFile, const std::string& pid,
                                   const std::string& password)
{
    const unsigned port = static_cast<unsigned>(std::stoul(endpoint.substr(endpoint.find(':') + 1)));
    CDataSocket::SetCaFile(caFile.c_str());
    CDataSocket socket{HWND{}};
    std::unique_ptr<CBaseMsg> got;
    socket.OnMsgCallback = [&](CDataSocket*, CBaseMsg* msg) { got.reset(msg); };
    const bool connected =
        socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS) && socket.SyncConnect("127.0.0.1", port) && socket.StartSsl();
    CDataSocket::SetCaFile(nullptr);
    if (!connected)
        return nullptr;
    CLoginMsg login;
    login.Pid = pid.c_str();
    login.Password = password.c_str();
    login.LoginFlags = 0xA0;
    if (!socket.Send(&login, false)
        || !qel::PollEventLoop::ForThisThread().RunUntil([&] { return got != nullptr; }, 5000))
        return nullptr;
    auto reply = std::make_unique<CLoginMsg>(got.get());
    return reply->QelDecode() ? std::move(reply) : nullptr;
}

TEST(QelPeersProgram, PrintsItsEndpointsServesALoginAndEndsCleanlyOnSigterm)
{
    Program program({}, false);
    ASSERT_TRUE(program.Started());
    bool ready = false;
    std::map<std::string, std::string> values = program.ReadUntilReady(ready);
    ASSERT_TRUE(ready);
    const std::string caFile = values["CA_FILE"];
    EXPECT_TRUE(Exists(caFile));
    struct stat st{};
    ASSERT_EQ(::stat(caFile.substr(0, caFile.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the CA lives in a private folder";
    EXPECT_TRUE(Exists(program.ScsdFile()));
    for (const char* key : {"CSD1", "CSD2", "CS1", "CS2", "QCS_NA", "QCS_LA", "QCS_ASIA", "QCS_EUROPE", "QCS_OPT", "PID"})
        EXPECT_FALSE(values[key].empty()) << key;
    EXPECT_EQ(values["PASSWORD"], CPeerStation{}.Password) << "the built-in demo password is printed";

    // A login to the first directory server as printed.
    auto reply = LogInTo(values["CSD1"], caFile, values["PID"], values["PASSWORD"]);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    EXPECT_GT(reply->GetLoginServerItemCount(), 0);

    EXPECT_TRUE(program.EndsCleanlyOn(SIGTERM));
    EXPECT_FALSE(Exists(caFile)) << "the CA goes with the program";
}

TEST(QelPeersProgram, NeverPrintsAPasswordItWasGiven)
{
    const std::string password = "s3cretPass";
    Program program({"--pid", "ZED42", "--password", password, "--log"}, true);
    ASSERT_TRUE(program.Started());
    bool ready = false;
    std::map<std::string, std::string> values = program.ReadUntilReady(ready);
    ASSERT_TRUE(ready);
    EXPECT_EQ(values["PID"], "ZED42");
    EXPECT_EQ(values.count("PASSWORD"), 0u);
    for (const auto& [key, value] : values)
        EXPECT_EQ(value.find(password), std::string::npos) << key;

    // The log of a login shows the frame with its password masked.
    auto reply = LogInTo(values["CSD1"], values["CA_FILE"], "ZED42", password);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    std::string log;
    ReadFor(program.Output(), 3000, log, "Password=***");
    EXPECT_NE(log.find("CSD1#1 LoginMsg"), std::string::npos) << log;
    EXPECT_NE(log.find("Password=***"), std::string::npos) << log;
    EXPECT_EQ(log.find(password), std::string::npos) << log;
    EXPECT_TRUE(program.EndsCleanlyOn(SIGINT));
}

TEST(QelPeersProgram, LoginDelayHoldsTheConnectServersReplyAndRefusesBadValues)
{
    for (const char* bad : {"", "abc", "-5", "12ms", "600001", "99999999999999999999"}) {
        Program program({"--login-delay", bad}, true);
        ASSERT_TRUE(program.Started());
        std::string text;
        ReadFor(program.Output(), 5000, text, "\n");
        EXPECT_EQ(program.WaitExit(), 2) << '"' << bad << '"';
        EXPECT_NE(text.find("--login-delay wants milliseconds"), std::string::npos) << text;
    }

    constexpr int delayMs = 600;
    Program program({"--login-delay", std::to_string(delayMs)}, false);
    ASSERT_TRUE(program.Started());
    bool ready = false;
    std::map<std::string, std::string> values = program.ReadUntilReady(ready);
    ASSERT_TRUE(ready);
    const auto sent = std::chrono::steady_clock::now();
    auto reply = LogInTo(values["CS1_TLS"], values["CA_FILE"], values["PID"], values["PASSWORD"]);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->IsReject());
    EXPECT_GE(std::chrono::steady_clock::now() - sent, std::chrono::milliseconds(delayMs));
    EXPECT_TRUE(program.EndsCleanlyOn(SIGTERM));
}

} // namespace
