/*
 * Draws a boxed object into the owner's back buffer, copies just that rectangle to the window, and
 * keeps it in lastRect so that HideBox can later copy the same place again.
 */
#include "FrontEnd/Manager/chartengine/objects/CO.h"

#include "FrontEnd/Manager/chartengine/PriceChartCtrl.h"

const CString& CCO::Key()
{
    if (key.IsEmpty())
        key = CPriceChartCtrl::NewObjectKey();
    return key;
}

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

void CCO::ShowBoxAt(CRect bounds) { ShowBoxOn(bounds, owner->GetMemDC()); }

void CCO::DrawBoxOn(CDC* back)
{
    Draw(back);
    owner->BlitToWindow(boxRect);
    // Empty bounds do not get here, so lastRect still names the last drawn place for HideBox.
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
