// The stock watch's hot key orders: the entry checks and the checks of the
// built order as a table of refusals, the default quantity's rules, repeats
// that stop at the first failure, a swipe list, "SWIPE" needing no price,
// a "Default" account taken from the position in the symbol,
// and keys typed into an in-place edit that stay out of the hot keys.
#include "StockWatchFixture.h"

#include "../../trading/TestHotKeys.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Messages/OrderMsgs.h"

#include <cwchar>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace stockwatch_test;

// Fixture for orders sent by hot key from the stock watch. The key table is installed for the
// length of one test; a test then either opens a window with Open and posts a row's command, or
// binds a real key with BindSendingKey and types it. There are two box recorders: Open redirects
// the view to `boxes`, while a window from OpenOnList alone still fills the base fixture's
// `Boxes`. A new test must read the one that belongs to how it opened its window, or it sees an
// empty list.
class StockWatchHotKeys : public StockWatchWindow {
protected:
    void SetUp() override
    {
        // The session has to exist before the hot keys are installed; TearDown undoes the two in
        // the reverse order.
        StockWatchWindow::SetUp();
        hotKeys.Install();
    }
    void TearDown() override
    {
        // Taken out while the session is still up, since the base TearDown destroys the frames and
        // ends the session.
        hotKeys.Uninstall();
        StockWatchWindow::TearDown();
    }
    // A window on AAPL, its row selected and linked, boxes recorded.
    CStockWatchView* Open()
    {
        CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
        if (frame == nullptr)
            return nullptr;
        CStockWatchView* view = frame->View;
        // A row without a quote is refused with its own message before an order is built, so the
        // tests must not start until the quote is there.
        if (!H.PumpUntil([&] { return view->RowAt(0)->Quote != nullptr; }))
            return nullptr;
        Select(*view, 0);
        // Replaces the recorder that OpenOnList set. Answering "Yes" lets a question such as the
        // repeat count pass, while a refusal is just recorded.
        view->MessageBox = [this](const CString& text, UINT) {
            boxes.push_back(text);
            return IDYES;
        };
        // With the confirmation off, a good order leaves no box behind, so the tests can read an
        // empty `boxes` as "not refused".
        H.Global->Settings.OrderConfirm = false;
        H.Global->Settings.LevelOne = false;
        return view;
    }
    // Counts from the start of the session, not from the last call, so callers take the count
    // before a step and compare with it afterwards. Orders are told apart by the start of their
    // Tracking text: rfind with position 0 matches a prefix and nothing further in.
    std::size_t SentCount() const
    {
        std::size_t count = 0;
        for (const CPeerFrame& f : Peers.ReceivedOrders())
            if (f.Field("Tracking").rfind("Order(StockWatch-Hotkey)", 0) == 0)
                ++count;
        return count;
    }
    // The hot key file binds key to an order for the account (DEMO-A2
    // unless told) that the key sends, and the table is built from it.
    bool BindSendingKey(UINT vk, LPCTSTR account = _T("DEMO-A2"))
    {
        HotKeyRows rows;
        // The file gets its own copy of the row that AddRow returns. Account, key and mode are set
        // on the copy, so they take effect through the file and not through the row already in the
        // table.
        auto key = std::make_unique<CHotKeyRow>(hotKeys.AddRow(11001));
        key->Account = account;
        key->Key = vk;
        key->Mode = 1; // the key sends
        rows.push_back(std::move(key));
        // The file must be on disk before the accelerators are built from it, so a failed write
        // ends the helper here.
        if (!WriteHotKeyFile(CHotKeyTable::FileName, rows))
            return false;
        hotKeys.table.Mode = 2;
        hotKeys.table.BuildAccelerators(true, false);
        // Callers assert on this result. Without accelerators a simulated key would do nothing,
        // and a test that expects no order would pass for the wrong reason.
        return hotKeys.table.Accelerators() != nullptr;
    }
    hotkeytest::CTestHotKeys hotKeys;
    std::vector<CString> boxes;
};

