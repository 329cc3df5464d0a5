/*
 * Asks what to do with a returned order, in one of two forms chosen by LocateMode. The caller sets
 * the public members before running the dialog, OnInitDialog fills the controls from them, and
 * OnOK writes broker, quantity and time back for the caller to read. The quantity field is stepped
 * by OnSpinQty, with the spin control serving just as a pair of arrows.
 */
#include "FrontEnd/Manager/core/app/dialogs/NysePlusCfrmDlg.h"

#include "FrontEnd/Manager/core/app/dialogs/OrderRuleDlgSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DateTimeCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>

QEL_USE_RESOURCES(OrderRuleDialogs);

namespace {
enum : UINT {
    IDS_LOCATE_CAPTION = 3674,  // "Security Located Confirmation"
    IDS_LOCATE_HEADER = 3675,   // "The following order requires the security to be located:"
    IDS_LOCATE_CHOICE = 3676,   // "1) Send the order with the following locate information, or"
    IDS_LOCATE_OK = 3677,       // "&Send With Info"
    IDS_NO_BROKER = 3680,       // "Please enter a locate broker."
    IDS_NO_BROKER_TITLE = 3681, // "Invalid Locate Broker"
    IDS_BROKER_LABEL = 6100,    // "Locate broker:"
    IDS_QTY_LABEL = 6095,       // "Locate qty:"
    IDS_TIME_LABEL = 6097,      // "Locate time:"
};
constexpr int SpinStep = 100;
// The spin's own range. Times SpinStep it gives the largest quantity that can be reached by
// stepping, 3,276,700.
constexpr int MaxLocateQty = 32767;

} // namespace

// The common control classes must be registered before the template is created, since a dialog
// with an unknown control class fails to open.
CNysePlusCfrmDlg::CNysePlusCfrmDlg(const CString& orderLine, bool newOrder, CWnd* parent)
    : CDialog(IDD, parent), m_orderLine(orderLine), m_newOrder(newOrder)
{
    // The template's spin and time picker.
    InitCommonControls();
}

BEGIN_MESSAGE_MAP(CNysePlusCfrmDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_LOCATE_QTY_SPIN, &CNysePlusCfrmDlg::OnSpinQty)
END_MESSAGE_MAP()

BOOL CNysePlusCfrmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowRuleIconAndOrderLine(*this, IDI_WARNING, m_orderLine, m_bold);
    SetDlgItemText(IDC_LOCATE_BROKER_LABEL, LoadResString(IDS_BROKER_LABEL));
    SetDlgItemText(IDC_LOCATE_QTY_LABEL, LoadResString(IDS_QTY_LABEL));
    SetDlgItemText(IDC_LOCATE_TIME_LABEL, LoadResString(IDS_TIME_LABEL));

    // The mode is read once, here, so LocateMode and LocateAllowed must be set before the dialog
    // runs.
    if (LocateMode) {
        SetWindowText(LoadResString(IDS_LOCATE_CAPTION));
        SetDlgItemText(IDC_RULE_HEADER, LoadResString(IDS_LOCATE_HEADER));
        SetDlgItemText(IDC_RULE_CHOICE, LoadResString(IDS_LOCATE_CHOICE));
        SetDlgItemText(IDOK, LoadResString(IDS_LOCATE_OK));
        if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOCATE_BROKER))) {
            if (!DefLocateBroker.IsEmpty())
                combo->AddString(DefLocateBroker);
            // A broker already given by the caller wins over the default, which stays available in
            // the list.
            combo->SetWindowText(LocateBroker.IsEmpty() ? DefLocateBroker : LocateBroker);
        }
        // Disabled inputs are still filled above and below, and OnOK still reads them, so the
        // preset broker, quantity and time go with the order.
        if (!LocateAllowed) {
            for (int id : {IDC_LOCATE_BROKER_LABEL, IDC_LOCATE_BROKER, IDC_LOCATE_QTY_LABEL, IDC_LOCATE_QTY,
                           IDC_LOCATE_QTY_SPIN, IDC_LOCATE_TIME_LABEL, IDC_LOCATE_TIME}) {
                if (CWnd* control = GetDlgItem(id))
                    control->EnableWindow(FALSE);
            }
        }
    } else {
        // Outside locate mode no broker is asked for, and OnOK accepts the empty text.
        for (int id : {IDC_LOCATE_BROKER_LABEL, IDC_LOCATE_BROKER}) {
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(SW_HIDE);
        }
        // When it is not a new order, the resend choice and OK are greyed, which leaves the trader
        // with not sending.
        if (!m_newOrder) {
            for (int id : {IDC_RULE_CHOICE, static_cast<int>(IDOK)}) {
                if (CWnd* control = GetDlgItem(id))
                    control->EnableWindow(FALSE);
            }
        }
    }
    m_qty.SubclassDlgItem(IDC_LOCATE_QTY, this);
    m_qty.SetMinAmt(0);
    m_qty.SetIncAmt(SpinStep);
    m_qty.SetMaxAmt(MaxLocateQty * SpinStep);
    SendDlgItemMessage(IDC_LOCATE_QTY_SPIN, UDM_SETRANGE32, 0, MaxLocateQty);
    // The spin rests at the middle of its range, 16383, so that both arrows have room to move and
    // go on sending notifications.
    SendDlgItemMessage(IDC_LOCATE_QTY_SPIN, UDM_SETPOS32, 0, MaxLocateQty / 2);
    // The value is written as unsigned, so a negative quantity would otherwise appear as a huge
    // number.
    SetDlgItemInt(IDC_LOCATE_QTY, static_cast<UINT>(std::max(LocateQty, 0)), FALSE);
    if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_LOCATE_TIME)))
        picker->SetTime(CTime(LocateTime != 0 ? LocateTime : ServerNow));
    return TRUE;
}

