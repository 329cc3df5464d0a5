// The mini order entry form's defaults, checks, sends and hot keys: the
// defaults table, the form's and the hot key's checks with their texts and
// focus, SWIPE lists, the send that waits for its symbol's quote, and hot
// key rows turned into orders.
#include "../TestHotKeys.h"
#include "MiniOeFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"

#include <functional>

namespace {

using namespace minioe_test;

// ------------------------------------------------------- defaults table

TEST(MiniOeDefaults, SideAndQuantityFollowThePositionAndTheRules)
{
    struct Case {
        const char* what;
        MiniOeQtyRules rules;
        int position;
        const wchar_t* side;
        int qty;
    };
    MiniOeQtyRules flatLong;
    flatLong.QtyToOpen = 300;
    flatLong.FlatSide = _T("Long");
    MiniOeQtyRules flatShort = flatLong;
    flatShort.FlatSide = _T("Short");
    MiniOeQtyRules increase;
    increase.QtyToOpen = 100;
    increase.QtyToInc = -1;
    MiniOeQtyRules close;
    close.QtyIsClose = true;
    close.QtyToClose = 40;
    MiniOeQtyRules closeHalf = close;
    closeHalf.QtyToClose = 50;
    MiniOeQtyRules closeShares = close;
    closeShares.QtyToClose = -300;
    MiniOeQtyRules noOpen = increase;
    noOpen.QtyToOpen = 0;
    const Case cases[] = {
        {"flat, Long buys the opening quantity", flatLong, 0, L"B", 300},
        {"flat, anything else sells short", flatShort, 0, L"SS", 300},
        {"long 250 up to the next 100", increase, 250, L"B", 50},
        {"short 250 adds short", increase, -250, L"SS", 50},
        {"long 250 closes 40 per cent", close, 250, L"S", 100},
        {"short closes by buying", close, -250, L"B", 100},
        {"50 per cent is half", closeHalf, 300, L"S", 150},
        {"shares to close", closeShares, 250, L"S", 300},
        {"no opening quantity: none to add", noOpen, 250, L"B", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MiniOeSideQty got = MiniOePositionDefaults(c.rules, c.position);
        EXPECT_EQ(std::wstring(got.Side.GetString()), std::wstring(c.side));
        EXPECT_EQ(got.Qty, c.qty);
    }
    // The position rule of the hot keys reads the side text.
    EXPECT_EQ(MiniOePositionRuleQty(close, 250, _T("S")), 100) << "selling a long closes";
    EXPECT_EQ(MiniOePositionRuleQty(increase, 250, _T("B")), 50) << "buying a long adds";
    EXPECT_EQ(MiniOePositionRuleQty(flatLong, 0, _T("S")), 300);
}

TEST(MiniOeDefaults, FieldTextsRefuseTheRecordSeparators)
{
    for (const wchar_t* bad : {L"AB~C", L"A=1", L"A\tB", L"\x01"})
        EXPECT_FALSE(IsSafeFieldText(bad)) << CStringA(bad).GetString();
    for (const wchar_t* good : {L"AAPL", L"BRK.B", L"DEMO-A1", L""})
        EXPECT_TRUE(IsSafeFieldText(good));
}

// ------------------------------------------------------------ the window

class MiniOeOrders : public MiniOeWindow {
protected:
    CMiniOeView* Open()
    {
        m_frame = OpenWithAapl();
        if (m_frame == nullptr)
            return nullptr;
        FillValid();
        qel::gui::TakeMessageBoxRecords();
        return m_frame->View();
    }
    void FillValid()
    {
        CMiniOeView& view = *m_frame->View();
        // The account first: its change fills side and quantity from the
        // position.
        view.m_edAccount.SetWindowText(_T("DEMO-A1"));
        view.m_edDest.SetWindowText(_T("NSDQ"));
        view.m_edSymbol.SetWindowText(_T("AAPL"));
        view.m_edSide.SetWindowText(_T("B"));
        view.m_edQty.SetWindowText(_T("100"));
        view.m_edPrice.SetWindowText(_T("MKT"));
    }

    CMiniOeFrame* m_frame = nullptr;
};

TEST_F(MiniOeOrders, TheFormChecksItsFieldsInOrderWithTheirTextsAndFocus)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    struct Case {
        const char* what;
        std::function<void(CMiniOeView&)> spoil;
        const char* message;   // empty: passes
        int focus;   // the control id at fault
    };
    using V = CMiniOeView;
    const Case cases[] = {
        {"no side", [](V& v) { v.m_edSide.SetWindowText(_T(" ")); }, "Please enter a side.",
         1679},
        {"zero quantity", [](V& v) { v.m_edQty.SetWindowText(_T("0")); }, "Quantity must be greater than zero.",
         1254},
        {"no symbol", [](V& v) { v.m_edSymbol.SetWindowText(_T(" ")); }, "Please enter a symbol.",
         1093},
        {"symbol with a separator", [](V& v) { v.m_edSymbol.SetWindowText(_T("AA~PL")); }, "Please enter a symbol.",
         1093},
        {"No Delta outside SWIPE", [](V& v) { v.m_edPrice.SetWindowText(_T("No Delta")); },
         "'No Delta' is only valid for destination 'SWIPE'.", 1258},
        {"SWIPE skips the price checks",
         [](V& v) {
             v.m_edPrice.SetWindowText(CString());
             v.m_edDest.SetWindowText(_T("SWIPE"));
         },
         "", 0},
        {"bad price", [](V& v) { v.m_edPrice.SetWindowText(_T("12..5")); }, "Invalid price.",
         1258},
        {"0 without PriceDef",
         [](V& v) {
             v.m_bPriceDef = false;
             v.m_edPrice.SetWindowText(_T("0"));
         },
         "Invalid price.", 1258},
        {"no account", [](V& v) { v.m_edAccount.SetWindowText(CString()); }, "Please enter or select an account.",
         1047},
        {"unknown account", [](V& v) { v.m_edAccount.SetWindowText(_T("NOPE")); },
         "Entered account is not valid for this trader.", 1047},
        {"no destination", [](V& v) { v.m_edDest.SetWindowText(CString()); }, "Please select a destination.",
         1008},
        {"destination with '='", [](V& v) { v.m_edDest.SetWindowText(_T("NS=DQ")); }, "Please select a destination.",
         1008},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FillValid();
        view->m_bPriceDef = true;
        c.spoil(*view);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(view->ValidateFormOrder(), *c.message == 0);
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        qel::gui::ClearMessageBoxAnswers();
        if (*c.message == 0) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Narrow(boxes[0].text), c.message);
        EXPECT_EQ(Narrow(boxes[0].caption), "Mini Order Entry");
        EXPECT_EQ(::GetDlgCtrlID(::GetFocus()), c.focus);
    }
    // "0" with PriceDef and a short sale takes the sell word and offset.
    FillValid();
    view->m_bPriceDef = true;
    view->m_strSellPrice = view->m_strSellPricePre = _T("(Bid)");
    view->m_dSellInc = view->m_dSellIncPre = -0.01;
    view->m_edSide.SetWindowText(_T("SS"));
    view->m_edPrice.SetWindowText(_T("0"));
    EXPECT_TRUE(view->ValidateFormOrder());
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), Narrow(PriceAndIncToStr(_T("(Bid)"), -0.01)));
}

