/*
 * Checks where CMsgHandler sends a received frame, through HandleMsg for the connect server and
 * local clients and through HandleQuoteMsg for quote connections. The fixture gives a CGlobal one
 * server socket, one client, one quote worker and one frame window, and records what happens
 * instead of delivering it: forwarded types in Forwarded, routed replies in the frame's Replies,
 * activity lines in Log. A test makes a frame, calls Deliver with the sender it should seem to
 * come from, and reads those records or the cache. The outcome depends on type, sender and
 * destination together: a message may be handled, routed to a thread id, forwarded to registered
 * windows or refused, and a body that does not decode ends the connection it came on.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "../ReceivedFrames.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/net/SocketThread.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/FirmListMsgs.h"
#include "FrontEnd/Messages/LogMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/SessionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "FrontEnd/Manager/core/app/dispatch/AdminReplyDlg.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "Platform/Gui/WinApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A frame that records the replies routed to it.
class RecordingFrame : public CBaseFrame {
public:
    // Keeps the type and not the pointer, so the record stays good after the reply is freed.
    void OnReplyMsg(CBaseMsg* reply) override { Replies.push_back(reply->MsgType); }
    void OnInterestRates() override { ++InterestRates; }
    std::vector<int> Replies;
    int InterestRates = 0;
};

constexpr int RegisteredWindow = 77;
// The client socket's thread id, by which messages can be routed to it.
constexpr int ClientThread = 555;

class Dispatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        // Being in this list is what lets a destination id made from the frame reach it, and what
        // lets it hear broadcasts.
        Global.Frames.AddTail(&Frame);
        Global.RegTable->SetUpdateHandler([this](RegWindowId, CBaseMsg* msg, LPARAM) {
            Forwarded.push_back(msg->MsgType);
            LastForwarded = msg;
        });
        Global.ActivityLogHook = [this](const CString& line) { Log.push_back(CStringA(line).GetString()); };
        // The sockets have no window behind them; the dispatcher tells the server from a client by
        // which socket object it is given.
        Global.ServerSocket = new CDataSocket(HWND{});
        Client = new CDataSocket(HWND{});
        Client->State = LinkStates::Ok;
        Client->ThreadId = ClientThread;
        Global.ClientSockets.AddTail(Client);
        Worker = new CSocketThread(HWND{}, Global.InboundQueue);
        Global.SocketThreads.AddTail(Worker);
    }
    void TearDown() override
    {
        Global.Frames.RemoveAll();
        // Log is destroyed before Global, so a line written while Global shuts down would go
        // through the hook into a dead vector.
        Global.ActivityLogHook = nullptr;
    }

    // The tests give their messages the same object, OBJ. A message with another object would not
    // be forwarded, whatever its type.
    void Register(int type) { Global.RegTable->AddDest(L"OBJ", type, RegisteredWindow); }

    // Client_ has its underscore because Client is already the name of the socket member.
    enum From { Server, Client_, Quote };
    void Deliver(CBaseMsg& frame, From from)
    {
        if (from == Quote)
            Global.MsgHandler->HandleQuoteMsg(&frame, Worker);
        else
            Global.MsgHandler->HandleMsg(&frame, from == Server ? Global.ServerSocket : Client);
    }
    // Counts the lines that begin with the prefix. rfind with position 0 can match only at the
    // start, so the same words later in a line do not count.
    int LogLines(const std::string& prefix) const
    {
        int count = 0;
        for (const std::string& line : Log)
            count += line.rfind(prefix, 0) == 0 ? 1 : 0;
        return count;
    }
    // A frame's id goes into the same fields as a client's thread id, so DestThreadId can name
    // either one.
    int FrameId() const { return CGlobal::FrameIdOf(&Frame); }
    void AddAccount(const char* acct)
    {
        auto* account = new CAcctItem;
        account->Acct = acct;
        Global.Cache.m_mapAccounts.SetAt(CString(acct), account);
    }

    CGlobal Global;
    RecordingFrame Frame;
    CDataSocket* Client = nullptr;
    CSocketThread* Worker = nullptr;
    std::vector<int> Forwarded;
    // For comparing addresses only: a message that the dispatcher built may be freed by the time a
    // test looks at this.
    CBaseMsg* LastForwarded = nullptr;
    std::vector<std::string> Log;
};

TEST_F(Dispatch, RoutesByDestinationUnlessTheDispatcherHandlesTheTypeItself)
{
    struct Case {
        const char* what;
        int type;
        From from;
        bool routed;
    };
    // Each row carries a destination. The order is the one row that does not follow it, because
    // the dispatcher's own handling of that type comes first.
    const Case cases[] = {
        {"an order with a destination is the dispatcher's", MsgTypes::OrderMsg, Client_, false},
        {"a position request goes to its destination", MsgTypes::PositionRqstMsg, Client_, true},
        {"a registration from the connect server", MsgTypes::RegisterMsg, Server, true},
        {"a registration from a quote server", MsgTypes::RegisterMsg, Quote, true},
        {"a quote reply through the connect server", MsgTypes::QuoteRplyMsg, Server, true},
        {"type 0 has no class and is routed", 0, Server, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The frame is shared by the rows, so replies of the row before must not be counted.
        Frame.Replies.clear();
        CGeneralMsg any;
        any.DestThreadId = FrameId();
        std::unique_ptr<CBaseMsg> frame;
        // A type is sent as its own class so that the body decodes. Otherwise the connection would
        // be ended, and the row would look unrouted for the wrong reason.
        if (c.type == MsgTypes::OrderMsg) {
            COrderMsg order;
            order.DestThreadId = FrameId();
            frame = Receive(order);
        } else if (c.type == MsgTypes::PositionRqstMsg) {
            CPositionRqstMsg request;
            request.DestThreadId = FrameId();
            frame = Receive(request);
        } else if (c.type == MsgTypes::RegisterMsg) {
            CRegisterMsg reg;
            reg.DestThreadId = FrameId();
            frame = Receive(reg);
        } else if (c.type == MsgTypes::QuoteRplyMsg) {
            CQuoteRplyMsg reply;
            reply.DestThreadId = FrameId();
            frame = Receive(reply);
        } else {
            // Type 0 has no class to encode, so the frame is made directly and not through
            // Receive.
            frame = std::make_unique<CBaseMsg>(0);
            frame->DestThreadId = FrameId();
        }
        ASSERT_TRUE(frame);
        Deliver(*frame, c.from);
        EXPECT_EQ(Frame.Replies.size(), c.routed ? 1u : 0u);
    }
}

TEST_F(Dispatch, HandsUndestinedMessagesToTheirHandlerOrForwardsThem)
{
    // The types are registered although two of them are expected not to be forwarded: an empty
    // Forwarded then means the dispatcher held them back, not that nobody was listening.
    Register(MsgTypes::LogListRplyMsg);
    Register(MsgTypes::AcctListRplyMsg);
    Register(MsgTypes::RegisterMsg);

    CLogListRplyMsg logs;
    logs.Object = "OBJ";
    auto logFrame = Receive(logs);
    Deliver(*logFrame, Server);
    EXPECT_TRUE(Forwarded.empty()); // a log list is neither handled nor forwarded

    // A type without a class goes on as the frame itself, which the
    // dispatcher leaves to its caller.
    CBaseMsg bare(MsgTypes::AcctListRplyMsg);
    bare.Object = "OBJ";
    Deliver(bare, Server);
    ASSERT_EQ(Forwarded, (std::vector<int>{MsgTypes::AcctListRplyMsg}));
    // The same address shows that no copy was built. The frame is on this function's stack, so the
    // dispatcher must not free it.
    EXPECT_EQ(LastForwarded, &bare);

    CRegisterMsg reg;
    reg.Object = "OBJ";
    auto regFrame = Receive(reg);
    Deliver(*regFrame, Quote);
    EXPECT_EQ(LogLines("Register msg from QCS"), 1);
    // Still the one from the bare frame: the quote side logs a registration and does not pass it
    // on, even though its type is registered.
    EXPECT_EQ(Forwarded.size(), 1u);
}

TEST_F(Dispatch, AStationUpdateForTheOwnStationReplacesItsConfiguration)
{
    // Whether an update is the station's own is decided by comparing its Station with this id.
    Global.LoginId = _T("TRADER1");
    // Set before the lists are loaded, because the time-in-force list is filled from these bits.
    Global.StationCfg.Features = 0x20; // GTC and GTX
    Global.Settings.LoadOrderEntryLists();
    // Without this the last check would prove nothing, as GTC could have been missing from the
    // start.
    ASSERT_NE(Global.Settings.TifList.Find(_T("GTC")), nullptr);

    CStationMaintRqstMsg other;
    other.Station = "TRADER2";
    other.SymbolLimit = 7;
    other.AllowAcctMaint = true;
    // An update has the same class as a maintenance request and differs in its type number alone.
    auto otherFrame = Receive(other, MsgTypes::StationUpdateMsg);
    Deliver(*otherFrame, Server);
    EXPECT_EQ(Global.StationCfg.Features, 0x20u) << "another station's update changes nothing here";
    EXPECT_FALSE(Global.AllowAcctMaint);

    // No feature bits are set on this one. GTC is gone afterwards, which shows that the
    // configuration is replaced and not merged with the old one.
    CStationMaintRqstMsg own;
    own.Station = "TRADER1";
    own.SymbolLimit = 7;
    own.EntitlementStatus = 2;
    own.AllowAcctMaint = true;
    auto ownFrame = Receive(own, MsgTypes::StationUpdateMsg);
    Deliver(*ownFrame, Server);
    EXPECT_TRUE(Global.AllowAcctMaint);
    EXPECT_EQ(Global.OptionQuoteSource, _T("O")) << "option quotes are asked for from the options feed";
    EXPECT_EQ(Global.StationCfg.SymbolLimit, 7);
    EXPECT_EQ(Global.StationCfg.EntitlementStatus, 2u);
    EXPECT_EQ(Global.Settings.TifList.Find(_T("GTC")), nullptr) << "the lists follow the new bits";
}

TEST_F(Dispatch, RefusesServerTypesFromALocalClient)
{
    // Registered so that the update would be forwarded if it were not refused.
    Register(MsgTypes::OrderUpdateMsg);
    Register(MsgTypes::GeneralMsg);

    COrderUpdateMsg update;
    update.Object = "OBJ";
    auto updateFrame = Receive(update);
    Deliver(*updateFrame, Client_);
    CLoginMsg login;
    login.DestThreadId = FrameId();
    auto loginFrame = Receive(login);
    Deliver(*loginFrame, Client_);
    CGeneralMsg notice;
    // For a general message the action decides, not the type: this one is refused from a client,
    // while action 24 below goes through to its destination.
    notice.Action = 90002;
    notice.DestThreadId = FrameId();
    auto noticeFrame = Receive(notice);
    Deliver(*noticeFrame, Client_);

    EXPECT_TRUE(Forwarded.empty());
    EXPECT_TRUE(Frame.Replies.empty()); // refused whether it names a destination or not
    EXPECT_EQ(LogLines("Local client message refused ("), 3);
    EXPECT_TRUE(Global.ClientSockets.Find(Client) != nullptr); // the client stays

    // From the connect server the same update is passed on (once the equity
    // order list is loaded; before, the list brings it).
    Global.Cache.OrderListState('E')[1] = true;
    // Made anew and not reused, because decoding can take the body out of a frame.
    auto again = Receive(update);
    Deliver(*again, Server);
    EXPECT_EQ(Forwarded, (std::vector<int>{MsgTypes::OrderUpdateMsg}));
    // A client code goes to its destination.
    CGeneralMsg code;
    code.Action = 24;
    code.DestThreadId = FrameId();
    auto codeFrame = Receive(code);
    Deliver(*codeFrame, Client_);
    EXPECT_EQ(Frame.Replies.size(), 1u);
}

TEST_F(Dispatch, EndsOnlyTheConnectionOfAFrameThatDoesNotDecode)
{
    Register(MsgTypes::QuoteRplyMsg);
    Register(MsgTypes::PositionRqstMsg);
    // Kept for its address alone. The worker may be gone after the delivery, so the pointer is
    // looked up below and not followed.
    CSocketThread* worker = Worker;
    auto quote = ReceiveGarbled(MsgTypes::QuoteRplyMsg);
    // With this object and the registration above, a frame that decoded would show up in
    // Forwarded.
    quote->Object = "OBJ";
    Deliver(*quote, Quote);
    EXPECT_FALSE(Global.IsThreadSocket(worker));
    EXPECT_NE(Global.ServerSocket, nullptr);
    EXPECT_EQ(LogLines("Decode Error (QuoteRplyMsg)."), 1);

    auto request = ReceiveGarbled(MsgTypes::PositionRqstMsg);
    request->Object = "OBJ";
    Deliver(*request, Client_);
    // The client is dropped from the list while the server's socket stays, as the next check
    // shows.
    EXPECT_TRUE(Global.ClientSockets.IsEmpty());
    EXPECT_NE(Global.ServerSocket, nullptr);

    // The server's turn comes last because it clears ServerSocket, which the two cases before it
    // need to find untouched.
    auto reply = ReceiveGarbled(MsgTypes::QuoteRplyMsg);
    reply->Object = "OBJ";
    Deliver(*reply, Server);
    EXPECT_EQ(Global.ServerSocket, nullptr);
    // The server's line starts with its own words, so it does not add to the count of lines that
    // begin with Decode Error.
    EXPECT_EQ(LogLines("Logout from CS: Decode Error (QuoteRplyMsg)."), 1);

    EXPECT_TRUE(Forwarded.empty());
    EXPECT_TRUE(Frame.Replies.empty());
}

TEST_F(Dispatch, ADecodeErrorOfATypePastTheNamedOnesSaysUnknown)
{
    CBaseMsg frame(MsgTypes::Unknown);
    // Set after construction, to a number that has no name of its own; the log line then falls
    // back on Unknown.
    frame.MsgType = 250;
    Global.OnDecodeError(Global.ServerSocket, nullptr, &frame);
    EXPECT_EQ(Global.ServerSocket, nullptr);
    EXPECT_EQ(LogLines("Logout from CS: Decode Error (Unknown)."), 1);
}

TEST_F(Dispatch, RepliesToTheSendersThreadWhenNoDestinationIsSet)
{
    CGeneralMsg reply;
    // DestThreadId is left unset, so the source thread becomes the address of the reply.
    reply.SourceThreadId = FrameId();
    Global.MsgHandler->ReplyToSender(&reply);
    EXPECT_EQ(Frame.Replies.size(), 1u);
    // Neither id is set: the call sends nothing, and the count below stays at 1.
    CGeneralMsg nobody;
    Global.MsgHandler->ReplyToSender(&nobody);
    EXPECT_EQ(Frame.Replies.size(), 1u);
}

TEST_F(Dispatch, EachInstrumentAndExchangeTypeHasItsOwnHandler)
{
    using H = CMsgHandler;
    struct Case {
        int type;
        bool quote;
        // A pointer to a member function of the dispatcher, compared but not called here.
        H::Handler want;
    };
    const Case cases[] = {
        {MsgTypes::FuturesTradeUpdateMsg, false, &H::HandleFuturesTradeUpdate},
        {MsgTypes::OptionsTradeUpdateMsg, false, &H::HandleOptionsTradeUpdate},
        {MsgTypes::ForexTradeUpdateMsg, false, &H::HandleForexTradeUpdate},
        {MsgTypes::OrderQueryRplyMsg, false, &H::HandleOrderQueryRply},
        {MsgTypes::TradeQueryRplyMsg, false, &H::HandleTradeQueryRply},
        {MsgTypes::StationListRplyMsg, false, &H::HandleStationListRply},
        {MsgTypes::FuturesSymListRplyMsg, true, &H::HandleFuturesSymListRply},
        {MsgTypes::NasdaqMdxListRplyMsg, true, &H::HandleNasdaqMdxListRply},
        {MsgTypes::BovespaMdxListRplyMsg, true, &H::HandleBovespaMdxListRply},
        {MsgTypes::TmxMdxListRplyMsg, true, &H::HandleTmxMdxListRply},
        {MsgTypes::ArcaMdxListRplyMsg, true, &H::HandleArcaMdxListRply},
        {MsgTypes::NasdaqAlertMsg, true, &H::HandleNasdaqAlert},
        {MsgTypes::BovespaAlertMsg, true, &H::HandleBovespaAlert},
        {MsgTypes::TmxAlertMsg, true, &H::HandleTmxAlert},
        {MsgTypes::ArcaAlertMsg, true, &H::HandleArcaAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MsgTypeToString(c.type));
        // Starts as true, so the false expected below must have been written by HandlerOf.
        bool drop = true;
        EXPECT_TRUE(CMsgHandler::HandlerOf(c.type, c.quote, drop) == c.want);
        EXPECT_FALSE(drop);
    }
}

TEST_F(Dispatch, ATradeUpdateOfEachInstrumentIsFiledUnderItAndMovesThePosition)
{
    struct Case {
        int type;
        char instrument;
        const char* sym;
    };
    const Case cases[] = {
        {MsgTypes::TradeUpdateMsg, 'E', "IBM"},
        {MsgTypes::FuturesTradeUpdateMsg, 'F', "ESZ5.CM"},
        {MsgTypes::OptionsTradeUpdateMsg, 'O', "IBM240119C150"},
        {MsgTypes::ForexTradeUpdateMsg, 'X', "EUR/USD"},
    };
    AddAccount("A1");
    // A new id for each trade, so that the lookup cannot find the record of an earlier row.
    int id = 700;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sym);
        // Marks this instrument's trade list as loaded. While it is not, a trade moves the
        // position but is not filed, as the next test shows.
        Global.Cache.TradeListState(c.instrument)[1] = true;
        CPositionMsg open;
        open.Acct = "A1";
        open.Sym = c.sym;
        open.Instrument = c.instrument;
        open.OpeningPosition = 100;
        // Points at the cached record itself, so the effect of the trade can be read through it
        // afterwards.
        CPositionItemEx* position = Global.Cache.StorePosition(open);
        ASSERT_NE(position, nullptr);
        // The trade's own Instrument is not set. The instrument it is filed under comes from the
        // message type, which is what the check on filed tests.
        CTradeUpdateMsg trade;
        trade.Acct = "A1";
        trade.Sym = c.sym;
        trade.RecordId = ++id;
        trade.SharesBot = 50;
        trade.SharesSld = 20;
        auto frame = Receive(trade, c.type);
        ASSERT_TRUE(frame);
        Deliver(*frame, Server);
        const CTradeUpdateItem* filed = Global.Cache.FindTradeById(id);
        ASSERT_NE(filed, nullptr);
        EXPECT_EQ(filed->Instrument, c.instrument);
        // The trade carries the account's running totals of the symbol.
        EXPECT_EQ(position->Position, 130);
        // 50 bought less 20 sold is 30 for the day; with the opening 100 the position is 130.
        EXPECT_EQ(position->DayPosition, 30);
    }
}

TEST_F(Dispatch, TradesThatFailTheGateStillNotifyUnlessTheyMoveNoPosition)
{
    // The options trade list is still loading: nothing is filed, but the
    // position follows the trade's totals, except for a trade flagged as
    // moving none.
    AddAccount("A1");
    CPositionMsg open;
    open.Acct = "A1";
    open.Sym = "IBM240119C150";
    open.Instrument = 'O';
    open.OpeningPosition = 10;
    // One record serves all three rows, which is why its Position is set back to 10 at the start
    // of each.
    CPositionItemEx* position = Global.Cache.StorePosition(open);
    ASSERT_NE(position, nullptr);
    struct Case {
        const char* what;
        int tradeFlags;
        int want;
    };
    // The plain trade adds its 5 bought to the opening 10 and gives 15. Either flag leaves the
    // position at 10.
    const Case cases[] = {
        {"a plain trade", 0, 15},
        {"no position (0x100)", 0x100, 10},
        {"no order (0x8000)", 0x8000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        position->Position = 10;
        CTradeUpdateMsg trade;
        trade.Acct = "A1";
        trade.Sym = "IBM240119C150";
        // The same id can be used in each row, because none of these trades is filed.
        trade.RecordId = 42;
        trade.SharesBot = 5;
        trade.TradeFlags = c.tradeFlags;
        auto frame = Receive(trade, MsgTypes::OptionsTradeUpdateMsg);
        ASSERT_TRUE(frame);
        Deliver(*frame, Server);
        EXPECT_EQ(Global.Cache.FindTradeById(42), nullptr);
        EXPECT_EQ(position->Position, c.want);
    }
}

// An open trader status dialog: the replies it was given.
class StationListDlg : public CAdminReplyDlg {
public:
    void TakeReply(CBaseMsg& reply) override { Types.push_back(reply.MsgType); }
    std::vector<int> Types;
};

TEST_F(Dispatch, AStationListReplyIsRoutedShownOrKeptOncePerAccount)
{
    CMainFrame main(Global);
    StationListDlg dialog;
    // The reply reaches the dialog through these two pointers, from Global to the main frame and
    // from there to the dialog.
    Global.MainFrame = &main;
    main.TraderStatusDlg = &dialog;
    // Makes a received frame with one item per station. A dest of 0 means that no destination is
    // named.
    const auto reply = [](const char* acct, std::initializer_list<const char*> stations, int dest) {
        CStationListRplyMsg msg;
        msg.Acct = acct;
        msg.DestThreadId = dest;
        for (const char* station : stations) {
            auto* item = new CStationItem;
            item->Station = station;
            msg.AddStationItem(item);
        }
        return Receive(msg);
    };
    // An account without a list gives an empty vector, so a missing list and an empty one look
    // alike here.
    const auto stationsOf = [this](const wchar_t* acct) {
        std::vector<std::string> out;
        CStringList* list = nullptr;
        if (Global.Cache.m_mapStationLists.Lookup(acct, list) && list != nullptr)
            for (POSITION pos = list->GetHeadPosition(); pos != nullptr;)
                out.push_back(CStringA(list->GetNext(pos)).GetString());
        return out;
    };

    auto routed = reply("A1", {"S1"}, FrameId());
    Deliver(*routed, Server);
    EXPECT_EQ(Frame.Replies, (std::vector<int>{MsgTypes::StationListRplyMsg}));
    EXPECT_TRUE(stationsOf(L"A1").empty()) << "a routed reply is not kept";

    // Without an account there is no key to keep the list under; the open dialog is given the
    // reply instead.
    auto noAccount = reply("", {"S1"}, 0);
    Deliver(*noAccount, Server);
    EXPECT_EQ(dialog.Types, (std::vector<int>{MsgTypes::StationListRplyMsg}));

    // The empty station name in the middle is left out of the kept list, which holds S1 and S2.
    auto first = reply("A1", {"S1", "", "S2"}, 0);
    Deliver(*first, Server);
    auto second = reply("A1", {"S9"}, 0);
    Deliver(*second, Server);
    EXPECT_EQ(stationsOf(L"A1"), (std::vector<std::string>{"S1", "S2"})) << "the first reply stays";
    // Both objects are locals while Global lives on in the fixture, so the pointers are cleared
    // before the dialog and the main frame go out of scope.
    main.TraderStatusDlg = nullptr;
    Global.MainFrame = nullptr;
}

TEST_F(Dispatch, TheServersInterestRatesReplaceTheTableAndEveryWindowHearsOfThem)
{
    // An old month that the reply does not contain. Its absence afterwards shows that the table is
    // emptied first and not merely added to.
    Global.Cache.m_mapServerIntRates.SetAt(_T("202612"), 0.05);
    CInterestRateRplyMsg reply;
    auto* month = new CInterestRateItem;
    month->Date = "202701";
    month->Rate = 0.0425;
    reply.InterestRateItems.Add(month);
    auto frame = Receive(reply);
    ASSERT_TRUE(frame);
    Deliver(*frame, Server);
    double rate = 0;
    EXPECT_FALSE(Global.Cache.m_mapServerIntRates.Lookup(_T("202612"), rate));
    ASSERT_TRUE(Global.Cache.m_mapServerIntRates.Lookup(_T("202701"), rate));
    EXPECT_DOUBLE_EQ(rate, 0.0425);
    // The frame hears of the rates through its own method, by being in Global's frame list; it was
    // not registered for them.
    EXPECT_EQ(Frame.InterestRates, 1);
}

} // namespace
