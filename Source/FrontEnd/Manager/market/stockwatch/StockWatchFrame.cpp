/*
 * Runs the stock watch window and its alert legend dialog. The frame owns placement, settings,
 * registrations and commands, while the rows live in the view, so incoming messages, timer ticks
 * and cache notices are passed on to it once the view exists. Data flows in two stages: the list
 * is loaded from its file until the first quote reply arrives, and later reloads request quotes
 * for the rows instead. Row commands start from the single selected row and need its quote record.
 * The legend is a modeless dialog that deletes itself and tells the frame when it is gone.
 */
#include "FrontEnd/Manager/market/stockwatch/StockWatchFrame.h"

#include "FrontEnd/Manager/core/base/QuoteFields.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/app/AppServices.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/app/mainframe/MainFrame.h"
#include "FrontEnd/Manager/core/app/text/ResString.h"
#include "FrontEnd/Manager/core/app/windows/FrameParts.h"
#include "FrontEnd/Manager/core/app/windows/WindowClasses.h"
#include "FrontEnd/Manager/market/stockwatch/StockWatchView.h"
#include "FrontEnd/Manager/trading/listkit/PositionWindows.h"
#include "FrontEnd/Messages/QuoteMsgs.h"
#include "FrontEnd/Messages/RegistrationMsgs.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/CommCtrl.h"
#include "Platform/Gui/ListCtrl.h"
#include "Platform/Gui/MessageMap.h"
#include "Platform/Gui/WinApp.h"
#include "Platform/Gui/WinUser.h"

#include <cwchar>
#include <iterator>

QEL_USE_RESOURCES(StockWatch);

// ----------------------------------------------------------- alert legend

BEGIN_MESSAGE_MAP(CAlertLegendDlg, CDialog)
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_NOTIFY(NM_CUSTOMDRAW, stockwatch::LegendList, &CAlertLegendDlg::OnDrawList)
END_MESSAGE_MAP()

CAlertLegendDlg::CAlertLegendDlg(CStockWatchFrame* frame) : CDialog(stockwatch::LegendDialog), m_frame(frame) {}

// Row texts are paired by position with the Icons table in OnInitDialog, so a row added, removed
// or moved in one table must change in the other. A row outside 0 to RowCount - 1 gives an empty
// text.
const wchar_t* CAlertLegendDlg::RowText(int row)
{
    static const wchar_t* const Texts[RowCount] = {
        L"Custom Alert Triggered", L"News Story", L"Opening Indicator", L"Viewed", L"Trading Resumed",
        L"Trading Halted", L"Opening Delayed", L"Viewed", L"Intraday - No Imbalance", L"Intraday - Buy Imbalance",
        L"Intraday - Sell Imbalance", L"Viewed", L"MOC - No Imbalance", L"MOC - Buy Imbalance",
        L"MOC - Sell Imbalance", L"Open - No Imbalance", L"Open - Buy Imbalance", L"Open - Sell Imbalance"};
    return row >= 0 && row < RowCount ? Texts[row] : L"";
}

BOOL CAlertLegendDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    constexpr int SmallIconId = 251;
    const int side = GetSystemMetrics(SM_CXSMICON);
    // Loaded without LR_SHARED, so the dialog owns this icon and has to destroy it, which
    // PostNcDestroy does once the window no longer uses it.
    m_icon = static_cast<HICON>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(SmallIconId), IMAGE_ICON, side, side, LR_DEFAULTCOLOR));
    if (m_icon != nullptr)
        SetIcon(m_icon, FALSE);
    if (m_frame != nullptr && m_frame->GetSafeHwnd() != nullptr) {
        CRect frame, own;
        m_frame->GetWindowRect(&frame);
        GetWindowRect(&own);
        // Centres the dialog on the frame: with the frame's centre at x 600 and a dialog 300 wide,
        // the left edge lands at 450. Size, stacking order and activation stay as they are.
        SetWindowPos(nullptr, frame.CenterPoint().x - own.Width() / 2, frame.CenterPoint().y - own.Height() / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    auto* list = static_cast<CListCtrl*>(GetDlgItem(stockwatch::LegendList));
    // TRUE leaves the default focus to the dialog manager; without the list control the dialog
    // still opens, just with no rows.
    if (list == nullptr)
        return TRUE;
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES
                           | LVS_EX_GRIDLINES);
    CRect client;
    list->GetClientRect(&client);
    list->InsertColumn(0, LoadResString(6516), LVCFMT_CENTER, client.Width() / 5);
    // The second column takes what the integer division left over, so the two fill the client
    // width exactly: 503 pixels split into 100 and 403. The widths are set once; OnSize moves the
    // list but not its columns.
    list->InsertColumn(1, LoadResString(3918), LVCFMT_LEFT, client.Width() - client.Width() / 5);
    // The rows in the Alerts column's icon order.
    static constexpr int Icons[RowCount] = {AlertIcon, NewsIcon, OpenInd, OpenSeen, Resume, Halted, Delayed, StatusSeen,
                                            Day3, Day1, Day2, DaySeen, Imb3, Imb1, Imb2, OpenImb3, OpenImb1, OpenImb2};
    for (int row = 0; row < RowCount; ++row) {
        // The first column has no text because its icon is painted by OnDrawList.
        list->InsertItem(row, CString());
        list->SetItemText(row, 1, RowText(row));
        // The icon number travels in the item data, where OnDrawList reads it back, so painting
        // does not depend on the Icons table.
        list->SetItemData(row, static_cast<DWORD_PTR>(Icons[row]));
    }
    return TRUE;
}