// Each case starts from a row that is good for DEMO-A2 and spoils one thing, so the box must name
// that one check. A close of a flat position works out to nothing to sell and so ends in the same
// refusal as a quantity of 0.
TEST_F(StockWatchHotKeys, RefusalsNameTheFirstCheckThatFails)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    const struct {
        const char* name;
        std::function<void(CHotKeyRow&)> edit;
        // True for the case that clears the list's selection before the command is sent.
        bool noSelection;
        const wchar_t* text;
    } cases[] = {
        {"no row selected", [](CHotKeyRow&) {}, true, L"A single row must be selected for hotkey orders."},
        {"special kind as order", [](CHotKeyRow& r) { r.Kind = 5; }, false, L"Hotkey not valid."},
        {"other symbol", [](CHotKeyRow& r) { r.Symbol = _T("IBM"); }, false, L"Hotkey symbol does not match selected row."},
        {"current account", [](CHotKeyRow& r) { r.Account = _T("Current"); }, false,
         L"'Current' account is not valid from this window."},
        {"current destination", [](CHotKeyRow& r) { r.Dest = _T("Current"); }, false,
         L"'Current' destination is not valid from this window."},
        {"current quantity", [](CHotKeyRow& r) { r.Qty = -3; }, false, L"'Current' quantity is not valid from this window."},
        {"best price", [](CHotKeyRow& r) { r.PriceBase = _T("[Best]"); }, false,
         L"'Best' hotkey orders are not valid from this window."},
        {"zero quantity", [](CHotKeyRow& r) { r.Qty = 0; }, false, L"Hotkey order contains an invalid quantity."},
        {"unknown account", [](CHotKeyRow& r) { r.Account = _T("NOBODY"); }, false,
         L"Hotkey order contains an account which is not valid for this trader."},
        {"close of a flat position", [](CHotKeyRow& r) { r.Action = 7; r.Account = _T("DEMO-A5"); }, false,
         L"Hotkey order contains an invalid quantity."},
    };
    // Each case gets a fresh row under its own id, so one case's edit can't leak into the next:
    // the ten cases use 11001 to 11010.
    int id = 11001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        CHotKeyRow& row = hotKeys.AddRow(id);
        row.Account = _T("DEMO-A2");
        c.edit(row);
        const std::size_t before = SentCount();
        // No item has index -1, so this Select clears the state of each row and leaves none
        // selected.
        if (c.noSelection)
            Select(view, -1);
        else
            Select(view, 0);
        // A hot key arrives as a command holding the row's id plus the table's offset. SendMessage
        // returns after the handler has run, so the box can be checked on the next line without
        // pumping.
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id + CHotKeyTable::SecondaryOffset));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(CStringA(boxes[0]), CStringA(c.text));
        // The condition never holds, so the pump runs for its whole wait. An order sent by mistake
        // gets time to reach the peers before the count is compared.
        H.PumpUntil([] { return false; }, 50);
        EXPECT_EQ(SentCount(), before);
        ++id;
    }
}

// The same key is typed on both rows. The symbol row comes first and shows that the binding works,
// so the silence on the label row is the refusal's doing and not a dead key.
TEST_F(StockWatchHotKeys, AKeyTypedOnALabelRowNamedLikeAListedSymbolIsRefused)
{
    // The label "AAPL" shares its text with the symbol row's key.
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("*AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr; }));
    ASSERT_TRUE(view.RowAt(1)->IsText);
    H.Global->Settings.OrderConfirm = false;
    H.Global->Settings.LevelOne = false;
    ASSERT_TRUE(BindSendingKey(VK_F7));
    frame->ShowWindow(SW_SHOWNORMAL);
    // A simulated key goes to the window with the focus, so the frame must be shown and the list
    // focused before any key is typed.
    view.GetListCtrl().SetFocus();
    qel::gui::PumpPending();
    for (const int item : {0, 1}) {
        SCOPED_TRACE(item);
        Boxes.clear();
        Select(view, item);
        // Taken again for each row, because the order from row 0 stays in the peers' record.
        const std::size_t before = SentCount();
        qel::gui::SimulateKeyStroke(VK_F7);
        qel::gui::PumpPending();
        if (item == 0) {
            EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == before + 1; })) << "the symbol row sends";
            EXPECT_TRUE(Boxes.empty());
        } else {
            // The text match with the symbol row must not lend the label that row's quote: the
            // label is judged on its own and has none.
            ASSERT_EQ(Boxes.size(), 1u);
            EXPECT_EQ(CStringA(Boxes[0]), CStringA("No quote data available for selected row."));
            H.PumpUntil([] { return false; }, 100);
            EXPECT_EQ(SentCount(), before) << "no order for a label";
        }
    }
    ::DeleteFile(CHotKeyTable::FileName);
}

