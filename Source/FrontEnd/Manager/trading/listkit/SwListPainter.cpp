/*
 * Picks the highlight colours of quote rows and composes each row in memory before copying it to
 * the screen. The qel::swlist functions turn ticks, directions and countdowns into colours; they
 * change the caller's text and background in place, so both must hold the normal colours
 * beforehand. CSwRowPainter reuses one memory surface for all rows: CreateSurface comes first,
 * then SelectFont, then DrawRow for each item, which returns without painting if there is no
 * surface. Settings are held by reference, so a changed setting shows at the next paint, except
 * the grid colour, which needs ResetGridPen.
 */
#include "FrontEnd/Manager/trading/listkit/SwListPainter.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/trading/listkit/PsRowPainter.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"

#include <algorithm>
#include <vector>

namespace {

constexpr COLORREF White = RGB(255, 255, 255), Black = RGB(0, 0, 0), BrightRed = RGB(255, 0, 0),
                   BrightGreen = RGB(0, 255, 0), DarkRed = RGB(64, 0, 0), DarkGreen = RGB(0, 64, 0);
constexpr int Border = 1, Solid = 2;

// The frame is one pixel wide and lies inside the box, as right and bottom are exclusive: left 2
// and right 100 paint pixel columns 2 and 99.
void FrameBox(CDC& dc, int left, int top, int right, int bottom, COLORREF colour)
{
    CBrush brush(colour);
    CRect box(left, top, right, bottom);
    dc.FrameRect(&box, &brush);
}

// Without FiniteHilite a highlight does not expire and the counter is ignored; with it, the
// counter must still be above zero.
bool Running(const CSwSettings& s, const CSwRow& row, int counter)
{
    return !s.FiniteHilite || row.Countdown(counter) > 0;
}

} // namespace

namespace qel::swlist {

// The Text style, which also covers values of Hilite besides 1 and 2, leaves the background as it
// came in.
void TickColours(const CSwSettings& s, char tick, COLORREF& text, COLORREF& background)
{
    if (tick != 'D' && tick != 'U')
        return;
    const bool up = tick == 'U';
    if (s.Hilite == Border) {
        background = up ? DarkGreen : DarkRed;
        text = White;
    } else if (s.Hilite == Solid) {
        background = up ? BrightGreen : BrightRed;
        text = up ? Black : White;
    } else {
        text = up ? s.PosColor : s.NegColor;
    }
}

char RowDirection(const CSwSettings& s, const CSwRow& row)
{
    switch (s.BasedOn) {
    case 2:
        // A return of 0 means no direction, and TickColours ignores it. The duration is checked
        // for the last tick alone; the change directions below do not expire.
        if (row.Quote == nullptr || (s.FiniteHilite && row.LastHilite < 1))
            return 0;
        return row.GetLastTick(s.NoOddlotHilite);
    case 22: return row.DirOpnChg;
    default: return row.DirChg;
    }
}

// The first rule that applies wins: new high or low, then the mark for a missing open price, then
// the direction.
void RowHighlightColours(const CSwSettings& s, const CSwRow& row, COLORREF& text, COLORREF& background)
{
    if (row.IsText)
        return;
    const int high = row.HighHilite, low = row.LowHilite;
    // Equal counts cancel out. High 3 against low 1 gives HighColor, while 2 against 2 falls
    // through to the rules below.
    if (s.HiliteHiLow && high != low) {
        const COLORREF colour = high > low ? s.HighColor : s.LowColor;
        if (s.Hilite == Border) {
            text = White;
            background = Black;
        } else if (s.Hilite == Solid) {
            background = colour;
        } else {
            text = colour;
        }
        return;
    }
    // An open price of zero or less is taken as not yet open. COLORREF keeps blue in its third
    // byte, so the default text (230, 230, 230) turns into (230, 230, 25).
    if (s.BasedOn == 2 && row.Quote != nullptr && row.Quote->OpenPrice <= 0) {
        text = IndicationColour(s);
        return;
    }
    TickColours(s, RowDirection(s, row), text, background);
}

// True means that a rule took the cell, not that a colour changed: a tick other than 'U' or 'D'
// still returns true with both colours untouched.
bool ColumnHighlight(const CSwSettings& s, const CSwRow& row, int column, bool lastLike, COLORREF& text,
                     COLORREF& background)
{
    const CQuoteInfo* q = row.Quote;
    const bool spread = row.IsSpread;
    if (column == 1 || lastLike) {
        if (spread)
            return false;
        // A running tick highlight outranks the mark for a missing open price; once a finite
        // highlight has run out, that mark can show again.
        if (s.HiliteLast && Running(s, row, CSwRow::LastCounter)) {
            TickColours(s, row.GetLastTick(s.NoOddlotHilite), text, background);
            return true;
        }
        if (q != nullptr && q->OpenPrice <= 0) {
            text = IndicationColour(s);
            return true;
        }
        return false;
    }
    switch (column) {
    case 0:
        if (!s.HiliteSymbol)
            return false;
        // The symbol takes its colour as text whatever the Hilite style, and keeps the incoming
        // colour when DirChg is neither 'U' nor 'D'.
        text = row.DirChg == 'U' ? s.PosColor : row.DirChg == 'D' ? s.NegColor : text;
        return true;
    case 4:
    case 5: {
        if (spread || q == nullptr || !s.HiliteBidAsk
            || !Running(s, row, column == 4 ? CSwRow::BidCounter : CSwRow::AskCounter))
            return false;
        TickColours(s, column == 4 ? q->BidTick : q->AskTick, text, background);
        return true;
    }
    case 8:
    case 9: {
        // The countdown is tested directly, not through Running, so a high or low mark expires
        // even when FiniteHilite is off.
        if (!s.HiliteHiLow || row.Countdown(column == 8 ? CSwRow::HighCounter : CSwRow::LowCounter) <= 0)
            return false;
        // High and Low borrow the up and down tick colours here; HighColor and LowColor belong to
        // row highlighting.
        TickColours(s, column == 8 ? 'U' : 'D', text, background);
        return true;
    }
    default: return false;
    }
}

} // namespace qel::swlist

