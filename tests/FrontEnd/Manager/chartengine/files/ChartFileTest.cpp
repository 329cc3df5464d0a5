// The whole-chart file: its bytes against a golden file, the round trip,
// the versions, hostile files and failed saves.
#include "ChartFileTestSupport.h"

#include "FrontEnd/Manager/chartengine/indicators/IndPropDlg.h"
#include "FrontEnd/Manager/chartengine/indicators/Indicator.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyErrorChannel.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudyTironeLevels.h"

#include <cfloat>
#include <csignal>
#include <random>
#include <sys/resource.h>

namespace {

// The bytes after the alert-line section of the small chart: one anchor,
// block 500 with the vertical line, block 501 with the overlay.
constexpr size_t kSmallTail = 224 + (8 + 4 + 224 + 464) + (8 + 4 + 212);

std::string GoldenPath() { return std::string(QEL_CHART_FILES_TEST_DATA) + "/small-chart.scx"; }

// A file of another version made of a version-10 file: the control state
// record cut to that version's length, and nothing after the alert lines
// before version 10.
std::string AsVersion(const std::string& v10, int version, size_t tail)
{
    // The cut starts right after the part of the record that the version has. Version 6 keeps 290
    // bytes, so 222 go from offset 294 on; version 9 keeps 508, so the last four go, which hold
    // PeriodCode; versions 10 and 11 keep all 512 and lose nothing.
    std::string out = v10;
    PutInt32At(out, 0, version);
    const int stateBytes = chartfile::ControlStateBytes(version);
    out.erase(4 + static_cast<size_t>(stateBytes), static_cast<size_t>(512 - stateBytes));
    // The tail is measured from the end of the string, so the bytes already taken out near the
    // front do not shift it. Its length comes from the caller because it grows with the studies on
    // the chart.
    if (version < 10)
        out.erase(out.size() - tail);
    return out;
}

// What a refused load must leave as it was.
struct Snapshot {
    // Names, sizes and the visible range are compared, not contents: two charts of the same shape
    // with other prices or note texts count as equal.
    std::string layout;
    CString symbol;
    std::vector<size_t> counts;
    int first = 0, last = 0;
    bool operator==(const Snapshot&) const = default;
};

} // namespace

class ChartFile : public ChartFileTest {
protected:
    Snapshot Take() const
    {
        Snapshot s{Layout(), chart.m_Symbol, {}, chart.m_FirstVisible, chart.m_LastVisible};
        // The counts form one flat list: per panel the four section sizes, then the record count
        // of each series, and the alert lines at the very end. Which number belongs to which panel
        // follows from the layout text, which is compared along with them.
        for (const CChartPanel* p : chart.m_Panels) {
            s.counts.push_back(p->textAreas.size());
            s.counts.push_back(p->lineStudies.size());
            s.counts.push_back(p->horizontalLines.size());
            s.counts.push_back(p->overlays.size());
            for (const CSeries* series : p->seriesList)
                s.counts.push_back(series->records.size());
        }
        s.counts.push_back(chart.m_AlertLines.size());
        return s;
    }
    // Loads the bytes as a whole chart; a refusal must leave the chart as
    // it was and show exactly one box.
    int LoadRefusedOrNot(const std::string& bytes, const char* what)
    {
        const Snapshot before = Take();
        // The two places a message can land are emptied at different times. owner.errors is
        // cleared before the load and left filled so that the caller can read the text;
        // QuietBoxes() is cleared after it, so its share survives in boxes alone. The checks here
        // bound the count loosely, and a caller that wants exactly one message compares boxes
        // itself.
        owner.errors.clear();
        const int result = LoadChartBytes(&chart, L"/charts/bad.scx", bytes, 1);
        boxes = owner.errors.size() + QuietBoxes().size();
        if (result == -1) {
            EXPECT_TRUE(Take() == before) << what;
            // One refusal message (a version warning may come before it).
            EXPECT_LE(owner.errors.size(), 1u) << what;
            EXPECT_GE(boxes, 1u) << what;
        }
        QuietBoxes().clear();
        return result;
    }
    size_t boxes = 0;
};

