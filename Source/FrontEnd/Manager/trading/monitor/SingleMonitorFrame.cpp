/*
 * Runs the monitor's frame window: it builds the bars from saved settings, registers the accounts
 * for pushed messages and hands what arrives to the view, which keeps the rows. RegisterForUpdates
 * sets the tab, columns and opener's filters first, then registers the accounts and shows the tab.
 * From then on OnUpdateMsg and OnReplyMsg pass on orders, executions and replies, and raise a flag
 * that the next tick turns into one refresh of the counts. On closing, the settings are saved, and
 * m_programClose tells a close by the program from one by the user.
 */
#include "FrontEnd/Manager/trading/monitor/SingleMonitorFrame.h"

#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/StandInFrame.h"
#include "FrontEnd/Manager/core/app/windows/WindowKinds.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/core/cache/BaseCache.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Enums.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "FrontEnd/Manager/trading/orders/HotKeyTable.h"
#include "FrontEnd/Manager/trading/monitor/SingleMonitorView.h"
#include "FrontEnd/Manager/trading/monitor/TmOrderChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TmQuickChangeDlg.h"
#include "FrontEnd/Manager/trading/monitor/TradeMonitorIds.h"
#include "FrontEnd/Messages/AcctMaintMsgs.h"
#include "FrontEnd/Messages/OrderIdMsg.h"
#include "FrontEnd/Messages/OrderListMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Messages/ServiceMsgs.h"
#include "FrontEnd/Messages/TradeAllocMsgs.h"
#include "FrontEnd/Messages/TradeListMsgs.h"
#include "FrontEnd/Messages/TradeMaintMsgs.h"
#include "FrontEnd/Messages/TradeUpdateMsgs.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/Document.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/Resource.h"
#include "Platform/Gui/Sound.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cstdio>

QEL_USE_RESOURCES(TradeMonitor);

namespace {

constexpr UINT StatusPanes[] = {2, 59140, 59141, 59142};
constexpr int DefaultWidth = 640, DefaultHeight = 300;
constexpr UINT HistoryCommand = 33379;

// The section text read as the frame reads its keys.
CString ReadKey(const CString& section, LPCTSTR key, const CString& ini, DWORD size)
{
    std::vector<TCHAR> buffer(size, 0);
    ReadProfileValue(section, key, _T(""), buffer.data(), size, ini);
    return CString(buffer.data());
}

} // namespace

IMPLEMENT_DYNCREATE(CSingleMonitorFrame, CKindFrame)

