/*
 * Runs the general order-entry settings page: it shows stored settings in the controls, checks
 * them when the page is left and puts them back into the page's values. InitValues normalises the
 * stored values and keeps a copy of them; OnInitDialog then fills the lists before ShowValues
 * selects in them. ShowValues and ReadAndCheck are counterparts: part of the data goes through
 * members and DoDataExchange, the rest straight between values and controls. OnKillActive is the
 * way back, and a refused check keeps the page active. The four price rows share one table and one
 * index order throughout.
 */
#include "FrontEnd/Manager/core/app/settings/GenOesPage.h"

#include "FrontEnd/Manager/core/app/settings/SettingsDialogIds.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CmdTarget.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/StdCtrl.h"
#include "Platform/Gui/WinCtrl.h"

#include <cmath>
#include <cstdlib>
#include <utility>

QEL_USE_RESOURCES(EquitiesPage);
QEL_USE_RESOURCES(SettingsDialog);

using namespace qel::settings;

namespace {

// The ids 501 to 504 belong to the four price combos, which OnInitDialog creates itself;
// ReadAndCheck also uses two of them as the control to focus on a refusal.
enum : UINT {
    IdQtyToOpen = 1343, IdFlatPrice = 1344, IdQtyToInc = 1345, IdQtyToClose = 1346, IdPrefill = 1347,
    IdIncLabel = 1348, IdCloseLabel = 1350, IdPriceAsNum = 1353, IdCloseUnit = 1354, IdPriceDef = 1355,
    IdBuyPlace = 1356, IdSellPlace = 1357, IdBuyStop = 1358, IdSellStop = 1359, IdPreBuyPlace = 1267,
    IdPreBuyStop = 1268, IdPreSellPlace = 1270, IdPreSellStop = 1271, IdTrailAmt = 1336, IdTrailInc = 1360,
    IdAutoTstp = 1613, IdQtyPerSym = 1605, IdAcctByPos = 1671, IdAcctByPosType = 1672, IdTakeJoin = 1638,
    IdLocateBroker = 1308, IdLocateLabel = 1687, IdPropagate = 1454, IdRestore = 1041,
    IdBuyCombo = 501, IdSellCombo = 502, IdPreBuyCombo = 503, IdPreSellCombo = 504,
};

enum : UINT {
    IdsBalance = 2819, IdsPercent = 3510, IdsShares = 2820, IdsLong = 2821, IdsShort = 2822, IdsActivity = 4530,
    IdsOpgPos = 4531, IdsJoins = 6295, IdsTakes = 4606, IdsLocateBroker = 6100, IdsCaption = 4532,
    IdsOpenQty = 2825, IdsNoCloseUnit = 4533, IdsCloseQty = 2828, IdsClosePercent = 2827, IdsIncQty = 2829,
    IdsNoPrefill = 2830, IdsNoFlatSide = 2831, IdsNoBuyPrice = 2832, IdsNoSellPrice = 2833, IdsNoAcctByPos = 4534,
    IdsTrailAmt = 3517, IdsTrailInc = 4536,
};

constexpr LPCTSTR G = _T("OES-General"), M = _T("OES-Misc");
constexpr COLORREF LabelText = RGB(230, 230, 230);
// These two constants go together: the scale is ten to the power of the decimals. DoDataExchange
// rounds with the scale, while the edits are limited by the decimals.
constexpr int kTrailDecimals = 6;
constexpr double kTrailScale = 1e6;

// The pre-market combos list only these bases.
const LPCTSTR kPreMarketBases[] = {_T(""), _T("(Bid)"), _T("(Ask)"), _T("(YClo)"), _T("(OpB)"), _T("(OpA)")};

// One price row: the three value keys under which its base, increment and stop type are kept, and
// the ids of its place control, stop list and combo.
struct CPriceSlot {
    LPCTSTR Price, Inc, Stop;
    UINT Place, StopList, Combo;
};
// The order is a rule: regular buy, regular sell, pre-market buy, pre-market sell. The local
// combos arrays and the bases in RestoreDefaults follow it, an index below 2 means a regular
// price, and ReadAndCheck finds the regular partner of a pre-market row at index minus 2.
const CPriceSlot kPrices[] = {
    {_T("BuyPrice"), _T("BuyInc"), _T("BuyStp"), IdBuyPlace, IdBuyStop, IdBuyCombo},
    {_T("SellPrice"), _T("SellInc"), _T("SellStp"), IdSellPlace, IdSellStop, IdSellCombo},
    {_T("BuyPricePre"), _T("BuyIncPre"), _T("BuyStpPre"), IdPreBuyPlace, IdPreBuyStop, IdPreBuyCombo},
    {_T("SellPricePre"), _T("SellIncPre"), _T("SellStpPre"), IdPreSellPlace, IdPreSellStop, IdPreSellCombo},
};

// The id must be that of a combo box existing on the page, since neither the pointer nor the type
// is checked. It can therefore be used only once the dialog's controls exist.
CComboBox& List(CWnd& page, UINT id) { return *static_cast<CComboBox*>(page.GetDlgItem(static_cast<int>(id))); }

} // namespace

