/*
 * Edits a table that maps a maker to a route. The list control holds the working copy: FillFromMap
 * loads it from Routes, the add, edit, delete and prefill commands change only its rows, and OnOK
 * writes them back through SaveToMap, so cancelling leaves Routes as it was. Adding and editing go
 * through RunRouteDialog, which opens a second dialog that checks one pair and asks its owner
 * whether the maker is taken. Both dialogs draw their names from RoutableDestinations.
 */
#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"

#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

QEL_USE_RESOURCES(RoutingDlgs);

using namespace qel::settings;

namespace {

// The add, edit and delete ids serve both the buttons and the entries of the context menu, so
// either way ends in the same handler.
enum : UINT {
    IdList = 1478, IdAdd = 1090, IdEdit = 1091, IdDelete = 1092, IdPrefill = 1483, IdMaker = 1479, IdRoute = 1480,
    IdMenu = 522,
};
enum : UINT {
    IdsMaker = 3505, IdsRouteTo = 4467, IdsAddRoute = 4460, IdsEditRoute = 4461, IdsNoMaker = 4462,
    IdsCaption = 4463, IdsNoRoute = 4464, IdsMakerUsed = 4465, IdsBadMaker = 4457, IdsOtherListed = 5708,
    IdsOtherOtc = 5709, IdsDefault = 2600,
};

} // namespace

// Gives the names in cache order and does not remove repeated ones. Without a host or a cache the
// result is empty, which callers take as nothing to offer.
std::vector<CString> RoutableDestinations(CSettingsHost* host, wchar_t instrument)
{
    std::vector<CString> names;
    CBaseCache* cache = host != nullptr ? host->Cache() : nullptr;
    if (cache == nullptr)
        return names;
    for (POSITION pos = cache->m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* item = cache->m_listPropDest.GetNext(pos);
        // GetNext has already moved pos on, so skipping an item here cannot stall the loop.
        if (item == nullptr || item->InstrumentType() != instrument || item->Type == 'A' || item->Dest == "*")
            continue;
        names.push_back(qel::AnsiToWide(item->Dest.GetString()));
    }
    return names;
}

// An equals sign would end the key early, brackets and line breaks would disturb the file's
// structure, and a leading semicolon would make the line a comment. So "A;B" passes while ";AB"
// and "A=B" do not. Empty text passes too, so callers test for that themselves.
bool IsIniKeySafe(const CString& text)
{
    return text.FindOneOf(_T("=[]\r\n")) < 0 && (text.IsEmpty() || text[0] != _T(';'));
}

// ------------------------------------------------------------ custom routing
IMPLEMENT_DYNAMIC(CCustomRoutingDlg, CDialog)

BEGIN_MESSAGE_MAP(CCustomRoutingDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdAdd, &CCustomRoutingDlg::OnAdd)
    ON_CONTROL(BN_CLICKED, IdEdit, &CCustomRoutingDlg::OnEdit)
    ON_CONTROL(BN_CLICKED, IdDelete, &CCustomRoutingDlg::OnDelete)
    ON_CONTROL(BN_CLICKED, IdPrefill, &CCustomRoutingDlg::OnPrefill)
    ON_COMMAND(IdAdd, &CCustomRoutingDlg::OnAdd)
    ON_COMMAND(IdEdit, &CCustomRoutingDlg::OnEdit)
    ON_COMMAND(IdDelete, &CCustomRoutingDlg::OnDelete)
    ON_NOTIFY(NM_DBLCLK, IdList, &CCustomRoutingDlg::OnListDblClk)
    ON_NOTIFY(LVN_KEYDOWN, IdList, &CCustomRoutingDlg::OnListKeyDown)
    ON_NOTIFY(NM_RCLICK, IdList, &CCustomRoutingDlg::OnListRightClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IdList, &CCustomRoutingDlg::OnListCustomDraw)
    ON_MESSAGE(WM_KICKIDLE, &CCustomRoutingDlg::OnKickIdle)
END_MESSAGE_MAP()

CCustomRoutingDlg::CCustomRoutingDlg(CWnd* owner) : CDialog(IDD, owner)
{
    // The maker and route of the caller are overwritten only after OK, so a cancelled dialog
    // leaves them unchanged. The lambda captures nothing and works on the dialog it is given.
    RunRouteDialog = [](CCustomRoutingDlg& dlg, bool adding, CString& maker, CString& route) {
        CAddEditRouteDlg dialog(&dlg);
        dialog.Adding = adding;
        dialog.Instrument = dlg.Instrument;
        dialog.Maker = maker;
        dialog.Route = route;
        if (dialog.DoModal() != IDOK)
            return false;
        maker = dialog.Maker;
        route = dialog.Route;
        return true;
    };
}

