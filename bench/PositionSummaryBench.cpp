// The position summary's row model at size: a window over 20,000 cached
// positions.
//  - The periodic refresh after a cache recalculation with 1% of the
//    positions marked changed (RefilterChangedRows of the marked rows, then
//    ComputeTotals over all rows). Baseline: a hand-written loop summing the
//    same fields of the records of the same rows (the 20,000, and those the
//    other cases added to the cache and to the window when they ran first).
//  - 5,000 pushed PositionMsgs for new keys (OnPositionMsg: the row made,
//    keyed, listed at the end and numbered; quotes off, so that the quote
//    request path is not timed). Baseline: the same keys inserted into a
//    hash map and the rows appended to a vector.
//  - The global position summary's periodic refresh over 2,000 accounts of
//    10 positions (half in CAD, half in USD), sorted by "Currency", values
//    in the base currency USD (the account rows refilled, their base values,
//    the subtotal rows recomputed, the totals). Baseline: a hand-written
//    loop summing the same figures per account, per account and currency
//    and per currency. It runs on the same cache (its 50 accounts of 400
//    positions in USD counted on both sides); its own 2,000 accounts' risk
//    items are in the cache only while it runs, so that the position
//    summary's cases see their 20,000 rows whichever runs first.
#include "ProgramBench.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryFrame.h"
#include "FrontEnd/Manager/trading/positions/PositionSummaryView.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinApp.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int Rows = 20000;
constexpr int NewRows = 5000;
constexpr int Accounts = 50;

struct Window {
    Window()
    {
        Global = qel::bench::StartProgram("psum");
        Global->Cache.NoQuote = true;
        Main = qel::bench::OpenMainWindow(*Global);
        InstallPositionSummaryWindow();
        InstallGlobalPositionSummaryWindow();
        RegisterStandInTemplates(App, *Global);
        // The account map sized as the first chunk of an account list sizes
        // it (5,003 buckets); left at its initial 17, the global case's
        // 2,000 accounts would make every later account look-up walk long
        // chains.
        Global->Cache.m_mapAccounts.InitHashTable(5003, FALSE);
        for (int a = 0; a < Accounts; ++a) {
            const CString name = Name(_T("ACC"), a);
            auto* account = new CAcctItem;
            account->Acct = CStringA(name);
            Global->Cache.m_mapAccounts.SetAt(name, account);
            Global->Cache.m_mapItemInfo.SetAt(name, new CItemInfo);
        }
        for (int i = 0; i < Rows; ++i) {
            CItemInfo* info = nullptr;
            Global->Cache.m_mapItemInfo.Lookup(Name(_T("ACC"), i % Accounts), info);
            auto* p = new CPositionItemEx;
            p->Acct = CStringA(Name(_T("ACC"), i % Accounts));
            p->Sym = CStringA(Name(_T("S"), i));
            p->Position = (i % 7) - 3;
            p->Real = i * 0.5;
            p->Unreal = i * 0.25;
            p->TotalQty = i % 500;
            p->PlPerShare = 0.01 * (i % 13);
            info->Positions.AddTail(p);
            Records.push_back(p);
        }
        for (int i = 0; i < NewRows; ++i) {
            auto p = std::make_unique<CPositionItemEx>();
            p->Acct = CStringA(Name(_T("ACC"), i % Accounts));
            p->Sym = CStringA(Name(_T("N"), i));
            p->Position = 1;
            CPositionMsg& msg = Pushed.emplace_back();
            msg.Sym = p->Sym;
            msg.Acct = p->Acct;
            msg.Instrument = 'E';
            New.push_back(std::move(p));
        }
        Global->OpenPositionSummary(nullptr);
        Frame = dynamic_cast<CPositionSummaryFrame*>(Global->Frames.GetTail());
        View = Frame != nullptr ? Frame->View : nullptr;
        if (View != nullptr)
            View->m_totalRowPos = 0;
    }
    static CString Name(LPCTSTR prefix, int i)
    {
        CString name;
        name.Format(_T("%s%d"), prefix, i);
        return name;
    }
    CWinApp App{_T("PositionSummaryBench")};
    std::unique_ptr<CGlobal> Global;
    CMainFrame* Main = nullptr;
    CPositionSummaryFrame* Frame = nullptr;
    CPositionSummaryView* View = nullptr;
    std::vector<CPositionItemEx*> Records;
    std::vector<std::unique_ptr<CPositionItemEx>> New;
    std::vector<CPositionMsg> Pushed;
};

