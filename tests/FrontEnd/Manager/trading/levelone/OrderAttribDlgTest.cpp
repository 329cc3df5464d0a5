// The order attributes dialog and the Level I window's "Order Attrib": the
// OK rules in their order, the values OK gives back, what the inputs enable,
// the peg difference on NASDAQ, where the dialog reopens, the starting values
// from the form and the destination, and the order the connect peer receives
// with the attributes.
#include "LevelOneFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"
#include "Platform/Core/Convert.h"

#include <functional>

namespace {

using namespace levelone_test;

constexpr unsigned LocateEntryRight = 0x40;      // Features2
constexpr unsigned TrailingStopRight = 0x10000;  // Features

// Base for the tests of the attributes dialog. Dialog prepares one without showing it, the test
// sets its public inputs, and dlgtest::RunModal shows it and runs the test's steps inside. The
// controls are driven during those steps; the values given back are read from the same object
// after RunModal returns, which is why the test keeps ownership of it.
class OrderAttributes : public LevelOneWindow {
protected:
    void SetUp() override
    {
        // Box answers and records are shared beyond one test, so both are emptied here. PressOk
        // takes any recorded box for the dialog's reply.
        LevelOneWindow::SetUp();
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        LevelOneWindow::TearDown();
    }

    std::unique_ptr<COrderAttribDlg> Dialog(const char* dest, const char* realDest)
    {
        // The record ties the name on the form to a real destination, and it has to exist before
        // the dialog is run, since some rules depend on it. The dialog receives only the short
        // name.
        DestRecord(*H.Global, dest, realDest);
        auto dialog = std::make_unique<COrderAttribDlg>(*H.Global, nullptr);
        dialog->Destination = CString(dest);
        return dialog;
    }
    // OK pressed: the text of the box it showed, empty for none.
    static CString PressOk(COrderAttribDlg& dialog)
    {
        // The answer must be waiting before the click, because a box opens inside it. With no box
        // it stays unused and is cleared so that it cannot answer a later one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        dlgtest::Click(dialog, IDOK);
        qel::gui::ClearMessageBoxAnswers();
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        if (boxes.empty())
            return CString();
        // The caption is checked here once for the callers, and only when a box came up; an
        // accepted OK returns an empty text before this.
        EXPECT_EQ(boxes.back().caption, CString(_T("Order Attributes")));
        return boxes.back().text;
    }
    static bool Focused(const CWnd& control)
    {
        CWnd* focus = CWnd::GetFocus();
        // An edit inside a combo holds the focus in place of the combo itself, so a descendant of
        // the control counts too.
        return focus != nullptr
               && (focus->GetSafeHwnd() == control.GetSafeHwnd() || ::IsChild(control.GetSafeHwnd(), focus->GetSafeHwnd()));
    }
    static void Tick(COrderAttribDlg& dialog, CButton& box, bool on)
    {
        // SetCheck changes the box without notifying the dialog. The click that follows is what
        // lets it enable or disable the fields that depend on the box.
        box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
        dlgtest::Click(dialog, box.GetDlgCtrlID());
    }
    static void ChoosePegType(COrderAttribDlg& dialog, LPCTSTR type)
    {
        // SetCurSel sends no notification, so the CBN_SELCHANGE a user's choice would cause is
        // sent by hand. Without it the dialog would not adjust the peg difference.
        dialog.m_pegType.SetCurSel(dialog.m_pegType.FindStringExact(-1, type));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_OA_PEG_TYPE, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(dialog.m_pegType.GetSafeHwnd()));
    }
};

// ------------------------------------------------------------ the dialog

