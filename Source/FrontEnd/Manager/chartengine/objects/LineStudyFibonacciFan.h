// CLineStudyFibonacciFan (type 6, "FibonacciFan").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/FanStudy.h"

// The speed lines' three lines with the second line's end pulled further
// by half the first's and the third's by 0.8 of the second's so pulled.
class CLineStudyFibonacciFan : public CFanStudy {
public:
    CLineStudyFibonacciFan(COLORREF colour, const CString& name, CChartPanel* panel) : CFanStudy(colour, name, panel, 6, L"FibonacciFan") {}
    explicit CLineStudyFibonacciFan(std::shared_ptr<CCOL> source) : CFanStudy(std::move(source)) {}

    std::array<double, 3> LineEnds(const StudyBand& rect, double edge) const override
    {
        std::array<double, 3> ends = CFanStudy::LineEnds(rect, edge);
        ends[1] += 0.5 * ends[0];
        ends[2] += 0.8 * ends[1];
        return ends;
    }
};
