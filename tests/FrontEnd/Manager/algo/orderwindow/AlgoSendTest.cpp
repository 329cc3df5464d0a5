// The algo order form's send against the peers: the order the broker gets,
// the form's check table and its order against the confirmation.
#include "AlgoFixture.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "Platform/Core/Convert.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

using namespace algo_test;

// Drives the algo order form as a trader would and compares the order that reaches the peers, the
// message boxes and the window's state with what is expected. OpenForOrders logs in, completes the
// settings lists and opens the window; SendWorkedOrder then leaves a numbered order in the cache
// for the tests that change it. Sending is asynchronous: a test notes the number of orders, calls
// SendAlgoOrder and pumps messages until that number grows, after which the last entry is its
// order. Box answers have to be queued before the call that raises the boxes, and their records
// are taken afterwards.
class AlgoSend : public AlgoWindow {
protected:
    // Gives null when the login fails, so callers assert on the result first. The lists are
    // completed before Open, so the form is created with settings that already hold the values the
    // tests choose; looking a value up before AddTail avoids a second copy.
    CAlgoFrame* OpenForOrders()
    {
        if (!LogInWithAccounts())
            return nullptr;
        // The station's lists: "CLO" among the order types.
        CSettings& settings = H.Global->Settings;
        if (settings.TypeList.Find(L"CLO") == nullptr)
            settings.TypeList.AddTail(L"CLO");
        if (settings.TifList.Find(L"DAY") == nullptr)
            settings.TifList.AddTail(L"DAY");
        if (settings.PriceList.Find(L"MKT") == nullptr)
            settings.PriceList.AddTail(L"MKT");
        return Open();
    }
    // A VWAP buy of 1000 IBM sent from the form; its record once the
    // server has numbered it, or null.
    COrderUpdateItem* SendWorkedOrder(CAlgoFrame& frame)
    {
        CAlgoView& view = *frame.View();
        Fill(view, L"BAML", L"VWAP", L"BUY", L"1000", L"IBM", L"10.00", L"DEMO-A2", L"DAY");
        frame.CommitSymbol(CString());
        // The send waits for the quote of the committed symbol; when none arrives, the || ends the
        // condition and no order is tried.
        if (!H.PumpUntil([&] { return frame.QuoteRow().Quote != nullptr; }) || !view.SendAlgoOrder())
            return nullptr;
        COrderUpdateItem* record = nullptr;
        H.PumpUntil([&] {
            // Looked up again in each round, because the record can be in the cache before it has
            // its number: a pointer that is not null is not enough until RecordId is above 0.
            record = H.Global->Cache.FindFirstOrderForSymbol("IBM", 'E');
            return record != nullptr && record->RecordId > 0 && CStringA(record->Strategy) == "VWAP";
        });
        // The wait may also run out with an unnumbered record in hand, so the number is tested
        // again before the pointer is given out.
        return record != nullptr && record->RecordId > 0 ? record : nullptr;
    }
};

// CLO is a time in force on the form but not in the order: with the limit price 10.00 it goes out
// as Tif D, with the price type LmtClo and an order flag.
TEST_F(AlgoSend, ALimitOnCloseOrderReachesTheBrokerWithTheStrategyAndTheWindowsMarks)
{
    CAlgoFrame* frame = OpenForOrders();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    Fill(view, L"BAML", L"SMA", L"BUY", L"200", L"AAPL", L"10.00", L"DEMO-A2", L"CLO");
    ASSERT_EQ(CAlgoView::TextOf(view.m_cbTif), CString(L"CLO")) << "SMA offers CLO";
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));

    // A minimum-quantity override another window left set ends with the send.
    H.Global->Cache.OrderCheckState.SkipMinQtyDefault = true;
    // Taken before the send: the order has arrived once the list is longer than this, and back()
    // is then that order.
    const std::size_t before = Orders().size();
    EXPECT_TRUE(view.SendAlgoOrder()) << BoxTexts() << H.LogText();
    EXPECT_EQ(Refusals, 0);
    EXPECT_FALSE(H.Global->Cache.OrderCheckState.SkipMinQtyDefault);
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame order = Orders().back();
    EXPECT_EQ(order.Field("Dest"), "BAML");
    EXPECT_EQ(order.Field("Strategy"), "SMA");
    // SMA's page with its saved defaults: SMART, regular settlement, posting.
    EXPECT_EQ(order.Field("ExecBroker"), "SMART") << order.Text;
    // The next test expects this same bit to be clear when no strategy page is shown.
    EXPECT_NE(std::stoi(order.Field("OrderFlags2")) & 0x200, 0) << order.Text;
    EXPECT_EQ(order.Field("Fix1"), "") << "BAML takes no tag record";
    EXPECT_EQ(order.Field("Sym"), "AAPL");
    EXPECT_EQ(order.Field("Qty"), "200");
    // rfind with start position 0 can match at the front alone, so this is a prefix test; the text
    // after the comma is left open.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(AlgoOE),", 0), 0u) << "the window's mark, then the risk text";
    EXPECT_EQ(order.Field("Tif"), "D") << order.Text;
    EXPECT_EQ(order.Field("PriceType"), std::to_string(static_cast<int>(PriceTypes::LmtClo))) << order.Text;
    EXPECT_NE(std::stoi(order.Field("OrderFlags")) & 0x4000, 0) << order.Text;
}