Window& TheWindow()
{
    static Window* window = new Window; // lives to the end of the program
    return *window;
}

void MarkOnePercent(Window& w, int round)
{
    for (std::size_t i = 0; i < w.Records.size(); ++i)
        w.Records[i]->Calculated = (static_cast<int>(i) + round) % 100 == 0;
}

void PeriodicRefresh(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MarkOnePercent(w, ++round);
        state.ResumeTiming();
        w.View->RefilterChangedRows(false);
        w.View->ComputeTotals();
        benchmark::DoNotOptimize(w.View->m_totalsRow.Item->Real);
    }
}

void HandSumBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    std::vector<const CPositionItemEx*> records;
    if (w.View != nullptr)
        for (const CPosRow* row : w.View->Rows())
            if (row->Item != nullptr)
                records.push_back(row->Item);
    CPositionItemEx t;
    for (auto _ : state) {
        double weight = 0, weighted = 0;
        t.ClearTotals();
        for (const CPositionItemEx* p : records) {
            if (p->Calculated && p->Position == 0)
                continue;
            t.Position += p->Position;
            t.DayPosition += p->DayPosition;
            t.Executions += p->Executions;
            t.TotalQty += p->TotalQty;
            t.SharesBot += p->SharesBot;
            t.SharesSld += p->SharesSld;
            t.OpeningPosition += p->OpeningPosition;
            t.SharesSldLong += p->SharesSldLong;
            t.SharesSldShort += p->SharesSldShort;
            t.TicketsSldLong += p->TicketsSldLong;
            t.TicketsSldShort += p->TicketsSldShort;
            t.Locate += p->Locate;
            t.DollarsBot += p->DollarsBot;
            t.DollarsSld += p->DollarsSld;
            t.Real += p->Real;
            t.DollarsSldLong += p->DollarsSldLong;
            t.DollarsSldShort += p->DollarsSldShort;
            t.Unreal += p->Unreal;
            t.TotalPl += p->TotalPl;
            t.Fees += p->Fees;
            t.NetPl += p->NetPl;
            t.Leverage += p->Leverage;
            t.BpUsed += p->BpUsed;
            t.DailyPl += p->DailyPl;
            t.PctOfPortfolio += p->PctOfPortfolio;
            t.PosDelta += p->PosDelta;
            t.PosGamma += p->PosGamma;
            t.PosTheta += p->PosTheta;
            t.DeltaExposure += p->DeltaExposure;
            t.DeltaLeverage += p->DeltaLeverage;
            t.RealNc += p->RealNc;
            t.UnrealNc += p->UnrealNc;
            t.TotalPlNc += p->TotalPlNc;
            t.NetPlNc += p->NetPlNc;
            t.BpUsedNc += p->BpUsedNc;
            t.MarketValue += std::fabs(p->MarketValue);
            t.DayExposure += std::fabs(p->DayExposure);
            t.PositionCost += std::fabs(p->PositionCost);
            weight += std::abs(p->Position);
            weighted += std::abs(p->Position) * p->PlPerShare;
        }
        t.PlPerShare = weight != 0 ? weighted / weight : 0;
        benchmark::DoNotOptimize(t.Real);
        benchmark::DoNotOptimize(t.PlPerShare);
    }
}

void PushedNewPositions(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no window");
        return;
    }
    // The cached rows: the 20,000 (the global window's own are in the cache
    // only while its case runs).
    int loaded = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.View->LoadRows(0); // back to the cached rows
        loaded = w.View->RowCount();
        state.ResumeTiming();
        for (std::size_t i = 0; i < w.Pushed.size(); ++i)
            w.View->OnPositionMsg(&w.Pushed[i], w.New[i].get());
        benchmark::DoNotOptimize(w.View->RowCount());
    }
    if (loaded < Rows || w.View->RowCount() != loaded + NewRows)
        state.SkipWithError("rows missing");
}

struct Key {
    std::wstring sym, acct;
    wchar_t instrument;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(const Key& k) const
    {
        const std::hash<std::wstring> h;
        return h(k.sym) ^ (h(k.acct) << 1) ^ static_cast<std::size_t>(k.instrument);
    }
};

