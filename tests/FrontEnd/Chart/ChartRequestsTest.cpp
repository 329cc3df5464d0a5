/*
 * Drives the chart view through symbol switches, chart-kind commands, dialog choices and saved
 * settings, then checks what the view asked of the hub. Outgoing calls are read back from the
 * lists in Hub: Charts for history requests, Quotes for quote calls with their flag, General for
 * other messages. The tests read these lists by position or size, so an extra call on the way
 * changes what they see. Where a test needs a dialog's answer, it replaces RunDialog and fills in
 * the dialog's fields itself. No reply arrives unless a test builds one, so several tests set
 * m_bReady by hand before the next command.
 */
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "Platform/Core/Profile.h"

namespace {

using ChartRequests = ChartViewTest;

TEST_F(ChartRequests, TheSameSymbolAndExchangeChangeNothingUnlessForced)
{
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "GLDX");
    // Only a lower bound is checked, so a request for more items passes too.
    EXPECT_GE(Hub.Charts[0].MinItems, CQELChartView::LeastRequestItems);
    EXPECT_EQ(Hub.Charts[0].RqstType, '<');
    // With no period chosen, the request covers one whole day, from midnight to its last second.
    EXPECT_EQ(Hub.Charts[0].StartTime, "20261217000000");
    EXPECT_EQ(Hub.Charts[0].EndTime, "20261217235959");
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    EXPECT_EQ(Hub.Charts.size(), 1u);
    // The fourth argument is the forcing one: the same call with false just above added no
    // request.
    View->SwitchChartSymbol(L"GLDX", L"*", false, true, false);
    EXPECT_EQ(Hub.Charts.size(), 2u);
    // The old quote is released before the new one is registered.
    ASSERT_GE(Hub.Quotes.size(), 3u);
    // Flag 0 releases a quote and flag 1 registers it. The positions matter here: one more quote
    // call during the first switch would shift both entries.
    EXPECT_EQ(Hub.Quotes[1].flag, 0);
    EXPECT_EQ(Hub.Quotes[2].flag, 1);
}

TEST_F(ChartRequests, TheFirstChartTakesItsDialogChoicesFromTheDefaultSection)
{
    // The keys have to be in the section before the switch below, because that call is what reads
    // them into the view.
    WritePrivateProfileString(L"Chart-0", L"BS_Interval", L"15", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"DS_IntervalCntl", L"2", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"ChartRqstGranularity", L"3", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"ChartRqstInterval", L"5", L".\\$QelLast.ini");
    // Only the first entry names std::pair. It fixes the element type as two string pointers, and
    // the braced entries after it convert to that type.
    for (const auto& [key, value] : {std::pair{L"DS_Live", L"0"}, {L"DS_LastCntl", L"4"}, {L"BS_Live", L"0"},
                                     {L"BS_LastCntl", L"2"}, {L"TS_Live", L"0"}, {L"TS_LastCntl", L"3"}})
        WritePrivateProfileString(L"Chart-0", key, value, L".\\$QelLast.ini");
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    EXPECT_EQ(View->m_nBsInterval, 15);
    EXPECT_EQ(View->m_nDsIntervalCntl, 2);
    EXPECT_FALSE(View->m_bDsLive);
    EXPECT_EQ(View->m_nDsLastCntl, 4);
    EXPECT_FALSE(View->m_bBsLive);
    EXPECT_EQ(View->m_nBsLastCntl, 2);
    EXPECT_FALSE(View->m_bTsLive);
    EXPECT_EQ(View->m_nTsLastCntl, 3);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    // The saved granularity and interval go beyond the view's fields and shape the first request
    // itself.
    EXPECT_EQ(Hub.Charts[0].Interval, 5);
    EXPECT_EQ(Hub.Charts[0].Granularity, 3);
}

TEST_F(ChartRequests, ADayChartAsksWithAnyExchange)
{
    // The request is filled in directly rather than by a symbol switch, so the day chart's request
    // is the first one in Hub.Charts.
    View->m_chartRqst.Sym = "GLDX";
    View->m_chartRqst.Exch = 'Q';
    View->m_bReady = true;
    View->SwitchToDay();
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Exch, '*');
    EXPECT_EQ(Hub.Charts[0].Granularity, 5);
    EXPECT_EQ(View->m_nChartType, CQELChartView::ChartDaily);
    // Until the reply is drawn the chart-kind commands wait.
    EXPECT_FALSE(View->m_bReady);
    View->SwitchToBar();
    EXPECT_EQ(Hub.Charts.size(), 1u);
}

