// The activity monitor against the protocol peers: opened from "&Windows"
// after the demo login, registered for the order messages of every
// account, an order seen in both panes until the server confirms it late,
// its trigger price from an event, a maintenance close; the window grabbed.
#include "../../core/app/session/PeerLogin.h"
#include "../PeerWindowSupport.h"
#include "ActivityFixture.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Manager/net/RegTable.h"
#include "FrontEnd/Manager/trading/orders/SendOrder.h"
#include "Platform/Core/Convert.h"

#include <atomic>

namespace {

constexpr UINT ActivityMonitorCommand = 33207;

class ActivityEndToEnd : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerStation station = Peers.Station();
        station.Features[0] |= CGlobal::MaintenanceRight;
        Peers.SetStation(station);
        CPeerLoginTest::SetUp();
        activity_test::InstallActivity(m_app, *H.Global);
    }
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    // The monitor opened from the menu once the login's lists are in.
    CAmFrame* OpenMonitor()
    {
        CGlobal& global = *H.Global;
        if (!H.PumpUntil([&] {
                return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
            }))
            return nullptr;
        H.Frame->SendMessage(WM_COMMAND, ActivityMonitorCommand);
        auto* frame = dynamic_cast<CAmFrame*>(global.Frames.GetTail());
        return frame != nullptr && frame->bottom != nullptr ? frame : nullptr;
    }
    // A new order's update for DEMO-A1 pushed by the connect servers.
    void PushUpdate(int recordId, char action, const char* tempId)
    {
        COrderUpdateMsg update = activity_test::Update(recordId, 'N', action);
        update.Object = "DEMO-A1";
        update.Acct = "DEMO-A1";
        update.TempId = tempId;
        CStringA wire;
        ASSERT_TRUE(update.QelEncode(wire));
        // The station is logged in to one of the connect servers.
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            Peers.ConnectServer(i)->PushFrame(std::string(wire.GetString(), static_cast<std::size_t>(wire.GetLength())));
    }
    CWinApp m_app{_T("ActivityEndToEnd")};
};

TEST_F(ActivityEndToEnd, OrdersAreSeenUntilConfirmedAndClosedByHand)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CGlobal& global = *H.Global;
    InstallOrderSend(global);
    ASSERT_TRUE(H.PumpUntil([&] {
        return global.Cache.FindAccount(L"DEMO-A1") != nullptr && global.Cache.IsOrderListDone('E');
    })) << H.LogText();

    const int before = static_cast<int>(global.Frames.GetCount());
    H.Frame->SendMessage(WM_COMMAND, ActivityMonitorCommand);
    ASSERT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1);
    auto* frame = dynamic_cast<CAmFrame*>(global.Frames.GetTail());
    ASSERT_NE(frame, nullptr) << "the activity monitor, not a stand-in";
    ASSERT_NE(frame->top, nullptr);
    ASSERT_NE(frame->bottom, nullptr);
    H.Frame->SendMessage(WM_COMMAND, ActivityMonitorCommand);
    EXPECT_EQ(static_cast<int>(global.Frames.GetCount()), before + 1) << "a second command only activates it";
    for (const wchar_t* account : {L"DEMO-A1", L"DEMO-A2", L"DEMO-A3", L"DEMO-A4"})
        for (int type : {63, 19, 143, 130, 144})
            EXPECT_NE(global.RegTable->Lookup(account, type), nullptr) << qel::WideToUtf8(account) << " " << type;

    // A new order confirmed late: unconfirmed in both panes, shown below
    // after its seconds.
    // The market takes the answer before the order reaches it.
    std::atomic<bool> late{false};
    Peers.Post([this, &late] {
        Peers.Market().ConfirmAnswers.push_back('L');
        late = true;
    });
    ASSERT_TRUE(Peers.WaitFor([&] { return late.load(); }, 30000));
    ASSERT_TRUE(SendRestingLimitOrder(global, frame, "DEMO-A1"));
    ASSERT_TRUE(H.PumpUntil([&] {
        return !frame->top->Orders().empty() && frame->top->Orders().front()->item->RecordId > 0;
    })) << H.LogText();
    const int recordId = frame->top->Orders().front()->item->RecordId;
    ASSERT_NE(frame->bottom->FindRecord(recordId), nullptr);
    const __time64_t seen = DateTimeStringToTime(frame->bottom->FindRecord(recordId)->item->OrderTime.GetString());
    frame->ServerClock = [seen] { return seen + 5; };
    frame->OnBlinkTimer();
    frame->OnTick1s();
    ASSERT_EQ(activity_test::ShownIds(*frame->bottom), std::vector<int>({recordId}));

    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushOrderEvent(recordId, 0.95);
    ASSERT_TRUE(H.PumpUntil([&] { return frame->top->FindRecord(recordId)->item->TriggerPrice == 0.95; }))
        << H.LogText();
    frame->bottom->FindRecord(recordId)->selected = true;
    // Tall enough for both panes in the picture.
    frame->MoveWindow(50, 50, 844, 760);
    frame->OnBlinkTimer();
    frame->OnTick1s();
    qel::gui::PumpPending();
    EXPECT_TRUE(qel::gui::GrabWindowToPng(frame->GetSafeHwnd(),
                                          qel::Utf8ToWide(trading_test::PngNextToTests("activity-monitor.png").c_str())));
    if (qel::gui::OnRealDisplay()) {
        EXPECT_EQ(qel::gui::WaitUntilScreenShows(frame->GetSafeHwnd()), 0);
    }

    // Paused, the confirmation and then the close's update are held; on
    // Continue the update is applied first and the confirmation after it.
    const auto closes = [&] {
        std::vector<CPeerFrame> all;
        for (int i = 0; i < Peers.ConnectCount(); ++i)
            for (const CPeerFrame& f : Peers.ConnectServer(i)->FramesOfType(static_cast<int>(MsgTypes::OrderMaintRqstMsg)))
                all.push_back(f);
        return all;
    };
    frame->SendMessage(WM_COMMAND, activity::PauseCommand);
    ASSERT_TRUE(frame->Paused());
    for (int i = 0; i < Peers.ConnectCount(); ++i)
        Peers.ConnectServer(i)->PushOrderConfirm(recordId, "PID9");
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Queued() > 0; }))
        << H.LogText();
    const std::size_t ids = frame->Queued();
    // Maint Close Selected on the marked order: one close, answered.
    const std::size_t sent = closes().size();
    qel::gui::QueueMessageBoxAnswer(IDYES);
    frame->MaintCloseSelected();
    qel::gui::ClearMessageBoxAnswers();
    ASSERT_TRUE(H.PumpUntil([&] { return closes().size() > sent; }))
        << H.LogText();
    const CPeerFrame close = closes().back();
    EXPECT_EQ(close.Field("Status"), "16") << close.Text;
    // The server closes it by hand; its update waits with the confirmation.
    ASSERT_TRUE(H.PumpUntil([&] { return frame->Queued() > ids; })) << H.LogText();
    EXPECT_NE(frame->top->FindRecord(recordId)->item->LvsQty, 0) << "nothing changes while paused";
    EXPECT_NE(frame->bottom->FindRecord(recordId), nullptr);
    frame->SendMessage(WM_COMMAND, activity::PauseCommand);
    EXPECT_EQ(frame->Queued(), 0u);
    EXPECT_EQ(frame->top->FindRecord(recordId)->item->LvsQty, 0);
    // Confirmed late: the bottom pane lets it go, the top keeps it.
    EXPECT_EQ(frame->bottom->FindRecord(recordId), nullptr);
    EXPECT_EQ(frame->top->FindRecord(recordId)->item->SenderPid, CStringA("PID9"));
}

