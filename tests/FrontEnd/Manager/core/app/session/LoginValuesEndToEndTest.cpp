// The session values of the peers' login reply through a real login: the
// switches, the dates and the keys of SpecialValues that the satellite
// programs read.
#include "PeerLogin.h"

#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"
#include "peers/PeerMarket.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

class LoginValuesEndToEnd : public CPeerLoginTest {
protected:
    static CString Value(LPCTSTR key)
    {
        TCHAR buffer[64] = {};
        GetPrivateProfileString(_T("SpecialValues"), key, _T("<none>"), buffer, 64, _T(".\\$QelValues.ini"));
        return buffer;
    }
    // Logs in with these session switches and data exchange switch and
    // checks what the login left behind.
    void LogInWith(int flags, bool iniDataXch)
    {
        CPeerStation station = Peers.Station();
        station.SessionFlags = flags;
        station.IniDataXch = iniDataXch;
        Peers.SetStation(station);
        ASSERT_TRUE(LogIn()) << H.LogText();
        const std::time_t now = Peers.Now();
        EXPECT_EQ(H.Global->ServerStop, (flags & 0x01) != 0);
        EXPECT_EQ(H.Global->SessionFlag2, (flags & 0x02) != 0);
        EXPECT_EQ(H.Global->SessionFlag20, (flags & 0x20) != 0);
        EXPECT_EQ(Value(_T("ServerStop")), (flags & 0x01) != 0 ? L"1" : L"<none>");
        EXPECT_EQ(Value(_T("IniDataXch")), iniDataXch ? L"1" : L"<none>");
        // The last business day before today.
        EXPECT_EQ(Value(_T("PriorDate")),
                  CString(CPeerMarket::BusinessDayBefore(std::string(CStringA(Date(now)).GetString())).c_str()));
        EXPECT_EQ(H.Global->TradingDate, Date(now));
        EXPECT_EQ(H.Global->SettlementDate, Date(now + 2 * 24 * 3600));
        EXPECT_EQ(H.Global->StationType, _T('M'));
        EXPECT_TRUE(H.Global->AllowAcctMaint);
        EXPECT_EQ(H.CountLog("--- Logged in to DBS ---"), 1);
    }
    static CString Date(std::time_t t)
    {
        std::tm parts{};
        localtime_r(&t, &parts);
        char text[16] = {};
        std::strftime(text, sizeof text, "%Y%m%d", &parts);
        return CString(text);
    }
};

TEST_F(LoginValuesEndToEnd, TheDemoStationsValuesAreKept)
{
    LogInWith(0x02, true);
}

TEST_F(LoginValuesEndToEnd, AStoppingServerAndNoDataExchangeAreKeptToo)
{
    LogInWith(0x01 | 0x20, false);
}

} // namespace
