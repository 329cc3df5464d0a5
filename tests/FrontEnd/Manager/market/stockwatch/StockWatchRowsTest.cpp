// A stock watch row's data and cells: a quote reply links rows by exact
// symbol and one-character exchange, a pushed quote rewrites what its flags
// name, and each cell's text and colours follow the row and the settings.
#include "StockWatchFixture.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <limits>
#include <memory>

namespace {

using namespace stockwatch_test;

// The tests give `row` a record they own, so the expected texts come from known numbers and not
// from a peer's quotes. `row` belongs to the view and is null until Open has succeeded; row->Quote
// only borrows `record`, so each test calls Open first and stops when it returns null.
class StockWatchRows : public StockWatchWindow {
protected:
    // A window on the made-up symbol "SYN" (the peers know nothing of it)
    // whose row is linked to a record the test owns.
    CStockWatchView* Open()
    {
        // The three lines become a symbol row, a label row and a blank row, in that order; later
        // code relies on RowAt(0), RowAt(1) and RowAt(2) matching them.
        CStockWatchFrame* frame = OpenOnList({_T("SYN"), _T("*Label"), _T("~~~")});
        if (frame == nullptr || frame->View == nullptr)
            return nullptr;
        CStockWatchView& view = *frame->View;
        // The prices agree with each other: 10 against a close of 9 is a change of 1, or 11.11
        // percent, and the last price lies in the middle of the range from 8 to 12.
        record = std::make_unique<CQuoteInfo>();
        record->Sym = "SYN";
        record->LastPrice = 10;
        record->HighPrice = 12;
        record->LowPrice = 8;
        record->ClosePrice = 9;
        record->OpenPrice = 9.5;
        record->Change = 1;
        record->PctChange = 11.11;
        record->BidPrice = 9.9;
        record->AskPrice = 10.1;
        record->LastTick = 'U';
        record->BidTick = '+';
        row = view.RowAt(0);
        row->Quote = record.get();
        row->QuotesPermitted = 1;
        // The row was changed by hand, so its texts are formatted again from the new record and
        // the maps that lead a pushed quote to its row are rebuilt.
        view.FillRowTexts(*row);
        view.RebuildSymbolMaps();
        return &view;
    }
    std::unique_ptr<CQuoteInfo> record;
    CSwRow* row = nullptr;
};

// Each case puts markers into the row, pushes one message and reads from the markers what was
// rewritten. A trend slot starts at colour 0 and a text at "old", so any other value means the
// quote touched it.
TEST_F(StockWatchRows, APushedQuoteRewritesWhatItsFlagsName)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    CSettings& settings = H.Global->Settings;
    struct Case {
        const char* name;
        // The defaults describe a quote that names nothing: no flag bits, and sizes of -1, which
        // count as not sent. The "trade" case shows this: the record holds a last size of 200, yet
        // the size text stays "old".
        BYTE valid1 = 0;
        int lastSize = -1, extSize = -1, bidSize = -1;
        bool prePost = true;
        int exchange = 127;
        char tick = 'U';
        double alt = 0;
        // expected
        bool tradeShift = false, lastRewritten = false, chgRewritten = false, sizeRewritten = false;
        int bidShifts = 0;
        int highCounter = 0;
        const wchar_t* lastText = nullptr;
    };
    // The bid case sends both the flag and a size but expects one shift, not two. The case on
    // exchange 40 carries the same trade flag as the first case, on 127, and must leave the row
    // untouched.
    const Case cases[] = {
        {.name = "trade", .valid1 = 0x01, .tradeShift = true, .lastRewritten = true, .chgRewritten = true},
        {.name = "size without the trade flag", .lastSize = 100, .tradeShift = true, .lastRewritten = true,
         .sizeRewritten = true},
        {.name = "bid flag and size", .valid1 = 0x02, .bidSize = 300, .bidShifts = 1},
        {.name = "new high", .valid1 = 0x10, .highCounter = 5},
        {.name = "pre/post trade with PrePostTrades off", .valid1 = 0x40, .prePost = false},
        {.name = "pre/post trade with PrePostTrades on", .valid1 = 0x40, .tradeShift = true, .lastRewritten = true,
         .chgRewritten = true},
        {.name = "tick D", .valid1 = 0x01, .tick = 'D', .tradeShift = true, .lastRewritten = true,
         .chgRewritten = true, .lastText = L"- "},
        {.name = "substitute last", .valid1 = 0x01, .alt = 11, .tradeShift = true, .lastRewritten = true,
         .chgRewritten = true, .lastText = L"*"},
        {.name = "unentitled exchange", .valid1 = 0x01, .exchange = 40},
    };
    // The new-high case expects its counter at 5 under these highlight settings, and ShowLastTick
    // is on for the case that expects "- " before the price.
    view.Settings.HiliteHiLow = true;
    view.Settings.HiliteType = 3;
    view.Settings.HiliteDuration = 3;
    settings.ShowLastTick = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings.PrePostTrades = c.prePost;
        // The tick goes into the record here and into the message below, so both agree whichever
        // one the text is made from.
        record->LastTick = c.tick;
        record->AltLast = c.alt;
        record->LastSize = 200;
        // The row is shared by the cases, so trends, countdowns and texts are reset before each;
        // otherwise a shift or counter left by one case would pass for the next one's.
        std::fill(std::begin(row->LastTrend), std::end(row->LastTrend), COLORREF{0});
        std::fill(std::begin(row->BidTrend), std::end(row->BidTrend), COLORREF{0});
        row->ClearCountdowns();
        for (CSwRow::Text text : {CSwRow::TextLast, CSwRow::TextChg, CSwRow::TextLastSize})
            row->SetText(text, CString(_T("old")));
        CQuoteMsg msg;
        msg.Sym = "SYN";
        msg.ExchangeId = c.exchange;
        msg.Valid1 = c.valid1;
        msg.LastTick = c.tick;
        msg.LastSize = c.lastSize;
        msg.ExtLastSize = c.extSize;
        msg.BidSize = c.bidSize;
        view.OnQuoteMsg(msg);
        EXPECT_EQ(row->LastTrend[0] != 0, c.tradeShift);
        EXPECT_EQ(CString(row->GetText(CSwRow::TextLast)) != _T("old"), c.lastRewritten);
        EXPECT_EQ(CString(row->GetText(CSwRow::TextChg)) != _T("old"), c.chgRewritten);
        EXPECT_EQ(CString(row->GetText(CSwRow::TextLastSize)) != _T("old"), c.sizeRewritten);
        EXPECT_EQ(row->BidTrend[0] != 0 ? 1 : 0, c.bidShifts);
        // A second shift would have moved the new colour on to slot 1, so a 0 there proves that
        // the bid moved once.
        EXPECT_EQ(row->BidTrend[1], COLORREF{0}) << "one shift";
        EXPECT_EQ(row->HighHilite, c.highCounter);
        if (c.lastText != nullptr) {
            const CString last(row->GetText(CSwRow::TextLast));
            // The substitute mark "*" is looked for at the end of the text, the tick mark in its
            // first two characters.
            EXPECT_TRUE(c.lastText[0] == L'*' ? last.Right(1) == _T("*") : last.Left(2) == CString(c.lastText))
                << CStringA(last).GetString();
        }
    }
    settings.PrePostTrades = true;
    // High equal to low: a range of 0.
    record->HighPrice = record->LowPrice = 10;
    CQuoteMsg high;
    high.Sym = "SYN";
    high.Valid1 = 0x10;
    view.OnQuoteMsg(high);
    // A position within the range is a division by high minus low, here 10 - 10, so the result has
    // to be a plain 0 and not a NaN or an infinity.
    EXPECT_EQ(row->RangePct, 0.0);
    // A quote of a symbol without rows changes nothing.
    CQuoteMsg other;
    other.Sym = "NOSUCH";
    other.Valid1 = 0x01;
    view.OnQuoteMsg(other);
}

