// The chain build from quote replies and the live quotes: the build steps
// on timer 20, pairing by put/call code, expired options, the first option
// request, pushed quotes and their highlights, and a symbol change in the
// middle of a build.
#include "OptionChainFixture.h"

#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Gui/WindowTesting.h"

#include <algorithm>

namespace {

using namespace optionchain_test;

TEST_F(OptionChainWindow, OpensFromTheMenuInPlaceOfItsStandIn)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr) << "the option chain window, not a stand-in ";
    EXPECT_EQ(frame->WindowKind, 139);
    // The fatal check comes first because the lines below dereference the view.
    ASSERT_NE(frame->ChainView(), nullptr);
    EXPECT_EQ(frame->ChainView()->ChainGrid().GetColumnCount(), COptionsChainView::ChainColumnCount);
    EXPECT_EQ(frame->ChainView()->ChainGrid().GetItemText(0, COptionsChainView::DescColumn), CString(_T("Description")));
}

TEST_F(OptionChainWindow, AFreshChainHeadsSymbolAndExchangesOnTheLeftAndPricesOnTheRight)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    COptionsChainFrame* frame = OpenFromMenu();
    ASSERT_NE(frame, nullptr);
    COptionsChainView* view = frame->ChainView();
    ASSERT_NE(view, nullptr);
    // Headings repeat: kinds 9 and 109 are both "B Ex", 10 and 110 both "A Ex". A column is
    // therefore looked up by its kind, never by its heading.
    struct Case {
        int kind;
        const char* heading;
        UINT alignment;
    };
    const Case cases[] = {
        {0, "Sym", DT_LEFT},   {9, "B Ex", DT_LEFT},    {10, "A Ex", DT_LEFT},
        {109, "B Ex", DT_LEFT}, {110, "A Ex", DT_LEFT}, {4, "Bid", DT_RIGHT},
    };
    for (const Case& c : cases) {
        const int column = view->GetChainColumnIndex(c.kind);
        ASSERT_GE(column, 0) << c.kind;
        EXPECT_EQ(view->ChainGrid().GetItemText(0, column), CString(c.heading)) << c.kind;
        // DT_LEFT is 0 and cannot be tested as a bit, so left alignment shows as neither the
        // centre nor the right bit being set.
        EXPECT_EQ(view->ChainGrid().GetItemFormat(0, column) & (DT_CENTER | DT_RIGHT), c.alignment)
            << c.heading << " (kind " << c.kind << ")";
    }
}

// With 2,500 keys and 1,000 per step, 1,500 and then 500 remain, and the third step takes the rest
// and stops the timer itself.
TEST_F(OptionChainWindow, BuildsDistinctKeysInStepsOfAThousandThenStopsTheTimer)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    auto chain = Chain(Calls(2500));
    m_frame->OnReplyMsg(chain.get());
    // The first step runs with the reply.
    EXPECT_EQ(view->HolderCount(), 1500u);
    EXPECT_TRUE(m_frame->BuildTimerRunning());
    // Steps are called directly instead of waiting for the timer, which makes the count after each
    // one exact.
    view->BuildChainStep();
    EXPECT_EQ(view->HolderCount(), 500u);
    EXPECT_TRUE(m_frame->BuildTimerRunning());
    view->BuildChainStep();
    EXPECT_EQ(view->HolderCount(), 0u);
    EXPECT_FALSE(m_frame->BuildTimerRunning());
    // One expiry: its header and the 2,500 strikes, sorted by strike.
    ASSERT_EQ(view->ChainRowCount(), 1 + 1 + 2500);
    // Row 0 holds the column headings and row 1 the expiry header, so the strikes fill rows 2 to
    // 2501.
    EXPECT_TRUE(view->IsHeaderRow(1));
    EXPECT_EQ(view->OptionRowCount(), 2500u);
    // Starts at row 3 because row 2 is the first strike and has none before it. One flag collects
    // all 2,499 comparisons, so a wrong order gives one failure and not thousands.
    bool sorted = true;
    for (int r = 3; r < view->ChainRowCount(); ++r)
        sorted = sorted && view->DescCell(r - 1)->Strike < view->DescCell(r)->Strike;
    EXPECT_TRUE(sorted);
}