IMPLEMENT_DYNAMIC(CGenOesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CGenOesPage, CPropertyPage)
    ON_CONTROL(BN_CLICKED, IdRestore, &CGenOesPage::OnRestoreDefaults)
    ON_CONTROL(BN_CLICKED, IdAcctByPos, &CGenOesPage::OnAcctByPos)
    ON_UPDATE_COMMAND_UI(IdPriceAsNum, &CGenOesPage::OnUpdatePriceAsNum)
    ON_UPDATE_COMMAND_UI(IdAcctByPosType, &CGenOesPage::OnUpdateAcctByPosType)
    ON_UPDATE_COMMAND_UI(IdTrailAmt, &CGenOesPage::OnUpdateTrailing)
    ON_UPDATE_COMMAND_UI(IdTrailInc, &CGenOesPage::OnUpdateTrailing)
    ON_UPDATE_COMMAND_UI(IdAutoTstp, &CGenOesPage::OnUpdateTrailing)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CGenOesPage::CGenOesPage() : CPropertyPage(IDD), COeValuePage(SettingsKeys::Equities()) {}
CGenOesPage::~CGenOesPage() = default;

// Has to run before the values are shown, as it splits the signed close quantity into a unit and a
// magnitude. The copies for Shown are taken last, so they hold the normalised values and not the
// stored ones.
void CGenOesPage::InitValues()
{
    if (Int(G, _T("QtyToOpen")) < 0)
        Value(G, _T("QtyToOpen")) = 1000;
    // The sign carries the unit: -500 becomes 500 shares, 50 becomes 50 percent. Zero counts as
    // shares and stays 0, which ReadAndCheck refuses until a positive quantity is entered.
    const int close = Int(G, _T("QtyToClose"));
    CloseUnit = close <= 0 ? UnitShares : UnitPercent;
    Value(G, _T("QtyToClose")) = std::abs(close);
    ShownCloseUnit = CloseUnit;
    ShownPrefillText = PrefillText;
    Shown = Values;
}

void CGenOesPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IdQtyToOpen, m_qtyToOpen);
    DDX_Text(pDX, IdQtyToClose, m_qtyToClose);
    DDX_CBIndex(pDX, IdCloseUnit, CloseUnit);
    DDX_CBStringExact(pDX, IdPrefill, PrefillText);
    DDX_Check(pDX, IdPriceDef, m_priceDef);
    DDX_Check(pDX, IdPriceAsNum, m_priceAsNum);
    DDX_Check(pDX, IdAutoTstp, m_autoTstp);
    DDX_Check(pDX, IdQtyPerSym, m_qtyPerSym);
    DDX_Check(pDX, IdAcctByPos, AcctByPosChecked);
    DDX_CBIndex(pDX, IdTakeJoin, m_takeJoin);
    DDX_Text(pDX, IdLocateBroker, m_locateBroker);
    DDX_Check(pDX, IdPropagate, m_propagate);
    // Rounding happens only on the way to the controls: 1.23456789 is shown as 1.234568. As the
    // edit is read back when the page is left, the rounded number is also what gets stored, even
    // if nobody touched it.
    for (auto [id, value] : {std::pair{IdTrailAmt, &m_trailAmt}, std::pair{IdTrailInc, &m_trailInc}}) {
        // The trailing edits hold at most kTrailDecimals decimals, so that is
        // what they show.
        if (!pDX->m_bSaveAndValidate)
            *value = std::round(*value * kTrailScale) / kTrailScale;
        DDX_Text(pDX, static_cast<int>(id), *value);
    }
}

