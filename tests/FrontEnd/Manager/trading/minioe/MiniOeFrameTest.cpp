// The mini order entry window against the protocol peers: opened from the
// main window's menu after the demo login, its quote and position, the
// send by keypad Enter, its section's placement and saving, its caption,
// where its order attributes dialog reopens.
#include "MiniOeFixture.h"

#include "../../core/app/dialogs/DialogTestSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WindowTesting.h"

#include <clocale>

namespace {

using namespace minioe_test;

// In a key message's lParam, bit 24 marks an extended key. The keypad's Enter arrives as VK_RETURN
// with this bit set and the main Enter as VK_RETURN without it, so the flag alone tells the two
// apart.
constexpr LPARAM ExtendedKey = 1 << 24;

// Builds a key press to hand straight to PreTranslateMessage, so nothing passes through the
// message queue or depends on which window has the focus. The target's window must already exist,
// or the message would carry a null handle.
MSG KeyDown(const CWnd& target, WPARAM key, LPARAM flags = 0)
{
    MSG msg{};
    msg.hwnd = target.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    // The low word of lParam is the repeat count, so 1 stands for a single press. The flags sit in
    // higher bits and do not disturb it.
    msg.lParam = flags | 1;
    return msg;
}

// Calls ShowQuoteUpdate directly and watches QuoteRepaints: no change while hidden, the waiting
// texts taken once shown, no change for a repeated quote, and one more for a single changed price.
TEST_F(MiniOeWindow, AHiddenWindowTakesItsQuoteTextsWhenShownAndAnUnchangedTextIsNotSetAgain)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    CMiniOeView& view = *frame->View();
    frame->ShowWindow(SW_HIDE);
    qel::gui::PumpPending();
    // A reference into the record the quote row points to, so prices written here are the ones the
    // view formats. The test pumps no messages after this point, which keeps a quote pushed by the
    // peers from replacing them halfway.
    CQuoteInfo& record = *view.m_pQuoteRow->Quote;
    CQuoteMsg msg;
    msg.Sym = record.Sym;
    msg.QuoteSource = record.QuoteSource;
    msg.ExchangeId = 127;
    msg.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
    msg.BidSize = 300;
    msg.AskSize = 400;
    // The message is given sizes and valid flags but no prices. The prices go into the record, and
    // the texts expected below come from there.
    record.BidPrice = 1.23;
    record.AskPrice = 1.25;
    const int hidden = view.QuoteRepaints;
    view.ShowQuoteUpdate(&msg);
    EXPECT_EQ(view.QuoteRepaints, hidden) << "a hidden window paints nothing";

    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // The framework normally sends this message from its idle loop. The test does not run that
    // loop here, so it sends the message itself before reading the statics.
    view.SendMessage(WM_IDLEUPDATECMDUI);
    EXPECT_EQ(Text(view.m_stBidPrice), H.Global->FormatPrice(1.23)) << "shown, it takes the waiting texts";
    EXPECT_EQ(Text(view.m_stAskPrice), H.Global->FormatPrice(1.25));

    // Counted after the window has caught up, so the repaints of the waiting texts do not mix with
    // those of the next two updates.
    const int shown = view.QuoteRepaints;
    view.ShowQuoteUpdate(&msg);
    EXPECT_EQ(view.QuoteRepaints, shown) << "the same quote sets no text again";
    record.BidPrice = 1.24;
    view.ShowQuoteUpdate(&msg);
    // The counter goes up per static, not per update: the bid moves from 1.23 to 1.24 while the
    // ask and both sizes stay the same, which makes exactly one.
    EXPECT_EQ(view.QuoteRepaints, shown + 1) << "only the changed static repaints";
    EXPECT_EQ(Text(view.m_stBidPrice), H.Global->FormatPrice(1.24));
}

