// Index functions: volume and price indexes, strength and momentum indexes,
// volatility and range measures, money-flow measures and the
// volume-weighted average price. A period below 1 gives a null pointer.
#pragma once

#include "FrontEnd/Manager/chartengine/analysis/Navigator.h"
#include "FrontEnd/Manager/chartengine/analysis/Recordset.h"

#include <memory>
#include <optional>

class CIndex {
public:
    virtual ~CIndex() = default;

    std::unique_ptr<CRecordset> MoneyFlowIndex(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> TradeVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
        double minimumTick, const CString& name);
    std::unique_ptr<CRecordset> SwingIndex(CNavigator& cursor, const CRecordset& input, double limitMove,
        const CString& name);
    std::unique_ptr<CRecordset> AccumulativeSwingIndex(CNavigator& cursor, const CRecordset& input, double limitMove,
        const CString& name);
    // Wilder's averages of the rises and falls, carried from record to
    // record: Step takes the next record (a null one neither rises nor
    // falls) and gives its index.
    struct StrengthAverages {
        double rising = 0;
        double falling = 0;
        bool valid = false;
    };
    static double StrengthStep(StrengthAverages& averages, double now, double before, int periods)
    {
        return WilderStep(averages.rising, averages.falling, now, before, periods);
    }
    // One record of Wilder's averages, in line: the full calculation's
    // running averages stay in registers, and a live edit's newest record
    // takes them alone.
    [[gnu::always_inline]] static double WilderStep(double& rising, double& falling, double now, double before,
        int periods)
    {
        // No gain or loss into a null record.
        const double change = now != kAnalysisNull ? now - before : 0;
        const double g = change > 0 ? change : 0;
        const double l = change < 0 ? -change : 0;
        rising = (rising * (periods - 1) + g) / periods;
        falling = (falling * (periods - 1) + l) / periods;
        return WilderIndex(rising, falling);
    }
    // Wilder's index. Without a loss a run of gains is 100 (gains only), and
    // a run without any change is 50 (neither side leads); these are the
    // index's own values at its ends, not a division to guard.
    [[gnu::always_inline]] static double WilderIndex(double rising, double falling)
    {
        if (falling == 0)
            return rising == 0 ? 50 : 100;
        return StrengthIndex(rising, falling);
    }
    // 100 - 100 / (1 + rising / falling).
    [[gnu::always_inline]] static double StrengthIndex(double rising, double falling)
    {
        return 100 - 100 / (1 + rising / falling);
    }
    // averages: the averages after record n - 1 (valid when that record has
    // an index), from which StrengthStep gives record n again.
    std::unique_ptr<CRecordset> RelativeStrengthIndex(CNavigator& cursor, const CField& x, int periods,
        const CString& name, StrengthAverages* averages = nullptr);
    std::unique_ptr<CRecordset> ComparativeRelativeStrength(CNavigator& cursor, const CField& x1, const CField& x2,
        const CString& name);
    // output: null for a full calculation, else the column to continue (the
    // returned record set holds it).
    std::unique_ptr<CRecordset> PriceVolumeTrend(CNavigator& cursor, const CField& price, const CField& volume,
        const CString& name, std::unique_ptr<CField> output);
    std::unique_ptr<CRecordset> PositiveVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
        const CString& name);
    std::unique_ptr<CRecordset> NegativeVolumeIndex(CNavigator& cursor, const CField& price, const CField& volume,
        const CString& name);
    // Against the base given, of any sign; without one, against record 1.
    std::unique_ptr<CRecordset> PerformanceIndex(CNavigator& cursor, const CField& price, const CString& name,
        std::optional<double> base = std::nullopt);
    std::unique_ptr<CRecordset> OnBalanceVolume(CNavigator& cursor, const CField& price, const CField& volume,
        const CString& name);
    std::unique_ptr<CRecordset> MassIndex(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> ChaikinMoneyFlow(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> CommodityChannelIndex(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    // The index of the last record of the columns, as CommodityChannelIndex
    // gives it; false when that record has none (or for more than 256 periods).
    // The typical prices before the last and their sum are kept in older.
    static bool LastCommodityChannel(const CField& high, const CField& low, const CField& close, int periods,
        double& value, CKeptOlder* older = nullptr);
    // The stochastic momentum index's exponential averages after record
    // n - 1 (the centred close and the range smoothed once and twice, %K,
    // %D) and their factors (0: no such average), valid when record n is a
    // step of each; MomentumStep gives record n again.
    struct MomentumAverages {
        double centred = 0, centredTwice = 0, range = 0, rangeTwice = 0, k = 0, d = 0;
        double smoothing = 0, doubleSmoothing = 0, dFactor = 0;
        bool valid = false;
    };
    // The averages after the last record of the columns; d and k receive
    // its values as their columns keep them (%D is %K without its average).
    // The highest high and lowest low before the last record are kept in older.
    static MomentumAverages MomentumStep(const MomentumAverages& before, const CField& high, const CField& low,
        const CField& close, int kPeriods, double& d, double& k, CKeptOlder* older = nullptr);
    // "%D" (when %D periods > 1), then "%K".
    std::unique_ptr<CRecordset> StochasticMomentumIndex(CNavigator& cursor, const CRecordset& input, int kPeriods,
        int kSmoothing, int kDoubleSmoothing, int dPeriods, int smoothingType, int dType,
        MomentumAverages* averages = nullptr);
    std::unique_ptr<CRecordset> HistoricalVolatility(CNavigator& cursor, const CField& x, int periods, int barHistory,
        int deviations, const CString& name);
    std::unique_ptr<CRecordset> ElderForceIndex(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> ElderThermometer(CNavigator& cursor, const CRecordset& input, const CString& name);
    std::unique_ptr<CRecordset> MarketFacilitationIndex(CNavigator& cursor, const CRecordset& input,
        const CString& name);
    // Averages High - Low.
    std::unique_ptr<CRecordset> QStick(CNavigator& cursor, const CRecordset& input, int periods, int type,
        const CString& name);
    std::unique_ptr<CRecordset> GopalakrishnanRangeIndex(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    std::unique_ptr<CRecordset> IntradayMomentumIndex(CNavigator& cursor, const CRecordset& input,
        const CString& name);
    std::unique_ptr<CRecordset> RAVI(CNavigator& cursor, const CField& x, int shortPeriods, int longPeriods,
        const CString& name);
    // name + " High", name + " Low".
    std::unique_ptr<CRecordset> RandomWalkIndex(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name);
    // The Twiggs averages after record n - 1 and their factor (valid when
    // record n is a step of both), from which TwiggsStep gives record n again.
    struct TwiggsAverages {
        double accumulation = 0, volume = 0, factor = 0;
        bool valid = false;
    };
    // The value of the record after them (before: the close before it) as
    // its column keeps it; the averages move over it.
    static double TwiggsStep(TwiggsAverages& averages, double high, double low, double close, double before,
        double volume);
    std::unique_ptr<CRecordset> TwiggsMoneyFlow(CNavigator& cursor, const CRecordset& input, int periods,
        const CString& name, TwiggsAverages* averages = nullptr);
    // dates: the JDate of every record; a record without one counts as the
    // day of the record before. sumPriceVolume and sumVolume receive the
    // running sums after record n - 1.
    std::unique_ptr<CRecordset> VWAP(CNavigator& cursor, const CRecordset& input, int unused, const CField& dates,
        double& sumPriceVolume, double& sumVolume, const CString& name);
};
