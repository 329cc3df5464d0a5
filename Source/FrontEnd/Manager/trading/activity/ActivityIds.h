// The activity monitor's resource and command ids.
#pragma once

namespace activity {
constexpr int Kind = 142;
constexpr unsigned MenuId = 487;           // the menu bar and the document template
constexpr unsigned TopFormId = 485, BotFormId = 486, SettingsDialogId = 489;
constexpr unsigned TopGridId = 2088, BotGridId = 2089;
constexpr unsigned MenuBarCommand = 32804, SettingsCommand = 33209, PauseCommand = 33210;
constexpr unsigned DismissCommand = 33218, MaintCloseCommand = 33217, HistoryCommand = 33166;
// TogglePause switches between the two titles, while IdsContinue and IdsPause are the two labels
// of the pause command.
constexpr unsigned IdsTitle = 3039, IdsPausedTitle = 5505, IdsContinue = 5506, IdsPause = 5507;
// IdsCloseAsk is a format text that receives the number of selected orders as an integer; the
// IdsNoneSelected pair appears when there are none.
constexpr unsigned IdsCloseAsk = 3885, IdsCloseAskCaption = 5502, IdsNoneSelected = 3887, IdsNoneSelectedCaption = 3888;
// IdsNotSent is shown when a close is confirmed but there is no server socket.
constexpr unsigned IdsNotSent = 5078, IdsAll = 3486;
constexpr unsigned IdsNoOrders = 5625, IdsSettingsCaption = 5626, IdsNoSeconds = 5627;
constexpr unsigned IdsFontText = 2603, IdsBold = 2601, IdsItalic = 2602;
// The settings dialog's controls.
constexpr unsigned IdColumns = 2090, IdOrders = 2092, IdSeconds = 2081, IdSecondsSpin = 2093, IdFontText = 1219;
constexpr unsigned IdSelectAll = 1151, IdClearAll = 1153, IdFont = 1065, IdSetup = 1268;
} // namespace activity
