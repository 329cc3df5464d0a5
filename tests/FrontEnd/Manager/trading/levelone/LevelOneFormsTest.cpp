// The Level I order forms: both forms' controls by their index, the values
// that survive a switch between them, the captions and enabling that follow
// the fields, "&Quick" while the extended form holds what the compact one
// would lose, and a picture of each form.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Messages/StationConfigMsg.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"

namespace {

using namespace levelone_test;

// The fixture of both forms' tests. Open logs in, opens one window on the compact form and loads
// IBM; OpenExtended goes on from there to the extended form. SwitchForm puts an object of another
// class behind frame->Form(), so a test fetches the form again after a switch and adds its
// destinations to the new form's box; a pointer taken before the switch belongs to the form that
// was left.
class LevelOneForms : public LevelOneWindow {
protected:
    // Returns null when any step fails: login, account DEMO-A1, window or symbol. Callers assert
    // on the result and print the log, since the null itself does not tell which step it was.
    CLevelOneFrame* Open()
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        // Has to be written before the window opens, because the section decides which form a new
        // window starts on. Without it the window would start on the extended form, and the checks
        // that begin on the compact one would fail.
        OpenNewWindowsCompact(*H.Global);
        CLevelOneFrame* frame = OpenFromMenu();
        // IBM is the symbol the tests start from: those that skip a drop expect it to be still in
        // the field, and those that load another symbol use MSFT so that the change is a real one.
        if (frame == nullptr || !LoadSymbol(*frame, _T("IBM")))
            return nullptr;
        return frame;
    }
    // A window on the extended form.
    CLevelOneViewEx* OpenExtended(CLevelOneFrame*& frame)
    {
        // The frame goes back through the reference because the callers need both objects. It is
        // null when Open failed, and the returned view is null as well if the form in place after
        // the switch is not the extended one.
        frame = Open();
        if (frame == nullptr)
            return nullptr;
        frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
        return dynamic_cast<CLevelOneViewEx*>(frame->Form());
    }
    // Gives the destination box the entries the tests select by text. Only missing ones are added,
    // so a destination the box already offers is not listed twice. The box belongs to the form,
    // which is why this is called again after a switch.
    static void AddDestinations(CLevelOneForm& form)
    {
        for (LPCTSTR dest : {_T("NSDQ"), _T("ARCA"), _T("SWIPE")})
            if (form.m_dest.FindStringExact(-1, dest) < 0)
                form.m_dest.AddString(dest);
    }
    // Reads a caption by its control id. A form without that control gives an empty text, so a
    // missing label shows up as a failed comparison and not as a null pointer.
    static CString Label(CLevelOneForm& form, UINT id)
    {
        CString text;
        if (CWnd* label = form.GetDlgItem(id))
            label->GetWindowText(text);
        return text;
    }
    // Puts the file next to the test program. For a module path "/build/tests/run" the last slash
    // is at 12, so the first 13 characters, "/build/tests/", are kept and the name is appended.
    // With no slash at all, npos + 1 wraps to 0 and the bare name remains.
    static std::string PngPath(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
};

TEST_F(LevelOneForms, EachFormAnswersItsControlsByIndex)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* compact = frame->Form();
    ASSERT_NE(dynamic_cast<CLevelOneView*>(compact), nullptr);
    // The index is the form-independent name of a control. The shared ones must answer on both
    // forms, the extended ones must give null on the compact form, and callers of GetControl
    // therefore have to expect null for an index the current form lacks.
    const int shared[] = {0, 1, 2, 3, 4, 5, 11, 12};
    const int extendedOnly[] = {6, 7, 8, 9, 10, 19, 24};
    for (int index : shared)
        EXPECT_NE(compact->GetControl(index), nullptr) << index;
    for (int index : extendedOnly)
        EXPECT_EQ(compact->GetControl(index), nullptr) << index;
    EXPECT_EQ(compact->GetControl(13), nullptr);
    // A non-null answer does not show that the index leads to the right control, so one index on
    // each form is also checked against its dialog id.
    EXPECT_EQ(compact->GetControl(CLevelOneForm::CtlPrice)->GetDlgCtrlID(), IDC_L1_PRICE);

    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    CLevelOneForm* extended = frame->Form();
    ASSERT_NE(dynamic_cast<CLevelOneViewEx*>(extended), nullptr);
    for (int index : shared)
        EXPECT_NE(extended->GetControl(index), nullptr) << index;
    for (int index : extendedOnly)
        EXPECT_NE(extended->GetControl(index), nullptr) << index;
    EXPECT_EQ(extended->GetControl(CLevelOneForm::CtlTif)->GetDlgCtrlID(), IDC_L1_TIF);
    // The tab stop setter.
    extended->SetTabStop(CLevelOneForm::CtlPref, false);
    EXPECT_EQ(extended->GetControl(CLevelOneForm::CtlPref)->GetStyle() & WS_TABSTOP, 0u);
    extended->SetTabStop(CLevelOneForm::CtlPref, true);
    EXPECT_NE(extended->GetControl(CLevelOneForm::CtlPref)->GetStyle() & WS_TABSTOP, 0u);
}

