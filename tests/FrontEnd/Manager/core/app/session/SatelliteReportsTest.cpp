// A report that answers a satellite program's request: this program comes
// forward, and the report shows only while the satellite shows a window of
// its own (its user-interface thread's, as it named the thread to the hub).
#include "SessionTestSupport.h"
#include "../../../../../Platform/Gui/OtherProcessWindow.h"

#include "FrontEnd/Manager/core/app/dialogs/ExeReportDlg.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"

#include <gtest/gtest.h>

namespace {

TEST(OtherProcessWindow, Runs)
{
    if (!RunOtherProcessWindow())
        GTEST_SKIP() << "the window of another process of this program";
}

class SatelliteReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(H.Global->OpenClientListener());
        H.Global->ModalDialogHook = [this](CDialog*) {
            ++Modal;
            return IDOK;
        };
    }
    void TearDown() override { H.Global->ModalDialogHook = nullptr; }
    // The hub's end of a satellite that named `threadId` as its own.
    CDataSocket* Join(Satellite& satellite, int threadId)
    {
        return JoinHub(H, satellite, threadId) ? H.Global->ClientSockets.GetTail() : nullptr;
    }
    // A rejected order's report and a pre-trade check's alert for the client:
    // how many of each were shown.
    std::pair<std::size_t, int> Report(CDataSocket* client)
    {
        const std::size_t reports = H.Global->ExeReportDlgs.size();
        const int modal = Modal;
        H.Global->ShowOrderMessageBox(client, nullptr, L"Order Rejected",
                                      L"Order has been rejected for the following reason:", L"No such symbol", 199,
                                      CString(), static_cast<COLORREF>(-1));
        H.Global->ShowAlertBox(client, nullptr, L"Order Check", L"The order exceeds the maximum value.", L"", 199);
        return {H.Global->ExeReportDlgs.size() - reports, Modal - modal};
    }

    CSessionHarness H;
    int Modal = 0;
};

TEST_F(SatelliteReports, ASatelliteWithoutAVisibleWindowGetsNoReportAndThisProgramComesForward)
{
    Satellite satellite;
    CDataSocket* client = Join(satellite, SatelliteThreadId(4711)); // no such thread shows a window
    ASSERT_NE(client, nullptr);
    // The main window put away meanwhile.
    H.Frame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(H.Frame->IsIconic());

    EXPECT_EQ(Report(client), std::make_pair(std::size_t{0}, 0));
    EXPECT_EQ(H.Global->GetMessageOwner(client, H.Frame.get()), nullptr);
    EXPECT_FALSE(H.Frame->IsIconic()) << "the main window comes forward all the same";
    EXPECT_EQ(GetForegroundWindow(), H.Frame->GetSafeHwnd());

    // This program's own request: the window given owns the report.
    CWnd window;
    EXPECT_EQ(H.Global->GetMessageOwner(nullptr, &window), &window);
}

TEST_F(SatelliteReports, ASatellitesReportShowsWhileTheSatelliteShowsAWindow)
{
    if (!qel::gui::OnRealDisplay())
        GTEST_SKIP() << "another program's windows are on a display";
    COtherProcessWindow program("OtherProcessWindow.Runs");
    ASSERT_NE(program.ThreadId(), 0u);
    Satellite satellite;
    CDataSocket* client = Join(satellite, static_cast<int>(program.ThreadId()));
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->GetMessageOwner(client, nullptr) != nullptr; }));
    EXPECT_EQ(H.Global->GetMessageOwner(client, nullptr), H.Frame.get());
    EXPECT_EQ(Report(client), std::make_pair(std::size_t{1}, 1));

    ASSERT_TRUE(program.Show(false));
    ASSERT_TRUE(H.PumpUntil([&] { return H.Global->GetMessageOwner(client, nullptr) == nullptr; }));
    EXPECT_EQ(Report(client), std::make_pair(std::size_t{0}, 0)) << "all its windows hidden";
    H.Global->CloseExeReportDialogs();
}

} // namespace
