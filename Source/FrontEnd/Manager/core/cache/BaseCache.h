// The client-side data cache: accounts and their risk items, orders and
// trades by instrument, quotes, level 2 books, market index and alert
// records, reference lists and a few data files of the working folder. One
// instance lives in the global object for the program's life; only the
// user-interface thread touches it, and nothing is locked.
//
// Ownership: each container deletes what its clear operation says and no
// more. A position belongs to its account's risk item (m_mapItemInfo, or
// m_retiredItemInfo once the account is deleted); the
// group, underlying and symbol risk items, m_mapPositionsAwaitingQuote and
// the windows only point to positions. The open-order maps point into the
// all-order maps. Every clear leaves its container empty, so that clearing
// twice, or destroying after a clear, deletes nothing twice.
#pragma once

#include "FrontEnd/Manager/core/base/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/base/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/ClosePosParams.h"
#include "FrontEnd/Manager/core/cache/ChartSeriesCache.h"
#include "FrontEnd/Manager/core/cache/FeeSettings.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
#include "FrontEnd/Manager/core/cache/OrderCheckState.h"
#include "FrontEnd/Manager/core/cache/OrderFix.h"
#include "FrontEnd/Manager/core/cache/PosRow.h"
#include "FrontEnd/Manager/core/cache/PositionItemEx.h"
#include "FrontEnd/Manager/core/cache/PropDestItemEx.h"
#include "FrontEnd/Manager/core/cache/RssChannel.h"
#include "FrontEnd/Manager/core/cache/SwipeOrder.h"
#include "FrontEnd/Manager/core/cache/SymInfo.h"
#include "FrontEnd/Manager/core/cache/TickSizeRow.h"
#include "FrontEnd/Messages/SymInfoMsgs.h"
#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <concepts>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class CAcctItem;
class CAcctMaintRqstMsg;
class CAcctRplyMsg;
class CBaseFrame;
class CBrokerCodeRow;
class CBaseMsg;
class CPsFee;
class CBookRplyMsg;
class CBookRqstMsg;
class CBookUpdateMsg;
class COrderIdMsg;
class COrderListRplyMsg;
class COrderUpdateMsg;
class CPositionMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CQuoteRqstMsg;
class CRegisterMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;
class CAlert2Msg;
class CChartItem;
class CChartRplyMsg;
class CCommItem;
class CExeReportDlg;
class CLogItem;
class CLogMsg;
class CMarginTierItem;
class CMdxListRply2Msg;
class COrderMsg;
class COrderUpdateItem;
class CRiskItem;
class CSocketThread;
class CSpreadInfo;
class CStationConfigItem;
class CStationConfigMsg;
class CSymItem;
class CTradeUpdateItem;
class CVopPartItem;
class CDataSocket;
class CGeneralEventMsg;
class CVopNewsMaintRqstMsg;
class CWnd;

class CBaseCache {
public:
    template <class T> using CStringMap = CMap<CString, LPCWSTR, T*, T*>;
    template <class T> using CPtrList = CList<T*, T*>;
    template <class T> using CListMap = CMap<CString, LPCWSTR, CPtrList<T>*, CPtrList<T>*>;

    // The data files of the working folder.
    static constexpr const wchar_t* SymInfoFile = L".\\$QelSymInfo.dat";
    static constexpr const wchar_t* SymCodeFile = L".\\$QelSymCode.txt";
    static constexpr const wchar_t* BrokerCodesFile = L".\\$QelBrokerCodes.dat";
    static constexpr const wchar_t* GlobalIni = L".\\$QelGlobal.ini";

    CBaseCache();
    CBaseCache(const CBaseCache&) = delete;
    CBaseCache& operator=(const CBaseCache&) = delete;
    virtual ~CBaseCache();

    // True when the text is a spread name of the spreads file (exact match).
    bool HasSymbolEntry(const CString& text) const;

    void ClearAccounts();
    void ClearPropDests();
    void ClearListExchInfo();
    // The settings sheet's names for the two above: the lists are emptied
    // before the page's records go in.
    void ClearDestinations() { ClearPropDests(); }
    void ClearListingExchanges() { ClearListExchInfo(); }
    void ClearCommItems();
    void ClearStationConfigItems();
    void ClearChartData();
    void ClearQuoteItemLists();
    void ClearQuoteInfo();
    void ClearSymInfo();
    void ClearChartItems();
    void ClearSpreadInfo();
    void ClearSwipeOrders();
    void ClearSwipeIdLists();
    void ClearStationLists();
    void ClearLevelTwo();
    void ClearMdxInfo();
    void ClearSymItems();
    void ClearRiskItemLists();
    void ClearVopPartLists();
    void ClearLeveragedEtfs();
    void ClearPmMarginSyms();
    void ClearBoGroupMarginSyms();
    void ClearMarginTiers();
    // Deletes the group items and no position: a group only points to the
    // positions of its accounts' risk items, which own them.
    void ClearGroupItemInfo();
    void ClearSymbolItemInfo();
    void ClearUnderlyingItemInfo();
    void ClearMasterGroups();
    void ClearItemInfo();
    // An account gone from the account list: its risk item leaves the map
    // once every group, underlying and symbol item and every list waiting
    // for a quote has let go of its positions. The positions are cleared and
    // kept, with the item, until the risk items are cleared (a new account
    // list, after the windows have let go): a window's row may still point
    // to one. False when the account had no risk item.
    bool DeleteAccountRiskItem(const CString& account);
    // An account added by account maintenance: its risk item, the one the
    // map already holds (never a second) or a new one, linked to the
    // account record and synced with its limits.
    CItemInfo* AddAccountRiskItem(const CString& account);
    void ClearTickSizes();
    void ClearAlgoStrats();
    void ClearOrderFix();
    void ClearPositionsAwaitingQuote();
    void ClearLocateHeldOrders();
    void ClearSwipeOrderMsgs();
    void ClearRecentSendTimes();
    void ClearRssChannels();
    void ClearSocketThreadLists();

    // The account's position record for the symbol and instrument (the one
    // its risk item owns); null when the account has none.
    const CPositionItemEx* FindPosition(const CString& account, const CStringA& symbol, char instrument) const;
    // The symbol's opening imbalance record under "%s_%s" of the symbol and
    // the exchange text; null when there is none.
    const CMdxInfo* FindMdxInfo(const CString& key) const;
    // The key a quote's market status record is filed under: "%s_%s" of the
    // symbol and the quote's record exchange (GetRecordExchange), and that
    // record (null when there is none).
    CString MarketStatusKey(const CQuoteInfo& quote) const;
    const CMdxInfo* FindMarketStatus(const CQuoteInfo& quote) const { return FindMdxInfo(MarketStatusKey(quote)); }
    // --- Market index lists, exchange alerts and group risk logs
    // (MdxStores.cpp, GroupRiskLogs.cpp) ---
    // Each entry of a list reply, with the reply's list text and code, and
    // an alert update the record under "%s_%s" of the symbol and the list
    // text, made when missing.
    void StoreMdxList(const CMdxListRply2Msg& reply);
    void StoreMdxAlert(const CAlert2Msg& alert);
    CMdxInfo& MdxRecord(const CString& symbol, const CString& list);
    // A group risk log message into the item under its master group and
    // record id (made when missing, refilled by CopyLogItem otherwise); the
    // group of that name has its totals recomputed. The stored item.
    CLogItem* StoreGroupRiskLog(const CLogMsg& log);
    void ClearGroupRiskLogs();
    std::function<void(CLogItem& item, const CLogMsg& log)> CopyLogItem;

