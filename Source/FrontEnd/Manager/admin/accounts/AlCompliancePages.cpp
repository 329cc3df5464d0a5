/*
 * Three pages of the account sheet, each of which loads a value record in its constructor and
 * moves it to and from the controls in DoDataExchange. Each OnInitDialog sets precisions and fills
 * the combo boxes before it calls the base class, because that call runs the first exchange and a
 * list position can only be selected in a filled list. The amounts are rewritten in their own
 * format after it. Combo choices are kept as list positions, so the order of the texts is part of
 * what a record means. The trainee page refuses a bad entry, while the options page corrects
 * negative counts silently.
 */
#include "FrontEnd/Manager/admin/accounts/AlCompliancePages.h"

#include "FrontEnd/Manager/admin/accounts/AlAcctSheet.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Gui/Afx.h"

#include <algorithm>
#include <clocale>
#include <cstdio>

// The pages keep the unit as a list position: 0 is the currency amount and 1 is the percentage,
// whatever symbol is shown. In the plain "C" locale the currency symbol is empty, so the list then
// starts with "$".
void FillAwayUnits(CComboBox& combo)
{
    combo.ResetContent();
    const std::lconv* locale = std::localeconv();
    CString symbol = locale != nullptr && locale->currency_symbol != nullptr && *locale->currency_symbol != 0
                         ? CString(locale->currency_symbol)
                         : CString(_T("$"));
    combo.AddString(symbol);
    combo.AddString(_T("%"));
}

void SetAmountText(CWnd& page, int id, double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    CString s(text);
    // Zeros are trimmed only behind a decimal point. With `decimals` 0 the text "100" has none,
    // and trimming it would leave "1".
    if (s.Find(_T('.')) >= 0) {
        s.TrimRight(_T('0'));
        s.TrimRight(_T('.'));
    }
    // A tiny negative value such as -0.0000001 rounds to "-0.000000" and is trimmed to "-0", so
    // the sign is dropped here.
    if (s == _T("-0"))
        s = _T("0");
    page.SetDlgItemText(id, s);
}

namespace {
void Fill(CWnd& page, int id, std::initializer_list<const TCHAR*> texts)
{
    FillCombo(static_cast<CComboBox*>(page.GetDlgItem(id)), texts);
}
// Null when the page's parent is not an account sheet, so callers must test the result.
CAlAcctSheet* SheetOf(CWnd& page) { return dynamic_cast<CAlAcctSheet*>(page.GetParent()); }
} // namespace

// --------------------------------------------------------------- compliance
IMPLEMENT_DYNAMIC(CAlCompliancePg, CPropertyPage)

CAlCompliancePg::CAlCompliancePg(const CAcctItem* account) : CPropertyPage(IDD), Account(account)
{
    // Loaded here and not in OnInitDialog, so the record does not depend on the page's window ever
    // being created.
    Values.Load(account);
}

BOOL CAlCompliancePg::OnInitDialog()
{
    AwayEdit.SetPrecision(6);
    if (auto* units = static_cast<CComboBox*>(GetDlgItem(IDC_ALC_AWAY_UNIT)))
        FillAwayUnits(*units);
    CPropertyPage::OnInitDialog();
    // The sheet's instrument when the window is made.
    if (CAlAcctSheet* sheet = SheetOf(*this); sheet != nullptr && sheet->Instrument == 'F')
        if (CWnd* box = GetDlgItem(IDC_ALC_DUPLICATE))
            box->EnableWindow(FALSE);
    // Must follow the base class call, whose exchange has already written the same edit in its own
    // number format.
    SetAmountText(*this, IDC_ALC_AWAY, Values.AwayValue, 6);
    return TRUE;
}

void CAlCompliancePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Attaches the edit object to its control before the text exchange below uses the same
    // control.
    DDX_Control(pDX, IDC_ALC_AWAY, AwayEdit);
    DDX_Text(pDX, IDC_ALC_MAX_QTY, Values.MaxQty);
    DDX_Text(pDX, IDC_ALC_MAX_DOLLAR, Values.MaxDollar);
    DDX_Text(pDX, IDC_ALC_AWAY, Values.AwayValue);
    DDX_CBIndex(pDX, IDC_ALC_AWAY_UNIT, Values.AwayUnit);
    DDX_Check(pDX, IDC_ALC_DUPLICATE, Values.DuplicateOrders);
    DDX_Check(pDX, IDC_ALC_LOCATE, Values.LocateReplenish);
}

