// The Level I window against the protocol peers: opened from the main
// window's menu after the demo login, its subscriptions and quote requests,
// its caption, its placement from the defaults section and from the stock
// watch that opened it, the status line of pushed logs, orders and trades,
// the position and the easy-to-borrow state.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerServers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace levelone_test;

// One window walks through IBM, MSFT, KO and back to MSFT. The steps build on each other: the
// request order needs IBM loaded first, and the caption checks need MSFT loaded last.
TEST_F(LevelOneWindow, OpensFromTheMenuSubscribesAndFollowsItsSymbol)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The registrations are compared right after the window opens, with no wait of their own, so
    // the accounts have to be in the cache before that.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }));
    // This has to come before the window is opened, since the cast to CLevelOneView below expects
    // the compact form.
    OpenNewWindowsCompact(*H.Global);
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the Level I window, not a stand-in";
    EXPECT_NE(dynamic_cast<CLevelOneView*>(frame->GetActiveView()), nullptr) << "OpenEx off: the compact form";

    const std::set<std::pair<std::string, int>> held = RegistrationsOf(*frame);
    for (const char* account : {"DEMO-A1", "DEMO-A2", "DEMO-A3"})
        for (int type : {25, 35, 19, 20})
            EXPECT_EQ(held.count({account, type}), 1u) << account << " " << type;
    EXPECT_EQ(held.count({"-ALERT-", 90}), 1u);

    // Symbols no other window holds, so that both requests go upstream.
    ASSERT_TRUE(LoadSymbol(*frame, _T("IBM"))) << H.LogText();
    // The request is recorded at the peers, so it shows up some time after the symbol is loaded
    // and has to be waited for. "1 1" asks for the quote with registration; "0 0", further down,
    // gives it up.
    ASSERT_TRUE(H.PumpUntil([&] {
        const auto asked = QuoteRequests();
        return std::find(asked.begin(), asked.end(), "IBM@* 1 1 fundamental") != asked.end();
    })) << ::testing::PrintToString(QuoteRequests());
    EXPECT_EQ(RegistrationsOf(*frame).count({"IBM@*", 13}), 1u);

    // A new symbol: the old quote goes first, then the new one is asked.
    // The requests after IBM's: the main window's own may still arrive at
    // the peers in between, so they are not counted off.
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();
    ASSERT_TRUE(LoadSymbol(*frame, _T("KO"))) << H.LogText();
    const auto has = [](const std::vector<std::string>& list, const char* request) {
        return std::find(list.begin(), list.end(), request) != list.end();
    };
    ASSERT_TRUE(H.PumpUntil([&] { return has(QuoteRequests(), "KO@* 1 1 fundamental"); }))
        << ::testing::PrintToString(QuoteRequests());
    // A single snapshot is taken, so that the positions compared below belong to the same list
    // even if more requests arrive.
    const std::vector<std::string> all = QuoteRequests();
    const auto ibm = std::find(all.begin(), all.end(), "IBM@* 1 1 fundamental");
    // Keeps what follows IBM's first request. If that request is missing, the whole list is kept
    // and the order check below still has something to judge.
    const std::vector<std::string> asked(ibm == all.end() ? all.begin() : ibm + 1, all.end());
    // Gives the position of a request, or the size of the list when it is not there. A missing
    // "IBM@* 0 0" thus never counts as earlier than anything.
    const auto at = [&](const std::string& request) { return std::find(asked.begin(), asked.end(), request) - asked.begin(); };
    EXPECT_LT(at("IBM@* 0 0 fundamental"), at("KO@* 1 1 fundamental")) << ::testing::PrintToString(asked);
    // Needed beside the order check: with KO's request missing, its position would be the list's
    // size, and a release at position 2 of 5 would still pass as "before" it.
    EXPECT_LT(at("KO@* 1 1 fundamental"), static_cast<long>(asked.size()));
    EXPECT_EQ(RegistrationsOf(*frame).count({"IBM@*", 13}), 0u);
    // MSFT was loaded only in passing, and its registration must be gone as well, not just that of
    // the first symbol.
    EXPECT_EQ(RegistrationsOf(*frame).count({"MSFT@*", 13}), 0u);
    EXPECT_EQ(RegistrationsOf(*frame).count({"KO@*", 13}), 1u);
    ASSERT_TRUE(LoadSymbol(*frame, _T("MSFT"))) << H.LogText();

    // The caption by AcctInTitle and SymOnLeft.
    frame->Form()->SetAccountText(_T("DEMO-A2"));
    // The flags are set in the global settings, and the caption is then rebuilt by UpdateTitle, so
    // both must be set before that call.
    struct Case { bool acctInTitle, symOnLeft; const wchar_t* want; };
    const Case cases[] = {
        {false, false, L"Northwind Software [MSFT]"},
        {true, false, L"Northwind Software [MSFT-DEMO-A2]"},
        {true, true, L"[MSFT-DEMO-A2] Northwind Software"},
    };
    for (const Case& c : cases) {
        H.Global->Settings.AcctInTitle = c.acctInTitle;
        H.Global->Settings.SymOnLeft = c.symOnLeft;
        frame->UpdateTitle(CString());
        CString caption;
        frame->GetWindowText(caption);
        // Compares just the end of the caption, as other text may stand in front. For "Northwind
        // Software [MSFT]" that is the last 25 characters. Right() on a shorter caption returns
        // all of it, so such a caption simply fails.
        EXPECT_TRUE(caption.Right(static_cast<int>(wcslen(c.want))) == c.want) << CStringA(caption).GetString();
    }
    // The last case left both flags on, yet the window list text carries neither the account nor a
    // changed order: it does not follow those settings.
    EXPECT_EQ(frame->GetWindowListText(), CString(_T("Level I - MSFT")));

    frame->MoveWindow(10, 10, 600, 150);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    // Marks the data as changed and calls the timer handler directly, so the refresh does not
    // depend on a real timer tick. The pump then lets pending messages through before the row's
    // text is read.
    frame->DataChanged = true;
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_NE(frame->QuoteBar().RowText().Find(_T("MSFT")), -1);
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    // Cuts the file name and keeps the slash: "/opt/bin/tests" becomes "/opt/bin/". Without a
    // slash, rfind gives npos, npos + 1 wraps to 0, and the picture goes to the current directory.
    folder = folder.substr(0, folder.rfind('/') + 1);
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide((folder + "level-one.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

// Two windows ask for a new symbol at once: the first reply registers the
// symbol for its window, and the other window, which shows that symbol too,
// asks for its quote again with registration.
TEST_F(LevelOneWindow, AnotherWindowsFirstRegistrationOfTheSymbolAsksForItsQuoteAgain)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }));
    OpenNewWindowsCompact(*H.Global);
    CLevelOneFrame* first = OpenFromMenu();
    CLevelOneFrame* second = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Counts the registering requests for PEP that came from one window, told apart by its frame
    // id. Both windows send the same text, so the peers' full list could not show who asked.
    const auto registering = [&](const CLevelOneFrame& frame) {
        int count = 0;
        for (const std::string& asked : QuoteRequestsOf(Peers, frame.GetFrameId()))
            count += asked == "PEP@* 1 1 fundamental" ? 1 : 0;
        return count;
    };
    // Both windows ask within this loop, before the test waits for any reply. If the first were
    // left to finish, the second would ask for a symbol already registered, which is a different
    // case.
    for (CLevelOneFrame* frame : {first, second}) {
        frame->Form()->SetSymbolText(_T("PEP"), false);
        frame->ChangeSymbol(CString(), false, false);
    }
    ASSERT_TRUE(H.PumpUntil([&] { return first->GetSymbol() == _T("PEP") && second->GetSymbol() == _T("PEP"); }))
        << H.LogText();
    // Two requests are expected from the second window: its own from the loop above, and another
    // once the first window's registration has been made.
    EXPECT_TRUE(H.PumpUntil([&] { return registering(*second) == 2; }))
        << ::testing::PrintToString(QuoteRequestsOf(Peers, second->GetFrameId()));
    // Read after the second window has repeated its request, so the registration that causes a
    // repeat has already taken place by then.
    EXPECT_EQ(registering(*first), 1) << "the window the reply registered asks once";
}