// Null until OnInitDialog has subclassed the control. IsMakerUsed and OneSelected allow for that;
// the methods that dereference the result need the window to exist.
CListCtrl* CCustomRoutingDlg::List() const
{
    return m_list.GetSafeHwnd() != nullptr ? const_cast<CQelListCtrl*>(&m_list) : nullptr;
}

BOOL CCustomRoutingDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IdList, this);
    CListCtrl& list = *List();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    list.GetClientRect(&client);
    // Leaves room for a vertical scroll bar, so that one appearing later does not force a
    // horizontal one. With 201 usable pixels the columns get 100 and 101; subtracting the half,
    // rather than halving twice, keeps the odd pixel.
    const int usable = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    list.InsertColumn(0, LoadResString(IdsMaker), LVCFMT_LEFT, usable / 2);
    list.InsertColumn(1, LoadResString(IdsRouteTo), LVCFMT_LEFT, usable - usable / 2);
    FillFromMap();
    return TRUE;
}

// Rows appear in the order the map hands them out, not in the order they were entered. Pairs with
// an empty maker or route are left out, as in SaveToMap.
void CCustomRoutingDlg::FillFromMap()
{
    List()->DeleteAllItems();
    for (POSITION pos = Routes.GetStartPosition(); pos != nullptr;) {
        CString maker, route;
        Routes.GetNextAssoc(pos, maker, route);
        if (!maker.IsEmpty() && !route.IsEmpty())
            AddRouteItem(maker, route);
    }
}

void CCustomRoutingDlg::AddRouteItem(const CString& maker, const CString& route)
{
    CListCtrl& list = *List();
    const int item = list.InsertItem(list.GetItemCount(), maker);
    list.SetItemText(item, 1, route);
}

void CCustomRoutingDlg::SaveToMap()
{
    Routes.RemoveAll();
    CListCtrl& list = *List();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const CString maker = list.GetItemText(i, 0), route = list.GetItemText(i, 1);
        // The maker is the key, so if two rows name the same one, the lower row wins.
        if (!maker.IsEmpty() && !route.IsEmpty())
            Routes.SetAt(maker, route);
    }
}

// Compares with case and looks at every row, including the one being edited; the route dialog
// therefore asks only when the maker is new or was changed.
bool CCustomRoutingDlg::IsMakerUsed(const CString& maker) const
{
    CListCtrl* list = List();
    for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) == maker)
            return true;
    return false;
}

int CCustomRoutingDlg::OneSelected() const { return List() != nullptr ? SingleSelection(*List()) : -1; }

void CCustomRoutingDlg::AddRoute()
{
    CString maker, route;
    if (RunRouteDialog && RunRouteDialog(*this, true, maker, route))
        AddRouteItem(maker, route);
}

void CCustomRoutingDlg::EditRoute()
{
    const int item = OneSelected();
    if (item < 0)
        return;
    CListCtrl& list = *List();
    CString maker = list.GetItemText(item, 0), route = list.GetItemText(item, 1);
    // The row stays in the list while the dialog is open and is removed only after OK, so
    // cancelling loses nothing.
    if (!RunRouteDialog || !RunRouteDialog(*this, false, maker, route))
        return;
    // The edited entry moves to the end.
    list.DeleteItem(item);
    AddRouteItem(maker, route);
}

void CCustomRoutingDlg::DeleteRoute()
{
    const int item = OneSelected();
    if (item >= 0)
        List()->DeleteItem(item);
}

// Replaces all rows, also those entered by hand, with one per destination that routes to itself.
// If there are no destinations, the list ends up empty.
void CCustomRoutingDlg::OnPrefillEcns()
{
    List()->DeleteAllItems();
    for (const CString& name : RoutableDestinations(Host, Instrument))
        AddRouteItem(name, name);
}

void CCustomRoutingDlg::OnOK()
{
    SaveToMap();
    EndDialog(IDOK);
}

void CCustomRoutingDlg::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    EditRoute();
    *pResult = 0;
}

void CCustomRoutingDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        DeleteRoute();
    *pResult = 0;
}

