// The Level I window's keys and hot keys against the protocol peers: which
// Enter sends under which transmit settings (as typed, through the key
// filter), letters and keypad digits, window cycling, the special hot key
// actions, the hot key order check, the price-step hook and the actions that
// wait for a new symbol's quote.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Time.h"

#include <functional>

namespace {

using namespace levelone_test;
using qel::gui::kInputControl;
using qel::gui::kInputKeypad;
using qel::gui::SimulateKey;
using qel::gui::SimulateKeyStroke;

// Tick value that FakeNow hands back. It takes effect only while SetTickCountHook points at
// FakeNow, which the ten-second test arranges for the length of two ticks; the hook takes a plain
// function, so the value has to live outside the test.
DWORD g_fakeNow = 0;
DWORD FakeNow() { return g_fakeNow; }

// Fixture for the window's key tests. The hot key table is a member, so each test starts with an
// empty one and adds the rows it needs through AddRow. Tests then work in one pattern: Open a
// window, note the number of orders so far, simulate a key or command, and ask Sent whether the
// list grew.
class LevelOneKeys : public LevelOneWindow {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lines after it already use H.Global.
        LevelOneWindow::SetUp();
        InstallOrderSend(*H.Global);
        // No one is there to close a modal dialog, so the hook answers IDOK in its place.
        H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
        // The queue of prepared answers is shared by the whole process: one left from an earlier
        // test would answer the first box of this one.
        qel::gui::ClearMessageBoxAnswers();
        CHotKeyTable::SetInstance(&m_table);
    }
    void TearDown() override
    {
        // The static instance points into this fixture, so it is taken back before the table is
        // destroyed with it.
        CHotKeyTable::SetInstance(nullptr);
        qel::gui::ClearMessageBoxAnswers();
        LevelOneWindow::TearDown();
    }

    // A logged-in window on IBM with a valid order filled in.
    CLevelOneFrame* Open()
    {
        // A successful login is not enough: the orders name DEMO-A1, so the window waits until
        // that account is in the cache.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        OpenNewWindowsCompact(*H.Global);
        CLevelOneFrame* frame = OpenFromMenu();
        if (frame == nullptr || !LoadSymbol(*frame, _T("IBM")))
            return nullptr;
        // FillValid sets no time in force, so the two destinations' records are given DAY here.
        for (const char* dest : {"NSDQ", "ARCA"})
            DestRecord(*H.Global, dest, dest).Tif = _T("DAY");
        CLevelOneForm* form = frame->Form();
        // The lookup keeps a destination from being listed twice if the box already holds it.
        for (LPCTSTR dest : {_T("NSDQ"), _T("ARCA"), _T("NYSE")})
            if (form->m_dest.FindStringExact(-1, dest) < 0)
                form->m_dest.AddString(dest);
        // Filled last, because a quote's arrival replaces fields with defaults and would undo an
        // earlier fill.
        FillValid(*form);
        // Discards the boxes shown while opening, so that tests which count boxes start from none.
        qel::gui::TakeMessageBoxRecords();
        return frame;
    }
    // Fills in a market buy of 100 IBM. The symbol is written with false, which changes the field
    // but does not load the symbol into the window; the tests rely on this to set up a field that
    // differs from the window's symbol.
    static void FillValid(CLevelOneForm& form)
    {
        form.SetSideText(_T("BUY"));
        form.SetQtyText(_T("100"));
        form.SetSymbolText(_T("IBM"), false);
        form.SetPriceText(_T("MKT"));
        form.SetAccountText(_T("DEMO-A1"));
        form.SetDestText(_T("NSDQ"));
    }
    // The whole history of order frames at the peer, in the order received. Cancels are in it too:
    // after a sell at index n, the cancel of it is found at n + 1. Callers therefore compare with
    // a size taken beforehand instead of expecting an absolute count.
    std::vector<CPeerFrame> Orders() const { return ReceivedOrders(Peers); }
    // Whether an order reached the connect peer: waits for one, or (`expected`
    // false) gives a send time to show up.
    bool Sent(std::size_t before, bool expected)
    {
        // A wait for an order may end as soon as it arrives, but absence can only be shown by
        // letting the full time pass. The result is what really happened, not `expected`: with
        // false passed and an order arriving within the 300 ms, the function returns true and the
        // caller's check fails.
        if (expected)
            return H.PumpUntil([&] { return Orders().size() > before; });
        qel::gui::PumpFor(300);
        return Orders().size() > before;
    }
    // Sends the form's order as a sell at `price` (far above the market it
    // rests); whether it reached the connect peer.
    bool SendSell(CLevelOneForm& form, LPCTSTR price)
    {
        form.SetSideText(_T("SELL"));
        form.SetPriceText(price);
        // If no warning appears the answer stays in the queue, where it would answer the next box.
        // Callers that go on to test a question clear the queue first.
        qel::gui::QueueMessageBoxAnswer(IDYES); // the price warning, should it ask
        // Counted before the send, or an order that arrives quickly would already be in the
        // baseline and go unnoticed.
        const std::size_t before = Orders().size();
        form.OnSend();
        return Sent(before, true);
    }
    // Adds a row that runs once and sets the two command ranges, which lie 2000 apart. A row is
    // reached by its own id or by that id plus 2000: for row 11001, command 11001 loads an order
    // row and 13001 executes it. The returned reference stays valid when more rows are added,
    // because the vector holds pointers to the rows.
    CHotKeyRow& AddRow(int id, int kind, int action, LPCTSTR symbol = _T("Current"))
    {
        auto row = std::make_unique<CHotKeyRow>();
        row->Id = static_cast<std::uint16_t>(id);
        row->Kind = kind;
        row->Action = action;
        row->Symbol = symbol;
        row->Repeat = 1;
        m_table.Rows.push_back(std::move(row));
        m_table.PrimaryLow = 11000;
        m_table.PrimaryHigh = 12999;
        m_table.SecondaryLow = 13000;
        m_table.SecondaryHigh = 14999;
        return *m_table.Rows.back();
    }
    static CString Text(CWnd& wnd)
    {
        CString text;
        wnd.GetWindowText(text);
        return text;
    }
    // A combo box passes the focus to the edit control inside it, so a comparison of handles alone
    // would miss it. The child test makes this true for m_symbol when its m_edit has the focus.
    static bool FocusIn(CWnd& control)
    {
        CWnd* focus = CWnd::GetFocus();
        return focus != nullptr && (focus->GetSafeHwnd() == control.GetSafeHwnd() || control.IsChild(focus));
    }