TEST_F(LevelOneWindow, TheDestinationBoxOffersTheFirmsStockDestinationsFromTheServer)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // The destinations come from the server after the login. Waiting for one of them before
    // opening the window means the box can be checked without a further wait.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->FindPropDest(_T("NSDQ"), _T('E')) != nullptr; }))
        << H.LogText();
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    auto* form = dynamic_cast<CLevelOneForm*>(frame->GetActiveView());
    ASSERT_NE(form, nullptr);
    // A start index of -1 searches the list from its top, and the whole text must match, so "NSDQ"
    // is not found inside a longer entry. A result of 0 or more is the entry's index; a negative
    // one means not found.
    for (const TCHAR* dest : {_T("NSDQ"), _T("ARCA"), _T("NYSE")})
        EXPECT_GE(form->m_dest.FindStringExact(-1, dest), 0) << CStringA(dest).GetString();
    for (const TCHAR* dest : {_T("OPTX"), _T("FUTX")})
        EXPECT_LT(form->m_dest.FindStringExact(-1, dest), 0) << "not a stock destination";
}

TEST_F(LevelOneWindow, ASecondWindowFromTheDefaultsSectionTakesItsSizeNotItsPlace)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // The value holds left, top, right and bottom, not a width and height: "100 120 700 320" is a
    // window 700 - 100 = 600 wide and 320 - 120 = 200 high.
    ASSERT_TRUE(WritePrivateProfileString(_T("OrderEntry-0"), _T("WindowPos"), _T("100 120 700 320"), ini));
    ASSERT_TRUE(WritePrivateProfileString(_T("OrderEntry-0"), _T("WindowPosSaved"), _T("1"), ini));
    CLevelOneFrame* first = OpenFromMenu();
    ASSERT_NE(first, nullptr);
    CRect rect;
    first->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(100, 120, 700, 320)) << "the only window takes both";
    // Moves the first window off the saved place but keeps its size of 600 by 200. The place 100,
    // 120 is then free, so a second window found there would have taken it from the section.
    first->MoveWindow(300, 300, 600, 200);

    CLevelOneFrame* second = OpenFromMenu();
    ASSERT_NE(second, nullptr);
    second->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(), CSize(600, 200)) << "the saved size";
    EXPECT_FALSE(rect.left == 100 && rect.top == 120) << "not the saved place";

    // A closed window's place and size become the defaults. Once moved, the
    // window's height is its form's own, whatever the move asked for.
    second->MoveWindow(40, 50, 700, 180);
    // The rectangle is read again because the height may differ from the 180 asked for. Its bottom
    // edge goes into the expected text below.
    second->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(40, 50));
    EXPECT_EQ(rect.Width(), 700);
    // Closing is what writes the defaults. The window is not to be used through its pointer after
    // this; the rectangle needed below was read before.
    second->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();
    CString want;
    // The right edge is 40 + 700 = 740, while the bottom comes from the window itself, since its
    // form decides the height.
    want.Format(_T("40 50 740 %d"), rect.bottom);
    EXPECT_EQ(GetPrivateProfileString(_T("OrderEntry-0"), _T("WindowPos"), _T(""), ini), want)
        << CStringA(GetPrivateProfileString(_T("OrderEntry-0"), _T("WindowPos"), _T(""), ini)).GetString();
}

