// The Level I quote bar: its default columns, the texts and colours its list
// asks for while painting, the counters that end highlights, clicks on the
// prices and the alert icons, the dragged record, the column layout kept
// over a rebuild, and a picture of the window fed by the quote peer.
#include "LevelOneFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"

namespace {

using namespace levelone_test;

constexpr COLORREF DefaultText = RGB(230, 230, 230), DefaultBack = RGB(24, 24, 24);
constexpr COLORREF UpText = RGB(64, 255, 64);

class LevelOneQuoteBar : public LevelOneWindow {
protected:
    LevelOneQuoteBar() = default;
    explicit LevelOneQuoteBar(CPeerOptions options) : LevelOneWindow(std::move(options)) {}

    CLevelOneFrame* Open(LPCTSTR symbol = _T("MSFT"))
    {
        if (!LogIn() || !H.PumpUntil([&] { return H.Global->Cache.FindAccount(L"DEMO-A1") != nullptr; }))
            return nullptr;
        CLevelOneFrame* frame = OpenFromMenu();
        if (frame == nullptr || !LoadSymbol(*frame, symbol))
            return nullptr;
        frame->MoveWindow(10, 10, 600, 150);
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        qel::gui::PumpPending();
        return frame;
    }
    static CString Cell(CL1QuoteDlgBar& bar, int column)
    {
        wchar_t text[128];
        bar.CellText(column, text, 128);
        return text;
    }
    static CPoint CellCentre(CL1QuoteDlgBar& bar, int column)
    {
        CRect cell;
        EXPECT_TRUE(bar.List().GetSubItemRect(0, column, LVIR_BOUNDS, cell));
        return cell.CenterPoint();
    }
    static std::string PngPath(const char* name)
    {
        std::string folder = qel::ToNativePath(qel::GetModulePath());
        return folder.substr(0, folder.rfind('/') + 1) + name;
    }
};

TEST_F(LevelOneQuoteBar, DefaultColumnsFillTheListAndHideTheRest)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    ASSERT_TRUE(bar.LayoutReady());
    EXPECT_EQ(bar.List().Header().GetItemCount(), 27);
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        EXPECT_GT(bar.ColumnWidth(i), 0) << i;
        sum += bar.ColumnWidth(i);
    }
    EXPECT_EQ(sum, bar.UsableWidth()) << "the list's width at creation less 2 x SM_CXEDGE";
    for (int i = 9; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(bar.ColumnWidth(i), 0) << i;
    // h and r of the division by 9 for a few widths.
    struct Case { int usable; int want[9]; };
    const Case cases[] = {{563, {62, 66, 58, 61, 61, 66, 61, 61, 67}}, {9, {1, 5, 0, 0, 0, 5, 0, 0, 1}}, {0, {0, 4, 0, 0, 0, 4, 0, 0, 0}}};
    for (const Case& c : cases) {
        int widths[CL1QuoteDlgBar::ColumnCount];
        CL1QuoteDlgBar::DefaultWidths(c.usable, widths);
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(widths[i], c.want[i]) << c.usable << " column " << i;
    }
    const std::pair<int, const wchar_t*> titles[] = {{0, L"Sym"}, {1, L"Last"}, {3, L"Bid"}, {9, L"% Chg"},
        {12, L"Alerts"}, {19, L"Spread"}, {25, L"Ask Sz"}};
    for (const auto& [index, title] : titles)
        EXPECT_EQ(bar.ColumnTitle(index), CString(title)) << index;
    // The face is kept as written; the platform draws it with its stand-in.
    LOGFONT font{};
    ASSERT_TRUE(bar.Font().GetLogFont(&font));
    EXPECT_EQ(CString(font.lfFaceName), CString(_T("Microsoft Sans Serif")));
}

