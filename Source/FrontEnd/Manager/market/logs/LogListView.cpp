/*
 * Shows log records held in Rows as a virtual report list, drawn in a black or white colour scheme
 * and printable by page. The list control knows just the row count: it asks for text through
 * OnGetDispInfo and for colours through OnCustomDraw, so a change to Rows has to be followed by
 * SyncCount and a repaint. OnInitialUpdate attaches the frame, loads the settings, builds the
 * columns and applies the colours, in that order. Look, widths and sort direction live in the
 * LastStateIni file, which BuildColumns reads back whenever the columns change. Printing runs from
 * OnPreparePrinting through OnBeginPrinting to OnPrint for each page, sharing the line height,
 * scale and selection flag.
 */
#include "FrontEnd/Manager/market/logs/LogListView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/UtilityFrame.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>
#include <unordered_set>

namespace {

constexpr int OriginColumnCount = 3;
// These three tables are read with one index, so entry i of each must describe the same column.
// SaveSettings also counts on this order when it reads the list's columns 2, 3 and 4.
const UINT OriginTitleIds[OriginColumnCount] = {3729, 3730, 3731};
const LPCTSTR OriginTitles[OriginColumnCount] = {_T("Station"), _T("Host"), _T("IP")};
const LPCTSTR OriginWidthKeys[OriginColumnCount] = {_T("StationWidth"), _T("HostWidth"), _T("IpWidth")};

int ReadWidth(LPCTSTR section, LPCTSTR key, int fallback)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return fallback;
    const int width = static_cast<int>(GetPrivateProfileInt(section, key, fallback, global->LastStateIni));
    // A stored width of zero or less counts as absent, so a column dragged shut comes back at its
    // default width, for example 400 for the message column.
    return width > 0 ? width : fallback;
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value)
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, global->LastStateIni);
}

// Copies the application font's description into the caller's LOGFONT. The result is false when
// there is no global object or no font, and the caller then leaves the list's font alone.
bool DefaultListFont(LOGFONT& font)
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && global->Font != nullptr && global->Font->GetLogFont(&font) != 0;
}

} // namespace

namespace logview {

// Any value but 1 gives the dark set, including an unexpected number read from the settings. The
// values are COLORREFs with blue in the high byte: 0xFF0000 is pure blue and 0x0000FF pure red.
// The initialisers are positional, so they must follow the field order of Colors.
Colors SchemeColors(int scheme)
{
    if (scheme == 1)
        return {0xFFFFFF, 0x000000, 0xFF0000, 0x0000FF, 0xC000C0, 0x008080, 0x0072E4};
    return {0x181818, 0xE6E6E6, 0xFEB858, 0x4848FF, 0xFF50FF, 0x40FFFF, 0x53A9FF};
}

// The first match wins: the notification flag beats the type, and the type beats the side. A row
// with type T, subtype N and side E gets the Short colour, but with bit 1 set in Flags it gets
// Notification. Trade rows of another subtype or an unlisted side use the plain text colour.
COLORREF RowColor(const CLogItem& row, const Colors& c)
{
    if ((row.Flags & 1) != 0)
        return c.Notification;
    if (row.Type == 'B')
        return c.Basket;
    if (row.Type == 'T' && row.SubType == 'N') {
        switch (row.Side) {
        case 'B':
        case 'M': return c.Buy;
        case 'E':
        case 'T': return c.Short;
        case 'P':
        case 'S': return c.Sell;
        default: break;
        }
    }
    return c.Text;
}

// The one test for the origin columns, used when they are built, saved, offered in the header menu
// and toggled. With no global object the answer is no.
bool OriginAllowed()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr && (global->IsStationTypeS() || (global->StationCfg.Features & 0x1000) != 0);
}

} // namespace logview

IMPLEMENT_DYNAMIC(CLogListView, CQelListView)

