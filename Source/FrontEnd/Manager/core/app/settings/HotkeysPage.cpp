/*
 * Shows the hot key file as an editable list and saves it in two stages. OnInitDialog loads the
 * options and the file into m_rows; the list holds just texts, and list item i has to stand for
 * m_rows[i], since selection, drawing and deletion use one index for both. Edits go through the
 * function members EditOrderRow and EditSpecialRow, after which the rows are sorted and the list
 * is refilled. On leaving, OnKillActive stores the options and SaveToTemp writes a temporary file,
 * which CommitHotKeyFile copies over the real one. PrintOn draws the same rows as a paged table.
 */
#include "FrontEnd/Manager/core/app/settings/HotkeysPage.h"

#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/settings/AddEditHotkeyDlg.h"
#include "FrontEnd/Manager/core/app/settings/HotkeyActionDlgs.h"
#include "FrontEnd/Manager/core/app/text/KeyNames.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <algorithm>
#include <set>
#include <sstream>

QEL_USE_RESOURCES(HotKeysPage);
QEL_USE_RESOURCES(HotKeyStrings);
QEL_USE_RESOURCES(KeyNames);

using namespace qel::settings;

namespace {

enum : UINT {
    IdEnable = 1603, IdLevelOne = 2314, IdMode = 1418, IdOverride = 1420, IdList = 1668, IdAdd = 1090, IdEdit = 1091,
    IdDelete = 1092, IdDeleteAll = 1105, IdPrint = 1467, IdDefaults = 1041, IdRestoreColumns = 32780,
    IdContextMenu = 505,
};

// IdsCtrl, IdsShift and IdsAlt must stay consecutive, because OnInitDialog computes the override
// text from them: override 2 loads 4537 + 2 - 1 = 4538, which is IdsShift.
enum : UINT {
    IdsLoadAndGo = 6105, IdsLoad = 6106, IdsLoadOnly = 6107, IdsCtrl = 4537, IdsShift = 4538, IdsAlt = 4539,
    IdsDefault = 2600, IdsMkt = 2879, IdsNotAssigned = 4547, IdsCaption = 4548, IdsDeleteAll = 4549,
    IdsDeleteAllCaption = 4550, IdsSettingsCaption = 4551, IdsNoMode = 4552, IdsNoOverride = 4553,
    IdsUnableToOpen = 2935, IdsConverted = 2991, IdsCxlLast = 6536, IdsQuickChange = 6537, IdsNoFreeId = 4475,
    IdsRowTooLong = 4476, IdsDocName = 4554, IdsReportTitle = 4555, IdsReportLabel = 3735, IdsDateLabel = 3736,
    IdsPageOf = 3737, IdsTraderLabel = 3738, IdsCont = 3741, IdsReference = 3742,
};

constexpr LPCTSTR H = _T("OES-HotKeys");
// The leading ".\" makes the profile functions look in the current directory; a bare file name
// would send them to the Windows directory.
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");
constexpr UINT Alt = HotkeyAlt;
constexpr UINT VkEscape = 0x1B, VkSpace = 0x20, VkF1 = 0x70;

// Headings (string ids; 0: the fixed "Pref/Strat") and width offsets from a
// sixth of the list.
const struct {
    UINT heading;
    int offset;
    bool right;
} kColumns[CHotkeysPage::ColumnCount] = {
    {4540, 0, false}, {2792, 6, false}, {2621, 14, false}, {2724, 0, true}, {2619, -8, false}, {2781, 6, false},
    {4541, -10, false}, {2783, 6, false}, {2729, -10, false}, {2728, -10, false}, {2739, -10, false},
    {6074, -10, false}, {0, 6, false}, {4543, 6, false}, {4544, 6, false}, {4545, 6, false}, {4546, -10, true},
};

// Any code outside 1 to 3 reads as the default text. OnInitDialog tests the range itself, because
// the page's own box has to stay blank in that case.
CString GetHotkeyModeText(int mode)
{
    switch (mode) {
    case 1: return LoadResString(IdsLoadAndGo);
    case 2: return LoadResString(IdsLoad);
    case 3: return LoadResString(IdsLoadOnly);
    default: return LoadResString(IdsDefault);
    }
}

CString Number(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// The column texts of a row: order rows fill every column, the others only
// "Hot Key", "Name" and "Action".
CString ColumnText(const CHotKeyRow& row, int column)
{
    const bool order = row.Kind == CHotKeyRow::OrderKind;
    // These three columns are answered before the kind test because they apply to every kind of
    // row.
    switch (column) {
    case 0: return GetHotkeyText(row.Key, row.Modifiers);
    case 1: return row.Name;
    case 2: return GetSpecialHotkeyActionText(row.Action);
    default: break;
    }
    if (!order)
        return CString();
    // The case numbers follow the order of kColumns, so moving a column means changing both.
    // PrintOn also relies on the last two being the mode and the repeat count.
    switch (column) {
    case 3: return GetHotkeyQtyText(row.Qty);
    case 4: return row.Symbol;
    case 5: return PriceAndIncToStr(row.PriceBase, row.PriceOffset);
    case 6: return GetHotkeyPriceTypeText(row.PriceType);
    case 7: return PriceAndIncToStr(row.StopBase, row.StopOffset);
    case 8: return row.Account;
    case 9: return row.Dest;
    case 10: return row.Tif;
    case 11: return row.Currency;
    case 12: return row.Pref;
    case 13: return GetHotkeyDisplayQtyText(row.DisplayQty);
    // A zero increment gives an empty cell instead of a printed 0.
    case 14: return row.PriceInc == 0 ? CString() : DoubleToString(row.PriceInc, false);
    case 15: return GetHotkeyModeText(row.Mode);
    case 16: return Number(row.Repeat);
    default: return CString();
    }
}

// A key of 0 makes a row without an assigned key; IsKeyUsed is skipped for such rows by its
// callers here.
CHotKeyRow SpecialRow(int action, UINT key = 0, UINT modifiers = 0)
{
    CHotKeyRow row;
    row.Kind = CHotKeyRow::SpecialKind;
    row.Action = action;
    row.Key = static_cast<std::uint16_t>(key);
    row.Modifiers = static_cast<std::uint16_t>(modifiers);
    row.Repeat = 1;
    return row;
}

// The special hot keys without a default key, after the keyed ones.
constexpr int kUnkeyedFirst[] = {27, 30, 31, 32, 33};
// AddMissingSpecials adds the rows in this order, and it survives SortRows wherever two rows
// compare equal, as that sort is stable.
constexpr int kUnkeyedLast[] = {35, 36, 37, 38, 39, 40, 41, 42, 44, 43, 45, 46, 47, 48, 49, 50,
                                51, 52, 53, 54, 56, 55, 60, 61, 62, 63, 66, 67, 69, 70, 71, 72};

// Saves a list as space-separated integers.
void WriteIntList(LPCTSTR key, const int* values, int count)
{
    std::wstringstream text;
    for (int i = 0; i < count; ++i)
        text << (i ? L" " : L"") << values[i];
    WritePrivateProfileString(H, key, CString(text.str().c_str()), GlobalIni);
}

// Entries without a readable number keep what the caller put there: "100 120" sets the first two
// and leaves the rest. After the first failed read the stream stays failed, so nothing behind a
// bad entry is used.
void ReadIntList(LPCTSTR key, int* values, int count)
{
    std::wstringstream text(GetPrivateProfileString(H, key, _T(""), GlobalIni).GetString());
    for (int i = 0; i < count; ++i) {
        int value = 0;
        if (text >> value)
            values[i] = value;
    }
}

} // namespace

IMPLEMENT_DYNAMIC(CHotkeysPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CHotkeysPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdEnable, &CHotkeysPage::OnEnable)
    ON_CONTROL(CBN_SELENDOK, IdMode, &CHotkeysPage::OnModeChosen)
    ON_CONTROL(BN_CLICKED, IdDefaults, &CHotkeysPage::OnDefaults)
    ON_CONTROL(BN_CLICKED, IdPrint, &CHotkeysPage::OnPrint)
    // The buttons and the list menu's items alike.
    ON_COMMAND(IdAdd, &CHotkeysPage::OnAdd)
    ON_COMMAND(IdEdit, &CHotkeysPage::OnEdit)
    ON_COMMAND(IdDelete, &CHotkeysPage::OnDelete)
    ON_COMMAND(IdDeleteAll, &CHotkeysPage::OnDeleteAll)
    ON_COMMAND(IdRestoreColumns, &CHotkeysPage::OnRestoreColumns)
    ON_NOTIFY(NM_DBLCLK, IdList, &CHotkeysPage::OnListDblClk)
    ON_NOTIFY(LVN_KEYDOWN, IdList, &CHotkeysPage::OnListKeyDown)
    ON_NOTIFY(NM_RCLICK, IdList, &CHotkeysPage::OnListRightClick)
    ON_NOTIFY(NM_CUSTOMDRAW, IdList, &CHotkeysPage::OnListCustomDraw)
    ON_UPDATE_COMMAND_UI(IdEdit, &CHotkeysPage::OnUpdateEdit)
    ON_UPDATE_COMMAND_UI(IdDelete, &CHotkeysPage::OnUpdateDelete)
END_MESSAGE_MAP()

CHotkeysPage::CHotkeysPage() : CPropertyPage(IDD), COeValuePage(SettingsKeys::HotKeys())
{
    // A width of -1 marks a column without a stored width, for which OnInitDialog uses
    // DefaultWidth. The order starts as 0, 1, 2 and so on, and ReadIntList overwrites what the
    // profile holds.
    for (int i = 0; i < ColumnCount; ++i) {
        m_widths[i] = -1;
        m_order[i] = i;
    }
    // The returned device context belongs to the caller, and Print deletes it. Null means that no
    // printer was chosen.
    ChoosePrinter = [this]() -> HDC {
        CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_NOSELECTION | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE, this);
        return dialog.DoModal() == IDOK ? dialog.GetPrinterDC() : nullptr;
    };
    // Add mode adds through AddRow itself; edit mode answers OK.
    EditOrderRow = [](CHotkeysPage& page, CHotKeyRow* row) {
        CAddEditHotkeyDlg dialog(row, &page);
        dialog.m_bAdd = row == nullptr;
        return dialog.DoModal() == IDOK;
    };
    // "Cxl Last" carries the order cancel sequence, which only its dialog edits.
    EditSpecialRow = [](CHotkeysPage& page, CHotKeyRow& row) {
        if (row.Action != 9) {
            CEditSpecialHotkeyDlg dialog(row, page);
            return dialog.DoModal() == IDOK;
        }
        // The sequence is a setting of the page and not part of the row, so it is passed in by
        // value and written back only after OK.
        CEditSpecialHotkeyExDlg dialog(row, page, page.Int(_T("OES-LevelTwo"), _T("CxlSeqLifo")) != 0);
        if (dialog.DoModal() != IDOK)
            return false;
        page.Value(_T("OES-LevelTwo"), _T("CxlSeqLifo")) = dialog.Lifo ? 1 : 0;
        return true;
    };
}

