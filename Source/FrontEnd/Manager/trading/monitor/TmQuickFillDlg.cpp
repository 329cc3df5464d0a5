/*
 * Collects and checks a fill typed in by hand for one order. The constructor proposes values, the
 * data exchange moves them to and from the controls, the spin buttons step the edits, and OnOK
 * reads everything back and closes the dialog only when each test has passed. The time tests rest
 * on ServerNow, which combines the program's clock with the stamp on the order. The order is held
 * by reference and must outlive the dialog.
 */
#include "FrontEnd/Manager/trading/monitor/TmQuickFillDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

CTmQuickFillDlg::CTmQuickFillDlg(const COrderUpdateItem& order, CGlobal* global, CWnd* parent)
    : CDialog(IDD, parent), m_order(order), m_global(global)
{
    InitCommonControls();
    // The proposal is a fill of all that is open, at the order's limit, at the server's present
    // time.
    Qty = order.LvsQty;
    PriceText = DoubleToString(order.LmtPrice, false);
    TradeTime = CTime(ServerNow());
}

CTmQuickFillDlg::~CTmQuickFillDlg() = default;

BEGIN_MESSAGE_MAP(CTmQuickFillDlg, CDialog)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMQF_QTY_SPIN, &CTmQuickFillDlg::OnQtySpin)
    ON_NOTIFY(UDN_DELTAPOS, IDC_TMQF_PRICE_SPIN, &CTmQuickFillDlg::OnPriceSpin)
END_MESSAGE_MAP()

namespace {

// The calendar time of a "YYYYMMDDHHMMSS" stamp; 0 for any other text.
__time64_t StampTime(const CStringA& text)
{
    // Longer text is accepted, and just its first 14 characters are read.
    if (text.GetLength() < 14)
        return 0;
    int parts[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    // The position moves on by the width of the group just read, so the groups start at 0, 4, 6,
    // 8, 10 and 12. "20240305143000" gives 2024, 3, 5, 14, 30 and 0.
    for (int i = 0, at = 0; i < 6; at += widths[i++])
        for (int k = 0; k < widths[i]; ++k) {
            const char c = text[at + k];
            if (c < '0' || c > '9')
                return 0;
            parts[i] = parts[i] * 10 + (c - '0');
        }
    // Years before 1971 count as no stamp. The 0 returned then loses against the clock in
    // ServerNow's maximum.
    if (parts[0] < 1971 || parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] > 23
        || parts[4] > 59 || parts[5] > 59)
        return 0;
    return CTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]).GetTime();
}

} // namespace

// With a clock at 10:00:05 and an order stamped 10:00:06 the result is 10:00:06, so a fill of an
// order just placed is not refused as lying in the future. Without the global object the machine's
// own clock is used.
__time64_t CTmQuickFillDlg::ServerNow() const
{
    const __time64_t now = m_global != nullptr
                               ? m_global->Now() + m_global->ServerTimeDelta + m_global->TimeZoneOffset
                               : _time64(nullptr);
    // The program knows the server's clock only to the second from the login
    // reply, so it may read a second behind; the server's clock has at least
    // reached the time it stamped the order with.
    return std::max(now, StampTime(m_order.OrderTime));
}

// The date held in `time` is ignored: a time of 14:30:00 with `now` on 5 March 2024 gives
// "20240305143000".
CStringA CTmQuickFillDlg::TodayAt(const CTime& time, __time64_t now)
{
    return TimeToDateString(now) + TimeToTimeString(time.GetTime());
}

void CTmQuickFillDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The controls are attached first; the lines after them move the values, in the direction pDX
    // asks for.
    DDX_Control(pDX, IDC_TMQF_QTY, m_qty);
    DDX_Control(pDX, IDC_TMQF_QTY_SPIN, m_qtySpin);
    DDX_Control(pDX, IDC_TMQF_PRICE, m_price);
    DDX_Control(pDX, IDC_TMQF_PRICE_SPIN, m_priceSpin);
    DDX_Control(pDX, IDC_TMQF_TIME, m_time);
    DDX_Text(pDX, IDC_TMQF_QTY, Qty);
    DDX_Text(pDX, IDC_TMQF_PRICE, PriceText);
    DDX_Text(pDX, IDC_TMQF_CONTRA, Contra);
    DDX_DateTimeCtrl(pDX, IDC_TMQF_TIME, TradeTime);
    DDX_Check(pDX, IDC_TMQF_CLEARABLE, Clearable);
}

