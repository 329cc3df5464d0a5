// The carded trade entry window against the peers: opened from "&Windows"
// after the demo login, a ticket keyed in and sent as a trade maintenance
// add that comes back as an execution, the checks that refuse a ticket, the
// keypads and sides, a rejected trade and a ticket that could not go.
#include "CardedFixture.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <cctype>
#include <cwchar>

namespace {

using namespace carded_test;

// The length is tested first, so an empty text fails at once. This checks the shape and not the
// value: "99999999999999" passes as well. The cast to unsigned char is needed because isdigit is
// undefined for a negative char.
bool FourteenDigits(const std::string& text)
{
    if (text.size() != 14)
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Searches each trade map in the cache for an exact match of the whole contra text and returns the
// first hit, or null when there is none, so it can serve as the condition of a pump. The item
// stays the cache's own; callers read it and must not delete it.
const CTradeUpdateItem* FindTradeWithContra(const CGlobal& global, const char* contra)
{
    for (const auto& trades : global.Cache.m_mapTrades) {
        // GetNextAssoc moves pos on by itself and sets it to null after the last entry, which is
        // why the loop has no step of its own.
        for (POSITION pos = trades.GetStartPosition(); pos != nullptr;) {
            int id = 0;
            CTradeUpdateItem* trade = nullptr;
            trades.GetNextAssoc(pos, id, trade);
            if (trade != nullptr && trade->Contra == contra)
                return trade;
        }
    }
    return nullptr;
}

TEST(CardedContra, FirmAndBadgeMakeTheFourContraParts)
{
    // The text splits at the first slash and each half is written twice, so "A/B/C" gives
    // "A,A,B/C,B/C". A half missing beside a slash becomes one blank, which keeps four parts:
    // "/12" gives " , ,12,12". Without a slash the text passes through unchanged.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"AB/12", L"AB,AB,12,12"}, {L"/12", L" , ,12,12"}, {L"AB/", L"AB,AB, , "},
        {L"AB", L"AB"},             {L"A/B/C", L"A,A,B/C,B/C"}, {L"", L""},
    };
    for (const auto& [contra, parts] : cases)
        EXPECT_EQ(BuildCardedContraText(contra), CString(parts)) << CStringA(contra).GetString();
}

// Follows one ticket through three places: the controls of the view, the frame recorded at the
// peers and the trade in the cache. A send clears the controls, so what was typed is compared with
// the frame afterwards and no longer with the window.
TEST_F(CardedWindow, ATypedTicketGoesToThePeersAsATradeAddAndComesBackAsAnExecution)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    // The test picks no destination on the ticket itself; the Dest check on the request further
    // down relies on this route, so it has to be set before the send.
    RouteAmexTo(_T("AMEX"));
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the carded trade entry window, not a stand-in";
    CCardedTeView& view = *frame->View();
    EXPECT_NE(Narrow(Text(*frame)).find("DEMO1"), std::string::npos) << Narrow(Text(*frame));
    EXPECT_EQ(view.m_AccountCombo.GetCount(), 4) << "the trader's accounts";
    // Recounts the received notices over all connect servers on each call, leaving out frames
    // marked as Sent. Both Action and Value must match.
    const auto openedNotices = [&] {
        int notices = 0;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(MsgTypes::GeneralMsg))
                notices += !f.Sent && f.Field("Action") == "80" && f.Field("Value") == "138" ? 1 : 0;
        return notices;
    };
    // The condition asks for exactly one notice, so a window that announced itself twice would let
    // the wait run out and fail.
    EXPECT_TRUE(H.PumpUntil([&] { return openedNotices() == 1; })) << "the window-opened notice";

    // The ticket: bought 300 IBM, its price from the quote, then typed over.
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_BOT, BN_CLICKED), 0);
    EXPECT_EQ(Narrow(Text(view.m_SideEdit)), "BOT");
    EXPECT_EQ(view.m_SideBackColour, CCardedTeView::BoughtBack);
    EXPECT_EQ(view.m_SideTextColour, CCardedTeView::SideText);
    view.m_QtyEdit.SetWindowText(_T("300"));
    view.m_SymbolCombo.SetWindowText(_T("IBM"));
    // The handler is called directly after the text is set, so the test does not depend on a
    // notification from the combo.
    view.OnSymbolChanged();
    // The quoted price has to arrive before the typed one is set. Otherwise the wait would end on
    // the typed text and prove nothing about the quote.
    ASSERT_TRUE(H.PumpUntil([&] { return !Text(view.m_PriceEdit).IsEmpty(); })) << "the price from IBM's quote";
    EXPECT_EQ(Narrow(view.m_Symbol), "IBM");
    view.m_PriceEdit.SetWindowText(_T("101.25"));
    view.m_ContraCombo.SetWindowText(_T("AB/12"));
    view.m_AcronymCombo.SetWindowText(_T("XYZ"));
    view.m_AccountCombo.SetCurSel(view.m_AccountCombo.FindStringExact(-1, _T("DEMO-A2")));

    // The form drawn with its ticket.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The window has to handle its pending messages, painting among them, before its picture is
    // taken.
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("carded-trade-entry.png").c_str())));
    // The comparison with the screen runs just where there is a real display; elsewhere the
    // picture written above is the check of the drawing.
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_SEND, BN_CLICKED), 0);
    // An assert, because the popup, the reset ticket and the request at the peers all follow from
    // this send. The boxes and the log are printed to show why it failed.
    ASSERT_EQ(view.LastSend, CCardedTeView::SendResult::Sent) << BoxTexts() << H.LogText();
    EXPECT_TRUE(view.m_SentPopup.IsWindowVisible()) << "\"Trade Request Sent\"";
    EXPECT_EQ(Narrow(Text(view.m_SentPopup)), "Trade Request Sent");
    // Both rectangles are in screen coordinates and can be compared directly. With the button's
    // left edge at 200 and its top at 300, the popup must end at 196 and start at 304.
    CRect popup, send;
    view.m_SentPopup.GetWindowRect(&popup);
    view.m_SendButton.GetWindowRect(&send);
    EXPECT_EQ(popup.right, send.left - 4);
    EXPECT_EQ(popup.top, send.top + 4);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(view.m_SentPopup.GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("carded-trade-sent.png").c_str())));

    // The ticket is reset to the (empty) defaults; the acronym heads its list.
    EXPECT_TRUE(Text(view.m_SideEdit).IsEmpty());
    EXPECT_TRUE(Text(view.m_QtyEdit).IsEmpty());
    EXPECT_TRUE(Text(view.m_PriceEdit).IsEmpty());
    // CB_ERR as the current selection means that no account is chosen; the list itself is not
    // tested here.
    EXPECT_EQ(view.m_AccountCombo.GetCurSel(), CB_ERR);
    EXPECT_EQ(view.m_SideBackColour, CCardedTeView::NeutralBack);
    ASSERT_GE(view.m_AcronymCombo.GetCount(), 1);
    CString top;
    view.m_AcronymCombo.GetLBText(0, top);
    EXPECT_EQ(Narrow(top), "XYZ");

    // At the peers: one trade maintenance add of the ticket.
    ASSERT_TRUE(H.PumpUntil([&] { return !TradeRequests().empty(); })) << H.LogText();
    const CPeerFrame request = TradeRequests().back();
    EXPECT_EQ(request.Field("Action"), "A");
    EXPECT_EQ(request.Field("Side"), "B");
    EXPECT_EQ(request.Field("Qty"), "300");
    EXPECT_EQ(request.Field("Sym"), "IBM");
    // Prices are compared as numbers, so the way the message writes its decimals does not matter.
    // The one typed price must fill both fields.
    EXPECT_DOUBLE_EQ(std::stod(request.Field("ExecPrice")), 101.25);
    EXPECT_DOUBLE_EQ(std::stod(request.Field("LmtPrice")), 101.25);
    EXPECT_EQ(request.Field("PriceType"), "5");
    EXPECT_EQ(request.Field("Tif"), "D");
    // The frame carries the flags as decimal text: 0x1800 is 4096 + 2048, so the field reads
    // "6144".
    EXPECT_EQ(request.Field("Flags"), std::to_string(0x1800));
    EXPECT_EQ(request.Field("Source"), "T");
    EXPECT_EQ(request.Field("Clear"), "1");
    EXPECT_TRUE(FourteenDigits(request.Field("OrderTime"))) << request.Field("OrderTime");
    // Comparing the two times with each other avoids any guess about the clock; both must carry
    // the same stamp.
    EXPECT_EQ(request.Field("TradeTime"), request.Field("OrderTime"));
    EXPECT_EQ(request.Field("Acct"), "DEMO-A2");
    EXPECT_EQ(request.Field("Object"), "DEMO-A2") << "the message puts the account there";
    EXPECT_EQ(request.Field("Dest"), "AMEX");
    EXPECT_EQ(request.Field("Contra"), "AB,AB,12,12");
    EXPECT_EQ(request.Field("Acronym"), "XYZ");
    EXPECT_EQ(request.Field("OriginPid"), "DEMO1");
    EXPECT_EQ(request.Field("Instrument"), "E");

    // The trade comes back to the cache as an execution of the account.
    ASSERT_TRUE(H.PumpUntil([&] { return FindTradeWithContra(*H.Global, "AB,AB,12,12") != nullptr; })) << H.LogText();
    const CTradeUpdateItem& trade = *FindTradeWithContra(*H.Global, "AB,AB,12,12");
    EXPECT_EQ(trade.Acct, "DEMO-A2");
    EXPECT_EQ(trade.Sym, "IBM");
    EXPECT_EQ(trade.Qty, 300);
    EXPECT_EQ(trade.Acronym, "XYZ");
    EXPECT_EQ(frame->RejectionsShown, 0);
}

