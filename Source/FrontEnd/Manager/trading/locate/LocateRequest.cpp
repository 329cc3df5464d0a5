// The locate monitor's request bar and its row commands: the request, the
// history of a row, the maintenance close of selected rows (one request
// every 40 ms from a queue of record ids), the focus-window command and
// the hot keys.
#include "FrontEnd/Manager/trading/locate/LocateView.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/RecordCopy.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/core/hotkeys/HotKeyRow.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FilterStrings.h"
#include "FrontEnd/Manager/framework/controls/QelSpinButtonCtrl.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Manager/trading/locate/LocateFrame.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/orders/MaintClose.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/OrderMaintMsgs.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>

namespace {
constexpr int LocatePermission = 0x40000000; // the account's Flags2
// The spin serves only as a pair of arrows. Resting at 16383 in a range of 0 to 32767, it has room
// both ways, so neither arrow reaches an end.
constexpr int SpinMiddle = 16383, SpinTop = 32767;
// The header's reports of the right button (QelHeaderCtrl.h).
constexpr WORD HeaderMouseMove = 0x0200, HeaderRightDown = 0x0204, HeaderRightUp = 0x8204;

CString Caption() { return LoadResString(locate::MenuId); }

// A null account counts as one without the permission, so a lookup's result can be passed straight
// in.
bool HasLocatePermission(const CAcctItem* account)
{
    return account != nullptr && (account->Flags2 & LocatePermission) != 0;
}
} // namespace

void CLocateView::InitRequestBar()
{
    FillAccountCombo();
    FillDestCombo();
    if (const CGlobal* global = CGlobal::Instance())
        QtyEdit.SetMinAmt(global->Settings.QtyInc);
    if (Spin.GetSafeHwnd() != nullptr) {
        Spin.SetRange32(0, SpinTop);
        Spin.SetPos32(SpinMiddle);
    }
}

void CLocateView::FillAccountCombo()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || AccountBox.GetSafeHwnd() == nullptr)
        return;
    AccountBox.ResetContent();
    CClientDC dc(&AccountBox);
    int widest = 0;
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, name, account);
        // Only accounts that may send locates are offered; SendLocateRequest tests the permission
        // again for the account it finds.
        if (name.IsEmpty() || !HasLocatePermission(account))
            continue;
        AccountBox.AddString(name);
        widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
    }
    // The drop-down must hold the longest name beside a scroll bar. It is only ever widened: 120
    // pixels of text and a bar of 17 ask for 137, and a wider list stays as it is.
    const int wanted = widest + GetSystemMetrics(SM_CXVSCROLL);
    if (wanted > AccountBox.GetDroppedWidth())
        AccountBox.SetDroppedWidth(wanted);
    AccountBox.SetCurSel(-1);
}

// Also runs after a change of settings, so it empties the box first and afterwards restores the
// choice from Bar.Destination.
void CLocateView::FillDestCombo()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || DestBox.GetSafeHwnd() == nullptr)
        return;
    DestBox.ResetContent();
    for (POSITION pos = global->Cache.m_listPropDest.GetHeadPosition(); pos != nullptr;) {
        const CPropDestItemEx* dest = global->Cache.m_listPropDest.GetNext(pos);
        // Offers only named destinations of instrument 'B': the entry "*" and those of type 'A'
        // are left out.
        if (dest == nullptr || dest->InstrumentType() != _T('B') || dest->Dest == "*" || dest->Type == 'A')
            continue;
        DestBox.AddString(CString(dest->Dest));
    }
    DestBox.SetCurSel(-1);
    // A stored destination that is still offered stays chosen.
    if (!Bar.Destination.IsEmpty())
        DestBox.SelectString(-1, Bar.Destination);
}

void CLocateView::OnSend() { SendLocateRequest(); }

