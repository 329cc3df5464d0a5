// The mini order entry form's mouse and window handling: the window dragged
// with the right button, the context menu that stands in for caption and
// menu, the colours of the boxes by their content, the symbol dragged out
// and dropped in, the wheel, tool tips and the menu commands.
#include "FrontEnd/Manager/trading/minioe/MiniOeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/framework/DropText.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/core/app/marketdata/SwRow.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/ticket/OrderWindows.h"
#include "FrontEnd/Manager/trading/minioe/MiniOeIds.h"
#include "FrontEnd/Manager/trading/minioe/MoeOeSettingsDlg.h"
#include "FrontEnd/Manager/trading/minioe/MoeSettingsDlg.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

namespace {

// Pixels the pointer may move in each direction before a right press no longer counts as a click.
// A press at (100, 200) stays a click from 97 to 103 across and from 197 to 203 down.
constexpr int ClickSlop = 3;
constexpr COLORREF White = 0xFFFFFF, Black = 0x000000;

CString TextOf(const CWnd& control)
{
    CString text;
    if (control.GetSafeHwnd() != nullptr)
        control.GetWindowText(text);
    return text;
}

// Assigning the new brush destroys the old one. A fresh object is made each time because
// CreateSolidBrush has to start from a brush without a handle.
void Recolour(std::unique_ptr<CBrush>& brush, COLORREF colour)
{
    brush = std::make_unique<CBrush>();
    brush->CreateSolidBrush(colour);
}

} // namespace

// Commands and control notifications get here through CFormView::OnCommand, which the view calls
// after its own test for hot keys.
BEGIN_MESSAGE_MAP(CMiniOeView, CFormView)
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONUP()
    ON_WM_LBUTTONDOWN()
    ON_WM_SIZE()
    ON_WM_CTLCOLOR()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CMiniOeView::OnIdleUpdateCmdUI)
    ON_CONTROL(EN_CHANGE, IDC_MOE_ACCOUNT, &CMiniOeView::OnAccountEditChange)
    ON_CONTROL(EN_KILLFOCUS, IDC_MOE_SYMBOL, &CMiniOeView::OnSymbolKillFocus)
    ON_CONTROL(EN_CHANGE, IDC_MOE_SIDE, &CMiniOeView::OnSideChange)
    ON_CONTROL(EN_SETFOCUS, IDC_MOE_DEST, &CMiniOeView::OnDestSetFocus)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CMiniOeView::OnToolTipText)
    ON_COMMAND(32859, &CMiniOeView::OnSendOrder)
    ON_COMMAND(32785, &CMiniOeView::OnSettings)
    ON_COMMAND(32856, &CMiniOeView::OnToolTips)
    ON_UPDATE_COMMAND_UI(32856, &CMiniOeView::OnUpdateToolTips)
    ON_COMMAND(33145, &CMiniOeView::OnLocalOeSettings)
END_MESSAGE_MAP()

// ------------------------------------------------------------ window drag

void CMiniOeView::OnRButtonDown(UINT nFlags, CPoint point)
{
    // The drag is measured in screen coordinates, because client coordinates shift with the window
    // that is being moved.
    CPoint screen = point;
    ClientToScreen(&screen);
    // With the capture the moves and the release still arrive when the pointer leaves the view.
    SetCapture();
    m_ptDown = screen;
    m_bDragging = true;
    m_rcDragThreshold = RECT{screen.x - ClickSlop, screen.y - ClickSlop, screen.x + ClickSlop, screen.y + ClickSlop};
    if (m_pFrame != nullptr)
        m_pFrame->GetWindowRect(&m_rcDragStart);
    // The distance from the pointer to the window's corner stays fixed during the drag. With the
    // window's left edge at 500 and a press at 520 it is 20, so a pointer at 560 puts the edge at
    // 540.
    m_nDragDx = screen.x - m_rcDragStart.left;
    m_nDragDy = screen.y - m_rcDragStart.top;
    CFormView::OnRButtonDown(nFlags, point);
}

