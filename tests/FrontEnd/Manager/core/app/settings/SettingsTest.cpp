#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/station/StationCfg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

void UseSettingsStrings() { QEL_USE_RESOURCES(SettingsStrings); }
void UseCoreStringsForSettings() { QEL_USE_RESOURCES(CoreStrings); }

namespace {

// The program around the settings object: flags to set, and a record of
// the boxes, exits and hot key modes it was asked for.
class CTestHost : public CSettingsHost {
public:
    CString LastStateIni() const override { return LastIni; }
    bool ManagerFlag() const override { return Manager; }
    bool Norcastle() const override { return NorcastleBrand; }
    bool Tamberlyn() const override { return TamberlynBrand; }
    bool MultiSwitch() const override { return Multi; }
    CString LabelSwitch() const override { return Label; }
    bool Tarnwick() const override { return TarnwickSwitch; }
    bool DirectConnect() const override { return Direct; }
    CString CommandLineServerHost() const override { return ServerHost; }
    UINT CommandLineServerPort() const override { return ServerPort; }
    // Stores the rectangle in the order left, top, right, bottom. An empty Placed therefore means
    // that no placement was asked for.
    void PlaceMainFrame(int l, int t, int r, int b) override { Placed = {l, t, r, b}; }
    void ApplyBarState() override { ++BarStates; }
    void SetHotKeyModes(int mode, int overrideKey) override { HotKeys = {mode, overrideKey}; }
    const CStationCfg* Station() const override { return &Cfg; }
    bool LoginFlagsBit0() const override { return LoginFlag; }
    // Null until a test points CacheObject at its own cache. The tests of interest rates,
    // destination info and listing exchanges do this before their first load.
    CBaseCache* Cache() override { return CacheObject; }
    // Notes the instrument of each call, then looks the name up in RealNames. A name without an
    // entry comes back unchanged, so tests only list the destinations whose real name differs.
    CString RealDestination(const CString& dest, wchar_t instrument) const override
    {
        Instruments.push_back(instrument);
        CString real;
        return RealNames.Lookup(dest, real) ? real : dest;
    }
    CStringList* ServerList() override { return &Servers; }
    void ShowError(const CString& text) override { Boxes.push_back(text); }
    void ReportServersExhausted() override { ++GaveUp; }
    void CloseProgram() override { ++Exits; }
    void WriteLog(const CString& line) override { Logged.push_back(line); }

    // The same file that Ini() and IniText() use by default, so values a test seeds there are the
    // ones the settings object reads.
    CString LastIni = _T(".\\$QelLast.ini");
    bool Manager = true, NorcastleBrand = false, TamberlynBrand = false;
    bool Multi = false, TarnwickSwitch = false, Direct = false, LoginFlag = false;
    CString Label, ServerHost;
    UINT ServerPort = 0;
    CStationCfg Cfg;
    CBaseCache* CacheObject = nullptr;
    CStringList Servers;
    CMapStringToString RealNames;
    // Mutable because RealDestination is const and still has to record its calls.
    mutable std::vector<wchar_t> Instruments;
    std::vector<int> Placed;
    int BarStates = 0;
    // Starts as a pair that no test expects, so a later match on (2, 1) shows that SetHotKeyModes
    // was really called.
    std::pair<int, int> HotKeys{-9, -9};
    std::vector<CString> Boxes;
    std::vector<CString> Logged;
    int GaveUp = 0, Exits = 0;
};

// Gives each test its own empty folder, a fresh host and a fresh settings object. Nothing stored
// by one test can reach the next through the files.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseSettingsStrings();
        UseCoreStringsForSettings();
        // mkdtemp replaces the six X characters in place, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/qel-settings-XXXXXX";
        Folder = mkdtemp(pattern);
        // Names such as .\$QelLast.ini are relative, so this must come before the first load or
        // write; otherwise they would resolve outside the temporary folder.
        qel::SetWorkingFolder(qel::FromNativePath(Folder));
        Settings.Host = &Host;
    }
    void TearDown() override
    {
        // The working folder is reset before the folder is deleted, so the process is not left
        // pointing at a folder that no longer exists.
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(Folder);
    }

    // Stores one value and fails the test if the write fails. ASSERT_TRUE returns from this helper
    // only, so the calling test carries on after such a failure.
    void Ini(LPCTSTR section, LPCTSTR key, LPCTSTR value, LPCTSTR file = _T(".\\$QelLast.ini"))
    {
        ASSERT_TRUE(WritePrivateProfileString(section, key, value, file));
    }
    CString IniText(LPCTSTR section, LPCTSTR key, LPCTSTR file = _T(".\\$QelLast.ini"))
    {
        return GetPrivateProfileString(section, key, _T("<none>"), file);
    }
    void PutLines(LPCTSTR file, const std::vector<CString>& lines) { ASSERT_TRUE(WriteUnicodeTextLines(file, lines)); }
    std::vector<CString> Lines(LPCTSTR file)
    {
        std::vector<CString> lines;
        ReadUnicodeTextLines(file, lines);
        return lines;
    }
    // A folder where the file should be: every write of it fails.
    void BlockFile(const char* name) { std::filesystem::create_directory(Folder + "/" + name); }

    std::string Folder;
    CTestHost Host;
    // Declared after Host and so destroyed before it, which keeps the Host pointer valid for the
    // whole life of the settings object.
    CSettings Settings;
};

// Installs a decimal-comma locale for the process and formats numbers on
// another thread while it is in force, as the workers do.
class CommaLocale {
public:
    CommaLocale()
    {
        // setlocale with a null locale only asks for the current name. It is copied into a string
        // because a later setlocale call may overwrite the buffer it returned.
        m_saved = std::setlocale(LC_ALL, nullptr);
        m_ok = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        // Started last, once the comma locale is in force, so the thread does not count the time
        // before the switch. If the locale could not be installed it counts nearly every pass, so
        // Changes() means something only when Installed() is true.
        m_thread = std::thread([this] {
            while (!m_stop) {
                char text[32];
                std::snprintf(text, sizeof text, "%.2f", 1.5);
                // With a decimal comma 1.5 prints as 1,50. Text such as 1.50 means that some code
                // switched the process's locale while this thread was formatting, even if it
                // switched it back afterwards.
                if (std::string(text) != "1,50")
                    ++m_changes;
            }
        });
    }
    ~CommaLocale()
    {
        // The thread is stopped and joined before the old locale returns; otherwise it would count
        // the restore as a change. A thread still joinable when destroyed would also end the
        // program.
        m_stop = true;
        m_thread.join();
        std::setlocale(LC_ALL, m_saved.c_str());
    }
    bool Installed() const { return m_ok; }
    // Times another thread saw the process's locale switched away.
    int Changes() const { return m_changes; }

private:
    std::string m_saved;
    bool m_ok = false;
    // Atomic, like the counter below, because the test's thread and the worker use both without a
    // lock.
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_changes{0};
    // Last of the members, so the flag and the counter the worker uses are initialized before it
    // can start.
    std::thread m_thread;
};

// Joins a list with commas so that it can be compared with one literal: ARCA and EDGX give
// ARCA,EDGX, and an empty list gives an empty string. A comma is added only once there is some
// text, so an empty first entry would not show in the result.
std::wstring Joined(const CStringList& list)
{
    CString text;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        if (!text.IsEmpty())
            text += L",";
        text += list.GetNext(pos);
    }
    return text.GetString();
}