// A key whose account is "Default" takes the account holding a position in
// the row's symbol at the lookup level's starting value; a symbol nobody
// holds leaves the order without an account.
TEST_F(StockWatchHotKeys, ADefaultAccountKeyTakesTheAccountHoldingTheSymbol)
{
    CStockWatchFrame* frame = OpenOnList({_T("SPY"), _T("MAPL"), _T("IBM")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    // The account is looked up from the positions, so both must be in the cache first. Without
    // them SPY and MAPL would be refused just as IBM is meant to be.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int i = 0; i < 3; ++i)
            if (view.RowAt(i) == nullptr || view.RowAt(i)->Quote == nullptr)
                return false;
        return H.Global->Cache.GetPositionQty("SPY", _T("DEMO-A3"), 'E') != 0
               && H.Global->Cache.GetPositionQty("MAPL", _T("DEMO-A4"), 'E') != 0;
    })) << H.LogText();
    // The lookup level is a precondition here: the expected accounts hold for this starting value,
    // so a changed default should stop the test before it types a key.
    ASSERT_EQ(H.Global->Settings.AcctByPos, -1);
    H.Global->Settings.OrderConfirm = false;
    H.Global->Settings.LevelOne = false;
    ASSERT_TRUE(BindSendingKey(VK_F7, _T("Default")));
    frame->ShowWindow(SW_SHOWNORMAL);
    view.GetListCtrl().SetFocus();
    qel::gui::PumpPending();
    const struct {
        int item;
        const char* symbol;
        // The holders waited for above: DEMO-A3 has SPY and DEMO-A4 has MAPL, so one key must send
        // for two different accounts depending on the selected row.
        const char* account; // nullptr: refused, nothing sent
    } cases[] = {
        {0, "SPY", "DEMO-A3"},
        {1, "MAPL", "DEMO-A4"},
        {2, "IBM", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        Boxes.clear();
        Select(view, c.item);
        const std::size_t before = SentCount();
        qel::gui::SimulateKeyStroke(VK_F7);
        qel::gui::PumpPending();
        if (c.account == nullptr) {
            ASSERT_TRUE(H.PumpUntil([&] { return !Boxes.empty(); }));
            EXPECT_EQ(CStringA(Boxes[0]), CStringA("Hotkey order does not contain an account."));
            H.PumpUntil([] { return false; }, 100);
            EXPECT_EQ(SentCount(), before);
            continue;
        }
        // Ends on an order or on a box, whichever comes first, so an unexpected refusal fails at
        // once instead of after the full wait.
        H.PumpUntil([&] { return SentCount() == before + 1 || !Boxes.empty(); });
        // The message after << is evaluated only when the assertion fails, which means there is a
        // box, so Boxes[0] is never read from an empty list.
        ASSERT_TRUE(Boxes.empty()) << CStringA(Boxes[0]).GetString();
        ASSERT_EQ(SentCount(), before + 1) << H.LogText();
        // Held in a local because `sent` points into it; a pointer into a temporary result would
        // be left dangling.
        const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
        const CPeerFrame* sent = nullptr;
        // No break: earlier cases' orders are still in the record, and running to the end leaves
        // `sent` on the latest hot key order.
        for (const CPeerFrame& f : orders)
            if (f.Field("Tracking").rfind("Order(StockWatch-Hotkey)", 0) == 0)
                sent = &f;
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->Field("Sym"), c.symbol);
        EXPECT_EQ(sent->Field("Acct"), c.account);
    }
    ::DeleteFile(CHotKeyTable::FileName);
}

// Escape and Space typed into an in-place edit belong to the edit, even
// when a hot key is bound to them: Escape cancels the edit and no order
// goes; with no edit open the same keys send.
TEST_F(StockWatchHotKeys, KeysTypedIntoAnInPlaceEditNeverFireTheirHotKeys)
{
    // The blank row gives an edit that starts without text, beside the symbol row's edit that
    // starts with some.
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("~~~")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr; }));
    H.Global->Settings.OrderConfirm = false;
    H.Global->Settings.LevelOne = false;
    CListCtrl& list = view.GetListCtrl();
    frame->ShowWindow(SW_SHOWNORMAL);
    const struct {
        const char* name;
        UINT key;
        int row; // the row whose text is edited
    } cases[] = {
        {"Escape on a symbol row", VK_ESCAPE, 0},
        {"Escape on a blank row", VK_ESCAPE, 1},
        {"Space on a blank row", VK_SPACE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Binds anew for each case, since the key changes from Escape to Space between them.
        ASSERT_TRUE(BindSendingKey(c.key));

        Select(view, c.row);
        list.SetFocus();
        qel::gui::PumpPending();
        // Serves both halves of the case. The key in the edit must leave the count as it is, and
        // the same key in the list must then raise it by exactly one.
        const std::size_t before = SentCount();
        qel::gui::SimulateKeyStroke(VK_RETURN);
        ASSERT_TRUE(H.PumpUntil([&] { return list.GetEditControl() != nullptr; })) << "Enter opens the edit";
        // The edit exists before it is certain to have the focus. A key typed in between would go
        // to the list, where it is a hot key, and send an order.
        ASSERT_TRUE(H.PumpUntil([&] { return ::GetFocus() == list.GetEditControl()->GetSafeHwnd(); }));
        // Space also has to arrive as a character for the edit to take it; Escape carries no text.
        const LPCTSTR typed = c.key == VK_SPACE ? _T(" ") : nullptr;
        qel::gui::SimulateKeyStroke(c.key, 0, typed);
        qel::gui::PumpPending();
        H.PumpUntil([] { return false; }, 100);
        EXPECT_EQ(SentCount(), before) << "the edit takes the key";
        if (c.key == VK_ESCAPE) {
            EXPECT_EQ(list.GetEditControl(), nullptr) << "Escape cancels the edit";
        } else {
            ASSERT_NE(list.GetEditControl(), nullptr) << "Space stays in the edit";
            // The second half needs the list without an edit, and Space, unlike Escape, has left
            // it open.
            qel::gui::SimulateKeyStroke(VK_ESCAPE);
            ASSERT_TRUE(H.PumpUntil([&] { return list.GetEditControl() == nullptr; }));
        }
        // Neither a cancelled edit nor the typed Space may have added, removed or renamed a row.
        EXPECT_EQ(view.RowCount(), 2) << "nothing was changed";
        EXPECT_EQ(view.RowAt(0)->Symbol.Left(4), CString(_T("AAPL")));

        // No edit open: the same key on the symbol row sends.
        Select(view, 0);
        list.SetFocus();
        qel::gui::PumpPending();
        qel::gui::SimulateKeyStroke(c.key, 0, typed);
        EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == before + 1; })) << "the hot key fires";
        EXPECT_TRUE(Boxes.empty());
        Boxes.clear();
    }
    ::DeleteFile(CHotKeyTable::FileName);
}

