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

CIndicator::CIndicator(const CString& name_, CChartPanel* panel_, int indicatorCode)
    : CSeries(name_, kSeriesIndicator, 1, panel_)
{
    ResetDefaults();
    indicatorType = indicatorCode;
}

COverlay::COverlay(const CString& name_, CChartPanel* panel_) : CSeries(name_, kSeriesOverlay, 1, panel_) {}

void CIndicator::ReportError(const CString& text)
{
    removePending = true;
    CPriceChartCtrl* c = owner != nullptr ? owner : (panel != nullptr ? panel->owner : nullptr);
    if (c == nullptr || c->m_ErrorBoxShown)
        return;
    c->m_ErrorBoxShown = true;
    if (c->m_pOwnerView != nullptr)
        c->m_pOwnerView->ShowChartError(text);
    else
        CChartOwner().ShowChartError(text);
    c->m_ErrorBoxShown = false;
}

CSeries* CIndicator::GetOutputSeries(const CString& outputName)
{
    CPriceChartCtrl* c = owner != nullptr ? owner : (panel != nullptr ? panel->owner : nullptr);
    if (c == nullptr || panel == nullptr)
        return nullptr;
    CSeries* out = c->FindSeriesByName(outputName);
    if (out == nullptr) {
        if (c->AddSeriesToPanel(outputName, kSeriesLine, panel->index, false, 0x00DC00) < 0)
            return nullptr;
        out = c->FindSeriesByName(outputName);
        if (out == nullptr)
            return nullptr;
        out->ownerName = name;
        out->isNewOutput = true;
    }
    out->ClearValues();
    return out;
}
