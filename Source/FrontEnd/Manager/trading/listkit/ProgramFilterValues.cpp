/*
 * Supplies the filter dialogs with their value lists, copied from the program's cached tables, and
 * picks the dialog that edits a condition. The lists are built afresh on each call, so a list
 * already handed out does not follow later changes in the cache. Without a global object the lists
 * are empty and the right is denied. EditProgramCondition lends such a value source to its dialog
 * for the length of one call.
 */
#include "FrontEnd/Manager/trading/listkit/ProgramFilterValues.h"

#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/CommissionMsgs.h"

// Keeps only the address of the context's global object and does not own it, so that object must
// outlive this one.
CProgramFilterValues::CProgramFilterValues(const CFamilyContext* context)
    : m_global(context != nullptr ? &context->Global() : nullptr)
{
}

namespace {
constexpr unsigned BackOfficeBit = 0x01000000u; // rights word bit 24
}

std::vector<CString> CProgramFilterValues::Destinations() const
{
    std::vector<CString> names;
    if (m_global == nullptr)
        return names;
    // GetNext moves pos on before the entry is looked at, so the loop needs no step of its own. A
    // destination without its View flag is left out.
    for (POSITION pos = m_global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* dest = m_global->Cache.m_listPropDest.GetNext(pos);
        if (dest != nullptr && dest->View)
            names.push_back(CString(dest->Dest));
    }
    return names;
}

std::vector<CString> CProgramFilterValues::CommissionNames() const
{
    std::vector<CString> names;
    if (m_global == nullptr)
        return names;
    // Names come in the map's own order, not sorted, and two items with the same name give it
    // twice.
    for (POSITION pos = m_global->Cache.m_mapCommItems.GetStartPosition(); pos != nullptr;) {
        CString key;
        CCommItem* item = nullptr;
        m_global->Cache.m_mapCommItems.GetNextAssoc(pos, key, item);
        if (item != nullptr)
            names.push_back(CString(item->CommName));
    }
    return names;
}

bool CProgramFilterValues::HasBackOfficeRight() const
{
    return m_global != nullptr && (m_global->StationCfg.Features & BackOfficeBit) != 0;
}

std::vector<CString> CProgramFilterValues::Accounts(int field) const
{
    std::vector<CString> texts;
    if (m_global == nullptr)
        return texts;
    for (POSITION pos = m_global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString key;
        CAcctItem* account = nullptr;
        m_global->Cache.m_mapAccounts.GetNextAssoc(pos, key, account);
        // Field 0 gives the account, 1 its group and any other value the back-office group. There
        // is one text per account, so three accounts in one group give that group three times.
        if (account != nullptr)
            texts.push_back(CString(field == 0 ? account->Acct : field == 1 ? account->GroupId : account->BoGroupId));
    }
    return texts;
}

std::vector<CString> CProgramFilterValues::RiskGroupNames() const
{
    std::vector<CString> names;
    if (m_global == nullptr)
        return names;
    for (POSITION pos = m_global->Cache.m_mapMasterGroups.GetStartPosition(); pos != nullptr;) {
        CString key;
        CMasterGroup* group = nullptr;
        m_global->Cache.m_mapMasterGroups.GetNextAssoc(pos, key, group);
        // The name is the map's key; the group is only tested for null.
        if (group != nullptr)
            names.push_back(key);
    }
    return names;
}

bool EditProgramCondition(CWnd* owner, const CGlobal* global, const FilterEditRequest& request, CFilterItem& working,
                          const std::function<bool(const FilterEditRequest&, CFilterItem&)>& hook,
                          const std::function<INT_PTR(CDialog&)>& run)
{
    // Tested before the hook, so a hook never sees a symbol request.
    if (request.Editor == FilterEditor::Symbol) {
        CFilterColSymDlg dialog(owner);
        return EditSymbolCondition(dialog, request, working, run);
    }
    if (hook)
        return hook(request, working);
    // Declared ahead of the dialogs that take its address, so that it is destroyed after them.
    CProgramFilterValues values(global);
    if (request.Editor == FilterEditor::TmColumn) {
        CTmFilterColumnDlg dialog(owner, &values);
        return EditColumnCondition(dialog, request, working, run);
    }
    CFilterColumnDlg dialog(owner, &values);
    return EditColumnCondition(dialog, request, working, run);
}
