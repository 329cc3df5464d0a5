// The algo order window's quote bar: its widths, texts, clicks and saved
// column order; the quote row's upkeep, news and alerts, and the
// highlight options it is drawn by.
#include "AlgoFixture.h"
#include "../../trading/ListMouse.h"

#include "FrontEnd/Manager/algo/orderwindow/AlgoIds.h"
#include "FrontEnd/Manager/algo/orderwindow/AlgoQuoteBar.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/trading/ticket/QuoteRowBar.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Profile.h"

#include <algorithm>

namespace {

using namespace algo_test;

TEST(AlgoQuoteBarWidths, ASixthOfTheBarLessItsEdgesAndTheRestOnVolume)
{
    const auto widths = CAlgoQuoteBar::DefaultWidths(606, 2);
    EXPECT_EQ((std::vector<int>{widths[0], widths[1], widths[2], widths[3], widths[4], widths[8]}),
              (std::vector<int>{100, 104, 96, 99, 99, 102}));
    for (int column : {5, 6, 7, 9, 12, 25})
        EXPECT_EQ(widths[column], 0) << column;
}

class AlgoQuoteBar : public AlgoWindow {};

TEST_F(AlgoQuoteBar, TextsFollowTheQuoteAndAClickOnBidSellsALongPositionElseShortSells)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoView& view = *frame->View();

    CSwRow row;
    EXPECT_EQ(CAlgoQuoteBar::CellText(0, row, *H.Global), CString()) << "no quote, no text";
    CQuoteInfo quote;
    quote.LastPrice = 10;
    quote.ClosePrice = 0;
    quote.BidPrice = 9.99;
    quote.AskPrice = 10.01;
    quote.BidSize = 300;
    quote.AskSize = 400;
    row.Symbol = L"XYZ";
    row.Quote = &quote;
    EXPECT_EQ(CAlgoQuoteBar::CellText(9, row, *H.Global), CString(L"0.00")) << "% Chg at a close of 0";
    EXPECT_EQ(CAlgoQuoteBar::CellText(5, row, *H.Global), CString(L"3x4")) << "sizes in lots";
    EXPECT_EQ(CAlgoQuoteBar::CellText(0, row, *H.Global), CString(L"XYZ"));
    quote.ClosePrice = 8;
    quote.Change = 2;
    EXPECT_EQ(CAlgoQuoteBar::CellText(9, row, *H.Global), CString(L"25.00"));

    for (const auto& [account, side] : {std::pair{L"DEMO-A1", L"SELL"}, std::pair{L"DEMO-A2", L"SSHRT"}}) {
        SCOPED_TRACE(CStringA(account).GetString());
        view.m_cbSymbol.SetWindowText(L"IBM");
        frame->CommitSymbol(CString());
        ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
        // Choosing the account: the position follows it.
        view.m_cbAccount.SetCurSel(view.m_cbAccount.FindStringExact(-1, account));
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_ACCOUNT, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(view.m_cbAccount.GetSafeHwnd()));
        ASSERT_EQ(CAlgoView::TextOf(view.m_cbAccount), CString(account));
        frame->QuoteBar()->OnColumnClick(3);
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbSide), CString(side));
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbPrice), H.Global->FormatPrice(frame->QuoteRow().Quote->BidPrice));
    }
    H.Global->Settings.LevelOneColorCtrls = true;
    frame->QuoteBar()->OnColumnClick(4);
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSide), CString(L"BUY"));
    EXPECT_EQ(view.m_btnSend.m_crBkgrnd, RGB(0, 0, 255)) << "the Send button follows the side";
    EXPECT_EQ(view.m_btnSend.m_crText, RGB(255, 255, 255));
    // The bar shows the row.
    frame->QuoteBar()->Refresh(true);
    EXPECT_EQ(frame->QuoteBar()->List().GetItemText(0, 0), CString(L"IBM"));
}

TEST_F(AlgoQuoteBar, ASavedColumnOrderIsReadAsAPermutation)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    struct Case {
        const wchar_t* saved;
        std::vector<int> head; // then the missing ids in ascending order
    };
    const Case cases[] = {{L"3 0", {3, 0}}, {L"5 5 -1 99 2", {5, 2}}, {L"x y", {}}, {L"26 25", {26, 25}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.saved).GetString());
        WritePrivateProfileString(L"AlgoOE-0", L"Columns", c.saved, ini);
        CAlgoFrame* frame = Open();
        ASSERT_NE(frame, nullptr);
        std::vector<int> order, widths;
        frame->QuoteBar()->SaveColumnLayout(order, widths);
        std::vector<int> expected = c.head;
        for (int i = 0; i <= CAlgoQuoteBar::ColumnCount; ++i)
            if (std::find(c.head.begin(), c.head.end(), i) == c.head.end())
                expected.push_back(i);
        EXPECT_EQ(order, expected);
        frame->CloseFrame();
        qel::gui::PumpPending();
    }
    WritePrivateProfileString(L"AlgoOE-0", L"Columns", nullptr, ini);
}

