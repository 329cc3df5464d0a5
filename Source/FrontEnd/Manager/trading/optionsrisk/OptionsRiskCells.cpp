// The options risk view's columns, cell texts and colours, the row
// painting, the totals list kept in step with the list, and Copy.
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskView.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/optionsrisk/OptionsRiskFrame.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/SystemDrawing.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Defines the view's columns and turns a row into text, a number or a colour for each of them.
// DrawRow, BuildCopyText and PrintLayout all take their texts from GetCellText, so screen,
// clipboard and print agree, while filter conditions use the unrounded GetCellValue. Column
// numbers are positions in the Columns table, and the switches in these methods depend on that
// order. The totals row goes through the same methods and is recognised by the address of
// m_totalsRow. Painting relies on m_widths, which ReadColumnLayout refreshes from the list
// control.
struct ColumnInfo {
    // Id of the string resource; ColumnTitle falls back to the English text when it loads empty.
    UINT title;
    LPCTSTR english;
    // Decides the alignment given to the list column in BuildColumns; the painted and printed
    // cells ask ColumnAlignment instead.
    int align;
    // Width in pixels when none is saved. Zero keeps the column present but out of sight.
    int width;
};

// The position in this table is the column number used throughout, also in saved widths and
// orders. Inserting an entry in the middle would shift the case labels and the ranges in
// IsMoneyColumn.
constexpr ColumnInfo Columns[COptionsRiskView::DataColumns] = {
    {2619, _T("Sym"), DT_LEFT, 60},         {2729, _T("Acct"), DT_LEFT, 60},
    {6276, _T("Pos Delta"), DT_RIGHT, 60},  {3842, _T("$Real"), DT_RIGHT, 60},
    {6282, _T("$Unreal"), DT_RIGHT, 60},    {6283, _T("$Total P/L"), DT_RIGHT, 0},
    {6325, _T("$Daily P/L"), DT_RIGHT, 0},  {6264, _T("Volatility"), DT_RIGHT, 0},
    {6326, _T("AH"), DT_LEFT, 0},           {6277, _T("Pos Gamma"), DT_RIGHT, 0},
    {6278, _T("Pos Theta"), DT_RIGHT, 0},   {2834, _T("Last"), DT_RIGHT, 0},
    {2835, _T("Chg"), DT_RIGHT, 0},
};

// Must name the same columns as the cases of MoneyOf: one listed here without a case there would
// show as a zero amount.
bool IsMoneyColumn(int column) { return (column >= 2 && column <= 6) || column == 9 || column == 10; }

double MoneyOf(const CItemInfo& item, int column)
{
    switch (column) {
    case 2: return item.PosDelta;
    case 3: return item.RealPl;
    case 4: return item.UnrealPl;
    case 5: return item.TotalPl;
    case 6: return item.DailyPl;
    case 9: return item.PosGamma;
    case 10: return item.PosTheta;
    default: return 0;
    }
}

// The station may show the record's exchange data.
bool QuoteShown(const CQuoteInfo* quote, const CGlobal& g)
{
    // A null record counts as not shown, so callers may dereference the record once this function
    // has returned true.
    if (quote == nullptr)
        return false;
    bool first = false, second = false;
    g.StationCfg.GetExchangeAccess(quote->ExchangeId, first, second);
    return first;
}

} // namespace

CString COptionsRiskView::ColumnTitle(int column)
{
    // The filler column lies past DataColumns and gets an empty title.
    if (column < 0 || column >= DataColumns)
        return CString();
    const CString loaded = LoadResString(Columns[column].title);
    return loaded.IsEmpty() ? CString(Columns[column].english) : loaded;
}

int COptionsRiskView::ColumnAlignment(int column)
{
    return column == 0 || column == 1 || column >= DataColumns ? DT_LEFT : DT_RIGHT;
}

int COptionsRiskView::DefaultWidth(int column)
{
    // Any column outside the table, the filler included, gets 70.
    return column >= 0 && column < DataColumns ? Columns[column].width : 70;
}

