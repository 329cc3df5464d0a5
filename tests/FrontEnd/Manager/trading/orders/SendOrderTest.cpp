// The check of an order for the client or window that placed it: the
// placer's id on the order, the answer to the placer, the refusal box, and
// held orders released to their placer.
#include "FrontEnd/Manager/trading/orders/SendOrder.h"

#include "../../core/app/OrderWire.h"
#include "../TradingFixture.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/OrderCheck.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/BookMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A frame that keeps the texts of the answers it is given.
class AnsweredFrame : public CBaseFrame {
public:
    // Only order messages are kept; a reply of another type is dropped without a trace. The type
    // tag is what makes the cast below valid, so it has to be tested first. The text is copied
    // into a std::string and outlives the reply.
    void OnReplyMsg(CBaseMsg* reply) override
    {
        if (reply->MsgType == MsgTypes::OrderMsg)
            Answers.push_back(static_cast<COrderMsg*>(reply)->Text.GetString());
    }
    // Grows for the life of the frame. A test that sends several orders in a loop has to clear it
    // between rows or compare with the whole history.
    std::vector<std::string> Answers;
};

// Desk with two possible placers: the base's client connection, which is thread 555 here, and the
// frame below. The main window stands behind both as the owner of boxes. The tests pass a placer
// to the check, then compare what the server, the client and the frame received.
class SendOrderFor : public COrderDeskTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already work on Global.
        COrderDeskTest::SetUp();
        // The list gets the address of a member, so TearDown has to take it out again before the
        // fixture is destroyed.
        Global->Frames.AddTail(&Frame);
        // The main window owns the boxes of a client's orders.
        Main = std::make_unique<CMainFrame>(*Global);
        Main->CreateMainWindow(_T("Manager"));
        // Counts modal dialogs and answers OK at once, so a refusal box can't stop the test run.
        // The hook holds this fixture's address.
        Global->ModalDialogHook = [this](CDialog*) {
            ++Boxes;
            return IDOK;
        };
        InstallOrderSend(*Global);
        AddTestAccount(*Global, "DEMO-A1");
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the frame's address leaves the list, the main window goes while
        // the Global it was built on still exists, and the base is torn down last.
        Global->Frames.RemoveAll();
        // A window that is already gone has a null handle and is not destroyed twice.
        if (Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        Main.reset();
        COrderDeskTest::TearDown();
    }
    // A market buy that the check accepts as it stands. The quantity is left to the caller because
    // 0 is how these tests provoke a refusal.
    static void Fill(COrderMsg& order, int qty)
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = PriceTypes::Mkt;
        order.Tif = 'D';
        order.Dest = "NSDQ";
        // The check hands this id back as its result when the order passes, unless the order's
        // flags ask for a plain "OK".
        order.TempId = "T1";
        // What a client says of itself counts for nothing.
        order.SourceThreadId = 999;
    }
    // "text/destination" of the orders the client got back.
    std::vector<std::string> ClientAnswers()
    {
        // Reading the orders also takes them off the connection, so a second call gives only what
        // came since. That is why a table row can expect exactly its own answer.
        std::vector<std::string> answers;
        for (const auto& order : Client.Orders())
            answers.push_back(std::string(order->Text.GetString()) + "/" + std::to_string(order->DestThreadId));
        return answers;
    }
    // The source id on each order that reached the server since the last reading; like the
    // client's orders, they are taken off by being read. Call it once per step and keep the result
    // if it is needed twice.
    std::vector<int> ServerSources()
    {
        std::vector<int> sources;
        for (const auto& order : Server.Orders())
            sources.push_back(order->SourceThreadId);
        return sources;
    }

    AnsweredFrame Frame;
    std::unique_ptr<CMainFrame> Main;
    // Counted by the hook in SetUp and set back to 0 by tests that loop over cases.
    int Boxes = 0;
};

