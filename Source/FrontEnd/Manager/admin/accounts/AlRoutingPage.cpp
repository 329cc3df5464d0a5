#include "FrontEnd/Manager/admin/accounts/AlRoutingPage.h"

#include "FrontEnd/Manager/admin/accounts/AccountListIds.h"
#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/core/app/text/CodeTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Messages/DestMsgs.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/Menu.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

using namespace qel::acctsheet;

namespace qel::acctsheet {
const TCHAR* const BulletRoutingTable = _T("<Bullet Routing Table>");

bool ParseRoutingDefault(const CString& value, CString& code, int& checked, CString& exec)
{
    if (value.GetLength() > 1023)
        return false;
    const int first = value.Find(_T(','));
    if (first <= 0)
        return false;
    const int second = value.Find(_T(','), first + 1);
    const CString number = second >= 0 ? value.Mid(first + 1, second - first - 1) : value.Mid(first + 1);
    CString digits = number;
    digits.Trim();
    if (digits.IsEmpty() || digits.SpanIncluding(_T("-0123456789")) != digits)
        return false;
    code = value.Left(first);
    checked = std::atoi(CStringA(digits).GetString());
    exec = second >= 0 ? value.Mid(second + 1) : CString();
    const int newline = exec.Find(_T('\n'));
    if (newline >= 0)
        exec = exec.Left(newline);
    return true;
}

CString RoutingDefaultKey(const CString& dest, const CString& instrumentText)
{
    CString key;
    const CString arcaPlus = LoadResString(7036);
    key.Format(_T("%s,%s"), dest == LoadResString(2950) ? arcaPlus.GetString() : dest.GetString(), instrumentText.GetString());
    return key;
}

void CleanUpArcaKey(const CString& ini)
{
    CString keptCode;
    int keptNumber = 0;
    bool kept = false;
    // A file that cannot be written keeps the key: a few rounds at most.
    for (int round = 0; round < 4; ++round) {
        TCHAR buffer[2048] = {};
        const DWORD read = ReadProfileValue(_T("AcctMaint"), _T("ARCA"), _T("\x01"), buffer, 2048, ini);
        const CString value(buffer);
        if (read == 0 || value == _T("\x01"))
            break;
        if (!value.IsEmpty() && value[0] != _T('=')) {
            CString code, exec;
            int number = 0;
            if (ParseRoutingDefault(value, code, number, exec)) {
                keptCode = code;
                keptNumber = number;
                kept = true;
            }
        }
        if (!WriteProfileValue(_T("AcctMaint"), _T("ARCA"), nullptr, ini))
            break;
    }
    if (kept) {
        CString value;
        value.Format(_T("%s,%d"), keptCode.GetString(), keptNumber);
        WriteProfileValue(_T("AcctMaint"), _T("ARCA"), value, ini);
    }
}
} // namespace qel::acctsheet

// ----------------------------------------------------- routing code dialog
CChangeRoutingCodeDlg::CChangeRoutingCodeDlg(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CChangeRoutingCodeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_ALR_CODE)))
        combo->AddString(BulletRoutingTable);
    UpdateData(FALSE);
    return TRUE;
}

void CChangeRoutingCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALR_CODE_DEST, Destination);
    DDX_CBStringExact(pDX, IDC_ALR_CODE, RoutingCode);
}

void CChangeRoutingCodeDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    RoutingCode.Trim();
    if (RoutingCode.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(7257), LoadResString(7258), MB_OK | MB_ICONWARNING);
        if (CWnd* combo = GetDlgItem(IDC_ALR_CODE))
            combo->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------------- page
IMPLEMENT_DYNAMIC(CAlRoutingPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlRoutingPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IDC_ALR_EDIT, &CAlRoutingPage::OnEditCode)
    ON_CONTROL(BN_CLICKED, IDC_ALR_SELECT_ALL, &CAlRoutingPage::OnSelectAll)
    ON_CONTROL(BN_CLICKED, IDC_ALR_CLEAR_ALL, &CAlRoutingPage::OnClearAll)
    ON_CONTROL(BN_CLICKED, IDC_ALR_SAVE_DEF, &CAlRoutingPage::OnSaveDefaults)
    ON_CONTROL(BN_CLICKED, IDC_ALR_RESTORE_DEF, &CAlRoutingPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IDC_ALR_HIDE, &CAlRoutingPage::OnHide)
    ON_COMMAND(ID_ALR_HELD, &CAlRoutingPage::OnHeld)
    ON_COMMAND(ID_ALR_NOT_HELD, &CAlRoutingPage::OnNotHeld)
    ON_COMMAND(ID_ALR_NONE, &CAlRoutingPage::OnNone)
    ON_UPDATE_COMMAND_UI(IDC_ALR_EDIT, &CAlRoutingPage::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ALR_HELD, ID_ALR_NONE, &CAlRoutingPage::OnUpdateHeld)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_ALR_LIST, &CAlRoutingPage::OnColumnClick)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_ALR_LIST, &CAlRoutingPage::OnItemChanged)
    ON_NOTIFY(LVN_DELETEITEM, IDC_ALR_LIST, &CAlRoutingPage::OnDeleteItem)
    ON_NOTIFY(NM_DBLCLK, IDC_ALR_LIST, &CAlRoutingPage::OnDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_ALR_LIST, &CAlRoutingPage::OnRClick)
