/*
 * Keeps the trader list's records and turns server replies and pushed changes into rows. Records
 * are held by id in m_store and, once they pass the filter, in m_filtered; RebuildVisibleRows
 * narrows those by the quick search into m_visible and sorts them. As m_visible holds bare
 * pointers and m_cache goes by row number, a change to m_filtered must be followed by a rebuild
 * before the rows are read again. A list comes in pages, each asking for the next through Frame,
 * with one sort after the last. Full records take another way through the same reply handler, to
 * the import or the edit sheet.
 */
#include "FrontEnd/Manager/admin/traders/TraderListView.h"

#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/station/StationRights.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstring>

QEL_USE_RESOURCES(TraderList);

namespace {

CFamilyContext* Global() { return CFamilyContext::Instance(); }

// Empty without a context, as LoginType is 0, which equals none of the station types tested below.
CStringA LoginId()
{
    const CFamilyContext* global = Global();
    return global != nullptr ? CStringA(global->LoginId) : CStringA();
}

TCHAR LoginType()
{
    const CFamilyContext* global = Global();
    return global != nullptr ? global->StationType : 0;
}

std::string Key(const CStringA& station) { return std::string(station.GetString()); }

} // namespace

// The list's own notifications go to its parent, so the map takes them reflected. The header is a
// child of the list, so its HDN_ITEMCHANGED arrives directly, under control id 0.
IMPLEMENT_DYNCREATE(CTraderListView, CQelListView)

BEGIN_MESSAGE_MAP(CTraderListView, CQelListView)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CTraderListView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(LVN_ODCACHEHINT, &CTraderListView::OnCacheHint)
    ON_NOTIFY_REFLECT(LVN_ODFINDITEM, &CTraderListView::OnFindItem)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CTraderListView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CTraderListView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CTraderListView::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CTraderListView::OnRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CTraderListView::OnBeginDrag)
    ON_NOTIFY(HDN_ITEMCHANGED, 0, &CTraderListView::OnHeaderItemChanged)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_COMMAND(ID_EDIT_COPY, &CTraderListView::OnCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CTraderListView::OnUpdateCopy)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CTraderListView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CTraderListView::OnUpdateSelectAll)
    ON_COMMAND(ID_FILE_PRINT, &CTraderListView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CTraderListView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CTraderListView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, &CTraderListView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_DIRECT, &CTraderListView::OnUpdatePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT_PREVIEW, &CTraderListView::OnUpdatePrint)
    ON_COMMAND(traderlist::AddCommand, &CTraderListView::OnAddTrader)
    ON_UPDATE_COMMAND_UI(traderlist::AddCommand, &CTraderListView::OnUpdateAdd)
    ON_COMMAND(traderlist::EditCommand, &CTraderListView::OnEditTrader)
    ON_UPDATE_COMMAND_UI(traderlist::EditCommand, &CTraderListView::OnUpdateEdit)
    ON_COMMAND(traderlist::DeleteCommand, &CTraderListView::OnDeleteTrader)
    ON_UPDATE_COMMAND_UI(traderlist::DeleteCommand, &CTraderListView::OnUpdateDelete)
    ON_COMMAND(traderlist::RefreshCommand, &CTraderListView::OnRefreshList)
    ON_COMMAND(traderlist::SettingsCommand, &CTraderListView::OnListSettings)
    ON_COMMAND_RANGE(traderlist::FilterRemoveAllCommand, traderlist::FilterRemoveCommand,
                     &CTraderListView::OnFilterCommand)
    ON_UPDATE_COMMAND_UI_RANGE(traderlist::FilterRemoveAllCommand, traderlist::FilterRemoveCommand,
                               &CTraderListView::OnUpdateFilterCommand)
    ON_COMMAND(traderlist::FilterToggleCommand, &CTraderListView::OnFilterToggle)
END_MESSAGE_MAP()

CTraderListView::CTraderListView()
{
    Widths.fill(-1);
    Filter.SetView(this);
    m_colors = traderlist::ThemeOf(SkinTheme);
}

CTraderListView::~CTraderListView()
{
    // The frame keeps a bare pointer to the view, set in OnInitialUpdate; it must not outlast the
    // view.
    if (Frame != nullptr)
        Frame->View = nullptr;
}

BOOL CTraderListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The list types are values of one bit field, not separate flags, so the old type is cleared
    // first: LVS_LIST (3) combined with LVS_REPORT (1) would stay 3. LVS_OWNERDATA has to be given
    // at creation, as a list cannot be switched to it later.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CQelListView::PreCreateWindow(cs);
}

