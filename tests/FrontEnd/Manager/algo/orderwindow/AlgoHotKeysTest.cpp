// The algo window's hot keys after the demo login: a load key fills the
// form from its row, a send key sends its order (once without the repeat
// right), a row naming another symbol waits for its quote, the checks of a
// built order and the window's special keys.
#include "AlgoFixture.h"

#include "../../trading/TestHotKeys.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoStratDlg.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <memory>

namespace {

using namespace algo_test;

// Tests build their rows through AlgoRow or Keys.AddRow, press a key by calling OnHotKey (load) or
// OnSendHotKey (load and send) on the view, and read the outcome from the form's fields, from
// Orders() and from BoxTexts(). Ready() has to succeed first, since it gives the view those calls
// are made on.
class AlgoHotKeys : public AlgoWindow {
protected:
    void SetUp() override
    {
        AlgoWindow::SetUp();
        // The key table goes in after the base class has set up and comes out before it tears
        // down, so the two calls in TearDown are in the reverse order.
        Keys.Install();
    }
    void TearDown() override
    {
        Keys.Uninstall();
        AlgoWindow::TearDown();
    }
    // The window with IBM quoted for the account.
    CAlgoView* Ready(LPCTSTR account, LPCTSTR symbol = L"IBM")
    {
        // Login, window and quote can each fail, and each failure gives null. Callers therefore
        // assert the view before they use it and print the log.
        if (!LogInWithAccounts())
            return nullptr;
        CAlgoFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        CAlgoView* view = frame->View();
        Fill(*view, L"BAML", L"VWAP", L"BUY", L"100", symbol, L"160.00", account, L"DAY");
        frame->CommitSymbol(CString());
        // Returning before the quote is there would let a key for the form's own symbol start
        // without one, and the tests would then depend on timing.
        if (!H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }))
            return nullptr;
        return view;
    }
    // An algo order row of BAML VWAP for the form's symbol and account.
    CHotKeyRow& AlgoRow(int id)
    {
        // The returned reference is the caller's to complete: Action and Account are left unset
        // here, and a test may also overwrite Dest, Pref, Qty or Symbol before it presses the key.
        CHotKeyRow& row = Keys.AddRow(id);
        row.Algo = true;
        row.Dest = L"BAML";
        row.Pref = L"VWAP";
        row.PriceBase = L"160.00";
        row.Qty = 200;
        return row;
    }
    // The count is relative to a size taken just before the key press, because Orders() may
    // already hold earlier orders. The subtraction is unsigned, so before must not exceed the
    // present size.
    int SentSince(std::size_t before) const { return static_cast<int>(Orders().size() - before); }
    hotkeytest::CTestHotKeys Keys;
};

// Actions 7 and 8 work from the account's holding of 300: 7 gives SELL 300 and 8 gives half, SELL
// 150. Without a holding 7 turns to SSHRT with quantity 0. Actions 1 and 2 have a fixed side and
// keep the row's own 200.
TEST_F(AlgoHotKeys, ACloseKeyTakesTheSideAndQuantityFromThePosition)
{
    CAlgoView* view = Ready(L"DEMO-A1");
    ASSERT_NE(view, nullptr) << H.LogText();
    struct Case {
        LPCTSTR account;
        int side;
        const wchar_t* shownSide;
        const wchar_t* qty;
    };
    // DEMO-A1 holds 300 IBM, DEMO-A2 none.
    const Case cases[] = {{L"DEMO-A1", 7, L"SELL", L"300"}, {L"DEMO-A1", 8, L"SELL", L"150"},
                          {L"DEMO-A2", 7, L"SSHRT", L"0"},  {L"DEMO-A1", 1, L"BUY", L"200"},
                          {L"DEMO-A1", 2, L"SELL", L"200"}};
    // Ids run from 11001, one new row for each case, so no case reads a row that an earlier one
    // filled.
    int id = 11000;
    for (const Case& c : cases) {
        CHotKeyRow& row = AlgoRow(++id);
        row.Action = c.side;
        row.Account = c.account;
        view->OnHotKey(id);
        EXPECT_EQ(CAlgoView::TextOf(view->m_cbSide), CString(c.shownSide)) << c.side << " " << CStringA(c.account).GetString();
        EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(c.qty)) << c.side << " " << CStringA(c.account).GetString();
    }
    // The row's text is "160.00" but the form shows "160", so the price went through evaluation
    // and was not copied as text.
    EXPECT_EQ(CAlgoView::TextOf(view->m_cbPrice), CString(L"160")) << "the row's price, evaluated";
    EXPECT_EQ(BoxTexts(), "");
}

