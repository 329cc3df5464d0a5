// The Level 2 window's order attributes: the dialog filled from the order
// entry bar, left by a side button (the bar's order sent with the
// attributes, to the connect peer) or by "Do Not Send", its checks, and the
// attributes that belong to the arming window's order alone.
#include "LevelTwoFixture.h"

#include "../PeerWindowSupport.h"
#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoReserveDlg.h"

#include <functional>

namespace {

using namespace leveltwo_test;

// Takes the wide dialog text through the ANSI code page, so the tests compare plain ASCII strings;
// the copy into a std::string is needed because the CStringA buffer ends with the statement.
std::string Narrow(const CString& text)
{
    return std::string(CStringA(text).GetString());
}

// An AttributesWindow of 0 means the attributes are tied to no window, so they match whichever
// window asks; once an id is set, only that id matches. The pending flag comes first: without it
// nobody gets the attributes.
TEST(LevelTwoAttributeOverride, BelongsToTheArmingWindowOnly)
{
    COrderCheckState state;
    EXPECT_FALSE(state.AttributesFor(7));
    state.AttributesPending = true;
    EXPECT_TRUE(state.AttributesFor(7)) << "not tied: the next order";
    state.AttributesWindow = 7;
    EXPECT_TRUE(state.AttributesFor(7));
    EXPECT_FALSE(state.AttributesFor(8));
    state.DisplayOverride = 300;
    COrderCheckState aside;
    // The swap exchanges the whole set with the fresh object: state now reads as if nothing were
    // armed while aside carries the 300. The same call again brings it back, which is how a caller
    // can set the attributes aside for a while.
    state.SwapAttributes(aside);
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.DisplayOverride, COrderCheckState::NoOverride);
    state.SwapAttributes(aside);
    EXPECT_EQ(state.DisplayOverride, 300);
    state.ClearAttributes();
    EXPECT_EQ(state.AttributesWindow, 0);
    EXPECT_FALSE(state.AttributesPending);
}

