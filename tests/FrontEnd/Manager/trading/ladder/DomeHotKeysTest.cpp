// The ladder's hot keys and hot key buttons against the peers' demo login:
// loads into the bar, sends with repeats on a copy of the row, the checks
// with their texts, the wait for a symbol switch and its end, the special
// actions, and the buttons kept in "HkButtons".
#include "../TestHotKeys.h"
#include "DomeOrderFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "peers/QelPeers.h"

namespace {

using namespace dome_test;

// The fixture adds a hot key table to the order bar fixture. A test adds rows with AddRow, changes
// the fields it cares about, and then calls the view's load or send by the row's id.
class DomeHotKeys : public DomeBarOrders {
protected:
    void SetUp() override
    {
        DomeBarOrders::SetUp();
        // The table goes in after the base set-up and comes out before the base tear-down, so the
        // two nest and the table is never installed without the base fixture around it.
        m_hotKeys.Install();
    }
    void TearDown() override
    {
        m_hotKeys.Uninstall();
        DomeBarOrders::TearDown();
    }
    // Returns the row in the table itself, not a copy, so what a test sets afterwards is what the
    // view reads at the next load or send. Fields not set here keep the row's own defaults; with
    // those, the tests below see a send of 3 ESH4 on the buy side.
    CHotKeyRow& AddRow(int id)
    {
        CHotKeyRow& row = m_hotKeys.AddRow(id);
        row.Qty = 3;
        row.Dest = _T("FUTX");
        row.Account = _T("DEMO-A2");
        row.Pref = _T("Current");
        row.Name = _T("Buy 3");
        return row;
    }
    hotkeytest::CTestHotKeys m_hotKeys;
    // A second name for the table inside m_hotKeys. Members are initialised in the order of
    // declaration, so this one has to stay below m_hotKeys.
    CHotKeyTable& m_table = m_hotKeys.table;
};

TEST_F(DomeHotKeys, RepeatsFollowTheRightAndTheTableKeepsItsRow)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeAfterAction = 2;
    H.Global->Settings.HkRepeatBox = false;
    CHotKeyRow& row = AddRow(11001);
    // The row asks for three repeats, and the feature bit below decides whether they count: with
    // it set one key press gives three orders, with it cleared the same row gives one.
    row.Repeat = 3;

    H.Global->StationCfg.Features |= 0x2000000u;
    view->OnSendHotKey(11001);
    // Orders reach the peers through the message loop, so the test pumps until they have arrived
    // instead of looking straight after the send.
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 3; })) << H.LogText();
    for (const CPeerFrame& order : Peers.ReceivedOrders()) {
        EXPECT_EQ(order.Field("Sym"), "ESH4");
        EXPECT_EQ(order.Field("Qty"), "3");
        EXPECT_EQ(order.Field("Side"), "B");
        // The tag is searched for inside the field, so other text around it in Tracking does not
        // fail the test.
        EXPECT_NE(order.Field("Tracking").find("FuturesOE-Hotkey"), std::string::npos) << order.Field("Tracking");
    }

    H.Global->StationCfg.Features &= ~0x2000000u;
    view->OnSendHotKey(11001);
    // The peers' list keeps growing through the test: three orders from the first send plus one
    // from this one make four.
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 4; }));
    // PumpUntil stops as soon as the fourth order is in. Pumping what is still pending lets a
    // surplus repeat show up before the count is checked again.
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), 4u) << "one order without the repeat right";
    // The send adjusts a copy of the row. If it wrote to the table, a key pressed once without the
    // right would have lost its repeats, and the filled-in currency would have replaced "Default".
    EXPECT_EQ(row.Repeat, 3) << "the program's table keeps its row";
    EXPECT_EQ(row.Currency, CString(_T("Default")));
}

// The order carries its account's commission schedule, as every other
// window's hot key orders do.
TEST_F(DomeHotKeys, AnOrderCarriesItsAccountsCommissionSchedule)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeAfterAction = 2;
    // The demo login delivers accounts over time. Without this wait the send could run before
    // DEMO-A2 is in the cache, and the schedule expected below belongs to that account.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(_T("DEMO-A2")) != nullptr; }));
    AddRow(11001);
    view->OnSendHotKey(11001);
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; })) << H.LogText();
    EXPECT_EQ(Peers.ReceivedOrders().back().Field("CommName"), "STD") << "DEMO-A2's schedule in the demo data";
}