// Custom draw works in steps, each answer asking for the next: the list's prepaint asks for item
// notices, an item's prepaint asks for a notice after painting, and only then is the icon drawn,
// on top of the finished row. Dropping either answer would leave the icons undrawn.
void CAlertLegendDlg::OnDrawList(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = CDRF_DODEFAULT;
    if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) {
        *pResult = CDRF_NOTIFYITEMDRAW;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        *pResult = CDRF_NOTIFYPOSTPAINT;
    } else if (draw->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        auto* list = static_cast<CListCtrl*>(GetDlgItem(stockwatch::LegendList));
        const int item = static_cast<int>(draw->nmcd.dwItemSpec);
        CRect cell;
        // The result is already CDRF_DODEFAULT here, so leaving early simply gives a row without
        // an icon.
        if (list == nullptr || !list->GetSubItemRect(item, 0, LVIR_BOUNDS, cell))
            return;
        // For subitem 0, LVIR_BOUNDS covers the whole row and not just the first cell, so the
        // column width is fetched separately to centre the icon. A column 100 wide and an icon 16
        // wide would put it 42 pixels from the left.
        const int width = list->GetColumnWidth(0);
        CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
        DrawSwAlertIcon(*dc, static_cast<int>(list->GetItemData(item)), cell.left + (width - SwAlertIconWidth) / 2,
                        cell.top + (cell.Height() - SwAlertIconWidth) / 2);
    }
}

void CAlertLegendDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before the dialog's controls exist, hence the test.
    if (CWnd* list = GetDlgItem(stockwatch::LegendList))
        list->MoveWindow(0, 0, cx, cy);
}

// Last call the dialog gets for its window. The frame must drop its pointer before the object
// deletes itself, and no member may be touched after the delete, so this class has to be created
// with new.
void CAlertLegendDlg::PostNcDestroy()
{
    if (m_icon != nullptr)
        ::DestroyIcon(m_icon);
    if (m_frame != nullptr)
        m_frame->ForgetLegend();
    delete this;
}

// ----------------------------------------------------------------- frame

IMPLEMENT_DYNCREATE(CStockWatchFrame, CSwListFrame)

