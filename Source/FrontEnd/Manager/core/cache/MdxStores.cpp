// The market index lists and the exchange alerts of the quote servers, kept
// per symbol and list in the market index records.
#include "FrontEnd/Manager/core/cache/BaseCache.h"

#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/ExchAlertMsgs.h"
#include "Platform/Core/Convert.h"

CMdxInfo& CBaseCache::MdxRecord(const CString& symbol, const CString& list)
{
    CString key;
    key.Format(L"%s_%s", symbol.GetString(), list.GetString());
    CMdxInfo* record = nullptr;
    if (!m_mapMdxInfo.Lookup(key, record)) {
        record = new CMdxInfo;
        m_mapMdxInfo.SetAt(key, record);
    }
    return *record;
}

void CBaseCache::StoreMdxList(const CMdxListRply2Msg& reply)
{
    const CString list = qel::AnsiToWide(reply.Text.GetString());
    for (const auto& item : reply.Items)
        MdxRecord(qel::AnsiToWide(item->Sym.GetString()), list).UpdateFromListItem(*item, list, reply.Value2);
}

void CBaseCache::StoreMdxAlert(const CAlert2Msg& alert)
{
    MdxRecord(qel::AnsiToWide(alert.Sym.GetString()), qel::AnsiToWide(alert.ExchangeCode().GetString()))
        .UpdateFromAlert(alert);
}
