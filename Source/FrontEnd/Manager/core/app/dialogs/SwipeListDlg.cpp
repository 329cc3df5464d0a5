/*
 * Edits named destination lists in a list view and writes them back to the settings only on OK.
 * LoadRows turns the settings' maps into rows, the commands change the rows alone, and OnOK
 * rebuilds the maps from them, so Cancel leaves the lists in the settings as they were. The row
 * texts are the working data: the instrument, the default mark and the destinations are read back
 * from the cells. Adding and editing go through m_runDestDlg, which must be set for them to work,
 * and m_bMulti selects which maps are used and must be set before the dialog opens.
 */
#include "FrontEnd/Manager/core/app/dialogs/SwipeListDlg.h"

#include "FrontEnd/Manager/core/app/settings/Settings.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

QEL_USE_RESOURCES(SwipeListDlg);

namespace {

// Tells an options list from an Equity list in the one SwipeLists map: "Fast" is the Equity list,
// "Fast_^" the options list of the same name.
const wchar_t kOptionsSuffix[] = L"_^";
constexpr int kDefWidth = 30;

CString WithoutBrackets(const CString& name)
{
    CString bare = name;
    bare.Remove(L'[');
    bare.Remove(L']');
    return bare;
}

// Brackets are stripped first, so "A" and "[A]" both give "[A]" and a name can pass through twice.
CString InBrackets(const CString& name) { return L"[" + WithoutBrackets(name) + L"]"; }

// Goes through a CStringList so that the cell text has the form ListToString writes, which
// SplitDests and PutList read back with StringToList.
CString JoinDests(const std::vector<CString>& dests)
{
    CStringList list;
    for (const CString& dest : dests)
        list.AddTail(dest);
    return ListToString(list);
}

std::vector<CString> SplitDests(const CString& text)
{
    CStringList list;
    StringToList(text, list);
    std::vector<CString> dests;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        dests.push_back(list.GetNext(pos));
    return dests;
}

// The map's list under the key becomes the destinations of the text.
void PutList(CSettings::CListMap& map, const CString& key, const CString& text)
{
    // The map holds plain pointers, so the list being replaced has to be deleted here or it would
    // leak. When two rows give the same key, the later row wins.
    CStringList* old = nullptr;
    if (map.Lookup(key, old))
        delete old;
    auto* list = new CStringList;
    StringToList(text, *list);
    map.SetAt(key, list);
}

// SortItems passes the item data of two rows, which are the name copies AddRow allocated. A row
// without a copy sorts before those that have one.
int CALLBACK CompareRowNames(LPARAM a, LPARAM b, LPARAM)
{
    const auto* left = reinterpret_cast<const CString*>(a);
    const auto* right = reinterpret_cast<const CString*>(b);
    if (left == nullptr || right == nullptr)
        return left == right ? 0 : left == nullptr ? -1 : 1;
    return CSwipeListDlg::CompareNames(*left, *right);
}

} // namespace

// The context menu uses the same command ids as the buttons, so both end in the same handlers.
BEGIN_MESSAGE_MAP(CSwipeListDlg, CDialog)
    ON_COMMAND(IDC_SWIPE_ADD, &CSwipeListDlg::OnAdd)
    ON_COMMAND(IDC_SWIPE_EDIT, &CSwipeListDlg::OnEdit)
    ON_COMMAND(IDC_SWIPE_DELETE, &CSwipeListDlg::OnDelete)
    ON_COMMAND(IDC_SWIPE_DELETE_ALL, &CSwipeListDlg::OnDeleteAll)
    ON_COMMAND(ID_SWIPE_SET_EQUITY_DEFAULT, &CSwipeListDlg::OnSetEquityDefault)
    ON_COMMAND(ID_SWIPE_SET_OPTIONS_DEFAULT, &CSwipeListDlg::OnSetOptionsDefault)
    ON_MESSAGE(WM_KICKIDLE, &CSwipeListDlg::OnKickIdle)
    ON_NOTIFY(LVN_DELETEITEM, IDC_SWIPE_LIST, &CSwipeListDlg::OnDeleteItem)
END_MESSAGE_MAP()

CSwipeListDlg::CSwipeListDlg(CSettings& lists, CWnd* parent) : CDialog(IDD, parent), m_lists(lists)
{
    // The template holds a list view.
    InitCommonControls();
}

void CSwipeListDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SWIPE_LIST, m_list);
}

// The base call comes first because it runs DoDataExchange, which attaches m_list. The default
// names must be set by then as well, since LoadRows marks the rows by them.
BOOL CSwipeListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    SetUpColumns();
    if (m_bMulti)
        SetWindowText(LoadResString(IDS_SWIPE_MULTI_CAPTION));
    LoadRows();
    SortRows();
    UpdateButtons();
    return TRUE;
}

void CSwipeListDlg::SetUpColumns()
{
    CRect client;
    m_list.GetClientRect(&client);
    // In multi-destination mode the mark column stays with width 0, so the Column numbers hold in
    // both modes.
    const int def = m_bMulti ? 0 : kDefWidth;
    const int width = client.Width() - def - GetSystemMetrics(SM_CXVSCROLL);
    // The name gets two eighths, the instrument one and the destinations five plus the remainder.
    // With a client width of 417, a scroll bar of 17 and the mark column of 30, 370 is left: unit
    // 46 and rest 2 give 92, 50 and 228.
    const int unit = width / 8, rest = width % 8;
    // A first column cannot be centred: a throw-away one goes first and again.
    m_list.InsertColumn(0, L"", LVCFMT_LEFT, 0);
    m_list.InsertColumn(1, LoadResString(IDS_SWIPE_COL_DEF), LVCFMT_CENTER, def);
    m_list.InsertColumn(2, LoadResString(IDS_SWIPE_COL_NAME), LVCFMT_LEFT, 2 * unit);
    m_list.InsertColumn(3, LoadResString(IDS_SWIPE_COL_INST), LVCFMT_LEFT, unit + 4);
    m_list.InsertColumn(4, LoadResString(IDS_SWIPE_COL_DESTS), LVCFMT_LEFT, 5 * unit + rest - 4);
    // The remaining columns move down by one and now match the Column values, ColDef being 0.
    m_list.DeleteColumn(0);
}

void CSwipeListDlg::LoadRows()
{
    const CString equity = LoadResString(IDS_SWIPE_EQUITY), options = LoadResString(IDS_SWIPE_OPTIONS);
    // Walks one map and lets rowOf split each key into name and instrument. The map gives its keys
    // in no useful order, so SortRows has to follow; a null list becomes a row with no
    // destinations.
    const auto load = [this](const CSettings::CListMap& map, auto&& rowOf) {
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            CString key;
            CStringList* dests = nullptr;
            map.GetNextAssoc(pos, key, dests);
            const auto [name, inst] = rowOf(key);
            AddRow(name, inst, dests != nullptr ? ListToString(*dests) : CString());
        }
    };
    if (m_bMulti) {
        load(m_lists.MultiLists, [&](const CString& key) { return std::pair{key, equity}; });
        load(m_lists.OptMultiLists, [&](const CString& key) { return std::pair{key, options}; });
        return;
    }
    // A key "Fast_^" becomes the name "Fast" with the options text; a key without the suffix is an
    // Equity list.
    load(m_lists.SwipeLists, [&](const CString& key) {
        const int suffix = key.Find(kOptionsSuffix);
        return suffix >= 0 ? std::pair{key.Left(suffix), options} : std::pair{key, equity};
    });
}

int CSwipeListDlg::CompareNames(const CString& a, const CString& b)
{
    // "[Abc]" and "Abc" compare as equal, because the brackets are taken off both sides.
    const int order = WithoutBrackets(a).Compare(WithoutBrackets(b));
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void CSwipeListDlg::SortRows() { m_list.SortItems(&CompareRowNames, 0); }

bool CSwipeListDlg::ListExists(const CString& name, const CString& inst) const
{
    // The rows hold bracketed names in this mode, so the editor may ask with or without the
    // brackets.
    const CString wanted = m_bMulti ? InBrackets(name) : name;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        if (m_list.GetItemText(row, ColName) == wanted && m_list.GetItemText(row, ColInst) == inst)
            return true;
    return false;
}

void CSwipeListDlg::AddRow(const CString& name, const CString& inst, const CString& dests)
{
    const int row = m_list.InsertItem(m_list.GetItemCount(), L"");
    // Left before the name copy is made, so a failed insert leaks nothing.
    if (row < 0)
        return;
    // The row owns this copy for sorting, because the sort callback gets only the item data;
    // OnDeleteItem frees it.
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(new CString(name)));
    m_list.SetItemText(row, ColName, name);
    m_list.SetItemText(row, ColInst, inst);
    m_list.SetItemText(row, ColDests, dests);
    // The mark compares names only: an options list named as the default
    // Equity list is marked too.
    if (!m_bMulti && !name.IsEmpty() && (name == m_strDefEquity || name == m_strDefOptions))
        m_list.SetItemText(row, ColDef, L"*");
}