// The client fills in 999 as its source, yet the server must see 555, the id of the connection the
// order came over. Each row also fixes the answer's text, where it is addressed and how many boxes
// open.
TEST_F(SendOrderFor, AClientIsAnsweredByTheCheckAndTheServerSeesItsProvedId)
{
    struct Case {
        const char* what;
        int qty;
        bool sendMode;
        bool loggedIn;
        bool passes;
        // Source ids expected at the server; an empty list means that nothing may go out.
        std::vector<int> sent;
        std::string answer;
        int boxes;
    };
    // Quantity 0 is refused with two different texts. The sending path stops with "Invalid
    // Quantity", while check-only mode gathers its reasons in a list, hence the trailing comma and
    // blank in "Invalid qty, ".
    const Case cases[] = {
        {"sent", 100, true, true, true, {555}, "Order sent./555", 0},
        {"only checked", 100, false, true, true, {}, "Order checked./555", 0},
        // The trader's box goes over the main window while the client shows
        // a window of its own; this client (thread 555) shows none.
        {"refused: no box while the client shows no window", 0, true, true, false, {},
         "Order refused: Invalid Quantity/555", 0},
        {"refused in check-only mode: no box", 0, false, true, false, {},
         "Order refused: Invalid qty, /555", 0},
        {"the server is not there", 100, true, false, false, {},
         "Order refused: not connected/555", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global->LoggedIn = c.loggedIn;
        Boxes = 0;
        // On for the fourth row only: not sending and not passing gives true. The second row does
        // not send either, but it passes, so the flag stays off and the answer is "Order
        // checked.".
        Global->Cache.OrderCheckState.CheckOnly = !c.sendMode && !c.passes;
        COrderMsg order;
        Fill(order, c.qty);
        // Starts with text so that a refusal has to empty the result, not merely leave it alone.
        CString result = _T("stale");
        // The socket names the placer and the window is null; the window test further down does it
        // the other way round.
        EXPECT_EQ(CheckPlacedOrder(*Global, result, order, Client.Socket, nullptr, c.sendMode), c.passes);
        EXPECT_EQ(CStringA(result).GetString(), std::string(c.passes ? "T1" : ""));
        EXPECT_EQ(ServerSources(), c.sent);
        EXPECT_EQ(ClientAnswers(), std::vector<std::string>{c.answer});
        EXPECT_EQ(Boxes, c.boxes);
    }
    // The flag lives in the cache's shared check state, not in the order. The last row leaves it
    // off already; this line keeps that true if the table grows.
    Global->Cache.OrderCheckState.CheckOnly = false;
}

// A question the check asks about a client's order is the main window's, as
// its refusals are: the client's own windows are another program's.
TEST_F(SendOrderFor, TheSoftShareLimitAsksOverTheMainWindowForAClientsOrder)
{
    // The order below is for 5000 shares, which is over this limit of 1000, so the check has to
    // ask before it sends.
    Global->Settings.SoftLmt = 1000;
    struct Case {
        const char* what;
        int answer;
        bool sent;
    };
    const Case cases[] = {
        {"Yes", IDYES, true},
        {"No", IDNO, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Server.Orders().size();
        COrderMsg order;
        Fill(order, 5000);
        // The answer must be queued before the check runs, because the box opens and returns
        // inside that call.
        qel::gui::QueueMessageBoxAnswer(c.answer);
        CString result;
        EXPECT_EQ(CheckPlacedOrder(*Global, result, order, Client.Socket, nullptr, true), c.sent);
        // Drops an answer that no box used, so it can't reply to a question of the next row.
        qel::gui::ClearMessageBoxAnswers();
        // Taking the records empties them too, which lets both rows expect exactly one question.
        const auto asked = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(CStringA(asked[0].caption).GetString(), std::string("Order Quantity Confirmation"));
        // The order came over a socket and has no window here, so the main window must be the
        // owner.
        EXPECT_EQ(asked[0].owner, Main->GetSafeHwnd());
        EXPECT_EQ(Server.Orders().size(), before + (c.sent ? 1u : 0u));
    }
}

// A client's order on an account margined by strategy is margined by itself:
// no window worked its margin out first, and the close-only test reads it.
TEST_F(SendOrderFor, AClientsOrderOnAStrategyAccountIsMarginedByItself)
{
    PrepareOrderCheck(*Global);
    CAcctItem& account = AddTestAccount(*Global, "DEMO-S1");
    account.Flags = 0x4000;  // margin
    account.Flags4 = 0x200;  // by strategy
    account.AcctStatus = 2;  // close and cancel only
    CItemInfo& item = AddTestRiskItem(*Global, "DEMO-S1");
    item.Acct = L"DEMO-S1";
    item.Account = &account;
    // Handed over to the item's list by pointer; the test does not delete it.
    auto* held = new CPositionItemEx;
    held->Acct = "DEMO-S1";
    held->Sym = "IBM";
    held->Instrument = 'E';
    // Exactly the size of the orders below: a sale of 100 closes the position, and a buy of 100
    // would double it to 200.
    held->Position = 100;
    held->PosAvgPrice = 4;
    item.Positions.AddTail(held);
    struct Case {
        const char* what;
        const char* sym;
        char side;
        bool sent;
    };
    // No execution is fed in between the rows, so the position stays at 100 shares throughout. The
    // sale that was sent therefore opens no room for the buy after it, and the last row can sell
    // again. Its symbol has a leading blank and small letters and must still find the "IBM" held.
    const Case cases[] = {
        {"a buy adds to the position: refused", "IBM", 'B', false},
        {"a sale of the shares held frees margin: sent", "IBM", 'S', true},
        {"a second buy after it: refused again", "IBM", 'B', false},
        {"the symbol as the client typed it is the same symbol", " ibm", 'S', true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t before = Server.Orders().size();
        COrderMsg order;
        Fill(order, 100);
        order.Acct = "DEMO-S1";
        order.Sym = c.sym;
        order.Side = c.side;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 4;
        // This test goes in through the message handler, as an arriving message would, so the
        // placer is given by the origin and not as an argument to the check.
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Client;
        origin.Socket = Client.Socket;
        Global->MsgHandler->HandleOrder(&order, origin);
        EXPECT_EQ(Server.Orders().size(), before + (c.sent ? 1u : 0u));
        const std::vector<std::string> answers = ClientAnswers();
        // The next line reads answers[0], so the test must stop here if there is none.
        ASSERT_EQ(answers.size(), 1u);
        // find gives 0 when the answer begins with the refusal and npos when the refusal is
        // absent. A sent row thus proves only that this refusal did not come; the count above
        // proves that the order went.
        EXPECT_EQ(answers[0].find("Order refused: This account is allowed to close positions"),
                  c.sent ? std::string::npos : 0u)
            << answers[0];
    }
}

// Same check with a null socket and a frame as placer. The frame's id takes the place of the
// client's on the order, and the answers arrive through OnReplyMsg.
TEST_F(SendOrderFor, AWindowsOrderIsAnsweredToThatWindowAndCarriesItsToken)
{
    COrderMsg order;
    Fill(order, 100);
    // With this flag an accepted order returns "OK" in place of its temporary id.
    order.OrderFlags2 |= 0x10;
    CString result;
    ASSERT_TRUE(CheckPlacedOrder(*Global, result, order, nullptr, &Frame, true));
    EXPECT_EQ(result, _T("OK"));
    EXPECT_EQ(ServerSources(), std::vector<int>{Frame.GetFrameId()});
    COrderMsg refused;
    Fill(refused, 0);
    EXPECT_FALSE(CheckPlacedOrder(*Global, result, refused, nullptr, &Frame, true));
    // Both answers are compared together, in order, since the frame keeps the first one while the
    // second order is checked.
    EXPECT_EQ(Frame.Answers,
              (std::vector<std::string>{"Order sent.", "Order refused: Invalid Quantity"}));
    // The refused order opens the one box; the accepted one opens none. A window's refusal is
    // shown, unlike that of a client without a window.
    EXPECT_EQ(Boxes, 1);
    EXPECT_TRUE(Client.Orders().empty());
}

// A send that starts in the cache has no placer to prove, so the source id already on the order
// must pass through unchanged, and neither the frame it names nor the client may hear of it.
TEST_F(SendOrderFor, TheDataCachesOwnOrdersKeepTheirRoutingAndAnswerNoOne)
{
    COrderMsg cancel;
    Fill(cancel, 100);
    // Replaces the 999 from Fill with a real frame's id. If the cache answered the source, the
    // answer would show up in Frame.Answers.
    cancel.SourceThreadId = Frame.GetFrameId();
    Global->Cache.SendOrder(cancel);
    EXPECT_EQ(ServerSources(), std::vector<int>{Frame.GetFrameId()});
    EXPECT_TRUE(Frame.Answers.empty());
    EXPECT_TRUE(Client.Orders().empty());
}

// An order queued behind the cancels of the symbol's sells goes out, once
// they are done, as the main window's order, and is filed as sent.
TEST_F(SendOrderFor, AQueuedOrderIsReleasedAsTheMainWindowsAndFiled)
{
    Global->Cache.OrderListState('E')[1] = true; // sent orders are filed once the list is in
    // Allocated with new because the queue holds pointers and keeps them after this scope has
    // moved on.
    auto* queued = new COrderMsg;
    Fill(*queued, 100);
    Global->Cache.m_listSwipeOrderMsgs.AddTail(queued);
    // Same account, other symbol: it shows that a release needs both to match.
    auto* other = new COrderMsg;
    Fill(*other, 100);
    other->Sym = "MSFT";
    Global->Cache.m_listSwipeOrderMsgs.AddTail(other);

    Global->Cache.ReleaseQueuedOrders("IBM", "DEMO-A1");
    // The 999 that Fill wrote must be replaced by the main window's id.
    EXPECT_EQ(ServerSources(), std::vector<int>{CGlobal::FrameIdOf(Global->MainFrame)});
    COrderUpdateItem* filed = nullptr;
    // Filed under the temporary id, as the server has given the order no number of its own yet.
    EXPECT_TRUE(Global->Cache.GetOpenOrderMap('E')->Lookup(L"T1", filed));
    ASSERT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetCount(), 1); // another symbol's stays queued
    EXPECT_EQ(Global->Cache.m_listSwipeOrderMsgs.GetHead(), other);
}

// While an order is held, its placer is remembered in DestThreadId. On release that id becomes the
// source, provided the placer still exists; otherwise the order goes out with source 0 and nobody
// is answered.
TEST_F(SendOrderFor, AReleasedHeldOrderGoesWithItsPlacerOrWithNoOne)
{
    enum class Placer { Client, Window, GoneClient };
    struct Case {
        const char* what;
        Placer placer;
    };
    const Case cases[] = {
        {"the client that placed it", Placer::Client},
        {"the window that placed it", Placer::Window},
        {"a client that has gone since", Placer::GoneClient},
    };
    int located = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 555 is the connected client's thread. 777 belongs to no client and no frame, which is
        // how the row plays a client that has left.
        const int id = c.placer == Placer::Client   ? 555
                       : c.placer == Placer::Window ? Frame.GetFrameId()
                                                    : 777;
        COrderMsg order;
        Fill(order, 100);
        order.Side = 'T';
        order.AddRejectReason(MsgRejectReasons::HardToBorrow);
        order.DestThreadId = id;
        // The order is a local of this pass; the release below has to work from what the cache
        // holds.
        Global->Cache.HoldOrder(order);
        CPositionMsg position;
        position.Acct = "DEMO-A1";
        position.Sym = "IBM";
        position.Instrument = 'E';
        // The figure rises by one order's size per row, 100, 200 and then 300, so each row brings
        // 100 shares more than the one before.
        position.Locate = located += 100;
        // The frame would otherwise still hold the answer of the window row when the third row is
        // compared.
        Frame.Answers.clear();
        Global->Cache.ReleaseLocatedOrders(position);
        const auto sent = Server.Orders();
        ASSERT_EQ(sent.size(), 1u);
        // The log line put its head in: the account has no risk item here.
        EXPECT_EQ(sent[0]->Tracking, "Order(AutoLocate)");
        // A departed placer does not stop the order: it is still sent, with 0 as its source.
        EXPECT_EQ(sent[0]->SourceThreadId, c.placer == Placer::GoneClient ? 0 : id);
        EXPECT_EQ(ClientAnswers(),
                  c.placer == Placer::Client ? std::vector<std::string>{"Order sent./555"} : std::vector<std::string>{});
        EXPECT_EQ(Frame.Answers,
                  c.placer == Placer::Window ? std::vector<std::string>{"Order sent."} : std::vector<std::string>{});
    }
    // All three rows must have left the list, including the one whose placer was gone.
    EXPECT_TRUE(Global->Cache.m_listLocateHeldOrders.IsEmpty());
}

} // namespace

