// A test frame of their own for the chart control's tests: a popup parent
// with the control as its child, and a recording owner in place of the
// chart window's view.
#pragma once

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WindowTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CRecordingOwner : public CChartOwner {
public:
    void ShowChartError(const CString& text) override { errors.push_back(text); }
    void OnChartVisibleRangeChanged() override { ++rangeChanges; }
    void OnChartPanelPainted(int panelIndex) override { painted.push_back(panelIndex); }
    std::vector<CString> errors;
    std::vector<int> painted;
    int rangeChanges = 0;
};

inline std::string PngNextToTests(const char* name)
{
    std::string folder = qel::ToNativePath(qel::GetModulePath());
    return folder.substr(0, folder.rfind('/') + 1) + name;
}

class ChartTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 670; // plot of 600 with the scale of 35 after layout... see Plot()
    static constexpr int kHeight = 420;

    void SetUp() override
    {
        qel::gui::EnsureToolkit();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, L"Chart test", WS_POPUP | WS_VISIBLE, 20, 20, kWidth, kHeight, nullptr,
            nullptr));
        ASSERT_TRUE(chart.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 100));
        chart.m_pOwnerView = &owner;
        chart.m_BackColor = RGB(0, 0, 0);
        chart.m_AxisColor = RGB(200, 200, 200);
        chart.m_GridColor = RGB(40, 40, 40);
        chart.m_UpColor = RGB(0, 200, 0);
        chart.m_DownColor = RGB(220, 0, 0);
        chart.m_RightMargin = 10;
        chart.m_IgnoreLengthMismatch = 0;
        chart.SetShowLegend(true); // the titles, as the chart window shows them
    }
    void TearDown() override
    {
        chart.DestroyWindow();
        frame.DestroyWindow();
        qel::gui::PumpPending();
    }
    // An indicator the user adds to a panel, after the chart's recalculation
    // (which opens its properties dialog): null when none was added.
    CIndicator* AddIndicatorAsTheUser(int code, const CString& name, int panel)
    {
        if (chart.AddIndicator(code, name, panel, true) != 1)
            return nullptr;
        chart.m_DataChanged = true;
        chart.Recalculate(true, true);
        return chart.FindIndicator(name);
    }
    // The price panel with open, high, low and close of SYM, and volume.
    void AddPriceSeries(int type = kSeriesCandle)
    {
        ASSERT_EQ(chart.AddPanel(), 0);
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low"})
            chart.AddSeriesToPanel(s, kSeriesLine, 0, false, 0x00DC00);
        chart.AddSeriesToPanel(L"SYM.close", type, 0, false, 0x00DC00);
        for (const wchar_t* s : {L"SYM.open", L"SYM.high", L"SYM.low"})
            chart.FindSeriesByName(s)->visible = false;
        chart.AddSeriesToPanel(L"SYM.volume", kSeriesVolume, 0, false, 0x00DC00);
    }
    // n daily bars from 2 January 2024, a gentle walk.
    void FeedDaily(int n, int startYear = 2024, int startMonth = 1, int startDay = 2)
    {
        double jd = CPriceChartCtrl::ToJDate(startYear, startMonth, startDay, 0, 0, 0);
        for (int i = 0; i < n; ++i, jd += 1) {
            const double close = 20 + 3 * std::sin(i / 6.0) + i * 0.02;
            const double open = close + ((i % 3) - 1) * 0.4;
            const CDate d = JDateToCDate(jd);
            chart.AddOHLCRecord(L"SYM", d.month, d.day, d.year, open, std::max(open, close) + 0.5,
                std::min(open, close) - 0.5, close);
            chart.AddSeriesValue(L"SYM.volume", CPriceChartCtrl::ToJDate(d.year, d.month, d.day, 12, 30, 0),
                1000 + (i % 7) * 400, false, true);
        }
    }
    qel::gui::CWindowImage Paint()
    {
        chart.Invalidate(FALSE);
        return qel::gui::GrabWindow(chart.m_hWnd, TRUE);
    }

    CWnd frame;
    CPriceChartCtrl chart;
    CRecordingOwner owner;
};