BEGIN_MESSAGE_MAP(CStockWatchFrame, CSwListFrame)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_COMMAND(stockwatch::AlertLegendCommand, &CStockWatchFrame::OnAlertLegend)
    ON_COMMAND(stockwatch::LevelOneCommand, &CStockWatchFrame::OnOpenLevelOne)
    ON_COMMAND(stockwatch::LevelTwoCommand, &CStockWatchFrame::OnOpenLevelTwo)
    ON_COMMAND(stockwatch::TimeAndSalesCommand, &CStockWatchFrame::OnOpenTimeAndSales)
    ON_COMMAND(stockwatch::ClassicChartCommand, &CStockWatchFrame::OnClassicChart)
    ON_COMMAND(stockwatch::ChartCommand, &CStockWatchFrame::OnChart)
    ON_UPDATE_COMMAND_UI(stockwatch::LevelOneCommand, &CStockWatchFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(stockwatch::LevelTwoCommand, &CStockWatchFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(stockwatch::TimeAndSalesCommand, &CStockWatchFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(stockwatch::ClassicChartCommand, &CStockWatchFrame::OnUpdateRowCommand)
    ON_UPDATE_COMMAND_UI(stockwatch::ChartCommand, &CStockWatchFrame::OnUpdateRowCommand)
END_MESSAGE_MAP()

CStockWatchFrame::CStockWatchFrame() : CSwListFrame(stockwatch::Kind, stockwatch::MenuId, _T("StockWatch"))
{
    // The start-up list's window has a section of its own.
    if (const CGlobal* global = CGlobal::Instance(); global != nullptr && global->PendingMarketWatch)
        SectionName = _T("MarketWatch-0");
}

// Destroying the legend window leads to its PostNcDestroy, which calls ForgetLegend on this frame
// and deletes the dialog. That is why it happens here, while the frame's members are still alive,
// and why no delete follows.
CStockWatchFrame::~CStockWatchFrame()
{
    TickMask = 0;
    if (m_legend != nullptr && m_legend->GetSafeHwnd() != nullptr)
        m_legend->DestroyWindow();
}

// Settles the place and the visible bars before the window exists, reading from the section chosen
// in the constructor.
BOOL CStockWatchFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    const CGlobal* global = CGlobal::Instance();
    const CString ini = LastStateIni();
    // The start-up list's window asks for its saved place as the first window of the kind does,
    // even when others are already open.
    const bool fixed = global != nullptr && global->PendingMarketWatch;
    PlaceTaken = ::TakeSavedPlace(*this, cs, 0, 0, FirstOfKind || fixed, PlaceAt);
    // ControlBars: title, menu, unused, status, header; missing ones 0, the
    // header 1.
    if (int values[5] = {0, 0, 0, 0, 1};
        ReadSectionNumbers(SectionName, _T("ControlBars"), ini, values, L"%d,%d,%d,%d,%d") != -1) {
        // The third number is read only to keep the positions right. A stored "1,0,0,1" shows the
        // title and status bar, hides the menu and leaves the header at its preset 1.
        ShowTitle = values[0] != 0;
        ShowMenu = values[1] != 0;
        ShowStatus = values[3] != 0;
        ShowHeader = values[4] != 0;
    } else {
        // Without a ControlBars entry each bar has its own key; title, menu and header default to
        // shown, the status bar to hidden.
        ShowTitle = GetPrivateProfileInt(SectionName, _T("ShowTitle"), 1, ini) != 0;
        ShowMenu = GetPrivateProfileInt(SectionName, _T("ShowMenu"), 1, ini) != 0;
        ShowStatus = GetPrivateProfileInt(SectionName, _T("ShowStatus"), 0, ini) != 0;
        ShowHeader = GetPrivateProfileInt(SectionName, _T("ShowHeader"), 1, ini) != 0;
    }
    return CBaseFrame::PreCreateWindow(cs);
}

// Returning -1 makes Windows abandon the creation. The saved place is applied before the list is
// built, and the icon is replaced only once both creation steps have succeeded.
int CStockWatchFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBaseFrame::OnCreate(lpCreateStruct) == -1)
        return -1;
    ApplySavedPlace();
    if (CreateListFrame(lpCreateStruct) == -1)
        return -1;
    // The window's own icon; where the program has no such image the
    // kind's icon stays.
    constexpr int WindowIconId = 801;
    ReplaceIcons(WindowIconId);
    return 0;
}

// ------------------------------------------------------------- the hooks

void CStockWatchFrame::RegisterForUpdates()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    // The command update is sent after the reload, so that the bars' buttons are refreshed at once
    // instead of at the next idle moment.
    SetWindowTitle(global->CmdLine.m_strPid);
    ReloadList(true);
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// The registering flag matters only once quotes have been answered; the load from file does not
// use it. Alerts and news are registered on every call that has a view, even when RefreshData
// passes false.
void CStockWatchFrame::ReloadList(bool registering)
{
    if (View == nullptr)
        return;
    if (QuotesAnswered)
        View->RequestQuotes(true, registering);
    else
        View->LoadList(View->ListFile);
    RegisterAlertsAndNews();
}