// A stock watch window keeps the place where its last Level I window was
// closed: the next one it opens comes up there.
TEST_F(LevelOneWindow, AWindowFromAStockWatchOpensWhereItsLastOneWasClosed)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const auto before = H.Global->Frames.GetCount();
    H.Global->OpenWindowOfKind(104);
    ASSERT_EQ(H.Global->Frames.GetCount(), before + 1);
    // A new window is added at the tail of the list. The count is checked first, because otherwise
    // the tail could be a window that was open before.
    CBaseFrame* watch = H.Global->Frames.GetTail();
    ASSERT_EQ(watch->WindowKind, 104);
    // Gives the stock watch a known area, from 20, 20 to 720, 420, for the check of where the
    // first window comes up.
    watch->MoveWindow(20, 20, 700, 400);
    // What the stock watch hands over when the trader double clicks a row.
    const auto openFromWatch = [&]() -> CLevelOneFrame* {
        CGlobal::LevelOneOpening opening;
        opening.Symbol = _T("IBM");
        opening.StockWatchToken = watch->GetFrameId();
        opening.CentreToken = opening.StockWatchToken;
        const auto count = H.Global->Frames.GetCount();
        H.Global->OpenLevelOne(false, opening);
        // Returns null unless exactly one window was added, so the tail is not mistaken for the
        // new window. The cast then gives null if it is of another type.
        if (H.Global->Frames.GetCount() != count + 1)
            return nullptr;
        return dynamic_cast<CLevelOneFrame*>(H.Global->Frames.GetTail());
    };

    CLevelOneFrame* first = openFromWatch();
    ASSERT_NE(first, nullptr);
    CRect over, rect;
    watch->GetWindowRect(&over);
    first->GetWindowRect(&rect);
    EXPECT_TRUE(over.PtInRect(rect.TopLeft())) << "no place kept yet: placed over the stock watch";
    // Changes the place and keeps the size. The point 130, 90 also lies inside the stock watch, so
    // the check at the end must compare the exact point: merely being over the watch would prove
    // nothing.
    first->MoveWindow(130, 90, rect.Width(), rect.Height());
    first->SendMessage(WM_CLOSE);
    qel::gui::PumpPending();

    CLevelOneFrame* second = openFromWatch();
    ASSERT_NE(second, nullptr);
    second->GetWindowRect(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(130, 90)) << "where the last one was closed";
}

