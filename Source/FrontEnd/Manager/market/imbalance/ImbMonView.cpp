/*
 * Shows cached imbalance records in a grid, one row per CMdxInfo, and keeps the rows sorted,
 * filtered, coloured and totalled. The cache owns the records: OnAlert and ReloadRows add rows
 * that point to them, ApplyFilter hides rows by giving them height 0, and SortRows reorders them
 * and can sum the totals shown by the frame in the same pass. Cells render their text from the
 * record when drawn, so a changed record needs a repaint and not a write to the grid. m_rowOf,
 * m_rowRecords and m_rowSlots mirror the grid's row order and have to change together with it.
 * BuildColumns empties the grid, so rows are loaded after the settings.
 */
#include "FrontEnd/Manager/market/imbalance/ImbMonView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/cache/ImbalanceFields.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/FilterColSymDlg.h"
#include "FrontEnd/Manager/framework/FilterColumnDlg.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/GridColumnMove.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonFrame.h"
#include "FrontEnd/Manager/market/imbalance/ImbMonSettingsDlg.h"
#include "FrontEnd/Manager/market/imbalance/ImbalanceIds.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Ole.h"
#include "Platform/Gui/Printing.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cwchar>
#include <memory>

namespace {

// An alert's row key, the text AnsiToWide(sym) + "_" + AnsiToWide(market)
// made in one allocation: each byte widened through a table of the
// platform's own conversion of it.
CString AlertRowKey(const char* sym, const char* market)
{
    // Filled once, on the first call. Entry 0 stays a null character and is not looked up, because
    // strlen ends both texts before their terminator.
    static const std::array<wchar_t, 256> wide = [] {
        std::array<wchar_t, 256> table{};
        for (int byte = 1; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            table[static_cast<std::size_t>(byte)] = qel::AnsiToWide(&c, 1).GetAt(0);
        }
        return table;
    }();
    // For sym "ABC" and market "N" the lengths are 3 and 1, so room for 5 characters is reserved
    // and the key becomes "ABC_N".
    const std::size_t symLength = std::strlen(sym), marketLength = std::strlen(market);
    CString key;
    key.Preallocate(static_cast<int>(symLength + 1 + marketLength));
    // The cast to unsigned char matters where char is signed: a byte of 0x80 or more would
    // otherwise turn into a huge index past the table.
    for (std::size_t i = 0; i < symLength; ++i)
        key.AppendChar(wide[static_cast<unsigned char>(sym[i])]);
    key.AppendChar(L'_');
    for (std::size_t i = 0; i < marketLength; ++i)
        key.AppendChar(wide[static_cast<unsigned char>(market[i])]);
    return key;
}

constexpr DWORD LeftHeading = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr DWORD RightHeading = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
// Added to the alignment of data cells. DT_NOPREFIX draws an ampersand in a text as it is instead
// of underlining the next character.
constexpr DWORD DataFlags = DT_NOPREFIX | DT_END_ELLIPSIS;

// Parallel to ColourKeys: entry i is the fallback for key i, so entry 3, RGB(0, 0, 128), belongs
// to "SkinBuyBack1". Both arrays follow the order of the indices used with Colours and have to be
// changed together.
constexpr COLORREF DefaultColours[CImbMonView::ColourCount] = {
    RGB(12, 12, 12),  RGB(24, 24, 24), RGB(230, 230, 230), RGB(0, 0, 128),
    RGB(230, 230, 230), RGB(128, 0, 0), RGB(230, 230, 230), RGB(45, 45, 45)};
constexpr LPCTSTR ColourKeys[CImbMonView::ColourCount] = {_T("SkinBack1"),    _T("SkinBack2"),   _T("SkinText"),
                                                          _T("SkinBuyBack1"), _T("SkinBuyText"), _T("SkinSellBack1"),
                                                          _T("SkinSellText"), _T("SkinGridColor")};

// Ids from 0 to ColExch are aligned left. The rest go right, and so does -1, the id GetColumnId
// gives for an unknown position.
DWORD HeadingFlags(int id) { return id >= 0 && id <= imbmon::ColExch ? LeftHeading : RightHeading; }

// Ids 0 to 7 take their heading from the string resources and later ones from Literal, offset by
// 8: id 9 gives Literal[1], "Far Price". An id outside the columns gives an empty heading.
CString Heading(int id)
{
    static constexpr UINT Strings[] = {IDS_IMB_TIME, IDS_IMB_SYM, IDS_IMB_EXCH, IDS_IMB_CUR,
                                       IDS_IMB_REG,  IDS_IMB_CLR, IDS_IMB_REF,  IDS_IMB_PAIR};
    static constexpr LPCTSTR Literal[] = {_T("Near Price"), _T("Far Price"), _T("Volume"), _T("%Volume")};
    if (id >= 0 && id < 8)
        return LoadResString(Strings[id]);
    return id >= 8 && id < imbmon::ColumnCount ? CString(Literal[id - 8]) : CString();
}

// Order callback for the grid's own sort, which SortRows falls back to. It receives cells, not
// records, and reports the ascending order; a pair with a record missing counts as equal.
int CALLBACK CompareImbalanceRows(LPARAM first, LPARAM second, LPARAM columnId)
{
    // A row's cells carry its record as their data (0 for any other cell).
    const auto* a = reinterpret_cast<CGridCellBase*>(first);
    const auto* b = reinterpret_cast<CGridCellBase*>(second);
    const auto* x = a != nullptr ? reinterpret_cast<const CMdxInfo*>(a->GetData()) : nullptr;
    const auto* y = b != nullptr ? reinterpret_cast<const CMdxInfo*>(b->GetData()) : nullptr;
    if (x == nullptr || y == nullptr)
        return 0;
    if (columnId == imbmon::ColCurImb) { // the usual order, without the call
        // Compared and not subtracted: a difference such as 3,000,000,000 does not fit an int and
        // would come out negative, which reverses the order.
        const long long p = imbmon::Magnitude(imbalance::CurrentImbalance(*x)),
                        q = imbmon::Magnitude(imbalance::CurrentImbalance(*y));
        return p < q ? -1 : q < p ? 1 : 0;
    }
    return imbmon::Compare(*x, *y, static_cast<int>(columnId));
}

} // namespace

// ---------------------------------------------------------------------------
// CImbMonCell

IMPLEMENT_DYNCREATE(CImbMonCell, CGridCell)

void CImbMonCell::RefreshText()
{
    // A cell AddRow has not bound to a record yet keeps the text it has.
    if (Record == nullptr)
        return;
    // The price formatter is handed to CellText as a callback. Without the application object
    // prices come out empty instead of failing.
    const CGlobal* global = CGlobal::Instance();
    CString copy;
    // One call yields two texts: the one displayed and, through the last argument, the one used
    // when the cell is copied.
    SetText(imbmon::CellText(ColumnId, *Record,
                             [global](double price) { return global != nullptr ? global->FormatPrice(price) : CString(); },
                             &copy));
    SetCopyText(copy);
}

// Text and colours are worked out at each paint, just before the base class draws, because the
// record can change without the cell being told. An unbound cell draws nothing and returns FALSE.
BOOL CImbMonCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    if (Record == nullptr || View == nullptr)
        return FALSE;
    RefreshText();
    COLORREF text = View->Colours[CImbMonView::Text], back = View->GetRowBackColor(nRow);
    // A positive side takes the buy colours and a negative one the sell colours. Zero leaves the
    // plain text colour on the row's alternating background.
    const int side = imbmon::CellSide(ColumnId, *Record);
    if (side > 0) {
        back = View->Colours[CImbMonView::BuyBack];
        text = View->Colours[CImbMonView::BuyText];
    } else if (side < 0) {
        back = View->Colours[CImbMonView::SellBack];
        text = View->Colours[CImbMonView::SellText];
    }
    SetTextClr(text);
    SetBackClr(back);
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

