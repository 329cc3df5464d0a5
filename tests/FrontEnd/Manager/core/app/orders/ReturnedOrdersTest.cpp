/*
 * Feeds messages into the message handler as if they came from the connect server and checks what
 * becomes of orders returned with a reject reason: dialog, resend, automatic locate, deletion
 * notice or reject. Hooks installed by the fixture turn dialogs, resubmissions and notices into
 * counters and lists, so a test sets the answer first, hands over the message, then reads what was
 * recorded. Locate orders sent to the server and frames sent to clients are read back from the two
 * wires instead. Later tests call the cache and the service layer directly for locate
 * confirmations and Smart Swipe cancels, and the handler for basket replies.
 */
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"

#include "../OrderWire.h"
#include "../ReceivedFrames.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/NysePlus30SecDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/BasketMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Shared state for the tests below. Each test gets a fresh fixture, but a loop inside one test
// does not, so looping tests clear the recorders or compare running totals.
class ReturnedOrders : public COrderDeskTest {
protected:
    void SetUp() override
    {
        COrderDeskTest::SetUp();
        // This id decides whose locate offers are answered, and it appears as OriginPid on the
        // locate order that goes out.
        Global->CmdLine.m_strPid = L"TRADER1";
        // Answer is read when the dialog is raised, not when the hook is installed, so a test may
        // change it between two messages.
        Global->ModalDialogHook = [this](CDialog*) {
            ++Dialogs;
            return Answer;
        };
        // The initialiser is positional and must follow the field order of Resend. Values are
        // copied here because the order belongs to the caller and is gone once the test drops it.
        Global->ResubmitOrder = [this](COrderMsg& order, CDataSocket* socket, CWnd*) {
            Resent.push_back({order.Tracking.GetString(), order.RejectReasons.empty(), order.DestThreadId,
                              order.IsReason(MsgReasons::CheckNxRules), order.IsReason(MsgReasons::CheckNx30SecRule),
                              socket == Client.Socket});
            return true;
        };
        Global->NoticeHook = [this](const CString& title, const CString&, const CString&) {
            Notices.push_back(CStringA(title).GetString());
        };
        // Message box answers and records live outside the fixture, so both are emptied here;
        // otherwise leftovers of an earlier test would be counted in this one.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    // Builds an order as it comes back with one reject reason. It starts with both NYSE+ check
    // reasons set, so a test can tell which one a resend has taken off. The default owner 555 is
    // the id that leads back to Client; another id stands for a sender no longer connected. The
    // caller keeps ownership while the handler works on the raw pointer.
    std::unique_ptr<COrderMsg> Returned(MsgRejectReasons reject, int owner = 555)
    {
        auto returned = std::make_unique<COrderMsg>();
        COrderMsg& order = *returned;
        order.AddReason(MsgReasons::Create);
        order.AddReason(MsgReasons::CheckNxRules);
        order.AddReason(MsgReasons::CheckNx30SecRule);
        order.AddRejectReason(reject);
        order.Acct = "DEMO-A1";
        order.Sym = "XYZ";
        order.Side = 'T';
        order.Qty = 500;
        order.Dest = "NYSE+";
        order.DestThreadId = owner;
        return returned;
    }
    // The origin carries both the sender kind and the server's socket.
    void FromServer(CBaseMsg& msg)
    {
        CMsgOrigin origin;
        origin.From = CMsgOrigin::Server;
        origin.Socket = Server.Socket;
        Global->MsgHandler->HandleOrder(&msg, origin);
    }
    // Sets everything the automatic locate depends on in these tests: the user's setting with its
    // cost and destination, a station feature bit and an account flag.
    void EnableAutoLocate()
    {
        Global->Settings.AutoLocate = true;
        // The highest price accepted without asking: an offer at 0.01 is taken, one at 0.011 is
        // declined.
        Global->Settings.AutoLocateCost = 0.01;
        Global->Settings.AutoLocateDest = L"LOCX";
        Global->StationCfg.Features5 |= 0x2000;
        auto* account = new CAcctItem;
        account->Acct = "DEMO-A1";
        account->Flags2 = 0x40000000;
        Global->Cache.m_mapAccounts.SetAt(L"DEMO-A1", account);
    }
    // Records how many shares of XYZ are already located. The handler asks only for the rest of
    // the returned 500: with 100 stored it requests 400, with 500 nothing.
    void Locate(int located)
    {
        CPositionMsg position;
        position.Acct = "DEMO-A1";
        position.Sym = "XYZ";
        position.Locate = located;
        Global->Cache.StorePosition(position);
    }

    // What a resubmitted order looked like at the moment it was handed over.
    struct Resend {
        std::string tracking;
        bool noRejects;
        int destination;
        bool nxReason;
        bool thirtySecReason;
        bool toClient;
    };
    // Typed as a dialog result because tests also store the thirty-second dialog's own codes here,
    // not just IDOK and IDCANCEL.
    INT_PTR Answer = IDOK;
    int Dialogs = 0;
    std::vector<Resend> Resent;
    std::vector<std::string> Notices;
};

TEST_F(ReturnedOrders, TheNyseRulesDialogResendsOnOkOnly)
{
    struct Case {
        const char* what;
        INT_PTR answer;
        // 777 matches no connected client, so there is nobody to ask: no dialog and no resend,
        // even though the prepared answer is OK.
        int owner;
        int dialogs;
        bool resent;
    };
    const Case cases[] = {
        {"OK", IDOK, 555, 1, true},
        {"Do Not Send", IDCANCEL, 555, 1, false},
        {"the sender has gone", IDOK, 777, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorders outlive an iteration; without the reset, the second case would count the
        // first one's dialog and resend too.
        Dialogs = 0;
        Resent.clear();
        Answer = c.answer;
        auto order = Returned(MsgRejectReasons::NxRules, c.owner);
        FromServer(*order);
        EXPECT_EQ(Dialogs, c.dialogs);
        // Must be an ASSERT, since the checks below index the first element.
        ASSERT_EQ(Resent.size(), c.resent ? 1u : 0u);
        if (c.resent) {
            EXPECT_EQ(Resent[0].tracking, "NxRules");
            EXPECT_TRUE(Resent[0].noRejects);
            // The returned order carried 555; the resend goes out with the destination cleared,
            // its reject reasons emptied and the rules check reason removed.
            EXPECT_EQ(Resent[0].destination, 0);
            EXPECT_FALSE(Resent[0].nxReason);
            EXPECT_TRUE(Resent[0].toClient);
        }
        EXPECT_TRUE(Notices.empty());
    }
}

TEST_F(ReturnedOrders, TheThirtySecondResultsResendWithOrWithoutTheCheck)
{
    auto none = Returned(MsgRejectReasons::Nx30SecRule);
    FromServer(*none);
    EXPECT_EQ(Dialogs, 0) << "no earlier NYSE+ order: dropped";
    EXPECT_TRUE(Resent.empty());
    EXPECT_TRUE(Notices.empty());

    // An earlier order that brings the rule into play: same station and symbol, and a destination
    // NYX that the route entry maps to the real destination NYSE+. Its time is 10 before the
    // server's clock, inside the thirty-second window.
    Global->Cache.StationId = L"TRADER1";
    auto* route = new CPropDestItemEx;
    route->Dest = "NYX";
    route->RealDest = "NYSE+";
    route->Instrument = 'E';
    Global->Cache.m_listPropDest.AddTail(route);
    auto* earlier = new COrderUpdateItem;
    earlier->Station = "TRADER1";
    earlier->Sym = "XYZ";
    earlier->Side = 'E';
    earlier->Dest = "NYX";
    earlier->LvsQty = 500;
    earlier->OrderTime = OrderTimeBefore(Global->Cache.ServerNow(), 10).c_str();
    Global->Cache.GetOrderMap('E')->SetAt(L"1", earlier);
    // Both results resend the order. They differ only in whether the thirty-second check reason
    // stays on it, so a new order with the reason set is built for each pass.
    for (INT_PTR result : {CNysePlus30SecDlg::SendAsIs, CNysePlus30SecDlg::SendAsNyse}) {
        Answer = result;
        auto order = Returned(MsgRejectReasons::Nx30SecRule);
        FromServer(*order);
    }
    ASSERT_EQ(Resent.size(), 2u);
    EXPECT_EQ(Resent[0].tracking, "Nx30s");
    EXPECT_TRUE(Resent[0].thirtySecReason) << "100 sends as is";
    EXPECT_FALSE(Resent[1].thirtySecReason) << "101 sends without the 30-second check";
}

TEST_F(ReturnedOrders, APendingOrderReturnedIsAnnouncedDeletedToThePendingOrderClients)
{
    // Process type 156 marks the client that is to be told about pending orders; the second
    // client, of type 118, must hear nothing.
    Client.Socket->ProcessType = 156;
    OrderWire other;
    other.Socket->ThreadId = 556;
    other.Socket->ProcessType = 118;
    Global->ClientSockets.AddTail(other.Socket);
    struct Case {
        char instrument;
        int type;
        // Zero means the pending entry has no record yet and is dropped when its order is
        // returned; 42 means it has one, so the entry stays in the map although the deletion is
        // still announced.
        int recordId;
        bool dropped;
    };
    const Case cases[] = {
        {'E', MsgTypes::OrderUpdateMsg, 0, true},
        {'O', MsgTypes::OptionsOrderUpdateMsg, 0, true},
        {'F', MsgTypes::FuturesOrderUpdateMsg, 0, true},
        {'X', MsgTypes::ForexOrderUpdateMsg, 0, true},
        {'E', MsgTypes::OrderUpdateMsg, 42, false}, // accepted meanwhile: announced, kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.instrument) + " " + std::to_string(c.recordId));
        auto* pending = new COrderUpdateItem;
        pending->Instrument = c.instrument;
        pending->Acct = "DEMO-A1";
        pending->Sym = "XYZ";
        pending->RecordId = c.recordId;
        // Filed under the same temporary id the returned order carries, which is how the two are
        // matched.
        Global->Cache.GetOrderMap(c.instrument)->SetAt(L"T9", pending);
        auto order = Returned(MsgRejectReasons::HardToBorrow, 0);
        order->Instrument = c.instrument;
        order->TempId = "T9";
        FromServer(*order);
        std::vector<std::pair<int, char>> told;
        // Frames that do not parse, or do not decode as an order update, are skipped, so the list
        // holds order updates alone.
        Client.Read([&told](const std::string& frame) {
            std::unique_ptr<CBaseMsg> received = ReceiveText(CStringA(frame.c_str()));
            if (received == nullptr)
                return;
            COrderUpdateMsg update(received.get());
            if (update.QelDecode())
                told.emplace_back(received->MsgType, update.Action);
        });
        // Exactly one update is expected, in the message type of the instrument: an 'O' order, for
        // instance, gives one OptionsOrderUpdateMsg with action 'D'.
        EXPECT_EQ(told, (std::vector<std::pair<int, char>>{{c.type, 'D'}}));
        EXPECT_TRUE(other.Types().empty()) << "only the clients of pending orders";
        COrderUpdateItem* left = nullptr;
        EXPECT_EQ(Global->Cache.GetOrderMap(c.instrument)->Lookup(L"T9", left), !c.dropped);
        // Frees the key for the next case, as 'E' is used twice. Only a kept entry is deleted by
        // the test, through the pointer Lookup filled in; a dropped one is no longer the test's to
        // touch.
        Global->Cache.GetOrderMap(c.instrument)->RemoveKey(L"T9");
        if (!c.dropped)
            delete left;
    }
    // Taken off the list before the delete, so the list never holds a pointer to a destroyed
    // socket.
    Global->ClientSockets.RemoveAt(Global->ClientSockets.Find(other.Socket));
    delete other.Socket;
}

TEST_F(ReturnedOrders, AHardToBorrowShortIsHeldAndTheMissingSharesAreLocated)
{
    EnableAutoLocate();
    Locate(100);
    auto order = Returned(MsgRejectReasons::HardToBorrow);
    FromServer(*order);
    EXPECT_EQ(Global->Cache.m_listLocateHeldOrders.GetCount(), 1);
    auto sent = Server.Orders();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->Instrument, 'B');
    EXPECT_EQ(sent[0]->Qty, 400) << "500 less the 100 located";
    EXPECT_EQ(sent[0]->Dest, "LOCX");
    // This bit marks an order as part of an automatic locate; the offers and the second return in
    // the tests below carry it too.
    EXPECT_NE(sent[0]->OrderFlags2 & 0x2000000, 0);
    EXPECT_EQ(sent[0]->OriginPid, "TRADER1");
    EXPECT_TRUE(Notices.empty());
}

// With 500 of 500 located there is nothing to request, so the order is resent at once instead of
// being held. If it comes back again with the automatic locate bit set, it is reported as a
// reject, which keeps it from going round endlessly.
TEST_F(ReturnedOrders, AShortAlreadyLocatedGoesAgainOnceThenIsAReject)
{
    EnableAutoLocate();
    Global->Settings.RejectBox = true;
    Locate(500);
    auto order = Returned(MsgRejectReasons::HardToBorrow);
    FromServer(*order);
    EXPECT_TRUE(Server.Orders().empty()) << "no locate for 0 shares";
    EXPECT_TRUE(Global->Cache.m_listLocateHeldOrders.IsEmpty());
    ASSERT_EQ(Resent.size(), 1u);
    EXPECT_EQ(Resent[0].tracking, "AutoLocate");

    auto again = Returned(MsgRejectReasons::HardToBorrow);
    // Set by hand because the second order is built anew and does not inherit anything from the
    // recorded resend.
    again->OrderFlags2 |= 0x2000000;
    FromServer(*again);
    EXPECT_EQ(Resent.size(), 1u);
    EXPECT_EQ(Notices, (std::vector<std::string>{"Order Rejected"}));
}

// Builds a locate offer as an update: qty is what was asked for, offered what the lender side can
// give, price the cost compared with the AutoLocateCost setting.
COrderUpdateMsg Offer(const char* station, int qty, int offered, double price)
{
    COrderUpdateMsg update;
    update.Instrument = 'B';
    update.Station = station;
    update.Acct = "DEMO-A1";
    update.Sym = "XYZ";
    update.Qty = qty;
    update.OfferQty = offered;
    update.OfferPrice = price;
    update.OrderFlags2 = 0x2000000;
    update.AddReason(MsgReasons::LocateOffer);
    return update;
}

// An offer is accepted when its price is no higher than the limit and it covers the requested
// quantity. 300 offered for 400 is declined although 0.005 is cheap enough, and an offer for
// another station gets neither answer nor box.
TEST_F(ReturnedOrders, AnAutomaticLocateOfferIsAnsweredByItsCostAndQuantity)
{
    EnableAutoLocate();
    struct Case {
        const char* what;
        COrderUpdateMsg update;
        int answers;      // order messages sent
        // Not looked at when answers is 0, so the value in the last case has no meaning.
        MsgReasons reason;
        const char* box;  // the caption of the box; null: none
    };
    const Case cases[] = {
        {"at the cost", Offer("TRADER1", 400, 400, 0.01), 1, MsgReasons::LocateAccept, nullptr},
        {"0.001 above", Offer("TRADER1", 400, 400, 0.011), 1, MsgReasons::LocateDecline, "Locate Offer Rejected"},
        {"too few shares", Offer("TRADER1", 400, 300, 0.005), 1, MsgReasons::LocateDecline, "Locate Offer Rejected"},
        {"another trader's", Offer("OTHER", 400, 400, 0.01), 0, MsgReasons::LocateAccept, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Queued for every case, though only the declines raise a box; the unused answer is
        // cleared at the end of the pass so it cannot serve the next one.
        qel::gui::QueueMessageBoxAnswer(IDOK);
        Global->MsgHandler->HandleLocateUpdate(c.update);
        auto sent = Server.Orders();
        ASSERT_EQ(static_cast<int>(sent.size()), c.answers);
        if (c.answers == 1) {
            EXPECT_EQ(sent[0]->Reasons, (std::vector<MsgReasons>{c.reason}));
            // The answer names the offered quantity, not the requested one: 300 in the case of too
            // few shares.
            EXPECT_EQ(sent[0]->Qty, c.update.OfferQty);
            // Logged with the account's state, which the order then carries.
            const CStringA tracking = c.reason == MsgReasons::LocateAccept ? "*LocateAccept*(AutoLocate)"
                                                                           : "*LocateDecline*(AutoLocate)";
            EXPECT_EQ(sent[0]->Tracking, tracking);
        }
        // Taking the records also empties them, so each case sees only its own box.
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, CString(c.box));
        }
        qel::gui::ClearMessageBoxAnswers();
    }
}

