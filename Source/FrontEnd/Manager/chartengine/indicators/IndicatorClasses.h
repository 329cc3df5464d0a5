// The indicator classes of the indicator set, by type code: each is a row
// of the class frame (its own source file) and is made by
// qel::chart::MakeIndicatorClass for the chart control's AddIndicator.
#pragma once

#include "FrontEnd/Manager/chartengine/indicators/IndicatorClass.h"

class CField;
class CRecordset;

class CIndicatorSimpleMovingAverage : public CIndicatorClass {
public:
    CIndicatorSimpleMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorExponentialMovingAverage : public CIndicatorClass {
public:
    CIndicatorExponentialMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorTimeSeriesMovingAverage : public CIndicatorClass {
public:
    CIndicatorTimeSeriesMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorTriangularMovingAverage : public CIndicatorClass {
public:
    CIndicatorTriangularMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorVariableMovingAverage : public CIndicatorClass {
public:
    CIndicatorVariableMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorVIDYA : public CIndicatorClass {
public:
    CIndicatorVIDYA(const CString& name, CChartPanel* panel);
};
class CIndicatorWellesWilderSmoothing : public CIndicatorClass {
public:
    CIndicatorWellesWilderSmoothing(const CString& name, CChartPanel* panel);
};
class CIndicatorWeightedMovingAverage : public CIndicatorClass {
public:
    CIndicatorWeightedMovingAverage(const CString& name, CChartPanel* panel);
};
class CIndicatorVolumeOscillator : public CIndicatorClass {
public:
    CIndicatorVolumeOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorVerticalHorizontalFilter : public CIndicatorClass {
public:
    CIndicatorVerticalHorizontalFilter(const CString& name, CChartPanel* panel);
};
class CIndicatorTRIX : public CIndicatorClass {
public:
    CIndicatorTRIX(const CString& name, CChartPanel* panel);
};
class CIndicatorRainbowOscillator : public CIndicatorClass {
public:
    CIndicatorRainbowOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorPriceOscillator : public CIndicatorClass {
public:
    CIndicatorPriceOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorMomentum : public CIndicatorClass {
public:
    CIndicatorMomentum(const CString& name, CChartPanel* panel);
};
class CIndicatorDetrendedPriceOscillator : public CIndicatorClass {
public:
    CIndicatorDetrendedPriceOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorChandeMomentumOscillator : public CIndicatorClass {
public:
    CIndicatorChandeMomentumOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorLinearRegressionRSquared : public CIndicatorClass {
public:
    CIndicatorLinearRegressionRSquared(const CString& name, CChartPanel* panel);
};
class CIndicatorLinearRegressionForecast : public CIndicatorClass {
public:
    CIndicatorLinearRegressionForecast(const CString& name, CChartPanel* panel);
};
class CIndicatorLinearRegressionSlope : public CIndicatorClass {
public:
    CIndicatorLinearRegressionSlope(const CString& name, CChartPanel* panel);
};
class CIndicatorLinearRegressionIntercept : public CIndicatorClass {
public:
    CIndicatorLinearRegressionIntercept(const CString& name, CChartPanel* panel);
};
class CIndicatorPriceVolumeTrend : public CIndicatorClass {
public:
    CIndicatorPriceVolumeTrend(const CString& name, CChartPanel* panel);
};
class CIndicatorPerformanceIndex : public CIndicatorClass {
public:
    CIndicatorPerformanceIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorVolumeROC : public CIndicatorClass {
public:
    CIndicatorVolumeROC(const CString& name, CChartPanel* panel);
};
class CIndicatorStandardDeviation : public CIndicatorClass {
public:
    CIndicatorStandardDeviation(const CString& name, CChartPanel* panel);
};
class CIndicatorPriceROC : public CIndicatorClass {
public:
    CIndicatorPriceROC(const CString& name, CChartPanel* panel);
};
class CIndicatorBollingerBands : public CIndicatorClass {
public:
    CIndicatorBollingerBands(const CString& name, CChartPanel* panel);
};
class CIndicatorFractalChaosBands : public CIndicatorClass {
public:
    CIndicatorFractalChaosBands(const CString& name, CChartPanel* panel);
};
class CIndicatorHighLowBands : public CIndicatorClass {
public:
    CIndicatorHighLowBands(const CString& name, CChartPanel* panel);
};
class CIndicatorMovingAverageEnvelope : public CIndicatorClass {
public:
    CIndicatorMovingAverageEnvelope(const CString& name, CChartPanel* panel);
};
class CIndicatorComparativeRelativeStrength : public CIndicatorClass {
public:
    CIndicatorComparativeRelativeStrength(const CString& name, CChartPanel* panel);
};
class CIndicatorNegativeVolumeIndex : public CIndicatorClass {
public:
    CIndicatorNegativeVolumeIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorOnBalanceVolume : public CIndicatorClass {
public:
    CIndicatorOnBalanceVolume(const CString& name, CChartPanel* panel);
};
class CIndicatorPositiveVolumeIndex : public CIndicatorClass {
public:
    CIndicatorPositiveVolumeIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorRelativeStrengthIndex : public CIndicatorClass {
public:
    CIndicatorRelativeStrengthIndex(const CString& name, CChartPanel* panel);
    int Calculate() override;
};
class CIndicatorTradeVolumeIndex : public CIndicatorClass {
public:
    CIndicatorTradeVolumeIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorPrimeNumberOscillator : public CIndicatorClass {
public:
    CIndicatorPrimeNumberOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorHistoricalVolatility : public CIndicatorClass {
public:
    CIndicatorHistoricalVolatility(const CString& name, CChartPanel* panel);
};
class CIndicatorKeltnerChannel : public CIndicatorClass {
public:
    CIndicatorKeltnerChannel(const CString& name, CChartPanel* panel);
};
class CIndicatorCenterOfGravity : public CIndicatorClass {
public:
    CIndicatorCenterOfGravity(const CString& name, CChartPanel* panel);
};
class CIndicatorCoppockCurve : public CIndicatorClass {
public:
    CIndicatorCoppockCurve(const CString& name, CChartPanel* panel);
};
class CIndicatorChandeForecastOscillator : public CIndicatorClass {
public:
    CIndicatorChandeForecastOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorRAVI : public CIndicatorClass {
public:
    CIndicatorRAVI(const CString& name, CChartPanel* panel);
};
class CIndicatorSMAVolume : public CIndicatorClass {
public:
    CIndicatorSMAVolume(const CString& name, CChartPanel* panel);
};
class CIndicatorRelativeVolume : public CIndicatorClass {
public:
    CIndicatorRelativeVolume(const CString& name, CChartPanel* panel);
};
class CIndicatorAroon : public CIndicatorClass {
public:
    CIndicatorAroon(const CString& name, CChartPanel* panel);
};
class CIndicatorAroonOscillator : public CIndicatorClass {
public:
    CIndicatorAroonOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorDirectionalMovementSystem : public CIndicatorClass {
public:
    CIndicatorDirectionalMovementSystem(const CString& name, CChartPanel* panel);
};
class CIndicatorCommodityChannelIndex : public CIndicatorClass {
public:
    CIndicatorCommodityChannelIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorEhlerFisherTransform : public CIndicatorClass {
public:
    CIndicatorEhlerFisherTransform(const CString& name, CChartPanel* panel);
};
class CIndicatorFractalChaosOscillator : public CIndicatorClass {
public:
    CIndicatorFractalChaosOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorAccumulativeSwingIndex : public CIndicatorClass {
public:
    CIndicatorAccumulativeSwingIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorChaikinMoneyFlow : public CIndicatorClass {
public:
    CIndicatorChaikinMoneyFlow(const CString& name, CChartPanel* panel);
};
class CIndicatorEaseOfMovement : public CIndicatorClass {
public:
    CIndicatorEaseOfMovement(const CString& name, CChartPanel* panel);
};
class CIndicatorMoneyFlowIndex : public CIndicatorClass {
public:
    CIndicatorMoneyFlowIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorElderForceIndex : public CIndicatorClass {
public:
    CIndicatorElderForceIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorMarketFacilitationIndex : public CIndicatorClass {
public:
    CIndicatorMarketFacilitationIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorKlingerVolumeOscillator : public CIndicatorClass {
public:
    CIndicatorKlingerVolumeOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorChaikinVolatility : public CIndicatorClass {
public:
    CIndicatorChaikinVolatility(const CString& name, CChartPanel* panel);
};
class CIndicatorElderThermometer : public CIndicatorClass {
public:
    CIndicatorElderThermometer(const CString& name, CChartPanel* panel);
};
class CIndicatorGopalakrishnanRangeIndex : public CIndicatorClass {
public:
    CIndicatorGopalakrishnanRangeIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorHighMinusLow : public CIndicatorClass {
public:
    CIndicatorHighMinusLow(const CString& name, CChartPanel* panel);
};
class CIndicatorMedian : public CIndicatorClass {
public:
    CIndicatorMedian(const CString& name, CChartPanel* panel);
};
class CIndicatorIntradayMomentumIndex : public CIndicatorClass {
public:
    CIndicatorIntradayMomentumIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorMassIndex : public CIndicatorClass {
public:
    CIndicatorMassIndex(const CString& name, CChartPanel* panel);
};

class CIndicatorElderRayBullPower : public CIndicatorClass {
public:
    CIndicatorElderRayBullPower(const CString& name, CChartPanel* panel);
};
class CIndicatorElderRayBearPower : public CIndicatorClass {
public:
    CIndicatorElderRayBearPower(const CString& name, CChartPanel* panel);
};
class CIndicatorParabolicSAR : public CIndicatorClass {
public:
    CIndicatorParabolicSAR(const CString& name, CChartPanel* panel);
};
class CIndicatorSTARC : public CIndicatorClass {
public:
    CIndicatorSTARC(const CString& name, CChartPanel* panel);
};
class CIndicatorWilliamsPctR : public CIndicatorClass {
public:
    CIndicatorWilliamsPctR(const CString& name, CChartPanel* panel);
};
class CIndicatorSchaffTrendCycle : public CIndicatorClass {
public:
    CIndicatorSchaffTrendCycle(const CString& name, CChartPanel* panel);
};
class CIndicatorStochasticMomentumIndex : public CIndicatorClass {
public:
    CIndicatorStochasticMomentumIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorTypicalPrice : public CIndicatorClass {
public:
    CIndicatorTypicalPrice(const CString& name, CChartPanel* panel);
};
class CIndicatorWeightedClose : public CIndicatorClass {
public:
    CIndicatorWeightedClose(const CString& name, CChartPanel* panel);
};
class CIndicatorTrueRange : public CIndicatorClass {
public:
    CIndicatorTrueRange(const CString& name, CChartPanel* panel);
};
class CIndicatorSwingIndex : public CIndicatorClass {
public:
    CIndicatorSwingIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorQStick : public CIndicatorClass {
public:
    CIndicatorQStick(const CString& name, CChartPanel* panel);
};
class CIndicatorPrettyGoodOscillator : public CIndicatorClass {
public:
    CIndicatorPrettyGoodOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorRandomWalkIndex : public CIndicatorClass {
public:
    CIndicatorRandomWalkIndex(const CString& name, CChartPanel* panel);
};
class CIndicatorUltimateOscillator : public CIndicatorClass {
public:
    CIndicatorUltimateOscillator(const CString& name, CChartPanel* panel);
};
class CIndicatorTwiggsMoneyFlow : public CIndicatorClass {
public:
    CIndicatorTwiggsMoneyFlow(const CString& name, CChartPanel* panel);
};
class CIndicatorWilliamsAccumulationDistribution : public CIndicatorClass {
public:
    CIndicatorWilliamsAccumulationDistribution(const CString& name, CChartPanel* panel);
};

// The stochastic oscillator; a chart file's five parameters grow to seven
// (zones 80 and 20) at the first calculation.
class CIndicatorStochasticOscillator : public CIndicatorClass {
public:
    CIndicatorStochasticOscillator(const CString& name, CChartPanel* panel);
    int Calculate() override;
};

// The VWAP, with its own update of the newest bar from the sums kept by
// the last full calculation.
class CIndicatorVWAP : public CIndicatorClass {
public:
    CIndicatorVWAP(const CString& name, CChartPanel* panel);
    int Calculate() override;

private:
    // False when it cannot run (the calculation goes on fully).
    bool EditNewest();
};

// The pivot and Camarilla lines: the previous day's levels over the newest
// day's bars, the level lines blended from the line colour toward the
// resistance or support colour after every calculation.
class CIndicatorDayLevels : public CIndicatorClass {
public:
    struct Level {
        const wchar_t* suffix;
        bool support;
        double fraction;
    };
    int Calculate() override;
    void ApplyOutputColors() override;

protected:
    // oncePerPass: a second calculation in one pass with the same newest
    // bar changes nothing.
    CIndicatorDayLevels(const CString& name, CChartPanel* panel, const qel::chart::IndicatorRow& row,
        std::vector<Level> levels, bool oncePerPass);

private:
    std::vector<Level> m_Levels;
    bool m_OncePerPass;
};
class CIndicatorPivotLines : public CIndicatorDayLevels {
public:
    CIndicatorPivotLines(const CString& name, CChartPanel* panel);
};
class CIndicatorCamarillaPivotLines : public CIndicatorDayLevels {
public:
    CIndicatorCamarillaPivotLines(const CString& name, CChartPanel* panel);
};

// Prime number bands, kept as they are after a live edit that leaves the
// newest bar inside them.
class CIndicatorPrimeNumberBands : public CIndicatorClass {
public:
    CIndicatorPrimeNumberBands(const CString& name, CChartPanel* panel);
    int Calculate() override;

private:
    bool InsideBands(const CPriceChartCtrl* c) const;
};

// The custom indicator: no calculation of its own, the values its host
// hands the chart control (SetCustomData), one per record;
// parameters: "Source" and up to eight more that the host adds through the
// control.
class CIndicatorCustom : public CIndicator {
public:
    static constexpr int kMaxCustomParameters = 9;

    CIndicatorCustom(const CString& name, CChartPanel* panel);
    int Calculate() override;

    // A parameter of that kind and value added: the new number of custom
    // parameters, or -1 (reported) when there are nine already.
    int AddTextParameter(int kind, const CString& text);
    int AddIntegerParameter(int kind, int16_t value);
    int AddRealParameter(int kind, double value);
    // The values of the chart's records from the first (after those held,
    // with append); 1, or -1 and nothing changed when there is no array.
    int SetData(const double* values, size_t count, bool append);

    // The parameters added so far, read from the parameter texts (which a
    // chart file restores with the others); the frame's own count stays 0.
    int CustomParamCount() const { return static_cast<int>(paramTexts.size()); }
    int EntryCount() const override { return CustomParamCount(); }

private:
    // The new parameter's slot, or -1 after the report.
    int NewParameter(int kind);
    // NewParameter, then set(slot) gives the new parameter its value.
    template <class Set> int AddParameter(int kind, Set set);
};

// The MACD line and its signal of the Source, and in a bar series the
// histogram of the Source's symbol's close with exponential averages, with
// colours of their own.
class CIndicatorMACD : public CIndicatorClass {
public:
    CIndicatorMACD(const CString& name, CChartPanel* panel);
    void ApplyOutputColors() override;

protected:
    void BeforeChecks() override;
    int CalculateAfresh() override;
};

// The MACD histogram of a symbol's close, with exponential averages.
class CIndicatorMACDHistogram : public CIndicatorClass {
public:
    CIndicatorMACDHistogram(const CString& name, CChartPanel* panel);

protected:
    void BeforeChecks() override;
};

namespace qel::chart {

// Multiplies the values of the named column (nulls stay null): the
// deviation multiplier of the standard deviation and the volatility.
void ScaleField(CRecordset& set, const CString& name, double factor);
// A column of n records holding the JDates of the source's series (null
// past its end).
std::unique_ptr<CField> JDateField(const CIndicatorClass& ind, const IndicatorSource& source, int n);
// The newest day's level columns (k records each) over n records: null
// before the last k.
std::unique_ptr<CRecordset> SpreadOverNewestDay(std::unique_ptr<CRecordset> levels, int n);
// The cycles of the MACD classes (parameters 1 to 3) into 0 to 500,
// written back; and the checks the two classes share.
void ClampMacdCycles(CIndicatorClass& ind);
const std::vector<IndicatorCheck>& MacdChecks();
// The newest records the update of the newest record alone reads for the
// histogram, 3 x (max(Long, Short) + Signal + 1), and for the MACD and
// signal lines, 2 x (max(Long, Short) + Signal) + 2.
int MacdHistogramWindow(const CIndicatorClass& ind);
int MacdLinesWindow(const CIndicatorClass& ind);
// The Keltner channel's row, with or without its average check (the
// Stoller average range channel has none).
IndicatorRow KeltnerRow(int typeCode, bool checksAverage);

} // namespace qel::chart
