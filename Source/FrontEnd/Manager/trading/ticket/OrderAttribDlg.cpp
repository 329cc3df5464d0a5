/*
 * Shows one order's extra values and takes them back as a whole or not at all. The constructor
 * stamps both times, OnInitDialog writes the members into the controls, and two check boxes drive
 * further enabling through UpdateEnabling. OnOK ends the dialog after TakeValues has parsed the
 * number fields, applied the rules and stored the results; the rules come first, so a refused OK
 * leaves the value members as they were. Cancel and the close box leave them alone too, but store
 * the position. A control's enabled state doubles as the sign that its rule applies.
 */
#include "FrontEnd/Manager/trading/ticket/OrderAttribDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"
#include "Platform/Gui/Resource.h"

#include <initializer_list>

QEL_USE_RESOURCES(Ticket);

using namespace qel::levelone;

namespace {

enum : UINT {
    IDS_CAPTION = 3513,         // "Order Attributes"
    IDS_TSES = 3407,            // "TSES"
    IDS_DISPLAY_LOTS = 3512,    // "Quantity to display must be a multiple of 100."
    IDS_NO_PEG_TYPE = 3684,     // "Please select a pegging type."
    IDS_NEG_DISCRETION = 3515,  // "Price discretion cannot be a negative number."
    IDS_NEG_LIMIT = 3516,       // "Limit price cannot be a negative number."
    IDS_TRAIL_AMT = 3517,       // "Trail amount must be greater than zero."
    IDS_NEG_TRAIL_INC = 3518,   // "Trail increment cannot be a negative number."
    IDS_ALL_OR_NONE = 2913,     // "All or None"
    IDS_BROKER_LABEL = 6100,    // "Locate broker:"
    IDS_QTY_LABEL = 6095,       // "Locate qty:"
    IDS_TIME_LABEL = 6097,      // "Locate time:"
    IDS_PEG_PRIMARY = 6538,     // "Primary", then "Market", "Mid Market", "Best"
    IDS_PEG_MARKET = 6539,
};

constexpr unsigned LocateEntryRight = 0x40;   // Features2
// Spins start halfway through their range, 16383 of 32767, so there is room to step both ways. The
// position is no quantity or price: the handlers step the text of the field.
constexpr int SpinMiddle = 16383;
constexpr int SpinTop = 32767;
constexpr int QtySpinStep = 100;

CString PriceText(double value)
{
    return value == 0 ? CString(_T("0")) : DoubleToString(value, false);
}

double PriceOf(const CWnd& edit)
{
    CString text = WindowText(edit);
    text.Trim();
    return StringToDouble(text);
}

// The zero result, here and in the two steppers below, lets the spin carry out its own position
// change.
void StepPrice(NMHDR* header, LRESULT* result, CPriceEdit& edit)
{
    edit.IncrementPrice(SpinUpDelta(header), true, false, false);
    *result = 0;
}

void StepAmount(NMHDR* header, LRESULT* result, CDoubleEdit& edit)
{
    if (const int direction = SpinUpDirection(header))
        edit.IncrementAmt(direction);
    *result = 0;
}

void StepQty(NMHDR* header, LRESULT* result, CSkinQtyEdit& edit)
{
    edit.IncrementQty(SpinUpDelta(header), QtySpinStep, QtySpinStep);
    *result = 0;
}

} // namespace

// Left and top belong to the screen, right and bottom do not: on a screen from 0 to 1920, x = 1919
// lies on it and x = 1920 does not. Just the corner is tested, not the dialog's size.
bool LiesOnScreen(POINT corner, const RECT& screen)
{
    return corner.x >= screen.left && corner.x < screen.right && corner.y >= screen.top && corner.y < screen.bottom;
}

COrderAttribDlg::COrderAttribDlg(CGlobal& global, CWnd* opener) : COrderAttribDlg(global, opener, IDD) {}

