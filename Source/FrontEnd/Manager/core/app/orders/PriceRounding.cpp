/*
 * Rounds prices by magnitude: 12.346 becomes 12.35, while 0.12346 becomes 0.1235.
 */
#include "FrontEnd/Manager/core/app/orders/PriceRounding.h"

#include <cmath>

double RoundPrice(double value)
{
    const double scale = std::fabs(value) + 1e-10 >= 1 ? 100.0 : 10000.0;
    return std::round(value * scale) / scale;
}

void RoundPricePair(double& a, double& b)
{
    a = RoundPrice(a);
    b = RoundPrice(b);
}