    // The futures tables of the quote servers' lists: every listed contract,
    // and each root with its tick increment and display decimals.
    std::set<CString> FuturesSymbols;
    std::map<CString, std::unique_ptr<CSymItem>> FuturesRoots;

    // Symbol information and symbol codes.
    void NoteOrderQtyForSymbol(const COrderMsg& order);
    // False, with the user told, when the file could not be written; the
    // file is written beside and renamed over, so a failed save leaves the
    // old one whole.
    bool SaveSymInfo();
    void LoadSymInfo();
    void LoadSymCodes();
    // Spread names and broker codes.
    void LoadSpreadSymbols();
    void LoadBrokerCodes();
    // The broker-name map of these rows, as the start-up read makes it.
    void SetBrokerNames(const std::vector<const CBrokerCodeRow*>& rows);
    // Tick-size ladders.
    void LoadDefaultTickSizes();
    void AddTickSizeRow(CPtrList<CTickSizeRow>& list, const CString& market, double upTo, double tick);
    // The increment of the market's ladder for the price; false (and
    // `tick` unchanged) when the market has no ladder.
    bool FindTickSize(const CString& market, double price, double& tick) const;
    // Algo strategy defaults and order FIX records.
    void LoadDefaultAlgoStrategies();
    void AddAlgoStrategyDefault(const CString& broker, const CString& strategy, const CString& defaultText);
    CAlgoStrat* GetAlgoStrategy(const CString& broker, const CString& strategy);
    // Writes the pair's record as its saved default (section AlgoOE of
    // $QelGlobal.ini, key StrategyKey). False, and nothing written, when
    // the text would not read back as the record (a value holding "~" or a
    // line end) or the file cannot be written.
    bool SaveAlgoStrategyDefault(const CString& broker, const CString& strategy);
    COrderFix* FindOrderFix(int recordId) const;
    void UpdateOrderFix(const COrderUpdateItem& order);

    // The quote and cache settings of $QelGlobal.ini (sections General and
    // OES-General); the constructor reads them first. The running program
    // then gives QuoteSettings the trader's settings after each load of them
    // and on the settings dialog's OK.
    void LoadSettings();

    // The market status record of a quote's symbol and exchange, made when
    // missing; a positive market status becomes its short-sale code.
    void UpdateMarketStatus(const CQuoteInfo& quote);

    // What the quote records reach of the program; the global object fills
    // the hooks it has (each empty hook answers "none").
    CQuoteContext& QuoteContext() { return m_quoteContext; }
    // The quote record of a key, made empty when missing. Every record the
    // cache hands out this way carries the cache's context, whoever made it.
    CQuoteInfo& QuoteRecord(const CString& key, bool* made = nullptr);
    CQuoteSettings QuoteSettings;
    CQuoteEntitlements Entitlements;
    std::function<void(int exchangeId, bool& first, bool& second)> GetExchangeAccess;
    std::function<char(const CStringA& sym, char instrument)> DetectInstrument;
    std::function<bool(const CStringA& sym, CString& name, double& multiplier)> FindFuturesProduct;
    std::function<CQuoteContext::FuturesForm(const CStringA& sym)> FuturesSymbolForm;
    std::function<CString(int month)> MonthText;
    std::function<CString(char code)> FuturesMonthText;
    std::function<CString(const CQuoteInfo& quote)> GetRecordExchange;
    std::function<void(CSpreadInfo& spread)> NotifySpreadFrames;
    std::function<__time64_t()> ServerNow;
    // The local clock (null: the system's).
    std::function<__time64_t()> LocalNow;
    // The 1-second timer's every-60th-tick name for ExpireRecentSendTimes.
    void ExpireRequestStamps();
    // The settings and services the cache itself follows.
    bool QtyPerSym = false;
    std::function<void(int code, const CString& text)> BroadcastGeneralMsg;
    // Tells the user that a data file could not be written.
    std::function<void(const CString& fileName)> ReportUnwritableFile;
    // The same for the master groups file ("Could not open %s for writing").
    std::function<void(const CString& fileName)> ReportGroupsFileUnwritable;
    // Tells the windows that a master group is gone.
    std::function<void(const CMasterGroup& group)> MasterGroupGone;

    // --- Orders, trades, positions and accounts --------------------------
    // (OrderCache.cpp, TradeCache.cpp, PositionCache.cpp, AccountCache.cpp,
    // ListRequests.cpp, CacheRecalc.cpp.) The hooks are filled by the
    // global object; an empty hook does nothing.
    std::function<bool(CBaseMsg& msg)> SendToServer;       // true when it went out
    std::function<void(COrderMsg& order)> SendOrder;       // the common submit routine
    std::function<void(COrderUpdateItem* item, const COrderMsg* order)> CopyOrderToItem;
    std::function<void()> BroadcastCacheRecalcA;
    // A risk item of an underlying and an account was made (its key, the item).
    std::function<void(const CString& key, CItemInfo& item)> AnnounceNewItem;
    CString StationId;        // the trader id of the command line (Pid:)
    CString OriginPid;        // the command line's OriginPid:
    // The pre-trade checks' state, shared by the checks, the send step and
    // the margin model.
    COrderCheckState OrderCheckState;
    char StationType = 0;     // of the login reply
    CString OwnAccount;       // the trader's own account (station type 'S')
    bool NoQuote = false;     // the NoQuote switch
    bool CxlAllByTrader = false;
    bool ServerIntRates = true;
    // The accounts whose liquidation waits for their orders, and those ready
    // for the next step with the tick count they became ready.
    std::set<CString> LiquidationWaiting;
    std::map<CString, DWORD> LiquidationReady;
    std::function<DWORD()> TickCount;

