#include "FrontEnd/Manager/core/base/OptionModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using M = COptionModel;

double Clamp(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }

double Payoff(bool call, double price, double K) { return call ? price - K : K - price; }

// One lattice: n steps of length dt, up and down factors u and d, the up
// probability p and the discount per step. The node prices of step j are
// S u^i d^(j-i); American exercise at every node. Rolls back to step `stop`
// and leaves that step's values in `values` (stop + 1 of them).
struct Lattice {
    double S, K;
    bool call;
    int n;
    double u, d, p, disc;

    void Roll(int stop, std::vector<double>& values) const
    {
        std::vector<double> prices(static_cast<std::size_t>(n) + 1);
        values.assign(static_cast<std::size_t>(n) + 1, 0.0);
        prices[0] = S * std::pow(d, n);
        const double step = u / d;
        for (int i = 0; i <= n; ++i) {
            if (i > 0)
                prices[i] = prices[i - 1] * step;
            values[i] = std::max(Payoff(call, prices[i], K), 0.0);
        }
        const double q = 1 - p;
        for (int j = n - 1; j >= stop; --j) {
            for (int i = 0; i <= j; ++i) {
                const double held = disc * (q * values[i] + p * values[i + 1]);
                prices[i] = prices[i] / d;
                const double exercise = Payoff(call, prices[i], K);
                values[i] = held > exercise ? held : exercise; // ties take the exercise value
            }
        }
        values.resize(static_cast<std::size_t>(stop) + 1);
    }
};

Lattice Crr(double S, double K, bool call, double r, double v, double T, int n)
{
    const double dt = T / n;
    const double a = std::exp(r * dt);
    const double u = std::exp(v * std::sqrt(dt));
    const double d = 1 / u;
    return {S, K, call, n, u, d, (a - d) / (u - d), 1 / a};
}

Lattice EqualProb(double S, double K, bool call, double r, double v, double T, int n)
{
    const double dt = T / n;
    const double drift = (r - v * v / 2) * dt;
    const double jump = v * std::sqrt(dt);
    return {S, K, call, n, std::exp(drift + jump), std::exp(drift - jump), 0.5, std::exp(-r * dt)};
}

double LatticeValue(const COptionInputs& in, double S, double K, bool call, double r, double v, int n)
{
    if (n < 1 || in.LatYears <= 0)
        return std::max(Payoff(call, S, K), 0.0);
    std::vector<double> values;
    Crr(S, K, call, r, v, in.LatYears, n).Roll(0, values);
    return values[0] > 0 ? values[0] : 0;
}

COptionGreeks LatticeGreeks(const COptionInputs& in, double S, double K, bool call, int n)
{
    COptionGreeks g;
    if (n < 2 || in.LatYears <= 0)
        return g;
    const double v = in.LatVolatility, T = in.LatYears, r = in.LatRate;
    const Lattice lattice = Crr(S, K, call, r, v, T, n);
    const double u = lattice.u, d = lattice.d, p = lattice.p, q = 1 - p, disc = lattice.disc;
    const double dt = T / n;
    std::vector<double> step2;
    lattice.Roll(2, step2);
    const double f20 = step2[0], f21 = step2[1], f22 = step2[2];
    const double f10 = std::max(disc * (q * f20 + p * f21), Payoff(call, S * d, K));
    const double f11 = std::max(disc * (q * f21 + p * f22), Payoff(call, S * u, K));
    const double f00 = std::max(disc * (q * f10 + p * f11), Payoff(call, S, K));
    const double spread = S * u - S * d;
    g.Delta = spread != 0 ? (f11 - f10) / spread : 0;
    const double h = (u * u - d * d) * S / 2;
    g.Gamma = h != 0 ? ((f22 - f21) / ((u * u - 1) * S) - (f21 - f20) / ((1 - d * d) * S)) / h : 0;
    g.Theta = (f21 - f00) / (2 * dt) / 365;
    g.Vega = (LatticeValue(in, S, K, call, r, v + 0.02, n) - f00) / 0.02 / 100;
    g.Rho = (LatticeValue(in, S, K, call, r + 0.05, v, n) - f00) / 0.05 / 100;
    return g;
}

