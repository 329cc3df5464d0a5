#include "FrontEnd/Manager/core/app/settings/QuickOePage.h"

#include "FrontEnd/Manager/core/app/settings/RoutingDlgs.h"
#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <iterator>

QEL_USE_RESOURCES(QuickOePage);

using namespace qel::settings;

namespace {

enum : UINT {
    IdAutoEnable = 1538, IdExactQty = 1542, IdShiftThousands = 1543, IdAltDisplayQty = 1544, IdAppendZero = 1037,
    IdUnits = 1596, IdList = 1141, IdAdd = 1090, IdEdit = 1091, IdDelete = 1561, IdDeleteAll = 1562, IdUp = 1291,
    IdDown = 1292, IdExactLabel = 1565, IdShiftLabel = 1566, IdAltLabel = 1567, IdCategory = 1381, IdKeyHeading = 1546,
    IdActionHeading = 1547, IdTabList = 1580, IdKeyList = 1564, IdDestList = 1262,
};
enum : UINT {
    IdsHundreds = 4609, IdsDeleteAll = 4612, IdsDeleteAllCaption = 4613, IdsQtyHundreds = 4614,
    IdsQtyThousands = 4615, IdsDisplayHundreds = 4616, IdsKey = 3917, IdsDest = 2728, IdsLevelOne = 4633,
    IdsLevelTwo = 4634, IdsUnknown = 2886, IdsAddKey = 4439, IdsEditKey = 4639, IdsNoKey = 4640, IdsNoDest = 2896,
    IdsKeyCaption = 4641, IdsKeyUsed = 4642, IdsDestUsed = 4444,
};

constexpr LPCTSTR Q = _T("OES-QuickOE");
const struct {
    UINT id;
    LPCTSTR key;
} kChecks[] = {
    {IdAutoEnable, _T("AutoEnable")}, {IdExactQty, _T("ExactQty")}, {IdShiftThousands, _T("ShiftThousands")},
    {IdAltDisplayQty, _T("AltDisplayQty")}, {IdAppendZero, _T("AppendZero")},
};

// Selects the entry equal to `text` ignoring case, none when there is none.
void SelectNoCase(CComboBox& box, const CString& text)
{
    box.SetCurSel(-1);
    for (int i = 0; i < box.GetCount(); ++i) {
        CString entry;
        box.GetLBText(i, entry);
        if (!text.IsEmpty() && entry.CompareNoCase(text) == 0) {
            box.SetCurSel(i);
            return;
        }
    }
}

} // namespace

// ------------------------------------------------------------ Quick OE
IMPLEMENT_DYNAMIC(CQuickOePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQuickOePage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdAdd, &CQuickOePage::OnAdd)
    ON_CONTROL(BN_CLICKED, IdEdit, &CQuickOePage::OnEdit)
    ON_CONTROL(BN_CLICKED, IdDelete, &CQuickOePage::OnDelete)
    ON_CONTROL(BN_CLICKED, IdDeleteAll, &CQuickOePage::OnDeleteAll)
    ON_CONTROL(BN_CLICKED, IdUp, &CQuickOePage::OnMoveUp)
    ON_CONTROL(BN_CLICKED, IdDown, &CQuickOePage::OnMoveDown)
    ON_NOTIFY(NM_DBLCLK, IdList, &CQuickOePage::OnListDblClk)
    ON_UPDATE_COMMAND_UI(IdEdit, &CQuickOePage::OnUpdateOneSelected)
    ON_UPDATE_COMMAND_UI(IdDelete, &CQuickOePage::OnUpdateOneSelected)
    ON_UPDATE_COMMAND_UI(IdDeleteAll, &CQuickOePage::OnUpdateDeleteAll)
    ON_UPDATE_COMMAND_UI(IdShiftLabel, &CQuickOePage::OnUpdateShiftLabel)
    ON_UPDATE_COMMAND_UI(IdAltLabel, &CQuickOePage::OnUpdateAltLabel)
END_MESSAGE_MAP()

CQuickOePage::CQuickOePage() : CPropertyPage(IDD), COeValuePage(SettingsKeys::QuickOe())
{
    RunDestKeyDialog = [](CQuickOePage& page, bool adding, CString& key, CString& dest) {
        CAddEditDestKeyDlg dialog(&page);
        dialog.Adding = adding;
        dialog.Key = key;
        dialog.Dest = dest;
        if (dialog.DoModal() != IDOK)
            return false;
        key = dialog.Key;
        dest = dialog.Dest;
        return true;
    };
}