    CHotKeyTable m_table;
};

// ---------------------------------------------------------------- Enter

TEST_F(LevelOneKeys, EachEnterSendsOnlyUnderItsTransmitSettings)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSettings& settings = H.Global->Settings;
    // HeldMain is a key-down flagged as an automatic repeat, as opposed to the fresh press of
    // Main.
    enum Key { Main, Keypad, CtrlEnter, HeldMain };
    struct Case {
        const char* name;
        Key key;
        bool transmitKey, transmitKeySym, enterXmit, enterXmitSymbol;
        bool inSymbol;
        bool sends;
    };
    // TransmitKey and TransmitKeySym govern the keypad's Enter, EnterXmit and EnterXmitSymbol the
    // main one. The first row has TransmitKey on and the first keypad row has EnterXmit on, and
    // neither sends, so one key's setting does not leak into the other. The two symbol settings
    // hold a send back: with the cursor in the symbol field, Enter sends under EnterXmit alone,
    // but not once EnterXmitSymbol is on as well. Ctrl+Enter sends with all four off.
    const Case cases[] = {
        {"Enter, EnterXmit off", Main, true, false, false, false, false, false},
        {"Enter, EnterXmit on", Main, false, false, true, false, false, true},
        {"Enter in the symbol, EnterXmitSymbol", Main, false, false, true, true, true, false},
        {"Enter in the symbol, EnterXmit alone", Main, false, false, true, false, true, true},
        {"Enter held down, EnterXmit on", HeldMain, false, false, true, false, false, false},
        {"Ctrl+Enter in the symbol, all off", CtrlEnter, false, false, false, false, true, true},
        {"keypad Enter, TransmitKey off", Keypad, false, false, true, false, false, false},
        {"keypad Enter, TransmitKey on", Keypad, true, false, false, false, false, true},
        {"keypad Enter in the symbol, TransmitKeySym", Keypad, true, true, false, false, true, false},
        {"keypad Enter in the symbol, TransmitKey alone", Keypad, true, false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.TransmitKey = c.transmitKey;
        settings.TransmitKeySym = c.transmitKeySym;
        settings.EnterXmit = c.enterXmit;
        settings.EnterXmitSymbol = c.enterXmitSymbol;
        CLevelOneForm* form = frame->Form();
        // Filled again for each case, since a send in the case before may have changed the fields.
        FillValid(*form);
        if (c.inSymbol)
            form->m_symbol.m_edit.SetFocus();
        else
            form->m_qty.SetFocus();
        const std::size_t before = Orders().size();
        switch (c.key) {
        case Main: SimulateKeyStroke(VK_RETURN, 0, L"\r"); break;
        case Keypad: SimulateKeyStroke(VK_RETURN, kInputKeypad, L"\r"); break;
        case HeldMain:
            // The final true marks the key-down as a repeat. Without it this would be the same
            // press as in the Main case and would send.
            SimulateKey(VK_RETURN, true, 0, L"\r", true);
            SimulateKey(VK_RETURN, false);
            break;
        case CtrlEnter:
            // Ctrl goes down here and stays down until after Sent has pumped the messages, so the
            // modifier still holds when the window handles Enter.
            SimulateKey(VK_CONTROL, true, kInputControl);
            SimulateKeyStroke(VK_RETURN, kInputControl, L"\r");
            break;
        }
        EXPECT_EQ(Sent(before, c.sends), c.sends);
        // Released before the next case, whose keys would otherwise be typed with Ctrl held.
        if (c.key == CtrlEnter) {
            SimulateKey(VK_CONTROL, false);
            qel::gui::PumpPending();
        }
        // The closing bracket in the prefix matters: orders from hot key rows are tracked as
        // "Order(L1OE-Hotkey)", so "Order(L1OE)" shows that this one was sent from the form. rfind
        // with position 0 returns 0 only if the text starts with the prefix.
        if (c.sends) {
            const CPeerFrame order = Orders().back();
            EXPECT_EQ(order.Field("Sym"), "IBM");
            EXPECT_EQ(order.Field("Tracking").rfind("Order(L1OE)", 0), 0u);
        }
    }
}

