// The newest-record functions that keep what they read of the records
// before the newest (CKeptOlder): while only the newest record changes, each
// gives what it gives without keeping anything, bit for bit, whatever the
// newest record does to the window's sums and extremes.
#include "AnalysisFixture.h"

#include "FrontEnd/Manager/chartengine/analysis/Bands.h"
#include "FrontEnd/Manager/chartengine/analysis/Index.h"
#include "FrontEnd/Manager/chartengine/analysis/MovingAverage.h"
#include "FrontEnd/Manager/chartengine/analysis/Oscillator.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kBars = 12;

struct Columns {
    CField& high;
    CField& low;
    CField& close;
};

// Each case's lines of the newest record (false: none).
using Newest = bool (*)(const Columns& c, CKeptOlder* older, std::vector<double>& lines);

struct KeptCase {
    const char* what;
    Newest newest;
};

bool Sma(const Columns& c, CKeptOlder* older, int p, std::vector<double>& lines)
{
    lines.assign(1, 0);
    return CMovingAverage::LastSimple(c.close, p, lines[0], older);
}

bool Williams(const Columns& c, CKeptOlder* older, int p, std::vector<double>& lines)
{
    lines.assign(1, 0);
    return COscillator::LastWilliamsPctR(c.high, c.low, c.close, p, lines[0], older);
}

bool Aroon(const Columns& c, CKeptOlder* older, int p, std::vector<double>& lines)
{
    lines.assign(2, 0);
    return COscillator::LastAroon(c.high, c.low, p, lines[0], lines[1], older);
}

bool Momentum(const Columns& c, CKeptOlder* older, int p, std::vector<double>& lines)
{
    // Averages after the record before (centred, range, %K, %D) and their factors.
    const CIndex::MomentumAverages before{0.5, 0.25, 2, 1.5, 10, 5, 2.0 / 26, 2.0 / 3, 0.2, true};
    lines.assign(2, 0);
    return CIndex::MomentumStep(before, c.high, c.low, c.close, p, lines[0], lines[1], older).valid;
}

const KeptCase kCases[] = {
    {"SMA 1", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Sma(c, o, 1, l); }},
    {"SMA 5", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Sma(c, o, 5, l); }},
    {"SMA of all", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Sma(c, o, kBars, l); }},
    {"Bollinger 4",
        [](const Columns& c, CKeptOlder* o, std::vector<double>& l) {
            l.assign(3, 0);
            return CBands::LastBollinger(c.close, 4, 2, 0, l[0], l[1], l[2], o);
        }},
    {"CCI 1",
        [](const Columns& c, CKeptOlder* o, std::vector<double>& l) {
            l.assign(1, 0);
            return CIndex::LastCommodityChannel(c.high, c.low, c.close, 1, l[0], o);
        }},
    {"CCI 5",
        [](const Columns& c, CKeptOlder* o, std::vector<double>& l) {
            l.assign(1, 0);
            return CIndex::LastCommodityChannel(c.high, c.low, c.close, 5, l[0], o);
        }},
    {"%R 1", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Williams(c, o, 1, l); }},
    {"%R 2", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Williams(c, o, 2, l); }},
    {"%R 5", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Williams(c, o, 5, l); }},
    {"Aroon 1", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Aroon(c, o, 1, l); }},
    {"Aroon 5", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Aroon(c, o, 5, l); }},
    {"SMI 1", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Momentum(c, o, 1, l); }},
    {"SMI 5", [](const Columns& c, CKeptOlder* o, std::vector<double>& l) { return Momentum(c, o, 5, l); }},
};

// Newest bars against the older ones below: beyond every extreme, equal to
// the older extremes (a tie keeps the older record or the newest as the
// walk does), inside them, at zero of either sign, the null value.
struct Bar {
    double high, low, close;
};
const Bar kNewest[] = {{20, 0.5, 10}, {9, 2, 5}, {9, 1, 9}, {7, 3, 4}, {0.0, -0.0, 0.0}, {-0.0, 0.0, -0.0},
    {kAnalysisNull, kAnalysisNull, kAnalysisNull}, {6.5, 2.5, 6.5}, {1e-300, -1e-300, 1e-300}};

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

} // namespace

TEST(AnalysisKeptOlder, WhileOnlyTheNewestRecordChangesTheKeptValuesGiveWhatAFreshReadGives)
{
    // Older highs with a repeated highest (9) and lows with a repeated lowest
    // (1), a zero low and 0.1 + 0.2 sums that round differently by order.
    const std::vector<double> high{3, 9, 4, 9, 0.1, 8, 9, 0.2, 5, 9, 0.3, 6};
    const std::vector<double> low{1, 2, 0, 1, 0.1, 3, 1, 0.2, 1, 4, 0.3, 2};
    const std::vector<double> close{2, 5, 2, 3, 0.1, 7, 4, 0.2, 3, 6, 0.3, 4};
    for (const KeptCase& k : kCases) {
        SCOPED_TRACE(k.what);
        AnalysisInput in;
        const Columns c{in.Add(L"High", high), in.Add(L"Low", low), in.Add(L"Close", close)};
        CKeptOlder kept;
        std::vector<double> lines, fresh;
        ASSERT_TRUE(k.newest(c, &kept, lines));
        kept.valid = true;
        for (size_t b = 0; b < std::size(kNewest); ++b) {
            SCOPED_TRACE(b);
            c.high.SetValue(kBars, kNewest[b].high);
            c.low.SetValue(kBars, kNewest[b].low);
            c.close.SetValue(kBars, kNewest[b].close);
            ASSERT_TRUE(k.newest(c, &kept, lines));
            ASSERT_TRUE(k.newest(c, nullptr, fresh));
            for (size_t l = 0; l < lines.size(); ++l)
                EXPECT_EQ(Bits(lines[l]), Bits(fresh[l])) << "line " << l << ": " << lines[l] << " against " << fresh[l];
        }
        // An older record changed: the values are made again once the
        // caller has cleared them.
        c.high.SetValue(kBars - 1, 50);
        c.low.SetValue(kBars - 1, -50);
        c.close.SetValue(kBars - 1, 25);
        ASSERT_TRUE(k.newest(c, nullptr, fresh));
        kept.valid = false;
        ASSERT_TRUE(k.newest(c, &kept, lines));
        for (size_t l = 0; l < lines.size(); ++l)
            EXPECT_EQ(Bits(lines[l]), Bits(fresh[l])) << "made again, line " << l;
    }
}