CQuickOePage::~CQuickOePage() = default;

CListCtrl* CQuickOePage::List() const
{
    return m_list.GetSafeHwnd() != nullptr ? const_cast<CQelListCtrl*>(&m_list) : nullptr;
}

void CQuickOePage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < 5; ++i)
        DDX_Check(pDX, static_cast<int>(kChecks[i].id), m_checks[i]);
    DDX_CBIndex(pDX, IdUnits, m_units);
}

BOOL CQuickOePage::OnInitDialog()
{
    if (CWnd* category = GetDlgItem(IdCategory)) {
        LOGFONT face{};
        if (CFont* font = category->GetFont())
            font->GetLogFont(&face);
        face.lfUnderline = TRUE;
        m_headingFont.CreateFontIndirect(&face);
        for (UINT id : {IdCategory, IdKeyHeading, IdActionHeading})
            GetDlgItem(static_cast<int>(id))->SetFont(&m_headingFont);
    }
    m_upButton.SubclassDlgItem(IdUp, this);
    m_downButton.SubclassDlgItem(IdDown, this);
    SetMoveButtonIcons(*this, IdUp, IdDown);
    m_unitBox.SubclassDlgItem(IdUnits, this);
    m_list.SubclassDlgItem(IdList, this);
    CComboBox& units = m_unitBox;
    units.ResetContent();
    for (UINT id = IdsHundreds; id < IdsHundreds + 3; ++id)
        units.AddString(LoadResString(id));

    CListCtrl& list = *List();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    list.GetClientRect(&client);
    const int usable = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL), third = usable / 3;
    // A list's first column is always left-aligned; one that becomes the
    // first when an empty column before it goes keeps its centring.
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, 0);
    list.InsertColumn(1, LoadResString(IdsKey), LVCFMT_CENTER, third);
    list.InsertColumn(2, LoadResString(IdsDest), LVCFMT_CENTER, 2 * third + usable % 3);
    list.DeleteColumn(0);

    list.DeleteAllItems();
    if (Settings != nullptr) {
        for (POSITION pos = Settings->DestMapList.GetHeadPosition(); pos != nullptr;) {
            const CString dest = Settings->DestMapList.GetNext(pos);
            // The first key of the map that names this destination.
            CString found;
            bool have = false;
            for (POSITION m = Settings->DestMap.GetStartPosition(); m != nullptr && !have;) {
                CString key, value;
                Settings->DestMap.GetNextAssoc(m, key, value);
                if (value == dest) {
                    found = key;
                    have = true;
                }
            }
            if (have)
                AppendItem(found, dest);
        }
    }
    for (int i = 0; i < 5; ++i)
        m_checks[i] = Int(Q, kChecks[i].key);
    m_units = Int(Q, _T("QtyUnits"));
    Shown = 1;
    return CPropertyPage::OnInitDialog();
}

void CQuickOePage::AppendItem(const CString& key, const CString& dest)
{
    CListCtrl& list = *List();
    const int item = list.InsertItem(list.GetItemCount(), key);
    list.SetItemText(item, 1, dest);
}

int CQuickOePage::OneSelected() const { return List() != nullptr ? SingleSelection(*List()) : -1; }

bool CQuickOePage::IsKeyUsed(const CString& key, bool adding) const
{
    CListCtrl* list = List();
    const int skip = adding ? -1 : (list != nullptr ? list->GetSelectionMark() : -1);
    for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
        if (i != skip && list->GetItemText(i, 0) == key)
            return true;
    return false;
}

bool CQuickOePage::IsDestUsed(const CString& dest, bool adding) const
{
    CListCtrl* list = List();
    const int skip = adding ? -1 : (list != nullptr ? list->GetSelectionMark() : -1);
    for (int i = 0; list != nullptr && i < list->GetItemCount(); ++i)
        if (i != skip && list->GetItemText(i, 1) == dest)
            return true;
    return false;
}

void CQuickOePage::AddDestKey()
{
    CString key, dest;
    if (RunDestKeyDialog && RunDestKeyDialog(*this, true, key, dest))
        AppendItem(key, dest);
}

void CQuickOePage::EditDestKey()
{
    const int item = OneSelected();
    if (item < 0)
        return;
    CListCtrl& list = *List();
    CString key = list.GetItemText(item, 0), dest = list.GetItemText(item, 1);
    if (RunDestKeyDialog && RunDestKeyDialog(*this, false, key, dest)) {
        list.SetItemText(item, 0, key);
        list.SetItemText(item, 1, dest);
    }
}

