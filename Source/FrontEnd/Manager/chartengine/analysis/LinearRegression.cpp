#include "FrontEnd/Manager/chartengine/analysis/LinearRegression.h"

#include "FrontEnd/Manager/chartengine/analysis/AnalysisParts.h"

using analysis::NewColumn;

std::unique_ptr<CRecordset> CLinearRegression::Regression(CNavigator& cursor, const CField& x, int periods)
{
    if (periods < 1)
        return nullptr;
    const int n = cursor.GetRecordCount();
    const int N = periods;
    auto slopeColumn = NewColumn(n, CString(L"Slope"));
    auto interceptColumn = NewColumn(n, CString(L"Intercept"));
    auto forecastColumn = NewColumn(n, CString(L"Forecast"));
    auto rsquaredColumn = NewColumn(n, CString(L"RSquared"));
    double slope = 0, intercept = 0, forecast = 0, rsquared = 0;
    const double half = N / 2; // the integer half of N
    for (int i = N; i <= n; ++i) {
        double sy = 0, st = 0, syy = 0, sty = 0, stt = 0;
        int t = 0;
        analysis::ForWindow(x, i - N + 1, i, [&](double y) {
            ++t;
            sy += y;
            st += t;
            syy += y * y;
            sty += t * y;
            stt += static_cast<double>(t) * t;
        });
        const double sxy = sty - sy * st / N;
        const double sxx = stt - st * st / N;
        const double sYY = syy - sy * sy / N;
        slope = sxy / sxx;
        intercept = sy / N - slope * half;
        forecast = intercept + slope * N;
        if (sxy * sxy != 0 && sYY * sxx != 0)
            rsquared = sxy * sxy / (sYY * sxx);
        if (i > N) {
            slopeColumn->SetValue(i, slope);
            interceptColumn->SetValue(i, intercept);
            forecastColumn->SetValue(i, forecast);
            rsquaredColumn->SetValue(i, rsquared);
        }
    }
    cursor.MoveFirst();
    return analysis::SetOf(std::move(slopeColumn), std::move(interceptColumn), std::move(forecastColumn),
        std::move(rsquaredColumn));
}
