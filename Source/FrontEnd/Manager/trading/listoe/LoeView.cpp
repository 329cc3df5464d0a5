// The list order entry view's set-up, rows, quotes and columns.
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/ArrowIcons.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/cache/StagedOrder.h"
#include "FrontEnd/Manager/framework/grid/GridTypedCells.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Manager/trading/listoe/LoePriceCell.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <utility>

// Keeps a grid whose row 0 is the heading and whose data rows hold their order in their own cells.
// OnInitialUpdate sets up the controls and the grid, then LoadList fills the rows or hands over to
// RestoreFromSection. Quote and alert messages mark row numbers through two maps, and
// RedrawMarkedRows brings those rows up to date. Because maps and marks hold row numbers,
// RebuildSymbolMaps has to run after rows are added or rebuilt. A new column layout destroys the
// rows, so ApplyColumns carries them across as CStagedOrder objects.
QEL_USE_RESOURCES(LoeIcons);

namespace {

constexpr UINT CellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr UINT SymbolFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
// Or'ed into a cell's existing state, so the other state bits stay as they were.
constexpr UINT ReadOnlyState = 8;
// The form's button icons (shared images: never freed here).
constexpr UINT IconUndoAll = 346, IconClear = 347, IconActive = 348, IconKeep = 349, IconCancelRound = 350;

// Heading, alignment and default width of one column type; the table below is indexed by the type
// id.
struct ColumnKind {
    UINT heading; // string id; 0 for "S"
    UINT format;
    int width;
};
// The order must match the ids used by GetColumnIndex and BuildColumns. The last entry, the send
// check, has width 0 and so starts hidden.
constexpr ColumnKind ColumnKinds[CLoeView::ColumnCount] = {
    {2619, SymbolFormat, 70}, {2724, CellFormat, 70}, {2781, CellFormat, 121}, {0, SymbolFormat, 0}};

// The type is not checked here and must be 0 to 3; BuildColumns filters out other ids before it
// calls this.
CString Heading(int type)
{
    return ColumnKinds[type].heading != 0 ? LoadResString(ColumnKinds[type].heading) : CString(_T("S"));
}

// The standard hash takes std::wstring, so the maps are keyed by a copy of the text. Matching is
// exact, including case.
std::wstring Key(const CString& text)
{
    return std::wstring(text.GetString());
}

} // namespace

IMPLEMENT_DYNCREATE(CLoeView, CFormView)

BEGIN_MESSAGE_MAP(CLoeView, CFormView)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CLoeView::OnColumnDrag)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CLoeView::OnIdleUpdateCmdUI)
    ON_COMMAND(32937, &CLoeView::OnSettings)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CLoeView::OnToolTipText)
END_MESSAGE_MAP()

CLoeView::CLoeView() : CFormView(IDD_LOE_FORM), m_pSideBrush(std::make_unique<CBrush>())
{
    // The form's spins are common controls.
    InitCommonControls();
    // OnCtlColor hands this brush to the system on each paint of the side box, so it has to live
    // as long as the view.
    m_pSideBrush->CreateSolidBrush(m_crSideBack);
    // Room for 1201 different symbols before either map has to rehash.
    m_SymbolRows.reserve(1201);
    m_BaseSymbolRows.reserve(1201);
    ResetRound();
}

CLoeView::~CLoeView()
{
    // Clears the frame's pointer only if it still names this view; a view attached later keeps its
    // place.
    if (m_pFrame != nullptr && m_pFrame->m_pView == this)
        m_pFrame->m_pView = nullptr;
}

// Before OnInitialUpdate finds the frame, the shared instance serves instead. The result can be
// null, and callers here test it.
CGlobal* CLoeView::Global() const
{
    return m_pFrame != nullptr ? m_pFrame->Global() : CGlobal::Instance();
}

