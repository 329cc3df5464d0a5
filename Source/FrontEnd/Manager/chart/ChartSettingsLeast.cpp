// The least forms of the window operations the settings command calls whose
// own code comes with the order lines and markers, and the interval
// buttons: each does what this window can do today.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"

#include <iterator>

// No order lines are drawn yet: the price panel's list stays empty.
void CChartView::RefreshOrderLines()
{
    if (MainPanel >= 0 && MainPanel < static_cast<int>(Chart.m_Panels.size()))
        Chart.m_Panels[MainPanel]->orderLines.clear();
}

// No execution markers are drawn yet.
void CChartView::ShowAllExecutions() {}

// No position box is drawn yet.
void CChartView::UpdatePositionBox() {}
