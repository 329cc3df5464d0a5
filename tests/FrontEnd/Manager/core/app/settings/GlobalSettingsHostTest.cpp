// What the settings dialog's OK asks of the running program through the
// global settings host: a changed risk display recalculates every risk
// figure and tells the windows, the trader's replaced interest rates take
// the server's rates in again by the ServerIntRates rule, and the group
// cancels and the per-symbol quantity follow their settings as soon as they
// change; the product's brand reaches the settings load.
#include "FrontEnd/Manager/core/app/settings/GlobalSettingsHost.h"

#include "FrontEnd/Manager/core/app/settings/OeSettingsSheet.h"
#include "FrontEnd/Manager/core/app/settings/SettingsDialogHost.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinCtrl.h"

#include "../CoreTestResources.h"
#include "../ServicesFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <memory>

void UseSettingsStrings();
void UseCoreStringsForSettings();

namespace {

class RecalcFrame : public TestFrame {
public:
    void OnCacheRecalculated() override { ++Recalcs; }
    int Recalcs = 0;
};

class GlobalSettingsHostTest : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        Global.Frames.AddTail(&Frame);
    }
    void TearDown() override
    {
        Global.Frames.RemoveAll();
        ServicesTest::TearDown();
    }
    std::map<CString, double> Rates() const
    {
        std::map<CString, double> out;
        for (POSITION pos = Global.Cache.m_mapIntRates.GetStartPosition(); pos != nullptr;) {
            CString key;
            double rate = 0;
            Global.Cache.m_mapIntRates.GetNextAssoc(pos, key, rate);
            out[key] = rate;
        }
        return out;
    }

    // Opens the settings dialog, lets edit change its pages and presses OK;
    // returns how many sheets were shown.
    int OkSettingsDialog(const std::function<void(CSettingsValuePages& pages)>& edit)
    {
        int sheets = 0;
        Global.ModalSheetHook = [&](CPropertySheet* sheet) -> INT_PTR {
            ++sheets;
            edit(*dynamic_cast<COeSettingsSheet&>(*sheet).m_pValuePages);
            return IDOK;
        };
        qel::gui::QueueMessageBoxAnswer(IDNO); // no box is expected
        Global.Settings.ShowSettingsDialog();
        qel::gui::ClearMessageBoxAnswers();
        Global.ModalSheetHook = nullptr;
        return sheets;
    }

    RecalcFrame Frame;
    std::unique_ptr<CSettingsHost> Host = MakeGlobalSettingsHost(Global);
};

} // namespace

TEST_F(GlobalSettingsHostTest, AChangedRiskDisplayRecalculatesAndTellsTheWindows)
{
    Global.Cache.m_mapTradeTexts.SetAt(L"SPREAD1", L"");
    Host->RecalcAccountItems(false);
    EXPECT_EQ(Frame.Recalcs, 1);
    EXPECT_TRUE(Global.Cache.m_mapTradeTexts.IsEmpty()) << "the pass's change marks are reset";
    Host->RecalcAccountItems(true);
    EXPECT_EQ(Frame.Recalcs, 2);
}

