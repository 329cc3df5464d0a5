// CTmStagecoachDlg: "Indication of Interest", shown when an IOI arrives
// for a working order; Accept (OK) sends the order again as a firm order,
// Decline (Cancel, Esc) leaves it alone. The dialog only shows the order.
#pragma once

#include "FrontEnd/Manager/trading/monitor/TmCommandDlgIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class COrderUpdateItem;

class CTmStagecoachDlg : public CDialog {
public:
    enum { IDD = IDD_TM_IOI };

    explicit CTmStagecoachDlg(const COrderUpdateItem& order);
    ~CTmStagecoachDlg() override;

    // "%s %d %s %s %s %s": side, quantity, symbol, price text, account and
    // destination.
    static CString OrderLine(const COrderUpdateItem& order);

protected:
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    const COrderUpdateItem& m_order;
    CFont m_bold;
};
