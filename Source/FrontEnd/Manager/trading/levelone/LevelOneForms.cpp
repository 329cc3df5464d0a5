// What both Level I order forms share (their controls, how the fields react
// to each other, switching, clearing and resetting) and the compact form.
// The extended form is LevelOneViewEx.cpp, the send LevelOneSend.cpp, the
// bars LevelOneQuoteBar.cpp and LevelOneStatusBar.cpp.
#include "FrontEnd/Manager/trading/levelone/LevelOneFrame.h"

#include "FrontEnd/Manager/framework/DropText.h"

#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/framework/controls/DragAndDropInfo.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/framework/controls/ToolTipText.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/trading/ticket/LevelOneFormParts.h"
#include "FrontEnd/Manager/trading/levelone/LevelOneIds.h"
#include "FrontEnd/Manager/trading/ticket/PriceSpinPlace.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Core/GlobalMemory.h"
#include "Platform/Gui/DataExchange.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Ole.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <iterator>

// GuiCodes.h; its price type word clashes with the protocol's, which the
// frame's headers bring.
TCHAR QelGuiOrderSideStringToCode(LPCTSTR text);

using namespace qel::levelone;

// --------------------------------------------------------------- the forms

BEGIN_MESSAGE_MAP(CLevelOneForm, CFormView)
    ON_CONTROL(CBN_EDITCHANGE, IDC_L1_SYMBOL, &CLevelOneForm::OnSymbolEditChange)
    ON_CONTROL(CBN_SELENDOK, IDC_L1_SYMBOL, &CLevelOneForm::OnSymbolSelEnd)
    ON_CONTROL(CBN_KILLFOCUS, IDC_L1_SYMBOL, &CLevelOneForm::OnSymbolKillFocus)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_SIDE, &CLevelOneForm::OnSideChange)
    ON_CONTROL(CBN_SELENDOK, IDC_L1_SIDE, &CLevelOneForm::OnSideSelEnd)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_ACCOUNT, &CLevelOneForm::OnAccountChange)
    ON_CONTROL(CBN_EDITCHANGE, IDC_L1_ACCOUNT, &CLevelOneForm::OnAccountEdit)
    ON_CONTROL(258, IDC_L1_ACCOUNT, &CLevelOneForm::OnAccountEdit)
    ON_CONTROL(BN_CLICKED, IDC_L1_SEND, &CLevelOneForm::OnSendClicked)
    ON_CONTROL(BN_DOUBLECLICKED, IDC_L1_SEND, &CLevelOneForm::OnSendClicked)
    ON_CONTROL(BN_CLICKED, IDC_L1_CLEAR, &CLevelOneForm::OnClearClicked)
    ON_COMMAND(IDC_L1_CLEAR, &CLevelOneForm::OnClearClicked)
    ON_NOTIFY(UDN_DELTAPOS, IDC_L1_QTY_SPIN, &CLevelOneForm::OnQtySpin)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, &CLevelOneForm::OnIdleUpdateCmdUI)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, &CLevelOneForm::OnToolTipText)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CLevelOneFrame* CLevelOneForm::Frame() const
{
    // Null when there is no parent frame or it is of another class, so callers test the result
    // before they use it.
    return dynamic_cast<CLevelOneFrame*>(GetParentFrame());
}

void CLevelOneForm::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    // The first exchange attaches the members to the dialog's windows. Until then their handles
    // are null, which is why the getters and setters below test GetSafeHwnd. The price field is
    // not bound here; OnInitialUpdate creates it.
    DDX_Control(pDX, IDC_L1_SIDE, m_side);
    DDX_Control(pDX, IDC_L1_QTY, m_qty);
    DDX_Control(pDX, IDC_L1_QTY_SPIN, m_qtySpin);
    DDX_Control(pDX, IDC_L1_SYMBOL, m_symbol);
    DDX_Control(pDX, IDC_L1_ACCOUNT, m_acct);
    DDX_Control(pDX, IDC_L1_DEST, m_dest);
    DDX_Control(pDX, IDC_L1_SEND, m_send);
    DDX_Control(pDX, IDC_L1_CLEAR, m_clear);
    // The quantity is read only for a send: a text that is no whole number
    // shows the standard prompt and focuses the field.
    if (pDX->m_bSaveAndValidate)
        DDX_Text(pDX, IDC_L1_QTY, m_qtyValue);
}

