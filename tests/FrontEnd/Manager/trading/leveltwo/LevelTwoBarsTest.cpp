// The Level 2 window's quote bars, status bar and today's close bar: the
// texts the quote refresh writes, the colour rules, the status flags and the
// status bar's layout.
#include "LevelTwoFixture.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoIds.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WindowTesting.h"

#include <climits>

namespace {

using namespace leveltwo_test;

// Checks the Level 2 window's bars by changing what they read and then looking at the texts and
// colours they show. OpenWithQuote links the view's quote row to the fixture's own quote record,
// so a test writes a value there, calls a refresh or colour method and compares the field. The row
// holds plain pointers to the test's records, so these must be unlinked before the records go.
// Later tests run on the base fixture alone, following the demo feed's quotes through the same
// bars, and one test checks the depth bar's geometry without a window.
class LevelTwoBars : public LevelTwoWindow {
protected:
    // A window whose quote row links a record of the test's.
    CLevelTwoFrame* OpenWithQuote()
    {
        // A null frame goes back to the caller, whose ASSERT prints the log. View then stays null
        // and TearDown skips the unlinking.
        CLevelTwoFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        View = frame->View;
        View->QuoteRow->Symbol = L"XYZ";
        // The row keeps the address of the fixture's record, so a test that later writes to Quote
        // needs no new link; the next refresh sees the new value.
        View->QuoteRow->Quote = &Quote;
        View->QuoteRow->QuotesPermitted = 1;
        View->QuoteRow->BidAskPermitted = 1;
        // Two decimals, which is why 10.2 is expected as "10.20" and 9.9 as "9.90".
        View->Precision = 2;
        Quote.LastPrice = 10.25;
        Quote.BidPrice = 10.2;
        Quote.AskPrice = 10.3;
        Quote.BidSize = 500;
        Quote.AskSize = 700;
        Quote.OpenPrice = 10.0;
        Quote.HighPrice = 10.5;
        Quote.LowPrice = 9.9;
        Quote.CumVolume = 12345;
        return frame;
    }
    void TearDown() override
    {
        // The links are cut before the base fixture's teardown, so whatever still runs there finds
        // no pointer into the test's records.
        if (View != nullptr && View->QuoteRow != nullptr) {
            View->QuoteRow->Quote = nullptr;
            View->QuoteRow->Mdx = nullptr;
            View->QuoteItemQ = nullptr;
        }
        LevelTwoWindow::TearDown();
    }
    // Background first, then text, the order in which CL2Colours is filled throughout. A bar
    // without the field gives two zeros instead of a null dereference, so the comparison reports
    // it.
    static CL2Colours ColoursOf(CL2FieldBar& bar, UINT id)
    {
        CQelStatic* field = bar.Field(id);
        return field != nullptr ? CL2Colours{field->GetBkgrndColor(), field->GetTextColor()} : CL2Colours{0, 0};
    }

    CQuoteInfo Quote;
    CLevelTwoView* View = nullptr;
};

TEST_F(LevelTwoBars, TheRefreshWritesTheQuoteAndTellsTheSizeChanges)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSettings& settings = H.Global->Settings;
    settings.ShowLastTick = true;
    // Tick characters choose the prefix, and '?' gives none even with ticks on. In the last row
    // LastPrice stays 10.25 while AltLast is 10.3: the text keeps 10.25 and gains a star.
    const struct {
        const char* what;
        bool showTick;
        char tick;
        double alt;
        const wchar_t* want;
    } lasts[] = {
        {"up tick", true, 'U', 0, L"+ 10.25"},
        {"down tick", true, 'D', 0, L"- 10.25"},
        {"no tick shown for '?'", true, '?', 0, L"10.25"},
        {"ticks off", false, 'U', 0, L"10.25"},
        {"a substitute last is marked", false, '?', 10.3, L"10.25*"},
    };
    for (const auto& c : lasts) {
        SCOPED_TRACE(c.what);
        settings.ShowLastTick = c.showTick;
        Quote.LastTick = c.tick;
        Quote.AltLast = c.alt;
        View->RefreshQuoteBars();
        EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_LAST_PRICE), CString(c.want));
    }
    // Takes the substitute away again, so the star does not carry over into the refreshes below.
    // The texts checked next still come from the loop's last refresh.
    Quote.AltLast = 0;
    EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_BID_PRICE), CString(L"10.20"));
    EXPECT_EQ(frame->LevelOneBar.FieldText(IDC_L2_HIGH), CString(L"10.50"));
    EXPECT_EQ(frame->LevelOneBar.FieldText(IDC_L2_LOW), CString(L"9.90"));
    EXPECT_FALSE(frame->LevelOneBar.FieldText(IDC_L2_VOLUME).IsEmpty());

    // The first sizes count as growth; 500 then 300 tells -200, then 0.
    View->PrevBidSize = 0;
    // The loop's refreshes have already seen size 500, so PrevBidSize went back to 0 to replay a
    // first refresh: 500 - 0 = 500. Each refresh then stores the size it saw, which makes the next
    // change 300 - 500 = -200.
    View->RefreshQuoteBars();
    EXPECT_EQ(frame->BboBar.BidSizeChange, 500);
    Quote.BidSize = 300;
    View->RefreshQuoteBars();
    EXPECT_EQ(frame->BboBar.BidSizeChange, -200);
    View->RefreshQuoteBars();
    EXPECT_EQ(frame->BboBar.BidSizeChange, 0);
    EXPECT_EQ(View->PrevBidSize, 300);

    // Without entitlement to the symbol's exchange nothing changes.
    View->QuoteRow->QuotesPermitted = 0;
    View->QuoteRow->BidAskPermitted = 0;
    // The shown text is kept as the reference, then price and size are both changed, so a refresh
    // that ignored either permission would be noticed. PrevBidSize must stay 300 as well; taking
    // in 900 would lose the change for a later permitted refresh.
    const CString last = frame->BboBar.FieldText(IDC_L2_LAST_PRICE);
    Quote.LastPrice = 11;
    Quote.BidSize = 900;
    View->RefreshQuoteBars();
    EXPECT_EQ(frame->BboBar.FieldText(IDC_L2_LAST_PRICE), last);
    EXPECT_EQ(frame->BboBar.BidSizeChange, 0);
    EXPECT_EQ(View->PrevBidSize, 300);

    // A new symbol empties the bars and forgets the size change.
    frame->BboBar.ClearFields();
    EXPECT_TRUE(frame->BboBar.FieldText(IDC_L2_LAST_PRICE).IsEmpty());
    EXPECT_EQ(frame->BboBar.BidSizeChange, 0);
}

