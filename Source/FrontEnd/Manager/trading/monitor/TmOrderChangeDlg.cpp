/*
 * Runs the order change dialog from opening to Send. OnInitDialog builds the lists, steps and
 * enabling from the order's instrument and flags, and OnCommand keeps dependent fields in step as
 * the trader edits. Keys pass through HandleKey before the dialog sees them. OnSend ends the
 * dialog with OK once ValidateChange has read the controls back and accepted them. The caller must
 * fill the members and take the snapshot before the dialog runs, because both the Send check and
 * the quantity-increase test compare against Original.
 */
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/UserLocale.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmHotKeys.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <initializer_list>

QEL_USE_RESOURCES(TmOrderChangeDlg);

using qel::settings::EnableControl;
using qel::settings::WindowTextOf;

namespace {

// Halfway between 0 and SpinTop, so a spin has room in both directions; the handlers use the
// direction of a click, not the position.
constexpr int SpinMiddle = 16383;
constexpr int SpinTop = 32767;
constexpr int NoTifChangeBit = 0x400000;   // OrderFlags2
constexpr int NegativePricesBit = 0x08;    // OrderFlags2: a spread's price
constexpr unsigned ServerStopFeature = 0x100;       // Features
constexpr unsigned TrailingStopFeature = 0x10000;   // Features
constexpr unsigned GtdOption = 0x08;                // the order options byte
// In a key message's lParam this bit is set for the keypad Enter and the separate arrow block, and
// clear for the main Enter and the keypad digits.
constexpr int KeyExtendedBit = 1 << 24;

// The station's words, and the settings' lists.
bool InList(const CStringList& list, const CString& text) { return list.Find(text) != nullptr; }

CString Trimmed(const CString& text)
{
    // Trim works in place, so it needs a copy of the const argument.
    CString out = text;
    out.Trim();
    return out;
}

// A number or a price expression, as opposed to a price word ("MKT").
bool IsNumericPriceText(const CString& text)
{
    // Empty counts as numeric, which keeps the type list enabled while no price is typed;
    // OnPriceChosen has to test for empty itself.
    if (text.IsEmpty())
        return true;
    const CString separator = UserNumberFormat().Decimal;
    for (int i = 0; i < text.GetLength(); ++i) {
        const TCHAR c = text[i];
        // One digit or parenthesis is enough: "12" and "(Last)" both pass, "MKT" does not.
        if (c == _T('(') || c == _T(')') || (c >= _T('0') && c <= _T('9')))
            return true;
    }
    // Reached without a digit or parenthesis, so text such as a lone decimal separator still
    // passes as a number being typed.
    return !separator.IsEmpty() && text.Find(separator) >= 0;
}

// The match is exact and case sensitive, so callers trim first. "T-STP" belongs here because its
// trail increment is typed into the stop limit field.
bool IsStopLimitType(const CString& type)
{
    return type == _T("STP LMT") || type == _T("S-STP LMT") || type == _T("T-STP");
}

CString PlainInteger(int value)
{
    CString text;
    text.Format(_T("%d"), value);
    return text;
}

// Month 3 and day 5 add 305 to the year times 10000, so the integers order as the dates do and the
// time of day drops out.
int YyyyMmDd(const CTime& time) { return time.GetYear() * 10000 + time.GetMonth() * 100 + time.GetDay(); }

} // namespace

COLORREF TmSideColour(const CString& side)
{
    // A case-sensitive substring match, so "SELL SHORT" gets the sell colour too. "BUY" is tested
    // first and wins if both words occur.
    if (side.Find(_T("BUY")) >= 0)
        return RGB(0, 0, 255);
    if (side.Find(_T("SELL")) >= 0)
        return RGB(255, 0, 0);
    return RGB(192, 0, 192);
}

CTmOrderChangeDlg::CTmOrderChangeDlg(int focusPrice, CSingleMonitorFrame* frame)
    : CDialog(IDD, frame), m_global(frame != nullptr ? frame->Global() : nullptr), m_frame(frame),
      m_focusPrice(focusPrice)
{
    // Registers the common control classes before the dialog template creates its spins.
    InitCommonControls();
    // The application's clock is preferred to the machine's; either way the date control starts
    // from a valid time.
    GoodTilDate = CTime(m_global != nullptr ? m_global->Now() : _time64(nullptr));
}

CTmOrderChangeDlg::~CTmOrderChangeDlg() = default;

// Selection changes of the combos are not mapped here because OnCommand handles them after the
// base class. The tooltip range spans all 32-bit ids, since a tool may be identified by a window
// handle instead of a control id.
BEGIN_MESSAGE_MAP(CTmOrderChangeDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_COMMAND(IDC_TMOC_SEND, &CTmOrderChangeDlg::OnSend)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMOC_QTY_SPIN, &CTmOrderChangeDlg::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMOC_STOP_SPIN, &CTmOrderChangeDlg::OnStopSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMOC_TRAIL_AMT_SPIN, &CTmOrderChangeDlg::OnTrailAmtSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMOC_TRAIL_INC_SPIN, &CTmOrderChangeDlg::OnTrailIncSpin)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CTmOrderChangeDlg::OnToolTipText)
END_MESSAGE_MAP()