BEGIN_MESSAGE_MAP(CLogListView, CQelListView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(CLogListView::FitLastColumnMessage, &CLogListView::OnFitLastColumn)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CLogListView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CLogListView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CLogListView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CLogListView::OnRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CLogListView::OnBeginDrag)
    ON_COMMAND(logview::CopyCommand, &CLogListView::OnCopy)
    ON_UPDATE_COMMAND_UI(logview::CopyCommand, &CLogListView::OnUpdateCopy)
    ON_COMMAND(logview::SelectAllCommand, &CLogListView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(logview::SelectAllCommand, &CLogListView::OnUpdateHasRows)
    ON_COMMAND(logview::BlackCommand, &CLogListView::OnBlack)
    ON_COMMAND(logview::WhiteCommand, &CLogListView::OnWhite)
    ON_UPDATE_COMMAND_UI(logview::BlackCommand, &CLogListView::OnUpdateBlack)
    ON_UPDATE_COMMAND_UI(logview::WhiteCommand, &CLogListView::OnUpdateWhite)
    ON_COMMAND(logview::FontCommand, &CLogListView::OnFont)
    ON_COMMAND(logview::OriginCommand, &CLogListView::OnOriginColumns)
    ON_UPDATE_COMMAND_UI(logview::OriginCommand, &CLogListView::OnUpdateOriginColumns)
    ON_COMMAND(logview::PrintCommand, &CView::OnFilePrint)
    ON_COMMAND(logview::PrintDirectCommand, &CView::OnFilePrintDirect)
    ON_COMMAND(logview::PrintPreviewCommand, &CView::OnFilePrintPreview)
    ON_UPDATE_COMMAND_UI(logview::PrintCommand, &CLogListView::OnUpdateHasRows)
    ON_UPDATE_COMMAND_UI(logview::PrintPreviewCommand, &CLogListView::OnUpdateHasRows)
END_MESSAGE_MAP()

CLogListView::CLogListView(const LogViewShape& shape) : Rows(shape.Kind), m_shape(shape)
{
    // Gives drawing a valid colour set until OnInitialUpdate has loaded the saved scheme and
    // applied it.
    ColorsNow = logview::SchemeColors(0);
}

CLogListView::~CLogListView() = default;

BOOL CLogListView::PreCreateWindow(CREATESTRUCT& cs)
{
    // LVS_OWNERDATA can only be given when the control is created, so it has to be set here and
    // not in OnInitialUpdate. The type bits are cleared first so that a different view type cannot
    // mix with LVS_REPORT. LVS_SHOWSELALWAYS keeps the selection visible while another window has
    // the focus.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CQelListView::PreCreateWindow(cs);
}

void CLogListView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // Frame must be set before LoadSettings, which restores the topmost and tab stop states
    // through it. It stays null when the parent is not a CUtilityFrame, so its users test it
    // first.
    Frame = dynamic_cast<CUtilityFrame*>(GetParentFrame());
    AttachToFrame();
    if (Frame != nullptr)
        Frame->HideStatusBarWhenOff();
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The handle test keeps a second initial update from subclassing the header twice. The header
    // is taken over before BuildColumns, which fits the last column through it.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    // Loaded before the header arrow and the colours are set, since both come from the values read
    // here.
    LoadSettings();
    // The rows are kept in time order: the header shows it.
    if (Header.GetSafeHwnd() != nullptr)
        Header.SetSortCol(0), Header.SetSortUp(Rows.Ascending);
    BuildColumns();
    ApplyColorScheme();
}