namespace {

// The send step on a fake clock, over an account of the cache.
class SendStep : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        Main = std::make_unique<CMainFrame>(*Global);
        Main->CreateMainWindow(_T("Manager"));
        Global->ProductTitle = _T("Manager");
        // Read at each call, so a change of Now counts at once and no test has to sleep.
        Global->NowFn = [this] { return Now; };
        // Keeps the text of report dialogs and answers OK to every modal dialog, of whatever kind.
        Global->ModalDialogHook = [this](CDialog* dialog) {
            if (auto* report = dynamic_cast<CExeReportDlg*>(dialog))
                Alerts.push_back(CStringA(report->Message()).GetString());
            return IDOK;
        };
        Global->Cache.OrderListState('E')[1] = true; // pending records are kept once the list is in
        Global->Cache.OrderListState('O')[1] = true;
        AddTestAccount(*Global, "ACC1").Flags4 = 0x20; // every options level
        Global->StationCfg.Features |= 0x20000 | 0x100000; // smart swipe, options
        Global->StationCfg.Features4 |= OrderChangeRight;
        InstallOrderSend(*Global);
    }
    void TearDown() override
    {
        // Orders still waiting are dropped before the window and the desk go, so no queued action
        // outlives them.
        Global->QueuedOrderActions.reset();
        if (Main->GetSafeHwnd() != nullptr)
            Main->DestroyWindow();
        Main.reset();
        COrderDeskTest::TearDown();
    }
    // Returns the check's result text: the temporary id, "OK", or nothing for a refusal. No window
    // is named as placer. With send false the order is only checked.
    CString Send(COrderMsg& order, bool send = true)
    {
        return CheckOrder(*Global, Global->Cache.OrderCheckState, order, nullptr, nullptr, send, nullptr);
    }
    // An empty id is allowed and is what the replace and check-only tests use.
    static void Fill(COrderMsg& order, const char* tempId)
    {
        FillTestOrder(order, "ACC1");
        order.TempId = tempId;
    }
    // New orders "T1" to "T<count>", sent.
    void SendNewOrders(int count)
    {
        // Going past 25 is how a test fills the queue: 27 orders leave T26 and T27 waiting, 25
        // leave none but use up the second. A fresh message is needed on each pass, since sending
        // takes the temporary id off the order.
        for (int i = 1; i <= count; ++i) {
            COrderMsg order;
            Fill(order, ("T" + std::to_string(i)).c_str());
            Send(order);
        }
    }
    // Looks in the map of instrument 'E' only; an order of another instrument would look as if it
    // were not pending.
    bool IsPending(const char* tempId)
    {
        COrderUpdateItem* record = nullptr;
        return Global->Cache.GetOrderMap('E')->Lookup(CString(tempId), record);
    }
    // Takes the orders off the server as it reads them. The tests use this on purpose to clear the
    // first 25 away before they look at what the queue sends.
    std::vector<std::string> SentTempIds()
    {
        std::vector<std::string> ids;
        for (const auto& order : Server.Orders())
            ids.push_back(order->TempId.GetString());
        return ids;
    }
    // A list with a single venue. An options list is stored under the order's list name with "_^"
    // added, so "FAST_^" serves an option order that names "FAST". The settings keep the pointer.
    void AddSwipeList(const CString& name)
    {
        auto* list = new CStringList;
        list->AddTail(_T("NSDQ"));
        Global->Settings.SwipeLists.SetAt(name, list);
    }

    std::unique_ptr<CMainFrame> Main;
    // In seconds; the tests only move it forward.
    __time64_t Now = 1704450030;
    std::vector<std::string> Alerts;
};

