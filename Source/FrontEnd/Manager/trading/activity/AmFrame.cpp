/*
 * Runs the activity window, a frame with two order grids stacked in a splitter. Server messages
 * enter through OnUpdateMsg and go to both panes, or are copied into held lists while the window
 * is paused and replayed by TogglePause. The panes draw on the frame for column positions, cell
 * texts and side colours, and one columnIndex serves both grids, so they must carry the same
 * columns. Maintenance closes run in two stages: MaintCloseSelected queues the record ids after a
 * confirmation, then a timer has SendNextClose send them one at a time.
 */
#include "FrontEnd/Manager/trading/activity/AmFrame.h"

#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/text/Conversions.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/SideTexts.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/protocol/OrderTexts.h"
#include "FrontEnd/Manager/trading/activity/AmSettingsDlg.h"
#include "FrontEnd/Manager/trading/activity/AmView.h"
#include "FrontEnd/Manager/trading/orders/MaintClose.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <ctime>
#include <cwchar>

QEL_USE_RESOURCES(Activity);

namespace {
// The title's string id and the default width in pixels.
struct ColumnDef {
    UINT title;
    int width;
};
// The index in this table is the column type that ColumnText switches on, so moving an entry would
// put a title over another column's text. Types 12 to 14 have width 0 and are collapsed until
// given a width.
constexpr ColumnDef Catalogue[CAmFrame::ColumnTypes] = {
    {2722, 70}, {2679, 70}, {2723, 70}, {2724, 70}, {2619, 70}, {2781, 70}, {2729, 70}, {2728, 70},
    {2730, 70}, {5503, 90}, {5504, 90}, {4593, 70}, {2739, 0},  {3837, 0},  {3838, 0},
};
constexpr UINT LeftFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE, RightFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE;
// Without this bit in the station's features, column 13 stays empty.
constexpr unsigned RoutingCodeRight = 0x1000000; // Features bit 24
} // namespace

IMPLEMENT_DYNCREATE(CAmFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CAmFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_TIMER()
    ON_FIXED_KIND_FRAME_SYSTEM_COMMANDS(CAmFrame)
    ON_KIND_FRAME_MENU_BAR(activity::MenuBarCommand, CAmFrame)
    ON_COMMAND(activity::SettingsCommand, &CAmFrame::OnSettings)
    ON_COMMAND(activity::PauseCommand, &CAmFrame::OnPause)
    ON_UPDATE_COMMAND_UI(activity::PauseCommand, &CAmFrame::OnUpdatePause)
    ON_COMMAND(activity::DismissCommand, &CAmFrame::OnDismiss)
    ON_UPDATE_COMMAND_UI(activity::DismissCommand, &CAmFrame::OnUpdateDismiss)
    ON_COMMAND(activity::MaintCloseCommand, &CAmFrame::OnMaintClose)
    ON_UPDATE_COMMAND_UI(activity::MaintCloseCommand, &CAmFrame::OnUpdateMaintClose)
END_MESSAGE_MAP()

CAmFrame::CAmFrame() : CKindFrame(Kind, Section, true)
{
    TickMask |= 2;
    MenuBarId = activity::MenuId;
    // -1 marks a type that has no column in the grids.
    columnIndex.fill(-1);
}

CAmFrame::~CAmFrame()
{
    // The base frame's destructor drops the frame from the program's lists.
    if (top != nullptr)
        top->SetFrame(nullptr);
    if (bottom != nullptr)
        bottom->SetFrame(nullptr);
}

// ------------------------------------------------------------ the clock

__time64_t CAmFrame::ServerNow() const
{
    // A ServerClock that has been set replaces the whole calculation, and its value is returned
    // without the offsets below.
    if (ServerClock)
        return ServerClock();
    const CGlobal* global = CGlobal::Instance();
    const __time64_t now = static_cast<__time64_t>(std::time(nullptr));
    return global != nullptr ? now + global->ServerTimeDelta + global->TimeZoneOffset : now;
}

// Gives 14 digits, year first and seconds last, so stamps sort as text in time order; the part for
// 21:05:07 reads 210507. A time of 0 or a failed conversion gives an empty text.
CString CAmFrame::ArrivalStamp() const
{
    const __time64_t now = ServerNow();
    if (now == 0)
        return CString();
    const std::time_t seconds = static_cast<std::time_t>(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr)
        return CString();
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return CString(text);
}

// Normalises the setting: any negative number becomes -1, 0 becomes 1, and a positive number such
// as 20 stays.
int CAmFrame::TopLimit() const { return TopNumOrders < 0 ? -1 : (TopNumOrders == 0 ? 1 : TopNumOrders); }

// ----------------------------------------------------------- the window

BOOL CAmFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CString ini = LastStateIni();
    CRect rect(50, 50, 894, 660);
    // When the first reader returns -1, the second is not called and the default rectangle above
    // is used as it stands. Otherwise the place is taken only if ReadWindowPlace succeeds.
    if (int pos[4] = {}; ReadWindowPosNumbers(Section, ini, pos) == -1 || ReadWindowPlace(Section, ini, rect))
        TakePlace(cs, rect);
    int bars[4] = {1, 1, 0, 0};
    const int read = ReadControlBarNumbers(Section, ini, bars, _T("1,1,0,1"));
    // A flag that could not be read counts as on: with only one number read, the title follows
    // that number and the menu is shown.
    ShowTitle = read < 1 || bars[0] != 0;
    ShowMenu = read < 2 || bars[1] != 0;
    return CBaseFrame::PreCreateWindow(cs);
}

int CAmFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (!ShowMenu)
        OnMenuBar();
    return 0;
}

BOOL CAmFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (!splitter.CreateStatic(this, 2, 1, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    const CGlobal* global = CGlobal::Instance();
    const CString ini = global != nullptr ? global->LastStateIni : CString();
    int width = 0, topHeight = 545, botHeight = 0;
    TCHAR buffer[80] = {};
    ReadProfileValue(Section, _T("TopSize"), _T("250 545"), buffer, 80, ini);
    // Only the second number, the height, is used, but both must parse. A lone "250" leaves the
    // default of 545.
    if (std::swscanf(buffer, L"%d %d", &width, &topHeight) != 2)
        topHeight = 545;
    ReadProfileValue(Section, _T("BotSize"), _T("250 0"), buffer, 80, ini);
    if (std::swscanf(buffer, L"%d %d", &width, &botHeight) != 2)
        botHeight = 0;
    if (!splitter.CreateView(0, 0, RUNTIME_CLASS(CAmTopView), CSize(0, topHeight), pContext))
        return FALSE;
    top = dynamic_cast<CAmTopView*>(splitter.GetPane(0, 0));
    // The top pane gets its frame before the bottom one is created. A failure at any later step
    // returns FALSE, which makes the creation of the window fail.
    if (top != nullptr)
        top->SetFrame(this);
    if (!splitter.CreateView(1, 0, RUNTIME_CLASS(CAmBotView), CSize(0, botHeight), pContext))
        return FALSE;
    bottom = dynamic_cast<CAmBotView*>(splitter.GetPane(1, 0));
    if (top == nullptr || bottom == nullptr)
        return FALSE;
    bottom->SetFrame(this);
    SetActiveView(top, FALSE);
    return TRUE;
}

void CAmFrame::SetWindowTitle(const CString& title) { CBaseFrame::SetWindowTitle(title); }

// Sets the title for the current pause state, subscribes, and then has the child windows refresh
// their command states at once instead of at the next idle pass. Without the global object there
// is no subscription.
void CAmFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    SetTitle(LoadResString(paused ? activity::IdsPausedTitle : activity::IdsTitle));
    SetWindowTitle(global->CmdLine.m_strPid);
    RegisterActivityTypes();
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// These are the five types OnUpdateMsg dispatches; a new type has to be added in both places.
void CAmFrame::RegisterActivityTypes()
{
    SubscribeEveryAccount(*this, {static_cast<int>(MsgTypes::OrderIdMsg), static_cast<int>(MsgTypes::OrderUpdateMsg),
                                  static_cast<int>(MsgTypes::GeneralEventMsg),
                                  static_cast<int>(MsgTypes::FuturesOrderUpdateMsg),
                                  static_cast<int>(MsgTypes::OptionsOrderUpdateMsg)});
}

// ----------------------------------------------------------- messages

void CAmFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr)
        return;
    // The casts rely on MsgType alone, so a message must really be of the class its type names.
    // Futures and options updates share the path of the plain order update.
    switch (msg->MsgType) {
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
        OnOrderUpdateMsg(*static_cast<COrderUpdateMsg*>(msg));
        break;
    case MsgTypes::OrderIdMsg: OnOrderIdMsg(*static_cast<COrderIdMsg*>(msg)); break;
    case MsgTypes::GeneralEventMsg: OnGeneralEventMsg(*static_cast<CGeneralEventMsg*>(msg)); break;
    default: break;
    }
}

