// The frame's pushed messages besides quotes: log and trade texts in the
// status bar, the desk order looked up in the options orders, and the
// quote rows' cached records dropped at an account reply.
#include "OptionsOeFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/WideKey.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/MailMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/Ole.h"

namespace {

using namespace optionsoe_test;

// Opens the window through the menu after a login and sets its contract directly. Open returns
// null when the login or the opening fails, so each test asserts on the result before using it.
class OptionsOeRouting : public OptionsOeWindow {
protected:
    COptionsOeFrame* Open()
    {
        if (!LogIn())
            return nullptr;
        COptionsOeFrame* frame = OpenFromMenu();
        // Messages are matched against this symbol, so setting the field is enough here and no
        // contract has to be entered in the window.
        if (frame != nullptr)
            frame->ContractSymbol = _T("SPY270115C470");
        return frame;
    }
};

TEST_F(OptionsOeRouting, LogAndTradeTextsOfTheContractReachTheStatusBar)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Colours are COLORREF values, blue in the high byte and red in the low one: 0x0062C4 is an
    // orange red, not a blue. For the texts that are not shown the colour is not compared.
    struct Case {
        const char* text;
        char subType;
        int flags;
        bool shown;
        COLORREF colour;
    } cases[] = {
        {"Order SPY270115C470 filled", 'N', 0, true, 0xE6E6E6},
        {"Rejected SPY270115C470 at 1.2", 'R', 1, true, 0x0062C4},
        {"Order SPY270115C470filled", 'N', 0, false, 0},     // no blank after it
        {"Cancel SPY270115C470 sent", 'C', 0, false, 0},     // SubType 'C' never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A known text is put in place first, so that an ignored message can be told from one that
        // was shown.
        frame->StatusBarDlg.ShowMessage(_T("before"), 1);
        CLogMsg log;
        log.LogMsg = c.text;
        log.SubType = c.subType;
        log.Flags = c.flags;
        frame->OnUpdateMsg(&log, 0);
        if (c.shown) {
            EXPECT_EQ(frame->StatusBarDlg.Message, CString(c.text));
            EXPECT_EQ(frame->StatusBarDlg.MessageColour, c.colour);
        } else {
            EXPECT_EQ(frame->StatusBarDlg.Message, CString(_T("before")));
        }
    }
    struct Trade {
        char side;
        COLORREF colour;
    } trades[] = {{'B', 0xFF0000}, {'M', 0xFF0000}, {'E', 0x800080}, {'T', 0x800080}, {'S', 0x0000FF}, {'P', 0x0000FF}};
    // The text names no contract here, so the trade is matched by its symbol. The side picks the
    // colour: blue for 'B' and 'M', purple for 'E' and 'T', red for 'S' and 'P'.
    for (const Trade& t : trades) {
        CTradeUpdateMsg trade;
        trade.Sym = "SPY270115C470";
        trade.LogMsg = "Executed";
        trade.SubType = 'N';
        trade.Side = t.side;
        trade.MsgType = MsgTypes::OptionsTradeUpdateMsg;
        frame->OnUpdateMsg(&trade, 0);
        EXPECT_EQ(frame->StatusBarDlg.MessageColour, t.colour) << t.side;
    }
    // Another contract's trade changes nothing.
    frame->StatusBarDlg.ShowMessage(_T("before"), 1);
    CTradeUpdateMsg other;
    // The put of the same strike and date differs from the window's contract by a single letter.
    other.Sym = "SPY270115P470";
    other.LogMsg = "Executed";
    other.SubType = 'N';
    other.MsgType = MsgTypes::OptionsTradeUpdateMsg;
    frame->OnUpdateMsg(&other, 0);
    EXPECT_EQ(frame->StatusBarDlg.Message, CString(_T("before")));
}

