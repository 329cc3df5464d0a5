// The risk log items that the server sends for master groups, by group and
// record id.
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ClearPattern.h"

#include "FrontEnd/Messages/LogMsgs.h"

CLogItem* CBaseCache::StoreGroupRiskLog(const CLogMsg& log)
{
    const CString groupId(log.MasterGroupId);
    CMap<int, int, CLogItem*, CLogItem*>* items = nullptr;
    if (!m_mapLogItems.Lookup(groupId, items) || items == nullptr) {
        items = new CMap<int, int, CLogItem*, CLogItem*>;
        m_mapLogItems.SetAt(groupId, items);
    }
    CLogItem* item = nullptr;
    if (!items->Lookup(log.RecordId, item) || item == nullptr) {
        item = new CLogItem;
        items->SetAt(log.RecordId, item);
    }
    if (CopyLogItem)
        CopyLogItem(*item, log);
    // The keys stay the message's whatever the copy takes.
    item->MasterGroupId = log.MasterGroupId;
    item->RecordId = log.RecordId;
    CMasterGroup* group = nullptr;
    if (m_mapMasterGroups.Lookup(groupId, group) && group != nullptr)
        ComputeMasterGroupTotals(*group);
    return item;
}

void CBaseCache::ClearGroupRiskLogs()
{
    POSITION pos = m_mapLogItems.GetStartPosition();
    while (pos) {
        CString key;
        CMap<int, int, CLogItem*, CLogItem*>* items = nullptr;
        m_mapLogItems.GetNextAssoc(pos, key, items);
        qel::cache::DeleteValues(*items);
        delete items;
    }
    m_mapLogItems.RemoveAll();
}
