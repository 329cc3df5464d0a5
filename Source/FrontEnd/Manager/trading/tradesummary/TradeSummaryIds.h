// The trade summary's resource and command ids.
#pragma once

namespace tradesummary {
constexpr int Kind = 129;
constexpr unsigned MenuId = 382;          // the menu bar; string 382 the caption of its boxes
constexpr unsigned IconId = 800;
constexpr unsigned ExportCommand = 32924, AddEditFilterCommand = 32845, RemoveFilterCommand = 32846;
constexpr unsigned MenuBarCommand = 32804, SettingsCommand = 32883, FocusWindowCommand = 32851;
constexpr unsigned StatusBarId = 59393, IndicatorId = 59142;
constexpr unsigned ContextMenuId = 1140, ContextPopup = 16;
constexpr unsigned IdsBuy = 3752, IdsSell = 3753, IdsShort = 3754, IdsTotal = 3755;
constexpr unsigned IdsUnableToOpen = 3749, IdsExported = 3748, IdsExporting = 3747,
                   IdsExportFailed = 3760;
constexpr unsigned IdsDefaultExt = 2755, IdsExportFilter = 2754, IdsDefaultFile = 4918;
constexpr unsigned IdsDelayed = 2636, IdsDemo = 2606;
// The private message that stretches a pane's last column.
constexpr unsigned StretchMessage = 0x8000 + 0x206; // WM_APP + 0x206
} // namespace tradesummary