void COptionsRiskView::BuildColumns(CListCtrl& list)
{
    // The same method serves the view's own list and other lists. Only the view's own list touches
    // the header, the width array and the m_columnsBuilt flag.
    const bool own = &list == &GetListCtrl();
    if (CHeaderCtrl* header = list.GetHeaderCtrl())
        for (int i = header->GetItemCount(); i > 0; --i)
            list.DeleteColumn(0);
    if (own) {
        if (m_header.GetSafeHwnd() != nullptr)
            m_header.ClearFiltered();
        // Stays false while the columns are incomplete and becomes true only once all of them, the
        // filler included, are in place.
        m_columnsBuilt = false;
    }
    for (int column = 0; column < DataColumns; ++column) {
        const int saved = m_savedWidths[static_cast<std::size_t>(column)];
        const int format = Columns[column].align == DT_LEFT ? LVCFMT_LEFT : LVCFMT_RIGHT;
        // A saved width of 0 is respected and keeps the column hidden; only a negative one means
        // that nothing was saved.
        list.InsertColumn(column, ColumnTitle(column), format, saved >= 0 ? saved : DefaultWidth(column));
    }
    // The saved display order; missing positions show their own column.
    std::array<int, DataColumns> order{};
    for (int i = 0; i < DataColumns; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        // A missing or out-of-range entry falls back to the position's own number. This can create
        // a repeat: a saved order holding only 3 gives column 3 at position 0 and again at
        // position 3.
        order[at] = at < m_traderCols.size() && m_traderCols[at] >= 0 && m_traderCols[at] < DataColumns ? m_traderCols[at] : i;
    }
    // A repeated column would hide another: such an order is not taken.
    std::array<bool, DataColumns> seen{};
    bool permutation = true;
    for (int column : order)
        permutation = permutation && !std::exchange(seen[static_cast<std::size_t>(column)], true);
    // Done before the filler is inserted, while the list has exactly DataColumns columns to match
    // the array. The filler then joins at the end.
    if (permutation)
        list.SetColumnOrderArray(DataColumns, order.data());
    list.InsertColumn(Filler, _T(""), LVCFMT_LEFT, 70);
    if (own) {
        TakeOwnColumns(list, m_header, m_widths.data(), ListColumns);
        m_columnsBuilt = true;
        Filter.ShowHeaderMarks();
        PostMessage(WM_RELAYOUT, 0, 0);
    }
}

double COptionsRiskView::GetCellValue(const CPosRow* row, int column) const
{
    if (row == nullptr || row->ItemInfo == nullptr)
        return 0;
    // The values themselves, not the shown texts: a condition made from a
    // cell asks for exactly the value the row had.
    const CQuoteInfo* quote = row->QuoteRecord;
    // Values are not scaled as the texts are: a volatility of 0.253 is returned as 0.253, although
    // its cell reads 25.3 percent. A missing quote record gives 0.
    if (IsMoneyColumn(column))
        return MoneyOf(*row->ItemInfo, column);
    switch (column) {
    case 7: return quote != nullptr ? qel::quote::ServerVolatility(*quote) : 0;
    case 8: return row->ItemInfo->AhFlag ? 1 : 0;
    case 11: return quote != nullptr ? quote->LastPrice : 0;
    case 12: return quote != nullptr ? quote->Change : 0;
    default: return 0;
    }
}

CString COptionsRiskView::GetCellText(const CPosRow* row, int column) const
{
    const CGlobal* g = CGlobal::Instance();
    if (row == nullptr || row->ItemInfo == nullptr || g == nullptr)
        return CString();
    const CItemInfo& item = *row->ItemInfo;
    // Tested before the empty underlying, so the totals do not depend on what that field of the
    // totals item holds. Only columns that are both money and totals columns show a sum.
    if (row == &m_totalsRow)
        return IsMoneyColumn(column) && IsTotalsColumn(column)
            ? FormatCurrency(MoneyOf(item, column), false, g->Settings.Decimals)
            : CString();
    // Blank rows end here and show no text in any column.
    if (item.Underlying.IsEmpty())
        return CString();
    if (IsMoneyColumn(column))
        return FormatCurrency(MoneyOf(item, column), false, g->Settings.Decimals);
    // Only the quote columns look the underlying's record up: a row whose
    // Volatility, Last and Chg were never shown has none (colouring by the
    // tick and Set Link Symbol wait for it).
    const bool quoteColumn = column == 7 || column == 11 || column == 12;
    // QuoteOf takes a changeable row, hence the cast in this const method. For other columns the
    // pointer stays null and is not used.
    const CQuoteInfo* quote = quoteColumn ? QuoteOf(const_cast<CPosRow&>(*row)) : nullptr;
    switch (column) {
    case 0: return item.Underlying;
    case 1: return item.Acct;
    case 7: return QuoteShown(quote, *g) ? g->FormatFixed(qel::quote::ServerVolatility(*quote) * 100, 2) : CString();
    case 11: {
        // A negative last price leaves the cell empty instead of being formatted as a price.
        if (!QuoteShown(quote, *g) || quote->LastPrice < 0)
            return CString();
        const CString price = g->FormatPrice(quote->LastPrice);
        if (g->Settings.ShowLastTick && quote->LastTick == 'U')
            return _T("+ ") + price;
        if (g->Settings.ShowLastTick && quote->LastTick == 'D')
            return _T("- ") + price;
        return price;
    }
    case 12:
        return QuoteShown(quote, *g) ? QuoteToString(quote->Change, false, g->Settings.Precision, 0, false, g->Settings.MinPrecision)
                                 : CString();
    default: return CString();
    }
}

