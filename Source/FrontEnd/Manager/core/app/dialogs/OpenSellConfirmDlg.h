// COpenSellConfirmDlg: asks whether a sell may go while the account has open
// sell long orders in the symbol. OK means the order goes on.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class COrderMsg;

class COpenSellConfirmDlg : public CDialog {
public:
    enum { IDD = IDD_OPEN_SELL_CONFIRM };

    explicit COpenSellConfirmDlg(const COrderMsg& order, CWnd* parent = nullptr);

    // Names the symbol and account in the question (texts 3682 and 3683);
    // without it the template's own texts stay.
    bool UseWording = false;

protected:
    BOOL OnInitDialog() override;

private:
    CString m_orderLine;
    CString m_sym;
    CString m_acct;
    CFont m_bold;
};
