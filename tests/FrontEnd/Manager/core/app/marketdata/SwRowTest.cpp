// The quote row: a new row, a copy, Reset and its spare bits, the texts'
// lengths, the tick colours, the indicators from an alert record, the indicators from
// an alert (news first, the opening imbalance by its side), the custom
// alert kept by ClearIndicators, the countdown step that leaves an alert
// highlight "until cleared" alone, the tick histories, and the icons of the
// Alerts cell.
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

// One row is filled, copied and then reset, and the steps build on each other: the spare bits
// expected after Reset are those set before the copy was taken.
TEST(SwRow, ANewRowACopyAndTheTextsLengths)
{
    CSwRow row;
    EXPECT_EQ(row.Quote, nullptr);
    EXPECT_EQ(row.Mdx, nullptr);
    EXPECT_FALSE(row.HasIndicators());
    // The two permissions are the flags that start out set; the flags tested after them start at
    // 0.
    EXPECT_TRUE(row.QuotesPermitted);
    EXPECT_TRUE(row.BidAskPermitted);
    EXPECT_FALSE(row.IsText || row.IsSpread || row.InsertMark || row.InsertBelow || row.CustomAlert || row.Hilite
                 || row.News || row.Checked);
    EXPECT_EQ(row.DirChg, L'?');
    EXPECT_EQ(row.DirOpnChg, L'?');
    EXPECT_EQ(row.DirTodayChg, L'?');
    for (int text = 0; text < CSwRow::TextCount; ++text)
        EXPECT_EQ(row.GetText(static_cast<CSwRow::Text>(text))[0], L'\0');

    // 40 characters: 30 kept, 50 in the size text; each text in its own
    // member.
    const CString forty(L'9', 40);
    row.SetText(CSwRow::TextLast, forty);
    // Eighty characters go in, because forty alone would fit and not reach the size text's limit
    // of 50.
    row.SetText(CSwRow::TextSize, forty + forty);
    row.SetText(CSwRow::TextPctTodayChg, _T("1.25"));
    EXPECT_EQ(std::wcslen(row.LastText), 30u);
    EXPECT_EQ(std::wcslen(row.SizeText), 50u);
    EXPECT_STREQ(row.PctTodayChgText, L"1.25");
    // This compares addresses, not characters: GetText hands out the row's own buffer, so the
    // pointer is good only as long as the row is.
    EXPECT_EQ(row.GetText(CSwRow::TextLast), row.LastText);

    CQuoteInfo record;
    CMdxInfo status;
    // The row borrows both records. They are locals here, so a row that deleted them would free
    // stack memory.
    row.Quote = &record;
    row.Mdx = &status;
    row.Symbol = _T("IBM");
    row.QuoteKey = _T("IBM@N");
    row.BaseSymbol = _T("IBM");
    row.UserText2 = _T("note");
    // Neighbouring fields get different values (2, 7, 5, 3), so a copy that drops or swaps one of
    // them shows.
    row.MocImbalance = 2;
    row.IntradayImbalance = 7;
    row.IndicatorSpare = 5;
    row.OpenImbalance = 3;
    row.OpenImbalanceSpare = 0x100;
    row.Checked = row.News = row.Hilite = 1;
    row.AlertHilite = 7;
    row.ListIndex = 4;
    row.LastTrend[3] = RGB(1, 2, 3);
    row.RangePct = 42.5;
    const CSwRow copy(row);
    EXPECT_EQ(copy.Quote, &record) << "the same record, not owned";
    EXPECT_EQ(copy.Mdx, &status);
    EXPECT_EQ(copy.Symbol, row.Symbol);
    EXPECT_EQ(copy.QuoteKey, row.QuoteKey);
    EXPECT_EQ(copy.UserText2, row.UserText2);
    EXPECT_EQ(copy.MocImbalance, 2);
    EXPECT_EQ(copy.IntradayImbalance, 7);
    EXPECT_EQ(copy.IndicatorSpare, 5);
    EXPECT_EQ(copy.OpenImbalance, 3);
    EXPECT_EQ(copy.OpenImbalanceSpare, 0x100);
    EXPECT_TRUE(copy.Checked && copy.News && copy.Hilite);
    EXPECT_EQ(copy.AlertHilite, 7);
    EXPECT_EQ(copy.ListIndex, 4);
    EXPECT_EQ(copy.LastTrend[3], RGB(1, 2, 3));
    EXPECT_EQ(copy.RangePct, 42.5);
    EXPECT_STREQ(copy.SizeText, row.SizeText);
    // The line before compares the characters, this one the addresses. A copy that shared the
    // buffer would change along with the original row.
    EXPECT_NE(copy.SizeText, row.SizeText) << "the copy's own texts";

    // The plain ticks have dark colours and the letters brighter ones. A direction not known yet,
    // '?' or 0, gives 0.
    const struct {
        wchar_t tick;
        COLORREF colour;
    } ticks[] = {{'+', RGB(0, 128, 0)}, {'-', RGB(128, 0, 0)}, {'D', RGB(255, 72, 72)}, {'U', RGB(64, 255, 64)},
                 {'?', 0}, {0, 0}};
    for (const auto& t : ticks)
        EXPECT_EQ(CSwRow::TickColor(t.tick), t.colour) << char(t.tick);

    // Reset: a new line again, the spare bits kept.
    row.IsText = row.IsSpread = row.InsertMark = row.InsertBelow = row.CustomAlert = 1;
    // The permissions go to 0 and the flags to 1, the opposite of a new row, so Reset has to
    // change each of them for the checks below to pass.
    row.QuotesPermitted = row.BidAskPermitted = 0;
    row.PermitSpare = 9;
    row.OpenIndicator = row.TradingStatus = 3;
    row.DirChg = 'U';
    row.LegFlags = 0x02;
    row.Reset();
    EXPECT_TRUE(row.QuotesPermitted);
    EXPECT_TRUE(row.BidAskPermitted);
    EXPECT_FALSE(row.IsText || row.IsSpread || row.InsertMark || row.InsertBelow || row.CustomAlert || row.Hilite
                 || row.News || row.Checked);
    EXPECT_FALSE(row.HasIndicators());
    EXPECT_EQ(row.IndicatorSpare, 5) << "the spare bits";
    EXPECT_EQ(row.OpenImbalanceSpare, 0x100);
    EXPECT_EQ(row.PermitSpare, 9);
    EXPECT_EQ(row.LegFlags, 0) << "no longer a spread's equity leg";
    EXPECT_EQ(row.DirChg, L'?');
    EXPECT_EQ(row.Quote, nullptr);
    EXPECT_EQ(row.Mdx, nullptr);
    EXPECT_EQ(row.AlertHilite, 0);
    EXPECT_EQ(row.ListIndex, 0);
    EXPECT_EQ(row.LastTrend[3], 0u);
    EXPECT_TRUE(row.Symbol.IsEmpty() && row.UserText2.IsEmpty());
    EXPECT_EQ(row.SizeText[0], L'\0');
}

