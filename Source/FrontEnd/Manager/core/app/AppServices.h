// CAppServices: the services every window calls, embedded in the global
// object as CGlobal::Services. They act on the set of all windows of the
// running system: the trading frames (the global list Frames and the main
// frame) and the windows of the satellite programs, reached through their
// hub connections by general messages.
//
// - Window services (WindowServices.cpp): dropping a closing frame, focus
//   cycling, activation by token, minimise and restore of all windows, the
//   focus window, symbol linking and the link target.
// - Broadcasts (AppBroadcasts.cpp): one operation per event, called on
//   every frame; the post-login start-up and the server clock.
// - Subscriptions (AppSubscriptions.cpp): registrations counted across the
//   windows' and the satellites' tables, books, top ten, quote batches.
// - Quote requests (QuoteRequests.cpp): RequestQuotes, the one door for
//   level 1 quotes.
// - Chart series (ChartSeries.cpp, ChartRequests.cpp, LiveBars.cpp): the
//   three cached base series per symbol, the bar sizes built from them,
//   chart requests, the idle check and live bars.
//
// Frames are walked through a snapshot of their tokens, each looked up
// again before its call, so a frame that closes itself or another inside a
// call breaks no walk. UI thread only.
#pragma once

#include "FrontEnd/Manager/net/RegTable.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <functional>
#include <vector>

class CBaseFrame;
class CBaseMsg;
class CBookRqstMsg;
class CChartItem;
class CChartRplyMsg;
class CChartRqstMsg;
class CDataSocket;
class CGlobal;
class CGeneralMsg;
class COrderMsg;
class CQuoteInfo;
class CQuoteMsg;
class CQuoteRqstMsg;
class CRegisterMsg;
class CRnfRqstMsg;
class CSpreadInfo;
class CTopTenRqstMsg;
class CTradeListRqstMsg;

class CAppServices : public CRegTableUpstream {
public:
    explicit CAppServices(CGlobal& global) : m_global(global) {}
    CAppServices(const CAppServices&) = delete;
    CAppServices& operator=(const CAppServices&) = delete;

    // Set while "restore all" runs; a restore from inside it is ignored.
    bool RestoreAllGuard = false;
    // Set while the minute and quarter-hour series are delivered.
    bool ChartDeliveryActive = false;

    // --- Window services ---------------------------------------------------
    void RemoveFrame(CBaseFrame* frame);
    void FocusNextWindow(CDataSocket* originConn, CBaseFrame* originFrame, int kind, bool tabStopOnly);
    void FocusPrevWindow(CDataSocket* originConn, CBaseFrame* originFrame);
    void FocusFirstWindow(int kind, bool tabStopOnly);
    void FocusLastWindow();
    void SendActivateCode(int token);
    // The first open window of kind 106 (position summary) or 101 (Level I)
    // to the foreground: the hot key and the general codes 37 and 14.
    void ActivateFirstPositionSummary();
    void ActivateFirstLevelOne();
    void ActivatePositionSummary() { ActivateFirstPositionSummary(); }
    void ActivateLevelOne() { ActivateFirstLevelOne(); }
    void MinimizeAllWindows(CBaseFrame* requester);
    void RestoreAllWindows(CBaseFrame* requester);
    void SendGeneralCode46(CDataSocket* originConn, CBaseFrame* originFrame);
    void SendSymbolToFocusWindows(CDataSocket* originConn, CBaseFrame* originFrame, const CString& symbol);
    void BroadcastLinkSymbol(const CString& symbol, const CString& text, int group, CDataSocket* originConn,
                             CBaseFrame* originFrame, TCHAR c = 0, void* p = nullptr, WORD v = 0);
    void ClearLinkTargets(CBaseFrame* target);
    void SendGeneralCode50(int group, CDataSocket* originConn, CBaseFrame* originFrame);
    // A satellite's general message (codes 9 to 90016); false for a code
    // these services do not act on.
    bool HandleClientGeneral(const CGeneralMsg& msg, CDataSocket* origin);

