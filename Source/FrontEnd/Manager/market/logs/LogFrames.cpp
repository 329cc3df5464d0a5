/*
 * Runs two log windows, the notification log and the order history, on a common frame and list
 * view. A frame registers for order, trade and log messages on the accounts in the cache; what
 * arrives in OnUpdateMsg is reduced to a common type and handed to the view, which turns it into a
 * CLogItem and adds a row if the record function accepts it. The order history also asks the
 * server for a list, which comes back through OnReplyMsg. A view enters itself in its frame's
 * View, and messages before that are dropped. SetOpenerValues has to come before
 * RegisterForUpdates, which reads the ids and the instrument.
 */
#include "FrontEnd/Manager/market/logs/LogFrames.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/orders/OrderStatusTexts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/FrameBehaviour.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/trading/orders/TradeMaintParts.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinUser.h"

#include <ctime>
#include <cwchar>

QEL_USE_RESOURCES(Logs);

namespace {

// The shapes stand at file scope because the frames and views are created through default
// constructors, which can't be handed one. Members not named here keep the defaults of the struct.
const UtilityShape NotificationShape{.Kind = logwindows::NotificationKind,
                                     .SectionPrefix = _T("NotifLog"),
                                     .MenuId = logwindows::NotificationMenu,
                                     .AlwaysPlace = true,
                                     .LinkBox = false,
                                     .IconId = 490};
const UtilityShape HistoryShape{.Kind = logwindows::HistoryKind,
                                .SectionPrefix = _T("OrderHistory"),
                                .MenuId = logwindows::HistoryMenu,
                                .MenuByDefault = false,
                                .PlaceFlagKeys = false};
// Nothing is set here, so a changed default in LogViewShape changes the notification list
// directly, but in the order history only the members its shape leaves out.
const LogViewShape NotificationViewShape{};
const LogViewShape HistoryViewShape{.Kind = logs::LogKind::OrderHistory,
                                    .Section = _T("OrderHistory-0"),
                                    .SortKey = _T("Sort"),
                                    .TimeWidth = 120,
                                    .TimeTitleId = 6227,
                                    .TimeTitle = _T("Date/Time"),
                                    .ContextPopup = 1,
                                    .MenuId = logwindows::HistoryMenu,
                                    .LayoutFlags = false};

// The registration of `types` on every account and of the basket updates
// on the trader id with "-S".
void RegisterOnAccounts(CBaseFrame& frame, const std::vector<int>& types)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg accounts;
    accounts.Registering = true;
    for (int type : types)
        accounts.AddMsgType(static_cast<MsgTypes>(type));
    // GetNextAssoc moves pos on to the next entry itself, so the loop has no step of its own. It
    // also demands a variable for the account, though only the key is used.
    for (POSITION pos = global->Cache.m_mapAccounts.GetStartPosition(); pos != nullptr;) {
        CString key;
        CAcctItem* account = nullptr;
        global->Cache.m_mapAccounts.GetNextAssoc(pos, key, account);
        if (!key.IsEmpty())
            accounts.AddObject(qel::WideToAnsi(key));
    }
    global->Services.SendRegistration(&accounts, &frame, false);
    // Basket updates need a message of their own, since they are registered on the trader id and
    // not on account keys.
    CRegisterMsg baskets;
    baskets.Registering = true;
    baskets.AddMsgType(MsgTypes::BasketUpdateMsg);
    baskets.AddObject(qel::WideToAnsi(global->CmdLine.m_strPid), true);
    global->Services.SendRegistration(&baskets, &frame, false);
}

// "Origin Columns" at the end of the menu's third popup, for the stations
// that may see them.
void AppendOriginItem(CWnd& frame)
{
    CMenu* menu = frame.GetMenu();
    if (menu == nullptr || !logview::OriginAllowed())
        return;
    // Popups count from 0, so 2 is the third. GetMenuState gives -1 for a command the popup lacks;
    // that test lets the function run repeatedly on the same menu without adding the separator and
    // the item twice.
    if (CMenu* view = menu->GetSubMenu(2); view != nullptr && view->GetMenuState(logview::OriginCommand, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
        view->AppendMenu(MF_SEPARATOR);
        view->AppendMenu(MF_STRING, logview::OriginCommand, LoadControlText(3733, _T("Origin Columns")));
    }
}

// Both stamps come from one reading of the clock, so date and time can't disagree around a
// second's change. The two offsets are added as seconds: 3 and -3600 move the time back by 3597.
// Without the global object the time stays unshifted.
logs::Now NowStamps()
{
    const CGlobal* global = CGlobal::Instance();
    __time64_t now = _time64(nullptr);
    if (global != nullptr)
        now += global->ServerTimeDelta + global->TimeZoneOffset;
    return {TimeToDateTimeString(now), TimeToTimeString(now)};
}

} // namespace

