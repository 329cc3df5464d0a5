/*
 * Puts a run-time price combo where the form template has a placeholder, borrowing the
 * placeholder's rectangle and z-order position.
 */
#include "FrontEnd/Manager/trading/ticket/PriceSpinPlace.h"

#include "FrontEnd/Manager/framework/controls/PriceCombo.h"
#include "Platform/Gui/Wnd.h"
#include "Platform/Gui/WinUser.h"

bool CreatePriceSpinOver(CPriceSpinCombo& price, CWnd& parent, UINT placeholderId, UINT id)
{
    CWnd* placeholder = parent.GetDlgItem(placeholderId);
    if (placeholder == nullptr)
        return false;
    CRect place;
    placeholder->GetWindowRect(&place);
    parent.ScreenToClient(&place);
    place.InflateRect(1, 1);
    placeholder->ShowWindow(SW_HIDE);
    if (!price.CreateEx(WS_EX_CLIENTEDGE | WS_EX_CONTROLPARENT, nullptr, nullptr,
                        WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, place, &parent, id))
        return false;
    // Tab order follows z-order, so inserting the control after the hidden placeholder keeps the
    // field's turn in the template.
    price.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}
