// The window openers: every trading window opens through the opener of its
// kind, which tests the station's right and the count limits, makes the
// frame through the kind's document template and only then lists it,
// announces it, gives it its "&Open Windows" entry and subscribes it.
#include "FrontEnd/Manager/core/app/Global.h"

#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/mainframe/WindowMenuImages.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/WindowOpeners.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/framework/AppMessageBox.h"
#include "FrontEnd/Manager/framework/BaseFrame.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/net/DataSocket.h"
#include "FrontEnd/Messages/OrderMsgs.h"
#include "FrontEnd/Messages/OrderUpdateMsgs.h"
#include "Platform/Gui/DocTemplate.h"
#include "Platform/Gui/Document.h"
#include "Platform/Core/Profile.h"

QEL_USE_RESOURCES(CoreStrings);

namespace {

constexpr UINT IdsFailedToCreateDoc = 61700;
constexpr int KindChartProgram = 118;
constexpr int KindClock = 116;
constexpr int NoBitmap = 0;

using RightTest = bool (*)(const CGlobal&);

enum Limit : unsigned {
    StationLimit = 1,   // CStationCfg::GetMaxWindowsPerKind
    KindLimit = 2,      // CStationCfg::GetWindowKindLimit
    SingleWindow = 4,
    // At the station limit nothing happens: no window comes to the front.
    StationLimitSilent = 8,
    // The chart program's windows count with the kind's.
    CountChartProgram = 16,
    // The rights are tested after the limits.
    RightsLast = 32,
};

struct OpenerRow {
    int kind;
    UINT templateId;
    RightTest rights;   // null: none
    unsigned limits;
    bool refreshList;
    UINT bitmap;        // the resource id of the kind's Window menu image; 0: none
};

bool LevelOne(const CGlobal& g) { return g.IsLevelOneEnabled(); }
bool LevelTwo(const CGlobal& g) { return g.IsLevelTwoEnabled(); }
bool TimeAndSales(const CGlobal& g) { return g.IsTimeAndSalesEnabled(); }
bool ChartWindow(const CGlobal& g) { return g.IsChartWindowAllowed(); }
bool Options(const CGlobal& g) { return g.GetStationPermission1(); }
bool Futures(const CGlobal& g) { return g.GetStationPermission2(); }
bool MiniOe(const CGlobal& g) { return g.IsMiniOrderEntryEnabled(); }
bool Watchlist(const CGlobal& g) { return g.IsWatchlistEnabled(); }
bool ExchangeAlerts(const CGlobal& g) { return g.IsExchangeAlertsAllowed(); }
bool Imbalance(const CGlobal& g) { return g.IsImbalanceMonitorAllowed(); }
bool ListOe(const CGlobal& g) { return g.CmdLine.ListOe; }
bool CardedTrade(const CGlobal& g) { return (g.StationCfg.Features5 & CGlobal::CardedTradeRight) != 0; }
bool Maintenance(const CGlobal& g) { return (g.StationCfg.Features & CGlobal::MaintenanceRight) != 0; }
bool AllAccounts(const CGlobal& g) { return g.StationCfg.CanViewAllAccounts(); }
bool LocateMonitor(const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::LocateMonitorRight) != 0; }
bool Brand(const CGlobal& g) { return g.ProductTitle.Find(_T("Brindlecourt")) >= 0; }
bool Supervisor(const CGlobal& g) { return g.StationType == _T('S') || g.SuperUserMode; }
bool TraderList(const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::TraderListRight) != 0 || Supervisor(g); }
bool AccountList(const CGlobal& g) { return (g.StationCfg.Features2 & CGlobal::AccountListRight) != 0 || Supervisor(g); }

constexpr unsigned S = StationLimit, K = KindLimit, One = SingleWindow;