// --- Loading the options -------------------------------------------------------

TEST_F(SettingsTest, LoadsTableDefaultsAndSeededValuesUnderACommaLocale)
{
    // Must be in place before the first load, and lasts to the end of the test, so all three loads
    // below parse and format their numbers under a decimal comma.
    CommaLocale comma;
    if (!comma.Installed())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/deps.sh makes it)";

    Settings.LoadGeneral(false);
    // Prices, quantities, flags, colours and times are all compared as double, which lets one
    // table and one loop cover them.
    struct Case {
        const char* what;
        double got, want;
    };
    const __time64_t fivePm = TimeStringToTime("170000");
    // Nothing is stored yet, so these are the built-in defaults. Some go together: QtyToClose is
    // QtyToOpen with the sign turned, 1000 and -1000, and the UnrealPrePost and UnrealPost prices
    // equal UnrealPrice.
    const Case defaults[] = {
        {"Precision", double(Settings.Precision), 2},
        {"AvgPricePrec", double(Settings.AvgPricePrec), 4},
        {"UnrealPrice", double(Settings.UnrealPrice), 2},
        {"UnrealPrePost", double(Settings.UnrealPrePost), 2},
        {"UnrealPost", double(Settings.UnrealPost), 2},
        {"VolThreshold", double(Settings.VolThreshold), 1000000},
        {"BinomSteps", double(Settings.BinomSteps), 30},
        {"ExitTime", double(Settings.ExitTime.GetTime()), double(fivePm)},
        {"QtyToOpen", double(Settings.QtyToOpen), 1000},
        {"QtyToClose", double(Settings.QtyToClose), -1000},
        {"QtyToInc", double(Settings.QtyToInc), 1000},
        {"PriceInc", Settings.PriceInc, 0.01},
        {"OptPriceInc", Settings.OptPriceInc, 0.05},
        {"SoftLmtOpt", double(Settings.SoftLmtOpt), 10000},
        {"TrailInc", Settings.TrailInc, 0.25},
        {"FoeAfterAction", double(Settings.FoeAfterAction), 3},
        {"TakeJoin", double(Settings.TakeJoin), 1},
        {"ClassicMode", double(Settings.ClassicMode), 1},
        {"PriceIncs[0]", Settings.PriceIncs[0], 0.01},
        {"QtyIncs[0]", double(Settings.QtyIncs[0]), 100},
        {"ActiveBorderColor", double(Settings.ActiveBorderColor), double(RGB(255, 255, 64))},
    };
    for (const Case& c : defaults) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.got, c.want);
    }
    EXPECT_EQ(Settings.BuyPrice, L"(Ask)");
    EXPECT_EQ(Settings.SellPricePre, L"(Bid)");
    EXPECT_EQ(Settings.FlatPrice, L"Long");
    EXPECT_EQ(Host.HotKeys, std::make_pair(2, 1));

    // A seeded last-state file: each key stored at once, so later defaults
    // follow it.
    Ini(_T("General"), _T("UnrealPrice"), _T("3"));
    // Below the allowed range: the load raises it to 0. The next key holds no number at all and
    // reads as 0, not as a default.
    Ini(_T("General"), _T("OeWnd"), _T("-3"));
    Ini(_T("General"), _T("Volatility"), _T("abc"));
    Ini(_T("General"), _T("ExitTime"), _T("163000"));
    // Stored as on, but the host's Manager flag is set in this test, and that keeps RealTime off
    // whatever the file says.
    Ini(_T("PositionSummary-0"), _T("RealTime"), _T("1"));
    Ini(_T("OES-Misc"), _T("BelowBid"), _T("0.25"));
    Ini(_T("OES-Misc"), _T("AboveAsk"), _T("0.5"));
    // AboveAskOpt has a value of its own next to AboveAsk, while BelowBid above has no such
    // partner. The pair shows both cases: 0.2 is kept, and the missing BelowBidOpt takes 0.25 from
    // BelowBid.
    Ini(_T("OES-Misc"), _T("AboveAskOpt"), _T("0.2"));
    Ini(_T("OES-Misc"), _T("DayToExt"), _T("1"));
    Ini(_T("OES-General"), _T("QtyToOpen"), _T("500"));
    Ini(_T("OES-General"), _T("PriceInc"), _T("0.02"));
    Ini(_T("OES-Foe"), _T("AfterPrefill"), _T("0"));
    Ini(_T("OES-Ooe"), _T("BuyInc"), _T("1.5"));
    // Not all options live in the last-state file. This one is read from $QelDef.ini, and the two
    // after it from $QelGlobal.ini.
    Ini(_T("LevelTwo-0"), _T("TakeBidAsk"), _T("0"), _T(".\\$QelDef.ini"));
    Ini(_T("OES-QuickKeys"), _T("QtyIncs"), _T("100,200"), _T(".\\$QelGlobal.ini"));
    // The first load found no country code. This value arrives too late, and the check near the
    // end expects the field to stay empty.
    Ini(_T("General"), _T("CountryCode"), _T("BR"), _T(".\\$QelGlobal.ini"));
    Ini(_T("Dravon"), _T("WindowPos"), _T("10 20 830 620"));
    // Passing false leaves out the placement although WindowPos is stored, so neither the frame
    // nor the bars are touched. Only the later load with true moves the window.
    Settings.LoadGeneral(false);
    EXPECT_TRUE(Host.Placed.empty()) << "the main window stays where it is without the placement";
    EXPECT_EQ(Host.BarStates, 0);
    // The brands override stored values: Norcastle turns DayToExt off although 1 is stored, and
    // Tamberlyn forces NoOutsideLast on.
    Host.NorcastleBrand = true;
    Host.TamberlynBrand = true;
    Settings.QtyIncs[2] = 7; // kept: the stored text has two numbers only
    Settings.LoadGeneral(true);

    // Values that were not stored follow the ones that were. QtyToOpen 500 gives QtyToClose -500
    // and QtyToInc 500, and PriceInc 0.02 becomes the first of PriceIncs. AfterPrefill 0 with no
    // AfterAction stored makes FoeAfterAction 2, where the default is 3.
    const Case seeded[] = {
        {"UnrealPrice 3 and its followers", double(Settings.UnrealPost), 3},
        {"UnrealPrePost", double(Settings.UnrealPrePost), 3},
        {"OeWnd below 0 is 0", double(Settings.OeWnd), 0},
        {"Volatility 'abc' is 0", Settings.Volatility, 0},
        {"ExitTime 16:30", double(Settings.ExitTime.GetTime()), double(TimeStringToTime("163000"))},
        {"RealTime held off in Manager", double(Settings.RealTime), 0},
        {"'0.25' is a quarter", Settings.BelowBid, 0.25},
        {"BelowBidOpt follows BelowBid", Settings.BelowBidOpt, 0.25},
        {"AboveAskOpt keeps its own", Settings.AboveAskOpt, 0.2},
        {"DayToExt off under Norcastle", double(Settings.DayToExt), 0},
        {"NoOutsideLast forced by Tamberlyn", double(Settings.NoOutsideLast), 1},
        {"QtyToClose follows QtyToOpen", double(Settings.QtyToClose), -500},
        {"QtyToInc follows QtyToOpen", double(Settings.QtyToInc), 500},
        {"FoeAfterAction from AfterPrefill", double(Settings.FoeAfterAction), 2},
        {"OoeBuyInc", Settings.OoeBuyInc, 1.5},
        {"TakeJoin from $QelDef.ini", double(Settings.TakeJoin), 0},
        {"PriceIncs[0] follows PriceInc", Settings.PriceIncs[0], 0.02},
        {"QtyIncs[1]", double(Settings.QtyIncs[1]), 200},
        {"QtyIncs[2] kept", double(Settings.QtyIncs[2]), 7},
    };
    for (const Case& c : seeded) {
        SCOPED_TRACE(c.what);
        EXPECT_DOUBLE_EQ(c.got, c.want);
    }
    // The country code of the first load stays for the run.
    EXPECT_TRUE(Settings.CountryCode.IsEmpty());
    // The four numbers of WindowPos reach the host in their stored order.
    EXPECT_EQ(Host.Placed, (std::vector<int>{10, 20, 830, 620}));
    EXPECT_EQ(Host.BarStates, 1) << "the main view shows the bars after the placement";
    EXPECT_EQ(comma.Changes(), 0) << "the settings load switched the process's locale";
}