BOOL CTmQuickFillDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(_T("[") + CString(m_order.Sym) + _T("] - Quick Fill"));
    // The spins start mid-range so that they can move both ways. Their position means nothing, as
    // the handlers look at the direction alone.
    for (CQelSpinButtonCtrl* spin : {&m_qtySpin, &m_priceSpin}) {
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    if (m_global != nullptr) {
        const CSettings& s = m_global->Settings;
        const CString symbol(m_order.Sym);
        const int lot = m_global->GetSymbolLotSize(symbol);
        // A known lot size serves as both step and minimum; without one the step comes from the
        // settings and the minimum is 1.
        m_qty.SetIncAmt(lot > 0 ? lot : s.QtyInc);
        m_qty.SetMinAmt(lot > 0 ? lot : 1);
        m_qty.SetMaxAmt(m_order.LvsQty);
        // For 'F' the plain step is the tick size and the other three come straight from the
        // settings. For other instruments all four are adjusted for the symbol.
        if (m_order.Instrument == 'F') {
            m_price.SetIncAmt(m_global->GetTickSize(symbol, s.PriceInc));
            m_price.SetIncAmtLR(s.PriceIncLR);
            m_price.SetShiftIncAmt(s.PriceIncShift);
            m_price.SetShiftIncAmtLR(s.PriceIncLRShift);
        } else {
            m_price.SetIncAmt(m_global->CalcPriceForSymbol(symbol, s.PriceInc));
            m_price.SetIncAmtLR(m_global->CalcPriceForSymbol(symbol, s.PriceIncLR));
            m_price.SetShiftIncAmt(m_global->CalcPriceForSymbol(symbol, s.PriceIncShift));
            m_price.SetShiftIncAmtLR(m_global->CalcPriceForSymbol(symbol, s.PriceIncLRShift));
        }
        m_price.SetDecimal(true);
    }
    return TRUE;
}

void CTmQuickFillDlg::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_qty.IncrementQty(SpinUpDelta(pNMHDR) > 0 ? 1 : -1, 100, 100);
    // The spin never passes the leaves.
    CString text;
    m_qty.GetWindowText(text);
    // With 250 left open, a step that lands on 300 is set back to 250.
    if (m_qty.QtyToNum(text) > m_order.LvsQty)
        m_qty.SetWindowText(DoubleToString(m_order.LvsQty, false));
    *pResult = 0;
}

void CTmQuickFillDlg::OnPriceSpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    m_price.IncrementPrice(SpinUpDelta(pNMHDR) > 0 ? 1 : -1, true, false, false);
    *pResult = 0;
}

// The dialog stays open and the focus goes to the field at fault, so the entry can be corrected.
void CTmQuickFillDlg::Refuse(LPCTSTR text, CWnd& field)
{
    ShowAppMessageBox(this, text, _T("Quick Fill"), MB_OK | MB_ICONWARNING);
    field.SetFocus();
}

void CTmQuickFillDlg::OnOK()
{
    // The members hold the typed values only after this call succeeds; when it fails the dialog
    // stays open.
    if (!UpdateData(TRUE))
        return;
    if (Qty <= 0)
        return Refuse(_T("Quantity must be greater than zero."), m_qty);
    if (Qty > m_order.LvsQty)
        return Refuse(_T("Quantity cannot be greater than the original order's open quantity."), m_qty);
    if (StringToDouble(PriceText) <= 0)
        return Refuse(_T("Invalid price."), m_price);
    const __time64_t now = ServerNow();
    const CStringA nowText = TimeToDateString(now) + TimeToTimeString(now);
    const CStringA trade = TodayAt(TradeTime, m_global != nullptr ? m_global->Now() : _time64(nullptr));
    // Both texts run from year to second in fixed width, so comparing them as text compares them
    // as times. "20240305143001" is later than "20240305143000", and equal times pass.
    if (trade > nowText)
        return Refuse(_T("Trade cannot take place in the future."), m_time);
    if (trade < m_order.OrderTime)
        return Refuse(_T("Trade date/time must be more recent than order date/time."), m_time);
    EndDialog(IDOK);
}
