// The options permission levels: the single order's level by what it does,
// the level a strategy-margined book needs, their alerts and where the
// account limit checks call them.
#include "FrontEnd/Manager/trading/orders/OptionLevels.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Sync.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* Call = "XYZ 240119C50";
// These are the recorded alerts, caption and text joined by a slash. Level 1 has no constant of
// its own because its refusal uses the Level 0 text.
constexpr const char* Level0 = "Options Risk Level Violation / Not permissioned for options orders (Level 0)";
constexpr const char* Level2 = "Options Risk Level Violation / Level 2 required (Long Options)";
constexpr const char* Level3 = "Options Risk Level Violation / Level 3 required (Covered Spreads)";
constexpr const char* Level4 = "Options Risk Level Violation / Level 4 required (Sell Puts)";
constexpr const char* Level5 = "Options Risk Level Violation / Level 5 required (Sell Naked Calls)";
constexpr const char* Level6 = "Options Risk Level Violation / Level 6 required (Sell Puts/Naked Call Indices)";

// Each level n has one bit in Account->Flags4, from 0x1 for level 1 to 0x20 for level 6. The first
// tests call the level functions directly; the last two reach them through CheckOrder and through
// the message handler, to show where they apply.
class OptionLevels : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        RecordAlerts(*Global, Alerts);
        Account = &AddTestAccount(*Global, "OPT1");
        Item = new CItemInfo;
        // The positions a check sees are found under the account's name in this map, so the key
        // must match the account added above.
        Global->Cache.m_mapItemInfo.SetAt(L"OPT1", Item);
    }
    // An option quote of the underlying with its shares per contract.
    void OptionQuote(const char* sym, const char* underlying, int perContract = 100)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        quote->Instrument = 'O';
        qel::quote::Underlying(*quote) = underlying;
        // All quoted calls share this expiry, so a long one never expires before the call being
        // sold.
        qel::quote::ExpireDate(*quote) = "20240119";
        qel::quote::SharesPerContract(*quote) = perContract;
        Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(sym), 'O'), quote);
    }
    // The instrument is 'E' for shares and 'O' for options. The quantity is signed, so -1 is one
    // contract short.
    void Position(const char* sym, char instrument, int qty)
    {
        auto* position = new CPositionItemEx;
        position->Instrument = instrument;
        position->Acct = "OPT1";
        position->Sym = sym;
        position->Position = qty;
        Item->Positions.AddTail(position);
    }
    // The underlying is set on the order itself, so an open sell counts even for a symbol that has
    // no quote, as with the C60 call further down.
    void OpenSell(const char* sym, int leaves, int recordId)
    {
        auto* open = new COrderUpdateItem;
        open->Acct = "OPT1";
        open->Sym = sym;
        open->Underlying = "XYZ";
        open->Instrument = 'O';
        open->Side = 'S';
        open->LvsQty = leaves;
        open->RecordId = recordId;
        CString key;
        key.Format(L"%d", recordId);
        Global->Cache.GetOrderMap('O')->SetAt(key, open);
        Global->Cache.GetOpenOrderMap('O')->SetAt(key, open);
    }
    // The order is filled with one contract, but OrderLevel() passes its own contract count, and
    // that is the number the level tests vary.
    static void Option(COrderMsg& order, char side, char putCall, const char* underlying = "XYZ",
                       const char* sym = Call)
    {
        FillTestOrder(order, "OPT1", 1);
        order.Sym = sym;
        order.Instrument = 'O';
        order.Underlying = underlying;
        order.PutCall = putCall;
        order.Side = side;
        order.Dest = "OPTX";
    }
    // True means permitted. The buy flag is taken from the order's side, so the two cannot
    // disagree in a test.
    bool OrderLevel(const COrderMsg& order, int contracts, CDataSocket* socket = nullptr)
    {
        return CheckOptionOrderLevel(*Global, order, *Account, order.Side == 'B', contracts, socket, &Window);
    }
    // The risk item owns its positions, the all-order map its orders.
    void ClearPositions()
    {
        // GetNext moves on before the item is deleted. The list still holds the old pointers until
        // RemoveAll, which must follow at once.
        for (POSITION pos = Item->Positions.GetHeadPosition(); pos != nullptr;)
            delete Item->Positions.GetNext(pos);
        Item->Positions.RemoveAll();
    }
    void ClearOpenSells()
    {
        CBaseCache& cache = Global->Cache;
        // Deletes through this map only, because the open-order map holds the same objects and a
        // second pass would free them twice. Both maps are then emptied so that neither keeps a
        // dead pointer.
        for (POSITION pos = cache.GetOrderMap('O')->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            cache.GetOrderMap('O')->GetNextAssoc(pos, key, order);
            delete order;
        }
        cache.GetOrderMap('O')->RemoveAll();
        cache.GetOpenOrderMap('O')->RemoveAll();
    }

    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<std::string> Alerts;
};