void CLogListView::LoadSettings()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    Scheme = static_cast<int>(GetPrivateProfileInt(m_shape.Section, _T("SkinTheme"), 0, global->LastStateIni));
    SortSetting = static_cast<int>(GetPrivateProfileInt(m_shape.Section, m_shape.SortKey, 1, global->LastStateIni));
    // The stored number is the reverse of the flag: 0 means ascending and 1 descending. A missing
    // key reads as 1, so a new window starts in descending time order.
    Rows.Ascending = SortSetting == 0;
    // Topmost and tab stop are restored only for a window opened from a layout, and only for the
    // shapes that ask for it. Otherwise the frame keeps the states it already has.
    if (m_shape.LayoutFlags && Frame != nullptr && Frame->OpenedFromLayout) {
        Frame->Topmost = GetPrivateProfileInt(m_shape.Section, _T("Topmost"), 0, global->LastStateIni) != 0;
        Frame->TabStop = GetPrivateProfileInt(m_shape.Section, _T("Tabstop"), 0, global->LastStateIni) != 0;
        Frame->ApplyTopmost();
    }
    LOGFONT font{};
    CClientDC dc(this);
    // The section's own font is tried first and the application font second. If neither can be
    // had, the list keeps its current font.
    if (!ReadProfileFont(m_shape.Section, global->LastStateIni, font, dc.GetSafeHdc(), _T("")) && !DefaultListFont(font))
        return;
    // A CFont can own just one handle, so the old font is released before another is created in
    // the same object.
    if (ListFont.GetSafeHandle() != nullptr)
        ListFont.DeleteObject();
    if (font.lfFaceName[0] != 0 && ListFont.CreateFontIndirect(&font))
        SetFont(&ListFont);
}

void CLogListView::SaveSettings()
{
    const CGlobal* global = CGlobal::Instance();
    // The column widths are read from the live control, so nothing can be saved once the window is
    // gone.
    if (global == nullptr || GetSafeHwnd() == nullptr)
        return;
    const LPCTSTR section = m_shape.Section;
    WriteInt(section, _T("SkinTheme"), Scheme);
    SortSetting = Rows.Ascending ? 0 : 1;
    WriteInt(section, m_shape.SortKey, SortSetting);
    CListCtrl& list = GetListCtrl();
    WriteInt(section, _T("TimeWidth"), list.GetColumnWidth(0));
    WriteInt(section, _T("MsgWidth"), list.GetColumnWidth(1));
    if (logview::OriginAllowed()) {
        // The origin widths are written only while those columns are shown. With them hidden,
        // column 2 is the untitled filler, and its width would replace the saved station width.
        if (Rows.OriginColumns)
            for (int i = 0; i < OriginColumnCount; ++i)
                WriteInt(section, OriginWidthKeys[i], list.GetColumnWidth(2 + i));
        WriteInt(section, _T("OrigCols"), Rows.OriginColumns ? 1 : 0);
    }
    LOGFONT font{};
    if (ListFont.GetSafeHandle() != nullptr && ListFont.GetLogFont(&font) != 0) {
        CClientDC dc(this);
        WriteProfileFont(section, global->LastStateIni, font, dc.GetSafeHdc(), _T(""));
    }
}

// Counts the untitled filler at the end: time, message and filler make 3, and the three origin
// columns make 6.
int CLogListView::ColumnCount() const { return Rows.OriginColumns ? 6 : 3; }

