// Against the peers: an account liquidated, with the tick count under
// the test's hand (step one without legs, step two 1900 ms later with a
// closing leg per position, the fills coming back), and a quote server's
// refusal code ending only its connection; and an account's risen
// maximum values reported on the one-second timer.
#include "PeerLogin.h"

#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Time.h"
#include "peers/QuoteWalk.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

DWORD g_ticks = 1000;
DWORD FakeTicks() { return g_ticks; }

class ServerActionsEndToEnd : public CPeerLoginTest {
protected:
    void TearDown() override
    {
        SetTickCountHook(nullptr);
        CPeerLoginTest::TearDown();
    }
};

TEST_F(ServerActionsEndToEnd, ClosesTheAccountsPositionsOnce)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    const auto loaded = [&] {
        return global.Cache.IsPositionListDone() && global.Cache.IsOrderListDone('E') &&
               global.Cache.IsOrderListDone('F') && global.Cache.IsOrderListDone('O') &&
               global.Cache.IsOrderListDone('X');
    };
    // The list timer's ticks, until the lists are in (a loaded machine may
    // need many).
    for (int tick = 0; tick < 300 && !loaded(); ++tick) {
        H.Frame->SendMessage(WM_TIMER, CGlobal::ListTimer);
        H.PumpUntil([&] { return loaded(); }, 100);
    }
    ASSERT_TRUE(H.PumpUntil(loaded)) << H.LogText();
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);

    // The demo account DEMO-A2 holds AAPL 200 and MSFT -100; both cover on NSDQ.
    CAcctItem* acct = global.Cache.FindAccount(L"DEMO-A2");
    ASSERT_NE(acct, nullptr);
    acct->Flags4 |= 0x80000; // the day session's permission
    for (const wchar_t* sym : {L"AAPL", L"MSFT"}) {
        CQuoteInfo* quote = nullptr;
        if (!global.Cache.m_mapQuoteInfo.Lookup(sym, quote)) {
            quote = new CQuoteInfo;
            global.Cache.m_mapQuoteInfo.SetAt(sym, quote);
        }
        quote->CoverDest = L"NSDQ";
    }
    CItemInfo* item = nullptr;
    ASSERT_TRUE(global.Cache.m_mapItemInfo.Lookup(L"DEMO-A2", item));

    SetTickCountHook(&FakeTicks);
    global.AutoLiquidateOne(L"DEMO-A2", L"Max Loss", item);
    global.AutoLiquidateOne(L"DEMO-A2", L"Max Loss", item); // refused: already pending
    ASSERT_TRUE(H.PumpUntil([&] { return cs->CountFrames(MsgTypes::AutoLiquidationMsg) == 1; })) << H.LogText();
    g_ticks += 1899;
    global.CheckPendingLiquidations();
    H.PumpUntil([&] { return false; }, 100);
    EXPECT_EQ(cs->CountFrames(MsgTypes::AutoLiquidationMsg), 1);
    g_ticks += 1;
    global.CheckPendingLiquidations();
    ASSERT_TRUE(H.PumpUntil([&] { return cs->CountFrames(MsgTypes::AutoLiquidationMsg) == 2; })) << H.LogText();
    const auto frames = cs->FramesOfType(MsgTypes::AutoLiquidationMsg);
    EXPECT_EQ(frames[0].Field("Legs"), "0");
    EXPECT_EQ(frames[1].Field("Legs"), "2");
    // The tracking text leads the account snapshot of the order log line.
    EXPECT_EQ(frames[1].Field("Tracking").rfind("(AutoLiquidateTwo),DEMO-A2,", 0), 0u) << frames[1].Field("Tracking");
    EXPECT_EQ(H.CountLog("Auto Liquidate cancelled (DEMO-A2,Max Loss): already pending"), 1);
    // The closing orders fill: the positions come back flat.
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPositionItemEx* aapl = global.Cache.FindPosition(L"DEMO-A2", "AAPL", 'E');
        const CPositionItemEx* msft = global.Cache.FindPosition(L"DEMO-A2", "MSFT", 'E');
        return aapl != nullptr && msft != nullptr && aapl->Position == 0 && msft->Position == 0;
    })) << H.LogText();
}

