/*
 * Draws, edits and drags a text note on a chart panel, keeping its place both as pixels and as
 * record positions and values. StoreAnchors turns the pixels into anchors and UpdatePixels turns
 * the anchors back into pixels, so a note follows its bars when the chart scrolls. Paint measures
 * the text and sets x2, y2, textRect and frameRect, which the mouse and typing handlers then use,
 * so a note has to be painted before it can be hit. For a new note the first release starts typing
 * and the next one ends it; in between, OnChar puts the saved background back and paints again.
 */
#include "FrontEnd/Manager/chartengine/objects/TextArea.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"

#include <algorithm>

// All four corners start on one pixel, so the box is empty and Inside is false until Paint has
// measured the text. A null panel, or one without an owner, leaves owner null, which the paint,
// typing and mouse handlers test for.
CTextArea::CTextArea(double x, double y, CChartPanel* panel_)
    : x1(ToPixel(x)), y1(ToPixel(y)), x2(ToPixel(x)), y2(ToPixel(y)), startX(x), startY(y), panel(panel_)
{
    if (panel != nullptr && panel->owner != nullptr) {
        owner = panel->owner;
        color = owner->NewObjectColor();
    }
}

// The panel must not be null here, although the constructor accepts that. With placed set, a
// release no longer takes the branch that starts typing.
CTextArea* CTextArea::AddStored(double x, double y, CChartPanel* panel)
{
    auto* t = new CTextArea(x, y, panel);
    panel->textAreas.push_back(t);
    t->placed = true;
    return t;
}

CTextArea::~CTextArea()
{
    // A note removed while it is typed into ends the typing: the control
    // would otherwise count itself busy and postpone every recalculation.
    if (editing && owner != nullptr) {
        owner->m_EditingText = false;
        owner->HideTextCaret();
    }
    // GDI does not delete a bitmap that is still selected into a DC, and background, declared
    // after backgroundDC, is destroyed before it. The DC's first bitmap therefore goes back in
    // here.
    if (backgroundDC && previousBitmap != nullptr)
        backgroundDC->SelectObject(previousBitmap);
}

void CTextArea::StoreAnchors()
{
    if (owner == nullptr || panel == nullptr)
        return;
    const int first = owner->m_FirstVisible;
    // The left edge takes the record after the one under it, the right edge the record under it.
    // With first 100, edges over records 4 and 7 give 105 and 107; both over record 4 give 105 and
    // 104, and the end is then raised to 105.
    startRecord = panel->XToRecord(x1) + 1 + first;
    endRecord = panel->XToRecord(x2) + first;
    startValue = panel->YToValue(y1 + 2);
    endValue = panel->YToValue(y2);
    if (startRecord >= endRecord)
        endRecord = startRecord;
    // Working the pixels out again from the anchors snaps the box to whole records.
    UpdatePixels();
}

void CTextArea::UpdatePixels()
{
    if (owner == nullptr || panel == nullptr)
        return;
    const int first = owner->m_FirstVisible;
    // Converting a double outside the range of int is undefined, so the position is clamped first;
    // an infinite or NaN position counts as 0.
    const auto record = [](double r) { return std::isfinite(r) ? static_cast<int>(std::clamp(r, -1e9, 1e9)) : 0; };
    x1 = ToPixel(panel->RecordToX(record(startRecord - first)));
    x2 = ToPixel(panel->RecordToX(record(endRecord - first)));
    y1 = ToPixel(panel->ValueToY(startValue));
    y2 = ToPixel(panel->ValueToY(endValue));
}

// Callers have checked owner. If the clipped rectangle is empty or a GDI object cannot be made,
// backgroundSaved stays false and the next Paint while typing tries again.
void CTextArea::SaveBackground()
{
    // The copy covers the text rectangle (clipped to the back buffer), so a
    // backspace puts back every pixel a removed glyph took.
    CDC* back = owner->GetMemDC();
    if (back == nullptr)
        return;
    CRect r = textRect;
    r.IntersectRect(&r, CRect(0, 0, owner->m_Width, owner->m_PanelsHeight + owner->m_AxisHeight));
    if (r.IsRectEmpty())
        return;
    if (backgroundDC && previousBitmap != nullptr)
        backgroundDC->SelectObject(previousBitmap);
    backgroundDC = std::make_unique<CDC>();
    background = std::make_unique<CBitmap>();
    previousBitmap = nullptr;
    if (!backgroundDC->CreateCompatibleDC(back) || !background->CreateCompatibleBitmap(back, r.Width(), r.Height())) {
        backgroundDC.reset();
        background.reset();
        return;
    }
    previousBitmap = backgroundDC->SelectObject(background.get());
    backgroundDC->BitBlt(0, 0, r.Width(), r.Height(), back, r.left, r.top, SRCCOPY);
    backgroundRect = r;
    backgroundSaved = true;
}

