// The chart program against Manager and the peers: after the demo login
// "Classic Chart" starts Chart from Manager's folder with its switches and
// the hub's secret in its environment; the program's window (here in the
// test's process, started with those switches) proves the secret to the
// hub, takes a symbol typed into its symbol entry, and draws the bars the
// peers send, the last bar following their trades (chart.png beside the
// tests). Without the secret or with a wrong one the hub refuses it and
// the window stays empty.
#include "../../Manager/core/app/session/PeerLogin.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/net/HubProof.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"
#include "peers/QuoteWalk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

void QelLinkResources_Chart();

namespace {

constexpr UINT ClassicChartCommand = 32817;

class ChartProgram : public CPeerLoginTest {
protected:
    void SetUp() override
    {
        CPeerLoginTest::SetUp();
        QelLinkResources_Chart();
        ASSERT_TRUE(LogIn());
        H.Global->StartSatelliteHook = [this](const CString& path, const std::vector<CString>& arguments) {
            StartedPath = path;
            StartedArguments = arguments;
            return static_cast<DWORD>(4242);
        };
    }
    void TearDown() override
    {
        if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
            Frame->DestroyWindow();
        Frame = nullptr;
        qel::gui::PumpPending();
        Template.reset();
        H.Global->StartSatelliteHook = nullptr;
        unsetenv(HubSecretVariable);
        CPeerLoginTest::TearDown();
    }

    // "Classic Chart", then the program's window with the switches it was
    // given and `secret` in its environment.
    CQELMainFrame* StartChart(const CStringA& secret)
    {
        H.Frame->SendMessage(WM_COMMAND, ClassicChartCommand);
        if (StartedArguments.empty())
            return nullptr;
        setenv(HubSecretVariable, secret.GetString(), 1);
        qel::chart::TakeHubSecret();
        PrepareChartStart(StartedArguments);
        Template = std::make_unique<CSingleDocTemplate>(IDR_CHARTFRAME, RUNTIME_CLASS(CQELChartDoc),
                                                        RUNTIME_CLASS(CQELMainFrame), RUNTIME_CLASS(CQELChartView));
        CDocument* document = Template->OpenDocumentFile(nullptr);
        if (document == nullptr)
            return nullptr;
        POSITION pos = document->GetFirstViewPosition();
        auto* view = dynamic_cast<CQELChartView*>(document->GetNextView(pos));
        Frame = view != nullptr ? dynamic_cast<CQELMainFrame*>(view->GetParentFrame()) : nullptr;
        if (Frame == nullptr)
            return nullptr;
        Frame->MoveWindow(0, 0, 900, 560);
        Frame->ShowWindow(SW_SHOW);
        Frame->ConnectToHub();
        return Frame;
    }
    CDataSocket* HubEndOf(int threadId) const
    {
        for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;)
            if (CDataSocket* s = H.Global->ClientSockets.GetNext(pos); s != nullptr && static_cast<int>(s->ThreadId) == threadId)
                return s;
        return nullptr;
    }
    // The symbol typed on the chart and confirmed as a one-minute bar chart.
    void TypeSymbol(const wchar_t* symbol)
    {
        CQELChartView* view = Frame->View();
        view->RunDialog = [symbol](CQELDlgBaseData& dialog) {
            dialog.m_strSymbol = symbol;
            dialog.m_nChartType = CQELChartView::ChartIntraday;
            dialog.m_nGranularity = 3;
            dialog.m_nInterval = 1;
            dialog.m_nDuration = -1;
            return static_cast<INT_PTR>(IDOK);
        };
        view->SendMessage(WM_USER + 1, symbol[0], 0);
    }

    // The chart's debug lines and the program's refusals, for a failure.
    std::string Trace() const
    {
        std::string text;
        if (Frame != nullptr)
            for (const CString& line : Frame->DebugWindow().Lines())
                text += CStringA(line).GetString() + std::string("\n");
        for (const std::string& line : H.Log)
            if (line.find("refused") != std::string::npos)
                text += line + "\n";
        return text;
    }

    CString StartedPath;
    std::vector<CString> StartedArguments;
    std::unique_ptr<CSingleDocTemplate> Template;
    CQELMainFrame* Frame = nullptr;
};