CHotkeysPage::~CHotkeysPage() = default;

// Null until OnInitDialog has subclassed the control. The row methods test for it, so rows can be
// added and sorted without a window.
CListCtrl* CHotkeysPage::List() const
{
    return m_list.GetSafeHwnd() != nullptr ? const_cast<CQelListCtrl*>(&m_list) : nullptr;
}

// ------------------------------------------------------------ the rows
void CHotkeysPage::AddRow(const CHotKeyRow& row)
{
    // The row is copied, and it has to be in m_rows before FillItem reads it by the new item's
    // index. The item goes to the end, matching push_back, until the next SortRows.
    m_rows.push_back(std::make_unique<CHotKeyRow>(row));
    if (CListCtrl* list = List()) {
        const int item = list->InsertItem(list->GetItemCount(), CString());
        FillItem(item);
    }
}

void CHotkeysPage::SortRows()
{
    // The sort moves the owning pointers and not the rows, so references to a row stay valid. The
    // list is refilled at once because its items no longer match the new order.
    std::stable_sort(m_rows.begin(), m_rows.end(),
        [](const auto& a, const auto& b) { return CompareHotkeyRows(a.get(), b.get()) < 0; });
    Refill();
}

// Key 0 would match every row without a key that has the same modifiers, so the callers here test
// for a nonzero key first.
bool CHotkeysPage::IsKeyUsed(UINT key, UINT modifiers) const
{
    return std::any_of(m_rows.begin(), m_rows.end(),
        [&](const auto& row) { return row->Key == key && row->Modifiers == modifiers; });
}