// ------------------------------------------------------------- options risk
IMPLEMENT_DYNAMIC(CAlOptionsRiskPg, CPropertyPage)

CAlOptionsRiskPg::CAlOptionsRiskPg(const CAcctItem* account) : CPropertyPage(IDD), Account(account)
{
    Values.Load(account);
}

BOOL CAlOptionsRiskPg::OnInitDialog()
{
    AwayEdit.SetPrecision(6);
    if (auto* units = static_cast<CComboBox*>(GetDlgItem(IDC_ALO_AWAY_UNIT)))
        FillAwayUnits(*units);
    // Positions 0 to 4 are what Values.Simultaneous holds, so a new text in the middle would
    // change the meaning of existing values.
    Fill(*this, IDC_ALO_SIMULTANEOUS,
         {_T("Always"), _T("For different destinations only"), _T("For different prices only"),
          _T("For different dests AND prices only"), _T("Never")});
    Fill(*this, IDC_ALO_OC_LEVEL, {_T("Passive"), _T("Strict"), _T("Strict with splitting")});
    // The digit at the start of each text equals its list position, which is the value kept in
    // Values.RiskLevel: "4 - Sell Puts" is 4.
    Fill(*this, IDC_ALO_LEVEL,
         {_T("0 - None"), _T("1 - Covered Calls"), _T("2 - Long Options"), _T("3 - Covered Call Spreads"),
          _T("4 - Sell Puts"), _T("5 - Sell Naked Calls"), _T("6 - Sell Puts/Naked Calls (Indices)")});
    CPropertyPage::OnInitDialog();
    SetAmountText(*this, IDC_ALO_AWAY, Values.AwayValue, 6);
    return TRUE;
}

void CAlOptionsRiskPg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALO_AWAY, AwayEdit);
    DDX_Text(pDX, IDC_ALO_MAX_POS, Values.MaxPos);
    DDX_Text(pDX, IDC_ALO_MAX_QTY, Values.MaxQty);
    DDX_Text(pDX, IDC_ALO_MAX_DOLLAR, Values.MaxDollar);
    DDX_Text(pDX, IDC_ALO_AWAY, Values.AwayValue);
    DDX_CBIndex(pDX, IDC_ALO_AWAY_UNIT, Values.AwayUnit);
    DDX_CBIndex(pDX, IDC_ALO_LEVEL, Values.RiskLevel);
    DDX_Check(pDX, IDC_ALO_SELL_TO_OPEN, Values.SellToOpen);
    DDX_Check(pDX, IDC_ALO_OC_SELECT, Values.OpenCloseSelection);
    DDX_CBIndex(pDX, IDC_ALO_SIMULTANEOUS, Values.Simultaneous);
    DDX_CBIndex(pDX, IDC_ALO_OC_LEVEL, Values.OpenClose);
    DDX_Check(pDX, IDC_ALO_OPEN_ORDERS, Values.UseOpenOrders);
    DDX_Check(pDX, IDC_ALO_UNBUNDLE, Values.Unbundling);
    DDX_Check(pDX, IDC_ALO_15S, Values.Rule15s);
    // Only when reading the controls: a typed -5 is kept as 0 without a message, and the edit
    // itself is not rewritten.
    if (pDX->m_bSaveAndValidate) {
        Values.MaxPos = std::max(Values.MaxPos, 0);
        Values.MaxQty = std::max(Values.MaxQty, 0);
    }
}

// ------------------------------------------------------------------ trainee
IMPLEMENT_DYNAMIC(CAlTraineePg, CPropertyPage)

BEGIN_MESSAGE_MAP(CAlTraineePg, CPropertyPage)
    ON_UPDATE_COMMAND_UI(IDC_ALT_MODE, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_DAY_BP, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_NIGHT_BP, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_MAX_LOSS, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_LOSS_UNIT, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_MAX_OPEN_ON, &CAlTraineePg::OnUpdateTraineeControl)
    ON_UPDATE_COMMAND_UI(IDC_ALT_MAX_OPEN, &CAlTraineePg::OnUpdateMaxOpen)
