// CQELTChart: the chart program's one chart control, CPlotChart with what
// the view asks of it by name: series by title, studies kept with their
// source series and panel (their values are not worked out yet: a study
// series stays as it was filled, so a study counts as shown whatever its
// points), and the study codes a tick chart allows.
#pragma once

#include "FrontEnd/Chart/plot/PlotChart.h"

#include <vector>

class CQELTChart : public CPlotChart {
public:
    static constexpr UINT ControlId = 31110;

    struct Study {
        CString title;
        int series = -1;
        int source = 0;
        int panel = 0;
        int period = 0;
        COLORREF colours[3] = {RGB(0, 0, 255), RGB(255, 0, 0), RGB(0, 128, 0)};
    };

    // The series titled so, or null; `exact` false compares without case.
    PlotSeries* GetSeriesByTitle(const CString& title, bool exact = true);
    int FindSeriesIndex(const CString& title, bool exact = true) const;

    // A study's series from a source series on a panel (-1 or past the last
    // adds one); its series index.
    int AddStudySeries(const CString& title, int source, int panel);
    // Every study series (index 2 on) brought up to date from its source,
    // with automatic repaint off meanwhile.
    void RecalcStudies();
    int GetLongestStudyPeriod() const;
    // False for the studies a tick chart cannot show (their codes are the
    // strings 59571 and 59624).
    bool IsTickStudyAllowed(const CString& title) const;
    const std::vector<Study>& Studies() const { return m_studies; }
    // The study drawn as `series`, or null.
    const Study* FindStudy(int series) const;
    // The studies follow: a removed series' study goes, those after it
    // keep pointing at their own series.
    void RemoveSeries(int index) override;
    void RemovePanel(int panel) override;
    // Colour `line` (0 the series', 1 and 2 a three-colour study's further
    // lines) of the study drawn as `series`; false when it is no study.
    bool SetStudyColour(int series, int line, COLORREF colour);

private:
    void ForgetSeries(int index);
    std::vector<Study> m_studies;
};

// The kind of series `index`: 0 the main series, 19 the overlay "OL", else
// a study's kind by its code (0 when unknown).
int GetStudyKind(const CQELTChart& chart, int index);