    // The instrument's maps ('E', 'F', 'O', 'X', 'B'); null for other codes.
    CStringMap<COrderUpdateItem>* GetOrderMap(char instrument);
    CStringMap<COrderUpdateItem>* GetOpenOrderMap(char instrument);
    // An order event (general event 1) with a valid order and trigger price
    // sets that order's trigger price.
    void ApplyOrderEvent(const CGeneralEventMsg& event);
    int StoreOrderList(const COrderListRplyMsg& reply);
    COrderUpdateItem* StoreOrderUpdate(const COrderUpdateMsg& update, char instrument);
    COrderUpdateItem* StoreSentOrder(const COrderMsg& order);
    void StoreOrderIds(const COrderIdMsg& ids);
    void DropUnacceptedOrder(const COrderMsg& order);
    bool ClearSideX(COrderMsg& order);
    COrderUpdateItem* FindOrderByNumber(int recordId) const;
    COrderUpdateItem* FindOrderByTextKey(LPCWSTR key) const;
    COrderUpdateItem* FindFirstOrderForSymbol(const CStringA& symbol, char instrument);
    bool HasOpenOrderForAccount(const CStringA& account) const;
    // An open order of the message's instrument, symbol and account that
    // sells ('P' or 'S').
    bool HasOpenSellOrder(const COrderMsg& order) const;
    // The open equity orders of the symbol and account on the buy side
    // ('B', 'C', 'M') or, with `buySide` false, on any other side.
    int CountOpenEquityOrders(const CStringA& symbol, const CStringA& account, bool buySide) const;
    // symbolMap[key] = 0 for each open order of the account: the symbol of
    // an equity order, the underlying of an option order; other
    // instruments add nothing.
    void CollectOpenOrderSymbols(CMap<CString, LPCWSTR, int, int>& symbolMap, const CStringA& account,
                                 char instrument) const;
    // The recent send times of the pre-trade checks that are more than 4
    // seconds old leave (the 1-second timer); `now` in local seconds.
    void ExpireRecentSendTimes();
    void ExpireRecentSendTimes(__time64_t now);
    // The working quantity of the account's open orders in the order's
    // symbol (with `byRoot`, a future's every month of its root): plus each buy's ('B',
    // 'C', 'M') with `buys`, minus each sell's ('P', 'S') with `sells` and
    // each short sale's ('E', 'T') with `shorts`. The order that a replace
    // modifies is left out.
    int NetOpenOrderQty(const COrderMsg& order, bool buys, bool sells, bool shorts, bool byRoot = false);
    void UpdateAccountOrderCount(const COrderUpdateItem* order, const CStringA& account, bool up);
    int GetAccountOrderCount(const CString& account) const;
    int MarkOpenOrdersBySide(const CStringA& symbol, const CStringA& account, char sideGroup);
    bool HasMarkedOpenOrder(const CStringA& symbol, const CStringA& account);
    // Queues a copy of a new order behind the cancels of its account's
    // marked orders in the symbol; the copy's SourceThreadId is `placerId`
    // (a local client's thread id or a window's token, 0 for none).
    void QueueOrderBehindCancels(const COrderMsg& order, int placerId);
    void ReleaseQueuedOrders(const CStringA& symbol, const CStringA& account);
    // A released queued order through the order check and send, for the
    // placer its SourceThreadId names (the main window when it names none
    // or one that has gone), filed as sent.
    std::function<void(COrderMsg& order)> SendQueuedOrder;
    int SumChildExecQty(int parentRecordId, char instrument);
    int SumChildLeavesQty(int parentRecordId, int excludedRecordId, char instrument);
    int SumChildOrderQty(int parentRecordId, char instrument);
    // The total Qty of the open orders of the instrument whose
    // ParentRecordId is `parentRecordId` (a desk order's working children),
    // through the index of open children by parent.
    int SumOpenOrderQty(int parentRecordId, char instrument);
    void UpdateOrderRejectText(const COrderUpdateMsg& update);
    CString GetCodeText(int recordId) const;
    // A cancel request for the order through the submit routine.
    void SendOrderCancel(CString& replyText, const COrderUpdateItem& order, char instrument, const CString& text);

    // --- Group cancels (GroupCancels.cpp). Side group codes: ';' all, '<'
    // buys, '=' sells, '>' shorts, '?' sells and shorts.
    // Cancels (or, with `outList`, only collects) the cancelable open
    // orders of the group; empty symbol or account: any. The matching Smart
    // Swipe parents go first, also when only collecting.
    void CancelOrdersBySide(const CString& symbol, char code, const CString& account, char instrument,
                            const COrderMsg* replaceMsg, CList<COrderUpdateItem*>* outList, CString text);
    // '6' both sides, '7' buys, '8' sells: the best-priced orders of each.
    void CancelBestOrders(const CString& symbol, char instrument, char selectionCode);
    void CancelOutsideOrders(const CString& symbol, char instrument);
    // Cancels every cancelable open order of the instrument; an order sent
    // but not yet accepted is cancelled as soon as its acknowledgement
    // comes (it is marked CancelAllMark).
    void CancelAllOrdersOfInstrument(char instrument);
    // Every instrument's open orders, the new orders still waiting to go
    // (DropQueuedNewOrders) and the Smart Swipe parents.
    void CancelAllOrders();
    // Takes the new orders that wait for the next second's send budget out
    // of the queue, unsent (InstallOrderSend fills it).
    std::function<void()> DropQueuedNewOrders;
    // Marks of m_mapIntA, the orders sent but not yet accepted: the cancel
    // to send once the server accepts one.
    static constexpr int CancelIfLongMark = 1;
    static constexpr int CancelAllMark = 2;
    // Cancels the symbol's first (oldest) or, with `last`, its newest open
    // order of the instrument; false, and a line in the log, when it has
    // none.
    bool CancelFirstLastOrder(const CString& symbol, char instrument, bool last);
    // Accepted by the server, not a locked or held child, and the trader's
    // own while group cancels are restricted to them.
    bool IsCancelable(const COrderUpdateItem& order) const;
    // The same tests but the server's acceptance.
    bool IsCancelableOnceAccepted(const COrderUpdateItem& order) const;
    static CString SideGroupName(char code);
    static bool IsSideInGroup(char side, char code);
    // Whether `replaceMsg` (a replace request) replaces the order.
    static bool IsReplacedOrder(const COrderUpdateItem& order, const COrderMsg* replaceMsg);
    // The same test under the name the order checks use: the order is a
    // replace of the cached one.
    static bool OrderMatchesCancelFilter(const COrderUpdateItem& cached, const COrderMsg& order)
    {
        return IsReplacedOrder(cached, &order);
    }
    // A satellite's "symbol_account_instrument" (the account ends two
    // characters before the end); false when it has no '_' or is shorter
    // than five characters.
    static bool ParseCancelRequestText(const CString& text, CString& symbol, CString& account, char& instrument);
    std::function<void(const CString& line)> WriteLog;
    // Commission texts (CommissionTexts.cpp): the trade's own, its
    // order's, else its account's schedule; may be empty.
    CString GetTradeCommissionText(const CTradeUpdateItem& trade) const;
    // The same for the trade record of a trade monitor row; empty for none.
    CString GetRowCommissionText(const CTradeUpdateItem* row) const;
    // Amounts with up to six decimals, and money amounts for the 'G' unit;
    // the global object gives the user's forms.
    CString FormatCommissionAmount(double value) const;
    std::function<CString(double value)> FormatDecimals;
    std::function<CString(double value)> FormatMoney;
    void NoteLiquidationOrdersDone(const CStringA& account);
    void ClearOrders(char instrument);
    void ClearDeletedOrders();

    int StoreTradeList(const CTradeListRplyMsg& reply);
    CTradeUpdateItem* StoreTradeUpdate(const CTradeUpdateMsg& update);
    CTradeUpdateItem* FindTradeById(int recordId) const;
    void ClearTrades(char instrument);
    // Frees the spread member rows; the windows are told first
    // (PosRowsClearing, also at a login reset, which frees the positions),
    // so that none keeps a pointer to them.
    void ClearPosRows();
    std::function<void()> PosRowsClearing;
    void ClearDeletedTrades();
    void UnlinkTrade(const CTradeUpdateItem& trade);
    void UnlinkAllTrades();
    // Every trade entered, by its number, in the trade index of its
    // account and of that account's position: the post-login start-up's
    // name for UnlinkAllTrades.
    void IndexTrades() { UnlinkAllTrades(); }
    void RemoveTrade(const CTradeUpdateItem& trade);
    void ResetPositionTradeKeys(CPositionItemEx& position);
    void ClearTradeLinks();
    void RecalcPositionRows();
    // The record ids of the cached trades of one account and symbol, which
    // the trade path keeps, so that filing a position never walks every trade.
    const std::set<int>* TradeIdsOf(char instrument, const CStringA& account, const CStringA& symbol) const;
    // The cached trades of one symbol in every account (a chart's
    // executions) by record id, kept alike; the records are the trade map's,
    // for the caller's call only. Null when the symbol has none.
    const std::vector<CTradeUpdateItem*>* TradesOfSymbol(char instrument, const CStringA& symbol) const;

