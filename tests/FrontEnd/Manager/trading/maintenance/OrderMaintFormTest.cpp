// The order maintenance window: the form by the order's price type sent
// back unchanged, the times in force, "Close", the display quantity, the
// checks, and no send before a record arrived.
#include "MaintenanceFixture.h"

#include "../PeerWindowSupport.h"
#include "../../framework/FocusWait.h"

#include "FrontEnd/Manager/trading/maintenance/OrderMaintFrame.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderRecordMsgs.h"
#include "Platform/Core/Convert.h"

#include <vector>

namespace {

using namespace maintenance;

// Drives the order maintenance window from opening to the request it would send. OpenOrder opens
// it through the application core, Order makes a record reply, the frame's OnReplyMsg shows it in
// the view, and the tests then read the view's Values, its controls or the request from
// BuildRequest. A record must have arrived before a request can be built. UpdateData(TRUE) carries
// the controls into Values, so a test that changes a control calls it before BuildRequest, while
// one that sets Values directly must not call it afterwards. The base fixture supplies the account
// A1, the settings keys with their removal, and the mouse and keypad input.
class OrderMaintForm : public maintenance_test::TradeMaintWindow {
protected:
    void SetUp() override
    {
        InstallOrderMaintenanceWindow();
        maintenance_test::TradeMaintWindow::SetUp();
        CStringList& types = H.Global->Settings.TypeList;
        types.RemoveAll();
        for (LPCTSTR type : {L"LMT", L"STP", L"STP LMT", L"CLO"})
            types.AddTail(type);
    }
    // Returns null when no order window stands at the end of the frame list, so callers assert on
    // the result before using it. The list is tested for being empty first, since GetTail needs an
    // element. The pump lets messages posted during the opening run before a test looks at the
    // controls.
    COrderMaintFrame* OpenOrder(int recordId = 9)
    {
        H.Global->OpenOrderMaintenance(recordId, CString(L"A1"), 'E');
        auto* frame = dynamic_cast<COrderMaintFrame*>(H.Global->Frames.IsEmpty() ? nullptr : H.Global->Frames.GetTail());
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        qel::gui::PumpPending();
        return frame;
    }
    // The quantities descend, 300 ordered, 200 left and 100 displayed, so the record passes
    // CheckValues as it stands. Callers vary the price type and the two prices, and change other
    // fields on the returned copy.
    static COrderRecordRplyMsg Order(int priceType, double limit, double stop)
    {
        COrderRecordRplyMsg reply;
        reply.Acct = "A1";
        reply.RecordId = 9;
        reply.SeqNo = 4;
        reply.Side = 'B';
        reply.Sym = "IBM";
        reply.Dest = "NSDQ";
        reply.Station = "DEMO1";
        reply.Qty = 300;
        reply.LvsQty = 200;
        reply.Display = 100;
        reply.PriceType = priceType;
        reply.LmtPrice = limit;
        reply.StpPrice = stop;
        reply.Tif = 'D';
        reply.ExecInst = "G X";
        reply.OrderDate = "20261231";
        reply.OrderTime = "20261231093000";
        reply.Instrument = 'E';
        return reply;
    }
};

TEST_F(OrderMaintForm, EveryPriceTypeGoesBackAsItCame)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    struct Case {
        int type;
        double limit, stop;
        const wchar_t* price;
        const wchar_t* priceType;
    };
    // The Price box shows the limit for types 5 and 6 but the stop for types 7 and 8. Type 8 has
    // both prices: 9.75 stands in the Price box and the limit of 10.25 must still come back in the
    // request. Types 1, 2, 13 and 14 show a word and leave the price type empty.
    const Case cases[] = {
        {1, 0, 0, L"MKT", L""},     {2, 0, 0, L"MKT CLO", L""}, {6, 10.5, 0, L"10.5", L"CLO"},
        {7, 0, 9.75, L"9.75", L"STP"}, {8, 10.25, 9.75, L"9.75", L"STP LMT"}, {13, 0, 0, L"CLO", L""},
        {14, 0, 0, L"PEG", L""},    {5, 10.5, 0, L"10.5", L""},
    };
    for (const Case& c : cases) {
        const COrderRecordRplyMsg record = Order(c.type, c.limit, c.stop);
        frame->OnReplyMsg(const_cast<COrderRecordRplyMsg*>(&record));
        EXPECT_EQ(view.Values.Price, CString(c.price)) << c.type;
        EXPECT_EQ(view.Values.PriceType, CString(c.priceType)) << c.type;
        // Reads the controls back into Values, so the round trip covers the text the boxes really
        // hold and not just the values the reply set.
        view.UpdateData(TRUE);
        unsigned focus = 0;
        // An empty text means the values passed; otherwise it is the message for the user, and
        // focus receives the id of the box at fault.
        EXPECT_TRUE(view.CheckValues(focus).IsEmpty()) << c.type << " " << qel::WideToUtf8(view.CheckValues(focus));
        COrderMaintRqstMsg request;
        ASSERT_TRUE(view.BuildRequest(request));
        EXPECT_EQ(request.PriceType, c.type) << c.type;
        EXPECT_DOUBLE_EQ(request.LmtPrice, c.limit) << c.type;
        EXPECT_DOUBLE_EQ(request.StpPrice, c.stop) << c.type;
        EXPECT_EQ(request.Action, 'C');
        EXPECT_EQ(request.Qty, 300);
        EXPECT_EQ(request.LvsQty, 200);
        EXPECT_TRUE(request.Open);
        EXPECT_EQ(request.Status, 16);
        EXPECT_EQ(request.ExecInst, CStringA("G X")) << "the record's other letters stay";
    }
}

