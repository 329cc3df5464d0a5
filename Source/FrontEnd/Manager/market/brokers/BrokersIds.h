// Resource and command ids of the book of brokers.
#pragma once

#include "Platform/Core/WinTypes.h"

namespace bob {
// These ids are matched by value with resources and window messages, so a changed number has to be
// changed wherever that resource or command is defined.
constexpr int Kind = 153;
constexpr unsigned MenuId = 2308, FormId = 756, GridId = 1688, SymbolBoxId = 1008, BrokerBoxId = 2300,
                   BrokerNameId = 1001, RowMenuId = 103, SettingsId = 759;
// A menu command arrives in the low word of WM_COMMAND, so each of these ids has to stay at or
// below 65535. Copy and Select All carry the values of the framework's standard ID_EDIT_COPY and
// ID_EDIT_SELECT_ALL.
constexpr unsigned LinkColourCommand = 33482, ExportAllCommand = 32924, ExportSelectedCommand = 33270,
                   CopyCommand = 57634, SelectAllCommand = 57642, BrokerCodesCommand = 33367,
                   BrokerLookupCommand = 40001, SettingsCommand = 33368, ExitCommand = 32905;
constexpr COLORREF DefaultBack = RGB(24, 24, 24), DefaultText = RGB(230, 230, 230),
                   PendingBack = RGB(0, 114, 198), GridBack = RGB(45, 45, 45);
// The band above the grid that holds the symbol and broker boxes.
constexpr int BandHeight = 40;
} // namespace bob

// The numbers do not follow the order of the names (BUY_NOP is 6687, BUY_VOL 6685), so an id
// cannot be computed from a neighbour.
#define IDS_BOB_SYMBOL 3519
#define IDS_BOB_BROKER_NAME 5721
#define IDS_BOB_CODE 7429
#define IDS_BOB_BUY_NOP 6687
#define IDS_BOB_BUY_VOL 6685
#define IDS_BOB_BUY_AVG 6688
#define IDS_BOB_SELL_NOP 6689
#define IDS_BOB_SELL_VOL 6686
#define IDS_BOB_SELL_AVG 6690
#define IDS_BOB_BAL_QTY 6691
#define IDS_BOB_BAL_VOL 6692
#define IDS_BOB_VOL 2840
#define IDS_BOB_BROKER_CODE 5722
#define IDS_BOB_TEXT_DEFAULT 2755
#define IDS_BOB_TEXT_NAME 4918
#define IDS_BOB_TEXT_FILTER 2754
#define IDS_BOB_EXPORT_OPEN 3749
#define IDS_BOB_EXPORT_TITLE 3897
#define IDS_BOB_EXPORTING 3747
#define IDS_BOB_EXPORTED 3748
#define IDS_BOB_EXPORT_FAILED 3760
#define IDS_BOB_TITLE 6698
