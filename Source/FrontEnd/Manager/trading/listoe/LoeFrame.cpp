/*
 * Connects the list order entry window to the program's services and passes nearly all real work
 * on to its view. Creation restores size, position and bars from the saved state; opening then
 * loads the symbol list into the view and subscribes to order updates and alerts. Messages that
 * arrive afterwards are sorted by type and handed to the view under their concrete class. Keys are
 * looked at before normal dispatch, so hot keys, arrow steps and Enter can act on the whole list.
 * The view pointer and the global object may both be null, and the handlers that use them test for
 * it first.
 */
#include "FrontEnd/Manager/trading/listoe/LoeFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/app/windows/WindowHelpers.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/listoe/LoeIds.h"
#include "FrontEnd/Messages/AlertMsg.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>

QEL_USE_RESOURCES(Loe);

namespace {

// Bit 30 of a key message's lParam tells whether the key was already down. It is set on
// auto-repeat and also on key-up messages, so testing it leaves just the first press.
constexpr LPARAM RepeatBit = 1 << 30;
// Bit 24 marks an extended key. For VK_RETURN it is what tells the keypad's Enter from the main
// one, as both share the same virtual key code.
constexpr LPARAM ExtendedBit = 1 << 24;

// A message for a direct child counts as well, since a composite control can give the focus to an
// inner window. The null test matters: a control without a window would otherwise match a message
// whose window has no parent.
bool IsOn(const MSG* msg, const CWnd& control)
{
    const HWND hwnd = control.GetSafeHwnd();
    return hwnd != nullptr && (msg->hwnd == hwnd || ::GetParent(msg->hwnd) == hwnd);
}

} // namespace

// RUNTIME_CLASS in InstallListOeWindow relies on this macro, and creating the frame that way needs
// the constructor without arguments.
IMPLEMENT_DYNCREATE(CLoeFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CLoeFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_KIND_FRAME_MENU_BAR(32804, CLoeFrame)
    ON_COMMAND(32932, &CLoeFrame::OnCommand32932)
    ON_UPDATE_COMMAND_UI(32932, &CLoeFrame::OnUpdate32932)
    ON_KIND_FRAME_SYSTEM_COMMANDS(CLoeFrame)
END_MESSAGE_MAP()

CLoeFrame::CLoeFrame() : CKindFrame(Kind, _T("Loe"))
{
    TickMask |= 0x1;
    SaveOnClose = true;
    MenuBarId = IDR_LOE_MENU;
    m_global = CGlobal::Instance();
}

CLoeFrame::~CLoeFrame()
{
    // The services must drop their reference here, or they would go on delivering to a destroyed
    // frame.
    TickMask = 0;
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

// ------------------------------------------------------------- creation

BOOL CLoeFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // The defaults go in first, so a window without saved numbers still gets a usable size.
    cs.cx = DefaultWidth;
    cs.cy = DefaultHeight;
    ShowMenu = true;
    if (m_global != nullptr) {
        const CString& ini = m_global->LastStateIni;
        const POINT at = m_global->PendingListPosition;
        // A template section takes its place from the pending position, and a negative coordinate
        // there leaves the place in cs as it came.
        if (IsTemplateSection() && at.x >= 0 && at.y >= 0) {
            cs.x = at.x;
            cs.y = at.y;
        }
        // The four numbers are left, top, right and bottom, so 10, 20, 310, 420 gives a window 300
        // wide and 400 high. A template section takes just the size from them and keeps the
        // position chosen above.
        if (int pos[4] = {}; ReadWindowPosNumbers(SectionName, ini, pos, 80) == 4) {
            cs.cx = pos[2] - pos[0];
            cs.cy = pos[3] - pos[1];
            if (!IsTemplateSection()) {
                cs.x = pos[0];
                cs.y = pos[1];
            }
        }
        // Two numbers are enough, because only the title and menu flags are used. They must be
        // read before OnCreate, which applies them.
        if (int bars[4] = {1, 1, 0, 0}; ReadControlBarNumbers(SectionName, ini, bars, _T("1,1,0,1,1"), 80) >= 2) {
            ShowTitle = bars[0] != 0;
            ShowMenu = bars[1] != 0;
        }
    }
    return CBaseFrame::PreCreateWindow(cs);
}

int CLoeFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Returning -1 makes Windows abandon the creation, so nothing below may run on a window that
    // failed.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // SWP_FRAMECHANGED makes Windows recompute the frame; a changed style alone would leave the
    // old caption area in place.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!ShowMenu)
        ToggleMenuBar();
    return 0;
}

// ---------------------------------------------------------------- opening

void CLoeFrame::SetOpenerValues(const CString&, const CString& symbol, const CString& text)
{
    // The opener hands the symbols one a line.
    CStringList symbols;
    // Cuts the text at each line feed and drops empty pieces: "AAA\n\nBBB" gives AAA and BBB. A
    // last line without a line feed runs to the end of the text, and start then passes the length,
    // which ends the loop.
    for (int start = 0; start < symbol.GetLength();) {
        int end = symbol.Find(_T('\n'), start);
        if (end < 0)
            end = symbol.GetLength();
        const CString one = symbol.Mid(start, end - start);
        if (!one.IsEmpty())
            symbols.AddTail(one);
        start = end + 1;
    }
    OpenWithList(text, &symbols);
}

