// The buying power check of one order (CheckBuyingPower) for an account
// with 500 positions and 1,000 open orders, two on each symbol, with the
// open orders and the order counted. Baseline: a hand-written loop netting
// the same orders against the same positions in one std::unordered_map
// and summing each symbol's largest side.
#include "AllocationCount.h"
#include "SideBySide.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/BuyingPower.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/WinApp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Book builds one account twice over: as items in the Global cache, which CheckBuyingPower reads,
// and as plain vectors, which the hand loop reads. Both loops share the one Book, so the two sides
// net the same quantities at the same prices. The measured loop also counts allocations and fails
// if the check turns the order down. A change to the positions or orders has to be made in both
// forms, or the ratio compares different work.
constexpr int Positions = 500;
constexpr int OpenOrders = 1000;

// What the hand loop reads: the same positions and orders as plain values.
struct PlainPosition {
    std::string sym;
    int dayOpening = 0;
    int position = 0;
    double requirement = 0;
};
struct PlainOrder {
    std::string sym;
    bool buy = false;
    int leaves = 0;
    double price = 0;
};

// Each position and order is added to the cache and to its plain vector in the same pass, which
// keeps the two in step. The toolkit is started before CGlobal is made, and the account is in
// place before its positions are attached.
struct Book {
    Book()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        qel::gui::EnsureToolkit();
        Global = std::make_unique<CGlobal>();
        auto* account = new CAcctItem;
        account->Acct = "BP1";
        account->Instrument = 'E';
        Global->Cache.m_mapAccounts.SetAt(L"BP1", account);
        auto* item = new CItemInfo;
        item->Acct = L"BP1";
        item->Account = account;
        Global->Cache.m_mapItemInfo.SetAt(L"BP1", item);
        char sym[16];
        for (int i = 0; i < Positions; ++i) {
            std::snprintf(sym, sizeof sym, "S%03d", i);
            // Even numbers are long and odd ones short, so both netting branches are used: S000
            // holds 100 and S001 holds -101.
            const int qty = (i % 2 == 0 ? 1 : -1) * (100 + i);
            const double price = 10 + i % 50;
            auto* position = new CPositionItemEx;
            position->Acct = "BP1";
            position->Sym = sym;
            position->Position = position->DayOpeningPos = qty;
            // The requirement is positive for short positions too; the hand loop puts the sign
            // back from the position.
            position->AccumMarginReq = std::abs(qty) * price;
            item->Positions.AddTail(position);
            Plain.push_back({sym, qty, qty, position->AccumMarginReq});
            auto* quote = new CQuoteInfo;
            quote->Sym = sym;
            quote->BidPrice = quote->AskPrice = quote->LastPrice = quote->ClosePrice = price;
            Global->Cache.m_mapQuoteInfo.SetAt(CString(sym), quote);
        }
        for (int i = 0; i < OpenOrders; ++i) {
            // Orders i and i + 500 fall on the same symbol. As 500 is a multiple of 50, the limit
            // price below equals that symbol's quote: order 507 is on S007 at 17.
            std::snprintf(sym, sizeof sym, "S%03d", i % Positions);
            auto* open = new COrderUpdateItem;
            open->Acct = "BP1";
            open->Sym = sym;
            open->Instrument = 'E';
            open->Side = i % 3 == 0 ? 'S' : 'B';
            open->Qty = open->LvsQty = 50 + i % 200;
            open->LmtPrice = 10 + i % 50;
            open->PriceType = PriceTypes::Lmt;
            open->RecordId = 1000 + i;
            CString key;
            key.Format(L"%d", open->RecordId);
            // The same item goes into both maps under one key, so the record ids must differ, as
            // 1000 + i does.
            Global->Cache.GetOrderMap('E')->SetAt(key, open);
            Global->Cache.GetOpenOrderMap('E')->SetAt(key, open);
            PlainOrders.push_back({sym, open->Side == 'B', open->LvsQty, open->LmtPrice});
        }
        // The order under check buys 300 of S007, which is short 107 with a price of 17, so part
        // of it closes the short and the rest opens a long.
        Order.AddReason(MsgReasons::Create);
        Order.Acct = "BP1";
        Order.Sym = "S007";
        Order.Side = 'B';
        Order.Qty = 300;
        Order.PriceType = PriceTypes::Lmt;
        Order.LmtPrice = 17;
        Order.Tif = 'D';
        // Added last, because the hand loop nets in vector order and earlier orders use up the
        // position first.
        PlainOrders.push_back({"S007", true, 300, 17});
    }
    std::unique_ptr<CGlobal> Global;
    COrderMsg Order;
    std::vector<PlainPosition> Plain;
    std::vector<PlainOrder> PlainOrders; // the open orders, then the order
};

