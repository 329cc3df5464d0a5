/*
 * Shows one book in a grid with two modes: the brokers of one symbol, or the symbols of one
 * broker. ChangeSymbol and ShowBroker switch between them in a fixed order: take the column
 * layout, clear the rows and their subscriptions, set the mode, rebuild the columns, then request.
 * Replies create or overwrite rows in OnBookReply and quotes add trades to them in OnQuote, while
 * the grid's cells point at the rows and write their text when drawn. The user can reorder
 * columns, so m_positions maps a column kind to its present grid position.
 */
#include "FrontEnd/Manager/market/brokers/BobView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/dialogs/BrokerCodeDialogs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/GridColumnMove.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormatWide.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/HeaderFrameDrag.h"
#include "FrontEnd/Manager/framework/controls/ProfileValues.h"
#include "FrontEnd/Manager/framework/controls/ProgressWnd.h"
#include "FrontEnd/Manager/market/brokers/BobFrame.h"
#include "FrontEnd/Manager/market/brokers/BobSettingsDlg.h"
#include "FrontEnd/Manager/market/brokers/BrokersIds.h"
#include "FrontEnd/Manager/trading/listkit/FrameKeys.h"
#include "FrontEnd/Manager/trading/listkit/SwListTexts.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "Platform/Core/File.h"
#include "Platform/Core/Paths.h"
#include "Platform/Core/Profile.h"
#include "Platform/Core/TextEncoding.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommonDialogs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr DWORD LeftFlags = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
constexpr DWORD RightFlags = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
constexpr DWORD DataFlags = DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr int DefaultIdentityWidth = 70;
// Indexed by column kind, so the order here must follow the kinds listed in BobRows.h.
constexpr UINT Headers[bob::KindCount] = {IDS_BOB_SYMBOL,   IDS_BOB_BROKER_NAME, IDS_BOB_CODE,     IDS_BOB_BUY_NOP,
                                          IDS_BOB_BUY_VOL,  IDS_BOB_BUY_AVG,     IDS_BOB_SELL_NOP, IDS_BOB_SELL_VOL,
                                          IDS_BOB_SELL_AVG, IDS_BOB_BAL_QTY,     IDS_BOB_BAL_VOL,  IDS_BOB_VOL};

bool IsIdentity(int kind) { return kind >= 0 && kind <= 2; }

// Left-aligned: the symbol in broker mode and the broker name in symbol
// mode.
bool LeftAligned(int kind, bool symbolMode) { return (kind == 0 && !symbolMode) || (kind == 1 && symbolMode); }

// Shown by the mode: the symbol by broker, the name and code by symbol.
bool ShownInMode(int kind, bool symbolMode) { return kind == 0 ? !symbolMode : !IsIdentity(kind) || symbolMode; }

// The exchange code of a symbol ("*" for none) and its base.
CString ExchangeOf(const CString& symbol, CString* base = nullptr)
{
    CString exchange;
    const CString b = CBOBFrame::SplitSymbol(symbol, &exchange);
    if (base != nullptr)
        *base = b;
    // The "*" keeps the exchange part of the keys made in BrokerRow from being empty.
    return exchange.IsEmpty() ? CString(_T("*")) : exchange;
}

} // namespace

// ---------------------------------------------------------------------------
// CBOBCell

IMPLEMENT_DYNCREATE(CBOBCell, CGridCell)

BOOL CBOBCell::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    // A cell not yet tied to a row has nothing to draw.
    if (Row == nullptr)
        return FALSE;
    auto* view = dynamic_cast<CBOBView*>(GetGrid() != nullptr ? GetGrid()->GetParent() : nullptr);
    // The text is made from the row at each draw, so a row changed by a trade shows its new
    // figures at the next repaint without its cells being set again.
    SetText(view != nullptr ? bob::GridText(Kind, *Row, view->RowFormats()) : CString());
    return CGridCell::Draw(pDC, nRow, nCol, rect, bEraseBkgnd, bSelectFont);
}

int CALLBACK CompareBobRows(LPARAM first, LPARAM second, LPARAM kind)
{
    // The integers are turned back into base cell pointers first and then narrowed with a check,
    // so a cell of another class gives null and the pair counts as equal.
    const auto* a = dynamic_cast<const CBOBCell*>(reinterpret_cast<CGridCellBase*>(first));
    const auto* b = dynamic_cast<const CBOBCell*>(reinterpret_cast<CGridCellBase*>(second));
    if (a == nullptr || b == nullptr || a->Row == nullptr || b->Row == nullptr)
        return 0;
    return bob::Compare(*a->Row, *b->Row, static_cast<int>(kind));
}

// ---------------------------------------------------------------------------
// CBOBView

IMPLEMENT_DYNCREATE(CBOBView, CFormView)

BEGIN_MESSAGE_MAP(CBOBView, CFormView)
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_WM_RBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_MESSAGE(WM_GRID_COLUMNMOVED, &CBOBView::OnColumnMoved)
    ON_CONTROL(CBN_SELENDOK, bob::SymbolBoxId, &CBOBView::OnSymbolChosen)
    ON_COMMAND(bob::ExportAllCommand, &CBOBView::OnExportAll)
    ON_COMMAND(bob::ExportSelectedCommand, &CBOBView::OnExportSelected)
    ON_UPDATE_COMMAND_UI(bob::ExportAllCommand, &CBOBView::OnUpdateExportAll)
    ON_UPDATE_COMMAND_UI(bob::ExportSelectedCommand, &CBOBView::OnUpdateNeedsSelection)
    ON_COMMAND(bob::CopyCommand, &CBOBView::OnCopy)
    ON_UPDATE_COMMAND_UI(bob::CopyCommand, &CBOBView::OnUpdateNeedsSelection)
    ON_COMMAND(bob::SelectAllCommand, &CBOBView::OnSelectAll)
    ON_UPDATE_COMMAND_UI(bob::SelectAllCommand, &CBOBView::OnUpdateSelectAll)
    ON_COMMAND(bob::BrokerCodesCommand, &CBOBView::OnBrokerCodes)
    ON_COMMAND(bob::BrokerLookupCommand, &CBOBView::OnBrokerLookup)
    ON_COMMAND(bob::SettingsCommand, &CBOBView::OnSettings)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CBOBView::OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CBOBView::CBOBView()
    : CFormView(bob::FormId), BackColour(bob::DefaultBack), TextColour(bob::DefaultText), BoxColour(bob::DefaultBack)
{
    // -1 marks a kind that is not in the grid; 0 would be a real position.
    m_positions.fill(-1);
}

CBOBView::~CBOBView()
{
    // ClearRows ends the subscriptions through Frame, so it runs while the link still stands. The
    // frame's pointer is cleared afterwards, and only when it names this view.
    ClearRows();
    if (Frame != nullptr && Frame->View == this)
        Frame->View = nullptr;
}

void CBOBView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(bob::GridId), Grid);
    DDX_Control(pDX, static_cast<int>(bob::SymbolBoxId), SymbolBox);
    DDX_Control(pDX, static_cast<int>(bob::BrokerBoxId), BrokerBox);
}

