// The chart program and the DDE server: started from the program's own
// folder by absolute path (never from the working folder or PATH) with an
// argument vector, and the hub's secret in their environment. The activity
// log shows the command line the arguments make.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "Platform/Core/NamedMutex.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Process.h"

namespace {

constexpr int KindChartWindow = 162;
constexpr int KindChartProgram = 118;
constexpr UINT IdsDdeMutex = 3342;
constexpr unsigned DdeRight = 0x4;   // Features bit 2

// Text that goes into an argument: no control characters, no quotes.
bool IsPlainText(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (const TCHAR c = text[i]; c < 0x20 || c == 0x7F || c == _T('"') || c == _T('\''))
            return false;
    return true;
}

CString ArgumentOf(LPCTSTR format, const CString& value)
{
    CString text;
    text.Format(format, value.GetString());
    return text;
}

CString NumberArgument(LPCTSTR format, int value)
{
    CString text;
    text.Format(format, value);
    return text;
}

} // namespace

CString CGlobal::LaunchLogLine(LPCTSTR program, const std::vector<CString>& arguments)
{
    CString line = program;
    for (const CString& argument : arguments)
        line += _T(" ") + argument;
    return line;
}

DWORD CGlobal::StartSatelliteProgram(LPCTSTR program, const std::vector<CString>& arguments) const
{
    if (StartSatelliteHook)
        return StartSatelliteHook(qel::ProgramBesideModule(program, ProgramFolder), arguments);
    std::vector<CString> command{CString(program)};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return StartApp(command, false, HubEnvironment(), ProgramFolder);
}

std::vector<CString> CGlobal::ChartArguments(const CString& symbol, int windowNumber) const
{
    const CString trader = CmdLine.m_strPid.IsEmpty() ? LoginId : CmdLine.m_strPid;
    std::vector<CString> arguments = {
        ArgumentOf(_T("/Pid:%s"), trader),
        ArgumentOf(_T("/OriginPid:%s"), trader),
        _T("/ServerIp:127.0.0.1"),
        NumberArgument(_T("/ServerPort:%d"), static_cast<int>(ClientPort)),
        NumberArgument(_T("/AppID:%d"), windowNumber > 0 ? windowNumber : CmdLine.m_nAppID),
        ArgumentOf(_T("/Sym:%s"), symbol),
        ArgumentOf(_T("/Lang:%s"), LanguageCode),
        ArgumentOf(_T("/Code:%s"), ApplicationCode),
    };
    if (CmdLine.Admin)
        arguments.push_back(_T("/Admin"));
    // Always: this is the manager.
    arguments.push_back(_T("/MGR"));
    arguments.push_back(ArgumentOf(_T("/Label:%s"), CmdLine.Label));
    if (DemoFlag)
        arguments.push_back(_T("/Demo"));
    if (MarketDataDelayed)
        arguments.push_back(_T("/Delay"));
    return arguments;
}

bool CGlobal::LaunchChart(CString symbol, int windowNumber)
{
    const int limit = StationCfg.GetMaxWindowsPerKind();
    if (limit > 0 && CountWindowsOfKind(KindChartWindow) + CountWindowsOfKind(KindChartProgram) >= limit)
        return false;
    if (!StationCfg.IsChartProgramAllowed())
        return false;
    symbol.Replace(_T(' '), _T('-'));
    const std::vector<CString> arguments = ChartArguments(symbol, windowNumber);
    for (const CString& argument : arguments) {
        if (!IsPlainText(argument)) {
            WriteActivityLog(_T("Chart not started: a symbol or label with control characters or quotes."));
            return false;
        }
    }
    WriteActivityLog(LaunchLogLine(_T("Chart.exe"), arguments));
    return StartSatelliteProgram(_T("Chart"), arguments) != 0;
}

bool CGlobal::IsDdeServerRunning() const
{
    return IsNamedMutexHeld(LoadResString(IdsDdeMutex));
}

bool CGlobal::ToggleDdeServer()
{
    if (IsDdeServerRunning()) {
        CloseDdeServer();
        return false;
    }
    if ((StationCfg.Features & DdeRight) == 0 || StationCfg.GetStationLiteMode() == _T('L'))
        return false;
    const CString trader = CmdLine.m_strPid.IsEmpty() ? LoginId : CmdLine.m_strPid;
    const std::vector<CString> arguments = {
        ArgumentOf(_T("/Pid:%s"), trader),
        ArgumentOf(_T("/OriginPid:%s"), trader),
        _T("/ServerIp:127.0.0.1"),
        NumberArgument(_T("/ServerPort:%d"), static_cast<int>(ClientPort)),
        _T("/MGR"),
    };
    for (const CString& argument : arguments)
        if (!IsPlainText(argument))
            return false;
    WriteActivityLog(LaunchLogLine(_T("QelDde.exe"), arguments));
    return StartSatelliteProgram(_T("QelDde"), arguments) != 0;
}