// The order matters. Lists are filled before ShowValues and the data exchange select in them, and
// the price controls are updated last because their state depends on a check box that the exchange
// sets.
BOOL CGenOesPage::OnInitDialog()
{
    List(*this, IdQtyToInc).AddString(LoadResString(IdsBalance));
    // CloseUnit is exchanged as a list index, so the order of these strings has to agree with the
    // values of UnitPercent and UnitShares.
    for (UINT id : {IdsPercent, IdsShares})
        List(*this, IdCloseUnit).AddString(LoadResString(id));
    CComboBox& prefill = List(*this, IdPrefill);
    for (UINT id : {SettingsDialogIds::QtyIfIncreasing, SettingsDialogIds::QtyIfClosing})
        prefill.AddString(LoadResString(id));
    // Widens the dropped list by a fifth, 100 to 120 for example. The multiplication has to come
    // first: 6 / 5 alone would be 1 in integer arithmetic.
    prefill.SetDroppedWidth(static_cast<UINT>(prefill.GetDroppedWidth() * 6 / 5));
    for (UINT id : {IdsLong, IdsShort})
        List(*this, IdFlatPrice).AddString(LoadResString(id));
    // The list index itself is the stored AcctByPos value, so reordering these strings would
    // change the meaning of saved settings. The same holds for the TakeJoin list below, where 0 is
    // the first string and 1 the second.
    for (UINT id : {IdsActivity, IdsOpgPos})
        List(*this, IdAcctByPosType).AddString(LoadResString(id));
    for (const CPriceSlot& slot : kPrices)
        FillStopTypeList(List(*this, slot.StopList), RiskLevel, ServerStops);
    for (UINT id : {IdsJoins, IdsTakes})
        List(*this, IdTakeJoin).AddString(LoadResString(id));
    SetDlgItemText(IdLocateLabel, LoadResString(IdsLocateBroker));
    CPriceSpinCombo* combos[] = {&BuyCombo, &SellCombo, &PreBuyCombo, &PreSellCombo};
    for (int i = 0; i < 4; ++i) {
        const bool regular = i < 2;
        CreatePriceSpinCombo(*this, *combos[i], kPrices[i].Combo, kPrices[i].Place, 0, PriceIncs, regular);
        // The first base is blank, so a user can pick "no price of its own"; ReadAndCheck then
        // gives the row the regular price's values.
        if (!regular && combos[i]->m_combo.GetSafeHwnd() != nullptr)
            for (LPCTSTR base : kPreMarketBases)
                combos[i]->m_combo.AddString(base);
    }
    // Attached before the values are shown, so that the precision is already set when the exchange
    // writes the numbers.
    for (auto [edit, id] : {std::pair{&TrailAmtEdit, IdTrailAmt}, std::pair{&TrailIncEdit, IdTrailInc}}) {
        edit->SubclassDlgItem(id, this);
        edit->SetPrecision(kTrailDecimals);
    }
    ShowValues();
    if (!CPropertyPage::OnInitDialog())
        return FALSE;
    // The enabled state is more than looks: ReadAndCheck skips the trailing checks for a disabled
    // edit.
    for (UINT id : {IdTrailAmt, IdTrailInc, IdAutoTstp})
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            EnableControl(*control, TrailingStops);
    UpdatePriceControls();
    return TRUE;
}

