/*
 * Mirrors the chart control's series into m_entries and groups their indexes by panel, so
 * RefreshPanels shows what the last RefreshSeries read and has to run after it. A panel move
 * changes the control first (panel numbers of series and lines, then fixed ranges and axis
 * colours) and rebuilds both lists from it. Panel 0 takes no part in moves or axis colouring.
 */
#include "FrontEnd/Chart/ChartSeries.h"

#include "FrontEnd/Chart/plot/QELTChart.h"

#include <utility>

void CQELSeries::RefreshSeries(const CQELTChart& chart)
{
    m_entries.clear();
    for (int i = 0; i < chart.GetSeriesCount(); ++i) {
        const PlotSeries* s = chart.GetSeries(i);
        m_entries.push_back({s->title, i, s->panel, GetStudyKind(chart, i)});
    }
}

void CQELSeries::RefreshPanels(const CQELTChart& chart)
{
    m_panels.assign(static_cast<std::size_t>(chart.GetPanelCount()), {});
    for (const Entry& entry : m_entries)
        if (entry.panel >= 0 && entry.panel < static_cast<int>(m_panels.size()))
            m_panels[static_cast<std::size_t>(entry.panel)].push_back(entry.series);
}

void CQELSeries::RefreshAxes(CQELTChart& chart, COLORREF colour, bool overlayShown)
{
    const PlotSeries* main = chart.GetSeries(0);
    const COLORREF axis = overlayShown && main != nullptr ? main->colour : colour;
    for (int panel = 1; panel < chart.GetPanelCount(); ++panel)
        chart.SetAxisColour(panel, axis);
}

bool CQELSeries::SwapPanels(CQELTChart& chart, int a, int b)
{
    const int panels = chart.GetPanelCount();
    // Both ends stop here: moving panel 1 up asks for panels 1 and 0, moving the last one down
    // asks for one equal to the count.
    if (a < 1 || b < 1 || a >= panels || b >= panels || a == b)
        return false;
    for (int i = 0; i < chart.GetSeriesCount(); ++i) {
        PlotSeries* s = chart.GetSeries(i);
        if (s->panel == a)
            s->panel = b;
        else if (s->panel == b)
            s->panel = a;
    }
    for (PlotHLine& line : chart.HLines) {
        if (line.section == a)
            line.section = b;
        else if (line.section == b)
            line.section = a;
    }
    // Both ranges are read before either is cleared. A panel without a fixed range passes that on
    // too: its partner's new place stays cleared.
    double aLow = 0, aHigh = 0, bLow = 0, bHigh = 0;
    const bool aFixed = chart.GetAxisRange(a, aLow, aHigh), bFixed = chart.GetAxisRange(b, bLow, bHigh);
    chart.ClearAxisRange(a);
    chart.ClearAxisRange(b);
    if (aFixed)
        chart.SetAxisRange(b, aLow, aHigh);
    if (bFixed)
        chart.SetAxisRange(a, bLow, bHigh);
    const COLORREF aColour = chart.GetAxisColour(a), bColour = chart.GetAxisColour(b);
    chart.SetAxisColour(a, bColour);
    chart.SetAxisColour(b, aColour);
    RefreshSeries(chart);
    RefreshPanels(chart);
    return true;
}

bool CQELSeries::MovePanelDown(CQELTChart& chart, int n) { return SwapPanels(chart, n, n + 1); }

bool CQELSeries::MovePanelUp(CQELTChart& chart, int n) { return SwapPanels(chart, n, n - 1); }

