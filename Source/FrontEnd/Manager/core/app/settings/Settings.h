// The settings object over the ini and data files of the working folder.
//
// One instance, a member of the global object, holds every user and
// order-entry option in a member named after its key (with the section's
// short name in front where a key repeats: LevelOneClearAction,
// FoeAfterAction, OoeBuyInc). LoadGeneral reads them all, at start-up and
// after a layout load; windows read the members directly (UI thread only).
// It also holds what the server sessions use: the connect endpoint (the
// directory server during the directory phase, the connect server
// afterwards), the quote server entries and the directory rotation.
//
// Numbers in the files are written and read with a decimal point through
// the locale-free conversions; nothing here switches a locale.
//
// The operations live in files by topic: SettingsLoad.cpp (the options),
// SettingsLists.cpp (lists, routes, tab orders, aliases, swipe and multi
// lists), SettingsFiles.cpp (fee, interest-rate, destination and listing
// exchange files), SettingsServers.cpp (directory rotation, title label,
// last-state file).
#pragma once

#include "Platform/Core/Collections.h"
#include "Platform/Core/String.h"
#include "Platform/Core/Time.h"
#include "Platform/Core/WinTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CBaseCache;
class CListExchInfo;
class CPropDestItemEx;
class CPropDestListRplyMsg;
class CPsFee;
class CStationCfg;
class CPropertySheet;
class CComboBox;
class CMgrGeneralPg;
class CMgrHilitePg;
class CGenOesPage;
class CFoePg;

// One quote server to keep connected, per region.
struct CQuoteServerEntry {
    CString Host;
    int Port = 0;
    // A second address under which the same server may report itself.
    CString AltHost;
    int AltPort = 0;
    CString Region; // "NA", "LA", "ASIA", "EUROPE", "OPT"; empty in the direct mode
    bool Connected = false;

    // Whether the entry names this server, by its address or its alternate.
    bool Matches(const CString& host, int port) const
    {
        return (Host == host && Port == port) || (!AltHost.IsEmpty() && AltHost == host && AltPort == port);
    }
};

// What the settings object needs of the program around it. The global
// object gives it one over itself; tests give their own. Every answer has a
// default that fits a run without windows.
class CSettingsHost {
public:
    virtual ~CSettingsHost() = default;

    // The last-state file every option without a file of its own uses.
    virtual CString LastStateIni() const { return _T(".\\$QelLast.ini"); }
    // Set in Manager, which logs in as a manager station.
    virtual bool ManagerFlag() const { return true; }
    virtual bool Norcastle() const { return false; }
    virtual bool Tamberlyn() const { return false; }
    // The command line: Multi, Label:, Tarnwick, QelDirectConnect and the
    // connect server named on it (empty host when none).
    virtual bool MultiSwitch() const { return false; }
    virtual CString LabelSwitch() const { return CString(); }
    virtual bool Tarnwick() const { return false; }
    virtual bool DirectConnect() const { return false; }
    virtual CString CommandLineServerHost() const { return CString(); }
    virtual UINT CommandLineServerPort() const { return 0; }

    // Moves the main frame to the saved rectangle, less the size corrections
    // the frame measured when it was created.
    virtual void PlaceMainFrame(int left, int top, int right, int bottom) { (void)left, (void)top, (void)right, (void)bottom; }
    // The main account view shows or hides the main frame's bars by the
    // last-state file's keys.
    virtual void ApplyBarState() {}
    // The hot key table's Mode and Override of "OES-HotKeys".
    virtual void SetHotKeyModes(int mode, int overrideKey) { (void)mode, (void)overrideKey; }

    // The station configuration the order-entry lists follow, and bit 0 of
    // the login reply's Flags.
    virtual const CStationCfg* Station() const { return nullptr; }
    virtual bool LoginFlagsBit0() const { return false; }
    // Adds the names of the swipe destination lists of an instrument ('E',
    // 'O') to a destination list, bracketed.
    virtual void FillDestinationCombo(CComboBox& combo, wchar_t instrument) const { (void)combo, (void)instrument; }
    // The exchange-side name of a destination for an instrument.
    virtual CString RealDestination(const CString& dest, wchar_t instrument) const
    {
        (void)instrument;
        return dest;
    }
    // The data cache whose interest rates, listing exchanges and
    // destinations the data files fill; null: those files are left alone.
    virtual CBaseCache* Cache() { return nullptr; }
    // The directory server lines, which the global object keeps.
    virtual CStringList* ServerList() { return nullptr; }