void CLoeView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LOE_SIDE, m_cbSide);
    DDX_Control(pDX, IDC_LOE_QTY, m_edQty);
    DDX_Control(pDX, IDC_LOE_STOP_TYPE, m_cbStopType);
    DDX_Control(pDX, IDC_LOE_STOP_PRICE, m_edStopPrice);
    DDX_Control(pDX, IDC_LOE_DEST, m_cbDest);
    DDX_Control(pDX, IDC_LOE_ACCOUNT, m_cbAcct);
    DDX_Control(pDX, IDC_LOE_TIF, m_cbTif);
    DDX_Control(pDX, IDC_LOE_QTY_SPIN, m_spQty);
    DDX_Control(pDX, IDC_LOE_STOP_SPIN, m_spStopPrice);
    // Only a placeholder: SetupGrid creates the real price combo over its rectangle, which is why
    // m_cbPrice has no line here.
    DDX_Control(pDX, IDC_LOE_PRICE_PLACE, m_edPricePlace);
    DDX_Control(pDX, IDC_LOE_SEND, m_btSend);
    DDX_Control(pDX, IDC_LOE_UNDO_ALL, m_btUndoAll);
    DDX_Control(pDX, IDC_LOE_CLEAR, m_btClear);
    DDX_Control(pDX, IDC_LOE_CANCEL_ROUND, m_btCancelRound);
    DDX_Control(pDX, IDC_LOE_KEEP, m_ckKeep);
    DDX_Control(pDX, IDC_LOE_ACTIVE, m_ckActive);
}

// ------------------------------------------------------------- set-up

void CLoeView::OnInitialUpdate()
{
    // The base call comes first because it binds the control members that SetupGrid goes on to
    // use.
    CFormView::OnInitialUpdate();
    // Found before SetupGrid, since Global() goes through the frame once there is one.
    m_pFrame = dynamic_cast<CLoeFrame*>(GetParentFrame());
    if (m_pFrame != nullptr)
        m_pFrame->m_pView = this;
    SetupGrid();
    LoadSettings(true);
    // SetupGrid creates the grid at only 10 by 10 pixels; this gives it its real size.
    FitGridToView();
}

void CLoeView::SetupGrid()
{
    CGlobal* global = Global();
    EnableToolTips(TRUE);
    CRect rect;
    m_btSend.GetWindowRect(&rect);
    ScreenToClient(&rect);
    // The grid's top edge, 4 pixels below the send button, is settled here. FitGridToView later
    // keeps the left and top and changes only the size.
    m_Grid.Create(CRect(0, rect.bottom + 4, 10, rect.bottom + 14), this, IDC_LOE_GRID);
    m_Grid.ClearSelectionAndMark();
    // The heading cells are white on black; the data cells get their own colours below.
    for (CGridCellBase* cell : {m_Grid.GetDefaultCell(TRUE, FALSE), m_Grid.GetDefaultCell(FALSE, TRUE),
                                m_Grid.GetDefaultCell(TRUE, TRUE)}) {
        if (cell != nullptr) {
            cell->SetTextClr(0xFFFFFF);
            cell->SetBackClr(0);
        }
    }
    m_Grid.SetGridBkColor(0xFFFFFF);
    if (CGridCellBase* cell = m_Grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(0xFFFFFF);
        // Dark text on the white rows, whatever the skin's text colour.
        cell->SetTextClr(0);
        cell->SetFormat(CellFormat);
    }
    // The user may drag columns but not hide or unhide them by hand; a drop reaches OnColumnDrag.
    m_Grid.EnableHiddenColUnhide(FALSE);
    m_Grid.EnableHiddenRowUnhide(FALSE);
    m_Grid.EnableColumnHide(FALSE);
    m_Grid.EnableRowHide(FALSE);
    m_Grid.SetFrameFocusCell(FALSE);
    m_Grid.SetFixedColumnSelection(FALSE);
    m_Grid.SetHandleTabKey(FALSE);
    m_Grid.SetColumnDrag(TRUE);
    // The heading and the rows in the grid's font, bold.
    if (CFont* font = m_Grid.GetFont()) {
        // SetFont takes a LOGFONT, so the grid's own font is read and only its weight changed,
        // keeping face and size.
        LOGFONT bold{};
        if (font->GetLogFont(&bold) != 0) {
            bold.lfWeight = FW_BOLD;
            for (CGridCellBase* cell : {m_Grid.GetDefaultCell(TRUE, FALSE), m_Grid.GetDefaultCell(FALSE, FALSE)})
                if (cell != nullptr)
                    cell->SetFont(&bold);
        }
    }
    // Starting halfway, at 16383 of 0 to 32767, leaves the spin room to move both up and down.
    m_spQty.SetRange32(0, 32767);
    m_spQty.SetPos32(16383);
    m_spStopPrice.SetRange32(0, 32767);
    m_spStopPrice.SetPos32(16383);
    FillDestinations(false);
    FillAccounts();
    m_cbTif.ResetContent();
    // Risk level L gets DAY as its single choice, without "<Default>". Otherwise "<Default>" goes
    // in at index 0, above what FillTifCombo added; with no CGlobal it is the only entry.
    if (global != nullptr && global->GetStationRiskLevel() == _T('L')) {
        m_cbTif.AddString(_T("DAY"));
    } else {
        if (global != nullptr)
            global->FillTifCombo(m_cbTif);
        m_cbTif.InsertString(0, _T("<Default>"));
    }
    // "BUY CVR" by the buy-to-cover right, "BUY-" and "SELL+" by the
    // plus-and-minus right.
    const bool cover = global != nullptr && (global->StationCfg.Features & 0x80000) != 0;
    const bool plusMinus = global != nullptr && (global->StationCfg.Features5 & 0x100000) != 0;
    m_cbSide.Fill(true, cover, plusMinus);
    FillStopTypes(false);
    for (const auto& [button, icon] : {std::pair<CButton*, UINT>{&m_btUndoAll, IconUndoAll}, {&m_btClear, IconClear},
                                       {&m_ckActive, IconActive}, {&m_ckKeep, IconKeep},
                                       {&m_btCancelRound, IconCancelRound}})
        SetButtonIcon(*button, icon);
    CRect place;
    m_edPricePlace.GetWindowRect(&place);
    ScreenToClient(&place);
    // One pixel more on each side than the placeholder, so a place 80 by 20 gives a combo 82 by
    // 22.
    place.InflateRect(1, 1);
    m_cbPrice.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                       WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, this, IDC_LOE_PRICE);
    // Puts the combo directly behind the placeholder in the z-order, which is also the tab order,
    // so tabbing reaches it where the form has the price field. The placeholder is then hidden and
    // disabled so that it takes no focus.
    m_cbPrice.SetWindowPos(&m_edPricePlace, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_edPricePlace.ShowWindow(SW_HIDE);
    m_edPricePlace.EnableWindow(FALSE);
    // Has to follow CreateEx, as the combo has no window before it.
    FillPrices(false);
    CLoeColumn columns[ColumnCount];
    // The default layout places each type at the index equal to its id: symbol, quantity, price,
    // send check.
    for (int type = 0; type < ColumnCount; ++type)
        columns[type] = CLoeColumn{type, ColumnKinds[type].width};
    BuildColumns(columns);
}

