// The stock watch's row painter: each row is drawn into the view's memory
// surface (grown to the row's size when a row needs more) and copied to the
// screen in one blit.
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"

#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"
#include "FrontEnd/Manager/trading/orders/PsRowPainter.h"
#include "Platform/Gui/CommCtrl.h"

#include <algorithm>
#include <array>

namespace {

constexpr COLORREF White = RGB(255, 255, 255), BrightRed = RGB(255, 0, 0), BrightGreen = RGB(0, 255, 0);

void FrameBox(CDC& dc, int left, int top, int right, int bottom, COLORREF colour)
{
    CBrush brush(colour);
    CRect box(left, top, right, bottom);
    dc.FrameRect(&box, &brush);
}

} // namespace

void CStockWatchView::DrawRow(CListCtrl& list, NMLVCUSTOMDRAW* draw)
{
    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const auto* row = reinterpret_cast<const CSwRow*>(list.GetItemData(item));
    if (row == nullptr || m_memDC.GetSafeHdc() == nullptr)
        return;
    CRect bounds;
    if (!list.GetItemRect(item, &bounds, LVIR_BOUNDS))
        return;
    const int width = bounds.Width(), height = bounds.Height();
    if (width <= 0 || height <= 0)
        return;
    FitRowSurface(*this, m_memDC, m_memBitmap, m_oldBitmap, width, height);
    CDC& dc = m_memDC;
    const bool active = m_frame != nullptr && m_frame->Active;
    const bool selected = active && (list.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    const int style = Global().Settings.RowHilite;
    const bool filled = selected && style == 0;
    const COLORREF rowBack = filled ? SelectedColour : (item % 2 != 0 ? Settings.SecondColor : Settings.FirstColor);
    dc.FillSolidRect(0, 0, 2, height, Settings.FirstColor);
    dc.FillSolidRect(2, 0, width - 2, height, rowBack);
    dc.SetBkMode(TRANSPARENT);

    // The cells in display order; x starts where the list puts column 0.
    std::array<int, ListColumns> order{};
    if (!list.GetColumnOrderArray(order.data(), ListColumns))
        for (int i = 0; i < ListColumns; ++i)
            order[static_cast<std::size_t>(i)] = i;
    std::array<int, ListColumns> left{}, widths{};
    CRect sizeCell, alertsCell, lastTrendCell, quoteTrendCell;
    int x = 0;
    int fillerLeft = -1;
    for (int position = 0; position < ListColumns; ++position) {
        const int column = order[static_cast<std::size_t>(position)];
        if (column < 0 || column >= ListColumns)
            continue;
        const int w = list.GetColumnWidth(column);
        left[static_cast<std::size_t>(column)] = x;
        widths[static_cast<std::size_t>(column)] = w;
        if (column == FillerColumn) {
            fillerLeft = x;
            x += w;
            continue;
        }
        const CRect cell(x, 0, x + w, height);
        x += w;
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
        const CString text = GetCellText(row, column);
        COLORREF background = rowBack;
        const COLORREF colour = filled ? White : GetCellColors(row, column, background);
        if (filled)
            background = SelectedColour;
        if (background != rowBack)
            dc.FillSolidRect(&cell, background);
        if (text.IsEmpty())
            continue;
        CRect inner(cell.left + 6, 0, cell.right - 6, height);
        int align = GetColumnAlignment(column);
        if (align == 2 && dc.GetTextExtent(text).cx > inner.Width())
            align = 0;
        const UINT format = (align == 0 ? DT_LEFT : align == 1 ? DT_CENTER : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER
                            | DT_NOPREFIX | DT_NOCLIP;
        dc.SetTextColor(colour);
        CRgn clip;
        clip.CreateRectRgnIndirect(&cell);
        dc.SelectClipRgn(&clip);
        dc.DrawText(text, &inner, format);
        dc.SelectClipRgn(nullptr);
    }
    if (fillerLeft < 0)
        fillerLeft = x;

    const bool label = (row->State & CSwRow::LabelFlag) != 0;
    const bool spread = (row->State & CSwRow::SpreadFlag) != 0;
    if (!label && !row->KeySymbol.IsEmpty()) {
        if (!spread) {
            if ((row->State2 & CSwRow::QuoteEntitled) != 0) {
                DrawSizeCell(dc, *row, sizeCell, filled);
                DrawQuoteTrend(dc, *row, quoteTrendCell);
            }
            if ((row->State & CSwRow::TradeEntitled) != 0)
                DrawLastTrend(dc, *row, lastTrendCell);
        }
        DrawAlertIcons(dc, *row, alertsCell);
    }
    if (Settings.GridLines)
        DrawGridLines(dc, left.data(), widths.data(), width, height);
    if (Settings.Hilite == 1 && !filled)
        DrawHighlightBorders(dc, *row, left.data(), widths.data(), fillerLeft, height);
    if (selected && style == 1) {
        FrameBox(dc, 2, 0, fillerLeft, height, SelectedColour);
        FrameBox(dc, 3, 1, fillerLeft - 1, height - 1, SelectedColour);
    }
    if ((row->State & CSwRow::DropMarkFlag) != 0) {
        const int y = (row->State & CSwRow::DropBelowFlag) != 0 ? height - 1 : 0;
        dc.FillSolidRect(2, y, width - 2, 1, IndicationColour());
    }

    CDC* target = CDC::FromHandle(draw->nmcd.hdc);
    target->BitBlt(bounds.left, bounds.top, width, height, &dc, 0, 0, SRCCOPY);
    if (item == list.GetTopIndex()) {
        if (Settings.GridLines) {
            target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 1, Settings.FirstColor);
            target->FillSolidRect(bounds.left + 2, bounds.top - 1, width - 2, 1, Settings.GridColor);
        } else {
            target->FillSolidRect(bounds.left - 2, bounds.top - 2, width + 2, 2, Settings.FirstColor);
        }
    }
}

void CStockWatchView::DrawSizeCell(CDC& dc, const CSwRow& row, const CRect& cell, bool selected)
{
    if (cell.Width() <= 0 || row.Quote == nullptr)
        return;
    const bool lots = Global().Settings.SizeHundreds;
    CString text;
    text.Format(_T("%sx%s"), ConvertSize(row.Quote->BidSize, lots, false).GetString(),
                ConvertSize(row.Quote->AskSize, lots, false).GetString());
    COLORREF colour = Settings.TextColor;
    if (Settings.HiliteType == 2) {
        const int high = row.Counters[CSwRow::HighCounter], low = row.Counters[CSwRow::LowCounter];
        if (Settings.HiliteHiLow && high != low) {
            if (Settings.Hilite == 1)
                colour = White;
            else if (Settings.Hilite == 3)
                colour = high > low ? Settings.HighColor : Settings.LowColor;
        } else {
            const char tick = RowHighlightDirection(row);
            if (tick == 'D')
                colour = Settings.Hilite == 3 ? Settings.NegColor : White;
            else if (tick == 'U')
                colour = Settings.Hilite == 3 ? Settings.PosColor : Settings.Hilite == 1 ? White : RGB(0, 0, 0);
        }
    }
    COLORREF background = 0;
    GetRowOverride(row, colour, background);
    dc.SetTextColor(selected ? White : colour);
    CRect box = cell;
    dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CStockWatchView::DrawLastTrend(CDC& dc, const CSwRow& row, const CRect& cell)
{
    const int w = cell.Width() / CSwRow::TrendCount;
    if (w <= 0)
        return;
    for (int i = 0; i < CSwRow::TrendCount; ++i)
        if (row.TradeTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, 0, w, cell.Height() - 1, row.TradeTrend[i]);
}

void CStockWatchView::DrawQuoteTrend(CDC& dc, const CSwRow& row, const CRect& cell)
{
    const int w = cell.Width() / CSwRow::TrendCount;
    if (w <= 0)
        return;
    const int height = cell.Height(), half = height / 2;
    for (int i = 0; i < CSwRow::TrendCount; ++i) {
        if (row.BidTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, 0, w, height - half, row.BidTrend[i]);
        if (row.AskTrend[i] != 0)
            dc.FillSolidRect(cell.left + 1 + i * w, half, w, height - 1 - half, row.AskTrend[i]);
    }
}

void CStockWatchView::DrawAlertIcons(CDC& dc, const CSwRow& row, const CRect& cell)
{
    if (cell.Width() <= SwAlertIconWidth || !row.HasIndicators())
        return;
    int icons[SwAlertIconCount];
    const int count = CollectSwAlertIcons(row, icons, SwAlertIconCount);
    int x = cell.left + 3;
    const int side = std::min(SwAlertIconWidth, static_cast<int>(cell.Height()));
    const int y = std::max(0, static_cast<int>(cell.bottom) - 16);
    for (int i = 0; i < count; ++i) {
        if (x + SwAlertIconWidth >= cell.right)
            break;
        dc.FillSolidRect(x, y, SwAlertIconWidth, side, SwAlertIconColour(icons[i]));
        x += SwAlertIconStep;
    }
}

void CStockWatchView::DrawGridLines(CDC& dc, const int* left, const int* width, int rowWidth, int height)
{
    if (m_gridPen.GetSafeHandle() == nullptr)
        m_gridPen.CreatePen(PS_SOLID, 1, Settings.GridColor);
    CPen* old = dc.SelectObject(&m_gridPen);
    for (int column = 0; column < DataColumns; ++column) {
        if (width[column] <= 0)
            continue;
        dc.MoveTo(left[column], 0);
        dc.LineTo(left[column], height - 1);
    }
    dc.MoveTo(0, height - 1);
    dc.LineTo(rowWidth, height - 1);
    dc.SelectObject(old);
}

void CStockWatchView::DrawHighlightBorders(CDC& dc, const CSwRow& row, const int* left, const int* width,
                                           int fillerLeft, int height)
{
    if (row.Quote == nullptr || (row.State & CSwRow::LabelFlag) != 0)
        return;
    const auto cellBox = [&](int column, COLORREF colour) {
        if (width[column] > 12)
            FrameBox(dc, left[column], 0, left[column] + width[column], height, colour);
    };
    const auto tickColour = [](char tick) { return tick == 'D' ? BrightRed : tick == 'U' ? BrightGreen : 0u; };
    if (Settings.HiliteType == 2) {
        const int high = row.Counters[CSwRow::HighCounter], low = row.Counters[CSwRow::LowCounter];
        if (Settings.HiliteHiLow && high != low) {
            FrameBox(dc, 2, 0, fillerLeft, height, high > low ? Settings.HighColor : Settings.LowColor);
        } else if (const COLORREF colour = tickColour(RowHighlightDirection(row)); colour != 0) {
            FrameBox(dc, 2, 0, fillerLeft, height, colour);
        }
        return;
    }
    if (Settings.HiliteType != 3)
        return;
    const auto running = [&](int counter) { return !Settings.FiniteHilite || row.Counters[counter] > 0; };
    if (Settings.HiliteLast && running(CSwRow::LastCounter))
        if (const COLORREF colour = tickColour(row.GetLastTick(Settings.NoOddlotHilite)); colour != 0)
            cellBox(1, colour);
    if ((row.State & CSwRow::SpreadFlag) != 0)
        return;
    if (Settings.HiliteBidAsk) {
        if (running(CSwRow::BidCounter))
            if (const COLORREF colour = tickColour(row.Quote->BidTick); colour != 0)
                cellBox(4, colour);
        if (running(CSwRow::AskCounter))
            if (const COLORREF colour = tickColour(row.Quote->AskTick); colour != 0)
                cellBox(5, colour);
    }
    if (Settings.HiliteHiLow) {
        if (row.Counters[CSwRow::HighCounter] > 0)
            cellBox(8, BrightGreen);
        if (row.Counters[CSwRow::LowCounter] > 0)
            cellBox(9, BrightRed);
    }
}
