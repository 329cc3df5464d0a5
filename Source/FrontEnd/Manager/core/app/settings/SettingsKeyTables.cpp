// The keys of the settings sheet's order-entry and quote pages, in the
// order the sheet writes them.
#include "FrontEnd/Manager/core/app/settings/SettingsPages.h"

namespace {

constexpr auto F = EKeyForm::Flag;
constexpr auto I = EKeyForm::Int;
constexpr auto D = EKeyForm::Double;
constexpr auto T = EKeyForm::Text;
constexpr auto C = EKeyForm::Colour;

#define QK(section, key, form, member, ...) CSettingsKey{_T(section), _T(key), form, &CSettings::member, ##__VA_ARGS__}
#define QX(section, key, form, conv) CSettingsKey{_T(section), _T(key), form, std::monostate{}, conv}

const CSettingsKey kEquities[] = {
    QK("OES-General", "QtyToClose", I, QtyToClose, EKeyConv::QtyToClose),
    QK("OES-General", "QtyToInc", I, QtyToInc),
    QK("OES-General", "QtyIsClose", F, QtyIsClose, EKeyConv::QtyIsClose),
    QK("OES-General", "QtyToOpen", I, QtyToOpen),
    QK("OES-General", "Propagate", F, Propagate),
    QK("OES-General", "BuyStp", I, BuyStp),
    QK("OES-General", "SellStp", I, SellStp),
    QK("OES-General", "BuyStpPre", I, BuyStpPre),
    QK("OES-General", "SellStpPre", I, SellStpPre),
    QK("OES-General", "PriceAsNum", F, PriceAsNum),
    QK("OES-General", "PriceDef", F, PriceDef),
    QK("OES-General", "AcctByPos", I, AcctByPos, EKeyConv::CheckedSel),
    QK("OES-General", "TakeJoin", I, TakeJoin, EKeyConv::TakeJoin),
    QK("OES-General", "QtyPerSym", F, QtyPerSym),
    QK("OES-General", "FlatPrice", T, FlatPrice),
    QK("OES-General", "BuyInc", D, BuyInc),
    QK("OES-General", "SellInc", D, SellInc),
    QK("OES-General", "BuyIncPre", D, BuyIncPre),
    QK("OES-General", "SellIncPre", D, SellIncPre),
    QK("OES-General", "BuyPrice", T, BuyPrice),
    QK("OES-General", "SellPrice", T, SellPrice),
    QK("OES-General", "BuyPricePre", T, BuyPricePre),
    QK("OES-General", "SellPricePre", T, SellPricePre),
    QK("OES-Misc", "AutoTstp", F, AutoTstp),
    QK("OES-Misc", "TrailAmt", D, TrailAmt),
    QK("OES-Misc", "TrailInc", D, TrailInc),
    QK("OES-Misc", "DefLocateBroker", T, DefLocateBroker),
};

const CSettingsKey kHotKeys[] = {
    QK("OES-HotKeys", "Enable", F, Enable),
    QK("OES-HotKeys", "LevelOne", F, LevelOne),
    QX("OES-HotKeys", "Mode", I, EKeyConv::HotKeyMode),
    QX("OES-HotKeys", "Override", I, EKeyConv::HotKeyModeNo),
    QK("OES-LevelTwo", "CxlSeqLifo", F, CxlSeqLifo),
};

const CSettingsKey kLevelOne[] = {
    QK("OES-LevelOne", "ClearAction", I, LevelOneClearAction),
    QK("OES-LevelOne", "AfterAction", I, LevelOneAfterAction),
    QK("OES-LevelOne", "AfterFocus", I, LevelOneAfterFocus),
    QK("OES-LevelOne", "PosChg", I, LevelOnePosChg),
    QK("OES-LevelOne", "SymAcctChg", I, LevelOneSymAcctChg),
    QK("OES-LevelOne", "OpenTasChart", F, LevelOneOpenTasChart),
    QK("OES-LevelOne", "AutoLink", F, LevelOneAutoLink),
    QK("OES-LevelOne", "ColorCtrls", F, LevelOneColorCtrls),
};

const CSettingsKey kLevelTwo[] = {
    QK("OES-LevelTwo", "ClearAction", I, LevelTwoClearAction),
    QK("OES-LevelTwo", "AfterAction", I, LevelTwoAfterAction),
    QK("OES-LevelTwo", "AfterFocus", I, LevelTwoAfterFocus),
    QK("OES-LevelTwo", "PosChg", I, LevelTwoPosChg),
    QK("OES-LevelTwo", "SymAcctChg", I, LevelTwoSymAcctChg),
    QK("OES-LevelTwo", "DoubleClickAct", I, LevelTwoDoubleClickAct),
    QK("OES-LevelTwo", "OpenTasChart", F, LevelTwoOpenTasChart),
    QK("OES-LevelTwo", "AutoLink", F, LevelTwoAutoLink),
    QK("OES-LevelTwo", "RouteType", I, LevelTwoRouteType, EKeyConv::CheckedSel),
    QK("OES-LevelTwo", "DisableButtons", F, LevelTwoDisableButtons),
    QK("OES-LevelTwo", "DisablePrices", F, LevelTwoDisablePrices),
    QK("OES-LevelTwo", "LeftAlignVol", F, LevelTwoLeftAlignVol),
    QK("OES-LevelTwo", "PctChange", F, LevelTwoPctChange),
    QK("OES-LevelTwo", "DisableSides", F, LevelTwoDisableSides),
    QK("OES-LevelTwo", "DisableQty", F, LevelTwoDisableQty),
    QK("OES-LevelTwo", "L1Click", F, LevelTwoL1Click),
    QK("OES-LevelTwo", "LevelTwoBBO", F, LevelTwoLevelTwoBBO),
    QK("OES-LevelTwo", "PriceByDest", F, LevelTwoPriceByDest),
    QK("OES-LevelTwo", "RmvWhenOpen", F, LevelTwoRmvWhenOpen),
    QK("OES-LevelTwo", "BboWithBooks", F, LevelTwoBboWithBooks),
    QK("OES-LevelTwo", "RoundBidAskPrice", F, LevelTwoRoundBidAskPrice),
    QK("OES-LevelTwo", "DisplayOpenBidAsk", F, LevelTwoDisplayOpenBidAsk),
    QK("OES-LevelTwo", "RoundMixedLots", F, LevelTwoRoundMixedLots),
    QK("OES-LevelTwo", "ExemptBtn", F, LevelTwoExemptBtn),
    QK("OES-LevelTwo", "BuyOnLeft", F, LevelTwoBuyOnLeft),
    QK("OES-LevelTwo", "SizeHundreds", F, LevelTwoSizeHundreds),
    QK("OES-LevelTwo", "TraderOrders", F, LevelTwoTraderOrders),
    QK("OES-LevelTwo", "L2AtTop", F, LevelTwoL2AtTop),
    QK("OES-LevelTwo", "BookPrefix", T, BookPrefix),
    QK("OES-LevelTwo", "BookSuffix", T, BookSuffix),
    QK("OES-LevelTwo", "MdxBack", C, LevelTwoMdxBack),
    QK("OES-LevelTwo", "MdxText", C, LevelTwoMdxText),
    QK("OES-LevelTwo", "BestBack", C, LevelTwoBestBack),
    QK("OES-LevelTwo", "BestText", C, LevelTwoBestText),
};

const CSettingsKey kFutures[] = {
    QK("OES-Foe", "LeftClick", I, FoeLeftClick),
    QK("OES-Foe", "LastSzDisplay", I, FoeLastSzDisplay),
    QK("OES-Foe", "DomeConfirm", F, FoeDomeConfirm),
    QK("OES-Foe", "CursorClick", F, FoeCursorClick),
    QK("OES-Foe", "DisplayOrders", F, FoeDisplayOrders),
    QK("OES-Foe", "MineCxl", F, FoeMineCxl),
    QK("OES-Foe", "PriceRecenter", F, FoePriceRecenter),
    QK("OES-Foe", "RClickCursor", F, FoeRClickCursor),
    QK("OES-Foe", "DefQty", I, FoeDefQty),
    QK("OES-Foe", "AfterAction", I, FoeAfterAction),
    QK("OES-Foe", "AfterFocus", I, FoeAfterFocus),
    QK("OES-Foe", "PosChg", I, FoePosChg),
    QK("OES-Foe", "SymAcctChg", I, FoeSymAcctChg),
};

const CSettingsKey kOptionsOe[] = {
    QK("OES-Ooe", "ClearAction", I, OoeClearAction),
    QK("OES-Ooe", "AfterAction", I, OoeAfterAction),
    QK("OES-Ooe", "AfterFocus", I, OoeAfterFocus),
    QK("OES-Ooe", "PosChg", I, OoePosChg),
    QK("OES-Ooe", "SymAcctChg", I, OoeSymAcctChg),
    QK("OES-Ooe", "RouteType", I, OoeRouteType, EKeyConv::OoeRouteType),
    QK("OES-Ooe", "DefQty", I, OoeDefQty),
    QK("OES-Ooe", "UsePosAsDefQty", F, OoeUsePosAsDefQty),
    QK("OES-Ooe", "ClickUseDest", F, OoeClickUseDest),
    QK("OES-Ooe", "ClickUseQty", F, OoeClickUseQty),
    QK("OES-Ooe", "ClickUseQtyClicked", F, OoeClickUseQtyClicked),
    QK("OES-Ooe", "ClickUsePrice", F, OoeClickUsePrice),
    QK("OES-Ooe", "ExchCode", F, OoeExchCode),
    QK("OES-Ooe", "SellOnLeft", F, OoeSellOnLeft),
    QK("OES-Ooe", "ExchView", F, OoeExchView),
    QK("OES-Ooe", "SortAlphabetical", F, OoeSortAlphabetical),
    QK("OES-Ooe", "IncludeOrders", F, OoeIncludeOrders),
    QK("OES-Ooe", "HiliteOrders", F, OoeHiliteOrders),
    QK("OES-Ooe", "HiliteBorder", F, OoeHiliteBorder),
    QK("OES-Ooe", "OrderBack", C, OoeOrderBack),
    QK("OES-Ooe", "OrderText", C, OoeOrderText),
    QK("OES-Ooe", "HiliteBorderClr", C, OoeHiliteBorderClr),
    QK("OES-Ooe", "Covered", T, OoeCovered),
    QK("OES-Ooe", "JoinTake", T, OoeJoinTake),
    QK("OES-Ooe", "ButtonHilite", I, OoeButtonHilite),
    QK("OES-Ooe", "OpenTas", F, OoeOpenTas),
    QK("OES-Ooe", "AutoLink", F, OoeAutoLink),
    QK("OES-Ooe", "PrefillOpenClose", F, OoePrefillOpenClose),
    QK("OES-Ooe", "ShowZeroBid", F, OoeShowZeroBid),
    QK("OES-Ooe", "ShowZeroAsk", F, OoeShowZeroAsk),
    QK("OES-Ooe", "PriceDef", F, OoePriceDef),
    QK("OES-Ooe", "BuyStp", I, OoeBuyStp),
    QK("OES-Ooe", "SellStp", I, OoeSellStp),
    QK("OES-Ooe", "BuyInc", D, OoeBuyInc),
    QK("OES-Ooe", "SellInc", D, OoeSellInc),
    QK("OES-Ooe", "BuyPrice", T, OoeBuyPrice),
    QK("OES-Ooe", "SellPrice", T, OoeSellPrice),
};

const CSettingsKey kQuickOe[] = {
    QK("OES-QuickOE", "AutoEnable", F, QuickOEAutoEnable),
    QK("OES-QuickOE", "ExactQty", F, QuickOEExactQty),
    QK("OES-QuickOE", "ShiftThousands", F, QuickOEShiftThousands),
    QK("OES-QuickOE", "AltDisplayQty", F, QuickOEAltDisplayQty),
    QK("OES-QuickOE", "AppendZero", F, QuickOEAppendZero),
    QK("OES-QuickOE", "QtyUnits", I, QuickOEQtyUnits),
};

// The unit choices are written as integers: a third choice survives.
const CSettingsKey kMessages[] = {
    QK("OES-Misc", "OrderConfirm", F, OrderConfirm),
    QK("OES-Misc", "CxlConfirm", F, CxlConfirm),
    QK("OES-Misc", "StatusConfirm", F, StatusConfirm),
    QK("OES-Misc", "PriceWarnConfirm", F, PriceWarnConfirm),
    QK("OES-Misc", "LastPriceConfirm", F, LastPriceConfirm),
    QK("OES-Misc", "PriceWarnConfirmOpt", F, PriceWarnConfirmOpt),
    QK("OES-Misc", "PriceWarnSpread", F, PriceWarnSpread),
    QK("OES-Misc", "LastPriceConfirmOpt", F, LastPriceConfirmOpt),
    QK("OES-Misc", "CxlBox", F, CxlBox),
    QK("OES-Misc", "OpenSellsBox", F, OpenSellsBox),
    QK("OES-Misc", "MultiCxlConfirm", F, MultiCxlConfirm),
    QK("OES-Misc", "MultiCoverConfirm", F, MultiCoverConfirm),
    QK("OES-Misc", "TradeMaintCfrm", F, TradeMaintCfrm),
    QK("OES-Misc", "HkRepeatBox", F, HkRepeatBox),
    QK("OES-Misc", "EnableMultOverCfrm", F, EnableMultOverCfrm),
    QK("OES-Misc", "EnableDeltaOverCfrm", F, EnableDeltaOverCfrm),
    QK("OES-Misc", "BelowBid", D, BelowBid),
    QK("OES-Misc", "AboveAsk", D, AboveAsk),
    QK("OES-Misc", "AwayFromLast", D, AwayFromLast),
    QK("OES-Misc", "BelowBidOpt", D, BelowBidOpt),
    QK("OES-Misc", "AboveAskOpt", D, AboveAskOpt),
    QK("OES-Misc", "AwayFromLastOpt", D, AwayFromLastOpt),
    QK("OES-Misc", "MultOverCfrm", D, MultOverCfrm),
    QK("OES-Misc", "DeltaOverCfrm", D, DeltaOverCfrm),
    QK("OES-Misc", "BidUnit", I, BidUnit),
    QK("OES-Misc", "AskUnit", I, AskUnit),
    QK("OES-Misc", "LastUnit", I, LastUnit),
    QK("OES-Misc", "BidUnitOpt", I, BidUnitOpt),
    QK("OES-Misc", "AskUnitOpt", I, AskUnitOpt),
    QK("OES-Misc", "LastUnitOpt", I, LastUnitOpt),
};

const CSettingsKey kMisc[] = {
    QK("OES-Misc", "RoundUp", F, RoundUp),
    QK("OES-General", "SoftLmt", I, SoftLmt),
    QK("OES-General", "SoftLmtOpt", I, SoftLmtOpt),
    QK("OES-Misc", "DisableSimLinking", F, DisableSimLinking),
    QK("OES-Misc", "SwipeBox", F, SwipeBox),
    QK("OES-Misc", "AcctInTitle", F, AcctInTitle),
    QK("OES-Misc", "SwipeSuppress", F, SwipeSuppress),
    QK("OES-Misc", "DefSwipe", T, DefSwipe, EKeyConv::None, true),
    QK("OES-Misc", "DefSwipeOpt", T, DefSwipeOpt, EKeyConv::None, true),
    QK("OES-Misc", "DayToExt", F, DayToExt),
    QK("OES-Misc", "AhRoundLots", F, AhRoundLots),
    QK("OES-Misc", "PosDeltaTol", I, PosDeltaTol),
    QK("OES-Misc", "TasLinkOptionsSym", F, TasLinkOptionsSym),
    QK("OES-Misc", "OcoPartFill", I, OcoPartFill),
    QK("OES-Misc", "SubPennyAdjust", F, SubPennyAdjust),
    QK("OES-Misc", "CxlAllByTrader", F, CxlAllByTrader),
    QK("OES-LevelTwo", "TextTips", F, LevelTwoTextTips),
    QK("OES-Misc", "ActiveBorder", F, ActiveBorder),
    QK("OES-Misc", "ActiveBorderColor", C, ActiveBorderColor),
    QK("OES-Misc", "AutoLocate", F, AutoLocate),
    QK("OES-Misc", "AutoLocateCost", D, AutoLocateCost),
    QK("OES-Misc", "AutoLocateDest", T, AutoLocateDest),
};

const CSettingsKey kKeyboard[] = {
    QK("OES-Misc", "TransmitKey", F, TransmitKey),
    QK("OES-Misc", "TransmitKeySym", F, TransmitKeySym),
    QK("OES-Misc", "EnterXmit", F, EnterXmit),
    QK("OES-Misc", "EnterXmitSymbol", F, EnterXmitSymbol),
    QK("OES-Misc", "NumPadQty", F, NumPadQty),
    QK("OES-Misc", "QuickOeQty", F, QuickOeQty),
    QK("OES-Misc", "AlphaSym", F, AlphaSym),
    QK("OES-Misc", "QtyShortcuts", F, QtyShortcuts),
    QK("OES-General", "QtyInc", I, QtyInc),
    QK("OES-General", "PriceInc", D, PriceInc),
    QK("OES-General", "PriceIncLR", D, PriceIncLR),
    QK("OES-General", "PriceIncShift", D, PriceIncShift),
    QK("OES-General", "PriceIncLRShift", D, PriceIncLRShift),
    QK("OES-General", "OptQtyInc", I, OptQtyInc),
    QK("OES-General", "OptPriceInc", D, OptPriceInc),
    QK("OES-General", "OptPriceIncLR", D, OptPriceIncLR),
    QK("OES-General", "OptPriceIncShift", D, OptPriceIncShift),
    QK("OES-General", "OptPriceIncLRShift", D, OptPriceIncLRShift),
};

const CSettingsKey kDestinations[] = {
    QK("OES-Dests", "HideDests", F, HideDests),
};

const CSettingsKey kQuotes[] = {
    QK("General", "Precision", I, Precision, EKeyConv::IntText),
    QK("General", "ShowLastTick", F, ShowLastTick),
    QK("General", "SizeHundreds", F, SizeHundreds),
    QK("General", "VolThousands", F, VolThousands),
    QX("General", "VolThreshold", I, EKeyConv::Threshold),
    QK("General", "Parentheses", F, Parentheses),
    QK("General", "MinPrecision", F, MinPrecision),
    QK("General", "PrePostTrades", F, PrePostTrades),
    QK("General", "L1OddLotTrades", F, L1OddLotTrades),
    QK("General", "L2Aggregate", F, L2Aggregate),
    QK("OES-LevelTwo", "FullBrazil", F, LevelTwoFullBrazil),
    QK("General", "BreakOpgHourBar", F, BreakOpgHourBar),
    QK("General", "GreekModel", I, GreekModel),
    QK("General", "BinomSteps", I, BinomSteps),
    QK("General", "ServerIntRates", F, ServerIntRates),
    QK("General", "VolType", I, VolType, EKeyConv::VolType),
    QK("General", "Volatility", D, Volatility, EKeyConv::Volatility),
};

#undef QK
#undef QX

} // namespace

namespace SettingsKeys {
std::span<const CSettingsKey> Equities() { return kEquities; }
std::span<const CSettingsKey> HotKeys() { return kHotKeys; }
std::span<const CSettingsKey> LevelOne() { return kLevelOne; }
std::span<const CSettingsKey> LevelTwo() { return kLevelTwo; }
std::span<const CSettingsKey> Futures() { return kFutures; }
std::span<const CSettingsKey> OptionsOe() { return kOptionsOe; }
std::span<const CSettingsKey> QuickOe() { return kQuickOe; }
std::span<const CSettingsKey> Messages() { return kMessages; }
std::span<const CSettingsKey> Misc() { return kMisc; }
std::span<const CSettingsKey> Keyboard() { return kKeyboard; }
std::span<const CSettingsKey> Destinations() { return kDestinations; }
std::span<const CSettingsKey> Quotes() { return kQuotes; }
} // namespace SettingsKeys