TEST_F(AlgoQuoteBar, TheBarHidesAndItsDefaultColumnsComeBack)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    bar.SetColumnWidth(3, 0);
    frame->SendMessage(WM_COMMAND, 32780);
    EXPECT_GT(bar.ColumnWidth(3), 0) << "the default columns again";

    ASSERT_TRUE(bar.IsWindowVisible());
    frame->SendMessage(WM_COMMAND, 32779);
    EXPECT_FALSE(bar.IsWindowVisible());
    frame->SaveWindowSettings(false, false);
    EXPECT_EQ(GetPrivateProfileInt(frame->SectionName, L"ShowQuote", 1, H.Global->LastStateIni), 0);
    frame->SendMessage(WM_COMMAND, 32779);
    EXPECT_TRUE(bar.IsWindowVisible());
}

// The titles come from the string table, so the language module in use
// names the columns the default layout builds; "Spread" stays as it is.
TEST_F(AlgoQuoteBar, TheColumnTitlesFollowTheLanguageModule)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    auto header = [&bar](int column) {
        wchar_t text[160] = {};
        HDITEM item = {};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 160;
        bar.List().Header().GetItem(column, &item);
        return std::wstring(text);
    };
    EXPECT_EQ(header(quotecol::Last), L"Last");
    const HINSTANCE english = AfxGetResourceHandle();
    DWORD error = 0;
    ASSERT_TRUE(SelectResourceModule(1, error));
    frame->SendMessage(WM_COMMAND, 32780); // the default columns
    const std::pair<int, const wchar_t*> titles[] = {{quotecol::Sym, L"Simb"},      {quotecol::Last, L"Ultimo"},
                                                     {quotecol::Bid, L"Compra"},    {quotecol::AskSz, L"Tam Venda"},
                                                     {quotecol::Spread, L"Spread"}};
    for (const auto& [column, title] : titles)
        EXPECT_EQ(header(column), title) << column;
    AfxSetResourceHandle(english);
    frame->SendMessage(WM_COMMAND, 32780);
    EXPECT_EQ(header(quotecol::Bid), L"Bid");
}

// The list keeps the template's margin on the bar's right as the window
// grows and shrinks.
TEST_F(AlgoQuoteBar, TheListKeepsItsRightMarginWhenTheWindowIsResized)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    const auto margin = [&] {
        CRect client, list;
        bar.GetClientRect(&client);
        bar.List().GetWindowRect(&list);
        bar.ScreenToClient(&list);
        return client.right - list.right;
    };
    const int before = margin();
    CRect window;
    frame->GetWindowRect(&window);
    for (const int width : {window.Width() + 120, window.Width() - 60}) {
        frame->SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER);
        qel::gui::PumpPending();
        EXPECT_EQ(margin(), before) << width;
    }
}

} // namespace

// The window's quote row with IBM's record linked, counters at rest.
class AlgoQuoteRow : public AlgoWindow {
protected:
    CAlgoFrame* OpenOnIbm()
    {
        if (!LogInWithAccounts())
            return nullptr;
        CAlgoFrame* frame = Open();
        if (frame == nullptr)
            return nullptr;
        frame->View()->m_cbSymbol.SetWindowText(L"IBM");
        frame->CommitSymbol(CString());
        if (!H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }))
            return nullptr;
        frame->QuoteRow().ClearCountdowns();
        return frame;
    }
    static CQuoteMsg QuoteOf(const CQuoteInfo& record, BYTE valid, char tick)
    {
        CQuoteMsg quote;
        quote.Sym = record.Sym;
        quote.QuoteSource = record.QuoteSource;
        quote.ExchangeId = 127;
        quote.LastTick = tick;
        quote.Valid1 = valid;
        return quote;
    }
};

