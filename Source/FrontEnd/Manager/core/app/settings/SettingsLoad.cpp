// CSettings: construction and the load of every option.
//
// Each key is read and stored at once, in the order below, so that a
// default that names another option sees the value just read (the "Opt"
// twins follow their equity options, QtyToClose follows QtyToOpen).
#include "FrontEnd/Manager/core/app/settings/Settings.h"

#include "FrontEnd/Manager/core/app/settings/SettingsStrings.h"
#include "FrontEnd/Manager/core/cache/PsFee.h"
#include "FrontEnd/Manager/framework/controls/GuiFormat.h"
#include "FrontEnd/Manager/framework/controls/GuiServices.h"
#include "FrontEnd/Manager/framework/controls/GuiSystem.h"
#include "FrontEnd/Manager/protocol/Dates.h"
#include "FrontEnd/Manager/protocol/TextHelpers.h"
#include "Platform/Core/Convert.h"
#include "Platform/Core/Locale.h"
#include "Platform/Core/Profile.h"
#include "Platform/Gui/WinUser.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <type_traits>

namespace {

// In LoadGeneral the program-wide keys come from GlobalIni through the reader named global, nearly
// everything else comes from the host's last-state file, and DefIni serves one single default,
// that of TakeJoin.
constexpr LPCTSTR GlobalIni = _T(".\\$QelGlobal.ini");
constexpr LPCTSTR DefIni = _T(".\\$QelDef.ini");

// The value forms every key of the object shares, over one file and
// section at a time.
class CReader {
public:
    // Only the two pointers are kept, not the characters, so the file name and section name must
    // outlive the reader. That is why LoadGeneral holds the result of LastIni() in a named local
    // declared before its reader; a temporary string passed here would leave m_file dangling.
    CReader(LPCTSTR file, LPCTSTR section) : m_file(file), m_section(section) {}
    // Returning the reader lets a single key be read from another section in one expression. The
    // move is lasting, though: a caller that borrows a section this way has to call In again
    // before it goes on with its own keys.
    CReader& In(LPCTSTR section)
    {
        m_section = section;
        return *this;
    }

