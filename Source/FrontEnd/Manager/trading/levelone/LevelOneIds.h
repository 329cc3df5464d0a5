// Resource ids of the Level I window: its bars, its two forms and their
// controls.
#pragma once

#define IDD_L1_QUOTE_BAR 215
#define IDD_L1_STATUS_BAR 216
#define IDD_L1_FORM_EX 218
#define IDD_L1_FORM 219
#define IDR_L1_TEMPLATE 376
#define IDI_L1_ICON 804

#define IDC_L1_SIDE 3101
#define IDC_L1_QTY 3102
#define IDC_L1_SYMBOL 3103
#define IDC_L1_PRICE 3104
#define IDC_L1_SEND 3105

#define IDC_L1_QUOTE_ROW 3201

#define IDC_L1_STATUS_MSG 3301
#define IDC_L1_STATUS_POS 3302
#define IDC_L1_STATUS_ETB 3303
#define IDC_L1_STATUS_TPP 3304
#define IDC_L1_STATUS_MESSENGER 3305