bool CHotkeysPage::IsNameUsed(const CString& name) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& row) { return row->Name == name; });
}

// Compares Action without looking at the kind. Special codes must therefore stay apart from the
// codes of order rows, such as 1, 2 and 3 in BuiltInDefaults.
bool CHotkeysPage::HasSpecial(int action) const
{
    return std::any_of(m_rows.begin(), m_rows.end(), [&](const auto& row) { return row->Action == action; });
}

// Gives the lowest id in the allowed range that no row has, or 0 when all are taken. AddHotKey
// refuses on that 0, and AddMissingSpecials keeps such a row out of the file.
int CHotkeysPage::FreeId() const
{
    std::set<int> used;
    for (const auto& row : m_rows)
        used.insert(row->Id);
    for (int id = CHotKeyRow::FirstId; id <= CHotKeyRow::LastId; ++id)
        if (used.count(id) == 0)
            return id;
    return 0;
}

void CHotkeysPage::FillItem(int item)
{
    CListCtrl* list = List();
    if (list == nullptr || item < 0 || item >= static_cast<int>(m_rows.size()))
        return;
    for (int column = 0; column < ColumnCount; ++column)
        list->SetItemText(item, column, ColumnText(*m_rows[static_cast<std::size_t>(item)], column));
}

void CHotkeysPage::Refill()
{
    CListCtrl* list = List();
    if (list == nullptr)
        return;
    // Drawing is held back while the items are rebuilt, so the list repaints once at the end and
    // not for each row.
    list->SetRedraw(FALSE);
    list->DeleteAllItems();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        list->InsertItem(static_cast<int>(i), CString());
        FillItem(static_cast<int>(i));
    }
    list->SetRedraw(TRUE);
    list->Invalidate();
}

// Gives -1 for no selection and for several selected rows alike, so the commands built on it act
// on exactly one row.
int CHotkeysPage::SelectedRow() const
{
    CListCtrl* list = List();
    if (list == nullptr || list->GetSelectedCount() != 1)
        return -1;
    return list->GetNextItem(-1, LVNI_SELECTED);
}

// Unlike AddRow this leaves the list alone; the loading code calls Refill once when all rows are
// there.
void CHotkeysPage::Keep(const CHotKeyRow& row) { m_rows.push_back(std::make_unique<CHotKeyRow>(row)); }