// ---------------------------------------------------------------------------
// CImbMonView

IMPLEMENT_DYNCREATE(CImbMonView, CFormView)

BEGIN_MESSAGE_MAP(CImbMonView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CImbMonView::OnColumnMoved)
    ON_COMMAND(imbmon::ColumnHeaderCommand, &CImbMonView::OnColumnHeader)
    ON_UPDATE_COMMAND_UI(imbmon::ColumnHeaderCommand, &CImbMonView::OnUpdateColumnHeader)
    ON_COMMAND(imbmon::CopySelectedCommand, &CImbMonView::OnCopySelected)
    ON_UPDATE_COMMAND_UI(imbmon::CopySelectedCommand, &CImbMonView::OnUpdateCopySelected)
    ON_COMMAND(imbmon::CopyAllCommand, &CImbMonView::OnCopyAll)
    ON_UPDATE_COMMAND_UI(imbmon::CopyAllCommand, &CImbMonView::OnUpdateNeedsRows)
    ON_COMMAND(imbmon::ExportCommand, &CImbMonView::OnExport)
    ON_UPDATE_COMMAND_UI(imbmon::ExportCommand, &CImbMonView::OnUpdateNeedsRows)
    ON_COMMAND(imbmon::AddReplaceFilterCommand, &CImbMonView::OnAddReplaceFilter)
    ON_UPDATE_COMMAND_UI(imbmon::AddReplaceFilterCommand, &CImbMonView::OnUpdateAddReplaceFilter)
    ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
    ON_COMMAND(imbmon::SetLinkSymbolCommand, &CImbMonView::OnSetLinkSymbol)
    ON_UPDATE_COMMAND_UI(imbmon::SetLinkSymbolCommand, &CImbMonView::OnUpdateSetLinkSymbol)
    ON_COMMAND(imbmon::FocusWindowCommand, &CImbMonView::OnFocusWindow)
    ON_COMMAND(imbmon::SettingsCommand, &CImbMonView::OnSettings)
END_MESSAGE_MAP()

CImbMonView::CImbMonView() : CFormView(imbmon::FormId)
{
    // The filter calls back into this view for the clicked column, the window title and the dialog
    // that edits a condition.
    Filter.SetView(this);
    // -1 marks a column with no place in the grid, which holds for all of them until BuildColumns
    // runs.
    m_positions.fill(-1);
    // The table has to be sized while the map is still empty.
    m_rows.InitHashTable(10007);
    std::copy(std::begin(DefaultColours), std::end(DefaultColours), Colours.begin());
}

CImbMonView::~CImbMonView()
{
    // The frame may already point to another view, so only a link to this one is cut.
    if (Frame != nullptr && Frame->View == this)
        Frame->View = nullptr;
    m_rows.RemoveAll(); // the records are the cache's
    ForgetRows();
}

void CImbMonView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(imbmon::GridId), Grid);
}

// The profile file that both LoadViewSettings and SaveViewSettings work on.
CString CImbMonView::Ini() const
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->LastStateIni : CString();
}

// The order of the steps matters. The base class call attaches Grid to its control through
// DoDataExchange, Frame has to be set before the settings because it names their section, and
// ApplyHeading needs the row heights that BuildColumns takes during loading.
void CImbMonView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    GetDocument()->SetTitle(_T(""));
    // Stays null when the parent is another kind of frame, which is why the methods below test
    // Frame before using it.
    Frame = dynamic_cast<CImbMonFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->View = this;
    LoadViewSettings();
    ApplyHeading();
    FitGrid();
    // A window can be registered as a drop target only once, so a repeated initial update leaves
    // the registration alone.
    if (m_dropTarget.GetRegisteredWindow() == nullptr)
        m_dropTarget.Register(this);
}

// Reads the window's profile section and sets the grid up from it. Colours come before SetupGrid,
// which uses them, and the font before BuildColumns, which takes NormalRowHeight from a new row.
// BuildColumns drops all rows, so the caller has to load them again.
void CImbMonView::LoadViewSettings()
{
    const CString ini = Ini();
    // The section ending in "-0" is the template. The search for "-0" below tells it apart:
    // "ImbalanceMonitor-3" and "ImbalanceMonitor-10" do not contain it.
    const CString section = Frame != nullptr ? Frame->SectionName : CString(_T("ImbalanceMonitor-0"));
    // The frame's link group, tab stop and topmost flag (never a template's).
    if (Frame != nullptr && section.Find(_T("-0")) < 0) {
        // ReadFrameKeys also fills in a point, which is not needed here.
        CPoint unused;
        ReadFrameKeys(*Frame, section, ini, unused);
    }
    // Read whole: a list written past any limit comes back as it was.
    SymbolList = imbmon::ParseSymbolList(GetPrivateProfileString(section, _T("SymbolList"), _T(""), ini));
    ListSymbolsInBox();
    for (int i = 0; i < ColourCount; ++i)
        Colours[static_cast<std::size_t>(i)] = GetPrivateProfileColor(section, ColourKeys[i], DefaultColours[i], ini);
    ShowGridLines = GetPrivateProfileInt(section, _T("SkinGridLines"), 1, ini) != 0;
    if (Frame != nullptr)
        Frame->MultiSym = GetPrivateProfileInt(section, _T("MultiSym"), 0, ini);
    MinQty = static_cast<int>(GetPrivateProfileInt(section, _T("MinQty"), 1, ini));
    DoubleClkAct = static_cast<int>(GetPrivateProfileInt(section, _T("DoubleClkAct"), 0, ini));
    // Valid values are the cases of RunDoubleClickAction, 1 to 8, and 0 for no action. Anything
    // else in the profile becomes 0.
    if (DoubleClkAct < 0 || DoubleClkAct > 8)
        DoubleClkAct = 0;
    if (Frame != nullptr)
        Frame->ApplyTotalsColours();
    SetupGrid();
    // The font of "SkinFont", else the program's default list font.
    LOGFONT font{};
    {
        CClientDC dc(this);
        bool haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
        const CGlobal* global = CGlobal::Instance();
        if (!haveFont && global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
            haveFont = global->Font->GetLogFont(&font) != 0;
        // The same font goes to the default cell of the data rows and to that of the heading row.
        if (haveFont)
            for (BOOL fixedRow : {FALSE, TRUE})
                if (CGridCellBase* cell = Grid.GetDefaultCell(fixedRow, FALSE))
                    cell->SetFont(&font);
    }
    // The standard layout, which the profile then overrides: width 50 for id 2, 80 for ids 3 and
    // 4, 70 for the others below 8, and 0 from id 8 on, so those columns start hidden.
    std::vector<CQelColumn> columns(imbmon::ColumnCount);
    for (int i = 0; i < imbmon::ColumnCount; ++i)
        columns[static_cast<std::size_t>(i)].Set(i, i == 2 ? 50 : i == 3 || i == 4 ? 80 : i >= 8 ? 0 : 70);
    const int ids = ReadProfileColumnIds(section, _T("Columns"), _T(""), ini, columns.data(), imbmon::ColumnCount);
    ReadProfileColumnWidths(section, _T("Widths"), ini, columns.data(), imbmon::ColumnCount);
    // A list that names an id twice or one outside the columns is not a layout.
    std::vector<bool> seen(imbmon::ColumnCount, false);
    bool valid = true;
    // The range tests come before the lookup in seen, so a bad id is not used as an index. With
    // "3,5,3" the third entry finds seen[3] already set; valid turns false and stays so.
    for (int i = 0; i < ids; ++i) {
        const int id = columns[static_cast<std::size_t>(i)].Id;
        valid = valid && id >= 0 && id < imbmon::ColumnCount && !seen[static_cast<std::size_t>(id)];
        if (valid)
            seen[static_cast<std::size_t>(id)] = true;
    }
    // Only the ids go back to 0, 1, 2 and so on. The widths that were read stay with their
    // positions.
    if (!valid)
        for (int i = 0; i < imbmon::ColumnCount; ++i)
            columns[static_cast<std::size_t>(i)].Id = i;
    BuildColumns(columns);
}

void CImbMonView::ListSymbolsInBox()
{
    if (Frame == nullptr || Frame->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    // Emptied first, so that calling this again does not list the symbols twice.
    Frame->SymbolBox.ResetContent();
    for (const CString& symbol : SymbolList)
        Frame->SymbolBox.AddString(symbol);
}

// Applies the look and behaviour that do not depend on the columns. It can run again on a grid
// that is already set up. The values for colours and grid lines are set in ApplySettings too, so a
// change here usually needs one there.
void CImbMonView::SetupGrid()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    Grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    Grid.ClearSelectionAndMark();
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetFormat(RightHeading | DataFlags);
        cell->SetTextClr(Colours[Text]);
    }
    // The pairs are fixed row and fixed column, covering the three default cells other than the
    // data cell handled above. Their colours are constant and do not follow the user's colours.
    for (const auto& [row, column] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridCellBase* cell = Grid.GetDefaultCell(row, column)) {
            cell->SetBackClr(RGB(24, 24, 24));
            cell->SetTextClr(RGB(230, 230, 230));
        }
    // Back2 fills the part of the grid that no cell covers.
    Grid.SetGridBkColor(Colours[Back2]);
    Grid.SetGridLines(ShowGridLines ? 3 : 0);
    Grid.SetGridLineColor(Colours[GridLines]);
    Grid.EnableSelection(TRUE);
    Grid.SetSingleRowSelection(TRUE);
    Grid.SetFixedColumnSelection(FALSE);
    Grid.SetFrameFocusCell(FALSE);
    // Columns are shown and hidden in the settings only: the mouse neither
    // shuts one nor drags a zero-width one open. Zero-height rows can be.
    Grid.EnableColumnHide(FALSE);
    Grid.EnableHiddenColUnhide(FALSE);
    Grid.EnableHiddenRowUnhide(TRUE);
    // Drags start here with the symbols (LVN_BEGINDRAG); drops on the grid
    // come to the view.
    Grid.EnableQelDragAndDrop(TRUE);
    // A click on a heading makes the grid choose the sort column and direction. The rows are then
    // moved by SortRows, called from OnNotify.
    Grid.SetHeaderSort(TRUE);
    Grid.SetEditable(FALSE);
    Grid.SetColumnDrag(TRUE);
    // Used when SortRows cannot rely on its own row lists and hands the work to the grid.
    Grid.SetCompareFunction(&CompareImbalanceRows);
    Grid.SetDefCellMargin(6);
}

