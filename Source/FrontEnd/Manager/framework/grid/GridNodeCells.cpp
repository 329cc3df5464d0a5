/*
 * Paints two kinds of grid cell straight onto a device context. The node cell lays down its
 * background first and, when IsNode is set, a small triangle whose shape follows Expanded. The
 * button cell draws a frame and a face, then centres its caption in what is left of the rectangle.
 * Neither Draw uses the row, the column or the erase and font flags passed to it.
 */
#include "FrontEnd/Manager/framework/grid/GridNodeCells.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"

IMPLEMENT_DYNCREATE(CGridCellNode, CGridCell)
IMPLEMENT_DYNCREATE(CGridCellButton, CGridCell)

namespace {

constexpr COLORREF kSelection = 0xC67200;
constexpr COLORREF kButtonFrame = 0x686868;
constexpr COLORREF kButtonFace = 0x444444;
constexpr COLORREF kButtonText = 0xE6E6E6;

} // namespace

BOOL CGridCellNode::Draw(CDC* pDC, int, int, CRect rect, BOOL, BOOL)
{
    // The owner's own colour, not the default cell's.
    const COLORREF colour = IsNode && (GetState() & CellSelected) != 0 ? kSelection : BackClr;
    // FillSolidRect leaves out the right and bottom edge, so one more pixel each way paints those
    // edges too.
    pDC->FillSolidRect(rect.left, rect.top, rect.Width() + 1, rect.Height() + 1, colour);
    if (rect.Width() <= 0 || rect.Height() <= 0 || !IsNode)
        return TRUE;
    DrawNode(pDC, rect);
    return TRUE;
}

void CGridCellNode::DrawNode(CDC* pDC, CRect& rect)
{
    CPen pen(PS_SOLID, 1, GlyphColor);
    CPen* old = pDC->SelectObject(&pen);
    const int cx = (rect.left + rect.right) / 2;
    const int cy = (rect.top + rect.bottom) / 2;
    if (Expanded) {
        // A filled triangle with its right angle at the lower right.
        for (int i = 0; i < 6; ++i) {
            // LineTo stops before its end point: i = 0 paints six pixels at cy + 3, i = 5 a single
            // one at cy - 2.
            pDC->MoveTo(cx - 3 + i, cy + 3 - i);
            pDC->LineTo(cx + 3, cy + 3 - i);
        }
    } else {
        // An outline pointing right.
        pDC->MoveTo(cx - 2, cy - 5);
        pDC->LineTo(cx + 2, cy - 1);
        pDC->LineTo(cx - 2, cy + 3);
        pDC->LineTo(cx - 2, cy - 5);
    }
    // The local pen must be out of the DC before its destructor deletes it.
    pDC->SelectObject(old);
}

BOOL CGridCellButton::Draw(CDC* pDC, int, int, CRect rect, BOOL, BOOL)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return TRUE;
    DrawFace(pDC, rect);
    rect.right -= 1;
    rect.bottom -= 1;
    const COLORREF old = pDC->SetTextColor(kButtonText);
    pDC->DrawText(Caption, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    pDC->SetTextColor(old);
    return TRUE;
}

void CGridCellButton::DrawButton(CDC* pDC, CRect& rect)
{
    rect.right -= 1;
    rect.bottom -= 1;
    DrawFace(pDC, rect);
}

// The frame around the rectangle and the face inside it; the rectangle
// ends as the face.
void CGridCellButton::DrawFace(CDC* pDC, CRect& rect)
{
    pDC->Draw3dRect(&rect, kButtonFrame, kButtonFrame);
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(&rect, kButtonFace);
}