// Mail arriving, its blink and its stop leave the message pane showing the
// contract's latest text in its colour (not the older log line).
TEST_F(OptionsOeRouting, MailAndItsBlinkKeepTheMessagePaneAsItStands)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeStatusBar& bar = frame->StatusBarDlg;
    // The log line goes first and the trade second, so the pane has an older text it could wrongly
    // fall back to when mail arrives.
    CLogMsg log;
    log.LogMsg = "Sent SPY270115C470 to OPTX";
    log.SubType = 'N';
    frame->OnUpdateMsg(&log, 0);
    CTradeUpdateMsg trade;
    trade.Sym = "SPY270115C470";
    trade.LogMsg = "Bought 2 SPY270115C470 at 1.25";
    trade.SubType = 'N';
    trade.Side = 'B';
    trade.MsgType = MsgTypes::OptionsTradeUpdateMsg;
    frame->OnUpdateMsg(&trade, 0);
    // Checks the control's own text and colour as well as the bar's stored colour, since a repaint
    // for mail could change the control and leave the stored value as it was.
    const auto expectPane = [&](const char* when) {
        SCOPED_TRACE(when);
        CString shown;
        bar.m_Text.GetWindowText(shown);
        EXPECT_EQ(Narrow(shown), "Bought 2 SPY270115C470 at 1.25");
        EXPECT_EQ(bar.m_Text.GetTextColor(), static_cast<COLORREF>(0xFF0000));
        EXPECT_EQ(bar.MessageColour, static_cast<COLORREF>(0xFF0000));
    };
    expectPane("the trade's text");

    CMailMsg mail;
    mail.OriginPid = "MGR1";
    mail.Text = "lunch?";
    // Mail enters through the program's message handler and not through the frame, so the status
    // bar is reached the way it is for any open window.
    H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    ASSERT_TRUE(H.Global->NewMailShown);
    expectPane("mail arrived");
    // The blink state is only compared for change. Once it has flipped, at least one blink has run
    // with the pane in place.
    const bool blink = H.Global->MailBlink;
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MailBlink != blink; })) << "the mail blinks";
    expectPane("a blink");
    H.Global->Services.StopMailBlink();
    expectPane("the blink stopped");
}

// The mail field: the normal icon and no text, the new-mail icon and "M" on
// blue while mail waits, the normal icon again once the blink stops.
TEST_F(OptionsOeRouting, TheMailFieldShowsTheNewMailIconWhileMailWaits)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CQelStatic& field = frame->StatusBarDlg.m_Mail;
    const HICON normal = H.Global->Icons[CGlobal::MailNormalIcon];
    const HICON newMail = H.Global->Icons[CGlobal::MailAlternateIcon];
    // Were the two icons missing or the same, the comparisons below would pass without proving
    // anything.
    ASSERT_TRUE(normal != nullptr && newMail != nullptr && normal != newMail);
    const auto text = [&] {
        CString shown;
        field.GetWindowText(shown);
        return Narrow(shown);
    };
    // The resting state is checked before any mail arrives, as the last checks of the test expect
    // exactly this state again.
    EXPECT_EQ(field.GetFieldIcon(), normal);
    EXPECT_EQ(text(), "");

    CMailMsg mail;
    mail.OriginPid = "MGR1";
    mail.Text = "lunch?";
    H.Global->MsgHandler->HandleMail(&mail, CMsgOrigin{});
    // The icon, text and colour are read only after a blink, so they must hold while the mail is
    // waiting and not just at its arrival.
    const bool blink = H.Global->MailBlink;
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->MailBlink != blink; })) << "the mail blinks";
    EXPECT_EQ(field.GetFieldIcon(), newMail);
    EXPECT_EQ(text(), "M");
    EXPECT_EQ(field.GetBkgrndColor(), RGB(0, 114, 198));
    // The window is shown without being activated, and its pending messages are run, so that it
    // has been painted before the picture is taken. This has to come before the blink is stopped,
    // or the picture would lack the new-mail icon.
    frame->MoveWindow(10, 10, 420, 420);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->StatusBarDlg.GetSafeHwnd(),
                                          qel::Utf8ToWide(PngPath("options-oe-status-mail.png").c_str())));

    // Stopping the blink puts the field back by itself; no further message is needed.
    H.Global->Services.StopMailBlink();
    EXPECT_EQ(field.GetFieldIcon(), normal);
    EXPECT_EQ(text(), "");
}

TEST_F(OptionsOeRouting, AnOrderTheWindowsSkipReachesNeitherTheDeskListNorTheStatus)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // Either flag alone is enough to have the order skipped, so each is tried without the other,
    // next to a plain order that must get through.
    struct Case {
        int flags2;
        bool seen;
    } cases[] = {{0, true}, {0x10, false}, {0x800000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags2);
        view.m_Desk.ResetContent();
        const int entry = view.m_Desk.AddString(_T("BUY 2 SPY270115C470"));
        // The list entry carries its order number as item data. The update has to name the same
        // number, 4711, for the entry to be found and removed.
        view.m_Desk.SetItemData(entry, 4711);
        frame->StatusBarDlg.ShowMessage(_T("before"), 1);
        // The desk order is done (nothing left open): its entry goes.
        COrderUpdateMsg update;
        update.MsgType = MsgTypes::OptionsOrderUpdateMsg;
        update.Sym = "SPY270115C470";
        update.RecordId = 4711;
        update.LvsQty = 0;
        update.LogMsg = "Order SPY270115C470 done";
        update.SubType = 'N';
        COrderUpdateItem order;
        // Here the mark sits on the order record handed over beside the update, while the update's
        // own flags stay at their default.
        order.OrderFlags2 = c.flags2;
        // The record travels as the LPARAM and lives on the stack, which is enough because the
        // call is direct and ends before the loop goes on.
        frame->OnUpdateMsg(&update, reinterpret_cast<LPARAM>(&order));
        // A plain order that is done leaves the list empty, while a skipped one leaves its entry
        // and the old status text.
        EXPECT_EQ(view.m_Desk.GetCount(), c.seen ? 0 : 1);
        EXPECT_EQ(frame->StatusBarDlg.Message, CString(c.seen ? _T("Order SPY270115C470 done") : _T("before")));
    }
}

