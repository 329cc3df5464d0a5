/*
 * Edits a station's login servers in one list per row of ServerLists and puts the result into a
 * maintenance request. LoadFromRecord copies m_source to Servers and the lists, or fills the lists
 * from the saved defaults when there is no source. The commands then change only the lists,
 * working on the one last clicked (m_current), and OnKillActive rebuilds Servers from them.
 * FillRequest sends Servers, so the page must be left before it for the last edits to count. Each
 * row's item data holds the resolved address, which SortList and IsConnectionInList rely on.
 */
#include "FrontEnd/Manager/admin/traders/TlConnectionsPg.h"

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/admin/traders/TraderListIds.h"

#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/login/NewConnectionDlg.h"
#include "FrontEnd/Manager/core/app/session/SessionSupport.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/trading/listkit/ListMenus.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/FrameWnd.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cstdlib>
#include <cwchar>

namespace traderlist {

// The row index is also the index into m_lists and the value of m_current. The CS row must stay
// first, because ServerListOf returns 0 for it and searches the regions from 1.
const std::array<ServerList, ServerListCount> ServerLists = {{
    {2295, "CS", "", _T("CS_"), 6704, _T("Are you sure you want to delete all of the CS connections?")},
    {2296, "QCS", "NA", _T("QCS_NA"), 6705, _T("Are you sure you want to delete all of the QCS (North America) connections?")},
    {2297, "QCS", "LA", _T("QCS_LA"), 6706, _T("Are you sure you want to delete all of the QCS (Latin America) connections?")},
    {2298, "QCS", "ASIA", _T("QCS_ASIA"), 6707, _T("Are you sure you want to delete all of the QCS (Asia) connections?")},
    {2299, "QCS", "EUROPE", _T("QCS_EUROPE"), 6708, _T("Are you sure you want to delete all of the QCS (Europe) connections?")},
    {2300, "QCS", "OPT", _T("QCS_OPT"), 6709, _T("Are you sure you want to delete all of the QCS (Options) connections?")},
}};

// Reads "address:port" pieces separated by commas and skips the ones it cannot use instead of
// failing: "a:1,,b:99999,c:22," gives a:1 and c:22.
std::vector<ServerAddress> ParseServerDefaults(const CString& whole)
{
    std::vector<ServerAddress> rows;
    CString value = whole.Left(511);
    // A piece the length limit cuts would come back with part of its port
    // ("host:4001" as "host:40"): it is dropped with the rest.
    if (whole.GetLength() > value.GetLength() && whole[value.GetLength()] != _T(','))
        value = value.Left(value.ReverseFind(_T(',')) + 1);
    int start = 0;
    while (start < value.GetLength()) {
        int comma = value.Find(_T(','), start);
        if (comma < 0)
            comma = value.GetLength();
        const CString piece = value.Mid(start, comma - start);
        start = comma + 1;
        const int colon = piece.Find(_T(':'));
        // Skips a piece with no colon, with an empty address, or with an address of more than 49
        // characters.
        if (colon <= 0 || colon > 49)
            continue;
        const CString port = piece.Mid(colon + 1).Trim();
        wchar_t* end = nullptr;
        const long number = std::wcstol(port.GetString(), &end, 10);
        // An end pointer still at the start means there were no digits. Text after the digits is
        // ignored, so "4001x" counts as 4001, and a number too large for long comes back as its
        // maximum and fails the range test.
        if (port.IsEmpty() || end == port.GetString() || number < 0 || number > 65535)
            continue;
        rows.push_back({piece.Left(colon), static_cast<int>(number)});
    }
    return rows;
}

CString FormatServerDefaults(const std::vector<ServerAddress>& rows)
{
    CString value;
    for (const ServerAddress& row : rows) {
        CString piece;
        // Each piece ends with a comma, the last one too; ParseServerDefaults stops there without
        // an extra entry.
        piece.Format(_T("%s:%d,"), row.Address.GetString(), row.Port);
        value += piece;
    }
    return value;
}

// A CS server goes to the first list whatever its region. The others are placed by region alone,
// and a region without a list, including an empty one, gives -1, which ShowEntries takes as "keep
// but do not show".
int ServerListOf(const CLoginServerItem& server)
{
    if (server.ServerType == "CS")
        return 0;
    for (int i = 1; i < ServerListCount; ++i)
        if (server.Region == ServerLists[i].Region)
            return i;
    return -1;
}

} // namespace traderlist