TEST_F(GlobalSettingsHostTest, ReplacedRatesTakeTheServersInByTheServerIntRatesRule)
{
    struct Case {
        const char* what;
        bool serverRates;
        std::map<CString, double> expected;
    };
    const Case cases[] = {
        {"the server's rates win", true, {{L"202701", 0.05}, {L"202702", 0.06}}},
        {"the trader's rates win", false, {{L"202701", 0.01}, {L"202612", 0.02}, {L"202702", 0.06}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Cache.m_mapServerIntRates.RemoveAll();
        Global.Cache.m_mapServerIntRates.SetAt(L"202701", 0.05);
        Global.Cache.m_mapServerIntRates.SetAt(L"202702", 0.06);
        // The rates page's OK: the flag saved, the trader's table replaced.
        Global.Settings.ServerIntRates = c.serverRates;
        Global.Cache.m_mapIntRates.RemoveAll();
        Global.Cache.m_mapIntRates.SetAt(L"202701", 0.01);
        Global.Cache.m_mapIntRates.SetAt(L"202612", 0.02);
        Host->RefreshInterestRates();
        EXPECT_EQ(Rates(), c.expected);
    }
}

TEST_F(GlobalSettingsHostTest, GroupCancelsFollowTheTraderRuleFromTheOk)
{
    COrderUpdateMsg update;
    update.RecordId = 7;
    update.Station = "OTHER";
    update.Acct = "ACC1";
    update.Sym = "IBM";
    update.Side = 'B';
    update.Qty = update.LvsQty = 100;
    ASSERT_NE(Global.Cache.StoreOrderUpdate(update, 'E'), nullptr);
    auto selected = [this] {
        CList<COrderUpdateItem*> list;
        Global.Cache.CancelOrdersBySide(L"IBM", ';', L"", 'E', nullptr, &list, CString());
        return static_cast<int>(list.GetCount());
    };
    EXPECT_EQ(selected(), 1);
    // The misc page's OK: the flag saved, then the change told around.
    Global.Settings.CxlAllByTrader = true;
    Host->BroadcastSettingsChanged(CString());
    EXPECT_EQ(selected(), 0) << "another trader's order in the same account";
    Global.Settings.CxlAllByTrader = false;
    Host->BroadcastSettingsChanged(CString());
    EXPECT_EQ(selected(), 1);
}

// The quotes page's OK reaches the quote records at once, not at the next
// start: with pre/post-market trades turned off a snapshot's extended-hours
// trade no longer sets the last price, and the option values take the model.
TEST_F(GlobalSettingsHostTest, TheQuotesPagesOkReachesTheQuoteRecords)
{
    UseSettingsStrings();
    UseCoreStringsForSettings();
    UseSettingsDialogStrings();
    char pattern[] = "/tmp/qel-quote-settings-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    qel::SetWorkingFolder(qel::FromNativePath(folder));
    Global.Settings.LoadGeneral(false);
    ASSERT_TRUE(Global.Cache.QuoteSettings.PrePostTrades);
    ASSERT_EQ(OkSettingsDialog([](CSettingsValuePages& pages) {
                  pages.quotes.Value(_T("General"), _T("PrePostTrades")) = 0;
                  pages.quotes.Value(_T("General"), _T("GreekModel")) = 1;
                  pages.quotes.Value(_T("General"), _T("BinomSteps")) = 50;
              }),
              1);
    EXPECT_FALSE(Global.Cache.QuoteSettings.PrePostTrades);
    EXPECT_EQ(Global.Cache.QuoteSettings.GreekModel, 1);
    EXPECT_EQ(Global.Cache.QuoteSettings.BinomSteps, 50);

    CQuoteRplyMsg reply;
    auto* item = new CQuoteItem;
    item->Sym = "IBM";
    item->LastPrice = 100;
    item->Valid1 = CQuoteItem::LastValid;
    item->ExtLastPrice = 101.25;
    item->Valid2 = CQuoteItem::ExtLastValid;
    reply.AddQuoteItem(item);
    Global.Cache.StoreQuoteReply(reply, nullptr);
    CQuoteInfo* record = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapQuoteInfo.Lookup(L"IBM", record));
    EXPECT_DOUBLE_EQ(record->LastPrice, 100) << "the extended-hours trade does not count";
    EXPECT_DOUBLE_EQ(record->TickPrice, 101.25);
    qel::SetWorkingFolder(nullptr);
    std::filesystem::remove_all(folder);
}

// A loaded layout brings its own settings file: the cache follows what it
// says, not the global file.
TEST_F(GlobalSettingsHostTest, ALoadedLayoutsQuoteSettingsReachTheCache)
{
    char pattern[] = "/tmp/qel-layout-settings-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    qel::SetWorkingFolder(qel::FromNativePath(folder));
    const CString layout = _T("quotes.lyt");
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("PrePostTrades"), _T("0"), layout));
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("VolType"), _T("2"), layout));
    ASSERT_TRUE(WritePrivateProfileString(_T("OES-Misc"), _T("CxlAllByTrader"), _T("1"), layout));
    ASSERT_TRUE(WritePrivateProfileString(_T("General"), _T("PrePostTrades"), _T("1"), _T(".\\$QelGlobal.ini")));
    qel::FlushProfile(nullptr);
    Global.LoadLayout(layout);
    EXPECT_FALSE(Global.Cache.QuoteSettings.PrePostTrades);
    EXPECT_EQ(Global.Cache.QuoteSettings.VolType, 2);
    EXPECT_TRUE(Global.Cache.CxlAllByTrader);
    qel::SetWorkingFolder(nullptr);
    std::filesystem::remove_all(folder);
}

