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
        EXPECT_EQ(H.Global->EchoFlag, (flags & 0x02) != 0);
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

// The order types follow the connect server's login switch 0x01: while it
// is on, a station without the server-stop right (Features bit 8) is
// offered no S-STP types; with the right it keeps them.
TEST_F(LoginValuesEndToEnd, TheServerStopSwitchTakesTheServerStopTypesFromAStationWithoutTheRight)
{
    struct Case {
        const char* what;
        int flags;
        unsigned features;
        bool offered;
    };
    const Case cases[] = {
        {"switch off", 0x02, 0, true},
        {"switch on, no right", 0x01 | 0x02, 0, false},
        {"switch on, the right", 0x01 | 0x02, 0x100, true},
    };
    bool first = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPeerStation station = Peers.Station();
        station.SessionFlags = c.flags;
        station.Features[0] = c.features;
        Peers.SetStation(station);
        ASSERT_TRUE(first ? LogIn() : RestartAndLogIn()) << H.LogText();
        first = false;
        const CStringList& types = H.Global->Settings.TypeList;
        EXPECT_EQ(types.Find(_T("S-STP")) != nullptr, c.offered);
        EXPECT_EQ(types.Find(_T("S-STP LMT")) != nullptr, c.offered);
    }
}

} // namespace
