/*
 * Shows routing destinations as a check list and turns the ticked rows into routing entries.
 * Opening the page requests the destinations; OnDestinationListReply copies them into m_dests,
 * fills the list and ticks rows from the record, or from the saved defaults when there is no
 * record. The hide box removes unticked rows from the list only, and m_dests serves to rebuild
 * them. m_filling is set while code fills or ticks rows, so that OnItemChanged reacts to the
 * user's clicks alone. Leaving the page rebuilds Entries from the ticked rows.
 */
#include "FrontEnd/Manager/admin/traders/TlRoutingPage.h"

#include "FrontEnd/Manager/admin/traders/TlPageBits.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/StationMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <set>

namespace {

constexpr LPCTSTR Section = _T("StationManager");

CString InstrumentText(char code) { return GetInstrumentText(static_cast<wchar_t>(code)); }

} // namespace

// Builds the ini key under which a destination's default is saved and found again, so both
// directions must go through it. "ARCA=" shares the key of "ARCA+". Characters with a meaning in
// an ini file become a percent sign and two hex digits: "A=B" with the instrument text "X" gives
// "A%3DB,X". The percent sign is escaped too, so that a name already containing "%3D" gets a
// different key.
CString traderlist::RoutingDefaultKey(const CString& dest, const CString& instrumentText)
{
    CString key;
    key.Format(_T("%s,%s"), dest == _T("ARCA=") ? _T("ARCA+") : dest.GetString(), instrumentText.GetString());
    CString safe;
    for (int i = 0; i < key.GetLength(); ++i) {
        const TCHAR c = key[i];
        if (c == _T('%') || c == _T('=') || c == _T(';') || c == _T('[') || c == _T(']') || c == _T('\r')
            || c == _T('\n')) {
            CString escaped;
            escaped.Format(_T("%%%02X"), static_cast<unsigned>(c));
            safe += escaped;
        } else {
            safe += c;
        }
    }
    return safe;
}

BEGIN_MESSAGE_MAP(CTlRoutingPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, CTlRoutingPage::IdSelectAll, &CTlRoutingPage::OnSelectAll)
    ON_CONTROL(BN_CLICKED, CTlRoutingPage::IdClearAll, &CTlRoutingPage::OnClearAll)
    ON_CONTROL(BN_CLICKED, CTlRoutingPage::IdSaveDefault, &CTlRoutingPage::OnSaveAsDefault)
    ON_CONTROL(BN_CLICKED, CTlRoutingPage::IdRestoreDefaults, &CTlRoutingPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, CTlRoutingPage::IdHide, &CTlRoutingPage::OnHideUnselected)
    ON_NOTIFY(LVN_COLUMNCLICK, CTlRoutingPage::IdList, &CTlRoutingPage::OnColumnClick)
    ON_NOTIFY(LVN_ITEMCHANGED, CTlRoutingPage::IdList, &CTlRoutingPage::OnItemChanged)
    ON_NOTIFY(LVN_DELETEITEM, CTlRoutingPage::IdList, &CTlRoutingPage::OnDeleteItem)
END_MESSAGE_MAP()

CTlRoutingPage::CTlRoutingPage(CTraderListView* view, const CStationItem* record)
    : CPropertyPage(TemplateId), m_record(record), m_view(view)
{
    CopyRecordEntries();
}

CTlRoutingPage::~CTlRoutingPage()
{
    // The rows' records go with the list's window.
    if (List.GetSafeHwnd() != nullptr)
        List.DeleteAllItems();
}

// Makes deep copies, so that Entries can be changed or replaced without touching the record.
// Without a record it leaves Entries empty.
void CTlRoutingPage::CopyRecordEntries()
{
    Entries.clear();
    if (m_record != nullptr)
        for (const auto& entry : m_record->RoutingItems)
            Entries.push_back(std::make_unique<CRoutingItem>(*entry));
}

// Takes ownership of the entries but only points to the record, which must stay alive while the
// page reads it. Refresh leaves the new destination request to the next OnSetActive.
void CTlRoutingPage::Import(const CStationItem& record, std::vector<std::unique_ptr<CRoutingItem>> entries)
{
    m_record = &record;
    Entries = std::move(entries);
    NoDestinations = Entries.empty();
    Loaded = true;
    Refresh = true;
}

void CTlRoutingPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IdList, List);
    DDX_Check(pDX, IdHide, HideValue);
}

BOOL CTlRoutingPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The type bits are cleared first, since the view type is a value within that mask and not a
    // set of separate flags.
    List.ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS);
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    CRect client;
    List.GetClientRect(&client);
    // Leaves room for a vertical scroll bar, so that its appearance does not force a horizontal
    // one. The rest is split 4:2:2 and the first column takes the remainder: 403 pixels give 203,
    // 100 and 100.
    const int w = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    const int q = w / 8, r = w % 8;
    List.InsertColumn(0, traderlist::PageText(3918, _T("Description")), LVCFMT_LEFT, 4 * q + r);
    List.InsertColumn(1, traderlist::PageText(3560, _T("Destination")), LVCFMT_LEFT, 2 * q);
    List.InsertColumn(2, traderlist::PageText(4593, _T("Inst")), LVCFMT_LEFT, 2 * q);
    // Comes last because the rows that answer it need the three columns.
    RequestDestinations();
    return TRUE;
}

void CTlRoutingPage::RequestDestinations()
{
    CPropDestListRqstMsg request;
    if (m_view != nullptr && m_view->Frame != nullptr)
        m_view->Frame->SendRequest(request);
}

BOOL CTlRoutingPage::OnSetActive()
{
    if (Refresh) {
        Refresh = false;
        CopyRecordEntries();
        RequestDestinations();
    }
    return CPropertyPage::OnSetActive();
}

// Asks the control itself, since HideValue is only as fresh as the last UpdateData. Without a
// window the answer is false.
bool CTlRoutingPage::Hiding() const { return GetSafeHwnd() != nullptr && IsDlgButtonChecked(IdHide) == BST_CHECKED; }

void CTlRoutingPage::AppendRow(const CPropDestItem& dest, bool checked)
{
    const int row = List.InsertItem(List.GetItemCount(), CString(dest.Description));
    if (row < 0)
        return;
    List.SetItemText(row, 1, CString(dest.Dest));
    List.SetItemText(row, 2, InstrumentText(dest.Instrument));
    // Each row owns its own CPropDestItem, which OnDeleteItem frees. It is allocated only after
    // the insertion succeeded, so a failed row leaves nothing to free.
    auto* data = new CPropDestItem;
    data->Dest = dest.Dest;
    data->Description = dest.Description;
    data->Instrument = dest.Instrument;
    List.SetItemData(row, reinterpret_cast<DWORD_PTR>(data));
    List.SetCheck(row, checked ? TRUE : FALSE);
}

// The format must take exactly two strings, the destination and the instrument text, in that
// order.
CString CTlRoutingPage::RowKey(int row, LPCTSTR format) const
{
    CString key;
    key.Format(format, List.GetItemText(row, 1).GetString(), List.GetItemText(row, 2).GetString());
    return key;
}

// A reply that comes before the page has a window is dropped; OnInitDialog sends a request of its
// own. Each reply replaces both the rows and m_dests.
void CTlRoutingPage::OnDestinationListReply(const CPropDestListRplyMsg& reply)
{
    if (List.GetSafeHwnd() == nullptr)
        return;
    Loaded = true;
    m_filling = true;
    List.DeleteAllItems();
    m_dests.clear();
    for (const auto& dest : reply.PropDestItems) {
        AppendRow(*dest, false);
        // A second copy apart from the row's own, because deleting a hidden row frees the row's
        // data while m_dests must still be able to bring it back.
        auto copy = std::make_unique<CPropDestItem>();
        copy->Dest = dest->Dest;
        copy->Description = dest->Description;
        copy->Instrument = dest->Instrument;
        m_dests.push_back(std::move(copy));
    }
    if (m_record != nullptr) {
        // A row is ticked when both destination and instrument match an entry of the record, so
        // one destination can be ticked for one instrument and not for another.
        for (int row = 0; row < List.GetItemCount(); ++row)
            for (const auto& entry : m_record->RoutingItems)
                if (CString(entry->Dest) == List.GetItemText(row, 1)
                    && InstrumentText(entry->Instrument) == List.GetItemText(row, 2)) {
                    List.SetCheck(row, TRUE);
                    break;
                }
    } else {
        OnRestoreDefaults();
    }
    SortRows();
    m_filling = false;
}