// Without a frame the template's file is used, which goes with the template section that
// LoadSettings falls back on.
CString CBOBView::Ini() const { return Frame != nullptr ? Frame->SectionIni() : CString(CBOBFrame::TemplateIni); }

void CBOBView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    GetDocument()->SetTitle(_T(""));
    // The link to the frame must be made before LoadSettings, which takes the section, the file
    // and the link group from it.
    Frame = dynamic_cast<CBOBFrame*>(GetParentFrame());
    if (Frame != nullptr)
        Frame->View = this;
    ClearRows();
    if (const CGlobal* global = CGlobal::Instance(); global != nullptr && SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetAutoComplete(global->Settings.SymAutoComplete);
    SymbolBox.LimitText(30);
    BrokerBox.LimitText(20);
    // The order matters: LoadSettings builds its columns in a grid already set up, and
    // ApplyColours uses the colours that LoadSettings has just read.
    SetupGrid();
    FitGrid();
    LoadSettings();
    ApplyColours();
    if (m_dropTarget.GetRegisteredWindow() == nullptr)
        m_dropTarget.Register(this);
}

void CBOBView::SetupGrid()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    Grid.ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    Grid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    Grid.SetHeaderSort(TRUE);
    Grid.SetCompareFunction(&CompareBobRows);
    Grid.SetFixedColumnSelection(FALSE);
    Grid.SetFixedRowSelection(FALSE);
    Grid.SetEditable(FALSE);
    // Drags start here with the window's own texts (LVN_BEGINDRAG); drops
    // on the grid come to the view.
    Grid.EnableQelDragAndDrop(TRUE);
    Grid.SetColumnDrag(TRUE);
    Grid.SetGridBkColor(bob::GridBack);
    Grid.SetDefCellMargin(4);
}

void CBOBView::ApplyColours()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    // The three pairs are the default cells of the fixed row, the fixed column and their corner.
    // They keep the standard colours, and the user's colours go to the data cells alone.
    for (const auto& [row, column] : {std::pair{TRUE, FALSE}, std::pair{FALSE, TRUE}, std::pair{TRUE, TRUE}})
        if (CGridCellBase* cell = Grid.GetDefaultCell(row, column)) {
            cell->SetBackClr(bob::DefaultBack);
            cell->SetTextClr(bob::DefaultText);
        }
    if (CGridCellBase* cell = Grid.GetDefaultCell(FALSE, FALSE)) {
        cell->SetBackClr(BackColour);
        cell->SetTextClr(TextColour);
    }
    Grid.SetGridBkColor(bob::GridBack);
    Grid.Invalidate();
}

bob::Formats CBOBView::RowFormats() const
{
    bob::Formats formats;
    const CGlobal* global = CGlobal::Instance();
    formats.moneyDecimals = global == nullptr || global->Settings.Decimals;
    formats.volume = [global](long long value) {
        // FormatVolume takes a 32-bit unsigned value, so the cast would cut a larger one and turn
        // a negative one into a huge one. 5,000,000,000 is above 4,294,967,295 and goes to the
        // 64-bit formatter instead.
        if (global == nullptr || value < 0 || value > 0xFFFFFFFFLL)
            return FormatQty64(value, true, false);
        return global->FormatVolume(static_cast<UINT>(value));
    };
    return formats;
}

CString CBOBView::HeaderText(int kind) const
{
    return kind >= 0 && kind < bob::KindCount ? LoadResString(Headers[kind]) : CString();
}

int CBOBView::KindAt(int position) const
{
    // A search of the kind-to-position map in the other direction. The test for position >= 0
    // keeps a query for -1 from matching a kind that has no column.
    for (int kind = 0; kind < bob::KindCount; ++kind)
        if (m_positions[static_cast<std::size_t>(kind)] == position && position >= 0)
            return kind;
    return -1;
}

int CBOBView::PositionOf(int kind) const
{
    return kind >= 0 && kind < bob::KindCount ? m_positions[static_cast<std::size_t>(kind)] : -1;
}

int CBOBView::RememberedWidth(int kind) const
{
    // The mode can set kinds 0 to 2 to width 0, so their real width is kept apart from the grid.
    // The other kinds have no such memory and give -1; an identity kind with no width stored yet
    // gives 70.
    if (!IsIdentity(kind))
        return -1;
    const int width = m_widths[static_cast<std::size_t>(kind)];
    return width < 0 ? DefaultIdentityWidth : width;
}

// ------------------------------------------------------------ columns

void CBOBView::BuildColumns(const std::vector<CQelColumn>& layout)
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    // This leaves a lone header row. Rows still in the lists would lose their cells here, which is
    // why ClearRows runs earlier in both mode switches and at start-up.
    Grid.DeleteAllItems();
    Grid.SetRowCount(1);
    Grid.SetFixedRowCount(1);
    if (Grid.GetRowCount() > 0)
        Grid.SetRowHeight(0, static_cast<int>(Grid.GetDefCellHeight() * 1.44));
    m_positions.fill(-1);
    for (const CQelColumn& entry : layout) {
        const int kind = entry.Id;
        // A kind out of range or already placed is passed over, so the first of two equal entries
        // wins and m_positions stays one to one.
        if (kind < 0 || kind >= bob::KindCount || m_positions[static_cast<std::size_t>(kind)] >= 0)
            continue;
        int width = entry.Width;
        // A width above 0 in the layout becomes the remembered one, even when the mode hides the
        // column. A broker name of width 90 in broker mode gets a column of width 0, and the 90
        // comes back with the next switch to symbol mode.
        if (IsIdentity(kind)) {
            int& remembered = m_widths[static_cast<std::size_t>(kind)];
            if (entry.Width > 0)
                remembered = entry.Width;
            if (remembered < 0)
                remembered = DefaultIdentityWidth;
            width = ShownInMode(kind, SymbolMode) ? remembered : 0;
        }
        const int position =
            Grid.InsertColumn(HeaderText(kind), LeftAligned(kind, SymbolMode) || kind == 0 || kind == 1 ? LeftFlags
                                                                                                        : RightFlags);
        if (position < 0)
            continue;
        m_positions[static_cast<std::size_t>(kind)] = position;
        // A negative width leaves the column at the width the grid gave it.
        if (width >= 0)
            Grid.SetColumnWidth(position, width);
        Grid.ResetScrollBars();
    }
}

std::vector<CQelColumn> CBOBView::GetColumnLayout() const
{
    // The index of an entry is its grid position. A position without a kind gets the id -1, and
    // one beyond the grid's columns the width -1.
    std::vector<CQelColumn> layout(bob::KindCount);
    for (int position = 0; position < bob::KindCount; ++position) {
        const int kind = KindAt(position);
        int width = position < Grid.GetColumnCount() ? Grid.GetColumnWidth(position) : -1;
        // A hidden identity column keeps its remembered width.
        if (IsIdentity(kind) && width == 0)
            width = RememberedWidth(kind);
        layout[static_cast<std::size_t>(position)].Set(kind, width);
    }
    return layout;
}

