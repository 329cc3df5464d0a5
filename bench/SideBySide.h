// The table every benchmark program ends with: each measured benchmark
// beside its baseline from the same run, the ratio of the two, the target
// where one is set, and the allocations a run counted ("allocs" counter).
// Times are nanoseconds, whatever unit a benchmark prints its own line in.
//
// A benchmark that times both sides itself, in turns inside each iteration,
// reports them as the counters "measured_ns" and "baseline_ns" (per
// iteration) and its target, if any, as "target": it makes a row of its own,
// named after it.
//
// With QEL_BENCH_ROWS naming a file, the program also appends every row to
// that file, one a line, tab-separated:
//   QELBENCH  program  case  measured_ns  baseline_ns  ratio  target  verdict
// "-" where a row has no baseline or no target; the verdict is "met",
// "missed", "-" (no target) or "error" (a side failed or gave no time). A
// benchmark on no row of the table and without the two counters comes as a
// row of its own without a baseline. scripts/bench.sh gathers the rows of all
// the programs into one table.
#pragma once

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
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
    using ConsoleReporter::ConsoleReporter;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With --benchmark_repetitions each row keeps its fastest run: on a
        // busy machine the two sides of a row run at different moments.
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate)
                continue;
            Result& x = m_results[r.benchmark_name()];
            if (r.error_occurred) {
                x.error = r.error_message.empty() ? "failed" : r.error_message;
                continue;
            }
            const double ns = r.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (x.ns <= 0 || ns < x.ns) {
                x.ns = ns;
                const auto a = r.counters.find("allocs");
                x.allocs = a == r.counters.end() ? 0 : static_cast<double>(a->second);
            }
            const auto measured = r.counters.find("measured_ns");
            const auto baseline = r.counters.find("baseline_ns");
            if (measured != r.counters.end() && baseline != r.counters.end()) {
                x.inRun = true;
                Keep(x.measuredNs, measured->second);
                Keep(x.baselineNs, baseline->second);
                const auto target = r.counters.find("target");
                if (target != r.counters.end())
                    x.target = target->second;
            }
        }
    }

    // The table under the benchmarks' own lines: the table's rows and the
    // rows of benchmarks that time their baseline themselves.
    void PrintTable(const SideBySideTable& table) const
    {
        std::vector<Line> lines;
        for (const Line& line : Lines(table))
            if (line.shown)
                lines.push_back(line);
        if (lines.empty())
            return;
        std::printf("\n%-38s %12s %12s %8s", "", table.measuredLabel, table.baselineLabel, "ratio");
        bool targets = false;
        for (const Line& line : lines)
            targets = targets || line.target > 0;
        if (targets)
            std::printf(" %8s", "target");
        if (table.allocations)
            std::printf(" %12s", "allocs/run");
        std::printf("\n");
        for (const Line& line : lines) {
            if (!line.error.empty()) {
                std::printf("%-38s (no result: %s)\n", line.what.c_str(), line.error.c_str());
                continue;
            }
            const double ratio = line.measured / line.baseline;
            std::printf("%-38s %12.1f %12.1f %7.2fx", line.what.c_str(), line.measured, line.baseline, ratio);
            if (targets) {
                if (line.target > 0)
                    std::printf(" %7.2fx %s", line.target, ratio <= line.target ? "ok" : "OVER");
                else
                    std::printf(" %8s", "");
            }
            if (table.allocations)
                std::printf(" %12.2f", line.allocs);
            std::printf("\n");
        }
        if (table.note != nullptr)
            std::printf("%s\n", table.note);
    }

    // Appends every row to the file QEL_BENCH_ROWS names, if it names one.
    void WriteRows(const std::string& program, const SideBySideTable& table) const
    {
        const char* path = std::getenv("QEL_BENCH_ROWS");
        if (path == nullptr || *path == '\0')
            return;
        std::FILE* out = std::fopen(path, "a");
        if (out == nullptr) {
            std::perror(path);
            return;
        }
        for (const Line& line : Lines(table)) {
            std::string what = line.what;
            for (char& c : what)
                if (c == '\t' || c == '\n')
                    c = ' ';
            std::fprintf(out, "QELBENCH\t%s\t%s\t", program.c_str(), what.c_str());
            if (!line.error.empty()) {
                std::fprintf(out, "-\t-\t-\t");
            } else {
                std::fprintf(out, "%.1f\t", line.measured);
                if (line.baseline > 0)
                    std::fprintf(out, "%.1f\t%.3f\t", line.baseline, line.measured / line.baseline);
                else
                    std::fprintf(out, "-\t-\t");
            }
            if (line.target > 0)
                std::fprintf(out, "%g\t", line.target);
            else
                std::fprintf(out, "-\t");
            if (!line.error.empty())
                std::fprintf(out, "error\n");
            else if (line.target > 0 && line.baseline > 0)
                std::fprintf(out, "%s\n", line.measured / line.baseline <= line.target ? "met" : "missed");
            else
                std::fprintf(out, "-\n");
        }
        std::fclose(out);
    }

    // Whether a benchmark failed.
    bool Failed() const
    {
        for (const auto& [name, result] : m_results)
            if (!result.error.empty())
                return true;
        return false;
    }