    // A box over the main window: "Error" caption, error icon.
    virtual void ShowError(const CString& text) { (void)text; }
    // A line of the activity log (a record a file could not carry, skipped).
    virtual void WriteLog(const CString& line) { (void)line; }
    // Every directory server was tried: log the text to the activity log and
    // the login progress, then show the long give-up box.
    virtual void ReportServersExhausted() {}
    // Clears the main frame's close confirmation and posts the exit command
    // (57665) to the main window.
    virtual void CloseProgram() {}

    // --- Window groups: the open frames' link colours, in the order of the
    // frame list; a colour changed tells the chart programs (code 22).
    virtual std::vector<int> FrameLinkGroups() const { return {}; }
    virtual void SetFrameLinkGroup(std::size_t index, int colour) { (void)index, (void)colour; }
    virtual void SendGroupRenumber(int oldColour, int newColour) { (void)oldColour, (void)newColour; }
    // --- The settings sheet (SettingsDialog.cpp) -------------------------------
    // Runs the sheet modally over the disabled frames; IDOK or IDCANCEL.
    virtual INT_PTR DoModalSheet(CPropertySheet& sheet) { (void)sheet; return 2; /* IDCANCEL */ }
    // The application message box over the main frame; the button pressed.
    virtual int AppMessageBox(const CString& text, const CString& caption, UINT style)
    {
        (void)text, (void)caption, (void)style;
        return 1; // IDOK
    }
    // The plain message box with OK only.
    virtual void PlainMessageBox(const CString& text) { (void)text; }
    virtual CString ProductTitle() const { return _T("Qel"); }
    virtual bool OptionsPermission() const { return false; }
    virtual bool FuturesPermission() const { return false; }
    virtual bool FuturesLadderFlag() const { return false; }
    virtual bool ListOeSwitch() const { return false; }
    // The hot key table's mode value and mode number (1, 2, 3 or -1).
    virtual void GetHotKeyModes(int& mode, int& modeNumber) const { mode = 2, modeNumber = 1; }
    // The main frame's toggle-filter hot key and its accelerators.
    virtual void GetToggleFilterHotKey(WORD& code, WORD& modifiers) const { code = 0, modifiers = 0; }
    virtual void SetToggleFilterHotKey(WORD code, WORD modifiers) { (void)code, (void)modifiers; }
    virtual void BuildBaseAccelerators() {}
    // Arms the automatic shutdown again (both of the main frame's bytes).
    virtual void RearmAutoShutdown() {}
    // The main account view's two pages: filled before the sheet, taken after OK.
    virtual void FillManagerPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) { (void)general, (void)hilite; }
    virtual void ApplyManagerPages(CMgrGeneralPg& general, CMgrHilitePg& hilite) { (void)general, (void)hilite; }
    virtual void ReopenLevelTwoWindows() {}
    virtual void RecalcOptionValues() {}
    virtual void RecalcAccountItems(bool deltaTolChanged) { (void)deltaTolChanged; }
    virtual void RefreshInterestRates() {}
    virtual void RepaintAllCaptions() {}
    // The trader id of Pid: and the loaded layout file (empty: none).
    virtual CString TraderId() const { return CString(); }
    virtual CString LayoutFile() const { return CString(); }
    virtual void SetMainWindowTitle(const CString& title) { (void)title; }
    // Tells the satellites and every frame; `changeMask` is the order-entry
    // default change mask text (empty: nothing to propagate).
    virtual void BroadcastSettingsChanged(const CString& changeMask) { (void)changeMask; }
};

class CSettings {
public:
    // The connect endpoint holds at most this many characters of host.
    static constexpr int MaxHostLength = 30;
    static constexpr int TabOrderEntries = 30;
    static constexpr int WindowGroupCount = 36;

    CSettings();
    ~CSettings();
    CSettings(const CSettings&) = delete;
    CSettings& operator=(const CSettings&) = delete;

    // Longer hosts are cut, so that no line of the servers file can overrun
    // the endpoint.
    void SetConnectHost(const CString& host) { ConnectHost = host.Left(MaxHostLength); }
    // Empties the quote-server entry list (before the quote servers are
    // connected again, and at the end).
    void ClearQuoteServerEntries() { QuoteEntries.clear(); }
    void ClearQuoteEntries() { ClearQuoteServerEntries(); }

    CString ConnectHost;
    UINT ConnectPort = 0;
    std::vector<std::unique_ptr<CQuoteServerEntry>> QuoteEntries;
    int DirAttempts = 0;
    int DirIndex = 0;
    // The order-entry option QtyShortcuts of section OES-Misc.
    bool QtyShortcuts = true;

