// The Level 2 window's hot keys: the order a row builds against the bar,
// the position and the quote; the send path's symbols, waiting, repeats
// and swipe lists; the load path with its price steps; the special
// actions and the cancels; a hot key order and a "Cxl All" after the demo
// login that reach the peers.
#include "../TestHotKeys.h"
#include "LevelTwoFixture.h"

#include "../PeerWindowSupport.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <cstring>
#include <functional>
#include <memory>

namespace {

using namespace leveltwo_test;

// The conversion goes through the ANSI code page, which is enough for the plain ASCII texts
// compared here. As std::string, gtest prints both sides readably when a check fails.
std::string Narrow(const CString& text) { return std::string(CStringA(text).GetString()); }

CString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

// Fixture for a logged-in Level 2 window with a hot key table of its own. A test calls
// OpenWithSymbol before anything else, because SetPosition and SymbolBox go through m_frame
// without checking it. Rows are then added by id and fired by that id, either through the view's
// methods or as WM_COMMAND.
class LevelTwoHotKeys : public LevelTwoWindow {
protected:
    void SetUp() override
    {
        // The base goes first, since the lines below already use H.Global.
        LevelTwoWindow::SetUp();
        InstallOrderSend(*H.Global);
        // Modal dialogs are answered with IDOK by the hook, so no test waits for a user.
        H.Global->ModalDialogHook = [](CDialog*) { return IDOK; };
        m_hotKeys.Install();
        qel::gui::ClearMessageBoxAnswers();
        // Answers queued and boxes recorded before this point are dropped, so that they cannot be
        // taken for those of the test.
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        m_hotKeys.Uninstall();
        qel::gui::ClearMessageBoxAnswers();
        // The swipe list test allocates its list with new and leaves the pointer in the settings,
        // so the lists are cleared here, while the base fixture is still up.
        H.Global->Settings.ClearSwipeLists();
        LevelTwoWindow::TearDown();
    }

    // Brings the window to one known state: IBM quoted, account DEMO-A1, destination NSDQ, DAY,
    // 100 shares at 10.50. Any step that fails gives nullptr, so tests assert the result before
    // they touch m_frame.
    CLevelTwoFrame* OpenWithSymbol()
    {
        // The accounts arrive after the login, so their presence in the cache is awaited before
        // the bar's account box is filled from them.
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A3") != nullptr; }))
            return nullptr;
        m_frame = OpenFromMenu();
        if (m_frame == nullptr)
            return nullptr;
        m_frame->ShowControlBar(&m_frame->OrderEntryBar, TRUE, FALSE);
        CLevelTwoView& view = *m_frame->View;
        view.ChangeSymbol(L"IBM", false, false);
        // The quote comes asynchronously: the row may hold none yet, or still one for another
        // symbol, so both are checked.
        if (!H.PumpUntil([&] { return view.QuoteRow->Quote != nullptr && view.QuoteRow->Quote->Sym == "IBM"; }))
            return nullptr;
        // The destination records are set up before the bar's boxes are filled, so that the tests
        // can choose these five names.
        for (const char* dest : {"NSDQ", "ARCA", "EDGX", "BATS", "NYSE"})
            trading_test::DestRecord(*H.Global, dest, dest).Tif = _T("DAY");
        COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
        bar.FillDestinations(CString());
        bar.FillAccounts();
        // With 3 a repeated load steps the price; the load path test switches to 2 to show a load
        // without a step.
        view.ButtonHilite = 3;
        view.PriceDef = false;
        bar.AccountBox.SetWindowText(_T("DEMO-A1"));
        COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
        bar.QtyBox.SetWindowText(_T("100"));
        bar.SetPriceText(_T("10.50"));
        // With 0 the symbol box is emptied after a send. The value 2 leaves the symbol in place,
        // which tests that send several times for IBM rely on.
        H.Global->Settings.LevelTwoAfterAction = 2;
        H.Global->Settings.HkRepeatBox = false;
        // Boxes shown while logging in and opening are discarded, so Boxes() later holds just what
        // the test caused.
        qel::gui::TakeMessageBoxRecords();
        return m_frame;
    }
    // The reference is to the table's own row, so edits made after the call are what a press of
    // that id sees. Tests keep several references and write to them after adding further rows, so
    // a row must not move when another is added.
    CHotKeyRow& AddRow(int id)
    {
        CHotKeyRow& row = m_hotKeys.AddRow(id);
        // A fixed price keeps a row independent of the live quote unless the test gives it a
        // keyword.
        row.PriceBase = _T("10.25");
        row.Account = _T("DEMO-A1");
        return row;
    }
    CHotKeyRow& AddSpecial(int id, int code)
    {
        CHotKeyRow& row = AddRow(id);
        row.Kind = CHotKeyRow::SpecialKind;
        row.Action = code;
        return row;
    }
    // The window's symbol position of DEMO-A1.
    void SetPosition(int shares)
    {
        // ASSERT in this helper leaves the helper but not the calling test, which goes on with the
        // position unchanged.
        CItemInfo* item = nullptr;
        ASSERT_TRUE(H.Global->Cache.m_mapItemInfo.Lookup(L"DEMO-A1", item) && item != nullptr);
        // The position is looked up by symbol and instrument together, so the instrument is taken
        // from the window's quote; with another one the window would not find this position.
        const char instrument = m_frame->View->QuoteRow->Quote->Instrument;
        CPositionItemEx* position = H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", instrument);
        // An existing position is reused, so repeated calls do not add a second IBM entry. A new
        // one is handed to the account's list and not deleted here.
        if (position == nullptr) {
            position = new CPositionItemEx;
            position->Sym = "IBM";
            position->Instrument = instrument;
            item->Positions.AddTail(position);
        }
        // The value replaces the old position and is not added to it; a negative number is a short
        // position.
        position->Position = shares;
    }
    // Rebuilt from what the peers have received at each call. Tests therefore note the size before
    // a press and look at what came after it.
    std::vector<CPeerFrame> Orders() const { return trading_test::ReceivedOrders(Peers); }
    // Succeeds with more orders than asked for. Where a surplus order would be wrong, the test
    // pumps again and then compares the exact count.
    bool WaitForOrders(std::size_t count)
    {
        return H.PumpUntil([&] { return Orders().size() >= count; });
    }
    // Reading also empties the record, so a second call gives an empty string. Each text ends in a
    // bar: two boxes A and B give "A|B|". Streamed behind an assertion it is evaluated on failure
    // alone, so a passing assertion leaves the records for the next check.
    std::string Boxes()
    {
        std::string texts;
        for (const qel::gui::MessageBoxRecord& box : qel::gui::TakeMessageBoxRecords())
            texts += Narrow(box.text) + "|";
        return texts;
    }
    CString SymbolBox() const { return TextOf(*m_frame->LevelOneBar.GetDlgItem(IDC_L2_SYMBOL)); }