void CLoeView::FitGridToView()
{
    // Size messages can arrive before SetupGrid has created the grid.
    if (m_Grid.GetSafeHwnd() == nullptr)
        return;
    CRect grid, client;
    m_Grid.GetWindowRect(&grid);
    ScreenToClient(&grid);
    GetClientRect(&client);
    // Leaves 2 pixels free at the right and bottom: a client width of 400 with the grid at left 0
    // gives 398. The floor of 10 keeps a tiny window from producing a negative size.
    m_Grid.MoveWindow(grid.left, grid.top, std::max(client.right - 2 - grid.left, 10),
                      std::max(client.bottom - 2 - grid.top, 10));
}

void CLoeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Makes the next erase paint the form's background over the new area.
    m_bBackgroundDone = false;
    // The form view base can show scroll bars when the window is smaller than the template; the
    // grid is fitted to the window instead.
    ShowScrollBar(SB_BOTH, FALSE);
    FitGridToView();
}

// Fills the background itself once after each OnSize; later erases go to the base class until the
// size changes again.
BOOL CLoeView::OnEraseBkgnd(CDC* pDC)
{
    if (m_bBackgroundDone)
        return CFormView::OnEraseBkgnd(pDC);
    CRect clip;
    pDC->GetClipBox(&clip);
    if (m_Grid.GetSafeHwnd() != nullptr) {
        CRect grid;
        m_Grid.GetWindowRect(&grid);
        ScreenToClient(&grid);
        // The grid paints its own area, so cutting it out of the clip region avoids flicker.
        pDC->ExcludeClipRect(&grid);
    }
    pDC->FillSolidRect(&clip, FormBackground);
    m_bBackgroundDone = true;
    return TRUE;
}

// For the side box, the text background and the returned brush share one colour, so the area
// behind the text and the rest of the box match. The view keeps ownership of the brush.
HBRUSH CLoeView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_LOE_SIDE) {
        pDC->SetTextColor(m_crSideText);
        pDC->SetBkColor(m_crSideBack);
        return reinterpret_cast<HBRUSH>(m_pSideBrush->GetSafeHandle());
    }
    return CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
}

// --------------------------------------------------------------- the rows