// With QEL_WRITE_GOLDEN set, the golden file is first rewritten from this very save, so the
// comparison then holds by itself and the checks by hand are what still tests the bytes. They walk
// the file with a running offset that grows by the size of each part checked, so one wrong size
// makes everything after it fail too.
TEST_F(ChartFile, TheSmallChartWritesTheGoldenBytes)
{
    BuildSmallChart();
    const std::string b = SaveBytes();
    if (std::getenv("QEL_WRITE_GOLDEN") != nullptr)
        WriteBytes(GoldenPath(), b);
    EXPECT_EQ(b, ReadBytes(GoldenPath())) << "the golden file differs";

    ASSERT_EQ(Int32At(b, 0), 10);
    EXPECT_EQ(TextAt(b, 4), "GLDX");
    EXPECT_EQ(Int32At(b, 4 + 288), 2); // PanelCount
    EXPECT_EQ(Int32At(b, 4 + 292), chart.m_FontSize);
    EXPECT_EQ(Int32At(b, 4 + 508), 1); // PeriodCode
    // Every pad byte of the control state record is zero.
    for (size_t pad : {201u, 202u, 203u, 246u, 247u, 253u, 254u, 255u, 278u, 279u, 286u, 287u, 497u, 498u, 499u,
             505u, 506u, 507u})
        EXPECT_EQ(b[4 + pad], 0) << pad;

    // Panel 0: five series (SMA last, with "GROUP" for the chart's symbol).
    size_t at = 516;
    // The panels start at 516, after the 4-byte version and the 512-byte control state record. A
    // panel entry is 24 bytes: two doubles, then the number of its series at 16.
    EXPECT_DOUBLE_EQ(DoubleAt(b, at), 0);
    ASSERT_EQ(Int32At(b, at + 16), 5);
    at += 24;
    const char* names[5] = {"GLDX.open", "GLDX.high", "GLDX.low", "GLDX.close", "SMA 1"};
    for (const char* name : names) {
        EXPECT_EQ(TextAt(b, at), name);
        // A series is 648 bytes with its two counts at the end, followed by 224 bytes per
        // parameter and 16 per record. The step at the end of the loop uses the counts read here,
        // so it fits both the price series (648 + 3 x 16 = 696 bytes) and the indicator, which has
        // parameters.
        const int params = Int32At(b, at + 640);
        const int records = Int32At(b, at + 644);
        if (std::string(name) == "SMA 1") {
            EXPECT_EQ(Int32At(b, at + 404), 497);
            EXPECT_EQ(params, 2);
            // A parameter keeps its text at 0, its real value at 208 and its whole number at 216.
            // The average has two: the source series, and the symbol together with the 14 periods.
            EXPECT_EQ(TextAt(b, at + 648), "GLDX.close");
            EXPECT_EQ(TextAt(b, at + 648 + 224), "GROUP");
            EXPECT_DOUBLE_EQ(DoubleAt(b, at + 648 + 224 + 208), 14);
            EXPECT_EQ(Int32At(b, at + 648 + 224 + 216), 14);
        } else {
            EXPECT_EQ(params, 0);
            EXPECT_EQ(records, 3);
            EXPECT_DOUBLE_EQ(DoubleAt(b, at + 648 + 8), Day(0)); // value, then JDate
        }
        at += 648 + 224 * static_cast<size_t>(params) + 16 * static_cast<size_t>(records);
    }
    // Four counted sections close a panel: text areas, symbol objects, line studies and horizontal
    // lines. An empty section still takes the four bytes of its count, which is why the walk steps
    // over a zero here.
    EXPECT_EQ(Int32At(b, at), 1); // text areas
    EXPECT_EQ(TextAt(b, at + 4), "Note 1");
    EXPECT_EQ(TextAt(b, at + 4 + 201), "Breakout");
    at += 4 + 464;
    EXPECT_EQ(Int32At(b, at), 0); // symbol objects
    at += 4;
    EXPECT_EQ(Int32At(b, at), 1); // line studies: the trend line, not the vertical one
    EXPECT_EQ(TextAt(b, at + 4), "TrendLine");
    EXPECT_EQ(TextAt(b, at + 4 + 201), "Trend Line");
    at += 4 + 464;
    EXPECT_EQ(Int32At(b, at), 1); // horizontal lines
    EXPECT_DOUBLE_EQ(DoubleAt(b, at + 4), 18.5);
    at += 12;
    // Panel 1: the volume, empty sections.
    EXPECT_DOUBLE_EQ(DoubleAt(b, at + 8), 1.0);
    EXPECT_EQ(Int32At(b, at + 16), 1);
    at += 24;
    EXPECT_EQ(TextAt(b, at), "GLDX.volume");
    at += 648 + 3 * 16;
    for (int i = 0; i < 4; ++i, at += 4)
        EXPECT_EQ(Int32At(b, at), 0);
    // The alert lines belong to the chart and come once, after the last panel. An entry is 405
    // bytes: two 201-byte names, then the flags for rise and fall at 402 and 403.
    EXPECT_EQ(Int32At(b, at), 1); // alert lines
    EXPECT_EQ(TextAt(b, at + 4), "Trend Line");
    EXPECT_EQ(TextAt(b, at + 4 + 201), "GLDX.close");
    EXPECT_EQ(b[at + 4 + 402], 1);
    EXPECT_EQ(b[at + 4 + 403], 0);
    at += 4 + 405;
    // What is left must be exactly 224 + 700 + 224 = 1148 bytes, so nothing unexpected follows the
    // second block.
    ASSERT_EQ(b.size() - at, kSmallTail);
    EXPECT_EQ(TextAt(b, at), "GLDX"); // the trend line's anchors
    EXPECT_DOUBLE_EQ(DoubleAt(b, at + 208), Day(0));
    EXPECT_DOUBLE_EQ(DoubleAt(b, at + 216), Day(2));
    at += 224;
    EXPECT_EQ(Int32At(b, at), 500);
    // A block's length counts its own four bytes and the count, but not the tag before it: 4 + 4 +
    // 224 + 464 = 696. The next block therefore starts at the tag + 4 + 696, which is the 700
    // bytes added below.
    EXPECT_EQ(Int32At(b, at + 4), 4 + 4 + 224 + 464);
    EXPECT_EQ(Int32At(b, at + 8), 1);
    EXPECT_EQ(Int32At(b, at + 12 + 204), 0); // PanelIndex
    EXPECT_EQ(TextAt(b, at + 12 + 224), "Vertical");
    at += 8 + 4 + 224 + 464;
    EXPECT_EQ(Int32At(b, at), 501);
    EXPECT_EQ(Int32At(b, at + 4), 4 + 4 + 212);
    EXPECT_EQ(TextAt(b, at + 12), "THMS");
    EXPECT_EQ(Int32At(b, at + 12 + 208), static_cast<int32_t>(RGB(255, 0, 255)));
}