// A close row whose quantity code is -3 sends the quantity box's, as its
// load shows it, not the position's.
TEST_F(DomeHotKeys, ACloseRowOfTheBoxsQuantitySendsTheBoxsQuantity)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    H.Global->Settings.FoeAfterAction = 2;
    // Registers the frame for account updates before the buy, as the test later waits for the
    // frame's own position quantity to follow the fill.
    view->m_Frame->RegisterAccountUpdates();
    SetPrice(*view, _T("MKT"));
    ASSERT_TRUE(view->SendClickOrder(_T("BUY"), CString(), false));
    // The market buy has to fill first: the close row needs a long position of 2 to work on. The
    // cache is waited for here and the frame's copy after it, since the two are separate values.
    ASSERT_TRUE(H.PumpUntil([&] {
        return H.Global->Cache.GetPositionQty(CStringA("ESH4"), _T("DEMO-A2"), 'F') == 2;
    })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_Frame->m_PositionQty == 2; }));
    // The opening buy is already in the list, so the close is recognised as one order more than
    // this count.
    const std::size_t sent = Peers.ReceivedOrders().size();
    // The box is set to 1 while the position is 2, so the Qty field of the order tells which of
    // the two was used. With equal numbers the test would prove nothing.
    view->m_QtyEdit.SetWindowText(_T("1"));
    CHotKeyRow& close = AddRow(11003);
    // Action 7 closes the position. No side is given in the row; it follows from the position, so
    // a long 2 is closed by a sell.
    close.Action = 7;
    close.Qty = -3;
    view->OnSendHotKey(11003);
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == sent + 1; })) << H.LogText();
    EXPECT_EQ(Peers.ReceivedOrders().back().Field("Qty"), "1") << "the box's quantity, not the position's 2";
    EXPECT_EQ(Peers.ReceivedOrders().back().Field("Side"), "S");
}