BEGIN_MESSAGE_MAP(CSingleMonitorFrame, CKindFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_SYSCOMMAND()
    ON_WM_DESTROY()
    ON_COMMAND(ID_TM_TRADE_LEGEND, &CSingleMonitorFrame::OnTradeLegend)
    ON_COMMAND(ID_TM_ORDER_LEGEND, &CSingleMonitorFrame::OnOrderLegend)
    ON_KIND_FRAME_MENU_BAR(ID_TM_MENU_BAR, CSingleMonitorFrame)
    ON_COMMAND(ID_TM_INSTRUMENT_BAR, &CSingleMonitorFrame::OnInstrumentBar)
    ON_UPDATE_COMMAND_UI(ID_TM_INSTRUMENT_BAR, &CSingleMonitorFrame::OnUpdateInstrumentBar)
    ON_WM_LBUTTONDBLCLK()
    ON_KIND_FRAME_SYSTEM_COMMANDS(CSingleMonitorFrame)
END_MESSAGE_MAP()

CSingleMonitorFrame::CSingleMonitorFrame() : CKindFrame(Kind, _T("SingleMonitor"))
{
    // The index of the last of the four status panes, the narrow one set up in OnCreate.
    IndicatorPane = 3;
    MenuBarId = IDR_TM_TEMPLATE;
    TitleText = GetWindowKindName(Kind);
    // The 1-second, 5-second and 20-second ticks.
    TickMask |= 0x02 | 0x08 | 0x40;
    m_global = CGlobal::Instance();
    if (m_global == nullptr)
        return;
    // The opener may name the section ("TradingMonitor-2").
    const int* counter = m_global->KindCounter(Kind);
    // The section is worked out from how many windows of this kind are counted; a missing counter
    // is taken as 0.
    SectionName = CStandInFrame::SectionFor(*m_global, Kind, counter != nullptr ? *counter : 0);
}

// The services were given this frame's address with its registrations and quote requests, so it is
// taken out before the object goes.
CSingleMonitorFrame::~CSingleMonitorFrame()
{
    if (m_global != nullptr)
        m_global->Services.RemoveFrame(this);
}

CSingleMonitorView* CSingleMonitorFrame::View() const
{
    // Gives null when no view is active or the active one is of another class, so callers test the
    // result.
    return dynamic_cast<CSingleMonitorView*>(GetActiveView());
}

// ------------------------------------------------------------- creation

BOOL CSingleMonitorFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Used when the creator gave no size; a saved position below still replaces it.
    if (cs.cx <= 0 || cs.cy <= 0) {
        cs.cx = DefaultWidth;
        cs.cy = DefaultHeight;
    }
    ShowTitle = ShowMenu = ShowStatus = true;
    if (m_global != nullptr) {
        const CString& ini = m_global->WindowStateFile();
        const bool fromTemplate = IsTemplateSection();
        // All four numbers must be there, or none is used. They are left, top, right and bottom:
        // 100, 50, 740, 350 give a window of 640 by 300.
        if (int pos[4] = {}; ReadWindowPosNumbers(SectionName, ini, pos) == 4) {
            cs.cx = pos[2] - pos[0];
            cs.cy = pos[3] - pos[1];
            // A new window from the template takes its size; only the first
            // of the kind takes its place as well.
            if (!fromTemplate || FirstOfKind) {
                cs.x = pos[0];
                cs.y = pos[1];
            }
        }
        // title, menu, unused, status, instrument bar
        int bars[5] = {1, 1, 0, 1, 0};
        // Each bar changes only when its number was read: "1,0" shows the title, hides the menu
        // and leaves the status bar on. A result of -1 turns to the separate Show keys instead.
        if (const int read = ReadSectionNumbers(SectionName, _T("ControlBars"), ini, bars, L"%d,%d,%d,%d,%d");
            read != -1) {
            if (read >= 1)
                ShowTitle = bars[0] != 0;
            if (read >= 2)
                ShowMenu = bars[1] != 0;
            if (read >= 4)
                ShowStatus = bars[3] != 0;
            // A window made from the template does not take over the template's instrument bar.
            if (read >= 5 && !fromTemplate)
                ShowInstBar = bars[4] != 0;
        } else {
            ShowTitle = GetPrivateProfileInt(SectionName, _T("ShowTitle"), 1, ini) != 0;
            ShowMenu = GetPrivateProfileInt(SectionName, _T("ShowMenu"), 1, ini) != 0;
            ShowStatus = GetPrivateProfileInt(SectionName, _T("ShowStatus"), 1, ini) != 0;
            ShowInstBar = false;
        }
    }
    return CBaseFrame::PreCreateWindow(cs);
}

int CSingleMonitorFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Any -1 from here on makes the creation of the window fail.
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The caption is taken off the finished window; SWP_FRAMECHANGED makes the system work out the
    // frame again.
    if (!ShowTitle)
        ModifyStyle(WS_CAPTION, 0, SWP_FRAMECHANGED);
    if (!CreateKindStatusBar(AFX_IDW_STATUS_BAR, StatusPanes, 4))
        return -1;
    if (!TabBar.Create(this, IDD_TM_TAB_BAR, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | CBRS_BORDER_TOP, TabBarId))
        return -1;
    if (!InstBar.Create(this, IDD_TM_INST_BAR, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_BORDER_BOTTOM, InstBarId))
        return -1;
    if (!ShowMenu)
        SetMenu(nullptr);
    StatusBar.SetPaneInfo(0, StatusPanes[0], SBPS_STRETCH, 0);
    CClientDC dc(this);
    // Both count panes get the width of this sample text, measured in the font of the device
    // context, so a longer text would not fit.
    const int countWidth = dc.GetTextExtent(_T("999,999,999 Open Contracts")).cx;
    StatusBar.SetPaneInfo(1, StatusPanes[1], SBPS_NORMAL, countWidth);
    StatusBar.SetPaneInfo(2, StatusPanes[2], SBPS_NORMAL, countWidth);
    StatusBar.SetPaneInfo(3, StatusPanes[3], SBPS_NORMAL, 15);
    const HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(IDI_TM_ICON));
    if (icon != nullptr) {
        // FALSE sets the small icon and TRUE the big one.
        SetIcon(icon, FALSE);
        SetIcon(icon, TRUE);
    }
    return 0;
}

void CSingleMonitorFrame::SetWindowTitle(const CString& title)
{
    // The base puts the label and the other prefixes in front.
    CBaseFrame::SetWindowTitle(title);
}

void CSingleMonitorFrame::OnUpdateFrameTitle(BOOL)
{
    // The caption is the title SetWindowTitle gave the document.
    if (CDocument* document = GetActiveDocument())
        SetWindowText(document->GetTitle());
}