// Runs the modal dialog without a user. A test stores its actions in Step and calls the view's
// ShowOrderAttributes; the hook from SetUp catches the dialog, counts it in Runs and lets Step act
// on it. Step has to end the dialog itself, by an accepted side button or by Cancel, and results
// it wants checked later go into locals of the test.
class LevelTwoReserve : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        LevelTwoWindow::SetUp();
        InstallOrderSend(*H.Global);
        // The hook is asked for other modal dialogs too, so the cast tells them apart: Runs counts
        // the attributes dialog alone, and a test expecting one run is not upset by a
        // confirmation.
        H.Global->ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            auto* reserve = dynamic_cast<CL2ReserveQtyDlg*>(dialog);
            if (reserve == nullptr)
                return IDOK; // a box of the pre-trade check
            ++Runs;
            // Step is looked up when the dialog runs, not when the hook is installed, so a test
            // may assign a new Step between two openings.
            return dlgtest::RunModal(*reserve, [this, reserve] { Step(*reserve); });
        };
        // Queued answers and recorded boxes are kept outside the fixture. Leftovers would answer a
        // box of this test or appear in the text that Press returns.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        LevelTwoWindow::TearDown();
    }
    // Gives a window on IBM with a complete order in its bar, or nullptr when the window does not
    // open; tests assert on the result before they touch m_frame.
    CLevelTwoFrame* OpenWithOrder()
    {
        m_frame = OpenOnIbm();
        if (m_frame == nullptr)
            return nullptr;
        CLevelTwoView& view = *m_frame->View;
        for (const char* dest : {"NSDQ", "BRUT"})
            trading_test::DestRecord(*H.Global, dest, dest).Tif = _T("DAY");
        // The destination records have to exist before the box is filled from them, else FillBar
        // would find no NSDQ entry to select. A test that adds a destination later calls this
        // again for the same reason.
        m_frame->OrderEntryBar.FillDestinations(CString());
        m_frame->OrderEntryBar.FillAccounts();
        view.PriceDef = false;
        FillBar();
        // Boxes raised while the bar was being filled are dropped here, so the first Press of a
        // test reports its own box only.
        qel::gui::TakeMessageBoxRecords();
        return m_frame;
    }
    // Puts in the order the expectations are built on: 300 shares at 10.50, DAY, to NSDQ. It needs
    // m_frame, and it is called again when a second order has to start from a full bar.
    void FillBar()
    {
        COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
        bar.AccountBox.SetWindowText(_T("DEMO-A1"));
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
        bar.QtyBox.SetWindowText(_T("300"));
        bar.SetPriceText(_T("10.50"));
    }
    // Lists what the peers have received so far, not just the latest order. Tests therefore note
    // the size first and look for growth, or for none.
    std::vector<CPeerFrame> Orders() const { return trading_test::ReceivedOrders(Peers); }
    // The box a press showed (empty for none); the dialog stays up.
    static std::string Press(CL2ReserveQtyDlg& dialog, int id)
    {
        // The answer must be queued before the click, because the box is modal and would otherwise
        // wait inside it. If the press raises no box, the answer stays unused and is cleared
        // below, so that it cannot answer a later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(dialog, id);
        qel::gui::ClearMessageBoxAnswers();
        // Texts are joined with a closing bar, so a second, unexpected box makes the comparison
        // fail: one box gives "A|", two give "A|B|", none gives an empty string.
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "|";
        return texts;
    }
    static void SetText(CL2ReserveQtyDlg& dialog, int id, LPCTSTR text) { dialog.SetDlgItemText(id, text); }
    // A press on the upper or lower half of a spin, as the mouse gives it.
    static void PressSpin(CL2ReserveQtyDlg& dialog, int spinId, bool up)
    {
        // A failed ASSERT returns from this helper only; the calling Step carries on, so it still
        // reaches its Cancel.
        ASSERT_NE(dialog.GetDlgItem(spinId), nullptr);
        dlgtest::PressSpin(dialog, spinId, up);
    }

    // By default the dialog is cancelled, so a test that sets no Step still gets out of the modal
    // run and sends nothing.
    std::function<void(CL2ReserveQtyDlg&)> Step = [](CL2ReserveQtyDlg& d) { dlgtest::Click(d, IDCANCEL); };
    CLevelTwoFrame* m_frame = nullptr;
    int Runs = 0;
};

TEST_F(LevelTwoReserve, ASideButtonSendsTheBarsOrderWithTheAttributesOnce)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    Step = [&](CL2ReserveQtyDlg& d) {
        // No preset is set for NSDQ, so the field opens with the 300 of the bar. Changing it to
        // 200 makes the override distinguishable from that default in the order received.
        EXPECT_EQ(Narrow(dlgtest::TextOf(d, IDC_OA_DISPLAY)), "300") << "the order quantity without a preset";
        SetText(d, IDC_OA_DISPLAY, _T("200"));
        // Moves the dialog without resizing it. The view should remember this place, which is
        // checked through RqDlgPos after the dialog has closed.
        d.SetWindowPos(nullptr, 130, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        EXPECT_EQ(Press(d, IDC_L2R_BUY), "");
    };
    const std::size_t before = Orders().size();
    view.ShowOrderAttributes();
    EXPECT_EQ(Runs, 1);
    // The order travels to the peer while messages are pumped, so it is not there yet when the
    // call returns. This must be an ASSERT, as back() on an empty list is undefined.
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << H.LogText();
    const CPeerFrame order = Orders().back();
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the tracking text open.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(L2OE),DEMO-A1,IBM,", 0), 0u) << order.Text;
    EXPECT_EQ(order.Field("Display"), "200") << order.Text;
    EXPECT_EQ(order.Field("Side"), "B") << order.Text;
    const COrderCheckState& state = H.Global->Cache.OrderCheckState;
    // The attributes are used up by the order that carried them: both the flag and the override
    // are back to their idle values before the next order is built.
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.DisplayOverride, COrderCheckState::NoOverride);
    EXPECT_EQ(view.RqDlgPos[0], 130);
    EXPECT_EQ(view.RqDlgPos[1], 90);
    // The next order of the bar carries no attribute.
    FillBar();
    // An answer stands ready in case the send asks something, and is withdrawn afterwards. The
    // second order goes straight through SendBarOrder, with no dialog to arm attributes.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(view.SendBarOrder(_T("BUY")));
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before + 1; })) << H.LogText();
    EXPECT_NE(Orders().back().Field("Display"), "200");
}