COrderAttribDlg::COrderAttribDlg(CGlobal& global, CWnd* opener, UINT templateId)
    : CDialog(templateId, opener), NoPegTypeText(LoadResString(IDS_NO_PEG_TYPE)), m_global(global)
{
    // The template's spins and time pickers.
    InitCommonControls();
    // Seconds on this machine's clock plus two corrections: a delta of 2 and an offset of 3600
    // give a time 3602 seconds ahead. Taken at construction, so an opener that sets the times
    // before the run replaces them.
    const CTime serverNow(_time64(nullptr) + global.ServerTimeDelta + global.TimeZoneOffset);
    ReceivedTime = serverNow;
    LocateTime = serverNow;
}

BEGIN_MESSAGE_MAP(COrderAttribDlg, CDialog)
    ON_WM_CLOSE()
    ON_CONTROL(CBN_SELCHANGE, IDC_OA_PEG_TYPE, &COrderAttribDlg::OnPegTypeChange)
    ON_CONTROL(BN_CLICKED, IDC_OA_RECEIVED_SET, &COrderAttribDlg::OnReceivedSetClicked)
    ON_CONTROL(BN_CLICKED, IDC_OA_AUTO_TRAIL, &COrderAttribDlg::OnAutoTrailClicked)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_DISPLAY_SPIN, &COrderAttribDlg::OnDisplaySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_LOCATE_QTY_SPIN, &COrderAttribDlg::OnLocateQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_PEG_DIFF_SPIN, &COrderAttribDlg::OnPegDiffSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_DISCRETION_SPIN, &COrderAttribDlg::OnDiscretionSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_LIMIT_SPIN, &COrderAttribDlg::OnLimitSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_TRAIL_AMT_SPIN, &COrderAttribDlg::OnTrailAmtSpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_OA_TRAIL_INC_SPIN, &COrderAttribDlg::OnTrailIncSpin)
END_MESSAGE_MAP()

void COrderAttribDlg::DoDataExchange(CDataExchange* pDX)
{
    // Binds controls and moves no values; those travel by hand in OnInitDialog and TakeValues.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OA_DISPLAY, m_display);
    DDX_Control(pDX, IDC_OA_DISPLAY_SPIN, m_displaySpin);
    DDX_Control(pDX, IDC_OA_MIN_QTY, m_minQty);
    DDX_Control(pDX, IDC_OA_PEG_TYPE, m_pegType);
    DDX_Control(pDX, IDC_OA_PEG_DIFF, m_pegDiff);
    DDX_Control(pDX, IDC_OA_PEG_DIFF_SPIN, m_pegDiffSpin);
    DDX_Control(pDX, IDC_OA_DISCRETION, m_discretion);
    DDX_Control(pDX, IDC_OA_DISCRETION_SPIN, m_discretionSpin);
    DDX_Control(pDX, IDC_OA_LIMIT, m_limit);
    DDX_Control(pDX, IDC_OA_LIMIT_SPIN, m_limitSpin);
    DDX_Control(pDX, IDC_OA_RECEIVED_SET, m_receivedSet);
    DDX_Control(pDX, IDC_OA_RECEIVED, m_received);
    DDX_Control(pDX, IDC_OA_LOCATE_BROKER, m_locateBroker);
    DDX_Control(pDX, IDC_OA_LOCATE_QTY, m_locateQty);
    DDX_Control(pDX, IDC_OA_LOCATE_QTY_SPIN, m_locateQtySpin);
    DDX_Control(pDX, IDC_OA_LOCATE_TIME, m_locateTime);
    DDX_Control(pDX, IDC_OA_AUTO_TRAIL, m_autoTrail);
    DDX_Control(pDX, IDC_OA_TRAIL_AMT, m_trailAmt);
    DDX_Control(pDX, IDC_OA_TRAIL_AMT_SPIN, m_trailAmtSpin);
    DDX_Control(pDX, IDC_OA_TRAIL_INC, m_trailInc);
    DDX_Control(pDX, IDC_OA_TRAIL_INC_SPIN, m_trailIncSpin);
}