TEST_F(LevelOneQuoteBar, TextsFollowTheRecordAndTheEntitlements)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CSwRow& row = frame->Row();
    CQuoteInfo& q = *row.Quote;
    H.Global->Settings.ShowLastTick = true;
    H.Global->Settings.SizeHundreds = false;
    q.LastPrice = 52.5;
    q.LastTick = 'U';
    q.BidPrice = 52.4;
    q.AskPrice = 52.6;
    q.BidSize = 300;
    q.AskSize = 500;
    q.Change = 1.25;
    q.ClosePrice = 0;
    q.OpenPrice = 50;
    q.OpenChange = 2.5;
    q.AltLast = 0;
    row.QuotesPermitted = 1;
    row.BidAskPermitted = 1;

    EXPECT_EQ(Cell(bar, 0), CString(row.Symbol));
    EXPECT_EQ(Cell(bar, 1), CString(_T("+ 52.50")));
    EXPECT_EQ(Cell(bar, 3), CString(_T("52.40")));
    EXPECT_EQ(Cell(bar, 5), CString(_T("300x500")));
    EXPECT_EQ(Cell(bar, 9), CString(_T("0.00"))) << "a close of 0";
    EXPECT_EQ(Cell(bar, 21), CString(_T("5.00")));
    q.ClosePrice = 50;
    EXPECT_EQ(Cell(bar, 9), CString(_T("2.50")));
    q.AltLast = 52.55;
    EXPECT_EQ(Cell(bar, 1), CString(_T("+ 52.50*")));

    // Without the trade entitlement only the quote columns keep their texts.
    row.QuotesPermitted = 0;
    for (int column : {1, 2, 6, 7, 8, 9, 10, 11, 16, 17, 20, 21})
        EXPECT_TRUE(Cell(bar, column).IsEmpty()) << column;
    for (int column : {3, 4, 5, 24, 25})
        EXPECT_FALSE(Cell(bar, column).IsEmpty()) << column;

    // Without its record the row shows its symbol only.
    CQuoteInfo* record = row.Quote;
    row.Quote = nullptr;
    EXPECT_EQ(Cell(bar, 0), CString(row.Symbol));
    EXPECT_TRUE(Cell(bar, 3).IsEmpty());
    row.Quote = record;
    // A short buffer is cut, never overrun.
    wchar_t small[4] = {L'x', L'x', L'x', L'!'};
    EXPECT_EQ(bar.CellText(3, small, 3), 2);
    EXPECT_EQ(small[2], L'\0');
    EXPECT_EQ(small[3], L'!');
}

TEST_F(LevelOneQuoteBar, ClicksOnTheQuotePricesFillPriceAndSide)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CQuoteInfo& q = *frame->Row().Quote;
    q.BidPrice = 41.1;
    q.AskPrice = 41.3;
    q.LastPrice = 41.2;
    CLevelOneForm* form = frame->Form();
    struct Case { int column; int position; const wchar_t* side; const wchar_t* price; };
    const Case cases[] = {
        {3, 0, L"SSHRT", L"41.10"}, {3, -200, L"SSHRT", L"41.10"}, {3, 300, L"SELL", L"41.10"},
        {4, 300, L"BUY", L"41.30"}, {4, -200, L"BUY", L"41.30"}, {1, 300, L"BUY", L"41.20"},
    };
    for (const Case& c : cases) {
        frame->PositionQty = c.position;
        bar.ClickAt(CellCentre(bar, c.column));
        EXPECT_EQ(form->GetSideText(), CString(c.side)) << c.column << " " << c.position;
        EXPECT_EQ(form->GetPriceText(), CString(c.price)) << c.column << " " << c.position;
    }
    // A click on another column changes nothing.
    form->SetPriceText(_T("1.00"));
    bar.ClickAt(CellCentre(bar, 5));
    EXPECT_EQ(form->GetPriceText(), CString(_T("1.00")));
}

// A market that moves only when told: what the quote server pushes stays.
class LevelOneQuoteBarStill : public LevelOneQuoteBar {
protected:
    LevelOneQuoteBarStill() : LevelOneQuoteBar(Still()) {}
    static CPeerOptions Still()
    {
        CPeerOptions options;
        options.MarketStepMs = 0;
        return options;
    }
};