TEST_F(ChartProgram, ClassicChartStartsTheProgramBesideManagerWithItsSwitches)
{
    H.Frame->SendMessage(WM_COMMAND, ClassicChartCommand);
    ASSERT_FALSE(StartedArguments.empty());
    EXPECT_EQ(StartedPath.Right(6), L"/Chart");
    CString joined;
    for (const CString& a : StartedArguments)
        joined += a + L" ";
    CString port;
    port.Format(L"/ServerPort:%u ", H.Global->ClientPort);
    EXPECT_GE(joined.Find(L"/ServerIp:127.0.0.1 "), 0) << CStringA(joined).GetString();
    EXPECT_GE(joined.Find(port), 0);
    EXPECT_GE(joined.Find(L"/MGR "), 0);
    // The secret never stands on the command line.
    EXPECT_LT(joined.Find(CString(H.Global->HubSecret)), 0);
}

TEST_F(ChartProgram, TheProgramItselfStartsFromManagersFolderAsksForItsSymbolAndEndsOnNoSave)
{
    H.Global->StartSatelliteHook = nullptr;
    H.Global->ProgramFolder = CString(QEL_CHART_PROGRAM_DIR);
    const auto before = H.Global->ClientSockets.GetCount();
    ASSERT_TRUE(H.Global->LaunchChart(CString(L"IBM")));
    CDataSocket* chart = nullptr;
    ASSERT_TRUE(H.PumpUntil(
        [&] {
            for (POSITION pos = H.Global->ClientSockets.GetHeadPosition(); pos != nullptr;)
                if (CDataSocket* s = H.Global->ClientSockets.GetNext(pos);
                    s != nullptr && s->State == LinkStates::Ok && s->ProcessType == 118)
                    chart = s;
            return chart != nullptr;
        },
        30000));
    // The symbol of its command line, asked for once the hub took it.
    CPeerServer* quote = Peers.QuoteServer("NA");
    ASSERT_NE(quote, nullptr);
    ASSERT_TRUE(H.PumpUntil([&] {
        for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
            if (f.Field("Sym").rfind("IBM", 0) == 0)
                return true;
        return false;
    }));
    // Manager's "NoSave" ends it without questions.
    CGeneralMsg noSave;
    noSave.Action = 1;
    noSave.Value = "NoSave";
    chart->Send(&noSave, false);
    EXPECT_TRUE(H.PumpUntil([&] { return H.Global->ClientSockets.GetCount() == before; }, 20000));
}

