// The account view's account actions: the status changes, the maint excess
// and max loss adjustments, the need calculator, the position quote
// registration and the double-click. Each command acts on the one selected
// row; its handler checks the rights, the connection and the row again, so
// that an accelerator or a menu built before a change cannot act where its
// item would be greyed.
#include "FrontEnd/Manager/trading/accountview/DravonView.h"
#include "FrontEnd/Manager/trading/accountview/NeedCalcDlg.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/AcctMsgs.h"
#include "FrontEnd/Messages/PositionMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "Platform/Core/PrivateFile.h"
#include "Platform/Gui/AfxRes.h"
#include "Platform/Gui/Clipboard.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Menu.h"
#include "Platform/Gui/Ole.h"

#include <cstring>
#include <vector>

namespace {

constexpr unsigned MaintExcessRight = 0x400000; // station rights word
constexpr unsigned AcctMaintRight = 0x200;      // second station rights word
constexpr unsigned MaxLossRight = 0x4;          // second station rights word
constexpr int DeletionFlag = 0x8;               // Flags3: disabled for deletion
constexpr int PercentFlag = 0x400;              // Flags3: max loss as a percentage
constexpr int LiteFlag = 0x4000;                // Flags3: lite mode
constexpr int PnlEnableFlag = 0x1000;           // Flags4
constexpr int UpdateMaxLoss = 0x4, UpdateMaintExcess = 0x10;
constexpr UINT IdsPositionsFilePrefix = 2988;    // "POS"
constexpr UINT IdsPositionsFileNotOpened = 2989; // "Unable to open positions file."
constexpr UINT IdsPositionsFileNoName = 2990;    // "Unable to create positions file."

struct StatusCommand {
    UINT id;
    int status;
    bool deletion;
    LPCTSTR reason;
};
const StatusCommand StatusCommands[] = {
    {CDravonView::IdStatusEnabled, 0, false, _T("Manual Account Enable")},
    {CDravonView::IdStatusDisabled, 1, false, _T("Manual Account Disable")},
    {CDravonView::IdStatusCloseOnly, 2, false, _T("Manual Account Close/Cancel")},
    {CDravonView::IdStatusDelete, 1, true, _T("Manual Account Disable For Deletion")},
};

const StatusCommand* FindStatusCommand(UINT id)
{
    for (const StatusCommand& c : StatusCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

// The account is already in the command's state.
bool InState(const CAcctItem& account, const StatusCommand& c)
{
    return account.AcctStatus == c.status && (c.status != 1 || ((account.Flags3 & DeletionFlag) != 0) == c.deletion);
}

} // namespace

CItemInfo* CDravonView::SingleSelectedItem() const
{
    CListCtrl& list = GetListCtrl();
    if (list.GetSelectedCount() != 1)
        return nullptr;
    POSITION pos = list.GetFirstSelectedItemPosition();
    CItemInfo* item = pos != nullptr ? RowItem(list.GetNextSelectedItem(pos)) : nullptr;
    return item != nullptr && item->Account != nullptr ? item : nullptr;
}

bool CDravonView::IsConnected() const
{
    const CMainFrame* frame = Frame();
    return frame != nullptr && frame->LinkState() != 0;
}

bool CDravonView::IsAccountCommandEnabled(UINT id) const
{
    const CItemInfo* item = SingleSelectedItem();
    if (item == nullptr)
        return false;
    const CAcctItem& account = *item->Account;
    const unsigned rights = m_global.StationCfg.Features, rights2 = m_global.StationCfg.Features2;
    const bool maintenance = (rights2 & AcctMaintRight) != 0;
    if (FindStatusCommand(id) != nullptr)
        return m_global.AllowAcctMaint && maintenance;
    switch (id) {
    case IdAdjustMaintExcess:
        return (rights & MaintExcessRight) != 0 && maintenance && IsConnected() && account.Instrument == 'E';
    case IdAdjustMaxLoss:
        return (rights2 & MaxLossRight) != 0 && maintenance && IsConnected() && (account.Flags3 & LiteFlag) == 0;
    case IdNeedCalculator: return item->Need > 0;
    case IdRegisterQuotes:
    case IdDeregisterQuotes: return IsConnected() && m_global.Cache.NoQuote;
    default: return false;
    }
}

bool CDravonView::IsAccountCommandChecked(UINT id) const
{
    const StatusCommand* c = FindStatusCommand(id);
    const CItemInfo* item = SingleSelectedItem();
    return c != nullptr && item != nullptr && InState(*item->Account, *c);
}

void CDravonView::OnAccountCommand(UINT id)
{
    if (!IsAccountCommandEnabled(id))
        return;
    CItemInfo& item = *SingleSelectedItem();
    CAcctItem& account = *item.Account;
    if (const StatusCommand* c = FindStatusCommand(id)) {
        if (!InState(account, *c))
            m_global.ChangeAccountStatus(account, c->status, c->deletion, c->reason, _T("Manager - Main Window"),
                                         (account.Flags4 & PnlEnableFlag) != 0);
        return;
    }
    switch (id) {
    case IdAdjustMaintExcess:
    case IdAdjustMaxLoss: AdjustAccount(account, id == IdAdjustMaxLoss); break;
    case IdNeedCalculator:
        m_global.NeedCalcAcct = item.Acct;
        if (NeedCalculator) {
            NeedCalculator(item);
        } else {
            CNeedCalcDlg dialog(m_global, &item);
            m_global.DoModalDialog(&dialog, true);
        }
        m_global.NeedCalcAcct.Empty();
        break;
    case IdRegisterQuotes:
    case IdDeregisterQuotes: RequestAccountQuotes(item, id == IdRegisterQuotes); break;
    default: break;
    }
}

void CDravonView::RequestAccountQuotes(const CItemInfo& item, bool registering)
{
    // The account's later positions are quoted too while it is registered.
    if (registering)
        m_global.Cache.m_mapQuotedAccounts.SetAt(item.Acct, CString());
    else
        m_global.Cache.m_mapQuotedAccounts.RemoveKey(item.Acct);
    CQuoteRqstMsg request;
    for (POSITION pos = item.Positions.GetHeadPosition(); pos != nullptr;) {
        const CPositionItemEx* position = item.Positions.GetNext(pos);
        if (position == nullptr)
            continue;
        const CString key = CBaseCache::MakeSymbolKey(CString(position->Sym), position->Instrument);
        CString base, exchange;
        m_global.SplitSymbolExchange(key, base, exchange);
        request.AddSym(CStringA(base).GetString(), CStringA(exchange).GetString());
    }
    if (request.Syms.empty())
        return;
    request.Level = 1;
    request.Registering = registering;
    request.SnapQuote = registering;
    request.TimeSalesType = 'N';
    request.FundamentalData = 1;
    if (const CMainFrame* frame = Frame())
        request.SourceThreadId = frame->WindowToken;
    m_global.Services.RequestQuotes(&request, nullptr, false);
}

void CDravonView::AdjustAccount(const CAcctItem& account, bool maxLoss)
{
    CAccountAdjustment adjustment;
    adjustment.Account = CString(account.Acct);
    adjustment.MaxLoss = maxLoss;
    adjustment.Percent = maxLoss && (account.Flags3 & PercentFlag) != 0;
    adjustment.Value = !maxLoss ? account.MaintExcess : (adjustment.Percent ? account.MaxLossPct : account.MaxLoss);
    if (!AdjustmentEditor || !AdjustmentEditor(adjustment))
        return;
    CDataSocket* socket = m_global.ServerSocket;
    if (socket == nullptr)
        return;
    CAcctMaintRqstMsg request;
    request.MsgVersion = 502;
    request.Action = 'C';
    request.Acct = account.Acct;
    request.Instrument = account.Instrument;
    // The request touches only what UpdateFields names: no other setting
    // and no other flag bit, whatever a server does with a whole word.
    request.FieldMask = request.FieldMask2 = 0;
    request.FlagsMask = request.Flags2Mask = request.Flags3Mask = request.Flags4Mask = 0;
    request.Flags = account.Flags;
    request.Flags2 = account.Flags2;
    request.Flags3 = account.Flags3;
    request.Flags4 = account.Flags4;
    CString tracking;
    if (!maxLoss) {
        request.MaintExcess = adjustment.Value;
        request.UpdateFields = UpdateMaintExcess;
        tracking.Format(_T("AcctMaintRqstMsg(Manual MaintExcess Adjustment),%s,%.2lf"), adjustment.Account.GetString(),
                        adjustment.Value);
    } else {
        request.MaxLoss = adjustment.Percent ? 0 : adjustment.Value;
        request.MaxLossPct = adjustment.Percent ? adjustment.Value : 0;
        request.Flags3 = adjustment.Percent ? (account.Flags3 | PercentFlag) : (account.Flags3 & ~PercentFlag);
        request.Flags3Mask = PercentFlag;
        request.UpdateFields = UpdateMaxLoss;
        tracking.Format(_T("AcctMaintRqstMsg(Manual MaxLoss Adjustment),%s,%.2lf%c"), adjustment.Account.GetString(),
                        adjustment.Value, adjustment.Percent ? _T('%') : _T('$'));
    }
    request.Tracking = CStringA(tracking);
    request.SourceHostName = socket->LocalHostName;
    request.SourceIp = socket->LocalAddress;
    request.SourcePort = static_cast<int>(socket->LocalPort);
    request.SourceThreadId = 0;
    request.OriginPid = CStringA(m_global.EffectiveTraderId());
    request.OriginHostName = socket->LocalHostName;
    request.OriginIp = socket->LocalAddress;
    m_global.SendToServer(&request);
}

void CDravonView::OnRowDoubleClick()
{
    CListCtrl& list = GetListCtrl();
    const CItemInfo* item = nullptr;
    for (POSITION pos = list.GetFirstSelectedItemPosition(); pos != nullptr && item == nullptr;) {
        const CItemInfo* candidate = RowItem(list.GetNextSelectedItem(pos));
        if (candidate != nullptr && candidate->Account != nullptr)
            item = candidate;
    }
    CMainFrame* frame = Frame();
    if (item == nullptr || frame == nullptr)
        return;
    UINT command = 0;
    switch (MgrDoubleClk) {
    case 1: command = IdPositionSummary; break;
    case 2: command = IdTradingMonitor; break;
    case 4:
        if (item->Account->Instrument != 'F') {
            m_global.OpenOptionsRisk(item->Acct);
            return;
        }
        command = IdPositionSummary;
        break;
    default: return;
    }
    frame->SendMessage(WM_COMMAND, command, 0);
}

// ------------------------------------------------------- position snapshot

CString CDravonView::WritePositionSnapshotFile(bool* failed)
{
    if (failed != nullptr)
        *failed = false;
    CPositionRplyMsg snapshot;
    snapshot.Compressed = false;
    for (POSITION pos = m_global.Cache.m_mapItemInfo.GetStartPosition(); pos != nullptr;) {
        CString key;
        CItemInfo* item = nullptr;
        m_global.Cache.m_mapItemInfo.GetNextAssoc(pos, key, item);
        for (POSITION p = item != nullptr ? item->Positions.GetHeadPosition() : nullptr; p != nullptr;) {
            const CPositionItemEx* position = item->Positions.GetNext(p);
            if (position == nullptr)
                continue;
            // The amounts as the server sent them, not as the recalculation
            // valued them (times the point value and the currency rate).
            CPositionItemEx copy;
            copy.Assign(*position);
            copy.RestoreNativeAmounts();
            copy.CalcDerived();
            auto* record = new CPositionItem;
            static_cast<CPositionFields&>(*record) = copy;
            record->Instrument = copy.Instrument;
            snapshot.AddPositionItem(record);
        }
    }
    if (snapshot.GetPositionItemCount() == 0)
        return CString();
    // No folder to make the file in: no name for it; a folder but no file
    // written there: the file could not be opened.
    CString path;
    UINT failure = 0;
    CStringA frame;
    if (qel::PrivateFileFolder().IsEmpty())
        failure = IdsPositionsFileNoName;
    else if (!snapshot.QelEncode(frame))
        failure = IdsPositionsFileNotOpened;
    else
        path = qel::CreatePrivateFile(LoadResString(IdsPositionsFilePrefix),
                                      std::string(frame.GetString(), static_cast<std::size_t>(frame.GetLength())));
    if (path.IsEmpty() && failure == 0)
        failure = IdsPositionsFileNotOpened;
    if (failure != 0) {
        const CString text = LoadResString(failure);
        m_global.WriteActivityLog(text);
        ShowAppMessageBox(Frame(), text, m_global.ProductTitle, MB_OK | MB_ICONWARNING);
        if (failed != nullptr)
            *failed = true;
    }
    return path;
}

void CDravonView::SendPositionSnapshot(const CPositionRqstMsg& request, CDataSocket& socket)
{
    CPositionRplyMsg reply;
    // The answer goes out even when no file was made, with no file name.
    reply.FileName = CStringA(WritePositionSnapshotFile());
    reply.AddReason(MsgReasons::File);
    reply.DestHostName = request.SourceHostName;
    reply.DestIp = request.SourceIp;
    reply.DestPort = request.SourcePort;
    reply.DestThreadId = request.SourceThreadId;
    reply.Station = request.Station;
    socket.Send(&reply, false);
}

// ------------------------------------------------------------ copy and keys

CString CDravonView::CopyText() const
{
    CListCtrl& list = GetListCtrl();
    std::vector<int> order(ColumnCount + 1);
    if (!list.GetColumnOrderArray(order.data(), ColumnCount + 1))
        for (int i = 0; i <= ColumnCount; ++i)
            order[static_cast<std::size_t>(i)] = i;
    CString text;
    bool firstRow = true;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if ((list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED) == 0)
            continue;
        if (!firstRow)
            text += _T("\r\n");
        firstRow = false;
        const CItemInfo* item = RowItem(row);
        for (int position = 0; position < ColumnCount; ++position) {
            const int column = order[static_cast<std::size_t>(position)];
            if (column < 0 || column >= ColumnCount || list.GetColumnWidth(column) <= 0)
                continue;
            if (position > 0)
                text += _T('\t');
            text += GetCellText(item, column);
        }
    }
    return text;
}

HGLOBAL CDravonView::BuildCopyText() const
{
    if (GetListCtrl().GetSelectedCount() == 0)
        return nullptr;
    const CString text = CopyText();
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(TCHAR);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE | GMEM_ZEROINIT, bytes);
    if (block == nullptr)
        return nullptr;
    if (void* at = ::GlobalLock(block)) {
        std::memcpy(at, text.GetString(), bytes);
        ::GlobalUnlock(block);
    }
    return block;
}