// The window's default strategy is selected by prefix, ignoring case, but
// its page is looked up by the exact name: a default of "sma" shows SMA
// with no page. The order then carries
// no parameters at all, not the ones saved for the pair that the trader
// never saw.
TEST_F(AlgoSend, AnOrderSentWithNoStrategyPageShownCarriesNoStrategyParameters)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    // The defaults go into the template section AlgoOE-0 before Open, because a new window takes
    // its defaults from there.
    WritePrivateProfileString(L"AlgoOE-0", L"DefDest", L"BAML", ini);
    WritePrivateProfileString(L"AlgoOE-0", L"DefStrategy", L"sma", ini);
    WritePrivateProfileString(L"AlgoOE-0", L"DefAcct", L"DEMO-A2", ini);
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    ASSERT_EQ(CAlgoView::TextOf(view.m_cbDest), CString(L"BAML"));
    ASSERT_EQ(CAlgoView::TextOf(view.m_cbStrategy), CString(L"SMA"));
    // This is the state under test: the combo shows SMA while no page belongs to it. With a page
    // present, the empty fields expected below would say nothing about a missing one.
    ASSERT_EQ(view.CurrentPage(), nullptr);
    EXPECT_FALSE(view.GetDlgItem(IDC_ALGO_SAVE_DEFAULT)->IsWindowEnabled());

    // The fields are set one by one instead of through Fill, which also takes a destination and a
    // strategy and could bring the page up. Quantity, account and time in force stay as the
    // window's defaults left them.
    Choose(view.m_cbSide, L"BUY");
    view.m_cbSymbol.SetWindowText(L"AAPL");
    view.m_cbPrice.SetWindowText(L"10.00");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    const std::size_t before = Orders().size();
    ASSERT_TRUE(view.SendAlgoOrder()) << BoxTexts() << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame order = Orders().back();
    EXPECT_EQ(order.Field("Dest"), "BAML");
    EXPECT_EQ(order.Field("Strategy"), "SMA");
    // SMA's saved record would route SMART and allow posting.
    EXPECT_EQ(order.Field("ExecBroker"), "") << order.Text;
    // The leading 0 lets an absent field be read: stoi throws on an empty string, while "0" gives
    // 0. A value that is present keeps its meaning, as "0512" is read in base ten as 512.
    EXPECT_EQ(std::stoi("0" + order.Field("OrderFlags2")) & 0x200, 0) << order.Text;
    EXPECT_EQ(order.Field("StartTime"), "") << order.Text;
    EXPECT_EQ(order.Field("Fix1"), "") << order.Text;
}