TEST_F(MiniOeOrders, ASwipeListSendsOneOrderPerDestinationAndResetsTheFormOnce)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->StationCfg.Features2 |= 0x1;
    auto* list = new CStringList;
    for (LPCTSTR dest : {_T("NSDQ"), _T(""), _T("ARCA"), _T("NYSE")})
        list->AddTail(dest);
    H.Global->Settings.SwipeLists.SetAt(_T("FANOUT"), list);
    H.Global->Settings.LevelTwoAfterAction = 1;
    H.Global->Settings.LevelTwoPosChg = 1;   // the fills do not refill the form
    view->m_edDest.SetWindowText(_T("FANOUT"));
    view->m_edQty.SetWindowText(_T("10"));
    const std::size_t before = Orders().size();
    view->SendOrderToDestinations();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= before + 3; })) << BoxTexts() << H.LogText();
    std::vector<std::string> dests;
    for (std::size_t i = before; i < Orders().size(); ++i)
        dests.push_back(Orders()[i].Field("Dest"));
    EXPECT_EQ(dests, (std::vector<std::string>{"NSDQ", "ARCA", "NYSE"}));
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "0") << "the after-send step ran";
    EXPECT_FALSE(view->m_bMoreOrders);
}

TEST_F(MiniOeOrders, ARefusedOrderKeepsTheForm)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.LevelTwoAfterAction = 1;
    H.Global->Settings.OrderConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(view->SendFormOrder());
    H.Global->Settings.OrderConfirm = false;
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "100");
    EXPECT_EQ(Narrow(Text(view->m_edSide)), "B");
}