void CLoeView::LoadList(const CString& side, const CStringList* symbols, bool initial)
{
    if (!side.IsEmpty()) {
        if (initial) {
            m_strInitSide = side;
            // Emptied before the copy, so `symbols` must not point to m_InitSymbols itself.
            m_InitSymbols.RemoveAll();
            if (symbols != nullptr)
                m_InitSymbols.AddTail(const_cast<CStringList*>(symbols));
        }
        m_strSide = side;
        if (m_cbSide.GetSafeHwnd() != nullptr) {
            // An unknown side gives -1, which clears the combo's selection, while m_strSide still
            // keeps the text.
            const int at = m_cbSide.FindStringExact(-1, side);
            m_cbSide.SetCurSel(at);
        }
        // The rows follow their quotes from the start (the form's reset
        // says so too): a quote the cache answers at once, inside the
        // request, is taken.
        m_bActive = true;
        BuildRowsFromList();
        ResetForm();
        // Comes after the rows are built, because the height is summed from them.
        FitFrameToRows();
    } else {
        RestoreFromSection();
    }
    if (initial && m_Grid.GetSafeHwnd() != nullptr)
        m_Grid.SetFocus();
}

void CLoeView::BuildRowsFromList()
{
    CGlobal* global = Global();
    // Maps and marks go before the rows do, as their row numbers would otherwise point at rows
    // that no longer exist.
    m_SymbolRows.clear();
    m_BaseSymbolRows.clear();
    m_MarkedRows.clear();
    // Leaves only the heading.
    m_Grid.SetRowCount(1);
    CQuoteRqstMsg request;
    for (POSITION pos = m_InitSymbols.GetHeadPosition(); pos != nullptr;) {
        const CString symbol = m_InitSymbols.GetNext(pos);
        AddSymbolRow(symbol);
        // Without a CGlobal the rows are still made, but the request stays empty and
        // SendQuoteRequest drops it.
        if (global == nullptr)
            continue;
        CString base, exchange;
        // A symbol that does not split is requested by its whole text with an empty exchange.
        if (!global->SplitSymbolExchange(symbol, base, exchange))
            base = symbol;
        request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
    }
    // All rows must exist by now, because a reply that arrives inside this call is matched by
    // walking them. The maps are built afterwards for the case where no reply comes at once.
    SendQuoteRequest(request);
    RebuildSymbolMaps();
    RecolourRows();
}

CString CLoeView::DefaultDest(const CString& symbol, const CQuoteInfo* quote) const
{
    CGlobal* global = Global();
    if (global == nullptr)
        return CString();
    CString dest = global->GetQuoteInfoText(symbol);
    if (dest.IsEmpty())
        dest = global->GetListExchField3(quote, _T('E'));
    return dest;
}

// Appends a row with default values and returns its number, or a negative number if the grid
// refused it. A column missing from the layout is skipped along with its value.
int CLoeView::AddSymbolRow(const CString& symbol)
{
    CGlobal* global = Global();
    const int row = m_Grid.InsertRow(_T(""), -1);
    if (row < 0)
        return row;
    if (m_nSymCol >= 0) {
        m_Grid.SetItemText(row, m_nSymCol, symbol);
        m_Grid.SetItemFormat(row, m_nSymCol, SymbolFormat);
    }
    if (m_nSelCol >= 0 && m_Grid.SetCellType(row, m_nSelCol, RUNTIME_CLASS(CGridCellCheck)))
        if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, m_nSelCol)))
            check->SetCheck(TRUE);
    CLoePriceCell* cell = nullptr;
    // The cell is fetched only after its type is set, since before that it is of the grid's
    // default class.
    if (m_nPriceCol >= 0 && m_Grid.SetCellType(row, m_nPriceCol, RUNTIME_CLASS(CLoePriceCell)))
        cell = dynamic_cast<CLoePriceCell*>(m_Grid.GetCell(row, m_nPriceCol));
    if (cell != nullptr) {
        cell->SetGrid(&m_Grid);
        cell->m_pView = this;
        // The order matters: the quote is needed for the starting price and destination, and the
        // destination then decides the TIF, the account and the quantity.
        cell->m_pQuote = global != nullptr ? global->Cache.FindQuoteInfo(symbol) : nullptr;
        InitRowPrice(cell);
        cell->m_strDest = DefaultDest(symbol, cell->m_pQuote);
        if (global != nullptr)
            cell->m_strTif = global->GetDestInfoField4(cell->m_strDest, _T('E'));
        cell->m_strAcct = DefaultAccount(symbol, cell->m_strDest);
    }
    if (m_nQtyCol >= 0)
        m_Grid.SetItemText(row, m_nQtyCol, DefaultQuantity(symbol, cell != nullptr ? cell->m_strDest : CString()));
    // The send check is left out, so it does not get the read-only bit.
    for (int col : {m_nSymCol, m_nQtyCol, m_nPriceCol})
        if (col >= 0)
            m_Grid.SetItemState(row, col, m_Grid.GetItemState(row, col) | ReadOnlyState);
    return row;
}