using namespace qel::swlist;

// Members are destroyed in reverse order, so m_memBitmap goes before m_memDC. GDI does not delete
// a bitmap that is still selected into a DC, hence the original one is put back first.
CSwRowPainter::~CSwRowPainter()
{
    if (m_memDC.GetSafeHdc() != nullptr && m_oldBitmap != nullptr)
        m_memDC.SelectObject(m_oldBitmap);
}

// Can be called again: the old bitmap is deselected, then deleted, then its DC goes. The new DC
// starts with the stock font, so SelectFont has to follow.
void CSwRowPainter::CreateSurface(CWnd& view)
{
    if (m_memDC.GetSafeHdc() != nullptr) {
        if (m_oldBitmap != nullptr)
            m_memDC.SelectObject(m_oldBitmap);
        m_oldBitmap = nullptr;
        m_memBitmap.DeleteObject();
        m_memDC.DeleteDC();
    }
    CClientDC dc(&view);
    // The bitmap is made from the view's DC because a new memory DC holds a monochrome bitmap, and
    // one compatible with that would be monochrome too. The 4000 by 64 size is a start; DrawRow
    // fits the surface to each row.
    if (m_memDC.CreateCompatibleDC(&dc) && m_memBitmap.CreateCompatibleBitmap(&dc, 4000, 64))
        m_oldBitmap = m_memDC.SelectObject(&m_memBitmap);
}

// Selecting does not transfer ownership, so the font must outlive its use here. Before
// CreateSurface the call has no effect.
void CSwRowPainter::SelectFont(CFont* font)
{
    if (m_memDC.GetSafeHdc() != nullptr && font != nullptr)
        m_memDC.SelectObject(font);
}

// A pen keeps the colour it was created with, so this is needed after GridColor changes.
void CSwRowPainter::ResetGridPen()
{
    m_gridPen.DeleteObject();
    m_gridPen.CreatePen(PS_SOLID, 1, m_settings.GridColor);
}

