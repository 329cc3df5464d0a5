// The position rules notices: an order that may break the account's short
// or long sale position rules. The caller gives the caption, the message and
// the order line. CPosRulesConfirmDlg asks ("Send Order" is 1, "Cancel
// Order", which starts with the focus, is 2); CPosRulesStrictDlg only
// tells, with "OK".
#pragma once

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "Platform/Core/String.h"
#include "Platform/Gui/Dialog.h"
#include "Platform/Gui/GdiObject.h"

class CPosRulesDlg : public CDialog {
public:
    const CString& Caption() const { return m_caption; }
    const CString& Message() const { return m_message; }
    const CString& OrderLine() const { return m_orderLine; }

protected:
    CPosRulesDlg(UINT templateId, const CString& caption, const CString& message, const CString& orderLine,
                 CWnd* parent);
    BOOL OnInitDialog() override;

private:
    CString m_caption;
    CString m_message;
    CString m_orderLine;
    CFont m_bold;
};

class CPosRulesConfirmDlg : public CPosRulesDlg {
public:
    enum { IDD = IDD_POS_RULES_CONFIRM };
    CPosRulesConfirmDlg(const CString& caption, const CString& message, const CString& orderLine,
                        CWnd* parent = nullptr)
        : CPosRulesDlg(IDD, caption, message, orderLine, parent)
    {
    }

protected:
    BOOL OnInitDialog() override;
};

class CPosRulesStrictDlg : public CPosRulesDlg {
public:
    enum { IDD = IDD_POS_RULES_STRICT };
    CPosRulesStrictDlg(const CString& caption, const CString& message, const CString& orderLine,
                       CWnd* parent = nullptr)
        : CPosRulesDlg(IDD, caption, message, orderLine, parent)
    {
    }
};
