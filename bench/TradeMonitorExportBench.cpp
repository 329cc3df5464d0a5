// The date-range export's writing: a page of 250 executions in 20 columns
// made into lines (the quoting and formula checks of every cell, the ","
// joins) and encoded as UTF-16 with CR LF. Baseline: the same precomputed
// cell texts joined and encoded by a hand-written loop that checks nothing.
#include "SideBySide.h"

#include "FrontEnd/Manager/trading/monitor/TmExport.h"

#include <string>
#include <vector>

namespace {

constexpr int Rows = 250;
constexpr int Columns = 20;

// Cells as the execution rows show them: symbols, sides, quantities,
// prices, times, an account with a comma now and then.
const std::vector<std::vector<CString>>& Page()
{
    static const std::vector<std::vector<CString>> page = [] {
        std::vector<std::vector<CString>> rows;
        const wchar_t* texts[Columns] = {L"IBM",      L"BUY",   L"100",       L"10.05",   L"09:30:01", L"NSDQ",
                                         L"DEMO-A1",  L"",      L"12/28/26",  L"1,005.00", L"Filled",   L"T",
                                         L"ABC1",     L"-0.25", L"0",         L"E",        L"N",        L"",
                                         L"1234",     L"DAY"};
        for (int r = 0; r < Rows; ++r) {
            std::vector<CString> cells(texts, texts + Columns);
            cells[18].Format(L"%d", r + 1);
            rows.push_back(std::move(cells));
        }
        return rows;
    }();
    return page;
}

void ExportPage(benchmark::State& state)
{
    const auto& page = Page();
    std::string bytes;
    for (auto _ : state) {
        bytes.clear();
        for (const auto& cells : page)
            AppendExportLineUtf16(bytes, cells);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void HandWrittenBaseline(benchmark::State& state)
{
    const auto& page = Page();
    std::string bytes;
    const auto put = [&bytes](wchar_t c) {
        const auto unit = static_cast<char16_t>(c);
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    };
    for (auto _ : state) {
        bytes.clear();
        for (const auto& cells : page) {
            bool any = false;
            for (const CString& cell : cells) {
                if (any)
                    put(L',');
                for (int i = 0; i < cell.GetLength(); ++i)
                    put(cell[i]);
                any = any || !cell.IsEmpty();
            }
            put(L'\r');
            put(L'\n');
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

} // namespace

BENCHMARK(HandWrittenBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(ExportPage)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(a page of 250 executions in 20 columns: quoting, joins and UTF-16 against a hand-written join)", false,
        {{"export a page of 250 executions", "ExportPage", "HandWrittenBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