CString TmOrderChangeToolTip(int controlId)
{
    switch (controlId) {
    case IDC_TMOC_AON: return _T("All or None");
    case IDC_TMOC_DNI: return _T("Do Not Increase");
    case IDC_TMOC_DNR: return _T("Do Not Reduce");
    default: return CString();
    }
}

BOOL CTmOrderChangeDlg::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(pNMHDR);
    *pResult = 0;
    // With TTF_IDISHWND set, idFrom holds the control's window handle, and the id must be looked
    // up from it.
    const int id = (info->uFlags & TTF_IDISHWND) != 0
                       ? ::GetDlgCtrlID(reinterpret_cast<HWND>(static_cast<UINT_PTR>(pNMHDR->idFrom)))
                       : static_cast<int>(pNMHDR->idFrom);
    const CString text = TmOrderChangeToolTip(id);
    if (text.IsEmpty())
        return FALSE;
    // `text` dies on return, so the tip is copied into the structure's own buffer, cut if
    // necessary to leave one place for the terminator.
    const int n = std::min(text.GetLength(), static_cast<int>(std::size(info->szText)) - 1);
    std::copy_n(text.GetString(), n, info->szText);
    info->szText[n] = 0;
    info->lpszText = info->szText;
    return TRUE;
}

// PriceText and DisplayQty have no exchange line: OnInitDialog writes their texts into the combos
// and ValidateChange reads them back. A plain UpdateData therefore leaves both members as they
// were.
void CTmOrderChangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The control members must be attached before the value lines run, and before anything else in
    // the dialog uses them.
    DDX_Control(pDX, IDC_TMOC_SIDE, m_side);
    DDX_Control(pDX, IDC_TMOC_QTY, m_qty);
    DDX_Control(pDX, IDC_TMOC_QTY_SPIN, m_qtySpin);
    DDX_Control(pDX, IDC_TMOC_SYMBOL, m_symbol);
    DDX_Control(pDX, IDC_TMOC_ACCOUNT, m_account);
    DDX_Control(pDX, IDC_TMOC_DEST, m_destination);
    DDX_Control(pDX, IDC_TMOC_DISPLAY, m_display);
    DDX_Control(pDX, IDC_TMOC_LEAVES, m_leaves);
    DDX_Control(pDX, IDC_TMOC_TYPE, m_type);
    DDX_Control(pDX, IDC_TMOC_STOP, m_stopLimit);
    DDX_Control(pDX, IDC_TMOC_STOP_SPIN, m_stopSpin);
    DDX_Control(pDX, IDC_TMOC_TIF, m_tif);
    DDX_Control(pDX, IDC_TMOC_GTD, m_gtd);
    DDX_Control(pDX, IDC_TMOC_AON, m_aon);
    DDX_Control(pDX, IDC_TMOC_DNI, m_dni);
    DDX_Control(pDX, IDC_TMOC_DNR, m_dnr);
    DDX_Control(pDX, IDC_TMOC_AUTO_TSTP, m_autoTstp);
    DDX_Control(pDX, IDC_TMOC_TRAIL_AMT, m_trailAmt);
    DDX_Control(pDX, IDC_TMOC_TRAIL_AMT_SPIN, m_trailAmtSpin);
    DDX_Control(pDX, IDC_TMOC_TRAIL_INC, m_trailInc);
    DDX_Control(pDX, IDC_TMOC_TRAIL_INC_SPIN, m_trailIncSpin);
    DDX_Text(pDX, IDC_TMOC_SIDE, SideText);
    DDX_Text(pDX, IDC_TMOC_SYMBOL, Symbol);
    DDX_Text(pDX, IDC_TMOC_ACCOUNT, Account);
    DDX_Text(pDX, IDC_TMOC_DEST, Destination);
    DDX_Text(pDX, IDC_TMOC_QTY, Qty);
    DDX_Text(pDX, IDC_TMOC_LEAVES, LeavesQty);
    DDX_CBString(pDX, IDC_TMOC_TYPE, PriceTypeText);
    DDX_Text(pDX, IDC_TMOC_STOP, StopLimitText);
    DDX_CBString(pDX, IDC_TMOC_TIF, TifText);
    DDX_DateTimeCtrl(pDX, IDC_TMOC_GTD, GoodTilDate);
    DDX_Check(pDX, IDC_TMOC_AON, Aon);
    DDX_Check(pDX, IDC_TMOC_DNI, Dni);
    DDX_Check(pDX, IDC_TMOC_DNR, Dnr);
    DDX_Check(pDX, IDC_TMOC_AUTO_TSTP, AutoTstp);
    DDX_Text(pDX, IDC_TMOC_TRAIL_AMT, TrailAmt);
    DDX_Text(pDX, IDC_TMOC_TRAIL_INC, TrailInc);
}

