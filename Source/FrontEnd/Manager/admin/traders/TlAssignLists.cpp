/*
 * Moves entries between an available and an assigned list box and records what ends up assigned.
 * DoDataExchange attaches both boxes; until then they have no window, which UpdateExtents and
 * OnUpdateMove test for. OnCommand turns button clicks and double-clicks into MoveEntries and
 * MoveCaretEntry, while the update handlers follow the station type. A derived page such as
 * CTlCommPage fills the lists and uses ListType to remember which type they were loaded for.
 * OnKillActive copies the assigned entries to Collected, from which the derived page builds its
 * request.
 */
#include "FrontEnd/Manager/admin/traders/TlAssignLists.h"

#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <set>

// The ids cover the buttons of more than one page: 1090 to 1092 and 1105 are those of the
// commission page. OnUpdateMove compares with m_ids, so an id the current page does not use
// changes nothing.
BEGIN_MESSAGE_MAP(CTlAssignPage, CPropertyPage)
    ON_UPDATE_COMMAND_UI_RANGE(1778, 1781, &CTlAssignPage::OnUpdateMove)
    ON_UPDATE_COMMAND_UI_RANGE(1090, 1092, &CTlAssignPage::OnUpdateMove)
    ON_UPDATE_COMMAND_UI(1105, &CTlAssignPage::OnUpdateMove)
    ON_UPDATE_COMMAND_UI(CTlAssignPage::IdAvailable, &CTlAssignPage::OnUpdateList)
    ON_UPDATE_COMMAND_UI(CTlAssignPage::IdAssigned, &CTlAssignPage::OnUpdateList)
    ON_UPDATE_COMMAND_UI(CTlAssignPage::IdAvailableLabel, &CTlAssignPage::OnUpdateLabel)
    ON_UPDATE_COMMAND_UI(CTlAssignPage::IdAssignedLabel, &CTlAssignPage::OnUpdateLabel)
END_MESSAGE_MAP()

CTlAssignPage::CTlAssignPage(UINT templateId, const traderlist::AssignIds& ids, CTlSheetHost* host,
                             const CStationItem* record)
    : CPropertyPage(templateId), Record(record), m_host(host), m_ids(ids)
{
}

void CTlAssignPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdAvailable, Available);
    DDX_Control(pDX, IdAssigned, Assigned);
}

TCHAR CTlAssignPage::StationType() const { return m_host != nullptr ? m_host->SheetStationType() : _T('T'); }

bool CTlAssignPage::ShowAllGroupsForSuper()
{
    if (StationType() != _T('S')) {
        // "(All groups)" is no entry: it goes when the type leaves 'S', so
        // that a list the server does not refill never sends it.
        if (ListType == _T('S'))
            Assigned.ResetContent();
        return false;
    }
    // Remembering 'S' makes a later change back to another type differ from ListType, which is
    // what makes CTlCommPage::OnSetActive request the lists again.
    ListType = _T('S');
    Available.ResetContent();
    Assigned.ResetContent();
    Assigned.AddString(traderlist::Loaded(traderlist::IdsAllGroups, _T("(All groups)")));
    return true;
}

void CTlAssignPage::AddTexts(CListBox& list, const std::vector<CString>& texts, bool keepDuplicates)
{
    // Tracks only the texts of this call, not what the list already holds, so callers empty the
    // list first. Without keepDuplicates, A, B, A adds A and B.
    std::set<CString> added;
    for (const CString& text : texts)
        if (keepDuplicates || added.insert(text).second)
            list.AddString(text);
}

void CTlAssignPage::DeleteExact(CListBox& list, const CString& text)
{
    // Compares with == because the list box's own FindStringExact ignores case and could delete
    // "AB" for "ab". Only one copy goes per call, so a text listed twice stays once.
    for (int i = 0; i < list.GetCount(); ++i) {
        CString item;
        list.GetText(i, item);
        if (item == text) {
            list.DeleteString(i);
            return;
        }
    }
}

std::vector<CString> CTlAssignPage::Texts(const CListBox& list) const
{
    std::vector<CString> texts;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString item;
        list.GetText(i, item);
        texts.push_back(item);
    }
    return texts;
}

void CTlAssignPage::UpdateExtents()
{
    // DoDataExchange attaches both lists together, so testing one handle is enough.
    if (Available.GetSafeHwnd() == nullptr)
        return;
    UpdateListBoxHorzExtent(Available);
    UpdateListBoxHorzExtent(Assigned);
}