// Only stores the values; RegisterForUpdates applies them, so this has to be called before it. Of
// the text only the first character counts, and an empty text gives 0, which leaves the instrument
// buttons alone.
void CSingleMonitorFrame::SetOpenerValues(const CString& account, const CString& symbol, const CString& text)
{
    AccountFilter = account;
    SymbolFilter = symbol;
    InstrumentLetter = text.IsEmpty() ? 0 : text[0];
}

// ------------------------------------------------------------ start-up

void CSingleMonitorFrame::RegisterForUpdates()
{
    // The order of the steps below matters: the tab decides which columns are built, and the
    // opener's filters need those columns to find and mark their headers.
    CSingleMonitorView* view = View();
    if (m_global == nullptr || view == nullptr)
        return;
    SetWindowTitle(m_global->CmdLine.m_strPid);
    // One letter turns its own button on and the other three off; a letter other than these four
    // turns all of them off.
    if (InstrumentLetter != 0) {
        InstBar.Equity = InstrumentLetter == 'E';
        InstBar.Options = InstrumentLetter == 'O';
        InstBar.Futures = InstrumentLetter == 'F';
        InstBar.Forex = InstrumentLetter == 'X';
        InstBar.Exchange(false);
    }
    // A saved tab outside the range falls back to the first one.
    int tab = view->Settings.StartupTab;
    if (tab < 0 || tab >= CSingleMonitorView::TabCount)
        tab = 0;
    // An opener's symbol overrides the saved tab with tab 2, and hyphens in it become blanks, so
    // AB-C is filtered as AB C.
    if (!SymbolFilter.IsEmpty()) {
        SymbolFilter.Replace(_T('-'), _T(' '));
        tab = 2;
    }
    view->CurrentTab = tab;
    SelectTab(tab);
    HighlightTab(tab);
    view->BuildColumns();
    view->ApplyTheme();
    view->RestoreSortState();
    // The first number is the column id used on an order tab, the second the one used on a trade
    // tab.
    if (!AccountFilter.IsEmpty())
        ApplyOpenerFilter(15, 55, AccountFilter);
    if (!SymbolFilter.IsEmpty())
        ApplyOpenerFilter(8, 51, SymbolFilter);
    view->Filter.LastFilter = ReadKey(SectionName, _T("LastFilter"), m_global->WindowStateFile(), 256);
    RegisterAccounts();
    // The rows are shown after the opener's filters are in place, so the list is filled with those
    // conditions already known.
    view->ShowTab(tab);
    // The file in force when the window was saved, unless the opener gave
    // conditions of its own.
    if (view->Settings.RestoreFilter && view->Filter.IsEmpty()) {
        const CString startup = ReadKey(SectionName, _T("StartupFilter"), m_global->WindowStateFile(), 256);
        if (!startup.IsEmpty())
            view->Filter.ReadFilterFile(startup);
    }
}

// Adds a filter with value as its one list entry to the order or trade column, whichever the
// current tab shows. Needs an active view, and does nothing when the column is not in the list.
void CSingleMonitorFrame::ApplyOpenerFilter(int orderColumn, int tradeColumn, const CString& value)
{
    CSingleMonitorView* view = View();
    const int id = view->IsTradeTab() ? tradeColumn : orderColumn;
    const int position = view->GetColumnIndex(id);
    if (position < 0)
        return;
    auto item = std::make_unique<CFilterItem>();
    item->Kind = CFilterItem::KindList;
    item->Text = value;
    item->AddListValue(value);
    // The filter takes ownership on the next line, but the object itself stays where it is. This
    // reference is therefore good for marking the header as long as the filter keeps the item.
    const CFilterItem& shown = *item;
    view->Filter.AddFilter(id, std::move(item));
    view->Filter.MarkHeader(position, shown);
}

// Can be called again at any time: Registered remembers the accounts already sent, and a repeat
// sends only new ones. With A and B registered and C added to the cache, the next message names C
// alone.
void CSingleMonitorFrame::RegisterAccounts()
{
    if (m_global == nullptr)
        return;
    CRegisterMsg msg;
    msg.Registering = true;
    for (MsgTypes type : {MsgTypes::OrderIdMsg, MsgTypes::GeneralEventMsg, MsgTypes::OrderUpdateMsg,
                          MsgTypes::TradeUpdateMsg, MsgTypes::OptionsOrderUpdateMsg, MsgTypes::OptionsTradeUpdateMsg,
                          MsgTypes::FuturesOrderUpdateMsg, MsgTypes::FuturesTradeUpdateMsg,
                          MsgTypes::ForexOrderUpdateMsg, MsgTypes::ForexTradeUpdateMsg})
        msg.AddMsgType(type);
    bool any = false;
    auto& accounts = m_global->Cache.m_mapAccounts;
    for (POSITION pos = accounts.GetStartPosition(); pos != nullptr;) {
        CString name;
        CAcctItem* account = nullptr;
        accounts.GetNextAssoc(pos, name, account);
        // The insert does two jobs: it tests whether the name was sent before and notes it for the
        // next call.
        if (name.IsEmpty() || !Registered.insert(name).second)
            continue;
        msg.AddObject(qel::WideToAnsi(name));
        any = true;
    }
    // Without a new account no message goes out, not even for the message types.
    if (any)
        m_global->Services.SendRegistration(&msg, this, false);
}

