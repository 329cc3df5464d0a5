// Drawing outside the panels' own painting: the cross-hairs (inverted on
// the window, so drawing them twice removes them), the value boxes on the
// y-scale, the last-price box, the image export and three pixel helpers.
#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

#include "Platform/Core/Convert.h"
#include "Platform/Core/Paths.h"
#include "Platform/Gui/Dib.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- cross-hairs ----

void CPriceChartCtrl::DrawCrossHairs(CPoint point, bool redrawPrevious)
{
    // This return also covers the erasing call, so lines already on the window stay there and
    // m_CrossHairLines keeps their positions until a later call gets past these tests.
    if (m_CrossHairs == 0 || m_hWnd == nullptr || IsBusy() || m_ScrollStartX >= 0 || m_ScaleDragY >= 0)
        return;
    if (m_MenuOpen)
        return;
    const int W = m_Width, S = m_ScaleWidth, B = m_PanelsHeight;
    // The lines stop at the value scale. With W = 800 and S = 60, alignment 1 gives 60 to 800 and
    // alignment 2 gives 0 to 740.
    const int left = m_ScaleAlignment == 1 ? S : 0;
    const int right = m_ScaleAlignment == 2 ? W - S : W;
    CClientDC dc(this);
    // R2_NOT ignores the pen colour and flips what is there, so the erasing pass must run over
    // exactly the same pixels as the drawing pass: same left, right and B, with the positions
    // taken from m_CrossHairLines.
    const int oldRop = dc.SetROP2(R2_NOT);
    // Slot 0 of m_CrossHairLines is the y of the horizontal line, slot 1 the x of the vertical
    // line and slot 2 the y of the price box; -1 means that part is not on the window.
    if (redrawPrevious) {
        // The stored lines are drawn again wherever the mouse is now.
        if (m_CrossHairLines[0] >= 0) {
            dc.MoveTo(left, m_CrossHairLines[0]);
            dc.LineTo(right, m_CrossHairLines[0]);
        }
        if (m_CrossHairLines[1] >= 0) {
            dc.MoveTo(m_CrossHairLines[1], 0);
            dc.LineTo(m_CrossHairLines[1], B);
        }
    } else if (point.y < B) {
        dc.MoveTo(left, point.y);
        dc.LineTo(right, point.y);
        // The old position is overwritten here, so a caller that moves the lines must first call
        // with redrawPrevious true, or the earlier line can no longer be found and inverted back.
        m_CrossHairLines[0] = point.y;
        // With the pointer over the value scale only the horizontal line is drawn, and slot 1
        // keeps what it held.
        if (point.x > left && point.x < right) {
            dc.MoveTo(point.x, 0);
            dc.LineTo(point.x, B);
            m_CrossHairLines[1] = point.x;
        }
        m_WindowClean = false;
    }
    dc.SetROP2(oldRop);
    const int h = m_ScaleTextHeight > 0 ? m_ScaleTextHeight : 12;
    if (m_CrossHairsPrice != 0) {
        const int boxLeft = m_ScaleAlignment == 1 ? 1 : W - S + 1;
        const int boxRight = m_ScaleAlignment == 1 ? S : W;
        if (redrawPrevious) {
            // The price box is painted solidly, not inverted, so it is removed by copying the
            // stored picture back over it. The copied area is one pixel larger at the right and
            // bottom: with h = 12 and y = 100 the box covers 95 to 108 and the copy 95 to 109.
            if (m_CrossHairLines[2] >= 0)
                BlitToWindow(CRect(boxLeft, m_CrossHairLines[2] - h / 2 + 1, boxRight + 1, m_CrossHairLines[2] + h / 2 + 3));
            m_CrossHairLines[2] = -1;
        } else if (point.y < B) {
            const CRect box(boxLeft, point.y - h / 2 + 1, boxRight, point.y + h / 2 + 2);
            dc.FillSolidRect(&box, m_AxisColor);
            // With no panel under the mouse the value is read on the scale of panel 0.
            const int panel = m_PanelUnderMouse >= 0 ? m_PanelUnderMouse : 0;
            const double v = m_Panels[panel]->YToValue(point.y);
            dc.SelectObject(GetScaleFont());
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(m_BackColor);
            CRect textRect(box.left, box.top + 1, box.right, box.bottom);
            dc.DrawText(CrossHairPriceText(v), &textRect, DT_CENTER | DT_SINGLELINE | DT_NOCLIP);
            m_CrossHairLines[2] = point.y;
        }
    }
    // The slots are emptied after the lines are inverted back; otherwise a second erasing call
    // would draw them again.
    if (redrawPrevious) {
        m_CrossHairLines[0] = -1;
        m_CrossHairLines[1] = -1;
    }
}