// Follows one order from typing to fill: the symbol loads, the position of the chosen account
// fills side and quantity, keypad Enter sends, and the fill changes the position and with it the
// quantity. Each stage builds on the state the one before it left in the window.
TEST_F(MiniOeWindow, QuotesTheTypedSymbolFillsFromThePositionAndSendsOnKeypadEnter)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr) << "the mini order entry window, not a stand-in";
    CMiniOeView& view = *frame->View();
    for (const char* account : {"DEMO-A1", "DEMO-A2", "DEMO-A3"})
        EXPECT_EQ(RegistrationsOf(*frame).count({account, 35}), 1u) << account;
    // With this flag set, the 50 works as a percentage of the position: 200 shares give 100, and
    // the 100 left after the fill give 50. It is set before symbol and account are chosen, so the
    // first fill of the form already uses it.
    view.m_bQtyIsClose = true;
    view.m_nQtyToClose = 50;

    // AAPL typed, then Enter in the symbol field: the symbol loads.
    view.m_edSymbol.SetWindowText(_T("AAPL"));
    // No extended flag here, so this is the main Enter, which loads the symbol. The same key with
    // the flag sends an order further down. A true result from PreTranslateMessage means the key
    // was used up and must not be dispatched as well.
    MSG enter = KeyDown(view.m_edSymbol, VK_RETURN);
    EXPECT_TRUE(frame->PreTranslateMessage(&enter));
    ASSERT_TRUE(H.PumpUntil([&] { return view.m_pQuoteRow->Quote != nullptr; })) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto asked = QuoteRequests();
        return std::find(asked.begin(), asked.end(), "AAPL@* 1 1 fundamental") != asked.end();
    })) << ::testing::PrintToString(QuoteRequests());
    EXPECT_EQ(RegistrationsOf(*frame).count({"AAPL@*", 13}), 1u);

    // The quote line follows the market, and the position of DEMO-A2
    // (long 200) gives the closing side and half of it once it is chosen.
    view.m_edAccount.SetWindowText(_T("DEMO-A2"));
    const CQuoteInfo& record = *view.m_pQuoteRow->Quote;
    // Shown, so that a changed static repaints at once (a hidden window
    // only takes the texts).
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    // Taken after the pending messages are handled, so the wait below ends on a quote that arrives
    // later and not on the repaints caused by showing the window.
    const int repaints = view.QuoteRepaints;
    ASSERT_TRUE(H.PumpUntil([&] { return view.QuoteRepaints > repaints; })) << "a pushed quote repaints";
    // Compared with the record as it stands now and not with a fixed price, because the peers keep
    // pushing quotes. Nothing is pumped between the wait and these reads, so text and record
    // belong to the same update.
    EXPECT_EQ(Text(view.m_stBidPrice), H.Global->FormatPrice(record.BidPrice));
    EXPECT_EQ(Text(view.m_stAskPrice), H.Global->FormatPrice(record.AskPrice));
    EXPECT_EQ(Narrow(Text(view.m_edAccount)), "DEMO-A2");
    EXPECT_EQ(frame->m_nPosition, 200);
    EXPECT_EQ(Narrow(Text(view.m_edSide)), "S");
    EXPECT_EQ(Narrow(Text(view.m_edQty)), "100");

    // The window drawn with and without caption and menu.
    for (const bool bare : {false, true}) {
        // The bare pass has to come second: its two commands together take away the menu and the
        // caption, and nothing puts them back, so the order below is sent from the bare window.
        if (bare) {
            frame->SendMessage(WM_COMMAND, 32920);
            frame->SendMessage(WM_COMMAND, 32804);
            qel::gui::PumpPending();
            EXPECT_EQ(::GetMenu(frame->GetSafeHwnd()), nullptr);
            EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
        }
        const std::string name = bare ? "mini-oe-bare.png" : "mini-oe.png";
        EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                              qel::Utf8ToWide(trading_test::PngNextToTests(name.c_str()).c_str())));
        // The picture is grabbed in either case, but what the screen shows can be compared only
        // where there is a real display.
        if (qel::gui::OnRealDisplay()) {
            EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << name;
        }
    }

    // Keypad Enter (TransmitKey) sends; the fill comes back as a position.
    // The form stays on the account after the send.
    WriteOptions({{_T("OES-LevelTwo"), _T("AfterAction"), _T("2")}});
    view.m_edPrice.SetWindowText(_T("MKT"));
    view.m_edDest.SetWindowText(_T("NSDQ"));
    trading_test::DestRecord(*H.Global, "NSDQ", "NSDQ").Tif = _T("DAY");
    // Queued before the key press because a message box could open inside PreTranslateMessage,
    // before the test gets control back to answer it.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    MSG keypadEnter = KeyDown(view.m_edQty, VK_RETURN, ExtendedKey);
    EXPECT_TRUE(frame->PreTranslateMessage(&keypadEnter));
    // On a timeout the message box texts are printed, since a refused order would explain itself
    // there. BoxTexts takes the records, so a second call would not return the same ones.
    ASSERT_TRUE(H.PumpUntil([&] { return !Orders().empty(); })) << BoxTexts() << H.LogText();
    const CPeerFrame order = Orders().back();
    EXPECT_EQ(order.Field("Acct"), "DEMO-A2");
    EXPECT_EQ(order.Field("Sym"), "AAPL");
    EXPECT_EQ(order.Field("Side"), "S");
    EXPECT_EQ(order.Field("Qty"), "100");
    // rfind with start position 0 can match only at the beginning, which makes this a prefix test.
    // What follows the prefix is left unchecked.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(MiniOE),DEMO-A2,AAPL,E,", 0), 0u) << order.Field("Tracking");
    // Selling 100 of the 200 held leaves 100 in the cache. The window's own copy of the position
    // is waited for separately below, as it follows the cache through a push.
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->Cache.GetPositionQty("AAPL", _T("DEMO-A2"), 'E') == 100; }))
        << "filled: " << H.Global->Cache.GetPositionQty("AAPL", _T("DEMO-A2"), 'E');
    // The pushed position follows into the window and the closing quantity
    // is worked out again from it: half of the 100 left.
    EXPECT_TRUE(H.PumpUntil([&] { return frame->m_nPosition == 100; })) << frame->m_nPosition;
    EXPECT_TRUE(H.PumpUntil([&] { return Text(view.m_edQty) == _T("50"); })) << Narrow(Text(view.m_edQty));
    EXPECT_EQ(Narrow(Text(view.m_edSide)), "S");
    WriteOptions({{_T("OES-LevelTwo"), _T("AfterAction"), nullptr}});
}