TEST_F(DomeHotKeys, TheChecksRefuseWithTheirTextsAndSwipeSkipsThePrice)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Fills an order that passes all the checks. Each case then spoils one thing in it, so the
    // text that appears can be put down to that one change.
    const auto good = [](COrderMsg& order) {
        order.Sym = "ESH4";
        order.Qty = 1;
        order.Dest = "FUTX";
        order.Acct = "DEMO-A2";
        order.Tif = 'D';
        order.Side = 'B';
        order.PriceType = 5;
        order.LmtPrice = 4742.25;
    };
    struct Case {
        const char* what;
        std::function<void(COrderMsg&)> spoil;
        const char* text; // nullptr: passes
    };
    // Two cases lean on the values set above. "stop" changes the price type to 7 and sets no stop
    // price, while the limit of 4742.25 stays valid. "swipe, no price" uses the same price type 0
    // that is refused one line earlier, and passes because of its destination.
    const Case cases[] = {
        {"quantity", [](COrderMsg& o) { o.Qty = 0; }, "Hotkey order contains an invalid quantity."},
        {"symbol", [](COrderMsg& o) { o.Sym = " "; }, "Hotkey order does not contain a symbol."},
        {"destination", [](COrderMsg& o) { o.Dest = ""; }, "Hotkey order does not contain a destination."},
        {"account", [](COrderMsg& o) { o.Acct = ""; }, "Hotkey order does not contain an account."},
        {"foreign account", [](COrderMsg& o) { o.Acct = "NOBODY"; },
         "Hotkey order contains an account which is not valid for this trader."},
        {"tif", [](COrderMsg& o) { o.Tif = '?'; }, "Hotkey order does not contain a Tif."},
        {"side", [](COrderMsg& o) { o.Side = 0; }, "Hotkey order does not contain a side."},
        {"preference", [](COrderMsg& o) { o.ExecBroker = "A-B"; },
         "Preference can only contain alphanumeric characters."},
        {"limit", [](COrderMsg& o) { o.LmtPrice = 0; }, "Hotkey order contains an invalid limit price."},
        {"stop", [](COrderMsg& o) { o.PriceType = 7; }, "Hotkey order contains an invalid stop price."},
        {"unknown price", [](COrderMsg& o) { o.PriceType = 0; }, "Hotkey order contains an unknown price."},
        {"swipe, no price", [](COrderMsg& o) { o.Dest = "SWIPE"; o.PriceType = 0; }, nullptr},
        {"whole order", [](COrderMsg&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh order and an empty box list for each case, so neither a spoiled field nor a text
        // from the case before can carry over.
        COrderMsg order;
        good(order);
        c.spoil(order);
        g_boxes.clear();
        // The result must be true exactly when the case has no text: a refusal without a box fails
        // here or below, and so does a box without a refusal.
        EXPECT_EQ(view->ValidateHotKeyOrder(order), c.text == nullptr);
        if (c.text != nullptr)
            EXPECT_TRUE(Boxed(c.text)) << (g_boxes.empty() ? std::string("no box") : g_boxes.back());
        else
            EXPECT_TRUE(g_boxes.empty()) << g_boxes.back();
    }

    // A close-half row on a flat position has no side: nothing goes.
    CHotKeyRow& half = AddRow(11002);
    // The side of action 8 comes from the position. Flat means no side to derive, and the send
    // stops at the side check with its text.
    half.Action = 8;
    half.Qty = 0;
    g_boxes.clear();
    view->OnSendHotKey(11002);
    // Gives an order sent by mistake the time to reach the peers; without it the empty list below
    // could merely be too early.
    qel::gui::PumpPending();
    EXPECT_TRUE(Boxed("Hotkey order does not contain a side.")) << (g_boxes.empty() ? "no box" : g_boxes.back());
    EXPECT_TRUE(Peers.ReceivedOrders().empty());
}

TEST_F(DomeHotKeys, ALoadFillsTheBarAndSendsNothing)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Both combos start without a selection, so the destination and the TIF found below must come
    // from the load.
    view->m_DestCombo.SetCurSel(-1);
    view->m_TifCombo.SetCurSel(-1);
    CHotKeyRow& row = AddRow(11003);
    row.Action = 2;
    row.Qty = 7;
    // "(Current)" takes the price standing in the bar as its base: 4742.25 plus the offset 0.5
    // gives 4742.75. The bar's price must therefore be set before the load, as the load overwrites
    // it.
    row.PriceBase = _T("(Current)");
    row.PriceOffset = 0.5;
    row.PriceType = 1;
    SetPrice(*view, _T("4742.25"));
    view->OnLoadHotKey(11003);
    EXPECT_EQ(WindowText(&view->m_DestCombo), "FUTX");
    EXPECT_EQ(WindowText(&view->m_DestCombo2), "FUTX");
    EXPECT_EQ(WindowText(&view->m_TifCombo), "DAY");
    EXPECT_EQ(WindowText(&view->m_AccountCombo), "DEMO-A2");
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "7");
    EXPECT_EQ(Text(view->PriceText()), "4742.75") << "the bar's price plus the offset";
    EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&view->m_SellButton)) << "a sell row focuses SELL";

    // "Default" without PriceDef leaves the price empty; code -3 keeps the
    // bar's quantity.
    H.Global->Settings.PriceDef = false;
    row.PriceBase = _T("Default");
    // The box still holds 7 from the first load. A load that took the code literally would show -3
    // here.
    row.Qty = -3;
    view->OnLoadHotKey(11003);
    EXPECT_EQ(Text(view->PriceText()), "");
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "7");
    H.Global->Settings.PriceDef = true;
    qel::gui::PumpPending();
    EXPECT_TRUE(Peers.ReceivedOrders().empty());
}

