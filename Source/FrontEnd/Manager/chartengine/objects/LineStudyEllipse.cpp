#include "FrontEnd/Manager/chartengine/objects/LineStudyEllipse.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

void CLineStudyEllipse::Outline(CDC* dc, const CRect& box)
{
    // One arc from and to the same point is the whole ellipse.
    dc->Arc(&box, CPoint(box.right, box.bottom), CPoint(box.right, box.bottom));
}

void CLineStudyEllipse::Fill(CDC* dc, const CRect& box)
{
    CRgn region;
    region.CreateEllipticRgnIndirect(&box);
    CBrush brush(color);
    dc->FillRgn(&region, &brush);
}

void CLineStudyEllipse::AddFigure(GpPath* path, const CRect& box) const
{
    GdipAddPathEllipseI(path, box.left, box.top, box.Width(), box.Height());
}