void CMiniOeView::OnMouseMove(UINT nFlags, CPoint point)
{
    // If another window has taken the capture meanwhile, the window no longer follows the pointer.
    if (m_bDragging && GetCapture() == this && m_pFrame != nullptr) {
        CPoint screen = point;
        ClientToScreen(&screen);
        // The size comes from the rectangle taken at the press, so a drag moves the window and
        // never resizes it.
        m_pFrame->MoveWindow(screen.x - m_nDragDx, screen.y - m_nDragDy, m_rcDragStart.right - m_rcDragStart.left,
                             m_rcDragStart.bottom - m_rcDragStart.top, TRUE);
        return;
    }
    CFormView::OnMouseMove(nFlags, point);
}

void CMiniOeView::OnRButtonUp(UINT nFlags, CPoint point)
{
    // A release without a press in this view is none of the drag's business: no capture is held
    // and the threshold is out of date.
    if (!m_bDragging) {
        CFormView::OnRButtonUp(nFlags, point);
        return;
    }
    // The capture is given up before the context menu opens, since the menu needs the mouse for
    // itself.
    ReleaseCapture();
    m_bDragging = false;
    CPoint screen = point;
    ClientToScreen(&screen);
    // Inside the threshold (its edges included) the press was a click.
    if (screen.x >= m_rcDragThreshold.left && screen.x <= m_rcDragThreshold.right
        && screen.y >= m_rcDragThreshold.top && screen.y <= m_rcDragThreshold.bottom)
        ShowContextMenu(screen);
    // Moving the window by MoveWindow bypasses the system's own move loop, which would send this
    // message at its end. It is posted after a plain click too.
    if (m_pFrame != nullptr && m_pFrame->GetSafeHwnd() != nullptr)
        m_pFrame->PostMessage(WM_EXITSIZEMOVE);
}

void CMiniOeView::ShowContextMenu(CPoint screen)
{
    if (m_pFrame != nullptr)
        ShowOrderWindowContextMenu(*m_pFrame, IDR_MINIOE_TEMPLATE, screen);
}

// ----------------------------------------------------- symbol drag and drop

void CMiniOeView::OnLButtonDown(UINT nFlags, CPoint point)
{
    CFormView::OnLButtonDown(nFlags, point);
    // UpdateData copies the fields into their members first, so that m_strSymbol is up to date
    // when it is tested.
    if (GetSafeHwnd() == nullptr || !UpdateData(TRUE) || m_strSymbol.IsEmpty())
        return;
    CRect box;
    m_edSymbol.GetWindowRect(&box);
    ScreenToClient(&box);
    if (!box.PtInRect(point))
        return;
    // The symbol travels as text encoded by IncodeFixString; DropText reads the same form with
    // DecodeFixString, so the two have to change together.
    CDragAndDropInfo info;
    info.m_SymList.AddTail(TextOf(m_edSymbol));
    DragUnicodeText(info.IncodeFixString());
}

DWORD CMiniOeView::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    // Any object is accepted while it hovers. Whether it holds a usable symbol is found out only
    // in OnDrop.
    return DROPEFFECT_COPY;
}

DWORD CMiniOeView::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_COPY;
}

BOOL CMiniOeView::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CString text;
    // Only an object without readable text goes to the base class. Text that DropText turns down
    // still counts as handled.
    if (!ReadDroppedText(pDataObject, text))
        return CFormView::OnDrop(pDataObject, dropEffect, point);
    DropText(text);
    return TRUE;
}

bool CMiniOeView::DropText(const CString& text)
{
    CGlobal* global = Global();
    CDragAndDropInfo info;
    if (global == nullptr || !info.DecodeFixString(text) || !info.IsLoadable())
        return false;
    // An entry in the extra list goes before the symbol list: with X in the first and Y in the
    // second, X is loaded.
    const CString symbol = !info.m_ExtraList.IsEmpty() ? info.m_ExtraList.GetHead() : info.m_SymList.GetHead();
    if (symbol.IsEmpty())
        return false;
    m_edSymbol.SetWindowText(symbol);
    // The symbol is loaded in both branches: directly here, or by ToggleQuickOeMode, which
    // switches quick order entry on and then loads the text just set. Testing the mode first keeps
    // a drop from switching it off.
    if (!global->Settings.QuickOEAutoEnable || m_bQuickOeMode)
        LoadSymbol(CString(), false, true);
    else
        ToggleQuickOeMode();
    if (m_pFrame != nullptr)
        ReallySetForegroundWindow(m_pFrame);
    return true;
}

