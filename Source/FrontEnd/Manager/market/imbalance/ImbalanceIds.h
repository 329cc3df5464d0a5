// Resource and command ids of the imbalance monitor.
#pragma once

namespace imbmon {
constexpr int Kind = 158;
constexpr unsigned MenuId = 695, FormId = 546, GridId = 2251, RowMenuId = 523;
constexpr unsigned ColumnHeaderCommand = 32917, CopySelectedCommand = 57634, CopyAllCommand = 44008,
                   ExportCommand = 44012, AddReplaceFilterCommand = 33168, RemoveAllFiltersCommand = 32841,
                   SetLinkSymbolCommand = 32913, FocusWindowCommand = 32851, SettingsCommand = 32919;
constexpr unsigned BuyIndicator = 5, SellIndicator = 6;
constexpr unsigned SymbolBarTemplate = 606, SymbolBarId = 501, SymbolBoxId = 1950, MultipleId = 1968,
                   SymbolListId = 1037, SymbolListTemplate = 532;
// COLORREF keeps red in the low byte, so RGB(0, 114, 198) is stored as 0x00C67200. The header
// includes nothing itself, so a file using it must have the Windows colour types before it.
constexpr COLORREF BarColour = RGB(24, 24, 24), PendingColour = RGB(0, 114, 198);
} // namespace imbmon

// Being macros, these ids ignore the namespace above and hold in all the code that follows the
// include, so another header may not give the same name a different number.
#define IDS_IMB_TIME 2679
#define IDS_IMB_SYM 2619
#define IDS_IMB_EXCH 6204
#define IDS_IMB_CUR 7457
#define IDS_IMB_REG 7456
#define IDS_IMB_CLR 7445
#define IDS_IMB_REF 7443
#define IDS_IMB_PAIR 7444
#define IDS_IMB_MULTIPLE 4790
#define IDS_IMB_ALL 6225
#define IDS_IMB_TEXT_DEFAULT 2755
#define IDS_IMB_TEXT_FILTER 2754