// A stored UnrealPrice of 0 is read as 2, and UnrealPost follows the corrected value, not the 0.
// AfterPrefill 0 alone would give a FoeAfterAction of 2, but the stored AfterAction of 1 takes
// precedence.
TEST_F(SettingsTest, StoredZeroUnrealPriceReadsAsLastAndAnExplicitAfterActionWins)
{
    Ini(_T("General"), _T("UnrealPrice"), _T("0"));
    Ini(_T("OES-Foe"), _T("AfterPrefill"), _T("0"));
    Ini(_T("OES-Foe"), _T("AfterAction"), _T("1"));
    // With the Manager flag off the stored RealTime counts, and ClassicMode is 0. With the flag
    // on, the test above sees RealTime 0 and ClassicMode 1.
    Host.Manager = false;
    Ini(_T("PositionSummary-0"), _T("RealTime"), _T("1"));
    Settings.LoadGeneral(false);
    EXPECT_EQ(Settings.UnrealPrice, 2);
    EXPECT_EQ(Settings.UnrealPost, 2);
    EXPECT_EQ(Settings.FoeAfterAction, 1);
    EXPECT_TRUE(Settings.RealTime);
    EXPECT_EQ(Settings.ClassicMode, 0);
}

// --- Station configuration -------------------------------------------------------

// The station's four entitlement words read as the set of the same words,
// feed by feed, each word on its own (word 2 too, which a login reply of
// these tests never sets).
TEST(StationCfgTest, ExchangeAccessReadsEachEntitlementWord)
{
    for (int word = 0; word < 4; ++word) {
        CStationCfg cfg;
        CQuoteEntitlements set;
        // Sets both end bits, 0 and 31, and two bits in the middle whose place depends on the
        // word: bits 8 and 10 for word 0, bits 20 and 22 for word 3. The other three words stay 0,
        // so reading the wrong word or being off by one bit changes an answer.
        set.Words[word] = 0x80000001u | (0x5u << (word * 4 + 8));
        cfg.QuoteEntitlement0 = set.Words[0];
        cfg.QuoteEntitlement1 = set.Words[1];
        cfg.QuoteEntitlement2 = set.Words[2];
        cfg.QuoteEntitlement3 = set.Words[3];
        // Runs from one below the first feed to one above the last, so both ends of the range are
        // compared as well.
        for (int feed = -1; feed <= 128; ++feed)
            EXPECT_EQ(cfg.GetExchangeAccess(feed), set.IsEntitled(feed)) << "word " << word << ", feed " << feed;
    }
}

TEST(StationCfgTest, FillPathsApplyTheirRules)
{
    CStationCfg cfg;
    int banners = 0;
    // Counts change notices. The test fills the configuration three times and expects three at the
    // end, so the reads in between must not raise one.
    cfg.OnChanged = [&] { ++banners; };
    bool a = false, b = false;
    for (int exchange : {0, 50, 126}) {
        cfg.GetExchangeAccess(exchange, a, b);
        EXPECT_FALSE(a || b) << "before login, exchange " << exchange;
    }
    // Exchange 127 is open before any login, while 0, 50 and 126 are not.
    cfg.GetExchangeAccess(127, a, b);
    EXPECT_TRUE(a && b);
    // Both flags are still true from exchange 127 when this loop starts. A false for -1 therefore
    // shows that a number out of range clears both outputs and does not leave them untouched.
    for (int outside : {-1, 128, 1000}) {
        cfg.GetExchangeAccess(outside, a, b);
        EXPECT_FALSE(a || b) << outside;
    }

    CLoginMsg login;
    // Bit 27 of the first word grants exchange 27. The same word is sent three times below,
    // because a login reply takes it as it is while the two full loads also grant exchange 50 from
    // it.
    login.QuoteEntitlement0 = 1u << 27;
    login.EntitlementStatus = 4;
    login.ExpireDateKva = "20270101";
    login.Features3 = 0x20;
    cfg.SetFromLogin(login);
    EXPECT_FALSE(cfg.GetExchangeAccess(50)) << "a login reply sets exchange 50 as sent";
    EXPECT_TRUE(cfg.GetExchangeAccess(27));

    CStationConfigMsg config;
    config.QuoteEntitlement0 = 1u << 27;
    // With this bit the lower SymbolLimitLite applies, so the limit becomes 50 and not 500. The
    // station update further down leaves the bit out and gets 500.
    config.Features3 = 0x20;
    config.SymbolLimit = 500;
    config.SymbolLimitLite = 50;
    config.Features = 0xFFFFFFFFu; // unsigned words keep every bit
    // Set here only so that the later station update, which has no such value, can be seen to
    // clear it.
    config.EqpPassword = "secret";
    // A full load replaces the whole configuration. The status 4 and the expiry date from the
    // login are gone afterwards, because this message has neither.
    cfg.LoadFromConfigMsg(config);
    EXPECT_TRUE(cfg.GetExchangeAccess(50)) << "exchange 27 grants 50 on a full load";
    EXPECT_EQ(cfg.SymbolLimit, 50) << "limit mode";
    EXPECT_EQ(cfg.Features, 0xFFFFFFFFu);
    EXPECT_EQ(cfg.EntitlementStatus, 0u) << "the configuration message carries no entitlement status";
    EXPECT_TRUE(cfg.ExpireDateKva.IsEmpty());

    CStationMaintRqstMsg update;
    update.SymbolLimit = 500;
    update.SymbolLimitLite = 50;
    update.EntitlementStatus = 3;
    update.ExpireDateKva = "20261231";
    update.QuoteEntitlement0 = 1u << 27;
    cfg.LoadFromStationUpdate(update);
    EXPECT_EQ(cfg.SymbolLimit, 500) << "no limit mode";
    EXPECT_EQ(cfg.EntitlementStatus, 3u);
    EXPECT_EQ(cfg.ExpireDateKva, L"20261231");
    EXPECT_TRUE(cfg.GetExchangeAccess(50));
    EXPECT_TRUE(cfg.EqpPassword.IsEmpty()) << "a full load resets what the last one set";
    EXPECT_EQ(banners, 3);
}

// --- Order-entry lists and tab orders -----------------------------------------------

