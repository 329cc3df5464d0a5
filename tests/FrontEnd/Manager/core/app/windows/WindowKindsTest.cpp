/*
 * Pins the mapping from window kind numbers to display names and to the prefixes of their numbered
 * settings sections. One table covers the known kinds, a list of gaps covers the unknown ones, and
 * a sweep checks which kinds count as order entry. The names come partly from the string table, so
 * the language test swaps the process's resource module and puts the old one back for the tests
 * that follow.
 */
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowKinds, NamesAndSectionPrefixes)
{
    struct Case {
        int kind;
        const wchar_t* name;
        const wchar_t* prefix;  // "" when the kind keeps no numbered section
    };
    // Name and prefix vary independently: 137 and 163 share the name Algo Order Entry, yet of the
    // two just 163 has a section prefix. A changed prefix would leave settings saved under the old
    // section name unread.
    const Case cases[] = {
        {101, L"Level I OE", L"OrderEntry"},
        {102, L"Level II OE", L"LevelTwo"},
        {104, L"Watchlist", L"StockWatch"},
        {105, L"Time and Sales", L"TimeAndSales"},
        {106, L"Position Summary", L"PositionSummary"},
        {107, L"Activity Log", L""},
        {108, L"Messenger", L""},
        {109, L"Order History", L""},
        {111, L"Trade Maintenance", L""},
        {112, L"Order Maintenance", L""},
        {116, L"Clock", L""},
        {118, L"Chart", L""},
        {119, L"DDE Server", L""},
        {120, L"News", L"News"},
        {122, L"Exchange Alerts", L"MdxStatus"},
        {123, L"Alerts", L""},
        {124, L"Mini Order Entry", L"MiniOe"},
        {125, L"Fundamental Data", L"FunData"},
        {126, L"Top Ten", L"TopTen"},
        {127, L"Bullet Monitor", L""},
        {129, L"Trade Summary", L"TradeSummary"},
        {131, L"Manager", L""},
        {132, L"Basket", L""},
        {133, L"EARN", L""},
        {134, L"Desk", L""},
        {135, L"Futures Order Entry", L"Dome"},
        {136, L"List Order Entry", L"Loe"},
        {137, L"Algo Order Entry", L""},
        {138, L"Carded Trade Entry", L"CardedTe"},
        {139, L"Options Chain", L"OptionsChain"},
        {141, L"Options Order Entry", L"OptionsOe"},
        {142, L"Activity Monitor", L""},
        {143, L"Notification Log", L""},
        {145, L"Options Risk", L"OptionsRisk"},
        {146, L"Group Risk", L"GroupRisk"},
        {148, L"Risk", L""},
        {150, L"Locate Monitor", L""},
        {151, L"Summit", L""},
        {152, L"RSS Feeds", L""},
        {153, L"Book of Brokers", L"BookOfBrokers"},
        {154, L"Blank", L""},
        {156, L"Trading Monitor", L"SingleMonitor"},
        {158, L"Imbalance Monitor", L"ImbalanceMonitor"},
        {161, L"Scanner", L"Scanner"},
        {162, L"PriceChart", L"PriceChart"},
        {163, L"Algo Order Entry", L"AlgoOE"},
        {164, L"Account Values", L""},
        {165, L"Browser", L""},
        {166, L"VOP Group Order", L"VopGroupOrder"},
        {167, L"Crypto", L""},
        {168, L"Earnings", L""},
        {172, L"Inter Account Cash Transfer", L""},
        {173, L"Global Position Summary", L"GlobalPosSum"},
        {175, L"Velk Opportunity Watchlist", L""},
        // Sections but no name.
        {171, L"Unknown", L"RisersAndFallers"},
        {174, L"Unknown", L"OptionsMostActive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GetWindowKindName(c.kind), c.name);
        EXPECT_EQ(GetWindowKindPrefix(c.kind), c.prefix);
    }
}

TEST(WindowKinds, NumbersThatNameNoKindAreUnknown)
{
    // These include 110 and 117, for which windows do open (the trader and account lists); they
    // too are called Unknown and have no prefix.
    const int numbers[] = {-1, 0, 1, 2, 100, 103, 110, 113, 114, 115, 117, 128, 140,
                           144, 147, 149, 155, 157, 159, 160, 170, 176, 1000};
    for (int kind : numbers) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(GetWindowKindName(kind), L"Unknown");
        EXPECT_TRUE(GetWindowKindPrefix(kind).IsEmpty());
    }
}

TEST(WindowKinds, OnlyNamesFromTheStringTableFollowTheLanguage)
{
    // The resource handle is shared by the whole process, so it is kept here for the restore at
    // the end; otherwise later lookups would go to the translated module.
    const HINSTANCE saved = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    EXPECT_EQ(GetWindowKindName(137), L"Ordem Algo");
    EXPECT_EQ(GetWindowKindName(163), L"Algo Order Entry") << "a fixed text";
    EXPECT_EQ(GetWindowKindName(176), L"Desconhecido");
    // Not translated by this module: empty, as the module gives it.
    EXPECT_TRUE(GetWindowKindName(101).IsEmpty());
    AfxSetResourceHandle(saved);
}

TEST(WindowKinds, OrderEntryKinds)
{
    // Sweeps past the highest kind number in the table, 175, so that a kind wrongly added to the
    // order entry group fails as surely as one left out.
    for (int kind = 0; kind <= 200; ++kind) {
        const bool want = kind == 101 || kind == 102 || kind == 124 || kind == 132 || kind == 135 ||
                          kind == 136 || kind == 141;
        EXPECT_EQ(IsOrderEntryKind(kind), want) << kind;
    }
}

} // namespace
