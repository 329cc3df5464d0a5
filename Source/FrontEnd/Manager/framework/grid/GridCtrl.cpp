// The grid's model: construction, the window class, creation, cell look-up
// (virtual mode included), the messages to the owner and the properties.
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"

#include "Platform/Core/Prefetch.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinCtrl.h"

#include <cstring>
#include <new>

IMPLEMENT_DYNCREATE(CGridCtrl, CWnd)

BEGIN_MESSAGE_MAP(CGridCtrl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_COMMAND(ID_EDIT_COPY, &CGridCtrl::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CGridCtrl::OnEditCut)
    ON_COMMAND(ID_EDIT_PASTE, &CGridCtrl::OnEditPaste)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CGridCtrl::OnEditSelectAll)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CGridCtrl::OnUpdateEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CGridCtrl::OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CGridCtrl::OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CGridCtrl::OnUpdateEditSelectAll)
    ON_MESSAGE(WM_SETFONT, &CGridCtrl::OnSetFont)
    ON_MESSAGE(WM_GETFONT, &CGridCtrl::OnGetFont)
    ON_MESSAGE(WM_IME_CHAR, &CGridCtrl::OnImeChar)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_INPLACE_CONTROL, &CGridCtrl::OnEndInPlaceEdit)
END_MESSAGE_MAP()

namespace {

// Equal bytes make these greys, so the blue-green-red order of a COLORREF does not matter:
// 0x2D2D2D is 45 in each channel.
constexpr COLORREF DarkText = 0xE6E6E6;
constexpr COLORREF DarkBack = 0x181818;
constexpr COLORREF DarkFace = 0x2D2D2D;
constexpr COLORREF DarkShadow = 0x1E1E1E;

// The child whose notifications the grid passes on to its owner.
constexpr UINT ReflectedChildId = 100;

// OLE is initialised per thread, hence the thread_local flag. The drop target and the clipboard
// data sources depend on it.
void EnsureOle()
{
    static thread_local bool done = false;
    if (done)
        return;
    // Set before the call, so a failure is reported once per thread and not tried again with each
    // new grid. S_FALSE, meaning already initialised, is not negative and passes as success.
    done = true;
    const HRESULT hr = OleInitialize(nullptr);
    if (hr < 0)
        AfxMessageBox(_T("OLE initialization failed. Make sure that the OLE libraries are the correct version"), MB_OK);
}

} // namespace

// The colours must be set before SetupDefaultCells, which copies them into the four default cells.
// A later change to these members does not reach those cells by itself.
CGridCtrl::CGridCtrl(int nRows, int nCols, int nFixedRows, int nFixedCols)
{
    RegisterWindowClass();
    EnsureOle();
    DefaultTextColor = DarkText;
    DefaultBkColor = DarkBack;
    DefaultFaceColor = DarkFace;
    DefaultShadowColor = DarkShadow;
    GridLineColor = DarkFace;
    DefaultCellType = RUNTIME_CLASS(CGridCell);
    // Three lines stay in force if the system query fails. The "one page" setting arrives as
    // UINT_MAX and is stored as -1.
    UINT lines = 3;
    if (::SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        WheelLines = static_cast<int>(lines);
    SetupDefaultCells();
    GridBkColor = DefaultShadowColor;
    SetRowCount(nRows);
    SetColumnCount(nCols);
    SetFixedRowCount(nFixedRows);
    SetFixedColumnCount(nFixedCols);
    SelectionMap.clear();
    KeptSelectionMap.clear();
}

// The window is destroyed here and not left to the base destructor, because by then virtual calls
// would no longer reach CGridCtrl.
CGridCtrl::~CGridCtrl()
{
    DeleteAllItems();
    if (TitleTips && TitleTip.GetSafeHwnd() != nullptr)
        TitleTip.DestroyWindow();
    if (m_hWnd != nullptr)
        DestroyWindow();
    DropTarget.Revoke();
}

// The class is registered for both the resource and the program instance, which may differ. If
// they are the same, the second pass finds the class already there and skips it.
BOOL CGridCtrl::RegisterWindowClass()
{
    for (HINSTANCE instance : {AfxGetResourceHandle(), AfxGetInstanceHandle()}) {
        WNDCLASS wc{};
        if (::GetClassInfo(instance, GRIDCTRL_CLASSNAME, &wc))
            continue;
        // CS_DBLCLKS is what makes Windows send the double clicks the message map handles; the two
        // redraw styles repaint the whole grid when its size changes.
        wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = &::DefWindowProc;
        wc.hInstance = instance;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        // A system colour stands in for a brush here, and Windows expects its index plus one.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1));
        wc.lpszClassName = GRIDCTRL_CLASSNAME;
        // A failed registration still counts as success if the class exists by now, for example
        // because another thread registered it in between.
        if (::RegisterClass(&wc) == 0 && !::GetClassInfo(instance, GRIDCTRL_CLASSNAME, &wc))
            return FALSE;
    }
    return TRUE;
}

// Points the four default cells at this grid and gives them their colours: the body cell gets the
// background colour, the fixed row, fixed column and corner cells the face colour.
void CGridCtrl::SetupDefaultCells()
{
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedColCell, &DefaultFixedRowCell, &DefaultCornerCell}) {
        cell->SetGrid(this);
        cell->SetTextClr(DefaultTextColor);
        cell->SetBackClr(cell == &DefaultCell ? DefaultBkColor : DefaultFaceColor);
    }
}

