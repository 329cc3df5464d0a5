// The trader list's section "StationManager": the font, the columns (widths
// and order), the sort, the theme, grid lines and quick search, and the
// settings command with its dialog.
#include "FrontEnd/Manager/admin/traders/TlSettingsDlg.h"
#include "FrontEnd/Manager/admin/traders/TraderListFrame.h"
#include "FrontEnd/Manager/admin/traders/TraderListView.h"
#include "FrontEnd/Manager/core/app/FamilyContext.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {

constexpr LPCTSTR Section = CTraderListFrame::Section;
// Places from left to right, each holding a column number: column 7 stands third. It names 29
// columns; SetupColumns fills the remaining places.
constexpr LPCTSTR DefaultOrder = _T("0 1 7 2 3 4 5 6 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28");
constexpr int OrderedColumns = 32; // the filler keeps the last place

int ReadInt(LPCTSTR key, int fallback)
{
    // The profile call returns an unsigned value; the cast brings a stored negative number back.
    return static_cast<int>(GetPrivateProfileInt(Section, key, fallback, CTraderListFrame::IniFile()));
}

void WriteInt(LPCTSTR key, int value)
{
    CString text;
    text.Format(_T("%d"), value);
    WriteProfileValue(Section, key, text, CTraderListFrame::IniFile());
}

// Writes numbers in the blank-separated form of DefaultOrder: 0, 1, 7 becomes "0 1 7".
CString Joined(const int* values, int n)
{
    CString text, one;
    for (int i = 0; i < n; ++i) {
        one.Format(_T("%d "), values[i]);
        text += one;
    }
    text.TrimRight();
    return text;
}

bool DefaultListFont(LOGFONT& font)
{
    const CFamilyContext* global = CFamilyContext::Instance();
    return global != nullptr && global->Font != nullptr && global->Font->GetLogFont(&font) != 0;
}

} // namespace

// Fills Widths, the sort and the theme from the section. SetupColumns reads Widths and the sort
// fields, so it has to run after this.
void CTraderListView::LoadSettings()
{
    LOGFONT font{};
    CClientDC dc(this);
    // The stored font comes first, then the program's font; with neither, the empty face name
    // below leaves the control's font alone.
    if (!ReadProfileFont(Section, CTraderListFrame::IniFile(), font, dc.GetSafeHdc(), _T("")) && !DefaultListFont(font))
        font = LOGFONT{};
    // A CFont has to let go of its old handle before it can create another.
    if (ListFont.GetSafeHandle() != nullptr)
        ListFont.DeleteObject();
    if (font.lfFaceName[0] != 0 && ListFont.CreateFontIndirect(&font))
        SetFont(&ListFont);
    // Columns the section has no width for keep -1, which SetupColumns replaces with a computed
    // width.
    Widths.fill(-1);
    ReadProfileIntArray(Section, _T("ColumnWidth"), CTraderListFrame::IniFile(), Widths.data(), traderlist::DataColumns);
    // A negative width other than the unset -1 is read as unset.
    for (int& width : Widths)
        if (width < -1)
            width = -1;
    if (Frame != nullptr)
        Frame->Topmost = ReadInt(_T("Topmost"), 0) != 0;
    // An out-of-range column is pulled to the nearest valid one, so the sort never names a column
    // that does not exist.
    m_sortColumn = std::clamp(ReadInt(_T("SortColumn"), 0), 0, traderlist::DataColumns - 1);
    m_ascending = ReadInt(_T("Ascending"), 1) != 0;
    SkinTheme = ReadInt(_T("SkinTheme"), 100);
    GridLines = ReadInt(_T("SkinGridLines"), 1) != 0;
    ShowQuickSearch = ReadInt(_T("ShowTradersQuickSearch"), 1) != 0;
    if (Frame != nullptr)
        Frame->ApplyTopmost();
}

void CTraderListView::SetupColumns()
{
    CListCtrl& list = GetListCtrl();
    // Stays false while the columns are taken down and rebuilt, and turns true before the header
    // is adjusted.
    m_setupFinished = false;
    while (list.DeleteColumn(0)) {
    }
    const int frame = 4 * GetSystemMetrics(SM_CYFRAME);
    for (int column = 0; column < traderlist::DataColumns; ++column) {
        const traderlist::ColumnDef& def = traderlist::Column(column);
        const CString title = traderlist::ColumnTitle(column);
        int width = Widths[static_cast<std::size_t>(column)];
        // An unset width becomes the wider of title and sample plus the frame allowance: 60 and 80
        // pixels with 16 give 96. Columns without autoWidth start at 0, which hides them.
        if (width < 0)
            width = def.autoWidth ? frame + std::max(list.GetStringWidth(title), list.GetStringWidth(traderlist::ColumnSample(column))) : 0;
        Widths[static_cast<std::size_t>(column)] = width;
        const int format = def.align == traderlist::Align::Right    ? LVCFMT_RIGHT
                           : def.align == traderlist::Align::Centre ? LVCFMT_CENTER
                                                                    : LVCFMT_LEFT;
        list.InsertColumn(column, title, format, width);
    }
    int order[OrderedColumns] = {};
    const int read = std::clamp(
        ReadProfileIntArrayDef(Section, _T("ColumnOrder"), DefaultOrder, CTraderListFrame::IniFile(), order, OrderedColumns),
        0, OrderedColumns);
    // Places the stored order does not reach take their own index: after 29 numbers, places 29 to
    // 31 get columns 29 to 31.
    for (int i = read; i < OrderedColumns; ++i)
        order[i] = i;
    // A malformed order (ids outside the columns, repeats) is repaired into
    // a permutation.
    const std::vector<int> repaired =
        qel::profile::RepairColumnOrder(std::vector<int>(order, order + OrderedColumns), OrderedColumns);
    std::copy(repaired.begin(), repaired.end(), order);
    list.SetColumnOrderArray(OrderedColumns, order);
    // Inserted after the order is set, because that order covers the data columns and not the
    // filler.
    list.InsertColumn(traderlist::FillerColumn, _T(""), LVCFMT_LEFT, 70);
    Widths[traderlist::FillerColumn] = 70;
    m_setupFinished = true;
    Header.ResizeLastColumn();
    Header.SetOwnerDrawn(true);
    Header.SetSortCol(m_sortColumn);
    Header.SetSortUp(m_ascending);
    list.SetItemCountEx(0, 0);
}

