// The monitor's cancel commands on a fixture: which orders qualify, what the
// questions count, what each cancel carries, and the tabs that refuse them.
#include "MonitorFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>

namespace {

using namespace monitor_test;

// Bits of OrderFlags2 for a spread's leg and for a held order.
constexpr int Leg = 0x10, Held = 0x800000;

// The tests seed orders, open a monitor and send it command ids. They then compare two records:
// the questions asked, from Boxes, and the cancels submitted, from Sent. Both are emptied by
// reading, so each step sees only what it caused.
class MonitorCancels : public MonitorWindow {
protected:
    void SetUp() override
    {
        MonitorWindow::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        // Message box answers and records are kept outside the window, so leftovers of an earlier
        // test are dropped here.
        qel::gui::TakeMessageBoxRecords();
        // Order stamps its records with this same id, which makes them the trader's own orders. A
        // test turns one into another trader's order by changing Station.
        H.Global->CmdLine.m_strPid = "TR7";
        // The bulk cancels ask first and the single cancel does not; tests that need it otherwise
        // change these settings after the set-up.
        H.Global->Settings.MultiCxlConfirm = true;
        H.Global->Settings.CxlConfirm = false;
        H.Global->Settings.CxlAllByTrader = false;
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        H.Global->NowFn = nullptr;
        MonitorWindow::TearDown();
    }
    // Leaves of 0 make a filled order. The record is returned by reference so that a test can go
    // on changing it, also after the window is open.
    COrderUpdateItem& Order(int id, char side, const char* account = "A1", int leaves = 100, int flags2 = 0)
    {
        COrderUpdateItem& o = AddOrder(id, account, 'E', leaves);
        o.Side = side;
        o.OrderFlags2 = flags2;
        o.Station = "TR7";
        return o;
    }
    CSingleMonitorView& OpenView()
    {
        CSingleMonitorFrame* frame = Open();
        EXPECT_NE(frame, nullptr);
        CSingleMonitorView& view = ViewOf(*frame);
        // Submit is replaced, so no cancel leaves the window. The non-empty answer counts as
        // accepted and lets a bulk command go on to its next order.
        view.Submit = [this](COrderMsg& order) {
            EXPECT_TRUE(order.IsReason(MsgReasons::Cancel) && order.Reasons.size() == 1u) << "reason 4 alone";
            EXPECT_EQ(order.Instrument, 'E');
            CString text;
            // An order comes out as "1:A1:X:TradingMon-Multi": record id, account, side and
            // tracking text. A side of 0 is written as "-" because a null character would end the
            // string.
            text.Format(_T("%d:%hs:%c:%hs"), order.RecordId, order.Acct.GetString(), order.Side != 0 ? order.Side : '-',
                        order.Tracking.GetString());
            sent.push_back(CStringA(text).GetString());
            return CString(_T("OK"));
        };
        return view;
    }
    std::vector<std::string> Sent()
    {
        std::vector<std::string> out = sent;
        // Sorted because the sending order follows the list's rows. The sort is by text, so id 10
        // would come before id 2.
        std::sort(out.begin(), out.end());
        sent.clear();
        return out;
    }
    // Taking the records empties them, and some tests call this only to throw away a question they
    // have already dealt with.
    static std::vector<std::wstring> Boxes()
    {
        std::vector<std::wstring> texts;
        for (const auto& box : qel::gui::TakeMessageBoxRecords())
            texts.push_back(std::wstring(box.text.GetString()));
        return texts;
    }
    std::vector<std::string> sent;
};

TEST_F(MonitorCancels, SelectedOrdersCountHeldOrdersButSendNeitherThemNorFilledOrdersNorLegs)
{
    Order(1, 'B');
    Order(2, 'B', "A1", 0); // filled
    Order(3, 'B', "A1", 100, Leg);
    Order(4, 'S', "A1", 100, Held);
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1, 2, 3, 4});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // Orders 1 and 4 are counted, as both have leaves and are no legs. Of these two the held order
    // 4 is not sent, so one cancel goes out for a question that names 2.
    view.SendMessage(WM_COMMAND, 33440);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{
                           L"Are you sure you want to cancel the 2 currently selected open orders?"});
    EXPECT_EQ(Sent(), std::vector<std::string>{"1:A1:X:TradingMon-Multi"});

    // No to the question sends nothing; nothing selected only tells.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendMessage(WM_COMMAND, 33440);
    EXPECT_TRUE(Sent().empty());
    Boxes();
    SelectOrders(view, {});
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendMessage(WM_COMMAND, 33440);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{L"There are no open orders currently selected."});
    EXPECT_TRUE(Sent().empty());
}