// Covers both directions of the section handling: what a new window takes from "MiniOe-0", and
// which sections each way of closing writes.
TEST_F(MiniOeWindow, PlacesItselfFromItsSectionAndSavesBySectionNumber)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString ini = H.Global->LastStateIni;
    WritePrivateProfileString(_T("MiniOe-0"), _T("WindowPos"), _T("100 100 150 150"), ini);
    WritePrivateProfileString(_T("MiniOe-0"), _T("FocusWnd"), _T("1"), ini);
    WritePrivateProfileString(_T("MiniOe-0"), _T("LinkGroup"), _T("4"), ini);
    CMiniOeFrame* first = OpenMini();
    ASSERT_NE(first, nullptr);
    CRect rect;
    first->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 100);
    EXPECT_FALSE(first->FocusWindow) << "window-only keys are never read from the template";
    // The section says 4, yet the window starts at 0: like FocusWnd, the link group is not taken
    // over by a window opened from the menu.
    EXPECT_EQ(first->LinkGroup, 0);

    // Size and place as asked, before the form fits the window.
    CREATESTRUCT cs{};
    cs.cx = cs.cy = 10;
    cs.x = cs.y = 7;
    first->SectionName = _T("MiniOe-0");
    // This frame never gets a window. PreCreateWindow is called on it directly to see how it
    // changes the requested size and place while another mini window is open, which is why
    // FirstOfKind must be false.
    CMiniOeFrame second;
    second.SectionName = _T("MiniOe-0");
    ASSERT_FALSE(second.FirstOfKind);
    second.PreCreateWindow(cs);
    EXPECT_EQ(cs.cx, 200);
    EXPECT_EQ(cs.cy, 140);
    EXPECT_EQ(cs.x, 7) << "a second window takes the size only";
    EXPECT_EQ(cs.y, 7);
    second.SaveOnClose = false;

    // What each close writes.
    struct Case { const char* what; int number; bool layout; std::vector<LPCTSTR> written; };
    // Layout window 1 also writes "MiniOe-0", the section new windows start from, while window 3
    // writes just its own. A logout writes neither.
    const Case cases[] = {
        {"layout window 1", 1, true, {_T("MiniOe-1"), _T("MiniOe-0")}},
        {"layout window 3", 3, true, {_T("MiniOe-3")}},
        {"logout", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null key deletes the whole section. Without this, what an earlier close wrote would
        // count as written by the current case.
        for (LPCTSTR section : {_T("MiniOe-0"), _T("MiniOe-1"), _T("MiniOe-3")})
            WritePrivateProfileString(section, nullptr, nullptr, ini);
        CMiniOeFrame* frame = OpenMini();
        ASSERT_NE(frame, nullptr);
        if (c.layout)
            frame->SaveAndClose(c.number);
        else
            frame->CloseFrame();
        qel::gui::PumpPending();
        for (LPCTSTR section : {_T("MiniOe-0"), _T("MiniOe-1"), _T("MiniOe-3")}) {
            // The section is wrapped in a CString so that std::find compares text. Two plain
            // LPCTSTR values would be compared by address.
            const bool wanted = std::find(c.written.begin(), c.written.end(), CString(section)) != c.written.end();
            // The "ControlBars" key serves as the sign that a section was saved, since the
            // sections were emptied just before.
            const bool has = !GetPrivateProfileString(section, _T("ControlBars"), _T(""), ini).IsEmpty();
            EXPECT_EQ(has, wanted) << Narrow(section);
        }
    }
    // A window the user closes leaves its settings to the next one.
    WritePrivateProfileString(_T("MiniOe-0"), nullptr, nullptr, ini);
    CMiniOeFrame* closed = OpenMini();
    ASSERT_NE(closed, nullptr);
    // WM_CLOSE is the user's way of closing, unlike SaveAndClose and CloseFrame above. It writes
    // "MiniOe-0", which was emptied first so that the key found can come only from this close.
    closed->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    EXPECT_FALSE(GetPrivateProfileString(_T("MiniOe-0"), _T("SkinQuotesColor"), _T(""), ini).IsEmpty());
}

