// The option values of a cached quote against a reference written here:
// closed-form Black-Scholes with the exact normal distribution and the
// escrowed-dividend spot, and a textbook Cox-Ross-Rubinstein lattice.
#include "FrontEnd/Manager/core/base/OptionModel.h"
#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"

#include "QuoteTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace qel::quote;

double N(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double Density(double x) { return std::exp(-x * x / 2) / std::sqrt(2 * M_PI); }

struct Reference {
    double value, delta, gamma, theta, vega, rho;
};

// Black-Scholes; theta per day, vega and rho per point.
Reference Bs(bool call, double S, double K, double r, double v, double T)
{
    const double sd = v * std::sqrt(T);
    const double d1 = (std::log(S / K) + r * T) / sd + sd / 2, d2 = d1 - sd;
    const double df = std::exp(-r * T);
    Reference out{};
    out.gamma = Density(d1) / (S * sd);
    out.vega = S * Density(d1) * std::sqrt(T) / 100;
    if (call) {
        out.value = S * N(d1) - K * df * N(d2);
        out.delta = N(d1);
        out.theta = (-S * Density(d1) * v / (2 * std::sqrt(T)) - r * K * df * N(d2)) / 365;
        out.rho = K * T * df * N(d2) / 100;
    } else {
        out.value = K * df * N(-d2) - S * N(-d1);
        out.delta = N(d1) - 1;
        out.theta = (-S * Density(d1) * v / (2 * std::sqrt(T)) + r * K * df * N(-d2)) / 365;
        out.rho = -K * T * df * N(-d2) / 100;
    }
    return out;
}

// American value on a textbook CRR lattice of n steps.
double Crr(bool call, double S, double K, double r, double v, double T, int n)
{
    const double dt = T / n, u = std::exp(v * std::sqrt(dt)), d = 1 / u;
    const double p = (std::exp(r * dt) - d) / (u - d), disc = std::exp(-r * dt);
    std::vector<double> value(n + 1);
    for (int i = 0; i <= n; ++i) {
        const double price = S * std::pow(u, i) * std::pow(d, n - i);
        value[i] = std::max(call ? price - K : K - price, 0.0);
    }
    for (int j = n - 1; j >= 0; --j)
        for (int i = 0; i <= j; ++i) {
            const double price = S * std::pow(u, i) * std::pow(d, j - i);
            value[i] = std::max(disc * (p * value[i + 1] + (1 - p) * value[i]), call ? price - K : K - price);
        }
    return value[0];
}

// An option on XYZ (last 100) expiring 182 days after today, and its
// underlying's record in the context.
class OptionValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_context.Today = DateTextMidnight("20260601");
        m_context.Rate = 0.05;
        auto underlying = std::make_unique<CQuoteInfo>();
        underlying->Sym = "XYZ";
        underlying->LastPrice = 100;
        ServerVolatility(*underlying) = 0.4;
        m_context.Quotes["XYZ"] = std::move(underlying);
    }
    std::unique_ptr<CQuoteInfo> Option(char putCall, double strike, double mid)
    {
        auto option = std::make_unique<CQuoteInfo>();
        option->Context = &m_context;
        option->Instrument = 'O';
        Underlying(*option) = "XYZ";
        ExpireDate(*option) = "20261130";
        StrikePrice(*option) = strike;
        PutCall(*option) = putCall;
        option->Mid = mid;
        return option;
    }
    static constexpr double T = (182 + 1) / 365.0;
    CTestQuoteContext m_context;
};