    // --- Broadcasts ----------------------------------------------------------
    void RefreshAllStatusBars();
    void StopMailBlink();
    void BroadcastSettingsChanged(LPARAM argument);
    void BroadcastRefreshData();
    void BroadcastLoginTimeout();
    // "HHMMSS" of the server's clock; the delta is kept within half a day.
    void SetServerTimeDelta(const CString& serverTime);
    // Every window hears that the server time delta changed (OnServerTimeDelta).
    void BroadcastServerTimeDelta();
    // Hours, a decimal number ("-4.5").
    void SetTimeZoneOffset(const CString& hours);
    void BroadcastOrderListReply(CBaseMsg* reply);
    void BroadcastOrderListEnd(CBaseMsg* msg);
    void BroadcastTradeListReply(CBaseMsg* reply);
    // The frames' part of BroadcastTradeListReply alone: a page of the
    // lists the cache requested itself, whose positions it recalculates
    // on its own.
    void BroadcastTradeListPage(CBaseMsg* reply);
    void BroadcastTradeListEnd(CBaseMsg* msg);
    void BroadcastCacheRecalcA();
    void BroadcastCacheRecalcB();
    void BroadcastPeerSettingsChanged(CBaseFrame* origin);
    void BroadcastDestinationsChanged();
    void BroadcastInterestRates();
    void BroadcastMdxListReply(CBaseMsg* msg);
    void BroadcastEcnFiltersChanged(LPARAM argument);
    void BroadcastFeesChanged();
    void RefreshAllCaptions();
    // The captions of the main frame and every frame, rebuilt (general
    // code 90015: the market data is delayed).
    void RebuildAllCaptions();
    void BroadcastBrokerCodesChanged();
    void BroadcastGeneralEvent9();
    void BroadcastGeneralEvent10();
    void BroadcastGeneralEvent13();
    // A custom alert fired (general code 41): its text to every frame.
    void BroadcastGeneralText41(const CString& text);
    void BroadcastAccountAliasChanged(CBaseFrame* origin);
    void BroadcastItemInfo(LPARAM first, LPARAM second);
    void BroadcastRiskItemEvent(void* first, void* second, WORD value);
    void BroadcastMasterGroupsLoaded();
    void BroadcastQuoteRequestEvent();
    // A window's quote reply registered it first for a symbol's quotes: the
    // other frames hear of the cache's record under `recordKey` (looked up
    // for each, as one frame may release it).
    void BroadcastQuoteRegistration(const CString& recordKey, int registrantId);
    void BroadcastAccountReply();
    void BroadcastAccountsUpdated();
    void BroadcastLoggedIn();
    void BroadcastChartDataChanged(CBaseFrame* origin, const CString& key);
    void CloseMaintenanceWindows();
    void BroadcastLogout();
    // After the login's first data: the progress window closes, the cache
    // starts the login afresh, the DDE server and the last run's windows
    // open, positions are recalculated from their trades, then the data
    // are ready and the load statistics start.
    void RunPostLoginStartup();
    // --- Frame protocol: spreads (FrameProtocolBroadcasts.cpp)
    // A spread has a new value: OnSpreadsChanged on each window that shows it.
    void BroadcastSpreadChanged(CSpreadInfo& spread);