// ------------------------------------------------------ pushed and replies

void CSingleMonitorFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM record)
{
    CSingleMonitorView* view = View();
    if (msg == nullptr || view == nullptr)
        return;
    // Raised for every message, also for types not handled below; the next OnTick2s then updates
    // the counts once, however many came.
    ReplySeen = true;
    switch (msg->MsgType) {
    case MsgTypes::OrderUpdateMsg:
    case MsgTypes::FuturesOrderUpdateMsg:
    case MsgTypes::OptionsOrderUpdateMsg:
    case MsgTypes::ForexOrderUpdateMsg: {
        auto* update = static_cast<COrderUpdateMsg*>(msg);
        // An open change dialog hears of the update before the row changes, so that one working on
        // this order can close. The quick change is told in the same way.
        if (ChangeDialog != nullptr)
            ChangeDialog->CloseForOrder(update->RecordId);
        if (view->QuickChange != nullptr)
            view->QuickChange->CloseForOrder(update->RecordId);
        view->ApplyOrderUpdate(*update, reinterpret_cast<COrderUpdateItem*>(record));
        // On tab 4 an update is applied to the prior orders when their list is complete, or when
        // the order lies in the part already loaded. With a last start of 500, order 480 is
        // updated and order 620 is not.
        if (view->CurrentTab == 4
            && (PriorOrdersComplete || (PriorOrdersLoading && update->RecordId <= PriorOrdersLastStart)))
            view->ApplyPriorOrderUpdate(*update);
        break;
    }
    case MsgTypes::TradeUpdateMsg:
    case MsgTypes::FuturesTradeUpdateMsg:
    case MsgTypes::OptionsTradeUpdateMsg:
    case MsgTypes::ForexTradeUpdateMsg: {
        auto* update = static_cast<CTradeUpdateMsg*>(msg);
        // The first eight characters of the trade time are its day.
        const CString day = CString(update->TradeTime).Left(8);
        const CString today = CTime(m_global->Now()).Format(_T("%Y%m%d"));
        // Today's executions go to today's list. Those of the loaded prior day go to the prior
        // list under the same rule of the loaded part, and those of other days change no row.
        if (day == today)
            view->ApplyTradeUpdate(*update, reinterpret_cast<CTradeUpdateItem*>(record));
        else if (day == view->PriorTradeDate
                 && (PriorTradesComplete || (PriorTradesLoading && update->RecordId <= PriorTradesLastStart)))
            view->ApplyPriorTradeUpdate(*update);
        // An update without an instrument counts as equity.
        const char instrument = update->Instrument == 0 ? 'E' : update->Instrument;
        // The alert asks only whether the execution passes the filter and its kind is shown. The
        // day and the current tab play no part, so it can sound while an order tab is open.
        if (view->Filter.MatchTradeUpdate(*update, m_global->Cache.FindOrderByNumber(update->OrderRecordId))
            && view->IsTradeShown(instrument, update->TradeFlags))
            AlertExecution(*update);
        break;
    }
    case MsgTypes::StationConfigMsg: RedrawView(); break;
    case MsgTypes::OrderIdMsg:
        if (ChangeDialog != nullptr)
            ChangeDialog->CloseForOrder(static_cast<COrderIdMsg*>(msg)->RecordId);
        if (view->QuickChange != nullptr)
            view->QuickChange->CloseForOrder(static_cast<COrderIdMsg*>(msg)->RecordId);
        view->ApplyOrderId(*static_cast<COrderIdMsg*>(msg));
        break;
    case MsgTypes::AcctUpdateMsg: {
        auto* update = static_cast<CAcctMaintRqstMsg*>(msg);
        view->ApplyAccountUpdate(CString(update->Acct), reinterpret_cast<const CAcctItem*>(record));
        break;
    }
    case MsgTypes::GeneralEventMsg: {
        auto* event = static_cast<CGeneralEventMsg*>(msg);
        // Other event numbers are passed over.
        if (event->Event == 1)
            view->ApplyOrderEvent(*event);
        break;
    }
    default: break;
    }
}

