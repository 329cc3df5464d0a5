/*
 * Checks the chart program's start: switches become fields, PrepareChartStart turns those into a
 * language module, a symbol and a locale, and the helpers of the hub login judge addresses,
 * challenges, pauses and the secret. The parsing tests work on a fresh object each. The start
 * tests work on state of the whole process, so the locale test puts back what it changed, and the
 * box that is expected gets its answer queued beforehand.
 */
#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartCmdLineInfo.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Manager/net/HubProof.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

void QelLinkResources_Chart();

namespace {

using qel::chart::CQelCmdLineInfo;

std::unique_ptr<CQelCmdLineInfo> Parse(std::vector<CString> arguments)
{
    auto info = std::make_unique<CQelCmdLineInfo>();
    ParseCommandLine(*info, arguments);
    return info;
}

TEST(ChartCmdLine, SwitchesMatchWithoutCaseAndTakeTheirValues)
{
    // The rows differ in how a value is kept: 4711x is read up to its first non-digit, demo1 is
    // stored in upper case, por keeps its case (the choice of the module depends on it), and Admin
    // is taken without a slash. The symbol still has its dash here.
    struct Case {
        const wchar_t* argument;
        void (*check)(const CQelCmdLineInfo&);
    } cases[] = {
        {L"/serverip:127.0.0.1", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strServerIP, L"127.0.0.1"); }},
        {L"/ServerIP:127.0.0.2", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strServerIP, L"127.0.0.2"); }},
        {L"/ServerPort:4711x", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_nServerPort, 4711); }},
        {L"/Pid:demo1", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strPid, L"DEMO1"); }},
        {L"Admin", [](const CQelCmdLineInfo& c) { EXPECT_TRUE(c.m_bAdmin); }},
        {L"/Lang:por", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strLang, L"por"); }},
        {L"/Label:Desk 2", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strLabel, L"Desk 2"); }},
        {L"/Demo", [](const CQelCmdLineInfo& c) { EXPECT_TRUE(c.m_bDemo); }},
        {L"/Delay", [](const CQelCmdLineInfo& c) { EXPECT_TRUE(c.m_bDelay); }},
        {L"/MGR", [](const CQelCmdLineInfo& c) { EXPECT_TRUE(c.m_bMgr); }},
        {L"/AppID:3", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_nAppID, 3); }},
        {L"/Sym:GLD-X", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strSym, L"GLD-X"); }},
        {L"/Code:XY", [](const CQelCmdLineInfo& c) { EXPECT_EQ(c.m_strCode, L"XY"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.argument).GetString());
        const auto info = Parse({c.argument});
        c.check(*info);
        EXPECT_EQ(info->m_strUnknown.GetSize(), 0);
    }
}

TEST(ChartCmdLine, DdeIsTakenByTheProgramsOwnParser)
{
    const auto info = Parse({L"/DDE"});
    EXPECT_TRUE(info->m_bDde);
    // MFC's own parser answers /dde with the FileDDE shell command; FileNew shows that the switch
    // did not get that far.
    EXPECT_EQ(info->m_nShellCommand, CCommandLineInfo::FileNew);
    EXPECT_EQ(info->m_strUnknown.GetSize(), 0);
}

TEST(ChartCmdLine, TheLanguageIsChosenByExactCase)
{
    // In lower case por gets the English module, just as the empty name does.
    EXPECT_EQ(qel::chart::LanguageModuleName(L"por"), L"Plotverbis_ENG.dll");
    EXPECT_EQ(qel::chart::LanguageModuleName(L""), L"Plotverbis_ENG.dll");
    EXPECT_EQ(qel::chart::LanguageModuleName(L"POR"), L"Plotverbis_POR.dll");
    EXPECT_EQ(qel::chart::LanguageModuleName(L"CHI"), L"Plotverbis_CHI.dll");
}

TEST(ChartStart, TheStartTurnsTheSymbolsDashIntoABlankAndFindsOnlyTheEnglishModule)
{
    QelLinkResources_Chart();
    qel::gui::EnsureToolkit();
    ASSERT_TRUE(PrepareChartStart({L"/Sym:GLD-X", L"/Lang:por"}));
    // The parser keeps GLD-X as typed, so the blank comes from PrepareChartStart.
    EXPECT_EQ(ChartCommandLine().m_strSym, L"GLD X");
    EXPECT_NE(AfxGetResourceHandle(), nullptr);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());

    // No module of that name: the box, and the start goes on.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(PrepareChartStart({L"/Lang:POR"}));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Error: Cannot find resource dll.");
    EXPECT_NE(AfxGetResourceHandle(), LoadLibrary(L"Plotverbis_ENG.dll"));
}

