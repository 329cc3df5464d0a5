// The global position summary's 20 columns, the text, colour and number of
// every cell, and the row painter (into the view's memory surface).
#include "FrontEnd/Manager/trading/positions/GlobalPsView.h"
#include "FrontEnd/Manager/framework/controls/QelHeaderCtrl.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/ControlMessages.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/listkit/PsListView.h"
#include "FrontEnd/Manager/trading/positions/GlobalPsFrame.h"
#include "FrontEnd/Manager/trading/positions/PsCellTexts.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <cmath>

namespace {

// The array index of an entry is the column's list position, the same number that GetCellText,
// GetTotalsCellText, GetCellColor and GetCellNumber switch on. Inserting or moving an entry
// therefore means renumbering the cases in all four.
struct ColumnDef {
    UINT stringId; // 0: a fixed text
    LPCTSTR title;
    int align;
    int width;
};

// Position 0 is the narrow marker column that carries the expand box, and the last entry is an
// untitled filler at the right end. Widths here are defaults, used when no width was saved.
const ColumnDef Columns[CGlobalPsView::ListColumns] = {
    {0, _T(""), DT_LEFT, 14},
    {2729, _T("Acct"), DT_LEFT, 74},
    {0, _T("Alias"), DT_LEFT, 74},
    {4593, _T("Inst"), DT_LEFT, 84},
    {0, _T("Inst Code"), DT_LEFT, 70},
    {3918, _T("Description"), DT_LEFT, 70},
    {2619, _T("Sym"), DT_LEFT, 70},
    {6269, _T("Pos"), DT_RIGHT, 70},
    {3563, _T("Currency"), DT_LEFT, 60},
    {2834, _T("Last"), DT_RIGHT, 70},
    {0, _T("Base Cur Val"), DT_RIGHT, 70},
    {0, _T("Loc Cur Val"), DT_RIGHT, 78},
    {0, _T("Daily P/L Base Cur"), DT_RIGHT, 74},
    {0, _T("Daily P/L Loc Cur"), DT_RIGHT, 84},
    {3831, _T("Strike"), DT_RIGHT, 70},
    {3829, _T("Expiration"), DT_LEFT, 70},
    {0, _T("DTM"), DT_RIGHT, 50},
    {7407, _T("C/P"), DT_CENTER, 50},
    {3830, _T("Underlying"), DT_LEFT, 70},
    {0, _T(""), DT_LEFT, 70},
};

// Covers both kinds of subtotal row. The view's totals row is not recognised by these flags but by
// its address, &m_totalsRow.
bool IsTotalRow(const CPosRow& row) { return row.IsSubtotalA || row.IsSubtotalB; }

} // namespace

CString CGlobalPsView::ColumnTitle(int listPosition)
{
    if (listPosition < 0 || listPosition >= ListColumns)
        return CString();
    return ColumnTitleText(Columns[listPosition].stringId, Columns[listPosition].title);
}

int CGlobalPsView::ColumnAlignment(int listPosition)
{
    return listPosition >= 0 && listPosition < ListColumns ? Columns[listPosition].align : DT_LEFT;
}

int CGlobalPsView::DefaultWidth(int listPosition)
{
    return listPosition >= 0 && listPosition < ListColumns ? Columns[listPosition].width : 0;
}

// Serves the view's own list and also another list that must show the same columns; the address
// comparison below tells them apart. Only the own list touches the header control, the filter
// marks and the relayout.
void CGlobalPsView::BuildColumns(CListCtrl& list)
{
    CHeaderCtrl* header = list.GetHeaderCtrl();
    const int existing = header != nullptr ? header->GetItemCount() : 0;
    // The count is taken once beforehand, and column 0 is deleted each time because the remaining
    // columns move down by one after every deletion.
    for (int i = 0; i < existing; ++i)
        list.DeleteColumn(0);
    const bool own = &list == &GetListCtrl();
    if (own)
        m_header.ClearFiltered();
    // Stays false while the columns are torn down and inserted, and is raised in both branches
    // once the set is complete.
    m_columnsReady = false;
    list.InsertColumn(0, _T(""), LVCFMT_LEFT, 14);
    for (int position = 1; position < FillerPosition; ++position) {
        // A negative saved width means none was saved. Zero is a real width: a saved 0 keeps the
        // column closed, while -1 leads to the default worked out from the title and the table.
        const int saved = m_savedWidths[static_cast<std::size_t>(position)];
        const int align = ColumnAlignment(position);
        // The two constant families must be translated, not passed through: DT_CENTER is 1 and
        // DT_RIGHT is 2, but LVCFMT_RIGHT is 1 and LVCFMT_CENTER is 2.
        const int format = align == DT_LEFT ? LVCFMT_LEFT : align == DT_CENTER ? LVCFMT_CENTER : LVCFMT_RIGHT;
        const CString title = ColumnTitle(position);
        list.InsertColumn(position, title, format,
                          saved >= 0 ? saved : DefaultColumnWidth(list, title, DefaultWidth(position)));
    }
    std::array<int, FillerPosition> order{};
    for (int i = 0; i < FillerPosition; ++i)
        order[static_cast<std::size_t>(i)] = m_order[static_cast<std::size_t>(i)];
    // The order array has to match the number of columns in the list, so it is applied while
    // exactly FillerPosition columns exist. The filler is inserted afterwards and so stays at the
    // right end, whatever order was saved.
    list.SetColumnOrderArray(FillerPosition, order.data());
    list.InsertColumn(FillerPosition, _T(""), LVCFMT_LEFT, 70);
    if (own) {
        SizeMarkerColumn();
        TakeOwnColumns(list, m_header, m_widths.data(), ListColumns);
        m_columnsReady = true;
        // The marks were cleared before the columns went away, so they are put back only now that
        // the new header items exist.
        Filter.ShowHeaderMarks();
        // Posted, not sent, so that the relayout runs after this call has returned and the columns
        // are complete.
        PostMessage(WM_RELAYOUT, 0, 0);
    } else {
        // The other list takes the view's stored marker width in place of the 14 it was inserted
        // with, so that the columns of both lists line up.
        list.SetColumnWidth(0, m_widths[0]);
        m_columnsReady = true;
    }
}