TEST_F(LevelTwoReserve, DoNotSendSendsNothingAndEnterSendsTheHighlightedSide)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    const std::size_t before = Orders().size();
    Step = [&](CL2ReserveQtyDlg& d) {
        d.SetWindowPos(nullptr, 150, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlgtest::Click(d, IDCANCEL);
    };
    view.ShowOrderAttributes();
    // The condition is never true, so this simply pumps for 200 ms and gives an order sent by
    // mistake time to arrive before the count is compared.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Orders().size(), before);
    EXPECT_EQ(view.RqDlgPos[0], 150) << "the place is kept all the same";
    EXPECT_FALSE(H.Global->Cache.OrderCheckState.AttributesPending);
    // One highlighted SELL: it is the default button, Enter sends it.
    view.ButtonHilite = 3;
    m_frame->OrderEntryBar.HighlightSide(IDC_L2_SELL);
    Step = [&](CL2ReserveQtyDlg& d) {
        EXPECT_EQ(d.SideCode, CL2ReserveQtyDlg::SideSell);
        // GetDefID returns the button id in the low word and a marker that there is one in the
        // high word, so the whole value would never equal the id.
        EXPECT_EQ(LOWORD(d.GetDefID()), IDC_L2R_SELL);
        // IDOK is the command Enter produces in a dialog. It names no side itself; the Side of "S"
        // checked below shows that it went to the highlighted one.
        dlgtest::Click(d, IDOK);
    };
    // The sell far below the market is confirmed.
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    // Four answers are queued so the test need not know how many confirmations the price of 10.50
    // brings. Unused ones are cleared right after, and the box texts are collected to explain a
    // failure.
    view.ShowOrderAttributes();
    qel::gui::ClearMessageBoxAnswers();
    std::string boxes;
    for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
        boxes += Narrow(box.text) + "|";
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << boxes;
    EXPECT_EQ(Orders().back().Field("Side"), "S") << Orders().back().Text;
    EXPECT_EQ(Runs, 2);
}

// Each case opens a new dialog after changing the bar, since the destination that decides the rule
// is taken from there.
TEST_F(LevelTwoReserve, TheChecksKeepTheDialogOpen)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // The round-lot check depends on the destination: 150 passes at BRUT but is refused at NSDQ,
    // where 150 leaves 50 over a multiple of 100. A typed 0 passes at NSDQ, being a multiple as
    // well.
    struct Case {
        const char* dest;
        const wchar_t* display;
        const char* box;
    } const cases[] = {
        {"BRUT", L"150", ""},
        {"NSDQ", L"150", "Quantity to display must be a multiple of 100.|"},
        {"NSDQ", L"0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.dest) + " " + Narrow(c.display));
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, CString(c.dest));
        std::string shown;
        Step = [&](CL2ReserveQtyDlg& d) {
            SetText(d, IDC_OA_DISPLAY, c.display);
            shown = Press(d, IDC_L2R_SHORT);
            // An accepted press has already closed the dialog, and only a refused one leaves it up
            // to be cancelled. The handle is tested first because the window may be gone.
            if (d.GetSafeHwnd() != nullptr && d.IsWindowVisible())
                dlgtest::Click(d, IDCANCEL);
        };
        view.ShowOrderAttributes();
        EXPECT_EQ(shown, c.box);
    }
    // A peg whose preset names no known peg type asks for one.
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
    trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").PegType = L'Z';
    bar.SetPriceText(_T("PEG"));
    std::string shown;
    Step = [&](CL2ReserveQtyDlg& d) {
        EXPECT_TRUE(d.m_pegType.IsWindowEnabled());
        // CB_ERR means no entry is selected: the unknown type is not replaced by a default, which
        // is what makes the Buy press below ask for one.
        EXPECT_EQ(d.m_pegType.GetCurSel(), CB_ERR);
        shown = Press(d, IDC_L2R_BUY);
        dlgtest::Click(d, IDCANCEL);
    };
    const std::size_t before = Orders().size();
    view.ShowOrderAttributes();
    EXPECT_EQ(shown, "Please select a peg type.|");
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Orders().size(), before) << "refusals and Do Not Send send nothing";
}