TEST(ChartStart, TheRuntimeTakesTheUsersLocaleButWritesNumbersWithAPoint)
{
    const char* before = std::getenv("LC_ALL");
    // Copied before setenv, which may invalidate the pointer getenv gave; afterwards that pointer
    // serves only to tell set from unset. The name from setlocale is copied too, as a later call
    // may overwrite it.
    const std::string saved = before != nullptr ? before : "";
    const std::string ctype = std::setlocale(LC_CTYPE, nullptr);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    QelLinkResources_Chart();
    qel::gui::EnsureToolkit();
    ASSERT_TRUE(PrepareChartStart({L"/Lang:ENG"}));
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
    // C.UTF-8 writes a point too, so the category's name is what tells the two locales apart.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 1.5);
    EXPECT_STREQ(text, "1.50");
    if (before != nullptr)
        ::setenv("LC_ALL", saved.c_str(), 1);
    else
        ::unsetenv("LC_ALL");
    // LC_ALL resets LC_CTYPE as well, so the saved LC_CTYPE has to be set after it.
    std::setlocale(LC_ALL, "C");
    std::setlocale(LC_CTYPE, ctype.c_str());
    qel::gui::TakeMessageBoxRecords();
}

// Timer ticks, socket notices and decoded protocol messages come many a
// second: none of them runs the command-state updates; other messages do.
TEST(ChartStart, OnlyMessagesOfTheTraderStartIdleProcessing)
{
    CQELChartApp app;
    // WM_APP + 1 and WM_APP + 2 differ, so the exemption is for single messages and not for the
    // whole range above WM_APP.
    const struct {
        UINT message;
        BOOL idle;
    } cases[] = {
        {WM_TIMER, FALSE},
        {0x0373, FALSE},
        {WM_APP + 1, FALSE},
        {WM_PAINT, FALSE},
        {WM_COMMAND, TRUE},
        {WM_KEYDOWN, TRUE},
        {WM_APP + 2, TRUE},
    };
    for (const auto& c : cases) {
        MSG msg{};
        msg.message = c.message;
        EXPECT_EQ(app.IsIdleMessage(&msg), c.idle) << std::hex << c.message;
    }
}

TEST(ChartStart, ASecondProgramStartsWithTheFirstInstanceFlagOff)
{
    // Another chart program holds the name.
    HANDLE other = CreateMutex(nullptr, FALSE, L"VelmoraTrader-Chart");
    // Created without being owned: the mere existence of the name makes TakeInstanceMutex answer
    // FALSE, not a wait for ownership.
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(TakeInstanceMutex());
    CloseHandle(other);
}

} // namespace

namespace {

TEST(ChartHubLogin, OnlyAHubOnThisMachineIsConnected)
{
    struct Case {
        const wchar_t* address;
        bool loopback;
    } cases[] = {{L"127.0.0.1", true}, {L"127.5.6.7", true}, {L"::1", true}, {L"10.0.0.1", false},
                 {L"192.168.1.2", false}, {L"localhost", false}, {L"", false}, {L"127.0.0.1 ", false}};
    for (const Case& c : cases)
        EXPECT_EQ(qel::chart::IsLoopbackAddress(c.address), c.loopback) << CStringA(c.address).GetString();
}

TEST(ChartHubLogin, AChallengeIsBoundedHex)
{
    EXPECT_TRUE(qel::chart::IsUsableChallenge("0a1b2c3d"));
    EXPECT_FALSE(qel::chart::IsUsableChallenge(""));
    EXPECT_FALSE(qel::chart::IsUsableChallenge("zz"));
    // The letter a is a hex digit, so it is the one character too many that gets this text
    // refused.
    EXPECT_FALSE(qel::chart::IsUsableChallenge(CStringA('a', qel::chart::MaxChallengeLength + 1)));
}

TEST(ChartHubLogin, TheRetryPauseDoublesUpToItsBoundAndStartsAgainAfterALogin)
{
    qel::chart::CHubRetryPause pause;
    // After 6400 doubling would give 12800, which is cut to 10000 and stays there.
    const unsigned want[] = {100, 200, 400, 800, 1600, 3200, 6400, 10000, 10000};
    for (const unsigned ms : want)
        EXPECT_EQ(pause.Next(), ms);
    EXPECT_EQ(pause.Coming(), 10000u);
    pause.Reset();
    EXPECT_EQ(pause.Next(), 100u);
    EXPECT_EQ(pause.Coming(), 200u);
}

TEST(ChartHubLogin, TheSecretLeavesTheEnvironment)
{
    setenv(HubSecretVariable, "s3cret", 1);
    qel::chart::TakeHubSecret();
    // Once taken, the secret is held by the program itself, and child processes no longer inherit
    // it through the environment.
    EXPECT_EQ(std::getenv(HubSecretVariable), nullptr);
    EXPECT_EQ(qel::chart::HubSecret(), "s3cret");
    qel::chart::WipeHubSecret();
    EXPECT_TRUE(qel::chart::HubSecret().IsEmpty());
}

} // namespace