COLORREF COptionsRiskView::GetCellColor(const CPosRow* row, int column) const
{
    if (row == nullptr || row->ItemInfo == nullptr)
        return m_textColor;
    const CItemInfo& item = *row->ItemInfo;
    // Zero takes the plain text colour, so a flat position or an unchanged price is not coloured.
    const auto bySign = [&](double value, COLORREF plus, COLORREF minus) {
        return value > 0 ? plus : value < 0 ? minus : m_textColor;
    };
    // Row colouring gives every column the same colour and returns before the rules for single
    // columns are reached.
    if (m_colorRow) {
        if (m_colorRowBy == 0)
            return bySign(item.NetPosition, m_longColor, m_shortColor);
        // By the underlying's last tick, once its record is known and shown.
        const CGlobal* g = CGlobal::Instance();
        // Uses the record already stored in the row and does not look one up. Until there is one,
        // the row keeps the text colour.
        if (m_colorRowBy == 1 && g != nullptr && QuoteShown(row->QuoteRecord, *g))
            return row->QuoteRecord->LastTick == 'U' ? m_positiveColor
                : row->QuoteRecord->LastTick == 'D'  ? m_negativeColor
                                                     : m_textColor;
        return m_textColor;
    }
    switch (column) {
    case 0:
    case 1: return bySign(item.NetPosition, m_longColor, m_shortColor);
    case 2:
    case 9:
    case 10: return bySign(MoneyOf(item, column), m_longColor, m_shortColor);
    case 3:
    case 4:
    case 5:
    case 6: return bySign(MoneyOf(item, column), m_positiveColor, m_negativeColor);
    case 12: {
        const CQuoteInfo* quote = QuoteOf(const_cast<CPosRow&>(*row));
        return quote != nullptr ? bySign(quote->Change, m_positiveColor, m_negativeColor) : m_textColor;
    }
    default: return m_textColor; // Volatility, AH and Last
    }
}

void COptionsRiskView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    CPsPaintedRow painted;
    // Painting goes into m_memDC, and EndRowPaint takes it to the screen at the end. A false
    // result means there is nothing to draw for this notification.
    if (!BeginRowPaint(*this, list, draw, m_memDC, m_memBitmap, m_oldBitmap, m_font.get(), painted))
        return;
    const auto& [item, row, bounds, width, height, selectedItem] = painted;
    CDC& dc = m_memDC;
    // The totals list paints through here too; its row is never drawn as selected and has its own
    // background.
    const bool totals = row == &m_totalsRow;
    const bool selected = !totals && selectedItem;
    const bool active = m_frame != nullptr && m_frame->Active;
    // The selection shows only while the frame is active.
    COLORREF back = totals ? m_totalColor : item % 2 != 0 ? m_secondColor : m_firstColor;
    if (selected && active)
        back = RGB(0, 114, 198);
    PaintRowBack(dc, width, height, m_firstColor, back);
    CPsRowCells cells = ViewRowCells(*this, row, ListColumns, m_widths.data());
    cells.Align = [](int column) { return ColumnAlignment(column); };
    cells.White = selected && active;
    cells.Ellipsis = true;
    PaintRowCells(dc, list, cells, height);
    // Drawn after the cells so that their background does not cover it. A blank row has no symbol
    // key and gets no box, while the totals row gets one.
    if (totals || !row->SymbolKey.IsEmpty())
        DrawAhBox(dc, list, *row, height);
    if (m_gridLines)
        PaintRowGrid(dc, list, ListColumns, m_widths.data(), painted, m_gridPen, m_gridColor);
    if (row->DropMark) {
        // Along the top, or the bottom of the last row for a drop below it;
        // in the text colour with its blue part inverted.
        const int y = item == list.GetItemCount() - 1 && row->DropMarkBelow ? height - 1 : 0;
        // COLORREF keeps blue in the highest of its three bytes, so black text gives a pure blue
        // line and white text a yellow one.
        dc.FillSolidRect(2, y, width - 2, 1, m_textColor ^ 0xFF0000);
    }
    EndRowPaint(draw, dc, painted);
    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    // These two pixel rows lie above the row's own bounds and so outside its bitmap, which is why
    // they are painted straight onto the target.
    if (item == list.GetTopIndex()) {
        // The line above the first row shown.
        if (m_gridLines) {
            target->FillSolidRect(bounds.left, bounds.top - 2, width, 1, m_firstColor);
            target->FillSolidRect(bounds.left, bounds.top - 1, width, 1, m_gridColor);
        } else {
            target->FillSolidRect(bounds.left, bounds.top - 2, width, 2, m_firstColor);
        }
    }
}

