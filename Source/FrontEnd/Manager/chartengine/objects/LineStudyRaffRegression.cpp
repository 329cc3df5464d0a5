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
    double w = 0;
    for (int j = first; j <= last; ++j) {
        const double v = line.At(j - first);
        const double h = high.GetValueAt(j), l = low.GetValueAt(j);
        if (h != kNullValue)
            w = std::max(w, h - v);
        if (l != kNullValue)
            w = std::max(w, v - l);
    }
    return w;
}