TEST_F(CardedWindow, TheChecksRefuseATicketInOrderWithTheirTextAndFocus)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    struct Case {
        bool side;
        const wchar_t *qty, *symbol, *price, *account, *contra, *acronym;
        const char* text;
        // The control that must hold the focus after the refusal, which is the field the message
        // asks for.
        CWnd* focus;
    };
    // Some rows break more than one rule to pin the order of the checks: "abc" with all else empty
    // must complain about the quantity, and price "0" without an account about the price. Blanks
    // count as no symbol. The price 1e-11 is above zero yet refused like zero, so the check works
    // with a tolerance.
    const Case cases[] = {
        {false, L"100", L"IBM", L"10", L"DEMO-A1", L"", L"", "Please select a side", &view.m_SideEdit},
        {true, L"", L"IBM", L"10", L"DEMO-A1", L"", L"", "Please enter a quantity", &view.m_QtyEdit},
        {true, L"0", L"IBM", L"10", L"DEMO-A1", L"", L"", "Please enter a quantity", &view.m_QtyEdit},
        {true, L"abc", L"", L"", L"", L"", L"", "Please enter a quantity", &view.m_QtyEdit},
        {true, L"100", L"  ", L"10", L"DEMO-A1", L"", L"", "Please enter a symbol", &view.m_SymbolCombo},
        {true, L"100", L"IBM", L"", L"DEMO-A1", L"", L"", "Please enter a price", &view.m_PriceEdit},
        {true, L"100", L"IBM", L"1e-11", L"DEMO-A1", L"", L"", "Please enter a price", &view.m_PriceEdit},
        {true, L"100", L"IBM", L"0", L"", L"", L"", "Please enter a price", &view.m_PriceEdit},
        {true, L"100", L"IBM", L"10", L"", L"", L"", "Please enter an account", &view.m_AccountCombo},
        {true, L"100", L"IBM", L"10", L"DEMO-A1", L"AB,12", L"", "Please enter a contra without ',' or '~'",
         &view.m_ContraCombo},
        {true, L"100", L"IBM", L"10", L"DEMO-A1", L"AB/1~2", L"", "Please enter a contra without ',' or '~'",
         &view.m_ContraCombo},
        {true, L"100", L"IBM", L"10", L"DEMO-A1", L"AB/12", L"X,Y", "Please enter an acronym without ',' or '~'",
         &view.m_AcronymCombo},
    };
    // Taken before the first refusal and compared at the end of the test, so a request sent by any
    // of these cases or by the declined ticket would show up.
    const std::size_t sent = TradeRequests().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + Narrow(c.qty) + "|" + Narrow(c.symbol) + "|" + Narrow(c.price));
        // Each case starts from a cleared ticket. The row without a side depends on this, since a
        // side left from an earlier case would let it past the first check.
        view.ResetTicket();
        if (c.side)
            view.SetSide(3792);
        view.m_QtyEdit.SetWindowText(c.qty);
        view.m_SymbolCombo.SetWindowText(c.symbol);
        view.m_PriceEdit.SetWindowText(c.price);
        // FindStringExact returns CB_ERR, which is -1, for a name not in the list, and
        // SetCurSel(-1) clears the selection. The empty account of some rows therefore means no
        // account chosen.
        view.m_AccountCombo.SetCurSel(view.m_AccountCombo.FindStringExact(-1, c.account));
        view.m_ContraCombo.SetWindowText(c.contra);
        view.m_AcronymCombo.SetWindowText(c.acronym);
        // The focus is parked on the button first, so finding it in the faulty field afterwards
        // proves that the refusal moved it there.
        view.m_SendButton.SetFocus();
        // The box opens inside SendTrade, so its answer must be queued before the call.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        view.SendTrade();
        EXPECT_EQ(view.LastSend, CCardedTeView::SendResult::Refused);
        // Taking the records also empties them, which lets each case expect exactly one box.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Narrow(boxes[0].text), c.text);
        EXPECT_EQ(Narrow(boxes[0].caption), "Carded Trade Entry");
        EXPECT_NE(boxes[0].type & MB_ICONWARNING, 0u);
        const HWND focus = ::GetFocus();
        // A combo passes the focus to the edit inside it, so a child of the expected control
        // counts too.
        EXPECT_TRUE(focus == c.focus->GetSafeHwnd() || ::IsChild(c.focus->GetSafeHwnd(), focus));
        EXPECT_EQ(Narrow(Text(view.m_QtyEdit)), Narrow(c.qty)) << "a refusal changes nothing";
    }

    // With the confirmation on, any answer but Yes keeps the ticket.
    H.Global->Settings.TradeMaintCfrm = true;
    // This ticket passes all the checks above, so the confirmation is the one thing left that can
    // stop it.
    view.ResetTicket();
    view.SetSide(3791);
    view.m_QtyEdit.SetWindowText(_T("100"));
    view.m_SymbolCombo.SetWindowText(_T("IBM"));
    view.m_PriceEdit.SetWindowText(_T("10"));
    view.m_AccountCombo.SetCurSel(view.m_AccountCombo.FindStringExact(-1, _T("DEMO-A1")));
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.SendTrade();
    EXPECT_EQ(view.LastSend, CCardedTeView::SendResult::Declined);
    EXPECT_NE(BoxTexts().find("Are you sure you want to add this trade?"), std::string::npos);
    EXPECT_EQ(Narrow(Text(view.m_SideEdit)), "BOT");
    EXPECT_EQ(Narrow(Text(view.m_PriceEdit)), "10");
    // The condition is never true, so the pump runs for its full time and gives a request sent by
    // mistake the chance to reach the peers before the count.
    H.PumpUntil([] { return false; }, 150);
    EXPECT_EQ(TradeRequests().size(), sent) << "nothing went";
}

