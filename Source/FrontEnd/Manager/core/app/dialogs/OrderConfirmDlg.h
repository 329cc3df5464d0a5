// COrderConfirmDlg: the question of the one-click order windows before they
// send: the order in one line, its estimated cost and, for an account in
// margin mode, the margin the order adds. OK means the caller sends.
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class CGlobal;
class COrderMsg;

class COrderConfirmDlg : public CDialog {
public:
    enum { IDD = IDD_ORDER_CONFIRM };

    // `note`: the caller's word on the order, shown in parentheses after the
    // symbol; none when empty. The order's margin is the check state's
    // OrderMargin as the margin calculation left it.
    COrderConfirmDlg(CGlobal& global, COrderMsg& order, CWnd* parent = nullptr, const CString& note = CString());

protected:
    BOOL OnInitDialog() override;

private:
    CGlobal& m_global;
    COrderMsg& m_order;
    CString m_note;
    CFont m_bold;
};
