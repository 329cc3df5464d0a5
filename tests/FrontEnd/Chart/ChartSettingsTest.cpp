// The chart's settings section: the writer's key order and forms, the
// readers' defaults and their handling of untrusted values, the Saved and
// SavedFile marks, and the save commands and questions.
#include "ChartTestSupport.h"

#include "FrontEnd/Chart/ChartResource.h"
#include "FrontEnd/Chart/MainFrame.h"
#include "Platform/Core/Profile.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Binary mode keeps the "\r\n" pairs, so a comparison sees the exact bytes the writer put down. A
// file that cannot be opened reads as an empty string and shows up as an ordinary mismatch.
std::string ReadAll(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file, so no key of an earlier round stays behind. The folder must exist
// already, since an output stream does not create it.
void WriteAll(const char* path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Puts a main frame behind the base fixture's view, so that the view has a window section of its
// own to read its marks from and write them to.
class ChartSettings : public ChartViewTest {
protected:
    void SetUp() override
    {
        ChartViewTest::SetUp();
        // "Chart-3" stands for an ordinary chart window. "Chart-0", the default window, follows
        // other rules, and "Chart-X" is the section inside a chart file.
        Frame.m_strSection = L"Chart-3";
        View->m_pMainFrame = &Frame;
    }
    void TearDown() override
    {
        // The frame is a member of this class while the view comes from the base, so the view lets
        // go of it before the base's teardown runs.
        View->m_pMainFrame = nullptr;
        ChartViewTest::TearDown();
    }
    // "locked/gld.chr" holding an old chart, in a folder that cannot be
    // written. A folder's mode does not hold for root: there the file's
    // lock cannot be made instead, which fails the write the same way.
    static void LockChartFile()
    {
        std::filesystem::create_directories("locked");
        // The old content has to be in place before the folder loses its write permission, because
        // a normal user could not create the file afterwards.
        WriteAll("locked/gld.chr", "[Chart-X]\r\nChartRqstSym=OLD\r\n");
        chmod("locked", 0555);
        if (geteuid() == 0)
            std::filesystem::create_directories("locked/gld.chr.lock");
    }
    // A one-bar GLDX chart of 5-minute bars on the view.
    void ShowGldx()
    {
        // Bars are given newest first. The two numbers after the symbol are the granularity and
        // the interval, which the writer puts out as ChartRqstGranularity=3 and
        // ChartRqstInterval=5.
        ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday,
                  {{"202612171430", 10, 11, 9, 10.5, 300}, {"202612171425", 10, 10.5, 9.5, 10, 200}});
        // These request fields are set by hand so that the saved ChartRqst keys have known values;
        // the expected text of the whole-section test depends on each of them.
        View->m_chartRqst.Exch = '*';
        View->m_chartRqst.RqstFields = 1;
        View->m_chartRqst.Duration = 1;
        View->m_chartRqst.StartTime = "20261217000000";
        View->m_chartRqst.EndTime = "20261217235959";
        View->m_nBarType = 1;
    }
    CQELMainFrame Frame;
};

TEST_F(ChartSettings, ASavedSectionHasTheKeyTableOrderAndReadsBackEqual)
{
    ShowGldx();
    // One option is moved off its default so that the saved flags are not all defaults: the
    // defaults 1110000 become GeneralSettings=1100000.
    View->m_bGeneral[2] = false;
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L"gold.chr"));
    // Fractions are stored as scaled integers: a zoom of 0.03 points per pixel is 3000, a repaint
    // buffer of 0.01 is 1, and a zoom step of 0.2 is 20. Plain colour keys hold red, green and
    // blue, while a study holds one COLORREF number with red in the low byte: 65280 is 0x00FF00,
    // the green of MainColor, and 16776960 is 0xFFFF00, the 0 255 255 of VolumeColor.
    const std::string expected =
        "[Chart-X]\r\n"
        "ShowTitle=1\r\nShowMenu=1\r\nShowStatus=0\r\nZoomPointsPerPixel=3000\r\nRepaintBuffer=1\r\n"
        "TopBottomBuffer=10\r\nChartRqstSym=GLDX\r\nChartRqstExch=*\r\nOL=0\r\nOLLeft=1\r\n"
        "ChartRqstFields=1\r\nChartRqstDuration=1\r\nChartRqstStartTime=20261217000000\r\n"
        "ChartRqstEndTime=20261217235959\r\nChartRqstGranularity=3\r\nChartRqstInterval=5\r\n"
        "ShowLastTickBox=1\r\nChartType=11\r\nBarLine=0\r\nPercent=0\r\nActiveDataView=1 0 0\r\n"
        "StartDayHour=8\r\nStartDayMin=30\r\nEndDayHour=16\r\nEndDayMin=30\r\nDataChopped=1200\r\n"
        "DataMax=1800\r\nZoomInc=20\r\nColonInTime=0\r\nDailyLine=1\r\nDateLabel=1\r\n"
        "DS_Live=1\r\nDS_LastCntl=0\r\nDS_IntervalCntl=0\r\nBS_Live=1\r\nBS_LastCntl=0\r\nBS_Interval=1\r\n"
        "TS_Live=1\r\nTS_LastCntl=0\r\nDrawTitle=1\r\nShowSectionValue=1\r\nSnapCrossHair=1\r\n"
        "PrevDayCloseLine=1\r\nExtendTrendlines=0\r\nTabstop=0\r\nTopmost=0\r\nTimeRange=0\r\n"
        "RangeStart=093000\r\nRangeEnd=160000\r\nMainAxisStartPos=0\r\nMainAxisEndPos=100\r\n"
        "VertAxisColor=255 255 255\r\nHorzAxisColor=255 255 255\r\nGridColor=47 47 47\r\nBKColor=0 0 0\r\n"
        "MainColor=0 255 0\r\nVolumeColor=0 255 255\r\nHorzGridVisable=1\r\nVertGridVisable=1\r\n"
        "UseComma=1\r\nBarType=1\r\nUseVolumeColor=1\r\nDrawBorders=1\r\nTheme=0\r\n"
        "GeneralSettings=1100000\r\nBarUpColor=0 255 0\r\nBarDownColor=255 0 0\r\nBarEvenColor=255 255 255\r\n"
        "PrevDayLineColor=0 255 0\r\nTradePtLineColor=0 128 255\r\n"
        "Studies=ID_DATA1:0:0:65280|VOL:0:1:16776960|\r\nLines=\r\nSectionPos=0|80|80|100|\r\n"
        "PointSize=8\r\nBoldItalic=0\r\nFaceName=Arial\r\nTitleBoldItalic=0\r\nTitlePointSize=8\r\n"
        "TitleFaceName=Arial\r\n";
    EXPECT_EQ(ReadAll("gold.chr"), expected);

    // Read back into a fresh view: the same section again.
    View->m_bGeneral[2] = true;
    // The option now holds the reverse of what the file says, so finding it false after the load
    // proves that the file's value was taken. The file and section fields are what
    // LoadViewSettings reads from.
    View->m_strSettingsFile = L"gold.chr";
    View->m_strSettingsSection = L"Chart-X";
    View->LoadViewSettings();
    EXPECT_FALSE(View->m_bGeneral[2]);
    // A second file name keeps the keys of the first save from standing in for any that this save
    // might leave out.
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L"again.chr"));
    EXPECT_EQ(ReadAll("again.chr"), expected);
}

