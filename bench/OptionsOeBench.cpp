// The options order entry window's montage, beside a hand-written baseline
// of the same work in the same run:
//   MontageQuotes  10,000 level 2 quotes over the 17 options exchanges of
//                  one contract through the frame's routing (OnUpdateMsg),
//                  with one laying out of both sides (the rows a refresh
//                  binds, with their level colours) per 100 quotes, against
//                  a sorted vector of the same rows a side (found by name,
//                  updated, moved by one walk, coloured): target 2. The
//                  counter "allocs" is the allocations per 100 quotes once
//                  the rows are warm (0 wanted).
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/trading/optionsoe/OptionsOeFrame.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Exchanges = 17;
constexpr int QuotesPerLayout = 100;
constexpr int QuotesPerRun = 10000;
constexpr char Codes[Exchanges + 1] = "ABCINXQZWTMHJESdv";

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The i-th quote: one exchange's bid and ask, walking a few ticks.
void Fill(CQuoteMsg& msg, int i)
{
    const int exchange = (i * 7) % Exchanges;
    const int walk = (i / 50) % 8;
    msg.Sym = "SPY270115C470";
    msg.Level = 2;
    msg.ExchangeId = 127;
    msg.BidMarket = Codes[exchange];
    msg.AskMarket = Codes[exchange];
    msg.BidPrice = 5.00 + 0.05 * ((exchange + walk) % 6);
    msg.AskPrice = 5.40 + 0.05 * ((exchange * 3 + walk) % 6);
    msg.BidSize = 10 * (1 + (i * 13) % 9);
    msg.AskSize = 10 * (1 + (i * 11) % 9);
    msg.CumVolume = 1000 + i;
    msg.UpdateTime = "093000";
    msg.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
}

// The baseline: a sorted vector of the same rows a side.
struct PlainRow {
    wchar_t Name[8] = {};
    int Price = 0;
    int Size = 0;
    COLORREF Back = 0, Text = 0;
};

struct PlainSide {
    bool Bid = true;
    std::vector<PlainRow> Rows;
    bool Above(const PlainRow& a, const PlainRow& b) const
    {
        if (a.Price != b.Price)
            return Bid ? a.Price > b.Price : a.Price < b.Price;
        return a.Size > b.Size;
    }
    void Take(const wchar_t* name, int price, int size)
    {
        size_t at = 0;
        while (at < Rows.size() && std::wcscmp(Rows[at].Name, name) != 0)
            ++at;
        if (at == Rows.size()) {
            PlainRow row;
            std::wcsncpy(row.Name, name, 7);
            Rows.push_back(row);
        }
        Rows[at].Price = price;
        Rows[at].Size = size;
        // One walk to the row's place.
        size_t to = Rows.size();
        for (size_t i = 0; i < Rows.size(); ++i)
            if (i != at && to == Rows.size() && Above(Rows[at], Rows[i]))
                to = i;
        if (to > at)
            std::rotate(Rows.begin() + static_cast<std::ptrdiff_t>(at), Rows.begin() + static_cast<std::ptrdiff_t>(at) + 1,
                        Rows.begin() + static_cast<std::ptrdiff_t>(to));
        else if (to < at)
            std::rotate(Rows.begin() + static_cast<std::ptrdiff_t>(to), Rows.begin() + static_cast<std::ptrdiff_t>(at),
                        Rows.begin() + static_cast<std::ptrdiff_t>(at) + 1);
    }
    void Colour(const std::array<COLORREF, 6>& back, const std::array<COLORREF, 6>& text)
    {
        int level = -1;
        int last = Bid ? 999999999 : -1;
        for (PlainRow& row : Rows) {
            if (Bid ? row.Price < last : row.Price > last) {
                level = std::min(level + 1, 5);
                last = row.Price;
            }
            row.Back = back[static_cast<size_t>(std::max(level, 0))];
            row.Text = text[static_cast<size_t>(std::max(level, 0))];
        }
    }
};

struct Names {
    std::array<CString, 128> ByCode;
    Names()
    {
        COptionsOeExchanges table;
        for (int i = 0; i < Exchanges; ++i)
            ByCode[static_cast<size_t>(Codes[i])] = table.CodeToName(static_cast<wchar_t>(Codes[i]));
    }
};

void MontageQuotes(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qel::gui::EnsureToolkit();
    auto frame = std::make_unique<COptionsOeFrame>();
    frame->Router.SetBookSymbol(_T("SPY270115C470"));
    COptionsOeMontage& montage = frame->Montage;
    const Names names;
    PlainSide plain[2];
    plain[1].Bid = false;
    CQuoteMsg msg;
    // Warm: every exchange has its rows.
    for (int i = 0; i < 2 * Exchanges; ++i) {
        Fill(msg, i);
        frame->OnUpdateMsg(&msg, 0);
    }
    double measured = 0, baseline = 0;
    int i = 0;
    {
        CAllocationCount allocations(state);
        for (auto _ : state) {
            const int first = i;
            auto start = Clock::now();
            for (int n = 0; n < QuotesPerLayout; ++n) {
                Fill(msg, i++);
                frame->OnUpdateMsg(&msg, 0);
            }
            benchmark::DoNotOptimize(montage.LayoutRows(COptionsOeMontage::Bid).size());
            benchmark::DoNotOptimize(montage.LayoutRows(COptionsOeMontage::Ask).size());
            measured += Seconds(start);
            i = first;
            start = Clock::now();
            for (int n = 0; n < QuotesPerLayout; ++n) {
                Fill(msg, i++);
                const CString& name = names.ByCode[static_cast<size_t>(msg.BidMarket)];
                plain[0].Take(name.GetString(), qel::optionsoe::BidKey(msg.BidPrice, false, 2), msg.BidSize);
                plain[1].Take(name.GetString(), qel::optionsoe::AskKey(msg.AskPrice, false, 2), msg.AskSize);
            }
            plain[0].Colour(montage.LevelBack, montage.LevelText);
            plain[1].Colour(montage.LevelBack, montage.LevelText);
            baseline += Seconds(start);
            benchmark::DoNotOptimize(plain[0].Rows.size());
            if (i >= QuotesPerRun)
                i = 0;
        }
    }
    qel::bench::ReportTurns(state, measured, baseline, 2.0);
    if (montage.Rows(COptionsOeMontage::Bid).size() != static_cast<size_t>(Exchanges))
        state.SkipWithError("the montage lost an exchange");
}
BENCHMARK(MontageQuotes)->Unit(benchmark::kMicrosecond);

} // namespace