// The reverse of RowToStagedOrder. It sets neither the quote pointer nor the access flags, which
// CStagedOrder does not carry; ApplyColumns fills them in afterwards.
int CLoeView::AddStagedOrderRow(const CStagedOrder& order)
{
    const int row = m_Grid.InsertRow(_T(""), -1);
    if (row < 0)
        return row;
    if (m_nSymCol >= 0) {
        m_Grid.SetItemText(row, m_nSymCol, order.Symbol);
        m_Grid.SetItemFormat(row, m_nSymCol, SymbolFormat);
    }
    if (m_nQtyCol >= 0) {
        CString qty;
        qty.Format(_T("%d"), order.Qty);
        m_Grid.SetItemText(row, m_nQtyCol, qty);
    }
    if (m_nSelCol >= 0 && m_Grid.SetCellType(row, m_nSelCol, RUNTIME_CLASS(CGridCellCheck)))
        if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, m_nSelCol)))
            check->SetCheck(order.Selected ? TRUE : FALSE);
    if (m_nPriceCol >= 0 && m_Grid.SetCellType(row, m_nPriceCol, RUNTIME_CLASS(CLoePriceCell))) {
        if (auto* cell = dynamic_cast<CLoePriceCell*>(m_Grid.GetCell(row, m_nPriceCol))) {
            cell->SetGrid(&m_Grid);
            cell->m_pView = this;
            cell->m_nKind = order.PriceBase;
            cell->m_dOffset = order.PriceOffset;
            cell->m_dStopPrice = order.PriceValue2;
            cell->m_strPrice = order.Price;
            // Price2 holds the stop type's code as text: "T-STP" is stored as "5" and read back
            // through StopTypeText(5). Text without a number reads as 0.
            cell->m_strStopType = CGlobal::StopTypeText(static_cast<int>(std::wcstol(order.Price2.GetString(), nullptr, 10)));
            cell->m_strTif = order.Tif;
            cell->m_strDest = order.Dest;
            cell->m_strAcct = order.Account;
        }
    }
    for (int col : {m_nSymCol, m_nQtyCol, m_nPriceCol})
        if (col >= 0)
            m_Grid.SetItemState(row, col, m_Grid.GetItemState(row, col) | ReadOnlyState);
    return row;
}

void CLoeView::RowToStagedOrder(CStagedOrder* order, int row) const
{
    if (order == nullptr)
        return;
    // Reset first, so a row without a price cell leaves the price fields at their reset values
    // instead of an earlier order's.
    order->Reset();
    order->Symbol = RowSymbol(row);
    // Empty quantity text gives 0.
    order->Qty = static_cast<int>(std::wcstol(RowQuantity(row).GetString(), nullptr, 10));
    order->Selected = IsRowChecked(row);
    if (const CLoePriceCell* cell = PriceCell(row)) {
        order->PriceBase = cell->m_nKind;
        order->PriceOffset = cell->m_dOffset;
        order->PriceValue2 = cell->m_dStopPrice;
        order->Price = cell->m_strPrice;
        // The stop type travels as its code in decimal.
        order->Price2.Format(_T("%d"), LoeStopTypeCode(cell->m_strStopType));
        order->Tif = cell->m_strTif;
        order->Dest = cell->m_strDest;
        order->Account = cell->m_strAcct;
    }
}