// Orders the windows skip, as the connect servers push them: an update
// whose own flags carry the mark reaches neither the desk list nor the
// status bar, also when the order's cached record has no mark (a delete
// leaves the record as it was).
class OptionsOeSkippedOrders : public OptionsOeTicket {};

TEST_F(OptionsOeSkippedOrders, AMarkedUpdateReachesNeitherTheDeskListNorTheStatus)
{
    COptionsOeFrame* frame = OpenOnSpy();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The options order list must be complete first, so that the orders pushed below are not mixed
    // with the initial load.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.IsOrderListDone('O'); })) << H.LogText();
    COptionsOeView& view = *frame->View;
    const CStringA contract(frame->ContractSymbol);
    // Builds an update and sends it the way a server would, encoded and over the connections.
    // Action 'D' also sets the open quantity to 0.
    const auto push = [&](int number, char action, int flags2, const CStringA& log) {
        COrderUpdateMsg update;
        update.MsgType = MsgTypes::OptionsOrderUpdateMsg;
        update.RecordId = number;
        update.Sym = contract;
        update.Side = 'B';
        update.Qty = 5;
        update.LvsQty = action == 'D' ? 0 : 5;
        update.Acct = "DEMO-A2";
        update.Dest = "OPTX";
        update.PriceType = 5;
        update.LmtPrice = 1.25;
        update.Action = action;
        update.SubType = 'N';
        update.LogMsg = log;
        update.OrderFlags2 = flags2;
        CStringA wire;
        // A failed assertion here leaves only the lambda, not the test. The test then stops at its
        // next wait, whose text or deletion does not come.
        ASSERT_TRUE(update.QelEncode(wire));
        // The string is built with its length, so a zero byte inside the encoded message would not
        // cut it short.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
    };
    struct Case {
        int number;
        int flags2;
        bool seen;
    } const cases[] = {{4741, 0x10, false}, {4742, 0x800000, false}, {4743, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        CStringA opened, done;
        opened.Format("Order %s open %d", contract.GetString(), c.number);
        done.Format("Order %s done %d", contract.GetString(), c.number);
        // The order is opened without a mark, so the cached record is plain and only the later
        // delete carries the flags.
        push(c.number, 'A', 0, opened);
        // The text contains the order number, so this wait cannot be satisfied by a message from
        // the case before.
        ASSERT_TRUE(H.PumpUntil([&] { return frame->StatusBarDlg.Message == CString(opened); })) << H.LogText();
        // The trader puts it on the desk.
        CString drop;
        // The order number is the sixth field after the _QEL mark; the price is the third.
        drop.Format(_T("_QEL~a~b~1.25~0~DEMO-A2~%d~1~DAY~OPTX~"), c.number);
        // Taken anew for each case, because the skipped orders stay listed: the first two cases
        // leave one and then two entries, and the third goes from two to three and back.
        const int listed = view.m_Desk.GetCount();
        EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(5, 5), drop, DROPEFFECT_COPY), DROPEFFECT_COPY);
        ASSERT_EQ(view.m_Desk.GetCount(), listed + 1);
        push(c.number, 'D', c.flags2, done);
        // The cache drops the order in all three cases, marked or not. Waiting for that shows the
        // delete has arrived, so an unchanged list below means it was skipped and not merely late.
        ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindOrderByNumber(c.number) == nullptr; })) << H.LogText();
        if (c.seen) {
            // The chosen desk order is done: its entry goes and the window
            // lets its contract go.
            EXPECT_EQ(view.m_Desk.GetCount(), listed);
            EXPECT_TRUE(frame->ContractSymbol.IsEmpty());
        } else {
            EXPECT_EQ(view.m_Desk.GetCount(), listed + 1);
            // The status still shows the opening text, and the window keeps its contract, since
            // for it the order is not done.
            EXPECT_EQ(frame->StatusBarDlg.Message, CString(opened));
            EXPECT_EQ(frame->ContractSymbol, CString(contract));
        }
    }
}