// ------------------------------------------------------------------ colours

void CMiniOeView::UpdateSideColours()
{
    const CString side = TextOf(m_edSide);
    // A COLORREF is laid out as 0x00BBGGRR, so 0xFF0000 below is blue and 0x0000FF red. A side
    // that matches none of the codes keeps these dark colours.
    COLORREF back = 0x181818, text = 0xE6E6E6;
    if (side == _T("B") || side == _T("C") || side == _T("M")) {
        back = 0xFF0000;
        text = White;
    } else if (side == _T("S") || side == _T("P")) {
        back = 0x0000FF;
        text = White;
    } else if (side == _T("SS") || side == _T("T") || side == _T("E")) {
        back = 0xC000C0;
        text = White;
    }
    m_clrSideText = text;
    // This runs on every change of the side's text, so brush and repaint are saved when the
    // background stays the same. The text colour is stored before the test.
    if (back == m_clrSideBack)
        return;
    m_clrSideBack = back;
    Recolour(m_pbrSide, back);
    if (m_edSide.GetSafeHwnd() != nullptr)
        m_edSide.Invalidate();
}

void CMiniOeView::UpdateSymbolColours()
{
    // Three states: quick order entry, a text equal to the loaded symbol, which takes the colours
    // from the settings, and a text typed but not loaded yet.
    COLORREF back = 0, text = 0;
    if (m_bQuickOeMode) {
        back = 0x00C0C0;
        text = Black;
    } else if (TextOf(m_edSymbol) == m_pQuoteRow->Symbol) {
        back = m_clrSkinSymBack;
        text = m_clrSkinSymText;
    } else {
        back = 0xC67200;
        text = White;
    }
    m_clrSymText = text;
    // The idle handler calls this again and again. Without the early return each idle pass would
    // make a new brush and repaint the box.
    if (back == m_clrSymBack)
        return;
    m_clrSymBack = back;
    Recolour(m_pbrSymbol, back);
    if (m_edSymbol.GetSafeHwnd() != nullptr)
        m_edSymbol.Invalidate();
}

// The side's brush is left out because its colours follow the side's text and not the settings.
void CMiniOeView::RebuildBrushes()
{
    Recolour(m_pbrSymbol, m_clrSymBack);
    Recolour(m_pbrAcctDest, m_clrAcctDestBack);
    Recolour(m_pbrQuotes, m_clrQuotesBack);
    if (GetSafeHwnd() != nullptr)
        Invalidate();
}

// Gives each box its colours when it is about to be painted. The returned handle is used after
// this call, so the brushes belong to the view; a local one would be gone by then. Controls not
// listed keep the base class's brush.
HBRUSH CMiniOeView::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CFormView::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd == nullptr || pDC == nullptr)
        return brush;
    const auto paint = [pDC](COLORREF text, COLORREF back, CBrush& fill) {
        pDC->SetTextColor(text);
        pDC->SetBkColor(back);
        return reinterpret_cast<HBRUSH>(fill.GetSafeHandle());
    };
    switch (pWnd->GetDlgCtrlID()) {
    case IDC_MOE_BID_PRICE:
    case IDC_MOE_ASK_PRICE:
    case IDC_MOE_BID_SIZE:
    case IDC_MOE_ASK_SIZE: return paint(m_clrQuotesText, m_clrQuotesBack, *m_pbrQuotes);
    case IDC_MOE_DEST:
    case IDC_MOE_ACCOUNT: return paint(m_clrAcctDestText, m_clrAcctDestBack, *m_pbrAcctDest);
    case IDC_MOE_SYMBOL: return paint(m_clrSymText, m_clrSymBack, *m_pbrSymbol);
    case IDC_MOE_SIDE: return paint(m_clrSideText, m_clrSideBack, *m_pbrSide);
    default: return brush;
    }
}