const OpenerRow Openers[] = {
    {101, 376, LevelOne, S, true, 721},
    {102, 416, LevelTwo, S | K, true, 720},
    {105, 366, TimeAndSales, S | K, true, 727},
    {162, 573, ChartWindow, S | K | StationLimitSilent | CountChartProgram | RightsLast, true, 728},
    {141, 448, Options, S, true, 740},
    {124, 377, MiniOe, S, false, 750},
    {135, 301, Futures, S, true, 739},
    {104, 251, Watchlist, S, true, 726},
    {156, 375, nullptr, S, true, 722},
    {106, 482, nullptr, S, false, 724},
    {173, 734, nullptr, S, false, 906},
    {146, 566, nullptr, S, false, 725},
    {145, 518, Options, S, false, 741},
    {139, 410, Options, S | K, true, 742},
    {174, 2401, Options, S | K, true, 911},
    {171, 902, nullptr, S | K | StationLimitSilent, true, 903},
    {161, 526, nullptr, S, true, 738},
    {126, 201, nullptr, S, true, 729},
    {125, 254, nullptr, S, true, 731},
    {120, 362, nullptr, S, false, 732},
    {122, 361, ExchangeAlerts, S, false, 736},
    {158, 695, Imbalance, One, false, 735},
    {136, 343, ListOe, S, true, 746},
    {138, 415, CardedTrade, S, false, 792},
    {129, 382, nullptr, S, false, 723},
    {111, 137, Maintenance, One, false, 791},
    {112, 136, Maintenance, One, false, NoBitmap},
    {109, 256, nullptr, 0, false, NoBitmap},
    {163, 644, AllAccounts, 0, false, 743},
    {142, 487, nullptr, One, true, 793},
    {137, 352, nullptr, One, false, NoBitmap},
    {150, 841, LocateMonitor, One, true, 745},
    {152, 641, nullptr, One, false, 733},
    {153, 2308, nullptr, One, false, 730},
    {108, 255, nullptr, One, false, 748},
    {KindClock, 253, nullptr, One, false, 749},
    {143, 252, nullptr, One, false, 747},
    {166, 864, Brand, 0, true, 868},
    {110, 140, TraderList, One, false, 794},
    {117, 194, AccountList, One, false, 751},
};

const OpenerRow* FindOpener(int kind)
{
    for (const OpenerRow& row : Openers)
        if (row.kind == kind)
            return &row;
    return nullptr;
}

CString BlanksToDashes(CString symbol)
{
    symbol.Replace(_T(' '), _T('-'));
    return symbol;
}

// Steps 1 to 4 of every opening: the template's document, its frame (made
// while PendingFrameKind names the kind), its default title and its
// initialisation as a new document. Null, with nothing left behind, on any
// failure; `failed` tells a refusal by `keep` (no message) from a failure.
CBaseFrame* CreateFromTemplate(CGlobal& global, CDocTemplate* docTemplate, int kind,
                               const std::function<bool(CBaseFrame*)>& keep, CDocument*& document, bool& failed)
{
    failed = true;
    document = docTemplate != nullptr ? docTemplate->CreateNewDocument() : nullptr;
    if (document == nullptr)
        return nullptr;
    // The document outlives a frame that fails, so that it is deleted here.
    const BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    global.PendingFrameKind = kind;
    CFrameWnd* window = docTemplate->CreateNewFrame(document, nullptr);
    global.PendingFrameKind = 0;
    document->m_bAutoDelete = autoDelete;
    auto* frame = dynamic_cast<CBaseFrame*>(window);
    if (frame == nullptr) {
        if (window != nullptr)
            window->DestroyWindow();
        else
            delete document;
        return nullptr;
    }
    if (keep && !keep(frame)) {
        failed = false;
        frame->DestroyWindow();
        return nullptr;
    }
    docTemplate->SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
        // The frame's view goes with its window, and the document with it.
        frame->DestroyWindow();
        return nullptr;
    }
    return frame;
}