// A real click on a price the quote peer sent fills the form; once the
// server has said there is no bid, ask or last (a price of -1), a click on
// that empty cell leaves the form's price and side as they were.
TEST_F(LevelOneQuoteBarStill, AClickOnAnAbsentPriceLeavesTheOrderAlone)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CLevelOneForm* form = frame->Form();
    const auto click = [&](int column) {
        CPoint at = CellCentre(bar, column);
        bar.List().ClientToScreen(&at);
        qel::gui::SimulateClick(at);
        qel::gui::PumpPending();
    };
    const CQuoteInfo& q = *frame->Row().Quote;
    ASSERT_GT(q.AskPrice, 0);
    click(4);
    EXPECT_EQ(form->GetPriceText(), H.Global->FormatPrice(q.AskPrice)) << "the click reaches the bar";
    EXPECT_EQ(form->GetSideText(), CString(_T("BUY")));

    CQuoteMsg none;
    none.Sym = q.Sym;
    none.QuoteSource = q.QuoteSource;
    none.ExchangeId = q.ExchangeId;
    none.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid | CQuoteMsg::LastValid;
    none.BidPrice = none.AskPrice = none.LastPrice = -1;
    CStringA wire;
    ASSERT_TRUE(none.QelEncode(wire));
    Peers.QuoteServer("NA")->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
    ASSERT_TRUE(H.PumpUntil([&] { return q.BidPrice < 0 && q.AskPrice < 0 && q.LastPrice < 0; })) << H.LogText();

    frame->PositionQty = 300;
    for (int column : {3, 4, 1}) {
        form->SetPriceText(_T("12.34"));
        form->SetSideText(_T("SSHRT"));
        click(column);
        EXPECT_TRUE(Cell(bar, column).IsEmpty()) << column;
        EXPECT_EQ(form->GetPriceText(), CString(_T("12.34"))) << column;
        EXPECT_EQ(form->GetSideText(), CString(_T("SSHRT"))) << column;
    }
}

TEST_F(LevelOneQuoteBar, HighlightsEndWithTheirCountersAndRepaintOnce)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CSwRow& row = frame->Row();
    frame->HiliteType = 3;
    frame->Hilite = 3;
    frame->HiliteLast = true;
    frame->HiliteHiLow = true;
    frame->FiniteHilite = true;
    frame->HiliteDuration = 2;
    row.Hilite = 1;
    row.Quote->LastTick = 'U';
    row.Quote->OpenPrice = 10;
    row.ClearCountdowns();

    // An up tick and a new high from the quote stream.
    CQuoteMsg quote;
    quote.Sym = row.Quote->Sym;
    quote.QuoteSource = row.Quote->QuoteSource;
    quote.ExchangeId = 127;
    quote.LastTick = 'U';
    quote.Valid1 = CQuoteMsg::LastValid | CQuoteMsg::HighValid;
    frame->OnQuote(&quote);
    const CL1QuoteDlgBar::CellColours last = bar.SubItemColours(1);
    EXPECT_EQ(last.Text, UpText) << "only the text of Last";
    EXPECT_EQ(last.Back, DefaultBack);
    EXPECT_EQ(bar.SubItemColours(3).Text, DefaultText);

    // The last price's highlight ends after its duration, the new high lasts
    // at least 5 s; each end asks for one repaint.
    std::vector<bool> lastLit, highLit, changed;
    for (int second = 0; second < 6; ++second) {
        frame->DataChanged = false;
        bar.TickHighlights();
        changed.push_back(frame->DataChanged);
        lastLit.push_back(bar.SubItemColours(1).Text == UpText);
        highLit.push_back(bar.SubItemColours(6).Text == UpText);
    }
    EXPECT_EQ(lastLit, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(highLit, (std::vector<bool>{true, true, true, true, false, false}));
    EXPECT_EQ(changed, (std::vector<bool>{false, true, false, false, true, false}));
    frame->DataChanged = true;
    const int before = bar.Redraws;
    frame->OnBlinkTimer();
    frame->OnBlinkTimer();
    EXPECT_EQ(bar.Redraws, before + 1) << "one repaint for one change";

    // Type 1 counts nothing down.
    frame->HiliteType = 1;
    row.LastHilite = 1;
    bar.TickHighlights();
    EXPECT_EQ(row.LastHilite, 1);
}