TEST_F(StockWatchHotKeys, AKeyWhoseRowLeftTheReloadedFileSaysSoAndSendsNothing)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr; }));
    H.Global->Settings.OrderConfirm = false;
    H.Global->Settings.LevelOne = false;
    // Builds a file row from a copy of a table row. It is called twice for 11001, once for each
    // version of the file.
    const auto keyRow = [this](int id, UINT key) {
        auto row = std::make_unique<CHotKeyRow>(hotKeys.AddRow(id));
        row->Account = _T("DEMO-A2");
        row->Key = static_cast<WORD>(key);
        row->Mode = 1; // the key sends
        return row;
    };
    HotKeyRows both;
    both.push_back(keyRow(11001, VK_F7));
    both.push_back(keyRow(11002, VK_F8));
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, both));
    hotKeys.table.Mode = 2;
    // The accelerators are built here, while the file still has both rows, and are not built again
    // in this test.
    hotKeys.table.BuildAccelerators(true, false);
    ASSERT_NE(hotKeys.table.Accelerators(), nullptr);
    // The file loses F8's row and is read again; the keys stay built.
    HotKeyRows one;
    one.push_back(keyRow(11001, VK_F7));
    ASSERT_TRUE(WriteHotKeyFile(CHotKeyTable::FileName, one));
    // Reloads the rows but not the accelerators. F8 therefore still turns into the command for
    // 11002, whose lookup now finds nothing; that gap between key and row is what the test is
    // about.
    hotKeys.table.LoadHotKeys(false);
    // Proves the row is really gone, so the box below comes from a failed lookup.
    ASSERT_EQ(hotKeys.table.GetRowById(11002), nullptr);
    frame->ShowWindow(SW_SHOWNORMAL);
    view.GetListCtrl().SetFocus();
    Select(view, 0);
    qel::gui::PumpPending();
    Boxes.clear();
    std::size_t before = SentCount();
    qel::gui::SimulateKeyStroke(VK_F8);
    qel::gui::PumpPending();
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(CStringA(Boxes[0]), CStringA("Hotkey does not exist."));
    H.PumpUntil([] { return false; }, 100);
    EXPECT_EQ(SentCount(), before);
    // The row still in the file sends.
    Boxes.clear();
    // Counted again so that F7's order is measured on its own, showing that the reload did not
    // disturb the row that stayed.
    before = SentCount();
    qel::gui::SimulateKeyStroke(VK_F7);
    EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == before + 1; }));
    EXPECT_TRUE(Boxes.empty());
    ::DeleteFile(CHotKeyTable::FileName);
}

// Calls ExecuteHotKeyOrder directly, so its return value can be checked along with the boxes and
// the peers' record.
TEST_F(StockWatchHotKeys, RepeatsStopAtTheFirstFailure)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    H.Global->StationCfg.Features |= 0x2000000;
    H.Global->Settings.HkRepeatBox = true;
    CHotKeyRow& row = hotKeys.AddRow(11001);
    row.Account = _T("DEMO-A2");
    row.Repeat = 3;
    row.Qty = 7;
    ASSERT_TRUE(view.ExecuteHotKeyOrder(row, view.GetSingleSelectedRow(), CString()));
    // The counts here are totals and not differences, because this session has sent no hot key
    // order before: 3 now, still 3 after the refusal, and 4 after the single send.
    EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == 3; })) << SentCount();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0], CString(_T("Are you sure you want to send this order 3 times?")));
    // An account the trader lacks: the first order fails, none goes.
    boxes.clear();
    row.Account = _T("NOBODY");
    EXPECT_FALSE(view.ExecuteHotKeyOrder(row, view.GetSingleSelectedRow(), CString()));
    // One question plus one refusal makes 2. If the loop went on after a failure, three repeats
    // would give 1 + 3 = 4 boxes.
    EXPECT_EQ(boxes.size(), 2u) << "the question, then one refusal";
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(SentCount(), 3u);
    // A count of 0 sends once, without the question.
    boxes.clear();
    row.Account = _T("DEMO-A2");
    // 0 must not be taken literally as "send nothing": the order still goes once.
    row.Repeat = 0;
    EXPECT_TRUE(view.ExecuteHotKeyOrder(row, view.GetSingleSelectedRow(), CString()));
    EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == 4; })) << SentCount();
    EXPECT_TRUE(boxes.empty());
}

