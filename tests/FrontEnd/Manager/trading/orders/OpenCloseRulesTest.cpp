// The open/close enforcement of option orders: marks corrected, orders split
// into a closing and an opening part that each pass the account checks and
// go to the server, refusals with their notice, and the one-shot closing
// flag the account checks read.
#include "FrontEnd/Manager/trading/orders/OpenCloseRules.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/AccountLimits.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The order, the quote, the position and the open sell all carry this one symbol, so a position
// set up by a test is the one its order closes or opens against.
constexpr const char* Call = "XYZ 240119C50";
constexpr int CountsOpenOrders = 0x100000; // Flags3
// Wins over Corrects when an account has both bits: the order is then refused as it stands and its
// mark is left alone.
constexpr int Refuses = 0x400000;
constexpr int Corrects = 0x800000;

// Narrows the text so that it compares with plain string literals. The result is a copy of its
// own, because the CStringA temporary ends with the return statement.
std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

// ACC1 trades every options level; the call is quoted.
class OpenCloseRules : public COrderDeskTest {
protected:
    void SetUp() override
    {
        // The base goes first, since the lines after it already write through Global.
        COrderDeskTest::SetUp();
        Global->ProductTitle = _T("Manager");
        RecordAlerts(*Global, Alerts);
        Account = &AddTestAccount(*Global, "ACC1");
        // This is the level 6 bit, which alone permits buys, put sales and naked calls, so no
        // options level refusal mixes into the results here.
        Account->Flags4 = 0x20;
        Item = &AddTestRiskItem(*Global, "ACC1");
        Global->Settings.PriceWarnConfirm = false;
        Global->Settings.PriceWarnConfirmOpt = false;
        // The same number as CountsOpenOrders, but in the station's Features and not in an
        // account's Flags3.
        Global->StationCfg.Features = 0x100000; // options
        Global->StationCfg.Features4 = OrderChangeRight;
        auto* quote = new CQuoteInfo;
        quote->Sym = Call;
        quote->Instrument = 'O';
        quote->BidPrice = 2.40;
        // The limit of 2.50 that Option() sets lies between this bid of 2.40 and ask of 2.60.
        quote->AskPrice = quote->LastPrice = 2.60;
        quote->Multiplier = 100;
        Global->Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(CString(Call), 'O'), quote);
        // Drops boxes recorded before this point, so the first Notices() call of a test sees its
        // own boxes and no others.
        qel::gui::TakeMessageBoxRecords();
        // Each notice is answered OK; Notices() tells which were shown.
        for (int i = 0; i < 20; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
    }
    void TearDown() override
    {
        // Most tests use few of the 20 queued answers. Answers and records are kept outside the
        // fixture, so what is left over would otherwise reach the next test.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
        COrderDeskTest::TearDown();
    }
    // The quantity is signed: 300 is long, -300 is short. A call adds to the list and replaces
    // nothing, so a test that wants another position must empty the list first.
    void Position(int qty)
    {
        auto* position = new CPositionItemEx;
        position->Instrument = 'O';
        position->Acct = "ACC1";
        position->Sym = Call;
        position->Position = qty;
        Item->Positions.AddTail(position);
    }
    void OpenSell(int leaves)
    {
        // The same object goes into both maps under its record id as text, so it may be deleted
        // through one of them only. The replace test names this order by its id 900.
        auto* open = new COrderUpdateItem;
        open->Acct = "ACC1";
        open->Sym = Call;
        open->Underlying = "XYZ";
        open->Instrument = 'O';
        open->Side = 'S';
        // Leaves equal to the quantity mean that nothing is filled yet.
        open->Qty = open->LvsQty = leaves;
        open->RecordId = 900;
        Global->Cache.GetOrderMap('O')->SetAt(L"900", open);
        Global->Cache.GetOpenOrderMap('O')->SetAt(L"900", open);
    }
    // FillTestOrder comes first so that the fields set after it stand. The mark is 'O' for
    // opening, 'C' for closing or 0 for none.
    static void Option(COrderMsg& order, char side, int contracts, char mark)
    {
        FillTestOrder(order, "ACC1", contracts);
        order.Sym = Call;
        order.Instrument = 'O';
        order.Underlying = "XYZ";
        order.PutCall = 'C';
        order.Side = side;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 2.50;
        order.Dest = "OPTX";
        order.OpenClose = mark;
    }
    // The check over the window; `send` lets the order (or its parts) go.
    COrderCheckOutcome Check(COrderMsg& order, bool send = true, bool checkOnly = false)
    {
        // This is the state kept in the cache, shared by all checks and read directly by some
        // tests. That is why CheckOnly is switched off again before returning.
        COrderCheckState& state = Global->Cache.OrderCheckState;
        state.CheckOnly = checkOnly;
        COrderCheckOutcome outcome;
        CheckOrder(*Global, state, order, nullptr, &Window, send, nullptr, outcome);
        state.CheckOnly = false;
        return outcome;
    }
    // Quantity and mark of each order the server got.
    std::vector<std::pair<int, char>> Sent()
    {
        std::vector<std::pair<int, char>> sent;
        for (const auto& order : Server.Orders())
            sent.emplace_back(order->Qty, order->OpenClose);
        return sent;
    }
    // Each box shown: its caption and the text before the order's line,
    // which must follow it.
    std::vector<std::string> Notices()
    {
        std::vector<std::string> notices;
        for (const auto& record : qel::gui::TakeMessageBoxRecords()) {
            const std::string text = Text(record.text);
            const std::size_t end = text.find("\n\n");
            // A blank line must be present and followed by at least one more character, the
            // order's line. The test for npos comes first because npos + 2 would wrap around.
            EXPECT_TRUE(end != std::string::npos && end + 2 < text.size()) << text;
            notices.push_back(Text(record.caption) + " / " + text.substr(0, end));
            EXPECT_NE(record.type & MB_ICONWARNING, 0u);
        }
        return notices;
    }

