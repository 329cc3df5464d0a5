// The simulated station's quote symbol limits and lite code, as the
// connect server puts them into the station configuration.
#include "peers/PeerServers.h"

#include "FrontEnd/Messages/StationConfigMsg.h"

void FillStationLimits(CStationConfigMsg& config, const CPeerStation& station)
{
    config.SymbolLimit = station.SymbolLimit;
    config.SymbolLimitLite = station.SymbolLimitLite;
    config.LiteMode = station.LiteMode;
}