// The beep, the sound and the popup are separate settings, and each can act without the others.
void CSingleMonitorFrame::AlertExecution(const CTradeUpdateMsg& update)
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return;
    const TmSettings& settings = view->Settings;
    if (settings.TradeBeep)
        MessageBeep(MB_ICONWARNING);
    if (settings.TradeSound) {
        // Quantity still open means a partial fill: 300 left plays the partial sound, 0 left the
        // other one.
        const CString& file = update.LvsQty > 0 ? settings.PartialTradeWav : settings.TradeWav;
        // Without a file the beep stands in for the sound, so with both settings on it is sounded
        // twice.
        if (file.IsEmpty())
            MessageBeep(MB_ICONWARNING);
        else
            PlaySound(file, nullptr, SND_ASYNC | SND_FILENAME);
    }
    if (settings.TradePopup && m_global != nullptr)
        m_global->ShowExecutionReport(this, LoadResString(3384), LoadResString(3383), CString(update.LogMsg), 170,
                                      update.SubType == 'N' ? static_cast<TCHAR>(update.Side) : 0,
                                      static_cast<COLORREF>(-1), false);
}

void CSingleMonitorFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr)
        return;
    ReplySeen = true;
    switch (reply->MsgType) {
    case MsgTypes::QuoteRplyMsg: {
        auto* quotes = static_cast<CQuoteRplyMsg*>(reply);
        // A quote reply with this id only sends the pending price changes; it has nothing to do
        // with the frame's own symbol.
        if (quotes->RqstId == -1) {
            if (CSingleMonitorView* view = View())
                view->SendPendingPriceChanges(true);
            break;
        }
        if (quotes->GetQuoteItemCount() == 0 || m_global == nullptr)
            break;
        CString base, exchange;
        m_global->SplitSymbolExchange(QuoteSymbol, base, exchange);
        const CQuoteItem* item = quotes->GetFirstQuoteItem();
        // The symbol is joined again only when the quote is for the same base and the same
        // one-letter exchange, so a quote for another symbol cannot replace it.
        if (item != nullptr && CString(item->Sym) == base && exchange.GetLength() == 1
            && exchange[0] == static_cast<TCHAR>(item->Exchange))
            QuoteSymbol = m_global->JoinSymbolExchange(base, exchange[0]);
        break;
    }
    // A trade request that comes back as itself is shown as a failure at once, while a proper
    // reply is one only when it carries reject reasons.
    case MsgTypes::TradeMaintRqstMsg:
        ShowAppMessageBox(this, LoadResString(3955), TitleText, MB_ICONWARNING);
        break;
    case MsgTypes::TradeMaintRplyMsg:
        if (!reply->RejectReasons.empty())
            ShowAppMessageBox(this, LoadResString(3955), TitleText, MB_ICONWARNING);
        break;
    case MsgTypes::TradeAllocRqstMsg:
        ShowAppMessageBox(this, CString(static_cast<CTradeAllocRqstMsg*>(reply)->Text), LoadResString(3954),
                          MB_ICONERROR);
        break;
    case MsgTypes::OrderListRplyMsg:
        OnPriorOrderPage(*static_cast<COrderListRplyMsg*>(reply));
        break;
    case MsgTypes::TradeListRplyMsg:
        OnPriorTradePage(*static_cast<CTradeListRplyMsg*>(reply));
        break;
    default: break;
    }
}

void CSingleMonitorFrame::RefreshStatusBar()
{
    if (StatusBar.GetSafeHwnd() == nullptr)
        return;
    // Makes the pane handlers run now instead of at the next idle time; the two calls below then
    // paint the result at once.
    StatusBar.SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    StatusBar.Invalidate();
    StatusBar.UpdateWindow();
}

// ------------------------------------------------------------ lists of today

namespace {

// Each instrument's list ends on its own. The end handlers do nothing until the last of the four
// is done, so the list is sorted once over all its rows.
bool AllDone(const CBaseCache& cache, bool orders)
{
    for (char instrument : {'E', 'F', 'O', 'X'})
        if (!(orders ? cache.IsOrderListDone(instrument) : cache.IsTradeListDone(instrument)))
            return false;
    return true;
}

} // namespace

void CSingleMonitorFrame::OnOrderListEnd(CBaseMsg*)
{
    CSingleMonitorView* view = View();
    if (view == nullptr || m_global == nullptr || !AllDone(m_global->Cache, true))
        return;
    // The other tabs do not show today's orders and have nothing to sort here.
    if (view->CurrentTab == 0 || view->CurrentTab == 1) {
        view->ApplySavedSort();
        view->UpdateStatusCounts();
        // Posted rather than sent, so the columns are stretched after the present message is
        // finished.
        view->PostMessage(CSingleMonitorView::StretchMessage);
    }
}

