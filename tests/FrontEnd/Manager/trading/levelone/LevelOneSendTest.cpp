// The Level I order forms' Send against the protocol peers: the forms' own
// checks as one table for both forms, the default price of an empty price,
// the order the connect peer receives from each form, the confirmation,
// multi-destination lists and what the form does after a send.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"

#include <functional>

namespace {

using namespace levelone_test;

// Each bit counts only in the StationCfg word named beside it, so a test must set it in that
// member and no other.
constexpr unsigned MultiListRight = 0x1;         // Features2
constexpr unsigned FourDestinationsOnly = 0x10;  // Features5
constexpr unsigned TrailingStopRight = 0x10000;  // Features
constexpr unsigned SolicitedRight = 0x40000000;  // Features

// Open prepares a window and a valid order, a test spoils or sends it, and Orders reads back what
// the connect peer received. That list grows through a test, so later sends are found by index or
// by counting from an earlier size.
class LevelOneSend : public LevelOneOrderWindow {
protected:

    // A logged-in window on IBM, the compact or the extended form, with the
    // destinations listed and a valid order filled in.
    CLevelOneForm* Open(bool extended, CLevelOneFrame** frameOut = nullptr)
    {
        // The form refuses an account it does not know, so the login alone is not enough: the
        // account has to reach the cache before an order can pass.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        // The STP LMT cases find that entry by its text. If it were not listed, the search would
        // give -1 and SetCurSel would quietly choose no type at all.
        AllowStopTypes();
        OpenNewWindowsCompact(*H.Global);
        CLevelOneFrame* frame = OpenFromMenu();
        if (frame == nullptr || !LoadSymbol(*frame, _T("IBM")))
            return nullptr;
        if (extended)
            frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
        m_frame = frame;
        if (frameOut != nullptr)
            *frameOut = frame;
        // The form is fetched only after a possible SwitchForm, because the switch puts another
        // form in the frame.
        CLevelOneForm* form = frame->Form();
        // The destinations' default time in force (the compact form's).
        for (const char* dest : {"NSDQ", "ARCA", "NYSE", "EDGX"})
            DestRecord(dest, dest).Tif = _T("DAY");
        // EDGX has a destination record but is left out of the box on purpose: the
        // multi-destination test needs a destination that is not listed.
        for (LPCTSTR dest : {_T("NSDQ"), _T("ARCA"), _T("NYSE"), _T("SWIPE"), _T("BVMF"), _T("[MULTI]")})
            form->m_dest.AddString(dest);
        FillValid(*form);
        // Boxes shown while the window was being set up are dropped, so a test counts only its
        // own.
        qel::gui::TakeMessageBoxRecords();
        return form;
    }
    // Puts back the fields a check case may have spoiled, so one form serves many cases. The
    // extended form's check boxes and date picker are not touched; a test that sets them has to
    // undo them itself.
    static void FillValid(CLevelOneForm& form)
    {
        form.SetSideText(_T("BUY"));
        form.SetQtyText(_T("100"));
        form.SetSymbolText(_T("IBM"), false);
        form.SetPriceText(_T("MKT"));
        form.SetAccountText(_T("DEMO-A1"));
        form.SetDestText(_T("NSDQ"));
        if (auto* ex = dynamic_cast<CLevelOneViewEx*>(&form)) {
            ex->m_tif.SetCurSel(ex->m_tif.FindStringExact(-1, _T("DAY")));
            ex->m_type.SetCurSel(-1);
            ex->m_stopLimit.SetWindowText(CString());
            ex->m_pref.SetWindowText(CString());
        }
    }
    CPropDestItemEx& DestRecord(const char* dest, const char* realDest) { return levelone_test::DestRecord(*H.Global, dest, realDest); }
    std::vector<CPeerFrame> Orders() const { return ReceivedOrders(Peers); }
    // True once at least this many orders have arrived since the test began. It does not notice a
    // surplus, so a test that needs an exact number pumps a little longer and compares the size.
    bool WaitForOrders(std::size_t count)
    {
        return H.PumpUntil([&] { return Orders().size() >= count; });
    }
    // Whether the focus is in the control (a combo's edit counts).
    static bool FocusIn(CWnd* control)
    {
        CWnd* focus = CWnd::GetFocus();
        // A combo box gives the focus to its edit, a child window, so comparing the handles alone
        // would miss it.
        return control != nullptr && focus != nullptr
               && (focus->GetSafeHwnd() == control->GetSafeHwnd() || ::IsChild(control->GetSafeHwnd(), focus->GetSafeHwnd()));
    }
    std::string BoxTexts()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += std::string(CStringA(box.text).GetString()) + "\n";
        return texts;
    }
    // Takes all the records, not just the last, so a second call finds nothing. The text is empty
    // when no box was shown.
    CString LastBoxText()
    {
        const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
        return boxes.empty() ? CString() : boxes.back().text;
    }

