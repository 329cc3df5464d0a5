// The option chain's hot paths.
//   OnQuoteMsg    every pushed quote of an option goes through
//                 COptionsChainView::OnQuoteMsg, which finds the option's row
//                 in the view's symbol map, marks its grid row dirty and
//                 restarts its highlight countdowns. Baseline: a hand-written
//                 loop of one hash lookup and one set insert over the same
//                 quotes. The view is made without its window, as the quotes
//                 find it between two refreshes: target 2.
//   PaintChain    100 visible rows of a 5,000-row chain (scrolled to its
//                 middle) painted on a memory DC through the chain's cells,
//                 against the same 100 rows' repaint on a 100-row chain, both
//                 windows built and revealed by the view's own reply handling:
//                 target 1.5.
#include "GridCanvas.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainFrame.h"
#include "FrontEnd/Manager/market/optionchain/OptionsChainView.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int Options = 2500;
constexpr int Messages = 10000;

// The view with its rows put in as a finished build leaves them.
class CBenchView : public COptionsChainView {
public:
    void Adopt(CSwRow* row, int gridRow)
    {
        row->GridRow = gridRow;
        m_ownedRows.push_back(row);
        m_optionRows.emplace(row->Symbol, row);
    }
};

struct Chain {
    Chain()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        View = std::make_unique<CBenchView>();
        View->Settings.FiniteHilite = true;
        View->Settings.HiliteDuration = 3;
        for (int i = 0; i < Options; ++i) {
            CString symbol;
            symbol.Format(_T("SPY270115%c%d"), (i % 2) != 0 ? _T('P') : _T('C'), 300 + i / 2);
            auto* row = new CSwRow;
            row->Symbol = symbol;
            row->Hilite = 1;
            View->Adopt(row, 1 + i / 2);
            Rows.emplace(symbol, 1 + i / 2);
        }
        for (int i = 0; i < Messages; ++i) {
            const int option = i * 7 % Options;
            CString symbol;
            symbol.Format(_T("SPY270115%c%d"), (option % 2) != 0 ? _T('P') : _T('C'), 300 + option / 2);
            CQuoteMsg& q = Quotes.emplace_back();
            q.Sym = CStringA(symbol);
            q.QuoteSource = 'O';
            q.Valid1 = static_cast<BYTE>((i % 3) == 0 ? CQuoteMsg::LastValid : CQuoteMsg::BidValid | CQuoteMsg::AskValid);
        }
    }
    std::unique_ptr<CBenchView> View;
    std::unordered_map<CString, int> Rows;
    std::vector<CQuoteMsg> Quotes;
};

Chain& TheChain()
{
    static Chain chain;
    return chain;
}

void ChainOnQuoteMsg(benchmark::State& state)
{
    Chain& c = TheChain();
    for (auto _ : state) {
        for (CQuoteMsg& q : c.Quotes)
            c.View->OnQuoteMsg(&q);
        benchmark::DoNotOptimize(c.View->DirtyRows().size());
        c.View->ClearDirtyRows();
    }
}

void HandLookupBaseline(benchmark::State& state)
{
    Chain& c = TheChain();
    std::unordered_set<int> dirty;
    dirty.reserve(503);
    for (auto _ : state) {
        for (const CQuoteMsg& q : c.Quotes) {
            const auto found = c.Rows.find(CString(q.Sym));
            if (found != c.Rows.end())
                dirty.insert(found->second);
        }
        benchmark::DoNotOptimize(dirty.size());
        dirty.clear();
    }
}

// ------------------------------------------------------------- the repaint

using Clock = std::chrono::steady_clock;
constexpr int VisibleRows = 100;
constexpr int LongChainRows = 5000;
constexpr int Expiries = 20; // of the long chain; the short one has one

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// "YYYYMMDD" of today moved by `days`.
CStringA DayText(int days)
{
    const std::time_t when = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
    std::tm local{};
    localtime_r(&when, &local);
    char text[16] = {};
    std::strftime(text, sizeof text, "%Y%m%d", &local);
    return CStringA(text);
}