END_MESSAGE_MAP()

namespace {
CString InstText(char code) { return GetInstrumentText(static_cast<wchar_t>(code)); }
CString Key(const CString& dest, const CString& inst) { return dest + _T("_") + inst; }
} // namespace

CAlRoutingPage::CAlRoutingPage(const CAcctItem* account, const CString& name, CAlSheetHost* host)
    : CPropertyPage(IDD), Account(account), Name(name), Host(host)
{
    Values.Load(account);
}

CAlRoutingPage::~CAlRoutingPage() = default;

void CAlRoutingPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALR_LIST, List);
    DDX_Text(pDX, IDC_ALR_EXT, Values.ExtGiveup);
    DDX_Check(pDX, IDC_ALR_HIDE, Values.Hide);
}

BOOL CAlRoutingPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    List.SetExtendedStyle(List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    CRect client;
    List.GetClientRect(&client);
    const int width = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    const int u = std::max(width / 9, 10);
    List.InsertColumn(0, LoadResString(3918), LVCFMT_LEFT, 3 * u);
    List.InsertColumn(1, LoadResString(3560), LVCFMT_LEFT, 2 * u);
    List.InsertColumn(2, LoadResString(3837), LVCFMT_LEFT, 2 * u);
    List.InsertColumn(3, LoadResString(4593), LVCFMT_LEFT, u);
    List.InsertColumn(4, _T("Exec Inst"), LVCFMT_LEFT, u + std::max(width - 9 * u, 0));
    RequestDestinations();
    return TRUE;
}

void CAlRoutingPage::RequestDestinations()
{
    CFamilyContext* global = CFamilyContext::Instance();
    CPropDestListRqstMsg request;
    if (global != nullptr && Host != nullptr && StampSheetRequest(*global, request, Host->ReplyFrame()))
        global->SendToServer(&request);
}

BOOL CAlRoutingPage::OnSetActive()
{
    const BOOL active = CPropertyPage::OnSetActive();
    if (ReloadOnActivation && GetSafeHwnd() != nullptr) {
        ReloadOnActivation = false;
        RequestDestinations();
    }
    return active;
}

void CAlRoutingPage::ImportFrom(const CString& name)
{
    Name = name;
    Values.Routes.clear();
    ReloadOnActivation = true;
}

CPropDestItem* CAlRoutingPage::RowData(int row) const
{
    return reinterpret_cast<CPropDestItem*>(List.GetItemData(row));
}

void CAlRoutingPage::AddRow(const CPropDestItem& item, bool withCode, bool checked)
{
    const int row = List.InsertItem(List.GetItemCount(), CString(item.Description));
    List.SetItemText(row, 1, CString(item.Dest));
    List.SetItemText(row, 2, withCode ? CString(item.RealDest) : CString());
    List.SetItemText(row, 3, InstText(item.Instrument));
    List.SetItemText(row, 4, FormatHeldFlags(static_cast<unsigned>(item.Flags)));
    auto* copy = new CPropDestItem(item);
    if (!withCode)
        copy->RealDest.Empty();
    List.SetItemData(row, reinterpret_cast<DWORD_PTR>(copy));
    List.SetCheck(row, checked ? TRUE : FALSE);
}

void CAlRoutingPage::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    delete reinterpret_cast<CPropDestItem*>(List.GetItemData(info->iItem));
    List.SetItemData(info->iItem, 0);
    *pResult = 0;
}