// The quantity spin steps by a hundred, the price spin by the plain price
// increment (PriceInc, 0.01 by default).
TEST_F(CardedWindow, TheSpinsStepTheQuantityAndThePrice)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    // The expected 10.01 and 9.99 below hold for this increment alone, so a changed default stops
    // the test here with a clear cause.
    ASSERT_DOUBLE_EQ(H.Global->Settings.PriceInc, 0.01);
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    // Builds the notification a spin sends its parent and delivers it to the view, without
    // involving the control's own mouse handling. The handler is found by control id and code, so
    // both are filled in. SendMessage returns after the handling, so the local structure lives
    // long enough.
    const auto spin = [&view](UINT id, int delta) {
        NMUPDOWN change{};
        change.hdr.hwndFrom = view.GetDlgItem(static_cast<int>(id))->GetSafeHwnd();
        change.hdr.idFrom = id;
        change.hdr.code = UDN_DELTAPOS;
        change.iDelta = delta;
        view.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&change));
    };
    struct Case {
        CWnd* edit;
        UINT spin;
        const wchar_t* before;
        int delta;
        double after;
    };
    for (const Case& c : {Case{&view.m_QtyEdit, IDC_CTE_QTY_SPIN, L"200", 1, 300},
                          Case{&view.m_QtyEdit, IDC_CTE_QTY_SPIN, L"200", -1, 100},
                          Case{&view.m_PriceEdit, IDC_CTE_PRICE_SPIN, L"10.00", 1, 10.01},
                          Case{&view.m_PriceEdit, IDC_CTE_PRICE_SPIN, L"10.00", -1, 9.99}}) {
        SCOPED_TRACE(Narrow(c.before) + (c.delta > 0 ? " up" : " down"));
        c.edit->SetWindowText(c.before);
        spin(c.spin, c.delta);
        EXPECT_DOUBLE_EQ(std::wcstod(Text(*c.edit).GetString(), nullptr), c.after) << Narrow(Text(*c.edit));
    }
    // The last case of the loop used the price spin, so the focus must still be where that step
    // put it.
    EXPECT_EQ(::GetFocus(), view.m_PriceEdit.GetSafeHwnd()) << "the price spin focuses the price";

    // A click on an arrow of the spin itself: the upper one steps up.
    const auto click = [&view](UINT id, bool up) {
        CWnd* control = view.GetDlgItem(static_cast<int>(id));
        CRect rect;
        control->GetClientRect(&rect);
        const LPARAM at = MAKELPARAM(rect.Width() / 2, up ? rect.Height() / 4 : rect.Height() * 3 / 4);
        control->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        control->SendMessage(WM_LBUTTONUP, 0, at);
    };
    for (const Case& c : {Case{&view.m_QtyEdit, IDC_CTE_QTY_SPIN, L"200", 1, 300},
                          Case{&view.m_PriceEdit, IDC_CTE_PRICE_SPIN, L"10.00", -1, 9.99}}) {
        SCOPED_TRACE(Narrow(c.before) + (c.delta > 0 ? " clicked up" : " clicked down"));
        c.edit->SetWindowText(c.before);
        click(c.spin, c.delta > 0);
        EXPECT_DOUBLE_EQ(std::wcstod(Text(*c.edit).GetString(), nullptr), c.after) << Narrow(Text(*c.edit));
    }
}