    CPositionItemEx* FindPosition(const CString& account, const CStringA& symbol, char instrument);
    CPositionItemEx* StorePosition(const CPositionMsg& msg);
    // Files a new record (the caller's until filed) in its account's and its
    // group's risk items: one record shared by both. When either already
    // lists the position, that record takes the new one's fields, is listed
    // in both, `position` becomes it and the new one is deleted (`merged`).
    // Null, with the record still the caller's, for an unknown account.
    CItemInfo* AddPosition(CPositionItemEx*& position, const CPositionMsg* msg, bool& merged);
    // The main view is told of a risk item that received a new position.
    std::function<void(CItemInfo& item)> PositionFiled;
    // A future with `byRoot` sums every contract month of its root.
    int GetPositionQty(const CStringA& symbol, const CString& account, char instrument, bool byRoot = false) const;
    // The same, as the order-entry windows ask for it.
    int FindFuturesPositionKey(const CStringA& symbol, const CString& account, char instrument,
                               bool byRoot = false) const
    {
        return GetPositionQty(symbol, account, instrument, byRoot);
    }
    // The account's positions in futures symbols of the root, whatever
    // their instrument field says.
    int SumRootPositionQty(const CString& root, const CString& account) const;
    // The default account of a typed symbol (matched by its base symbol):
    // the largest opening position, or with AcctByPos 0 the most
    // executions; empty when no account holds it.
    CString FindTopPositionAccount(const CString& symbol) const;
    // The account holding a position in the symbol by its executions
    // (AcctByPos 0) and by its opening position (1), the base symbol
    // matched: what FindTopPositionAccount chooses between.
    CString CollectPositionSymbols(const CString& symbol) const;
    CString CollectPositionSymbols2(const CString& symbol) const;
    CString FindAccountMostExecutions(const CStringA& symbol) const;
    CString FindAccountLargestOpening(const CStringA& symbol) const;
    // The same two rules, as the order-entry windows ask for them.
    CString FindMostTradedAccount(const CStringA& symbol) const { return FindAccountMostExecutions(symbol); }
    CString FindLargestPositionAccount(const CStringA& symbol) const { return FindAccountLargestOpening(symbol); }
    // The futures root of a symbol (the global object's GetFuturesRoot);
    // false for a symbol that is no future.
    std::function<bool(const CString& symbol, CString& root)> FuturesRoot;
    // OES-General AcctByPos (default -1): not 0 selects the default account
    // by opening position. Empty: -1.
    std::function<int()> AcctByPos;
    void ResetSymbolItemInfo();
    bool HasAccount(const CString& account) const;
    // An option position under its underlying's risk item of the account;
    // false when the quote names no underlying (the position waits on).
    bool AddUnderlyingPosition(CPositionItemEx* position, const CQuoteInfo& quote);
    // After a quote reply: every position waiting for its quote that the
    // cache now holds goes under its underlying; emptied lists go.
    void FileWaitingOptionPositions();
    bool GetSoleAccount(CString& account) const;
    // --- Position and quote queries (CacheQueries.cpp) ---
    // The accounts of the back-office account: their quantities summed
    // (futures by root).
    int SumBoAcctPositionQty(const CStringA& symbol, const CStringA& boAcct, char instrument) const;
    // The quantities of the group item's positions in the symbol.
    int GetGroupPositionQty(const CStringA& symbol, const CString& groupId, char instrument) const;
    // The underlying items of the symbol and account (every account when
    // empty): their position delta, gamma or theta summed.
    double SumPositionDelta(const CString& symbol, const CString& account) const;
    double SumPositionGamma(const CString& symbol, const CString& account) const;
    double SumPositionTheta(const CString& symbol, const CString& account) const;
    // The quote record under the symbol's key; null when none is cached.
    CQuoteInfo* FindQuoteInfo(const CString& symbol) const;
    // A request for an underlying whose option chain's quote items are
    // stored is answered from them: the request's symbols go, the reply
    // points to the stored items. The first symbol up to "@" is the
    // underlying. True when answered.
    bool AnswerFromChainQuoteItems(CQuoteRplyMsg& reply, CQuoteRqstMsg& request) const;
    // The position's trades linked afresh from the trade index, its fees by
    // the fee settings (a negative amount; rebates count for it) and its net
    // P&L after them, in its own and in the base currency. Nothing on
    // stations of type 'S'.
    void RecalcPositionFromTrades(CPositionItemEx& position);
    // The position summary's fee settings (the settings object's); empty:
    // no fees.
    std::function<CFeeSettings()> FeeSettings;
    // The fee record of a destination, else the "*" default; null for none
    // (a pointer for the call only). Empty: no destination fees.
    std::function<const CPsFee*(const CString& dest)> DestinationFee;

    CString LoadAccounts(const CAcctRplyMsg& reply);
    void CreateAccountRiskItems(const CAcctRplyMsg& reply);
    void LoadAccountGroupIds(const CAcctRplyMsg& reply);
    void FillAccountListReply(CAcctRplyMsg& reply) const;
    // An account deleted by an update leaves the map and lives on here until
    // the next fresh account list, since windows and risk items point to it.
    void RetireAccount(const CString& account);
    CAcctItem* FindAccount(const CString& account) const;
    // The same as GetSoleAccount, under the name the windows call it by.
    bool IsOnlyAccount(CString& account) const { return GetSoleAccount(account); }
    void UpdateRiskItemList(CAcctMaintRqstMsg& update);
    void UpdateMarginTiers(CAcctMaintRqstMsg& update);
    // A newsletter update: the newsletter's participants are replaced by
    // the update's (taken over), or with action 'D' its entry goes.
    void UpdateVopPartList(CVopNewsMaintRqstMsg& update);
    CRiskItem* UpdateRiskItem(const CAcctMaintRqstMsg& update);
    CRiskItem* FindAcctSymbolSetting(const CStringA& symbol, const CString& account, char instrument,
                                     bool exactOnly) const;
    // The same for the order's Sym, Acct and instrument.
    CRiskItem* FindAcctSymbolSettingForOrder(const COrderMsg& order, bool exactOnly) const;
    CMarginTierItem* FindMarginTier(char instrument, const CString& account, double price, char side) const;
    void QueueChangedMaxValues();
    // The same collection as shut-down asks for it.
    void CollectChangedMaxValues() { QueueChangedMaxValues(); }
    bool SendAcctMaxValuesUpdates(bool force);
    // Who the maximum-values requests come from: the command line's
    // OriginPid and the connect-server socket's host name and address.
    std::function<void(CAcctMaintRqstMsg& request)> StampServerOrigin;

