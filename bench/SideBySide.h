// The table every benchmark program ends with: each measured benchmark
// beside its baseline from the same run, the ratio of the two, the target
// where one is set, and the allocations a run counted ("allocs" counter).
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace qel::bench {

struct SideBySideRow {
    const char* what;
    const char* measured; // benchmark names as Google Benchmark reports them
    const char* baseline;
    double target = 0;    // the ratio aimed at; 0: none
};

struct SideBySideTable {
    const char* measuredLabel = "measured ns";
    const char* baselineLabel = "baseline ns";
    const char* note = nullptr; // printed under the table
    bool allocations = false;   // a column of the measured runs' allocation counts
    std::vector<SideBySideRow> rows;
};

class CSideBySide : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions each row keeps its fastest run: on a
        // busy machine the two sides of a row run at different moments.
        for (const Run& r : runs) {
            if (r.error_occurred || r.run_type == Run::RT_Aggregate)
                continue;
            // In nanoseconds, whatever unit the benchmark prints in.
            const double ns = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            Result& x = m_results[r.benchmark_name()];
            if (x.ns > 0 && x.ns <= ns)
                continue;
            x.ns = ns;
            const auto a = r.counters.find("allocs");
            x.allocs = a == r.counters.end() ? 0 : static_cast<double>(a->second);
        }
    }

    void PrintTable(const SideBySideTable& table) const
    {
        std::printf("\n%-38s %12s %12s %8s", "", table.measuredLabel, table.baselineLabel, "ratio");
        bool targets = false;
        for (const SideBySideRow& row : table.rows)
            targets = targets || row.target > 0;
        if (targets)
            std::printf(" %8s", "target");
        if (table.allocations)
            std::printf(" %12s", "allocs/run");
        std::printf("\n");
        for (const SideBySideRow& row : table.rows) {
            const auto m = m_results.find(row.measured);
            const auto b = m_results.find(row.baseline);
            if (m == m_results.end() || b == m_results.end() || b->second.ns <= 0)
                continue;
            const double ratio = m->second.ns / b->second.ns;
            std::printf("%-38s %12.1f %12.1f %7.2fx", row.what, m->second.ns, b->second.ns, ratio);
            if (targets) {
                if (row.target > 0)
                    std::printf(" %7.2fx %s", row.target, ratio <= row.target ? "ok" : "OVER");
                else
                    std::printf(" %8s", "");
            }
            if (table.allocations)
                std::printf(" %12.2f", m->second.allocs);
            std::printf("\n");
        }
        if (table.note != nullptr)
            std::printf("%s\n", table.note);
    }

private:
    struct Result {
        double ns = 0;
        double allocs = 0;
    };
    std::map<std::string, Result> m_results;
};

// The whole main of a benchmark program: runs the benchmarks the command
// line selects, then prints the table.
inline int RunSideBySide(int argc, char** argv, const SideBySideTable& table)
{
    benchmark::Initialize(&argc, argv);
    CSideBySide reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable(table);
    benchmark::Shutdown();
    return 0;
}

} // namespace qel::bench