TEST(SwRow, ATickPushedGoesInFrontAndTheOldestDropsOut)
{
    // Twelve ticks into ten places, the rows beside untouched; after each
    // push the history is the latest ticks, newest first, then zeros.
    struct Histories {
        // The arrays on both sides act as guards: a shift that runs one place too far, at either
        // end, overwrites a marker colour instead of going unnoticed.
        COLORREF before[CSwRow::TrendCount];
        COLORREF trend[CSwRow::TrendCount];
        COLORREF after[CSwRow::TrendCount];
    } h{};
    std::fill(std::begin(h.before), std::end(h.before), RGB(9, 9, 9));
    std::fill(std::begin(h.after), std::end(h.after), RGB(7, 7, 7));
    // Pushing starts at 1 because 0 stands for a place not filled yet.
    for (COLORREF pushed = 1; pushed <= 12; ++pushed) {
        CSwRow::PushTrend(h.trend, pushed);
        for (int i = 0; i < CSwRow::TrendCount; ++i) {
            // After the third push the entries are 3, 2, 1 and then zeros; after the twelfth they
            // run from 12 down to 3, with 1 and 2 gone. The comparison comes first because
            // COLORREF is unsigned and pushed - i would wrap round for the places still empty.
            const COLORREF expected = pushed > static_cast<COLORREF>(i) ? pushed - i : 0;
            EXPECT_EQ(h.trend[i], expected) << "after " << pushed << ", entry " << i;
        }
        for (int i = 0; i < CSwRow::TrendCount; ++i) {
            EXPECT_EQ(h.before[i], RGB(9, 9, 9)) << "after " << pushed;
            EXPECT_EQ(h.after[i], RGB(7, 7, 7)) << "after " << pushed;
        }
    }
}