TEST_F(MonitorCancels, SideGroupsCancelTheirLettersAndTheTraderTestAppliesToVisibleCancels)
{
    Order(1, 'B');
    Order(2, 'M');
    Order(3, 'C');
    Order(4, 'S');
    Order(5, 'T', "A2");
    Order(6, 'B', "A2").Station = "OTHER";
    AddTestAccount(*H.Global, "A2").GroupId = "G1";
    CSingleMonitorView& view = OpenView();
    H.Global->Settings.MultiCxlConfirm = false;

    // The commands differ by the side letters they take: 33428 takes B and M, 33429 takes S, 33430
    // takes T and 33431 takes both S and T. Side C goes only with 33383, which cancels every side.
    // The byTrader cases lose order 6, which is stamped OTHER.
    struct Case {
        UINT command;
        bool byTrader;
        std::vector<std::string> want;
    } cases[] = {
        {33428, false, {"1:A1:X:TradingMon-Multi", "2:A1:X:TradingMon-Multi", "6:A2:X:TradingMon-Multi"}},
        {33428, true, {"1:A1:X:TradingMon-Multi", "2:A1:X:TradingMon-Multi"}},
        {33429, false, {"4:A1:X:TradingMon-Multi"}},
        {33430, false, {"5:A2:X:TradingMon-Multi"}},
        {33431, false, {"4:A1:X:TradingMon-Multi", "5:A2:X:TradingMon-Multi"}},
        {33383, true,
         {"1:A1:X:TradingMon-Multi", "2:A1:X:TradingMon-Multi", "3:A1:X:TradingMon-Multi", "4:A1:X:TradingMon-Multi",
          "5:A2:X:TradingMon-Multi"}},
    };
    for (const Case& c : cases) {
        H.Global->Settings.CxlAllByTrader = c.byTrader;
        view.SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(Sent(), c.want) << c.command << (c.byTrader ? " by trader" : "");
    }

    // Under CxlAllByTrader another trader's order is out of the side
    // group's count, but For This Account counts it and sends only the own.
    H.Global->Settings.MultiCxlConfirm = true;
    H.Global->Settings.CxlAllByTrader = true;
    // BUY counts orders 1 and 2 and leaves out 6, the other trader's. The account count takes 5
    // and 6, whoever sent them.
    EXPECT_EQ(view.CountVisibleOpenOrders(_T("BUY")), 2);
    EXPECT_EQ(view.CountVisibleAccountOrders(_T("A2")), 2);
    SelectOrders(view, {6});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // The account comes from the selected row, order 6, which itself is not cancelled here.
    view.SendMessage(WM_COMMAND, 33453);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{
                           L"Are you sure you want to cancel the 2 currently visible open A2 orders?"});
    EXPECT_EQ(Sent(), std::vector<std::string>{"5:A2:X:TradingMon-Multi"});
    // Cancel Selected and the single cancel still take it.
    H.Global->Settings.MultiCxlConfirm = false;
    view.SendMessage(WM_COMMAND, 33440);
    // The single cancel carries no side, hence the "-", while the bulk ones carry X. In the sorted
    // result "-" comes before "X".
    view.SendMessage(WM_COMMAND, 33384);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"6:A2:-:TradingMon-Single", "6:A2:X:TradingMon-Multi"}));
}

