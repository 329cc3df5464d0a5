// The mini order entry window's resources: its form, its menu and its two
// settings dialogs.
#pragma once

#define IDD_MINIOE_FORM 281
#define IDR_MINIOE_TEMPLATE 377
#define IDD_MOE_OE_SETTINGS 220
#define IDD_MOE_SETTINGS 155

// The form's fields.
#define IDC_MOE_DEST 1008
#define IDC_MOE_BID_PRICE 1024
#define IDC_MOE_ASK_PRICE 1025
#define IDC_MOE_BID_SIZE 1028
#define IDC_MOE_ASK_SIZE 1029
#define IDC_MOE_ACCOUNT 1047
#define IDC_MOE_SYMBOL 1093
#define IDC_MOE_QTY 1254
#define IDC_MOE_PRICE 1258
#define IDC_MOE_SIDE 1679

// The order defaults dialog.
#define IDC_MOE_QTY_OPEN 1343
#define IDC_MOE_FLAT_SIDE 1344
#define IDC_MOE_QTY_INC 1345
#define IDC_MOE_QTY_CLOSE 1346
#define IDC_MOE_QTY_RULE 1347
#define IDC_MOE_QTY_INC_LABEL 1348
#define IDC_MOE_QTY_CLOSE_LABEL 1350
#define IDC_MOE_BUY_LABEL 1351
#define IDC_MOE_SELL_LABEL 1352
#define IDC_MOE_CLOSE_UNIT 1354
#define IDC_MOE_PRICE_CHECK 1355
#define IDC_MOE_BUY_PLACE 1356
#define IDC_MOE_SELL_PLACE 1357
#define IDC_MOE_RESTORE 1041
#define IDC_MOE_BUY_PRICE 501
#define IDC_MOE_SELL_PRICE 502

// The colours dialog.
#define IDC_MOE_SYM_BACK 1022
#define IDC_MOE_SYM_TEXT 1017
#define IDC_MOE_ACCT_BACK 1016
#define IDC_MOE_ACCT_TEXT 1020
#define IDC_MOE_QUOTES_BACK 1018
#define IDC_MOE_QUOTES_TEXT 1019
#define IDC_MOE_COMMAS 1009
