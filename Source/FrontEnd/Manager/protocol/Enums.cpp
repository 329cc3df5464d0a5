#include "FrontEnd/Manager/protocol/Enums.h"

namespace {

// Names indexed by value; values above the highest valid one (negative values
// included, compared as unsigned) name nothing.
template <std::size_t N> const char* Lookup(const char* const (&table)[N], int value, unsigned highest)
{
    return static_cast<unsigned>(value) > highest ? "Unknown" : table[value];
}

const char* const kMsgTypesNames[] = {
    "Unknown", "PingMsg", "LoginMsg", "RegisterMsg", "LogoutMsg", "IdentifyMsg", "OrderMsg",
    "UdpAdminMsg", "RegistrationTableMsg", "SymInfoRqstMsg", "SymInfoRplyMsg", "ExchMsg",
    "CryptKeyMsg", "QuoteMsg", "QuoteRqstMsg", "QuoteRplyMsg", "QuoteStatusMsg", "AcctListRqstMsg",
    "AcctListRplyMsg", "OrderUpdateMsg", "TradeUpdateMsg", "OrderListRqstMsg", "OrderListRplyMsg",
    "TradeListRqstMsg", "TradeListRplyMsg", "LogMsg", "LogListRqstMsg", "LogListRplyMsg",
    "DestListRqstMsg", "DestListRplyMsg", "StationListRqstMsg", "StationListRplyMsg", "GeneralMsg",
    "AckMsg", "StatusMsg", "PositionMsg", "PositionRqstMsg", "PositionRplyMsg",
    "StationPositionMsg", "CloseOrdersMsg", "StationMaintRqstMsg", "StationMaintRplyMsg",
    "StationUpdateMsg", "ServerIdListRqstMsg", "ServerIdListRplyMsg", "BookUpdateMsg",
    "BookRqstMsg", "BookRplyMsg", "AcctRqstMsg", "AcctRplyMsg", "RoutingRqstMsg", "RoutingRplyMsg",
    "TradeRecordRqstMsg", "TradeRecordRplyMsg", "OrderRecordRqstMsg", "OrderRecordRplyMsg",
    "TradeMaintRqstMsg", "TradeMaintRplyMsg", "OrderMaintRqstMsg", "OrderMaintRplyMsg",
    "StationConfigMsg", "AcctMaintRqstMsg", "AcctMaintRplyMsg", "OrderIdMsg", "AcctUpdateMsg",
    "OpeningPositionMaintRqstMsg", "OpeningPositionMaintRplyMsg", "AcctListMsg", "ChartRqstMsg",
    "ChartRplyMsg", "MailMsg", "NewMailMsg", "MailListRqstMsg", "MailListRplyMsg", "Reserved74",
    "Reserved75", "NewsHeadlineMsg", "NewsStoryRqstMsg", "NewsStoryRplyMsg", "NewsHeadlineRqstMsg",
    "NewsHeadlineRplyMsg", "MdxListRqstMsg", "MdxListRplyMsg", "AlertMsg", "EtfUtpListMsg",
    "EpListRqstMsg", "EpListRplyMsg", "EpUpdateMsg", "EpMaintRqstMsg", "EpMaintRplyMsg",
    "Alert2Msg", "MdxListRqst2Msg", "MdxListRply2Msg", "PropDestListMaintRqstMsg",
    "PropDestListRqstMsg", "PropDestListRplyMsg", "TimeSalesRqstMsg", "LoginStatusMsg",
    "LoginStatusMaintMsg", "LoginStatusRqstMsg", "LoginStatusRplyMsg", "HtbMaintRqstMsg",
    "HtbMaintRplyMsg", "ScannerRqstMsg", "ScannerRplyMsg", "ScannerListRqstMsg",
    "ScannerListRplyMsg", "BulletRoutingListRqstMsg", "BulletRoutingListRplyMsg",
    "BulletRoutingMaintRqstMsg", "BulletRoutingMaintRplyMsg", "ConversionMaintRqstMsg",
    "ConversionMaintRplyMsg", "BulletOrderUpdateMsg", "BulletTradeUpdateMsg", "BulletMaintRqstMsg",
    "BulletMaintRplyMsg", "OrderQueryRqstMsg", "OrderQueryRplyMsg", "TradeQueryRqstMsg",
    "TradeQueryRplyMsg", "TopTenRqstMsg", "TopTenRplyMsg", "TopTenMsg", "AcctAllocListRqstMsg",
    "AcctAllocListRplyMsg", "AcctAllocMaintRqstMsg", "AcctAllocMaintRplyMsg", "SymLookupRqstMsg",
    "SymLookupRplyMsg", "FuturesOrderUpdateMsg", "FuturesTradeUpdateMsg", "CommListRqstMsg",
    "CommListRplyMsg", "CommMaintRqstMsg", "CommMaintRplyMsg", "StationSymListRqstMsg",
    "StationSymListRplyMsg", "FuturesSymListRqstMsg", "FuturesSymListRplyMsg", "RiskListRqstMsg",
    "RiskListRplyMsg", "TradeAllocRqstMsg", "GeneralEventMsg", "OptionsOrderUpdateMsg",
    "OptionsTradeUpdateMsg", "ForexOrderUpdateMsg", "ForexTradeUpdateMsg", "InterestRateRqstMsg",
    "InterestRateRplyMsg", "InterestRateMaintRqstMsg", "InterestRateMaintRplyMsg", "BasketOrderMsg",
    "BasketUpdateMsg", "BasketListRqstMsg", "BasketListRplyMsg", "BasketOrderListRqstMsg",
    "BasketOrderListRplyMsg", "AcctServiceGroupMsg", "StationServiceGroupMsg", "AcctEventGroupMsg",
    "StationEventGroupMsg", "LoadInfoMsg", "ConnectInfoMsg", "OrderEventMsg",
    "NasdaqMdxListRqstMsg", "NasdaqMdxListRplyMsg", "NasdaqAlertMsg", "OcoMaintRqstMsg",
    "OcoMaintRplyMsg", "CompressionMsg", "LogEntryMsg", "MarginTierRqstMsg", "MarginTierRplyMsg",
    "LeveragedEtfMsg", "EtbInfoRqstMsg", "EtbInfoRplyMsg", "BookOfBrokersRqstMsg",
    "BookOfBrokersRplyMsg", "BovespaMdxListRqstMsg", "BovespaMdxListRplyMsg", "BovespaAlertMsg",
    "BookSnapRqstMsg", "BookSnapRplyMsg", "BookSnapUpdateMsg", "Quote2Msg", "ScannerMsg",
    "L2QuoteSnapUpdateMsg", "TmxMdxListRqstMsg", "TmxMdxListRplyMsg", "TmxAlertMsg",
    "ArcaMdxListRqstMsg", "ArcaMdxListRplyMsg", "ArcaAlertMsg", "RiskUpdateMsg",
    "AcctBalanceUpdateMsg", "PmMarginMsg", "AutoLiquidationMsg", "VopNewsListRqstMsg",
    "VopNewsListRplyMsg", "VopNewsMaintRqstMsg", "VopNewsMaintRplyMsg", "VopNewsUpdateMsg",
    "BoGroupMarginMsg", "PdtCountMsg", "RnfRqstMsg", "RnfRplyMsg", "MostActiveRqstMsg",
    "MostActiveRplyMsg", "Last",
};

const char* const kMsgTagsNames[] = {
    "Unknown", "MsgBodyLen", "MsgType", "Object", "SourceHostName", "SourceIp", "SourcePort",
    "SourceThreadId", "DestHostName", "DestIp", "DestPort", "DestThreadId", "EndOfRoutingInfo",
    "Pid", "Password", "ProcessType", "LocalHostName", "LocalIp", "LocalPort", "Registering",
    "RegisterObject", "RegisterMsgType", "UdpAdminCmd", "BeginList", "EndList", "BeginListItem",
    "EndListItem", "MsgReason", "MsgRejectReason", "Sym", "Cusip", "DefaultExch", "Description",
    "ThreadId", "Station", "CryptKey", "Exch", "LastPrice", "NetChange", "BidPrice", "BidSize",
    "BidMarket", "AskPrice", "AskSize", "AskMarket", "OpenPrice", "ClosePrice", "HighPrice",
    "LowPrice", "CumVolume", "UpdateTime", "UpdateAction", "SnapQuote", "IsQuoteUp", "Acct",
    "SeqNo", "ClOrdId", "OrderDate", "Side", "OrigLvsQty", "Qty", "LvsQty", "LmtPrice", "StpPrice",
    "PriceType", "UrStpdPrice", "Tif", "AcctType", "Dest", "Giveup", "RecordId", "OldSeqNo",
    "OldClOrdId", "OldOrderDate", "OldOrigLvsQty", "OldQty", "OldLvsQty", "UrOutQty", "OldLmtPrice",
    "OldStpPrice", "OldMktLmt", "OldPriceType", "OldTif", "OldAcctType", "Origin", "OriginPid",
    "OriginHostName", "OriginIp", "TradeTime", "ExecPrice", "GenericPrice", "Dif", "Specialist",
    "Contra", "Text", "Source", "ExchMsgType", "PossDupe", "OldOrderTime", "OldExecPrice", "CxlBal",
    "Status", "CumExecQty", "AvgExecPrice", "OrderTime", "LogMsg", "Date", "Time", "OrderRecordId",
    "LogRecordId", "Enabled", "OldAcct", "ExecId", "OldExecId", "MsgSeqNo", "PriorTradingDate",
    "OrderId", "ExecQty", "MinQty", "OldMinQty", "ExecInst", "OldExecInst", "ExecBroker",
    "ExtendedHours", "TifSeconds", "OldTifSeconds", "TankIndexRecNo", "RqstType", "RecordCnt",
    "RqstLogRecordId", "RqstRecordCnt", "LastSize", "QuoteType", "MarketMakerId",
    "PreviousClosePrice", "PreviousCumVolume", "LastTick", "BidTick", "AskTick", "QuoteCondition",
    "Level", "TradeCondition", "BidTime", "AskTime", "LastTrend", "Display", "Action", "Value",
    "TimeSalesType", "ProcessState", "ProcessStartTime", "ActiveLinkCount", "SharesBot",
    "SharesSld", "TicketsBot", "TicketsSld", "Real", "PositionCost", "DollarsBot", "DollarsSld",
    "ServerId", "ShareLimit", "DollarLimit", "ApproxPrice", "AcctClass", "Rate", "Unit", "Min",
    "Max", "Addition", "PassThru", "ExchClOrdId", "ExchOrderId", "ExchExecId", "RecCreateTime",
    "Marketable", "BillNoBill", "CommRate", "CommType", "ListingExch", "ShortSaleEnforcement",
    "Key", "BidTrend", "AskTrend", "NyseLast", "NyseBidAsk", "AmexLast", "AmexBidAsk", "NasdaqLast",
    "NasdaqBidAsk", "NasdaqLevel2", "Index", "NoAcct", "NoRouting", "OpeningPosition",
    "QuoteTypeClass", "ReplaceTime", "Open", "CommAmt", "Market", "BoAcct", "PriceQtyOverride",
    "PriceCheck", "LinkState", "GroupId", "StationType", "Clear", "Deleted", "Insert",
    "SaleCondition", "TraderType", "AllowAcctMaint", "Position", "EntitledStation", "NoStation",
    "NoDest", "RqstFields", "StartTime", "EndTime", "InPrice", "OutPrice", "Granularity",
    "Interval", "Duration", "LastExch", "BidExch", "AskExch", "Bbo", "EcnFee", "RqstRecordId",
    "MsgConfirm", "IsUnevenLot", "Ascending", "FileName", "Id", "Opra", "Cme", "Cbot", "MinItems",
    "DbsNo", "Chart", "QuoteProvider", "CarryOverPosition", "Result", "OldOrderId", "ExposureLmt",
    "IniDataXch", "SharesSldLong", "SharesSldShort", "TicketsSldLong", "TicketsSldShort",
    "DollarsSldLong", "DollarsSldShort", "PriceDisplay", "Service", "Hot", "NewsSource",
    "OrigSource", "TempPerm", "HeadlineLen", "Liquidity", "QuoteEntitlement0", "QuoteEntitlement1",
    "QuoteEntitlement2", "QuoteEntitlement3", "Features", "Compressed", "OrigBodyLen", "Version",
    "DisplayType", "RefreshQty", "OldRefreshQty", "LastTime", "Binary", "OldDisplay", "CompanyName",
    "52WeekHigh", "52WeekLow", "Eps", "DivFreq", "SharesOutstanding", "SpCode", "Beta", "ExDivDate",
    "DivAmt", "Yield", "AvgVolume", "FundamentalData", "NewsAlert", "CoverPos", "ClearId",
    "HardToBorrow", "BoGroupId", "AggregateId", "Propagate", "LoggedIn", "FieldMask", "Reconcile",
    "SuperUser", "Flags", "Type", "LongSaleEnforcement", "FlagsMask", "FeaturesMask", "QeMask0",
    "QeMask1", "QeMask2", "QeMask3", "Instrument", "Bullets", "Conversion", "SubType", "BulletDest",
    "CsPid", "CsHost", "CsIp", "CsPort", "QcsPid", "QcsHost", "QcsIp", "QcsPort", "NetLiq",
    "UpdateFields", "OrderFlags", "TradeFlags", "MarketCloseTime", "Discretion", "OldDiscretion",
    "PegDiff", "OldPegDiff", "CountryCode", "TempId", "SymList", "Parent", "Child", "FastServer",
    "SpecialInst", "Imbalance", "Entitlement", "CommName", "CommGroupId", "User1", "User2", "User3",
    "User4", "User5", "NoComm", "OrigClOrdId", "OrigOrderId", "OrderCreator", "Trader", "Manager",
    "SuperManager", "FullRecord", "HaltReason", "PrimeBkr", "SubProcessType", "LongTime",
    "MarketOpenTime", "Text1", "ExpireDate", "RealDest", "CoverQty", "Equity", "ProDest",
    "ValidLvsQty", "Strategy", "MaxPctVolume", "MinPctVolume", "ExecAggression", "PctPerSlice",
    "PingInterval", "RefreshInterval", "Premium", "Ratio", "CashComponent", "PairId", "BatchId",
    "ParentRecordId", "ActiveDate", "TickInc", "Decimals", "PointValue", "HyperSym", "ActivSym",
    "Category", "UpdatePid", "UpdateIp", "Product", "Margin", "MarginAdj", "QtyLmt", "PosLmt",
    "NoRisk", "OldClear", "NewClear", "AllocId", "MaxLoss", "MaxLossAction", "RqstId", "MinBal",
    "MinBalAction", "AcctStatus", "Flags2", "ReplaceLogin", "User", "OldStrategy", "OldStartTime",
    "OldEndTime", "OldDuration", "OldMaxPctVolume", "OldMinPctVolume", "OldExecAggression",
    "OldPctPerSlice", "OldPingInterval", "OldRefreshInterval", "OldPremium", "OldRatio",
    "OldCashComponent", "OldPairId", "IgnorePrintsSize", "IgnorePrintsPct", "OldIgnorePrintsSize",
    "OldIgnorePrintsPct", "PriceTolerance", "DayBuyPower", "TrailAmt", "TrailInc", "TrailId",
    "OldTrailAmt", "OldTrailInc", "TriggerPrice", "ValidFields", "Event", "Notes", "AcctUser1",
    "AcctUser2", "AcctUser3", "AcctUser4", "AcctUser5", "LoginTime", "Acronym", "Flags2Mask",
    "TradeRecordId", "LocateBroker", "DollarLmt", "GetBuyPower", "DayMulti", "NightMulti",
    "NightBuyPower", "DayOpeningPos", "DayPositionCost", "Tilt", "QtyToleranceSize",
    "MarketStructure", "OrderCompletion", "Auction", "TargetPctVolume", "TargetPrice",
    "EspAoePriceType", "ReactPrice", "QtyTolerancePct", "SorPreference", "MaxHighPctDeviation",
    "MaxLowPctDeviation", "ExecPriceLmt", "AvgPriceLmt", "Moo", "Moc", "OpportunisticTrade",
    "TakeLiquidity", "SizeLow", "SizeMax", "Underlying", "Maturity", "StrikePrice", "OpenClose",
    "PutCall", "CoverUncover", "OrderFlags2", "Flag2Mask", "TradeFlags2", "Registration",
    "EqQtyLmt", "EqDollarLmt", "SharesPerContract", "SecFee", "Encoding", "MaxOptionsQty",
    "MaxOptionsPos", "Encrypted", "DestType", "MsgVersion", "OptionsCommName", "OptionsRate",
    "OptionsUnit", "OptionsMin", "OptionsMax", "OptionsAddition", "OrderRcvdTime", "SettlementDate",
    "Currency", "SettCurrency", "FutSettDate", "StationList", "NativeLiq", "BasketName", "Delta",
    "Multiplier", "PriceModifier", "ValueLast", "ValueBid", "ValueAsk", "BasketRecordId", "Issues",
    "OpenIssues", "BasketId", "LogFlags", "Orders", "Trades", "ExchSurplus", "ListedCoverDest",
    "OtcCoverDest", "DataRate", "Clients", "RegTableSize", "MaxClients", "OrderSentTime",
    "OldExchClOrdId", "ListName", "PosCostQty", "DayPosCostQty", "RiskFactor", "MarkToMkt", "OcoId",
    "Flags3Mask", "Flags3", "Flags4Mask", "Flags4", "LmpAction", "LmpThreshold", "LmpPercent",
    "SymbolLimit", "CompressMsgs", "LegInstrument", "LegRefId", "LegSym", "LegMaturity",
    "LegStrikePrice", "LegOpenClose", "LegPutCall", "LegSide", "LegRatioQty", "LoginFlags",
    "MasterGroupId", "FloorPrice", "Type1", "Value1", "Type2", "Value2", "SettCurrAmt", "MarginReq",
    "SenderPid", "QuoteId", "Features2", "FeaturesMask2", "Firm", "LocateQty", "LocateTime",
    "Multicast", "SettlementDateT1", "LastMkt", "OrderId2", "ExchOrderId2", "OldOrderId2",
    "OrigOrderId2", "PositionCostLmt", "BaseCurrency", "Locate", "OfferQty", "OfferPrice", "Gtc",
    "Csd", "Primary", "Backup", "QuoteSource", "MinSymPrice", "MaxSymPrice", "MaxOpenOrders",
    "MaxOpenQty", "DbsPid", "MarginMulti", "AcctFlags", "AcctFlags2", "AcctFlags3", "AcctFlags4",
    "MarginRelease", "Region", "RegionFlags", "RegionFlagsMask", "OpenOrderLmt",
    "OpenOrderDollarLmt", "PingInfo", "DayFloatBp", "NightFloatBp", "TradeUser1", "TradeUser2",
    "TradeUser3", "TradeUser4", "TradeUser5", "MaxLossPct", "ServerType", "Ip", "Port", "PingTime",
    "NoLoginServer", "LogoutReason", "BidBrokerCode", "BidBrokerName", "AskBrokerCode",
    "AskBrokerName", "GoodTilDate", "OldGoodTilDate", "ShortRestriction", "Brand", "RegFlags",
    "OatsAcctType", "MaxQty", "MaxDollar", "MaxOptionsDollar", "AwayValue", "OptionsAwayValue",
    "AwayUnit", "OptionsAwayUnit", "LargeTraderId", "OrderUser", "OneQuoteOneMsg", "Firm2", "Firm3",
    "Firm4", "Firm5", "Features3", "Features4", "FeaturesMask3", "FeaturesMask4", "LiteMode",
    "MaxLossLite", "MaxLossPctLite", "DayBuyPowerLite", "NightBuyPowerLite", "MaxOpenOrdersLite",
    "ExpireDateLite", "SymbolLimitLite", "MaxWndPerType", "LegTempId", "ExpireDateScanner",
    "BeginListItem2", "EndListItem2", "MinAvgDailyVol", "EcnFlag", "EcnFeeAmt", "SpreadId",
    "StationUser1", "StationUser2", "StationUser3", "StationUser4", "StationUser5", "TaxCode",
    "Name", "Email", "City", "State", "Country", "Gaps", "EqpUserName", "EqpPassword",
    "EqpUserGroup", "EqpIp", "EqpPort", "Features5", "Features6", "Features7", "Features8",
    "FeaturesMask5", "FeaturesMask6", "FeaturesMask7", "FeaturesMask8", "MaintExcess",
    "ParentClOrdId", "OldParentClOrdId", "BaseFlags", "LastAcct", "LastStation", "SMA",
    "CashAvailable", "OldExchOrderId", "OldExchOrderId2", "MinCrossQty", "SpeedPrice",
    "SpeedTarget", "GetDonePrice", "Mode", "Scaling", "CrossLmtPrice", "MarginPct", "MarginMultiPm",
    "MarginPctPm", "NyseVan", "SsoPayload", "SsoSignature", "SsoBrowserSignature", "Fix1", "Fix2",
    "OldFix1", "OldFix2", "MaintReq", "MktValue", "Street", "ZipCode", "CreditRemaining",
    "FieldMask2", "Flags5", "Flags6", "Flags7", "Flags8", "Flags5Mask", "Flags6Mask", "Flags7Mask",
    "Flags8Mask", "OrderFlags3", "OrderFlags4", "TradeFlags3", "TradeFlags4", "AcctFlags5",
    "AcctFlags6", "AcctFlags7", "AcctFlags8", "Tracking", "MailStreet", "MailCity", "MailState",
    "MailZipCode", "MailCountry", "Phone", "InvestObj", "FinancialInfo", "EmploymentStatus",
    "Employer", "RelatedAccts", "RiskTolerance", "Contact", "MaritalStatus", "Dependents",
    "LimitedTrader", "BankRef", "TimeHorizon", "BuyBack", "AllowedSym", "ExtGiveup", "NewsName",
    "Dollar", "LegAcct", "DownloadUrl", "OptQty", "OptDollar", "VopId", "Entity", "StationAcctType",
    "WorkPhone", "MobilePhone", "Email2", "AnnualIncome", "LiquidNetWorth", "TotalNetWorth",
    "PdtCount", "MaxLossEnable", "LmpAction2", "LmpAction3", "LmpThreshold2", "LmpThreshold3",
    "LmpPercent2", "LmpPercent3", "AcctType2", "PeerIp", "MarginTierThreshold", "RoutingFlags",
    "FdId", "DeptType", "MaxRealPl", "MaxTotalPl", "MaxDailyPl", "MaxBpUsed", "CQGUserName",
    "EntitlementStatus", "ExpireDateKva", "AdvTempId", "AdvName", "MinVersion", "CqgPairAcct",
    "DownloadUrl64", "NsdqVan", "OpraVan", "DjiVan", "Last",
};

const char* const kMsgReasonsNames[] = {
    "Unknown", "LoginOk", "PropagateRegistration", "Create", "Cancel", "Replace", "QtyReduction",
    "Acct", "Status", "Trade", "UrStpd", "UrOut", "NothingDone", "Reject", "Tltc", "Corrected",
    "BustedOrder", "BustedTrade", "OrderConfirm", "Isi", "Fix", "Cms", "File", "Maint", "DropTrade",
    "IncaArc", "Ouch", "Oats", "MgrLogout", "QtyIncrease", "CheckNxRules", "LiqReject",
    "CheckNx30SecRule", "TradeMaint", "Pipeline", "Ioi", "CancelReverse", "LocateOffer",
    "LocateReject", "LocatePending", "LocateAccept", "LocateDecline", "WashTrades",
    "LoginInProgress", "CreateReject", "CancelReject", "ReplaceReject", "ReplaceLogin", "Reconnect",
    "Shutdown", "Restated", "Bovespa", "LastOrderLeg", "GetMarginTiers", "VopChild",
    "ComplexOptionLeg", "Last",
};

const char* const kMsgRejectReasonsNames[] = {
    "Unknown", "UnknownPid", "InvalidPassword", "AccessDenied", "NotFound", "CannotRoute",
    "PendingCancel", "PendingReplace", "OrderClosed", "CannotCreate", "DupeClOrdId",
    "NoSeqNoAvailable", "InvalidAcct", "InvalidDest", "Error", "DupeSeqNo", "NoChange",
    "InvalidSeqNo", "InvalidQty", "Tltc", "ShareLimit", "DollarLimit", "BuyingPower", "TenSecRule",
    "NotSupported", "DupeAcct", "InvalidGroupId", "DupeStation", "PosTradingLmt", "TltcMoc",
    "HardToBorrow", "Version", "DupeLogin", "InvalidSym", "NxRules", "BulletNotRequired",
    "MocMktImb", "Nx30SecRule", "EasyToBorrowOnly", "StaleOrder", "MaxFailedLogins", "Critical",
    "MinVersion", "EntitlementStatus", "Last",
};

const char* const kOrderStatusNames[] = {
    "Unknown", "PendingCancel", "PendingReplace", "DoneForDay", "Calculated", "Filled", "Stopped",
    "Suspended", "Canceled", "Expired", "PartiallyFilled", "Replaced", "Rejected", "New",
    "PendingNew", "AcceptedForBidding", "Adjusted", "Statused", "Last",
};

const char* const kPriceTypesNames[] = {
    "Unknown", "Mkt", "MktClo", "MktOb", "MktWow", "Lmt", "LmtClo", "LmtStp", "LmtStpLmt", "LmtOb",
    "Wow", "LmtWow", "Bas", "Clo", "Pegged", "Mtl", "LastSale", "Bid", "Ask", "OpgBid", "OpgAsk",
    "High", "Low", "YClose", "YClosePct", "LastPct", "BidPct", "AskPct", "Funari", "Last",
};

const char* const kProcessTypesNames[] = {
    "Unknown", "ConnectServer", "DbServer", "GiveupHandler", "LineHandler", "Tanker", "Interface",
    "Manager", "Station", "Report", "MsgHandler", "QuoteServer", "All", "Foreign", "QuoteFeeder",
    "SystemMonitor", "QuoteManager", "QuoteConnectServer", "CsDirector", "RiskManager", "Orvex",
    "Fleetline", "Last",
};

const char* const kLinkStatesNames[] = {
    "Unknown", "ConnectPending", "Connected", "Ok", "Bad", "Idle", "Disconnecting", "Last",
};

const char* const kConnectStatesNames[] = {
    "Unknown", "Connecting", "Connected", "Ok", "Bad", "Idle", "Last",
};

const char* const kQuoteFeedsNames[] = {
    "First", "NyseL1", "NyseBidAsk", "AmexL1", "AmexBidAsk", "NasdaqL1", "NasdaqBidAsk", "NasdaqL2",
    "ByxBook", "DjIndex", "Opra", "Cme", "Cbot", "AmexOpenBook", "NewsCx", "NewsBt", "NyMex",
    "CoMex", "NyseGlobalIndex", "NyseOpenBook", "TsxL1", "CmeEmini", "NasdaqOmdf", "ArcaBookOtcUtp",
    "Cx2BookCanada", "NasdaqTotalView", "ArcaBookListedEtf", "NasdaqGids", "PinkSheetsL1",
    "PinkSheetsL2", "NasdaqOpenView", "NasdaqBasic", "NotUsed1", "_LseIntlEquityL1",
    "_LseIntlEquityL2", "_LseUkEquityL1", "_LseUkEquityL2", "TsxL2", "_TsxVentureL1",
    "TsxVentureL2", "CboeMdx", "_ChixBookEurope", "_BatsBookEurope", "BatsBook", "EdgaBook",
    "EdgxBook", "NyseAlerts", "_NasdaqOmxBookEurope", "_SpIndex", "NewsBasic", "NasdaqBbds",
    "NasdaqTdds", "ChixBookCanada", "PureBookCanada", "AlphaBookCanada", "OmegaBookCanada",
    "_Euronext", "Forex", "Bovespa", "Bmf", "NewsBrazilian", "ArcaImbalance", "Last",
};

const char* const kListTypesNames[] = {
    "Unknow", "StationList", "StationItem", "MsgTypeList", "MsgTypeItem", "ObjectList",
    "ObjectItem", "QuoteList", "QuoteItem", "LogList", "LogItem", "OrderUpdateList",
    "OrderUpdateItem", "TradeUpdateList", "TradeUpdateItem", "DestList", "PositionList",
    "PositionItem", "BookList", "BookItem", "AcctList", "AcctItem", "RoutingList", "RoutingItem",
    "StationConfigList", "StationConfigItem", "ChartItem", "MailItem", "NewsHeadlineItem",
    "SymItem", "CommItem", "RiskItem", "TradeAllocItem", "PropDestItem", "InterestRateItem",
    "BasketItem", "OcoItem", "OrderLegItem", "MarginTierItem", "LoginServerItem", "AcctGroupIdItem",
    "VopNewsItem", "VopPartItem", "Last",
};

const char* const kUdpAdminCmdsNames[] = {
    "Unknown", "Status", "Shutdown", "Last",
};

const char* const kExchMsgTypesNames[] = {
    "Unknown", "Ignore", "StatusRejectOrder", "StatusRejectCxl", "StatusRejectCxlLvs",
    "StatusRejectCxlReplace", "StatusRejectAdmOrder", "StatusRejectAdmTrade", "Trade",
    "AdmRespOrder", "AdmRespTrade", "StatusOrderAck", "StatusNumberGap", "EndOfMsg", "Last",
};

} // namespace