void CLevelOneForm::OnInitialUpdate()
{
    // Must be read before the base call, whose data exchange attaches m_side. A repeated initial
    // update then stops after the base call and does not fill the side list or register the drop
    // target twice.
    const bool first = m_side.GetSafeHwnd() == nullptr;
    CFormView::OnInitialUpdate();
    if (!first)
        return;
    // The frame writes the caption into the document's title.
    if (CDocument* document = GetDocument())
        document->SetTitle(CString());
    CLevelOneFrame* frame = Frame();
    const CStationCfg* station = frame != nullptr ? &frame->Global().StationCfg : nullptr;
    // Only the extended form passes the station's rights on to the side list; the compact form, or
    // a form without a frame, fills it with all three flags off.
    if (m_extended && station != nullptr)
        m_side.Fill(true, (station->Features & 0x80000) != 0, (station->Features5 & 0x100000) != 0);
    else
        m_side.Fill(false, false, false);
    // The side list lines up with the symbol box.
    m_side.SetItemHeight(-1, static_cast<UINT>(m_symbol.GetItemHeight(-1)));
    // Index -1 above sets the height of the closed field, index 0 that of the rows in the open
    // list.
    m_side.SetItemHeight(0, static_cast<UINT>(m_symbol.GetItemHeight(0)));
    if (frame != nullptr)
        m_symbol.SetAutoComplete(frame->Global().Settings.SymAutoComplete);
    m_dropTarget.Register(this);
    EnableToolTips(TRUE);
    for (CSpinButtonCtrl* spin : {static_cast<CSpinButtonCtrl*>(&m_qtySpin)}) {
        // The position starts in mid-range because an up-down control stops at its ends: from
        // 16383 there are some 16,000 steps either way. The position is not the quantity, which
        // OnQtySpin changes in the text field.
        spin->SetRange32(0, 32767);
        spin->SetPos32(16383);
    }
    // Send takes the side's colours; Clear keeps the skin's face with dark
    // text, which reads on it.
    m_clear.m_crText = 0x000000;
    m_clear.m_crBkgrnd = 0x2D2D2D;
    // The price field sits over its placeholder, one pixel larger all round.
    CreatePriceSpinOver(m_price, *this, IDC_L1_PRICE_PLACE, IDC_L1_PRICE);
}

