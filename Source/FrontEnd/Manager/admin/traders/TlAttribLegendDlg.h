// CTlAttribLegendDlg: the trader list's legend of its attribute keys
// ("Trader Attributes Legend", template 321), the twin of the account
// list's. The trader list frame keeps one pointer to it.
#pragma once

#include "FrontEnd/Manager/framework/AttribLegendDlg.h"

class CTlAttribLegendDlg : public CListLegendDlg<CAttribLegendDlg::TraderTemplate, TraderAttributeLegend> {
public:
    using CListLegendDlg::CListLegendDlg;
    // The open legend of `slot` brought to the front, or a new one shown.
    static CAttribLegendDlg* Open(CWnd* owner, CAttribLegendDlg*& slot)
    {
        return Show(slot, new CTlAttribLegendDlg(owner, &slot));
    }
};