const char* ToString(MsgReasons value) { return Lookup(kMsgReasonsNames, value, 55); }
const char* ToString(MsgRejectReasons value) { return Lookup(kMsgRejectReasonsNames, value, 43); }
const char* ToString(OrderStatus value) { return Lookup(kOrderStatusNames, value, 17); }
const char* MsgTypeToString(int value) { return Lookup(kMsgTypesNames, value, 208); }
const char* MsgTagToString(int value) { return Lookup(kMsgTagsNames, value, 802); }
const char* PriceTypeToString(int value) { return Lookup(kPriceTypesNames, value, 28); }
const char* ProcessTypeToString(int value) { return Lookup(kProcessTypesNames, value, 21); }
const char* LinkStateToString(int value) { return Lookup(kLinkStatesNames, value, 6); }
const char* ConnectStateToString(int value) { return Lookup(kConnectStatesNames, value, 6); }
const char* QuoteFeedToString(int value) { return Lookup(kQuoteFeedsNames, value, 61); }
const char* ListTypeToString(int value) { return Lookup(kListTypesNames, value, 42); }
const char* UdpAdminCmdToString(int value) { return Lookup(kUdpAdminCmdsNames, value, 2); }
const char* ExchMsgTypeToString(int value) { return Lookup(kExchMsgTypesNames, value, 13); }

CStringA ToString(int value)
{
    CStringA s;
    s.Format("%d", value);
    return s;
}

CStringA ToString(unsigned value)
{
    CStringA s;
    s.Format("%u", value);
    return s;
}