// Fills m_rows when the hot key file cannot be read. Nothing is written here: the rows first reach
// a file when SaveToTemp runs.
void CHotkeysPage::BuiltInDefaults()
{
    Keep(SpecialRow(9, VkEscape));
    const struct { int action; char letter; } keyed[] = {
        {22, 'A'}, {13, 'B'}, {24, 'E'}, {21, 'H'}, {20, 'L'}, {25, 'M'}, {26, 'N'}, {16, 'O'}, {12, 'P'},
        {11, 'Q'}, {18, 'R'}, {14, 'S'}, {15, 'T'}, {19, 'V'}, {17, 'W'}, {10, 'X'}, {23, 'Y'},
    };
    for (const auto& k : keyed)
        Keep(SpecialRow(k.action, static_cast<UINT>(k.letter), Alt));
    for (int action : kUnkeyedFirst)
        Keep(SpecialRow(action));
    Keep(SpecialRow(34, VkSpace));
    for (int action : {35, 36, 37, 38, 39, 40, 41, 42, 44, 43, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 60, 61,
                       62, 63, 66, 67, 69, 70, 71, 72})
        Keep(SpecialRow(action));
    // The three order rows sit on F1, F2 and F3, as VkF1 + 1 is 0x71 and VkF1 + 2 is 0x72.
    const struct { UINT key; int side; } orders[] = {{VkF1, 2}, {VkF1 + 1, 3}, {VkF1 + 2, 1}};
    for (const auto& o : orders) {
        CHotKeyRow row;
        row.Kind = CHotKeyRow::OrderKind;
        row.Key = static_cast<std::uint16_t>(o.key);
        row.Action = o.side;
        row.Qty = 1000;
        row.Repeat = 1;
        row.PriceBase = LoadResString(IdsMkt);
        row.Account = row.Dest = row.Tif = row.Currency = LoadResString(IdsDefault);
        Keep(row);
    }
}

// Adds a row for each listed special action that the loaded file lacks, and appends the same rows
// to that file. The path is the one LoadFile was given, so RestoreFactory extends the factory
// file.
void CHotkeysPage::AddMissingSpecials(LPCTSTR path)
{
    CString appended;
    // The search for the highest id starts at FirstId, so a file without ids gets FirstId + 1 for
    // its first added row.
    int next = CHotKeyRow::FirstId;
    for (const auto& row : m_rows)
        next = std::max(next, static_cast<int>(row->Id));
    bool conflict = false;
    const auto add = [&](int action, UINT key, UINT modifiers, bool checked) {
        if (HasSpecial(action))
            return;
        // A default key that another row already has is dropped and the new row goes in without a
        // key, so the user's own assignment stays. The flag gathers such cases into one message at
        // the end.
        if (checked && key != 0 && IsKeyUsed(key, modifiers)) {
            key = modifiers = 0;
            conflict = true;
        }
        CHotKeyRow row = SpecialRow(action, key, modifiers);
        // Numbered on from the highest id; past the last id, the lowest free
        // one, so that no two rows of the file share a command id.
        row.Id = static_cast<std::uint16_t>(next < CHotKeyRow::LastId ? ++next : FreeId());
        Keep(row);
        // A row without an id or one that cannot be saved stays in memory and is not appended.
        // SaveToTemp later tries again to number rows whose id is below FirstId.
        if (row.Id != 0 && row.CanBeSaved()) {
            appended += row.ToText();
            appended += L'\n';
        }
    };
    add(9, EscKeyCxl ? VkEscape : 0, 0, false);
    const struct { int action; char letter; } keyed[] = {
        {10, 'X'}, {16, 'O'}, {17, 'W'}, {18, 'R'}, {19, 'V'}, {20, 'L'}, {21, 'H'}, {22, 'A'}, {23, 'Y'},
        {24, 'E'}, {25, 'M'}, {26, 'N'},
    };
    for (const auto& k : keyed)
        add(k.action, static_cast<UINT>(k.letter), Alt, true);
    for (int action : kUnkeyedFirst)
        add(action, 0, 0, false);
    add(34, VkSpace, 0, false);
    for (int action : kUnkeyedLast)
        add(action, 0, 0, false);
    // The file keeps its lines and gains the new rows at its end, so that
    // the programs that read it find every special row from now on.
    std::vector<CString> lines;
    // The file is rewritten as a whole, so it must be read back first; if that fails, it is left
    // untouched and the new rows exist in memory alone.
    if (!appended.IsEmpty() && ReadUnicodeTextLines(path, lines)) {
        CString text;
        for (const CString& line : lines) {
            text += line;
            text += L'\n';
        }
        WriteUnicodeTextFile(path, text + appended);
    }
    if (conflict)
        ShowAppMessageBox(this, LoadResString(IdsNotAssigned), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
}

void CHotkeysPage::LoadFile(LPCTSTR path)
{
    // Rows and items are cleared together, because drawing the list looks rows up by item index.
    m_rows.clear();
    if (CListCtrl* list = List())
        list->DeleteAllItems();
    HotKeyRows read;
    // Without a readable file the built-in rows take over and hot keys are switched off, both in
    // the stored value and in the member behind the check box.
    if (!ReadHotKeyFile(path, read)) {
        BuiltInDefaults();
        Value(H, _T("Enable")) = 0;
        m_enable = 0;
        Refill();
        return;
    }
    m_rows = std::move(read);
    AddMissingSpecials(path);
    Refill();
}

// ------------------------------------------------------------ the window
void CHotkeysPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, IdEnable, m_enable);
    DDX_Check(pDX, IdLevelOne, m_levelOne);
    // The combo boxes exchange text and not an index, because their items are added in another
    // order than the stored numbers: the load text comes first in the list but is mode 2.
    DDX_CBStringExact(pDX, IdMode, m_modeText);
    DDX_CBStringExact(pDX, IdOverride, m_overrideText);
}