TEST_F(OrderMaintForm, TimesInForceCloseAndTheDisplay)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    const COrderRecordRplyMsg record = Order(5, 10.5, 0);
    frame->OnReplyMsg(const_cast<COrderRecordRplyMsg*>(&record));
    view.UpdateData(TRUE);

    view.Values.Tif = L"NOW";
    COrderMaintRqstMsg now;
    ASSERT_TRUE(view.BuildRequest(now));
    EXPECT_EQ(now.Tif, 'I');
    EXPECT_NE(now.Flags & 0x1, 0);
    EXPECT_EQ(now.ExecInst, CStringA("G X 1"));
    // CHXP travels under the same code D as a day order, so flag 0x80 is what tells the two apart.
    view.Values.Tif = L"CHXP";
    COrderMaintRqstMsg chxp;
    ASSERT_TRUE(view.BuildRequest(chxp));
    EXPECT_EQ(chxp.Tif, 'D');
    EXPECT_NE(chxp.Flags & 0x80, 0);

    // Close sends no leaves and a closed order, although the form still holds the record's 200
    // leaves.
    view.Values.Tif = L"DAY";
    view.Values.Action = L"Close";
    COrderMaintRqstMsg close;
    ASSERT_TRUE(view.BuildRequest(close));
    EXPECT_EQ(close.LvsQty, 0);
    EXPECT_FALSE(close.Open);

    view.Values.Action = L"Change";
    // CheckValues also corrects: a display of 500 is above the 200 leaves, so it is lowered to 200
    // in Values and no message results. Leaves of 400 against a quantity of 300 are refused
    // instead, with the Leaves box named for the focus.
    view.Values.Display = 500;
    unsigned focus = 0;
    EXPECT_TRUE(view.CheckValues(focus).IsEmpty());
    EXPECT_EQ(view.Values.Display, 200) << "a display above the leaves goes as the leaves";
    view.Values.Leaves = 400;
    EXPECT_EQ(view.CheckValues(focus), CString(L"Leaves quantity must not be greater than quantity."));
    EXPECT_EQ(focus, IdOmLeaves);
}

TEST_F(OrderMaintForm, NoSendBeforeARecordAndARecordReplyIsTakenAsItComes)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    // With no record kept, both sending and building a request report failure.
    EXPECT_FALSE(view.OnSend());
    COrderMaintRqstMsg request;
    EXPECT_FALSE(view.BuildRequest(request));
    // The reply comes back to this window only: its record id is not
    // compared with the one asked for.
    COrderRecordRplyMsg another = Order(5, 1, 0);
    // The window was opened for record 9, so an id of 0 shows that the reply is accepted without a
    // comparison.
    another.RecordId = 0;
    frame->OnReplyMsg(&another);
    ASSERT_NE(view.KeptRecord, nullptr) << "a record id of 0";
    EXPECT_EQ(view.Values.SeqNo, 4);

    // A second opening only brings the window to the front.
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    // Even a different record id makes no second frame, which the unchanged count shows. A test
    // that needs a newly built window must therefore close the old one first.
    H.Global->OpenOrderMaintenance(10, CString(L"A1"), 'E');
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames);

    const COrderRecordRplyMsg record = Order(8, 10.25, 9.75);
    frame->OnReplyMsg(const_cast<COrderRecordRplyMsg*>(&record));
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("order-maintenance.png").c_str())));
}