    void RequestOrderList(int startRecordId, char instrument);
    void RequestTradeList(int startRecordId, char instrument);
    void RequestPositions(int startRecordId);
    // The application core's name for it; with 0 it asks once a login.
    void SendPositionRequest(int start) { RequestPositions(start); }
    bool IsOrderListDone(char instrument) const;
    bool IsTradeListDone(char instrument) const;
    bool IsOrderListRequested(char instrument) const;
    bool IsPositionListDone() const { return m_cPositionListState[1]; }
    bool IsTradeListRequested(char instrument) const;
    // The (requested, done) flags of a list; null for a code without them.
    bool* OrderListState(char instrument);
    bool* TradeListState(char instrument);
    int* OrderListLast(char instrument);
    int* TradeListLast(char instrument);
    bool* OrderListMore(char instrument);
    bool* TradeListMore(char instrument);
    void ClearOrdersAndTrades();

    void RecalcAll(bool resetFlag);
    void RecalcAllPositions();
    void MergeServerIntRates();
    // The option values of the cached option quotes (of one underlying when
    // given); without `force` an option whose underlying's last price has
    // not moved since its last pass is skipped.
    void RecalcOptionValues(const CStringA& underlying, bool force);
    std::function<void()> BroadcastCacheRecalcB;
    void ClearQuoteSocketData(const void* socket);
    // --- Master groups and their risk totals (MasterGroups.cpp) ---
    // ".\$QelMasterGroups.dat", or in multi-instance mode the instance's own
    // file, first copied from the shared one; an instance name of other
    // characters than [A-Za-z0-9_-] keeps the shared file.
    CString GetMasterGroupsPath();
    void LoadMasterGroups();
    // Only once loaded (an empty map would wipe the user's groups).
    void SaveMasterGroups();
    void SetMasterGroup(const CString& name, const CStringList& members, int kind, double buyingPower,
                        double unrealRisk, double realRisk, double totalRisk);
    void DeleteMasterGroup(const CString& name);
    // Every group gone (event 68 for each) and the file rewritten without them.
    void DeleteAllMasterGroups();
    // A new login's reset: the groups as they stand are saved, then let go
    // of until the next load, so that no save meanwhile (the end of the
    // program before the next login is done) writes the file without them.
    void UnloadMasterGroups();
    // The risk items of a new account list replace the old ones: the groups
    // let go of theirs (and take the new ones with RebuildMasterGroupMembers).
    void DetachMasterGroupMembers();
    void RebuildMasterGroupMembers();
    void AttachMasterGroupMembers(CMasterGroup& group);
    void RecalcMasterGroupExposure(bool fromTrades, bool fromOrders);
    // The main timer's rebuild of the groups' used values from the cached
    // trades and orders.
    void RebuildTotals(bool trades, bool orders) { RecalcMasterGroupExposure(trades, orders); }
    void RecalcMasterGroupExposure() { RecalcMasterGroupExposure(false, true); }
    void RecalcMasterGroupRealized() { RecalcMasterGroupExposure(true, false); }
    // The groups that list `memberName` (all for an empty one), each told
    // to the windows (event 65).
    void RecalcMasterGroups(const CString& memberName);
    bool MultiInstance = false;
    CString InstanceName;
    bool MasterGroupsLoaded = false;
    // The factor that turns an amount in the symbol's currency into the
    // account's: 1 for one currency, else the pair's cached price (kept
    // subscribed for the main window), pence counted as hundredths. Without
    // a usable rate it is 1, `ok` turns false (the line "Missing quote for
    // Unreal" logged unless quotes are off) and the pair joins `request`.
    // An account without a currency is stored as "USD".
    double GetFxRate(const CString& symbol, char instrument, CAcctItem& account, CQuoteInfo* quote,
                     CQuoteRqstMsg* request, bool* ok, const CString& defaultCurrency);
    // The rate of a symbol's currency for an account; empty: 1.
    std::function<double(const CStringA& symbol, char instrument, const CStringA& account, const CStringA& currency)>
        SymbolFxRate;
    // The price an open order is valued at in risk sums: its limit, else
    // its stop, else the cached quote's price on the order's side, else its
    // last; 0 when none.
    double GetOrderRiskPrice(const COrderUpdateItem& order) const;
    // The main window's quote of an open order's symbol, asked for once per
    // symbol key while the cache has no record of it.
    void RequestMissingOrderQuote(const COrderUpdateItem& order);
    // Makes sure the program receives a symbol key's quotes (the global
    // object's EnsureQuoteSubscription); empty: nothing is asked.
    std::function<void(const CString& symbolKey)> EnsureQuoteSubscription;
    std::function<void(const CString& line)> LogLine;
    // --- Per-login data (LoginReset.cpp) ---
    // Empties what a login's replies fill: accounts, their risk items and
    // positions, orders, trades and the list states.
    void ResetLoginData();
    // A group set or rebuilt (65) or about to go (68); the load's end.
    std::function<void(const CMasterGroup& group, int code)> MasterGroupEvent;
    std::function<void()> MasterGroupsLoadedHook;

    CPtrList<CAcctItem> m_listRetiredAccounts;                // records

    // --- Currencies and reference quotes (BaseCacheCurrencies.cpp) ---
    // The known currencies in their order.
    static const std::vector<CString>& KnownCurrencies();
    // A currency code as quotes use it: pence ("GBX") as pounds.
    static CString NormalizeCurrency(const CString& code);
    static CString MakeCurrencyPair(const CString& a, const CString& b);
    // The currency stored for the symbol; without one "USD" or empty.
    CString GetSymbolCurrency(const CString& symbol, bool useDefault) const;
    template <class S>
        requires std::same_as<S, CStringA>
    CString GetSymbolCurrency(const S& symbol) const
    {
        return GetSymbolCurrency(CString(symbol), false);
    }
    // The main window's quotes that the currency conversions and the
    // position windows need: a live record is only registered for, anything
    // else asked for in one request. Nothing with quotes switched off.
    void RequestAccountCurrencyQuotes();
    void RequestPositionQuotes();
    // After a quote server connection: the windows' pending chart lists and
    // the quote item lists go, the reference quotes are asked for again, then
    // the alerts and index lists.
    void RefreshReferenceQuotes();
    // The main window's registration for the exchange alerts ("-ALERT-",
    // types 90, 167, 181, 190, 193), then the five market index list
    // requests (91, 179, 188, 191, 165) to the quote servers.
    void SubscribeAlertsAndMdxLists();
    // Every spread read again from the spread file by its name and computed
    // afresh, its windows told; then general code 18 to the local clients.
    void RefreshSpreads();
    // The same, as the spread dialogs ask for it after an edit.
    void ReloadSpreads() { RefreshSpreads(); }
    std::function<void(CRegisterMsg& msg)> RegisterMainWindow;
    std::function<void(CBaseMsg& msg)> SendQuoteServerMsg;
    // The main window's registration on a live record, by its request entry
    // ("IBM@N", "MSFT@*"), and its request for the rest.
    std::function<void(const CString& entry)> RegisterMainQuote;
    // The main window registered for the quotes (type 13) of a symbol key
    // ("IBM.N" as "IBM@N", a key without an exchange under "@*"), so that
    // its cached record keeps updating.
    void RegisterQuoteKeyForMain(const CString& symbolKey);
    std::function<void(CQuoteRqstMsg& request)> RequestMainQuotes;

