// The quote row: a new row, a copy, the texts' lengths, the indicators from
// an alert (news first, the opening imbalance by its side), the custom
// alert kept by ClearIndicators, the countdown step that leaves an alert
// highlight "until cleared" alone, and the icons of the Alerts cell.
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Messages/AlertMsg.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SwRow, ANewRowACopyAndTheTextsLengths)
{
    CSwRow row;
    EXPECT_EQ(row.Quote, nullptr);
    EXPECT_EQ(row.Alert, nullptr);
    EXPECT_FALSE(row.HasIndicators());
    EXPECT_NE(row.State & CSwRow::TradeEntitled, 0) << "quotes permitted";
    EXPECT_NE(row.State2 & CSwRow::QuoteEntitled, 0) << "bid and ask permitted";
    for (int text = 0; text < CSwRow::TextCount; ++text)
        EXPECT_EQ(row.GetText(static_cast<CSwRow::Text>(text))[0], L'\0');

    // 40 characters: 30 kept, 50 in the size text.
    const CString forty(L'9', 40);
    row.SetText(CSwRow::TextLast, forty);
    row.SetText(CSwRow::TextSize, forty + forty);
    EXPECT_EQ(std::wcslen(row.GetText(CSwRow::TextLast)), 30u);
    EXPECT_EQ(std::wcslen(row.GetText(CSwRow::TextSize)), 50u);

    CQuoteInfo record;
    row.Quote = &record;
    row.Symbol = _T("IBM");
    row.Indicators = 0x7FF;
    row.OpenImbalance = 0xF003; // spare bits and a code
    row.Counters[CSwRow::AlertCounter] = 7;
    row.TradeTrend[3] = RGB(1, 2, 3);
    const CSwRow copy(row);
    EXPECT_EQ(copy.Quote, &record) << "the same record, not owned";
    EXPECT_EQ(copy.Symbol, row.Symbol);
    EXPECT_EQ(copy.Indicators, row.Indicators);
    EXPECT_EQ(copy.OpenImbalance, row.OpenImbalance);
    EXPECT_EQ(copy.Counters[CSwRow::AlertCounter], 7);
    EXPECT_EQ(copy.TradeTrend[3], RGB(1, 2, 3));
    EXPECT_EQ(std::wcscmp(copy.GetText(CSwRow::TextSize), row.GetText(CSwRow::TextSize)), 0);
    EXPECT_EQ(TickColor('?'), 0u);

    // Reset: a new line again, the spare bits kept.
    row.State = 0xFF;
    row.Indicators = 0xFFFF;
    row.NetDirection = 'U';
    row.Reset();
    EXPECT_EQ(row.State, CSwRow::TradeEntitled) << "only quotes permitted among the flags";
    EXPECT_NE(row.State2 & CSwRow::QuoteEntitled, 0);
    EXPECT_EQ(row.Indicators, 0xF800) << "the spare bits";
    EXPECT_EQ(row.OpenImbalance, 0xF000);
    EXPECT_EQ(row.NetDirection, '?');
    EXPECT_EQ(row.Quote, nullptr);
    EXPECT_TRUE(row.Symbol.IsEmpty());
    EXPECT_EQ(row.GetText(CSwRow::TextSize)[0], L'\0');
}

TEST(SwRow, IndicatorsFromAnAlert)
{
    struct Case {
        const char* name;
        BYTE first, second;
        char side, kind;
        int moc, day, status, open;
        bool news;
    };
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
        row.OpenImbalance = 0x8001; // a spare bit and an old code
        CAlert2Msg alert;
        alert.FlagBytes[0] = c.first;
        alert.FlagBytes[1] = c.second;
        alert.Char3 = c.side;
        alert.Char4 = c.kind;
        row.SetIndicatorsFromMsg(alert);
        EXPECT_EQ(row.IndicatorCode(CSwRow::ImbalanceField), c.moc) << c.name;
        EXPECT_EQ(row.IndicatorCode(CSwRow::DayField), c.day) << c.name;
        EXPECT_EQ(row.IndicatorCode(CSwRow::StatusField), c.status) << c.name;
        if (c.kind == 'O' && !c.news && c.day == 0) {
            EXPECT_EQ(row.OpenImbalance, 0x8000 | c.open) << c.name;
        }
        EXPECT_EQ((row.State & CSwRow::NewsFlag) != 0, c.news) << c.name;
    }

    // ClearIndicators: the custom alert stays, the rest goes.
    CSwRow row;
    row.State |= CSwRow::AlertFlag | CSwRow::NewsFlag;
    row.Indicators = 0x1F;
    row.OpenImbalance = 2;
    row.ClearIndicators();
    EXPECT_NE(row.State & CSwRow::AlertFlag, 0);
    EXPECT_EQ(row.State & CSwRow::NewsFlag, 0);
    EXPECT_EQ(row.Indicators, 0);
    EXPECT_EQ(row.OpenImbalance, 0);
    EXPECT_TRUE(row.HasIndicators()) << "the custom alert";

    // An override price alone shows in the Alerts cell.
    CSwRow marked;
    CQuoteInfo record;
    record.AltLast = 12.5;
    marked.Quote = &record;
    EXPECT_TRUE(marked.HasIndicators());
}

TEST(SwRow, TheCountdownLeavesAHighlightUntilClearedAlone)
{
    CSwRow row;
    row.Counters[CSwRow::LastCounter] = 1;
    row.Counters[CSwRow::BidCounter] = 3;
    row.Counters[CSwRow::AlertCounter] = CSwRow::UntilCleared;
    EXPECT_TRUE(row.CountDown()) << "the last price's highlight ended";
    EXPECT_EQ(row.Counters[CSwRow::LastCounter], 0);
    EXPECT_EQ(row.Counters[CSwRow::BidCounter], 2);
    for (int tick = 0; tick < 10; ++tick)
        row.CountDown();
    EXPECT_EQ(row.Counters[CSwRow::AlertCounter], CSwRow::UntilCleared);
    EXPECT_EQ(row.Counters[CSwRow::BidCounter], 0) << "never below 0";
    row.Counters[CSwRow::AlertCounter] = 2;
    EXPECT_FALSE(row.CountDown());
    EXPECT_TRUE(row.CountDown()) << "a timed alert highlight ends";
    EXPECT_EQ(row.Counters[CSwRow::AlertCounter], 0);
}

TEST(SwRow, TheAlertsCellsIconsInTheirOrder)
{
    CSwRow row;
    row.State |= CSwRow::NewsFlag | CSwRow::AlertFlag;
    row.Indicators = static_cast<WORD>((1 << 5) | (2 << 8) | (3 << 2) | 1);
    row.OpenImbalance = 1;
    int icons[SwAlertIconCount] = {};
    ASSERT_EQ(CollectSwAlertIcons(row, icons, SwAlertIconCount), 6);
    const int expected[] = {NewsIcon, AlertIcon, Imb1, Day2, Resume, OpenInd};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(icons[i], expected[i]) << i;
    ASSERT_EQ(CollectSwAlertIcons(row, icons, SwAlertIconCount, true), 7) << "with the opening imbalance";
    EXPECT_EQ(icons[4], OpenImb1);
    EXPECT_EQ(CollectSwAlertIcons(row, icons, 2), 2) << "no more than the room";
}

} // namespace