// Makes the marker column as wide as a row is high, which leaves a square for the expand box: rows
// 17 high give a width of 17. Does nothing until the window, its header and the full set of
// columns exist.
void CGlobalPsView::SizeMarkerColumn()
{
    if (GetSafeHwnd() == nullptr || m_header.GetSafeHwnd() == nullptr || m_header.GetItemCount() < ListColumns)
        return;
    CListCtrl& list = GetListCtrl();
    CRect item;
    // With no rows, or when the rectangle can't be read, there is no height to measure and 14 is
    // used.
    const int width = list.GetItemCount() > 0 && list.GetItemRect(0, &item, LVIR_BOUNDS) ? item.Height() : 14;
    list.SetColumnWidth(0, width);
    m_widths[0] = width;
}

// Copies the layout the user has made into m_order and m_widths. m_savedWidths, which BuildColumns
// reads, is not changed here.
void CGlobalPsView::StoreColumnLayout()
{
    ReadColumnLayout(*this, GetListCtrl(), m_header, ListColumns, [this](int position, int order, int width) {
        m_order[static_cast<std::size_t>(position)] = order;
        m_widths[static_cast<std::size_t>(position)] = width;
    });
}

CString CGlobalPsView::GetCellText(const CPosRow* row, int listPosition) const
{
    // The totals row must be caught before the general switch, since it fills only its money
    // columns.
    if (row == &m_totalsRow)
        return GetTotalsCellText(row, listPosition);
    if (row == nullptr || row->Item == nullptr)
        return CString();
    const CGlobal& g = *CGlobal::Instance();
    const CPositionItemEx& p = *row->Item;
    const bool total = IsTotalRow(*row);
    const CQuoteInfo* q = row->QuoteRecord;
    CString text;
    switch (listPosition) {
    // A subtotal row shows its label, an account row its account; a position row stays blank
    // because its account row already names it.
    case 1: text = total ? row->SubtotalLabel : row->IsAccountRow ? CString(p.Acct) : CString(); break;
    case 2: text = row->IsAccountRow ? g.Settings.GetAccountAlias(CString(p.Acct)) : CString(); break;
    case 3: text = GetInstrumentText(static_cast<wchar_t>(p.Instrument), row->IsAccountRow, total); break;
    case 4: CGlobal::GetInstrumentCode(text, static_cast<wchar_t>(p.Instrument), row->IsAccountRow, total); break;
    case 5: text = PsDescriptionText(q); break;
    case 6: text = CString(p.Sym); break;
    case 7: text = PsPositionText(p.Position); break;
    case 8: text = row->Currency; break;
    case 9: text = PsLastText(q); break;
    case 10: text = PsMoneyText(row->BaseCurValue); break;
    case 11: text = PsMoneyText(p.ValueNc); break;
    case 12: text = PsMoneyText(row->BaseCurDailyPnl); break;
    case 13: text = PsMoneyText(p.DailyPlNc); break;
    case 14: text = PsStrikeText(q); break;
    case 15: text = PsExpirationText(q); break;
    case 16:
        // Days to maturity: the global window's own column.
        if (PsOptionView(q) && q->Instrument == 'O')
            text = FormatQty(q->DaysToExpire, true, true);
        break;
    case 17: text = PsPutCallText(q); break;
    case 18: text = PsUnderlyingText(q); break;
    default: break;
    }
    return LimitCellText(text);
}

