// Prime number bands: the nearest primes above the high and below the low.
// A live edit of the newest bar inside the bands keeps both lines.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/analysis/Bands.h"

using namespace qel::chart;

namespace {

// The top line is the indicator's own records and the bottom one a separate series, found again by
// name plus " Bottom". Calculate skips this row's .run while a live edit stays within both lines.
const IndicatorRow kRow{
    .typeCode = 60,
    .params = {{2, L""}},
    .sources = {rows::kHigh, rows::kLow},
    .run = [](const IndicatorCall& c) { return CBands().PrimeNumberBands(c.cursor, *c.fields[0], *c.fields[1]); },
    .outputs = {{L"Prime Bands Top", false, nullptr, 0, &rows::NoLead},
        {L"Prime Bands Bottom", false, L" Bottom", kSeriesLine, &rows::NoLead}},
    .title = L" Top",
    .titleWithName = true,
};

} // namespace

CIndicatorPrimeNumberBands::CIndicatorPrimeNumberBands(const CString& name, CChartPanel* panel)
    : CIndicatorClass(name, panel, kRow)
{
}

int CIndicatorPrimeNumberBands::Calculate()
{
    CPriceChartCtrl* c = Chart();
    // The order of the tests matters: the chart is known to exist before its flag is read, and the
    // parameters are prepared before paramTexts is tested and the sources are looked up by name.
    // Going to CIndicator directly bypasses CIndicatorClass::Calculate, which does the full work
    // otherwise.
    if (c != nullptr && c->m_LastValueOnly && PrepareParameters() && !paramTexts.empty() && InsideBands(c))
        return CIndicator::Calculate();
    return CIndicatorClass::Calculate();
}

bool CIndicatorPrimeNumberBands::InsideBands(const CPriceChartCtrl* c) const
{
    const int n = c->PassRecordCount();
    const CSeries* high = FindSeries(SourceName(rows::kHigh));
    const CSeries* low = FindSeries(SourceName(rows::kLow));
    const CSeries* bottom = c->FindSeriesByName(name + L" Bottom");
    // An empty pass, a missing series or one shorter than n ends here, before any record is
    // indexed. The date test comes last because it reads record n - 1; a newly appended bar has a
    // different date and so calculates anew.
    if (n < 1 || high == nullptr || low == nullptr || bottom == nullptr || high->GetCount() < n ||
        low->GetCount() < n || GetCount() < n || bottom->GetCount() < n ||
        high->records[static_cast<size_t>(n - 1)].jdate != lastCalcJDate)
        return false;
    const size_t last = static_cast<size_t>(n - 1);
    const double top = records[last].value, floor = bottom->records[last].value;
    const double h = high->records[last].value, l = low->records[last].value;
    // Touching a line counts as inside. With lines at 101 and 89, a bar of 100 to 95 keeps them,
    // and so does a high of 101, but a high of 102 calculates again. A null on either side does as
    // well.
    return top != kNullValue && floor != kNullValue && h != kNullValue && l != kNullValue && h <= top && l >= floor;
}