TEST_F(AlgoQuoteRow, APushedQuoteShiftsTheHistoriesAndOnlyTheTickRepaints)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSwRow& row = frame->QuoteRow();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    frame->FiniteHilite = true;
    frame->HiliteDuration = 2;
    row.Hilite = 1;

    // Another symbol's quote changes nothing (the symbol's own trades may
    // have come from the market already).
    CQuoteMsg other = QuoteOf(*row.Quote, CQuoteMsg::LastValid, 'U');
    other.Sym = "ZZZZ";
    bar.Refresh(true);
    const COLORREF lastTrend = row.LastTrend[0];
    frame->OnUpdateMsg(&other, 0);
    EXPECT_EQ(row.LastTrend[0], lastTrend);
    EXPECT_FALSE(bar.Dirty());

    // Two trades, the second a new high: histories newest first, the last
    // price's countdown at the duration, the new high's at least 5 s.
    CQuoteMsg up = QuoteOf(*row.Quote, CQuoteMsg::LastValid, 'U');
    CQuoteMsg down = QuoteOf(*row.Quote, CQuoteMsg::LastValid | CQuoteMsg::HighValid, 'D');
    const int repaints = bar.Repaints;
    frame->OnUpdateMsg(&up, 0);
    frame->OnUpdateMsg(&down, 0);
    EXPECT_EQ(row.LastTrend[0], CSwRow::TickColor('D'));
    EXPECT_EQ(row.LastTrend[1], CSwRow::TickColor('U'));
    EXPECT_EQ(row.LastHilite, 2);
    EXPECT_EQ(row.HighHilite, 5);
    EXPECT_TRUE(bar.Dirty());
    EXPECT_EQ(bar.Repaints, repaints) << "a quote draws nothing";

    // Each tick: the countdowns go down; the bar is drawn once for the
    // quotes, then again only when a countdown ends.
    std::vector<int> drawn;
    for (int second = 0; second < 6; ++second) {
        const int before = bar.Repaints;
        frame->OnTick1s();
        drawn.push_back(bar.Repaints - before);
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 1, 0, 0, 1, 0}));
    EXPECT_EQ(row.HighHilite, 0);
}

// The row highlights quotes only while finite highlighting is on: turning
// it off in the settings stops the countdowns of later quotes.
TEST_F(AlgoQuoteRow, FiniteHighlightingFollowsTheSettings)
{
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(L"StockWatch-0", L"FiniteHilite", L"1", ini);
    WritePrivateProfileString(L"StockWatch-0", L"HiliteDuration", L"3", ini);
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSwRow& row = frame->QuoteRow();
    EXPECT_TRUE(row.Hilite);
    const auto lastCountdownAfterATrade = [&] {
        row.ClearCountdowns();
        CQuoteMsg trade = QuoteOf(*row.Quote, CQuoteMsg::LastValid, 'U');
        frame->OnUpdateMsg(&trade, 0);
        return row.LastHilite;
    };
    EXPECT_EQ(lastCountdownAfterATrade(), 3);

    WritePrivateProfileString(L"StockWatch-0", L"FiniteHilite", L"0", ini);
    H.Global->Services.BroadcastSettingsChanged(0);
    ASSERT_TRUE(H.PumpUntil([&] { return row.Quote != nullptr; })) << "the quote renewed";
    EXPECT_FALSE(row.Hilite);
    EXPECT_EQ(lastCountdownAfterATrade(), 0);
}

// A quote request for AAPL on any exchange.
bool IsAaplAsk(const CPeerFrame& f) { return f.Field("Syms").rfind("AAPL@", 0) == 0; }

// A reconnect renews the quote of a symbol committed while its answer was
// still on its way.
TEST_F(AlgoQuoteRow, AReconnectBeforeTheAnswerRenewsTheNewSymbolsQuote)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CPeerServer* server = Peers.QuoteServer("NA");
    ASSERT_NE(server, nullptr);
    const auto asksForAapl = [&] {
        int asks = 0;
        for (const CPeerFrame& f : server->FramesOfType(MsgTypes::QuoteRqstMsg))
            asks += !f.Sent && IsAaplAsk(f) ? 1 : 0;
        return asks;
    };
    server->HoldRequests([](const CPeerFrame& f) { return f.Type == MsgTypes::QuoteRqstMsg && IsAaplAsk(f); });
    frame->View()->m_cbSymbol.SetWindowText(L"AAPL");
    frame->CommitSymbol(CString());
    qel::gui::PumpPending();
    ASSERT_EQ(frame->QuoteRow().Quote, nullptr) << "no answer yet";

    server->HoldRequests(nullptr);
    server->DropConnections();
    ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Logout from QCS-") >= 1; })) << H.LogText();
    H.Global->OnQuoteServerTimer();
    EXPECT_TRUE(H.PumpUntil([&] { return asksForAapl() >= 1; })) << H.LogText();
    EXPECT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"AAPL"));
}

