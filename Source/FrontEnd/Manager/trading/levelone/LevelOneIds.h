// Resource ids of the Level I window: its bars, its two forms and their
// controls.
#pragma once

#include "FrontEnd/Manager/trading/ticket/TicketIds.h"

#define IDD_L1_QUOTE_BAR 215
#define IDD_L1_STATUS_BAR 216
#define IDD_L1_FORM_EX 218
#define IDD_L1_FORM 219
#define IDR_L1_TEMPLATE 376
#define IDI_L1_ICON 804

// Both forms.
#define IDC_L1_SIDE 1606
#define IDC_L1_QTY 1607
#define IDC_L1_QTY_SPIN 1620
#define IDC_L1_SYMBOL 1008
#define IDC_L1_SYMBOL_EDIT 1001
#define IDC_L1_PRICE_LABEL 1324
#define IDC_L1_PRICE_PLACE 1259
#define IDC_L1_PRICE 1310
#define IDC_L1_ACCOUNT 1260
#define IDC_L1_DEST 1262
#define IDC_L1_SEND 1002
#define IDC_L1_CLEAR 1206

// The extended form only.
#define IDC_L1_COMMISSION 1700
#define IDC_L1_CURRENCY_LABEL 1054
#define IDC_L1_CURRENCY 1161
#define IDC_L1_TYPE 1139
#define IDC_L1_STOP_LABEL 1328
#define IDC_L1_STOP 1682
#define IDC_L1_STOP_SPIN 1692
#define IDC_L1_TIF 1317
#define IDC_L1_PREF 1158
#define IDC_L1_GTD_LABEL 1003
#define IDC_L1_GTD 2298
#define IDC_L1_AON 1683
#define IDC_L1_DNI 1684
#define IDC_L1_DNR 1690
#define IDC_L1_SOLICITED 1004
#define IDC_L1_T_PLUS_ONE 1005

// The status bar.
#define IDC_L1_STATUS_MSG 1364
#define IDC_L1_STATUS_SSR 1002
#define IDC_L1_STATUS_TPP 1006
#define IDC_L1_STATUS_ETB 1001
#define IDC_L1_STATUS_MESSENGER 1230
#define IDC_L1_STATUS_POS 1181

// Controls of the forms the window's defaults and lists address by id.
#define IDC_L1_ACCOUNT 1260
#define IDC_L1_DEST 1262
#define IDC_L1_CLEAR 1206
#define IDC_L1_COMMISSION 1700
#define IDC_L1_CURRENCY 1161
#define IDC_L1_TYPE 1139
#define IDC_L1_STOP 1682
#define IDC_L1_TIF 1317
#define IDC_L1_PREF 1158
#define IDC_L1_AON 1683
#define IDC_L1_DNI 1684
#define IDC_L1_DNR 1690

// The quote bar.
#define IDC_L1_QUOTE_LIST 1179
// The "Level I Settings" dialog: the quote bar's columns.
#define IDD_L1_SETTINGS 212
#define IDC_L1_SETTINGS_COLUMNS 1970
#define IDC_L1_SETTINGS_SELECT_ALL 1151
#define IDC_L1_SETTINGS_CLEAR_ALL 1153