// Rebuilds the grid from nothing with the columns in the given order. Entries with an id outside
// the columns are skipped, and a negative width keeps the grid's default.
void CImbMonView::BuildColumns(const std::vector<CQelColumn>& columns)
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    Grid.DeleteAllItems();
    // The keys have to go along with the rows: ReloadRows skips a key it finds here, so a leftover
    // one would keep its record from getting a row.
    m_rows.RemoveAll();
    ForgetRows();
    Grid.SetRowCount(1);
    Grid.SetFixedRowCount(1);
    // Read before the heading row is made taller, so that it holds the height of an ordinary row.
    NormalRowHeight = Grid.GetRowHeight(0);
    // The fraction is cut off: a row of 20 gives 28.8 and so a heading of 28.
    HeadingRowHeight = static_cast<int>(NormalRowHeight * 1.44);
    Grid.SetRowHeight(0, HeadingRowHeight);
    m_positions.fill(-1);
    for (const CQelColumn& column : columns) {
        if (column.Id < 0 || column.Id >= imbmon::ColumnCount)
            continue;
        const int position = Grid.InsertColumn(Heading(column.Id), HeadingFlags(column.Id));
        // A column the grid refuses keeps position -1 and is treated as absent from then on.
        if (position < 0)
            continue;
        m_positions[static_cast<std::size_t>(column.Id)] = position;
        if (column.Width >= 0)
            Grid.SetColumnWidth(position, column.Width);
    }
    // The starting order is the largest current imbalance first. This only sets the choice; the
    // rows are moved when SortRows next runs.
    Grid.SetSortColumn(GetColumnPos(imbmon::ColCurImb));
    Grid.SetSortAscending(FALSE);
    // The headings were just created without marks, so the flags are cleared before the filter
    // marks them afresh.
    FilteredColumns.assign(static_cast<std::size_t>(imbmon::ColumnCount), false);
    Filter.ShowHeaderMarks();
}

// Returns -1 for an id outside the columns as well as for a column that is not in the grid.
int CImbMonView::GetColumnPos(int columnId) const
{
    return columnId >= 0 && columnId < imbmon::ColumnCount ? m_positions[static_cast<std::size_t>(columnId)] : -1;
}

int CImbMonView::GetColumnId(int position) const
{
    // Absent columns are stored as -1, so without this test a negative position would match the
    // first of them.
    if (position < 0)
        return -1;
    for (int id = 0; id < imbmon::ColumnCount; ++id)
        if (m_positions[static_cast<std::size_t>(id)] == position)
            return id;
    return -1;
}

// Describes the columns from left to right as they are now, with the widths the user gave them. A
// position without a column gets id -1 and, past the grid's last column, width -1.
std::vector<CQelColumn> CImbMonView::ScreenColumns() const
{
    std::vector<CQelColumn> columns(imbmon::ColumnCount);
    for (int position = 0; position < imbmon::ColumnCount; ++position)
        columns[static_cast<std::size_t>(position)].Set(
            GetColumnId(position), position < Grid.GetColumnCount() ? Grid.GetColumnWidth(position) : -1);
    return columns;
}

// Appends a row at the end of the grid and binds each of its cells to the record. The caller
// enters the key in m_rows and decides whether the row is visible. The record is not copied, so it
// has to outlive the row.
void CImbMonView::AddRow(CMdxInfo& record)
{
    const int row = Grid.InsertRow(_T(""), -1, false, false);
    if (row < 0)
        return;
    // m_rowSlots keeps the address of this value so that SortRows can renumber without a lookup.
    // That requires a container whose elements do not move when others are added.
    int& slot = m_rowOf[&record];
    slot = row;
    // The lists grow only while they match the grid: for row 5 they must hold exactly 4 entries.
    // Otherwise they stay short, and SortRows notices the difference in length and takes its
    // slower way.
    if (static_cast<int>(m_rowRecords.size()) == row - 1) {
        m_rowRecords.push_back(&record);
        m_rowSlots.push_back(&slot);
    }
    for (int position = 0; position < Grid.GetColumnCount(); ++position) {
        const int id = GetColumnId(position);
        // The cell type is set before the cell is fetched, because the change puts a new cell
        // object in its place.
        Grid.SetCellType(row, position, RUNTIME_CLASS(CImbMonCell));
        auto* cell = dynamic_cast<CImbMonCell*>(Grid.GetCell(row, position));
        if (cell == nullptr)
            continue;
        cell->SetFormat(HeadingFlags(id) | DataFlags);
        cell->ColumnId = id;
        cell->Record = &record;
        // Also stored as plain cell data, where RecordAt and CompareImbalanceRows read it without
        // knowing the cell's class.
        cell->SetData(reinterpret_cast<LPARAM>(&record));
        cell->View = this;
        // Copying and AddReplaceFilter read the cell's text, possibly before the row has ever been
        // drawn.
        cell->RefreshText();
    }
}