TEST_F(LevelTwoBars, TheBboBarsColourRules)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CBboDlgBar& bbo = frame->BboBar;
    // The rules in order of strength: an open price of 0 wins over highlight and tick, then the
    // highlight flag decides whether there is a colour at all, and last the tick picks up or down.
    const struct {
        const char* what;
        double open;
        bool hilite;
        char tick;
        CL2Colours want;
    } lasts[] = {
        {"not open, highlight off", 0, false, 'U', l2bar::NotOpen},
        {"not open, highlight on", 0, true, 'D', l2bar::NotOpen},
        {"up with highlight", 10, true, 'U', l2bar::Up},
        {"'+' is up", 10, true, '+', l2bar::Up},
        {"down with highlight", 10, true, 'D', l2bar::Down},
        {"no tick", 10, true, '?', l2bar::Default},
        {"highlight off", 10, false, 'U', l2bar::Default},
    };
    for (const auto& c : lasts) {
        SCOPED_TRACE(c.what);
        Quote.OpenPrice = c.open;
        Quote.LastTick = c.tick;
        View->HiliteLastPrice = c.hilite;
        // The method reads the open price, tick and flag itself, so no quote refresh is needed
        // between rows.
        bbo.UpdateLastColour();
        EXPECT_EQ(ColoursOf(bbo, IDC_L2_LAST_PRICE), c.want);
    }
    // The change is passed as an argument here, so PrevBidSize plays no part; its sign alone picks
    // the colour while the highlight is on.
    const struct {
        const char* what;
        bool hilite;
        int change;
        CL2Colours want;
    } sizes[] = {
        {"grown", true, 100, l2bar::Up},
        {"shrunk", true, -100, l2bar::Down},
        {"unchanged", true, 0, l2bar::Default},
        {"highlight off", false, 100, l2bar::Default},
    };
    for (const auto& c : sizes) {
        SCOPED_TRACE(c.what);
        View->HiliteBidSize = c.hilite;
        bbo.UpdateBidSizeColour(c.change);
        EXPECT_EQ(ColoursOf(bbo, IDC_L2_BID_SIZE), c.want);
    }
    // An indicative opening bid before the open shows in the not-open
    // colours with DisplayOpenBidAsk.
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = true;
    View->QuoteRow->OpenIndicator = 1;
    // Highlight and up tick are both set, yet the zero open price decides. Setting the open price
    // to 10 afterwards, with nothing else changed, lets the tick's colour through.
    Quote.OpenPrice = 0;
    View->HiliteBidPrice = true;
    Quote.BidTick = 'U';
    bbo.UpdateBidColour();
    EXPECT_EQ(ColoursOf(bbo, IDC_L2_BID_PRICE), l2bar::NotOpen);
    Quote.OpenPrice = 10;
    bbo.UpdateBidColour();
    EXPECT_EQ(ColoursOf(bbo, IDC_L2_BID_PRICE), l2bar::Up);
    H.Global->Settings.LevelTwoDisplayOpenBidAsk = false;
    // Changed settings put a field whose highlight is off back to the
    // default colours.
    View->HiliteLastPrice = true;
    Quote.LastTick = 'U';
    bbo.UpdateLastColour();
    // An ASSERT, because the field must really be coloured first; otherwise the checks for the
    // default colours below would prove nothing.
    ASSERT_EQ(ColoursOf(bbo, IDC_L2_LAST_PRICE), l2bar::Up);
    frame->OnSettingsChanged(nullptr, 0);
    // The expectation holds only if the handler leaves the highlight off. The step after it
    // switches the flag off by hand, so that ResetHighlights is checked in either case.
    if (!View->HiliteLastPrice) {
        EXPECT_EQ(ColoursOf(bbo, IDC_L2_LAST_PRICE), l2bar::Default);
    }
    View->HiliteLastPrice = false;
    bbo.ResetHighlights();
    EXPECT_EQ(ColoursOf(bbo, IDC_L2_LAST_PRICE), l2bar::Default);
    // The change field by the net change's direction.
    Quote.Change = -0.5;
    View->RefreshQuoteBars();
    // One refresh carries the direction through three places: the row's DirChg, the change field's
    // colours and the tick the bar remembers as shown. A change of -0.5 must give down in all of
    // them.
    EXPECT_EQ(View->QuoteRow->DirChg, 'D');
    EXPECT_EQ(ColoursOf(frame->LevelOneBar, IDC_L2_CHANGE), l2bar::Down);
    EXPECT_EQ(frame->LevelOneBar.TickShown, 'D');
    // Another symbol: its emptied change field keeps no colour of the last.
    View->ChangeSymbol(L"ZZZQ", false, false);
    EXPECT_TRUE(frame->LevelOneBar.FieldText(IDC_L2_CHANGE).IsEmpty());
    // Text and colours are separate state of the field, so emptying the text would not by itself
    // remove the down colours set above.
    EXPECT_EQ(ColoursOf(frame->LevelOneBar, IDC_L2_CHANGE), l2bar::Default);
}