// The brand the start-up takes from the product title reaches the settings
// load: the Tamberlyn brand never uses a last price outside the market.
TEST_F(GlobalSettingsHostTest, TheTamberlynBrandIgnoresAnOutsideLastWhateverTheFileSays)
{
    char pattern[] = "/tmp/qel-brand-settings-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    qel::SetWorkingFolder(qel::FromNativePath(folder));
    WritePrivateProfileString(_T("General"), _T("NoOutsideLast"), _T("0"), Global.LastStateIni);
    for (const bool brand : {false, true}) {
        SCOPED_TRACE(brand ? "Tamberlyn" : "another product");
        Global.ProductTitle = brand ? _T("Tamberlyn Trader") : _T("Qel Manager");
        Global.SetBrandFlags();
        Global.Settings.LoadGeneral(false);
        EXPECT_EQ(Global.Settings.NoOutsideLast, brand);
    }
    qel::SetWorkingFolder(nullptr);
    std::filesystem::remove_all(folder);
}

// Remembering the last quantity per symbol turned on during a session counts
// at once, whether the settings dialog's OK or a loaded layout turns it on:
// the next new order's quantity is kept for its symbol.
TEST_F(GlobalSettingsHostTest, QuantityPerSymbolTurnedOnIsFollowedByTheCacheAtOnce)
{
    UseSettingsStrings();
    UseCoreStringsForSettings();
    UseSettingsDialogStrings();
    auto remembered = [this](const char* sym, int qty) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Sym = sym;
        order.Qty = qty;
        Global.Cache.NoteOrderQtyForSymbol(order);
        CSymInfo* info = nullptr;
        return Global.Cache.m_mapSymInfo.Lookup(CString(sym), info) && info->Value == qty;
    };
    struct Case {
        const char* path;
        std::function<void()> turnOn;
    };
    const Case cases[] = {
        {"the settings dialog's OK",
         [this] {
             ASSERT_EQ(OkSettingsDialog([](CSettingsValuePages& pages) {
                           pages.equities.Value(_T("OES-General"), _T("QtyPerSym")) = 1;
                       }),
                       1);
         }},
        {"a loaded layout",
         [this] {
             ASSERT_TRUE(WritePrivateProfileString(_T("OES-General"), _T("QtyPerSym"), _T("1"), _T("qty.lyt")));
             qel::FlushProfile(nullptr);
             Global.LoadLayout(_T("qty.lyt"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char pattern[] = "/tmp/qel-qty-per-sym-XXXXXX";
        const std::string folder = mkdtemp(pattern);
        qel::SetWorkingFolder(qel::FromNativePath(folder));
        Global.Settings.LoadGeneral(false);
        TakeCacheSettings(Global);
        Global.Cache.ClearSymInfo();
        ASSERT_FALSE(Global.Settings.QtyPerSym);
        EXPECT_FALSE(remembered("IBM", 300)) << "off: nothing is kept";
        c.turnOn();
        EXPECT_TRUE(Global.Settings.QtyPerSym);
        EXPECT_TRUE(remembered("IBM", 400));
        qel::SetWorkingFolder(nullptr);
        std::filesystem::remove_all(folder);
    }
}