void CTmOrderChangeDlg::SaveOriginalValues()
{
    Original = TmChangeValues{};
    Original.Qty = Qty;
    // The snapshot takes the order's own display quantity, while Values takes DisplayToSend, which
    // ValidateChange sets after a passed check.
    Original.Display = DisplayQty;
    Original.Price = PriceText;
    Original.Account = Account;
    Original.Aon = Aon;
    Original.Dni = Dni;
    Original.Dnr = Dnr;
    Original.AutoTstp = AutoTstp;
    Original.PriceType = PriceTypeText;
    Original.StopLimit = StopLimitText;
    Original.Tif = TifText;
    Original.GoodTilDate = YyyyMmDd(GoodTilDate);
    Original.TrailAmt = TrailAmt;
    Original.TrailInc = TrailInc;
}

// Collects the members, not the live controls, so it is as fresh as the last UpdateData and the
// last assignment of PriceText.
TmChangeValues CTmOrderChangeDlg::Values() const
{
    TmChangeValues v;
    v.Qty = Qty;
    v.Display = DisplayToSend;
    v.Price = PriceText;
    v.Account = Account;
    v.Aon = Aon;
    v.Dni = Dni;
    v.Dnr = Dnr;
    v.AutoTstp = AutoTstp;
    v.PriceType = PriceTypeText;
    v.StopLimit = StopLimitText;
    v.Tif = TifText;
    v.GoodTilDate = YyyyMmDd(GoodTilDate);
    v.TrailAmt = TrailAmt;
    v.TrailInc = TrailInc;
    return v;
}

bool CTmOrderChangeDlg::IsQuantityIncreaseOnly()
{
    // The type list offers "None" for no price type. It is emptied so that it equals the empty
    // type of an order that had none; the member stays empty for the caller afterwards.
    if (PriceTypeText.CompareNoCase(_T("NONE")) == 0)
        PriceTypeText.Empty();
    TmChangeValues v = Values();
    // The no-change test compares the display quantity as the combo showed it.
    v.Display = m_shownDisplay;
    // The member function hides the free function of the same name, so without the :: this would
    // not reach the comparison.
    return ::IsQuantityIncreaseOnly(v, Original);
}

void CTmOrderChangeDlg::CloseForOrder(int recordId)
{
    // The window test keeps EndDialog from being called before the dialog exists. This way out
    // does not pass through OnCancel, so the dialog's position is not remembered.
    if (recordId == RecordId && GetSafeHwnd() != nullptr)
        EndDialog(IDCANCEL);
}

BOOL CTmOrderChangeDlg::OnInitDialog()
{
    // The base call runs DoDataExchange and attaches the control members, so it has to come before
    // any use of them.
    CDialog::OnInitDialog();
    if (m_global != nullptr)
        PositionQty = m_global->Cache.GetPositionQty(CStringA(Symbol), Account, Instrument);
    PlaceDialog();

    // Zero steps are placeholders that SetSteps replaces. The price combo must be created first,
    // because SetSteps, the negative-price setting and FillPriceList all work on it.
    const double steps[4] = {0, 0, 0, 0};
    qel::settings::CreatePriceSpinCombo(*this, m_price, IDC_TMOC_PRICE, IDC_TMOC_PRICE_HOLDER, IDC_TMOC_QTY, steps,
                                        false);
    SetSteps();
    m_display.ResetContent();
    // ValidateChange compares with this exact text to recognise the whole quantity, so the two
    // must stay the same.
    m_display.AddString(_T("Ordr qty"));

    const bool gtdOffered = (OrderOptions & GtdOption) != 0;
    if (gtdOffered) {
        if (TifText == _T("GTD")) {
            const CTime today(m_global != nullptr ? m_global->Now() : _time64(nullptr));
            // Sets a lower limit of today and no upper one, so an order already GTD cannot be
            // given a past date.
            m_gtd.SetRange(&today, nullptr);
        } else {
            GoodTilDate = CTime(m_global != nullptr ? m_global->Now() : _time64(nullptr));
        }
    } else {
        GoodTilDate = CTime(m_global != nullptr ? m_global->Now() : _time64(nullptr));
        m_gtd.ShowWindow(SW_HIDE);
        if (CWnd* label = GetDlgItem(IDC_TMOC_GTD_LABEL))
            label->ShowWindow(SW_HIDE);
    }
    // Price, type and stop limit are left out of this list, so they are not locked by this flag.
    if ((OrderFlags2 & NoTifChangeBit) != 0)
        for (CWnd* control : std::initializer_list<CWnd*>{&m_qty, &m_display, &m_tif, &m_aon, &m_dni, &m_dnr, &m_gtd})
            control->EnableWindow(FALSE);
    if ((OrderFlags2 & NegativePricesBit) != 0) {
        for (CWnd* control : std::initializer_list<CWnd*>{&m_tif, &m_aon, &m_dni, &m_dnr, &m_gtd})
            control->EnableWindow(FALSE);
        // A spread's net price can be below zero, so both price fields must accept a minus sign.
        m_price.m_combo.m_edit.SetNegative(true);
        m_stopLimit.SetNegative(true);
    }

    FillPriceList();
    FillTypeList();
    FillTifList();
    EnableToolTips(TRUE);
    // Runs after the lists are filled: filling resets the combos, and the type and time in force
    // can be selected only once their entries exist.
    UpdateData(FALSE);
    // The flags are tested again because this call would otherwise re-enable a date control that
    // the blocks above disabled.
    m_gtd.EnableWindow(gtdOffered && TifText == _T("GTD") && (OrderFlags2 & (NoTifChangeBit | NegativePricesBit)) == 0);
    m_sideColour = TmSideColour(SideText);
    // A brush object must be free of its old handle before a new one is created in it.
    m_sideBrush.DeleteObject();
    m_sideBrush.CreateSolidBrush(m_sideColour);

    // A quantity of 500 showing 500 selects "Ordr qty"; one of 500 showing 100 gets the text
    // "100".
    if (DisplayQty == Qty)
        m_display.SetCurSel(0);
    else
        m_display.SetWindowText(PlainInteger(DisplayQty));
    CComboBox& prices = m_price.m_combo;
    // A price that is not among the offered words, such as a number, is put in the edit part as
    // plain text.
    const int found = prices.FindStringExact(-1, PriceText);
    if (found >= 0)
        prices.SetCurSel(found);
    else
        prices.SetWindowText(PriceText);
    // Must follow the price text, because the enabling is worked out from what the combo shows.
    UpdateEnabling();
    if (m_focusPrice == 1) {
        prices.SetFocus();
        // FALSE tells Windows that the focus is already set; TRUE would let it move to the first
        // control.
        return FALSE;
    }
    return TRUE;
}