TEST_F(ReturnedOrders, OnlyTheConnectServerReturnsOrdersOrSendsLocatesAndBaskets)
{
    // The result is a bit mask of allowed senders; equality, rather than a bit test, proves that
    // clients are not among them.
    for (int type : {MsgTypes::BulletOrderUpdateMsg, MsgTypes::BasketOrderMsg, MsgTypes::BasketUpdateMsg}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(CMsgHandler::SendersOf(type), static_cast<unsigned>(CMsgHandler::FromServer));
    }
    EXPECT_EQ(CMsgHandler::SendersOf(MsgTypes::OrderMsg),
              static_cast<unsigned>(CMsgHandler::FromServer | CMsgHandler::FromClient));
}

} // namespace

namespace {

// Without a client or a window the confirmation fails with -17 before any dialog is raised. Cancel
// gives the same -17 but does count as a dialog, hence two in all with the OK. Only OK returns 0
// and sets bit 0x2 in OrderFlags.
TEST_F(ReturnedOrders, TheLocateConfirmationWritesTheLocateBack)
{
    auto order = Returned(MsgRejectReasons::HardToBorrow);
    order->LocateBroker = "GSCO";
    order->LocateQty = 200;
    EXPECT_EQ(Global->Cache.ConfirmNysePlusOrder(*order, nullptr, nullptr), -17) << "no one to own the dialog";
    EXPECT_EQ(Dialogs, 0);
    // Cancel is tried first on the same order, so the flag found set at the end can only come from
    // the OK.
    Answer = IDCANCEL;
    EXPECT_EQ(Global->Cache.ConfirmNysePlusOrder(*order, Client.Socket, nullptr), -17);
    EXPECT_EQ(order->OrderFlags & 0x2, 0);
    Answer = IDOK;
    EXPECT_EQ(Global->Cache.ConfirmNysePlusOrder(*order, Client.Socket, nullptr), 0);
    EXPECT_EQ(Dialogs, 2);
    // The hook answers without editing any field, so what is written back is what the order
    // brought in.
    EXPECT_EQ(order->LocateBroker, "GSCO");
    EXPECT_EQ(order->LocateQty, 200);
    EXPECT_TRUE(order->LocateTime.IsEmpty()) << "a time of 0";
    EXPECT_NE(order->OrderFlags & 0x2, 0);
}

TEST_F(ReturnedOrders, TheLocateConfirmationGivesTheSendersWindowTheKeyboardBack)
{
    // The ticket that sent the order was put away meanwhile; the dialog
    // comes up over it and, answered either way, hands it back.
    CWnd ticket;
    ASSERT_TRUE(ticket.CreateEx(0, nullptr, L"Ticket", WS_POPUP | WS_VISIBLE, 100, 100, 200, 120, nullptr, nullptr));
    // A second window to hold the foreground, so the ticket cannot pass the check by having had it
    // all along.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, L"Other", WS_POPUP | WS_VISIBLE, 400, 100, 200, 120, nullptr, nullptr));
    auto order = Returned(MsgRejectReasons::HardToBorrow);
    // Each pass minimises the ticket and moves the foreground away again, since the previous pass
    // has just restored both.
    for (const INT_PTR answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        Answer = answer;
        ticket.ShowWindow(SW_MINIMIZE);
        ReallySetForegroundWindow(&other);
        EXPECT_EQ(Global->Cache.ConfirmNysePlusOrder(*order, nullptr, &ticket), answer == IDOK ? 0 : -17);
        EXPECT_FALSE(ticket.IsIconic());
        EXPECT_EQ(GetForegroundWindow(), ticket.GetSafeHwnd());
    }
    EXPECT_EQ(Dialogs, 2);
    EXPECT_TRUE(Client.Types().empty()) << "no client to activate";
    other.DestroyWindow();
    ticket.DestroyWindow();
}

} // namespace

