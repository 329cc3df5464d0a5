/*
 * Drives the automatic closing of one account from the trigger to the last order, with a fake tick
 * count and a test link standing in for the clock and the server. AutoLiquidateOne either logs a
 * refusal or sends step one, whose legs cancel open orders. Once no order is open, 1900 ms must
 * pass before CheckPendingLiquidations sends step two, with a closing leg for each position that
 * is not flat. The tests move g_ticks by hand, call CheckPendingLiquidations themselves and read
 * the results through Sent() and the log. Sent() takes messages off the link, so a second call
 * shows only what went out since the first.
 */
#include "FrontEnd/Manager/core/app/Global.h"

#include "../ConnectServerLink.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Lives outside the fixture because the tick hook is a plain function without access to it. SetUp
// puts it back to 5000 for each test.
DWORD g_ticks = 0;
DWORD FakeTicks() { return g_ticks; }

// Sets up ACC1 so that a trigger is accepted: account record, session bit, risk item and order
// lists are all in place. A test then adds positions and orders, or breaks one of these
// conditions.
class AutoLiquidation : public ::testing::Test {
public:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        SetTickCountHook(&FakeTicks);
        g_ticks = 5000;
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        Acct = new CAcctItem;
        Acct->Acct = "ACC1";
        Acct->Flags4 = 0x80000; // the day session's permission
        Global.Cache.m_mapAccounts.SetAt(_T("ACC1"), Acct);
        Item = new CItemInfo;
        Item->Acct = _T("ACC1");
        // The risk item reaches the account through this pointer, so a test that replaces the
        // account record must also set it again.
        Item->Account = Acct;
        Global.Cache.m_mapItemInfo.SetAt(_T("ACC1"), Item);
        // All four kinds count as received. With just one of them unset, the trigger is refused
        // with "order lists not received".
        for (char kind : {'E', 'F', 'O', 'X'})
            Global.Cache.OrderListState(kind)[1] = true;
    }
    void TearDown() override
    {
        // Both hooks must go before the fixture does. Log is declared after Global and is
        // destroyed first, so a line logged while Global shuts down would otherwise land in a dead
        // vector. RefusalsInOrder also calls this by hand, so it has to stand being run more than
        // once.
        SetTickCountHook(nullptr);
        Global.ActivityLogHook = nullptr;
    }

    // The sign of qty gives the side: -300 is a short position, 200 a long one. A null coverDest
    // leaves the symbol without a quote record, while an empty one files a record that names no
    // destination; the two lead to different tests.
    void AddPosition(const char* symbol, int qty, const wchar_t* coverDest)
    {
        auto* position = new CPositionItemEx;
        position->Sym = symbol;
        position->Acct = "ACC1";
        position->Position = qty;
        Item->Positions.AddTail(position);
        if (coverDest != nullptr) {
            auto* quote = new CQuoteInfo;
            quote->CoverDest = coverDest;
            quote->LastPrice = 10;
            Global.Cache.m_mapQuoteInfo.SetAt(CString(symbol), quote);
        }
    }
    void AddOpenOrder(int recordId, char kind)
    {
        auto* order = new COrderUpdateItem;
        order->RecordId = recordId;
        order->Acct = "ACC1";
        order->Side = 'B';
        order->LvsQty = 100;
        CString key;
        key.Format(_T("%d"), recordId);
        // Both maps hold the same object, so a change made through OpenOrder() shows in both, and
        // taking the order off the open map does not lose it.
        Global.Cache.GetOrderMap(kind)->SetAt(key, order);
        Global.Cache.GetOpenOrderMap(kind)->SetAt(key, order);
    }
    // The server cancels an order: the order update's check of the cache.
    void CancelOpenOrder(int recordId, char kind)
    {
        CString key;
        key.Format(_T("%d"), recordId);
        // The order has to leave the open map before the cache is told, because the cache then
        // looks at whether the account still has open orders. The 1900 ms run from the call that
        // finds none.
        Global.Cache.GetOpenOrderMap(kind)->RemoveKey(key);
        Global.Cache.NoteLiquidationOrdersDone("ACC1");
    }
    // Gives null for an order that is not open; the tests use the result unchecked, so call it
    // only for orders just added.
    COrderUpdateItem* OpenOrder(int recordId, char kind)
    {
        CString key;
        key.Format(_T("%d"), recordId);
        COrderUpdateItem* order = nullptr;
        Global.Cache.GetOpenOrderMap(kind)->Lookup(key, order);
        return order;
    }
    std::vector<std::unique_ptr<COrderMsg>> Sent() { return Link.TakeOf<COrderMsg>(MsgTypes::AutoLiquidationMsg); }
    bool Logged(const std::string& line) const { return std::find(Log.begin(), Log.end(), line) != Log.end(); }

    CGlobal Global;
    // Link is built on Global, so it must stay declared after it.
    ConnectServerLink Link{Global};
    CAcctItem* Acct = nullptr;
    CItemInfo* Item = nullptr;
    std::vector<std::string> Log;
};

