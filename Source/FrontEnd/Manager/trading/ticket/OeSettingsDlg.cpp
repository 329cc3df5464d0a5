#include "FrontEnd/Manager/trading/ticket/OeSettingsDlg.h"

#include "FrontEnd/Manager/core/app/accounts/SessionHelpers.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/GdiObject.h"
#include "Platform/Gui/StdCtrl.h"
#include "FrontEnd/Manager/trading/ticket/TicketIds.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneLists.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Skin.h"
#include "Platform/Gui/Resource.h"

#include <algorithm>
#include <vector>

QEL_USE_RESOURCES(Ticket);

// The texts of the lists: the window's words and the settings sheet's.
QEL_USE_RESOURCES(CoreStrings);
QEL_USE_RESOURCES(SettingsDialog);

namespace {

enum : UINT {
    IdsLong = 2821, IdsShort = 2822, IdsClosing = 5509, IdsIncreasing = 5704,
    IdsBalance = 7500, IdsShares = 7501, IdsPercent = 7502,
    IdsCaption = 21701, IdsOpenQty = 21702, IdsCloseQty = 21703, IdsClosePercent = 21704, IdsIncQty = 21705,
    IdsNoPrefill = 21706, IdsNoFlatSide = 21707, IdsPreference = 21708, IdsNoBuyPrice = 21709,
    IdsNoSellPrice = 21710,
};

constexpr unsigned ServerStopRight = 0x100;  // Features
constexpr COLORREF LabelText = RGB(230, 230, 230);

using qel::settings::ComboText;
using qel::settings::SelectExact;

// Selects the entry of exactly `text`; a text the list lacks is added first,
// so that OK keeps a default the lists did not offer when the dialog opened.
void SelectKeeping(CComboBox& box, const CString& text)
{
    // FindStringExact returns a negative value when no entry matches.
    if (box.FindStringExact(-1, text) < 0)
        box.AddString(text);
    SelectExact(box, text);
}

CString WindowText(const CWnd& control) { return qel::settings::WindowTextOf(control); }
void Enable(CWnd& control, bool enable) { qel::settings::EnableControl(control, enable); }

} // namespace

// The modal loop sends WM_KICKIDLE when its queue runs empty, so the check boxes and price combos
// need no change handlers of their own here.
BEGIN_MESSAGE_MAP(COeSettingsDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IDC_OES_SET_GLOBAL, &COeSettingsDlg::OnSetToGlobal)
    ON_MESSAGE(WM_KICKIDLE, &COeSettingsDlg::OnKickIdle)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

COeSettingsDlg::COeSettingsDlg(CGlobal* global, CWnd* parent)
    : COeSettingsDlg(CShape{IDD, IdsCaption, IDC_OES_PRICE_DEF}, global, parent)
{
}

// The shape carries the template, the caption's string id and the id of the price check box, so
// another dialog form can reuse this class. `global` may be null; the fillers then offer only
// their fixed entries.
COeSettingsDlg::COeSettingsDlg(const CShape& shape, CGlobal* global, CWnd* parent)
    : CDialog(shape.Template, parent), m_shape(shape), m_global(global)
{
}

// Tells whether the template has both preference boxes; exchanging data with a missing control
// would fail. The window test comes first because GetDlgItem needs a created dialog.
bool COeSettingsDlg::HasPreferences() const
{
    return GetSafeHwnd() != nullptr && GetDlgItem(IDC_OES_LISTED) != nullptr && GetDlgItem(IDC_OES_OTC) != nullptr;
}

COeSettingsDlg::~COeSettingsDlg() = default;

// QtyToClose arrives in its signed stored form, and CloseUnit is not set here: Normalise must
// follow before the values are shown.
void COeSettingsDlg::SetValues(const LevelOneOrderSettings& values)
{
    QtyToOpen = values.QtyToOpen;
    QtyToClose = values.QtyToClose;
    QtyToInc = values.QtyToInc;
    // The flag is kept as the list's own word, so that ShowValues can select it by text and Values
    // can compare it with the same resource.
    Prefill = LoadResString(values.QtyIsClose ? IdsClosing : IdsIncreasing);
    FlatPrice = values.FlatPrice;
    BuyPrice = values.BuyPrice;
    BuyInc = values.BuyInc;
    BuyStp = values.BuyStp;
    SellPrice = values.SellPrice;
    SellInc = values.SellInc;
    SellStp = values.SellStp;
    PriceDef = values.PriceDef ? TRUE : FALSE;
    Listed = values.DefListed;
    Otc = values.DefOtc;
}