// A number field the trader empties is refused on that field, as any
// number the dialog cannot read: the box, the focus back on the field, the
// dialog still open and nothing sent (an emptied display quantity would
// otherwise send the whole order hidden).
TEST_F(LevelTwoReserve, AnEmptiedNumberFieldIsRefusedOnItsField)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    // Empties a field by its keys: on a display with the test extension
    // through the X server, else through the toolkit.
    const auto empty = [](CL2ReserveQtyDlg& d, int id) {
        CWnd* field = d.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        if (qel::gui::CanTypeOnDisplay()) {
            CRect rect;
            field->GetWindowRect(&rect);
            // A click in the middle of the field gives it the focus as a user would, while the
            // other branch sets it directly; both must end with the focus there, as the keystroke
            // goes to whichever window has it.
            ASSERT_TRUE(qel::gui::ClickThroughDisplay(rect.CenterPoint()));
        } else {
            field->SetFocus();
        }
        ASSERT_EQ(CWnd::GetFocus(), field);
        // Selecting from 0 to -1 marks the whole text, so a single Backspace empties the field
        // whatever its length.
        field->SendMessage(EM_SETSEL, 0, -1);
        if (qel::gui::CanTypeOnDisplay())
            ASSERT_TRUE(qel::gui::PressKeysOnDisplay("BackSpace"));
        else
            qel::gui::SimulateKeyStroke(VK_BACK);
        // The keystroke may still be waiting in the message queue; without pumping, the check
        // below could read the old text.
        qel::gui::PumpPending();
        ASSERT_EQ(Narrow(dlgtest::TextOf(d, id)), "");
    };
    // One field of either kind: the display quantity is read as a whole number and discretion as a
    // decimal, and the wording of the refusal follows that.
    struct Case {
        int field;
        const char* box;
    } const cases[] = {
        {IDC_OA_DISPLAY, "Enter an integer.|"},
        {IDC_OA_DISCRETION, "Enter a number.|"},
    };
    const std::size_t before = Peers.ReceivedOrders().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string shown;
        bool open = false;
        bool focused = false;
        Step = [&](CL2ReserveQtyDlg& d) {
            empty(d, c.field);
            shown = Press(d, IDC_L2R_BUY);
            // Both states are recorded before Cancel, since afterwards the window is closed and
            // the focus has moved. The expectations then run once the modal call has returned.
            open = d.GetSafeHwnd() != nullptr && d.IsWindowVisible();
            focused = ::GetFocus() == d.GetDlgItem(c.field)->GetSafeHwnd();
            if (open)
                dlgtest::Click(d, IDCANCEL);
        };
        view.ShowOrderAttributes();
        EXPECT_EQ(shown, c.box);
        EXPECT_TRUE(open) << "the dialog stays up";
        EXPECT_TRUE(focused) << "the focus is back on the field";
    }
    EXPECT_TRUE(trading_test::OrdersUpToMarker(*H.Global, Peers, before, 9171).empty())
        << "a refused dialog sends nothing";
}

