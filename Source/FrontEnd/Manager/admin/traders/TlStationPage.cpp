/*
 * Keeps two list boxes of traders for the Manager being edited and turns the assigned one into
 * Stations when the page is left. OnSetActive puts the listed traders into Available and asks the
 * server for the assigned ones; replies move those across and ask for the next page until Complete
 * is set. The type and trader id are read from the General page at each use, so a change there
 * takes effect here at the next activation or idle update. Buttons and double clicks move traders
 * between the boxes without telling the server.
 */
#include "FrontEnd/Manager/admin/traders/TlStationPage.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

#include <vector>

BEGIN_MESSAGE_MAP(CTlStationPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, CTlStationPage::IdAdd, &CTlStationPage::OnAdd)
    ON_CONTROL(BN_CLICKED, CTlStationPage::IdRemove, &CTlStationPage::OnRemove)
    ON_CONTROL(BN_CLICKED, CTlStationPage::IdAddAll, &CTlStationPage::OnAddAll)
    ON_CONTROL(BN_CLICKED, CTlStationPage::IdRemoveAll, &CTlStationPage::OnRemoveAll)
    ON_CONTROL(LBN_DBLCLK, CTlStationPage::IdAvailable, &CTlStationPage::OnAvailableDblClk)
    ON_CONTROL(LBN_DBLCLK, CTlStationPage::IdAssigned, &CTlStationPage::OnAssignedDblClk)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdAdd, &CTlStationPage::OnUpdateAdd)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdRemove, &CTlStationPage::OnUpdateRemove)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdAddAll, &CTlStationPage::OnUpdateAddAll)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdRemoveAll, &CTlStationPage::OnUpdateRemoveAll)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdAvailable, &CTlStationPage::OnUpdateLists)
    ON_UPDATE_COMMAND_UI(CTlStationPage::IdAssigned, &CTlStationPage::OnUpdateLists)
END_MESSAGE_MAP()

CTlStationPage::CTlStationPage(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), m_view(view), m_record(record)
{
}

void CTlStationPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdAvailable, Available);
    DDX_Control(pDX, IdAssigned, Assigned);
}

// Gives 0 while the view has no pages, which matches none of the types tested here.
TCHAR CTlStationPage::EditedType() const
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    return pages != nullptr && pages->General != nullptr ? pages->General->StationTypeCode : 0;
}

CString CTlStationPage::EditedTrader() const
{
    CTlPages* pages = m_view != nullptr ? m_view->Pages() : nullptr;
    return pages != nullptr && pages->General != nullptr ? pages->General->Trader : CString();
}

bool CTlStationPage::CanMove() const { return traderlist::UserIsSuper() && EditedType() == _T('M'); }

// A list box does not widen its horizontal scroll range by itself when its strings change, so this
// follows the changes to the Manager's lists.
void CTlStationPage::ResetExtents()
{
    UpdateListBoxHorzExtent(Available);
    UpdateListBoxHorzExtent(Assigned);
}

BOOL CTlStationPage::OnSetActive()
{
    if (!CPropertyPage::OnSetActive())
        return FALSE;
    const TCHAR type = EditedType();
    if (type == _T('S')) {
        m_lastType = type;
        Available.ResetContent();
        Assigned.ResetContent();
        Assigned.AddString(traderlist::PageText(7037, _T("(All traders)")));
    } else if (type == _T('T')) {
        m_lastType = type;
        Available.ResetContent();
        // The type is remembered for 'S' and 'T' too, so a later switch back to 'M' counts as a
        // change and refills both boxes.
        Assigned.ResetContent();
    } else if (type != m_lastType) {
        // Reached when the type has changed since the last activation. Coming back with 'M'
        // unchanged skips the refill and so keeps the moves already made.
        Available.ResetContent();
        Assigned.ResetContent();
        const CString self = EditedTrader();
        if (m_view != nullptr)
            for (const CStationItem* station : m_view->StationRecords())
                if (station->StationType == 'T' && CString(station->Station) != self)
                    Available.AddString(CString(station->Station));
        m_lastType = type;
        // Cleared before asking, so that an empty Assigned box is not taken for a final answer
        // while replies are still due. With imported settings nothing is asked here.
        Complete = false;
        if (m_view == nullptr || !m_view->Imported)
            RequestAssignedTraders(CStringA());
        ResetExtents();
    }
    return TRUE;
}

void CTlStationPage::RequestAssignedTraders(const CStringA& last)
{
    CStationListRqstMsg request;
    request.Station = CStringA(EditedTrader());
    request.LastStation = last;
    request.Flags |= 1;
    // A request that could not be sent leaves m_asked and Complete unset, so no reply is expected
    // and the list does not pass for complete.
    if (m_view == nullptr || m_view->Frame == nullptr || !m_view->Frame->SendRequest(request))
        return;
    m_askedAfter = last;
    m_asked = true;
}