void CBOBView::AddGridRow(CBOBRow* row)
{
    if (row == nullptr || Grid.GetSafeHwnd() == nullptr)
        return;
    // The row goes to the end; it reaches its sorted place with the next SortRows.
    const int at = Grid.InsertRow(_T(""), -1, false, false);
    if (at < 0)
        return;
    for (int position = 0; position < Grid.GetColumnCount(); ++position) {
        const int kind = KindAt(position);
        const bool left = PositionOf(0) == position || PositionOf(1) == position;
        Grid.SetItemFormat(at, position, (left ? LeftFlags : RightFlags) | DataFlags);
        // The type is set before the cell is fetched, as the cast below would give null for a cell
        // of another class. The cell borrows the row; the lists emptied in ClearRows own it.
        Grid.SetCellType(at, position, RUNTIME_CLASS(CBOBCell));
        if (auto* cell = dynamic_cast<CBOBCell*>(Grid.GetCell(at, position))) {
            cell->Row = row;
            cell->Kind = kind;
        }
    }
}

void CBOBView::ApplyLayout(const std::vector<CQelColumn>& layout)
{
    // The columns are not moved but relabelled in place: the cells at a position get the kind that
    // now belongs there, with its header, format and width. Their row pointers stay valid, so
    // nothing has to be requested again.
    m_positions.fill(-1);
    for (int position = 0; position < Grid.GetColumnCount() && position < static_cast<int>(layout.size());
         ++position) {
        const int kind = layout[static_cast<std::size_t>(position)].Id;
        // These are the identity kinds the mode hides, the symbol in symbol mode and the name and
        // code in broker mode; their cells keep the format they have.
        const bool keep = (kind == 0 && SymbolMode) || ((kind == 1 || kind == 2) && !SymbolMode);
        const DWORD flags = LeftAligned(kind, SymbolMode) ? LeftFlags : RightFlags;
        for (int row = 0; row < Grid.GetRowCount(); ++row) {
            if (!keep)
                Grid.SetItemFormat(row, position, flags);
            if (auto* cell = dynamic_cast<CBOBCell*>(Grid.GetCell(row, position)))
                cell->Kind = kind;
        }
        Grid.SetItemText(0, position, HeaderText(kind));
        if (kind < 0 || kind >= bob::KindCount)
            continue;
        m_positions[static_cast<std::size_t>(kind)] = position;
        // GetColumnLayout puts the remembered width in the entry of a hidden identity column, so
        // using that entry directly would bring the column back into view.
        const int width = IsIdentity(kind) ? (ShownInMode(kind, SymbolMode) ? RememberedWidth(kind) : 0)
                                           : layout[static_cast<std::size_t>(position)].Width;
        if (width >= 0)
            Grid.SetColumnWidth(position, width);
    }
}

void CBOBView::MoveColumn(int from, int to)
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    // The shown identity columns' widths are remembered first.
    for (int kind = 0; kind <= 2; ++kind)
        if (ShownInMode(kind, SymbolMode))
            if (const int position = PositionOf(kind); position >= 0 && Grid.GetColumnWidth(position) > 0)
                m_widths[static_cast<std::size_t>(kind)] = Grid.GetColumnWidth(position);
    // The sort column is remembered by kind because its position may change with the move; it is
    // looked up again after ApplyLayout.
    const int sortKind = KindAt(Grid.GetSortColumn());
    std::vector<CQelColumn> layout = GetColumnLayout();
    // When no move results, the grid has not been touched yet.
    if (!MoveDroppedColumn(layout, from, to))
        return;
    ApplyLayout(layout);
    if (sortKind >= 0) {
        Grid.SetSortColumn(PositionOf(sortKind));
        SortRows();
    }
    Grid.Invalidate();
}

LRESULT CBOBView::OnColumnMoved(WPARAM, LPARAM lParam)
{
    // The message packs the old position in the low word and the new one in the high word.
    MoveColumn(LOWORD(lParam), HIWORD(lParam));
    return 0;
}

void CBOBView::SortRows()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    const int kind = KindAt(Grid.GetSortColumn());
    // Row 0 is the header, so there is something to order from three grid rows on. The kind
    // travels as the data argument that CompareBobRows receives, and the range starting at 1
    // leaves the header in place.
    if (kind >= 0 && Grid.GetRowCount() > 2)
        Grid.SortItems(&CompareBobRows, Grid.GetSortColumn(), Grid.GetSortAscending(), kind, 1, -1);
    Grid.Invalidate();
}

// ------------------------------------------------------------ rows

CBOBRow* CBOBView::RowAt(int gridRow) const
{
    // The header has no row behind it. The cells AddGridRow makes for one grid row share one
    // CBOBRow, so the first that is found answers for the line.
    if (gridRow < 1 || gridRow >= Grid.GetRowCount())
        return nullptr;
    for (int position = 0; position < Grid.GetColumnCount(); ++position)
        if (const auto* cell = dynamic_cast<const CBOBCell*>(Grid.GetCell(gridRow, position)))
            return cell->Row;
    return nullptr;
}

void CBOBView::ClearRows()
{
    if (Frame != nullptr) {
        // The release needs the symbol's name, so it is sent before Frame->Symbol is emptied.
        Frame->RequestTimeAndSales(Frame->Symbol, false);
        Frame->Symbol.Empty();
    }
    RequestRowQuotes(false);
    // The cells must go before the rows they point at are deleted, or a draw could read freed
    // memory.
    if (Grid.GetSafeHwnd() != nullptr)
        Grid.DeleteNonFixedRows();
    // The two lists own the rows. The maps hold further pointers to the same objects and are
    // merely cleared, as deleting through both would free a row twice.
    for (CBOBRow* row : BrokerList)
        delete row;
    for (CBOBRow* row : SymbolList)
        delete row;
    BrokerList.clear();
    SymbolList.clear();
    BrokerRows.clear();
    SymbolRows.clear();
}

void CBOBView::RequestRowQuotes(bool subscribe)
{
    if (Frame == nullptr)
        return;
    std::vector<CString> symbols;
    if (subscribe) {
        // Each row's symbol once, the ones already subscribed left out.
        for (const CBOBRow* row : SymbolList) {
            const CString base = CBOBFrame::SplitSymbol(row->Symbol);
            if (!base.IsEmpty() && std::find(m_subscribed.begin(), m_subscribed.end(), base) == m_subscribed.end()
                && std::find(symbols.begin(), symbols.end(), base) == symbols.end())
                symbols.push_back(base);
        }
        // The bases asked for are recorded, so that the later release names the same ones whatever
        // has happened to the rows since.
        m_subscribed.insert(m_subscribed.end(), symbols.begin(), symbols.end());
    } else {
        // The swap takes the record and empties it in one step, so a second release has nothing
        // left to name.
        symbols.swap(m_subscribed);
    }
    Frame->SendTimeAndSales(symbols, subscribe);
}