TEST_F(OrderMaintForm, KeypadDigitsFillTheQuantityOutsideTheOtherQuantityBoxes)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(5, 12.5, 0);
    frame->OnReplyMsg(&record);
    CWnd* qty = frame->View->GetDlgItem(IdOmQty);
    ASSERT_NE(qty, nullptr);
    CSettings& settings = H.Global->Settings;
    // True means the frame took the key. The helper only offers the key to PreTranslateMessage and
    // never dispatches it, so after a false result no digit appears in any box.
    const auto press = [&](unsigned focusId, int digit) {
        return PressKeypadDigit(*frame, *frame->View->GetDlgItem(focusId), digit);
    };
    const auto text = [&] { return TextOf(*qty); };
    settings.NumPadQty = true;
    settings.QuickOeQty = false;
    EXPECT_TRUE(press(IdOmSymbol, 5));
    // The digit replaces the 300 of the record and is not added to it.
    EXPECT_EQ(text(), CString(L"5"));
    EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), qty->GetSafeHwnd()) << "the focus goes to the Quantity box";
    EXPECT_FALSE(press(IdOmQty, 7)) << "typed normally in the Quantity box";
    // A known text, so that a digit wrongly sent to the Quantity box would show.
    qty->SetWindowText(L"300");
    EXPECT_FALSE(press(IdOmLeaves, 4)) << "the Leaves box types its own digits";
    EXPECT_FALSE(press(IdOmDisplay, 4));
    EXPECT_EQ(text(), CString(L"300"));
    // In this mode a digit picks a quantity step instead of typing itself: 3 takes the third, and
    // 0 stands for the tenth.
    settings.QuickOeQty = true;
    EXPECT_TRUE(press(IdOmSymbol, 3));
    EXPECT_EQ(text(), H.Global->GetQtyStepText(3, false));
    EXPECT_TRUE(press(IdOmSymbol, 0));
    EXPECT_EQ(text(), H.Global->GetQtyStepText(10, false));
    // QuickOeQty is still on here, so this shows that NumPadQty alone switches the keypad off for
    // both modes.
    settings.NumPadQty = false;
    qty->SetWindowText(L"300");
    EXPECT_FALSE(press(IdOmSymbol, 2));
    EXPECT_EQ(text(), CString(L"300"));
    settings.NumPadQty = settings.QuickOeQty = false;
}