TEST_F(LevelOneKeys, EnterInTheSymbolFieldLoadsANewSymbolAndTheSendKeyWaitsForItsQuote)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSettings& settings = H.Global->Settings;
    settings.EnterXmit = settings.EnterXmitSymbol = true;
    CLevelOneForm* form = frame->Form();
    form->SetSymbolText(_T("MSFT"), false);
    form->m_symbol.m_edit.SetFocus();
    const std::size_t before = Orders().size();
    SimulateKeyStroke(VK_RETURN, 0, L"\r");
    // The row's quote may be null while the new symbol loads, hence the check ahead of reading its
    // Sym.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Row().Quote != nullptr && frame->Row().Quote->Sym == "MSFT"; }));
    // Checked after the quote has come, so that a send put off until the quote would be caught
    // too.
    EXPECT_FALSE(Sent(before, false)) << "the symbol is applied, nothing sent";

    // The send key on a new symbol: the order goes once its quote is in,
    // prefilled by the window's defaults.
    frame->DefDest = _T("NSDQ");
    frame->DefAcct = _T("DEMO-A1");
    FillValid(*frame->Form());
    // Must follow FillValid, which writes IBM into the field.
    frame->Form()->SetSymbolText(_T("AAPL"), false);
    // Spare answers keep an unexpected box from blocking the test. The boxes are not tolerated:
    // the loop below turns each into a failure.
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    frame->OnHotKeyPrepare();
    // Either state is correct at this point: the order still waits for AAPL's quote, or it has
    // already gone out.
    EXPECT_TRUE(frame->PendingSymbolSend || Orders().size() > before);
    const bool sent = Sent(before, true);
    // Reported before the assertion on `sent`, so that when the order was refused the log shows
    // the text of the box that refused it.
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << CStringA(box.text).GetString();
    ASSERT_TRUE(sent);
    EXPECT_EQ(Orders().back().Field("Sym"), "AAPL");
    EXPECT_FALSE(frame->PendingSymbolSend);

    // An empty symbol field asks for one.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // With nothing in the field there is no quote to wait for: the send key must stop with a
    // single box.
    frame->Form()->SetSymbolText(CString(), false);
    frame->OnHotKeyPrepare();
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Please enter a symbol.")));
    EXPECT_EQ(boxes[0].caption, CString(_T("Level I Order Entry")));
}

// An exchange's quote ("IBM.N"): the field shows the quote's own symbol, and
// neither leaving the field nor the send key takes that for the composite.
TEST_F(LevelOneKeys, AnExchangesQuoteStaysThroughFocusLossAndTheSendKey)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLevelOneForm* form = frame->Form();
    form->SetSymbolText(_T("IBM.N"), false);
    form->m_symbol.m_edit.SetFocus();
    SimulateKeyStroke(VK_RETURN, 0, L"\r");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->GetSymbol() == _T("IBM.N"); })) << H.LogText();
    // From here on the two differ by design: the field reads IBM while the window's row holds
    // IBM.N. Code that compares them as plain text would see a changed symbol and load IBM in
    // place of the exchange's quote.
    EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
    EXPECT_EQ(frame->Row().Symbol, CString(_T("IBM.N")));
    EXPECT_EQ(form->m_symbol.m_crBackground, COLORREF(0x181818)) << "the box does not show a changed symbol";
    // Counts quote requests of this window's frame id only. The baseline is taken once IBM.N is
    // loaded; an equal count at the end proves that neither the focus change nor the send asked
    // for another quote.
    const auto windowsRequests = [&] { return QuoteRequestsOf(Peers, frame->GetFrameId()); };
    const std::size_t requests = windowsRequests().size();

    form->m_qty.SetFocus();
    qel::gui::PumpPending();
    EXPECT_EQ(frame->Row().Symbol, CString(_T("IBM.N"))) << "leaving the field";

    // The order filled in again (the quote's defaults replaced it), with
    // the field as the reply left it.
    FillValid(*form);
    form->SetSymbolText(_T("IBM"), false);
    for (int i = 0; i < 3; ++i)
        qel::gui::QueueMessageBoxAnswer(IDOK);
    const std::size_t before = Orders().size();
    frame->OnHotKeyPrepare();
    // A pending send would mean that the field's IBM was taken for a new symbol.
    EXPECT_FALSE(frame->PendingSymbolSend) << "the send key does not wait for another quote";
    EXPECT_TRUE(Sent(before, true));
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << CStringA(box.text).GetString();
    EXPECT_EQ(frame->GetSymbol(), CString(_T("IBM.N")));
    EXPECT_EQ(windowsRequests().size(), requests) << "no other quote asked for";
}

// ------------------------------------------------- letters and the keypad