// T1 to T25 go at once and T26 and T27 wait. The queue must neither run early nor change their
// order.
TEST_F(SendStep, The26thActionOfASecondWaitsForTheNextAndGoesInOrder)
{
    std::vector<std::string> expected;
    for (int i = 1; i <= 27; ++i) {
        const std::string id = "T" + std::to_string(i);
        COrderMsg order;
        Fill(order, id.c_str());
        EXPECT_EQ(CStringA(Send(order)).GetString(), id) << "a waiting order answers its id too";
        expected.push_back(id);
    }
    // Kept in a variable because a second reading would come back empty.
    const auto first = SentTempIds();
    ASSERT_EQ(first.size(), 25u);
    EXPECT_EQ(first, std::vector<std::string>(expected.begin(), expected.begin() + 25));
    EXPECT_EQ(QueuedOrderActionCount(*Global), 2);
    // The clock has not moved and the 25 are spent, so running the queue must change nothing.
    SendQueuedOrderActions(*Global); // the same second: nothing
    EXPECT_TRUE(SentTempIds().empty());
    Now += 1;
    SendQueuedOrderActions(*Global);
    EXPECT_EQ(SentTempIds(), (std::vector<std::string>{"T26", "T27"}));
    EXPECT_EQ(QueuedOrderActionCount(*Global), 0);
    EXPECT_TRUE(IsPending("T27"));
}

