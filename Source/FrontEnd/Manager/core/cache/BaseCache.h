// The client-side data cache: accounts and their risk items, orders and
// trades by instrument, quotes, level 2 books, market index and alert
// records, reference lists and a few data files of the working folder. One
// instance lives in the global object for the program's life; only the
// user-interface thread touches it, and nothing is locked.
//
// Ownership: each container deletes what its clear operation says and no
// more. A position belongs to its account's risk item (m_mapItemInfo); the
// group, underlying and symbol risk items, m_mapPositionsAwaitingQuote and
// the windows only point to positions. The open-order maps point into the
// all-order maps. Every clear leaves its container empty, so that clearing
// twice, or destroying after a clear, deletes nothing twice.
#pragma once

#include "FrontEnd/Manager/core/QuoteEntitlements.h"
#include "FrontEnd/Manager/core/QuoteInfo.h"
#include "FrontEnd/Manager/core/cache/AlgoStrat.h"
#include "FrontEnd/Manager/core/cache/ChartSeriesCache.h"
#include "FrontEnd/Manager/core/cache/ItemInfo.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/core/cache/ListExchInfo.h"
#include "FrontEnd/Manager/core/cache/MasterGroup.h"
#include "FrontEnd/Manager/core/cache/MdxInfo.h"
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

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

class CAcctItem;
class CBaseFrame;
class CChartItem;
class CChartRplyMsg;
class CCommItem;
class CExeReportDlg;
class CLogItem;
class CMarginTierItem;
class COrderMsg;
class COrderUpdateItem;
class CRiskItem;
class CSocketThread;
class CSpreadInfo;
class CStationConfigItem;
class CSymItem;
class CTradeUpdateItem;
class CVopPartItem;

class CBaseCache {
public:
    template <class T> using CStringMap = CMap<CString, LPCWSTR, T*, T*>;
    template <class T> using CPtrList = CList<T*, T*>;
    template <class T> using CListMap = CMap<CString, LPCWSTR, CPtrList<T>*, CPtrList<T>*>;

    // The data files of the working folder.
    static constexpr const wchar_t* SymInfoFile = L".\\$QelSymInfo.dat";
    static constexpr const wchar_t* SymCodeFile = L".\\$QelSymCode.txt";
    static constexpr const wchar_t* SpreadsFile = L".\\$QelSpreads.dat";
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
    void ClearTickSizes();
    void ClearAlgoStrats();
    void ClearOrderFix();
    void ClearPositionsAwaitingQuote();
    void ClearSocketThreadLists();

    // The account's position record for the symbol and instrument (the one
    // its risk item owns); null when the account has none.
    const CPositionItemEx* FindPosition(const CString& account, const CStringA& symbol, char instrument) const;
    // The symbol's opening imbalance record under "%s_%s" of the symbol and
    // the exchange text; null when there is none.
    const CMdxInfo* FindMdxInfo(const CString& key) const;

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
    COrderFix* FindOrderFix(int recordId) const;
    void UpdateOrderFix(const COrderUpdateItem& order);

    // The quote and cache settings of $QelGlobal.ini (sections General and
    // OES-General); the constructor reads them first.
    void LoadSettings();

    // The market status record of a quote's symbol and exchange, made when
    // missing; a positive market status becomes its short-sale code.
    void UpdateMarketStatus(const CQuoteInfo& quote);

    // What the quote records reach of the program; the global object fills
    // the hooks it has (each empty hook answers "none").
    CQuoteContext& QuoteContext() { return m_quoteContext; }
    CQuoteSettings QuoteSettings;
    CQuoteEntitlements Entitlements;
    std::function<void(int exchangeId, bool& first, bool& second)> GetExchangeAccess;
    std::function<char(const CStringA& sym, char instrument)> DetectInstrument;
    std::function<bool(const CStringA& sym, CString& name, double& multiplier)> FindFuturesProduct;
    std::function<CQuoteContext::FuturesForm(const CStringA& sym)> FuturesSymbolForm;
    std::function<CString(const CQuoteInfo& quote)> GetRecordExchange;
    std::function<void(CSpreadInfo& spread)> NotifySpreadFrames;
    std::function<double(const CStringA& month)> InterestRate;
    std::function<__time64_t()> ServerNow;
    std::function<__time64_t()> TodayMidnight;
    // The settings and services the cache itself follows.
    bool QtyPerSym = false;
    std::function<void(int code, const CString& text)> BroadcastGeneralMsg;
    // Tells the user that a data file could not be written.
    std::function<void(const CString& fileName)> ReportUnwritableFile;
    // Tells the windows that a master group is gone.
    std::function<void(const CMasterGroup& group)> MasterGroupGone;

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
    std::int64_t m_tLastQuoteReply = 0;
    CString m_strLastQuoteDate;

    // Containers; the comment says what the clear of each deletes.
    CStringMap<CMdxInfo> m_mapMdxInfo;                        // records
    CStringMap<CTime> m_mapRecentSendTimes;                   // times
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
    CStringMap<CItemInfo> m_mapGroupItemInfo;                 // items, never positions
    CStringMap<CItemInfo> m_mapSymbolItemInfo;                // items, never positions
    CStringMap<CItemInfo> m_mapUnderlyingItemInfo;            // items, never positions
    CStringMap<CMasterGroup> m_mapMasterGroups;               // groups, never their items
    CListMap<CPositionItemEx> m_mapPositionsAwaitingQuote;    // lists only
    CMap<CString, LPCWSTR, CMap<int, int, CLogItem*, CLogItem*>*, CMap<int, int, CLogItem*, CLogItem*>*>
        m_mapLogItems;                                        // items and maps
    CStringMap<COrderUpdateItem> m_mapOrders[5];              // 'E', 'F', 'O', 'X', 'B': records
    CStringMap<COrderUpdateItem> m_mapOpenOrders[5];          // pointers into m_mapOrders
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
    CMap<CString, LPCWSTR, __int64, __int64> m_mapQuoteRqstPending;
    CStringMap<CRssChannel> m_mapRssChannels;                 // channels
    // The chart windows' base series and waiting lists; ClearChartData
    // empties them.
    CChartSeriesCache ChartSeries;

private:
    // The quote records' view of the cache and the hooks above.
    class CContext : public CQuoteContext {
    public:
        explicit CContext(CBaseCache& cache) : m_cache(cache) {}
        const CQuoteSettings& QuoteSettings() const override { return m_cache.QuoteSettings; }
        void GetExchangeAccess(int exchangeId, bool& first, bool& second) const override;
        char DetectInstrument(const CStringA& sym, char instrument) const override;
        bool FindFuturesProduct(const CStringA& sym, CString& name, double& multiplier) const override;
        bool FindFuturesYear(const CStringA& sym, CString& year) const override;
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
    CContext m_quoteContext{*this};
};