double LatticeImpliedVol(const COptionInputs& in, double price, double S, double K, int n, const CDividends& div,
                         bool call)
{
    constexpr double Failed = 0.02;
    if (price <= 0)
        return Failed;
    const double spot = M::EscrowedSpot(S, in.LatRate, div);
    auto value = [&](double v) { return LatticeValue(in, spot, K, call, in.LatRate, v, n); };
    double x = std::max(Payoff(call, spot, K), price);
    const double cap = call ? spot : K;
    if (x > cap)
        x = cap - 0.001;
    const double target = M::RoundTo2Decimals(x);
    // The call compares rounded values throughout, the put only its target.
    auto measured = [&](double v) { return call ? M::RoundTo2Decimals(value(v)) : value(v); };
    double hi = call ? 0.7 : 0.3;
    double val = measured(hi);
    while (target > val) {
        hi *= 2;
        val = value(hi);
        if (hi > 1000)
            return Failed;
    }
    double lo = 0.001;
    for (int round = 0; round < 100; ++round) {
        const double mid = (hi + lo) / 2;
        const double diff = measured(mid) - target;
        if (std::fabs(diff) < 0.01)
            return mid;
        (diff < 0 ? lo : hi) = mid;
    }
    return Failed;
}

double ValueDiv(double S, double K, double r, double v, double T, int n, const CDividends& div, bool call)
{
    if (n < 1 || T <= 0)
        return std::max(Payoff(call, S, K), 0.0);
    if (div.Count() == 0) {
        std::vector<double> values;
        EqualProb(S, K, call, r, v, T, n).Roll(0, values);
        return values[0];
    }
    const double t0 = div.Times[0];
    const double d0 = div.Amounts[0];
    const int m = std::clamp(static_cast<int>(t0 / T * n), 0, n);
    const Lattice lattice = EqualProb(S, K, call, r, v, T, n);
    const CDividends rest{div.Times.subspan(1, div.Count() - 1), div.Amounts.subspan(1, div.Count() - 1)};
    std::vector<double> shiftedTimes(rest.Times.begin(), rest.Times.end());
    for (double& t : shiftedTimes)
        t -= t0;
    const CDividends later{shiftedTimes, rest.Amounts};
    std::vector<double> prices(static_cast<std::size_t>(m) + 1), values(static_cast<std::size_t>(m) + 1);
    prices[0] = S * std::pow(lattice.d, m);
    for (int i = 0; i <= m; ++i) {
        if (i > 0)
            prices[i] = prices[i - 1] * (lattice.u / lattice.d);
        const double afterDividend = std::max(prices[i] - d0, 0.0);
        values[i] = std::max(ValueDiv(afterDividend, K, r, v, T - t0, n - m, later, call), Payoff(call, prices[i], K));
    }
    for (int j = m - 1; j >= 0; --j) {
        for (int i = 0; i <= j; ++i) {
            const double held = lattice.disc * (values[i] / 2 + values[i + 1] / 2);
            prices[i] = prices[i] / lattice.d;
            values[i] = std::max(held, Payoff(call, prices[i], K));
        }
    }
    return values[0];
}

double BsTerms(double S, double K, double r, double v, double T, double& d2)
{
    const double sd = v * std::sqrt(T);
    const double d1 = sd == 0 ? 0 : (std::log(S / K) + r * T) / sd + sd / 2;
    d2 = d1 - sd;
    return d1;
}

double BsValue(double S, double K, double r, double v, double T, bool call)
{
    double d2 = 0;
    const double d1 = BsTerms(S, K, r, v, T, d2);
    const double discK = K * std::exp(-r * T);
    const double value = call ? S * M::NormalCdf(d1) - discK * M::NormalCdf(d2) : discK * M::NormalCdf(-d2) - S * M::NormalCdf(-d1);
    return value > 0 ? value : 0; // NaN too gives 0
}