void CTlAssignPage::MoveEntries(bool toAssigned, bool all)
{
    CListBox& from = toAssigned ? static_cast<CListBox&>(Available) : Assigned;
    CListBox& to = toAssigned ? static_cast<CListBox&>(Assigned) : Available;
    // From the bottom, so the indexes of the entries still to move stay.
    std::vector<CString> moved;
    // GetSel gives -1 on an error, hence the test for more than 0. Inserting at the front restores
    // the top-down order: with entries 1 and 3 selected, 3 is taken first, then 1, and moved ends
    // as 1, 3.
    for (int i = from.GetCount() - 1; i >= 0; --i)
        if (all || from.GetSel(i) > 0) {
            CString item;
            from.GetText(i, item);
            moved.insert(moved.begin(), item);
            from.DeleteString(i);
        }
    for (const CString& item : moved)
        to.AddString(item);
    UpdateExtents();
}

void CTlAssignPage::MoveCaretEntry(bool fromAvailable)
{
    CListBox& from = fromAvailable ? static_cast<CListBox&>(Available) : Assigned;
    CListBox& to = fromAvailable ? static_cast<CListBox&>(Assigned) : Available;
    // OnUpdateList disables the lists for a super manager, so this test keeps "(All groups)" where
    // it is.
    if (!from.IsWindowEnabled())
        return;
    // These lists allow several selected entries, so the caret, not the selection, tells which
    // single entry was double-clicked.
    const int caret = from.GetCaretIndex();
    if (caret < 0 || caret >= from.GetCount())
        return;
    CString item;
    from.GetText(caret, item);
    if (item.IsEmpty())
        return;
    from.DeleteString(caret);
    to.AddString(item);
    UpdateExtents();
}

BOOL CTlAssignPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED) {
        if (id == m_ids.MoveRight || id == m_ids.MoveAllRight) {
            MoveEntries(true, id == m_ids.MoveAllRight);
            return TRUE;
        }
        if (id == m_ids.MoveLeft || id == m_ids.MoveAllLeft) {
            MoveEntries(false, id == m_ids.MoveAllLeft);
            return TRUE;
        }
    }
    if (code == LBN_DBLCLK && (id == IdAvailable || id == IdAssigned)) {
        MoveCaretEntry(id == IdAvailable);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CTlAssignPage::OnUpdateMove(CCmdUI* pCmdUI)
{
    if (Available.GetSafeHwnd() == nullptr)
        return;
    // The ">>" and "<<" buttons are left as they are when RuleForAll is false, as on the
    // commission page.
    const UINT id = pCmdUI->m_nID;
    if (id == m_ids.MoveRight)
        pCmdUI->Enable(Available.GetSelCount() > 0);
    else if (id == m_ids.MoveLeft)
        pCmdUI->Enable(Assigned.GetSelCount() > 0);
    else if (m_ids.RuleForAll && id == m_ids.MoveAllRight)
        pCmdUI->Enable(Available.GetCount() > 0);
    else if (m_ids.RuleForAll && id == m_ids.MoveAllLeft)
        pCmdUI->Enable(Assigned.GetCount() > 0);
}

void CTlAssignPage::OnUpdateList(CCmdUI* pCmdUI) { pCmdUI->Enable(StationType() != _T('S')); }

void CTlAssignPage::OnUpdateLabel(CCmdUI* pCmdUI)
{
    const bool trader = StationType() == _T('T');
    if (pCmdUI->m_nID == IdAvailableLabel)
        pCmdUI->SetText(trader ? traderlist::Loaded(m_ids.AvailableTraderId, m_ids.AvailableTrader)
                               : traderlist::Loaded(traderlist::IdsAvailableGroups, _T("Available groups:")));
    else
        pCmdUI->SetText(trader ? traderlist::Loaded(m_ids.AssignedTraderId, m_ids.AssignedTrader)
                               : traderlist::Loaded(traderlist::IdsAssignedGroups, _T("Assigned groups:")));
}

// The base call comes first because it can refuse to leave the page; nothing is collected then. An
// empty list counts as "nothing assigned" only after a reply, since before one it may just not
// have been filled.
BOOL CTlAssignPage::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    Collected.clear();
    if (StationType() != _T('S'))
        Collected = Texts(Assigned);
    // Follows the list as last left: entries moved back later clear it.
    NoEntries = ReplyReceived && Collected.empty();
    // CTlCommPage::FillRequest sends nothing for a page neither visited nor imported, so unseen
    // assignments are not overwritten.
    Visited = true;
    return TRUE;
}