// Attributes armed for another window do not reach this window's order.
TEST_F(LevelTwoReserve, AnotherWindowsAttributesStayOffThisOrder)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    COrderCheckState& state = H.Global->Cache.OrderCheckState;
    state.DisplayOverride = 200;
    state.AttributesPending = true;
    // One more than this frame's id is certain to differ from it, so the attributes are tied to
    // someone else.
    state.AttributesWindow = m_frame->GetFrameId() + 1;
    const std::size_t before = Orders().size();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    EXPECT_TRUE(m_frame->View->SendBarOrder(_T("BUY")));
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() > before; })) << H.LogText();
    EXPECT_NE(Orders().back().Field("Display"), "200") << Orders().back().Text;
    EXPECT_TRUE(state.AttributesPending) << "they wait for their own window's order";
    EXPECT_EQ(state.DisplayOverride, 200);
    // This window's order left the attributes armed, as intended, so the test has to clear them
    // itself.
    state.ClearAttributes();
}

// The spins step every price by the program-wide price step: the peg
// difference may go below 0, discretion stops at 0, and the limit price
// moves by that step too. At NASDAQ the peg type "Market" offsets the peg by
// a cent and any other type by nothing.
TEST_F(LevelTwoReserve, TheSpinsStepThePricesByThePriceStep)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    H.Global->Settings.PriceInc = 0.05;
    // The record gives the destination its own discretion, which the dialog should open with. The
    // box is refilled on the next line, or NASDAQ could not be selected.
    trading_test::DestRecord(*H.Global, "NASDAQ", "NASDAQ").PriceDisc = 0.05;
    m_frame->OrderEntryBar.FillDestinations(CString());
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NASDAQ"));
    // The text PEG in place of a price makes this a pegged order, which opens the peg type and peg
    // difference in the dialog.
    bar.SetPriceText(_T("PEG"));
    // With a step of 0.05, the peg goes from 0 to -0.05, while discretion of 0.02 would reach
    // -0.03 and is held at 0. The sum 0.05 + 0.05 shows as "0.1", without a trailing zero.
    struct Case {
        int spin, field;
        const wchar_t* start;
        bool up;
        const char* shown;
    } const cases[] = {
        {IDC_OA_PEG_DIFF_SPIN, IDC_OA_PEG_DIFF, L"0", false, "-0.05"},
        {IDC_OA_DISCRETION_SPIN, IDC_OA_DISCRETION, L"0.05", true, "0.1"},
        {IDC_OA_DISCRETION_SPIN, IDC_OA_DISCRETION, L"0.02", false, "0"},
        {IDC_OA_LIMIT_SPIN, IDC_OA_LIMIT, L"10", true, "10.05"},
        {IDC_OA_LIMIT_SPIN, IDC_OA_LIMIT, L"10", false, "9.95"},
    };
    std::string discretion, pegAfterMarket, pegAfterPrimary;
    std::vector<std::string> shown;
    Step = [&](CL2ReserveQtyDlg& d) {
        // Read before the loop, which overwrites this same field with its own start values.
        discretion = Narrow(dlgtest::TextOf(d, IDC_OA_DISCRETION));
        for (const Case& c : cases) {
            SetText(d, c.field, c.start);
            PressSpin(d, c.spin, c.up);
            shown.push_back(Narrow(dlgtest::TextOf(d, c.field)));
        }
        const auto choose = [&d](LPCTSTR type) {
            d.m_pegType.SetCurSel(d.m_pegType.FindStringExact(-1, type));
            // SetCurSel does not notify the parent, so the selection change is sent by hand;
            // without it the dialog would not recompute the peg difference.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OA_PEG_TYPE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(d.m_pegType.GetSafeHwnd()));
            return Narrow(dlgtest::TextOf(d, IDC_OA_PEG_DIFF));
        };
        // The order of the two choices matters: after Market has put 0.01 in the field, Primary
        // must take it back to 0 rather than leave it.
        pegAfterMarket = choose(_T("Market"));
        pegAfterPrimary = choose(_T("Primary"));
        dlgtest::Click(d, IDCANCEL);
    };
    m_frame->View->ShowOrderAttributes();
    ASSERT_EQ(Runs, 1);
    EXPECT_EQ(discretion, "0.05") << "the destination's discretion";
    // The sizes must match before the loop indexes both lists, or a Step cut short would pass with
    // fewer results.
    ASSERT_EQ(shown.size(), std::size(cases));
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], cases[i].shown) << "case " << i;
    EXPECT_EQ(pegAfterMarket, "0.01");
    EXPECT_EQ(pegAfterPrimary, "0");
}