TEST_F(OrderMaintForm, ThePriceTypeListHoldsTheSettingsStopAndCloseTypes)
{
    struct Case {
        std::vector<LPCTSTR> settings;
        std::vector<CString> shown;
    };
    // LMT is left out of the box, and None closes the list even when the settings name no type.
    // The second case gives CLO before STP and still expects STP first: the box has its own order
    // and does not follow the settings.
    const Case cases[] = {
        {{L"LMT", L"STP", L"STP LMT", L"CLO"}, {L"STP", L"STP LMT", L"CLO", L"None"}},
        {{L"CLO", L"STP"}, {L"STP", L"CLO", L"None"}},
        {{}, {L"None"}},
    };
    for (const Case& c : cases) {
        CStringList& types = H.Global->Settings.TypeList;
        types.RemoveAll();
        for (LPCTSTR type : c.settings)
            types.AddTail(type);
        COrderMaintFrame* frame = OpenOrder();
        ASSERT_NE(frame, nullptr);
        CComboBox& box = frame->View->PriceTypeBox;
        std::vector<CString> shown;
        for (int i = 0; i < box.GetCount(); ++i) {
            CString text;
            box.GetLBText(i, text);
            shown.push_back(text);
        }
        EXPECT_EQ(shown, c.shown) << c.settings.size();
        // Without closing, the next OpenOrder would only raise this window, whose list was filled
        // from the types of this case.
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
}

TEST_F(OrderMaintForm, ThePriceBoxIsASpinComboAfterTheLeaves)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(8, 12.5, 12.75);
    frame->OnReplyMsg(&record);
    COrderMaintView& view = *frame->View;
    ASSERT_NE(view.PriceBox.GetSafeHwnd(), nullptr);
    // The spin combo answers to the price id, while the template's placeholder keeps 1259 and only
    // lends its position.
    EXPECT_EQ(view.GetDlgItem(IdOmPrice)->GetSafeHwnd(), view.PriceBox.GetSafeHwnd());
    EXPECT_FALSE(view.GetDlgItem(1259)->IsWindowVisible()) << "the placeholder is hidden";
    CRect place, box;
    view.GetDlgItem(1259)->GetWindowRect(&place);
    view.PriceBox.GetWindowRect(&box);
    EXPECT_TRUE(box.PtInRect(place.CenterPoint())) << "made over the placeholder";
    // The box is a control parent: the tab goes into its list's edit.
    CWnd* next = view.GetNextDlgTabItem(view.GetDlgItem(IdOmLeaves));
    ASSERT_NE(next, nullptr);
    // Either the combo itself or a window inside the price box counts, since the tab may land on
    // the combo's inner edit.
    EXPECT_TRUE(next->GetSafeHwnd() == view.PriceBox.m_combo.GetSafeHwnd()
                || ::IsChild(view.PriceBox.GetSafeHwnd(), next->GetSafeHwnd()))
        << "next after the Leaves quantity box: " << next->GetDlgCtrlID();
    CPriceCombo& list = view.PriceBox.m_combo;
    const int market = list.FindStringExact(-1, L"MKT");
    ASSERT_GE(market, 0) << "the price choices";
    EXPECT_EQ(view.PriceTypeBox.GetCurSel(), view.PriceTypeBox.FindStringExact(-1, L"STP LMT"));
    // SetCurSel tells the parent nothing, so the notification a user's choice would cause is sent
    // by hand. It is what clears the price type and the stop limit price.
    list.SetCurSel(market);
    view.SendMessage(WM_COMMAND, MAKEWPARAM(CPriceSpinCombo::IdCombo, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
    EXPECT_EQ(view.PriceTypeBox.GetCurSel(), -1) << "a price word clears the type";
    CString stop;
    view.GetDlgItemText(IdOmStopPrice, stop);
    EXPECT_TRUE(stop.IsEmpty());
    COrderMaintRqstMsg request;
    // The cleared boxes reach Values only through this call. The record came in as type 8, and
    // choosing MKT has turned the request into type 1.
    ASSERT_TRUE(view.UpdateData(TRUE));
    ASSERT_TRUE(view.BuildRequest(request));
    EXPECT_EQ(request.PriceType, 1);
}

// A price type chosen, a time in force chosen and the order date's
// calendar closed each move the focus to the next control in tab order.
TEST_F(OrderMaintForm, ChoicesMoveTheFocusOn)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(8, 12.5, 12.75);
    frame->OnReplyMsg(&record);
    COrderMaintView& view = *frame->View;
    for (UINT id : {IdOmPriceType, IdOmTif, IdOmOrderDate}) {
        CWnd* control = view.GetDlgItem(static_cast<int>(id));
        ASSERT_NE(control, nullptr) << id;
        // The expected target is taken from the tab order before the choice is made, so the test
        // holds no fixed list of neighbours.
        CWnd* next = view.GetNextDlgTabItem(control);
        ASSERT_NE(next, nullptr) << id;
        control->SetFocus();
        if (id == IdOmOrderDate) {
            // A date picker reports its calendar's closing through WM_NOTIFY with an NMHDR,
            // whereas the combo boxes report a choice through WM_COMMAND with the code in the high
            // word.
            NMHDR closed{control->GetSafeHwnd(), id, DTN_CLOSEUP};
            view.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&closed));
        } else {
            view.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK), reinterpret_cast<LPARAM>(control->GetSafeHwnd()));
        }
        ASSERT_NE(CWnd::GetFocus(), nullptr) << id;
        EXPECT_EQ(CWnd::GetFocus()->GetSafeHwnd(), next->GetSafeHwnd()) << id;
    }
}