// Fills the members that DoDataExchange carries and sets the remaining controls directly, so a
// caller must run the data exchange afterwards to make the members visible. CloseUnit, PrefillText
// and AcctByPosChecked are bound to the exchange themselves and are not set here. Without a window
// only the members are filled.
void CGenOesPage::ShowValues()
{
    m_qtyToOpen = Int(G, _T("QtyToOpen"));
    m_qtyToClose = Int(G, _T("QtyToClose"));
    m_priceDef = Int(G, _T("PriceDef"));
    m_priceAsNum = Int(G, _T("PriceAsNum"));
    m_qtyPerSym = Int(G, _T("QtyPerSym"));
    m_propagate = Int(G, _T("Propagate"));
    // A value other than 1 is shown as index 0, so the list always has a valid selection.
    m_takeJoin = Int(G, _T("TakeJoin")) == 1 ? 1 : 0;
    m_autoTstp = Int(M, _T("AutoTstp"));
    m_trailAmt = Double(M, _T("TrailAmt"));
    m_trailInc = Double(M, _T("TrailInc"));
    m_locateBroker = Text(M, _T("DefLocateBroker"));
    if (GetSafeHwnd() == nullptr)
        return;
    // A negative quantity stands for the balance and is shown as that word; ReadAndCheck turns the
    // word back into -1.
    const int inc = Int(G, _T("QtyToInc"));
    CString incText;
    if (inc < 0)
        incText = LoadResString(IdsBalance);
    else
        incText.Format(_T("%d"), inc);
    SetDlgItemText(IdQtyToInc, incText);
    SelectExact(List(*this, IdFlatPrice), Text(G, _T("FlatPrice")));
    SelectExact(List(*this, IdAcctByPosType), CString());
    // A negative value means that no type was chosen, and there is no index to select.
    if (const int acct = Int(G, _T("AcctByPos")); acct >= 0)
        List(*this, IdAcctByPosType).SetCurSel(acct);
    CPriceSpinCombo* combos[] = {&BuyCombo, &SellCombo, &PreBuyCombo, &PreSellCombo};
    for (int i = 0; i < 4; ++i) {
        const CPriceSlot& slot = kPrices[i];
        SelectStopType(List(*this, slot.StopList), Int(G, slot.Stop));
        if (combos[i]->m_combo.GetSafeHwnd() == nullptr)
            continue;
        const CString base = Text(G, slot.Price);
        // A pre-market combo shows only a base of its own list.
        const bool shown = i < 2 || combos[i]->m_combo.FindStringExact(-1, base) >= 0;
        combos[i]->m_combo.SetWindowText(shown ? PriceAndIncToStr(base, Double(G, slot.Inc)) : CString());
    }
}

// Reads the check box itself and not m_priceDef, which changes only with a data exchange. The box
// must therefore already show its value when this is called.
void CGenOesPage::UpdatePriceControls()
{
    if (GetSafeHwnd() == nullptr)
        return;
    const bool price = IsDlgButtonChecked(IdPriceDef) == BST_CHECKED;
    CPriceSpinCombo* combos[] = {&BuyCombo, &SellCombo, &PreBuyCombo, &PreSellCombo};
    for (int i = 0; i < 4; ++i)
        UpdatePriceAndStopControls(*combos[i], List(*this, kPrices[i].StopList), price);
}

// Overwrites the page's values and then displays them; what the user had typed is lost. The three
// exchange-bound members are set here because ShowValues leaves them alone. The defaults still go
// through ReadAndCheck when the page is left.
void CGenOesPage::RestoreDefaults()
{
    Value(G, _T("QtyToOpen")) = 1000;
    Value(G, _T("FlatPrice")) = LoadResString(IdsLong);
    Value(G, _T("QtyToInc")) = 1000;
    Value(G, _T("QtyToClose")) = 1000;
    // Unit and quantity must be restored together: 1000 is a valid number of shares but would be
    // refused as a percentage.
    CloseUnit = UnitShares;
    PrefillText = LoadResString(SettingsDialogIds::QtyIfIncreasing);
    Value(G, _T("PriceDef")) = 1;
    // In the order of kPrices. The pre-market bases must also be in kPreMarketBases, or ShowValues
    // would leave those combos blank.
    const LPCTSTR bases[] = {_T("(Ask)"), _T("(Bid)"), _T("(Ask)"), _T("(Bid)")};
    for (int i = 0; i < 4; ++i) {
        Value(G, kPrices[i].Price) = CString(bases[i]);
        Value(G, kPrices[i].Inc) = 0.0;
        Value(G, kPrices[i].Stop) = -1; // the lists lose their selection
    }
    Value(G, _T("PriceAsNum")) = 1;
    Value(M, _T("TrailAmt")) = 1.0;
    Value(M, _T("TrailInc")) = 0.0;
    Value(M, _T("AutoTstp")) = 0;
    Value(G, _T("QtyPerSym")) = 0;
    Value(G, _T("AcctByPos")) = -1;
    AcctByPosChecked = FALSE;
    Value(G, _T("TakeJoin")) = 1;
    Value(M, _T("DefLocateBroker")) = CString();
    Value(G, _T("Propagate")) = 1;
    ShowValues();
    if (GetSafeHwnd() != nullptr)
        UpdateData(FALSE);
}