// Reads the bar, checks it field by field, then sends the order. The first check that fails shows
// its message, puts the focus on its field and ends the attempt, so one press reports one problem.
// True means that SendLocateOrder accepted the order.
bool CLocateView::SendLocateRequest()
{
    CGlobal* global = CGlobal::Instance();
    // UpdateData copies the controls into Bar, so it must come before every check below; if it
    // fails, nothing is sent.
    if (global == nullptr || global->ServerSocket == nullptr || !UpdateData(TRUE))
        return false;
    const auto refuse = [&](UINT text, CWnd& focus) {
        ShowAppMessageBox(this, LoadResString(text), Caption(), MB_OK | MB_ICONWARNING);
        focus.SetFocus();
        return false;
    };
    // Trimmed before the checks, so a field holding only blanks counts as empty and is refused.
    Bar.Symbol.Trim();
    Bar.Account.Trim();
    Bar.Destination.Trim();
    if (Bar.Quantity < 1)
        return refuse(locate::IdsQtyZero, QtyEdit);
    if (Bar.Symbol.IsEmpty())
        return refuse(locate::IdsNoSymbol, SymbolBox);
    if (Bar.Account.IsEmpty())
        return refuse(locate::IdsNoAccount, AccountBox);
    const CAcctItem* account = global->Cache.FindAccount(Bar.Account);
    // Tested before the permission: HasLocatePermission is false for null as well, and an unknown
    // account would be reported as one not enabled.
    if (account == nullptr)
        return refuse(locate::IdsBadAccount, AccountBox);
    if (!HasLocatePermission(account))
        return refuse(locate::IdsNotEnabled, AccountBox);
    if (Bar.Destination.IsEmpty())
        return refuse(locate::IdsNoDest, DestBox);

    COrderMsg order;
    order.AddReason(MsgReasons::Create);
    order.Instrument = 'B';
    order.Side = 'B';
    order.Qty = Bar.Quantity;
    order.Sym = CStringA(Bar.Symbol);
    order.Acct = CStringA(Bar.Account);
    order.PriceType = 1;
    order.Tif = 'D';
    order.Dest = CStringA(Bar.Destination);
    order.Source = global->ManagerMode ? 'M' : 'S';
    order.Tracking = "Locate";
    // The log line carries the account's state; the server gets "Locate".
    global->LogOrderWithAccountState(order, true);
    order.Tracking = "Locate";
    // On failure the bar and the symbol history stay as they are, so the request can be tried
    // again.
    if (!global->SendLocateOrder(order, m_frame != nullptr ? m_frame->GetFrameId() : 0))
        return false;
    // The box gets the trimmed symbol before it is added to the history. The focus then goes to
    // the quantity, ready for the next request.
    SymbolBox.SetWindowText(Bar.Symbol);
    SymbolBox.AddStringToHistory();
    QtyEdit.SetFocus();
    return true;
}

void CLocateView::SetSymbol(const CString& symbol)
{
    // An unchanged symbol leaves the box alone. Before the box exists only Bar is set, which keeps
    // the symbol for GetSymbol.
    if (Bar.Symbol == symbol)
        return;
    Bar.Symbol = symbol;
    if (SymbolBox.GetSafeHwnd() != nullptr)
        SymbolBox.SetWindowText(symbol);
}

BOOL CLocateView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // This bit of a key message is set when the key was already down. Testing it makes a held
        // Enter send one request and not one for each repeat; the repeats go on to the base class.
        constexpr LPARAM RepeatBit = 0x40000000;
        // Backspace in the symbol's edit field clears the whole symbol. The key is not consumed
        // and still travels on.
        if (pMsg->wParam == VK_BACK && SymbolBox.m_edit.GetSafeHwnd() != nullptr
            && pMsg->hwnd == SymbolBox.m_edit.GetSafeHwnd())
            SymbolBox.SetWindowText(_T(""));
        if (pMsg->wParam == VK_RETURN && (pMsg->lParam & RepeatBit) == 0) {
            // Enter opens the history when the list has the focus; in any other control of the
            // view it sends the request.
            if (pMsg->hwnd == m_list.GetSafeHwnd())
                ShowHistory();
            else
                SendLocateRequest();
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

void CLocateView::OnSpinDelta(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* delta = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    // The up arrow reports a step towards the top of the range 0 to 32767.
    QtyEdit.IncrementQty(SpinUpDelta(&delta->hdr) > 0 ? 1 : -1, 100, 100);
    *pResult = 1; // the spin stays in its middle
}

// ------------------------------------------------------------ row commands

void CLocateView::ShowHistory()
{
    CGlobal* global = CGlobal::Instance();
    const int mark = m_list.GetSelectionMark();
    // The mark can remain on a row that is no longer selected, so the count is tested too; with
    // several rows selected no history opens.
    if (global == nullptr || mark < 0 || m_list.GetSelectedCount() != 1)
        return;
    if (const CLocateRow* row = RowAt(mark); row != nullptr && row->Record != nullptr)
        global->OpenOrderHistory(row->Record->RecordId, 0, 'B');
}

void CLocateView::OnHistory() { ShowHistory(); }

void CLocateView::OnUpdateHistory(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_list.GetSelectionMark() >= 0 && m_list.GetSelectedCount() == 1);
}

