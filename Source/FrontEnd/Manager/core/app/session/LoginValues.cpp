// What a login reply leaves behind: the round trip to each listed server
// before a server is chosen, and the session values of a successful login
// (server clock, market hours, trading dates, session switches, the values
// the satellite programs read, the main window's title).
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/mainframe/MainTitle.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/ServerPing.h"
#include "FrontEnd/Manager/core/app/login/LoginRejectDlg.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Wnd.h"

#include <algorithm>

#include <cstdio>

namespace {
constexpr int PingDeadlineMs = 3000;
constexpr LPCTSTR ValuesIni = _T(".\\$QelValues.ini");
constexpr LPCTSTR SpecialValues = _T("SpecialValues");
constexpr int ShutdownNoticeKind = 199;
constexpr COLORREF ShutdownNoticeColour = 0xFF8000;
constexpr DWORD ShutdownWaitMs = 5000;

// "HHMMSS" on the day of `now`; 0 when the text is not a time.
__time64_t TimeToday(const CStringA& text, __time64_t now)
{
    int h = 0, m = 0, s = 0;
    if (text.GetLength() < 6 || std::sscanf(text.GetString(), "%2d%2d%2d", &h, &m, &s) != 3 || h > 23 || m > 59
        || s > 59)
        return 0;
    const CTime today(now);
    return CTime(today.GetYear(), today.GetMonth(), today.GetDay(), h, m, s).GetTime();
}

} // namespace

void CGlobal::PingLoginServers(CLoginMsg& reply)
{
    const CWaitCursor wait;
    ReportLoginProgress(_T("Pinging IPs..."), false);
    std::vector<CLoginServerItem*> entries;
    std::vector<CStringA> addresses;
    for (const auto& owned : reply.Servers) {
        entries.push_back(owned.get());
        addresses.push_back(owned->Ip);
    }
    if (!ServerPinger)
        ServerPinger = std::make_unique<CIcmpServerPing>();
    CStringA error;
    const std::vector<int> times = ServerPinger->Ping(addresses, PingDeadlineMs, error);
    if (!error.IsEmpty()) {
        CString line;
        line.Format(_T("Servers not pinged: %hs"), error.GetString());
        WriteActivityLog(line);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        CLoginServerItem& entry = *entries[i];
        const int time = i < times.size() ? times[i] : -1;
        // A system that forbids the ping says nothing of the servers: their
        // times stay unknown, so that the choice of servers still has them.
        if (error.IsEmpty())
            entry.PingTime = time;
        CString line;
        if (time >= 0)
            line.Format(_T("RTT:%hs,%hs,%hs:%d->%d ms"), entry.ServerType.GetString(), entry.Region.GetString(),
                        entry.Ip.GetString(), entry.Port, time);
        else
            line.Format(_T("RTT:%hs,%hs,%hs:%d->Unable to ping"), entry.ServerType.GetString(),
                        entry.Region.GetString(), entry.Ip.GetString(), entry.Port);
        WriteActivityLog(line);
    }
}

void CGlobal::ApplyLoginValues(const CLoginMsg& reply)
{
    if (CLoginRejectDlg::IsAgreementWarning(reply)) {
        CLoginRejectDlg dialog(const_cast<CLoginMsg*>(&reply), CWnd::FromHandle(MainWindow()));
        if (DoModalDialog(&dialog, true) != IDOK) {
            CloseWithSave = false;
            PostExit();
        }
    }
    const __time64_t now = Now();
    MarketOpenTime = TimeToday(reply.MarketOpenTime, now);
    MarketCloseTime = TimeToday(reply.MarketCloseTime, now);
    AllowAcctMaint = reply.AllowAcctMaint;
    StationType = static_cast<TCHAR>(reply.StationType);
    TradingDate = CString(reply.Time.Left(8));
    SettlementDate = CString(reply.SettlementDate);
    PriorTradingDate = CString(reply.PriorTradingDate);
    // Bit 1 puts the program in echo mode: no forex, no choice of trader.
    EchoFlag = (reply.Flags & 0x02) != 0;
    ServerStop = (reply.Flags & 0x01) != 0;
    SessionFlag20 = (reply.Flags & 0x20) != 0;
    // Bit 5 marks a demo system: the windows' titles say so.
    const bool wasDemo = DemoFlag;
    DemoFlag = SessionFlag20;
    WritePrivateProfileString(SpecialValues, _T("ServerStop"), ServerStop ? _T("1") : nullptr, ValuesIni);

    if (MainFrame != nullptr && MainFrame->GetSafeHwnd() != nullptr)
        MainFrame->SetWindowTitle(MainTitleText(CmdLine.m_strPid, LayoutFile));
    // Windows open across a login to another kind of system retitle too.
    if (DemoFlag != wasDemo)
        Services.RefreshAllCaptions();

    WritePrivateProfileString(SpecialValues, _T("IniDataXch"), reply.IniDataXch ? _T("1") : nullptr, ValuesIni);
    WritePrivateProfileString(SpecialValues, _T("PriorDate"), PriorTradingDate, ValuesIni);
    WritePrivateProfileString(SpecialValues, _T("StationType"), nullptr, ValuesIni);
    WritePrivateProfileString(SpecialValues, _T("Chart"), nullptr, ValuesIni);
}

void CGlobal::ShowShutdownNotice()
{
    ShowExecutionReport(CWnd::FromHandle(MainWindow()), ProductTitle,
                        _T("Station has been shutdown by a manager.\n\nThe application will close shortly."),
                        _T(""), ShutdownNoticeKind, 0, ShutdownNoticeColour, false);
    if (HWND main = MainWindow()) {
        KillTimer(main, LoginTimer);
        KillTimer(main, QuoteServerTimer);
    }
    PumpMessages(ShutdownWaitMs);
    PostExit();
}

void CGlobal::PumpMessages(DWORD ms)
{
    if (PumpMessagesFor)
        PumpMessagesFor(ms);
    else
        qel::gui::PumpUntil([] { return false; }, ms);
}

void CGlobal::WriteQuoteProviderValues()
{
    WritePrivateProfileString(SpecialValues, _T("SolidState"), _T("1"), ValuesIni);
    const TCHAR provider[2] = {static_cast<TCHAR>(static_cast<unsigned char>(QuoteProvider)), 0};
    WritePrivateProfileString(SpecialValues, _T("QuoteProvider"), provider, ValuesIni);
}

void CGlobal::SendStationConfig(CDataSocket* socket)
{
    if (socket == nullptr)
        return;
    CStationConfigMsg config;
    // The items stay the cache's, whatever the send does.
    struct Lent {
        CStationConfigMsg& msg;
        ~Lent() { msg.StationConfigItems.ReleaseAll(); }
    } lent{config};
    Cache.FillStationConfigMsg(config);
    socket->Send(&config, false);
}
