// The group order window's own rules after the demo login: its place and
// sections, the symbol's subscription and links, the legs' buttons, the
// form's refusals, the send's stops, the recall's replies and newsletter
// changes.
#include "GroupOrderFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"
#include "../../framework/FocusWait.h"

#include "FrontEnd/Manager/core/app/dialogs/PosRulesDlg.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/framework/QelCombo.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelButton.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/QelStatic.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/VopMsgs.h"
#include "Platform/Core/Profile.h"

namespace {

using namespace grouporder_test;

// Drives the group order window as a trader would and reads back its controls, the saved settings
// and the messages the peers received. Apart from the first test, which parses settings text
// alone, the tests log in through the fixture and open the window from the menu, then call the
// view's handlers directly or send simulated keys and clicks. Quotes and requests arrive
// asynchronously, so a test pumps messages until a condition holds before it checks the result.
// Station features are set before the login, and answers to expected message boxes are queued
// before the call that opens them.
TEST(GroupOrderWindowKeys, SizeAndPlaceFromTheSection)
{
    // The saved text holds left, top, right and bottom, so "10 20 650 580" gives 650 - 10 = 640
    // wide and 580 - 20 = 560 high. Section 0 is the template shared by new windows: a second
    // window that took its place as well would cover the first exactly.
    struct Case {
        const char* what;
        const wchar_t* section;
        const wchar_t* pos;
        bool first;
        bool hasSize, place;
        int width, height;
    } cases[] = {
        {"no key: 635 by 540", L"VopGroupOrder-0", L"", true, true, false, 635, 540},
        {"fewer than four numbers: the framework's", L"VopGroupOrder-2", L"10 20 300", true, false, false, 0, 0},
        {"the first window takes the template's place", L"VopGroupOrder-0", L"10 20 650 580", true, true, true, 640, 560},
        {"a second window keeps only its size", L"VopGroupOrder-0", L"10 20 650 580", false, true, false, 640, 560},
        {"its own section: size and place", L"VopGroupOrder-3", L"10 20 650 580", false, true, true, 640, 560},
    };
    for (const Case& c : cases) {
        const CGoWindowKeys keys = ParseGoWindowKeys(c.section, c.pos, _T("1,1,0,1"), c.first);
        EXPECT_EQ(keys.HasSize, c.hasSize) << c.what;
        EXPECT_EQ(keys.TakePlace, c.place) << c.what;
        // Without a size the width and height carry no meaning, so they are compared just for the
        // rows that have one.
        if (c.hasSize) {
            EXPECT_EQ(keys.Width, c.width) << c.what;
            EXPECT_EQ(keys.Height, c.height) << c.what;
        }
    }
    const CGoWindowKeys bars = ParseGoWindowKeys(L"VopGroupOrder-1", L"", L"0,1", true);
    EXPECT_FALSE(bars.ShowCaption);
    EXPECT_TRUE(bars.ShowMenu);
    EXPECT_FALSE(bars.ThirdBar) << "a missing number counts 0";
}

// Reads a saved setting with "?" as the default, so a key that was not written can be told from
// one written as empty.
CString Key(CGlobal& global, LPCTSTR section, LPCTSTR key)
{
    return GetPrivateProfileString(section, key, _T("?"), global.LastStateIni);
}

// The chosen newsletter serves as a marker: it is changed before each save or close, and the value
// found in a section then tells which step wrote it last.
TEST_F(GroupOrderWindow, ClosingByHandSavesTheTemplateALayoutSaveOfOneAlsoSavesIt)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(frame->FirstOfKind);
    frame->View->SelectExact(IDC_GO_NEWSLETTER, _T("GROWTH"));
    // A layout save with index 2 writes its own section only.
    frame->SaveSettings(2);
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-2"), _T("News")), _T("GROWTH"));
    // "?" is the default of the helper, so this shows that the template section has no such key
    // yet.
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-0"), _T("News")), _T("?"));
    // Index 1: its own and the template.
    frame->View->SelectExact(IDC_GO_NEWSLETTER, _T("INCOME"));
    frame->SaveSettings(1);
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-1"), _T("News")), _T("INCOME"));
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-0"), _T("News")), _T("INCOME"));
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-1"), _T("ControlBars")), _T("1,1,0,0"));
    EXPECT_NE(Key(*H.Global, _T("VopGroupOrder-1"), _T("WindowPos")), _T("?"));
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-1"), _T("SpreadWidths2")), _T("57 57 44 126 78 62 47 48 48 48"));

    // A second window while the first is open is not the first of its kind.
    CVopGroupOrderFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    // The first window is still open here, so this one must not count as the first, the condition
    // that lets a window take the template's place.
    EXPECT_FALSE(second->FirstOfKind);
    second->View->SelectExact(IDC_GO_NEWSLETTER, _T("GROWTH"));
    // Closing by hand writes the template.
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-0"), _T("News")), _T("GROWTH"));
    // Closing through a layout (close without saving) leaves it.
    frame->View->SelectExact(IDC_GO_NEWSLETTER, _T("INCOME"));
    // INCOME is selected at this moment, so a template that still says GROWTH proves that this way
    // of closing saved nothing to it.
    frame->CloseFrame();
    qel::gui::PumpPending();
    EXPECT_EQ(Key(*H.Global, _T("VopGroupOrder-0"), _T("News")), _T("GROWTH"));
}

TEST_F(GroupOrderWindow, TheSymbolIsSubscribedOnceAndLinksFollowTheGroup)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    EnterSymbol(*frame, _T("IBM"));
    // A quote linked to row 1 means that the reply for the symbol has come and was applied;
    // counting requests sooner could miss one still on its way.
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr; })) << H.LogText();
    // The count is kept as a baseline instead of being fixed at 1, because the check further down
    // concerns further requests, not how many the first entry made.
    const int ibm = QuoteRequestsFor("IBM@*", "1");
    EXPECT_GE(ibm, 1);
    EnterSymbol(*frame, _T("IBM"));
    EnterSymbol(*frame, _T("MSFT"));
    // Waiting for the MSFT request, which is made after the repeated IBM entry, gives a wrong
    // second IBM request time to show before the counts are compared.
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequestsFor("MSFT@*", "1") >= 1; })) << H.LogText();
    EXPECT_EQ(QuoteRequestsFor("IBM@*", "1"), ibm) << "the same symbol asks nothing";
    EXPECT_EQ(frame->CurrentSymbol, _T("MSFT"));

    // The third argument of the link is its group: 3 differs from the window's 2 and is ignored,
    // while the same link sent with 2 is taken.
    frame->LinkGroup = 2;
    frame->LinkSymbol(_T("KO"), _T("KO"), 3, 0, nullptr, 0);
    EXPECT_EQ(view.SymbolText(), _T("MSFT")) << "a link of another group does nothing";
    frame->LinkSymbol(_T("KO"), _T("KO"), 2, 0, nullptr, 0);
    EXPECT_EQ(view.SymbolText(), _T("KO"));
    EXPECT_EQ(frame->CurrentSymbol, _T("KO"));
    // Setting the check from code sends no click notification, so the handler has to be called by
    // hand after it.
    view.m_MultiLegBox.SetCheck(BST_CHECKED);
    view.OnMultiLeg();
    frame->LinkSymbol(_T("SPY270115C470.O"), _T("SPY"), 2, 0, nullptr, 0);
    EXPECT_EQ(view.SymbolText(), _T("SPY")) << "multi-leg takes the second text of an option link";

    // Unchecking multi-leg takes the sign off a net price and stop price.
    view.SetPriceText(_T("-0.35"));
    view.SetText(IDC_GO_STOP_PRICE, _T("-0.20"));
    view.m_MultiLegBox.SetCheck(BST_UNCHECKED);
    view.OnMultiLeg();
    EXPECT_EQ(view.PriceText(), _T("0.35"));
    EXPECT_EQ(view.Text(IDC_GO_STOP_PRICE), _T("0.20"));
    EXPECT_EQ(view.Text(IDC_GO_SYMBOL_LABEL), _T("Symbol:"));
}

