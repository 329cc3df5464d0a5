/*
 * End-to-end tests that send option spreads to peers running in the test and check both the order
 * built and the frames that come back. BuildVertical logs in, opens the chain window and fills a
 * row by hand, which several tests change and pass straight to SendSpreadOrder.
 * AddVerticalFromMenu instead drives the menu, the pane's grids and the send button. BuildVertical
 * has to run first, since it sets m_chain, the window that the rest of the code works on. Message
 * boxes are answered from a queue filled before the action that shows them.
 */
#include "OptionChainFixture.h"
#include "../../framework/controls/ControlsTestSupport.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/market/optionchain/OcSpreadView.h"
#include "FrontEnd/Manager/market/optionchain/OptionChainIds.h"
#include "FrontEnd/Manager/market/optionchain/SpreadOrder.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Manager/trading/orders/SpreadShapes.h"
#include "Platform/Core/Profile.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace optionchain_test;

namespace {

// The leg of a chain option as the pane reads it.
CSpreadLeg LegOf(const CSwRow& row, const wchar_t* side)
{
    // A row without a quote still gives a leg with its side and a ratio of 1, but HasQuote is
    // false and the contract fields keep their defaults.
    CSpreadLeg leg;
    leg.Side = side;
    leg.Ratio = L"1";
    leg.HasQuote = row.Quote != nullptr;
    if (row.Quote != nullptr) {
        const CQuoteInfo& q = *row.Quote;
        leg.Symbol = CString(q.Sym);
        leg.Underlying = CString(qel::quote::Underlying(q));
        leg.Maturity = CString(qel::quote::ExpireDate(q));
        leg.PutCall = static_cast<TCHAR>(qel::quote::PutCall(q));
        leg.Strike = qel::quote::StrikePrice(q);
        leg.Bid = q.BidPrice;
        leg.Ask = q.AskPrice;
        leg.SharesPerContract = 100;
        leg.Multiplier = 100;
    }
    return leg;
}

// Keeps the one chain window that a test works on and the steps the tests share. The helpers
// return false instead of asserting, so each caller wraps them in ASSERT_TRUE and adds its own
// failure text.
class SpreadSend : public OptionChainWindow {
protected:
    // What every connect server sent: the program logs in to one of them.
    std::vector<CPeerFrame> ServerSent() const
    {
        // Frames are copied into one list, server after server, so their order in it is not the
        // order of time across servers.
        std::vector<CPeerFrame> sent;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->SentFrames())
                sent.push_back(f);
        return sent;
    }
    // A BUY vertical of the first two calls of SPY's first expiry.
    bool BuildVertical(CSpreadOrderRow& row)
    {
        // Two waits are needed: the chain must first have its 13 rows and a stopped build timer,
        // and only then can the calls in rows 2 and 3 be waited on for their quotes. LegOf would
        // otherwise copy legs without quotes.
        if (!LogIn())
            return false;
        COptionsChainFrame* frame = OpenFromMenu();
        if (frame == nullptr)
            return false;
        // Set before the waits, so the member points at the window even when a later step fails
        // and this returns false.
        m_chain = frame;
        COptionsChainView* view = frame->ChainView();
        view->SetSymbolText(_T("SPY"), false);
        frame->SetSymbol(CString(), false, false);
        if (!H.PumpUntil([&] { return view->ChainRowCount() == 1 + 2 + 10 && !frame->BuildTimerRunning(); }))
            return false;
        if (!H.PumpUntil([&] {
                return view->CallRowOf(2) != nullptr && view->CallRowOf(2)->Quote != nullptr
                    && view->CallRowOf(3) != nullptr && view->CallRowOf(3)->Quote != nullptr;
            }))
            return false;
        // 40913 is the command the menu sends for a vertical and also the strategy number a spread
        // row carries. The row is filled directly and the pane is not touched.
        row.Strategy = 40913;
        row.Name = _T("VERTICAL");
        row.Under = _T("SPY");
        row.Side = _T("BUY");
        row.Qty = _T("2");
        // The price is an expression, not a number. The middle of 0.90/1.20 is 1.05, the same as
        // Mid, and adding 0.05 gives the limit of 1.10 that the first test expects.
        row.Price = _T("(MidBA) + 0.05");
        row.ImpBidAsk = _T("0.90/1.20");
        row.Mid = _T("1.05");
        row.Acct = _T("DEMO-A2");
        row.Dest = _T("OPTX");
        row.Tif = _T("DAY");
        row.Display = _T("Ordr qty");
        row.Legs = {LegOf(*view->CallRowOf(2), L"BUY"), LegOf(*view->CallRowOf(3), L"SELL")};
        return true;
    }
    // The menu's vertical on the focused chain row, in the pane as its only
    // spread, routed and priced at `price`.
    bool AddVerticalFromMenu(const wchar_t* price)
    {
        // Needs m_chain from BuildVertical and a pane without spreads, because the row count below
        // is checked for exactly one spread. The quantity, account, destination and time in force
        // match those of BuildVertical's row.
        COptionsChainView* view = m_chain->ChainView();
        COcSpreadView* pane = m_chain->SpreadView();
        // The menu command builds the spread from the focused option, so the focus goes to the
        // first call's row before the command is sent.
        view->ChainGrid().SetFocusCell(2, 1);
        if (view->GetFocusedOption() == nullptr)
            return false;
        // SendMessage returns only when the command has been handled, dialog included, so the
        // press of OK has to be arranged before it.
        PressOkWhenShown(_T("VERTICAL SPREAD"));
        view->SendMessage(WM_COMMAND, 40913);
        CGridCtrl& grid = pane->SpreadGrid();
        // Three rows are the top row 0, the spread in row 1 and its legs row 2. A count above
        // three means that an earlier spread is still in the pane.
        if (grid.GetRowCount() != 3 || !pane->IsSpreadComplete(1)) // both legs bound to the peers' quotes
            return false;
        const std::vector<std::pair<int, const wchar_t*>> fields = {
            {COcSpreadView::QtyColumn, L"2"}, {COcSpreadView::AcctColumn, L"DEMO-A2"},
            {COcSpreadView::DestColumn, L"OPTX"}, {COcSpreadView::TifColumn, L"DAY"},
            {COcSpreadView::PriceColumn, price}};
        // The constants name kinds of column, and SpreadColumnIndex turns each into its position
        // in the grid, so they must not be used as cell indexes directly.
        for (const auto& [kind, text] : fields)
            grid.SetItemText(1, COcSpreadView::SpreadColumnIndex(kind), text);
        return true;
    }
    // The message boxes shown since the last call, one a line.
    static std::string BoxTexts()
    {
        // Used as failure text after a send. Reading the records also takes them, so a second call
        // shows only newer boxes.
        std::string boxes;
        for (const auto& record : qel::gui::TakeMessageBoxRecords())
            boxes += std::string(CStringA(record.text).GetString()) + "\n";
        return boxes;
    }
    // Null until BuildVertical has opened the window; the SELL test uses that to open it only on
    // its first pass.
    COptionsChainFrame* m_chain = nullptr;
};