TEST_F(StockWatchHotKeys, ASwipeListSendsOncePerEntryUpToItsLimit)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    auto* list = new CStringList;
    // Six entries against a limit of four: with four or fewer, the end of the list and the limit
    // would give the same count and the limit would go untested.
    for (int i = 0; i < 6; ++i)
        list->AddTail(_T("NSDQ"));
    // The settings hold the raw pointer from here on, so the test must not delete it;
    // ClearSwipeLists at the end empties the map.
    H.Global->Settings.SwipeLists.SetAt(_T("FAST"), list);
    H.Global->StationCfg.Features2 |= 0x1;
    H.Global->StationCfg.Features5 |= 0x10;
    CHotKeyRow& row = hotKeys.AddRow(11001);
    row.Account = _T("DEMO-A2");
    // The destination names the list instead of a market, and that is what turns one command into
    // several orders.
    row.Dest = _T("FAST");
    row.Qty = 3;
    const std::size_t before = SentCount();
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    EXPECT_TRUE(H.PumpUntil([&] { return SentCount() == before + 4; })) << SentCount() - before;
    // The fourth order ends the wait above, so a fifth could still be on its way; this gives it
    // time to show up.
    H.PumpUntil([] { return false; }, 300);
    EXPECT_EQ(SentCount(), before + 4) << "the four-destination limit";
    EXPECT_TRUE(boxes.empty());
    // "Current": once, without the list, refused here.
    row.Dest = _T("Current");
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CStringA(boxes[0]), CStringA("'Current' destination is not valid from this window."));
    H.Global->Settings.ClearSwipeLists();
}

TEST_F(StockWatchHotKeys, WithHotKeysToTicketAnIncompleteOrderOpensLevelOneAlone)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    H.Global->Settings.LevelOne = true;
    // The Level I comes alone, even with the option that has one opened on
    // its own bring its time and sales and chart windows.
    H.Global->Settings.LevelOneOpenTasChart = true;
    CHotKeyRow& row = hotKeys.AddRow(11001);
    row.Account = _T("Current");
    const int before = H.Global->CountWindowsOfKind(101);
    // Counts frames of any kind, so a companion window shows up as a second new frame even though
    // the count of kind 101 would still be right.
    const auto frames = H.Global->Frames.GetCount();
    const std::size_t sent = SentCount();
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11001 + CHotKeyTable::SecondaryOffset));
    qel::gui::PumpPending();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(H.Global->CountWindowsOfKind(101), before + 1) << "a Level I window takes the order";
    EXPECT_EQ(H.Global->Frames.GetCount(), frames + 1) << "and no companion window";
    EXPECT_EQ(SentCount(), sent);
    H.Global->Settings.LevelOne = false;
    H.Global->Settings.LevelOneOpenTasChart = false;
}

// With hot keys to ticket only the "Current" values are left for the
// ticket: a "Default" price whose default is off is refused, with the
// order, and nothing is sent at a price of 0.
TEST_F(StockWatchHotKeys, WithHotKeysToTicketADisabledDefaultPriceIsStillRefused)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    H.Global->Settings.LevelOne = true;
    H.Global->Settings.PriceDef = false;
    const struct {
        const char* name;
        const wchar_t* price;
        int priceType;
    } cases[] = {
        {"default price, trailing stop", L"Default", 5},
        {"default price, on close", L"Default", 10},
        {"current price", L"Current", 0},
    };
    int id = 11001;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CHotKeyRow& row = hotKeys.AddRow(id);
        row.Account = _T("DEMO-A2");
        row.PriceBase = c.price;
        row.PriceType = c.priceType;
        boxes.clear();
        const int levelOnes = H.Global->CountWindowsOfKind(101);
        const std::size_t sent = SentCount();
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id + CHotKeyTable::SecondaryOffset));
        qel::gui::PumpPending();
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(H.Global->CountWindowsOfKind(101), levelOnes + 1) << "the order goes to a Level I window";
        // Opening the window doesn't prove that the order was held back, so the peers get time to
        // report one.
        H.PumpUntil([] { return false; }, 100);
        EXPECT_EQ(SentCount(), sent) << "nothing reaches the peers";
        ++id;
    }
    // Without the option the refusal is the box.
    H.Global->Settings.LevelOne = false;
    // After three cases id stands at 11004, so this is a fresh row. It repeats the trailing stop
    // case and differs only in the LevelOne setting.
    CHotKeyRow& row = hotKeys.AddRow(id);
    row.Account = _T("DEMO-A2");
    row.PriceBase = _T("Default");
    row.PriceType = 5;
    boxes.clear();
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id + CHotKeyTable::SecondaryOffset));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(CStringA(boxes[0]), CStringA("'Default' price is not enabled."));
}

