/*
 * Runs the dialog that edits one set of order-entry defaults: quantities, quantity rule, flat side
 * and default prices. Opening it normalises the members, fills the lists and shows the values.
 * Plain numbers and check boxes travel through the data exchange, while list words and prices are
 * carried by hand in ShowValues and ReadAndCheck. An idle handler keeps label colours and price
 * controls in step with what is chosen. OK closes the dialog only once every check has passed.
 */
#include "FrontEnd/Manager/trading/minioe/MoeOeSettingsDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Skin.h"

// The list words and the refusals are the order-entry settings' own.
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(EquitiesPage);

namespace {

// IdsBalance and IdsClosing are compared with control text as well as shown, so a list must be
// filled from the same string it is later tested against.
enum : UINT {
    IdsBalance = 2819, IdsShares = 2820, IdsLong = 2821, IdsShort = 2822, IdsPercent = 3510,
    IdsClosing = 5509, IdsIncreasing = 5704, IdsCaption = 6220,
    IdsOpenQty = 2825, IdsClosePercent = 2827, IdsCloseQty = 2828, IdsIncQty = 2829, IdsNoRule = 2830,
    IdsNoFlatSide = 2831, IdsNoBuyPrice = 2832, IdsNoSellPrice = 2833,
};

using qel::settings::ComboText;
using qel::settings::SelectExact;

CString WindowText(const CWnd& control) { return qel::settings::WindowTextOf(control); }

} // namespace

BEGIN_MESSAGE_MAP(CMoeOeSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_MOE_RESTORE, &CMoeOeSettingsDlg::OnRestoreToGlobal)
    ON_MESSAGE(WM_KICKIDLE, &CMoeOeSettingsDlg::OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CMoeOeSettingsDlg::CMoeOeSettingsDlg(CGlobal* global, CWnd* parent) : CDialog(IDD, parent), m_global(global) {}

// The rule is held as its displayed word, so an empty or unknown word counts as not closing.
bool CMoeOeSettingsDlg::QtyIsClose() const { return m_strQtyRule == LoadResString(IdsClosing); }

// The controls are attached first because the list filling in OnInitDialog needs them. On the way
// back, text that is not a number in either quantity field makes UpdateData(TRUE) fail, which
// keeps the dialog open.
void CMoeOeSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MOE_QTY_OPEN, m_edQtyToOpen);
    DDX_Control(pDX, IDC_MOE_FLAT_SIDE, m_cbFlatSide);
    DDX_Control(pDX, IDC_MOE_QTY_INC, m_cbQtyToInc);
    DDX_Control(pDX, IDC_MOE_QTY_CLOSE, m_edQtyToClose);
    DDX_Control(pDX, IDC_MOE_CLOSE_UNIT, m_cbCloseUnit);
    DDX_Control(pDX, IDC_MOE_QTY_RULE, m_cbQtyRule);
    DDX_Text(pDX, IDC_MOE_QTY_OPEN, m_nQtyToOpen);
    DDX_Text(pDX, IDC_MOE_QTY_CLOSE, m_nQtyToClose);
    DDX_CBIndex(pDX, IDC_MOE_CLOSE_UNIT, m_nCloseUnit);
    DDX_Check(pDX, IDC_MOE_PRICE_CHECK, m_bPriceDef);
}

BOOL CMoeOeSettingsDlg::OnInitDialog()
{
    // Must run before the first exchange, which shows the quantity and unit it splits.
    Normalise();
    UpdateData(FALSE);
    m_cbQtyToInc.AddString(LoadResString(IdsBalance));
    // The order matters: DDX_CBIndex moves m_nCloseUnit as a list position, so these entries must
    // line up with UnitPercent and UnitShares.
    for (UINT id : {IdsPercent, IdsShares})
        m_cbCloseUnit.AddString(LoadResString(id));
    for (UINT id : {IdsIncreasing, IdsClosing})
        m_cbQtyRule.AddString(LoadResString(id));
    m_cbQtyRule.SetDroppedWidth(static_cast<UINT>(m_cbQtyRule.GetDroppedWidth() * 6 / 5));
    for (UINT id : {IdsLong, IdsShort})
        m_cbFlatSide.AddString(LoadResString(id));
    const double* increments = nullptr;
    double steps[4] = {};
    if (m_global != nullptr) {
        const CSettings& s = m_global->Settings;
        steps[0] = s.PriceInc;
        steps[1] = s.PriceIncLR;
        steps[2] = s.PriceIncShift;
        steps[3] = s.PriceIncLRShift;
        increments = steps;
    }
    qel::settings::CreatePriceSpinCombo(*this, m_cbBuyPrice, IDC_MOE_BUY_PRICE, IDC_MOE_BUY_PLACE,
        IDC_MOE_PRICE_CHECK, increments);
    qel::settings::CreatePriceSpinCombo(*this, m_cbSellPrice, IDC_MOE_SELL_PRICE, IDC_MOE_SELL_PLACE,
        IDC_MOE_BUY_PRICE, increments);
    // The base call exchanges the data again. The unit can only be selected now, as its list was
    // still empty during the first exchange.
    if (!CDialog::OnInitDialog())
        return FALSE;
    ShowValues();
    UpdateControls();
    return TRUE;
}