// Loads the list before subscribing, so the view already has its rows when updates begin to
// arrive. The symbol list belongs to the caller, and SetOpenerValues passes a local one that ends
// with the call.
void CLoeFrame::OpenWithList(const CString& side, const CStringList* symbols)
{
    if (m_global == nullptr)
        return;
    SetWindowTitle(m_global->CmdLine.m_strPid);
    if (m_pView != nullptr)
        m_pView->LoadList(side, symbols, true);
    RegisterForUpdates();
    // Refreshes the command states of the child windows at once instead of waiting for the next
    // idle pass.
    if (GetSafeHwnd() != nullptr)
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CLoeFrame::RegisterForUpdates()
{
    if (m_global == nullptr || m_registered)
        return;
    // Set before sending, so another OpenWithList on the same window does not subscribe twice.
    // Without a global object the flag stays false and a later call can still register.
    m_registered = true;
    CRegisterMsg msg;
    msg.Registering = true;
    msg.AddMsgType(MsgTypes::OrderUpdateMsg);
    AddAccountObjects(msg, *m_global);
    m_global->Services.SendRegistration(&msg, this, false);
    // Alerts go in a registration of their own because they are keyed by a fixed object name,
    // while the order updates are keyed by account.
    CRegisterMsg alerts;
    alerts.Registering = true;
    alerts.AddMsgType(MsgTypes::Alert2Msg);
    alerts.AddObject("-ALERT-");
    m_global->Services.SendRegistration(&alerts, this, false);
}

// ------------------------------------------------------ pushed and replies

void CLoeFrame::OnServerUpdate(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || m_pView == nullptr)
        return;
    // MsgType picks the handler and dynamic_cast checks the object's class, so a message whose
    // class does not fit its type arrives as a null pointer.
    switch (msg->MsgType) {
    case MsgTypes::QuoteMsg: m_pView->OnQuoteUpdate(dynamic_cast<const CQuoteMsg*>(msg)); break;
    case MsgTypes::OrderUpdateMsg: OnOrderUpdate(dynamic_cast<const COrderUpdateMsg*>(msg)); break;
    case MsgTypes::StationConfigMsg: OnStationConfig(); break;
    case MsgTypes::Alert2Msg: m_pView->OnAlertUpdate(dynamic_cast<const CAlert2Msg*>(msg)); break;
    default: break;
    }
}

void CLoeFrame::OnServerReply(CBaseMsg* reply)
{
    if (reply == nullptr || m_pView == nullptr)
        return;
    switch (reply->MsgType) {
    case MsgTypes::OrderMsg: OnOrderReply(dynamic_cast<const COrderMsg*>(reply)); break;
    case MsgTypes::QuoteRplyMsg: m_pView->OnQuoteReply(dynamic_cast<const CQuoteRplyMsg*>(reply)); break;
    case MsgTypes::AckMsg: OnAckReply(dynamic_cast<const CAckMsg*>(reply)); break;
    default: break;
    }
}

void CLoeFrame::OnOrderReply(const COrderMsg* order)
{
    // Only a rejection under TenSecRule puts an order into the round from here; other order
    // replies are ignored. Acknowledged orders come in through OnAckReply. The null test also
    // covers a failed cast in OnServerReply.
    if (order == nullptr || m_pView == nullptr || !order->IsRejectReason(MsgRejectReasons::TenSecRule))
        return;
    // The client's id of the order: its ClOrdId, or the temporary id it
    // went out with.
    const CStringA& id = order->ClOrdId.IsEmpty() ? order->TempId : order->ClOrdId;
    m_pView->AddToRound(order->RecordId, qel::AnsiToWide(order->Acct), qel::AnsiToWide(order->Sym),
                        qel::AnsiToWide(id));
}

void CLoeFrame::OnAckReply(const CAckMsg* ack)
{
    if (ack == nullptr || m_pView == nullptr)
        return;
    m_pView->AddToRound(ack->OrderRecordId, qel::AnsiToWide(ack->Acct), qel::AnsiToWide(ack->Sym),
                        qel::AnsiToWide(ack->ClOrdId));
}

void CLoeFrame::OnOrderUpdate(const COrderUpdateMsg* update)
{
    if (m_pView != nullptr)
        m_pView->OnOrderUpdate(update);
}

void CLoeFrame::OnStationConfig()
{
    if (m_pView == nullptr)
        return;
    // Exchange access is part of the station configuration, so quotes are requested again along
    // with refilling the choices.
    m_pView->RequestRowQuotes();
    m_pView->FillStopTypes(true);
    m_pView->FillPrices(true);
    m_pView->FillDestinations(true);
}

