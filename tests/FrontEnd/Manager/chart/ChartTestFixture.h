// The chart window's end-to-end fixture: the demo login against the peers
// at 11:00 on Friday 10 January 2025 (the application's clock too), every
// quote feed granted (GLDX lists on a feed the demo station lacks), the
// chart window's classes installed; every frame is closed at the end.
#pragma once

#include "../core/app/session/PeerLogin.h"
#include "../trading/TradingFixture.h"
#include "../trading/WindowTestSupport.h"

#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "Platform/Gui/WinUser.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace chart_test {

// "Chart" on "&Windows".
constexpr UINT ChartCommand = 33391;

// A file beside the test program.
inline std::string PngPath(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

// 10 January 2025 (a Friday) at 11:00 local time.
inline std::time_t MarketMorning()
{
    std::tm t{};
    t.tm_year = 2025 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 10;
    t.tm_hour = 11;
    t.tm_isdst = -1;
    return std::mktime(&t);
}

class ChartWindowFixture : public CPeerLoginTest {
protected:
    explicit ChartWindowFixture(LPCTSTR appName, CPeerOptions options = CPeerOptions())
        : CPeerLoginTest(Options(std::move(options))), m_app(appName)
    {
    }
    static CPeerOptions Options(CPeerOptions options = CPeerOptions())
    {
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
        H.Frame->SendMessage(WM_COMMAND, ChartCommand);
        if (static_cast<int>(H.Global->Frames.GetCount()) != before + 1)
            return nullptr;
        auto* frame = dynamic_cast<CChartFrame*>(H.Global->Frames.GetTail());
        return frame != nullptr && frame->View != nullptr ? frame : nullptr;
    }
    // "Chart" from "&Windows", answered with GLDX; null when no chart
    // window opened.
    CChartFrame* OpenFromMenu()
    {
        CChartFrame* frame = OpenWithoutSymbol();
        if (frame != nullptr)
            frame->View->ChangeSymbol(L"GLDX", true);
        return frame;
    }
    // After the login, the window of GLDX with its bars in; null when they
    // do not come.
    CChartFrame* OpenWithBars()
    {
        CChartFrame* frame = LogIn() ? OpenFromMenu() : nullptr;
        if (frame == nullptr || !H.PumpUntil([&] { return frame->View->Chart.GetRecordCount() > 0; }))
            return nullptr;
        return frame;
    }
    // The window as "Chart" opens it, before anyone answers its symbol box.
    CChartFrame* OpenWithoutSymbol()
    {
        CMenu* windows = trading_test::Popup(H.Frame->GetMenu(), _T("&Windows"));
        EXPECT_NE(windows, nullptr);
        EXPECT_EQ(trading_test::FindCommand(windows, _T("Chart")), ChartCommand);
        CChartFrame* frame = OpenChartWindow();
        if (frame == nullptr)
            return nullptr;
        // Without a symbol the window asks for one: "Edit Symbol..." is
        // posted to the view. The test answers GLDX as the dialog's OK does.
        MSG posted{};
        EXPECT_TRUE(::PeekMessage(&posted, frame->View->m_hWnd, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(posted.wParam, static_cast<WPARAM>(chartwindow::CmdEditSymbol));
        return frame;
    }
    // The frames of one type the quote peers of every region received.
    std::vector<CPeerFrame> QuoteFrames(int type)
    {
        std::vector<CPeerFrame> all;
        for (const char* region : {"NA", "LA", "ASIA", "EUROPE", "OPT"})
            if (CPeerServer* server = Peers.QuoteServer(region))
                for (const CPeerFrame& f : server->FramesOfType(type))
                    all.push_back(f);
        return all;
    }
    CWinApp m_app;
};

class ChartWindowEndToEnd : public ChartWindowFixture {
protected:
    explicit ChartWindowEndToEnd(CPeerOptions options = CPeerOptions())
        : ChartWindowFixture(_T("ChartWindowEndToEnd"), std::move(options))
    {
    }
};

// The fixture with a GLDX chart open, its bars and its quote record in.
class ChartSessionEndToEnd : public ChartWindowEndToEnd {
protected:
    CChartView* OpenGldx()
    {
        if (!LogIn())
            return nullptr;
        m_frame = OpenFromMenu();
        if (m_frame == nullptr)
            return nullptr;
        CChartView* view = m_frame->View;
        if (!H.PumpUntil([&] { return view->Chart.GetRecordCount() > 0 && view->QuoteRecord != nullptr; }))
            return nullptr;
        return view;
    }
    CChartFrame* m_frame = nullptr;
};

// A trade of GLDX on the consolidated feed.
inline CQuoteMsg Trade(const char* time, double price, int size)
{
    CQuoteMsg m;
    m.Sym = "GLDX";
    m.QuoteSource = '*';
    m.Valid1 = CQuoteMsg::LastValid;
    m.TradeFlags = 0x02;
    m.LastPrice = price;
    m.LastSize = size;
    m.UpdateTime = time;
    return m;
}

} // namespace chart_test