COptionGreeks BsGreeks(const COptionInputs& in, double K, bool call)
{
    const double S = in.BsUnderlying, r = in.BsRate, T = in.BsYears;
    const double v = std::max(in.BsVolatility, 0.0001);
    const double sd = v * std::sqrt(T);
    double d1 = 0;
    if (call ? sd > 0.0001 : sd != 0)
        d1 = (std::log(S / K) + r * T) / sd + sd / 2;
    const double d2 = d1 - sd;
    COptionGreeks g;
    g.Delta = call ? M::NormalCdf(d1) : -M::NormalCdf(-d1);
    if (sd > 0.0001) {
        const double density = M::NormalPdf(d1);
        const double discount = std::exp(-r * T);
        g.Gamma = density / (S * sd);
        const double decay = density * S * v / (2 * std::sqrt(T));
        g.Theta = call ? (-decay - M::NormalCdf(d2) * discount * r * K) / 365 : (M::NormalCdf(-d2) * discount * r * K - decay) / 365;
        g.Vega = density * S * std::sqrt(T) / 100;
        g.Rho = call ? M::NormalCdf(d2) * discount * T * K / 100 : -M::NormalCdf(-d2) * discount * K * T / 100;
    }
    return g;
}

double BsImpliedVol(const COptionInputs& in, double K, double start, double price, bool call)
{
    constexpr double Lo = 0.02, Hi = 9.99, Tolerance = 0.001;
    const double S = in.BsUnderlying, r = in.BsRate, T = in.BsYears;
    if (price <= 0)
        return 0.01;
    double v = start + 0.00001 > Lo ? start : Clamp(price / S / (0.398 * std::sqrt(T)), 0.2, 1.0);
    auto vega = [&](double vol) {
        const double sd = vol * std::sqrt(T);
        const double d1 = (std::log(S / K) + r * T) / sd + sd / 2;
        return std::max(M::NormalPdf(d1) * S * std::sqrt(T), 0.0000001);
    };
    for (int round = 0; round < 100; ++round) {
        const double diff = price - BsValue(S, K, r, v, T, call);
        if (std::fabs(diff) <= Tolerance)
            return Clamp(v, Lo, Hi);
        if (v - 0.00001 < Lo && diff - 0.00001 < 0)
            return v;
        if (v + 0.00001 > Hi && diff + 0.00001 > 0)
            return v;
        double step = Clamp(diff / vega(v), -1.0, 1.0);
        if (std::fabs(step) > 0.02 && std::fabs(diff) > 0.005) {
            const double vm = Clamp(v + step / 2, Lo, Hi);
            step = Clamp(diff / vega(vm), -1.0, 1.0);
        }
        v = Clamp(v + step, Lo, Hi);
    }
    return 0.019;
}

} // namespace

double COptionModel::NormalPdf(double x)
{
    // 1/sqrt(2 pi), worked out once, on the first call.
    static const double density = 1.0 / std::sqrt(6.283185307179586);
    return density * std::exp(-x * x / 2);
}

double COptionModel::NormalCdf(double x)
{
    if (x > 6)
        return 1.0;
    if (x < -6)
        return 0.0;
    const double k = 1 / (1 + 0.2316419 * std::fabs(x));
    const double poly = ((((1.330274429 * k - 1.821255978) * k + 1.781477937) * k - 0.356563782) * k + 0.31938153) * k;
    const double c = 1 - 0.3989423 * std::exp(-x * x / 2) * poly;
    return x >= 0 ? c : 1 - c;
}