// Picks quantity and price steps by instrument and hands them to the edits. An instrument outside
// the switch keeps steps of 0 and a minimum of 1.
void CTmOrderChangeDlg::SetSteps()
{
    if (m_global == nullptr)
        return;
    const CSettings& s = m_global->Settings;
    int qtyStep = 0, qtyMin = 1;
    double prices[4] = {0, 0, 0, 0};
    switch (Instrument) {
    case 'E':
    case 'X': {
        // A lot of 100 makes both the step and the minimum 100; with no lot size the step comes
        // from the settings and the minimum is 1.
        const int lot = m_global->GetSymbolLotSize(Symbol);
        qtyStep = lot > 0 ? lot : s.QtyInc;
        qtyMin = lot > 0 ? lot : 1;
        // The order here is plain, left/right, Shift, and Shift with left/right, matching the four
        // setters further down.
        const double defaults[4] = {s.PriceInc, s.PriceIncLR, s.PriceIncShift, s.PriceIncLRShift};
        for (int i = 0; i < 4; ++i)
            prices[i] = m_global->CalcPriceForSymbol(Symbol, defaults[i]);
        break;
    }
    case 'F':
        qtyStep = s.QtyInc;
        // Futures get the same tick size for all four steps, so the modifiers make no difference.
        for (double& p : prices)
            p = m_global->GetTickSize(Symbol, s.PriceInc);
        break;
    case 'O':
        qtyStep = s.OptQtyInc;
        prices[0] = s.OptPriceInc;
        prices[1] = s.OptPriceIncLR;
        prices[2] = s.OptPriceIncShift;
        prices[3] = s.OptPriceIncLRShift;
        break;
    default: break;
    }
    m_qty.SetIncAmt(qtyStep);
    m_qty.SetMinAmt(qtyMin);
    m_display.m_edit.SetIncAmt(qtyStep);
    // The display quantity may go down to 0, unlike the order quantity, whose minimum is 1 or the
    // lot.
    m_display.m_edit.SetMinAmt(0);
    m_display.m_edit.SetArrows(true);
    for (CPriceEdit* edit : {&m_price.m_combo.m_edit, &m_stopLimit}) {
        edit->SetIncAmt(prices[0]);
        edit->SetIncAmtLR(prices[1]);
        edit->SetShiftIncAmt(prices[2]);
        edit->SetShiftIncAmtLR(prices[3]);
        edit->SetDecimal(true);
    }
    // The trail fields take just the first step and refuse negatives, even on orders whose price
    // may be negative.
    for (CDoubleEdit* edit : {&m_trailAmt, &m_trailInc}) {
        edit->SetIncAmt(prices[0]);
        edit->SetPrecision(6);
        edit->SetNegative(false);
    }
    for (CSpinButtonCtrl* spin : {static_cast<CSpinButtonCtrl*>(&m_qtySpin), static_cast<CSpinButtonCtrl*>(&m_stopSpin),
                                  static_cast<CSpinButtonCtrl*>(&m_trailAmtSpin),
                                  static_cast<CSpinButtonCtrl*>(&m_trailIncSpin), static_cast<CSpinButtonCtrl*>(&m_price.m_spin)}) {
        spin->SetRange32(0, SpinTop);
        spin->SetPos32(SpinMiddle);
    }
}