TEST_F(SpreadSend, AVerticalReachesThePeersAsOneOrderWithItsLegs)
{
    CSpreadOrderRow row;
    ASSERT_TRUE(BuildVertical(row)) << H.LogText();
    std::vector<std::string> asked;
    // Answers Yes to anything, but the test expects no question at all: a valid vertical passes
    // every check silently.
    const CSpreadAsk ask = [&](const CString& text, const CString&, UINT) {
        asked.push_back(std::string(CStringA(text).GetString()));
        return IDYES;
    };
    // Counted before the send, so the checks below hold however many orders the peers already
    // have.
    const std::size_t before = Peers.ReceivedOrders().size();
    COrderMsg order;
    const CString result = SendSpreadOrder(*H.Global, m_chain, 0x8000, row, ask, &order);
    // A non-empty result means the spread got past the local checks; a spread they stop returns an
    // empty string. The first question is shown as the reason if there was one, otherwise the log.
    EXPECT_FALSE(result.IsEmpty()) << (asked.empty() ? H.LogText() : asked.front());
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(asked.empty()) << asked.front();
    EXPECT_EQ(order.OrderFlags2 & 0x08, 0x08);
    EXPECT_EQ(order.Instrument, 'O');
    EXPECT_EQ(order.Source, 'M');
    EXPECT_EQ(order.Sym, "VERTICAL");
    EXPECT_EQ(order.Side, 'B');
    EXPECT_EQ(order.Qty, 2);
    EXPECT_EQ(order.Display, 2) << "\"Ordr qty\" shows the whole order";
    EXPECT_DOUBLE_EQ(order.LmtPrice, 1.10);
    EXPECT_EQ(order.Tracking.Find("Chain"), 6) << "the pre-trade check wraps it in its log line";
    EXPECT_EQ(order.LegList.GetCount(), 2);
    // Only the first eleven characters are fixed here. The whole identifier is taken from the
    // order for the searches below.
    EXPECT_EQ(order.SpreadId.Left(11), "SPY_K_DEMO-");

    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << H.LogText();
    // The condition never holds, so this pumps messages for the full limit of 200 and gives an
    // unwanted second order time to arrive before the count.
    H.PumpUntil([] { return false; }, 200);
    // Kept in a local because `sent` refers to an element of it.
    const std::vector<CPeerFrame> received = Peers.ReceivedOrders();
    ASSERT_EQ(received.size(), before + 1) << "one order; the legs' pre-checks send nothing";
    const CPeerFrame& sent = received.back();
    // The space after the identifier keeps a longer one that starts with the same characters from
    // matching.
    EXPECT_NE(sent.Text.find("SpreadId=" + std::string(order.SpreadId.GetString()) + " "), std::string::npos)
        << sent.Text;
    EXPECT_NE(sent.Text.find("OrderFlags2=8"), std::string::npos);
    EXPECT_NE(sent.Text.find("LegSide=B"), std::string::npos);
    EXPECT_NE(sent.Text.find("LegSide=S"), std::string::npos);

    // The legs' updates come back accepted, carrying the spread's identifier.
    const std::string carried = "SpreadId=" + std::string(order.SpreadId.GetString()) + " ";
    // At least two updates are wanted, one for each leg. A space is added to each frame's text so
    // that an identifier at its very end matches too, and updates with Status=12 are not counted.
    EXPECT_TRUE(H.PumpUntil([&] {
        int updates = 0;
        for (const CPeerFrame& f : ServerSent())
            updates += f.Type == MsgTypes::OptionsOrderUpdateMsg && (f.Text + " ").find(carried) != std::string::npos
                && f.Text.find("Status=12") == std::string::npos ? 1 : 0;
        return updates >= 2;
    })) << [&] {
        // Runs only on failure and lists the frames that mention the spread, to show which updates
        // did arrive.
        std::string text;
        for (const CPeerFrame& f : ServerSent())
            if (f.Text.find("SpreadId") != std::string::npos || f.Text.find("VERTICAL") != std::string::npos)
                text += f.TypeName + ": " + f.Text + "\n";
        return text;
    }();
}

