/*
 * Fits a least-squares line to each window of N records and writes slope, intercept, forecast and
 * R-squared into four columns returned as one record set. Each window is folded into sums of its
 * values, which are then combined with position sums computed once beforehand.
 */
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
    // The sums of t and t squared are whole numbers, the same for every
    // window (none without a whole window: N is then no bound to count to).
    double st = 0, stt = 0;
    for (int t = 1; N <= n && t <= N; ++t) {
        st += t;
        stt += static_cast<double>(t) * t;
    }
    // Spread of the positions about their mean: N = 3 gives st = 6, stt = 14 and sxx = 14 - 36 / 3
    // = 2.
    const double sxx = stt - st * st / N;
    struct Sums {
        int t = 0;
        double sy = 0, syy = 0, sty = 0;
    };
    analysis::FoldWindows(x, N, N, n, [](int) { return Sums{}; },
        [](Sums& a, double y) {
            // Raised before use, so the positions run from 1 to N and match those in st and stt.
            ++a.t;
            a.sy += y;
            a.syy += y * y;
            a.sty += a.t * y;
        },
        [&](int i, const Sums& a) {
            const double sxy = a.sty - a.sy * st / N;
            const double sYY = a.syy - a.sy * a.sy / N;
            slope = sxy / sxx;
            intercept = a.sy / N - slope * half;
            forecast = intercept + slope * N;
            // A window without change, or with no slope, keeps the R-squared of the window before
            // it.
            if (sxy * sxy != 0 && sYY * sxx != 0)
                rsquared = sxy * sxy / (sYY * sxx);
            // Record N is computed but not stored; its R-squared can still carry into record N +
            // 1.
            if (i > N) {
                slopeColumn->SetValue(i, slope);
                interceptColumn->SetValue(i, intercept);
                forecastColumn->SetValue(i, forecast);
                rsquaredColumn->SetValue(i, rsquared);
            }
        });
    cursor.MoveFirst();
    return analysis::SetOf(std::move(slopeColumn), std::move(interceptColumn), std::move(forecastColumn),
        std::move(rsquaredColumn));
}
