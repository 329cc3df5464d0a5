// The staged algo order window's resource and command ids.
#pragma once

namespace aoe {
constexpr int Kind = 137;
constexpr unsigned MenuId = 352; // the menu bar and the document template
constexpr unsigned OrderFormId = 355, StagedFormId = 356, RowMenuId = 384;
constexpr unsigned OrderGridId = 1274, StagedGridId = 1252;
constexpr unsigned AllRadio = 1633, OpenRadio = 1634, ClosedRadio = 1635;
constexpr unsigned BuyTotalId = 1286, OtherTotalId = 1287, OrderBuyTotalId = 1288, OrderSellTotalId = 1289;
// ChangeOrdersCommand here and SendCommand below hold the same number, 1002, so code that sees
// only the id cannot tell a change from a send.
constexpr unsigned CancelOrdersCommand = 33088, ChangeOrdersCommand = 1002, HistoryCommand = 33116, OrderMenuId = 383;
// SendRow sets this bit with the literal 0x4000 and not through this name, so a new value here has
// to be carried over there.
constexpr int AlgoOrderFlag = 0x4000; // OrderFlags: an order of this window
constexpr unsigned long OddRowColour = 0x181818, EvenRowColour = 0x0C0C0C, EditedColour = 0x004040;
constexpr unsigned CreateCommand = 1269, DeleteCommand = 1092, SendCommand = 1002, DeleteAllCommand = 1105;
constexpr unsigned EditOrderCommand = 33171, ImportCommand = 32952, SaveTemplateCommand = 33117;
constexpr unsigned TickAllCommand = 1151, UntickAllCommand = 1153, SelectAllCommand = 1120, ClearAllCommand = 1119;
constexpr unsigned MenuBarCommand = 32804, SettingsCommand = 33113, FocusWindowCommand = 32851;
constexpr unsigned IconId = 803;
constexpr unsigned IdsDeleteAll = 4748, IdsTextFiles = 2754, IdsQtyNotAboveExecuted = 4908;
constexpr unsigned IdsError = 2923, IdsCannotOpenImport = 4788, IdsImportReadError = 4746, IdsImportParseError = 4747;
// IdsOrdersNotSent is a format string: OnSendSelected fills it with the number of failed rows and
// then the collected error lines, so the text needs an integer placeholder followed by a string
// one.
constexpr unsigned IdsSettingsTitle = 4807, IdsTransmitError = 4695, IdsUnableToSendRow = 4824, IdsOrdersNotSent = 4694;
constexpr unsigned IdsTitle = 3037, IdsMarket = 2879, IdsNeutral = 4678, IdsUnableToWrite = 4749;
constexpr unsigned IdsSlicesLabel = 4815, IdsPctPerSliceLabel = 4816;
} // namespace aoe