void CSwipeListDlg::OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The list view sends this for each row that goes, whether by Delete, by Delete All or when
    // the control is destroyed, so the name copies need no other clean-up.
    delete reinterpret_cast<CString*>(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->lParam);
    *pResult = 0;
}

int CSwipeListDlg::SelectedRow() const
{
    return m_list.GetSelectedCount() == 1 ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

// The instrument is known only by its cell text, so the editor must give back the exact string of
// the resource; any other text counts as Equity.
bool CSwipeListDlg::IsOptions(int row) const { return m_list.GetItemText(row, ColInst) == LoadResString(IDS_SWIPE_OPTIONS); }

void CSwipeListDlg::UpdateButtons()
{
    const bool one = SelectedRow() >= 0;
    for (const int id : {IDC_SWIPE_EDIT, IDC_SWIPE_DELETE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(one);
    if (CWnd* button = GetDlgItem(IDC_SWIPE_DELETE_ALL))
        button->EnableWindow(m_list.GetItemCount() > 0);
}

LRESULT CSwipeListDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateButtons();
    return 0;
}

void CSwipeListDlg::OnAdd()
{
    if (!m_runDestDlg)
        return;
    SwipeDestEdit edit;
    edit.add = true;
    edit.multi = m_bMulti;
    if (!m_runDestDlg(*this, edit))
        return;
    // No check for an existing list is made here; the editor has ListExists for that.
    AddRow(m_bMulti ? InBrackets(edit.name) : edit.name, edit.inst, JoinDests(edit.dests));
    SortRows();
    UpdateButtons();
}

void CSwipeListDlg::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0 || !m_runDestDlg)
        return;
    SwipeDestEdit edit;
    edit.add = false;
    edit.multi = m_bMulti;
    edit.name = m_list.GetItemText(row, ColName);
    edit.inst = m_list.GetItemText(row, ColInst);
    edit.dests = SplitDests(m_list.GetItemText(row, ColDests));
    // The editor only reads the rows (ListExists): the row is where it was.
    if (!m_runDestDlg(*this, edit) || row >= m_list.GetItemCount())
        return;
    // Only the destinations are taken back. Name and instrument stay, so the sort order, the
    // default mark and the name copy in the item data remain valid.
    m_list.SetItemText(row, ColDests, JoinDests(edit.dests));
}

void CSwipeListDlg::OnDelete()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Take "Fast" as the Equity default and "Slow" as the options default: deleting the options
    // list "Fast", marked for its name, compares "Slow" with "Fast" and clears nothing.
    if (!m_bMulti && m_list.GetItemText(row, ColDef) == L"*") {
        // A row marked for the other instrument's default (the same name)
        // leaves its own instrument's default alone.
        CString& def = DefaultOf(IsOptions(row));
        if (def == m_list.GetItemText(row, ColName))
            def.Empty();
    }
    m_list.DeleteItem(row);
    UpdateButtons();
}