BOOL COrderAttribDlg::OnInitDialog()
{
    // Has to come first: it runs the data exchange that attaches the control members used below.
    CDialog::OnInitDialog();
    const CSettings& settings = m_global.Settings;
    // Resolved in place, because OnPegTypeChange and TakeValues compare this member with real
    // destination names.
    Destination = m_global.GetRealDestination(Destination, _T('E'));
    PlaceDialog();

    SetDlgItemText(IDC_OA_LOCATE_BROKER_LABEL, LoadResString(IDS_BROKER_LABEL));
    SetDlgItemText(IDC_OA_LOCATE_QTY_LABEL, LoadResString(IDS_QTY_LABEL));
    SetDlgItemText(IDC_OA_LOCATE_TIME_LABEL, LoadResString(IDS_TIME_LABEL));

    m_minQty.AddString(LoadResString(IDS_ALL_OR_NONE));
    m_minQty.SetWindowText(MinQtyText);
    // Emptied in every case and filled again below for a pegged price alone.
    m_pegType.ResetContent();
    for (CSkinQtyEdit* qty : {&m_display, &m_locateQty}) {
        qty->SetIncAmt(settings.QtyInc);
        // 0 is a quantity here: no display, no locate.
        qty->SetMinAmt(0);
    }
    m_display.SetWindowText(FormatInteger(DisplayQty));
    m_locateQty.SetWindowText(FormatInteger(LocateQty));
    // The default broker is offered in the list; the field itself shows LocateBroker, even when
    // that is empty.
    if (!settings.DefLocateBroker.IsEmpty())
        m_locateBroker.AddString(settings.DefLocateBroker);
    m_locateBroker.SetWindowText(LocateBroker);

    m_limit.SetPrecision(6);
    // Stepped down, an amount stops at 0; only the peg difference goes below.
    for (CDoubleEdit* amount : {&m_pegDiff, &m_discretion, &m_trailAmt, &m_trailInc}) {
        amount->SetPrecision(6);
        amount->SetIncAmt(settings.PriceInc);
    }
    m_pegDiff.SetNegative(true);
    m_pegDiff.SetWindowText(PriceText(PegDiff));
    m_discretion.SetWindowText(PriceText(Discretion));
    m_limit.SetWindowText(PriceText(LimitPrice));
    m_trailAmt.SetWindowText(PriceText(TrailAmt));
    m_trailInc.SetWindowText(PriceText(TrailInc));
    for (CSpinButtonCtrl* spin : {&m_displaySpin, &m_locateQtySpin, &m_pegDiffSpin, &m_discretionSpin, &m_limitSpin,
                                  &m_trailAmtSpin, &m_trailIncSpin}) {
        spin->SetRange32(0, SpinTop);
        spin->SetPos32(SpinMiddle);
    }

    // A disabled discretion also escapes its check in TakeValues.
    EnableControl(m_discretion, !MarketPrice);
    EnableControl(m_discretionSpin, !MarketPrice);
    for (CWnd* peg : std::initializer_list<CWnd*>{&m_pegType, &m_pegDiff, &m_pegDiffSpin, &m_limit, &m_limitSpin})
        EnableControl(*peg, PegPrice);
    if (PegPrice) {
        // The four types have consecutive ids, 6538 to 6541, so their strings must stay together
        // and in list order. PegType is matched by text and has to carry the loaded wording.
        for (UINT id = IDS_PEG_PRIMARY; id < IDS_PEG_PRIMARY + 4; ++id)
            m_pegType.AddString(LoadResString(id));
        SelectExact(m_pegType, PegType);
    }
    // Without this right the locate values are shown but cannot be edited; TakeValues still reads
    // them back.
    const bool locates = (m_global.StationCfg.Features2 & LocateEntryRight) != 0;
    for (CWnd* locate : std::initializer_list<CWnd*>{&m_locateBroker, &m_locateQty, &m_locateQtySpin, &m_locateTime})
        EnableControl(*locate, locates);

    m_received.SetTime(ReceivedTime);
    m_locateTime.SetTime(LocateTime);
    SetCheck(m_receivedSet, ReceivedTimeSet);
    // An AutoTrail set by the opener counts only with TrailAllowed; otherwise the box starts clear
    // and OK returns false for it.
    SetCheck(m_autoTrail, TrailAllowed && AutoTrail);
    EnableControl(m_autoTrail, TrailAllowed);
    // Reads the two boxes, so it must follow the SetCheck calls.
    UpdateEnabling();
    return TRUE;
}