// The order is covered when the options coverage setting holds the
// covered text of the language the program shows, English or translated.
TEST_F(SpreadSend, TheCoverageSettingInTheProgramsLanguageCoversTheOrder)
{
    CSpreadOrderRow row;
    ASSERT_TRUE(BuildVertical(row)) << H.LogText();
    // A leg's bad ratio stops the spread after its fields are set: nothing
    // reaches the servers.
    row.Price = _T("1.10");
    row.Legs[1].Ratio = _T("0");
    std::vector<CString> asked;
    const CSpreadAsk yes = [&](const CString& text, const CString&, UINT) {
        asked.push_back(text);
        return IDYES;
    };
    struct Case {
        int language;
        const wchar_t* setting;
        char cover;
    };
    // Anything but the current language's covered text gives 'U'. The last case shows it:
    // \"Covered\" gives 'C' in language 0, but 'U' in language 1, where the matching text is
    // \"Coberto\".
    const Case cases[] = {
        {0, L"Covered", 'C'}, {0, L"Uncovered", 'U'}, {1, L"Coberto", 'C'}, {1, L"Descoberto", 'U'}, {1, L"Covered", 'U'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.language << " " << CStringA(c.setting).GetString());
        // The order matters: the value is written to the ini file, flushed, and only then loaded,
        // so the setting takes the same path as one saved earlier.
        WritePrivateProfileString(_T("OES-Ooe"), _T("Covered"), c.setting, H.Global->LastStateIni);
        qel::FlushProfile(H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
        ASSERT_EQ(H.Global->Settings.OoeCovered, CString(c.setting));
        DWORD error = 0;
        ASSERT_TRUE(SelectResourceModule(c.language, error)) << error;
        COrderMsg order;
        // The send stops at the bad ratio, yet `order` holds the fields set up to that point, and
        // the cover flag is one of them.
        SendSpreadOrder(*H.Global, m_chain, 0x8000, row, yes, &order);
        // Language 0 is selected again straight after the send, ahead of the ASSERTs that could
        // leave the test with another one in place.
        ASSERT_TRUE(SelectResourceModule(0, error));
        ASSERT_FALSE(asked.empty());
        // Shows that the send got as far as the ratio check. Had an earlier check stopped it, the
        // cover flag would prove nothing.
        EXPECT_EQ(asked.back(), CString(_T("Invalid ratio.")));
        asked.clear();
        EXPECT_EQ(order.CoverUncover, c.cover);
    }
}

TEST_F(SpreadSend, ALegsOpenCloseAndTheCurrencyFollowTheAccountAndTheUnderlying)
{
    CSpreadOrderRow row;
    ASSERT_TRUE(BuildVertical(row)) << H.LogText();
    const CSpreadAsk ask = [](const CString&, const CString&, UINT) { return IDYES; };
    // DEMO-A2 may not type an open/close: the position's text goes out,
    // whatever the cell shows.
    row.Legs[0].OpenClose = L"CLOSE";
    // Leg 0 shows CLOSE but its position says OPEN, and 'O' is expected, so the cell's text must
    // lose. Leg 1 has only the position's text and gives 'C'.
    row.Legs[0].OpenCloseByPosition = L"OPEN";
    row.Legs[1].OpenCloseByPosition = L"CLOSE";
    const CString destCurrency = H.Global->GetRecordCurrency(row.Dest, 'O', nullptr);
    struct Case {
        const wchar_t* underlying;
        CString currency;
    };
    // With no underlying currency the order takes the one of its destination; with one, here CAD,
    // the underlying's wins.
    const Case cases[] = {{L"", destCurrency}, {L"CAD", L"CAD"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(CStringA(k.underlying).GetString());
        row.UnderlyingCurrency = k.underlying;
        COrderMsg order;
        SendSpreadOrder(*H.Global, m_chain, 0x8000, row, ask, &order);
        ASSERT_EQ(order.LegList.GetCount(), 2);
        EXPECT_EQ(order.LegList.At(0)->LegOpenClose, 'O');
        EXPECT_EQ(order.LegList.At(1)->LegOpenClose, 'C');
        EXPECT_EQ(CString(order.Currency), k.currency);
    }
    // The pane reads the chain's underlying quote's currency.
    CQuoteInfo* underlying = m_chain->ChainView()->UnderlyingRow().Quote;
    ASSERT_NE(underlying, nullptr);
    // Changes the chain's own quote in place, so the pane can only get CAD by reading that quote
    // when it builds the row.
    underlying->Currency = "CAD";
    COcSpreadView* pane = m_chain->SpreadView();
    const int spread = pane->AddSpreadRow(40913);
    pane->AddLegsRow(spread, 2, false, 40913);
    EXPECT_EQ(pane->ReadSpreadOrderRow(spread).UnderlyingCurrency, CString(L"CAD"));
}

TEST_F(SpreadSend, ALegTheMarketDoesNotListRefusesTheSpreadNamingIt)
{
    CSpreadOrderRow row;
    ASSERT_TRUE(BuildVertical(row)) << H.LogText();
    // Only the symbol changes. HasQuote stays true from LegOf, so the leg passes the local quote
    // check and the refusal has to come from the server.
    row.Legs[1].Symbol = _T("SPY999999C1");
    row.Strategy = 40936;
    const CString result =
        SendSpreadOrder(*H.Global, m_chain, 0x8000, row, [](const CString&, const CString&, UINT) { return IDYES; });
    // The local send succeeds even though the spread is refused; the refusal arrives later as a
    // frame, which the wait below looks for.
    EXPECT_FALSE(result.IsEmpty()) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : ServerSent())
            if (f.Text.find("Spread leg not listed: SPY999999C1") != std::string::npos)
                return true;
        return false;
    })) << H.LogText();
}

