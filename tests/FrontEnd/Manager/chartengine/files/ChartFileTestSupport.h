// The small chart of the chart file tests (GLDX candles of three records
// and their volume, an SMA, a text area, a trend line, a vertical line, a
// horizontal line at 18.5, one alert, one overlay), a temporary folder, and
// the recording of the boxes shown while boxes are quiet.
#pragma once

#include "../ChartTestSupport.h"

#include "FrontEnd/Manager/chartengine/files/PriceChartSerializer.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/File.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

// Lets chart file tests build a known chart, save it and inspect or patch the saved bytes. SetUp
// makes a fresh folder, empties the box list and routes quiet message boxes through RecordQuietBox
// into it; TearDown undoes this and deletes the folder. A test then usually calls BuildSmallChart,
// saves through SaveBytes or to a PathOf name, and compares bytes at offsets or the panel summary
// from Layout.
inline std::vector<CString>& QuietBoxes()
{
    // One list serves the whole program, because the log hook is a plain function and can carry no
    // state of its own. It outlives each test, so SetUp has to clear it.
    static std::vector<CString> boxes;
    return boxes;
}

inline void RecordQuietBox(LPCTSTR line) { QuietBoxes().push_back(line); }

inline std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string, not as a failure.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Decoding goes through the chartfile helper, so the tests take the byte order from there; the
// offset counts bytes from the start of the file.
inline int32_t Int32At(const std::string& b, size_t at) { return chartfile::GetInt32(reinterpret_cast<const uint8_t*>(b.data()), static_cast<int>(at)); }
inline void PutInt32At(std::string& b, size_t at, int32_t v) { chartfile::PutInt32(reinterpret_cast<uint8_t*>(b.data()), static_cast<int>(at), v); }
inline double DoubleAt(const std::string& b, size_t at) { return chartfile::GetDouble(reinterpret_cast<const uint8_t*>(b.data()), static_cast<int>(at)); }
// Stops at the first NUL, so a padded fixed-width field yields its text alone.
inline std::string TextAt(const std::string& b, size_t at) { return std::string(b.c_str() + at); }

class ChartFileTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        char pattern[] = "/tmp/chartfiles-XXXXXX";
        // mkdtemp writes the final name over the X characters, which is why the pattern is a local
        // array and not a pointer to a literal.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        QuietBoxes().clear();
        SuppressAppMessageBoxes(true);
        SetAppMessageBoxLog(&RecordQuietBox);
    }
    void TearDown() override
    {
        SetAppMessageBoxLog(nullptr);
        SuppressAppMessageBoxes(false);
        std::system(("rm -rf '" + folder + "'").c_str());
        ChartTest::TearDown();
    }
    std::string PathOf(const char* name) const { return folder + "/" + name; }
    static CString Wide(const std::string& s) { return qel::AnsiToWide(s.c_str()); }

    // Day(0) is 2 January 2024 at 12:30 and Day(2) is 4 January, the same days as the three candle
    // records.
    static double Day(int i) { return CPriceChartCtrl::ToJDate(2024, 1, 2 + i, 12, 30, 0); }

    void BuildSmallChart()
    {
        chart.RecalcLayout(); // the date axis' height settles
        chart.SetSymbol(L"GLDX");
        ASSERT_EQ(chart.AddPanel(), 0);
        for (const wchar_t* s : {L"GLDX.open", L"GLDX.high", L"GLDX.low"})
            chart.AddSeriesToPanel(s, kSeriesLine, 0, false, 0x00DC00);
        chart.AddSeriesToPanel(L"GLDX.close", kSeriesCandle, 0, false, 0x00DC00);
        // The other prices follow from the close: 18.25 gives an open of 18.0, a high of 18.75 and
        // a low of 17.75.
        const double closes[3] = {18.25, 18.75, 19.5};
        for (int i = 0; i < 3; ++i)
            chart.AddOHLCRecord(L"GLDX", 1, 2 + i, 2024, closes[i] - 0.25, closes[i] + 0.5, closes[i] - 0.5, closes[i]);
        ASSERT_EQ(chart.AddPanel(), 1);
        chart.AddSeriesToPanel(L"GLDX.volume", kSeriesVolume, 1, false, 0x00DC00);
        for (int i = 0; i < 3; ++i)
            chart.AddSeriesValue(L"GLDX.volume", Day(i), 1000 + 500 * i, false, true);
        ASSERT_NE(chart.AddIndicator(0, L"SMA 1", 0, true), 0);
        CIndicator* sma = chart.FindIndicator(L"SMA 1");
        sma->paramTexts = {L"GLDX.close", L"GLDX"};
        // Entry 0 is the source and entry 1 the periods. Three records cannot fill 14 periods, so
        // a test that checks averages lowers the number to 2 first.
        sma->paramValues = {0, 14};
        sma->paramKindList = {0, 14};
        sma->lineColor = RGB(255, 200, 0);
        CChartPanel* p = chart.m_Panels[0];
        auto* text = new CTextArea(40, 60, p);
        text->name = L"Note 1";
        text->text = L"Breakout";
        text->color = RGB(10, 20, 30);
        text->startRecord = 1;
        text->startValue = 19.25;
        text->endRecord = 2;
        text->endValue = 18.5;
        p->textAreas.push_back(text);
        AddStudy(2, L"Trend Line", 0, 18.0, 2, 19.5);
        AddStudy(15, L"Vertical", 1, 0, 1, 0);
        p->AddHorizontalLine(18.5, CString());
        chart.SetAlertLine(L"Trend Line", L"GLDX.close", 1, 0, 0);
        chart.AddOverlay(L"THMS", 0, RGB(255, 0, 255));
        chart.Update();
    }
    std::shared_ptr<CCOL> AddStudy(int code, const wchar_t* name, int r1, double v1, int r2, double v2, int panel = 0)
    {
        CChartPanel* p = chart.m_Panels[panel];
        auto study = CreateLineStudy(code, RGB(32, 32, 255), name, p);
        if (!study) {
            // ASSERT macros need a void function; this one returns a pointer, so it records the
            // failure and hands back null.
            ADD_FAILURE() << "no study class for type " << code;
            return nullptr;
        }
        // Record positions count from 1; r1 and r2 index the data.
        study->recIndex1 = r1 + 1;
        study->value1 = v1;
        study->recIndex2 = r2 + 1;
        study->value2 = v2;
        study->symbolTag = L"GLDX";
        // The XML reader finds a study's record by its date, so the dates must name the same
        // records as the indexes above.
        study->jDate1 = Day(r1);
        study->jDate2 = Day(r2);
        study->SetOwner(&chart);
        p->lineStudies.push_back(study);
        return study;
    }
    // Type 0 pairs with the 1 that tests pass to LoadChartBytes to read the bytes back.
    std::string SaveBytes(int type = 0)
    {
        std::string bytes;
        EXPECT_TRUE(SaveChartBytes(&chart, type, &bytes));
        return bytes;
    }
    // The chart's series names, panel by panel ("|" between panels).
    std::string Layout() const
    {
        std::string out;
        for (const CChartPanel* p : chart.m_Panels) {
            if (!p->inUse)
                continue;
            // The small chart gives "GLDX.open,GLDX.high,GLDX.low,GLDX.close,SMA 1,|GLDX.volume,".
            // An empty panel in use adds a bare "|", except at the front, where it leaves no
            // trace.
            if (!out.empty())
                out += "|";
            for (const CSeries* s : p->seriesList)
                out += std::string(qel::WideToAnsi(s->name.GetString()).GetString()) + ",";
        }
        return out;
    }

    std::string folder;
};