void CSwRowPainter::DrawRow(CWnd& owner, CListCtrl& list, NMLVCUSTOMDRAW* draw, const CSwListCells& cells,
                            const CLook& look)
{
    const CSwSettings& s = m_settings;
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    // The list's item data must be the CSwRow pointer itself; an item with none is left unpainted.
    const auto* row = reinterpret_cast<const CSwRow*>(list.GetItemData(item));
    if (row == nullptr || m_memDC.GetSafeHdc() == nullptr)
        return;
    CRect bounds;
    if (!list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    const int width = bounds.Width(), height = bounds.Height();
    if (width <= 0 || height <= 0)
        return;
    FitRowSurface(owner, m_memDC, m_memBitmap, m_oldBitmap, width, height);
    CDC& dc = m_memDC;
    // An inactive frame shows its selected rows like the others.
    const bool selected = look.active && (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const bool filled = selected && look.selectionStyle == 0;
    const COLORREF rowBack = filled ? SelectedColour : (item % 2 != 0 ? s.SecondColor : s.FirstColor);
    // The two leftmost pixels keep FirstColor even in a selected row, which is why the row frames
    // below start at 2.
    dc.FillSolidRect(0, 0, 2, height, s.FirstColor);
    dc.FillSolidRect(2, 0, width - 2, height, rowBack);
    dc.SetBkMode(TRANSPARENT);

    // The cells in display order; x starts where the list puts column 0.
    const int columns = look.dataColumns + 1;
    // The extra slot is for the filler, whose id equals dataColumns.
    std::vector<int> order(static_cast<std::size_t>(columns));
    if (!list.GetColumnOrderArray(order.data(), columns))
        for (int i = 0; i < columns; ++i)
            order[static_cast<std::size_t>(i)] = i;
    std::vector<int> left(static_cast<std::size_t>(columns)), widths(static_cast<std::size_t>(columns));
    CRect sizeCell, alertsCell, lastTrendCell, quoteTrendCell;
    int x = 0;
    int fillerLeft = -1;
    // order is indexed by display position, left and widths by column id. With order 1, 0 and
    // widths of 80 for column 1 and 50 for column 0, left[1] is 0 and left[0] is 80.
    for (int position = 0; position < columns; ++position) {
        const int column = order[static_cast<std::size_t>(position)];
        if (column < 0 || column >= columns) {
            // The -1 tells DrawGridLines to skip this position; an id out of range would index
            // past the vectors.
            order[static_cast<std::size_t>(position)] = -1;
            continue;
        }
        const int w = list.GetColumnWidth(column);
        left[static_cast<std::size_t>(column)] = x;
        widths[static_cast<std::size_t>(column)] = w;
        if (column == look.dataColumns) {
            fillerLeft = x;
            x += w;
            continue;
        }
        const CRect cell(x, 0, x + w, height);
        x += w;
        // The insets of 6 pixels on both sides leave no room for text in 12. Skipping after x has
        // advanced keeps later cells in place, and the special cells below stay empty rectangles,
        // which their drawing methods ignore.
        if (w <= 12)
            continue;
        if (column == 6)
            sizeCell = cell;
        else if (column == 12)
            alertsCell = cell;
        else if (column == 14)
            lastTrendCell = cell;
        else if (column == 15)
            quoteTrendCell = cell;
        const CString text = cells.GetCellText(row, column);
        COLORREF background = rowBack;
        // The fill of a selected row overrides the cell's own colours, so the list is not asked
        // for them.
        const COLORREF colour = filled ? White : cells.GetCellColors(row, column, background);
        if (filled)
            background = SelectedColour;
        if (background != rowBack)
            dc.FillSolidRect(&cell, background);
        if (text.IsEmpty())
            continue;
        CRect inner(cell.left + 6, 0, cell.right - 6, height);
        int align = cells.GetColumnAlignment(column);
        // Right-aligned text that is too wide would lose its beginning, so it is aligned left and
        // loses its end instead. A 60 pixel cell leaves 48, so a text of 55 is moved.
        if (align == 2 && dc.GetTextExtent(text).cx > inner.Width())
            align = 0;
        const UINT format = (align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER
                            | DT_NOPREFIX | DT_NOCLIP;
        dc.SetTextColor(colour);
        CRgn clip;
        // DT_NOCLIP turns off DrawText's own clipping, so this region alone keeps the text within
        // its cell.
        clip.CreateRectRgnIndirect(look.clipToInset ? &inner : &cell);
        dc.SelectClipRgn(&clip);
        dc.DrawText(text, &inner, format);
        // The clip is lifted again, or the fills of the following cells would be cut off by it.
        dc.SelectClipRgn(nullptr);
    }
    if (fillerLeft < 0)
        fillerLeft = x;

    const bool label = row->IsText;
    const bool spread = row->IsSpread;
    // These overlays are drawn after the cell loop so that no cell background covers them. Each
    // price-based one also depends on the row's permission.
    if (!label && !row->QuoteKey.IsEmpty()) {
        if (!spread) {
            if (row->BidAskPermitted) {
                DrawSizeCell(dc, *row, sizeCell, filled, cells);
                DrawQuoteTrend(dc, *row, quoteTrendCell);
            }
            if (row->QuotesPermitted)
                DrawLastTrend(dc, *row, lastTrendCell);
        }
        DrawAlertIcons(dc, *row, alertsCell, look.openImbalanceIcons);
    }
    // From here on, later layers cover earlier ones: grid, highlight borders, selection frame,
    // then the drop mark.
    if (s.GridLines)
        DrawGridLines(dc, order.data(), left.data(), widths.data(), look.gridOverFiller ? columns : look.dataColumns,
                      width, height);
    if (s.Hilite == 1)
        DrawHighlightBorders(dc, *row, left.data(), widths.data(), fillerLeft, height);
    // Two nested one-pixel frames make a border two pixels thick that stops at the filler.
    if (selected && look.selectionStyle == 1) {
        FrameBox(dc, 2, 0, fillerLeft, height, SelectedColour);
        FrameBox(dc, 3, 1, fillerLeft - 1, height - 1, SelectedColour);
    }
    if (row->InsertMark) {
        const int y = row->InsertBelow ? height - 1 : 0;
        dc.FillSolidRect(2, y, width - 2, 1, look.markColour);
    }

    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    target->BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
    // The two pixels above the top visible row lie outside its own blit, so they are painted
    // separately, with a grid line in the lower one when the grid is on.
    if (item == list.GetTopIndex()) {
        if (s.GridLines) {
            target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 1, s.FirstColor);
            target->FillSolidRect(bounds.left + 2, bounds.top - 1, width - 2, 1, s.GridColor);
        } else {
            target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 2, s.FirstColor);
        }
    }
}

// The text joins both sizes, so 5 bid and 12 asked read "5x12". The colour is worked out here in
// the same order as for the row: high or low first, then direction.
void CSwRowPainter::DrawSizeCell(CDC& dc, const CSwRow& row, const CRect& cell, bool selected,
                                 const CSwListCells& cells)
{
    const CSwSettings& s = m_settings;
    if (cell.Width() <= 0 || row.Quote == nullptr)
        return;
    const bool lots = CGlobal::Instance()->Settings.SizeHundreds;
    CString text;
    text.Format(_T("%sx%s"), ConvertSize(row.Quote->BidSize, lots, false).GetString(),
                ConvertSize(row.Quote->AskSize, lots, false).GetString());
    COLORREF colour = s.TextColor;
    if (s.HiliteType == 2) {
        const int high = row.HighHilite, low = row.LowHilite;
        if (s.HiliteHiLow && high != low) {
            if (s.Hilite == 1)
                colour = White;
            else if (s.Hilite == 3)
                colour = high > low ? s.HighColor : s.LowColor;
        } else {
            const char tick = RowDirection(s, row);
            if (tick == 'D')
                colour = s.Hilite == 3 ? s.NegColor : White;
            else if (tick == 'U')
                colour = s.Hilite == 3 ? s.PosColor : s.Hilite == 1 ? White : Black;
        }
    }
    COLORREF background = 0;
    // An override replaces the highlight colour chosen above. Its background is dropped here,
    // since this method draws text without filling the cell.
    cells.GetRowOverride(row, colour, background);
    dc.SetTextColor(selected ? White : colour);
    CRect box = cell;
    // Without DT_NOCLIP DrawText clips to the box itself, so no region is needed.
    dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// The cell is split into equal bars by integer division; a cell with fewer pixels than TrendCount
// draws nothing. An entry of 0 means no bar, so black cannot be used as a bar colour. The last
// pixel row is left free for the grid line.
void CSwRowPainter::DrawLastTrend(CDC& dc, const CSwRow& row, const CRect& cell)
{
    const int w = cell.Width() / CSwRow::TrendCount;
    if (w <= 0)
        return;
    for (int i = 0; i < CSwRow::TrendCount; ++i)
        if (row.LastTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, 0, w, cell.Height() - 1, row.LastTrend[i]);
}

void CSwRowPainter::DrawQuoteTrend(CDC& dc, const CSwRow& row, const CRect& cell)
{
    const int w = cell.Width() / CSwRow::TrendCount;
    if (w <= 0)
        return;
    // The bid takes the upper half and the ask the lower. At height 17 half is 8: bid covers rows
    // 0 to 8, ask rows 8 to 15, painted over the shared row, and row 16 stays free.
    const int height = cell.Height(), half = height / 2;
    for (int i = 0; i < CSwRow::TrendCount; ++i) {
        if (row.BidTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, 0, w, height - half, row.BidTrend[i]);
        if (row.AskTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, half, w, height - 1 - half, row.AskTrend[i]);
    }
}

void CSwRowPainter::DrawAlertIcons(CDC& dc, const CSwRow& row, const CRect& cell, bool openImbalance)
{
    if (cell.Width() <= SwAlertIconWidth || !row.HasIndicators())
        return;
    int icons[SwAlertIconCount];
    const int count = CollectSwAlertIcons(row, icons, SwAlertIconCount, openImbalance);
    int x = cell.left + 3;
    // The icons sit at the bottom of the cell: a row 20 high puts them at 4, and one lower than 16
    // at 0.
    const int y = std::max(0, static_cast<int>(cell.bottom) - 16);
    for (int i = 0; i < count; ++i) {
        // An icon that would reach the right edge ends the loop, so none is drawn cut off.
        if (x + SwAlertIconWidth >= cell.right)
            break;
        DrawSwAlertIcon(dc, icons[i], x, y);
        x += SwAlertIconStep;
    }
}

void CSwRowPainter::DrawGridLines(CDC& dc, const int* order, const int* left, const int* width, int positions,
                                  int rowWidth, int height)
{
    // The pen is made on first use, so DrawRow works even if ResetGridPen was not called before.
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, m_settings.GridColor);
    CPen* old = dc.SelectObject(&m_gridPen);
    // The left edge of every column with a width among the first `positions`
    // display positions.
    for (int position = 0; position < positions; ++position) {
        const int column = order[position];
        if (column < 0 || width[column] <= 0)
            continue;
        dc.MoveTo(left[column], 0);
        // LineTo leaves out its end point, so the verticals end at height - 2 and the horizontal
        // line below supplies the last pixel row.
        dc.LineTo(left[column], height - 1);
    }
    dc.MoveTo(0, height - 1);
    dc.LineTo(rowWidth, height - 1);
    // Deselecting the pen lets ResetGridPen delete it later.
    dc.SelectObject(old);
}

// HiliteType 2 draws one box round the row, 3 draws boxes round single cells. left and width are
// indexed by column id and must reach column 9 for the latter.
void CSwRowPainter::DrawHighlightBorders(CDC& dc, const CSwRow& row, const int* left, const int* width,
                                         int fillerLeft, int height)
{
    const CSwSettings& s = m_settings;
    if (row.Quote == nullptr || row.IsText)
        return;
    const auto cellBox = [&](int column, COLORREF colour) {
        if (width[column] > 12)
            FrameBox(dc, left[column], 0, left[column] + width[column], height, colour);
    };
    // Zero stands for no border, which works because neither tick colour is black.
    const auto tickColour = [](char tick) { return tick == 'D' ? BrightRed : tick == 'U' ? BrightGreen : 0u; };
    if (s.HiliteType == 2) {
        const int high = row.HighHilite, low = row.LowHilite;
        if (s.HiliteHiLow && high != low) {
            FrameBox(dc, 2, 0, fillerLeft, height, high > low ? s.HighColor : s.LowColor);
        } else if (const COLORREF colour = tickColour(RowDirection(s, row)); colour != 0) {
            FrameBox(dc, 2, 0, fillerLeft, height, colour);
        }
        return;
    }
    if (s.HiliteType != 3)
        return;
    if (s.HiliteLast && Running(s, row, CSwRow::LastCounter))
        if (const COLORREF colour = tickColour(row.GetLastTick(s.NoOddlotHilite)); colour != 0)
            cellBox(1, colour);
    if (row.IsSpread)
        return;
    if (s.HiliteBidAsk) {
        if (Running(s, row, CSwRow::BidCounter))
            if (const COLORREF colour = tickColour(row.Quote->BidTick); colour != 0)
                cellBox(4, colour);
        if (Running(s, row, CSwRow::AskCounter))
            if (const COLORREF colour = tickColour(row.Quote->AskTick); colour != 0)
                cellBox(5, colour);
    }
    // The counters are read directly, so these boxes do not depend on FiniteHilite. High and Low
    // can be framed together here, whereas row highlighting lets the larger count win.
    if (s.HiliteHiLow) {
        if (row.HighHilite > 0)
            cellBox(8, BrightGreen);
        if (row.LowHilite > 0)
            cellBox(9, BrightRed);
    }
}
