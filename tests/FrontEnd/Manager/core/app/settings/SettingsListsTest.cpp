/*
 * Checks how the global object turns settings, station rights and cached records into what the
 * order entry screens show: time-in-force lists, destinations, keyword labels, symbol regions,
 * tick sizes, broker names and lot sizes. The tests share a fixture that owns a scratch ini file,
 * a parent window with one combo box, and a fresh global object. A test sets fields on that object
 * directly, runs the load step where lists come from the ini, then compares the filled control or
 * returned value with a literal expectation. Resource handle and UI language outlive a test, so
 * the fixture puts them back.
 */
#include "FrontEnd/Manager/core/app/Global.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/protocol/UiLanguage.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>
#include <unistd.h>

namespace {

std::vector<CString> ComboItems(const CComboBox& combo)
{
    std::vector<CString> items;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        items.push_back(text);
    }
    return items;
}

std::vector<CString> ArrayItems(const CStringArray& array)
{
    std::vector<CString> items;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        items.push_back(array[i]);
    return items;
}

using Texts = std::vector<CString>;

class SettingsLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        UseCoreStrings();
        // The process id keeps test processes running at the same time from sharing one ini file.
        ini = (std::filesystem::temp_directory_path() / ("qel-settings-lists-" + std::to_string(::getpid()) + ".ini")).wstring().c_str();
        std::remove(CStringA(ini).GetString());
        parent.CreateEx(0, nullptr, L"Test", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr);
        // The style has no CBS_SORT, so the order read back is the order in which the fill code
        // placed the items.
        combo.Create(WS_VSCROLL | CBS_DROPDOWNLIST, CRect(0, 0, 100, 100), &parent, 20);
    }
    void TearDown() override
    {
        std::remove(CStringA(ini).GetString());
        AfxSetResourceHandle(m_saved);
        SetUiLanguage(_T("ENG"));
    }
    // Initialised at construction, before SetUp chooses the test strings, so TearDown can restore
    // the handle that was in force earlier.
    HINSTANCE m_saved = AfxGetResourceHandle();
    CString ini;
    CGlobal global;
    CWnd parent;
    CComboBox combo;
};

