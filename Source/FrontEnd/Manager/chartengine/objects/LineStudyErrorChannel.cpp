/*
 * Sets the channel's half-width from the span's price range: a high of 110 and a low of 100 give 5
 * with the default factor.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyErrorChannel.h"

#include "FrontEnd/Manager/chartengine/ChartTypes.h"

CLineStudyErrorChannel::CLineStudyErrorChannel(COLORREF colour, const CString& name, CChartPanel* panel)
    : CRegressionChannel(colour, name, panel, 12, L"ErrorChannel")
{
}

double CLineStudyErrorChannel::HalfWidth(const CSeries& high, const CSeries& low, int first, int last, const RegressionLine& line) const
{
    (void)line;
    double hh = 0, ll = 0;
    // Without a high and low for the span, the half-width is zero.
    if (!SpanHighLow(high, low, first, last, &hh, &ll))
        return 0;
    const double factor = !levelValues.empty() && levelValues[0] != qel::chart::kNullValue ? levelValues[0] : 0.5;
    return factor * (hh - ll);
}
