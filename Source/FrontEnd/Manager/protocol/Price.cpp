#include "FrontEnd/Manager/protocol/Price.h"

#include "Platform/Core/Locale.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using qel::price::Pow10Exact;

// Truncation toward zero into 32 bits without the undefined behaviour of an
// out-of-range cast: NaN gives 0, values past either end give that end.
std::int32_t TruncToInt32(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// Whole part in the high bits, fraction in `scale` units in the low ones.
// floor() rather than truncation keeps the fraction non-negative for negative
// prices; adding (not or-ing) the fraction lets a fraction rounded up to a
// whole unit (1.9999999999999 in 256ths) carry into the whole part.
std::int32_t EncodeFraction(double price, int scale)
{
    if (!std::isfinite(price))
        return std::isnan(price) ? 0 : TruncToInt32(price);
    const double whole = std::floor(price);
    const double fraction = std::trunc((price - whole) * scale + 1e-10);
    return TruncToInt32(whole * scale + fraction);
}

// 10^n for the display types above 10; every n from 309 on overflows to
// infinity, so larger n behave alike.
double Pow10(int n)
{
    if (n >= 0 && n <= 9)
        return Pow10Exact[n];
    return std::pow(10.0, n);
}

} // namespace

std::int32_t EncodePrice(double price, int displayType)
{
    switch (displayType) {
    case 0: case 5: case 6: case 7: case 8:
        return EncodeFraction(price, 256);
    case 1:
        return EncodeFraction(price, 64);
    // The nudge of 0.0001 away from zero lifts a product such as 0.29 x 100
    // (28.999999999999996) to its intended integer before truncation; it
    // goes with the sign so that -0.29 gives -29 and -3 gives -3.
    case 9: case 10:
        return TruncToInt32(price + std::copysign(0.0001, price));
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19:
        return TruncToInt32(price * Pow10Exact[displayType - 10] + std::copysign(0.0001, price));
    default:
        return 0;
    }
}

double DecodePrice(std::int32_t value, int displayType)
{
    switch (displayType) {
    case 0: case 5: case 6: case 7: case 8:
        return (value & 0xFF) / 256.0 + (value >> 8);
    case 1:
        return (value & 0x3F) / 64.0 + (value >> 6);
    case 9: case 10:
        return value;
    case 11: case 12: case 13: case 14: case 15: case 16: case 17: case 18: case 19:
        // Division by the exact power gives the nearest double (29 / 100 is
        // 0.29); multiplying by 0.01 would not.
        return value / Pow10Exact[displayType - 10];
    default:
        return 0.0;
    }
}

void AdjustPriceDisplay(double price, int& displayType)
{
    if (displayType <= 10)
        return;
    if (displayType > 10 + 309)
        displayType = 10 + 309;
    const double magnitude = std::fabs(price);
    while (displayType > 10) {
        if (Pow10(displayType - 10) * magnitude <= 2147483647.0)
            return;
        --displayType;
    }
}

CStringA ToString(double value, bool flag, int precision)
{
    (void)flag;
    // A NaN compares unequal to zero and takes the addition too.
    value = value != 0.0 ? value + 1e-15 : 0.0;
    if (precision < 0)
        precision = 6;
    // A 'g' text has at most `precision` digits, a sign, a point and an
    // exponent of five characters.
    std::string text(static_cast<std::size_t>(precision) + 32, '\0');
    text.resize(FormatDouble(text.data(), text.size(), value, precision, 'g'));
    return CStringA(std::move(text));
}

double CalcSecFee(int unused, int qty, double price, double ratePerMillion)
{
    (void)unused;
    if (ratePerMillion == 0.0)
        return 0.0;
    const double fee = qty * price * ratePerMillion / 1000000.0;
    return std::trunc(fee * 100.0 + 0.999999) / 100.0;
}

int PriceTypeToSlot(int priceType)
{
    if (priceType == 9)
        return 0;
    if (priceType >= 11 && priceType <= 19)
        return priceType - 10;
    return 4;
}
