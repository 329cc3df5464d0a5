// The general template (indicators, overlays and settings without data)
// and the object template (drawings only).
#include "ChartFileTestSupport.h"

class ChartTemplates : public ChartFileTest {
protected:
    // Panels named by their series: a price panel, then one panel per
    // further list of series (an indicator where the name starts "SMA").
    void BuildPanels(const wchar_t* symbol, std::vector<std::vector<CString>> panels)
    {
        chart.ResetChart();
        chart.m_AlertLines.clear();
        chart.RecalcLayout();
        chart.SetSymbol(symbol);
        for (size_t i = 0; i < panels.size(); ++i) {
            const int index = static_cast<int>(i);
            ASSERT_EQ(chart.AddPanel(), index);
            for (const CString& name : panels[i]) {
                if (name.Left(3) == L"SMA") {
                    ASSERT_NE(chart.AddIndicator(0, name, index, true), 0);
                    CIndicator* sma = chart.FindIndicator(name);
                    sma->paramTexts = {CString(symbol) + L".close", symbol};
                    sma->paramValues = {0, 10};
                    sma->paramKindList = {0, 10};
                } else {
                    chart.AddSeriesToPanel(name, name.Find(L".volume") >= 0 ? kSeriesVolume : kSeriesLine, index,
                        false, 0);
                    for (int k = 0; k < 3; ++k)
                        chart.AddSeriesValue(name, Day(k), 10 + k, false, true);
                }
            }
        }
        chart.m_FirstVisible = 0;
        chart.m_LastVisible = 3;
    }
    std::string Save(int type)
    {
        const CString path = Wide(PathOf(type == 2 ? "general.tpl" : "objects.tpl"));
        const int result = type == 2 ? chart.SaveGeneralTemplate(path) : chart.SaveObjectTemplate(path);
        EXPECT_EQ(result, 1);
        return ReadBytes(PathOf(type == 2 ? "general.tpl" : "objects.tpl"));
    }
    int Load(int type)
    {
        const CString path = Wide(PathOf(type == 3 ? "general.tpl" : "objects.tpl"));
        return type == 3 ? chart.LoadGeneralTemplate(path) : chart.LoadObjectTemplate(path);
    }
};

TEST_F(ChartTemplates, AGeneralTemplateKeepsThePanelIndexOfItsIndicators)
{
    BuildPanels(L"GLDX", {{L"GLDX.close"}, {L"GLDX.spread"}, {L"SMA 1"}});
    const std::string b = Save(2);
    EXPECT_EQ(Int32At(b, 0), 1);
    EXPECT_EQ(Int32At(b, 4), 10);
    EXPECT_EQ(Int32At(b, 8 + 288), 1);       // one panel holds an indicator
    EXPECT_EQ(Int32At(b, 520 + 16), 1);      // its indicator only
    EXPECT_EQ(Int32At(b, 544), 2);           // the panel's index
    EXPECT_EQ(TextAt(b, 548), "SMA 1");
    EXPECT_EQ(TextAt(b, 548 + 648 + 224), "GROUP");
    EXPECT_EQ(b.size(), 548u + 648 + 2 * 224 + 12 + 12); // no data, no drawings, empty block 500, block 501

    // Into a chart of two panels: a new third panel; the chart's symbol
    // binds the parameters.
    BuildPanels(L"ABCD", {{L"ABCD.close"}, {L"ABCD.spread"}});
    ASSERT_EQ(Load(3), 1);
    EXPECT_EQ(Layout(), "ABCD.close,|ABCD.spread,|SMA 1,");
    EXPECT_EQ(chart.FindIndicator(L"SMA 1")->paramTexts, (std::vector<CString>{L"ABCD.close", L"ABCD"}));

    // A panel index that names the volume's panel: a new panel too.
    BuildPanels(L"GLDX", {{L"GLDX.close"}, {L"SMA 1"}});
    Save(2);
    BuildPanels(L"GLDX", {{L"GLDX.close"}, {L"GLDX.volume"}});
    ASSERT_EQ(Load(3), 1);
    EXPECT_EQ(Layout(), "GLDX.close,|GLDX.volume,|SMA 1,");

    // A series that is no indicator is skipped with a message.
    std::string other = ReadBytes(PathOf("general.tpl"));
    PutInt32At(other, 548 + 404, kSeriesLine);
    WriteBytes(PathOf("general.tpl"), other);
    BuildPanels(L"GLDX", {{L"GLDX.close"}});
    owner.errors.clear();
    ASSERT_EQ(Load(3), 1);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0], CString(L"Non-indicator series found while loading general template."));
    EXPECT_EQ(Layout(), "GLDX.close,");

    // No indicators: PanelCount 0 and no panel entries.
    BuildPanels(L"GLDX", {{L"GLDX.close"}});
    const std::string none = Save(2);
    EXPECT_EQ(Int32At(none, 8 + 288), 0);
    EXPECT_EQ(none.size(), 8u + 512 + 12 + 12);
}