    hotkeytest::CTestHotKeys m_hotKeys;
    CHotKeyTable& m_table = m_hotKeys.table;
    // Null until OpenWithSymbol has opened the window.
    CLevelTwoFrame* m_frame = nullptr;
};

// ------------------------------------------------------ the order of a row

TEST_F(LevelTwoHotKeys, ARowsOrderFollowsThePositionTheBarAndTheQuote)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // One row edit against one state of position and bar. The closing actions ignore the row's
    // quantity: -300 gives a buy of 300, half of 350 gives 175, or 200 when RoundUp lifts it to
    // the next hundred, and a flat position gives side T with 0 shares. A quantity of -3 takes the
    // 100 from the bar.
    struct Case {
        const char* what;
        int position;
        bool roundUp;
        std::function<void(CHotKeyRow&)> edit;
        const wchar_t* barPrice;
        const wchar_t* barTif;
        char side;
        int qty;
        // With -1 the limit and stop prices are left unchecked as well.
        int priceType; // -1 not checked
        double lmt, stp;
    } const cases[] = {
        {"Close Pos of -300 buys 300", -300, false, [](CHotKeyRow& r) { r.Action = 7; }, L"10.50", L"DAY", 'B', 300,
         -1, 0, 0},
        {"Close Half of 350 with RoundUp", 350, true, [](CHotKeyRow& r) { r.Action = 8; }, L"10.50", L"DAY", 'S', 200,
         -1, 0, 0},
        {"Close Half of 350", 350, false, [](CHotKeyRow& r) { r.Action = 8; }, L"10.50", L"DAY", 'S', 175, -1, 0, 0},
        {"Close Pos flat", 0, false, [](CHotKeyRow& r) { r.Action = 7; }, L"10.50", L"DAY", 'T', 0, -1, 0, 0},
        {"(Current) on a plain price", 0, false,
         [](CHotKeyRow& r) {
             // The bar's 10.00 plus the row's 0.05 gives a limit of 10.05.
             r.PriceBase = _T("(Current)");
             r.PriceOffset = 0.05;
         },
         L"10.00", L"DAY", 'B', 100, PriceTypes::Lmt, 10.05, 0},
        {"(Current) keeps MKT", 0, false,
         [](CHotKeyRow& r) {
             // A market price has no number to add to, so the offset is dropped and both prices
             // stay 0.
             r.PriceBase = _T("(Current)");
             r.PriceOffset = 0.05;
         },
         L"MKT", L"DAY", 'B', 100, PriceTypes::Mkt, 0, 0},
        {"STP in a Current time in force", 0, false,
         [](CHotKeyRow& r) {
             // The bar's time in force box can also hold a price type. Taken over as "Current",
             // STP makes the bar's 10.40 the stop price and leaves the limit at 0.
             r.Tif = _T("Current");
             r.PriceBase = _T("Current");
         },
         L"10.40", L"STP", 'B', 100, PriceTypes::LmtStp, 0, 10.40},
        {"Current quantity", 0, false, [](CHotKeyRow& r) { r.Qty = -3; }, L"10.50", L"DAY", 'B', 100, -1, 0, 0},
    };
    int id = 11100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPosition(c.position);
        H.Global->Settings.RoundUp = c.roundUp;
        bar.SetPriceText(c.barPrice);
        // SelectPrefix chooses among the box's entries, so a text such as STP has to be added
        // first if the list lacks it.
        if (bar.TifBox.FindStringExact(-1, c.barTif) < 0)
            bar.TifBox.AddString(c.barTif);
        COrderEntryDlgBar::SelectPrefix(bar.TifBox, c.barTif);
        // This is a copy: the edit changes just the row handed to BuildHotKeyOrder and leaves the
        // table's row as AddRow made it.
        CHotKeyRow row = AddRow(++id);
        c.edit(row);
        COrderMsg order;
        ASSERT_TRUE(view.BuildHotKeyOrder(row, CString(), order)) << Boxes();
        EXPECT_EQ(order.Side, c.side);
        EXPECT_EQ(order.Qty, c.qty);
        EXPECT_EQ(std::string(order.Sym.GetString()), "IBM");
        EXPECT_EQ(order.Source, 'C');
        if (c.priceType >= 0) {
            EXPECT_EQ(order.PriceType, c.priceType);
            EXPECT_NEAR(order.LmtPrice, c.lmt, 1e-9);
            EXPECT_NEAR(order.StpPrice, c.stp, 1e-9);
        }
        if (std::wcscmp(c.barTif, L"STP") == 0) {
            EXPECT_EQ(order.Tif, 'D') << "a type in the box sends DAY";
        }
    }
    // The blocks below count on a flat position and unrounded quantities.
    H.Global->Settings.RoundUp = false;
    SetPosition(0);

    // A price expression in the bar keeps its base and adds the offset.
    {
        // The offsets add up: 0.02 from the bar and 0.05 from the row put the limit at the bid
        // plus 0.07. The sum is checked only when the window has a bid.
        bar.SetPriceText(_T("(Bid) + 0.02"));
        CHotKeyRow row = AddRow(11201);
        row.PriceBase = _T("(Current)");
        row.PriceOffset = 0.05;
        COrderMsg order;
        ASSERT_TRUE(view.BuildHotKeyOrder(row, CString(), order));
        const double bid = view.GetBestBidPrice();
        if (bid > 0) {
            EXPECT_NEAR(order.LmtPrice, bid + 0.07, 1e-6);
        }
    }

    // Buying power at market: the ask prices the quantity; without any
    // price the hot key is refused.
    bar.SetPriceText(_T("10.50"));
    {
        CHotKeyRow row = AddRow(11202);
        // A quantity of -6 asks for 25 percent of the buying power, as the expected value below
        // shows. Turning that into shares needs a price, and a market order brings none of its
        // own, so the ask is used.
        row.Qty = -6;
        row.PriceBase = _T("MKT");
        COrderMsg order;
        ASSERT_TRUE(view.BuildHotKeyOrder(row, CString(), order)) << Boxes();
        const double ask = view.GetBestAskPrice();
        // An ask of 0 would make the comparison below meaningless.
        EXPECT_GT(ask, 0);
        EXPECT_EQ(order.Qty, H.Global->CalcQtyFromPercent(25, ask, _T("DEMO-A1"), _T("IBM"),
                                                          qel::AnsiToWide(order.Currency), _T('B'), _T('E')));
        // Both quote prices are zeroed and the setting that lets the book supply the best prices
        // is turned off, so no source of a price is left. The quote is not put back here; a block
        // added after this one cannot count on its prices.
        view.QuoteRow->Quote->AskPrice = 0;
        view.QuoteRow->Quote->BidPrice = 0;
        const bool bookBbo = H.Global->Settings.LevelTwoLevelTwoBBO;
        H.Global->Settings.LevelTwoLevelTwoBBO = false;
        // The answer is queued before the call, because the box opens inside BuildHotKeyOrder.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        COrderMsg none;
        EXPECT_FALSE(view.BuildHotKeyOrder(row, CString(), none));
        EXPECT_EQ(Boxes(), "There is no price to compute the buying power quantity from.|");
        H.Global->Settings.LevelTwoLevelTwoBBO = bookBbo;
    }

    // "Default" account with "[Best]" is refused.
    {
        CHotKeyRow row = AddRow(11203);
        row.Account = _T("Default");
        row.Dest = _T("[Best]");
        qel::gui::QueueMessageBoxAnswer(IDOK);
        COrderMsg order;
        EXPECT_FALSE(view.BuildHotKeyOrder(row, CString(), order));
        EXPECT_EQ(Boxes(), "Account cannot be 'Default' when using destination '[Best]'.|");
    }
}