TEST_F(OptionValues, BlackScholesAgainstTheClosedForm)
{
    struct Case {
        const char* what;
        char putCall;
        double strike;
        double dividend; // one paid on 20260901 (92 days on) when not 0
        const char* divDate;
    };
    const Case cases[] = {
        {"call in the money", 'C', 90, 0, ""},     {"call out of the money", 'C', 115, 0, ""},
        {"put in the money", 'P', 115, 0, ""},     {"put out of the money", 'P', 85, 0, ""},
        {"call, dividend before expiry", 'C', 100, 1.5, "20260901"},
        {"put, dividend before expiry", 'P', 100, 1.5, "20260901"},
        {"call, dividend after expiry", 'C', 100, 1.5, "20261201"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool call = c.putCall == 'C';
        const bool paid = c.dividend > 0 && std::string(c.divDate) <= "20261130";
        const double spot = paid ? 100 - c.dividend * std::exp(-0.05 * 92 / 365.0) : 100;
        const double mid = Bs(call, spot, c.strike, 0.05, 0.3, T).value;
        auto option = Option(c.putCall, c.strike, mid);
        if (c.dividend > 0) {
            DivAmount(*option, 0) = c.dividend;
            DivDate(*option, 0) = c.divDate;
        }
        option->CalcOptionValues();
        EXPECT_TRUE(option->ExpireValid);
        EXPECT_NEAR(option->ImpVol, 0.3, 2e-4) << "from the mid";
        // At the implied volatility found, the theoretical value is the mid
        // and the greeks are the closed form's, to the model's normal
        // approximation.
        const Reference ref = Bs(call, spot, c.strike, 0.05, option->ImpVol, T);
        // The polynomial N is within 7.5e-8 of the exact one, in each of two terms.
        EXPECT_NEAR(option->TheoPrice, ref.value, 7.5e-8 * (spot + c.strike));
        EXPECT_NEAR(option->TheoPrice, mid, 2e-3);
        EXPECT_NEAR(option->Delta, ref.delta, 1e-6);
        EXPECT_NEAR(option->Gamma, ref.gamma, 1e-7);
        EXPECT_NEAR(option->Theta, ref.theta, 1e-6);
        EXPECT_NEAR(option->Vega, ref.vega, 1e-6);
        EXPECT_NEAR(option->Rho, ref.rho, 1e-6);
    }
}

TEST_F(OptionValues, LatticeAgainstATextbookLatticeOfTheSameSteps)
{
    m_context.Settings.GreekModel = 1;
    struct Case {
        const char* what;
        char putCall;
        double strike;
        double dividend;
    };
    const Case cases[] = {
        {"call in the money", 'C', 90, 0},
        {"put in the money (early exercise)", 'P', 115, 0},
        {"put out of the money", 'P', 85, 0},
        {"call with a dividend before expiry", 'C', 100, 2},
        {"put with a dividend before expiry", 'P', 100, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool call = c.putCall == 'C';
        const double spot = 100 - c.dividend * std::exp(-0.05 * 92 / 365.0);
        const double mid = Crr(call, spot, c.strike, 0.05, 0.3, T, 30);
        auto option = Option(c.putCall, c.strike, mid);
        if (c.dividend > 0) {
            DivAmount(*option, 0) = c.dividend;
            DivDate(*option, 0) = "20260901";
        }
        option->CalcOptionValues();
        EXPECT_NEAR(option->ImpVol, 0.3, 0.01);
        EXPECT_NEAR(option->TheoPrice, Crr(call, spot, c.strike, 0.05, option->ImpVol, T, 30), 1e-9)
            << "the value at the implied volatility is on the same escrowed spot";
        EXPECT_NEAR(option->TheoPrice, mid, 0.015);
        // Greeks by bumps of the reference lattice, within the model's
        // one-step differences.
        const double h = 0.5;
        const double delta = (Crr(call, spot + h, c.strike, 0.05, option->ImpVol, T, 30) -
                              Crr(call, spot - h, c.strike, 0.05, option->ImpVol, T, 30)) / (2 * h);
        EXPECT_NEAR(option->Delta, delta, 0.05);
        const double vega = (Crr(call, spot, c.strike, 0.05, option->ImpVol + 0.02, T, 30) - option->TheoPrice) / 2;
        EXPECT_NEAR(option->Vega, vega, 1e-9);
    }
}

TEST_F(OptionValues, NothingIsComputedWithoutItsInputs)
{
    auto option = Option('C', 100, 5);
    option->Delta = 0.123;
    ExpireDate(*option) = "99999999";
    option->CalcOptionValues();
    EXPECT_FALSE(option->ExpireValid);
    EXPECT_EQ(option->Delta, 0.123);

    auto orphan = Option('C', 100, 5);
    Underlying(*orphan) = "NONE";
    orphan->Delta = 0.5;
    orphan->CalcOptionValues();
    EXPECT_EQ(orphan->Delta, 0.5) << "no underlying record: the previous values stay";

    m_context.Settings.GreekModel = 2;
    auto untouched = Option('C', 100, 5);
    untouched->CalcOptionValues();
    EXPECT_EQ(untouched->Delta, 1.0);
    EXPECT_EQ(untouched->ImpVol, 0);
}

TEST_F(OptionValues, PricingVolatilityByItsSetting)
{
    auto option = Option('C', 100, 5);
    option->ImpVol = 0.25;
    const CQuoteInfo* underlying = m_context.Quotes["XYZ"].get();
    CQuoteSettings settings;
    settings.Volatility = 0.6;
    settings.VolType = 0;
    EXPECT_EQ(GetPricingVolatility(*option, underlying, settings), 0.4);
    EXPECT_EQ(GetPricingVolatility(*option, nullptr, settings), 0);
    settings.VolType = 1;
    EXPECT_EQ(GetPricingVolatility(*option, underlying, settings), 0.25);
    settings.VolType = 7;
    EXPECT_EQ(GetPricingVolatility(*option, underlying, settings), 0.6);
}

TEST(OptionModel, EqualProbabilityAndDividendLatticesAreRiskNeutral)
{
    using opt = COptionModel;
    const double T = 0.5;
    for (bool call : {true, false}) {
        SCOPED_TRACE(call ? "call" : "put");
        const double crr = Crr(call, 100, 100, 0.05, 0.3, T, 200);
        const double equal = call ? opt::EqualProbCallValue(100, 100, 0.05, 0.3, T, 200)
                                  : opt::EqualProbPutValue(100, 100, 0.05, 0.3, T, 200);
        EXPECT_NEAR(equal, crr, 0.02 * crr);
        // A cash dividend: the lattice that drops the price at the ex-date
        // lands near the lattice of the escrowed spot.
        const double times[] = {0.25};
        const double amounts[] = {2};
        const CDividends div{times, amounts};
        const double withDividend = call ? opt::LatticeCallValueDiv(100, 100, 0.05, 0.3, T, 60, div)
                                         : opt::LatticePutValueDiv(100, 100, 0.05, 0.3, T, 60, div);
        const double escrowed = Crr(call, opt::EscrowedSpot(100, 0.05, div), 100, 0.05, 0.3, T, 60);
        EXPECT_NEAR(withDividend, escrowed, 0.05 * escrowed);
    }
    EXPECT_EQ(opt::NormalCdf(6.5), 1.0);
    EXPECT_EQ(opt::NormalCdf(-6.5), 0.0);
    EXPECT_NEAR(opt::NormalCdf(-0.7) + opt::NormalCdf(0.7), 1, 1e-15);
    EXPECT_NEAR(opt::InverseNormalCdf(opt::NormalCdf(1.3)), 1.3, 1e-6);
}


// The model's own edge cases, each at the boundary it names.
TEST(OptionModel, EdgesOfTheValuesGreeksAndImpliedVolatilities)
{
    using opt = COptionModel;
    // No volatility (or no time): both N terms are 0.5, not the intrinsic
    // value.
    // (N is the polynomial's: N(0) is 0.5 to 1e-7.)
    EXPECT_NEAR(opt::BsCallValue(100, 90, 0.05, 0, 0.5), 0.5 * 100 - 0.5 * 90 * std::exp(-0.05 * 0.5), 1e-6);
    EXPECT_EQ(opt::BsCallValue(90, 100, 0.05, 0, 0.5), 0);
    COptionInputs in;
    in.BsUnderlying = 100;
    in.BsRate = 0.05;
    in.BsYears = 0.5;
    in.BsVolatility = 0; // raised to 0.0001: sd below 0.0001
    const COptionGreeks call = opt::BsCallGreeks(in, 90);
    EXPECT_NEAR(call.Delta, 0.5, 1e-7);
    EXPECT_EQ(call.Gamma, 0);
    EXPECT_EQ(call.Theta, 0);
    EXPECT_EQ(call.Vega, 0);
    EXPECT_EQ(call.Rho, 0);
    // The put takes the full d1 of its tiny sd: deep in the money for 90.
    EXPECT_NEAR(opt::BsPutGreeks(in, 90).Delta, -opt::NormalCdf(-(std::log(100 / 90.0) + 0.025) / (0.0001 * std::sqrt(0.5)) - 0.00005 * std::sqrt(0.5)), 1e-12);
    // Implied volatility: no price, a warm start, the lower bound.
    in.BsVolatility = 0.3;
    EXPECT_EQ(opt::BsCallImpliedVol(in, 100, 0.3, 0), 0.01);
    const double price = opt::BsCallValue(100, 100, 0.05, 0.45, 0.5);
    EXPECT_NEAR(opt::BsCallImpliedVol(in, 100, 0, price), 0.45, 2e-3);
    EXPECT_NEAR(opt::BsCallImpliedVol(in, 100, 0.3, price), 0.45, 2e-3);
    const double belowFloor = opt::BsCallValue(100, 100, 0.05, 0.02, 0.5) - 0.5;
    EXPECT_NEAR(opt::BsCallImpliedVol(in, 100, 0.3, belowFloor), 0.02, 1e-5) << "stops at the bound";
    // The lattice's implied volatility: above the spot the target is the
    // spot less 0.001; no price, no volatility.
    in.LatRate = 0.05;
    in.LatYears = 0.5;
    const double aboveSpot = opt::LatticeCallImpliedVol(in, 150, 100, 100, 50, {});
    EXPECT_NEAR(opt::LatticeCallValue(in, 100, 100, 0.05, aboveSpot, 50), 100.0, 0.02);
    EXPECT_EQ(opt::LatticeCallImpliedVol(in, 0, 100, 100, 50, {}), 0.02);
    // Without dividends the dividend lattice is the equal-probability one.
    EXPECT_EQ(opt::LatticeCallValueDiv(100, 95, 0.05, 0.3, 0.5, 40, {}), opt::EqualProbCallValue(100, 95, 0.05, 0.3, 0.5, 40));
    EXPECT_EQ(opt::LatticePutValueDiv(100, 95, 0.05, 0.3, 0.5, 40, {}), opt::EqualProbPutValue(100, 95, 0.05, 0.3, 0.5, 40));
    // A deep put is worth at least its exercise.
    EXPECT_GE(opt::LatticePutValue(in, 60, 100, 0.05, 0.3, 50), 40.0);
}

// The routines the program does not call: deltas and three other searches
// for the implied volatility, each back to the volatility that priced the
// option, and their failures.
TEST(OptionModel, TheOtherDeltasAndImpliedVolatilitySearches)
{
    using opt = COptionModel;
    struct Case {
        const char* what;
        double S, K, r, v, T;
    };
    const Case cases[] = {
        {"at the money", 100, 100, 0.05, 0.3, 0.5},
        {"call in the money", 100, 85, 0.03, 0.25, 1.0},
        {"call out of the money", 100, 120, 0.05, 0.6, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(opt::BsCallDelta(c.S, c.K, c.r, c.v, c.T) - opt::BsPutDelta(c.S, c.K, c.r, c.v, c.T), 1.0, 1e-12);
        COptionInputs in;
        in.BsUnderlying = c.S;
        in.BsRate = c.r;
        in.BsYears = c.T;
        in.BsVolatility = c.v;
        EXPECT_EQ(opt::BsCallDelta(c.S, c.K, c.r, c.v, c.T), opt::BsCallGreeks(in, c.K).Delta);
        const double call = opt::BsCallValue(c.S, c.K, c.r, c.v, c.T);
        const double put = opt::BsPutValue(c.S, c.K, c.r, c.v, c.T);
        // Each search stops within its tolerance of the price.
        EXPECT_NEAR(opt::BsCallValue(c.S, c.K, c.r, opt::BsCallImpliedVolBisect(c.S, c.K, c.r, c.T, call), c.T), call, 0.001);
        EXPECT_NEAR(opt::BsPutValue(c.S, c.K, c.r, opt::BsPutImpliedVolBisect(c.S, c.K, c.r, c.T, put), c.T), put, 0.001);
        EXPECT_NEAR(opt::BsCallImpliedVolNewton(c.S, c.K, c.r, c.T, call), c.v, 0.01);
        EXPECT_NEAR(opt::BsPutImpliedVolNewton(c.S, c.K, c.r, c.T, put), c.v, 0.01);
        const double wide = opt::BsCallImpliedVolWide(c.S, c.K, c.r, c.T, call);
        EXPECT_NEAR(opt::BsCallValueRaw(c.S, c.K, c.r, wide, c.T), call, 0.01);
        EXPECT_NEAR(opt::BsCallValueRaw(c.S, c.K, c.r, c.v, c.T), call, 1e-12);
    }
    // A call is never worth the spot: the bisection's bracket passes 1e10.
    EXPECT_EQ(opt::BsCallImpliedVolBisect(100, 100, 0.05, 0.5, 101), 0);
    EXPECT_EQ(opt::BsCallImpliedVolNewton(100, 100, 0.05, 0.5, 0), 0.01);
    // The intrinsic value 10.004 passes the floor's value rounded down to
    // 10.00: no volatility.
    EXPECT_EQ(opt::BsCallImpliedVolWide(110.004, 100, 0, 0.5, 10.5), 0);
    EXPECT_EQ(opt::BsCallImpliedVolWide(100, 100, 0.05, 0.5, 150), 0) << "the bracket passes 100000";
}
} // namespace