TEST_F(SpreadSend, TheChecksStopASpreadWithTheirMessagesInOrder)
{
    CSpreadOrderRow valid;
    ASSERT_TRUE(BuildVertical(valid)) << H.LogText();
    struct Case {
        const char* what;
        std::function<void(CSpreadOrderRow&)> change;
        // The flags decide the entitlement: on an otherwise valid row 0x10000 ends in the covered
        // calls message and 0 in the complex options message, while 0x8000 lets the row reach the
        // other checks.
        unsigned flags;
        int answer;
        const char* message;
    };
    // Each case spoils one thing in a valid row. In the five-leg case the two legs plus three
    // copies make 5, one over the limit of 4. Cases that expect a message about the legs
    // themselves set 40936, the CUSTOM strategy, so that the vertical's shape is not what is
    // tested.
    const Case cases[] = {
        {"legs of another shape, No", [](CSpreadOrderRow& r) { r.Legs[1].Side = L"BUY"; }, 0x8000, IDNO,
         "The legs do not match the spread type selected.\n\nWould you like to change the spread type to CUSTOM and "
         "continue order?"},
        {"no account", [](CSpreadOrderRow& r) { r.Acct.Empty(); }, 0x8000, IDYES, "Please enter or select an account."},
        {"an unknown account", [](CSpreadOrderRow& r) { r.Acct = L"NOBODY"; }, 0x8000, IDYES,
         "Entered account is not valid for this trader."},
        {"no destination", [](CSpreadOrderRow& r) { r.Dest.Empty(); }, 0x8000, IDYES, "Please select a destination."},
        {"no time in force", [](CSpreadOrderRow& r) { r.Tif.Empty(); }, 0x8000, IDYES, "Please select Tif."},
        {"no name", [](CSpreadOrderRow& r) { r.Name.Empty(); }, 0x8000, IDYES, "Spread order is missing name."},
        {"five option legs", [](CSpreadOrderRow& r) { r.Legs.insert(r.Legs.end(), 3, r.Legs[0]); r.Strategy = 40936; },
         0x8000, IDYES, "Options legs must be between 1 and 4, and no more than 1 equity leg."},
        {"a legs grid without legs", [](CSpreadOrderRow& r) { r.Legs.clear(); r.Strategy = 40936; }, 0x8000, IDYES,
         "Options legs must be between 1 and 4, and no more than 1 equity leg."},
        {"covered calls only", [](CSpreadOrderRow&) {}, 0x10000, IDYES, "Trader entitled for Covered Calls only."},
        {"no complex options", [](CSpreadOrderRow&) {}, 0, IDYES, "Trader not entitled for complex options."},
        {"a leg without quote", [](CSpreadOrderRow& r) { r.Strategy = 40936; r.Legs[1].HasQuote = false; }, 0x8000,
         IDYES, "No quote associated with leg."},
        {"a ratio of 0", [](CSpreadOrderRow& r) { r.Strategy = 40936; r.Legs[1].Ratio = L"0"; }, 0x8000, IDYES,
         "Invalid ratio."},
    };
    const std::size_t before = Peers.ReceivedOrders().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own copy, because a send can change the row it is given: a Yes to
        // CUSTOM rewrites its name and strategy.
        CSpreadOrderRow row = valid;
        c.change(row);
        std::vector<std::string> asked;
        const CSpreadAsk ask = [&](const CString& text, const CString& caption, UINT) {
            EXPECT_EQ(caption, _T("Options Chain"));
            asked.push_back(std::string(CStringA(text).GetString()));
            return c.answer;
        };
        EXPECT_TRUE(SendSpreadOrder(*H.Global, m_chain, c.flags, row, ask).IsEmpty());
        ASSERT_FALSE(asked.empty());
        // The last message is compared, since a Yes to one question lets the send go on to the
        // next check.
        EXPECT_EQ(asked.back(), c.message);
    }
    // Yes to CUSTOM keeps the row CUSTOM although a later check stops it.
    CSpreadOrderRow custom = valid;
    custom.Legs[1].Side = L"BUY";
    custom.Acct.Empty();
    EXPECT_TRUE(SendSpreadOrder(*H.Global, m_chain, 0x8000, custom, [](const CString&, const CString&, UINT) {
                    return IDYES;
                }).IsEmpty());
    EXPECT_EQ(custom.Name, _T("CUSTOM"));
    EXPECT_EQ(custom.Strategy, 40936);
    // Waits the full 200 before counting, so that an order sent late by any of the cases would
    // still be seen.
    H.PumpUntil([] { return false; }, 200);
    EXPECT_EQ(Peers.ReceivedOrders().size(), before) << "nothing was sent";
}

} // namespace