TEST_F(ChartRequests, ALineEndingOnAnEarlierDayRegistersNoQuote)
{
    View->m_chartRqst.Sym = "GLDX";
    View->m_chartRqst.Exch = '*';
    // The period ends on 1 December, before the current day of these tests, the 17th, so there is
    // nothing live to follow.
    View->m_chartRqst.StartTime = "20261201000000";
    View->m_chartRqst.EndTime = "20261201235959";
    View->SwitchToLine();
    ASSERT_EQ(Hub.Charts.size(), 1u);
    // Releases are allowed here; only a registration, flag 1, would fail. The loop also passes
    // when no quote call was made.
    for (const auto& quote : Hub.Quotes)
        EXPECT_EQ(quote.flag, 0);
    EXPECT_EQ(Hub.Charts[0].Granularity, 1);
}

TEST_F(ChartRequests, ALineTakesThePeriodOfTheTickChartChosenInTheDialog)
{
    // Ticks of an earlier day chosen in the dialog, then bars of today,
    // then the line again: the dialog's day, and no quote for it.
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"GLDX";
        dialog.m_nChartType = CQELChartView::ChartTick;
        dialog.m_nGranularity = 1;
        dialog.m_strStart = "20261215093000";
        dialog.m_strEnd = "20261215160000";
        return static_cast<INT_PTR>(IDOK);
    };
    // This runs the dialog replacement above, so the tick period of the 15th becomes the one the
    // later line command has to find again.
    ASSERT_TRUE(View->ApplySymbolsUpdate(0, L""));
    View->m_bReady = true;
    View->SwitchToBar();
    ASSERT_FALSE(Hub.Charts.empty());
    // The bars have moved the request on to the 17th. Without this step the line could pass by
    // simply keeping the period already in the request.
    EXPECT_EQ(Hub.Charts.back().EndTime, "20261217235959");
    View->m_bReady = true;
    // The count is taken before the line command, so the loop below looks only at the quote calls
    // that command makes and not at those of the bars of today.
    const std::size_t quotes = Hub.Quotes.size();
    View->SwitchToLine();
    EXPECT_EQ(Hub.Charts.back().Granularity, 1);
    EXPECT_EQ(Hub.Charts.back().StartTime, "20261215093000");
    EXPECT_EQ(Hub.Charts.back().EndTime, "20261215160000");
    for (std::size_t i = quotes; i < Hub.Quotes.size(); ++i)
        EXPECT_EQ(Hub.Quotes[i].flag, 0);
}

TEST_F(ChartRequests, BarsFromBarTypeThreeAreALineUntilTheLineCommand)
{
    View->m_chartRqst.Sym = "GLDX";
    // The bar command itself is what turns the line flag on for this bar type; the test sets only
    // the type.
    View->m_nBarType = 3;
    View->SwitchToBar();
    EXPECT_TRUE(View->m_bBarLine);
    View->m_bReady = true;
    View->SwitchToLine();
    EXPECT_FALSE(View->m_bBarLine);
}

TEST_F(ChartRequests, AnOverlaySendsTwoRequestsAndHoldsTheFirstReply)
{
    View->m_bOverlay = true;
    View->m_strOverlaySym = L"OVR";
    View->m_chartRqst.Granularity = 3;
    View->m_chartRqst.Interval = 1;
    View->SwitchChartSymbol(L"GLDX", L"*", false, true, false);
    // The main symbol's request comes first and the overlay's second.
    ASSERT_EQ(View->m_sentRqsts.size(), 2u);
    EXPECT_EQ(View->m_sentRqsts[1].Sym, "OVR");
    CChartRplyMsg first;
    // Symbol, granularity and interval repeat those of the request sent, since a reply that
    // matches no request is dropped instead of held.
    first.Sym = "GLDX";
    first.Granularity = 3;
    first.Interval = 1;
    first.AddChartItem(ItemOf({"202612171430", 10, 11, 9, 10}));
    View->UpdateChartWithReplySnap(first);
    // The first reply waits in m_heldReply for its partner, so the chart has no points yet.
    EXPECT_TRUE(View->m_heldReply != nullptr);
    EXPECT_EQ(View->Chart().GetPointCount(0), 0);
}