TEST_F(AlgoHotKeys, ARepeatedSendKeySendsOnceWithoutTheRightAndAsksWithIt)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    CHotKeyRow& row = AlgoRow(11001);
    row.Repeat = 3;
    row.Account = L"DEMO-A2";
    row.Action = 1;
    std::size_t before = Orders().size();
    // This feature bit is the only thing that differs between the two halves: cleared, Repeat = 3
    // is ignored and nothing is asked; set, the box appears first.
    H.Global->StationCfg.Features &= ~0x2000000u;
    view->OnSendHotKey(11001);
    ASSERT_TRUE(H.PumpUntil([&] { return SentSince(before) >= 1; })) << BoxTexts() << H.LogText();
    (void)H.PumpUntil([] { return false; }, 200);
    // The pump above waits on a condition that is never true, so it runs its full time. A second
    // or third order would have arrived by then; counting right after the first could miss it.
    EXPECT_EQ(SentSince(before), 1);
    EXPECT_EQ(BoxTexts(), "");
    const std::string sent = Orders().back().Text;
    // The blanks around a field are part of the match: " Qty=200 " does not match a quantity of
    // 2000. Tracking ends in a comma instead, since its value goes on after the hot key's name.
    for (const char* field : {" Dest=BAML ", " Strategy=VWAP ", " Tracking=Order(AlgoOE-Hotkey),", " Source=C ", " Qty=200 "})
        EXPECT_NE(sent.find(field), std::string::npos) << field << " in " << sent;

    // With the right the box asks first; No sends nothing.
    H.Global->StationCfg.Features |= 0x2000000u;
    before = Orders().size();
    // The answer is queued ahead of the key press because the box comes up while the key is being
    // handled.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view->OnSendHotKey(11001);
    (void)H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(SentSince(before), 0);
    EXPECT_EQ(BoxTexts(), "Hot Key Repeat Confirmation: Are you sure you want to send this order 3 times?\n");
    qel::gui::QueueMessageBoxAnswer(IDYES);
    // The count still starts from the same size, as the No above sent nothing; Yes must therefore
    // bring it from 0 to 3.
    view->OnSendHotKey(11001);
    ASSERT_TRUE(H.PumpUntil([&] { return SentSince(before) >= 3; })) << BoxTexts();
    (void)BoxTexts();
}