    // --- Subscriptions -------------------------------------------------------
    void SendRegistration(CRegisterMsg* msg, CBaseFrame* window, bool force);
    // The same for a window known by its id (the main window's).
    void SendRegistrationFor(CRegisterMsg* msg, int window, bool force);
    // Level 1 quotes for the main window: what the cache quotes live is
    // registered for it, the rest asked upstream in its name.
    void RequestMainWindowQuotes(CQuoteRqstMsg* request);
    // Sends the request when it holds 100 symbols or more, or when no next
    // symbol is to come and it holds any; then empties its list.
    void SendQuoteRequest(CQuoteRqstMsg* request, const char* next);
    void RegisterBook(CBookRqstMsg* request, CBaseFrame* window);
    void RegisterBookSnapshot(CBookRqstMsg* request, CBaseFrame* window);
    void RegisterTopTen(CTopTenRqstMsg* request, CBaseFrame* window);
    // Risers and fallers: the window is registered for (Sym, 205) and the
    // request always goes upstream.
    void RegisterRnf(CRnfRqstMsg* request, CBaseFrame* window);
    // The movers lists' name for it.
    void SendRnfRequest(CRnfRqstMsg* request, CBaseFrame* window) { RegisterRnf(request, window); }
    // Subscribes (or drops) a window to a spread's leg quotes; the spread is
    // read from the spreads file on first use and freed with its last window.
    void RequestSpreadQuote(bool registering, const CString& name, CBaseFrame* window);
    void RequestSpreadQuotes(bool registering, const std::vector<CString>& names, CBaseFrame* window);
    // Today's trades the cache holds already are answered at once; another
    // day's go to the connect server, addressed back to the window.
    void RequestTradeList(CTradeListRqstMsg* request, CBaseFrame* window);
    // The delayed position request sent at once (main frame timer 12
    // stopped); the cache sends it once a login.
    void RequestPositionsNow();

    // --- Orders of every window (OrderServices.cpp) --------------------------
    // Cancels every open order, asking first when MultiCxlConfirm is on;
    // the window comes to the front afterwards.
    void CancelAllOpenOrders(CBaseFrame* window);

    // --- Order submit (orders/OrderServices.cpp, over the order services) ---------
    // Every order window's submit: the pre-trade checks, then the send. The
    // text names the order sent (its temporary id, "OK" for an order flagged
    // so) and is empty when the order was stopped. `quote` is the symbol's
    // quote record when the caller holds it (else the cache's is looked up);
    // with `send` false the order is only checked and never goes.
    CString CheckOrderBeforeSend(COrderMsg* order, CBaseFrame* window, const CQuoteInfo* quote = nullptr,
                                 bool send = true);

    // --- Quote requests ------------------------------------------------------
    void RequestQuotes(CQuoteRqstMsg* request, CBaseFrame* window, bool useCache);

    // --- Chart series --------------------------------------------------------
    void ServeMinuteChart(CChartRplyMsg* series, bool fromCache);
    void ServeQuarterHourChart(CChartRplyMsg* series, bool fromCache);
    void ServeDailyChart(CChartRplyMsg* series, bool fromCache);
    // A received chart reply of each class (the dispatcher chooses): 1 the
    // minute bars, 2 the bars of 15, 30 and 60 minutes, 3 the days and longer.
    void HandleChartReplyClass1(CChartRplyMsg* reply);
    void HandleChartReplyClass2(CChartRplyMsg* reply);
    void HandleChartReplyClass3(CChartRplyMsg* reply);
    // A chart request made ready for the quote servers: prepared, its
    // object marked for futures, options and a region suffix.
    void PrepareChartRequest(CChartRqstMsg& request);
    static void CopyChartReplyHeader(CChartRplyMsg* target, const CChartRplyMsg* source, int granularity,
                                     int interval);
    static void MergeMinuteBar(CChartRplyMsg* derived, const CChartItem* bar);
    void MergeHourBar(CChartRplyMsg* derived, const CChartItem* bar) const;
    static void MergeCalendarBar(CChartRplyMsg* derived, const CChartItem* bar);
    void RequestChart(CChartRqstMsg* request, CBaseFrame* window);
    void TouchChartSeries(const CString& key);
    void ExpireChartSeries();
    // The main timer's minute step over the three series caches, each checked
    // against the other two: what no window still uses is dropped with its
    // quote subscription.
    void RefreshStaleQuotes() { ExpireChartSeries(); }
    void UpdateChartSeriesFromQuote(const CQuoteMsg* quote);
    // A trade quote of the stream, into the cached chart series of its symbol.
    void UpdateChartsFromTrade(const CQuoteMsg* quote);
    void ApplyTradeToMinuteSeries(CChartRplyMsg* series, const CQuoteMsg* quote);
    void ApplyTradeToDailySeries(CChartRplyMsg* series, const CQuoteMsg* quote);
    void ApplyTradeToBar(CChartItem* bar, const CQuoteMsg* quote, bool newBar) const;