// Takes the settings by value and overwrites only what this dialog edits, so other fields of the
// argument pass through unchanged.
LevelOneOrderSettings COeSettingsDlg::Values(LevelOneOrderSettings values) const
{
    values.QtyToOpen = QtyToOpen;
    // Folds the unit back into the sign: 300 shares become -300, while 50 percent stays 50. This
    // reverses Normalise.
    values.QtyToClose = CloseUnit == UnitShares ? -QtyToClose : QtyToClose;
    values.QtyToInc = QtyToInc;
    values.QtyIsClose = Prefill == LoadResString(IdsClosing);
    values.FlatPrice = FlatPrice;
    values.BuyPrice = BuyPrice;
    values.BuyInc = BuyInc;
    values.BuyStp = BuyStp;
    values.SellPrice = SellPrice;
    values.SellInc = SellInc;
    values.SellStp = SellStp;
    values.PriceDef = PriceDef != FALSE;
    values.DefListed = Listed;
    values.DefOtc = Otc;
    return values;
}

void COeSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The DDX_Control lines attach the member objects to their windows on the first exchange;
    // filling the lists before that would fail.
    DDX_Control(pDX, IDC_OES_QTY_TO_OPEN, m_qtyToOpen);
    DDX_Control(pDX, IDC_OES_FLAT_PRICE, m_flatPrice);
    DDX_Control(pDX, IDC_OES_QTY_TO_INC, m_qtyToInc);
    DDX_Control(pDX, IDC_OES_QTY_TO_CLOSE, m_closeValue);
    DDX_Control(pDX, IDC_OES_CLOSE_UNIT, m_closeUnit);
    DDX_Control(pDX, IDC_OES_PREFILL, m_prefill);
    DDX_Control(pDX, IDC_OES_BUY_STOP, m_buyStop);
    DDX_Control(pDX, IDC_OES_SELL_STOP, m_sellStop);
    DDX_Control(pDX, IDC_OES_ACCOUNT, m_account);
    DDX_Control(pDX, IDC_OES_DEST, m_dest);
    DDX_Text(pDX, IDC_OES_QTY_TO_OPEN, QtyToOpen);
    DDX_Text(pDX, IDC_OES_QTY_TO_CLOSE, QtyToClose);
    // The unit travels as a list index, so the order in which FillFixedLists adds the two units
    // must agree with UnitPercent and UnitShares.
    DDX_CBIndex(pDX, IDC_OES_CLOSE_UNIT, CloseUnit);
    DDX_Check(pDX, static_cast<int>(m_shape.PriceCheck), PriceDef);
    DDX_Check(pDX, IDC_OES_PRICE_AS_NUM, PriceAsNum);
    DDX_Check(pDX, IDC_OES_UPDATE_PRICE, UpdatePrice);
    if (HasPreferences()) {
        DDX_Control(pDX, IDC_OES_LISTED, m_listed);
        DDX_Control(pDX, IDC_OES_OTC, m_otc);
        DDX_Text(pDX, IDC_OES_LISTED, Listed);
        DDX_Text(pDX, IDC_OES_OTC, Otc);
    }
}

BOOL COeSettingsDlg::OnInitDialog()
{
    // Splits the signed close quantity first, so that the exchange below shows 300 and not -300.
    Normalise();
    // The controls are subclassed before the lists are filled; the members
    // go in again once the lists are there.
    UpdateData(FALSE);
    FillAccounts();
    FillDestinations();
    FillFixedLists();
    CreatePriceCombo(BuyPriceCombo, IDC_OES_BUY_PRICE, IDC_OES_BUY_PLACE, m_shape.PriceCheck);
    CreatePriceCombo(SellPriceCombo, IDC_OES_SELL_PRICE, IDC_OES_SELL_PLACE, IDC_OES_BUY_STOP);
    // The window's section keeps the preferences to 25 characters.
    if (HasPreferences()) {
        m_listed.LimitText(25);
        m_otc.LimitText(25);
    }
    // The base call exchanges the data again. The unit's index can take hold only now, since its
    // list was still empty the first time.
    if (!CDialog::OnInitDialog())
        return FALSE;
    // Runs after the base call and fills the combo boxes the exchange does not carry;
    // UpdateControls then reads the price texts it set.
    ShowValues();
    UpdateControls();
    return TRUE;
}