// Also called directly by printing and copying, so it makes its own null checks. Every column but
// the four money columns is empty.
CString CGlobalPsView::GetTotalsCellText(const CPosRow* row, int listPosition) const
{
    if (row == nullptr || row->Item == nullptr)
        return CString();
    switch (listPosition) {
    case 10: return PsMoneyText(row->BaseCurValue);
    case 11: return PsMoneyText(row->Item->ValueNc);
    case 12: return PsMoneyText(row->BaseCurDailyPnl);
    case 13: return PsMoneyText(row->Item->DailyPlNc);
    default: return CString();
    }
}

// The account, alias, symbol and position columns share one colour taken from the sign of the
// position, while each daily P/L column follows its own figure.
COLORREF CGlobalPsView::GetCellColor(const CPosRow* row, int listPosition) const
{
    if (row == nullptr || row->Item == nullptr)
        return m_textColor;
    const auto signColour = [&](double value, COLORREF above, COLORREF below) {
        return PsSignColour(value, above, below, m_textColor);
    };
    switch (listPosition) {
    case 1:
    case 2:
    case 6:
    case 7: return signColour(row->Item->Position, m_longColor, m_shortColor);
    case 12: return signColour(row->BaseCurDailyPnl, m_positiveColor, m_negativeColor);
    case 13: return signColour(row->Item->DailyPlNc, m_positiveColor, m_negativeColor);
    default: return m_textColor;
    }
}

// Gives the unformatted number behind a cell, which the filter command passes on together with the
// text. A missing quote gives 0, as does a column without a case.
double CGlobalPsView::GetCellNumber(const CPosRow* row, int listPosition) const
{
    if (row == nullptr || row->Item == nullptr)
        return 0;
    const CQuoteInfo* q = row->QuoteRecord;
    switch (listPosition) {
    case 7: return row->Item->Position;
    case 9: return q != nullptr ? q->LastPrice : 0;
    case 10: return row->BaseCurValue;
    case 11: return row->Item->ValueNc;
    case 12: return row->BaseCurDailyPnl;
    case 13: return row->Item->DailyPlNc;
    case 14: return q != nullptr ? qel::quote::StrikePrice(*q) : 0;
    default: return 0;
    }
}

// ------------------------------------------------------------- painting

void CGlobalPsView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    CPsPaintedRow painted;
    // A false result means there is nothing to paint. After a true one every path must reach
    // EndRowPaint, so don't add an early return below.
    if (!BeginRowPaint(*this, list, draw, m_memDC, m_memBitmap, m_oldBitmap, m_font.get(), painted))
        return;
    const auto& [item, row, bounds, width, height, selectedItem] = painted;
    CDC& dc = m_memDC;
    const CGlobal& g = *CGlobal::Instance();
    const bool totals = row == &m_totalsRow;
    const bool selected = selectedItem;
    const bool active = m_frame != nullptr && m_frame->Active;
    // The selection shows only while the frame is active. RowHilite 0 fills the row, 1 draws a
    // frame round it, and any other value leaves it unmarked.
    const bool marked = selected && !totals && active;
    const bool filled = marked && g.Settings.RowHilite == 0;
    const bool framed = marked && g.Settings.RowHilite == 1;
    // Later choices override earlier ones: the alternating colour (item 0 first, item 1 second),
    // then the account or subtotal colour, then the highlight fill.
    COLORREF back = item % 2 != 0 ? m_secondColor : m_firstColor;
    if (totals || row->IsAccountRow)
        back = m_acctColor;
    else if (IsTotalRow(*row))
        back = m_subtotalColor;
    if (filled)
        back = HighlightColour;
    PaintRowBack(dc, width, height, m_firstColor, back);

    CPsRowCells cells = ViewRowCells(*this, row, ListColumns, m_widths.data());
    cells.Align = [](int position) { return ColumnAlignment(position); };
    cells.White = filled;
    PaintRowCells(dc, list, cells, height);
    if (row->IsAccountRow && !totals) {
        CRect box;
        if (list.GetSubItemRect(item, 0, LVIR_LABEL, box)) {
            // The list gives client coordinates, but the memory surface begins at the row's own
            // corner. Scrolled right by 30, bounds.left is -30 and the shift brings the box back
            // to 0.
            box.OffsetRect(-bounds.left, 0);
            box.top = 0;
            box.bottom = height;
            PaintExpandBox(dc, box, row->Expanded, m_gridLines);
        }
    }
    // Drawn after the cells so that their backgrounds can't cover the lines.
    if (m_gridLines)
        PaintRowGrid(dc, GetListCtrl(), ListColumns, m_widths.data(), painted, m_gridPen, m_gridColor);
    if (framed) {
        CBrush brush(HighlightColour);
        // FrameRect draws a line one unit thick, so a second rectangle one unit further in makes
        // the frame two thick.
        CRect outer(2, 0, RowFrameRight(GetListCtrl(), ListColumns, m_widths.data(), FillerPosition), height);
        dc.FrameRect(&outer, &brush);
        outer.DeflateRect(1, 1);
        dc.FrameRect(&outer, &brush);
    }
    EndRowPaint(draw, dc, painted);
}