// Returns the texts of the price list from top to bottom, so a comparison covers the order as well
// as the content.
std::vector<std::string> PriceChoices(CVopGroupOrderView& view)
{
    std::vector<std::string> out;
    CPriceCombo& combo = view.m_Price.m_combo;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        out.push_back(Narrow(text));
    }
    return out;
}

// "MTL" and "CLO" follow the station's region flag 8, the flag that also lets
// the order-entry settings' price list hold them.
TEST_F(GroupOrderWindow, ThePriceListOffersMtlAndCloUnderRegionFlagEight)
{
    // The station record is copied, changed and put back before the login, so that the session
    // starts with the new flags. Changing the copy alone would have no effect on the peers.
    CPeerStation station = Peers.Station();
    station.RegionFlags = 0x8;
    station.Features[2] |= 0x40000; // closing orders: "MKT CLO" and "CLO"
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    // The whole list is compared, so an extra, missing or misplaced entry fails the test, not just
    // the absence of "MTL" or "CLO".
    EXPECT_EQ(PriceChoices(*frame->View), (std::vector<std::string>{"(Last)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG",
                                                                    "(YClo)", "(OpB)", "(OpA)", "MTL", "CLO"}));
}

// Tells whether a control is enabled after a fresh update. The framework sets the enabled state in
// its idle pass; sending that message here runs the update now, where otherwise the state left by
// the last idle pass would be read. A control that does not exist counts as not enabled.
bool Enabled(CVopGroupOrderView& view, UINT id)
{
    view.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    const CWnd* control = view.GetDlgItem(id);
    return control != nullptr && control->IsWindowEnabled();
}

// The price type waits for a price: a digit, a parenthesis or the user's own
// decimal separator typed into the price field.
TEST_F(GroupOrderWindow, ThePriceTypeFollowsTheUsersDecimalSeparatorTypedIntoThePrice)
{
    // A user whose numbers read "1.500,25", read as the program starts.
    const CUserNumberFormat saved = SetUserNumberSeparators(_T(","), _T("."));
    // The number format outlives the test, so it is put back in a destructor, which also runs when
    // an ASSERT leaves the test early. The global object keeps its own copy of the separators and
    // must read them again after each change, here and right after the format is set.
    struct Restore {
        CUserNumberFormat format;
        CGlobal& global;
        ~Restore()
        {
            SetUserNumberFormat(format);
            global.ReadLocaleSeparators();
        }
    } restore{saved, *H.Global};
    H.Global->ReadLocaleSeparators();
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    CPriceEdit& edit = view.m_Price.m_combo.GetEdit();
    struct Case {
        const wchar_t* typed;
        bool enabled;
    };
    // With the comma as the decimal separator a lone "," already counts as the start of a price,
    // while "." is the thousands separator and does not. The empty text shows the state before a
    // key is typed.
    const Case cases[] = {{L",", true}, {L".", false}, {L"", false}, {L"5", true}, {L"(", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        // The field is emptied before each case; text left by the case before would enable the
        // price type by itself.
        view.SetPriceText(CString());
        ASSERT_TRUE(FocusAndWait(edit.GetSafeHwnd()));
        for (const wchar_t* p = c.typed; *p != 0; ++p) {
            const wchar_t one[2] = {*p, 0};
            // A digit's character code equals its virtual key code and can be passed as it is, but
            // comma and period have key codes of their own and are translated.
            qel::gui::SimulateKeyStroke(*p == L',' ? VK_OEM_COMMA : *p == L'.' ? VK_OEM_PERIOD : *p, 0, one);
        }
        qel::gui::PumpPending();
        EXPECT_EQ(Enabled(view, IDC_GO_PRICE_TYPE), c.enabled) << Narrow(view.PriceText());
    }
}

// The stop price's spinner steps the stop price up on its upper arrow and down
// on its lower one.
TEST_F(GroupOrderWindow, TheStopPriceSpinnerStepsUpOnTheUpperArrow)
{
    CPeerStation station = Peers.Station();
    station.Features[4] |= 0x80; // stop orders: "STP LMT" in the price types
    Peers.SetStation(station);
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    // The stop price applies to a stop type, so the price type is chosen first; the spinner must
    // be enabled before it can be pressed.
    ASSERT_TRUE(view.SelectExact(IDC_GO_PRICE_TYPE, _T("STP LMT")));
    ASSERT_TRUE(Enabled(view, IDC_GO_STOP_SPIN));
    EXPECT_NE(dynamic_cast<CQelSpinButtonCtrl*>(view.GetDlgItem(IDC_GO_STOP_SPIN)), nullptr);
    view.SetText(IDC_GO_STOP_PRICE, _T("10.00"));
    // Reads the field as a number, so the checks do not depend on how many decimals the spinner
    // writes.
    const auto stop = [&] { return std::wcstod(view.Text(IDC_GO_STOP_PRICE).GetString(), nullptr); };
    dlgtest::PressSpin(view, IDC_GO_STOP_SPIN, true);
    EXPECT_GT(stop(), 10.0);
    // One step down after one step up must land on 10.0 again, which shows that both arrows use
    // the same step. The next press then goes below the start.
    dlgtest::PressSpin(view, IDC_GO_STOP_SPIN, false);
    EXPECT_DOUBLE_EQ(stop(), 10.0);
    dlgtest::PressSpin(view, IDC_GO_STOP_SPIN, false);
    EXPECT_LT(stop(), 10.0);
}

// The form's fields are the program's: the symbol refuses a leading blank or
// colon and gives capitals, the lists and edits are the skinned ones.
TEST_F(GroupOrderWindow, TheSymbolFieldRefusesALeadingBlankAndTheFieldsAreTheSkinnedOnes)
{
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    view.GetDlgItem(IDC_GO_SYMBOL)->SetFocus();
    qel::gui::PumpPending();
    for (const wchar_t c : std::wstring(L" :ibm")) {
        const wchar_t typed[2] = {c, 0};
        // A small letter less 32 is its capital, and that is also its virtual key: 'i' is 105 and
        // gives 73, 'I'. The colon is typed as Shift with its own key.
        const UINT vk = c == L' ' ? VK_SPACE : c == L':' ? VK_OEM_1 : c - 32;
        qel::gui::SimulateKeyStroke(vk, c == L':' ? qel::gui::kInputShift : 0, typed);
        qel::gui::PumpPending();
    }
    // Three things show in one result: the blank and the colon were refused at the start of the
    // field, the letters after them were still taken, and they became capitals.
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SYMBOL)), "IBM");

    // GetDlgItem gives back the C++ object attached to the control, or a plain temporary CWnd when
    // there is none. The cast therefore succeeds just when the control was really attached to the
    // skinned class.
    for (const UINT id : {IDC_GO_NEWSLETTER, IDC_GO_OPEN_CLOSE, IDC_GO_STRATEGY})
        EXPECT_NE(dynamic_cast<CQelCombo*>(view.GetDlgItem(id)), nullptr) << id;
    for (const UINT id : {IDC_GO_RECORD_ID, IDC_GO_QTY, IDC_GO_SPREAD_NAME})
        EXPECT_NE(dynamic_cast<CQelEdit*>(view.GetDlgItem(id)), nullptr) << id;
    // The buttons are the skinned ones, which draw themselves.
    for (const UINT id : {IDC_GO_ADD_OPTION, IDC_GO_ADD_EQUITY, IDC_GO_DELETE_LEG, IDC_GO_CLEAR, IDC_GO_UPDATE_QTYS,
                          IDC_GO_VALIDATE, IDC_GO_SEND}) {
        const CWnd* button = view.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_NE(dynamic_cast<const CQelButton*>(button), nullptr) << id;
        // The button type sits in the low style bits and is a value, not a set of flags, so the
        // mask is applied and the result compared as a whole.
        EXPECT_EQ(button->GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW)) << id;
    }
    // This checks that the picture could be written, not what it shows; the file is there to be
    // looked at.
    EXPECT_TRUE(Grab(*frame, "group-order-buttons.png"));
}