CBOBRow* CBOBView::BrokerRow(const CString& exchange, const CString& code, const CString& symbol)
{
    // The exchange is part of the key, so that one code on two exchanges gives two rows: code 7 is
    // "*_7" without an exchange code and "T_7" with T.
    const CString key = exchange + _T("_") + code;
    if (const auto found = BrokerRows.find(key); found != BrokerRows.end())
        return found->second;
    auto* row = new CBOBRow;
    const CGlobal* global = CGlobal::Instance();
    row->BrokerName = global != nullptr ? global->LookupBrokerName(symbol, code) : CString();
    row->BrokerCode = code;
    // The map serves the lookup and the list the deletion; a row missing from the list would
    // outlive ClearRows.
    BrokerRows[key] = row;
    BrokerList.push_back(row);
    AddGridRow(row);
    return row;
}

void CBOBView::OnBookReply(CQuoteRplyMsg* reply)
{
    if (reply == nullptr || Grid.GetSafeHwnd() == nullptr)
        return;
    const CQuoteItem* first = reply->GetFirstQuoteItem();
    if (first == nullptr)
        return;
    // The first item's exchange stands for the whole reply in the keys of the broker rows.
    const CString exchange = ExchangeOf(CString(first->Sym));
    // Painting is held back while rows are added. The returns lie above this line and the loop
    // skips items with continue, so the SetRedraw that turns painting on again is reached.
    Grid.SetRedraw(FALSE);
    for (const CQuoteItem* item = first; item != nullptr; item = reply->GetNextQuoteItem()) {
        if (!bob::ItemCounts(qel::quote::BrokerFlags(*item)))
            continue;
        const CString symbol(item->Sym);
        CBOBRow* row = nullptr;
        if (SymbolMode) {
            const CString code(qel::quote::BrokerCode(*item));
            if (code.IsEmpty())
                continue;
            row = BrokerRow(exchange, code, symbol);
        } else {
            if (symbol.IsEmpty())
                continue;
            // Symbol rows are keyed by the item's symbol as it comes, exchange code included, and
            // OnQuote looks them up by the quote's symbol in the same way.
            if (const auto found = SymbolRows.find(symbol); found != SymbolRows.end()) {
                row = found->second;
            } else {
                row = new CBOBRow;
                row->Symbol = symbol;
                SymbolRows[symbol] = row;
                SymbolList.push_back(row);
                AddGridRow(row);
            }
        }
        bob::Side buy, sell;
        buy.trades = qel::quote::BrokerBuyTrades(*item);
        buy.value = qel::quote::BrokerBuyValue(*item);
        buy.average = qel::quote::BrokerBuyAverage(*item);
        // A negative quantity counts as 0, so it cannot turn the row's sums round.
        buy.qty = std::max(0, qel::quote::BrokerBuyQty(*item));
        sell.trades = qel::quote::BrokerSellTrades(*item);
        sell.value = qel::quote::BrokerSellValue(*item);
        sell.average = qel::quote::BrokerSellAverage(*item);
        sell.qty = std::max(0, qel::quote::BrokerSellQty(*item));
        // A reply carries totals, not changes. Copying them over the row replaces what OnQuote has
        // added since the last reply, where adding them would count those trades twice.
        bob::CopyItem(*row, buy, sell);
    }
    // The trades of the first reply's symbols after the switch; rows that
    // later replies add change only with the 20-second replies.
    if (!SymbolMode && !QuotesRequested) {
        RequestRowQuotes(true);
        QuotesRequested = true;
    }
    Grid.SetRedraw(TRUE, TRUE);
    Grid.ResetScrollBars();
    SortRows();
}

void CBOBView::OnQuote(CQuoteMsg* quote)
{
    CGlobal* global = CGlobal::Instance();
    if (quote == nullptr || global == nullptr || Frame == nullptr)
        return;
    // Trades are taken up after the first reply, whose totals they continue. The quote must also
    // come from an exchange that passes and hold a valid last trade; a size of 0 is let through
    // and still raises the number of trades.
    if (!qel::swlist::ExchangePasses(*global, quote->ExchangeId) || !Frame->ReplyReceived
        || (quote->Valid1 & CQuoteMsg::LastValid) == 0 || quote->LastSize < 0)
        return;
    const CString symbol(quote->Sym);
    const CString buyer(qel::quote::BuyingBroker(*quote)), seller(qel::quote::SellingBroker(*quote));
    const long long size = quote->LastSize;
    const double price = quote->LastPrice;
    if (SymbolMode) {
        // The quote must match the text that SubscribeSymbol took from the box.
        if (symbol != SymbolText)
            return;
        CString base;
        const CString exchange = ExchangeOf(symbol, &base);
        // Buyer and seller are booked apart, and a broker not yet in the book gets a new row. When
        // one broker is on both sides of a trade of 100, its row gains 100 bought and 100 sold:
        // the balance stays and the total rises by 200.
        if (!buyer.IsEmpty())
            bob::AddTrade(*BrokerRow(exchange, buyer, base), true, size, price);
        if (!seller.IsEmpty())
            bob::AddTrade(*BrokerRow(exchange, seller, base), false, size, price);
        return;
    }
    const auto found = SymbolRows.find(symbol);
    // In broker mode a trade adds no row; a symbol enters the book through a reply.
    if (found == SymbolRows.end() || BrokerCode.IsEmpty())
        return;
    if (buyer == BrokerCode)
        bob::AddTrade(*found->second, true, size, price);
    if (seller == BrokerCode)
        bob::AddTrade(*found->second, false, size, price);
}

void CBOBView::RefreshBrokerNames()
{
    const CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // The rows of broker mode carry no broker name, so the list of symbol mode is enough.
    for (CBOBRow* row : BrokerList)
        row->BrokerName = global->LookupBrokerName(SymbolText, row->BrokerCode);
    Grid.Invalidate();
}

// ------------------------------------------------------------ modes