// The list control passes the item data of two rows, which AppendRow set to CPropDestItem
// pointers. The parameter packs the column into the low 16 bits and the direction above them:
// 65538 means column 2 ascending, 2 means the same column descending. Null data or an unknown
// column counts as equal.
int CALLBACK CTlRoutingPage::CompareRows(LPARAM a, LPARAM b, LPARAM parameter)
{
    const auto* x = reinterpret_cast<const CPropDestItem*>(a);
    const auto* y = reinterpret_cast<const CPropDestItem*>(b);
    if (x == nullptr || y == nullptr)
        return 0;
    CString left, right;
    switch (parameter & 0xFFFF) {
    case 0: left = CString(x->Description), right = CString(y->Description); break;
    case 1: left = CString(x->Dest), right = CString(y->Dest); break;
    case 2: left = InstrumentText(x->Instrument), right = InstrumentText(y->Instrument); break;
    default: return 0;
    }
    // Ordinal, by code unit.
    const int order = std::wcscmp(left.GetString(), right.GetString());
    const int result = order < 0 ? -1 : order > 0 ? 1 : 0;
    return (parameter >> 16) == 1 ? result : -result;
}

void CTlRoutingPage::SortRows()
{
    if (List.GetSafeHwnd() != nullptr)
        List.SortItems(&CTlRoutingPage::CompareRows, static_cast<DWORD_PTR>((Ascending ? 1 : 0) * 65536 + SortColumn));
}

void CTlRoutingPage::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* view = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // A second click on the same column reverses the order; a new column starts ascending.
    if (view->iSubItem == SortColumn) {
        Ascending = !Ascending;
    } else {
        SortColumn = view->iSubItem;
        Ascending = true;
    }
    SortRows();
    *pResult = 0;
}

void CTlRoutingPage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Without this guard, unticking rows from code while the hide box is on would delete them in
    // the middle of the loop that walks them.
    if (m_filling)
        return;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    // The check mark is kept in the state image bits, so a change of selection or focus alone
    // stops here.
    if ((change->uChanged & LVIF_STATE) == 0 || ((change->uNewState ^ change->uOldState) & LVIS_STATEIMAGEMASK) == 0)
        return;
    if (change->iItem >= 0 && !List.GetCheck(change->iItem) && Hiding())
        List.DeleteItem(change->iItem);
}

// Runs for single deletions and for DeleteAllItems alike, and is the one place where a row's data
// is freed. The pointer is zeroed so that it cannot be used or freed again.
void CTlRoutingPage::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* gone = reinterpret_cast<const NMLISTVIEW*>(pNMHDR);
    delete reinterpret_cast<CPropDestItem*>(List.GetItemData(gone->iItem));
    List.SetItemData(gone->iItem, 0);
    *pResult = 0;
}

void CTlRoutingPage::OnHideUnselected()
{
    // The ticks exist only in the list, so they are gathered before the rows are deleted and put
    // back by key. Two destinations with the same name and instrument share a key and end up
    // ticked alike.
    std::set<CString> checked;
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (List.GetCheck(row))
            checked.insert(RowKey(row, _T("%s_%s")));
    const bool hiding = Hiding();
    m_filling = true;
    List.DeleteAllItems();
    for (const auto& dest : m_dests) {
        CString key;
        key.Format(_T("%s_%s"), CString(dest->Dest).GetString(), InstrumentText(dest->Instrument).GetString());
        const bool on = checked.count(key) != 0;
        // With the box off each destination returns, so this one method serves both hiding and
        // showing.
        if (on || !hiding)
            AppendRow(*dest, on);
    }
    SortRows();
    m_filling = false;
}

// Brings back each destination unticked. Callers must then set the ticks themselves, as
// CheckEveryRow and OnRestoreDefaults do.
void CTlRoutingPage::ShowAllDestinations()
{
    m_filling = true;
    List.DeleteAllItems();
    for (const auto& dest : m_dests)
        AppendRow(*dest, false);
    SortRows();
    m_filling = false;
}