double COptionModel::InverseNormalCdf(double p)
{
    if (std::isnan(p))
        return 0;
    if (p >= 1)
        return std::numeric_limits<double>::infinity();
    if (p <= 0)
        return -std::numeric_limits<double>::infinity();
    static const double a[] = {-39.69683028665376, 220.9460984245205, -275.9285104469687,
                               138.357751867269,   -30.66479806614716, 2.506628277459239};
    static const double b[] = {-54.47609879822406, 161.5858368580409, -155.6989798598866, 66.80131188771972,
                               -13.28068155288572};
    static const double c[] = {-0.007784894002430293, -0.3223964580411365, -2.400758277161838,
                               -2.549732539343734,    4.374664141464968,   2.938163982698783};
    static const double d[] = {0.007784695709041462, 0.3224671290700398, 2.445134137142996, 3.754408661907416};
    auto tail = [&](double q) {
        return (((((c[0] * q + c[1]) * q + c[2]) * q + c[3]) * q + c[4]) * q + c[5]) /
               ((((d[0] * q + d[1]) * q + d[2]) * q + d[3]) * q + 1);
    };
    if (p < 0.02425)
        return tail(std::sqrt(-2 * std::log(p)));
    if (p > 0.97575)
        return -tail(std::sqrt(-2 * std::log(1 - p)));
    const double q = p - 0.5, t = q * q;
    return (((((a[0] * t + a[1]) * t + a[2]) * t + a[3]) * t + a[4]) * t + a[5]) * q /
           (((((b[0] * t + b[1]) * t + b[2]) * t + b[3]) * t + b[4]) * t + 1);
}

double COptionModel::BsCallValue(double S, double K, double r, double v, double T) { return BsValue(S, K, r, v, T, true); }
double COptionModel::BsPutValue(double S, double K, double r, double v, double T) { return BsValue(S, K, r, v, T, false); }
COptionGreeks COptionModel::BsCallGreeks(const COptionInputs& in, double K) { return BsGreeks(in, K, true); }
COptionGreeks COptionModel::BsPutGreeks(const COptionInputs& in, double K) { return BsGreeks(in, K, false); }
double COptionModel::BsCallImpliedVol(const COptionInputs& in, double K, double start, double price)
{
    return BsImpliedVol(in, K, start, price, true);
}
double COptionModel::BsPutImpliedVol(const COptionInputs& in, double K, double start, double price)
{
    return BsImpliedVol(in, K, start, price, false);
}

double COptionModel::LatticeCallValue(const COptionInputs& in, double S, double K, double r, double v, int n)
{
    return LatticeValue(in, S, K, true, r, v, n);
}
double COptionModel::LatticePutValue(const COptionInputs& in, double S, double K, double r, double v, int n)
{
    return LatticeValue(in, S, K, false, r, v, n);
}
COptionGreeks COptionModel::LatticeCallGreeks(const COptionInputs& in, double S, double K, int n)
{
    return LatticeGreeks(in, S, K, true, n);
}
COptionGreeks COptionModel::LatticePutGreeks(const COptionInputs& in, double S, double K, int n)
{
    return LatticeGreeks(in, S, K, false, n);
}
double COptionModel::LatticeCallImpliedVol(const COptionInputs& in, double price, double S, double K, int n, const CDividends& div)
{
    return LatticeImpliedVol(in, price, S, K, n, div, true);
}
double COptionModel::LatticePutImpliedVol(const COptionInputs& in, double price, double S, double K, int n, const CDividends& div)
{
    return LatticeImpliedVol(in, price, S, K, n, div, false);
}

double COptionModel::EscrowedSpot(double S, double r, const CDividends& div)
{
    for (std::size_t i = 0; i < div.Count(); ++i)
        S -= std::exp(-r * div.Times[i]) * div.Amounts[i];
    return S;
}

double COptionModel::EqualProbCallValue(double S, double K, double r, double v, double T, int n)
{
    return ValueDiv(S, K, r, v, T, n, {}, true);
}
double COptionModel::EqualProbPutValue(double S, double K, double r, double v, double T, int n)
{
    return ValueDiv(S, K, r, v, T, n, {}, false);
}
double COptionModel::LatticeCallValueDiv(double S, double K, double r, double v, double T, int n, const CDividends& div)
{
    return ValueDiv(S, K, r, v, T, n, div, true);
}
double COptionModel::LatticePutValueDiv(double S, double K, double r, double v, double T, int n, const CDividends& div)
{
    return ValueDiv(S, K, r, v, T, n, div, false);
}