void COrderAttribDlg::PlaceDialog()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    // The virtual screen's origin is negative with a monitor left of or above the primary one, so
    // the far edges are origin plus size: left -1920 and width 3840 give right 1920.
    const RECT screen{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    // The flag is needed beside the corner, since -1, -1 can be a real place on a second monitor.
    // A corner that is no longer on the screen, say after a monitor was removed, falls back to
    // centring instead of opening out of view.
    if (Placed && LiesOnScreen(Position, screen))
        SetWindowPos(nullptr, Position.x, Position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    else
        CenterWindow();
}

void COrderAttribDlg::RememberPosition()
{
    // Without a window there is no place to read, and the earlier position stays.
    if (GetSafeHwnd() == nullptr)
        return;
    CRect rect;
    GetWindowRect(&rect);
    Position = POINT{rect.left, rect.top};
    Placed = true;
}

void COrderAttribDlg::UpdateEnabling()
{
    const bool trailing = TrailAllowed && IsChecked(m_autoTrail);
    for (CWnd* trail : std::initializer_list<CWnd*>{&m_trailAmt, &m_trailAmtSpin, &m_trailInc, &m_trailIncSpin})
        EnableControl(*trail, trailing);
    EnableControl(m_received, IsChecked(m_receivedSet));
}

void COrderAttribDlg::OnReceivedSetClicked()
{
    UpdateEnabling();
}

void COrderAttribDlg::OnAutoTrailClicked()
{
    UpdateEnabling();
}

void COrderAttribDlg::OnPegTypeChange()
{
    // For other destinations a new peg type leaves the typed difference alone.
    if (!PegPrice || Destination != _T("NASDAQ"))
        return;
    const bool market = qel::levelone::ListText(m_pegType) == LoadResString(IDS_PEG_MARKET);
    // Replaces whatever difference was there: one cent for "Market", 0 for the other types.
    m_pegDiff.SetWindowText(market ? QuoteToString(0.01, false, 2, 0, false, false) : CString(_T("0")));
}

void COrderAttribDlg::OnDisplaySpin(NMHDR* pNMHDR, LRESULT* pResult) { StepQty(pNMHDR, pResult, m_display); }
void COrderAttribDlg::OnLocateQtySpin(NMHDR* pNMHDR, LRESULT* pResult) { StepQty(pNMHDR, pResult, m_locateQty); }
void COrderAttribDlg::OnPegDiffSpin(NMHDR* pNMHDR, LRESULT* pResult) { StepAmount(pNMHDR, pResult, m_pegDiff); }
void COrderAttribDlg::OnDiscretionSpin(NMHDR* pNMHDR, LRESULT* pResult) { StepAmount(pNMHDR, pResult, m_discretion); }
void COrderAttribDlg::OnLimitSpin(NMHDR* pNMHDR, LRESULT* pResult) { StepPrice(pNMHDR, pResult, m_limit); }
void COrderAttribDlg::OnTrailAmtSpin(NMHDR* pNMHDR, LRESULT* pResult) { StepAmount(pNMHDR, pResult, m_trailAmt); }
void COrderAttribDlg::OnTrailIncSpin(NMHDR* pNMHDR, LRESULT* pResult) { StepAmount(pNMHDR, pResult, m_trailInc); }

bool COrderAttribDlg::Refuse(const CString& text, CWnd& field)
{
    // The field is focused after the box has closed. The result is false throughout, so a check
    // can show its text and fail in one return statement.
    ShowAppMessageBox(this, text, LoadResString(IDS_CAPTION), MB_OK | MB_ICONWARNING);
    if (field.GetSafeHwnd() != nullptr)
        field.SetFocus();
    return false;
}

void COrderAttribDlg::OnOK()
{
    // A refusal keeps the dialog open with the trader's entries still in the fields.
    if (!TakeValues())
        return;
    // Before EndDialog, while the window is still there to measure.
    RememberPosition();
    EndDialog(IDOK);
}

bool COrderAttribDlg::FieldsParse()
{
    // Each number field as the standard exchange reads it, in the dialog's
    // order: an emptied or malformed one is refused on its own field.
    int quantity = 0;
    double number = 0;
    // Both variables are scratch, overwritten by each field; what counts is whether the exchange
    // succeeds. Enabling is not considered, so a disabled field must hold a number too. TakeValues
    // then reads the texts again through the fields' own conversions.
    return qel::gui::RunDataExchange(this, TRUE, [&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_OA_DISPLAY, quantity);
        for (int id : {IDC_OA_PEG_DIFF, IDC_OA_DISCRETION, IDC_OA_LIMIT})
            DDX_Text(pDX, id, number);
        DDX_Text(pDX, IDC_OA_LOCATE_QTY, quantity);
        for (int id : {IDC_OA_TRAIL_AMT, IDC_OA_TRAIL_INC})
            DDX_Text(pDX, id, number);
    }) != FALSE;
}

