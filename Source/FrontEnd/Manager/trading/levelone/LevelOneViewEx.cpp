// The extended Level I order form (template 218): the compact form's
// fields and commission, currency, price type, stop limit price, time in
// force, preference, good-till date and the AON, DNI, DNR, Solicited and
// T+1 boxes.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"

using namespace qel::levelone;

// Lets the form be created from its RUNTIME_CLASS, the way SwitchToQuick names the compact form.
IMPLEMENT_DYNCREATE(CLevelOneViewEx, CLevelOneForm)

BEGIN_MESSAGE_MAP(CLevelOneViewEx, CLevelOneForm)
    ON_COMMAND(CommandQuick, &CLevelOneViewEx::OnQuick)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_DEST, &CLevelOneViewEx::OnDestChange)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_TIF, &CLevelOneViewEx::OnTifChange)
    ON_CONTROL(CBN_SELENDOK, IDC_L1_TYPE, &CLevelOneViewEx::OnTypeSelEnd)
    // The price field passes on its list's notifications under the list's id.
    ON_CONTROL(CBN_SELENDOK, CPriceSpinCombo::IdCombo, &CLevelOneViewEx::OnPriceSelEnd)
    ON_NOTIFY(UDN_DELTAPOS, IDC_L1_STOP_SPIN, &CLevelOneViewEx::OnStopSpin)
    ON_UPDATE_COMMAND_UI(CommandQuick, &CLevelOneViewEx::OnUpdateQuick)
    ON_UPDATE_COMMAND_UI(CommandExpanded, &CLevelOneViewEx::OnUpdateExpanded)
END_MESSAGE_MAP()

CLevelOneViewEx::CLevelOneViewEx() : CLevelOneForm(218, true), Created(CTime::GetCurrentTime()) {}

// The base binds the shared fields, then this form its own. Until this has run the members have no
// window handle, which is what the GetSafeHwnd tests in the other methods look for.
void CLevelOneViewEx::DoDataExchange(CDataExchange* pDX)
{
    CLevelOneForm::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_L1_COMMISSION, m_commission);
    DDX_Control(pDX, IDC_L1_CURRENCY, m_currency);
    DDX_Control(pDX, IDC_L1_TYPE, m_type);
    DDX_Control(pDX, IDC_L1_STOP, m_stopLimit);
    DDX_Control(pDX, IDC_L1_STOP_SPIN, m_stopSpin);
    DDX_Control(pDX, IDC_L1_TIF, m_tif);
    DDX_Control(pDX, IDC_L1_PREF, m_pref);
    DDX_Control(pDX, IDC_L1_GTD, m_gtd);
    DDX_Control(pDX, IDC_L1_AON, m_aon);
    DDX_Control(pDX, IDC_L1_DNI, m_dni);
    DDX_Control(pDX, IDC_L1_DNR, m_dnr);
    DDX_Control(pDX, IDC_L1_SOLICITED, m_solicited);
    DDX_Control(pDX, IDC_L1_T_PLUS_ONE, m_tPlusOne);
}

void CLevelOneViewEx::OnInitialUpdate()
{
    // Taken before the base call, after which the controls are bound and the handle no longer
    // tells a first call from a later one. The lists are thus filled once, and a repeated update
    // keeps what the user has chosen.
    const bool first = m_commission.GetSafeHwnd() == nullptr;
    CLevelOneForm::OnInitialUpdate();
    if (!first)
        return;
    CLevelOneFrame* frame = Frame();
    m_stopSpin.SetRange32(0, 32767);
    // The spin only supplies steps, not the price. Starting halfway in 0 to 32767 leaves it over
    // 16000 steps in either direction before it meets an end.
    m_stopSpin.SetPos32(16383);
    m_currency.Fill();
    m_type.Fill(false, false, false, false);
    m_tif.Fill();
    m_commission.AddString(LoadResString(2861));
    // ResetForSymbol goes back to this entry, finding it by the same string.
    m_commission.SetCurSel(0);
    m_gtd.SetTime(Created);
    // Disabled until ApplyTif finds the time in force that takes a date.
    m_gtd.EnableWindow(FALSE);
    if (frame != nullptr) {
        const CStationCfg& station = frame->Global().StationCfg;
        // This region bit decides whether the date and its label are seen at all; ApplyTif decides
        // separately whether the date can be edited.
        const bool gtd = (station.RegionFlags & 0x8) != 0;
        m_gtd.ShowWindow(gtd ? SW_SHOW : SW_HIDE);
        if (CWnd* label = GetDlgItem(IDC_L1_GTD_LABEL))
            label->ShowWindow(gtd ? SW_SHOW : SW_HIDE);
    }
    // These two read and set the fields above, so they follow the filling.
    ApplyStationRights();
    UpdateControls();
}