    // Key CountryCode of section General (read at the first load only):
    // the suffix of local symbols on the wire; empty: symbols travel as
    // shown.
    CString CountryCode;

    // How numbers are shown (section "General"; Formatting.cpp).
    int Precision = 2;                 // decimals of a price
    bool MinPrecision = false;         // up to six decimals, trailing zeros dropped
    bool Parentheses = false;          // negative prices as "(2.50)"
    bool VolThousands = true;          // large volumes in thousands, "1,234k"
    UINT VolThreshold = 1000000;       // ... from this volume on
    // The default price increment (section "OES-General").
    double PriceInc = 0.01;

    // --- Loading and the program around the object ---------------------------
    // Not owned; null until the global object sets it (the defaults then).
    CSettingsHost* Host = nullptr;
    // (Re)loads every option from its files; with `applyPlacement` also the
    // main frame's saved position and bars. Never fails.
    void LoadGeneral(bool applyPlacement);

    // --- Options of "General", the notifications and other sections ---------
    int AvgPricePrec = 4;
    int UnrealPrice = 2;
    int UnrealPrePost = 2;
    int UnrealPost = 2;
    int UnrealOpt = 1;
    int ClickDrag = 0;
    int OeWnd = 0;
    int RowHilite = 0;
    int GreekModel = 0;
    int BinomSteps = 30;
    int OppDailyPnl = 0;
    int ExitCfrmCond = 0;
    int Language = 0; // 0 English, 1 Portuguese, 2 Chinese
    bool SymOnLeft = false, BringToFront = false, MainWndCtrl = true, SnapPos = false, ShowLastTick = true;
    bool SizeHundreds = true, SymAutoComplete = true;
    int ClassicMode = 1;
    bool MailSound = false, MailPopup = false, MailBeep = false;
    bool TradeSound = false, TradePopup = false, TradeBeep = false;
    bool RejectBox = true, RejectBeep = false, RejectSound = false;
    bool DeskBox = false, DeskBeep = false, DeskSound = false;
    bool ExitConfirm = true, LinksConverted = false, AutoExit = false;
    CTime ExitTime;
    bool DayToExt = false, UnrealNoQuote = false, NoOutsideLast = false, SaveExitLayout = false;
    bool RealTime = false, ServerIntRates = true, L1OddLotTrades = true, L2Aggregate = false;
    bool PrePostTrades = true;
    bool AcctStatusBox = true, AcctStatusBeep = false, AcctStatusSound = false;
    bool Decimals = true, BreakOpgHourBar = true;
    int VolType = 1;
    double Volatility = 0;
    CString DeskWavFile, RejectWavFile, AcctStatusWavFile, MsgWavFile, TradeWavFile;
    CString MarketOpenWavFile, MarketCloseWavFile;
    int MarketOpenSounds = 1, MarketCloseSounds = 1;
    CString Delimiter = _T(",");
    // The most subscriptions one local client may hold ("HubMaxClientKeys" of
    // $QelGlobal.ini's General section): far more than a chart or a
    // spreadsheet asks for, few enough that a client's leaving stays quick.
    int HubMaxClientKeys = 100000;
    CString MlpccExCompany, MlpccExExecFirm;
    bool AllocOldClear = false, AllocNewClear = true, AllocNonClear = false;
    bool AllocEnforceTotalQty = true, AllocAutoBuyToCvr = true;
    CString Template;