namespace {

TEST_F(ReturnedOrders, ASatellitesCancelOfEverySwipeAsksFirstAndAlwaysActivatesIt)
{
    // Starts a swipe under the given temporary id; the two ids keep the later swipe distinct from
    // the one already cancelled.
    auto startSwipe = [this](const char* id) {
        COrderMsg order;
        order.Acct = "DEMO-A1";
        order.Sym = "IBM";
        order.Side = 'B';
        order.Qty = 100;
        order.Dest = "SWIPE";
        order.ExecBroker = "FAST";
        order.TempId = id;
        Global->Cache.StartSmartSwipe(order);
    };
    startSwipe("S1");
    CGeneralMsg cancel;
    // The action HandleClientGeneral takes as a request to cancel every swipe. The call returns
    // true whether the user says No or Yes.
    cancel.Action = 75;
    // The answer has to be queued before the call, because the box is raised and answered inside
    // it.
    qel::gui::QueueMessageBoxAnswer(IDNO);
    EXPECT_TRUE(Global->Services.HandleClientGeneral(cancel, Client.Socket));
    EXPECT_EQ(Global->Cache.m_mapSwipeOrders.GetCount(), 1) << "No keeps every swipe";
    qel::gui::QueueMessageBoxAnswer(IDYES);
    EXPECT_TRUE(Global->Services.HandleClientGeneral(cancel, Client.Socket));
    EXPECT_TRUE(Global->Cache.m_mapSwipeOrders.IsEmpty());
    const auto boxes = qel::gui::TakeMessageBoxRecords();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, L"Cancel All Smart Swipe Orders Confirmation");
    // One message per request, so the client is activated after the No as well.
    EXPECT_EQ(Client.Types(), (std::vector<int>{MsgTypes::GeneralMsg, MsgTypes::GeneralMsg})) << "code 15 each time";

