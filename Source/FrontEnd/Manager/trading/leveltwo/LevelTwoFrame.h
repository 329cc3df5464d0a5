// The Level 2 window: the depth of book of one symbol in two grids, bids on
// the left and asks on the right, with its eleven dialog bars around them.
//
// CLevelTwoFrame owns the bars, the two work records that carry book and
// quote messages to the view, the order-entry symbol and account, and the
// bars' visibility read from the window's section. Handlers never draw: a
// change sets DataChanged, LevelOneChanged or the view's ResizePending and
// the main window's refresh timer (OnBlinkTimer) redraws once a tick.
#pragma once

#include "FrontEnd/Manager/core/app/marketdata/EtbRequests.h"
#include "FrontEnd/Manager/core/app/Global.h"
#include "FrontEnd/Manager/core/cache/LevelTwoInfo.h"
#include "FrontEnd/Manager/core/app/windows/KindFrame.h"
#include "FrontEnd/Manager/trading/ticket/DeskOrderRecord.h"
#include "FrontEnd/Manager/framework/controls/QelDlgBar.h"
#include "FrontEnd/Manager/trading/leveltwo/LevelTwoBars.h"

#include <functional>
#include <memory>

class CLevelTwoFrame;
class CLevelTwoView;
class CBaseMsg;
class CBookRplyMsg;
class CBookUpdateMsg;
class CGeneralMsg;
class CStationListRplyMsg;
class CLogMsg;
class COrderUpdateMsg;
class COrderUpdateItem;
class CPositionMsg;
class CQuoteMsg;
class CQuoteRplyMsg;
class CStationCfg;
class CTradeUpdateMsg;

// A message's entitlement byte passes when the station permits that
// exchange or the byte is 127.
bool LevelTwoEntitled(const CStationCfg& station, int entitlement);
// A log text names the symbol as a word: a blank on both sides.
bool LogLineNamesSymbol(const CString& text, const CString& symbol);
// The log line colour of a trade by its sub type and side.
COLORREF TradeLogColour(char subType, char side);


// The frame's keys of a window section as PreCreateWindow reads them.
struct CLevelTwoWindowKeys {
    bool HasRect = false;   // WindowPos gave four numbers
    bool TakePlace = false; // the position is applied, not the system's
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool ShowTitle = true, ShowMenu = true, ShowStatus = true;
    bool ThirdRow = false;
    // ShowLevelOneBar ... ShowTodayCloseBar in the order of DialogBars.
    bool Bars[10] = {};
};
// `templateFile` names .\$QelDef.ini (a section containing "-0"),
// `stateFile` the state file; `thirdRowGranted` is the station's right to
// the expanded bar, `firstOfKind` that no other Level 2 window is open.
CLevelTwoWindowKeys ReadLevelTwoWindowKeys(const CString& section, const CString& file, bool thirdRowGranted,
                                           bool firstOfKind);
// The settings file of a section: the template's for a section containing
// "-0", else the state file.
CString LevelTwoSettingsFile(const CString& section, const CString& stateFile);

class CLevelTwoFrame : public CKindFrame {
    DECLARE_DYNCREATE(CLevelTwoFrame)
public:
    static constexpr int Kind = 102;
    static constexpr UINT_PTR DataTimer = 23;
    static constexpr UINT_PTR LinkTimer = 11;
    static constexpr int MinWidth = 200, MinHeight = 140;
    static constexpr const wchar_t* TemplateFile = L".\\$QelDef.ini";