void CLevelOneForm::FitFrame()
{
    CLevelOneFrame* frame = Frame();
    // A size the user has saved wins over the fitted one.
    if (frame == nullptr || GetSafeHwnd() == nullptr || frame->SizeSaved)
        return;
    // The form's extent: the farthest visible control, and a margin.
    CRect extent(0, 0, 0, 0);
    for (CWnd* child = GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT)) {
        // The style bit is tested rather than IsWindowVisible, which is also false for a visible
        // child while its parent is still hidden.
        if ((child->GetStyle() & WS_VISIBLE) == 0)
            continue;
        CRect rect;
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
        extent.right = std::max(extent.right, rect.right);
        extent.bottom = std::max(extent.bottom, rect.bottom);
    }
    // With no visible control there is nothing to fit, and the frame keeps its size.
    if (extent.right <= 0 || extent.bottom <= 0)
        return;
    CRect client, outer;
    GetClientRect(&client);
    frame->GetWindowRect(&outer);
    const int margin = 6;
    // The width only grows, while the height follows the form both ways. With the farthest control
    // at 300 by 200 and a client area of 280 by 250, the frame gets 300 + 6 - 280 = 26 wider and
    // 200 + 6 - 250 = -44, so 44 lower.
    const int widen = std::max(0, extent.right + margin - client.Width());
    const int heighten = extent.bottom + margin - client.Height();
    // The differences are added to the outer size because SetWindowPos counts the borders and
    // caption, which the client area leaves out.
    if (widen != 0 || heighten != 0)
        frame->SetWindowPos(nullptr, 0, 0, outer.Width() + widen, outer.Height() + heighten,
                            SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CString CLevelOneForm::GetSymbolText() const
{
    return WindowText(m_symbol);
}

void CLevelOneForm::SetSymbolText(const CString& text, bool selectAll)
{
    if (m_symbol.GetSafeHwnd() == nullptr)
        return;
    m_symbol.SetWindowText(text);
    if (selectAll) {
        // With all of the text selected, the next letter typed replaces the symbol. The caret
        // message has to go to the edit inside the combo box, not to the combo box.
        m_symbol.SetEditSel(0, -1);
        if (m_symbol.m_edit.GetSafeHwnd() != nullptr)
            m_symbol.m_edit.SendMessage(EM_SCROLLCARET);
    }
}

CString CLevelOneForm::GetSideText() const
{
    return ListText(m_side);
}

CString CLevelOneForm::ListText(const CComboBox& box)
{
    return qel::levelone::ListText(box);
}

char CLevelOneForm::SideCode() const
{
    // The code is derived from the text shown in the side list, so that text must be one the
    // conversion knows.
    return static_cast<char>(QelGuiOrderSideStringToCode(GetSideText()));
}

void CLevelOneForm::SetSideText(const CString& text)
{
    SelectExact(m_side, text);
}

CString CLevelOneForm::GetQtyText() const
{
    CString text;
    if (m_qty.GetSafeHwnd() != nullptr)
        m_qty.GetWindowText(text);
    return text;
}

void CLevelOneForm::SetQtyText(const CString& text)
{
    if (m_qty.GetSafeHwnd() != nullptr)
        m_qty.SetWindowText(text);
}

CString CLevelOneForm::GetPriceText() const
{
    return WindowText(m_price.m_combo);
}

void CLevelOneForm::SetPriceText(const CString& text)
{
    if (m_price.m_combo.GetSafeHwnd() != nullptr)
        m_price.m_combo.SetWindowText(text);
}

CString CLevelOneForm::GetAccountText() const
{
    return WindowText(m_acct);
}

void CLevelOneForm::SetAccountText(const CString& text)
{
    // Setting the same account again would only disturb the caret and selection of someone typing
    // in the field.
    if (m_acct.GetSafeHwnd() == nullptr || text == GetAccountText())
        return;
    // A listed account is selected and any other is written as plain text. Neither way raises
    // CBN_SELCHANGE, so AccountChanged does not run for an account set from code.
    const int index = text.IsEmpty() ? -1 : m_acct.FindStringExact(-1, text);
    m_acct.SetCurSel(index);
    if (index < 0)
        m_acct.SetWindowText(text);
}

CString CLevelOneForm::GetDestText() const
{
    return ListText(m_dest);
}

void CLevelOneForm::SetDestText(const CString& text)
{
    SelectExact(m_dest, text);
}

CRect CLevelOneForm::SendButtonScreenRect() const
{
    CRect rect;
    if (m_send.GetSafeHwnd() != nullptr)
        m_send.GetWindowRect(&rect);
    return rect;
}

CWnd* CLevelOneForm::GetControl(int index)
{
    CWnd* control = nullptr;
    switch (index) {
    case CtlSide: control = &m_side; break;
    case CtlQty: control = &m_qty; break;
    case CtlSymbol: control = &m_symbol; break;
    case CtlPrice: control = &m_price; break;
    case CtlAccount: control = &m_acct; break;
    case CtlDest: control = &m_dest; break;
    case CtlSend: control = &m_send; break;
    case CtlClear: control = &m_clear; break;
    default: break;
    }
    // An unknown index and a control whose window does not exist both give null, so callers need a
    // single test.
    return control != nullptr && control->GetSafeHwnd() != nullptr ? control : nullptr;
}

void CLevelOneForm::SetTabStop(int index, bool tabStop)
{
    // ModifyStyle takes the bits to remove and then the bits to add: true gives (0, WS_TABSTOP),
    // false gives (WS_TABSTOP, 0).
    if (CWnd* control = GetControl(index))
        control->ModifyStyle(tabStop ? 0 : WS_TABSTOP, tabStop ? WS_TABSTOP : 0);
}

void CLevelOneForm::ResetForSymbol(bool clearPrice)
{
    CLevelOneFrame* frame = Frame();
    // The price survives a symbol change unless the caller or the PriceDef setting asks for it to
    // be cleared; the fields below are reset in either case.
    if (clearPrice || (frame != nullptr && frame->OrderSettings.PriceDef))
        SetPriceText(CString());
    SetQtyText(_T("0"));
    SetAccountText(CString());
    SetDestText(CString());
    SetSideText(CString());
    // Selecting a side from code raises no CBN_SELCHANGE, so OnSideChange does not run and the
    // colours are refreshed by hand, after the side has been emptied.
    if (frame != nullptr)
        frame->ColorSideControls();
}

void CLevelOneForm::UpdateControls()
{
    // Runs at idle time, so the colour and the label below follow the fields whether the user or
    // the code changed them.
    if (CLevelOneFrame* frame = Frame())
        frame->ColorSymbolBox();
    SetLabel(this, IDC_L1_PRICE_LABEL, GetDestText() == _T("SWIPE") ? LoadResString(2897) : LoadResString(2898));
}

LRESULT CLevelOneForm::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    UpdateControls();
    return 0;
}

