// The accounts' risk items against the protocol peers after the demo login:
// the main window's account list shows the figures of the peers' positions
// and moves with the quote walk, a fill changes the realized P&L and the
// fee figures, and a close-out of a position reaches the server.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClosePosParams.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

class RiskItemEndToEnd : public CPeerLoginTest {
protected:
    void TearDown() override
    {
        CMainFrame::AccountViewFactory() = nullptr;
        CPeerLoginTest::TearDown();
    }
    CItemInfo* Item(const wchar_t* account)
    {
        CItemInfo* item = nullptr;
        return H.Global->Cache.m_mapItemInfo.Lookup(account, item) ? item : nullptr;
    }
    // Logged in with the account list open, the positions in and the
    // quotes of `symbols` cached.
    bool LogInWithAccountList(std::initializer_list<const char*> symbols)
    {
        InstallAccountView(*H.Global);
        H.Frame->CreateAccountView();
        if (H.Frame->AccountView == nullptr || !LogIn())
            return false;
        CGlobal& global = *H.Global;
        return H.PumpUntil(
            [&] {
                if (!global.Cache.IsPositionListDone())
                    return false;
                for (const char* symbol : symbols) {
                    CQuoteInfo* quote = nullptr;
                    if (!global.Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey(symbol, 'E'), quote)
                        || quote == nullptr || quote->LastPrice <= 0)
                        return false;
                }
                return true;
            },
            10000);
    }
    CString Cell(const wchar_t* account, int column)
    {
        auto* view = dynamic_cast<CDravonView*>(H.Frame->AccountView);
        return view != nullptr ? view->GetCellText(Item(account), column) : CString();
    }
    // The 200 AAPL of the item as if bought at 1,000.00: a loss of about
    // 160,000 at the quote.
    static bool BuyAaplAtAThousand(CItemInfo& item)
    {
        CPositionItemEx* position = Held(item, "AAPL");
        if (position == nullptr)
            return false;
        position->PositionCost = position->NativePositionCost = -200000;
        return true;
    }
    // The item's position in `symbol`; null when it holds none.
    static CPositionItemEx* Held(CItemInfo& item, const char* symbol)
    {
        for (POSITION at = item.Positions.GetHeadPosition(); at != nullptr;) {
            CPositionItemEx* position = item.Positions.GetNext(at);
            if (position->Sym == symbol)
                return position;
        }
        return nullptr;
    }
    // The whole record as the account sheet sends it in a change, from this
    // station.
    void FillChange(CAcctMaintRqstMsg& change, const CAcctItem& account)
    {
        static_cast<CAcctSettingFields&>(change) = account;
        change.Action = 'C';
        change.Acct = account.Acct;
        change.GroupId = account.GroupId;
        change.Instrument = account.Instrument;
        change.Flags = account.Flags;
        change.FlagsMask = -1;
        change.OriginPid = CStringA(H.Global->CmdLine.m_strPid);
    }
    // The main window's update timer: every item recalculated, the list
    // refreshed.
    void Tick() { H.Frame->OnAccountTimer(CMainFrame::AccountUpdateTimer); }
};

TEST_F(RiskItemEndToEnd, TheAccountListShowsThePeersPositionsAndFollowsTheQuoteWalk)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL", "MSFT"}));
    CItemInfo* item = Item(L"DEMO-A2");
    ASSERT_NE(item, nullptr);
    Tick();
    // Long 200 AAPL at 182.50 and short 100 MSFT at 372.10.
    EXPECT_EQ(item->LongShares, 200);
    EXPECT_EQ(item->ShortShares, 100);
    // Equities are valued at their cost; the unrealized P&L at the quotes.
    EXPECT_DOUBLE_EQ(item->LongMarketValue, 36500);
    EXPECT_DOUBLE_EQ(item->ShortMarketValue, 37210);
    EXPECT_DOUBLE_EQ(item->TotalExposure, 73710);
    EXPECT_NE(item->UnrealPl, 0);
    EXPECT_LT(std::abs(item->UnrealPl), 5000) << "long costs are paid, short costs received";
    EXPECT_FALSE(Cell(L"DEMO-A2", 5).IsEmpty()) << "$Unreal";

    // The walk moves the quotes; the next tick moves the figures and the list.
    const double unreal = item->UnrealPl;
    const CString shown = Cell(L"DEMO-A2", 5);
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            Tick();
            return std::abs(item->UnrealPl - unreal) >= 0.005;
        },
        15000));
    EXPECT_NE(Cell(L"DEMO-A2", 5), shown);
}