// The "&Send Order" command sends the form; the order carries the
// automatic trailing stop where the station allows it, and the form then
// follows AfterAction: 0 resets the form, clears the symbol and tells the
// link group, 1
// empties side and price, 2 keeps everything, 3 fills the defaults again.
TEST_F(MiniOeOrders, ASentFormOrderTrailsByTheSettingsAndTheFormFollowsAfterAction)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    CMiniOeFrame* linked = OpenMini();
    ASSERT_NE(linked, nullptr);
    ASSERT_TRUE(Load(*linked, _T("IBM"))) << H.LogText();
    m_frame->LinkGroup = linked->LinkGroup = 2;
    WriteOptions({{_T("OES-Misc"), _T("AutoTstp"), _T("1")}, {_T("OES-Misc"), _T("TrailAmt"), _T("0.5")},
                  {_T("OES-Misc"), _T("TrailInc"), _T("0.1")}, {_T("OES-LevelTwo"), _T("PosChg"), _T("1")}});
    struct Case {
        const char* what;
        LPCTSTR afterAction;
        bool trailRight;
        const char* symbol;   // the fields afterwards
        const char* side;
        const char* qty;
        const char* price;
    };
    const Case cases[] = {
        {"AfterAction 2, trailing", _T("2"), true, "AAPL", "B", "77", "MKT"},
        {"AfterAction 1, no trailing right", _T("1"), false, "AAPL", "", "0", ""},
        {"AfterAction 3", _T("3"), false, "AAPL", nullptr, nullptr, nullptr},
        {"AfterAction 0: the whole form reset", _T("0"), false, "", "B", "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteOptions({{_T("OES-LevelTwo"), _T("AfterAction"), c.afterAction}});
        if (c.trailRight)
            H.Global->StationCfg.Features |= 0x10000u;
        else
            H.Global->StationCfg.Features &= ~0x10000u;
        FillValid();
        view->m_edQty.SetWindowText(_T("77"));
        const std::size_t before = Orders().size();
        view->SendMessage(WM_COMMAND, 32859);
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
        const CPeerFrame order = Orders().back();
        EXPECT_EQ(order.Field("Qty"), "77");
        EXPECT_EQ((std::stoi(order.Field("OrderFlags")) & 0x40000) != 0, c.trailRight);
        if (c.trailRight) {
            EXPECT_EQ(order.Field("TrailAmt"), "0.5");
            EXPECT_EQ(order.Field("TrailInc"), "0.1");
        }
        EXPECT_EQ(Narrow(Text(view->m_edSymbol)), c.symbol);
        if (c.side != nullptr) {
            EXPECT_EQ(Narrow(Text(view->m_edSide)), c.side);
            EXPECT_EQ(Narrow(Text(view->m_edQty)), c.qty);
            EXPECT_EQ(Narrow(Text(view->m_edPrice)), c.price);
        } else {
            EXPECT_NE(Narrow(Text(view->m_edQty)), "77") << "the defaults again";
        }
        EXPECT_EQ(::GetFocus(), view->m_edPrice.GetSafeHwnd());
        EXPECT_EQ(Narrow(Text(linked->View()->m_edSymbol)), *c.symbol == 0 ? "" : "IBM")
            << "only the cleared symbol goes to the link group";
    }
    WriteOptions({{_T("OES-Misc"), _T("AutoTstp"), nullptr}, {_T("OES-Misc"), _T("TrailAmt"), nullptr},
                  {_T("OES-Misc"), _T("TrailInc"), nullptr}, {_T("OES-LevelTwo"), _T("PosChg"), nullptr},
                  {_T("OES-LevelTwo"), _T("AfterAction"), nullptr}});
}

TEST_F(MiniOeOrders, EnterOnANewSymbolWaitsForItsReplyAndAnotherSymbolsReplySendsNothing)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    // SymAcctChg keeps the form's fields across the symbol change.
    H.Global->Settings.LevelTwoSymAcctChg = 1;
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    const std::size_t before = Orders().size();
    view->m_edSymbol.SetWindowText(_T("KO"));   // no window holds its quote yet
    m_frame->TransmitOrder();
    EXPECT_TRUE(view->m_bPendingOrderSend);
    EXPECT_EQ(Orders().size(), before) << "nothing before the reply";
    // A late reply for another symbol sends nothing and leaves the wait.
    CQuoteRplyMsg other;
    other.Level = 1;
    auto* item = new CQuoteItem;
    item->Sym = "XOM";
    item->QuoteSource = '*';
    other.AddQuoteItem(item);
    m_frame->OnQuoteReply(&other);
    EXPECT_TRUE(view->m_bPendingOrderSend);
    EXPECT_EQ(Orders().size(), before);
    // The symbol's own reply sends the order on it.
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    EXPECT_EQ(Orders().back().Field("Sym"), "KO");
    EXPECT_FALSE(view->m_bPendingOrderSend);

    // A reply that never comes: the wait ends after its time-out, so that
    // later sends are not blocked.
    view->m_edSymbol.SetWindowText(_T("ZZZQ"));
    m_frame->TransmitOrder();
    ASSERT_TRUE(view->m_bPendingOrderSend);
    view->ExpirePendingActions(view->PendingSince + CMiniOeView::PendingTimeoutMs / 2);
    EXPECT_TRUE(view->m_bPendingOrderSend);
    view->ExpirePendingActions(view->PendingSince + CMiniOeView::PendingTimeoutMs + 1);
    EXPECT_FALSE(view->m_bPendingOrderSend);

    // The program's own second tick ends a wait past its time-out.
    view->m_edSymbol.SetWindowText(_T("PEP"));
    m_frame->TransmitOrder();
    ASSERT_TRUE(view->m_bPendingOrderSend);
    static DWORD late = 0;
    late = view->PendingSince + CMiniOeView::PendingTimeoutMs + 1000;
    SetTickCountHook([] { return late; });
    H.Frame->OnSecondTick();
    SetTickCountHook(nullptr);
    EXPECT_FALSE(view->m_bPendingOrderSend) << "the wait timed out";
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_pQuoteRow->Quote != nullptr && view->m_pQuoteRow->Quote->Sym == "PEP"; }))
        << H.LogText();
    EXPECT_FALSE(view->m_bPendingOrderSend);
    H.Global->Settings.LevelTwoSymAcctChg = 0;
    qel::gui::ClearMessageBoxAnswers();
}

