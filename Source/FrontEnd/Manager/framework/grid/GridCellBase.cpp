/*
 * Draws, measures, prints and copies a cell using the virtual getters alone, so the same code
 * serves every cell class. The state bits choose the default cell, which supplies the colours a
 * cell leaves unset. Draw works in layers: background, focus frame, fixed-cell edge, image, sort
 * arrow, column-drag mark and last the text, with each layer that takes room narrowing the
 * rectangle for the next. GetTextExtent and GetCellExtent work out the room the content needs, and
 * PrintCell is a separate path with paper colours.
 */
#include "FrontEnd/Manager/framework/grid/GridCellBase.h"

#include "FrontEnd/Manager/framework/grid/GridCell.h"
#include "FrontEnd/Manager/framework/grid/GridCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/ImageList.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGridCellBase, CObject)

namespace {

// The dark look's fixed colours.
constexpr COLORREF SelectionFill = 0xC67200;
// A COLORREF has blue in its high byte, so the selection fill 0xC67200 is red 0, green 0x72, blue
// 0xC6.
constexpr COLORREF SelectionText = 0xFFFFFF;
constexpr COLORREF HeaderFill = 0x343434;
constexpr COLORREF HeaderEdge = 0x1E1E1E;
constexpr COLORREF RaisedLight = 0x3C3C3C;

// The size of the cell's image, when the grid has an image list and the
// image's information can be read.
bool ImageSize(const CGridCellBase& cell, CSize& size)
{
    CGridCtrl* grid = cell.GetGrid();
    if (grid == nullptr || grid->GetImageList() == nullptr || cell.GetImage() < 0)
        return false;
    IMAGEINFO info{};
    if (!grid->GetImageList()->GetImageInfo(cell.GetImage(), &info))
        return false;
    size = CSize(info.rcImage.right - info.rcImage.left, info.rcImage.bottom - info.rcImage.top);
    return true;
}

// LineTo leaves out its end point, so a horizontal line covers x2 - x1 pixels.
void DrawLine(CDC* pDC, int x1, int y1, int x2, int y2)
{
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

// The choice rests on the state bits, so these must be set before an unset property of a fixed
// cell is looked up. Null without a grid.
CGridCellBase* CGridCellBase::GetDefaultCell() const
{
    CGridCtrl* grid = GetGrid();
    return grid != nullptr ? grid->GetDefaultCell(IsFixedRow(), IsFixedCol()) : nullptr;
}

void CGridCellBase::CopyFrom(const CGridCellBase& source)
{
    // Copying a cell onto itself would feed the setters pointers into the very storage they
    // replace.
    if (&source == this)
        return;
    SetGrid(source.GetGrid());
    SetText(source.GetText());
    SetImage(source.GetImage());
    SetData(source.GetData());
    SetState(source.GetState());
    // CGridCell's getter hands out the format already resolved, and likewise the margin below, so
    // the copy holds these as its own values. The colours are copied raw: CLR_DEFAULT stays
    // CLR_DEFAULT and goes on following the default cell.
    SetFormat(source.GetFormat());
    SetTextClr(source.GetTextClr());
    SetBackClr(source.GetBackClr());
    // Null keeps the copy on the default cell's font; passing the inherited font would turn it
    // into an own one.
    SetFont(source.IsDefaultFont() ? nullptr : source.GetFont());
    SetMargin(source.GetMargin());
}

void CGridCellBase::Reset()
{
    PostDraw = 0;
    State = 0;
    CanBeEnabled = TRUE;
}

BOOL CGridCellBase::OnSetCursor()
{
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // TRUE tells the caller that the cursor has been set.
    return TRUE;
}

BOOL CGridCellBase::Draw(CDC* pDC, int nRow, int nCol, CRect rect, BOOL bEraseBkgnd, BOOL bSelectFont)
{
    CGridCtrl* grid = GetGrid();
    if (grid == nullptr || pDC == nullptr || rect.Width() <= 0 || rect.Height() <= 0)
        return FALSE;
    pDC->SetBkMode(TRANSPARENT);
    CGridCellBase* def = GetDefaultCell();
    if (def == nullptr)
        return FALSE;

    const COLORREF textClr = GetTextClr() == CLR_DEFAULT ? def->GetTextClr() : GetTextClr();
    COLORREF backClr = GetBackClr();
    if (backClr == CLR_DEFAULT)
        backClr = def->GetBackClr();
    else
        bEraseBkgnd = TRUE; // a cell with its own background always paints it

    const bool selected = (GetState() & CellSelected) != 0;
    if (!IsFocused() && !IsDropHilited()) {
        // The rectangle is inclusive but a fill leaves out right and bottom: columns 0 to 49 need
        // a right edge of 50. A selected cell is filled even when bEraseBkgnd is FALSE.
        CRect fill(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
        if (selected) {
            pDC->FillSolidRect(&fill, SelectionFill);
            pDC->SetTextColor(SelectionText);
        } else {
            if (bEraseBkgnd)
                pDC->FillSolidRect(&fill, backClr);
            pDC->SetTextColor(textClr);
        }
    } else {
        // Makes the rectangle exclusive for filling and framing. With grid lines it shrinks back
        // before the frame is drawn, keeping the frame off the line; without them it shrinks
        // afterwards. Either way it is inclusive again when the code below uses it.
        rect.right++;
        rect.bottom++;
        const COLORREF frame = selected ? SelectionText : textClr;
        if (selected)
            pDC->FillSolidRect(&rect, SelectionFill);
        else if (bEraseBkgnd)
            pDC->FillSolidRect(&rect, backClr);
        const bool lines = grid->GetGridLines() != 0;
        if (lines) {
            rect.right--;
            rect.bottom--;
        }
        if (grid->GetFrameFocusCell()) {
            CBrush brush;
            brush.CreateSolidBrush(frame);
            pDC->FrameRect(&rect, &brush);
        }
        pDC->SetTextColor(frame);
        if (!lines) {
            rect.right--;
            rect.bottom--;
        }
    }

    // Fixed cells are painted over again here, which hides any selection fill from above but keeps
    // the text colour chosen there. The row bit is tested first, so a cell fixed both ways gets
    // the header look.
    if (IsFixed()) {
        const CRect given = rect;
        if (IsFixedRow()) {
            // The dark look's header, unless the grid or the cell chose
            // the header's background.
            const bool own = backClr != grid->GetDefaultFaceColor();
            // A filtered column wins over an own background, which wins over the header fill.
            // backClr is already resolved, so a default cell colour other than the grid's face
            // colour counts as own too.
            pDC->FillSolidRect(&rect, grid->GetFiltered(nCol) ? SelectionFill : own ? backClr : HeaderFill);
            CRect edge(rect.left - 1, rect.top, rect.right + 1, rect.bottom + 1);
            const COLORREF edgeClr = own ? grid->GetGridLineColor() : HeaderEdge;
            pDC->Draw3dRect(&edge, edgeClr, edgeClr);
        } else {
            // A fixed column's own background, so the default light text
            // stays readable on it.
            pDC->FillSolidRect(&rect, backClr);
            CRect edge(rect.left - 1, nRow == 1 ? rect.top : rect.top - 1, rect.right + 1, rect.bottom + 1);
            pDC->Draw3dRect(&edge, grid->GetGridLineColor(), grid->GetGridLineColor());
        }
        rect = given;
        // Moves image and text inside the edge just drawn.
        rect.DeflateRect(1, 1);
    }

    // With bSelectFont FALSE the text is measured and drawn in whatever font the caller has
    // selected. A font selected here is still selected on return.
    if (bSelectFont) {
        if (CFont* font = GetFontObject())
            pDC->SelectObject(font);
    }

    const int margin = static_cast<int>(GetMargin());
    rect.left += margin;
    rect.right -= margin;

    CSize image;
    // An image that does not fit whole is left out, and the text then starts at the margin in its
    // place.
    if (ImageSize(*this, image) && rect.left + image.cx <= rect.right && rect.top + image.cy <= rect.bottom) {
        ImageList_Draw(grid->GetImageList()->GetSafeHandle(), GetImage(), pDC->GetSafeHdc(), rect.left, rect.top,
            ILD_NORMAL);
        rect.left += image.cx + margin;
    }

    if (nRow == 0 && nCol == grid->GetSortColumn()) {
        const int h = pDC->GetTextExtent(_T("M"), 1).cy;
        const int H = rect.Height();
        // Bases the arrow's distance from the bottom on the letter height unless the cell is too
        // low. For h 16 and H 20, d is 10 and the arrow starts 12 above the bottom; for H 8, d is
        // 2 and it starts 4 above.
        const int d = (h - 6 < H ? h : H) - 6;
        const int y = rect.bottom - d - 2;
        if (rect.left + 9 < rect.right) {
            const LOGFONT* lf = GetFont();
            const bool vertical = lf != nullptr && lf->lfEscapement == 900;
            // The arrow is 9 pixels wide: centred over text turned by 90 degrees (900 tenths),
            // otherwise at the right edge.
            const int x0 = vertical ? (rect.left - 9 + rect.right) / 2 : rect.right - 9;
            CPen pen;
            pen.CreatePen(PS_SOLID, 0, pDC->GetTextColor());
            CPen* old = pDC->SelectObject(&pen);
            // The five lines are 9, 7, 5, 3 and 1 pixels long. Ascending starts with the longest
            // at y + 4 and works upwards, so the arrow points up; descending starts at y and
            // points down.
            for (int i = 0; i < 5; ++i) {
                const int row = grid->GetSortAscending() ? y + 4 - i : y + i;
                DrawLine(pDC, x0 + i, row, x0 + 9 - i, row);
            }
            // The old pen goes back before this one is destroyed, as a selected pen must not be
            // deleted.
            pDC->SelectObject(old);
            // Takes the arrow's 9 pixels and a gap of 4 away from the text.
            if (!vertical)
                rect.right -= 13;
        }
    }

    if (grid->GetColumnDrag() && nRow == 0 && nCol == grid->GetDragToColumn()) {
        CRect header;
        if (grid->GetCellRect(0, nCol, &header)) {
            CPen pen;
            // Flips the blue byte of the text colour so that the mark stands out from the text:
            // white 0xFFFFFF becomes 0x00FFFF, yellow.
            pen.CreatePen(PS_SOLID, 1, pDC->GetTextColor() ^ 0xFF0000);
            CPen* old = pDC->SelectObject(&pen);
            int x = grid->GetDragToRightSide() ? header.right - 1 : header.left;
            if (nCol != grid->GetNextVisibleCol(-1))
                --x;
            DrawLine(pDC, x, header.top - 1, x, header.bottom + 1);
            pDC->SelectObject(old);
        }
    }

    const CString text = GetText();
    DWORD fmt = GetFormat();
    const CSize extent = pDC->GetTextExtent(text);
    // Right-aligned text that is too wide would lose its beginning to the clipping; starting it at
    // the left cuts off the end instead.
    if ((fmt & DT_RIGHT) != 0 && rect.left + extent.cx > rect.right)
        fmt &= ~static_cast<DWORD>(DT_RIGHT);
    // Centred text that is too wide loses both ends: 80 pixels in a rectangle from 0 to 50 start
    // at -15.
    int x = rect.left;
    if (fmt & DT_RIGHT)
        x = rect.right - extent.cx;
    else if (fmt & DT_CENTER)
        x = rect.left + (rect.right - rect.left - extent.cx) / 2;
    // The text is drawn as one line in the middle of the height; line breaks and the format's
    // vertical bits play no part here.
    const int y = rect.top + (rect.Height() - extent.cy) / 2;
    pDC->ExtTextOut(x, y, ETO_CLIPPED, &rect, text, nullptr);
    return TRUE;
}

BOOL CGridCellBase::GetTextRect(LPRECT pRect)
{
    CSize image;
    if (ImageSize(*this, image))
        pRect->left += image.cx + 1 + static_cast<int>(GetMargin());
    return TRUE;
}

CSize CGridCellBase::GetTextExtent(LPCTSTR szText, CDC* pDC)
{
    CGridCtrl* grid = GetGrid();
    CDC* windowDC = nullptr;
    // A DC is borrowed from the grid's window only when there is text to measure and the caller
    // gave none; it must go back below.
    if ((pDC == nullptr || szText == nullptr) && szText != nullptr && grid != nullptr && grid->GetSafeHwnd() != nullptr)
        pDC = windowDC = grid->GetDC();
    // The cast relies on the grid's default cells being CGridDefaultCell, the class that carries a
    // size.
    auto* def = static_cast<CGridDefaultCell*>(GetDefaultCell());
    if (pDC == nullptr || szText == nullptr) {
        if (def == nullptr)
            return CSize(0, 0);
        return CSize(def->GetWidth(), def->GetHeight());
    }

    CFont* old = nullptr;
    if (CFont* font = GetFontObject())
        old = pDC->SelectObject(font);
    const DWORD fmt = GetFormat();
    CSize size;
    const CString text = szText;
    // DrawText needs a width to work out the height, so each line is measured first and the widest
    // sets it. For "ab\nabcd" that is the width of "abcd" plus 1, which avoids extra wrapping and
    // gives two lines of height.
    if ((fmt & DT_WORDBREAK) != 0 && (fmt & DT_SINGLELINE) == 0) {
        int widest = 0;
        int start = 0;
        for (;;) {
            const int end = text.Find(_T('\n'), start);
            const CString line = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
            widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(line).cx));
            if (end < 0)
                break;
            start = end + 1;
        }
        CRect calc(0, 0, widest + 1, 0);
        pDC->DrawText(text, &calc, fmt | DT_CALCRECT);
        size = CSize(calc.Width(), calc.Height());
    } else {
        size = pDC->GetTextExtent(text);
    }
    // The font must be deselected before a borrowed DC is released.
    if (old != nullptr)
        pDC->SelectObject(old);
    if (windowDC != nullptr)
        grid->ReleaseDC(windowDC);

    const int margin = static_cast<int>(GetMargin());
    size.cx += 2 * margin;
    size.cy += 2 * margin;
    const LOGFONT* lf = GetFont();
    // Text turned by 90 degrees either way swaps its sides. With margin 3, text of 60 by 16 is 66
    // by 22 here and becomes 22 by 78.
    if (lf != nullptr && (lf->lfEscapement == 900 || lf->lfEscapement == -900))
        size = CSize(size.cy, size.cx + 4 * margin);
    return size;
}

CSize CGridCellBase::GetCellExtent(CDC* pDC)
{
    const CSize size = GetTextExtent(GetText(), pDC);
    const int margin = static_cast<int>(GetMargin());
    CSize image(0, 0);
    if (ImageSize(*this, image)) {
        // GetTextExtent already added two margins, so a greater width means there is text and the
        // image needs a gap beside it. With margin 3, text of 40 by 16 and an image of 16 by 16
        // give 46 + 19 + 1 = 66 by 23.
        if (size.cx > 2 * margin)
            image.cx += margin;
        image.cy += 2 * margin;
    }
    CSize result(size.cx + image.cx + 1, std::max(size.cy, image.cy) + 1);
    if (IsFixed()) {
        result.cx++;
        result.cy++;
    }
    return result;
}

BOOL CGridCellBase::PrintCell(CDC* pDC, int nRow, int nCol, CRect rect)
{
    CGridCtrl* grid = GetGrid();
    if (grid == nullptr || pDC == nullptr || rect.IsRectEmpty())
        return FALSE;
    // RestoreDC undoes the colours, font and background mode set below, so each return after this
    // point must call it.
    const int saved = pDC->SaveDC();
    pDC->SetBkMode(TRANSPARENT);
    // An unshaded print-out keeps this black and fills nothing.
    COLORREF textClr = 0;
    if (grid->GetShadedPrintOut()) {
        CGridCellBase* def = GetDefaultCell();
        if (def == nullptr) {
            pDC->RestoreDC(saved);
            return FALSE;
        }
        bool hasFill = false;
        COLORREF fill = 0;
        // Fixed cells are always filled; others only when their own background differs from the
        // default, so ordinary cells leave the paper blank.
        if (IsFixed()) {
            fill = GetBackClr() == CLR_DEFAULT ? def->GetBackClr() : GetBackClr();
            hasFill = true;
        } else if (GetBackClr() != CLR_DEFAULT && GetBackClr() != def->GetBackClr()) {
            fill = GetBackClr();
            hasFill = true;
        }
        textClr = GetTextClr() == CLR_DEFAULT ? def->GetTextClr() : GetTextClr();
        // The dark skin's light text would vanish on white paper.
        if (!hasFill && GetRValue(textClr) + GetGValue(textClr) + GetBValue(textClr) > 3 * 160)
            textClr = RGB(0, 0, 0);
        if (!hasFill && pDC->GetDeviceCaps(NUMCOLORS) == 2) {
            textClr = RGB(static_cast<int>(GetRValue(textClr) * 0.3), static_cast<int>(GetGValue(textClr) * 0.59),
                static_cast<int>(GetBValue(textClr) * 0.11));
        }
        if (hasFill) {
            CRect area(rect.left, rect.top, rect.right + 1, rect.bottom + 1);
            pDC->FillSolidRect(&area, fill);
        }
    }
    pDC->SetTextColor(textClr);
    if (CFont* font = GetFontObject())
        pDC->SelectObject(font);
    // Light top and left sides with dark right and bottom ones make the fixed cell look raised.
    if (grid->GetGridLines() != 0 && IsFixed()) {
        CPen light, dark;
        light.CreatePen(PS_SOLID, 1, RaisedLight);
        dark.CreatePen(PS_SOLID, 1, HeaderEdge);
        CPen* old = pDC->SelectObject(&light);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.left, rect.top);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(&dark);
        pDC->MoveTo(rect.right, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
        pDC->LineTo(rect.left, rect.bottom);
        pDC->SelectObject(old);
        rect.DeflateRect(1, 1);
    }
    const int margin = static_cast<int>(GetMargin());
    rect.left += margin;
    rect.right -= margin;
    CSize image;
    if (ImageSize(*this, image)) {
        ImageList_Draw(grid->GetImageList()->GetSafeHandle(), GetImage(), pDC->GetSafeHdc(), rect.left, rect.top,
            ILD_NORMAL);
        rect.left += image.cx + margin;
    }
    // DrawText follows the cell's format, including word breaks, and DT_NOPREFIX prints an
    // ampersand as it stands.
    pDC->DrawText(GetText(), -1, &rect, GetFormat() | DT_NOPREFIX);
    pDC->RestoreDC(saved);
    return TRUE;
}