TEST_F(RiskItemEndToEnd, AFillOfADemoOrderChangesTheRealizedPnlAndTheFees)
{
    ASSERT_TRUE(LogInWithAccountList({"SPY"}));
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    global.ModalDialogHook = [](CDialog*) { return IDOK; };
    CItemInfo* item = Item(L"DEMO-A3");
    ASSERT_NE(item, nullptr);
    Tick();
    const double real = item->RealPl;
    const double fees = item->Commissions + item->EstCommissions;
    ASSERT_EQ(item->TradeIds.GetCount(), 0);
    const int sold = item->SharesSld;

    // Sell 10 of the 50 SPY held at 468.00, at the market.
    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Acct = "DEMO-A3";
    order.Sym = "SPY";
    order.Side = 'S';
    order.Qty = 10;
    order.PriceType = PriceTypes::Mkt;
    order.Tif = 'D';
    order.Dest = "NSDQ";
    ASSERT_FALSE(global.Services.CheckOrderBeforeSend(&order, H.Frame.get(), nullptr, true).IsEmpty());
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            Tick();
            return item->SharesSld == sold + 10 && item->TradeIds.GetCount() > 0;
        },
        10000));
    // Realized: 10 x (the fill - 468.00); the "ACTIVE" schedule charges 4.95 an execution.
    POSITION at = item->TradeIds.GetStartPosition();
    int id = 0;
    CTradeUpdateItem* unused = nullptr;
    item->TradeIds.GetNextAssoc(at, id, unused);
    const CTradeUpdateItem* trade = global.Cache.FindTradeById(id);
    ASSERT_NE(trade, nullptr);
    EXPECT_NEAR(item->RealPl - real, 10 * (trade->ExecPrice - 468.00), 0.005);
    EXPECT_NEAR(item->Commissions + item->EstCommissions - fees, 4.95, 1e-9);
    global.ModalDialogHook = nullptr;
}

TEST_F(RiskItemEndToEnd, AMaxLossBreachWithAMessageShowsItsReportOnce)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL", "MSFT"}));
    CGlobal& global = *H.Global;
    CItemInfo* item = Item(L"DEMO-A2");
    ASSERT_NE(item, nullptr);
    CAcctItem* account = global.Cache.FindAccount(L"DEMO-A2");
    ASSERT_NE(account, nullptr);
    // A loss far beyond a maximum of 1,000 with a message as its action.
    ASSERT_TRUE(BuyAaplAtAThousand(*item));
    account->MaxLoss = account->MaxLossLite = 1000;
    account->MaxLossAction = 'M';
    account->Flags |= 0x40000 | 0x80000; // the Max Loss control, on the total P&L
    const std::size_t before = global.ExeReportDlgs.size();
    Tick();
    ASSERT_EQ(global.ExeReportDlgs.size(), before + 1);
    EXPECT_EQ(Text(global.ExeReportDlgs.back()->Caption()), "Maximum Loss Exceeded");
    Tick();
    Tick();
    EXPECT_EQ(global.ExeReportDlgs.size(), before + 1) << "once until the item is reset";
}

// An administrator's change of the account reaches the station as an account
// update and arms its risk alerts again: the breach that was shown once is
// shown again at the next recalculation.
TEST_F(RiskItemEndToEnd, AnAccountUpdateReArmsAnAlertThatWasShown)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL", "MSFT"}));
    CGlobal& global = *H.Global;
    CItemInfo* item = Item(L"DEMO-A2");
    ASSERT_NE(item, nullptr);
    CAcctItem* account = global.Cache.FindAccount(L"DEMO-A2");
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(BuyAaplAtAThousand(*item));
    // The whole record, as the account sheet sends it, with a maximum loss
    // of `maxLoss` and a message as its action; the server answers with the
    // account update.
    const auto maintain = [&](double maxLoss) {
        CAcctMaintRqstMsg change;
        FillChange(change, *account);
        change.MaxLoss = change.MaxLossLite = maxLoss;
        change.MaxLossAction = 'M';
        change.Flags = account->Flags | 0x40000 | 0x80000; // the Max Loss control, on the total P&L
        return global.SendToServer(&change)
               && H.PumpUntil([&] { return account->MaxLoss == maxLoss && account->MaxLossAction == 'M'; }, 10000);
    };
    ASSERT_TRUE(maintain(1000));
    const std::size_t before = global.ExeReportDlgs.size();
    Tick();
    ASSERT_EQ(global.ExeReportDlgs.size(), before + 1);
    Tick();
    ASSERT_EQ(global.ExeReportDlgs.size(), before + 1) << "shown once";

    ASSERT_TRUE(maintain(900));
    Tick();
    ASSERT_EQ(global.ExeReportDlgs.size(), before + 2) << "armed again by the update";
    EXPECT_EQ(Text(global.ExeReportDlgs.back()->Caption()), "Maximum Loss Exceeded");
}

// The server's change of an account record carries the peaks it keeps (here
// a reset of the day's peaks): the risk item takes them at once, so Loss
// From Max Profit measures from the new peak.
TEST_F(RiskItemEndToEnd, AnAccountChangeFromTheServerSetsTheItemsPeaks)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL"}));
    CGlobal& global = *H.Global;
    CItemInfo* item = Item(L"DEMO-A2");
    ASSERT_NE(item, nullptr);
    CAcctItem* account = global.Cache.FindAccount(L"DEMO-A2");
    ASSERT_NE(account, nullptr);
    item->MaxRealPl = item->MaxTotalPl = item->MaxDailyPl = 50000; // risen over the day
    item->MaxBpUsed = 80000;
    CAcctMaintRqstMsg change;
    FillChange(change, *account);
    change.MaxRealPl = 100;
    change.MaxTotalPl = 200;
    change.MaxDailyPl = 300;
    change.MaxBpUsed = 400;
    ASSERT_TRUE(global.SendToServer(&change));
    ASSERT_TRUE(H.PumpUntil([&] { return account->MaxBpUsed == 400; }, 10000));
    EXPECT_EQ(item->MaxRealPl, 100);
    EXPECT_EQ(item->MaxTotalPl, 200);
    EXPECT_EQ(item->MaxDailyPl, 300);
    EXPECT_EQ(item->MaxBpUsed, 400);
    EXPECT_EQ(item->ReportedMaxTotalPl, 200);
    EXPECT_EQ(item->ReportedMaxBpUsed, 400);
}