// Null for the heading, for a row out of range or for a cell of another class. A failed insert's
// negative row number can therefore be passed straight in, as ApplyColumns does.
CLoePriceCell* CLoeView::PriceCell(int row) const
{
    if (m_nPriceCol < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return nullptr;
    return dynamic_cast<CLoePriceCell*>(m_Grid.GetCell(row, m_nPriceCol));
}

// A layout without the check column makes every row count as unchecked; a column merely hidden by
// width 0 still counts.
bool CLoeView::IsRowChecked(int row) const
{
    if (m_nSelCol < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return false;
    const auto* check = dynamic_cast<const CGridCellCheck*>(m_Grid.GetCell(row, m_nSelCol));
    return check != nullptr && check->GetCheck() != 0;
}

void CLoeView::SetRowChecked(int row, bool checked)
{
    if (m_nSelCol < 0 || row < 1 || row >= m_Grid.GetRowCount())
        return;
    if (auto* check = dynamic_cast<CGridCellCheck*>(m_Grid.GetCell(row, m_nSelCol)))
        check->SetCheck(checked ? TRUE : FALSE);
}

// Unlike PriceCell, this checks only the column; the caller supplies a valid row.
CString CLoeView::RowSymbol(int row) const
{
    return m_nSymCol >= 0 ? m_Grid.GetItemText(row, m_nSymCol) : CString();
}

CString CLoeView::RowQuantity(int row) const
{
    return m_nQtyCol >= 0 ? m_Grid.GetItemText(row, m_nQtyCol) : CString();
}

int CLoeView::CountCheckedRows() const
{
    int count = 0;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        if (IsRowChecked(row))
            ++count;
    return count;
}

// -------------------------------------------------------------- quotes

void CLoeView::RequestRowQuotes()
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr)
        return;
    CQuoteRqstMsg request;
    bool any = false;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        const CString symbol = RowSymbol(row);
        if (symbol.IsEmpty())
            continue;
        CString base, exchange;
        if (!global->SplitSymbolExchange(symbol, base, exchange))
            base = symbol;
        request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
        any = true;
    }
    if (any)
        SendQuoteRequest(request);
}

void CLoeView::SendQuoteRequest(CQuoteRqstMsg& request)
{
    CGlobal* global = Global();
    if (global == nullptr || m_pFrame == nullptr || request.GetSymCount() == 0)
        return;
    request.Level = 1;
    request.Registering = true;
    request.SnapQuote = true;
    request.FundamentalData = 1;
    // The frame is both the source id and the receiver, so without a frame nothing is sent.
    request.SourceThreadId = m_pFrame->GetFrameId();
    global->Services.RequestQuotes(&request, m_pFrame, true);
}

// Compares each quote item with every row instead of using the maps, which may not be built yet
// while BuildRowsFromList is sending. Rows repeating a symbol are all updated. Replies are dropped
// while the view is not active.
void CLoeView::OnQuoteReply(const CQuoteRplyMsg* reply)
{
    CGlobal* global = Global();
    if (reply == nullptr || global == nullptr || !m_bActive)
        return;
    for (CQuoteItem* item = reply->GetFirstQuoteItem(); item != nullptr; item = reply->GetNextQuoteItem()) {
        // A row matches only if its text is exactly what JoinSymbolExchange produces.
        const CString symbol = global->JoinSymbolExchange(qel::AnsiToWide(item->Sym), static_cast<TCHAR>(item->QuoteSource));
        bool first = false, second = false;
        global->StationCfg.GetExchangeAccess(item->ExchangeId, first, second);
        for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
            if (RowSymbol(row) != symbol)
                continue;
            if (CLoePriceCell* cell = PriceCell(row)) {
                cell->m_pQuote = global->Cache.FindQuoteInfo(symbol);
                cell->m_bL1Permitted = first;
                cell->m_bL2Permitted = second;
            }
        }
    }
    RebuildSymbolMaps();
    RefreshAllPrices();
}

// The marks are a set, so fifty updates of one row before the next redraw cost one redraw. A
// symbol with no row marks nothing.
void CLoeView::MarkRowsOf(const std::unordered_map<std::wstring, std::vector<int>>& map, const CString& key)
{
    const auto found = map.find(Key(key));
    if (found != map.end())
        m_MarkedRows.insert(found->second.begin(), found->second.end());
}

void CLoeView::OnQuoteUpdate(const CQuoteMsg* msg)
{
    CGlobal* global = Global();
    if (msg == nullptr || global == nullptr || !m_bActive)
        return;
    // Id 127 passes without an access check; any other exchange needs the station's access.
    if (msg->ExchangeId != 127 && !global->StationCfg.GetExchangeAccess(msg->ExchangeId))
        return;
    MarkRowsOf(m_SymbolRows,
               global->JoinSymbolExchange(qel::AnsiToWide(msg->Sym), static_cast<TCHAR>(msg->QuoteSource)));
}

