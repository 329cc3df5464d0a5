// The oscillators of the technical-analysis library: the Chande momentum
// oscillator, the momentum and price oscillators (Oscillator.cpp) and the
// trend and cycle oscillators (OscillatorTrend.cpp). A period below 1 gives
// a null pointer, except in Elder ray and the Fisher transform, which choose
// their own; so do the type codes without an average (6 where the operation
// chooses the average itself, any code outside 0 to 7).
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>

class COscillator {
public:
    virtual ~COscillator() = default;

    std::unique_ptr<CRecordset> ChandeMomentumOscillator(CNavigator& cursor, const CField& x, int periods,
        const CString& name);

    std::unique_ptr<CRecordset> Momentum(CNavigator& cursor, const CField& x, int periods, const CString& name);
    std::unique_ptr<CRecordset> TRIX(CNavigator& cursor, const CField& x, int periods, const CString& name);
    std::unique_ptr<CRecordset> UltimateOscillator(CNavigator& cursor, const CRecordset& input, int cycle1, int cycle2,
        int cycle3, const CString& name);
    std::unique_ptr<CRecordset> VerticalHorizontalFilter(CNavigator& cursor, const CField& x, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> WilliamsPctR(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    // %R of the last record of the columns, as WilliamsPctR gives it; false
    // when that record has none. The highest high and lowest low before the
    // last record are kept in older.
    static bool LastWilliamsPctR(const CField& high, const CField& low, const CField& close, int periods, double& value,
        CKeptOlder* older = nullptr);
    std::unique_ptr<CRecordset> WilliamsAccumulationDistribution(CNavigator& cursor, const CRecordset& input,
        const CString& name);
    // kind 1 points, 2 percent.
    std::unique_ptr<CRecordset> VolumeOscillator(CNavigator& cursor, const CField& volume, int shortTerm, int longTerm,
        int kind, const CString& name);
    std::unique_ptr<CRecordset> ChaikinVolatility(CNavigator& cursor, const CRecordset& input, int periods,
        int rateOfChange, int type, const CString& name);
    // "%K" (with the columns of the slowing average), then "%D".
    std::unique_ptr<CRecordset> StochasticOscillator(CNavigator& cursor, const CRecordset& input, int kPeriods,
        int kSlowing, int dPeriods, int type);
    // An empty record set unless the short cycle is below the long one.
    std::unique_ptr<CRecordset> PriceOscillator(CNavigator& cursor, const CField& x, int longCycle, int shortCycle,
        int type, const CString& name);
    // The exponential MACD's averages after record n - 1 and their factors
    // (valid when record n is a step of all three), from which MacdStep
    // gives record n again.
    struct MacdAverages {
        double shortAverage = 0, longAverage = 0, signal = 0;
        double shortFactor = 0, longFactor = 0, signalFactor = 0;
        bool valid = false;
    };
    // The averages after the record x; line and signal receive its values
    // as their columns keep them. In line: a live edit's newest record
    // takes the values alone.
    static MacdAverages MacdStep(const MacdAverages& before, double x, double& line, double& signal)
    {
        MacdAverages after = before;
        after.shortAverage = CField::Stored(CMovingAverage::ExponentialStep(before.shortAverage, x, before.shortFactor));
        after.longAverage = CField::Stored(CMovingAverage::ExponentialStep(before.longAverage, x, before.longFactor));
        line = CField::Stored(after.shortAverage - after.longAverage);
        after.signal = CField::Stored(CMovingAverage::ExponentialStep(before.signal, line, before.signalFactor));
        signal = after.signal;
        after.valid = before.valid && after.shortAverage != kAnalysisNull && after.longAverage != kAnalysisNull
            && after.signal != kAnalysisNull;
        return after;
    }
    // name (the line, 0 until the long average has values), then
    // name + "Signal" (the average of the line's values); with
    // histogramName, then the line less its signal under that name, as
    // MACDHistogram gives it for an exponential MACD of x.
    std::unique_ptr<CRecordset> MACD(CNavigator& cursor, const CField& x, int signalPeriods, int longCycle,
        int shortCycle, int type, const CString& name, MacdAverages* averages = nullptr,
        const CString* histogramName = nullptr);
    std::unique_ptr<CRecordset> MACDHistogram(CNavigator& cursor, const CRecordset& input, int signalPeriods,
        int longCycle, int shortCycle, const CString& name);
    std::unique_ptr<CRecordset> EaseOfMovement(CNavigator& cursor, const CRecordset& input, int periods, int type,
        const CString& name);
    std::unique_ptr<CRecordset> DetrendedPriceOscillator(CNavigator& cursor, const CField& x, int periods, int type,
        const CString& name);

    std::unique_ptr<CRecordset> ParabolicSAR(CNavigator& cursor, const CField& high, const CField& low,
        double minimumAF, double maximumAF, const CString& name);
    // "ADX", "ADXR", "DX", "TRSum", "DI-", "DI+".
    std::unique_ptr<CRecordset> DirectionalMovementSystem(CNavigator& cursor, const CRecordset& input, int periods);
    std::unique_ptr<CRecordset> TrueRange(CNavigator& cursor, const CRecordset& input, const CString& name);
    // "Aroon Up", "Aroon Down", "Aroon Oscillator".
    std::unique_ptr<CRecordset> Aroon(CNavigator& cursor, const CRecordset& input, int periods);
    // Aroon up and down of the last record of the columns, as Aroon gives
    // them; false when that record has none. The highest high and lowest
    // low before the last record and their records are kept in older.
    static bool LastAroon(const CField& high, const CField& low, int periods, double& up, double& down,
        CKeptOlder* older = nullptr);
    std::unique_ptr<CRecordset> RainbowOscillator(CNavigator& cursor, const CField& x, int levels, int type,
        const CString& name);
    std::unique_ptr<CRecordset> FractalChaosOscillator(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> PrimeNumberOscillator(CNavigator& cursor, const CField& x, const CString& name);
    // "Bull Power", "Bear Power".
    std::unique_ptr<CRecordset> ElderRay(CNavigator& cursor, const CRecordset& input, int periods, int type,
        int unused);
    // name, name + " Trigger".
    std::unique_ptr<CRecordset> EhlerFisherTransform(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> SchaffTrendCycle(CNavigator& cursor, const CRecordset& input, int periods,
        int shortCycle, int longCycle, int type, const CString& name);
    std::unique_ptr<CRecordset> CenterOfGravity(CNavigator& cursor, const CField& x, int periods, const CString& name);
    std::unique_ptr<CRecordset> CoppockCurve(CNavigator& cursor, const CField& x, const CString& name);
    std::unique_ptr<CRecordset> ChandeForecastOscillator(CNavigator& cursor, const CField& x, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> KlingerVolumeOscillator(CNavigator& cursor, const CRecordset& input, int signalPeriods,
        int longCycle, int shortCycle, int type, const CString& name);
    std::unique_ptr<CRecordset> PrettyGoodOscillator(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
};
