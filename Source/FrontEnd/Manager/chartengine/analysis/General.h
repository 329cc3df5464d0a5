// Per-record price functions, rates of change, the standard deviation about
// a moving average, the highest and lowest value over a period and the
// primality test.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

class CGeneral {
public:
    virtual ~CGeneral() = default;

    std::unique_ptr<CRecordset> HighMinusLow(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> MedianPrice(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> TypicalPrice(CNavigator& cursor, const CRecordset& input, const CString& name);
    // TypicalPrice's value of one record.
    static double Typical(double h, double l, double c) { return (l + h + c) / 3; }
    std::unique_ptr<CRecordset> WeightedClose(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> VolumeROC(CNavigator& cursor, const CField& x, int periods, const CString& name);
    std::unique_ptr<CRecordset> PriceROC(CNavigator& cursor, const CField& x, int periods, const CString& name);
    // Null for a period below 1 and for the codes without an average here
    // (6 and those outside 0 to 7).
    std::unique_ptr<CRecordset> StandardDeviation(CNavigator& cursor, const CField& x, int periods, int deviations,
        int type, const CString& name);
    // Over the N + 1 records i - N .. i for each record i from N + 1.
    std::unique_ptr<CRecordset> MaxOverPeriod(CNavigator& cursor, const CField& x, int periods, const CString& name);
    std::unique_ptr<CRecordset> MinOverPeriod(CNavigator& cursor, const CField& x, int periods, const CString& name);
    // True below 4 (1, 0 and negative numbers too).
    bool IsPrime(int a) const;
};