BOOL CGridCtrl::Create(const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle)
{
    if (!CWnd::Create(GRIDCTRL_CLASSNAME, nullptr, dwStyle, rect, pParentWnd, nID))
        return FALSE;
    try {
        // The row and column counts were set by the constructor, possibly before there was a
        // window. The size tables are brought to those counts before the loops below write to
        // them, and each row and column then starts at the default cell's size, replacing a size
        // set earlier.
        RowHeights.Resize(RowCount);
        ColumnWidths.Resize(ColumnCount);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(_T("Out of memory."), MB_OK | MB_ICONERROR);
        return FALSE;
    }
    for (int i = 0; i < RowCount; ++i)
        RowHeights.Set(i, DefaultCell.GetHeight());
    for (int i = 0; i < ColumnCount; ++i)
        ColumnWidths.Set(i, DefaultCell.GetWidth());
    // A created window is not subclassed, so PreSubclassWindow does not run
    // for it: it is initialised here, as a subclassed one is there.
    Initialise();
    return TRUE;
}

// Reached when the grid is attached to an existing window, such as a control of a dialog.
void CGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    Initialise();
}

void CGridCtrl::Initialise()
{
    // The style change and the moves below send messages while this is still running; the flag
    // turns a nested call into a no-op.
    static bool running = false;
    if (running)
        return;
    running = true;
    TitleTip.SetParentWnd(this);
    if (ClientEdge && m_hWnd != nullptr) {
        ModifyStyleEx(0, WS_EX_CLIENTEDGE);
        CRect rect;
        GetWindowRect(&rect);
        // GetWindowRect gives screen coordinates, but MoveWindow places a child in its parent's
        // client coordinates.
        if (CWnd* parent = GetParent())
            parent->ScreenToClient(&rect);
        // Moving to an unchanged rectangle would not resize anything, so the window grows by a
        // pixel on each side and goes back, which makes Windows work out the frame again with the
        // new edge. For example 10,10,110,60 becomes 9,9,111,61 and then 10,10,110,60 again.
        CRect grown = rect;
        grown.InflateRect(1, 1);
        MoveWindow(&grown);
        MoveWindow(&rect);
    }
    running = false;
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // Showing or hiding a scroll bar changes the client area and sends another WM_SIZE from inside
    // this handler. The flag drops that nested message, which would otherwise recurse.
    static bool running = false;
    if (running || m_hWnd == nullptr)
        return;
    // Registering a drop target needs a window, so it waits for the first size message. The second
    // flag keeps a size message that arrives during Register from registering twice.
    if (!DropTarget.IsRegistered() && !DropTargetRegistering) {
        DropTargetRegistering = true;
        DropTarget.Register(this);
        DropTargetRegistering = false;
    }
    running = true;
    // An open editor was placed for the old layout, so editing ends before the sizes and scroll
    // bars change.
    EndEditing();
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
    running = false;
}

// A range is valid if it lies wholly inside the grid and its corners are in order. The unset range
// of -1 fails, and so does any range in a grid without rows or columns.
BOOL CGridCtrl::IsValid(const CCellRange& range) const
{
    return range.GetMinRow() >= 0 && range.GetMinCol() >= 0 && range.GetMaxRow() >= 0 && range.GetMaxCol() >= 0
        && range.GetMaxRow() < RowCount && range.GetMaxCol() < ColumnCount && range.GetMinRow() <= range.GetMaxRow()
        && range.GetMinCol() <= range.GetMaxCol();
}