void CTlRoutingPage::CheckEveryRow(bool on)
{
    // With the hide box checked every row shows first, and the hiding runs
    // again after (so that Clear All ends with an empty list).
    const bool hiding = Hiding();
    if (hiding)
        ShowAllDestinations();
    // Read after ShowAllDestinations, which resets the flag, and restored rather than cleared so
    // that an outer fill stays guarded.
    const bool filling = m_filling;
    m_filling = true;
    for (int row = 0; row < List.GetItemCount(); ++row)
        List.SetCheck(row, on ? TRUE : FALSE);
    m_filling = filling;
    if (hiding)
        OnHideUnselected();
}

void CTlRoutingPage::OnSelectAll() { CheckEveryRow(true); }
void CTlRoutingPage::OnClearAll() { CheckEveryRow(false); }

void CTlRoutingPage::OnSaveAsDefault()
{
    const bool hiding = Hiding();
    // Hidden rows have to be back in the list to be saved as 0. Left out, a destination without a
    // saved value would come back ticked, because OnRestoreDefaults reads a missing key as 1.
    if (hiding) {
        CheckDlgButton(IdHide, BST_UNCHECKED);
        OnHideUnselected();
    }
    const CString ini = CTraderListFrame::IniFile();
    for (int row = 0; row < List.GetItemCount(); ++row) {
        CString value;
        value.Format(_T("%d"), List.GetCheck(row) ? 1 : 0);
        WriteProfileValue(Section, traderlist::RoutingDefaultKey(List.GetItemText(row, 1), List.GetItemText(row, 2)),
                          value, ini);
    }
    // Puts the box and the shortened list back as the user had them.
    if (hiding) {
        CheckDlgButton(IdHide, BST_CHECKED);
        OnHideUnselected();
    }
    ShowAppMessageBox(this, traderlist::PageText(2678, _T("Defaults saved.")),
                      traderlist::PageText(7095, _T("Trader List - Destinations")), MB_OK | MB_ICONINFORMATION);
}

void CTlRoutingPage::OnRestoreDefaults()
{
    const bool hiding = Hiding();
    if (hiding)
        ShowAllDestinations();
    const CString ini = CTraderListFrame::IniFile();
    const bool filling = m_filling;
    m_filling = true;
    for (int row = 0; row < List.GetItemCount(); ++row) {
        const CString key = traderlist::RoutingDefaultKey(List.GetItemText(row, 1), List.GetItemText(row, 2));
        // A destination with no saved value counts as 1, so a new one starts out ticked.
        List.SetCheck(row, GetPrivateProfileInt(Section, key, 1, ini) != 0 ? TRUE : FALSE);
    }
    m_filling = filling;
    if (hiding)
        OnHideUnselected();
}

// If the page was never opened there is no list window, and Entries keeps the copies it already
// had. Otherwise the list decides; hiding does not matter here, as it removes only unticked rows.
BOOL CTlRoutingPage::OnKillActive()
{
    if (List.GetSafeHwnd() != nullptr) {
        // The ticked rows, each with the give-up and flags its entry of the
        // record had.
        std::vector<std::unique_ptr<CRoutingItem>> entries;
        for (int row = 0; row < List.GetItemCount(); ++row) {
            if (!List.GetCheck(row))
                continue;
            const CStringA dest(List.GetItemText(row, 1));
            // Turns the column text back into the one-character code that the entries hold, the
            // reverse of InstrumentText.
            const char instrument = static_cast<char>(ParseInstrumentText(List.GetItemText(row, 2)));
            auto entry = std::make_unique<CRoutingItem>(dest.GetString(), nullptr, instrument);
            if (m_record != nullptr)
                for (const auto& held : m_record->RoutingItems)
                    if (held->Dest == dest && held->Instrument == instrument) {
                        entry->BulletDest = held->BulletDest;
                        entry->RoutingFlags = held->RoutingFlags;
                        break;
                    }
            entries.push_back(std::move(entry));
        }
        Entries = std::move(entries);
        // Recomputed at every leave from the final list.
        NoDestinations = Loaded && Entries.empty();
    }
    return CPropertyPage::OnKillActive();
}