void CAmFrame::OnOrderUpdateMsg(const COrderUpdateMsg& update)
{
    // The caller keeps its message, so a copy is held. The pause test comes first, which means
    // that an update naming no order is held too and dropped only at replay.
    if (paused) {
        heldUpdates.push_back(std::make_unique<COrderUpdateMsg>(update));
        return;
    }
    if (update.Acct.IsEmpty() && update.RecordId == 0 && update.TempId.IsEmpty())
        return; // names no order
    if (top != nullptr)
        top->OnOrderUpdate(update);
    if (bottom != nullptr)
        bottom->OnOrderUpdate(update);
}

void CAmFrame::OnOrderIdMsg(const COrderIdMsg& ids)
{
    if (paused) {
        // The copy is made field by field, so a field missing from this list would reach the panes
        // empty after a pause though it arrives intact without one.
        auto copy = std::make_unique<COrderIdMsg>();
        copy->Acct = ids.Acct;
        copy->ClOrdId = ids.ClOrdId;
        copy->ExchClOrdId = ids.ExchClOrdId;
        copy->ExchOrderId = ids.ExchOrderId;
        copy->ExchOrderId2 = ids.ExchOrderId2;
        copy->RecordId = ids.RecordId;
        copy->MsgConfirm = ids.MsgConfirm;
        copy->SenderPid = ids.SenderPid;
        heldIds.push_back(std::move(copy));
        return;
    }
    if (top != nullptr)
        top->OnOrderIdMsg(ids);
    if (bottom != nullptr)
        bottom->OnOrderIdMsg(ids);
}

void CAmFrame::OnGeneralEventMsg(const CGeneralEventMsg& event)
{
    if (paused) {
        // As with the id messages, whatever the panes read from an event must be copied here.
        auto copy = std::make_unique<CGeneralEventMsg>();
        copy->Event = event.Event;
        copy->OrderRecordId = event.OrderRecordId;
        copy->TriggerPrice = event.TriggerPrice;
        copy->ValidFields = event.ValidFields;
        heldEvents.push_back(std::move(copy));
        return;
    }
    if (top != nullptr)
        top->OnGeneralEvent(event);
    if (bottom != nullptr)
        bottom->OnGeneralEvent(event);
}

void CAmFrame::TogglePause()
{
    // The flag changes before the replay, since the handlers called below would otherwise put the
    // messages straight back into the held lists.
    paused = !paused;
    if (CGlobal* global = CGlobal::Instance()) {
        SetTitle(LoadResString(paused ? activity::IdsPausedTitle : activity::IdsTitle));
        SetWindowTitle(global->CmdLine.m_strPid);
    }
    if (paused)
        return;
    // Kind by kind, each kind oldest first: every held order update, then
    // every held id message, then every held general event.
    auto updates = std::move(heldUpdates);
    auto ids = std::move(heldIds);
    auto events = std::move(heldEvents);
    // The messages now belong to the local lists. This brings the moved-from vectors back to a
    // defined empty state before the next pause fills them.
    DropQueue();
    for (const auto& update : updates)
        OnOrderUpdateMsg(*update);
    for (const auto& id : ids)
        OnOrderIdMsg(*id);
    for (const auto& event : events)
        OnGeneralEventMsg(*event);
}

// Discards the held messages without showing them, which is also what happens when the window
// closes.
void CAmFrame::DropQueue()
{
    heldUpdates.clear();
    heldIds.clear();
    heldEvents.clear();
}

void CAmFrame::OnBlinkTimer()
{
    if (top != nullptr)
        top->RefreshRows();
}

void CAmFrame::OnTick1s()
{
    if (bottom != nullptr)
        bottom->RefreshRows();
}

// ------------------------------------------------------------- columns

CString CAmFrame::ColumnTitle(int type)
{
    return type >= 0 && type < ColumnTypes ? LoadResString(Catalogue[type].title) : CString();
}