TEST_F(ChartSettings, AnEmptySectionReadsEveryDefault)
{
    // The test never writes this file, so each key is absent and each reader has to fall back to
    // its default.
    View->m_strSettingsFile = L"empty.chr";
    View->m_strSettingsSection = L"Chart-X";
    // The values set here differ from the defaults on purpose: an absent key must put the default
    // back, not leave the member as it was.
    View->m_dZoomInc = 0.5;
    View->m_bColonInTime = true;
    View->m_nTitlePointSize = 30;
    View->m_bDrawTitle = false;
    View->LoadViewSettings();
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dZoomPointsPerPixel, 0.03);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dTopBottomBuffer, 0.10);
    EXPECT_DOUBLE_EQ(View->m_dlgChartProp.m_dRepaintBuffer, 0.01);
    EXPECT_DOUBLE_EQ(View->m_dZoomInc, 0.2);
    EXPECT_FALSE(View->m_bColonInTime);
    EXPECT_TRUE(View->m_bDrawTitle);
    EXPECT_EQ(View->m_nTitlePointSize, 8);
    EXPECT_EQ(View->m_strTitleFace, L"Arial");
    EXPECT_EQ(View->m_strRangeStart, "093000");
    EXPECT_EQ(View->m_strRangeEnd, "160000");
    EXPECT_EQ(View->m_nVolThreshold, 1000000u);
    EXPECT_TRUE(View->m_bSizeHundreds);
    // With no GeneralSettings key the first three title options are on and the other four off.
    const bool options[7] = {true, true, true, false, false, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(View->m_bGeneral[i], options[i]) << i;
}

TEST_F(ChartSettings, TheTitleOptionsOfGeneralSettingsRoundTrip)
{
    ShowGldx();
    // One digit stands for each option, in index order. As the strip below shows, index 0 is the
    // symbol, 1 the last price, 3 the bid and ask, and 4 their sizes.
    WritePrivateProfileString(L"Chart-X", L"GeneralSettings", L"1101100", L"opts.chr");
    View->m_strSettingsFile = L"opts.chr";
    View->m_strSettingsSection = L"Chart-X";
    View->LoadViewSettings();
    const bool shown[7] = {true, true, false, true, true, false, false};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(View->m_bGeneral[i], shown[i]) << i;
    View->m_main = {};
    View->m_main.last = 10.5;
    View->m_main.bid = 10.25;
    View->m_main.ask = 10.75;
    View->m_main.bidSize = 300;
    View->m_main.askSize = 250;
    // The net change is set as well but must stay out of the strip, since options 2, 5 and 6 are
    // off.
    View->m_dNetChange = 1.25;
    // Sizes are shown in hundreds where they divide evenly, and the star marks that mode: 300
    // becomes 3, while 250 is not a whole number of hundreds and stays 250.
    EXPECT_EQ(View->TitleStripText(), L"GLDX 10.50 10.25x10.75 3x250* VOL");
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L"opts.chr"));
    EXPECT_EQ(GetPrivateProfileString(L"Chart-X", L"GeneralSettings", L"", L"opts.chr"), L"1101100");
    // A shorter value leaves the options after it as they were.
    WritePrivateProfileString(L"Chart-X", L"GeneralSettings", L"01", L"opts.chr");
    // "01" sets only options 0 and 1. Option 3 is still on from the "1101100" loaded before,
    // unlike a missing key, which brings back the defaults.
    View->LoadViewSettings();
    EXPECT_FALSE(View->m_bGeneral[0]);
    EXPECT_TRUE(View->m_bGeneral[1]);
    EXPECT_TRUE(View->m_bGeneral[3]);
}