TEST_F(SettingsTest, OrderEntryListsFollowTheStationsBits)
{
    struct Case {
        const char* what;
        unsigned features, features3, features4, features5;
        int region;
        bool loginFlag, norcastle;
        const wchar_t* prices;
        const wchar_t* types;
        const wchar_t* tifs;
    };
    // The first two rows are the two ends: no bits, and the bits that open the remaining entries,
    // such as GTC and GTD among the times in force. The third row adds the login flag and the
    // Norcastle brand, which leaves no order types and takes EXT out.
    const Case cases[] = {
        {"nothing granted", 0, 0, 0, 0, 0, false, false,
         L"(Last),(Bid),(Ask),(MidBA),MKT,PEG,(YClo),(OpB),(OpA)", L"S-STP,S-STP LMT", L"DAY,IOC,EXT,NOW,FOK"},
        {"everything granted", 0x10120, 0x40000, 0x20000000, 0x80, 8, false, false,
         L"(Last),(Bid),(Ask),(MidBA),MKT,MKT CLO,PEG,(YClo),(OpB),(OpA),MTL,CLO",
         L"STP,STP LMT,CLO,S-STP,S-STP LMT,T-STP", L"DAY,OPG,IOC,GTC,GTX,EXT,NOW,FOK,GTD"},
        {"stop types go with the login flag", 0, 0, 0, 0, 0, true, true,
         L"(Last),(Bid),(Ask),(MidBA),MKT,PEG,(YClo),(OpB),(OpA)", L"", L"DAY,IOC,NOW,FOK"},
    };
    // Each row sets all the flags, including the zeros, so no row depends on the one before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host.Cfg.Features = c.features;
        Host.Cfg.Features3 = c.features3;
        Host.Cfg.Features4 = c.features4;
        Host.Cfg.Features5 = c.features5;
        Host.Cfg.RegionFlags = c.region;
        Host.LoginFlag = c.loginFlag;
        Host.NorcastleBrand = c.norcastle;
        Settings.LoadOrderEntryLists();
        EXPECT_EQ(Joined(Settings.PriceList), c.prices);
        EXPECT_EQ(Joined(Settings.TypeList), c.types);
        EXPECT_EQ(Joined(Settings.TifList), c.tifs);
    }

    // A stored list, empty token dropped; EXT never under Norcastle.
    Ini(_T("OES-PriceTypes"), _T("Tifs"), _T("DAY,IOC,,FOK,EXT"));
    // The host still has the flags of the last row, so the Norcastle brand is on and EXT is
    // dropped from the stored list.
    Settings.LoadOrderEntryLists();
    EXPECT_EQ(Joined(Settings.TifList), L"DAY,IOC,FOK");
    ASSERT_TRUE(Settings.SaveOrderEntryLists());
    // EXT is not written back. An entry dropped for the brand is lost on a save, unlike an entry
    // the station refuses, which a save keeps.
    EXPECT_EQ(IniText(_T("OES-PriceTypes"), _T("Tifs")), L"DAY,IOC,FOK");
}