// The spread price is the skinned static: grey for a single order, light for
// a spread (the box clicked), and painted in that colour on the window.
TEST_F(GroupOrderWindow, TheSpreadPriceIsTheSkinnedStaticInTheColourOfTheOrderKind)
{
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    auto* price = dynamic_cast<CQelStatic*>(view.GetDlgItem(IDC_GO_SPREAD_PRICE));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->GetTextColor(), RGB(128, 128, 128));

    // BM_CLICK toggles the box and notifies the parent as a mouse click does, so the handler runs
    // without a direct call.
    view.m_MultiLegBox.SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    ASSERT_TRUE(view.MultiLeg());
    EXPECT_EQ(price->GetTextColor(), RGB(230, 230, 230));
    EXPECT_FALSE(view.Text(IDC_GO_SPREAD_PRICE).IsEmpty());
    // Forces the window and its children to paint at once; without it the grabbed picture could
    // still show the static in its earlier colour.
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(price->GetSafeHwnd());
    CRect client;
    price->GetClientRect(&client);
    // The colour the control reports and the colour on the screen are separate matters, so pixels
    // of exactly this colour are counted inside the control's client area.
    EXPECT_GT(image.CountPixels(client, RGB(230, 230, 230)), 0);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), _T("GroupOrder-spread-price.png")));

    view.m_MultiLegBox.SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    EXPECT_EQ(price->GetTextColor(), RGB(128, 128, 128));
}

// A contract dragged from the option chain (its symbol first, its underlying
// second) onto the form in multi-leg mode: off the legs it names the
// underlying, on an option leg of that underlying the leg takes the
// contract; another underlying's contract leaves the leg as it was.
TEST_F(GroupOrderWindow, AChainContractDroppedInMultiLegModeNamesTheUnderlyingOrFillsTheLeg)
{
    CPeerStation station = Peers.Station();
    station.Features[0] |= 0x100000; // options
    Peers.SetStation(station);
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    view.m_MultiLegBox.SendMessage(BM_CLICK);
    qel::gui::PumpPending();
    ASSERT_TRUE(view.MultiLeg());
    // Builds the text of a drag as the chain would: the contract goes into the symbol list, the
    // underlying into the account list, and both are encoded into one string.
    const auto chainRecord = [](LPCTSTR contract, LPCTSTR underlying) {
        CDragAndDropInfo info;
        info.m_SymList.AddTail(contract);
        info.m_AcctList.AddTail(underlying);
        return info.IncodeFixString();
    };
    const auto drop = [&](CPoint at, const CString& text) {
        return qel::gui::DropTextOnWindow(view.GetSafeHwnd(), at, text, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    };

    // The point (2, 2) lies off the legs grid, so the form takes the underlying. The drag offers
    // copy and move, and the returned effect shows that copy was chosen.
    EXPECT_EQ(drop(CPoint(2, 2), chainRecord(_T("SPY 270219C470"), _T("SPY"))), static_cast<DROPEFFECT>(DROPEFFECT_COPY));
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SYMBOL)), "SPY");

    ASSERT_TRUE(view.SelectExact(IDC_GO_STRATEGY, _T("Vertical")));
    view.OnStrategyChange();
    // Both legs have quotes only after the option chain has come; until then there are no
    // contracts to pick from below.
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr && view.LegQuote(2) != nullptr; })) << H.LogText();
    const CString before = view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSymbol);
    const std::vector<CGoChainContract>* chain = view.Chain(_T("SPY"));
    ASSERT_NE(chain, nullptr);
    const CGoChainContract* other = nullptr;
    // The contract must differ from the one in the leg and have a strike that is known in advance,
    // otherwise an accepted drop could not be told from an ignored one. The pointer refers into
    // the chain's vector, so that vector must not change before the last check.
    for (const CGoChainContract& c : *chain)
        if (CString(c.Item->Sym) != before && view.StrikeText(*c.Item) == _T("475.00")) {
            other = &c;
            break;
        }
    ASSERT_NE(other, nullptr);
    const CString contract(other->Item->Sym);
    CRect cell;
    ASSERT_TRUE(view.m_Legs.GetCellRect(1, CVopGroupOrderView::LegSymbol, &cell));
    // The cell's rectangle is in the grid's own coordinates while the drop expects the view's, so
    // the point goes through screen coordinates from one to the other.
    CPoint onLeg = cell.CenterPoint();
    view.m_Legs.ClientToScreen(&onLeg);
    view.ScreenToClient(&onLeg);

    // The contract belongs to SPY but is sent with QQQ as its underlying. That second text
    // decides, so the leg and the form's symbol stay; the same contract sent with SPY below is
    // taken.
    drop(onLeg, chainRecord(contract, _T("QQQ")));
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSymbol)), Narrow(before)) << "another underlying";
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SYMBOL)), "SPY");

    drop(onLeg, chainRecord(contract, _T("SPY")));
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSymbol)), Narrow(contract));
    EXPECT_EQ(Narrow(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegStrike)), "475.00");
    EXPECT_EQ(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegExpiration), other->ExpiryText);
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SYMBOL)), "SPY");
}

