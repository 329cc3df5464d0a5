/*
 * Draws a closed shape in the box between two anchors, leaving its geometry to Outline, Fill and
 * AddFigure in the derived class. Paint orders the anchors and passes through the clipped painting
 * of the base to DrawShape, which picks the inverted band, the smooth route or plain GDI.
 */
#include "FrontEnd/Manager/chartengine/objects/ShapeStudy.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/Gdiplus.h"

#include <utility>

CShapeStudy::CShapeStudy(COLORREF colour, const CString& name_, CChartPanel* panel_, int code, const wchar_t* text)
    : CCornerStudy(colour, name_, panel_, code, text)
{
}

void CShapeStudy::Paint(CDC* dc)
{
    if (creating)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    PaintClipped(dc);
}

void CShapeStudy::DrawShape(CDC* dc, StudyBand& r)
{
    CRect box(r.x1, r.y1, r.x2, r.y2);
    // A band is outlined even for a filled shape and before the box is normalised. Drawing the
    // same outline a second time in R2_NOT restores the pixels.
    if (dc->GetROP2() == R2_NOT) {
        Outline(dc, box);
        return;
    }
    box.NormalizeRect();
    if (StudyDraw::Smooth(dc, owner)) {
        GpGraphics* graphics = nullptr;
        if (GdipCreateFromHDC(dc->GetSafeHdc(), &graphics) != Ok)
            return;
        GdipSetSmoothingMode(graphics, SmoothingModeHighQuality);
        GpPath* path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        // One figure serves both routes below: filled with a brush or stroked with a pen.
        AddFigure(path, box);
        const ARGB argb = StudyDraw::OpaqueArgb(color);
        if (Filled()) {
            GpSolidFill* fill = nullptr;
            GdipCreateSolidFill(argb, &fill);
            GdipFillPath(graphics, fill, path);
            GdipDeleteBrush(fill);
        } else {
            GpPen* pen = nullptr;
            GdipCreatePen1(argb, static_cast<REAL>(penWidth * 1.75), UnitWorld, &pen);
            GdipDrawPath(graphics, pen, path);
            GdipDeletePen(pen);
        }
        GdipDeletePath(path);
        GdipDeleteGraphics(graphics);
        return;
    }
    if (Filled())
        Fill(dc, box);
    else
        Outline(dc, box);
}