    // --- CRegTableUpstream: the releases of a closing window -----------------
    void RequestQuotes(CQuoteRqstMsg* request, RegWindowId window) override;
    void RegisterBook(CBookRqstMsg* request) override;
    void RegisterBookSnapshot(CBookRqstMsg* request) override;
    CStringA BookObject(const CStringA& origin) override;
    void SendToQuoteServer(CBaseMsg* msg, const char* service) override;
    void SendRegistrationToAlertServers(CRegisterMsg* msg) override;
    bool HasServerSocket() override;
    void SendToServer(CBaseMsg* msg) override;

    // The object text with a market or region mark inserted before its last
    // character ("-QUOTES-" and ".FUT" give "-QUOTES.FUT-"); an empty object
    // takes `emptyForm` ("-MDQUOTES-") first.
    static CStringA InsertMark(const CStringA& object, const CStringA& mark, const char* emptyForm);
    // The cache's quote record of a quote request entry retired: removed
    // from the record map and freed, its base symbol no longer counted as
    // watched. False when the cache holds no record for the entry.
    bool RetireCachedQuote(const CStringA& entry);
    // Whether the cache's quote record of a quote request entry is a leg of
    // a spread some window shows.
    bool IsSpreadLeg(const CStringA& entry) const;

    // The frames' tokens in list order: what every walk iterates over.
    std::vector<int> FrameTokens() const;
    // Calls `call` on every frame still open, in list order.
    void ForEachFrame(const std::function<void(CBaseFrame&)>& call) const;

private:
    void Activate(CBaseFrame* frame);
    void ActivateMainFrame();
    void ActivateFirstOfKind(int kind);
    bool Qualifies(int kind, bool tabStop, int wantKind, bool tabStopOnly) const;
    bool IsLoading() const;
    // Every cached trade entered in its account's and position's index, then
    // the positions recalculated from their trades.
    void IndexTradesAndRecalcPositions();
    // Code `code` with `text` to every live satellite but `except`.
    void SendCodeToClients(int code, const CStringA& text, CDataSocket* except);
    enum class SeriesKind { Minute, QuarterHour, Daily };
    void ServeSeries(SeriesKind kind, CChartRplyMsg* series, bool fromCache);
    void ExpireIdleSeries(SeriesKind kind);
    // A book or snapshot request going upstream: prepared, its region in
    // the object, the snapshot's own request type.
    void SendBookUpstream(CBookRqstMsg* request, bool snapshot);
    void RegisterBookOf(CBookRqstMsg* request, CBaseFrame* window, bool snapshot);
    // The cache key of a quote request entry ("IBM@N" gives IBM.N) and, when
    // it splits, its base symbol.
    CString QuoteCacheKey(const CStringA& entry, CString* base = nullptr) const;
    void ForwardQuoteRequest(CQuoteRqstMsg* request);
    // Live bars: the server's date today, kept until its next midnight.
    void RefreshDay(__time64_t now);
    void ApplyTradeToSeries(CChartRplyMsg* series, const CQuoteMsg* quote, bool daily);
    __time64_t m_dayStart = 0;
    __time64_t m_dayEnd = 0;
    __time64_t m_yesterdayStart = 0;
    char m_today[9] = {};
    char m_yesterday[9] = {};

    CGlobal& m_global;
};