// Values above 3000 get the owner view's short form, and the others two decimals whatever
// m_Decimals says: 1.2345 shows as 1.23, and 3000 itself as 3000.00.
CString CPriceChartCtrl::CrossHairPriceText(double v) const
{
    if (v > 3000 && m_pOwnerView != nullptr)
        return m_pOwnerView->FormatAbbrevNumber(v);
    CString text;
    text.Format(L"%.2f", v);
    return text;
}

// Unlike the erasing pass of DrawCrossHairs, this copies the whole chart area back and needs no
// stored positions. The slots must then be emptied, or the next erasing pass would invert lines
// into the fresh picture.
void CPriceChartCtrl::EraseCrossHairs()
{
    BlitToWindow(CRect(0, 0, m_Width, m_PanelsHeight + m_AxisHeight));
    for (int& line : m_CrossHairLines)
        line = -1;
    m_WindowClean = true;
}

// ---- scale boxes ----

void CPriceChartCtrl::PaintScaleValues(CDC* dc, const CRect& rect)
{
    CFont* oldFont = dc->SelectObject(GetScaleFont());
    dc->SetTextColor(m_AxisColor);
    const int S = m_ScaleWidth;
    const int b = m_ScaleAlignment == 2 ? rect.right - S : 0;
    const int h = m_ScaleTextHeight > 0 ? m_ScaleTextHeight : 12;
    const int count = GetRecordCount();
    // Draws one value box centred on the value's y: with h = 12 and y = 100 it fills rows 94 up
    // to, not including, 106. The text rectangle is cut to rect, so the centring follows the part
    // that is left.
    auto box = [&](const CSeries* s, double v, COLORREF fill) {
        const int y = static_cast<int>(s->ValueToY(v));
        CRect r(b + 1, y - h / 2, b + S, y - h / 2 + h);
        dc->FillSolidRect(&r, fill);
        CString text;
        text.Format(L"%.*f", m_Decimals, v);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        CRect t(r.left + 1, r.top + 1, r.right + 1, r.bottom);
        t.IntersectRect(&t, &rect);
        dc->DrawText(text, &t, DT_CENTER | DT_SINGLELINE);
        dc->SetBkMode(oldMode);
    };
    for (const CSeries* s : GetLineAndIndicatorSeries()) {
        // A hidden line (the open, high and low of a line chart) shows no box.
        if (s->GetCount() <= 2 || count <= 0 || !s->visible)
            continue;
        const double j = s->GetJDateAt(s->GetCount() - 1, true);
        const double v = s->GetValueByDate(j);
        // This test comes before the zone boxes too, so an indicator whose latest value cannot be
        // drawn shows none of its boxes.
        if (!qel::chart::IsDrawable(v))
            continue;
        // The numbers are indexes into kIndicatorNames: 54 is the Relative Strength Index, with
        // fixed zones at 70 and 30, and 56 the Stochastic Oscillator, whose zones come from its
        // parameters.
        if (s->indicatorType == 54) {
            box(s, 70, BlendToGray(s->lineColor, 0.75));
            box(s, 30, BlendToGray(s->lineColor, 0.75));
        } else if (s->indicatorType == 56 && s->paramKindList.size() > 6) {
            // The overbought and oversold zones, its sixth and seventh parameters.
            box(s, s->paramKindList[5], BlendToGray(s->lineColor, 0.75));
            box(s, s->paramKindList[6], BlendToGray(s->lineColor, 0.75));
        }
        // The current value is drawn last, so that its box lies on top where it overlaps a zone
        // box.
        box(s, v, s->lineColor);
        ++m_ScaleBoxesDrawn;
    }
    dc->SelectObject(oldFont);
    NotifyOwnerView(GetChartId());
}

