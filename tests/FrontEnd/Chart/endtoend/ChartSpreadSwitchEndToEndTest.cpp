// A spread chart that is given a plain symbol, dropped on it from another
// window or linked in its link group through Manager, becomes a chart of
// that symbol: the spread's legs are released at the peers, the symbol's
// quote is registered and its bars are asked for and drawn.
#include "ChartProgramFixture.h"

#include "FrontEnd/Chart/ChartApp.h"
#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/ChartView.h"
#include "FrontEnd/Chart/HubLogin.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/WindowTesting.h"
#include "peers/PeerMarket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int LinkGroup = 3;

// How the plain symbol reaches the spread chart, and how the spread is drawn.
struct SwitchCase {
    const char* name;
    bool linked;  // linked in the chart's group by Manager's window, else dropped
    bool asLine;  // the spread drawn as a line of closes, else as candles
};

class ChartSpreadSwitchProgram : public CChartProgramTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
    // "Classic Chart", then the program's window of link group 3 with the
    // switches Manager gave it, logged in to the hub.
    CQELMainFrame* StartChart() { return StartLoggedInChart({L"/Group:3"}); }

    // The symbol typed on the chart and confirmed as a one-minute bar chart,
    // drawn as a line of closes when `asLine`.
    void TypeSymbol(const wchar_t* symbol, bool asLine)
    {
        EnterSymbol(
            Frame,
            [symbol, asLine](CQELDlgBaseData& dialog) {
                ChooseOneMinuteBars(dialog, symbol);
                dialog.m_nBarType = asLine ? 3 : 0;
            },
            symbol[0]);
    }
};

TEST_P(ChartSpreadSwitchProgram, APlainSymbolGivenToASpreadChartShowsItsBarsAndReleasesTheLegs)
{
    const SwitchCase& c = GetParam();
    ASSERT_NE(StartChart(), nullptr);
    CQELChartView* view = Frame->View();
    ASSERT_EQ(Frame->LinkGroup(), LinkGroup);
    ASSERT_TRUE(DefineSpread(L"IBMPAIR", L"IBM", L"NVDA"));
    TypeSymbol(L"IBMPAIR", c.asLine);
    ASSERT_TRUE(view->m_bSpread);
    ASSERT_EQ(view->m_bBarLine, c.asLine);
    ASSERT_TRUE(H.PumpUntil([&] { return view->m_bReady && view->Chart().GetPointCount(0) >= 1; })) << Trace();
    ASSERT_GT(QuoteFrames("IBM@", "1"), 0);
    ASSERT_GT(QuoteFrames("NVDA@", "1"), 0);
    ASSERT_EQ(ChartRequestsFor("MSFT@"), 0);
    // Manager's own windows keep MSFT registered: the chart's registration
    // comes on top.
    const int msftRegistered = QuoteFrames("MSFT@", "1");

    if (c.linked) {
        H.Global->Services.BroadcastLinkSymbol(L"MSFT", CString(), LinkGroup, nullptr, nullptr);
    } else {
        CDragAndDropInfo dropped;
        dropped.m_SymList.AddTail(L"MSFT");
        CRect client;
        view->GetClientRect(&client);
        qel::gui::DropTextOnWindow(view->GetSafeHwnd(), client.CenterPoint(), dropped.IncodeFixString(),
                                   DROPEFFECT_COPY);
    }
    // The peers' bars of MSFT, under its own title.
    ASSERT_TRUE(H.PumpUntil([&] {
        return view->m_bReady && view->m_chartRqst.Sym == "MSFT" && view->Chart().GetSeriesCount() > 0
               && view->Chart().GetSeriesTitle(0) == L"MSFT" && view->Chart().GetPointCount(0) > 10;
    })) << Trace();
    EXPECT_FALSE(view->m_bSpread);
    EXPECT_TRUE(view->m_strSpreadName.IsEmpty());
    EXPECT_TRUE(view->m_strSpreadLeg1.IsEmpty());
    EXPECT_TRUE(view->m_strSpreadLeg2.IsEmpty());
    EXPECT_EQ(view->m_bBarLine, c.asLine);
    EXPECT_EQ(ChartRequestsFor("MSFT@"), 1);
    EXPECT_GT(QuoteFrames("MSFT@", "1"), msftRegistered);
    // Both legs dropped at the peers, neither registered again.
    EXPECT_TRUE(H.PumpUntil([&] { return QuoteFrames("IBM@", "0") > 0 && QuoteFrames("NVDA@", "0") > 0; }))
        << Trace();
    EXPECT_EQ(QuoteFrames("IBM@", "1"), 1);
    EXPECT_EQ(QuoteFrames("NVDA@", "1"), 1);
    EXPECT_TRUE(view->m_bModified);
}

const SwitchCase SwitchCases[] = {
    {"DroppedOnCandles", false, false},
    {"LinkedOnCandles", true, false},
    {"DroppedOnALine", false, true},
};

INSTANTIATE_TEST_SUITE_P(Ways, ChartSpreadSwitchProgram, ::testing::ValuesIn(SwitchCases),
                         [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });

} // namespace