// At idle the Price type box is off while the price holds a letter, and
// the Stop Limit price box is on only for "STP LMT".
TEST_F(OrderMaintForm, IdleEnablesThePriceTypeAndTheStopLimitPrice)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(8, 12.5, 12.75);
    frame->OnReplyMsg(&record);
    qel::gui::PumpPending();
    COrderMaintView& view = *frame->View;
    CWnd& priceType = *view.GetDlgItem(IdOmPriceType);
    CWnd& stopPrice = *view.GetDlgItem(IdOmStopPrice);
    struct Case {
        LPCTSTR price;
        LPCTSTR type;
        bool typeOn, stopOn;
    };
    // The two boxes are judged apart: MKT with STP LMT turns the type off and leaves the stop
    // limit price on. The lower-case mkt shows that small letters count too.
    for (const Case& c : {Case{L"12.5", L"STP LMT", true, true}, Case{L"MKT", L"STP LMT", false, true},
                          Case{L"mkt", L"STP", false, false}, Case{L"12.5", L"STP", true, false},
                          Case{L"12.5", L"None", true, false}}) {
        view.PriceBox.m_combo.SetWindowText(c.price);
        // SelectString matches beginnings, so STP would also fit STP LMT; it lands on the right
        // entry because STP stands first in the list.
        ASSERT_GE(view.PriceTypeBox.SelectString(-1, c.type), 0) << qel::WideToUtf8(c.type);
        // Runs the idle work directly, so the enabled states are up to date before they are read.
        m_app.OnIdle(0);
        EXPECT_EQ(priceType.IsWindowEnabled() != FALSE, c.typeOn) << qel::WideToUtf8(c.price) << " " << qel::WideToUtf8(c.type);
        EXPECT_EQ(stopPrice.IsWindowEnabled() != FALSE, c.stopOn) << qel::WideToUtf8(c.price) << " " << qel::WideToUtf8(c.type);
    }
}

// The spins step their box by the settings' steps, up raising it: the
// leaves and the display quantity down to 0, the quantity not below 100,
// the stop limit price not below a cent. The Price box's own edit steps by
// the price step too.
TEST_F(OrderMaintForm, TheSpinsStepTheirBoxesByTheSettingsSteps)
{
    // The steps are written before the window opens. WriteGeneral also reloads the settings and
    // notes the key, which TearDown removes again.
    WriteGeneral(L"QtyInc", L"200");
    WriteGeneral(L"PriceInc", L"0.05");
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(8, 10.25, 9.75);
    frame->OnReplyMsg(&record);
    COrderMaintView& view = *frame->View;
    // The quantity and the display move by the 200 of QtyInc, but the leaves move by 100
    // regardless. The last two columns go past the floor: 150 - 200 is -50 and stops at 100 for
    // the quantity and at 0 for the display, and 0.03 - 0.05 is -0.02 and stops at 0.01.
    struct Case {
        unsigned spin, box;
        const wchar_t *start, *up, *upTwice, *down, *nearFloor, *floor;
    } const cases[] = {
        {IdOmQtySpin, IdOmQty, L"500", L"700", L"900", L"700", L"150", L"100"},
        {IdOmLeavesSpin, IdOmLeaves, L"0", L"100", L"200", L"100", L"50", L"0"},
        {IdOmDisplaySpin, IdOmDisplay, L"0", L"200", L"400", L"200", L"150", L"0"},
        {IdOmStopSpin, IdOmStopPrice, L"10.5", L"10.55", L"10.6", L"10.55", L"0.03", L"0.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CWnd* spin = view.GetDlgItem(static_cast<int>(c.spin));
        CWnd* box = view.GetDlgItem(static_cast<int>(c.box));
        ASSERT_NE(spin, nullptr);
        ASSERT_NE(box, nullptr);
        box->SetWindowText(c.start);
        ClickSpin(*spin, true);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.up);
        ClickSpin(*spin, true);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.upTwice);
        ClickSpin(*spin, false);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.down);
        box->SetWindowText(c.nearFloor);
        ClickSpin(*spin, false);
        EXPECT_EQ(std::wstring(TextOf(*box).GetString()), c.floor);
    }
    // The box holds the stop of 9.75, as the order is of type 8. One step of 0.05 gives 9.80,
    // shown without its last zero.
    CPriceEdit& price = view.PriceBox.m_combo.GetEdit();
    ASSERT_EQ(TextOf(price), CString(L"9.75"));
    // A simulated key goes to the window with the focus, so the edit must have it before the
    // stroke.
    ASSERT_TRUE(FocusAndWait(price.GetSafeHwnd()));
    qel::gui::SimulateKeyStroke(VK_UP);
    qel::gui::PumpPending();
    EXPECT_EQ(TextOf(price), CString(L"9.8"));
}

