/*
 * Extends the base chart with lookup of series by title and a list of study records tied to series
 * by index. Adding a study creates its series first and then records the index that came back.
 * Removing a series or a panel goes to the base chart first and then through ForgetSeries, which
 * keeps the records in step. The study lookup and the colour setter rely on those indexes being
 * current.
 */
#include "FrontEnd/Chart/plot/QELTChart.h"

#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <vector>

PlotSeries* CQELTChart::GetSeriesByTitle(const CString& title, bool exact)
{
    return GetSeries(FindSeriesIndex(title, exact));
}

int CQELTChart::FindSeriesIndex(const CString& title, bool exact) const
{
    // When titles repeat, the lowest index wins.
    for (int i = 0; i < GetSeriesCount(); ++i) {
        const CString own = GetSeriesTitle(i);
        if (exact ? own == title : own.CompareNoCase(title) == 0)
            return i;
    }
    return -1;
}

int CQELTChart::AddStudySeries(const CString& title, int source, int panel)
{
    // GetPanelCount() is one past the last panel: with 3 panels, both -1 and 7 become 3.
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

const CQELTChart::Study* CQELTChart::FindStudy(int series) const
{
    // The pointer goes straight into the vector, so adding or forgetting a study can invalidate
    // it.
    const auto it = std::ranges::find(m_studies, series, &Study::series);
    return it != m_studies.end() ? &*it : nullptr;
}

void CQELTChart::ForgetSeries(int index)
{
    std::erase_if(m_studies, [index](const Study& study) { return study.series == index; });
    // With studies on series 2, 4 and 5, removing 4 drops the second record, turns 5 into 4 and
    // leaves 2 alone.
    for (Study& study : m_studies)
        if (study.series > index)
            --study.series;
}

void CQELTChart::RemoveSeries(int index)
{
    // Without this test a bad index would still shift the study records although no series had
    // gone.
    if (GetSeries(index) == nullptr)
        return;
    CPlotChart::RemoveSeries(index);
    ForgetSeries(index);
}

void CQELTChart::RemovePanel(int panel)
{
    if (panel <= 1)
        return;
    // Collected before the base call, while the panel's series can still be found by their panel
    // number.
    std::vector<int> gone;
    for (int i = 0; i < GetSeriesCount(); ++i)
        if (GetSeries(i)->panel == panel)
            gone.push_back(i);
    CPlotChart::RemovePanel(panel);
    // From the last, so that the indexes still to go stay true.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
        ForgetSeries(*it);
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
        // An empty resource string is skipped, since its empty prefix would match an empty title.
        if (!refused.IsEmpty() && code.CompareNoCase(refused.Left(3)) == 0)
            return false;
    }
    return true;
}

bool CQELTChart::SetStudyColour(int series, int line, COLORREF colour)
{
    if (line < 0 || line > 2)
        return false;
    for (Study& study : m_studies) {
        if (study.series != series)
            continue;
        study.colours[line] = colour;
        if (line == 0)
            if (PlotSeries* s = GetSeries(series))
                s->colour = colour;
        return true;
    }
    return false;
}

int GetStudyKind(const CQELTChart& chart, int index)
{
    if (index == 0)
        return 0;
    const CString title = chart.GetSeriesTitle(index);
    // The whole title has to match here, case included, while the codes below need just the first
    // three letters in either case: "Bollinger" gives 12.
    if (title == L"OL")
        return 19;
    // The studies of three lines (a middle line and two bands): kind 12.
    const CString code = title.Left(3);
    for (LPCWSTR three : {L"BOL", L"ENV", L"KEL"})
        if (code.CompareNoCase(three) == 0)
            return 12;
    return 0;
}
