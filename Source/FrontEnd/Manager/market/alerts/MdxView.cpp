/*
 * Shows the display slots of Rows in a virtual list: the control stores no texts and asks
 * OnGetDispInfo for each cell, while OnCustomDraw picks the colours. OnInitialUpdate ties the view
 * to its frame, then loads the settings before it builds columns, colours and the item count from
 * them. Order and Widths are only a copy of the control's layout, so ReadColumnLayout refreshes
 * them before they are saved or used for a copy. The symbol set in Rows is shared with the row
 * filter by pointer and is mirrored in the frame's symbol box. Commands from the header and from
 * hot keys both arrive through OnCommand.
 */
#include "FrontEnd/Manager/market/alerts/MdxView.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ListMargins.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/alerts/MdxFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr UINT CopyCommand = 57634;

CString Ini()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// The section a write goes to: the window's own, or with `templateSection`
// window 1's into "MdxStatus-0" (others write nothing: empty).
CString WriteSection(const CString& section, bool templateSection)
{
    if (!templateSection)
        return section;
    return section == _T("MdxStatus-1") ? CString(_T("MdxStatus-0")) : CString();
}

void WriteInt(LPCTSTR section, LPCTSTR key, int value)
{
    CString text;
    text.Format(_T("%d"), value);
    WritePrivateProfileString(section, key, text, Ini());
}

} // namespace

IMPLEMENT_DYNCREATE(CMdxView, CQelListView)

BEGIN_MESSAGE_MAP(CMdxView, CQelListView)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_WINDOWPOSCHANGED()
    ON_MESSAGE(CMdxView::FitLastColumnMessage, &CMdxView::OnFitLastColumn)
    ON_NOTIFY_REFLECT(LVN_GETDISPINFO, &CMdxView::OnGetDispInfo)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CMdxView::OnCustomDraw)
    ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, &CMdxView::OnColumnClick)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CMdxView::OnRightClick)
    ON_NOTIFY_REFLECT(LVN_BEGINDRAG, &CMdxView::OnBeginDrag)
    ON_COMMAND(CopyCommand, &CMdxView::CopySelection)
    ON_UPDATE_COMMAND_UI(CopyCommand, &CMdxView::OnUpdateCopy)
END_MESSAGE_MAP()

CMdxView::CMdxView() = default;
CMdxView::~CMdxView() = default;

BOOL CMdxView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The list type is a field of values, not separate flags, so its bits are cleared before
    // LVS_REPORT goes in. LVS_OWNERDATA has to be present at creation, as it can't be switched on
    // later.
    cs.style = (cs.style & ~static_cast<LONG>(LVS_TYPEMASK)) | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS;
    return CQelListView::PreCreateWindow(cs);
}

void CMdxView::OnInitialUpdate()
{
    CQelListView::OnInitialUpdate();
    // The caption comes from the frame's title once it registers.
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    // Null when the parent is another kind of frame, which is why later methods test Frame before
    // using it.
    Frame = dynamic_cast<CMdxFrame*>(GetParentFrame());
    if (Frame != nullptr) {
        Frame->View = this;
        // The filter points at this view's own set, so symbols added or removed later are seen
        // without copying.
        Rows.Filter.Symbols = &Rows.Symbols;
        Frame->HideStatusBarWhenOff();
    }
    CListCtrl& list = GetListCtrl();
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
    // The handle test keeps a second initial update from subclassing the header twice.
    if (CHeaderCtrl* header = list.GetHeaderCtrl(); header != nullptr && Header.GetSafeHwnd() == nullptr)
        Header.SubclassWindow(header->GetSafeHwnd());
    // The settings come first: CreateColumns reads Widths and Order, and ApplyColors reads Back
    // and Text.
    LoadSettings();
    CreateColumns();
    ApplyColors();
    CreateRowPool();
}

void CMdxView::CreateRowPool()
{
    CListCtrl& list = GetListCtrl();
    list.SetRedraw(FALSE);
    // For an owner-data list this sets only the number of items and allocates no row contents.
    // LVSICF_NOSCROLL keeps the scroll position where it is.
    list.SetItemCountEx(static_cast<int>(mdx::DisplayRows), LVSICF_NOSCROLL);
    list.SetRedraw(TRUE);
    list.Invalidate();
}

