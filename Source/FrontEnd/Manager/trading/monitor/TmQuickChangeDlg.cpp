/*
 * Runs two small dialogs for changing a working order from the monitor. In the quick change
 * pop-up, keys are caught in PreTranslateMessage, StepByKey alters Qty and Price, and Layout
 * refits the window to the new text; the dialog result tells the opener whether to use the values.
 * The action bar works by record id: UpdateForRow finds the row and enables the buttons, and
 * OnCommand hides the bar and passes the chosen action to the view. The order's details are read
 * from its record, which neither dialog writes to.
 */
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/QelErasableEdit.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmHotKeys.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Dc.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

QEL_USE_RESOURCES(TmCommandDialogs);

namespace {

constexpr int SpreadPriceBit = 0x08;   // OrderFlags2
constexpr int LegBit = 0x10;           // OrderFlags2
constexpr int HeldBit = 0x800000;      // OrderFlags2
constexpr int NoChangeBit = 0x08;      // OrderFlags
constexpr unsigned ChangeRight = 0x40000000; // Features4

// Both dialogs use this test: the pop-up to stop at zero, the action bar to switch off Bid and
// Ask. No order counts as not allowed.
bool NegativePricesAllowed(const COrderUpdateItem* o)
{
    return o != nullptr && o->Instrument == 'O' && (o->OrderFlags2 & SpreadPriceBit) != 0;
}

struct Offset {
    UINT Id;
    double Amount;
};
// Entry i belongs to button m_offsets[i], so the order and number of entries must match that
// array. The sign also picks the button's colour.
constexpr Offset Offsets[] = {{IDC_TMAB_PLUS_01, 0.01},   {IDC_TMAB_PLUS_02, 0.02},   {IDC_TMAB_PLUS_05, 0.05},
                              {IDC_TMAB_MINUS_01, -0.01}, {IDC_TMAB_MINUS_02, -0.02}, {IDC_TMAB_MINUS_05, -0.05}};

} // namespace

// ------------------------------------------------------------- quick change

CTmQuickChangeDlg::CTmQuickChangeDlg(CWnd* parent, CGlobal* global) : CDialog(IDD, parent), m_global(global)
{
    // The brush is a member because OnCtlColor returns its handle to the system, which goes on
    // using it after the call.
    m_tipBrush.CreateSolidBrush(GetSysColor(COLOR_INFOBK));
}

CTmQuickChangeDlg::~CTmQuickChangeDlg() = default;

BEGIN_MESSAGE_MAP(CTmQuickChangeDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CString CTmQuickChangeDlg::Text() const
{
    CString text;
    // The cast is needed because a variadic call cannot take a string object for %s.
    text.Format(_T("Qty = %d, Price = %s"), Qty, static_cast<LPCTSTR>(DoubleToString(Price, false)));
    return text;
}

// Without a window there is no dialog to end, so the call then does nothing.
void CTmQuickChangeDlg::CloseForOrder(int recordId)
{
    if (recordId == RecordId && GetSafeHwnd() != nullptr)
        EndDialog(IDCANCEL);
}

BOOL CTmQuickChangeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The label must be attached before Layout runs, as Layout skips a label that has no window.
    m_text.SubclassDlgItem(IDC_TMQC_TEXT, this);
    if (ListFont != nullptr && ListFont->GetSafeHandle() != nullptr)
        m_text.SetFont(ListFont);
    Layout();
    return TRUE;
}

void CTmQuickChangeDlg::Layout()
{
    const CString text = Text();
    // A guess of 7 by 14 pixels a character, kept only when no device context is to be had: 24
    // characters give 168 by 14.
    CSize size(text.GetLength() * 7, 14);
    if (CDC* dc = GetDC()) {
        // The text is measured in the font the label draws with, or the window would not fit it.
        // The former font goes back before the context is released.
        CFont* old = ListFont != nullptr && ListFont->GetSafeHandle() != nullptr ? dc->SelectObject(ListFont) : nullptr;
        size = dc->GetTextExtent(text);
        if (old != nullptr)
            dc->SelectObject(old);
        ReleaseDC(dc);
    }
    // Above the row, the window's bottom edge meets the row's top: with the row at 200 and text 14
    // high, the top is 178 and the height 22.
    const int top = ShowAbove ? RowRect.top - (size.cy + 8) : RowRect.bottom;
    SetWindowPos(nullptr, RowRect.left, top, size.cx + 10, size.cy + 8, SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_text.GetSafeHwnd() != nullptr) {
        m_text.SetWindowPos(nullptr, 3, 3, size.cx + 3, size.cy + 2, SWP_NOZORDER | SWP_NOACTIVATE);
        m_text.SetWindowText(text);
    }
}

HBRUSH CTmQuickChangeDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    pDC->SetTextColor(GetSysColor(COLOR_INFOTEXT));
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_tipBrush);
}

