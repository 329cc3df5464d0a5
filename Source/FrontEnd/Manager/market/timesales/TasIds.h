// Resource ids of the time and sales window: menus 366 (the window's) and
// 506 (the rows'), the form 631 with grid 2251, the symbol bar 370, the
// settings pages 368 and 369, the markets 367, symbol list 371 and
// exception code 484 dialogs, and the texts.
#pragma once

#include "Platform/Core/WinTypes.h"

namespace tasids {
constexpr int Kind = 105;
constexpr UINT MenuId = 366, RowMenuId = 506;
constexpr UINT FormId = 631, GridId = 2251;
constexpr UINT SymbolBarId = 370, SymbolBarCtrlId = 501;
constexpr UINT ColorsPage = 368, GeneralPage = 369, MarketsDialog = 367, SymbolListDialog = 371,
               ExceptionDialog = 484;
// The symbol bar.
constexpr UINT SymbolCombo = 1008, AddButton = 1090, RemoveButton = 1971, RemoveAllButton = 1206;
// Commands.
constexpr UINT MenuBarCommand = 32804, SymbolBarCommand = 32803, HeaderCommand = 32917, ScrollCommand = 32776;
constexpr UINT SettingsCommand = 32782, SaveDefaultCommand = 32958, SymbolListCommand = 33132;
constexpr UINT FocusWindowCommand = 32851, SetLinkCommand = 32913, CopyAllCommand = 33316;
constexpr UINT ExitCommand = 32905, ExitAllCommand = 57665;
// Texts.
constexpr UINT TxtCaption = 366, TxtMultiple = 4790, TxtSymbolList = 4912, TxtRemoveAll = 6199,
               TxtRemoveAllCaption = 6200, TxtListTooLong = 6070, TxtFull = 7389, TxtSymbolListed = 6198,
               TxtFilterSize = 6026, TxtSettingsCaption = 6027, TxtExceptionListed = 6019, TxtExceptionCaption = 6020,
               TxtRemoveExceptions = 6021, TxtRemoveExceptionsCaption = 6022, TxtDefaultsSaved = 27118,
               TxtLinkSetting = 27119;
// Settings pages' controls.
constexpr UINT ModeAll = 1010, ModeTrades = 1011, ModeQuotes = 1012, ColumnList = 1244, MarketSymbol = 1035,
               MarketAll = 1036, MarketSpecific = 1037, MarketsButton = 1029, MultipleSymbols = 1968,
               NewestAtBottom = 1752, LinkSymCombo = 1004, SizeFilter = 1024, SizeEdit = 1025, MixedLots = 1026,
               Irregular = 1038, UseExceptions = 1947, CodesButton = 1268, FontButton = 1065, FontLabel = 1219,
               RestoreDefaults = 1041;
constexpr UINT CompareBidAsk = 1032, UseLastTick = 1034, LastTickSnapshot = 1003, ShowGridLines = 1064;
constexpr UINT MarketList = 1057, SelectAll = 1151, ClearAll = 1153;
constexpr UINT ExceptionEdit = 2087, ExceptionList = 2086, ListRemoveAll = 1974;
constexpr UINT SymbolEdit = 1093, SymbolListBox = 1973;
} // namespace tasids