void CMdxView::LoadSettings()
{
    if (Frame == nullptr)
        return;
    const CString section = Frame->SectionName, ini = Ini();
    // The fallback colours equal the member initialisers in the class and
    // CMdxSettingsDlg::Defaults, so a change to one has to be made in all three.
    Back = GetPrivateProfileColor(section, _T("SkinMdxStatusBack"), RGB(24, 24, 24), ini);
    Text = GetPrivateProfileColor(section, _T("SkinMdxStatusText"), RGB(230, 230, 230), ini);
    Buy = GetPrivateProfileColor(section, _T("SkinMdxStatusBuy"), RGB(88, 184, 254), ini);
    Sell = GetPrivateProfileColor(section, _T("SkinMdxStatusSell"), RGB(255, 72, 72), ini);
    HotBack = GetPrivateProfileColor(section, _T("SkinHotBack"), RGB(96, 96, 0), ini);
    Rows.Filter.MultiSym = GetPrivateProfileInt(section, _T("MultiSym"), 0, ini) != 0;
    LiveSort = GetPrivateProfileInt(section, _T("LiveSort"), 0, ini) != 0;
    LOGFONT font{};
    CClientDC dc(this);
    const CGlobal* global = CGlobal::Instance();
    // The section's own font wins; the program-wide font is asked for only when the section yields
    // none.
    if (ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T("MdxStatus"))
        || (global != nullptr && global->Font != nullptr && global->Font->GetLogFont(&font) != 0)) {
        if (ListFont.GetSafeHandle() != nullptr)
            ListFont.DeleteObject();
        if (font.lfFaceName[0] != 0 && ListFont.CreateFontIndirect(&font))
            SetFont(&ListFont);
    }
    ReadProfileIntArray(section, _T("MdxStatusWidths"), ini, Widths, mdx::ColumnCount + 1);
    // A saved order that is no permutation of the ten columns is repaired.
    std::vector<int> read = qel::profile::ReadList(section, _T("MdxStatusColumns"), _T(""), ini, mdx::ColumnCount);
    const std::vector<int> order = qel::profile::RepairColumnOrder(read, mdx::ColumnCount);
    for (int i = 0; i < mdx::ColumnCount; ++i)
        Order[i] = order[static_cast<std::size_t>(i)];
    // A section whose name contains "-0" is the template. Link group, tab stop and topmost belong
    // to one window, so they are neither read from the template nor written to it.
    if (section.Find(_T("-0")) < 0) {
        Frame->LinkGroup = static_cast<int>(GetPrivateProfileInt(section, _T("LinkGroup"), 0, ini));
        Frame->TabStop = GetPrivateProfileInt(section, _T("Tabstop"), 0, ini) != 0;
        Frame->Topmost = GetPrivateProfileInt(section, _T("Topmost"), 0, ini) != 0;
        Frame->ApplyTopmost();
    }
}

void CMdxView::ReadColumnLayout()
{
    // Without a window the last known Order and Widths stay as they are.
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    int order[mdx::ColumnCount + 1] = {};
    if (list.GetColumnOrderArray(order, mdx::ColumnCount + 1)) {
        int n = 0;
        // The control reports eleven columns, the last being the untitled filler with index 10. It
        // is dropped wherever it stands: 0, 1, 10, 2, ... 9 becomes 0, 1, 2, ... 9.
        for (int i = 0; i <= mdx::ColumnCount && n < mdx::ColumnCount; ++i)
            if (order[i] < mdx::ColumnCount)
                Order[n++] = order[i];
    }
    for (int i = 0; i < mdx::ColumnCount; ++i)
        Widths[i] = list.GetColumnWidth(i);
}