// Row 0 is the heading and has no record. The time column is as good as another, since AddRow
// stores the same record in the row's cells.
CMdxInfo* CImbMonView::RecordAt(int row) const
{
    if (row < 1 || row >= Grid.GetRowCount())
        return nullptr;
    const CGridCellBase* cell = Grid.GetCell(row, GetColumnPos(imbmon::ColTime));
    return cell != nullptr ? reinterpret_cast<CMdxInfo*>(cell->GetData()) : nullptr;
}

// Gathers the window's current limits on each call, so changes to the frame or MinQty take effect
// at the next test. The result points to SymbolList instead of copying it and must not outlive the
// view.
imbmon::Restriction CImbMonView::CurrentRestriction() const
{
    imbmon::Restriction restriction;
    restriction.multi = Frame != nullptr && Frame->MultiSym != 0;
    restriction.symbol = Frame != nullptr ? Frame->CurrentSymbol : CString();
    restriction.list = &SymbolList;
    restriction.minQty = MinQty;
    return restriction;
}

// The window's own restriction is tested first; a record it rejects does not reach the filter's
// conditions.
bool CImbMonView::Visible(const CMdxInfo& record) const
{
    return imbmon::Passes(record, CurrentRestriction()) && Filter.MatchRow(imbmon::RecordFilterRow(record));
}

// Adds a row for each cached record that passes the exchange test and has none yet. With
// clearFirst the existing rows are dropped before that; without it they stay and only get their
// visibility, order and totals renewed.
void CImbMonView::ReloadRows(bool clearFirst)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Grid.GetSafeHwnd() == nullptr)
        return;
    if (clearFirst) {
        m_rows.RemoveAll();
        ForgetRows();
        Grid.DeleteNonFixedRows();
    }
    // Drawing stays off while rows are added. ApplyFilter at the end turns it on again, so a
    // return added in between would leave the grid frozen.
    Grid.SetRedraw(FALSE);
    for (POSITION pos = global->Cache.m_mapMdxInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CMdxInfo* record = nullptr;
        global->Cache.m_mapMdxInfo.GetNextAssoc(pos, key, record);
        if (record == nullptr || !qel::swlist::ExchangePasses(*global, record->MarketCode))
            continue;
        // Has to produce the same text as AlertRowKey, such as "ABC_N". If the two differed,
        // OnAlert would not recognise the row made here.
        const CString rowKey = record->Symbol + _T("_") + record->MarketText;
        CMdxInfo* known = nullptr;
        if (m_rows.Lookup(rowKey, known))
            continue;
        m_rows.SetAt(rowKey, record);
        AddRow(*record);
    }
    ApplyFilter();
}

// Makes sure an alert's record has a row and that the row's visibility is right. It neither sorts,
// repaints nor updates the totals; RefreshRows does that.
void CImbMonView::OnAlert(const CBaseMsg& message)
{
    const auto* alert = dynamic_cast<const CAlert2Msg*>(&message);
    CGlobal* global = CGlobal::Instance();
    if (alert == nullptr || global == nullptr || Grid.GetSafeHwnd() == nullptr ||
        !qel::swlist::ExchangePasses(*global, alert->SourceCode))
        return;
    const CString key = AlertRowKey(alert->Sym.GetString(), alert->ExchangeCode().GetString());
    CMdxInfo* record = nullptr;
    if (m_rows.Lookup(key, record)) {
        // The row number comes from m_rowOf, without searching the grid. A number outside the
        // present rows is not used.
        const auto found = m_rowOf.find(record);
        if (found == m_rowOf.end() || found->second < 1 || found->second >= Grid.GetRowCount())
            return;
        const int row = found->second;
        // A row is shown when its height is above 0. The height is written only when the wanted
        // state differs, so most alerts for a known row leave the layout alone.
        const bool shown = Grid.GetRowHeight(row) > 0, wanted = Visible(*record);
        if (shown != wanted && NormalRowHeight >= 0)
            Grid.SetRowHeight(row, wanted ? NormalRowHeight : 0, false);
        return;
    }
    // An alert whose record is not in the cache adds nothing; the row can come with a later alert
    // or with ReloadRows.
    if (!global->Cache.m_mapMdxInfo.Lookup(key, record) || record == nullptr)
        return;
    m_rows.SetAt(key, record);
    AddRow(*record);
    // AddRow appends, so the new row is the last one until the next sort.
    if (!Visible(*record))
        Grid.SetRowHeight(Grid.GetRowCount() - 1, 0, false);
}

// Decides anew for each row whether it is shown, then sorts, repaints and totals through
// RefreshRows. It has to run after a change to the filter, the symbol, the symbol list or MinQty.
void CImbMonView::ApplyFilter()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    // Removed and set again, so that a condition that was deleted loses its mark too.
    Filter.RemoveHeaderMarks();
    Filter.ShowHeaderMarks();
    Grid.SetRedraw(FALSE);
    // Hidden rows stay in the grid with height 0, so row numbers and m_rowOf remain valid. A row
    // without a record keeps its height.
    for (int row = 1; row < Grid.GetRowCount(); ++row)
        if (const CMdxInfo* record = RecordAt(row); record != nullptr && NormalRowHeight >= 0)
            Grid.SetRowHeight(row, Visible(*record) ? NormalRowHeight : 0, false);
    Grid.ResetScrollBars();
    Grid.SetRedraw(TRUE, TRUE);
    RefreshRows();
    // A trader typing in the symbol box sees its whole text selected.
    if (Frame != nullptr && Frame->SymbolBox.GetSafeHwnd() != nullptr) {
        // The focus of a combo box usually lies in its inner edit control, so a child of the box
        // counts as well as the box itself.
        const CWnd* focus = CWnd::GetFocus();
        if (focus != nullptr && (focus == &Frame->SymbolBox || Frame->SymbolBox.IsChild(focus)))
            Frame->SymbolBox.SetEditSel(0, -1);
    }
}