// The display quantity opens as the expanded bar's when that row is shown
// ("Ordr qty": the order's), else as the destination's preset, else as the
// order quantity.
TEST_F(LevelTwoReserve, TheDisplayOpensFromTheExpandedBarOrTheDestination)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    const unsigned features5 = H.Global->StationCfg.Features5;
    H.Global->StationCfg.Features5 |= 0x10000; // the expanded bar is granted
    // Shows which source wins. A preset of -1 means none, so the order's 300 appears. With the
    // expanded row shown, its 400 beats the preset of 200, and "Ordr qty" gives 300 even though
    // that preset is still set.
    struct Case {
        bool thirdRow;
        const wchar_t* barDisplay;
        int preset;
        const char* shown;
    } const cases[] = {
        {false, nullptr, 200, "200"},
        {false, nullptr, -1, "300"},
        {true, L"400", 200, "400"},
        {true, L"Ordr qty", 200, "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.preset) + (c.thirdRow ? " expanded" : ""));
        // The command toggles the row, so it is sent only when the state differs from the one
        // wanted; sending it for every case would flip the row back.
        if (m_frame->ThirdRow != c.thirdRow)
            m_frame->SendMessage(WM_COMMAND, ID_L2_EXPANDED_OE_BAR);
        ASSERT_EQ(m_frame->ThirdRow, c.thirdRow);
        if (c.barDisplay != nullptr)
            bar.DisplayQtyBox.SetWindowText(c.barDisplay);
        trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").DisplayQty = c.preset;
        std::string shown;
        Step = [&](CL2ReserveQtyDlg& d) {
            shown = Narrow(dlgtest::TextOf(d, IDC_OA_DISPLAY));
            dlgtest::Click(d, IDCANCEL);
        };
        m_frame->View->ShowOrderAttributes();
        EXPECT_EQ(shown, c.shown);
    }
    // Takes the preset away again, -1 being no preset, and the station's feature bits are put back
    // to the value saved at the start.
    trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").DisplayQty = -1;
    H.Global->StationCfg.Features5 = features5;
}

// The quantity spins step by round lots and stop at the program-wide
// quantity step: a display of 0 is typed, never reached by a spin.
TEST_F(LevelTwoReserve, TheQuantitySpinsStepByLotsDownToTheQuantityStep)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    const unsigned features2 = H.Global->StationCfg.Features2;
    H.Global->StationCfg.Features2 |= 0x40; // locates may be entered
    // A press moves by 100, yet the lower stop is the quantity step. From 100 down the lot would
    // lead to 0, so a step of 50 stops at 50 and a step of 100 leaves 100 unchanged. Upward the
    // step plays no part: 0 becomes 100 even with a step of 50.
    struct Case {
        int qtyStep, spin, field;
        const wchar_t* start;
        bool up;
        const char* shown;
    } const cases[] = {
        {50, IDC_OA_DISPLAY_SPIN, IDC_OA_DISPLAY, L"100", true, "200"},
        {50, IDC_OA_DISPLAY_SPIN, IDC_OA_DISPLAY, L"100", false, "50"},
        {100, IDC_OA_DISPLAY_SPIN, IDC_OA_DISPLAY, L"100", false, "100"},
        {50, IDC_OA_LOCATE_QTY_SPIN, IDC_OA_LOCATE_QTY, L"0", true, "100"},
        {100, IDC_OA_LOCATE_QTY_SPIN, IDC_OA_LOCATE_QTY, L"200", false, "100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qtyStep) + " " + Narrow(c.start) + (c.up ? " up" : " down"));
        // Set before the dialog opens, so its spins work with the step of this case.
        H.Global->Settings.QtyInc = c.qtyStep;
        std::string shown;
        Step = [&](CL2ReserveQtyDlg& d) {
            SetText(d, c.field, c.start);
            PressSpin(d, c.spin, c.up);
            shown = Narrow(dlgtest::TextOf(d, c.field));
            dlgtest::Click(d, IDCANCEL);
        };
        m_frame->View->ShowOrderAttributes();
        EXPECT_EQ(shown, c.shown);
    }
    H.Global->Settings.QtyInc = 100;
    H.Global->StationCfg.Features2 = features2;
}

