// The staged algo order window's stage: the record's text form, ToText and
// FromText of 2,000 full records beside a hand-written "tag=value~" codec of
// the same fields (std::to_chars, std::from_chars) over plain arrays (the
// aim: within 3x); and a column rebuild of the stage (BuildColumns of 1,000
// rows, the window not shown) beside the same texts set into the same grid
// with SetItemText (within 4x).
#include "SideBySide.h"

#include "FrontEnd/Manager/algo/staged/AoeFrame.h"
#include "FrontEnd/Manager/algo/staged/AoeViews.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/StagedOrder.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/WinApp.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four timed loops run in two pairs, and main names each pair to RunSideBySide with the ratio it
// is held to. The record pair reads one shared vector from Orders; the plain loop turns it into
// PlainRecord values before its timing starts. The stage pair shares one StageWindow, whose
// constructor opens the window, adds the rows and reads the grid's texts back, so whichever loop
// calls Stage first builds it, ahead of its own timed part. Both stage loops then work on that
// same live grid.
constexpr int Records = 2000;

// Only Selected and Qty depend on i: record 0 is selected with Qty 100, record 1 is not selected
// and has 101, and record 1999 has 2099. The other fields set here are the same in each record, so
// the text length hardly varies.
CStagedOrder FullRecord(int i)
{
    CStagedOrder o;
    o.Selected = i % 2 == 0;
    o.Qty = 100 + i;
    o.RefreshInt = o.PingInt = 5;
    o.PctPerSlice = o.MinPctVol = 10;
    o.MaxPctVol = 20;
    o.DisplayQty = 100;
    o.Duration = 30;
    o.Premium = 1.25;
    o.Ratio = 0.5;
    o.Tilt = 0.125;
    o.TargetPctVol = 12.5;
    o.Price = L"MKT";
    o.Account = L"DEMO-A1";
    o.Side = L"BUY";
    o.Symbol = L"IBM";
    o.Dest = L"ALGOB";
    o.Strategy = L"VWAP";
    o.Aggression = L"Neutral (5)";
    o.RiskFactor = L"High";
    o.StartTime = TimeStringToTime("093000");
    o.EndTime = TimeStringToTime("160000");
    return o;
}

// The same fields as plain numbers and texts, by position.
struct PlainRecord {
    // The sizes fix the tags of the hand codec: 30 ints take tags 1 to 30, 17 doubles 31 to 47 and
    // 8 texts 48 to 55. PlainDecode has these limits written out as numbers, so a changed size
    // must be changed there too.
    std::array<int, 30> ints{};
    std::array<double, 17> doubles{};
    std::array<std::wstring, 8> texts;
};

// Only the texts are copied field by field. The numbers are filler grown from Qty and Tilt: record
// 0 gives ints 100 to 129 and doubles 0.125 to 16.125, so every slot holds a value to write and
// parse.
PlainRecord PlainOf(const CStagedOrder& o)
{
    PlainRecord p;
    for (int i = 0; i < 30; ++i)
        p.ints[static_cast<size_t>(i)] = o.Qty + i;
    for (int i = 0; i < 17; ++i)
        p.doubles[static_cast<size_t>(i)] = o.Tilt + i;
    // The order here decides the tag of each text: Price becomes 48 and RiskFactor 55.
    const CString* texts[] = {&o.Price, &o.Account, &o.Side, &o.Symbol, &o.Dest, &o.Strategy, &o.Aggression, &o.RiskFactor};
    for (int i = 0; i < 8; ++i)
        p.texts[static_cast<size_t>(i)] = texts[i]->GetString();
    return p;
}

// The digits arrive as plain char, and appending by iterator range widens them one at a time,
// which holds because digits, sign and point are ASCII.
void AppendNumber(std::wstring& out, int tag, const char* begin, const char* end)
{
    char head[16];
    // An int needs at most 11 characters, so 16 are enough and the error code can be dropped.
    const auto [h, e] = std::to_chars(head, head + sizeof head, tag);
    (void)e;
    out.append(head, h);
    out.push_back(L'=');
    out.append(begin, end);
    out.push_back(L'~');
}

