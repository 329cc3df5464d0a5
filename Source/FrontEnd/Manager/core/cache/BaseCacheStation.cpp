#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/StationConfigMsg.h"

void CBaseCache::StoreStationConfigItems(const CStationConfigMsg& config)
{
    ClearStationConfigItems();
    m_pStationConfigItems = new CPtrList<CStationConfigItem>;
    for (const auto& item : config.StationConfigItems)
        m_pStationConfigItems->AddTail(new CStationConfigItem(*item));
}