// A held order is an open order the questions count; it is never sent. The
// account and BO group questions count another trader's orders as well.
TEST_F(MonitorCancels, QuestionsCountHeldOrdersAndTheAccountOnesOtherTradersOrdersThatAreNotSent)
{
    Order(1, 'B', "A2");
    Order(2, 'B', "A2", 100, Held);
    Order(3, 'B', "A2").Station = "OTHER";
    Order(4, 'S', "A2", 0); // filled
    AddTestAccount(*H.Global, "A2").BoGroupId = "BG9";
    CSingleMonitorView& view = OpenView();
    H.Global->Settings.CxlAllByTrader = true;
    SelectOrders(view, {1});

    // Of the four orders 1 and 2 are open and the trader's own, which gives the first two
    // questions their 2. The account and group questions add order 3 of the other trader and reach
    // 3. Order 4 has no leaves and is in none of them.
    struct Case {
        UINT command;
        const wchar_t* question;
    } cases[] = {
        {33383, L"Are you sure you want to cancel the 2 currently visible open orders?"},
        {33428, L"Are you sure you want to cancel the 2 currently visible open BUY orders?"},
        {33453, L"Are you sure you want to cancel the 3 currently visible open A2 orders?"},
        {33377, L"Are you sure you want to cancel the 3 currently visible open BG9 orders?"},
    };
    for (const Case& c : cases) {
        qel::gui::QueueMessageBoxAnswer(IDYES);
        view.SendMessage(WM_COMMAND, c.command);
        EXPECT_EQ(Boxes(), std::vector<std::wstring>{c.question}) << c.command;
        EXPECT_EQ(Sent(), std::vector<std::string>{"1:A2:X:TradingMon-Multi"}) << c.command;
    }

    // Only held orders selected: asked about, nothing sent.
    SelectOrders(view, {2});
    qel::gui::QueueMessageBoxAnswer(IDYES);
    view.SendMessage(WM_COMMAND, 33440);
    EXPECT_EQ(Boxes(), std::vector<std::wstring>{
                           L"Are you sure you want to cancel the 1 currently selected open orders?"});
    EXPECT_TRUE(Sent().empty());
}

// The bulk cancels wait after each send while messages are dispatched; a
// close of the window that such a message brings ends the command there.
TEST_F(MonitorCancels, BulkCancelsWaitAfterEachSendAndAWindowClosedMeanwhileEndsThem)
{
    Order(1, 'B');
    Order(2, 'B');
    Order(3, 'B');
    CSingleMonitorView& view = OpenView();
    H.Global->Settings.MultiCxlConfirm = false;
    std::string steps;
    // The replaced wait returns at once and only notes that it was called, so the string shows how
    // sends and waits alternate. The expected "SWSW" has a wait after the last send too.
    view.Pump = [&](int milliseconds) {
        EXPECT_EQ(milliseconds, 40);
        steps += 'W';
    };
    // The fixture's recording submit is copied before it is replaced, so that the wrapper can
    // still call it.
    const auto submit = view.Submit;
    view.Submit = [&](COrderMsg& order) {
        steps += 'S';
        return submit(order);
    };
    SelectOrders(view, {1, 3});
    view.SendMessage(WM_COMMAND, 33440);
    EXPECT_EQ(steps, "SWSW");
    EXPECT_EQ(Sent().size(), 2u);

    // Through the program's own submit and wait: the first cancel's reply
    // closes the window before the second goes.
    view.Pump = nullptr;
    view.Submit = nullptr;
    CSingleMonitorFrame* frame = view.Frame;
    // The step is put back afterwards because the lambda set in its place captures locals of this
    // test.
    const auto step = H.Global->CheckOrderBeforeSendStep;
    int sends = 0;
    H.Global->CheckOrderBeforeSendStep = [&](COrderMsg& order, CWnd*, const CQuoteInfo*, bool) {
        EXPECT_EQ(order.Tracking, CStringA("TradingMon-Multi"));
        // Posted and not sent: the close is handled only when the wait after the first send
        // dispatches messages. The command then has to notice that its view is gone before it
        // turns to order 2.
        if (++sends == 1)
            frame->PostMessage(WM_CLOSE);
        return CString(_T("OK"));
    };
    // The window closes inside this call, so only locals and H.Global are read after it and no
    // longer the view.
    view.CancelVisibleOrders(33383);
    H.Global->CheckOrderBeforeSendStep = step;
    EXPECT_EQ(sends, 1);
    EXPECT_TRUE(H.Global->Frames.IsEmpty()) << "the window closed";
}