// ------------------------------------------------------------ the send path

TEST_F(LevelTwoHotKeys, TheSendPathsSymbolsWaitingAndCopies)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    // The blanks around the word check that the symbol is trimmed before it is compared with the
    // keyword.
    CHotKeyRow& current = AddRow(11001);
    current.Symbol = _T("  Current ");
    std::size_t before = Orders().size();
    // Through the view's commands: the secondary range sends.
    view.SendMessage(WM_COMMAND, 11001 + CHotKeyTable::SecondaryOffset);
    // Sending is asynchronous, so Orders().back() is this order only after the wait.
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes() << H.LogText();
    EXPECT_EQ(Orders().back().Field("Sym"), "IBM");
    EXPECT_NE(Orders().back().Field("Tracking").find("(L2OE-Hotkey)"), std::string::npos);
    EXPECT_EQ(Narrow(current.Symbol), "  Current ") << "the table keeps its row";

    // An empty symbol is the window's.
    CHotKeyRow& empty = AddRow(11002);
    empty.Symbol.Empty();
    before = Orders().size();
    // The same send path as the command above, called directly with the plain row id and without
    // the offset.
    view.OnSendHotKey(11002);
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes();
    EXPECT_EQ(Orders().back().Field("Sym"), "IBM");
    EXPECT_EQ(Narrow(SymbolBox()), "IBM");

    // Another symbol: the symbol box takes it and the order goes for it once
    // its level 1 reply came (here the quote cache answers at once).
    CHotKeyRow& other = AddRow(11003);
    other.Symbol = _T("AAPL");
    other.PriceBase = _T("MKT");
    before = Orders().size();
    view.OnSendHotKey(11003);
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes() << H.LogText();
    EXPECT_EQ(Orders().back().Field("Sym"), "AAPL");
    // The wait has to be over once the order went out; left set, it would block the next send.
    EXPECT_FALSE(view.PendingGroupHotKey.Set);
    EXPECT_EQ(Narrow(SymbolBox()), "AAPL");

    // While a hot key waits, another send is ignored, a reply for another
    // symbol runs nothing, and the reply for its symbol runs the row that
    // waited, not the last pressed.
    CHotKeyRow& second = AddRow(11004);
    // The two quantities tell the rows apart: 333 belongs to the waiting row, 444 to the one
    // pressed during the wait.
    second.Qty = 444;
    other.Qty = 333;
    // The wait is armed by hand because the cache answers at once here, and a real press would be
    // through before the next line.
    view.PendingGroupHotKey.Arm(_T("AAPL"), 11003);
    before = Orders().size();
    view.OnSendHotKey(11004);
    EXPECT_FALSE(m_frame->RunPendingAction(_T("MSFT")));
    // Pumping gives an order sent by mistake the time to arrive; without it the unchanged count
    // would prove nothing.
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);
    EXPECT_TRUE(m_frame->RunPendingAction(_T("AAPL")));
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes();
    qel::gui::PumpPending();
    // WaitForOrders is content with more than one, so the exact count shows that the ignored press
    // was not sent later.
    EXPECT_EQ(Orders().size(), before + 1);
    EXPECT_EQ(Orders().back().Field("Qty"), "333");
    EXPECT_FALSE(view.PendingGroupHotKey.Set);
}