    // Set by Open once the symbol is loaded, and null until then. It does not own the window.
    CLevelOneFrame* m_frame = nullptr;
};

// ------------------------------------------------------------ the checks

struct CheckCase {
    const char* name;
    bool extendedOnly;
    // Applied to a freshly filled, valid form, so it should change just what its case is about.
    std::function<void(CLevelOneForm&)> spoil;
    CString message;   // empty: the form passes
    // Not read when the message is empty, which is why the passing cases carry 0.
    int focus;         // control index of the field at fault
};

std::vector<CheckCase> CheckCases()
{
    // A reference cast throws when the form is the compact one, so a case that uses this helper
    // must be marked as extended only.
    auto ex = [](CLevelOneForm& form) -> CLevelOneViewEx& { return dynamic_cast<CLevelOneViewEx&>(form); };
    return {
        {"no side", false, [](CLevelOneForm& f) { f.SetSideText(CString()); }, _T("Please select a side."),
         CLevelOneForm::CtlSide},
        {"zero quantity", false, [](CLevelOneForm& f) { f.SetQtyText(_T("0")); },
         _T("Quantity must be greater than zero."), CLevelOneForm::CtlQty},
        {"negative quantity", false, [](CLevelOneForm& f) { f.SetQtyText(_T("-5")); },
         _T("Quantity must be greater than zero."), CLevelOneForm::CtlQty},
        {"quantity not a number", false, [](CLevelOneForm& f) { f.SetQtyText(_T("1x")); },
         _T("Enter an integer."), CLevelOneForm::CtlQty},
        {"no symbol", false, [](CLevelOneForm& f) { f.SetSymbolText(_T("  "), false); }, _T("Please enter a symbol."),
         CLevelOneForm::CtlSymbol},
        {"GTD off BVMF", true,
         [ex](CLevelOneForm& f) { ex(f).m_tif.SetCurSel(ex(f).m_tif.AddString(_T("GTD"))); },
         _T("GTD is not a valid Tif for this destination."), CLevelOneForm::CtlTif},
        {"GTD on BVMF", true,
         [ex](CLevelOneForm& f) {
             // AddString returns the new entry's index, so the right line is selected wherever the
             // box puts it, even when an earlier case has already added GTD.
             ex(f).m_tif.SetCurSel(ex(f).m_tif.AddString(_T("GTD")));
             f.SetDestText(_T("BVMF"));
         },
         CString(), 0},
        {"No Delta outside SWIPE", false, [](CLevelOneForm& f) { f.SetPriceText(_T("No Delta")); },
         _T("'No Delta' is only valid for destination 'SWIPE'."), CLevelOneForm::CtlPrice},
        {"No Delta to SWIPE", false,
         [](CLevelOneForm& f) {
             // The same price text as in the case before, now with the one destination that takes
             // it: it is the pair that is checked, not the price alone.
             f.SetPriceText(_T("No Delta"));
             f.SetDestText(_T("SWIPE"));
         },
         CString(), 0},
        {"bad price to SWIPE", false,
         [](CLevelOneForm& f) {
             // With SWIPE even a plain x passes, so the price text is not parsed for that
             // destination.
             f.SetPriceText(_T("x"));
             f.SetDestText(_T("SWIPE"));
         },
         CString(), 0},
        {"bad price", false, [](CLevelOneForm& f) { f.SetPriceText(_T("12..5")); }, _T("Invalid price."),
         CLevelOneForm::CtlPrice},
        {"no account", false, [](CLevelOneForm& f) { f.SetAccountText(CString()); },
         _T("Please enter or select an account."), CLevelOneForm::CtlAccount},
        {"unknown account", false, [](CLevelOneForm& f) { f.SetAccountText(_T("NOPE")); },
         _T("Entered account is not valid for this trader."), CLevelOneForm::CtlAccount},
        {"no destination", false, [](CLevelOneForm& f) { f.SetDestText(CString()); }, _T("Please select a destination."),
         CLevelOneForm::CtlDest},
        {"preference with a dash", true, [ex](CLevelOneForm& f) { ex(f).m_pref.SetWindowText(_T("AB-C")); },
         _T("Preference can only contain alphanumeric characters."), CLevelOneForm::CtlPref},
        {"no time in force", true, [ex](CLevelOneForm& f) { ex(f).m_tif.SetCurSel(-1); }, _T("Please select a Tif."),
         CLevelOneForm::CtlTif},
        {"stop limit without its price", true,
         [ex](CLevelOneForm& f) {
             // The price itself is good, so the stop limit price of 0 is the only thing left to
             // refuse.
             f.SetPriceText(_T("160"));
             ex(f).m_type.SetCurSel(ex(f).m_type.FindStringExact(-1, _T("STP LMT")));
             ex(f).m_stopLimit.SetWindowText(_T("0"));
         },
         _T("Invalid Stop Limit Price."), CLevelOneForm::CtlStopLimit},
        {"zero price carried by a stop limit price", true,
         [ex](CLevelOneForm& f) {
             // The counterpart of the case above: the limit of 161 lets a price of 0.00 through
             // that would be refused without it.
             f.SetPriceText(_T("0.00"));
             ex(f).m_type.SetCurSel(ex(f).m_type.FindStringExact(-1, _T("STP LMT")));
             ex(f).m_stopLimit.SetWindowText(_T("161"));
         },
         CString(), 0},
    };
}

