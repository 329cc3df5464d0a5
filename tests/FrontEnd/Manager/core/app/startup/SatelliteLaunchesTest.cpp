// The chart program's start: a fake "Chart" in the program's folder writes
// the arguments and the environment it got, and the activity log shows the
// command line they make.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Starts the chart program for real from a temporary folder, or counts starts through a hook, on a
// global that is filled by hand and has no app.
class SatelliteLaunches : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = fs::temp_directory_path() / ("qel-launch-" + std::to_string(::getpid()));
        fs::create_directories(m_folder);
        const fs::path program = m_folder / "Chart";
        // Writes one argument per line, then the secret, to a temporary name and renames it at the
        // end. Received waits for the final name and so never reads a half-written file.
        std::ofstream(program) << "#!/bin/sh\n"
                                  "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/argv.tmp\"\n"
                                  "printf '%s\\n' \"$QEL_HUB_SECRET\" >> \"$(dirname \"$0\")/argv.tmp\"\n"
                                  "mv \"$(dirname \"$0\")/argv.tmp\" \"$(dirname \"$0\")/argv.txt\"\n";
        ::chmod(program.c_str(), 0755);
        Global.ProgramFolder = CString(m_folder.c_str());
        Global.CmdLine.m_strPid = _T("JSMITH");
        Global.ClientPort = 19060;
        Global.CmdLine.m_nAppID = 7;
        Global.LanguageCode = _T("ENG");
        Global.ApplicationCode = _T("QX");
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
    }
    void TearDown() override
    {
        // The list holds plain pointers to sockets that a test made with new, so they are deleted
        // here.
        while (!Global.ClientSockets.IsEmpty())
            delete Global.ClientSockets.RemoveHead();
        fs::remove_all(m_folder);
    }
    // The arguments the fake program got, then its hub secret; empty when
    // it did not run within two seconds.
    std::vector<std::string> Received()
    {
        const fs::path file = m_folder / "argv.txt";
        // 200 waits of 10 milliseconds make the two seconds.
        for (int i = 0; i < 200 && !fs::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // Removed so that the next case waits for its own program's output and does not read this
        // one's again.
        fs::remove(file);
        return lines;
    }

    CGlobal Global;
    std::vector<std::string> Log;

private:
    fs::path m_folder;
};

TEST_F(SatelliteLaunches, TheChartProgramGetsItsArgumentsOneByOne)
{
    struct Case {
        const char* what;
        const wchar_t* symbol;
        bool admin;
        const wchar_t* label;
        bool demo, delay;
        std::vector<std::string> tail;   // from /Sym: on
    };
    const Case cases[] = {
        {"a blank becomes a dash", L"BRK B", false, L"", false, false,
         {"/Sym:BRK-B", "/Lang:ENG", "/Code:QX", "/MGR", "/Label:"}},
        {"the menu's empty symbol", L"", false, L"", false, false, {"/Sym:", "/Lang:ENG", "/Code:QX", "/MGR", "/Label:"}},
        {"admin, label, demo and delay", L"IBM", true, L"Desk 2", true, true,
         {"/Sym:IBM", "/Lang:ENG", "/Code:QX", "/Admin", "/MGR", "/Label:Desk 2", "/Demo", "/Delay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.CmdLine.Admin = c.admin;
        Global.CmdLine.Label = c.label;
        Global.DemoFlag = c.demo;
        Global.MarketDataDelayed = c.delay; // the server's delay notice (90015)
        Log.clear();
        ASSERT_TRUE(Global.LaunchChart(c.symbol));
        // These five arguments are the same in each case. Only the Pid was set, so /OriginPid:
        // repeats it.
        std::vector<std::string> want = {"/Pid:JSMITH", "/OriginPid:JSMITH", "/ServerIp:127.0.0.1", "/ServerPort:19060",
                                         "/AppID:7"};
        want.insert(want.end(), c.tail.begin(), c.tail.end());
        std::vector<std::string> got = Received();
        ASSERT_FALSE(got.empty());
        EXPECT_EQ(got.back(), std::string(Global.HubSecret.GetString())) << "the secret comes in the environment";
        // Taken off because the secret is not an argument; the comparison then also shows that it
        // was not passed as one.
        got.pop_back();
        EXPECT_EQ(got, want);
        // The log names "Chart.exe" although the file started is "Chart", and joins the arguments
        // with blanks and no quotes. "Desk 2" therefore looks like two words there, while the
        // program receives it as one argument.
        std::string line = "Chart.exe";
        for (const std::string& argument : want)
            line += " " + argument;
        ASSERT_EQ(Log.size(), 1u);
        EXPECT_EQ(Log[0], line);
    }
    // The line as the command line always read, for the last case.
    EXPECT_EQ(Log[0], "Chart.exe /Pid:JSMITH /OriginPid:JSMITH /ServerIp:127.0.0.1 /ServerPort:19060 /AppID:7 "
                      "/Sym:IBM /Lang:ENG /Code:QX /Admin /MGR /Label:Desk 2 /Demo /Delay");
}

TEST_F(SatelliteLaunches, NothingStartsAtTheLimitWithoutTheRightOrForUnsafeText)
{
    struct Case {
        const char* what;
        const wchar_t* symbol;
        const wchar_t* label;
        int chartPrograms;
    };
    const Case cases[] = {
        {"a quote in the symbol", L"IBM\" /Admin", L"", 0},
        {"a control character in the label", L"IBM", L"Desk\n2", 0},
        {"a limit of 3: one chart window and two chart programs", L"IBM", L"", 2},
    };
    int starts = 0;
    // Counts starts in place of running a program. The result is never zero, so a start that gets
    // this far succeeds.
    Global.StartSatelliteHook = [&starts](const CString&, const std::vector<CString>&) { return DWORD(++starts); };
    Global.StationCfg.Features3 = 0x20 | 0x4000000;   // limit mode with the chart program's right
    // The limit covers windows and programs together: the frame below plus the last case's two
    // clients make 3, which leaves no room for another. The first two cases have only the frame
    // and are refused for their text.
    Global.StationCfg.MaxWndPerType = 3;
    CBaseFrame chartWindow(162);
    Global.Frames.AddTail(&chartWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.CmdLine.Label = c.label;
        for (int i = 0; i < c.chartPrograms; ++i) {
            auto* client = new CDataSocket(HWND{});
            // Marks the client as a chart program, so that it counts towards the limit.
            client->ProcessType = 118;
            Global.ClientSockets.AddTail(client);
        }
        EXPECT_FALSE(Global.LaunchChart(c.symbol));
    }
    // The frame is a local object, so the list must let go of it before the test ends.
    Global.Frames.RemoveAll();
    Global.StationCfg.Features3 = 0x20;   // limit mode without the right
    // With a limit of 0 the two clients still in the list do not block a start, as the last launch
    // shows, so the refusal here comes from the missing right alone.
    Global.StationCfg.MaxWndPerType = 0;
    Global.CmdLine.Label = _T("");
    EXPECT_FALSE(Global.LaunchChart(_T("IBM")));
    EXPECT_EQ(starts, 0);
    Global.StationCfg.Features3 = 0x20 | 0x4000000;
    EXPECT_TRUE(Global.LaunchChart(_T("IBM"))) << "the same start with the right";
    EXPECT_EQ(starts, 1);
}

} // namespace