// Enables the currency and Solicited fields by the station's feature bits. It returns early while
// either control has no window, so a call before the form is set up does nothing.
void CLevelOneViewEx::ApplyStationRights()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr || m_currency.GetSafeHwnd() == nullptr || m_solicited.GetSafeHwnd() == nullptr)
        return;
    const CStationCfg& station = frame->Global().StationCfg;
    const bool currency = (station.Features2 & 0x8000) != 0;
    m_currency.EnableWindow(currency);
    // Without the right no currency stays selected behind the disabled list.
    if (!currency)
        m_currency.SetCurSel(-1);
    // Cleared even for a station that has the right, so a call here drops a tick the user has
    // made.
    m_solicited.SetCheck(BST_UNCHECKED);
    m_solicited.EnableWindow((station.Features & 0x40000000) != 0);
}

// Indexes this form does not add go to the base. A control without a window gives null, so callers
// must test the result.
CWnd* CLevelOneViewEx::GetControl(int index)
{
    CWnd* control = nullptr;
    switch (index) {
    case CtlAon: control = &m_aon; break;
    case CtlPriceType: control = &m_type; break;
    case CtlStopLimit: control = &m_stopLimit; break;
    case CtlTif: control = &m_tif; break;
    case CtlPref: control = &m_pref; break;
    case CtlCommission: control = &m_commission; break;
    case CtlCurrency: control = &m_currency; break;
    default: return CLevelOneForm::GetControl(index);
    }
    return control->GetSafeHwnd() != nullptr ? control : nullptr;
}