// The parameter tells which form to open: false for the compact one, true for the extended.
class LevelOneChecks : public LevelOneSend, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelOneChecks, TheFormChecksItsFieldsInOrderAndFocusesTheFieldAtFault)
{
    const bool extended = GetParam();
    {
        CLevelOneForm* form = Open(extended);
        ASSERT_NE(form, nullptr) << H.LogText();
        // Open makes records for NSDQ, ARCA, NYSE and EDGX only, and the GTD case needs one for
        // BVMF as well.
        DestRecord("BVMF", "BVMF");
        for (const CheckCase& c : CheckCases()) {
            if (c.extendedOnly && !extended)
                continue;
            SCOPED_TRACE(c.name);
            FillValid(*form);
            // The form must pass before it is spoiled; otherwise a refusal could come from
            // something an earlier case left behind.
            ASSERT_TRUE(form->ValidateForm()) << CStringA(LastBoxText()).GetString();
            c.spoil(*form);
            // The answer is queued for a box that may not come. A passing case leaves it unused,
            // so it is cleared again below before the next round.
            qel::gui::QueueMessageBoxAnswer(IDOK);
            EXPECT_EQ(form->ValidateForm(), c.message.IsEmpty());
            const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
            qel::gui::ClearMessageBoxAnswers();
            if (c.message.IsEmpty()) {
                EXPECT_TRUE(boxes.empty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(std::string(CStringA(boxes[0].text).GetString()), std::string(CStringA(c.message).GetString()));
            // The caption is compared for all the refusals except the integer one, whose box is
            // checked by its text alone.
            if (c.message != _T("Enter an integer.")) {
                EXPECT_EQ(boxes[0].caption, CString(_T("Level I Order Entry")));
            }
            CWnd* focus = CWnd::GetFocus();
            // On a failure the ids of the focused control and its parent are printed, because the
            // focus may sit in a combo's inner edit, whose own id says little.
            EXPECT_TRUE(FocusIn(form->GetControl(c.focus)))
                << (focus ? focus->GetDlgCtrlID() : -1) << " "
                << (focus && focus->GetParent() ? focus->GetParent()->GetDlgCtrlID() : -1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothForms, LevelOneChecks, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Extended" : "Compact"; });

TEST_F(LevelOneSend, AnEmptyOrZeroPriceTakesTheDefaultPriceOnlyWithPriceDef)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    ASSERT_NE(m_frame->Row().Quote, nullptr);
    const bool open = m_frame->Row().Quote->OpenPrice != 0;
    CSettings& settings = H.Global->Settings;
    // The regular and the Pre settings get the same values, so the expected price is the same
    // whichever pair the form uses.
    m_frame->OrderSettings.BuyPrice = settings.BuyPricePre = _T("(Ask)");
    m_frame->OrderSettings.BuyInc = settings.BuyIncPre = 0.05;
    m_frame->OrderSettings.SellPrice = settings.SellPricePre = _T("(Bid)");
    m_frame->OrderSettings.SellInc = settings.SellIncPre = -0.1;
    (void)open;
    // The third case has blanks around its zero and still counts as zero; being a short sale, it
    // takes the sell pair and becomes (Bid)-0.10. The last one has the default switched off, so
    // its zero is refused.
    struct Case {
        LPCTSTR side, price;
        bool priceDef;
        LPCTSTR expected;   // null: refused as an invalid price
    } const cases[] = {
        {_T("BUY"), _T("0"), true, _T("(Ask)+0.05")},
        {_T("BUY"), _T(""), true, _T("(Ask)+0.05")},
        {_T("SSHRT"), _T(" 0 "), true, _T("(Bid)-0.10")},
        {_T("SELL"), _T("0"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.side).GetString());
        FillValid(*form);
        // Side and price are set after FillValid, which would overwrite them with BUY and MKT.
        form->SetSideText(c.side);
        form->SetPriceText(c.price);
        m_frame->OrderSettings.PriceDef = c.priceDef;
        qel::gui::QueueMessageBoxAnswer(IDOK);
        EXPECT_EQ(form->ValidateForm(), c.expected != nullptr);
        qel::gui::ClearMessageBoxAnswers();
        if (c.expected != nullptr) {
            EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
            // The first letter of the side picks the pair: B gives (Ask) with 0.05, while the S of
            // SELL and SSHRT gives (Bid) with -0.1.
            EXPECT_EQ(form->GetPriceText(), PriceAndIncToStr(c.side[0] == 'B' ? _T("(Ask)") : _T("(Bid)"),
                                                              c.side[0] == 'B' ? 0.05 : -0.1));
        } else {
            EXPECT_EQ(LastBoxText(), CString(_T("Invalid price.")));
        }
    }
}

// ------------------------------------------------------------- the order

TEST_F(LevelOneSend, TheCompactFormSendsTheDestinationsTifAndTheDefaultPreference)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    // The compact form has no time in force of its own and takes the one in the destination's
    // record. IOC replaces the DAY set by Open and goes out as I.
    DestRecord("NSDQ", "NSDQ").Tif = _T("IOC");
    // The two defaults differ, so the ExecBroker received tells which was used: LISTD for this
    // symbol.
    m_frame->OrderSettings.DefListed = _T("LISTD");
    m_frame->OrderSettings.DefOtc = _T("OTCP");
    // The symbol is entered with a suffix, yet the order must carry plain IBM.
    form->SetSymbolText(_T("IBM.N"), false);
    form->OnSend();
    ASSERT_TRUE(WaitForOrders(1)) << H.LogText();
    const CPeerFrame order = Orders()[0];
    // The submit heads the tracking text with the order's log line.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(L1OE),DEMO-A1,IBM,", 0), 0u);
    EXPECT_EQ(order.Field("Sym"), "IBM");
    EXPECT_EQ(order.Field("Acct"), "DEMO-A1");
    EXPECT_EQ(order.Field("Qty"), "100");
    EXPECT_EQ(order.Field("Tif"), "I");
    EXPECT_EQ(order.Field("ExecBroker"), "LISTD") << order.Text;
    EXPECT_EQ(order.Field("Dest"), "NSDQ");
    // The order's update comes back as the status line.
    EXPECT_TRUE(H.PumpUntil([&] { return !m_frame->StatusBarL1().MessageText.IsEmpty(); })) << H.LogText();
    EXPECT_GE(m_frame->StatusBarL1().MessageText.Find(_T("IBM")), 0)
        << CStringA(m_frame->StatusBarL1().MessageText).GetString();
}

TEST_F(LevelOneSend, TheExtendedFormSendsItsOwnFields)
{
    // The cast of a null pointer is null too, so the assertion below also covers a failed Open.
    CLevelOneViewEx* form = dynamic_cast<CLevelOneViewEx*>(Open(true));
    ASSERT_NE(form, nullptr) << H.LogText();
    // These rights and settings must be in place before the send. The trailing stop comes from the
    // settings, not from a field of the form: flag 0x40000 and an amount of 0.5.
    H.Global->StationCfg.Features |= SolicitedRight | TrailingStopRight;
    H.Global->Settings.AutoTstp = true;
    H.Global->Settings.TrailAmt = 0.5;
    H.Global->Settings.TrailInc = 0.1;
    form->m_pref.SetWindowText(_T("PREF1"));
    for (CButton* box : {&form->m_aon, &form->m_dni, &form->m_dnr, &form->m_solicited, &form->m_tPlusOne})
        box->SetCheck(BST_CHECKED);
    // A date in the hidden or disabled picker is not sent.
    form->m_gtd.SetTime(CTime(2031, 5, 6, 12, 0, 0));
    form->OnSend();
    ASSERT_TRUE(WaitForOrders(1)) << H.LogText();
    CPeerFrame order = Orders()[0];
    // The submit heads the tracking text with the order's log line.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(L1OE),DEMO-A1,IBM,", 0), 0u);
    EXPECT_EQ(order.Field("Tif"), "D");
    EXPECT_EQ(order.Field("ExecBroker"), "PREF1");
    EXPECT_EQ(order.Field("ExecInst"), "E F G");
    // Comparing with the mask requires both bits to be set; a mere non-zero result could come from
    // one of them.
    EXPECT_EQ(std::stoi(order.Field("OrderFlags2")) & 0x44, 0x44);
    EXPECT_EQ(order.Field("GoodTilDate"), "");
    EXPECT_EQ(std::stoi(order.Field("OrderFlags")) & 0x40000, 0x40000);
    EXPECT_EQ(order.Field("TrailAmt"), "0.5");

    // Without the right, Solicited is not sent; an enabled picker's date is.
    H.Global->StationCfg.Features &= ~SolicitedRight;
    H.Global->Settings.AutoTstp = false;
    // FillValid restores the text fields and the time in force, but the boxes and the date picker
    // have to be set by hand below.
    FillValid(*form);
    form->m_gtd.ShowWindow(SW_SHOW);
    form->m_gtd.EnableWindow(TRUE);
    form->m_gtd.SetTime(CTime(2031, 5, 6, 12, 0, 0));
    // The Solicited box is missing from this list on purpose. It stays ticked, so its absence from
    // the second order is the work of the withdrawn right.
    for (CButton* box : {&form->m_aon, &form->m_dni, &form->m_dnr, &form->m_tPlusOne})
        box->SetCheck(BST_UNCHECKED);
    form->OnSend();
    ASSERT_TRUE(WaitForOrders(2)) << H.LogText();
    order = Orders()[1];
    EXPECT_EQ(order.Field("ExecInst"), "");
    // The leading 0 keeps std::stoi from throwing on an empty field and does not change a number:
    // 064 is still read as decimal 64.
    EXPECT_EQ(std::stoi("0" + order.Field("OrderFlags2")) & 0x44, 0);
    // The date goes out as year, month and day without separators; the noon given to the picker is
    // not part of it.
    EXPECT_EQ(order.Field("GoodTilDate"), "20310506");
    EXPECT_EQ(std::stoi("0" + order.Field("OrderFlags")) & 0x40000, 0);
}

TEST_F(LevelOneSend, AConfirmationAnsweredNoSendsNothingAndKeepsTheForm)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    H.Global->Settings.OrderConfirm = true;
    // Action 1 would empty the side and set the quantity to 0 after a send, so the unchanged 100
    // and BUY below show that the after-send step did not run.
    H.Global->Settings.LevelOneAfterAction = 1;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(form->SendFormOrder(_T("NSDQ")));
    qel::gui::ClearMessageBoxAnswers();
    // The condition is never true, so this pumps messages for the full 200 ms and gives an order
    // sent by mistake time to reach the peer.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty());
    EXPECT_EQ(form->GetQtyText(), CString(_T("100")));
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY")));
    EXPECT_EQ(form->GetPriceText(), CString(_T("MKT")));
}

TEST_F(LevelOneSend, TheOrdersMarginIsWorkedOutBeforeTheConfirmation)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    COrderCheckState& state = H.Global->Cache.OrderCheckState;
    // Both start at values other than zero, so a figure that was reset can be told from one that
    // was left alone.
    state.OrderMargin = 1250.5;
    state.TotalMargin = 9000;
    // Answered No: the margin of an earlier order is gone all the same.
    H.Global->Settings.OrderConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(form->SendFormOrder(_T("NSDQ")));
    qel::gui::ClearMessageBoxAnswers();
    EXPECT_EQ(state.OrderMargin, 0.0);
    // Only a strategy-margined account's calculation sets the total.
    EXPECT_EQ(state.TotalMargin, 9000);
}

// ------------------------------------------------ multi-destination lists

TEST_F(LevelOneSend, AMultiDestinationListSendsEachEntryAndOneAfterSendStep)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    H.Global->StationCfg.Features2 |= MultiListRight;
    // With this bit set a list stops after its fourth entry: the six in the second case send NSDQ,
    // ARCA, NYSE and NSDQ again. Repeats are not merged, and the fourth order shows it.
    H.Global->StationCfg.Features5 |= FourDestinationsOnly;
    H.Global->Settings.LevelOneAfterAction = 1;
    struct Case {
        const char* name;
        std::vector<LPCTSTR> entries;
        std::vector<std::string> sent;
    } const cases[] = {
        {"three", {_T("NSDQ"), _T("ARCA"), _T("NYSE")}, {"NSDQ", "ARCA", "NYSE"}},
        {"six, four go", {_T("NSDQ"), _T("ARCA"), _T("NYSE"), _T("NSDQ"), _T("ARCA"), _T("NYSE")},
         {"NSDQ", "ARCA", "NYSE", "NSDQ"}},
        // An empty entry is skipped and the step still runs once; an entry
        // the box does not list goes to that destination itself.
        {"empty and unlisted entries", {_T("NSDQ"), _T(""), _T("EDGX")}, {"NSDQ", "EDGX"}},
    };
    // The peer's list keeps the orders of the earlier cases, so each case is counted and indexed
    // from here.
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* list = new CStringList;
        for (LPCTSTR entry : c.entries)
            list->AddTail(entry);
        // The lists are held as raw pointers, so the last round's entry is cleared before SetAt
        // puts a new one under the same name. The new list stays in the settings after the round
        // and is not deleted here.
        H.Global->Settings.ClearMultiLists();
        H.Global->Settings.MultiLists.SetAt(_T("[MULTI]"), list);
        FillValid(*form);
        form->SetQtyText(_T("10")); // every order of the cases within the account's buying power
        form->SetDestText(_T("[MULTI]"));
        form->OnSend();
        ASSERT_TRUE(WaitForOrders(before + c.sent.size())) << H.LogText();
        // The wait above ends as soon as enough orders are in. Another 100 ms lets a surplus one
        // arrive, so that the exact count below can catch it.
        H.PumpUntil([] { return false; }, 100);
        const std::vector<CPeerFrame> orders = Orders();
        // A hard stop, because the loop below indexes the orders up to this count.
        ASSERT_EQ(orders.size(), before + c.sent.size());
        for (std::size_t i = 0; i < c.sent.size(); ++i)
            EXPECT_EQ(orders[before + i].Field("Dest"), c.sent[i]) << i;
        before = orders.size();
        EXPECT_FALSE(m_frame->MultiDest);
        // One after-send step: the quantity is "0" and no side is chosen.
        EXPECT_EQ(form->GetQtyText(), CString(_T("0")));
        EXPECT_EQ(form->GetSideText(), CString());
        EXPECT_EQ(form->GetDestText(), CString(_T("[MULTI]")));
        EXPECT_EQ(form->m_dest.FindStringExact(-1, _T("EDGX")), CB_ERR) << "the box is left as it was";
    }
}

