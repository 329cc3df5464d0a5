// The comparison helpers of the swing index and the price oscillator.
#pragma once

class TAKIT {
public:
    virtual ~TAKIT() = default;
    double MaxValue(double a, double b) const { return a > b ? a : b; }
    int MaxInt(int a, int b) const { return a > b ? a : b; }
};