void CAlRoutingPage::OnPropDestListReply(const CPropDestListRplyMsg& reply)
{
    if (GetSafeHwnd() == nullptr)
        return;
    DestsLoaded = true;
    Busy = true;
    List.DeleteAllItems();
    Master.clear();
    for (const auto& item : reply.PropDestItems) {
        CPropDestItem entry;
        entry.Dest = item->Dest;
        entry.Description = item->Description;
        entry.Instrument = item->Instrument;
        entry.RealDest = item->Dest; // the code starts as the destination
        const int row = List.InsertItem(List.GetItemCount(), CString(entry.Description));
        List.SetItemText(row, 1, CString(entry.Dest));
        List.SetItemText(row, 2, CString(entry.Dest));
        List.SetItemText(row, 3, InstText(entry.Instrument));
        List.SetItemText(row, 4, CString());
        List.SetItemData(row, reinterpret_cast<DWORD_PTR>(new CPropDestItem(entry)));
        List.SetCheck(row, FALSE);
        Master.push_back(std::make_unique<CPropDestItem>(entry));
    }
    if (!Name.IsEmpty()) {
        CFamilyContext* global = CFamilyContext::Instance();
        CRoutingRqstMsg request;
        request.Acct = CStringA(Name);
        if (global != nullptr && Host != nullptr && StampSheetRequest(*global, request, Host->ReplyFrame()))
            global->SendToServer(&request);
    } else {
        Busy = false;
        OnRestoreDefaults();
    }
    Busy = false;
}

void CAlRoutingPage::OnRoutingReply(const CRoutingRplyMsg& reply)
{
    if (GetSafeHwnd() == nullptr)
        return;
    Busy = true;
    for (int row = 0; row < List.GetItemCount(); ++row) {
        const CStringA dest(List.GetItemText(row, 1));
        const CString inst = List.GetItemText(row, 3);
        const CRoutingItem* found = nullptr;
        for (const auto& item : reply.RoutingItems)
            if (item->Dest == dest && InstText(item->Instrument) == inst) {
                found = item.get();
                break;
            }
        if (found == nullptr) {
            List.SetCheck(row, FALSE);
            continue;
        }
        const CString code = found->BulletDest == "<BRT>" ? CString(BulletRoutingTable) : CString(found->BulletDest);
        List.SetItemText(row, 2, code);
        List.SetCheck(row, TRUE);
        List.SetItemText(row, 4, FormatHeldFlags(static_cast<unsigned>(found->RoutingFlags)));
        if (CPropDestItem* data = RowData(row)) {
            data->RealDest = CStringA(code);
            data->Flags = found->RoutingFlags;
        }
        UpdateMaster(row);
    }
    Busy = false;
    SortRows();
}

void CAlRoutingPage::UpdateMaster(int row)
{
    const CPropDestItem* data = RowData(row);
    if (data == nullptr)
        return;
    for (auto& entry : Master)
        if (entry->Dest == data->Dest && entry->Instrument == data->Instrument) {
            entry->RealDest = data->RealDest;
            entry->Flags = data->Flags;
            return;
        }
}

void CAlRoutingPage::OnEditCode()
{
    const int row = List.GetSelectionMark();
    if (row < 0 || List.GetSelectedCount() != 1) {
        ShowAppMessageBox(this, LoadResString(2896), LoadResString(6908), MB_OK | MB_ICONWARNING);
        List.SetFocus();
        return;
    }
    CChangeRoutingCodeDlg dialog(this);
    dialog.Destination = List.GetItemText(row, 1);
    dialog.RoutingCode = List.GetItemText(row, 2);
    CFamilyContext* global = CFamilyContext::Instance();
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : dialog.DoModal();
    if (answer == IDOK) {
        CString code = dialog.RoutingCode;
        code.Trim();
        if (code.CompareNoCase(BulletRoutingTable) == 0)
            code = BulletRoutingTable;
        List.SetItemText(row, 2, code);
        if (CPropDestItem* data = RowData(row))
            data->RealDest = CStringA(code);
        UpdateMaster(row);
        SortRows();
    }
    List.SetFocus();
}

void CAlRoutingPage::OnHide()
{
    UpdateData(TRUE);
    ApplyHiding();
}

void CAlRoutingPage::ApplyHiding()
{
    std::set<CString> ticked;
    for (int row = 0; row < List.GetItemCount(); ++row)
        if (List.GetCheck(row))
            ticked.insert(Key(List.GetItemText(row, 1), List.GetItemText(row, 3)));
    Busy = true;
    List.DeleteAllItems();
    for (const auto& entry : Master) {
        const bool was = ticked.count(Key(CString(entry->Dest), InstText(entry->Instrument))) != 0;
        if (was || !Values.Hide)
            AddRow(*entry, true, was);
    }
    Busy = false;
    SortRows();
}

