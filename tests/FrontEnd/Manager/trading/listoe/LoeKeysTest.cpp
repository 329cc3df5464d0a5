// The list order entry window's keys as the keyboard sends them: the
// arrows step the rows' quantities and prices by the plain, Shift, Ctrl or
// Alt increment while the grid or a button has the focus, and Enter sends
// the list by the transmit settings; hot keys run only their special
// actions here.
#include "../TestHotKeys.h"
#include "LoeFixture.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "Platform/Gui/WindowTesting.h"

namespace {

using namespace listoe_test;

// Drives the order entry window with simulated keystrokes and checks the rows' quantities and
// prices, the orders sent and whether the window is still open. The fixture's helpers open and
// show the frame, set a price, read a column back and send a stroke. Strokes go to whichever
// control has the focus, so a test shows the frame and sets the focus before it sends one. The
// settings are shared through H.Global and the window reads them as keys arrive, so a test can
// change them while the window stays open.
class LoeKeys : public LoeWindow {
protected:
    CLoeFrame* OpenShown(const char* code69)
    {
        CLoeFrame* frame = OpenByCode69(code69);
        // A failed open is passed on as null, since a gtest ASSERT cannot return from a function
        // with a result; the callers assert on it.
        if (frame == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->SetForegroundWindow();
        qel::gui::PumpPending();
        return frame;
    }
    static void SetPrice(CLoeView& view, LPCTSTR text)
    {
        view.m_cbPrice.m_combo.SetWindowText(text);
        // The handler is called directly, so the rows take the new price without relying on a
        // notification from the combo box.
        view.OnPriceChange();
    }
    static std::vector<std::string> Column(CLoeView& view, int col)
    {
        std::vector<std::string> texts;
        // Row 0 is the heading, so a list of two symbols gives two texts.
        for (int row = 1; row < view.m_Grid.GetRowCount(); ++row)
            texts.push_back(Narrow(view.m_Grid.GetItemText(row, col)));
        return texts;
    }
    static std::vector<std::string> Prices(CLoeView& view)
    {
        std::vector<std::string> texts;
        // The price is read from the cell object's own text, not from the grid's item text as in
        // Column.
        for (int row = 1; row < view.m_Grid.GetRowCount(); ++row)
            texts.push_back(Narrow(view.PriceCell(row)->m_strPrice));
        return texts;
    }
    static void Stroke(UINT vk, UINT modifiers)
    {
        qel::gui::SimulateKeyStroke(vk, modifiers);
        // The stroke is only input until messages are pumped; without this the caller would read
        // the rows before the key was handled.
        qel::gui::PumpPending();
    }
};

TEST_F(LoeKeys, ArrowsStepTheRowsByTheModifiersIncrementOnlyFromTheGridOrAButton)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CSettings& s = H.Global->Settings;
    s.QtyInc = 100;
    s.PriceInc = 0.01;
    // Index 0 is the plain step, 1 Shift, 2 Ctrl and 3 Alt. The zeros at index 0 make the plain
    // keys fall back to QtyInc and PriceInc.
    const int qtyIncs[4] = {0, 500, 1000, 50};
    const double priceIncs[4] = {0, 0.05, 0.1, 0.25};
    std::copy(std::begin(qtyIncs), std::end(qtyIncs), s.QtyIncs);
    std::copy(std::begin(priceIncs), std::end(priceIncs), s.PriceIncs);
    CLoeFrame* frame = OpenShown("BUY,100,100,AAPL,MSFT");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    view.m_edQty.SetWindowText(_T("1000"));
    SetPrice(view, _T("12.5"));
    const int qty = view.GetColumnIndex(1);
    view.m_Grid.SetFocus();
    ASSERT_EQ(::GetFocus(), view.m_Grid.GetSafeHwnd());
    struct Case {
        const char* what;
        UINT key, modifiers;
        const char* qty;
        const char* price;
    };
    // The cases build on each other, so their order matters: 1000 + 100 = 1100, + 500 = 1600, -
    // 1000 = 600, and another - 1000 stops at 0. The price goes 12.5 + 0.01 = 12.51, + 0.25 =
    // 12.76, - 0.05 = 12.71.
    const Case cases[] = {
        {"Right: the plain quantity step (QtyInc while the first is 0)", VK_RIGHT, 0, "1100", "12.5"},
        {"Shift+Right: the Shift step", VK_RIGHT, qel::gui::kInputShift, "1600", "12.5"},
        {"Ctrl+Left: the Ctrl step", VK_LEFT, qel::gui::kInputControl, "600", "12.5"},
        {"Ctrl+Left again: never below 0", VK_LEFT, qel::gui::kInputControl, "0", "12.5"},
        {"Up: the plain price step (PriceInc)", VK_UP, 0, "0", "12.51"},
        {"Alt+Up: the Alt step", VK_UP, qel::gui::kInputAlt, "0", "12.76"},
        {"Shift+Down: the Shift step", VK_DOWN, qel::gui::kInputShift, "0", "12.71"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stroke(c.key, c.modifiers);
        EXPECT_EQ(Column(view, qty), (std::vector<std::string>{c.qty, c.qty}));
        EXPECT_EQ(Prices(view), (std::vector<std::string>{c.price, c.price}));
    }

    // A fixed price steps down to 0, never below.
    SetPrice(view, _T("0.01"));
    // 0.01 less the Shift step of 0.05 would be -0.04.
    Stroke(VK_DOWN, qel::gui::kInputShift);
    EXPECT_EQ(Prices(view), (std::vector<std::string>{"0", "0"}));

    // A button of the form steps the rows too; the quantity edit keeps its
    // arrows.
    view.m_btClear.SetFocus();
    // The quantity was left at 0 by the cases above, so one plain step gives 100.
    Stroke(VK_RIGHT, 0);
    EXPECT_EQ(Column(view, qty), (std::vector<std::string>{"100", "100"}));
    view.m_edQty.SetFocus();
    ASSERT_EQ(::GetFocus(), view.m_edQty.GetSafeHwnd());
    // A Shift step taken by the rows would show 600 here.
    Stroke(VK_RIGHT, qel::gui::kInputShift);
    EXPECT_EQ(Column(view, qty), (std::vector<std::string>{"100", "100"}));
}

TEST_F(LoeKeys, EnterSendsTheListByTheTransmitSettings)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CLoeFrame* frame = OpenShown("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    // The cell is tested before its quote because either may still be null while messages are
    // pumped.
    ASSERT_TRUE(H.PumpUntil([&] { return view.PriceCell(1) != nullptr && view.PriceCell(1)->m_pQuote != nullptr; }));
    RouteRows(view, *H.Global, _T("DEMO-A2"));
    SetPrice(view, _T("1.00"));
    view.m_ckKeep.SetCheck(BST_CHECKED);
    CSettings& s = H.Global->Settings;
    struct Case {
        const char* what;
        bool transmitKey, enterXmit;
        UINT modifiers;
        bool sends;
    };
    // The one row serves all the cases, so it must still be there after a case that sends it.
    const Case cases[] = {
        {"keypad Enter with TransmitKey", true, false, qel::gui::kInputKeypad, true},
        {"keypad Enter without TransmitKey", false, true, qel::gui::kInputKeypad, false},
        {"Enter without EnterXmit", true, false, 0, false},
        {"Ctrl+Enter without EnterXmit", false, false, qel::gui::kInputControl, true},
        {"Enter with EnterXmit", false, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.TransmitKey = c.transmitKey;
        s.EnterXmit = c.enterXmit;
        view.m_Grid.SetFocus();
        // Answers are queued before the stroke, so that a message box opened while the key is
        // handled does not wait for a user.
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDOK);
        // Counted anew for each case, as earlier cases have already added orders.
        const std::size_t before = Orders().size();
        Stroke(VK_RETURN, c.modifiers);
        if (c.sends)
            EXPECT_TRUE(H.PumpUntil([&] { return Orders().size() == before + 1; })) << BoxTexts();
        else
            qel::gui::PumpFor(200);
        EXPECT_EQ(Orders().size(), before + (c.sends ? 1 : 0)) << BoxTexts();
        // Answers left unused must not reach the next case's boxes.
        qel::gui::ClearMessageBoxAnswers();
    }
    s.TransmitKey = true;
    s.EnterXmit = false;
}

// A hot key's command, in either range, runs a special row's action for
// this frame ("Close Window" closes it); an order row sends nothing.
TEST_F(LoeKeys, HotKeysRunOnlySpecialActions)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    hotkeytest::CTestHotKeys hotKeys;
    hotKeys.Install();
    hotKeys.AddRow(11300);
    hotKeys.AddWindowCommand(11301, 47);
    CLoeFrame* frame = OpenShown("BUY,100,100,AAPL");
    ASSERT_NE(frame, nullptr);
    CLoeView& view = *frame->View();
    // The id is kept because the frame pointer cannot be used once the window has closed.
    const int token = frame->GetFrameId();
    const std::size_t before = Orders().size();
    // The same row is sent by its plain id and by the id shifted into the second range.
    for (int id : {11300, 11300 + CHotKeyTable::SecondaryOffset})
        view.SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    qel::gui::PumpFor(200);
    EXPECT_EQ(Orders().size(), before) << "order rows are not this window's";
    EXPECT_TRUE(IsOpen(token));
    view.SendMessage(WM_COMMAND, static_cast<WPARAM>(11301 + CHotKeyTable::SecondaryOffset));
    EXPECT_TRUE(H.PumpUntil([&] { return !IsOpen(token); }));
    hotKeys.Uninstall();
}

} // namespace