END_MESSAGE_MAP()

CAlTraineePg::CAlTraineePg(const CAcctItem* account) : CPropertyPage(IDD), Account(account)
{
    Values.Load(account);
}

BOOL CAlTraineePg::OnInitDialog()
{
    for (CDoubleEdit* edit : {&DayBuyPowerEdit, &NightBuyPowerEdit, &MaxLossEdit})
        edit->SetPrecision(2);
    // Only the two buying powers accept a minus sign; the maximum loss stays with the edit's own
    // default.
    DayBuyPowerEdit.SetNegative(true);
    NightBuyPowerEdit.SetNegative(true);
    Fill(*this, IDC_ALT_LOSS_UNIT, {_T("$"), _T("%")});
    Fill(*this, IDC_ALT_MODE, {_T("Lite"), _T("Trainee")});
    CPropertyPage::OnInitDialog();
    // Two decimals shown as such ("10000.00").
    const std::pair<int, double> amounts[3] = {
        {IDC_ALT_DAY_BP, Values.DayBuyPower}, {IDC_ALT_NIGHT_BP, Values.NightBuyPower}, {IDC_ALT_MAX_LOSS, Values.MaxLoss}};
    // SetAmountText would not do here, since it drops trailing zeros and would show 10000 as
    // "10000".
    for (const auto& [id, value] : amounts) {
        char text[64];
        std::snprintf(text, sizeof text, "%.2f", value);
        SetDlgItemText(id, CString(text));
    }
    return TRUE;
}

void CAlTraineePg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ALT_DAY_BP, DayBuyPowerEdit);
    DDX_Control(pDX, IDC_ALT_NIGHT_BP, NightBuyPowerEdit);
    DDX_Control(pDX, IDC_ALT_MAX_LOSS, MaxLossEdit);
    DDX_Check(pDX, IDC_ALT_ENABLE, Values.Enabled);
    DDX_CBIndex(pDX, IDC_ALT_MODE, Values.Mode);
    DDX_Text(pDX, IDC_ALT_DAY_BP, Values.DayBuyPower);
    DDX_Text(pDX, IDC_ALT_NIGHT_BP, Values.NightBuyPower);
    DDX_Text(pDX, IDC_ALT_MAX_LOSS, Values.MaxLoss);
    DDX_CBIndex(pDX, IDC_ALT_LOSS_UNIT, Values.LossUnit);
    DDX_Check(pDX, IDC_ALT_MAX_OPEN_ON, Values.MaxOpenOn);
    DDX_Text(pDX, IDC_ALT_MAX_OPEN, Values.MaxOpenOrders);
}

// Runs when the user leaves the page and also on OK while it is the active page. Returning FALSE
// keeps the page active, so a limit that is switched on with a count of 0 or less cannot be left
// behind.
BOOL CAlTraineePg::OnKillActive()
{
    // Brings Values up to date before the test below. On failure the exchange has already told the
    // user, so no second message is shown.
    if (!UpdateData(TRUE))
        return FALSE;
    if (Values.MaxOpenOn && Values.MaxOpenOrders <= 0) {
        ShowAppMessageBox(this, _T("Max Open Orders must be greater than zero."), _T("Error"), MB_OK | MB_ICONWARNING);
        if (CWnd* edit = GetDlgItem(IDC_ALT_MAX_OPEN))
            edit->SetFocus();
        return FALSE;
    }
    return CPropertyPage::OnKillActive();
}

// Shared by six controls. It reads the check box itself because Values.Enabled changes only at the
// next exchange, and the controls should follow a click at once. The enabling box is not in the
// message map, so it stays usable.
void CAlTraineePg::OnUpdateTraineeControl(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IDC_ALT_ENABLE) == BST_CHECKED); }

// The count depends on two boxes: the trainee switch and its own limit switch must both be
// checked.
void CAlTraineePg::OnUpdateMaxOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IDC_ALT_ENABLE) == BST_CHECKED
                   && IsDlgButtonChecked(IDC_ALT_MAX_OPEN_ON) == BST_CHECKED);
}