// An empty symbol asks for nothing itself: the window's own chart (here a
// chart file) is loaded again, and without a symbol there the symbol entry
// opens.
TEST_F(ChartRequests, AnEmptySymbolReloadsTheWindowsOwnChartOrAsksForOne)
{
    View->m_strSettingsFile = L"saved.chr";
    View->m_strSettingsSection = L"Chart-X";
    WritePrivateProfileString(L"Chart-X", L"ChartRqstSym", L"SLVX", L"saved.chr");
    View->SwitchChartSymbol(L"", L"*", true, false, true);
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "SLVX");
    EXPECT_TRUE(View->m_bModified);
    EXPECT_TRUE(Hub.General.empty());

    // With the symbol emptied in the file, the reload has nothing to ask for and the view falls
    // back to the symbol entry.
    WritePrivateProfileString(L"Chart-X", L"ChartRqstSym", L"", L"saved.chr");
    MSG drained{};
    // Requests for the symbol entry that are already queued are removed first, so the one found
    // below can only come from the switch that follows.
    while (::PeekMessage(&drained, View->m_hWnd, WM_USER + 1, WM_USER + 1, PM_REMOVE)) {
    }
    View->m_bReady = true;
    View->SwitchChartSymbol(L"", L"*", false, true, false);
    EXPECT_EQ(Hub.Charts.size(), 1u);
    MSG posted{};
    // The message is taken from the queue and not dispatched, so no dialog opens during the test.
    EXPECT_TRUE(::PeekMessage(&posted, View->m_hWnd, WM_USER + 1, WM_USER + 1, PM_REMOVE));
}

TEST_F(ChartRequests, ALinkedChartTellsItsGroup)
{
    Hub.Group = 3;
    View->SwitchChartSymbol(L"GLDX", L"Q", true, false, false);
    ASSERT_EQ(Hub.General.size(), 1u);
    EXPECT_EQ(Hub.General[0].first, 21);
    // Symbol and exchange are joined by a dot and the group number comes last: GLDX, Q and group 3
    // give this text.
    EXPECT_EQ(Hub.General[0].second, "GLDX.Q, ,3");
}

// A chart chosen in the symbol entry while the hub link is down: nothing is
// asked, the chart-kind commands still answer, and the chart chosen is the
// one asked for again once the link is back.
TEST_F(ChartRequests, AChartChosenWithoutTheHubIsTheOneAskedForOnceTheLinkIsBack)
{
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    Hub.Connected = false;
    // The request for GLDX is dropped from the list, so the checks below count only what is asked
    // after the link went down.
    Hub.Charts.clear();
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"SLVX";
        dialog.m_strExchange = L"*";
        dialog.m_nChartType = CQELChartView::ChartDaily;
        dialog.m_nGranularity = 6;
        dialog.m_nInterval = 1;
        dialog.m_nDuration = -1;
        dialog.m_nFields = 1;
        return static_cast<INT_PTR>(IDOK);
    };
    // SendMessage returns after the handler has run, so the dialog's choices are already applied
    // on the next line.
    View->SendMessage(WM_USER + 1, 0, 0);
    EXPECT_TRUE(Hub.Charts.empty());
    EXPECT_TRUE(Hub.General.empty());
    EXPECT_EQ(View->m_nChartKind, CQELChartView::ChartDaily);
    EXPECT_EQ(View->m_nChartKindUnits, 7);
    EXPECT_EQ(View->m_strTrendSymbol, L"SLVX");

    Hub.Connected = true;
    View->RenewChartRequests();
    ASSERT_EQ(Hub.Charts.size(), 1u);
    EXPECT_EQ(Hub.Charts[0].Sym, "SLVX");
    // Granularity 6 was set only in the dialog, so the renewed request is built from that choice
    // and not from the GLDX chart before it.
    EXPECT_EQ(Hub.Charts[0].Granularity, 6);
    EXPECT_EQ(Hub.Quotes.back().symbol, L"SLVX");
    EXPECT_EQ(Hub.Quotes.back().flag, 1);
    // The chart-kind commands answer at once, as they did before.
    View->SwitchToBar();
    ASSERT_EQ(Hub.Charts.size(), 2u);
    EXPECT_EQ(Hub.Charts[1].Sym, "SLVX");
    EXPECT_EQ(Hub.Charts[1].Granularity, 3);
}