// Turns the stored form into the edited one. The sign of the closing quantity carries its unit: 50
// becomes 50 percent, -200 becomes 200 shares, and 0 becomes 0 shares. Run it once per freshly
// loaded value, since a second pass would read those 200 shares as 200 percent.
void CMoeOeSettingsDlg::Normalise()
{
    if (m_nQtyToOpen < 0)
        m_nQtyToOpen = 1000;
    if (m_nQtyToClose <= 0) {
        m_nQtyToClose = -m_nQtyToClose;
        m_nCloseUnit = UnitShares;
    } else {
        m_nCloseUnit = UnitPercent;
    }
    // A negative increase stands for the balance word; ReadAndCheck writes it back as -1.
    if (m_nQtyToInc < 0)
        m_strQtyInc = LoadResString(IdsBalance);
    else
        m_strQtyInc.Format(_T("%d"), m_nQtyToInc);
}

void CMoeOeSettingsDlg::ShowValues()
{
    m_cbQtyToInc.SetWindowText(m_strQtyInc);
    SelectExact(m_cbFlatSide, m_strFlatSide);
    SelectExact(m_cbQtyRule, m_strQtyRule);
    if (m_cbBuyPrice.m_combo.GetSafeHwnd() != nullptr)
        m_cbBuyPrice.m_combo.SetWindowText(PriceAndIncToStr(m_strBuyPrice, m_dBuyInc));
    if (m_cbSellPrice.m_combo.GetSafeHwnd() != nullptr)
        m_cbSellPrice.m_combo.SetWindowText(PriceAndIncToStr(m_strSellPrice, m_dSellInc));
}

void CMoeOeSettingsDlg::UpdateControls()
{
    const bool closing = ComboText(m_cbQtyRule) == LoadResString(IdsClosing);
    const COLORREF inc = closing ? OtherLabel : ChosenLabel;
    const COLORREF close = closing ? ChosenLabel : OtherLabel;
    // This runs on every idle pass, so the labels are repainted only when a colour really changes.
    if (inc != m_clrIncLabel || close != m_clrCloseLabel) {
        m_clrIncLabel = inc;
        m_clrCloseLabel = close;
        for (int id : {IDC_MOE_QTY_INC_LABEL, IDC_MOE_QTY_CLOSE_LABEL})
            if (CWnd* label = GetDlgItem(id))
                label->Invalidate();
    }
    // Read from the control, because m_bPriceDef changes only when data is exchanged.
    const bool price = IsDlgButtonChecked(IDC_MOE_PRICE_CHECK) == BST_CHECKED;
    for (CPriceSpinCombo* combo : {&m_cbBuyPrice, &m_cbSellPrice}) {
        qel::settings::EnableControl(*combo, price);
        qel::settings::EnableControl(combo->m_combo, price);
        qel::settings::EnableControl(combo->m_spin, price);
    }
}

LRESULT CMoeOeSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    UpdateControls();
    // Zero ends the idle calls until another message arrives.
    return 0;
}

HBRUSH CMoeOeSettingsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // The light colour of the other label is the dark skin's; on the
    // classic colours it would not read, so there that label keeps the
    // default text colour.
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    // Other controls also get the closing label's colour here, but the id test below keeps it from
    // being applied.
    const COLORREF colour = id == IDC_MOE_QTY_INC_LABEL ? m_clrIncLabel : m_clrCloseLabel;
    if ((id == IDC_MOE_QTY_INC_LABEL || id == IDC_MOE_QTY_CLOSE_LABEL)
        && (colour == ChosenLabel || qel::gui::IsSkinApplied()))
        pDC->SetTextColor(colour);
    return brush;
}

