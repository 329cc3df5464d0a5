// The ladder's "Order Change" and "Order Confirmation" dialogs.
#include "FrontEnd/Manager/trading/ladder/DomeDialogs.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/settings/SettingsPageSupport.h"
#include "FrontEnd/Manager/core/app/text/DisplayTexts.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/trading/ladder/DomeFormText.h"
#include "FrontEnd/Manager/trading/ladder/DomeIds.h"
#include "FrontEnd/Manager/trading/ladder/DomeView.h"
#include "FrontEnd/Manager/trading/ticket/LevelThemes.h"
#include "FrontEnd/Manager/trading/orders/TmOrderChange.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Afx.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinCtrl.h"

// GuiCodes.h, whose price-type name clashes with the protocol's.
CString QelGuiOrderSideCodeToString(TCHAR code);

using namespace dome;

namespace {

constexpr UINT IdsStop = 2823, IdsStopLimit = 2712, IdsShortStopLimit = 2713, IdsNone = 2701;
constexpr UINT PriceWords[] = {2702, 2703, 2704, 2879, 3065}; // (Last) (Bid) (Ask) MKT MTL
constexpr UINT IdSend = 1002, IdReverse = 1367, IdOrderLine = 1051;
const wchar_t* const ChangeCaption = L"Order Change";

// Of the words in PriceWords the three in parentheses pass this test like a typed price. MKT and
// MTL do not, and so switch off the price type in UpdateEnabling.
bool HasDigitOrParen(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if ((text[i] >= _T('0') && text[i] <= _T('9')) || text[i] == _T('('))
            return true;
    return false;
}

// The type is known only by its displayed text, so it is compared with the resource strings, in
// both the long and the short form.
bool IsStopLimitText(const CString& type)
{
    return type == LoadResString(IdsStopLimit) || type == LoadResString(IdsShortStopLimit);
}

} // namespace

bool PriceTextsEqual(const CString& a, const CString& b)
{
    return SamePriceText(a, b);
}

// ------------------------------------------------------------- the change

BEGIN_MESSAGE_MAP(CDomeChangeDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdSend, &CDomeChangeDlg::OnSend)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DOME_QTY_SPIN, &CDomeChangeDlg::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_DOME_STOP_LIMIT_SPIN, &CDomeChangeDlg::OnStopLimitSpin)
    ON_MESSAGE(WM_KICKIDLE, &CDomeChangeDlg::OnKickIdle)
END_MESSAGE_MAP()

CDomeChangeDlg::CDomeChangeDlg(CDomeView* owner) : CDialog(IDD, owner), m_Owner(owner) {}

void CDomeChangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DOME_QTY, m_QtyEdit);
    DDX_Control(pDX, IDC_DOME_PRICE_TYPE, m_PriceTypeCombo);
    DDX_Control(pDX, IDC_DOME_STOP_LIMIT, m_StopLimitEdit);
    DDX_Control(pDX, IDC_DOME_QTY_SPIN, m_QtySpin);
    DDX_Control(pDX, IDC_DOME_STOP_LIMIT_SPIN, m_StopLimitSpin);
}

// The caller must set m_NewQty, m_PriceText, m_PriceTypeText and m_StopLimitPrice before the
// dialog opens. They fill the controls and are then kept as the originals against which CheckSend
// and IsQtyIncrease look for changes.
BOOL CDomeChangeDlg::OnInitDialog()
{
    // The base call runs DoDataExchange; until then the control members have no window. The price
    // box is not among them, as it is created further down.
    CDialog::OnInitDialog();
    for (CSpinButtonCtrl* spin : {static_cast<CSpinButtonCtrl*>(&m_QtySpin), static_cast<CSpinButtonCtrl*>(&m_StopLimitSpin)}) {
        spin->SetRange32(0, 32767);
        // The middle of the range leaves the arrows room both ways. The amounts themselves change
        // in the UDN_DELTAPOS handlers.
        spin->SetPos32(16383);
    }
    const CGlobal* global = CGlobal::Instance();
    m_PriceTypeCombo.ResetContent();
    // At risk level 'L' the list stays empty, so no price type can be picked from it.
    if (global == nullptr || global->GetStationRiskLevel() != _T('L'))
        for (UINT id : {IdsStop, IdsStopLimit, IdsNone})
            m_PriceTypeCombo.AddString(LoadResString(id));
    const double step = m_Owner != nullptr && m_Owner->m_PriceStep > 0 ? m_Owner->m_PriceStep : 0.01;
    const double steps[4] = {step, step, step, step};
    qel::settings::CreatePriceSpinCombo(*this, m_PriceSpinCombo, IDC_DOME_PRICE, IDC_DOME_PRICE_PLACE, IDC_DOME_PRICE_PLACE,
                                        steps, false);
    if (m_PriceSpinCombo.GetSafeHwnd() != nullptr)
        for (UINT id : PriceWords)
            m_PriceSpinCombo.m_combo.AddString(LoadResString(id));
    m_QtyEdit.SetMinAmt(1);
    m_QtyEdit.SetIncAmt(1);
    m_StopLimitEdit.SetIncAmt(step);
    CString qty;
    qty.Format(_T("%d"), m_NewQty);
    m_QtyEdit.SetWindowText(qty);
    SelectText(m_PriceTypeCombo, m_PriceTypeText);
    m_StopLimitEdit.SetWindowText(DoubleToString(m_StopLimitPrice, false));
    if (m_PriceSpinCombo.GetSafeHwnd() != nullptr) {
        // Clearing the selection of a combo box also clears its edit text, so this has to come
        // before the price text is set.
        m_PriceSpinCombo.m_combo.SetCurSel(-1);
        m_PriceSpinCombo.m_combo.SetWindowText(m_PriceText);
    }
    m_OrigQty = m_NewQty;
    m_OrigPriceText = m_PriceText;
    m_OrigPrice = StringToDouble(m_PriceText);
    // The type as the dialog shows it: a limit order's type has no entry.
    m_OrigPriceTypeText = Trimmed(ComboText(m_PriceTypeCombo));
    m_OrigStopLimit = m_StopLimitPrice;
    // A quantity of 0 or less locks the box, and CheckSend skips its quantity tests while the box
    // is disabled.
    m_QtyEdit.EnableWindow(m_NewQty > 0);
    UpdateEnabling();
    return TRUE;
}