// An order first seen under its temporary id, deleted by an update that
// carries its record id: both panes let it go.
TEST_F(ActivityEndToEnd, ADeleteWithTheRecordIdOfAnOrderFirstSeenWithoutItLeavesBothPanes)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CAmFrame* frame = OpenMonitor();
    ASSERT_NE(frame, nullptr) << H.LogText();
    const auto push = [&](int recordId, char action) { PushUpdate(recordId, action, "T900"); };
    push(0, 'A');
    ASSERT_TRUE(H.PumpUntil([&] { return frame->top->Orders().size() == 1 && frame->bottom->Orders().size() == 1; }))
        << H.LogText();
    EXPECT_EQ(frame->bottom->Orders().front()->item->RecordId, 0);
    push(9001, 'D');
    ASSERT_TRUE(H.PumpUntil([&] { return frame->top->Orders().empty(); })) << H.LogText();
    EXPECT_TRUE(frame->bottom->Orders().empty()) << "not left behind as unconfirmed";
    EXPECT_EQ(frame->bottom->Spare(), 1u);
}

// Orders the server has not numbered yet, shown below as unconfirmed: one
// dismissed from the pane's menu stays away, the next one still shows.
TEST_F(ActivityEndToEnd, DismissingAnUnnumberedOrderHidesOnlyThatOrder)
{
    ASSERT_TRUE(LogIn()) << H.LogText();
    CAmFrame* frame = OpenMonitor();
    ASSERT_NE(frame, nullptr) << H.LogText();
    CAmBotView& bottom = *frame->bottom;
    const auto push = [&](const char* tempId) { PushUpdate(0, 'A', tempId); };
    const auto shownTempIds = [&] {
        frame->OnTick1s();
        std::vector<std::string> ids;
        for (const CAmData* entry : bottom.Shown())
            ids.emplace_back(entry != nullptr ? entry->item->TempId.GetString() : "?");
        return ids;
    };
    using TempIds = std::vector<std::string>;
    const auto seenLater = [&] {
        const __time64_t seen = DateTimeStringToTime(bottom.Orders().front()->item->OrderTime.GetString());
        frame->ServerClock = [seen] { return seen + 60; };
    };

    push("T901");
    ASSERT_TRUE(H.PumpUntil([&] { return bottom.Orders().size() == 1; })) << H.LogText();
    seenLater();
    ASSERT_EQ(shownTempIds(), TempIds({"T901"}));

    bottom.SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL);
    frame->SendMessage(WM_COMMAND, activity::DismissCommand);
    EXPECT_TRUE(shownTempIds().empty());
    EXPECT_EQ(frame->dismissed.count(0), 0u) << "no record id stands for every unnumbered order";

    // Its next update keeps it away; another unnumbered order shows.
    push("T901");
    push("T902");
    ASSERT_TRUE(H.PumpUntil([&] { return bottom.Orders().size() == 2; })) << H.LogText();
    seenLater();
    EXPECT_EQ(shownTempIds(), TempIds({"T902"}));
}

} // namespace