void CTraderListView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // Frame stays null under any other kind of parent frame, hence the checks before its uses.
    Frame = dynamic_cast<CTraderListFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->View = this;
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The handle test keeps a second initial update from subclassing a header that is already
    // attached.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    LoadSettings();
    SetupColumns();
    ApplySkinTheme();
    if (Frame != nullptr && ListFont.GetSafeHandle() != nullptr && Frame->QuickSearchBox.GetSafeHwnd() != nullptr)
        Frame->QuickSearchBox.SetFont(&ListFont);
}

// ---------------------------------------------------------------- the rows

const CStationItem* CTraderListView::VisibleAt(int row) const
{
    return row >= 0 && row < VisibleCount() ? m_visible[static_cast<std::size_t>(row)] : nullptr;
}

// The listed records come first, then the store, which also finds records the filter leaves out.
// The pointer is borrowed: it lasts only as long as the view keeps that record, which a reply or
// an update may replace.
const CStationItem* CTraderListView::Find(const CStringA& station) const
{
    for (const Record& r : m_filtered)
        if (r->Station == station)
            return r.get();
    const auto found = m_store.find(Key(station));
    return found != m_store.end() ? found->second.get() : nullptr;
}

std::vector<CString> CTraderListView::StationNames() const
{
    std::vector<CString> names;
    names.reserve(m_filtered.size());
    for (const Record& r : m_filtered)
        names.emplace_back(r->Station);
    return names;
}

// Borrowed pointers in the order of m_filtered, not the sorted order on screen; rows hidden by the
// quick search are included.
std::vector<const CStationItem*> CTraderListView::StationRecords() const
{
    std::vector<const CStationItem*> records;
    records.reserve(m_filtered.size());
    for (const Record& r : m_filtered)
        records.push_back(r.get());
    return records;
}

// m_store is kept, so Find still answers for known traders while the new list is on its way.
void CTraderListView::ClearRows()
{
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().DeleteAllItems();
    m_visible.clear();
    m_cache.clear();
    m_filtered.clear();
    FirstPage = true;
    // A record asked for before the list starts over (a refresh, a new
    // login) may never come: the next Edit asks again.
    m_editsAsked.clear();
}

void CTraderListView::RebuildFilteredRows()
{
    // The held records include those the conditions of an earlier list let
    // out: only the records that pass the conditions now are listed.
    m_filtered.clear();
    const traderlist::CViewer viewer = Viewer();
    for (const auto& [id, record] : m_store)
        if (Filter.MatchesStation(*record, viewer))
            m_filtered.push_back(record);
    RebuildVisibleRows();
}

void CTraderListView::RebuildVisibleRows()
{
    m_visible.clear();
    const bool search = ShowQuickSearch && !QuickSearch.IsEmpty();
    // The search is a case-sensitive match anywhere in the id: AB finds XAB1 but not xab1. An
    // empty search lets every filtered record through.
    const CStringA wanted(QuickSearch);
    for (const Record& r : m_filtered)
        if (!search || std::strstr(r->Station.GetString(), wanted.GetString()) != nullptr)
            m_visible.push_back(r.get());
    // The entries keep their strings' room: a rebuild of the same rows
    // allocates nothing.
    m_cache.resize(m_visible.size());
    for (CacheEntry& entry : m_cache)
        entry.Filled = false;
    // LVSICF_NOSCROLL keeps the scroll position when the count changes.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(VisibleCount(), LVSICF_NOSCROLL);
    // While the sort is deferred the rows stay in the order of m_filtered, and the caller has to
    // sort them afterwards.
    if (!m_deferSort)
        SortRows(m_sortColumn, m_ascending);
}

void CTraderListView::ReloadVisibleRows()
{
    if (GetSafeHwnd() == nullptr) {
        RebuildVisibleRows();
        return;
    }
    // Drawing is off so that the emptied list is never seen between the two steps. Turning it on
    // again repaints nothing by itself, hence the Invalidate.
    SetRedraw(FALSE);
    GetListCtrl().DeleteAllItems();
    RebuildVisibleRows();
    SetRedraw(TRUE);
    Invalidate();
}

bool CTraderListView::TakeEditAsk(const CStringA& station, bool emptyRecord)
{
    auto ask = std::find(m_editsAsked.begin(), m_editsAsked.end(), station);
    // An empty answer that names no asked trader still answers one ask:
    // the oldest goes, so that no ask waits for ever.
    if (ask == m_editsAsked.end() && emptyRecord && !m_editsAsked.empty())
        ask = m_editsAsked.begin();
    if (ask == m_editsAsked.end())
        return false;
    // Only one ask is ended: with A, B, A waiting, a record for A leaves B, A.
    m_editsAsked.erase(ask);
    return true;
}