// A new window never opens over the main window's caption and menu bar,
// where the next menu click would land in it: one that would is moved down
// to just below the menu bar, keeping its size.
void KeepBelowMenuBar(CFrameWnd* mainFrame, CBaseFrame& frame)
{
    if (mainFrame == nullptr || mainFrame->GetSafeHwnd() == nullptr || !mainFrame->IsWindowVisible()
        || mainFrame->IsIconic())
        return;
    CRect main, window;
    mainFrame->GetWindowRect(&main);
    frame.GetWindowRect(&window);
    CPoint clientTop(0, 0);
    mainFrame->ClientToScreen(&clientTop);
    const CRect menuBar(main.left, main.top, main.right, clientTop.y);
    CRect over;
    if (menuBar.IsRectEmpty() || !over.IntersectRect(&menuBar, &window))
        return;
    window.OffsetRect(0, menuBar.bottom - window.top);
    frame.SetWindowPos(nullptr, window.left, window.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowCreateFailure(CGlobal& global)
{
    ShowAppMessageBox(global.MainFrame, LoadResString(IdsFailedToCreateDoc), global.ProductTitle,
                      MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

int CGlobal::CountWindowsOfKind(int kind) const
{
    int count = 0;
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        const CBaseFrame* frame = Frames.GetNext(pos);
        if (frame != nullptr && frame->WindowKind == kind)
            ++count;
    }
    for (POSITION pos = ClientSockets.GetHeadPosition(); pos != nullptr;) {
        const CDataSocket* client = ClientSockets.GetNext(pos);
        if (client != nullptr && client->ProcessType == kind)
            ++count;
    }
    return count;
}

CBaseFrame* CGlobal::FindWindowOfKind(int kind) const
{
    for (POSITION pos = Frames.GetHeadPosition(); pos != nullptr;) {
        CBaseFrame* frame = Frames.GetNext(pos);
        if (frame->WindowKind == kind)
            return frame;
    }
    return nullptr;
}

CBaseFrame* CGlobal::OpenWindow(int kind, const OpenValues& values)
{
    const OpenerRow* row = FindOpener(kind);
    if (row == nullptr)
        return nullptr;
    if ((row->limits & RightsLast) == 0 && row->rights != nullptr && !row->rights(*this))
        return nullptr;

    int count = CountWindowsOfKind(kind);
    if ((row->limits & CountChartProgram) != 0)
        count += CountWindowsOfKind(KindChartProgram);
    const auto toFront = [this, kind] {
        if (CBaseFrame* first = FindWindowOfKind(kind))
            ReallySetForegroundWindow(first);
        return nullptr;
    };
    if ((row->limits & StationLimit) != 0) {
        const int limit = StationCfg.GetMaxWindowsPerKind();
        if (limit > 0 && count >= limit)
            return (row->limits & StationLimitSilent) != 0 ? nullptr : toFront();
    }
    if ((row->limits & KindLimit) != 0 && count >= StationCfg.GetWindowKindLimit(kind))
        return toFront();
    if ((row->limits & SingleWindow) != 0 && count >= 1)
        return toFront();
    if ((row->limits & RightsLast) != 0 && row->rights != nullptr && !row->rights(*this))
        return nullptr;

    const auto found = WindowTemplates.find(kind);
    CDocTemplate* docTemplate = found != WindowTemplates.end() ? found->second : nullptr;
    // The variants' flags live for the call.
    struct Pending {
        CGlobal& g;
        ~Pending()
        {
            g.PendingMarketWatch = false;
            g.PendingNotificationLog = false;
        }
    } pending{*this};
    CDocument* document = nullptr;
    bool failed = false;
    CBaseFrame* frame = CreateFromTemplate(*this, docTemplate, kind, values.Keep, document, failed);
    if (frame == nullptr) {
        if (failed)
            ShowCreateFailure(*this);
        return nullptr;
    }

    SendWindowOpenedNotice(frame->WindowKind);
    Frames.AddTail(frame);
    if (row->refreshList)
        BlinkFrames.AddTail(frame);
    frame->OpenedFromLayout = values.FromLayout;
    if (values.Setup)
        values.Setup(frame);
    docTemplate->InitialUpdateFrame(frame, document, TRUE);
    if (!IsFrameOpen(frame))
        return nullptr;
    if (values.WindowGroup > 0)
        frame->LinkGroup = values.WindowGroup;
    if (values.Load)
        values.Load(frame);
    if (!IsFrameOpen(frame))
        return nullptr;
    // A layout's windows go back where they were.
    if (!values.FromLayout)
        KeepBelowMenuBar(MainFrame, *frame);
    if (MainFrame != nullptr) {
        CBitmap* bitmap = nullptr;
        if (const int image = qel::windowmenu::ImageOf(static_cast<int>(row->bitmap)); image >= 0)
            bitmap = &Bitmaps[WindowMenuImageBase + image];
        MainFrame->AddOpenWindowItem(frame, frame->GetWindowListText(), bitmap);
    }
    frame->RegisterForUpdates();
    return frame;
}

// ------------------------------------------------------------ the openers

namespace {

// A Level I, Level II or options order entry window opened by the user
// brings its chart and time and sales windows, in its link group.
void OpenCompanions(CGlobal& global, CBaseFrame* frame, bool withChart, bool autoLink, const CString& symbol)
{
    if (frame == nullptr)
        return;
    if (autoLink)
        frame->LinkGroup = global.Settings.GetFreeWindowGroup();
    const int group = frame->LinkGroup;
    if (withChart)
        global.OpenChart(group, symbol);
    global.OpenTimeAndSales(group, symbol);
}

} // namespace

namespace {

CGlobal::OpenValues Values(const CString& symbol, const CString& account = CString(), const CString& text = CString(),
                           int windowGroup = 0, bool fromLayout = false)
{
    CGlobal::OpenValues values;
    values.Symbol = symbol;
    values.Account = account;
    values.Text = text;
    values.WindowGroup = windowGroup;
    values.FromLayout = fromLayout;
    return values;
}

// An order window; opened by the user with `companions` set it brings its
// companions.
void OpenOrderWindow(CGlobal& global, int kind, bool fromLayout, const CString& symbol, const CString& account,
                     bool companions, bool withChart, bool autoLink, const CString& side = CString(),
                     bool openerValues = false)
{
    CGlobal::OpenValues values = Values(symbol, account, side, 0, fromLayout);
    // A side is the opener's text, which the new window takes before its
    // form is made (with `openerValues` the symbol and account always go).
    if (!side.IsEmpty() || openerValues)
        values.Setup = [values](CBaseFrame* frame) { frame->SetOpenerValues(values.Account, values.Symbol, values.Text); };
    // The companions come once the window has its values, before its own
    // "&Open Windows" entry and its subscription.
    if (!fromLayout && companions)
        values.Load = [&global, withChart, autoLink, symbol](CBaseFrame* frame) {
            OpenCompanions(global, frame, withChart, autoLink, symbol);
        };
    global.OpenWindow(kind, values);
}

} // namespace

void CGlobal::OpenLevelOne(bool fromLayout, CString symbol, CString account, COrderMsg* order, CBaseFrame* centreOver)
{
    LevelOneOpening opening;
    opening.Symbol = symbol;
    opening.Account = account;
    if (order != nullptr) {
        opening.Order = std::make_shared<COrderMsg>();
        FillOrderMsg(opening.Order.get(), order);
    }
    opening.CentreToken = FrameIdOf(centreOver);
    OpenLevelOne(fromLayout, opening);
}

void CGlobal::OpenLevelOne(bool fromLayout, const LevelOneOpening& opening)
{
    // The frame copies the values in its constructor; they live for the
    // creation only, so that a later window never sees them.
    PendingLevelOne = opening;
    struct Clear {
        CGlobal& g;
        ~Clear() { g.PendingLevelOne = LevelOneOpening(); }
    } clear{*this};
    OpenOrderWindow(*this, KindLevelOneOe, fromLayout, opening.Symbol, opening.Account,
                    Settings.LevelOneOpenTasChart, true, Settings.LevelOneAutoLink);
}

void CGlobal::OpenLevelTwo(bool fromLayout, CString symbol, CString account)
{
    OpenOrderWindow(*this, KindLevelTwoOe, fromLayout, symbol, account, Settings.LevelTwoOpenTasChart, true,
                    Settings.LevelTwoAutoLink, CString(), true);
}

void CGlobal::OpenOptionsOrderEntry(bool fromLayout, CString symbol, CString account, CString side, int qty)
{
    OptionsOeOpening opening;
    opening.Symbol = symbol;
    opening.Account = account;
    opening.Side = side;
    opening.Qty = qty;
    OpenOptionsOrderEntry(fromLayout, opening);
}

void CGlobal::OpenOptionsOrderEntry(bool fromLayout, const OptionsOeOpening& opening)
{
    // The values live for the creation only, so that a later window never
    // sees them.
    PendingOptionsQty = opening.Qty;
    PendingOptionsOe = opening;
    struct Clear {
        CGlobal& g;
        ~Clear()
        {
            g.PendingOptionsQty = 0;
            g.PendingOptionsOe = OptionsOeOpening();
        }
    } clear{*this};
    OpenOrderWindow(*this, KindOptionsOe, fromLayout, opening.Symbol, opening.Account, Settings.OoeOpenTas, false,
                    Settings.OoeAutoLink, opening.Side, true);
}

void CGlobal::OpenTimeAndSales(int windowGroup, CString symbol)
{
    OpenValues values = Values(symbol, CString(), CString(), windowGroup);
    // The window takes the symbol as its pending one before it subscribes.
    values.Setup = [values](CBaseFrame* frame) { frame->SetOpenerValues(CString(), values.Symbol, CString()); };
    OpenWindow(105, values);
}

void CGlobal::OpenChart(int windowGroup, CString symbol)
{
    OpenValues values = Values(BlanksToDashes(symbol), CString(), CString(), windowGroup);
    // The chart takes the opener's symbol before it restores its chart.
    values.Setup = [values](CBaseFrame* frame) { frame->SetOpenerValues(CString(), values.Symbol, CString()); };
    OpenWindow(KindPriceChart, values);
}

void CGlobal::OpenMiniOrderEntry(CString symbol, CString account)
{
    OpenValues values = Values(symbol, account);
    // The window takes the opener's symbol and account before its form is made.
    values.Setup = [values](CBaseFrame* frame) { frame->SetOpenerValues(values.Account, values.Symbol, CString()); };
    OpenWindow(KindMiniOe, values);
}

void CGlobal::OpenDome(CString symbol, CString text, CString account, int qty)
{
    OpenValues values = Values(symbol, account, text);
    values.Setup = [values](CBaseFrame* frame) { frame->SetOpenerValues(values.Account, values.Symbol, values.Text); };
    PendingDomeQty = qty;
    struct Clear {
        CGlobal& g;
        ~Clear() { g.PendingDomeQty = 0; }
    } clear{*this};
    OpenWindow(KindFuturesOe, values);
}

void CGlobal::OpenWatchlist(bool marketWatch)
{
    PendingMarketWatch = marketWatch;
    OpenWindow(104, {});
}

void CGlobal::OpenTradingMonitor(CString account, CString symbol, short instrument)
{
    const CString letter = instrument != 0 ? CString(static_cast<TCHAR>(instrument)) : CString();
    OpenValues values = Values(BlanksToDashes(symbol), account, letter);
    values.Load = [values](CBaseFrame* frame) { frame->SetOpenerValues(values.Account, values.Symbol, values.Text); };
    OpenWindow(KindTradingMonitor, values);
}

void CGlobal::OpenFrameOfKind(CString account, CString symbol, short instrument)
{
    OpenTradingMonitor(account, symbol, instrument);
}

void CGlobal::OpenPositionSummary(const CStringList* accounts, const CStringList* underlyings)
{
    PendingPositionAccounts = accounts;
    PendingPositionUnderlyings = underlyings;
    struct Clear {
        CGlobal& g;
        ~Clear() { g.PendingPositionAccounts = g.PendingPositionUnderlyings = nullptr; }
    } clear{*this};
    const bool one = accounts != nullptr && !accounts->IsEmpty();
    OpenWindow(106, Values(CString(), one ? accounts->GetHead() : CString()));
}

void CGlobal::OpenNews(CString text)
{
    // The symbol of the row or client that asked: the window loads its
    // headlines in place of its saved symbol.
    OpenValues values = Values(CString(), CString(), text);
    values.Load = [text](CBaseFrame* frame) { frame->SetOpenerValues(CString(), CString(), text); };
    OpenWindow(120, values);
}

void CGlobal::OpenExchangeAlerts(CString text)
{
    // The symbol of the row or client that asked; the window shows it once
    // it subscribes, in place of its saved one.
    OpenValues values = Values(CString(), CString(), text);
    values.Load = [text](CBaseFrame* frame) { frame->SetOpenerValues(CString(), CString(), text); };
    OpenWindow(122, values);
}

void CGlobal::OpenOptionsRisk(CString text)
{
    // The account of the double-clicked row reaches the window before its
    // first update, which filters on it.
    CGlobal::OpenValues values = Values(CString(), CString(), text);
    values.Setup = [text](CBaseFrame* frame) { frame->SetOpenerValues(CString(), CString(), text); };
    OpenWindow(145, values);
}

namespace {

// A maintenance window takes its record id, account (trimmed) and
// instrument before its start-up, as "record id,instrument" and the
// account; an open one is only brought to the front.
void OpenMaintenance(CGlobal& global, int kind, int number, CString account, short code)
{
    account.Trim();
    CString text;
    text.Format(_T("%d,%c"), number, code != 0 ? static_cast<TCHAR>(code) : _T(' '));
    CGlobal::OpenValues values = Values(CString(), account, text);
    values.Setup = [account, text](CBaseFrame* frame) { frame->SetOpenerValues(account, CString(), text); };
    global.OpenWindow(kind, values);
}

} // namespace

void CGlobal::OpenTradeMaintenance(int number, CString text, short code)
{
    OpenMaintenance(*this, KindTradeMaintenance, number, text, code);
}

void CGlobal::OpenOrderMaintenance(int number, CString text, short code)
{
    OpenMaintenance(*this, KindOrderMaintenance, number, text, code);
}

void CGlobal::OpenOrderHistory(int number, int second, short code)
{
    // The window takes the order's and the basket's record ids and the
    // instrument letter ("%d,%d,%c") before it subscribes and asks.
    CString text;
    text.Format(_T("%d,%d,%c"), number, second, code != 0 ? static_cast<TCHAR>(code) : _T(' '));
    OpenValues values = Values(CString(), CString(), text);
    values.Setup = [text](CBaseFrame* frame) { frame->SetOpenerValues(CString(), CString(), text); };
    OpenWindow(109, values);
}

CBaseFrame* CGlobal::OpenListOrderEntry(CString name, const CStringList* symbols, const POINT* position)
{
    if (!CmdLine.ListOe)
        return nullptr;
    PendingListPosition = position != nullptr ? *position : POINT{-1, -1};
    OpenValues values = Values(CString(), CString(), name);
    // A window that takes a numbered section without "Keep" is not wanted
    // (a layout's list order entry that its user did not keep).
    values.Keep = [this](CBaseFrame* frame) {
        return frame->SectionName.Find(_T("-0")) >= 0
            || GetPrivateProfileInt(frame->SectionName, _T("Keep"), 0, LastStateIni) != 0;
    };
    // The window takes its side and symbols once its form exists: the
    // symbols one a line (no symbol holds a line break).
    CString list;
    if (symbols != nullptr) {
        for (POSITION pos = symbols->GetHeadPosition(); pos != nullptr;) {
            const CString symbol = symbols->GetNext(pos);
            if (!list.IsEmpty())
                list += _T('\n');
            list += symbol;
        }
    }
    values.Load = [name, list](CBaseFrame* frame) { frame->SetOpenerValues(CString(), list, name); };
    return OpenWindow(KindListOe, values);
}

void CGlobal::OpenAlgoOrderEntry(COrderMsg* order)
{
    OpenWindow(163, {});
}

bool CGlobal::OpenAlgoChangeWindow(const COrderUpdateItem& order)
{
    constexpr unsigned OrderChangeRight = 0x40000000; // Features4
    if ((StationCfg.Features4 & OrderChangeRight) == 0)
        return false;
    CGlobal::OpenValues values;
    CString number;
    number.Format(_T("%d"), order.RecordId);
    const CString account(order.Acct), symbol(order.Sym);
    values.Setup = [account, symbol, number](CBaseFrame* frame) { frame->SetOpenerValues(account, symbol, number); };
    return OpenWindow(163, values) != nullptr;
}

void CGlobal::OpenAlgoOrderWindow(const COrderUpdateItem& order)
{
    OpenAlgoChangeWindow(order);
}

void CGlobal::OpenMessenger(bool fromLayout)
{
    OpenWindow(108, Values(CString(), CString(), CString(), 0, fromLayout));
}

void CGlobal::OpenClock(bool fromLayout)
{
    OpenWindow(KindClock, Values(CString(), CString(), CString(), 0, fromLayout));
}

void CGlobal::OpenNotificationLog(bool fromLayout)
{
    PendingNotificationLog = true;
    OpenWindow(143, Values(CString(), CString(), CString(), 0, fromLayout));
}

void CGlobal::OpenImbalanceMonitor() { OpenWindow(158, {}); }
void CGlobal::OpenScanner() { OpenWindow(161, {}); }
void CGlobal::OpenRssFeeds() { OpenWindow(152, {}); }
void CGlobal::OpenBookOfBrokers() { OpenWindow(153, {}); }
void CGlobal::OpenLocateMonitor(CString) { OpenWindow(150, {}); }
void CGlobal::OpenGlobalPositionSummary() { OpenWindow(KindGlobalPosSum, {}); }
void CGlobal::OpenOptionsChain(CString) { OpenWindow(139, {}); }
void CGlobal::OpenRisersAndFallers(CString) { OpenWindow(171, {}); }
void CGlobal::OpenOptionsMostActive(CString) { OpenWindow(174, {}); }
void CGlobal::OpenCardedTradeEntry() { OpenWindow(138, {}); }
void CGlobal::OpenFundamentalData() { OpenWindow(125, {}); }
void CGlobal::OpenTopTen() { OpenWindow(126, {}); }
void CGlobal::OpenGroupRisk() { OpenWindow(146, {}); }
void CGlobal::OpenActivityMonitor() { OpenWindow(142, {}); }
void CGlobal::OpenTradeSummary() { OpenWindow(129, {}); }
void CGlobal::OpenVopGroupOrder() { OpenWindow(166, {}); }

void OpenTraderList()
{
    if (CGlobal* global = CGlobal::Instance())
        global->OpenWindow(110, {});
}

void OpenAccountList()
{
    if (CGlobal* global = CGlobal::Instance())
        global->OpenWindow(117, {});
}

CBaseFrame* CGlobal::OpenBlankFrame()
{
    const auto found = WindowTemplates.find(KindClock);
    CDocTemplate* docTemplate = found != WindowTemplates.end() ? found->second : nullptr;
    CDocument* document = nullptr;
    bool failed = false;
    CBaseFrame* frame = CreateFromTemplate(*this, docTemplate, KindBlank, {}, document, failed);
    if (frame == nullptr) {
        ShowCreateFailure(*this);
        return nullptr;
    }
    frame->WindowKind = KindBlank;
    docTemplate->InitialUpdateFrame(frame, document, FALSE);
    frame->RegisterForUpdates();
    BlankFrame = frame;
    return frame;
}

std::vector<std::pair<int, UINT>> WindowKindTemplates()
{
    std::vector<std::pair<int, UINT>> templates;
    for (const OpenerRow& row : Openers)
        templates.emplace_back(row.kind, row.templateId);
    return templates;
}

void OpenPositionTicket(CGlobal& global, const CPositionItemEx& position, const CString& side, int qty,
                        CQuoteInfo* quote, int positionSummaryToken, int centreToken)
{
    const CString symbol(position.Sym), account(position.Acct);
    switch (position.Instrument) {
    case 'O': global.OpenOptionsOrderEntry(false, symbol, account, side, qty); break;
    case 'F': global.OpenDome(symbol, side, account, qty); break;
    default: {
        CGlobal::LevelOneOpening opening;
        opening.Symbol = symbol;
        opening.Side = side;
        opening.Account = account;
        opening.Qty = qty;
        opening.Quote = quote;
        opening.PositionSummaryToken = positionSummaryToken;
        opening.CentreToken = centreToken;
        global.OpenLevelOne(false, opening);
        break;
    }
    }
}