// The symbol's lot size goes before the step from the settings. With no global object or no order
// the step is 0, and the arrow keys leave the quantity alone.
int CTmQuickChangeDlg::QtyStep() const
{
    if (m_global == nullptr || Order == nullptr)
        return 0;
    const int lot = m_global->GetSymbolLotSize(CString(Order->Sym));
    if (lot > 0)
        return lot;
    return Order->Instrument == 'O' ? m_global->Settings.OptQtyInc : m_global->Settings.QtyInc;
}

// Instrument 'F' steps by its tick size, with the general increment passed along; other
// instruments have their increment adjusted for the symbol. Without a global object or order the
// step is 0.
double CTmQuickChangeDlg::PriceStep() const
{
    if (m_global == nullptr || Order == nullptr)
        return 0;
    const CSettings& s = m_global->Settings;
    const CString symbol(Order->Sym);
    if (Order->Instrument == 'F')
        return m_global->GetTickSize(symbol, s.PriceInc);
    return m_global->CalcPriceForSymbol(symbol, Order->Instrument == 'O' ? s.OptPriceInc : s.PriceInc);
}

bool CTmQuickChangeDlg::StepByKey(UINT key)
{
    switch (key) {
    // The quantity stops at zero: 50 less a step of 100 gives 0.
    case VK_LEFT: Qty = std::max(0, Qty - QtyStep()); break;
    case VK_RIGHT: Qty += QtyStep(); break;
    case VK_UP: Price += PriceStep(); break;
    case VK_DOWN:
        Price -= PriceStep();
        // A price of 0.03 less a step of 0.05 becomes 0, unless the order may have a negative
        // price.
        if (Price < 0 && !NegativePricesAllowed(Order))
            Price = 0;
        break;
    default: return false;
    }
    // 10.15 less 0.05 is not 10.10 in binary: the price keeps ten digits.
    Price = StringToDouble(DoubleToString(Price, false));
    // The values can be stepped before the window exists; the layout is then left to OnInitDialog.
    if (GetSafeHwnd() != nullptr)
        Layout();
    return true;
}