double COptionModel::RoundTo2Decimals(double x) { return std::floor(x * 100 + 0.5) / 100; }


// ------------------------------------------------- the rest of the model

namespace {

using ValueOf = double (*)(double S, double K, double r, double v, double T);

// Halving between lo and hi until the value is within the tolerance of the
// price; 0 after the rounds.
template <class Value>
double Halve(const Value& value, double lo, double hi, double price, double tolerance, int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        const double mid = (hi + lo) / 2;
        const double diff = value(mid) - price;
        if (std::fabs(diff) < tolerance)
            return mid;
        (diff < 0 ? lo : hi) = mid;
    }
    return 0;
}

// Bisection between a bracket doubled up from 0.3 and 0.00001.
double ImpliedVolBisect(ValueOf value, double S, double K, double r, double T, double price)
{
    double hi = 0.3;
    while (value(S, K, r, hi, T) < price) {
        hi *= 2;
        if (hi > 10000000000.0)
            return 0;
    }
    return Halve([&](double v) { return value(S, K, r, v, T); }, 0.00001, hi, price, 0.001, 100);
}

double ImpliedVolNewton(ValueOf value, double S, double K, double r, double T, double price)
{
    if (price <= 0)
        return 0.01;
    double v = price / S / (0.398 * std::sqrt(T));
    for (int round = 0; round < 100; ++round) {
        const double diff = price - value(S, K, r, v, T);
        if (std::fabs(diff) < 0.001)
            return v;
        double d2 = 0;
        const double vega = M::NormalPdf(BsTerms(S, K, r, v, T, d2)) * S * std::sqrt(T);
        v = std::fabs(vega) > 0.0000000001 ? v + diff / vega : 0.5;
    }
    return 0.02;
}

} // namespace

double COptionModel::BsCallDelta(double S, double K, double r, double v, double T)
{
    double d2 = 0;
    return NormalCdf(BsTerms(S, K, r, v, T, d2));
}

double COptionModel::BsPutDelta(double S, double K, double r, double v, double T)
{
    double d2 = 0;
    return -NormalCdf(-BsTerms(S, K, r, v, T, d2));
}

double COptionModel::BsCallImpliedVolBisect(double S, double K, double r, double T, double price)
{
    return ImpliedVolBisect(&BsCallValue, S, K, r, T, price);
}

double COptionModel::BsPutImpliedVolBisect(double S, double K, double r, double T, double price)
{
    return ImpliedVolBisect(&BsPutValue, S, K, r, T, price);
}

double COptionModel::BsCallImpliedVolNewton(double S, double K, double r, double T, double price)
{
    return ImpliedVolNewton(&BsCallValue, S, K, r, T, price);
}

double COptionModel::BsPutImpliedVolNewton(double S, double K, double r, double T, double price)
{
    return ImpliedVolNewton(&BsPutValue, S, K, r, T, price);
}

double COptionModel::BsCallValueRaw(double S, double K, double r, double v, double T)
{
    const double sd = v * std::sqrt(T);
    const double d1 = (std::log(S / K) + r * T) / sd + sd / 2;
    return S * NormalCdf(d1) - K * std::exp(-r * T) * NormalCdf(d1 - sd);
}

double COptionModel::BsCallImpliedVolWide(double S, double K, double r, double T, double price)
{
    const double floorValue = BsCallValueRaw(S, K, r, 0.001, T);
    if (std::max(S - K, 0.0) > RoundTo2Decimals(floorValue) + 0.0001)
        return 0;
    double hi = 0.25;
    if (price > floorValue)
        do {
            hi *= 2;
            if (hi > 100000)
                return 0;
        } while (BsCallValueRaw(S, K, r, hi, T) < price);
    return Halve([&](double v) { return BsCallValueRaw(S, K, r, v, T); }, 0.001, hi, price, 0.01, 400);
}