TEST_F(LevelTwoBars, TheImbalancesAndTodaysColours)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL2ExQuoteBar& bar = frame->ExQuoteBar;
    CMdxInfo status;
    // Whether the account has this access is not fixed by the test, so it is read first and the
    // expectation for market "Q" below follows it.
    const bool entitled24 = H.Global->StationCfg.GetExchangeAccess(24);
    // The sign goes into the colour and not the text: -300 is written as "300" in the negative
    // colour. Zero has a colour of its own, and 1500 gets a thousands separator.
    const struct {
        const char* what;
        const wchar_t* market;
        int imbalance;
        const wchar_t* want;
        COLORREF colour;
    } cases[] = {
        {"zero", L"N", 0, L"0", RGB(230, 230, 230)},
        {"buy side", L"N", 1500, L"1,500", CL2ExQuoteBar::Positive},
        {"sell side shows its size", L"N", -300, L"300", CL2ExQuoteBar::Negative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        status.MarketText = c.market;
        status.NetImbalance = c.imbalance;
        bar.ShowCurrentImbalance(&status);
        EXPECT_EQ(bar.FieldText(IDC_L2_IMBALANCE), CString(c.want));
        // ImbalanceText holds the text's colour, not its characters.
        EXPECT_EQ(bar.ImbalanceText, c.colour);
    }
    status.MarketText = L"Q";
    bar.ShowCurrentImbalance(&status);
    EXPECT_EQ(bar.FieldText(IDC_L2_IMBALANCE).IsEmpty(), !entitled24);
    // A null record is valid input and empties the field, so no earlier symbol's figure stays
    // behind.
    bar.ShowCurrentImbalance(nullptr);
    EXPECT_TRUE(bar.FieldText(IDC_L2_IMBALANCE).IsEmpty());

    // Clear Price: the alert's clearing price, not the price before it.
    CAlert2Msg alert;
    alert.Sym = "IBM";
    alert.Price3 = 9.5;
    alert.Price4 = 10.25;
    // Both prices are flagged valid and differ, so taking the wrong one would show 9.50 instead of
    // 10.25.
    alert.PriceFlags = CAlert2Data::Price3Valid | CAlert2Data::Price4Valid;
    CMdxInfo cleared;
    cleared.UpdateFromAlert(alert);
    bar.ShowClearPrice(&cleared);
    EXPECT_EQ(bar.FieldText(IDC_L2_CLEAR_PRICE), H.Global->FormatPriceEx(10.25, View->Precision));
    bar.ShowClearPrice(nullptr);
    EXPECT_TRUE(bar.FieldText(IDC_L2_CLEAR_PRICE).IsEmpty());

    // A falling day paints today's change fields, not today's close.
    Quote.RefPrice = 10.1;
    // The negative change colours the change and percent fields. The close itself, 10.1 shown as
    // "10.10", carries no direction and keeps the default colours.
    Quote.RefChange = -0.15;
    View->RefreshQuoteBars();
    CL2TodayCloseBar& today = frame->TodayCloseBar;
    EXPECT_EQ(ColoursOf(today, IDC_L2_TODAY_CHANGE), l2bar::Down);
    EXPECT_EQ(ColoursOf(today, IDC_L2_TODAY_PERCENT), l2bar::Down);
    EXPECT_EQ(ColoursOf(today, IDC_L2_TODAY_CLOSE), l2bar::Default);
    EXPECT_EQ(today.FieldText(IDC_L2_TODAY_CLOSE), CString(L"10.10"));
}

