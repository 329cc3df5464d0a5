// The station configuration: the rights, limits and features that the
// server sends at login and that override local settings.
//
// For now the least the global object needs: an object it can own; the
// values come with the login handling.
#pragma once

class CStationCfg {
public:
    CStationCfg() = default;
    CStationCfg(const CStationCfg&) = delete;
    CStationCfg& operator=(const CStationCfg&) = delete;
};
