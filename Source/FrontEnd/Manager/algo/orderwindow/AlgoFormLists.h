// What the algo order form offers: the broker destinations, each broker's
// strategies, and the times in force and price words a strategy allows.
// Free of windows: the view fills its lists from these.
#pragma once

#include "Platform/Core/String.h"

#include <vector>

// "BAML", "CITADEL", "CLEARPOOL", "ITG", "LIME", "WEDBUSH", "CANTOR", "DASH"
// (exact, as destination records name them).
bool IsAlgoBroker(const CString& destination);

// The strategies of a broker in the order the form lists them; none for
// another destination.
std::vector<CString> AlgoStrategiesOf(const CString& destination);

// The times in force of a destination and strategy, in order: each only
// when `tifs` (the station's order-entry list) holds it, "CLO" only when the
// order types `types` hold it. A station limited to day orders gets "DAY"
// alone, whatever the lists say.
std::vector<CString> AlgoTifChoices(const CString& destination, const CString& strategy, bool dayOnlyStation,
                                    const std::vector<CString>& tifs, const std::vector<CString>& types);

// The times in force a window's default may take: "DAY", "OPG", "IOC" by
// `tifs`, "CLO" by `types`; "DAY" alone on a day-only station.
std::vector<CString> AlgoDefaultTifChoices(bool dayOnlyStation, const std::vector<CString>& tifs,
                                           const std::vector<CString>& types);
// The strategies the settings offer for a real destination: the form's, but
// BAML's in the order INSTINCT, GETDONE, BLOCKSEEKER, VWAP, TWAP, POV, IS,
// QMOC, SMA, CUSTOM1 to CUSTOM4.
std::vector<CString> AlgoDefaultStrategiesOf(const CString& realDestination);

// The price words of a strategy: "MKT" when `prices` holds it, and for SMA
// and SOR "MKT CLO" when `prices` holds it.
std::vector<CString> AlgoPriceChoices(const CString& strategy, const std::vector<CString>& prices);