// The section's UseComma reaches the value labels: the main section's
// readout groups the price's thousands only when the file says so (the
// view takes the separator from the user's locale).
TEST_F(ChartSettings, TheSectionsUseCommaGroupsTheValueLabels)
{
    for (const bool comma : {true, false}) {
        SCOPED_TRACE(comma ? "UseComma=1" : "UseComma=0");
        // The file is written anew in each pass, so UseComma=1 from the first pass cannot reach
        // the second.
        WriteAll("comma.chr", std::string("[Chart-X]\r\nShowSectionValue=1\r\nUseComma=") + (comma ? "1" : "0")
                                  + "\r\n");
        View->m_strSettingsFile = L"comma.chr";
        View->m_strSettingsSection = L"Chart-X";
        View->LoadViewSettings();
        ShowReply("BIGX", 3, 5, CQELChartView::ChartIntraday,
                  {{"202612171430", 1234, 1240, 1230, 1234.5, 300}, {"202612171425", 1230, 1235, 1229, 1234, 200}});
        // Set by hand after the chart is filled, so the result does not depend on the locale of
        // the machine that runs the test.
        View->m_strThousandSep = L",";
        const CString readout = View->SectionReadout(0);
        // The spaces on both sides make the search match a complete number, not the beginning of a
        // longer one such as 1234.50.
        EXPECT_GE(readout.Find(comma ? L" 1,234 " : L" 1234 "), 0) << CStringA(readout).GetString();
    }
}

TEST_F(ChartSettings, TheTitleStripGroupsTheLastPriceOnlyWithUseComma)
{
    ShowGldx();
    View->m_strThousandSep = L",";
    // Only the last price and the sizes are on. With the symbol off, the text starts with the
    // space that stands before the price.
    const bool options[7] = {false, true, false, false, true, false, false};
    std::copy(std::begin(options), std::end(options), View->m_bGeneral);
    View->m_main = {};
    View->m_main.last = 1234567.5;
    // The tick gives the sign in front of the price: '+' and '-' are shown as they are, and 0
    // further down shows no sign at all.
    View->m_main.tick = '+';
    View->m_main.bidSize = 1200;
    View->m_main.askSize = 150;
    View->m_bUseComma = true;
    View->m_bSizeHundreds = true;
    EXPECT_EQ(View->TitleStripText(), L" +1,234,567.50 12x150* VOL");
    // Below one thousand there is nothing to group, so the separator must not appear even with
    // UseComma on.
    View->m_main.last = 999.25;
    View->m_main.tick = '-';
    EXPECT_EQ(View->TitleStripText(), L" -999.25 12x150* VOL");
    View->m_main.last = 1234.5;
    View->m_main.tick = 0;
    View->m_bUseComma = false;
    // With hundreds off, both sizes are written in full and the star goes away: 1200x150 instead
    // of 12x150*.
    View->m_bSizeHundreds = false;
    EXPECT_EQ(View->TitleStripText(), L" 1234.50 1200x150 VOL");
}

TEST_F(ChartSettings, TheTitleStripSignsTheLastPriceByTheQuotesTickDirection)
{
    // Quotes carry 'U' and 'D' (or '?' with the direction taken from the
    // price's move); the strip's sign follows them.
    ShowGldx();
    View->m_chartRqst.Sym = "GLDX";
    const bool options[7] = {false, true, false, false, false, false, false};
    std::copy(std::begin(options), std::end(options), View->m_bGeneral);
    View->m_bUseComma = false;
    // The rows depend on their order, because a '?' is judged against the price of the row before:
    // 10.50 after 10.25 is up, 10.50 again keeps the plus, and 10.00 is down.
    const struct {
        double last;
        char tick;
        const wchar_t* text;
    } cases[] = {
        {10.75, 'U', L" +10.75 VOL"},
        {10.25, 'D', L" -10.25 VOL"},
        {10.50, '?', L" +10.50 VOL"}, // above the last one: up
        {10.50, '?', L" +10.50 VOL"}, // unchanged: keeps its direction
        {10.00, '?', L" -10.00 VOL"},
    };
    for (const auto& c : cases) {
        // The quote goes in through the view's own update path, so the direction kept between
        // quotes is tested too, not just the text made from it.
        View->UpdateChartWithQuote(TradeQuote("GLDX", "143100", c.last, 100, c.tick));
        EXPECT_STREQ(CStringA(View->TitleStripText()).GetString(), CStringA(c.text).GetString()) << c.tick;
    }
}

TEST_F(ChartSettings, ANewChartsTitleStripIsEmptyUntilItsPointsCome)
{
    ShowGldx();
    View->m_main.last = 10.5;
    // The strip must have text first, or finding it empty after the change of chart would prove
    // nothing.
    ASSERT_FALSE(View->TitleStripText().IsEmpty());
    ASSERT_TRUE(View->UpdateChartProperties(false));
    EXPECT_EQ(View->TitleStripText(), L"");
    ShowReply("GLDX", 3, 5, CQELChartView::ChartIntraday, {{"202612171430", 10, 11, 9, 10.5, 300}});
    EXPECT_NE(View->TitleStripText().Find(L"GLDX"), -1);
}