    // The window given to each check that goes through Check(). The tests that want no notice for
    // lack of a window call the rules directly with null.
    CBaseFrame Window;
    CAcctItem* Account = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<std::string> Alerts;
};

// The form Notices() builds: the caption, a slash and the text up to the first blank line.
const std::string Notice = "Open/Close Rules Violation / The following order has not been sent because it may "
                           "violate the account's Open/Close Enforcement rules:";

TEST_F(OpenCloseRules, AnOpeningSellWithinTheLongPositionIsMarkedClosing)
{
    // With 300 long, a sell of 100 closes in full, so it stays one order and only its mark changes
    // from 'O' to 'C'.
    Account->Flags3 = Corrects;
    Position(300);
    COrderMsg order;
    Option(order, 'S', 100, 'O');
    EXPECT_FALSE(Check(order).Refused);
    EXPECT_EQ(order.OpenClose, 'C');
    EXPECT_TRUE(order.ClosingOrder);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{100, 'C'}}));
    // The rules raise this flag for the account checks, which lower it on reading. Left raised in
    // the shared state, it would let a later order count as closing.
    EXPECT_FALSE(Global->Cache.OrderCheckState.ClosingByOpenClose) << "read by the account checks";

    // Without either bit the mark stays.
    Account->Flags3 = 0;
    COrderMsg left;
    Option(left, 'S', 100, 'O');
    EXPECT_FALSE(Check(left).Refused);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{100, 'O'}}));
    // Nothing has read the boxes since SetUp, so this covers both checks above.
    EXPECT_TRUE(Notices().empty());
}

TEST_F(OpenCloseRules, AnOpeningSellPastTheLongPositionGoesAsAClosingAndAnOpeningPart)
{
    // The sell of 500 meets 300 long: 300 close the position and the other 200 open a short,
    // giving 300 'C' and then 200 'O'. An order carries a single mark, so it takes two orders.
    Account->Flags3 = Corrects;
    Position(300);
    COrderMsg order;
    Option(order, 'S', 500, 'O');
    const COrderCheckOutcome outcome = Check(order);
    EXPECT_FALSE(outcome.Refused) << Text(outcome.Refusal);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{300, 'C'}, {200, 'O'}}));
    EXPECT_TRUE(Alerts.empty());

    // A closing buy 'C' of a short, past it: the closing part keeps its mark.
    while (!Item->Positions.IsEmpty())
        delete Item->Positions.RemoveHead();
    // The mirrored case: buying 400 against 300 short closes 300 and opens 100. The old long
    // position had to go first, or both positions would be in the list.
    Position(-300);
    COrderMsg buy;
    Option(buy, 'B', 400, 'C');
    EXPECT_FALSE(Check(buy).Refused);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{300, 'C'}, {100, 'O'}}));
}