void CBOBView::ChangeSymbol(const CString& text)
{
    QuotesRequested = false;
    // With an empty text the box keeps its content, and SubscribeSymbol below then reads what the
    // user typed there.
    if (!text.IsEmpty() && SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetWindowText(text);
    Grid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    // Read while the old columns still stand, because BuildColumns deletes them together with the
    // widths the user has set.
    const std::vector<CQelColumn> layout = GetColumnLayout();
    ClearRows();
    // Set before BuildColumns, which decides by the mode which identity columns are shown.
    SymbolMode = true;
    BrokerBox.SetWindowText(_T(""));
    SetDlgItemText(bob::BrokerNameId, _T(""));
    BuildColumns(layout);
    SubscribeSymbol();
}

void CBOBView::SubscribeSymbol()
{
    CString symbol;
    SymbolBox.GetWindowText(symbol);
    if (!symbol.IsEmpty() && Frame != nullptr) {
        // OnQuote filters by SymbolText, so it is set before the trades are requested.
        SymbolText = symbol;
        Frame->RequestTimeAndSales(symbol, true);
        Frame->SubscribeBook(symbol);
    }
    CGlobal* global = CGlobal::Instance();
    // The link group is told only when its number is above 0.
    if (global != nullptr && Frame != nullptr && Frame->LinkGroup > 0)
        global->Services.BroadcastLinkSymbol(symbol, CString(), Frame->LinkGroup, nullptr, Frame);
}

void CBOBView::ShowBroker()
{
    Grid.SetSelectedRange(-1, -1, -1, -1, FALSE);
    // The steps keep the order of ChangeSymbol: the layout before the rows and columns go, the
    // mode before the columns are rebuilt.
    const std::vector<CQelColumn> layout = GetColumnLayout();
    ClearRows();
    SymbolMode = false;
    // The next reply then subscribes to the trades of its symbols; without the reset a second
    // broker's rows would get no trades.
    QuotesRequested = false;
    SymbolBox.SetWindowText(_T(""));
    SymbolText.Empty();
    BuildColumns(layout);
    // OnQuote compares buyer and seller with this member, so it is read before the book is
    // requested. An empty code leaves the grid empty and sends nothing.
    BrokerBox.GetWindowText(BrokerCode);
    BrokerBox.SetFocus();
    const CGlobal* global = CGlobal::Instance();
    SetDlgItemText(bob::BrokerNameId,
                   global != nullptr ? global->LookupBrokerName(_T("XXX.BR"), BrokerCode) : CString());
    if (!BrokerCode.IsEmpty() && Frame != nullptr)
        Frame->RequestBrokerBook(BrokerCode);
}

void CBOBView::OnSymbolChosen()
{
    // With no entry selected the text stays empty, and ChangeSymbol works with what stands in the
    // box.
    const int selected = SymbolBox.GetCurSel();
    CString text;
    if (selected >= 0)
        SymbolBox.GetLBText(selected, text);
    ChangeSymbol(text);
}

void CBOBView::OnRowDoubleClick(int gridRow)
{
    const CBOBRow* row = RowAt(gridRow);
    if (row == nullptr)
        return;
    // A double click crosses over to the other mode: a broker's row opens that broker's symbols, a
    // symbol's row that symbol's brokers.
    if (SymbolMode) {
        BrokerBox.SetWindowText(row->BrokerCode);
        ShowBroker();
    } else {
        // A copy is needed because ChangeSymbol deletes this row through ClearRows while the text
        // is still in use.
        const CString symbol = row->Symbol;
        ChangeSymbol(symbol);
    }
}

// ------------------------------------------------------------ settings

void CBOBView::LoadSettings()
{
    const CString ini = Ini();
    const CGlobal* global = CGlobal::Instance();
    const CString section = Frame != nullptr ? Frame->SectionName : CString(_T("BookOfBrokers-0"));
    BackColour = GetPrivateProfileColor(section, _T("SkinBackColor"), bob::DefaultBack, ini);
    TextColour = GetPrivateProfileColor(section, _T("SkinTextColor"), bob::DefaultText, ini);
    if (Frame != nullptr && global != nullptr) {
        CString link = GetPrivateProfileString(section, _T("LinkGroup"), _T("0"), global->LastStateIni);
        // Text that is not a number gives 0, and a negative number is raised to 0.
        Frame->LinkGroup = std::max(0, static_cast<int>(std::wcstol(link.GetString(), nullptr, 10)));
    }
    LOGFONT font{};
    bool haveFont = false;
    {
        // The inner block gives the device context back as soon as the font has been read.
        CClientDC dc(this);
        haveFont = ReadProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    // A section without a font takes the program's.
    if (!haveFont && global != nullptr && global->Font != nullptr && global->Font->GetSafeHandle() != nullptr)
        haveFont = global->Font->GetLogFont(&font) != 0;
    if (haveFont) {
        // A CFont must be empty before a new font is created in it. Its LOGFONT then goes to the
        // default cells of the data rows and of the header.
        Font.DeleteObject();
        if (Font.CreateFontIndirect(&font))
            for (BOOL fixedRow : {FALSE, TRUE})
                if (CGridCellBase* cell = Grid.GetDefaultCell(fixedRow, FALSE))
                    cell->SetFont(&font);
    }
    std::vector<CQelColumn> layout(bob::KindCount);
    // The starting layout is the kinds in their own order, 60 wide; what the profile does not
    // replace stays so.
    for (int i = 0; i < bob::KindCount; ++i)
        layout[static_cast<std::size_t>(i)].Set(i, 60);
    ReadProfileColumnIds(section, _T("Columns"), _T(""), ini, layout.data(), bob::KindCount);
    ReadProfileColumnWidths(section, _T("ColWidths"), ini, layout.data(), bob::KindCount);
    // A list naming a kind twice, or one outside the kinds, is not a layout.
    std::vector<bool> seen(bob::KindCount, false);
    bool valid = true;
    for (const CQelColumn& entry : layout) {
        // The range is tested before the id is used as an index, and valid stays false once an
        // entry has failed. The ids 0, 1, 1 fail at the third entry, as kind 1 has been seen.
        valid = valid && entry.Id >= 0 && entry.Id < bob::KindCount && !seen[static_cast<std::size_t>(entry.Id)];
        if (valid)
            seen[static_cast<std::size_t>(entry.Id)] = true;
    }
    // A refused list puts the kinds back in their own order, while the widths stay with their
    // positions.
    if (!valid)
        for (int i = 0; i < bob::KindCount; ++i)
            layout[static_cast<std::size_t>(i)].Id = i;
    BuildColumns(layout);
}

void CBOBView::SaveSettings()
{
    const CGlobal* global = CGlobal::Instance();
    if (Frame == nullptr || global == nullptr)
        return;
    const CString ini = Ini();
    const CString section = Frame->SectionName;
    CString bars;
    // The first two numbers tell whether the frame has a caption and a menu: "1,0,0,0" is a frame
    // with a caption and no menu. A frame without a window gives zeros.
    bars.Format(_T("%d,%d,0,0"), Frame->GetSafeHwnd() != nullptr && (Frame->GetStyle() & WS_CAPTION) != 0 ? 1 : 0,
                Frame->GetSafeHwnd() != nullptr && Frame->GetMenu() != nullptr ? 1 : 0);
    WritePrivateProfileString(section, _T("ControlBars"), bars, ini);
    WritePrivateProfileColor(section, _T("SkinBackColor"), BackColour, ini);
    WritePrivateProfileColor(section, _T("SkinTextColor"), TextColour, ini);
    CString link;
    link.Format(_T("%d"), Frame->LinkGroup);
    WritePrivateProfileString(section, _T("LinkGroup"), link, ini);
    Frame->SaveWindowPos();
    // Without a symbol nothing is written, and the section keeps the one saved before.
    if (!Frame->Symbol.IsEmpty())
        WritePrivateProfileString(section, _T("Symbol"), global->JoinSymbolExchange(Frame->Symbol, Frame->ExchangeCode),
                                  ini);
    if (Font.GetSafeHandle() != nullptr) {
        LOGFONT font{};
        Font.GetLogFont(&font);
        CClientDC dc(this);
        WriteProfileFont(section, ini, font, dc.GetSafeHdc(), _T(""));
    }
    // The layout holds the remembered widths of hidden identity columns, so saving in one mode
    // does not store a 0 for a column the other mode shows.
    const std::vector<CQelColumn> layout = GetColumnLayout();
    WriteProfileColumnIds(section, _T("Columns"), ini, layout.data(), bob::KindCount);
    WriteProfileColumnWidths(section, _T("ColWidths"), ini, layout.data(), bob::KindCount, true);
}

// ------------------------------------------------------------ outgoing text

CString CBOBView::BuildClipboardText(const std::function<void()>& perRow) const
{
    const bob::Formats formats = RowFormats();
    CString text;
    CString header;
    for (int position = 0; position < Grid.GetColumnCount(); ++position)
        if (Grid.GetColumnWidth(position) > 0)
            header += _T("\t") + Grid.GetItemText(0, position);
    // A tab is put in front of each header, so the one at the start has to go.
    header.TrimLeft(_T('\t'));
    text = header + _T("\r\n");
    for (int gridRow = 1; gridRow < Grid.GetRowCount(); ++gridRow) {
        const CBOBRow* row = RowAt(gridRow);
        if (row == nullptr)
            continue;
        // Called for selected and unselected rows alike, so the progress follows the rows passed
        // and not the lines written.
        if (perRow)
            perRow();
        CString line;
        for (int position = 0; position < Grid.GetColumnCount(); ++position) {
            // The selection is tested cell by cell. A row without a selected visible cell leaves
            // its line empty and is dropped below.
            if (Grid.GetColumnWidth(position) < 1 || !Grid.IsCellSelected(gridRow, position))
                continue;
            const CString value = bob::ExportText(KindAt(position), *row, formats);
            // The blank for an empty value keeps the columns in step. TrimLeft removes leading
            // tabs in a row, so an empty first cell before a 5 would shrink from two tabs and "5"
            // to "5" alone, and the value would move one column to the left.
            line += _T("\t") + (value.IsEmpty() ? CString(_T(" ")) : value);
        }
        if (line.IsEmpty())
            continue;
        line.TrimLeft(_T('\t'));
        text += line + _T("\r\n");
    }
    return text;
}

bool CBOBView::ExportToFile(const CString& path, const std::function<void()>& perRow)
{
    // Written whole into a file beside the target, then renamed over it: a
    // failed write leaves no half file.
    const CString temporary = path + _T(".part");
    std::string bytes = qel::detail::EncodeText(qel::detail::TextEncoding::Utf16Le, BuildClipboardText(perRow));
    // Two zero bytes end the file with a UTF-16 null character.
    bytes.append(2, '\0');
    CFile file;
    if (!file.Open(temporary, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return false;
    try {
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        // Closing can fail as writing can, so it belongs inside the try.
        file.Close();
    } catch (CFileException* error) {
        error->Delete();
        // Abort closes the file without throwing; Windows would otherwise refuse to delete a file
        // this program still holds open.
        file.Abort();
        DeleteFile(temporary);
        return false;
    }
    // The target is replaced only here, with the text complete. If the rename fails, the former
    // target stays and the temporary file is removed.
    if (!MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(temporary);
        return false;
    }
    return true;
}

void CBOBView::RunExport(bool all)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    // Both exports write the selection, so exporting everything begins by selecting everything.
    if (all)
        OnSelectAll();
    // OFN_NOCHANGEDIR matters because the template's ini path is relative to the current
    // directory, which the dialog could otherwise change.
    CFileDialog dialog(FALSE, LoadResString(IDS_BOB_TEXT_DEFAULT), LoadResString(IDS_BOB_TEXT_NAME),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, LoadResString(IDS_BOB_TEXT_FILTER),
                       this);
    if (global->DoModalDialog(&dialog, false) != IDOK)
        return;
    CString caption;
    Frame->GetWindowText(caption);
    // The target must be writable before anything is built.
    const CString path = dialog.GetPathName();
    CFile probe;
    if (!probe.Open(path + _T(".part"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary)) {
        ShowAppMessageBox(this, LoadResString(IDS_BOB_EXPORT_OPEN), caption, MB_ICONWARNING);
        return;
    }
    // Closed again before ExportToFile opens the same name.
    probe.Abort();
    Progress.reset();
    Progress = std::make_unique<CProgressWnd>();
    if (Progress->Create(this, LoadResString(IDS_BOB_EXPORT_TITLE))) {
        // The range is shared out among the grid's rows: with 250 rows a step is 400. The max
        // keeps an empty grid from dividing by zero.
        Progress->SetRange(0, 100000, 100000 / std::max(1, Grid.GetRowCount()));
        Progress->SetText(LoadResString(IDS_BOB_EXPORTING));
        Progress->Show();
    }
    const bool written = ExportToFile(path, [this] {
        // The export goes on without a progress window if that could not be created.
        if (Progress != nullptr && Progress->GetSafeHwnd() != nullptr)
            Progress->StepIt();
    });
    if (Progress != nullptr && Progress->GetSafeHwnd() != nullptr)
        Progress->Hide();
    Progress.reset();
    if (written)
        ShowAppMessageBox(this, LoadResString(IDS_BOB_EXPORTED), caption, MB_ICONINFORMATION);
    else
        ShowAppMessageBox(this, LoadResString(IDS_BOB_EXPORT_FAILED), caption, MB_ICONWARNING);
}

void CBOBView::OnExportAll() { RunExport(true); }
void CBOBView::OnExportSelected() { RunExport(false); }
// Row 0 is the header, so data begins with a count of 2.
void CBOBView::OnUpdateExportAll(CCmdUI* pCmdUI) { pCmdUI->Enable(Grid.GetRowCount() > 1); }
void CBOBView::OnUpdateNeedsSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(Grid.GetSelectedCount() > 0); }

void CBOBView::OnCopy()
{
    if (Grid.GetSelectedCount() > 0)
        qel::gui::SetClipboardText(BuildClipboardText(), GetSafeHwnd());
}

void CBOBView::OnSelectAll()
{
    // The selection starts at row 1 to leave the header out.
    if (Grid.GetRowCount() > 1 && Grid.GetColumnCount() > 0)
        Grid.SetSelectedRange(1, 0, Grid.GetRowCount() - 1, Grid.GetColumnCount() - 1, TRUE);
    // The flag makes the next click on a data row, seen in OnNotify, cut the selection down to
    // that row.
    SelectAll = true;
}

void CBOBView::OnUpdateSelectAll(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ------------------------------------------------------------ dialogs

void CBOBView::OnBrokerCodes()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CBrokerCodeListDlg dialog(global);
    dialog.DoModal();
}

void CBOBView::OnBrokerLookup()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CBrokerCodeLookupDlg dialog(this);
    if (global->DoModalDialog(&dialog, true) != IDOK)
        return;
    // ShowBroker reads the code from the box, so the chosen one is put there first, as if it had
    // been typed.
    BrokerBox.SetWindowText(dialog.SelectedBrokerCode);
    ShowBroker();
}

void CBOBView::OnSettings()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || Frame == nullptr)
        return;
    CBOBSettingsDlg dialog(Frame);
    dialog.BackColour = BackColour;
    dialog.TextColour = TextColour;
    LOGFONT font{};
    // Both fonts are built anew from their LOGFONT, so the dialog owns its objects and can free
    // them without touching the program's font or the view's. If creation fails the pointer is
    // reset to null, which the dialog accepts as no font.
    if (global->Font != nullptr && global->Font->GetSafeHandle() != nullptr && global->Font->GetLogFont(&font)) {
        dialog.DefaultFont = std::make_unique<CFont>();
        if (!dialog.DefaultFont->CreateFontIndirect(&font))
            dialog.DefaultFont.reset();
    }
    if (Font.GetSafeHandle() != nullptr && Font.GetLogFont(&font)) {
        dialog.Font = std::make_unique<CFont>();
        if (!dialog.Font->CreateFontIndirect(&font))
            dialog.Font.reset();
    }
    if (global->DoModalDialog(&dialog, true) == IDOK)
        ApplySettings(dialog);
}