LRESULT CDomeChangeDlg::OnKickIdle(WPARAM, LPARAM)
{
    // The modal loop sends WM_KICKIDLE when its queue runs empty. Returning 0 tells it that no
    // idle work is left until the next message.
    UpdateEnabling();
    return 0;
}

void CDomeChangeDlg::UpdateEnabling()
{
    const CString price = m_PriceSpinCombo.GetSafeHwnd() != nullptr ? ComboText(m_PriceSpinCombo.m_combo) : m_PriceText;
    const bool typed = HasDigitOrParen(price);
    if (m_PriceTypeCombo.GetSafeHwnd() != nullptr) {
        m_PriceTypeCombo.EnableWindow(typed);
        // Without a number or a word in parentheses no type applies; clearing the selection makes
        // CheckSend read an empty one.
        if (!typed)
            m_PriceTypeCombo.SetCurSel(-1);
    }
    const bool stopLimit = typed && IsStopLimitText(ComboText(m_PriceTypeCombo));
    if (m_StopLimitEdit.GetSafeHwnd() != nullptr) {
        m_StopLimitEdit.EnableWindow(stopLimit);
        // A stop limit price typed earlier must not linger once the type no longer uses it, as
        // CheckSend reads this box whether or not it is enabled.
        if (!stopLimit)
            m_StopLimitEdit.SetWindowText(_T("0"));
    }
}

void CDomeChangeDlg::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    m_QtyEdit.IncrementQty(SpinUpDelta(pNMHDR), 1, 1);
}

void CDomeChangeDlg::OnStopLimitSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    m_StopLimitEdit.IncrementPrice(SpinUpDelta(pNMHDR), true, false, true);
}

// The result is always false, so a failed test in CheckSend can warn, move the focus and return in
// one statement. A null focus leaves the focus alone.
bool CDomeChangeDlg::Refuse(const CString& text, CWnd* focus)
{
    ShowAppMessageBox(this, text, ChangeCaption, MB_OK | MB_ICONWARNING);
    if (focus != nullptr && focus->GetSafeHwnd() != nullptr)
        focus->SetFocus();
    return false;
}

bool CDomeChangeDlg::CheckSend()
{
    // The controls may have changed since the last idle pass, so their state is settled before
    // they are read. The members then keep the values read even when a test below refuses them.
    UpdateEnabling();
    m_NewQty = m_QtyEdit.QtyToNum(qel::settings::WindowTextOf(m_QtyEdit));
    m_PriceTypeText = Trimmed(ComboText(m_PriceTypeCombo));
    m_StopLimitPrice = StringToDouble(Trimmed(qel::settings::WindowTextOf(m_StopLimitEdit)));
    CWnd* priceBox = m_PriceSpinCombo.GetSafeHwnd() != nullptr ? &m_PriceSpinCombo.m_combo : nullptr;
    if (m_QtyEdit.IsWindowEnabled()) {
        if (m_NewQty <= 0)
            return Refuse(LoadResString(2893), &m_QtyEdit);
        // The original quantity less the open rest is what has been filled: with 1000 ordered and
        // 400 left, 600 is refused and 601 passes.
        if (m_NewQty <= m_OrigQty - m_LeavesQty)
            return Refuse(_T("Quantity must be greater than amount already filled."), &m_QtyEdit);
    }
    if (priceBox != nullptr)
        m_PriceText = Trimmed(ComboText(m_PriceSpinCombo.m_combo));
    // The text has to pass IsValidPrice with false; only when a stop limit price is given does
    // passing with true do as well.
    if (!IsValidPrice(m_PriceText, false) && !(m_StopLimitPrice != 0 && IsValidPrice(m_PriceText, true)))
        return Refuse(LoadResString(2903), priceBox);
    if (IsStopLimitText(m_PriceTypeText) && m_StopLimitPrice <= 0)
        return Refuse(LoadResString(3978), &m_StopLimitEdit);
    // The type is compared with what the combo showed at the start, not with the text handed in,
    // so a type without an entry does not look like a change.
    if (PriceTextsEqual(m_PriceText, m_OrigPriceText) && m_NewQty == m_OrigQty
        && m_PriceTypeText == m_OrigPriceTypeText && m_StopLimitPrice == m_OrigStopLimit)
        return Refuse(_T("No changes were made to original order.  Change request not sent."), nullptr);
    return true;
}