namespace logwindows {

// Reduces the instrument's own order and trade types to the two common ones, so the views need no
// case for each instrument: FuturesTradeUpdateMsg becomes TradeUpdateMsg. 0 tells the caller to
// drop the message. With `notifications` false that also happens to OrderMsg, GeneralMsg, MailMsg
// and BasketOrderMsg.
int MappedType(int type, bool notifications)
{
    switch (type) {
    case MsgTypes::BulletOrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: return MsgTypes::OrderUpdateMsg;
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: return MsgTypes::TradeUpdateMsg;
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::LogMsg:
    case MsgTypes::BasketUpdateMsg: return type;
    case MsgTypes::OrderMsg:
    case MsgTypes::GeneralMsg:
    case MsgTypes::MailMsg:
    case MsgTypes::BasketOrderMsg: return notifications ? type : 0;
    default: return 0;
    }
}

// The types as they are sent, before MappedType reduces them. LogMsg is always the first; 'F' adds
// the futures order and trade updates, 'B' an order update alone. Any other letter, and the 0 of
// an opener text without one, takes the plain order and trade updates.
std::vector<int> HistoryTypes(TCHAR instrument)
{
    std::vector<int> types{MsgTypes::LogMsg};
    switch (instrument) {
    case _T('B'): types.push_back(MsgTypes::BulletOrderUpdateMsg); break;
    case _T('F'): types.insert(types.end(), {MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg}); break;
    case _T('O'): types.insert(types.end(), {MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg}); break;
    case _T('X'): types.insert(types.end(), {MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg}); break;
    default: types.insert(types.end(), {MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg}); break;
    }
    return types;
}

} // namespace logwindows

// ---------------------------------------------------------------- both frames

IMPLEMENT_DYNAMIC(CLogFrame, CUtilityFrame)

BEGIN_MESSAGE_MAP(CLogFrame, CUtilityFrame)
    ON_WM_CREATE()
END_MESSAGE_MAP()

CLogFrame::CLogFrame(const UtilityShape& shape) : CUtilityFrame(shape) {}

CLogFrame::~CLogFrame() = default;

int CLogFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base class goes first so that a menu it sets up is there for the item. Passing on its -1
    // makes the creation of the window fail.
    if (CUtilityFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    AppendOriginItem(*this);
    return 0;
}

void CLogFrame::ToggleMenuBar()
{
    CUtilityFrame::ToggleMenuBar();
    // The window may have had no menu when it was created, so the item is tried again after each
    // toggle. AppendOriginItem does nothing when the menu is off or already has it.
    AppendOriginItem(*this);
}

// ---------------------------------------------------------------- the notification log

IMPLEMENT_DYNCREATE(CActLogFrame, CLogFrame)

CActLogFrame::CActLogFrame() : CLogFrame(NotificationShape) {}

CActLogFrame::~CActLogFrame() = default;

void CActLogFrame::SetWindowTitle(const CString& title)
{
    // The bare title is kept so that UpdateCaption can build the caption again without the suffix
    // piling up. UpdateCaption passes CaptionTitle itself, so `title` may be the same object:
    // don't empty or alter CaptionTitle before `title` has been read.
    CaptionTitle = title;
    const CFrameBehaviourHost& host = FrameBehaviourHost();
    const CString text = title + LoadControlText(3745, _T(" - Notification Log"));
    SetWindowText(ComposeTitle(text, host.TitleLabel(), host.MarketDataDelayed(), host.DemoSystem()));
}

void CActLogFrame::UpdateCaption() { SetWindowTitle(CaptionTitle); }

// Starts the window afresh, with the trader id as title and an empty list. OnLoggedIn only repeats
// the registration, so after a login the rows already shown stay.
void CActLogFrame::RegisterForUpdates()
{
    const CGlobal* global = CGlobal::Instance();
    SetWindowTitle(global != nullptr ? global->CmdLine.m_strPid : CString());
    RegisterLogTypes();
    if (View != nullptr)
        View->ClearRows();
}

void CActLogFrame::RegisterLogTypes()
{
    // Each instrument's types must be listed, as the reduction to common types happens only on
    // arrival. BasketUpdateMsg is left out because RegisterOnAccounts adds it on the trader id.
    RegisterOnAccounts(*this, {MsgTypes::LogMsg, MsgTypes::OrderUpdateMsg, MsgTypes::TradeUpdateMsg,
                               MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg,
                               MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg,
                               MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg,
                               MsgTypes::BulletOrderUpdateMsg, MsgTypes::OrderMsg, MsgTypes::BasketOrderMsg});
}