TEST_F(AlgoQuoteRow, NewsAlertsAndTheAlertsCellKeepToTheWindowsSymbol)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSwRow& row = frame->QuoteRow();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    frame->HiliteAlerts = true;
    bar.Refresh(true);

    frame->OnGeneralText41(L"MSFT");
    EXPECT_FALSE(row.News) << "news for another symbol";
    EXPECT_FALSE(bar.Dirty());
    frame->OnGeneralText41(row.Symbol);
    EXPECT_TRUE(row.News);
    EXPECT_EQ(row.AlertHilite, 5);
    EXPECT_TRUE(bar.Dirty());
    EXPECT_EQ(QuoteRowCellColours(quotecol::Sym, row, *frame).Back, RGB(255, 104, 32)) << "the alert colours";

    // An exchange alert: a halt, only for the record's symbol and exchange.
    CAlert2Msg alert;
    alert.Sym = row.Quote->Sym;
    alert.SourceCode = 127;
    alert.Text1 = CStringA(H.Global->GetRecordExchange(row.Quote, false));
    alert.FlagBytes[0] = 1 << 2;
    CAlert2Msg otherExchange = alert;
    otherExchange.Text1 = alert.Text1 == "Q" ? "N" : "Q";
    frame->OnUpdateMsg(&otherExchange, 0);
    EXPECT_EQ(row.TradingStatus, 0) << "the right symbol on another exchange";
    frame->OnUpdateMsg(&alert, 0);
    EXPECT_EQ(row.TradingStatus, 1);

    // With the news mark gone the first slot of the "Alerts" cell is the
    // alert mark, which the program holds: a click leaves it.
    row.News = 0;
    row.CustomAlert = 1;
    ASSERT_TRUE(H.Global->CustomAlertHold);
    bar.OnColumnClick(quotecol::Alerts, 3);
    EXPECT_TRUE(row.CustomAlert);

    // The drag record carries the symbol.
    EXPECT_NE(bar.DragRecordText().Find(L"IBM"), -1) << CStringA(bar.DragRecordText()).GetString();
}

TEST_F(AlgoQuoteRow, HighlightOptionsComeFromTheStockWatchTemplate)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const CString& ini = H.Global->LastStateIni;
    WritePrivateProfileString(L"StockWatch-0", L"HiliteType", L"2", ini);
    WritePrivateProfileString(L"StockWatch-0", L"Hilite", L"1", ini);
    WritePrivateProfileString(L"StockWatch-0", L"HiliteBidAsk", L"0", ini);
    frame->LoadWindowSettings(false);
    EXPECT_EQ(frame->HiliteType, 2);
    EXPECT_EQ(frame->Hilite, 1);
    EXPECT_FALSE(frame->HiliteBidAsk);
    EXPECT_EQ(frame->BasedOn, 3) << "a missing key keeps its default";
}

// The painted bar under the settings file's highlight options. The whole-row
// colour takes every cell but the filler, the Alerts and trend cells too;
// once an event highlight takes the row, only the Alerts icons are still
// drawn: no trend bars, no frame around the row.
TEST_F(AlgoQuoteRow, TheWholeRowColourTakesEveryCellAndAnEventLeavesOnlyTheIcons)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CSwRow& row = frame->QuoteRow();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    const CString& ini = H.Global->LastStateIni;
    // Timed highlights: the row takes its countdowns from the symbol loaded
    // after the first options.
    WritePrivateProfileString(L"StockWatch-0", L"FiniteHilite", L"1", ini);
    const auto load = [&](std::initializer_list<std::pair<LPCTSTR, LPCTSTR>> keys) {
        for (const auto& [key, value] : keys)
            WritePrivateProfileString(L"StockWatch-0", key, value, ini);
        frame->LoadWindowSettings(false);
        for (int column : {quotecol::Alerts, quotecol::LastTrend, quotecol::QuoteTrend})
            bar.SetColumnWidth(column, 60);
        frame->MoveWindow(10, 10, 900, 300);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
    };
    // A trade at a new high: a trend bar and the new-high countdown.
    const auto trade = [&] {
        CQuoteMsg high = QuoteOf(*row.Quote, CQuoteMsg::LastValid | CQuoteMsg::HighValid, 'U');
        frame->OnUpdateMsg(&high, 0);
        ASSERT_GT(row.HighHilite, 0);
        ASSERT_NE(row.LastTrend[0], 0u);
    };
    const auto cellOf = [&](int column) {
        CRect cell;
        EXPECT_TRUE(bar.List().GetSubItemRect(0, column, LVIR_BOUNDS, cell)) << column;
        return cell;
    };
    const auto grab = [&](const char* png) {
        bar.PaintNow();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.List().GetSafeHwnd(), TRUE);
        EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(PngNextToTests(png).c_str())));
        return image;
    };

    // Whole row by the new high, coloured as the background.
    load({{L"HiliteType", L"2"}, {L"Hilite", L"2"}, {L"HiliteHiLow", L"1"}, {L"HiliteAlerts", L"0"}});
    frame->View()->m_cbSymbol.SetWindowText(L"IBM");
    frame->CommitSymbol(CString());
    ASSERT_TRUE(H.PumpUntil([&] { return row.Quote != nullptr; })) << H.LogText();
    trade();
    const COLORREF rowColour = QuoteRowCellColours(quotecol::Sym, row, *frame).Back;
    ASSERT_NE(rowColour, RGB(24, 24, 24)) << "the row is coloured";
    {
        const qel::gui::CWindowImage image = grab("algo-oe-quote-bar-row.png");
        for (int column : {quotecol::Sym, quotecol::Alerts, quotecol::LastTrend, quotecol::QuoteTrend})
            EXPECT_GT(image.CountPixels(cellOf(column), rowColour), 0) << column;
    }

    // Frame style with an alert: the row takes the alert colours, the trend
    // cells stay plain and no frame is drawn; the news bell is still drawn.
    load({{L"HiliteType", L"2"}, {L"Hilite", L"1"}, {L"HiliteHiLow", L"1"}, {L"HiliteAlerts", L"1"}});
    trade();
    frame->OnGeneralText41(row.Symbol);
    ASSERT_GT(row.AlertHilite, 0);
    const COLORREF alertBack = QuoteRowCellColours(quotecol::Sym, row, *frame).Back;
    const qel::gui::CWindowImage image = grab("algo-oe-quote-bar-alert.png");
    EXPECT_TRUE(image.Part(cellOf(quotecol::LastTrend)).IsOneColour()) << "no trend bars";
    EXPECT_TRUE(image.Part(cellOf(quotecol::QuoteTrend)).IsOneColour()) << "no trend bars";
    // The top line of the cells from Last to Vol.
    const CRect last = cellOf(quotecol::Last), vol = cellOf(quotecol::Vol);
    const CRect edge(last.left, last.top, vol.right, last.top + 1);
    EXPECT_EQ(image.CountPixels(edge, alertBack), edge.Width()) << "no frame over the alert colours";
    EXPECT_FALSE(image.Part(cellOf(quotecol::Alerts)).IsOneColour()) << "the icons";
}