TEST_F(OptionChainWindow, PairsByPutCallCodeAndDropsExpiredOptions)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    const CStringA week = DayText(7);
    const CStringA today = DayText(0);
    // The names are kept in variables because the same symbols are needed again for the expected
    // rows.
    const char* put40 = Name(week, 'P', "40");
    const char* call40 = Name(week, 'C', "40");
    const char* put45 = Name(week, 'P', "45");
    const char* call55 = Name(today, 'C', "55");
    const char* call60 = Name(week, 'C', "60");
    // Options meet under a key of expiry and strike. One option, or a call with a put, makes a row
    // whatever their order in the reply; two calls, or a third option, spoil the key and it gets
    // none. Of the ten options here four survive: the call at 55, both sides at 40 and the put at
    // 45.
    auto chain = Chain({
        {put40, week, 40, 'P'},                           // a put listed before its call
        {call40, week, 40, 'C'},
        {put45, week, 45, 'P'},                           // a lone put
        {Name(DayText(-1), 'C', "50"), DayText(-1), 50, 'C'}, // expired yesterday
        {call55, today, 55, 'C'},                         // expires today
        {call60, week, 60, 'C'},                          // two calls under one key: no row
        {call60, week, 60, 'C'},
        {Name(week, 'C', "65"), week, 65, 'C'},
        {Name(week, 'P', "65"), week, 65, 'P'},
        {Name(week, 'P', "65.0"), week, 65, 'P'},         // three under one key: no row
    });
    m_frame->OnReplyMsg(chain.get());
    EXPECT_FALSE(m_frame->BuildTimerRunning());
    const std::string c40 = call40, p40 = put40, p45 = put45, c55 = call55;
    // Each entry is "call|put" with a missing side left empty. Today's expiry sorts before next
    // week's, and the day that has passed leaves not even a header.
    const std::vector<std::string> want = {"header", c55 + "|", "header", c40 + "|" + p40, "|" + p45};
    EXPECT_EQ(RowSymbols(*view), want);
    // Counts option symbols and not grid rows: the three strike rows hold four options, as strike
    // 40 has both sides.
    EXPECT_EQ(view->OptionRowCount(), 4u);
}

TEST_F(OptionChainWindow, AsksForTheDefaultStrikesAroundTheLastPriceInOneRequest)
{
    COptionsChainView* view = OpenWithUnderlying(100);
    ASSERT_NE(view, nullptr) << H.LogText();
    // The settings must be in place before the reply is handed over, because the request for
    // quotes follows from the build.
    view->Settings.Strikes = 5;
    // Only the first month is expanded, so the calls 40 days out must not appear in the request.
    view->Settings.Expanded = 1;
    std::vector<Option> options;
    std::vector<std::string> want;
    // Strikes run from 80 to 120 in steps of 2. With the last price at 100, five rows up are 100
    // to 108 and five down are 90 to 98, which makes 20 symbols for both sides.
    for (int strike = 80; strike <= 120; strike += 2) {
        for (char side : {'C', 'P'}) {
            options.push_back({Name(DayText(7), side, std::to_string(strike)), DayText(7), double(strike), side});
            // Five rows from 100 up and five below, both sides, in the
            // first month only, are asked for.
            if (strike >= 90 && strike <= 108)
                want.push_back(std::string(options.back().Sym) + "@O");
        }
        options.push_back({Name(DayText(40), 'C', std::to_string(strike)), DayText(40), double(strike), 'C'});
    }
    auto chain = Chain(options);
    m_frame->OnReplyMsg(chain.get());
    // One request, of the level 1 quotes of the rows around the money.
    std::string joined;
    // Both lists are sorted before comparing, so the test does not depend on the order of symbols
    // within the request.
    std::sort(want.begin(), want.end());
    for (const std::string& w : want)
        joined += (joined.empty() ? "" : ",") + w;
    // The request is looked for while messages are pumped, since it need not have gone out when
    // OnReplyMsg returns.
    ASSERT_TRUE(H.PumpUntil([&] {
        for (std::string asked : QuoteRequests()) {
            const std::size_t blank = asked.find(' ');
            std::vector<std::string> syms;
            // Cuts the symbol list at its commas. The last symbol has no comma after it and ends
            // at the blank, which is why the nearer of the two is taken.
            for (std::size_t at = 0; at < blank;) {
                const std::size_t comma = std::min(asked.find(',', at), blank);
                syms.push_back(asked.substr(at, comma - at));
                at = comma + 1;
            }
            std::sort(syms.begin(), syms.end());
            std::string sorted;
            for (const std::string& sym : syms)
                sorted += (sorted.empty() ? "" : ",") + sym;
            // The whole set has to match within a single request; symbols spread over several
            // requests would not pass.
            if (sorted == joined && asked.substr(blank) == " 1 1 1")
                return true;
        }
        return false;
    })) << ::testing::PrintToString(QuoteRequests());
    // The rows stay hidden until their quotes come.
    EXPECT_EQ(view->ChainGrid().GetRowHeight(3), 0);
}

