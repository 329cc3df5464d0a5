// The order imbalance values of a CMdxInfo record under the names the
// imbalance windows use: the record keeps them under its own names (the
// Level 2 bars read the same members).
#pragma once

#include "FrontEnd/Manager/core/cache/MdxInfo.h"

namespace imbalance {

// The time of the last alert, "HHMMSS".
inline const CString& Time(const CMdxInfo& r) { return r.Time; }
inline int CurrentImbalance(const CMdxInfo& r) { return r.NetImbalance; }    // + buy, - sell
inline int RegulatoryImbalance(const CMdxInfo& r) { return r.MocImbalance; } // + buy, - sell
inline int PairedQuantity(const CMdxInfo& r) { return r.QuantityA; }
inline unsigned Volume(const CMdxInfo& r) { return r.QuantityB; }
inline double ImbalancePercent(const CMdxInfo& r) { return r.ImbalancePct; }
inline double ClearingPrice(const CMdxInfo& r) { return r.PriceE; }
inline double ReferencePrice(const CMdxInfo& r) { return r.PriceF; }
inline double NearPrice(const CMdxInfo& r) { return r.PriceG; }
inline double FarPrice(const CMdxInfo& r) { return r.PriceH; }

} // namespace imbalance