TEST_F(GroupOrderWindow, LegButtonsFollowTheStrategyAndTheLegsAndAnExpiredReplyChangesNothing)
{
    CVopGroupOrderFrame* frame = OpenMultiLeg();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    EnterSymbol(*frame, _T("SPY"));
    EXPECT_EQ(view.Text(IDC_GO_STRATEGY), _T("Custom"));
    // Custom starts with one leg, so three additions reach the limit of four.
    ASSERT_EQ(view.LegRows(), 1);
    EXPECT_TRUE(Enabled(view, IDC_GO_ADD_OPTION));
    EXPECT_TRUE(Enabled(view, IDC_GO_ADD_EQUITY));
    view.OnAddOption();
    view.OnAddOption();
    view.OnAddOption();
    ASSERT_EQ(view.LegRows(), 4);
    EXPECT_FALSE(Enabled(view, IDC_GO_ADD_OPTION)) << "four legs";
    EXPECT_FALSE(Enabled(view, IDC_GO_ADD_EQUITY)) << "four legs";
    // The handler is called although its button is disabled: the limit must hold in the handler
    // itself and not just through the button.
    view.OnAddOption();
    EXPECT_EQ(view.LegRows(), 4);
    // The grid's focus cell names the leg to delete. Row 0 holds the headings, so the legs are
    // rows 1 to 4.
    view.m_Legs.SetFocusCell(4, 0);
    EXPECT_TRUE(Enabled(view, IDC_GO_DELETE_LEG));
    view.OnDeleteLeg();
    ASSERT_EQ(view.LegRows(), 3);
    view.OnAddEquity();
    // Three legs remained after the deletion, so the equity leg is row 4. It starts with ratio
    // 100, the shares that stand against one contract.
    ASSERT_EQ(view.LegRows(), 4);
    EXPECT_TRUE(view.IsEquityLeg(4));
    EXPECT_EQ(view.m_Legs.GetItemText(4, CVopGroupOrderView::LegRatio), _T("100"));
    EXPECT_FALSE(Enabled(view, IDC_GO_ADD_EQUITY)) << "an equity leg is there";
    // The side turned: an equity BUY becomes SSHRT, an option SELL a BUY,
    // the strategy the other menu's.
    view.m_Legs.SetItemText(2, CVopGroupOrderView::LegSide, _T("SELL"));
    ASSERT_EQ(view.StrategyCommand, 40936);
    // Reversing turns the sides and moves the strategy to its counterpart, here 40936 to 40937,
    // without changing the number of legs.
    view.ReverseSpread();
    EXPECT_EQ(view.StrategyCommand, 40937);
    EXPECT_EQ(view.m_Legs.GetItemText(4, CVopGroupOrderView::LegSide), _T("SSHRT"));
    EXPECT_EQ(view.m_Legs.GetItemText(2, CVopGroupOrderView::LegSide), _T("BUY"));
    EXPECT_EQ(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSide), _T("SELL"));
    view.m_Legs.SetFocusCell(4, 0);
    view.OnDeleteLeg();
    // With no focus cell there is no leg to delete; the button is off and the handler, called all
    // the same, leaves the three legs.
    view.m_Legs.SetFocusCell(-1, -1);
    EXPECT_FALSE(Enabled(view, IDC_GO_DELETE_LEG)) << "the focus on no leg";
    view.OnDeleteLeg();
    EXPECT_EQ(view.LegRows(), 3);
    // "Covered Call" is bought whatever the side.
    view.SelectExact(IDC_GO_SIDE, _T("SELL"));
    ASSERT_TRUE(view.SelectExact(IDC_GO_STRATEGY, _T("Covered Call")));
    view.OnStrategyChange();
    EXPECT_EQ(view.SideText(), _T("BUY"));
    EXPECT_EQ(view.StrategyCommand, 40908);
    ASSERT_EQ(view.LegRows(), 2);
    EXPECT_EQ(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegSide), _T("SELL"));
    EXPECT_TRUE(view.IsEquityLeg(2));
    EXPECT_EQ(view.m_Legs.GetItemText(2, CVopGroupOrderView::LegSide), _T("BUY"));
    EXPECT_EQ(view.Text(IDC_GO_SPREAD_NAME), _T("COVERED CALL"));
    ASSERT_TRUE(view.SelectExact(IDC_GO_STRATEGY, _T("Straddle")));
    view.OnStrategyChange();
    EXPECT_EQ(view.LegRows(), 2);
    EXPECT_FALSE(Enabled(view, IDC_GO_ADD_OPTION)) << "off Custom";
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequestsFor("SPY@$") >= 1; })) << H.LogText();
    // The strategy was applied several times for SPY by now, yet the stored chain is used again
    // and the peers saw a single request.
    EXPECT_EQ(QuoteRequestsFor("SPY@$"), 1) << "the chain once";

    // An underlying is asked for once: not again while its chain has not
    // come, nor after a reconnect.
    view.RequestOptionChain(_T("QQQ"));
    view.RequestOptionChain(_T("QQQ"));
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequestsFor("QQQ@$") >= 1; })) << H.LogText();
    // Runs the registration again, as happens after a reconnect; the underlyings already asked for
    // must still be remembered afterwards.
    frame->RegisterForUpdates();
    view.RequestOptionChain(_T("QQQ"));
    view.RequestOptionChain(_T("SPY"));
    view.RequestOptionChain(_T("IWM")); // a new one, asked after them
    // The request for IWM is made last, so once it has arrived a wrong repeat for QQQ or SPY would
    // have had time to arrive too, and the counts of 1 mean something.
    ASSERT_TRUE(H.PumpUntil([&] { return QuoteRequestsFor("IWM@$") >= 1; })) << H.LogText();
    EXPECT_EQ(QuoteRequestsFor("QQQ@$"), 1);
    EXPECT_EQ(QuoteRequestsFor("SPY@$"), 1);

    // An expired contract's reply leaves its leg alone.
    auto* expired = new CQuoteInfo;
    // The record carries the bare contract symbol, while the cache files it under the symbol with
    // ".O" added.
    expired->Sym = "SPY200117C470";
    expired->Instrument = 'O';
    expired->BidPrice = 1;
    expired->AskPrice = 2;
    qel::quote::ExpireDate(*expired) = "20200117";
    H.Global->Cache.m_mapQuoteInfo.SetAt(_T("SPY200117C470.O"), expired);
    view.m_Legs.SetItemText(1, CVopGroupOrderView::LegSymbol, _T("SPY200117C470"));
    // The leg names the expired contract but has neither a bid nor a linked quote, so if the reply
    // were applied, one of the two would change.
    view.m_Legs.SetItemText(1, CVopGroupOrderView::LegBid, CString());
    view.SetLegQuote(1, nullptr);
    CQuoteRplyMsg reply;
    // This request id makes the view treat the reply as an answer to its option chain request.
    reply.RqstId = grouporder::ChainRqstId;
    auto* item = new CQuoteItem;
    item->Sym = "SPY200117C470";
    item->Instrument = 'O';
    reply.AddQuoteItem(item);
    view.OnQuoteReply(&reply);
    EXPECT_EQ(view.LegQuote(1), nullptr);
    EXPECT_EQ(view.m_Legs.GetItemText(1, CVopGroupOrderView::LegBid), _T(""));
    // The leg's symbol is cleared and the record taken out of the map before it is deleted,
    // because the map holds a plain pointer that would otherwise dangle for the rest of the test
    // and its teardown.
    view.m_Legs.SetItemText(1, CVopGroupOrderView::LegSymbol, CString());
    H.Global->Cache.m_mapQuoteInfo.RemoveKey(_T("SPY200117C470.O"));
    delete expired;
}