TEST_F(LevelOneKeys, ALetterInTheQuantityGoesToTheSymbolAndKeypadEnterGoesBackUnlessASymbolWasPicked)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSettings& settings = H.Global->Settings;
    settings.AlphaSym = true;
    settings.TransmitKey = settings.TransmitKeySym = true;
    CLevelOneForm* form = frame->Form();
    form->m_qty.SetFocus();
    SimulateKeyStroke('M', 0, L"m");
    qel::gui::PumpPending();
    EXPECT_TRUE(FocusIn(form->m_symbol));
    EXPECT_EQ(Text(form->m_symbol.m_edit), CString(_T("M")));
    int start = -1, end = -1;
    // The caret must stand after the moved letter with nothing selected. With the M selected (0 to
    // 1), the next letter typed would replace it instead of continuing the symbol.
    form->m_symbol.m_edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(Text(form->m_qty), CString(_T("100"))) << "the quantity keeps its text";

    SimulateKeyStroke(VK_RETURN, kInputKeypad, L"\r");
    qel::gui::PumpPending();
    EXPECT_TRUE(FocusIn(form->m_qty));
    // Going back selects the whole quantity, 0 to 3 for "100", so the next digit typed replaces
    // it.
    form->m_qty.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, Text(form->m_qty).GetLength());

    // A symbol then picked from the symbol list is the trader's choice:
    // keypad Enter stays in the symbol field.
    form->m_symbol.AddString(_T("MSFT"));
    SimulateKeyStroke('M', 0, L"m");
    qel::gui::PumpPending();
    ASSERT_TRUE(FocusIn(form->m_symbol));
    form->m_symbol.SetCurSel(form->m_symbol.FindStringExact(-1, _T("MSFT")));
    // Selecting an entry by code sends the parent no notification, so the message that a pick from
    // the list would cause is sent by hand. It is what makes the window take MSFT as its symbol.
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_SYMBOL, CBN_SELENDOK),
                      reinterpret_cast<LPARAM>(form->m_symbol.GetSafeHwnd()));
    EXPECT_EQ(frame->Row().Symbol, CString(_T("MSFT")));
    SimulateKeyStroke(VK_RETURN, kInputKeypad, L"\r");
    qel::gui::PumpPending();
    EXPECT_TRUE(FocusIn(form->m_symbol));
    EXPECT_FALSE(FocusIn(form->m_qty));

    // Without the transmit keys the form's own Enter in the symbol field
    // goes back the same way.
    settings.TransmitKey = settings.TransmitKeySym = false;
    // The pick left the focus in the symbol field; the letter has to start from the quantity again
    // for there to be a field to go back to.
    form->m_qty.SetFocus();
    SimulateKeyStroke('A', 0, L"a");
    qel::gui::PumpPending();
    ASSERT_TRUE(FocusIn(form->m_symbol));
    SimulateKeyStroke(VK_RETURN, 0, L"\r");
    qel::gui::PumpPending();
    EXPECT_TRUE(FocusIn(form->m_qty));
    form->m_qty.GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, Text(form->m_qty).GetLength());
}

TEST_F(LevelOneKeys, KeypadDigitsSetQuantityStepsOrTypeTheDigitWithExactQtyAndCtrl)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSettings& settings = H.Global->Settings;
    settings.NumPadQty = settings.QuickOeQty = true;
    CLevelOneForm* form = frame->Form();
    // The focus is in the price on purpose: the digit must change the quantity although another
    // field would normally receive it.
    form->m_price.m_combo.SetFocus();
    SimulateKeyStroke(VK_NUMPAD5, kInputKeypad, L"5");
    qel::gui::PumpPending();
    // Compared with the step table and with the literal 500, so a change of the step for key 5
    // shows up as well as a wrong lookup.
    EXPECT_EQ(form->GetQtyText(), H.Global->GetQtyStepText(5, false));
    EXPECT_EQ(form->GetQtyText(), CString(_T("500")));

    // Ctrl empties the quantity, then each digit is appended.
    settings.QuickOEExactQty = true;
    // Ctrl stays down across all three digits, since pressing it is what empties the field. The
    // 500 from before is dropped, then 1, 2 and 5 are appended to give 125; releasing Ctrl in
    // between would start over with each digit.
    SimulateKey(VK_CONTROL, true, kInputControl);
    for (UINT key : {VK_NUMPAD1, VK_NUMPAD2, VK_NUMPAD5})
        SimulateKeyStroke(key, kInputKeypad | kInputControl, nullptr);
    qel::gui::PumpPending();
    SimulateKey(VK_CONTROL, false);
    qel::gui::PumpPending();
    EXPECT_EQ(form->GetQtyText(), CString(_T("125")));

    // Without QuickOeQty the digit is typed into the quantity field.
    settings.QuickOeQty = false;
    form->SetQtyText(_T("1"));
    form->m_price.m_combo.SetFocus();
    SimulateKeyStroke(VK_NUMPAD7, kInputKeypad, L"7");
    qel::gui::PumpPending();
    // Only the move of the focus is checked here, not the text, because the character arrives
    // separately.
    EXPECT_TRUE(FocusIn(form->m_qty));
    // (the digit follows as a posted character)
    // ... and typed in the field itself, it stays the field's own.
    form->SetQtyText(CString());
    // Starting from an empty field, the result must be "3": a digit both typed by the field and
    // forwarded by the key filter would give "33".
    SimulateKeyStroke(VK_NUMPAD3, kInputKeypad, L"3");
    qel::gui::PumpPending();
    EXPECT_EQ(form->GetQtyText(), CString(_T("3")));
}

TEST_F(LevelOneKeys, CtrlTabAndCtrlArrowsCycleTheWindows)
{
    CLevelOneFrame* first = Open();
    ASSERT_NE(first, nullptr);
    CLevelOneFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->Form()->m_qty.SetFocus();
    qel::gui::PumpPending();
    ASSERT_EQ(::GetActiveWindow(), second->GetSafeHwnd());
    // Ctrl is released only after the pump, so that the key is handled while it is held, and the
    // active window is read after both.
    const auto press = [](UINT key) {
        SimulateKey(VK_CONTROL, true, kInputControl);
        SimulateKeyStroke(key, kInputControl, key == VK_TAB ? L"\t" : nullptr);
        qel::gui::PumpPending();
        SimulateKey(VK_CONTROL, false);
        qel::gui::PumpPending();
        return ::GetActiveWindow();
    };
    EXPECT_EQ(press(VK_LEFT), first->GetSafeHwnd()) << "Ctrl+Left: the previous window";
    EXPECT_EQ(press(VK_RIGHT), second->GetSafeHwnd()) << "Ctrl+Right: the next one";
    // Checks only that the second window was left, not which window became active.
    EXPECT_NE(press(VK_TAB), second->GetSafeHwnd()) << "Ctrl+Tab: the next one after it";
}

