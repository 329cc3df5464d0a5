#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

#include <gtest/gtest.h>

namespace {

// Option symbols carry their expiry after the first blank.
constexpr const char* Dec26 = "IBM 261218C150";
constexpr const char* Jan27 = "IBM 270115C150";
constexpr const char* Mar27 = "IBM 270319C150";
constexpr const char* Jun27 = "IBM 270618C150";

class CoveredShorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        Item = new CItemInfo;
        Cache.m_mapItemInfo.SetAt(L"A1", Item);
        for (const char* sym : {Dec26, Jan27, Mar27, Jun27})
            Quote(sym, "IBM");
    }
    void Quote(const char* sym, const char* underlying)
    {
        auto* quote = new CQuoteInfo;
        quote->Sym = sym;
        qel::quote::Underlying(*quote) = underlying;
        const CStringA symbol(sym);
        qel::quote::ExpireDate(*quote) = "20" + symbol.Mid(symbol.Find(' ') + 1, 6);
        Cache.m_mapQuoteInfo.SetAt(CBaseCache::MakeSymbolKey(symbol, 'O'), quote);
    }
    void Position(const char* sym, int qty)
    {
        auto* position = new CPositionItemEx;
        position->Instrument = 'O';
        position->Acct = "A1";
        position->Sym = sym;
        position->Position = qty;
        Item->Positions.AddTail(position);
    }
    void OpenOrder(const char* sym, char side, int leaves, int recordId)
    {
        auto* open = new COrderUpdateItem;
        open->Acct = "A1";
        open->Sym = sym;
        open->Underlying = "IBM";
        open->Side = side;
        open->LvsQty = leaves;
        open->RecordId = recordId;
        CString key;
        key.Format(L"%d", recordId);
        Cache.GetOrderMap('O')->SetAt(key, open);
        Cache.GetOpenOrderMap('O')->SetAt(key, open);
    }
    bool Covered(const char* sym, int qty)
    {
        COrderMsg order;
        order.AddReason(MsgReasons::Create);
        order.Acct = "A1";
        order.Sym = sym;
        order.Underlying = "IBM";
        order.Side = 'S';
        return Cache.CheckShortOptionsCovered(order, qty);
    }

    CBaseCache Cache;
    CItemInfo* Item = nullptr;
};

TEST_F(CoveredShorts, ASaleNeedsLongsOfTheUnderlyingExpiringNoEarlier)
{
    struct Case {
        const char* what;
        const char* longSym;
        int longQty;
        const char* sold;
        int qty;
        bool covered;
    };
    const Case cases[] = {
        {"a long expiring later covers", Jun27, 5, Mar27, 5, true},
        {"the same expiry covers", Mar27, 5, Mar27, 5, true},
        {"an earlier long does not", Dec26, 5, Mar27, 5, false},
        {"too few longs", Jun27, 4, Mar27, 5, false},
        {"no longs at all", nullptr, 0, Mar27, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        while (!Item->Positions.IsEmpty())
            delete Item->Positions.RemoveHead();
        if (c.longSym != nullptr)
            Position(c.longSym, c.longQty);
        EXPECT_EQ(Covered(c.sold, c.qty), c.covered);
    }
}

TEST_F(CoveredShorts, TheLatestShortIsCoveredFirstAndARemainderServesTheNext)
{
    // Long 10 Jun27 covers the short 4 Mar27 (latest first), leaving 6 for
    // the order's 6 Jan27.
    Position(Jun27, 10);
    Position(Mar27, -4);
    EXPECT_TRUE(Covered(Jan27, 6));
    EXPECT_FALSE(Covered(Jan27, 7));
}

TEST_F(CoveredShorts, ALongSpentOnOneShortIsNotUsedAgain)
{
    // The open Mar27 short of 5 takes the 3 Jun27 (spent) and 2 of the 3
    // Mar27; the order's Jan27 short has only the Mar27 remainder of 1 left.
    Position(Jun27, 3);
    Position(Mar27, 3);
    OpenOrder(Mar27, 'S', 5, 1);
    EXPECT_TRUE(Covered(Jan27, 1));
    EXPECT_FALSE(Covered(Jan27, 2));
}

TEST_F(CoveredShorts, OpenBuysAreNotShortsAndAReplacedOrderIsNotCountedTwice)
{
    Position(Jun27, 5);
    OpenOrder(Mar27, 'B', 10, 1);
    OpenOrder(Mar27, 'S', 3, 2);
    COrderMsg any;
    any.Acct = "A1";
    any.Underlying = "IBM";
    EXPECT_EQ(Cache.SumOpenShortOptionOrders(any), 3);
    EXPECT_TRUE(Covered(Mar27, 2));
    EXPECT_FALSE(Covered(Mar27, 3));
    COrderMsg change;
    change.AddReason(MsgReasons::Replace);
    change.RecordId = 2;
    change.Acct = "A1";
    change.Sym = Mar27;
    change.Underlying = "IBM";
    EXPECT_TRUE(Cache.CheckShortOptionsCovered(change, 5)) << "the change replaces the open 3";
    Position(Dec26, -2);
    EXPECT_EQ(Cache.SumShortOptionQty("IBM", "A1"), 2);
    EXPECT_EQ(Cache.SumShortOptionQty("IBM", "A2"), 0);
}

// One cover at a time, with the check's working data carried from one short
// to the next.
TEST_F(CoveredShorts, CoveringSpendsLongsInListOrderAndKeepsTheirRemainders)
{
    Position(Mar27, 10);
    Position(Jun27, 3);
    CBaseCache::CCoverState state;
    // 4 of the March long cover a March short; 6 are left of it.
    EXPECT_TRUE(Cache.CoverFromLongOptions("IBM", "A1", "20270319", 4, state));
    EXPECT_EQ(state.remainders[Mar27], 6);
    // A June short may use only the June long: 3 do not reach 5, and the
    // June long is spent.
    EXPECT_FALSE(Cache.CoverFromLongOptions("IBM", "A1", "20270618", 5, state));
    EXPECT_EQ(state.usedLongs.count(Jun27), 1u);
    // A December short takes the March remainder (6) alone: the June long is spent.
    EXPECT_FALSE(Cache.CoverFromLongOptions("IBM", "A1", "20261218", 7, state));
    EXPECT_TRUE(state.usedLongs.count(Mar27) == 1);
    // Another underlying, or an account without a risk item, covers nothing.
    CBaseCache::CCoverState fresh;
    EXPECT_FALSE(Cache.CoverFromLongOptions("MSFT", "A1", "20261218", 1, fresh));
    EXPECT_FALSE(Cache.CoverFromLongOptions("IBM", "A9", "20261218", 1, fresh));
}

} // namespace