// A market with a symbol that holds an ampersand.
std::string AmpersandMarketPath() { return "/tmp/qel-levelone-ampersand-" + std::to_string(::getpid()) + ".txt"; }

// The market file must exist before the base fixture is built with its options, so Market() writes
// it while the base's constructor argument is being worked out.
class LevelOneAmpersandWindow : public LevelOneWindow {
protected:
    LevelOneAmpersandWindow() : LevelOneWindow(Market()) {}
    // The path holds the process id, so test processes running side by side do not remove each
    // other's file.
    ~LevelOneAmpersandWindow() override { std::remove(AmpersandMarketPath().c_str()); }
    // Static, because it runs before the base class is constructed, when no member of the object
    // may be used yet.
    static CPeerOptions Market()
    {
        // The stream is a temporary that is closed at the end of this statement, so the full text
        // is on disk before the path is handed on.
        std::ofstream(AmpersandMarketPath()) << "account DEMO-A1 type=cash cash=100000 bp=100000\n"
                                                "equity A&B exch=N price=41.20 name=\"Abel Baker\"\n"
                                                "dest NSDQ instruments=E\n"
                                                "route DEMO-A1 dests=NSDQ\n";
        CPeerOptions options;
        options.MarketFile = AmpersandMarketPath();
        return options;
    }
};

// A symbol with an ampersand is listed under "&Open Windows" as it reads,
// once the window has its symbol and in the fresh menu of a later login.
TEST_F(LevelOneAmpersandWindow, TheOpenWindowsEntryShowsTheSymbolsAmpersand)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(LoadSymbol(*frame, _T("A&B"))) << H.LogText();
    // Reads the last entry of the popup, or gives an empty text if the popup is missing or has no
    // entries. The popup is looked up at each call, because loading the menu again replaces it.
    const auto entry = [&] {
        CMenu* windows = Popup(H.Frame->GetMenu(), _T("&Open Windows"));
        CString text;
        if (windows != nullptr && windows->GetMenuItemCount() > 0)
            windows->GetMenuString(windows->GetMenuItemCount() - 1, text, MF_BYPOSITION);
        return text;
    };
    // In menu text a single ampersand underlines the next letter and is not drawn itself. "A&B"
    // must therefore be stored as "A&&B" to read as A&B.
    EXPECT_EQ(entry(), CString(_T("Level I - A&&B")));
    H.Global->ApplyStationMenus();
    EXPECT_EQ(entry(), CString(_T("Level I - A&&B"))) << "after the menu was loaded again";
}