// Sets the title options directly and calls UpdateTitle, as assigning a setting does not by itself
// rebuild the caption.
TEST_F(MiniOeWindow, TheCaptionPutsSymbolAndNameBySymOnLeftAfterTheLabel)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    struct Case { bool symOnLeft; const wchar_t* label; const wchar_t* want; };
    const Case cases[] = {
        {true, L"", L"[AAPL] Orchard Devices"},
        {false, L"", L"Orchard Devices [AAPL]"},
        {false, L"Desk 2", L"Desk 2 - Orchard Devices [AAPL]"},
    };
    for (const Case& c : cases) {
        H.Global->Settings.SymOnLeft = c.symOnLeft;
        H.Global->Settings.TitleLabel = c.label;
        frame->UpdateTitle();
        CString caption;
        frame->GetWindowText(caption);
        // Only the end of the caption is compared, so text standing in front of the wanted part
        // does not matter.
        EXPECT_TRUE(caption.Right(static_cast<int>(wcslen(c.want))) == c.want) << Narrow(caption);
        if (*c.label != 0) {
            EXPECT_EQ(caption.Find(c.label), caption.Find(_T("DEMO")) < 0 ? 0 : caption.Find(c.label));
        }
    }
    H.Global->Settings.TitleLabel.Empty();
}