TEST_F(LevelTwoBars, AClickOnABboPriceTakesItIntoTheOrderEntryBar)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CBboDlgBar& bbo = frame->BboBar;
    COrderEntryDlgBar& bar = frame->OrderEntryBar;
    // Both bars are shown and laid out first, because the clicks below are aimed at the fields'
    // actual rectangles.
    frame->ShowControlBar(&bbo, TRUE, FALSE);
    frame->ShowControlBar(&bar, TRUE, FALSE);
    frame->RecalcLayout();
    // The symbol box holds the window's symbol: leaving it loads nothing new.
    frame->LevelOneBar.SetDlgItemText(IDC_L2_SYMBOL, L"XYZ");
    CSettings& s = H.Global->Settings;
    s.LevelTwoDisableQty = false;
    // Position and ButtonHilite stay the same for all rows, so the highlighted side depends only
    // on the clicked field and TakeJoin.
    View->ButtonHilite = 3;
    frame->OrderPosition = 0;
    Quote.LastSize = 300;
    // Without TakeJoin a bid click marks buy and an ask click marks short; with it the two swap.
    // The last price marks neither. The quantity is the size belonging to the clicked price: 500
    // for the bid, 700 for the ask, 300 for the last.
    const struct {
        UINT field;
        bool takeJoin;
        const char *qty, *price;
        bool buy, shortSide;
    } cases[] = {
        {IDC_L2_BID_PRICE, false, "500", "10.20", true, false},
        {IDC_L2_ASK_PRICE, false, "700", "10.30", false, true},
        {IDC_L2_BID_PRICE, true, "500", "10.20", false, true},
        {IDC_L2_ASK_PRICE, true, "700", "10.30", true, false},
        {IDC_L2_LAST_PRICE, false, "300", "10.25", false, false},
    };
    for (const auto& c : cases) {
        s.TakeJoin = c.takeJoin;
        // Removes the previous row's side and quantity, so a click that did nothing could not pass
        // on leftovers.
        bar.HighlightSide(-1);
        bar.QtyBox.SetWindowText(_T("1"));
        CRect place;
        bbo.Field(c.field)->GetWindowRect(&place);
        // GetWindowRect gives screen coordinates, but WM_LBUTTONDOWN carries client coordinates of
        // the window that receives it, here the bar and not the field.
        bbo.ScreenToClient(&place);
        bbo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(place.CenterPoint().x, place.CenterPoint().y));
        CString qty;
        bar.QtyBox.GetWindowText(qty);
        EXPECT_EQ(CStringA(qty), CStringA(c.qty)) << c.field << c.takeJoin;
        EXPECT_EQ(CStringA(bar.PriceText()), CStringA(c.price)) << c.field;
        EXPECT_EQ(bar.BuyHilite, c.buy) << c.field << c.takeJoin;
        EXPECT_EQ(bar.ShortHilite, c.shortSide) << c.field << c.takeJoin;
    }
    // Unless DisableQty is cleared the quantity stays.
    s.LevelTwoDisableQty = true;
    bar.QtyBox.SetWindowText(_T("1"));
    // This click arrives as the field's STN_CLICKED notification instead of a mouse message. The
    // price box held 10.25 from the last row, so "10.20" proves that the click was handled
    // although the quantity stayed 1.
    bbo.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_L2_BID_PRICE, STN_CLICKED),
                    reinterpret_cast<LPARAM>(bbo.Field(IDC_L2_BID_PRICE)->GetSafeHwnd()));
    CString qty;
    bar.QtyBox.GetWindowText(qty);
    EXPECT_EQ(CStringA(qty), CStringA("1"));
    EXPECT_EQ(CStringA(bar.PriceText()), CStringA("10.20"));
    s.TakeJoin = true;
}

