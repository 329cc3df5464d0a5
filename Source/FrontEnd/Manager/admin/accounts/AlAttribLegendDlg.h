// CAlAttribLegendDlg: the account list's legend of its attribute keys
// ("Account Attributes Legend", template 831). The account list frame
// keeps one pointer to it.
#pragma once

#include "FrontEnd/Manager/framework/AttribLegendDlg.h"

class CAlAttribLegendDlg : public CListLegendDlg<CAttribLegendDlg::AccountTemplate, AccountAttributeLegend> {
public:
    using CListLegendDlg::CListLegendDlg;
    // The open legend of `slot` brought to the front, or a new one shown.
    static CAttribLegendDlg* Open(CWnd* owner, CAttribLegendDlg*& slot)
    {
        return Show(slot, new CAlAttribLegendDlg(owner, &slot));
    }
};
