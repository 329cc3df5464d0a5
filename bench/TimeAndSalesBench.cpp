// The time and sales intake, the hot path of the window: 10,000 quote
// messages (prints and quotes of one symbol on five markets) through
// CTasIntake::OnQuoteMsg with the rows shown every 100 messages, against a
// hand-written loop that formats the same texts into a ring of 150
// preallocated rows; the same with 100 listed symbols. After the first
// pass neither side allocates ("allocs").
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/PriceText.h"
#include "FrontEnd/Manager/framework/controls/SizeText.h"
#include "FrontEnd/Manager/market/timesales/TasRows.h"
#include "FrontEnd/Messages/QuoteMsgs.h"

#include <cwchar>
#include <memory>
#include <vector>

namespace {

constexpr int Messages = 10000;
// A pass of 10,000 messages shows the rows 100 times.
constexpr int ShowEvery = 100;
constexpr char Markets[] = {'N', 'P', 'Q', 'Z', 'K'};

// One instance for both sides, so the intake and the hand loop format prices and sizes under the
// same settings.
CGlobal& Global()
{
    static CGlobal global;
    return global;
}

// Depends only on the symbol count, so the intake and the hand loop work on equal messages. Two of
// every three are prints and the third is a quote: 6,667 prints and 3,333 quotes.
std::vector<CQuoteMsg> MakeMessages(int symbols)
{
    std::vector<CQuoteMsg> messages(Messages);
    for (int i = 0; i < Messages; ++i) {
        CQuoteMsg& m = messages[static_cast<std::size_t>(i)];
        CStringA sym;
        sym.Format("S%02d", i % symbols);
        // With one symbol the formatted name is dropped for IBM, the symbol the window is set to;
        // with 100, message 205 gets S05.
        m.Sym = symbols == 1 ? CStringA("IBM") : sym;
        m.ExchangeId = 127;
        m.UpdateTime = "093015";
        const char market = Markets[i % 5];
        // Message 4 is a print on K at 100.04, size 500, condition digit 5. LastMarket matters
        // beyond the intake: the hand loop tells prints from quotes by it, not by Valid1.
        if (i % 3 != 2) {
            m.LastMarket = market;
            m.LastPrice = 100 + (i % 17) * 0.01;
            m.LastSize = 100 * (1 + i % 7);
            m.ConditionDigit = static_cast<char>('1' + i % 5);
            m.Valid1 = CQuoteMsg::LastValid;
        } else {
            m.BidMarket = m.AskMarket = market;
            m.BidPrice = 99.98;
            m.AskPrice = 100.02;
            m.BidSize = 300;
            m.AskSize = 500;
            m.TradePosition = i % 2 == 0 ? 'X' : 'B';
            m.Valid1 = CQuoteMsg::BidValid | CQuoteMsg::AskValid;
        }
    }
    return messages;
}

// Settings is declared before Intake because Intake's initializer takes it. The constructor body
// fills the settings only after Intake exists, but before CreateRows. Inside the struct the member
// Messages hides the constant of that name.
struct Window {
    explicit Window(int symbols) : Messages(MakeMessages(symbols))
    {
        Settings.Mode = 1;
        Settings.Market = 1;
        Settings.MultipleSymbols = symbols > 1;
        Intake.CreateRows();
        Intake.SetSymbol(_T("IBM"), _T('*'));
        // The second condition leaves the list empty for a single symbol. Otherwise the names S00
        // to S99 must match those MakeMessages writes.
        for (int s = 0; s < symbols && symbols > 1; ++s) {
            CString sym;
            sym.Format(_T("S%02d"), s);
            Intake.AddListSymbol(sym, sym);
        }
    }
    CTasSettings Settings;
    CTasIntake Intake{Settings, &Global()};
    std::vector<CQuoteMsg> Messages;
};

void Intake(benchmark::State& state, int symbols)
{
    Window w(symbols);
    // The first pass makes the rows the later ones reuse.
    for (CQuoteMsg& m : w.Messages)
        w.Intake.OnQuoteMsg(m);
    w.Intake.ShowRows();
    {
        // Starts after the warm-up pass and ends with this block, before w is destroyed, so
        // neither the setup nor the teardown falls within its life.
        CAllocationCount count(state);
        for (auto _ : state) {
            int n = 0;
            for (CQuoteMsg& m : w.Messages) {
                w.Intake.OnQuoteMsg(m);
                // The message count is a multiple of 100, so the last show follows the last
                // message and no pass leaves unshown rows to the next.
                if (++n % ShowEvery == 0)
                    w.Intake.ShowRows();
            }
        }
    }
}

// The same texts by hand into a ring of 150 rows.
struct HandRow {
    wchar_t Time[9], Price[31], LastSize[31], Bid[31], Ask[31], BidSize[31], AskSize[31], Size[51], Market[31];
};

void HandLoop(benchmark::State& state, int symbols)
{
    const std::vector<CQuoteMsg> messages = MakeMessages(symbols);
    std::vector<HandRow> ring(tas::RowCount);
    const CGlobal& global = Global();
    const bool lots = global.Settings.SizeHundreds;
    {
        CAllocationCount count(state);
        for (auto _ : state) {
            std::size_t slot = 0;
            for (const CQuoteMsg& m : messages) {
                HandRow& r = ring[slot];
                // Wraps to the oldest row: with 150 rows, message 150 overwrites the row of
                // message 0.
                slot = (slot + 1) % ring.size();
                const char* t = m.UpdateTime.GetString();
                // Puts the colons into six digits, 093015 becoming 09:30:15. It reads six
                // characters unchecked, which MakeMessages provides.
                const wchar_t time[9] = {wchar_t(t[0]), wchar_t(t[1]), L':', wchar_t(t[2]), wchar_t(t[3]), L':',
                                         wchar_t(t[4]), wchar_t(t[5]), 0};
                std::wmemcpy(r.Time, time, 9);
                // A reused row may hold the other kind of message, so every text is emptied by its
                // first character before one branch fills its own. Market is missing here because
                // both branches write it.
                r.Price[0] = r.LastSize[0] = r.Bid[0] = r.Ask[0] = r.BidSize[0] = r.AskSize[0] = r.Size[0] = 0;
                if (m.LastMarket != 0) {
                    r.Market[0] = static_cast<wchar_t>(m.LastMarket);
                    r.Market[1] = 0;
                    FormatPriceInto(global, m.LastPrice, r.Price, 31);
                    ConvertSizeInto(m.LastSize, lots, false, r.LastSize, 31);
                } else {
                    r.Market[0] = static_cast<wchar_t>(m.BidMarket);
                    r.Market[1] = L'x';
                    r.Market[2] = static_cast<wchar_t>(m.AskMarket);
                    r.Market[3] = 0;
                    FormatPriceInto(global, m.BidPrice, r.Bid, 31);
                    FormatPriceInto(global, m.AskPrice, r.Ask, 31);
                    ConvertSizeInto(m.BidSize, lots, false, r.BidSize, 31);
                    ConvertSizeInto(m.AskSize, lots, false, r.AskSize, 31);
                    // Joins the two size texts just written, so it has to follow both conversions.
                    std::swprintf(r.Size, 51, L"%lsx%ls", r.BidSize, r.AskSize);
                }
            }
            benchmark::DoNotOptimize(ring.data());
        }
    }
}

// BENCHMARK takes a function of the state alone, so these four fix the symbol count. Their names
// are the ones the table in main uses.
void OneSymbol(benchmark::State& state) { Intake(state, 1); }
void OneSymbolHand(benchmark::State& state) { HandLoop(state, 1); }
void ListedSymbols(benchmark::State& state) { Intake(state, 100); }
void ListedSymbolsHand(benchmark::State& state) { HandLoop(state, 100); }

} // namespace

BENCHMARK(OneSymbolHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(OneSymbol)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListedSymbolsHand)->Unit(benchmark::kMicrosecond);
BENCHMARK(ListedSymbols)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(10,000 prints and quotes on five markets through OnQuoteMsg, rows shown every 100, against the same "
        "texts formatted by hand into a ring of 150 rows; one symbol, then 100 listed symbols)",
        true,
        {{"one symbol", "OneSymbol", "OneSymbolHand", 3}, {"100 listed symbols", "ListedSymbols", "ListedSymbolsHand", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