TEST_F(AlgoHotKeys, ARowOfAnotherSymbolWaitsForItsQuoteAndASecondKeyMeanwhileDoesNothing)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    CAlgoFrame* frame = view->Frame();
    CHotKeyRow& row = AlgoRow(11001);
    row.Account = L"DEMO-A2";
    row.Action = 1;
    // The form holds IBM, so this symbol forces a change of symbol, and the order can go out only
    // once AAPL is quoted.
    row.Symbol = L"AAPL";
    row.PriceBase = L"185.00";
    std::size_t before = Orders().size();
    view->OnSendHotKey(11001);
    // The quote comes from the peers, not from the cache: the key waits.
    if (view->SecondaryPending) {
        // Pressed again while the first key waits, the key must neither send nor end the wait. If
        // the quote was there at once, no wait began and this part is skipped.
        view->OnSendHotKey(11001);
        EXPECT_TRUE(view->SecondaryPending);
    }
    ASSERT_TRUE(H.PumpUntil([&] { return SentSince(before) >= 1; })) << BoxTexts() << H.LogText();
    (void)H.PumpUntil([] { return false; }, 200);
    // Both presses are covered by this count: had the second one been queued, another order would
    // have followed during the extra pump.
    EXPECT_EQ(SentSince(before), 1) << "one load, one send";
    EXPECT_NE(Orders().back().Text.find(" Sym=AAPL "), std::string::npos) << Orders().back().Text;
    EXPECT_FALSE(view->SecondaryPending);

    // A key whose quote never comes is freed after five seconds.
    view->SecondaryPending = true;
    // The waiting state is set by hand here, without a key press, so that the ticks below are what
    // ends it.
    view->PendingSymbol = L"ZZZZ";
    before = Orders().size();
    view->OnSendHotKey(11001);
    EXPECT_EQ(SentSince(before), 0) << "a send key while one waits does nothing";
    // One tick short of PendingLimit the key must still wait, and the next tick must free it.
    // Checking both sides pins the limit exactly.
    for (int i = 0; i < CAlgoView::PendingLimit - 1; ++i)
        frame->OnTick1s();
    EXPECT_TRUE(view->SecondaryPending);
    frame->OnTick1s();
    EXPECT_FALSE(view->SecondaryPending);
    // And the symbol changing again frees it too.
    view->SecondaryPending = true;
    view->PendingSymbol = L"ZZZZ";
    // The text is set first and then committed; the committed IBM is not the awaited ZZZZ, so the
    // wait has to end.
    view->m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    EXPECT_FALSE(view->SecondaryPending);
    (void)BoxTexts();
}

TEST_F(AlgoHotKeys, ACurrentTifOverCloseSendsADayOrderPricedOnTheClose)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    // The station offers "CLO"; SMA takes it.
    if (H.Global->Settings.TypeList.Find(L"CLO") == nullptr)
        H.Global->Settings.TypeList.AddTail(L"CLO");
    // The strategy comes before the time in force, and CLO is in the station's list before either.
    // The assert after the choice stops the test if the box did not take CLO, as all that follows
    // rests on it.
    Choose(view->m_cbStrategy, L"SMA");
    view->OnStrategyChanged();
    Choose(view->m_cbTif, L"CLO");
    ASSERT_EQ(CAlgoView::TextOf(view->m_cbTif), CString(L"CLO"));
    CHotKeyRow& row = AlgoRow(11001);
    row.Account = L"DEMO-A2";
    row.Action = 1;
    // "Current" makes the key use what the form shows, here CLO. Pref has to be SMA as well,
    // because AlgoRow's VWAP would move the form off the strategy chosen above.
    row.Tif = L"Current";
    row.Pref = L"SMA";
    row.PriceBase = L"161.00";
    const std::size_t before = Orders().size();
    view->OnSendHotKey(11001);
    ASSERT_TRUE(H.PumpUntil([&] { return SentSince(before) >= 1; })) << BoxTexts() << H.LogText();
    const std::string sent = Orders().back().Text;
    // The close moves from the time in force to the price: the form's CLO leaves as a day order,
    // Tif=D, with PriceType=6.
    EXPECT_NE(sent.find(" Tif=D "), std::string::npos) << sent;
    EXPECT_NE(sent.find(" PriceType=6 "), std::string::npos) << sent;
}