// --------------------------------------------------------- after the send

TEST_F(LevelOneSend, AfterTheSendTheFormIsClearedResetOrKeptAndFocused)
{
    CLevelOneForm* form = Open(false);
    ASSERT_NE(form, nullptr) << H.LogText();
    // The reset puts back the flat position's defaults: the side to open
    // long and the opening quantity.
    m_frame->OrderSettings.FlatPrice = _T("Long");
    m_frame->OrderSettings.QtyToOpen = 300;
    // Action 0 empties the symbol and, with it, side and quantity; 1 keeps the symbol but clears
    // those two; 2 leaves the order as it was; 3 restores the defaults, 300 and BUY. Focus 0, 1
    // and 2 lead to the side, the price and the symbol.
    struct Case {
        int action, focus;
        LPCTSTR symbol, qty, side;
        int focused;
    } const cases[] = {
        // The symbol change of an emptied symbol resets the order fields.
        {0, 0, _T(""), _T("0"), _T(""), CLevelOneForm::CtlSide},
        {1, 1, _T("IBM"), _T("0"), _T(""), CLevelOneForm::CtlPrice},
        {2, 2, _T("IBM"), _T("100"), _T("BUY"), CLevelOneForm::CtlSymbol},
        {3, 0, _T("IBM"), _T("300"), _T("BUY"), CLevelOneForm::CtlSide},
    };
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Action 0 has emptied the window's symbol, so the next case needs IBM loaded again before
        // it can send.
        if (m_frame->Row().Symbol != _T("IBM")) {
            ASSERT_TRUE(LoadSymbol(*m_frame, _T("IBM")));
        }
        FillValid(*form);
        H.Global->Settings.LevelOneAfterAction = c.action;
        H.Global->Settings.LevelOneAfterFocus = c.focus;
        EXPECT_TRUE(form->SendFormOrder(_T("NSDQ"))) << Refusals << " " << BoxTexts();
        ASSERT_TRUE(WaitForOrders(++sent)) << H.LogText();
        EXPECT_EQ(form->GetSymbolText(), CString(c.symbol));
        EXPECT_EQ(form->GetQtyText(), CString(c.qty));
        EXPECT_EQ(form->GetSideText(), CString(c.side));
        EXPECT_TRUE(FocusIn(form->GetControl(c.focused)));
    }
}

