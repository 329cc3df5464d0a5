// CLineStudyErrorChannel (type 12, "ErrorChannel").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/RegressionChannel.h"

// The half-width is level value 0 (0.5 while unset) times the span's
// high-low range.
class CLineStudyErrorChannel : public CRegressionChannel {
public:
    CLineStudyErrorChannel(COLORREF colour, const CString& name, CChartPanel* panel);
    explicit CLineStudyErrorChannel(std::shared_ptr<CCOL> source) : CRegressionChannel(std::move(source)) {}

    double HalfWidth(const CSeries& high, const CSeries& low, int first, int last, const RegressionLine& line) const override;
};
