// The price fields an order gets from the texts of a window's price and
// order-type fields, and the default prices of position orders priced the
// same way.
#include "FrontEnd/Manager/trading/orders/OrderPriceText.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Gui/Resource.h"

#include <gtest/gtest.h>

// The core's string table, where the price and type words live; outside the
// unnamed namespace, so that the name it declares reaches the library's.
void UseCoreStringsForOrderPrices() { QEL_USE_RESOURCES(CoreStrings); }

namespace {

constexpr int ServerStop = 0x4;
constexpr int TrailingStop = 0x20000;
constexpr int OtherFlag = 0x1; // a bit the pricing must leave alone

class OrderPriceText : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseCoreStringsForOrderPrices();
        g.DecimalSeparator = L".";
        g.ThousandsSeparator = L",";
        quote.Sym = "IBM";
        quote.ExchangeId = 5;
        quote.BidPrice = 9.99;
        quote.AskPrice = 10.05;
        quote.OpenPrice = 10;
        g.StationCfg.QuoteEntitlement0 = 1u << 5;
        // The account's risk item owns its position; the cache deletes both.
        auto* item = new CItemInfo;
        item->Acct = L"A1";
        auto* position = new CPositionItemEx;
        position->Acct = "A1";
        position->Sym = "IBM";
        position->Instrument = 'E';
        position->PosAvgPrice = 25.00;
        item->Positions.AddTail(position);
        g.Cache.m_mapItemInfo.SetAt(L"A1", item);
    }
    // An order that still holds the prices and stop bits of an earlier call.
    static void Stale(COrderMsg& order)
    {
        order.Acct = "A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.PriceType = PriceTypes::Pegged;
        order.LmtPrice = 3;
        order.StpPrice = 4;
        order.TrailAmt = 7;
        order.TrailInc = 8;
        order.OrderFlags = OtherFlag | ServerStop | TrailingStop;
    }

    CGlobal g;
    CQuoteInfo quote;
};

TEST_F(OrderPriceText, PriceAndTypeTextsGiveThePriceTypeAndPrices)
{
    struct Case {
        const wchar_t* price;
        const wchar_t* type;
        double second;
        int priceType;
        double lmt, stp, trailAmt, trailInc;
        int flags;
    };
    // A stale order keeps TrailAmt 7 and TrailInc 8 unless a trailing stop
    // sets them.
    const Case cases[] = {
        // A price word wins over the type text.
        {L"MKT", L"STP LMT", 12.6, PriceTypes::Mkt, 0, 0, 7, 8, OtherFlag},
        {L"MKT CLO", L"T-STP", 0.05, PriceTypes::MktClo, 0, 0, 7, 8, OtherFlag},
        {L"CLO", L"STP", 0, PriceTypes::Clo, 0, 0, 7, 8, OtherFlag},
        {L"PEG", L"", 10.25, PriceTypes::Pegged, 10.25, 0, 7, 8, OtherFlag},
        {L"MTL", L"S-STP", 0, PriceTypes::Mtl, 0, 0, 7, 8, OtherFlag},
        {L"No Delta", L"", 0, PriceTypes::Lmt, -1.0, 0, 7, 8, OtherFlag},
        // A number with each type word.
        {L"12.5", L"STP", 12.6, PriceTypes::LmtStp, 0, 12.5, 7, 8, OtherFlag},
        {L"12.5", L"S-STP", 12.6, PriceTypes::LmtStp, 0, 12.5, 7, 8, OtherFlag | ServerStop},
        {L"12.5", L"STP LMT", 12.6, PriceTypes::LmtStpLmt, 12.6, 12.5, 7, 8, OtherFlag},
        {L"12.5", L"S-STP LMT", 12.6, PriceTypes::LmtStpLmt, 12.6, 12.5, 7, 8, OtherFlag | ServerStop},
        {L"0.25", L"T-STP", 0.05, PriceTypes::Mkt, 0, 0, 0.25, 0.05, OtherFlag | TrailingStop},
        {L"12.5", L"CLO", 0, PriceTypes::LmtClo, 12.5, 0, 7, 8, OtherFlag},
        {L"12.5", L"FUNARI", 0, PriceTypes::Funari, 12.5, 0, 7, 8, OtherFlag},
        {L"12.5", L"", 12.6, PriceTypes::Lmt, 12.5, 0, 7, 8, OtherFlag},
        {L"12.5", L"NONE", 0, PriceTypes::Lmt, 12.5, 0, 7, 8, OtherFlag},
        // Words are whole, exact and case-sensitive.
        {L"12.5", L"funari", 0, PriceTypes::Lmt, 12.5, 0, 7, 8, OtherFlag},
        {L"12.5", L"FUNARI ", 0, PriceTypes::Lmt, 12.5, 0, 7, 8, OtherFlag},
        {L"12.5", L"stp", 0, PriceTypes::Lmt, 12.5, 0, 7, 8, OtherFlag},
        {L"mkt", L"", 0, PriceTypes::Lmt, 0, 0, 7, 8, OtherFlag},
        {L"MKT ", L"STP", 0, PriceTypes::LmtStp, 0, 0, 7, 8, OtherFlag},
        // Unreadable or empty prices read as 0; the type text still counts.
        {L"", L"STP", 0, PriceTypes::LmtStp, 0, 0, 7, 8, OtherFlag},
        {L"abc", L"", 0, PriceTypes::Lmt, 0, 0, 7, 8, OtherFlag},
        // Ten significant digits.
        {L"1.23456789012", L"", 0, PriceTypes::Lmt, 1.23456789, 0, 7, 8, OtherFlag},
        // Keywords priced from the quote and from the order's account.
        {L"(Ask) + .05", L"STP", 0, PriceTypes::LmtStp, 0, 10.1, 7, 8, OtherFlag},
        {L"(Bid) - .04", L"S-STP LMT", 9.9, PriceTypes::LmtStpLmt, 9.9, 9.95, 7, 8, OtherFlag | ServerStop},
        {L"(PosAvgPx)", L"", 0, PriceTypes::Lmt, 25, 0, 7, 8, OtherFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << CStringA(c.price).GetString() << "\" / \""
                                        << CStringA(c.type).GetString() << "\" / " << c.second);
        COrderMsg order;
        Stale(order);
        SetOrderPriceFromText(g, order, c.price, c.type, c.second, &quote);
        EXPECT_EQ(order.PriceType, c.priceType);
        // Exact: the stored price is the ten-digit text read back.
        EXPECT_EQ(order.LmtPrice, c.lmt);
        EXPECT_EQ(order.StpPrice, c.stp);
        EXPECT_EQ(order.TrailAmt, c.trailAmt);
        EXPECT_EQ(order.TrailInc, c.trailInc);
        EXPECT_EQ(order.OrderFlags, c.flags);
        EXPECT_EQ(order.Sym, "IBM");
        EXPECT_EQ(order.Side, 'B');
    }
}