TEST_F(LevelTwoHotKeys, RepeatsAndSwipeListsAndTheAfterStep)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    CHotKeyRow& thrice = AddRow(11001);
    thrice.Repeat = 3;
    // With the repeat right and the question on: asked once, three orders.
    H.Global->StationCfg.Features |= 0x2000000u;
    H.Global->Settings.HkRepeatBox = true;
    qel::gui::QueueMessageBoxAnswer(IDYES);
    std::size_t before = Orders().size();
    view.OnSendHotKey(11001);
    // Boxes() behind this assertion is not evaluated when it passes, so the question is still on
    // record for the next line.
    ASSERT_TRUE(WaitForOrders(before + 3)) << Boxes() << H.LogText();
    EXPECT_EQ(Boxes(), "Are you sure you want to send this order 3 times?|");
    // Declined: nothing.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    before = Orders().size();
    view.OnSendHotKey(11001);
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before);
    // Discards the declined question, so that the empty result expected below speaks for the third
    // press alone.
    Boxes();
    // Without the right: one order, no question, the table's row still 3.
    H.Global->StationCfg.Features &= ~0x2000000u;
    before = Orders().size();
    view.OnSendHotKey(11001);
    ASSERT_TRUE(WaitForOrders(before + 1));
    qel::gui::PumpPending();
    EXPECT_EQ(Orders().size(), before + 1);
    EXPECT_EQ(Boxes(), "");
    // The missing right limits what is sent and must not be written back to the stored row.
    EXPECT_EQ(thrice.Repeat, 3);
    H.Global->Settings.HkRepeatBox = false;

    // Six swipe destinations, four taken; AfterAction 0 empties the symbol
    // once, after the last, so all four went for IBM.
    H.Global->StationCfg.Features2 |= 0x1;
    H.Global->StationCfg.Features5 |= 0x10;
    // The pointer goes into the settings and is not deleted in this test; TearDown clears the
    // lists.
    auto* six = new CStringList;
    for (LPCTSTR dest : {_T("ARCA"), _T("EDGX"), _T("BATS"), _T("NYSE"), _T("NSDQ"), _T("ARCA")})
        six->AddTail(dest);
    H.Global->Settings.SwipeLists.SetAt(_T("FAN6"), six);
    CHotKeyRow& fan = AddRow(11002);
    // A destination that is the name of a swipe list spreads the row over the list's entries, one
    // order each.
    fan.Dest = _T("FAN6");
    H.Global->Settings.LevelTwoAfterAction = 0;
    before = Orders().size();
    view.OnSendHotKey(11002);
    ASSERT_TRUE(WaitForOrders(before + 4)) << Boxes() << H.LogText();
    // The wait ends at four orders; the extra pump lets a fifth one show up in the comparison
    // below.
    qel::gui::PumpPending();
    std::vector<std::string> dests;
    for (std::size_t i = before; i < Orders().size(); ++i) {
        dests.push_back(Orders()[i].Field("Dest"));
        EXPECT_EQ(Orders()[i].Field("Sym"), "IBM");
    }
    EXPECT_EQ(dests, (std::vector<std::string>{"ARCA", "EDGX", "BATS", "NYSE"}));
    EXPECT_EQ(Narrow(SymbolBox()), "") << "the after-send step ran";
    H.Global->StationCfg.Features5 &= ~0x10u;
    H.Global->Settings.LevelTwoAfterAction = 2;
}