// Rebuilds all columns from the saved settings rather than from memory, so widths changed by the
// user are lost unless SaveSettings ran first. The insertion order fixes the column numbers that
// SaveSettings, OnColumnClick and the cell texts use.
void CLogListView::BuildColumns()
{
    const CGlobal* global = CGlobal::Instance();
    const LPCTSTR section = m_shape.Section;
    const bool allowed = logview::OriginAllowed();
    if (allowed && global != nullptr)
        Rows.OriginColumns = GetPrivateProfileInt(section, _T("OrigCols"), 0, global->LastStateIni) != 0;
    else
        Rows.OriginColumns = false;
    CListCtrl& list = GetListCtrl();
    // Cleared while columns are being removed and inserted, so that OnFitLastColumn does nothing
    // on a half-built header.
    ColumnsBuilt = false;
    while (list.DeleteColumn(0)) {
    }
    int index = 0;
    list.InsertColumn(index++, LoadControlText(m_shape.TimeTitleId, m_shape.TimeTitle), LVCFMT_LEFT,
                      ReadWidth(section, _T("TimeWidth"), m_shape.TimeWidth));
    list.InsertColumn(index++, LoadControlText(2640, _T("Message")), LVCFMT_LEFT, ReadWidth(section, _T("MsgWidth"), 400));
    if (Rows.OriginColumns)
        for (int i = 0; i < OriginColumnCount; ++i)
            list.InsertColumn(index++, LoadControlText(OriginTitleIds[i], OriginTitles[i]), LVCFMT_LEFT,
                              ReadWidth(section, OriginWidthKeys[i], 70));
    // The filler's 70 is only a starting width, since ResizeLastColumn sets the real one below. It
    // is never saved.
    list.InsertColumn(index, _T(""), LVCFMT_LEFT, 70);
    ColumnsBuilt = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

void CLogListView::ApplyColorScheme()
{
    ColorsNow = logview::SchemeColors(Scheme);
    if (GetSafeHwnd() == nullptr)
        return;
    GetListCtrl().SetBkColor(ColorsNow.Back);
    GetListCtrl().SetTextBkColor(ColorsNow.Back);
    GetListCtrl().SetTextColor(ColorsNow.Text);
    Invalidate();
    UpdateWindow();
}

void CLogListView::SyncCount()
{
    // LVSICF_NOSCROLL keeps the scroll position when the count changes. AddRow scrolls by itself
    // where that is wanted.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemCountEx(Rows.Count(), LVSICF_NOSCROLL);
}

void CLogListView::AddRow(const CLogItem& record)
{
    CListCtrl& list = GetListCtrl();
    const int count = Rows.Count();
    // Measured before the record is added, because afterwards the count no longer tells whether
    // the user was at the end. With top row 10 and 20 rows per page, 30 records count as shown to
    // the end, while 31 do not.
    const bool lastShown = list.GetSafeHwnd() == nullptr || list.GetTopIndex() + list.GetCountPerPage() >= count;
    const bool onTop = !Rows.Ascending && count > 0;
    if (onTop)
        BackgroundErased = false;
    // In descending order a new record can push the others down, but a virtual list keeps its
    // selection by row number. The selected records are therefore remembered here and selected
    // again after the count is updated.
    const KeptSelection kept = onTop ? KeepSelection() : KeptSelection();
    const int index = Rows.AddRow(record);
    SyncCount();
    if (onTop)
        SelectAgain(kept);
    // Follows new records only if the end was already in view, so a user reading older rows is not
    // pulled away.
    if (Rows.Ascending && lastShown && list.GetSafeHwnd() != nullptr)
        list.EnsureVisible(index, FALSE);
    Invalidate();
}

void CLogListView::ClearRows()
{
    Rows.Clear();
    SortSetting = Rows.Ascending ? 0 : 1;
    SyncCount();
}

// The selection stays on the same records, not on the same row numbers: it is taken before the
// sort and set again once the new order is in place.
void CLogListView::SortByTime()
{
    const KeptSelection kept = KeepSelection();
    Rows.SortByTime();
    ShowSorted();
    SelectAgain(kept);
}

// Remembers records by address, since row numbers change with the order. The result is meant for
// immediate use: SelectAgain finds a record again only if it still has the same address after the
// change, and the pointers do not own anything.
CLogListView::KeptSelection CLogListView::KeepSelection() const
{
    KeptSelection kept;
    if (GetSafeHwnd() == nullptr)
        return kept;
    for (int row : SelectedRows())
        kept.Selected.push_back(&Rows.Row(row));
    const int focused = const_cast<CLogListView*>(this)->GetListCtrl().GetNextItem(-1, LVNI_FOCUSED);
    if (focused >= 0 && focused < Rows.Count())
        kept.Focused = &Rows.Row(focused);
    return kept;
}

void CLogListView::SelectAgain(const KeptSelection& kept)
{
    if (GetSafeHwnd() == nullptr || (kept.Selected.empty() && kept.Focused == nullptr))
        return;
    // The control still has the old row numbers selected, so they are cleared first. Otherwise the
    // rows that moved into those places would stay selected as well.
    ClearSelection();
    // The set makes this a single pass over the rows, instead of a search through the kept list
    // for each row.
    const std::unordered_set<const CLogItem*> selected(kept.Selected.begin(), kept.Selected.end());
    CListCtrl& list = GetListCtrl();
    for (int row = 0; row < Rows.Count(); ++row) {
        const CLogItem* record = &Rows.Row(row);
        UINT state = selected.count(record) != 0 ? LVIS_SELECTED : 0;
        if (record == kept.Focused)
            state |= LVIS_FOCUSED;
        if (state != 0)
            list.SetItemState(row, state, state);
        // The selection mark is where a Shift range starts, so it moves along with the focused
        // record.
        if (record == kept.Focused)
            list.SetSelectionMark(row);
    }
}

void CLogListView::ClearSelection()
{
    // Item -1 applies the change to all items in one call.
    if (GetSafeHwnd() != nullptr)
        GetListCtrl().SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
}

void CLogListView::ShowSorted()
{
    // Lets the list margins be erased again on the next background paint, as a resize or a row
    // added on top also does.
    BackgroundErased = false;
    if (Header.GetSafeHwnd() != nullptr)
        Header.SetSortCol(0), Header.SetSortUp(Rows.Ascending), Header.Invalidate();
    SyncCount();
    Invalidate();
}

std::vector<int> CLogListView::SelectedRows() const
{
    std::vector<int> rows;
    if (GetSafeHwnd() == nullptr)
        return rows;
    const CListCtrl& list = const_cast<CLogListView*>(this)->GetListCtrl();
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        rows.push_back(item);
    return rows;
}

CString CLogListView::GetSelectionText() const { return Rows.SelectionText(SelectedRows(), ColumnCount()); }

void CLogListView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    LVITEM& item = info->item;
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    const CString text = Rows.CellText(item.iItem, item.iSubItem);
    // One place is kept for the terminator, so a buffer of 260 characters takes at most 259 and
    // longer text is cut.
    const int n = std::min(text.GetLength(), item.cchTextMax - 1);
    std::wmemcpy(item.pszText, text.GetString(), static_cast<std::size_t>(n));
    item.pszText[n] = 0;
}

