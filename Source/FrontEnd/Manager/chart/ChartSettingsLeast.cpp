// The least forms of the window operations the settings command calls whose
// own code comes with the order lines and markers, the symbol tabs and the
// interval buttons: each does what this window can do today.
#include "FrontEnd/Manager/chart/ChartFrame.h"
#include "FrontEnd/Manager/chart/ChartIds.h"
#include "FrontEnd/Manager/chart/ChartView.h"

#include <algorithm>
#include <iterator>
#include <vector>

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

// The chart's description is not drawn yet.
void CChartView::UpdateDescription() {}

void CChartView::ShowIntervalButtons()
{
    if (Frame != nullptr && Frame->Toolbar.GetSafeHwnd() != nullptr)
        Frame->Toolbar.ShowPeriodButtons(Settings.IntervalBtns);
}

// The tabs' texts in alphabetical order.
void CChartView::SortSymbolTabs()
{
    if (TabBar.GetSafeHwnd() == nullptr)
        return;
    std::vector<CString> texts;
    for (int i = 0; i < TabBar.GetItemCount(); ++i) {
        TCHAR buffer[64] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = buffer;
        item.cchTextMax = 64;
        TabBar.GetItem(i, &item);
        texts.emplace_back(buffer);
    }
    std::sort(texts.begin(), texts.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPTSTR>(texts[i].GetString());
        TabBar.SetItem(i, &item);
    }
}

int chartwindow::PeriodToCode(int period)
{
    for (int i = 0; i < static_cast<int>(std::size(CommandPeriods)); ++i)
        if (CommandPeriods[i] == period)
            return i + 1;
    return 1;
}