// ------------------------------------------------------------ the load path

TEST_F(LevelTwoHotKeys, TheLoadPathFillsTheBarAndStepsItsPrice)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CHotKeyRow& step = AddRow(11001);
    // The step a repeated load of the same row adds to the price in the bar, separate from the
    // row's fixed PriceOffset.
    step.PriceInc = 0.01;
    step.PriceBase = _T("(Bid)");
    step.Qty = 300;
    // Keeps the price in the bar as keyword and offset. As a number it would follow the live bid
    // and could not be compared as text.
    view.PriceAsNum = false;
    H.Global->Settings.LevelTwoExemptBtn = true;
    // The bar starts without a quantity, so the 300 found after the load must come from the row.
    bar.QtyBox.SetWindowText(CString());
    view.SendMessage(WM_COMMAND, 11001); // the primary range loads
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "300");
    EXPECT_TRUE(bar.BuyHilite);
    EXPECT_EQ(Narrow(bar.PriceText()), "(Bid)");
    EXPECT_EQ(view.Book.ActiveHotKeyRow, 11001);
    // The first load put the plain "(Bid)" in the bar. These two each add 0.01, which makes 0.02.
    view.OnLoadHotKey(11001);
    view.OnLoadHotKey(11001);
    EXPECT_EQ(Narrow(bar.PriceText()), Narrow(PriceAndIncToStr(_T("(Bid)"), 0.02)));
    // On the sell side the step goes the other way: 0.02 becomes 0.01.
    bar.HighlightSide(IDC_L2_SELL);
    view.OnLoadHotKey(11001);
    EXPECT_EQ(Narrow(bar.PriceText()), Narrow(PriceAndIncToStr(_T("(Bid)"), 0.01)));
    view.ButtonHilite = 2;
    view.OnLoadHotKey(11001);
    EXPECT_EQ(Narrow(bar.PriceText()), Narrow(PriceAndIncToStr(_T("(Bid)"), 0.01))) << "no step";
    view.ButtonHilite = 3;

    // BUY CVR latches BC; BUY- latches none.
    CHotKeyRow& cover = AddRow(11002);
    cover.Action = 57;
    view.OnLoadHotKey(11002);
    EXPECT_TRUE(bar.BcHilite);
    CHotKeyRow& minus = AddRow(11003);
    minus.Action = 4;
    view.OnLoadHotKey(11003);
    // The BC latched by the previous load must be released too, not just left without company.
    EXPECT_FALSE(bar.BuyHilite || bar.SellHilite || bar.ShortHilite || bar.BcHilite || bar.ExHilite);

    // A "Current" time in force keeps the box even when a "Default" price
    // names a stop.
    CHotKeyRow& keep = AddRow(11004);
    keep.Tif = _T("Current");
    keep.PriceBase = _T("Default");
    view.PriceDef = true;
    // Both sides get the same price and stop flag, so the result does not depend on which side the
    // load settles on.
    view.BuyPrice = _T("10.10");
    view.BuyStp = 1;
    view.SellPrice = _T("10.10");
    view.SellStp = 1;
    COrderEntryDlgBar::SelectPrefix(bar.TifBox, _T("DAY"));
    view.OnLoadHotKey(11004);
    EXPECT_EQ(Narrow(TextOf(bar.TifBox)), "DAY");
    // Turned off again for the loads below, which start from the price field.
    view.PriceDef = false;

    // "Default" account with "[Best]" stops after the destination.
    CHotKeyRow& best = AddRow(11005);
    best.Account = _T("Default");
    best.Dest = _T("[Best]");
    // A quantity the bar does not hold: if 700 does not appear, the load stopped before it reached
    // the quantity.
    best.Qty = 700;
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("ARCA"));
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnLoadHotKey(11005);
    EXPECT_EQ(Boxes(), "Account cannot be 'Default' when using destination '[Best]'.|");
    EXPECT_NE(Narrow(TextOf(bar.QtyBox)), "700");

    // A "(Current)" price adds the row's offset to what the price field shows.
    CHotKeyRow& shown = AddRow(11007);
    shown.PriceBase = _T("(Current)");
    shown.PriceOffset = 0.05;
    const CString expression = PriceAndIncToStr(_T("(Bid)"), 0.02);
    // Pairs of what the price field holds and what the load leaves there: "(Bid)" with 0.02
    // becomes 0.07, 10 becomes 10.05, while MKT and an empty field have nothing to add to and stay
    // as they are.
    const struct {
        CString field;
        CString loaded;
    } currents[] = {{expression, PriceAndIncToStr(_T("(Bid)"), 0.07)},
                    {_T("10"), DoubleToString(10.05, false)},
                    {_T("MKT"), _T("MKT")},
                    {CString(), CString()}};
    for (const auto& c : currents) {
        SCOPED_TRACE(Narrow(c.field));
        // Set anew on each pass, because the load writes its result into the same field and the
        // offsets would otherwise pile up.
        bar.SetPriceText(c.field);
        view.OnLoadHotKey(11007);
        EXPECT_EQ(Narrow(bar.PriceText()), Narrow(c.loaded));
    }

    // With PriceAsNum a price and a stop limit price with an offset load
    // as the keyword's value plus the offset.
    CHotKeyRow& numeric = AddRow(11008);
    numeric.PriceBase = _T("(Bid)");
    numeric.PriceOffset = 0.05;
    // With this type the row has two prices: the price field takes the one from PriceBase, and
    // PrefBox takes the stop limit price from StopBase.
    numeric.PriceType = 3;
    numeric.StopBase = _T("(Bid)");
    numeric.StopOffset = -0.10;
    view.PriceAsNum = true;
    const CString account = TextOf(bar.AccountBox);
    // The expected values start from the view's own reading of the keyword, taken just before the
    // load, so the test needs no fixed market price.
    const double bid = view.ResolveBidAskKeyword(_T("(Bid)"), 0, view.QuoteRecord(), account);
    // The lower bound also keeps the second price, the bid less 0.10, above zero.
    ASSERT_GT(bid, 0.5) << "the window's symbol has a bid";
    view.OnLoadHotKey(11008);
    EXPECT_NEAR(StringToDouble(bar.PriceText()), bid + 0.05, 1e-6) << Narrow(bar.PriceText());
    EXPECT_NEAR(StringToDouble(TextOf(bar.PrefBox)), bid - 0.10, 1e-6) << Narrow(TextOf(bar.PrefBox));
    view.PriceAsNum = false;

    // An algo row is never loaded.
    CHotKeyRow& algo = AddRow(11006);
    algo.Algo = true;
    qel::gui::QueueMessageBoxAnswer(IDOK);
    view.OnLoadHotKey(11006);
    EXPECT_EQ(Boxes(), "Algo hotkeys can only be loaded in Algo Order Entry.|");
}