CGridCellBase* CGridCtrl::GetDefaultCell(BOOL bInFixedRow, BOOL bInFixedCol) const
{
    const CGridDefaultCell* cell = bInFixedRow && bInFixedCol ? &DefaultCornerCell
        : bInFixedRow                                           ? &DefaultFixedRowCell
        : bInFixedCol                                           ? &DefaultFixedColCell
                                                                : &DefaultCell;
    // The cell is shared by all places that fall back on it, so a change made through this pointer
    // shows in each of them.
    return const_cast<CGridDefaultCell*>(cell);
}

// Asks the processor to load a row's cells before they are used. The first pass only requests the
// cell objects; the second has to read each cell to find its text, so running it afterwards gives
// those loads time to arrive. Virtual mode is left out because GetCell fills its cell on demand.
void CGridCtrl::AskForRowCells(int nRow) const
{
    if (VirtualMode || nRow < 0 || nRow >= RowCount)
        return;
    const Row& row = RowArray[static_cast<std::size_t>(nRow)];
    // The standard cell's fields: those every kind of cell has.
    for (const CGridCellBase* cell : row)
        qel::AskForBytes(cell, sizeof(CGridCell));
    for (const CGridCellBase* cell : row)
        if (cell != nullptr)
            __builtin_prefetch(cell->GetText());
}

// Gives the stored cell, or null for a position outside the grid or an empty slot. In virtual mode
// every call fills and returns the same VirtualCell, so the result holds only until the next call:
// copy what is needed before asking for another cell.
CGridCellBase* CGridCtrl::GetCell(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    if (!VirtualMode) {
        const Row& row = RowArray[static_cast<std::size_t>(nRow)];
        return static_cast<std::size_t>(nCol) < row.size() ? row[static_cast<std::size_t>(nCol)] : nullptr;
    }

    if (VirtualInfo == nullptr) {
        VirtualInfo = std::make_unique<tagGV_DISPINFO>();
        VirtualCell = std::make_unique<CGridCell>();
    }
    const bool fixedRow = nRow < FixedRowCount, fixedCol = nCol < FixedColumnCount;
    // The record starts with the look of the default cell for this position, so an owner that
    // fills in the text alone still gets a properly formatted cell.
    const CGridCellBase* def = GetDefaultCell(fixedRow, fixedCol);
    _GV_ITEM& item = VirtualInfo->item;
    item.row = nRow;
    item.col = nCol;
    item.mask = GVIF_ALL;
    item.state = 0;
    item.format = def->GetFormat();
    item.image = def->GetImage();
    item.backColor = def->GetBackClr();
    item.textColor = def->GetTextClr();
    item.data = def->GetData();
    item.font = *def->GetFont();
    item.margin = def->GetMargin();
    item.text.Empty();
    // No cell object keeps a state in virtual mode, so selection comes from the map, and fixed and
    // focus flags from the position.
    if (SelectionMap.count(SelectionKey(nRow, nCol)) != 0)
        item.state |= CellSelected;
    if (fixedRow)
        item.state |= CellFixed | CellFixedRow;
    if (fixedCol)
        item.state |= CellFixed | CellFixedCol;
    if (CCellID(nRow, nCol) == FocusCell)
        item.state |= CellFocused;
    // A callback takes precedence over the notification. With neither a callback nor a window, the
    // defaults above stay and the text is empty.
    if (CallbackFunc != nullptr)
        CallbackFunc(VirtualInfo.get(), CallbackParam);
    else if (m_hWnd != nullptr)
        SendDisplayRequestToParent(VirtualInfo.get());

    CGridCell& cell = *VirtualCell;
    cell.SetState(item.state);
    cell.SetFormat(item.format);
    cell.SetImage(item.image);
    cell.SetBackClr(item.backColor);
    cell.SetTextClr(item.textColor);
    cell.SetData(item.data);
    // The default cell's font is no font of the cell's own.
    const LOGFONT* defaultFont = def->GetFont();
    // The comparison covers every byte of the LOGFONT, including those behind the end of the face
    // name. A font that differs there alone is treated as the cell's own.
    cell.SetFont(defaultFont != nullptr && std::memcmp(defaultFont, &item.font, sizeof(LOGFONT)) == 0 ? nullptr
                                                                                                       : &item.font);
    cell.SetMargin(item.margin);
    cell.SetText(item.text);
    cell.SetGrid(const_cast<CGridCtrl*>(this));
    return &cell;
}

