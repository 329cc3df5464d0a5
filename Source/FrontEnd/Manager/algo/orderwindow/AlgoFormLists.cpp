/*
 * Answers which strategies, times in force and price words the algo form may offer. Strategies
 * come straight from a fixed table by broker. Times in force start from a fixed set for the
 * destination and strategy, which is then cut down to what the caller's station lists hold; price
 * words are filtered by such a list too. The functions keep no state, and the order of the fixed
 * lists is the order of the results.
 */
#include "FrontEnd/Manager/algo/orderwindow/AlgoFormLists.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct BrokerStrategies {
    const wchar_t* broker;
    std::initializer_list<const wchar_t*> strategies;
};

// Shared by two brokers in the table below. Copying an initializer_list copies only a reference to
// its elements, so this must stay a lasting object defined above the table.
const std::initializer_list<const wchar_t*> LimeStrategies = {L"CLOSE", L"DARKSWEEP", L"FLOAT", L"IS",   L"JUICE",
                                                             L"POV",   L"SCALEPOV",  L"SORT",  L"TWAP", L"VWAP"};

const BrokerStrategies Brokers[] = {
    {L"BAML",
     {L"INSTINCT", L"GETDONE", L"BLOCKSEEKER", L"SMA", L"IS", L"VWAP", L"TWAP", L"POV", L"QMOC", L"CUSTOM1",
      L"CUSTOM2", L"CUSTOM3", L"CUSTOM4"}},
    {L"CITADEL", {L"VWAP", L"TWAP", L"POV", L"ARRIVAL", L"SMART"}},
    {L"CLEARPOOL", {L"AP", L"AUCTION", L"DARKAGG", L"POV", L"SOR", L"TWAP", L"VWAP"}},
    {L"ITG",
     {L"POSIT MKTPLACE", L"ACTIVE", L"RAIDER", L"SLIMIT", L"VWAP", L"TWAP", L"VOL PARTICIPATION", L"DYNAMIC IS",
      L"OPEN", L"CLOSE", L"ALLOCATOR", L"CUSTOM"}},
    {L"LIME", LimeStrategies},
    {L"WEDBUSH", LimeStrategies},
    {L"CANTOR", {L"CLOSE", L"iSEEK", L"POV", L"SOR", L"TWAP", L"VWAP"}},
    {L"DASH", {L"CLOSE", L"PHANTOM", L"POV", L"SENSOR", L"SENSORDARK", L"SMOKE", L"STRIKE", L"TWAP", L"VWAP"}},
};

// An exact match, case included.
bool Holds(const std::vector<CString>& list, const wchar_t* text)
{
    return std::find(list.begin(), list.end(), CString(text)) != list.end();
}

// The times in force a destination and strategy may carry, before the
// station's lists.
std::vector<const wchar_t*> TifsOf(const CString& destination, const CString& strategy)
{
    // DASH is settled completely here, before the rules by strategy name alone, so a DASH strategy
    // not named below gets DAY only.
    if (destination == L"DASH") {
        if (strategy == L"SENSORDARK")
            return {L"DAY", L"IOC"};
        if (strategy == L"SMOKE")
            return {L"DAY", L"GTX"};
        if (strategy == L"STRIKE")
            return {L"DAY", L"IOC", L"GTX"};
        if (strategy == L"SENSOR")
            return {L"DAY", L"OPG", L"IOC", L"GTX", L"CLO"};
        return {L"DAY"};
    }
    if (strategy == L"SMA")
        return {L"DAY", L"OPG", L"IOC", L"CLO"};
    if (strategy == L"SOR") {
        // For this one strategy CANTOR goes without IOC and GTX.
        if (destination == L"CANTOR")
            return {L"DAY", L"OPG", L"CLO"};
        return {L"DAY", L"OPG", L"IOC", L"GTX", L"CLO"};
    }
    if (strategy == L"DARKAGG")
        return {L"DAY", L"IOC"};
    return {L"DAY"};
}

} // namespace

bool IsAlgoBroker(const CString& destination)
{
    return std::any_of(std::begin(Brokers), std::end(Brokers),
                       [&](const BrokerStrategies& b) { return destination == b.broker; });
}

std::vector<CString> AlgoStrategiesOf(const CString& destination)
{
    for (const BrokerStrategies& b : Brokers)
        if (destination == b.broker)
            return {b.strategies.begin(), b.strategies.end()};
    // An unknown destination gives an empty list, not a fault.
    return {};
}

namespace {

// Keeps the entries of the base set that the station also has, in the base set's order. The result
// can be empty when the station's lists share nothing with it.
std::vector<CString> Allowed(const std::vector<const wchar_t*>& base, bool dayOnlyStation,
                             const std::vector<CString>& tifs, const std::vector<CString>& types)
{
    // A day-only station gets DAY without a look at its lists or the strategy.
    if (dayOnlyStation)
        return {L"DAY"};
    std::vector<CString> out;
    // CLO is looked up among the order types, the others among the times in force. With a base of
    // DAY, OPG, IOC, CLO, times DAY and IOC, and a type CLO, the result is DAY, IOC, CLO.
    for (const wchar_t* tif : base)
        if (CString(tif) == L"CLO" ? Holds(types, tif) : Holds(tifs, tif))
            out.emplace_back(tif);
    return out;
}

} // namespace

std::vector<CString> AlgoTifChoices(const CString& destination, const CString& strategy, bool dayOnlyStation,
                                    const std::vector<CString>& tifs, const std::vector<CString>& types)
{
    return Allowed(TifsOf(destination, strategy), dayOnlyStation, tifs, types);
}

// No strategy is known here, so one fixed set serves for all; GTX is not in it.
std::vector<CString> AlgoDefaultTifChoices(bool dayOnlyStation, const std::vector<CString>& tifs,
                                           const std::vector<CString>& types)
{
    return Allowed({L"DAY", L"OPG", L"IOC", L"CLO"}, dayOnlyStation, tifs, types);
}

std::vector<CString> AlgoDefaultStrategiesOf(const CString& realDestination)
{
    // The same thirteen names as in the table, in a different order; a strategy added to one list
    // has to be added to the other.
    if (realDestination == L"BAML")
        return {L"INSTINCT", L"GETDONE", L"BLOCKSEEKER", L"VWAP", L"TWAP", L"POV",    L"IS",
                L"QMOC",     L"SMA",     L"CUSTOM1",     L"CUSTOM2", L"CUSTOM3", L"CUSTOM4"};
    return AlgoStrategiesOf(realDestination);
}

std::vector<CString> AlgoPriceChoices(const CString& strategy, const std::vector<CString>& prices)
{
    std::vector<CString> out;
    if (Holds(prices, L"MKT"))
        out.emplace_back(L"MKT");
    // The closing market price needs both a strategy that takes it and the station's own entry;
    // for other strategies the result is MKT or nothing.
    if ((strategy == L"SMA" || strategy == L"SOR") && Holds(prices, L"MKT CLO"))
        out.emplace_back(L"MKT CLO");
    return out;
}