void CAlRoutingPage::ShowAllRows()
{
    Busy = true;
    List.DeleteAllItems();
    for (const auto& entry : Master)
        AddRow(*entry, false, false);
    Busy = false;
    SortRows();
}

void CAlRoutingPage::OnSelectAll()
{
    UpdateData(TRUE);
    if (Values.Hide)
        ShowAllRows();
    for (int row = 0; row < List.GetItemCount(); ++row)
        List.SetCheck(row, TRUE);
    if (Values.Hide)
        ApplyHiding();
}

void CAlRoutingPage::OnClearAll()
{
    UpdateData(TRUE);
    if (Values.Hide)
        ShowAllRows();
    Busy = true;
    for (int row = 0; row < List.GetItemCount(); ++row)
        List.SetCheck(row, FALSE);
    Busy = false;
    if (Values.Hide)
        ApplyHiding();
}

void CAlRoutingPage::OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (Busy)
        return;
    const auto* info = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if ((info->uChanged & LVIF_STATE) != 0 && info->iItem >= 0 && !List.GetCheck(info->iItem) && Values.Hide)
        List.DeleteItem(info->iItem);
}

void CAlRoutingPage::SetFlags(unsigned bits)
{
    for (int row = List.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = List.GetNextItem(row, LVNI_SELECTED)) {
        CPropDestItem* data = RowData(row);
        if (data == nullptr)
            continue;
        data->Flags = static_cast<int>((static_cast<unsigned>(data->Flags) & ~0x3u) | bits);
        List.SetItemText(row, 4, FormatHeldFlags(static_cast<unsigned>(data->Flags)));
        data->RealDest = CStringA(List.GetItemText(row, 2));
        UpdateMaster(row);
    }
}
void CAlRoutingPage::OnHeld() { SetFlags(0x1); }
void CAlRoutingPage::OnNotHeld() { SetFlags(0x2); }
void CAlRoutingPage::OnNone() { SetFlags(0); }

void CAlRoutingPage::OnUpdateEdit(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetSafeHwnd() != nullptr && List.GetSelectedCount() == 1); }
void CAlRoutingPage::OnUpdateHeld(CCmdUI* pCmdUI) { pCmdUI->Enable(List.GetSafeHwnd() != nullptr && List.GetSelectedCount() >= 1); }

void CAlRoutingPage::OnDblClk(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnEditCode();
}

void CAlRoutingPage::OnRClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    // The execution instructions sit in their own pop-up, "Held / Not Held",
    // of the shared list menus' "AL_ROUTING".
    CMenu menu;
    if (!menu.LoadMenu(acctlist::ListMenus))
        return;
    CMenu* routing = nullptr;
    for (int i = 0; i < static_cast<int>(menu.GetMenuItemCount()) && routing == nullptr; ++i) {
        CString name;
        menu.GetMenuString(static_cast<UINT>(i), name, MF_BYPOSITION);
        if (name == _T("AL_ROUTING"))
            routing = menu.GetSubMenu(i);
    }
    if (routing == nullptr)
        return;
    const UINT state = List.GetSelectedCount() >= 1 ? MF_ENABLED : MF_GRAYED;
    for (UINT id : {ID_ALR_HELD, ID_ALR_NOT_HELD, ID_ALR_NONE})
        routing->EnableMenuItem(id, MF_BYCOMMAND | state);
    CPoint at;
    ::GetCursorPos(&at);
    routing->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

namespace {
int CALLBACK CompareRows(LPARAM a, LPARAM b, LPARAM sort)
{
    const auto* x = reinterpret_cast<const CPropDestItem*>(a);
    const auto* y = reinterpret_cast<const CPropDestItem*>(b);
    if (x == nullptr || y == nullptr)
        return 0;
    const int column = static_cast<int>(sort & 0xFFFF);
    const bool ascending = ((sort >> 16) & 0xFFFF) == 1;
    const auto text = [column](const CPropDestItem& d) -> CString {
        switch (column) {
        case 0: return CString(d.Description);
        case 1: return CString(d.Dest);
        case 2: return CString(d.RealDest);
        case 3: return InstText(d.Instrument);
        default: return FormatHeldFlags(static_cast<unsigned>(d.Flags));
        }
    };
    const int order = text(*x).Compare(text(*y));
    const int sign = order < 0 ? -1 : order > 0 ? 1 : 0;
    return ascending ? sign : -sign;
}
} // namespace