void CSingleMonitorFrame::OnTradeListEnd(CBaseMsg* end)
{
    CSingleMonitorView* view = View();
    // The end that answers a request of today's date for tab 3.
    if (view != nullptr && end != nullptr && view->CurrentTab == 3 && PriorTradesLoading &&
        end->MsgType == MsgTypes::TradeListRplyMsg && end->DestThreadId == 0 && m_global != nullptr &&
        view->PriorTradeDate == CTime(m_global->Now()).Format(_T("%Y%m%d"))) {
        const char instrument = static_cast<CTradeListRplyMsg*>(end)->Instrument;
        // Only the instrument now being waited for is answered from the cache. The return is
        // needed because such an end belongs to tab 3, not to the sorting of tab 2 below.
        if (PriorTradesAsked.Instrument != 0 && static_cast<char>(PriorTradesAsked.Instrument) == instrument) {
            AnswerPriorTradesFromCache(instrument);
            return;
        }
    }
    if (view == nullptr || m_global == nullptr || !AllDone(m_global->Cache, false))
        return;
    if (view->CurrentTab == 2) {
        view->ApplySavedSort();
        view->UpdateStatusCounts();
        view->PostMessage(CSingleMonitorView::StretchMessage);
    }
}

void CSingleMonitorFrame::OnOrderListReply(CBaseMsg* reply)
{
    if (CSingleMonitorView* view = View(); view != nullptr && reply != nullptr)
        view->AddOrderListRows(*static_cast<COrderListRplyMsg*>(reply));
}

void CSingleMonitorFrame::OnTradeListReply(CBaseMsg* reply)
{
    if (CSingleMonitorView* view = View(); view != nullptr && reply != nullptr)
        view->AddTradeListRows(*static_cast<CTradeListRplyMsg*>(reply));
}

// ------------------------------------------------------------------ ticks

void CSingleMonitorFrame::OnTick2s()
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return;
    // Checked on each tick, whatever the two flags say.
    view->ExpirePendingPriceChanges();
    // The flags gather work: any number of messages or recalculations between two ticks costs one
    // refresh. Each is lowered before its refresh, so one raised during it is kept for the next
    // tick.
    if (ReplySeen) {
        ReplySeen = false;
        view->UpdateStatusCounts();
    }
    if (RecalcSeen) {
        RecalcSeen = false;
        view->RefreshMarginColumn();
    }
}

// Does the same work as OnTick2s; when that has already lowered the flags, only the pending price
// changes are checked.
void CSingleMonitorFrame::OnTick5s()
{
    OnTick2s();
}

void CSingleMonitorFrame::OnTick20s()
{
    if (CSingleMonitorView* view = View())
        view->RefreshCancelColumn();
}

void CSingleMonitorFrame::OnCacheRecalculated()
{
    OnCacheRecalcA();
}

// Only notes that the cache has changed; the margin column is refreshed on the next tick.
void CSingleMonitorFrame::OnCacheRecalcA()
{
    RecalcSeen = true;
}

// ------------------------------------------------------------- the others

void CSingleMonitorFrame::OnGeneralEvent13()
{
    // The window comes to the front even when tab 1 is already shown; only the change of tab is
    // skipped then.
    ReallySetForegroundWindow(this);
    CSingleMonitorView* view = View();
    if (view == nullptr || view->CurrentTab == 1)
        return;
    // HighlightItem sets one tab and leaves the others alone, so the old highlight has to be taken
    // away first.
    for (int i = 0; i < TabBar.Tabs.GetItemCount(); ++i)
        TabBar.Tabs.HighlightItem(i, FALSE);
    SelectTab(1);
    HighlightTab(1);
    view->ShowTab(1);
}

void CSingleMonitorFrame::OnAccountsUpdated()
{
    // With both marks down, OnUpdateMsg no longer treats the prior lists as complete; only a load
    // still running lets updates through.
    PriorOrdersComplete = PriorTradesComplete = false;
    if (CSingleMonitorView* view = View())
        view->DetachRecords();
    RegisterAccounts();
}

void CSingleMonitorFrame::OnLoggedIn()
{
    // The accounts are registered before the current tab is shown again.
    RegisterAccounts();
    if (CSingleMonitorView* view = View())
        view->ShowTab(view->CurrentTab);
}

void CSingleMonitorFrame::LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR, void*, WORD)
{
    CSingleMonitorView* view = View();
    // Symbols sent for another link group are ignored.
    if (group != LinkGroup || view == nullptr || m_global == nullptr)
        return;
    // For a symbol that contains ".O" the accompanying text is used in its place.
    const CString linked = symbol.Find(_T(".O")) >= 0 ? text : symbol;
    CString base, exchange;
    m_global->SplitSymbolExchange(linked, base, exchange);
    // Kept without the exchange; GetSymbol falls back on it when no row is selected.
    LinkedSymbol = base;
    view->Filter.SetLinkSymbolFilter(base);
}

