/*
 * Turns a numeric type code into a new indicator object, and rescales one column of calculated
 * values in place. Creation goes from MakeIndicatorClass through a constant table of function
 * pointers, each pointing to an instance of one template that runs the constructor of its class.
 * ScaleField stands apart from that path and works on a record set that its caller already holds.
 */
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <map>

namespace {

using Maker = CIndicator* (*)(const CString& name, CChartPanel* panel);

// A constructor has no address to store in a table, so this wrapper gives each class a plain
// function of one common signature. T must derive from CIndicator and have a constructor taking
// the name and the panel, or its table row does not compile. The object comes from new and is
// returned as a raw pointer.
template <typename T> CIndicator* Make(const CString& name, CChartPanel* panel) { return new T(name, panel); }

// Keeping the table inside a function means it is built on the first call, so it is ready even for
// a caller that runs during static initialization.
const std::map<int, Maker>& Makers()
{
    // The key is the type code that callers pass, so renumbering a row changes which class they
    // get. A new class needs a row here, or its code yields null. Two rows with the same key still
    // compile, but only one of them is kept.
    static const std::map<int, Maker> makers{
        {0, &Make<CIndicatorSimpleMovingAverage>},
        {1, &Make<CIndicatorExponentialMovingAverage>},
        {2, &Make<CIndicatorTimeSeriesMovingAverage>},
        {3, &Make<CIndicatorTriangularMovingAverage>},
        {4, &Make<CIndicatorVariableMovingAverage>},
        {5, &Make<CIndicatorVIDYA>},
        {6, &Make<CIndicatorWellesWilderSmoothing>},
        {7, &Make<CIndicatorWeightedMovingAverage>},
        {8, &Make<CIndicatorWilliamsPctR>},
        {9, &Make<CIndicatorWilliamsAccumulationDistribution>},
        {10, &Make<CIndicatorVolumeOscillator>},
        {11, &Make<CIndicatorVerticalHorizontalFilter>},
        {12, &Make<CIndicatorUltimateOscillator>},
        {13, &Make<CIndicatorTrueRange>},
        {14, &Make<CIndicatorTRIX>},
        {15, &Make<CIndicatorRainbowOscillator>},
        {16, &Make<CIndicatorPriceOscillator>},
        {17, &Make<CIndicatorParabolicSAR>},
        {18, &Make<CIndicatorMomentum>},
        {19, &Make<CIndicatorMACD>},
        {20, &Make<CIndicatorEaseOfMovement>},
        {21, &Make<CIndicatorDirectionalMovementSystem>},
        {22, &Make<CIndicatorDetrendedPriceOscillator>},
        {23, &Make<CIndicatorChandeMomentumOscillator>},
        {24, &Make<CIndicatorChaikinVolatility>},
        {25, &Make<CIndicatorAroon>},
        {26, &Make<CIndicatorAroonOscillator>},
        {27, &Make<CIndicatorLinearRegressionRSquared>},
        {28, &Make<CIndicatorLinearRegressionForecast>},
        {29, &Make<CIndicatorLinearRegressionSlope>},
        {30, &Make<CIndicatorLinearRegressionIntercept>},
        {31, &Make<CIndicatorPriceVolumeTrend>},
        {32, &Make<CIndicatorPerformanceIndex>},
        {33, &Make<CIndicatorCommodityChannelIndex>},
        {34, &Make<CIndicatorChaikinMoneyFlow>},
        {35, &Make<CIndicatorWeightedClose>},
        {36, &Make<CIndicatorVolumeROC>},
        {37, &Make<CIndicatorTypicalPrice>},
        {38, &Make<CIndicatorStandardDeviation>},
        {39, &Make<CIndicatorPriceROC>},
        {40, &Make<CIndicatorMedian>},
        {41, &Make<CIndicatorHighMinusLow>},
        {42, &Make<CIndicatorBollingerBands>},
        {43, &Make<CIndicatorFractalChaosBands>},
        {44, &Make<CIndicatorHighLowBands>},
        {45, &Make<CIndicatorMovingAverageEnvelope>},
        {46, &Make<CIndicatorSwingIndex>},
        {47, &Make<CIndicatorAccumulativeSwingIndex>},
        {48, &Make<CIndicatorComparativeRelativeStrength>},
        {49, &Make<CIndicatorMassIndex>},
        {50, &Make<CIndicatorMoneyFlowIndex>},
        {51, &Make<CIndicatorNegativeVolumeIndex>},
        {52, &Make<CIndicatorOnBalanceVolume>},
        {53, &Make<CIndicatorPositiveVolumeIndex>},
        {54, &Make<CIndicatorRelativeStrengthIndex>},
        {55, &Make<CIndicatorTradeVolumeIndex>},
        {56, &Make<CIndicatorStochasticOscillator>},
        {57, &Make<CIndicatorStochasticMomentumIndex>},
        {58, &Make<CIndicatorFractalChaosOscillator>},
        {59, &Make<CIndicatorPrimeNumberOscillator>},
        {60, &Make<CIndicatorPrimeNumberBands>},
        {61, &Make<CIndicatorHistoricalVolatility>},
        {62, &Make<CIndicatorMACDHistogram>},
        {63, &Make<CIndicatorElderRayBullPower>},
        {64, &Make<CIndicatorElderRayBearPower>},
        {65, &Make<CIndicatorElderForceIndex>},
        {66, &Make<CIndicatorElderThermometer>},
        {67, &Make<CIndicatorEhlerFisherTransform>},
        {68, &Make<CIndicatorKeltnerChannel>},
        {69, &Make<CIndicatorMarketFacilitationIndex>},
        {70, &Make<CIndicatorSchaffTrendCycle>},
        {71, &Make<CIndicatorQStick>},
        {72, &Make<CIndicatorSTARC>},
        {73, &Make<CIndicatorCenterOfGravity>},
        {74, &Make<CIndicatorCoppockCurve>},
        {75, &Make<CIndicatorChandeForecastOscillator>},
        {76, &Make<CIndicatorGopalakrishnanRangeIndex>},
        {77, &Make<CIndicatorIntradayMomentumIndex>},
        {78, &Make<CIndicatorKlingerVolumeOscillator>},
        {79, &Make<CIndicatorPrettyGoodOscillator>},
        {80, &Make<CIndicatorRAVI>},
        {81, &Make<CIndicatorRandomWalkIndex>},
        {82, &Make<CIndicatorTwiggsMoneyFlow>},
        {83, &Make<CIndicatorVWAP>},
        {84, &Make<CIndicatorCustom>},
        {85, &Make<CIndicatorPivotLines>},
        {86, &Make<CIndicatorCamarillaPivotLines>},
        {87, &Make<CIndicatorSMAVolume>},
        {88, &Make<CIndicatorRelativeVolume>},
    };
    return makers;
}

} // namespace

namespace qel::chart {

// The caller receives the only pointer to the new object and must test it for null: code 42 gives
// a CIndicatorBollingerBands, while -1 or 89 matches no row.
CIndicator* MakeIndicatorClass(int typeCode, const CString& name, CChartPanel* panel)
{
    const auto it = Makers().find(typeCode);
    return it != Makers().end() ? it->second(name, panel) : nullptr;
}

// The product overwrites the old value, so a second call scales again: with factor 2, the values
// null, 1.5, 3 become null, 3, 6, and then null, 6, 12.
void ScaleField(CRecordset& set, const CString& name, double factor)
{
    CField* field = set.FindField(name);
    // A name that is not in the set leaves everything unchanged, and the caller is not told.
    if (field == nullptr)
        return;
    // Records are numbered from 1, so the last index equals the count, and an empty column skips
    // the loop.
    for (int k = 1; k <= field->GetRecordCount(); ++k) {
        const double v = field->GetValue(k);
        // The null marker is an ordinary double; multiplied, it would no longer equal
        // kAnalysisNull and would pass for a real value.
        if (v != kAnalysisNull)
            field->SetValue(k, v * factor);
    }
}

} // namespace qel::chart
