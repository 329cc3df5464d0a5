/*
 * Answers questions about a window kind's number from one constant table and one switch. The name
 * and prefix lookups both go through FindKind, a binary search over Kinds, and then choose among
 * the fields of the row it finds. The order-entry test does not use the table, so a new kind of
 * that sort has to be added in both places.
 */
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"

#include <algorithm>
#include <iterator>

namespace {

// Serves both numbers without a row and rows that carry it as their own string.
constexpr UINT IdsUnknown = 6535;

struct KindRow {
    int kind;
    const wchar_t* prefix;      // null: no numbered settings section
    UINT stringId;              // the name's string; 0: the name is fixed
    // Rows with three values leave this null. A row whose stringId is 0 must therefore supply it,
    // since GetWindowKindName uses it untested.
    const wchar_t* fixedName = nullptr;
};

// In kind order; a number missing here is "Unknown". Kinds 171 and 174 keep
// sections but have no name of their own.
const KindRow Kinds[] = {
    {101, L"OrderEntry", 3008},
    {102, L"LevelTwo", 3009},
    {104, L"StockWatch", 3014},
    {105, L"TimeAndSales", 3015},
    {106, L"PositionSummary", 3016},
    {107, nullptr, 3018},
    {108, nullptr, 3021},
    {109, nullptr, 3020},
    {111, nullptr, 3022},
    {112, nullptr, 3023},
    {116, nullptr, 3019},
    {118, nullptr, 3024},
    {119, nullptr, 3025},
    {120, L"News", 3026},
    {121, nullptr, 0, L"Trade Points"},
    {122, L"MdxStatus", 3027},
    {123, nullptr, 2623},
    {124, L"MiniOe", 3028},
    {125, L"FunData", 3029},
    {126, L"TopTen", 3032},
    {127, nullptr, 3031},
    {129, L"TradeSummary", 3017},
    {130, nullptr, 0, L"Edition 130"},
    {131, nullptr, 6606},
    {132, nullptr, 3043},
    {133, nullptr, 3033},
    {134, nullptr, 3035},
    {135, L"Dome", 3034},
    {136, L"Loe", 3036},
    {137, nullptr, 3037},
    {138, L"CardedTe", 3038},
    {139, L"OptionsChain", 3010},
    {141, L"OptionsOe", 3011},
    {142, nullptr, 3039},
    {143, nullptr, 3040},
    {145, L"OptionsRisk", 3044},
    {146, L"GroupRisk", 3045},
    {148, nullptr, 6607},
    {150, nullptr, 841},
    {151, nullptr, 6608},
    {152, nullptr, 6693},
    {153, L"BookOfBrokers", 6698},
    {154, nullptr, 0, L"Blank"},
    {156, L"SingleMonitor", 3012},
    {158, L"ImbalanceMonitor", 7455},
    {161, L"Scanner", 0, L"Scanner"},
    {162, L"PriceChart", 0, L"PriceChart"},
    {163, L"AlgoOE", 0, L"Algo Order Entry"},
    {164, nullptr, 0, L"Account Values"},
    {165, nullptr, 0, L"Browser"},
    {166, L"VopGroupOrder", 0, L"VOP Group Order"},
    {167, nullptr, 0, L"Crypto"},
    {168, nullptr, 0, L"Earnings"},
    {169, nullptr, 0, L"Edition 169"},
    {171, L"RisersAndFallers", IdsUnknown},
    {172, nullptr, 0, L"Inter Account Cash Transfer"},
    {173, L"GlobalPosSum", 0, L"Global Position Summary"},
    {174, L"OptionsMostActive", IdsUnknown},
    {175, nullptr, 0, L"Velk Opportunity Watchlist"},
};

// Relies on Kinds being sorted by kind; a row out of order could make existing kinds unfindable.
const KindRow* FindKind(int kind)
{
    const auto it = std::lower_bound(std::begin(Kinds), std::end(Kinds), kind,
                                     [](const KindRow& row, int k) { return row.kind < k; });
    // The search gives the first row not below the number, so a match must be confirmed: 103 lands
    // on the row of 104 and yields null. For 176 it gives the end, which has to be tested before
    // it is read.
    return it != std::end(Kinds) && it->kind == kind ? it : nullptr;
}

} // namespace

CString GetWindowKindName(int kind)
{
    const KindRow* row = FindKind(kind);
    if (row == nullptr)
        return LoadResString(IdsUnknown);
    // Kind 101 loads string 3008, while 121 has string id 0 and returns "Trade Points".
    return row->stringId != 0 ? LoadResString(row->stringId) : CString(row->fixedName);
}

CString GetWindowKindPrefix(int kind)
{
    const KindRow* row = FindKind(kind);
    // An unknown number and a known kind without a section, such as 107, look the same to the
    // caller.
    return row != nullptr && row->prefix != nullptr ? CString(row->prefix) : CString();
}

bool IsOrderEntryKind(int kind)
{
    // Names do not decide: 163 is called "Algo Order Entry" and still gives false.
    switch (kind) {
    case KindLevelOneOe:
    case KindLevelTwoOe:
    case KindMiniOe:
    case KindBasket:
    case KindFuturesOe:
    case KindListOe:
    case KindOptionsOe:
        return true;
    default:
        return false;
    }
}