void CBOBView::ApplySettings(const CBOBSettingsDlg& dialog)
{
    BackColour = dialog.BackColour;
    TextColour = dialog.TextColour;
    LOGFONT font{};
    if (dialog.Font != nullptr && dialog.Font->GetSafeHandle() != nullptr && Font.GetSafeHandle() != nullptr
        && dialog.Font->GetLogFont(&font)) {
        Font.DeleteObject();
        Font.CreateFontIndirect(&font);
        for (BOOL fixedRow : {FALSE, TRUE})
            if (CGridCellBase* cell = Grid.GetDefaultCell(fixedRow, FALSE))
                cell->SetFont(&font);
        // The new font's heights; hidden rows stay hidden.
        Grid.SetRedraw(FALSE);
        // Measured after the cells have the new font. The header row is a quarter higher than the
        // data rows: 25 where they have 20.
        const int height = Grid.GetDefCellHeight();
        if (Grid.GetRowCount() > 0)
            Grid.SetRowHeight(0, static_cast<int>(height * 1.25));
        for (int row = 1; row < Grid.GetRowCount(); ++row)
            if (Grid.GetRowHeight(row) > 0 && Grid.GetRowHeight(row) != height)
                Grid.SetRowHeight(row, height);
        Grid.SetRedraw(TRUE, TRUE);
    }
    ApplyColours();
    for (int position = 0; position < bob::KindCount && position < static_cast<int>(dialog.Columns.size());
         ++position) {
        // The entries follow the grid's positions, as the dialog listed the columns from left to
        // right. A width of 0 hides an unchecked column.
        const int width = dialog.Columns[static_cast<std::size_t>(position)].Width;
        if (width >= 0 && position < Grid.GetColumnCount())
            Grid.SetColumnWidth(position, width);
    }
    // The identity columns the mode hides stay hidden.
    for (int kind = 0; kind <= 2; ++kind)
        if (!ShownInMode(kind, SymbolMode) && PositionOf(kind) >= 0)
            Grid.SetColumnWidth(PositionOf(kind), 0);
    Grid.Invalidate();
    // Saving comes last because it reads the widths back from the grid.
    SaveSettings();
}