// An order flagged to have no lower price limit steps both its prices
// below a cent; any other order stops there.
TEST_F(OrderMaintForm, AnOrderWithoutALowerPriceLimitStepsItsPricesBelowIt)
{
    WriteGeneral(L"PriceInc", L"0.05");
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    CWnd& stop = *view.GetDlgItem(IdOmStopPrice);
    CPriceEdit& price = view.PriceBox.m_combo.GetEdit();
    // Stepping 0.02 down by 0.05 gives -0.03, which stands only with bit 0x8 set; otherwise it is
    // raised to 0.01. The 0x10 case shows that some other bit in the word does not lift the limit.
    struct Case {
        int flags2;
        const wchar_t* stepped;
    } const cases[] = {{0, L"0.01"}, {0x10, L"0.01"}, {0x8, L"-0.03"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags2);
        COrderRecordRplyMsg record = Order(8, 10.25, 9.75);
        record.OrderFlags2 = c.flags2;
        frame->OnReplyMsg(&record);
        // Set after the reply, which fills the boxes with the record's own prices.
        stop.SetWindowText(L"0.02");
        ClickSpin(*view.GetDlgItem(IdOmStopSpin), false);
        EXPECT_EQ(std::wstring(TextOf(stop).GetString()), c.stepped);
        price.SetWindowText(L"0.02");
        ASSERT_TRUE(FocusAndWait(price.GetSafeHwnd()));
        qel::gui::SimulateKeyStroke(VK_DOWN);
        qel::gui::PumpPending();
        EXPECT_EQ(std::wstring(TextOf(price).GetString()), c.stepped);
    }
}

// The time in force of a record reads from its code and its order flags
// only: the second flags word (solicited, no lower limit) changes nothing.
TEST_F(OrderMaintForm, TheTimeInForceIgnoresTheSecondFlagsWord)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    // Bit 0x80 means CHXP in a request's first flags word, so reading the wrong word here would
    // show something other than DAY.
    for (const int flags2 : {0, 0x4, 0x80, 0x84}) {
        SCOPED_TRACE(flags2);
        COrderRecordRplyMsg record = Order(2, 10.25, 0);
        record.OrderFlags2 = flags2;
        frame->OnReplyMsg(&record);
        qel::gui::PumpPending();
        EXPECT_EQ(view.Values.Tif, CString(L"DAY"));
        CString shown;
        view.GetDlgItem(IdOmTif)->GetWindowText(shown);
        EXPECT_EQ(shown, CString(L"DAY"));
    }
}

// The quantity, price, spin and read-only boxes are the program's own
// controls; each spin starts in the middle of its range.
TEST_F(OrderMaintForm, TheBoxesAndSpinsAreTheProgramsOwnControls)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    // GetDlgItem returns a plain CWnd pointer. The casts below give null unless the object behind
    // it really is of the named class, so an ordinary edit with the right id would fail.
    const auto control = [&](unsigned id) { return view.GetDlgItem(static_cast<int>(id)); };
    for (const unsigned id : {IdOmQty, IdOmLeaves, IdOmDisplay})
        EXPECT_NE(dynamic_cast<CSkinQtyEdit*>(control(id)), nullptr) << id;
    EXPECT_NE(dynamic_cast<CPriceEdit*>(control(IdOmStopPrice)), nullptr);
    for (const unsigned id : {IdOmSeqNo, IdOmSide, IdOmSymbol, IdOmDest})
        EXPECT_NE(dynamic_cast<CQelEdit*>(control(id)), nullptr) << id;
    for (const unsigned id : {IdOmQtySpin, IdOmLeavesSpin, IdOmStopSpin, IdOmDisplaySpin}) {
        CWnd* spin = control(id);
        ASSERT_NE(dynamic_cast<CQelSpinButtonCtrl*>(spin), nullptr) << id;
        // The middle of 0 to 32767 is 16383, the half rounded down.
        EXPECT_TRUE(InTheMiddleOfItsRange(*spin)) << id;
    }
}