TEST_F(ChartSettings, ThePricePanelSpansMainAxisStartToEndPos)
{
    ShowGldx();
    View->m_strSettingsFile = L"span.chr";
    View->m_strSettingsSection = L"Chart-X";
    CQELTChart& chart = View->Chart();
    const CRect plot = chart.PlotRect();
    // The price panel's share of the height with the volume panel under it.
    const int share = plot.Height() - plot.Height() / 5;
    // Writes the two positions and lets the view read its properties again, so that the span
    // arrives from the file as it does for a user's chart.
    const auto load = [&](const wchar_t* start, const wchar_t* end) {
        WritePrivateProfileString(L"Chart-X", L"MainAxisStartPos", start, L"span.chr");
        WritePrivateProfileString(L"Chart-X", L"MainAxisEndPos", end, L"span.chr");
        View->InitUpdateChartProperties();
    };
    // The percentages apply to the price panel's share, not to the whole plot. With a plot 500
    // pixels high the share is 400, so 10 to 60 runs from 40 to 240 below the top.
    load(L"10", L"60");
    EXPECT_EQ(chart.GetMainPanelSpan(), std::make_pair(10, 60));
    EXPECT_EQ(chart.PanelRect(0).top, plot.top + share * 10 / 100);
    EXPECT_EQ(chart.PanelRect(0).bottom, plot.top + share * 60 / 100);
    EXPECT_EQ(chart.PanelRect(1).bottom, plot.bottom); // the volume panel stays
    // What the writer always writes fills the share.
    load(L"0", L"100");
    EXPECT_EQ(chart.PanelRect(0).top, plot.top);
    EXPECT_EQ(chart.PanelRect(0).bottom, plot.top + share);
    // An unusable pair gives the whole share, not the last span.
    for (const auto& [start, end] : {std::pair{L"70", L"20"}, {L"-5", L"500"}}) {
        // A usable span is loaded before each bad pair. Without it, a span left over from the last
        // load could not be told from a reset to 0 and 100. The pairs cover a start past the end
        // and values outside 0 to 100.
        load(L"10", L"60");
        load(start, end);
        EXPECT_EQ(chart.GetMainPanelSpan(), std::make_pair(0, 100)) << CStringA(start).GetString();
    }
    // Panel places that fit take over.
    load(L"10", L"60");
    // SectionPos has one pair for each of the two panels, so it wins over the 10 to 60 span. Its
    // percentages are of the whole plot height: 70 of a 500 pixel plot ends at 350, not at 70
    // percent of the 400 pixel share.
    WritePrivateProfileString(L"Chart-X", L"SectionPos", L"0|70|70|100|", L"span.chr");
    View->InitUpdateChartProperties();
    EXPECT_EQ(chart.PanelRect(0).top, plot.top);
    EXPECT_EQ(chart.PanelRect(0).bottom, plot.top + plot.Height() * 70 / 100);
}

TEST_F(ChartSettings, StudiesOfBothFormsFindTheirPanelsAndNamesKeepTheirColons)
{
    ShowGldx();
    View->m_strSettingsFile = L"studies.chr";
    View->m_strSettingsSection = L"Chart-X";
    // The first two entries have the short form, name and colour, and the third the long one,
    // whose third field is the panel. A colon separates fields, so a colon inside a name is kept
    // as "~" in the file.
    WritePrivateProfileString(L"Chart-X", L"Studies", L"MACD 12:255|SMA 9:65280|A~B:0:0:255|", L"studies.chr");
    // Taken before the load, because the next new panel gets the old panel count as its index.
    // MACD names no panel and must land there, while SMA, also without one, belongs on the price
    // panel.
    const int panels = View->Chart().GetPanelCount();
    View->LoadStudies();
    CQELTChart& chart = View->Chart();
    const PlotSeries* macd = chart.GetSeriesByTitle(L"MACD 12");
    const PlotSeries* sma = chart.GetSeriesByTitle(L"SMA 9");
    const PlotSeries* named = chart.GetSeriesByTitle(L"A:B");
    ASSERT_NE(macd, nullptr);
    ASSERT_NE(sma, nullptr);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(macd->panel, panels);
    EXPECT_EQ(macd->colour, 255u);
    EXPECT_EQ(sma->panel, 0);
    EXPECT_EQ(named->panel, 0);
    // Written back with the "~".
    ASSERT_TRUE(View->SaveSettings(L"Chart-X", L"studies.chr"));
    // If the name went back with a plain colon, the next read would split "A:B" into two fields.
    EXPECT_NE(GetPrivateProfileString(L"Chart-X", L"Studies", L"", L"studies.chr").Find(L"A~B:0:0:255|"), -1);
}

// The chart control works out no study values, so a study keeps no points:
// it is kept in the file all the same, and comes back each time the file
// is opened again.
TEST_F(ChartSettings, StudiesOpenedAndAddedComeBackFromTheFileAtEveryReopen)
{
    // A study with several lines joins its colours with "^". The -1 leaves the third colour open;
    // the saves below must hold a real one in its place, 32768.
    WriteAll("studies.chr", "[Chart-X]\r\nChartRqstSym=GLDX\r\nChartType=11\r\n"
                            "Studies=ID_DATA1:0:0:65280|BOL20:0:0:255^16711680^-1|\r\n");
    Parent.ShowWindow(SW_SHOW);
    View->OpenChartFile(L"studies.chr");
    // Opening the file is not enough: the settings and studies are read when the reply brings the
    // chart's first points.
    ShowGldx();
    // Stands in for the user who types a code and presses OK. The cast on a reference throws if
    // the command runs any other dialog.
    View->RunCommandDialog = [](CDialog& dialog) {
        dynamic_cast<CQELDlgStudy&>(dialog).m_strCode = L"RSI";
        return static_cast<INT_PTR>(IDOK);
    };
    View->SendMessage(WM_COMMAND, ID_CHART_STUDY);
    ASSERT_GE(View->Chart().FindSeriesIndex(L"RSI"), 0);
    ASSERT_TRUE(View->m_bModified);
    ASSERT_EQ(View->SaveChart(), 0);
    // The second round opens a file written from an already reopened chart, which catches a study
    // that survives one save but not the next.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const CString saved = GetPrivateProfileString(L"Chart-X", L"Studies", L"", L"studies.chr");
        EXPECT_NE(saved.Find(L"|BOL20:0:0:255^16711680^32768|"), -1) << CStringA(saved).GetString();
        // The RSI is saved with the panel it was given, 2, since the price has panel 0 and the
        // volume panel 1.
        EXPECT_NE(saved.Find(L"|RSI:0:2:"), -1) << CStringA(saved).GetString();
        // Opened again as the open command does, and its chart's reply.
        View->OpenChartFile(L"studies.chr");
        ShowGldx();
        const CQELTChart& chart = View->Chart();
        const int bands = chart.FindSeriesIndex(L"BOL20"), rsi = chart.FindSeriesIndex(L"RSI");
        ASSERT_GE(bands, 2);
        ASSERT_GE(rsi, 2);
        EXPECT_EQ(chart.GetSeries(bands)->panel, 0);
        EXPECT_EQ(chart.GetSeries(rsi)->panel, 2);
        View->m_bModified = true;
        ASSERT_EQ(View->SaveChart(), 0);
    }
}

