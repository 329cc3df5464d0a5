/*
 * Keeps copies of the station configuration items and puts them into an outgoing message. Storing
 * replaces the whole list; filling empties the message's list first, so repeated fills add no
 * duplicates and without a stored list it stays empty.
 */
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/StationConfigMsg.h"

void CBaseCache::StoreStationConfigItems(const CStationConfigMsg& config)
{
    ClearStationConfigItems();
    m_pStationConfigItems = new CPtrList<CStationConfigItem>;
    for (const auto& item : config.StationConfigItems)
        m_pStationConfigItems->AddTail(new CStationConfigItem(*item));
}

void CBaseCache::FillStationConfigMsg(CStationConfigMsg& msg) const
{
    if (FillStationConfigValues)
        FillStationConfigValues(msg);
    msg.StationConfigItems.ReleaseAll();
    if (m_pStationConfigItems == nullptr)
        return;
    for (POSITION pos = m_pStationConfigItems->GetHeadPosition(); pos != nullptr;)
        msg.AddStationConfigItem(m_pStationConfigItems->GetNext(pos));
}