void CActLogFrame::OnLoggedIn() { RegisterLogTypes(); }

void CActLogFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    // The message keeps its own MsgType; the reduced type travels beside it as the second
    // argument.
    if (const int type = logwindows::MappedType(msg->MsgType, true); type != 0)
        View->OnLogMessage(msg, type);
}

void CActLogFrame::SaveWindowKeys() { WriteWindowBarKeys(); }

void CActLogFrame::SaveContentKeys()
{
    if (View != nullptr)
        View->SaveSettings();
    DeleteObsoleteBarKeys();
}

IMPLEMENT_DYNCREATE(CActivityLogView, CLogListView)

BEGIN_MESSAGE_MAP(CActivityLogView, CLogListView)
    ON_COMMAND(logwindows::HistoryCommand, &CActivityLogView::OnHistory)
    ON_UPDATE_COMMAND_UI(logwindows::HistoryCommand, &CActivityLogView::OnUpdateHistory)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CActivityLogView::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_RETURN, &CActivityLogView::OnDoubleClick)
END_MESSAGE_MAP()

CActivityLogView::CActivityLogView() : CLogListView(NotificationViewShape) {}

void CActivityLogView::AttachToFrame()
{
    // The cast leaves a frame of another class untouched, and then no messages reach this view.
    if (auto* frame = dynamic_cast<CActLogFrame*>(Frame))
        frame->View = this;
}

void CActivityLogView::OnLogMessage(CBaseMsg* msg, int type)
{
    if (msg == nullptr)
        return;
    CString reject;
    // The cast holds because MappedType returns OrderMsg only for a message that has this very
    // type.
    if (type == MsgTypes::OrderMsg)
        reject = GetOrderRejectText(*static_cast<COrderMsg*>(msg));
    CLogItem record;
    if (logs::NotificationRecord(*msg, type, NowStamps(), reject, record))
        AddRow(record);
}

// Serves the menu command, the double click and the Enter key. The last two don't depend on the
// menu item's state, so the conditions are tested here again: exactly one selected row, with an
// order or a basket id above 0.
void CActivityLogView::OpenHistory()
{
    const std::vector<int> selected = SelectedRows();
    CGlobal* global = CGlobal::Instance();
    if (selected.size() != 1 || global == nullptr)
        return;
    const CLogItem& row = Rows.Row(selected.front());
    if (row.OrderRecordId > 0 || row.BasketRecordId > 0)
        global->OpenOrderHistory(row.OrderRecordId, row.BasketRecordId, static_cast<short>(row.Instrument));
}

void CActivityLogView::OnHistory() { OpenHistory(); }

void CActivityLogView::OnUpdateHistory(CCmdUI* pCmdUI)
{
    // Has to stay the same test as in OpenHistory, or the item would be enabled and do nothing.
    // The count comes first, as front() needs a selected row.
    const std::vector<int> selected = SelectedRows();
    bool enable = selected.size() == 1;
    if (enable) {
        const CLogItem& row = Rows.Row(selected.front());
        enable = row.OrderRecordId > 0 || row.BasketRecordId > 0;
    }
    pCmdUI->Enable(enable);
}

void CActivityLogView::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OpenHistory();
}

// ---------------------------------------------------------------- the order history

IMPLEMENT_DYNCREATE(COrderHistoryFrame, CLogFrame)

COrderHistoryFrame::COrderHistoryFrame() : CLogFrame(HistoryShape) {}

COrderHistoryFrame::~COrderHistoryFrame() = default;

void COrderHistoryFrame::SetOpenerValues(const CString&, const CString&, const CString& text)
{
    int order = 0, basket = 0;
    wchar_t letter = 0;
    // swscanf returns how many fields it read, and each value counts only if its field was
    // reached. "1234,0,F" gives order 1234, basket 0 and 'F'; "0,77" gives basket 77 and no
    // instrument; an empty text leaves all three 0. %lc doesn't skip blanks, so a blank in the
    // letter's place is read as one and turned into 0.
    const int read = std::swscanf(text.GetString(), L"%d,%d,%lc", &order, &basket, &letter);
    OrderRecordId = read >= 1 ? order : 0;
    BasketRecordId = read >= 2 ? basket : 0;
    Instrument = read >= 3 && letter != L' ' ? static_cast<TCHAR>(letter) : 0;
}

