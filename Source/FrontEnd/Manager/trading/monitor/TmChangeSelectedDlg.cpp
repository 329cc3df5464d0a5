/*
 * Asks for one price choice and an increment to apply to a set of orders, and hands both back in
 * PriceChoice and Increment after OK. The list position is itself the result code, so the order of
 * the entries matters. The arrows edit the increment field directly, and the members take the
 * field's value only at the data exchange on OK.
 */
#include "FrontEnd/Manager/trading/monitor/TmChangeSelectedDlg.h"

#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

namespace {

constexpr LPCTSTR Caption = _T("Change Selected Orders");
// The position of "MKT" in the list filled by OnInitDialog; both must change together.
constexpr int MarketChoice = 4;

} // namespace

CTmChangeSelectedDlg::CTmChangeSelectedDlg(double priceInc) : CDialog(IDD, nullptr), m_priceInc(priceInc)
{
    InitCommonControls();
}

CTmChangeSelectedDlg::~CTmChangeSelectedDlg() = default;

BEGIN_MESSAGE_MAP(CTmChangeSelectedDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMCS_SPIN, &CTmChangeSelectedDlg::OnSpin)
END_MESSAGE_MAP()

void CTmChangeSelectedDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TMCS_PRICE, m_price);
    DDX_Control(pDX, IDC_TMCS_INCREMENT, m_increment);
    DDX_Control(pDX, IDC_TMCS_SPIN, m_spin);
    DDX_CBIndex(pDX, IDC_TMCS_PRICE, PriceChoice);
    DDX_Text(pDX, IDC_TMCS_INCREMENT, Increment);
}

BOOL CTmChangeSelectedDlg::OnInitDialog()
{
    // The list is filled before the data goes into it.
    if (CWnd* list = GetDlgItem(IDC_TMCS_PRICE))
        for (LPCTSTR text : {_T("Current"), _T("(Last)"), _T("(Bid)"), _T("(Ask)"), _T("MKT")})
            list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    CDialog::OnInitDialog();
    // Starting halfway through the range leaves the arrows room in both directions.
    m_spin.SetRange32(0, 32767);
    m_spin.SetPos32(16383);
    m_increment.SetPrecision(6);
    // An increment may lower the price as well as raise it.
    m_increment.SetNegative(true);
    m_increment.SetIncAmt(m_priceInc);
    UpdateEnabling();
    return TRUE;
}

void CTmChangeSelectedDlg::UpdateEnabling()
{
    // OnCommand can run before the data exchange has attached the controls.
    if (m_increment.GetSafeHwnd() != nullptr)
        m_increment.EnableWindow(m_price.GetCurSel() != MarketChoice);
}

BOOL CTmChangeSelectedDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    // Runs after any command, so a new price choice takes effect at once.
    UpdateEnabling();
    return handled;
}

void CTmChangeSelectedDlg::OnSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    // Only the direction of the click counts: with a step of 0.01, a down click turns 0.05 into
    // 0.04.
    const double value = m_increment.GetValue();
    const double step = SpinUpDelta(pNMHDR) > 0 ? m_priceInc : -m_priceInc;
    m_increment.SetValue(value + step);
    *pResult = 0;
}

void CTmChangeSelectedDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Only "Current" needs a nonzero increment; "(Last)" with 0 is a valid choice.
    LPCTSTR refusal = PriceChoice < 0                        ? _T("Please select a price.")
                      : PriceChoice == 0 && Increment == 0 ? _T("The current selections would result in no change to the current orders.")
                                                             : nullptr;
    if (refusal != nullptr) {
        ShowAppMessageBox(this, refusal, Caption, MB_OK | MB_ICONWARNING);
        m_price.SetFocus();
        return;
    }
    EndDialog(IDOK);
}