// A loaded row takes its side, latched button and quantity from the
// position of the row's own account, not the bar's.
TEST_F(LevelTwoHotKeys, TheLoadPathSidesByTheRowsAccountsPosition)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // Names the latched button, or "none". If several were latched, the first in this order would
    // be reported.
    const auto latched = [&bar] {
        return std::string(bar.BuyHilite     ? "BUY"
                           : bar.SellHilite  ? "SELL"
                           : bar.ShortHilite ? "SHRT"
                           : bar.BcHilite    ? "BC"
                           : bar.ExHilite    ? "EX"
                                             : "none");
    };
    // The row's 500 shares show whether the position was used: closing 300 gives 300, closing half
    // gives 150, a short of 200 gives 200 and a flat position 0, while actions 65 and 5 keep the
    // 500. Half comes out as 150 only with RoundUp off.
    struct Case {
        const char* what;
        // barButton is the side latched before the load, -1 for none. In the flat case BUY is
        // latched first, so that SHRT must come from the load.
        int action, qty, position, barButton;
        const char* button;
        const char* shownQty;
    } const cases[] = {
        {"Close Pos of a long", 7, 500, 300, -1, "SELL", "300"},
        {"Close Half of a long", 8, 500, 300, -1, "SELL", "150"},
        {"Close Pos of a short", 7, 500, -200, -1, "BUY", "200"},
        {"Close Pos when flat", 7, 500, 0, IDC_L2_BUY, "SHRT", "0"},
        {"the latched side", 65, 500, 300, IDC_L2_SELL, "SELL", "500"},
        {"SELL+ releases the buttons", 5, 500, 300, IDC_L2_BUY, "none", "500"},
    };
    int id = 11300;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPosition(c.position);
        // The bar starts on another account than the row's DEMO-A1, which holds the position set
        // above. A load that looked at the bar's account would work from the wrong position.
        bar.AccountBox.SetWindowText(_T("DEMO-A3"));
        bar.HighlightSide(c.barButton);
        CHotKeyRow& row = AddRow(++id);
        row.Action = c.action;
        row.Qty = c.qty;
        m_frame->View->SendMessage(WM_COMMAND, id);
        EXPECT_EQ(Narrow(TextOf(bar.AccountBox)), "DEMO-A1");
        // The frame's shown position has to follow the account the load has just put in the bar.
        EXPECT_EQ(m_frame->OrderPosition, c.position);
        EXPECT_EQ(latched(), c.button);
        EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), c.shownQty);
    }
    SetPosition(0);
}