TEST_F(StockWatchRows, APushedQuoteFindsItsRowByItsWholeKey)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    // In this order: each key is built where the one before it was.
    const struct {
        // Sources 0 and '*' both reach the row, while 'N' is another key although the symbol
        // matches. "SYN" after the longer "SYNDICATE", and "SY" after "SYN", would go wrong if
        // characters of the previous key were left behind or the length were ignored.
        const char* sym;
        char source;
        bool reaches;
    } cases[] = {{"SYNDICATE", 0, false}, {"SYN", 0, true},    {"SY", 0, false},   {"SYN", 'N', false},
                 {"SYN", '*', true},      {"SYN.N", 0, false}, {"", 0, false},     {"SYN", 0, true}};
    for (const auto& c : cases) {
        // A source of 0 is traced as the digit '0', since a NUL character would not be readable in
        // the message.
        SCOPED_TRACE(::testing::Message() << c.sym << " " << (c.source != 0 ? c.source : '0'));
        row->SetText(CSwRow::TextChg, CString(_T("old")));
        CQuoteMsg msg;
        msg.Sym = c.sym;
        msg.QuoteSource = c.source;
        msg.ExchangeId = 127;
        msg.Valid1 = 0x01;
        view.OnQuoteMsg(msg);
        EXPECT_EQ(CString(row->GetText(CSwRow::TextChg)) != _T("old"), c.reaches);
    }
}

TEST(SwListTexts, APercentIsPrintfsTwoDecimalsCutToItsCell)
{
    // Rounding works on the stored double, so 11.115 goes up while 2.675 goes down, and -0.004
    // keeps its sign. The double nearest 1e60 lies just below it and has 60 digits; with ".00"
    // that makes 63 characters, and a minus sign makes 64.
    const struct {
        double value;
        const wchar_t* text;
    } cases[] = {
        {0.0, L"0.00"},
        {-0.004, L"-0.00"},
        {11.115, L"11.12"},
        {2.675, L"2.67"}, // the double is below 2.675
        {1e6, L"1000000.00"},
        {1e60, L"999999999999999949387135297074"},  // 63 characters: cut to the cell's 30
        {-1e60, L""},                              // 64: more than the printf had room for
        {std::numeric_limits<double>::quiet_NaN(), L"nan"},
        {-std::numeric_limits<double>::infinity(), L"-inf"},
    };
    CSwRow row;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // With "old" in the cell first, the empty result for -1e60 is known to have been written
        // and not merely left over.
        row.SetText(CSwRow::TextPctChg, CString(_T("old")));
        qel::swlist::SetPercent(row, CSwRow::TextPctChg, c.value);
        EXPECT_STREQ(row.GetText(CSwRow::TextPctChg), c.text);
    }
}