TEST_F(ChartSettings, AStudyRemovedLeavesTheNextItsOwnColours)
{
    // The RSI entry's panel is -1, which gives it a panel of its own, so removing by section below
    // takes out this study alone.
    WriteAll("two.chr", "[Chart-X]\r\nChartRqstSym=GLDX\r\nChartType=11\r\n"
                        "Studies=ID_DATA1:0:0:65280|RSI:0:-1:128|BOL20:0:0:255^16711680^-1|\r\n");
    View->OpenChartFile(L"two.chr");
    ShowGldx();
    const int rsi = View->Chart().FindSeriesIndex(L"RSI");
    ASSERT_EQ(rsi, 2);
    // The context menu's section (the right press names it), then its
    // remove command: the bands move down into the removed study's place.
    View->m_nMenuSection = View->Chart().GetSeries(rsi)->panel;
    View->OnRemoveStudy();
    // The bands held the place after the RSI and now stand at its index, 2. Colours kept by index
    // would give them the RSI's 128 here.
    ASSERT_EQ(View->Chart().FindSeriesIndex(L"BOL20"), 2);
    ASSERT_EQ(View->SaveChart(), 0);
    // The bands keep their own three colours. VOL is listed although the file did not name it,
    // since the chart has a volume series.
    EXPECT_STREQ(CStringA(GetPrivateProfileString(L"Chart-X", L"Studies", L"", L"two.chr")).GetString(),
                 "ID_DATA1:0:0:65280|BOL20:0:0:255^16711680^32768|VOL:0:1:16776960|");
}

// The value axes' colour reaches the study panels too, which hold their own
// axis colours from the file's studies.
TEST_F(ChartSettings, TheAxesColourReachesTheStudyPanels)
{
    WriteAll("rsi.chr", "[Chart-X]\r\nChartRqstSym=GLDX\r\nChartType=11\r\n"
                        "Studies=ID_DATA1:0:0:65280|RSI:0:-1:128|\r\n");
    View->OpenChartFile(L"rsi.chr");
    ShowGldx();
    const int rsi = View->Chart().FindSeriesIndex(L"RSI");
    ASSERT_GE(rsi, 0);
    const int panel = View->Chart().GetSeries(rsi)->panel;
    ASSERT_GE(panel, 1);
    const COLORREF chosen = RGB(70, 80, 90);
    // The study panel must not have the chosen colour already, or the last check would pass
    // without the command doing anything.
    ASSERT_NE(View->Chart().GetAxisColour(panel), chosen);
    View->RunColourDialog = [&](COLORREF& colour) {
        colour = chosen;
        return true;
    };
    // The command is given on the price panel, so the study panel can change only if the colour is
    // passed on to every panel.
    View->m_nMenuSection = 0;
    View->SendMessage(WM_COMMAND, ID_CHART_AXES_COLOUR);
    EXPECT_EQ(View->Chart().AxisColor, chosen);
    EXPECT_EQ(View->Chart().GetAxisColour(panel), chosen);
}

TEST_F(ChartSettings, UntrustedListsLoadWithoutACrashAndOutOfRangeIndexesAreDropped)
{
    ShowGldx();
    View->m_strSettingsFile = L"bad.chr";
    View->m_strSettingsSection = L"Chart-X";
    std::string studies = "Studies=";
    for (int i = 0; i < 500; ++i)
        studies += "S" + std::to_string(i) + ":99:7|";
    // Only 12.5:0:255 may survive in Lines. The others have a value that is not a finite number, a
    // panel index of 99 or -6, or a colour too big for 32 bits. SectionPos ends in half a pair;
    // there the test only asks that the load returns.
    WriteAll("bad.chr", "[Chart-X]\r\n" + studies.substr(0, 5008) + "\r\n"
                        "Lines=nan:3:0|inf:0:0|1e999:0:0|12.5:0:255|13:99:0|14:-6:0|15:0:99999999999|\r\n"
                        "SectionPos=0|50|50|\r\n");
    const int series = View->Chart().GetSeriesCount();
    View->LoadStudies();
    View->LoadLines();
    View->LoadSectionPos();
    CQELTChart& chart = View->Chart();
    // The list read cut at 1023 characters: fewer than 500 studies, each
    // on a panel of its own since panel 7 is not the chart's.
    EXPECT_GT(chart.GetSeriesCount(), series);
    // The names grow with the index: S0 to S9 take 8 characters each, S10 to S99 take 9, and the
    // rest 10. The first hundred use 890 of the 1023 characters, so about 113 whole entries fit.
    EXPECT_LT(chart.GetSeriesCount() - series, 200);
    ASSERT_EQ(chart.HLines.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.HLines[0].value, 12.5);
    EXPECT_EQ(chart.HLines[0].colour, 255u);
}