void CDravonView::CopyRows()
{
    HGLOBAL block = BuildCopyText();
    if (block == nullptr)
        return;
    auto* source = new COleDataSource;
    source->CacheGlobalData(CF_UNICODETEXT, block);
    source->SetClipboard();
}

void CDravonView::SelectAllRows()
{
    CListCtrl& list = GetListCtrl();
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
}

bool CDravonView::SelectAccountByPrefix(const CString& prefix)
{
    CListCtrl& list = GetListCtrl();
    int found = -1;
    for (int row = 0; row < list.GetItemCount() && found < 0; ++row) {
        const CItemInfo* item = RowItem(row);
        if (item != nullptr && item->Acct.Left(prefix.GetLength()) == prefix)
            found = row;
    }
    if (found < 0)
        return false;
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    list.SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    list.EnsureVisible(found, FALSE);
    return true;
}

void CDravonView::TypeAhead(TCHAR ch, DWORD now)
{
    if (m_typedOnce && now - m_lastTyped <= 1000)
        m_typed += ch;
    else
        m_typed = CString(ch);
    m_typedOnce = true;
    m_lastTyped = now;
    m_typed.MakeUpper();
    SelectAccountByPrefix(m_typed);
}

BOOL CDravonView::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg == nullptr)
        return FALSE;
    const UINT message = pMsg->message;
    constexpr LPARAM RepeatBit = 0x40000000;
    // The order windows' hot keys work from the list too.
    if (message >= WM_KEYDOWN && message <= WM_SYSDEADCHAR && (pMsg->lParam & RepeatBit) == 0)
        if (CHotKeyTable* table = CHotKeyTable::Instance(); table != nullptr && table->Accelerators() != nullptr)
            if (::TranslateAccelerator(GetSafeHwnd(), table->Accelerators(), pMsg))
                return TRUE;
    if (message == WM_KEYDOWN && m_global.IsKeyHeld(VK_CONTROL)) {
        switch (pMsg->wParam) {
        case VK_TAB:
            if (m_global.IsKeyHeld(VK_SHIFT))
                m_global.Services.FocusLastWindow();
            else
                m_global.Services.FocusFirstWindow(0, false);
            return TRUE;
        case VK_LEFT: m_global.Services.FocusLastWindow(); return TRUE;
        case VK_RIGHT: m_global.Services.FocusFirstWindow(0, false); return TRUE;
        default: break;
        }
    }
    if (message == WM_CHAR && pMsg->wParam >= 0x20)
        TypeAhead(static_cast<TCHAR>(pMsg->wParam), ::GetTickCount());
    return CQelListView::PreTranslateMessage(pMsg);
}

