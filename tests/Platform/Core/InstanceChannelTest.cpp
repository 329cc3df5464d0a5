#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Core/InstanceChannel.h"
#include "Platform/Core/NamedMutex.h"

namespace {

std::wstring UniqueName()
{
    return L"QelChannelTest-" + std::to_wstring(::getpid());
}

TEST(InstanceChannel, CarriesCommandsFromTheSameUserBesideTheMutex)
{
    const std::wstring name = UniqueName();
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    const std::string path = qel::CInstanceChannel::SocketPath(name.c_str());
    EXPECT_EQ(path, NamedMutexFilePath(name.c_str()) + ".sock");
    EXPECT_FALSE(qel::CInstanceChannel::Send(name.c_str(), "Restore")) << "nobody listens yet";

    { std::ofstream stale(path); stale << "left by a dead instance"; }
    std::vector<std::string> commands, refused;
    qel::CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(name.c_str(), [&](const std::string& c) { commands.push_back(c); },
                               [&](const std::string& r) { refused.push_back(r); }))
        << "a stale socket file is replaced";
    struct stat folder {};
    ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 077, 0u) << "the folder is the user's alone";

    EXPECT_TRUE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));
    EXPECT_TRUE(qel::CInstanceChannel::Send(name.c_str(), "QelAppShutdown"));
    channel.AcceptPending();
    EXPECT_EQ(commands, (std::vector<std::string>{"Restore", "QelAppShutdown"}));
    EXPECT_TRUE(refused.empty());

    channel.Close();
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "closing removes the socket";
    EXPECT_FALSE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));
    CloseHandle(mutex);
}

TEST(InstanceChannel, RefusesAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to connect as another user";
    const std::wstring name = UniqueName() + L"-other";
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    std::vector<std::string> commands, refused;
    qel::CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(name.c_str(), [&](const std::string& c) { commands.push_back(c); },
                               [&](const std::string& r) { refused.push_back(r); }));
    const std::string path = qel::CInstanceChannel::SocketPath(name.c_str());
    const pid_t child = ::fork();
    if (child == 0) {
        // Another effective user whose file access still reaches the folder,
        // so that only the peer check stands in the way.
        if (::setresuid(0, 65534, 0) != 0) ::_exit(2);
        ::setfsuid(0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(1);
        ::_exit(::write(fd, "QelAppShutdown\n", 15) == 15 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    channel.AcceptPending();
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("uid 65534"), std::string::npos);
    channel.Close();
    CloseHandle(mutex);
}

} // namespace