TEST_F(ChartFile, NoPanelsAndVerticalLinesOnly)
{
    const std::string empty = SaveBytes();
    // An empty chart still has its version, control state record, alert count and both tagged
    // blocks: 4 + 512 + 4 + 12 + 12 = 544 bytes. The length of an empty block is 8, for the length
    // field and the count.
    ASSERT_EQ(empty.size(), 4u + 512 + 4 + 12 + 12);
    EXPECT_EQ(Int32At(empty, 4 + 288), 0);
    EXPECT_EQ(Int32At(empty, 516), 0); // alert lines
    EXPECT_EQ(Int32At(empty, 520), 500);
    EXPECT_EQ(Int32At(empty, 524), 8);
    EXPECT_EQ(Int32At(empty, 528), 0);
    EXPECT_EQ(Int32At(empty, 532), 501);
    EXPECT_EQ(Int32At(empty, 536), 8);
    EXPECT_EQ(Int32At(empty, 540), 0);

    chart.SetSymbol(L"GLDX");
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"GLDX.close", kSeriesLine, 0, false, 0);
    AddStudy(15, L"Vertical", 0, 0, 0, 0);
    AddStudy(15, L"Vertical 2", 1, 0, 1, 0);
    const std::string b = SaveBytes();
    const size_t sections = 516 + 24 + 648;
    EXPECT_EQ(Int32At(b, sections + 8), 0); // line studies
    // The five zero counts end at sections + 20. Vertical lines add nothing to the panel's line
    // studies or to the anchor list; their anchors travel inside block 500, so the block follows
    // the alert count directly.
    const size_t block = sections + 16 + 4;  // after the alert count, no anchors
    EXPECT_EQ(Int32At(b, block), 500);
    EXPECT_EQ(Int32At(b, block + 4), 4 + 4 + 2 * (224 + 464));
    EXPECT_EQ(Int32At(b, block + 8), 2);
}

TEST_F(ChartFile, ACustomIndicatorLoadedFromAFileTakesMoreParametersAfterItsOwn)
{
    BuildSmallChart();
    ASSERT_EQ(chart.AddIndicator(84, L"U", 0, false), 1);
    chart.FindIndicator(L"U")->paramTexts[0] = L"GLDX.close";
    // The return value is the number of parameters after the addition. The indicator starts with
    // one of its own, so these two calls give 2 and 3, and the one after loading must give 4; a
    // load that lost the parameters would start again lower.
    EXPECT_EQ(chart.AddCustomParamText(L"U", 4, L"GLDX.open"), 2);
    EXPECT_EQ(chart.AddCustomParamDouble(L"U", 25, 2.5), 3);
    const CString path = Wide(PathOf("custom.scx"));
    ASSERT_EQ(chart.SaveFile(path), 1);
    chart.ResetChart();
    ASSERT_EQ(chart.LoadFile(path), 1);
    EXPECT_TRUE(owner.errors.empty());
    // The host's next parameter follows the three the file gave back.
    EXPECT_EQ(chart.AddCustomParamInt(L"U", 9, 14), 4);
    const CIndicator* u = chart.FindIndicator(L"U");
    ASSERT_NE(u, nullptr);
    // The three lists stay equally long, and a parameter fills one of them according to its type:
    // text goes to paramTexts, a real number to paramValues, a whole number to paramKindList. The
    // other two get an empty text or a zero in that place.
    EXPECT_EQ(u->paramTexts, (std::vector<CString>{L"GLDX.close", L"GLDX.open", L"", L""}));
    EXPECT_EQ(u->paramValues, (std::vector<double>{0, 0, 2.5, 0}));
    EXPECT_EQ(u->paramKindList, (std::vector<int16_t>{0, 0, 0, 14}));
    EXPECT_EQ(u->paramKinds[3], 9);
}