TEST_F(SettingsLists, TimesInForceInTheirTwoOrders)
{
    struct Case {
        const char* what;
        const wchar_t* tifs; // null: no key
        bool goodTill, opening, goodTillDate;
        Texts combo, array;
    };
    // The combo and the array are expected in different orders: with all rights OPG comes second
    // in the combo but fifth in the array. Dropping the good-till right removes GTC and GTX and
    // leaves the order of the rest alone.
    const Case cases[] = {
        {"all rights", nullptr, true, true, true,
         {L"DAY", L"OPG", L"IOC", L"GTC", L"GTX", L"EXT", L"NOW", L"FOK"},
         {L"DAY", L"GTC", L"GTX", L"IOC", L"OPG", L"EXT", L"NOW", L"FOK"}},
        {"no good-till right", nullptr, false, true, true,
         {L"DAY", L"OPG", L"IOC", L"EXT", L"NOW", L"FOK"}, {L"DAY", L"IOC", L"OPG", L"EXT", L"NOW", L"FOK"}},
        {"Tifs DAY,IOC", L"DAY,IOC", true, true, true, {L"DAY", L"IOC"}, {L"DAY", L"IOC"}},
        {"lower case offers nothing", L"day", true, true, true, {}, {}},
        {"GTD never offered", L"GTD,FOK", true, true, true, {L"FOK"}, {L"FOK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, a case whose tifs is null would read the Tifs key left by the case before
        // it.
        std::remove(CStringA(ini).GetString());
        if (c.tifs)
            WritePrivateProfileString(L"OES-PriceTypes", L"Tifs", c.tifs, ini);
        // The ini path and the rights are set before both the load and the fills, so either step
        // sees the values of this case.
        global.LastStateIni = ini;
        global.StationCfg.Features = c.goodTill ? 0x20 : 0;
        global.StationCfg.Features4 = c.opening ? 0x20000000 : 0;
        global.StationCfg.RegionFlags = c.goodTillDate ? 0x8 : 0;
        global.Settings.LoadOrderEntryLists();
        // The stale entry shows that the fill empties the combo first; the array below gets the
        // same check.
        combo.AddString(L"stale");
        global.FillTifCombo(combo);
        EXPECT_EQ(ComboItems(combo), c.combo);
        CStringArray array;
        array.Add(L"stale");
        global.GetTifList(array);
        EXPECT_EQ(ArrayItems(array), c.array);
    }
    // The last case loaded "GTD,FOK", so GTD is held in the loaded list and left out only when the
    // choices are offered.
    EXPECT_NE(global.Settings.TifList.Find(L"GTD"), nullptr) << "the list itself keeps GTD";
}

TEST_F(SettingsLists, TheNorcastleTitleAndStationRightsTrimTheList)
{
    // The start-up takes the brand from the title.
    global.ProductTitle = L"Norcastle Pro";
    // Title and flag are both set by hand, because this test does not run the start-up.
    global.Norcastle = true;
    global.LastStateIni = ini;
    global.StationCfg.Features = 0x20;
    global.StationCfg.Features4 = 0;
    global.StationCfg.RegionFlags = 0x8;
    global.Settings.LoadOrderEntryLists();
    CStringArray array;
    global.GetTifList(array);
    // Compared with the array of the "all rights" case, OPG and EXT are missing and the others
    // keep their order.
    EXPECT_EQ(ArrayItems(array), (Texts{L"DAY", L"GTC", L"GTX", L"IOC", L"NOW", L"FOK"}));
}

TEST_F(SettingsLists, KeywordMapsAreIdentitiesInEnglish)
{
    // Emptied first so that the counts below cover only what BuildKeywordMaps adds.
    global.m_mapLabelToKeyword.RemoveAll();
    global.m_mapKeywordToLabel.RemoveAll();
    global.BuildKeywordMaps();
    // Equal counts in both directions mean no two keywords share a label here; a shared label
    // would leave the label map smaller.
    EXPECT_EQ(global.m_mapLabelToKeyword.GetCount(), 40);
    EXPECT_EQ(global.m_mapKeywordToLabel.GetCount(), 40);
    for (const wchar_t* keyword : {L"(Bid)", L"(Ask)", L"(YClo%)", L"NONE", L"<Default>", L"Market", L"Aggressive (10)"}) {
        CString label, back;
        ASSERT_TRUE(global.m_mapKeywordToLabel.Lookup(keyword, label)) << CStringA(keyword).GetString();
        EXPECT_EQ(label, keyword);
        ASSERT_TRUE(global.m_mapLabelToKeyword.Lookup(label, back));
        EXPECT_EQ(back, keyword);
    }
}

TEST_F(SettingsLists, KeywordMapsFromATranslatedTable)
{
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    global.m_mapLabelToKeyword.RemoveAll();
    global.m_mapKeywordToLabel.RemoveAll();
    global.BuildKeywordMaps();
    CString value;
    ASSERT_TRUE(global.m_mapLabelToKeyword.Lookup(L"Comprado", value));
    EXPECT_EQ(value, L"Long");
    ASSERT_TRUE(global.m_mapLabelToKeyword.Lookup(L"Passivo", value));
    EXPECT_EQ(value, L"Passive (3)") << "the later of two alike labels wins";
    ASSERT_TRUE(global.m_mapKeywordToLabel.Lookup(L"Long", value));
    EXPECT_EQ(value, L"Comprado") << "a label equal to another keyword leaves the keyword's own label";
    // "Long" is thus both a keyword, labelled "Comprado", and the label of "Neutral (4)". The two
    // maps must stay separate for both lookups to hold.
    ASSERT_TRUE(global.m_mapKeywordToLabel.Lookup(L"Neutral (4)", value));
    EXPECT_EQ(value, L"Long");
    EXPECT_FALSE(global.m_mapLabelToKeyword.Lookup(L"", value)) << "ids the module lacks give no empty label";
    EXPECT_FALSE(global.m_mapKeywordToLabel.Lookup(L"(Bid)", value));

    // The profile helpers store the keyword and show the label.
    SetUiLanguage(_T("POR"));
    // The label goes in, the keyword "Long" lands in the file, and ReadProfileValue turns it back
    // into "Comprado". The plain profile read between them shows the stored form.
    ASSERT_TRUE(WriteProfileValue(L"OES-General", L"Side", L"Comprado", ini));
    EXPECT_EQ(GetPrivateProfileString(L"OES-General", L"Side", L"", ini), L"Long");
    wchar_t buffer[64] = {};
    ReadProfileValue(L"OES-General", L"Side", L"", buffer, 64, ini);
    EXPECT_STREQ(buffer, L"Comprado");
}

TEST_F(SettingsLists, SymbolRegions)
{
    // -1 means regions are not in use, which differs from 0, the answer for a symbol such as IBM
    // that has no known suffix.
    EXPECT_EQ(global.GetSymbolRegion(L"RY.TO"), -1) << "without the region right";
    global.StationCfg.Features3 = 0x4000;
    struct Case {
        const wchar_t* symbol;
        int region;
    };
    const Case cases[] = {{L"RY.TO", 1},     {L"PETR4.BR", 3},  {L"7203.JP", 4}, {L"BHP.AX", 5}, {L"0005.HK", 6},
                          {L"600000.SH", 7}, {L"SBER.MC", 8},   {L"VOD.LN", 2},  {L"IBM", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.symbol).GetString());
        EXPECT_EQ(global.GetSymbolRegion(c.symbol), c.region);
    }
    // With a country code set, a symbol without a suffix takes that country's region, so RY now
    // gives the same 1 as RY.TO.
    global.Settings.CountryCode = L"CA";
    EXPECT_EQ(global.GetSymbolRegion(L"RY"), 1);
}

TEST_F(SettingsLists, MultiDestinationListsSortedWithoutRepeats)
{
    auto add = [](CSettings::CListMap& lists, const wchar_t* name, const wchar_t* dest) {
        auto* list = new CStringList; // owned by the settings from here
        list->AddTail(dest);
        lists.SetAt(name, list);
    };
    add(global.Settings.MultiLists, L"[Fast]", L"ARCA");
    add(global.Settings.MultiLists, L"[Alpha]", L"NSDQ");
    add(global.Settings.OptMultiLists, L"[Opt]", L"CBOE");
    combo.AddString(L"ARCA");
    // Filling twice must add nothing the second time. ARCA, present beforehand, survives, so
    // unlike FillTifCombo this fill adds to the combo. [Alpha] comes before [Fast] although it was
    // stored later.
    global.FillDestinationCombo(combo, 'E');
    global.FillDestinationCombo(combo, 'E');
    EXPECT_EQ(ComboItems(combo), (Texts{L"ARCA", L"[Alpha]", L"[Fast]"}));
    // Type 'F' has no lists to add, so the count stays at 3.
    global.FillDestinationCombo(combo, 'F');
    EXPECT_EQ(combo.GetCount(), 3);
    global.FillDestinationCombo(combo, 'O');
    EXPECT_EQ(ComboItems(combo).back(), L"[Opt]");
}

TEST_F(SettingsLists, TickSizesByMarketAndPreviousClose)
{
    auto quote = [this](const wchar_t* symbol, double close) {
        auto* record = new CQuoteInfo;
        record->ClosePrice = close;
        // A last price far from the close makes the test fail if the tick is taken from the wrong
        // field.
        record->LastPrice = 99999;
        global.Cache.m_mapQuoteInfo.SetAt(symbol, record);
    };
    quote(L"0005.HK", 0.25);
    // The pair around 0.25 pins the boundary: a close of exactly 0.25 still gets 0.001, and 0.2501
    // moves up to 0.005.
    quote(L"0006.HK", 0.2501);
    quote(L"7203.JP", 60000000);
    quote(L"BHP.AX", 10);
    quote(L"IBM", 10);
    quote(L"0007.HK", 0);
    struct Case {
        const wchar_t* symbol;
        double tick;
    };
    // 0007.HK has a record with a zero close and gets the lowest Hong Kong step, while 0008.HK has
    // no record and gets the fallback of 0.5 passed in.
    const Case cases[] = {{L"0005.HK", 0.001}, {L"0006.HK", 0.005}, {L"7203.JP", 10000.0}, {L"BHP.AX", 0.5},
                          {L"IBM", 0.5},       {L"0007.HK", 0.001}, {L"0008.HK", 0.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.symbol).GetString());
        EXPECT_DOUBLE_EQ(global.GetTickSize(c.symbol, 0.5), c.tick);
    }
}

