// The least-squares line over a rolling window: slope, intercept, one-step
// forecast and R-squared.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

class CLinearRegression {
public:
    virtual ~CLinearRegression() = default;

    // "Slope", "Intercept", "Forecast" and "RSquared"; null for N below 1.
    std::unique_ptr<CRecordset> Regression(CNavigator& cursor, const CField& x, int periods);
};