void CLevelOneViewEx::OrderCheckBoxes()
{
    if (m_aon.GetSafeHwnd() == nullptr)
        return;
    // SetWindowPos puts a window directly behind the one it names, and a dialog's tab order
    // follows that order. DNI goes behind AON first, then DNR behind DNI, which gives AON, DNI,
    // DNR; place, size and activation are untouched.
    m_dni.SetWindowPos(&m_aon, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_dnr.SetWindowPos(&m_dni, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CLevelOneViewEx::OnQuick()
{
    SwitchToQuick(false);
}

void CLevelOneViewEx::SwitchToQuick(bool quickMark)
{
    SwitchTo(RUNTIME_CLASS(CLevelOneView), quickMark);
}

// Lets the date be edited only for the time in force of string 5720. For any other, the date goes
// back to the form's creation time, so one picked earlier does not linger.
void CLevelOneViewEx::ApplyTif()
{
    if (m_gtd.GetSafeHwnd() == nullptr)
        return;
    const bool gtd = ListText(m_tif) == LoadResString(5720);
    if (!gtd)
        m_gtd.SetTime(Created);
    m_gtd.EnableWindow(gtd);
}

void CLevelOneViewEx::OnTifChange()
{
    ApplyTif();
}

// Sets the two fields that follow from the destination alone, AON and currency. The time in force
// is left to SelectDestinationTif.
void CLevelOneViewEx::ApplyDestination()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    const CString dest = GetDestText();
    SetCheck(m_aon, DestWantsAon(dest));
    const CString currency = frame->Global().GetRecordCurrency(dest, _T('E'), nullptr);
    SelectExact(m_currency, currency);
}

void CLevelOneViewEx::OnDestChange()
{
    // UpdateControls disables the price type and stop limit for this destination, so their values
    // are emptied too.
    if (GetDestText() == _T("SWIPE")) {
        m_type.SetCurSel(-1);
        m_stopLimit.SetWindowText(CString());
    }
    ApplyDestination();
    if (CLevelOneFrame* frame = Frame())
        frame->AccountSymbolDefaults(false, CString(), CString());
}

void CLevelOneViewEx::OnTypeSelEnd()
{
    // A type picked in the list ends any redirected state the frame had noted.
    if (CLevelOneFrame* frame = Frame())
        frame->RedirectedFrom = CLevelOneFrame::Redirected::None;
    // Emptied before UpdateControls disables the field, so no stop price stays behind under a type
    // that has none.
    if (!IsStopType(ListText(m_type)))
        m_stopLimit.SetWindowText(CString());
    UpdateControls();
}

void CLevelOneViewEx::OnPriceSelEnd()
{
    // The item chosen, which the field's text may not show yet.
    CString price = GetPriceText();
    // GetCurSel gives -1 when no item is chosen, and the field's own text then stands.
    if (const int chosen = m_price.m_combo.GetCurSel(); chosen >= 0)
        m_price.m_combo.GetLBText(chosen, price);
    // UpdateControls keeps the type list enabled only for a price that passes this same test, so a
    // choice that fails it takes the type and stop limit with it.
    if (!HasPriceCharacter(price)) {
        m_type.SetCurSel(-1);
        m_stopLimit.SetWindowText(CString());
    }
}

void CLevelOneViewEx::OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* updown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // The price is stepped in the field's text; the spin's position is not read. The 0 result lets
    // the control go on with its own step.
    m_stopLimit.IncrementPrice(SpinUpDelta(&updown->hdr), true, false, false);
    *pResult = 0;
}

void CLevelOneViewEx::UpdateControls()
{
    CLevelOneForm::UpdateControls();
    const bool swipe = GetDestText() == _T("SWIPE");
    const CString type = ListText(m_type);
    const bool trailing = type == LoadResString(2714);
    // The price label changes here only for the trailing type, string 2714; otherwise it stays as
    // the base call left it. That call therefore comes first.
    if (!swipe && trailing)
        SetLabel(this, IDC_L1_PRICE_LABEL, LoadResString(2909));
    SetLabel(this, IDC_L1_STOP_LABEL, trailing ? LoadResString(2910) : LoadResString(2911));
    EnableControl(m_type, !swipe && HasPriceCharacter(GetPriceText()));
    // The stop limit and its spin go together: both need a stop type and are off for SWIPE,
    // whatever type is selected.
    const bool stop = !swipe && IsStopType(type);
    EnableControl(m_stopLimit, stop);
    EnableControl(m_stopSpin, stop);
}

// Tells whether the extended fields tested here hold nothing beyond their defaults, so that the
// compact form, which lacks them, would lose nothing. One differing field keeps the menu command
// disabled.
bool CLevelOneViewEx::CanSwitchToQuick() const
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return true;
    const CGlobal& global = frame->Global();
    const CString dest = GetDestText();
    const CString symbol = GetSymbolText();
    CString stopLimit, pref;
    m_stopLimit.GetWindowText(stopLimit);
    m_pref.GetWindowText(pref);
    const CString side = GetSideText();
    const CString type = ListText(m_type);
    // The preference must equal the default for the symbol's kind, exchange-listed or not.
    const CString defaultPref = global.IsExchangeListed(symbol) ? frame->OrderSettings.DefListed : frame->OrderSettings.DefOtc;
    // A destination's default time in force may be held as a blank.
    CString defaultTif = global.GetDestInfoField4(dest, _T('E'));
    defaultTif.Trim();
    // AON is compared with what the destination wants instead of being required clear: where the
    // destination wants it, an unticked box blocks the switch. The other four boxes must be clear.
    return ListText(m_tif) == defaultTif
        && ListText(m_currency) == global.GetRecordCurrency(dest, _T('E'), nullptr) && pref == defaultPref
        && side != LoadResString(2906) && side != LoadResString(2907) && side != LoadResString(2908)
        && (type.IsEmpty() || type == LoadResString(2701)) && stopLimit.IsEmpty() && !IsChecked(m_dni)
        && !IsChecked(m_dnr) && !IsChecked(m_solicited) && !IsChecked(m_tPlusOne)
        && IsChecked(m_aon) == DestWantsAon(dest);
}

