/*
 * Builds the text of a small framed box, works out its size and place, and paints it over the
 * chart. DrawBox drives this: GetBoxRect measures the text and sets hasContent and the box sizes,
 * PaintBox draws into a bitmap of that size, and a single copy brings old and new place to the
 * window. lastRect remembers what the window shows, so that Hide can have it restored and the next
 * DrawBox can cover it. A non-empty labelText takes the place of the values under the cursor.
 */
#include "FrontEnd/Manager/chartengine/ValueView.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

#include <algorithm>
#include <cmath>

using qel::chart::kNullValue;

CValueView::CValueView()
{
    boxRect = CRect(0, 0, 0, 0);
    // Minus one marks that nothing is on the window; DrawBox and Hide test for it.
    lastRect = CRect(-1, -1, -1, -1);
}

// Find is case-sensitive and matches anywhere in the label. A row's label is the series title when
// there is one, so a titled series is ordered by its title, not its name.
bool CompareHighLow(const CString& a, const CString& b) { return a.Find(L".high") >= 0 && b.Find(L".low") >= 0; }

// The comparison is no strict weak ordering: a label with neither suffix ties with both kinds,
// though they differ from each other, so the standard sorts give no defined result for it. The
// outcome depends on the steps here: low, x, high becomes high, low, x, while x, low, y, high
// stays as it is.
void OrderValueRows(std::vector<std::pair<CString, CString>>& rows)
{
    // Insertion sort in runs of 32, then the runs merged, with the one
    // comparison; rows it does not compare keep their order.
    auto sortRun = [](auto first, auto last) {
        for (auto it = first + (first == last ? 0 : 1); it < last; ++it) {
            auto row = *it;
            // A row that belongs before the first one goes straight to the front, past rows it
            // ties with. The walk below would stop at such a tie.
            if (CompareHighLow(row.first, first->first)) {
                std::move_backward(first, it, it + 1);
                *first = row;
                continue;
            }
            auto hole = it;
            while (hole != first && CompareHighLow(row.first, (hole - 1)->first)) {
                *hole = *(hole - 1);
                --hole;
            }
            *hole = row;
        }
    };
    const size_t run = 32;
    for (size_t s = 0; s < rows.size(); s += run)
        sortRun(rows.begin() + s, rows.begin() + std::min(rows.size(), s + run));
    for (size_t width = run; width < rows.size(); width *= 2) {
        std::vector<std::pair<CString, CString>> merged;
        for (size_t s = 0; s < rows.size(); s += 2 * width) {
            size_t a = s, aEnd = std::min(rows.size(), s + width), b = aEnd, bEnd = std::min(rows.size(), s + 2 * width);
            while (a < aEnd || b < bEnd) {
                // The right half wins only when it compares as less, so ties keep the left row
                // first.
                if (b < bEnd && (a >= aEnd || CompareHighLow(rows[b].first, rows[a].first)))
                    merged.push_back(rows[b++]);
                else
                    merged.push_back(rows[a++]);
            }
        }
        rows.swap(merged);
    }
}

// Cuts the fraction off rather than rounding: 2.7 gives "2", and -0.5 gives "0" without a sign.
// The value must fit a long long.
CString GroupDigits(double v)
{
    // The nudge guards against 2.9999999 from a sum; it goes away from
    // zero so that negative values keep their whole part.
    const long long n = static_cast<long long>(v + std::copysign(1e-10, v));
    CString digits;
    digits.Format(L"%lld", n < 0 ? -n : n);
    CString out;
    const int len = digits.GetLength();
    for (int i = 0; i < len; ++i) {
        // A comma goes in where a multiple of three digits remains: for 1234567 at i = 1 (six
        // left) and i = 4 (three left).
        if (i > 0 && (len - i) % 3 == 0)
            out += L",";
        out += digits[i];
    }
    return n < 0 ? L"-" + out : out;
}

namespace {

bool IsVolumeSeries(const CString& name)
{
    CString lower = name;
    lower.MakeLower();
    return lower.Find(L".volume") >= 0 || lower == L"volume";
}

} // namespace

