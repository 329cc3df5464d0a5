// The built-in parameters a new broker algo order starts from, per broker
// and strategy; a key of section AlgoOE of $QelGlobal.ini named like the map
// key ("LIME_VWAP") replaces a default text whole.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

namespace {

struct AlgoDefault {
    const wchar_t* broker;
    const wchar_t* strategies; // separated by '|'
    const wchar_t* text;
};

constexpr const wchar_t* LimeText = L"21=093000~22=160000~53=N~54=N~";
constexpr const wchar_t* LimeStrategies = L"CLOSE|DARKSWEEP|FLOAT|IS|JUICE|POV|SCALEPOV|SORT|TWAP|VWAP";

const AlgoDefault AlgoDefaults[] = {
    {L"BAML", L"INSTINCT", L"21=093000~22=160000~63=3~77=On Open~82=Regular~"},
    {L"BAML", L"GETDONE", L"21=093000~22=160000~63=Medium~77=On Open~82=Regular~"},
    {L"BAML", L"BLOCKSEEKER", L"21=093000~22=160000~24=Standard~82=Regular~"},
    {L"BAML", L"SMA", L"80=1~81=SMART~82=Regular~"},
    {L"BAML", L"IS", L"21=093000~22=160000~63=Medium~75=Neutral~77=On Open~82=Regular~"},
    {L"BAML", L"VWAP|TWAP|POV", L"21=093000~22=160000~63=Medium~77=On Open~82=Regular~"},
    {L"BAML", L"QMOC", L"21=093000~63=Standard~77=Close Included~82=Regular~"},
    {L"BAML", L"CUSTOM1|CUSTOM2|CUSTOM3|CUSTOM4", L"21=093000~22=160000~82=Regular~"},
    {L"CITADEL", L"VWAP|TWAP", L"21=093000~22=160000~"},
    {L"CITADEL", L"POV", L"21=093000~22=160000~44=10~85=1~"},
    {L"CITADEL", L"ARRIVAL", L"21=093000~22=160000~63=Moderate~"},
    {L"CITADEL", L"SMART", L"21=093000~22=160000~63=Super Aggressive~"},
    {L"CLEARPOOL", L"VWAP|TWAP|POV|SOR|DARKAGG|AP|AUCTION", L"21=093000~22=160000~8=-1~"},
    {L"ITG", L"VWAP|TWAP", L"21=093000~22=160000~91=In Line~53=Optimal~54=Optimal~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"VOL PARTICIPATION", L"21=093000~22=160000~44=15~91=In Line~53=Optimal~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"SLIMIT", L"21=093000~22=160000~63=Medium~91=On~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"CUSTOM", L"21=093000~22=160000~"},
    {L"ITG", L"RAIDER", L"21=093000~22=160000~63=Medium~53=Optimal~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"POSIT MKTPLACE", L"21=093000~22=160000~76=P~38=100~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"ACTIVE", L"21=093000~22=160000~63=Medium~53=Optimal~93=1~94=$~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"ALLOCATOR", L"21=093000~22=160000~"},
    {L"ITG", L"CLOSE", L"21=093000~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"OPEN", L"22=160000~96=Disabled~97=Arrival~98=%~"},
    {L"ITG", L"DYNAMIC IS",
     L"21=093000~22=160000~63=Medium~101=Today~102=Min total risk~103=Disabled~104=0.05~105=0.05~"},
    {L"LIME", LimeStrategies, LimeText},
    {L"WEDBUSH", LimeStrategies, LimeText},
    {L"CANTOR", L"CLOSE", L"21=093000~95=100~"},
    {L"CANTOR", L"iSEEK|POV|SOR|TWAP|VWAP", L"21=093000~22=160000~95=100~"},
    {L"DASH", L"CLOSE|PHANTOM|POV|SENSOR|SENSORDARK|SMOKE|STRIKE|TWAP|VWAP", L""},
};

} // namespace

void CBaseCache::LoadDefaultAlgoStrategies()
{
    ClearAlgoStrats();
    for (const AlgoDefault& row : AlgoDefaults) {
        const CString strategies = row.strategies;
        int from = 0;
        for (;;) {
            const int bar = strategies.Find(L'|', from);
            const CString strategy = strategies.Mid(from, (bar < 0 ? strategies.GetLength() : bar) - from);
            AddAlgoStrategyDefault(row.broker, strategy, row.text);
            if (bar < 0)
                break;
            from = bar + 1;
        }
    }
}
