// What every part of the chart engine shares: the null value, the series
// type codes, a record, and the colour helpers of the painters.
#pragma once

#include "Platform/Core/WinTypes.h"

#include <cmath>
#include <cstdint>

namespace qel::chart {

// Marks a missing value or JDate (as a double) and an unset integer slot.
constexpr double kNullValue = -987654321.0;
constexpr int kNullInt = -987654321;

// A value painters and ranges may use: not the null value and finite.
inline bool IsDrawable(double v) { return v != kNullValue && std::isfinite(v); }

// A flat range (equal bounds) widened by a tenth of each bound, as the
// y-scale widens it, so that mapping never divides by 0; 0 to 1 for 0.
inline void WidenFlatRange(double* hi, double* lo)
{
    if (*hi != *lo)
        return;
    if (*hi != 0) {
        *hi += std::fabs(*hi) / 10;
        *lo -= std::fabs(*lo) / 10;
    } else {
        *hi = 1;
    }
}

} // namespace qel::chart

// Series type codes.
constexpr int kSeriesIndicator = 497;
constexpr int kSeriesStock = 500;
constexpr int kSeriesCandle = 501;
constexpr int kSeriesLine = 502;
constexpr int kSeriesVolume = 503;
constexpr int kSeriesStockHLC = 506;
constexpr int kSeriesOverlay = 508;

constexpr int kPanelCount = 25;

struct ChartRecord {
    double jdate = 0;
    double value = 0;
};

inline int GetRValue8(COLORREF c) { return static_cast<int>(c & 0xFF); }
inline int GetGValue8(COLORREF c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int GetBValue8(COLORREF c) { return static_cast<int>((c >> 16) & 0xFF); }
inline bool IsOddNumber(int n) { return n % 2 == 1; }