// ------------------------------------------------------------ context menu

void CDravonView::ShowContextMenu(CPoint screen)
{
    CMenu status;
    CMenu menu;
    if (!menu.CreatePopupMenu() || !status.CreatePopupMenu())
        return;
    status.AppendMenu(MF_STRING, IdStatusEnabled, _T("Enabled"));
    status.AppendMenu(MF_STRING, IdStatusDisabled, _T("Disabled"));
    status.AppendMenu(MF_STRING, IdStatusCloseOnly, _T("Close/Cancel Only"));
    status.AppendMenu(MF_STRING, IdStatusDelete, _T("Disabled for Deletion"));
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(status.Detach()), _T("Account Status"));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, IdAdjustMaintExcess, _T("Adjust Maint Excess..."));
    menu.AppendMenu(MF_STRING, IdAdjustMaxLoss, _T("Adjust Max Loss..."));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, IdPositionSummary, _T("Position Summary"));
    menu.AppendMenu(MF_STRING, IdTradingMonitor, _T("Trading Monitor"));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, IdTraderList, _T("Trader List"));
    menu.AppendMenu(MF_STRING, IdAccountList, _T("Account List"));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, IdAddReplaceFilter, _T("Add/Replace Filter"));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, ID_EDIT_COPY, _T("&Copy"));
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, ID_EDIT_SELECT_ALL, _T("Select A&ll"));
    // The position quote commands serve only a program without quotes.
    if (m_global.Cache.NoQuote) {
        menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
        menu.AppendMenu(MF_STRING, IdRegisterQuotes, _T("Register Position Quotes"));
        menu.AppendMenu(MF_STRING, IdDeregisterQuotes, _T("Deregister Position Quotes"));
    }
    menu.AppendMenu(MF_SEPARATOR, 0, _T(""));
    menu.AppendMenu(MF_STRING, IdNeedCalculator, _T("Need Calculator..."));
    CMainFrame* frame = Frame();
    CWnd* owner = frame != nullptr && frame->GetSafeHwnd() != nullptr ? static_cast<CWnd*>(frame) : this;
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, owner);
}

void CDravonView::OnRightClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    LVHITTESTINFO hit{};
    hit.pt = click->ptAction;
    GetListCtrl().SubItemHitTest(&hit);
    ClickedRow = hit.iItem;
    ClickedColumn = hit.iSubItem;
    CPoint screen = click->ptAction;
    ClientToScreen(&screen);
    ShowContextMenu(screen);
}