// Clearing the symbol after a send resets every order field of the
// extended form, so nothing of one symbol's order goes out with the next.
TEST_F(LevelOneSend, AClearedSymbolResetsTheExtendedFormsInstructionsForTheNextOrder)
{
    CLevelOneViewEx* form = dynamic_cast<CLevelOneViewEx*>(Open(true));
    ASSERT_NE(form, nullptr) << H.LogText();
    // With the default price switched on, the emptied price field might be filled again; off, it
    // is expected to stay empty.
    m_frame->OrderSettings.PriceDef = false;
    // Action 0 empties the symbol after the send, and that symbol change is what resets the order
    // fields.
    H.Global->Settings.LevelOneAfterAction = 0;
    form->m_pref.SetWindowText(_T("PREF1"));
    for (CButton* box : {&form->m_aon, &form->m_dni, &form->m_dnr, &form->m_tPlusOne})
        box->SetCheck(BST_CHECKED);
    form->SetPriceText(_T("160"));
    // A stop limit is chosen so that there is a type and a second price to be left over: 160 as
    // the price, 161 as the limit.
    form->m_type.SetCurSel(form->m_type.FindStringExact(-1, _T("STP LMT")));
    form->m_stopLimit.SetWindowText(_T("161"));
    EXPECT_TRUE(form->SendFormOrder(_T("NSDQ"))) << Refusals << " " << BoxTexts();
    ASSERT_TRUE(WaitForOrders(1)) << H.LogText();
    EXPECT_EQ(Orders()[0].Field("ExecInst"), "E F G");

    EXPECT_EQ(form->GetSymbolText(), CString());
    // Solicited is checked along with the others although this test did not tick it.
    for (CButton* box : {&form->m_aon, &form->m_dni, &form->m_dnr, &form->m_solicited, &form->m_tPlusOne})
        EXPECT_EQ(box->GetCheck(), BST_UNCHECKED) << box->GetDlgCtrlID();
    EXPECT_EQ(form->GetQtyText(), CString(_T("0")));
    EXPECT_EQ(form->GetPriceText(), CString());
    EXPECT_EQ(CLevelOneForm::ListText(form->m_type), CString());
    CString stopLimit, pref;
    form->m_stopLimit.GetWindowText(stopLimit);
    form->m_pref.GetWindowText(pref);
    // The reset is not the same for both edits: the stop limit price goes to 0, the preference to
    // nothing.
    EXPECT_EQ(stopLimit, CString(_T("0")));
    EXPECT_EQ(pref, CString());
    EXPECT_EQ(CLevelOneForm::ListText(form->m_commission), CString(_T("(Default)")));

    // The next symbol's order, the trader filling only side, quantity,
    // price, account and destination.
    ASSERT_TRUE(LoadSymbol(*m_frame, _T("MSFT"))) << H.LogText();
    form->SetSideText(_T("BUY"));
    form->SetQtyText(_T("100"));
    form->SetPriceText(_T("MKT"));
    form->SetAccountText(_T("DEMO-A1"));
    form->SetDestText(_T("NSDQ"));
    // The extended form refuses an order without a time in force, so one is picked here. The
    // instruction fields stay as the reset left them, since they are what this order is about.
    form->m_tif.SetCurSel(form->m_tif.FindStringExact(-1, _T("DAY")));
    EXPECT_TRUE(form->SendFormOrder(_T("NSDQ"))) << Refusals << " " << BoxTexts();
    ASSERT_TRUE(WaitForOrders(2)) << H.LogText();
    const CPeerFrame next = Orders()[1];
    EXPECT_EQ(next.Field("Sym"), "MSFT");
    EXPECT_EQ(next.Field("ExecInst"), "");
    EXPECT_EQ(std::stoi("0" + next.Field("OrderFlags2")) & 0x40, 0);
    // The first order was a stop limit and this one is a market order, so equal price types would
    // mean the old type had been sent again.
    EXPECT_NE(next.Field("PriceType"), Orders()[0].Field("PriceType")) << "no stop limit left over";
}