// "Cancel All" while new orders wait for the next second: they leave the
// queue unsent and their placers are told; the ones sent and not yet
// accepted wait for their acknowledgement, no cancel by number goes.
TEST_F(SendStep, CancelAllTakesTheWaitingNewOrdersOutOfTheQueue)
{
    std::vector<std::string> log;
    // The hook refers to a local of this test, so it has to be taken off before the test ends:
    // Global lives on into TearDown.
    Global->ActivityLogHook = [&log](const CString& line) { log.push_back(CStringA(line).GetString()); };
    SendNewOrders(27);
    ASSERT_EQ(SentTempIds().size(), 25u);
    ASSERT_EQ(QueuedOrderActionCount(*Global), 2);
    // Lines written while the 27 orders were placed would spoil the exact comparison below.
    log.clear();
    // With the confirmation on, the cancel would first ask.
    Global->Settings.MultiCxlConfirm = false;
    Global->Services.CancelAllOpenOrders(nullptr);
    EXPECT_EQ(QueuedOrderActionCount(*Global), 0);
    // A waiting order already has its pending record, and leaving the queue must remove that too.
    // T25 was sent, so its record stays.
    EXPECT_FALSE(IsPending("T26"));
    EXPECT_FALSE(IsPending("T27"));
    EXPECT_TRUE(IsPending("T25"));
    EXPECT_EQ(log, (std::vector<std::string>{"Order not sent (ACC1, IBM): cancelled before it was sent",
                                             "Order not sent (ACC1, IBM): cancelled before it was sent"}));
    // Moves past the spent second, so an order left in the queue by mistake would go now and be
    // seen.
    Now += 1;
    SendQueuedOrderActions(*Global);
    EXPECT_TRUE(SentTempIds().empty()) << "neither waiting order goes, and no cancel before an acceptance";
    Global->ActivityLogHook = nullptr;
}

TEST_F(SendStep, AWaitingOrderGoesWithEveryFieldItWasPlacedWith)
{
    SendNewOrders(25); // the second's budget
    // Fields no record copy carries, as a local client's order may bring them.
    COrderMsg order;
    Fill(order, "T26");
    order.StationUser1 = "desk 4";
    order.AdvName = "ADV";
    order.ClearId = "0551";
    order.AcctClass = 'R';
    order.CoverQty = 40;
    order.VopId = 7;
    Send(order);
    ASSERT_EQ(QueuedOrderActionCount(*Global), 1);
    // Besides checking the count, this takes the first 25 off, so that only T26 can be in the next
    // reading.
    ASSERT_EQ(SentTempIds().size(), 25u);
    Now += 1;
    SendQueuedOrderActions(*Global);
    const auto sent = Server.Orders();
    ASSERT_EQ(sent.size(), 1u);
    const COrderMsg& went = *sent[0];
    EXPECT_STREQ(went.TempId.GetString(), "T26");
    EXPECT_STREQ(went.StationUser1.GetString(), "desk 4");
    EXPECT_STREQ(went.AdvName.GetString(), "ADV");
    EXPECT_STREQ(went.ClearId.GetString(), "0551");
    EXPECT_EQ(went.AcctClass, 'R');
    EXPECT_EQ(went.CoverQty, 40);
    EXPECT_EQ(went.VopId, 7);
}

// Two waiting orders of accounts held to their buying power at different
// multipliers: each goes with the snapshot of its own check.
TEST_F(SendStep, AWaitingOrderCarriesTheAccountStateOfItsOwnCheck)
{
    // Day and night values are set alike, so the result does not hang on the session the clock
    // falls in. The buying power is large enough that neither order is refused for it.
    for (const auto& [name, multiplier] : {std::pair{"BP4", 4.0}, std::pair{"BP2", 2.0}}) {
        CAcctItem& account = AddTestAccount(*Global, name);
        account.Flags = 0x40000000; // buying power mode
        account.DayMulti = account.NightMulti = multiplier;
        account.DayBuyPower = account.NightBuyPower = 1e7;
        CItemInfo& item = AddTestRiskItem(*Global, name);
        item.Acct = name;
        item.Account = &account;
    }
    SendNewOrders(25); // the second's budget
    // Both orders are checked, through one shared check state, before either is sent. If the
    // account figures were read at sending time, the first order would carry the 2.00 left by the
    // second check and not its own 4.00.
    for (const char* name : {"BP4", "BP2"}) {
        COrderMsg order;
        FillTestOrder(order, name);
        order.TempId = name;
        Send(order);
    }
    ASSERT_EQ(QueuedOrderActionCount(*Global), 2);
    ASSERT_EQ(SentTempIds().size(), 25u);
    Now += 1;
    SendQueuedOrderActions(*Global);
    const auto sent = Server.Orders();
    ASSERT_EQ(sent.size(), 2u);
    // The first order out is the one placed first, and its tracking text names its own account.
    EXPECT_NE(std::string(sent[0]->Tracking.GetString()).find(",BP4,IBM,E,"), std::string::npos);
    EXPECT_NE(std::string(sent[0]->Tracking.GetString()).find("Multi:4.00:"), std::string::npos)
        << sent[0]->Tracking.GetString();
    EXPECT_NE(std::string(sent[1]->Tracking.GetString()).find("Multi:2.00:"), std::string::npos)
        << sent[1]->Tracking.GetString();
}

TEST_F(SendStep, AWaitingOrderThatFindsTheConnectionGoneIsLoggedAsNotSent)
{
    std::vector<std::string> log;
    Global->ActivityLogHook = [&log](const CString& line) { log.push_back(CStringA(line).GetString()); };
    SendNewOrders(26);
    ASSERT_EQ(QueuedOrderActionCount(*Global), 1);
    ASSERT_EQ(SentTempIds().size(), 25u);
    // The order passed its check while connected; the connection goes only while it waits.
    Global->LoggedIn = false;
    Now += 1;
    log.clear();
    SendQueuedOrderActions(*Global);
    // It is dropped, not kept for a later connection: no queue entry and no pending record remain,
    // and the log line is the only sign.
    EXPECT_EQ(QueuedOrderActionCount(*Global), 0);
    EXPECT_TRUE(SentTempIds().empty());
    EXPECT_FALSE(IsPending("T26"));
    EXPECT_EQ(log, std::vector<std::string>{"Order not sent (ACC1, IBM): not connected"});
    Global->ActivityLogHook = nullptr;
}