// Per-cell frames: a trade at a new high frames Last and High; on a spread
// line Last stays unframed and plain while High keeps its colour and frame.
TEST_F(AlgoQuoteRow, ASpreadLineFramesOnlyItsHighAndLow)
{
    // The options before the symbol: its row takes the timed countdowns.
    const CString& ini = H.Global->LastStateIni;
    for (const auto& [key, value] : {std::pair{L"HiliteType", L"3"}, {L"Hilite", L"1"}, {L"HiliteLast", L"1"},
                                     {L"HiliteHiLow", L"1"}, {L"HiliteAlerts", L"0"}, {L"FiniteHilite", L"1"}, {L"HiliteDuration", L"3"}})
        WritePrivateProfileString(L"StockWatch-0", key, value, ini);
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSwRow& row = frame->QuoteRow();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    for (int column : {quotecol::High, quotecol::Low})
        bar.SetColumnWidth(column, 60);
    frame->MoveWindow(10, 10, 900, 300);
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    qel::gui::PumpPending();
    ASSERT_EQ(frame->HiliteType, 3);
    ASSERT_EQ(frame->Hilite, 1);

    const COLORREF frameUp = RGB(0, 255, 0), upBack = RGB(0, 64, 0);
    const auto cellOf = [&](int column) {
        CRect cell;
        EXPECT_TRUE(bar.List().GetSubItemRect(0, column, LVIR_BOUNDS, cell)) << column;
        return cell;
    };
    const auto grab = [&](const char* png) {
        // An up trade into the record and the window (no pumping: the peers'
        // own quotes stay out), then a new high.
        CQuoteMsg up = QuoteOf(*row.Quote, CQuoteMsg::LastValid, 'U');
        up.LastPrice = row.Quote->LastPrice + 0.5;
        up.TradeFlags = 0x02;
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Quote;
        H.Global->MsgHandler->HandleQuote(&up, origin);
        frame->OnUpdateMsg(&up, 0);
        EXPECT_GT(row.LastHilite, 0);
        EXPECT_EQ(row.Quote->LastTick, 'U');
        CQuoteMsg high = QuoteOf(*row.Quote, CQuoteMsg::HighValid, 'U');
        frame->OnUpdateMsg(&high, 0);
        EXPECT_GT(row.HighHilite, 0);
        bar.PaintNow();
        const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.List().GetSafeHwnd(), TRUE);
        EXPECT_TRUE(image.SavePng(qel::Utf8ToWide(PngNextToTests(png).c_str())));
        return image;
    };
    // The top edge of a cell: where its frame runs.
    const auto topEdge = [&](int column) {
        const CRect cell = cellOf(column);
        return CRect(cell.left, cell.top, cell.right, cell.top + 1);
    };

    {
        const qel::gui::CWindowImage image = grab("algo-oe-quote-bar-cells.png");
        for (int column : {quotecol::Last, quotecol::High}) {
            EXPECT_EQ(image.CountPixels(topEdge(column), frameUp), topEdge(column).Width()) << column;
            EXPECT_GT(image.CountPixels(cellOf(column), upBack), 0) << column;
        }
    }

    row.IsSpread = 1; // a spread line
    const qel::gui::CWindowImage image = grab("algo-oe-quote-bar-spread.png");
    EXPECT_EQ(image.CountPixels(cellOf(quotecol::Last), frameUp), 0) << "no frame on Last";
    EXPECT_EQ(image.CountPixels(cellOf(quotecol::Last), upBack), 0) << "Last is plain";
    EXPECT_EQ(image.CountPixels(topEdge(quotecol::High), frameUp), topEdge(quotecol::High).Width());
    EXPECT_GT(image.CountPixels(cellOf(quotecol::High), upBack), 0) << "High keeps its colour";
}