TEST_F(SettingsTest, AListSavedInPortugueseLosesTheRefusedEntriesToo)
{
    // The resource handle is shared by the whole process, so it is kept here and put back at the
    // end. Otherwise later tests would read Portuguese texts.
    const HINSTANCE saved = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    struct Case {
        const char* what;
        const wchar_t* stored;
    };
    // Both rows hold the same five prices, written in one language or the other. With nothing
    // granted, the three refused ones must be recognized under either name, which leaves MKT and
    // PEG.
    const Case cases[] = {
        {"saved in Portuguese", L"MKT,MERC FECH,FECH,MPL,PEG"},
        {"saved in English", L"MKT,MKT CLO,CLO,MTL,PEG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Ini(_T("OES-PriceTypes"), _T("Prices"), c.stored);
        Settings.LoadOrderEntryLists();
        EXPECT_EQ(Joined(Settings.PriceList), L"MKT,PEG");
    }
    AfxSetResourceHandle(saved);
}

// An entry the station refuses is hidden from the list but remembered, so that it returns when the
// station grants it. An empty list after such a load must not be taken for a missing one, or the
// built-in list would replace the trader's choice.
TEST_F(SettingsTest, AStoredListTheStationRefusesIsSavedAsItWasNeverAsTheBuiltInOne)
{
    struct Case {
        const char* what;
        LPCTSTR key;
        const wchar_t* stored;
        // The trader's list after the load, and as a save writes it again
        // with the page's list left as loaded.
        const wchar_t* loaded;
        // A save writes the visible entries first and the hidden ones after them. GTC,DAY,GTD with
        // only DAY allowed is saved as DAY,GTC,GTD. The stored order of hidden entries is not
        // kept: T-STP,STP comes back as STP,T-STP.
        const wchar_t* saved;
        // Once the station grants everything.
        const wchar_t* granted;
    };
    const Case cases[] = {
        {"times in force refused whole", _T("Tifs"), L"GTC,GTX", L"", L"GTC,GTX", L"GTC,GTX"},
        {"times in force refused in part", _T("Tifs"), L"GTC,DAY,GTD", L"DAY", L"DAY,GTC,GTD", L"DAY,GTC,GTD"},
        {"price types refused whole", _T("Types"), L"T-STP,STP", L"", L"STP,T-STP", L"STP,T-STP"},
        {"prices refused whole", _T("Prices"), L"MTL,CLO", L"", L"CLO,MTL", L"CLO,MTL"},
    };
    // Returns a reference to the list that belongs to an ini key. A key other than Tifs or Types
    // means the price list.
    auto list = [&](LPCTSTR key) -> CStringList& {
        return CString(key) == L"Tifs" ? Settings.TifList : CString(key) == L"Types" ? Settings.TypeList : Settings.PriceList;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row before ended with everything granted, so the bits go back to zero before the
        // next stored list is loaded.
        Host.Cfg.Features = Host.Cfg.Features3 = Host.Cfg.Features4 = Host.Cfg.Features5 = 0;
        Host.Cfg.RegionFlags = 0;
        Ini(_T("OES-PriceTypes"), c.key, c.stored);
        Settings.LoadOrderEntryLists();
        EXPECT_EQ(Joined(list(c.key)), c.loaded);
        ASSERT_TRUE(Settings.SaveOrderEntryLists());
        EXPECT_EQ(IniText(_T("OES-PriceTypes"), c.key), c.saved);
        // Loads what was just saved, which shows that the save and load pair is stable while the
        // station still refuses the entries.
        Settings.LoadOrderEntryLists();
        EXPECT_EQ(Joined(list(c.key)), c.loaded) << "not the built-in list";
        // The same bits as the row with everything granted in the test above. The hidden entries
        // now show up in the order the save gave them.
        Host.Cfg.Features = 0x10120;
        Host.Cfg.Features3 = 0x40000;
        Host.Cfg.Features4 = 0x20000000;
        Host.Cfg.Features5 = 0x80;
        Host.Cfg.RegionFlags = 8;
        Settings.LoadOrderEntryLists();
        EXPECT_EQ(Joined(list(c.key)), c.granted);
    }

    // What the trader takes out of what the station offers stays out.
    Host.Cfg.Features = Host.Cfg.Features3 = Host.Cfg.Features4 = Host.Cfg.Features5 = 0;
    Host.Cfg.RegionFlags = 0;
    Ini(_T("OES-PriceTypes"), _T("Tifs"), _T("DAY,GTC"));
    Settings.LoadOrderEntryLists();
    // Only DAY was visible, so the trader has removed DAY and never saw GTC. The save keeps GTC
    // alone, and the next load shows an empty list without bringing DAY back.
    Settings.TifList.RemoveAll();
    ASSERT_TRUE(Settings.SaveOrderEntryLists());
    EXPECT_EQ(IniText(_T("OES-PriceTypes"), _T("Tifs")), L"GTC");
    Settings.LoadOrderEntryLists();
    EXPECT_EQ(Joined(Settings.TifList), L"");

    // The built-in list keeps none of what the station refuses.
    WritePrivateProfileString(_T("OES-PriceTypes"), _T("Tifs"), nullptr, _T(".\\$QelLast.ini"));
    // A null value has deleted the key, so this load takes the built-in list. What the save then
    // writes lacks GTC, GTD and the other refused times, since the trader never chose them.
    Settings.LoadOrderEntryLists();
    ASSERT_TRUE(Settings.SaveOrderEntryLists());
    EXPECT_EQ(IniText(_T("OES-PriceTypes"), _T("Tifs")), L"DAY,IOC,EXT,NOW,FOK");
}

// Each stored item has the form id_flag and ends with a comma. In the loaded table the first
// number is the id, with -1 for a free entry, and the second is the flag, with 0 for disabled.
TEST_F(SettingsTest, TabOrdersFillTheirFreeEntries)
{
    // Missing: the default text and entry 16.
    Settings.LoadLevelOneTabOrder();
    EXPECT_EQ(Settings.LevelOneTabOrder[0][0], 0);
    EXPECT_EQ(Settings.LevelOneTabOrder[14][0], 12);
    // Index 15 is entry 16, which the load adds as id 24, disabled. The next entry is still free.
    EXPECT_EQ(Settings.LevelOneTabOrder[15][0], 24);
    EXPECT_EQ(Settings.LevelOneTabOrder[15][1], 0);
    EXPECT_EQ(Settings.LevelOneTabOrder[16][0], -1);
    Settings.LoadLevelTwoTabOrder();
    EXPECT_EQ(Settings.LevelTwoTabOrder[16][0], 20);
    EXPECT_EQ(Settings.LevelTwoTabOrder[17][0], 23);
    EXPECT_EQ(Settings.LevelTwoTabOrder[19][0], 22);

    // Present but empty: all free.
    Ini(_T("OES-LevelOne"), _T("TabOrder"), _T(""));
    Settings.LoadLevelOneTabOrder();
    for (const auto& entry : Settings.LevelOneTabOrder)
        EXPECT_EQ(entry[0], -1);

    // 13 entries: 14 to 16 are added disabled.
    CString thirteen;
    // Builds 0_1,1_1, and so on up to 12_1, so the ids equal their index and all are enabled.
    for (int i = 0; i < 13; ++i)
        thirteen.AppendFormat(L"%d_1,", i);
    Ini(_T("OES-LevelOne"), _T("TabOrder"), thirteen);
    Settings.LoadLevelOneTabOrder();
    EXPECT_EQ(Settings.LevelOneTabOrder[12][0], 12);
    // The ids and flags expected at index 13, 14 and 15, right after the last stored entry.
    const int added[3][2] = {{19, 0}, {20, 0}, {24, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Settings.LevelOneTabOrder[13 + i][0], added[i][0]);
        EXPECT_EQ(Settings.LevelOneTabOrder[13 + i][1], added[i][1]);
    }

    // 40 entries: 30 taken.
    CString forty;
    // The ids run from 100 to 139, so index 29 must hold 129 and the last ten are dropped. Index
    // 13 holds 113, which shows that a long enough order gets no added entries written over it.
    for (int i = 0; i < 40; ++i)
        forty.AppendFormat(L"%d_0,", 100 + i);
    Ini(_T("OES-LevelOne"), _T("TabOrder"), forty);
    Settings.LoadLevelOneTabOrder();
    EXPECT_EQ(Settings.LevelOneTabOrder[29][0], 129);
    EXPECT_EQ(Settings.LevelOneTabOrder[13][0], 113);

    // An empty item ends the stored order: what follows it is not read.
    Ini(_T("OES-LevelOne"), _T("TabOrder"), _T("3_1,,5_0,"));
    Settings.LoadLevelOneTabOrder();
    EXPECT_EQ(Settings.LevelOneTabOrder[0][0], 3);
    EXPECT_EQ(Settings.LevelOneTabOrder[1][0], -1);
}

// --- Routes, aliases, swipe and multi lists ----------------------------------------

TEST_F(SettingsTest, ABadLineInsideRoutesAliasesAndListsLosesNothingAfterIt)
{
    const LPCTSTR global = _T(".\\$QelGlobal.ini");
    // A section is written as a run of strings, each ended by a null character, with one more null
    // at the end; the literal's own terminator is that last one. Of the five lines, the one
    // without an equals sign, the one without a key and the one without a value are skipped, which
    // leaves two routes.
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-Routes"), L"NSDQ=ARCA\0noequals\0=empty\0key=\0EDGX=BATS\0", _T(".\\$QelLast.ini")));
    ASSERT_TRUE(WritePrivateProfileSection(_T("AcctAlias"), L"A1=First\0A2=\0A3=Third\0", global));
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-SwipeLists"), L"FAST=ARCA,EDGX,,ARCA\0broken\0SLOW=NSDQ\0", global));
    Settings.LoadRoutes();
    EXPECT_EQ(Settings.LevelTwoRoutes.GetCount(), 2);
    CString route;
    EXPECT_TRUE(Settings.LevelTwoRoutes.Lookup(L"EDGX", route));
    Settings.LoadAccountAliases();
    EXPECT_EQ(Settings.GetAccountAlias(L"A3"), L"Third");
    EXPECT_TRUE(Settings.GetAccountAlias(L"A2").IsEmpty());
    Settings.LoadSwipeLists();
    CStringList* fast = nullptr;
    ASSERT_TRUE(Settings.SwipeLists.Lookup(L"FAST", fast));
    // The empty item and the second ARCA are dropped, and the first place of ARCA in the list is
    // kept.
    EXPECT_EQ(Joined(*fast), L"ARCA,EDGX");
    CStringList* slow = nullptr;
    EXPECT_TRUE(Settings.SwipeLists.Lookup(L"SLOW", slow));

    // Saving writes back what was read.
    ASSERT_TRUE(Settings.SaveAccountAliases());
    EXPECT_EQ(IniText(_T("AcctAlias"), _T("A3"), global), L"Third");
    // Saving an empty table has to clear the section in the file too. Otherwise the old aliases
    // would come back on the next load.
    Settings.AcctAliases.RemoveAll();
    ASSERT_TRUE(Settings.SaveAccountAliases());
    // The buffer can be small: a missing or empty section returns a length of 0, the only result
    // expected here.
    TCHAR buffer[16];
    EXPECT_EQ(GetPrivateProfileSection(_T("AcctAlias"), buffer, 16, global), 0u);

    // The swipe destination maps: a later destination wins a code.
    CMapStringToString* map = nullptr;
    ASSERT_TRUE(Settings.SwipeDestMaps.Lookup(L"FAST", map));
    CString dest;
    EXPECT_TRUE(map->Lookup(L"PSEX", dest));
    EXPECT_EQ(dest, L"ARCA");
}

// The file's keys are one for names that differ only in case: a later such
// entry replaces the earlier one on load, as a later entry of the same name
// does, the log names both, and the next save keeps what was loaded.
TEST_F(SettingsTest, NamesThatDifferOnlyInCaseAreOneEntryAndTheLogSaysWhichWon)
{
    const LPCTSTR global = _T(".\\$QelGlobal.ini");
    // Writing the whole section at once puts both spellings into the file. Storing the keys one by
    // one would not, as the second would overwrite the first.
    ASSERT_TRUE(WritePrivateProfileSection(_T("AcctAlias"), L"acct1=Lower\0B2=Other\0ACCT1=Upper\0", global));
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-SwipeLists"), L"Fast=ARCA\0SLOW=NSDQ\0FAST=EDGX,BATS\0", global));
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-MultiLists"), L"Basket=ARCA\0BASKET=NSDQ\0", global));
    Settings.LoadAccountAliases();
    Settings.LoadSwipeLists();
    Settings.LoadMultiLists();

    EXPECT_EQ(Settings.AcctAliases.GetCount(), 2);
    // The table in memory does tell case apart. Only the spelling that won can be looked up, and
    // acct1 finds nothing.
    EXPECT_EQ(Settings.GetAccountAlias(L"ACCT1"), L"Upper");
    EXPECT_TRUE(Settings.GetAccountAlias(L"acct1").IsEmpty());
    CStringList* list = nullptr;
    EXPECT_FALSE(Settings.SwipeLists.Lookup(L"Fast", list));
    ASSERT_TRUE(Settings.SwipeLists.Lookup(L"FAST", list));
    EXPECT_EQ(Joined(*list), L"EDGX,BATS");
    // Multi lists carry square brackets around their name in memory but not in the file: the key
    // BASKET is looked up as [BASKET].
    EXPECT_FALSE(Settings.MultiLists.Lookup(L"[Basket]", list));
    ASSERT_TRUE(Settings.MultiLists.Lookup(L"[BASKET]", list));
    EXPECT_EQ(Joined(*list), L"NSDQ");
    const std::vector<CString> logged = {
        L"AcctAlias: \"ACCT1\" replaces \"acct1\": names that differ only in case are one entry of the file",
        L"OES-SwipeLists: \"FAST\" replaces \"Fast\": names that differ only in case are one entry of the file",
        L"OES-MultiLists: \"BASKET\" replaces \"Basket\": names that differ only in case are one entry of the file",
    };
    for (const CString& line : logged)
        EXPECT_NE(std::find(Host.Logged.begin(), Host.Logged.end(), line), Host.Logged.end()) << CStringA(line).GetString();

    // The save writes what was loaded, and loading it again changes nothing.
    Host.Logged.clear();
    ASSERT_TRUE(Settings.SaveAccountAliases());
    ASSERT_TRUE(Settings.SaveSwipeLists());
    ASSERT_TRUE(Settings.SaveMultiLists());
    EXPECT_EQ(IniText(_T("AcctAlias"), _T("ACCT1"), global), L"Upper");
    EXPECT_EQ(IniText(_T("AcctAlias"), _T("B2"), global), L"Other");
    EXPECT_EQ(IniText(_T("OES-SwipeLists"), _T("FAST"), global), L"EDGX,BATS");
    EXPECT_EQ(IniText(_T("OES-SwipeLists"), _T("SLOW"), global), L"NSDQ");
    EXPECT_EQ(IniText(_T("OES-MultiLists"), _T("BASKET"), global), L"NSDQ");
    EXPECT_TRUE(Host.Logged.empty());

    // Two aliases the program itself set for accounts that differ only in
    // case: the save keeps one and says which was not saved.
    Settings.AcctAliases.SetAt(L"b2", L"Second");
    // B2 and b2 are two entries in memory but would be one key in the file. B2 keeps its value,
    // and b2 is left out and named in the log, so the loss is not silent.
    ASSERT_TRUE(Settings.SaveAccountAliases());
    EXPECT_EQ(IniText(_T("AcctAlias"), _T("B2"), global), L"Other");
    EXPECT_EQ(Host.Logged, (std::vector<CString>{
                               L"AcctAlias: the alias of \"b2\" is not saved: the account differs from another only in case"}));
}

TEST_F(SettingsTest, OlderListKeysAreCarriedOverOnce)
{
    // The two older keys sit in different sections of the last-state file. Their lists move to
    // $QelGlobal.ini under the names DEFAULT and MULTI.
    Ini(_T("OES-Misc"), _T("SwipeDests"), _T("ARCA,BATS"));
    Ini(_T("OES-General"), _T("MultiDests"), _T("NSDQ,ARCA"));
    Settings.LoadSwipeLists();
    Settings.LoadMultiLists();
    CStringList* list = nullptr;
    ASSERT_TRUE(Settings.SwipeLists.Lookup(L"DEFAULT", list));
    EXPECT_EQ(Joined(*list), L"ARCA,BATS");
    EXPECT_EQ(Settings.DefSwipe, L"DEFAULT");
    // The old key is deleted once it has been carried over, so a later start cannot bring back a
    // list the trader has since changed.
    EXPECT_EQ(IniText(_T("OES-Misc"), _T("SwipeDests")), L"<none>");
    EXPECT_EQ(IniText(_T("OES-SwipeLists"), _T("DEFAULT"), _T(".\\$QelGlobal.ini")), L"ARCA,BATS");
    ASSERT_TRUE(Settings.MultiLists.Lookup(L"[MULTI]", list));
    EXPECT_EQ(IniText(_T("OES-MultiLists"), _T("MULTI"), _T(".\\$QelGlobal.ini")), L"NSDQ,ARCA");
}

TEST_F(SettingsTest, SwipeDestinationMapsMapMarketCodesByExchangeSideName)
{
    // Two destinations share one real name, so both claim the same market codes. The later one in
    // the list, SECOND, must win all of them.
    Host.RealNames.SetAt(L"FIRST", L"NSDQ");
    Host.RealNames.SetAt(L"SECOND", L"NSDQ");
    Host.RealNames.SetAt(L"BIG", L"NY/AM");
    ASSERT_TRUE(WritePrivateProfileSection(_T("OES-SwipeLists"), L"OPT_^=FIRST,SECOND,BIG,EDGX\0", _T(".\\$QelGlobal.ini")));
    Settings.LoadSwipeLists();
    // One lookup per destination in the list. The instrument is O for all four because of the name
    // of the list, OPT_^.
    EXPECT_EQ(Host.Instruments, (std::vector<wchar_t>{L'O', L'O', L'O', L'O'}));
    CMapStringToString* map = nullptr;
    ASSERT_TRUE(Settings.SwipeDestMaps.Lookup(L"OPT_^", map));
    for (const wchar_t* code : {L"NSDQ", L"CINX", L"NASD", L"Size", L"NAQS", L"ADFN", L"BRUT"}) {
        CString dest;
        EXPECT_TRUE(map->Lookup(code, dest) && dest == L"SECOND") << CStringA(code).GetString();
    }
    CString dest;
    // The real name NY/AM of BIG is enough to map the code AMEX. EDGX below has no entry in
    // RealNames, so the host returns it unchanged and it maps to itself.
    EXPECT_TRUE(map->Lookup(L"AMEX", dest) && dest == L"BIG");
    EXPECT_TRUE(map->Lookup(L"EDGX", dest) && dest == L"EDGX");
}

// --- Data files -----------------------------------------------------------------------

TEST_F(SettingsTest, FeesCarryOverRoundTripAndReportAFailedWrite)
{
    CommaLocale comma;
    // Records end with a tilde and their fields are split by commas. The second field is the
    // billable rate and the fourth the AddLiq rate, so ARCA gets an AddLiq of 0.002 and the *
    // record a billable rate of 0.001.
    Ini(_T("PositionSummary-0"), _T("CommRates"), _T("ARCA,0.003,0,0.002~*,0.001~"));
    // The conversion has to run before the load, since it supplies the fees that LoadFees then
    // reads.
    Settings.ConvertFeeSettings();
    Settings.LoadFees();
    // No rate is stored, so this is the default.
    EXPECT_DOUBLE_EQ(Settings.SecRate, 15.3);
    const CPsFee* arca = Settings.FindFee(L"ARCA");
    ASSERT_NE(arca, nullptr);
    EXPECT_DOUBLE_EQ(arca->AddLiq, 0.002);
    const CPsFee* other = Settings.FindFee(L"EDGX");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Name, L"*") << "a destination without a schedule falls back to *";
    EXPECT_DOUBLE_EQ(other->Billable, 0.001);

    // Carried over once: a later CommRates is not read.
    Ini(_T("PositionSummary-0"), _T("CommRates"), _T("EDGX,1~"));
    Settings.ConvertFeeSettings();
    Settings.EquityComm = 0.005;
    Settings.EquityCommUnit = 1;
    ASSERT_TRUE(Settings.SaveFees());
    // A second settings object starts without the values set above, so what it shows can only have
    // come from the file.
    CSettings reloaded;
    reloaded.Host = &Host;
    reloaded.LoadFees();
    // Still ARCA and * only: the EDGX record stored after the first conversion was not taken over.
    EXPECT_EQ(reloaded.FeeMap.GetCount(), 2);
    EXPECT_DOUBLE_EQ(reloaded.EquityComm, 0.005);
    EXPECT_EQ(reloaded.EquityCommUnit, 1);

    const std::vector<CString> before = Lines(_T(".\\$QelFees.dat"));
    // Moves the good file aside to free its name for the folder that blocks the next save.
    std::filesystem::rename(Folder + "/$QelFees.dat", Folder + "/kept");
    BlockFile("$QelFees.dat");
    EXPECT_FALSE(Settings.SaveFees());
    ASSERT_EQ(Host.Boxes.size(), 1u);
    EXPECT_EQ(Host.Boxes[0], L"Could not open .\\$QelFees.dat for writing");
}

