// The futures ladder's own-order bookkeeping beside a hand-written baseline
// of the same work in the same run:
//   OwnOrderMoves  'C' updates moving 200 orders among the prices of 500
//                  ladder rows through TrackOwnOrder, against a plain map of
//                  record id to price and price to ids doing the same moves:
//                  target 5.
#include "SideBySide.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeFrame.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinApp.h"

#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int Orders = 200;
constexpr int Rows = 500;
// With 500 rows the prices run from 4800.00 down to 4800 - 499 * 0.25 = 4675.25.
constexpr double Top = 4800.0, Step = 0.25;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sets up a ladder with a fixed set of price rows and 200 tracked orders. When no ladder opens,
// View is null and orders is empty.
struct Window {
    Window()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char folder[] = "/tmp/qel-ladderordersbench-XXXXXX";
        if (::mkdtemp(folder) != nullptr)
            qel::SetWorkingFolder(qel::FromNativePath(folder));
        qel::gui::EnsureToolkit();
        InitCommonControls();
        Global = std::make_unique<CGlobal>();
        Global->PriceLadderMode = true;
        Global->ManagerMode = false; // a trader's ladder: it keeps its own orders
        Global->StationCfg.Features |= 0x1000; // the futures right
        InstallDomeWindow();
        RegisterStandInTemplates(App, *Global);
        Global->OpenDome(CString(), CString(), CString(), 0);
        Frame = dynamic_cast<CDomeFrame*>(Global->Frames.IsEmpty() ? nullptr : Global->Frames.GetTail());
        // Leaves before any order is made; OwnOrderMoves tests View before it touches the orders.
        if (Frame == nullptr || Frame->m_View == nullptr)
            return;
        View = Frame->m_View;
        Frame->m_Symbol = Frame->m_SubscribedSymbol = _T("ESH4");
        View->m_PriceStep = Step;
        View->m_PriceDecimals = 2;
        for (int row = 0; row < Rows; ++row)
            View->InsertPriceRow(Top - row * Step, -1);
        // Sorted once after all the rows are in, not after each insertion.
        View->SortLadderRows();
        // Sized once before any address is given to TrackOwnOrder, so growth of the vector can't
        // move the records afterwards.
        orders.resize(Orders);
        for (int i = 0; i < Orders; ++i) {
            COrderUpdateItem& order = orders[static_cast<std::size_t>(i)];
            // Ids run from 1 to 200, and the plain maps use the same i + 1 for order i.
            order.RecordId = i + 1;
            order.Sym = "ESH4";
            order.Side = i % 2 == 0 ? 'B' : 'S';
            order.Qty = order.LvsQty = 1 + i % 5;
            order.PriceType = 5;
            // Order i starts at row i * 7 % 500. As 7 and 500 share no factor, the 200 orders of
            // one move all have different prices.
            order.LmtPrice = PriceOf(i, 0);
            View->TrackOwnOrder('A', &order);
        }
    }
    // The price of order i after move m: somewhere among the rows.
    static double PriceOf(int i, int m) { return Top - ((i * 7 + m * 13) % Rows) * Step; }
    CWinApp App{_T("LadderOrdersBench")};
    std::unique_ptr<CGlobal> Global;
    CDomeFrame* Frame = nullptr;
    CDomeView* View = nullptr;
    std::vector<COrderUpdateItem> orders;
};

Window& TheWindow()
{
    static Window window;
    return window;
}

// The same bookkeeping in plain maps.
struct PlainOrders {
    // The two maps mirror each other: an id stands in the set of exactly the price that priceOf
    // gives for it. Move has to change both together.
    std::map<int, DomePrice> priceOf;
    std::map<DomePrice, std::set<int>> idsAt;
    // Takes the id out of the set of its old price before adding it to the new one. An id not seen
    // before skips the first part, so the same call also serves to place an order.
    void Move(int id, DomePrice key)
    {
        const auto held = priceOf.find(id);
        if (held != priceOf.end()) {
            // An order that stays at its price needs no change in either map.
            if (held->second == key)
                return;
            const auto at = idsAt.find(held->second);
            if (at != idsAt.end()) {
                // A set left empty is removed with its price, so idsAt holds only prices that have
                // orders.
                at->second.erase(id);
                if (at->second.empty())
                    idsAt.erase(at);
            }
        }
        priceOf[id] = key;
        idsAt[key].insert(id);
    }
};

void OwnOrderMoves(benchmark::State& state)
{
    Window& w = TheWindow();
    if (w.View == nullptr) {
        state.SkipWithError("no ladder window");
        return;
    }
    PlainOrders plain;
    // Gives the plain maps the placing of move 0, the same one the constructor gave the ladder,
    // outside the timed part.
    for (int i = 0; i < Orders; ++i)
        plain.Move(i + 1, DomePriceKey(Window::PriceOf(i, 0), 2));
    double measured = 0, baseline = 0;
    // Move 0 is already placed, so the first timed move is 1. Each move shifts an order by 13 rows
    // and wraps at 500, so the plain maps never take their early return here.
    int move = 1;
    for (auto _ : state) {
        auto start = Clock::now();
        for (int i = 0; i < Orders; ++i) {
            COrderUpdateItem& order = w.orders[static_cast<std::size_t>(i)];
            // The record is changed in place and sent again. Order 10 at move 1 goes to row (70 +
            // 13) % 500 = 83, which is 4800 - 20.75 = 4779.25.
            order.LmtPrice = Window::PriceOf(i, move);
            w.View->TrackOwnOrder('C', &order);
        }
        measured += Seconds(start);
        start = Clock::now();
        // The baseline also works out each price and its key inside the timing, as the ladder's
        // turn works out its price.
        for (int i = 0; i < Orders; ++i)
            plain.Move(i + 1, DomePriceKey(Window::PriceOf(i, move), 2));
        baseline += Seconds(start);
        benchmark::DoNotOptimize(plain.idsAt.size());
        // Raised only after both sides have made the same move.
        ++move;
    }
    qel::bench::ReportTurns(state, measured, baseline, 5.0);
}
BENCHMARK(OwnOrderMoves)->Unit(benchmark::kMicrosecond);

} // namespace
