#include "FrontEnd/Manager/chartengine/objects/CO.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

void CCO::SetOwner(CPriceChartCtrl* control)
{
    owner = control;
    hasOwner = bound = true;
}

const CString& CCO::Key()
{
    if (key.IsEmpty())
        key = CPriceChartCtrl::NewObjectKey();
    return key;
}

void CCO::RefreshBox() { RefreshBox(nullptr); }

void CCO::RefreshBox(const CRect* bounds)
{
    shown = true;
    if (owner == nullptr || owner->m_Panels.empty())
        return;
    if (bounds != nullptr) {
        boxRect = *bounds;
    } else {
        boxRect = CRect(0, 0, 0, 0);
        boxRect = GetBounds();
    }
    const bool empty = (boxRect.right == 0 && boxRect.bottom == 0) || (boxRect.right == -1 && boxRect.bottom == -1);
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