TEST_F(AlgoSend, TheFormsFirstFaultIsShownOverItsFieldAfterTheConfirmation)
{
    CAlgoFrame* frame = OpenForOrders();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    // One form per case, with the warning it must raise and the id of the control that must have
    // the focus afterwards.
    struct Case {
        const char* what;
        LPCTSTR side, qty, symbol, price, account, tif, dest, strategy;
        const char* box;
        UINT focus;
    };
    // The second row fixes the order of two checks: it has both quantity 0 and an empty symbol,
    // and the quantity's message is expected, so the quantity is checked first.
    const Case cases[] = {
        {"no side", L"", L"100", L"AAPL", L"10", L"DEMO-A2", L"DAY", L"BAML", L"VWAP", "Please select a side.", 1606},
        {"quantity 0 before the symbol", L"BUY", L"0", L"", L"10", L"DEMO-A2", L"DAY", L"BAML", L"VWAP",
         "Quantity must be greater than zero.", 1607},
        {"no symbol", L"BUY", L"100", L"", L"10", L"DEMO-A2", L"DAY", L"BAML", L"VWAP", "Please enter a symbol.", 1008},
        {"a bad price", L"BUY", L"100", L"AAPL", L"1x", L"DEMO-A2", L"DAY", L"BAML", L"VWAP", "Invalid price.", 1310},
        {"no account", L"BUY", L"100", L"AAPL", L"10", L"", L"DAY", L"BAML", L"VWAP",
         "Please enter or select an account.", 1260},
        {"another trader's account", L"BUY", L"100", L"AAPL", L"10", L"NOBODY", L"DAY", L"BAML", L"VWAP",
         "Entered account is not valid for this trader.", 1260},
        {"CLO with MKT", L"BUY", L"100", L"AAPL", L"MKT", L"DEMO-A2", L"CLO", L"BAML", L"SMA",
         "CLO tif not compatible with MKT or MKT CLO.", 1317},
        {"no strategy", L"BUY", L"100", L"AAPL", L"10", L"DEMO-A2", L"DAY", L"BAML", L"", "Please select a strategy.",
         1263},
    };
    // Without the confirmation, the form's fault alone.
    H.Global->Settings.OrderConfirm = false;
    const std::size_t before = Orders().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fill(view, c.dest, c.strategy, c.side, c.qty, c.symbol, c.price, c.account, c.tif);
        // A selection of -1 means none in a combo box. Clearing it here keeps the case independent
        // of what Fill does with an empty text.
        if (*c.strategy == 0)
            view.m_cbStrategy.SetCurSel(-1);
        // The box comes up inside SendAlgoOrder, so its answer has to be waiting before the call.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(view.SendAlgoOrder());
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(std::string(CStringA(boxes[0].text).GetString()), c.box);
        EXPECT_EQ(std::string(CStringA(boxes[0].caption).GetString()), "Algo Order Entry");
        // The form's field that holds the focus (a combo's edit, the price
        // field's own combo).
        CWnd* focus = CWnd::GetFocus();
        // Climbs from the focused window to the ancestor whose parent is the view, since the focus
        // may be in an inner edit while the table names the outer control.
        while (focus != nullptr && focus->GetParent() != nullptr && focus->GetParent() != &view)
            focus = focus->GetParent();
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(focus->GetDlgCtrlID(), static_cast<int>(c.focus));
    }
    // Whatever is still queued is handled before the count is compared, so that an order sent by
    // mistake could show up.
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);

    // With the confirmation asked for, the trader confirms first: an empty
    // account is reported only after a Yes, and a No reports nothing.
    H.Global->Settings.OrderConfirm = true;
    Fill(view, L"BAML", L"VWAP", L"BUY", L"100", L"AAPL", L"10", L"", L"DAY");
    // The answers are used in the order they are queued: Yes goes to the confirmation, OK to the
    // warning that follows it.
    qel::gui::QueueMessageBoxAnswer(IDYES);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(view.SendAlgoOrder());
    auto confirmed = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(confirmed.size(), 2u);
    EXPECT_EQ(std::string(CStringA(confirmed[0].caption).GetString()), "Order Confirmation");
    EXPECT_EQ(std::string(CStringA(confirmed[1].text).GetString()), "Please enter or select an account.");
    // The form still holds the empty account, so a single box here shows that declining ends the
    // send before the account is checked.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(view.SendAlgoOrder());
    confirmed = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(std::string(CStringA(confirmed[0].caption).GetString()), "Order Confirmation");
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);

    // A sound form is confirmed, and a declined box sends nothing.
    Fill(view, L"BAML", L"VWAP", L"SELL", L"100", L"AAPL", L"10", L"DEMO-A2", L"DAY");
    H.Global->Cache.OrderCheckState.SkipMinQtyDefault = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(view.SendAlgoOrder());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(std::string(CStringA(boxes[0].caption).GetString()), "Order Confirmation");
    EXPECT_TRUE(H.Global->Cache.OrderCheckState.SkipMinQtyDefault) << "a declined send keeps the override";
}