// The position figure is taken when the symbol or account is set and then
// follows the pushed positions of that symbol and account only.
TEST_F(AlgoQuoteRow, ThePositionIsKeptForTheSymbolAndAccountAndFollowsTheirPositionMessages)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    CAlgoView& view = *frame->View();
    view.m_cbAccount.SetCurSel(view.m_cbAccount.FindStringExact(-1, L"DEMO-A1"));
    view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_ACCOUNT, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(view.m_cbAccount.GetSafeHwnd()));
    EXPECT_EQ(frame->Position(), 300);
    EXPECT_EQ(frame->Account, CString(L"DEMO-A1"));

    CPositionMsg msg;
    msg.Sym = "IBM";
    msg.Acct = "DEMO-A1";
    msg.OpeningPosition = 100;
    msg.SharesBot = 50;
    msg.SharesSld = 200;
    const struct {
        const char* sym;
        const char* acct;
        int expected;
    } cases[] = {
        {"IBM", "DEMO-A2", 300},  // another account
        {"AAPL", "DEMO-A1", 300}, // another symbol
        {"IBM", "DEMO-A1", -50},
    };
    for (const auto& c : cases) {
        msg.Sym = c.sym;
        msg.Acct = c.acct;
        frame->OnUpdateMsg(&msg, 0);
        EXPECT_EQ(frame->Position(), c.expected) << c.sym << " " << c.acct;
    }
    // The cache's figure is not read again until the symbol or account is set.
    EXPECT_EQ(H.Global->Cache.GetPositionQty("IBM", L"DEMO-A1", 'E'), 300);

    // A symbol change starts from 0; the quote's answer takes the cache's.
    view.m_cbSymbol.SetWindowText(L"AAPL");
    frame->CommitSymbol(CString());
    EXPECT_EQ(frame->Position(), 0);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; }));
    EXPECT_EQ(frame->Position(), 0) << "no AAPL position";

    // Rebuilt account records: the row keeps no pointer into them.
    CPositionItemEx record;
    frame->QuoteRow().Position = frame->QuoteRow().AcctPosition = &record;
    frame->OnAccountReply();
    EXPECT_EQ(frame->QuoteRow().Position, nullptr);
    EXPECT_EQ(frame->QuoteRow().AcctPosition, nullptr);
}

// An account typed into the form's account box, or completed there, is the
// account the position follows, as a chosen one is.
TEST_F(AlgoQuoteRow, ATypedAccountIsTheAccountThePositionFollows)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    CAlgoView& view = *frame->View();
    const struct {
        UINT code;
        const wchar_t* account;
    } cases[] = {{CBN_EDITCHANGE, L"DEMO-A1"}, {CBN_EDITCHANGE, L"DEMO-A2"}, {0x102, L"DEMO-A1"}};
    for (const auto& c : cases) {
        view.m_cbAccount.SetWindowText(c.account);
        view.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_ALGO_ACCOUNT, c.code),
                         reinterpret_cast<LPARAM>(view.m_cbAccount.GetSafeHwnd()));
        EXPECT_EQ(frame->Account, CString(c.account)) << c.code;
        EXPECT_EQ(frame->Position(), H.Global->Cache.GetPositionQty("IBM", c.account, 'E')) << c.code;
    }
}

// Keys typed into the account box: the box completes a typed beginning from
// the trader's accounts, drops characters an account cannot hold, and the
// completed account is the one the position follows.
TEST_F(AlgoQuoteRow, KeysTypedIntoTheAccountBoxCompleteTheAccountThePositionFollows)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->Cache.FindPosition(L"DEMO-A1", "IBM", 'E') != nullptr; }));
    frame->ShowWindow(SW_SHOWNORMAL);
    qel::gui::PumpPending();
    CAlgoView& view = *frame->View();
    ASSERT_NE(view.m_cbAccount.m_edit.GetSafeHwnd(), nullptr) << "the box took over its edit part";
    auto type = [](const wchar_t* keys) {
        for (const wchar_t* k = keys; *k != 0; ++k) {
            const wchar_t one[2] = {*k, 0};
            const UINT vk = *k >= L'a' && *k <= L'z'                            ? UINT(*k - L'a' + 'A')
                            : (*k >= L'A' && *k <= L'Z') || (*k >= L'0' && *k <= L'9') ? UINT(*k)
                                                                                       : UINT(VK_PACKET);
            qel::gui::SimulateKeyStroke(vk, 0, one);
            qel::gui::PumpPending();
        }
    };
    const struct {
        const wchar_t* keys;
        const wchar_t* text; // the box's text after the keys
    } cases[] = {
        {L"DEM", L"DEMO-A1"},  // completed from the list
        {L".!", L"DEMO-A1"},   // characters no account holds are dropped
        {L"XY", L"XY"},        // no account begins so: the typed text stays
    };
    for (const auto& c : cases) {
        if (c.keys[0] != L'.') {
            view.m_cbAccount.SetWindowText(CString());
            view.m_cbAccount.SetFocus();
            qel::gui::PumpPending();
        }
        type(c.keys);
        EXPECT_STREQ(CAlgoView::TextOf(view.m_cbAccount).GetString(), c.text) << c.keys;
        EXPECT_STREQ(frame->Account.GetString(), c.text) << c.keys;
        EXPECT_EQ(frame->Position(), H.Global->Cache.GetPositionQty("IBM", c.text, 'E')) << c.keys;
    }
}