void CQuickOePage::DeleteDestKey()
{
    const int item = OneSelected();
    if (item >= 0)
        List()->DeleteItem(item);
}

void CQuickOePage::DeleteAllDestKeys()
{
    if (ShowAppMessageBox(this, LoadResString(IdsDeleteAll), LoadResString(IdsDeleteAllCaption),
            MB_YESNO | MB_ICONQUESTION) == IDYES)
        List()->DeleteAllItems();
}

void CQuickOePage::MoveDestKey(int step)
{
    const int item = OneSelected();
    CListCtrl* list = List();
    if (item < 0 || item + step < 0 || item + step >= list->GetItemCount())
        return;
    const int other = item + step;
    for (int column = 0; column < 2; ++column) {
        const CString a = list->GetItemText(item, column), b = list->GetItemText(other, column);
        list->SetItemText(item, column, b);
        list->SetItemText(other, column, a);
    }
    list->SetItemState(item, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetItemState(other, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list->SetSelectionMark(other);
}

void CQuickOePage::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    EditDestKey();
    *pResult = 0;
}

void CQuickOePage::OnUpdateOneSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(OneSelected() >= 0); }
void CQuickOePage::OnUpdateDeleteAll(CCmdUI* pCmdUI) { pCmdUI->Enable(List() != nullptr && List()->GetItemCount() > 0); }

void CQuickOePage::OnUpdateShiftLabel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const int unit = static_cast<CComboBox*>(GetDlgItem(IdUnits))->GetCurSel();
    pCmdUI->SetText(LoadResString(unit == 1 ? IdsQtyHundreds : IdsQtyThousands));
}

void CQuickOePage::OnUpdateAltLabel(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    const int unit = static_cast<CComboBox*>(GetDlgItem(IdUnits))->GetCurSel();
    if (unit >= 0 && unit <= 2)
        pCmdUI->SetText(LoadResString(IdsDisplayHundreds + static_cast<UINT>(unit)));
}

BOOL CQuickOePage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    for (int i = 0; i < 5; ++i)
        Value(Q, kChecks[i].key) = m_checks[i];
    Value(Q, _T("QtyUnits")) = m_units;
    DestKeyText.Empty();
    CListCtrl& list = *List();
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const CString key = list.GetItemText(i, 0), dest = list.GetItemText(i, 1);
        if (!key.IsEmpty() && !dest.IsEmpty())
            DestKeyText += key + _T("_") + dest + _T(",");
    }
    return CPropertyPage::OnKillActive();
}

void CQuickOePage::SaveDestMap()
{
    if (Settings == nullptr || Host == nullptr)
        return;
    WriteProfileValue(Q, _T("DestMap"), DestKeyText, Host->LastStateIni());
    Settings->LoadDestMap();
}

// ------------------------------------------------------------ tab order
CString GetTabOrderControlText(int code)
{
    static const UINT ids[] = {2723, 3557, 3519, 2781, 3552, 3560, 4635, 2782, 4636, 3554, 4542, 4637, 3553,
                               2651, 3576, 0,    3565, 3564, 2822, 3562, 2730, 3561, 4638, 3566, 3563};
    if (code < 0 || code >= static_cast<int>(std::size(ids)))
        return LoadResString(IdsUnknown);
    return ids[code] != 0 ? LoadResString(ids[code]) : CString(_T("Lock"));
}

IMPLEMENT_DYNAMIC(CTabOrderDlg, CDialog)

BEGIN_MESSAGE_MAP(CTabOrderDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdUp, &CTabOrderDlg::OnMoveUp)
    ON_CONTROL(BN_CLICKED, IdDown, &CTabOrderDlg::OnMoveDown)
    ON_UPDATE_COMMAND_UI(IdUp, &CTabOrderDlg::OnUpdateMoveUp)
    ON_UPDATE_COMMAND_UI(IdDown, &CTabOrderDlg::OnUpdateMoveDown)
    ON_MESSAGE(WM_KICKIDLE, &CTabOrderDlg::OnKickIdle)
END_MESSAGE_MAP()

CTabOrderDlg::CTabOrderDlg() : CDialog(IDD)
{
    for (auto& slot : Slots)
        slot[0] = slot[1] = -1;
}

