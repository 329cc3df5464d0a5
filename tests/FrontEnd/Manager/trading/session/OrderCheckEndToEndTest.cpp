// Orders through the order windows' submit against the protocol peers after
// the demo login: what the connect peer gets of a checked order, the
// pending record that the peer's order update replaces, check-only and
// refused orders that never leave, a satellite's order answered to it
// alone, and the exchange ids that come back for an option order.
#include "../../core/app/session/PeerLogin.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "peers/QelPeers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string Text(const CString& text)
{
    return CStringA(text).GetString();
}

class OrderCheckEndToEnd : public CPeerLoginTest {
protected:
    OrderCheckEndToEnd() = default;
    explicit OrderCheckEndToEnd(CPeerOptions options) : CPeerLoginTest(std::move(options)) {}

    // Logged in with the day's accounts and orders in, the check installed
    // and every refusal box recorded instead of shown.
    bool LogInToTrade()
    {
        if (!LogIn())
            return false;
        CGlobal& global = *H.Global;
        InstallOrderSend(global);
        global.ModalDialogHook = [this](CDialog* dialog) {
            if (auto* report = dynamic_cast<CExeReportDlg*>(dialog))
                Boxes.push_back(Text(report->Caption()) + " / " + Text(report->Message()));
            return IDOK;
        };
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
            }))
            return false;
        // IBM's quote in the cache, as an order window holds it: the
        // trader's price warnings ask when there is none.
        if (!H.PumpUntil([&] { return global.QuoteSockets.count(L"-QUOTES-") != 0; }))
            return false;
        CQuoteRqstMsg request;
        request.Registering = request.SnapQuote = true;
        request.Syms.push_back("IBM@*");
        global.Services.RequestQuotes(&request, nullptr, false);
        return H.PumpUntil([&] {
            CQuoteInfo* quote = nullptr;
            return global.Cache.m_mapQuoteInfo.Lookup(CBaseCache::MakeSymbolKey("IBM", 'E'), quote) &&
                   quote != nullptr && quote->AskPrice > 0;
        });
    }
    void TearDown() override
    {
        if (H.Global)
            H.Global->ModalDialogHook = nullptr;
        CPeerLoginTest::TearDown();
    }

    // A day limit buy of IBM far under the market, so that it rests.
    static void Limit(COrderMsg& order, const char* acct, int qty = 100)
    {
        order.AddReason(MsgReasons::Create);
        order.Acct = acct;
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = qty;
        order.PriceType = PriceTypes::Lmt;
        order.LmtPrice = 1.00;
        order.Tif = 'D';
        order.Dest = "NSDQ";
    }
    CString Submit(COrderMsg& order, bool send = true)
    {
        return H.Global->Services.CheckOrderBeforeSend(&order, H.Frame.get(), nullptr, send);
    }
    // The record filed under `key` in the equity orders; null when none.
    COrderUpdateItem* Filed(const CString& key, bool openOnly = false)
    {
        CBaseCache& cache = H.Global->Cache;
        CBaseCache::CStringMap<COrderUpdateItem>* map = openOnly ? cache.GetOpenOrderMap('E') : cache.GetOrderMap('E');
        COrderUpdateItem* record = nullptr;
        return map != nullptr && map->Lookup(key, record) ? record : nullptr;
    }
    INT_PTR FiledCount() { return H.Global->Cache.GetOrderMap('E')->GetCount(); }
    // Sends an enabled account's order and waits until the peer has it: every
    // order submitted before it that was to reach the peer has reached it.
    bool SendMarker()
    {
        const std::size_t before = Peers.ReceivedOrders().size();
        COrderMsg marker;
        Limit(marker, "DEMO-A1", 1);
        // The marker itself must arrive: an order submitted before it may
        // still be on its way when `before` is read.
        return !Submit(marker).IsEmpty() && H.PumpUntil([&] {
                   const auto orders = Peers.ReceivedOrders();
                   for (std::size_t i = before; i < orders.size(); ++i)
                       if (orders[i].Field("Acct") == "DEMO-A1" && orders[i].Field("Qty") == "1")
                           return true;
                   return false;
               });
    }
    // The accounts of the orders the connect peers received.
    std::vector<std::string> ReceivedAccounts() const
    {
        std::vector<std::string> accounts;
        for (const CPeerFrame& frame : Peers.ReceivedOrders())
            accounts.push_back(frame.Field("Acct"));
        return accounts;
    }

    std::vector<std::string> Boxes;
};