TEST_F(SettingsTest, InterestRatesRoundTripWithFourDecimals)
{
    CommaLocale comma; // numbers keep their point whatever the process's locale
    CBaseCache cache;
    // The host keeps a plain pointer to this local cache, so loads and saves that use it must stay
    // inside the test body.
    Host.CacheObject = &cache;
    PutLines(_T(".\\$QelIntRates.dat"), {L"202701,0.05256", L"noComma", L"202702,", L"202703,0.0525"});
    Settings.LoadIntRates();
    // Two of the four lines count: the one without a comma and the one without a rate are skipped.
    EXPECT_EQ(cache.m_mapIntRates.GetCount(), 2);
    ASSERT_TRUE(Settings.SaveIntRates());
    const std::vector<CString> lines = Lines(_T(".\\$QelIntRates.dat"));
    // 0.05256 is rounded to four decimals and written as 0.0526. The lines are searched and not
    // compared by position, so the test does not depend on the order of the table.
    EXPECT_NE(std::find(lines.begin(), lines.end(), CString(L"202701,0.0526")), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), CString(L"202703,0.0525")), lines.end());

    // An empty file empties the table; a missing one keeps it.
    PutLines(_T(".\\$QelIntRates.dat"), {});
    Settings.LoadIntRates();
    EXPECT_EQ(cache.m_mapIntRates.GetCount(), 0);
    cache.m_mapIntRates.SetAt(L"202704", 0.04);
    std::filesystem::remove(Folder + "/$QelIntRates.dat");
    Settings.LoadIntRates();
    // The rate set directly in the table is still there, so a missing file did not clear it.
    EXPECT_EQ(cache.m_mapIntRates.GetCount(), 1);

    BlockFile("$QelIntRates.dat");
    EXPECT_FALSE(Settings.SaveIntRates());
    EXPECT_EQ(Host.Boxes.size(), 1u);
}