// Calls the quantity rule directly with made-up positions, so nothing is sent and the account's
// real position plays no part. Negative positions are short, which makes BUY the closing side for
// them.
TEST_F(StockWatchHotKeys, TheDefaultQuantityFollowsThePosition)
{
    CStockWatchView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    CSettings& s = H.Global->Settings;
    s.QtyPerSym = false;
    const struct {
        const char* name;
        // A positive toClose is a percentage: 50 of 250 is 125, or 200 when rounded up to whole
        // lots. A negative one is a fixed quantity: -70 closes 70. A toInc of -1 fills up to the
        // next lot: 250 needs 50 to reach 300, while 300 is already even and takes a full 100. A
        // toOpen of 0 gives 0 even where the next lot would need 50.
        int toOpen, toClose, toInc;
        bool roundUp;
        const wchar_t* side;
        int position, expected;
    } cases[] = {
        {"flat", 300, -1000, 1000, true, L"BUY", 0, 300},
        {"close rule 50, round lots", 100, 50, 100, true, L"SELL", 250, 200},
        {"close rule 50, no round lots", 100, 50, 100, false, L"SELL", 250, 125},
        {"close rule 40 percent", 100, 40, 100, false, L"BUY", -250, 100},
        {"close rule below 0", 100, -70, 100, false, L"SELL", 250, 70},
        {"open to the next lot", 100, 50, -1, false, L"BUY", 250, 50},
        {"open to a full lot", 100, 50, -1, false, L"BUY", 300, 100},
        {"default quantity 0", 0, 50, -1, false, L"BUY", 250, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.QtyToOpen = c.toOpen;
        s.QtyToClose = c.toClose;
        s.QtyToInc = c.toInc;
        s.RoundUp = c.roundUp;
        // The settings are read at the time of the call, so the four values above must be set
        // first.
        EXPECT_EQ(view->GetDefaultQuantity(c.side, _T("NOLOT"), c.position, _T('E')), c.expected);
    }
}

// Covers the checks made on a finished order, after the row has been turned into a message.
// ValidateHotKeyOrder is called on its own, so nothing is sent.
TEST_F(StockWatchHotKeys, ABuiltOrderPassesOrFailsItsLastChecks)
{
    CStockWatchView* view = Open();
    ASSERT_NE(view, nullptr) << H.LogText();
    // Each order below names this account, so the cache has to know it, or the "good" case could
    // fail for a reason the table doesn't mean to test.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(_T("DEMO-A2")) != nullptr; }));
    // Makes a new passing order for each case; the edit then breaks one part. The limit of 1 is
    // why "stop limit without its stop" fails on the stop alone, and the other stop limit case
    // sets a stop of 2 so that only the limit is missing.
    const auto order = [] {
        auto o = std::make_unique<COrderMsg>();
        o->Qty = 100;
        o->Sym = "AAPL";
        o->Dest = "NSDQ";
        o->Acct = "DEMO-A2";
        o->Tif = 'D';
        o->Side = 'B';
        o->PriceType = PriceTypes::Lmt;
        o->LmtPrice = 1;
        return o;
    };
    const struct {
        const char* name;
        std::function<void(COrderMsg&)> edit;
        // An empty text means the order must pass. The same limit of 0 that is refused for NSDQ
        // passes for "SWIPE".
        const wchar_t* problem;
    } cases[] = {
        {"good", [](COrderMsg&) {}, L""},
        {"no symbol", [](COrderMsg& o) { o.Sym = "  "; }, L"Hotkey order does not contain a symbol."},
        {"no destination", [](COrderMsg& o) { o.Dest = ""; }, L"Hotkey order does not contain a destination."},
        {"no limit", [](COrderMsg& o) { o.LmtPrice = 0; }, L"Hotkey order contains an invalid limit price."},
        {"swipe without a price", [](COrderMsg& o) { o.Dest = "SWIPE"; o.LmtPrice = 0; }, L""},
        {"stop limit without its stop",
         [](COrderMsg& o) { o.PriceType = PriceTypes::LmtStpLmt; o.StpPrice = 0; },
         L"Hotkey order contains an invalid stop price."},
        {"stop limit without its limit",
         [](COrderMsg& o) { o.PriceType = PriceTypes::LmtStpLmt; o.StpPrice = 2; o.LmtPrice = 0; },
         L"Hotkey order contains an invalid limit price."},
        {"unknown price", [](COrderMsg& o) { o.PriceType = PriceTypes::Unknown; }, L"Hotkey order contains an unknown price."},
        {"preference", [](COrderMsg& o) { o.ExecBroker = "A-B"; }, L"Preference can only contain alphanumeric characters."},
        // The second flag word's solicited and pre-open bits name no time in force.
        {"no tif, flagged", [](COrderMsg& o) { o.Tif = '?'; o.OrderFlags2 = 0x4 | 0x80; }, L"Hotkey order does not contain a Tif."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto o = order();
        c.edit(*o);
        boxes.clear();
        const bool passes = view->ValidateHotKeyOrder(*o);
        EXPECT_EQ(passes, c.problem[0] == 0);
        // No box counts as an empty text, so a passing order must also be silent, and a failing
        // one must give its own reason first.
        EXPECT_EQ(CStringA(boxes.empty() ? CString() : boxes[0]), CStringA(c.problem));
    }
}

} // namespace

namespace {

using namespace stockwatch_test;

// Fixture for the commands that close positions or cancel orders for the selected rows. It needs
// no hot keys; the tests send the menu commands and then look at the questions asked and the
// orders that reached the peers.
class StockWatchCovers : public StockWatchWindow {};

// The position belongs to the symbol and not to the row, so three selected rows of AAPL must give
// one close of a quarter, not three.
TEST_F(StockWatchCovers, AQuarterOfThreeRowsOfOneSymbolClosesItOnceAndSStationsGreyAllVisible)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("AAPL"), _T("AAPL")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] {
        return view.RowAt(0)->Quote != nullptr && view.RowAt(2)->Quote != nullptr
               && H.Global->Cache.GetPositionQty("AAPL", _T("DEMO-A2"), 'E') > 0;
    })) << H.LogText();
    // Read from the cache instead of written as a number, so the expected quarter follows whatever
    // the peers gave the account.
    const int held = H.Global->Cache.GetPositionQty("AAPL", _T("DEMO-A2"), 'E');
    H.Global->Settings.MultiCoverConfirm = true;
    H.Global->Settings.OrderConfirm = false;
    std::vector<CString> questions;
    // Covers ask through this hook, so the question is recorded without a box on the screen.
    view.Confirm = [&](const CString& question) {
        questions.push_back(question);
        return IDYES;
    };
    CListCtrl& list = view.GetListCtrl();
    for (int i = 0; i < 3; ++i)
        list.SetItemState(i, LVIS_SELECTED, LVIS_SELECTED);
    const std::size_t before = Peers.ReceivedOrders().size();
    view.SendMessage(WM_COMMAND, 33128);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_NE(questions[0].Find(_T("positions (25%) for the selected symbols")), -1) << CStringA(questions[0]).GetString();
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << H.LogText();
    // The first order ends the wait above; a second or third close for the repeated rows would
    // come just after it.
    H.PumpUntil([] { return false; }, 300);
    int closes = 0;
    // Uses the same rounding setting as the session, so the expectation holds with round lots on
    // or off.
    const std::string quarter =
        std::to_string(CBaseCache::PercentOfQty(held, 25, H.Global->Settings.RoundUp));
    for (const CPeerFrame& f : Peers.ReceivedOrders())
        if (f.Field("Sym") == "AAPL" && f.Field("Acct") == "DEMO-A2" && f.Field("Side") == "S") {
            ++closes;
            EXPECT_EQ(f.Field("Qty"), quarter);
        }
    EXPECT_EQ(closes, 1);

    // An 'S' station: the All Visible covers grey and do nothing.
    H.Global->StationType = _T('S');
    // Stands in for a menu item: it records what the view's update handler decides. It starts
    // enabled, so a false result can come only from a handler that greyed it.
    struct Probe : CCmdUI {
        void Enable(BOOL on) override { enabled = on != FALSE; }
        bool enabled = true;
    } probe;
    probe.m_nID = 33129;
    probe.DoUpdate(&view, FALSE);
    EXPECT_FALSE(probe.enabled);
    questions.clear();
    // Goes past the greyed menu item to the method itself. MultiCoverConfirm is still on, so a
    // cover that got under way would have asked, and an empty list shows that it stopped before
    // that.
    view.CloseAllVisible(19);
    EXPECT_TRUE(questions.empty());
    H.Global->StationType = 0;
}