// Puts pCell, or null to empty the slot, into the row. The cell that was there is neither deleted
// nor returned, so the caller has to deal with it first.
BOOL CGridCtrl::SetCell(int nRow, int nCol, CGridCellBase* pCell)
{
    if (VirtualMode || !IsValid(nRow, nCol))
        return FALSE;
    Row& row = RowArray[static_cast<std::size_t>(nRow)];
    if (static_cast<std::size_t>(nCol) >= row.size())
        return FALSE;
    // The cell learns its position here, so a cell moved to another slot must go through this
    // method.
    if (pCell != nullptr)
        pCell->SetCoords(nRow, nCol);
    row[static_cast<std::size_t>(nCol)] = pCell;
    return TRUE;
}

// Gives the owner only while both windows exist. The senders below rely on it and return 0 when
// there is nobody to tell.
CWnd* CGridCtrl::Owner() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    CWnd* owner = GetOwner();
    if (owner == nullptr || owner->GetSafeHwnd() == nullptr || !::IsWindow(owner->GetSafeHwnd()))
        return nullptr;
    return owner;
}

LRESULT CGridCtrl::SendMessageToParent(int nRow, int nCol, int nMessage, HWND hFrom) const
{
    CWnd* owner = Owner();
    if (owner == nullptr)
        return 0;
    GV_CELLNOTIFY notify{};
    notify.hdr.hwndFrom = m_hWnd;
    notify.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    notify.hdr.code = static_cast<UINT>(nMessage);
    // With hFrom the header's id carries a window handle in place of the control id; the message's
    // WPARAM is still the control id.
    if (hFrom != nullptr)
        notify.hdr.idFrom = reinterpret_cast<UINT_PTR>(hFrom);
    notify.row = nRow;
    notify.column = nCol;
    // The send is synchronous and the record lives on this stack, so the owner must not keep its
    // address.
    return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&notify));
}

// The owner writes its answer into pInfo itself, and GetCell reads it back after the send returns.
LRESULT CGridCtrl::SendDisplayRequestToParent(tagGV_DISPINFO* pInfo) const
{
    CWnd* owner = Owner();
    if (owner == nullptr)
        return 0;
    pInfo->hdr.hwndFrom = m_hWnd;
    pInfo->hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    pInfo->hdr.code = LVN_GETDISPINFOW;
    return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(pInfo));
}

// Tells the owner which cells are about to be requested, so it can fetch them together.
// CopyTextFromGrid sends the range before reading it and a range of -1 afterwards.
LRESULT CGridCtrl::SendCacheHintToParent(const CCellRange& range) const
{
    CWnd* owner = Owner();
    if (owner == nullptr)
        return 0;
    GV_RANGEHINT hint{};
    hint.hdr.hwndFrom = m_hWnd;
    hint.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    hint.hdr.code = LVN_ODCACHEHINT;
    hint.range = range;
    return owner->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(&hint));
}

