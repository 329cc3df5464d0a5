// A chart of 60 daily bars showing records 21 to 50, with a recording
// owner for the studies' reports, for the drawing objects' tests.
#pragma once

#include "../ChartTestSupport.h"
#include "FrontEnd/Manager/chartengine/objects/LineStudies.h"

class CStudyOwner : public CRecordingOwner {
public:
    void OnChartRightClick(int typeCode, const CString& name) override { rightClicks.emplace_back(typeCode, name); }
    void OnChartObjectEvent(int typeCode, const CString& name, int) override { events.emplace_back(typeCode, name); }
    void OnChartLineStudyFinished(const CCOL& study) override { finished.push_back(study.name); }
    CString FormatAbbrevNumber(double value) override
    {
        CString text;
        text.Format(L"%.2lfk", value / 1000);
        return text;
    }
    std::vector<std::pair<int, CString>> rightClicks, events;
    std::vector<CString> finished;
};

class StudyTest : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        chart.m_pOwnerView = &studyOwner;
        AddPriceSeries();
        ASSERT_EQ(chart.AddPanel(), 0);
        FeedDaily(60);
        chart.m_FirstVisible = 20;
        chart.m_LastVisible = 50;
        chart.Update();
        Paint();
        ASSERT_TRUE(chart.m_ScaleReady);
        // Clicks on the studies are not taken by the prices under them.
        for (CChartPanel* p : chart.m_Panels)
            for (CSeries* s : p->seriesList)
                s->selectable = false;
    }
    void Send(UINT message, int x, int y, WPARAM w = 0)
    {
        ::SendMessage(chart.m_hWnd, message, w, MAKELPARAM(x, y));
    }
    // Where the control's hit tests look.
    void MouseAt(int x, int y) { chart.m_LastPoint = CPoint(x, y); }
    CChartPanel* Price() { return chart.m_Panels[0]; }
    // A study of the code in the price panel, bound, anchored at the pixels.
    template <class T = CCOL>
    std::shared_ptr<T> Add(int code, int x1, int y1, int x2, int y2, const wchar_t* name = L"S")
    {
        auto study = CreateLineStudy(code, RGB(255, 0, 0), name, Price());
        EXPECT_TRUE(study);
        if (!study)
            return nullptr;
        Price()->lineStudies.push_back(study);
        study->SetOwner(&chart);
        study->x1 = x1, study->y1 = y1, study->x2 = x2, study->y2 = y2;
        return std::dynamic_pointer_cast<T>(study);
    }
    double Spacing() const
    {
        return static_cast<double>(chart.m_Width - chart.m_RightMargin - chart.m_ScaleWidth) / chart.GetVisibleSpan();
    }
    CStudyOwner studyOwner;
};
