// CL2ReserveQtyDlg: "Order Attributes" of the Level 2 window (template
// 221). The fields, their defaults and checks are the order attributes
// dialog's; the trader leaves it by a side button, whose order the window
// then sends with the attributes, or by "Do &Not Send".
#pragma once

#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"

class CLevelTwoFrame;

#define IDD_L2_RESERVE 221
#define IDC_L2R_SELL 1439
#define IDC_L2R_SHORT 1440
#define IDC_L2R_BUY 1441
#define IDC_L2R_COVER 1442

class CL2ReserveQtyDlg : public COrderAttribDlg {
public:
    // The dialog's results besides IDCANCEL (2, nothing sent).
    enum { SideShort = 100, SideSell = 101, SideBuy = 102, SideNone = 103, SideCover = 104, SideExempt = 105 };

    CL2ReserveQtyDlg(CGlobal& global, CLevelTwoFrame* frame);

    // The side the default button sends (SideNone, SideExempt: "Do &Not
    // Send" is the default).
    int SideCode = SideNone;
    CLevelTwoFrame* Frame = nullptr;

    // The result of a side button; 0 for another control.
    static int SideOfButton(UINT id);
    // The side text the window sends for a result; empty for none.
    static CString SideTextOfResult(INT_PTR result);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSideButton(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    double m_priceStep; // `PriceInc` of the program-wide settings
    int m_qtyStep;      // `QtyInc` of the program-wide settings
};