void COeSettingsDlg::FillAccounts()
{
    if (m_global != nullptr) {
        const std::vector<CString> names = LevelOneAccountNames(*m_global);
        for (const CString& name : names)
            m_account.AddString(name);
        WidenLevelOneDropList(*this, m_account, names);
    }
    // Inserted after the names so that they take positions 0 and 1; InsertString does not sort,
    // even in a sorted box.
    m_account.InsertString(0, _T("*"));
    m_account.InsertString(1, _T(""));
    // Nothing is selected until ShowValues picks the default account.
    m_account.SetCurSel(-1);
}

void COeSettingsDlg::FillDestinations()
{
    if (m_global != nullptr) {
        // Neither regions nor "SWIPE" apply to a default; the list names come
        // from the core's filler, after "*" and the empty entry.
        for (const CString& dest :
             LevelOneDestinationChoices(LevelOneDestRecords(*m_global), -1, {}, LevelOneListRights{}))
            m_dest.AddString(dest);
    }
    m_dest.InsertString(0, _T("*"));
    m_dest.InsertString(1, _T(""));
    // This is the bit LevelOneListRights::MultiLists tests. The call above passes empty rights, so
    // the list names are not added twice.
    if (m_global != nullptr && (m_global->StationCfg.Features2 & 0x1) != 0)
        m_global->FillDestinationCombo(m_dest, 'E');
    m_dest.SetCurSel(-1);
}

void COeSettingsDlg::FillFixedLists()
{
    for (UINT id : {IdsLong, IdsShort})
        m_flatPrice.AddString(LoadResString(id));
    m_qtyToInc.AddString(LoadResString(IdsBalance));
    // Percent comes before shares because CloseUnit is this list's index.
    for (UINT id : {IdsPercent, IdsShares})
        m_closeUnit.AddString(LoadResString(id));
    for (UINT id : {IdsIncreasing, IdsClosing})
        m_prefill.AddString(LoadResString(id));
    // Widens the list by a fifth in whole numbers: 100 becomes 120.
    m_prefill.SetDroppedWidth(static_cast<UINT>(m_prefill.GetDroppedWidth() * 6 / 5));
    FillStopList(m_buyStop);
    FillStopList(m_sellStop);
}

// Server stops need both the station's right and the ServerStop flag. Without a CGlobal the list
// is filled for risk level 'L' with no server stops.
void COeSettingsDlg::FillStopList(CComboBox& box)
{
    const bool serverStops =
        m_global != nullptr && (m_global->StationCfg.Features & ServerStopRight) != 0 && m_global->ServerStop;
    qel::settings::FillStopTypeList(box, m_global != nullptr ? m_global->GetStationRiskLevel() : L'L', serverStops);
}

void COeSettingsDlg::CreatePriceCombo(CPriceSpinCombo& combo, UINT id, UINT placeholderId, UINT after)
{
    if (m_global == nullptr) {
        qel::settings::CreatePriceSpinCombo(*this, combo, id, placeholderId, after, nullptr);
        return;
    }
    const CSettings& s = m_global->Settings;
    // The order is plain, LR, Shift, LRShift; swapping entries would give a step to the wrong key
    // or button.
    const double increments[4] = {s.PriceInc, s.PriceIncLR, s.PriceIncShift, s.PriceIncLRShift};
    qel::settings::CreatePriceSpinCombo(*this, combo, id, placeholderId, after, increments);
}

// Turns the stored form into what the controls show. Run it once on freshly loaded values: a
// second pass would take 300 shares for 300 percent.
void COeSettingsDlg::Normalise()
{
    // Only a negative quantity gets the 1000 default; 0 is shown as it is and refused on OK.
    if (QtyToOpen < 0)
        QtyToOpen = 1000;
    // -300 becomes 300 shares and 50 stays 50 percent. 0 counts as shares and is refused on OK
    // until the trader enters a quantity.
    if (QtyToClose <= 0) {
        QtyToClose = -QtyToClose;
        CloseUnit = UnitShares;
    } else {
        CloseUnit = UnitPercent;
    }
}