TEST_F(AutoLiquidation, NoOpenOrdersGivesALeglessStepOneAndStepTwoAfter1900ms)
{
    // The blank at the end is deliberate: the closing leg below must carry "COVERA" without it.
    AddPosition("SHORT", -300, L"COVERA ");
    AddPosition("LONG", 200, L"COVERB");
    AddPosition("FLAT", 0, nullptr); // flat positions need no cover destination
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    auto one = Sent();
    ASSERT_EQ(one.size(), 1u);
    // With nothing to cancel, step one still goes out, just without legs.
    EXPECT_EQ(one[0]->LegList.GetCount(), 0);
    EXPECT_EQ(one[0]->Acct, "ACC1");
    EXPECT_EQ(one[0]->PriceType, 1);
    EXPECT_EQ(one[0]->Tif, 'D');
    EXPECT_EQ(one[0]->MsgVersion, 1109);
    // The log line's account snapshot travels in Tracking, behind the
    // tracking text the step set.
    EXPECT_EQ(one[0]->Tracking.Left(28), "(AutoLiquidateOne-Max Loss),");
    EXPECT_EQ(one[0]->OrderFlags2 & 0x1000000, 0);

    // The trigger came at tick 5000, so step two is due at 6900. This check runs at 6899 and the
    // next at 6900, which pins the limit to the millisecond.
    g_ticks += 1899;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
    g_ticks += 1;
    Global.CheckPendingLiquidations();
    auto two = Sent();
    ASSERT_EQ(two.size(), 1u);
    EXPECT_EQ(two[0]->Tracking.Left(19), "(AutoLiquidateTwo),");
    EXPECT_NE(two[0]->OrderFlags2 & 0x1000000, 0);
    // Three positions give two legs, because FLAT has nothing to close.
    ASSERT_EQ(two[0]->LegList.GetCount(), 2);
    const COrderLegItem& cover = *two[0]->LegList.At(0);
    EXPECT_EQ(cover.LegSym, "SHORT");
    EXPECT_EQ(cover.LegSide, 'B');
    // The leg holds the size without its sign: -300 becomes a buy of 300.
    EXPECT_EQ(cover.LegRatioQty, 300);
    EXPECT_EQ(cover.Dest, "COVERA");
    EXPECT_TRUE(cover.IsReason(MsgReasons::Create));
    const COrderLegItem& sell = *two[0]->LegList.At(1);
    EXPECT_EQ(sell.LegSide, 'S');
    EXPECT_EQ(sell.LegRatioQty, 200);
    EXPECT_EQ(sell.Dest, "COVERB");

    // Later ticks send nothing more.
    g_ticks += 5000;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
}

// The orders carry the origin trader from the command line if one is given, and the station's own
// trader id otherwise.
TEST_F(AutoLiquidation, BothStepsGoForTheTraderTheStationPlacesOrdersFor)
{
    AddPosition("IBM", 100, L"COVER");
    const struct {
        const wchar_t* origin;
        const char* expected;
    } cases[] = {{L"", "TRD1"}, {L"BOSS", "BOSS"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CStringA(c.origin).GetString());
        Global.CmdLine.m_strPid = _T("TRD1");
        Global.CmdLine.m_strOriginPid = c.origin;
        // The first pass leaves ACC1 marked as liquidated. Without this the second trigger would
        // be refused as already pending.
        Global.LiquidationDone.clear();
        Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
        g_ticks += 1900;
        Global.CheckPendingLiquidations();
        auto sent = Sent();
        // Sent() was not called between the steps, so both messages are here.
        ASSERT_EQ(sent.size(), 2u);
        for (const auto& msg : sent)
            EXPECT_EQ(msg->OriginPid, c.expected);
    }
}