TEST_F(StockWatchRows, AReplyLinksOnlyTheExactSymbolAndExchange)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    row->Quote = nullptr;
    // A reply links the row to the record in the cache, so one is put there under "SYN" and the
    // test compares pointers with it.
    auto* cached = new CQuoteInfo;
    cached->Sym = "SYN";
    H.Global->Cache.m_mapQuoteInfo.SetAt(_T("SYN"), cached);
    // The near misses come first: another exchange, another letter case, a longer symbol. The
    // exact match at the end shows that the setup can link at all.
    const struct {
        const char* sym;
        char market;
        bool links;
    } cases[] = {{"SYN", 'N', false}, {"syn", '*', false}, {"SYNX", '*', false}, {"SYN", '*', true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sym);
        row->Quote = nullptr;
        CQuoteRplyMsg reply;
        auto* item = new CQuoteItem;
        item->Sym = c.sym;
        item->QuoteSource = c.market;
        item->ExchangeId = 127;
        reply.AddQuoteItem(item);
        view.OnQuoteReply(&reply);
        EXPECT_EQ(row->Quote == cached, c.links);
    }
    // The label and blank rows are not counted, and no reply has added a row.
    EXPECT_EQ(view.GetStockCount(), 1);
}

TEST_F(StockWatchRows, CellsShowTheirTextsInTheirColours)
{
    CStockWatchView* opened = Open();
    ASSERT_NE(opened, nullptr) << H.LogText();
    CStockWatchView& view = *opened;
    CSwRow* label = view.RowAt(1);
    CSwRow* blank = view.RowAt(2);
    for (int column = 0; column < CStockWatchView::DataColumns; ++column)
        EXPECT_TRUE(view.GetCellText(blank, column).IsEmpty()) << column;
    // `back` goes in as the cell's background and may be replaced, while the text colour is
    // returned. RGB(1, 2, 3) is a marker that shows whether the call wrote to it.
    COLORREF back = RGB(1, 2, 3);
    EXPECT_EQ(view.GetCellColors(label, 0, back), RGB(230, 230, 25));

    // Without a position.
    H.Global->Settings.Decimals = true;
    EXPECT_EQ(view.GetCellText(row, 26), CString(_T("0")));
    EXPECT_EQ(view.GetCellText(row, 30), CString(_T("0.0000")));
    EXPECT_EQ(view.GetCellText(row, 27), CString(_T("0.00")));
    H.Global->Settings.Decimals = false;
    EXPECT_EQ(view.GetCellText(row, 27), CString(_T("0")));

    // An alert highlight colours the data cells, not the trend bars.
    view.Settings.HiliteAlerts = true;
    row->AlertHilite = 3;
    back = RGB(1, 2, 3);
    EXPECT_EQ(view.GetCellColors(row, 1, back), view.Settings.AlertColorTxt);
    EXPECT_EQ(back, view.Settings.AlertColorBg);
    back = RGB(1, 2, 3);
    view.GetCellColors(row, 14, back);
    EXPECT_EQ(back, RGB(1, 2, 3));
    row->AlertHilite = 0;

    // Row highlighting, solid, on the change: black on bright green.
    view.Settings.HiliteType = 2;
    // Style 2 is solid and basis 3 is the change, so the 'U' in DirChg decides the colour.
    view.Settings.Hilite = 2;
    view.Settings.BasedOn = 3;
    row->DirChg = 'U';
    back = RGB(1, 2, 3);
    EXPECT_EQ(view.GetCellColors(row, 1, back), RGB(0, 0, 0));
    EXPECT_EQ(back, RGB(0, 255, 0));

    // Cur Imb: the size without its sign, in the negative colour.
    view.Settings.HiliteType = 3;
    CMdxInfo status;
    status.NetImbalance = -5000;
    row->Mdx = &status;
    const CString imbalance = view.GetCellText(row, 17);
    // Only the first digit, the last three and the length are compared, which leaves the thousands
    // separator open: -5000 may read "5,000" or "5.000".
    EXPECT_EQ(imbalance.Left(1), CString(_T("5")));
    EXPECT_EQ(imbalance.Right(3), CString(_T("000")));
    EXPECT_EQ(imbalance.GetLength(), 5);
    back = RGB(1, 2, 3);
    EXPECT_EQ(view.GetCellColors(row, 17, back), view.Settings.NegColor);
    // `status` lives on the stack and the row outlives it, so the pointer is dropped before the
    // test returns.
    row->Mdx = nullptr;
}

} // namespace
