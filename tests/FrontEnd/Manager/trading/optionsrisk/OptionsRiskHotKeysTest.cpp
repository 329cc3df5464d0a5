// The options risk window's hot keys: a table of (hot key, selected row) to
// the order it would submit (its confirmation line) or the refusal shown,
// the default quantities by the position, the Level I hand-over of a
// refused equity order, and the load range doing nothing.
#include "OptionsRiskFixture.h"

#include "../TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

using ortest::OptionsRiskTest;

class OptionsRiskHotKeyTest : public OptionsRiskTest {
protected:
    void SetUp() override
    {
        OptionsRiskTest::SetUp();
        Global.Settings.OrderConfirm = true;
        hotKeys.Install();
        Global.SetOrderPriceFromText = [](COrderMsg& order, const CString& price, const CString&, double stop,
                                          const CQuoteItem*) {
            if (price == _T("MKT")) {
                order.PriceType = PriceTypes::Mkt;
            } else if (!price.IsEmpty()) {
                order.PriceType = PriceTypes::Lmt;
                order.LmtPrice = std::wcstod(price.GetString(), nullptr);
            }
            order.StpPrice = stop;
        };
        for (const char* name : {"A1", "A2"}) {
            auto* account = new CAcctItem;
            account->Acct = name;
            Global.Cache.m_mapAccounts.SetAt(CString(name), account);
        }
    }
    void TearDown() override
    {
        hotKeys.Uninstall();
        OptionsRiskTest::TearDown();
    }
    // A window over SPY of A1 (net `net`) and IBM of A2, SPY's row selected.
    COptionsRiskView& OpenWith(int net)
    {
        Item("SPY", "A1", 0, 0, net);
        Item("IBM", "A2", 0, 0, 10);
        Quote("SPY", 470).Instrument = 'E';
        Quote("SPY", 470).CoverDest = _T("ARCA"); // the symbol's own destination
        Quote("IBM", 150).Instrument = 'E';
        COptionsRiskFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        COptionsRiskView& view = *frame->View;
        const std::vector<CString> keys = Listed(view);
        for (int i = 0; i < static_cast<int>(keys.size()); ++i)
            if (keys[static_cast<std::size_t>(i)] == _T("SPY-A1"))
                Select(view, {i});
        return view;
    }
    void Fire(COptionsRiskView& view, int id)
    {
        for (int i = 0; i < 8; ++i)
            qel::gui::QueueMessageBoxAnswer(IDNO);
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        qel::gui::PumpPending();
        qel::gui::ClearMessageBoxAnswers();
    }
    // The refusals shown; each order's confirmation (answered No, so
    // nothing goes) is kept in `confirmed`.
    std::string Boxes()
    {
        std::string out;
        for (const auto& record : qel::gui::TakeMessageBoxRecords()) {
            const std::string text = qel::WideToAnsi(record.text).GetString();
            if (record.caption == _T("Order Confirmation")) {
                const auto from = text.find("\n\n") + 2;
                confirmed.push_back(text.substr(from, text.find("\n\n", from) - from));
            } else {
                out += qel::WideToAnsi(record.caption).GetString() + std::string(": ") + text + "\n";
            }
        }
        return out;
    }
    void CloseAll()
    {
        while (!Global.Frames.IsEmpty())
            Global.Frames.GetHead()->DestroyWindow();
        qel::gui::PumpPending();
        table.Rows.clear();
        confirmed.clear();
    }
    std::vector<std::string> confirmed;
    hotkeytest::CTestHotKeys hotKeys;
    CHotKeyTable& table = hotKeys.table;
};

constexpr int Go = 11001 + CHotKeyTable::SecondaryOffset;

