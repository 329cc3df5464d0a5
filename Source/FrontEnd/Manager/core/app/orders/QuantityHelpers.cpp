/*
 * Derives order quantities either as a fixed part of another quantity or as a percentage of an
 * account's available funds. The fixed parts share one integer calculation and the cache's lot
 * rounding. The percentage form finds the cost of one unit according to account flags and
 * instrument, then divides the share of the funds by it; 0 means that no quantity could be worked
 * out.
 */
#include "FrontEnd/Manager/core/app/orders/QuantityHelpers.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/RiskMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"

#include <climits>
#include <cstdlib>

namespace {

constexpr int FxAccountFlag = 0x40000000;
constexpr int MarginAccountFlag = 0x4000;

// A part of 2 is a half, 4 a quarter, and any other value three quarters. The sign is dropped and
// division truncates: -250 gives 125, 62 and 187 before lot rounding.
int PartOf(int qty, int part, bool roundLots)
{
    const int whole = std::abs(qty);
    const int value = part == 2 ? whole / 2 : part == 4 ? whole / 4 : (3 * whole) / 4;
    return CBaseCache::RoundUpToLots(whole, value, roundLots);
}

} // namespace

int CalcHalfQty(int qty, bool roundLots)
{
    return PartOf(qty, 2, roundLots);
}

int CalcQuarterQty(int qty, bool roundLots)
{
    return PartOf(qty, 4, roundLots);
}

int CalcThreeQuarterQty(int qty, bool roundLots)
{
    return PartOf(qty, 3, roundLots);
}

int CGlobal::CalcQtyFromPercent(int percent, double price, const CString& account, const CString& symbol,
                                const CString& currency, TCHAR side, TCHAR instrument)
{
    CItemInfo* item = nullptr;
    // An account that is not in the cache, or has no account record yet, gives 0.
    if (!Cache.m_mapItemInfo.Lookup(account, item) || item == nullptr || item->Account == nullptr)
        return 0;
    const int flags = item->Account->Flags;
    double cost = 0;
    // The FX flag is tested first, so an account with both flags follows the FX branch. An
    // instrument that a branch does not handle leaves cost at 0, and so the quantity too.
    if ((flags & FxAccountFlag) != 0) {
        if (instrument == 'E')
            cost = price * GetSymbolFxRate(symbol, 'E', account, nullptr, currency);
    } else if ((flags & MarginAccountFlag) != 0) {
        if (instrument == 'E' || instrument == 'O') {
            COrderMsg order;
            order.LmtPrice = price;
            order.Sym = CStringA(symbol);
            order.Acct = CStringA(account);
            order.Currency = CStringA(currency);
            order.Instrument = static_cast<char>(instrument);
            order.Side = static_cast<char>(side);
            const CRiskItem* setting = Cache.FindAcctSymbolSettingForOrder(order, false);
            // The margin is estimated for a quantity of 1, which makes it a cost per unit. Without
            // an estimator the result is 0.
            cost = OrderMarginEstimator ? OrderMarginEstimator(order, 1, setting) : 0;
        } else if (instrument == 'F') {
            CString root;
            CSymItem* record = nullptr;
            COrderMsg order;
            order.Sym = CStringA(symbol);
            order.Acct = CStringA(account);
            order.Instrument = 'F';
            const CRiskItem* setting = Cache.FindAcctSymbolSettingForOrder(order, false);
            // The margin is kept under the futures root, not the full symbol. MarginAdj is a
            // percentage: a margin of 5000 with 120 costs 6000. Root, record and setting must all
            // be found.
            if (GetFuturesRoot(symbol, root) && Cache.m_mapSymItems.Lookup(root, record) && record != nullptr &&
                setting != nullptr)
                cost = record->Margin * setting->MarginAdj / 100.0;
        }
    }
    const double available = item->Available;
    // Also keeps the division below from a zero cost.
    if (available <= 0 || cost <= 0)
        return 0;
    // A share too large for a quantity (a very cheap symbol) is the largest
    // quantity, not an overflow.
    const double quantity = percent / 100.0 * available / cost;
    // The limit is tested as a double, before the cast, since casting a value beyond the int range
    // is undefined. The cast drops fractions: 25 percent of 10000 at a cost of 60 is 41.67, so 41.
    return quantity >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(quantity);
}