// The class is in the unnamed namespace closed above, but its name stays visible in the rest of
// this source file.
TEST_F(SpreadSend, AVerticalFromTheMenuIsSentFromThePaneAsOneOrder)
{
    // BuildVertical is called for the login, the window and the quotes; the row it fills is not
    // used, as the spread comes from the menu.
    CSpreadOrderRow unused;
    ASSERT_TRUE(BuildVertical(unused)) << H.LogText();
    COcSpreadView* pane = m_chain->SpreadView();
    ASSERT_TRUE(AddVerticalFromMenu(L"1.10")) << "both legs are bound to the peers' quotes";
    CGridCtrl& grid = pane->SpreadGrid();

    // Nothing selected: the pane says so and sends nothing.
    EXPECT_EQ(pane->CountSelectedSpreads(), 0);
    // An answer is queued before the call, as the box is shown inside it and nothing could answer
    // it afterwards.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    const std::size_t before = Peers.ReceivedOrders().size();
    pane->OnSendSpreads();
    EXPECT_EQ(Peers.ReceivedOrders().size(), before);

    // Selects row 1 across all its columns, which the pane counts as one selected spread.
    grid.SetSelectedRange(1, 0, 1, grid.GetColumnCount() - 1, FALSE);
    EXPECT_EQ(pane->CountSelectedSpreads(), 1);
    // Drops the record of the nothing-selected box, so BoxTexts reports only the boxes of the real
    // send.
    qel::gui::TakeMessageBoxRecords();
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    grid.SetFocusCell(1, 1); // the button needs a focus row
    pane->SendMessage(WM_COMMAND, IDC_OC_SEND_SPREADS);
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << BoxTexts();
    const CPeerFrame sent = Peers.ReceivedOrders().back(); // a copy: the list is one too
    EXPECT_NE(sent.Text.find("OrderFlags2=8"), std::string::npos) << sent.Text;
    EXPECT_NE(sent.Text.find("LegSide=B"), std::string::npos);
    EXPECT_NE(sent.Text.find("LegSide=S"), std::string::npos);
    EXPECT_NE(sent.Text.find("Sym=VERTICAL"), std::string::npos);
}

