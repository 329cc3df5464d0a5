// CLineStudyEllipse (type 0, "Ellipse").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/ShapeStudy.h"

// The ellipse inscribed in the anchors' box; hit outside its rim within
// the box and near the box's corners.
class CLineStudyEllipse : public CShapeStudy {
public:
    CLineStudyEllipse(COLORREF colour, const CString& name, CChartPanel* panel) : CShapeStudy(colour, name, panel, 0, L"Ellipse") {}
    explicit CLineStudyEllipse(std::shared_ptr<CCOL> source) : CShapeStudy(std::move(source)) {}

protected:
    bool EllipticInnerRegion() const override { return true; }
    void Outline(CDC* dc, const CRect& box) override;
    void Fill(CDC* dc, const CRect& box) override;
    void AddFigure(GpPath* path, const CRect& box) const override;
};