TEST_F(LevelOneForms, ValuesSurviveASwitchBothWays)
{
    // Fills the compact form with values unlike a new window's, then goes to the extended form and
    // back. Each pass compares the same values, so one lost on the first switch is reported in
    // both passes, and one lost on the way back only in the second.
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    AddDestinations(*form);
    form->SetSideText(_T("SELL"));
    form->SetQtyText(_T("300"));
    form->SetPriceText(_T("162.25"));
    form->SetAccountText(_T("DEMO-A2"));
    form->SetDestText(_T("ARCA"));
    // MSFT is a marker in the symbol box's list, not the loaded symbol. Finding it later shows
    // that the list entries were carried over and not just the text in the field.
    form->m_symbol.AddString(_T("MSFT"));
    // The compact form's preference is the window's listed or OTC one.
    frame->OrderSettings.DefListed = _T("LSTD");
    frame->OrderSettings.DefOtc = _T("OTCP");
    // The two defaults differ, so the preference shown tells which one the form took. The expected
    // one is worked out from IBM's listing in the loaded data, and the test does not depend on how
    // IBM is listed.
    const CString preference = H.Global->IsExchangeListed(_T("IBM")) ? _T("LSTD") : _T("OTCP");
    // The start-up put the compact form up; switching by the menu clears
    // the mark both ways.
    EXPECT_TRUE(frame->QuickMark);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "to the extended form" : "back to the compact form");
        if (pass == 0) {
            // The switch goes through the window's command here and through the form's OnQuick on
            // the way back, not through SwitchForm directly, because clearing QuickMark is
            // expected of these two routes.
            frame->SendMessage(WM_COMMAND, 32789);
        } else {
            // The cast is unchecked and relies on the first pass having left the extended form in
            // place.
            static_cast<CLevelOneViewEx*>(frame->Form())->OnQuick();
        }
        form = frame->Form();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->IsExtended(), pass == 0);
        EXPECT_FALSE(frame->QuickMark);
        AddDestinations(*form);
        form->SetDestText(_T("ARCA"));   // the box's list comes with the form's lists
        EXPECT_EQ(form->GetSideText(), CString(_T("SELL")));
        EXPECT_EQ(form->GetQtyText(), CString(_T("300")));
        EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
        EXPECT_EQ(form->GetPriceText(), CString(_T("162.25")));
        EXPECT_EQ(form->GetAccountText(), CString(_T("DEMO-A2")));
        EXPECT_NE(form->m_symbol.FindStringExact(-1, _T("MSFT")), CB_ERR) << "the symbol list goes along";
        // Holds only in the first pass: the preference box is a member of the extended view, so
        // the compact form has nothing to compare.
        if (auto* ex = dynamic_cast<CLevelOneViewEx*>(form)) {
            CString shown;
            ex->m_pref.GetWindowText(shown);
            EXPECT_EQ(shown, preference);
        }
    }
}

