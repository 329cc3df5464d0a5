// Resource ids of the futures ladder window: its form (119), its status bar
// (313), its menu (301), its icon (802) and its texts.
#pragma once

#define IDD_DOME_FORM 119
#define IDD_DOME_STATUS_BAR 313
#define IDR_DOME_MENU 301
#define IDI_DOME_ICON 802

// Form controls.
#define IDC_DOME_SYMBOL 1008
#define IDC_DOME_TREE 1307
#define IDC_DOME_RECENTER 1268
#define IDC_DOME_LADDER_GRID 1290
#define IDC_DOME_SCROLL_UP 1291
#define IDC_DOME_SCROLL_DOWN 1292
#define IDC_DOME_BID_GRID 1688
#define IDC_DOME_ASK_GRID 1689
#define IDC_DOME_BUY 1319
#define IDC_DOME_SELL 1320
#define IDC_DOME_LAST_LABEL 1499
#define IDC_DOME_BID_LABEL 1024
#define IDC_DOME_ASK_LABEL 1025
#define IDC_DOME_BID_SIZE_LABEL 1502
#define IDC_DOME_ASK_SIZE_LABEL 1500

// The order entry bar, the left column's account and destination, and the
// position bar.
#define IDC_DOME_QTY 1254
#define IDC_DOME_QTY_SPIN 1255
#define IDC_DOME_QTY_PAD 1168
#define IDC_DOME_PRICE_PLACE 1259
#define IDC_DOME_PRICE 1278
#define IDC_DOME_PRICE_PAD 1169
#define IDC_DOME_ACCOUNT 1260
#define IDC_DOME_DEST 1262
#define IDC_DOME_PRICE_TYPE 1159
#define IDC_DOME_STOP_LIMIT 1309
#define IDC_DOME_STOP_LIMIT_SPIN 1257
#define IDC_DOME_STOP_LIMIT_PAD 1170
#define IDC_DOME_TIF 1317
#define IDC_DOME_CURRENCY 1161
#define IDC_DOME_ACCOUNT2 1163
#define IDC_DOME_DEST2 1164
#define IDC_DOME_POS_BOT 1311
#define IDC_DOME_POS_BOT_AVG 1312
#define IDC_DOME_POS_SLD 1313
#define IDC_DOME_POS_SLD_AVG 1315
#define IDC_DOME_POS 1314
#define IDC_DOME_POS_PNL 1316

// Status bar texts.
#define IDC_DOME_STATUS_LOG 1401
#define IDC_DOME_STATUS_ORDER 1402
#define IDC_DOME_STATUS_TRADE 1403
#define IDC_DOME_STATUS_INDICATOR 1404

// Commands.
#define ID_DOME_MENU_BAR 32804
#define ID_DOME_STATUS_BAR 32932
#define ID_DOME_COLUMN_HEADERS 32917
#define ID_DOME_SCROLL_BAR 33160

// Texts ("Price" and the buy code "B" are the controls' strings): the ladder's column kinds, then the book grids'.
#define IDS_DOME_BIDTOT 4880
#define IDS_DOME_PRICE 2781
#define IDS_DOME_BID 4882
#define IDS_DOME_ASK 4883
#define IDS_DOME_ASKTOT 4884
#define IDS_DOME_OPEN 4885
#define IDS_DOME_LAST 4886
#define IDS_DOME_SIZE 4887
#define IDS_DOME_TOTAL 4888
#define IDS_DOME_CODE 4889
#define IDS_DOME_BROKER_NAME 4890
#define IDS_DOME_BUY_CODE 3752