TEST_F(OrderCheckEndToEnd, ALimitOrderReachesThePeerStampedAndItsUpdateReplacesThePendingRecord)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    COrderMsg order;
    Limit(order, "DEMO-A1");
    const CString result = Submit(order);
    // The temporary id: the trader, the time's last 11 digits, the counter.
    ASSERT_TRUE(std::regex_match(Text(result), std::regex("DEMO1-[0-9]{11}-[0-9]+"))) << Text(result);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();

    // Until the server answers, the order is the pending record under its
    // temporary id.
    COrderUpdateItem* pending = Filed(result, true);
    ASSERT_NE(pending, nullptr);
    EXPECT_EQ(pending->RecordId, 0);

    ASSERT_TRUE(H.PumpUntil([&] { return Filed(result) == nullptr; })) << H.LogText();
    const std::vector<CPeerFrame> received = Peers.ReceivedOrders();
    ASSERT_EQ(received.size(), 1u);
    const CPeerFrame& sent = received[0];
    EXPECT_EQ(sent.Field("TempId"), Text(result));
    EXPECT_EQ(sent.Field("Acct"), "DEMO-A1");
    EXPECT_EQ(sent.Field("LmtPrice"), "1");
    // Tracking holds the account state snapshot of the order log line.
    const std::string tracking = sent.Field("Tracking");
    EXPECT_EQ(tracking.rfind("Order(),DEMO-A1,IBM,E,", 0), 0u) << tracking;
    EXPECT_EQ(sent.Field("OriginPid"), "DEMO1");
    EXPECT_EQ(sent.Field("OriginIp"), sent.Field("SourceIp"));
    EXPECT_EQ(sent.Field("OriginHostName"), sent.Field("SourceHostName"));

    // The update moved the same record under the server's record id, still open.
    ASSERT_GT(pending->RecordId, 0);
    EXPECT_EQ(Filed(CString(std::to_wstring(pending->RecordId).c_str()), true), pending);
    EXPECT_EQ(Text(CString(pending->TempId)), Text(result));
    EXPECT_EQ(pending->LvsQty, 100);
}

TEST_F(OrderCheckEndToEnd, ACheckOnlyOrderNeverReachesThePeerAndLeavesNoPendingRecord)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    const INT_PTR filed = FiledCount();
    COrderMsg order;
    Limit(order, "DEMO-A1", 300);
    Submit(order, false);
    EXPECT_EQ(FiledCount(), filed);
    EXPECT_TRUE(order.TempId.IsEmpty());

    ASSERT_TRUE(SendMarker()) << H.LogText();
    const std::vector<CPeerFrame> received = Peers.ReceivedOrders();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].Field("Qty"), "1");
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

TEST_F(OrderCheckEndToEnd, ASpreadLegsPreCheckAnswersOkAndNeverReachesThePeer)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    const INT_PTR filed = FiledCount();
    // The pre-check of a spread leg: the send flag off and bit 0x10.
    for (int qty : {300, 100}) {
        COrderMsg leg;
        Limit(leg, "DEMO-A1", qty);
        leg.OrderFlags2 |= 0x10;
        EXPECT_EQ(Submit(leg, false), CString(_T("OK")));
    }
    EXPECT_EQ(FiledCount(), filed);

    ASSERT_TRUE(SendMarker()) << H.LogText();
    const std::vector<CPeerFrame> received = Peers.ReceivedOrders();
    ASSERT_EQ(received.size(), 1u) << "only the marker";
    EXPECT_EQ(received[0].Field("Qty"), "1");
}

