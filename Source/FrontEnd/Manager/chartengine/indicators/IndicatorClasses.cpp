#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <map>

namespace {

using Maker = CIndicator* (*)(const CString& name, CChartPanel* panel);

template <typename T> CIndicator* Make(const CString& name, CChartPanel* panel) { return new T(name, panel); }

const std::map<int, Maker>& Makers()
{
    static const std::map<int, Maker> makers{
        {0, &Make<CIndicatorSimpleMovingAverage>},
        {1, &Make<CIndicatorExponentialMovingAverage>},
        {2, &Make<CIndicatorTimeSeriesMovingAverage>},
        {3, &Make<CIndicatorTriangularMovingAverage>},
        {4, &Make<CIndicatorVariableMovingAverage>},
        {5, &Make<CIndicatorVIDYA>},
        {6, &Make<CIndicatorWellesWilderSmoothing>},
        {7, &Make<CIndicatorWeightedMovingAverage>},
        {10, &Make<CIndicatorVolumeOscillator>},
        {11, &Make<CIndicatorVerticalHorizontalFilter>},
        {14, &Make<CIndicatorTRIX>},
        {15, &Make<CIndicatorRainbowOscillator>},
        {16, &Make<CIndicatorPriceOscillator>},
        {18, &Make<CIndicatorMomentum>},
        {19, &Make<CIndicatorMACD>},
        {22, &Make<CIndicatorDetrendedPriceOscillator>},
        {23, &Make<CIndicatorChandeMomentumOscillator>},
        {27, &Make<CIndicatorLinearRegressionRSquared>},
        {28, &Make<CIndicatorLinearRegressionForecast>},
        {29, &Make<CIndicatorLinearRegressionSlope>},
        {30, &Make<CIndicatorLinearRegressionIntercept>},
        {31, &Make<CIndicatorPriceVolumeTrend>},
        {32, &Make<CIndicatorPerformanceIndex>},
        {36, &Make<CIndicatorVolumeROC>},
        {38, &Make<CIndicatorStandardDeviation>},
        {39, &Make<CIndicatorPriceROC>},
        {42, &Make<CIndicatorBollingerBands>},
        {43, &Make<CIndicatorFractalChaosBands>},
        {44, &Make<CIndicatorHighLowBands>},
        {45, &Make<CIndicatorMovingAverageEnvelope>},
        {48, &Make<CIndicatorComparativeRelativeStrength>},
        {51, &Make<CIndicatorNegativeVolumeIndex>},
        {52, &Make<CIndicatorOnBalanceVolume>},
        {53, &Make<CIndicatorPositiveVolumeIndex>},
        {54, &Make<CIndicatorRelativeStrengthIndex>},
        {55, &Make<CIndicatorTradeVolumeIndex>},
        {59, &Make<CIndicatorPrimeNumberOscillator>},
        {61, &Make<CIndicatorHistoricalVolatility>},
        {62, &Make<CIndicatorMACDHistogram>},
        {68, &Make<CIndicatorKeltnerChannel>},
        {73, &Make<CIndicatorCenterOfGravity>},
        {74, &Make<CIndicatorCoppockCurve>},
        {75, &Make<CIndicatorChandeForecastOscillator>},
        {80, &Make<CIndicatorRAVI>},
        {87, &Make<CIndicatorSMAVolume>},
        {88, &Make<CIndicatorRelativeVolume>},
    };
    return makers;
}

} // namespace

namespace qel::chart {

CIndicator* MakeIndicatorClass(int typeCode, const CString& name, CChartPanel* panel)
{
    const auto it = Makers().find(typeCode);
    return it != Makers().end() ? it->second(name, panel) : nullptr;
}

void ScaleField(CRecordset& set, const CString& name, double factor)
{
    CField* field = set.FindField(name);
    if (field == nullptr)
        return;
    for (int k = 1; k <= field->GetRecordCount(); ++k) {
        const double v = field->GetValue(k);
        if (v != kAnalysisNull)
            field->SetValue(k, v * factor);
    }
}

} // namespace qel::chart