TEST(SwRow, IndicatorsFromAnAlert)
{
    struct Case {
        const char* name;
        // The first byte holds the news bit 0x80, the trading status from bit 2 up and the closing
        // code in its lowest bits; the second holds the intraday code in its top two bits. So 2 <<
        // 2 is status 2, and 0x40 is intraday code 1.
        BYTE first, second;
        char side, kind;
        int moc, day, status, open;
        bool news;
    };
    // The order of precedence shows in rows that set several things at once. The first has news, a
    // closing code, a status and an intraday code, yet only News is set. For kind 'O' the closing
    // code 0x01 is passed over and the side decides: 'S' gives 2, 'N' gives 3, and 'X' gives 0.
    const Case cases[] = {
        {"news wins over everything", 0x80 | 0x01 | (2 << 2), 0xC0, 'B', 'O', 0, 0, 0, 0, true},
        {"a closing imbalance", 0x02, 0, 'S', 'C', 2, 0, 0, 0, false},
        {"an opening imbalance: its side, not the closing code", 0x01, 0, 'S', 'O', 0, 0, 0, 2, false},
        {"the intraday imbalance before the opening one", 0x01, 0x40, 'B', 'O', 0, 1, 0, 0, false},
        {"an opening imbalance of no side", 0, 0, 'N', 'O', 0, 0, 0, 3, false},
        {"an unknown side clears it", 0, 0, 'X', 'O', 0, 0, 0, 0, false},
        {"a halt", 2 << 2, 0, 0, 0, 0, 0, 2, 0, false},
    };
    for (const Case& c : cases) {
        CSwRow row;
        // Both fields start filled: the old code 1 has to give way to the alert's own, also when
        // that is 0, while the spare bit beside it must survive the write.
        row.OpenImbalanceSpare = 0x1000; // a spare bit
        row.OpenImbalance = 1;           // an old code
        CAlert2Msg alert;
        alert.FlagBytes[0] = c.first;
        alert.FlagBytes[1] = c.second;
        alert.Char3 = c.side;
        alert.Char4 = c.kind;
        row.SetIndicatorsFromMsg(alert);
        EXPECT_EQ(row.MocImbalance, c.moc) << c.name;
        EXPECT_EQ(row.IntradayImbalance, c.day) << c.name;
        EXPECT_EQ(row.TradingStatus, c.status) << c.name;
        // The opening field is compared only where the alert gets as far as the opening imbalance.
        // For the other rows nothing is laid down here about the old code.
        if (c.kind == 'O' && !c.news && c.day == 0) {
            EXPECT_EQ(row.OpenImbalance, c.open) << c.name;
        }
        EXPECT_EQ(row.OpenImbalanceSpare, 0x1000) << c.name;
        EXPECT_EQ(bool(row.News), c.news) << c.name;
    }

    // ClearIndicators: the custom alert stays, the rest goes.
    CSwRow row;
    CMdxInfo status;
    row.Mdx = &status;
    row.CustomAlert = row.News = 1;
    row.OpenIndicator = 1;
    row.TradingStatus = 7;
    row.OpenImbalance = 2;
    row.ClearIndicators();
    EXPECT_TRUE(row.CustomAlert);
    EXPECT_FALSE(row.News);
    EXPECT_EQ(row.OpenIndicator + row.TradingStatus + row.MocImbalance + row.IntradayImbalance, 0);
    EXPECT_EQ(row.OpenImbalance, 0);
    // The link to the status record goes as well, so a caller that still needs the record must set
    // Mdx again after clearing.
    EXPECT_EQ(row.Mdx, nullptr);
    EXPECT_TRUE(row.HasIndicators()) << "the custom alert";

    // An override price alone shows in the Alerts cell.
    CSwRow marked;
    CQuoteInfo record;
    record.AltLast = 12.5;
    // HasIndicators also reads the quote record through this pointer, so its answer can change
    // without any field of the row changing.
    marked.Quote = &record;
    EXPECT_TRUE(marked.HasIndicators());
}