// --------------------------------------------------------------- hot keys

class MiniOeHotKeys : public MiniOeOrders {
protected:
    void SetUp() override
    {
        MiniOeOrders::SetUp();
        m_hotKeys.Install();
    }
    void TearDown() override
    {
        m_hotKeys.Uninstall();
        MiniOeOrders::TearDown();
    }
    CHotKeyRow& AddRow(int id)
    {
        CHotKeyRow& row = m_hotKeys.AddRow(id);
        row.Account = _T("DEMO-A1");
        row.Tif = _T("Default");
        row.Pref = _T("Current");
        return row;
    }
    hotkeytest::CTestHotKeys m_hotKeys;
    CHotKeyTable& m_table = m_hotKeys.table;
};

// The trader closes the window while its order's confirmation or its hot
// key's repeat question is up, then answers Yes: the window is gone, so the
// order goes nowhere and nothing touches the closed window. A second
// window's order afterwards is the only one the peers get.
TEST_F(MiniOeHotKeys, AWindowClosedWhileItsQuestionIsUpSendsNothing)
{
    struct Case {
        const char* what;
        bool repeat; // the hot key's repeat question, else the order's confirmation
    };
    for (const Case c : {Case{"order confirmation", false}, Case{"hot key repeat", true}}) {
        SCOPED_TRACE(c.what);
        CMiniOeView* view = Open();
        ASSERT_NE(view, nullptr) << H.LogText();
        const std::size_t before = Orders().size();
        H.Global->Settings.OrderConfirm = !c.repeat;
        H.Global->Settings.HkRepeatBox = c.repeat;
        H.Global->StationCfg.Features |= 0x2000000u; // repeat hot keys
        CHotKeyRow& repeated = AddRow(11031);
        repeated.Repeat = 2;
        const int token = m_frame->GetFrameId();
        // The close waits in the queue ahead of the box's answer, so the
        // box's loop closes the window first; then the trader says Yes.
        m_frame->PostMessage(WM_CLOSE);
        qel::gui::QueueMessageBoxAnswer(IDYES);
        if (c.repeat)
            view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11031 + CHotKeyTable::SecondaryOffset));
        else
            view->SendMessage(WM_COMMAND, 32859);
        qel::gui::ClearMessageBoxAnswers();
        H.Global->Settings.OrderConfirm = false;
        H.Global->Settings.HkRepeatBox = false;
        EXPECT_EQ(H.Global->FindFrameById(token), nullptr) << "the window closed while the box was up";
        bool asked = false;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            asked = asked
                    || box.caption == CString(c.repeat ? _T("Hot Key Repeat Confirmation") : _T("Order Confirmation"));
        EXPECT_TRUE(asked) << "the question was up when the window closed";

        CMiniOeView* other = Open();
        ASSERT_NE(other, nullptr) << H.LogText();
        other->m_edQty.SetWindowText(_T("33"));
        other->SendMessage(WM_COMMAND, 32859);
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
        const std::vector<CPeerFrame> orders = Orders();
        ASSERT_EQ(orders.size(), before + 1) << "only the open window's order";
        EXPECT_EQ(orders.back().Field("Qty"), "33");
        m_frame->SendMessage(WM_CLOSE);
    }
}

TEST_F(MiniOeHotKeys, RowsBecomeOrdersOnACopyAndAFailedCheckStopsTheRepeats)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    H.Global->StationCfg.Features &= ~0x2000000u;   // no repeat right
    CHotKeyRow& repeat = AddRow(11001);
    repeat.Repeat = 5;
    repeat.Tif = _T("IOC");
    std::size_t before = Orders().size();
    view->OnSendHotKey(11001);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before + 1) << "one order without the repeat right";
    EXPECT_EQ(repeat.Repeat, 5) << "the table keeps its row";
    EXPECT_NE(Orders().back().Field("Tracking").find("(MiniOE-Hotkey)"), std::string::npos);
    EXPECT_EQ(Orders().back().Field("Source"), "C");

    // With the right, a row that fails its check sends nothing at all.
    H.Global->StationCfg.Features |= 0x2000000u;
    H.Global->Settings.HkRepeatBox = false;
    CHotKeyRow& broken = AddRow(11002);
    broken.Repeat = 3;
    broken.Account = _T("NOPE");
    before = Orders().size();
    view->OnSendHotKey(11002);
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);
    EXPECT_EQ(BoxTexts(), "Hotkey order contains an account which is not valid for this trader.\n");

    // The price of "(Current)" rows: the form's price plus the offset.
    CHotKeyRow& load = AddRow(11003);
    load.PriceBase = _T("(Current)");
    load.PriceOffset = 0.05;
    load.Qty = -3;
    view->m_bPriceDef = true;
    view->m_edPrice.SetWindowText(_T("12.50"));
    view->m_edQty.SetWindowText(_T("700"));
    view->OnLoadHotKey(11003);
    EXPECT_EQ(Narrow(Text(view->m_edPrice)), "12.55");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "700") << "code -3 keeps the form's quantity";
}

