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