TEST_F(ChartSettings, SectionPositionsApplyOnlyWithOnePairAPanel)
{
    ShowGldx();
    View->m_strSettingsFile = L"pos.chr";
    View->m_strSettingsSection = L"Chart-X";
    const auto before = View->Chart().GetPanelPositions();
    // Three pairs for a chart of two panels: the list is refused as a whole and not applied to the
    // first two.
    WritePrivateProfileString(L"Chart-X", L"SectionPos", L"0|60|60|70|70|100|", L"pos.chr");
    View->LoadSectionPos();
    EXPECT_EQ(View->Chart().GetPanelPositions(), before);
    // Two complete pairs fit the two panels, and the text that is not a number after them does no
    // harm.
    WritePrivateProfileString(L"Chart-X", L"SectionPos", L"0|60|60|100|junk", L"pos.chr");
    View->LoadSectionPos();
    const std::vector<std::pair<int, int>> applied = {{0, 60}, {60, 100}};
    EXPECT_EQ(View->Chart().GetPanelPositions(), applied);
}

TEST_F(ChartSettings, FontSizesOutsideTheirRangeReadAsEight)
{
    // One size lies above the range and one below it. Both fall back to 8 and are not moved to the
    // nearest limit.
    WritePrivateProfileString(L"Chart-0", L"TitlePointSize", L"120", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"PointSize", L"0", L".\\$QelLast.ini");
    ShowGldx();
    EXPECT_EQ(View->m_nTitlePointSize, 8);
    EXPECT_EQ(View->m_nPointSize, 8);
}

TEST_F(ChartSettings, TheDefaultWindowWritesNoOverlayAndNoLines)
{
    ShowGldx();
    View->m_bOverlay = true;
    View->m_strOverlaySym = L"OVR";
    View->Chart().HLines.push_back({10.0, 0, 255});
    ASSERT_TRUE(View->SaveSettings(L"Chart-0", L"default.ini"));
    EXPECT_EQ(GetPrivateProfileString(L"Chart-0", L"OL", L"", L"default.ini"), L"0");
    // The fallback "none" tells a key that was not written from one written with an empty value.
    EXPECT_EQ(GetPrivateProfileString(L"Chart-0", L"OLSymbol", L"none", L"default.ini"), L"none");
    EXPECT_EQ(GetPrivateProfileString(L"Chart-0", L"Lines", L"none", L"default.ini"), L"none");
    // The view has not changed since the first save; the section name alone decides that the
    // overlay and the line are written now. The line is stored as value, panel and colour, with
    // three decimals: 10.000:0:255.
    ASSERT_TRUE(View->SaveSettings(L"Chart-5", L"default.ini"));
    EXPECT_EQ(GetPrivateProfileString(L"Chart-5", L"OLSymbol", L"", L"default.ini"), L"OVR");
    EXPECT_EQ(GetPrivateProfileString(L"Chart-5", L"Lines", L"", L"default.ini"), L"10.000:0:255|");
}