void COeSettingsDlg::ShowValues()
{
    CString inc;
    // A negative increment stands for the balance word; ReadAndCheck turns that word back into -1.
    if (QtyToInc < 0)
        inc = LoadResString(IdsBalance);
    else
        inc.Format(_T("%d"), QtyToInc);
    m_qtyToInc.SetWindowText(inc);
    SelectExact(m_flatPrice, FlatPrice);
    SelectExact(m_prefill, Prefill);
    qel::settings::SelectStopType(m_buyStop, BuyStp);
    qel::settings::SelectStopType(m_sellStop, SellStp);
    // An account or destination that is no longer listed is added, so opening the dialog and
    // pressing OK does not lose it.
    SelectKeeping(m_account, DefAcct);
    SelectKeeping(m_dest, DefDest);
    // The price combos are created at run time, so their windows are tested before use.
    if (BuyPriceCombo.m_combo.GetSafeHwnd() != nullptr)
        BuyPriceCombo.m_combo.SetWindowText(PriceAndIncToStr(BuyPrice, BuyInc));
    if (SellPriceCombo.m_combo.GetSafeHwnd() != nullptr)
        SellPriceCombo.m_combo.SetWindowText(PriceAndIncToStr(SellPrice, SellInc));
}

// Works from the controls' present state, not from the members, which lag behind until the next
// exchange. It can therefore run at any time once the controls exist.
void COeSettingsDlg::UpdateControls()
{
    const bool price = IsDlgButtonChecked(static_cast<int>(m_shape.PriceCheck)) == BST_CHECKED;
    const bool asNumber = IsDlgButtonChecked(IDC_OES_PRICE_AS_NUM) == BST_CHECKED;
    if (CWnd* box = GetDlgItem(IDC_OES_PRICE_AS_NUM))
        Enable(*box, price);
    if (CWnd* box = GetDlgItem(IDC_OES_UPDATE_PRICE))
        Enable(*box, price && asNumber);
    for (CPriceSpinCombo* combo : {&BuyPriceCombo, &SellPriceCombo}) {
        Enable(*combo, price);
        Enable(combo->m_combo, price);
        Enable(combo->m_spin, price);
    }
    // A stop type goes only with a price text that contains "(". A plain "25.10" clears the list's
    // choice and disables it.
    const auto stopList = [price](CComboBox& list, const CPriceSpinCombo& combo) {
        const CString text = combo.m_combo.GetSafeHwnd() != nullptr ? WindowText(combo.m_combo) : CString();
        const bool keyword = text.Find(_T('(')) >= 0;
        // This runs on each idle pass, so the selection is cleared only when there is one.
        if (!keyword && list.GetCurSel() >= 0)
            list.SetCurSel(-1);
        Enable(list, price && keyword);
    };
    stopList(m_buyStop, BuyPriceCombo);
    stopList(m_sellStop, SellPriceCombo);
}

LRESULT COeSettingsDlg::OnKickIdle(WPARAM, LPARAM)
{
    // Returning 0 below tells the modal loop that no further idle work is wanted until another
    // message arrives.
    UpdateControls();
    return 0;
}

HBRUSH COeSettingsDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base call comes first because it sets default colours that would otherwise replace the
    // one set below.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // The two labels are drawn light for the dark skin; on the classic
    // colours they would not read, so there they keep the default.
    const int id = pWnd != nullptr ? pWnd->GetDlgCtrlID() : 0;
    if ((id == IDC_OES_INC_LABEL || id == IDC_OES_CLOSE_LABEL) && qel::gui::IsSkinApplied())
        pDC->SetTextColor(LabelText);
    return brush;
}

// Replaces what the dialog shows with the global settings; the global settings themselves are only
// read. The members change at once, so a caller should take Values only after IDOK.
void COeSettingsDlg::OnSetToGlobal()
{
    if (m_global == nullptr)
        return;
    const CSettings& settings = m_global->Settings;
    LevelOneOrderSettings global = LevelOneOrderSettingsFrom(settings);
    // The preferences are blanked instead of taken over from the global settings.
    global.DefListed.Empty();
    global.DefOtc.Empty();
    SetValues(global);
    PriceAsNum = settings.PriceAsNum ? TRUE : FALSE;
    UpdatePrice = FALSE;
    DefAcct = _T("*");
    DefDest = _T("*");
    // The loaded close quantity is in signed form again, so it is split before the exchange and
    // ShowValues put the members on screen.
    Normalise();
    UpdateData(FALSE);
    ShowValues();
    UpdateControls();
}