TEST_F(CardedWindow, TheKeypadsPostTheirKeysAndTheSideButtonsColourTheSide)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    struct Case {
        const wchar_t* before;
        std::vector<int> keys;
        const wchar_t* after;
    };
    // A zero key does nothing in an empty quantity, and neither do the double and triple zero.
    // After a digit they append all their zeros: 1 and then 000 gives "1000".
    const Case quantities[] = {
        {L"", {IDC_CTE_QTY_0}, L""},
        {L"", {IDC_CTE_QTY_00, IDC_CTE_QTY_000}, L""},
        {L"", {IDC_CTE_QTY_1, IDC_CTE_QTY_000}, L"1000"},
        {L"", {IDC_CTE_QTY_2, IDC_CTE_QTY_5, IDC_CTE_QTY_00}, L"2500"},
        {L"75", {IDC_CTE_QTY_BACK}, L"7"},
        {L"75", {IDC_CTE_QTY_CLEAR}, L""},
    };
    // A second point is ignored, so point, 5, point stays ".5". A leading zero is refused here as
    // well, while the zero after 1 is kept on the way to "10.2".
    const Case prices[] = {
        {L"", {IDC_CTE_PRICE_0}, L""},
        {L"", {IDC_CTE_PRICE_POINT, IDC_CTE_PRICE_5, IDC_CTE_PRICE_POINT}, L".5"},
        {L"", {IDC_CTE_PRICE_1, IDC_CTE_PRICE_0, IDC_CTE_PRICE_POINT, IDC_CTE_PRICE_2, IDC_CTE_PRICE_POINT}, L"10.2"},
        {L"9.5", {IDC_CTE_PRICE_BACK}, L"9."},
        {L"9.5", {IDC_CTE_PRICE_CLEAR}, L""},
    };
    for (const auto& [edit, table] : {std::pair<CWnd*, const Case*>{&view.m_QtyEdit, quantities},
                                      std::pair<CWnd*, const Case*>{&view.m_PriceEdit, prices}}) {
        // The tables have decayed to pointers and lost their lengths, six and five rows, so the
        // length is found again by comparing the pointer.
        const std::size_t count = table == quantities ? std::size(quantities) : std::size(prices);
        for (std::size_t i = 0; i < count; ++i) {
            const Case& c = table[i];
            SCOPED_TRACE(Narrow(c.before) + " -> " + Narrow(c.after));
            edit->SetWindowText(c.before);
            edit->SetFocus();
            // The back key turns "75" into "7" just when nothing is selected and the caret stands
            // behind the last character.
            static_cast<CEdit*>(edit)->SetSel(-1, -1);
            for (int key : c.keys) {
                view.SendMessage(WM_COMMAND, MAKEWPARAM(key, BN_CLICKED), 0);
                // A keypad button posts its key to the field, so the text changes only once the
                // messages are pumped. Pumping after each key lets the next one see the text so
                // far, which the rules for zeros and points need.
                qel::gui::PumpPending();
            }
            EXPECT_EQ(Narrow(Text(*edit)), Narrow(c.after));
        }
    }

    // The side: BOT blue, SLD red, both white on their colour; read-only.
    EXPECT_NE(view.m_SideEdit.GetStyle() & ES_READONLY, 0u);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_SLD, BN_CLICKED), 0);
    EXPECT_EQ(Narrow(Text(view.m_SideEdit)), "SLD");
    // A COLORREF holds blue in the high byte and red in the low one, so 0x0000FF is red and
    // 0xFF0000 blue.
    EXPECT_EQ(view.m_SideBackColour, 0x0000FFu);
    EXPECT_EQ(view.m_SideTextColour, 0xFFFFFFu);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_BOT, BN_CLICKED), 0);
    EXPECT_EQ(view.m_SideBackColour, 0xFF0000u);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CTE_CLEAR, BN_CLICKED), 0);
    EXPECT_TRUE(Text(view.m_SideEdit).IsEmpty());
    EXPECT_EQ(view.m_SideBackColour, 0x181818u);
    EXPECT_EQ(view.m_SideTextColour, 0xE6E6E6u);
    // The keys show their texts.
    for (const CThemedImageButton& key : view.m_Keys) {
        // With BS_ICON set, a button would show an icon in place of its text.
        EXPECT_EQ(key.GetStyle() & BS_ICON, 0u);
        EXPECT_TRUE(key.IsWindowVisible());
        EXPECT_FALSE(Text(key).IsEmpty());
    }
}