void CDomeChangeDlg::OnSend()
{
    if (CheckSend())
        EndDialog(IDOK);
}

// Compares the members that CheckSend filled, so it belongs after the dialog has closed with IDOK.
// Raising 500 to 800 with the rest untouched gives true; a new price along with it gives false.
bool CDomeChangeDlg::IsQtyIncrease()
{
    // The entry for no type becomes an empty text here, and the member stays changed for whoever
    // reads it afterwards.
    if (m_PriceTypeText == LoadResString(IdsNone))
        m_PriceTypeText.Empty();
    return PriceTextsEqual(m_OrigPriceText, m_PriceText) && m_OrigQty < m_NewQty
           && m_PriceTypeText == m_OrigPriceTypeText && m_StopLimitPrice == m_OrigStopLimit;
}

// -------------------------------------------------------- the confirmation

BEGIN_MESSAGE_MAP(CDomeConfirmDlg, CDialog)
    ON_CONTROL(BN_CLICKED, IdSend, &CDomeConfirmDlg::OnSend)
    ON_CONTROL(BN_CLICKED, IdReverse, &CDomeConfirmDlg::OnReverseAndSend)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CDomeConfirmDlg::CDomeConfirmDlg(COrderMsg* order, CWnd* parent) : CDialog(IDD, parent), m_Order(order) {}

void CDomeConfirmDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IdOrderLine, m_OrderLine);
}

COLORREF CDomeConfirmDlg::SideColour(const COrderMsg* order)
{
    return qel::levelthemes::SideTextColour(order != nullptr ? order->Side : 0, 0xE6E6E6);
}

CString CDomeConfirmDlg::OrderLine(const COrderMsg* order)
{
    if (order == nullptr)
        return CString();
    CString price, type;
    double second = 0;
    GetPriceTypeText(*order, price, second, type);
    CString priceText = type.IsEmpty() ? price : price + _T(" ") + type;
    CString line;
    // Format takes plain string pointers for %s, hence the GetString calls; the temporaries they
    // point into live until Format returns. The price type, when there is one, follows the price
    // after a blank.
    line.Format(_T("%s %d %s %s %s %s"), QelGuiOrderSideCodeToString(static_cast<TCHAR>(order->Side)).GetString(),
                order->Qty, qel::AnsiToWide(order->Sym).GetString(), priceText.GetString(),
                qel::AnsiToWide(order->Acct).GetString(), qel::AnsiToWide(order->Dest).GetString());
    return line;
}

void CDomeConfirmDlg::ReverseSide(COrderMsg& order)
{
    // The order is changed in place, and a side other than 'B' or 'S' is left as it is.
    if (order.Side == 'B')
        order.Side = 'S';
    else if (order.Side == 'S')
        order.Side = 'B';
}

BOOL CDomeConfirmDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LOGFONT log{};
    if (CFont* font = m_OrderLine.GetFont(); font != nullptr && font->GetLogFont(&log)) {
        log.lfWeight = FW_BOLD;
        // A control does not copy the font it is given, so the bold one is a member and lives as
        // long as the dialog object.
        m_BoldFont.CreateFontIndirect(&log);
        m_OrderLine.SetFont(&m_BoldFont);
    }
    SendDlgItemMessage(1052, STM_SETICON, reinterpret_cast<WPARAM>(::LoadIcon(nullptr, IDI_QUESTION)), 0);
    m_TextColour = SideColour(m_Order);
    m_OrderLine.SetWindowText(OrderLine(m_Order));
    return TRUE;
}

HBRUSH CDomeConfirmDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The base handler goes first because it may set colours of its own; the side's colour is then
    // put on top for the order line alone. The brush is passed on unchanged.
    HBRUSH brush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd != nullptr && pWnd->GetDlgCtrlID() == IdOrderLine)
        pDC->SetTextColor(m_TextColour);
    return brush;
}

void CDomeConfirmDlg::OnSend()
{
    EndDialog(IDOK);
}

// Only a buy or a sell has a side to reverse: any other order goes as it
// stands.
void CDomeConfirmDlg::OnReverseAndSend()
{
    // m_Order points at the caller's order, so the caller finds the side already reversed when the
    // dialog returns IDOK, the same result that OnSend gives.
    if (m_Order != nullptr)
        ReverseSide(*m_Order);
    EndDialog(IDOK);
}