void CTraderListView::SaveState()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    int order[traderlist::Columns] = {};
    const CString file = CTraderListFrame::IniFile();
    // The order is read with the filler included, but only the first OrderedColumns places are
    // written.
    if (list.GetColumnOrderArray(order, traderlist::Columns))
        WriteProfileValue(Section, _T("ColumnOrder"), Joined(order, OrderedColumns), file);
    int widths[traderlist::DataColumns] = {};
    for (int column = 0; column < traderlist::DataColumns; ++column)
        widths[column] = list.GetColumnWidth(column);
    // A hidden column is stored as 0, which is not negative, so SetupColumns keeps it hidden next
    // time.
    WriteProfileValue(Section, _T("ColumnWidth"), Joined(widths, traderlist::DataColumns), file);
    WriteInt(_T("SortColumn"), m_sortColumn);
    WriteInt(_T("Ascending"), m_ascending ? 1 : 0);
    WriteInt(_T("Topmost"), Frame != nullptr && Frame->Topmost ? 1 : 0);
}

void CTraderListView::OnListSettings()
{
    CTlSettingsDlg dialog(this);
    dialog.ThemeNumber = SkinTheme;
    dialog.GridLines = GridLines ? 1 : 0;
    dialog.QuickSearch = ShowQuickSearch ? 1 : 0;
    LOGFONT current{}, fallback{};
    CFont listFont, defaultFont;
    // The dialog gets copies of the fonts, so cancelling leaves the list's own font untouched.
    if (ListFont.GetSafeHandle() != nullptr && ListFont.GetLogFont(&current) != 0 && listFont.CreateFontIndirect(&current))
        dialog.ListFont = &listFont;
    if (DefaultListFont(fallback) && defaultFont.CreateFontIndirect(&fallback))
        dialog.DefaultFont = &defaultFont;
    CFamilyContext* global = CFamilyContext::Instance();
    // Without the context no dialog can run, which counts as a cancel.
    const INT_PTR answer = global != nullptr ? global->DoModalDialog(&dialog, false) : IDCANCEL;
    if (answer != IDOK)
        return;
    m_setupFinished = false;
    SkinTheme = dialog.ThemeNumber;
    GridLines = dialog.GridLines != 0;
    ShowQuickSearch = dialog.QuickSearch != 0;
    // These three are written at once, since SaveState does not store them.
    WriteInt(_T("SkinTheme"), SkinTheme);
    WriteInt(_T("SkinGridLines"), GridLines ? 1 : 0);
    WriteInt(_T("ShowTradersQuickSearch"), ShowQuickSearch ? 1 : 0);
    // The search is emptied in the view, the frame and the box together; otherwise a box that was
    // just switched off could leave the list filtered by text nobody sees.
    QuickSearch.Empty();
    if (Frame != nullptr) {
        Frame->QuickSearchText.Empty();
        if (Frame->QuickSearchBox.GetSafeHwnd() != nullptr)
            Frame->QuickSearchBox.SetWindowText(_T(""));
        Frame->ShowQuickSearchBox(ShowQuickSearch);
    }
    RebuildVisibleRows();
    LOGFONT chosen{};
    if (dialog.ListFont != nullptr && listFont.GetSafeHandle() != nullptr && listFont.GetLogFont(&chosen) != 0) {
        if (ListFont.GetSafeHandle() != nullptr)
            ListFont.DeleteObject();
        // The font is written to the section only once it could be created, so a failed choice is
        // not loaded again later.
        if (ListFont.CreateFontIndirect(&chosen)) {
            Header.DeleteFont();
            SetFont(&ListFont);
            if (Frame != nullptr && Frame->QuickSearchBox.GetSafeHwnd() != nullptr)
                Frame->QuickSearchBox.SetFont(&ListFont);
            CClientDC dc(this);
            WriteProfileFont(Section, CTraderListFrame::IniFile(), chosen, dc.GetSafeHdc(), _T(""));
        }
    }
    CListCtrl& list = GetListCtrl();
    for (int column = 0; column < traderlist::DataColumns; ++column) {
        // A column the dialog returned no flag for counts as not shown.
        const bool shown = column < static_cast<int>(dialog.ColumnFlags.size()) && dialog.ColumnFlags[column] != 0;
        if (!shown)
            list.SetColumnWidth(column, 0);
        else if (list.GetColumnWidth(column) == 0)
            list.SetColumnWidth(column, LVSCW_AUTOSIZE_USEHEADER);
        // Read back from the control, because the automatic size is known only there.
        Widths[static_cast<std::size_t>(column)] = list.GetColumnWidth(column);
    }
    ApplySkinTheme();
    m_setupFinished = true;
    Header.ResizeLastColumn();
    Resort();
}