    // --- "OES-Misc" ------------------------------------------------------------
    int OrderAge = 270, OrderAgeAmex = 90;
    bool AlertBox = false, PriceChangeBox = true, DisableSimLinking = false, OpenSellsBox = false;
    bool TransmitKey = true, TransmitKeySym = false, EnterXmit = false, EnterXmitSymbol = false;
    bool RoundUp = false, OrderConfirm = false, PriceWarnConfirm = true, LastPriceConfirm = false;
    bool PriceWarnConfirmOpt = true, PriceWarnSpread = false, LastPriceConfirmOpt = false;
    bool NumPadQty = false, CxlBox = true, QuickOeQty = false, AlphaSym = false;
    bool CxlConfirm = false, StatusConfirm = false, CxlSeqLifo = true;
    double BelowBid = 0, AboveAsk = 0, AwayFromLast = 0, BelowBidOpt = 0, AboveAskOpt = 0, AwayFromLastOpt = 0;
    bool MultiCxlConfirm = true, SwipeBox = false, AcctInTitle = false, SwipeSuppress = true;
    bool TradeMaintCfrm = false, HkRepeatBox = true;
    int BidUnit = 0, AskUnit = 0, LastUnit = 0, BidUnitOpt = 0, AskUnitOpt = 0, LastUnitOpt = 0;
    bool AhRoundLots = true;
    int PosDeltaTol = 100;
    bool TasLinkOptionsSym = false;
    int OcoPartFill = 0;
    bool SubPennyAdjust = false, CxlAllByTrader = false, EnableMultOverCfrm = false, EnableDeltaOverCfrm = false;
    double MultOverCfrm = 0, DeltaOverCfrm = 0;
    bool ActiveBorder = false;
    COLORREF ActiveBorderColor = RGB(255, 255, 64);
    bool AutoLocate = false;
    double AutoLocateCost = 0;
    CString AutoLocateDest, DefLocateBroker;
    CString DefSwipe, DefSwipeOpt;
    bool MultiCoverConfirm = true;
    double TrailAmt = 1, TrailInc = 0.25;
    bool AutoTstp = false;

    // --- "OES-General" ---------------------------------------------------------
    int SoftLmt = 10000, SoftLmtOpt = 10000, QtyInc = 100, OptQtyInc = 1, AcctByPos = -1;
    int QtyToOpen = 1000, QtyToClose = -1000, QtyToInc = 1000;
    int BuyStp = 0, SellStp = 0, BuyStpPre = 0, SellStpPre = 0;
    bool Propagate = true, QtyIsClose = false, PriceAsNum = true, PriceDef = true, QtyPerSym = false;
    double BuyInc = 0, SellInc = 0, BuyIncPre = 0, SellIncPre = 0;
    double PriceIncLR = 0, PriceIncShift = 0, PriceIncLRShift = 0;
    double OptPriceInc = 0.05, OptPriceIncLR = 0, OptPriceIncShift = 0, OptPriceIncLRShift = 0;
    bool TakeJoin = true;
    CString FlatPrice, BuyPrice, SellPrice, BuyPricePre, SellPricePre;

    // --- "OES-LevelOne" --------------------------------------------------------
    int LevelOneClearAction = 0, LevelOneAfterAction = 1, LevelOneAfterFocus = 0, LevelOnePosChg = 1;
    int LevelOneSymAcctChg = 0;
    bool LevelOneOpenTasChart = false, LevelOneAutoLink = false, LevelOneColorCtrls = true;

    // --- "OES-LevelTwo" --------------------------------------------------------
    int LevelTwoClearAction = 1, LevelTwoAfterAction = 3, LevelTwoAfterFocus = 0, LevelTwoPosChg = 0;
    int LevelTwoSymAcctChg = 0, LevelTwoRouteType = 0, LevelTwoDoubleClickAct = 0;
    bool LevelTwoOpenTasChart = false, LevelTwoAutoLink = false, LevelTwoDisableButtons = false;
    bool LevelTwoDisablePrices = false, LevelTwoLeftAlignVol = false, LevelTwoPctChange = false;
    bool LevelTwoDisableSides = false, LevelTwoDisableQty = true, LevelTwoL1Click = false;
    bool LevelTwoLevelTwoBBO = false, LevelTwoPriceByDest = false, LevelTwoRmvWhenOpen = false;
    bool LevelTwoBboWithBooks = false, LevelTwoRoundBidAskPrice = false, LevelTwoDisplayOpenBidAsk = false;
    bool LevelTwoRoundMixedLots = false, LevelTwoExemptBtn = false, LevelTwoBuyOnLeft = false;
    bool LevelTwoSizeHundreds = true, LevelTwoTraderOrders = false, LevelTwoL2AtTop = false;
    bool LevelTwoTextTips = true, LevelTwoFullBrazil = false;
    COLORREF LevelTwoMdxBack = RGB(0, 0, 0), LevelTwoMdxText = RGB(255, 255, 0);
    COLORREF LevelTwoBestBack = RGB(0, 64, 128), LevelTwoBestText = RGB(255, 255, 255);
    CString BookPrefix, BookSuffix;

    // --- "OES-Foe" -------------------------------------------------------------
    int FoeLeftClick = 1, FoeLastSzDisplay = 1;
    bool FoeDomeConfirm = false, FoeCursorClick = true, FoeDisplayOrders = false, FoeMineCxl = true;
    bool FoePriceRecenter = true, FoeRClickCursor = false;
    int FoeDefQty = 1, FoeAfterAction = 3, FoeAfterFocus = 0, FoePosChg = 1, FoeSymAcctChg = 0;