void CLogListView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    switch (draw->nmcd.dwDrawStage) {
    // Item stages are sent only if the list's first stage asks for them. Without this answer the
    // case below would never run and rows would lose their colours.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: {
        const int row = static_cast<int>(draw->nmcd.dwItemSpec);
        // Paints the first 4 pixels of the row in the scheme's background.
        CRect strip(draw->nmcd.rc);
        strip.right = strip.left + 4;
        if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc))
            dc->FillSolidRect(&strip, ColorsNow.Back);
        draw->clrTextBk = ColorsNow.Back;
        // The control may name a row that Rows does not hold, so the number is checked before the
        // record is read.
        draw->clrText = row >= 0 && row < Rows.Count() ? logview::RowColor(Rows.Row(row), ColorsNow) : ColorsNow.Text;
        return;
    }
    default: return;
    }
}

void CLogListView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* click = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    if (click->iSubItem == 0)
        SortByTime();
    *pResult = 0;
}

void CLogListView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.LoadMenu(logview::ContextMenuId))
        return;
    // The popup belongs to the loaded menu, which must therefore live until tracking ends. The
    // frame is the owner where there is one, so the chosen command goes to it first.
    CMenu* popup = menu.GetSubMenu(m_shape.ContextPopup);
    if (popup == nullptr)
        return;
    CPoint at;
    GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                          Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(this));
}

void CLogListView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen;
    // The press, move and release events are fed in one at a time, with the state between them
    // kept in members. The menu opens only on the event for which the helper returns true and
    // fills in the screen point.
    if (!m_headerDrag.OnHeaderEvent(event, Header, Frame, point, m_headerPress, screen))
        return;
    ShowHeaderMenu(screen);
}

BOOL CLogListView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD event = HIWORD(wParam);
    if (Header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(Header.GetDlgCtrlID())
        && (event == HeaderRightPress || event == HeaderPointerMove || event == HeaderRightRelease)) {
        // The two halves of lParam are signed: a pointer left of or above the header gives
        // negative coordinates, which would become large positive ones without the cast to short.
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    // Menu and accelerator commands carry a zero lParam, while control notifications carry a
    // window handle. The hot key's result is not used, so the command goes on to the base class in
    // either case.
    if (lParam == 0)
        ExecuteHotKey(LOWORD(wParam));
    return CQelListView::OnCommand(wParam, lParam);
}