private:
    struct Result {
        double ns = 0;
        double allocs = 0;
        bool inRun = false; // both sides timed by the benchmark itself
        double measuredNs = 0;
        double baselineNs = 0;
        double target = 0;
        std::string error;
    };

    struct Line {
        std::string what;
        double measured = 0; // ns
        double baseline = 0; // ns; 0: no baseline
        double target = 0;
        double allocs = 0;
        std::string error;   // why the row has no figures
        bool shown = true;   // in the printed table
    };

    static void Keep(double& fastest, double ns)
    {
        if (ns > 0 && (fastest <= 0 || ns < fastest))
            fastest = ns;
    }

    std::vector<Line> Lines(const SideBySideTable& table) const
    {
        std::vector<Line> lines;
        std::set<std::string> named;
        for (const SideBySideRow& row : table.rows) {
            named.insert(row.measured);
            named.insert(row.baseline);
            const auto m = m_results.find(row.measured);
            const auto b = m_results.find(row.baseline);
            if (m == m_results.end() && b == m_results.end())
                continue; // neither side ran (a --benchmark_filter)
            Line line{row.what, 0, 0, row.target, 0, {}, true};
            if (m == m_results.end() || b == m_results.end())
                line.error = "one side did not run";
            else if (!m->second.error.empty() || !b->second.error.empty())
                line.error = m->second.error.empty() ? b->second.error : m->second.error;
            else if (m->second.ns <= 0 || b->second.ns <= 0)
                line.error = "no time";
            else {
                line.measured = m->second.ns;
                line.baseline = b->second.ns;
                line.allocs = m->second.allocs;
            }
            lines.push_back(line);
        }
        for (const bool inRun : {true, false}) {
            // By name: with --benchmark_enable_random_interleaving the
            // benchmarks report in no fixed order.
            for (const auto& [name, x] : m_results) {
                if (named.count(name) != 0 || x.inRun != inRun)
                    continue;
                Line line{name, 0, 0, x.target, x.allocs, x.error, inRun};
                if (line.error.empty() && inRun && (x.measuredNs <= 0 || x.baselineNs <= 0))
                    line.error = "no time";
                else if (line.error.empty() && !inRun && x.ns <= 0)
                    line.error = "no time";
                if (line.error.empty()) {
                    line.measured = inRun ? x.measuredNs : x.ns;
                    line.baseline = inRun ? x.baselineNs : 0;
                }
                lines.push_back(line);
            }
        }
        return lines;
    }

    std::map<std::string, Result> m_results;
};

// The whole main of a benchmark program: runs the benchmarks the command
// line selects, then prints the table (and writes its rows, QEL_BENCH_ROWS).
// Nonzero when a benchmark failed.
inline int RunSideBySide(int argc, char** argv, const SideBySideTable& table)
{
    std::string program = argc > 0 ? argv[0] : "bench";
    program = program.substr(program.find_last_of('/') + 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    CSideBySide reporter(isatty(fileno(stdout)) ? CSideBySide::OO_ColorTabular : CSideBySide::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintTable(table);
    reporter.WriteRows(program, table);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}

// The counters of a benchmark that times both sides in turns: the summed
// seconds of each side over the run become nanoseconds per iteration.
inline void ReportTurns(benchmark::State& state, double measured, double baseline, double target)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["measured_ns"] = measured / iterations * 1e9;
    state.counters["baseline_ns"] = baseline / iterations * 1e9;
    state.counters["ratio"] = baseline > 0 ? measured / baseline : 0;
    state.counters["target"] = target;
}

} // namespace qel::bench