void CNysePlusCfrmDlg::OnSpinQty(NMHDR* header, LRESULT* result)
{
    const auto* change = reinterpret_cast<NMUPDOWN*>(header);
    CString text;
    m_qty.GetWindowText(text);
    // Works from the text in the field, so typed quantities are stepped too: a delta of 1 turns
    // 250 into 350, and -1 turns 50 into -50, which the clamp raises to 0. The sum is made in long
    // long so that it cannot overflow an int before it is clamped.
    const long long stepped = static_cast<long long>(m_qty.QtyToNum(text)) + static_cast<long long>(SpinUpDelta(&change->hdr)) * SpinStep;
    const int next = static_cast<int>(std::clamp<long long>(stepped, 0, MaxLocateQty * SpinStep));
    SetDlgItemInt(IDC_LOCATE_QTY, static_cast<UINT>(next), FALSE);
    *result = 1; // the spin keeps its middle position
}

void CNysePlusCfrmDlg::OnOK()
{
    CString broker;
    GetDlgItemText(IDC_LOCATE_BROKER, broker);
    broker.Trim();
    // Checked before any member is written, so a refused OK leaves the caller's values as they
    // were.
    if (LocateMode && broker.IsEmpty()) {
        ShowAppMessageBox(this, LoadResString(IDS_NO_BROKER), LoadResString(IDS_NO_BROKER_TITLE), MB_OK | MB_ICONWARNING);
        if (CWnd* combo = GetDlgItem(IDC_LOCATE_BROKER))
            combo->SetFocus();
        return;
    }
    LocateBroker = broker.IsEmpty() ? DefLocateBroker : broker;
    // Kept within an int: ten digits are no negative quantity.
    CString qty;
    m_qty.GetWindowText(qty);
    LocateQty = std::max(m_qty.QtyToNum(qty), 0);
    if (auto* picker = static_cast<CDateTimeCtrl*>(GetDlgItem(IDC_LOCATE_TIME))) {
        CTime chosen;
        // Without a valid time in the picker, LocateTime keeps the value the caller gave; if that
        // is zero, the server's time steps in below.
        if (picker->GetTime(chosen) == GDT_VALID)
            LocateTime = chosen.GetTime();
    }
    if (LocateTime == 0)
        LocateTime = ServerNow;
    CDialog::OnOK();
}