TEST_F(ChartFile, SaveThenLoadGivesTheChartBack)
{
    BuildSmallChart();
    chart.m_PeriodCode = 7;
    chart.m_FirstVisible = 1;
    chart.m_LastVisible = 3;
    chart.m_ScaleType = 1;
    chart.m_BackGradientTop = RGB(1, 2, 3);
    chart.m_ReservedColor2 = RGB(4, 5, 6);
    chart.m_DarvasBoxes = 1;
    chart.SetSeriesColor(L"GLDX.close", RGB(0, 128, 255));
    // The panel's top is compared as a share of the panels' height, so the check does not depend
    // on the height in pixels being the same after the load.
    const double top1 = chart.m_Panels[1]->top / chart.m_PanelsHeight;
    const CString path = Wide(PathOf("GLDX.scx"));
    ASSERT_EQ(chart.SaveFile(path), 1);
    EXPECT_FALSE(chart.IsChanged());

    chart.ResetChart();
    // Symbol and period are set to other values before loading, so the checks below can pass just
    // if the load itself puts the saved ones back.
    chart.m_Symbol = L"OTHER";
    chart.m_PeriodCode = 1;
    ASSERT_EQ(chart.LoadFile(path), 1);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_TRUE(QuietBoxes().empty());
    EXPECT_FALSE(chart.IsChanged());
    EXPECT_FALSE(chart.m_BulkLoad);
    EXPECT_EQ(chart.m_Symbol, CString(L"GLDX"));
    EXPECT_EQ(chart.m_PeriodCode, 7);
    EXPECT_EQ(chart.m_ScaleType, 1);
    EXPECT_EQ(chart.m_BackGradientTop, RGB(1, 2, 3));
    EXPECT_EQ(chart.m_ReservedColor2, RGB(4, 5, 6));
    EXPECT_EQ(chart.m_DarvasBoxes, 1);
    EXPECT_EQ(chart.m_FirstVisible, 1);
    EXPECT_EQ(chart.m_LastVisible, 3);
    EXPECT_EQ(Layout(), "GLDX.open,GLDX.high,GLDX.low,GLDX.close,SMA 1,|GLDX.volume,");
    EXPECT_NEAR(chart.m_Panels[1]->top / chart.m_PanelsHeight, top1, 1e-9);
    EXPECT_EQ(chart.GetSeriesColor(L"GLDX.close"), RGB(0, 128, 255));
    const CSeries* close = chart.FindSeriesByName(L"GLDX.close");
    ASSERT_EQ(close->records.size(), 3u);
    EXPECT_EQ(close->seriesType, kSeriesCandle);
    EXPECT_DOUBLE_EQ(close->records[2].value, 19.5);
    EXPECT_DOUBLE_EQ(close->records[2].jdate, Day(2));
    const CIndicator* sma = chart.FindIndicator(L"SMA 1");
    ASSERT_NE(sma, nullptr);
    // In the file the second text is "GROUP", the mark for the chart's own symbol. Loading turns
    // it back into the symbol, so the mark must not show up here.
    EXPECT_EQ(sma->paramTexts, (std::vector<CString>{L"GLDX.close", L"GLDX"}));
    EXPECT_EQ(sma->paramValues, (std::vector<double>{0, 14}));
    EXPECT_EQ(sma->paramKindList, (std::vector<int16_t>{0, 14}));
    EXPECT_TRUE(sma->paramsConfirmed);
    EXPECT_EQ(sma->lineColor, RGB(255, 200, 0));
    const CChartPanel* p = chart.m_Panels[0];
    ASSERT_EQ(p->textAreas.size(), 1u);
    EXPECT_EQ(p->textAreas[0]->name, CString(L"Note 1"));
    EXPECT_EQ(p->textAreas[0]->text, CString(L"Breakout"));
    EXPECT_EQ(p->textAreas[0]->color, RGB(10, 20, 30));
    EXPECT_DOUBLE_EQ(p->textAreas[0]->startValue, 19.25);
    ASSERT_EQ(p->lineStudies.size(), 2u);
    const CCOL& trend = *p->lineStudies[0];
    EXPECT_EQ(trend.typeCode, 2);
    EXPECT_EQ(trend.name, CString(L"Trend Line"));
    EXPECT_EQ(trend.symbolTag, CString(L"GLDX"));
    // Record indexes of a study count from 1, while Day() counts from 0: the date Day(2) belongs
    // to index 3.
    EXPECT_EQ(trend.recIndex2, 3); // the third record
    EXPECT_DOUBLE_EQ(trend.value2, 19.5);
    EXPECT_DOUBLE_EQ(trend.jDate2, Day(2));
    // The vertical line comes second because it is stored in block 500, behind the panels, while
    // the trend line is stored in its panel's own section.
    const CCOL& vertical = *p->lineStudies[1];
    EXPECT_EQ(vertical.typeCode, 15);
    EXPECT_EQ(vertical.symbolTag, CString(L"GLDX"));
    EXPECT_DOUBLE_EQ(vertical.jDate1, Day(1));
    ASSERT_EQ(p->horizontalLines.size(), 1u);
    EXPECT_DOUBLE_EQ(p->horizontalLines[0].value, 18.5);
    ASSERT_EQ(chart.m_AlertLines.size(), 1u);
    EXPECT_EQ(chart.m_AlertLines[0].lineName, CString(L"Trend Line"));
    EXPECT_EQ(chart.m_AlertLines[0].seriesName, CString(L"GLDX.close"));
    EXPECT_TRUE(chart.m_AlertLines[0].onRise);
    EXPECT_FALSE(chart.m_AlertLines[0].onFall);
    ASSERT_EQ(p->overlays.size(), 1u);
    EXPECT_EQ(p->overlays[0]->name, CString(L"THMS"));
    EXPECT_EQ(p->overlays[0]->lineColor, RGB(255, 0, 255));
    // The loaded chart saves to the same bytes.
    EXPECT_EQ(SaveBytes(), ReadBytes(PathOf("GLDX.scx")));
}

// The price-style flag the window sets for a style is the 3D style the
// chart file keeps, each way.
TEST_F(ChartFile, ThePriceStyleFlagIsTheThreeDStyleTheFileKeeps)
{
    BuildSmallChart();
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        chart.SetPriceStyleFlag(flag);
        EXPECT_TRUE(chart.IsChanged());
        const CString path = Wide(PathOf("style.scx"));
        ASSERT_EQ(chart.SaveFile(path), 1);
        chart.ResetChart();
        // The opposite flag is set before loading, so a load that left the style alone would fail
        // in both rounds.
        chart.SetPriceStyleFlag(1 - flag);
        ASSERT_EQ(chart.LoadFile(path), 1);
        EXPECT_EQ(chart.m_ThreeDStyle, flag == 1);
        EXPECT_EQ(chart.m_ThreeDStyleMode, flag);
    }
}