TEST_F(OptionsRiskHotKeyTest, HotKeyAndSelectedRowGiveTheOrderOrTheRefusal)
{
    struct Case {
        const char* name;
        int net;
        void (*edit)(CHotKeyRow&);
        const char* order; // the confirmation line, or ""
        const char* refusal;
    };
    const Case cases[] = {
        {"buy 100 of the underlying", 300, [](CHotKeyRow&) {}, "BUY 100 SPY MKT A1 NSDQ ", ""},
        {"close long", 300, [](CHotKeyRow& r) { r.Action = 7; }, "SELL 300 SPY MKT A1 NSDQ ", ""},
        {"close short", -300, [](CHotKeyRow& r) { r.Action = 7; }, "BUY 300 SPY MKT A1 NSDQ ", ""},
        {"own symbol", 300, [](CHotKeyRow& r) { r.Symbol = _T(" SPY "); }, "BUY 100 SPY MKT A1 NSDQ ", ""},
        {"other symbol", 300, [](CHotKeyRow& r) { r.Symbol = _T("IBM"); }, "",
         "Options Risk: Hotkey symbol does not match selected row."},
        {"current destination", 300, [](CHotKeyRow& r) { r.Dest = _T("Current"); }, "",
         "Options Risk: 'Current' destination is not valid from this window."},
        {"best price", 300, [](CHotKeyRow& r) { r.PriceBase = _T("[Best]"); }, "",
         "Options Risk: 'Best' hotkey orders are not valid from this window."},
        {"close flat", 0, [](CHotKeyRow& r) { r.Action = 7; }, "",
         "Options Risk: Hotkey order contains an invalid quantity."},
        {"other account", 300, [](CHotKeyRow& r) { r.Account = _T("A2"); }, "",
         "Options Risk: Hotkey account does not match selected row."},
        {"current tif", 300, [](CHotKeyRow& r) { r.Tif = _T("Current"); }, "",
         "Options Risk: 'Current' tif is not valid from this window."},
        {"algo", 300, [](CHotKeyRow& r) { r.Algo = true; }, "",
         "Invalid Hotkey: Algo hotkeys are not supported for options."},
        // A share of the buying power with neither limit nor stop price: an
        // equity at no price buys no quantity.
        {"percent at market", 300, [](CHotKeyRow& r) { r.Qty = -7; }, "",
         "Options Risk: Hotkey order contains an invalid quantity."},
        {"window command kind", 300, [](CHotKeyRow& r) { r.Kind = CHotKeyRow::SpecialKind; r.Action = 13; }, "", ""},
        // An empty destination or time in force stands for "Default".
        {"empty destination", 300, [](CHotKeyRow& r) { r.Dest.Empty(); }, "BUY 100 SPY MKT A1 ARCA ", ""},
        // (the destination's IOC: an empty text would have no time in force)
        {"empty tif", 300, [](CHotKeyRow& r) { r.Tif.Empty(); }, "BUY 100 SPY MKT A1 NSDQ ", ""},
        // "Default" account: the account of a position in the symbol while
        // AcctByPos is below 2 (its default -1 too).
        {"default account", 300, [](CHotKeyRow& r) { r.Account = _T("Default"); }, "BUY 100 SPY MKT A1 NSDQ ", ""},
    };
    // The destination's own time in force, and A1's position in SPY.
    auto* nsdq = new CPropDestItemEx;
    nsdq->Dest = "NSDQ";
    nsdq->Instrument = 'E';
    nsdq->Tif = _T("IOC");
    Global.Cache.m_listPropDest.AddTail(nsdq);
    auto* a1 = new CItemInfo;
    a1->Acct = _T("A1");
    auto* held = new CPositionItemEx;
    held->Acct = "A1";
    held->Sym = "SPY";
    held->Instrument = 'E';
    held->Position = 300;
    a1->Positions.AddTail(held);
    Global.Cache.m_mapItemInfo.SetAt(_T("A1"), a1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        COptionsRiskView& view = OpenWith(c.net);
        CHotKeyRow& row = hotKeys.AddRow(11001);
        c.edit(row);
        const CHotKeyRow before(row);
        Fire(view, Go);
        EXPECT_EQ(Boxes(), c.refusal[0] != 0 ? std::string(c.refusal) + "\n" : std::string());
        if (c.order[0] == 0) {
            EXPECT_TRUE(confirmed.empty());
        } else {
            ASSERT_EQ(confirmed.size(), 1u);
            EXPECT_EQ(confirmed[0], c.order);
        }
        EXPECT_EQ(row.Symbol, before.Symbol) << "the table's row is left as it was";
        EXPECT_EQ(view.LastHotKeyId(), 11001);
        CloseAll();
    }
}

TEST_F(OptionsRiskHotKeyTest, TwoRowsSelectedOrTheLoadRangeSendNothing)
{
    COptionsRiskView& view = OpenWith(300);
    hotKeys.AddRow(11001);
    Select(view, {0, 1});
    Fire(view, Go);
    EXPECT_EQ(Boxes(), "Options Risk: A single row must be selected for hotkey orders.\n");
    Select(view, {0});
    Fire(view, 11001); // the load range: no form to load here
    EXPECT_EQ(Boxes(), "");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(view.LastHotKeyId(), 11001);
}