TEST_F(LevelTwoBars, TheStatusBarsFlagsPositionAndLayout)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL2StatusDlgBar& bar = frame->StatusBar;
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);

    // The position field, and a click on it fills the order quantity.
    frame->OrderPosition = -300;
    bar.ShowPosition();
    EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_POSITION), CString(L"Short 300"));
    // The extra parentheses keep the commas inside the braces from being read as separators of
    // macro arguments.
    EXPECT_EQ(bar.PositionColours, (CL2Colours{RGB(128, 0, 0), RGB(255, 255, 255)}));
    CRect place;
    bar.Field(IDC_L2_STATUS_POSITION)->GetWindowRect(&place);
    bar.ScreenToClient(&place);
    // The click takes the position's magnitude, so short 300 becomes an order quantity of 300
    // without a sign.
    bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(place.CenterPoint().x, place.CenterPoint().y));
    CString quantity;
    frame->OrderEntryBar.GetDlgItemText(IDC_L2_QTY, quantity);
    EXPECT_EQ(quantity, CString(L"300"));
    // Negating INT_MIN does not fit in an int, so the size has to be formed in a wider type to
    // give 2147483648. The command message is a second way to the same fill.
    frame->OrderPosition = INT_MIN;
    frame->SendMessage(WM_COMMAND, IDC_L2_POSITION, 0);
    frame->OrderEntryBar.GetDlgItemText(IDC_L2_QTY, quantity);
    EXPECT_EQ(quantity, CString(L"2147483648")) << "the smallest position's size, not an overflow";
    frame->OrderPosition = 0;
    bar.ShowPosition();
    EXPECT_EQ(bar.PositionColours, l2bar::Default);

    // SSR for the restriction states 2, 3 and 5; HALT neither for 0 nor 3.
    // HALT reads the symbol's record under the exchange code "Q".
    CMdxInfo record, recordQ;
    View->QuoteRow->Mdx = &record;
    View->QuoteItemQ = &recordQ;
    // The two flags have separate sources: SSR follows the row's status record and HALT the "Q"
    // record. The row {2, 0} shows SSR without HALT and {1, 1} the reverse, so mixing up the
    // sources would fail.
    const struct {
        int ssrState;
        WORD trading;
        bool ssr, halt;
    } flags[] = {{2, 0, true, false}, {3, 3, true, false}, {5, 7, true, true}, {1, 1, false, true}, {0, 0, false, false}};
    for (const auto& c : flags) {
        SCOPED_TRACE(c.ssrState);
        record.MarketStatusCode = c.ssrState;
        recordQ.TradingStatus = c.trading;
        // MFC sends this message from its idle processing. Sending it by hand updates the flags
        // now, without waiting for an idle pass.
        frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        bar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_SSR), CString(c.ssr ? L"SSR" : L""));
        EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_HALT), CString(c.halt ? L"HALT" : L""));
    }

    // The easy-to-borrow answer shows, a new symbol clears it.
    frame->EasyToBorrow = true;
    bar.ShowEtb();
    EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_ETB), CString(L"ETB"));
    bar.SetLogMessage(L"Order filled XYZ 100", RGB(255, 72, 72));
    // Clearing also resets the frame's EasyToBorrow, not just the text; otherwise the next ShowEtb
    // would bring back the previous symbol's answer.
    bar.ClearFields();
    EXPECT_FALSE(frame->EasyToBorrow);
    EXPECT_TRUE(bar.FieldText(IDC_L2_STATUS_ETB).IsEmpty());
    EXPECT_TRUE(bar.FieldText(IDC_L2_STATUS_TEXT).IsEmpty());

    // A mail flag that does not change leaves the field alone.
    H.Global->MailBlink = true;
    bar.ShowMail();
    EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_MAIL), CString(L"M"));
    // ShowMail returns whether it changed the field. "M" is already shown, so the second call
    // reports false, and switching the flag off below counts as a change again.
    EXPECT_FALSE(bar.ShowMail());
    H.Global->MailBlink = false;
    EXPECT_TRUE(bar.ShowMail());

    // 50 pixels wider: the log field takes them, the SSR field moves 51 and
    // is one pixel narrower.
    const auto rectOf = [&](UINT id) {
        // Rectangles are turned into the bar's own coordinates, so the comparisons do not depend
        // on where the window stands on the screen.
        CRect r;
        bar.Field(id)->GetWindowRect(&r);
        bar.ScreenToClient(&r);
        return r;
    };
    CRect client;
    bar.GetClientRect(&client);
    // A first WM_SIZE with the present size gives a settled layout to measure from. The second
    // only claims 50 more pixels: the handler lays out by the width in the message, and the window
    // itself is not resized.
    bar.SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
    const CRect log = rectOf(IDC_L2_STATUS_TEXT), ssr = rectOf(IDC_L2_STATUS_SSR), etb = rectOf(IDC_L2_STATUS_ETB);
    bar.SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width() + 50, client.Height()));
    EXPECT_EQ(rectOf(IDC_L2_STATUS_TEXT).Width(), log.Width() + 50);
    EXPECT_EQ(rectOf(IDC_L2_STATUS_TEXT).left, log.left);
    // Measured from the first layout, which already includes the one-pixel shift, the move is 50
    // and the width stays. The 51 counts from the template place: 50 + 1.
    EXPECT_EQ(rectOf(IDC_L2_STATUS_SSR).left, ssr.left + 50);
    EXPECT_EQ(rectOf(IDC_L2_STATUS_SSR).Width(), ssr.Width());
    EXPECT_EQ(rectOf(IDC_L2_STATUS_ETB).left, etb.left + 50);
    EXPECT_EQ(rectOf(IDC_L2_STATUS_ETB).Width(), etb.Width());
    // Against its template place (between HALT and TPP): one pixel right,
    // its right edge where it was.
    EXPECT_EQ(rectOf(IDC_L2_STATUS_SSR).left, rectOf(IDC_L2_STATUS_HALT).right + 1);
    EXPECT_EQ(rectOf(IDC_L2_STATUS_SSR).right, rectOf(IDC_L2_STATUS_TPP).left);
    EXPECT_EQ(bar.ToolTipFor(IDC_L2_STATUS_SSR), CString(L"Short Sale Restriction"));
    // Both records are locals of this test and are gone before TearDown runs, so they are unlinked
    // here.
    View->QuoteRow->Mdx = nullptr;
    View->QuoteItemQ = nullptr;
}