// A SELL spread's implied prices are negative; shown plain or in parentheses,
// with a "." or a "," decimal separator, "(Bid)" prices the order at the
// spread's own bid, not at 0.
TEST_F(SpreadSend, ASellSpreadPricedAtItsBidCarriesTheShownNegativePrice)
{
    struct Case {
        bool parentheses;
        const wchar_t* decimal;
        const wchar_t* thousands;
    };
    for (const Case& c :
         {Case{false, L".", L","}, Case{true, L".", L","}, Case{false, L",", L"."}, Case{true, L",", L"."}}) {
        SCOPED_TRACE(testing::Message() << "parentheses " << c.parentheses << ", decimal "
                                        << std::string(CStringA(c.decimal).GetString()));
        // The separators must be in place before ReadLocaleSeparators picks them up, and both they
        // and the parentheses setting before the spread is added, since its cells are written with
        // them.
        const ScopedSeparators separators(c.decimal, c.thousands);
        H.Global->ReadLocaleSeparators();
        WritePrivateProfileString(_T("General"), _T("Parentheses"), c.parentheses ? _T("1") : _T("0"),
                                  H.Global->LastStateIni);
        qel::FlushProfile(H.Global->LastStateIni);
        H.Global->Settings.LoadGeneral(false);
        ASSERT_EQ(H.Global->Settings.Parentheses != 0, c.parentheses);
        CSpreadOrderRow unused;
        // The window is opened on the first pass only; later passes reuse it with the new
        // settings.
        if (m_chain == nullptr) {
            ASSERT_TRUE(BuildVertical(unused)) << H.LogText();
        }
        COcSpreadView* pane = m_chain->SpreadView();
        CGridCtrl& grid = pane->SpreadGrid();
        // Removes the previous pass's spread, without which AddVerticalFromMenu would find more
        // than three rows and fail.
        qel::gui::QueueMessageBoxAnswer(IDYES);
        pane->OnDeleteAllSpreads();
        ASSERT_TRUE(AddVerticalFromMenu(L"(Bid)"));
        const int side = COcSpreadView::SpreadColumnIndex(COcSpreadView::SideColumn);
        // A click on the side cell turns the spread into a SELL, which is what makes its implied
        // prices negative.
        pane->HandleGridClick(1, side, grid.GetSafeHwnd());
        ASSERT_EQ(grid.GetItemText(1, side), CString(_T("SELL")));

        // The expected price is computed from the legs as numbers, so it does not depend on how
        // the cell formats or parses its text.
        const CImpliedPrices implied = ComputeImpliedPrices(pane->ReadSpreadOrderRow(1).Legs);
        ASSERT_TRUE(implied.Valid);
        // The margin is half a cent, so the price cannot round to 0: -0.006 becomes -0.01, but
        // -0.004 would become 0 and hide a price that was lost.
        ASSERT_LT(implied.Low, -0.005) << "a SELL vertical is priced below 0";
        const CString shown = grid.GetItemText(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::ImpBidAskColumn));
        EXPECT_EQ(shown.Find(_T('(')) == 0, c.parentheses) << CStringA(shown).GetString();

        grid.SetSelectedRange(1, 0, 1, grid.GetColumnCount() - 1, FALSE);
        qel::gui::TakeMessageBoxRecords();
        for (int i = 0; i < 4; ++i)
            qel::gui::QueueMessageBoxAnswer(IDYES);
        const std::size_t before = Peers.ReceivedOrders().size();
        grid.SetFocusCell(1, 1);
        pane->SendMessage(WM_COMMAND, IDC_OC_SEND_SPREADS);
        ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << BoxTexts();
        const CPeerFrame sent = Peers.ReceivedOrders().back();
        EXPECT_NE(sent.Text.find("Side=S"), std::string::npos) << sent.Text;
        const std::size_t at = sent.Text.find("LmtPrice=");
        ASSERT_NE(at, std::string::npos) << sent.Text;
        // Reading starts after the nine characters of \"LmtPrice=\" and ends at the first one that
        // is not part of a number. The implied low is rounded to cents to match, so -1.234 would
        // be expected as -1.23.
        EXPECT_NEAR(std::strtod(sent.Text.c_str() + at + 9, nullptr), std::round(implied.Low * 100) / 100, 1e-9)
            << sent.Text;
        // The leading space keeps a longer field name that ends in BidPrice from matching, and it
        // makes the offset below 10 instead of 9.
        const std::size_t bid = sent.Text.find(" BidPrice=");
        ASSERT_NE(bid, std::string::npos) << sent.Text;
        EXPECT_NEAR(std::strtod(sent.Text.c_str() + bid + 10, nullptr), std::round(implied.Low * 100) / 100, 1e-9)
            << sent.Text;
        qel::gui::TakeMessageBoxRecords();
    }
}

