// Bands and levels: Bollinger bands, the moving-average envelope, high-low,
// fractal chaos and prime number bands, the Keltner channel, floor and
// Camarilla pivot lines.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <cmath>
#include <memory>

class CBands {
public:
    virtual ~CBands() = default;

    // Null for codes 6 and outside 0 to 7, N < 1, N > n, k < 0 or k > 100.
    std::unique_ptr<CRecordset> BollingerBands(CNavigator& cursor, const CField& x, int periods, double deviations,
        int type);
    // The median, top and bottom of the last record of x as BollingerBands
    // gives them with the simple average (type 0); false for another type,
    // parameters it refuses or a last record without bands. The sum of the
    // average's records before the last is kept in older.
    static bool LastBollinger(const CField& x, int periods, double deviations, int type, double& median, double& top,
        double& bottom, CKeptOlder* older = nullptr);
    // The same over n records given in one block (block[k]: record k + 1)
    // once older holds that sum; false when it does not. In line: a repeat
    // live edit reads the block directly.
    static bool LastBollingerKept(const double* block, int n, int periods, double deviations, int type,
        const CKeptOlder& older, double& median, double& top, double& bottom)
    {
        periods = periods > n + 1 ? n + 1 : periods;
        if (!older.valid || older.values.empty() || type != 0 || periods < 1 || periods >= n
            || !(deviations >= 0 && deviations <= 100))
            return false;
        // The median as its column keeps it, the squares added in record order.
        const double mean = CField::Stored((older.values[0] + block[n - 1]) / periods);
        const double* window = block + (n - periods);
        // Four squares a step, each added in turn: the same sum, bit for bit.
        const auto square = [mean](double x) { return (x - mean) * (x - mean); };
        double sum = 0;
        int k = 0;
        for (; k + 4 <= periods; k += 4) {
            sum += square(window[k]);
            sum += square(window[k + 1]);
            sum += square(window[k + 2]);
            sum += square(window[k + 3]);
        }
        for (; k < periods; ++k)
            sum += square(window[k]);
        Band(mean, sum, periods, deviations, bottom, top);
        median = mean;
        return true;
    }
    // The bands about a mean from the sum of the squared distances from it.
    static void Band(double mean, double sum, int periods, double deviations, double& bottom, double& top)
    {
        const double s = std::sqrt(sum / periods);
        bottom = mean - deviations * s;
        top = mean + deviations * s;
    }
    // Null for codes 6 and outside 0 to 7, N < 1, N > n, p < 0 or p > 100.
    std::unique_ptr<CRecordset> MovingAverageEnvelope(CNavigator& cursor, const CField& x, int periods, int type,
        double percent);
    // Null for N < 6 or N > n.
    std::unique_ptr<CRecordset> HighLowBands(CNavigator& cursor, const CField& high, const CField& low,
        const CField& close, int periods);
    std::unique_ptr<CRecordset> FractalChaosBands(CNavigator& cursor, const CRecordset& input, int periods);
    std::unique_ptr<CRecordset> PrimeNumberBands(CNavigator& cursor, const CField& high, const CField& low);
    // Null for N < 1 or a code outside 0 to 7.
    std::unique_ptr<CRecordset> KeltnerChannel(CNavigator& cursor, const CRecordset& input, int periods,
        double multiplier, int type, const CString& name);
    // dates: the JDate of every record (record k of the column for record k).
    // "P", "R1", "R2", "S1", "S2".
    std::unique_ptr<CRecordset> PivotLines(CNavigator& cursor, const CRecordset& input, const CField& dates);
    // "P", "R1" to "R4", "S1" to "S4".
    std::unique_ptr<CRecordset> CamarillaPivotLines(CNavigator& cursor, const CRecordset& input, const CField& dates);
};
