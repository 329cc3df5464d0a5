// Ids of RcStatements.rc.
#pragma once

#define IDD_STATEMENTS 300
#define IDC_NAME 1001
#define IDC_SIDE 1002
#define IDC_ROUTES 1003
#define IDC_GRID 1004
#define IDC_LOGO 1005
#define IDR_STATEMENTS 310
#define IDS_PLAIN 320
#define IDS_ESCAPES 321
// The test looks this id up and expects no string, so the script's string table must not define
// it.
#define IDS_EMPTY_ID_GAP 330
#define ID_ORDER_BUY 340
#define ID_ORDER_SELL 341
#define ID_ORDER_CANCEL 342
#define IDB_STATEMENTS 350
#define IDC_MARKER 351