TEST_F(AutoLiquidation, OpenOrdersAreCancelledFirstAndStepTwoWaitsForTheLastCancel)
{
    AddPosition("IBM", 100, L"COVER");
    AddOpenOrder(11, 'E');
    AddOpenOrder(12, 'O');
    Global.AutoLiquidateOne(_T("ACC1"), _T("Min Balance"), Item);
    auto one = Sent();
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(one[0]->LegList.GetCount(), 2);
    EXPECT_EQ(one[0]->LegList.At(0)->OrderRecordId, 11);
    EXPECT_EQ(one[0]->LegList.At(0)->LegInstrument, 'E');
    EXPECT_TRUE(one[0]->LegList.At(0)->IsReason(MsgReasons::Cancel));
    EXPECT_EQ(one[0]->LegList.At(1)->LegInstrument, 'O');

    CancelOpenOrder(11, 'E');
    // Well over 1900 ms since the trigger, but order 12 is open, so the delay has not begun.
    g_ticks += 3000;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty()); // one order still open

    CancelOpenOrder(12, 'O');
    // The last cancel came at tick 8000, so nothing may go out at 9899 and step two goes out at
    // 9900. The time already spent waiting does not count.
    g_ticks += 1899;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
    g_ticks += 1;
    Global.CheckPendingLiquidations();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AutoLiquidation, StepOneCancelsWhatTheGroupCancelWouldAndStepTwoWaitsForTheRest)
{
    AddPosition("IBM", 100, L"COVER");
    AddOpenOrder(21, 'E');
    AddOpenOrder(22, 'E');
    OpenOrder(22, 'E')->LvsQty = 0; // nothing left to cancel
    AddOpenOrder(23, 'F');
    OpenOrder(23, 'F')->OrderFlags2 |= 0x10; // not cancelable from here
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    auto one = Sent();
    ASSERT_EQ(one.size(), 1u);
    // Of three open orders only 21 gets a cancel leg: 22 has no quantity left and 23 carries the
    // flag that rules out a cancel.
    ASSERT_EQ(one[0]->LegList.GetCount(), 1);
    EXPECT_EQ(one[0]->LegList.At(0)->OrderRecordId, 21);

    // The orders it left open still hold step two back.
    CancelOpenOrder(21, 'E');
    g_ticks += 2000;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
    CancelOpenOrder(22, 'E');
    // Orders 22 and 23 got no cancel leg, yet step two needs them gone as well; this removal
    // starts the 1900 ms.
    CancelOpenOrder(23, 'F');
    g_ticks += 1900;
    Global.CheckPendingLiquidations();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AutoLiquidation, APositionWithoutItsOwnCoverDestClosesAtTheListingExchangeDefault)
{
    // The listing-exchange file's "*" record for equities names a cover
    // destination; the symbol's quote record names none.
    auto* star = new CListExchInfo;
    star->ListExch = _T("*");
    star->InstType = L'E';
    star->CoverDest = _T("STARCOVER ");
    Global.Cache.m_mapListExchInfo.SetAt(star->Key(), star);
    // An empty destination, not a null one: the quote record exists and the fallback to the "*"
    // record is what lets the trigger through. The name there also ends in a blank that must not
    // reach the leg.
    AddPosition("NOCOVER", -40, L"");
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_FALSE(Logged("Auto Liquidate cancelled (ACC1,Max Loss): missing cover dest"));
    g_ticks += 1900;
    Global.CheckPendingLiquidations();
    auto two = Sent();
    ASSERT_EQ(two.size(), 1u);
    ASSERT_EQ(two[0]->LegList.GetCount(), 1);
    EXPECT_EQ(two[0]->LegList.At(0)->Dest, "STARCOVER");
    EXPECT_EQ(two[0]->LegList.At(0)->LegSide, 'B');
    EXPECT_EQ(two[0]->LegList.At(0)->LegRatioQty, 40);
}