void CSingleMonitorFrame::OnLinkColorChanged()
{
    // A group of 0 or less means the window is linked to nothing. With a positive group the filter
    // stays until LinkSymbol brings the next symbol.
    if (LinkGroup <= 0)
        if (CSingleMonitorView* view = View())
            view->Filter.RemoveLinkSymbolFilter();
}

// The first selected row gives the symbol. Without a view, a selection or a record, the last
// linked symbol is returned.
CString CSingleMonitorFrame::GetSymbol() const
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return LinkedSymbol;
    CListCtrl& list = view->List();
    POSITION pos = list.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return LinkedSymbol;
    const int item = list.GetNextSelectedItem(pos);
    const DWORD_PTR data = list.GetItemData(item);
    // The tab tells which row type the item data points to, so it must be asked before the cast.
    if (view->IsOrderTab()) {
        const auto* row = reinterpret_cast<const CTmOrderRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            return CString(row->Record->Sym);
    } else {
        const auto* row = reinterpret_cast<const CTmTradeRow*>(data);
        if (row != nullptr && row->Record != nullptr)
            return CString(row->Record->Sym);
    }
    return LinkedSymbol;
}

void CSingleMonitorFrame::OnSettingsChanged(void*, LPARAM)
{
    if (CSingleMonitorView* view = View())
        view->ReloadRows();
    // The symbol is first taken off and then asked for again, which replaces the running
    // subscription.
    RequestSymbolQuote(QuoteSymbol, false);
    RequestSymbolQuote(QuoteSymbol, true);
}

void CSingleMonitorFrame::RefreshData()
{
    RequestSymbolQuote(QuoteSymbol, true);
}

// Remembers the symbol in either case and then subscribes or unsubscribes. An empty symbol clears
// the remembered one and sends nothing, so it does not end an earlier subscription.
void CSingleMonitorFrame::RequestSymbolQuote(const CString& symbol, bool subscribe)
{
    QuoteSymbol = symbol;
    QuoteSymbol.Trim();
    if (QuoteSymbol.IsEmpty() || m_global == nullptr)
        return;
    CString base, exchange;
    m_global->SplitSymbolExchange(QuoteSymbol, base, exchange);
    CQuoteRqstMsg request;
    request.Level = 1;
    request.Registering = subscribe;
    // A snapshot is asked for only when subscribing.
    request.SnapQuote = subscribe;
    request.FundamentalData = 1;
    request.AddSym(qel::WideToAnsi(base).GetString(), qel::WideToAnsi(exchange).GetString());
    // The request carries the frame's id as its source.
    request.SourceThreadId = GetFrameId();
    m_global->Services.RequestQuotes(&request, this, false);
}

// Moves only the tab control. SetCurSel sends no change notification, so the caller has to bring
// up the rows with ShowTab.
void CSingleMonitorFrame::SelectTab(int index)
{
    if (TabBar.Tabs.GetSafeHwnd() != nullptr)
        TabBar.Tabs.SetCurSel(index);
}

void CSingleMonitorFrame::HighlightTab(int index)
{
    if (TabBar.Tabs.GetSafeHwnd() != nullptr)
        TabBar.Tabs.HighlightItem(index, TRUE);
}

void CSingleMonitorFrame::SetTabText(int index, const CString& text)
{
    if (TabBar.Tabs.GetSafeHwnd() == nullptr)
        return;
    TCITEM item{};
    item.mask = TCIF_TEXT;
    // The tab item takes a writable buffer, so the text goes through a copy; the buffer must stay
    // locked until SetItem has read it.
    CString copy = text;
    item.pszText = copy.GetBuffer();
    TabBar.Tabs.SetItem(index, &item);
    copy.ReleaseBuffer();
}

void CSingleMonitorFrame::RedrawView()
{
    if (CSingleMonitorView* view = View()) {
        // UpdateWindow paints at once instead of waiting for the next paint message.
        view->Invalidate();
        view->UpdateWindow();
    }
}

// ------------------------------------------------------------ closing

void CSingleMonitorFrame::WriteSettings(bool closing)
{
    CSingleMonitorView* view = View();
    if (view == nullptr)
        return;
    // A layout save writes unsaved changes to the file in force unasked;
    // a layout's close asks.
    view->Filter.PromptSave(false, closing);
    // Both forms of the settings are written here, after the filter has been dealt with;
    // WriteClosedSettings writes only the first.
    view->SaveMonitorSettings(false);
    view->SaveMonitorSettings(true);
}

