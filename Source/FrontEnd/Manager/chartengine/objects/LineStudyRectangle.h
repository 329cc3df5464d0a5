// CLineStudyRectangle (type 1, "Rectangle").
#pragma once

#include "FrontEnd/Manager/chartengine/objects/ShapeStudy.h"

// The anchors' box; hit on the 5-px band inside its edges and near its
// corners.
class CLineStudyRectangle : public CShapeStudy {
public:
    CLineStudyRectangle(COLORREF colour, const CString& name, CChartPanel* panel) : CShapeStudy(colour, name, panel, 1, L"Rectangle") {}
    explicit CLineStudyRectangle(std::shared_ptr<CCOL> source) : CShapeStudy(std::move(source)) {}

protected:
    void Outline(CDC* dc, const CRect& box) override { DrawHandleBox(dc, box); }
    void Fill(CDC* dc, const CRect& box) override;
    void AddFigure(GpPath* path, const CRect& box) const override;
};