TEST_F(ChartFile, ParametersAreRenamedAndRebound)
{
    // The lists hold parameter texts before saving and after loading. With the symbol GLDX,
    // "THMS.Close" becomes "GLDX.close": the symbol is replaced and the field name put in lower
    // case, while "Simple", which has no dot, stays. Without a chart symbol the text keeps its own
    // symbol, giving "THMS.close", and "GROUP" turns into the empty symbol.
    struct Case {
        const wchar_t* symbol;
        std::vector<CString> saved, loaded;
    } cases[] = {
        {L"GLDX", {L"THMS.Close", L"GLDX", L"THMS.HIGH", L"Simple"}, {L"GLDX.close", L"GLDX", L"GLDX.high", L"Simple"}},
        {L"", {L"THMS.Close", L"GROUP", L"x"}, {L"THMS.close", L"", L"x"}},
    };
    for (const Case& c : cases) {
        chart.ResetChart();
        chart.SetSymbol(c.symbol);
        ASSERT_EQ(chart.AddPanel(), 0);
        chart.AddSeriesToPanel(L"GLDX.close", kSeriesLine, 0, false, 0);
        ASSERT_NE(chart.AddIndicator(0, L"Simple Moving Average 2", 0, true), 0);
        CIndicator* sma = chart.FindIndicator(L"Simple Moving Average 2");
        sma->paramTexts = c.saved;
        // A stored parameter is made of one entry from each of the three lists, so they are
        // brought to the same length before the save.
        sma->paramValues.assign(c.saved.size(), 0);
        sma->paramKindList.assign(c.saved.size(), 0);
        const std::string bytes = SaveBytes();
        ASSERT_EQ(LoadChartBytes(&chart, L"x.scx", bytes, 1), 1);
        // The long name is gone after loading: the indicator comes back under the short form, with
        // its number kept, so looking it up by the old name finds nothing.
        ASSERT_EQ(chart.FindIndicator(L"Simple Moving Average 2"), nullptr);
        const CIndicator* loaded = chart.FindIndicator(L"SMA 2");
        ASSERT_NE(loaded, nullptr) << Layout();
        EXPECT_EQ(loaded->paramTexts, c.loaded);
    }
}

TEST_F(ChartFile, ARealParameterTypedAsNoNumberIsStoredAsZeroAndTheChartLoadsBack)
{
    BuildSmallChart();
    // "inf" and "nan" are words that number parsing can accept, and 1e999 is beyond the largest
    // double, about 1.8e308. What the dialog applies must be 0 in these cases, and the chart saved
    // with it must load again.
    for (const wchar_t* typed : {L"inf", L"nan", L"1e999", L"-1e999"}) {
        chart.RemoveSeries(L"BB");
        // Bollinger bands as the user adds them, their deviations typed in.
        CIndicator* bb = AddIndicatorAsTheUser(42, L"BB", 0);
        ASSERT_NE(bb, nullptr);
        ASSERT_NE(bb->Dialog, nullptr);
        CIndPropDlg& d = *bb->Dialog;
        ASSERT_TRUE(d.IsVisible());
        CIndicator::SelectComboText(d.m_Combo[0], L"GLDX.close");
        d.m_Edit[1].SetWindowText(L"2");
        d.m_Edit[2].SetWindowText(typed);
        d.OnApply();
        ASSERT_EQ(bb->paramValues.size(), 4u);
        EXPECT_EQ(bb->paramValues[2], 0.0) << qel::WideToAnsi(typed).GetString();
        const std::string bytes = SaveBytes();
        chart.ResetChart();
        ASSERT_EQ(LoadChartBytes(&chart, L"bb.scx", bytes, 1), 1) << qel::WideToAnsi(typed).GetString();
        ASSERT_NE(chart.FindIndicator(L"BB"), nullptr);
        chart.ResetChart();
        BuildSmallChart();
    }
}

TEST_F(ChartFile, AMissingFileLoadsNothingSilently)
{
    BuildSmallChart();
    const std::string before = Layout();
    // The result is the same -1 as for a refused file, but here there is no message, so a caller
    // can tell the user nothing from owner.errors.
    EXPECT_EQ(chart.LoadFile(Wide(PathOf("none.scx"))), -1);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_EQ(Layout(), before);
}

TEST_F(ChartFile, AFailedSaveNamesThePathAndKeepsTheOldFile)
{
    BuildSmallChart();
    const CString path = Wide(PathOf("kept.scx"));
    ASSERT_EQ(chart.SaveFile(path), 1);
    const std::string old = ReadBytes(PathOf("kept.scx"));

    // A folder that is not there.
    chart.SetChanged(true);
    const CString missing = Wide(PathOf("no-such-folder/GLDX.scx"));
    EXPECT_EQ(chart.SaveFile(missing), -1);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0], CString(L"IO error saving file ") + missing);
    EXPECT_TRUE(chart.IsChanged());

    // A write that fails half way (the file size limit of the process).
    chart.m_Panels[0]->textAreas[0]->text = L"changed";
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
    // ignored the write fails with an error instead. Just the soft limit is lowered, so it can be
    // raised again without special rights. Limit and handler are put back before the first check,
    // as the limit holds for the whole process and would also hit other files written by the test
    // run.
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = chart.SaveFile(path);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(owner.errors.size(), 2u);
    EXPECT_EQ(owner.errors[1], CString(L"IO error saving file ") + path);
    // The file is far longer than 1024 bytes, so the write did break off midway. That the old
    // bytes are still there means a save must not overwrite the target before the new contents are
    // complete.
    EXPECT_EQ(ReadBytes(PathOf("kept.scx")), old);
    EXPECT_TRUE(chart.IsChanged());

    if (geteuid() != 0) { // a read-only folder holds nobody back who is root
        const std::string locked = PathOf("locked");
        ASSERT_EQ(mkdir(locked.c_str(), 0500), 0);
        EXPECT_EQ(chart.SaveFile(Wide(locked + "/GLDX.scx")), -1);
        EXPECT_EQ(owner.errors.size(), 3u);
    }
}