// The accelerator's send id reaches the view as a command: one order per
// destination of the row's smart swipe list (four counted at most under
// the limit right, empty entries counted but not sent), and a repeat count
// that sends that many orders before the after-send step.
TEST_F(MiniOeHotKeys, TheSendCommandSpreadsOverTheSwipeListAndRepeats)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->StationCfg.Features |= 0x2000000u;   // repeat hot keys
    H.Global->StationCfg.Features2 |= 0x1u;        // smart swipe lists
    H.Global->Settings.HkRepeatBox = false;
    H.Global->Settings.LevelTwoAfterAction = 1;
    H.Global->Settings.LevelTwoPosChg = 1;   // the fills do not refill the form
    auto* list = new CStringList;
    for (LPCTSTR dest : {_T(""), _T("NSDQ"), _T("ARCA"), _T("NYSE"), _T("NSDQ")})
        list->AddTail(dest);
    H.Global->Settings.SwipeLists.SetAt(_T("FANOUT"), list);
    CHotKeyRow& fanout = AddRow(11020);
    fanout.Dest = _T("FANOUT");
    CHotKeyRow& repeated = AddRow(11021);
    repeated.Repeat = 3;
    struct Case {
        const char* what;
        int id;
        bool fourOnly;
        std::vector<std::string> dests;
    };
    const Case cases[] = {
        {"the swipe list under the four-destination limit", 11020, true, {"NSDQ", "ARCA", "NYSE"}},
        {"the whole swipe list", 11020, false, {"NSDQ", "ARCA", "NYSE", "NSDQ"}},
        {"three repeats", 11021, false, {"NSDQ", "NSDQ", "NSDQ"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fourOnly)
            H.Global->StationCfg.Features5 |= 0x10u;
        else
            H.Global->StationCfg.Features5 &= ~0x10u;
        view->m_edQty.SetWindowText(_T("100"));
        const std::size_t before = Orders().size();
        view->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.id + CHotKeyTable::SecondaryOffset));
        ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= before + c.dests.size(); }))
            << BoxTexts() << H.LogText();
        qel::gui::PumpFor(100);
        std::vector<std::string> dests;
        for (std::size_t i = before; i < Orders().size(); ++i)
            dests.push_back(Orders()[i].Field("Dest"));
        EXPECT_EQ(dests, c.dests);
        EXPECT_EQ(Narrow(Text(view->m_edQty)), "0") << "the after-send step ran";
    }
    EXPECT_EQ(repeated.Repeat, 3) << "the table keeps its row";

    // A row with an empty symbol empties the symbol field and sends at
    // once; the hot key check refuses the order.
    CHotKeyRow& blank = AddRow(11022);
    blank.Symbol.Empty();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const std::size_t before = Orders().size();
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11022 + CHotKeyTable::SecondaryOffset));
    qel::gui::PumpFor(100);
    EXPECT_EQ(Orders().size(), before);
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "");
    EXPECT_FALSE(view->m_bPendingHotKeySend);
    EXPECT_EQ(BoxTexts(), "Hotkey order does not contain a symbol.\n");
    qel::gui::ClearMessageBoxAnswers();
}

// Every destination of a smart swipe list reads the same form: the
// after-send step waits for the last one.
TEST_F(MiniOeHotKeys, EveryDestinationOfASwipeListTakesTheFormsSideAndQuantity)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->StationCfg.Features2 |= 0x1u;   // smart swipe lists
    H.Global->Settings.LevelTwoAfterAction = 1;
    H.Global->Settings.LevelTwoPosChg = 1;   // the fills do not refill the form
    auto* list = new CStringList;
    for (LPCTSTR dest : {_T("NSDQ"), _T(""), _T("ARCA")})
        list->AddTail(dest);
    H.Global->Settings.SwipeLists.SetAt(_T("PAIR"), list);
    CHotKeyRow& row = AddRow(11030);
    row.Dest = _T("PAIR");
    row.Action = 65;   // the side field's side
    row.Qty = -3;      // the quantity field's quantity
    view->m_edSide.SetWindowText(_T("S"));
    view->m_edQty.SetWindowText(_T("300"));
    const std::size_t before = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDOK);   // a refusal would ask
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11030 + CHotKeyTable::SecondaryOffset));
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() >= before + 2; }))
        << BoxTexts() << H.LogText();
    for (std::size_t i = before; i < Orders().size(); ++i) {
        SCOPED_TRACE(Orders()[i].Field("Dest"));
        EXPECT_EQ(Orders()[i].Field("Side"), "S");
        EXPECT_EQ(Orders()[i].Field("Qty"), "300");
    }
    EXPECT_EQ(Orders().size(), before + 2);
    EXPECT_EQ(BoxTexts(), "");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "0") << "the after-send step ran at the end";
    EXPECT_FALSE(view->m_bMoreOrders);
    qel::gui::ClearMessageBoxAnswers();
}