// The steps share one window and its state: messages before a symbol is loaded, then logs, trades
// and orders for AAPL, then the position and the easy-to-borrow replies, and last TSLA.
TEST_F(LevelOneWindow, StatusLinesPositionAndEasyToBorrow)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    OpenNewWindowsCompact(*H.Global);
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);

    // Without a quote record nothing shows.
    CLogMsg early;
    early.LogMsg = "Order for AAPL sent";
    frame->OnUpdateMsg(&early, 0);
    EXPECT_TRUE(frame->LastStatusText.IsEmpty());

    ASSERT_TRUE(LoadSymbol(*frame, _T("AAPL"))) << H.LogText();
    // Colours are COLORREF values, with red in the lowest byte: 0x62C4 is red 0xC4, green 0x62 and
    // blue 0, an orange.
    struct LogCase { const char* what; const char* text; char subType; int flags; bool shown; COLORREF colour; };
    const LogCase logs[] = {
        {"the symbol as a word, flag bit 0", "Buy 100 AAPL at 185", 0, 1, true, 0x62C4},
        {"the symbol as a word", "Sell AAPL now", 0, 0, true, 0},
        {"the symbol at the very end", "Sold 100 AAPL", 0, 0, false, 0},
        {"part of a longer word", "Bought AAPLX today", 0, 0, false, 0},
        {"sub-type C", "Buy 100 AAPL at 185", 'C', 0, false, 0},
    };
    for (const LogCase& c : logs) {
        SCOPED_TRACE(c.what);
        // The text and colour are set to marks before each message. One that is not shown must
        // leave "before" standing, so a text left from an earlier case cannot pass for a new one.
        frame->LastStatusText = _T("before");
        frame->StatusBarL1().MessageColour = 0x123456;
        CLogMsg log;
        log.LogMsg = c.text;
        log.SubType = c.subType;
        log.Flags = c.flags;
        frame->OnUpdateMsg(&log, 0);
        EXPECT_EQ(frame->LastStatusText == CString(c.text), c.shown);
        if (c.shown) {
            EXPECT_EQ(frame->StatusBarL1().MessageColour, c.colour);
            EXPECT_EQ(frame->StatusBarL1().MessageText, CString(c.text));
        }
    }

    struct TradeCase { char subType, side; bool shown; COLORREF colour; };
    // With sub-type N the side picks the colour: T and E purple, B blue (0xFF0000 as a COLORREF),
    // S red, another side black. Sub-type U shows in black even for B, and C is not shown.
    const TradeCase trades[] = {
        {'N', 'T', true, 0x800080}, {'N', 'E', true, 0x800080}, {'N', 'B', true, 0xFF0000},
        {'N', 'S', true, 0x0000FF}, {'N', 'X', true, 0},        {'U', 'B', true, 0},
        {'C', 'T', false, 0},
    };
    for (const TradeCase& c : trades) {
        SCOPED_TRACE(std::string(1, c.subType) + c.side);
        frame->LastStatusText = _T("before");
        frame->StatusBarL1().MessageColour = 0x123456;
        CTradeUpdateMsg trade;
        trade.Sym = "AAPL";
        trade.Side = c.side;
        trade.SubType = c.subType;
        trade.LogMsg = "Trade 100 AAPL";
        frame->OnUpdateMsg(&trade, 0);
        EXPECT_EQ(frame->LastStatusText == _T("Trade 100 AAPL"), c.shown);
        // A trade that is not shown must leave the colour alone too, not just the text.
        EXPECT_EQ(frame->StatusBarL1().MessageColour, c.shown ? c.colour : 0x123456);
    }
    COrderUpdateMsg order;
    order.Sym = "MSFT";
    order.LogMsg = "Order MSFT";
    frame->OnUpdateMsg(&order, 0);
    // Relies on the last trade case, sub-type C, having left "before" in place. A case added after
    // it that is shown would break this check.
    EXPECT_EQ(frame->LastStatusText, CString(_T("before"))) << "another symbol's order";
    order.Sym = "AAPL";
    order.LogMsg = "Order AAPL";
    frame->OnUpdateMsg(&order, 0);
    EXPECT_EQ(frame->LastStatusText, CString(_T("Order AAPL")));

    // The easy-to-borrow answer of the peer, then the position. The account
    // is the box's too, so that defaults applied again by a late list (the
    // destinations') keep it.
    // The destinations come first, so that no late list applies the
    // defaults again under the test.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->FindPropDest(_T("NSDQ"), _T('E')) != nullptr; }))
        << H.LogText();
    qel::gui::PumpPending();
    frame->Form()->SetAccountText(_T("DEMO-A1"));
    frame->AccountSymbolDefaults(true, CString(), _T("DEMO-A1"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Etb; })) << H.LogText();
    // Confirms that the account was not replaced during the wait, since the position and the
    // replies below are matched against it.
    ASSERT_EQ(frame->Account, CString(_T("DEMO-A1")));
    EXPECT_TRUE(frame->Tpp);
    // The price step follows Tpp: 0.05 while it is set, and the step from the settings otherwise,
    // as the reply cases below check.
    EXPECT_DOUBLE_EQ(frame->Form()->PriceEdit().GetIncAmt(), 0.05);

    CPositionMsg position;
    position.Acct = "DEMO-A1";
    position.Sym = "AAPL";
    // The quantity is opening plus bought less sold: 100 + 300 - 100 = 300.
    position.OpeningPosition = 100;
    position.SharesBot = 300;
    position.SharesSld = 100;
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(frame->PositionQty, 300);
    // The quantity is worked out anew from the message's totals. If it were added to the old one,
    // the repeat would give 600.
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(frame->PositionQty, 300) << "the same message again changes nothing";
    position.Acct = "DEMO-A2";
    // With nothing sold this message would give 100 + 300 = 400, so a quantity still at 300 shows
    // that it was passed over.
    position.SharesSld = 0;
    frame->OnUpdateMsg(&position, 0);
    EXPECT_EQ(frame->PositionQty, 300) << "another account's";

    // Replies as they may come: another symbol, missing fields.
    struct EtbCase { const char* value; bool etb, tpp; };
    // The fields are account, symbol, easy-to-borrow and tick pilot. Another account clears Etb
    // but still sets Tpp, which does not hang on the account; another symbol clears both. A
    // missing field counts as no, so "DEMO-A1,AAPL,Y" gives Etb without Tpp.
    const EtbCase replies[] = {
        {"DEMO-A1,AAPL,N,Y", false, true},
        {"DEMO-A1,AAPL,Y,Y", true, true},
        {"DEMO-A2,AAPL,Y,Y", false, true},
        {"DEMO-A1,ZZZZ,Y,Y", false, false},
        {"DEMO-A1,AAPL,Y", true, false},
        {"DEMO-A1", false, false},
        {"", false, false},
    };
    for (const EtbCase& c : replies) {
        SCOPED_TRACE(c.value);
        CGeneralMsg reply;
        reply.MsgType = MsgTypes::EtbInfoRplyMsg;
        reply.Value = c.value;
        // The same window takes the replies in turn, so a flag set by one must be cleared by the
        // next where it says no: the third case has to undo the Etb of the second.
        frame->OnReplyMsg(&reply);
        EXPECT_EQ(frame->Etb, c.etb);
        EXPECT_EQ(frame->Tpp, c.tpp);
        // Without the tick pilot the expected step is read from the settings, so the check holds
        // whatever step is configured.
        EXPECT_DOUBLE_EQ(frame->Form()->PriceEdit().GetIncAmt(), c.tpp ? 0.05 : H.Global->Settings.PriceInc);
    }

    // TSLA: not easy to borrow, in the tick pilot, from the peer.
    ASSERT_TRUE(LoadSymbol(*frame, _T("TSLA"))) << H.LogText();
    // Both flags are set to the opposite of what the peer answers. Were Tpp already true, the wait
    // below would end at once, and a false Etb could be a leftover.
    frame->Etb = true;
    frame->Tpp = false;
    frame->AccountSymbolDefaults(true, CString(), _T("DEMO-A1"));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Tpp; })) << H.LogText();
    EXPECT_FALSE(frame->Etb);
}

} // namespace