TEST_F(DomeHotKeys, ASendWaitsForItsSymbolAndAFailedOrStaleSwitchFreesTheNext)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return !H.Global->Cache.FuturesRoots.empty(); }));
    H.Global->Settings.FoeAfterAction = 2;
    CDomeFrame& frame = *view->m_Frame;
    // Both the frame's symbol and its subscription are emptied and the quote is dropped, so the
    // row's symbol is a real change and the send has to wait for depth.
    frame.m_Symbol = frame.m_SubscribedSymbol = CString();
    view->m_Quote = nullptr;

    // A row of another symbol switches the ladder; the order goes once the
    // new symbol's depth is in, and a second send meanwhile is ignored.
    CHotKeyRow& row = AddRow(11004);
    // The blanks around the symbol are deliberate: the frame must end up with "ESH4", so the row's
    // text is trimmed before the switch.
    row.Symbol = _T(" ESH4 ");
    view->OnSendHotKey(11004);
    EXPECT_TRUE(view->m_PendingHotKeySend);
    EXPECT_EQ(frame.m_Symbol, CString(_T("ESH4")));
    // Sent while the first is still waiting. Had it been queued, two orders would arrive once the
    // depth is in; the count of one below rules that out.
    view->OnSendHotKey(11004);
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    qel::gui::PumpPending();
    EXPECT_FALSE(view->m_PendingHotKeySend);
    ASSERT_EQ(Peers.ReceivedOrders().size(), 1u);
    EXPECT_EQ(Peers.ReceivedOrders().front().Field("Sym"), "ESH4");

    // A symbol that is not a futures contract: the switch fails, the next
    // send is not blocked.
    row.Symbol = _T("NOTAFUTURE");
    view->OnSendHotKey(11004);
    // If the flag stayed set after a failed switch, later sends would be ignored like the second
    // one above.
    EXPECT_FALSE(view->m_PendingHotKeySend);
    // A wait older than ten seconds ends at the next tick.
    view->m_PendingHotKeySend = true;
    // Puts the start of the wait one millisecond past the limit, so the test need not really wait.
    // The tick count is unsigned, so the subtraction also works out when the counter has just
    // wrapped.
    view->m_PendingSince = ::GetTickCount() - CDomeView::PendingLimitMs - 1;
    frame.OnBlinkTimer();
    EXPECT_FALSE(view->m_PendingHotKeySend);
}

TEST_F(DomeHotKeys, SpecialRowsStepTheFormAndAggregateTheBook)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    CHotKeyRow& aggregate = AddRow(11005);
    // For a row of the special kind the action is a command on the form, and loading the row
    // already runs it: 62 aggregates the book, 48 raises the quantity, 52 goes to the next
    // destination.
    aggregate.Kind = CHotKeyRow::SpecialKind;
    aggregate.Action = 62;
    // Cleared first, so that the flag found set below comes from the aggregate command, which
    // needs the ladder redrawn.
    view->m_Frame->m_QuoteDirty = false;
    view->OnLoadHotKey(11005);
    EXPECT_TRUE(view->m_Aggregate);
    EXPECT_TRUE(view->m_AggregateChanged);
    EXPECT_TRUE(view->m_Frame->m_QuoteDirty);

    CHotKeyRow& inc = AddRow(11006);
    inc.Kind = CHotKeyRow::SpecialKind;
    inc.Action = 48;
    view->m_QtyEdit.SetWindowText(_T("2"));
    view->OnLoadHotKey(11006);
    EXPECT_EQ(WindowText(&view->m_QtyEdit), "3");

    // Next Dest wraps round the list.
    CHotKeyRow& next = AddRow(11007);
    next.Kind = CHotKeyRow::SpecialKind;
    next.Action = 52;
    const int count = view->m_DestCombo.GetCount();
    ASSERT_GT(count, 0);
    // Starts on the last entry, where a plain step forward would leave the list; the expected
    // index is 0.
    view->m_DestCombo.SetCurSel(count - 1);
    view->OnLoadHotKey(11007);
    EXPECT_EQ(view->m_DestCombo.GetCurSel(), 0);

    // A key of the secondary range reaches the send through the routing.
    AddRow(11008);
    H.Global->Settings.FoeAfterAction = 2;
    SetPrice(*view, _T("MKT"));
    // The command id is the row's id plus the secondary offset. The routing has to take the offset
    // off again to find row 11008, which is an ordinary row and sends.
    view->SendMessage(WM_COMMAND, 11008 + CHotKeyTable::SecondaryOffset);
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; })) << H.LogText();
}