void CAlRoutingPage::SortRows()
{
    if (List.GetSafeHwnd() != nullptr)
        List.SortItems(&CompareRows, static_cast<DWORD_PTR>(SortColumn | ((SortAscending ? 1 : 0) << 16)));
}

void CAlRoutingPage::ClickColumn(int column)
{
    if (column == SortColumn) {
        SortAscending = !SortAscending;
    } else {
        SortColumn = column;
        SortAscending = true;
    }
    SortRows();
}

void CAlRoutingPage::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    ClickColumn(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
    *pResult = 0;
}

void CAlRoutingPage::OnSaveDefaults()
{
    UpdateData(TRUE);
    const bool hidden = Values.Hide != FALSE;
    if (hidden) {
        Values.Hide = FALSE;
        UpdateData(FALSE);
        ApplyHiding();
    }
    CFamilyContext* global = CFamilyContext::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString(_T(".\\$QelLast.ini"));
    for (int row = 0; row < List.GetItemCount(); ++row) {
        CString value;
        value.Format(_T("%s,%d,%s"), List.GetItemText(row, 2).GetString(), List.GetCheck(row) ? 1 : 0,
                     List.GetItemText(row, 4).GetString());
        WriteProfileValue(_T("AcctMaint"), RoutingDefaultKey(List.GetItemText(row, 1), List.GetItemText(row, 3)), value,
                          ini);
    }
    if (hidden) {
        Values.Hide = TRUE;
        UpdateData(FALSE);
        ApplyHiding();
    }
    ShowAppMessageBox(this, LoadResString(2678), LoadResString(7248), MB_OK | MB_ICONINFORMATION);
}

void CAlRoutingPage::OnRestoreDefaults()
{
    if (GetSafeHwnd() != nullptr)
        UpdateData(TRUE);
    if (Values.Hide)
        ShowAllRows();
    CFamilyContext* global = CFamilyContext::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString(_T(".\\$QelLast.ini"));
    CleanUpArcaKey(ini);
    Busy = true;
    for (int row = 0; row < List.GetItemCount(); ++row) {
        const CString dest = List.GetItemText(row, 1);
        const CString key = RoutingDefaultKey(dest, List.GetItemText(row, 3));
        std::vector<TCHAR> buffer(2048, 0);
        const DWORD read = ReadProfileValue(_T("AcctMaint"), key, _T(""), buffer.data(), 2048, ini);
        CString code, exec;
        int checked = 0;
        if (read > 0 && ParseRoutingDefault(CString(buffer.data()), code, checked, exec)) {
            List.SetItemText(row, 2, code);
            List.SetCheck(row, checked != 0);
            List.SetItemText(row, 4, exec);
            // The row's held bits follow the text, so that a rebuild of the
            // rows from the master list keeps them; other bits stay.
            if (CPropDestItem* data = RowData(row)) {
                unsigned held = 0;
                ParseHeldFlags(exec, held);
                data->Flags = static_cast<int>((static_cast<unsigned>(data->Flags) & ~0x3u) | (held & 0x3u));
            }
        } else {
            // Absent (or skipped): the destination's own name, unticked.
            List.SetItemText(row, 2, dest == LoadResString(7036) ? LoadResString(2950) : dest);
            List.SetCheck(row, FALSE);
        }
        if (CPropDestItem* data = RowData(row))
            data->RealDest = CStringA(List.GetItemText(row, 2));
        UpdateMaster(row);
    }
    Busy = false;
    SortRows();
    if (Values.Hide)
        ApplyHiding();
}

BOOL CAlRoutingPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    Values.Routes.clear();
    for (int row = 0; row < List.GetItemCount(); ++row) {
        if (!List.GetCheck(row))
            continue;
        auto route = std::make_unique<CRoutingItem>();
        route->Dest = CStringA(List.GetItemText(row, 1));
        route->Instrument = static_cast<char>(ParseInstrumentText(List.GetItemText(row, 3)));
        unsigned flags = 0;
        ParseHeldFlags(List.GetItemText(row, 4), flags);
        route->RoutingFlags = static_cast<int>(flags);
        const CString code = List.GetItemText(row, 2);
        route->BulletDest = code == BulletRoutingTable ? CStringA("<BRT>") : CStringA(code);
        Values.Routes.push_back(std::move(route));
    }
    if (DestsLoaded && Values.Routes.empty())
        Values.NoRoutes = true;
    return CPropertyPage::OnKillActive();
}