// Smart Swipes the account sent over its symbols: they would go on sending
// children into the account being closed out.
TEST_F(AutoLiquidation, StepOneDropsTheAccountsSmartSwipesInEverySymbol)
{
    auto* venues = new CStringList;
    venues->AddTail(_T("ARCA"));
    Global.Settings.SwipeLists.SetAt(_T("FAST"), venues);
    // Starts one swipe and answers its book request, so that the swipe is live and its symbol has
    // a level 2 book in the cache. ExecBroker picks the venue list by name, which is why "FAST" is
    // filed first.
    const auto swipe = [this](const char* acct, const char* sym, const char* id) {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = sym;
        order.Instrument = 'E';
        order.Side = 'B';
        order.Qty = 100;
        order.LmtPrice = 0.05;
        order.Dest = "SWIPE";
        order.ExecBroker = "FAST";
        order.TempId = id;
        Global.Cache.StartSmartSwipe(order);
        // The symbol's level 2 stream answers.
        CBookRplyMsg book;
        book.Sym = sym;
        book.Origin = "2";
        Global.Cache.StoreBookReply(book, true);
    };
    swipe("ACC1", "IBM", "W1");
    swipe("ACC1", "MSFT", "W2");
    swipe("ACC2", "IBM", "W3");
    ASSERT_EQ(Global.Cache.m_mapSwipeOrders.GetCount(), 3);

    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
    CSwipeOrder* left = nullptr;
    // W1 and W2 belong to ACC1 and go; W3 stays. IBM is shared by both accounts and shows that the
    // clean-up goes by account, not by symbol.
    EXPECT_EQ(Global.Cache.m_mapSwipeOrders.GetCount(), 1);
    EXPECT_TRUE(Global.Cache.m_mapSwipeOrders.Lookup(_T("W3"), left)) << "another account's swipe works on";
    CLevelTwoInfo* book = nullptr;
    EXPECT_FALSE(Global.Cache.m_mapLevelTwo.Lookup(_T("MSFT"), book)) << "no swipe needs MSFT's book";
    EXPECT_TRUE(Global.Cache.m_mapLevelTwo.Lookup(_T("IBM"), book)) << "ACC2's swipe still reads IBM's";
    CStringList* ids = nullptr;
    ASSERT_TRUE(Global.Cache.m_mapSwipeIdsBySymbol.Lookup(_T("IBM"), ids));
    // IBM's list shrinks from two ids to one. MSFT's list loses its only id, and the entry itself
    // must go too.
    EXPECT_EQ(ids->GetCount(), 1);
    EXPECT_FALSE(Global.Cache.m_mapSwipeIdsBySymbol.Lookup(_T("MSFT"), ids));
}