// Sends two separate registrations, one per pseudo symbol, each with its own message types. The
// alert types listed here must match the cases in OnUpdateMsg, or the messages would arrive and be
// dropped.
void CStockWatchFrame::RegisterAlertsAndNews()
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr)
        return;
    CRegisterMsg alerts;
    alerts.Registering = true;
    alerts.AddObject("-ALERT-");
    for (MsgTypes type : {MsgTypes::Alert2Msg, MsgTypes::NasdaqAlertMsg, MsgTypes::BovespaAlertMsg,
                          MsgTypes::TmxAlertMsg, MsgTypes::ArcaAlertMsg})
        alerts.AddMsgType(type);
    global->Services.SendRegistration(&alerts, this, false);
    CRegisterMsg news;
    news.Registering = true;
    news.AddObject("-NEWS-");
    news.AddMsgType(MsgTypes::NewsHeadlineMsg);
    global->Services.SendRegistration(&news, this, false);
}

// Asks for one symbol's quote outside the full list request. With subscribe set, the request both
// registers for updates and asks for a snapshot; without it, neither flag is on.
void CStockWatchFrame::RequestSymbolQuote(const CString& symbol, bool subscribe)
{
    CGlobal* global = CGlobal::Instance();
    if (global == nullptr || symbol.IsEmpty())
        return;
    CString base, exchange;
    global->SplitSymbolExchange(symbol, base, exchange);
    // If the split yields no base part, the whole symbol is sent as it was given.
    if (base.IsEmpty())
        base = symbol;
    CQuoteRqstMsg request;
    const CStringA source(exchange);
    // An absent exchange goes out as null and not as an empty string. The narrow copy is a named
    // local, so the pointer stays valid throughout the call.
    request.AddSym(CStringA(base), exchange.IsEmpty() ? nullptr : source.GetString());
    request.Level = 1;
    request.Registering = subscribe;
    request.SnapQuote = subscribe;
    request.TimeSalesType = 'q';
    request.FundamentalData = 1;
    request.SourceThreadId = GetFrameId();
    global->Services.RequestQuotes(&request, this, true);
}

// The message type decides the cast, so a case may only cast to the class that belongs to its
// type. A station configuration message requests the quotes again, with registration.
void CStockWatchFrame::OnUpdateMsg(CBaseMsg* msg, LPARAM)
{
    if (msg == nullptr || View == nullptr)
        return;
    switch (msg->MsgType) {
    case static_cast<int>(MsgTypes::QuoteMsg): View->OnQuoteMsg(*static_cast<CQuoteMsg*>(msg)); break;
    case static_cast<int>(MsgTypes::StationConfigMsg): View->RequestQuotes(true, true); break;
    case static_cast<int>(MsgTypes::NewsHeadlineMsg): View->OnNewsHeadline(msg); break;
    case static_cast<int>(MsgTypes::Alert2Msg):
    case static_cast<int>(MsgTypes::NasdaqAlertMsg):
    case static_cast<int>(MsgTypes::BovespaAlertMsg):
    case static_cast<int>(MsgTypes::TmxAlertMsg):
    case static_cast<int>(MsgTypes::ArcaAlertMsg): View->OnExchangeAlertMsg(msg); break;
    default: break;
    }
}

void CStockWatchFrame::OnReplyMsg(CBaseMsg* reply)
{
    if (reply == nullptr || reply->MsgType != static_cast<int>(MsgTypes::QuoteRplyMsg))
        return;
    // Set even when there is no view, and from then on ReloadList requests quotes instead of
    // reading the file.
    QuotesAnswered = true;
    if (View != nullptr)
        View->OnQuoteReply(static_cast<CQuoteRplyMsg*>(reply));
}


void CStockWatchFrame::CloseFrame()
{
    // Must be cleared before OnClose, which starts the closing and its saves.
    SaveOnClose = false;
    OnClose();
}

void CStockWatchFrame::WriteSettings(bool closing)
{
    if (View == nullptr)
        return;
    // The prompt about the list comes before the settings are written. The two saves differ only
    // in their last flag; WriteClosedSettings makes just the first kind.
    View->PromptSaveList(false, closing);
    View->SaveSettings(closing, false);
    View->SaveSettings(closing, true);
}

void CStockWatchFrame::WriteClosedSettings()
{
    if (View == nullptr)
        return;
    View->PromptSaveList(false, true);
    View->SaveSettings(true, false);
}

// A blocked close is ignored entirely, with nothing saved. Otherwise the save comes before the
// base class closes the window, while the view can still be read.
void CStockWatchFrame::OnClose()
{
    if (CloseBlocked)
        return;
    // The base frame's own save of the section is this window's.
    SaveClosedWindow();
    CBaseFrame::OnClose();
}