// ------------------------------------------------------------ mouse, layout

BOOL CBOBView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && wParam == bob::GridId) {
        // The structure is read as a cell notification only once the sender is known to be the
        // grid, since other controls send other data.
        const auto* cell = reinterpret_cast<const GV_CELLNOTIFY*>(lParam);
        if (header->code == LVN_COLUMNCLICK) {
            SortRows();
        } else if (header->code == NM_DBLCLK && cell->row >= 1) {
            OnRowDoubleClick(cell->row);
            return TRUE;
        } else if (header->code == NM_CLICK && cell->row >= 1 && SelectAll) {
            SelectAll = false;
            Grid.SetSelectedRange(cell->row, 0, cell->row, Grid.GetColumnCount() - 1, TRUE);
        } else if (header->code == NM_RCLICK) {
            CPoint screen;
            GetCursorPos(&screen);
            GridRightRelease(screen, cell->row);
        } else if (header->code == LVN_BEGINDRAG) {
            DragUnicodeText(BuildDragText());
        }
    }
    return CFormView::OnNotify(wParam, lParam, pResult);
}

BOOL CBOBView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    CGlobal* global = CGlobal::Instance();
    const auto focus = [this, global] {
        if (global != nullptr && Frame != nullptr) {
            CString text;
            SymbolBox.GetWindowText(text);
            global->Services.SendSymbolToFocusWindows(nullptr, Frame, text);
        }
    };
    // Only code 30 is the window's own; 27 and the rest are the frame's.
    if (RunWindowHotKey(LOWORD(wParam), lParam, Frame, nullptr, focus))
        return TRUE;
    // The grid hands on its right press, its moves and its left press.
    const UINT code = HIWORD(wParam);
    // The window handle is compared as well as the id: a command from a menu carries no window, so
    // one with the same low word is not taken for a mouse message.
    if (LOWORD(wParam) == bob::GridId && Grid.GetSafeHwnd() != nullptr
        && lParam == reinterpret_cast<LPARAM>(Grid.GetSafeHwnd())
        && (code == WM_RBUTTONDOWN || code == WM_MOUSEMOVE || code == WM_LBUTTONDOWN)) {
        CPoint screen;
        GetCursorPos(&screen);
        if (code == WM_RBUTTONDOWN)
            GridRightPress(screen);
        else if (code == WM_MOUSEMOVE)
            GridPointerMove(screen);
        else
            GridLeftPress(screen);
        return TRUE;
    }
    return CFormView::OnCommand(wParam, lParam);
}

void CBOBView::GridRightPress(CPoint screen)
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    m_drag.Press(Grid, Frame, screen);
    // m_drag also serves right presses on the view itself. The flag records that this press began
    // on the grid, and the grid's moves and releases are ignored without it.
    m_gridDrag = true;
}

void CBOBView::GridPointerMove(CPoint screen)
{
    if (m_gridDrag)
        m_drag.Move(screen);
}

void CBOBView::GridLeftPress(CPoint screen)
{
    if (!m_gridDrag)
        return;
    // A left press ends the drag. With the flag cleared, the right release that follows does not
    // release m_drag a second time.
    m_gridDrag = false;
    m_drag.Release(screen);
}

int CBOBView::GridRightRelease(CPoint screen, int row)
{
    // Without a press seen (a drag the left button ended) the release is a
    // click.
    bool click = true;
    if (m_gridDrag) {
        m_gridDrag = false;
        // Release returns true when the button was let go without a drag, and a menu opens in that
        // case alone.
        click = m_drag.Release(screen);
    }
    // The result is 0 when no menu opens, 1 for the menu of a data row and 2 for the caption menu,
    // which a click on the header row gets. A negative row lies outside the cells and gives 0.
    if (!click || row < 0)
        return 0;
    if (row >= 1) {
        ShowRowMenu(screen);
        return 1;
    }
    ShowCaptionMenu(screen);
    return 2;
}

// ------------------------------------------------------------ drag and drop

CString CBOBView::BuildDragText() const
{
    if (Grid.GetSafeHwnd() == nullptr || Grid.GetSelectedCount() <= 0)
        return CString();
    // In symbol mode the rows are brokers and go out as the text of the selected cells. In broker
    // mode they are symbols and go out as an encoded symbol list, which takes a row when its
    // symbol cell is selected.
    if (SymbolMode)
        return BuildClipboardText();
    CDragAndDropInfo info;
    const int position = PositionOf(0);
    for (int gridRow = 1; gridRow < Grid.GetRowCount() && position >= 0; ++gridRow)
        if (const CBOBRow* row = RowAt(gridRow); row != nullptr && !row->Symbol.IsEmpty()
                                                 && Grid.IsCellSelected(gridRow, position))
            info.m_SymList.AddTail(row->Symbol);
    return info.IncodeFixString();
}