// Needs the subclassed list, as List() is used without a null test. With a client width of 621 and
// a scroll bar of 17, 604 remain and a sixth is 100: column 1 gets 106, column 4 gets 92, and
// column 0 gets 104, since it takes the remainder of 4.
int CHotkeysPage::DefaultWidth(int column) const
{
    CRect client;
    List()->GetClientRect(&client);
    const int usable = client.Width() - ::GetSystemMetrics(SM_CXVSCROLL);
    const int sixth = usable / 6;
    return sixth + kColumns[column].offset + (column == 0 ? usable % 6 : 0);
}

BOOL CHotkeysPage::OnInitDialog()
{
    ReadIntList(_T("Widths"), m_widths, ColumnCount);
    ReadIntList(_T("Columns"), m_order, ColumnCount);
    CComboBox& mode = *static_cast<CComboBox*>(GetDlgItem(IdMode));
    for (UINT id : {IdsLoad, IdsLoadAndGo, IdsLoadOnly})
        mode.AddString(LoadResString(id));
    CComboBox& overrideKey = *static_cast<CComboBox*>(GetDlgItem(IdOverride));
    for (UINT id : {IdsCtrl, IdsShift, IdsAlt})
        overrideKey.AddString(LoadResString(id));
    // A number outside 1 to 3 leaves the text empty, which OnKillActive later refuses until the
    // user has chosen.
    const int modeNumber = Int(H, _T("Mode")), overrideNumber = Int(H, _T("Override"));
    m_modeText = modeNumber >= 1 && modeNumber <= 3 ? GetHotkeyModeText(modeNumber) : CString();
    m_overrideText = overrideNumber >= 1 && overrideNumber <= 3 ? LoadResString(IdsCtrl + overrideNumber - 1) : CString();

    // The list has to be subclassed before the columns are inserted and LoadFile runs, since
    // List() gives null until then.
    m_list.SubclassDlgItem(IdList, this);
    CListCtrl* list = List();
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    for (int column = 0; column < ColumnCount; ++column) {
        const CString heading = kColumns[column].heading != 0 ? LoadResString(kColumns[column].heading) : CString(_T("Pref/Strat"));
        const int width = m_widths[column] >= 0 ? m_widths[column] : DefaultWidth(column);
        list->InsertColumn(column, heading, kColumns[column].right ? LVCFMT_RIGHT : LVCFMT_LEFT, width);
    }
    list->SetColumnOrderArray(ColumnCount, m_order);

    // Read before LoadFile, which sets m_enable to 0 when the file cannot be read; in the other
    // order that 0 would be overwritten.
    m_enable = Int(H, _T("Enable"));
    m_levelOne = Int(H, _T("LevelOne"));
    LoadFile(FileName);
    if (ManagerMode)
        m_enable = 0;
    SortRows();
    Visited = true;
    // The base call comes late because it moves the members into the controls: the combo boxes
    // must already hold their items and the members their final values.
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    if (ManagerMode) {
        GetDlgItem(IdEnable)->EnableWindow(FALSE);
        GetDlgItem(IdDefaults)->EnableWindow(FALSE);
    }
    // Comes after the base call, as the rules read the check box and the mode from the window.
    ApplyEnableRules();
    return TRUE;
}

void CHotkeysPage::ApplyEnableRules()
{
    // Manager never turns hot keys on, yet edits the file for the programs
    // that do: there the list and its commands stay usable.
    const bool on = ListEditable();
    for (UINT id : {IdMode, IdList, IdAdd, IdEdit, IdDelete, IdDeleteAll, IdPrint, IdLevelOne})
        EnableControl(*GetDlgItem(static_cast<int>(id)), on);
    EnableControl(*GetDlgItem(IdDefaults), on && !ManagerMode);
    const CString mode = ComboText(*static_cast<CComboBox*>(GetDlgItem(IdMode)));
    // The override box is usable in every mode except load only, so a change of mode runs these
    // rules again.
    EnableControl(*GetDlgItem(IdOverride), on && mode != LoadResString(IdsLoadOnly));
    // The list is repainted because its text colour depends on the check box.
    if (CListCtrl* list = List())
        list->Invalidate();
}

bool CHotkeysPage::ListEditable() const { return ManagerMode || IsDlgButtonChecked(IdEnable) == BST_CHECKED; }

void CHotkeysPage::OnEnable() { ApplyEnableRules(); }
void CHotkeysPage::OnModeChosen() { ApplyEnableRules(); }

