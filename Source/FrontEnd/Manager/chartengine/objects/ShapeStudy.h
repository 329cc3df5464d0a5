// What the ellipse and the rectangle share: the box between the anchors,
// outlined with the study's pen or, with Tag 1, filled with its colour (no
// outline); hit on the band between the box and its inner region and near
// the corners; the corner-handle protocol with the outline as the band.
#pragma once

#include "FrontEnd/Manager/chartengine/objects/CornerStudy.h"

class CShapeStudy : public CCornerStudy {
public:
    CShapeStudy(COLORREF colour, const CString& name, CChartPanel* panel, int typeCode, const wchar_t* typeName);
    explicit CShapeStudy(std::shared_ptr<CCOL> source) : CCornerStudy(std::move(source)) {}

    // The anchors' pixels put in order on each axis (records, values and
    // dates stay), then the shape, its regions from the ordered box.
    void Paint(CDC* dc) override;
    bool HitTest() const override { return HitTestBox(); }
    // Whether Tag asks for a filled shape.
    bool Filled() const { return tag == 1; }

protected:
    void DrawShape(CDC* dc, StudyBand& rect) override;
    // The outline over the box with the DC's pen (the band, the GDI route).
    virtual void Outline(CDC* dc, const CRect& box) = 0;
    // The filled shape with a GDI brush of the colour.
    virtual void Fill(CDC* dc, const CRect& box) = 0;
    // The shape's figure added to a GDI+ path.
    virtual void AddFigure(GpPath* path, const CRect& box) const = 0;
};
