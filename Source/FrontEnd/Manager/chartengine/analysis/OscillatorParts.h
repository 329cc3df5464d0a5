// What the oscillators share inside the library.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

namespace analysis {

// A code of an average that an operation choosing its own average accepts.
bool OwnCode(int type);
// The average's value column; null where MovingAverageByType gives none.
std::unique_ptr<CField> Average(CNavigator& cursor, const CField& x, int periods, int type, int n);

struct MacdColumns {
    std::unique_ptr<CField> line;   // from `first` on, where both averages have a value
    std::unique_ptr<CField> signal; // the average of the line from `first` on
    int first = 1;
    int signalFirst = 1; // the signal's first value
    std::unique_ptr<CField> shortAverage, longAverage;
};
// The MACD line and signal of x; false for a period below 1 or a code
// outside 0 to 7.
bool MacdLines(CNavigator& cursor, const CField& x, int signalPeriods, int longCycle, int shortCycle, int type,
    const CString& name, MacdColumns& out);

// Williams %R from the window's highest high and lowest low; null where a
// value is missing.
inline double WilliamsValue(double highest, double lowest, double close)
{
    if (highest == kAnalysisNull || lowest == kAnalysisNull || close == kAnalysisNull)
        return kAnalysisNull;
    return -100 * (highest - close) / (highest - lowest);
}

} // namespace analysis