TEST_F(ChartFile, Versions)
{
    BuildSmallChart();
    chart.m_PeriodCode = 5;
    // This second anchored line has no symbol, which tells versions 10 and 11 apart in the table:
    // version 10 drops it on loading, version 11 keeps it.
    AddStudy(2, L"Unbound", 0, 18, 1, 19)->symbolTag.Empty();
    const std::string v10 = SaveBytes();
    const size_t tail = kSmallTail + 224; // the unbound study's anchors too
    struct Case {
        int version;
        int result;
        const wchar_t* box; // the version's message, if any
        int periodCode;
        size_t studies; // in panel 0 after loading
    } cases[] = {
        {5, -1, L"File version is incompatible", 0, 0},
        {12, -1, L"newer Qel version", 0, 0},
        {6, 1, L"File version is incompatible", 1, 0},
        {9, 1, nullptr, 1, 0},
        {10, 1, nullptr, 5, 2},  // the unbound study is gone
        {11, 1, L"newer Qel version", 5, 3},
    };
    // Versions 6 and 9 load without studies because the anchors and blocks are cut off, and with
    // period 1 because their record ends before PeriodCode. Version 10 gives the trend line and
    // the vertical line, version 11 the unbound one as well. Versions 6 and 11 load in spite of
    // their message; 5 and 12 are refused with the same texts.
    for (const Case& c : cases) {
        chart.ResetChart();
        QuietBoxes().clear();
        owner.errors.clear();
        const std::string bytes = AsVersion(v10, c.version, tail);
        EXPECT_EQ(LoadChartBytes(&chart, L"v.scx", bytes, 1), c.result) << c.version;
        if (c.box != nullptr) {
            ASSERT_EQ(QuietBoxes().size(), 1u) << c.version;
            EXPECT_GE(QuietBoxes()[0].Find(c.box), 0) << c.version;
            EXPECT_GE(QuietBoxes()[0].Find(L"Chart Error"), 0);
        } else {
            EXPECT_TRUE(QuietBoxes().empty()) << c.version;
        }
        EXPECT_TRUE(owner.errors.empty()) << c.version;
        if (c.result == -1) {
            EXPECT_EQ(chart.GetUsedPanelCount(), 0) << c.version;
            continue;
        }
        EXPECT_EQ(chart.m_PeriodCode, c.periodCode) << c.version;
        EXPECT_EQ(chart.m_Panels[0]->lineStudies.size(), c.studies) << c.version;
        EXPECT_EQ(Layout(), "GLDX.open,GLDX.high,GLDX.low,GLDX.close,SMA 1,|GLDX.volume,") << c.version;
    }

    // An unknown block is skipped to its length field + its length.
    std::string bytes = v10;
    // The new block goes right before block 500. Its length of 16 includes the length field, so
    // tag and length together cover 4 + 16 = 20 bytes. Reading it one field too far or too short
    // would miss block 500, and the vertical line and the overlay would be lost.
    const size_t blocks = bytes.size() - (8 + 4 + 224 + 464) - (8 + 4 + 212);
    std::string unknown(20, '\0');
    PutInt32At(unknown, 0, 777);
    PutInt32At(unknown, 4, 16);
    bytes.insert(blocks, unknown);
    chart.ResetChart();
    ASSERT_EQ(LoadChartBytes(&chart, L"u.scx", bytes, 1), 1);
    EXPECT_EQ(chart.m_Panels[0]->overlays.size(), 1u);
    EXPECT_EQ(chart.m_Panels[0]->lineStudies.size(), 2u);
}