// A halt alert of the quote server names the market by its text, as the
// symbol's quote does: the held symbol is then valued at its mark, not at
// the bid the setting asks for.
TEST_F(RiskItemEndToEnd, AHaltFromTheQuoteServerValuesTheHeldSymbolAtItsMark)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL"}));
    CGlobal& global = *H.Global;
    CSettings& settings = global.Settings;
    settings.UnrealPrice = settings.UnrealPrePost = settings.UnrealPost = 1; // bid or ask in every session
    CItemInfo* item = Item(L"DEMO-A2");
    ASSERT_NE(item, nullptr);
    CPositionItemEx* aapl = Held(*item, "AAPL");
    ASSERT_NE(aapl, nullptr);
    ASSERT_GT(aapl->Position, 0);
    CQuoteInfo* quote = nullptr;
    ASSERT_TRUE(global.Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey("AAPL", 'E'), quote));
    ASSERT_FALSE(quote->ListingExchText.IsEmpty());
    // Valued at the bid while it trades (the bid lies below the last).
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            Tick();
            return quote->BidPrice > 0 && quote->BidPrice < quote->LastPrice && aapl->UnrealPrice == quote->BidPrice;
        },
        10000));

    CAlert2Msg halt;
    halt.Object = "-ALERT-";
    halt.Sym = "AAPL";
    halt.Text1 = quote->ListingExchText; // the market, as the quotes name it
    halt.StatusCode = 2;
    halt.FlagBytes[0] = 2 << 2; // halted
    CStringA wire;
    ASSERT_TRUE(halt.QelEncode(wire));
    Peers.QuoteServer("NA")->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            CString key;
            key.Format(L"AAPL_%hs", quote->ListingExchText.GetString());
            const CMdxInfo* record = global.Cache.FindMdxInfo(key);
            return record != nullptr && record->IsHalted();
        },
        10000));
    Tick();
    EXPECT_GT(aapl->LastPriceUsed, 0);
    EXPECT_EQ(aapl->UnrealPrice, aapl->LastPriceUsed) << "halted: at the mark";
}

// A close-out of part of a held position goes through the order check to
// the connect server as the order that reduces it.
TEST_F(RiskItemEndToEnd, AClosedOutPartOfAPositionReachesTheServer)
{
    ASSERT_TRUE(LogInWithAccountList({"AAPL"}));
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    global.ModalDialogHook = [](CDialog*) { return IDOK; };
    const CPositionItemEx* aapl = global.Cache.FindPosition(L"DEMO-A2", "AAPL", 'E');
    ASSERT_NE(aapl, nullptr);
    ASSERT_EQ(aapl->Position, 200);
    qel::gui::TakeMessageBoxRecords();
    const std::size_t before = Peers.ReceivedOrders().size();

    // What a position window hands over to close half of the long.
    CClosePosParams request;
    request.Instrument = 'E';
    request.Symbol = "AAPL";
    request.Account = "DEMO-A2";
    request.Percent = 50;
    request.Dest = _T("NSDQ");
    request.Tif = _T("DAY");
    global.Cache.ForEachAccountPosition(request, CloseShorts, H.Frame.get(), _T("PosSum"));
    global.Cache.ForEachAccountPosition(request, CloseLongs, H.Frame.get(), _T("PosSum"));
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() > before; })) << H.LogText();
    qel::gui::PumpPending();
    const std::vector<CPeerFrame> orders = Peers.ReceivedOrders();
    ASSERT_EQ(orders.size(), before + 1) << "a long has no short side to close";
    const CPeerFrame& order = orders.back();
    EXPECT_EQ(order.Field("Sym"), "AAPL");
    EXPECT_EQ(order.Field("Acct"), "DEMO-A2");
    EXPECT_EQ(order.Field("Side"), "S");
    EXPECT_EQ(order.Field("Qty"), "100");
    EXPECT_EQ(order.Field("Dest"), "NSDQ");
    // The window's text names the order in the tracking the send fills.
    EXPECT_EQ(order.Field("Tracking").rfind("Order(PosSum),DEMO-A2,AAPL,", 0), 0u) << order.Field("Tracking");
    for (const auto& box : qel::gui::TakeMessageBoxRecords())
        ADD_FAILURE() << "box: " << CStringA(box.text).GetString();
    global.ModalDialogHook = nullptr;
}

} // namespace
