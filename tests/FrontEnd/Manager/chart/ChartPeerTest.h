// The chart window's end-to-end fixture: the peers' clock and the
// program's at the market morning, every quote feed granted (GLDX lists on
// a feed the demo station lacks), the chart window installed; the windows
// closed after each test.
#pragma once

#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "Platform/Gui/WinApp.h"

namespace charttest {

// "Chart" on the main window's "&Windows".
constexpr UINT ChartWindowCommand = 33391;

class CChartPeerTest : public CPeerLoginTest {
protected:
    CChartPeerTest() : CPeerLoginTest(Options()) {}
    static CPeerOptions Options()
    {
        CPeerOptions options;
        const std::time_t now = MarketMorning();
        options.Clock = [now] { return now; };
        return options;
    }
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        CPeerStation station = Peers.Station();
        for (auto& word : station.QuoteEntitlement)
            word = ~0u;
        Peers.SetStation(station);
        InstallChartWindow();
        RegisterStandInTemplates(m_app, *H.Global);
        const std::time_t now = MarketMorning();
        H.Global->NowFn = [now] { return static_cast<__time64_t>(now); };
    }
    void TearDown() override
    {
        CloseTestWindows(m_app, *H.Global);
        CPeerLoginTest::TearDown();
    }
    // "Chart" on "&Windows": the new chart frame with its view, else null.
    CChartFrame* OpenChartWindow()
    {
        const int before = static_cast<int>(H.Global->Frames.GetCount());
        H.Frame->SendMessage(WM_COMMAND, ChartWindowCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CChartFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    CWinApp m_app{_T("ChartWindowEndToEnd")};
};

} // namespace charttest