TEST_F(SettingsTest, DestinationInfoKeepsGrantedRecordsAndTheStars)
{
    CBaseCache cache;
    Host.CacheObject = &cache;
    // Stands for the server's answer on which destinations the user may use. It holds ARCA for
    // instrument E and nothing else.
    CPropDestListRplyMsg reply;
    auto* granted = new CPropDestItem;
    granted->Dest = "ARCA";
    granted->Instrument = 'E';
    reply.PropDestItems.Add(granted);

    // Without the marker: sorted by name, then type.
    PutLines(_T(".\\$QelDestInfo.dat"), {L"1=ARCA~2=E~6=-1~16=1~", L"1=ARCA~2=O~", L"1=*~2=E~3=A1~"});
    // Returns 1 for a file without the marker line and 0 for one with it. Of the three records,
    // ARCA for options is dropped, and the * record stays although the reply does not name it.
    EXPECT_EQ(Settings.LoadDestInfo(reply), 1);
    ASSERT_EQ(cache.m_listPropDest.GetCount(), 2) << "ARCA for options is not granted";
    // The * record was last in the file but comes first once sorted, as the star sorts before the
    // letters.
    EXPECT_EQ(cache.m_listPropDest.GetHead()->Dest, "*");
    ASSERT_TRUE(Settings.SaveDestInfo());
    const std::vector<CString> lines = Lines(_T(".\\$QelDestInfo.dat"));
    // The marker and the two records that were kept. The record dropped at load is gone from the
    // file as well.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], L"*SelectDests");
    // ARCA is now the last line, and its field 6 has survived the load and the save with its value
    // of -1.
    EXPECT_NE(lines[2].Find(L"6=-1~"), -1);

    // With the marker: file order, and the flag says so.
    cache.ClearPropDests();
    // The save above wrote the marker, so the same call now reports 0 and takes the records as
    // they stand in the file.
    EXPECT_EQ(Settings.LoadDestInfo(reply), 0);
    EXPECT_EQ(cache.m_listPropDest.GetCount(), 2);

    std::filesystem::remove(Folder + "/$QelDestInfo.dat");
    BlockFile("$QelDestInfo.dat");
    EXPECT_FALSE(Settings.SaveDestInfo());
    EXPECT_EQ(Host.Boxes.size(), 1u);
}

