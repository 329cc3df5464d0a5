#include "FrontEnd/Manager/chartengine/objects/CO.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

void CCO::RefreshBox()
{
    shown = true;
    if (owner == nullptr || owner->m_Panels.empty())
        return;
    boxRect = CRect(0, 0, 0, 0);
    ShowBoxAt(GetBounds());
}

void CCO::RefreshBox(CRect bounds)
{
    shown = true;
    if (owner == nullptr || owner->m_Panels.empty())
        return;
    ShowBoxAt(bounds);
}

void CCO::ShowBoxAt(CRect bounds)
{
    boxRect = bounds;
    const bool empty = (bounds.right == 0 && bounds.bottom == 0) || (bounds.right == -1 && bounds.bottom == -1);
    CDC* back = owner->GetMemDC();
    if (empty || back == nullptr)
        return;
    Draw(back);
    owner->BlitToWindow(boxRect);
    lastRect = boxRect;
}

void CCO::HideBox()
{
    shown = false;
    if (owner != nullptr)
        owner->BlitToWindow(lastRect);
}

void CCO::Redisplay()
{
    shown = false;
    if (owner == nullptr)
        return;
    HideBox();
    RefreshBox();
}
