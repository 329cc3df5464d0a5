#include "FrontEnd/Manager/framework/QelTheme.h"

HBRUSH QelCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // One brush for the program's life: the handler answers it for every
    // control of every dialog.
    static const HBRUSH background = CreateSolidBrush(qel::theme::Background);
    if (pDC != nullptr) {
        pDC->SetTextColor(qel::theme::Text);
        pDC->SetBkColor(qel::theme::Background);
    }
    return background;
}