    // The configuration items of the station's last configuration, in
    // place of those before (BaseCacheStation.cpp).
    void StoreStationConfigItems(const CStationConfigMsg& config);
    // A station configuration for a local client: the station, feature
    // words, region flags and entitlements (FillStationConfigValues) and the
    // kept items, lent: the sender empties the list without deleting them.
    void FillStationConfigMsg(CStationConfigMsg& msg) const;
    std::function<void(CStationConfigMsg& msg)> FillStationConfigValues;

    // --- Quote records and level 2 books (BaseCacheQuotes.cpp) ---
    // The one key of quote records, books and swipe lists: the symbol, and
    // for an option without ".O" the symbol joined with 'O'.
    static CString MakeSymbolKey(const CString& symbol, char instrument);
    template <class S>
        requires std::same_as<S, CStringA>
    static CString MakeSymbolKey(const S& symbol, char instrument)
    {
        return MakeSymbolKey(CString(symbol), instrument);
    }
    // The quote records of a reply, made where missing; unless the reply is
    // a stored list (SpecialInst 0x2, an option chain's listing) its
    // symbols count as subscribed.
    // The underlyings of its options are then the main window's: registered
    // for when live, else asked for in one request.
    void StoreQuoteReply(const CQuoteRplyMsg& reply, void* source);
    // The first option chain reply of an underlying: copies of its quote
    // items under the reply's Underlying; later replies for it are ignored.
    void StoreChainQuoteItems(const CQuoteRplyMsg& reply);
    // Run with the NoQuote switch when a reply made new quote records.
    std::function<void()> QuoteRecordsAdded;
    // A level 1 quote into its participant's level of the symbol's book, when
    // the symbol has one.
    void UpdateBookFromQuote(const CQuoteMsg& quote);
    // A book reply (made when missing, its source recorded); entries without
    // a participant take the reply's source.
    void StoreBookReply(const CBookRplyMsg& reply, bool perPriceLevel);
    void StoreBookSnapshot(const CBookRplyMsg& snapshot) { StoreBookReply(snapshot, true); }
    // An incremental update; never makes a book.
    void StoreBookUpdate(const CBookUpdateMsg& update);
    // Venue names, book codes and book service objects; unknown texts pass.
    CString VenueToBookCode(const CString& venue) const;
    CString BookCodeToVenue(const CString& code) const;
    static CString BookObjectForCode(const CString& code);
    // "ATB" is filed as "EAB", "NOB" as "EXB".
    CString NormalizeParticipant(const CString& id) const;
    // The same without a string of its own: the id, or the text it is filed as.
    std::wstring_view NormalizedParticipant(std::wstring_view id) const;
    // The string table's text (the language module's); empty: English.
    std::function<CString(UINT id)> LoadText;
    // The equity or option exchange name of a one-character code.
    std::function<CString(char code, char instrument)> ExchangeName;

    // List-download state.
    int m_nPositionListLast = 0;
    int m_nOrderListLast[5] = {};     // 'E', 'O', 'F', 'X', 'B'
    int m_nTradeListLast[4] = {};     // 'E', 'O', 'F', 'X'
    bool m_bOrderListMore[5] = {};    // 'E', 'O', 'F', 'X', 'B'
    bool m_bTradeListMore[4] = {};    // 'E', 'O', 'F', 'X'
    bool m_cOrderListState[10] = {};  // (requested, done) for 'E', 'F', 'O', 'X', 'B'
    bool m_cPositionListState[2] = {};
    bool m_bAccountListDone = false;
    bool m_cTradeListState[8] = {};   // (requested, done) for 'E', 'F', 'O', 'X'
    bool m_bFutSymTreeBuilt = false;
    bool m_bPositionRqstModeB = false;
    double m_dTotalAbsExposure = 0;
    // The main account view's levels, which the recalculation's marks use.
    CRiskLevels RiskLevels;
    // What the risk items' recalculation and loss controls need of the
    // program (ItemInfo.h).
    CRiskHooks Risk;
    std::int64_t m_tLastQuoteReply = 0;
    CString m_strLastQuoteDate;