void CLevelOneForm::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // Comes after the base class, which may bring the scroll bars back when the form is smaller
    // than its template.
    if (GetSafeHwnd() != nullptr)
        ShowScrollBar(SB_BOTH, FALSE);
}

BOOL CLevelOneForm::PreTranslateMessage(MSG* pMsg)
{
    CLevelOneFrame* frame = Frame();
    // Bit 30 of a key message is set when the key was already down, which marks auto-repeat. Only
    // the first press is handled below; repeats go to the base class.
    const bool repeat = (pMsg->lParam & 0x40000000) != 0;
    // The symbol box's edit is a child window of the combo box, so the click is recognised by its
    // parent. The drag starts before the click is passed on.
    if (pMsg->message == WM_LBUTTONDOWN && m_symbol.GetSafeHwnd() != nullptr
        && ::GetParent(pMsg->hwnd) == m_symbol.GetSafeHwnd())
        StartSymbolDrag();
    if (frame != nullptr && !frame->QuickOeMode && pMsg->message == WM_KEYDOWN && !repeat) {
        const bool inSymbol = m_symbol.GetSafeHwnd() != nullptr
                              && (pMsg->hwnd == m_symbol.GetSafeHwnd() || ::GetParent(pMsg->hwnd) == m_symbol.GetSafeHwnd());
        if (pMsg->wParam == VK_BACK && inSymbol) {
            // One Backspace empties the whole symbol instead of one letter. The key still goes on
            // to the edit, which then has nothing left to delete.
            m_symbol.SetWindowText(CString());
        } else if (pMsg->wParam == VK_RETURN) {
            const CSettings& settings = frame->Global().Settings;
            // Bit 24 marks an extended key: it is set for Enter on the numeric keypad and clear
            // for the main Enter key.
            const bool keypad = (pMsg->lParam & 0x01000000) != 0;
            const bool transmitKeys = (settings.TransmitKey && keypad) || IsAltTransmitKey(pMsg) || settings.EnterXmit;
            // An Enter that counts as a transmit key is left alone here and goes to the base class
            // like other messages.
            if (!transmitKeys) {
                if (pMsg->hwnd == m_send.GetSafeHwnd()) {
                    OnSend();
                    // Returning TRUE consumes the key, so the dialog's own handling of Enter does
                    // not act on it a second time.
                    return TRUE;
                }
                if (inSymbol) {
                    m_symbol.ShowDropDown(FALSE);
                    // When the letters were redirected from another field, Enter goes back to that
                    // field; otherwise it applies the symbol in the box.
                    if (!frame->ReturnToRedirectedField())
                        frame->CheckSymbolBox(GetSymbolText());
                    return TRUE;
                }
            }
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CLevelOneForm::StartSymbolDrag()
{
    const CString symbol = GetSymbolText();
    if (symbol.IsEmpty())
        return;
    UpdateData(FALSE);
    if (CLevelOneFrame* frame = Frame(); frame != nullptr && frame->GetSafeHwnd() != nullptr)
        frame->GetWindowRect(&frame->WindowRect);
    // The drag carries a list of one symbol as text, and OnDrop takes Unicode text in turn.
    CDragAndDropInfo info;
    info.m_SymList.AddTail(symbol);
    DragUnicodeText(info.IncodeFixString());
}

BOOL CLevelOneForm::OnPreparePrinting(CPrintInfo* pInfo)
{
    return DoPreparePrinting(pInfo);
}

void CLevelOneForm::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CLevelOneForm::OnPrint(CDC*, CPrintInfo*) {}

void CLevelOneForm::OnEndPrinting(CDC*, CPrintInfo*) {}

CString CLevelOneForm::ToolTipFor(int controlId)
{
    // Account and destination names can be longer than their boxes, so the tip repeats the full
    // text. Other controls get an empty one.
    if (controlId == IDC_L1_ACCOUNT)
        return GetAccountText();
    if (controlId == IDC_L1_DEST)
        return GetDestText();
    return CString();
}

BOOL CLevelOneForm::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    return FillControlToolTip(m_hWnd, pNMHDR, pResult, [this](int id) { return ToolTipFor(id); });
}

DWORD CLevelOneForm::OnDragEnter(COleDataObject*, DWORD, CPoint)
{
    // The copy cursor shows for whatever is dragged over the form; the format is looked at only in
    // OnDrop.
    return DROPEFFECT_COPY;
}

DWORD CLevelOneForm::OnDragOver(COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_COPY;
}

BOOL CLevelOneForm::OnDrop(COleDataObject* pDataObject, DWORD dropEffect, CPoint point)
{
    CLevelOneFrame* frame = Frame();
    // Unicode text goes to the frame, whose result is reported as the drop's outcome. Other
    // formats, or a form without a frame, fall to the base class.
    if (frame != nullptr && pDataObject != nullptr && pDataObject->IsDataAvailable(CF_UNICODETEXT))
        return frame->DropSymbol(pDataObject) ? TRUE : FALSE;
    return CFormView::OnDrop(pDataObject, dropEffect, point);
}

void CLevelOneForm::OnSymbolEditChange()
{
    if (CLevelOneFrame* frame = Frame())
        frame->ColorSymbolBox();
}

void CLevelOneForm::OnSymbolSelEnd()
{
    // At CBN_SELENDOK the edit field still holds the old text, so the choice is read from the list
    // and written into the field before the frame checks it.
    const int index = m_symbol.GetCurSel();
    if (index < 0)
        return;
    CString text;
    m_symbol.GetLBText(index, text);
    m_symbol.SetWindowText(text);
    if (CLevelOneFrame* frame = Frame()) {
        // A symbol chosen here: Enter no longer goes back to the field the
        // letters came from.
        frame->RedirectedFrom = CLevelOneFrame::Redirected::None;
        frame->CheckSymbolBox(text);
    }
}

void CLevelOneForm::OnSymbolKillFocus()
{
    // SwitchTo turns this off before it replaces the form. Otherwise the symbol box, losing the
    // focus as its form goes away, would apply its symbol in the middle of the switch.
    if (!ApplyOnFocusLoss)
        return;
    if (CLevelOneFrame* frame = Frame()) {
        frame->RedirectedFrom = CLevelOneFrame::Redirected::None;
        frame->CheckSymbolBox(GetSymbolText());
    }
}

void CLevelOneForm::OnSideChange()
{
    if (CLevelOneFrame* frame = Frame())
        frame->ColorSideControls();
}

void CLevelOneForm::OnSideSelEnd()
{
    if (CLevelOneFrame* frame = Frame())
        frame->PrefillSideQtyPrice(GetSideText(), false, false);
    // Moves on only after the prefill, so the next field already holds its new value when it gets
    // the focus.
    m_side.GoToNextCtrl();
}

void CLevelOneForm::OnAccountChange()
{
    const int index = m_acct.GetCurSel();
    CString account;
    // The field is not yet updated when CBN_SELCHANGE arrives, so the account comes from the list.
    // Without a selection an empty account is passed on.
    if (index >= 0) {
        m_acct.GetLBText(index, account);
        m_acct.SetWindowText(account);
    }
    AccountChanged(account);
}

void CLevelOneForm::OnAccountEdit()
{
    AccountChanged(GetAccountText());
}

void CLevelOneForm::AccountChanged(const CString& account)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    // The extended form shows the account's commission.
    if (m_extended)
        frame->SelectCommissionForAccount(account);
    // Reached for each edit of the account field as well as for a list choice, so it also runs
    // with half-typed names.
    frame->AccountSymbolDefaults(false, CString(), account);
}

void CLevelOneForm::OnSendClicked()
{
    OnSend();
}

void CLevelOneForm::ApplyClear()
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    // The setting picks one of two ways to clear: a nonzero value leaves the symbol box alone and
    // resets the form, while zero empties the symbol and lets the frame change to no symbol.
    if (frame->Global().Settings.LevelOneClearAction != 0) {
        // Set before ResetForm, so the code that runs from there already sees it.
        frame->Cleared = true;
        ResetForm();
    } else {
        SetSymbolText(CString(), false);
        frame->ChangeSymbol(CString(), true, false);
    }
    // Clearing puts the user back at the start of the tab order; without a tab stop the focus
    // stays where it is.
    if (CWnd* first = frame->FirstTabStop())
        first->SetFocus();
}