TEST_F(MiniOeHotKeys, ASendDuringASymbolSwitchIsIgnoredALoadIsNot)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.LevelTwoSymAcctChg = 1;
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    CHotKeyRow& other = AddRow(11010);
    other.Symbol = _T("IBM");
    const std::size_t before = Orders().size();
    view->OnSendHotKey(11010);
    EXPECT_TRUE(view->m_bPendingHotKeySend);
    view->OnSendHotKey(11010);   // ignored while waiting
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before + 1);
    EXPECT_EQ(Orders().back().Field("Sym"), "IBM");

    // Special rows: Next Dest wraps over DestMap, an empty one does nothing.
    CHotKeyRow& next = AddRow(11011);
    next.Kind = CHotKeyRow::SpecialKind;
    next.Action = 52;
    H.Global->Settings.DestMapList.RemoveAll();
    view->m_edDest.SetWindowText(_T("ARCA"));
    view->OnLoadHotKey(11011);
    EXPECT_EQ(Narrow(Text(view->m_edDest)), "ARCA");
    for (LPCTSTR dest : {_T("NSDQ"), _T("ARCA")})
        H.Global->Settings.DestMapList.AddTail(dest);
    view->OnLoadHotKey(11011);
    EXPECT_EQ(Narrow(Text(view->m_edDest)), "NSDQ") << "wrapped to the first";
    H.Global->Settings.DestMapList.RemoveAll();
}

} // namespace

namespace {

using namespace minioe_test;

// One row field set per case; the rest as AddRow makes it (buy 100 at
// market, NSDQ, DEMO-A2 long 200 AAPL).
TEST_F(MiniOeHotKeys, RowCodesBecomeOrderFields)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_edAccount.SetWindowText(_T("DEMO-A2"));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.GetPositionQty("AAPL", _T("DEMO-A2"), 'E') == 200; }))
        << "the peers' long 200";
    view->m_edSide.SetWindowText(_T("SS"));
    view->m_edQty.SetWindowText(_T("1,300"));
    struct Case {
        const char* what;
        int action;
        int qty;
        char side;
        int orderQty;
    };
    const Case cases[] = {
        {"1 buys", 1, 100, 'B', 100},
        {"2 sells", 2, 100, 'S', 100},
        {"3 sells short", 3, 100, 'T', 100},
        {"4 buys minus", 4, 100, 'M', 100},
        {"5 sells plus", 5, 100, 'P', 100},
        {"6 sells short exempt", 6, 100, 'E', 100},
        {"57 buys to cover", 57, 100, 'C', 100},
        {"65 takes the side field", 65, 100, 'T', 100},
        {"0 has no side", 0, 100, 0, 100},
        {"an unknown code has no side", 99, 100, 0, 100},
        {"7 closes the long", 7, 0, 'S', 200},
        {"8 closes half", 8, 0, 'S', 100},
        {"64 closes a quarter", 64, 0, 'S', 50},
        {"68 closes three quarters", 68, 0, 'S', 150},
        {"-1 the whole position", 1, -1, 'B', 200},
        {"-3 the form's quantity, commas removed", 1, -3, 'B', 1300},
        {"-4 half", 1, -4, 'B', 100},
        {"-5 a quarter", 1, -5, 'B', 50},
        {"-10 three quarters", 1, -10, 'B', 150},
        {"an unknown negative code gives none", 1, -11, 'B', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CHotKeyRow row = AddRow(11100);
        row.Account = _T("Current");
        row.Action = c.action;
        row.Qty = c.qty;
        COrderMsg order;
        view->FillHotKeyOrder(row, CString(), order);
        EXPECT_EQ(order.Side, c.side);
        EXPECT_EQ(order.Qty, c.orderQty);
        EXPECT_EQ(order.Sym, "AAPL");
        EXPECT_EQ(order.Acct, "DEMO-A2");
        EXPECT_EQ(order.Source, 'C');
    }

    // -2: the window's position rule for the side; increasing a long by
    // its increment.
    view->m_nQtyToInc = 300;
    {
        CHotKeyRow row = AddRow(11101);
        row.Account = _T("Current");
        row.Qty = -2;
        COrderMsg order;
        view->FillHotKeyOrder(row, CString(), order);
        EXPECT_EQ(order.Qty, 300);
    }

    // Time in force: the timed codes carry their seconds.
    const std::pair<const wchar_t*, int> tifs[] = {{L"5", 300}, {L"3", 180}, {L"DAY", 0}, {L"IOC", 0}};
    for (const auto& [tif, seconds] : tifs) {
        CHotKeyRow row = AddRow(11103);
        row.Tif = tif;
        COrderMsg order;
        view->FillHotKeyOrder(row, CString(), order);
        EXPECT_EQ(order.TifSeconds, seconds) << CStringA(tif).GetString();
    }

    // Pegged price types append their letter to ExecInst; the others set
    // none.
    const std::pair<int, const char*> pegs[] = {{6, "R"}, {7, "P"}, {8, "M"}, {9, "T"}, {1, ""}, {0, ""}};
    for (const auto& [type, letter] : pegs) {
        CHotKeyRow row = AddRow(11104);
        row.PriceType = type;
        row.PriceBase = _T("12.50");
        COrderMsg order;
        view->FillHotKeyOrder(row, CString(), order);
        EXPECT_EQ(std::string(order.ExecInst.GetString()), letter) << type;
    }

    // A flat position closes by selling short nothing, which the check refuses.
    view->m_edAccount.SetWindowText(_T("DEMO-A1"));
    {
        CHotKeyRow row = AddRow(11105);
        row.Account = _T("Current");
        row.Action = 7;
        COrderMsg order;
        view->FillHotKeyOrder(row, CString(), order);
        EXPECT_EQ(order.Side, 'T');
        EXPECT_EQ(order.Qty, 0);
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(view->ValidateHotKeyOrder(&order));
        qel::gui::ClearMessageBoxAnswers();
    }
}

} // namespace