TEST_F(OrderAttributes, OkRefusesTheFirstFailingRuleInOrderAndFocusesItsField)
{
    auto dialog = Dialog("NSDQ", "NSDQ");
    // The inputs break six rules at once: 250 is no multiple of 100, no peg type is chosen,
    // discretion, limit and trail increment are negative, and the trail amount is 0. Pegging and
    // the automatic trail are switched on so that their rules apply at all.
    dialog->PegPrice = true;
    dialog->TrailAllowed = true;
    dialog->AutoTrail = true;
    dialog->DisplayQty = 250;
    dialog->Discretion = -1;
    dialog->LimitPrice = -2;
    dialog->TrailAmt = 0;
    dialog->TrailInc = -0.5;
    const INT_PTR result = dlgtest::RunModal(*dialog, [&] {
        COrderAttribDlg& d = *dialog;
        // Each step names the box expected next, the field that must get the focus, and a repair
        // for that field alone. Since the later faults remain, the next OK must stop at the
        // following rule.
        struct Step {
            const char* text;
            CWnd& field;
            std::function<void()> mend;
        } const steps[] = {
            {"Quantity to display must be a multiple of 100.", d.m_display, [&] { d.m_display.SetWindowText(_T("200")); }},
            {"Please select a pegging type.", d.m_pegType, [&] { qel::levelone::SelectExact(d.m_pegType, _T("Primary")); }},
            {"Price discretion cannot be a negative number.", d.m_discretion, [&] { d.m_discretion.SetWindowText(_T("0.05")); }},
            {"Limit price cannot be a negative number.", d.m_limit, [&] { d.m_limit.SetWindowText(_T("10")); }},
            {"Trail amount must be greater than zero.", d.m_trailAmt, [&] { d.m_trailAmt.SetWindowText(_T("0.5")); }},
            {"Trail increment cannot be a negative number.", d.m_trailInc, [&] { d.m_trailInc.SetWindowText(_T("0.1")); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            EXPECT_EQ(dlgtest::Narrow(PressOk(d)), step.text);
            EXPECT_TRUE(d.IsWindowVisible()) << "the dialog stays open";
            EXPECT_TRUE(Focused(step.field));
            step.mend();
        }
        EXPECT_EQ(dlgtest::Narrow(PressOk(d)), "");
    });
    EXPECT_EQ(result, IDOK);
    // The values come from the repaired controls, not from the inputs: 200 in place of 250. They
    // are read after the dialog has ended with OK.
    EXPECT_EQ(dialog->DisplayQty, 200);
    EXPECT_EQ(dialog->PegType, CString(_T("Primary")));
    EXPECT_DOUBLE_EQ(dialog->Discretion, 0.05);
    EXPECT_DOUBLE_EQ(dialog->LimitPrice, 10);
    EXPECT_TRUE(dialog->AutoTrail);
    EXPECT_DOUBLE_EQ(dialog->TrailAmt, 0.5);
    EXPECT_DOUBLE_EQ(dialog->TrailInc, 0.1);
}

TEST_F(OrderAttributes, OkPassesWhatTheRulesAllowAndReadsTheMinimumQuantity)
{
    struct Case {
        const char* what;
        const char* dest;      // its real destination is the same
        LPCTSTR display, minQty;
        bool autoTrail;
        LPCTSTR trailAmt;
        const char* refusal;   // empty: ends with OK
        int minQtyOut;
    } const cases[] = {
        {"250 to another destination", "NSDQ", _T("250"), _T(""), false, _T("1"), "Quantity to display must be a multiple of 100.", 0},
        {"250 to BRUT", "BRUT", _T("250"), _T(""), false, _T("1"), "", 0},
        {"250 to TSES", "TSES", _T("250"), _T(""), false, _T("1"), "", 0},
        {"0 is a multiple of 100", "NSDQ", _T("0"), _T(""), false, _T("1"), "", 0},
        {"trail amount 0, box unchecked", "NSDQ", _T("100"), _T(""), false, _T("0"), "", 0},
        {"trail amount 0, box checked", "NSDQ", _T("100"), _T(""), true, _T("0"), "Trail amount must be greater than zero.", 0},
        {"all or none", "NSDQ", _T("100"), _T("All or None"), false, _T("1"), "", -1},
        {"a typed minimum", "NSDQ", _T("100"), _T("500"), false, _T("1"), "", 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto dialog = Dialog(c.dest, c.dest);
        dialog->TrailAllowed = true;
        const INT_PTR result = dlgtest::RunModal(*dialog, [&] {
            COrderAttribDlg& d = *dialog;
            d.m_display.SetWindowText(c.display);
            d.m_minQty.SetWindowText(c.minQty);
            Tick(d, d.m_autoTrail, c.autoTrail);
            d.m_trailAmt.SetWindowText(c.trailAmt);
            EXPECT_EQ(dlgtest::Narrow(PressOk(d)), c.refusal);
            // After a refusal the dialog is still open, and RunModal would not return until
            // something closes it.
            if (*c.refusal != '\0')
                dlgtest::Click(d, IDCANCEL);
        });
        EXPECT_EQ(result, *c.refusal == '\0' ? IDOK : IDCANCEL);
        // The minimum quantity is an output of OK, so it is not compared after a cancelled run.
        if (result == IDOK) {
            EXPECT_EQ(dialog->MinQty, c.minQtyOut);
        }
    }
}

TEST_F(OrderAttributes, TheInputsEnableTheFields)
{
    struct Case {
        const char* what;
        bool market, peg, trailAllowed, autoTrail, locates;
        bool discretion, pegFields, trailBox, trailFields, locateFields;
        int pegTypes;
    } const cases[] = {
        {"a market price", true, false, true, false, false, false, false, true, false, false, 0},
        {"a limit price", false, false, false, false, true, true, false, false, false, true, 0},
        {"a pegged price", false, true, true, true, false, true, true, true, true, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole feature word is replaced, not just one bit, so a right given by an earlier
        // case does not carry over.
        H.Global->StationCfg.Features2 = c.locates ? LocateEntryRight : 0;
        auto dialog = Dialog("NSDQ", "NSDQ");
        dialog->MarketPrice = c.market;
        dialog->PegPrice = c.peg;
        dialog->TrailAllowed = c.trailAllowed;
        dialog->AutoTrail = c.autoTrail;
        dialog->Discretion = 0.05;
        dlgtest::RunModal(*dialog, [&] {
            COrderAttribDlg& d = *dialog;
            EXPECT_EQ(d.m_discretion.IsWindowEnabled() != FALSE, c.discretion);
            EXPECT_EQ(d.m_discretionSpin.IsWindowEnabled() != FALSE, c.discretion);
            for (CWnd* peg : std::initializer_list<CWnd*>{&d.m_pegType, &d.m_pegDiff, &d.m_pegDiffSpin, &d.m_limit})
                EXPECT_EQ(peg->IsWindowEnabled() != FALSE, c.pegFields) << peg->GetDlgCtrlID();
            // The peg list is filled only for a pegged price; otherwise it is empty as well as
            // disabled.
            EXPECT_EQ(d.m_pegType.GetCount(), c.pegTypes);
            EXPECT_EQ(d.m_autoTrail.IsWindowEnabled() != FALSE, c.trailBox);
            for (CWnd* trail : std::initializer_list<CWnd*>{&d.m_trailAmt, &d.m_trailAmtSpin, &d.m_trailInc, &d.m_trailIncSpin})
                EXPECT_EQ(trail->IsWindowEnabled() != FALSE, c.trailFields) << trail->GetDlgCtrlID();
            for (CWnd* locate : std::initializer_list<CWnd*>{&d.m_locateBroker, &d.m_locateQty, &d.m_locateTime})
                EXPECT_EQ(locate->IsWindowEnabled() != FALSE, c.locateFields) << locate->GetDlgCtrlID();
            EXPECT_EQ(dlgtest::TextOf(d, IDC_OA_LOCATE_QTY_LABEL), CString(_T("Locate qty:")));
            // The received time is set only with its box; the trailing
            // fields follow theirs while a trailing stop is allowed.
            EXPECT_FALSE(d.m_received.IsWindowEnabled());
            Tick(d, d.m_receivedSet, true);
            EXPECT_TRUE(d.m_received.IsWindowEnabled());
            if (c.trailAllowed) {
                // The box is turned to the opposite of its starting state, so both directions are
                // covered: the market row switches the fields on, the pegged row switches them
                // off.
                Tick(d, d.m_autoTrail, !c.autoTrail);
                EXPECT_EQ(d.m_trailAmt.IsWindowEnabled() != FALSE, !c.autoTrail);
            }
            dlgtest::Click(d, IDCANCEL);
        });
    }
}

TEST_F(OrderAttributes, MarketPegOnNasdaqSetsTheDifferenceToOneCent)
{
    struct Case {
        const char* dest;
        const char* realDest;
        LPCTSTR type;
        LPCTSTR difference;
    } const cases[] = {
        {"NQ", "NASDAQ", _T("Market"), _T("0.01")},
        {"NQ", "NASDAQ", _T("Best"), _T("0")},
        {"AR", "ARCA", _T("Market"), _T("0.05")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realDest);
        auto dialog = Dialog(c.dest, c.realDest);
        dialog->PegPrice = true;
        dialog->PegDiff = 0.05;
        dlgtest::RunModal(*dialog, [&] {
            ChoosePegType(*dialog, c.type);
            EXPECT_EQ(dlgtest::TextOf(*dialog, IDC_OA_PEG_DIFF), CString(c.difference));
            dlgtest::Click(*dialog, IDCANCEL);
        });
    }
}

TEST(OrderAttribDlgPlace, ARememberedCornerCountsOnlyOnTheVirtualScreen)
{
    // A second monitor left of the first: the virtual screen starts at -1920.
    const RECT screen{-1920, 0, 1600, 1000};
    struct Case {
        POINT corner;
        bool onScreen;
    } const cases[] = {
        {{-1500, 200}, true}, {{0, 0}, true}, {{1599, 999}, true},
        {{-1921, 200}, false}, {{100, -1}, false}, {{1600, 10}, false}, {{10, 1000}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LiesOnScreen(c.corner, screen), c.onScreen) << c.corner.x << "," << c.corner.y;
}

// --------------------------------------------------- the window's command

class LevelOneAttributes : public OrderAttributes {
protected:
    void SetUp() override
    {
        OrderAttributes::SetUp();
        // Sending must be installed before a test presses OK, or the order would not get as far as
        // the peer.
        InstallOrderSend(*H.Global);
        H.Global->ModalDialogHook = [this](CDialog* dialog) -> INT_PTR {
            auto* attributes = dynamic_cast<COrderAttribDlg*>(dialog);
            if (attributes == nullptr) {
                // Another dialog on this path is counted and answered with OK, so the order goes
                // on. The count is printed when an expected order does not arrive.
                ++Refusals;   // a box of the pre-trade check
                return IDOK;
            }
            ++Runs;
            // Step is looked up when the dialog runs, not when the hook is installed. A test can
            // therefore assign a new Step between two runs.
            return dlgtest::RunModal(*attributes, [this, attributes] { Step(*attributes); });
        };
    }
    // A logged-in window on IBM with a valid limit order to NSDQ.
    CLevelOneFrame* Open()
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        // This affects windows opened later, so it has to come before OpenFromMenu.
        OpenNewWindowsCompact(*H.Global);
        CLevelOneFrame* frame = OpenFromMenu();
        if (frame == nullptr || !LoadSymbol(*frame, _T("IBM")))
            return nullptr;
        // The record must be there before the form is filled and an order is sent to NSDQ; the
        // time in force is fixed so that it does not depend on what the login brought.
        DestRecord(*H.Global, "NSDQ", "NSDQ").Tif = _T("DAY");
        Fill(*frame->Form());
        return frame;
    }
    static void Fill(CLevelOneForm& form)
    {
        // The destination list may not hold NSDQ, depending on what has been loaded. It is added
        // once, only when missing, before the text is set below.
        if (form.m_dest.FindStringExact(-1, _T("NSDQ")) < 0)
            form.m_dest.AddString(_T("NSDQ"));
        form.SetSideText(_T("BUY"));
        form.SetQtyText(_T("300"));
        form.SetSymbolText(_T("IBM"), false);
        form.SetPriceText(_T("160"));
        form.SetAccountText(_T("DEMO-A1"));
        form.SetDestText(_T("NSDQ"));
    }
    // The result is a fresh list of the orders received so far. Tests wait for its size to reach a
    // number and then index by order of arrival.
    std::vector<CPeerFrame> Orders() const { return ReceivedOrders(Peers); }
    // A field of the order's text as the peer decoded it; empty when the
    // order does not carry it.
    static std::string Sent(const CPeerFrame& order, const std::string& name)
    {
        // The blank in front lets the first field match, and keeps "Qty" from matching inside
        // "MinQty". For "Qty=300 MinQty=100" the match is at 0, the value starts at 0 + 3 + 2 = 5,
        // the next blank is at 8, and the result is "300". For the last field find returns npos
        // and substr stops at the end of the text.
        const std::string text = " " + order.Text;
        const std::size_t at = text.find(" " + name + "=");
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + name.size() + 2;
        return text.substr(from, text.find(' ', from) - from);
    }
    static POINT Corner(CWnd& window)
    {
        CRect rect;
        window.GetWindowRect(&rect);
        return POINT{rect.left, rect.top};
    }

    // The default cancels, so a test that sets no Step sends nothing and does not hang in an open
    // dialog.
    std::function<void(COrderAttribDlg&)> Step = [](COrderAttribDlg& d) { dlgtest::Click(d, IDCANCEL); };
    // Lets a test prove that its dialog really came up; expectations inside Step would otherwise
    // be skipped unnoticed.
    int Runs = 0;
    int Refusals = 0;
};

TEST_F(LevelOneAttributes, TheDialogReopensWhereItWasClosedAndIsCentredOffTheScreen)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    EXPECT_FALSE(frame->AttribDlgPlaced);
    POINT centred{};
    Step = [&](COrderAttribDlg& d) {
        // The first run has no remembered place, so its corner is the centred one. It is noted
        // before the move and serves as the reference for the later runs.
        centred = Corner(d);
        // SWP_NOSIZE makes the two zeros for width and height count for nothing; only the corner
        // moves.
        d.SetWindowPos(nullptr, 140, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        dlgtest::Click(d, IDCANCEL);
    };
    frame->OrderAttributes();
    EXPECT_EQ(frame->AttribDlgPos.x, 140);
    EXPECT_EQ(frame->AttribDlgPos.y, 110);

    POINT shown{};
    Step = [&](COrderAttribDlg& d) {
        shown = Corner(d);
        d.SetWindowPos(nullptr, 150, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        // Closing by the window's close box takes another path than the Cancel button, and must
        // store the corner too. Step stays in place for the next two runs, so each of them ends at
        // (150, 120) again.
        d.SendMessage(WM_CLOSE);
    };
    frame->OrderAttributes();
    EXPECT_EQ(shown.x, 140);
    EXPECT_EQ(shown.y, 110);
    EXPECT_EQ(frame->AttribDlgPos.x, 150) << "the close box remembers it too";
    EXPECT_EQ(frame->AttribDlgPos.y, 120);

    // A place no screen shows (a monitor since removed): centred again.
    frame->AttribDlgPos = POINT{-20000, 110};
    frame->OrderAttributes();
    EXPECT_EQ(shown.x, centred.x);
    EXPECT_EQ(shown.y, centred.y);

    // A window whose dialog was never placed centres it, wherever its
    // unset corner would lie (on a screen left of and above the first,
    // (-1, -1) is a point on the desktop).
    frame->AttribDlgPos = POINT{0, 0};
    frame->AttribDlgPlaced = false;
    // `shown` still holds the centred corner from the previous run. It is changed so that the
    // comparison below can pass only if Step has run again.
    shown = POINT{-1, -1};
    frame->OrderAttributes();
    EXPECT_EQ(shown.x, centred.x);
    EXPECT_EQ(shown.y, centred.y);
    EXPECT_TRUE(frame->AttribDlgPlaced);
    EXPECT_EQ(Runs, 4);
    // The condition is never true, so this waits its full time and gives a wrongly sent order the
    // chance to arrive before the list is found empty.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty()) << "Cancel and close send nothing";
}

TEST_F(LevelOneAttributes, TheDialogStartsFromTheFormAndTheDestinationsDefaults)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    H.Global->StationCfg.Features |= TrailingStopRight;
    H.Global->Settings.AutoTstp = true;
    H.Global->Settings.TrailAmt = 0.4;
    H.Global->Settings.TrailInc = 0.02;
    CPropDestItemEx& record = DestRecord(*H.Global, "NSDQ", "NSDQ");
    // In the record -1 is a marker, not a quantity: as minimum it shows "All or None", and as
    // display quantity it shows the form's own 300.
    record.MinQty = -1;
    record.DisplayQty = -1;
    record.PegType = L'P';
    record.PegDiff = 0.02;
    record.PriceDisc = 0.03;
    struct Case {
        LPCTSTR price;
        bool market, peg;
        LPCTSTR pegType;
        double pegDiff;
    } const cases[] = {
        {_T("PEG"), false, true, _T("Market"), 0.02},
        {_T("MKT"), true, false, _T(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.price).GetString());
        frame->Form()->SetPriceText(c.price);
        // The lambda refers to `c` of this round and is run by OrderAttributes below, before the
        // round ends.
        Step = [&](COrderAttribDlg& d) {
            EXPECT_EQ(d.MarketPrice, c.market);
            EXPECT_EQ(d.PegPrice, c.peg);
            EXPECT_TRUE(d.TrailAllowed);
            EXPECT_EQ(dlgtest::TextOf(d, IDC_OA_MIN_QTY), CString(_T("All or None")));
            EXPECT_EQ(dlgtest::TextOf(d, IDC_OA_DISPLAY), CString(_T("300")));
            EXPECT_EQ(CLevelOneForm::ListText(d.m_pegType), CString(c.pegType));
            EXPECT_DOUBLE_EQ(d.PegDiff, c.pegDiff);
            EXPECT_DOUBLE_EQ(d.Discretion, 0.03);
            EXPECT_TRUE(qel::levelone::IsChecked(d.m_autoTrail));
            EXPECT_EQ(dlgtest::TextOf(d, IDC_OA_TRAIL_AMT), CString(_T("0.4")));
            dlgtest::Click(d, IDCANCEL);
        };
        frame->OrderAttributes();
    }
    // A trailing stop order takes no automatic one.
    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = dynamic_cast<CLevelOneViewEx*>(frame->Form());
    ASSERT_NE(ex, nullptr);
    Fill(*ex);
    // AddString returns the position the entry really got, which is selected directly.
    ex->m_type.SetCurSel(ex->m_type.AddString(_T("T-STP")));
    Step = [&](COrderAttribDlg& d) {
        EXPECT_FALSE(d.TrailAllowed);
        EXPECT_FALSE(d.m_autoTrail.IsWindowEnabled());
        EXPECT_FALSE(qel::levelone::IsChecked(d.m_autoTrail));
        dlgtest::Click(d, IDCANCEL);
    };
    frame->OrderAttributes();
    EXPECT_EQ(Runs, 3);
}

TEST_F(LevelOneAttributes, OkSendsTheFormsOrderWithTheAttributesOnceAndClearsThem)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    H.Global->StationCfg.Features2 |= LocateEntryRight;
    H.Global->StationCfg.Features |= TrailingStopRight;
    // The settings' automatic trailing stop is off: the dialog's is sent.
    H.Global->Settings.AutoTstp = false;
    // "All or None" and a display quantity below the order's 300 are entered together, and the box
    // for the received time is ticked without changing the time.
    Step = [&](COrderAttribDlg& d) {
        d.m_display.SetWindowText(_T("100"));
        d.m_minQty.SetWindowText(_T("All or None"));
        d.m_locateBroker.SetWindowText(_T("GSCO"));
        d.m_locateQty.SetWindowText(_T("300"));
        Tick(d, d.m_receivedSet, true);
        Tick(d, d.m_autoTrail, true);
        d.m_trailAmt.SetWindowText(_T("0.75"));
        d.m_trailInc.SetWindowText(_T("0.05"));
        EXPECT_EQ(dlgtest::Narrow(PressOk(d)), "");
    };
    frame->OrderAttributes();
    ASSERT_TRUE(H.PumpUntil([&] { return !Orders().empty(); })) << Refusals << "\n" << H.LogText();
    // The first wait ends as soon as one order is there. This second one gives a duplicate time to
    // arrive, so that the count of exactly one means something.
    H.PumpUntil([] { return false; }, 200);
    ASSERT_EQ(Orders().size(), 1u);
    const CPeerFrame order = Orders()[0];
    // rfind with position 0 can match only at the start, so this compares the beginning of the
    // tracking text and ignores what follows it.
    EXPECT_EQ(Sent(order, "Tracking").rfind("Order(L1OE),DEMO-A1,IBM,", 0), 0u) << order.Text;
    EXPECT_EQ(Sent(order, "Qty"), "300");
    EXPECT_EQ(Sent(order, "Display"), "100");
    // "All or None" goes out as the order's full quantity, 300, together with the instruction "G";
    // the -1 used inside the program must not be sent.
    EXPECT_EQ(Sent(order, "MinQty"), "300");
    EXPECT_EQ(Sent(order, "ExecInst"), "G");
    EXPECT_EQ(Sent(order, "LocateBroker"), "GSCO");
    EXPECT_EQ(Sent(order, "LocateQty"), "300");
    EXPECT_EQ(Sent(order, "OrderRcvdTime").size(), 6u) << order.Text;
    EXPECT_EQ(Sent(order, "TrailAmt"), "0.75");
    EXPECT_EQ(Sent(order, "TrailInc"), "0.05");
    // Both bits of the mask must be set, so the masked value is compared with the mask; a test for
    // non-zero would pass with one of them.
    EXPECT_EQ(std::stoi(Sent(order, "OrderFlags")) & 0x40002, 0x40002);

    // The attributes travel to the sending code through this shared state. Whatever stays in it
    // would be added to the next order, so the overrides must be back at their neutral values once
    // the order is out.
    const COrderCheckState& state = H.Global->Cache.OrderCheckState;
    EXPECT_FALSE(state.AttributesPending);
    EXPECT_EQ(state.DisplayOverride, COrderCheckState::NoOverride);
    EXPECT_EQ(state.MinQtyOverride, COrderCheckState::NoOverride);
    EXPECT_FALSE(state.AutoTrailOverride);
    EXPECT_TRUE(state.LocateBrokerOverride.IsEmpty());

    // The next order from the form carries none of them.
    Fill(*frame->Form());
    // Sent from the form directly, without the dialog, so nothing sets the attributes again and a
    // leftover would show in this order.
    frame->Form()->OnSend();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 2; })) << H.LogText();
    const CPeerFrame next = Orders()[1];
    EXPECT_NE(Sent(next, "Display"), "100");
    EXPECT_EQ(Sent(next, "LocateBroker"), "");
    EXPECT_EQ(Sent(next, "TrailAmt"), "");
    // If the order has no such field, Sent returns an empty text, on which std::stoi would throw.
    // The leading "0" turns that into 0 and does not change a number, as "0262146" is read as
    // decimal 262146.
    EXPECT_EQ(std::stoi("0" + Sent(next, "OrderFlags")) & 0x40000, 0);

    // A pegged order takes the peg type's code, the difference and the limit.
    Fill(*frame->Form());
    frame->Form()->SetPriceText(_T("PEG"));
    Step = [&](COrderAttribDlg& d) {
        // The type is chosen before the difference is typed, because a choice can overwrite the
        // difference, as "Market" does on NASDAQ.
        ChoosePegType(d, _T("Primary"));
        d.m_pegDiff.SetWindowText(_T("0.02"));
        d.m_limit.SetWindowText(_T("161"));
        EXPECT_EQ(dlgtest::Narrow(PressOk(d)), "");
    };
    frame->OrderAttributes();
    ASSERT_TRUE(H.PumpUntil([&] { return Orders().size() == 3; })) << Refusals << "\n" << H.LogText();
    const CPeerFrame pegged = Orders()[2];
    // "Primary" goes out as "R" in the same field that carried "G" for the first order.
    EXPECT_EQ(Sent(pegged, "ExecInst"), "R") << pegged.Text;
    EXPECT_EQ(Sent(pegged, "PegDiff"), "0.02");
    EXPECT_EQ(Sent(pegged, "LmtPrice"), "161");
}

TEST_F(LevelOneAttributes, TheDialogIsPictured)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    H.Global->StationCfg.Features |= TrailingStopRight;
    H.Global->StationCfg.Features2 |= LocateEntryRight;
    CPropDestItemEx& record = DestRecord(*H.Global, "NSDQ", "NSDQ");
    record.PegType = L'R';
    record.DisplayQty = 100;
    frame->Form()->SetPriceText(_T("PEG"));
    Step = [&](COrderAttribDlg& d) {
        // The box can be used here because the trailing stop right was given above; ticking it
        // enables the trail fields, so the picture shows them active.
        Tick(d, d.m_autoTrail, true);
        qel::gui::PumpPending();
        EXPECT_TRUE(qel::gui::GrabWindowToPng(d.GetSafeHwnd(), qel::Utf8ToWide(PngNextToTests("order-attributes.png").c_str())));
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(d.GetSafeHwnd()), 0) << "the display shows the dialog as drawn";
        }
        dlgtest::Click(d, IDCANCEL);
    };
    frame->OrderAttributes();
    // Without this the test could pass with no picture taken, since the expectations above stand
    // inside Step.
    EXPECT_EQ(Runs, 1);
}

} // namespace