// Keys typed into a field of the form, through the platform.
void TypeInto(CVopGroupOrderView& view, UINT id, const std::wstring& text)
{
    // Keys go to the window that has the focus, so the focus is set and its messages are handled
    // first. Messages are pumped after each key as well, so that a field which rewrites its text
    // has done so before the next key comes.
    view.GetDlgItem(id)->SetFocus();
    qel::gui::PumpPending();
    for (const wchar_t c : text) {
        const wchar_t typed[2] = {c, 0};
        qel::gui::SimulateKeyStroke(c >= L'a' && c <= L'z' ? c - 32 : c, 0, typed);
        qel::gui::PumpPending();
    }
}

// Clicks the middle of a control through the platform, in screen coordinates. The window has to be
// shown for the click to reach it, which is why its caller opens the window with OpenShown.
void ClickOn(CVopGroupOrderView& view, UINT id)
{
    CRect rect;
    view.GetDlgItem(id)->GetWindowRect(&rect);
    qel::gui::SimulateClick(rect.CenterPoint());
    qel::gui::PumpPending();
}

// The spread name follows the strategy each time the strategy is applied:
// after Clear no strategy is chosen, so the symbol's reply, which applies it
// again, leaves no name behind.
TEST_F(GroupOrderWindow, TheSymbolsReplyAfterClearLeavesTheSpreadNameAsTheStrategyNamesIt)
{
    CVopGroupOrderFrame* frame = OpenShown();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    ClickOn(view, IDC_GO_MULTI_LEG);
    ASSERT_TRUE(view.MultiLeg());
    // Turning multi-leg on applies Custom, which names the spread. The typed name then replaces
    // that one, and Clear has to remove it together with the strategy.
    ASSERT_EQ(view.Text(IDC_GO_SPREAD_NAME), _T("CUSTOM"));
    TypeInto(view, IDC_GO_SPREAD_NAME, L"mine");
    ClickOn(view, IDC_GO_CLEAR);
    EXPECT_EQ(view.Text(IDC_GO_STRATEGY), _T(""));
    EXPECT_EQ(view.Text(IDC_GO_SPREAD_NAME), _T(""));

    // No strategy chosen; the trader names the spread, then types the
    // underlying and Enter; the name goes with the reply.
    frame->OnBlinkTimer();
    // The timer call has used up any refresh left over from before, so when the flag is set again
    // below it must come from the symbol's reply.
    ASSERT_FALSE(frame->RefreshPending);
    TypeInto(view, IDC_GO_SPREAD_NAME, L"mine");
    // Case is ignored because the point here is that the name was typed, not how the field writes
    // it.
    ASSERT_EQ(view.Text(IDC_GO_SPREAD_NAME).CompareNoCase(_T("MINE")), 0);
    TypeInto(view, IDC_GO_SYMBOL, L"spy");
    // Enter commits the symbol; typing alone would not send the request whose reply this test
    // waits for.
    qel::gui::SimulateKeyStroke(VK_RETURN);
    qel::gui::PumpPending();
    ASSERT_EQ(frame->CurrentSymbol, _T("SPY"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->RefreshPending; })) << "the reply came " << H.LogText();
    EXPECT_EQ(Narrow(view.Text(IDC_GO_SPREAD_NAME)), "");
    // No strategy is chosen, so applying it again gives no name and no legs.
    EXPECT_EQ(view.LegRows(), 0);
}

// A single IBM order of GROWTH's sub-accounts, ready to validate.
void FillSingleOrder(CVopGroupOrderView& view, LPCTSTR side, LPCTSTR openClose)
{
    // Selecting from code does not notify the view, so the change handler is called to fill the
    // accounts grid. The symbol is left to the caller, who enters it before or after this.
    view.SelectExact(IDC_GO_NEWSLETTER, _T("GROWTH"));
    view.OnNewsletterChange();
    view.SelectExact(IDC_GO_SIDE, side);
    view.SetPriceText(_T("MKT"));
    view.SelectExact(IDC_GO_OPEN_CLOSE, openClose);
    view.SelectExact(IDC_GO_ACCOUNT, _T("DEMO-A1"));
    view.SelectExact(IDC_GO_DEST, _T("NSDQ"));
    view.SelectExact(IDC_GO_TIF, _T("DAY"));
}