    // --- "OES-Ooe" -------------------------------------------------------------
    int OoeClearAction = 1, OoeAfterAction = 2, OoeAfterFocus = 0, OoePosChg = 1, OoeSymAcctChg = 0;
    int OoeDefQty = 1, OoeRouteType = 0;
    bool OoeUsePosAsDefQty = false, OoeClickUseDest = false, OoeClickUsePrice = false, OoeClickUseQty = false;
    bool OoeClickUseQtyClicked = false, OoeExchCode = false, OoeSellOnLeft = false, OoeExchView = false;
    bool OoeSortAlphabetical = false, OoeIncludeOrders = false, OoeHiliteOrders = false, OoeHiliteBorder = false;
    COLORREF OoeOrderBack = RGB(0, 128, 0), OoeOrderText = RGB(255, 255, 255), OoeHiliteBorderClr = RGB(0, 0, 255);
    int OoeButtonHilite = 3;
    bool OoeOpenTas = false, OoeAutoLink = false, OoePrefillOpenClose = true, OoeShowZeroBid = true;
    bool OoeShowZeroAsk = true;
    int OoePriceDef = 0;
    double OoeBuyInc = 0, OoeSellInc = 0;
    int OoeBuyStp = 0, OoeSellStp = 0;
    CString OoeBuyPrice, OoeSellPrice, OoeCovered, OoeJoinTake;

    // --- "OES-Basket", "OES-Dests", "OES-QuickOE", quick keys, hot keys ---------
    CString BasketSym, BasketSide, BasketAcct, BasketDest, BasketPrice, BasketTif, BasketMult, BasketDelta;
    CString BasketStopPrice, BasketRound, BasketQty, BasketPriceType;
    bool QuoteBaskets = false;
    bool HideDests = false;
    bool QuickOEAutoEnable = false, QuickOEExactQty = false, QuickOEShiftThousands = false;
    bool QuickOEAltDisplayQty = false, QuickOEAppendZero = true;
    int QuickOEQtyUnits = 0;
    int QtyIncs[4] = {};
    double PriceIncs[4] = {};
    bool Enable = false, LevelOne = false; // hot keys

    // --- "OES-Desk", "OES-RM" ----------------------------------------------------
    bool DeskEnforceQty = false, DeskQtyWarning = false, DeskEnforcePrice = false, DeskShowOrders = true;
    bool DeskL2ShowOrders = true;
    int DeskDragQty = 0;
    int BpWarningLevel = 70, BpCriticalLevel = 90;

    // --- Title label and caption colours of several instances ---------------
    CString TitleLabel;
    COLORREF ActiveColor = 0, InactiveColor = 0;
    // Sets the title label and the two caption colours.
    void LoadTitleLabel();
    // The last-state file to use: the plain name, or with Multi and a label
    // ".\$QelLast_<label>.ini", made as a copy of `plainName` once.
    CString GetLastIniName(const CString& plainName);

    // --- Window groups (WindowGroups.cpp) --------------------------------------
    COLORREF WindowGroups[WindowGroupCount] = {};
    // The first pool colour no open frame carries; 0 when all are in use.
    int GetFreeWindowGroup() const;
    // Unless LinksConverted is set: the open frames' groups become pool
    // colours in pool order, frames that shared a colour sharing the new
    // one; past the pool's end a frame is in no group. Each new colour is
    // sent to the chart programs with the old one.
    void RenumberWindowGroups();

    // --- Order-entry lists, routes, tab orders, aliases ---------------------
    // (control number, enabled) pairs; (-1, -1) is free.
    int LevelOneTabOrder[TabOrderEntries][2] = {};
    int LevelTwoTabOrder[TabOrderEntries][2] = {};
    CMapStringToString LevelTwoRoutes;
    CMapStringToString OoeRoutes;
    CMapStringToString DestMap;
    CStringList DestMapList;
    CStringList PriceList, TypeList, TifList;
    // The entries of the stored lists that the station's rights removed at
    // the last LoadOrderEntryLists; SaveOrderEntryLists writes them after the
    // lists' own, so that they come back when the rights do.
    CStringList PriceListWithheld, TypeListWithheld, TifListWithheld;
    CMapStringToString AcctAliases;
    void LoadLevelOneTabOrder();
    void LoadLevelTwoTabOrder();
    void LoadRoutes();
    void LoadDestMap();
    void LoadOrderEntryLists();
    BOOL SaveOrderEntryLists();
    void LoadAccountAliases();
    BOOL SaveAccountAliases();
    CString GetAccountAlias(const CString& account) const;