bool CSwipeListDlg::Ask(UINT text, UINT caption)
{
    return ShowAppMessageBox(this, LoadResString(text), LoadResString(caption), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CSwipeListDlg::OnDeleteAll()
{
    if (m_list.GetItemCount() == 0 || !Ask(IDS_SWIPE_DELETE_ALL, IDS_SWIPE_DELETE_ALL_CAPTION))
        return;
    m_list.DeleteAllItems();
    UpdateButtons();
}

void CSwipeListDlg::SetDefault(bool options)
{
    const int row = SelectedRow();
    // The command is ignored for a row of the other instrument, so an options list cannot become
    // the Equity default.
    if (m_bMulti || row < 0 || IsOptions(row) != options)
        return;
    MakeDefault(row);
}

void CSwipeListDlg::OnSetEquityDefault() { SetDefault(false); }
void CSwipeListDlg::OnSetOptionsDefault() { SetDefault(true); }

void CSwipeListDlg::MakeDefault(int row)
{
    const bool options = IsOptions(row);
    DefaultOf(options) = m_list.GetItemText(row, ColName);
    // Rows of the other instrument keep their marks, as each instrument has its own default.
    for (int other = 0; other < m_list.GetItemCount(); ++other)
        if (IsOptions(other) == options)
            m_list.SetItemText(other, ColDef, other == row ? L"*" : L"");
}

BOOL CSwipeListDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == IDC_SWIPE_LIST) {
        switch (header->code) {
        case NM_RCLICK: {
            // The point is relative to the list, while TrackPopupMenu wants screen coordinates.
            CPoint point = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->ptAction;
            m_list.ClientToScreen(&point);
            ShowContextMenu(point);
            break;
        }
        case NM_DBLCLK: OnEdit(); break;
        case LVN_ITEMCHANGED: UpdateButtons(); break;
        case LVN_KEYDOWN:
            if (reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_DELETE)
                OnDelete();
            break;
        default: break;
        }
    }
    // Passed on in every case: the message map behind the base call is what brings LVN_DELETEITEM
    // to OnDeleteItem.
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CSwipeListDlg::ShowContextMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_SWIPE_LIST_MENU))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const int row = SelectedRow();
    const auto gray = [popup](UINT id, bool enabled) {
        popup->EnableMenuItem(id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
    };
    gray(IDC_SWIPE_EDIT, row >= 0);
    gray(IDC_SWIPE_DELETE, row >= 0);
    gray(IDC_SWIPE_DELETE_ALL, m_list.GetItemCount() > 0);
    if (m_bMulti) {
        // The set-as-default items and the separator before them.
        for (int at = static_cast<int>(popup->GetMenuItemCount()) - 1; at >= 4; --at)
            popup->RemoveMenu(static_cast<UINT>(at), MF_BYPOSITION);
    } else {
        gray(ID_SWIPE_SET_EQUITY_DEFAULT, row >= 0 && !IsOptions(row));
        gray(ID_SWIPE_SET_OPTIONS_DEFAULT, row >= 0 && IsOptions(row));
    }
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, this);
}

// Checks the defaults in smart swipe mode, then stores the rows and closes.
void CSwipeListDlg::OnOK()
{
    if (m_bMulti) {
        StoreMultiLists();
        EndDialog(IDOK);
        return;
    }
    // The default names stay as they are, also when their lists are gone
    // ("Delete All" clears no default).
    const int rows = m_list.GetItemCount();
    // A single list becomes the default of its instrument without a question.
    if (rows == 1)
        MakeDefault(0);
    // A Yes to either question returns to the open dialog with nothing stored. An empty list asks
    // nothing and is stored as empty.
    if (rows > 0 && m_strDefEquity.IsEmpty() && Ask(IDS_SWIPE_NO_EQUITY_DEFAULT, IDS_SWIPE_NO_EQUITY_DEFAULT_CAPTION))
        return;
    if (rows > 0 && m_strDefOptions.IsEmpty() && Ask(IDS_SWIPE_NO_OPTIONS_DEFAULT, IDS_SWIPE_NO_OPTIONS_DEFAULT_CAPTION))
        return;
    StoreSwipeLists();
    EndDialog(IDOK);
}

void CSwipeListDlg::StoreSwipeLists()
{
    // The map is emptied first, so lists whose rows were deleted disappear from the settings.
    m_lists.ClearSwipeLists();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString key = m_list.GetItemText(row, ColName);
        if (IsOptions(row))
            key += kOptionsSuffix;
        PutList(m_lists.SwipeLists, key, m_list.GetItemText(row, ColDests));
    }
}

void CSwipeListDlg::StoreMultiLists()
{
    m_lists.ClearMultiLists();
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        // Each instrument has its own map here, so the key needs no suffix; it is the name with
        // its brackets.
        PutList(IsOptions(row) ? m_lists.OptMultiLists : m_lists.MultiLists, m_list.GetItemText(row, ColName),
                m_list.GetItemText(row, ColDests));
    }
}