// ------------------------------------------------------- special hot keys

TEST_F(LevelOneKeys, CancelAllSellShortAsksAndOnlyYesCancels)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // A resting sell far above the market.
    ASSERT_TRUE(SendSell(*frame->Form(), _T("999")));
    // Given a list, CancelOrdersBySide collects the matching open orders into it and sends no
    // cancel, so it can serve as a query and be polled. The wait is needed because the peer has
    // the order before the cache knows it as open.
    ASSERT_TRUE(H.PumpUntil([&] {
        CList<COrderUpdateItem*> open;
        H.Global->Cache.CancelOrdersBySide(_T("IBM"), '?', CString(), 'E', nullptr, &open, CString());
        return !open.IsEmpty();
    }));
    // SendSell may have left its IDYES in the queue. It would be used ahead of the IDNO below and
    // confirm the very cancel that must be declined.
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::TakeMessageBoxRecords();

    AddRow(11000, 3, 26);
    H.Global->Settings.MultiCxlConfirm = true;
    const std::size_t sent = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDNO);
    frame->SendMessage(WM_COMMAND, 11000);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Are you sure you want to cancel all of the open SELL and SHORT orders for IBM?")));
    EXPECT_EQ(boxes[0].caption, CString(_T("Cancel All Open SELL and SHORT Orders Confirmation")));
    // MB_DEFBUTTON2 makes No the default button, so pressing Enter on the question does not cancel
    // anything.
    EXPECT_EQ(boxes[0].type & (MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_FALSE(Sent(sent, false)) << "No cancels nothing";

    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->SendMessage(WM_COMMAND, 11000);
    // The baseline is still the one from before the declined run, so exactly that run's silence
    // and this one's cancel are told apart.
    ASSERT_TRUE(Sent(sent, true));
    EXPECT_EQ(Orders().back().Field("Tracking").rfind("Cancel(AllSellAndShort)", 0), 0u) << Orders().back().Text;
    EXPECT_EQ(qel::gui::TakeMessageBoxRecords().size(), 1u);

    // Without the confirmation setting nothing is asked.
    H.Global->Settings.MultiCxlConfirm = false;
    // The sell was cancelled by the run before, so this checks only that no question appears, not
    // that another cancel goes out.
    frame->SendMessage(WM_COMMAND, 11000);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

// "Cxl Last" cancels one order of the symbol: the newest with the cancel
// sequence option on (last in, first out), else the oldest.
TEST_F(LevelOneKeys, CxlLastCancelsTheNewestOrTheOldestOpenOrderOfTheSymbol)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLevelOneForm* form = frame->Form();
    // Server record numbers, oldest order first; the cases below pick the expected order by its
    // index.
    std::vector<int> ids;
    for (LPCTSTR price : {_T("997"), _T("998"), _T("999")}) {
        FillValid(*form);
        ASSERT_TRUE(SendSell(*form, price));
        // The number of open orders to wait for, this one included: 1, 2, then 3.
        const std::size_t count = ids.size() + 1;
        // Each accepted before the next goes.
        ASSERT_TRUE(H.PumpUntil([&] {
            CList<COrderUpdateItem*> open;
            H.Global->Cache.CancelOrdersBySide(_T("IBM"), ';', CString(), 'E', nullptr, &open, CString());
            return static_cast<std::size_t>(open.GetCount()) == count;
        }));
        CList<COrderUpdateItem*> open;
        H.Global->Cache.CancelOrdersBySide(_T("IBM"), ';', CString(), 'E', nullptr, &open, CString());
        for (POSITION pos = open.GetHeadPosition(); pos != nullptr;) {
            const int id = open.GetNext(pos)->RecordId;
            // The list holds the earlier orders as well, so only numbers not seen before are
            // added. After the second send it has two entries, of which one is known, and just the
            // new one is appended. This keeps `ids` in sending order whatever order the list comes
            // in.
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
    }
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(ids.size(), 3u);

    AddRow(11001, 3, 9);
    // The newest goes first, ids[2], which leaves ids[0] and ids[1] open; with the option off the
    // next key must then take ids[0]. The middle order is the one neither run may touch.
    const struct {
        bool lifo;
        int recordId;
    } cases[] = {{true, ids[2]}, {false, ids[0]}};
    for (const auto& c : cases) {
        H.Global->Settings.CxlSeqLifo = c.lifo;
        const std::size_t before = Orders().size();
        frame->SendMessage(WM_COMMAND, 11001);
        ASSERT_TRUE(Sent(before, true)) << "lifo " << c.lifo;
        const CPeerFrame cancel = Orders().back();
        EXPECT_EQ(cancel.Field("RecordId"), std::to_string(c.recordId)) << cancel.Text;
        EXPECT_EQ(Orders().size(), before + 1) << "one order only";
        // Its cancel answered before the next key.
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindOrderByNumber(c.recordId) == nullptr ||
                                             H.Global->Cache.FindOrderByNumber(c.recordId)->LvsQty == 0; }));
    }
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "nothing asked";
}