// ------------------------------------------------------------ the buttons

TEST(DomeHkButtonText, RecordsReadAndWriteTheirGroups)
{
    CHkButton records[24];
    // A record is "~id,back,text," in decimal, and a record with id 0 is an empty place that still
    // counts. So 11003 lands at index 2, and 2960685 reads as 0x2D2D2D.
    CDomeView::ParseHkButtons(_T("~16000,2960685,15132390,~0,0,0,~11003,255,65280,"), records);
    EXPECT_EQ(records[0].Id, 16000u);
    EXPECT_EQ(records[0].Back, 0x2D2D2Du);
    EXPECT_EQ(records[0].Text, 0xE6E6E6u);
    EXPECT_EQ(records[1].Id, 0u);
    EXPECT_EQ(records[2].Id, 11003u);
    EXPECT_EQ(records[2].Text, 65280u);
    // Compares the first 48 characters, the length of the three records parsed above, because the
    // empty records are written after them.
    EXPECT_EQ(qel::WideToUtf8(CDomeView::FormatHkButtons(records)).substr(0, 48),
              "~16000,2960685,15132390,~0,0,0,~11003,255,65280,");

    CString many;
    // Fourteen records with ids 11001 to 11014. Twelve are taken, so index 11 holds 11012 and
    // index 12 stays 0 although the array has room for 24.
    for (int i = 1; i <= 14; ++i)
        many.AppendFormat(_T("~%d,1,2,"), 11000 + i);
    CDomeView::ParseHkButtons(many, records);
    EXPECT_EQ(records[11].Id, 11012u) << "twelve records";
    EXPECT_EQ(records[12].Id, 0u) << "the rest ignored";

    // Malformed texts leave zeros and never more than they hold.
    for (LPCTSTR bad : {_T("garbage"), _T("~"), _T(",,,,"), _T("~x,y,z"), _T("~11001")}) {
        SCOPED_TRACE(qel::WideToUtf8(bad));
        CDomeView::ParseHkButtons(bad, records);
        EXPECT_EQ(records[0].Back, 0u);
        EXPECT_EQ(records[1].Id, 0u);
    }
    CDomeView::ParseHkButtons(_T("~11001"), records);
    EXPECT_EQ(records[0].Id, 11001u) << "an id without colours";
}