void CMdxView::WriteSettings(bool templateSection)
{
    if (Frame == nullptr)
        return;
    // A template write from any window other than "MdxStatus-1" yields an empty name and ends
    // here: "MdxStatus-3" writes nothing, while "MdxStatus-1" writes to "MdxStatus-0".
    const CString section = WriteSection(Frame->SectionName, templateSection);
    if (section.IsEmpty())
        return;
    const CString ini = Ini();
    WritePrivateProfileColor(section, _T("SkinMdxStatusBack"), Back, ini);
    WritePrivateProfileColor(section, _T("SkinMdxStatusText"), Text, ini);
    WritePrivateProfileColor(section, _T("SkinMdxStatusBuy"), Buy, ini);
    WritePrivateProfileColor(section, _T("SkinMdxStatusSell"), Sell, ini);
    WritePrivateProfileColor(section, _T("SkinHotBack"), HotBack, ini);
    WriteInt(section, _T("MultiSym"), Rows.Filter.MultiSym ? 1 : 0);
    WriteInt(section, _T("LiveSort"), LiveSort ? 1 : 0);
    // Columns the user dragged or resized are known only to the control until now, so this must
    // come before the two arrays are written.
    ReadColumnLayout();
    WriteProfileIndexArray(section, _T("MdxStatusColumns"), ini, Order, mdx::ColumnCount);
    // The filler's width is left out, since CreateColumns takes it from the column table and
    // ResizeLastColumn stretches it.
    WriteProfileIntArray(section, _T("MdxStatusWidths"), ini, Widths, mdx::ColumnCount);
    if (section.Find(_T("-0")) < 0) {
        WriteInt(section, _T("Tabstop"), Frame->TabStop ? 1 : 0);
        WriteInt(section, _T("Topmost"), Frame->Topmost ? 1 : 0);
        WriteInt(section, _T("LinkGroup"), Frame->LinkGroup);
    }
    SaveSymbolList(section);
}

void CMdxView::CreateColumns()
{
    CListCtrl& list = GetListCtrl();
    // While this is false OnFitLastColumn leaves the header alone, as there may be no last column
    // to stretch.
    ColumnsReady = false;
    // Deleting column 0 moves the others down, so repeating it until it fails empties the list.
    while (list.DeleteColumn(0)) {
    }
    // The loop runs one past the real columns to add the untitled filler.
    for (int column = 0; column <= mdx::ColumnCount; ++column) {
        const mdx::ColumnInfo& info = mdx::Column(column);
        // A negative width means none is saved and the table's width is used; 0 counts as saved,
        // so a column with no width stays hidden.
        const int width = column < mdx::ColumnCount && Widths[column] >= 0 ? Widths[column] : info.Width;
        list.InsertColumn(column, column < mdx::ColumnCount ? LoadControlText(info.TextId, info.English) : CString(),
                          info.Right ? LVCFMT_RIGHT : LVCFMT_LEFT, width);
    }
    int order[mdx::ColumnCount + 1];
    for (int i = 0; i < mdx::ColumnCount; ++i)
        order[i] = Order[i];
    // The filler is always placed last, whatever order was saved for the others.
    order[mdx::ColumnCount] = mdx::ColumnCount;
    list.SetColumnOrderArray(mdx::ColumnCount + 1, order);
    ColumnsReady = true;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.ResizeLastColumn();
        Header.SetOwnerDrawn(true);
    }
}

void CMdxView::ApplyColors()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    list.SetBkColor(Back);
    list.SetTextBkColor(Back);
    list.SetTextColor(Text);
    Invalidate();
}

void CMdxView::Refresh()
{
    // The slots must be reassigned before the repaint, because drawing reads whatever they hold at
    // that moment.
    Rows.AssignDisplayRows(false);
    Invalidate();
}

void CMdxView::SortRows(int column, bool ascending)
{
    Rows.SortRows(column, ascending);
    Invalidate();
}