void COptionsRiskView::DrawAhBox(CDC& dc, CListCtrl& list, const CPosRow& row, int height)
{
    // The AH cell's place among the painted display positions.
    std::array<int, ListColumns> order{};
    for (int i = 0; i < ListColumns; ++i)
        order[static_cast<std::size_t>(i)] = i;
    // The order was filled with the plain sequence beforehand, so the walk below still has usable
    // positions if this call fails.
    list.GetColumnOrderArray(order.data(), ListColumns);
    int x = 0;
    for (int d = 0; d < DataColumns; ++d) {
        const int column = order[static_cast<std::size_t>(d)];
        if (column < 0 || column >= ListColumns)
            continue;
        // Hidden columns add 0, so x is the left edge of the AH cell in display order. With three
        // 60 pixel columns shown before it, x reaches 180.
        const int w = std::max(m_widths[static_cast<std::size_t>(column)], 0);
        if (column == AhColumn) {
            const int inset = m_gridLines ? 1 : 0;
            // The box is a square fitting the smaller side of the cell, less a pixel for the grid
            // line: height 18 and width 30 with the grid give 17. A hidden column gives 0 or less,
            // and nothing is drawn.
            const int side = std::min(height - inset, w - inset);
            if (side <= 0)
                return;
            // Drawn inactive: the mark is not switched from this window. A
            // row that let go of its item (the account list came again)
            // shows an empty box until its item is back.
            const bool ticked = row.ItemInfo != nullptr && row.ItemInfo->AhFlag;
            CRect box(x + inset, 0, x + inset + side, side);
            DrawFrameControl(dc.GetSafeHdc(), &box, DFC_BUTTON,
                             DFCS_BUTTONCHECK | DFCS_INACTIVE | (ticked ? DFCS_CHECKED : 0u));
            return;
        }
        x += w;
    }
}

void COptionsRiskView::ReadColumnLayout()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CListCtrl& list = GetListCtrl();
    const int count = list.GetHeaderCtrl() != nullptr ? list.GetHeaderCtrl()->GetItemCount() : 0;
    // The order stays at -1 throughout unless the list has its full set of columns, since a
    // half-built list would not match the array's size.
    m_columnOrder.fill(-1);
    if (count == ListColumns)
        list.GetColumnOrderArray(m_columnOrder.data(), ListColumns);
    // Columns the header does not have yet count as width 0.
    for (int i = 0; i < ListColumns; ++i)
        m_widths[static_cast<std::size_t>(i)] = i < count ? list.GetColumnWidth(i) : 0;
}

void COptionsRiskView::Repaint(bool syncColumns, bool totalsToo)
{
    if (GetSafeHwnd() == nullptr)
        return;
    // The widths are read before the list is invalidated, so the coming paint uses the current
    // layout.
    if (syncColumns)
        ReadColumnLayout();
    GetListCtrl().Invalidate(FALSE);
    if (totalsToo)
        if (CListCtrl* totals = TotalsList()) {
            // The totals list follows through a posted message, so the relayout runs later from
            // the message queue and not inside this call.
            if (syncColumns)
                PostMessage(WM_RELAYOUT, 0, 0);
            totals->Invalidate(FALSE);
        }
}

CString COptionsRiskView::BuildCopyText() const
{
    CListCtrl& list = GetListCtrl();
    if (GetSafeHwnd() == nullptr || list.GetSelectedCount() == 0)
        return CString();
    // The header's texts as shown (a filtered column's with its condition).
    const auto title = [this](int column) {
        return m_header.GetSafeHwnd() != nullptr ? m_header.GetItemText(column) : ColumnTitle(column);
    };
    return ListCopyText(
        list, ListColumns, title,
        m_totalRowPos >= 0 ? std::function<CString(int)>([this](int column) { return GetCellText(&m_totalsRow, column); })
                           : std::function<CString(int)>(),
        [this, &list](int item, int column) {
            return GetCellText(reinterpret_cast<const CPosRow*>(list.GetItemData(item)), column);
        });
}

// ---------------------------------------------------------------- printing

CPsPrintLayout COptionsRiskView::PrintLayout()
{
    CPsPrintLayout layout;
    layout.List = &GetListCtrl();
    layout.Columns = ListColumns;
    // Leaves the filler, the last of the ListColumns, out of print.
    layout.PrintedPositions = DataColumns;
    layout.Totals = m_totalRowPos >= 0;
    // A negative item number stands for the totals row. The callback holds this view and the
    // layout points at its list, so the layout must not be used after the view is gone.
    layout.CellText = [this](int item, int column) {
        return GetCellText(item < 0 ? &m_totalsRow : RowAt(item), column);
    };
    layout.Align = [](int column) { return ColumnAlignment(column); };
    const CString caption = LoadResString(518);
    layout.Window = caption.IsEmpty() ? CString(_T("Options Risk")) : caption;
    layout.Rows = _T("positions");
    layout.SelectedReport = 6345;
    layout.AllReport = 6346;
    return layout;
}