bool CLogListView::ExecuteHotKey(UINT command) { return Frame != nullptr && Frame->RunHotKeyCommand(command); }

void CLogListView::ShowHeaderMenu(CPoint screen)
{
    CMenu source, menu, system;
    if (Frame == nullptr || !source.LoadMenu(m_shape.MenuId) || !menu.CreatePopupMenu())
        return;
    BuildSystemMenu(system);
    const UINT captionIds[] = {2613, 3734, 2614};
    const LPCTSTR captions[] = {_T("Actions"), _T("Edit"), _T("View")};
    for (int position = 0; position < 3; ++position) {
        CMenu* popup = source.GetSubMenu(position);
        if (popup == nullptr)
            continue;
        // The menu is loaded afresh on each call, so the appended entry does not pile up from one
        // opening to the next.
        if (position == 2 && logview::OriginAllowed()) {
            popup->AppendMenu(MF_SEPARATOR);
            popup->AppendMenu(MF_STRING, logview::OriginCommand, LoadControlText(3733, _T("Origin Columns")));
        }
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(popup->GetSafeHmenu()),
                        LoadControlText(captionIds[position], captions[position]));
        menu.AppendMenu(MF_SEPARATOR);
    }
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadControlText(2615, _T("System")));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 32905, LoadControlText(2616, _T("Exit")));
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 57665, LoadControlText(2617, _T("Exit All")));
    // Moved right by the first row's horizontal place.
    CPoint first(0, 0);
    if (Rows.Count() > 0)
        GetListCtrl().GetItemPosition(0, &first);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x + first.x, screen.y, Frame);
}

BOOL CLogListView::OnEraseBkgnd(CDC* pDC)
{
    return EraseListMarginsOnce(GetListCtrl(), Header, *pDC, BackgroundErased) ? TRUE : CQelListView::OnEraseBkgnd(pDC);
}

void CLogListView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    BackgroundErased = false;
}

void CLogListView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // The fit is posted, not called, so it runs after the position change has been handled. It is
    // asked for only when the frame itself changed and there are rows.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0 && Rows.Count() > 0)
        PostMessage(FitLastColumnMessage, 0, 0);
}

LRESULT CLogListView::OnFitLastColumn(WPARAM, LPARAM)
{
    // Checked on arrival, because the columns or the header may have changed state since the
    // message was posted.
    if (ColumnsBuilt && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}

void CLogListView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    if (!SelectedRows().empty())
        DragListRowsText(GetListCtrl(), GetSelectionText());
}

void CLogListView::OnCopy()
{
    const CString text = GetSelectionText();
    // With nothing selected the clipboard keeps its former content.
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

void CLogListView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(!SelectedRows().empty()); }

void CLogListView::OnSelectAll()
{
    if (GetSafeHwnd() != nullptr)
        SelectAllListRows(GetListCtrl());
}

void CLogListView::OnUpdateHasRows(CCmdUI* pCmdUI) { pCmdUI->Enable(Rows.Count() > 0); }

void CLogListView::OnBlack()
{
    Scheme = 0;
    ApplyColorScheme();
}

void CLogListView::OnWhite()
{
    Scheme = 1;
    ApplyColorScheme();
}

void CLogListView::OnUpdateBlack(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Scheme == 0); }
void CLogListView::OnUpdateWhite(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Scheme == 1); }

// "&Font...": the list font made again from the choice (saved with the
// next save); Cancel changes nothing. The other windows wait for the dialog.
void CLogListView::OnFont()
{
    LOGFONT chosen{};
    if (qel::settings::RunPageFontDialog(*this, ListFont.GetSafeHandle() != nullptr ? &ListFont : nullptr, chosen,
                                         true)
            .IsEmpty())
        return;
    if (ListFont.GetSafeHandle() != nullptr)
        ListFont.DeleteObject();
    if (ListFont.CreateFontIndirect(&chosen))
        SetFont(&ListFont, TRUE);
    Invalidate();
}