TEST_F(DomeHotKeys, ButtonsPackUnderCoverPosAndRunTheirRow)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    AddRow(11010).Name = _T("Buy 3");
    AddRow(11011).Name = _T("Gone");
    Write(view->m_Frame->SectionName, _T("HkButtons"), _T("~11010,255,65280,~0,0,0,~11011,0,16777215,"));
    // Takes out the row added last, which is 11011, while the saved button record still names it.
    m_table.Rows.pop_back(); // 11011 deleted from the table since
    view->LoadSettings(true, 0);
    // The records are read from the section first; the layout then places the buttons from them,
    // so the order of the two calls matters.
    view->LayoutHkButtons();
    CQelButton& first = view->m_HkButton[0];
    CQelButton& second = view->m_HkButton[1];
    CQelButton& third = view->m_HkButton[2];
    EXPECT_TRUE(first.IsWindowVisible());
    EXPECT_FALSE(second.IsWindowVisible());
    EXPECT_TRUE(third.IsWindowVisible()) << "a deleted row keeps its button";
    EXPECT_EQ(WindowText(&first), "Buy 3");
    EXPECT_EQ(WindowText(&third), "");
    CRect cover, a, c;
    view->GetDlgItem(IDC_DOME_COVER_POS)->GetWindowRect(&cover);
    first.GetWindowRect(&a);
    third.GetWindowRect(&c);
    EXPECT_EQ(a.top, cover.bottom + 6);
    // Button 2 has id 0 and takes no space: the third sits one pixel under the first, as if it
    // were the second.
    EXPECT_EQ(c.top, a.bottom + 1) << "packed without a gap";
    EXPECT_EQ(first.m_crBkgrnd, 255u);
    // The buttons are painted in their records' colours.
    {
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(view->GetSafeHwnd(), TRUE);
        // Button rectangles are in screen coordinates, while the image is of the view, so they are
        // converted to the view's client area before pixels are counted.
        const auto inView = [&](const CRect& screen) {
            CRect rect = screen;
            view->ScreenToClient(&rect);
            return rect;
        };
        // A quarter of the area is enough, since caption and borders cover part of the button's
        // back colour.
        EXPECT_GT(image.CountPixels(inView(a), 0x0000FF), a.Width() * a.Height() / 4) << "the first record's back";
        EXPECT_GT(image.CountPixels(inView(c), 0x000000), c.Width() * c.Height() / 4) << "the third record's back";
        EXPECT_TRUE(qel::gui::GrabWindowToPng(view->m_Frame->GetSafeHwnd(),
                                              qel::Utf8ToWide(PngPath("dome-hk-buttons.png").c_str())));
    }

    // The section keeps the records through a save.
    view->SaveSettings(false);
    // The first 35 characters reach into the third record, so this also shows that the record of
    // the deleted row 11011 and the empty place before it are written back.
    EXPECT_EQ(Key(view->m_Frame->SectionName, _T("HkButtons")).substr(0, 35), "~11010,255,65280,~0,0,0,~11011,0,16");

    // A button runs its row as the key would: a Load and Go row sends.
    m_table.Rows.back()->Mode = 1;
    H.Global->Settings.FoeAfterAction = 2;
    // A click where the button shows presses it.
    first.GetWindowRect(&a);
    qel::gui::SimulateClick(a.CenterPoint());
    EXPECT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 1; })) << H.LogText();
    // The third button's command is sent directly. Its id 11011 is no longer in the table, so the
    // count has to stay at the one order of the click.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOME_HK3, BN_CLICKED), reinterpret_cast<LPARAM>(third.GetSafeHwnd()));
    qel::gui::PumpPending();
    EXPECT_EQ(Peers.ReceivedOrders().size(), 1u) << "a deleted row does nothing";
}

// Takes the place of a menu item: it keeps what the update handler passes to Enable, so the
// handler can be tested without a menu.
class EnableRecord : public CCmdUI {
public:
    void Enable(BOOL on) override { Enabled = on != FALSE; }
    bool Enabled = true;
};

TEST_F(DomeHotKeys, TheManagerSourceModeShowsNoButtonsAndTracksNoOrders)
{
    CDomeView* view = Ready();
    ASSERT_NE(view, nullptr) << H.LogText();
    AddRow(11010).Name = _T("Buy 3");
    // The record is put straight into the view, without the settings, so the layout has a button
    // it would show if the mode allowed it.
    view->m_HkButtonInfo[0].Id = 11010;
    COrderUpdateItem order;
    order.RecordId = 990002;
    order.Side = 'B';
    order.Sym = "ESH4";
    order.LvsQty = 1;

    H.Global->ManagerMode = true;
    view->LayoutHkButtons();
    EXPECT_FALSE(view->m_HkButton[0].IsWindowVisible());
    EnableRecord setup;
    setup.m_nID = ID_DOME_HK_SETUP;
    view->OnUpdateHkButtonSetup(&setup);
    EXPECT_FALSE(setup.Enabled);
    // Cleared so that a set flag afterwards could come from TrackOwnOrder; in manager mode the
    // call must leave both the flag and the order list alone.
    view->m_Frame->m_OrdersDirty = false;
    view->TrackOwnOrder('A', &order);
    EXPECT_TRUE(view->m_BuyOrders.empty());
    EXPECT_FALSE(view->m_Frame->m_OrdersDirty);

    // A trader's ladder has both.
    H.Global->ManagerMode = false;
    // The layout decides about visibility, so it has to run again after the mode changes. The same
    // setup record is reused and is false by now, so true must come from the new call.
    view->LayoutHkButtons();
    EXPECT_TRUE(view->m_HkButton[0].IsWindowVisible());
    view->OnUpdateHkButtonSetup(&setup);
    EXPECT_TRUE(setup.Enabled);
    view->TrackOwnOrder('A', &order);
    // Own orders are kept by record id, and a side of 'B' puts this one among the buys.
    EXPECT_EQ(view->m_BuyOrders.count(990002), 1u);
}

} // namespace