void CLevelOneForm::OnClearClicked()
{
    ApplyClear();
}

void CLevelOneForm::OnQtySpin(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* updown = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // The step depends on the position's quantity and the QtyToOpen setting, not on the spin
    // control's own position. The zero result below lets the control move that position.
    if (CLevelOneFrame* frame = Frame())
        m_qty.IncrementQty(SpinUpDelta(&updown->hdr), frame->PositionQty, frame->OrderSettings.QtyToOpen);
    *pResult = 0;
}

void CLevelOneForm::SwitchTo(CRuntimeClass* viewClass, bool quickMark)
{
    CLevelOneFrame* frame = Frame();
    if (frame == nullptr)
        return;
    // Has to come first, as the rest of the switch can take the focus from the symbol box and
    // trigger OnSymbolKillFocus.
    ApplyOnFocusLoss = false;
    // The symbols and the column layout are read while the old windows still exist.
    if (m_symbol.GetSafeHwnd() != nullptr)
        frame->SaveSymbolList(m_symbol);
    frame->QuoteBar().ReadColumnLayout();
    frame->QuickMark = quickMark;
    // The last step on purpose: this form may be gone when the call returns, so no member may be
    // used after it.
    frame->SwitchForm(viewClass);
}

// ------------------------------------------------------- the compact form

