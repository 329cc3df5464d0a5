// A program a test starts ends with the test program, also when the test
// program aborts (its watchdog, a sanitizer) and runs no destructor: left
// running, it would hold the test runner's output pipe open.
#include "peers/ChildProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using qel::peers::CChildProgram;

// Whether process `pid` has ended (gone, or a zombie nobody reaped yet).
bool Ended(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text))
        return true;
    const std::size_t close = text.rfind(')');
    return close == std::string::npos || text.compare(close + 1, 3, " Z ") == 0;
}

// Run only as the helper program of the test below: starts a child that
// would run for a minute, tells its process id, and aborts.
TEST(ChildProgramHelper, AbortsWithAChildRunning)
{
    if (std::getenv("QEL_CHILD_PROGRAM_HELPER") == nullptr)
        GTEST_SKIP() << "the helper of ChildProgram.EndsWhenTheTestProgramAborts";
    CChildProgram child("/bin/sh", {{"-c", "echo PID=$$; echo READY; exec sleep 60"}, {}, {}, false});
    std::map<std::string, std::string> values;
    if (!child.ReadUntil("READY", values, std::chrono::seconds(30)))
        std::_Exit(3);
    std::printf("PID=%s\nREADY\n", values["PID"].c_str());
    std::fflush(stdout);
    std::abort();
}

TEST(ChildProgram, EndsWhenTheTestProgramAborts)
{
    CChildProgram helper("/proc/self/exe", {{"--gtest_filter=ChildProgramHelper.AbortsWithAChildRunning"},
                                            {"QEL_CHILD_PROGRAM_HELPER=1"}, {}, false});
    ASSERT_TRUE(helper.Started());
    std::map<std::string, std::string> values;
    ASSERT_TRUE(helper.ReadUntil("READY", values, std::chrono::seconds(30)));
    const pid_t child = static_cast<pid_t>(std::stol(values["PID"]));
    ASSERT_GT(child, 0);
    EXPECT_EQ(helper.WaitExit(std::chrono::seconds(30)), 128 + SIGABRT);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Ended(child) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(Ended(child)) << "the helper's child still runs";
    if (!Ended(child))
        ::kill(child, SIGKILL);
}

} // namespace
