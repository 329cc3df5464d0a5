/*
 * Turns an order into one line of text and shows it with the information icon in a dialog that
 * adds no message handlers, so OK and Cancel end it as CDialog does.
 */
#include "FrontEnd/Manager/trading/monitor/TmStagecoachDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgIds.h"
#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

// The controls' side word; GuiCodes.h cannot sit beside the protocol's
// price type names.
CString QelGuiOrderSideCodeToString(TCHAR code);

static_assert(IDC_TMIOI_ICON == IDC_RULE_ICON && IDC_TMIOI_ORDER == IDC_RULE_ORDER_LINE);

// m_order is a reference, so the caller's order must stay alive until the dialog has closed.
CTmStagecoachDlg::CTmStagecoachDlg(const COrderUpdateItem& order) : CDialog(IDD, nullptr), m_order(order) {}

CTmStagecoachDlg::~CTmStagecoachDlg() = default;

BEGIN_MESSAGE_MAP(CTmStagecoachDlg, CDialog)
END_MESSAGE_MAP()

CString CTmStagecoachDlg::OrderLine(const COrderUpdateItem& o)
{
    CString text;
    text.Format(_T("%s %d %s %s %s %s"), static_cast<LPCTSTR>(QelGuiOrderSideCodeToString(static_cast<TCHAR>(o.Side))),
                o.Qty, static_cast<LPCTSTR>(CString(o.Sym)), static_cast<LPCTSTR>(FormatOrderPriceText(o)),
                static_cast<LPCTSTR>(CString(o.Acct)), static_cast<LPCTSTR>(CString(o.Dest)));
    return text;
}

BOOL CTmStagecoachDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // m_bold is a member because a window does not own its font; it has to last as long as the
    // line that uses it.
    ShowRuleIconAndOrderLine(*this, IDI_INFORMATION, OrderLine(m_order), m_bold);
    return TRUE;
}