// Sorts the rows by the grid's sort column. The result is true only if totals was filled; after
// false the caller has to do the summing itself, as RefreshRows does through UpdateTotals.
bool CImbMonView::SortRows(imbmon::Totals* totals)
{
    const int id = GetColumnId(Grid.GetSortColumn());
    const int rows = Grid.GetRowCount() - 1;
    // With fewer than two rows there is nothing to order, and nothing has been summed either.
    if (id < 0 || rows < 2)
        return false;
    if (static_cast<int>(m_rowRecords.size()) != rows || static_cast<int>(m_rowSlots.size()) != rows) {
        // Rows the view did not add in order: the grid's own sort.
        Grid.SortItems(&CompareImbalanceRows, Grid.GetSortColumn(), Grid.GetSortAscending(), id, 1, -1);
        Renumber();
        return false;
    }
    // The records sorted once, then the rows put in that order: no row
    // swapped on the way. Rows that compare equal keep their order.
    const bool ascending = Grid.GetSortAscending() != FALSE;
    // Doubles as the switch for summing: it is null when no totals were asked for or when there is
    // no application object.
    const CGlobal* global = totals != nullptr ? CGlobal::Instance() : nullptr;
    // Collected apart and copied to the caller only once the grid has accepted the new order.
    imbmon::Totals sums;
    std::vector<int>& order = m_sortOrder;
    order.resize(static_cast<std::size_t>(rows));
    if (id == imbmon::ColCurImb) {
        // One 64-bit key a row: the magnitude (below 2^32), inverted when
        // descending, above the row's index.
        constexpr int IndexBits = 24;
        // Kept as a member, like m_sortOrder, so its storage is reused by the next sort.
        std::vector<unsigned long long>& keys = m_sortKeys;
        keys.resize(static_cast<std::size_t>(rows));
        for (int i = 0; i < rows; ++i) {
            const CMdxInfo& record = *m_rowRecords[static_cast<std::size_t>(i)];
            if (global != nullptr && qel::swlist::ExchangePasses(*global, record.MarketCode))
                sums.Add(record);
            const auto magnitude = static_cast<unsigned long long>(imbmon::Magnitude(imbalance::CurrentImbalance(record)));
            // Descending, magnitudes 500 and 2,000 become 4,294,966,795 and 4,294,965,295, so the
            // larger imbalance gets the smaller key and comes first. Equal magnitudes fall back to
            // the row index and keep their order. The 32 bits of magnitude and 24 of index fit
            // well within 64.
            keys[static_cast<std::size_t>(i)] = ((ascending ? magnitude : 0xFFFFFFFFULL - magnitude) << IndexBits)
                                                | static_cast<unsigned long long>(i);
        }
        // Below 16,777,216 rows an index fits its 24 bits, so whole keys can be compared and the
        // low bits then name the row each key came from.
        if (rows < (1 << IndexBits)) {
            std::sort(keys.begin(), keys.end());
            for (int i = 0; i < rows; ++i)
                order[static_cast<std::size_t>(i)] =
                    static_cast<int>(keys[static_cast<std::size_t>(i)] & ((1ULL << IndexBits) - 1));
        } else {
            for (int i = 0; i < rows; ++i)
                order[static_cast<std::size_t>(i)] = i;
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return keys[static_cast<std::size_t>(a)] >> IndexBits < keys[static_cast<std::size_t>(b)] >> IndexBits;
            });
        }
    } else {
        for (int i = 0; i < rows; ++i) {
            const CMdxInfo& record = *m_rowRecords[static_cast<std::size_t>(i)];
            if (global != nullptr && qel::swlist::ExchangePasses(*global, record.MarketCode))
                sums.Add(record);
            order[static_cast<std::size_t>(i)] = i;
        }
        // Descending tests for c > 0 instead of reversing an ascending result, which would also
        // reverse rows that compare equal.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = imbmon::Compare(*m_rowRecords[static_cast<std::size_t>(a)],
                                          *m_rowRecords[static_cast<std::size_t>(b)], id);
            return ascending ? c < 0 : c > 0;
        });
    }
    // Grid rows are numbered from 1; the records and their row numbers
    // follow.
    std::vector<int> rowOrder(order.size());
    std::vector<CMdxInfo*> records(order.size());
    std::vector<int*> slots(order.size());
    // With order {2, 0, 1}, rowOrder becomes {3, 1, 2}: the record from old row 3 moves to row 1,
    // and its entry in m_rowOf is set to 1 through its slot.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const auto from = static_cast<std::size_t>(order[i]);
        rowOrder[i] = order[i] + 1;
        records[i] = m_rowRecords[from];
        slots[i] = m_rowSlots[from];
        *slots[i] = static_cast<int>(i) + 1;
    }
    // The new row numbers are already written to m_rowOf at this point. If the grid refuses the
    // order they are wrong, so Renumber reads the real ones back.
    if (!Grid.ReorderRows(1, rowOrder)) {
        Renumber();
        return false;
    }
    m_rowRecords.swap(records);
    m_rowSlots.swap(slots);
    if (global != nullptr)
        *totals = sums;
    return global != nullptr;
}

// Rebuilds the row numbers and both lists from what the grid holds, for use after the grid has
// ordered the rows itself.
void CImbMonView::Renumber()
{
    m_rowRecords.clear();
    m_rowSlots.clear();
    bool inOrder = true;
    for (int row = 1; row < Grid.GetRowCount(); ++row)
        if (CMdxInfo* record = RecordAt(row)) {
            int& slot = m_rowOf[record];
            slot = row;
            // Holds while each row so far had a record. If row 2 has none, the list holds 1 entry
            // at row 3 instead of 2, and the order is no longer usable.
            inOrder = inOrder && static_cast<int>(m_rowRecords.size()) == row - 1;
            m_rowRecords.push_back(record);
            m_rowSlots.push_back(&slot);
        }
    // A row without its record: the grid's own sort from now on.
    if (!inOrder) {
        m_rowRecords.clear();
        m_rowSlots.clear();
    }
}

// The slots point into m_rowOf, so the three are emptied together. The grid's rows and m_rows are
// left to the caller.
void CImbMonView::ForgetRows()
{
    m_rowOf.clear();
    m_rowRecords.clear();
    m_rowSlots.clear();
}

// Brings the grid and the frame's totals up to date with the records after they have changed. It
// does not decide again which rows are shown; ApplyFilter does.
void CImbMonView::RefreshRows()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    // The sort's walk over the records sums the totals too.
    imbmon::Totals totals;
    const bool summed = SortRows(&totals);
    Grid.ResetScrollBars();
    Grid.Invalidate();
    if (!summed)
        UpdateTotals();
    else if (Frame != nullptr)
        Frame->UpdateImbalanceTotals(totals);
}

// Used when SortRows could not supply the sums.
void CImbMonView::UpdateTotals()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // Every entitled record the view has seen has a row.
    imbmon::Totals totals;
    // Hidden rows count as well: neither the row's height nor the filter is looked at, only
    // whether the exchange passes. SortRows sums by the same rule.
    for (const auto& [record, row] : m_rowOf)
        if (qel::swlist::ExchangePasses(*global, record->MarketCode))
            totals.Add(*record);
    Frame->UpdateImbalanceTotals(totals);
}

// Alternates between the two backgrounds, counting visible rows only so that the stripes stay
// regular when rows are hidden. It walks down from row 1, so the cost grows with the row number.
COLORREF CImbMonView::GetRowBackColor(int row) const
{
    // With equal colours there are no stripes and the count is skipped.
    if (Colours[Back1] == Colours[Back2])
        return Colours[Back1];
    if (row < 1 || row >= Grid.GetRowCount() || Grid.GetRowHeight(row) <= 0)
        return Colours[Back1];
    int visible = 0;
    for (int at = 1; at <= row; ++at)
        if (Grid.GetRowHeight(at) > 0)
            ++visible;
    // With row 2 hidden, row 1 is the first visible row and gets Back2, and row 3 is the second
    // and gets Back1.
    return visible % 2 == 1 ? Colours[Back2] : Colours[Back1];
}

// Follows the focus cell, not the selection. The result is null when the focus is on the heading
// or on no row.
CMdxInfo* CImbMonView::GetCurrentRecord() const { return RecordAt(Grid.GetFocusCell().row); }

CString CImbMonView::GetCurrentSymbol() const
{
    const CMdxInfo* record = GetCurrentRecord();
    return record != nullptr ? record->Symbol : CString();
}

void CImbMonView::ApplyHeading()
{
    if (Grid.GetSafeHwnd() == nullptr || Grid.GetRowCount() < 1)
        return;
    // The heading is hidden by height 0 and not removed, so data rows still start at 1. Without a
    // frame it is shown.
    Grid.SetRowHeight(0, Frame == nullptr || Frame->ShowHeading ? HeadingRowHeight : 0);
    Grid.Invalidate();
}

// Leaves the grid's columns where they are and gives them new meanings: each position takes the
// id, width and heading that belong there after the move. The data cells need no new text here,
// since they render it from ColumnId when drawn.
void CImbMonView::MoveColumn(int from, int to)
{
    std::vector<CQelColumn> columns = ScreenColumns();
    if (!MoveDroppedColumn(columns, from, to))
        return;
    for (int position = 0; position < Grid.GetColumnCount() && position < imbmon::ColumnCount; ++position) {
        const CQelColumn& column = columns[static_cast<std::size_t>(position)];
        for (int row = 0; row < Grid.GetRowCount(); ++row) {
            CGridCellBase* cell = Grid.GetCell(row, position);
            if (cell == nullptr)
                continue;
            cell->SetFormat(HeadingFlags(column.Id));
            // Heading cells are of another class and have no ColumnId; their text is set below.
            if (auto* ours = dynamic_cast<CImbMonCell*>(cell))
                ours->ColumnId = column.Id;
        }
        if (column.Width >= 0)
            Grid.SetColumnWidth(position, column.Width);
        if (column.Id >= 0 && column.Id < imbmon::ColumnCount)
            m_positions[static_cast<std::size_t>(column.Id)] = position;
        Grid.SetItemText(0, position, Heading(column.Id));
    }
    // The headings' texts are new: their conditions' marks again.
    FilteredColumns.assign(static_cast<std::size_t>(imbmon::ColumnCount), false);
    Filter.ShowHeaderMarks();
    Grid.Invalidate();
}

