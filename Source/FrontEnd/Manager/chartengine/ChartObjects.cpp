/*
 * Builds a text note at a given position, taking the line-study colour when its panel has an
 * owner.
 */
#include "FrontEnd/Manager/chartengine/ChartObjects.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

CTextArea::CTextArea(double x, double y, CChartPanel* panel_) : panel(panel_), startX(x), startY(y)
{
    if (panel != nullptr && panel->owner != nullptr)
        color = panel->owner->m_LineStudyColor;
}