// The pointers hold only while the rows do. Use them at once, or copy the ids as CloseSelected
// does.
std::vector<CLocateRow*> CLocateView::SelectedRows() const
{
    std::vector<CLocateRow*> rows;
    for (int item = m_list.GetNextItem(-1, LVNI_SELECTED); item >= 0; item = m_list.GetNextItem(item, LVNI_SELECTED))
        if (CLocateRow* row = RowAt(item))
            rows.push_back(row);
    return rows;
}

void CLocateView::OnUpdateCloseSelected(CCmdUI* pCmdUI)
{
    const CGlobal* global = CGlobal::Instance();
    pCmdUI->Enable(global != nullptr && global->ManagerMode && MayMaintainOrders(*global)
                   && m_list.GetSelectedCount() > 0);
}

void CLocateView::OnCloseSelected() { CloseSelected(); }

// Checks the right to maintain orders, asks, then queues the ids of the selected rows;
// SendNextClose sends them from the timer. Nothing is sent from here.
void CLocateView::CloseSelected()
{
    CGlobal* global = CGlobal::Instance();
    // Hot keys and frame commands post the command whatever the menu shows.
    if (global == nullptr || !global->ManagerMode || !MayMaintainOrders(*global))
        return;
    const int selected = static_cast<int>(m_list.GetSelectedCount());
    if (selected == 0) {
        ShowAppMessageBox(this, LoadResString(locate::IdsNoneSelected), LoadResString(locate::IdsNoneSelectedCaption),
                          MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString ask;
    ask.Format(LoadResString(locate::IdsCloseAsk).GetString(), selected);
    // No is the default button, so a stray Enter closes nothing.
    if (ShowAppMessageBox(this, ask, LoadResString(locate::IdsCloseAskCaption),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    // Tested after the question, as the connection may go while the box is open.
    if (global->ServerSocket == nullptr) {
        ShowAppMessageBox(this, LoadResString(locate::IdsNotSent), Caption(), MB_OK | MB_ICONWARNING);
        return;
    }
    // Only the ids are kept: a 'D' or a reload may free a row before its turn.
    for (const CLocateRow* row : SelectedRows())
        if (row->Record != nullptr)
            m_pendingCloses.push_back(row->Record->RecordId);
    // The first close goes out one interval from now. If a queue is still running, the new ids
    // join its end, and setting the same timer again merely restarts the interval.
    if (!m_pendingCloses.empty())
        SetTimer(CloseTimer, CloseSpacing, nullptr);
}

void CLocateView::CancelPendingCloses()
{
    // Called by the frame on closing: whatever is still queued is not sent. A close already sent
    // is not affected.
    m_pendingCloses.clear();
    if (GetSafeHwnd() != nullptr)
        KillTimer(CloseTimer);
}

void CLocateView::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == CloseTimer)
        SendNextClose();
    else
        CFormView::OnTimer(nIDEvent);
}

// Sends at most one close for each tick. With 7, 8 and 9 queued and order 7 gone, this tick drops
// 7 and sends 8, and 9 waits for the next one.
void CLocateView::SendNextClose()
{
    CGlobal* global = CGlobal::Instance();
    // Orders that are gone, done or held are passed over without a wait.
    while (!m_pendingCloses.empty()) {
        const int recordId = m_pendingCloses.front();
        m_pendingCloses.pop_front();
        CString key;
        key.Format(_T("%d"), recordId);
        // The rows are keyed by the record id in decimal, so 1234 is looked up as "1234". Looking
        // up only now means that the order is judged by its present state, not by the one it had
        // when it was selected.
        const CLocateRow* row = FindRow(key);
        const COrderUpdateItem* order = row != nullptr ? row->Record : nullptr;
        if (global == nullptr || order == nullptr || !MayMaintenanceClose(*order))
            continue;
        SendMaintenanceClose(*global, *order, m_frame != nullptr ? m_frame->GetFrameId() : 0);
        break;
    }
    // The timer stops as soon as the queue is empty, also right after the last close;
    // CloseSelected starts it again.
    if (m_pendingCloses.empty() && GetSafeHwnd() != nullptr)
        KillTimer(CloseTimer);
}

void CLocateView::OnFocusWindow()
{
    if (CGlobal* global = CGlobal::Instance())
        global->Services.SendSymbolToFocusWindows(nullptr, m_frame, CString());
}

// A right press starts a possible drag of the header, moves feed it, and the release ends it; the
// menu opens only if Release returns true. The drag works in screen coordinates, while
// m_headerClick keeps the header's own.
void CLocateView::OnHeaderMouse(WORD event, CPoint point)
{
    CPoint screen = point;
    m_list.Header().ClientToScreen(&screen);
    if (event == HeaderRightDown) {
        m_headerClick = point;
        m_headerDrag.Press(m_list.Header(), GetParentFrame(), screen);
        return;
    }
    if (event == HeaderMouseMove) {
        m_headerDrag.Move(screen);
        return;
    }
    // Only the release gets this far, as OnCommand passes on three events and the other two have
    // returned above.
    if (m_headerDrag.Release(screen))
        ShowHeaderMenu(screen);
}

void CLocateView::ShowHeaderMenu(CPoint screen)
{
    CMenu source;
    if (!source.LoadMenu(locate::MenuId))
        return;
    CMenu menu, system;
    // The source menu and both built menus are locals of this method, so all of them live until
    // the tracking has ended.
    BuildHeaderMenu(menu, system, source, ID_FILTER_ADD_EDIT, ID_FILTER_REMOVE, ID_FILTER_REMOVE_ALL);
    CWnd* owner = m_frame != nullptr ? static_cast<CWnd*>(m_frame) : static_cast<CWnd*>(this);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, screen.x, screen.y + 2, owner);
}

BOOL CLocateView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const WORD event = HIWORD(wParam);
    // The header's reports are taken before the hot keys: a point at (0, 0) arrives with lParam 0
    // and would otherwise look like a menu command.
    if (m_list.Header().GetSafeHwnd() != nullptr && id == m_list.Header().GetDlgCtrlID()
        && (event == HeaderMouseMove || event == HeaderRightDown || event == HeaderRightUp)) {
        // The casts to short keep the sign of a point left of or above the header: 0xFFFB is -5,
        // not 65531.
        OnHeaderMouse(event, CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    }
    // lParam is 0 for commands from menus and accelerators; a control's notification carries its
    // window and goes to the base class.
    if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && lParam == 0) {
        // In the primary range the command id is the row's id; in the secondary range it lies
        // SecondaryOffset higher. -1 means that the command is no hot key.
        const int rowId = table->InPrimaryRange(id)     ? id
                          : table->InSecondaryRange(id) ? id - CHotKeyTable::SecondaryOffset
                                                        : -1;
        if (rowId >= 0) {
            const CHotKeyRow* row = table->GetRowById(rowId);
            if (CGlobal* global = CGlobal::Instance();
                global != nullptr && row != nullptr && row->Kind == CHotKeyRow::SpecialKind)
                global->ExecuteFrameCommand(row->Action, m_frame);
            // An id in either range is consumed even when its row is missing or not of the special
            // kind, so it never reaches the base class.
            return TRUE;
        }
    }
    return CFormView::OnCommand(wParam, lParam);
}