TEST_F(LevelOneQuoteBar, EventHighlightsAndTheSuppressingStateBits)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CSwRow& row = frame->Row();
    frame->HiliteType = 3;
    frame->Hilite = 3;
    frame->HiliteSymbol = true;
    row.DirChg = 'U';
    row.Quote->OpenPrice = 10;
    row.ClearCountdowns();
    frame->HiliteAlerts = true;
    frame->HiliteBuy = true;

    // The alert of the window's symbol: flag, 5 s counter, alert colours on
    // every column but the trend and filler columns.
    frame->OnGeneralText41(_T("OTHER"));
    EXPECT_FALSE(row.CustomAlert);
    frame->OnGeneralText41(row.Symbol);
    EXPECT_TRUE(row.CustomAlert);
    EXPECT_EQ(row.AlertHilite, 5);
    const CL1QuoteDlgBar::CellColours alert = bar.SubItemColours(0);
    EXPECT_TRUE(alert.Event);
    EXPECT_EQ(alert.Back, RGB(255, 104, 32));
    EXPECT_FALSE(bar.SubItemColours(14).Event);
    EXPECT_FALSE(bar.SubItemColours(26).Event);

    // Next in line: a buy imbalance.
    row.AlertHilite = 0;
    row.MocImbalance = 1;
    EXPECT_EQ(bar.SubItemColours(4).Back, RGB(0, 128, 255));
    row.MocImbalance = 0;
    EXPECT_EQ(bar.SubItemColours(0).Text, UpText) << "HiliteSymbol by the net change";
    row.IsText = 1;
    EXPECT_EQ(bar.SubItemColours(0).Text, RGB(230, 230, 25)) << "the blue channel inverted";
    EXPECT_EQ(bar.SubItemColours(2).Text, DefaultText);
    row.IsText = 0;

    // Whole-row type 2 by the net change with Hilite 1.
    frame->HiliteType = 2;
    frame->Hilite = 1;
    frame->BasedOn = 3;
    EXPECT_EQ(bar.SubItemColours(5).Back, RGB(0, 64, 0));
    EXPECT_EQ(bar.SubItemColours(12).Back, DefaultBack);
}

TEST_F(LevelOneQuoteBar, TheServersCustomAlertMarksTheWindowOfItsSymbol)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CSwRow& row = frame->Row();
    ASSERT_FALSE(row.CustomAlert);
    // Another symbol's alert, then the window's own: in order on one
    // connection, so when the second has marked the row the first was seen.
    CPeerServer* server = LoggedInConnectServer();
    ASSERT_NE(server, nullptr);
    server->PushGeneral(41, "OTHER");
    server->PushGeneral(41, CStringA(row.Symbol).GetString());
    EXPECT_TRUE(H.PumpUntil([&] { return row.CustomAlert != 0; })) << H.LogText();
}

TEST_F(LevelOneQuoteBar, AlertIconsAndTheirSlotsFollowTheRowsFlags)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    CSwRow& row = frame->Row();
    // An exchange alert of the record's symbol and exchange: a halt.
    CAlert2Msg alert;
    alert.Sym = row.Quote->Sym;
    alert.SourceCode = 127;
    alert.Text1 = CStringA(H.Global->GetRecordExchange(row.Quote, false));
    alert.FlagBytes[0] = 1 << 2;
    CAlert2Msg other = alert;
    other.Sym = "ZZZZ";
    bar.OnAlertMsg(&other);
    EXPECT_FALSE(row.HasIndicators());
    bar.OnAlertMsg(&alert);
    EXPECT_EQ(row.TradingStatus, 1);
    alert.FlagBytes[0] = 0x80;
    bar.OnAlertMsg(&alert);
    EXPECT_TRUE(row.News) << "news for the symbol";
    frame->OnGeneralText41(row.Symbol);
    ASSERT_TRUE(row.CustomAlert);

    // Show the "Alerts" column and paint: news, alert, halt icons.
    bar.SetColumnWidth(12, 60);
    bar.RedrawRow();
    CRect cell;
    ASSERT_TRUE(bar.List().GetSubItemRect(0, 12, LVIR_BOUNDS, cell));
    const auto iconAt = [&](int slot) {
        qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.List().GetSafeHwnd(), TRUE);
        return image.GetPixel(cell.left + slot * 14 + 2, cell.CenterPoint().y); // beside the letter
    };
    EXPECT_EQ(iconAt(0), RGB(255, 255, 255)) << "news";
    EXPECT_EQ(iconAt(1), RGB(255, 104, 32)) << "alert";
    EXPECT_EQ(iconAt(2), RGB(255, 0, 0)) << "halt";

    // The news slot opens the news window and the icon goes with the flag,
    // so the alert moves into the first slot.
    const int frames = static_cast<int>(H.Global->Frames.GetCount());
    bar.ClickAlerts(3);
    EXPECT_FALSE(row.News);
    EXPECT_TRUE(row.CustomAlert);
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames + 1) << "the news window";
    bar.RedrawRow();
    EXPECT_EQ(iconAt(0), RGB(255, 104, 32));
    // The program holds alert marks: a click on the alert leaves it.
    ASSERT_TRUE(H.Global->CustomAlertHold);
    bar.ClickAlerts(3);
    EXPECT_TRUE(row.CustomAlert);
    bar.RedrawRow();
    EXPECT_EQ(iconAt(0), RGB(255, 104, 32)) << "still drawn";
    // Anywhere else with an indicator: its seen state, and the alerts window.
    bar.ClickAlerts(40);
    EXPECT_EQ(row.TradingStatus, 7);
    EXPECT_EQ(static_cast<int>(H.Global->Frames.GetCount()), frames + 2) << "the exchange alerts window";
}