LRESULT CImbMonView::OnColumnMoved(WPARAM, LPARAM lParam)
{
    // The low word holds the column's old position and the high word the position it was dropped
    // on.
    MoveColumn(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

// Makes a condition from the cell that was clicked and puts it in place of whatever condition its
// column had. The heading row, an unknown column or an empty cell changes nothing.
void CImbMonView::AddReplaceFilter(int row, int position)
{
    const int id = GetColumnId(position);
    const CMdxInfo* record = RecordAt(row);
    const auto* cell = dynamic_cast<const CGridCell*>(Grid.GetCell(row, position));
    if (id < 0 || record == nullptr || cell == nullptr)
        return;
    const CString text = cell->GetText();
    if (text.IsEmpty())
        return;
    auto condition = std::make_unique<CFilterItem>();
    condition->Text = text;
    condition->Kind = Filter.KindOfColumn(id);
    // The record's time, six digits, or none.
    const CString& time = imbalance::Time(*record);
    // SpanIncluding returns the leading run of digits, so it equals the whole text only if there
    // is nothing else in it. "093000" passes, while "9:3000" yields "9" and is left out.
    if (time.GetLength() == 6 && time.SpanIncluding(_T("0123456789")) == time)
        condition->Time = time;
    switch (condition->Kind) {
    // The record's number: the cell's text is grouped ("25,000").
    case CFilterItem::KindNumber: condition->Number = imbmon::CellNumber(id, *record); break;
    case CFilterItem::KindList: condition->AddListValue(text); break;
    default: break;
    }
    // Ownership of the condition passes to the filter; the pointer is empty after this line.
    Filter.SetCondition(id, std::move(condition));
    Filter.SetModified(true);
    Filter.ShowHeaderMarks();
    ApplyFilter();
}

// RightClicked was set by the last right press in GridRightPress and still names the cell when the
// menu command arrives.
void CImbMonView::OnAddReplaceFilter() { AddReplaceFilter(RightClicked.row, RightClicked.col); }

void CImbMonView::OnUpdateAddReplaceFilter(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(RightClicked.row >= 1 && GetColumnId(RightClicked.col) >= 0);
}


void CImbMonView::OnColumnHeader()
{
    if (Frame == nullptr)
        return;
    Frame->ShowHeading = !Frame->ShowHeading;
    ApplyHeading();
}

void CImbMonView::OnUpdateColumnHeader(CCmdUI* pCmdUI) { pCmdUI->SetCheck(Frame != nullptr && Frame->ShowHeading); }

void CImbMonView::OnCopySelected() { Grid.OnEditCopy(); }

void CImbMonView::OnCopyAll()
{
    // SetClipboard hands the data source over to the clipboard, which releases it later, so it is
    // not deleted here.
    if (COleDataSource* source = Grid.CopyTextFromGrid(true))
        source->SetClipboard();
}

void CImbMonView::OnUpdateCopySelected(CCmdUI* pCmdUI) { pCmdUI->Enable(Grid.GetSelectedCount() > 0); }

// Row 0 is the heading, so a count above 1 means there is at least one data row, hidden or not.
void CImbMonView::OnUpdateNeedsRows(CCmdUI* pCmdUI) { pCmdUI->Enable(Grid.GetRowCount() > 1); }

void CImbMonView::OnExport()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CFileDialog dialog(FALSE, LoadResString(IDS_IMB_TEXT_DEFAULT), _T("ImbMonSelected.txt"),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LoadResString(IDS_IMB_TEXT_FILTER), this);
    if (global->DoModalDialog(&dialog, false) == IDOK)
        Grid.Save(dialog.GetPathName());
}

// The conditions are tested here again although the menu item is greyed without them, because hot
// keys and double clicks call this directly.
void CImbMonView::OnSetLinkSymbol()
{
    CGlobal* global = CGlobal::Instance();
    const CString symbol = GetCurrentSymbol();
    if (global == nullptr || Frame == nullptr || Frame->LinkGroup <= 0 || symbol.IsEmpty())
        return;
    global->Services.BroadcastLinkSymbol(symbol, symbol, Frame->LinkGroup, nullptr, Frame);
}

void CImbMonView::OnUpdateSetLinkSymbol(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(Frame != nullptr && Frame->LinkGroup > 0 && !GetCurrentSymbol().IsEmpty());
}

void CImbMonView::OnFocusWindow()
{
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && Frame != nullptr)
        global->Services.SendSymbolToFocusWindows(nullptr, Frame, CString());
}

void CImbMonView::ExecuteHotKey(const CHotKeyRow* row)
{
    // Other kinds of hot key are ignored. The two actions are passed as callbacks, so the shared
    // helper decides which of them the row stands for.
    if (row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
        ExecuteWindowHotKey(*row, Frame, [this] { OnSetLinkSymbol(); }, [this] { OnFocusWindow(); });
}

BOOL CImbMonView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A hot key runs, then the command is routed on as usual.
    RunWindowHotKey(LOWORD(wParam), lParam, [this](const CHotKeyRow& row) { ExecuteHotKey(&row); });
    // The grid reports a right press with its id and the mouse message.
    if (LOWORD(wParam) == imbmon::GridId && (HIWORD(wParam) == WM_RBUTTONDOWN || HIWORD(wParam) == WM_MOUSEMOVE)) {
        // The position is read from the cursor, in the screen coordinates both handlers expect.
        // TRUE then ends the handling, so the form does not see these messages.
        CPoint cursor;
        GetCursorPos(&cursor);
        if (HIWORD(wParam) == WM_RBUTTONDOWN)
            GridRightPress(cursor);
        else
            GridPointerMove(cursor);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CImbMonView::GridRightPress(CPoint screen)
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    CPoint inGrid = screen;
    Grid.ScreenToClient(&inGrid);
    // Remembered until the next right press: the menu commands and the filter take their row and
    // column from here.
    RightClicked = Grid.GetCellFromPt(inGrid, TRUE);
    // Only a press on the heading can start a drag. A press elsewhere also ends an earlier one, so
    // GridPointerMove ignores the moves that follow.
    m_headingDrag = RightClicked.row == 0;
    if (m_headingDrag)
        m_drag.Press(Grid, Frame, screen);
}

void CImbMonView::GridPointerMove(CPoint screen)
{
    if (m_headingDrag)
        m_drag.Move(screen);
}

// Finishes what GridRightPress began. The result is 1 after the row menu, 2 after the heading's
// menu and 0 when no menu was shown.
int CImbMonView::GridRightRelease(CPoint screen)
{
    // Any press outside the heading row (below the last row too) gives
    // the row menu, which alone leads to the window's menu when the heading,
    // the menu bar and the caption are all hidden.
    if (RightClicked.row != 0) {
        ShowRowMenu();
        return 1;
    }
    if (RightClicked.row != 0 || !m_headingDrag)
        return 0;
    // Cleared before the outcome of Release is known, so later moves are not taken for a drag in
    // any case.
    m_headingDrag = false;
    if (!m_drag.Release(screen) || Frame == nullptr)
        return 0;
    // The window's menu, the heading's filter commands before "Remove All
    // Filters".
    CMenu source, menu, system;
    if (!source.LoadMenu(imbmon::MenuId))
        return 0;
    // The three menus are locals of this method and so stay alive while the popup is on the
    // screen.
    BuildHeaderMenu(menu, system, source, ID_FILTER_ADD_EDIT, ID_FILTER_REMOVE, ID_FILTER_REMOVE_ALL);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y, Frame);
    return 2;
}