TEST_F(LevelOneWindow, HighlightOptionsComeFromTheStockWatchTemplateSection)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    // This window opens before any key is written. Its values are what a later window must show
    // for keys that the section lacks.
    CLevelOneFrame* before = OpenFromMenu();
    ASSERT_NE(before, nullptr);
    const int type = before->HiliteType, duration = before->HiliteDuration, basedOn = before->BasedOn;
    const bool finite = before->FiniteHilite, bidAsk = before->HiliteBidAsk;

    const std::pair<const TCHAR*, const TCHAR*> keys[] = {
        {_T("HiliteSymbol"), _T("1")}, {_T("HiliteLast"), _T("2")}, {_T("HiliteBidAsk"), _T("0")},
        {_T("HiliteHiLow"), _T("1")},  {_T("HiliteDuration"), _T("8")}, {_T("Hilite"), _T("1")},
        {_T("HiliteAlerts"), _T("1")}, {_T("HiliteBuy"), _T("1")},   {_T("HiliteSell"), _T("1")},
        {_T("HiliteOpgInd"), _T("1")}, {_T("HiliteBuyDay"), _T("1")}, {_T("HiliteSellDay"), _T("1")},
    };
    // The keys must be written before the next window is opened, as the options are expected to be
    // in place as soon as it is up.
    for (const auto& [key, value] : keys)
        ASSERT_TRUE(WritePrivateProfileString(_T("StockWatch-0"), key, value, ini));
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->HiliteSymbol && frame->HiliteLast && frame->HiliteHiLow && frame->HiliteAlerts);
    EXPECT_TRUE(frame->HiliteBuy && frame->HiliteSell && frame->HiliteOpgInd && frame->HiliteBuyDay
                && frame->HiliteSellDay);
    EXPECT_FALSE(frame->HiliteBidAsk);
    EXPECT_EQ(frame->HiliteDuration, 8);
    EXPECT_EQ(frame->Hilite, 1);
    // Keys the section lacks keep the window's own values.
    EXPECT_EQ(frame->HiliteType, type);
    EXPECT_EQ(frame->BasedOn, basedOn);
    EXPECT_EQ(frame->FiniteHilite, finite);
    // This check and the next guard the ones above: if the window's own values were already false
    // and 8, those would pass without the section being read.
    EXPECT_NE(bidAsk, frame->HiliteBidAsk);
    EXPECT_NE(duration, frame->HiliteDuration);

    // The duration read is what a quote's highlight counters take.
    ASSERT_TRUE(WritePrivateProfileString(_T("StockWatch-0"), _T("HiliteType"), _T("3"), ini));
    ASSERT_TRUE(WritePrivateProfileString(_T("StockWatch-0"), _T("FiniteHilite"), _T("1"), ini));
    CLevelOneFrame* third = OpenFromMenu();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->HiliteType, 3);
    EXPECT_TRUE(third->FiniteHilite);
    ASSERT_TRUE(LoadSymbol(*third, _T("AAPL"))) << H.LogText();
    CQuoteMsg quote;
    // The symbol and source are copied from the quote the window's row holds, so that the message
    // matches the row.
    quote.Sym = third->Row().Quote->Sym;
    quote.QuoteSource = third->Row().Quote->QuoteSource;
    // Marks the bid as the field the message carries. The bid's counter then starts at 8, the
    // HiliteDuration written earlier, which is still in the section.
    quote.Valid1 = CQuoteMsg::BidValid;
    third->OnUpdateMsg(&quote, 0);
    EXPECT_EQ(third->Row().BidHilite, 8);
}