Book& TheBook()
{
    static Book book;
    return book;
}

void CheckBuyingPowerOfAnOrder(benchmark::State& state)
{
    Book& book = TheBook();
    COrderCheckState& checkState = book.Global->Cache.OrderCheckState;
    bool passed = true;
    {
        // The inner block ends the counter right after the timed loop, since its destructor
        // divides the allocations made so far by the iterations and stores the result.
        CAllocationCount allocations(state);
        for (auto _ : state) {
            // The call stands to the left of &&, so it runs in every iteration even after an
            // earlier one has returned false.
            passed = CheckBuyingPower(*book.Global, checkState, book.Order, nullptr, nullptr, 1e12, 1e12, 1, 0, true,
                                      true, true) &&
                     passed;
        }
    }
    benchmark::DoNotOptimize(passed);
    if (!passed)
        state.SkipWithError("the check refused the order");
}

void HandNettingBaseline(benchmark::State& state)
{
    const Book& book = TheBook();
    // remaining is signed and holds the part of the opening position that no closing order has
    // used yet. buy only grows from 0, and sell only falls from 0.
    struct Entry {
        int remaining = 0;
        double figure = 0;
        double buy = 0;
        double sell = 0;
    };
    double total = 0;
    for (auto _ : state) {
        std::unordered_map<std::string, Entry> entries;
        for (const PlainPosition& p : book.Plain) {
            Entry& e = entries[p.sym];
            e.remaining = p.dayOpening;
            e.figure = p.position > 0 ? p.requirement : -p.requirement;
        }
        // An order against the position counts only for the part beyond what is left of it. S007
        // starts at -107: the open buy of 57 counts 0 and leaves -50, the open sale of 157 counts
        // in full, and the checked buy of 300 counts 250 and leaves 0.
        for (const PlainOrder& o : book.PlainOrders) {
            Entry& e = entries[o.sym];
            int counted = o.leaves;
            if (e.remaining > 0 && !o.buy) {
                counted = std::max(o.leaves - e.remaining, 0);
                e.remaining = std::max(e.remaining - o.leaves, 0);
            } else if (e.remaining < 0 && o.buy) {
                counted = std::max(e.remaining + o.leaves, 0);
                e.remaining = std::min(e.remaining + o.leaves, 0);
            }
            if (o.buy)
                e.buy += counted * o.price;
            else
                e.sell -= counted * o.price;
        }
        total = 0;
        // Each symbol adds the largest of three sizes: as it stands, with its buys, or with its
        // sales. For S007 the figure is -1,819, buys add 4,250 and sales -2,669, so the sizes are
        // 1,819, 2,431 and 4,488, and 4,488 is added.
        for (const auto& [sym, e] : entries)
            total += std::max({std::fabs(e.figure), std::fabs(e.figure + e.buy), std::fabs(e.figure + e.sell)});
        benchmark::DoNotOptimize(total);
    }
}

} // namespace

BENCHMARK(HandNettingBaseline);
BENCHMARK(CheckBuyingPowerOfAnOrder);

int main(int argc, char** argv)
{
    const qel::bench::SideBySideTable table{"measured ns", "hand loop ns",
        "(one check: 500 positions, 1,000 open orders and the order netted and summed)", true,
        {{"CheckBuyingPower, 500 positions, 1,000 orders", "CheckBuyingPowerOfAnOrder", "HandNettingBaseline", 3}}};
    return qel::bench::RunSideBySide(argc, argv, table);
}