TEST_F(GroupOrderWindow, TheFormsRefusalsAndTheSendsStops)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    FillSingleOrder(view, _T("SELL"), _T("CLOSE"));
    EnterSymbol(*frame, _T("IBM"));
    // A "MKT" order has no limit to count with, so an amount can be turned into shares only after
    // the quote is there.
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr; })) << H.LogText();

    // GTD is refused for a destination whose real destination is not BVMF.
    const int gtd = view.m_Tif.AddString(_T("GTD"));
    view.m_Tif.SetCurSel(gtd);
    // Empties the record of earlier boxes, so that the one counted below is the one the validation
    // opens.
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnValidateOrders();
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("GTD is not a valid Tif for this destination."));
    EXPECT_EQ(boxes[0].caption, _T("VOP Group Order"));
    view.SelectExact(IDC_GO_TIF, _T("DAY"));

    // A sell to close of a flat master: every row says so.
    view.OnValidateOrders();
    // Position 0 means that the text begins with this violation. Row 0 is the heading, so the
    // accounts run from 1 to AccountRows() inclusive.
    for (int row = 1; row <= view.AccountRows(); ++row) {
        EXPECT_EQ(view.m_Accounts.GetItemText(row, CVopGroupOrderView::AcctViolations).Find(_T("Master position check,")), 0)
            << Narrow(view.m_Accounts.GetItemText(row, CVopGroupOrderView::AcctViolations));
        EXPECT_FALSE(view.IsRowChecked(row));
    }
    // The peers keep the messages they received, so the later checks compare against this count
    // and not against zero.
    const size_t before = OrdersAtPeers().size();

    // A buy to open passes; with the confirmation on, No sends nothing.
    view.SelectExact(IDC_GO_SIDE, _T("BUY"));
    view.SelectExact(IDC_GO_OPEN_CLOSE, _T("OPEN"));
    view.OnValidateOrders();
    ASSERT_TRUE(view.IsRowChecked(1)) << Narrow(view.m_Accounts.GetItemText(1, CVopGroupOrderView::AcctViolations));
    H.Global->Settings.OrderConfirm = true;
    qel::gui::QueueMessageBoxAnswer(IDNO);
    view.OnSendOrder();
    qel::gui::ClearMessageBoxAnswers();
    // That nothing was sent cannot be waited for, so messages are pumped for a fixed 200 ms, in
    // which a wrongly sent order could reach the peers.
    qel::gui::PumpFor(200);
    EXPECT_EQ(OrdersAtPeers().size(), before);
    H.Global->Settings.OrderConfirm = false;

    // A row of quantity 0 shows one blank and stays unchecked.
    view.SelectExact(IDC_GO_NEWSLETTER, _T("INCOME"));
    view.OnNewsletterChange();
    EnterSymbol(*frame, _T("IBM"));
    view.SelectExact(IDC_GO_OPEN_CLOSE, _T("OPEN"));
    view.SetPriceText(CString());
    view.SetPriceText(_T("MKT"));
    view.OnUpdateQtys();
    // DEMO-A4's amount at no price: an empty price field counts nothing.
    view.SetPriceText(CString());
    view.OnUpdateQtys();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.SetPriceText(_T("MKT"));
    // The quantity is forced to 0 after the update, so the result does not depend on the
    // participation of this account.
    view.m_Accounts.SetItemText(2, CVopGroupOrderView::AcctQty, _T("0"));
    view.OnValidateOrders();
    qel::gui::ClearMessageBoxAnswers();
    // The single blank is what the cleaned text leaves when "Invalid qty," was the sole violation,
    // so the row shows no reason although it stays unchecked.
    EXPECT_EQ(Narrow(view.m_Accounts.GetItemText(2, CVopGroupOrderView::AcctViolations)), " ");
    EXPECT_FALSE(view.IsRowChecked(2));

    // The validation only advises: a sell to close of the flat master,
    // its rows checked by hand, goes with every checked sub-account.
    FillSingleOrder(view, _T("SELL"), _T("CLOSE"));
    EnterSymbol(*frame, _T("IBM"));
    view.OnValidateOrders();
    ASSERT_EQ(view.m_Accounts.GetItemText(1, CVopGroupOrderView::AcctViolations).Find(_T("Master position check,")), 0);
    // Builds the text the order should carry, as "account:quantity" pairs joined by commas in grid
    // order. Rows with quantity 0 are checked as well but must be left out of it.
    std::string expected;
    for (int row = 1; row <= view.AccountRows(); ++row) {
        view.SetRowChecked(row, true);
        if (QtyTextValue(view.m_Accounts.GetItemText(row, CVopGroupOrderView::AcctQty)) > 0)
            expected += (expected.empty() ? "" : ",") + Narrow(view.m_Accounts.GetItemText(row, CVopGroupOrderView::AcctName))
                        + ":" + std::to_string(QtyTextValue(view.m_Accounts.GetItemText(row, CVopGroupOrderView::AcctQty)));
    }
    // An empty text would mean that no row had a quantity, and then no order could be expected at
    // all.
    ASSERT_FALSE(expected.empty());
    const size_t overridden = OrdersAtPeers().size();
    qel::gui::TakeMessageBoxRecords();
    qel::gui::QueueMessageBoxAnswer(IDOK);
    // The flat master's record leaves the short sale rule unset: the sell
    // asks, and the trader sends it.
    int asked = 0;
    // The hook stands in for this one dialog, answering OK and counting the call; other dialogs
    // still run as usual. It captures local variables by reference, so it is removed before the
    // test ends.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        if (dynamic_cast<CPosRulesConfirmDlg*>(dialog) == nullptr)
            return dialog->DoModal();
        ++asked;
        return IDOK;
    };
    view.OnSendOrder();
    qel::gui::ClearMessageBoxAnswers();
    // The confirmation setting is off again, so sending must open no message box; the one question
    // comes through the dialog counted above.
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    ASSERT_TRUE(H.PumpUntil([&] { return OrdersAtPeers().size() > overridden; })) << H.LogText();
    H.Global->ModalDialogHook = nullptr;
    EXPECT_EQ(asked, 1);
    // The order that was forced through is still a plain sell, and it carries all checked
    // sub-accounts that have a quantity.
    EXPECT_EQ(OrdersAtPeers().back().Field("Side"), "S");
    EXPECT_EQ(OrdersAtPeers().back().Field("SubAccounts"), expected);
}

TEST_F(GroupOrderWindow, AQuantityGroupedByTheUsersDotCountsWholeInTheTotalAndTheSort)
{
    // A user whose numbers read "1.500,25": the shown quantities carry "."
    // between the thousands.
    const CUserNumberFormat saved = SetUserNumberSeparators(_T(","), _T("."));
    // Puts the number format back however the test ends, so later tests do not read their numbers
    // with the comma as the decimal separator.
    struct Restore {
        CUserNumberFormat format;
        ~Restore() { SetUserNumberFormat(format); }
    } restore{saved};
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;
    FillSingleOrder(view, _T("BUY"), _T("OPEN"));
    EnterSymbol(*frame, _T("IBM"));
    ASSERT_TRUE(H.PumpUntil([&] { return view.LegQuote(1) != nullptr; })) << H.LogText();
    view.OnValidateOrders();
    ASSERT_GE(view.AccountRows(), 2);
    // Leaves row 2 as the sole checked row, so the total must equal its quantity alone.
    for (int row = 1; row <= view.AccountRows(); ++row)
        view.SetRowChecked(row, row == 2);
    view.m_Accounts.SetItemText(2, CVopGroupOrderView::AcctQty, FormatQty(1200, true, false));
    ASSERT_EQ(Narrow(view.m_Accounts.GetItemText(2, CVopGroupOrderView::AcctQty)), "1.200");
    // A reader that took "." for the decimal point would count 1 instead of 1200, and the total
    // would show it.
    view.UpdateTotalQty();
    EXPECT_EQ(Narrow(view.Text(IDC_GO_QTY)), "1.200");
    // The sort by quantity reads the same numbers.
    view.m_Accounts.SetItemText(1, CVopGroupOrderView::AcctQty, FormatQty(950, true, false));
    EXPECT_GT(view.m_Accounts.GetItemText(1, CVopGroupOrderView::AcctQty).Compare(_T("1.200")), 0) << "as text";
    // As numbers 950 comes before 1200, while as text "9" comes after "1". Reading "1.200" as 1.2
    // would also put the rows the wrong way round.
    EXPECT_LT(CompareAccountCells(GoAccountColumn::Qty, view.m_Accounts.GetItemText(1, CVopGroupOrderView::AcctQty),
                                  view.m_Accounts.GetItemText(2, CVopGroupOrderView::AcctQty), 0, 0),
              0);
}

