// CLineStudyRaffRegression (type 11, "RaffRegression").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/RegressionChannel.h"

// The half-width is the larger of the largest height of a high above the
// line and the smallest depth of a low under it (the series' first high
// where no low lies under the line).
class CLineStudyRaffRegression : public CRegressionChannel {
public:
    CLineStudyRaffRegression(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyRaffRegression(std::shared_ptr<CCOL> source) : CRegressionChannel(std::move(source)) {}

    double HalfWidth(const CSeries& high, const CSeries& low, int first, int last, const RegressionLine& line) const override;
};
