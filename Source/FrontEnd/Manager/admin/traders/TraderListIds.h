// The trader list's resource and command ids.
#pragma once

namespace traderlist {
constexpr int Kind = 110;
constexpr unsigned MenuId = 140;          // menu bar; string 140 the title
constexpr unsigned ListMenuId = 319;      // its sixth pop-up: "TRADER_LIST"
// Pop-ups count from zero, so 5 is the sixth.
constexpr int ListMenuPopup = 5;
constexpr const wchar_t* ConnectionsPopup = L"CONNECTIONS"; // menu 319's, the Connections page's rows
constexpr unsigned GeneralPageId = 193, SettingsDialogId = 333, CompliancePageId = 1209;
// EntriesPane serves three ways: as the status bar's pane id, as the string whose width sizes that
// pane in OnCreate, and as the id OnUpdateEntries is mapped to. A change has to keep the string
// resource in step.
constexpr unsigned QuickSearchId = 2394, StatusBarId = 59393, EntriesPane = 32833;
constexpr unsigned AddCommand = 33959, EditCommand = 33960, DeleteCommand = 33965, RefreshCommand = 33472;
constexpr unsigned LegendCommand = 332, SettingsCommand = 32821;
constexpr unsigned FilterEditCommand = 32845, FilterRemoveCommand = 32846, FilterRemoveAllCommand = 32841;
constexpr unsigned FilterToggleCommand = 32880;
constexpr unsigned FilterLoadCommand = 32842, FilterSaveCommand = 32843, FilterSaveAsCommand = 32844;
// The same number as FilterToggleCommand, so a handler for one also answers the other.
constexpr unsigned FilterCommand = 32880;
// Texts.
constexpr unsigned IdsEntries = 6831, IdsReady = 4419;
constexpr unsigned IdsAddTrader = 7055, IdsEditTrader = 7058, IdsExists = 7056, IdsExistsCaption = 7057;
constexpr unsigned IdsConfirmDelete = 7059, IdsConfirmDeleteCaption = 7060;
// TraderListRequests.cpp has its own IdsError with the same value in an unnamed namespace inside
// traderlist; including this header there would make the plain name ambiguous.
constexpr unsigned IdsSelectTrader = 6974, IdsMissingTrader = 7031, IdsError = 2923;
constexpr unsigned IdsAllGroups = 6975, IdsAvailable = 6976, IdsAvailableGroups = 6977, IdsAssigned = 6978,
                   IdsAssignedGroups = 6979, IdsAvailableSchedules = 7028, IdsAssignedSchedules = 7029;
constexpr unsigned IdsEnterFirm = 7381;
constexpr unsigned IdsPort = 6666, IdsDefaultsSaved = 2678, IdsDeleteAllCaption = 6710,
                   IdsConnectionsCaption = 6711;
constexpr unsigned IdsBold = 2601, IdsItalic = 2602, IdsFontSample = 2603;
} // namespace traderlist
