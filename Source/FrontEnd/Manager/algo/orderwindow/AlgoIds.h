// The algo order window's resources: its form (643) and its menu (644).
#pragma once

#define IDD_ALGO_FORM 643
#define IDR_ALGO_TEMPLATE 644
#define IDD_ALGO_QUOTE_BAR 215
#define IDD_ALGO_STATUS_BAR 216
// The window's own icon; without its image the window keeps its kind's.
#define IDI_ALGO_WINDOW 803

// The frame's bars.
#define ID_ALGO_QUOTE_BAR 501
#define ID_ALGO_STATUS_BAR 502

// The form's fields.
#define IDC_ALGO_SEND 1002
#define IDC_ALGO_SYMBOL 1008
#define IDC_ALGO_PARAMS_AREA 1022
#define IDC_ALGO_INFO 1230
#define IDC_ALGO_PRICE_MARK 1259
#define IDC_ALGO_ACCOUNT 1260
#define IDC_ALGO_DEST 1262
#define IDC_ALGO_STRATEGY 1263
#define IDC_ALGO_PRICE 1310
#define IDC_ALGO_TIF 1317
#define IDC_ALGO_SIDE 1606
#define IDC_ALGO_QTY 1607
#define IDC_ALGO_QTY_SPIN 1620
#define IDC_ALGO_SAVE_DEFAULT 1696
#define IDC_ALGO_RESTORE_DEFAULTS 1793

// The desk order bar (template 619 of the order-ticket parts) and the hot
// button bar.
#define ID_ALGO_DESK_BAR 503
#define ID_ALGO_HOT_BUTTON_BAR 504
#define IDD_ALGO_HOT_BUTTON_BAR 540

// Commands of the window.
#define ID_ALGO_DESK_BAR_COMMAND 33170
#define ID_ALGO_HOT_BUTTON_BAR_COMMAND 33220
#define ID_ALGO_HOT_BUTTON_SETUP 33219
#define ID_ALGO_SWITCH_TO_FOCUS 32851
