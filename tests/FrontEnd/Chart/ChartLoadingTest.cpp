// Loading a chart from a chart file or the window's section: what is asked
// of the hub, the live charts' times, spreads, the overlay's colour, and
// the split and join of a symbol and its exchange.
#include "ChartTestSupport.h"

#include "FrontEnd/Manager/net/SpreadRow.h"
#include "Platform/Core/Profile.h"

#include <algorithm>
#include <functional>

namespace {

// Each test writes its settings with Key and then has the view load them, so the keys must be in
// place before the load call.
class ChartLoading : public ChartViewTest {
protected:
    void SetUp() override
    {
        ChartViewTest::SetUp();
        View->m_strSettingsFile = L"load.chr";
        View->m_strSettingsSection = L"Chart-X";
        // Stands in for the symbol entry: it counts the request and answers with a cancel, so no
        // dialog waits for input and no symbol is chosen.
        View->RunDialog = [this](CQELDlgBaseData&) {
            ++Entries;
            return static_cast<INT_PTR>(IDCANCEL);
        };
    }
    // The key comes first, unlike in the profile function it calls, so that file and section can
    // be left to their defaults.
    void Key(const wchar_t* key, const wchar_t* value, const wchar_t* file = L"load.chr",
             const wchar_t* section = L"Chart-X")
    {
        WritePrivateProfileString(section, key, value, file);
    }
    int Entries = 0;
};

TEST_F(ChartLoading, AFileWithoutASymbolOpensTheSymbolEntry)
{
    Key(L"ChartType", L"11");
    View->LoadChartFile(true);
    // The entry is counted once the pending messages have run.
    qel::gui::PumpPending();
    EXPECT_EQ(Entries, 1);
    EXPECT_TRUE(Hub.Charts.empty());
}

TEST_F(ChartLoading, LiveChartsAskForTodayWhateverTheyHold)
{
    // Type 11 asks for today only when its live key is 1 and otherwise uses the stored times. Type
    // 9 asks for today even with its key at 0. Type 12 gets midnight of today for both start and
    // end, the others the whole day up to 23:59:59.
    const struct {
        const wchar_t *type, *liveKey, *live;
        const char *start, *end;
    } cases[] = {
        {L"11", L"BS_Live", L"1", "20261217000000", "20261217235959"},
        {L"11", L"BS_Live", L"0", "20260102093000", "20260102160000"},
        {L"12", L"DS_Live", L"1", "20261217000000", "20261217000000"},
        {L"6", L"TS_Live", L"1", "20261217000000", "20261217235959"},
        {L"9", L"TS_Live", L"0", "20261217000000", "20261217235959"},
    };
    for (const auto& c : cases) {
        // The cases use different live keys, so one left over from an earlier row could change the
        // result of the next.
        std::filesystem::remove("load.chr");
        Key(L"ChartRqstSym", L"GLDX");
        Key(L"ChartRqstStartTime", L"20260102093000");
        Key(L"ChartRqstEndTime", L"20260102160000");
        Key(L"ChartRqstGranularity", L"3");
        Key(L"ChartType", c.type);
        Key(c.liveKey, c.live);
        Hub.Charts.clear();
        View->LoadChartFile(false);
        ASSERT_EQ(Hub.Charts.size(), 1u) << CStringA(c.type).GetString();
        EXPECT_EQ(Hub.Charts[0].Sym, "GLDX");
        EXPECT_EQ(Hub.Charts[0].StartTime, c.start) << CStringA(c.type).GetString();
        EXPECT_EQ(Hub.Charts[0].EndTime, c.end) << CStringA(c.type).GetString();
    }
}

TEST_F(ChartLoading, ASpreadSymbolLoadsTheSpreadAndAnUnknownOneOpensTheEntry)
{
    ASSERT_TRUE(WriteGldxSpread(L"NAME:1"));
    // The '&' marks the name of a spread, and the '~' is read back as ':', so this loads "NAME:1".
    Key(L"ChartRqstSym", L"&NAME~1");
    Key(L"BarLine", L"1");
    View->LoadChartFile(false);
    EXPECT_TRUE(View->m_bSpread);
    EXPECT_EQ(View->m_strSpreadName, L"NAME:1");
    EXPECT_EQ(View->m_strSpreadLeg1, L"GLDX");
    // The answer is queued before the load, so that the message box for the unknown spread finds
    // it and does not wait.
    qel::gui::QueueMessageBoxAnswer(IDOK);
    Key(L"ChartRqstSym", L"&OTHER");
    View->LoadChartFile(false);
    qel::gui::PumpPending();
    // One entry in all: the spread that was found opened none.
    EXPECT_EQ(Entries, 1);
}

TEST_F(ChartLoading, AMissingOverlayColourDependsOnTheReader)
{
    Key(L"ChartRqstSym", L"GLDX");
    Key(L"OL", L"1");
    Key(L"OLSymbol", L"SLVX");
    View->LoadChartFile(false);
    EXPECT_TRUE(View->m_bOverlay);
    // LoadChartFile falls back to black when the colour key is missing, whereas LoadFromSection
    // takes the grey checked at the end.
    EXPECT_EQ(View->m_clrOverlay, RGB(0, 0, 0));
    Key(L"ChartRqstSym", L"GLDX", L".\\$QelLast.ini", L"Chart-4");
    Key(L"Saved", L"1", L".\\$QelLast.ini", L"Chart-4");
    Key(L"OL", L"1", L".\\$QelLast.ini", L"Chart-4");
    Key(L"OLSymbol", L"SLVX", L".\\$QelLast.ini", L"Chart-4");
    View->m_strSettingsFile = L".\\$QelLast.ini";
    View->m_strSettingsSection = L"Chart-4";
    View->LoadFromSection(CString());
    // Without a main frame the section is the default window's: no symbol.
    qel::gui::PumpPending();
    EXPECT_EQ(Entries, 1);
    View->LoadFromSection(L"GLDX");
    // The load moved the view to section Chart-0, so the overlay keys for the next load are
    // written there and not to Chart-4.
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-0");
    Key(L"OL", L"1", L".\\$QelLast.ini", L"Chart-0");
    Key(L"OLSymbol", L"SLVX", L".\\$QelLast.ini", L"Chart-0");
    // The symbol passed in is split at its dot, into GLDX and the exchange 'T'.
    View->LoadFromSection(L"GLDX.T");
    EXPECT_EQ(View->m_chartRqst.Sym, "GLDX");
    EXPECT_EQ(View->m_chartRqst.Exch, 'T');
    EXPECT_TRUE(View->m_bOverlay);
    EXPECT_EQ(View->m_clrOverlay, RGB(50, 50, 50));
}

TEST_F(ChartLoading, SymbolsSplitAndJoinWithTheirExchange)
{
    // An exchange is a single letter after a dot, also when ".CA" follows it. Two letters, as in
    // BRK.AB, are part of the symbol, and neither a symbol that starts with '=' nor one with
    // nothing before the dot is split. Without an exchange the result is "*".
    const struct {
        const wchar_t *full, *symbol, *exchange;
        bool found;
    } cases[] = {
        {L"ABC.T.CA", L"ABC.CA", L"T", true}, {L"IBM.N", L"IBM", L"N", true}, {L"IBM", L"IBM", L"*", false},
        {L"=X.N", L"=X.N", L"*", false},      {L".N", L".N", L"*", false},    {L"BRK.AB", L"BRK.AB", L"*", false},
    };
    for (const auto& c : cases) {
        CString symbol, exchange;
        EXPECT_EQ(SplitSymbolExchange(c.full, symbol, exchange), c.found) << CStringA(c.full).GetString();
        EXPECT_EQ(symbol, c.symbol);
        EXPECT_EQ(exchange, c.exchange);
    }
    // Joining puts the exchange before the ".CA", the reverse of the first row above.
    EXPECT_EQ(GetFullSymbol(L"ABC.CA", 'T'), L"ABC.T.CA");
    EXPECT_EQ(GetFullSymbol(L"IBM", 'N'), L"IBM.N");
    EXPECT_EQ(GetFullSymbol(L"IBM", '*'), L"IBM");
    // "*" is normally left off; the third argument has it written out. An exchange of 0 adds
    // nothing, and an empty symbol stays empty.
    EXPECT_EQ(GetFullSymbol(L"IBM", '*', true), L"IBM.*");
    EXPECT_EQ(GetFullSymbol(L"IBM", 0), L"IBM");
    EXPECT_EQ(GetFullSymbol(L"", 'N'), L"");
}

TEST_F(ChartLoading, TheRequestIsCheckedBeforeItGoes)
{
    CChartRqstMsg request;
    // A request without a symbol is refused. Other bad values are corrected in place and the
    // request passes: a blank exchange becomes '*', an interval of 0 becomes 1, and negative
    // durations and granularities become 0.
    EXPECT_FALSE(View->ValidateChartRequest(request));
    request.Sym = "IBM";
    request.Exch = ' ';
    request.Interval = 0;
    request.Duration = -4;
    request.Granularity = -1;
    EXPECT_TRUE(View->ValidateChartRequest(request));
    EXPECT_EQ(request.Exch, '*');
    EXPECT_EQ(request.Interval, 1);
    EXPECT_EQ(request.Duration, 0);
    EXPECT_EQ(request.Granularity, 0);
}

TEST_F(ChartLoading, AnnouncingALoadedChartLinksItsSymbol)
{
    Hub.Group = 2;
    Key(L"ChartRqstSym", L"GLDX");
    Key(L"ChartRqstExch", L"N");
    View->LoadChartFile(true);
    ASSERT_EQ(Hub.General.size(), 1u);
    EXPECT_EQ(Hub.General[0].first, 21);
    // The text is the symbol joined with its exchange, a blank field and the hub's group, which
    // was set to 2 above.
    EXPECT_EQ(Hub.General[0].second, "GLDX.N, ,2");
    EXPECT_EQ(View->m_strChartKey, L"GLDX.N");
}

TEST_F(ChartLoading, EveryChartAskedOfTheHubIsWrittenToTheRequestLog)
{
    const struct {
        const char* what;
        const wchar_t* from;
        std::function<void(CQELChartView&)> ask;
    } cases[] = {
        {"a chart file", L"++++Registering New Chart++++ From LoadChartFile",
         [](CQELChartView& view) { view.LoadChartFile(false); }},
        {"a new symbol", L"++++Registering New Spread Chart++++ From Switch Chart Symbol",
         [](CQELChartView& view) { view.SwitchChartSymbol(L"GLDX", L"*", false, true, false); }},
        {"bars", L"++++Registering New Chart++++ From SwitchToBar", [](CQELChartView& view) {
             view.LoadChartFile(false);
             // No reply arrives in this test, so the chart is marked ready by hand before it
             // switches to bars.
             view.m_bReady = true;
             view.SwitchToBar();
         }},
    };
    Key(L"ChartRqstSym", L"GLDX");
    Key(L"ChartRqstGranularity", L"3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQELDebugWindow log;
        View->m_pDebugLog = &log;
        c.ask(*View);
        // The log is local to this pass of the loop, so the view must let go of it before it is
        // destroyed.
        View->m_pDebugLog = nullptr;
        const std::vector<CString> lines(log.Lines().begin(), log.Lines().end());
        // The search starts from the heading, because the "bars" case loads a chart file first and
        // that request is logged before it.
        const auto from = std::find(lines.begin(), lines.end(), CString(c.from));
        ASSERT_NE(from, lines.end());
        // The heading and the two lines after it must exist before from[1] and from[2] are read.
        ASSERT_GE(lines.end() - from, 3);
        EXPECT_EQ(from[1], L"**************Chart Information Sent****************");
        EXPECT_EQ(from[2], L"Symbol: GLDX");
        // Once for each request sent, never twice.
        EXPECT_EQ(std::count(from, lines.end(), CString(L"**************Chart Information Sent****************")), 1);
    }
}

} // namespace