// A close-out's check may hold a box up while the rows re-sort or the
// window closes: every selected symbol is still covered, and a closed
// window stops the rest.
TEST_F(StockWatchCovers, ACoverTakesTheSelectedSymbolsBeforeItsBoxesReSortOrCloseTheWindow)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("MAPL"), _T("MSFT"), _T("SPY")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    const auto held = [this](const char* sym, LPCTSTR account) {
        return H.Global->Cache.GetPositionQty(sym, account, 'E') != 0;
    };
    // Waits for the positions as well as the quotes, since a symbol with nothing held would have
    // nothing to close and the counts below would not add up.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (int i = 0; i < 4; ++i)
            if (view.RowAt(i) == nullptr || view.RowAt(i)->Quote == nullptr)
                return false;
        return held("MAPL", _T("DEMO-A4")) && held("SPY", _T("DEMO-A3"));
    })) << H.LogText();
    // With both confirmations off, the order check is the one step left at which the test can step
    // in.
    H.Global->Settings.MultiCoverConfirm = false;
    H.Global->Settings.OrderConfirm = false;
    view.SortByHeader(0); // by symbol: AAPL MAPL MSFT SPY
    ASSERT_EQ(CStringA(view.RowAt(1)->Symbol.Left(4)), CStringA("MAPL"));
    // While the first close-out's box is up the trader clicks the header
    // again: the rows turn round under the selection.
    auto check = H.Global->CheckOrderBeforeSendStep;
    int checks = 0;
    std::function<void()> duringBox;
    // Wraps the real check and keeps its answer. On the first order it then runs duringBox, which
    // stands in for what can happen while the check has a box open. The lambda refers to this
    // test's locals, so the original step must be put back before they go out of scope.
    H.Global->CheckOrderBeforeSendStep = [&](COrderMsg& order, CWnd* window, const CQuoteInfo* quote, bool send) {
        const CString answer = check(order, window, quote, send);
        if (checks++ == 0 && duringBox)
            duringBox();
        return answer;
    };
    // Gathers the distinct symbols ordered since index `from`; being a set, it hides duplicates,
    // which is why the number of checks is tested separately.
    const auto closedSymbols = [&](std::size_t from) {
        std::set<std::string> symbols;
        const auto orders = Peers.ReceivedOrders();
        for (std::size_t i = from; i < orders.size(); ++i)
            symbols.insert(orders[i].Field("Sym"));
        return symbols;
    };
    CListCtrl& list = view.GetListCtrl();
    Select(view, 1);
    list.SetItemState(3, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 1 and 3 are MAPL and SPY. Turned round, the list reads SPY MSFT MAPL AAPL, so a loop
    // that went on by row number would find AAPL at row 3 and miss SPY. The symbols must be
    // collected before the first order is checked.
    duringBox = [&] { view.SortByHeader(0); };
    std::size_t before = Peers.ReceivedOrders().size();
    view.SendMessage(WM_COMMAND, 33122);
    // Two symbols, two checks: the re-sort neither repeats one nor drops one.
    EXPECT_EQ(checks, 2);
    ASSERT_TRUE(H.PumpUntil([&] { return closedSymbols(before).size() == 2; })) << H.LogText();
    EXPECT_EQ(closedSymbols(before), (std::set<std::string>{"MAPL", "SPY"}));

    // The window closed from the first box: the second symbol is left alone.
    checks = 0;
    Select(view, 0);
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The window goes while the cover is still running in its view, so the loop has to notice this
    // before it touches the view again. After this command the test uses neither `view` nor
    // `list`.
    duringBox = [&] { frame->DestroyWindow(); };
    before = Peers.ReceivedOrders().size();
    view.SendMessage(WM_COMMAND, 33122);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(H.Global->IsFrameOpen(frame));
    H.PumpUntil([] { return false; }, 200);
    // The first symbol's order still goes, because its check had already given its answer; the
    // second symbol never gets as far as a check.
    EXPECT_EQ(closedSymbols(before).size(), 1u);
    H.Global->CheckOrderBeforeSendStep = check;
}

