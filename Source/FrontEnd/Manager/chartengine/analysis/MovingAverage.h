// The moving averages of the technical-analysis library, by kind and by the
// type codes 0 simple, 1 exponential, 2 time series, 3 triangular,
// 4 variable, 5 VIDYA (R-squared scale 0.65), 6 Welles Wilder smoothing,
// 7 weighted. A period below 1 or an unknown code gives a null pointer.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

class CMovingAverage {
public:
    virtual ~CMovingAverage() = default;

    std::unique_ptr<CRecordset> MovingAverageByType(CNavigator& cursor, const CField& source, int periods, int type,
        const CString& name);
    std::unique_ptr<CRecordset> SimpleMovingAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> ExponentialMovingAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> TimeSeriesMovingAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> TriangularMovingAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> VariableMovingAverage(CNavigator& cursor, const CField& source, const CString& name);
    std::unique_ptr<CRecordset> WeightedMovingAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> VIDYA(CNavigator& cursor, const CField& source, int periods, double rsquaredScale,
        const CString& name);
    // From record first on: 1 for a column with a value there (a price), 2
    // for the true range and the directional moves, which have none at 1.
    std::unique_ptr<CRecordset> WellesWilderSmoothing(const CField& source, int periods, const CString& name,
        int first = 1);
    std::unique_ptr<CRecordset> RelativeToPriorAverage(CNavigator& cursor, const CField& source, int periods,
        const CString& name);

    // The simple average's value of the last record of x, as
    // SimpleMovingAverage gives it; false when that record has none. The
    // sum of the records before the last is kept in older.
    static bool LastSimple(const CField& x, int periods, double& value, CKeptOlder* older = nullptr);
    // The same over n records given in one block (block[k]: record k + 1)
    // once older holds the sum of the records before the newest; false when
    // it does not. In line: a repeat live edit reads the block directly.
    static bool LastSimpleKept(const double* block, int n, int periods, const CKeptOlder& older, double& value)
    {
        periods = periods > n + 1 ? n + 1 : periods;
        if (!older.valid || older.values.empty() || periods < 1 || periods > n)
            return false;
        value = (older.values[0] + block[n - 1]) / periods;
        return true;
    }
    // One step of the exponential average: the value after the record x.
    static double ExponentialStep(double value, double x, double k) { return value * (1 - k) + x * k; }

    // The first record at which the average of that code over n records has
    // a value (n + 1 when it has none).
    static int FirstRecord(int type, int periods, int n);
    // The average of that code over the values of source from record first
    // on (the records before stay out of every window), as a column of the
    // source's record count with that name; null where MovingAverageByType
    // gives none. firstValue receives the first record with a value.
    static std::unique_ptr<CField> AverageFrom(const CField& source, int first, int periods, int type,
        const CString& name, int* firstValue = nullptr);
    // MovingAverageByType over the records of source from first on that
    // hold a value: a null record stays out of every window and is null in
    // every column of the result; the records before first hold 0. The
    // same result as MovingAverageByType when first is 1 and no record is
    // null. firstValue receives the first record with a value (n + 1 when
    // none has one).
    static std::unique_ptr<CRecordset> AverageOfValues(CNavigator& cursor, const CField& source, int first,
        int periods, int type, const CString& name, int* firstValue = nullptr);
};