bool CMdxView::AddSymbol(const CString& symbol)
{
    // False is returned only for a duplicate; an empty symbol adds nothing and still returns true.
    if (symbol.IsEmpty())
        return true;
    CString base = symbol, exchange;
    // When the symbol can't be split, base is set back to the whole text, so nothing the call may
    // have left in it is used.
    if (const CGlobal* global = CGlobal::Instance(); global == nullptr || !global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    // The set decides first, so a duplicate never reaches the symbol box a second time.
    if (!Rows.Symbols.insert(base).second)
        return false;
    if (Frame != nullptr && Frame->FilterBar.SymbolBox.GetSafeHwnd() != nullptr)
        Frame->FilterBar.SymbolBox.AddString(base);
    return true;
}

void CMdxView::RemoveSymbol(const CString& symbol)
{
    CString base = symbol, exchange;
    // The same reduction as in AddSymbol; without it a symbol given with its exchange would not
    // match the stored key.
    if (const CGlobal* global = CGlobal::Instance(); global == nullptr || !global->SplitSymbolExchange(symbol, base, exchange))
        base = symbol;
    Rows.Symbols.erase(base);
}

CString CMdxView::GetFirstSymbol() const { return Rows.Symbols.empty() ? CString() : *Rows.Symbols.begin(); }

void CMdxView::LoadSymbolList()
{
    // Cleared before the frame test, so without a frame the set ends up empty rather than stale.
    Rows.Symbols.clear();
    if (Frame == nullptr)
        return;
    if (Frame->FilterBar.SymbolBox.GetSafeHwnd() != nullptr)
        Frame->FilterBar.SymbolBox.ResetContent();
    // Read whole, however long.
    const CString text = GetPrivateProfileString(Frame->SectionName, _T("SymbolList"), _T(""), Ini());
    // AddSymbol fills the set and the box together and drops duplicates found in the saved text.
    for (const CString& symbol : mdx::ParseSymbolList(text))
        AddSymbol(symbol);
}

void CMdxView::SaveSymbolList(LPCTSTR section)
{
    CString text;
    // Each symbol is followed by a comma, the last one too: A and B are saved as "A,B,". An empty
    // set writes an empty text over the old list.
    for (const CString& symbol : Rows.Symbols)
        text += symbol + _T(",");
    WritePrivateProfileString(section, _T("SymbolList"), text, Ini());
    // LoadInitialSymbol reads this key back when several symbols are not enabled.
    WritePrivateProfileString(section, _T("Symbol"), GetFirstSymbol(), Ini());
}

void CMdxView::LoadInitialSymbol()
{
    if (Frame == nullptr)
        return;
    CString symbol = Frame->StartSymbol;
    // A start symbol given by the frame wins over anything saved. Otherwise the multi-symbol mode
    // restores the whole set and leaves symbol empty, so ChangeSymbol below runs only for a single
    // symbol.
    if (symbol.IsEmpty()) {
        if (Rows.Filter.MultiSym)
            LoadSymbolList();
        else
            symbol = GetPrivateProfileString(Frame->SectionName, _T("Symbol"), _T(""), Ini()).Left(255);
    }
    if (!symbol.IsEmpty()) {
        Frame->FilterBar.SymbolBox.SetWindowText(symbol);
        Frame->ChangeSymbol(symbol, false, false);
    }
    Frame->UpdateTitle();
}

std::vector<CString> CMdxView::ListedSymbols() const
{
    return std::vector<CString>(Rows.Symbols.begin(), Rows.Symbols.end());
}

void CMdxView::TakeListedSymbols(const std::vector<CString>& symbols)
{
    // The given list replaces the old set completely; nothing is merged.
    Rows.Symbols.clear();
    if (Frame != nullptr && Frame->FilterBar.SymbolBox.GetSafeHwnd() != nullptr)
        Frame->FilterBar.SymbolBox.ResetContent();
    for (const CString& symbol : symbols)
        AddSymbol(symbol);
    // One rebuild after the last symbol, instead of one for each.
    if (Frame != nullptr)
        Frame->Rebuild(true, CString());
}

std::vector<const CMdxRow*> CMdxView::SelectedRows() const
{
    std::vector<const CMdxRow*> rows;
    if (GetSafeHwnd() == nullptr)
        return rows;
    // The cast is needed because GetListCtrl is not const; the list is only read here.
    const CListCtrl& list = const_cast<CMdxView*>(this)->GetListCtrl();
    // An item can be selected although its slot holds no row, so empty slots are skipped. The
    // pointers returned are borrowed from Rows and must not be deleted or kept across changes to
    // it.
    for (int item = list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = list.GetNextItem(item, LVNI_SELECTED))
        if (static_cast<std::size_t>(item) < Rows.Slots().size() && Rows.Slots()[static_cast<std::size_t>(item)] != nullptr)
            rows.push_back(Rows.Slots()[static_cast<std::size_t>(item)]);
    return rows;
}

CString CMdxView::CopyText() const
{
    CMdxView& self = const_cast<CMdxView&>(*this);
    // Updates Order and Widths even though this method is const, so the copied text follows the
    // columns as they now stand on screen.
    self.ReadColumnLayout();
    return mdx::CopyText(SelectedRows(), std::vector<int>(Order, Order + mdx::ColumnCount),
                         std::vector<int>(Widths, Widths + mdx::ColumnCount));
}

void CMdxView::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
    *pResult = 0;
    LVITEM& item = info->item;
    // The control also asks for images or states; only a text request with a usable buffer is
    // answered.
    if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0)
        return;
    // Terminated first, so an item without a row shows blank instead of old buffer contents.
    item.pszText[0] = 0;
    const std::size_t slot = static_cast<std::size_t>(item.iItem);
    if (item.iItem < 0 || slot >= Rows.Slots().size() || Rows.Slots()[slot] == nullptr)
        return;
    const CString text = mdx::CellText(*Rows.Slots()[slot], item.iSubItem);
    // cchTextMax includes the terminator: with a buffer of 260 and a text of 300, 259 characters
    // are copied and the zero goes to index 259.
    const int n = std::min(text.GetLength(), item.cchTextMax - 1);
    std::wmemcpy(item.pszText, text.GetString(), static_cast<std::size_t>(n));
    item.pszText[n] = 0;
}