    // Containers; the comment says what the clear of each deletes.
    CStringMap<CMdxInfo> m_mapMdxInfo;                        // records
    CStringMap<CTime> m_mapRecentSendTimes;                   // times
    // Desk orders by the "%d" of their record id; the records are the
    // desk's, not deleted here.
    CStringMap<COrderUpdateItem> m_mapDeskOrders;
    CMap<CString, LPCWSTR, int, int> m_mapIntA;
    CPtrList<COrderMsg> m_listSwipeOrderMsgs;                 // messages
    CPtrList<CStationConfigItem>* m_pStationConfigItems = nullptr; // items and list
    CStringMap<CQuoteInfo> m_mapQuoteInfo;                    // records
    CMapStringToString m_mapQuoteSubscribed;
    CMapStringToString m_mapMissingQuoteRqst;
    CMap<CString, LPCWSTR, int, int> m_mapChartRplyInt;
    CListMap<CSocketThread> m_mapSocketThreads;               // lists only, never the threads
    CListMap<CQuoteItem> m_mapQuoteItemLists;                 // items and lists
    CStringMap<CChartItem> m_mapChartItems;                   // items
    CListMap<CBaseFrame> m_mapChartWaiters1;                  // lists only, never the frames
    CListMap<CBaseFrame> m_mapChartWaiters2;
    CListMap<CBaseFrame> m_mapChartWaiters3;
    CStringMap<CChartRplyMsg> m_mapChartRply1;                // replies
    CStringMap<CChartRplyMsg> m_mapChartRply2;
    CStringMap<CChartRplyMsg> m_mapChartRply3;
    CStringMap<CSymInfo> m_mapSymInfo;                        // records
    CStringMap<CSpreadInfo> m_mapSpreadInfo;                  // spreads
    CMapStringToString m_mapSpreadSymbols;
    CStringMap<CSwipeOrder> m_mapSwipeOrders;                 // orders
    CStringMap<CStringList> m_mapSwipeIdsBySymbol;            // lists
    CStringMap<CAcctItem> m_mapAccounts;                      // records
    CStringMap<CStringList> m_mapStationLists;                // lists
    CMapStringToString m_mapAcctGroupIds;
    CMapStringToString m_mapQuotedAccounts;
    CStringMap<CLevelTwoInfo> m_mapLevelTwo;                  // books
    CPtrList<CItemInfo> m_listMaxValuesPending;               // pointers only
    CPtrList<CExeReportDlg> m_listExeReportDlgs;              // pointers only
    CPtrList<CPropDestItemEx> m_listPropDest;                 // records
    CStringMap<CListExchInfo> m_mapListExchInfo;              // records
    CStringMap<CCommItem> m_mapCommItems;                     // records
    CStringMap<CItemInfo> m_mapItemInfo;                      // items, with their positions
    std::vector<std::unique_ptr<CItemInfo>> m_retiredItemInfo; // deleted accounts' items, cleared positions
    CStringMap<CItemInfo> m_mapGroupItemInfo;                 // items, never positions
    CStringMap<CItemInfo> m_mapSymbolItemInfo;                // items, never positions
    CStringMap<CItemInfo> m_mapUnderlyingItemInfo;            // items, never positions
    CStringMap<CMasterGroup> m_mapMasterGroups;               // groups, never their items
    CListMap<CPositionItemEx> m_mapPositionsAwaitingQuote;    // lists only
    CMap<CString, LPCWSTR, CMap<int, int, CLogItem*, CLogItem*>*, CMap<int, int, CLogItem*, CLogItem*>*>
        m_mapLogItems;                                        // items and maps
    CStringMap<COrderUpdateItem> m_mapOrders[5];              // 'E', 'F', 'O', 'X', 'B': records
    CStringMap<COrderUpdateItem> m_mapOpenOrders[5];          // pointers into m_mapOrders
    // The keys under which open orders with a parent were filed, by parent
    // record id and instrument (as m_mapOpenOrders); a key is checked
    // against the open map when read and dropped once it no longer holds a
    // child of that parent.
    std::map<int, std::set<CString>> m_openChildKeys[5];
    void NoteOpenChild(char instrument, const CString& key, const COrderUpdateItem& record);
    CPtrList<COrderUpdateItem> m_listDeletedOrders;           // records
    CPtrList<COrderMsg> m_listLocateHeldOrders;               // messages
    CMap<int, int, CTradeUpdateItem*, CTradeUpdateItem*> m_mapTrades[4]; // 'E', 'F', 'O', 'X': records
    CPtrList<CTradeUpdateItem> m_listDeletedTrades;           // records
    CMap<CString, LPCWSTR, int, int> m_mapIntB;
    CMap<int, int, CString, LPCWSTR> m_mapCodeTexts;
    CMap<CString, LPCWSTR, CStringMap<CPosRow>*, CStringMap<CPosRow>*> m_mapPosRows; // rows and maps
    CMapStringToString m_mapTradeTexts;
    CMapStringToString m_mapSpreadIdSymbols;
    CMapStringToString m_mapBrokerCodes;
    CMapStringToString m_mapSymCodes;
    CMapStringToString m_mapQuoteExchange;
    CMapStringToString m_mapFutSymTree;
    CMapStringToString m_mapFutSymText;
    CMapStringToString m_mapSymbolCurrency;
    CMapStringToString m_mapCurrencies;
    CStringMap<CSymItem> m_mapSymItems;                       // records
    CListMap<CRiskItem> m_mapRiskItemLists;                   // items and lists
    CListMap<CVopPartItem> m_mapVopPartLists;                 // items and lists
    CStringMap<CSymItem> m_mapLeveragedEtfs;                  // records
    CStringMap<CSymItem> m_mapPmMarginSyms;                   // records
    CStringMap<CSymItem> m_mapBoGroupMarginSyms;              // records
    CListMap<CMarginTierItem> m_mapMarginTiersBuy;            // items and lists
    CListMap<CMarginTierItem> m_mapMarginTiersSell;           // items and lists
    CMap<CString, LPCWSTR, double, double> m_mapServerIntRates;
    CMap<CString, LPCWSTR, double, double> m_mapIntRates;
    CListMap<CTickSizeRow> m_mapTickSizes;                    // rows and lists
    CStringMap<CAlgoStrat> m_mapAlgoStrats;                   // records
    CMap<int, int, COrderFix*, COrderFix*> m_mapOrderFix;     // records
    // Symbols admitted lately under the station's symbol limit, to when
    // (seconds); a quote reply takes its symbols out.
    CMap<CString, LPCWSTR, __int64, __int64> m_mapQuoteRqstPending;
    CStringMap<CRssChannel> m_mapRssChannels;                 // channels
    // The chart windows' base series and waiting lists; ClearChartData
    // empties them.
    CChartSeriesCache ChartSeries;

    // --- Smart Swipe: parent orders, their steps, removal and book release
    // (SmartSwipe.cpp, SwipeRemoval.cpp). A swipe works an order sent to
    // "SWIPE" against the symbol's level 2 book, one immediate-or-cancel
    // child at a time to the venue of its swipe list that quotes the best
    // level within the thru price. Book and thru prices are 64-bit
    // ten-thousandths (32 bits overflow above 214,748.3648).
    // Every field of an order into another (the global object's
    // FillOrderMsg; the source keeps its received frame): swipes, their
    // children and held orders.
    std::function<void(COrderMsg& to, const COrderMsg& from)> FillOrder;
    struct CSwipeHooks {
        // The destinations of a swipe list in order of preference; null for
        // a list the settings do not know.
        std::function<const CStringList*(const CString& name)> List;
        // A child through the common submit routine, filed in the cache.
        std::function<void(COrderMsg& child)> SendChild;
        // The main window's level 1 and level 2 quote requests and book
        // requests (each with the main window as requester).
        std::function<void(CQuoteRqstMsg& request)> RequestQuotes;
        std::function<void(CBookRqstMsg& request)> RegisterBook;
        // The end notice (text, detail) for the requester of id DbsNo, when
        // the trader asked to be told (OES-Misc SwipeBox).
        std::function<void(int requesterId, const CString& text, const CString& detail)> Ended;
        // The order's price description for the notice's delta text.
        std::function<CString(const COrderMsg& order)> PriceText;
        std::function<CString(char side)> SideText;
        std::function<std::int64_t()> Now; // seconds
        // The station's entitlement to exchange id 24 (QuoteEntitlement0 0x1000000).
        std::function<bool()> TotalViewEntitled;
    } Swipe;
    void StartSmartSwipe(const COrderMsg& order);
    void RequestSwipeBooks(CSwipeOrder& swipe, const CLevelTwoInfo* levelTwo);
    bool ContinueSwipe(const CString& swipeId, bool checkPending, bool requireAllBooks);
    void ContinueSwipesForSymbol(const CString& symbolKey);
    void CheckSwipeTimeouts();
    void ProcessDueSwipes() { CheckSwipeTimeouts(); }
    // A level 2 quote reply of the main window into its symbol's book
    // (source "2").
    void StoreQuoteReplyBook(const CQuoteRplyMsg& reply);
    void ReleaseUnusedBooks(const CString& symbol, char instrument);
    void ReleaseSymbolBooks(const CString& symbol, char instrument);
    void RemoveSwipeOrdersBySide(const CString& symbol, char sideGroup, const CString& account, char instrument);
    // Every parent order of the account, whatever its symbol, with the books
    // no other parent order uses.
    void RemoveAccountSwipeOrders(const CString& account);
    // Every parent order, with the books they used (the confirmation and
    // the windows are the global object's CancelAllSwipeOrders).
    void DropAllSwipeOrders();
    void ApplySwipeChildDone(const COrderUpdateMsg& child);
    bool TotalView() const { return Swipe.TotalViewEntitled && Swipe.TotalViewEntitled(); }