TEST_F(LevelOneSend, AWindowOpenedWithASideClosesAfterItsOrderAndStaysAfterARefusal)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneForm* form = Open(false, &frame);
    ASSERT_NE(form, nullptr) << H.LogText();
    // Set directly on the open window, this puts it in the state of one that was opened with a
    // side.
    frame->Opening.Side = _T("BUY");
    // The id is kept because the frame pointer must not be used once the window has closed; the
    // lookups below go by the id.
    const int id = frame->GetFrameId();
    // Refused by the pre-trade check: the form and the window stay.
    H.Global->Settings.LevelOneAfterAction = 1;
    form->SetQtyText(_T("90000000"));
    // The check may ask more than one question, so several refusals are queued and the unused ones
    // are cleared after the call.
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_FALSE(form->SendFormOrder(_T("NSDQ")));
    qel::gui::ClearMessageBoxAnswers();
    // The reason may come as a message box or be counted in Refusals, so either one will do.
    EXPECT_GT(Refusals + static_cast<int>(qel::gui::TakeMessageBoxRecords().size()), 0) << "the check said why";
    H.PumpUntil([] { return false; }, 200);
    EXPECT_TRUE(Orders().empty());
    ASSERT_EQ(H.Global->FindFrameById(id), frame);
    // Action 1 would have turned this into 0, so the quantity still in place shows that a refused
    // order skips the after-send step.
    EXPECT_EQ(form->GetQtyText(), CString(_T("90000000")));
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY")));
    // Sent: the window closes.
    form->SetQtyText(_T("100"));
    EXPECT_TRUE(form->SendFormOrder(_T("NSDQ")));
    ASSERT_TRUE(WaitForOrders(1)) << H.LogText();
    // The closing goes through the message loop, so the test pumps until the id is no longer found
    // instead of looking once.
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->FindFrameById(id) == nullptr; }));
}

} // namespace
