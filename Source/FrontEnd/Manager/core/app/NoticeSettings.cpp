// The notice settings of the order, trade and account handlers, read from
// the working folder's ".\$QelGlobal.ini".
#include "FrontEnd/Manager/core/app/Settings.h"

#include "Platform/Core/Profile.h"

namespace {

// The handlers' keys are looked up in this one file, under either "OES-Misc" or "General".
constexpr const wchar_t* Ini = L".\\$QelGlobal.ini";

// The fallback is passed as 1 or 0 and any non-zero number reads as true, so a key set to 2 is on
// just as with 1.
bool Flag(LPCTSTR section, LPCTSTR key, bool fallback)
{
    return GetPrivateProfileInt(section, key, fallback ? 1 : 0, Ini) != 0;
}

} // namespace

// Every field is assigned on each call, so a key that has gone from the ini returns to the default
// given here instead of keeping its former value.
void CSettings::LoadNoticeSettings()
{
    AlertBox = Flag(L"OES-Misc", L"AlertBox", false);
    // Without their keys in the ini, this setting and the next three come out true, while AlertBox
    // and CxlAllByTrader come out false.
    PriceChangeBox = Flag(L"OES-Misc", L"PriceChangeBox", true);
    RejectBox = Flag(L"OES-Misc", L"RejectBox", true);
    SwipeSuppress = Flag(L"OES-Misc", L"SwipeSuppress", true);
    AcctStatusBox = Flag(L"OES-Misc", L"AcctStatusBox", true);
    CxlAllByTrader = Flag(L"OES-Misc", L"CxlAllByTrader", false);
    RejectBeep = Flag(L"General", L"RejectBeep", false);
    RejectSound = Flag(L"General", L"RejectSound", false);
    RejectWavFile = GetPrivateProfileString(L"General", L"RejectWavFile", L"", Ini);
    TradePopup = Flag(L"General", L"TradePopup", false);
    TradeBeep = Flag(L"General", L"TradeBeep", false);
    TradeSound = Flag(L"General", L"TradeSound", false);
    TradeWavFile = GetPrivateProfileString(L"General", L"TradeWavFile", L"", Ini);
    AcctStatusBeep = Flag(L"General", L"AcctStatusBeep", false);
    AcctStatusSound = Flag(L"General", L"AcctStatusSound", false);
    AcctStatusWavFile = GetPrivateProfileString(L"General", L"AcctStatusWavFile", L"", Ini);
    ServerIntRates = Flag(L"General", L"ServerIntRates", true);
}