// A row whose destination comes out empty leaves the destination box
// without a choice: the bar never takes the box's first destination.
TEST_F(LevelTwoHotKeys, ALoadedEmptyDestinationLeavesTheBoxUnchosen)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    // With several entries, a box left without a choice can be told from one that fell back to its
    // first entry.
    ASSERT_GT(bar.DestBox.GetCount(), 1);
    CHotKeyRow& blank = AddRow(11401);
    // An empty text is the beginning of any name, so choosing by prefix would match the first
    // entry. The load has to treat it as a case of its own.
    blank.Dest = CString();
    blank.Qty = 200;
    ASSERT_EQ(Narrow(TextOf(bar.DestBox)), "NSDQ");
    m_frame->View->SendMessage(WM_COMMAND, 11401);
    EXPECT_EQ(Narrow(TextOf(bar.QtyBox)), "200") << "the row was loaded";
    EXPECT_EQ(bar.DestBox.GetCurSel(), CB_ERR);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "");
    // A named destination is still chosen by its beginning.
    CHotKeyRow& named = AddRow(11402);
    named.Dest = _T("ED");
    m_frame->View->SendMessage(WM_COMMAND, 11402);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "EDGX");
}

// ------------------------------------------------------ special hot keys

// "[Best]" takes the price of the book row it chose as the row shows it,
// in the decimals of the row's own price type.
TEST_F(LevelTwoHotKeys, TheBestKeywordTakesTheChosenRowsPriceInItsDecimals)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    // The setting is remembered and put back at the end of the test.
    const bool takeJoin = s.TakeJoin;
    s.TakeJoin = true; // buying takes the asks
    CBookUpdateMsg update = BookEntry("IBM", "XTWO", 'S', 10.25, 12);
    m_frame->OnUpdateMsg(&update, 0);
    ASSERT_FALSE(view.Book.AskBook.IsEmpty());
    // "[Best]" is expected to choose the head of the ask book, so the test's own entry has to be
    // there before the key is pressed.
    ASSERT_EQ(Narrow(view.Book.AskBook.GetHead()->Participant), "XTWO");
    CHotKeyRow& best = AddRow(11020);
    best.PriceBase = _T("[Best]");
    view.PriceAsNum = false;
    view.SendMessage(WM_COMMAND, 11020);
    EXPECT_TRUE(bar.BuyHilite);
    // The expected text is built with the window's precision, since the bar shows a formatted
    // price and not the bare number.
    EXPECT_EQ(Narrow(bar.PriceText()), Narrow(H.Global->FormatPriceEx(10.25, view.Precision)));
    // The load also marks the book row whose price it took.
    EXPECT_TRUE(view.Book.AskBook.GetHead()->KeywordMark);
    s.TakeJoin = takeJoin;
}

// An order book row the book does not show (size 0, on line 0) is passed
// over: "[Best]" takes the first shown row.
TEST_F(LevelTwoHotKeys, TheBestKeywordPassesOverAnOrderBookRowNotShown)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;
    CSettings& s = H.Global->Settings;
    const bool takeJoin = s.TakeJoin;
    s.TakeJoin = true;
    CBookUpdateMsg update = BookEntry("IBM", "XTWO", 'S', 10.25, 12);
    m_frame->OnUpdateMsg(&update, 0);
    // At 10.20 this ask sorts ahead of the 10.25 one and becomes the head of the book. Taking the
    // head without looking at whether it is shown would load 10.20.
    CBookUpdateMsg order = BookEntry("IBM", "XORD", 'S', 10.20, 12);
    order.DisplayType = 4;
    order.Number = 0;
    order.Size = 0;
    m_frame->OnUpdateMsg(&order, 0);
    ASSERT_EQ(Narrow(view.Book.AskBook.GetHead()->Participant), "XORD");
    CHotKeyRow& best = AddRow(11021);
    best.PriceBase = _T("[Best]");
    view.PriceAsNum = false;
    view.SendMessage(WM_COMMAND, 11021);
    EXPECT_EQ(Narrow(bar.PriceText()), Narrow(H.Global->FormatPriceEx(10.25, view.Precision)));
    // The head was passed over, so the mark must not be on it either.
    EXPECT_FALSE(view.Book.AskBook.GetHead()->KeywordMark);
    s.TakeJoin = takeJoin;
}

