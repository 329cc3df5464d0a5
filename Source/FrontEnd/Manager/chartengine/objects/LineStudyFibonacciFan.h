// CLineStudyFibonacciFan (type 6, "FibonacciFan").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

// Three lines from the first anchor through the second anchor's x at the
// 38.2, 50 and 61.8 % of the anchors' height.
class CLineStudyFibonacciFan : public CFanStudy {
public:
    CLineStudyFibonacciFan(COLORREF colour, const CString& name, CChartPanel* panel) : CFanStudy(colour, name, panel, 6, L"FibonacciFan") {}
    explicit CLineStudyFibonacciFan(std::shared_ptr<CCOL> source) : CFanStudy(std::move(source)) {}

    std::array<double, 3> Fractions() const override { return {0.382, 0.5, 0.618}; }
};