void CTlStationPage::OnAssignedTradersReply(const CStationListRplyMsg& reply)
{
    // Drops a reply that comes with no request open or for another trader id, as when the id was
    // edited on the General page meanwhile.
    if (GetSafeHwnd() == nullptr || !m_asked || reply.Station != CStringA(EditedTrader()))
        return;
    m_asked = false;
    CStringA last;
    // Counts every record, not just type 'T', because paging goes by what the server sent. With
    // RecordCnt 50, a page of 50 ending in a new id asks for more after that id, while a page of
    // 12 completes the list.
    int count = 0;
    for (const auto& station : reply.StationItems) {
        ++count;
        last = station->Station;
        if (station->StationType != 'T')
            continue;
        const CString id(station->Station);
        // Ids differ in letter case: "tr1" is not "TR1" (the list box's own
        // search folds case).
        for (int at = 0; at < Available.GetCount(); ++at) {
            CString text;
            Available.GetText(at, text);
            if (text == id) {
                Available.DeleteString(static_cast<UINT>(at));
                break;
            }
        }
        // Added even when Available had no such id, so an assigned trader missing from the view's
        // records still shows.
        Assigned.AddString(id);
    }
    ResetExtents();
    // A short page ends the list; so does an empty one, or one whose last
    // id does not move past the one asked after (the server would answer
    // the same page again).
    if (count < reply.RecordCnt || count == 0 || last == m_askedAfter)
        Complete = true;
    else
        RequestAssignedTraders(last);
}

void CTlStationPage::Move(CListBox& from, CListBox& to, bool selectedOnly)
{
    std::vector<CString> moved;
    for (int i = from.GetCount() - 1; i >= 0; --i)
        if (!selectedOnly || from.GetSel(i) > 0) {
            CString text;
            from.GetText(i, text);
            moved.push_back(text);
            from.DeleteString(static_cast<UINT>(i));
        }
    for (const CString& text : moved)
        to.AddString(text);
    ResetExtents();
}

void CTlStationPage::MoveAtCaret(CListBox& from, CListBox& to)
{
    // The enabled state stands in for the type test, since OnUpdateLists enables the boxes for 'M'
    // alone. That keeps the "(All traders)" line of a Super Manager from being moved.
    if (!from.IsWindowEnabled() || !traderlist::UserIsSuper())
        return;
    // The boxes allow several selections, so the caret tells which line was double-clicked. An
    // empty box may still report caret 0, hence the check against the count.
    const int caret = from.GetCaretIndex();
    if (caret < 0 || caret >= from.GetCount())
        return;
    CString text;
    from.GetText(caret, text);
    if (text.IsEmpty())
        return;
    to.AddString(text);
    from.DeleteString(static_cast<UINT>(caret));
    ResetExtents();
}

void CTlStationPage::OnAdd()
{
    // Asked again here because the button's state is refreshed only at idle and may lag behind the
    // edited type.
    if (CanMove())
        Move(Available, Assigned, true);
}

void CTlStationPage::OnRemove()
{
    if (CanMove())
        Move(Assigned, Available, true);
}

void CTlStationPage::OnAddAll()
{
    if (CanMove())
        Move(Available, Assigned, false);
}

void CTlStationPage::OnRemoveAll()
{
    if (CanMove())
        Move(Assigned, Available, false);
}

void CTlStationPage::OnAvailableDblClk() { MoveAtCaret(Available, Assigned); }
void CTlStationPage::OnAssignedDblClk() { MoveAtCaret(Assigned, Available); }

void CTlStationPage::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMove() && Available.GetSelCount() > 0); }
void CTlStationPage::OnUpdateRemove(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMove() && Assigned.GetSelCount() > 0); }
void CTlStationPage::OnUpdateAddAll(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMove() && Available.GetCount() > 0); }
void CTlStationPage::OnUpdateRemoveAll(CCmdUI* pCmdUI) { pCmdUI->Enable(CanMove() && Assigned.GetCount() > 0); }
// Needs no super user, unlike the buttons: others can still scroll a Manager's lists but not move
// traders.
void CTlStationPage::OnUpdateLists(CCmdUI* pCmdUI) { pCmdUI->Enable(EditedType() == _T('M')); }

BOOL CTlStationPage::OnKillActive()
{
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // Rebuilt from nothing at each leave, so repeated calls add no duplicates. For types other
    // than 'M' it stays empty, which keeps the "(All traders)" text out of the trader ids. For a
    // Manager whose replies are still due, an empty box gives empty Stations but NoStations false,
    // because Complete is not yet set.
    Stations.clear();
    if (EditedType() == _T('M'))
        for (int i = 0; i < Assigned.GetCount(); ++i) {
            CString text;
            Assigned.GetText(i, text);
            Stations.emplace_back(text);
        }
    // Recomputed at every leave from the final list.
    NoStations = Complete && Stations.empty();
    return TRUE;
}
