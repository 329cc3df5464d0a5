// Chart programs that follow Manager's windows: a symbol linked in one
// window of a link group (given by the program's "Group:" switch) reaches
// the charts of that group through Manager, which show the peers' bars of
// it and pass nothing back; a chart of another group, or of none, stays.
// Manager's minimise all, restore all and window cycling act on the
// program's window as on its own.
#include "ChartProgramFixture.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartCommandDialogs.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {


class ChartLinkProgram : public CChartProgramTest {
protected:
    // "Classic Chart", then the program's window with the switches Manager
    // gave it and `extra`, logged in to the hub and kept open beside the
    // others.
    CQELMainFrame* StartChart(const std::vector<CString>& extra = {})
    {
        StartedArguments.clear();
        CQELMainFrame* frame = StartLoggedInChart(extra);
        if (Template != nullptr)
            Templates.push_back(std::move(Template));
        if (Frame != nullptr)
            Frames.push_back(Frame);
        Frame = nullptr;
        return frame;
    }
    // The chart shows the peers' bars of `symbol`: its main series, titled
    // with the full symbol (`title`, the symbol unless given), holds the
    // reply's points.
    bool Shows(CQELMainFrame* frame, const char* symbol, const char* title = nullptr)
    {
        CQELChartView* view = frame->View();
        const CStringA want(title != nullptr ? title : symbol);
        return H.PumpUntil([&] {
            return view->m_bReady && view->m_chartRqst.Sym == symbol && view->Chart().GetSeriesCount() > 0
                   && CStringA(view->Chart().GetSeriesTitle(0)) == want && view->Chart().GetPointCount(0) > 10;
        });
    }
};

// Two charts of link group 3, one of group 4 and one of none, all showing
// IBM; a symbol typed on the first reaches the second through Manager, and
// one that Manager's own window links reaches both; the others stay.
TEST_F(ChartLinkProgram, ChartsOfTheLinkGroupShowTheLinkedSymbolsBarsAndTheOthersStay)
{
    CQELMainFrame* first = StartChart({L"/Group:3"});
    ASSERT_NE(first, nullptr);
    CQELMainFrame* second = StartChart({L"/Group:3"});
    ASSERT_NE(second, nullptr);
    CQELMainFrame* otherGroup = StartChart({L"/Group:4"});
    ASSERT_NE(otherGroup, nullptr);
    CQELMainFrame* unlinked = StartChart();
    ASSERT_NE(unlinked, nullptr);
    ASSERT_EQ(first->LinkGroup(), 3);
    ASSERT_EQ(otherGroup->LinkGroup(), 4);
    ASSERT_EQ(unlinked->LinkGroup(), 0);
    // IBM typed on each chart but the second, which follows the first.
    for (CQELMainFrame* frame : {first, otherGroup, unlinked}) {
        TypeSymbol(frame, L"IBM");
        ASSERT_TRUE(Shows(frame, "IBM"));
    }
    ASSERT_TRUE(Shows(second, "IBM"));

    // Typed on the first: the second follows with the peers' bars.
    TypeSymbol(first, L"MSFT");
    ASSERT_TRUE(Shows(first, "MSFT"));
    ASSERT_TRUE(Shows(second, "MSFT"));
    EXPECT_FALSE(second->View()->m_bSpread);
    EXPECT_TRUE(second->View()->m_bModified);
    // Manager's window of group 3 links a symbol with an exchange: both
    // charts of the group ask for it on that exchange.
    H.Global->Services.BroadcastLinkSymbol(L"AAPL.Q", CString(), 3, nullptr, nullptr);
    ASSERT_TRUE(Shows(first, "AAPL", "AAPL.Q"));
    ASSERT_TRUE(Shows(second, "AAPL", "AAPL.Q"));
    EXPECT_EQ(first->View()->m_chartRqst.Exch, 'Q');
    EXPECT_EQ(second->View()->m_chartRqst.Exch, 'Q');
    // Group 0 reaches nobody, and texts that are not links change nothing.
    for (CQELMainFrame* frame : {first, second}) {
        CDataSocket* hubEnd = HubEndOf(frame);
        ASSERT_NE(hubEnd, nullptr);
        for (const char* text : {"TSLA, ,0", "TSLA", "TSLA,3", "TSLA, ,x", ", ,3", "TSLA, ,-3"}) {
            CGeneralMsg link;
            link.Action = 21;
            link.Value = text;
            hubEnd->Send(&link, false);
        }
    }
    // A last link of the group shows the ones before it were taken.
    H.Global->Services.BroadcastLinkSymbol(L"NVDA", CString(), 3, nullptr, nullptr);
    ASSERT_TRUE(Shows(first, "NVDA"));
    ASSERT_TRUE(Shows(second, "NVDA"));
    EXPECT_EQ(ChartRequestsFor("TSLA"), 0);

    // The charts of another group and of none still show IBM, asked once.
    for (CQELMainFrame* frame : {otherGroup, unlinked}) {
        EXPECT_EQ(frame->View()->m_chartRqst.Sym, "IBM");
        EXPECT_EQ(CStringA(frame->View()->Chart().GetSeriesTitle(0)), "IBM");
    }
    EXPECT_EQ(ChartRequestsFor("IBM"), 4);
    // Each chart of the group asked for each linked symbol once.
    EXPECT_EQ(ChartRequestsFor("MSFT"), 2);
    EXPECT_EQ(ChartRequestsFor("NVDA"), 2);
}

// Manager's minimise all and restore all take the program's window along,
// a maximised one back to its maximised size; its window cycling brings
// the program's window forward.
TEST_F(ChartLinkProgram, ManagersMinimiseRestoreAndCyclingActOnTheProgramsWindow)
{
    CQELMainFrame* frame = StartChart();
    ASSERT_NE(frame, nullptr);
    ASSERT_FALSE(frame->IsIconic());
    // Manager's minimise all, the window down; then its restore all, the
    // window up again.
    const auto minimiseThenRestoreAll = [&] {
        H.Global->Services.MinimizeAllWindows(nullptr);
        if (!H.PumpUntil([&] { return frame->IsIconic() != FALSE; }))
            return false;
        H.Global->Services.RestoreAllWindows(nullptr);
        return H.PumpUntil([&] { return frame->IsIconic() == FALSE; });
    };
    ASSERT_TRUE(minimiseThenRestoreAll());
    EXPECT_FALSE(frame->IsZoomed());

    frame->ShowWindow(SW_MAXIMIZE);
    ASSERT_TRUE(frame->IsZoomed());
    // A maximised window stays so when Manager restores all.
    H.Global->Services.RestoreAllWindows(nullptr);
    ASSERT_TRUE(minimiseThenRestoreAll());
    EXPECT_TRUE(frame->IsZoomed());

    // Manager's window active, the chart minimised: cycling to the
    // program's window restores and activates it.
    frame->ShowWindow(SW_RESTORE);
    frame->ShowWindow(SW_MINIMIZE);
    H.Frame->SetForegroundWindow();
    ASSERT_TRUE(H.PumpUntil([&] { return ::GetActiveWindow() == H.Frame->GetSafeHwnd(); }));
    CDataSocket* hubEnd = HubEndOf(frame);
    ASSERT_NE(hubEnd, nullptr);
    H.Global->Services.SendActivateCode(CGlobal::FrameIdOf(hubEnd));
    ASSERT_TRUE(H.PumpUntil([&] { return frame->IsIconic() == FALSE && ::GetActiveWindow() == frame->GetSafeHwnd(); }));
}

} // namespace