TEST_F(OrderPriceText, AStopAfterATrailingStopClearsOnlyTheTrailingBit)
{
    COrderMsg order;
    Stale(order);
    SetOrderPriceFromText(g, order, L"0.25", L"T-STP", 0.05, &quote);
    SetOrderPriceFromText(g, order, L"12.5", L"STP", 0, &quote);
    EXPECT_EQ(order.PriceType, PriceTypes::LmtStp);
    EXPECT_EQ(order.OrderFlags, OtherFlag);
    EXPECT_EQ(order.TrailAmt, 0.25);
    EXPECT_EQ(order.TrailInc, 0.05);
}

TEST_F(OrderPriceText, WithoutAQuoteKeywordsArePricedZero)
{
    COrderMsg order;
    Stale(order);
    SetOrderPriceFromText(g, order, L"(Ask) + .05", L"", 0, nullptr);
    EXPECT_EQ(order.PriceType, PriceTypes::Lmt);
    EXPECT_EQ(order.LmtPrice, 0);
}

// Position orders take their default prices through the same mapping: the
// keyword and increment of the settings as a price text, the stop type as
// a type text.
TEST_F(OrderPriceText, DefaultPricesOfPositionOrdersGoThroughTheSameTexts)
{
    InstallOrderPriceText(g);
    g.Settings.PriceDef = true;
    g.Settings.BuyPrice = L"(Ask)";
    g.Settings.BuyInc = 0.05;
    struct Case {
        int stopType;
        const wchar_t* typeText;
        int priceType;
        int flags;
    };
    const Case cases[] = {
        {0, L"", PriceTypes::Lmt, OtherFlag},
        {1, L"STP", PriceTypes::LmtStp, OtherFlag},
        {2, L"S-STP", PriceTypes::LmtStp, OtherFlag | ServerStop},
        {3, L"STP LMT", PriceTypes::LmtStpLmt, OtherFlag},
        {4, L"S-STP LMT", PriceTypes::LmtStpLmt, OtherFlag | ServerStop},
        {5, L"T-STP", PriceTypes::Mkt, OtherFlag | TrailingStop},
        {6, L"", PriceTypes::Lmt, OtherFlag},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stopType);
        g.Settings.BuyStp = c.stopType;
        COrderMsg byDefaults, byTexts;
        Stale(byDefaults);
        Stale(byTexts);
        g.PriceOrderByDefaults(byDefaults, &quote);
        SetOrderPriceFromText(g, byTexts, L"(Ask) + .05", c.typeText, 0, &quote);
        EXPECT_EQ(byDefaults.PriceType, c.priceType);
        EXPECT_EQ(byDefaults.OrderFlags, c.flags);
        EXPECT_EQ(byDefaults.PriceType, byTexts.PriceType);
        EXPECT_EQ(byDefaults.LmtPrice, byTexts.LmtPrice);
        EXPECT_EQ(byDefaults.StpPrice, byTexts.StpPrice);
        EXPECT_EQ(byDefaults.TrailAmt, byTexts.TrailAmt);
        EXPECT_EQ(byDefaults.TrailInc, byTexts.TrailInc);
    }
    // With default prices off the order keeps what it had.
    g.Settings.PriceDef = false;
    COrderMsg order;
    Stale(order);
    g.PriceOrderByDefaults(order, &quote);
    EXPECT_EQ(order.PriceType, PriceTypes::Pegged);
    EXPECT_EQ(order.LmtPrice, 3);
    EXPECT_EQ(order.OrderFlags, OtherFlag | ServerStop | TrailingStop);
}

} // namespace