TEST_F(OpenCloseRules, TheOpeningPartGoesOnlyWhenTheClosingPartPassedAndEachMeetsTheLimits)
{
    Account->Flags3 = Corrects;
    Position(300);
    // The opening part is held to the account's contract limit; the closing
    // part is not.
    Account->MaxOptionsQty = 100;
    COrderMsg order;
    Option(order, 'S', 500, 'O');
    COrderCheckOutcome outcome = Check(order);
    // Refused does not mean that nothing went out. The closing 300 is already at the server, above
    // the limit of 100, when the opening 200 fails on that limit.
    EXPECT_TRUE(outcome.Refused);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{300, 'C'}}));
    EXPECT_EQ(Alerts, std::vector<std::string>{"Maximum Order Quantity Violation / Quantity exceeds the maximum "
                                               "Order Quantity for this symbol/account."});

    // A closing part refused stops the opening part.
    Alerts.clear();
    Account->MaxOptionsQty = 0;
    // A disabled account may not close either, so the first part already fails. The single alert
    // below shows that the opening part is not checked after that.
    Account->AcctStatus = 1;
    COrderMsg disabled;
    Option(disabled, 'S', 500, 'O');
    outcome = Check(disabled);
    EXPECT_TRUE(outcome.Refused);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Alerts, std::vector<std::string>{"Account Status Violation / This account is disabled."});
}

TEST_F(OpenCloseRules, TheDeskQuestionOfASplitOrderIsAskedOnceForTheWhole)
{
    Account->Flags3 = Corrects;
    Position(300);
    // The desk order the client order is linked to through ParentRecordId 7000, which is also its
    // key in the map.
    auto* desk = new COrderUpdateItem; // owned by the order map
    desk->Acct = "ACC1";
    desk->Sym = Call;
    desk->Instrument = 'O';
    desk->Side = 'B';
    desk->Qty = 100;
    desk->RecordId = 7000;
    Global->Cache.GetOrderMap('O')->SetAt(L"7000", desk);
    Global->Settings.DeskEnforceQty = Global->Settings.DeskQtyWarning = true;
    // The OK answers queued by SetUp would be used first, so they are cleared before the Yes
    // answers go in.
    qel::gui::ClearMessageBoxAnswers();
    // More answers than the one expected, so a question asked again for a part would be answered
    // and then show up in the count below.
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    COrderMsg order;
    Option(order, 'S', 500, 'O');
    order.ParentRecordId = 7000;
    order.OrderFlags |= 0x1000000;
    EXPECT_FALSE(Check(order).Refused);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{300, 'C'}, {200, 'O'}}));
    const auto questions = qel::gui::TakeMessageBoxRecords();
    // Stops the test here on any other count, because the next line reads the first record.
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Text(questions[0].caption), "Desk Order Quantity Enforcement");
}