TEST(SwRow, IndicatorsFromTheAlertRecordOneFieldTheFirstThatApplies)
{
    struct Case {
        const char* name;
        WORD moc, intraday, status;
        char kind, side;
        double opening;
        int wantMoc, wantIntraday, wantOpen, wantStatus, wantIndicator;
    };
    // A row fills one field at most, tried in this order: the MOC code (unless the kind is 'O'),
    // the intraday code, the opening imbalance, the status, the opening price. In the second row
    // the MOC code 2 is skipped, side 'S' gives 2, and the status 2 is never reached. In the fifth
    // the status 5 hides the price 1.5.
    const Case cases[] = {
        {"the MOC code before the status", 1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0},
        {"an opening imbalance skips the MOC code", 2, 0, 2, 'O', 'S', 0, 0, 0, 2, 0, 0},
        {"the intraday code before the opening imbalance", 2, 3, 0, 'O', 'B', 0, 0, 3, 0, 0, 0},
        {"an opening imbalance of another side clears it", 0, 0, 0, 'O', 'X', 0, 0, 0, 0, 0, 0},
        {"the status", 0, 0, 5, 'C', 'B', 1.5, 0, 0, 0, 5, 0},
        {"an indicative opening price", 0, 0, 0, 0, 0, 1.5, 0, 0, 0, 0, 1},
        {"nothing", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        CMdxInfo item;
        item.MocSide = c.moc;
        item.InfoSide = c.intraday;
        item.TradingStatus = c.status;
        item.ImbalanceKind = static_cast<WORD>(c.kind);
        item.ImbalanceSide = static_cast<WORD>(c.side);
        item.MocPrice2 = c.opening;
        CSwRow row;
        // Rows of kind 'O' start with 7, a value none of them expects, so the side 'X' passes only
        // if the field is really cleared to 0.
        row.OpenImbalance = c.kind == 'O' ? 7 : 0;
        row.SetIndicatorsFromItem(item);
        EXPECT_EQ(row.MocImbalance, c.wantMoc) << c.name;
        EXPECT_EQ(row.IntradayImbalance, c.wantIntraday) << c.name;
        if (c.kind == 'O' && c.intraday == 0) {
            EXPECT_EQ(row.OpenImbalance, c.wantOpen) << c.name;
        }
        EXPECT_EQ(row.TradingStatus, c.wantStatus) << c.name;
        EXPECT_EQ(row.OpenIndicator, c.wantIndicator) << c.name;
    }

    // Viewed: every field that is not 0 to all ones; nothing to mark is
    // answered as such.
    CSwRow row;
    EXPECT_FALSE(row.MarkIndicatorsViewed());
    row.OpenIndicator = 1;
    row.MocImbalance = 2;
    row.OpenImbalance = 1;
    EXPECT_TRUE(row.MarkIndicatorsViewed());
    // All ones depends on the width of the field: 3 for OpenIndicator, 7 for the two imbalance
    // fields. The status was 0 and stays 0, so marking never makes an indicator appear.
    EXPECT_EQ(row.OpenIndicator, 3);
    EXPECT_EQ(row.MocImbalance, 7);
    EXPECT_EQ(row.OpenImbalance, 7);
    EXPECT_EQ(row.TradingStatus, 0);
}

TEST(SwRow, TheCountdownLeavesAHighlightUntilClearedAlone)
{
    CSwRow row;
    row.LastHilite = 1;
    row.BidHilite = 3;
    row.AlertHilite = CSwRow::UntilCleared;
    // The answer is true when a highlight reaches 0 in this very step. The bid's going from 3 to 2
    // would not be enough.
    EXPECT_TRUE(row.CountDown()) << "the last price's highlight ended";
    EXPECT_EQ(row.LastHilite, 0);
    EXPECT_EQ(row.BidHilite, 2);
    // The bid's highlight needs two of these ten steps to reach 0; the others show that it stays
    // there and does not wrap.
    for (int tick = 0; tick < 10; ++tick)
        row.CountDown();
    EXPECT_EQ(row.AlertHilite, CSwRow::UntilCleared);
    EXPECT_EQ(row.BidHilite, 0) << "never below 0";
    row.AlertHilite = 2;
    // The first step takes the alert from 2 to 1 and ends nothing. The highlights already at 0 do
    // not count as ending again.
    EXPECT_FALSE(row.CountDown());
    EXPECT_TRUE(row.CountDown()) << "a timed alert highlight ends";
    EXPECT_EQ(row.AlertHilite, 0);
}

TEST(SwRow, TheAlertsCellsIconsInTheirOrder)
{
    CSwRow row;
    row.News = row.CustomAlert = 1;
    row.MocImbalance = 1;
    row.IntradayImbalance = 2;
    row.TradingStatus = 3;
    row.OpenIndicator = 1;
    row.OpenImbalance = 1;
    int icons[SwAlertIconCount] = {};
    // Seven indicators are set but six icons come back, since the opening imbalance is left out
    // unless the last argument asks for it.
    ASSERT_EQ(CollectSwAlertIcons(row, icons, SwAlertIconCount), 6);
    const int expected[] = {NewsIcon, AlertIcon, Imb1, Day2, Resume, OpenInd};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(icons[i], expected[i]) << i;
    ASSERT_EQ(CollectSwAlertIcons(row, icons, SwAlertIconCount, true), 7) << "with the opening imbalance";
    // The opening imbalance goes in after the intraday icon, at the index Resume had in the call
    // before. The position of the later icons therefore depends on that argument.
    EXPECT_EQ(icons[4], OpenImb1);
    // The answer is the number of icons written, not the number the row could show, so a caller
    // can use it directly as a loop bound.
    EXPECT_EQ(CollectSwAlertIcons(row, icons, 2), 2) << "no more than the room";
}

} // namespace