struct Windows {
    Windows()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-chainbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        Global->StationCfg.Features |= 0x100000; // the options right
        Global->StationCfg.QuoteEntitlement0 = Global->StationCfg.QuoteEntitlement1 = ~0u;
        Global->StationCfg.QuoteEntitlement2 = Global->StationCfg.QuoteEntitlement3 = ~0u;
        InstallOptionsChainWindow();
        RegisterStandInTemplates(App, *Global);
        Long = Open("LNG", Expiries, (LongChainRows - Expiries) / Expiries);
        Short = Open("SRT", 1, VisibleRows - 1);
    }

    // A window with the chain of `expiries` months of `strikes` strikes,
    // calls and puts, every row's quotes arrived; its grid shows
    // VisibleRows rows.
    COptionsChainView* Open(const char* root, int expiries, int strikes)
    {
        auto* frame = dynamic_cast<COptionsChainFrame*>(Global->OpenWindow(COptionsChainFrame::Kind, {}));
        if (frame == nullptr || frame->ChainView() == nullptr)
            return nullptr;
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        COptionsChainView* view = frame->ChainView();
        view->Settings.Expanded = -1;
        view->Settings.Strikes = -1;
        view->Settings.FiniteHilite = true;
        view->Settings.HiliteDuration = 3;
        auto& underlying = Underlyings.emplace_back(std::make_unique<CQuoteInfo>());
        underlying->Sym = root;
        underlying->LastPrice = 50.0 + strikes / 4;
        view->UnderlyingRow().Symbol = CString(root);
        view->UnderlyingRow().Quote = underlying.get();

        CQuoteRplyMsg chain;
        chain.Underlying = root;
        chain.SpecialInst = 2;
        CQuoteRplyMsg quotes;
        for (int e = 0; e < expiries; ++e) {
            const CStringA expiry = DayText(30 + 7 * e);
            for (int s = 0; s < strikes; ++s)
                for (const char putCall : {'C', 'P'}) {
                    CStringA sym;
                    sym.Format("%s%s%c%d", root, expiry.Mid(2).GetString(), putCall, 50 + s);
                    auto* item = new CQuoteItem;
                    item->Sym = sym;
                    item->QuoteSource = 'O';
                    item->ExchangeId = 1;
                    qel::quote::ExpireDate(*item) = expiry;
                    qel::quote::StrikePrice(*item) = 50.0 + s;
                    qel::quote::PutCall(*item) = putCall;
                    qel::quote::SharesPerContract(*item) = 100;
                    item->BidPrice = 1.05 + s * 0.01;
                    item->AskPrice = 1.15 + s * 0.01;
                    item->LastPrice = 1.10 + s * 0.01;
                    item->BidSize = 10 + s;
                    item->AskSize = 20 + s;
                    item->LastSize = 5;
                    item->CumVolume = 1000 + s;
                    item->BidTick = (s % 2) != 0 ? '+' : '-';
                    chain.AddQuoteItem(item);
                    const CString key = Global->JoinSymbolExchange(CString(sym), _T('O'));
                    auto* record = new CQuoteInfo;
                    static_cast<CQuoteItem&>(*record) = *item;
                    Global->Cache.m_mapQuoteInfo.SetAt(key, record);
                    auto* quote = new CQuoteItem;
                    quote->Sym = sym;
                    quote->QuoteSource = 'O';
                    quotes.AddQuoteItem(quote);
                }
        }
        frame->OnReplyMsg(&chain);
        while (view->HolderCount() > 0)
            view->BuildChainStep();
        frame->OnReplyMsg(&quotes); // every row's quotes: the rows show
        frame->OnBlinkTimer();
        qel::gui::PumpPending();
        // A grid of VisibleRows rows' height below its heading.
        CGridCtrl& grid = view->ChainGrid();
        CRect rect;
        grid.GetWindowRect(&rect);
        view->ScreenToClient(&rect);
        grid.MoveWindow(rect.left, rect.top, 1200,
                        grid.GetRowHeight(0) + grid.GetRowHeight(COptionsChainView::FirstRow + 1) * VisibleRows);
        return view;
    }

    CWinApp App{_T("OptionChainBench")};
    std::unique_ptr<CGlobal> Global;
    std::vector<std::unique_ptr<CQuoteInfo>> Underlyings;
    COptionsChainView* Long = nullptr;
    COptionsChainView* Short = nullptr;
};

Windows& TheWindows()
{
    static Windows windows;
    return windows;
}

void PaintChain(benchmark::State& state)
{
    Windows& w = TheWindows();
    if (w.Long == nullptr || w.Short == nullptr) {
        state.SkipWithError("no chain window");
        return;
    }
    CGridCtrl& longGrid = w.Long->ChainGrid();
    CGridCtrl& shortGrid = w.Short->ChainGrid();
    if (longGrid.GetRowCount() < LongChainRows || shortGrid.GetRowCount() != VisibleRows + 1) {
        state.SkipWithError("the chains were not built");
        return;
    }
    // The long chain's middle at the top.
    longGrid.EnsureVisible(longGrid.GetRowCount() / 2 + VisibleRows - 1, 0);
    longGrid.EnsureVisible(longGrid.GetRowCount() / 2, 0);
    qel::bench::CGridCanvas longCanvas(longGrid), shortCanvas(shortGrid);
    // Both grids show a full page of revealed rows, or the ratio means nothing.
    for (CGridCtrl* grid : {&longGrid, &shortGrid}) {
        const CCellRange shown = grid->GetVisibleNonFixedCellRange();
        int rows = 0;
        for (int r = shown.GetMinRow(); r <= shown.GetMaxRow(); ++r)
            rows += grid->GetRowHeight(r) > 0 ? 1 : 0;
        if (rows < VisibleRows) {
            state.SkipWithError("fewer than 100 rows show");
            return;
        }
    }
    double measured = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        longGrid.OnDraw(&longCanvas.memory);
        measured += Seconds(start);
        start = Clock::now();
        shortGrid.OnDraw(&shortCanvas.memory);
        baseline += Seconds(start);
    }
    qel::bench::ReportTurns(state, measured, baseline, 1.5);
}
BENCHMARK(PaintChain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK(HandLookupBaseline);
BENCHMARK(ChainOnQuoteMsg);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(OnQuoteMsg: 10,000 quote messages over a 2,500-option chain; paint: 100 visible rows of a 5,000-row chain "
        "against a 100-row chain, on a memory DC)", false,
        {{"OnQuoteMsg", "ChainOnQuoteMsg", "HandLookupBaseline", 2}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