void CLoeView::OnAlertUpdate(const CAlert2Msg* msg)
{
    CGlobal* global = Global();
    if (msg == nullptr || global == nullptr || !m_bActive)
        return;
    if (msg->SourceCode != 127 && !global->StationCfg.GetExchangeAccess(msg->SourceCode))
        return;
    // Alerts go by base symbol, so one alert marks the rows of that symbol on every exchange.
    MarkRowsOf(m_BaseSymbolRows, qel::AnsiToWide(msg->Sym));
}

void CLoeView::RedrawMarkedRows()
{
    for (int row : m_MarkedRows) {
        // Skips marks left over from a longer list.
        if (row < 1 || row >= m_Grid.GetRowCount())
            continue;
        // A visible row is redrawn whole. One that is off screen, or that RedrawRow did not draw,
        // has only its price text updated, so it is current when scrolled into view. Without a
        // price column, column 0 stands in for the visibility test.
        if (m_Grid.GetSafeHwnd() != nullptr && m_Grid.IsCellVisible(row, std::max(m_nPriceCol, 0))
            && m_Grid.RedrawRow(row))
            continue;
        if (CLoePriceCell* cell = PriceCell(row)) {
            CString buffer;
            if (cell->UpdateText(buffer))
                cell->SetText(cell->ShownText());
        }
    }
    m_MarkedRows.clear();
}

// Must run whenever rows are added, removed or renumbered. A repeated symbol keeps all its rows:
// with "ABC" in rows 1 and 4, its entry is {1, 4}.
void CLoeView::RebuildSymbolMaps()
{
    CGlobal* global = Global();
    m_SymbolRows.clear();
    m_BaseSymbolRows.clear();
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        const CString symbol = RowSymbol(row);
        if (symbol.IsEmpty())
            continue;
        m_SymbolRows[Key(symbol)].push_back(row);
        CString base = symbol, exchange;
        // Base is set again after a failed split, because the call may have changed it.
        if (global != nullptr && !global->SplitSymbolExchange(symbol, base, exchange))
            base = symbol;
        m_BaseSymbolRows[Key(base)].push_back(row);
    }
}

// Updates every row, visible or not, then paints at once. It leaves the marks alone, so marked
// rows are done again on the next redraw.
void CLoeView::RefreshAllPrices()
{
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        if (CLoePriceCell* cell = PriceCell(row)) {
            CString buffer;
            if (cell->UpdateText(buffer))
                cell->SetText(cell->ShownText());
        }
    }
    if (m_Grid.GetSafeHwnd() != nullptr) {
        m_Grid.Invalidate();
        m_Grid.UpdateWindow();
    }
}

void CLoeView::RecolourRows()
{
    // Stripes by row number, row 1 white and row 2 light grey, so it has to be run again when rows
    // are renumbered.
    for (int row = 1; row < m_Grid.GetRowCount(); ++row)
        for (int col = 0; col < m_Grid.GetColumnCount(); ++col)
            m_Grid.SetItemBkColour(row, col, row % 2 == 1 ? 0xFFFFFF : 0xF0F0F0);
    RefreshAllPrices();
}