BOOL CTabOrderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IdTabList, this);
    if (WindowKind == 101)
        SetWindowText(LoadResString(IdsLevelOne));
    else if (WindowKind == 102)
        SetWindowText(LoadResString(IdsLevelTwo));
    for (const auto& slot : Slots) {
        if (slot[0] < 0 || slot[1] < 0)
            continue;
        const int entry = m_list.AddString(GetTabOrderControlText(slot[0]));
        m_list.SetCheck(entry, slot[1]);
        m_list.SetItemData(entry, static_cast<DWORD_PTR>(slot[0]));
    }
    return TRUE;
}

void CTabOrderDlg::MoveSelected(int step)
{
    const int from = m_list.GetCurSel(), to = from + step;
    if (from < 0 || to < 0 || to >= m_list.GetCount())
        return;
    CString text;
    m_list.GetText(from, text);
    const int check = m_list.GetCheck(from);
    const DWORD_PTR code = m_list.GetItemData(from);
    m_list.DeleteString(from);
    const int at = m_list.InsertString(to, text);
    m_list.SetCurSel(at);
    m_list.SetCheck(at, check);
    m_list.SetItemData(at, code);
}

void CTabOrderDlg::OnUpdateMoveUp(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCurSel() > 0); }
void CTabOrderDlg::OnUpdateMoveDown(CCmdUI* pCmdUI)
{
    const int selected = m_list.GetCurSel();
    pCmdUI->Enable(selected >= 0 && selected < m_list.GetCount() - 1);
}

LRESULT CTabOrderDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateDialogControls(this, FALSE);
    return 0;
}

void CTabOrderDlg::OnOK()
{
    for (auto& slot : Slots)
        slot[0] = slot[1] = -1;
    for (int i = 0; i < m_list.GetCount() && i < SlotCount; ++i) {
        Slots[i][0] = static_cast<int>(m_list.GetItemData(i));
        Slots[i][1] = m_list.GetCheck(i);
    }
    EndDialog(IDOK);
}

// ------------------------------------------------------------ destination key
IMPLEMENT_DYNAMIC(CAddEditDestKeyDlg, CDialog)

CAddEditDestKeyDlg::CAddEditDestKeyDlg(CQuickOePage* page) : CDialog(IDD, page), m_page(page) {}

BOOL CAddEditDestKeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_keys.SubclassDlgItem(IdKeyList, this);
    m_dests.SubclassDlgItem(IdDestList, this);
    FillLists();
    return TRUE;
}

void CAddEditDestKeyDlg::FillLists()
{
    SetWindowText(LoadResString(Adding ? IdsAddKey : IdsEditKey));
    CComboBox& keys = *static_cast<CComboBox*>(GetDlgItem(IdKeyList));
    for (LPCTSTR letter : {_T("A"), _T("D"), _T("E"), _T("F"), _T("G"), _T("I"), _T("J"), _T("L"), _T("N"), _T("O"),
                           _T("P"), _T("Q"), _T("R"), _T("U"), _T("V"), _T("W"), _T("X"), _T("Y"), _T("Z")})
        keys.AddString(letter);
    SelectNoCase(keys, Key);
    CComboBox& dests = *static_cast<CComboBox*>(GetDlgItem(IdDestList));
    for (const CString& name : RoutableDestinations(m_page != nullptr ? m_page->Host : nullptr, L'E'))
        dests.AddString(name);
    SelectNoCase(dests, Dest);
}

void CAddEditDestKeyDlg::OnOK()
{
    Key = ComboText(*static_cast<CComboBox*>(GetDlgItem(IdKeyList))).Left(1);
    Dest = ComboText(*static_cast<CComboBox*>(GetDlgItem(IdDestList)));
    if (Key.IsEmpty()) {
        RefusePage(*this, LoadResString(IdsNoKey), LoadResString(IdsKeyCaption), IdKeyList);
        return;
    }
    if (Dest.IsEmpty()) {
        RefusePage(*this, LoadResString(IdsNoDest), LoadResString(IdsKeyCaption), IdDestList);
        return;
    }
    if (m_page != nullptr && m_page->IsKeyUsed(Key, Adding)) {
        RefusePage(*this, LoadResString(IdsKeyUsed), LoadResString(IdsKeyCaption), IdKeyList);
        return;
    }
    if (m_page != nullptr && m_page->IsDestUsed(Dest, Adding)) {
        RefusePage(*this, LoadResString(IdsDestUsed), LoadResString(IdsKeyCaption), IdDestList);
        return;
    }
    EndDialog(IDOK);
}