TEST_F(ChartTemplates, AGeneralTemplateReplacesTheIndicatorsOnly)
{
    BuildSmallChart();
    Save(2);
    chart.ResetChart();
    BuildSmallChart();
    chart.SetSymbol(L"ABCD");
    chart.m_Panels[0]->overlays.clear();
    ASSERT_NE(chart.AddIndicator(0, L"SMA 9", 1, true), 0);
    chart.m_FirstVisible = 1;
    chart.m_LastVisible = 2;
    ASSERT_EQ(Load(3), 1);
    ASSERT_EQ(Load(3), 1);
    EXPECT_TRUE(owner.errors.empty());
    EXPECT_EQ(chart.m_Symbol, CString(L"ABCD"));
    EXPECT_EQ(Layout(), "GLDX.open,GLDX.high,GLDX.low,GLDX.close,SMA 1,|GLDX.volume,");
    EXPECT_EQ(chart.FindSeriesByName(L"GLDX.close")->records.size(), 3u);
    EXPECT_EQ(chart.m_Panels[0]->lineStudies.size(), 2u);
    EXPECT_EQ(chart.m_Panels[0]->textAreas.size(), 1u);
    EXPECT_EQ(chart.m_FirstVisible, 1);
    EXPECT_EQ(chart.m_LastVisible, 2);
    EXPECT_EQ(chart.m_Panels[0]->overlays.size(), 2u); // loaded twice
    EXPECT_FALSE(chart.IsChanged());

    // A whole-chart file is no general template.
    ASSERT_EQ(chart.SaveFile(Wide(PathOf("general.tpl"))), 1);
    const std::string before = Layout();
    EXPECT_EQ(Load(3), -1);
    ASSERT_EQ(owner.errors.size(), 1u);
    EXPECT_EQ(owner.errors[0], CString(L"Wrong signature for general template."));
    EXPECT_EQ(Layout(), before);
}

TEST_F(ChartTemplates, AnObjectTemplateAddsTheDrawings)
{
    BuildSmallChart();
    const std::string b = Save(4);
    EXPECT_EQ(Int32At(b, 0), 2);
    EXPECT_EQ(Int32At(b, 4), 10);
    EXPECT_EQ(Int32At(b, 8), 2);
    // Panel 0: a text area, no symbols, the trend line (not the vertical
    // one), one horizontal line; panel 1: four empty counts; the alert.
    EXPECT_EQ(b.size(), 12u + (4 + 464) + 4 + (4 + 464) + (4 + 8) + 16 + (4 + 405));

    BuildPanels(L"GLDX", {{L"GLDX.close"}, {L"GLDX.spread"}});
    ASSERT_EQ(Load(5), 1);
    ASSERT_EQ(Load(5), 1);
    const CChartPanel* p = chart.m_Panels[0];
    EXPECT_EQ(p->textAreas.size(), 2u);
    ASSERT_EQ(p->lineStudies.size(), 2u);
    EXPECT_EQ(p->horizontalLines.size(), 2u);
    EXPECT_EQ(chart.m_AlertLines.size(), 2u);
    EXPECT_TRUE(p->lineStudies[0]->symbolTag.IsEmpty());
    EXPECT_EQ(p->lineStudies[0]->name, CString(L"Trend Line"));
    // Studies without an owner symbol do not outlive a whole save and load.
    ASSERT_EQ(chart.SaveFile(Wide(PathOf("whole.scx"))), 1);
    ASSERT_EQ(chart.LoadFile(Wide(PathOf("whole.scx"))), 1);
    EXPECT_TRUE(chart.m_Panels[0]->lineStudies.empty());
    EXPECT_EQ(chart.m_Panels[0]->textAreas.size(), 2u);

    // A template of a vertical line only restores nothing.
    BuildPanels(L"GLDX", {{L"GLDX.close"}});
    AddStudy(15, L"Vertical", 1, 0, 1, 0);
    Save(4);
    BuildPanels(L"GLDX", {{L"GLDX.close"}});
    ASSERT_EQ(Load(5), 1);
    EXPECT_TRUE(chart.m_Panels[0]->lineStudies.empty());

    // More panel entries than the chart has: the rest is read and dropped,
    // and the alert lines after it are still found.
    BuildPanels(L"GLDX", {});
    BuildSmallChart();
    Save(4);
    BuildPanels(L"GLDX", {{L"GLDX.close"}});
    ASSERT_EQ(Load(5), 1);
    EXPECT_EQ(chart.m_AlertLines.size(), 1u);
}