TEST_F(ChartSettings, TheDefaultWindowNeverReadsSavedAndAnotherFollowsIt)
{
    // Marks that would send any other window to x.chr. The default window has to stay with its own
    // section and ignore them.
    WritePrivateProfileString(L"Chart-0", L"Saved", L"2", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-0", L"SavedFile", L"x.chr", L".\\$QelLast.ini");
    Frame.m_strSection = L"Chart-0";
    View->TakeSettingsLocation();
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-0");
    EXPECT_EQ(View->m_strSettingsFile, L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-3", L"Saved", L"2", L".\\$QelLast.ini");
    WritePrivateProfileString(L"Chart-3", L"SavedFile", L"Charts\\gld.chr", L".\\$QelLast.ini");
    Frame.m_strSection = L"Chart-3";
    View->TakeSettingsLocation();
    // Saved=2 sends the view to the file named by SavedFile, and inside a chart file the section
    // is Chart-X whatever the window's own section is called.
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-X");
    EXPECT_EQ(View->m_strSettingsFile, L"Charts\\gld.chr");
    // SavedFile still names gld.chr, but with Saved=1 it no longer counts and the window reads its
    // own section.
    WritePrivateProfileString(L"Chart-3", L"Saved", L"1", L".\\$QelLast.ini");
    View->TakeSettingsLocation();
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-3");
}

TEST_F(ChartSettings, SavedKeysFollowTheKind)
{
    View->m_strSettingsFile = L"Charts\\gld.chr";
    const struct {
        int kind;
        const wchar_t* saved;
        const wchar_t* file;
    } cases[] = {{2, L"2", L"Charts\\gld.chr"}, {1, L"1", L".\\$QelLast.ini"}, {7, L"0", L".\\$QelLast.ini"}};
    // The settings file stays Charts\gld.chr throughout, so the ini name in the last two rows
    // comes from the kind alone. A kind the writer does not know, such as 7, is written as 0.
    for (const auto& c : cases) {
        ASSERT_TRUE(View->WriteSavedKeys(c.kind));
        EXPECT_EQ(GetPrivateProfileString(L"Chart-3", L"Saved", L"", L".\\$QelLast.ini"), c.saved) << c.kind;
        EXPECT_EQ(GetPrivateProfileString(L"Chart-3", L"SavedFile", L"", L".\\$QelLast.ini"), c.file) << c.kind;
    }
}

// ------------------------------------------------------------------ saving

TEST_F(ChartSettings, FractionsOfAnOpenedChartFileAreSavedBackAsTheyWere)
{
    // Each value times its scale lands just below the integer (0.29 x 100 is
    // 28.999...): a save that cut the fraction took one off at every save.
    const struct {
        const wchar_t* key;
        const wchar_t* value;
    } keys[] = {{L"ZoomInc", L"29"}, {L"RepaintBuffer", L"57"}, {L"TopBottomBuffer", L"58"},
                {L"ZoomPointsPerPixel", L"7"}};
    std::string file = "[Chart-X]\r\nChartRqstSym=GLDX\r\nChartType=11\r\n";
    for (const auto& k : keys)
        file += CStringA(k.key).GetString() + std::string("=") + CStringA(k.value).GetString() + "\r\n";
    WriteAll("fractions.chr", file);
    // Each round opens what the round before saved, so a loss of one per save would add up: 29,
    // then 28, then 27.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Opened as the open command does; its reply's first points read the
        // view's settings from the file.
        View->OpenChartFile(L"fractions.chr");
        ShowGldx();
        // Proves that the file was read: the default is 0.2, and a save of untouched defaults
        // would say nothing about rounding.
        ASSERT_DOUBLE_EQ(View->m_dZoomInc, 0.29);
        View->m_bModified = true;
        ASSERT_EQ(View->SaveChart(), 0);
        for (const auto& k : keys)
            EXPECT_EQ(GetPrivateProfileString(L"Chart-X", k.key, L"", L"fractions.chr"), k.value)
                << CStringA(k.key).GetString();
    }
}


TEST_F(ChartSettings, SaveOfAChartInItsSectionAsksForAFileAndCancelKeepsItModified)
{
    ShowGldx();
    View->m_strSettingsFile = L".\\$QelLast.ini";
    View->m_strSettingsSection = L"Chart-3";
    View->m_bModified = true;
    int dialogs = 0;
    // Returning false is the user's Cancel. The counter shows that Save, for a chart not yet kept
    // in a file of its own, turns to the file dialog exactly once.
    View->RunSaveDialog = [&](CString&) {
        ++dialogs;
        return false;
    };
    // 2 means that the chart was not saved. The mark and the section must then be as before, so
    // that a later save or close still knows of the change.
    EXPECT_EQ(View->SaveChart(), 2);
    EXPECT_EQ(dialogs, 1);
    EXPECT_TRUE(View->m_bModified);
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-3");
}

TEST_F(ChartSettings, SaveAsWritesChartXClearsTheMarkAndRestoresTheFolder)
{
    ShowGldx();
    View->m_bModified = true;
    const std::filesystem::path folder = std::filesystem::current_path();
    std::filesystem::create_directories("elsewhere");
    // Changes the current folder as a file dialog may do, and therefore hands back a full path.
    // The settings file is named relative to the current folder, so a folder left changed would
    // send later reads and writes elsewhere.
    View->RunSaveDialog = [&](CString& path) {
        std::filesystem::current_path("elsewhere");
        path = (folder / "gld.chr").wstring().c_str();
        return true;
    };
    EXPECT_EQ(View->SaveChartAs(), 0);
    EXPECT_EQ(std::filesystem::current_path(), folder);
    EXPECT_FALSE(View->m_bModified);
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-X");
    EXPECT_EQ(GetPrivateProfileString(L"Chart-X", L"ChartRqstSym", L"", L"gld.chr"), L"GLDX");
}

TEST_F(ChartSettings, ClosingAsksOnlyForAChartFileAndYesSavesIntoIt)
{
    ShowGldx();
    std::vector<CString> asked;
    int answer = IDCANCEL;
    // The answer is captured by reference, so the assignments below change what the same handler
    // replies.
    View->AskQuestion = [&](const CString& text, UINT) {
        asked.push_back(text);
        return answer;
    };
    View->RunSaveDialog = [](CString&) {
        ADD_FAILURE() << "no dialog for a chart kept in a file";
        return false;
    };
    View->m_bModified = true;
    View->m_strSettingsFile = L".\\$QelLast.ini";
    // 1 lets the close go on without a save. A chart kept in the ini is not asked about, even when
    // it is modified.
    EXPECT_EQ(View->PromptSaveOnClose(), 1);
    EXPECT_TRUE(asked.empty());

    // The path mixes both kinds of slash; the question must show only the name after the last one,
    // whichever kind it is.
    View->m_strSettingsFile = L"Charts/sub\\gld.chr";
    View->m_strSettingsSection = L"Chart-X";
    std::filesystem::create_directories("Charts");
    // Cancel gives 2, which stops the close; No gives 1 and Yes with a successful save gives 0.
    EXPECT_EQ(View->PromptSaveOnClose(), 2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], L"Save changes to gld.chr?");
    answer = IDNO;
    EXPECT_EQ(View->PromptSaveOnClose(), 1);
    answer = IDYES;
    View->m_strSettingsFile = L"gld.chr";
    EXPECT_EQ(View->PromptSaveOnClose(), 0);
    EXPECT_FALSE(View->m_bModified);
    EXPECT_EQ(GetPrivateProfileString(L"Chart-X", L"ChartRqstInterval", L"", L"gld.chr"), L"5");
}

TEST_F(ChartSettings, ASaveIntoAReadOnlyFolderLeavesTheOldFileWhole)
{
    ShowGldx();
    LockChartFile();
    EXPECT_FALSE(View->SaveSettings(L"Chart-X", L"locked/gld.chr"));
    // The folder is made writable again so that it can be removed after the test.
    chmod("locked", 0755);
    // The writer must not empty or cut the old file before it knows that the new one can be
    // written.
    EXPECT_EQ(ReadAll("locked/gld.chr"), "[Chart-X]\r\nChartRqstSym=OLD\r\n");
}