// The mail field shows the program's mail icon of each blink phase, and a
// double click on it, made with the mouse, opens the messenger.
TEST_F(LevelTwoBars, TheMailFieldShowsItsIconAndADoubleClickOnItOpensTheMessenger)
{
    CLevelTwoFrame* frame = OpenWithQuote();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(20, 20, 700, 400);
    // The window has to be visible for the picture and the simulated mouse; it is shown without
    // taking the activation, and pumping lets it lay out and paint.
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CL2StatusDlgBar& bar = frame->StatusBar;
    ASSERT_TRUE(bar.IsWindowVisible());
    CQelStatic& mail = *bar.Field(IDC_L2_STATUS_MAIL);
    // Without this check a missing icon could compare equal to a field that has none, null to
    // null.
    ASSERT_NE(H.Global->Icons[CGlobal::MailNormalIcon], nullptr);
    // Each timer call flips the blink flag and updates the open window's status bar by itself, so
    // ShowMail finds nothing left to do. Four calls end on false, which leaves the normal icon for
    // the picture below.
    for (bool blink : {true, false, true, false}) {
        SCOPED_TRACE(blink);
        H.Global->OnMailTimer();
        ASSERT_EQ(H.Global->MailBlink, blink);
        EXPECT_EQ(mail.GetFieldIcon(), H.Global->Icons[blink ? CGlobal::MailAlternateIcon : CGlobal::MailNormalIcon]);
        EXPECT_EQ(bar.FieldText(IDC_L2_STATUS_MAIL), CString(blink ? L"M" : L""));
        EXPECT_FALSE(bar.ShowMail()) << "shown already";
    }
    // Without mail the field has no text: what it shows is the icon.
    CRect place;
    mail.GetWindowRect(&place);
    bar.ScreenToClient(&place);
    const qel::gui::CWindowImage picture = qel::gui::GrabWindow(bar.GetSafeHwnd(), TRUE);
    // The field counts as drawn when fewer than nine tenths of its pixels have the default
    // background: of 200 pixels, at most 179.
    EXPECT_LT(picture.CountPixels(place, l2bar::Default.Back), place.Width() * place.Height() * 9 / 10)
        << "the plain mail icon is drawn";
    EXPECT_TRUE(picture.SavePng(qel::Utf8ToWide(PngPath("level-two-status-mail.png").c_str())));

    const int before = H.Global->CountWindowsOfKind(108);
    CRect log, field;
    // These rectangles stay in screen coordinates, unlike the one used for the picture, because
    // the simulated mouse works on the screen.
    bar.Field(IDC_L2_STATUS_TEXT)->GetWindowRect(&log);
    mail.GetWindowRect(&field);
    // The counter-check comes first: a double click on the log field must leave the count as it
    // was, so the increase afterwards belongs to the mail field.
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, log.CenterPoint(), MK_LBUTTON);
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), before) << "only the mail field opens it";
    qel::gui::SimulateMouse(WM_LBUTTONDBLCLK, field.CenterPoint(), MK_LBUTTON);
    qel::gui::PumpPending();
    EXPECT_EQ(H.Global->CountWindowsOfKind(108), before + 1);
}