TEST_F(LevelOneForms, CaptionsEnablingAndQuickFollowTheFields)
{
    // Runs in three parts on one window: the price caption on the compact form, the type and stop
    // limit boxes on the extended form, and then the conditions of "&Quick". The later parts set
    // again each field they depend on, because the earlier ones leave their values behind.
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* compact = frame->Form();
    AddDestinations(*compact);
    compact->SetDestText(_T("SWIPE"));
    compact->UpdateControls();
    EXPECT_EQ(Label(*compact, IDC_L1_PRICE_LABEL), CString(_T("Thru price delta:")));
    compact->SetDestText(_T("NSDQ"));
    compact->UpdateControls();
    EXPECT_EQ(Label(*compact, IDC_L1_PRICE_LABEL), CString(_T("Price:")));

    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = dynamic_cast<CLevelOneViewEx*>(frame->Form());
    ASSERT_NE(ex, nullptr);
    AddDestinations(*ex);
    ex->SetDestText(_T("NSDQ"));
    // Each row gives a price and a type, then the state they must lead to. MKT turns the type box
    // off, while a quote keyword or a number leaves it on. The stop limit box opens only for a
    // type that needs it: STP LMT with the usual captions, T-STP with "Trail amount:" and "Trail
    // increment:".
    struct Case {
        LPCTSTR price, type;
        bool typeEnabled, stopEnabled;
        LPCTSTR priceLabel, stopLabel;
    } const cases[] = {
        {_T("MKT"), _T(""), false, false, _T("Price:"), _T("Stop Limit price:")},
        {_T("(Bid)"), _T(""), true, false, _T("Price:"), _T("Stop Limit price:")},
        {_T("12.5"), _T("STP LMT"), true, true, _T("Price:"), _T("Stop Limit price:")},
        {_T("12.5"), _T("T-STP"), true, true, _T("Trail amount:"), _T("Trail increment:")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.price + CString(" ") + c.type).GetString());
        ex->SetPriceText(c.price);
        int index = ex->m_type.FindStringExact(-1, c.type);
        // A type the box does not offer is added, so that the row does not depend on the station's
        // rights. The test for a blank type keeps an empty entry out of the list.
        if (index < 0 && *c.type != 0)
            index = ex->m_type.AddString(c.type);
        // A row without a type clears the selection explicitly, so no choice made before it can
        // carry over. For "(Bid)" the call is SetCurSel(-1), whatever index the search returned.
        ex->m_type.SetCurSel(*c.type != 0 ? index : -1);
        ex->UpdateControls();
        EXPECT_EQ(ex->m_type.IsWindowEnabled() != FALSE, c.typeEnabled);
        EXPECT_EQ(ex->m_stopLimit.IsWindowEnabled() != FALSE, c.stopEnabled);
        EXPECT_EQ(Label(*ex, IDC_L1_PRICE_LABEL), CString(c.priceLabel));
        EXPECT_EQ(Label(*ex, IDC_L1_STOP_LABEL), CString(c.stopLabel));
    }
    // SWIPE clears and disables the type and the stop limit price.
    ex->SetDestText(_T("SWIPE"));
    // Selecting a combo box entry from code sends no CBN_SELCHANGE under the Win32 rules, so the
    // notification is sent by hand to run the form's handler as a trader's pick would.
    ex->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_DEST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(ex->m_dest.GetSafeHwnd()));
    ex->UpdateControls();
    EXPECT_EQ(ex->m_type.GetCurSel(), -1);
    EXPECT_FALSE(ex->m_type.IsWindowEnabled());
    EXPECT_FALSE(ex->m_stopLimit.IsWindowEnabled());

    // "&Quick" is offered only while nothing would be lost.
    ex->SetDestText(_T("NSDQ"));
    // Brings the form to a state the compact form can hold in full: a plain price, no type, no
    // stop limit, the window's own preference and an ordinary side. Time in force and currency
    // start unselected and are then set to what the destination's record gives.
    ex->SetPriceText(_T("162"));
    ex->m_type.SetCurSel(-1);
    ex->m_stopLimit.SetWindowText(CString());
    ex->m_tif.SetCurSel(-1);
    ex->m_currency.SetCurSel(-1);
    ex->m_pref.SetWindowText(frame->OrderSettings.DefListed);
    ex->SetSideText(_T("BUY"));
    CString tif = H.Global->GetDestInfoField4(_T("NSDQ"), _T('E'));
    // FindStringExact compares the whole text, so blanks around the record's value would make the
    // search miss the list entry.
    tif.Trim();
    if (!tif.IsEmpty())
        ex->m_tif.SetCurSel(ex->m_tif.FindStringExact(-1, tif));
    const CString currency = H.Global->GetRecordCurrency(_T("NSDQ"), _T('E'), nullptr);
    if (!currency.IsEmpty())
        ex->m_currency.SetCurSel(ex->m_currency.FindStringExact(-1, currency));
    // An assertion and not an expectation: if the switch were refused already in this state, the
    // refusals checked below would prove nothing about DNI, the side or the currency.
    ASSERT_TRUE(ex->CanSwitchToQuick());
    ex->m_dni.SetCheck(BST_CHECKED);
    EXPECT_FALSE(ex->CanSwitchToQuick()) << "DNI";
    // Each change is undone before the next is tried, so that a refusal has exactly one possible
    // cause.
    ex->m_dni.SetCheck(BST_UNCHECKED);
    ex->SetSideText(_T("SSHRT EX"));
    // The side box may not offer SSHRT EX for this login. The case is checked only when the text
    // was really taken.
    if (ex->GetSideText() == _T("SSHRT EX")) {
        EXPECT_FALSE(ex->CanSwitchToQuick()) << "SSHRT EX";
    }
    ex->SetSideText(_T("BUY"));
    // Picks a currency that is sure to differ from the destination's: with USD, or none on record,
    // it selects CAD; with CAD it selects USD.
    ex->m_currency.SetCurSel(ex->m_currency.FindStringExact(-1, currency == _T("CAD") ? _T("USD") : _T("CAD")));
    EXPECT_FALSE(ex->CanSwitchToQuick()) << "another currency";
}

// Picking a price word without a number from the extended form's price list
// drops the price type and the stop limit price; a quote keyword keeps them.
TEST_F(LevelOneForms, PickingMktFromThePriceListClearsThePriceTypeAndTheStopLimit)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    CComboBox& prices = ex->m_price.m_combo;
    for (LPCTSTR word : {_T("MKT"), _T("(Bid)")})
        if (prices.FindStringExact(-1, word) < 0)
            prices.AddString(word);
    int stopLimit = ex->m_type.FindStringExact(-1, _T("STP LMT"));
    if (stopLimit < 0)
        stopLimit = ex->m_type.AddString(_T("STP LMT"));
    struct Case { LPCTSTR word; bool kept; };
    // The keyword comes first and MKT second. Both the type and the stop limit are set anew in
    // each round, so the cleared boxes after MKT are the work of that pick alone.
    for (const Case& c : {Case{_T("(Bid)"), true}, Case{_T("MKT"), false}}) {
        SCOPED_TRACE(CStringA(c.word).GetString());
        ex->m_type.SetCurSel(stopLimit);
        ex->m_stopLimit.SetWindowText(_T("12.40"));
        // The price list tells its field, which tells the form.
        prices.SetCurSel(prices.FindStringExact(-1, c.word));
        prices.SetWindowText(c.word);
        // The notification goes to the price field, the combo's parent, and not to the form. This
        // covers the whole way from list to field to form; sending it to the form would leave out
        // the field's part.
        ex->m_price.SendMessage(WM_COMMAND, MAKEWPARAM(CPriceSpinCombo::IdCombo, CBN_SELENDOK),
                                reinterpret_cast<LPARAM>(prices.GetSafeHwnd()));
        qel::gui::PumpPending();
        EXPECT_EQ(ex->m_type.GetCurSel(), c.kept ? stopLimit : -1);
        CString stop;
        ex->m_stopLimit.GetWindowText(stop);
        EXPECT_EQ(std::string(CStringA(stop).GetString()), c.kept ? "12.40" : "");
    }
}