    startSwipe("S2");
    // Takes the other way to end swipes: no box is raised, and no answer is queued for one.
    Global->LogoutFromCS(0, -1, false, L"test");
    EXPECT_TRUE(Global->Cache.m_mapSwipeOrders.IsEmpty()) << "the logout from the connect server ends every swipe";
    EXPECT_TRUE(qel::gui::TakeMessageBoxRecords().empty()) << "without asking";
}

} // namespace

namespace {

TEST_F(ReturnedOrders, RejectedBasketsAreReported)
{
    Global->Settings.RejectBox = true;
    CMsgOrigin server;
    server.From = CMsgOrigin::Server;
    server.Socket = Server.Socket;
    CBasketOrderMsg basket;
    basket.Text = "Too many orders";
    // A basket order coming back from the server with text counts as a rejection and gives the
    // first of the two notices; the 'J' update gives the second, and the 'N' update without a log
    // line gives none.
    Global->MsgHandler->HandleBasketOrder(&basket, server);
    CBasketUpdateMsg accepted;
    accepted.Type = 'B';
    accepted.SubType = 'N';
    Global->MsgHandler->HandleBasketUpdate(&accepted, server);
    CBasketUpdateMsg rejected;
    rejected.Type = 'B';
    rejected.SubType = 'J';
    rejected.LogMsg = "Basket 7 rejected";
    Global->MsgHandler->HandleBasketUpdate(&rejected, server);
    EXPECT_EQ(Notices, (std::vector<std::string>{"Basket Rejected", "Basket Rejected"}));

    // A basket's log line with its alert flag is shown as the alert box
    // setting asks; a price change of a basket gives no notice.
    Notices.clear();
    CBasketUpdateMsg alert;
    alert.Type = 'B';
    alert.SubType = 'N';
    alert.LogMsg = "Basket 8 needs attention";
    alert.LogFlags = 0x1;
    // Handled once before AlertBox is switched on and once after, with a single notice expected
    // from the two.
    Global->MsgHandler->HandleBasketUpdate(&alert, server);
    Global->Settings.AlertBox = true;
    Global->Settings.PriceChangeBox = true;
    Global->MsgHandler->HandleBasketUpdate(&alert, server);
    CBasketUpdateMsg changed;
    // Sent with PriceChangeBox on, so the missing notice is not due to the setting.
    changed.LogMsg = "ORDER PRICE CHANGED 10.00";
    Global->MsgHandler->HandleBasketUpdate(&changed, server);
    EXPECT_EQ(Notices, std::vector<std::string>{"Log Message With Alert Received"});
}

} // namespace
