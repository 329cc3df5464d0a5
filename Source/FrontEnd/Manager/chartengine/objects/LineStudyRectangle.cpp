/*
 * Supplies the rectangle as a solid GDI fill and as a GDI+ path figure, which takes width and
 * height, not right and bottom.
 */
#include "FrontEnd/Manager/chartengine/objects/LineStudyRectangle.h"

#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

void CLineStudyRectangle::Fill(CDC* dc, const CRect& box)
{
    CBrush brush(color);
    dc->FillRect(&box, &brush);
}

void CLineStudyRectangle::AddFigure(GpPath* path, const CRect& box) const
{
    GdipAddPathRectangleI(path, box.left, box.top, box.Width(), box.Height());
}