TEST_F(SendStep, SmartSwipeTakesOnlyExactSwipeOrdersOfAKnownList)
{
    // FAST exists for both shares and options, SLOW for shares only, and NONE is not there at all.
    // The cases below rest on that difference.
    AddSwipeList(_T("FAST"));
    AddSwipeList(_T("FAST_^"));
    AddSwipeList(_T("SLOW"));
    struct Case {
        const char* what;
        const char* dest;
        char instrument;
        int type;
        double limit;
        const char* broker;
        std::string alert; // empty: none
        // Two separate outcomes. A swipe that is taken on returns its id although nothing reaches
        // the server yet; a refused one gives neither.
        bool toServer, answered;
    };
    // The limit price holds the amount thru, so a market order has none to give and is refused,
    // while a limit of 0 is valid. The last two rows name neither a list nor a limit and still go
    // out, because only the exact text "SWIPE" starts a swipe.
    const Case cases[] = {
        {"a market order to SWIPE", "SWIPE", 'E', PriceTypes::Mkt, 0, "FAST", "Invalid Smart Swipe thru price.", false,
         false},
        {"a limit of 0 thru", "SWIPE", 'E', PriceTypes::Lmt, 0, "FAST", "", false, true},
        {"an options list", "SWIPE", 'O', PriceTypes::Lmt, 0.05, "FAST", "", false, true},
        {"an equity list is no options list", "SWIPE", 'O', PriceTypes::Lmt, 0.05, "SLOW",
         "Invalid Smart Swipe list (SLOW).", false, false},
        {"an unknown list", "SWIPE", 'E', PriceTypes::Lmt, 0.05, "NONE", "Invalid Smart Swipe list (NONE).", false,
         false},
        {"a longer name", "SWIPEX", 'E', PriceTypes::Mkt, 0, "", "", true, true},
        {"another case", "swipe", 'E', PriceTypes::Mkt, 0, "", "", true, true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Alerts.clear();
        const std::string id = "S" + std::to_string(++n);
        COrderMsg order;
        Fill(order, id.c_str());
        order.Dest = c.dest;
        order.Instrument = c.instrument;
        order.PriceType = c.type;
        order.LmtPrice = c.limit;
        order.ExecBroker = c.broker;
        // Unlike Send, this names the main window as the placer.
        const CString result = CheckOrder(*Global, Global->Cache.OrderCheckState, order, nullptr, Main.get(), true,
                                          nullptr);
        EXPECT_EQ(CStringA(result).GetString(), c.answered ? id : std::string());
        EXPECT_EQ(Alerts, c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
        EXPECT_EQ(SentTempIds().size(), c.toServer ? 1u : 0u);
    }
}

TEST_F(SendStep, ASwipeThatFindsNoVenueTellsTheTraderItsDeltaAsTheOrdersPrice)
{
    Global->Settings.SwipeBox = true;
    AddSwipeList(_T("FAST"));
    // An ask of 10.0 gives the swipe a price to work from, so it waits for books and not for a
    // quote.
    CQuoteRplyMsg quote;
    auto* item = new CQuoteItem;
    item->Sym = "IBM";
    item->QuoteSource = '*';
    item->BidPrice = 9.99;
    item->AskPrice = 10.0;
    item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
    quote.AddQuoteItem(item);
    Global->Cache.StoreQuoteReply(quote, nullptr);

    struct Case {
        const char* id;
        double delta;
        const char* detail;
    };
    // The notice shows the limit price as the delta: 0.1 and 0 are printed as they are, and -1
    // reads "None".
    const Case cases[] = {
        {"S1", 0.1, "BUY 100 IBM Delta: 0.1 SWIPE ACC1"},
        {"S2", 0, "BUY 100 IBM Delta: 0 SWIPE ACC1"},
        {"S3", -1, "BUY 100 IBM None SWIPE ACC1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        COrderMsg order;
        Fill(order, c.id);
        order.Dest = "SWIPE";
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = c.delta;
        order.ExecBroker = "FAST";
        // Notices stay in this list from row to row, so only the growth by one says anything.
        const std::size_t before = Global->ExeReportDlgs.size();
        EXPECT_EQ(CheckOrder(*Global, Global->Cache.OrderCheckState, order, nullptr, Main.get(), true, nullptr),
                  CString(c.id));
        // One book of the three awaited comes (the end of a swipe lets its
        // books go), with no ask in it.
        CBookRplyMsg book;
        book.Sym = "IBM";
        book.Origin = "ISB";
        Global->Cache.StoreBookReply(book, false);
        EXPECT_EQ(Global->ExeReportDlgs.size(), before) << "waiting for its books";
        // Two seconds pass with the other books still missing; the timer then ends the wait.
        Now += 2;
        // SendMessage returns after the tick has been handled, so the notice can be checked on the
        // next line.
        Main->SendMessage(WM_TIMER, CMainFrame::SecondTimer);
        ASSERT_EQ(Global->ExeReportDlgs.size(), before + 1);
        CExeReportDlg* notice = Global->ExeReportDlgs.back();
        EXPECT_STREQ(CStringA(notice->Message()).GetString(),
                     "Smart Swipe has been completed (0 of 100 shares executed) for the following order:");
        EXPECT_STREQ(CStringA(notice->OrderText()).GetString(), c.detail);
        // One picture is enough, and only the first row has a delta above 0.
        if (c.delta > 0) {
            std::string folder = qel::ToNativePath(qel::GetModulePath());
            // Keeps the path up to and including its last slash: "/out/bin/test" becomes
            // "/out/bin/". Without a slash, rfind gives npos, the sum wraps to 0 and the folder is
            // empty.
            folder = folder.substr(0, folder.rfind('/') + 1);
            notice->Invalidate();
            EXPECT_TRUE(
                qel::gui::GrabWindowToPng(notice->GetSafeHwnd(), qel::Utf8ToWide((folder + "swipe-ended.png").c_str())));
        }
    }
    // No row reads the server's orders, so this one look covers all three.
    EXPECT_TRUE(SentTempIds().empty()) << "no child went out";
}

TEST_F(SendStep, AnOptionSwipeGoesOnWhenABookReplyForItsSymbolComes)
{
    Global->Settings.SwipeBox = true;
    AddSwipeList(_T("FAST_^"));
    COrderMsg order;
    Fill(order, "S1");
    order.Instrument = 'O';
    order.Dest = "SWIPE";
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 0.05;
    order.ExecBroker = "FAST";
    ASSERT_EQ(CheckOrder(*Global, Global->Cache.OrderCheckState, order, nullptr, Main.get(), true, nullptr),
              CString(L"S1"));

    // The main window's replies, as the quote servers send them: the level 2
    // montage first (no quote yet to price the swipe), then the quote.
    CMsgOrigin origin;
    origin.From = CMsgOrigin::Quote;
    const int main = CGlobal::FrameIdOf(Main.get());
    // Builds a quote reply addressed to the main window and passes it to the handler. Level and
    // source vary; the prices are the same in both calls, so only the kind of reply can make a
    // difference.
    const auto reply = [&](int level, char source) {
        CQuoteRplyMsg quote;
        quote.Level = level;
        quote.Instrument = 'O';
        quote.TimeSalesType = 'N';
        quote.DestThreadId = main;
        auto* item = new CQuoteItem;
        item->Sym = "IBM";
        item->Instrument = 'O';
        item->QuoteSource = source;
        item->BidPrice = 2.5;
        item->AskPrice = 2.6;
        item->Valid1 = CQuoteItem::BidValid | CQuoteItem::AskValid;
        quote.AddQuoteItem(item);
        Global->MsgHandler->HandleQuoteRply(&quote, origin);
    };
    reply(2, '^');
    reply(1, 'O');
    // Taken after the quotes, so the notice counted below can only come from the book reply.
    const std::size_t before = Global->ExeReportDlgs.size();
    ASSERT_NE(Global->Cache.m_mapSwipeOrders.GetCount(), 0) << "still waiting for a book";

    CBookRplyMsg book;
    // Symbol and instrument match the waiting order, and the reply holds no entries. Its arrival
    // alone has to move the swipe on, without a timer tick.
    book.Sym = "IBM";
    book.Instrument = 'O';
    book.Origin = "ISE";
    book.DestThreadId = main;
    Global->MsgHandler->HandleBookRply(&book, origin);
    // The swipe took its step: no venue quotes the option, so it is done.
    EXPECT_TRUE(Global->Cache.m_mapSwipeOrders.IsEmpty());
    ASSERT_EQ(Global->ExeReportDlgs.size(), before + 1);
    EXPECT_STREQ(CStringA(Global->ExeReportDlgs.back()->Message()).GetString(),
                 "Smart Swipe has been completed (0 of 100 shares executed) for the following order:");
    EXPECT_TRUE(SentTempIds().empty()) << "no child went out";
}

// Three results are possible: the temporary id, "OK" for an order with the 0x10 flag, and empty
// for a refusal, which also leaves no pending record.
TEST_F(SendStep, TheResultIsTheTemporaryIdOrOkAndAReplaceShowsNoMoreThanItLeaves)
{
    COrderMsg order;
    Fill(order, "T1");
    EXPECT_EQ(Send(order), _T("T1"));
    EXPECT_TRUE(order.TempId.IsEmpty()) << "the order leaves its temporary id";
    COrderMsg ok;
    Fill(ok, "T2");
    ok.OrderFlags2 |= 0x10;
    EXPECT_EQ(Send(ok), _T("OK"));
    COrderMsg refused;
    Fill(refused, "T3");
    refused.Qty = 0;
    EXPECT_EQ(Send(refused), CString());
    EXPECT_FALSE(IsPending("T3"));

    COrderMsg replace;
    Fill(replace, "");
    replace.SetReason(MsgReasons::Replace);
    replace.RecordId = 42;
    replace.LvsQty = 300;
    // Goes in as -1 and must reach the server as 300, the quantity left.
    replace.Display = -1;
    Send(replace);
    const auto sent = Server.Orders();
    // T1, T2 and the replace; the refused T3 is not among them, which puts the replace at index 2.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2]->Display, 300);
}

TEST_F(SendStep, AMarketStatusRecordMarksTheOrderWithItsImbalanceAndHalt)
{
    // The exchange's alert: IBM halted on "N" with its own halt reason
    // beside the alert's status code, a buy imbalance, the short-sale
    // restriction continued.
    CAlert2Msg alert;
    alert.Sym = "IBM";
    alert.Text1 = "N";
    // The side sits in the low two bits and the halt state above them: 1 | (2 << 2) is 1 | 8, or
    // 9.
    alert.FlagBytes[0] = 1 | (2 << 2); // buy side imbalance; halted
    alert.BuyVolume = 5000;
    // Set beside the halt reason so that the test can tell them apart: the order must end up with
    // 'D', not with this code.
    alert.StatusCode = 2;
    alert.HaltReason = 'D';
    alert.FlagBytes[CAlert2Data::RestrictionByte] = 3;
    CMsgOrigin quoteServer;
    quoteServer.From = CMsgOrigin::Quote;
    Global->MsgHandler->HandleNasdaqAlert(&alert, quoteServer);
    COrderMsg order;
    Fill(order, "T1");
    // Matches the "N" in the alert's Text1.
    order.ListingExch = 'N';
    Send(order);
    EXPECT_EQ(order.OrderFlags2 & 0x2, 0x2);
    // The alert says buy side, so the figure comes from BuyVolume.
    EXPECT_EQ(order.Imbalance, 5000);
    EXPECT_EQ(order.HaltReason, 'D');
    // The first checks read the caller's order; this one makes sure that the copy at the server
    // has the mark too. at() throws on an empty list, so a missing order fails the test cleanly.
    EXPECT_EQ(Server.Orders().at(0)->HaltReason, 'D');
}

TEST_F(SendStep, ANewOrderCarriesTheQuoteOfItsSymbolOrOfItsMappedExchange)
{
    // Bid and ask lie one cent either side of the last price: 101.5 gives 101.49 and 101.51. The
    // map receives the pointer.
    auto addQuote = [this](const CString& key, double last) {
        auto* quote = new CQuoteInfo;
        quote->LastPrice = last;
        quote->BidPrice = last - 0.01;
        quote->AskPrice = last + 0.01;
        Global->Cache.m_mapQuoteInfo.SetAt(key, quote);
    };
    // Only the exchange's record: the symbol's mapped exchange finds it.
    addQuote(CBaseCache::MakeSymbolKey(Global->JoinSymbolExchange(_T("IBM"), _T('N')), 'E'), 101.5);
    COrderMsg order;
    Fill(order, "T1");
    order.PriceType = PriceTypes::Lmt;
    order.LmtPrice = 100;
    StampQuoteOnOrder(*Global, order);
    EXPECT_EQ(order.LastPrice, 0) << "no record and no mapped exchange leaves the prices";
    // The map gives the exchange by name, while the record is keyed with the letter 'N', so the
    // lookup has to turn one into the other.
    Global->SymbolExchanges[_T("IBM")] = _T("NYSE");
    StampQuoteOnOrder(*Global, order);
    EXPECT_DOUBLE_EQ(order.LastPrice, 101.5);
    EXPECT_DOUBLE_EQ(order.AskPrice, 101.51);
    // The symbol's own record comes first.
    addQuote(CBaseCache::MakeSymbolKey(_T("IBM"), 'E'), 99.0);
    // Stamping the same order again overwrites the earlier prices, and the exchange's record is
    // still there to lose to the symbol's own.
    StampQuoteOnOrder(*Global, order);
    EXPECT_DOUBLE_EQ(order.LastPrice, 99.0);
    EXPECT_DOUBLE_EQ(order.BidPrice, 98.99);
}

// A plain order, a swipe and a replace are checked in turn, since each could leave something
// different behind: a pending record, a swipe or a spent action.
TEST_F(SendStep, ACheckOnlyOrderLeavesNoTrace)
{
    AddSwipeList(_T("FAST"));
    // Turned on so that a quantity notice could go to the client; the last line checks that none
    // did.
    Global->Settings.QtyPerSym = true;
    Global->Cache.OrderCheckState.CheckOnly = true;
    COrderMsg order;
    Fill(order, "");
    Send(order, false);
    COrderMsg swipe;
    Fill(swipe, "");
    swipe.Dest = "SWIPE";
    swipe.PriceType = PriceTypes::Lmt;
    swipe.LmtPrice = 0.05;
    swipe.ExecBroker = "FAST";
    Send(swipe, false);
    COrderMsg replace;
    Fill(replace, "");
    replace.SetReason(MsgReasons::Replace);
    replace.RecordId = 42;
    replace.LvsQty = 100;
    Send(replace, false);
    // Back off before the checks, so the shared state does not stay in check-only mode.
    Global->Cache.OrderCheckState.CheckOnly = false;
    // No reasons gathered means that all three orders passed, so the empty maps below are not the
    // result of refusals.
    EXPECT_TRUE(Global->Cache.OrderCheckState.Reasons.IsEmpty());
    EXPECT_TRUE(SentTempIds().empty());
    EXPECT_EQ(Global->Cache.GetOrderMap('E')->GetCount(), 0);
    EXPECT_TRUE(Global->ActionSeconds.empty());
    // A check must not use up any of the 25 actions of the second.
    EXPECT_EQ(Global->Cache.OrderCheckState.ActionsThisSecond, 0);
    EXPECT_TRUE(Client.Types().empty()) << "no quantity notice";
}

// With no connection the order is refused outright, not queued for later: the call fails, the old
// result text is emptied and the pending record does not stay.
TEST_F(SendStep, AnOrderThatCannotGoIsNoSuccessAndKeepsNoPendingRecord)
{
    Global->LoggedIn = false;
    COrderMsg order;
    Fill(order, "T1");
    CString result = _T("stale");
    EXPECT_FALSE(CheckPlacedOrder(*Global, result, order, nullptr, Main.get(), true));
    EXPECT_EQ(result, CString());
    EXPECT_FALSE(IsPending("T1"));
    EXPECT_TRUE(SentTempIds().empty());
}

} // namespace