TEST_F(ChartSettings, ASaveThatCannotBeWrittenIsToldAndKeepsTheChartModified)
{
    ShowGldx();
    LockChartFile();
    std::vector<CString> told;
    // The same hook carries questions and plain messages, and the style tells them apart.
    // MB_YESNOCANCEL is 3, made of two bits that other button styles use singly, so the whole
    // value is compared and not just tested for being nonzero.
    View->AskQuestion = [&](const CString& text, UINT style) {
        told.push_back(text);
        return (style & MB_YESNOCANCEL) == MB_YESNOCANCEL ? IDYES : IDOK;
    };

    // Yes to the question on closing: the close stops, nothing is lost.
    View->m_strSettingsFile = L"locked/gld.chr";
    View->m_strSettingsSection = L"Chart-X";
    View->m_bModified = true;
    EXPECT_EQ(View->PromptSaveOnClose(), 2);
    EXPECT_TRUE(View->m_bModified);
    // The question comes first and the message about the failed save second.
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], L"The chart could not be saved to gld.chr. It stays marked as changed.");

    // Save As into the locked folder: the chart stays where it was.
    View->m_strSettingsFile = L".\\$QelLast.ini";
    View->m_strSettingsSection = L"Chart-3";
    View->RunSaveDialog = [](CString& path) {
        path = L"locked/gld.chr";
        return true;
    };
    // The chart is in its window section, so Save goes through the dialog. The new file and
    // section may be taken over only after the write has worked; otherwise the view would point at
    // a file that does not hold the chart.
    EXPECT_EQ(View->SaveChart(), 2);
    EXPECT_TRUE(View->m_bModified);
    EXPECT_EQ(View->m_strSettingsFile, L".\\$QelLast.ini");
    EXPECT_EQ(View->m_strSettingsSection, L"Chart-3");
    // Just one more text than before: Save asks no question of its own, it only reports the
    // failure.
    EXPECT_EQ(told.size(), 3u);
    chmod("locked", 0755);
    EXPECT_EQ(ReadAll("locked/gld.chr"), "[Chart-X]\r\nChartRqstSym=OLD\r\n");
}

TEST_F(ChartSettings, ClosingTheFrameStopsOnCancelAndWritesTheMarkOtherwise)
{
    ShowGldx();
    View->m_strSettingsFile = L"gld.chr";
    View->m_strSettingsSection = L"Chart-X";
    // The frame asks its view when it closes, so the link is needed in this direction too, besides
    // the view's pointer set in SetUp.
    Frame.SetView(View);
    View->AskQuestion = [](const CString&, UINT) { return IDCANCEL; };
    EXPECT_FALSE(Frame.SaveChartOnClose());
    View->AskQuestion = [](const CString&, UINT) { return IDNO; };
    // No skips the save, but the window's marks are written all the same, so that the next start
    // finds the chart file again.
    EXPECT_TRUE(Frame.SaveChartOnClose());
    EXPECT_EQ(GetPrivateProfileString(L"Chart-3", L"Saved", L"", L".\\$QelLast.ini"), L"2");
    EXPECT_EQ(GetPrivateProfileString(L"Chart-3", L"SavedFile", L"", L".\\$QelLast.ini"), L"gld.chr");
    Frame.SetView(nullptr);
}

} // namespace

namespace {

using ChartPriceTexts = ChartViewTest;

// General's price options shape the price texts of a new chart: a spread
// of GLDX at 20 minus SLVX at 30.25, whose quote gave no decimals of its
// own.
TEST_F(ChartPriceTexts, GeneralsPriceOptionsShapeTheSpreadsReadout)
{
    struct Case {
        const wchar_t *parentheses, *decPrices, *precision, *minPrecision;
        const wchar_t* price;
    };
    // The spread is 20 - 30.25 = -10.25. DecPrices=1 uses the symbol's decimals, here none, and
    // gives -10. With DecPrices=0 and MinPrecision=1, Precision becomes a lower bound: 1 still
    // shows both digits of .25, and 4 pads them to .2500.
    const Case cases[] = {
        {L"0", L"1", L"4", L"0", L"-10"},     // the symbol's own decimals
        {L"1", L"1", L"4", L"0", L"(10)"},    // a negative value in parentheses
        {L"0", L"0", L"3", L"0", L"-10.250"}, // Precision's decimals
        {L"1", L"0", L"2", L"0", L"(10.25)"},
        {L"0", L"0", L"1", L"1", L"-10.25"},  // up to six decimals, zeros dropped
        {L"0", L"0", L"4", L"1", L"-10.2500"},
    };
    ASSERT_TRUE(WriteGldxSpread(L"GLDSPR"));
    for (const Case& c : cases) {
        SCOPED_TRACE(CStringA(c.price).GetString());
        WritePrivateProfileString(L"General", L"Parentheses", c.parentheses, L".\\$QelLast.ini");
        WritePrivateProfileString(L"General", L"DecPrices", c.decPrices, L".\\$QelLast.ini");
        WritePrivateProfileString(L"General", L"Precision", c.precision, L".\\$QelLast.ini");
        WritePrivateProfileString(L"General", L"MinPrecision", c.minPrecision, L".\\$QelLast.ini");
        // The view is closed and opened anew after the options are written, since they are to
        // shape the texts of a new chart.
        View->DestroyWindow();
        OpenView();
        ASSERT_TRUE(AskGldxSpreadChart(*View, L"GLDSPR"));
        // Each leg of the spread gets its own reply. Both bars carry the same time, so together
        // they make the one point checked below, and equal open, high, low and close leave no
        // doubt about the value.
        for (const auto& [sym, close] : {std::pair{"GLDX", 20.0}, std::pair{"SLVX", 30.25}}) {
            CChartRplyMsg reply;
            reply.Sym = sym;
            reply.Granularity = 3;
            reply.Interval = 1;
            reply.QuoteEntitlement0 = 127;
            reply.AddChartItem(ItemOf({"202612171431", close, close, close, close}));
            View->UpdateChartWithReplySnap(reply);
        }
        ASSERT_EQ(View->Chart().GetPointCount(0), 1);
        View->m_bShowSectionValue = true;
        const CString readout = View->SectionReadout(0);
        const CString expected = CString(L" ") + c.price + L" ";
        // Comparing the end of the readout, with a space on each side of the price, keeps -10 from
        // passing for -10.250 and catches a stray sign or parenthesis.
        EXPECT_EQ(readout.Right(expected.GetLength()), expected) << CStringA(readout).GetString();
    }
}

} // namespace