// Saves and reloads through a section of its own, "MiniOe-2", then feeds that section short or
// unreadable values and checks what the view and a new frame make of them.
TEST_F(MiniOeWindow, SectionValuesReadLocaleFreeAndMalformedOnesKeepTheDefaults)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    CMiniOeView& view = *frame->View();
    const CString ini = H.Global->LastStateIni;
    frame->SectionName = _T("MiniOe-2");

    // Written under a decimal-comma locale, read back whole.
    view.m_strFlatSide = _T("Long");
    view.m_strBuyPrice = _T("(Ask)");
    view.m_strSellPrice = _T("(Bid)");
    view.m_dBuyInc = 0.05;
    view.m_dSellInc = -0.02;
    // A null locale only asks for the current one. The name is copied into a string because the
    // next setlocale call may overwrite the buffer it points to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // Where this locale is not installed, setlocale returns null and changes nothing. The exact
    // text check is then skipped, but saving and reading back are still tested.
    const bool comma = std::setlocale(LC_NUMERIC, "de_DE.utf8") != nullptr;
    view.SaveSettings(false, false, true);
    std::setlocale(LC_NUMERIC, before.c_str());
    if (comma) {
        EXPECT_EQ(Narrow(GetPrivateProfileString(_T("MiniOe-2"), _T("DefPrices"), _T(""), ini)),
                  "Long, (Ask), (Bid),0.050000,-0.020000");
    }
    // Cleared so that 0.05 and -0.02 can come back only from the section.
    view.m_dBuyInc = view.m_dSellInc = 0;
    view.LoadSettings(true, 0);
    EXPECT_DOUBLE_EQ(view.m_dBuyInc, 0.05);
    EXPECT_DOUBLE_EQ(view.m_dSellInc, -0.02);

    struct Case { const char* what; LPCTSTR key; LPCTSTR value; COLORREF back, text; };
    // Numbers missing at the end count as 0, so "10,20" gives back colour 10,20,0 and black text.
    // With no number at all the default pair returns, and not the colours of the row before, so
    // each load starts from the defaults.
    const Case colours[] = {
        {"six numbers", _T("SkinQuotesColor"), _T("10,20,30,200,210,220"), RGB(10, 20, 30), RGB(200, 210, 220)},
        {"fewer numbers", _T("SkinQuotesColor"), _T("10,20"), RGB(10, 20, 0), RGB(0, 0, 0)},
        {"no colour", _T("SkinQuotesColor"), _T("red,green"), RGB(45, 45, 45), RGB(230, 230, 230)},
    };
    for (const Case& c : colours) {
        SCOPED_TRACE(c.what);
        WritePrivateProfileString(_T("MiniOe-2"), c.key, c.value, ini);
        view.LoadSettings(true, 0);
        EXPECT_EQ(view.m_clrQuotesBack, c.back);
        EXPECT_EQ(view.m_clrQuotesText, c.text);
    }
    // A "DefPrices" or "WindowPos" that does not read keeps the defaults.
    WritePrivateProfileString(_T("MiniOe-2"), _T("DefPrices"), _T(" Long, (Ask)"), ini);
    // The value stops before the two increments, so the 0.05 from the earlier load must still
    // stand.
    view.LoadSettings(true, 0);
    EXPECT_DOUBLE_EQ(view.m_dBuyInc, 0.05);
    WritePrivateProfileString(_T("MiniOe-2"), _T("WindowPos"), _T("100 x"), ini);
    CREATESTRUCT cs{};
    cs.cx = 321;
    CMiniOeFrame other;
    other.SectionName = _T("MiniOe-2");
    other.SaveOnClose = false;
    other.PreCreateWindow(cs);
    // "100 x" yields no usable rectangle, so the width of 321 passed in comes out unchanged.
    EXPECT_EQ(cs.cx, 321);
}