// The blink draws a marked bar once, and only while it is shown.
TEST_F(AlgoQuoteRow, TheBlinkDrawsAMarkedBarOnlyWhileItIsShown)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    bar.Refresh(true);
    int before = bar.Repaints;
    frame->OnBlinkTimer();
    EXPECT_EQ(bar.Repaints, before) << "nothing marked";

    frame->ShowControlBar(&bar, FALSE, FALSE);
    bar.MarkDirty();
    frame->OnTick1s();
    frame->OnBlinkTimer();
    EXPECT_EQ(bar.Repaints, before) << "hidden";
    EXPECT_TRUE(bar.Dirty()) << "the mark waits";

    frame->ShowControlBar(&bar, TRUE, FALSE);
    frame->OnBlinkTimer();
    EXPECT_EQ(bar.Repaints, before + 1);
    EXPECT_FALSE(bar.Dirty());
    frame->OnBlinkTimer();
    EXPECT_EQ(bar.Repaints, before + 1);
}

// Each answered symbol goes to the top of the symbol field's list, once.
TEST_F(AlgoQuoteRow, AnsweredSymbolsGoToTheTopOfTheSymbolHistory)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    auto history = [&] {
        std::vector<CString> items;
        for (int i = 0; i < view.m_cbSymbol.GetCount(); ++i) {
            CString text;
            view.m_cbSymbol.GetLBText(i, text);
            items.push_back(text);
        }
        return items;
    };
    EXPECT_EQ(history(), (std::vector<CString>{L"IBM"}));
    for (const wchar_t* symbol : {L"AAPL", L"IBM"}) {
        view.m_cbSymbol.SetWindowText(symbol);
        frame->CommitSymbol(CString());
        ASSERT_TRUE(H.PumpUntil([&] { return frame->QuoteRow().Quote != nullptr; })) << CStringA(symbol).GetString();
    }
    EXPECT_EQ(history(), (std::vector<CString>{L"IBM", L"AAPL"}));
}

// The symbol's answer is written back into the field and the row: over a
// text being typed (selected when the field has the focus), and with the
// exchange the row asked for.
TEST_F(AlgoQuoteRow, TheAnswerPutsItsSymbolIntoTheFieldAndTheRow)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    frame->ShowWindow(SW_SHOWNOACTIVATE);
    auto answer = [&](const char* symbol, char exchange) {
        CQuoteRplyMsg reply;
        reply.Level = 1;
        auto* item = new CQuoteItem;
        item->Sym = symbol;
        item->QuoteSource = exchange;
        item->ExchangeId = 127;
        reply.AddQuoteItem(item);
        frame->OnQuoteReply(&reply);
    };
    struct Case {
        bool focused;
        const char* symbol;
        char exchange;
        const wchar_t* row;
    };
    for (const Case& c : {Case{false, "IBM", '*', L"IBM"}, Case{true, "IBM", '*', L"IBM"},
                          Case{true, "IBM", 'N', L"IBM.N"}}) {
        frame->QuoteRow().Symbol = c.row;
        if (c.focused)
            view.m_cbSymbol.m_edit.SetFocus();
        else
            view.m_edQty.SetFocus();
        view.m_cbSymbol.SetWindowText(L"MS");
        view.m_cbSymbol.m_edit.SetSel(2, 2);
        answer(c.symbol, c.exchange);
        EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString(c.row)) << c.focused << c.exchange;
        EXPECT_EQ(frame->QuoteRow().Symbol, CString(c.row));
        int start = -1, end = -1;
        view.m_cbSymbol.m_edit.GetSel(start, end);
        // Selected when focused; an unfocused field's text is not.
        EXPECT_EQ(start == 0 && end == CString(c.row).GetLength(), c.focused) << start << ".." << end << c.exchange;
    }
    // Another symbol's answer leaves both.
    frame->QuoteRow().Symbol = L"IBM";
    view.m_cbSymbol.SetWindowText(L"MS");
    answer("XOM", '*');
    EXPECT_EQ(CAlgoView::TextOf(view.m_cbSymbol), CString(L"MS"));
    EXPECT_EQ(frame->QuoteRow().Symbol, CString(L"IBM"));
}