    // --- Orders held for locates (HeldOrders.cpp). A short sale returned as
    // hard to borrow waits in m_listLocateHeldOrders (IgnorePrintsPct: the
    // tick count it was held at) until positions show enough located
    // shares, goes when the locate fails, or after five seconds.
    // Holds a copy of the order, stamped with the tick count.
    void HoldOrder(const COrderMsg& order);
    // Sends the held orders of the position's account, symbol and
    // instrument, in the order held, that its located quantity covers
    // together.
    void ReleaseLocatedOrders(const CPositionMsg& position);
    void ExpireHeldOrders();
    void DropUnlocatedOrders() { ExpireHeldOrders(); }
    void DropHeldOrders(const CStringA& symbol, const CStringA& account);
    // A held order released: bit 0x2000000 of OrderFlags2, no reject
    // reasons, no destination routing, IgnorePrintsPct 0, Tracking
    // "AutoLocate".
    static void MarkReleased(COrderMsg& order);
    // The warning of an expired order ("Locate Not Found").
    std::function<void(const CString& text)> HeldOrderExpired;
    // The locate form of the NYSE+ dialog over the client or window that
    // sent the order: 0 when the trader confirmed and the locate fields are
    // written back, -17 otherwise (no owner, no confirmation). The dialog
    // is the global object's (RunLocateConfirmation).
    int ConfirmNysePlusOrder(COrderMsg& order, CDataSocket* clientSocket, CWnd* window);
    // The locate step of the pre-trade send: the same dialog.
    int ShowLocateDialog(CDataSocket* clientSocket, COrderMsg& order, CWnd* window)
    {
        return ConfirmNysePlusOrder(order, clientSocket, window);
    }
    std::function<int(COrderMsg& order, CDataSocket* clientSocket, CWnd* window)> RunLocateConfirmation;
    // The trader's live order of the returned order's symbol and side (a
    // short and a short exempt count as one) on a destination whose real
    // destination is "NYSE+", placed at most 30 seconds before the server
    // time; null for none. An empty Station of the order becomes the
    // trader's (RecentOrders.cpp).
    COrderUpdateItem* FindRecentNysePlusOrder(COrderMsg& order);
    std::function<CString(const CString& dest, char instrument)> RealDestination;
    // A released order through the check for the client or window whose id
    // it carried (its destination thread id); without it, SendOrder.
    std::function<void(COrderMsg& order, int placerId)> SendReleasedOrder;

    // --- Covered short options (CoveredShorts.cpp). Without the right to
    // write uncovered options, every short option of the account on the
    // order's underlying (positions, open sell orders and this order) must
    // be covered by long options of that underlying expiring no earlier:
    // the latest expiry is covered first, a long's remainder serves the
    // next short, a long spent without covering a short stays spent.
    bool CheckShortOptionsCovered(const COrderMsg& order, int quantity) const;
    int SumShortOptionQty(const CStringA& underlying, const CStringA& account) const;
    int SumOpenShortOptionOrders(const COrderMsg& order) const;
    // The working data of one check: long options already spent, and what
    // is left of a long after covering.
    struct CCoverState {
        std::set<CStringA> usedLongs;
        std::map<CStringA, int> remainders;
    };
    // Covers `quantity` short contracts expiring on `date` ("YYYYMMDD") from
    // the account's long options of the underlying expiring no earlier, in
    // list order; false when they do not reach.
    bool CoverFromLongOptions(const CStringA& underlying, const CStringA& account, const CStringA& date, int quantity,
                              CCoverState& state) const;

    // --- Position closing orders (PositionOrders.cpp). An order that
    // reduces a position (a sell of a long, a buy of a short) by a
    // percentage, at market, market on close or by the default prices, as
    // a CClosePosParams asks.
    struct CPositionOrderHooks {
        // The percentage of a quantity, rounded up to lots with RoundUp
        // (the global object's CalcPercentQty).
        std::function<int(int qty, int percent)> PercentOfQuantity;
        // Prices the order by the default price settings; nothing when their
        // PriceDef is off.
        std::function<void(COrderMsg& order, const CQuoteInfo* quote)> DefaultPrice;
        // The pre-trade check with its prompts over the window, and the send.
        std::function<void(COrderMsg& order, CBaseFrame* window, const CQuoteInfo* quote)> CheckAndSend;
    } PositionOrders;
    void ClosePosition(const CPositionItemEx& position, const CClosePosParams& request, CBaseFrame* window,
                       const CString& text);
    // The same order under the name the cache's own callers know it by.
    void SendPositionOrder(const CPositionItemEx& position, const CClosePosParams& request, CBaseFrame* window,
                           const CString& text)
    {
        ClosePosition(position, request, window, text);
    }
    // The closing order of every position of the selector's symbol and
    // instrument (and account) that the action selects (CloseAll,
    // CloseLongs, CloseShorts, ClosePuts, CloseCalls of ClosePosParams.h:
    // the last two every open position when the selector's option type is
    // 'P' or 'C').
    void ForEachAccountPosition(const CClosePosParams& selector, int actionCode, CBaseFrame* window,
                                const CString& text);
    // |qty| x percent / 100; with round lots, from 100 shares up and off
    // the lots, rounded down to lots plus one lot; never more than |qty|.
    static int PercentOfQty(int qty, int percent, bool roundLots);
    // `value` of `whole`, with `roundLots` rounded up to the next lot of 100
    // unless the whole is under a lot or both are whole lots; never above
    // the whole.
    static int RoundUpToLots(long long whole, long long value, bool roundLots);

private:
    // The trade filed in, or taken out of, the two trade indexes of map i.
    void IndexTrade(int i, CTradeUpdateItem& trade);
    void UnindexTrade(int i, const CStringA& account, const CStringA& symbol, int id);

    // The quote records' view of the cache and the hooks above.
    class CContext : public CQuoteContext {
    public:
        explicit CContext(CBaseCache& cache) : m_cache(cache) {}
        const CQuoteSettings& QuoteSettings() const override { return m_cache.QuoteSettings; }
        void GetExchangeAccess(int exchangeId, bool& first, bool& second) const override;
        char DetectInstrument(const CStringA& sym, char instrument) const override;
        bool FindFuturesProduct(const CStringA& sym, CString& name, double& multiplier) const override;
        bool FindFuturesYear(const CStringA& sym, CString& year) const override;
        CString MonthText(int month) const override { return m_cache.MonthText ? m_cache.MonthText(month) : CString(); }
        CString FuturesMonthText(char code) const override
        {
            return m_cache.FuturesMonthText ? m_cache.FuturesMonthText(code) : CString();
        }
        FuturesForm FuturesSymbolForm(const CStringA& sym) const override;
        void UpdateMarketStatus(const CQuoteInfo& quote) override { m_cache.UpdateMarketStatus(quote); }
        void SpreadChanged(CSpreadInfo& spread, bool withClose) override;
        const CQuoteInfo* FindQuote(const CStringA& symbolKey) const override;
        double InterestRate(const CStringA& month) const override;
        __time64_t ServerNow() const override;
        __time64_t TodayMidnight() const override;

    private:
        CBaseCache& m_cache;
    };

    // Whether $QelSymInfo.dat was read or changed this run: only then may
    // the destructor write it, or a map that was never loaded would wipe
    // the user's file.
    bool m_bSymInfoTouched = false;
    // The trade index of TradeIdsOf, per trade map: "account\x1fsymbol" to ids.
    std::unordered_map<std::string, std::set<int>> m_tradeIndex[4];
    // The index of TradesOfSymbol, per trade map: symbol to its records in
    // the order of their ids.
    std::unordered_map<std::string, std::vector<CTradeUpdateItem*>> m_tradeSymbolIndex[4];
    CContext m_quoteContext{*this};
    // Book codes: the texts NormalizeParticipant compares and files ("ATB",
    // "EAB", "NOB", "EXB" in the language module's form), loaded at first use:
    // the module is chosen at start and never changes while the program runs.
    mutable std::once_flag m_bookCodesLoaded;
    mutable CString m_bookCodes[4];
};