TEST_F(OptionLevels, TheOrdersOwnLevelFollowsWhatItDoes)
{
    OptionQuote(Call, "XYZ");
    struct Case {
        const char* name;
        int flags4;
        char side, putCall;
        const char* underlying;
        // Also the expected result: an empty text stands for a permitted order and no alert.
        std::string alert; // "" when permitted
    };
    // The flags add up the level bits: 0x3 is levels 1 and 2, 0x9 is 1 and 4, 0x1F is 1 to 5.
    // Level 6 alone permits all three kinds of order, while the others count only together with
    // level 1, so 0x10 alone gets the Level 0 text. Index options such as $SPX ask for level 6
    // where a stock asks for 4 or 5. No position is held, so every call sold is naked.
    const Case cases[] = {
        {"level 6 alone buys", 0x20, 'B', 'C', "XYZ", ""},
        {"level 6 alone sells an index put", 0x20, 'S', 'P', "$SPX", ""},
        {"level 6 alone sells a naked call", 0x20, 'S', 'C', "XYZ", ""},
        {"no bit refuses a buy", 0, 'B', 'C', "XYZ", Level0},
        {"level 1 alone refuses a buy", 0x1, 'B', 'C', "XYZ", Level2},
        {"level 2 buys", 0x3, 'B', 'P', "XYZ", ""},
        {"a put sale needs level 4", 0x3, 'S', 'P', "XYZ", Level4},
        {"level 4 sells a put", 0x9, 'S', 'P', "XYZ", ""},
        {"an index put needs level 6 even with level 4", 0x1F, 'S', 'P', "$SPX", Level6},
        {"a naked call needs level 5", 0xF, 'S', 'C', "XYZ", Level5},
        {"level 5 sells a naked call", 0x11, 'S', 'C', "XYZ", ""},
        {"a naked index call needs level 6", 0x1F, 'S', 'C', "$SPX", Level6},
        {"level 5 without level 1 sells nothing", 0x10, 'S', 'C', "XYZ", Level0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alerts.clear();
        Account->Flags4 = c.flags4;
        COrderMsg order;
        Option(order, c.side, c.putCall, c.underlying);
        EXPECT_EQ(OrderLevel(order, 1), c.alert.empty());
        // Compares the whole list, so a second alert for the same refusal would fail as well.
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
    }
}

TEST_F(OptionLevels, ACallIsCoveredBySharesForEveryShortContractOnTheUnderlying)
{
    // Only level 1: a sale passes when the shares cover it and otherwise falls under level 5,
    // which is how the cases tell the two apart.
    Account->Flags4 = 0x1;
    OptionQuote(Call, "XYZ");
    // Needed for the short C55 position below, which counts against the shares of its underlying.
    OptionQuote("XYZ 240119C55", "XYZ");
    COrderMsg order;
    Option(order, 'S', 'C');
    struct Case {
        const char* name;
        int shares;
        int shortPosition, openSells, contracts;
        bool permitted;
    };
    // At 100 shares a contract, held, open and new short calls are added up. One held and two new
    // need 300, so 200 fail; one open and two new need the same 300, which are there; one of each
    // and two new need 400, so 399 fail.
    const Case cases[] = {
        {"200 shares cover 2 calls", 200, 0, 0, 2, true},
        {"199 do not", 199, 0, 0, 2, false},
        {"a short call already held counts", 200, -1, 0, 2, false},
        {"so do open sells", 300, 0, 1, 2, true},
        {"and the three together", 399, -1, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alerts.clear();
        // The holdings are rebuilt for every case, since Position() and OpenSell() only add.
        ClearPositions();
        ClearOpenSells();
        Position("XYZ", 'E', c.shares);
        if (c.shortPosition != 0)
            Position("XYZ 240119C55", 'O', c.shortPosition);
        if (c.openSells != 0)
            OpenSell("XYZ 240119C60", c.openSells, 900);
        EXPECT_EQ(OrderLevel(order, c.contracts), c.permitted);
        EXPECT_EQ(Alerts, c.permitted ? std::vector<std::string>{} : std::vector<std::string>{Level5});
    }
}

TEST_F(OptionLevels, WithoutAQuoteAContractIsOneShareAndTheQuoteIsAskedFor)
{
    Account->Flags4 = 0x1;
    // With no option quote loaded, a contract counts as one share instead of 100. One share
    // therefore covers one call but not two.
    Position("XYZ", 'E', 1);
    COrderMsg order;
    Option(order, 'S', 'C');
    EXPECT_TRUE(OrderLevel(order, 1));
    EXPECT_FALSE(OrderLevel(order, 2));
    // A single alert, from the sale of two; the sale of one left none.
    EXPECT_EQ(Alerts, std::vector<std::string>{Level5});
}

TEST_F(OptionLevels, ASpreadCoveredByLongCallsNeedsLevel3AndItsAlertGoesToAWindowOnly)
{
    OptionQuote(Call, "XYZ");
    OptionQuote("XYZ 240119C45", "XYZ");
    Position("XYZ 240119C45", 'O', 2); // long calls expiring no earlier
    // Every level from 1 to 5 except 3. The higher levels 4 and 5 do not stand in for it.
    Account->Flags4 = 0x1 | 0x2 | 0x8 | 0x10;
    COrderMsg order;
    Option(order, 'S', 'C');
    EXPECT_FALSE(OrderLevel(order, 2, nullptr));
    EXPECT_EQ(Alerts, std::vector<std::string>{Level3});

    // With a local client's socket beside the window: the level 3 alert
    // still goes to the window; any other is the client's, owned by the main
    // frame (none here, so nothing shows).
    Alerts.clear();
    EXPECT_FALSE(OrderLevel(order, 2, Client.Socket));
    EXPECT_EQ(Alerts, std::vector<std::string>{Level3});
    Alerts.clear();
    // The refusal now has the Level 0 text, which belongs to the client's side. The order is still
    // refused, although no alert is seen.
    Account->Flags4 = 0;
    EXPECT_FALSE(OrderLevel(order, 2, Client.Socket));
    EXPECT_TRUE(Alerts.empty());

    // The long C45 calls cover the two contracts sold, so levels 1 and 3 are enough and level 5 is
    // not needed.
    Account->Flags4 = 0x1 | 0x4;
    Alerts.clear();
    EXPECT_TRUE(OrderLevel(order, 2, nullptr));
    EXPECT_TRUE(Alerts.empty());
}

TEST_F(OptionLevels, TheRequiredLevelTestsExactlyItsOwnBit)
{
    // A state of its own, so the level required here does not reach the shared one in the cache.
    COrderCheckState state;
    COrderMsg order;
    Option(order, 'B', 'C');
    struct Case {
        int required, flags4;
        std::string alert;
    };
    // Levels 0 and 7 ask for nothing and pass with no bits set. Between them one bit decides:
    // level 6 alone does not meet level 1 or 2 here, unlike in the check of a single order, where
    // 0x20 permits everything.
    const Case cases[] = {
        {0, 0, ""},
        {7, 0, ""},
        {1, 0x1, ""},
        {1, 0x20, Level0},
        {2, 0x20, Level2},
        {2, 0x2, ""},
        {3, 0x1 | 0x2 | 0x8 | 0x10, Level3},
        {4, 0x8, ""},
        {5, 0x1F & ~0x10, Level5},
        {6, 0x1F, Level6},
        {6, 0x20, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.required << " flags " << c.flags4);
        Alerts.clear();
        state.RequiredOptionLevel = c.required;
        Account->Flags4 = c.flags4;
        CString refusal;
        EXPECT_EQ(CheckRequiredOptionLevel(*Global, state, order, *Account, nullptr, &Window, &refusal),
                  c.alert.empty());
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
        if (!c.alert.empty()) {
            // The refusal is the alert without its caption, so the separator is put in front
            // before comparing with the tail of the alert.
            EXPECT_EQ(" / " + std::string(CStringA(refusal).GetString()), c.alert.substr(c.alert.find(" / ")));
        }
    }
}

TEST_F(OptionLevels, TheTextsAndTheLevelTheAccountPagesShow)
{
    EXPECT_EQ(OptionLevelName(0), CString(L"0 - None"));
    EXPECT_EQ(OptionLevelName(3), CString(L"3 - Covered Call Spreads"));
    EXPECT_EQ(OptionLevelName(6), CString(L"6 - Sell Puts/Naked Calls (Indices)"));
    // Past the highest level there is no name, only an empty text.
    EXPECT_TRUE(OptionLevelName(7).IsEmpty());
    EXPECT_EQ(OptionLevelAlertText(1), OptionLevelAlertText(0));
    EXPECT_EQ(HighestOptionLevel(0), 0);
    // The highest bit decides, even when levels below it are not set: 0x1 and 0x8 give 4.
    EXPECT_EQ(HighestOptionLevel(0x1 | 0x8), 4);
    // The bit above level 6 is ignored, so the result never leaves the range of 0 to 6 here.
    EXPECT_EQ(HighestOptionLevel(0x20 | 0x40), 6);
    // Level n has the bit 1 << (n - 1), so level 5 is 1 << 4 = 0x10.
    EXPECT_EQ(OptionLevelBit(5), 0x10u);
}

// Through the pre-trade check: an option order meets its own level unless it
// closes, skips the checks (OrderFlags2 0x8 or 0x10) or its account is
// strategy-margined; the check-only mode lists "Options levels, ".
TEST_F(OptionLevels, TheOrderCheckAsksTheOptionLevelsWhereTheAccountLimitsDo)
{
    Global->ProductTitle = _T("Manager");
    Global->StationCfg.Features = 0x100000; // options
    Global->StationCfg.Features4 = OrderChangeRight;
    Global->Settings.PriceWarnConfirm = false;
    Global->Settings.PriceWarnConfirmOpt = false;
    OptionQuote(Call, "XYZ");
    // Level 1 alone refuses an opening buy, so each case that passes does so because of its own
    // exemption.
    Account->Flags4 = 0x1;
    struct Case {
        const char* name;
        void (*setUp)(COrderMsg&, CAcctItem&);
        int position; // of the option
        bool refused;
    };
    const Case cases[] = {
        {"an opening buy", [](COrderMsg&, CAcctItem&) {}, 0, true},
        {"a closing buy of a short", [](COrderMsg&, CAcctItem&) {}, -1, false},
        {"skipping the quote checks", [](COrderMsg& o, CAcctItem&) { o.OrderFlags2 |= 0x8; }, 0, false},
        {"skipping the recalculation", [](COrderMsg& o, CAcctItem&) { o.OrderFlags2 |= 0x10; }, 0, false},
        {"a strategy-margined account",
         [](COrderMsg&, CAcctItem& a) {
             a.Flags |= 0x4000;
             a.Flags4 |= 0x200;
         },
         0, false},
    };
    COrderCheckState& state = Global->Cache.OrderCheckState;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Alerts.clear();
        // The strategy-margined case changes the account itself, so both fields are set back
        // before each case.
        Account->Flags = 0;
        Account->Flags4 = 0x1;
        ClearPositions();
        if (c.position != 0)
            Position(Call, 'O', c.position);
        COrderMsg order;
        Option(order, 'B', 'C');
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 1.00;
        // Runs after Option() has filled the order, so the flags it adds are not overwritten.
        c.setUp(order, *Account);
        COrderCheckOutcome outcome;
        CheckOrder(*Global, state, order, nullptr, &Window, false, nullptr, outcome);
        EXPECT_EQ(outcome.Refused, c.refused) << CStringA(outcome.Refusal).GetString();
        // An exempt order must leave no alert at all, not merely pass.
        EXPECT_EQ(Alerts.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(Alerts[0], Level2);
            EXPECT_EQ(outcome.Refusal, CString(L"Level 2 required (Long Options)"));
        }
    }

    Alerts.clear();
    Account->Flags = 0;
    Account->Flags4 = 0;
    ClearPositions();
    COrderMsg order;
    Option(order, 'B', 'C');
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 1.00;
    // The same check in listing mode: the level refusal goes into Reasons and no alert is shown.
    // The flag sits in the shared state, so it is taken back right after the call.
    state.CheckOnly = true;
    COrderCheckOutcome outcome;
    CheckOrder(*Global, state, order, nullptr, &Window, false, nullptr, outcome);
    state.CheckOnly = false;
    // The exact match also shows that the refused buy in the loop above left nothing in this text.
    EXPECT_EQ(state.Reasons, CString(L"Options levels, "));
    EXPECT_TRUE(Alerts.empty());
}

// A local client's option order that its level refuses, as the hub takes
// it in: the alert shows over the main window while the client shows a
// window (here a client of this program's own thread, whose main window
// shows), and the client is told; a level 3 refusal alone shows nothing.
TEST_F(OptionLevels, AClientsOrderRefusedForItsLevelShowsTheAlertOverTheMainWindow)
{
    Global->ProductTitle = _T("Manager");
    Global->StationCfg.Features = 0x100000; // options
    Global->StationCfg.Features4 = OrderChangeRight;
    Global->Settings.PriceWarnConfirm = false;
    Global->Settings.PriceWarnConfirmOpt = false;
    // The level tests above run without a main frame and so show nothing for a client. Here one
    // exists and is visible, which gives the alert a window to appear over.
    CMainFrame main(*Global);
    main.CreateMainWindow(_T("Manager"));
    main.ShowWindow(SW_SHOW);
    Client.Socket->ThreadId = GetCurrentThreadId();
    InstallOrderSend(*Global);
    OptionQuote(Call, "XYZ");
    OptionQuote("XYZ 240119C45", "XYZ");
    struct Case {
        const char* what;
        char side;
        int flags4;
        std::vector<std::string> alerts;
    };
    // Both orders are refused and answered. Only the first shows an alert: a level 3 alert goes to
    // an order's own window, and an order from a client's socket brings none.
    const Case cases[] = {
        {"a buy without level 2", 'B', 0x1, {Level2}},
        {"a covered spread without level 3", 'S', 0x1 | 0x2 | 0x8 | 0x10, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alerts.clear();
        ClearPositions();
        Position("XYZ 240119C45", 'O', 2); // long calls that cover a sale
        Account->Flags4 = c.flags4;
        COrderMsg order;
        Option(order, c.side, 'C');
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 1.00;
        // Marks the order as a client's and names the socket that gets the answer.
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Client;
        origin.Socket = Client.Socket;
        Global->MsgHandler->HandleOrder(&order, origin);
        EXPECT_EQ(Alerts, c.alerts);
        const auto answers = Client.Orders();
        // One answer in each pass, also in the second, so reading the client's orders empties
        // them. The count must hold before the first answer is read.
        ASSERT_EQ(answers.size(), 1u);
        // A search limited to position 0 is a test for the beginning of the text. The level number
        // after it is left open, as it differs between the cases.
        EXPECT_EQ(std::string(answers[0]->Text.GetString()).rfind("Order refused: Level ", 0), 0u)
            << answers[0]->Text.GetString();
        EXPECT_TRUE(Server.Orders().empty());
    }
    // The main frame is a local of this test while Global lives on into TearDown, so the pointer
    // is dropped before the window goes.
    Global->MainFrame = nullptr;
    main.DestroyWindow();
}

} // namespace