void CBOBView::DragSymbolOut()
{
    // ShowBroker empties SymbolText, so in broker mode there is no symbol to drag.
    if (SymbolText.IsEmpty())
        return;
    CDragAndDropInfo info;
    info.m_SymList.AddTail(SymbolText);
    DragUnicodeText(info.IncodeFixString());
}

bool CBOBView::DropSymbolText(const CString& text)
{
    CString symbol = DroppedSymbol(text);
    symbol.Trim();
    // Text that yields no symbol is refused before ChangeSymbol could clear the present book.
    if (symbol.IsEmpty())
        return false;
    ChangeSymbol(symbol);
    return true;
}

BOOL CBOBView::PreTranslateMessage(MSG* pMsg)
{
    // A press in the symbol box's edit (the box's child) drags the symbol.
    if (pMsg->message == WM_LBUTTONDOWN && pMsg->hwnd != nullptr && SymbolBox.GetSafeHwnd() != nullptr
        && ::GetParent(pMsg->hwnd) == SymbolBox.GetSafeHwnd())
        DragSymbolOut();
    // The press is still passed on after the drag, so the edit keeps its usual click.
    return CFormView::PreTranslateMessage(pMsg);
}

// Entering and hovering accept whatever is dragged; whether it holds readable text is found out in
// OnDrop.
DWORD CBOBView::OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

DWORD CBOBView::OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_COPY; }

BOOL CBOBView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    return DropSymbolText(text) ? TRUE : FALSE;
}

void CBOBView::ShowCaptionMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(bob::MenuId))
        return;
    CMenu popup, system;
    popup.CreatePopupMenu();
    BuildSystemMenu(system);
    // A submenu missing from the resource merely leaves its entry out.
    if (CMenu* actions = source.GetSubMenu(0))
        popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(actions->GetSafeHmenu()), LoadResString(2613));
    if (CMenu* view = source.GetSubMenu(2))
        popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(view->GetSafeHmenu()), LoadResString(2614));
    popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(system.GetSafeHmenu()), LoadResString(2615));
    popup.AppendMenu(MF_STRING, bob::ExitCommand, LoadResString(2616));
    popup.AppendMenu(MF_STRING, 57665, LoadResString(2617));
    // The chosen command is sent to the frame, or to the view when there is none; the row menu
    // below sends its commands to the view.
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, Frame != nullptr ? static_cast<CWnd*>(Frame) : this);
}

void CBOBView::ShowRowMenu(CPoint screen)
{
    CMenu menu;
    if (!menu.LoadMenu(bob::RowMenuId))
        return;
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

LRESULT CBOBView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    // Checking at idle time catches typing in the box as well as a change of the frame's symbol,
    // without a call at each place that can cause one.
    UpdateSymbolBoxColour();
    return 0;
}

void CBOBView::UpdateSymbolBoxColour()
{
    if (SymbolBox.GetSafeHwnd() == nullptr)
        return;
    CString text;
    SymbolBox.GetWindowText(text);
    // Text in the box that is not the frame's symbol is marked as pending, so the user sees that
    // the grid does not belong to it yet.
    const COLORREF colour = Frame != nullptr && text != Frame->Symbol && !(text.IsEmpty() && Frame->Symbol.IsEmpty())
                                ? bob::PendingBack
                                : bob::DefaultBack;
    if (colour != BoxColour) {
        // Stored before the redraw, because RDW_UPDATENOW paints at once and OnCtlColor reads this
        // member. The comparison above keeps the box from being redrawn at each idle pass.
        BoxColour = colour;
        SymbolBox.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

HBRUSH CBOBView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    const HWND hwnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
    // The box and its inner edit are separate windows and ask for their colours separately, so
    // both are matched.
    if (hwnd != nullptr && (hwnd == SymbolBox.GetSafeHwnd() || hwnd == SymbolBox.m_edit.GetSafeHwnd())) {
        pDC->SetTextColor(bob::DefaultText);
        pDC->SetBkColor(BoxColour);
        // The system uses the returned brush after this call and does not take it over, so it
        // lives in a member. It is made anew when the colour has changed.
        if (m_boxBrush.GetSafeHandle() == nullptr || m_brushColour != BoxColour) {
            m_boxBrush.DeleteObject();
            m_boxBrush.CreateSolidBrush(BoxColour);
            m_brushColour = BoxColour;
        }
        return reinterpret_cast<HBRUSH>(m_boxBrush.GetSafeHandle());
    }
    // The band's labels on its dark ground, the broker box as the symbol
    // box at rest.
    const bool brokerBox = hwnd != nullptr && hwnd == BrokerBox.GetSafeHwnd();
    if (nCtlColor == CTLCOLOR_STATIC || brokerBox) {
        CBrush& ground = brokerBox ? m_editBrush : m_bandBrush;
        const COLORREF colour = brokerBox ? bob::DefaultBack : bob::GridBack;
        // The colours of these two brushes do not change, so each is created once and kept.
        if (ground.GetSafeHandle() == nullptr)
            ground.CreateSolidBrush(colour);
        pDC->SetTextColor(bob::DefaultText);
        pDC->SetBkColor(colour);
        return reinterpret_cast<HBRUSH>(ground.GetSafeHandle());
    }
    return brush;
}

void CBOBView::OnRButtonDown(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // m_drag works with screen points, here as in GridRightPress, so the client point is converted
    // first.
    m_drag.Press(*this, Frame, screen);
    CFormView::OnRButtonDown(nFlags, point);
}

void CBOBView::OnMouseMove(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A move that belongs to a drag is used up here and does not reach the base class.
    if (!m_drag.Move(screen))
        CFormView::OnMouseMove(nFlags, point);
}

void CBOBView::OnRButtonUp(UINT nFlags, CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    // A release without a drag: the caption menu.
    if (m_drag.Release(screen))
        ShowCaptionMenu(screen);
    CFormView::OnRButtonUp(nFlags, point);
}

void CBOBView::FitGrid()
{
    if (Grid.GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // The grid takes the client area below the band; a window lower than the band gives it a
    // height of 0 and not a negative one.
    Grid.MoveWindow(0, bob::BandHeight, client.Width(), std::max(0, client.Height() - bob::BandHeight));
}

void CBOBView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    m_backgroundErased = false;
    // The base class can show scroll bars when the window is smaller than the form. They are
    // hidden before FitGrid measures the client area, which they would narrow.
    ShowScrollBar(SB_BOTH, FALSE);
    FitGrid();
}

BOOL CBOBView::OnEraseBkgnd(CDC* pDC)
{
    // The view fills its own background once after a resize, which clears the flag; later erase
    // messages go to the base class.
    if (m_backgroundErased)
        return CFormView::OnEraseBkgnd(pDC);
    FillViewBackground(*this, *pDC, {&Grid}, bob::GridBack);
    m_backgroundErased = true;
    return TRUE;
}