int CAmFrame::DefaultWidth(int type) { return type >= 0 && type < ColumnTypes ? Catalogue[type].width : 0; }

// The order of the pairs is the order on screen; here it is simply the catalogue's.
CAmColumns CAmFrame::DefaultColumns()
{
    CAmColumns columns;
    for (int type = 0; type < ColumnTypes; ++type)
        columns.emplace_back(type, Catalogue[type].width);
    return columns;
}

// Empties the grid and rebuilds the header row and the columns. The order rows are gone
// afterwards, so callers follow it with FillRows. It also refills the shared columnIndex, so the
// last grid built decides the positions for both.
void CAmFrame::BuildColumns(const CAmColumns& columns, CGridCtrl& grid)
{
    if (grid.GetSafeHwnd() == nullptr)
        return;
    grid.SetRowCount(0);
    grid.SetColumnCount(0);
    grid.SetRowCount(1);
    grid.SetFixedRowCount(1);
    if (grid.GetRowCount() > 0) {
        // The header is 1.44 times the normal row height, cut to whole pixels: 20 becomes 28.
        const int height = static_cast<int>(grid.GetRowHeight(0) * 1.44);
        if (height >= 0)
            grid.SetRowHeight(0, height);
        grid.ResetScrollBars();
    }
    columnIndex.fill(-1);
    for (const auto& [type, width] : columns) {
        // An unknown type takes no column and the following ones close up, so a position in the
        // grid can be smaller than the index in the list.
        if (type < 0 || type >= ColumnTypes)
            continue;
        // Types 3 and 9 are the quantity and the record id, and type 5 is the text from
        // FormatOrderText; these align right.
        const UINT format = type == 3 || type == 5 || type == 9 ? RightFormat : LeftFormat;
        const int position = grid.InsertColumn(ColumnTitle(type), format);
        columnIndex[static_cast<std::size_t>(type)] = position;
        if (position >= 0 && width >= 0) {
            grid.SetColumnWidth(position, width);
            grid.ResetScrollBars();
        }
    }
}

// The reverse of GetColumnIndex, by search. A negative position must be refused first, since types
// without a column hold -1 and would match it.
int CAmFrame::GetColumnType(int position) const
{
    if (position < 0)
        return -1;
    for (int type = 0; type < ColumnTypes; ++type)
        if (columnIndex[static_cast<std::size_t>(type)] == position)
            return type;
    return -1;
}

int CAmFrame::GetColumnIndex(int type) const
{
    return type >= 0 && type < ColumnTypes ? columnIndex[static_cast<std::size_t>(type)] : -1;
}

// The six known side codes fall into three colours; a missing order and any other code get the
// plain one.
COLORREF CAmFrame::GetSideColor(const COrderUpdateItem* order) const
{
    if (order == nullptr)
        return PlainColour;
    switch (order->Side) {
    case 'B':
    case 'M': return BuyColour;
    case 'E':
    case 'T': return ShortColour;
    case 'P':
    case 'S': return SellColour;
    default: return PlainColour;
    }
}

// Gives the cell text for a column type, using the numbering of Catalogue. An unknown type gives
// an empty text, and type 4 keeps the full symbol when there is no global object to strip the
// suffix.
CString CAmFrame::ColumnText(int type, const COrderUpdateItem& order) const
{
    CString text;
    const CGlobal* global = CGlobal::Instance();
    switch (type) {
    case 0: return GetOrderStatusText(order);
    case 1: return CString(ToTimeDisplay(order.OrderTime.GetString()));
    case 2: return OrderSideText(static_cast<TCHAR>(order.Side), false);
    case 3: text.Format(_T("%d"), order.Qty); return text;
    case 4: return global != nullptr ? global->StripDefaultSuffix(CString(order.Sym)) : CString(order.Sym);
    case 5: return FormatOrderText(order);
    case 6: return CString(order.Acct);
    case 7: return CString(order.Dest);
    case 8: return CString(order.Station);
    case 9: text.Format(_T("%d"), order.RecordId); return text;
    case 10: return CString(order.ExchClOrdId);
    case 11: return GetInstrumentText(static_cast<wchar_t>(order.Instrument));
    case 12: return CString(TifCodeToString(order.Tif, 0, 0));
    case 13:
        return global != nullptr && (global->StationCfg.Features & RoutingCodeRight) != 0 ? CString(order.Giveup)
                                                                                         : CString();
    case 14: return CString(order.SenderPid);
    default: return CString();
    }
}