// The order matters: the settings are loaded first because the row texts are rebuilt from them,
// and only then is the view repainted. UpdateWindow paints at once instead of waiting for the next
// WM_PAINT.
void CStockWatchFrame::OnSettingsChanged(void*, LPARAM)
{
    if (View == nullptr)
        return;
    View->LoadSettings(false);
    View->RefreshRowTexts();
    View->Invalidate(FALSE);
    View->UpdateWindow();
}

void CStockWatchFrame::RefreshData() { ReloadList(false); }

void CStockWatchFrame::OnBlinkTimer()
{
    if (View != nullptr)
        View->RepaintDirtyRows();
}

void CStockWatchFrame::OnTick1s()
{
    if (View != nullptr)
        View->TickHighlights();
}

void CStockWatchFrame::OnGeneralText41(const CString& text)
{
    if (View != nullptr)
        View->OnCustomAlert(text);
}

void CStockWatchFrame::OnSpreadsChanged(CSpreadInfo* spread)
{
    if (View != nullptr)
        View->OnSpreadUpdate(spread);
}

void CStockWatchFrame::OnCacheRecalculated()
{
    if (View != nullptr)
        View->RelinkPositions();
}

void CStockWatchFrame::OnOptionValuesRecalculated()
{
    if (View != nullptr)
        View->MarkOptionRowsDirty();
}

void CStockWatchFrame::OnPeerSettingsChanged()
{
    if (View != nullptr)
        View->ApplyDefaultSettings();
}

// Rows point into quote records held elsewhere, so those links have to go before the records do.
// Row commands therefore test Quote for null.
void CStockWatchFrame::OnCacheRecordsFreeing()
{
    if (View != nullptr)
        View->DropRecordLinks();
}

void CStockWatchFrame::OnAccountReply()
{
    if (View != nullptr)
        View->DropPositionLinks();
}