// The order date opens its calendar on F4; the window is the form's size.
TEST_F(OrderMaintForm, TheOrderDateOpensItsCalendarAndTheWindowFitsTheForm)
{
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderMaintView& view = *frame->View;
    // The size is in dialog units, which the helper converts to pixels with the form's own mapping
    // before it compares.
    EXPECT_TRUE(FitsItsTemplate(view, 314, 182));
    view.OrderDatePicker.SetFocus();
    qel::gui::PumpPending();
    qel::gui::SimulateKeyStroke(VK_F4);
    qel::gui::PumpPending();
    // The picker has a month calendar window only while it is dropped down, so a handle other than
    // 0 proves that F4 opened it.
    EXPECT_NE(view.OrderDatePicker.SendMessage(DTM_GETMONTHCAL), 0);
    view.OrderDatePicker.CloseMonthCal();
    qel::gui::PumpPending();
}

// The Trader list opens on the account's cached stations, the chosen
// trader kept; with no account it opens empty.
TEST_F(OrderMaintForm, TheTraderDropDownListsTheAccountsCachedStations)
{
    // The stations are in the cache before the window opens, put there by the same handler that
    // takes the server's reply.
    CacheStations("A1", {"S1", "S2"});
    COrderMaintFrame* frame = OpenOrder();
    ASSERT_NE(frame, nullptr);
    COrderRecordRplyMsg record = Order(5, 10.25, 0);
    frame->OnReplyMsg(&record);
    COrderMaintView& view = *frame->View;
    ASSERT_GE(view.TraderBox.SelectString(-1, L"S2"), 0);
    // The list starts with a blank entry ahead of the stations. Dropping it down must not lose the
    // chosen S2, which the next check reads.
    EXPECT_EQ(ListedOnDropDown(view.TraderBox), (std::vector<std::wstring>{L"", L"S1", L"S2"}));
    EXPECT_EQ(TextOf(view.TraderBox), CString(L"S2"));

    // With no account chosen not even the blank entry remains.
    view.AccountBox.SetCurSel(-1);
    EXPECT_TRUE(ListedOnDropDown(view.TraderBox).empty());
}

// Both windows' Account lists drop as wide as their longest account name
// and a scroll bar, wider than the box itself.
TEST_F(OrderMaintForm, TheAccountListDropsAsWideAsItsLongestName)
{
    const wchar_t* longest = L"A-VERY-LONG-ACCOUNT-NAME-FOR-THE-LIST-0001";
    // Added before either window opens, so that both Account lists can pick it up; the loop
    // asserts that they did.
    AddTestAccount(*H.Global, CStringA(longest).GetString());
    COrderMaintFrame* order = OpenOrder();
    ASSERT_NE(order, nullptr);
    CTradeMaintFrame* trade = Open();
    ASSERT_NE(trade, nullptr);
    for (CComboBox* box : {static_cast<CComboBox*>(&order->View->AccountBox),
                           static_cast<CComboBox*>(&trade->View->AccountBox)}) {
        SCOPED_TRACE(box == &order->View->AccountBox ? "order window" : "trade window");
        ASSERT_GE(box->FindStringExact(-1, longest), 0);
        CClientDC dc(box);
        // A new device context does not carry the box's font, so the font is selected before
        // measuring, or the width would belong to other letters. The old font goes back before the
        // context ends.
        CFont* old = dc.SelectObject(box->GetFont());
        const int text = dc.GetTextExtent(CString(longest)).cx;
        dc.SelectObject(old);
        CRect rect;
        box->GetWindowRect(&rect);
        EXPECT_GE(box->GetDroppedWidth(), text + GetSystemMetrics(SM_CXVSCROLL));
        // Shows that the name really is too long for the box; otherwise a list of the box's own
        // width could meet the check above.
        EXPECT_GT(box->GetDroppedWidth(), rect.Width());
    }
}

} // namespace