// The bars' tool tips and the position texts come from the string table,
// so the language module translates them; the fixed tips stay.
TEST_F(LevelTwoBars, TheToolTipsAndPositionTextsFollowTheLanguageModule)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    CLevelTwoFrame* frame = OpenFromMenu();
    // Results are only collected while the translated module is selected and are compared after
    // module 0 is back. A failed ASSERT leaves the test at once, and checked earlier it would
    // leave the wrong language selected; the null check on the frame waits for the same reason.
    std::vector<std::string> tips, positions;
    const auto tipOf = [&](CWnd& bar, UINT id) {
        // Asks for the text as a tooltip control does, with a TTN_NEEDTEXTW notification naming
        // the field in idFrom. The answer is copied into a string at once, since the pointer
        // belongs to the handler.
        NMTTDISPINFO info{};
        info.hdr.idFrom = id;
        info.hdr.code = TTN_NEEDTEXTW;
        bar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
        return qel::WideToUtf8(info.lpszText != nullptr ? info.lpszText : L"");
    };
    if (frame != nullptr) {
        const struct {
            CWnd& bar;
            UINT id;
        } fields[] = {{frame->LevelOneBar, IDC_L2_LOW},         {frame->LevelOneBar, IDC_L2_VOLUME},
                      {frame->BboBar, IDC_L2_BID_SIZE},          {frame->BboBar, IDC_L2_LAST_PRICE},
                      {frame->ExQuoteBar, IDC_L2_CLEAR_PRICE},   {frame->ExQuoteBar, IDC_L2_CLOSE_PRICE},
                      {frame->StatusBar, IDC_L2_STATUS_POSITION}, {frame->StatusBar, IDC_L2_STATUS_SSR}};
        for (const auto& f : fields)
            tips.push_back(tipOf(f.bar, f.id));
        // Long, short and flat each have their own text. The number is shown without its sign, and
        // a flat position shows the word alone.
        for (int position : {200, -300, 0}) {
            frame->OrderPosition = position;
            frame->StatusBar.ShowPosition();
            positions.push_back(qel::WideToUtf8(frame->StatusBar.FieldText(IDC_L2_STATUS_POSITION).GetString()));
        }
    }
    ASSERT_TRUE(SelectResourceModule(0, error));
    ASSERT_NE(frame, nullptr) << H.LogText();
    // The order follows the fields table. The two English entries are the fixed tips, which the
    // language module does not change.
    EXPECT_EQ(tips, (std::vector<std::string>{"Preço Mínimo", "Volume Total", "Tamanho da Compra", "Último Preço",
                                              "Preço de Equilíbrio", "Close Price", "Posição",
                                              "Short Sale Restriction"}));
    EXPECT_EQ(positions, (std::vector<std::string>{"Comprado 200", "Vendido 300", "Zerado"}));
}

} // namespace

namespace {

using namespace leveltwo_test;

TEST_F(LevelTwoWindow, AfterTheDemoLoginTheBarsFollowTheSymbolsQuote)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    frame->MoveWindow(20, 20, 560, 360);
    // The casts give the list one element type, since the three bars are of different classes.
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->BboBar), static_cast<CControlBar*>(&frame->ExQuoteBar),
                             static_cast<CControlBar*>(&frame->StatusBar)})
        frame->ShowControlBar(bar, TRUE, FALSE);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    CLevelTwoView& view = *frame->View;
    view.ChangeSymbol(L"IBM", false, false);
    // Quote and book arrive only while messages are pumped, so the test waits for last price, bid
    // size and a bid level together before it checks the other bars.
    ASSERT_TRUE(H.PumpUntil([&] {
        return !frame->BboBar.FieldText(IDC_L2_LAST_PRICE).IsEmpty()
               && !frame->BboBar.FieldText(IDC_L2_BID_SIZE).IsEmpty() && !view.Book.BidBook.IsEmpty();
    })) << H.LogText();
    EXPECT_FALSE(frame->StatusBar.FieldText(IDC_L2_STATUS_MARKET).IsEmpty());
    EXPECT_FALSE(frame->LevelOneBar.FieldText(IDC_L2_VOLUME).IsEmpty());
    EXPECT_EQ(frame->StatusBar.FieldText(IDC_L2_STATUS_POSITION).IsEmpty(), false);
    // The walk moves the quote; the bar follows it.
    const CString first = frame->BboBar.FieldText(IDC_L2_BID_PRICE);
    const CString firstLast = frame->BboBar.FieldText(IDC_L2_LAST_PRICE);
    // A change in either price is enough, since one of them may stay put while the other moves.
    EXPECT_TRUE(H.PumpUntil([&] {
        return frame->BboBar.FieldText(IDC_L2_BID_PRICE) != first
               || frame->BboBar.FieldText(IDC_L2_LAST_PRICE) != firstLast;
    })) << "the walk's quotes reach the bars";
    // Marks new data and runs the timer handler by hand, then repaints synchronously, so the
    // picture does not depend on when the timer would fire.
    frame->DataChanged = true;
    frame->OnBlinkTimer();
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    qel::gui::PumpPending();
    EXPECT_TRUE(
        qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-two-live.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
    // Another symbol's quote replaces the first's in the bars.
    view.ChangeSymbol(L"MSFT", false, false);
    ASSERT_TRUE(H.PumpUntil([&] {
        // The record is read anew on each poll and may still be null or another symbol's. The
        // price is searched for within the text, because a tick prefix or a star may surround it.
        const CQuoteInfo* quote = view.QuoteRow->Quote;
        return quote != nullptr && quote->Sym == "MSFT"
               && frame->BboBar.FieldText(IDC_L2_LAST_PRICE).Find(
                      H.Global->FormatPriceEx(quote->LastPrice, view.Precision))
                      >= 0;
    })) << H.LogText();
}

} // namespace