TEST_F(OrderCheckEndToEnd, ASatellitesOrderIsAnsweredToItAlone)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    ASSERT_TRUE(H.Global->OpenClientListener());
    Satellite placer;
    Satellite other;
    ASSERT_TRUE(JoinHub(H, placer, SatelliteThreadId(4242)));
    ASSERT_TRUE(JoinHub(H, other, SatelliteThreadId(4343)));

    COrderMsg order;
    Limit(order, "DEMO-A1");
    order.SourceThreadId = SatelliteThreadId(4343); // the other's id: not believed
    placer.Socket.Send(&order, false);
    ASSERT_TRUE(H.PumpUntil([&] {
        return placer.Count(MsgTypes::AckMsg) == 1 && placer.Count(MsgTypes::OrderMsg) == 1 &&
               Peers.ReceivedOrders().size() == 1;
    })) << H.LogText();
    // The order went as the placer's; once the server's order update is in
    // the cache, every answer has come, to the placer only.
    EXPECT_EQ(Peers.ReceivedOrders()[0].Field("SourceThreadId"), std::to_string(SatelliteThreadId(4242)));
    int recordId = 0;
    for (auto& msg : placer.Received) {
        if (msg->MsgType != MsgTypes::AckMsg)
            continue;
        CAckMsg ack(msg.get());
        ASSERT_TRUE(ack.QelDecode());
        EXPECT_EQ(ack.DestThreadId, SatelliteThreadId(4242));
        recordId = ack.OrderRecordId;
    }
    ASSERT_GT(recordId, 0);
    ASSERT_TRUE(H.PumpUntil([&] { return Filed(CString(std::to_wstring(recordId).c_str()), true) != nullptr; }))
        << H.LogText();
    for (int type : {MsgTypes::OrderMsg, MsgTypes::AckMsg, MsgTypes::OrderUpdateMsg})
        EXPECT_EQ(other.Count(type), 0) << type;
    for (auto& msg : placer.Received) {
        if (msg->MsgType != MsgTypes::OrderMsg)
            continue;
        COrderMsg back(msg.get());
        ASSERT_TRUE(back.QelDecode());
        EXPECT_EQ(back.DestThreadId, SatelliteThreadId(4242));
        EXPECT_EQ(Text(CString(back.Text)), "Order sent.");
    }
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

// A market of its own beside the demo's: an enabled account, a disabled
// one and one that may only close positions and cancel orders.
class AccountStatusEndToEnd : public OrderCheckEndToEnd {
protected:
    AccountStatusEndToEnd() : OrderCheckEndToEnd(Options()) {}
    ~AccountStatusEndToEnd() override { std::remove(MarketPath().c_str()); }

    static std::string MarketPath() { return "/tmp/qel-status-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "account DEMO-X1 type=cash cash=100000 bp=100000 comm=STD status=1\n"
                                       "account DEMO-C1 type=cash cash=100000 bp=100000 comm=STD status=2\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "equity AAPL exch=Q price=185.20\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "route DEMO-X1 dests=NSDQ\n"
                                       "route DEMO-C1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
};

TEST_F(AccountStatusEndToEnd, TheAccountsStateArrivesAndRefusesWhatItForbids)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"DEMO-C1") != nullptr; }));
    EXPECT_EQ(global.Cache.FindAccount(L"DEMO-A1")->AcctStatus, 0);
    EXPECT_EQ(global.Cache.FindAccount(L"DEMO-X1")->AcctStatus, 1);
    EXPECT_EQ(global.Cache.FindAccount(L"DEMO-C1")->AcctStatus, 2);
    struct Case {
        const char* acct;
        const char* box;
    };
    const Case cases[] = {
        {"DEMO-X1", "Account Status Violation / This account is disabled."},
        {"DEMO-C1", "Account Status Violation / This account is allowed to close positions and cancel orders only."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.acct);
        Boxes.clear();
        const INT_PTR filed = FiledCount();
        COrderMsg order;
        Limit(order, c.acct); // opens a position
        EXPECT_TRUE(Submit(order).IsEmpty());
        EXPECT_EQ(FiledCount(), filed);
        EXPECT_EQ(Boxes, std::vector<std::string>{c.box});
    }
    ASSERT_TRUE(SendMarker()) << H.LogText();
    EXPECT_EQ(ReceivedAccounts(), std::vector<std::string>{"DEMO-A1"});
}

// Accounts with options levels in their records: level 1 alone, and levels
// 1 and 2, which may buy options.
class OptionLevelEndToEnd : public OrderCheckEndToEnd {
protected:
    OptionLevelEndToEnd() : OrderCheckEndToEnd(Options()) {}
    ~OptionLevelEndToEnd() override { std::remove(MarketPath().c_str()); }

