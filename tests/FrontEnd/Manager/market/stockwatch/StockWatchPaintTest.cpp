// The stock watch's row painting read back from a memory DC: the Alerts
// cell's icons as far as they fit, a column of 12 pixels left blank, and a
// selected row white on the selection colour with no highlight colours.
#include "StockWatchFixture.h"

#include "Platform/Gui/Dc.h"

#include <algorithm>
#include <memory>

namespace {

using namespace stockwatch_test;

class StockWatchPaint : public StockWatchWindow {
protected:
    // One row painted into `memory` (the row's width by its height).
    void Paint(CStockWatchView& view, int item)
    {
        CListCtrl& list = view.GetListCtrl();
        CRect bounds;
        ASSERT_TRUE(list.GetItemRect(item, &bounds, LVIR_BOUNDS));
        CClientDC screen(&list);
        if (memory.GetSafeHdc() == nullptr) {
            memory.CreateCompatibleDC(&screen);
            bitmap.CreateCompatibleBitmap(&screen, bounds.right + 10, bounds.bottom + 10);
            memory.SelectObject(&bitmap);
        }
        memory.FillSolidRect(0, 0, bounds.right + 10, bounds.bottom + 10, RGB(1, 2, 3));
        NMLVCUSTOMDRAW draw{};
        draw.nmcd.dwDrawStage = CDDS_ITEMPREPAINT;
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item);
        draw.nmcd.hdc = memory.GetSafeHdc();
        view.DrawRow(list, &draw);
        top = bounds.top;
        height = bounds.Height();
    }
    // The left edge of a column in row coordinates.
    static int LeftOf(CStockWatchView& view, int column)
    {
        CRect cell, bounds;
        view.GetListCtrl().GetSubItemRect(0, column, LVIR_BOUNDS, cell);
        view.GetListCtrl().GetItemRect(0, &bounds, LVIR_BOUNDS);
        return cell.left - bounds.left;
    }
    CDC memory;
    CBitmap bitmap;
    int top = 0, height = 0;
};

TEST_F(StockWatchPaint, IconsFitTheirCellNarrowColumnsStayBlankAndASelectedRowIsWhiteOnBlue)
{
    CStockWatchFrame* frame = OpenOnList({_T("SYN")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    auto record = std::make_unique<CQuoteInfo>();
    record->Sym = "SYN";
    record->LastPrice = 10;
    CSwRow* row = view.RowAt(0);
    row->Quote = record.get();
    view.FillRowTexts(*row);
    CListCtrl& list = view.GetListCtrl();
    list.SetColumnWidth(12, 60);
    list.SetColumnWidth(1, 12);
    // Six icons: news, custom alert, and four indicator codes.
    row->News = row->CustomAlert = 1;
    row->OpenIndicator = 1;
    row->TradingStatus = 2;
    row->MocImbalance = 1;
    row->IntradayImbalance = 3;
    Paint(view, 0);
    const int alerts = LeftOf(view, 12);
    const int y = std::max(0, height - 16) + 4;
    int icons = 0;
    for (int x = alerts + 3 + 6; x < alerts + 60; x += SwAlertIconStep)
        icons += memory.GetPixel(x, top + y) != view.Settings.FirstColor ? 1 : 0;
    EXPECT_EQ(icons, 4) << "four 13-pixel icons in a 60-pixel cell";
    // The 12-pixel Last column keeps the row's background: no text.
    const int last = LeftOf(view, 1);
    for (int x = last + 1; x < last + 12; ++x)
        for (int yy = 2; yy < height - 2; ++yy)
            ASSERT_EQ(memory.GetPixel(x, top + yy), view.Settings.FirstColor) << x << "," << yy;
    // Selected under style 0, with a highlight running: white text on the
    // selection colour.
    list.SetColumnWidth(1, 60);
    row->LastHilite = 3;
    record->LastTick = 'D'; // a red text if the highlight showed
    view.Settings.HiliteLast = true;
    frame->Active = true;
    H.Global->Settings.RowHilite = 0;
    Select(view, 0);
    Paint(view, 0);
    const int sym = LeftOf(view, 0);
    bool white = false;
    for (int x = sym + 2; x < sym + 60; ++x)
        for (int yy = 1; yy < height - 1; ++yy)
            if (const COLORREF c = memory.GetPixel(x, top + yy);
                GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200)
                white = true;
    EXPECT_TRUE(white);
    // The Last cell: its text white too, not the highlight's tick colour.
    const int lastLeft = LeftOf(view, 1);
    for (int x = lastLeft + 2; x < lastLeft + 58; ++x)
        for (int yy = 1; yy < height - 1; ++yy) {
            const COLORREF c = memory.GetPixel(x, top + yy);
            EXPECT_TRUE(c == RGB(255, 255, 255) || c == CStockWatchView::SelectedColour
                        || GetBValue(c) >= GetRValue(c))
                << x << "," << yy;
        }
    EXPECT_EQ(memory.GetPixel(sym + 58, top + height / 2), CStockWatchView::SelectedColour);
    row->Quote = nullptr;
}

// With grid lines on, every data column's left edge gets a line and the
// row's bottom pixel row too, but the filler's left edge does not: the
// last data column has no line on its right.
TEST_F(StockWatchPaint, GridLinesStopShortOfTheFiller)
{
    SetKey(_T("StockWatch-0"), _T("SkinGridLines"), _T("1"));
    CStockWatchFrame* frame = OpenOnList({_T("SYN")});
    ASSERT_NE(frame, nullptr) << H.LogText();
    CStockWatchView& view = *frame->View;
    ASSERT_TRUE(view.Settings.GridLines);
    CListCtrl& list = view.GetListCtrl();
    const int filler = CStockWatchView::DataColumns;
    list.SetColumnWidth(filler, 80);
    Paint(view, 0);
    const COLORREF grid = view.Settings.GridColor;
    const int y = top + height / 2;
    int lastData = -1;
    for (int column = 0; column < filler; ++column)
        if (list.GetColumnWidth(column) > 0) {
            EXPECT_EQ(memory.GetPixel(LeftOf(view, column), y), grid) << "column " << column;
            lastData = column;
        }
    ASSERT_GE(lastData, 0);
    const int fillerLeft = LeftOf(view, filler);
    EXPECT_EQ(fillerLeft, LeftOf(view, lastData) + list.GetColumnWidth(lastData));
    EXPECT_NE(memory.GetPixel(fillerLeft, y), grid) << "no line at the filler's left edge";
    EXPECT_EQ(memory.GetPixel(fillerLeft + 10, top + height - 1), grid) << "the bottom line runs on";
}

} // namespace