void CTraderListView::OnStationListReply(CStationListRplyMsg& reply)
{
    // Another station's list: the assigned traders the station page asked
    // for.
    if ((reply.Flags & traderlist::FullRecordReplyBit) == 0 && reply.Station != LoginId()) {
        // Without an open sheet there is no page to take the list, and it is dropped.
        if (m_pages != nullptr)
            m_pages->Station.OnAssignedTradersReply(reply);
        return;
    }
    // The records belong to the view from here: the reply lets them go.
    std::vector<std::unique_ptr<CStationItem>> records;
    records.reserve(static_cast<std::size_t>(reply.GetStationItemCount()));
    // Until ReleaseAll below, the records have two owners; a return between the two steps would
    // free them twice.
    for (const auto& item : reply.StationItems)
        records.emplace_back(item.get());
    reply.StationItems.ReleaseAll();

    if ((reply.Flags & traderlist::FullRecordReplyBit) != 0) {
        // A full record answers the import or the edit that asked for it,
        // also when it holds nothing (the trader has gone meanwhile); an
        // edit's record that comes during an import stays the edit's.
        const bool forImport =
            m_importPending
            && (reply.Station == m_importName
                || std::find(m_editsAsked.begin(), m_editsAsked.end(), reply.Station) == m_editsAsked.end());
        // With an import waiting for X and an edit for Y, a reply for Y goes to the edit, while X,
        // or an id nobody asked for, goes to the import. An import's reply leaves the edit asks
        // untouched.
        const bool asked = !forImport && TakeEditAsk(reply.Station, records.empty());
        if (records.empty()) {
            // The trader asked for is not there: an import ends here.
            if (forImport)
                OnImportRecord(nullptr);
            return;
        }
        // Just the first record is used; any others are freed with the vector.
        Record full(records.front().release());
        for (Record& row : m_filtered)
            if (row->Station == reply.Station) {
                // List and store must share the new object. The rebuild follows at once because
                // m_visible still points to the replaced one.
                row = full;
                if (auto found = m_store.find(Key(reply.Station)); found != m_store.end())
                    found->second = full;
                RebuildVisibleRows();
                break;
            }
        if (forImport) {
            OnImportRecord(full);
            return;
        }
        if (asked) {
            m_recordsToEdit.push_back(full);
            OpenEditSheet();
        }
        return;
    }

    if (reply.Station != LoginId())
        return; // another asker's page (the station page's, above)
    if (!m_pagesAsked.empty()) {
        // Answers come in the order asked, so the front entry tells the load of this page. If a
        // refresh started load 2 while a page of load 1 was out, the queue is 1, 2: the first
        // answer takes 1 and is dropped, the second takes 2 and is used.
        const unsigned load = m_pagesAsked.front();
        m_pagesAsked.pop_front();
        if (load != m_load)
            return; // a page of a load a newer one replaced
    }
    m_requestPending = false;
    // From here drawing stays off across the middle pages; it comes on for the first page's
    // display and again at the last page.
    SetRedraw(FALSE);
    if (FirstPage)
        m_filtered.clear();
    // Marks where this page's records begin, so that a middle page appends just its own rows
    // below.
    const std::size_t keptBefore = m_filtered.size();
    CStringA last;
    const bool manager = LoginType() == _T('M');
    const traderlist::CViewer viewer = Viewer();
    for (auto& r : records) {
        // Noted before the tests, since the next page must be asked after the last id received,
        // even if that record is not listed. If A1, A2, A3 come and A3 is filtered out, the next
        // request still starts after A3.
        last = r->Station;
        // A manager's list keeps only records of type T. Records skipped here stay in the vector
        // and are freed on return.
        if (manager && r->StationType != 'T')
            continue;
        if (!Filter.MatchesStation(*r, viewer))
            continue;
        // Releasing empties the pointer but not its slot, so records.size() below is still the
        // number the server sent.
        Record kept(r.release());
        m_store[Key(kept->Station)] = kept;
        m_filtered.push_back(std::move(kept));
    }
    // FirstPage is set again so that the next load starts by clearing m_filtered.
    if (traderlist::IsLastPage(static_cast<int>(records.size()), reply.RecordCnt, last, m_askedAfter)) {
        FirstPage = true;
        SetRedraw(TRUE);
        Invalidate();
        // One sort for the whole list.
        m_deferSort = true;
        RebuildVisibleRows();
        m_deferSort = false;
        // Sorts in the present column and direction, and paints at once.
        Resort();
        return;
    }
    // The next page is asked for before this one is shown, so the wait for the server overlaps the
    // drawing.
    if (Frame != nullptr)
        Frame->RequestStationList(CString(last));
    // The first page is sorted and painted straight away, so the user has rows to look at while
    // the rest loads. UpdateWindow must come before drawing is turned off again.
    if (FirstPage) {
        FirstPage = false;
        RebuildVisibleRows();
        SetRedraw(TRUE);
        Invalidate();
        UpdateWindow();
        SetRedraw(FALSE);
        return;
    }
    // The pages between the first and the last are not shown: their rows
    // join the visible ones unsorted and are sorted once the list is
    // complete.
    const bool search = ShowQuickSearch && !QuickSearch.IsEmpty();
    const CStringA wanted(QuickSearch);
    for (std::size_t i = keptBefore; i < m_filtered.size(); ++i)
        if (!search || std::strstr(m_filtered[i]->Station.GetString(), wanted.GetString()) != nullptr)
            m_visible.push_back(m_filtered[i].get());
    m_cache.resize(m_visible.size());
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(VisibleCount(), LVSICF_NOSCROLL);
}