BOOL CImbMonView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The filter sees commands before the usual routing. A non-null pHandlerInfo means the
    // framework only asks whether a handler exists, so the command must not be carried out.
    if (Filter.RouteCmdMsg(nID, nCode, pExtra, pHandlerInfo != nullptr))
        return TRUE;
    return CFormView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ------------------------------------------------------------ the row filter's view

int CImbMonView::GetClickedColumnKey() { return RightClicked.row == 0 ? GetColumnId(RightClicked.col) : -1; }

CString CImbMonView::GetBaseTitle()
{
    const CGlobal* global = CGlobal::Instance();
    return global != nullptr ? global->CmdLine.m_strPid : CString();
}

void CImbMonView::SetWindowTitle(const CString& title)
{
    if (Frame != nullptr && Frame->GetSafeHwnd() != nullptr)
        Frame->SetWindowTitle(title);
}

// Lets the user edit the condition in working. If ConditionEditor is set it replaces the dialogs
// altogether; otherwise symbol requests get their own dialog and the rest share the column dialog.
bool CImbMonView::EditCondition(const FilterEditRequest& request, CFilterItem& working)
{
    if (ConditionEditor)
        return ConditionEditor(request, working);
    if (request.Editor == FilterEditor::Symbol) {
        CFilterColSymDlg dialog(this);
        return EditSymbolCondition(dialog, request, working,
                                   [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
    }
    CTmFilterColumnDlg dialog(this);
    return EditColumnCondition(dialog, request, working,
                               [&](CDialog& shown) { return RunDialog(shown, request.Exclusive); });
}

INT_PTR CImbMonView::RunDialog(CDialog& dialog, bool exclusive)
{
    CGlobal* global = CGlobal::Instance();
    // Without the application object the dialog runs as a plain modal one and exclusive has no
    // effect.
    return global != nullptr ? global->DoModalDialog(&dialog, exclusive) : dialog.DoModal();
}

// ------------------------------------------------------------ drag and drop

CString CImbMonView::BuildDragText() const
{
    CDragAndDropInfo info;
    for (int row = 1; row < Grid.GetRowCount(); ++row) {
        const CMdxInfo* record = RecordAt(row);
        // A hidden row can still be selected, for instance when the filter changed afterwards, and
        // must not be dragged along.
        if (record == nullptr || Grid.GetRowHeight(row) <= 0)
            continue;
        bool selected = false;
        // One selected cell is enough for the row to count, and the loop stops at the first.
        for (int col = 0; col < Grid.GetColumnCount() && !selected; ++col)
            selected = Grid.IsCellSelected(row, col) != FALSE;
        if (!selected)
            continue;
        // The symbol goes into both lists, so they stay equally long.
        info.m_SymList.AddTail(record->Symbol);
        info.m_AcctList.AddTail(record->Symbol);
    }
    return info.IncodeFixString();
}

bool CImbMonView::DropSymbolText(const CString& text)
{
    const CString symbol = DroppedSymbol(text);
    if (symbol.IsEmpty() || Frame == nullptr || Frame->SymbolBox.GetSafeHwnd() == nullptr)
        return false;
    // The box is filled first, because both AddListSymbol and ApplySymbol read the symbol back
    // from it.
    Frame->SymbolBox.SetWindowText(symbol);
    if (Frame->MultiSym != 0)
        AddListSymbol();
    else
        ApplySymbol(false, true);
    return true;
}

DWORD CImbMonView::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT))
        return DROPEFFECT_COPY;
    return CFormView::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CImbMonView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Data that holds no readable text is left to the base class.
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropSymbolText(text) ? TRUE : FALSE;
}

// ------------------------------------------------------------ printing

BOOL CImbMonView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

// The grid lays out and prints the pages itself; the view only passes the three printing steps on.
void CImbMonView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) { Grid.OnBeginPrinting(pDC, pInfo); }

void CImbMonView::OnPrint(CDC* pDC, CPrintInfo* pInfo) { Grid.OnPrint(pDC, pInfo); }

void CImbMonView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) { Grid.OnEndPrinting(pDC, pInfo); }

BOOL CImbMonView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->idFrom == imbmon::GridId && header->code == LVN_COLUMNCLICK) {
        // The grid has already switched to the clicked column. No totals are asked for, since a
        // new order does not change the sums.
        SortRows();
        Grid.Invalidate();
    } else if (header != nullptr && header->idFrom == imbmon::GridId && header->code == NM_DBLCLK) {
        RunDoubleClickAction();
    } else if (header != nullptr && header->idFrom == imbmon::GridId && header->code == NM_RCLICK) {
        CPoint cursor;
        GetCursorPos(&cursor);
        GridRightRelease(cursor);
    } else if (header != nullptr && header->idFrom == imbmon::GridId && header->code == LVN_BEGINDRAG) {
        DragUnicodeText(BuildDragText());
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

// Writes the view and its frame to the window's section, or with toTemplate to the template. The
// keys must match those in LoadViewSettings.
void CImbMonView::SaveViewSettings(bool toTemplate)
{
    if (Frame == nullptr)
        return;
    const CString ini = Ini();
    CString section = Frame->SectionName;
    if (toTemplate) {
        // Only the window with section "ImbalanceMonitor-1" may write the template; for the others
        // the call does nothing.
        if (section != _T("ImbalanceMonitor-1"))
            return;
        section = _T("ImbalanceMonitor-0");
    }
    Frame->WriteControlBars(section);
    for (int i = 0; i < ColourCount; ++i)
        WritePrivateProfileColor(section, ColourKeys[i], Colours[static_cast<std::size_t>(i)], ini);
    const auto number = [&](LPCTSTR key, int value) {
        CString text;
        text.Format(_T("%d"), value);
        WritePrivateProfileString(section, key, text, ini);
    };
    number(_T("SkinGridLines"), ShowGridLines ? 1 : 0);
    number(_T("MultiSym"), Frame->MultiSym);
    number(_T("MinQty"), MinQty);
    number(_T("DoubleClkAct"), DoubleClkAct);
    // The columns are saved in their order on the screen, so columns the user has moved come back
    // where they were.
    const std::vector<CQelColumn> columns = ScreenColumns();
    WriteProfileColumnIds(section, _T("Columns"), ini, columns.data(), imbmon::ColumnCount);
    WriteProfileColumnWidths(section, _T("Widths"), ini, columns.data(), imbmon::ColumnCount, true);
    if (const CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE); cell != nullptr && cell->GetFont() != nullptr) {
        CClientDC dc(this);
        WriteProfileFont(section, ini, *cell->GetFont(), dc.GetSafeHdc(), _T(""));
    }
    // The position of a minimised or maximised window is not saved, so the last normal one stays
    // in the profile.
    if (!Frame->IsIconic() && !Frame->IsZoomed())
        Frame->SaveWindowPos();
    // Link group, tab stop, topmost flag and symbol belong to a single window and stay out of the
    // template.
    if (section.Find(_T("-0")) < 0) {
        number(_T("Tabstop"), Frame->TabStop ? 1 : 0);
        number(_T("Topmost"), Frame->Topmost ? 1 : 0);
        number(_T("LinkGroup"), Frame->LinkGroup);
        WritePrivateProfileString(section, _T("Symbol"), Frame->CurrentSymbol, ini);
    }
    WritePrivateProfileString(section, _T("SymbolList"), imbmon::FormatSymbolList(SymbolList), ini);
}

void CImbMonView::FitGrid()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    Grid.MoveWindow(&client);
}