void CLogListView::OnOriginColumns()
{
    if (!logview::OriginAllowed())
        return;
    // The order matters here. SaveSettings stores the present widths but also the present OrigCols
    // value, so the reversed value has to be written after it, and BuildColumns then reads that
    // value from the settings.
    SaveSettings();
    WriteInt(m_shape.Section, _T("OrigCols"), Rows.OriginColumns ? 0 : 1);
    BuildColumns();
    Invalidate();
}

void CLogListView::OnUpdateOriginColumns(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Rows.OriginColumns); }

// ---------------------------------------------------------------- printing

BOOL CLogListView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // Page ranges are switched off. The selection choice is offered, and preset, only when rows
    // are selected.
    if (pInfo->m_pPD != nullptr) {
        PRINTDLG& pd = pInfo->m_pPD->m_pd;
        pd.Flags |= PD_NOPAGENUMS;
        if (!SelectedRows().empty()) {
            pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
            pd.Flags |= PD_SELECTION;
        } else {
            pd.Flags |= PD_NOSELECTION;
        }
    }
    return DoPreparePrinting(pInfo);
}

void CLogListView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    if (m_printFont.GetSafeHandle() == nullptr) {
        LOGFONT font{};
        std::wcsncpy(font.lfFaceName, L"Microsoft Sans Serif", LF_FACESIZE - 1);
        // Turns 8 points into device units; at 600 dots per inch this is 8 * 600 / 72, rounded to
        // 67. The negative sign asks for character height rather than cell height.
        font.lfHeight = -MulDiv(8, pDC->GetDeviceCaps(LOGPIXELSY), 72);
        m_printFont.CreateFontIndirect(&font);
    }
    CFont* old = pDC->SelectObject(&m_printFont);
    TEXTMETRIC metrics{};
    pDC->GetTextMetrics(&metrics);
    // The unit for the vertical layout of the page methods, kept at 1 or more so that row
    // positions always advance.
    m_printHeight = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
    LinesPerPage = logs::LinesPerPage(pDC->GetDeviceCaps(VERTRES), m_printHeight);
    // Rows are limited to the selection only if the user chose that in the dialog and something is
    // selected. The page count below and the row source in OnPrint both follow this flag, so they
    // have to agree on it.
    PrintSelection = pInfo->m_pPD != nullptr && pInfo->m_pPD->PrintSelection() && !SelectedRows().empty();
    const int rows = PrintSelection ? static_cast<int>(SelectedRows().size()) : Rows.Count();
    pInfo->SetMaxPage(static_cast<UINT>(logs::PageCount(rows, LinesPerPage)));
    pDC->SelectObject(old);
}

void CLogListView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    CFont* oldFont = pDC->SelectObject(&m_printFont);
    int y = PrintPageHeader(pDC, pInfo);
    CPen pen(PS_SOLID, 4, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    // Must come before the rows, because it also works out m_printScale, which PrintRow uses for
    // its column widths.
    y = PrintColumnTitles(pDC, y);
    std::vector<int> source;
    if (PrintSelection) {
        source = SelectedRows();
    } else {
        source.resize(static_cast<std::size_t>(Rows.Count()));
        for (int i = 0; i < Rows.Count(); ++i)
            source[static_cast<std::size_t>(i)] = i;
    }
    for (int row : logs::PageRows(source, static_cast<int>(pInfo->m_nCurPage), LinesPerPage)) {
        PrintRow(pDC, row, y);
        y += m_printHeight;
    }
    // The pen is a local object, so it has to be out of the device context before it is destroyed
    // at the end of this method.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldFont);
}