// ValidateHotKeyOrder is called directly on orders made here, with no key or row involved. Each
// case spoils one part of an order that otherwise passes, so the box can only name that part.
TEST_F(AlgoHotKeys, TheBuiltOrdersFirstFaultIsShownOverItsField)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    // The last case of the table changes nothing and must pass; this shows that the values set
    // here are enough and that the other boxes come from the case's own change.
    auto good = [](COrderMsg& order) {
        order.Side = 'B';
        order.Qty = 100;
        order.Sym = "IBM";
        order.PriceType = 5;
        order.LmtPrice = 160;
        order.Acct = "DEMO-A2";
        order.Dest = "BAML";
        order.Strategy = "VWAP";
        order.Tif = 'D';
    };
    struct Case {
        const char* what;
        void (*change)(COrderMsg&);
        const char* box; // null: passes
    };
    // Some cases need a second look. A symbol of one blank counts as none. "stop 0" only switches
    // PriceType to 7: the limit of 160 stays, but good() sets no stop price. "OTHER" is not empty,
    // yet is refused as not being the trader's. Price type 0 is a fault for BAML but accepted for
    // SWIPE.
    const Case cases[] = {
        {"no side", [](COrderMsg& o) { o.Side = 0; }, "Hotkey order does not contain a side."},
        {"quantity 0", [](COrderMsg& o) { o.Qty = 0; }, "Hotkey order contains an invalid quantity."},
        {"no symbol", [](COrderMsg& o) { o.Sym = " "; }, "Hotkey order does not contain a symbol."},
        {"limit 0", [](COrderMsg& o) { o.LmtPrice = 0; }, "Hotkey order contains an invalid limit price."},
        {"stop 0", [](COrderMsg& o) { o.PriceType = 7; }, "Hotkey order contains an invalid stop price."},
        {"no price", [](COrderMsg& o) { o.PriceType = 0; }, "Hotkey order contains an unknown price."},
        {"SWIPE without a price", [](COrderMsg& o) { o.PriceType = 0; o.Dest = "SWIPE"; }, nullptr},
        {"no account", [](COrderMsg& o) { o.Acct = ""; }, "Hotkey order does not contain an account."},
        {"a stranger's account", [](COrderMsg& o) { o.Acct = "OTHER"; },
         "Hotkey order contains an account which is not valid for this trader."},
        {"no destination", [](COrderMsg& o) { o.Dest = ""; }, "Hotkey order does not contain a destination."},
        {"no strategy", [](COrderMsg& o) { o.Strategy = ""; }, "Hotkey order does not contain a strategy."},
        {"no tif", [](COrderMsg& o) { o.Tif = 0; }, "Hotkey order does not contain a Tif."},
        // A strategy's pre-open flag names no time in force.
        {"no tif, pre-open", [](COrderMsg& o) { o.Tif = 0; o.OrderFlags2 |= 0x80; }, "Hotkey order does not contain a Tif."},
        {"all there", [](COrderMsg&) {}, nullptr},
    };
    for (const Case& c : cases) {
        // A new order for each case keeps one case's change from reaching the next.
        COrderMsg order;
        good(order);
        c.change(order);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const bool passed = view->ValidateHotKeyOrder(order);
        EXPECT_EQ(passed, c.box == nullptr) << c.what;
        // The whole text is compared, so a second box after the first fault would fail the case
        // too.
        EXPECT_EQ(BoxTexts(), c.box == nullptr ? std::string() : std::string("Algo Order Entry: ") + c.box + "\n")
            << c.what;
        // An accepted order leaves its queued answer unused; clearing it keeps it from answering a
        // box of a later case.
        qel::gui::ClearMessageBoxAnswers();
    }
}

TEST_F(AlgoHotKeys, ChangeModeAndPlainRowsAreRefusedAndUnknownKeysIgnored)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    // Added without AlgoRow, so Algo is not set; that alone makes the key refuse the row, although
    // it names BAML.
    CHotKeyRow& plain = Keys.AddRow(11002);
    plain.Dest = L"BAML";
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->OnHotKey(11002);
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: Algo hotkey required.\n");
    // An id without a row is passed over silently, in contrast to the plain row before it, which
    // brings a box.
    view->OnHotKey(11999); // no row
    EXPECT_EQ(BoxTexts(), "");
    AlgoRow(11001);
    // Read before the refused key, to show below that the refusal comes before anything is loaded:
    // the row's 200 must not appear.
    const CString qty = CAlgoView::TextOf(view->m_edQty);
    view->Frame()->ChangeMode = true;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view->OnSendHotKey(11001);
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: Hotkeys disabled in order change mode.\n");
    EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), qty);
    // Change mode has to be off again before the command below, which would otherwise be refused
    // with the same box.
    view->Frame()->ChangeMode = false;
    // The frame routes the table's ranges: a send key through its command.
    const std::size_t before = Orders().size();
    // 13001 lies 2000 above the row's id 11001: the load key and the send key of one row are two
    // separate commands.
    view->Frame()->SendMessage(WM_COMMAND, 13001);
    ASSERT_TRUE(H.PumpUntil([&] { return SentSince(before) >= 1; })) << BoxTexts();
}