TEST_F(LevelOneForms, AnAllOrNoneDestinationOnTheCompactFormOpensTheExtendedFormWithAon)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    // A MinQty of -1 is what makes ARCA an all-or-none destination for this test. The record is
    // changed in place, before the destination is picked, because the pick is what looks at it.
    DestRecord(*H.Global, "ARCA", "ARCA").MinQty = -1;
    CLevelOneForm* form = frame->Form();
    AddDestinations(*form);
    form->SetQtyText(_T("200"));
    // The counter-check: the same notification for a destination without the mark has to leave the
    // compact form up, so the later switch can be put down to ARCA's record and not to the
    // notification itself.
    form->SetDestText(_T("NSDQ"));
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_DEST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(form->m_dest.GetSafeHwnd()));
    qel::gui::PumpPending();
    EXPECT_FALSE(frame->Form()->IsExtended()) << "NSDQ takes any quantity";
    form->SetDestText(_T("ARCA"));
    form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_DEST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(form->m_dest.GetSafeHwnd()));
    // The switch may finish only after the notification has returned, so messages are pumped until
    // the extended form is up. The condition asks the frame for its form each time, since the old
    // pointer would never become extended.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Form() != nullptr && frame->Form()->IsExtended(); }));
    auto* ex = static_cast<CLevelOneViewEx*>(frame->Form());
    EXPECT_EQ(ex->GetDestText(), CString(_T("ARCA")));
    EXPECT_EQ(ex->GetQtyText(), CString(_T("200")));
    EXPECT_EQ(ex->m_aon.GetCheck(), BST_CHECKED);
}

TEST_F(LevelOneForms, ADroppedRecordLoadsItsSymbolAndOtherTextIsSkipped)
{
    // The bad drops come first, while IBM is shown, and the good one last. As the final drop uses
    // the same point and call and does load MSFT, the earlier ones were skipped for their content
    // and not because drops do not reach the form.
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    CDragAndDropInfo info;
    info.m_SymList.AddTail(_T("MSFT"));
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), CString(_T("not a record")), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
    // An over-long text, and a record whose symbol the field would not
    // take, are skipped too.
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), CString(_T('A'), 70000), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
    CDragAndDropInfo longSymbol;
    // A properly encoded record with a 300-character symbol, so it gets past the decoding and has
    // to be stopped by the check on the symbol itself.
    longSymbol.m_SymList.AddTail(CString(_T('X'), 300));
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), longSymbol.IncodeFixString(), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), info.IncodeFixString(), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("MSFT")));
    // The field changes at once, but the window's row follows only when messages are pumped, hence
    // the two different ways of checking.
    EXPECT_TRUE(H.PumpUntil([&] { return frame->Row().Symbol == _T("MSFT"); }));
}

TEST_F(LevelOneForms, ADroppedRecordWithoutASymbolLoadsItsAccountText)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    // An account text the field would not take is skipped.
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), CString(_T("2=MS FT~")), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("IBM")));
    // A raw record with a text under 2 and no symbol. The text is loaded as the symbol, under the
    // same limits as a typed one: "MSFT" is taken, while "MS FT" with its blank was skipped above.
    qel::gui::DropTextOnWindow(form->GetSafeHwnd(), CPoint(5, 5), CString(_T("2=MSFT~")), DROPEFFECT_COPY);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("MSFT")));
    EXPECT_TRUE(H.PumpUntil([&] { return frame->Row().Symbol == _T("MSFT") && frame->GetSymbol() == _T("MSFT"); }));
}

