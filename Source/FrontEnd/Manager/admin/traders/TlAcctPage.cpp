/*
 * Fills a pair of lists, available and assigned, with account ids or group ids depending on the
 * station type. Activating the page loads the available side from the cache and asks for the
 * station's accounts; the reply then moves those entries to the assigned side. FillRequest copies
 * the collected entries into the maintenance request.
 */
#include "FrontEnd/Manager/admin/traders/TlAcctPage.h"

#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <set>

namespace {

const traderlist::AssignIds AcctIds{1778, 1779, 1780, 1781, traderlist::IdsAvailable, traderlist::IdsAssigned,
                                       _T("Available:"), _T("Assigned:"), true};

// Type 'T' works with single accounts and other types with groups, so several accounts can yield
// the same entry.
CString EntryOf(const CAcctItem& account, TCHAR listType)
{
    return CString(listType == _T('T') ? account.Acct : account.GroupId);
}

} // namespace

CTlAcctPage::CTlAcctPage(CTlSheetHost* host, const CStationItem* record)
    : CTlAssignPage(TemplateId, AcctIds, host, record)
{
}

void CTlAcctPage::FillAvailable()
{
    Available.ResetContent();
    CFamilyContext* global = CFamilyContext::Instance();
    if (global == nullptr)
        return;
    std::set<CString> groups;
    const auto& accounts = global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString key;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, key, account);
        if (key.IsEmpty() || account == nullptr)
            continue;
        const CString entry = EntryOf(*account, ListType);
        // insert reports false for a group already seen, so two accounts in one group add one
        // line.
        if (ListType == _T('T') || groups.insert(entry).second)
            Available.AddString(entry);
    }
}

BOOL CTlAcctPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    const TCHAR type = StationType();
    if (ShowAllGroupsForSuper())
        return TRUE;
    // An unchanged type keeps the lists as they are. ListType must be set before FillAvailable,
    // which reads it.
    if (type != ListType) {
        ListType = type;
        FillAvailable();
        if (m_host != nullptr && !m_host->SheetImported()) {
            CAcctRqstMsg request;
            request.Station = CStringA(m_host->SheetTraderId());
            m_host->SendSheetRequest(request);
        }
        UpdateExtents();
    }
    return TRUE;
}

void CTlAcctPage::OnAcctReply(const CAcctRplyMsg& reply)
{
    // Set even for an empty reply, which leaves both lists alone.
    ReplyReceived = true;
    if (reply.GetAcctCount() <= 0 || Assigned.GetSafeHwnd() == nullptr)
        return;
    Assigned.ResetContent();
    std::set<CString> added;
    for (const auto& account : reply.AcctItems) {
        const CString entry = EntryOf(*account, ListType);
        DeleteExact(Available, entry);
        if (ListType != _T('T') && !added.insert(entry).second)
            continue;
        Assigned.AddString(entry);
    }
    UpdateExtents();
}

void CTlAcctPage::FillRequest(CStationMaintRqstMsg& request) const
{
    // Without a visit, the request's account fields stay as the caller set them.
    if (!Visited)
        return;
    request.NoAcct = NoEntries;
    request.Accts.clear();
    // Type 'S' sends no entries, though NoAcct is still set.
    if (StationType() != _T('S'))
        for (const CString& entry : Collected)
            request.Accts.emplace_back(entry);
}
