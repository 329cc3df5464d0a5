// CQELSeries: the view's bookkeeping of the chart's series and panels, in
// step with the chart control after studies were added or panels moved:
// each series' title, panel and study kind, the series of each panel, and
// the study panels' axis colours. The two panel moves swap the series of
// one study panel with those of the panel below or above it.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

class CQELTChart;

class CQELSeries {
public:
    struct Entry {
        CString title;
        int series = -1;
        int panel = 0;
        int kind = 0; // GetStudyKind's
    };

    // The entries from the chart's series, in its order.
    void RefreshSeries(const CQELTChart& chart);
    // The series of each panel, from the entries.
    void RefreshPanels(const CQELTChart& chart);
    // Every study panel's axis (panel 1 on) in `colour`; with an overlay
    // shown in the main series' colour.
    void RefreshAxes(CQELTChart& chart, COLORREF colour, bool overlayShown);
    // The series of panel n and n + 1 change places (down), or of n and
    // n - 1 (up), with their lines and fixed ranges; the price panel and
    // a panel without a neighbour stay. True when panels moved.
    bool MovePanelDown(CQELTChart& chart, int n);
    bool MovePanelUp(CQELTChart& chart, int n);

    const std::vector<Entry>& Entries() const { return m_entries; }
    const std::vector<std::vector<int>>& Panels() const { return m_panels; }

private:
    bool SwapPanels(CQELTChart& chart, int a, int b);
    std::vector<Entry> m_entries;
    std::vector<std::vector<int>> m_panels;
};