// Both grids are rebuilt before either is filled, because filling depends on the columns and on
// the columnIndex they share.
void CAmFrame::ApplyColumns(const CAmColumns& columns)
{
    if (top != nullptr)
        BuildColumns(columns, top->Grid());
    if (bottom != nullptr)
        BuildColumns(columns, bottom->Grid());
    for (CAmView* pane : {static_cast<CAmView*>(top), static_cast<CAmView*>(bottom)})
        if (pane != nullptr)
            pane->MarkChanged();
    if (top != nullptr)
        top->FillRows();
    if (bottom != nullptr)
        bottom->FillRows();
}

// Copies widths from the top grid to the bottom one by position, never the other way. This works
// because both grids are built from the same column list; positions missing in either grid are
// skipped.
void CAmFrame::SyncColumnWidths()
{
    if (top == nullptr || bottom == nullptr)
        return;
    CGridCtrl& upper = top->Grid();
    CGridCtrl& lower = bottom->Grid();
    for (int position = 0; position < ColumnTypes; ++position)
        if (position < upper.GetColumnCount() && upper.GetColumnWidth(position) >= 0
            && position < lower.GetColumnCount())
            lower.SetColumnWidth(position, upper.GetColumnWidth(position));
    if (lower.GetSafeHwnd() != nullptr)
        lower.Invalidate();
}

void CAmFrame::MoveColumn(int from, int to)
{
    if (top == nullptr || from < 0 || from >= ColumnTypes)
        return;
    CAmColumns columns = top->GetColumns();
    const auto moved = columns[static_cast<std::size_t>(from)];
    columns.erase(columns.begin() + from);
    // The target counts positions as they were before the removal, so a move to the right shifts
    // by one. With A B C D E, moving 1 to 4 takes out B and inserts it at 3, giving A C D B E;
    // moving 3 to 1 needs no shift and gives A D B C E. The clamp turns a target beyond the end
    // into an append.
    int at = to > from ? to - 1 : to;
    at = std::clamp(at, 0, static_cast<int>(columns.size()));
    columns.insert(columns.begin() + at, moved);
    ApplyColumns(columns);
}

// ------------------------------------------------------------ commands

void CAmFrame::OnPause() { TogglePause(); }

void CAmFrame::OnUpdatePause(CCmdUI* pCmdUI)
{
    pCmdUI->SetText(LoadResString(paused ? activity::IdsContinue : activity::IdsPause));
}

// Removes the selected orders from the bottom pane and remembers their ids in the dismissed sets.
void CAmFrame::DismissSelected()
{
    if (bottom == nullptr || top == nullptr)
        return;
    // The ids are copied out first, so the walk over Orders() is finished before RemoveOrder
    // changes anything.
    std::vector<std::pair<int, CStringA>> marked;
    for (const auto& entry : bottom->Orders())
        if (entry->selected)
            marked.emplace_back(entry->item->RecordId, entry->item->TempId);
    for (const auto& [recordId, tempId] : marked) {
        bottom->RemoveOrder(recordId, tempId);
        // An order the server has not numbered yet is known by its
        // temporary id only; record id 0 would hide every such order.
        if (recordId != 0)
            dismissed.insert(recordId);
        else if (!tempId.IsEmpty())
            dismissedTempIds.insert(std::string(tempId.GetString()));
    }
    // The rebuild leaves the bottom grid without order rows, so FillRows has to come after it. The
    // columns are taken from the top pane, which keeps the two grids alike.
    BuildColumns(top->GetColumns(), bottom->Grid());
    bottom->FillRows();
    bottom->MarkChanged();
}

void CAmFrame::OnDismiss() { DismissSelected(); }

void CAmFrame::OnUpdateDismiss(CCmdUI* pCmdUI) { pCmdUI->Enable(bottom != nullptr && bottom->AnySelected()); }