namespace {

using namespace minioe_test;

// Load keys (the accelerator's primary id) fill the form and send nothing:
// a close-half row on the long 200 of DEMO-A2 sells 100; the "Default"
// price follows the side's default words only while PriceDef is on.
TEST_F(MiniOeHotKeys, ALoadKeyFillsTheFormFromTheRowAndThePosition)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_edAccount.SetWindowText(_T("DEMO-A2"));
    ASSERT_TRUE(H.PumpUntil([&] { return m_frame->m_nPosition == 200; })) << "the peers' long 200";
    ASSERT_TRUE(view->HasOpenPrice());
    view->m_strBuyPrice = _T("CLO");
    view->m_strSellPrice = _T("MKT");
    CHotKeyRow& half = AddRow(11200);
    half.Account = _T("Current");
    half.Action = 8;
    half.PriceBase = _T("Default");
    CHotKeyRow& buy = AddRow(11201);
    buy.Account = _T("Current");
    buy.Qty = 300;
    buy.PriceBase = _T("Default");
    CHotKeyRow& keep = AddRow(11204);
    keep.Account = _T("Current");
    keep.Action = 1;
    keep.Qty = -3;
    keep.PriceBase = _T("Current");
    struct Case {
        const char* what;
        int id;
        bool priceDef;
        const char* side;
        const char* qty;
        const char* price;
    };
    const Case cases[] = {
        {"close half, PriceDef off: the price stays", 11200, false, "S", "100", "9.99"},
        {"close half, PriceDef on: the sell words", 11200, true, "S", "100", "MKT"},
        {"a buy of 300, PriceDef on: the buy words", 11201, true, "B", "300", "CLO"},
        {"quantity -3 and price Current keep the form's", 11204, true, "B", "7", "9.99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->m_bPriceDef = c.priceDef;
        view->m_edSide.SetWindowText(_T("SS"));
        view->m_edQty.SetWindowText(_T("7"));
        view->m_edPrice.SetWindowText(_T("9.99"));
        view->m_edSymbol.SetFocus();
        const std::size_t before = Orders().size();
        view->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.id));
        qel::gui::PumpFor(50);
        EXPECT_EQ(Orders().size(), before) << "a load sends nothing";
        EXPECT_EQ(Narrow(Text(view->m_edSide)), c.side);
        EXPECT_EQ(Narrow(Text(view->m_edQty)), c.qty);
        EXPECT_EQ(Narrow(Text(view->m_edPrice)), c.price);
        EXPECT_EQ(Narrow(Text(view->m_edAccount)), "DEMO-A2");
        EXPECT_EQ(Narrow(Text(view->m_edDest)), "NSDQ");
        EXPECT_EQ(::GetFocus(), view->m_edPrice.GetSafeHwnd());
    }

    // A row of another account closes that account's position: the flat
    // DEMO-A1 in the form, the row's DEMO-A2 long 200.
    view->m_edAccount.SetWindowText(_T("DEMO-A1"));
    ASSERT_TRUE(H.PumpUntil([&] { return m_frame->m_nPosition == 0; }));
    CHotKeyRow& otherAccount = AddRow(11203);
    otherAccount.Account = _T("DEMO-A2");
    otherAccount.Action = 8;
    view->m_edQty.SetWindowText(_T("7"));
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11203));
    EXPECT_EQ(Narrow(Text(view->m_edAccount)), "DEMO-A2");
    EXPECT_EQ(m_frame->m_nPosition, 200);
    EXPECT_EQ(Narrow(Text(view->m_edSide)), "S");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "100");

    // A row of another symbol switches the window to it and fills the form
    // once that symbol's quote came.
    CHotKeyRow& other = AddRow(11202);
    other.Symbol = _T(" IBM ");
    other.Account = _T("DEMO-A1");
    other.Action = 2;
    other.Qty = 400;
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11202));
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "IBM");
    EXPECT_TRUE(view->m_bPendingHotKeyLoad);
    ASSERT_TRUE(H.PumpUntil([&] { return !view->m_bPendingHotKeyLoad; })) << H.LogText();
    EXPECT_EQ(Narrow(view->m_pQuoteRow->Symbol), "IBM");
    EXPECT_EQ(Narrow(Text(view->m_edSide)), "S");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "400");
    EXPECT_EQ(Narrow(Text(view->m_edAccount)), "DEMO-A1");
}