// A quote bar hidden and saved stays hidden in the next window of the
// section; shown again and saved, it shows.
TEST_F(LevelOneWindow, TheQuoteBarOpensAsItWasSaved)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Looks at the bar's own style bit. IsWindowVisible would also need the parent windows to be
    // visible, and so could report a bar that is switched on as hidden.
    const auto shown = [](CLevelOneFrame& frame) {
        return (frame.QuoteBar().GetStyle() & WS_VISIBLE) != 0;
    };
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(shown(*frame));
    // The order matters: the first round hides and saves, so the second starts with a window that
    // came up hidden and has something to show again.
    for (bool hide : {true, false}) {
        // The command toggles the bar, so it is sent only when the bar is not yet as wanted. Round
        // one: shown and to be hidden, sent; round two: hidden and to be shown, sent.
        if (shown(*frame) == hide)
            frame->SendMessage(WM_COMMAND, 32779);
        ASSERT_EQ(shown(*frame), !hide);
        frame->SendMessage(WM_CLOSE);
        qel::gui::PumpPending();
        // The default of -1 tells a key that was never written from a saved 0.
        EXPECT_EQ(GetPrivateProfileInt(_T("OrderEntry-0"), _T("ShowQuote"), -1, H.Global->LastStateIni), hide ? 0 : 1);
        // The closed window's pointer is replaced by the new window, which this round checks and
        // the next round works on.
        frame = OpenFromMenu();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(shown(*frame), !hide);
    }
}

// The window shows the Level I icon (804), small and large.
TEST_F(LevelOneWindow, TheWindowShowsTheLevelOneIcon)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CLevelOneFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    // Loaded without LR_SHARED, so this handle is the test's own and has to be destroyed. It only
    // proves that the icon exists; the window's handles are compared separately.
    const HANDLE icon = ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(804), IMAGE_ICON, 16, 16, 0);
    ASSERT_NE(icon, nullptr) << "the module holds icon 804";
    ::DestroyIcon(static_cast<HICON>(icon));
    // Without this, a window with no icon would pass the next check, as null would equal null.
    ASSERT_NE(frame->LargeIcon, nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(frame->SendMessage(WM_GETICON, ICON_BIG)), frame->LargeIcon);
    EXPECT_EQ(reinterpret_cast<HICON>(frame->SendMessage(WM_GETICON, ICON_SMALL)), frame->SmallIcon);
}