void CTmOrderChangeDlg::FillPriceList()
{
    CComboBox& box = m_price.m_combo;
    box.ResetContent();
    // Orders with this flag get two fixed words, whatever the settings list allows.
    if ((OrderFlags2 & NegativePricesBit) != 0) {
        box.AddString(LoadResString(2879));
        box.AddString(LoadResString(3063));
        return;
    }
    const CStringList* list = m_global != nullptr ? &m_global->Settings.PriceList : nullptr;
    // Offers a word only if the settings list holds it. The order of the combo is therefore the
    // order of the calls below, and without a CGlobal nothing is added.
    const auto add = [&](const CString& word) {
        if (list != nullptr && InList(*list, word))
            box.AddString(word);
    };
    for (LPCTSTR word : {_T("(Last)"), _T("(Bid)"), _T("(Ask)")})
        add(word);
    if (Instrument == 'O')
        add(_T("(MidBA)"));
    add(LoadResString(2879));
    add(LoadResString(3063));
    add(LoadResString(2880));
    for (LPCTSTR word : {_T("(YClo)"), _T("(OpB)"), _T("(OpA)")})
        add(word);
    if ((OrderOptions & GtdOption) != 0) {
        add(LoadResString(3065));
        add(LoadResString(3064));
    }
}

void CTmOrderChangeDlg::FillTypeList()
{
    m_type.ResetContent();
    if (m_global == nullptr)
        return;
    const unsigned features = m_global->StationCfg.Features;
    const bool trailingOn = (features & TrailingStopFeature) != 0;
    // The mask requires bit 0x04 set and bit 0x08 clear: flags of 0x04 pass, 0x0C fail.
    const bool serverStop = (features & ServerStopFeature) != 0 && m_global->ServerStop && (OrderFlags & 0x0C) == 4;
    // Same pattern: 0x20000 passes, 0x20008 fails because bit 0x08 is set.
    const bool trailingOrder = (OrderFlags & 0x20008) == 0x20000 && trailingOn;
    const CStringList& types = m_global->Settings.TypeList;
    // At this risk level the list holds one type at most, and stays empty when the server stop
    // does not apply.
    if (m_global->GetStationRiskLevel() == L'L') {
        if (serverStop)
            m_type.AddString(LoadResString(2824));
    } else if (serverStop) {
        m_type.AddString(LoadResString(2824));
        m_type.AddString(LoadResString(2713));
    } else if (trailingOrder) {
        m_type.AddString(LoadResString(2714));
    } else {
        // Only this branch filters by the settings' type list; the stop branches above add their
        // types regardless of it.
        for (UINT id : {2823u, 2712u, 3064u})
            if (InList(types, LoadResString(id)))
                m_type.AddString(LoadResString(id));
        // Offered for symbols ending in ".JP" without asking the settings list.
        if (Symbol.Right(3) == _T(".JP"))
            m_type.AddString(_T("FUNARI"));
        m_type.AddString(_T("None"));
    }
}

void CTmOrderChangeDlg::FillTifList()
{
    m_tif.ResetContent();
    if (m_global == nullptr)
        return;
    // At this risk level DAY is the sole choice, and neither the settings nor the GTD option can
    // add to it.
    if (m_global->GetStationRiskLevel() == L'L') {
        m_tif.AddString(_T("DAY"));
        return;
    }
    // The standard codes the settings allow, in their fixed order; "GTD"
    // only with the station's order option.
    m_global->FillTifCombo(m_tif);
    if ((OrderOptions & GtdOption) != 0 && InList(m_global->Settings.TifList, _T("GTD")))
        m_tif.AddString(_T("GTD"));
}

// Reads the live window text, since PriceText is not refreshed until Send.
CString CTmOrderChangeDlg::PriceComboText() const { return WindowTextOf(m_price.m_combo); }