void HashInsertBaseline(benchmark::State& state)
{
    Window& w = TheWindow();
    for (auto _ : state) {
        state.PauseTiming();
        auto map = std::make_unique<std::unordered_map<Key, CPositionItemEx*, KeyHash>>();
        map->reserve(Rows);
        auto rows = std::make_unique<std::vector<CPositionItemEx*>>();
        for (CPositionItemEx* p : w.Records) {
            map->emplace(Key{CString(p->Sym).Std(), CString(p->Acct).Std(), 'E'}, p);
            rows->push_back(p);
        }
        state.ResumeTiming();
        for (std::size_t i = 0; i < w.Pushed.size(); ++i) {
            const CPositionMsg& m = w.Pushed[i];
            auto [at, added] = map->try_emplace(Key{CString(m.Sym).Std(), CString(m.Acct).Std(), 'E'}, w.New[i].get());
            if (added)
                rows->push_back(at->second);
        }
        benchmark::DoNotOptimize(rows->size());
        state.PauseTiming();
        map.reset();
        rows.reset();
        state.ResumeTiming();
    }
}

// ------------------------------------------------ the global window

constexpr int GlobalAccounts = 2000;
constexpr int PositionsEach = 10;

struct GlobalWindow {
    explicit GlobalWindow(Window& w) : Global(*w.Global)
    {
        CBaseCache& cache = Global.Cache;
        for (int s = 0; s < PositionsEach; ++s) {
            const CString sym = Window::Name(_T("G"), s);
            auto* quote = new CQuoteInfo;
            quote->Sym = CStringA(sym);
            quote->Currency = s % 2 == 0 ? "CAD" : "USD";
            cache.m_mapQuoteInfo.SetAt(sym, quote);
        }
        auto* pair = new CQuoteInfo;
        pair->Sym = "CAD/USD";
        pair->QuoteUsable = true;
        pair->Mid = 0.74;
        cache.m_mapQuoteInfo.SetAt(_T("CAD/USD"), pair);
        for (int a = 0; a < GlobalAccounts; ++a) {
            const CString name = Window::Name(_T("GA"), a);
            auto* account = new CAcctItem;
            account->Acct = CStringA(name);
            account->BaseCurrency = a % 2 == 0 ? "CAD" : "USD";
            cache.m_mapAccounts.SetAt(name, account);
            auto* info = new CItemInfo;
            info->TotalExposure = 1000.0 + a;
            info->AbsValueSumNc = 900.0 + a;
            info->DailyPl = a % 5 - 2;
            info->SharesBot = 10 * a;
            cache.m_mapItemInfo.SetAt(name, info);
            Own.emplace_back(name, info);
            for (int s = 0; s < PositionsEach; ++s) {
                auto* p = new CPositionItemEx;
                p->Acct = CStringA(name);
                p->Sym = CStringA(Window::Name(_T("G"), s));
                p->Position = s + 1;
                p->MarketValue = 100.0 * (s + 1);
                p->ValueNc = 90.0 * (s + 1);
                p->DailyPl = s - 4;
                p->DailyPlNc = s - 3;
                info->Positions.AddTail(p);
            }
        }
        // Every account of the cache, the position summary's 50 too (all in
        // USD), with the group of each position.
        for (POSITION pos = cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
            CString name;
            CItemInfo* info = nullptr;
            cache.m_mapItemInfo.GetNextAssoc(pos, name, info);
            const CAcctItem* account = cache.FindAccount(name);
            Infos.push_back(info);
            AccountCurrency.push_back(account != nullptr && account->BaseCurrency == "CAD" ? 0 : 1);
            for (POSITION p = info->Positions.GetHeadPosition(); p != nullptr;) {
                const CPositionItemEx* position = info->Positions.GetNext(p);
                CQuoteInfo* quote = cache.FindQuoteInfo(CString(position->Sym));
                Groups.push_back(quote != nullptr && quote->Currency == "CAD" ? 0 : 1);
            }
        }
        Write(_T("GlobalPosSum-0"), _T("BaseCurrency"), _T("USD"));
        Global.OpenGlobalPositionSummary();
        Frame = dynamic_cast<CGlobalPsFrame*>(Global.Frames.GetTail());
        View = Frame != nullptr ? Frame->View : nullptr;
        if (View != nullptr)
            View->SortByColumn(CGlobalPsView::CurrencyPosition);
        Remove();
    }
    // The window's own risk items into the cache and out again.
    void Install()
    {
        for (const auto& [name, info] : Own)
            Global.Cache.m_mapItemInfo.SetAt(name, info);
    }
    void Remove()
    {
        for (const auto& [name, info] : Own)
            Global.Cache.m_mapItemInfo.RemoveKey(name);
    }
    void Write(LPCTSTR section, LPCTSTR key, LPCTSTR value)
    {
        WritePrivateProfileString(section, key, value, Global.LastStateIni);
    }
    CGlobal& Global;
    CGlobalPsFrame* Frame = nullptr;
    CGlobalPsView* View = nullptr;
    std::vector<CItemInfo*> Infos;
    std::vector<int> AccountCurrency; // 0 CAD, 1 USD
    std::vector<int> Groups;          // of every position in order: 0 CAD, 1 USD
    std::vector<std::pair<CString, CItemInfo*>> Own;
};

