// The program QelPeers as the run script uses it: its machine-readable
// lines, the directory servers file, a login against what it printed, and
// a clean end on SIGTERM that leaves no CA folder behind.
#include "peers/QelPeers.h"

#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "Platform/Core/EventLoop.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Reads the program's lines until "READY" (or a few seconds).
std::map<std::string, std::string> ReadUntilReady(int fd, bool& ready)
{
    std::map<std::string, std::string> values;
    std::string pending;
    ready = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!ready && std::chrono::steady_clock::now() < until) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0)
            continue;
        char buffer[4096];
        const ssize_t r = ::read(fd, buffer, sizeof buffer);
        if (r <= 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(r));
        std::size_t end;
        while ((end = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (line == "READY")
                ready = true;
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos)
                values[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    return values;
}

bool Exists(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0;
}

TEST(QelPeersProgram, PrintsItsEndpointsServesALoginAndEndsCleanlyOnSigterm)
{
    char folder[] = "/tmp/qel-peers-program-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = QEL_PEERS_PROGRAM;
    std::vector<char*> argv = {program.data(), folder, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);

    bool ready = false;
    std::map<std::string, std::string> values = ReadUntilReady(out[0], ready);
    ASSERT_TRUE(ready);
    const std::string caFile = values["CA_FILE"];
    EXPECT_TRUE(Exists(caFile));
    struct stat st{};
    ASSERT_EQ(::stat(caFile.substr(0, caFile.rfind('/')).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the CA lives in a private folder";
    EXPECT_TRUE(Exists(std::string(folder) + "/$QelScsd.dat"));
    for (const char* key : {"CSD1", "CSD2", "CS1", "CS2", "QCS_NA", "QCS_LA", "QCS_ASIA", "QCS_EUROPE", "QCS_OPT", "PID"})
        EXPECT_FALSE(values[key].empty()) << key;
    EXPECT_EQ(values["PASSWORD"], CPeerStation{}.Password) << "the built-in demo password is printed";

    // A login to the first directory server as printed.
    const std::string csd = values["CSD1"];
    const unsigned port = static_cast<unsigned>(std::stoul(csd.substr(csd.find(':') + 1)));
    CDataSocket::SetCaFile(caFile.c_str());
    CDataSocket socket{HWND{}};
    std::unique_ptr<CBaseMsg> got;
    socket.OnMsgCallback = [&](CDataSocket*, CBaseMsg* msg) { got.reset(msg); };
    ASSERT_TRUE(socket.Create(0, SOCK_STREAM, FD_ALL_EVENTS));
    ASSERT_TRUE(socket.SyncConnect("127.0.0.1", port));
    ASSERT_TRUE(socket.StartSsl());
    CLoginMsg login;
    login.Pid = values["PID"].c_str();
    login.Password = values["PASSWORD"].c_str();
    login.LoginFlags = 0xA0;
    ASSERT_TRUE(socket.Send(&login, false));
    ASSERT_TRUE(qel::PollEventLoop::ForThisThread().RunUntil([&] { return got != nullptr; }, 5000));
    CLoginMsg reply(got.get());
    ASSERT_TRUE(reply.QelDecode());
    EXPECT_FALSE(reply.IsReject());
    EXPECT_GT(reply.GetLoginServerItemCount(), 0);
    CDataSocket::SetCaFile(nullptr);

    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_FALSE(Exists(caFile)) << "the CA goes with the program";
    ::close(out[0]);
    std::remove((std::string(folder) + "/$QelScsd.dat").c_str());
    ::rmdir(folder);
}

TEST(QelPeersProgram, NeverPrintsAPasswordItWasGiven)
{
    char folder[] = "/tmp/qel-peers-program-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string program = QEL_PEERS_PROGRAM;
    std::string pidArg = "--pid", pidValue = "ZED42", pwArg = "--password", pwValue = "s3cretPass";
    std::vector<char*> argv = {program.data(), folder, pidArg.data(), pidValue.data(), pwArg.data(), pwValue.data(),
                               nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    bool ready = false;
    std::map<std::string, std::string> values = ReadUntilReady(out[0], ready);
    ASSERT_TRUE(ready);
    EXPECT_EQ(values["PID"], "ZED42");
    EXPECT_EQ(values.count("PASSWORD"), 0u);
    for (const auto& [key, value] : values)
        EXPECT_EQ(value.find(pwValue), std::string::npos) << key;
    ::kill(pid, SIGINT);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(out[0]);
    std::remove((std::string(folder) + "/$QelScsd.dat").c_str());
    ::rmdir(folder);
}

} // namespace
