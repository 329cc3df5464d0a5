// Window programs the chart program starts (another chart): from its own
// folder by absolute path, with an argument vector and the hub's secret in
// the new program's environment only; never through a shell.
#include "FrontEnd/Chart/MainFrame.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Manager/net/HubProof.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Process.h"

std::vector<CString> CQELMainFrame::HelperProgramArguments(const std::vector<CString>& switches) const
{
    const qel::chart::CQelCmdLineInfo& cmd = ChartCommandLine();
    CString port;
    port.Format(L"/ServerPort:%d", cmd.m_nServerPort);
    std::vector<CString> arguments = {L"/Pid:" + cmd.m_strPid, L"/OriginPid:" + cmd.m_strOriginPid,
                                      L"/ServerIp:" + cmd.m_strServerIP, port, L"/IniFile:" + m_strIniFile};
    arguments.insert(arguments.end(), switches.begin(), switches.end());
    return arguments;
}

bool CQELMainFrame::StartHelperProgram(const CString& program, const std::vector<CString>& switches)
{
    // Only a program's name: no folder of another place, no way up.
    if (program.IsEmpty() || program.FindOneOf(L"/\\") >= 0 || program == L"." || program == L"..")
        return false;
    const CString path = qel::ProgramBesideModule(program);
    if (path.IsEmpty())
        return false;
    const std::vector<CString> arguments = HelperProgramArguments(switches);
    if (StartProgramHook)
        return StartProgramHook(path, arguments) != 0;
    const ProgramEnvironment environment = {{CString(HubSecretVariable), CString(qel::chart::HubSecret())}};
    return StartProgramAt(path, arguments, environment) != 0;
}
