/*
 * Runs Global.ExecuteFrameCommand with the numeric codes a frame can ask for and checks what
 * becomes of orders, windows and dialogs. The fixture puts one open order in the cache and
 * replaces the cache's SendOrder hook, so a cancel ends up as a record id in Cancels. Message
 * boxes take their answers from a queue, which a test has to fill before it gives the command.
 */
#include "../ServicesFixture.h"
#include "../CoreTestResources.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"

namespace {

class FrameCommands : public ServicesTest {
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        UseCoreStrings();
        ASSERT_TRUE(Main.Create(nullptr, _T("main")));
        Main.ShowWindow(SW_SHOW);
        Global.MainWnd = Main.GetSafeHwnd();
        Global.Cache.SendOrder = [this](COrderMsg& order) { Cancels.push_back(order.RecordId); };
        auto* order = new COrderUpdateItem;
        order->RecordId = 5;
        order->Sym = "IBM";
        order->Side = 'B';
        order->LvsQty = 100;
        // Both maps hold the same item, under its RecordId written as text.
        Global.Cache.GetOrderMap('E')->SetAt(L"5", order);
        Global.Cache.GetOpenOrderMap('E')->SetAt(L"5", order);
        // Answers and records live outside the fixture, so leftovers of an earlier test would
        // answer or be counted here.
        qel::gui::ClearMessageBoxAnswers();
        qel::gui::TakeMessageBoxRecords();
    }
    void TearDown() override
    {
        qel::gui::ClearMessageBoxAnswers();
        ServicesTest::TearDown();
        // The base class is torn down while the main window still exists; then the handle is
        // cleared before the window goes.
        Global.MainWnd = nullptr;
        Main.DestroyWindow();
    }
    TestMainWindow Main;
    std::vector<int> Cancels;
};

TEST_F(FrameCommands, CancelAllAsksWhenConfirmingAndOtherCodesDoNothing)
{
    TestFrame& frame = AddFrame(101, true);
    struct Case {
        const char* what;
        bool confirm;
        int answer;
        std::vector<int> cancels;
        size_t boxes;
    };
    const Case cases[] = {
        {"No keeps the orders", true, IDNO, {}, 1},
        {"Yes cancels them", true, IDYES, {5}, 1},
        {"without confirmation at once", false, 0, {5}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Global.Settings.MultiCxlConfirm = c.confirm;
        // An answer of 0 stands for no box expected, so nothing is queued that a later box could
        // pick up.
        if (c.answer != 0)
            qel::gui::QueueMessageBoxAnswer(c.answer);
        Global.ExecuteFrameCommand(43, &frame);
        EXPECT_EQ(Cancels, c.cancels);
        const auto boxes = qel::gui::TakeMessageBoxRecords();
        EXPECT_EQ(boxes.size(), c.boxes);
        if (!boxes.empty()) {
            EXPECT_EQ(boxes[0].caption, CString(L"Cancel All Open Orders Confirmation"));
            EXPECT_EQ(boxes[0].owner, frame.GetSafeHwnd()) << "over the asking window";
        }
        EXPECT_EQ(Global.ConfirmOwner, frame.GetSafeHwnd()) << "the window that last asked";
        // Ids pile up over the cases: without this the third would see 5 twice.
        Cancels.clear();
    }
    for (int code : {0, 31, 46, 99})
        Global.ExecuteFrameCommand(code, &frame);
    EXPECT_TRUE(Cancels.empty());
    EXPECT_TRUE(Calls.empty());
}

TEST_F(FrameCommands, CloseOnlyOrderEntryFramesAndActivateThePositionSummary)
{
    TestFrame& entry = AddFrame(124, true);
    TestFrame& chart = AddFrame(111, true);
    TestFrame& summary = AddFrame(106, true);
    Global.ExecuteFrameCommand(47, &chart);
    Global.ExecuteFrameCommand(47, &entry);
    // Closing may finish only through queued messages, so the handles are checked after the queue
    // has run.
    qel::gui::PumpPending();
    EXPECT_EQ(entry.GetSafeHwnd(), nullptr);
    EXPECT_NE(chart.GetSafeHwnd(), nullptr);
    // The chart asks, but the window brought to the front is the frame of kind 106.
    Global.ExecuteFrameCommand(60, &chart);
    EXPECT_EQ(::GetForegroundWindow(), summary.GetSafeHwnd());
}

TEST_F(FrameCommands, ClosingTheExecutionReportsEmptiesTheirList)
{
    TestFrame& frame = AddFrame(101, true);
    Global.ShowExecutionReport(&Main, L"Fill", L"Bought", L"100 IBM", 170, 'B', 0, false);
    Global.ShowExecutionReport(&Main, L"Fill", L"Bought", L"200 IBM", 170, 'B', 0, true);
    // Two reports leave one dialog in the list, not one each.
    ASSERT_EQ(Global.ExeReportDlgs.size(), 1u);
    ASSERT_NE(Global.ExeReportDlg, nullptr);
    Global.ExecuteFrameCommand(67, &frame);
    qel::gui::PumpPending();
    // Both the list and the single pointer must let go of the closed dialog.
    EXPECT_TRUE(Global.ExeReportDlgs.empty());
    EXPECT_EQ(Global.ExeReportDlg, nullptr);
}

} // namespace