namespace {

using namespace leveltwo_test;

// Each level gets its share of 99 pixels, rounded down, and the last level takes what rounding
// leaves over. Bids grow leftwards from x = 101, asks rightwards from x = 103.
TEST(LevelTwoDepthBar, EachSideDividesItsHalfByLevelSize)
{
    // A 204-pixel bar: R 2..202, half 100, m 99.
    const CRect client(0, 0, 204, 9);
    const int none[6] = {};
    {
        SCOPED_TRACE("one level fills the whole bid half");
        const int bids[6] = {100, 0, 0, 0, 0, 0};
        const std::vector<CDepthBlock> blocks = DepthPicture(client, bids, none);
        // Six blocks, not twelve: the ask side has no size and adds none. Bid levels without size
        // still get a block of zero width, so the index remains the level.
        ASSERT_EQ(blocks.size(), 6u);
        EXPECT_EQ(blocks[0].Rect, CRect(2, 0, 101, 9));
        EXPECT_EQ(blocks[0].Level, 0);
        for (std::size_t k = 1; k < 6; ++k)
            EXPECT_EQ(blocks[k].Rect.Width(), 0) << k;
    }
    {
        SCOPED_TRACE("two equal levels halve it, level 1 outside");
        const int bids[6] = {100, 100, 0, 0, 0, 0};
        const std::vector<CDepthBlock> blocks = DepthPicture(client, bids, none);
        // 100 of 200 gives 99 / 2 = 49 pixels rounded down: level 1 covers 52 to 101, level 2
        // covers 3 to 52, and one pixel is left over.
        EXPECT_EQ(blocks[0].Rect, CRect(52, 0, 101, 9));
        EXPECT_EQ(blocks[1].Rect, CRect(3, 0, 52, 9));
        EXPECT_EQ(blocks[5].Rect, CRect(2, 0, 3, 9)) << "the rest goes to the last level";
    }
    {
        SCOPED_TRACE("asks start two columns right of the bids");
        const int asks[6] = {300, 100, 0, 0, 0, 0};
        const std::vector<CDepthBlock> blocks = DepthPicture(client, none, asks);
        ASSERT_EQ(blocks.size(), 6u);
        // 300 of 400 gives 74.25, so 74 pixels from 103 to 177; 100 of 400 gives 24.75, so 24
        // pixels up to 201. The remaining pixel goes to the sixth block.
        EXPECT_EQ(blocks[0].Rect, CRect(103, 0, 177, 9));
        EXPECT_EQ(blocks[1].Rect, CRect(177, 0, 201, 9));
        EXPECT_EQ(blocks[5].Rect, CRect(201, 0, 202, 9));
    }
    // With both totals at zero there is no share to compute, so the list comes back empty instead
    // of holding zero-width blocks.
    EXPECT_TRUE(DepthPicture(client, none, none).empty()) << "empty sides draw nothing";
}

TEST_F(LevelTwoWindow, ANewSymbolClearsTheCanadianBar)
{
    CLevelTwoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL2CanadianBar& bar = frame->CanadianBar;
    ASSERT_NE(bar.GetSafeHwnd(), nullptr);
    bar.CheckDlgButton(IDC_L2_CANADIAN_A, BST_CHECKED);
    bar.CheckDlgButton(IDC_L2_CANADIAN_B, BST_CHECKED);
    bar.SetDlgItemText(IDC_L2_CANADIAN_USER, L"TRADER1");
    // The bar must be empty as soon as ChangeSymbol returns; no messages are pumped before the
    // checks, so clearing it on a later quote would fail.
    frame->View->ChangeSymbol(L"IBM", false, false);
    EXPECT_EQ(bar.IsDlgButtonChecked(IDC_L2_CANADIAN_A), BST_UNCHECKED);
    EXPECT_EQ(bar.IsDlgButtonChecked(IDC_L2_CANADIAN_B), BST_UNCHECKED);
    CString user;
    bar.GetDlgItemText(IDC_L2_CANADIAN_USER, user);
    EXPECT_TRUE(user.IsEmpty());
}

} // namespace