// Has two modes: with labelText it only measures the label, else it gathers the values under
// m_LastPoint into shownText. In the second mode boxRect is the starting place on entry and the
// final place on return. Without an owner or a memory DC it returns boxRect untouched.
CRect CValueView::GetBoxRect()
{
    if (owner == nullptr)
        return boxRect;
    CPriceChartCtrl& c = *owner;
    CDC* dc = c.GetMemDC();
    if (dc == nullptr)
        return boxRect;
    // Measuring needs the font PaintBox draws with. Every return from here on goes through done(),
    // which puts the old font back.
    CFont* oldFont = dc->SelectObject(c.GetTitleFont());
    TEXTMETRIC tm{};
    dc->GetTextMetrics(&tm);
    const int L = tm.tmHeight + 1;
    CRect result = boxRect;
    auto done = [&]() {
        dc->SelectObject(oldFont);
        return result;
    };
    if (!labelText.IsEmpty()) {
        int lines = 1, longest = 0, start = 0, bestStart = 0, bestLen = -1;
        const int len = labelText.GetLength();
        for (int i = 0; i <= len; ++i) {
            // The pass with i == len closes the last line, which has no line feed. The longest
            // line is chosen by characters, not pixels, and later lines count their line feed: in
            // "ab\ncd" the second wins with 3 against 2.
            if (i == len || labelText[i] == L'\n') {
                if (i - start > bestLen) {
                    bestLen = i - start;
                    bestStart = start;
                }
                if (i < len) {
                    ++lines;
                    start = i; // the line feed is the next line's first character
                }
            }
        }
        (void)longest;
        const CString measured = labelText.Mid(bestStart, bestLen);
        // The padding leaves room for the inset of 8 and 6 at which PaintBox starts the text. A
        // box placed by its owner keeps its rectangle, and only the sizes are read from it.
        if (!ownerPlaced) {
            boxWidth = dc->GetTextExtent(measured).cx + 17;
            boxHeight = lines * L + 11;
            boxRect.right = boxRect.left + boxWidth;
            boxRect.bottom = boxRect.top + boxHeight;
        } else {
            boxWidth = boxRect.Width();
            boxHeight = boxRect.Height();
        }
        hasContent = true;
        result = boxRect;
        // Only the returned rectangle is shifted left, here by the part that passes m_Width;
        // boxRect keeps its place for the next call.
        if (c.m_ScaleAlignment == 2 && result.right > c.m_Width)
            result.OffsetRect(c.m_Width - result.right, 0);
        return done();
    }
    const CPoint P = c.m_LastPoint;
    boxWidth = boxHeight = 0;
    CChartPanel* panel = nullptr;
    for (CChartPanel* p : c.m_Panels) {
        if (static_cast<int>(p->top) < P.y && P.y < static_cast<int>(p->bottom)) {
            panel = p;
            break;
        }
    }
    // The search above excludes both edges of a panel, so a cursor on or below the bottom panel's
    // lower edge is caught here.
    if (panel == nullptr) {
        const int b = c.GetBottomPanel();
        if (b >= 0 && P.y > c.m_Panels[b]->top)
            panel = c.m_Panels[b];
    }
    if (panel == nullptr || panel->seriesList.empty()
        || (panel->seriesList.size() == 1 && panel->seriesList[0]->displayRecords.empty())) {
        hasContent = false;
        return done();
    }
    hasContent = true;
    int r = static_cast<int>(panel->XToRecord(P.x) + c.m_FirstVisible);
    if (r < 0)
        return done();
    // With bars narrower than a pixel several records share one column, so the column at the right
    // end is pinned to record m_LastVisible - 1.
    if (c.m_BarWidth < 1.0 && P.x == static_cast<int>(panel->RecordToX(c.m_LastVisible - c.m_FirstVisible)))
        r = c.m_LastVisible - 1;
    // Outside the records, past the last or just left of the first visible one, the box shows the
    // record number and Y but no series rows.
    const bool beyond = r > c.RecordCount() - 1 || r == c.m_FirstVisible - 1;
    const CSeries* firstSeries = panel->seriesList[0];
    double j = 0;
    CString dateLine;
    if (r < static_cast<int>(firstSeries->displayRecords.size())) {
        j = firstSeries->displayRecords[r].jdate;
        dateLine = c.FormatJDate(j) + L"\r\n";
    } else {
        dateLine = L"\r\n";
    }
    shownText = beyond ? CString() : dateLine;
    if (beyond) {
        CString x;
        x.Format(L"X  %d\n", r + 1);
        shownText += x;
        boxHeight += L;
    }
    const double v = panel->YToValue(P.y);
    CString t;
    if (v < kNullValue)
        t = L"No value";
    else
        t.Format(L"%.*f", c.m_Decimals, v);
    CString measured = L"Y  " + t + L"\n";
    shownText += measured;
    boxHeight += L;
    bool volumeLine = false;
    for (CChartPanel* p : c.m_Panels) {
        bool produced = false;
        for (CSeries* s : p->seriesList) {
            CString lower = s->name;
            lower.MakeLower();
            // A ".volume" series of the panel under the cursor is left out because it gets a row
            // of its own below; one named just "volume" counts in any panel.
            if (!((lower.Find(L".volume") >= 0 && p != panel) || lower == L"volume"))
                continue;
            volumeLine = true;
            if (r < static_cast<int>(s->displayRecords.size())) {
                const double vol = s->displayRecords[r].value;
                // Converting a negative double to unsigned is undefined, so negative values become
                // 0 first.
                shownText += L"Volume "
                    + FormatVolume(static_cast<unsigned>(std::max(0.0, vol)), false, 0xFFFFFFFFu) + L"\n";
                produced = true;
            }
            break;
        }
        if (produced)
            break;
    }
    std::vector<std::pair<CString, CString>> rows;
    bool volumeRow = false;
    if (!beyond) {
        int most = 0;
        for (CSeries* s : panel->seriesList) {
            if (!s->visible || r >= static_cast<int>(s->displayRecords.size()))
                continue;
            const double value = s->displayRecords[r].value;
            // The negated test skips NaN as well as the null value itself.
            if (!(value > kNullValue))
                continue;
            int decimals = c.m_Decimals;
            if (IsVolumeSeries(s->name)) {
                decimals = 0;
                volumeRow = true;
            }
            CString text;
            if (decimals == 0)
                text = GroupDigits(value);
            else
                text.Format(L"%.*f", decimals, value);
            const CString label = s->title.IsEmpty() ? s->name : s->title;
            const CString line = label + L"  " + text + L"\n";
            if (line.GetLength() > most) {
                most = line.GetLength();
                measured = line;
            }
            rows.emplace_back(label, text);
        }
        if (dateLine.GetLength() > measured.GetLength())
            measured = dateLine;
    }
    for (auto& o : panel->overlays) {
        if (o->displayRecords.empty())
            continue;
        const int i = o->GetIndexByDate(j);
        // An overlay without a record for the date shows its last value.
        const double ov = i >= 0 && i < static_cast<int>(o->displayRecords.size()) ? o->displayRecords[i].value
                                                                                    : o->displayRecords.back().value;
        CString text;
        // The detour through float limits the precision: 16777217 is shown as 16777216.
        text.Format(L"%.*f", c.m_Decimals, static_cast<double>(static_cast<float>(ov)));
        rows.emplace_back(o->name, text);
    }
    boxWidth = dc->GetTextExtent(measured).cx;
    int h = dc->GetTextExtent(measured).cy;
    // The height is a divisor below and must not be 0.
    if (h == 0)
        h = 13;
    if (!beyond) {
        OrderValueRows(rows);
        if (rows.size() > 9)
            rows.resize(9);
        // Unless the place is fixed, the room is the larger side of the cursor, above or below it.
        // With m_PanelsHeight 200, P.y 60 and h 13 it is 140, so k = 138 / 13 - 4 = 6 rows.
        const int room = fixedPlace ? c.m_PanelsHeight : (P.y > c.m_PanelsHeight / 2 ? P.y - 10 : c.m_PanelsHeight - P.y);
        const int k = (room - 2) / h - 4;
        if (k >= 0 && static_cast<int>(rows.size()) > k)
            rows.resize(k);
        const int fixedLines = volumeLine && !volumeRow ? 3 : 2;
        // Replaces the height added up so far, which stands only for a cursor outside the records.
        // Two fixed lines and four rows at h = 13 give 80.
        boxHeight = (fixedLines + static_cast<int>(rows.size())) * h + 2;
        for (const auto& [label, text] : rows)
            shownText += label + L" " + text + L"\n";
    }
    boxWidth += 12;
    boxHeight += 10;
    // A box that would pass the bottom of the panels goes above the cursor: with P.y 180, height
    // 60 and panels of 200, the top is 114, then 108 after the next step.
    if (!fixedPlace && P.y - 6 + boxHeight > c.m_PanelsHeight)
        boxRect.top = P.y - 6 - boxHeight;
    boxRect.top -= 6;
    boxRect.left += 5;
    boxRect.right = boxRect.left + boxWidth;
    if (c.m_ScaleAlignment == 2) {
        if (boxRect.right > c.m_Width) {
            const int excess = boxRect.right - c.m_Width;
            boxRect.left -= excess;
            boxRect.right -= excess;
        }
    } else if (c.m_ScaleAlignment == 1) {
        boxRect.left += c.m_ScaleWidth;
        boxRect.right += c.m_ScaleWidth;
    }
    // The bottom is set last because top has moved since the caller set it.
    boxRect.bottom = boxRect.top + boxHeight;
    result = boxRect;
    return done();
}