void COrderHistoryFrame::RegisterForUpdates()
{
    ReallySetForegroundWindow(this);
    if (CDocument* document = GetActiveDocument()) {
        const CGlobal* global = CGlobal::Instance();
        document->SetTitle(global != nullptr ? global->CmdLine.m_strPid : CString());
        UpdateCaption();
    }
    RegisterHistoryTypes();
    // A window opened without an order or basket id sends no request; it is only registered for
    // updates.
    if (OrderRecordId > 0 || BasketRecordId > 0)
        RequestLogList();
}

void COrderHistoryFrame::RegisterHistoryTypes()
{
    const CGlobal* global = CGlobal::Instance();
    // NoOrderListMode stops only the registration. RequestLogList doesn't look at it, so a window
    // with an id still asks for its list.
    if (global == nullptr || global->NoOrderListMode)
        return;
    RegisterOnAccounts(*this, logwindows::HistoryTypes(Instrument));
}

void COrderHistoryFrame::RequestLogList()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || global->ServerSocket == nullptr)
        return;
    CLogListRqstMsg request;
    request.RqstType = static_cast<char>(Instrument);
    request.Station = qel::WideToAnsi(global->CmdLine.m_strPid);
    char date[16] = {};
    // The day comes from this computer's clock and time zone, without the offsets NowStamps adds.
    // As yyyymmdd it needs 8 characters and the closing null, well within the 16 bytes.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%Y%m%d", &local);
    request.Date = date;
    request.Origin = logview::OriginAllowed();
    request.OrderRecordId = OrderRecordId > 0 ? OrderRecordId : 0;
    request.BasketRecordId = BasketRecordId > 0 ? BasketRecordId : 0;
    // The request is sent only if the stamping succeeds; otherwise the list stays as it is and no
    // message appears.
    if (StampServerRequest(*global, request, this))
        global->SendToServer(&request);
}

void COrderHistoryFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    if (const int type = logwindows::MappedType(msg->MsgType, false); type != 0)
        View->OnLogMessage(msg, type);
}

void COrderHistoryFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    // A rejection is recognised by the request's own type coming back in place of LogListRplyMsg.
    // That type test is also what makes the cast to the reply class below valid.
    if (reply->MsgType == MsgTypes::LogListRqstMsg)
        ShowAppMessageBox(this, LoadControlText(3743, _T("Log list request rejected.")),
                          LoadControlText(256, _T("Order History")), MB_ICONWARNING | MB_OK);
    else if (reply->MsgType == MsgTypes::LogListRplyMsg && View != nullptr)
        View->OnLogListReply(*static_cast<CLogListRplyMsg*>(reply));
}

void COrderHistoryFrame::SaveWindowKeys() { WriteWindowBarKeys(); }

void COrderHistoryFrame::SaveContentKeys()
{
    if (View != nullptr)
        View->SaveSettings();
    DeleteObsoleteBarKeys();
}

IMPLEMENT_DYNCREATE(COrderHistoryView, CLogListView)

COrderHistoryView::COrderHistoryView() : CLogListView(HistoryViewShape) {}

void COrderHistoryView::AttachToFrame()
{
    if (auto* frame = dynamic_cast<COrderHistoryFrame*>(Frame))
        frame->View = this;
}

void COrderHistoryView::OnLogMessage(CBaseMsg* msg, int type)
{
    const auto* frame = dynamic_cast<COrderHistoryFrame*>(Frame);
    CLogItem record;
    // The registration covers whole accounts, so messages about other orders can arrive too. The
    // frame's two ids go along to HistoryRecord, and only what it accepts becomes a row.
    if (msg != nullptr && frame != nullptr
        && logs::HistoryRecord(*msg, type, frame->OrderRecordId, frame->BasketRecordId, record))
        AddRow(record);
}

void COrderHistoryView::OnLogListReply(const CLogListRplyMsg& reply)
{
    // Other lines take the rows' places.
    ClearSelection();
    Rows.ReplaceFromReply(reply);
    ShowSorted();
}

// Ties each window kind to its frame and view class, and must run before a window of either kind
// is opened through this table. The four classes are created by their runtime class, so each needs
// IMPLEMENT_DYNCREATE and a constructor without arguments.
void InstallLogWindows()
{
    SetWindowKindClasses(logwindows::NotificationKind, RUNTIME_CLASS(CActLogFrame), RUNTIME_CLASS(CActivityLogView));
    SetWindowKindClasses(logwindows::HistoryKind, RUNTIME_CLASS(COrderHistoryFrame), RUNTIME_CLASS(COrderHistoryView));
}