// Copies the program-wide values into the dialog's members and shows them; the program's settings
// are only read. The closing quantity is reloaded with its sign, so Normalise can split it again.
void CMoeOeSettingsDlg::OnRestoreToGlobal()
{
    if (m_global == nullptr)
        return;
    const CSettings& s = m_global->Settings;
    m_nQtyToOpen = s.QtyToOpen;
    m_nQtyToClose = s.QtyToClose;
    m_nQtyToInc = s.QtyToInc;
    m_strQtyRule = LoadResString(s.QtyIsClose ? IdsClosing : IdsIncreasing);
    m_bPriceDef = s.PriceDef ? TRUE : FALSE;
    m_strFlatSide = s.FlatPrice;
    m_strBuyPrice = s.BuyPrice;
    m_strSellPrice = s.SellPrice;
    m_dBuyInc = s.BuyInc;
    m_dSellInc = s.SellInc;
    Normalise();
    UpdateData(FALSE);
    ShowValues();
    UpdateControls();
}

// Always returns false, so a check can report and fail in one statement.
bool CMoeOeSettingsDlg::Refuse(UINT textId, UINT controlId)
{
    ShowAppMessageBox(this, LoadResString(textId), LoadResString(IdsCaption), MB_ICONWARNING | MB_OK);
    CWnd* control = GetDlgItem(static_cast<int>(controlId));
    // The price text sits in the inner combo, so the focus goes there.
    if (controlId == IDC_MOE_BUY_PRICE || controlId == IDC_MOE_SELL_PRICE)
        control = &(controlId == IDC_MOE_BUY_PRICE ? m_cbBuyPrice : m_cbSellPrice).m_combo;
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->SetFocus();
    return false;
}

// Expects UpdateData(TRUE) to have run. The list words and prices reach the members only after the
// last check, so a refusal leaves those members as they were.
bool CMoeOeSettingsDlg::ReadAndCheck()
{
    if (m_nQtyToOpen <= 0)
        return Refuse(IdsOpenQty, IDC_MOE_QTY_OPEN);
    if (m_nCloseUnit == UnitShares && m_nQtyToClose < 1)
        return Refuse(IdsCloseQty, IDC_MOE_QTY_CLOSE);
    // Any unit other than shares, including no selection, is held to 1 to 100.
    if (m_nCloseUnit != UnitShares && (m_nQtyToClose < 1 || m_nQtyToClose > 100))
        return Refuse(IdsClosePercent, IDC_MOE_QTY_CLOSE);
    const CString incText = WindowText(m_cbQtyToInc);
    const bool balance = incText == LoadResString(IdsBalance);
    const int inc = balance ? -1 : ParseInt(qel::WideToAnsi(incText).GetString());
    if (!balance && inc < 1)
        return Refuse(IdsIncQty, IDC_MOE_QTY_INC);
    const CString rule = ComboText(m_cbQtyRule);
    if (rule.IsEmpty())
        return Refuse(IdsNoRule, IDC_MOE_QTY_RULE);
    const CString flatSide = ComboText(m_cbFlatSide);
    if (flatSide.IsEmpty())
        return Refuse(IdsNoFlatSide, IDC_MOE_FLAT_SIDE);
    CString buy = WindowText(m_cbBuyPrice.m_combo), sell = WindowText(m_cbSellPrice.m_combo);
    buy.Trim();
    sell.Trim();
    // Both prices are required even when the price box is unticked.
    if (buy.IsEmpty())
        return Refuse(IdsNoBuyPrice, IDC_MOE_BUY_PRICE);
    if (sell.IsEmpty())
        return Refuse(IdsNoSellPrice, IDC_MOE_SELL_PRICE);
    m_nQtyToInc = inc;
    m_strQtyInc = incText;
    m_strQtyRule = rule;
    m_strFlatSide = flatSide;
    ParsePriceStr(buy, m_strBuyPrice, m_dBuyInc);
    ParsePriceStr(sell, m_strSellPrice, m_dSellInc);
    return true;
}

void CMoeOeSettingsDlg::OnOK()
{
    // The exchange comes first, as the checks read the members it fills.
    if (!UpdateData(TRUE) || !ReadAndCheck())
        return;
    EndDialog(IDOK);
}