// Paints into the memory picture first and then copies that part to the window, so a later copy
// from the picture still shows the box. The result is false when nothing was drawn.
bool CPriceChartCtrl::DrawLastTickBox(const CString& seriesName, double price, int direction)
{
    CSeries* series = nullptr;
    for (CChartPanel* p : m_Panels) {
        if (!p->inUse)
            continue;
        // The loop does not stop at a match: if several used panels hold the name, the last one
        // wins.
        if (CSeries* s = p->FindSeries(seriesName))
            series = s;
    }
    CDC* mem = GetMemDC();
    if (series == nullptr || series->panel == nullptr || mem == nullptr)
        return false;
    const CChartPanel* panel = series->panel;
    const int W = m_Width, S = m_ScaleWidth;
    const int h = m_ScaleTextHeight > 0 ? m_ScaleTextHeight : 12;
    CRect r = m_ScaleAlignment == 1 ? CRect(2, 0, S, 0) : CRect(W - S + 2, 0, W + 2, 0);
    const int y = static_cast<int>(panel->ValueToY(price));
    r.top = y - h / 2;
    // The height is made odd so that the arrow tip has a middle row. With h = 12 and y = 100 the
    // box runs from 94 to 107, 13 rows, and the tip lies at (94 + 107) / 2 = 100.
    r.bottom = r.top + h + (h % 2 == 0 ? 1 : 0);
    // The box has to fit wholly inside its panel; a price too near the edge or outside the scale
    // draws nothing, so a neighbouring panel is not painted over.
    if (!(panel->top <= r.top && r.bottom <= panel->bottom))
        return false;
    const COLORREF neutral = 0x00808080;
    const COLORREF back = direction > 0 ? m_UpColor : (direction < 0 ? m_DownColor : neutral);
    const COLORREF text = direction < 0 ? neutral : m_AxisColor;
    mem->FillSolidRect(&r, back);
    // Half the height is also the length of the arrow: 6 pixels for a 13-row box.
    const int m = (r.bottom - r.top) / 2;
    // Pen and brush share the box colour, so the triangle joins the box with no visible outline.
    CPen pen(PS_SOLID, 1, back);
    CBrush brush(back);
    CPen* oldPen = mem->SelectObject(&pen);
    CBrush* oldBrush = mem->SelectObject(&brush);
    POINT tri[3];
    if (m_ScaleAlignment == 1) {
        tri[0] = {r.right + m, (r.top + r.bottom) / 2};
        tri[1] = {r.right, r.top};
        tri[2] = {r.right, r.bottom - 1};
    } else {
        tri[0] = {r.left - m, (r.top + r.bottom) / 2};
        tri[1] = {r.left, r.top};
        tri[2] = {r.left, r.bottom - 1};
    }
    mem->Polygon(tri, 3);
    m_LastTickArrowTip = CPoint(tri[0]);
    CFont* oldFont = mem->SelectObject(GetScaleFont());
    mem->SetTextColor(text);
    const int oldMode = mem->SetBkMode(TRANSPARENT);
    CString label;
    label.Format(L"%.*f", m_Decimals, price);
    mem->DrawText(label, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    mem->SetBkMode(oldMode);
    mem->SelectObject(oldFont);
    // The pen and brush are local objects, so the old ones must be selected back before these are
    // destroyed at the end of the method.
    mem->SelectObject(oldPen);
    mem->SelectObject(oldBrush);
    // The arrow reaches m pixels past the box towards the plot, so the copied area is widened on
    // that side; otherwise the tip would be missing from the window.
    CRect shown = r;
    if (m_ScaleAlignment == 1)
        shown.right += m;
    else
        shown.left -= m;
    BlitToWindow(shown);
    return true;
}

void CPriceChartCtrl::RepaintPanelScale(int i)
{
    CDC* mem = GetMemDC();
    // Indexes from 0 to GetUsedPanelCount() - 2 are accepted; others are ignored, as is a call
    // without a memory picture.
    if (i < 0 || i >= GetUsedPanelCount() - 1 || mem == nullptr)
        return;
    const CRect r = m_Panels[i]->PaintScale(mem, true);
    BlitToWindow(r);
}

// ---- image export ----

int CPriceChartCtrl::SaveImage(const CString& fileName)
{
    // Results: 0 saved, 3 the pixels could not be read, 4 the file was refused or not written, 5
    // no name, 6 no picture to save.
    if (fileName.IsEmpty())
        return 5;
    // Painting first brings the back bitmap up to date. Without a window the bitmap is saved as it
    // stands.
    if (m_hWnd != nullptr) {
        CClientDC dc(this);
        PaintChart(&dc);
    }
    CDC* mem = GetMemDC();
    if (mem == nullptr || m_BackBitmap.GetSafeHandle() == nullptr)
        return 6;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer and a bit count of 0, GetDIBits only fills in the header, which gives the
    // bitmap's real size.
    if (::GetDIBits(mem->GetSafeHdc(), static_cast<HBITMAP>(m_BackBitmap), 0, 0, nullptr, &info,
            DIB_RGB_COLORS) == 0)
        return 6;
    const int width = info.bmiHeader.biWidth, height = info.bmiHeader.biHeight;
    if (width <= 0 || height <= 0)
        return 6;
    // A true-colour screen has no palette: the file is 24 bits per pixel,
    // rows bottom-up and padded to 4 bytes, read straight into place.
    const int stride = ((24 * width + 31) / 32) * 4;
    // A picture of 101 by 50 needs 303 bytes a row, padded to 304, so the image takes 15,200 bytes
    // and the file 15,254.
    const uint32_t imageSize = static_cast<uint32_t>(stride) * height;
    // The pixels start at 54, after a file header of 14 bytes and an info header of 40. The zero
    // fill serves as the value of every header field not set below.
    std::vector<BYTE> file(54 + imageSize, 0);
    // Header fields are written byte by byte, low byte first, so neither structure padding nor the
    // machine's byte order matters.
    auto put16 = [&](size_t at, uint16_t v) {
        file[at] = static_cast<BYTE>(v);
        file[at + 1] = static_cast<BYTE>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; ++k)
            file[at + k] = static_cast<BYTE>(v >> (8 * k));
    };
    // The first call left the bitmap's own format in the header. It must be replaced before the
    // second call, or the rows could be wider than the buffer was sized for.
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    if (::GetDIBits(mem->GetSafeHdc(), static_cast<HBITMAP>(m_BackBitmap), 0,
            static_cast<UINT>(height), file.data() + 54, &info, DIB_RGB_COLORS) != height)
        return 3;
    put16(0, 0x4D42);
    put32(2, static_cast<uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(width));
    put32(22, static_cast<uint32_t>(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, imageSize);
    // Only a regular file is written: a device, a pipe or a link in the
    // name's place is refused. The picture goes to a new temporary file of
    // its own beside it (a file left by an earlier save does not stand in
    // the way) and takes the name when it is whole.
    const std::string path = qel::ToNativePath(fileName);
    // lstat looks at the name itself, where stat would follow a link and report its target. A name
    // that does not exist yet passes.
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return 4;
    // mkostemp writes the chosen name into temp, which the later rename and unlink use. Being in
    // the same directory, the file can be renamed into place without a copy.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return 4;
    // As an ordinary new file: 0644 less the user's mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0644 & ~mask);
    // write may take fewer bytes than asked, so the loop goes on from done; a result of 0 or less
    // ends it and leaves done short, which the next test catches.
    size_t done = 0;
    while (done < file.size()) {
        const ssize_t n = ::write(fd, file.data() + done, file.size() - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    // The data is forced to disk before the rename, so the final name is not given to a picture
    // still waiting to be written.
    const bool ok = done == file.size() && ::fsync(fd) == 0;
    ::close(fd);
    // rename replaces an older picture in one step. On failure that picture is left as it was and
    // the temporary file is removed.
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return 4;
    }
    return 0;
}

// ---- pixel helpers ----

void DrawVerticalGradient(CDC* dc, COLORREF a, COLORREF b, const CRect& rect, int from, int to)
{
    if (a == b) {
        dc->FillSolidRect(&rect, a);
        return;
    }
    // A negative from or to stands for the rectangle's own edge.
    if (from < 0)
        from = rect.top;
    if (to < 0)
        to = rect.bottom;
    const int span = rect.bottom - rect.top;
    if (span <= 0)
        return;
    // Change of each channel per row, negative when it falls. Red going from 0 to 200 over 100
    // rows gives 2, so row 25 has red 50.
    const double dr = (GetRValue(b) - GetRValue(a)) / double(span), dg = (GetGValue(b) - GetGValue(a)) / double(span),
                 db = (GetBValue(b) - GetBValue(a)) / double(span);
    for (int y = std::max(rect.top, 0); y <= rect.bottom; ++y) {
        if (y < from || y > to)
            continue;
        // The colour is counted from rect.top, not from the from argument, so repainting a few
        // rows gives the same colours as painting them all.
        const int k = y - rect.top;
        const COLORREF c = RGB(static_cast<int>(GetRValue(a) + dr * k), static_cast<int>(GetGValue(a) + dg * k),
            static_cast<int>(GetBValue(a) + db * k));
        dc->FillSolidRect(rect.left, y, rect.Width(), 1, c);
    }
}

void DrawVerticalGradientBars(CDC* dc, COLORREF colour, const CRect& rect)
{
    const int span = rect.right - rect.left;
    for (int x = std::max(rect.left, 0); x <= rect.right; ++x) {
        // The share runs across the width: for a rectangle from 10 to 110, column 60 gets 0.5. A
        // width of 0 gives one column with share 0, without a division.
        const double t = span > 0 ? double(x - rect.left) / span : 0;
        dc->FillSolidRect(x, rect.top, 1, rect.Height(), BlendColor(colour, 0x00505050, t));
    }
}

void DrawSmoothLine(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    // One negative coordinate drops the whole line; it is not clipped.
    if (x1 < 0 || y1 < 0 || x2 < 0 || y2 < 0)
        return;
    // The ends are swapped together so that y can only grow from here on; the direction in x is
    // kept in step.
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    dc->SetPixel(x1, y1, colour);
    int dx = x2 - x1;
    const int dy = y2 - y1;
    const int step = dx >= 0 ? 1 : -1;
    dx = std::abs(dx);
    // Horizontal, vertical and exactly diagonal lines pass through whole pixels and need no
    // blending. If both ends are the same point, n is 0 and the pixel already set is all there is.
    if (dx == 0 || dy == 0 || dx == dy) {
        const int n = std::max(dx, dy);
        for (int k = 1; k <= n; ++k)
            dc->SetPixel(x1 + (dx == 0 ? 0 : step * k), y1 + (dy == 0 ? 0 : k), colour);
        return;
    }
    auto brightness = [](COLORREF c) { return 0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c); };
    auto blend = [&](int x, int y, unsigned weight) {
        // The pixel already there goes into the mix, so the background must be painted before the
        // line.
        const COLORREF under = dc->GetPixel(x, y);
        if (brightness(colour) <= brightness(under))
            weight ^= 0xFF;
        auto mix = [&](int from, int to) { return from + (to - from) * static_cast<int>(weight) / 255; };
        dc->SetPixel(x, y,
            RGB(mix(GetRValue(under), GetRValue(colour)), mix(GetGValue(under), GetGValue(colour)),
                mix(GetBValue(under), GetBValue(colour))));
    };
    // acc holds the fraction of a pixel in 16 bits. Its overflow is intended: a sum that wraps to
    // a smaller number means a whole pixel was passed.
    uint16_t acc = 0;
    int x = x1, y = y1;
    if (dy > dx) {
        // dx is smaller than dy here, so the quotient fits in 16 bits. For dx = 3 and dy = 4 it is
        // 49152: acc goes 49152, 32768, 16384, and x moves on the second and third rows.
        const uint16_t adj = static_cast<uint16_t>((static_cast<uint32_t>(dx) << 16) / dy);
        for (int k = 1; k < dy; ++k) {
            const uint16_t before = acc;
            acc = static_cast<uint16_t>(acc + adj);
            if (acc <= before)
                x += step;
            ++y;
            const unsigned w = acc >> 8;
            blend(x, y, w ^ 0xFF);
            blend(x + step, y, w);
        }
    } else {
        // The same walk with the axes exchanged: x moves on every step, and y when the fraction
        // wraps.
        const uint16_t adj = static_cast<uint16_t>((static_cast<uint32_t>(dy) << 16) / dx);
        for (int k = 1; k < dx; ++k) {
            const uint16_t before = acc;
            acc = static_cast<uint16_t>(acc + adj);
            if (acc <= before)
                ++y;
            x += step;
            const unsigned w = acc >> 8;
            blend(x, y, w ^ 0xFF);
            blend(x, y + 1, w);
        }
    }
    // The loops stop one step short of the end, so the last point is set here in the full colour.
    dc->SetPixel(x2, y2, colour);
}