TEST_F(LevelOneQuoteBar, TheLayoutSurvivesARebuildAndDefaultsKeepTheOrder)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    int defaults[CL1QuoteDlgBar::ColumnCount];
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        defaults[i] = bar.ColumnWidth(i);
    int order[27];
    for (int i = 0; i < 27; ++i)
        order[i] = i;
    std::swap(order[1], order[3]);
    ASSERT_TRUE(bar.List().SetColumnOrderArray(27, order));
    bar.SetColumnWidth(10, 44);
    bar.ReadColumnLayout();
    EXPECT_EQ(bar.ColumnOrder[1], 3);
    EXPECT_EQ(bar.ColumnWidths[10], 44);

    WritePrivateProfileString(frame->SectionName, _T("WindowPosSaved"), _T("1"), H.Global->LastStateIni);
    bar.SetupColumns(false);
    int back[27] = {};
    ASSERT_TRUE(bar.List().GetColumnOrderArray(back, 27));
    EXPECT_TRUE(std::equal(order, order + 27, back));
    EXPECT_EQ(bar.ColumnWidth(10), 44);

    // "Restore Default Columns": the default widths, the order kept.
    bar.SetupColumns(true);
    ASSERT_TRUE(bar.List().GetColumnOrderArray(back, 27));
    EXPECT_TRUE(std::equal(order, order + 27, back));
    for (int i = 0; i < CL1QuoteDlgBar::ColumnCount; ++i)
        EXPECT_EQ(bar.ColumnWidth(i), defaults[i]) << i;

    // An order that is no arrangement of the columns leaves index order.
    std::fill(std::begin(bar.ColumnOrder), std::end(bar.ColumnOrder), 2);
    bar.SetupColumns(true);
    ASSERT_TRUE(bar.List().GetColumnOrderArray(back, 27));
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(back[i], i);
}

TEST_F(LevelOneQuoteBar, DraggingTheRowOffersItsRecord)
{
    CLevelOneFrame* frame = Open();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    EXPECT_TRUE(bar.DragRecordText().IsEmpty()) << "nothing selected";
    bar.List().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    frame->Row().Quote->Description = _T("Northwind Software");
    EXPECT_EQ(bar.DragRecordText(), CString(_T("1=MSFT~2=Northwind Software~")));
    frame->Row().Quote->Description.Empty();
    EXPECT_EQ(bar.DragRecordText(), CString(_T("1=MSFT~2=MSFT~")));
}

TEST_F(LevelOneQuoteBar, TheWindowFedByTheQuotePeerIsPictured)
{
    CLevelOneFrame* frame = Open(_T("IBM"));
    ASSERT_NE(frame, nullptr) << H.LogText();
    CL1QuoteDlgBar& bar = frame->QuoteBar();
    // Quotes from the peer's walk reach the row; the refresh paints them.
    const double first = frame->Row().Quote->LastPrice;
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Row().Quote->LastPrice != first; })) << H.LogText();
    frame->DataChanged = true;
    frame->OnBlinkTimer();
    qel::gui::PumpPending();
    EXPECT_NE(bar.RowText().Find(_T("IBM")), -1);
    EXPECT_NE(Cell(bar, 3), CString()) << "the bid";
    CRect bid;
    ASSERT_TRUE(bar.List().GetSubItemRect(0, 3, LVIR_BOUNDS, bid));
    const qel::gui::CWindowImage image = qel::gui::GrabWindow(bar.List().GetSafeHwnd(), TRUE);
    EXPECT_LT(image.CountPixels(bid, DefaultBack), bid.Width() * bid.Height()) << "the bid's text is painted";
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(), qel::Utf8ToWide(PngPath("level-one-quote-bar.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0) << "the display shows the window as drawn";
    }
}

} // namespace