TEST_F(OpenCloseRules, WithoutSendingASplitIsRefusedWithTheNoticeAndWithoutAPlacerSilently)
{
    Account->Flags3 = Corrects;
    Position(300);
    COrderMsg order;
    Option(order, 'S', 500, 'O');
    // With sending off the check cannot let two parts go in place of the order, so an order that
    // needs a split is refused whole.
    COrderCheckOutcome outcome = Check(order, false);
    EXPECT_TRUE(outcome.Refused);
    // The refusal carries only the caption of the box; the full wording is in the notice.
    EXPECT_EQ(Text(outcome.Refusal), "Open/Close Rules Violation");
    EXPECT_EQ(Notices(), std::vector<std::string>{Notice});

    // The check-only mode lists it and shows nothing.
    COrderMsg listed;
    Option(listed, 'S', 500, 'O');
    Check(listed, false, true);
    // The reasons are one running text, each entry ending in a comma and a blank. Equality shows
    // that this is the only one listed.
    EXPECT_EQ(Text(Global->Cache.OrderCheckState.Reasons), "Open/close enforcement, ");
    EXPECT_TRUE(Notices().empty());

    // No socket and no window: -53, no notice, nothing sent, for either mark.
    CLimitCheckValues values;
    COrderCheckOutcome parts;
    // Holds the address of parts, so parts has to live as long as limits is used.
    const COpenCloseLimitArgs limits{values, &parts};
    COrderCheckState& state = Global->Cache.OrderCheckState;
    COrderMsg open;
    Option(open, 'S', 500, 'O');
    // Called directly because Check() always passes a window. The 300 is the quantity the position
    // lets the order close, and 500 is past it.
    EXPECT_EQ(EnforceOpenMark(*Global, state, open, *Account, nullptr, nullptr, 300, true, false, limits),
              OpenCloseRefused);
    COrderMsg close;
    Option(close, 'S', 500, 'C');
    EXPECT_EQ(EnforceCloseMark(*Global, state, close, *Account, nullptr, nullptr, 300, true, false, limits),
              OpenCloseRefused);
    EXPECT_TRUE(Notices().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Alerts.empty());
}

TEST_F(OpenCloseRules, RefusingAccountsPassOnlyAClosingOrderWithinThePosition)
{
    Account->Flags3 = Refuses | Corrects; // refusing wins
    Position(300);
    struct Case {
        char side;
        int qty;
        char mark;
        bool refused;
    };
    // The limit is inclusive: closing 300 of 300 passes, closing 500 is refused and not split. A
    // sell of 100 would close but does not say so, whether marked 'O' or unmarked, and is refused
    // too.
    const Case cases[] = {
        {'S', 500, 'C', true}, {'S', 300, 'C', false}, {'S', 100, 'O', true},
        {'S', 100, 0, true},   {'B', 100, 'O', false}, // reduces nothing
    };
    for (const Case& c : cases) {
        // A mark of 0 is printed as a dash, since the character itself would put a null byte into
        // the message.
        SCOPED_TRACE(testing::Message() << c.side << " " << c.qty << " " << (c.mark ? c.mark : '-'));
        COrderMsg order;
        Option(order, c.side, c.qty, c.mark);
        const COrderCheckOutcome outcome = Check(order);
        EXPECT_EQ(outcome.Refused, c.refused);
        // Read in every pass, refused or not, so that a box of one case is not counted in the
        // next.
        EXPECT_EQ(Notices(), c.refused ? std::vector<std::string>{Notice} : std::vector<std::string>{});
        EXPECT_EQ(Sent().size(), c.refused ? 0u : 1u);
        EXPECT_EQ(order.OpenClose, c.mark) << "a refusing account changes no mark";
    }
    EXPECT_TRUE(Alerts.empty());
}

TEST_F(OpenCloseRules, OpenSellsCountIntoThePositionWithFlags3Ox100000)
{
    Position(300);
    OpenSell(200);
    struct Case {
        int flags;
        int qty;
        // The orders expected at the server, in the order of sending.
        std::vector<std::pair<int, char>> sent;
    };
    // With the bit, the 200 already on sale leave 300 - 200 = 100 to close, so 150 splits into 100
    // and 50. Without it the whole 300 counts and 150 closes in one piece. The second case still
    // finds 100 after the first sent 100, so orders sent here do not join the open ones.
    const Case cases[] = {
        {Corrects | CountsOpenOrders, 100, {{100, 'C'}}},
        {Corrects | CountsOpenOrders, 150, {{100, 'C'}, {50, 'O'}}},
        {Corrects, 150, {{150, 'C'}}},
    };
    for (const Case& c : cases) {
        // The stream is set back to decimal, or the quantity 150 would read as 96.
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << std::dec << " sell " << c.qty);
        Account->Flags3 = c.flags;
        COrderMsg order;
        Option(order, 'S', c.qty, 'O');
        EXPECT_FALSE(Check(order).Refused);
        EXPECT_EQ(Sent(), c.sent);
    }
    EXPECT_TRUE(Alerts.empty());
}