void CLoeFrame::RefreshData()
{
    if (m_pView != nullptr)
        m_pView->RequestRowQuotes();
}

void CLoeFrame::OnDestinationsChanged()
{
    if (m_pView != nullptr)
        m_pView->FillDestinations(true);
}

void CLoeFrame::OnSettingsChanged(void*, LPARAM)
{
    if (m_pView == nullptr)
        return;
    m_pView->FillDestinations(true);
    m_pView->LoadSettings(false);
}

void CLoeFrame::OnBlinkTimer()
{
    if (m_pView != nullptr)
        m_pView->RedrawMarkedRows();
}

// ----------------------------------------------------------- the keyboard

BOOL CLoeFrame::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr || m_pView == nullptr || m_global == nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    CLoeView& view = *m_pView;
    const CSettings& settings = m_global->Settings;
    const UINT message = pMsg->message;
    const bool repeat = (pMsg->lParam & RepeatBit) != 0;
    // Hot keys come first and so win over the arrow and Enter handling below. Repeats are left
    // out, so holding a key down fires its command once.
    if (message >= WM_KEYFIRST && message <= WM_KEYLAST && !repeat)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(view.GetSafeHwnd(), table->Accelerators(), pMsg))
                return TRUE;
    // Arrows step quantity and price only while the focus is on one of these. The form's other
    // fields are not listed and keep the arrow keys for themselves.
    const CWnd* buttons[] = {&view.m_Grid, &view.m_btSend, &view.m_btUndoAll, &view.m_btClear,
                             &view.m_btCancelRound, &view.m_ckKeep, &view.m_ckActive};
    for (const CWnd* control : buttons) {
        if (IsOn(pMsg, *control)) {
            if (HandleArrowKey(pMsg, &view))
                return TRUE;
            // The message can belong to one control only, so the search ends, but an unused key
            // still goes on to the Enter test.
            break;
        }
    }
    if (message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && !repeat) {
        const bool keypad = (pMsg->lParam & ExtendedBit) != 0;
        // Each Enter has its own setting. With TransmitKey on and EnterXmit off, keypad Enter
        // sends the list, while main Enter sends only if IsAltTransmitKey accepts it. Skipping
        // repeats keeps a held key from sending the orders again.
        if (keypad ? settings.TransmitKey : (IsAltTransmitKey(pMsg) || settings.EnterXmit)) {
            view.SendOrders();
            return TRUE;
        }
    }
    if (SwitchWindowByKey(*m_global, this, *pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}

bool CLoeFrame::HandleArrowKey(const MSG* msg, CLoeView* view)
{
    if (msg == nullptr || view == nullptr || m_global == nullptr)
        return false;
    const CSettings& settings = m_global->Settings;
    const int key = static_cast<int>(msg->wParam);
    if (key != VK_LEFT && key != VK_RIGHT && key != VK_UP && key != VK_DOWN)
        return false;
    // The slot indexes the increment tables: 0 plain, 1 Shift, 2 Ctrl, 3 Alt. Shift wins when Ctrl
    // is down too. Alt has its own branch because Windows reports such keys as WM_SYSKEYDOWN.
    int slot = 0;
    if (msg->message == WM_KEYDOWN) {
        if (::GetKeyState(VK_SHIFT) < 0)
            slot = 1;
        else if (::GetKeyState(VK_CONTROL) < 0)
            slot = 2;
    } else if (msg->message == WM_SYSKEYDOWN && ::GetKeyState(VK_MENU) < 0) {
        slot = 3;
    } else {
        return false;
    }
    // Only slot 0 falls back to the single increment. With QtyIncs[0] at 0 and QtyInc at 100,
    // plain Right adds 100, but Shift+Right with QtyIncs[1] at 0 steps by 0 and is still consumed.
    const int qtyStep = slot == 0 && settings.QtyIncs[0] == 0 ? settings.QtyInc : settings.QtyIncs[slot];
    const double priceStep = slot == 0 && settings.PriceIncs[0] == 0 ? settings.PriceInc : settings.PriceIncs[slot];
    switch (key) {
    case VK_LEFT: view->StepQuantity(-qtyStep); break;
    case VK_RIGHT: view->StepQuantity(qtyStep); break;
    case VK_UP: view->StepPrice(priceStep); break;
    default: view->StepPrice(-priceStep); break;
    }
    return true;
}

// ------------------------------------------------------ saving and closing

void CLoeFrame::WriteSettings(bool)
{
    if (m_pView == nullptr)
        return;
    // The view keeps its settings in two parts, chosen by the flag, and a full save needs both
    // calls. WriteClosedSettings writes only the first.
    m_pView->SaveSettings(false);
    m_pView->SaveSettings(true);
}

void CLoeFrame::WriteClosedSettings()
{
    if (m_pView != nullptr)
        m_pView->SaveSettings(false);
}

void InstallListOeWindow()
{
    SetWindowKindClasses(CLoeFrame::Kind, RUNTIME_CLASS(CLoeFrame), RUNTIME_CLASS(CLoeView));
}