// Another symbol chosen in the symbol entry of an overlaid chart: the
// overlay goes from the chart with its series, and the new chart is drawn
// alone.
TEST_F(ChartRequests, ASymbolChosenOnAnOverlaidChartTakesTheOverlayOff)
{
    View->m_strSettingsFile = L"overlaid.chr";
    View->m_strSettingsSection = L"Chart-X";
    for (const auto& [key, value] : {std::pair{L"ChartRqstSym", L"GLDX"}, {L"ChartRqstGranularity", L"3"},
                                     {L"ChartRqstInterval", L"1"}, {L"ChartType", L"11"}, {L"OL", L"1"},
                                     {L"OLSymbol", L"SLVX"}})
        WritePrivateProfileString(L"Chart-X", key, value, L"overlaid.chr");
    View->LoadChartFile(false);
    ASSERT_EQ(View->m_sentRqsts.size(), 2u);
    // Answers one symbol with two one-minute bars, newest first, using the granularity and
    // interval of the request so that the reply is accepted.
    const auto answer = [&](const char* sym) {
        CChartRplyMsg reply;
        reply.Sym = sym;
        reply.Granularity = 3;
        reply.Interval = 1;
        reply.QuoteEntitlement0 = 127;
        reply.AddChartItem(ItemOf({"202612171431", 10, 11, 9, 10.5}));
        reply.AddChartItem(ItemOf({"202612171430", 10, 11, 9, 10}));
        View->UpdateChartWithReplySnap(reply);
    };
    answer("GLDX");
    // The overlay's series exists only after this second reply, because the first is held until
    // both are there.
    answer("SLVX");
    ASSERT_GE(View->Chart().FindSeriesIndex(L"OL"), 0);

    View->RunDialog = [](CQELDlgBaseData& dialog) {
        dialog.m_strSymbol = L"PLTX";
        dialog.m_nChartType = CQELChartView::ChartIntraday;
        dialog.m_nGranularity = 3;
        dialog.m_nInterval = 1;
        dialog.m_nDuration = -1;
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_USER + 1, 0, 0);
    EXPECT_FALSE(View->m_bOverlay);
    // A single request means that the PLTX reply is drawn at once, with no partner to wait for.
    ASSERT_EQ(View->m_sentRqsts.size(), 1u);
    EXPECT_EQ(View->m_sentRqsts[0].Sym, "PLTX");
    answer("PLTX");
    // An index of -1 means there is no such series: the overlay's own series has gone, not just
    // its flag.
    EXPECT_EQ(View->Chart().FindSeriesIndex(L"OL"), -1);
    EXPECT_EQ(View->Chart().GetPointCount(0), 2);
}

// The chart dialog's caption as each way of opening it shows it: the symbol
// entry of a window without a chart, the chart command on a chart of the
// window's section, and on a chart opened from a chart file.
TEST_F(ChartRequests, TheChartDialogsCaptionNamesTheChartFileItEdits)
{
    // It is static so that both lambdas can use it without a capture; the timer callback must
    // convert to a plain function pointer.
    static CString caption;
    View->RunDialog = [](CQELDlgBaseData& dialog) {
        // Emptied on each run, so a dialog that never appears cannot pass with the caption of the
        // one before.
        caption.Empty();
        // DoModal blocks this function, so the dialog is read and closed from a timer that its own
        // message loop dispatches.
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) {
            const HWND active = ::GetActiveWindow();
            // Ticks that come before the dialog is the active window find no symbol edit and do
            // nothing; the next tick tries again.
            if (active == nullptr || ::GetDlgItem(active, CQELDlgBaseData::SymbolEdit) == nullptr)
                return;
            // The caption is read before Cancel is requested. Cancel is posted, not sent, so the
            // callback returns before the dialog handles it.
            CWnd::FromHandle(active)->GetWindowText(caption);
            ::PostMessage(active, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                          reinterpret_cast<LPARAM>(::GetDlgItem(active, IDCANCEL)));
        });
        const INT_PTR answer = dialog.DoModal();
        ::KillTimer(nullptr, timer);
        return answer;
    };
    View->SendMessage(WM_USER + 1, 0, 0);
    EXPECT_EQ(caption, L"New Chart");
    View->SwitchChartSymbol(L"GLDX", L"*", false, false, false);
    View->SendMessage(WM_COMMAND, ID_CHART_DIALOG);
    EXPECT_EQ(caption, L"Chart");
    // The file needs a symbol before it is dropped, so that there is a chart to open from it.
    WritePrivateProfileString(L"Chart-X", L"ChartRqstSym", L"GLDX", L"gold.chr");
    View->DropFiles({L"gold.chr"});
    ASSERT_EQ(View->m_strSettingsFile, L"gold.chr");
    View->SendMessage(WM_COMMAND, ID_CHART_DIALOG);
    // The file's name is added once the view's settings come from a chart file; the window's own
    // section above gave the plain caption.
    EXPECT_EQ(caption, L"Chart - gold.chr");
}

} // namespace
