#include "FrontEnd/Chart/plot/QELTChart.h"

#include "Platform/Gui/Resource.h"

#include <algorithm>

PlotSeries* CQELTChart::GetSeriesByTitle(const CString& title, bool exact)
{
    return GetSeries(FindSeriesIndex(title, exact));
}

int CQELTChart::FindSeriesIndex(const CString& title, bool exact) const
{
    for (int i = 0; i < GetSeriesCount(); ++i) {
        const CString own = GetSeriesTitle(i);
        if (exact ? own == title : own.CompareNoCase(title) == 0)
            return i;
    }
    return -1;
}

int CQELTChart::AddStudySeries(const CString& title, int source, int panel)
{
    if (panel < 0 || panel >= GetPanelCount())
        panel = GetPanelCount();
    Study study;
    study.title = title;
    study.source = source;
    study.panel = panel;
    study.series = AddSeries(title, PlotKind::Line, panel);
    m_studies.push_back(study);
    return study.series;
}

void CQELTChart::RecalcStudies()
{
    const bool repaint = GetAutoRepaint();
    SetAutoRepaint(false);
    // Least form: the studies keep the values they were given.
    SetAutoRepaint(repaint);
}

int CQELTChart::GetLongestStudyPeriod() const
{
    int longest = 0;
    for (const Study& study : m_studies)
        longest = std::max(longest, study.period);
    return longest;
}

bool CQELTChart::IsTickStudyAllowed(const CString& title) const
{
    const CString code = title.Left(3);
    for (UINT id : {59571u, 59624u}) {
        const CString refused = qel::gui::LoadResourceString(id);
        if (!refused.IsEmpty() && code.CompareNoCase(refused.Left(3)) == 0)
            return false;
    }
    return true;
}

int GetStudyKind(const CQELTChart& chart, int index)
{
    if (index == 0)
        return 0;
    if (chart.GetSeriesTitle(index) == L"OL")
        return 19;
    return 0;
}