TEST_F(SettingsTest, ListingExchangesFirstStartAndReload)
{
    CBaseCache cache;
    Host.CacheObject = &cache;
    // There is no file yet, which counts as a first start: the records for N and T are made and
    // saved. The five * records exist in memory only, so the file has two lines while the table
    // has seven entries.
    Settings.LoadListExchInfo();
    EXPECT_EQ(cache.m_mapListExchInfo.GetCount(), 7) << "N, T and the five * records";
    const std::vector<CString> written = Lines(_T(".\\$QelListExchInfo.dat"));
    EXPECT_EQ(written.size(), 2u);
    CListExchInfo* otc = nullptr;
    // The table's key is the exchange, an underscore and the instrument, so T_E is exchange T for
    // instrument E.
    ASSERT_TRUE(cache.m_mapListExchInfo.Lookup(L"T_E", otc));
    EXPECT_EQ(otc->CoverDest, L"ARCA");

    PutLines(_T(".\\$QelListExchInfo.dat"), {L"1=*~3=EDGX~2=E~", L"1=N~2=E~3=ARCA~", L"1=N~2=E~3=BATS~"});
    // A reload replaces the table. The T record is gone, the two N lines share one key, and the *
    // line fills one of the five standing records, which gives 5 + 1 = 6. The fields may come in a
    // different order, as in the first line.
    Settings.LoadListExchInfo();
    EXPECT_EQ(cache.m_mapListExchInfo.GetCount(), 6);
    CListExchInfo* star = nullptr;
    ASSERT_TRUE(cache.m_mapListExchInfo.Lookup(L"*_E", star));
    EXPECT_EQ(star->Dest, L"EDGX");
    CListExchInfo* nyse = nullptr;
    ASSERT_TRUE(cache.m_mapListExchInfo.Lookup(L"N_E", nyse));
    EXPECT_EQ(nyse->Dest, L"BATS") << "the later line wins";

    // Removed so that a folder can take its name, which first makes the save fail and then the
    // load.
    std::filesystem::remove(Folder + "/$QelListExchInfo.dat");
    BlockFile("$QelListExchInfo.dat");
    EXPECT_FALSE(Settings.SaveListExchInfo());
    EXPECT_EQ(Host.Boxes.size(), 1u);

    // A file that is there but cannot be read is no first start: nothing is
    // carried over or written, and only the five * records are in force.
    Host.Boxes.clear();
    Settings.LoadListExchInfo();
    EXPECT_EQ(cache.m_mapListExchInfo.GetCount(), 5);
    EXPECT_TRUE(Host.Boxes.empty());
}

// --- Directory servers -----------------------------------------------------------------

TEST_F(SettingsTest, DirectoryRotationTriesEachServerOnceThenGivesUp)
{
    PutLines(_T(".\\$QelScsd.dat"), {L"alpha,19000", L"", L"beta,19001", L"gamma,19002"});
    // Replaces the random pick with a fixed one, 2 for three servers, so that the order of the
    // rotation is known: it starts at alpha.
    Settings.RandomIndex = [](int n) { return 2 % n; };
    ASSERT_TRUE(Settings.LoadServerList());
    // The blank line between the servers is not counted as one.
    ASSERT_EQ(Host.Servers.GetCount(), 3);
    // The count of attempts starts at zero, so the three servers can each be tried once before the
    // rotation ends.
    Settings.DirAttempts = 0;
    for (const wchar_t* host : {L"alpha", L"beta", L"gamma"}) {
        ASSERT_TRUE(Settings.SelectNextServer());
        EXPECT_EQ(Settings.ConnectHost, host);
    }
    EXPECT_EQ(Settings.ConnectPort, 19002u);
    // The fourth call finds all three servers used. It reports this to the host once and asks once
    // for the program to close.
    EXPECT_FALSE(Settings.SelectNextServer());
    EXPECT_EQ(Host.GaveUp, 1);
    EXPECT_EQ(Host.Exits, 1);

    // The test switch cycles without end.
    Host.TarnwickSwitch = true;
    // With the switch on, the used up attempts no longer matter and the rotation goes on from
    // gamma to alpha.
    EXPECT_TRUE(Settings.SelectNextServer());
    EXPECT_EQ(Settings.ConnectHost, L"alpha");
}

TEST_F(SettingsTest, AMissingOrEmptyServersFileClosesTheProgram)
{
    EXPECT_FALSE(Settings.LoadServerList());
    // Lines of blanks or tabs hold no server, so this file fails in the same way as a missing one,
    // with a second box and a second exit.
    PutLines(_T(".\\$QelScsd.dat"), {L"   ", L"\t"});
    EXPECT_FALSE(Settings.LoadServerList());
    ASSERT_EQ(Host.Boxes.size(), 2u);
    EXPECT_EQ(Host.Boxes[0], L"Unable to open .\\$QelScsd.dat.");
    EXPECT_EQ(Host.Exits, 2);

    // A direct connection reads nothing.
    Host.Direct = true;
    // The file still has no usable line, so true without a new box shows that it was not
    // consulted.
    EXPECT_TRUE(Settings.LoadServerList());
    EXPECT_EQ(Host.Boxes.size(), 2u);
}

// --- Title label and the last-state file --------------------------------------------------

TEST_F(SettingsTest, TitleLabelAndItsLastStateFile)
{
    const LPCTSTR values = _T(".\\$QelValues.ini");
    // Without Multi: the switch's label, the plain file.
    Host.Label = L"DESK2";
    Settings.LoadTitleLabel();
    EXPECT_EQ(Settings.TitleLabel, L"DESK2");
    // The label alone does not change the file name; that takes the Multi switch as well.
    EXPECT_EQ(Settings.GetLastIniName(L".\\$QelLast.ini"), L".\\$QelLast.ini");

    // Multi and DESK2: a copy of the last-state file, made once.
    Host.Multi = true;
    Ini(_T("General"), _T("K"), _T("1"));
    EXPECT_EQ(Settings.GetLastIniName(L".\\$QelLast.ini"), L".\\$QelLast_DESK2.ini");
    EXPECT_EQ(IniText(_T("General"), _T("K"), _T(".\\$QelLast_DESK2.ini")), L"1");
    // Changes the original after the copy was made. The next call must find the copy and leave it
    // alone, so K is still 1 there; copying again would wipe out what this instance had saved.
    Ini(_T("General"), _T("K"), _T("2"));
    Settings.GetLastIniName(L".\\$QelLast.ini");
    EXPECT_EQ(IniText(_T("General"), _T("K"), _T(".\\$QelLast_DESK2.ini")), L"1");

    // No label: the connect server named on the command line picks one.
    Host.Label.Empty();
    Host.ServerHost = L"cs.example";
    Host.ServerPort = 19010;
    // The label and its colour are stored under one section, while the section made from the
    // server's host and port holds only the label. The load has to find the first through the
    // label they share.
    Ini(_T("Old"), _T("TitleLabel"), _T("BLUE"), values);
    Ini(_T("Old"), _T("ActiveColor"), _T("300 0 0"), values);
    Ini(_T("CS,cs.example,19010"), _T("TitleLabel"), _T("BLUE"), values);
    Settings.LoadTitleLabel();
    EXPECT_EQ(Settings.TitleLabel, L"BLUE");
    // A colour part keeps only its low eight bits, so the stored 300 becomes 300 - 256 = 44.
    EXPECT_EQ(Settings.ActiveColor, RGB(44, 0, 0)) << "copied from the section that names the label";
    // Neither section stores an inactive colour, so the system's own is used.
    EXPECT_EQ(Settings.InactiveColor, GetSysColor(COLOR_INACTIVECAPTION));

    // A label cannot lead the file out of the working folder.
    Settings.TitleLabel = L"../../etc/x";
    // The slashes are removed and the four dots before etc come down to one, which leaves .etcx as
    // part of a plain file name. Multi is still on here, so the label is used.
    EXPECT_EQ(Settings.GetLastIniName(L".\\$QelLast.ini"), L".\\$QelLast_.etcx.ini");
}

} // namespace
