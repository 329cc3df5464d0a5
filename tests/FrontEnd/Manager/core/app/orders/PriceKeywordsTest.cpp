/*
 * Checks how a price text such as "(Bid%) + 2" becomes a number and how prices are rounded. The
 * fixture gives one quote, one position and one imbalance record, each with different prices, so a
 * result shows which source was read. Resolve passes the text to CGlobal together with the quote,
 * an optional book view and the account. Exchange rights in StationCfg decide whether market
 * prices count, while the position's average price doesn't depend on them.
 */
#include "FrontEnd/Manager/core/app/orders/BookPriceResolver.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/PriceRounding.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/QuoteItem.h"
#include "Platform/Gui/WinApp.h"
#include "../CoreTestResources.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class PriceKeywordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseCoreStrings();
        g.DecimalSeparator = L".";
        g.ThousandsSeparator = L",";
        quote.Sym = "IBM";
        quote.ExchangeId = 5;
        quote.Exchange = 'N';
        quote.LastPrice = 10.00;
        quote.BidPrice = 9.99;
        quote.AskPrice = 10.05;
        quote.ClosePrice = 20.00;
        quote.OpenPrice = 11;
        quote.HighPrice = 12;
        quote.LowPrice = 8;
        // Bit 5 stands for ExchangeId 5, so this grants the right for the quote and for the
        // imbalance record, whose MarketCode is 5 too.
        g.StationCfg.QuoteEntitlement0 = 1u << 5;
        // The account's risk item owns its position; the cache deletes both.
        auto* item = new CItemInfo;
        item->Acct = L"A1";
        position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = "IBM";
        position->Instrument = 'E';
        position->PosAvgPrice = 25.00;
        item->Positions.AddTail(position);
        g.Cache.m_mapItemInfo.SetAt(L"A1", item);
        auto* imbalance = new CMdxInfo;
        imbalance->MarketCode = 5;
        imbalance->MocPrice1 = 10.5; // the indication's high: the opening ask
        imbalance->MocPrice2 = 9.5;  // its low: the opening bid
        // The key joins the quote's symbol and its Exchange letter with an underscore; another
        // letter in the quote would miss this record.
        g.Cache.m_mapMdxInfo.SetAt(L"IBM_N", imbalance);
    }
    double Resolve(const wchar_t* text, CBookPriceResolver* view = nullptr)
    {
        return g.ResolveBookPriceKeyword(text, &quote, view, L"A1");
    }

    CGlobal g;
    CQuoteItem quote;
    CPositionItemEx* position = nullptr;
};

TEST_F(PriceKeywordsTest, KeywordsWithOffsets)
{
    struct Case {
        const wchar_t* text;
        double want;
    };
    // A percent sign makes the offset relative: (YClo%) - 10 is 20 less 10%, or 18, and (Bid%) + 2
    // is 10.1898, unrounded. An unknown keyword counts as 0, so only its offset of 2 remains.
    const Case cases[] = {
        {L"(Last) + 0.05", 10.05},   {L"(Bid) - 0.10", 9.89},  {L"(Bid%) + 2", 0.02 * 9.99 + 9.99},
        {L"(YClo%) - 10", 18.00},    {L"(Last%)", 10.00},      {L"(Ask) + 0.01", 10.06},
        {L"(MidBA)", 10.02},         {L"(YClo)", 20.00},       {L"(Opn) + 1", 12},
        {L"(High)", 12},             {L"(Low) - 1", 7},        {L"(OpB) + 0.5", 10.0},
        {L"(OpA)", 10.5},            {L"(PosAvgPx)", 25.00},   {L"(PosAvgPx%) + 1", 25.25},
        {L"12.34", 12.34},           {L"1,234.5", 1234.5},     {L"", 0},
        {L"(Nothing) + 2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(Resolve(c.text), c.want, 1e-9);
    }
    // 10.025 rounds up.
    quote.BidPrice = 10.00;
    EXPECT_NEAR(Resolve(L"(MidBA)"), 10.03, 1e-9);
    position->PosAvgPrice = 0.5;
    // A result below one keeps its third decimal: 0.5 plus 1% is 0.505, not 0.51.
    EXPECT_NEAR(Resolve(L"(PosAvgPx%) + 1"), 0.505, 1e-12);
}

TEST_F(PriceKeywordsTest, WithoutTheExchangeRightOnlyThePositionPrices)
{
    g.StationCfg.QuoteEntitlement0 = 0;
    for (const wchar_t* text : {L"(Last) + 0.05", L"(Bid%) + 2", L"(MidBA)", L"(OpB)", L"(High)"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Resolve(text), 0);
    }
    EXPECT_EQ(Resolve(L"(PosAvgPx)"), 25.00);
    EXPECT_EQ(g.ResolveBookPriceKeyword(L"(Last)", nullptr, nullptr, L"A1"), 0);
    // Without a quote even the position's price is 0, although the account is known.
    EXPECT_EQ(g.ResolveBookPriceKeyword(L"(PosAvgPx)", nullptr, nullptr, L"A1"), 0);
    // Exchange 127 is open to every station.
    quote.ExchangeId = 127;
    EXPECT_EQ(Resolve(L"(Last)"), 10.00);
    // The imbalance record's own exchange must be usable too.
    EXPECT_EQ(Resolve(L"(OpB)"), 0);
}

TEST_F(PriceKeywordsTest, ALevelTwoViewPricesTheBookKeywords)
{
    // The view's 9.90 and 10.10 differ from the quote's 9.99 and 10.05. Percent offsets use the
    // view as well: 9.90 plus 10% is 10.89.
    CLevelTwoPriceResolver book(g);
    book.BestBid = 9.90;
    book.BestAsk = 10.10;
    EXPECT_NEAR(Resolve(L"(Bid)", &book), 9.90, 1e-12);
    EXPECT_NEAR(Resolve(L"(Ask) - 0.05", &book), 10.05, 1e-12);
    EXPECT_NEAR(Resolve(L"(Bid%) + 10", &book), 10.89, 1e-12);
    // Others go to the global evaluation.
    EXPECT_NEAR(Resolve(L"(Last) + 0.05", &book), 10.05, 1e-12);
    EXPECT_NEAR(Resolve(L"(PosAvgPx)", &book), 25.00, 1e-12);
}

TEST(PriceRounding, PairsRoundByMagnitude)
{
    // The larger value is rounded to two decimals and the one below 1 to four. Both halves move
    // away from zero, so -0.12345 becomes -0.1235.
    double a = 25.255, b = -0.12345;
    RoundPricePair(a, b);
    EXPECT_NEAR(a, 25.26, 1e-12);
    EXPECT_NEAR(b, -0.1235, 1e-12);
    EXPECT_NEAR(RoundTo2Decimals(10.025), 10.03, 1e-12);
}

} // namespace