// The automatic trailing stop is offered only to a station allowed trailing
// stops: there it opens with the program-wide choice and amounts, elsewhere
// off, disabled and with amounts of 0. Discretion is open to a limit order
// only.
TEST_F(LevelTwoReserve, TheTrailingStopNeedsTheStationsRightAndDiscretionALimit)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.AutoTstp = true;
    settings.TrailAmt = 0.3;
    settings.TrailInc = 0.1;
    trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").PriceDisc = 0.05;
    // Beyond the station's right, the order's own type counts: a T-STP order gets no automatic
    // trail although the right is there. A MKT price closes discretion but leaves the 0.05 in the
    // disabled field.
    struct Case {
        bool right;
        const wchar_t* price;
        const wchar_t* tif;
        const char* shown; // auto trail enabled/checked, amount, increment; discretion enabled, text
    } const cases[] = {
        {false, L"10.50", L"DAY", "off unchecked 0 0 | on 0.05"},
        {true, L"10.50", L"DAY", "on checked 0.3 0.1 | on 0.05"},
        {true, L"MKT", L"DAY", "on checked 0.3 0.1 | off 0.05"},
        {true, L"10.50", L"T-STP", "off unchecked 0 0 | on 0.05"},
    };
    const unsigned features = H.Global->StationCfg.Features;
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.price) + " " + Narrow(c.tif));
        // Both branches start from the saved word and change one bit, so a case does not depend on
        // what the previous one left.
        H.Global->StationCfg.Features = c.right ? features | 0x10000 : features & ~0x10000u;
        m_frame->OrderEntryBar.SetPriceText(c.price);
        COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
        // T-STP is missing from the box until the trader's type list contains it. Find prevents a
        // second entry in that list, and FillTifs then rebuilds the box from it.
        if (bar.TifBox.FindStringExact(-1, c.tif) < 0) {
            // The trader's list of order types offers trailing stops.
            if (settings.TypeList.Find(c.tif) == nullptr)
                settings.TypeList.AddTail(c.tif);
            bar.FillTifs();
        }
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, c.tif);
        // SelectPrefix goes by the beginning of an entry, so the full text is checked to be sure
        // the intended type was chosen.
        ASSERT_EQ(Narrow(dlgtest::TextOf(m_frame->OrderEntryBar, IDC_L2_TIF)), Narrow(c.tif));
        std::string shown;
        Step = [&](CL2ReserveQtyDlg& d) {
            const auto on = [&d](int id) { return std::string(d.GetDlgItem(id)->IsWindowEnabled() ? "on" : "off"); };
            // The states are packed into one string per case, so a mismatch prints the whole
            // picture and not just the first wrong field.
            shown = on(IDC_OA_AUTO_TRAIL) + (d.IsDlgButtonChecked(IDC_OA_AUTO_TRAIL) ? " checked " : " unchecked ")
                    + Narrow(dlgtest::TextOf(d, IDC_OA_TRAIL_AMT)) + " " + Narrow(dlgtest::TextOf(d, IDC_OA_TRAIL_INC))
                    + " | " + on(IDC_OA_DISCRETION) + " " + Narrow(dlgtest::TextOf(d, IDC_OA_DISCRETION));
            dlgtest::Click(d, IDCANCEL);
        };
        m_frame->View->ShowOrderAttributes();
        EXPECT_EQ(shown, c.shown);
    }
    H.Global->StationCfg.Features = features;
}

