// The maintenance windows' resource and command ids.
#pragma once

namespace maintenance {
constexpr int TradeKind = 111;
constexpr unsigned TradeFormId = 824, TradeSettingsId = 510;
constexpr unsigned StatusBarId = 59393;
constexpr unsigned ExitCommand = 32905;

// The trade form's controls.
constexpr unsigned IdAction = 1712, IdAccount = 1717, IdTrader = 1691, IdSeqNo = 1711, IdInstrument = 2072,
                   IdInstrumentLabel = 2073, IdSide = 1713, IdQty = 1714, IdQtySpin = 1255, IdQtyPad = 1168,
                   IdSymbol = 1008, IdPrice = 1716, IdPriceSpin = 1697, IdPricePad = 1169, IdDest = 1718,
                   IdCoverQty = 1721, IdCoverSpin = 1701, IdCoverPad = 1170, IdCommSchedule = 1700,
                   IdLiquidity = 1702, IdAcronym = 1009, IdLocateBroker = 1308, IdLocateLabel = 1687,
                   IdOpenClose = 1881, IdCovered = 1263, IdCurrency = 1309, IdSettCurrency = 1310,
                   IdSettAmount = 1724, IdContra = 1541, IdContraFirm = 1537, IdContraBadge = 1539,
                   IdContraAcronym = 1540, IdTradeDate = 1719, IdTradeTime = 1720, IdOrderDate = 1705,
                   IdOrderTime = 1706, IdRcvdDate = 1707, IdRcvdTime = 1708, IdClearable = 1694,
                   IdBillable = 1232, IdAllocation = 1703, IdSolicited = 1004, IdPrime = 1698, IdCns = 1699,
                   IdCarded = 1544, IdCurrentTime = 1613, IdSettings = 2112, IdSaveDefault = 1696, IdSend = 1723,
                   IdClear = 1722, IdExit = 1003;
// The settings dialog's controls.
constexpr unsigned IdLoadContra = 2225, IdFileLabel = 2113, IdBrowse = 1965, IdOneField = 1752;
} // namespace maintenance