// "Cancel All" run while the server has not yet accepted an order: the
// order is cancelled as soon as its acknowledgement comes.
TEST_F(LevelOneKeys, CancelAllBeforeTheAcknowledgementCancelsTheOrderOnceAccepted)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLevelOneForm* form = frame->Form();
    // A loaded server: the new order waits unanswered.
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->HoldRequests([](const CPeerFrame& f) { return f.Type == MsgTypes::OrderMsg; });
    const std::size_t before = Orders().size();
    // Succeeds although the requests are held: the peer records the frame on arrival and withholds
    // only the answer.
    ASSERT_TRUE(SendSell(*form, _T("999")));
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::TakeMessageBoxRecords();

    H.Global->Settings.MultiCxlConfirm = false;
    H.Global->Services.CancelAllOpenOrders(frame);
    // The sell itself stands at index `before`, so the comparison is with one more than that.
    // Without an acknowledgement there is no server number that a cancel could carry.
    EXPECT_FALSE(Sent(before + 1, false)) << "nothing to cancel by number yet";

    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->ReleaseHeldRequests();
    ASSERT_TRUE(Sent(before + 1, true)) << H.LogText();
    // The frame right after the sell, which sits at `before`.
    const CPeerFrame cancel = Orders()[before + 1];
    EXPECT_EQ(cancel.Field("Tracking").rfind("Cancel(AllOrders)", 0), 0u) << cancel.Text;
    // The order the server accepted is the one cancelled, and it closes.
    ASSERT_TRUE(H.PumpUntil([&] {
        CList<COrderUpdateItem*> open;
        H.Global->Cache.CancelOrdersBySide(_T("IBM"), ';', CString(), 'E', nullptr, &open, CString());
        return open.IsEmpty();
    })) << H.LogText();
    // The number comes from the cancel and is looked up in the cache, which ties the cancel to the
    // order the server accepted.
    const COrderUpdateItem* order = H.Global->Cache.FindOrderByNumber(std::stoi(cancel.Field("RecordId")));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->LvsQty, 0);
    EXPECT_EQ(order->Sym, "IBM");
}

TEST_F(LevelOneKeys, NextAndPrevDestWrapRoundTheDestinationBox)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CComboBox& dest = frame->Form()->m_dest;
    AddRow(11000, 3, 52);
    AddRow(11001, 3, 53);
    // Starts on the last entry so that one step forward has to wrap to index 0, and one step back
    // from there has to wrap to the end again.
    dest.SetCurSel(dest.GetCount() - 1);
    frame->SendMessage(WM_COMMAND, 11000);
    EXPECT_EQ(dest.GetCurSel(), 0);
    frame->SendMessage(WM_COMMAND, 11001);
    EXPECT_EQ(dest.GetCurSel(), dest.GetCount() - 1);
    // With the cycling list, its entries in turn, wrapping.
    H.Global->Settings.DestMapList.AddTail(_T("NSDQ"));
    H.Global->Settings.DestMapList.AddTail(_T("ARCA"));
    // ARCA is the last entry of the two-entry cycling list, so the next one is NSDQ by wrapping.
    frame->Form()->SetDestText(_T("ARCA"));
    frame->SendMessage(WM_COMMAND, 13000); // the load-and-go id runs the special row too
    EXPECT_EQ(frame->Form()->GetDestText(), CString(_T("NSDQ")));
    H.Global->Settings.DestMapList.RemoveAll();
}

// ----------------------------------------------------- the hot key order

TEST_F(LevelOneKeys, TheHotKeyOrderCheckReportsTheFirstFaultInOrder)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // One order with every fault at once. It is passed on from step to step, so the mends add up
    // and each message shows which check comes next.
    COrderMsg order;
    order.Side = 0;
    order.Qty = 0;
    order.Sym = "  ";
    order.PriceType = 5;
    order.Acct = "";
    order.Dest = "";
    order.ExecBroker = "A-B";
    order.Tif = '?';
    // Each step mends the fault reported before it.
    struct Step {
        std::function<void(COrderMsg&)> mend;
        const wchar_t* message;
    };
    // The order of the steps is the order of the checks. At the third step side and quantity are
    // good and the symbol is two blanks, which counts as no symbol. Price types 5 and 7 fail for
    // want of a limit and a stop price, 0 is unknown, and 1 needs no price. An empty account and
    // one the trader does not have are separate faults.
    const Step steps[] = {
        {[](COrderMsg&) {}, L"Hotkey order does not contain a side."},
        {[](COrderMsg& o) { o.Side = 'B'; }, L"Hotkey order contains an invalid quantity."},
        {[](COrderMsg& o) { o.Qty = 100; }, L"Hotkey order does not contain a symbol."},
        {[](COrderMsg& o) { o.Sym = "IBM"; }, L"Hotkey order contains an invalid limit price."},
        {[](COrderMsg& o) { o.PriceType = 7; }, L"Hotkey order contains an invalid stop price."},
        {[](COrderMsg& o) { o.PriceType = 0; }, L"Hotkey order contains an unknown price."},
        {[](COrderMsg& o) { o.PriceType = 1; }, L"Hotkey order does not contain an account."},
        {[](COrderMsg& o) { o.Acct = "NOPE"; }, L"Hotkey order contains an account which is not valid for this trader."},
        {[](COrderMsg& o) { o.Acct = "DEMO-A1"; }, L"Hotkey order does not contain a destination."},
        {[](COrderMsg& o) { o.Dest = "NSDQ"; }, L"Preference can only contain alphanumeric characters."},
        {[](COrderMsg& o) { o.ExecBroker = "AB1"; }, L"Hotkey order does not contain a Tif."},
        {[](COrderMsg& o) { o.Tif = 'D'; }, nullptr},
    };
    for (const Step& step : steps) {
        step.mend(order);
        SCOPED_TRACE(step.message != nullptr ? CStringA(step.message).GetString() : "passes");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The check must both return false and show one box for a fault; the last step has no
        // message and must pass silently.
        EXPECT_EQ(frame->CheckHotKeyOrder(order), step.message == nullptr);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (step.message == nullptr) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString(step.message));
        EXPECT_EQ(boxes[0].caption, CString(_T("Level I Order Entry")));
        EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
    }
    // The passing step showed no box, so its answer is still queued.
    qel::gui::ClearMessageBoxAnswers();
    // A limit without a price passes to SWIPE.
    order.PriceType = 5;
    // The same missing limit price that the fourth step reported; only the destination makes it
    // acceptable.
    order.LmtPrice = 0;
    order.Dest = "SWIPE";
    EXPECT_TRUE(frame->CheckHotKeyOrder(order));
}