bool COrderAttribDlg::TakeValues()
{
    if (!FieldsParse())
        return false;
    const int display = m_display.QtyToNum(WindowText(m_display));
    // These two destinations take any display quantity. Elsewhere 250 leaves a remainder of 50 and
    // is refused, while 300 passes, and so does 0, which means no display.
    const bool anyDisplay = Destination == _T("BRUT") || Destination == LoadResString(IDS_TSES);
    if (!anyDisplay && display % 100 != 0)
        return Refuse(LoadResString(IDS_DISPLAY_LOTS), m_display);
    // The list is enabled for a pegged price alone, so other orders are not asked for a type.
    if (m_pegType.IsWindowEnabled() && qel::levelone::ListText(m_pegType).IsEmpty())
        return Refuse(NoPegTypeText, m_pegType);
    // The peg difference has no such check, as it may be negative.
    if (m_discretion.IsWindowEnabled() && PriceOf(m_discretion) < 0)
        return Refuse(LoadResString(IDS_NEG_DISCRETION), m_discretion);
    if (m_limit.IsWindowEnabled() && PriceOf(m_limit) < 0)
        return Refuse(LoadResString(IDS_NEG_LIMIT), m_limit);
    // Stricter than its neighbours: a trail amount of 0 is refused, an increment of 0 is accepted.
    // Both apply only while the trailing box is ticked.
    if (m_trailAmt.IsWindowEnabled() && !(PriceOf(m_trailAmt) > 0))
        return Refuse(LoadResString(IDS_TRAIL_AMT), m_trailAmt);
    if (m_trailInc.IsWindowEnabled() && PriceOf(m_trailInc) < 0)
        return Refuse(LoadResString(IDS_NEG_TRAIL_INC), m_trailInc);

    // The rules have passed and the members change from here on. Disabled fields are read as well,
    // so their members take what the field shows.
    DisplayQty = display;
    MinQtyText = WindowText(m_minQty);
    MinQtyText.Trim();
    // A typed minimum is read as the quantity fields read theirs: the
    // user's thousands separators left out.
    MinQty = MinQtyText == LoadResString(IDS_ALL_OR_NONE) ? -1 : m_display.QtyToNum(MinQtyText);
    PegType = qel::levelone::ListText(m_pegType);
    PegDiff = PriceOf(m_pegDiff);
    Discretion = PriceOf(m_discretion);
    LimitPrice = PriceOf(m_limit);
    ReceivedTimeSet = IsChecked(m_receivedSet);
    CTime chosen;
    // A picker that reports no valid time leaves the member as it was. The time is stored even
    // with the box clear; ReceivedTimeSet tells the two cases apart.
    if (m_received.GetTime(chosen) == GDT_VALID)
        ReceivedTime = chosen;
    LocateBroker = WindowText(m_locateBroker);
    LocateBroker.Trim();
    LocateQty = m_locateQty.QtyToNum(WindowText(m_locateQty));
    if (m_locateTime.GetTime(chosen) == GDT_VALID)
        LocateTime = chosen;
    AutoTrail = IsChecked(m_autoTrail);
    // Stored even when the box is clear, in which case the trailing rules above were skipped.
    TrailAmt = PriceOf(m_trailAmt);
    TrailInc = PriceOf(m_trailInc);
    return true;
}

void COrderAttribDlg::OnCancel()
{
    // Cancelling drops the entries but still keeps the place for the next run.
    RememberPosition();
    EndDialog(IDCANCEL);
}

void COrderAttribDlg::OnClose()
{
    // The close box takes the virtual OnCancel, so a derived dialog's override covers both ways
    // out.
    OnCancel();
}