    // --- Swipe and multi-destination lists -----------------------------------
    using CListMap = CMap<CString, LPCTSTR, CStringList*, CStringList*>;
    using CDestMaps = CMap<CString, LPCTSTR, CMapStringToString*, CMapStringToString*>;
    CListMap SwipeLists;
    CListMap MultiLists;    // keys in brackets: "[MULTI]"
    CListMap OptMultiLists;
    CDestMaps SwipeDestMaps; // swipe list name -> market code -> destination
    // Whether a list can be kept under `name` (a multi list's name without
    // its brackets) in the ini file: not empty, no "[", "]" or "=", no blank
    // at either end, no ";" first, no NUL or line end. Checked where a name
    // is entered; a load and a save skip (and log) a list named otherwise.
    static bool IsStorableListName(const CString& name);
    // The swipe list of a name for an instrument: an options ('O') list is
    // kept under the name followed by "_^", any other under the name itself;
    // null when there is none.
    CStringList* FindSwipeList(const CString& name, wchar_t instrument) const;
    // The multi-destination list of a name: an options ('O') list from
    // `OptMultiLists`, any other from `MultiLists`; null when there is none.
    CStringList* FindMultiList(const CString& name, wchar_t instrument) const;
    void LoadSwipeLists();
    BOOL SaveSwipeLists();
    void LoadMultiLists();
    BOOL SaveMultiLists();
    void ClearSwipeLists();
    void ClearMultiLists();
    void ClearSwipeDestMaps();
    void BuildSwipeDestMaps();

    // --- Fees, interest rates, destinations, listing exchanges ----------------
    bool SecFee = false;
    double SecRate = 0, EquityComm = 0, FutureComm = 0, OptionsComm = 0, MinPerOrder = 0;
    int EquityCommUnit = 0; // 0 per share, 1 per order
    CMap<CString, LPCTSTR, CPsFee*, CPsFee*> FeeMap;
    void ConvertFeeSettings();
    void LoadFees();
    BOOL SaveFees();
    void ClearFees();
    const CPsFee* FindFee(const CString& dest) const;
    void LoadIntRates();
    BOOL SaveIntRates();
    void InsertDestInfo(CPropDestItemEx* record, bool sorted);
    int LoadDestInfo(const CPropDestListRplyMsg& reply);
    BOOL SaveDestInfo();
    void LoadListExchInfo();
    BOOL SaveListExchInfo();
    void ConvertListExchSettings();

    // --- Directory servers ---------------------------------------------------
    // The start of the rotation, 0..n-1; null: seeded by the clock.
    std::function<int(int n)> RandomIndex;
    bool LoadServerList();
    bool SelectNextServer();

    // --- Headlines, log upload -------------------------------------------------
    // The host of the news service's headline feed (https), key HeadlineHost
    // of section General in the program-wide file; empty: none.
    CString HeadlineHost;
    // The log upload's support server, read by LoadUploadSettings from a
    // file only its owner may read; nothing is built in. The branded
    // account serves titles with "Norcastle".
    CString UploadHost;
    int UploadPort = 21;
    CString UploadUser;
    CString UploadPassword;
    CString UploadFolder = _T("LOGS");
    CString BrandedUploadUser;
    CString BrandedUploadPassword;
    CString BrandedUploadFolder = _T("ProLogs");
    void LoadUploadSettings(LPCTSTR file);

    // --- The settings sheet (SettingsDialog.cpp, OeDefaultChanges.cpp) --------
    // Fills the sheet from the members, runs it and, after OK, writes every
    // page back into the members and the files in one profile batch.
    void ShowSettingsDialog();
    // The order-entry defaults the Equities and Futures OE pages changed: the
    // confirmation text and the mask ("%ld"), both empty when none changed.
    CString DescribeOeDefaultChanges(const CGenOesPage& equities, const CFoePg& futures) const;
    CString GetOeDefaultChangeMask(const CGenOesPage& equities, const CFoePg& futures) const;

private:
    CString LastIni() const;
    CSettingsHost& Hosted() const;
    bool LoadTabOrder(LPCTSTR section, LPCTSTR defaultText, int (&table)[TabOrderEntries][2]);
    BOOL WriteDataFile(LPCTSTR fileName, const CString& text);

    bool m_pendingCountryCode = true;
    bool m_selectBusy = false;
};