// The table's keys reach the form from the keyboard, a plain function key
// and an Alt key (a system key) alike.
TEST_F(AlgoHotKeys, TheTablesKeysReachTheFormFromTheKeyboardAltKeysToo)
{
    CAlgoView* view = Ready(L"DEMO-A2");
    ASSERT_NE(view, nullptr) << H.LogText();
    struct Case {
        int id;
        UINT key;
        std::uint16_t modifiers; // of the row: 4 Alt
        // The row and the simulated keystroke code Alt differently, 4 in the row and kInputAlt in
        // the stroke, so each case carries both.
        UINT input;
        int qty;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {11005, VK_F7, 0, 0, 300, L"300"},
        {11006, 'G', 4, qel::gui::kInputAlt, 400, L"400"},
    };
    HotKeyRows rows;
    for (const Case& c : cases) {
        // A copy of the row gets the key and the quantity; the row that AlgoRow added keeps its
        // 200. The 300 and 400 expected below can therefore come only from the rows written to the
        // file.
        auto row = std::make_unique<CHotKeyRow>(AlgoRow(c.id));
        row->Key = static_cast<std::uint16_t>(c.key);
        row->Modifiers = c.modifiers;
        row->Qty = c.qty;
        rows.push_back(std::move(row));
    }
    // The file has to exist before BuildAccelerators runs, because the keys F7 and Alt+G are set
    // only in its rows.
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, rows));
    Keys.table.Mode = 2; // each key loads its row
    Keys.table.ModeMask = 8;
    Keys.table.BuildAccelerators(true, false);
    ASSERT_NE(Keys.table.Accelerators(), nullptr);
    view->Frame()->ShowWindow(SW_SHOWNORMAL);
    // From the form's own field and from an edit of the strategy page.
    for (const bool onPage : {false, true})
        for (const Case& c : cases) {
            CWnd* focus = &view->m_edQty;
            if (onPage) {
                ASSERT_NE(view->CurrentPage(), nullptr);
                focus = view->CurrentPage()->GetDlgItem(1276); // "Max % Volume:"
                ASSERT_NE(focus, nullptr);
                // A disabled window cannot take the keyboard focus, so the stroke would not start
                // from the page.
                ASSERT_TRUE(focus->IsWindowEnabled());
            }
            // Each key is pressed twice, once from the form and once from the page. Resetting the
            // quantity to 1 and HotKeyId to 0 keeps the first round's result from passing for the
            // second.
            view->m_edQty.SetWindowText(L"1");
            focus->SetFocus();
            qel::gui::PumpPending();
            ASSERT_EQ(CWnd::GetFocus(), focus);
            view->HotKeyId = 0;
            qel::gui::SimulateKeyStroke(c.key, c.input);
            qel::gui::PumpPending();
            EXPECT_EQ(view->HotKeyId, c.id) << c.id << (onPage ? " from the page" : "");
            EXPECT_EQ(CAlgoView::TextOf(view->m_edQty), CString(c.shown)) << c.id << (onPage ? " from the page" : "");
        }
    ::DeleteFile(CHotKeyTable::FileName);
    EXPECT_EQ(BoxTexts(), "");
}

} // namespace