TEST_F(OpenCloseRules, AClosingBuyWithNoShortIsMarkedOpeningAndTheAccountChecksTreatItSo)
{
    Account->Flags3 = Corrects;
    // No position is set up at all. The whole buy becomes opening, with no closing part of zero
    // contracts.
    COrderMsg order;
    Option(order, 'B', 5, 'C');
    EXPECT_FALSE(Check(order).Refused);
    EXPECT_EQ(order.OpenClose, 'O');
    EXPECT_FALSE(order.ClosingOrder);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, char>>{{5, 'O'}}));

    // An account whose 'C' orders count as closing may close only: the
    // re-marked order is an opening one and is refused.
    Account->Flags2 = 0x200;
    Account->AcctStatus = 2;
    // First a control without correction: the 'C' mark stands and gets the order past the
    // close-only status.
    Account->Flags3 = 0;
    COrderMsg kept;
    Option(kept, 'B', 5, 'C');
    EXPECT_FALSE(Check(kept).Refused) << "marked closing, it passes";
    // Discards the order that passed, so the last check of this test speaks for the re-marked one
    // alone.
    Sent();
    Account->Flags3 = Corrects;
    COrderMsg remarked;
    Option(remarked, 'B', 5, 'C');
    EXPECT_TRUE(Check(remarked).Refused);
    EXPECT_EQ(Alerts, std::vector<std::string>{"Account Status Violation / This account is allowed to close "
                                               "positions and cancel orders only."});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OpenCloseRules, TheClosingFlagOfAMarkIsReadOnce)
{
    Account->AcctStatus = 2; // close and cancel only
    COrderCheckState& state = Global->Cache.OrderCheckState;
    CLimitCheckValues values; // the order itself opens
    // By its quantities the order opens 5 contracts, so only the flag raised below can make it
    // count as closing.
    values.OpeningQty = 5;
    COrderMsg order;
    Option(order, 'B', 5, 'C');
    state.ClosingByOpenClose = true;
    COrderCheckOutcome outcome;
    EXPECT_TRUE(CheckOptionsAccountLimits(*Global, state, order, *Account, nullptr, &Window, values, outcome));
    EXPECT_FALSE(state.ClosingByOpenClose);
    EXPECT_TRUE(order.ClosingOrder);
    EXPECT_TRUE(Alerts.empty());

    // The same arguments as before, refused now because the first call used the flag up. This
    // keeps one order's mark from vouching for the next.
    EXPECT_FALSE(CheckOptionsAccountLimits(*Global, state, order, *Account, nullptr, &Window, values, outcome));
    EXPECT_EQ(Alerts, std::vector<std::string>{"Account Status Violation / This account is allowed to close "
                                               "positions and cancel orders only."});
}

} // namespace

// A replace that raises an opening sell past the long position: the replace
// itself keeps what closes, the rest goes as a new opening order.
TEST_F(OpenCloseRules, ARaisedReplacePastThePositionKeepsTheClosingPartAndSendsTheRestAsANewOrder)
{
    Account->Flags3 = Corrects;
    Position(300);
    // The order being replaced: record 900 with 200 open. Flags3 lacks 0x100000, so these 200 do
    // not reduce the 300 that can be closed.
    OpenSell(200);
    COrderMsg order;
    Option(order, 'S', 500, 'O');
    order.SetReason(MsgReasons::Replace);
    order.RecordId = 900;
    order.LvsQty = 500;
    // The replace raises the order from 200 to 500 contracts, in the same account.
    order.OldQty = 200;
    order.OldAcct = order.Acct;
    const COrderCheckOutcome outcome = Check(order);
    EXPECT_FALSE(outcome.Refused) << Text(outcome.Refusal);
    std::vector<std::string> sent;
    for (const auto& part : Server.Orders())
        sent.push_back(std::to_string(part->Qty) + part->OpenClose + (part->IsReason(MsgReasons::Replace) ? " replace" : "") +
                       (part->IsReason(MsgReasons::Create) ? " new" : ""));
    // Order 900 is raised to 300 only, all of it closing, and the 200 past the position become an
    // order of their own.
    EXPECT_EQ(sent, (std::vector<std::string>{"300C replace", "200O new"}));
    EXPECT_TRUE(Notices().empty());
}