// Asks for confirmation and queues the closes; nothing is sent from here. It takes the selected
// orders among those the bottom pane shows, whereas DismissSelected goes through all of its
// orders.
void CAmFrame::MaintCloseSelected()
{
    CGlobal* global = CGlobal::Instance();
    // Hot keys and frame commands post the command whatever the menu shows.
    if (global == nullptr || bottom == nullptr || !MayMaintainOrders(*global))
        return;
    std::vector<int> marked;
    for (const CAmData* entry : bottom->Shown())
        if (entry != nullptr && entry->selected)
            marked.push_back(entry->item->RecordId);
    if (marked.empty()) {
        ShowAppMessageBox(this, LoadResString(activity::IdsNoneSelected),
                          LoadResString(activity::IdsNoneSelectedCaption), MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString ask;
    ask.Format(LoadResString(activity::IdsCloseAsk).GetString(), static_cast<int>(marked.size()));
    // No is the default button, so pressing Enter by reflex closes nothing.
    if (ShowAppMessageBox(this, ask, LoadResString(activity::IdsCloseAskCaption),
                          MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
        return;
    if (global->ServerSocket == nullptr) {
        ShowAppMessageBox(this, LoadResString(activity::IdsNotSent), LoadResString(activity::IdsTitle),
                          MB_OK | MB_ICONWARNING);
        return;
    }
    // Oldest first; only the ids are kept, each order looked up at its turn.
    pendingCloses.assign(marked.rbegin(), marked.rend());
    // The first close goes out after one CloseSpacing interval, not at once.
    SetTimer(CloseTimer, CloseSpacing, nullptr);
}

// Sends at most one close per timer tick and passes over ids that can no longer be closed within
// the same tick. With 7, 8 and 9 queued and 7 gone, the first tick drops 7 and sends 8, and the
// second sends 9 and stops the timer.
void CAmFrame::SendNextClose()
{
    CGlobal* global = CGlobal::Instance();
    while (!pendingCloses.empty()) {
        const int recordId = pendingCloses.front();
        pendingCloses.pop_front();
        // An order may have left the bottom pane while it waited, so the top pane is searched as
        // well.
        const CAmData* entry = bottom != nullptr ? bottom->FindRecord(recordId) : nullptr;
        if (entry == nullptr && top != nullptr)
            entry = top->FindRecord(recordId);
        // The state is tested now and not when the id was queued, because an order can fill or be
        // cancelled between ticks.
        if (global == nullptr || entry == nullptr || !MayMaintenanceClose(*entry->item))
            continue;
        const int mainId = global->MainFrame != nullptr ? static_cast<int>(global->MainFrame->GetFrameId()) : 0;
        SendMaintenanceClose(*global, *entry->item, mainId);
        break;
    }
    // Checked after the send, so the timer stops on the tick that empties the queue, also when no
    // id in it could be closed.
    if (pendingCloses.empty() && GetSafeHwnd() != nullptr)
        KillTimer(CloseTimer);
}

void CAmFrame::OnTimer(UINT_PTR nIDEvent)
{
    // Other timer ids belong to the base frame and must be passed on, or its own timers would stop
    // working.
    if (nIDEvent == CloseTimer)
        SendNextClose();
    else
        CBaseFrame::OnTimer(nIDEvent);
}

void CAmFrame::OnMaintClose() { MaintCloseSelected(); }

void CAmFrame::OnUpdateMaintClose(CCmdUI* pCmdUI)
{
    const CGlobal* global = CGlobal::Instance();
    // Applies the same right that MaintCloseSelected tests again, since a greyed menu item does
    // not stop a posted command.
    pCmdUI->Enable(global != nullptr && MayMaintainOrders(*global) && bottom != nullptr && bottom->AnySelected());
}

// ------------------------------------------------------------- closing

void CAmFrame::OnClose()
{
    // While closing is blocked the request is ignored, and the queued closes and held messages
    // stay as they are.
    if (CloseBlocked)
        return;
    // The window's state is saved while the window still exists; the base OnClose at the end
    // destroys it.
    SaveClosedWindow();
    // Closes that were confirmed but not yet sent are given up together with their timer.
    pendingCloses.clear();
    KillTimer(CloseTimer);
    DropQueue();
    CBaseFrame::OnClose();
}

// Ties the window kind to its frame class and to the top pane's view class. The bottom pane is not
// named here because OnCreateClient creates it itself.
void InstallActivityWindow()
{
    SetWindowKindClasses(CAmFrame::Kind, RUNTIME_CLASS(CAmFrame), RUNTIME_CLASS(CAmTopView));
}