namespace {

CString LastStateIni()
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

int CALLBACK ByAddressValue(LPARAM a, LPARAM b, LPARAM)
{
    // Compared as unsigned values and not by subtraction, which could overflow an int: 0xC0A80001
    // sorts after 0x0A000001, although it would be negative as a signed number.
    const auto x = static_cast<DWORD>(a), y = static_cast<DWORD>(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CTlConnectionsPg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(CTlConnectionsPg::IdEdit, &CTlConnectionsPg::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(CTlConnectionsPg::IdDelete, &CTlConnectionsPg::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(CTlConnectionsPg::IdDeleteAll, &CTlConnectionsPg::OnUpdateDeleteAll)
END_MESSAGE_MAP()

CTlConnectionsPg::CTlConnectionsPg(const CStationItem* record) : CPropertyPage(TemplateId)
{
    if (record == nullptr)
        return;
    // Tells a record without servers, which shows empty lists, from no record at all, which shows
    // the saved defaults.
    m_hasSource = true;
    for (const auto& server : record->LoginServerItems)
        m_source.push_back(std::make_unique<CLoginServerItem>(*server));
}

void CTlConnectionsPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < traderlist::ServerListCount; ++i)
        DDX_Control(pDX, traderlist::ServerLists[i].Id, m_lists[static_cast<std::size_t>(i)]);
}

void CTlConnectionsPg::AddRow(CListCtrl& list, const CString& address, int port)
{
    const int row = list.InsertItem(list.GetItemCount(), address);
    CString text;
    text.Format(_T("%d"), port);
    list.SetItemText(row, 1, text);
    // Rows are sorted and compared by this number, so it must be set together with the address
    // text.
    list.SetItemData(row, ResolveHostToIp(address, true));
}

void CTlConnectionsPg::SortList(CListCtrl& list)
{
    CWaitCursor wait;
    list.SortItems(ByAddressValue, 0);
}

BOOL CTlConnectionsPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CRect client;
    m_lists[0].GetClientRect(&client);
    // Room is left for a vertical scroll bar, so the columns still fit once it appears. Of 200
    // remaining pixels the port gets 40 and the address 160.
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int port = width / 5;
    for (CQelListCtrl& list : m_lists) {
        list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        list.InsertColumn(0, _T("IP/Domain"), LVCFMT_LEFT, width - port);
        list.InsertColumn(1, traderlist::PageText(traderlist::IdsPort, _T("Port")), LVCFMT_LEFT, port);
    }
    LoadFromRecord();
    // From here on FillRequest writes the servers; before, it leaves the request as it is.
    m_shown = true;
    return TRUE;
}

void CTlConnectionsPg::LoadFromRecord()
{
    Servers.clear();
    // ShowEntries only appends to m_unshown, so without this a reload would keep the old entries
    // and send them twice.
    m_unshown.clear();
    if (!m_hasSource) {
        RestoreDefaults();
        return;
    }
    for (const auto& server : m_source)
        Servers.push_back(std::make_unique<CLoginServerItem>(*server));
    ShowEntries();
}

void CTlConnectionsPg::ShowEntries()
{
    for (CQelListCtrl& list : m_lists)
        list.DeleteAllItems();
    for (const auto& server : Servers) {
        const int index = traderlist::ServerListOf(*server);
        // Kept aside so that OnKillActive can add it back; rebuilding Servers from the lists alone
        // would lose it.
        if (index < 0)
            m_unshown.push_back(std::make_unique<CLoginServerItem>(*server));
        else
            AddRow(List(index), CString(server->Ip), server->Port);
    }
    for (CQelListCtrl& list : m_lists)
        SortList(list);
}

// Copies the source's servers, so the source need not outlive the call. The lists are not touched
// here: Reload makes the next OnSetActive show them, which replaces what they held.
void CTlConnectionsPg::SetImportedServers(const CStationItem& source)
{
    m_source.clear();
    for (const auto& server : source.LoginServerItems)
        m_source.push_back(std::make_unique<CLoginServerItem>(*server));
    m_hasSource = true;
    Reload = true;
}

BOOL CTlConnectionsPg::OnSetActive()
{
    if (Reload && GetSafeHwnd() != nullptr) {
        Reload = false;
        LoadFromRecord();
    }
    return CPropertyPage::OnSetActive();
}

BOOL CTlConnectionsPg::OnKillActive()
{
    UpdateData(TRUE);
    // Servers is rebuilt from nothing, so deleted rows vanish and edited ones are not doubled.
    // Type and region come from the list a row stands in, and the order becomes that of
    // ServerLists, not that of the record.
    Servers.clear();
    for (int i = 0; i < traderlist::ServerListCount; ++i) {
        CListCtrl& list = List(i);
        for (int row = 0; row < list.GetItemCount(); ++row) {
            auto entry = std::make_unique<CLoginServerItem>();
            entry->ServerType = traderlist::ServerLists[i].ServerType;
            entry->Region = traderlist::ServerLists[i].Region;
            entry->Ip = CStringA(list.GetItemText(row, 0));
            entry->Port = static_cast<int>(std::wcstol(list.GetItemText(row, 1).GetString(), nullptr, 10));
            Servers.push_back(std::move(entry));
        }
    }
    // The entries of regions the page does not show go back as they came.
    for (const auto& kept : m_unshown)
        Servers.push_back(std::make_unique<CLoginServerItem>(*kept));
    return CPropertyPage::OnKillActive();
}

void CTlConnectionsPg::FillRequest(CStationMaintRqstMsg& request)
{
    if (!m_shown)
        return;
    // Follows the lists as the page was last left.
    NoLoginServer = Servers.empty();
    request.NoLoginServer = NoLoginServer;
    request.LoginServerItems.RemoveAll();
    // The request gets its own copies, because Servers keeps owning its entries and may be sent
    // again.
    for (const auto& server : Servers)
        request.LoginServerItems.Add(new CLoginServerItem(*server));
}

// Replaces the rows of every list, not only the current one. Servers stays as it was until
// OnKillActive reads the lists.
void CTlConnectionsPg::RestoreDefaults()
{
    const CString ini = LastStateIni();
    for (int i = 0; i < traderlist::ServerListCount; ++i) {
        CListCtrl& list = List(i);
        list.DeleteAllItems();
        const CString value = GetPrivateProfileString(_T("StationManager"), traderlist::ServerLists[i].Key, _T(""), ini);
        for (const traderlist::ServerAddress& row : traderlist::ParseServerDefaults(value))
            AddRow(list, row.Address, row.Port);
        SortList(list);
    }
}

void CTlConnectionsPg::SaveDefaults()
{
    // Stores the lists as they stand, including edits not yet collected in Servers. An empty list
    // writes an empty value, so restoring it later gives an empty list.
    const CString ini = LastStateIni();
    for (int i = 0; i < traderlist::ServerListCount; ++i) {
        CListCtrl& list = List(i);
        std::vector<traderlist::ServerAddress> rows;
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows.push_back({list.GetItemText(row, 0),
                            static_cast<int>(std::wcstol(list.GetItemText(row, 1).GetString(), nullptr, 10))});
        WritePrivateProfileString(_T("StationManager"), traderlist::ServerLists[i].Key,
                                  traderlist::FormatServerDefaults(rows), ini);
    }
    ShowAppMessageBox(this, traderlist::PageText(traderlist::IdsDefaultsSaved, _T("Defaults saved.")),
                      traderlist::PageText(traderlist::IdsConnectionsCaption, _T("Trader List - Connections")),
                      MB_OK | MB_ICONINFORMATION);
}

CListCtrl* CTlConnectionsPg::Current()
{
    // The range check also protects the indexing of ServerLists in OnDeleteAll, which uses
    // m_current after this has returned a list.
    return m_current >= 0 && m_current < traderlist::ServerListCount ? &List(m_current) : nullptr;
}

bool CTlConnectionsPg::OneMarked(CListCtrl& list) const
{
    // Both tests are needed: the commands act on the selection mark, which must be a valid row,
    // and on one row only.
    return list.GetSelectedCount() == 1 && list.GetSelectionMark() >= 0;
}

void CTlConnectionsPg::OnAdd()
{
    CListCtrl* list = Current();
    if (list == nullptr)
        return;
    CNewConnectionDlg dialog(this, this);
    dialog.AddMode = true;
    if (dialog.DoModal() != IDOK)
        return;
    AddRow(*list, dialog.Address, dialog.Port);
    // AddRow appends at the end, so the order has to be restored.
    SortList(*list);
}

bool CTlConnectionsPg::IsConnectionInList(DWORD address, int port) const
{
    // Current is not const, hence the cast; nothing is changed here. Without a current list or its
    // window, no connection counts as present.
    CListCtrl* list = const_cast<CTlConnectionsPg*>(this)->Current();
    if (list == nullptr || list->GetSafeHwnd() == nullptr)
        return false;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (static_cast<DWORD>(list->GetItemData(row)) == address
            && static_cast<int>(std::wcstol(list->GetItemText(row, 1).GetString(), nullptr, 10)) == port)
            return true;
    return false;
}

void CTlConnectionsPg::OnEdit()
{
    CListCtrl* list = Current();
    if (list == nullptr || !OneMarked(*list))
        return;
    const int row = list->GetSelectionMark();
    CNewConnectionDlg dialog(this, this);
    dialog.AddMode = false;
    dialog.Address = list->GetItemText(row, 0);
    dialog.Port = static_cast<int>(std::wcstol(list->GetItemText(row, 1).GetString(), nullptr, 10));
    if (dialog.DoModal() != IDOK)
        return;
    list->SetItemText(row, 0, dialog.Address);
    // The item data must follow the new address, or the row would be sorted and compared by the
    // old one.
    list->SetItemData(row, ResolveHostToIp(dialog.Address, true));
    CString port;
    port.Format(_T("%d"), dialog.Port);
    list->SetItemText(row, 1, port);
    // Sorting comes last because it can move the row and make its index stale.
    SortList(*list);
}

void CTlConnectionsPg::OnDelete()
{
    CListCtrl* list = Current();
    if (list != nullptr && OneMarked(*list))
        list->DeleteItem(list->GetSelectionMark());
}

void CTlConnectionsPg::OnDeleteAll()
{
    CListCtrl* list = Current();
    if (list == nullptr)
        return;
    // The question and its text id come from the current list's row, and only that list is emptied
    // on Yes.
    const traderlist::ServerList& kind = traderlist::ServerLists[static_cast<std::size_t>(m_current)];
    if (ShowAppMessageBox(this, traderlist::PageText(kind.QuestionId, kind.Question),
                          traderlist::PageText(traderlist::IdsDeleteAllCaption, _T("Delete All Connections Confirmation")),
                          MB_YESNO | MB_ICONQUESTION)
        == IDYES)
        list->DeleteAllItems();
}

BOOL CTlConnectionsPg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IdAdd: OnAdd(); return TRUE;
    case IdEdit: OnEdit(); return TRUE;
    case IdDelete: OnDelete(); return TRUE;
    case IdDeleteAll: OnDeleteAll(); return TRUE;
    case IdSaveDefaults:
        // The two defaults buttons act on a click only, since a button can send other
        // notifications with the same id.
        if (HIWORD(wParam) == BN_CLICKED)
            SaveDefaults();
        return TRUE;
    case IdRestoreDefaults:
        if (HIWORD(wParam) == BN_CLICKED)
            RestoreDefaults();
        return TRUE;
    default: return CPropertyPage::OnCommand(wParam, lParam);
    }
}