// Draws at the origin of dc, not at boxRect, so dc must hold a bitmap of the box alone. hasContent
// comes from an earlier GetBoxRect; without it nothing is drawn.
void CValueView::PaintBox(CDC* dc)
{
    if (owner == nullptr || !shown || !hasContent || !owner->m_ShowValueBox)
        return;
    // GetBoxRect does not write shownText for a label, so it is set here.
    if (!labelText.IsEmpty())
        shownText = labelText;
    CFont* oldFont = dc->SelectObject(owner->GetTitleFont());
    GetBoxRect();
    dc->FillSolidRect(0, 0, boxWidth, boxHeight, owner->GetValueBoxColor());
    dc->Draw3dRect(0, 0, boxWidth, boxHeight, owner->GetAxisColor(), owner->GetAxisColor());
    dc->Draw3dRect(1, 1, boxWidth - 2, boxHeight - 2, owner->GetAxisColor(), owner->GetAxisColor());
    dc->SetTextColor(owner->GetAxisColor());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The rectangle keeps the full boxWidth beyond the inset, so a line wraps only when it is
    // wider than the whole box.
    CRect textRect(8, 6, 8 + boxWidth, 6 + boxHeight);
    dc->DrawText(shownText, &textRect, DT_LEFT | DT_WORDBREAK);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
}