// ------------------------------------------------------------ commands
void CHotkeysPage::AddHotKey()
{
    if (FreeId() == 0) {
        ShowAppMessageBox(this, LoadResString(IdsNoFreeId), LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        return;
    }
    // The result is not needed: a new row has already been put in through AddRow when the dialog
    // returns.
    if (EditOrderRow)
        EditOrderRow(*this, nullptr);
}

void CHotkeysPage::EditSelected()
{
    const int item = SelectedRow();
    if (item < 0)
        return;
    // The reference points at the row object itself, which m_rows owns through a pointer, so it
    // would survive growth of the vector while the dialog is open.
    CHotKeyRow& row = *m_rows[static_cast<std::size_t>(item)];
    bool edited = false;
    if (row.Kind == CHotKeyRow::OrderKind && EditOrderRow)
        edited = EditOrderRow(*this, &row);
    else if (row.Kind == CHotKeyRow::SpecialKind && EditSpecialRow)
        edited = EditSpecialRow(*this, row);
    if (!edited)
        return;
    // The item has to be filled before the sort, after which its index may belong to another row.
    FillItem(item);
    SortRows();
}

void CHotkeysPage::DeleteSelected()
{
    const int item = SelectedRow();
    // Special rows cannot be deleted, only edited; the Delete key gets here without passing
    // OnUpdateDelete, so the kind is tested here too.
    if (item < 0 || m_rows[static_cast<std::size_t>(item)]->Kind != CHotKeyRow::OrderKind)
        return;
    m_rows.erase(m_rows.begin() + item);
    List()->DeleteItem(item);
}

void CHotkeysPage::DeleteAll()
{
    if (ShowAppMessageBox(this, LoadResString(IdsDeleteAll), LoadResString(IdsDeleteAllCaption),
            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Runs from the end to the start, so that erasing a row does not shift the ones still to be
    // visited. Rows of other kinds stay.
    for (int item = static_cast<int>(m_rows.size()) - 1; item >= 0; --item) {
        if (m_rows[static_cast<std::size_t>(item)]->Kind != CHotKeyRow::OrderKind)
            continue;
        m_rows.erase(m_rows.begin() + item);
        if (CListCtrl* list = List())
            list->DeleteItem(item);
    }
}

void CHotkeysPage::RestoreFactory()
{
    // Takes in the controls first, since UpdateData(FALSE) below writes all of them back and would
    // otherwise lose a new mode, override or level one choice.
    UpdateData(TRUE);
    LoadFile(FactoryFileName);
    SortRows();
    // Hot keys are off after a restore even when the factory file was read, and ApplyEnableRules
    // then follows the cleared check box.
    m_enable = 0;
    UpdateData(FALSE);
    ApplyEnableRules();
}

void CHotkeysPage::RestoreColumns()
{
    CListCtrl* list = List();
    if (list == nullptr)
        return;
    for (int column = 0; column < ColumnCount; ++column) {
        m_order[column] = column;
        list->SetColumnWidth(column, DefaultWidth(column));
    }
    list->SetColumnOrderArray(ColumnCount, m_order);
    list->Invalidate();
}

void CHotkeysPage::OnListDblClk(NMHDR*, LRESULT* pResult)
{
    EditSelected();
    *pResult = 0;
}

void CHotkeysPage::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (reinterpret_cast<NMLVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE)
        DeleteSelected();
    *pResult = 0;
}

void CHotkeysPage::OnListRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(IdContextMenu))
        return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    const int item = SelectedRow();
    // Kind 0 stands for no single selected row and greys both items. Editing is offered for the
    // same two kinds as in OnUpdateEdit.
    const int kind = item >= 0 ? m_rows[static_cast<std::size_t>(item)]->Kind : 0;
    popup->EnableMenuItem(IdEdit, MF_BYCOMMAND | (kind == 3 || kind == 4 ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(IdDelete, MF_BYCOMMAND | (kind == 4 ? MF_ENABLED : MF_GRAYED));
    CPoint at;
    ::GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CHotkeysPage::OnUpdateEdit(CCmdUI* pCmdUI)
{
    const int item = SelectedRow();
    const int kind = item >= 0 ? m_rows[static_cast<std::size_t>(item)]->Kind : 0;
    pCmdUI->Enable(ListEditable() && (kind == 3 || kind == 4));
}

void CHotkeysPage::OnUpdateDelete(CCmdUI* pCmdUI)
{
    const int item = SelectedRow();
    pCmdUI->Enable(ListEditable() && item >= 0
                   && m_rows[static_cast<std::size_t>(item)]->Kind == CHotKeyRow::OrderKind);
}

void CHotkeysPage::OnListCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // The list sends the per-item stage only if this first stage asks for it; without that answer
    // no row would get its colour.
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    }
    if (cd->nmcd.dwDrawStage != CDDS_ITEMPREPAINT)
        return;
    // The item number is used as an index into m_rows, and the size test covers a repaint while
    // the two differ in length.
    const auto item = static_cast<std::size_t>(cd->nmcd.dwItemSpec);
    COLORREF text = RGB(230, 230, 230);
    if (item < m_rows.size()) {
        const CHotKeyRow& row = *m_rows[item];
        if (row.Kind == 1)
            text = RGB(0, 0, 255);
        else if (row.Kind == CHotKeyRow::SpecialKind)
            text = RGB(88, 184, 254);
        else if (row.Kind == CHotKeyRow::OrderKind && row.Algo)
            text = RGB(64, 255, 64);
        else if (row.Kind == 5)
            text = RGB(255, 0, 0);
    }
    // The grey replaces any kind colour while the box is unchecked. That includes ManagerMode,
    // where the rows can still be edited.
    if (IsDlgButtonChecked(IdEnable) != BST_CHECKED)
        text = RGB(128, 128, 128);
    cd->clrText = text;
    cd->clrTextBk = RGB(24, 24, 24);
}

// ------------------------------------------------------------ leaving
BOOL CHotkeysPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (CListCtrl* list = List()) {
        // Column order and widths go straight to the profile, ahead of the checks, so they are
        // kept even when the page refuses to close or the rows are never committed.
        list->GetColumnOrderArray(m_order, ColumnCount);
        for (int column = 0; column < ColumnCount; ++column)
            m_widths[column] = list->GetColumnWidth(column);
        WriteIntList(_T("Columns"), m_order, ColumnCount);
        WriteIntList(_T("Widths"), m_widths, ColumnCount);
    }
    const CString caption = LoadResString(IdsCaption);
    if (m_modeText.IsEmpty())
        return RefusePage(*this, LoadResString(IdsNoMode), caption, IdMode);
    if (m_overrideText.IsEmpty())
        return RefusePage(*this, LoadResString(IdsNoOverride), caption, IdOverride);
    Value(H, _T("Enable")) = ManagerMode ? 0 : m_enable;
    Value(H, _T("LevelOne")) = m_levelOne;
    // This is the reverse of the lookup in OnInitDialog. Load is the remaining case and gives 2;
    // an empty text was refused above.
    Value(H, _T("Mode")) = m_modeText == LoadResString(IdsLoadAndGo) ? 1 : m_modeText == LoadResString(IdsLoadOnly) ? 3 : 2;
    Value(H, _T("Override")) =
        m_overrideText == LoadResString(IdsShift) ? 2 : m_overrideText == LoadResString(IdsAlt) ? 3 : 1;
    // A failed save keeps the user on the page. The hot key file itself is not touched at this
    // point.
    if (!SaveToTemp())
        return FALSE;
    return CPropertyPage::OnKillActive();
}