// One tag counter runs on through all three loops, so a field is known by its position alone.
// Record 0 starts as "1=100~2=101~" and its first text is "48=MKT~".
std::wstring PlainEncode(const PlainRecord& p)
{
    std::wstring out;
    // 64 characters hold any int and the small doubles PlainOf makes, written with four decimals
    // (0.125 becomes 0.1250). Doubles of a much larger size would need a longer buffer, since
    // fixed notation writes every digit.
    char buffer[64];
    int tag = 1;
    for (int v : p.ints) {
        const auto [end, e] = std::to_chars(buffer, buffer + sizeof buffer, v);
        (void)e;
        AppendNumber(out, tag++, buffer, end);
    }
    for (double v : p.doubles) {
        const auto [end, e] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
        (void)e;
        AppendNumber(out, tag++, buffer, end);
    }
    for (const std::wstring& t : p.texts) {
        char head[16];
        const auto [h, e] = std::to_chars(head, head + sizeof head, tag++);
        (void)e;
        out.append(head, h);
        out.push_back(L'=');
        out += t;
        out.push_back(L'~');
    }
    return out;
}

// Walks the text field by field and writes into p by tag; a slot whose tag does not occur keeps
// what it had. Numbers are first narrowed into one reused string, because std::from_chars reads
// char and not wchar_t.
void PlainDecode(const std::wstring& text, PlainRecord& p)
{
    std::string narrow;
    size_t at = 0;
    while (at < text.size()) {
        // When no '=' is left, eq is npos and the search for '~' from there finds nothing either,
        // so the check below ends the walk on a missing separator of either kind.
        const size_t eq = text.find(L'=', at), end = text.find(L'~', eq);
        if (eq == std::wstring::npos || end == std::wstring::npos)
            return;
        narrow.assign(text.begin() + static_cast<long>(at), text.begin() + static_cast<long>(eq));
        int tag = 0;
        std::from_chars(narrow.data(), narrow.data() + narrow.size(), tag);
        if (tag >= 1 && tag <= 30) {
            narrow.assign(text.begin() + static_cast<long>(eq + 1), text.begin() + static_cast<long>(end));
            std::from_chars(narrow.data(), narrow.data() + narrow.size(), p.ints[static_cast<size_t>(tag - 1)]);
        } else if (tag <= 47) {
            narrow.assign(text.begin() + static_cast<long>(eq + 1), text.begin() + static_cast<long>(end));
            std::from_chars(narrow.data(), narrow.data() + narrow.size(), p.doubles[static_cast<size_t>(tag - 31)]);
        } else if (tag <= 55) {
            // Texts are cut straight from the wide input without narrowing; tag 48 goes to
            // texts[0] and tag 55 to texts[7].
            p.texts[static_cast<size_t>(tag - 48)].assign(text, eq + 1, end - eq - 1);
        }
        at = end + 1;
    }
}

// Built on the first call and kept, so both record loops see the same 2,000 records and neither
// pays for making them while timed.
const std::vector<CStagedOrder>& Orders()
{
    static const std::vector<CStagedOrder> orders = [] {
        std::vector<CStagedOrder> v;
        for (int i = 0; i < Records; ++i)
            v.push_back(FullRecord(i));
        return v;
    }();
    return orders;
}

void RecordTextRoundTrip(benchmark::State& state)
{
    const std::vector<CStagedOrder>& orders = Orders();
    // Declared outside the loops, so ToText writes into one string throughout, while the plain
    // side gets a new string from each PlainEncode.
    CString text;
    for (auto _ : state) {
        for (const CStagedOrder& o : orders) {
            o.ToText(text);
            CStagedOrder back;
            back.FromText(text.GetString());
            // Using one parsed field keeps the compiler from discarding the round trip as unused.
            benchmark::DoNotOptimize(back.Qty);
        }
    }
    // Counts records and not passes, so the reported rate is records per second.
    state.SetItemsProcessed(state.iterations() * Records);
}

void PlainTextRoundTrip(benchmark::State& state)
{
    // Converted ahead of the timed loop, so that only encoding and decoding are measured.
    std::vector<PlainRecord> plain;
    for (const CStagedOrder& o : Orders())
        plain.push_back(PlainOf(o));
    for (auto _ : state) {
        for (const PlainRecord& p : plain) {
            const std::wstring text = PlainEncode(p);
            PlainRecord back;
            PlainDecode(text, back);
            benchmark::DoNotOptimize(back.ints[0]);
        }
    }
    state.SetItemsProcessed(state.iterations() * Records);
}

BENCHMARK(RecordTextRoundTrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainTextRoundTrip)->Unit(benchmark::kMicrosecond);

