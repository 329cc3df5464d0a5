// The maintenance commands: Add, Edit, Delete and Refresh, the trader
// settings sheet they run, the request built from its pages, and the
// General page's import through the connect server.
#include "FrontEnd/Manager/admin/traders/TlBillingPages.h"
#include "FrontEnd/Manager/admin/traders/TlGeneralPage.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"
#include "FrontEnd/Manager/admin/traders/TraderListRequests.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Messages/CommissionMsgs.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

namespace {

CFamilyContext* Global() { return CFamilyContext::Instance(); }
bool LoggedInSuper() { return Global() != nullptr && Global()->StationType == _T('S'); }

using traderlist::Loaded;

// The pointers to one run's sheet and pages, cleared whatever way it ends.
class CSheetRun {
public:
    CSheetRun(CTlPages*& pages, CTlSettingsSheet*& sheet, CTlPages& p, CTlSettingsSheet& s)
        : m_pages(pages), m_sheet(sheet)
    {
        m_pages = &p;
        m_sheet = &s;
    }
    ~CSheetRun()
    {
        m_pages = nullptr;
        m_sheet = nullptr;
    }
    CSheetRun(const CSheetRun&) = delete;
    CSheetRun& operator=(const CSheetRun&) = delete;

private:
    CTlPages*& m_pages;
    CTlSettingsSheet*& m_sheet;
};

// The two required firms of a request whose sheet has closed: the
// Compliance page's values go out even when the page was not in the sheet
// (those of the record, none on Add), and an empty one stops the request.
bool FirmsGiven(CWnd* owner, const CStationMaintRqstMsg& request)
{
    const struct {
        const CStringA& firm;
        const wchar_t* text;
    } required[] = {{request.Firm, L"Firm field required (Compliance page)."},
                    {request.Firm2, L"Firm2 field required (Compliance page)."}};
    for (const auto& r : required)
        if (CTlCompPg::Cleaned(CString(r.firm)).IsEmpty()) {
            ShowAppMessageBox(owner, r.text, _T("Trader Maintenance Error"), MB_OK | MB_ICONWARNING);
            return false;
        }
    return true;
}

} // namespace

void CTraderListView::OnUpdateAdd(CCmdUI* pCmdUI) { pCmdUI->Enable(LoggedInSuper()); }

void CTraderListView::OnUpdateEdit(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedCount() == 1); }

void CTraderListView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    const CStationItem* row = VisibleAt(GetSafeHwnd() != nullptr ? GetListCtrl().GetSelectionMark() : -1);
    pCmdUI->Enable(row != nullptr && SelectedCount() == 1 && row->Station != "DEFAULT" && LoggedInSuper());
}

void CTraderListView::OnRefreshList()
{
    ClearRows();
    if (Frame != nullptr)
        Frame->RequestStationList(CString());
}

bool CTraderListView::BuildMaintRequest(CTlPages& pages, CStationMaintRqstMsg& request, bool showErrors)
{
    // The record's values are the pages' starting values (none for Add):
    // what no page changes goes back as it came. The firms were checked by
    // the sheet while the Compliance page was in it; once the sheet has
    // closed, FirmsGiven checks them for every Add and Edit.
    if (pages.General->Record != nullptr)
        static_cast<CStationRecordFields&>(request) = *pages.General->Record;
    pages.General->FillRequest(request);
    pages.Permissions.FillRequest(request);
    // A Super Manager's request carries every right; the page itself keeps
    // what it shows, so that after a refused OK a type changed from 'S'
    // sends only its boxes.
    const std::vector<int> superShown = pages.Super.Checks;
    const int acctMaintShown = pages.Super.AllowAcctMaint;
    if (pages.General->StationTypeCode == _T('S'))
        pages.Super.GrantAll();
    pages.Account.FillRequest(request);
    request.NoStation = pages.Station.NoStations;
    request.EntitledStations.clear();
    if (pages.General->StationTypeCode != _T('S'))
        request.EntitledStations = pages.Station.Stations;
    pages.Commission.FillRequest(request);
    // The routing entries go into the request (and come back when it is
    // refused, so that the next OK sends them).
    request.NoDest = pages.Routing.NoDestinations;
    request.RoutingItems.RemoveAll();
    for (auto& entry : pages.Routing.Entries)
        request.RoutingItems.Add(entry.release());
    pages.Routing.Entries.clear();
    // The entitlement words start from the record's: the page changes only
    // its own bits.
    pages.Quote.FillRequest(request);
    pages.ExtQuote.FillRequest(request);
    pages.Super.FillRequest(request, request.AllowAcctMaint);
    pages.Super.Checks = superShown;
    pages.Super.AllowAcctMaint = acctMaintShown;
    pages.Billing.FillRequest(request);
    pages.Compliance.FillRequest(request);
    pages.Trainee.FillRequest(request);
    pages.WebMobile.FillRequest(request);
    pages.Profile.FillRequest(request);
    request.LoginServerItems.RemoveAll();
    pages.Connections.FillRequest(request);
    // A text the protocol cannot carry ('~') is refused here, not on the way.
    CStringA frame;
    if (!request.QelEncode(frame)) {
        GiveRoutingBack(pages, request);
        if (showErrors)
            ShowAppMessageBox(this, _T("A text holds a character that cannot be sent ('~')."),
                              _T("Trader Maintenance Error"), MB_OK | MB_ICONWARNING);
        return false;
    }
    return true;
}

