// Prices on the wire. Prices are doubles everywhere; the binary form and the
// packed records carry them as 32-bit integers scaled by the instrument's
// price display type (tag 253 `PriceDisplay`):
//   0, 5-8   whole number and 256ths (whole << 8 | fraction)
//   1        whole number and 64ths  (whole << 6 | fraction)
//   2-4      no price (always 0)
//   9, 10    whole number
//   11-19    1 to 9 decimals (price x 10^(type - 10))
// Any other type carries no price.
//
// All functions are pure and thread-safe; the number text does not depend on
// the C library's locale.
#pragma once

#include "Platform/Core/String.h"

#include <cstdint>

// The price as the integer of a display type. A negative price in the
// fractional types is floor(price) in the high bits and a non-negative
// fraction in the low ones, so that `DecodePrice` gives it back. A scaled
// price beyond the 32-bit range saturates at the range's end.
std::int32_t EncodePrice(double price, int displayType);

// The price that `EncodePrice` encoded.
double DecodePrice(std::int32_t value, int displayType);

// Lowers a decimal display type (above 10) until the price scaled by it fits
// a 32-bit integer; never below 10. Types of 10 or less are left alone.
void AdjustPriceDisplay(double price, int& displayType);

namespace qel::price {
// Exact powers of ten for the decimal display types 10 to 19 (Pow10 and
// FitsPriceDisplay read them).
inline constexpr double Pow10Exact[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
}

// The test AdjustPriceDisplay makes first, inline for the encoders: whether
// `magnitude` (not negative) scaled by a decimal display type of 10 to 19
// fits a 32-bit integer. False for any other type.
inline bool FitsPriceDisplay(double magnitude, int displayType)
{
    return displayType >= 10 && displayType <= 19 &&
           qel::price::Pow10Exact[displayType - 10] * magnitude <= 2147483647.0;
}

// The number text of readable texts: "%.*lg" of the value plus 1e-15 (so that
// 0.29 shows as 0.29, not 0.2899999999), and exactly 0 for either zero. The
// flag is not used.
CStringA ToString(double value, bool flag, int precision);

// A fee by value per million, rounded up to the cent; 0 when the rate is 0.
// The first argument is not used.
double CalcSecFee(int unused, int qty, double price, double ratePerMillion);

// The decimals a price display code scales by: 9 gives 0, 11 to 19 give 1
// to 9, any other 4.
int PriceTypeToSlot(int priceType);
