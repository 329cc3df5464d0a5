/*
 * Fills the two lists of the commission page from server replies and writes the assigned entries
 * into a maintenance request. OnSetActive sends one request for the logged-in user and one for the
 * trader, or a single one if both are the same station. OnCommListReply tells the replies apart by
 * station and accepts them in either order. FillRequest uses Collected, which is set by the base
 * class when the page is left or by SetImported.
 */
#include "FrontEnd/Manager/admin/traders/TlCommPage.h"

#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"

#include <set>

namespace {

// Filled by position, and the ids do not follow the button order: "<" is 1092 and ">>" is 1091.
const traderlist::AssignIds CommIds{1090, 1092, 1091, 1105, traderlist::IdsAvailableSchedules,
                                    traderlist::IdsAssignedSchedules, _T("Available schedules:"),
                                    _T("Assigned schedules:"), false};

CString LoggedInId()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr ? global->LoginId : CString();
}

} // namespace

CTlCommPage::CTlCommPage(CTlSheetHost* host, const CStationItem* record)
    : CTlAssignPage(TemplateId, CommIds, host, record)
{
}

BOOL CTlCommPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    const TCHAR type = StationType();
    if (ShowAllGroupsForSuper())
        return TRUE;
    // Coming back with the same type keeps the lists, and with them the moves already made.
    if (type == ListType || m_host == nullptr)
        return TRUE;
    const CString own = LoggedInId();
    const CString target = Imported ? m_host->SheetImportSource() : m_host->SheetTraderId();
    CCommListRqstMsg available;
    available.Station = CStringA(own);
    if (m_host->SendSheetRequest(available)) {
        // Set only once the request has gone out, so a failed one is tried again at the next
        // activation.
        ListType = type;
        m_available.clear();
        m_assigned.clear();
        // Asking for the own station twice would give two replies that
        // cannot be told apart: one answers for both lists.
        m_ownStation = target == own;
        if (!m_ownStation) {
            CCommListRqstMsg assigned;
            assigned.Station = CStringA(target);
            m_host->SendSheetRequest(assigned);
        }
    }
    UpdateExtents();
    return TRUE;
}

void CTlCommPage::OnCommListReply(const CCommListRplyMsg& reply)
{
    // Set even for an empty reply, so that leaving the page with nothing assigned can set
    // NoEntries.
    ReplyReceived = true;
    if (reply.CommItems.GetCount() <= 0 || Assigned.GetSafeHwnd() == nullptr)
        return;
    std::vector<CString> texts;
    std::set<CString> added;
    for (const auto& item : reply.CommItems) {
        const CString text(ListType == _T('T') ? item->CommName : item->CommGroupId);
        // For types other than 'T' several items can share a group; three items of one group give
        // one entry.
        if (ListType != _T('T') && !added.insert(text).second)
            continue;
        texts.push_back(text);
    }
    const bool forAvailable = CString(reply.Station) == LoggedInId();
    if (m_ownStation && forAvailable) {
        m_available = texts;
        m_assigned = texts;
    } else if (forAvailable) {
        m_available = texts;
    } else {
        m_assigned = texts;
    }
    // With A, B, C available and B assigned, both reply orders end with A and C available, because
    // the loop below runs after each reply.
    if (forAvailable) {
        Available.ResetContent();
        AddTexts(Available, m_available, true);
    }
    if (!forAvailable || m_ownStation) {
        Assigned.ResetContent();
        AddTexts(Assigned, m_assigned, true);
    }
    // Whichever reply comes last, what is assigned is not available.
    for (const CString& text : Texts(Assigned))
        DeleteExact(Available, text);
    UpdateExtents();
}

void CTlCommPage::SetImported(const std::vector<CString>& entries)
{
    Collected.clear();
    std::set<CString> seen;
    for (const CString& entry : entries)
        if (seen.insert(entry).second)
            Collected.push_back(entry);
    // Set here because the imported entries are complete without a reply.
    NoEntries = Collected.empty();
    Imported = true;
}

void CTlCommPage::FillRequest(CStationMaintRqstMsg& request) const
{
    // Leaves the request's commission fields untouched.
    if (!Visited && !Imported)
        return;
    request.NoComm = NoEntries;
    request.CommNames.clear();
    if (StationType() != _T('S'))
        for (const CString& entry : Collected)
            request.CommNames.emplace_back(entry);
}
