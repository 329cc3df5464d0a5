/*
 * Shows the label when this study's hover timer fires, starts a move on a press, and refreshes the
 * value view before the placement band.
 */
#include "FrontEnd/Manager/chartengine/objects/StraightLineStudy.h"

void CStraightLineStudy::OnTimer(const CString& name_, UINT id)
{
    if (name_ == key && id == 601)
        ShowLabel(false);
}

void CStraightLineStudy::ChooseDragMode(CPoint point)
{
    (void)point;
    if (OnStudy())
        movingLine = true;
}

void CStraightLineStudy::BeforePlacementBand()
{
    BindValueView();
    valueView.Refresh();
}