// Makes one order record for a recall reply with the fields that differ between the cases;
// destination and time in force are the same for all. The record is created with new and not
// deleted here: the callers add it to a reply.
COrderUpdateItem* Record(const char* acct, const char* sym, char instrument, char side, int flags2, int executed)
{
    auto* o = new COrderUpdateItem;
    o->Acct = acct;
    o->Sym = sym;
    o->Instrument = instrument;
    o->Side = side;
    o->OrderFlags2 = flags2;
    o->CumExecQty = executed;
    o->Dest = "NSDQ";
    o->Tif = 'D';
    return o;
}

TEST_F(GroupOrderWindow, RecallRepliesAndNewsletterChanges)
{
    ASSERT_TRUE(LogInWithNewsletters()) << H.LogText();
    CVopGroupOrderFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    CVopGroupOrderView& view = *frame->View;

    // An equity group: unknown accounts and an over-long symbol are left out.
    COrderListRplyMsg equity;
    // This flag marks the list reply as the answer to a recall; the reply below that lacks it is
    // ignored and the two rows stay.
    equity.Flags = 1;
    COrderUpdateItem* main = Record("DEMO-A2", "KO", 'E', 'S', 0x400000, 0);
    main->User = "GROWTH";
    main->RecordId = 77;
    equity.AddOrderUpdateItem(main);
    // The sub-accounts' records have no 0x400000, which marks the group's main order, and their
    // executed quantity becomes the grid's quantity: 40 executed shows as "DEMO-A1 40".
    equity.AddOrderUpdateItem(Record("DEMO-A1", "KO", 'E', 'S', 0, 40));
    equity.AddOrderUpdateItem(Record("NOBODY", "KO", 'E', 'S', 0, 10));
    equity.AddOrderUpdateItem(Record("DEMO-A3", "KO", 'E', 'S', 0, 0));
    frame->OnReplyMsg(&equity);
    EXPECT_EQ(view.SideText(), _T("BUY")) << "a sell comes back as a buy";
    EXPECT_EQ(view.Text(IDC_GO_OPEN_CLOSE), _T("CLOSE"));
    EXPECT_EQ(view.Text(IDC_GO_RECORD_ID), _T("77"));
    EXPECT_EQ(view.Text(IDC_GO_ACCOUNT), _T("DEMO-A2"));
    EXPECT_EQ(AccountRows(view), (std::vector<std::string>{"DEMO-A1 40", "DEMO-A3 0"}));
    COrderListRplyMsg noFlag; // a list reply of another kind is not a recall
    noFlag.AddOrderUpdateItem(Record("DEMO-A2", "KO", 'E', 'S', 0x400000, 0));
    frame->OnReplyMsg(&noFlag);
    EXPECT_EQ(view.AccountRows(), 2);
    COrderListRplyMsg tooLong;
    tooLong.Flags = 1;
    tooLong.AddOrderUpdateItem(Record("DEMO-A2", std::string(200, 'X').c_str(), 'E', 'S', 0x400000, 0));
    frame->OnReplyMsg(&tooLong);
    // The symbol of 200 characters is not cut to fit; the field is left empty.
    EXPECT_TRUE(view.SymbolText().IsEmpty());

    // A spread group whose chain is not stored: one chain request, then the
    // recall asked again.
    const size_t recalls = FramesAtPeers(MsgTypes::OrderListRqstMsg).size();
    COrderListRplyMsg spread;
    spread.Flags = 1;
    // The flags hold 0x400000 as in the equity group plus 8. The record's symbol is the spread's
    // name, so the underlying has a field of its own, and that is what the chain is asked for.
    COrderUpdateItem* head = Record("DEMO-A2", "VERTICAL", 'O', 'B', 0x400008, 0);
    head->Underlying = "TSLA";
    head->User = "INCOME";
    head->RecordId = 88;
    spread.AddOrderUpdateItem(head);
    frame->OnReplyMsg(&spread);
    // The chain request may or may not have reached the peers at this point, so either the waiting
    // state or the request itself is accepted.
    EXPECT_TRUE(view.RecallPending || QuoteRequestsFor("TSLA@$") == 1);
    // Counts the recalls of this one record, as the peers also hold list requests from the login.
    const auto recalled = [&] {
        int count = 0;
        for (const CPeerFrame& f : FramesAtPeers(MsgTypes::OrderListRqstMsg))
            count += f.Field("Flags") == "1" && f.Field("RecordId") == "88" ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(H.PumpUntil([&] { return recalled() == 1; })) << H.LogText();
    EXPECT_EQ(QuoteRequestsFor("TSLA@$"), 1);
    // Once the recall has been sent again nothing is waiting, so a later chain reply must not send
    // it a second time.
    EXPECT_FALSE(view.RecallPending);
    EXPECT_GT(FramesAtPeers(MsgTypes::OrderListRqstMsg).size(), recalls);

    // The chosen newsletter deleted: the question says so; another asks nothing.
    view.SelectExact(IDC_GO_NEWSLETTER, _T("GROWTH"));
    view.OnNewsletterChange();
    CVopNewsMaintRqstMsg update;
    update.MsgType = MsgTypes::VopNewsUpdateMsg;
    update.Action = 'D';
    update.NewsName = "GROWTH";
    qel::gui::TakeMessageBoxRecords();
    // No keeps the sub-account list as it is; just the question and its wording are of interest
    // here.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    frame->OnUpdateMsg(&update, 0);
    auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, _T("Current newsletter has been deleted.  Update sub-account list?"));
    EXPECT_EQ(boxes[0].caption, _T("Newsletter Update"));
    // GROWTH is still the chosen newsletter, so a change to INCOME does not concern this window.
    // No answer is queued because no box may open.
    update.NewsName = "INCOME";
    update.Action = 'C';
    frame->OnUpdateMsg(&update, 0);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
}

// One leg of a spread as the trader lists it: its side and ratio cells and,
// unless `quoted` is off, its contract's record in the cache under
// "<symbol>.O" (an equity's under its symbol).
struct TestLeg {
    const wchar_t* side;
    char type; // 'C', 'P'; 0 for the equity leg
    // Strike and expiry are not read for the equity leg, whose cases pass 0 and an empty text.
    double strike;
    const char* expiry;
    int ratio = 1;
    bool quoted = true;
};

// Runs on over all calls and gives every listed leg a new symbol, "XYZ1", "XYZ2" and so on, so a
// leg without a record cannot find one left in the cache by an earlier case.
int SpreadRecords = 0;

