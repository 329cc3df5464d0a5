/*
 * Feeds tokens one by one to a command-line parser and checks the fields they set, without
 * starting the application.
 */
#include "FrontEnd/Manager/core/app/startup/QelCmdLineInfo.h"

#include <gtest/gtest.h>

namespace {

TEST(QelCmdLineInfo, MatchesSwitchesByTheirStartWithoutRegardToCase)
{
    CQelCmdLineInfo info;
    // A slash, a dash or no prefix are all accepted, and extra letters after a switch do no harm:
    // "ListOEX" sets ListOe. Quote servers add up in order, so "qcs:qhost:19000" gives the first
    // host and port and the later tokens append to them, while "/Qcs:nohost" has no port and adds
    // nothing.
    for (const wchar_t* token : {L"qcs:qhost:19000", L"/Qcs:nohost", L"-MultiInstance", L"ListOEX", L"Label:",
                                 L"Pid:TRADER1", L"QuoteServerIP:a", L"QuoteServerIP:b", L"QuoteServerPort:7",
                                 L"QuoteServerPort:8", L"NoSSL", L"noaxdelay", L"Cs:chost", L"ServerIP:sip"})
        info.ParseToken(token);
    EXPECT_EQ(info.QuoteServerIps, (std::vector<CString>{L"qhost", L"a", L"b"}));
    EXPECT_EQ(info.QuoteServerPorts, (std::vector<int>{19000, 7, 8}));
    EXPECT_TRUE(info.Multi);
    EXPECT_TRUE(info.ListOe);
    EXPECT_TRUE(info.Label.IsEmpty());
    EXPECT_EQ(info.m_strPid, CString(L"TRADER1")); // the shared switches' part
    EXPECT_FALSE(info.UseSsl);
    EXPECT_FALSE(info.AxDelay);
    EXPECT_EQ(info.m_strServerIP, CString(L"sip")); // "Cs:" without a port sets nothing
    EXPECT_TRUE(info.ParseToken(L"Password:x"));
    EXPECT_FALSE(info.ParseToken(L"Label:DESK2"));
    EXPECT_EQ(info.Label, CString(L"DESK2"));
}

// The partner banner alone, or with the rest of the partner look.
TEST(QelCmdLineInfo, TheBannerSwitches)
{
    struct Case {
        const wchar_t* token;
        bool partnerLook, partnerBanner;
    };
    for (const Case& c : {Case{L"", false, false}, Case{L"/Radudide", false, true}, Case{L"RADUDIDE", false, true},
                          Case{L"-Brackwater", true, true}, Case{L"Raduxide", false, false}}) {
        CQelCmdLineInfo info;
        // The empty token is not parsed, so that case checks the defaults.
        if (*c.token != 0)
            info.ParseToken(c.token);
        // AltBanner implies the banner but not the reverse: "Radudide" gives the banner alone.
        EXPECT_EQ(info.AltBanner, c.partnerLook) << CStringA(c.token).GetString();
        EXPECT_EQ(info.PartnerBanner(), c.partnerBanner) << CStringA(c.token).GetString();
    }
}

} // namespace