TEST_F(SettingsLists, BrokerNamesAndSecondLotSizes)
{
    // Keys join a country code and a broker number with an underscore, so BHP.AX with 123 finds
    // AX_123.
    global.Cache.m_mapBrokerCodes.SetAt(L"AX_123", L"Bondi Securities");
    global.Cache.m_mapBrokerCodes.SetAt(L"CA_123", L"Maple Capital");
    EXPECT_EQ(global.LookupBrokerName(L"BHP.AX", L"123"), L"Bondi Securities");
    EXPECT_TRUE(global.LookupBrokerName(L"BHP.AX", L"124").IsEmpty());
    EXPECT_TRUE(global.LookupBrokerName(L"IBM", L"123").IsEmpty()) << "no suffix without a country code";
    EXPECT_TRUE(global.LookupBrokerName(L"IBM.", L"123").IsEmpty());
    global.Settings.CountryCode = L"CA";
    EXPECT_EQ(global.LookupBrokerName(L"RY", L"123"), L"Maple Capital");

    auto* record = new CQuoteInfo;
    qel::quote::LotSize2(*record) = 100;
    global.Cache.m_mapQuoteInfo.SetAt(L"BHP.AX", record);
    EXPECT_EQ(global.GetSymbolLotSizeAlt(L"BHP.AX"), 100);
    // The cache holds the pointer, so changing the record here changes what the next lookup sees.
    // A negative size is reported as 0, the same as for an unknown symbol.
    qel::quote::LotSize2(*record) = -5;
    EXPECT_EQ(global.GetSymbolLotSizeAlt(L"BHP.AX"), 0);
    EXPECT_EQ(global.GetSymbolLotSizeAlt(L"NONE"), 0);
}

} // namespace