IMPLEMENT_DYNCREATE(CLevelOneView, CLevelOneForm)

BEGIN_MESSAGE_MAP(CLevelOneView, CLevelOneForm)
    ON_COMMAND(CommandExpanded, &CLevelOneView::OnExpanded)
    ON_CONTROL(CBN_SELCHANGE, IDC_L1_DEST, &CLevelOneView::OnDestChange)
    ON_UPDATE_COMMAND_UI(CommandQuick, &CLevelOneView::OnUpdateQuick)
    ON_UPDATE_COMMAND_UI(CommandExpanded, &CLevelOneView::OnUpdateExpanded)
END_MESSAGE_MAP()

void CLevelOneView::OnExpanded()
{
    SwitchTo(RUNTIME_CLASS(CLevelOneViewEx));
}

void CLevelOneView::OnDestChange()
{
    CLevelOneFrame* frame = Frame();
    // Posted rather than sent, so the message is handled after this notification has finished.
    if (frame != nullptr && DestWantsAon(GetDestText()))
        frame->PostMessage(WM_APP + 519);
    if (frame != nullptr)
        frame->AccountSymbolDefaults(false, CString(), CString());
}

void CLevelOneView::OnUpdateQuick(CCmdUI* pCmdUI)
{
    // This handler is reached while the compact form is the view, so its mark is constant;
    // OnUpdateExpanded clears the other one for the same reason.
    pCmdUI->SetCheck(1);
}

void CLevelOneView::OnUpdateExpanded(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(0);
}

void CLevelOneView::ResetForSymbol(bool clearPrice)
{
    CLevelOneForm::ResetForSymbol(clearPrice);
}

void CLevelOneView::ResetForm()
{
    CLevelOneFrame* frame = Frame();
    // Without a symbol there is no position to prefill from, so a clear leaves the fields as they
    // are.
    if (frame == nullptr || !frame->SymbolSet)
        return;
    frame->PrefillFromPosition(true);
    // Tested after the prefill, so a destination that the prefill has put in counts too.
    if (DestWantsAon(GetDestText()))
        frame->PostMessage(WM_APP + 519);
}