TEST_F(LevelTwoHotKeys, SpecialCodesAndCancels)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    COrderEntryDlgBar& bar = m_frame->OrderEntryBar;

    // Next Dest wraps; Prev Dest from the first goes to the last.
    AddSpecial(11001, 52);
    AddSpecial(11002, 53);
    // With an empty cycle list the keys walk through the whole destination box, so both ends can
    // be tested: from the last entry to 0, and from 0 back to the last.
    H.Global->Settings.DestMapList.RemoveAll();
    bar.DestBox.SetCurSel(bar.DestBox.GetCount() - 1);
    view.OnSendHotKey(11001);
    EXPECT_EQ(bar.DestBox.GetCurSel(), 0);
    view.OnSendHotKey(11002);
    EXPECT_EQ(bar.DestBox.GetCurSel(), bar.DestBox.GetCount() - 1);
    // A cycle list gives its first entry for a text it does not hold.
    H.Global->Settings.DestMapList.AddTail(_T("EDGX"));
    H.Global->Settings.DestMapList.AddTail(_T("BATS"));
    // NSDQ is not in the cycle list, so the next press starts at its first entry, EDGX, and the
    // one after it moves on to BATS.
    COrderEntryDlgBar::SelectPrefix(bar.DestBox, _T("NSDQ"));
    view.OnSendHotKey(11001);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "EDGX");
    view.OnSendHotKey(11001);
    EXPECT_EQ(Narrow(TextOf(bar.DestBox)), "BATS");
    H.Global->Settings.DestMapList.RemoveAll();

    // Aggregate twice restores; another window's code does nothing.
    AddSpecial(11003, 62);
    const bool was = view.Aggregate;
    view.OnSendHotKey(11003);
    EXPECT_NE(view.Aggregate, was);
    EXPECT_TRUE(view.ResizePending);
    // The load path runs a special row just as the send path does, so this second press undoes the
    // first.
    view.OnLoadHotKey(11003);
    EXPECT_EQ(view.Aggregate, was);
    AddSpecial(11004, 12); // another window's action
    view.OnSendHotKey(11004);
    EXPECT_EQ(view.Aggregate, was);

    // The cancels: the question, caption and No by default; off, no question.
    struct Case {
        int code;
        const char* question;
        const char* caption;
    } const cases[] = {
        {22, "Are you sure you want to cancel all of the open orders for IBM?", "Cancel All Open Orders Confirmation"},
        {23, "Are you sure you want to cancel all of the open BUY orders for IBM?",
         "Cancel All Open BUY Orders Confirmation"},
        {56, "Are you sure you want to cancel all of the open best SELL and SHORT orders for IBM?",
         "Cancel All Open Best SELL and SHORT Orders Confirmation"},
        {63, "Are you sure you want to cancel the open outside orders for IBM?",
         "Cancel Open Outside Orders Confirmation"},
        {66, "Are you sure you want to cancel all of the open orders for IBM?", "Cancel All Open Orders Confirmation"},
    };
    H.Global->Settings.MultiCxlConfirm = true;
    int id = 11100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        AddSpecial(++id, c.code);
        // No is answered, so these passes check the box and leave the open orders alone.
        qel::gui::QueueMessageBoxAnswer(IDNO);
        view.OnSendHotKey(id);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(Narrow(boxes[0].text), c.question);
        EXPECT_EQ(Narrow(boxes[0].caption), c.caption);
        // The second button of the question is No, so pressing Enter by accident cancels nothing.
        EXPECT_NE(boxes[0].type & MB_DEFBUTTON2, 0u);
    }
    H.Global->Settings.MultiCxlConfirm = false;
    // Id 11101 is the first case above, code 22, because the id is raised before each row is
    // added. No answer is queued, since no box may appear.
    view.OnSendHotKey(11101);
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty());
    H.Global->Settings.MultiCxlConfirm = true;
}

// ------------------------------------------------------- end to end

TEST_F(LevelTwoHotKeys, AfterTheDemoLoginCxlAllCancelsTheWindowsOpenOrder)
{
    ASSERT_NE(OpenWithSymbol(), nullptr) << H.LogText();
    CLevelTwoView& view = *m_frame->View;
    CHotKeyRow& buy = AddRow(11001);
    buy.PriceBase = _T("1.00"); // far from the market: stays open
    std::size_t before = Orders().size();
    view.OnSendHotKey(11001);
    ASSERT_TRUE(WaitForOrders(before + 1)) << Boxes() << H.LogText();
    // Counts the cached open orders for IBM. GetNextAssoc moves pos on by itself, and entries
    // without an order are skipped.
    auto openOrders = [&] {
        int open = 0;
        auto& orders = H.Global->Cache.m_mapOpenOrders[0];
        for (POSITION pos = orders.GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* order = nullptr;
            orders.GetNextAssoc(pos, key, order);
            if (order != nullptr && order->Sym == "IBM")
                ++open;
        }
        return open;
    };
    // The peer having the order does not mean the cache lists it yet. Without this wait the count
    // could still be 0 and the final check would pass before anything was cancelled.
    ASSERT_TRUE(H.PumpUntil([&] { return openOrders() > 0; })) << H.LogText();
    AddSpecial(11002, 22);
    // The confirmation is off, so the cancel goes out without a queued answer.
    H.Global->Settings.MultiCxlConfirm = false;
    view.OnSendHotKey(11002);
    // The order leaves the cache only after the cancel has gone to the peer and its update has
    // come back, hence the pumping.
    EXPECT_TRUE(H.PumpUntil([&] { return openOrders() == 0; })) << H.LogText();
    H.Global->Settings.MultiCxlConfirm = true;
}

} // namespace