// Preselects the first type when the box is checked without one, a state that ReadAndCheck would
// refuse. Unchecking keeps the selection, so checking again brings the earlier type back.
void CGenOesPage::OnAcctByPos()
{
    CComboBox& type = List(*this, IdAcctByPosType);
    if (IsDlgButtonChecked(IdAcctByPos) == BST_CHECKED && type.GetCurSel() < 0)
        type.SetCurSel(0);
}

void CGenOesPage::OnUpdatePriceAsNum(CCmdUI* pCmdUI) { pCmdUI->Enable(IsDlgButtonChecked(IdPriceDef) == BST_CHECKED); }
void CGenOesPage::OnUpdateAcctByPosType(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsDlgButtonChecked(IdAcctByPos) == BST_CHECKED);
}
void CGenOesPage::OnUpdateTrailing(CCmdUI* pCmdUI) { pCmdUI->Enable(TrailingStops); }

// The brush stays that of the base class; only the text colour of two labels changes. A null
// window gives id 0, which matches neither label.
HBRUSH CGenOesPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    // Light labels for the dark skin; on the classic colours they would not read.
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if ((id == static_cast<int>(IdIncLabel) || id == static_cast<int>(IdCloseLabel)) && qel::gui::IsSkinApplied())
        pDC->SetTextColor(LabelText);
    return brush;
}

// The exchange must come first, since ReadAndCheck tests the members it fills. Either one failing
// returns FALSE, and the user stays on the page.
BOOL CGenOesPage::OnKillActive()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (!ReadAndCheck())
        return FALSE;
    return CPropertyPage::OnKillActive();
}