TEST_F(AutoLiquidation, RepeatedTriggersLiquidateOnceUntilTheServerShowsItDone)
{
    AddPosition("IBM", -50, L"COVER");
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
    // The account still reads enabled: the next breach must not start again.
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Logged("Auto Liquidate cancelled (ACC1,Max Loss): already pending"));

    g_ticks += 2000;
    Global.CheckPendingLiquidations();
    EXPECT_EQ(Sent().size(), 1u);
    // Having sent step two does not free the account: the mark holds until the server's updates
    // arrive.
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_TRUE(Sent().empty());

    // The server disables it with the triggered flag, then enables it.
    Acct->AcctStatus = 1;
    Acct->Flags4 |= 0x100;
    Global.NoteLiquidationAccountUpdate(*Acct);
    // Status and flag are put back before the second update, as the trigger checks read them too:
    // with status 1 the next trigger would be refused as "account disabled", whatever the mark
    // says.
    Acct->AcctStatus = 0;
    Acct->Flags4 &= ~0x100;
    Global.NoteLiquidationAccountUpdate(*Acct);
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AutoLiquidation, RefusalsInOrder)
{
    // Each case spoils one condition of the account SetUp prepares. The field line holds just the
    // end of the log line; the loop adds the common start.
    struct Case {
        const char* what;
        std::function<void(AutoLiquidation&)> arrange;
        const char* line;
    };
    const Case cases[] = {
        {"no account record",
         [](AutoLiquidation& t) {
             // RemoveKey drops the entry but does not free the record, hence the delete. The new
             // record stays out of the map, so the lookup still fails, but the risk item has a
             // live account to point at and the loop has something to delete.
             t.Global.Cache.m_mapAccounts.RemoveKey(_T("ACC1"));
             delete t.Acct;
             t.Acct = new CAcctItem; // deleted by the next case
             t.Item->Account = t.Acct;
         },
         "missing account record"},
        {"session bit clear", [](AutoLiquidation& t) { t.Acct->Flags4 = 0; }, "invalid session"},
        {"disabled", [](AutoLiquidation& t) { t.Acct->AcctStatus = 1; }, "account disabled"},
        {"triggered", [](AutoLiquidation& t) { t.Acct->AcctStatus = 2, t.Acct->Flags4 |= 0x100; }, "already triggered"},
        {"by trader disabled", [](AutoLiquidation& t) { t.Global.StationCfg.Features4 = 0x10000000; },
         "trigger by trader disabled"},
        {"order lists", [](AutoLiquidation& t) { t.Global.Cache.OrderListState('X')[1] = false; },
         "order lists not received"},
        {"cover dest", [](AutoLiquidation& t) { t.AddPosition("NOQ", 10, nullptr); }, "missing cover dest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh account each time: the cases change it.
        TearDown();
        Log.clear();
        // SetUp overwrites both pointers, so the old records must be taken out of the maps and
        // deleted before it runs.
        Global.Cache.m_mapAccounts.RemoveKey(_T("ACC1"));
        delete Acct;
        Global.Cache.m_mapItemInfo.RemoveKey(_T("ACC1"));
        delete Item;
        // SetUp does not touch these two, so a value left by one case would spoil the next: the
        // features bit would refuse every later trigger that gets that far.
        Global.StationCfg.Features4 = 0;
        Global.LiquidationFailed = false;
        SetUp();
        c.arrange(*this);
        Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
        EXPECT_TRUE(Sent().empty());
        ASSERT_FALSE(Log.empty());
        EXPECT_EQ(Log.back(), std::string("Auto Liquidate cancelled (ACC1,Max Loss): ") + c.line);
        EXPECT_TRUE(Global.Cache.LiquidationWaiting.empty());
        // Only these two refusals raise the failure flag with its text; the other five are just
        // logged.
        const bool failFlag = std::string(c.line) == "order lists not received" ||
                              std::string(c.line) == "missing cover dest";
        EXPECT_EQ(Global.LiquidationFailed, failFlag);
        if (failFlag) {
            EXPECT_EQ(Global.LiquidationFailText, _T("Auto Liquidate - Max Loss Exceeded"));
        }
    }
}

// A step one that cannot be sent must leave no trace of a started liquidation, or the retry below
// would be refused as already pending.
TEST_F(AutoLiquidation, ADroppedStepOneLeavesTheAccountIdle)
{
    Global.LoggedIn = false;
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_TRUE(Global.Cache.LiquidationWaiting.empty());
    EXPECT_TRUE(Global.Cache.LiquidationReady.empty());
    EXPECT_TRUE(Global.LiquidationFailed);
    EXPECT_TRUE(Logged("Auto Liquidate cancelled (ACC1,Max Loss): not sent"));
    // Once the link is back, a new trigger starts it.
    Global.LoggedIn = true;
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AutoLiquidation, ATickWrapKeepsThe1900ms)
{
    g_ticks = 0xFFFFFF00u;
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
    // The start lies 256 ticks before the wrap, so the count now reads 744. Unsigned subtraction
    // still gives 1000 ms elapsed, so nothing is due. Comparing against a due tick of 1644 would
    // go wrong right at the start, where the huge count already looks past it.
    g_ticks = 0xFFFFFF00u + 1000; // wrapped past 0
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
    g_ticks = 0xFFFFFF00u + 1900;
    Global.CheckPendingLiquidations();
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(AutoLiquidation, StepTwoWithoutARiskItemSendsNothing)
{
    Global.AutoLiquidateOne(_T("ACC1"), _T("Max Loss"), Item);
    EXPECT_EQ(Sent().size(), 1u);
    // The risk item vanishes between the steps. Step two has to look it up again by account, since
    // a pointer kept from step one would now be dangling.
    Global.Cache.m_mapItemInfo.RemoveKey(_T("ACC1"));
    delete Item;
    g_ticks += 1900;
    Global.CheckPendingLiquidations();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Logged("Auto Liquidate cancelled (ACC1): no risk item for step two"));
    // The entry is dropped along with the log line, so later ticks do not try it again.
    EXPECT_TRUE(Global.Cache.LiquidationReady.empty());
}

} // namespace
