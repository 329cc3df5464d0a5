#include "FrontEnd/Manager/chartengine/ChartObjects.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

void CCO::SetOwner(CPriceChartCtrl* control)
{
    owner = control;
    key = CPriceChartCtrl::NewObjectKey();
    bound = true;
}

void CCOL::SetOwner(CPriceChartCtrl* control)
{
    owner = control;
    key = CPriceChartCtrl::NewObjectKey();
}

CTextArea::CTextArea(double x, double y, CChartPanel* panel_) : panel(panel_), startX(x), startY(y)
{
    if (panel != nullptr && panel->owner != nullptr)
        color = panel->owner->m_LineStudyColor;
}