TEST_F(OptionsOeRouting, TheDeskOrderIsTheOptionsOrderOfItsNumber)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CBaseCache& cache = H.Global->Cache;
    // The stock order and the options order are filed under this same key, in two different maps,
    // to show that the number alone does not decide.
    const CString key{qel::cache::CRecordKey(987654)};
    auto* stock = new COrderUpdateItem;
    stock->Sym = "SPY";
    // Put straight into the map, so no update message is sent to the windows. The test has to
    // remove and delete both records itself.
    cache.GetOrderMap('E')->SetAt(key, stock);
    // The frame keeps just the number. DeskOrder searches the options orders for it on each call,
    // which the checks below rely on as the maps change.
    frame->DeskOrderNumber = 987654;
    EXPECT_EQ(frame->DeskOrder(), nullptr) << "a stock order of the same number is not the desk order";
    auto* option = new COrderUpdateItem;
    option->Sym = "SPY270115C470";
    cache.GetOrderMap('O')->SetAt(key, option);
    EXPECT_EQ(frame->DeskOrder(), option);
    // Neither a new login nor an account update may forget the desk order.
    frame->OnLoggedIn();
    frame->OnAccountsUpdated();
    EXPECT_EQ(frame->DeskOrderNumber, 987654) << "the number stays; the order is looked up when used";
    // Out of the map before it is deleted, so that the lookup below cannot meet a freed record.
    cache.GetOrderMap('O')->RemoveKey(key);
    delete option;
    EXPECT_EQ(frame->DeskOrder(), nullptr) << "the cache dropped it: no stale pointer";
    cache.GetOrderMap('E')->RemoveKey(key);
    delete stock;
}

TEST_F(OptionsOeRouting, ADeskOrderDroppedFromAnotherProgramIsListed)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // Stores an order directly in the cache under the given instrument, so that it can be found by
    // number without any message reaching the window.
    const auto store = [&](int number, const char* symbol, char instrument) {
        COrderUpdateMsg update;
        update.RecordId = number;
        update.Sym = symbol;
        update.Side = 'B';
        update.Qty = 5;
        update.LvsQty = 5;
        update.Acct = "DEMO-A2";
        update.Dest = "OPTX";
        update.PriceType = 5;
        update.LmtPrice = 1.25;
        update.Instrument = instrument;
        return H.Global->Cache.StoreOrderUpdate(update, instrument);
    };
    ASSERT_NE(store(4712, "SPY270115C470", 'O'), nullptr);
    ASSERT_NE(store(4713, "SPY", 'E'), nullptr);
    // Reading the recorded message boxes also empties them, so this call throws away whatever came
    // up before the first case.
    Boxes();
    // Each text as the desk's program drops it (no mark of this program's).
    struct Case {
        const char* what;
        const wchar_t* text;
        DROPEFFECT effect;
        // Counts the whole list after the case, not the entries it added: it rises to 1 with the
        // first good order and stays there.
        int entries;
        const char* boxes;
    } const cases[] = {
        {"a bad number", L"_QEL~a~b~1.25~0~DEMO-A2~x~1~DAY~OPTX~", DROPEFFECT_NONE, 0, ""},
        {"eight fields", L"_QEL~a~b~1.25~0~DEMO-A2~4712~1~DAY~", DROPEFFECT_NONE, 0, ""},
        {"the options order", L"_QEL~a~b~1.25~0~DEMO-A2~4712~1~DAY~OPTX~", DROPEFFECT_COPY, 1, ""},
        {"the same order again", L"_QEL~a~b~1.30~0~DEMO-A2~4712~0~DAY~OPTX~", DROPEFFECT_COPY, 1, ""},
        {"a stock order", L"_QEL~a~b~1.25~0~DEMO-A2~4713~1~DAY~OPTX~", DROPEFFECT_COPY, 1,
         "Desk order is not an options order.\n"},
        {"an unknown order", L"_QEL~a~b~1.25~0~DEMO-A2~4799~1~DAY~OPTX~", DROPEFFECT_COPY, 1,
         "Cannot find desk order record.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An answer is queued for every case, as a message box with none waiting could hold up the
        // test. The cases without a box leave it unused, so it is cleared again after the drop.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        // The effect tells only whether the text could be read. A stock order or an unknown one is
        // well formed, so the drop counts as a copy even though a box then refuses the order.
        EXPECT_EQ(qel::gui::DropTextOnWindow(view.GetSafeHwnd(), CPoint(5, 5), c.text, DROPEFFECT_COPY), c.effect);
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(view.m_Desk.GetCount(), c.entries);
        EXPECT_EQ(Boxes(), c.boxes);
    }
    EXPECT_TRUE(view.BarShown(OptionsOeBar::Desk));
    // The two refused orders came last and still did not replace the desk order.
    EXPECT_EQ(frame->DeskOrderNumber, 4712);
    EXPECT_EQ(static_cast<int>(view.m_Desk.GetItemData(view.m_Desk.GetCurSel())), 4712);
    // The later drop of the order replaced its details.
    EXPECT_EQ(view.m_DeskDetails[4712].Flag, 0);
    EXPECT_EQ(Narrow(view.m_DeskDetails[4712].Price), "1.30");
}