    CLevelTwoFrame();
    ~CLevelTwoFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The opener's symbol and account: InitialSymbol and InitialAccount.
    void SetOpenerValues(const CString& account, const CString& symbol, const CString& text) override;
    // --- Keys (LevelTwoKeys.cpp)
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A key that is not an auto-repeat offered to the hot keys' accelerators
    // for the view; true when they took it.
    bool TranslateHotKey(MSG* pMsg);
    // Transmit: the highlighted side for the symbol box's symbol (a new
    // symbol loads first and sends on its level 1 reply).
    void OnHotKeyPrepare() override;
    // Before an arrow key steps the price: a keyword becomes the
    // highlighted side's default; false when no step may follow.
    bool OnHotKeyOrder() override;
    // Ctrl was pressed for an exact keypad quantity: the first Ctrl+digit
    // starts the quantity afresh.
    bool ExactQtyPending = false;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    // --- Base frame hooks
    // The bars' visibility at start and the caption; the subscriptions come
    // with the window's live data.
    void RegisterForUpdates() override;
    void RefreshData() override;
    void OnUpdateMsg(CBaseMsg* msg, LPARAM record) override;
    void OnReplyMsg(CBaseMsg* reply) override;
    void RefreshStatusBar() override { StatusBar.ShowMail(); }
    // A close writes the window's own section (the base frame's close);
    // SaveAndClose and SaveSettings are the kind frame's (WriteSettings).
    void CloseFrame() override;
    void LinkSymbol(const CString& symbol, const CString& text, int group, TCHAR c, void* p, WORD v) override;
    // With FocusWindow: to the front, the sender kept, the symbol loaded.
    void OnSymbolPicked(CDataSocket* source, CBaseFrame* sourceFrame, const CString& symbol) override;
    void OnSettingsChanged(void* pointer, LPARAM argument) override;
    void OnBlinkTimer() override;
    void OnTick5s() override;
    void OnEcnFiltersChanged(LPARAM argument) override;
    // The level I bar's volume on the left with LeftAlignVol, else on the right.
    void AlignVolume();
    // An equity order list: the open orders again, the desk order looked
    // up anew by DeskOrderId. New accounts let the desk order go, keeping
    // its id for the next look-up.
    void OnOrderListReply(CBaseMsg* reply) override;
    void OnAccountsUpdated() override;
    // A new destination list: the bar's destinations again, its fields
    // reset, and every book row's routable flag against the new list.
    void OnDestinationsChanged() override;
    void OnBrokerCodesChanged() override;
    // The quote row looks its account links (its position records) up again.
    void OnAccountReply() override;
    // After login: the open orders again, the bar's symbol and account
    // applied without refill, the desk order looked up anew.
    void OnLoggedIn() override;
    // DeskOrder = the desk order map's entry of DeskOrderId, when positive
    // (null when the map lacks it).
    void FindDeskOrder();
    CString GetSymbol() const override { return BaseSymbol; }
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    // --- Subscriptions and routing (LevelTwoRouting.cpp)
    static constexpr COLORREF LogColour = 0xE6E6E6;
    // Longer participant names are not of any book: skipped.
    static constexpr int MaxParticipant = 30;
    void RegisterTypes();
    void RequestData(bool answerFromCache);
    // Asks for (or releases) the symbol's level 1 and level 2 quotes and its
    // books, each request carrying the frame's id.
    void Subscribe(const CString& symbol, bool registering, bool answerFromCache);
    // The window's symbol subscribed again (answered from the cache).
    void SubscribeAgain();
    void DataArrived();
    void SetOrderSymbolAccount(const CString& symbol, const CString& account, bool refill);
    void RequestEtbInfo();
    void SendAfterSymbol();
    bool UpdateOrderPosition(const CPositionMsg& position);
    // "Long 100", "Short 50" or "Flat".
    static CString PositionText(int position);
    CString ParticipantName(const CQuoteMsg& quote) const;
    bool PassesMakerFilter(const CString& participant) const;
    // The first set pending action runs when the level 1 reply is of the
    // symbol it waits for; true when one ran.
    bool RunPendingAction(const CString& symbol);
    void OnQuoteMsg(CQuoteMsg& quote);
    void OnBookUpdateMsg(CBookUpdateMsg& update);
    void OnBookSnapUpdateMsg(CBookRplyMsg& snapshot);
    void OnOrderUpdateMsg(COrderUpdateMsg& update, LPARAM record);
    void OnTradeUpdateMsg(CTradeUpdateMsg& trade);
    void OnLogMsg(CLogMsg& log);
    // Type 63: the open orders bar's (LevelTwoOpenOrders.cpp).
    void OnOrderIdMsg(COrderIdMsg& msg);
    void OnPositionMsg(CPositionMsg& position);
    void OnStationConfigMsg();
    void OnQuoteRplyMsg(CQuoteRplyMsg& reply);
    void OnBookRplyMsg(CBookRplyMsg& reply);
    // After a book reply or snapshot: with the BBO taken from the books the
    // order entry bar takes its prices again, unless something holds it.
    void RefillBarFromBooks();
    void OnEtbInfoRplyMsg(CGeneralMsg& reply);
    // The order entry bar's station box: one empty entry, then every named
    // station of the list; StationListLoaded.
    void OnStationListRplyMsg(CStationListRplyMsg& reply);
    void ShowLogLine(const CString& text, COLORREF colour);
    // A waiting hot key runs (the hot key windows set it): the button's
    // load path or the group's send path, and the hot key row's id.
    std::function<void(bool button, int rowId)> PendingHotKeyRun;
    COLORREF LogLineColour = LogColour;

