// The locate monitor's resource and command ids.
#pragma once

namespace locate {
constexpr int Kind = 150;
// ShowHeaderMenu also loads this menu, as the source of the header's menu.
constexpr unsigned MenuId = 841;        // the menu bar; string 841 is the title
constexpr unsigned FormId = 10102;
constexpr unsigned IdQtyLabel = 1156, IdQty = 1607, IdSpin = 1620, IdSymbolLabel = 1092, IdSymbol = 1008;
constexpr unsigned IdAccountLabel = 1325, IdAccount = 1260, IdDest = 1262, IdSend = 1002, IdList = 1201;
constexpr unsigned MenuBarCommand = 32804;
constexpr unsigned HistoryCommand = 32893, CloseSelectedCommand = 33301, AddReplaceFilterCommand = 33168;
constexpr unsigned FocusWindowCommand = 32851;
constexpr unsigned StatusBarId = 59393;
constexpr unsigned IdsOrders = 3889, IdsAccepted = 5077;
constexpr unsigned IdsSelectedReport = 5074, IdsAllReport = 5075; // the printed report line
// Each of these is a refusal of SendLocateRequest, shown before the focus goes to the field at
// fault; IdsNotSent below belongs to CloseSelected.
constexpr unsigned IdsQtyZero = 2893, IdsNoSymbol = 2664, IdsNoAccount = 2904, IdsBadAccount = 2895;
constexpr unsigned IdsNotEnabled = 5076, IdsNoDest = 2896, IdsNotSent = 5078;
// IdsCloseAsk is a format string that receives the number of selected rows as an int.
constexpr unsigned IdsCloseAsk = 3885, IdsCloseAskCaption = 3886, IdsNoneSelected = 3887, IdsNoneSelectedCaption = 3888;
} // namespace locate