void CTmOrderChangeDlg::UpdateEnabling()
{
    // Commands can arrive while there is no window to update.
    if (GetSafeHwnd() == nullptr)
        return;
    const CString price = Trimmed(PriceComboText());
    const CString type = Trimmed(qel::settings::ComboText(m_type));
    // A price type goes with a number or a parenthesised expression; a price word such as "MKT"
    // closes the type list.
    EnableControl(m_type, IsNumericPriceText(price));
    EnableControl(m_stopLimit, IsStopLimitType(type));
    // A trailing stop reuses the price and stop limit fields for its amount and increment, so the
    // labels change with the type.
    const bool trailingType = type == _T("T-STP");
    SetDlgItemText(IDC_TMOC_PRICE_LABEL, trailingType ? _T("Trail amount:") : _T("Price:"));
    SetDlgItemText(IDC_TMOC_STOP_LABEL, trailingType ? _T("Trail inc:") : _T("Stp Lmt price:"));
    const bool trailingOn = m_global != nullptr && (m_global->StationCfg.Features & TrailingStopFeature) != 0;
    const bool equity = Instrument == 'E';
    EnableControl(m_autoTstp, equity && !trailingType && trailingOn);
    // The separate trail fields open only for equities, with the station feature on, the box
    // checked and a type other than "T-STP". ValidateChange passes their enabled state on to the
    // check.
    const bool autoTrail = equity && !trailingType && trailingOn && m_autoTstp.GetCheck() == BST_CHECKED;
    for (CWnd* control : std::initializer_list<CWnd*>{&m_trailAmt, &m_trailAmtSpin, &m_trailInc, &m_trailIncSpin})
        EnableControl(*control, autoTrail);
}

void CTmOrderChangeDlg::OnTypeChosen()
{
    const CString type = Trimmed(qel::settings::ComboText(m_type));
    // Clears a stop limit left from an earlier type, so it does not go out with a type that has
    // none.
    if (!IsStopLimitType(type))
        m_stopLimit.SetWindowText(CString());
    EnableControl(m_stopLimit, IsStopLimitType(type));
}

void CTmOrderChangeDlg::OnPriceChosen()
{
    CComboBox& box = m_price.m_combo;
    // During CBN_SELCHANGE the edit part still shows the old text, so the new choice is read from
    // the list.
    const int sel = box.GetCurSel();
    CString chosen;
    if (sel >= 0)
        box.GetLBText(sel, chosen);
    // The separate empty test is needed because IsNumericPriceText accepts empty text. "(Bid)"
    // keeps the type and stop limit; a price word or no selection clears both.
    if (!IsNumericPriceText(chosen) || chosen.IsEmpty()) {
        m_type.SetCurSel(-1);
        m_stopLimit.SetWindowText(CString());
    }
}

void CTmOrderChangeDlg::OnTifChosen()
{
    const bool gtd = qel::settings::ComboText(m_tif) == _T("GTD");
    // Leaving GTD puts the date back to now, so a date picked earlier does not linger in the
    // disabled control.
    if (!gtd)
        m_gtd.SetTime(CTime(m_global != nullptr ? m_global->Now() : _time64(nullptr)));
    m_gtd.EnableWindow(gtd);
}

BOOL CTmOrderChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam with a high word of 1 marks an accelerator command. Special hot key ids are
    // all consumed here, but only the quantity focus acts and sets m_hotKeyTaken, which HandleKey
    // reads to decide whether the key is used up.
    if (lParam == 0 && HIWORD(wParam) == 1 && TmSpecialHotKeyAction(static_cast<int>(LOWORD(wParam))) >= 0) {
        m_hotKeyTaken = TmSpecialHotKeyAction(static_cast<int>(LOWORD(wParam))) == QtyFocusAction;
        if (m_hotKeyTaken)
            m_qty.SetFocus();
        return TRUE;
    }
    const BOOL handled = CDialog::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == CBN_SELCHANGE) {
        if (id == IDC_TMOC_TYPE)
            OnTypeChosen();
        else if (id == IDC_TMOC_PRICE || id == CPriceSpinCombo::IdCombo)
            OnPriceChosen();
        else if (id == IDC_TMOC_TIF)
            OnTifChosen();
    }
    // Runs after each ordinary command, so typing in a field or clicking a box refreshes the
    // enabling as well as a new selection does.
    UpdateEnabling();
    return handled;
}

HBRUSH CTmOrderChangeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IDC_TMOC_SIDE && m_sideBrush.GetSafeHandle() != nullptr) {
        pDC->SetTextColor(RGB(255, 255, 255));
        // The brush fills the field, but the cells behind the letters use the background colour,
        // so both must match.
        pDC->SetBkColor(m_sideColour);
        // Windows uses the brush after this returns, which is why it is a member and not a local.
        return static_cast<HBRUSH>(m_sideBrush);
    }
    return brush;
}

// ------------------------------------------------------------- spins

void CTmOrderChangeDlg::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const int direction = SpinUpDelta(pNMHDR) > 0 ? 1 : -1;
    const int toOpen = m_global != nullptr ? m_global->Settings.QtyToOpen : 0;
    // The position goes in as a magnitude: a short of -300 counts as 300.
    m_qty.IncrementQty(direction, PositionQty != 0 ? std::abs(PositionQty) : 0, toOpen);
    *pResult = 0;
}

void CTmOrderChangeDlg::OnStopSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_stopLimit.IncrementPrice(SpinUpDelta(pNMHDR) > 0 ? 1 : -1, true, false, false);
    *pResult = 0;
}