// A quote server that refuses more connections says so with code 90001:
// that quote connection alone ends; another text is a notice.
TEST_F(ServerActionsEndToEnd, AQuoteServersRefusalEndsOnlyItsConnection)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    const int before = global.SocketThreads.GetCount();
    const auto push = [&](const char* text) {
        CGeneralMsg notice;
        notice.Action = 90001;
        notice.Value = text;
        CStringA bytes;
        ASSERT_TRUE(notice.QelEncode(bytes));
        Peers.QuoteServer("NA")->PushFrame(std::string(bytes.GetString(), static_cast<std::size_t>(bytes.GetLength())));
    };
    std::vector<std::string> notices;
    global.NoticeHook = [&](const CString&, const CString& text, const CString&) {
        notices.emplace_back(CStringA(text).GetString());
    };
    push("Quotes resume at 9:30");
    ASSERT_TRUE(H.PumpUntil([&] { return !notices.empty(); })) << H.LogText();
    EXPECT_EQ(global.SocketThreads.GetCount(), before);
    push("Max QCS connections has been exceeded");
    ASSERT_TRUE(H.PumpUntil([&] { return global.SocketThreads.GetCount() == before - 1; })) << H.LogText();
    EXPECT_EQ(H.CountLog("Access denied to QCS("), 1);
    EXPECT_TRUE(global.ServerSocket != nullptr && global.LoggedIn);
}

class ServerActionsSteppedMarket : public CPeerLoginTest {
protected:
    ServerActionsSteppedMarket() : CPeerLoginTest(SteppedMarket()) {}
};

// The accounts' maximum values that rose reach the server on the
// one-second timer, whatever timer loads the lists.
TEST_F(ServerActionsSteppedMarket, RisenMaximaGoToTheServerOnTheSecondTimer)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    CBaseCache& cache = global.Cache;
    ASSERT_TRUE(H.PumpUntil([&] {
        return cache.FindAccount(L"DEMO-A1") != nullptr && cache.IsPositionListDone() && cache.IsTradeListDone('E')
               && cache.IsOrderListDone('E');
    })) << H.LogText();
    CPeerServer* cs = LoggedInConnectServer();
    ASSERT_NE(cs, nullptr);

    // A marketable buy, its value well inside the account's limits, fills
    // at the offer; then the market rises above it, step by step, and the
    // account's P&L, and so its maxima, rise.
    CWalkQuote walk;
    ASSERT_TRUE(Peers.WalkQuote("AAPL", walk));
    ASSERT_GE(walk.AskSize, 100);
    ASSERT_TRUE(SendLimitOrder("DEMO-A1", "AAPL", 'B', 100, walk.Ask + 1));
    ASSERT_TRUE(H.PumpUntil([&] {
        const CPositionItemEx* aapl = cache.FindPosition(L"DEMO-A1", "AAPL", 'E');
        return aapl != nullptr && aapl->Position == 100;
    })) << H.LogText();
    CItemInfo* item = nullptr;
    ASSERT_TRUE(cache.m_mapItemInfo.Lookup(L"DEMO-A1", item));
    const auto risen = [&] { return item->MaxTotalPl > item->ReportedMaxTotalPl + 1; };
    // The account's figures on the timer, once the quote of the market as
    // it stands has come (the first update asks for it).
    const auto update = [&] {
        H.Frame->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
        CWalkQuote now;
        if (!Peers.WalkQuote("AAPL", now))
            return false;
        const bool shown = H.PumpUntil([&] {
            CQuoteInfo* quote = nullptr;
            return cache.m_mapQuoteInfo.Lookup(L"AAPL", quote) && quote != nullptr && std::abs(quote->LastPrice - now.Last) < 1e-6;
        });
        H.Frame->SendMessage(WM_TIMER, CMainFrame::AccountUpdateTimer);
        return shown;
    };
    ASSERT_TRUE(update()) << H.LogText();
    for (int step = 0; step < 200 && !risen(); ++step) {
        Peers.StepMarket(1);
        ASSERT_TRUE(update()) << "step " << step << "\n" << H.LogText();
    }
    ASSERT_TRUE(risen()) << H.LogText();

    const auto reported = [&] {
        for (const CPeerFrame& f : cs->Frames()) {
            if (f.Sent || f.Type != MsgTypes::AcctMaintRqstMsg)
                continue;
            const auto tracking = f.Fields.find("Tracking");
            if (tracking != f.Fields.end()
                && tracking->second.rfind("AcctMaintRqstMsg(MaxValues update),DEMO-A1,", 0) == 0)
                return true;
        }
        return false;
    };
    for (int tick = 0; tick < 31 && !reported(); ++tick) {
        H.Frame->SendMessage(WM_TIMER, CMainFrame::SecondTimer);
        H.PumpUntil(reported, 20);
    }
    ASSERT_TRUE(H.PumpUntil(reported)) << H.LogText();
    EXPECT_DOUBLE_EQ(item->ReportedMaxTotalPl, item->MaxTotalPl);
}

} // namespace