BOOL CTlConnectionsPg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && (header->code == NM_RCLICK || header->code == NM_DBLCLK))
        for (int i = 0; i < traderlist::ServerListCount; ++i) {
            if (header->idFrom != traderlist::ServerLists[static_cast<std::size_t>(i)].Id)
                continue;
            // Set before anything else, because OnAdd, OnEdit and the menu's commands find their
            // list through Current.
            m_current = i;
            CListCtrl& list = List(i);
            if (header->code == NM_DBLCLK) {
                // A double-click edits the marked row; when there is not exactly one, it adds a
                // connection to this list.
                if (OneMarked(list))
                    OnEdit();
                else
                    OnAdd();
            } else {
                ShowRowMenu(list);
            }
            if (pResult != nullptr)
                *pResult = 0;
            return TRUE;
        }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CTlConnectionsPg::ShowRowMenu(CListCtrl& list)
{
    CMenu menu;
    if (!menu.LoadMenu(traderlist::ListMenuId))
        return;
    CMenu* popup = FindNamedPopup(menu, traderlist::ConnectionsPopup);
    if (popup == nullptr)
        return;
    // Uses the same conditions as OnUpdateEdit and OnUpdateDeleteAll.
    const UINT one = OneMarked(list) ? MF_ENABLED : MF_GRAYED;
    popup->EnableMenuItem(IdEdit, MF_BYCOMMAND | one);
    popup->EnableMenuItem(IdDelete, MF_BYCOMMAND | one);
    popup->EnableMenuItem(IdDeleteAll, MF_BYCOMMAND | (list.GetItemCount() > 0 ? MF_ENABLED : MF_GRAYED));
    CPoint at;
    GetCursorPos(&at);
    // The chosen item comes back to this page as a command and is handled in OnCommand, with
    // m_current still naming the clicked list.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CTlConnectionsPg::OnUpdateEdit(CCmdUI* pCmdUI)
{
    CListCtrl* list = Current();
    pCmdUI->Enable(list != nullptr && OneMarked(*list));
}

void CTlConnectionsPg::OnUpdateDeleteAll(CCmdUI* pCmdUI)
{
    CListCtrl* list = Current();
    pCmdUI->Enable(list != nullptr && list->GetItemCount() > 0);
}