void CTmOrderChangeDlg::OnTrailAmtSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_trailAmt.IncrementAmt(SpinUpDelta(pNMHDR) > 0 ? 1 : -1);
    *pResult = 0;
}

void CTmOrderChangeDlg::OnTrailIncSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_trailInc.IncrementAmt(SpinUpDelta(pNMHDR) > 0 ? 1 : -1);
    *pResult = 0;
}

// ------------------------------------------------------------- keys

void CTmOrderChangeDlg::SetQuantity(int qty)
{
    m_qty.SetWindowText(PlainInteger(qty));
}

// Returns true when the key is used up, which stops PreTranslateMessage from passing it to the
// dialog. The order of the tests matters: hot keys come first, then shifted keypad keys, Enter,
// Ctrl combinations and plain keypad digits.
bool CTmOrderChangeDlg::HandleKey(const MSG& msg)
{
    // The table's "Switch focus to the quantity field"; other hot keys leave
    // the key to the dialog.
    m_hotKeyTaken = false;
    MSG offered = msg;
    if (OfferKeyToHotKeys(*this, offered) && m_hotKeyTaken)
        return true;
    if (m_global == nullptr || (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN))
        return false;
    const CSettings& s = m_global->Settings;
    // Bit 30 is the previous key state, set when the key was already down, as in auto-repeat.
    const bool repeat = (msg.lParam & (1 << 30)) != 0;
    // The focus normally sits in the combo's inner edit, a child window, so comparing with the
    // combo's own handle is not enough.
    const bool inDisplay = msg.hwnd == m_display.GetSafeHwnd() || ::IsChild(m_display.GetSafeHwnd(), msg.hwnd);
    const bool shift = m_global->IsKeyHeld(VK_SHIFT);
    const bool ctrl = m_global->IsKeyHeld(VK_CONTROL);
    const int units = s.QuickOEQtyUnits;
    const UINT key = static_cast<UINT>(msg.wParam);

    // The keypad keys that Shift turns into navigation keys.
    if (s.NumPadQty && s.QuickOeQty && s.QuickOEShiftThousands && m_global->IsNumLockOn() && !inDisplay &&
        (msg.lParam & KeyExtendedBit) == 0) {
        struct Pad {
            UINT key;
            int digit;
        };
        // With Num Lock on, Shift and keypad 3 arrive as VK_NEXT, which maps back to digit 3. The
        // real Page Down key carries the extended bit and never gets here.
        static constexpr Pad pads[] = {{VK_INSERT, 0}, {VK_END, 1},   {VK_DOWN, 2},  {VK_NEXT, 3},
                                       {VK_LEFT, 4},   {VK_CLEAR, 5}, {VK_RIGHT, 6}, {VK_HOME, 7},
                                       {VK_UP, 8},     {VK_PRIOR, 9}};
        for (const Pad& pad : pads)
            if (pad.key == key) {
                // Passes true instead of `shift`, because Windows reports Shift as up while it
                // turns the digit into a navigation key.
                SetQuantity(KeypadQuantity(pad.digit, units, true));
                return true;
            }
    }
    if (key == VK_RETURN && !repeat) {
        const bool keypad = (msg.lParam & KeyExtendedBit) != 0;
        CWnd* send = GetDlgItem(IDC_TMOC_SEND);
        const bool sendFocused = send != nullptr && CWnd::GetFocus() == send;
        // The two Enter keys have separate rules: the keypad one obeys TransmitKey, the main one
        // needs Ctrl, EnterXmit or the focus on Send.
        if ((keypad && s.TransmitKey) || (!keypad && (ctrl || s.EnterXmit || sendFocused)))
            OnSend();
        // A first press is consumed even when it does not send, so Enter in a field does nothing.
        return true;
    }
    if (ctrl && (key == VK_TAB || key == VK_LEFT || key == VK_RIGHT)) {
        // Ctrl+Right and Ctrl+Tab go forward, Ctrl+Left and Ctrl+Shift+Tab go back; Shift makes no
        // difference to the arrows.
        if (key == VK_RIGHT || (key == VK_TAB && !shift))
            m_global->Services.FocusNextWindow(nullptr, m_frame, 0, false);
        else
            m_global->Services.FocusPrevWindow(nullptr, m_frame);
        return true;
    }
    // Pressing Ctrl empties the field, and digits typed while it is held are appended below: Ctrl
    // with 2, 5, 0 gives 250. The repeat test is essential, because auto-repeat of Ctrl would wipe
    // the digits already entered.
    if (key == VK_CONTROL && !repeat && s.NumPadQty && s.QuickOeQty && s.QuickOEExactQty && !inDisplay) {
        m_qty.SetWindowText(CString());
        return true;
    }
    if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9 && s.NumPadQty && !inDisplay) {
        const int digit = static_cast<int>(key - VK_NUMPAD0);
        if (s.QuickOeQty) {
            if (ctrl && s.QuickOEExactQty)
                m_qty.SetWindowText(WindowTextOf(m_qty) + CGlobal::GetDigitText(digit));
            else
                SetQuantity(KeypadQuantity(digit, units, s.QuickOEShiftThousands && shift));
            return true;
        }
        // With quick quantities off, the first digit typed in another field moves to the quantity
        // and replaces it. Once the focus is there, the edit receives the digits itself.
        if (CWnd::GetFocus() != &m_qty) {
            m_qty.SetFocus();
            m_qty.SetWindowText(CGlobal::GetDigitText(digit));
            // Leaves nothing selected, so the next digit does not overwrite the first.
            m_qty.SetSel(-1, -1);
            return true;
        }
    }
    return false;
}