void CMdxView::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    // Each stage has to ask for the next: the list asks for items, the item asks for cells, and
    // only the cell stage sets text colours.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: {
        // The leftmost four pixels of the row are filled here with the list's background.
        CRect strip(draw->nmcd.rc);
        strip.right = strip.left + 4;
        if (CDC* dc = CDC::FromHandle(draw->nmcd.hdc))
            dc->FillSolidRect(&strip, Back);
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    }
    case CDDS_SUBITEM | CDDS_ITEMPREPAINT: {
        // Set for every cell, so the buy or sell colour of one cell can't carry over to the next.
        draw->clrTextBk = Back;
        draw->clrText = Text;
        const std::size_t slot = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
        if ((draw->iSubItem == 4 || draw->iSubItem == 5) && slot < Rows.Slots().size() && Rows.Slots()[slot] != nullptr) {
            const CString& side = Rows.Slots()[slot]->Side;
            // Side is compared with the translated words, so it has to hold the same text that
            // LoadControlText returns here.
            if (side == LoadControlText(3565, _T("Buy")))
                draw->clrText = Buy;
            else if (side == LoadControlText(3564, _T("Sell")))
                draw->clrText = Sell;
        }
        return;
    }
    default: return;
    }
}

void CMdxView::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* click = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    *pResult = 0;
    // The filler column has no data to sort by.
    if (click->iSubItem < 0 || click->iSubItem >= mdx::ColumnCount)
        return;
    // Must be worked out before SortColumn changes. From the initial -1, a click on column 0 sorts
    // ascending, a second click descending, a third ascending again; another column starts
    // ascending.
    Ascending = click->iSubItem != SortColumn || !Ascending;
    SortColumn = click->iSubItem;
    if (Header.GetSafeHwnd() != nullptr) {
        Header.SetSortCol(SortColumn);
        Header.SetSortUp(Ascending);
        Header.Invalidate();
    }
    SortRows(SortColumn, Ascending);
}

void CMdxView::OnRightClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, CopyCommand, LoadControlText(6205, _T("Copy")));
    CPoint at;
    GetCursorPos(&at);
    // The position is in screen coordinates, as GetCursorPos gives them. The chosen command is
    // sent to the owner window, which is the frame when there is one.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y,
                        Frame != nullptr ? static_cast<CWnd*>(Frame) : static_cast<CWnd*>(this));
}

void CMdxView::OnBeginDrag(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    DragUnicodeText(DragText());
}

CString CMdxView::DragText() const
{
    // The drop targets read the record the other windows drag.
    CDragAndDropInfo info;
    // Rows without a symbol are left out of the record.
    for (const CMdxRow* row : SelectedRows())
        if (!row->Item.Sym.IsEmpty())
            info.m_SymList.AddTail(qel::AnsiToWide(row->Item.Sym.GetString()));
    return info.IncodeFixString();
}

void CMdxView::CopySelection()
{
    const CString text = CopyText();
    // With nothing to copy, the clipboard keeps its contents.
    if (!text.IsEmpty())
        CopyTextToClipboard(text);
}

void CMdxView::OnUpdateCopy(CCmdUI* pCmdUI) { pCmdUI->Enable(!SelectedRows().empty()); }