void CTraderListView::GiveRoutingBack(CTlPages& pages, CStationMaintRqstMsg& request)
{
    for (const auto& entry : request.RoutingItems)
        pages.Routing.Entries.emplace_back(entry.get());
    request.RoutingItems.ReleaseAll();
}

bool CTraderListView::MaySendInClear(const CStationMaintRqstMsg& request, const CStationItem* record)
{
    // A password and profile data that are new or changed leave in clear
    // only when the administrator agrees; what the edit's record brought
    // goes back as it came.
    CFamilyContext* global = Global();
    if (global == nullptr || global->ServerSocket == nullptr || global->ServerSocket->IsSsl()
        || !traderlist::CarriesPrivateData(request, record))
        return true;
    return ShowAppMessageBox(this,
                             _T("The connection to the server is not encrypted. Send the trader's password and ")
                             _T("profile data anyway?"),
                             _T("Trader Maintenance"), MB_YESNO | MB_ICONWARNING)
           == IDYES;
}

void CTraderListView::AddSheetPages(CTlSettingsSheet& sheet, CTlPages& pages)
{
    AddSettingsPages(sheet, pages, OwnStationOverride ? OwnStationOverride() : OwnStation());
}

bool CTraderListView::RunSheet(const CStationItem* record, CStationMaintRqstMsg& request)
{
    CString caption;
    if (record == nullptr)
        caption = Loaded(traderlist::IdsAddTrader, _T("Add Trader"));
    else
        caption.Format(Loaded(traderlist::IdsEditTrader, _T("Edit Trader [%s]")), CString(record->Station).GetString());
    CTlPages pages(this, record);
    CTlSettingsSheet sheet(caption, this);
    AddSheetPages(sheet, pages);
    // Asked while the sheet is open: No leaves it open with every entry.
    sheet.CheckOk = [&] {
        if (!BuildMaintRequest(pages, request, true))
            return false;
        if (MaySendInClear(request, record))
            return true;
        GiveRoutingBack(pages, request);
        return false;
    };
    INT_PTR answer = IDCANCEL;
    {
        const CSheetRun run(m_pages, m_sheet, pages, sheet);
        CFamilyContext* global = Global();
        answer = global != nullptr ? global->DoModalSheet(sheet) : IDCANCEL;
    }
    Imported = false;
    // The pages may point into the imported record until here.
    m_importRecord.reset();
    // The request is complete when the sheet's OK let it close.
    return answer == IDOK;
}

void CTraderListView::OnAddTrader()
{
    if (Frame != nullptr)
        Frame->SetStatusText(Loaded(traderlist::IdsReady, _T("Ready")));
    if (m_sheet != nullptr || !LoggedInSuper())
        return;
    CStationMaintRqstMsg request;
    if (!RunSheet(nullptr, request))
        return;
    for (int row = 0; row < VisibleCount(); ++row)
        if (m_visible[static_cast<std::size_t>(row)]->Station == request.Station) {
            CListCtrl& list = GetListCtrl();
            list.SetItemState(-1, 0, LVIS_SELECTED);
            list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list.EnsureVisible(row, FALSE);
            CString text;
            text.Format(Loaded(traderlist::IdsExists, _T("Trader %s already exists")),
                        CString(request.Station).GetString());
            ShowAppMessageBox(this, text, Loaded(traderlist::IdsExistsCaption, _T("Trader Exists")),
                              MB_OK | MB_ICONINFORMATION);
            return;
        }
    if (!FirmsGiven(this, request))
        return;
    request.Action = 'A';
    SendMaintRequest(request);
}

void CTraderListView::OnEditTrader()
{
    // Each edit asks for its record; a second one before the first record
    // came gets its own sheet after the first one's.
    if (m_sheet != nullptr || Frame == nullptr)
        return;
    const CStationItem* row = VisibleAt(FirstSelected());
    if (row == nullptr)
        return;
    CStationListRqstMsg request;
    traderlist::FillRecordRequest(request, row->Station);
    if (Frame->SendRequest(request))
        m_editsAsked.push_back(row->Station);
}

