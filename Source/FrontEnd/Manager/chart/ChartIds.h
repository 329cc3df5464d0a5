// The chart window's resource and command ids.
#pragma once

#include "Platform/Core/WinTypes.h"

namespace chartwindow {
constexpr int Kind = 162;
// The stock watch windows "Add to Linked Watchlist" adds to.
constexpr int StockWatchKind = 104;
constexpr UINT TemplateId = 573, FormId = 561, ToolbarId = 1476, ToolbarBitmap = 1475;
constexpr UINT ChartControlId = 1029, TabBarId = 1708, ToolbarControlId = 3333, StatusBarId = 59393;
constexpr UINT PeriodBoxId = 40604, IndicatorBoxId = 40693;
constexpr UINT_PTR RequestTimer = 17;
constexpr UINT RequestWaitMs = 10000;

// Texts of the string table.
constexpr UINT TextBarChart = 4929, TextDayChart = 4930, TextHour = 4931, TextMinute = 4932, TextDaily = 4933,
               TextWeekly = 4934, TextMonthly = 4935, TextEditChart = 4936, TextZoomHint = 4940, TextSelectHint = 4941,
               TextEnterSymbol = 2664;
// "Daily", "Weekly", "Monthly" of the period box, then its twelve minute
// entries.
constexpr UINT TextBoxDaily = 4949, TextBoxFirstMinute = 4952;

// Commands.
constexpr UINT CmdActions = 40601, CmdChart = 40603;
constexpr UINT CmdPeriodFirst = 40605, CmdPeriodLast = 40619;
constexpr UINT CmdZoomIn = 33254, CmdZoomOut = 33227, CmdZoomTool = 33253, CmdScrollLeft = 33250,
               CmdPageLeft = 33228, CmdScrollRight = 33251, CmdPageRight = 33229, CmdScrollEnd = 33252,
               CmdZoomOutMax = 40701, CmdSelectData = 40644, CmdAllData = 40645, CmdNewChart = 40649,
               CmdEditSymbol = 33273, CmdLinkedWatchlist = 40723, CmdAddAlert = 40724;
constexpr UINT CmdCandle = 40625, CmdOhlc = 40626, CmdLinear = 40628;
constexpr UINT CmdSaveDefault = 32958;

// Indicators and overlays.
constexpr UINT CmdAddIndicator = 33289, CmdToolbarAddIndicator = 59156, CmdAddOverlay = 33491, CmdDarvasBoxes = 33302,
               CmdDeleteSeries = 33303, CmdDeleteAllIndicators = 40716, CmdColorSeries = 33308, CmdDeleteOverlay = 40720,
               CmdDeleteAllOverlays = 40721, CmdColorOverlay = 40722;
// Posted when the properties dialog of a new indicator was cancelled.
constexpr UINT MsgRemoveCancelledIndicator = 1136;
// Periods, styles and tools: price styles, the info panel, the line-study
// tools and the y-scale commands.
constexpr UINT CmdPriceStyles[] = {40659, 40664, 40665, 40660, 40667, 40661, 40669, 40662, 40671};
constexpr UINT CmdInfoOff = 40714, CmdInfoFixed = 40717, CmdInfoFloating = 40718;
// The tool command of each study type 0 to 15.
constexpr UINT CmdTools[] = {40673, 40683, 40686, 40684, 40680, 40675, 40676, 40677, 40688, 40685, 40681, 40682,
    40674, 40679, 40696, 40697};
constexpr UINT CmdResetYScale = 40705, CmdPercentChange = 40706;
constexpr UINT_PTR HintMs = 5000;

// The period of each period command, 40605 to 40619.
constexpr int CommandPeriods[] = {1, 2, 3, 4, 5, 6, 10, 12, 15, 20, 30, 60, 500, 501, 502};

// Settings dialogs, chart data dialog and chart files.
constexpr UINT SettingsDialogId = 560, ColorsDialogId = 1720, DataDialogId = 576;
constexpr UINT CmdSettings = 32821, CmdLoadChart = 33274, CmdSaveChart = 33277, CmdSaveBitmap = 40621,
               CmdImportCsv = 40700;
constexpr UINT TextDefault = 2600, TextDefaultsSaved = 2678, TextUnableToOpen = 2935, TextChartCaption = 3024;
// Context menus, symbol tabs, line studies and alerts.
constexpr UINT ObjectMenuId = 388;
constexpr UINT CmdFocusWindows = 32851, CmdLevelOneEntry = 32892, CmdLevelTwoEntry = 32882;
constexpr UINT CmdDeleteStudy = 40689, CmdColorStudy = 40690, CmdDeleteAllStudies = 40715,
               CmdDeleteSymbolStudies = 40719, CmdEditAlert = 40698, CmdRemoveAlert = 40699;
} // namespace chartwindow
