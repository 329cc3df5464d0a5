// Painting one panel into the control's back buffer: background, off-hours
// shading, position line, y-scale, grid and levels, position box,
// separator, layers, series, titles and the close button.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/chartengine/objects/StudyProtocol.h"
#include "Platform/Gui/Gdiplus.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Fills the rows of rect that also lie from y1 up to but not including y2, one pixel row at a
// time. The blend is measured from rect.top, not from the first row drawn, so a panel that paints
// only its own slice gets the colours this slice has in the whole gradient. For a rect from 0 to
// 400 and a slice starting at 100, the first row uses the fraction 100 / 400 = 0.25.
void VerticalGradient(CDC* dc, const CRect& rect, COLORREF topColor, COLORREF bottomColor, int y1, int y2)
{
    // Keeps the divisor above 0 whatever the height of rect.
    const int h = std::max(1, rect.Height());
    for (int y = std::max(rect.top, y1); y < std::min(rect.bottom, y2); ++y)
        dc->FillSolidRect(rect.left, y, rect.Width(), 1,
            topColor == bottomColor ? topColor : BlendColor(topColor, bottomColor, double(y - rect.top) / h));
}

// A 1-pixel opaque line across the panel through GDI+, smoothed when the
// chart draws anti-aliased lines; a plain pen when GDI+ is not there.
void PositionLine(CDC* dc, int y, int width, COLORREF colour, bool antiAliased)
{
    GpGraphics* graphics = nullptr;
    if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) == Ok) {
        GdipSetSmoothingMode(graphics, antiAliased ? SmoothingModeHighQuality : SmoothingModeHighSpeed);
        GpPen* pen = nullptr;
        if (GdipCreatePen1(StudyDraw::OpaqueArgb(colour), 1.0f, UnitPixel, &pen) == Ok) {
            GdipDrawLineI(graphics, pen, 0, y, width, y);
            // Each GDI+ object is deleted only where its creation succeeded, the pen before the
            // graphics object it was used with.
            GdipDeletePen(pen);
        }
        GdipDeleteGraphics(graphics);
        return;
    }
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, colour);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(0, y);
    dc->LineTo(width, y);
    // The old pen goes back before the local CPen is destroyed, since GDI does not delete a pen
    // that is still selected into a DC. The other painters here keep the same order.
    dc->SelectObject(old);
}

} // namespace

// The gradient spans the height of all panels and rect only limits the rows that are filled, so
// neighbouring panels show one continuous gradient. A top colour of 0 turns the gradient off,
// which means black cannot be its top colour; two equal colours take the plain fill as well.
void CChartPanel::PaintBackground(CDC* dc, const CRect& rect)
{
    const CPriceChartCtrl& c = *owner;
    if (c.m_BackGradientTop != 0 && c.m_BackGradientTop != c.m_BackGradientBottom)
        VerticalGradient(dc, CRect(0, 0, c.m_Width, c.m_PanelsHeight), c.m_BackGradientTop, c.m_BackGradientBottom,
            rect.top, rect.bottom);
    else
        dc->FillSolidRect(&rect, c.m_BackColor);
}

// Collects the JDate of each visible record, lets OffHoursRuns turn these dates into runs of
// record positions, and shades each run over the panel's full height. Nothing is drawn unless the
// first panel's first series holds records.
void CChartPanel::PaintOffHours(CDC* dc)
{
    const CPriceChartCtrl& c = *owner;
    const int n = c.GetVisibleSpan();
    if (n <= 0 || c.m_Panels.empty() || c.m_Panels[0]->seriesList.empty()
        || c.m_Panels[0]->seriesList[0]->records.empty())
        return;
    std::vector<double> dates(n);
    for (int p = 1; p <= n; ++p)
        dates[p - 1] = GetRecordJDate(p - 1, &c);
    for (const auto& run : OffHoursRuns(dates)) {
        const int x1 = static_cast<int>(GetRecordX(run.first, &c));
        const int x2 = static_cast<int>(GetRecordX(run.second, &c));
        const CRect r(x1, static_cast<int>(top), x2, static_cast<int>(bottom));
        VerticalGradient(dc, r, BlendToGray(c.m_BackGradientTop, 0.75), BlendToGray(c.m_BackGradientBottom, 0.75),
            r.top, r.bottom);
        // The inner gradient has its colours the other way round and is narrower by 1 pixel on the
        // left and 2 on the right, so the outer one stays visible as a border at both sides.
        const CRect inner(x1 + 1, r.top, x2 - 2, r.bottom);
        VerticalGradient(dc, inner, BlendToGray(c.m_BackGradientBottom, 0.175),
            BlendToGray(c.m_BackGradientTop, 0.175), inner.top, inner.bottom);
    }
}