// Switching on moves the focus to the price and switching off moves it back to the symbol. The
// load at the end is needed because OnSymbolKillFocus loads the text only if the symbol field had
// the focus.
void CMiniOeView::ToggleQuickOeMode()
{
    m_bQuickOeMode = !m_bQuickOeMode;
    UpdateSymbolColours();
    if (!m_bQuickOeMode) {
        if (m_edSymbol.GetSafeHwnd() != nullptr)
            m_edSymbol.SetFocus();
        return;
    }
    if (m_edPrice.GetSafeHwnd() != nullptr)
        m_edPrice.SetFocus();
    LoadTypedSymbol(CString());
}

// ------------------------------------------------------- fields and wheel

void CMiniOeView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The base class may bring the scroll bars back when the size changes, so they are hidden
    // after its call.
    if (GetSafeHwnd() != nullptr)
        ShowScrollBar(SB_BOTH, FALSE);
}

BOOL CMiniOeView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    const HWND focus = ::GetFocus();
    // Only the direction counts, not the distance: a zDelta of 120 and one of 360 both make one
    // step. The step goes to the field with the focus, wherever the pointer is.
    const int direction = zDelta > 0 ? 1 : -1;
    if (focus != nullptr && focus == m_edQty.GetSafeHwnd())
        m_edQty.IncrementQty(direction, m_pFrame != nullptr ? m_pFrame->m_nPosition : 0, m_nQtyToOpen);
    else if (focus != nullptr && focus == m_edPrice.GetSafeHwnd())
        m_edPrice.IncrementPrice(direction, true, false, false);
    return CFormView::OnMouseWheel(nFlags, zDelta, pt);
}

LRESULT CMiniOeView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    FlushQuoteTexts();
    // The symbol field has no change handler in the message map, so this is where its colour
    // catches up with the typing.
    UpdateSymbolColours();
    return 0;
}

void CMiniOeView::OnAccountChanged()
{
    if (m_pFrame != nullptr)
        m_pFrame->UpdatePosition(TextOf(m_edSymbol), TextOf(m_edAccount), true);
}

void CMiniOeView::OnAccountEditChange()
{
    // Setting the field's text in code raises the same notification as typing. The flag keeps the
    // position from being updated while a row is being filled in.
    if (!m_bFillingFromRow)
        OnAccountChanged();
}

void CMiniOeView::OnSymbolKillFocus()
{
    // Forgetting the field here keeps a later Enter, after a symbol typed directly, from jumping
    // to a field left long ago.
    if (m_pFrame != nullptr)
        m_pFrame->m_pReturnFocus = nullptr;
    LoadTypedSymbol(CString());
}

void CMiniOeView::OnSideChange()
{
    UpdateSideColours();
}

void CMiniOeView::OnDestSetFocus()
{
    // Posted and not sent, so that the field first finishes handling the focus and its selection
    // is not undone by that.
    if (m_edDest.GetSafeHwnd() != nullptr)
        m_edDest.PostMessage(EM_SETSEL, 0, -1);
}

// ---------------------------------------------------------------- commands

void CMiniOeView::OnSendOrder()
{
    SendOrderToDestinations();
}

void CMiniOeView::OnSettings()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CMoeSettingsDlg dialog(this);
    // The dialog works on copies, and nothing changes unless it ends with OK. It gets the symbol
    // colours of the settings, not m_clrSymBack and m_clrSymText, which may be showing quick order
    // entry or an unloaded symbol.
    dialog.m_clrSymBack = m_clrSkinSymBack;
    dialog.m_clrSymText = m_clrSkinSymText;
    dialog.m_clrAcctDestBack = m_clrAcctDestBack;
    dialog.m_clrAcctDestText = m_clrAcctDestText;
    dialog.m_clrQuotesBack = m_clrQuotesBack;
    dialog.m_clrQuotesText = m_clrQuotesText;
    dialog.m_nCommas = m_bCommas ? 1 : 0;
    if (global->DoModalDialog(&dialog, false) != IDOK)
        return;
    m_clrSkinSymBack = dialog.m_clrSymBack;
    m_clrSkinSymText = dialog.m_clrSymText;
    m_clrAcctDestBack = dialog.m_clrAcctDestBack;
    m_clrAcctDestText = dialog.m_clrAcctDestText;
    m_clrQuotesBack = dialog.m_clrQuotesBack;
    m_clrQuotesText = dialog.m_clrQuotesText;
    m_bCommas = dialog.m_nCommas != 0;
    m_edQty.SetCommas(m_bCommas);
    CString qty = TextOf(m_edQty);
    // wcstol stops at the first character that is not a digit: "1,500" would be read as 1, and
    // without the comma it is 1500. The number is then written back in the new format.
    qty.Remove(_T(','));
    m_edQty.SetWindowText(FormatQty(static_cast<int>(std::wcstol(qty.GetString(), nullptr, 10)), m_bCommas, false));
    // RebuildBrushes still uses the symbol background on show; UpdateSymbolColours then replaces
    // it if the new settings give another one. The second call is needed for a new symbol colour
    // to appear.
    RebuildBrushes();
    UpdateSymbolColours();
}