// The order attributes dialog (command 18) reopens where the window last
// closed it, and the window keeps that place in its section.
TEST_F(MiniOeWindow, TheOrderAttributesDialogReopensWhereItWasClosedAndTheSectionKeepsIt)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    CMiniOeView& view = *frame->View();
    const CString ini = H.Global->LastStateIni;
    frame->SectionName = _T("MiniOe-3");
    WritePrivateProfileString(_T("MiniOe-3"), _T("RqDlgPos"), nullptr, ini);

    auto corner = [](CWnd& window) {
        CRect rect;
        window.GetWindowRect(&rect);
        return POINT{rect.left, rect.top};
    };
    POINT shown{-1, -1};
    POINT moveTo{};
    bool closeBox = false;
    int runs = 0;
    // Replaces the fixture's hook for this test. Dialogs other than the order attributes are
    // answered with OK and are not counted in runs.
    H.Global->ModalDialogHook = [&](CDialog* dialog) -> INT_PTR {
        auto* attributes = dynamic_cast<COrderAttribDlg*>(dialog);
        if (attributes == nullptr)
            return IDOK;
        ++runs;
        return dlgtest::RunModal(*attributes, [&] {
            // The corner is read before the move: shown is where the dialog opened, moveTo is
            // where it will be closed. Swapping the two steps would make each check compare the
            // dialog with its own new place.
            shown = corner(*attributes);
            attributes->SetWindowPos(nullptr, moveTo.x, moveTo.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            if (closeBox)
                attributes->SendMessage(WM_CLOSE);
            else
                dlgtest::Click(*attributes, IDCANCEL);
        });
    };
    auto openAttributes = [&](POINT to, bool viaCloseBox) {
        moveTo = to;
        closeBox = viaCloseBox;
        view.SendMessage(WM_COMMAND, 18);
    };

    openAttributes({140, 110}, false);
    // No place is remembered on this first run, so the dialog opens centred. The corner is kept as
    // the reference for the last run, which must open there again.
    const POINT centred = shown;
    openAttributes({150, 120}, true);
    EXPECT_EQ(shown.x, 140) << "opens where Cancel left it";
    EXPECT_EQ(shown.y, 110);

    view.SaveSettings(false, false, false);
    EXPECT_EQ(Narrow(GetPrivateProfileString(_T("MiniOe-3"), _T("RqDlgPos"), _T(""), ini)), "150 120")
        << "the close box remembers the place too";

    // The place read back from the section, as at the next start.
    WritePrivateProfileString(_T("MiniOe-3"), _T("RqDlgPos"), _T("160 130"), ini);
    view.LoadSettings(true, 0);
    openAttributes({170, 140}, false);
    EXPECT_EQ(shown.x, 160);
    EXPECT_EQ(shown.y, 130);
    // Never placed (-1 -1): centred.
    WritePrivateProfileString(_T("MiniOe-3"), _T("RqDlgPos"), _T("-1 -1"), ini);
    view.LoadSettings(true, 0);
    openAttributes({180, 150}, false);
    EXPECT_EQ(shown.x, centred.x);
    EXPECT_EQ(shown.y, centred.y);
    // Four openings, four runs. Had one not reached the hook, shown would still hold the corner
    // from the run before.
    EXPECT_EQ(runs, 4);
    EXPECT_TRUE(Orders().empty()) << "Cancel and close send nothing";
}

// Opens the window by a call with symbol and account instead of from the menu. The symbol must
// then load without being typed, and the account must appear in its field.
TEST_F(MiniOeWindow, AnOpenerHandsOverItsSymbolAndAccount)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    H.Global->OpenMiniOrderEntry(_T("IBM"), _T("DEMO-A3"));
    auto* frame = dynamic_cast<CMiniOeFrame*>(H.Global->Frames.GetTail());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Narrow(frame->m_strInitSymbol), "IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->View()->m_pQuoteRow->Quote != nullptr; })) << H.LogText();
    EXPECT_EQ(Narrow(Text(frame->View()->m_edAccount)), "DEMO-A3") << "the opener's account is the default";
}

TEST_F(MiniOeWindow, TheSideColoursFollowTheSideAndMalformedDropsLoadNothing)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    CMiniOeView& view = *frame->View();
    // A COLORREF holds blue in its high byte and red in its low one. So B and C give blue, S and P
    // red, SS, T and E purple, and an unknown or empty side dark grey.
    const std::pair<const wchar_t*, COLORREF> sides[] = {
        {L"B", 0xFF0000}, {L"C", 0xFF0000}, {L"S", 0x0000FF}, {L"P", 0x0000FF},
        {L"SS", 0xC000C0}, {L"T", 0xC000C0}, {L"E", 0xC000C0}, {L"X", 0x181818}, {L"", 0x181818},
    };
    for (const auto& [side, back] : sides) {
        view.m_edSide.SetWindowText(side);
        view.UpdateSideColours();
        EXPECT_EQ(view.m_clrSideBack, back) << CStringA(side).GetString();
    }
    view.m_edSymbol.SetWindowText(_T("MSFT"));
    // None of these names a symbol. The last one does have the SYM key, but nothing stands between
    // its equals sign and the tilde.
    for (const wchar_t* bad : {L"", L"AAPL", L"~~~", L"\x01=2~", L"SYM=~EXTRA="})
        EXPECT_FALSE(view.DropText(bad)) << CStringA(bad).GetString();
    EXPECT_EQ(Narrow(Text(view.m_edSymbol)), "MSFT") << "nothing loaded";
}