// The legs grid holds exactly `legs`, each row linked to its record.
void ListLegs(CGlobal& global, CVopGroupOrderView& view, std::initializer_list<TestLeg> legs)
{
    // One row is the heading alone, so the legs of the case before are gone.
    view.m_Legs.SetRowCount(1);
    for (const TestLeg& leg : legs) {
        const bool equity = leg.type == 0;
        CString symbol;
        symbol.Format(_T("XYZ%d"), ++SpreadRecords);
        const int row = view.AddLeg(equity, true, leg.ratio, false, CString(), _T("OPEN"));
        view.m_Legs.SetItemText(row, CVopGroupOrderView::LegSide, leg.side);
        view.m_Legs.SetItemText(row, CVopGroupOrderView::LegSymbol, symbol);
        CString ratio;
        ratio.Format(_T("%d"), leg.ratio);
        view.m_Legs.SetItemText(row, CVopGroupOrderView::LegRatio, ratio);
        // The row stays in the grid with its symbol, but no record exists for it in the cache or
        // in the row.
        if (!leg.quoted)
            continue;
        // The record is handed to the cache's map and not deleted here, since the row goes on
        // pointing to it.
        auto* record = new CQuoteInfo;
        record->Sym = CStringA(symbol);
        record->Instrument = equity ? 'E' : 'O';
        if (!equity) {
            qel::quote::PutCall(*record) = leg.type;
            qel::quote::StrikePrice(*record) = leg.strike;
            qel::quote::ExpireDate(*record) = leg.expiry;
            qel::quote::Underlying(*record) = "XYZ";
        }
        // Options are filed with ".O" added and equities under the bare symbol; with the wrong key
        // the view would not find the leg's record.
        global.Cache.m_mapQuoteInfo.SetAt(equity ? symbol : symbol + _T(".O"), record);
        view.SetLegQuote(row, record);
    }
}

TEST_F(GroupOrderWindow, TheLegsAreJudgedByTheChosenSpreadKind)
{
    CVopGroupOrderFrame* frame = OpenMultiLeg();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CVopGroupOrderView& view = *frame->View;
    const char* near = "20990115";
    const char* far = "20990219";
    // The rows differ in one property at a time where they can. A butterfly passes with ratios 1,
    // 2, 1 and fails with 1, 1, 1; a straddle's strikes may differ by 1e-11, so they are compared
    // with a tolerance; a strangle fails when both strikes are 50. A leg without a record fails
    // the kinds that need its strike or type.
    struct Case {
        const char* what;
        int command;
        const wchar_t* side;
        std::initializer_list<TestLeg> legs;
        bool matches;
    } cases[] = {
        {"Custom without legs", 40936, L"BUY", {}, true},
        {"a call vertical at one strike", 40913, L"BUY",
         {{L"BUY", 'C', 50, near}, {L"SELL", 'C', 50, near}}, false},
        {"a put vertical bought at the higher strike", 40913, L"BUY",
         {{L"BUY", 'P', 55, near}, {L"SELL", 'P', 50, near}}, true},
        {"a vertical whose bought leg has no record", 40913, L"BUY",
         {{L"BUY", 'C', 50, near, 1, false}, {L"SELL", 'C', 55, near}}, false},
        {"three legs: the first bought and the last other leg", 40924, L"SELL",
         {{L"SELL", 'C', 50, near}, {L"BUY", 'C', 45, near}, {L"BUY", 'C', 55, near}}, true},
        {"a straddle 1e-11 apart", 40911, L"BUY",
         {{L"BUY", 'C', 50, near}, {L"BUY", 'P', 50 + 1e-11, near}}, true},
        {"a strangle at one strike", 40912, L"BUY",
         {{L"BUY", 'C', 50, near}, {L"BUY", 'P', 50, near}}, false},
        {"a calendar sold later than bought", 40902, L"BUY",
         {{L"SELL", 'C', 50, far}, {L"BUY", 'C', 50, near}}, false},
        {"a calendar sold nearer", 40902, L"BUY",
         {{L"SELL", 'C', 50, near}, {L"BUY", 'C', 50, far}}, true},
        {"a butterfly 1, 2, 1", 40905, L"BUY",
         {{L"BUY", 'C', 45, near}, {L"SELL", 'C', 50, near, 2}, {L"BUY", 'C', 55, near}}, true},
        {"a butterfly 1, 1, 1", 40905, L"BUY",
         {{L"BUY", 'C', 45, near}, {L"SELL", 'C', 50, near}, {L"BUY", 'C', 55, near}}, false},
        {"an iron condor 60, 55, 45, 40", 40910, L"SELL",
         {{L"BUY", 'C', 60, near}, {L"SELL", 'C', 55, near}, {L"SELL", 'P', 45, near}, {L"BUY", 'P', 40, near}}, true},
        {"an iron condor 55, 60, 45, 40", 40921, L"BUY",
         {{L"BUY", 'C', 55, near}, {L"SELL", 'C', 60, near}, {L"SELL", 'P', 45, near}, {L"BUY", 'P', 40, near}}, false},
        {"a covered call", 40908, L"BUY", {{L"BUY", 0, 0, ""}, {L"SELL", 'C', 55, near}}, true},
        {"a covered call whose call has no record", 40908, L"BUY",
         {{L"BUY", 0, 0, ""}, {L"SELL", 'C', 55, near, 1, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ListLegs(*H.Global, view, c.legs);
        view.SelectExact(IDC_GO_SIDE, c.side);
        // The command is set directly, because applying the strategy through its handler would
        // replace the legs just listed.
        view.StrategyCommand = c.command;
        EXPECT_EQ(view.LegsMatchStrategy(), c.matches);
    }

    // The spread code: a spread and its mirror share it; the contracts are
    // the cache's records under the legs' keys, and a leg the cache has no
    // record of is left out, whatever its row holds.
    EnterSymbol(*frame, _T("XYZ"));
    view.StrategyCommand = 40913;
    ListLegs(*H.Global, view, {{L"BUY", 'C', 470, near}, {L"SELL", 'C', 475, near}});
    const CString code = view.BuildSpreadCode();
    // The expiry 20990115 appears as 11599, then come the type and both strikes. The sides are
    // written twice, as listed and turned, "BS" and "SB", which is why the mirrored spread gives
    // the same code.
    EXPECT_EQ(Narrow(code), "XYZ_K11599C470475_BS_SB");
    view.ReverseSpread();
    EXPECT_EQ(view.BuildSpreadCode(), code) << "the mirror";
    CQuoteInfo stray; // a record the cache does not hold
    qel::quote::PutCall(stray) = 'P';
    qel::quote::StrikePrice(stray) = 480;
    view.m_Legs.SetItemText(2, CVopGroupOrderView::LegSymbol, _T("NOT-CACHED"));
    // The row now points to a put at 480, but its symbol is not a key of the cache. Neither the
    // put nor its strike may enter the code, so just the call at 470 remains.
    view.SetLegQuote(2, &stray);
    EXPECT_EQ(Narrow(view.BuildSpreadCode()), "XYZ_K11599C470_B_S");
    // The record is a local variable and the window outlives this test body, so the row must let
    // go of it first.
    view.SetLegQuote(2, nullptr);
}

} // namespace