// A press in the symbol field's edit part drags the symbol out; the view's
// screen rectangle goes to the frame with every press on the form.
TEST_F(AlgoQuoteRow, APressInTheSymbolFieldDragsTheSymbolOut)
{
    CAlgoFrame* frame = OpenOnIbm();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoView& view = *frame->View();
    std::vector<CString> dragged;
    qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
        EXPECT_EQ(allowed, DROPEFFECT(DROPEFFECT_COPY));
        dragged.push_back(pstest::DraggedText(data));
        return DROPEFFECT_NONE;
    });
    ASSERT_NE(view.m_cbSymbol.m_edit.GetSafeHwnd(), nullptr);
    auto press = [&] {
        MSG msg{};
        msg.hwnd = view.m_cbSymbol.m_edit.GetSafeHwnd();
        msg.message = WM_LBUTTONDOWN;
        msg.lParam = MAKELPARAM(3, 3);
        view.PreTranslateMessage(&msg);
    };
    press();
    qel::gui::SetDragDriver(nullptr);
    ASSERT_EQ(dragged.size(), 1u);
    CDragAndDropInfo info;
    ASSERT_TRUE(info.DecodeFixString(dragged[0])) << CStringA(dragged[0]).GetString();
    ASSERT_EQ(info.m_SymList.GetCount(), 1);
    EXPECT_EQ(info.m_SymList.GetHead(), CString(L"IBM"));
    CRect viewRect;
    view.GetWindowRect(&viewRect);
    EXPECT_EQ(frame->WindowRect, viewRect);

    // An empty or locked field drags nothing.
    qel::gui::SetDragDriver([&](const QMimeData&, DROPEFFECT) -> DROPEFFECT {
        dragged.push_back(L"?");
        return DROPEFFECT_NONE;
    });
    view.m_cbSymbol.SetWindowText(CString());
    press();
    view.m_cbSymbol.SetWindowText(L"IBM");
    view.m_cbSymbol.EnableWindow(FALSE);
    press();
    // A press on the form elsewhere only stores the rectangle.
    view.m_cbSymbol.EnableWindow(TRUE);
    frame->WindowRect.SetRectEmpty();
    view.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    qel::gui::SetDragDriver(nullptr);
    EXPECT_EQ(dragged.size(), 1u);
    EXPECT_EQ(frame->WindowRect, viewRect);
}

// Dragging the quote row: the record's second text is the symbol's other
// form (an option's underlying), or the symbol itself; never the company
// name, which windows taking that text as a symbol would load.
class AlgoQuoteDrag : public AlgoWindow {
protected:
    AlgoQuoteDrag()
        : AlgoWindow(AlgoMarket("equity TAB exch=N price=108.90 name=\"Tape & Abrasives\"\n"
                                "option IBM expiries=20301220 strikes=160\n"))
    {
    }
};

TEST_F(AlgoQuoteDrag, TheDraggedRowCarriesTheSymbolsOtherFormOrTheSymbol)
{
    ASSERT_TRUE(LogInWithAccounts()) << H.LogText();
    CAlgoFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAlgoQuoteBar& bar = *frame->QuoteBar();
    const struct {
        const wchar_t* symbol;
        const wchar_t* record;
    } cases[] = {
        {L"TAB", L"1=TAB~2=TAB~"},
        {L"IBM301220C160", L"1=IBM301220C160~2=IBM~"},
        {L"IBM", L"1=IBM~2=IBM~"},
    };
    for (const auto& c : cases) {
        frame->View()->m_cbSymbol.SetWindowText(c.symbol);
        frame->CommitSymbol(CString());
        ASSERT_TRUE(H.PumpUntil([&] {
            return frame->QuoteRow().Quote != nullptr && frame->QuoteRow().Quote->Sym == CStringA(c.symbol);
        })) << H.LogText();
        std::vector<CString> dragged;
        qel::gui::SetDragDriver([&](const QMimeData& data, DROPEFFECT allowed) -> DROPEFFECT {
            EXPECT_EQ(allowed, DROPEFFECT(DROPEFFECT_COPY));
            dragged.push_back(pstest::DraggedText(data));
            return DROPEFFECT_NONE;
        });
        NMLISTVIEW begin{};
        begin.hdr.hwndFrom = bar.List().GetSafeHwnd();
        begin.hdr.idFrom = CAlgoQuoteBar::ListId;
        begin.hdr.code = LVN_BEGINDRAG;
        begin.iItem = 0;
        bar.SendMessage(WM_NOTIFY, CAlgoQuoteBar::ListId, reinterpret_cast<LPARAM>(&begin));
        qel::gui::SetDragDriver(nullptr);
        ASSERT_EQ(dragged.size(), 1u) << CStringA(c.symbol).GetString();
        EXPECT_EQ(std::string(CStringA(dragged[0]).GetString()), std::string(CStringA(c.record).GetString()));
    }
}
