// Reference lists the connect server sends after login or on request: the
// station's proprietary destinations, the symbol sets of leveraged funds,
// portfolio-margin symbols and margin groups, and the futures expiry years.
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/dispatch/MsgHandler.h"
#include "FrontEnd/Manager/core/app/text/SymbolForms.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/Time.h"

#include <cwchar>
#include <cwctype>

namespace {

// Each of `items` in place of (and freeing) the record of its symbol in
// `set`; the list gives its records up to the set.
void TakeSymItems(CBaseCache::CStringMap<CSymItem>& set, CItemList<CSymItem>& items)
{
    for (const auto& item : items) {
        const CString key(item->Sym);
        CSymItem* old = nullptr;
        if (set.Lookup(key, old) && old != item.get())
            delete old;
        set.SetAt(key, item.get());
    }
    items.ReleaseAll();
}

} // namespace

void CMsgHandler::HandleFuturesSymListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CFuturesSymListRplyMsg*>(msg);
    m_global.OnFuturesSymbolList(*reply);
    // The futures symbol records, which the margin and quantity checks read.
    TakeSymItems(m_global.Cache.m_mapSymItems, reply->Items);
}

void CMsgHandler::HandlePropDestListRply(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CPropDestListRplyMsg*>(msg);
    if (reply->Station.IsEmpty()) {
        if (m_global.MainFrame != nullptr && m_global.MainFrame->PropDestDlg != nullptr)
            m_global.MainFrame->PropDestDlg->TakeReply(*reply);
        return;
    }
    if (CString(reply->Station) != m_global.CmdLine.m_strPid)
        return;
    CBaseCache& cache = m_global.Cache;
    cache.ClearPropDests();
    m_global.Settings.LoadDestInfo(*reply);
    for (const CPropDestItem* item = reply->PropDestItems.GetFirst(); item != nullptr;
         item = reply->PropDestItems.GetNext()) {
        auto* existing = const_cast<CPropDestItemEx*>(
            m_global.FindPropDest(CString(item->Dest), static_cast<TCHAR>(item->Instrument)));
        if (existing != nullptr)
            existing->CopyBaseFields(*item);
        else
            m_global.Settings.InsertDestInfo(new CPropDestItemEx(*item), true);
    }
    for (char instrument : {'E', 'F', 'O', 'X'}) {
        if (m_global.FindPropDest(_T("*"), static_cast<TCHAR>(instrument)) != nullptr)
            continue;
        auto* fallback = new CPropDestItemEx;
        fallback->Dest = "*";
        fallback->RealDest = "*";
        fallback->Account = _T(" ");
        fallback->Tif = _T(" ");
        fallback->Instrument = instrument;
        m_global.Settings.InsertDestInfo(fallback, true);
    }
    // The swipe lists' market codes follow the destinations' real names.
    m_global.Settings.BuildSwipeDestMaps();
    m_global.Services.BroadcastDestinationsChanged();
}

// Each reply replaces the whole set: the old records are freed first.
void CMsgHandler::HandleLeveragedEtf(CBaseMsg* msg, const CMsgOrigin&)
{
    m_global.Cache.ClearLeveragedEtfs();
    TakeSymItems(m_global.Cache.m_mapLeveragedEtfs, static_cast<CSymInfoRplyMsg*>(msg)->Items);
}

void CMsgHandler::HandlePmMargin(CBaseMsg* msg, const CMsgOrigin&)
{
    m_global.Cache.ClearPmMarginSyms();
    TakeSymItems(m_global.Cache.m_mapPmMarginSyms, static_cast<CSymInfoRplyMsg*>(msg)->Items);
}

void CMsgHandler::HandleBoGroupMargin(CBaseMsg* msg, const CMsgOrigin&)
{
    auto* reply = static_cast<CSymInfoRplyMsg*>(msg);
    CBaseCache::CStringMap<CSymItem>& set = m_global.Cache.m_mapBoGroupMarginSyms;
    if (reply->ClearFlag)
        m_global.Cache.ClearBoGroupMarginSyms();
    for (const auto& item : reply->Items) {
        for (const CStringA& group : reply->BoGroupIds) {
            CString key;
            key.Format(_T("%s_%s"), CString(item->Sym).GetString(), CString(group).GetString());
            CSymItem* old = nullptr;
            if (set.Lookup(key, old))
                delete old;
            set.SetAt(key, new CSymItem(*item));
        }
    }
}

void CMsgHandler::HandleMdxListRqst2(CBaseMsg* msg, const CMsgOrigin& origin)
{
    if (origin.From != CMsgOrigin::Client || origin.Socket == nullptr)
        return;
    // The reply finds the client by the thread id it proved, whatever the
    // request claims.
    msg->SourceThreadId = static_cast<int>(origin.Socket->ThreadId);
    m_global.SendToQuoteServer(msg, CString(msg->Object), msg->SourceThreadId, true);
}

CString FuturesExpiryYear(const CString& symbol, int currentYear)
{
    const int dot = symbol.Find(_T('.'));
    const CString root = dot < 0 ? symbol : symbol.Left(dot);
    const int n = root.GetLength();
    if (n <= 2)
        return CString();
    CString year;
    year.Format(_T("%04d"), currentYear);
    if (IsFuturesSpreadSymbol(symbol)) {
        year.SetAt(2, root[n - 5]);
        year.SetAt(3, root[n - 4]);
    } else if (std::iswdigit(static_cast<wint_t>(root[n - 2]))) {
        year.SetAt(2, root[n - 2]);
        year.SetAt(3, root[n - 1]);
    } else {
        year.SetAt(3, root[n - 1]);
        // One digit names the year in its decade: an earlier one is the next decade's.
        const int value = static_cast<int>(std::wcstol(year.GetString(), nullptr, 10));
        if (value < currentYear)
            year.Format(_T("%04d"), value + 10);
    }
    return year.Right(2);
}

void CGlobal::NoteFuturesExpiryYears(const CFuturesSymListRplyMsg& reply)
{
    const int currentYear = CTime(Now()).GetYear();
    for (const CStringA& sym : reply.Syms) {
        const CString year = FuturesExpiryYear(CString(sym), currentYear);
        if (!year.IsEmpty())
            Cache.m_mapFutSymText.SetAt(CString(sym), year);
    }
}