void CSingleMonitorFrame::WriteClosedSettings()
{
    // The filter is not asked about here, so unsaved filter changes raise no question.
    if (CSingleMonitorView* view = View())
        view->SaveMonitorSettings(false);
}

void CSingleMonitorFrame::CloseFrame()
{
    SaveOnClose = false;
    // The modal dialogs are ended first, because their owner is about to go.
    EndOpenDialogs();
    // The program's close: SaveAndClose has asked already, a plain close
    // asks nothing.
    const HWND self = GetSafeHwnd();
    if (self == nullptr)
        return;
    // OnClose reads this and leaves out the question about the filter.
    m_programClose = true;
    // SendMessage returns only after the close was handled, so this object may be gone by then,
    // and the test below uses the local handle. A blocked close leaves the window, and the flag
    // must go down again or a later close by the user would not ask.
    SendMessage(WM_CLOSE);
    // A window that closed is gone with this object.
    if (::IsWindow(self))
        m_programClose = false;
}

void CSingleMonitorFrame::EndOpenDialogs()
{
    // EndDialog only marks the dialog as finished; its modal loop returns later, and
    // RunCommandDialog then finds out whether the view is still there. Pointers without a window
    // are passed over.
    for (CDialog* dialog : {static_cast<CDialog*>(ChangeDialog), SelectedTradesDialog, AllocationDialog})
        if (dialog != nullptr && dialog->GetSafeHwnd() != nullptr)
            dialog->EndDialog(IDCANCEL);
}

void CSingleMonitorFrame::OnLogout()
{
    // The program ends the modal dialogs of a logout itself.
    ChangeDialog = nullptr;
    SelectedTradesDialog = nullptr;
    AllocationDialog = nullptr;
    if (CSingleMonitorView* view = View())
        view->QuickChange = nullptr;
}

void CSingleMonitorFrame::OnClose()
{
    // A blocked close leaves before anything is asked or saved.
    if (CloseBlocked)
        return;
    if (CSingleMonitorView* view = View(); view != nullptr && !m_programClose)
        view->Filter.PromptSave(false, true);
    // The closed window becomes the template of new windows.
    SaveClosedWindow();
    CBaseFrame::OnClose();
}

// ---------------------------------------------------------- menus and keys

BOOL CSingleMonitorFrame::PreTranslateMessage(MSG* pMsg)
{
    // Bit 0x40000000 of lParam is set when the key was already down, which holds for repeats and
    // for key releases. A hot key held down therefore acts once.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && (pMsg->lParam & 0x40000000) == 0) {
        CSingleMonitorView* view = View();
        if (CHotKeyTable* table = CHotKeyTable::Instance();
            view != nullptr && table != nullptr && table->Accelerators() != nullptr)
            if (TranslateAccelerator(view->m_hWnd, table->Accelerators(), pMsg))
                return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && m_global != nullptr) {
        const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        // Ctrl+Tab and Ctrl+Right go to the next window, Ctrl+Shift+Tab and Ctrl+Left to the
        // previous one. Shift makes no difference with the arrows.
        if (ctrl && ((pMsg->wParam == VK_TAB && !shift) || pMsg->wParam == VK_RIGHT)) {
            m_global->Services.FocusNextWindow(nullptr, this, 0, false);
            return TRUE;
        }
        if (ctrl && ((pMsg->wParam == VK_TAB && shift) || pMsg->wParam == VK_LEFT)) {
            m_global->Services.FocusPrevWindow(nullptr, this);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN) {
            // The view's History command: the marked row's order history.
            if (CSingleMonitorView* view = View())
                view->SendMessage(WM_COMMAND, HistoryCommand);
            // Enter is used up even when there is no view to take the command.
            return TRUE;
        }
    }
    return CBaseFrame::PreTranslateMessage(pMsg);
}

void CSingleMonitorFrame::OnInstrumentBar()
{
    ShowInstBar = !ShowInstBar;
    // FALSE shows or hides the bar without delay, so the layout worked out next already has the
    // new state.
    ShowControlBar(&InstBar, ShowInstBar, FALSE);
    RecalcLayout();
}

void CSingleMonitorFrame::OnUpdateInstrumentBar(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(ShowInstBar);
}

// Has to run before a window of this kind is opened, because it ties the frame and view classes to
// the kind.
void InstallTradeMonitorWindow()
{
    SetWindowKindClasses(CSingleMonitorFrame::Kind, RUNTIME_CLASS(CSingleMonitorFrame),
                         RUNTIME_CLASS(CSingleMonitorView));
}