void CValueView::DrawBox()
{
    // PaintBox draws nothing while this is false.
    shown = true;
    if (owner == nullptr)
        return;
    CPriceChartCtrl& c = *owner;
    const CRect rect = GetBoxRect();
    currentRect = rect;
    if (rect.right == 0 && rect.bottom == 0)
        return;
    CDC* back = c.GetMemDC();
    if (back == nullptr || c.m_hWnd == nullptr)
        return;
    const bool unset = lastRect.left == -1 || lastRect.top == -1 || lastRect.right == -1 || lastRect.bottom == -1;
    const CRect prev = unset ? rect : lastRect;
    CRect U;
    // The union takes in the old and the new place, so one copy erases and draws. With an old box
    // from x 10 to 60 and a new one from 40 to 90 it spans 10 to 90, and the box lies at x 30
    // inside it.
    U.UnionRect(&rect, &prev);
    CClientDC window(&c);
    CDC a, b;
    CBitmap aBitmap, bBitmap;
    if (!a.CreateCompatibleDC(&window) || !b.CreateCompatibleDC(&window)
        || !aBitmap.CreateCompatibleBitmap(&window, std::max(1, U.Width()), std::max(1, U.Height()))
        || !bBitmap.CreateCompatibleBitmap(&window, std::max(1, rect.Width()), std::max(1, rect.Height())))
        return;
    CBitmap* oldA = a.SelectObject(&aBitmap);
    CBitmap* oldB = b.SelectObject(&bBitmap);
    a.BitBlt(0, 0, U.Width(), U.Height(), back, U.left, U.top, SRCCOPY);
    b.BitBlt(0, 0, rect.Width(), rect.Height(), back, rect.left, rect.top, SRCCOPY);
    currentRect = CRect(0, 0, 0, 0);
    if (!c.m_Panels.empty()) {
        PaintBox(&b);
        a.BitBlt(rect.left - U.left, rect.top - U.top, rect.Width(), rect.Height(), &b, 0, 0, SRCCOPY);
        window.BitBlt(U.left, U.top, U.Width(), U.Height(), &a, 0, 0, SRCCOPY);
        // Recorded only once the window has been painted, so that Hide restores what is really
        // there.
        lastRect = rect;
    }
    // The bitmaps are destroyed before the DCs, and GDI does not delete a bitmap that is still
    // selected.
    a.SelectObject(oldA);
    b.SelectObject(oldB);
}

void CValueView::Hide()
{
    if (owner == nullptr)
        return;
    shown = false;
    if (lastRect.left != -1)
        owner->BlitToWindow(lastRect);
    // With the mark back in place a second Hide leaves the window alone.
    lastRect = CRect(-1, -1, -1, -1);
}

void CValueView::Refresh()
{
    Hide();
    if (owner != nullptr && lastRect.left != -1)
        owner->BlitToWindow(lastRect);
}