TEST_F(LevelOneKeys, WithLevelOneAFailingHotKeyOrderOpensACentredWindowForIt)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    H.Global->Settings.LevelOne = true;
    constexpr unsigned RepeatRight = 0x2000000; // Features
    H.Global->StationCfg.Features |= RepeatRight;
    AddRow(11000, 4, 1).Repeat = 3;
    // The order message does not name its row. The frame's HotKeyId is the link through which the
    // new window learns the row's repeat count of 3.
    frame->HotKeyId = 11000;
    // Complete except for the account, which is left unset: that is the fault that makes the check
    // fail.
    COrderMsg order;
    order.Side = 'B';
    order.Qty = 200;
    order.Sym = "IBM";
    order.PriceType = 1;
    order.Dest = "NSDQ";
    order.Tif = 'D';
    const auto count = H.Global->Frames.GetCount();
    EXPECT_FALSE(frame->CheckHotKeyOrder(order));
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "no message: the window shows the order";
    ASSERT_EQ(H.Global->Frames.GetCount(), count + 1);
    // The newly opened frame is the last in the list.
    auto* opened = dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened->OrderToLoad, nullptr);
    EXPECT_EQ(opened->OrderToLoad->Qty, 200);
    EXPECT_EQ(opened->Opening.Repeat, 3);
    EXPECT_EQ(opened->Form()->GetQtyText(), CString(_T("200")));
    CRect over, shown;
    frame->GetWindowRect(&over);
    opened->GetWindowRect(&shown);
    EXPECT_EQ(opened->Opening.CentreToken, frame->GetFrameId());
    EXPECT_TRUE(over.PtInRect(shown.TopLeft())) << "placed over the window it came from";
    EXPECT_GT(shown.top, over.top) << "moved down by a caption over another Level I window";

    // Without the repeat right the window sends the order once.
    H.Global->StationCfg.Features &= ~RepeatRight;
    EXPECT_FALSE(frame->CheckHotKeyOrder(order));
    auto* once = dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(once, nullptr);
    // Guards against reading the first window again if no second one was opened.
    ASSERT_NE(once, opened);
    // The row still says 3; without the right the count handed to the window is 1.
    EXPECT_EQ(once->Opening.Repeat, 1);
}

// -------------------------------------------------------- the price step

TEST_F(LevelOneKeys, AnArrowOnAPriceWordTakesTheSidesDefaultPriceOnlyWithPriceDef)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CLevelOneForm* form = frame->Form();
    frame->PriceAsNum = false;
    frame->OrderSettings.BuyPrice = _T("(Ask)");
    frame->OrderSettings.BuyInc = 0.02;
    frame->OrderSettings.SellPrice = _T("(Bid)");
    frame->OrderSettings.SellInc = 0;
    // The window's own and the program-wide default prices are set alike, so the result does not
    // depend on whether the symbol has opened, which decides between the two.
    H.Global->Settings.BuyPricePre = _T("(Ask)");
    H.Global->Settings.BuyIncPre = 0.02;
    H.Global->Settings.SellPricePre = _T("(Bid)");
    H.Global->Settings.SellIncPre = 0;
    struct Case {
        const char* name;
        bool priceDef;
        LPCTSTR side, price, after;
        bool steps;
    };
    // `after` is the text the hook leaves in the price field and `steps` its result, whether the
    // arrow may go on to step. A number is left alone. MKT for a buy becomes the ask with its
    // increment, "(Ask) + .02"; a short sale takes the sell default, whose zero increment is not
    // shown. Without a side the field is emptied and the hook still returns true.
    const Case cases[] = {
        {"a number steps", true, _T("BUY"), _T("160.5"), _T("160.5"), true},
        {"MKT, PriceDef off", false, _T("BUY"), _T("MKT"), _T("MKT"), false},
        {"MKT, BUY", true, _T("BUY"), _T("MKT"), _T("(Ask) + .02"), true},
        {"MKT, SSHRT", true, _T("SSHRT"), _T("MKT"), _T("(Bid)"), true},
        {"MKT, no side", true, _T(""), _T("MKT"), _T(""), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame->OrderSettings.PriceDef = c.priceDef;
        form->SetSideText(c.side);
        form->SetPriceText(c.price);
        EXPECT_EQ(frame->OnHotKeyOrder(), c.steps);
        EXPECT_EQ(form->GetPriceText(), CString(c.after));
    }
    // In Quick OE mode the arrow keys go through the order-entry keys, which
    // ask the hook before they step.
    frame->OrderSettings.PriceDef = true;
    // The default price must now arrive as a number, which is what the comparison below reads.
    frame->PriceAsNum = true;
    form->SetSideText(_T("BUY"));
    form->SetPriceText(_T("MKT"));
    frame->ToggleQuickOe();
    ASSERT_TRUE(frame->QuickOeMode);
    SimulateKeyStroke(VK_UP);
    qel::gui::PumpPending();
    const double ask = frame->Row().Quote->AskPrice;
    // Only a lower bound: with an ask of 162.25 the price must be at least 162.27, and the size of
    // the arrow's own step is not pinned. The 1e-9 absorbs rounding.
    EXPECT_GT(StringToDouble(form->GetPriceText()), ask + 0.02 - 1e-9) << CStringA(form->GetPriceText()).GetString();
    frame->ToggleQuickOe();
}