BOOL CTmQuickChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // A zero lParam means the command comes from a menu or an accelerator and not from a control.
    // The flag lets PreTranslateMessage know that this key has closed the pop-up.
    if (lParam == 0 && TmSpecialHotKeyAction(static_cast<int>(LOWORD(wParam))) == QuickChangeAction) {
        m_toggled = true;
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CTmQuickChangeDlg::PreTranslateMessage(MSG* pMsg)
{
    // The key that opens the pop-up closes it again; other hot keys do
    // nothing here and the key goes on to the pop-up's own handling.
    m_toggled = false;
    // The order of the tests matters: m_toggled is set, if at all, while the key is being offered
    // to the hot keys, so it must be read afterwards.
    if (pMsg != nullptr && OfferKeyToHotKeys(*this, *pMsg) && m_toggled)
        return TRUE;
    if (pMsg != nullptr && pMsg->message == WM_KEYDOWN) {
        const UINT key = static_cast<UINT>(pMsg->wParam);
        // Bit 30 tells that the key was already down. An Enter still held from before the pop-up
        // opened therefore does not accept it, while held arrow keys go on stepping.
        const bool repeat = (pMsg->lParam & (1 << 30)) != 0;
        if (key == VK_ESCAPE) {
            EndDialog(IDCANCEL);
            return TRUE;
        }
        if (key == VK_RETURN && !repeat) {
            EndDialog(IDOK);
            return TRUE;
        }
        // A used arrow key ends here, or the dialog's own handling would take it for moving the
        // focus.
        if (StepByKey(key))
            return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------- action bar

CTmActionDlg::CTmActionDlg(CSingleMonitorFrame* frame) : CDialog(IDD, frame), m_frame(frame) {}

// The window is destroyed while this class's members still exist, since the buttons are attached
// to its child windows.
CTmActionDlg::~CTmActionDlg()
{
    if (GetSafeHwnd() != nullptr)
        DestroyWindow();
}

BEGIN_MESSAGE_MAP(CTmActionDlg, CDialog)
    ON_WM_CLOSE()
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

void CTmActionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (std::size_t i = 0; i < m_offsets.size(); ++i)
        DDX_Control(pDX, static_cast<int>(Offsets[i].Id), m_offsets[i]);
    DDX_Control(pDX, IDC_TMAB_MKT, m_mkt);
    DDX_Control(pDX, IDC_TMAB_BID, m_bid);
    DDX_Control(pDX, IDC_TMAB_ASK, m_ask);
    DDX_Control(pDX, IDC_TMAB_CANCEL, m_cancel);
}

BOOL CTmActionDlg::OnInitDialog()
{
    // The base call runs the first data exchange, which attaches the button members; they cannot
    // be styled before it.
    CDialog::OnInitDialog();
    // A changed frame style shows only once the frame is recalculated, which SWP_FRAMECHANGED asks
    // for.
    ModifyStyle(WS_BORDER | WS_CAPTION | WS_THICKFRAME, 0, SWP_FRAMECHANGED);
    for (std::size_t i = 0; i < m_offsets.size(); ++i)
        m_offsets[i].m_crBkgrnd = Offsets[i].Amount > 0 ? RGB(0, 128, 0) : RGB(128, 0, 0);
    // The cancel button shows the program's erase icon (a crossed circle).
    const int cx = GetSystemMetrics(SM_CXSMICON), cy = GetSystemMetrics(SM_CYSMICON);
    if (auto icon = static_cast<HICON>(LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(CQelErasableEdit::EraseIconId),
                                                 IMAGE_ICON, cx, cy, 0))) {
        CClientDC screen(this);
        CDC memory;
        // The bitmap is a member because the button shows it without owning it, so it must last as
        // long as the button.
        if (memory.CreateCompatibleDC(&screen) && m_cancelImage.CreateCompatibleBitmap(&screen, cx, cy)) {
            CBitmap* old = memory.SelectObject(&m_cancelImage);
            // The icon has transparent parts, so the bitmap needs the button's face colour beneath
            // it.
            memory.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
            DrawIconEx(memory.GetSafeHdc(), 0, 0, icon, cx, cy, 0, nullptr, DI_NORMAL);
            // The bitmap has to leave the memory context before the button can use it.
            memory.SelectObject(old);
            m_cancel.ModifyStyle(0, BS_BITMAP);
            m_cancel.SetBitmap(static_cast<HBITMAP>(m_cancelImage));
        }
        DestroyIcon(icon);
    }
    return TRUE;
}

// The row is looked up anew by record id at each call, so a row that has gone just disables the
// buttons. The result does not depend on the window existing.
bool CTmActionDlg::UpdateForRow()
{
    CSingleMonitorView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    const CTmOrderRow* row = view != nullptr ? view->FindOrderRow(RecordId) : nullptr;
    const COrderUpdateItem* o = row != nullptr ? row->Record : nullptr;
    // The bar acts on a single order, so a selection of several rows rules it out, as do an order
    // with nothing left open and one with the leg or held bit.
    bool cancellable = o != nullptr && view->SelectedItems().size() == 1 && o->LvsQty > 0 &&
                       (o->OrderFlags2 & (LegBit | HeldBit)) == 0;
    // Status 1 needs the view's own decision as well; other statuses pass on the tests above.
    if (cancellable && o->Status == 1)
        cancellable = view->IsCancellable(row);
    const CGlobal* global = view != nullptr ? view->Global() : nullptr;
    // Changing a price asks for more than cancelling: no bar on changes, a price type outside 1 to
    // 4 and 15, the station's right, and no price change still waiting. The first test also
    // guarantees that o and view are not null in the ones after it.
    const bool prices = cancellable && (o->OrderFlags & NoChangeBit) == 0 &&
                        !(o->PriceType >= 1 && o->PriceType <= 4) && o->PriceType != 15 && global != nullptr &&
                        (global->StationCfg.Features4 & ChangeRight) != 0 && view->PendingPriceChanges.empty();
    if (GetSafeHwnd() != nullptr) {
        for (CSkinButton& button : m_offsets)
            button.EnableWindow(prices);
        m_mkt.EnableWindow(prices);
        const bool quotes = prices && !NegativePricesAllowed(o);
        m_bid.EnableWindow(quotes);
        m_ask.EnableWindow(quotes);
        m_cancel.EnableWindow(cancellable);
    }
    return cancellable;
}

BOOL CTmActionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    CSingleMonitorView* view = m_frame != nullptr ? m_frame->View() : nullptr;
    if (HIWORD(wParam) != BN_CLICKED || view == nullptr)
        return CDialog::OnCommand(wParam, lParam);
    ShowWindow(SW_HIDE);
    const int recordId = RecordId;
    // Cancelling comes before the tests below because it needs neither the change right nor an
    // empty waiting list.
    if (id == IDC_TMAB_CANCEL) {
        view->CancelOrderOfRecord(recordId);
        return TRUE;
    }
    // The price buttons test the change right and the waiting list here as
    // well: the enabling may be stale.
    if (!view->HasChangeRight() || !view->PendingPriceChanges.empty())
        return TRUE;
    for (const Offset& offset : Offsets)
        if (offset.Id == id) {
            // The action and the amount are set on the view before the call, and the row is looked
            // up at this moment and not kept from when the bar was shown.
            view->PriceAction = 0;
            view->PriceIncrement = offset.Amount;
            view->ChangeOrderPrice(view->FindOrderRow(recordId));
            return TRUE;
        }
    // These codes go to the view as PriceAction, where 0 stands for an offset. Any other button
    // gives -1 and goes to the base class.
    const int code = id == IDC_TMAB_MKT ? 4 : id == IDC_TMAB_BID ? 2 : id == IDC_TMAB_ASK ? 3 : -1;
    if (code < 0)
        return CDialog::OnCommand(wParam, lParam);
    view->PriceAction = code;
    view->PriceIncrement = 0;
    view->QueueSelectedPriceChanges({recordId});
    return TRUE;
}

void CTmActionDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    // Clearing HideOnDeactivate keeps the bar visible while another window is active.
    if (nState == WA_INACTIVE && HideOnDeactivate)
        ShowWindow(SW_HIDE);
}