void CLoeView::FitFrameToRows()
{
    if (m_pFrame == nullptr || m_pFrame->GetSafeHwnd() == nullptr || m_Grid.GetSafeHwnd() == nullptr)
        return;
    CRect frame, grid;
    m_pFrame->GetWindowRect(&frame);
    m_Grid.GetWindowRect(&grid);
    int rows = 0;
    // Starts at 0 to include the heading's height.
    for (int row = 0; row < m_Grid.GetRowCount(); ++row)
        rows += m_Grid.GetRowHeight(row);
    // Swaps the grid's present height for the height of its rows plus 4. A frame of 500 with a
    // grid of 300, a heading of 29 and ten rows of 20 becomes 500 - 300 + 229 + 4 = 433.
    const int height = frame.Height() - grid.Height() + rows + 4;
    m_pFrame->SetWindowPos(nullptr, 0, 0, frame.Width(), height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ------------------------------------------------------------- columns

int CLoeView::GetColumnIndex(int type) const
{
    switch (type) {
    case 0: return m_nSymCol;
    case 1: return m_nQtyCol;
    case 2: return m_nPriceCol;
    case 3: return m_nSelCol;
    default: return -1;
    }
}

int CLoeView::GetColumnType(int index) const
{
    // Without this test, -1 would match the first type whose column is missing, as that index is
    // also -1.
    if (index < 0)
        return -1;
    for (int type = 0; type < ColumnCount; ++type)
        if (GetColumnIndex(type) == index)
            return type;
    return -1;
}

// Lists the columns in grid order. A slot past the last column gets id -1 and width -1, which
// BuildColumns skips.
void CLoeView::GetColumns(CLoeColumn (&columns)[ColumnCount]) const
{
    for (int i = 0; i < ColumnCount; ++i)
        columns[i] = CLoeColumn{GetColumnType(i), i < m_Grid.GetColumnCount() ? m_Grid.GetColumnWidth(i) : -1};
}

// Deletes every row, so a caller that wants to keep them must save them first, as ApplyColumns
// does.
void CLoeView::BuildColumns(const CLoeColumn (&columns)[ColumnCount])
{
    m_MarkedRows.clear();
    m_SymbolRows.clear();
    m_BaseSymbolRows.clear();
    m_Grid.DeleteAllItems();
    m_Grid.SetRowCount(1);
    m_Grid.SetFixedRowCount(1);
    // The cast drops the fraction: a height of 20 gives 28. DeleteAllItems has removed the old
    // heading, so the factor is not applied to an already enlarged row.
    m_Grid.SetRowHeight(0, static_cast<int>(m_Grid.GetRowHeight(0) * 1.44));
    // Reset before the loop, which treats an index of 0 or more as "already added".
    m_nSymCol = m_nQtyCol = m_nPriceCol = m_nSelCol = -1;
    for (const CLoeColumn& column : columns) {
        // Skips unknown and repeated ids: 0, 1, 1, 3 gives three columns and leaves the price
        // index at -1.
        if (column.Id < 0 || column.Id >= ColumnCount || GetColumnIndex(column.Id) >= 0)
            continue;
        const int index = m_Grid.InsertColumn(Heading(column.Id), ColumnKinds[column.Id].format);
        switch (column.Id) {
        case 0: m_nSymCol = index; break;
        case 1: m_nQtyCol = index; break;
        case 2: m_nPriceCol = index; break;
        default: m_nSelCol = index; break;
        }
        // Width 0 is applied and hides the column; -1 keeps the grid's default width.
        if (column.Width >= 0)
            m_Grid.SetColumnWidth(index, column.Width);
    }
}

// Rebuilds the grid in a new layout and puts the rows back in their order. What a row held in a
// column that the new layout omits is lost, since the cells are where it is kept.
void CLoeView::ApplyColumns(const CLoeColumn (&columns)[ColumnCount])
{
    CGlobal* global = Global();
    std::vector<std::unique_ptr<CStagedOrder>> saved;
    for (int row = 1; row < m_Grid.GetRowCount(); ++row) {
        saved.push_back(std::make_unique<CStagedOrder>());
        // Has to run before BuildColumns, because it reads through the old column indexes.
        RowToStagedOrder(saved.back().get(), row);
    }
    BuildColumns(columns);
    for (const auto& order : saved) {
        const int row = AddStagedOrderRow(*order);
        if (CLoePriceCell* cell = PriceCell(row)) {
            cell->m_pQuote = global != nullptr ? global->Cache.FindQuoteInfo(order->Symbol) : nullptr;
            // Both flags stay true until OnQuoteReply sets them from the station's access.
            cell->m_bL1Permitted = cell->m_bL2Permitted = true;
        }
    }
    RebuildSymbolMaps();
    RecolourRows();
}

// `to` is the gap to drop into, from 0 to ColumnCount, where ColumnCount means after the last
// column.
void CLoeView::MoveColumn(int from, int to)
{
    CLoeColumn columns[ColumnCount];
    GetColumns(columns);
    if (from < 0 || from >= ColumnCount || to < 0 || to > ColumnCount)
        return;
    std::vector<CLoeColumn> order(columns, columns + ColumnCount);
    const CLoeColumn moved = order[from];
    order.erase(order.begin() + from);
    // Taking the column out moves the later ones down by one. With A B C D, moving 0 to 3 gives
    // insert position 2 and B C A D; moving 3 to 1 needs no correction and gives A D B C.
    const int at = to <= from ? to : to - 1;
    order.insert(order.begin() + std::min<int>(at, static_cast<int>(order.size())), moved);
    std::copy(order.begin(), order.end(), columns);
    ApplyColumns(columns);
    RefreshAllPrices();
}

LRESULT CLoeView::OnColumnDrag(WPARAM, LPARAM lParam)
{
    // Both words are unsigned, so a -1 packed by the sender arrives as 65535 and fails
    // MoveColumn's range check.
    MoveColumn(LOWORD(lParam), HIWORD(lParam));
    return 0;
}