    static std::string MarketPath() { return "/tmp/qel-levels-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "account OPT-L1 type=margin cash=100000 bp=400000 comm=STD flags4=1\n"
                                       "account OPT-L2 type=margin cash=100000 bp=400000 comm=STD flags4=3\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "equity AAPL exch=Q price=185.20\n"
                                       "option AAPL expiries=20240119 strikes=185\n"
                                       "dest NSDQ instruments=E\n"
                                       "dest OPTX instruments=O\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "route OPT-L1 dests=OPTX\n"
                                       "route OPT-L2 dests=OPTX\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
    static void OptionBuy(COrderMsg& order, const char* acct)
    {
        Limit(order, acct, 1);
        order.Sym = "AAPL240119C185";
        order.Instrument = 'O';
        order.Underlying = "AAPL";
        order.PutCall = 'C';
        order.LmtPrice = 0.05;
        order.Dest = "OPTX";
    }
};

TEST_F(OptionLevelEndToEnd, AnOptionBuyGoesOnlyForAnAccountWithLevel2)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"OPT-L2") != nullptr; }));
    EXPECT_EQ(global.Cache.FindAccount(L"OPT-L1")->Flags4, 1);
    EXPECT_EQ(global.Cache.FindAccount(L"OPT-L2")->Flags4, 3);
    global.StationCfg.Features |= 0x100000; // the station trades options
    // No option quote is held here: the trader's option price warnings
    // would ask about it.
    global.Settings.PriceWarnConfirmOpt = false;

    COrderMsg refused;
    OptionBuy(refused, "OPT-L1");
    EXPECT_TRUE(Submit(refused).IsEmpty());
    EXPECT_EQ(Boxes, std::vector<std::string>{"Options Risk Level Violation / Level 2 required (Long Options)"});

    Boxes.clear();
    COrderMsg passed;
    OptionBuy(passed, "OPT-L2");
    EXPECT_FALSE(Submit(passed).IsEmpty());
    ASSERT_TRUE(H.PumpUntil([&] { return !Peers.ReceivedOrders().empty(); })) << H.LogText();
    ASSERT_TRUE(SendMarker()) << H.LogText();
    EXPECT_EQ(ReceivedAccounts(), (std::vector<std::string>{"OPT-L2", "DEMO-A1"}));
    EXPECT_EQ(Peers.ReceivedOrders()[0].Field("Sym"), "AAPL240119C185");
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

// The exchange ids of an option order come back in an order id message
// under the order's instrument, and land in the option order's record.
TEST_F(OptionLevelEndToEnd, AnOptionOrdersExchangeIdsReachItsRecord)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] { return global.Cache.FindAccount(L"OPT-L2") != nullptr; }));
    global.StationCfg.Features |= 0x100000; // the station trades options
    global.Settings.PriceWarnConfirmOpt = false;

    COrderMsg order;
    OptionBuy(order, "OPT-L2");
    ASSERT_FALSE(Submit(order).IsEmpty()) << H.LogText();
    COrderUpdateItem* record = nullptr;
    ASSERT_TRUE(H.PumpUntil([&] {
        CBaseCache::CStringMap<COrderUpdateItem>* options = global.Cache.GetOrderMap('O');
        for (POSITION pos = options->GetStartPosition(); pos != nullptr;) {
            CString key;
            COrderUpdateItem* filed = nullptr;
            options->GetNextAssoc(pos, key, filed);
            if (filed != nullptr && filed->RecordId > 0 && filed->Acct == "OPT-L2")
                record = filed;
        }
        return record != nullptr;
    })) << H.LogText();
    const int recordId = record->RecordId;
    ASSERT_FALSE(record->ExchOrderId.IsEmpty());
    EXPECT_TRUE(record->SenderPid.IsEmpty());

    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushOrderConfirm(recordId, "PID9");
    ASSERT_TRUE(H.PumpUntil([&] {
        const COrderUpdateItem* confirmed = global.Cache.FindOrderByNumber(recordId);
        return confirmed != nullptr && confirmed->SenderPid == "PID9";
    })) << H.LogText();
    const COrderUpdateItem* confirmed = global.Cache.FindOrderByNumber(recordId);
    EXPECT_EQ(confirmed->Instrument, 'O');
    EXPECT_EQ(confirmed->ExchClOrdId, confirmed->ExchOrderId);
    EXPECT_EQ(confirmed->MsgConfirm, 'X');
}

// A market whose risk lines limit one account's IBM orders to 50 shares and
// its other symbols to none; the account's flag words in its record.
class SymbolSettingEndToEnd : public OrderCheckEndToEnd {
protected:
    SymbolSettingEndToEnd() : OrderCheckEndToEnd(Options()) {}
    ~SymbolSettingEndToEnd() override { std::remove(MarketPath().c_str()); }

