// The Stoller average range channel: Shift average true ranges about the average of the close; no middle line.
#include "FrontEnd/Manager/chartengine/indicators/IndicatorClasses.h"

using namespace qel::chart;

namespace {

// The Keltner channel's row without its average check.
const IndicatorRow kRow = KeltnerRow(72, false);

} // namespace

CIndicatorSTARC::CIndicatorSTARC(const CString& name, CChartPanel* panel) : CIndicatorClass(name, panel, kRow) {}