constexpr int StageRows = 1000;

// The window opened as its menu command opens it, with a stage of 1,000
// full rows (the destination an algo one, so the row rules have work).
struct StageWindow {
    // The order matters: the platform variable must be set before the toolkit starts, Global must
    // exist before its cache is filled, and the window's kind is installed and registered before
    // OpenWindow asks for it. If no CAoeFrame is found, Frame stays null and the stage loops
    // report an error instead of a time.
    StageWindow()
    {
        // The last argument 0 keeps a value already set in the environment, so another platform
        // can be chosen from outside.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal. If it fails, the working folder is left as it was.
        char folder[] = "/tmp/qel-aoebench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        auto* dest = new CPropDestItemEx;
        // The same name as Dest in FullRecord, which ties the rows to this destination.
        dest->Dest = "ALGOB";
        dest->RealDest = "BOFA";
        dest->Instrument = 'E';
        dest->Type = 'A';
        Global->Cache.m_listPropDest.AddTail(dest);
        InstallAlgoStagedWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenWindow(CAoeFrame::Kind, {});
        Frame = dynamic_cast<CAoeFrame*>(Global->FindWindowOfKind(CAoeFrame::Kind));
        if (Frame == nullptr || Frame->Staged() == nullptr)
            return;
        Frame->ShowWindow(SW_HIDE);
        for (int i = 0; i < StageRows; ++i)
            Frame->Staged()->AddRowFromStagedOrder(FullRecord(i));
        // Rows are read from 1, not 0. Texts is flat, so the text of (row, col) sits at (row - 1)
        // * StageColumns + col, and StageSetItemText has to walk in this same order.
        for (int row = 1; row <= StageRows; ++row)
            for (int col = 0; col < aoe::StageColumns; ++col)
                Texts.push_back(Frame->Staged()->Grid().GetItemText(row, col));
    }
    // Declared before Global, so it is built first and destroyed last. Frame below is a plain
    // pointer looked up through Global, and nothing here deletes it.
    CWinApp App{_T("AlgoStageBench")};
    std::unique_ptr<CGlobal> Global;
    CAoeFrame* Frame = nullptr;
    std::vector<CString> Texts; // row by row, column by column
};

StageWindow& Stage()
{
    static StageWindow window;
    return window;
}

void StageBuildColumns(benchmark::State& state)
{
    StageWindow& window = Stage();
    if (window.Frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    CAoeStagedView& stage = *window.Frame->Staged();
    // Two orders of the columns in turn: "Qty" dragged before "Sym" and back.
    const std::vector<CQelColumn> layouts[] = {aoe::MoveColumn(stage.GetColumnSet(), 5, 2), stage.GetColumnSet()};
    int turn = 0;
    for (auto _ : state) {
        stage.BuildColumns(layouts[turn]);
        // Flips between 0 and 1, so within a run no rebuild is handed the layout that the one
        // before it was given.
        turn ^= 1;
        benchmark::DoNotOptimize(stage.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * StageRows);
}

// Each pass starts again at the first text and writes all cells, putting the captured texts back
// into the grid they were read from.
void StageSetItemText(benchmark::State& state)
{
    StageWindow& window = Stage();
    if (window.Frame == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    CGridCtrl& grid = window.Frame->Staged()->Grid();
    for (auto _ : state) {
        size_t at = 0;
        for (int row = 1; row <= StageRows; ++row)
            for (int col = 0; col < aoe::StageColumns; ++col)
                grid.SetItemText(row, col, window.Texts[at++]);
        benchmark::DoNotOptimize(grid.GetRowCount());
    }
    state.SetItemsProcessed(state.iterations() * StageRows);
}

BENCHMARK(StageBuildColumns)->Unit(benchmark::kMillisecond);
BENCHMARK(StageSetItemText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Each row names the measured loop, then its baseline, just as BENCHMARK registers them, so a
    // renamed function must be renamed here too.
    const qel::bench::SideBySideTable table{"measured ns", "baseline ns",
        "(the staged order record's ToText and FromText over a hand-written codec of the same fields; a column rebuild "
        "of the stage over the same texts set into the same grid)", false,
        {{"2,000 full records", "RecordTextRoundTrip", "PlainTextRoundTrip", 3.0},
         {"BuildColumns of 1,000 rows", "StageBuildColumns", "StageSetItemText", 4.0}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