TEST_F(ChartFile, HostileFilesAreRefusedAndTheChartStays)
{
    BuildSmallChart();
    const std::string good = SaveBytes();
    // Four price series with three records take 4 x 696 bytes; the average adds 648 and two
    // parameters but no records. That puts the first panel's text count at 4420. The three
    // assertions below make sure the patches hit the intended fields if the layout ever changes.
    const size_t textCount = 516 + 24 + 4 * (648 + 48) + 648 + 2 * 224;
    const size_t block500 = good.size() - (8 + 4 + 224 + 464) - (8 + 4 + 212);
    const size_t block501 = good.size() - (8 + 4 + 212);
    ASSERT_EQ(Int32At(good, textCount), 1);
    ASSERT_EQ(Int32At(good, block500), 500);
    ASSERT_EQ(Int32At(good, block501), 501);

    auto patched = [&](size_t at, int32_t v) {
        std::string b = good;
        PutInt32At(b, at, v);
        return b;
    };
    // 26 panel entries, each empty.
    std::string many = good.substr(0, 516);
    PutInt32At(many, 4 + 288, 26);
    many += std::string(26 * (24 + 16) + 4, '\0');
    many += good.substr(block500 + 0, 12); // an empty block 500 ...
    PutInt32At(many, many.size() - 8, 8);
    PutInt32At(many, many.size() - 4, 0);
    std::string noZero = good;
    // The symbol's 201-byte field is filled to its last byte, which leaves no terminating zero
    // inside it.
    for (size_t i = 0; i < 201; ++i)
        noZero[4 + i] = 'A';

    struct Case {
        const char* what;
        std::string bytes;
        const wchar_t* box;
    } cases[] = {
        {"cut inside a record", good.substr(0, 516 + 24 + 100), nullptr},
        {"cut before a count", good.substr(0, textCount), nullptr},
        {"count 2^31 - 1", patched(textCount, 2147483647), nullptr},
        {"negative count", patched(textCount, -1), nullptr},
        {"block length 0", patched(block500 + 4, 0), nullptr},
        {"block length -8", patched(block500 + 4, -8), nullptr},
        {"block past the end", patched(block500 + 4, 100000), nullptr},
        {"PanelIndex 25", patched(block501 + 12 + 204, 25), nullptr},
        {"PanelIndex -1", patched(block501 + 12 + 204, -1), nullptr},
        {"PanelIndex past the panels", patched(block501 + 12 + 204, 2), nullptr},
        {"26 panels", many, L"Too many panels"},
        {"201 bytes without a zero", noZero, nullptr},
        {"empty file", std::string(), nullptr},
    };
    for (const Case& c : cases) {
        owner.errors.clear();
        EXPECT_EQ(LoadRefusedOrNot(c.bytes, c.what), -1) << c.what;
        EXPECT_EQ(boxes, 1u) << c.what;
        // A message may have come through QuietBoxes() instead, which is already emptied by now.
        // It was counted in boxes, but its text cannot be compared here.
        if (owner.errors.empty())
            continue;
        if (c.box != nullptr) {
            EXPECT_EQ(owner.errors[0], CString(c.box)) << c.what;
        } else {
            EXPECT_GE(owner.errors[0].Find(L"/charts/bad.scx"), 0) << c.what;
        }
    }

    // Every cut of the file, and byte flips: refused with the chart as it
    // was, or loaded; never a crash.
    // A cut where a tagged block begins leaves a whole file without the
    // blocks that follow: no cut can be told from such a file there.
    for (size_t n = 0; n < good.size(); ++n) {
        const bool between = n == block500 || n == block501;
        ASSERT_EQ(LoadRefusedOrNot(good.substr(0, n), "a cut"), between ? 1 : -1) << n;
        // A load that succeeds replaces the chart with the shortened one, so the full chart is
        // built again before the next snapshot.
        if (between) {
            chart.ResetChart();
            BuildSmallChart();
        }
    }
    // A fixed seed gives the same 300 flips in each run, so a failure can be repeated. The mask
    // lies between 1 and 255 and is never 0, so the byte at the chosen place really changes.
    std::mt19937 random(126);
    int loaded = 0;
    for (int i = 0; i < 300; ++i) {
        std::string b = good;
        const size_t at = random() % b.size();
        b[at] = static_cast<char>(b[at] ^ static_cast<char>(1 + random() % 255));
        if (LoadRefusedOrNot(b, "a flip") == 1) {
            ++loaded;
            chart.ResetChart();
            BuildSmallChart();
        }
    }
    EXPECT_GT(loaded, 0); // flips in values and colours load
}

TEST_F(ChartFile, AnchorDatesFarFromTheDataLoadAndPlaceTheLineFarOut)
{
    BuildSmallChart();
    const std::string good = SaveBytes();
    const size_t anchor = good.size() - kSmallTail; // the trend line's
    ASSERT_DOUBLE_EQ(DoubleAt(good, anchor + 208), Day(0));
    // The dates go to both ends of the double range, and one lies 3e9 days back, more than a
    // 32-bit int can count. Turning such a distance into a record index without a bound would
    // overflow.
    const double cases[] = {-1e300, -DBL_MAX, Day(0) - 3e9, 1e300, DBL_MAX};
    for (double date : cases) {
        SCOPED_TRACE(date);
        std::string b = good;
        chartfile::PutDouble(reinterpret_cast<uint8_t*>(b.data()), static_cast<int>(anchor + 208), date);
        ASSERT_EQ(LoadChartBytes(&chart, L"/charts/far.scx", b, 1), 1);
        ASSERT_FALSE(chart.m_Panels[0]->lineStudies.empty());
        CCOL& trend = *chart.m_Panels[0]->lineStudies[0];
        EXPECT_EQ(trend.jDate1, date);
        trend.UpdateAnchorPixels();
        // The date itself is kept unchanged, but the index worked out from it stops at -100000000.
        // For dates after the data no index is checked; there the painting below just has to get
        // through.
        if (date < Day(0)) {
            EXPECT_EQ(trend.recIndex1, -100000000);
        }
        Paint();
    }
}