int CLogListView::PrintPageHeader(CDC* pDC, CPrintInfo* pInfo)
{
    const int h = m_printHeight;
    const int m = 3 * h;
    const CGlobal* global = CGlobal::Instance();
    // The values start one caption width right of the margin, so the date and the trader id line
    // up.
    const int w = pDC->GetTextExtent(LoadControlText(3735, _T("Report:  "))).cx;
    pDC->TextOut(m, m, LoadControlText(3736, _T("Date:")));
    pDC->TextOut(w + m, m, CTime::GetCurrentTime().Format(_T("%c")));
    CString page;
    page.Format(LoadControlText(3737, _T("Page %u of %u")), pInfo->m_nCurPage, pInfo->GetMaxPage());
    pDC->TextOut(pInfo->m_rectDraw.right - pDC->GetTextExtent(page).cx, m, page);
    pDC->TextOut(m, m + h, LoadControlText(3738, _T("Trader:")));
    if (global != nullptr)
        pDC->TextOut(w + m, m + h, global->CmdLine.m_strPid);
    pDC->TextOut(m, m + 2 * h, logs::ReportTitle(m_shape.Kind, PrintSelection, static_cast<int>(pInfo->m_nCurPage)));
    // Leaves one empty line below the report title. With a line height of 67 the margin is 201 and
    // the column titles start at 469.
    return m + 4 * h;
}

int CLogListView::PrintColumnTitles(CDC* pDC, int y)
{
    const int h = m_printHeight;
    // The scale from the list's widths to the printer's.
    const CString calibration = LoadControlText(3742, _T("VelmoraTechnologiesInc"));
    CListCtrl& list = GetListCtrl();
    int screen = 0;
    {
        CClientDC listDc(&list);
        CFont* listOld = listDc.SelectObject(list.GetFont());
        screen = listDc.GetTextExtent(calibration).cx;
        listDc.SelectObject(listOld);
    }
    // The same text is measured in the list's font and in the print font, and the whole-number
    // ratio becomes the scale. For example, 130 on screen and 1000 on the printer give 7, so a
    // column 400 wide prints 2800 wide. The lower bound of 1 keeps columns from shrinking to
    // nothing.
    m_printScale = std::max(1, screen > 0 ? pDC->GetTextExtent(calibration).cx / screen : 1);
    // Every title but the filler's, boxed.
    const int columns = ColumnCount();
    pDC->MoveTo(3 * h, y - h / 4);
    pDC->LineTo(3 * h, y + 7 * h / 8);
    // Text starts 22 units inside its box, and each cell is 44 narrower than its column, which
    // leaves the same gap on both sides of the dividing lines. PrintRow repeats this arithmetic,
    // so both must change together or the rows drift from their titles.
    int x = 3 * h + 22;
    for (int column = 0; column + 1 < columns; ++column) {
        TCHAR title[257] = {};
        LVCOLUMN lvc{};
        lvc.mask = LVCF_TEXT;
        lvc.pszText = title;
        // One less than the buffer, which leaves the last character as a terminator.
        lvc.cchTextMax = 256;
        list.GetColumn(column, &lvc);
        const int cw = list.GetColumnWidth(column) * m_printScale;
        CRect cell(x, y - h / 8, x + cw - 44, y + h - h / 8);
        pDC->DrawText(title, -1, &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        x += cw;
        pDC->MoveTo(x - 22, y - h / 4);
        pDC->LineTo(x - 22, y + 7 * h / 8);
    }
    pDC->MoveTo(3 * h, y - h / 4);
    pDC->LineTo(x - 22, y - h / 4);
    pDC->MoveTo(3 * h, y + 7 * h / 8);
    pDC->LineTo(x - 22, y + 7 * h / 8);
    return y + h;
}

void CLogListView::PrintRow(CDC* pDC, int row, int y)
{
    const int h = m_printHeight;
    CListCtrl& list = GetListCtrl();
    int x = 3 * h + 22;
    // Every cell as the list shows it, the filler's included.
    for (int column = 0; column < ColumnCount(); ++column) {
        const int cw = list.GetColumnWidth(column) * m_printScale;
        CRect cell(x, y, x + cw - 44, y + h);
        // DT_NOPREFIX prints an ampersand in a message as it stands, instead of underlining the
        // next character.
        pDC->DrawText(Rows.CellText(row, column), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
        x += cw;
    }
}