// The peg difference, the discretion and the trailing amounts are plain
// decimals: a paste takes a number, never a price expression or a fraction.
TEST_F(LevelTwoReserve, TheAmountFieldsTakeOnlyDecimalsPasted)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    // The setting and the station bit together open the trailing amounts, and the PEG price below
    // opens the peg difference. The paste is tried on enabled fields only, which the Step
    // verifies.
    settings.AutoTstp = true;
    const unsigned features = H.Global->StationCfg.Features;
    H.Global->StationCfg.Features = features | 0x10000;
    trading_test::DestRecord(*H.Global, "NASDAQ", "NASDAQ");
    m_frame->OrderEntryBar.FillDestinations(CString());
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NASDAQ"));
    bar.SetPriceText(_T("PEG"));
    // A refused paste is dropped as a whole, not cut down to its readable part: "12 1/4" leaves no
    // 12 behind. Too many decimals are refused as well, as 1.2345678 shows.
    struct Case {
        const wchar_t* clipboard;
        const char* taken;
    } const cases[] = {{L"0.07", "0.07"}, {L"(Bid) + .05", ""}, {L"12 1/4", ""}, {L"1.2345678", ""}};
    std::vector<std::string> shown;
    Step = [&](CL2ReserveQtyDlg& d) {
        for (int id : {IDC_OA_PEG_DIFF, IDC_OA_DISCRETION, IDC_OA_TRAIL_AMT, IDC_OA_TRAIL_INC}) {
            CEdit* field = static_cast<CEdit*>(d.GetDlgItem(id));
            ASSERT_NE(field, nullptr);
            EXPECT_TRUE(field->IsWindowEnabled()) << id;
            for (const Case& c : cases) {
                // Emptied before each paste; otherwise a refused text would leave the 0.07 of the
                // first case and look as if something had been taken.
                field->SetWindowText(_T(""));
                field->SetFocus();
                qel::gui::PumpPending();
                ASSERT_TRUE(qel::gui::SetClipboardText(c.clipboard));
                // The third argument is the control character that Ctrl+V generates, so the field
                // sees both the key and its character.
                qel::gui::SimulateKeyStroke('V', qel::gui::kInputControl, L"\x16");
                // A plain stroke of Ctrl clears the modifier the paste left.
                qel::gui::SimulateKeyStroke(VK_CONTROL);
                qel::gui::PumpPending();
                shown.push_back(std::to_string(id) + " " + Narrow(dlgtest::TextOf(d, id)));
            }
        }
        dlgtest::Click(d, IDCANCEL);
    };
    m_frame->View->ShowOrderAttributes();
    // Restored before the ASSERT below, which would leave the test at once and skip anything after
    // it.
    H.Global->StationCfg.Features = features;
    ASSERT_EQ(Runs, 1);
    // Built with the same nesting as in Step, fields outside and clipboard texts inside, because
    // the vectors are compared in order: four fields by four texts give 16 entries.
    std::vector<std::string> want;
    for (int id : {IDC_OA_PEG_DIFF, IDC_OA_DISCRETION, IDC_OA_TRAIL_AMT, IDC_OA_TRAIL_INC})
        for (const Case& c : cases)
            want.push_back(std::to_string(id) + " " + c.taken);
    EXPECT_EQ(shown, want);
}

TEST_F(LevelTwoReserve, TheDialogIsPictured)
{
    ASSERT_NE(OpenWithOrder(), nullptr) << H.LogText();
    Step = [&](CL2ReserveQtyDlg& d) {
        // Forces the dialog and its child controls to paint now; a grab taken earlier could catch
        // controls not yet drawn.
        d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two-reserve.png").c_str())));
        // Comparing with the screen makes sense only where there is one, so other runs stop at the
        // saved picture.
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0);
        }
        dlgtest::Click(d, IDCANCEL);
    };
    m_frame->View->ShowOrderAttributes();
    EXPECT_EQ(Runs, 1);
}

} // namespace