// Shows the message, moves the focus to the offending control and returns false, so that a check
// can end with `return Refuse(...)`.
bool COeSettingsDlg::Refuse(UINT textId, UINT controlId)
{
    ShowAppMessageBox(this, LoadResString(textId), LoadResString(m_shape.Caption), MB_ICONWARNING | MB_OK);
    CWnd* control = GetDlgItem(static_cast<int>(controlId));
    // For the two prices the focus belongs in the combo inside the spin combo, where the text is
    // typed.
    if (controlId == IDC_OES_BUY_PRICE || controlId == IDC_OES_SELL_PRICE)
        control = &(controlId == IDC_OES_BUY_PRICE ? BuyPriceCombo : SellPriceCombo).m_combo;
    if (control != nullptr && control->GetSafeHwnd() != nullptr)
        control->SetFocus();
    return false;
}

// Expects UpdateData(TRUE) to have run, since the first checks use exchanged members. The first
// failure ends the checks, so the trader sees one message at a time.
bool COeSettingsDlg::ReadAndCheck()
{
    if (QtyToOpen <= 0)
        return Refuse(IdsOpenQty, IDC_OES_QTY_TO_OPEN);
    if (CloseUnit == UnitShares && QtyToClose <= 0)
        return Refuse(IdsCloseQty, IDC_OES_QTY_TO_CLOSE);
    // Any unit other than shares is held to the percent range: 1 and 100 pass, 0 and 101 are
    // refused.
    if (CloseUnit != UnitShares && (QtyToClose < 1 || QtyToClose > 100))
        return Refuse(IdsClosePercent, IDC_OES_QTY_TO_CLOSE);
    const CString incText = WindowText(m_qtyToInc);
    const bool balance = incText == LoadResString(IdsBalance);
    // Leading digits count ("250abc" is 250), as a C conversion reads them.
    const int inc = balance ? -1 : ParseInt(qel::WideToAnsi(incText).GetString());
    // The balance word must be let through before this test, because its -1 would fail it.
    if (!balance && inc <= 0)
        return Refuse(IdsIncQty, IDC_OES_QTY_TO_INC);
    const CString prefill = ComboText(m_prefill);
    if (prefill.IsEmpty())
        return Refuse(IdsNoPrefill, IDC_OES_PREFILL);
    const CString flatPrice = ComboText(m_flatPrice);
    if (flatPrice.IsEmpty())
        return Refuse(IdsNoFlatSide, IDC_OES_FLAT_PRICE);
    if (!IsAlphanumeric(Listed))
        return Refuse(IdsPreference, IDC_OES_LISTED);
    if (!IsAlphanumeric(Otc))
        return Refuse(IdsPreference, IDC_OES_OTC);
    CString buy = WindowText(BuyPriceCombo.m_combo), sell = WindowText(SellPriceCombo.m_combo);
    buy.Trim();
    sell.Trim();
    if (buy.IsEmpty())
        return Refuse(IdsNoBuyPrice, IDC_OES_BUY_PRICE);
    if (sell.IsEmpty())
        return Refuse(IdsNoSellPrice, IDC_OES_SELL_PRICE);

    // These members are set only after the last check, so a refusal leaves them as they were; the
    // fields read by UpdateData have already changed by then.
    QtyToInc = inc;
    Prefill = prefill;
    FlatPrice = flatPrice;
    // Splits one text into price and increment, the pair that ShowValues joins with
    // PriceAndIncToStr.
    ParsePriceStr(buy, BuyPrice, BuyInc);
    ParsePriceStr(sell, SellPrice, SellInc);
    BuyStp = qel::settings::SelectedStopType(m_buyStop);
    SellStp = qel::settings::SelectedStopType(m_sellStop);
    DefAcct = ComboText(m_account);
    DefDest = ComboText(m_dest);
    return true;
}

void COeSettingsDlg::OnOK()
{
    // A failed exchange or check leaves the dialog open.
    if (!UpdateData(TRUE) || !ReadAndCheck())
        return;
    // Closes directly, since CDialog::OnOK would run the data exchange a second time.
    EndDialog(IDOK);
}
