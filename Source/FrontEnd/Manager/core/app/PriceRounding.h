// The two price roundings of the order checks and the price keywords.
#pragma once

// The value times 100, plus 0.5, truncated toward zero, over 100.
double RoundTo2Decimals(double value);
// Each value to two decimals when its magnitude (plus 1e-10) is at least 1,
// else to four; half away from zero.
void RoundPricePair(double& a, double& b);
// The rounding of one value of the pair.
double RoundPrice(double value);
