// COptOrderAttribDlg: "Order Attributes" of the options ticket (template
// 909): a minimum quantity (or all or none) and an order received time; the
// trader leaves it by BUY or SELL, whose order the ticket then sends with
// these one-shot attributes, or by "Do Not Send". The dialog builds no
// order; it remembers its place in two ints of the frame.
#pragma once

#include "Platform/Core/Time.h"
#include "FrontEnd/Manager/framework/controls/QelDateTimeCtrl.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "FrontEnd/Manager/trading/optionsoe/OptionsOeIds.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/StdCtrl.h"

class COptionsOeFrame;


class COptOrderAttribDlg : public CDialog {
public:
    enum { SideSell = 101, SideBuy = 102, SideNone = 103 };

    explicit COptOrderAttribDlg(COptionsOeFrame* frame);

    // The side of the default button (SideNone: "Do Not Send").
    int SideCode = SideNone;
    CString MinQtyText;
    int MinQty = 0;            // after a side button: -1 all or none, else the number
    CTime ReceivedTime;        // starts at the server's time
    bool ReceivedTimeSet = false;
    COptionsOeFrame* Frame = nullptr;

    // "All or None" gives -1, a number itself, anything else 0.
    static int MinQtyOfText(const CString& text);

    CQtyCombo m_MinQty;
    CQelDateTimeCtrl m_Time;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnClose();
    afx_msg void OnSideButton(UINT id);
    afx_msg void OnUpdateTime(CCmdUI* pCmdUI);
    afx_msg LRESULT OnKickIdle(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void TakeValues();
    void RememberPosition();
};