BOOL CMdxView::OnEraseBkgnd(CDC* pDC)
{
    // The flag is shared with OnSize, which clears it so that the margins are painted again at the
    // new size. When the helper declines, the base class erases.
    return EraseListMarginsOnce(GetListCtrl(), Header, *pDC, BackgroundErased) ? TRUE : CQelListView::OnEraseBkgnd(pDC);
}

void CMdxView::OnSize(UINT nType, int cx, int cy)
{
    CQelListView::OnSize(nType, cx, cy);
    BackgroundErased = false;
}

void CMdxView::OnWindowPosChanged(WINDOWPOS* lpwndpos)
{
    CQelListView::OnWindowPosChanged(lpwndpos);
    // Posted rather than called, so the header is resized after the current position change has
    // been handled.
    if (lpwndpos != nullptr && (lpwndpos->flags & SWP_FRAMECHANGED) != 0)
        PostMessage(FitLastColumnMessage, 0, 0);
}

LRESULT CMdxView::OnFitLastColumn(WPARAM, LPARAM)
{
    if (ColumnsReady && Header.GetSafeHwnd() != nullptr)
        Header.ResizeLastColumn();
    return 0;
}

void CMdxView::SwitchToFocusWindow()
{
    if (Frame != nullptr)
        Frame->SwitchToFocusWindow();
}

void CMdxView::OnHotKeyCommand(UINT id)
{
    const CHotKeyTable* table = CHotKeyTable::Instance();
    const CHotKeyRow* row = table != nullptr ? table->GetRowById(static_cast<int>(id)) : nullptr;
    // An id without a row, or a row of another kind, is ignored.
    if (row == nullptr || row->Kind != CHotKeyRow::SpecialKind)
        return;
    if (row->Action == 30)
        SwitchToFocusWindow();
    else if (CGlobal* global = CGlobal::Instance(); global != nullptr)
        global->ExecuteFrameCommand(row->Action, Frame);
}

void CMdxView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen;
    // Only a true result leads on to the menu; otherwise the event needs nothing more here.
    if (!m_headerDrag.OnHeaderEvent(event, Header, Frame, point, m_headerPress, screen))
        return;
    if (Frame != nullptr)
        ShowWindowMenu(mdxwindow::MenuId, screen, Frame, TPM_LEFTBUTTON);
}

BOOL CMdxView::PreTranslateMessage(MSG* pMsg)
{
    // Only Tab pressed in the list itself counts; without Shift it goes on to the base class.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB && pMsg->hwnd == GetSafeHwnd() && Frame != nullptr
        && Frame->FilterBar.SymbolBox.GetSafeHwnd() != nullptr) {
        const CGlobal* global = CGlobal::Instance();
        const bool shift = global != nullptr ? global->IsKeyHeld(VK_SHIFT) : ::GetKeyState(VK_SHIFT) < 0;
        if (shift) {
            Frame->FilterBar.SymbolBox.SetFocus();
            return TRUE;
        }
    }
    return CQelListView::PreTranslateMessage(pMsg);
}

BOOL CMdxView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const WORD event = HIWORD(wParam);
    // The header reports its mouse events as commands under its own control id, with a packed
    // point in lParam where a control's window handle would normally be. They must be caught
    // before the base class sees them.
    if (Header.GetSafeHwnd() != nullptr && LOWORD(wParam) == static_cast<WORD>(Header.GetDlgCtrlID())
        && (event == HeaderRightPress || event == HeaderPointerMove || event == HeaderRightRelease)) {
        // The casts to short keep the sign: 0xFFFB becomes -5, not 65531, when the pointer is left
        // of or above the header.
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    // lParam is zero for menus and accelerators. Control notifications carry a handle, so a
    // control id inside a hot key range is not taken for a hot key.
    if (lParam == 0)
        if (const CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr) {
            const int id = LOWORD(wParam);
            if (table->InPrimaryRange(id)) {
                OnHotKeyCommand(static_cast<UINT>(id));
                return TRUE;
            }
            if (table->InSecondaryRange(id)) {
                // Both ranges lead to the same rows, so the offset is removed before the lookup.
                OnHotKeyCommand(static_cast<UINT>(id - CHotKeyTable::SecondaryOffset));
                return TRUE;
            }
        }
    return CQelListView::OnCommand(wParam, lParam);
}