TEST_F(ChartProgram, TheChartDrawsThePeersBarsAndFollowsTheirTrades)
{
    ASSERT_NE(StartChart(H.Global->HubSecret), nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified(); }));
    CDataSocket* hubEnd = HubEndOf(Frame->m_nThreadId);
    ASSERT_NE(hubEnd, nullptr);
    EXPECT_EQ(hubEnd->ProcessType, 118);
    CQELChartView* view = Frame->View();
    TypeSymbol(L"IBM");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) > 10; })) << Trace();
    // The request reached the quote peer for the chart object.
    bool asked = false;
    if (CPeerServer* quote = Peers.QuoteServer("NA"))
        for (const CPeerFrame& f : quote->FramesOfType(MsgTypes::ChartRqstMsg))
            asked = asked || f.Field("Sym").rfind("IBM", 0) == 0;
    EXPECT_TRUE(asked);
    EXPECT_GE(view->m_sentRqsts.front().MinItems, 402);

    // The same bars drawn by a chart of the test's own: the same picture.
    // The program's chart is grabbed first, so that on a real display the
    // test's own window cannot cover it.
    CQELTChart& shown = view->Chart();
    shown.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage got = qel::gui::GrabWindow(shown.GetSafeHwnd(), TRUE);
    CWnd host;
    host.CreateEx(0, AfxRegisterWndClass(0), L"expected", WS_POPUP, 0, 0, 900, 560, nullptr, 0);
    host.ShowWindow(SW_SHOWNOACTIVATE);
    CQELTChart expected;
    CRect rect;
    shown.GetClientRect(&rect);
    ASSERT_TRUE(expected.Create(&host, CQELTChart::ControlId, rect));
    for (int s = 0; s < shown.GetSeriesCount(); ++s) {
        const PlotSeries* from = shown.GetSeries(s);
        const int to = expected.AddSeries(from->title, from->kind, from->panel);
        expected.GetSeries(to)->colour = from->colour;
    }
    // The bars the peer sent end with the minute of the newest point; that
    // last bar is the live one, already moved by the trades since.
    const int count = shown.GetPointCount(0);
    const CStringA newest(shown.GetXLabel(0, count - 1));
    std::tm newestTime{};
    ASSERT_EQ(std::sscanf(newest.GetString(), "%4d%2d%2d%2d%2d", &newestTime.tm_year, &newestTime.tm_mon,
                          &newestTime.tm_mday, &newestTime.tm_hour, &newestTime.tm_min), 5);
    newestTime.tm_year -= 1900;
    newestTime.tm_mon -= 1;
    newestTime.tm_isdst = -1;
    std::vector<CWalkBar> bars = Peers.Market().Walk().Bars("IBM", 1, count, std::mktime(&newestTime) + 60);
    ASSERT_EQ(static_cast<int>(bars.size()), count);
    const PlotPoint* live = shown.GetPoint(0, count - 1);
    bars.back().Open = live->open;
    bars.back().High = live->high;
    bars.back().Low = live->low;
    bars.back().Close = live->close;
    bars.back().Volume = static_cast<int>(shown.GetPoint(1, count - 1)->close);
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const CWalkBar& bar = bars[i];
        const int at = expected.AddCandle(0, static_cast<double>(i), bar.Open, bar.High, bar.Low, bar.Close);
        char label[16];
        std::tm local{};
        const std::time_t t = static_cast<std::time_t>(bar.Time);
        localtime_r(&t, &local);
        std::strftime(label, sizeof label, "%Y%m%d%H%M", &local);
        expected.SetPointLabel(0, at, CString(label));
        if (bar.Open == bar.Close)
            expected.SetPointColour(0, at, expected.BarEvenColor);
        expected.AddPoint(1, static_cast<double>(i), bar.Volume, CString(), expected.GetSeries(1)->colour);
    }
    expected.FitLabelMargin(shown.GetPoint(0, shown.GetPointCount(0) - 1)->close, 2);
    for (int m = shown.GetLabelMargin(); expected.GetLabelMargin() < m;)
        expected.FitLabelMargin(1e12, 8);
    expected.SetBottomRange(shown.GetBottomMin(), shown.GetBottomMax());
    expected.Repaint();
    qel::gui::PumpPending();
    const qel::gui::CWindowImage want = qel::gui::GrabWindow(expected.GetSafeHwnd(), TRUE);
    got.SavePng(L"" QEL_CHART_PNG_DIR "/chart-bars.png");
    EXPECT_EQ(got.CountDifferences(want), 0);
    if (got.CountDifferences(want) != 0)
        want.SavePng(L"" QEL_CHART_PNG_DIR "/chart-bars-expected.png");
    host.DestroyWindow();

    // The last bar follows the trades.
    const int before = shown.GetPointCount(0);
    const double close = shown.GetPoint(0, before - 1)->close;
    const int ticks = view->m_nMainTicks;
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_nMainTicks > ticks || shown.GetPointCount(0) > before;
    }));
    qel::gui::PumpFor(300);
    const int now = shown.GetPointCount(0);
    EXPECT_TRUE(now > before || shown.GetPoint(0, now - 1)->close != close || view->m_nMainTicks > ticks);
    EXPECT_DOUBLE_EQ(shown.GetPoint(0, now - 1)->close, view->m_activeBar.ClosePrice);
    qel::gui::GrabWindowToPng(Frame->GetSafeHwnd(), L"" QEL_CHART_PNG_DIR "/chart.png", TRUE);
}

TEST_F(ChartProgram, AnUnentitledSymbolIsDrawnEmpty)
{
    ASSERT_NE(StartChart(H.Global->HubSecret), nullptr);
    ASSERT_TRUE(H.PumpUntil([&] { return Frame->IsIdentified(); }));
    CQELChartView* view = Frame->View();
    TypeSymbol(L"GLDX");
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->m_bDataReceived; })) << Trace();
    EXPECT_EQ(view->Chart().GetPointCount(0), 0);
    EXPECT_DOUBLE_EQ(view->m_main.last, 0);
}

TEST_F(ChartProgram, WithoutTheSecretTheHubRefusesTheProgramAndTheWindowStays)
{
    for (const CStringA& secret : {CStringA(), CStringA("not-the-secret")}) {
        H.Log.clear();
        ASSERT_NE(StartChart(secret), nullptr);
        ASSERT_TRUE(H.PumpUntil([&] { return H.CountLog("Local client refused") > 0; }));
        qel::gui::PumpFor(200);
        EXPECT_FALSE(Frame->IsIdentified());
        EXPECT_TRUE(::IsWindow(Frame->GetSafeHwnd()));
        Frame->DestroyWindow();
        Frame = nullptr;
        qel::gui::PumpPending();
        StartedArguments.clear();
        Template.reset();
    }
}

} // namespace