// The questions of the covers and cancels name their kind in the text and
// the caption; "No" sends nothing, and "Half" never asks.
TEST_F(StockWatchCovers, TheQuestionsNameTheirKindAndNoSendsNothing)
{
    CStockWatchFrame* frame = OpenOnList({_T("AAPL"), _T("MSFT")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(H.PumpUntil([&] { return view.RowAt(0)->Quote != nullptr && view.RowAt(1)->Quote != nullptr; }))
        << H.LogText();
    // Without the hook the view raises real message boxes, which the GUI test layer answers and
    // records. The hook passes on the text alone, so this is the way to see captions and button
    // flags.
    view.MessageBox = nullptr; // the boxes themselves, with their captions
    H.Global->Settings.MultiCoverConfirm = true;
    H.Global->Settings.MultiCxlConfirm = true;
    const struct {
        UINT command;
        const wchar_t* question;
        const wchar_t* caption;
    } cases[] = {
        {33128, L"Are you sure you want to cover all of the positions (25%) for the selected symbols?",
         L"Cover All  Positions Confirmatio (25%)"},
        {33122, L"Are you sure you want to cover all of the positions for the selected symbols?",
         L"Cover All  Positions Confirmatio"},
        {33130, L"Are you sure you want to cover all of the LONG positions for the selected symbols?",
         L"Cover All  LONG Positions Confirmatio"},
        {33318, L"Are you sure you want to cover all of the PUT positions for the selected symbols?",
         L"Cover All  PUT Positions Confirmatio"},
        {32969, L"Are you sure you want to cancel all of the open SELL and SHORT orders for the selected symbols?",
         L"Cancel All Open SELL and SHORT Orders Confirmation"},
    };
    CListCtrl& list = view.GetListCtrl();
    for (const auto& c : cases) {
        // Item -1 addresses the whole list, so this clears the selection before one row is chosen.
        list.SetItemState(-1, 0, LVIS_SELECTED);
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        // Throws away earlier records, so the count below belongs to this command alone.
        qel::gui::TakeMessageBoxRecords();
        const std::size_t before = Peers.ReceivedOrders().size();
        // Must be queued before the command: the box is modal and opens inside SendMessage, which
        // doesn't return until it is answered.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view.SendMessage(WM_COMMAND, c.command);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u) << c.command;
        EXPECT_EQ(boxes[0].text, CString(c.question)) << c.command;
        EXPECT_EQ(boxes[0].caption, CString(c.caption)) << c.command;
        // The second button is the default, which on a Yes/No box is "No", so a stray Enter
        // doesn't close positions or cancel orders.
        EXPECT_EQ(boxes[0].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2)) << c.command;
        H.PumpUntil([] { return false; }, 100);
        EXPECT_EQ(Peers.ReceivedOrders().size(), before) << c.command;
    }
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendMessage(WM_COMMAND, 33129);
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);
    // Just one row was selected before the command, and the wider selection stays even though the
    // answer was "No".
    EXPECT_EQ(list.GetSelectedCount(), 2u) << "an All Visible command selects every row first";
    qel::gui::ClearMessageBoxAnswers();
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    // No answer is queued and MultiCoverConfirm is still on, so the absence of a box is due to the
    // command and not to the settings.
    view.SendMessage(WM_COMMAND, 33121);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "\"Half\" never asks";
}

} // namespace