// A destination naming an equity multi-destination list sends an order per
// non-empty entry in list order; the four-destination limit counts only
// those (an empty entry takes no place).
TEST_F(OptionsRiskHotKeyTest, AMultiDestinationListSendsAnOrderPerDestinationUpToTheLimit)
{
    ASSERT_TRUE(WritePrivateProfileString(_T("OES-MultiLists"), _T("FIVE"), _T("ARCA,,NYSE,NSDQ,EDGX,BATS"),
                                          _T(".\\$QelGlobal.ini")));
    Global.Settings.LoadMultiLists();
    Global.StationCfg.Features2 |= 0x1; // the lists right
    const std::vector<std::string> all = {"BUY 100 SPY MKT A1 ARCA ", "BUY 100 SPY MKT A1 NYSE ",
                                          "BUY 100 SPY MKT A1 NSDQ ", "BUY 100 SPY MKT A1 EDGX ",
                                          "BUY 100 SPY MKT A1 BATS "};
    for (const bool four : {false, true}) {
        SCOPED_TRACE(four ? "four at most" : "no limit");
        if (four)
            Global.StationCfg.Features5 |= 0x10;
        COptionsRiskView& view = OpenWith(300);
        hotKeys.AddRow(11001).Dest = _T("[FIVE]");
        Fire(view, Go);
        EXPECT_EQ(Boxes(), "");
        EXPECT_EQ(confirmed, four ? std::vector<std::string>(all.begin(), all.begin() + 4) : all);
        CloseAll();
    }
}

TEST_F(OptionsRiskHotKeyTest, DefaultQuantitiesFollowTheRowsPosition)
{
    struct Case {
        int net, action, qtyToOpen, qtyToClose, qtyToInc;
        bool roundUp;
        const char* order;
    };
    const Case cases[] = {
        {250, 1, 100, -100, -1, false, "BUY 50 SPY MKT A1 NSDQ "},  // up to the next lot of 100
        {300, 1, 100, -100, -1, false, "BUY 100 SPY MKT A1 NSDQ "},
        {-250, 1, 100, 50, 100, false, "BUY 125 SPY MKT A1 NSDQ "}, // closing: half
        {-250, 1, 100, 50, 100, true, "BUY 200 SPY MKT A1 NSDQ "},
        {0, 1, 700, 50, 100, false, "BUY 700 SPY MKT A1 NSDQ "},    // flat: QtyToOpen
        {300, 2, 100, -40, 100, false, "SELL 40 SPY MKT A1 NSDQ "}, // closing, QtyToClose <= 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        Global.Settings.QtyToOpen = c.qtyToOpen;
        Global.Settings.QtyToClose = c.qtyToClose;
        Global.Settings.QtyToInc = c.qtyToInc;
        Global.Settings.RoundUp = c.roundUp;
        COptionsRiskView& view = OpenWith(c.net);
        CHotKeyRow& row = hotKeys.AddRow(11001);
        row.Action = c.action;
        row.Qty = -2;
        Fire(view, Go);
        EXPECT_EQ(Boxes(), "");
        ASSERT_EQ(confirmed.size(), 1u);
        EXPECT_EQ(confirmed[0], c.order);
        CloseAll();
    }
}

TEST_F(OptionsRiskHotKeyTest, WithLevelOneARefusedEquityOrderOpensALevelOneWindow)
{
    COptionsRiskView& view = OpenWith(300);
    CHotKeyRow& row = hotKeys.AddRow(11001);
    row.Tif = _T("Current");
    const int before = Global.Frames.GetCount();
    Fire(view, Go);
    EXPECT_EQ(Boxes(), "Options Risk: 'Current' tif is not valid from this window.\n");
    EXPECT_EQ(Global.Frames.GetCount(), before);
    // With LevelOne the order goes on without a TIF, is refused by its
    // checks and handed to a new Level I window instead of a message.
    Global.Settings.LevelOne = true;
    Fire(view, Go);
    EXPECT_EQ(Boxes(), "");
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(Global.Frames.GetCount(), before + 1);
    // An account mismatch is never handed over.
    row.Tif = _T("DAY");
    row.Account = _T("A2");
    Fire(view, Go);
    EXPECT_EQ(Boxes(), "Options Risk: Hotkey account does not match selected row.\n");
    EXPECT_EQ(Global.Frames.GetCount(), before + 1);
}

} // namespace