void CLevelOneViewEx::OnUpdateQuick(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(0);
    pCmdUI->Enable(CanSwitchToQuick());
}

void CLevelOneViewEx::OnUpdateExpanded(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(1);
}

// Empties the form for another symbol. Price, price type and stop limit survive only if neither
// the caller nor the PriceDef setting asks for them to go; CLevelOneFrame::ChangeSymbol always
// asks.
void CLevelOneViewEx::ResetForSymbol(bool clearPrice)
{
    CLevelOneFrame* frame = Frame();
    if (clearPrice || (frame != nullptr && frame->OrderSettings.PriceDef)) {
        m_stopLimit.SetWindowText(_T("0"));
        SetPriceText(CString());
        m_type.SetCurSel(-1);
    }
    for (CButton* box : {&m_aon, &m_dni, &m_dnr, &m_solicited, &m_tPlusOne})
        SetCheck(*box, false);
    SetQtyText(_T("0"));
    m_pref.SetWindowText(CString());
    SetAccountText(CString());
    SetDestText(CString());
    m_tif.SetCurSel(-1);
    m_currency.SetCurSel(-1);
    SetSideText(CString());
    SelectExact(m_commission, LoadResString(2861));
    // The side is empty by now, so this brings the neutral colours back.
    if (frame != nullptr)
        frame->ColorSideControls();
}

// Returns the form to its defaults for the same symbol, where ResetForSymbol leaves it empty.
// Before a symbol has been set it does nothing.
void CLevelOneViewEx::ResetForm()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr || !frame->SymbolSet)
        return;
    for (CButton* box : {&m_aon, &m_dni, &m_dnr, &m_solicited, &m_tPlusOne})
        SetCheck(*box, false);
    // The prefill runs first, because AON, time in force and currency are then taken from the
    // destination the form holds after it.
    frame->PrefillFromPosition(true);
    SetCheck(m_aon, DestWantsAon(GetDestText()));
    SelectDestinationTifAndCurrency();
}

// The opener's time in force goes before the destination's default, as long as OpenerValuesApply
// is set and the opener gave one.
void CLevelOneViewEx::SelectDestinationTif()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    // A destination's default time in force may be held with blanks.
    CString tif = frame->OpenerValuesApply && !frame->Opening.Tif.IsEmpty()
                      ? frame->Opening.Tif
                      : frame->Global().GetDestInfoField4(GetDestText(), _T('E'));
    tif.Trim();
    SelectExact(m_tif, tif);
    // A selection made by code sends no CBN_SELCHANGE, so OnTifChange does not run and the date
    // field is brought into line here.
    ApplyTif();
}

void CLevelOneViewEx::SelectDestinationTifAndCurrency()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    SelectDestinationTif();
    // The currency comes from the destination even when the opener supplied the time in force.
    SelectExact(m_currency, frame->Global().GetRecordCurrency(GetDestText(), _T('E'), nullptr));
}

CString CLevelOneViewEx::ToolTipFor(int controlId)
{
    switch (controlId) {
    case IDC_L1_AON: return LoadResString(2913);
    case IDC_L1_DNI: return LoadResString(2914);
    case IDC_L1_DNR: return LoadResString(2915);
    default: return CLevelOneForm::ToolTipFor(controlId);
    }
}