// ------------------------------------------------------- pending actions

TEST_F(LevelOneKeys, AHotKeyForAnotherSymbolWaitsForItsQuoteAndASecondExecuteDoesNothing)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    AddRow(11000, 4, 1, _T("MSFT"));
    AddRow(11001, 4, 2, _T("AAPL"));
    // Row 11000 through the execute range, hence 13000.
    frame->SendMessage(WM_COMMAND, 13000);
    EXPECT_TRUE(frame->PendingHotKeyExec) << "MSFT has no quote yet";
    EXPECT_EQ(frame->Form()->GetSymbolText(), CString(_T("MSFT")));
    frame->SendMessage(WM_COMMAND, 13001);
    // HotKeyId holds the row's id, not the command's. Still 11000, it shows that the second
    // command did not replace the waiting one.
    EXPECT_EQ(frame->HotKeyId, 11000) << "a second execute while one waits does nothing";
    EXPECT_EQ(frame->Row().Symbol, CString(_T("MSFT")));
    // The row names no order the check would let through: its box is
    // answered when the reply runs it.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(H.PumpUntil([&] { return !frame->PendingHotKeyExec; })) << "run on MSFT's reply";
    // A status text with "dropped" would mean that the wait was given up rather than ended by the
    // quote.
    EXPECT_EQ(frame->StatusBarL1().MessageText.Find(_T("dropped")), -1);

    // A row for the window's own symbol acts at once.
    frame->SendMessage(WM_COMMAND, 11000);
    // The window is on MSFT by now, the row's own symbol, so the load has no quote to wait for.
    EXPECT_FALSE(frame->PendingHotKeyLoad);
}

TEST_F(LevelOneKeys, PendingActionsEndAfterTenSecondsOnASymbolChangeAndOnLogout)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Each row names a symbol not yet loaded in this window, since a known one would act at once
    // and leave nothing pending.
    AddRow(11000, 4, 1, _T("AMZN"));
    AddRow(11001, 4, 1, _T("GOOG"));
    AddRow(11002, 4, 1, _T("META"));
    struct Case {
        int command;
        std::function<void()> then;
        const wchar_t* status;
    };
    const Case cases[] = {
        {13000,
         [&] {
             // Time is counted from PendingSince, so the test needs no real wait: 9000 ms later
             // the action must still be there, 10001 ms later it must be gone. The hook goes in
             // only after the command has taken its start time from the real clock.
             g_fakeNow = frame->PendingSince + 9000;
             SetTickCountHook(&FakeNow);
             frame->OnTick1s();
             EXPECT_TRUE(frame->PendingHotKeyExec) << "still waits at 9 s";
             g_fakeNow = frame->PendingSince + 10001;
             frame->OnTick1s();
             // The real clock is back before the loop pumps messages again.
             SetTickCountHook(nullptr);
         },
         L"Hot key for AMZN dropped: no quote within 10 seconds."},
        {11001,
         [&] {
             frame->Form()->SetSymbolText(_T("TSLA"), false);
             frame->ChangeSymbol(CString(), false, false);
             // This tick runs on the real clock, well inside the ten seconds, so the drop can come
             // only from the symbol change.
             frame->OnTick1s();
         },
         L"Hot key load for GOOG dropped: the symbol changed."},
        {13002, [&] { frame->OnLogout(); }, L"Hot key for META dropped: disconnected."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.status).GetString());
        frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(c.command));
        // Without this an action that never waited would pass the check after `then` for the wrong
        // reason.
        ASSERT_TRUE(frame->HasPendingAction());
        c.then();
        EXPECT_FALSE(frame->HasPendingAction());
        EXPECT_EQ(frame->StatusBarL1().MessageText, CString(c.status));
        // The reply that comes later runs nothing.
        H.PumpUntil([&] { return false; }, 300);
        // The 300 ms above give the late quote time to arrive; the status must still tell of the
        // drop afterwards.
        EXPECT_FALSE(frame->HasPendingAction());
        EXPECT_EQ(frame->StatusBarL1().MessageText.Find(_T("dropped")) >= 0, true);
    }
}

} // namespace