void CMiniOeView::OnToolTips()
{
    m_bToolTips = !m_bToolTips;
    EnableToolTips(m_bToolTips ? TRUE : FALSE);
}

void CMiniOeView::OnUpdateToolTips(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_bToolTips ? 1 : 0);
}

CString CMiniOeView::ToolTipFor(int controlId)
{
    // A control without a case has no tip text. The quote boxes are listed as well as the entry
    // fields.
    switch (controlId) {
    case IDC_MOE_DEST: return _T("Destination");
    case IDC_MOE_BID_PRICE: return _T("Bid Price");
    case IDC_MOE_ASK_PRICE: return _T("Ask Price");
    case IDC_MOE_BID_SIZE: return _T("Bid Size");
    case IDC_MOE_ASK_SIZE: return _T("Ask Size");
    case IDC_MOE_ACCOUNT: return _T("Account");
    case IDC_MOE_SYMBOL: return _T("Symbol");
    case IDC_MOE_QTY: return _T("Quantity");
    case IDC_MOE_PRICE: return _T("Price");
    case IDC_MOE_SIDE: return _T("Side");
    default: return CString();
    }
}

BOOL CMiniOeView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    // The tools are the view's own controls.
    return FillControlToolTip(nullptr, pNMHDR, pResult, [](int id) { return ToolTipFor(id); });
}

void CMiniOeView::OnLocalOeSettings()
{
    CGlobal* global = Global();
    if (global == nullptr)
        return;
    CMoeOeSettingsDlg dialog(global, this);
    // The dialog edits only this window's normal set of defaults. The Pre prices and their
    // increments are not handed over and keep their values.
    dialog.m_nQtyToOpen = m_nQtyToOpen;
    dialog.m_nQtyToClose = m_nQtyToClose;
    dialog.m_nQtyToInc = m_nQtyToInc;
    // The dialog holds the quantity rule as text, while the view keeps a flag. QtyIsClose turns it
    // back after OK.
    dialog.m_strQtyRule = LoadResString(m_bQtyIsClose ? 5509 : 5704);
    dialog.m_strFlatSide = m_strFlatSide;
    dialog.m_strBuyPrice = m_strBuyPrice;
    dialog.m_strSellPrice = m_strSellPrice;
    dialog.m_bPriceDef = m_bPriceDef ? TRUE : FALSE;
    dialog.m_dBuyInc = m_dBuyInc;
    dialog.m_dSellInc = m_dSellInc;
    if (global->DoModalDialog(&dialog, false) != IDOK)
        return;
    m_nQtyToOpen = dialog.m_nQtyToOpen;
    // The close quantity comes back through SignedQtyToClose and not from the plain member, unlike
    // the two quantities around it.
    m_nQtyToClose = dialog.SignedQtyToClose();
    m_nQtyToInc = dialog.m_nQtyToInc;
    m_bQtyIsClose = dialog.QtyIsClose();
    m_strFlatSide = dialog.m_strFlatSide;
    m_strBuyPrice = dialog.m_strBuyPrice;
    m_strSellPrice = dialog.m_strSellPrice;
    m_bPriceDef = dialog.m_bPriceDef != FALSE;
    m_dBuyInc = dialog.m_dBuyInc;
    m_dSellInc = dialog.m_dSellInc;
    SaveSettings(false, false, false);
    SaveSettings(false, true, false);
}
