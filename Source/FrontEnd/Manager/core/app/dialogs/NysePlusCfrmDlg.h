// CNysePlusCfrmDlg: an order the connect server returned for the NYSE+
// order rules, to be sent again to NYSE as a NYSE order (OK) or not sent;
// in locate mode ("Security Located Confirmation") a short sale that needs
// its locate, sent again with the locate broker, quantity and time the
// trader completes. The caller runs it through CGlobal::DoModalDialog.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "FrontEnd/Manager/framework/controls/QtyEdit.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class COrderMsg;

class CNysePlusCfrmDlg : public CDialog {
public:
    enum { IDD = IDD_NYSEPLUS_CFRM };

    // `orderLine`: the order in one line (side, quantity, symbol, price,
    // account, destination).
    CNysePlusCfrmDlg(const CString& orderLine, bool newOrder, CWnd* parent = nullptr);

    bool LocateMode = false;
    // The station's Features2 bit 0x40: the locate inputs may be used.
    bool LocateAllowed = true;
    CString DefLocateBroker;        // OES-Misc DefLocateBroker
    __time64_t ServerNow = 0;       // for a locate time left at zero
    CString LocateBroker;
    int LocateQty = 0;
    __time64_t LocateTime = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnSpinQty(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    CString m_orderLine;
    bool m_newOrder;
    CFont m_bold;
    // The locate quantity: digits and the quantity shortcuts of every
    // quantity field.
    CSkinQtyEdit m_qty;
};