TEST_F(MonitorCancels, APendingCancelIsRefusedForNineSecondsByTheServersClock)
{
    COrderUpdateItem& o = Order(1, 'B');
    o.Status = 1; // PendingCancel
    o.UpdateTime = "20261229100000";
    CSingleMonitorView& view = OpenView();
    SelectOrders(view, {1});
    const __time64_t updated = DateTimeStringToTime("20261229100000");
    H.Global->ServerTimeDelta = 3; // the local clock is 3 s behind the server's
    for (const auto& [serverAge, sends] : {std::pair{5, false}, std::pair{10, true}}) {
        // The local time is worked back from the age by the server's clock. For an age of 10 and a
        // delta of 3 the local clock shows 7 s since the update; only with the delta added back
        // does it pass the nine seconds. For an age of 5 the cancel is refused either way.
        const __time64_t local = updated + serverAge - H.Global->ServerTimeDelta - H.Global->TimeZoneOffset;
        // Captured by value, since the variable lives for one pass of the loop only.
        H.Global->NowFn = [local] { return local; };
        view.CancelMarkedOrder();
        EXPECT_EQ(Sent().size(), sends ? 1u : 0u) << "updated " << serverAge << " s ago";
    }
    H.Global->ServerTimeDelta = 0;
}

// The single cancel's question names an option order's contract: its
// underlying, the maturity as month and year ("MAR-25", nothing without a
// maturity), the strike and CALL or PUT.
TEST_F(MonitorCancels, TheCancelQuestionNamesAnOptionOrdersContract)
{
    struct Case {
        const char* maturity;
        char putCall;
        const wchar_t* option;
    };
    const Case cases[] = {
        {"20250321", 'C', L" (IBM MAR-25 150 CALL) "},
        {"20261218", 'P', L" (IBM DEC-26 150 PUT) "},
        {"", 'C', L" (IBM  150 CALL) "},
    };
    // The record is changed in place between the passes, and each cancel builds its question from
    // it anew.
    COrderUpdateItem& o = AddOrder(1, "A1", 'O');
    o.Underlying = "IBM";
    o.StrikePrice = 150;
    o.Station = "TR7";
    CSingleMonitorView& view = OpenView();
    H.Global->Settings.CxlConfirm = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maturity);
        o.Maturity = c.maturity;
        o.PutCall = c.putCall;
        SelectOrders(view, {1});
        // No is queued each time, so the question is the only effect. Without a maturity its text
        // keeps both separating spaces, as in "IBM  150 CALL".
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view.CancelMarkedOrder();
        const std::vector<std::wstring> boxes = Boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find(c.option), std::wstring::npos) << boxes[0];
    }
    EXPECT_TRUE(Sent().empty()) << "each question was declined";
}

TEST_F(MonitorCancels, OnExecutionsOnlyTheSymbolCancelGoesForEveryAccount)
{
    COrderUpdateItem& a = Order(1, 'B');
    COrderUpdateItem& b = Order(2, 'S', "A2");
    AddTestAccount(*H.Global, "A2");
    // The symbol cancel reads the cache's open orders, keyed by the record id as text, so the two
    // orders are put there as well.
    for (COrderUpdateItem* o : {&a, &b}) {
        CString key;
        key.Format(_T("%d"), o->RecordId);
        H.Global->Cache.GetOpenOrderMap('E')->SetAt(key, o);
    }
    AddTrade(7).Sym = "IBM";
    std::vector<std::string> cacheSent;
    // The symbol cancel goes out through the cache and not through the view's Submit, so it is
    // recorded apart from Sent.
    H.Global->Cache.SendOrder = [&](COrderMsg& order) {
        cacheSent.push_back(std::to_string(order.RecordId) + ":" + order.Acct.GetString());
    };
    CSingleMonitorView& view = OpenView();
    view.ShowTab(2);
    ASSERT_GT(view.List().GetItemCount(), 0);
    view.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // Selecting a row does not move the selection mark, so both are set to point at the execution.
    view.List().SetSelectionMark(0);
    H.Global->Settings.MultiCxlConfirm = false;
    // These commands act on order rows, and on the executions tab they do nothing at all, not even
    // ask.
    for (UINT command : {33384u, 33440u, 33383u, 33428u, 33453u, 33377u})
        view.SendMessage(WM_COMMAND, command);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(Boxes().empty()) << "refused without a word";

    // The one IBM execution selected is enough to cancel the IBM orders of both A1 and A2.
    view.CancelOrdersForSelectedSymbols();
    std::sort(cacheSent.begin(), cacheSent.end());
    EXPECT_EQ(cacheSent, (std::vector<std::string>{"1:A1", "2:A2"}));
    H.Global->Cache.SendOrder = nullptr;
}

} // namespace
