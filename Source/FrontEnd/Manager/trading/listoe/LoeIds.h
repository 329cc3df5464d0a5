// The list order entry window's resources: its form, its settings dialog,
// its menu and their controls.
#pragma once

#define IDD_LOE_FORM 128
#define IDR_LOE_MENU 343
#define IDD_LOE_SETTINGS 353

#define IDC_LOE_SEND 1002
#define IDC_LOE_STOP_TYPE 1159
#define IDC_LOE_UNDO_ALL 1168
#define IDC_LOE_CANCEL_ROUND 1170
#define IDC_LOE_CLEAR 1206
#define IDC_LOE_SIDE 1253
#define IDC_LOE_QTY 1254
#define IDC_LOE_QTY_SPIN 1255
#define IDC_LOE_STOP_SPIN 1257
#define IDC_LOE_PRICE_PLACE 1259
#define IDC_LOE_ACCOUNT 1260
#define IDC_LOE_PRICE 1278
#define IDC_LOE_STOP_PRICE 1309
#define IDC_LOE_TIF 1317
#define IDC_LOE_PRICE_LABEL 1324
#define IDC_LOE_STOP_LABEL 1328
#define IDC_LOE_GRID 1623
#define IDC_LOE_DEST 1624
#define IDC_LOE_KEEP 1625
#define IDC_LOE_ACTIVE 1628

// The settings dialog's controls.
#define IDC_LOE_SELECT_ALL 1151
#define IDC_LOE_CLEAR_ALL 1153
#define IDC_LOE_COLUMNS 1244
#define IDC_LOE_NOT_SENT_BOX 1610