// A click in the symbol field places its caret and also reaches the form
// at the same place, where a press on the symbol starts its drag (here
// onto a second window, which takes the symbol); a click in the side field
// reaches the form outside the symbol, so nothing is dragged.
TEST_F(MiniOeWindow, AClickInTheSymbolOrSideFieldReachesTheFormAtTheSamePlace)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    CMiniOeFrame* other = OpenMini();
    ASSERT_NE(other, nullptr);
    // The second window starts on a different symbol, so AAPL can get there only through the drop.
    ASSERT_TRUE(Load(*other, _T("IBM"))) << H.LogText();
    CMiniOeView& view = *frame->View();
    frame->ShowWindow(SW_SHOW);
    qel::gui::PumpPending();
    int drags = 0;
    // Takes the place of the interactive drag: the data goes straight to a drop on the second
    // window, and the counter shows whether a drag began at all.
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) {
        ++drags;
        return qel::gui::DropOnWindow(other->View()->GetSafeHwnd(), POINT{5, 5}, data, allowed);
    });
    struct Case { const char* what; CWnd* field; int drags; };
    const Case cases[] = {
        {"the side field", &view.m_edSide, 0},
        {"the symbol field", &view.m_edSymbol, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drags = 0;
        view.m_edSide.SetWindowText(_T("B"));
        CRect box;
        c.field->GetWindowRect(&box);
        // Four pixels in from the left edge and at half height, so the click lands on the field
        // itself.
        qel::gui::SimulateClick(POINT{box.left + 4, box.top + box.Height() / 2});
        qel::gui::PumpPending();
        EXPECT_EQ(drags, c.drags);
    }
    // The driver refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(Narrow(Text(other->View()->m_edSymbol)), "AAPL") << "the dragged symbol";
}

} // namespace

TEST_F(MiniOeWindow, ALinkOfItsGroupLoadsTheSymbolAndShowsTheLinkedPrice)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    frame->LinkGroup = 3;
    CMiniOeView& view = *frame->View();
    // A null wantPrice: the price field is the symbol defaults', not the link's.
    struct Case { int group; const wchar_t* symbol; double price; const char* wantSymbol; const char* wantPrice; double wantLink; };
    // The rows build on each other. The last one is for group 4 while the window is in group 3, so
    // the MSFT of the second row and the typed 7 must remain.
    const Case cases[] = {
        {3, L"IBM", 123.45, "IBM", "123.45", 123.45},
        {3, L"MSFT", 0, "MSFT", nullptr, 0},
        {4, L"TSLA", 99.5, "MSFT", "7", 0},
    };
    for (const Case& c : cases) {
        // A marker value: finding 7 afterwards means the link did not touch the price field.
        view.m_edPrice.SetWindowText(_T("7"));
        double price = c.price;
        H.Global->Services.BroadcastLinkSymbol(c.symbol, CString(), c.group, nullptr, nullptr, 0, &price);
        // The quote reply then clears the link price; the field keeps it.
        EXPECT_DOUBLE_EQ(frame->m_dLinkPrice, c.wantLink) << Narrow(c.symbol);
        H.PumpUntil([&] { return view.m_pQuoteRow->Quote != nullptr
                                 && view.m_pQuoteRow->Quote->Sym == CStringA(c.wantSymbol); });
        qel::gui::PumpPending();
        EXPECT_EQ(Narrow(Text(view.m_edSymbol)), c.wantSymbol) << c.group;
        if (c.wantPrice != nullptr) {
            EXPECT_EQ(Narrow(Text(view.m_edPrice)), c.wantPrice) << Narrow(c.symbol);
        }
    }
}