TEST_F(OptionChainWindow, QuotesRevealRowsAndPushedQuotesMarkOnlyTheirRow)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    // A finite highlight of 4 gives the countdown a known start, which the ticks below use up.
    view->Settings.FiniteHilite = true;
    view->Settings.HiliteDuration = 4;
    auto chain = Chain({{"SYNC40", DayText(7), 40, 'C'}, {"SYNC45", DayText(7), 45, 'C'}});
    m_frame->OnReplyMsg(chain.get());
    // Heading, expiry header, then SYNC40 in row 2 and SYNC45 in row 3; the row numbers below rest
    // on this.
    ASSERT_EQ(view->ChainRowCount(), 4);

    // The spread pane's reply changes nothing.
    auto spread = Quotes({"SYNC40"});
    // The request id tells the spread pane's replies from the chain's. Even with a symbol of the
    // chain in it, this one must neither reveal the row nor set QuotesArrived.
    spread->RqstId = -4;
    m_frame->OnReplyMsg(spread.get());
    EXPECT_EQ(view->ChainGrid().GetRowHeight(2), 0);
    EXPECT_FALSE(m_frame->QuotesArrived);

    auto quotes = Quotes({"SYNC40"});
    m_frame->OnReplyMsg(quotes.get());
    EXPECT_GT(view->ChainGrid().GetRowHeight(2), 0);
    // SYNC45 was not in the reply, so its row stays at height 0.
    EXPECT_EQ(view->ChainGrid().GetRowHeight(3), 0);
    EXPECT_TRUE(m_frame->QuotesArrived);

    // Building and revealing may have marked rows; clearing them leaves only what the pushed quote
    // marks.
    view->ClearDirtyRows();
    CQuoteMsg pushed;
    pushed.Sym = "SYNC45";
    pushed.QuoteSource = 'O';
    // Only the bid is flagged as valid, so the bid countdown starts at 4 while the one for the
    // last price stays 0.
    pushed.Valid1 = CQuoteMsg::BidValid;
    view->OnQuoteMsg(&pushed);
    EXPECT_EQ(view->DirtyRows(), std::unordered_set<int>{3});
    const CSwRow* row = view->FindOptionRow(_T("SYNC45"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->BidHilite, 4);
    EXPECT_EQ(row->LastHilite, 0);

    // The one-second tick ends the countdown and marks the row again.
    view->ClearDirtyRows();
    // Three ticks pass without marking anything. Only the fourth, which brings the countdown from
    // 4 to 0, marks the row so that the highlight is painted away.
    for (int tick = 0; tick < 3; ++tick)
        m_frame->OnTick1s();
    EXPECT_TRUE(view->DirtyRows().empty());
    m_frame->OnTick1s();
    EXPECT_EQ(row->BidHilite, 0);
    EXPECT_EQ(view->DirtyRows(), std::unordered_set<int>{3});

    // A symbol neither in the chain nor the underlying does nothing.
    view->ClearDirtyRows();
    pushed.Sym = "ELSE";
    view->OnQuoteMsg(&pushed);
    EXPECT_TRUE(view->DirtyRows().empty());
}

TEST_F(OptionChainWindow, HidesRowsWithoutBidsAndReleasesTheirQuotes)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.ShowZeroBids = false;
    H.Global->StationCfg.Features3 |= COptionsChainFrame::NoReleaseFlag; // keep the own request to look at
    const char* call40 = Name(DayText(7), 'C', "40");
    const char* put40 = Name(DayText(7), 'P', "40");
    const char* call45 = Name(DayText(7), 'C', "45");
    // The fifth value is the bid. Strike 40 has 0 on both sides and is to be hidden; strike 45 has
    // 1.5 on its only side and stays.
    auto chain = Chain({{call40, DayText(7), 40, 'C', 0}, {put40, DayText(7), 40, 'P', 0},
                        {call45, DayText(7), 45, 'C', 1.5}});
    m_frame->OnReplyMsg(chain.get());
    auto quotes = Quotes({call40, put40, call45});
    m_frame->OnReplyMsg(quotes.get());
    // Rows without bids are hidden on the blink tick, so it has to run after the quotes have
    // arrived.
    m_frame->OnBlinkTimer();
    EXPECT_EQ(view->ChainGrid().GetRowHeight(2), 0);
    EXPECT_GT(view->ChainGrid().GetRowHeight(3), 0);
    std::vector<std::string> released;
    for (const CStringA& s : m_frame->OwnRequest().Syms)
        released.push_back(s.GetString());
    // The release names both sides of the hidden row, in the "@O" form used to ask for them, and
    // nothing of strike 45.
    EXPECT_EQ(released, (std::vector<std::string>{std::string(call40) + "@O", std::string(put40) + "@O"}));
    // The row can still be found after hiding; it has lost its quote, not its place in the chain.
    EXPECT_EQ(view->FindOptionRow(CString(call40))->Quote, nullptr) << "the side lets go before the release";
}

