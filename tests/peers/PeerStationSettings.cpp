// The simulated station's settings as the connect server sends them: in the
// configuration after a login and in a station update pushed later.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/StationMsgs.h"

// Copies the simulated station's id, feature words, entitlements, region flags and symbol limits
// into a message's setting fields, and encodes a whole station update from them.
// StationUpdateFrame fills its message through FillStationSettings, so the update carries the
// settings exactly as that method maps them.
void FillStationSettings(CStationSettingFields& fields, const CPeerStation& station)
{
    fields.Station = station.Pid.c_str();
    unsigned* features[8] = {&fields.Features,  &fields.Features2, &fields.Features3, &fields.Features4,
                             &fields.Features5, &fields.Features6, &fields.Features7, &fields.Features8};
    for (int i = 0; i < 8; ++i)
        *features[i] = station.Features[i];
    fields.QuoteEntitlement0 = station.QuoteEntitlement[0];
    fields.QuoteEntitlement1 = station.QuoteEntitlement[1];
    fields.QuoteEntitlement2 = station.QuoteEntitlement[2];
    fields.QuoteEntitlement3 = station.QuoteEntitlement[3];
    fields.RegionFlags = station.RegionFlags;
    fields.SymbolLimit = station.SymbolLimit;
    fields.SymbolLimitLite = station.SymbolLimitLite;
    fields.LiteMode = station.LiteMode;
}

std::string StationUpdateFrame(const CPeerStation& station)
{
    CStationMaintRqstMsg update;
    update.MsgType = MsgTypes::StationUpdateMsg;
    update.Action = 'C';
    update.StationType = station.StationType;
    FillStationSettings(update, station);
    CStringA encoded;
    // A message that does not encode gives an empty string, not part of a frame.
    if (!update.QelEncode(encoded))
        return {};
    // The length is passed along so that a zero byte inside the frame does not cut it short.
    return std::string(encoded.GetString(), static_cast<std::size_t>(encoded.GetLength()));
}