TEST_F(LevelOneForms, APressInTheSymbolFieldDragsTheSymbolAsARecordForCopy)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    // The press is made on the edit window inside the combo box, which is its child window and has
    // a handle of its own; the combo's handle would not be the one a real click carries.
    CWnd* edit = form->m_symbol.GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    int drags = 0;
    DROPEFFECT offered = DROPEFFECT_NONE;
    CString text;
    bool hasText = false;
    // Takes the place of the drag loop, so no mouse is needed. It counts the drags, keeps the
    // effects offered, reads the data as a drop target would and reports that nothing was dropped.
    // It holds references to this test's locals and must be removed before they go out of scope.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        ++drags;
        offered = allowed;
        COleDataObject object;
        object.AttachMime(&data);
        hasText = ReadDroppedText(&object, text);
        return DROPEFFECT_NONE;
    });
    // Emptied so that the comparison at the end can succeed only if the press itself stored the
    // window's rectangle.
    frame->WindowRect = CRect();
    MSG press{edit->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3), 0, {0, 0}};
    form->PreTranslateMessage(&press);
    const int dragsWithSymbol = drags;

    // An empty symbol starts nothing; nor does a press outside the field.
    form->SetSymbolText(CString(), false);
    form->PreTranslateMessage(&press);
    form->SetSymbolText(_T("IBM"), false);
    // The symbol is back in the field at this point, so the place of the press is the only reason
    // left for no drag to start.
    MSG elsewhere{form->m_qty.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3), 0, {0, 0}};
    form->PreTranslateMessage(&elsewhere);
    // Removed before the first assertion below. A failing ASSERT returns from the test at once and
    // would leave the driver installed with references to dead locals.
    qel::gui::SetDragDriver(nullptr);

    // One drag after the first press, and still one after the empty symbol and the press in the
    // quantity field: the two counts together show which press started it.
    ASSERT_EQ(dragsWithSymbol, 1);
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(offered, static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    ASSERT_TRUE(hasText);
    CDragAndDropInfo record;
    EXPECT_TRUE(record.DecodeFixString(text)) << CStringA(text).GetString();
    ASSERT_EQ(record.m_SymList.GetCount(), 1);
    EXPECT_EQ(record.m_SymList.GetHead(), CString(_T("IBM")));
    // The frame's rectangle was taken at the press.
    CRect now;
    frame->GetWindowRect(&now);
    EXPECT_EQ(frame->WindowRect, now);
}

TEST_F(LevelOneForms, BackspaceInTheSymbolFieldEmptiesItAndEnterOnSendSends)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    form->SetSymbolText(_T("ABC"), false);
    CWnd* edit = form->m_symbol.GetWindow(GW_CHILD);
    ASSERT_NE(edit, nullptr);
    // An lParam of 1 is a repeat count of one with the previous-state bit clear, which is a fresh
    // key press. One such press removes all of "ABC", not just its last letter.
    MSG key{edit->GetSafeHwnd(), WM_KEYDOWN, VK_BACK, 1, 0, {0, 0}};
    form->PreTranslateMessage(&key);
    EXPECT_EQ(form->GetSymbolText(), CString());
    // An auto-repeated key is left alone.
    form->SetSymbolText(_T("ABC"), false);
    // Bit 30 says that the key was already down, which marks an auto-repeat. The message is
    // otherwise the same, so this bit alone decides that the text stays.
    key.lParam = 1 | 0x40000000;
    form->PreTranslateMessage(&key);
    EXPECT_EQ(form->GetSymbolText(), CString(_T("ABC")));

    // Enter on Send runs the send: an empty side is refused with its box.
    H.Global->Settings.EnterXmit = false;
    form->SetSymbolText(_T("IBM"), false);
    form->SetQtyText(_T("100"));
    // The missing side stops the send at its first question to the trader, so the test sees that
    // Enter started a send without an order going out.
    form->SetSideText(CString());
    // The answer is queued before the key, because the message box opens inside
    // PreTranslateMessage and needs its answer there and then.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    MSG enter{form->m_send.GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_TRUE(form->PreTranslateMessage(&enter));
    // The records are taken and the answers cleared before the assertion, so that a failure here
    // leaves no queued answer for a later test.
    const std::vector<qel::gui::MessageBoxRecord> boxes = qel::gui::TakeMessageBoxRecords();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString(_T("Please select a side.")));
}

// The tip the form gives a control's tool.
CString TipOf(CLevelOneForm& form, CWnd& control)
{
    // Builds the request a tooltip control sends when it needs a text. TTF_IDISHWND says that
    // idFrom holds a window handle and not a control id. The structure starts zeroed, so a control
    // the form has no tip for gives an empty string.
    NMTTDISPINFO info{};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = reinterpret_cast<UINT_PTR>(control.GetSafeHwnd());
    info.hdr.code = TTN_NEEDTEXTW;
    info.uFlags = TTF_IDISHWND;
    form.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    return CString(info.szText);
}

TEST_F(LevelOneForms, ToolTipsNameTheAccountTheDestinationAndTheInstructions)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    AddDestinations(*form);
    form->SetAccountText(_T("DEMO-A3"));
    form->SetDestText(_T("ARCA"));
    EXPECT_EQ(TipOf(*form, form->m_acct), CString(_T("DEMO-A3")));
    EXPECT_EQ(TipOf(*form, form->m_dest), CString(_T("ARCA")));
    // The quantity box stands for the controls without a tip: the form has to leave the request
    // unanswered and not pass on another control's text.
    EXPECT_EQ(TipOf(*form, form->m_qty), CString());
    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = static_cast<CLevelOneViewEx*>(frame->Form());
    EXPECT_EQ(TipOf(*ex, ex->m_aon), CString(_T("All or None")));
    EXPECT_EQ(TipOf(*ex, ex->m_dni), CString(_T("Do Not Increase")));
    EXPECT_EQ(TipOf(*ex, ex->m_dnr), CString(_T("Do Not Reduce")));
    EXPECT_EQ(TipOf(*ex, ex->m_acct), CString(_T("DEMO-A3")));
}