TEST_F(OptionChainWindow, ANewSymbolInTheMiddleOfABuildLeavesOnlyTheNewChain)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    auto old = Chain(Calls(1500, "SYN"));
    m_frame->OnReplyMsg(old.get());
    // The first step took 1,000 of the 1,500 keys, so the symbol changes while 500 are still
    // waiting.
    ASSERT_TRUE(m_frame->BuildTimerRunning());
    // The change has to drop the waiting keys and stop the timer as well as clear the grid;
    // otherwise a later step would add rows of the old symbol to the new chain.
    m_frame->SetSymbol(_T("NEWSYM"), false, false);
    EXPECT_FALSE(m_frame->BuildTimerRunning());
    EXPECT_EQ(view->HolderCount(), 0u);
    // Only the heading row is left.
    EXPECT_EQ(view->ChainRowCount(), 1);
    EXPECT_FALSE(view->HasOptionRows());
    EXPECT_EQ(view->UnderlyingRow().Symbol, CString(_T("NEWSYM")));
    // A chain of the old underlying that comes late is not built.
    auto late = Chain(Calls(3, "LATE"), "SYN");
    // The reply belongs to SYN while the window now shows NEWSYM, so it must be ignored even
    // though its options are well formed.
    m_frame->OnReplyMsg(late.get());
    EXPECT_EQ(view->ChainRowCount(), 1);
}

