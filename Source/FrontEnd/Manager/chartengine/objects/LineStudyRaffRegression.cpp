#include "FrontEnd/Manager/chartengine/objects/LineStudyRaffRegression.h"

#include "FrontEnd/Manager/chartengine/ChartTypes.h"
#include "FrontEnd/Manager/chartengine/Series.h"

#include <algorithm>

CLineStudyRaffRegression::CLineStudyRaffRegression(COLORREF colour, const CString& name, CChartPanel* panel)
    : CRegressionChannel(colour, name, panel, 11, L"RaffRegression")
{
}

double CLineStudyRaffRegression::HalfWidth(const CSeries& high, const CSeries& low, int first, int last, const RegressionLine& line) const
{
    using qel::chart::kNullValue;
    // A step counts when the line's value at the step before is not 0 (never
    // the first). Above: the farthest high above the line; below: the nearest
    // low under it, starting from the series' first high.
    double above = 0, below = high.GetCount() > 0 ? high.GetValueAt(0) : 0;
    for (int k = 1; k <= last - first; ++k) {
        if (line.At(k - 1) == 0)
            continue;
        const double v = line.At(k);
        const double h = high.GetValueAt(first + k), l = low.GetValueAt(first + k);
        if (h != kNullValue)
            above = std::max(above, h - v);
        if (l != kNullValue && v - l > 0)
            below = std::min(below, v - l);
    }
    return std::max(above, below);
}