TEST_F(LevelOneForms, TimeInForceGtdEnablesTheDatePickerAndLeavingItResetsTheDate)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = dynamic_cast<CLevelOneViewEx*>(frame->Form());
    ASSERT_NE(ex, nullptr);
    ex->m_tif.SetCurSel(ex->m_tif.AddString(_T("GTD")));
    // Called directly because selecting an entry from code raises no notification that would run
    // it.
    ex->ApplyTif();
    EXPECT_TRUE(ex->m_gtd.IsWindowEnabled());
    // A date that cannot be mistaken for the form's own, so the reset is visible: 20310102 has to
    // turn into the day of Created. Only the day is compared, since the time of day may differ.
    ex->m_gtd.SetTime(CTime(2031, 1, 2, 12, 0, 0));
    ex->m_tif.SetCurSel(ex->m_tif.FindStringExact(-1, _T("DAY")));
    ex->ApplyTif();
    EXPECT_FALSE(ex->m_gtd.IsWindowEnabled());
    CTime date;
    ex->m_gtd.GetTime(date);
    EXPECT_EQ(date.Format(_T("%Y%m%d")), ex->Created.Format(_T("%Y%m%d")));
}

// A new symbol's defaults on the extended form bring the default
// destination's time in force and currency with them, so that its Send
// passes without the trader choosing them again.
TEST_F(LevelOneForms, ANewSymbolOnTheExtendedFormTakesItsDestinationsTimeInForceAndCurrency)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    // The record and the default destination are prepared before the box is refilled and the
    // symbol loaded, because the defaults are taken from them during the load.
    CPropDestItemEx& arca = DestRecord(*H.Global, "ARCA", "ARCA");
    arca.Tif = _T("IOC");
    arca.Currency = "CAD";
    frame->DefDest = _T("ARCA");   // the trader's default destination
    frame->FillDestinationBox(CString());
    // With both boxes unselected, whatever they show afterwards must have been set by the load of
    // the new symbol.
    ex->m_tif.SetCurSel(-1);
    ex->m_currency.SetCurSel(-1);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    // The expected values are looked up for the destination the form really chose. The assertions
    // that they are not empty matter, as two empty texts would compare equal and let the test pass
    // without any default applied.
    const CString dest = ex->GetDestText();
    ASSERT_FALSE(dest.IsEmpty()) << "the symbol's default destination";
    CString tif = H.Global->GetDestInfoField4(dest, _T('E'));
    tif.Trim();
    ASSERT_FALSE(tif.IsEmpty()) << CStringA(dest).GetString();
    EXPECT_EQ(CLevelOneForm::ListText(ex->m_tif), tif);
    const CString currency = H.Global->GetRecordCurrency(dest, _T('E'), nullptr);
    ASSERT_FALSE(currency.IsEmpty());
    EXPECT_EQ(CLevelOneForm::ListText(ex->m_currency), currency);
}

// Clear puts the focus on the first tab stop of the trader's tab order, on
// whichever form is shown.
TEST_F(LevelOneForms, ClearFocusesTheFirstTabStopOfTheTabOrder)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOW);
    // Each entry is a control's index and its tab stop flag. Index 1, the quantity, is put ahead
    // of index 0, the side, so following the setting and following the plain index order lead to
    // different controls.
    WritePrivateProfileString(_T("OES-LevelOne"), _T("TabOrder"), _T("1_1,0_1,2_1,3_1,4_1,5_1,11_1,12_1,"),
                              H.Global->LastStateIni);
    // The order of steps matters: the file is written, the settings read it, and the broadcast
    // makes the open window take the new order over.
    H.Global->Settings.LoadLevelOneTabOrder();
    H.Global->Services.BroadcastSettingsChanged(0);
    // A combo box passes the focus to the edit window inside it, so the control counts as focused
    // when it or a child of it has the focus.
    const auto focusIn = [](CWnd& control) {
        CWnd* focus = CWnd::GetFocus();
        return focus == &control || (focus != nullptr && control.IsChild(focus));
    };
    for (bool extended : {false, true}) {
        if (extended)
            frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
        CLevelOneForm* form = frame->Form();
        ASSERT_NE(form, nullptr);
        // Moves the focus away first. If it were already on the quantity, the check after Clear
        // would pass even with Clear doing nothing.
        form->m_symbol.SetFocus();
        ASSERT_FALSE(focusIn(form->m_qty));
        form->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_CLEAR, BN_CLICKED),
                          reinterpret_cast<LPARAM>(form->m_clear.GetSafeHwnd()));
        EXPECT_TRUE(focusIn(form->m_qty)) << (extended ? "extended" : "compact");
        EXPECT_FALSE(focusIn(form->m_side));
    }
}