BOOL CTmOrderChangeDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != nullptr && HandleKey(*pMsg))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------- Send

bool CTmOrderChangeDlg::ValidateChange()
{
    // Fails when a field's text cannot be converted, such as letters in a numeric field; the
    // members are then not checked further.
    if (!UpdateData(TRUE))
        return false;
    // Must follow UpdateData and precede Values, since the exchange does not cover the price.
    PriceText = Trimmed(PriceComboText());
    TmChangeValues values = Values();
    TmChangeContext context;
    context.LeavesQty = LeavesQty;
    context.DisplayText = WindowTextOf(m_display);
    context.RealDest = m_global != nullptr ? m_global->GetRealDestination(Destination, Instrument) : Destination;
    context.EquityDest = m_global != nullptr ? m_global->GetRealDestination(Destination, 'E') : Destination;
    context.OrderFlags2 = OrderFlags2;
    context.TrailAmtEnabled = m_trailAmt.IsWindowEnabled() != FALSE;
    context.TrailIncEnabled = m_trailInc.IsWindowEnabled() != FALSE;
    const TmChangeCheck check = CheckOrderChange(values, context, Original);
    // Takes the texts as `values` holds them after the check, on refusal too. The controls are not
    // redrawn from them.
    PriceText = values.Price;
    Account = values.Account;
    TifText = values.Tif;
    PriceTypeText = values.PriceType;
    StopLimitText = values.StopLimit;
    // "Ordr qty" on an order that showed its whole quantity is no change of
    // the display, also when the quantity goes up.
    const bool wholeQty = Trimmed(context.DisplayText) == _T("Ordr qty") && Original.Display == Original.Qty;
    // An order of 500 showing 500, raised to 800 with "Ordr qty" still chosen, keeps 500 here, so
    // IsQuantityIncreaseOnly sees no display change.
    m_shownDisplay = wholeQty ? Original.Display : values.Display;
    if (!check.ok()) {
        // The box is shown before the focus is set, since it takes the focus while open and would
        // undo an earlier SetFocus.
        ShowAppMessageBox(this, check.Message, _T("Order Change"), MB_OK | MB_ICONWARNING);
        CWnd* focus = nullptr;
        switch (check.Field) {
        case TmChangeField::Quantity: focus = &m_qty; break;
        case TmChangeField::Display: focus = &m_display; break;
        case TmChangeField::Price: focus = &m_price.m_combo; break;
        case TmChangeField::Tif: focus = &m_tif; break;
        case TmChangeField::StopLimit: focus = &m_stopLimit; break;
        case TmChangeField::TrailAmt: focus = &m_trailAmt; break;
        case TmChangeField::TrailInc: focus = &m_trailInc; break;
        case TmChangeField::None: break;
        }
        if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
            focus->SetFocus();
        return false;
    }
    // Set only on success, so a refused Send leaves the previous value in place.
    DisplayToSend = check.DisplayToSend;
    return true;
}

void CTmOrderChangeDlg::OnSend()
{
    if (!ValidateChange())
        return;
    // The position must be read while the dialog's window still exists.
    RememberPosition();
    EndDialog(IDOK);
}

void CTmOrderChangeDlg::OnCancel()
{
    RememberPosition();
    EndDialog(IDCANCEL);
}

void CTmOrderChangeDlg::PlaceDialog()
{
    CSingleMonitorView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    // A negative saved coordinate counts as no saved position and centres the dialog. The zero
    // width and height are ignored because of SWP_NOSIZE.
    if (view != nullptr && view->Settings.OcDlgPos.x >= 0 && view->Settings.OcDlgPos.y >= 0)
        SetWindowPos(nullptr, view->Settings.OcDlgPos.x, view->Settings.OcDlgPos.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        CenterWindow();
}

void CTmOrderChangeDlg::RememberPosition()
{
    CSingleMonitorView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    if (view == nullptr || GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    // Gives screen coordinates, the same ones PlaceDialog hands to SetWindowPos at the next
    // opening.
    GetWindowRect(&rect);
    view->Settings.OcDlgPos = POINT{rect.left, rect.top};
}