void CCustomRoutingDlg::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IdMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // The menu is loaded afresh on each click, so its state is set here: editing and deleting need
    // exactly one row to act on, as with the buttons in OnKickIdle.
    const UINT state = OneSelected() >= 0 ? MF_ENABLED : MF_GRAYED;
    popup->EnableMenuItem(IdEdit, MF_BYCOMMAND | state);
    popup->EnableMenuItem(IdDelete, MF_BYCOMMAND | state);
    CPoint at;
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CCustomRoutingDlg::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Item notifications arrive only if the first paint stage asks for them. Without this answer
    // the branch below, which fixes the rows to black on white, would not run.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        cd->clrText = RGB(0, 0, 0);
        cd->clrTextBk = RGB(255, 255, 255);
    }
}

// Runs when the modal loop goes idle, so the two buttons follow the selection without a handler
// for selection changes. Returning 0 asks for no further idle calls.
LRESULT CCustomRoutingDlg::OnKickIdle(WPARAM, LPARAM)
{
    const bool one = OneSelected() >= 0;
    for (UINT id : {IdEdit, IdDelete})
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            EnableControl(*button, one);
    return 0;
}

// ------------------------------------------------------------ one route
IMPLEMENT_DYNAMIC(CAddEditRouteDlg, CDialog)

CAddEditRouteDlg::CAddEditRouteDlg(CCustomRoutingDlg* owner) : CDialog(IDD, owner), m_owner(owner) {}

BOOL CAddEditRouteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_makers.SubclassDlgItem(IdMaker, this);
    m_routes.SubclassDlgItem(IdRoute, this);
    FillLists();
    return TRUE;
}

void CAddEditRouteDlg::FillLists()
{
    // Remembers the maker as it was on opening, before OnOK overwrites Maker, so that OnOK can
    // tell an unchanged name from a new one.
    m_openedMaker = Maker;
    SetWindowText(LoadResString(Adding ? IdsAddRoute : IdsEditRoute));
    CComboBox& makers = *static_cast<CComboBox*>(GetDlgItem(IdMaker));
    CComboBox& routes = *static_cast<CComboBox*>(GetDlgItem(IdRoute));
    for (const CString& name : RoutableDestinations(m_owner != nullptr ? m_owner->Host : nullptr, Instrument)) {
        makers.AddString(name);
        routes.AddString(name);
    }
    // InsertString with -1 appends without sorting, which keeps these special entries below the
    // destination names even in a sorted box.
    makers.InsertString(-1, LoadResString(IdsOtherListed));
    makers.InsertString(-1, LoadResString(IdsOtherOtc));
    // Set as text rather than selected, because the maker may be a typed name that the list does
    // not contain.
    makers.SetWindowText(Maker);
    routes.InsertString(-1, LoadResString(IdsDefault));
    // Starts with no selection and looks for the route without regard to case. A route that is
    // empty or no longer offered stays unselected, so OnOK refuses until one is chosen.
    routes.SetCurSel(-1);
    for (int i = 0; i < routes.GetCount(); ++i) {
        CString entry;
        routes.GetLBText(i, entry);
        if (!Route.IsEmpty() && entry.CompareNoCase(Route) == 0) {
            routes.SetCurSel(i);
            break;
        }
    }
}

void CAddEditRouteDlg::OnOK()
{
    Maker = WindowTextOf(*GetDlgItem(IdMaker));
    Route = ComboText(*static_cast<CComboBox*>(GetDlgItem(IdRoute)));
    // The empty test has to come before IsIniKeySafe, which lets empty text through. Maker and
    // Route already hold the new input when a check refuses, so callers may use them only after
    // IDOK.
    if (Maker.IsEmpty()) {
        RefusePage(*this, LoadResString(IdsNoMaker), LoadResString(IdsCaption), IdMaker);
        return;
    }
    if (Route.IsEmpty()) {
        RefusePage(*this, LoadResString(IdsNoRoute), LoadResString(IdsCaption), IdRoute);
        return;
    }
    // The maker becomes a key of the settings file.
    if (!IsIniKeySafe(Maker)) {
        RefusePage(*this, LoadResString(IdsBadMaker), LoadResString(IdsCaption), IdMaker);
        return;
    }
    // When editing "ABC" and keeping that name, the check is skipped, since the row being edited
    // would match itself. Changing it to "XYZ" is refused if another row already has that maker.
    if ((Adding || Maker != m_openedMaker) && m_owner != nullptr && m_owner->IsMakerUsed(Maker)) {
        RefusePage(*this, LoadResString(IdsMakerUsed), LoadResString(IdsCaption), IdMaker);
        return;
    }
    EndDialog(IDOK);
}