TEST_F(CardedWindow, EnterSendsByTheTransmitSettingsAndWhereTheFocusIs)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    CSettings& settings = H.Global->Settings;
    struct Case {
        const char* name;
        bool keypad, transmitKey, transmitKeySym, enterXmit, enterXmitSymbol, inSymbol;
        bool sends;
    };
    // The two symbol settings hold a send back while the focus is in the symbol field: keypad
    // Enter with TransmitKeySym on sends from the quantity but not from the symbol. The last two
    // rows differ in EnterXmitSymbol alone, and that turns the send off.
    const Case cases[] = {
        {"plain Enter, EnterXmit off", false, true, false, false, false, false, false},
        {"keypad Enter, TransmitKey on", true, true, false, false, false, false, true},
        {"keypad Enter, TransmitKey off", true, false, false, false, false, false, false},
        {"keypad Enter in the symbol, TransmitKeySym on", true, true, true, false, false, true, false},
        {"keypad Enter elsewhere, TransmitKeySym on", true, true, true, false, false, false, true},
        {"plain Enter, EnterXmit on", false, true, false, true, false, true, true},
        {"plain Enter in the symbol, EnterXmitSymbol on", false, true, false, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.TransmitKey = c.transmitKey;
        settings.TransmitKeySym = c.transmitKeySym;
        settings.EnterXmit = c.enterXmit;
        settings.EnterXmitSymbol = c.enterXmitSymbol;
        // The real focus inside a combo is its edit, so the key message must carry that window and
        // not the combo.
        CWnd& focus = c.inSymbol ? static_cast<CWnd&>(view.m_SymbolCombo.m_edit) : static_cast<CWnd&>(view.m_QtyEdit);
        focus.SetFocus();
        // LastSend keeps its value between rows; without this, a row that sends nothing would
        // still show the refusal of the row before.
        view.LastSend = CCardedTeView::SendResult::None;
        MSG enter{};
        enter.hwnd = focus.GetSafeHwnd();
        enter.message = WM_KEYDOWN;
        enter.wParam = VK_RETURN;
        // Both Enter keys arrive as VK_RETURN. Bit 24, the extended key flag, marks the one on the
        // keypad, giving 0x1000001 against 1, where the low 1 is the repeat count.
        enter.lParam = 1 | (c.keypad ? (1 << 24) : 0);
        // The empty ticket is refused: the refusal tells a send from none.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        const BOOL taken = frame->PreTranslateMessage(&enter);
        // In a row that sends nothing no box opens, and the unused answer would otherwise wait for
        // a later one.
        qel::gui::ClearMessageBoxAnswers();
        EXPECT_EQ(view.LastSend == CCardedTeView::SendResult::Refused, c.sends);
        if (c.sends) {
            EXPECT_TRUE(taken);
        }
        qel::gui::TakeMessageBoxRecords();
    }

    // The number pad's digits fill the quantity: a step of the quantity
    // setting with QuickOeQty, else the digit typed into the field.
    settings.NumPadQty = true;
    // The key is addressed to the price field while the checks read the quantity, so the frame
    // itself must catch the digit and redirect it.
    const auto numpad = [&](int digit) {
        MSG key{};
        key.hwnd = view.m_PriceEdit.GetSafeHwnd();
        key.message = WM_KEYDOWN;
        key.wParam = static_cast<WPARAM>(VK_NUMPAD0 + digit);
        key.lParam = 1;
        return frame->PreTranslateMessage(&key);
    };
    settings.QuickOeQty = false;
    view.m_PriceEdit.SetFocus();
    view.m_QtyEdit.SetWindowText(_T(""));
    EXPECT_TRUE(numpad(5));
    EXPECT_EQ(Narrow(Text(view.m_QtyEdit)), "5");
    settings.QuickOeQty = true;
    EXPECT_TRUE(numpad(3));
    // The field held "5" before this key, so equality with the step text shows that a step
    // replaces the quantity and is not appended to it.
    EXPECT_EQ(Text(view.m_QtyEdit), H.Global->GetQtyStepText(3, false));
    EXPECT_TRUE(numpad(0));
    // Digit 0 selects step 10, so the ten digits cover steps 1 to 10.
    EXPECT_EQ(Text(view.m_QtyEdit), H.Global->GetQtyStepText(10, false));
    settings.NumPadQty = settings.QuickOeQty = false;
    EXPECT_FALSE(numpad(4)) << "left to the field";
}

