// Option values: Black-Scholes (European, no dividend yield) and binomial
// lattices with American exercise, their greeks and implied volatilities.
// Pure arithmetic over doubles, no state: the inputs that the greeks and
// implied-volatility routines do not take as arguments come in a record the
// caller owns, so evaluations never share anything.
//
// Units: the rate an annual, continuously compounded fraction; volatility an
// annual fraction; time in years. Theta is per calendar day, vega and rho
// per one point (0.01). The normal distribution is the five-term polynomial
// approximation (error below 7.5e-8), so values match the exact formula to
// about 1e-7 of the spot.
#pragma once

#include <cstddef>
#include <span>

struct COptionInputs {
    double BsUnderlying = 0; // the spot, less the present value of dividends before expiry
    double BsRate = 0;
    double BsVolatility = 0;
    double BsYears = 0;
    double LatVolatility = 0;
    double LatYears = 0;
    double LatRate = 0;
};

struct COptionGreeks {
    double Delta = 0;
    double Gamma = 0;
    double Theta = 0;
    double Vega = 0;
    double Rho = 0;
};

// A cash dividend schedule: ex-dividend times in years from now, ascending,
// with their amounts per share.
struct CDividends {
    std::span<const double> Times;
    std::span<const double> Amounts;
    std::size_t Count() const { return Times.size() < Amounts.size() ? Times.size() : Amounts.size(); }
};

// The model: every routine an operation of the one process-wide model,
// which keeps nothing between calls but what its callers pass in.
class COptionModel {
public:
    static double NormalPdf(double x);
    static double NormalCdf(double x);
    static double InverseNormalCdf(double p);

    static double BsCallValue(double S, double K, double r, double v, double T);
    static double BsPutValue(double S, double K, double r, double v, double T);
    // S, r, v, T from BsUnderlying, BsRate, BsVolatility, BsYears.
    static COptionGreeks BsCallGreeks(const COptionInputs& in, double K);
    static COptionGreeks BsPutGreeks(const COptionInputs& in, double K);
    // From a market price; S, r, T from the record. 0.01 for a price <= 0,
    // 0.019 when 100 rounds do not converge; a start above 0.02 warms the
    // search.
    static double BsCallImpliedVol(const COptionInputs& in, double K, double start, double price);
    static double BsPutImpliedVol(const COptionInputs& in, double K, double start, double price);

    // Cox-Ross-Rubinstein lattice of n steps over LatYears, American
    // exercise.
    static double LatticeCallValue(const COptionInputs& in, double S, double K, double r, double v, int n);
    static double LatticePutValue(const COptionInputs& in, double S, double K, double r, double v, int n);
    // v, T, r from LatVolatility, LatYears, LatRate; zeros below 2 steps.
    static COptionGreeks LatticeCallGreeks(const COptionInputs& in, double S, double K, int n);
    static COptionGreeks LatticePutGreeks(const COptionInputs& in, double S, double K, int n);
    // The volatility at which the lattice of the escrowed-dividend spot (S
    // less the dividends' present value at LatRate) gives the market price,
    // to two decimals; 0.02 for a price <= 0 or no bracket below 1000.
    static double LatticeCallImpliedVol(const COptionInputs& in, double price, double S, double K, int n,
                                        const CDividends& div);
    static double LatticePutImpliedVol(const COptionInputs& in, double price, double S, double K, int n,
                                       const CDividends& div);

    // The spot less the present value of the dividends at rate r.
    static double EscrowedSpot(double S, double r, const CDividends& div);

    // Equal-probability lattice (p = 1/2) with the risk-neutral drift: u, d
    // = exp((r - v^2/2) dt +- v sqrt(dt)).
    static double EqualProbCallValue(double S, double K, double r, double v, double T, int n);
    static double EqualProbPutValue(double S, double K, double r, double v, double T, int n);
    // The equal-probability lattice with discrete cash dividends: at each
    // ex-dividend step a sub-lattice over the remaining steps from the price
    // less the dividend, or exercise just before it.
    static double LatticeCallValueDiv(double S, double K, double r, double v, double T, int n,
                                      const CDividends& div);
    static double LatticePutValueDiv(double S, double K, double r, double v, double T, int n,
                                     const CDividends& div);

    // The rest of the model, which the program itself does not call.
    // N(d1) and -N(-d1).
    static double BsCallDelta(double S, double K, double r, double v, double T);
    static double BsPutDelta(double S, double K, double r, double v, double T);
    // Bisection from a bracket doubled up from 0.3 (0 when it passes 1e10)
    // down to 0.00001, to 0.001 of the price in 100 halvings; 0 otherwise.
    static double BsCallImpliedVolBisect(double S, double K, double r, double T, double price);
    static double BsPutImpliedVolBisect(double S, double K, double r, double T, double price);
    // Newton's steps from the approximation P / S / (0.398 sqrt T): 0.01 for
    // a price <= 0, 0.02 when 100 steps do not come within 0.001.
    static double BsCallImpliedVolNewton(double S, double K, double r, double T, double price);
    static double BsPutImpliedVolNewton(double S, double K, double r, double T, double price);
    // A wide bisection over BsCallValueRaw: 0 when the intrinsic value
    // passes the value at volatility 0.001 (to two decimals), when the
    // bracket passes 100000 or 400 halvings do not come within 0.01.
    static double BsCallImpliedVolWide(double S, double K, double r, double T, double price);
    // S N(d1) - K exp(-rT) N(d2): no floor and no test of v sqrt(T).
    static double BsCallValueRaw(double S, double K, double r, double v, double T);

    static double RoundTo2Decimals(double x);
};