TEST_F(OptionChainWindow, TheDescriptionColumnPaintsEachMonthsMarkAndColours)
{
    COptionsChainView* view = OpenWithUnderlying(100);
    ASSERT_NE(view, nullptr) << H.LogText();
    ShowAt(*m_frame, 40, 40, 1000, 400);
    view->Settings.Expanded = 1;
    // A month a week away, and one whose expiry is no date.
    const CStringA week = DayText(7);
    // "20991399" has a month 13 and a day 99. It still gets a header and a strike row, with "?" in
    // place of the date.
    auto chain = Chain({{Name(week, 'C', "100"), week, 100, 'C'}, {"SYNBAD", "20991399", 100, 'C'}});
    m_frame->OnReplyMsg(chain.get());
    ASSERT_TRUE(H.PumpUntil([&] { return !m_frame->BuildTimerRunning(); }));
    // A header and a strike for each of the two months. The fatal check protects the fixed row
    // numbers that follow.
    ASSERT_EQ(RowSymbols(*view).size(), 4u) << ::testing::PrintToString(RowSymbols(*view));
    const int first = COptionsChainView::FirstRow, strike = first + 1, unusable = first + 2;
    ASSERT_TRUE(view->IsHeaderRow(first));
    ASSERT_TRUE(view->IsHeaderRow(unusable));
    EXPECT_EQ(view->DescCell(unusable)->DisplayedText(), CString(_T("?")));
    EXPECT_STREQ(CStringA(view->DescCell(unusable + 1)->ExpiryDate), "20991399") << "the strike row keeps its option's";
    auto quotes = Quotes({Name(week, 'C', "100")});
    m_frame->OnReplyMsg(quotes.get());
    // The strike row must have a height before its pixels are read, and only its quote gives it
    // one.
    ASSERT_GT(view->ChainGrid().GetRowHeight(strike), 0);
    // The grid draws again after the blink tick's zero-bid pass.
    m_frame->OnBlinkTimer();

    CGridCtrl& grid = view->ChainGrid();
    // Rectangles are asked for anew before each set of checks, so the sample points follow the
    // grid's present layout.
    const auto rectOf = [&](int row) {
        CRect rect;
        grid.GetCellRect(row, COptionsChainView::DescColumn, &rect);
        return rect;
    };
    // The refresh timer repaints; here the picture does.
    const auto paint = [&] {
        grid.Invalidate();
        return qel::gui::GrabWindow(grid.GetSafeHwnd(), TRUE);
    };
    // Held by reference, so the colours compared are the ones the view itself paints with.
    const COcSettings& settings = view->Settings;
    {
        const qel::gui::CWindowImage image = paint();
        const CRect open = rectOf(first), closed = rectOf(unusable), row = rectOf(strike);
        // The marks are probed relative to the middle of each header row, so the offsets do not
        // depend on where the row lies.
        const int m1 = (open.top + open.bottom) / 2, m2 = (closed.top + closed.bottom) / 2;
        // Right of the text, the backgrounds: the description's, orange
        // under "?".
        EXPECT_EQ(image.GetPixel(open.right - 2, m1), settings.SkinDescBack);
        EXPECT_EQ(image.GetPixel(closed.right - 2, m2), RGB(255, 128, 0));
        EXPECT_EQ(image.GetPixel(row.right - 2, (row.top + row.bottom) / 2), settings.SkinDescBack);
        // The expanded month's filled mark, the collapsed one's open mark.
        EXPECT_EQ(image.GetPixel(open.left + 8, m1 + 3), settings.SkinDescText);
        // Two probes tell the marks apart. The filled one shows the text colour low on the right
        // and plain background at its upper left.
        EXPECT_EQ(image.GetPixel(open.left + 4, m1 - 1), settings.SkinDescBack) << "the filled mark is right-angled";
        EXPECT_EQ(image.GetPixel(closed.left + 8, m2 + 3), RGB(255, 128, 0));
        // The open mark has a black edge on its left, while the probe low on the right sees the
        // orange behind it.
        EXPECT_EQ(image.GetPixel(closed.left + 4, m2), RGB(0, 0, 0));
        // No mark on a strike row.
        EXPECT_EQ(image.GetPixel(row.left + 8, (row.top + row.bottom) / 2 + 3), settings.SkinDescBack);
    }
    // Monthly expirations on their own colour; a selected row blue.
    view->Settings.ShowMonthly = true;
    grid.SetSelectedRange(strike, 0, strike, COptionsChainView::ChainColumnCount - 1, TRUE);
    grid.Invalidate();
    {
        // An image is a snapshot, so the changed setting and selection need a new one.
        const qel::gui::CWindowImage image = paint();
        const CRect open = rectOf(first), row = rectOf(strike), closed = rectOf(unusable);
        EXPECT_EQ(image.GetPixel(open.right - 2, (open.top + open.bottom) / 2), settings.SkinMonthlyColor);
        EXPECT_EQ(image.GetPixel(row.right - 2, (row.top + row.bottom) / 2), RGB(0, 114, 198));
        // The colour of an unusable date wins over the monthly one.
        EXPECT_EQ(image.GetPixel(closed.right - 2, (closed.top + closed.bottom) / 2), RGB(255, 128, 0));
    }
}