    // --- Operations other parts call
    void UpdateTitle(const CString& accountText);
    void SetViewMode(int mode, bool resubscribe);
    static CString ViewModeName(int mode);
    // "WindowPos" and "WindowPosSaved" of its own section in its file.
    void SaveWindowPos() override;
    CString CurrentSymbolText() const;
    bool IsPropDestination(const CString& text) const;
    // The window's settings file (template or state file).
    CString SettingsFile() const;
    CGlobal* Global() const { return m_global; }
    // The bars in their creation order (L2AtTop or not).
    static const int* CreationOrder(bool atTop);

    int ViewMode = 0;
    int OrderPosition = 0;
    int DeskOrderId = 0;
    double LinkPrice = 0;
    bool ShowLevelOneBar = false, ShowOrderEntryBar = false, ThirdRow = false, ShowBboBar = false,
         ShowExQuoteBar = false, ShowTodayCloseBar = false, ShowOpenOrdersBar = false, ShowHotButtonBar = false,
         ShowDepthBar = false, DeskMode = false, ShowCanadianBar = false;
    bool DataChanged = false;
    bool LevelOneChanged = false;
    bool LevelOneQuoteFlag = false;
    bool QuoteReplySeen = false;
    bool OrderFillOnChange = true;
    bool OrderEntryCleared = false;
    bool AwaitingFirstData = true;
    bool StationListLoaded = false;
    bool PrefillEnabled = true;
    bool EasyToBorrow = false, TickPilot = false;
    CString InitialSymbol;
    CString InitialAccount;
    CString BaseSymbol;
    CString CompanionSymbol;
    CString LogLine;
    CString OrderSymbol;
    CString OrderAccount;
    // The desk order the desk bar chose (the cache's order record).
    COrderUpdateItem* DeskOrder = nullptr;
    CMap<int, int, CDeskOrder*, CDeskOrder*> DeskOrderInfo;
    CL2QuoteMsg QuoteWork;
    CL2BookMsg BookWork;
    CBaseMsg* CurrentQuoteMsg = nullptr;
    CBaseMsg* CurrentBookMsg = nullptr;
    CWnd* ReturnFocusWnd = nullptr;
    CLevelTwoView* View = nullptr;
    CLevelOneDlgBar LevelOneBar;
    COrderEntryDlgBar OrderEntryBar;
    CBboDlgBar BboBar;
    COpenOrdersBar OpenOrdersBar;
    CL2HkButtonBar HotButtonBar;
    CL2StatusDlgBar StatusBar;
    CL2ExQuoteBar ExQuoteBar;
    CL2TodayCloseBar TodayCloseBar;
    CL2DepthBar DepthBar;
    CL2DeskBar DeskBar;
    CL2CanadianBar CanadianBar;

    // Which bars OnCreate made, in order (for the tests of both orders).
    int CreatedBars[11] = {};

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnToggleBar(UINT id);
    afx_msg void OnUpdateToggleBar(CCmdUI* pCmdUI);
    afx_msg void OnExpandedOrderEntry();
    afx_msg void OnUpdateExpandedOrderEntry(CCmdUI* pCmdUI);
    afx_msg void OnDeskBar();
    afx_msg void OnUpdateDeskBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysDisabled(CCmdUI* pCmdUI);
    afx_msg void OnViewMode(UINT id);
    afx_msg void OnUpdateViewMode(CCmdUI* pCmdUI);
    afx_msg void OnUpdateOpenOrderCommand(CCmdUI* pCmdUI);
    afx_msg void OnClear();
    // A side button of the order entry bar (LevelTwoOrders.cpp).
    afx_msg void OnSideButton(UINT id);
    afx_msg void OnPositionButton();
    DECLARE_MESSAGE_MAP()
    // The view's settings into the section.
    void WriteSettings(bool closing) override;

private:
    // The bar of a show/hide command; null for another id.
    CControlBar* BarOfCommand(UINT id);
    void ToggleBar(CControlBar& bar);
    void ReplaceIcons();

    CGlobal* m_global = nullptr;
    HICON m_smallIcon = nullptr, m_bigIcon = nullptr;
};

void InstallLevelTwoWindow();