void CTraderListView::OpenEditSheet()
{
    if (Frame != nullptr)
        Frame->SetStatusText(Loaded(traderlist::IdsReady, _T("Ready")));
    // A record that comes while a sheet is open waits until it closes.
    if (m_sheet != nullptr)
        return;
    while (!m_recordsToEdit.empty()) {
        const Record record = m_recordsToEdit.front();
        m_recordsToEdit.pop_front();
        CStationMaintRqstMsg request;
        if (!RunSheet(record.get(), request) || !FirmsGiven(this, request))
            continue;
        request.Action = 'C';
        SendMaintRequest(request);
    }
}

bool CTraderListView::SendMaintRequest(CStationMaintRqstMsg& request)
{
    CFamilyContext* global = Global();
    if (global == nullptr || Frame == nullptr || !StampServerRequest(global->Global(), request, Frame))
        return false;
    request.MsgVersion = traderlist::MaintVersion;
    request.OriginPid = CStringA(global->EffectiveTraderId());
    request.OriginHostName = request.SourceHostName;
    request.OriginIp = request.SourceIp;
    return global->SendToServer(&request);
}

void CTraderListView::OnDeleteTrader()
{
    if (Frame != nullptr)
        Frame->SetStatusText(Loaded(traderlist::IdsReady, _T("Ready")));
    if (SelectedCount() != 1 || !LoggedInSuper())
        return;
    const CStationItem* row = VisibleAt(GetListCtrl().GetSelectionMark());
    if (row == nullptr || row->Station == "DEFAULT")
        return;
    CString text;
    text.Format(Loaded(traderlist::IdsConfirmDelete, _T("Are you sure you want to delete trader '%s'?")),
                CString(row->Station).GetString());
    if (ShowAppMessageBox(this, text, Loaded(traderlist::IdsConfirmDeleteCaption, _T("Confirm Delete")),
                          MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    CStationMaintRqstMsg request;
    request.Action = 'D';
    request.Station = row->Station;
    SendMaintRequest(request);
}

// ------------------------------------------------------------ the import

void CTraderListView::StartImport(const CStringA& station)
{
    m_importPending = true;
    m_importName = station;
    BeginWaitCursor();
    CStationListRqstMsg request;
    traderlist::FillRecordRequest(request, station);
    if (Frame == nullptr || !Frame->SendRequest(request))
        EndImport();
}

void CTraderListView::EndImport()
{
    if (!m_importPending)
        return;
    m_importPending = false;
    // The import's record stays while the sheet runs: the pages point at
    // it.
    EndWaitCursor();
}

void CTraderListView::OnImportRecord(const Record& record)
{
    CTlGeneralPage* page = m_pages != nullptr ? m_pages->General.get() : nullptr;
    if (page == nullptr) {
        EndImport();
        return;
    }
    // The record asked for, whether or not the list shows it; none, or an
    // id in another letter case, is not the trader asked for.
    if (record == nullptr || record->Station != m_importName) {
        ShowAppMessageBox(page, Loaded(traderlist::IdsMissingTrader, _T("Missing trader information.")),
                          Loaded(traderlist::IdsError, _T("Error")), MB_OK | MB_ICONWARNING);
        EndImport();
        return;
    }
    m_importRecord = record;
    if (!page->ImportTraderSettings(*record)) {
        EndImport();
        return;
    }
    CPropDestListRqstMsg request;
    if (Frame == nullptr || !Frame->SendRequest(request))
        EndImport();
}

void CTraderListView::OnDestinationListReply(const CPropDestListRplyMsg& reply)
{
    CTlGeneralPage* page = m_pages != nullptr ? m_pages->General.get() : nullptr;
    if (page == nullptr)
        return;
    if (!m_importPending) {
        m_pages->Routing.OnDestinationListReply(reply);
        return;
    }
    page->ImportRoutingDestinations(reply);
    CCommListRqstMsg request;
    request.Station = m_importName;
    if (Frame == nullptr || !Frame->SendRequest(request))
        EndImport();
}

void CTraderListView::OnCommissionListReply(const CCommListRplyMsg& reply)
{
    CTlGeneralPage* page = m_pages != nullptr ? m_pages->General.get() : nullptr;
    if (page == nullptr)
        return; // no sheet: dropped
    if (!m_importPending) {
        m_pages->Commission.OnCommListReply(reply);
        return;
    }
    page->ImportCommissionList(reply);
    Imported = true;
    EndImport();
}

void CTraderListView::OnUpdateFilterCommand(CCmdUI* pCmdUI)
{
    const UINT id = pCmdUI->m_nID;
    const bool column = FilterColumn >= 0 && FilterColumn < traderlist::DataColumns;
    bool on = true;
    if (id == traderlist::FilterEditCommand)
        on = column;
    else if (id == traderlist::FilterRemoveCommand)
        on = column && Filter.HasCondition(FilterColumn);
    else if (id == traderlist::FilterRemoveAllCommand)
        on = Filter.HasConditions();
    pCmdUI->Enable(on);
}