// An algo row is not loaded here: a warning, and the form stays.
TEST_F(MiniOeHotKeys, AnAlgoRowIsRefusedWithAWarningAndLoadsNothing)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    CHotKeyRow& algo = AddRow(11220);
    algo.Algo = true;
    algo.Action = 2;
    algo.Qty = 500;
    view->m_edSide.SetWindowText(_T("B"));
    view->m_edQty.SetWindowText(_T("7"));
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(algo.Id));
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Narrow(boxes[0].text), "Algo hotkeys can only be loaded in Algo Order Entry.");
    EXPECT_EQ(Narrow(boxes[0].caption), "Invalid Hotkey");
    EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
    EXPECT_EQ(Narrow(Text(view->m_edSide)), "B");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "7");
}

// The cancel keys ask first with the symbol's question and No as the
// default; No cancels nothing, and with MultiCxlConfirm off "Cxl All
// Selected Syms" cancels the symbol's open order at once.
TEST_F(MiniOeHotKeys, CancelKeysAskFirstAndCancelTheSymbolsOpenOrders)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    CHotKeyRow& far = AddRow(11210);
    far.PriceBase = _T("1.00");   // far below the market: stays open
    const std::size_t before = Orders().size();
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(11210 + CHotKeyTable::SecondaryOffset));
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    qel::gui::ClearMessageBoxAnswers();
    const auto openOrders = [&] {
        int open = 0;
        auto& orders = H.Global->Cache.m_mapOpenOrders[0];
        for (POSITION pos = orders.GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            orders.GetNextAssoc(pos, key, order);
            if (order != nullptr && order->Sym == "AAPL")
                ++open;
        }
        return open;
    };
    ASSERT_TRUE(H.PumpUntil([&] { return openOrders() > 0; })) << H.LogText();
    const int open = openOrders();

    CHotKeyRow& all = m_hotKeys.AddWindowCommand(11211, 22);
    CHotKeyRow& selected = m_hotKeys.AddWindowCommand(11212, 66);
    H.Global->Settings.MultiCxlConfirm = true;
    for (const CHotKeyRow* row : {&all, &selected}) {
        SCOPED_TRACE(row->Action);
        qel::gui::TakeMessageBoxRecords();
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view->SendMessage(WM_COMMAND, static_cast<WPARAM>(row->Id));
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Narrow(boxes[0].text), "Are you sure you want to cancel all of the open orders for AAPL?");
        EXPECT_EQ(Narrow(boxes[0].caption), "Cancel All Open Orders Confirmation");
        EXPECT_NE(boxes[0].type & MB_DEFBUTTON2, 0u);
        qel::gui::PumpFor(100);
        EXPECT_EQ(openOrders(), open) << "No cancels nothing";
    }
    H.Global->Settings.MultiCxlConfirm = false;
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(selected.Id));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; })) << H.LogText();
    H.Global->Settings.MultiCxlConfirm = true;
    qel::gui::ClearMessageBoxAnswers();
}

// The special actions on the form: the quantity and price steps, the
// focus, quick order entry and "Clear Wnd", each from its hot key's
// command.
TEST_F(MiniOeHotKeys, SpecialKeysStepFocusAndClearTheForm)
{
    CMiniOeView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->m_edQty.SetWindowText(_T("300"));
    view->m_edPrice.SetWindowText(_T("12.50"));
    struct Case {
        const char* what;
        int action;
        const char* qty;
        const char* price;
        CWnd* focus;   // null: not checked
    };
    const Case cases[] = {
        {"Inc Qty", 48, "400", "12.50", nullptr},
        {"Dec Qty", 49, "300", "12.50", nullptr},
        {"Inc Price", 50, "300", "12.51", nullptr},
        {"Dec Price", 51, "300", "12.5", nullptr},
        {"Qty Field", 17, "300", "12.5", &view->m_edQty},
        {"Quick OE on: the price box", 31, "300", "12.5", &view->m_edPrice},
        {"Quick OE off: the symbol box", 31, "300", "12.5", &view->m_edSymbol},
    };
    int id = 11400;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_hotKeys.AddWindowCommand(++id, c.action);
        view->SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
        EXPECT_EQ(Narrow(Text(view->m_edQty)), c.qty);
        EXPECT_EQ(Narrow(Text(view->m_edPrice)), c.price);
        if (c.focus != nullptr) {
            EXPECT_EQ(::GetFocus(), c.focus->GetSafeHwnd());
        }
    }
    EXPECT_FALSE(view->m_bQuickOeMode);

    // "Clear Wnd": no symbol, the form cleared, the focus in the symbol box.
    view->m_edQty.SetFocus();
    m_hotKeys.AddWindowCommand(++id, 32);
    view->SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    EXPECT_EQ(Narrow(Text(view->m_edSymbol)), "");
    EXPECT_EQ(Narrow(Text(view->m_edQty)), "0");
    EXPECT_EQ(::GetFocus(), view->m_edSymbol.GetSafeHwnd());
}

} // namespace