    static std::string MarketPath() { return "/tmp/qel-risk-market-" + std::to_string(::getpid()) + ".txt"; }
    static CPeerOptions Options()
    {
        std::ofstream(MarketPath()) << "seed 7\n"
                                       "account DEMO-A1 type=cash cash=100000 bp=100000 comm=STD\n"
                                       "account LIM-A1 type=cash cash=100000 bp=100000 comm=STD flags3=0x1 "
                                       "sse=2 maxoptqty=5\n"
                                       "equity IBM exch=N price=162.40\n"
                                       "equity AAPL exch=Q price=185.20\n"
                                       "dest NSDQ instruments=E\n"
                                       "route DEMO-A1 dests=NSDQ\n"
                                       "route LIM-A1 dests=NSDQ\n"
                                       "comm STD rate=0.005 unit=S min=1 max=25\n"
                                       "risk LIM-A1 sym=IBM qty=50 daymulti=2\n"
                                       "risk LIM-A1 qty=10000 positions=0\n";
        CPeerOptions options;
        options.MarketFile = MarketPath();
        return options;
    }
};

TEST_F(SymbolSettingEndToEnd, ARiskLinesLimitRefusesTheOrderBeforeItReachesThePeer)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"LIM-A1") != nullptr &&
               global.Cache.FindAcctSymbolSetting("IBM", L"LIM-A1", 'E', true) != nullptr;
    })) << H.LogText();
    const CAcctItem* account = global.Cache.FindAccount(L"LIM-A1");
    EXPECT_EQ(account->Flags3, 0x1);
    EXPECT_EQ(account->ShortSaleEnforcement, 2);
    EXPECT_EQ(account->MaxOptionsQty, 5);
    const CRiskItem* ibm = global.Cache.FindAcctSymbolSetting("IBM", L"LIM-A1", 'E', true);
    EXPECT_EQ(ibm->QtyLmt, 50);
    EXPECT_EQ(ibm->PosLmt, -1);
    EXPECT_EQ(ibm->DayMulti, 2);
    EXPECT_EQ(ibm->NightMulti, -1);
    const CRiskItem* others = global.Cache.FindAcctSymbolSetting("AAPL", L"LIM-A1", 'E', false);
    ASSERT_NE(others, nullptr);
    EXPECT_EQ(std::string(others->Product.GetString()), "*");
    EXPECT_EQ(others->PosLmt, 0);
    // No AAPL quote is held: the trader's price warnings would ask.
    global.Settings.PriceWarnConfirm = false;

    const std::string quantity =
        "Maximum Order Quantity Violation / Quantity exceeds the maximum Order Quantity for this symbol/account.";
    const std::string position = "Maximum Position Violation / Order would exceed the maximum Position for this "
                                 "symbol/account if processed.";
    struct Case {
        const char* sym;
        int qty;
        std::string box;
    };
    const Case cases[] = {
        {"IBM", 51, quantity},  // IBM's own setting
        {"AAPL", 1, position},  // the account's wildcard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        Boxes.clear();
        COrderMsg order;
        Limit(order, "LIM-A1", c.qty);
        order.Sym = c.sym;
        EXPECT_TRUE(Submit(order).IsEmpty());
        EXPECT_EQ(Boxes, std::vector<std::string>{c.box});
    }
    Boxes.clear();
    COrderMsg within;
    Limit(within, "LIM-A1", 50);
    EXPECT_FALSE(Submit(within).IsEmpty());
    ASSERT_TRUE(SendMarker()) << H.LogText();
    EXPECT_EQ(ReceivedAccounts(), (std::vector<std::string>{"LIM-A1", "DEMO-A1"}));
    EXPECT_EQ(Peers.ReceivedOrders()[0].Field("Qty"), "50");
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
}

// The demo market's own accounts still trade: the risk lines now reach the
// program as settings for every symbol and must let an ordinary order pass.
TEST_F(OrderCheckEndToEnd, TheDemoAccountsSettingsLetOrdinaryOrdersGo)
{
    ASSERT_TRUE(LogInToTrade()) << H.LogText();
    CGlobal& global = *H.Global;
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAcctSymbolSetting("IBM", L"DEMO-A3", 'E', false) != nullptr;
    })) << H.LogText();
    for (const char* acct : {"DEMO-A1", "DEMO-A2", "DEMO-A3"}) {
        SCOPED_TRACE(acct);
        COrderMsg order;
        Limit(order, acct, 500);
        EXPECT_FALSE(Submit(order).IsEmpty());
    }
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    ASSERT_TRUE(H.PumpUntil([&] { return Peers.ReceivedOrders().size() == 3; })) << H.LogText();
    EXPECT_EQ(ReceivedAccounts(), (std::vector<std::string>{"DEMO-A1", "DEMO-A2", "DEMO-A3"}));
}

} // namespace