// Tab walks the extended form in the order of the settings: DNI and DNR
// right after AON, a pair without its tab stop skipped.
TEST_F(LevelOneForms, TabWalksTheTabOrderWithDniAndDnrRightAfterAon)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    frame->ShowWindow(SW_SHOW);
    // Traced through: 9 is the time in force and comes first, 6 is AON and brings DNI and DNR
    // along behind it, 1 is the quantity, 4 is the account and is passed over for its flag 0, and
    // 2 is the symbol. DNI and DNR have no entries of their own.
    WritePrivateProfileString(_T("OES-LevelOne"), _T("TabOrder"), _T("9_1,6_1,1_1,4_0,2_1,"), H.Global->LastStateIni);
    H.Global->Settings.LoadLevelOneTabOrder();
    H.Global->Services.BroadcastSettingsChanged(0);
    CWnd* focus = CWnd::GetFocus();
    EXPECT_TRUE(focus == &ex->m_tif || (focus != nullptr && ex->m_tif.IsChild(focus))) << "the first tab stop";
    const CWnd* const want[] = {&ex->m_aon, &ex->m_dni, &ex->m_dnr, &ex->m_qty, &ex->m_symbol};
    CWnd* at = &ex->m_tif;
    for (const CWnd* next : want) {
        // Each step starts from the control just reached, so one control out of place ends in a
        // failure at that point, reported with both ids.
        at = ex->GetNextDlgTabItem(at);
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->GetSafeHwnd(), next->GetSafeHwnd()) << at->GetDlgCtrlID() << " for " << next->GetDlgCtrlID();
    }
    EXPECT_EQ(ex->m_acct.GetStyle() & WS_TABSTOP, 0u);
}

// On the extended form the commission follows the account chosen or typed:
// the account's own commission, "(Default)" for an account it has none for.
TEST_F(LevelOneForms, AnAccountChosenOrTypedOnTheExtendedFormSelectsItsCommission)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    // Open waits for DEMO-A1 only; the other accounts may come in later, and the choice below
    // needs this one.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; })) << H.LogText();
    // A commission missing from the list could not be selected. Checking the list first separates
    // that cause from a fault in following the account.
    ASSERT_GE(ex->m_commission.FindStringExact(-1, _T("ACTIVE")), 0) << H.LogText();
    ASSERT_GE(ex->m_commission.FindStringExact(-1, _T("STD")), 0);
    const auto commission = [&] { return std::string(CStringA(CLevelOneForm::ListText(ex->m_commission)).GetString()); };

    const int a3 = ex->m_acct.FindStringExact(-1, _T("DEMO-A3"));
    ASSERT_GE(a3, 0);
    ex->m_acct.SetCurSel(a3);
    ex->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_ACCOUNT, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(ex->m_acct.GetSafeHwnd()));
    EXPECT_EQ(commission(), "ACTIVE");

    struct Typed { LPCTSTR account; const char* commission; };
    // The order makes each step a visible change: ACTIVE from the choice above, then STD, then
    // "(Default)" for the unknown account. An account that was ignored would leave the previous
    // commission standing.
    for (const Typed& t : {Typed{_T("DEMO-A1"), "STD"}, Typed{_T("NOSUCH"), "(Default)"}}) {
        SCOPED_TRACE(CStringA(t.account).GetString());
        // The selection is dropped before the text is set, so the account counts as typed and not
        // as picked from the list; CBN_EDITCHANGE then takes the place of CBN_SELCHANGE.
        ex->m_acct.SetCurSel(-1);
        ex->m_acct.SetWindowText(t.account);
        ex->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L1_ACCOUNT, CBN_EDITCHANGE),
                        reinterpret_cast<LPARAM>(ex->m_acct.GetSafeHwnd()));
        EXPECT_EQ(commission(), t.commission);
    }
}

TEST_F(LevelOneForms, BothFormsArePictured)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CLevelOneForm* form = frame->Form();
    AddDestinations(*form);
    form->SetSideText(_T("BUY"));
    form->SetQtyText(_T("100"));
    form->SetPriceText(_T("162.40"));
    form->SetAccountText(_T("DEMO-A1"));
    form->SetDestText(_T("NSDQ"));
    frame->ColorSideControls();
    // Lets pending painting finish, so the picture shows the fields just filled.
    qel::gui::PumpPending();
    EXPECT_TRUE(form->m_clear.IsWindowEnabled());
    // Only the success of the grab is checked. The pictures are for looking at, and a change in
    // the layout does not fail the test.
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-one-compact.png").c_str())));

    frame->SwitchForm(RUNTIME_CLASS(CLevelOneViewEx));
    auto* ex = dynamic_cast<CLevelOneViewEx*>(frame->Form());
    ASSERT_NE(ex, nullptr);
    AddDestinations(*ex);
    ex->SetDestText(_T("NSDQ"));
    ex->m_tif.SetCurSel(ex->m_tif.FindStringExact(-1, _T("DAY")));
    ex->m_aon.SetCheck(BST_CHECKED);
    CRect want;
    ex->GetWindowRect(&want);
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-one-extended.png").c_str())));
}

} // namespace