// A window opened for a desk order shows the Desk bar with that order
// selected and works it from the price field; one opened for an order the
// cache does not hold says so and keeps no desk order.
TEST_F(OptionsOeRouting, AWindowOpenedForADeskOrderShowsAndSelectsIt)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COrderUpdateMsg update;
    update.RecordId = 4721;
    update.Sym = "SPY270115C470";
    update.Side = 'B';
    update.Qty = update.LvsQty = 5;
    update.Acct = "DEMO-A2";
    update.Dest = "OPTX";
    update.PriceType = 5;
    update.LmtPrice = 1.25;
    update.Instrument = 'O';
    // Only this order is in the cache. The second case asks for 4799, which is not, and so gets
    // the message box.
    ASSERT_NE(H.Global->Cache.StoreOrderUpdate(update, 'O'), nullptr);
    struct Case {
        const char* what;
        int number;
        int selected; // 0: no desk order
        const char* boxes;
    } const cases[] = {
        {"a cached options order", 4721, 4721, ""},
        {"an unknown order", 4799, 0, "Cannot find desk order record.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears boxes from before, so that the comparison below sees only those of this opening.
        Boxes();
        CGlobal::OptionsOeOpening opening;
        opening.DeskOrder = c.number;
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        // Queued before the window opens, because the box for an unknown order comes up during the
        // opening itself.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        H.Global->OpenOptionsOrderEntry(false, opening);
        qel::gui::ClearMessageBoxAnswers();
        ASSERT_EQ(static_cast<int>(H.Global->Frames.GetCount()), before + 1);
        // New frames are added at the end of the list, so once the count has grown by one the tail
        // is the window just opened.
        auto* frame = dynamic_cast<COptionsOeFrame*>(H.Global->Frames.GetTail());
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->View, nullptr);
        COptionsOeView& view = *frame->View;
        EXPECT_EQ(Boxes(), c.boxes);
        // The Desk bar shows in both cases, also when the order was not found and the list stays
        // empty.
        EXPECT_TRUE(view.BarShown(OptionsOeBar::Desk));
        EXPECT_EQ(frame->DeskOrderNumber, c.selected);
        if (c.selected != 0) {
            // There must be a selection before it is used as an index for the item data.
            ASSERT_GE(view.m_Desk.GetCurSel(), 0);
            EXPECT_EQ(static_cast<int>(view.m_Desk.GetItemData(view.m_Desk.GetCurSel())), c.selected);
            EXPECT_EQ(CWnd::GetFocus(), static_cast<CWnd*>(&view.m_Price)) << "the price field has the focus";
        } else {
            EXPECT_EQ(view.m_Desk.GetCount(), 0);
        }
        // Sent and not posted, so the window has handled the close before the next case counts the
        // frames.
        frame->SendMessage(WM_CLOSE);
    }
}

TEST_F(OptionsOeRouting, AnAccountReplyDropsTheQuoteRowsPositions)
{
    COptionsOeFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    COptionsOeView& view = *frame->View;
    // Any non-null address will do, since the test only checks whether the pointers have been
    // reset to null.
    auto* marker = reinterpret_cast<CPositionItemEx*>(&view);
    view.m_UnderlyingRow.Position = marker;
    view.m_ContractRow.AcctPosition = marker;
    // Cached positions may go away with new account data, so both rows must let go of their
    // pointers here and look them up again later.
    frame->OnAccountReply();
    EXPECT_EQ(view.m_UnderlyingRow.Position, nullptr);
    EXPECT_EQ(view.m_ContractRow.AcctPosition, nullptr);
    // A new underlying resets its row.
    view.m_UnderlyingRow.Quote = reinterpret_cast<CQuoteInfo*>(&view);
    // The symbol need not exist: entering another underlying is enough to drop the quote that
    // belonged to the old one.
    EnterUnderlying(*frame, _T("NOSUCH"));
    EXPECT_EQ(view.m_UnderlyingRow.Quote, nullptr);
}

} // namespace