    // Any nonzero number counts as true, so a stored 2 or -1 reads the same as 1. The default is
    // an int so that an option already loaded as bool can be passed on as 0 or 1.
    bool Flag(LPCTSTR key, int def) const { return GetPrivateProfileInt(m_section, key, def, m_file) != 0; }
    // The Win32 call returns an unsigned value; the cast brings negative settings back, such as
    // the -1 default of AcctByPos or a QtyToClose of -1000.
    int Int(LPCTSTR key, int def) const { return static_cast<int>(GetPrivateProfileInt(m_section, key, def, m_file)); }
    double Double(LPCTSTR key, double def) const
    {
        TCHAR buffer[512];
        return GetPrivateProfileDouble(m_section, key, def, buffer, 512, m_file);
    }
    // The default is given as text, three numbers separated by blanks such as "255 255 64", and
    // not as a COLORREF.
    COLORREF Color(LPCTSTR key, LPCTSTR def) const
    {
        TCHAR buffer[512];
        return GetPrivateProfileColor(m_section, key, def, buffer, 512, m_file);
    }
    // At most 511 characters, through the language map.
    CString Text(LPCTSTR key, LPCTSTR def) const
    {
        TCHAR buffer[512];
        ReadProfileValue(m_section, key, def, buffer, 512, m_file);
        return buffer;
    }
    // "%d %d %d %d" of the saved main window rectangle.
    bool Rect(LPCTSTR key, int (&v)[4]) const
    {
        // A missing key gives an empty text, for which sscanf returns EOF and the result is false.
        // With "10 20 30" the first three elements are written and the result is still false, so
        // callers may use v only after true.
        const CStringA text = qel::WideToAnsi(Text(key, _T("")));
        return std::sscanf(text.GetString(), "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]) == 4;
    }

private:
    LPCTSTR m_file;
    LPCTSTR m_section;
};

// The up to four comma-separated numbers of a quick-key increment text, as
// "%lf,%lf,%lf,%lf" reads them: reading stops at the first piece that is no
// number, and the values from there on keep what they held.
template <class T> void ParseFour(const CString& text, T (&values)[4])
{
    // rest and piece only point into this narrow copy, so it has to stay alive until the loop is
    // done.
    const CStringA narrow = qel::WideToAnsi(text);
    std::string_view rest(narrow.GetString());
    for (T& value : values) {
        // Without a further comma the search gives npos, and substr then takes all that is left as
        // the last piece.
        const std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        const std::size_t start = piece.find_first_not_of(" \t");
        // An empty or blank piece ends the parse as well: "5,,7" sets the first value to 5 and
        // leaves the other three alone, even though a number follows later.
        if (start == std::string_view::npos)
            return;
        piece.remove_prefix(start);
        // Only the first character decides whether the piece counts as a number; the rest of it is
        // left to ParseInt or ParseDouble. For example "0.01,0.05,x,1" sets two values and never
        // looks at the final 1.
        const char c = piece[0];
        const bool number = (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
        if (!number)
            return;
        // The choice is made at compile time: an int array goes through ParseInt, and an array of
        // another type takes the ParseDouble result.
        if constexpr (std::is_same_v<T, int>)
            value = ParseInt(piece);
        else
            value = ParseDouble(piece);
        if (comma == std::string_view::npos)
            return;
        // Steps over the comma too. After a trailing comma rest is empty, and the blank test of
        // the next round ends the parse.
        rest.remove_prefix(comma + 1);
    }
}

} // namespace

// Sets up what must hold before a load: tab order entries marked -1, caption colours, the group
// colours and the sizes of the maps. No settings file is read here, so the options of LoadGeneral
// get their stored values only once that has run.
CSettings::CSettings()
{
    for (auto& entry : LevelOneTabOrder)
        entry[0] = entry[1] = -1;
    for (auto& entry : LevelTwoTabOrder)
        entry[0] = entry[1] = -1;
    // Both caption colours are taken from the system once, at construction; LoadGeneral does not
    // read them again.
    ActiveColor = GetSysColor(COLOR_ACTIVECAPTION);
    InactiveColor = GetSysColor(COLOR_INACTIVECAPTION);
    // The window group pool: each colour is also the number of its group.
    static const COLORREF pool[WindowGroupCount] = {
        RGB(255, 255, 64), RGB(64, 255, 64), RGB(64, 255, 255), RGB(255, 64, 64), RGB(128, 128, 255),
        RGB(255, 64, 255), RGB(255, 128, 32), RGB(32, 128, 255), RGB(128, 128, 32), RGB(32, 128, 32),
        RGB(32, 128, 128), RGB(128, 32, 32), RGB(64, 64, 128), RGB(128, 32, 128), RGB(128, 64, 16),
        RGB(16, 64, 128), RGB(115, 115, 115), RGB(230, 230, 230), RGB(212, 212, 53), RGB(53, 212, 53),
        RGB(53, 212, 212), RGB(212, 53, 53), RGB(106, 106, 212), RGB(212, 53, 212), RGB(212, 106, 26),
        RGB(26, 106, 212), RGB(170, 170, 42), RGB(42, 170, 42), RGB(42, 170, 170), RGB(170, 42, 42),
        RGB(85, 85, 170), RGB(170, 42, 170), RGB(170, 85, 21), RGB(21, 85, 170), RGB(32, 255, 128),
        RGB(16, 128, 64)};
    // Since a colour doubles as its group's number, the pool must hold no duplicates. A pool with
    // fewer entries than WindowGroupCount would still compile, but be filled up with zeros, giving
    // several groups the same black and the same number.
    std::copy(std::begin(pool), std::end(pool), std::begin(WindowGroups));
    // The table sizes are primes, which spreads the keys better over the buckets, and are set
    // while the maps are still empty, because an MFC map must be sized before its first entry goes
    // in.
    AcctAliases.InitHashTable(1201);
    DestMap.InitHashTable(31);
    FeeMap.InitHashTable(127);
}

// The lists, swipe maps, fees and quote server entries are emptied by explicit calls while the
// object is still whole. AcctAliases and DestMap get no call here and are left to their own
// destructors.
CSettings::~CSettings()
{
    ClearMultiLists();
    ClearSwipeLists();
    ClearSwipeDestMaps();
    ClearFees();
    ClearQuoteServerEntries();
}

// The result is a reference and so needs no null test by callers. Without a Host, all CSettings
// objects share the one static default host. Host is looked at on each call, so one that is set
// later counts from the next call on; LoadGeneral, however, keeps the host it got at its start.
CSettingsHost& CSettings::Hosted() const
{
    static CSettingsHost defaults;
    return Host ? *Host : defaults;
}

CString CSettings::LastIni() const { return Hosted().LastStateIni(); }

// Two readers walk through the sections: r over the last-state file and global over the
// program-wide one. Each stays in the section last given to In, so every detour for a borrowed key
// is followed by a return. Leave one out and the keys after it are looked up in the wrong section,
// where they quietly come back as defaults or as a namesake's value. The steps can be run again on
// the same object; only the country code is held to the first run.
void CSettings::LoadGeneral(bool applyPlacement)
{
    CSettingsHost& host = Hosted();
    const CString lastIni = LastIni();
    CReader r(lastIni, _T("Dravon"));

    // 1. The main frame's placement and bars.
    if (applyPlacement) {
        int saved[4];
        // saved has no initial values and is used only when all four numbers were read. Without a
        // usable rectangle the frame is not placed at all, while the bar state is applied in
        // either case.
        if (r.Rect(_T("WindowPos"), saved))
            host.PlaceMainFrame(saved[0], saved[1], saved[2], saved[3]);
        host.ApplyBarState();
    }

    // 2. Section "General" with the notification boxes of "OES-Misc".
    r.In(_T("General"));
    ShowLastTick = r.Flag(_T("ShowLastTick"), 1);
    SymAutoComplete = r.Flag(_T("SymAutoComplete"), 1);
    MinPrecision = r.Flag(_T("MinPrecision"), 0);
    SymOnLeft = r.Flag(_T("SymOnLeft"), 0);
    BringToFront = r.Flag(_T("BringToFront"), 0);
    MainWndCtrl = r.Flag(_T("MainWndCtrl"), 1);
    SnapPos = r.Flag(_T("SnapPos"), 0);
    SizeHundreds = r.Flag(_T("SizeHundreds"), 1);
    VolThousands = r.Flag(_T("VolThousands"), 1);
    Parentheses = r.Flag(_T("Parentheses"), 0);
    MailSound = r.Flag(_T("MailSound"), 0);
    MailPopup = r.Flag(_T("MailPopup"), 0);
    MailBeep = r.Flag(_T("MailBeep"), 0);
    TradeSound = r.Flag(_T("TradeSound"), 0);
    TradePopup = r.Flag(_T("TradePopup"), 0);
    TradeBeep = r.Flag(_T("TradeBeep"), 0);
    RejectSound = r.Flag(_T("RejectSound"), 0);
    // The box option lives in another section than its sound and beep and defaults to on where
    // they default to off. The next line takes the reader back to "General"; AcctStatusBox below
    // follows the same pattern.
    RejectBox = r.In(_T("OES-Misc")).Flag(_T("RejectBox"), 1);
    r.In(_T("General"));
    RejectBeep = r.Flag(_T("RejectBeep"), 0);
    DeskSound = r.Flag(_T("DeskSound"), 0);
    DeskBox = r.Flag(_T("DeskBox"), 0);
    DeskBeep = r.Flag(_T("DeskBeep"), 0);
    UnrealPrice = r.Int(_T("UnrealPrice"), 2);
    // A stored 0 is turned into 2 before the two following reads use UnrealPrice as their default.
    // With UnrealPrice=0 and no other key, all three values therefore end up as 2. A 0 stored
    // under UnrealPrePost or UnrealPost itself is kept.
    if (UnrealPrice == 0)
        UnrealPrice = 2;
    UnrealPrePost = r.Int(_T("UnrealPrePost"), UnrealPrice);
    // The defaults form a chain: with UnrealPrePost=3 and no UnrealPost key this becomes 3,
    // whatever UnrealPrice holds. UnrealOpt stands outside the chain with its own default of 1.
    UnrealPost = r.Int(_T("UnrealPost"), UnrealPrePost);
    UnrealOpt = r.Int(_T("UnrealOpt"), 1);
    VolThreshold = static_cast<UINT>(r.Int(_T("VolThreshold"), 1000000));
    PrePostTrades = r.Flag(_T("PrePostTrades"), 1);
    ClickDrag = r.Int(_T("ClickDrag"), 0);
    OeWnd = r.Int(_T("OeWnd"), 0);
    // Negative values fall back to 0, so OeWnd is never below zero after a load.
    if (OeWnd < 0)
        OeWnd = 0;
    RowHilite = r.Int(_T("RowHilite"), 0);
    ExitConfirm = r.Flag(_T("ExitConfirm"), 1);
    ExitCfrmCond = r.Int(_T("ExitCfrmCond"), 0);
    Precision = r.Int(_T("Precision"), 2);
    AvgPricePrec = r.Int(_T("AvgPricePrec"), 4);
    UnrealNoQuote = r.Flag(_T("UnrealNoQuote"), 0);
    // The host can only force this on: if Tamberlyn() is true the option is true even with a
    // stored 0, and otherwise the stored value counts.
    NoOutsideLast = r.Flag(_T("NoOutsideLast"), 0) || host.Tamberlyn();
    ServerIntRates = r.Flag(_T("ServerIntRates"), 1);
    GreekModel = r.Int(_T("GreekModel"), 0);
    BinomSteps = r.Int(_T("BinomSteps"), 30);
    OppDailyPnl = r.Int(_T("OppDailyPnl"), 0);
    L1OddLotTrades = r.Flag(_T("L1OddLotTrades"), 1);
    L2Aggregate = r.Flag(_T("L2Aggregate"), 0);
    SaveExitLayout = r.Flag(_T("SaveExitLayout"), 0);
    AcctStatusSound = r.Flag(_T("AcctStatusSound"), 0);
    AcctStatusBox = r.In(_T("OES-Misc")).Flag(_T("AcctStatusBox"), 1);
    r.In(_T("General"));
    AcctStatusBeep = r.Flag(_T("AcctStatusBeep"), 0);
    Decimals = r.In(_T("Dravon")).Flag(_T("Decimals"), 1);
    r.In(_T("General"));
    AutoExit = r.Flag(_T("AutoExit"), 0);
    // The narrow string is a temporary that lives to the end of the whole statement, so the
    // pointer passed to TimeStringToTime stays valid for the call.
    ExitTime = CTime(TimeStringToTime(qel::WideToAnsi(r.Text(_T("ExitTime"), _T("170000"))).GetString()));
    LinksConverted = r.Flag(_T("LinksConverted"), 0);
    BreakOpgHourBar = r.Flag(_T("BreakOpgHourBar"), 1);
    VolType = r.Int(_T("VolType"), 1);
    Volatility = r.Double(_T("Volatility"), 0);
    // Live quote-related position values stay off in a manager station.
    RealTime = r.In(_T("PositionSummary-0")).Flag(_T("RealTime"), 0) && !host.ManagerFlag();
    r.In(_T("General"));
    MsgWavFile = r.Text(_T("MsgWavFile"), _T(""));
    TradeWavFile = r.Text(_T("TradeWavFile"), _T(""));
    RejectWavFile = r.Text(_T("RejectWavFile"), _T(""));
    DeskWavFile = r.Text(_T("DeskWavFile"), _T(""));
    AcctStatusWavFile = r.Text(_T("AcctStatusWavFile"), _T(""));
    MarketOpenSounds = r.Int(_T("MarketOpenSounds"), 1);
    MarketCloseSounds = r.Int(_T("MarketCloseSounds"), 1);
    MarketOpenWavFile = r.Text(_T("MarketOpenWavFile"), _T(""));
    MarketCloseWavFile = r.Text(_T("MarketCloseWavFile"), _T(""));

    // 3. Account aliases.
    LoadAccountAliases();

    // 4. Program-wide keys; the country code only at the first load.
    CReader global(GlobalIni, _T("General"));
    // The manager flag only supplies the default, and a stored key overrides it in both
    // directions. The outer test reduces the result to 0 or 1, so a stored 5 becomes 1.
    ClassicMode = global.Int(_T("ClassicMode"), host.ManagerFlag() ? 1 : 0) != 0 ? 1 : 0;
    Delimiter = global.Text(_T("Delimiter"), _T(","));
    // A stored 0 or negative number is raised to 1, while a missing key gives 100000.
    HubMaxClientKeys = std::max(1, global.Int(_T("HubMaxClientKeys"), 100000));
    HeadlineHost = global.Text(_T("HeadlineHost"), _T(""));
    // Later loads leave CountryCode as it is, even when the file has changed in the meantime. The
    // flag is cleared even if the key was missing and the text came back as the default.
    if (m_pendingCountryCode) {
        CountryCode = global.Text(_T("CountryCode"), _T(""));
        m_pendingCountryCode = false;
    }

    // 5. "OES-Misc".
    r.In(_T("OES-Misc"));
    OrderAge = r.Int(_T("OrderAge"), 270);
    OrderAgeAmex = r.Int(_T("OrderAgeAmex"), 90);
    AlertBox = r.Flag(_T("AlertBox"), 0);
    PriceChangeBox = r.Flag(_T("PriceChangeBox"), 1);
    DisableSimLinking = r.Flag(_T("DisableSimLinking"), 0);
    OpenSellsBox = r.Flag(_T("OpenSellsBox"), 0);
    TransmitKey = r.Flag(_T("TransmitKey"), 1);
    TransmitKeySym = r.Flag(_T("TransmitKeySym"), 0);
    EnterXmit = r.Flag(_T("EnterXmit"), 0);
    EnterXmitSymbol = r.Flag(_T("EnterXmitSymbol"), 0);
    RoundUp = r.Flag(_T("RoundUp"), 0);
    OrderConfirm = r.Flag(_T("OrderConfirm"), 0);
    PriceWarnConfirm = r.Flag(_T("PriceWarnConfirm"), 1);
    LastPriceConfirm = r.Flag(_T("LastPriceConfirm"), 0);
    // PriceWarnConfirm has to be read before this line: its bool is passed as the default 0 or 1,
    // and reading the twin first would pick up the value from before this load.
    PriceWarnConfirmOpt = r.Flag(_T("PriceWarnConfirmOpt"), PriceWarnConfirm);
    PriceWarnSpread = r.Flag(_T("PriceWarnSpread"), 0);
    LastPriceConfirmOpt = r.Flag(_T("LastPriceConfirmOpt"), LastPriceConfirm);
    NumPadQty = r.Flag(_T("NumPadQty"), 0);
    // This one key belongs to "OES-LevelTwo", so the reader goes there and straight back.
    CxlSeqLifo = r.In(_T("OES-LevelTwo")).Flag(_T("CxlSeqLifo"), 1);
    r.In(_T("OES-Misc"));
    CxlBox = r.Flag(_T("CxlBox"), 1);
    QuickOeQty = r.Flag(_T("QuickOeQty"), 0);
    AlphaSym = r.Flag(_T("AlphaSym"), 0);
    QtyShortcuts = r.Flag(_T("QtyShortcuts"), 1);
    CxlConfirm = r.Flag(_T("CxlConfirm"), 0);
    StatusConfirm = r.Flag(_T("StatusConfirm"), 0);
    BelowBid = r.Double(_T("BelowBid"), 0);
    AboveAsk = r.Double(_T("AboveAsk"), 0);
    AwayFromLast = r.Double(_T("AwayFromLast"), 0);
    // The twin follows only while its own key is missing. With BelowBid=0.5 and no BelowBidOpt
    // both become 0.5, but a stored BelowBidOpt=0 counts as a value and gives 0.
    BelowBidOpt = r.Double(_T("BelowBidOpt"), BelowBid);
    AboveAskOpt = r.Double(_T("AboveAskOpt"), AboveAsk);
    AwayFromLastOpt = r.Double(_T("AwayFromLastOpt"), AwayFromLast);
    MultiCxlConfirm = r.Flag(_T("MultiCxlConfirm"), 1);
    SwipeBox = r.Flag(_T("SwipeBox"), 0);
    AcctInTitle = r.Flag(_T("AcctInTitle"), 0);
    SwipeSuppress = r.Flag(_T("SwipeSuppress"), 1);
    TradeMaintCfrm = r.Flag(_T("TradeMaintCfrm"), 0);
    HkRepeatBox = r.Flag(_T("HkRepeatBox"), 1);
    // When Norcastle() is true the option is off and the stored key is not even read, the reverse
    // of NoOutsideLast, which its host test forces on.
    DayToExt = host.Norcastle() ? false : r.Flag(_T("DayToExt"), 0);
    BidUnit = r.Int(_T("BidUnit"), 0);
    AskUnit = r.Int(_T("AskUnit"), 0);
    LastUnit = r.Int(_T("LastUnit"), 0);
    BidUnitOpt = r.Int(_T("BidUnitOpt"), BidUnit);
    AskUnitOpt = r.Int(_T("AskUnitOpt"), AskUnit);
    LastUnitOpt = r.Int(_T("LastUnitOpt"), LastUnit);
    AhRoundLots = r.Flag(_T("AhRoundLots"), 1);
    PosDeltaTol = r.Int(_T("PosDeltaTol"), 100);
    TasLinkOptionsSym = r.Flag(_T("TasLinkOptionsSym"), 0);
    OcoPartFill = r.Int(_T("OcoPartFill"), 0);
    SubPennyAdjust = r.Flag(_T("SubPennyAdjust"), 0);
    CxlAllByTrader = r.Flag(_T("CxlAllByTrader"), 0);
    EnableMultOverCfrm = r.Flag(_T("EnableMultOverCfrm"), 0);
    EnableDeltaOverCfrm = r.Flag(_T("EnableDeltaOverCfrm"), 0);
    MultOverCfrm = r.Double(_T("MultOverCfrm"), 0);
    DeltaOverCfrm = r.Double(_T("DeltaOverCfrm"), 0);
    ActiveBorder = r.Flag(_T("ActiveBorder"), 0);
    ActiveBorderColor = r.Color(_T("ActiveBorderColor"), _T("255 255 64"));
    AutoLocate = r.Flag(_T("AutoLocate"), 0);
    AutoLocateCost = r.Double(_T("AutoLocateCost"), 0);
    AutoLocateDest = r.Text(_T("AutoLocateDest"), _T(""));
    DefLocateBroker = r.Text(_T("DefLocateBroker"), _T(""));
    // global is not put back to "General" after this; each later block that uses it names its own
    // section first.
    global.In(_T("OES-Misc"));
    DefSwipe = global.Text(_T("DefSwipe"), _T(""));
    DefSwipeOpt = global.Text(_T("DefSwipeOpt"), _T(""));

    // 6. The data files.
    LoadSwipeLists();
    LoadMultiLists();
    // Stays ahead of LoadFees, so that the fees are loaded from whatever state the conversion
    // leaves behind.
    ConvertFeeSettings();
    LoadFees();
    LoadIntRates();
    LoadListExchInfo();

    // 7. "OES-General".
    MultiCoverConfirm = r.In(_T("OES-Misc"))
                            .Flag(_T("MultiCoverConfirm"), CReader(lastIni, _T("PositionSummary-0")).Flag(_T("CoverConfirm"), 1));
    // The value just read went through "OES-Misc", so the section has to be set here before the
    // quantities and prices.
    r.In(_T("OES-General"));
    SoftLmt = r.Int(_T("SoftLmt"), 10000);
    SoftLmtOpt = r.Int(_T("SoftLmtOpt"), SoftLmt);
    QtyInc = r.Int(_T("QtyInc"), 100);
    OptQtyInc = r.Int(_T("OptQtyInc"), 1);
    AcctByPos = r.Int(_T("AcctByPos"), -1);
    QtyToOpen = r.Int(_T("QtyToOpen"), 1000);
    // The default is the opening quantity with its sign turned: 1000 gives -1000, and a stored
    // QtyToOpen of 500 gives -500. QtyToInc on the next line takes the same quantity with its sign
    // unchanged.
    QtyToClose = r.Int(_T("QtyToClose"), -QtyToOpen);
    QtyToInc = r.Int(_T("QtyToInc"), QtyToOpen);
    BuyStp = r.Int(_T("BuyStp"), 0);
    SellStp = r.Int(_T("SellStp"), 0);
    BuyStpPre = r.Int(_T("BuyStpPre"), BuyStp);
    SellStpPre = r.Int(_T("SellStpPre"), SellStp);
    Propagate = r.Flag(_T("Propagate"), 1);
    QtyIsClose = r.Flag(_T("QtyIsClose"), 0);
    PriceAsNum = r.Flag(_T("PriceAsNum"), 1);
    PriceDef = r.Flag(_T("PriceDef"), 1);
    QtyPerSym = r.Flag(_T("QtyPerSym"), 0);
    BuyInc = r.Double(_T("BuyInc"), 0);
    SellInc = r.Double(_T("SellInc"), 0);
    // The three trailing values are kept in "OES-Misc", in the middle of the "OES-General" keys;
    // the reader returns there right after them.
    r.In(_T("OES-Misc"));
    TrailAmt = r.Double(_T("TrailAmt"), 1);
    TrailInc = r.Double(_T("TrailInc"), 0.25);
    AutoTstp = r.Flag(_T("AutoTstp"), 0);
    r.In(_T("OES-General"));
    PriceInc = r.Double(_T("PriceInc"), 0.01);
    PriceIncLR = r.Double(_T("PriceIncLR"), 0);
    PriceIncShift = r.Double(_T("PriceIncShift"), 0);
    PriceIncLRShift = r.Double(_T("PriceIncLRShift"), 0);
    OptPriceInc = r.Double(_T("OptPriceInc"), 0.05);
    OptPriceIncLR = r.Double(_T("OptPriceIncLR"), 0);
    OptPriceIncShift = r.Double(_T("OptPriceIncShift"), 0);
    OptPriceIncLRShift = r.Double(_T("OptPriceIncLRShift"), 0);
    // BuyInc and SellInc were read above, before the detour, and serve here as the defaults of
    // their Pre twins.
    BuyIncPre = r.Double(_T("BuyIncPre"), BuyInc);
    SellIncPre = r.Double(_T("SellIncPre"), SellInc);
    // A stored TakeJoin wins, then TakeBidAsk from DefIni, then 1. The default is an argument, so
    // DefIni is read on each load, needed or not. Using a separate reader for it leaves r in its
    // section.
    TakeJoin = r.Flag(_T("TakeJoin"), CReader(DefIni, _T("LevelTwo-0")).Flag(_T("TakeBidAsk"), 1));
    FlatPrice = r.Text(_T("FlatPrice"), LoadResString(SettingsIds::Long));
    // The defaults are resource texts and not fixed literals: a buy starts from the ask text and a
    // sell from the bid text. The Pre twins below then copy whatever was read here.
    BuyPrice = r.Text(_T("BuyPrice"), LoadResString(SettingsIds::Ask));
    SellPrice = r.Text(_T("SellPrice"), LoadResString(SettingsIds::Bid));
    BuyPricePre = r.Text(_T("BuyPricePre"), BuyPrice);
    SellPricePre = r.Text(_T("SellPricePre"), SellPrice);

    // 8. The order windows' sections.
    LoadLevelOneTabOrder();
    // Key names such as AfterAction, AfterFocus, PosChg and SymAcctChg recur in the sections of
    // the four order windows with defaults of their own. AfterAction, for one, defaults to 1 here,
    // to 3 in "OES-LevelTwo" and to 2 in "OES-Ooe", so a block moved without its In call would
    // load another window's choice.
    r.In(_T("OES-LevelOne"));
    LevelOneClearAction = r.Int(_T("ClearAction"), 0);
    LevelOneAfterAction = r.Int(_T("AfterAction"), 1);
    LevelOneAfterFocus = r.Int(_T("AfterFocus"), 0);
    LevelOnePosChg = r.Int(_T("PosChg"), 1);
    LevelOneSymAcctChg = r.Int(_T("SymAcctChg"), 0);
    LevelOneOpenTasChart = r.Flag(_T("OpenTasChart"), 0);
    LevelOneAutoLink = r.Flag(_T("AutoLink"), 0);
    LevelOneColorCtrls = r.Flag(_T("ColorCtrls"), 1);
    LoadLevelTwoTabOrder();
    LoadRoutes();
    r.In(_T("OES-LevelTwo"));
    LevelTwoClearAction = r.Int(_T("ClearAction"), 1);
    LevelTwoAfterAction = r.Int(_T("AfterAction"), 3);
    LevelTwoAfterFocus = r.Int(_T("AfterFocus"), 0);
    LevelTwoPosChg = r.Int(_T("PosChg"), 0);
    LevelTwoSymAcctChg = r.Int(_T("SymAcctChg"), 0);
    LevelTwoRouteType = r.Int(_T("RouteType"), 0);
    LevelTwoDoubleClickAct = r.Int(_T("DoubleClickAct"), 0);
    LevelTwoOpenTasChart = r.Flag(_T("OpenTasChart"), 0);
    LevelTwoAutoLink = r.Flag(_T("AutoLink"), 0);
    LevelTwoDisableButtons = r.Flag(_T("DisableButtons"), 0);
    LevelTwoDisablePrices = r.Flag(_T("DisablePrices"), 0);
    LevelTwoLeftAlignVol = r.Flag(_T("LeftAlignVol"), 0);
    LevelTwoPctChange = r.Flag(_T("PctChange"), 0);
    LevelTwoDisableSides = r.Flag(_T("DisableSides"), 0);
    LevelTwoDisableQty = r.Flag(_T("DisableQty"), 1);
    LevelTwoL1Click = r.Flag(_T("L1Click"), 0);
    LevelTwoLevelTwoBBO = r.Flag(_T("LevelTwoBBO"), 0);
    LevelTwoPriceByDest = r.Flag(_T("PriceByDest"), 0);
    LevelTwoRmvWhenOpen = r.Flag(_T("RmvWhenOpen"), 0);
    LevelTwoBboWithBooks = r.Flag(_T("BboWithBooks"), 0);
    LevelTwoRoundBidAskPrice = r.Flag(_T("RoundBidAskPrice"), 0);
    LevelTwoDisplayOpenBidAsk = r.Flag(_T("DisplayOpenBidAsk"), 0);
    LevelTwoRoundMixedLots = r.Flag(_T("RoundMixedLots"), 0);
    LevelTwoExemptBtn = r.Flag(_T("ExemptBtn"), 0);
    LevelTwoBuyOnLeft = r.Flag(_T("BuyOnLeft"), 0);
    LevelTwoSizeHundreds = r.Flag(_T("SizeHundreds"), 1);
    LevelTwoTraderOrders = r.Flag(_T("TraderOrders"), 0);
    LevelTwoL2AtTop = r.Flag(_T("L2AtTop"), 0);
    LevelTwoTextTips = r.Flag(_T("TextTips"), 1);
    LevelTwoFullBrazil = r.Flag(_T("FullBrazil"), 0);
    LevelTwoMdxBack = r.Color(_T("MdxBack"), _T("0 0 0"));
    LevelTwoMdxText = r.Color(_T("MdxText"), _T("255 255 0"));
    LevelTwoBestBack = r.Color(_T("BestBack"), _T("0 64 128"));
    LevelTwoBestText = r.Color(_T("BestText"), _T("255 255 255"));
    BookPrefix = r.Text(_T("BookPrefix"), _T(""));
    BookSuffix = r.Text(_T("BookSuffix"), _T(""));

    // The AfterAction default in this block is worked out from another key: no AfterPrefill or a
    // nonzero one gives 3, AfterPrefill=0 gives 2, and a stored AfterAction overrides both.
    r.In(_T("OES-Foe"));
    FoeLeftClick = r.Int(_T("LeftClick"), 1);
    FoeLastSzDisplay = r.Int(_T("LastSzDisplay"), 1);
    FoeDomeConfirm = r.Flag(_T("DomeConfirm"), 0);
    FoeCursorClick = r.Flag(_T("CursorClick"), 1);
    FoeDisplayOrders = r.Flag(_T("DisplayOrders"), 0);
    FoeMineCxl = r.Flag(_T("MineCxl"), 1);
    FoePriceRecenter = r.Flag(_T("PriceRecenter"), 1);
    FoeRClickCursor = r.Flag(_T("RClickCursor"), 0);
    FoeDefQty = r.Int(_T("DefQty"), 1);
    // AfterPrefill is an older key, read only for this default.
    FoeAfterAction = r.Int(_T("AfterAction"), r.Flag(_T("AfterPrefill"), 1) ? 3 : 2);
    FoeAfterFocus = r.Int(_T("AfterFocus"), 0);
    FoePosChg = r.Int(_T("PosChg"), 1);
    FoeSymAcctChg = r.Int(_T("SymAcctChg"), 0);

    r.In(_T("OES-Ooe"));
    OoeClearAction = r.Int(_T("ClearAction"), 1);
    OoeAfterAction = r.Int(_T("AfterAction"), 2);
    OoeAfterFocus = r.Int(_T("AfterFocus"), 0);
    OoePosChg = r.Int(_T("PosChg"), 1);
    OoeSymAcctChg = r.Int(_T("SymAcctChg"), 0);
    OoeDefQty = r.Int(_T("DefQty"), 1);
    OoeRouteType = r.Int(_T("RouteType"), 0);
    OoeUsePosAsDefQty = r.Flag(_T("UsePosAsDefQty"), 0);
    OoeClickUseDest = r.Flag(_T("ClickUseDest"), 0);
    OoeClickUsePrice = r.Flag(_T("ClickUsePrice"), 0);
    OoeClickUseQty = r.Flag(_T("ClickUseQty"), 0);
    OoeClickUseQtyClicked = r.Flag(_T("ClickUseQtyClicked"), 0);
    OoeExchCode = r.Flag(_T("ExchCode"), 0);
    OoeSellOnLeft = r.Flag(_T("SellOnLeft"), 0);
    OoeExchView = r.Flag(_T("ExchView"), 0);
    OoeSortAlphabetical = r.Flag(_T("SortAlphabetical"), 0);
    OoeIncludeOrders = r.Flag(_T("IncludeOrders"), 0);
    OoeHiliteOrders = r.Flag(_T("HiliteOrders"), 0);
    OoeHiliteBorder = r.Flag(_T("HiliteBorder"), 0);
    OoeOrderBack = r.Color(_T("OrderBack"), _T("0 128 0"));
    OoeOrderText = r.Color(_T("OrderText"), _T("255 255 255"));
    OoeHiliteBorderClr = r.Color(_T("HiliteBorderClr"), _T("0 0 255"));
    OoeButtonHilite = r.Int(_T("ButtonHilite"), 3);
    OoeOpenTas = r.Flag(_T("OpenTas"), 0);
    OoeAutoLink = r.Flag(_T("AutoLink"), 0);
    OoePrefillOpenClose = r.Flag(_T("PrefillOpenClose"), 1);
    OoeShowZeroBid = r.Flag(_T("ShowZeroBid"), 1);
    OoeShowZeroAsk = r.Flag(_T("ShowZeroAsk"), 1);
    // Reduced to 0 or 1, so a stored 7 becomes 1, although the field is filled from an integer
    // key.
    OoePriceDef = r.Int(_T("PriceDef"), 0) != 0 ? 1 : 0;
    // These increments and stop types have fixed defaults of 0 and do not follow the BuyInc,
    // SellInc, BuyStp and SellStp loaded from "OES-General", unlike the "Opt" twins.
    OoeBuyInc = r.Double(_T("BuyInc"), 0);
    OoeSellInc = r.Double(_T("SellInc"), 0);
    OoeBuyStp = r.Int(_T("BuyStp"), 0);
    OoeSellStp = r.Int(_T("SellStp"), 0);
    OoeBuyPrice = r.Text(_T("BuyPrice"), LoadResString(SettingsIds::Ask));
    OoeSellPrice = r.Text(_T("SellPrice"), LoadResString(SettingsIds::Bid));
    OoeCovered = r.Text(_T("Covered"), LoadResString(SettingsIds::Uncovered));
    OoeJoinTake = r.Text(_T("JoinTake"), LoadResString(SettingsIds::Takes));

    // The basket columns are kept as text, including those with numeric defaults such as "1.00"
    // and "100"; nothing is parsed or range-checked at this point.
    r.In(_T("OES-Basket"));
    BasketSym = r.Text(_T("Sym"), _T(""));
    BasketSide = r.Text(_T("Side"), _T(""));
    BasketAcct = r.Text(_T("Acct"), _T(""));
    BasketDest = r.Text(_T("Dest"), _T(""));
    BasketPrice = r.Text(_T("Price"), _T(""));
    BasketTif = r.Text(_T("Tif"), _T(""));
    BasketMult = r.Text(_T("Mult"), _T("1.00"));
    BasketDelta = r.Text(_T("Delta"), _T("100"));
    BasketStopPrice = r.Text(_T("StopPrice"), _T(""));
    BasketRound = r.Text(_T("Round"), _T("1"));
    BasketQty = r.Text(_T("Qty"), _T("1"));
    BasketPriceType = r.Text(_T("PriceType"), _T(""));
    QuoteBaskets = r.Flag(_T("QuoteBaskets"), 0);

    // Read before LoadDestMap, so that the option already has its new value while the destinations
    // are loaded.
    HideDests = r.In(_T("OES-Dests")).Flag(_T("HideDests"), 0);
    LoadDestMap();
    r.In(_T("OES-QuickOE"));
    QuickOEAutoEnable = r.Flag(_T("AutoEnable"), 0);
    QuickOEExactQty = r.Flag(_T("ExactQty"), 0);
    QuickOEShiftThousands = r.Flag(_T("ShiftThousands"), 0);
    QuickOEAltDisplayQty = r.Flag(_T("AltDisplayQty"), 0);
    QuickOEAppendZero = r.Flag(_T("AppendZero"), 1);
    QuickOEQtyUnits = r.Int(_T("QtyUnits"), 0);
    LoadOrderEntryLists();

    global.In(_T("OES-QuickKeys"));
    char increment[32];
    FormatDouble(increment, PriceInc, 12);
    // With PriceInc at 0.01 a missing key gives {0.01, 0, 0, 0}, which is why PriceInc must be
    // loaded by now. The default covers a missing key only: a stored "0.05" sets just the first
    // element, and the other three keep what they held before.
    ParseFour(global.Text(_T("PriceIncs"), CString(increment) + _T(",0,0,0")), PriceIncs);
    CString quantity;
    quantity.Format(_T("%d,0,0,0"), QtyInc);
    // The same rule with whole numbers: QtyInc at 100 gives {100, 0, 0, 0} when the key is
    // missing.
    ParseFour(global.Text(_T("QtyIncs"), quantity), QtyIncs);

    r.In(_T("OES-HotKeys"));
    // Enable and LevelOne are the switches of the "OES-HotKeys" section, despite their general
    // names.
    Enable = r.Flag(_T("Enable"), 0);
    LevelOne = r.Flag(_T("LevelOne"), 0);
    // The two modes are handed to the host and not stored in this object. C++ does not fix which
    // argument is read first, which does no harm, as both come from the same section.
    host.SetHotKeyModes(r.Int(_T("Mode"), 2), r.Int(_T("Override"), 1));

    // 9. Reports, desk orders, risk display, allocation.
    r.In(_T("Reports"));
    MlpccExCompany = r.Text(_T("MlpccExCompany"), _T("Corrivale Exercise"));
    MlpccExExecFirm = r.Text(_T("MlpccExExecFirm"), _T(""));
    r.In(_T("OES-Desk"));
    DeskEnforceQty = r.Flag(_T("EnforceQty"), 0);
    DeskQtyWarning = r.Flag(_T("QtyWarning"), 0);
    DeskEnforcePrice = r.Flag(_T("EnforcePrice"), 0);
    DeskShowOrders = r.Flag(_T("ShowOrders"), 1);
    DeskL2ShowOrders = r.Flag(_T("L2ShowOrders"), 1);
    DeskDragQty = r.Int(_T("DragQty"), 0);
    r.In(_T("OES-RM"));
    BpWarningLevel = r.Int(_T("BpWarningLevel"), 70);
    BpCriticalLevel = r.Int(_T("BpCriticalLevel"), 90);
    // From here to the end the values are program-wide and come from GlobalIni, so they do not
    // change with the last-state file.
    global.In(_T("Allocation"));
    AllocOldClear = global.Flag(_T("AllocOldClear"), 0);
    AllocNewClear = global.Flag(_T("AllocNewClear"), 1);
    AllocNonClear = global.Flag(_T("AllocNonClear"), 0);
    AllocEnforceTotalQty = global.Flag(_T("AllocEnforceTotalQty"), 1);
    AllocAutoBuyToCvr = global.Flag(_T("AllocAutoBuyToCvr"), 1);
    Template = global.Text(_T("Template"), _T(""));
}