// The bare pointers go first, while the records their test reads are still owned by m_filtered or
// m_store. The cache is not touched, so a rebuild has to follow.
void CTraderListView::Remove(const CStringA& station)
{
    m_visible.erase(std::remove_if(m_visible.begin(), m_visible.end(),
                                   [&](const CStationItem* r) { return r->Station == station; }),
                    m_visible.end());
    m_filtered.erase(std::remove_if(m_filtered.begin(), m_filtered.end(),
                                    [&](const Record& r) { return r->Station == station; }),
                     m_filtered.end());
    m_store.erase(Key(station));
}

void CTraderListView::OnStationUpdate(const CStationMaintRqstMsg& update)
{
    // Deletions are taken for any login, before the tests of whose update it is.
    if (update.Action == 'D') {
        Remove(update.Station);
        RebuildVisibleRows();
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        return;
    }
    const CStringA own = LoginId();
    const TCHAR type = LoginType();
    const bool ownRecord = update.Station == own;
    const bool byOwn = update.OriginPid == own;
    // Only an S login follows every station; others take changes to their own record and changes
    // they sent themselves.
    if (type != _T('S') && !ownRecord && !byOwn)
        return;
    if (type == _T('M') && ownRecord && !byOwn) {
        if (m_sheet != nullptr) {
            ShowAppMessageBox(this, _T("Settings changed. The window needs to be reloaded."), _T("Reload"),
                              MB_OK | MB_ICONINFORMATION);
            if (m_sheet->GetSafeHwnd() != nullptr)
                m_sheet->EndDialog(IDCANCEL);
        }
        // When somebody else changed the manager's own record, the list is not patched: an open
        // sheet is cancelled, the rows are dropped and the list is asked for from its first page.
        ClearRows();
        if (Frame != nullptr)
            Frame->RequestStationList(CString());
        return;
    }
    Record record;
    // A listed record is updated in place, so pointers to it stay valid. One that the filter had
    // kept out is not found here and gets a new object, which lets a change bring a trader into
    // the list.
    for (const Record& r : m_filtered)
        if (r->Station == update.Station)
            record = r;
    if (record == nullptr) {
        record = std::make_shared<CStationItem>();
        m_filtered.push_back(record);
    }
    // Copies only the shared record fields; the routing entries are handled apart below.
    static_cast<CStationRecordFields&>(*record) = update;
    // An update with no routing entries and NoDest unset leaves the old routes alone; with NoDest
    // set it clears them. The entries are copied because the update is const and keeps its own.
    if (update.NoDest || !update.RoutingItems.IsEmpty()) {
        record->RoutingItems.RemoveAll();
        for (const auto& item : update.RoutingItems)
            record->RoutingItems.Add(new CRoutingItem(*item));
    }
    // The filter is asked after the copy, as it must judge the new values. If the record drops
    // out, the local pointer keeps it alive until the rebuild has replaced m_visible.
    if (!Filter.MatchesStation(*record, Viewer()))
        m_filtered.erase(std::remove(m_filtered.begin(), m_filtered.end(), record), m_filtered.end());
    // The store may hold an older object for this id; it has to share the one just updated.
    if (auto found = m_store.find(Key(update.Station)); found != m_store.end())
        found->second = record;
    RebuildVisibleRows();
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}
