// The volume-weighted average price, restarted at each calendar day. A live
// edit of the newest bar continues from the sums kept after the bar before.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/AnalysisDates.h"
#include "FrontEnd/Manager/chartengine/analysis/Field.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace qel::chart;

namespace {

// What the full calculation carries: the sums after the bar before the
// newest. A live edit keeps after them whether the newest bar starts a new
// day, keyed by the two dates it compares exactly as they were read.
constexpr size_t kSums = 2;
enum KeptDay : size_t { kDate = kSums, kDateBefore, kNewDay, kKeptDay };

// Whether the bar of `date` starts a new day after the bar of `dateBefore`:
// the kept test while both dates stand, else made from their day numbers
// and kept.
bool StartsNewDay(std::vector<double>& carried, double date, double dateBefore)
{
    if (carried.size() == kKeptDay && carried[kDate] == date && carried[kDateBefore] == dateBefore)
        return carried[kNewDay] != 0;
    const auto day = analysis::JDateDayNumber(date);
    const auto dayBefore = analysis::JDateDayNumber(dateBefore);
    const bool newDay = day && dayBefore && *day != *dayBefore;
    carried.resize(kSums);
    carried.insert(carried.end(), {date, dateBefore, newDay ? 1.0 : 0.0});
    return newDay;
}

const IndicatorRow kRow{
    .typeCode = 83,
    .params = {{2, L""}, {7, L""}},
    .sources = {rows::kHigh, rows::kLow, rows::kClose, rows::kVolume},
    .dateSource = 2,
    .datesFirst = true,
    .run = [](const IndicatorCall& c) {
        const int n = c.cursor.GetRecordCount();
        const auto dates = JDateField(c.ind, rows::kClose, n);
        double sumPriceVolume = 0, sumVolume = 0;
        auto set = CIndex().VWAP(c.cursor, c.input, 0, *dates, sumPriceVolume, sumVolume, c.ind.name);
        if (n >= 2)
            c.carried = {sumPriceVolume, sumVolume};
        return set;
    },
    .outputs = {rows::Own(&rows::NoLead)},
};

} // namespace

CIndicatorVWAP::CIndicatorVWAP(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}

int CIndicatorVWAP::Calculate()
{
    CPriceChartCtrl* c = Chart();
    int n = 0;
    if (c != nullptr && c->m_LastValueOnly && (PassesAgain(c, n) || PrepareParameters()) && paramTexts.size() >= 2
        && EditNewest())
        return Calculated(c);
    return CIndicatorClass::Calculate();
}

bool CIndicatorVWAP::EditNewest()
{
    const CPriceChartCtrl* c = Chart();
    const int n = c->PassRecordCount();
    // The row's sources: high, low, close, volume.
    const std::vector<CSeries*>& sources = FoundSeries(c, ParamChanges()).sources;
    const CSeries* high = sources[0];
    const CSeries* low = sources[1];
    const CSeries* close = sources[2];
    const CSeries* volume = sources[3];
    // The kept sums are those of a full calculation of this chart, ending
    // with the newest bar, while no older record of a source has changed
    // since; any missing or null value calculates fully.
    if (n < 2 || carried.size() < kSums || !CarriedStands() || close == nullptr || high == nullptr || low == nullptr || volume == nullptr ||
        close->GetCount() < n || high->GetCount() < n || low->GetCount() < n || volume->GetCount() < n ||
        GetCount() < n || close->records[static_cast<size_t>(n - 1)].jdate != lastCalcJDate)
        return false;
    const size_t last = static_cast<size_t>(n - 1);
    const double h = high->records[last].value, l = low->records[last].value, cl = close->records[last].value,
                 v = volume->records[last].value;
    // Each compared, without a branch between them.
    if ((h == kNullValue) | (l == kNullValue) | (cl == kNullValue) | (v == kNullValue))
        return false;
    const double price = (h + l + cl) / 3.0;
    const double weight = std::max(1.0, v);
    // A bar that starts a new day starts from its own typical price.
    const bool newDay = StartsNewDay(carried, close->records[last].jdate, close->records[last - 1].jdate);
    const double sumVolume = newDay ? 0 : carried[1];
    const double sumPriceVolume = newDay ? 0 : carried[0];
    if (sumVolume + weight == 0)
        return true;
    EditValue(n - 1, (weight * price + sumPriceVolume) / (sumVolume + weight));
    return true;
}