TEST_F(AlgoSend, AChangeReplacesTheWorkedOrderKeepingWhatIsDoneThenCloses)
{
    CAlgoFrame* frame = OpenForOrders();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COrderUpdateItem* record = SendWorkedOrder(*frame);
    ASSERT_NE(record, nullptr) << BoxTexts() << H.LogText();
    // 400 of the 1000 are done.
    record->CumExecQty = 400;
    record->LvsQty = 600;
    record->OrderFlags2 = 0x7FFF0F00; // algo bits among others

    ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
    // The new window is expected last in Frames; the comparison with frame rules out that the tail
    // is still the window the order was sent from.
    auto* change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(change, nullptr);
    ASSERT_NE(change, frame);
    CAlgoView& form = *change->View();
    ASSERT_TRUE(H.PumpUntil([&] { return change->QuoteRow().Quote != nullptr; })) << "the order's symbol quoted";
    CString info;
    info.Format(L"Changing order #%d", record->RecordId);
    EXPECT_EQ(CAlgoView::TextOf(form.m_stInfo), info);
    for (CWnd* locked : {static_cast<CWnd*>(&form.m_cbDest), static_cast<CWnd*>(&form.m_cbStrategy),
                         static_cast<CWnd*>(&form.m_cbSide), static_cast<CWnd*>(&form.m_cbSymbol),
                         static_cast<CWnd*>(&form.m_cbAccount)})
        EXPECT_FALSE(locked->IsWindowEnabled());
    // The form shows the order's full 1000, not the 600 left, because a change states a new total.
    EXPECT_EQ(CAlgoView::TextOf(form.m_edQty), CString(L"1000"));
    EXPECT_EQ(CAlgoView::TextOf(form.m_cbDest), CString(L"BAML"));
    EXPECT_EQ(CAlgoView::TextOf(form.m_cbStrategy), CString(L"VWAP"));
    EXPECT_EQ(CAlgoView::TextOf(form.m_cbSide), CString(L"BUY"));
    EXPECT_EQ(CAlgoView::TextOf(form.m_cbTif), CString(L"DAY"));
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(change->GetSafeHwnd(),
                                          qel::Utf8ToWide(PngNextToTests("algo-oe-change.png").c_str())));

    // A change is tried once: a refusal of the form shows its warning and
    // the window closes; the next try needs a new change window.
    const std::size_t before = Orders().size();
    struct Refused {
        LPCTSTR qty;
        const char* box;
    };
    CAlgoFrame* window = change;
    // 300 lies below the 400 already executed, and 0 has a message of its own. The first round
    // uses the window opened above; the second finds window null and opens another.
    for (const Refused& r : {Refused{L"300", "Quantity must be greater than the 400 shares already executed."},
                             Refused{L"0", "Quantity must be greater than zero."}}) {
        SCOPED_TRACE(CStringA(r.qty).GetString());
        if (window == nullptr) {
            ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
            window = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(H.PumpUntil([&] { return window->QuoteRow().Quote != nullptr; }));
        }
        window->View()->m_edQty.SetWindowText(r.qty);
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_FALSE(window->View()->SendAlgoOrder());
        EXPECT_EQ(BoxTexts(), std::string("Algo Order Entry: ") + r.box + "\n");
        // The frame may be destroyed during this wait, so the pointer serves as an address to look
        // up and is cleared right after.
        EXPECT_TRUE(H.PumpUntil([&] { return !H.Global->IsFrameOpen(window); })) << "the refused change closes";
        window = nullptr;
    }
    EXPECT_EQ(Orders().size(), before);
    ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
    change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return change->QuoteRow().Quote != nullptr; }));
    CAlgoView& again = *change->View();

    // Without the right to change orders, a message and nothing sent.
    const unsigned features = H.Global->StationCfg.Features4;
    // Clearing this bit withdraws the right to change orders; the saved value is put back before
    // the real send. Unlike the two refusals above, this one leaves the window open, as the same
    // view and its typed 1500 are used again below.
    H.Global->StationCfg.Features4 &= ~0x40000000u;
    again.m_edQty.SetWindowText(L"1500");
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(again.SendAlgoOrder());
    EXPECT_EQ(BoxTexts(), "Algo Order Entry: This station is not allowed to change orders.\n");
    H.Global->StationCfg.Features4 = features;

    EXPECT_TRUE(again.SendAlgoOrder()) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts() << H.LogText();
    const CPeerFrame sent = Orders().back();
    EXPECT_EQ(sent.Field("Reasons"), "5") << sent.Text;
    EXPECT_EQ(sent.Field("Qty"), "1500");
    EXPECT_EQ(sent.Field("OldQty"), "1000");
    // 1500 asked for less the 400 executed leaves 1100; OldQty is the total before the change.
    EXPECT_EQ(sent.Field("LvsQty"), "1100");
    // The complement of the mask is 0x003CFF80, the bits that must not be sent. The record's
    // 0x7FFF0F00 has 0x003C0F00 among them, so a change that copied the record's flags whole would
    // fail here.
    EXPECT_EQ(static_cast<unsigned>(std::stoul(sent.Field("OrderFlags2"))) & ~0xFFC3007Fu, 0u) << sent.Text;
    EXPECT_TRUE(H.PumpUntil([&] { return !H.Global->IsFrameOpen(change); })) << "the change closes its window";
    EXPECT_TRUE(H.Global->IsFrameOpen(frame));
}