// Which pushed quotes restart a row's last-price countdown: an
// extended-hours trade only while those trades count, and nothing from an
// exchange the station may not see (whose quote marks no row either).
TEST_F(OptionChainWindow, PushedQuotesHighlightByWhatTheyCarryAndWhoMaySeeThem)
{
    COptionsChainView* view = OpenWithUnderlying();
    ASSERT_NE(view, nullptr) << H.LogText();
    view->Settings.FiniteHilite = true;
    view->Settings.HiliteDuration = 4;
    CSwRow* row = ShowOneCall(*view);
    ASSERT_NE(row, nullptr);
    // Looks upwards from 1 for the first exchange the station has no access to. It stops at 127,
    // the id the other cases use as one that is seen, and then the check below fails.
    int hidden = 1;
    while (H.Global->StationCfg.GetExchangeAccess(hidden) && hidden < 127)
        ++hidden;
    ASSERT_LT(hidden, 127) << "an exchange the station may not see";
    // Either the trade flag or a size is enough to start the countdown at 4. With PrePostTrades
    // off the same quote leaves it at 0 but still marks the row, while an unseen exchange does
    // neither.
    struct Case {
        const char* What;
        BYTE Valid1;
        int ExtLastSize;
        bool PrePost;
        int Exchange;
        int Last;
        bool Dirty;
    } cases[] = {
        {"an extended-hours trade", CQuoteMsg::ExtTradeValid, -1, true, 127, 4, true},
        {"an extended-hours size", 0, 300, true, 127, 4, true},
        {"an extended-hours trade not counted", CQuoteMsg::ExtTradeValid, 300, false, 127, 0, true},
        {"a trade on an unseen exchange", CQuoteMsg::LastValid, -1, true, hidden, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        H.Global->Settings.PrePostTrades = c.PrePost;
        // All cases share one row, so a 4 left by the case before would hide a countdown that
        // failed to start, or fake one that should not.
        row->ClearCountdowns();
        view->ClearDirtyRows();
        CQuoteMsg pushed;
        pushed.Sym = "SYNC40";
        pushed.QuoteSource = 'O';
        pushed.Valid1 = c.Valid1;
        pushed.ExtLastSize = c.ExtLastSize;
        pushed.ExchangeId = c.Exchange;
        // Sent through the frame as an arriving message would be, not straight to the view's
        // OnQuoteMsg.
        m_frame->OnUpdateMsg(&pushed, 0);
        EXPECT_EQ(row->LastHilite, c.Last);
        EXPECT_EQ(view->DirtyRows().count(row->GridRow), c.Dirty ? 1u : 0u);
    }
}


// Outside manager mode a window registers for its accounts' position
// messages, and a position the connect server pushes links the option's
// row; in manager mode, in which Manager runs, it registers for none.
TEST_F(OptionChainWindow, OutsideManagerModeTheWindowTakesItsAccountsPositions)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    // Accounts come from the server after the login, so the map may still be empty when LogIn
    // returns.
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.m_mapAccounts.GetCount() > 0; })) << "the trader's accounts";
    CString account;
    // Takes whichever account the map lists first; the test works with any of them.
    if (POSITION pos = H.Global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr) {
        CAcctItem* item = nullptr;
        H.Global->Cache.m_mapAccounts.GetNextAssoc(pos, account, item);
    }
    ASSERT_FALSE(account.IsEmpty());
    // Walks the linked destinations registered for this account's position messages and looks for
    // the frame's id. No entry at all counts as not registered.
    const auto registered = [&](const COptionsChainFrame& frame) {
        const CRegEntry* entry = H.Global->RegTable->Lookup(account, MsgTypes::PositionMsg);
        for (const CRegDest* d = entry != nullptr ? entry->FirstDest : nullptr; d != nullptr; d = d->Next)
            if (d->Window == frame.GetFrameId())
                return true;
        return false;
    };
    // The order matters: the window opened last, outside manager mode, is the registered one, and
    // the rest of the test uses it.
    for (bool manager : {true, false}) {
        SCOPED_TRACE(manager ? "manager mode" : "outside manager mode");
        H.Global->ManagerMode = manager;
        m_frame = OpenFromMenu();
        ASSERT_NE(m_frame, nullptr);
        EXPECT_EQ(registered(*m_frame), !manager);
    }
    // The last window, outside manager mode, on a chain of one call.
    COptionsChainView* view = m_frame->ChainView();
    GiveUnderlying(*view, 40);
    CSwRow* row = ShowOneCall(*view);
    ASSERT_NE(row, nullptr);
    // The account's own positions.
    auto* accounts = static_cast<CComboBox*>(view->GetDlgItem(1260));
    ASSERT_NE(accounts, nullptr);
    ASSERT_GE(accounts->SelectString(-1, account), 0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the notification is sent by hand to
    // make the view take over the account.
    view->SendMessage(WM_COMMAND, MAKEWPARAM(1260, CBN_SELCHANGE), reinterpret_cast<LPARAM>(accounts->GetSafeHwnd()));
    ASSERT_EQ(view->Account, account);
    // No position is linked yet, so the link awaited below can only come from the pushed message.
    ASSERT_EQ(row->AcctPosition, nullptr);
    view->ClearDirtyRows();
    CPositionMsg position;
    position.Acct = CStringA(account);
    position.Sym = "SYNC40";
    position.Instrument = 'O';
    position.SharesBot = 3;
    position.RecordId = 1;
    CStringA bytes;
    // The position travels as encoded bytes through the connect server, which puts decoding and
    // the registration under test too.
    ASSERT_TRUE(position.QelEncode(bytes));
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);
    // The length is passed explicitly because encoded bytes may contain zeros, at which a plain C
    // string would end.
    cs->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    ASSERT_TRUE(H.PumpUntil([&] { return row->AcctPosition != nullptr; })) << H.LogText();
    EXPECT_EQ(view->DirtyRows().count(row->GridRow), 1u);
    H.Global->ManagerMode = true;
}

} // namespace