// All checks come before the first store, so a refusal leaves the page's values as they were. The
// exchange-bound members CloseUnit, PrefillText and AcctByPosChecked have already taken the
// controls' state by then.
BOOL CGenOesPage::ReadAndCheck()
{
    const CString caption = LoadResString(IdsCaption);
    const auto refuse = [&](UINT text, UINT focus) { return RefusePage(*this, LoadResString(text), caption, focus); };
    if (m_qtyToOpen <= 0)
        return refuse(IdsOpenQty, IdQtyToOpen);
    // A negative index means that the unit list has no selection.
    if (CloseUnit < 0)
        return refuse(IdsNoCloseUnit, IdCloseUnit);
    if (CloseUnit == UnitShares && m_qtyToClose <= 0)
        return refuse(IdsCloseQty, IdQtyToClose);
    if (CloseUnit == UnitPercent && (m_qtyToClose < 1 || m_qtyToClose > 100))
        return refuse(IdsClosePercent, IdQtyToClose);
    CString incText = WindowTextOf(*GetDlgItem(IdQtyToInc));
    incText.Trim();
    // Only the word itself yields -1. A typed -1 is parsed as a number and refused below, so a
    // stored -1 cannot come from a typed quantity.
    const bool balance = incText == LoadResString(IdsBalance);
    // A decimal integer: leading digits count, as a C conversion reads them.
    const int inc = balance ? -1 : ParseInt(qel::WideToAnsi(incText).GetString());
    if (!balance && inc <= 0)
        return refuse(IdsIncQty, IdQtyToInc);
    if (PrefillText.IsEmpty())
        return refuse(IdsNoPrefill, IdPrefill);
    const CString flat = ComboText(List(*this, IdFlatPrice));
    if (flat.IsEmpty())
        return refuse(IdsNoFlatSide, IdFlatPrice);
    CString prices[4];
    CPriceSpinCombo* combos[] = {&BuyCombo, &SellCombo, &PreBuyCombo, &PreSellCombo};
    for (int i = 0; i < 4; ++i) {
        prices[i] = WindowTextOf(combos[i]->m_combo);
        prices[i].Trim();
    }
    // Only the two regular prices are compulsory; blank pre-market ones are filled in from them
    // further down.
    if (prices[0].IsEmpty())
        return refuse(IdsNoBuyPrice, IdBuyCombo);
    if (prices[1].IsEmpty())
        return refuse(IdsNoSellPrice, IdSellCombo);
    const bool acctByPos = AcctByPosChecked != FALSE;
    const int acctType = List(*this, IdAcctByPosType).GetCurSel();
    if (acctByPos && acctType < 0)
        return refuse(IdsNoAcctByPos, IdAcctByPosType);
    // A missing or disabled edit counts as not enabled. Without this test, a trailing amount of 0
    // that the user cannot edit would make it impossible to leave the page.
    const auto enabled = [this](UINT id) {
        CWnd* edit = GetDlgItem(static_cast<int>(id));
        return edit != nullptr && edit->IsWindowEnabled() != FALSE;
    };
    if (m_trailAmt <= 0 && enabled(IdTrailAmt))
        return refuse(IdsTrailAmt, IdTrailAmt);
    if (m_trailInc < 0 && enabled(IdTrailInc))
        return refuse(IdsTrailInc, IdTrailInc);

    // Every check passed: the page's slots take the controls.
    Value(G, _T("QtyToOpen")) = m_qtyToOpen;
    // Stored without a sign, as InitValues left it; the unit remains in CloseUnit.
    Value(G, _T("QtyToClose")) = m_qtyToClose;
    Value(G, _T("QtyToInc")) = inc;
    Value(G, _T("FlatPrice")) = flat;
    for (int i = 0; i < 4; ++i) {
        const CPriceSlot& slot = kPrices[i];
        const int stop = SelectedStopType(List(*this, slot.StopList));
        // Index 2 takes from 0 (buy) and 3 from 1 (sell). The regular rows come earlier in the
        // loop, so their new values are copied, not the old ones. A row is also blank here when
        // ShowValues could not show its base, unless the user has since entered a price.
        if (i >= 2 && prices[i].IsEmpty()) {
            // An empty pre-market price takes the regular one's values.
            const CPriceSlot& regular = kPrices[i - 2];
            Value(G, slot.Price) = Value(G, regular.Price);
            Value(G, slot.Inc) = Value(G, regular.Inc);
            Value(G, slot.Stop) = Value(G, regular.Stop);
            // Keeps the list in step with the copied stop type, as the choice read from it above
            // is not used for this row.
            SelectStopType(List(*this, slot.StopList), Int(G, regular.Stop));
            continue;
        }
        CString base;
        double increment = 0;
        ParsePriceStr(prices[i], base, increment);
        Value(G, slot.Price) = base;
        Value(G, slot.Inc) = increment;
        Value(G, slot.Stop) = stop;
    }
    Value(G, _T("PriceDef")) = m_priceDef;
    Value(G, _T("PriceAsNum")) = m_priceAsNum;
    Value(G, _T("QtyPerSym")) = m_qtyPerSym;
    Value(G, _T("Propagate")) = m_propagate;
    Value(G, _T("TakeJoin")) = m_takeJoin;
    // The selected type is stored whether or not the box is checked; the check itself is kept in
    // AcctByPosChecked.
    Value(G, _T("AcctByPos")) = acctType < 0 ? -1 : acctType;
    Value(M, _T("AutoTstp")) = m_autoTstp;
    Value(M, _T("TrailAmt")) = m_trailAmt;
    Value(M, _T("TrailInc")) = m_trailInc;
    Value(M, _T("DefLocateBroker")) = m_locateBroker;
    return TRUE;
}
