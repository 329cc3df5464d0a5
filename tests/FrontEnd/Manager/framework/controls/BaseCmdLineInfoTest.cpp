/*
 * Feeds argument lists to the command-line parser and checks the fields it fills. A case holds a
 * label, the arguments and a predicate; the arguments are parsed into an info object, then the
 * predicate and the switches left to the base class are checked.
 */
#include "FrontEnd/Manager/framework/controls/BaseCmdLineInfo.h"

#include "ControlsTestSupport.h"

#include <functional>
#include <vector>

namespace {

// Joins the unrecognised switches with a bar, so that /Foo and -Bar:1 read as Foo|Bar:1 and an
// empty list as an empty text.
CString Unknown(const CBaseCmdLineInfo& info)
{
    CString all;
    for (INT_PTR i = 0; i < info.m_strUnknown.GetSize(); ++i)
        all += (i > 0 ? L"|" : L"") + info.m_strUnknown.GetAt(i);
    return all;
}

} // namespace

// Numbers are read up to the first non-digit: 80x gives 80, abc gives 0. A switch matches by its
// beginning, so StartupNow still sets the startup flag.
TEST(BaseCmdLineInfo, TakesTheCommonSwitchesByTheirStart)
{
    struct Case {
        const char* what;
        std::vector<CString> arguments;
        std::function<bool(const CBaseCmdLineInfo&)> holds;
    };
    const std::vector<Case> cases = {
        {"Pid in upper case", {L"/pid:jsmith"}, [](auto& i) { return i.m_strPid == L"JSMITH"; }},
        {"OriginPid in upper case", {L"-originpid:ab1"}, [](auto& i) { return i.m_strOriginPid == L"AB1"; }},
        {"ServerIp any case", {L"/ServerIp:127.0.0.1"}, [](auto& i) { return i.m_strServerIP == L"127.0.0.1"; }},
        {"no slash", {L"Sym:IBM"}, [](auto& i) { return i.m_strSym == L"IBM"; }},
        {"symbol kept as written", {L"/Sym:brk.a"}, [](auto& i) { return i.m_strSym == L"brk.a"; }},
        {"empty argument", {L"/Sym:"}, [](auto& i) { return i.m_strSym.IsEmpty(); }},
        {"port", {L"/ServerPort:19050"}, [](auto& i) { return i.m_nServerPort == 19050; }},
        {"non-numeric port", {L"/ServerPort:abc"}, [](auto& i) { return i.m_nServerPort == 0; }},
        {"port with trailing text", {L"/ServerPort:80x"}, [](auto& i) { return i.m_nServerPort == 80; }},
        {"application id", {L"/AppID:7"}, [](auto& i) { return i.m_nAppID == 7; }},
        {"MGR", {L"/MGR"}, [](auto& i) { return i.m_bMgr; }},
        {"NoQuotes clears the quote flag", {L"/NoQuotes"}, [](auto& i) { return !i.m_bQuote; }},
        {"group", {L"/Group:3"}, [](auto& i) { return i.m_nGroup == 3; }},
        {"startup prefix", {L"/StartupNow"}, [](auto& i) { return i.m_bStartup; }},
        {"side and account", {L"/Side:B", L"/Acct:DEMO-A1"},
            [](auto& i) { return i.m_strSide == L"B" && i.m_strAcct == L"DEMO-A1"; }},
        {"defaults", {}, [](auto& i) {
             // The quote flag starts out set, unlike the other flags here.
             return i.m_strPid.IsEmpty() && i.m_nServerPort == 0 && !i.m_bMgr && i.m_bQuote && !i.m_bStartup &&
                 i.m_nGroup == 0;
         }},
        {"unknown switch reaches the base unchanged", {L"/Foo", L"-Bar:1"},
            [](auto& i) { return Unknown(i) == L"Foo|Bar:1"; }},
        {"a plain argument is the base's file name", {L"layout.lyt"},
            [](auto& i) { return i.m_strFileName == L"layout.lyt" && i.m_nShellCommand == CCommandLineInfo::FileOpen; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, since a flag set by one case would otherwise show in the next.
        CBaseCmdLineInfo info;
        ParseCommandLine(info, c.arguments);
        EXPECT_TRUE(c.holds(info));
        // The label steers the check: a case whose switches go to the base needs the lower-case
        // word unknown in it, or an empty list is demanded.
        if (std::string(c.what).find("unknown") == std::string::npos) {
            EXPECT_EQ(W(Unknown(info)), L"");
        }
    }
    CBaseCmdLineInfo info;
    EXPECT_TRUE(info.IsKindOf(RUNTIME_CLASS(CCommandLineInfo)));
}