// Takes the first selected row, even if several are selected. With no selection the index is -1,
// and the code counts on RowAt giving null for it.
CString CStockWatchFrame::GetSymbol() const
{
    if (View == nullptr || View->GetSafeHwnd() == nullptr)
        return CString();
    const CSwRow* row = View->RowAt(View->GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
    return row != nullptr ? row->Symbol : CString();
}

// ------------------------------------------------------ place and ticks

CWnd* CStockWatchFrame::ListView() const { return View; }

bool CStockWatchFrame::AddSymbolRow(const CString& symbol)
{
    return View != nullptr && View->AddDroppedSymbols({symbol}) > 0;
}

// The value 3 sets bits 0 and 1 and clears any sort interval bit.
void CStockWatchFrame::ResetTickMask() { TickMask = 3; }

// Turns the interval setting, an index from 0 to 5, into a tick mask bit. Index 0 gives 1 << 2 = 4
// and index 4 gives 1 << 7 = 128, as bit 6 is skipped. Any other index gives 0, meaning no timed
// sorting.
int CStockWatchFrame::SortIntervalBit(int interval)
{
    static constexpr int Bits[] = {2, 3, 4, 5, 7, 8};
    return interval >= 0 && interval < static_cast<int>(std::size(Bits)) ? 1 << Bits[interval] : 0;
}

// The mask is reset first so that the previous interval's bit does not stay on beside the new one.
// Index 1 ends with 3 | 8 = 11. The rows are also sorted at once, without waiting for the first
// tick.
void CStockWatchFrame::ApplySortInterval()
{
    ResetTickMask();
    if (View == nullptr)
        return;
    const int bit = SortIntervalBit(View->Settings.SortInterval);
    if (bit == 0)
        return;
    ResortRows();
    TickMask |= bit;
}

void CStockWatchFrame::ResortRows()
{
    if (View != nullptr)
        View->ResortRows();
}

// ------------------------------------------------------- keys and commands

BOOL CStockWatchFrame::PreTranslateMessage(MSG* pMsg)
{
    const UINT message = pMsg->message;
    CEdit* edit = View != nullptr && View->GetSafeHwnd() != nullptr ? View->GetListCtrl().GetEditControl() : nullptr;
    if (message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && View != nullptr) {
        // Escape in the in-place edit is the edit's own: it cancels the edit
        // and never reaches the hot keys.
        if (edit != nullptr && ::GetFocus() == edit->GetSafeHwnd())
            return CBaseFrame::PreTranslateMessage(pMsg);
        // A row drag or a band selection in progress takes the Escape key, so it does not also
        // trigger a hot key. With neither under way, the key goes on to the hot keys below.
        if (View->IsDraggingRow()) {
            View->CancelRowDrag();
            return TRUE;
        }
        if (View->IsBandSelecting()) {
            View->CancelBandSelect();
            return TRUE;
        }
    }
    // While the in-place edit is open, a space is text to type, so it bypasses the hot keys.
    if (message == WM_KEYDOWN && pMsg->wParam == VK_SPACE && edit != nullptr)
        return CBaseFrame::PreTranslateMessage(pMsg);
    if (TranslateViewHotKey(View, pMsg))
        return TRUE;
    if (CycleWindowsByKey(*this, pMsg))
        return TRUE;
    return CBaseFrame::PreTranslateMessage(pMsg);
}




void CStockWatchFrame::OnAlertLegend()
{
    // Only one legend per frame: a second command brings the open one forward.
    if (m_legend != nullptr && m_legend->GetSafeHwnd() != nullptr) {
        m_legend->SetForegroundWindow();
        return;
    }
    auto* legend = new CAlertLegendDlg(this);
    if (!legend->Create(stockwatch::LegendDialog, nullptr)) {
        delete legend;
        return;
    }
    // Stored only after the window was created, so m_legend does not point to a dialog that failed
    // to open.
    m_legend = legend;
    legend->ShowWindow(SW_SHOW);
}

// Keeps the row commands greyed unless the single selected row has a quote record. The handlers
// test the same again, as the selection or the record can change in between.
void CStockWatchFrame::OnUpdateRowCommand(CCmdUI* pCmdUI)
{
    const CSwRow* row = View != nullptr ? View->GetSingleSelectedRow() : nullptr;
    pCmdUI->Enable(row != nullptr && row->Quote != nullptr);
}

// The instrument overrides the level asked for: 'O' opens options order entry and 'F' the dome,
// whether levelTwo is true or false. Only other instruments tell the two commands apart.
void CStockWatchFrame::OpenOrderWindow(bool levelTwo)
{
    CGlobal* global = CGlobal::Instance();
    const CSwRow* row = View != nullptr ? View->GetSingleSelectedRow() : nullptr;
    if (global == nullptr || row == nullptr || row->Quote == nullptr)
        return;
    const CString symbol = View->GetSelectedSymbol();
    switch (row->Quote->Instrument) {
    case 'O': global->OpenOptionsOrderEntry(false, symbol, CString()); break;
    case 'F': global->OpenDome(symbol, CString(), CString()); break;
    default:
        if (levelTwo)
            global->OpenLevelTwo(false, symbol, CString());
        else
            View->OpenLevelOneFor(*row, CString());
        break;
    }
}

void CStockWatchFrame::OnOpenLevelOne() { OpenOrderWindow(false); }

void CStockWatchFrame::OnOpenLevelTwo() { OpenOrderWindow(true); }

void CStockWatchFrame::OnOpenTimeAndSales()
{
    CGlobal* global = CGlobal::Instance();
    const CSwRow* row = View != nullptr ? View->GetSingleSelectedRow() : nullptr;
    if (global != nullptr && row != nullptr && row->Quote != nullptr)
        global->OpenTimeAndSales(LinkGroup, View->GetSelectedSymbol());
}

// An option is charted by its underlying, any other instrument by its own symbol. An empty result
// means there is nothing to chart, and both chart commands then do nothing.
CString CStockWatchFrame::ChartSymbol() const
{
    const CSwRow* row = View != nullptr ? View->GetSingleSelectedRow() : nullptr;
    if (row == nullptr || row->Quote == nullptr)
        return CString();
    if (row->Quote->Instrument == 'O')
        return CString(qel::quote::Underlying(*row->Quote));
    return CString(row->Quote->Sym);
}

void CStockWatchFrame::OnClassicChart()
{
    const CString symbol = ChartSymbol();
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->LaunchChart(symbol);
}

void CStockWatchFrame::OnChart()
{
    const CString symbol = ChartSymbol();
    // Unlike the classic chart, this one also receives the frame's link group.
    if (CGlobal* global = CGlobal::Instance(); global != nullptr && !symbol.IsEmpty())
        global->OpenChart(LinkGroup, symbol);
}

// Ties the window kind to its frame and view classes through their runtime class records, so a
// frame can be created by kind without naming its type.
void InstallStockWatchWindow()
{
    SetWindowKindClasses(stockwatch::Kind, RUNTIME_CLASS(CStockWatchFrame), RUNTIME_CLASS(CStockWatchView));
}
