// The hot key file and table at their largest: FromText of every line of a
// 2,000-row hot key file (every row with its texts), against a hand-written
// split of the same lines at "~" and "=" into tag and value; and one key
// (one no entry has) through a 2,000-entry accelerator table built by
// CHotKeyTable, and the last row found by id, against a linear scan of the
// same entries and rows.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/Wnd.h"

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Rows = 2000;

std::vector<CString> FileLines()
{
    std::vector<CString> lines;
    for (int i = 0; i < Rows; ++i) {
        CHotKeyRow row;
        row.Id = static_cast<std::uint16_t>(11000 + i);
        row.Kind = 4;
        row.Key = static_cast<std::uint16_t>(0x70 + i % 12);
        row.Modifiers = static_cast<std::uint16_t>(i / 12 % 8);
        row.Action = 1 + i % 3;
        row.Qty = 100 * (1 + i % 10);
        row.Repeat = 1;
        row.PriceOffset = 0.05;
        row.Symbol = L"SYM";
        row.PriceBase = L"(Bid)";
        row.Dest = row.Account = row.Tif = row.Currency = L"Default";
        row.Name.Format(L"Hot key %d", i);
        lines.push_back(row.ToText());
    }
    return lines;
}

const std::vector<CString>& Lines()
{
    static const std::vector<CString> lines = FileLines();
    return lines;
}

void FromTextOfTheFile(benchmark::State& state)
{
    CHotKeyRow row;
    for (auto _ : state)
        for (const CString& line : Lines()) {
            row.Reset();
            benchmark::DoNotOptimize(row.FromText(line));
        }
}

// The hand-written reading: each field split at "=" and "~", numbers by
// wcstol and wcstod, texts copied.
void HandSplitBaseline(benchmark::State& state)
{
    long numbers = 0;
    double doubles = 0;
    std::wstring text;
    for (auto _ : state)
        for (const CString& line : Lines()) {
            const wchar_t* p = line.GetString();
            while (*p != 0) {
                const wchar_t* equals = std::wcschr(p, L'=');
                if (equals == nullptr)
                    break;
                const long tag = std::wcstol(p, nullptr, 10);
                const wchar_t* end = std::wcschr(equals + 1, L'~');
                if (end == nullptr)
                    break;
                if (tag == 8 || tag == 19 || tag == 20)
                    doubles += std::wcstod(equals + 1, nullptr);
                else if (tag == 6 || tag == 7 || tag == 10 || tag == 11 || tag == 12 || tag == 15 || tag == 18 || tag == 21 || tag == 23)
                    text.assign(equals + 1, end);
                else
                    numbers += std::wcstol(equals + 1, nullptr, 10);
                p = end + 1;
            }
            benchmark::DoNotOptimize(text);
        }
    benchmark::DoNotOptimize(numbers);
    benchmark::DoNotOptimize(doubles);
}

// A table of 2,000 entries (1,000 rows with their override keys) and a
// window for the translation.
struct Table {
    Table()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        const auto folder = std::filesystem::temp_directory_path() / ("qel-hotkey-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        qel::SetWorkingFolder(CString(folder.string().c_str()) + L"/");
        HotKeyRows rows;
        for (int i = 0; i < Rows / 2; ++i) {
            auto row = std::make_unique<CHotKeyRow>();
            row->Id = static_cast<std::uint16_t>(11000 + i);
            row->Kind = 4;
            row->Key = static_cast<std::uint16_t>(0x30 + i % 40);
            row->Modifiers = static_cast<std::uint16_t>(i / 40 % 2);
            row->Repeat = 1;
            rows.push_back(std::move(row));
        }
        WriteHotKeyFile(CHotKeyTable::FileName, rows);
        hotKeys.Mode = 2;
        hotKeys.ModeMask = 8;
        hotKeys.BuildAccelerators(true, false);
        entries = hotKeys.AccelEntries();
        window.CreateEx(0, nullptr, L"hot keys", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
        // A key no entry has: the translation walks every entry.
        key = MSG{window.m_hWnd, WM_KEYDOWN, 0x7F, 0, 0, {0, 0}};
        std::filesystem::remove_all(folder);
        qel::SetWorkingFolder(nullptr);
    }
    CHotKeyTable hotKeys;
    std::vector<ACCEL> entries;
    CWnd window;
    MSG key{};
};

Table& TheTable()
{
    static Table table;
    return table;
}

// A key without an entry, and the last row looked up by its id.
void OneKeyThroughTheTable(benchmark::State& state)
{
    Table& t = TheTable();
    if (!::IsWindow(t.window.m_hWnd) || t.hotKeys.Accelerators() == nullptr) {
        state.SkipWithError("no window or no table");
        return;
    }
    for (auto _ : state) {
        const int translated = TranslateAccelerator(t.window.m_hWnd, t.hotKeys.Accelerators(), &t.key);
        benchmark::DoNotOptimize(translated);
        benchmark::DoNotOptimize(t.hotKeys.InPrimaryRange(11999));
        benchmark::DoNotOptimize(t.hotKeys.GetRowById(11999));
    }
}

void LinearScanBaseline(benchmark::State& state)
{
    Table& t = TheTable();
    const WORD wanted = static_cast<WORD>(t.key.wParam);
    for (auto _ : state) {
        int found = -1;
        for (std::size_t i = 0; i < t.entries.size(); ++i)
            if ((t.entries[i].fVirt & FVIRTKEY) != 0 && t.entries[i].key == wanted
                && (t.entries[i].fVirt & (FSHIFT | FCONTROL | FALT)) == 0)
                found = static_cast<int>(i);
        benchmark::DoNotOptimize(found);
        const CHotKeyRow* row = nullptr;
        for (const auto& r : t.hotKeys.Rows)
            if (r->Id == 11999)
                row = r.get();
        benchmark::DoNotOptimize(row);
    }
}

} // namespace

BENCHMARK(HandSplitBaseline);
BENCHMARK(FromTextOfTheFile);
BENCHMARK(LinearScanBaseline);
BENCHMARK(OneKeyThroughTheTable);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(2,000 rows read; one key through 2,000 accelerator entries and the row found by id)", false,
        {{"FromText of a 2,000-row hot key file", "FromTextOfTheFile", "HandSplitBaseline", 3},
         {"one key through a 2,000-entry table", "OneKeyThroughTheTable", "LinearScanBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