// Handles the items of one layer. Paint calls it with -1 before the series and with 1 after them,
// so the layer number decides whether an item lies under or over the data. Objects get only
// RefreshBox here; their selection marks follow in PaintFrontLayer.
void CChartPanel::PaintLayer(CDC* dc, int layer)
{
    const CPriceChartCtrl& c = *owner;
    // An empty symbolTag means the study shows for every symbol. A tagged study shows only while
    // the control has that symbol, so studies of several symbols can stay in the list together.
    for (auto& l : lineStudies) {
        if (l->layer == layer && (l->symbolTag.IsEmpty() || l->symbolTag == c.m_Symbol))
            l->Paint(dc);
    }
    for (auto& l : orderLines) {
        if (l->layer == layer)
            l->Paint(dc);
    }
    for (CCO* o : objects) {
        if (o->layer == layer)
            o->RefreshBox();
    }
    for (CTextArea* t : textAreas) {
        if (t->layer == layer)
            t->Paint(dc);
    }
}

// Draws from back to front, so each step may cover the ones before it and their order matters. A
// panel that is not dirty is skipped, which is why PaintChart invalidates each used panel first.
void CChartPanel::Paint(CDC* dc)
{
    if (dc == nullptr || !bound || !dirty || owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    // Cleared before the drawing, so that a change which marks the panel dirty while it paints is
    // not lost.
    dirty = false;
    panelRect = CRect(0, static_cast<int>(top), c.m_Width, static_cast<int>(bottom));
    // Must come before the steps that turn a value into a y position, such as the position line
    // below.
    UpdateScaleRange();
    PaintBackground(dc, panelRect);
    if (c.m_MarketHoursBackground)
        PaintOffHours(dc);
    // Only one panel shows the position: the one GetTopPanel names, or panel 0 when that index is
    // negative.
    const bool topmost = index == c.GetTopPanel() || (c.GetTopPanel() < 0 && index == 0);
    if (topmost && c.m_PositionInfo.showLine != 0) {
        const int y = static_cast<int>(ValueToY(c.m_PositionInfo.avgPrice));
        if (c.m_PnlLineOnly) {
            PositionLine(dc, y, c.m_Width, c.m_PnlLineColor, c.m_AntiAliasedLines);
        } else {
            // A long position has green above the average price and red below it; any other
            // quantity swaps the two. Each band is 50 pixels high and fades into the background
            // colour away from the price. With the price at y = 200 the bands cover rows 150 to
            // 199 and 200 to 249, cut off at the panel's edges.
            const COLORREF a = c.m_PositionInfo.quantity > 0 ? RGB(0, 96, 0) : RGB(96, 0, 0);
            const COLORREF b = c.m_PositionInfo.quantity > 0 ? RGB(96, 0, 0) : RGB(0, 96, 0);
            const CRect above(0, y - 50, c.m_Width, y);
            const CRect below(0, y, c.m_Width, y + 50);
            VerticalGradient(dc, above, c.m_BackColor, a, panelRect.top, panelRect.bottom);
            VerticalGradient(dc, below, b, c.m_BackColor, panelRect.top, panelRect.bottom);
        }
    }
    PaintScale(dc, false);
    if (topmost && c.m_PositionInfo.showBox != 0)
        PaintPositionBox(dc);
    // The last used panel has no neighbour below and gets no separator. The line lies on the
    // panel's last pixel row and leaves out the scale strip, whichever side that is on.
    if (c.m_SectionSeparators != 0 && c.GetUsedPanelCount() > 1 && index != c.GetUsedPanelCount() - 1) {
        CPen pen;
        pen.CreatePen(PS_SOLID, 1, c.m_SeparatorColor);
        CPen* old = dc->SelectObject(&pen);
        const int y = static_cast<int>(bottom) - 1;
        if (c.m_ScaleAlignment == 1) {
            dc->MoveTo(c.m_ScaleWidth, y);
            dc->LineTo(c.m_Width, y);
        } else {
            dc->MoveTo(0, y);
            dc->LineTo(c.m_Width - c.m_ScaleWidth, y);
        }
        dc->SelectObject(old);
    }
    PaintLayer(dc, -1);
    for (size_t i = 0; i < seriesList.size(); ++i)
        seriesList[i]->Paint(dc);
    for (auto& o : overlays)
        o->Paint(dc);
    PaintLayer(dc, 1);
    PaintTitles(dc, HoldsVolume() ? 0 : c.m_Decimals);
    DrawCloseButton(dc);
}

// Runs after Paint, so that selection marks and the studies and order lines of layer 1 also lie
// over the titles and the close button. Unlike Paint it does not look at the dirty flag.
void CChartPanel::PaintFrontLayer(CDC* dc)
{
    if (dc == nullptr || owner == nullptr)
        return;
    for (CSeries* s : seriesList)
        s->DrawSelection(dc);
    for (CCO* o : objects) {
        if (o->layer == 1)
            o->DrawSelection(dc);
    }
    for (auto& l : lineStudies) {
        if (l->layer == 1 && (l->symbolTag.IsEmpty() || l->symbolTag == owner->m_Symbol))
            l->Paint(dc);
    }
    for (auto& l : orderLines) {
        if (l->layer == 1)
            l->Paint(dc);
    }
}

// Returns the rectangle of the last label drawn, or an empty one when there was none. Values are
// placed by the active series if there is one, else by the panel's own range. m_ScaleReady is
// false while this runs and each return sets it again; a new early exit must do the same, and must
// also give back the font once it has been selected.
CRect CChartPanel::PaintScale(CDC* dc, bool flag)
{
    (void)flag;
    CPriceChartCtrl& c = *owner;
    c.m_ScaleReady = false;
    CRect last(0, 0, 0, 0);
    double maxV = maxValue, minV = minValue;
    const CSeries* mapper = activeSeries;
    if (mapper != nullptr)
        maxV = mapper->scaleMax, minV = mapper->scaleMin;
    // Equal bounds would put every label at the same height. A range of 50 to 50 becomes 45 to 55.
    if (maxV == minV) {
        if (maxV == 0) { // both 0: nothing to label
            c.m_ScaleReady = true;
            return last;
        }
        qel::chart::WidenFlatRange(&maxV, &minV);
    }
    CFont* oldFont = dc->SelectObject(c.GetTitleFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int L = tm.tmHeight + 1;
    titleInset = c.m_TitleStripHeight > 0 ? tm.tmHeight - 4 : c.m_TitleStripHeight;
    auto map = [&](double v) { return mapper != nullptr ? mapper->ValueToY(v) : ValueToY(v); };
    // A maximum below the minimum is no range to label. The font is already selected here, so this
    // exit restores it, unlike the one above.
    if (maxV == -1e9 && minV == 1e9) {
        dc->SelectObject(oldFont);
        c.m_ScaleReady = true;
        return last;
    }
    const double yMax = map(maxV), yMin = map(minV);
    if (c.m_ScaleAlignment == 1)
        scaleRect = CRect(1, static_cast<int>(top), c.m_ScaleWidth, static_cast<int>(bottom));
    else
        scaleRect = CRect(c.m_Width - c.m_ScaleWidth, static_cast<int>(top), c.m_Width + c.m_ScaleWidth,
            static_cast<int>(bottom));
    PaintBackground(dc, scaleRect);
    CPen edge;
    edge.CreatePen(PS_SOLID, 1, RGB(92, 92, 92));
    CPen* oldPen = dc->SelectObject(&edge);
    const int edgeX = c.m_ScaleAlignment == 1 ? scaleRect.right : scaleRect.left;
    dc->MoveTo(edgeX, scaleRect.top);
    dc->LineTo(edgeX, scaleRect.bottom);
    CPen grid;
    grid.CreatePen(PS_SOLID, 1, c.m_GridColor);
    dc->SelectObject(&grid);
    dc->SetTextColor(c.m_AxisColor);
    // Transparent mode leaves the gradient visible behind the labels and in the gaps of the dotted
    // level lines.
    dc->SetBkMode(TRANSPARENT);
    const bool volume = HoldsVolume();
    // At least 4 labels; a height that is no number of pixels (a value the
    // mapper cannot place) or beyond an int takes those 4.
    const double rows = (yMin - yMax) / (2.0 * L);
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined; NaN fails both comparisons and so also takes 4. With yMin = 400, yMax = 20 and L
    // = 14, rows is 380 / 28 = 13.57 and count is 13.
    const bool fits = rows >= 4 && rows < static_cast<double>(std::numeric_limits<int>::max());
    const int count = fits ? static_cast<int>(rows) : 4;
    double first = 0, step = 0;
    NiceScaleStep(minV, maxV, count, &first, &step);
    int prevTop = 0;
    const int labelLeft = c.m_ScaleAlignment == 1 ? 1 : edgeX + 1;
    for (int i = 0; i < count && step > 0; ++i) {
        const double v = first + i * step;
        const double y = map(v);
        // Skipped before the cast to int, and prevTop keeps the last position that could be used.
        if (!std::isfinite(y))
            continue;
        const int t = static_cast<int>(y - L / 2.0);
        const CRect r(labelLeft, t, labelLeft + c.m_ScaleWidth, t + L);
        // Values rise with i, so t moves up the panel, and a label must start more than 5 pixels
        // above the previous step. As prevTop starts at 0, the first value gets neither label nor
        // grid line, except with scale type 2, which drops the distance test. The other tests let
        // a label reach less than 5 pixels over the top edge and keep it clear of the bottom.
        if ((prevTop - t > 5 || c.m_ScaleType == 2) && t + 5 > top && t + L < static_cast<int>(bottom)) {
            CString text;
            if (volume)
                text = FormatVolumeLabel(v);
            else
                text.Format(L"%.*f", c.m_Decimals, v);
            dc->DrawText(text, const_cast<CRect*>(&r), DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            last = r;
            if (c.m_ShowHorzGrid) {
                if (c.m_ScaleAlignment == 1) {
                    dc->MoveTo(scaleRect.right + 2, static_cast<int>(y));
                    dc->LineTo(c.m_Width, static_cast<int>(y));
                } else {
                    dc->MoveTo(0, static_cast<int>(y));
                    dc->LineTo(scaleRect.left - 2, static_cast<int>(y));
                }
            }
        }
        // Also set when the label was left out, so the distance is measured from step to step, not
        // from the last label drawn.
        prevTop = t;
    }
    if (c.m_ShowVertGrid) {
        // Entries 1 to the stored count hold this pass's ticks; entry 0 is none.
        for (int i = 1; i <= c.m_CalendarTicksStored && i < static_cast<int>(c.m_CalendarTicks.size()); ++i) {
            const int x = c.m_CalendarTicks[i];
            // Ticks on or behind the scale's edge are left out, so no vertical line runs through
            // the labels.
            const bool inPlot = c.m_ScaleAlignment == 1 ? x > scaleRect.right : x < scaleRect.left;
            if (!inPlot)
                continue;
            if (c.m_MajorTicks.count(i) != 0) {
                dc->FillSolidRect(x, static_cast<int>(top), 1, static_cast<int>(bottom - top), RGB(80, 80, 80));
            } else {
                dc->MoveTo(x, static_cast<int>(top));
                dc->LineTo(x, static_cast<int>(bottom));
            }
        }
        titleInset = c.m_TitleStripHeight > 0 ? tm.tmHeight - 4 : c.m_TitleStripHeight;
    }
    for (const ChartLevel& level : levels) {
        if (!level.used)
            continue;
        CPen dotted;
        dotted.CreatePen(PS_DOT, 1,
            level.kind == 1 ? c.m_LevelColor1 : (level.kind == 2 ? c.m_LevelColor2 : RGB(220, 220, 90)));
        dc->SelectObject(&dotted);
        const int y = static_cast<int>(ValueToY(level.value));
        if (c.m_ScaleAlignment == 1) {
            dc->MoveTo(c.m_ScaleWidth, y);
            dc->LineTo(c.m_Width, y);
        } else {
            dc->MoveTo(0, y);
            dc->LineTo(c.m_Width - c.m_ScaleWidth, y);
        }
        // Takes the dotted pen out of the DC before it is destroyed at the end of this turn.
        dc->SelectObject(&grid);
    }
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    c.m_ScaleReady = true;
    return last;
}

// Puts the profit text at the right end of the panel's last text line and the position text
// directly to its left. Widths are estimated as characters times average width plus 1: with right
// = 498 and w = 7, a text of 7 characters starts at 498 - 49 = 449, and the position text ends
// there.
void CChartPanel::PaintPositionBox(CDC* dc)
{
    CPriceChartCtrl& c = *owner;
    CFont* oldFont = dc->SelectObject(c.GetTitleFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int w = tm.tmAveCharWidth + 1;
    const int lineH = tm.tmHeight + 1;
    const int boxBottom = static_cast<int>(bottom - 1);
    const int boxTop = boxBottom - lineH;
    // A panel lower than one text line shows no box.
    if (boxTop < top) {
        dc->SelectObject(oldFont);
        return;
    }
    const int right = (c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth) - 2;
    const PositionTexts texts = FormatPositionTexts(c.m_PositionInfo.pnl, c.m_PositionInfo.avgPrice,
        c.m_PositionInfo.quantity, c.m_AxisColor);
    CRect r1(right - texts.pnl.GetLength() * w, boxTop, right, boxBottom);
    CRect r2(r1.left - texts.position.GetLength() * w, boxTop, r1.left, boxBottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(texts.pnlColor);
    dc->DrawText(texts.pnl, &r1, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(texts.positionColor);
    dc->DrawText(texts.position, &r2, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(oldFont);
}

// Writes up to three lines from the panel's top: series, then line studies of the current symbol,
// then overlays. The shared x and y are moved on by the write helper and between the groups. Each
// title's rectangle is stored with its series, study or overlay.
void CChartPanel::PaintTitles(CDC* dc, int decimals)
{
    CPriceChartCtrl& c = *owner;
    if (!c.m_ShowLegend || c.m_DisplayTitles == 0)
        return;
    CFont* oldFont = dc->SelectObject(c.GetTitleFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int lineStart = c.m_ScaleAlignment == 1 ? c.m_ScaleWidth + 1 : 2;
    const int lineEnd = c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth;
    int y = static_cast<int>(top) + 1;
    double x = lineStart;
    dc->SetBkMode(TRANSPARENT);
    const int chartHeight = c.m_PanelsHeight;
    const double titleLine = tm.tmHeight;
    // Writes one title at x and moves x past it. With x = 2, a text 60 wide, an average character
    // of 6 and advanceChars = 1.5, the next title starts at 2 + 60 + 9 = 71. The stored rectangle
    // includes that gap and is 14 pixels high whatever the font.
    auto write = [&](const CString& text, COLORREF colour, CRect* stored, double advanceChars) {
        dc->SetTextColor(colour);
        CRect clip(static_cast<int>(x), y, lineEnd, chartHeight);
        dc->DrawText(text, &clip, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOCLIP * 0);
        const CSize size = dc->GetTextExtent(text);
        const double next = x + size.cx + advanceChars * tm.tmAveCharWidth;
        if (stored != nullptr)
            *stored = CRect(static_cast<int>(x), y, static_cast<int>(next), y + 14);
        x = next;
    };
    if (c.m_TitleStripHeight > 0) {
        // The height follows the title font, so a positive setting only switches the strip on; for
        // a font 14 high it becomes 13.
        c.m_TitleStripHeight = tm.tmHeight - 1;
        CPen strip;
        strip.CreatePen(PS_SOLID, 1, c.m_AxisColor);
        CPen* oldPen = dc->SelectObject(&strip);
        for (int lineY : {static_cast<int>(top), static_cast<int>(top) + c.m_TitleStripHeight}) {
            dc->MoveTo(lineStart, lineY);
            dc->LineTo(lineEnd, lineY);
        }
        dc->SelectObject(oldPen);
    }
    for (CSeries* s : seriesList) {
        if (!s->visible)
            continue;
        bool isClose = false;
        CString text = SeriesTitleText(*s, c, decimals, &isClose);
        if (text.IsEmpty())
            continue;
        int adv = 0;
        // The volume average is added only to the close title, and only when the owner view can
        // supply it.
        if (isClose && c.m_ShowAdv && c.m_pOwnerView != nullptr && c.m_pOwnerView->GetAverageDailyVolume(&adv)) {
            CString advText;
            advText.Format(L"   ADV = %dk", adv);
            text += advText;
        }
        write(text, isClose ? c.m_CloseSeriesColor : s->lineColor, &s->titleRect, 1.5);
    }
    y += static_cast<int>(1.05 * titleLine);
    x = c.m_ScaleAlignment == 1 ? c.m_ScaleWidth + 2 : 2;
    bool anyStudy = false;
    for (auto& l : lineStudies) {
        if (!(l->symbolTag.IsEmpty() || l->symbolTag == c.m_Symbol))
            continue;
        write(l->name, l->color, &l->titleRect, 1.5);
        anyStudy = true;
    }
    // Without a matching study y stays where it is, and the overlay titles take the second line
    // instead of the third.
    if (anyStudy) {
        y += static_cast<int>(1.05 * titleLine);
        x = c.m_ScaleAlignment == 1 ? c.m_ScaleWidth + 2 : 2;
    }
    for (auto& o : overlays)
        write(o->title, o->lineColor, &o->titleRect, 5);
    dc->SelectObject(oldFont);
}

// Panel 0 has no close button. The position to test can be passed in; otherwise the current mouse
// position is used. With a width of 600 and a scale of 60 on the right, right is 536, left is 527
// and closeRect runs from 524 to 540, 16 pixels square with the cross inside it.
void CChartPanel::DrawCloseButton(CDC* dc, const CPoint* at)
{
    if (index == 0 || owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    const int right = (c.m_ScaleAlignment == 1 ? c.m_Width : c.m_Width - c.m_ScaleWidth) - 4;
    const int left = right - 9;
    const int t = static_cast<int>(top) + 3;
    const int b = static_cast<int>(top) + 12;
    closeRect = CRect(left - 3, t - 3, right + 4, b + 4);
    // Stays outside closeRect when no mouse position can be had, so the button is then drawn in
    // its normal colour.
    CPoint cursor(-1, -1);
    if (at != nullptr)
        cursor = *at;
    else if (c.m_hWnd != nullptr && ::GetCursorPos(&cursor))
        c.ScreenToClient(&cursor);
    closeHot = closeRect.PtInRect(cursor) != FALSE;
    dc->FillSolidRect(&closeRect, closeHot ? RGB(232, 17, 35) : c.m_BackColor);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, c.m_AxisColor);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(left + 1, t + 1);
    dc->LineTo(right, b);
    dc->MoveTo(left + 1, b - 1);
    dc->LineTo(right, t);
    dc->SelectObject(old);
}