// The session ends while the change's confirmation is up, and the refresh
// empties the cache: the Yes that follows sends nothing for an order that
// is gone.
TEST_F(AlgoSend, AChangeConfirmedAfterTheCacheLetTheOrderGoSendsNothing)
{
    constexpr UINT DisconnectCommand = 33356;
    CAlgoFrame* frame = OpenForOrders();
    ASSERT_NE(frame, nullptr) << H.LogText();
    COrderUpdateItem* record = SendWorkedOrder(*frame);
    ASSERT_NE(record, nullptr) << BoxTexts() << H.LogText();
    ASSERT_TRUE(H.Global->OpenAlgoChangeWindow(*record));
    auto* change = dynamic_cast<CAlgoFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(change, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return change->QuoteRow().Quote != nullptr; }));
    // The number is kept because the refresh removes the record; the pointer is cleared so that
    // nothing below can use it.
    const int recordId = record->RecordId;
    record = nullptr;
    change->View()->m_edQty.SetWindowText(L"1500");

    // The disconnect waits in the queue and runs inside the confirmation's
    // loop, before the box takes its Yes.
    H.Global->Settings.OrderConfirm = true;
    const std::size_t before = Orders().size();
    // Drops the boxes recorded so far, so that the two counted below belong to this send.
    qel::gui::TakeMessageBoxRecords();
    // Posted rather than sent: SendMessage would run the disconnect at once, before SendAlgoOrder
    // was called, and the order would not vanish behind an open box.
    H.Frame->PostMessage(WM_COMMAND, DisconnectCommand);
    qel::gui::QueueMessageBoxAnswer(IDYES);
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_FALSE(change->View()->SendAlgoOrder());
    EXPECT_FALSE(H.Global->LoggedIn);
    EXPECT_EQ(H.Global->Cache.FindOrderByNumber(recordId), nullptr) << "the refresh emptied the cache";
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u) << BoxTexts();
    EXPECT_EQ(std::string(CStringA(boxes[0].caption).GetString()), "Order Confirmation");
    EXPECT_EQ(std::string(CStringA(boxes[1].text).GetString()), "The order being changed is no longer available.");
    // An answer left in the queue could be given to a later box, so the queue is emptied before
    // the remaining messages run.
    qel::gui::ClearMessageBoxAnswers();
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);
    EXPECT_TRUE(H.PumpUntil([&] { return !H.Global->IsFrameOpen(change); })) << "the change closes its window";
}

TEST_F(AlgoSend, EnterOnSendSendsUnlessEnterTransmitsAndBackspaceClearsTheSymbol)
{
    CAlgoFrame* frame = OpenForOrders();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    Fill(view, L"BAML", L"VWAP", L"BUY", L"100", L"AAPL", L"185.00", L"DEMO-A2", L"DAY");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    CWnd* send = view.GetDlgItem(IDC_ALGO_SEND);
    // Hands the key straight to the view's PreTranslateMessage and gives back whether it was
    // consumed. The message is not dispatched, so what happens next comes from the view's handling
    // and not from the control's own.
    auto press = [&](CWnd& target, WPARAM key) {
        target.SetFocus();
        MSG msg = {};
        msg.hwnd = target.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        return view.PreTranslateMessage(&msg) != FALSE;
    };
    for (const bool enterTransmits : {true, false}) {
        SCOPED_TRACE(enterTransmits);
        H.Global->Settings.EnterXmit = enterTransmits;
        const std::size_t before = Orders().size();
        EXPECT_EQ(press(*send, VK_RETURN), !enterTransmits) << "consumed only when the form sends";
        if (!enterTransmits) {
            EXPECT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << BoxTexts();
        }
        qel::gui::PumpPending();
        // The exact count also catches a key press that sends twice: with EnterXmit on the total
        // stays, with it off it grows by one.
        EXPECT_EQ(Orders().size(), before + (enterTransmits ? 0 : 1));
    }
    H.Global->Settings.EnterXmit = false;
    // One Backspace empties the whole field: AAPL becomes an empty text, not AAP.
    press(view.m_cbSymbol, VK_BACK);
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString());
}

} // namespace