void CTextArea::PutBackground()
{
    CDC* back = owner->GetMemDC();
    if (back != nullptr && backgroundDC)
        back->BitBlt(backgroundRect.left, backgroundRect.top, backgroundRect.Width(), backgroundRect.Height(),
            backgroundDC.get(), 0, 0, SRCCOPY);
}

void CTextArea::Paint(CDC* dc)
{
    if (dc == nullptr || owner == nullptr || panel == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    // A note that ends left of the first visible record is skipped: with endRecord 107 it is last
    // drawn at m_FirstVisible 107. Leaving before the font is selected means there is nothing to
    // restore.
    if (!watermark && c.m_FirstVisible > endRecord)
        return;
    CFont* oldFont = dc->SelectObject(watermark ? &c.m_LargeFont : c.GetTextFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int h = tm.tmHeight + 1;
    const int right = c.m_Width - c.m_ScaleWidth;
    int left = x1, top = y1;
    if (watermark) {
        // Half the estimated text width is taken from the middle of the plot. With record 1 at x
        // 10, right at 810 and ten characters averaging 8 pixels, left is 410 - 40 = 370.
        left = ToPixel((panel->RecordToX(1) + right) / 2 - static_cast<double>(text.GetLength()) * tm.tmAveCharWidth / 2);
        top = 10;
    }
    textRect = CRect(left, top, right, c.m_PanelsHeight);
    // A note anchored under a left-hand scale has no room; the watermark,
    // anchored at x 0 and placed by its centre, is not one of those.
    if (!watermark && c.m_ScaleAlignment == 1 && x1 < c.m_ScaleWidth + 5)
        textRect.right = textRect.left;
    // The copy must be taken before the text is drawn, or putting it back would bring old glyphs
    // with it. It is taken once and serves every later keystroke.
    if (!backgroundSaved && !watermark && editing)
        SaveBackground();
    const COLORREF oldColour = dc->SetTextColor(color);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect drawRect = textRect;
    dc->DrawText(text, &drawRect, DT_WORDBREAK);
    dc->SetBkMode(oldMode);
    dc->SetTextColor(oldColour);
    // The lines at the carriage returns: the widest by characters, the last.
    int n = 0, longest = -1, w = 0, wl = 0;
    if (!text.IsEmpty()) {
        const int len = text.GetLength();
        // A carriage return at the end still counts as a new, empty line: "ab" followed by one
        // gives n = 2 and wl = 0, which puts the caret at the start of the second line.
        for (int start = 0;;) {
            int end = text.Find(L'\r', start);
            if (end < 0)
                end = len;
            const CString line = text.Mid(start, end - start);
            const int width = dc->GetTextExtent(line).cx;
            if (line.GetLength() > longest) {
                longest = line.GetLength();
                w = width;
            }
            wl = width;
            ++n;
            if (end == len)
                break;
            start = end + 1;
        }
    }
    const int cy = dc->GetTextExtent(text.IsEmpty() ? CString(L" ") : text).cy;
    x2 = textRect.left + w;
    y2 = y1 + (n == 0 ? cy : cy * n);
    if (editing)
        c.ShowTextCaret(textRect.left + wl + 2, y1 + h / 2 - 7 + std::max(0, n - 1) * cy);
    frameRect = CRect(textRect.left - 2, y1 - 2, x2 + 7, y2 + 2);
    if (editing)
        dragRect = frameRect;
    if (selected)
        dc->DrawDragRect(&frameRect, CSize(2, 2), nullptr, CSize(2, 2));
    dc->SelectObject(oldFont);
}

void CTextArea::OnChar(UINT ch)
{
    if (!editing || owner == nullptr)
        return;
    PutBackground();
    if (ch == 8) {
        if (!text.IsEmpty())
            text = text.Left(text.GetLength() - 1);
    } else if (ch == 13) {
        text += L'\r';
    } else if (ch >= 32 && ch <= 127) {
        text += static_cast<wchar_t>(ch);
    }
    // When the last character has been removed, the background put back above is already the whole
    // picture.
    if (!text.IsEmpty())
        if (CDC* back = owner->GetMemDC())
            Paint(back);
    // The whole text area is copied to the window, not just the new box, so that a glyph just
    // removed disappears there too. The 5 pixels added also take in the selection frame, which
    // lies 2 outside the text.
    frameRect = textRect;
    frameRect.InflateRect(5, 5);
    owner->BlitToWindow(frameRect);
}

void CTextArea::OnLButtonDown(CPoint point)
{
    if (owner != nullptr && Inside(point) && selectable) {
        owner->UnselectAll();
        startX = point.x;
        startY = point.y;
        dragging = selected = true;
        // No frame is on the window yet: the first move draws one, and
        // erases nothing.
        dragRect.SetRectEmpty();
        owner->m_MouseMode = 3;
        owner->ShowCursorNow(4216);
    }
    buttonState = -1;
}

void CTextArea::OnMouseMove(CPoint point)
{
    if (owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    const bool inside = Inside(point);
    if (inside)
        c.NotifyObjectHover(name);
    if (!selectable)
        return;
    if (dragging) {
        const int dx = point.x - ToPixel(startX), dy = point.y - ToPixel(startY);
        // The corners stay as they were during the drag, and each frame is offset from them by the
        // full distance since the press, so steps do not add up rounding.
        frameRect = CRect(x1 + dx, y1 + dy, x2 + dx + 7, y2 + dy + 4);
        if (c.m_hWnd != nullptr) {
            CClientDC dc(&c);
            dc.SetROP2(R2_COPYPEN);
            const bool hadFrame = !dragRect.IsRectNull();
            dc.DrawDragRect(&frameRect, CSize(2, 2), hadFrame ? &dragRect : nullptr, CSize(2, 2));
            c.m_WindowClean = false;
        }
        dragRect = frameRect;
    }
    if (!inside) {
        // Mode 2 is the hover over a note; it is dropped on leaving, but a drag keeps its own mode
        // 3 even when the pointer runs outside the box.
        if (!dragging && c.m_MouseMode == 2)
            c.m_MouseMode = 1;
    } else if (buttonState == 1 && c.m_MouseMode == 1) {
        c.m_MouseMode = 2;
        c.m_Cursor = 4209;
    }
}

void CTextArea::OnLButtonUp(CPoint point)
{
    if (owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    // This tests the selection as the press left it; the release point decides the new one only at
    // the end.
    if (selected)
        c.NotifyObjectEvent(504, name, 0);
    if (editing) {
        c.m_EditingText = false;
        placed = true;
        editing = false;
        c.HideTextCaret();
        c.BlitToWindow(textRect);
    } else if (!placed) {
        c.m_EditingText = true;
        editing = true;
        // The creation pixel becomes an anchor first, which may shift x1 and y1 to the record, and
        // the caret is then shown at the shifted place.
        StoreAnchors();
        c.ShowTextCaret(x1, y1);
    }
    if (dragging) {
        // Only a drag that drew its frame moves the note: a click leaves it.
        if (!dragRect.IsRectEmpty()) {
            // The frame is slightly larger than the box, so x2 and y2 are provisional until Paint
            // measures the text again.
            x1 = frameRect.left, y1 = frameRect.top, x2 = frameRect.right, y2 = frameRect.bottom;
            StoreAnchors();
        }
        if (panel != nullptr)
            panel->Invalidate();
        c.Redraw();
        c.m_MouseMode = 1;
        dragging = false;
        dragRect.SetRectEmpty();
        if ((fontSize != 0 ? fontSize : c.GetFontSize()) > 70)
            c.Refresh();
    }
    buttonState = 1;
    selected = Inside(point) && selectable;
}

void CTextArea::OnRButtonUp()
{
    if (selected && owner != nullptr)
        owner->NotifyRightClick(504, name);
}

void CTextArea::OnLButtonDblClk(CPoint point)
{
    (void)point;
    if (selected && owner != nullptr)
        owner->NotifyObjectDblClick(name);
}