// A station configuration sets the extended form's currency and Solicited
// boxes by the station's rights.
TEST_F(LevelOneForms, AStationConfigurationSetsTheCurrencyAndSolicitedBoxes)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    CStationCfg& station = H.Global->StationCfg;
    struct Case { bool currency, solicited; };
    for (const Case& c : {Case{true, false}, Case{false, true}, Case{true, true}}) {
        // Both rights are set or cleared in each round, leaving the other bits alone, so a case
        // does not inherit a right from the one before.
        station.Features2 = c.currency ? station.Features2 | 0x8000u : station.Features2 & ~0x8000u;
        station.Features = c.solicited ? station.Features | 0x40000000u : station.Features & ~0x40000000u;
        ASSERT_GT(ex->m_currency.GetCount(), 0);
        // A selected currency and a ticked Solicited box are put in place first; otherwise the
        // loss of the selection and of the tick could not be seen.
        ex->m_currency.SetCurSel(0);
        ex->m_solicited.SetCheck(BST_CHECKED);
        // The message is left as constructed and serves as the signal only. What the boxes do
        // follows from the rights written to StationCfg above.
        CStationConfigMsg config;
        frame->OnUpdateMsg(&config, 0);
        EXPECT_EQ(ex->m_currency.IsWindowEnabled() != FALSE, c.currency);
        EXPECT_EQ(ex->m_currency.GetCurSel() >= 0, c.currency) << "a refused currency loses its selection";
        EXPECT_EQ(ex->m_solicited.IsWindowEnabled() != FALSE, c.solicited);
        EXPECT_EQ(ex->m_solicited.GetCheck(), BST_UNCHECKED);
    }
}

// A symbol change refills the destination box and sets FUNARI in the price
// type box at once, before the new symbol's quote arrives.
TEST_F(LevelOneForms, ASymbolChangeRefillsTheDestinationsAndFunariBeforeItsQuote)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    // The box is filled without the right to SWIPE, and the right is given back without a refill.
    // SWIPE can then turn up only if the symbol change fills the box again.
    H.Global->StationCfg.Features &= ~0x20000u;
    frame->FillDestinationBox(CString());
    ASSERT_LT(ex->m_dest.FindStringExact(-1, _T("SWIPE")), 0);
    H.Global->StationCfg.Features |= 0x20000u;
    struct Case { LPCTSTR symbol; bool funari; };
    for (const Case& c : {Case{_T("7203.JP"), true}, Case{_T("MSFT"), false}}) {
        frame->Form()->SetSymbolText(c.symbol, false);
        // Nothing is pumped between this call and the checks, so they see the state before a reply
        // to the quote request has been handled.
        frame->ChangeSymbol(CString(), false, false);
        EXPECT_EQ(ex->m_type.FindStringExact(-1, _T("FUNARI")) >= 0, c.funari) << CStringA(c.symbol).GetString();
        EXPECT_GE(ex->m_dest.FindStringExact(-1, _T("SWIPE")), 0) << "refilled for the new symbol";
        // Sets the same trap for the next symbol: SWIPE is taken out of the box and the right
        // restored, so the second case has to refill it as well.
        H.Global->StationCfg.Features &= ~0x20000u;
        frame->FillDestinationBox(CString());
        H.Global->StationCfg.Features |= 0x20000u;
    }
}

// A station configuration the server pushes in the middle of the session
// adds "SWIPE" to the destination box once, however often it comes, and
// takes it away with the right.
TEST_F(LevelOneForms, APushedStationConfigurationOffersSwipeOnceAndWithdrawsIt)
{
    CLevelOneFrame* frame = nullptr;
    CLevelOneViewEx* ex = OpenExtended(frame);
    ASSERT_NE(ex, nullptr) << H.LogText();
    // Sends the configuration the way a server would, as an encoded frame over the connection, so
    // decoding and dispatch are covered too. It works on a copy of the peers' station, in which
    // only the 0x20000 bit is changed.
    const auto push = [&](bool swipe) {
        CPeerStation station = Peers.Station();
        station.Features[0] = swipe ? station.Features[0] | 0x20000u : station.Features[0] & ~0x20000u;
        CStationConfigMsg config;
        FillStationSettings(config, station);
        CStringA bytes;
        ASSERT_TRUE(config.QelEncode(bytes));
        // The frame goes to every connect server of the peers. The length is passed along because
        // the encoded bytes may contain zeros, at which a plain C string would end.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    };
    // Counts the entries instead of searching for one, since a search would not notice a second
    // SWIPE.
    const auto swipes = [&] {
        int count = 0;
        for (int i = 0; i < ex->m_dest.GetCount(); ++i) {
            CString item;
            ex->m_dest.GetLBText(i, item);
            count += item == _T("SWIPE") ? 1 : 0;
        }
        return count;
    };
    struct Step { bool swipe; int offered; };
    // The right is given, repeated, withdrawn and given again, so the box must offer 1, 1, 0 and 1
    // entries.
    for (const Step& step : {Step{true, 1}, Step{true, 1}, Step{false, 0}, Step{true, 1}}) {
        SCOPED_TRACE(step.swipe ? "with smart swipe" : "without smart swipe");
        push(step.swipe);
        // Waits for the station's right and the box together, because the push returns before the
        // client has read the frame.
        ASSERT_TRUE(H.PumpUntil([&] {
            return ((H.Global->StationCfg.Features & 0x20000u) != 0) == step.swipe && swipes() == step.offered;
        })) << swipes() << H.LogText();
    }
}