BOOL CHotkeysPage::SaveToTemp()
{
    // All rows are checked before anything is numbered or written, so one unsavable row leaves
    // both the ids and the temporary file alone.
    for (const auto& row : m_rows) {
        if (row->CanBeSaved())
            continue;
        CString text;
        // The message names the row, or shows its key when it has no name. GetString passes a
        // plain character pointer, which a variable argument list needs for text.
        text.Format(LoadResString(IdsRowTooLong), (row->Name.IsEmpty() ? GetHotkeyText(row->Key, row->Modifiers) : row->Name).GetString());
        ShowAppMessageBox(this, text, LoadResString(IdsCaption), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // The ids in use are collected in a pass of their own, so that a new id cannot collide with
    // one held by a row further down.
    std::set<int> used;
    for (const auto& row : m_rows)
        if ((row->Kind == CHotKeyRow::OrderKind || row->Kind == CHotKeyRow::SpecialKind) && row->Id >= CHotKeyRow::FirstId)
            used.insert(row->Id);
    // The candidate only moves up, since every id below it is taken. If FirstId and FirstId + 1
    // are in use, the first unnumbered row gets FirstId + 2 and the next search goes on from
    // there.
    int candidate = CHotKeyRow::FirstId;
    for (const auto& row : m_rows) {
        if ((row->Kind != CHotKeyRow::OrderKind && row->Kind != CHotKeyRow::SpecialKind) || row->Id >= CHotKeyRow::FirstId)
            continue;
        while (candidate <= CHotKeyRow::LastId && used.count(candidate) != 0)
            ++candidate;
        if (candidate > CHotKeyRow::LastId)
            break; // Add refuses a row once every id is taken
        row->Id = static_cast<std::uint16_t>(candidate);
        used.insert(candidate);
    }
    const std::vector<CString> comments = {LoadResString(IdsConverted), LoadResString(IdsCxlLast),
                                           LoadResString(IdsQuickChange)};
    // The comment lines are passed along with the rows on each save, as the file is written anew
    // and not patched.
    if (!WriteHotKeyFile(TempFileName, m_rows, comments)) {
        CString text;
        text.Format(LoadResString(IdsUnableToOpen), TempFileName);
        ShowAppMessageBox(this, text, LoadResString(IdsSettingsCaption), MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}

void CHotkeysPage::Print()
{
    const HDC printer = ChoosePrinter ? ChoosePrinter() : nullptr;
    if (printer == nullptr)
        return;
    CDC dc;
    dc.Attach(printer);
    dc.m_bPrinting = TRUE;
    PrintOn(dc);
    // Detach comes before DeleteDC, or the CDC destructor would delete the same handle a second
    // time.
    dc.Detach();
    ::DeleteDC(printer);
}

// Gives the number of printed pages, or 0 when there is no list or a printing step fails. It draws
// on any device context passed in and leaves that context to the caller.
int CHotkeysPage::PrintOn(CDC& dc)
{
    CListCtrl* list = List();
    if (list == nullptr)
        return 0;
    // The print font at 8 points of the printer, whatever the page's own
    // font is on the screen.
    CFont printFont;
    // The negative height asks for the character height without internal leading: at 600 dots per
    // inch, 8 points are 8 * 600 / 72, rounded to 67.
    printFont.CreateFont(-::MulDiv(8, dc.GetDeviceCaps(LOGPIXELSY), 72), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, _T("Microsoft Sans Serif"));
    CFont* oldFont = dc.SelectObject(&printFont);
    const int oldBkMode = dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    const int line = std::max(1, static_cast<int>(tm.tmHeight + tm.tmExternalLeading));
    const int width = dc.GetDeviceCaps(HORZRES), height = dc.GetDeviceCaps(VERTRES);
    const int rows = static_cast<int>(m_rows.size());
    // A table row is a line and its padding; the header takes the room of 11.
    const int padX = std::max(1, line / 4), padY = std::max(1, line / 10), pitch = line + 2 * padY;
    // With a line of 100 the padding is 10 and the pitch 120, so a height of 6000 holds 50 rows
    // and leaves 39 after the header. At least one row per page is kept, which also avoids a
    // division by zero below.
    const int perPage = std::max(1, height / pitch - 11);
    // Rounds up: 100 rows at 39 a page give (100 + 38) / 39 = 3. An empty table still prints one
    // page with its headings.
    const int pages = rows <= perPage ? 1 : (rows + perPage - 1) / perPage;
    // Column widths: the list's, scaled by one reference text on both.
    CClientDC screen(this);
    CFont* oldScreen = screen.SelectObject(GetFont());
    const CString reference = LoadResString(IdsReference);
    // If the reference text is 1200 wide on the printer and 200 on the screen, the scale is 6 and
    // a column of 80 pixels becomes 480. The divisor is kept at 1 or more.
    const double scale = static_cast<double>(dc.GetTextExtent(reference).cx) / std::max(1, static_cast<int>(screen.GetTextExtent(reference).cx));
    screen.SelectObject(oldScreen);
    constexpr int Printed = 15; // not "Mode" and "Repeat"
    int cellWidths[Printed];
    long long total = 0;
    for (int column = 0; column < Printed; ++column) {
        cellWidths[column] = static_cast<int>(list->GetColumnWidth(column) * scale);
        total += cellWidths[column];
    }
    // A table wider than the paper between its margins is narrowed to it, so
    // that no column is cut off.
    const int usable = std::max(Printed, width - 2 * line * 3);
    // With 4400 usable and a total of 5500, a cell of 1000 shrinks to 800. The product is formed
    // in long long because it could exceed an int on a fine printer, and rounding down keeps the
    // sum within the paper.
    if (total > usable)
        for (int& cellWidth : cellWidths)
            cellWidth = static_cast<int>(cellWidth * static_cast<long long>(usable) / total);

    CPen pen;
    pen.CreatePen(PS_SOLID, 4, RGB(0, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    bool ok = dc.StartDoc(LoadResString(IdsDocName)) > 0;
    const CString date = CTime::GetCurrentTime().Format(_T("%c"));
    // The values start where the widest label is assumed to end, measured from IdsReportLabel in
    // the printer font selected above.
    const int valueX = line * 3 + dc.GetTextExtent(LoadResString(IdsReportLabel)).cx;
    for (int page = 0; ok && page < pages; ++page) {
        ok = dc.StartPage() > 0;
        if (!ok)
            break;
        const int left = line * 3;
        int y = line * 3;
        // The position y is captured by reference, so each call draws at the line reached so far.
        // Right-aligned text ends at the right margin, other text may run to the paper's edge.
        const auto text = [&](int x, const CString& s, UINT format = DT_LEFT) {
            CRect cell(x, y, format == DT_RIGHT ? width - left : width, y + line);
            dc.DrawText(s, &cell, format | DT_SINGLELINE | DT_NOPREFIX);
        };
        text(left, LoadResString(IdsDateLabel));
        text(valueX, date);
        CString pageText;
        pageText.Format(LoadResString(IdsPageOf), static_cast<unsigned>(page + 1), static_cast<unsigned>(pages));
        text(left, pageText, DT_RIGHT);
        y += line;
        text(left, LoadResString(IdsTraderLabel));
        text(valueX, TraderId);
        y += line;
        text(left, LoadResString(IdsReportTitle) + (page > 0 ? LoadResString(IdsCont) : CString()));
        y += line * 3;
        // Draws one table row and moves y down by the pitch; the headings and the data share it,
        // so their cells line up. Text too long for its cell ends in an ellipsis.
        const auto rowOfCells = [&](const std::function<CString(int)>& cellText) {
            int x = left;
            for (int column = 0; column < Printed; ++column) {
                CRect cell(x, y, x + cellWidths[column], y + pitch);
                dc.Rectangle(&cell);
                cell.DeflateRect(padX, padY);
                dc.DrawText(cellText(column), &cell,
                    (kColumns[column].right ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
                x += cellWidths[column];
            }
            y += pitch;
        };
        rowOfCells([&](int column) {
            return kColumns[column].heading != 0 ? LoadResString(kColumns[column].heading) : CString(_T("Pref/Strat"));
        });
        // The last page stops at the row count: with 100 rows and 39 a page, page index 2 covers
        // rows 78 to 99.
        for (int r = page * perPage; r < std::min(rows, (page + 1) * perPage); ++r)
            rowOfCells([&](int column) { return ColumnText(*m_rows[static_cast<std::size_t>(r)], column); });
        ok = dc.EndPage() > 0;
    }
    // Any failed step ends the loop, and the job is then aborted instead of being closed as
    // complete.
    if (ok)
        dc.EndDoc();
    else
        dc.AbortDoc();
    // The old pen and font go back before the local ones are destroyed, since a GDI object must
    // not be deleted while it is selected.
    dc.SelectObject(oldPen);
    dc.SetBkMode(oldBkMode);
    dc.SelectObject(oldFont);
    return ok ? pages : 0;
}

// Puts the file written by SaveToTemp in place of the real one. FALSE lets CopyFile overwrite the
// existing file, and the result tells the caller whether the copy succeeded.
bool CommitHotKeyFile()
{
    return CopyFile(CHotkeysPage::TempFileName, CHotkeysPage::FileName, FALSE) != FALSE;
}