void CImbMonView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // A new size needs the area around the grid filled once more.
    m_backgroundErased = false;
    // Hidden before the grid is fitted, so that the client area FitGrid measures includes the
    // space the form's scroll bars took.
    ShowScrollBar(SB_BOTH, FALSE);
    FitGrid();
}

// Fills the view's own background at the first erase after a change of size. Later erases go to
// the base class until OnSize clears the flag.
BOOL CImbMonView::OnEraseBkgnd(CDC* pDC)
{
    if (m_backgroundErased)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&Grid}, RGB(45, 45, 45));
    m_backgroundErased = true;
    return TRUE;
}

void CImbMonView::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CImbMonSettingsDlg dialog(Frame, &Grid);
    // The dialog works on copies of the settings; ApplySettings takes them back only after OK.
    std::copy(Colours.begin(), Colours.end(), dialog.Colours.begin());
    dialog.GridLines = ShowGridLines ? 1 : 0;
    dialog.MinQty = MinQty;
    dialog.DoubleClkAct = DoubleClkAct;
    if (const CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE); cell != nullptr && cell->GetFont() != nullptr) {
        dialog.Font = std::make_unique<CFont>();
        // If the font cannot be created the dialog starts without one, and unless it sets one
        // itself ApplySettings leaves the grid's font alone.
        if (!dialog.Font->CreateFontIndirect(cell->GetFont()))
            dialog.Font.reset();
    }
    if (global->DoModalDialog(&dialog, true) == IDOK)
        ApplySettings(dialog);
}

// Takes over the dialog's values and brings the live grid in line without rebuilding it, so rows,
// sort order and column positions are kept.
void CImbMonView::ApplySettings(CImbMonSettingsDlg& dialog)
{
    std::copy(dialog.Colours.begin(), dialog.Colours.end(), Colours.begin());
    MinQty = dialog.MinQty;
    ShowGridLines = dialog.GridLines != 0;
    DoubleClkAct = dialog.DoubleClkAct;
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE))
        cell->SetTextClr(Colours[Text]);
    Grid.SetGridBkColor(Colours[Back2]);
    Grid.SetGridLines(ShowGridLines ? 3 : 0);
    Grid.SetGridLineColor(Colours[GridLines]);
    if (Frame != nullptr)
        Frame->ApplyTotalsColours();
    if (dialog.Font != nullptr && dialog.Font->GetSafeHandle() != nullptr) {
        LOGFONT font{};
        dialog.Font->GetLogFont(&font);
        for (BOOL fixedRow : {FALSE, TRUE})
            if (CGridCellBase* cell = Grid.GetDefaultCell(fixedRow, FALSE))
                cell->SetFont(&font);
        Grid.SetDefCellMargin(6);
        // The heights of the new font; hidden rows stay hidden.
        Grid.SetRedraw(FALSE);
        // Read only after the new font has been set above, since the cell's height follows from
        // its font.
        if (const auto* cell = dynamic_cast<const CGridDefaultCell*>(Grid.GetDefaultCell(FALSE, FALSE)))
            NormalRowHeight = cell->GetHeight();
        HeadingRowHeight = static_cast<int>(NormalRowHeight * 1.44);
        // Gives the heading its new height, or 0 if the user has hidden it.
        ApplyHeading();
        for (int row = 1; row < Grid.GetRowCount(); ++row)
            if (const int height = Grid.GetRowHeight(row); height > 0 && height != NormalRowHeight)
                Grid.SetRowHeight(row, NormalRowHeight, false);
        Grid.ResetScrollBars();
        Grid.SetRedraw(TRUE, TRUE);
    }
    // The flags go by position on the screen. 0 hides a column; a column that is to be shown keeps
    // its width, and only one that was hidden gets 70.
    for (int position = 0; position < Grid.GetColumnCount() && position < static_cast<int>(dialog.ColumnFlags.size());
         ++position) {
        if (dialog.ColumnFlags[static_cast<std::size_t>(position)] == 0)
            Grid.SetColumnWidth(position, 0);
        else if (Grid.GetColumnWidth(position) == 0)
            Grid.SetColumnWidth(position, 70);
    }
    // A new MinQty can show or hide rows, so each is tested again.
    ApplyFilter();
    if (Frame != nullptr)
        Frame->Invalidate();
}

// Takes the symbol from the box as the window's single symbol. It does nothing while the window
// works with a list of symbols; AddListSymbol serves that mode.
void CImbMonView::ApplySymbol(bool fromList, bool broadcast)
{
    if (Frame == nullptr || Frame->MultiSym != 0 || Frame->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    // While a combo box reports a new choice, its edit part can still hold the old text, so the
    // entry is read from the list in that case.
    const int chosen = Frame->SymbolBox.GetCurSel();
    if (fromList && chosen >= 0)
        Frame->SymbolBox.GetLBText(chosen, text);
    else
        Frame->SymbolBox.GetWindowText(text);
    // Set before ApplyFilter, which reads it through CurrentRestriction.
    Frame->CurrentSymbol = text;
    // An empty text still becomes the current symbol and is applied, but it enters neither the
    // history nor the link group.
    if (!text.IsEmpty()) {
        Frame->SymbolBox.AddStringToHistory();
        CGlobal* global = CGlobal::Instance();
        if (broadcast && Frame->LinkGroup > 0 && global != nullptr)
            global->Services.BroadcastLinkSymbol(text, CString(), Frame->LinkGroup, nullptr, Frame);
    }
    ApplyFilter();
    Frame->SetWindowTitle(text);
}

// The counterpart of ApplySymbol for windows with a list of symbols. An empty box adds nothing and
// only applies the filter again.
void CImbMonView::AddListSymbol()
{
    if (Frame == nullptr || Frame->MultiSym == 0 || Frame->SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    Frame->SymbolBox.GetWindowText(text);
    if (!text.IsEmpty()) {
        Frame->SymbolBox.AddStringToHistory();
        // A symbol already on the list is not added twice. The comparison is exact, so differences
        // in case count.
        if (std::find(SymbolList.begin(), SymbolList.end(), text) == SymbolList.end())
            SymbolList.push_back(text);
    }
    ApplyFilter();
    Frame->SetWindowTitle(text);
}

void CImbMonView::RunDoubleClickAction()
{
    CGlobal* global = CGlobal::Instance();
    const CString symbol = GetCurrentSymbol();
    if (global == nullptr || Frame == nullptr || symbol.IsEmpty())
        return;
    // Works on the symbol of the focus row. LoadViewSettings limits the profile's value to 0 to 8,
    // and 0 falls through to the default and does nothing.
    switch (DoubleClkAct) {
    case 1: OnSetLinkSymbol(); break;
    case 2: OnFocusWindow(); break;
    case 3: global->OpenLevelOne(false, symbol, CString(), nullptr, Frame); break;
    case 4: global->OpenLevelTwo(false, symbol, CString()); break;
    case 5: global->OpenMiniOrderEntry(symbol, CString()); break;
    case 6: global->LaunchChart(symbol); break;
    case 7: global->OpenChart(Frame->LinkGroup, symbol); break;
    case 8: global->OpenIndexWindow(symbol); break;
    default: break;
    }
}

void CImbMonView::ShowRowMenu()
{
    CMenu menu;
    if (Frame == nullptr || !menu.LoadMenu(imbmon::RowMenuId))
        return;
    // The submenu belongs to menu and is valid only as long as menu exists.
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr)
        return;
    // Without the heading row its menu cannot be reached: the window's
    // whole menu joins the row menu.
    CMenu source, system;
    // source and system are declared outside this block so that they still exist when the popup is
    // shown below.
    if (!Frame->ShowHeading && source.LoadMenu(imbmon::MenuId)) {
        popup->AppendMenu(MF_SEPARATOR);
        AppendWindowMenu(*popup, system, source);
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    // The commands go to the frame, the same window that receives those of the heading's menu.
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, cursor.x, cursor.y, Frame);
}
