// The maintenance windows' resource and command ids.
#pragma once

namespace maintenance {
constexpr int TradeKind = 111;
// The form template and the settings dialog template of the trade window.
constexpr unsigned TradeFormId = 824, TradeSettingsId = 510;
// CMaintFrame::OnCreate makes the status bar of both windows under this id. It equals MFC's
// standard status bar id, 0xE801.
constexpr unsigned StatusBarId = 59393;
// The command the order form's Exit button posts to its frame. It is separate from the button's
// own id, IdOmExit.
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

// The window kind number of order maintenance, next to 111 for trades.
constexpr int OrderKind = 112;
// The template COrderMaintView is built on. Control ids hold within one form only: 1687 is
// IdOmSeqNo here but IdLocateLabel on the trade form, and 1694 is IdOmRcvdTime here but
// IdClearable there, so look a control up through its own view.
constexpr unsigned OrderFormId = 825;
// The order form's controls.
constexpr unsigned IdOmAction = 1606, IdOmAccount = 1260, IdOmTrader = 1691, IdOmSeqNo = 1687, IdOmSide = 1686,
                   IdOmQty = 1607, IdOmQtySpin = 1620, IdOmLeaves = 1679, IdOmLeavesSpin = 1675, IdOmSymbol = 1678,
                   IdOmPrice = 501, IdOmDest = 1685, IdOmTif = 1317, IdOmPriceType = 1139, IdOmComm = 1693,
                   IdOmStopPrice = 1682, IdOmStopSpin = 1692, IdOmDisplay = 1689, IdOmDisplaySpin = 1677,
                   IdOmOrderDate = 1674, IdOmOrderTime = 1688, IdOmRcvdTime = 1694, IdOmAon = 1683, IdOmDni = 1684,
                   IdOmDnr = 1690, IdOmSolicited = 1004, IdOmNextDay = 1005, IdOmSend = 1002, IdOmExit = 1003;
} // namespace maintenance