TEST_F(ChartFile, ALoadedChartLooksAsItWasSaved)
{
    chart.RecalcLayout();
    chart.SetSymbol(L"SYM");
    // As the chart window makes them: open, high and low of the close's
    // style (the file keeps no shown flag).
    ASSERT_EQ(chart.AddPanel(), 0);
    for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low", L"SYM.close"})
        chart.AddSeriesToPanel(s, kSeriesCandle, 0, false, 0xDC00);
    chart.AddSeriesToPanel(L"SYM.volume", kSeriesVolume, 0, false, 0xDC00);
    FeedDaily(60);
    chart.AddPanel(); // the volume moves into a panel of its own
    ASSERT_EQ(chart.GetUsedPanelCount(), 2);
    auto* note = new CTextArea(60, 30, chart.m_Panels[0]);
    note->name = L"Note";
    note->text = L"Saved";
    chart.m_Panels[0]->textAreas.push_back(note);
    chart.Update();
    const qel::gui::CWindowImage saved = Paint();
    // Two blank pictures would also be equal, so the first one has to show something before the
    // comparison means anything.
    ASSERT_FALSE(saved.IsOneColour());
    saved.SavePng(qel::Utf8ToWide(PngNextToTests("chart-file-saved.png").c_str()));
    const CString path = Wide(PathOf("look.scx"));
    ASSERT_EQ(chart.SaveFile(path), 1);
    chart.ResetChart();
    chart.Update();
    ASSERT_EQ(chart.LoadFile(path), 1);
    const qel::gui::CWindowImage loaded = Paint();
    loaded.SavePng(qel::Utf8ToWide(PngNextToTests("chart-file-loaded.png").c_str()));
    EXPECT_EQ(loaded.CountDifferences(saved), 0);
}

TEST_F(ChartFile, SymbolObjectsAreWrittenButNotRestored)
{
    chart.RecalcLayout();
    chart.SetSymbol(L"GLDX");
    ASSERT_EQ(chart.AddPanel(), 0);
    chart.AddSeriesToPanel(L"GLDX.close", kSeriesLine, 0, false, 0);
    for (int i = 0; i < 3; ++i)
        chart.AddSeriesValue(L"GLDX.close", Day(i), 18 + i, false, true);
    chart.AddSymbolObject(0, 19, 1, 1, L"Buy 1", L"B");
    ASSERT_EQ(chart.m_Panels[0]->objects.size(), 1u);
    const std::string b = SaveBytes();
    // The series now carries three records of 16 bytes, which puts the sections at 1236. The first
    // four bytes there are the text count, so the symbol objects' count is at + 4 and the first
    // entry, type name first, at + 8.
    const size_t sections = 516 + 24 + 648 + 3 * 16;
    EXPECT_EQ(Int32At(b, sections + 4), 1); // one symbol object
    EXPECT_EQ(TextAt(b, sections + 8), "Buy Symbol");
    EXPECT_EQ(TextAt(b, sections + 8 + 201), "Buy 1");
    ASSERT_EQ(LoadChartBytes(&chart, L"s.scx", b, 1), 1);
    EXPECT_TRUE(chart.m_Panels[0]->objects.empty());
    EXPECT_EQ(Layout(), "GLDX.close,");
}

// A stored freehand line (the files keep no points) is read and dropped
// like an unknown name; the study after it keeps its own anchors.
TEST_F(ChartFile, AFreehandLineWithoutPointsIsDropped)
{
    BuildSmallChart();
    AddStudy(2, L"Second", 1, 18.25, 2, 18.75)->symbolTag = L"THMS";
    std::string bytes = SaveBytes();
    // The length is given explicitly so that the terminating zero is part of the search and the
    // match is a whole type name. The replacement is nine bytes for nine, so no later offset
    // moves, and the first match is the older trend line, as studies are stored in order.
    const size_t at = bytes.find(std::string("TrendLine\0", 10));
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, 9, std::string("Freehand\0", 9));
    ASSERT_EQ(LoadChartBytes(&chart, L"e.scx", bytes, 1), 1);
    const auto& studies = chart.m_Panels[0]->lineStudies;
    // Anchors are stored in a list of their own, in the order of the studies, so a dropped study
    // must still use up its entry. Otherwise "Second" would get the first line's anchors, Day(0)
    // and GLDX, instead of Day(1) and THMS.
    ASSERT_EQ(studies.size(), 2u);
    EXPECT_EQ(studies[0]->name, CString(L"Second"));
    EXPECT_EQ(studies[0]->symbolTag, CString(L"THMS"));
    EXPECT_DOUBLE_EQ(studies[0]->jDate1, Day(1));
    EXPECT_DOUBLE_EQ(studies[0]->jDate2, Day(2));
    EXPECT_EQ(studies[1]->typeCode, kVerticalLineStudy);
}

// The channels and levels load by their stored type names, with their
// anchors' dates.
TEST_F(ChartFile, ChannelsAndLevelsLoadAsTheirClasses)
{
    BuildSmallChart();
    AddStudy(12, L"Channel", 0, 18.0, 2, 19.5);
    AddStudy(9, L"Tirone", 1, 18.0, 2, 19.0);
    const std::string bytes = SaveBytes();
    ASSERT_EQ(LoadChartBytes(&chart, L"c.scx", bytes, 1), 1);
    std::shared_ptr<CCOL> channel, levels;
    // The studies are picked out by name because the small chart's own lines are in the same list.
    for (const auto& s : chart.m_Panels[0]->lineStudies) {
        if (s->name == L"Channel")
            channel = s;
        if (s->name == L"Tirone")
            levels = s;
    }
    ASSERT_TRUE(channel && levels);
    EXPECT_TRUE(std::dynamic_pointer_cast<CLineStudyErrorChannel>(channel));
    EXPECT_TRUE(std::dynamic_pointer_cast<CLineStudyTironeLevels>(levels));
    EXPECT_DOUBLE_EQ(channel->jDate1, Day(0));
    EXPECT_DOUBLE_EQ(channel->jDate2, Day(2));
}
