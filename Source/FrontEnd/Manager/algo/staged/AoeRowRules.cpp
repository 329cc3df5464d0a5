/*
 * Holds the table that maps a strategy and broker pair to the cells a row opens, beside the
 * strategies each broker offers and the choice lists of some cells. FindRowRule walks the table
 * from the top and returns the first match. StrategiesOfBroker keeps its own lists, so a strategy
 * added there also needs a rule, or the lookup gives null. Tables and resource texts are built on
 * first use and then kept, so the string resources must be loadable before the first call.
 */
#include "FrontEnd/Manager/algo/staged/AoeRowRules.h"

#include "FrontEnd/Manager/core/app/text/ResString.h"

#include <algorithm>
#include <initializer_list>

namespace aoe {

namespace {

// Column ids of the cells the rules name.
enum : int {
    // These are column ids, not grid positions; the view turns them into positions with
    // GetColumnIndex. ReadRowParameters uses the same numbers as literals (14 for Display, 15 for
    // Start), so both places must change together.
    Aggression = 6, SlicePct = 9, MinVol = 10, MaxVol = 11, Display = 14, Start = 15, End = 16, Duration = 17,
    Peg = 22, IgPrintSz = 24, TargetVol = 31, TargetPrice = 32, ReactPrice = 34, SorPref = 36, MaxDev = 37,
    ExecLmt = 39, AvgLmt = 40, Moo = 41, Moc = 42, OppTrade = 43, TakeLiq = 44, SizeLow = 45, SizeMax = 46,
    RiskFactor = 49, MinQty = 54, User = 55, PegDiff = 56, Discretion = 57
};

// Brokers by their string ids, read once; the two without one are fixed texts.
struct BrokerNames {
    CString fbco = LoadResString(4826), bofa = LoadResString(4827), best = LoadResString(4904),
            lhms = LoadResString(4894), nite = LoadResString(4871);
    // The order matters: StrategiesOfBroker treats the first entry apart from the other three,
    // which also offer LIMIT.
    std::vector<CString> ml = {LoadResString(4839), LoadResString(4831), LoadResString(4898), LoadResString(4901)};
};
const BrokerNames& Names()
{
    // Loaded once, at the first call; a change of the string resources after that is not picked
    // up.
    static const BrokerNames names;
    return names;
}
const CString& Fbco() { return Names().fbco; }
const CString& Bofa() { return Names().bofa; }
const CString& Best() { return Names().best; }
const CString& Lhms() { return Names().lhms; }
const CString& Nite() { return Names().nite; }
const std::vector<CString>& MlFamily() { return Names().ml; }

struct Rule {
    std::vector<CString> strategies;
    std::vector<CString> brokers; // empty: any broker
    RowRule rule;
};

// Appends the parts in the order given and does not remove duplicates: Join({sem, {Duration}})
// gives 15, 16, 11, 17.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> all;
    for (const std::vector<int>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<Rule>& Rules()
{
    // The lambda runs once and the vector is never changed afterwards, which keeps the pointers
    // handed out by FindRowRule valid.
    static const std::vector<Rule> rules = [] {
        const std::vector<int> sem = {Start, End, MaxVol};
        const std::vector<int> best = {Moo, Moc, ExecLmt, AvgLmt, MaxDev};
        const std::vector<CString> ml = MlFamily();
        const std::vector<CString> niteDttx = {Nite(), L"DTTX"};
        const CString baml = L"BAML";
        // The arguments are the cells open on any row, the cells open only before sending, and the
        // number of Risk Factor choices, where 0 leaves the choices alone.
        const auto r = [](std::vector<int> enabled, std::vector<int> unsent = {}, int risk = 0) {
            RowRule rule;
            rule.Enabled = std::move(enabled);
            rule.Unsent = std::move(unsent);
            rule.RiskChoices = risk;
            return rule;
        };
        // Works on a copy of the rule and only sets how Display is drawn; whether the cell can be
        // edited still comes from the two lists.
        const auto shown = [](RowRule rule) {
            rule.DisplayShown = true;
            return rule;
        };
        std::vector<Rule> all;
        for (const wchar_t* strategy : {L"VWAP", L"TWAP"}) {
            all.push_back({{strategy}, {Fbco()}, r(sem)});
            all.push_back({{strategy}, {Bofa()}, r(Join({sem, {Duration}}))});
            all.push_back({{strategy}, {Best()}, r(Join({sem, best}))});
            // The strategy lists of these brokers hold no TWAP, so the rule is added on the VWAP
            // pass only and TWAP finds none there.
            if (CString(strategy) == L"VWAP")
                all.push_back({{strategy}, ml, r(Join({sem, {RiskFactor}}), {}, 3)});
            all.push_back({{strategy}, {Lhms()}, r(sem, {Display})});
            all.push_back({{strategy}, niteDttx, r(sem)});
            all.push_back({{strategy}, {baml}, r(sem, {User})});
        }
        all.push_back({{L"TEX"}, {Fbco()}, r(Join({sem, {Aggression}}))});
        all.push_back({{L"RESERVE"}, {Fbco()}, shown(r({Start}, {Display}))});
        all.push_back({{L"FLOAT"}, {Fbco()}, shown(r({Start, Aggression}, {Display}))});
        all.push_back({{L"PATHFINDER"}, {Fbco()}, shown(r({Start}, {Display}))});
        // Opens the same cells as RESERVE and PATHFINDER but without shown(), so Display is not
        // marked to look editable when it is closed.
        all.push_back({{L"STRIKE"}, {Fbco()}, r({Start}, {Display})});
        all.push_back({{L"IN-LINE", L"VOLUME INLINE"}, {Fbco()}, r(Join({sem, {MinVol, Aggression}}))});
        all.push_back({{L"CLOSE"}, {Fbco()}, r({Start, MaxVol})});
        all.push_back({{L"GUERRILLA"}, {Fbco()}, r({Start, MaxVol, Aggression})});
        all.push_back({{L"CUSTOM"}, {Fbco()}, r(Join({sem, {MinVol, Aggression}}), {Display})});
        all.push_back({{L"CROSSFINDER"}, {Fbco()}, r(Join({sem, {Aggression, MinQty}}), {Display})});
        all.push_back({{L"RAZR"}, {Bofa()}, r(Join({sem, {Duration}}))});
        all.push_back({{L"MKCL"}, {Bofa()}, r(Join({sem, {Aggression, Duration}}))});
        all.push_back({{L"AP"}, {Bofa()}, r({Start, End, Aggression})});
        all.push_back({{L"TVOL"}, {Bofa()}, r({Start, MaxVol})});
        all.push_back({{L"SLICER"}, {Best()}, r(Join({sem, {Moo, Moc, ExecLmt, TargetVol}}))});
        // POV has three rules, one for each broker group, with different cells; the broker decides
        // which of them applies.
        all.push_back({{L"POV"}, {Best()}, r(Join({sem, {MinVol, Moo, Moc, ExecLmt, AvgLmt, TargetVol}}))});
        all.push_back({{L"POV"}, ml, r({Start, TargetVol, RiskFactor}, {}, 3)});
        all.push_back({{L"POV"}, {baml}, r({Start, End, TargetVol}, {User})});
        all.push_back({{L"MTOUCH"}, {Best()},
                       r({Start, End, Aggression, SizeLow, SizeMax, ExecLmt, AvgLmt, OppTrade, TakeLiq, Moo, Moc})});
        all.push_back({{L"SOR"}, {Best()}, r({Aggression, SorPref, Moo, Moc})});
        all.push_back({{L"SHORTFALL"}, {Best()},
                       r({Start, End, Aggression, ExecLmt, AvgLmt, OppTrade, TakeLiq, Moo, Moc})});
        // OPL and OPLX are the rules with four Risk Factor choices; the others that set a count
        // use three.
        all.push_back({{L"OPL"}, ml, r(Join({sem, {RiskFactor}}), {}, 4)});
        all.push_back({{L"OPLX"}, ml, r({Start, MaxVol, RiskFactor}, {}, 4)});
        all.push_back({{L"CLOCK"}, ml, r(Join({sem, {RiskFactor}}), {}, 3)});
        all.push_back({{L"QMOC"}, ml, r({MaxVol, RiskFactor}, {}, 3)});
        all.push_back({{L"QMOC"}, {baml}, r({Start, Moc, RiskFactor}, {User}, 3)});
        // The empty broker list matches any broker. The rule opens no cell, yet FindRowRule
        // returns it and not null, so a caller can tell LIMIT from an unknown pair.
        all.push_back({{L"LIMIT"}, {}, r({})});
        all.push_back({{L"VWAPVOL"}, {Lhms()}, r(sem, {Display})});
        all.push_back({{L"SMART"}, {Lhms()}, r({}, {Display})});
        all.push_back({{L"SVT"}, niteDttx,
                       r(Join({sem, {Duration, Moo, Moc, TargetPrice, OppTrade, ReactPrice, TakeLiq, SizeLow, IgPrintSz}}))});
        all.push_back({{L"INSTINCT"}, {baml}, r({Start, End, RiskFactor}, {User}, 3)});
        RowRule getDone = r({Start, End, RiskFactor}, {User}, 3);
        // Set on a named copy because r() has no argument for it; the Peg flag of SMA below is set
        // the same way.
        getDone.ForceHigh = true;
        all.push_back({{L"GETDONE"}, {baml}, getDone});
        all.push_back({{L"DARKSEEKER"}, {baml}, r({Start, End}, {User})});
        all.push_back({{L"IS"}, {baml}, r(Join({sem, {MinVol, RiskFactor}}), {User}, 3)});
        all.push_back({{L"BUYBACK"}, {baml}, r(sem, {User})});
        RowRule sma = r({PegDiff, Discretion, Peg}, {Display, User});
        sma.Peg = true;
        all.push_back({{L"SMA"}, {baml}, sma});
        all.push_back({{L"CUSTOM1", L"CUSTOM2", L"CUSTOM3", L"CUSTOM4"}, {baml}, r(Join({sem, {RiskFactor}}), {User}, 3)});
        return all;
    }();
    return rules;
}

bool Holds(const std::vector<CString>& list, const CString& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

std::vector<CString> Texts(std::initializer_list<unsigned> ids)
{
    std::vector<CString> texts;
    for (unsigned id : ids)
        texts.push_back(LoadResString(id));
    return texts;
}

} // namespace

const std::vector<int>& ParameterColumns()
{
    // A cell that a rule opens must also be listed here, or it would not be closed before the next
    // rule is applied. Columns 47, 48 and 50 to 53 are read when sending but are missing from this
    // list, so the rules do not govern them.
    static const std::vector<int> ids = {Start, Display, End, MinVol, MaxVol, Aggression, Duration, 7, 8, SlicePct,
                                         18, 19, 20, 21, User, Peg, 23, IgPrintSz, 25, 26, 27, 28, 29, 30, TargetVol,
                                         TargetPrice, 33, ReactPrice, 35, SorPref, MaxDev, 38, ExecLmt, AvgLmt, PegDiff,
                                         Discretion, Moo, Moc, OppTrade, TakeLiq, SizeLow, SizeMax, RiskFactor, MinQty};
    return ids;
}

const std::vector<CString>& StrategiesOfBroker(const CString& broker)
{
    // The function returns a reference, so even the empty answer needs storage that outlives the
    // call.
    static const std::vector<CString> none;
    static const std::vector<CString> fbco = {L"VWAP",   L"TWAP",      L"TEX",           L"RESERVE", L"FLOAT",
                                              L"PATHFINDER", L"IN-LINE", L"CLOSE",     L"GUERRILLA", L"VOLUME INLINE",
                                              L"CUSTOM", L"STRIKE",    L"CROSSFINDER"};
    static const std::vector<CString> bofa = {L"VWAP", L"TWAP", L"RAZR", L"MKCL", L"AP", L"TVOL"};
    static const std::vector<CString> best = {L"VWAP", L"TWAP", L"SLICER", L"POV", L"MTOUCH", L"SOR", L"SHORTFALL"};
    static const std::vector<CString> ml = {L"OPL", L"POV", L"VWAP", L"QMOC", L"CLOCK", L"OPLX"};
    static const std::vector<CString> mlWide = {L"OPL", L"POV", L"VWAP", L"QMOC", L"CLOCK", L"OPLX", L"LIMIT"};
    static const std::vector<CString> lhms = {L"VWAP", L"VWAPVOL", L"SMART", L"TWAP"};
    static const std::vector<CString> nite = {L"VWAP", L"TWAP", L"SVT"};
    static const std::vector<CString> baml = {L"INSTINCT", L"GETDONE", L"DARKSEEKER", L"VWAP",    L"TWAP",
                                              L"POV",      L"IS",      L"QMOC",       L"BUYBACK", L"SMA",
                                              L"CUSTOM1",  L"CUSTOM2", L"CUSTOM3",    L"CUSTOM4"};
    // Tested before the names, so an empty cell cannot match a broker whose text failed to load.
    if (broker.IsEmpty())
        return none;
    if (broker == Fbco())
        return fbco;
    if (broker == Bofa())
        return bofa;
    if (broker == Best())
        return best;
    // Must stay ahead of the Holds test below: the first name is in the family too and would
    // otherwise get the list with LIMIT.
    if (broker == MlFamily()[0])
        return ml;
    if (Holds(MlFamily(), broker))
        return mlWide;
    if (broker == Lhms())
        return lhms;
    if (broker == Nite() || broker == L"DTTX")
        return nite;
    if (broker == L"BAML")
        return baml;
    return none;
}

const RowRule* FindRowRule(const CString& strategy, const CString& broker)
{
    // Both names must match exactly, including case. For "LIMIT" any broker will do; a strategy in
    // no rule runs through the whole table and gives null. The pointer leads into the static
    // table, so the caller must not delete it.
    for (const Rule& rule : Rules())
        if (Holds(rule.strategies, strategy) && (rule.brokers.empty() || Holds(rule.brokers, broker)))
            return &rule.rule;
    return nullptr;
}

const std::vector<CString>& AggressionChoices()
{
    // The fifth text, 4678, is the one AoeIds.h calls IdsNeutral, so the two should be kept in
    // step.
    static const std::vector<CString> texts = Texts({4674, 4675, 4676, 4677, 4678, 4679, 4680, 4681, 4682, 4683});
    return texts;
}

const std::vector<CString>& RiskFactorChoices(int count)
{
    static const std::vector<CString> three = Texts({2839, 3050, 2838}), four = Texts({2839, 3050, 2838, 3051});
    // Any count below 4 gives the three choices, even 0, so a caller has to test RiskChoices for 0
    // first and then leave the cell alone.
    return count >= 4 ? four : three;
}

const std::vector<CString>& PegChoices()
{
    static const std::vector<CString> texts = Texts({6538, 6539, 6540});
    return texts;
}

} // namespace aoe