namespace {

using namespace minioe_test;

// A change of the order-entry settings asks again for the quote the window
// shows, on its exchange.
TEST_F(MiniOeWindow, ASettingsChangeAsksAgainForTheShownQuoteOnItsExchange)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CMiniOeFrame* frame = OpenMini();
    ASSERT_NE(frame, nullptr);
    CMiniOeView& view = *frame->View();
    view.m_edSymbol.SetWindowText(_T("AAPL.N"));
    // The fixture's Load is not used because its wait looks at the symbol alone. Here the wait
    // must also see the record's source become N.
    view.LoadTypedSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] {
        return view.m_pQuoteRow->Quote != nullptr && view.m_pQuoteRow->Quote->QuoteSource == 'N';
    })) << H.LogText();
    EXPECT_EQ(Narrow(view.m_pQuoteRow->Symbol), "AAPL.N");
    ASSERT_EQ(RegistrationsOf(*frame).count({"AAPL@N", 13}), 1u);
    // The LPARAM carries a pointer to text. A string literal lives as long as the program, so the
    // pointer stays valid even if a window handles the message later.
    H.Global->Services.BroadcastSettingsChanged(reinterpret_cast<LPARAM>(_T("1")));
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(view.m_pQuoteRow->Symbol), "AAPL.N");
    EXPECT_EQ(RegistrationsOf(*frame).count({"AAPL@N", 13}), 1u);
    EXPECT_EQ(RegistrationsOf(*frame).count({"AAPL@*", 13}), 0u) << "never the composite quote";
    ASSERT_NE(view.m_pQuoteRow->Quote, nullptr);
    EXPECT_EQ(view.m_pQuoteRow->Quote->QuoteSource, 'N');

    // The composite quote stays the composite one.
    ASSERT_TRUE(Load(*frame, _T("AAPL"))) << H.LogText();
    ASSERT_EQ(RegistrationsOf(*frame).count({"AAPL@*", 13}), 1u);
    H.Global->Services.BroadcastSettingsChanged(reinterpret_cast<LPARAM>(_T("1")));
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(view.m_pQuoteRow->Symbol), "AAPL");
    EXPECT_EQ(RegistrationsOf(*frame).count({"AAPL@*", 13}), 1u);
    // Loading the composite symbol dropped the registration on exchange N, and the settings change
    // must not bring it back.
    EXPECT_EQ(RegistrationsOf(*frame).count({"AAPL@N", 13}), 0u);
}

} // namespace

namespace {

using namespace minioe_test;

// A symbol picked elsewhere reaches the window only while it is a focus
// window; with AutoEnable it switches quick order entry on instead of
// loading the symbol.
TEST_F(MiniOeWindow, APickedSymbolLoadsOnlyInAFocusWindow)
{
    CMiniOeFrame* frame = OpenWithAapl();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CMiniOeView& view = *frame->View();
    const auto shown = [&] { return view.m_pQuoteRow->Quote != nullptr ? std::string(view.m_pQuoteRow->Quote->Sym) : ""; };

    H.Global->Services.SendSymbolToFocusWindows(nullptr, nullptr, _T("IBM"));
    // There is no event to wait for when nothing should happen, so what is queued is handled once
    // and the window must then still show AAPL.
    qel::gui::PumpPending();
    EXPECT_EQ(Narrow(Text(view.m_edSymbol)), "AAPL") << "not a focus window";
    EXPECT_EQ(shown(), "AAPL");

    frame->SendMessage(WM_COMMAND, 32931);   // Actions > Focus Window
    ASSERT_TRUE(frame->FocusWindow);
    H.Global->Services.SendSymbolToFocusWindows(nullptr, nullptr, _T("IBM"));
    EXPECT_TRUE(H.PumpUntil([&] { return shown() == "IBM"; })) << shown();
    EXPECT_EQ(Narrow(Text(view.m_edSymbol)), "IBM");
    // Quick order entry is still off after a pick that loads normally, so finding it on below is
    // the work of AutoEnable.
    EXPECT_FALSE(view.m_bQuickOeMode);

    WriteOptions({{_T("OES-QuickOE"), _T("AutoEnable"), _T("1")}});
    H.Global->Services.SendSymbolToFocusWindows(nullptr, nullptr, _T("MSFT"));
    qel::gui::PumpPending();
    EXPECT_TRUE(view.m_bQuickOeMode);
    EXPECT_EQ(Narrow(Text(view.m_edSymbol)), "MSFT");
    // A null value removes the key, and WriteOptions reads the settings again, so the option is
    // off once more.
    WriteOptions({{_T("OES-QuickOE"), _T("AutoEnable"), nullptr}});
}

} // namespace
