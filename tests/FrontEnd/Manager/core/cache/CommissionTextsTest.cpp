/*
 * Checks the commission text shown for a trade, which comes from the first source that has one:
 * the trade's own name, its own type and rate, its order's name, then its account's schedule.
 * SetUp files one account and one order in a fresh cache, and the tests build trades that reach
 * them by account name and order record id.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class CommissionTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        cache = std::make_unique<CBaseCache>();
        auto* account = new CAcctItem;
        account->Acct = "ACC1";
        account->Rate = 1.5;
        account->Unit = 'D';
        account->Min = 1;
        account->Max = 10;
        cache->m_mapAccounts.SetAt(L"ACC1", account);
        auto* order = new COrderUpdateItem;
        order->RecordId = 77;
        order->CommName = "Order plan";
        // The key is the record id as text; a trade finds this order by an OrderRecordId of 77.
        cache->GetOrderMap('E')->SetAt(L"77", order);
    }
    CTradeUpdateItem Trade(const char* acct, char instrument = 'E') const
    {
        CTradeUpdateItem trade;
        trade.Acct = acct;
        trade.Instrument = instrument;
        return trade;
    }
    // Hands out the cached item itself, not a copy, so a change made through it shows in the next
    // text. It relies on SetUp having filed ACC1.
    CAcctItem& Account()
    {
        CAcctItem* account = nullptr;
        cache->m_mapAccounts.Lookup(L"ACC1", account);
        return *account;
    }
    std::unique_ptr<CBaseCache> cache;
};

TEST_F(CommissionTexts, TheFirstSourceWithATextWins)
{
    // This trade has a name, a rate and an order with a name; the trade's own name wins.
    CTradeUpdateItem own = Trade("ACC1");
    own.CommName = "Flat 5";
    own.CommType = 'C';
    own.CommRate = 0.005;
    own.OrderRecordId = 77;
    EXPECT_EQ(cache->GetTradeCommissionText(own), CString(L"Flat 5"));

    CTradeUpdateItem rated = Trade("ACC1");
    rated.CommType = 'C';
    rated.CommRate = 0.005;
    EXPECT_EQ(cache->GetTradeCommissionText(rated), CString(L"0.005 /shr"));
    // A type without a known label keeps its rate and shows a question mark.
    rated.CommType = 'Q';
    EXPECT_EQ(cache->GetTradeCommissionText(rated), CString(L"0.005 /?"));
    rated.CommType = 'G';
    // The stub returns the same text for any amount, so the expected "$0.01" shows that type 'G'
    // goes through this hook.
    cache->FormatMoney = [](double) { return CString(L"$0.01"); };
    EXPECT_EQ(cache->GetTradeCommissionText(rated), CString(L"$0.01 g/a"));

    CTradeUpdateItem viaOrder = Trade("ACC1");
    viaOrder.CommType = 'C';   // no rate: not the trade's own
    viaOrder.OrderRecordId = 77;
    EXPECT_EQ(cache->GetTradeCommissionText(viaOrder), CString(L"Order plan"));

    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1")), CString(L"1.5 /ord Min 1Max 10"));
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("NOPE")), CString());
}

TEST_F(CommissionTexts, AccountSchedules)
{
    // An option trade reads only the options schedule.
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1", 'O')), CString());
    CAcctItem& account = Account();
    // Min 1 and Max 10 belong to the equity schedule and must not show up in the options text.
    account.OptionsRate = 0.75;
    account.OptionsUnit = 'E';
    account.OptionsAddition = -0.25;
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1", 'O')), CString(L"0.75 /exe Add -0.25"));
    account.OptionsCommName = "Options plan";
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1", 'O')), CString(L"Options plan"));
    // No unit: no rate part; the parts follow each other without a blank.
    account.Unit = 0;
    account.Addition = 2;
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1")), CString(L"Min 1Max 10Add 2"));
    account.CommName = "Equity plan";
    EXPECT_EQ(cache->GetTradeCommissionText(Trade("ACC1")), CString(L"Equity plan"));
}

} // namespace
