// The peers' demo market file with an option chain of 150,000 contracts
// (75 expiries by 1,000 strikes, calls and puts): `CMarketData::Parse`, which
// checks every contract against the symbols before it, against a baseline
// measured in the same run: the same lines split into their words and the
// chain expanded into a vector of contracts, with no look-up at all.
#include "SideBySide.h"
#include "peers/MarketData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The two counts give 75 x 1,000 x 2 = 150,000 contracts, the factor 2 being calls and puts. Both
// benchmarks multiply them out for their item rate, while the texts in main spell the sizes as
// literals and must be changed along with them.
constexpr int kExpiries = 75;
constexpr int kStrikes = 1000;

// The text is built on the first call and kept in a static, so both benchmarks read the same bytes
// and later calls only return a reference.
const std::string& MarketText()
{
    static const std::string text = [] {
        std::string expiries;
        for (int i = 0; i < kExpiries; ++i) {
            char date[16];
            // Months run on from January 2024, always on the 19th: i = 0 gives 20240119 and i = 74
            // gives ",20300319". The comma, eight digits and the terminator need 10 of the 16
            // bytes.
            std::snprintf(date, sizeof date, "%s%04d%02d%02d", i ? "," : "", 2024 + i / 12, 1 + i % 12, 19);
            expiries += date;
        }
        std::string strikes;
        // Strikes run from 50.5 to 1049.5 in steps of one, all distinct, so no contract of the
        // chain repeats.
        for (int i = 0; i < kStrikes; ++i)
            strikes += (i ? "," : "") + std::to_string(50 + i) + ".5";
        // ROOT is defined on the line before the option line that refers to it. The baseline
        // depends on this word order too: it takes the expiries from the third word of the option
        // line and the strikes from the fourth.
        return "account DEMO type=cash cash=100000 bp=100000\n"
               "equity ROOT exch=Q price=550 name=\"Chain Root\"\n"
               "option ROOT expiries=" + expiries + " strikes=" + strikes + "\n";
    }();
    return text;
}

void MarketParse(benchmark::State& state)
{
    for (auto _ : state) {
        // A new object for each pass means no symbol of the pass before is present. Its
        // construction and destruction fall within the measured time, as do those of the
        // baseline's vectors.
        CMarketData data;
        std::string error;
        if (!data.Parse(MarketText(), "chain.txt", &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data.Symbols.data());
    }
    state.SetItemsProcessed(state.iterations() * kExpiries * kStrikes * 2);
}

struct Contract {
    std::string Sym;
    std::string Maturity;
    double Strike = 0;
    char PutCall = 0;
};

// Empty pieces are dropped, so doubled separators count as one: "a,,b" split at a comma gives a
// and b.
std::vector<std::string> Split(const std::string& text, char at)
{
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, at))
        if (!item.empty())
            out.push_back(item);
    return out;
}

void LinesIntoAVector(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::vector<std::string>> records;
        std::vector<Contract> contracts;
        std::stringstream in(MarketText());
        std::string line;
        while (std::getline(in, line))
            records.push_back(Split(line, ' '));
        for (const std::vector<std::string>& words : records) {
            // The account and equity lines end here. The quoted name with its space is cut into
            // two words, which does no harm because only option lines are used.
            if (words.size() < 4 || words[0] != "option")
                continue;
            // The 9 and the 8 are the lengths of "expiries=" and "strikes=", leaving just the
            // comma-separated values.
            const std::vector<std::string> expiries = Split(words[2].substr(9), ',');
            const std::vector<std::string> strikes = Split(words[3].substr(8), ',');
            for (const std::string& expiry : expiries)
                for (const std::string& strikeText : strikes) {
                    const double strike = std::stod(strikeText);
                    for (char pc : {'C', 'P'}) {
                        char sym[64];
                        // Skipping two characters drops the century: ROOT, 20240119, C and 50.5
                        // make ROOT240119C50.5. %g writes six significant digits, enough for the
                        // longest strike, 1049.5.
                        std::snprintf(sym, sizeof sym, "%s%s%c%g", words[1].c_str(), expiry.c_str() + 2, pc, strike);
                        contracts.push_back({sym, expiry, strike, pc});
                    }
                }
        }
        benchmark::DoNotOptimize(contracts.data());
    }
    state.SetItemsProcessed(state.iterations() * kExpiries * kStrikes * 2);
}

BENCHMARK(MarketParse)->Unit(benchmark::kMillisecond);
BENCHMARK(LinesIntoAVector)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qel::bench::SideBySideTable table;
    table.measuredLabel = "Parse ns";
    table.baselineLabel = "vector ns";
    table.note = "one option chain of 150,000 contracts (75 expiries, 1,000 strikes)";
    // The second and third strings are the function names registered with BENCHMARK above, so
    // renaming a function means changing them here.
    table.rows = {{"market file, 150,000 contracts", "MarketParse", "LinesIntoAVector", 4.0}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
