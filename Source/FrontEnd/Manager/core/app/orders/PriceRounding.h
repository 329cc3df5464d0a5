// The two price roundings of the order checks and the price keywords.
#pragma once

// RoundTo2Decimals is among the small conversions (Conversions.h).
#include "FrontEnd/Manager/core/app/text/Conversions.h"

// Each value to two decimals when its magnitude (plus 1e-10) is at least 1,
// else to four; half away from zero.
void RoundPricePair(double& a, double& b);
// The rounding of one value of the pair.
double RoundPrice(double value);