GlobalWindow& TheGlobalWindow()
{
    static GlobalWindow* window = new GlobalWindow(TheWindow());
    return *window;
}

void GlobalRefresh(benchmark::State& state)
{
    GlobalWindow& w = TheGlobalWindow();
    if (w.View == nullptr || w.View->AccountSubtotalCount() < 2 * GlobalAccounts) {
        state.SkipWithError(w.View == nullptr ? "no window" : ("subtotals " + std::to_string(w.View->AccountSubtotalCount()) + " accounts " + std::to_string(w.View->AccountRowCount())).c_str());
        return;
    }
    w.Install();
    for (auto _ : state) {
        w.View->RefreshAfterRecalc();
        benchmark::DoNotOptimize(w.View->m_totalsRow.BaseCurValue);
    }
    w.Remove();
}

// Per account: its figures and their base values; per account and currency
// and per currency: the five sums of the positions.
void GlobalHandSumBaseline(benchmark::State& state)
{
    GlobalWindow& w = TheGlobalWindow();
    struct Sums {
        double position = 0, value = 0, local = 0, daily = 0, localDaily = 0, base = 0, baseDaily = 0;
    };
    std::vector<Sums> accounts(w.Infos.size()), perAccount(2 * w.Infos.size());
    const double rates[2] = {0.74, 1.0};
    for (auto _ : state) {
        Sums grand[2], total;
        std::size_t next = 0;
        for (std::size_t a = 0; a < w.Infos.size(); ++a) {
            const CItemInfo& info = *w.Infos[a];
            const double rate = rates[w.AccountCurrency[a]];
            Sums& row = accounts[a];
            row.position = info.TotalAbsOpening + info.SharesBot - info.SharesSld;
            row.value = info.TotalExposure;
            row.local = info.AbsValueSumNc;
            row.daily = info.DailyPl;
            row.localDaily = info.DailyPlNc;
            row.base = rate * row.value;
            row.baseDaily = rate * row.daily;
            total.base += row.base;
            total.baseDaily += row.baseDaily;
            Sums* sub = &perAccount[2 * a];
            sub[0] = sub[1] = Sums();
            for (POSITION p = info.Positions.GetHeadPosition(); p != nullptr;) {
                const CPositionItemEx* position = info.Positions.GetNext(p);
                Sums& group = sub[w.Groups[next++]];
                group.position += position->Position;
                group.value += std::fabs(position->MarketValue);
                group.local += std::fabs(position->ValueNc);
                group.daily += position->DailyPl;
                group.localDaily += position->DailyPlNc;
            }
            for (int g = 0; g < 2; ++g) {
                sub[g].base = rate * sub[g].value;
                sub[g].baseDaily = rate * sub[g].daily;
                grand[g].position += sub[g].position;
                grand[g].value += sub[g].value;
                grand[g].base += sub[g].base;
                grand[g].baseDaily += sub[g].baseDaily;
            }
        }
        benchmark::DoNotOptimize(grand[0].base);
        benchmark::DoNotOptimize(total.base);
    }
}

} // namespace

BENCHMARK(HandSumBaseline);
BENCHMARK(PeriodicRefresh);
BENCHMARK(HashInsertBaseline);
BENCHMARK(PushedNewPositions);
BENCHMARK(GlobalHandSumBaseline);
BENCHMARK(GlobalRefresh);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(refresh: 20,000 rows, 1% marked; pushes: 5,000 new keys into 20,000 rows, quotes off)", false,
        {{"periodic refresh (refilter marked, totals)", "PeriodicRefresh", "HandSumBaseline", 3},
         {"5,000 PositionMsgs for new keys", "PushedNewPositions", "HashInsertBaseline", 4},
         {"global refresh, 2,000 accounts x 10 by Currency", "GlobalRefresh", "GlobalHandSumBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