TEST_F(CardedWindow, ARejectedTradeShowsItsBoxAndATicketThatCouldNotGoStays)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CCardedTeFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CCardedTeView& view = *frame->View();
    const auto type = [&](LPCTSTR symbol) {
        view.SetSide(3792);
        view.m_QtyEdit.SetWindowText(_T("200"));
        view.m_SymbolCombo.SetWindowText(symbol);
        view.m_PriceEdit.SetWindowText(_T("12.5"));
        view.m_AccountCombo.SetCurSel(view.m_AccountCombo.FindStringExact(-1, _T("DEMO-A1")));
    };

    // An unknown symbol: the server refuses, the window says so.
    type(_T("ZZZZ"));
    view.SendTrade();
    // Sent means that the request left the window. The server's refusal comes later as a reply,
    // hence the separate wait for RejectionsShown.
    ASSERT_EQ(view.LastSend, CCardedTeView::SendResult::Sent) << BoxTexts();
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RejectionsShown == 1; })) << H.LogText();
    ASSERT_FALSE(H.Global->ExeReportDlgs.empty());
    // rfind with position 0 tests for a prefix, so the time that follows the bracket is not
    // compared.
    EXPECT_EQ(Narrow(Text(*H.Global->ExeReportDlgs.back())).rfind("Trade Rejected (", 0), 0u) << "with its time";
    // An answer without a reason shows nothing.
    CTradeMaintRplyMsg accepted;
    accepted.Action = 'A';
    frame->OnReplyMsg(&accepted);
    EXPECT_EQ(frame->RejectionsShown, 1);

    // Logged out, the request does not go: the box, and the ticket stays.
    H.Global->LoggedIn = false;
    const std::size_t before = TradeRequests().size();
    type(_T("IBM"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SendTrade();
    H.Global->LoggedIn = true;
    EXPECT_EQ(view.LastSend, CCardedTeView::SendResult::NotSent);
    EXPECT_NE(BoxTexts().find("The trade request could not be sent to the server."), std::string::npos);
    EXPECT_EQ(Narrow(Text(view.m_SideEdit)), "SLD");
    EXPECT_EQ(Narrow(Text(view.m_QtyEdit)), "200");
    EXPECT_EQ(Narrow(Text(view.m_PriceEdit)), "12.5");
    H.PumpUntil([] { return false; }, 150);
    EXPECT_EQ(TradeRequests().size(), before);
}

} // namespace