BOOL CGridCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr != nullptr && hdr->idFrom == ReflectedChildId
        && (hdr->code == HDN_ENDTRACKW || hdr->code == LVN_ENDLABELEDITW || hdr->code == NM_RCLICK
            || hdr->code == NM_CLICK)) {
        // The child's record carries row and column after its header.
        const auto* cell = reinterpret_cast<const GV_CELLNOTIFY*>(hdr);
        // The four notifications are sent on as the grid's own, with the child's handle as the id
        // so the owner can tell them from those that start in the grid. Other notifications go to
        // the base class.
        SendMessageToParent(cell->row, cell->column, static_cast<int>(hdr->code), hdr->hwndFrom);
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

void CGridCtrl::SetVirtualMode(BOOL bVirtual)
{
    // The items are deleted before the flag changes, while the grid is still in the mode that
    // created them.
    DeleteAllItems();
    VirtualMode = bVirtual;
    if (VirtualMode) {
        // These features are switched off on entering virtual mode, where SetCell refuses to store
        // anything. Leaving the mode does not switch them on again; the caller has to.
        Editable = FALSE;
        HeaderSort = FALSE;
        FixedColumnSelection = FALSE;
        FixedRowSelection = FALSE;
        AutoSizeStyle = 1;
    }
}

void CGridCtrl::SetListMode(BOOL bEnableListMode)
{
    ResetSelectedRange();
    // Takes away the sort mark, whose column belonged to the former mode.
    SetSortColumn(-1);
    ListMode = bEnableListMode;
    FixedRowSelection = FALSE;
    Refresh();
}

// The selection is reset both under the old setting and under the new one.
void CGridCtrl::EnableSelection(BOOL bEnable)
{
    ResetSelectedRange();
    SelectionEnabled = bEnable;
    ResetSelectedRange();
}

void CGridCtrl::SetSortColumn(int nCol)
{
    // The old heading is invalidated before its number is overwritten: going from column 2 to 5
    // repaints cells 0,2 and 0,5. A column of -1 means unsorted.
    if (SortColumn >= 0)
        InvalidateCellRect(0, SortColumn);
    SortColumn = nCol;
    if (nCol >= 0)
        InvalidateCellRect(0, nCol);
}

void CGridCtrl::SetGridLines(int nWhichLines)
{
    GridLines = nWhichLines;
    Refresh();
}

void CGridCtrl::Refresh()
{
    // While drawing is disabled the request is dropped, not remembered, so whoever enables drawing
    // again must see to the repaint.
    if (m_hWnd != nullptr && DrawEnabled)
        Invalidate(TRUE);
}

// A column outside the Filtered list is ignored here and reads as false in GetFiltered. Setting
// the flag does not repaint the heading.
void CGridCtrl::SetFiltered(int nCol, bool bFiltered)
{
    if (nCol >= 0 && nCol < static_cast<int>(Filtered.size()))
        Filtered[static_cast<std::size_t>(nCol)] = bFiltered;
}

bool CGridCtrl::GetFiltered(int nCol) const
{
    return nCol >= 0 && nCol < static_cast<int>(Filtered.size()) && Filtered[static_cast<std::size_t>(nCol)];
}

BOOL CGridCtrl::SetDefaultCellType(CRuntimeClass* pRuntimeClass)
{
    // A type not derived from CGridCellBase is refused and the former type stays, because the grid
    // handles its cells through that base. Cells that already exist keep their type.
    if (pRuntimeClass == nullptr || !pRuntimeClass->IsDerivedFrom(RUNTIME_CLASS(CGridCellBase)))
        return FALSE;
    DefaultCellType = pRuntimeClass;
    return TRUE;
}

// Changes the three fixed default cells and leaves the body cell alone. It does not repaint; call
// Refresh to show the change.
void CGridCtrl::SetFixedTextColor(COLORREF clr)
{
    DefaultFixedRowCell.SetTextClr(clr);
    DefaultFixedColCell.SetTextClr(clr);
    DefaultCornerCell.SetTextClr(clr);
}

void CGridCtrl::SetFixedBkColor(COLORREF clr)
{
    DefaultFixedRowCell.SetBackClr(clr);
    DefaultFixedColCell.SetBackClr(clr);
    DefaultCornerCell.SetBackClr(clr);
}

void CGridCtrl::SetDefCellMargin(int nMargin)
{
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedColCell, &DefaultFixedRowCell, &DefaultCornerCell})
        cell->SetMargin(static_cast<UINT>(nMargin));
}

// Sets the default only and does not touch ColumnWidths. Create reads the body cell's width, so a
// value set before it becomes the starting width of all columns.
void CGridCtrl::SetDefCellWidth(int nWidth)
{
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedColCell, &DefaultFixedRowCell, &DefaultCornerCell})
        cell->SetWidth(nWidth);
}

void CGridCtrl::SetDefCellHeight(int nHeight)
{
    for (CGridDefaultCell* cell : {&DefaultCell, &DefaultFixedColCell, &DefaultFixedRowCell, &DefaultCornerCell})
        cell->SetHeight(nHeight);
}

// The font is shared and stays owned by the cache, so callers must not delete it. The key is the
// raw bytes of the LOGFONT: clear the structure before filling it, or stray bytes behind the face
// name make a second entry for the same font.
CFont* CGridCtrl::GetCachedFont(const LOGFONT& lf)
{
    FontKey key;
    std::memcpy(key.data(), &lf, sizeof(LOGFONT));
    auto it = FontCache.find(key);
    if (it == FontCache.end()) {
        auto font = std::make_unique<CFont>();
        // A font that cannot be created is not cached, so the next request tries again.
        if (!font->CreateFontIndirect(&lf))
            return nullptr;
        it = FontCache.emplace(std::move(key), std::move(font)).first;
    }
    return it->second.get();
}

CString CGridCtrl::ChooseFormat(UINT nID, LPCTSTR englishFmt)
{
    CString translated;
    // A translation is used only if its conversions match the English ones. With "%s" where the
    // English text has "%d", formatting would read a number as a pointer.
    if (translated.LoadString(nID) && qel::grid::SameConversions(translated.GetString(), englishFmt))
        return translated;
    return englishFmt;
}