// Legs that leave the spread's strategy make it CUSTOM after a Yes: the row
// shows the name, fits it, and its legs grid stays over the legs row.
TEST_F(SpreadSend, ASpreadWhoseLegsLeaveItsStrategyBecomesCustomInThePane)
{
    CSpreadOrderRow unused;
    ASSERT_TRUE(BuildVertical(unused)) << H.LogText();
    COptionsChainView* view = m_chain->ChainView();
    COcSpreadView* pane = m_chain->SpreadView();
    // The window gets a real size and is shown without being activated, as the checks at the end
    // compare positions and row heights.
    m_chain->MoveWindow(10, 10, 900, 600);
    m_chain->ShowWindow(SW_SHOWNOACTIVATE);
    view->ChainGrid().SetFocusCell(2, 1);
    PressOkWhenShown(_T("VERTICAL SPREAD"));
    view->SendMessage(WM_COMMAND, 40913);
    CGridCtrl& grid = pane->SpreadGrid();
    ASSERT_EQ(grid.GetRowCount(), 3);
    // Only the price is filled in; account and destination are not set here. The test looks at the
    // row after the Yes and does not check whether an order goes out.
    grid.SetItemText(1, COcSpreadView::SpreadColumnIndex(COcSpreadView::PriceColumn), _T("1.10"));
    CGridCtrl* legs = pane->LegGridOf(1);
    ASSERT_NE(legs, nullptr);
    // Both legs bought: no vertical any more.
    legs->SetItemText(1, COcSpreadView::LegSide, _T("BUY"));
    legs->SetItemText(2, COcSpreadView::LegSide, _T("BUY"));
    grid.SetSelectedRange(1, 0, 1, grid.GetColumnCount() - 1, FALSE);
    grid.SetFocusCell(1, 1);
    qel::gui::TakeMessageBoxRecords();
    for (int i = 0; i < 4; ++i)
        qel::gui::QueueMessageBoxAnswer(IDYES);
    pane->SendMessage(WM_COMMAND, IDC_OC_SEND_SPREADS);
    // Lets messages still waiting be handled before the layout is measured.
    qel::gui::PumpPending();
    const int name = COcSpreadView::SpreadColumnIndex(COcSpreadView::NameColumn);
    EXPECT_EQ(grid.GetItemText(1, name), CString(_T("CUSTOM")));
    // The strategy number is kept as item data on the name cell and again on the legs row, so both
    // have to change with the name.
    EXPECT_EQ(grid.GetItemData(1, name), 40936u);
    EXPECT_EQ(grid.GetItemData(2, COcSpreadView::SpreadColumnIndex(COcSpreadView::PnlGraphColumn)), 40936u);
    const int fitted = grid.GetRowHeight(1);
    // Sizing the row again must change nothing; a different height would mean the row was not
    // refitted when its name changed.
    grid.AutoSizeRow(1);
    EXPECT_EQ(grid.GetRowHeight(1), fitted) << "the row already fits its cells";
    CRect cell, placed;
    ASSERT_TRUE(grid.GetCellRect(2, 1, &cell));
    legs->GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates and GetCellRect the grid's own, so the rectangle is
    // converted before the tops are compared.
    grid.ScreenToClient(&placed);
    EXPECT_EQ(placed.top, cell.top) << "the legs grid sits on its legs row";
}
