/*
 * Checks the channel through which one process hands commands to an instance that is already
 * running, over a Unix socket beside the named mutex's file. Listen makes the socket, Send
 * connects and leaves a command, and AcceptPending passes waiting commands to one callback and
 * refusals to the other. Sender and listener share a thread in the first two tests, which works
 * because Send does not wait for AcceptPending. The last test forks a child under another user id
 * to see it turned away.
 */
#include <sys/fsuid.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Core/InstanceChannel.h"
#include "Platform/Core/NamedMutex.h"

namespace {

// The process id keeps test runs that go on at the same time from meeting on one mutex and socket.
std::wstring UniqueName()
{
    return L"QelChannelTest-" + std::to_wstring(::getpid());
}

// XDG_RUNTIME_DIR pointed, for one test, at a fresh folder whose path is
// longer than a socket address holds.
class DeepRuntimeFolder {
public:
    DeepRuntimeFolder()
    {
        char pattern[] = "/tmp/qel-channel-XXXXXX";
        // On failure both paths stay empty: the test asserts on Path(), and the destructor then
        // changes nothing.
        if (!::mkdtemp(pattern))
            return;
        m_root = pattern;
        // With the 23 characters of the root, two slashes and two names of 60, the path has 145
        // characters.
        m_path = m_root + "/" + std::string(60, 'r') + "/" + std::string(60, 'u');
        std::filesystem::create_directories(m_path);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Remembers whether the variable existed, so that an unset one is unset again rather than
        // left empty. Its text is copied before setenv, which may invalidate the pointer.
        m_hadOld = old != nullptr;
        if (old)
            m_old = old;
        ::setenv("XDG_RUNTIME_DIR", m_path.c_str(), 1);
    }
    // A copy would restore the variable and delete the folder a second time.
    DeepRuntimeFolder(const DeepRuntimeFolder&) = delete;
    DeepRuntimeFolder& operator=(const DeepRuntimeFolder&) = delete;
    ~DeepRuntimeFolder()
    {
        if (m_root.empty())
            return;
        m_hadOld ? ::setenv("XDG_RUNTIME_DIR", m_old.c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    const std::string& Path() const { return m_path; }

private:
    std::string m_root, m_path, m_old;
    bool m_hadOld = false;
};

TEST(InstanceChannel, CarriesCommandsFromTheSameUserBesideTheMutex)
{
    const std::wstring name = UniqueName();
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    const std::string path = qel::CInstanceChannel::SocketPath(name.c_str());
    EXPECT_EQ(path, NamedMutexFilePath(name.c_str()) + ".sock");
    EXPECT_FALSE(qel::CInstanceChannel::Send(name.c_str(), "Restore")) << "nobody listens yet";

    { std::ofstream stale(path); stale << "left by a dead instance"; }
    // Declared before the channel, whose callbacks refer to them, so that they are destroyed after
    // it.
    std::vector<std::string> commands, refused;
    qel::CInstanceChannel channel;
    ASSERT_TRUE(channel.Listen(name.c_str(), [&](const std::string& c) { commands.push_back(c); },
                               [&](const std::string& r) { refused.push_back(r); }))
        << "a stale socket file is replaced";
    struct stat folder {};
    ASSERT_EQ(::stat(path.substr(0, path.rfind('/')).c_str(), &folder), 0);
    // The mask 077 picks out the rights of group and others; mode 0700 leaves 0.
    EXPECT_EQ(folder.st_mode & 077, 0u) << "the folder is the user's alone";

    EXPECT_TRUE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));
    EXPECT_TRUE(qel::CInstanceChannel::Send(name.c_str(), "QelAppShutdown"));
    // Both commands were sent before anything was accepted, so one call has to take all that wait,
    // in the order sent.
    channel.AcceptPending();
    EXPECT_EQ(commands, (std::vector<std::string>{"Restore", "QelAppShutdown"}));
    EXPECT_TRUE(refused.empty());

    channel.Close();
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "closing removes the socket";
    EXPECT_FALSE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));
    CloseHandle(mutex);
}

// The runtime folder may lie deeper than a socket address (sun_path, 108
// bytes) reaches, as the one a test run gets inside its build tree does:
// the socket is still made there, found and removed.
TEST(InstanceChannel, WorksInARuntimeFolderDeeperThanASocketAddress)
{
    const DeepRuntimeFolder runtime;
    ASSERT_FALSE(runtime.Path().empty());
    const std::wstring name = UniqueName() + L"-deep";
    HANDLE mutex = CreateMutex(nullptr, FALSE, name.c_str());
    ASSERT_NE(mutex, nullptr);
    const std::string path = qel::CInstanceChannel::SocketPath(name.c_str());
    // Searching backwards from position 0 can match only at the start, which makes this a test for
    // the prefix.
    EXPECT_EQ(path.rfind(runtime.Path() + "/qel/", 0), 0u) << path;
    EXPECT_GT(path.size(), sizeof(sockaddr_un::sun_path));
    std::vector<std::string> commands;
    {
        // This channel is never closed by hand; the end of the block must remove the socket, as
        // the check after it expects.
        qel::CInstanceChannel channel;
        ASSERT_TRUE(channel.Listen(name.c_str(), [&](const std::string& c) { commands.push_back(c); }, nullptr));
        struct stat socket {};
        // lstat does not follow links, so a link to a socket kept elsewhere would not pass.
        ASSERT_EQ(::lstat(path.c_str(), &socket), 0) << "the socket is the file beside the mutex";
        EXPECT_TRUE(S_ISSOCK(socket.st_mode));
        EXPECT_TRUE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));
        channel.AcceptPending();
        EXPECT_EQ(commands, std::vector<std::string>{"Restore"});
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0) << "closing removes the socket";
    EXPECT_FALSE(qel::CInstanceChannel::Send(name.c_str(), "Restore"));

    // A name whose file alone is too long for an address has no channel.
    const std::wstring longName = name + std::wstring(120, L'n');
    // The mutex can still have this name: the 120 added letters exceed the 108 bytes of a socket
    // address but not the usual 255 of a file name.
    HANDLE longMutex = CreateMutex(nullptr, FALSE, longName.c_str());
    ASSERT_NE(longMutex, nullptr);
    qel::CInstanceChannel channel;
    EXPECT_FALSE(channel.Listen(longName.c_str(), nullptr, nullptr));
    EXPECT_FALSE(qel::CInstanceChannel::Send(longName.c_str(), "Restore"));

    CloseHandle(longMutex);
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
    // The child leaves only through _exit, so it never runs the destructors of the copied channel
    // or the rest of the test program. Each exit code from 1 to 4 names the step that failed.
    if (child == 0) {
        // Another effective user whose file access still reaches the folder,
        // so that only the peer check stands in the way.
        if (::setresuid(0, 65534, 0) != 0) ::_exit(2);
        ::setfsuid(0);
        // By its name within the folder, which may lie deeper than a
        // socket address reaches.
        const std::size_t slash = path.rfind('/');
        if (::chdir(path.substr(0, slash).c_str()) != 0) ::_exit(4);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // One byte less than the array is copied, so the zeroed structure keeps its terminator.
        path.copy(address.sun_path, sizeof address.sun_path - 1, slash + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(1);
        ::_exit(::write(fd, "QelAppShutdown\n", 15) == 15 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Exit code 0 proves that the child connected and wrote its command. Otherwise an empty
    // command list could just mean that nothing ever arrived.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    channel.AcceptPending();
    EXPECT_TRUE(commands.empty());
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("uid 65534"), std::string::npos);
    channel.Close();
    CloseHandle(mutex);
}

} // namespace
